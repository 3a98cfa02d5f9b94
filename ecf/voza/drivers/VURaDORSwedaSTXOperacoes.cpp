// The documents of Sweda STX printers: coupon, non-fiscal receipts,
// management reports and linked coupons, cheques, readings, Z reduction,
// clock and identification.

#include "ecf/voza/drivers/VURaDORSwedaSTX.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

#include <algorithm>

namespace {

// These two bytes frame a printer command embedded in report text. TraduzirTagBloco puts them
// around the bar-code command, and LinhaRelatorioGerencial finds them, strips them and sends what
// lies between as a command of its own.
constexpr char kSTXop = 0x02;
constexpr char kETXop = 0x03;

// A value with n decimals, comma as separator.
QByteArray FormataValorSweda(double Valor, int Decimais) {
  // Format 'f' gives no exponent and QByteArray::number ignores the locale, so the point is the
  // one character to swap: 10.5 with two decimals becomes "10,50".
  QByteArray t = QByteArray::number(Valor, 'f', Decimais).trimmed();
  t.replace('.', ',');
  return t;
}

QByteArray ValorBRSweda(double Valor) { return FormatarValorBR(Valor, QStringLiteral("#0.00")).toLatin1(); }

// The rate as Tipo + "00.00" (comma decimal): T18,00, S05,00.
QByteArray AliquotaSweda(QChar Tipo, double Aliquota) {
  // Padding to five characters gives one-digit rates their leading zero: 5 becomes "5,00" and then
  // "05,00". A longer text is not cut.
  return QString(Tipo).toLatin1() + FormataValorSweda(Aliquota, 2).rightJustified(5, '0');
}

// Cutting before padding makes the field exactly Tam characters, whatever the length of the text.
QByteArray Preenche(const QString& Texto, int Tam) { return CompletarDireita(Texto.left(Tam), Tam).toLatin1(); }

// An invalid date yields an empty text, and so an empty field in the command.
QByteArray DataSweda(const QDateTime& d) { return d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1(); }
QByteArray HoraSweda(const QDateTime& d) { return d.toString(QStringLiteral("HH:mm:ss")).toLatin1(); }

QByteArray SimplificadaSweda(bool s) { return s ? "S" : "C"; }

}  // namespace

// Fim tells the two uses apart: AbreCupom passes "0" ahead of the coupon, FechaCupom passes "1"
// just before closing it. Texts are cut to 20, 30 and 79 characters before they are encoded.
QByteArray TVURaDORSwedaSTX::ComandoConsumidor(const char* Fim) {
  TVURaDORConsumidor& c = Consumidor();
  const QByteArray r = "12|" + CodificarPaginaDeCodigoECF(c.Documento().left(20)) + '|' +
                       CodificarPaginaDeCodigoECF(c.Nome().left(30)) + '|' +
                       CodificarPaginaDeCodigoECF(c.Endereco().left(79)) + '|' + Fim;
  return r;
}

// Customer data goes out before the coupon opens, and the flag keeps FechaCupom from sending it
// again. If the send throws, the flag stays unset. A blank document skips the step, even when a
// name is present.
void TVURaDORSwedaSTX::AbreCupom() {
  if (!Consumidor().Documento().trimmed().isEmpty()) {
    Enviar(ComandoConsumidor("0"));
    Consumidor().SetEnviado(true);
  }
  AguardaImpressao = true;
  Enviar("01");
}

// Validates everything before the first send, so a bad quantity or rate leaves the coupon
// untouched. The discount or surcharge is a second command after the item; if that one fails, the
// item has already been sent.
void TVURaDORSwedaSTX::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                                 double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                                 const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int) {
  // Exactly 9999 passes; 9999.001 throws.
  if (Qtd > 9999) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Quantidade deve ser inferior a 9999.")));
  QByteArray sufixo;
  // Versions are compared as text. Up to "D" the item has no rounding field and the public flag is
  // forced to false, so a caller who reads it back sees that rounding was not applied. Above "D"
  // the item ends in |A or |T.
  if (fsVerProtocolo > QLatin1String("D"))
    sufixo = ArredondaItemMFD ? "|A" : "|T";
  else
    ArredondaItemMFD = false;
  QByteArray aliquota;
  const QString codigo = AliquotaECF.trimmed();
  const QChar p = codigo.isEmpty() ? QChar() : codigo.at(0).toUpper();
  if (p == QLatin1Char('F') || p == QLatin1Char('I') || p == QLatin1Char('N')) {
    aliquota = codigo.toLatin1();
  } else {
    const TVURaDORAliquota* a = AchaICMSIndice(codigo);
    if (!a) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Aliquota não encontrada: ") + codigo));
    // The printer gets the rate itself and not its index: T01 registered at 18 becomes "T18,00%".
    aliquota = AliquotaSweda(a->Tipo, a->Aliquota) + '%';
  }
  const int maxDescricao = DescricaoGrande ? 233 : 33;
  // A full example is "02|2,000|789|10,50|UN|T18,00%|ARROZ 5KG|A". Each text is cut to its limit
  // before it is trimmed and encoded, so leading blanks count towards the limit.
  Enviar("02|" + FormataValorSweda(Qtd, DecimaisQtd()) + '|' + CodificarPaginaDeCodigoECF(Codigo.left(14).trimmed()) +
         '|' + FormataValorSweda(ValorUnitario, DecimaisPreco()) + '|' +
         CodificarPaginaDeCodigoECF(Unidade.left(2).trimmed()) + '|' + aliquota + '|' +
         CodificarPaginaDeCodigoECF(Descricao.left(maxDescricao).trimmed()) + sufixo);
  // Item number 0 leaves the number out of the command, which then refers to the item just sent.
  // Zero or a negative value sends nothing.
  if (ValorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, DescontoAcrescimo, TipoDescontoAcrescimo, 0);
}

// "A" in either case selects 03 and anything else 04. A value of 1 in "$" gives "04|1,00"; 10
// percent with "A" on item 3 gives "03|10,00%|3".
void TVURaDORSwedaSTX::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                     const QString& TipoDescontoAcrescimo, int NumItem) {
  QByteArray c = DescontoAcrescimo.trimmed().toUpper() == QLatin1String("A") ? "03" : "04";
  c += '|' + FormataValorSweda(ValorDescontoAcrescimo, 2);
  if (TipoDescontoAcrescimo.trimmed() == QLatin1String("%")) c += '%';
  if (NumItem > 0) c += '|' + QByteArray::number(NumItem);
  Enviar(c);
}

// The sign picks the command and is then dropped: -1.5 sends "55|1,50", a positive value uses 54,
// and zero goes straight to 64. The adjustment has to precede the subtotal that includes it.
void TVURaDORSwedaSTX::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  if (DescontoAcrescimo < 0)
    Enviar("55|" + FormataValorSweda(-DescontoAcrescimo, 2));
  else if (DescontoAcrescimo > 0)
    Enviar("54|" + FormataValorSweda(DescontoAcrescimo, 2));
  Enviar("64");
}

void TVURaDORSwedaSTX::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                       int) {
  // The note arrives as bytes, so the limit of 84 counts bytes and not characters.
  Enviar("06|" + CodFormaPagto.toLatin1() + '|' + FormataValorSweda(Valor, 2) + '|' + Observacao.left(84));
}

// Also the closing step for FechaRelatorio and CancelaCupom, which pass an empty text. Customer
// data that was filled in after the coupon opened is sent here, ahead of the closing command.
void TVURaDORSwedaSTX::FechaCupom(const QByteArray& Observacao, int) {
  if (!Consumidor().Enviado() && !Consumidor().Documento().trimmed().isEmpty()) {
    Enviar(ComandoConsumidor("1"));
    Consumidor().SetEnviado(true);
  }
  AguardaImpressao = true;
  Enviar("07|" + Observacao.left(800));
}

// Clears whatever could stand in the way before the cancel itself: an open report first, then the
// documents counted in register L8. Failing to close the report is ignored; a refused 52 or 08
// reaches the caller.
void TVURaDORSwedaSTX::CancelaCupom(int) {
  try {
    FechaRelatorio();
  } catch (const std::exception&) {
  }
  // The count is the third and fourth characters of the answer: "02" there runs the loop twice.
  // Text that is not a number counts as 0 and skips it.
  const int n = TextoParaInteiroDef(QString::fromLatin1(RetornaInfoECF(QStringLiteral("L8")).mid(2, 2)), 0);
  for (int i = 0; i < n; ++i) {
    try {
      // There may be nothing open to close at this point, so a refusal is ignored. The close after
      // command 52 is not protected in this way.
      FechaCupom(QByteArray(), 0);
    } catch (const std::exception&) {
    }
    Enviar("52", 30);
    FechaCupom(QByteArray(), 0);
  }
  Enviar("08");
}

void TVURaDORSwedaSTX::CancelaItemVendido(int NumItem) { Enviar("05|" + QByteArray::number(NumItem)); }

// Without a positive item number the command goes out bare and the type is not sent. Otherwise D,
// in either case, becomes 2 and any other letter 1.
void TVURaDORSwedaSTX::CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) {
  if (NumItem > 0)
    Enviar("69|" + QByteArray::number(NumItem) + '|' +
           (TipoAcrescimoDesconto.toUpper() == QLatin1Char('D') ? "2" : "1"));
  else
    Enviar("69");
}

// Runs a whole receipt in one call. If opening, registering or closing fails, the receipt is
// cancelled and the first error goes on to the caller. Without an owning component the driver's
// own methods are called instead.
void TVURaDORSwedaSTX::NaoFiscalCompleto(const QString& CodCNF, double Valor, const QString& CodFormaPagto,
                                         const QByteArray& Obs, int IndiceBMP) {
  // Through the component, so that its events and log see every step.
  TVURaDORComponente* c = Owner();
  try {
    c ? c->AbreNaoFiscal(QString(), QString(), QString()) : AbreNaoFiscal(QString(), QString(), QString());
    c ? c->RegistraItemNaoFiscal(CodCNF, Valor, QByteArray()) : RegistraItemNaoFiscal(CodCNF, Valor, QByteArray());
    // Errors in the subtotal or payment are swallowed so that the close is still tried. When the
    // subtotal throws, the payment is skipped too.
    try {
      c ? c->SubtotalizaNaoFiscal(0, QByteArray()) : SubtotalizaNaoFiscal(0, QByteArray());
      c ? c->EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false)
        : EfetuaPagamentoNaoFiscal(CodFormaPagto, Valor, QByteArray(), false);
    } catch (const std::exception&) {
    }
    c ? c->FechaNaoFiscal(Obs, IndiceBMP) : FechaNaoFiscal(Obs, IndiceBMP);
  } catch (...) {
    try {
      c ? c->CancelaNaoFiscal() : CancelaNaoFiscal();
    } catch (const std::exception&) {
    }
    // Rethrows the error that led here, since one from the cancel has already been caught inside.
    throw;
  }
}

void TVURaDORSwedaSTX::AbreNaoFiscal(const QString&, const QString&, const QString&) { Enviar("20"); }

void TVURaDORSwedaSTX::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray&) {
  // The code is normalised to two digits before the lookup, so "1" finds "01". Text that is not a
  // number becomes "00". The command then carries the description of the entry, not its index.
  const TVURaDORComprovanteNaoFiscal* cnf =
      AchaCNFIndice(NumeroComZeros(TextoParaInteiroDef(CodCNF.trimmed(), 0), 2));
  if (!cnf) throw EVURaDORErro(TextoNativo(QStringLiteral("Indice não encontrado!")));
  Enviar("21|" + CodificarPaginaDeCodigoECF(cnf->Descricao.trimmed()) + '|' + ValorBRSweda(Valor));
}

void TVURaDORSwedaSTX::AbreGaveta() {
  Enviar("11");
  // Blocks the calling thread, so that its next command comes at least 200 ms after the drawer
  // opens.
  QThread::msleep(200);
}

void TVURaDORSwedaSTX::LeituraX() {
  AguardaImpressao = true;
  Enviar("15");
}

// The reading is taken from the response of the command just sent, so it must be extracted before
// another Enviar. Linhas is replaced, not appended to. Blank lines within the text are kept.
void TVURaDORSwedaSTX::LeituraSerial(const QByteArray& cmd, int lTimeOut, QStringList& Linhas) {
  Enviar(cmd, lTimeOut);
  const QString texto = DecodificarPaginaDeCodigoECF(ExtraiTextoLeitura(fsRespostasComando));
  Linhas = texto.split(QLatin1Char('\n'));
  for (QString& l : Linhas)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // A text ending in a line feed splits into one empty entry too many: "A\nB\n" gives three, and
  // the last goes. An empty answer leaves an empty list.
  if (!Linhas.isEmpty() && Linhas.last().isEmpty()) Linhas.removeLast();
}

void TVURaDORSwedaSTX::LeituraXSerial(QStringList& Linhas) { LeituraSerial("15|TXT|CPWIN", 0, Linhas); }

// Sends the date and time only when the caller gave a valid one; otherwise the command is a bare
// 16 and the printer's clock is not read.
void TVURaDORSwedaSTX::ReducaoZ(const QDateTime& DataHora) {
  QByteArray cmd = "16";
  QDateTime quando = DataHora;
  if (DataHora.isValid() && !DataHora.isNull()) {
    // The parameter hides the method of the same name, hence this->.
    const QDateTime relogio = this->DataHora();
    // Holds the time within 300 seconds of the printer's clock: a request 10 minutes ahead is sent
    // as 5 minutes ahead.
    if (quando < relogio.addSecs(-300)) quando = relogio.addSecs(-300);
    if (quando > relogio.addSecs(300)) quando = relogio.addSecs(300);
    cmd += '|' + DataSweda(quando) + '|' + HoraSweda(quando);
  }
  AguardaImpressao = true;
  try {
    Enviar(cmd, 30);
  } catch (const std::exception& e) {
    // Just the refusal carrying 0058 is worth a repeat; any other error is passed on unchanged.
    if (!MensagemDe(e).contains(QLatin1String("0058"))) throw;
    // The open document first, then the reduction once more; a second
    // refusal goes to the caller with the printer's own text.
    CancelaCupom(0);
    AguardaImpressao = true;
    // The repeat uses the command built at the start, so its time is not measured against the
    // clock again.
    Enviar(cmd, 30);
  }
}

void TVURaDORSwedaSTX::AbreRelatorioGerencial(int Indice) {
  // Indexes below 2 are raised to 2, so 0 opens report "02".
  const int i = std::max(Indice, 2);
  const TVURaDORRelatorioGerencial* r = AchaRGIndice(NumeroComZeros(i, 2));
  if (!r)
    throw EVURaDORErro(TextoNativo(QStringLiteral("Relatório Gerencial: ") + QString::number(i) +
                                   QStringLiteral(" não foi cadastrado.")));
  AguardaImpressao = true;
  // The cut to 15 comes after the encoding, and trailing blanks stay, as in "Identificacao  ".
  Enviar("43|" + CodificarPaginaDeCodigoECF(r->Descricao).left(15));
}

// Splits the text into pieces and sends each in turn. Plain text goes out behind "25|", while a
// framed command goes out alone. "ANTES\n", a framed bar code and "DEPOIS\n" thus make three sends
// in that order. A printer that is not thermal gets the whole text line by line instead.
void TVURaDORSwedaSTX::LinhaRelatorioGerencial(const QByteArray& Linha, int) {
  QByteArray texto = FormatarLinhas(Linha, Colunas());
  if (!Termica()) {
    EnviaTextoEmLinhas(texto, "25|");
    return;
  }
  const int colunas = Colunas();
  while (!texto.isEmpty()) {
    int fim = -1;  // the piece is texto.left(fim)
    // A leading STX takes the piece up to and including its ETX. Plain text runs up to the next
    // STX. When there is no such end, the piece is the rest of the text.
    if (texto.startsWith(kSTXop)) {
      const int etx = int(texto.indexOf(kETXop));
      if (etx >= 0) fim = etx + 1;
    } else {
      const int stx = int(texto.indexOf(kSTXop));
      if (stx > 0) fim = stx;
    }
    if (fim <= 0) fim = int(texto.size());
    QByteArray pedaco = texto.left(fim);
    // A long piece is cut after the last line feed within its first 1190 bytes, so lines stay
    // whole. If there is none, it is cut to one line's width, and the remainder is handled by the
    // next turn of the loop.
    if (pedaco.size() > 1190) {
      const int lf = int(pedaco.left(1190).lastIndexOf('\n'));
      pedaco = pedaco.left(lf >= 0 ? lf + 1 : colunas);
    }
    // Integer division: 15 line feeds give 3 and do not wait for the printing, 16 give 4 and do.
    const int tempo = int(pedaco.count('\n') / 4);
    if (tempo > 3) AguardaImpressao = true;
    if (pedaco.startsWith(kSTXop))
      Enviar(pedaco.mid(1, pedaco.size() - 2), tempo);
    else
      Enviar("25|" + pedaco, tempo);
    texto.remove(0, pedaco.size());
    // When a piece filled exactly one line without a line feed, the one that follows is dropped;
    // it would otherwise begin the next piece as an empty line.
    if (pedaco.size() == colunas && !pedaco.endsWith('\n') && texto.startsWith('\n')) texto.remove(0, 1);
  }
}

void TVURaDORSwedaSTX::AbreCupomVinculado(const QString&, const QString& CodFormaPagto, const QString&, double Valor) {
  Enviar("50|" + CodFormaPagto.toLatin1() + '|' + ValorBRSweda(Valor));
}

// Safe to call at any time in the sense that it sends 07 solely in the report state; coupons and
// reports share that closing command.
void TVURaDORSwedaSTX::FechaRelatorio() {
  if (Estado() == estRelatorio) FechaCupom(QByteArray(), 0);
}

void TVURaDORSwedaSTX::CortaPapel(bool CorteParcial) {
  QByteArray c = "62";
  // Up to version "D" the command has no cut type, and CorteParcial has no effect.
  if (fsVerProtocolo > QLatin1String("D")) c += CorteParcial ? "|1" : "|2";
  Enviar(c);
}

void TVURaDORSwedaSTX::ImprimeCheque(const QString& Banco, double Valor, const QString& Favorecido,
                                     const QString& Cidade, const QDateTime& Data, const QString& Observacao) {
  // A bank that is not a number falls back to 1, sent as "001". The currency names, payee and city
  // are padded to fixed widths, while the note is sent at its full length.
  const int banco = TextoParaInteiroDef(Banco.trimmed(), 1);
  Enviar("14|" + NumeroComZeros(banco, 3).toLatin1() + '|' + ValorBRSweda(Valor) + '|' +
         Preenche(QStringLiteral("Real"), 20) + '|' + Preenche(QStringLiteral("Reais"), 20) + '|' +
         CodificarPaginaDeCodigoECF(CompletarDireita(Favorecido.left(80), 80)) + '|' +
         CodificarPaginaDeCodigoECF(CompletarDireita(Cidade.left(30), 30)) + '|' + DataSweda(Data) + "|N|N|" +
         CodificarPaginaDeCodigoECF(Observacao));
}

void TVURaDORSwedaSTX::CancelaImpressaoCheque() { Enviar("47"); }

// The data comes in a second answer, after the one to the command itself. That second wait gets a
// timeout of at least 10, and the destructor of Restaura puts the old value back on every way out,
// exceptions included.
QString TVURaDORSwedaSTX::LeituraCMC7() {
  Enviar("24|1|0|1000");
  const int antes = TimeOut();
  if (antes < 10) SetTimeOut(10);
  struct Restaura {
    TVURaDORSwedaSTX* d;
    int t;
    ~Restaura() { d->SetTimeOut(t); }
  } restaura{this, antes};
  GravaLog(QStringLiteral("         Aguardando Resposta CMC7"));
  AguardaResposta();
  const QByteArray r = RemoveBlocosAviso(fsRespostasComando);
  const int p = int(r.indexOf("!0110"));
  if (p < 0) return {};
  const int etx = int(r.indexOf(kETXop, p));
  // Skips the five characters of the marker and the seven after it; the two before ETX are left
  // out as well. With the marker at 0 and ETX at 50, the result is the 36 characters from 12 to
  // 47. No marker, or nothing in between, gives an empty text.
  const int ini = p + 12;
  const int fim = (etx < 0 ? int(r.size()) : etx) - 2;
  return fim > ini ? QString::fromLatin1(r.mid(ini, fim - ini)) : QString();
}

void TVURaDORSwedaSTX::MudaHorarioVerao(bool EHorarioVerao) { Enviar(EHorarioVerao ? "35|S" : "35|N"); }

// The base class tries first. If the state is still unknown, an X reading serves as a probe: an
// error with 216 leads to setting the clock and a second try by the base class. Other driver
// errors end the attempt quietly.
void TVURaDORSwedaSTX::CorrigeEstadoErro(bool Reducao) {
  TVURaDORClass::CorrigeEstadoErro(Reducao);
  if (Estado() != estDesconhecido) return;
  try {
    LeituraX();
  } catch (const EVURaDORErro& e) {
    if (!e.Message().contains(QLatin1String("216"))) return;
    const QDateTime agora = QDateTime::currentDateTime();
    // Date and time come from one reading of the computer's clock, so they cannot fall on either
    // side of midnight.
    Enviar("23|" + DataSweda(agora) + '|' + HoraSweda(agora));
    TVURaDORClass::CorrigeEstadoErro(Reducao);
  }
}

void TVURaDORSwedaSTX::LeituraMemoriaFiscal(int ReducaoInicial, int ReducaoFinal, bool Simplificada) {
  Enviar("17|" + QByteArray::number(ReducaoInicial) + '|' + QByteArray::number(ReducaoFinal) + '|' +
         SimplificadaSweda(Simplificada));
}

void TVURaDORSwedaSTX::LeituraMemoriaFiscal(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                            bool Simplificada) {
  AguardaImpressao = true;
  Enviar("18|" + DataSweda(DataInicial) + '|' + DataSweda(DataFinal) + '|' + SimplificadaSweda(Simplificada));
}

// The timeout grows by half a unit per reduction on a base of 30: from 1 to 12 it is 5.5 + 30, cut
// to 35.
void TVURaDORSwedaSTX::LeituraMemoriaFiscalSerial(int ReducaoInicial, int ReducaoFinal, QStringList& Linhas,
                                                  bool Simplificada) {
  LeituraSerial("17|" + QByteArray::number(ReducaoInicial) + '|' + QByteArray::number(ReducaoFinal) + '|' +
                    SimplificadaSweda(Simplificada) + "|TXT|CPWIN",
                int((ReducaoFinal - ReducaoInicial) / 2.0 + 30), Linhas);
}

// Here the span in days sets the timeout: 1 to 31 March is 30 days, which gives 45.
void TVURaDORSwedaSTX::LeituraMemoriaFiscalSerial(const QDateTime& DataInicial, const QDateTime& DataFinal,
                                                  QStringList& Linhas, bool Simplificada) {
  LeituraSerial("18|" + DataSweda(DataInicial) + '|' + DataSweda(DataFinal) + '|' + SimplificadaSweda(Simplificada) +
                    "|TXT||CPWIN",
                int(DataInicial.daysTo(DataFinal) / 2.0 + 30), Linhas);
}

// The document types are not part of the command, so the range alone decides what is read.
void TVURaDORSwedaSTX::LeituraMFDSerial(const QDateTime& DataInicial, const QDateTime& DataFinal, QStringList& Linhas,
                                        const TVURaDORTiposDocumento&) {
  LeituraSerial("45|" + DataSweda(DataInicial) + '|' + DataSweda(DataFinal) + "|TXT|CPWIN",
                int(DataInicial.daysTo(DataFinal) / 2.0 + 30), Linhas);
}

void TVURaDORSwedaSTX::LeituraMFDSerial(int COOInicial, int COOFinal, QStringList& Linhas,
                                        const TVURaDORTiposDocumento&) {
  LeituraSerial("44|" + QByteArray::number(COOInicial) + '|' + QByteArray::number(COOFinal) + "||TXT|CPWIN",
                int((COOFinal - COOInicial) / 2.0 + 30), Linhas);
}

void TVURaDORSwedaSTX::IdentificaOperador(const QString& Nome) {
  EnviaComando_ECF("56|" + CodificarPaginaDeCodigoECF(Nome.left(20)));
}

void TVURaDORSwedaSTX::IdentificaPAF(const QString& NomeVersao, const QString& MD5) {
  // No separator stands between the two texts, so the padding marks the border. At 48 columns the
  // name begins at the 49th character, and a wrong width would shift it.
  Enviar("39|D|" + CodificarPaginaDeCodigoECF(CompletarDireita(MD5.left(Colunas()), Colunas())) +
         CodificarPaginaDeCodigoECF(CompletarDireita(NomeVersao.left(Colunas()), Colunas())));
}

// Tags match in either case, and the four closing tags share one sequence. An unknown tag gives an
// empty result. The length is passed explicitly, so the array does not depend on a terminator.
QByteArray TVURaDORSwedaSTX::TraduzirTag(const QString& ATag) {
  const QString t = ATag.toLower();
  if (t == QLatin1String("<e>")) return QByteArray("\x16\xAB", 2);
  if (t == QLatin1String("<n>")) return QByteArray("\x16\xA7", 2);
  if (t == QLatin1String("<s>")) return QByteArray("\x16\xA3", 2);
  if (t == QLatin1String("<c>")) return QByteArray("\x16\x41", 2);
  if (t == QLatin1String("</e>") || t == QLatin1String("</n>") || t == QLatin1String("</s>") ||
      t == QLatin1String("</c>"))
    return QByteArray("\x16\xAF", 2);
  return {};
}

// Turns a bar-code block into a framed command for LinhaRelatorioGerencial. An unknown tag returns
// its content untouched, while a type the protocol version lacks returns nothing, so its content
// is not printed as text either.
QByteArray TVURaDORSwedaSTX::TraduzirTagBloco(const QString& ATag, const QByteArray& Conteudo) {
  struct TipoBarras {
    const char* Tag;
    char Tipo;
    int Tamanho;  // 0: free
    bool Novo;    // only on protocol versions above E
  };
  // The lengths 7, 12 and 11 are one short of the EAN-8, EAN-13 and UPC-A codes, whose last digit
  // is a check digit.
  static const TipoBarras kTipos[] = {{"<ean8>", 'D', 7, false},   {"<ean13>", 'C', 12, false},
                                      {"<inter>", 'F', 0, false},  {"<code39>", 'E', 0, false},
                                      {"<code93>", 'I', 0, true},  {"<code128>", 'J', 0, true},
                                      {"<upca>", 'A', 11, false},  {"<codabar>", 'G', 0, false}};
  const QString tag = ATag.toLower();
  const auto it = std::find_if(std::begin(kTipos), std::end(kTipos),
                               [&tag](const TipoBarras& t) { return tag == QLatin1String(t.Tag); });
  if (it == std::end(kTipos)) return Conteudo;
  // Version "E" itself does not qualify: <code93> and <code128> need a later letter.
  if (it->Novo && !(fsVerProtocolo > QLatin1String("E"))) return {};
  QByteArray codigo = Conteudo.trimmed();
  // Pads with zeros on the left and, because of the last argument, also cuts: "789" for <ean13>
  // becomes "000000000789", and 13 digits lose the last one.
  if (it->Tamanho > 0) codigo = codigo.rightJustified(it->Tamanho, '0', true);
  // No bar-code settings of their own on the component: the printer's usual height and width.
  const int altura = 16, largura = 2;
  // The QByteArray around "10|" is needed: a char plus a plain literal would be pointer arithmetic
  // and not a join.
  return kSTXop + QByteArray("10|") + it->Tipo + '|' + codigo + "|1|" + QByteArray::number(altura) + '|' +
         QByteArray::number(largura) + "|0|A|0" + kETXop;
}
