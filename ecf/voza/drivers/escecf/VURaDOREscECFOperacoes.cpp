// The EscECF driver's tables, coupon, receipts, reports and readings.
#include "devices/VOZaDevice.h"
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/bematech/VURaDORBematech.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "ecf/voza/drivers/escecf/VURaDOREscECF.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QThread>

namespace {

// Blanks around the number are ignored; empty or non-numeric text gives Padrao instead of an
// error.
int InteiroOperacaoEscECF(const QByteArray& Texto, int Padrao) {
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  return ok ? v : Padrao;
}

// Amounts arrive in cents without a separator, so "1234" becomes 12.34; text that is no number
// counts as 0.
double ValorOperacaoEscECF(const QByteArray& Texto) {
  return TextoParaFloatDef(QString::fromLatin1(Texto), 0) / 100.0;
}

// Programming and searching both pass through here, so a long or accented description is looked up
// in the same 15-character form in which it was programmed.
QString FormataDescricaoEscECF(const QString& Texto) { return RemoverAcentos(Texto).left(15); }

// Index and description pairs of a register into a table's entries.
template <class T>
void PreenchePares(QList<T>& Lista, const QList<QByteArray>& f) {
  // The integer division leaves out a last field without its partner: five fields give two
  // entries.
  for (int i = 0; i < f.size() / 2; ++i) {
    T e;
    e.Indice = QString::fromLatin1(f.at(i * 2));
    e.Descricao = AnsiParaTexto(f.at(i * 2 + 1));
    Lista.append(e);
  }
}

}  // namespace

// ---- Tables ----

int TVURaDOREscECF::PosicaoNova(const QString& UltimoIndice, int Quantidade, const QString& Posicao) {
  // An empty table starts at 1. A last index "07" proposes 8; if that index is not a number, the
  // count takes its place, so four entries propose 5.
  int padrao = 1;
  if (Quantidade > 0) {
    bool ok = false;
    const int u = UltimoIndice.trimmed().toInt(&ok);
    padrao = ok ? u + 1 : Quantidade + 1;
  }
  if (Posicao.trimmed().isEmpty()) return padrao;
  bool ok = false;
  const int p = Posicao.trimmed().toInt(&ok);
  // A numeric Posicao is taken as it stands, without a check against the table or a range; text
  // that is no number falls back to the proposed position.
  return ok ? p : padrao;
}

// Builds the command but does not send it: the caller may append further parameters and then calls
// Enviar. The caller's Descricao is overwritten with the shortened text that goes to the printer.
void TVURaDOREscECF::ProgramaDescricao(quint8 Codigo, QString& Descricao, const QString& UltimoIndice, int Quantidade,
                                       const QString& Posicao) {
  Descricao = FormataDescricaoEscECF(Descricao);
  // Comes before the parameters, because setting the code empties the parameter list.
  Comando(Codigo);
  fsEscECFComando.AddParamInteger(PosicaoNova(UltimoIndice, Quantidade, Posicao));
  AddTexto(Descricao);
}

// RetornaInfoECF leaves the register's fields in fsEscECFResposta, and the table is filled from
// there. The query comes before the base's load, so a refused query throws before the table is
// touched.
void TVURaDOREscECF::CarregaAliquotas() {
  try {
    RetornaInfoECF(QStringLiteral("5"));
  } catch (const EVURaDORErro&) {
    // An Epson refusing with category 2 and ECF return 1 is treated as having no rates: the fields
    // are emptied and the load goes on to an empty table. Other refusals go to the caller.
    if (!(IsEpson() && fsEscECFResposta.CAT == 2 && fsEscECFResposta.RET().ECF == 1)) throw;
    fsEscECFResposta.Params().clear();
  }
  TVURaDORClass::CarregaAliquotas();
  try {
    // A reference to the live answer, not a copy: a command sent inside the loop would change the
    // fields being read.
    const QList<QByteArray>& f = fsEscECFResposta.Params();
    // Four fields make a rate: number, type, percentage and total. "01", "T", "1800", "5000"
    // become index "T01", 18.00 % and a total of 50.00. An empty type counts as T.
    for (int i = 0; i < f.size() / 4; ++i) {
      TVURaDORAliquota a;
      a.Sequencia = quint8(i);
      a.Tipo = f.at(i * 4 + 1).isEmpty() ? QLatin1Char('T') : QChar::fromLatin1(f.at(i * 4 + 1).at(0));
      a.Indice = QString(a.Tipo) + QString::fromLatin1(f.at(i * 4));
      // Non-digits are dropped before the division by 100, so "1800" and "18,00" both give 18.
      a.Aliquota = SomenteNumeros(QString::fromLatin1(f.at(i * 4 + 2))).toInt() / 100.0;
      a.Total = ValorOperacaoEscECF(f.at(i * 4 + 3));
      Aliquotas().append(a);
    }
  } catch (...) {
    // A failure halfway releases the table before the error goes on, so that a partly filled list
    // is not taken for the whole one.
    LiberaAliquotas();
    throw;
  }
}

// Rewrites the caller's text before the base searches: "t1" becomes "TT01" and "S12" becomes
// "SS12". At most two characters after the letter are used. Text beginning with another character,
// such as a percentage, goes on unchanged.
const TVURaDORAliquota* TVURaDOREscECF::AchaICMSAliquota(QString& AliquotaICMS) {
  if (!AliquotaICMS.isEmpty()) {
    const QChar c = AliquotaICMS.at(0).toUpper();
    if (c == QLatin1Char('S') || c == QLatin1Char('T'))
      AliquotaICMS = QString(c) + QString(c) + CompletarEsquerda(AliquotaICMS.mid(1, 2), 2, QLatin1Char('0'));
  }
  return TVURaDORClass::AchaICMSAliquota(AliquotaICMS);
}

void TVURaDOREscECF::ProgramaAliquota(double Aliquota, QChar Tipo, const QString& Posicao) {
  const QList<TVURaDORAliquota>& lista = Aliquotas();
  // The index carries the type letter in front, so it is cut off before counting: after "T05" the
  // next position is 6.
  const int pos = PosicaoNova(lista.isEmpty() ? QString() : lista.last().Indice.mid(1), int(lista.size()), Posicao);
  Comando(81);
  fsEscECFComando.AddParamInteger(pos);
  fsEscECFComando.AddParamString(QString(Tipo).toLatin1());
  // The percentage travels as four digits in hundredths: 18 goes as "1800" and 7.5 as "0750".
  fsEscECFComando.AddParamString(NumeroComZeros(TruncarFixo(Aliquota * 100), 4).toLatin1());
  Enviar();
  // Reads the table back from the printer, so the new entry appears as the printer holds it. The
  // reference lista taken above must not be relied on after this.
  CarregaAliquotas();
}

void TVURaDOREscECF::CarregaTotalizadoresNaoTributados() {
  TVURaDORClass::CarregaTotalizadoresNaoTributados();
  // Whatever the base's load put in the list is dropped; the entries come from register 6|0 alone.
  TotalizadoresNaoTributados().clear();
  RetornaInfoECF(QStringLiteral("6|0"));
  const QList<QByteArray> f = fsEscECFResposta.Params();
  for (int i = 0; i < f.size() / 2; ++i) {
    TVURaDORTotalizadorNaoTributado t;
    t.Indice = QString::fromLatin1(f.at(i * 2));
    // An S anywhere in the index marks a service totalizer: "FS1" gets type S, "F1" gets type T.
    t.Tipo = t.Indice.contains(QLatin1Char('S')) ? QLatin1Char('S') : QLatin1Char('T');
    t.Total = ValorOperacaoEscECF(f.at(i * 2 + 1));
    TotalizadoresNaoTributados().append(t);
  }
}

// As with the rates, the printer is asked first and the base's load follows, so a refused query
// does not disturb the table.
void TVURaDOREscECF::CarregaFormasPagamento() {
  RetornaInfoECF(QStringLiteral("14"));
  TVURaDORClass::CarregaFormasPagamento();
  try {
    const QList<QByteArray>& f = fsEscECFResposta.Params();
    // Three fields make a payment form: index, description and a flag, where "1" alone allows a
    // linked receipt.
    for (int i = 0; i < f.size() / 3; ++i) {
      TVURaDORFormaPagamento p;
      p.Indice = QString::fromLatin1(f.at(i * 3));
      p.Descricao = AnsiParaTexto(f.at(i * 3 + 1));
      p.PermiteVinculado = f.at(i * 3 + 2) == "1";
      FormasPagamento().append(p);
    }
  } catch (...) {
    LiberaFormasPagamento();
    throw;
  }
}

void TVURaDOREscECF::LerTotaisFormaPagamento() {
  // Called for its effect before the query: if the table still has to be loaded, that load sends
  // its own command and would replace the answer of register 7.
  FormasPagamento();
  RetornaInfoECF(QStringLiteral("7"));
  // A copy, because the table accessor is called again inside the loop while the fields are still
  // in use.
  const QList<QByteArray> f = fsEscECFResposta.Params();
  for (int i = 0; i < f.size() / 2; ++i) {
    // Leading zeros are removed before comparing, so "07" in the answer meets index "7" in the
    // table. Codes without a matching payment form are passed over.
    const QString indice = QString::number(InteiroOperacaoEscECF(f.at(i * 2), 0));
    for (TVURaDORFormaPagamento& p : FormasPagamento())
      if (p.Indice == indice) {
        p.Total = ValorOperacaoEscECF(f.at(i * 2 + 1));
        break;
      }
  }
}

void TVURaDOREscECF::ProgramaFormaPagamento(QString& Descricao, bool PermiteVinculado, const QString& Posicao) {
  const QList<TVURaDORFormaPagamento>& lista = FormasPagamento();
  ProgramaDescricao(84, Descricao, lista.isEmpty() ? QString() : lista.last().Indice, int(lista.size()), Posicao);
  // Goes after the position and description that ProgramaDescricao has already added; the order of
  // the parameters is part of the command.
  fsEscECFComando.AddParamInteger(PermiteVinculado ? 1 : 0);
  Enviar();
  CarregaFormasPagamento();
}

const TVURaDORFormaPagamento* TVURaDOREscECF::AchaFPGDescricao(const QString& Descricao, bool BuscaExata,
                                                                bool IgnorarCase, bool IgnorarAcentos) {
  // A description longer than 15 characters could not equal a programmed one, so the search text
  // is shortened in the same way.
  return TVURaDORClass::AchaFPGDescricao(FormataDescricaoEscECF(Descricao), BuscaExata, IgnorarCase, IgnorarAcentos);
}

void TVURaDOREscECF::CarregaRelatoriosGerenciais() {
  RetornaInfoECF(QStringLiteral("13"));
  TVURaDORClass::CarregaRelatoriosGerenciais();
  try {
    PreenchePares(RelatoriosGerenciais(), fsEscECFResposta.Params());
  } catch (...) {
    LiberaRelatoriosGerenciais();
    throw;
  }
}

void TVURaDOREscECF::LerTotaisRelatoriosGerenciais() {
  // Touches the table before the query, so that loading it cannot overwrite the counters just
  // read.
  RelatoriosGerenciais();
  RetornaInfoECF(QStringLiteral("2"));
  const QList<QByteArray> f = fsEscECFResposta.Params();
  // Indices are compared as text here, without removing zeros as the payment totals do: "01" and
  // "1" would not match.
  for (int i = 0; i < f.size() / 2; ++i)
    for (TVURaDORRelatorioGerencial& r : RelatoriosGerenciais())
      if (r.Indice == QString::fromLatin1(f.at(i * 2))) r.Contador = InteiroOperacaoEscECF(f.at(i * 2 + 1), 0);
}

void TVURaDOREscECF::ProgramaRelatorioGerencial(QString& Descricao, const QString& Posicao) {
  const QList<TVURaDORRelatorioGerencial>& lista = RelatoriosGerenciais();
  ProgramaDescricao(86, Descricao, lista.isEmpty() ? QString() : lista.last().Indice, int(lista.size()), Posicao);
  Enviar();
  CarregaRelatoriosGerenciais();
}

const TVURaDORRelatorioGerencial* TVURaDOREscECF::AchaRGDescricao(const QString& Descricao, bool BuscaExata,
                                                                   bool IgnorarCase) {
  return TVURaDORClass::AchaRGDescricao(FormataDescricaoEscECF(Descricao), BuscaExata, IgnorarCase);
}

void TVURaDOREscECF::CarregaComprovantesNaoFiscais() {
  RetornaInfoECF(QStringLiteral("12"));
  TVURaDORClass::CarregaComprovantesNaoFiscais();
  try {
    PreenchePares(ComprovantesNaoFiscais(), fsEscECFResposta.Params());
  } catch (...) {
    LiberaComprovantesNaoFiscais();
    throw;
  }
}

void TVURaDOREscECF::LerTotaisComprovanteNaoFiscal() {
  ComprovantesNaoFiscais();
  RetornaInfoECF(QStringLiteral("3"));
  const QList<QByteArray> f = fsEscECFResposta.Params();
  // Three fields belong to a receipt: index, counter and total in cents. A leftover of one or two
  // fields is ignored.
  for (int i = 0; i < f.size() / 3; ++i)
    for (TVURaDORComprovanteNaoFiscal& c : ComprovantesNaoFiscais())
      if (c.Indice == QString::fromLatin1(f.at(i * 3))) {
        c.Contador = InteiroOperacaoEscECF(f.at(i * 3 + 1), 0);
        c.Total = ValorOperacaoEscECF(f.at(i * 3 + 2));
      }
}

void TVURaDOREscECF::ProgramaComprovanteNaoFiscal(QString& Descricao, const QString& Tipo, const QString& Posicao) {
  const QList<TVURaDORComprovanteNaoFiscal>& lista = ComprovantesNaoFiscais();
  ProgramaDescricao(85, Descricao, lista.isEmpty() ? QString() : lista.last().Indice, int(lista.size()), Posicao);
  // "-" marks money going out (S); any other type, an empty one included, is programmed as money
  // coming in (E).
  fsEscECFComando.AddParamString(Tipo == QLatin1String("-") ? "S" : "E");
  Enviar();
  CarregaComprovantesNaoFiscais();
}

const TVURaDORComprovanteNaoFiscal* TVURaDOREscECF::AchaCNFDescricao(const QString& Descricao, bool BuscaExata,
                                                                      bool IgnorarCase) {
  return TVURaDORClass::AchaCNFDescricao(FormataDescricaoEscECF(Descricao), BuscaExata, IgnorarCase);
}

// ---- Coupon ----

void TVURaDOREscECF::AddConsumidor() {
  // Adds three parameters even when the consumer is blank, so the parameters after them keep their
  // places. The document is reduced to digits before the cut, so punctuation does not use up its
  // 14 places.
  TVURaDORConsumidor& c = Consumidor();
  AddTexto(SomenteNumeros(c.Documento()).left(14));
  AddTexto(c.Nome().left(30));
  AddTexto(c.Endereco().left(79));
}

void TVURaDOREscECF::AbreCupom() {
  Comando(1);
  AddConsumidor();
  Enviar();
  // The last argument empties the memory list first, so the totals and payments of the previous
  // document do not run into this coupon.
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"}, true);
  // The consumer went with the opening command; without this mark FechaCupom would send it again.
  Consumidor().SetEnviado(true);
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                               double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                               const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int) {
  QString codigo = Codigo.left(14);
  // Short codes are filled with zeros to three characters: "7" goes as "007" and an empty code as
  // "000".
  if (codigo.size() < 3) codigo = CompletarEsquerda(codigo, 3, QLatin1Char('0'));
  Comando(2);
  AddTexto(codigo);
  AddTexto(Descricao.left(233));
  AddTexto(AliquotaECF);
  AddTexto(SomenteAlfanumericos(Unidade).left(3).trimmed());
  // Quantity and unit price are each followed by their number of decimals, which has to be the one
  // used to format the value, or the printer would read another amount.
  fsEscECFComando.AddParamDouble(Qtd, DecimaisQtd());
  fsEscECFComando.AddParamInteger(DecimaisQtd());
  fsEscECFComando.AddParamDouble(ValorUnitario, DecimaisPreco());
  fsEscECFComando.AddParamInteger(DecimaisPreco());
  fsEscECFComando.AddParamString(ArredondaItemMFD ? "A" : "T");
  Enviar();
  GuardaCampos({"NumUltItem", "TotalItem", "SubTotal"});
  fsEmPagamento = false;
  SalvaRespostasMemoria(true);
  // Only a positive amount leads to a second command, aimed at the item just sold through item
  // number 0. The sale is already accepted and saved by then, so a refused discount raises an
  // error with the item still on the coupon.
  if (ValorDescontoAcrescimo > 0)
    DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, DescontoAcrescimo, TipoDescontoAcrescimo, 0);
}

void TVURaDOREscECF::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                   const QString& TipoDescontoAcrescimo, int NumItem) {
  Comando(27);
  // "D" gives 0, a discount, and anything else 1, a surcharge; likewise "%" gives 0 and anything
  // else 1, an amount in money.
  fsEscECFComando.AddParamInteger(DescontoAcrescimo == QLatin1String("D") ? 0 : 1);
  fsEscECFComando.AddParamInteger(TipoDescontoAcrescimo == QLatin1String("%") ? 0 : 1);
  fsEscECFComando.AddParamDouble(ValorDescontoAcrescimo, 2);
  fsEscECFComando.AddParamInteger(NumItem);
  Enviar();
  GuardaCampos({"TotalItem", "SubTotal"});
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::CancelaItemVendido(int NumItem) {
  Comando(3);
  fsEscECFComando.AddParamInteger(NumItem);
  Enviar();
  GuardaCampos({"SubTotal"});
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::CancelaItemVendidoParcial(int NumItem, double Quantidade) {
  Comando(151);
  fsEscECFComando.AddParamInteger(NumItem);
  // Three decimals are fixed here, whatever DecimaisQtd() is for the sale.
  fsEscECFComando.AddParamDouble(Quantidade, 3);
  Enviar();
  GuardaCampos({"TotalItem", "SubTotal"});
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::CancelaDescontoAcrescimoItem(int NumItem, QChar TipoAcrescimoDesconto) {
  Comando(28);
  fsEscECFComando.AddParamInteger(TipoAcrescimoDesconto == QLatin1Char('D') ? 0 : 1);
  fsEscECFComando.AddParamInteger(NumItem);
  Enviar();
  GuardaCampos({"TotalItem", "SubTotal"});
  SalvaRespostasMemoria();
}

// The sign chooses the operation: -5 sends 0 (discount), 1 (money) and 5.00, while +5 sends 1, 1
// and 5.00. With 0 nothing is sent, yet the coupon still moves on to payment.
void TVURaDOREscECF::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  if (DescontoAcrescimo != 0) {
    Comando(29);
    fsEscECFComando.AddParamInteger(DescontoAcrescimo >= 0 ? 1 : 0);
    fsEscECFComando.AddParamInteger(1);
    fsEscECFComando.AddParamDouble(std::abs(DescontoAcrescimo), 2);
    Enviar();
    GuardaCampos({"SubTotal"});
    SalvaRespostasMemoria();
  }
  // Set after the command, so a refused discount leaves the flag as it was. CancelaCupom relies on
  // the flag to decide whether to try again.
  fsEmPagamento = true;
}

void TVURaDOREscECF::CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto) {
  Comando(30);
  fsEscECFComando.AddParamInteger(TipoAcrescimoDesconto == QLatin1Char('D') ? 0 : 1);
  Enviar();
  GuardaCampos({"SubTotal"});
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                     int CodMeioPagamento) {
  // Means of payment outside 1 to 7 are sent as 7, so an unset 0 is accepted too.
  const int meio = CodMeioPagamento >= 1 && CodMeioPagamento <= 7 ? CodMeioPagamento : 7;
  Comando(4);
  AddTexto(CodFormaPagto);
  fsEscECFComando.AddParamDouble(Valor, 2);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamString(Observacao.left(84));
  fsEscECFComando.AddParamInteger(meio);
  Enviar();
  // The payment is recorded after the printer has accepted it. NumPagtos holds the count and names
  // the next entry: the second payment becomes Pagto2, with form, value and means separated by
  // "|".
  const DIVOvUroravurur* n = fsRespostasComando.FindFieldByName(QStringLiteral("NumPagtos"));
  const int num = (n ? n->AsInteger() : 0) + 1;
  fsRespostasComando.AddField(QStringLiteral("NumPagtos"), QString::number(num));
  fsRespostasComando.AddField(QStringLiteral("Pagto") + QString::number(num),
                              CodFormaPagto + QLatin1Char('|') + FloatParaTexto(Valor, FormatoRegional().SeparadorDecimal) + QLatin1Char('|') +
                                  QString::number(meio));
  // An answer without fields is recorded as nothing left to pay.
  fsRespostasComando.AddField(QStringLiteral("TotalAPagar"), fsEscECFResposta.Params().isEmpty()
                                                                 ? QStringLiteral("000")
                                                                 : QString::fromLatin1(fsEscECFResposta.Param(0)));
  // Adds to the sum already in the list: payments of 10.00 and then 5.50 give 15.50.
  fsRespostasComando.AddField(QStringLiteral("TotalPago"), FloatParaTextoInteiro(Valor + Memoria("TotalPago"), 2));
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar,
                                      double Valor, const QByteArray& Observacao) {
  Comando(19);
  AddTexto(CodFormaPagtoEstornar);
  AddTexto(CodFormaPagtoEfetivar);
  fsEscECFComando.AddParamDouble(Valor, 2);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamString(Observacao.left(84));
  Enviar();
  // The list is not cleared here, unlike at an opening: the entries of the current document stay
  // beside the new ones.
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"});
  SalvaRespostasMemoria();
}

// Sends the consumer separately, for documents about to close without it. A failure is swallowed
// and leaves the consumer unmarked as sent, so it does not stop the closing.
void TVURaDOREscECF::EnviaConsumidor() {
  try {
    Comando(149);
    AddConsumidor();
    Enviar();
    Consumidor().SetEnviado(true);
  } catch (const std::exception&) {
    // The coupon closes without the consumer's lines.
  }
}

// Turns LF into CR LF, except for Daruma printers and for Epson on a serial port, which get the
// text unchanged.
QByteArray TVURaDOREscECF::InsereCRAntesLF(const QByteArray& Texto) {
  if (IsDaruma() || (IsEpson() && Device() && Device()->IsSerialPort())) return Texto;
  QByteArray r;
  r.reserve(Texto.size() + Texto.size() / 8);
  for (int i = 0; i < Texto.size(); ++i) {
    const char c = Texto.at(i);
    if (c == '\n') {
      // An LF right after ESC belongs to a printer sequence and gets no CR. For Bematech the ESC,
      // which is the last byte copied so far, is taken off again and the bare LF stays.
      if (i > 0 && Texto.at(i - 1) == '\x1B') {
        if (IsBematech()) r.chop(1);
      } else {
        r += '\r';
      }
    }
    r += c;
  }
  return r;
}

QByteArray TVURaDOREscECF::FormataTextoRodape(const QByteArray& Texto, int Linhas) {
  QByteArray r = FormatarLinhas(Texto, Colunas(), Linhas, IsBematech());
  // Only the final byte is replaced, so the length stays the same: "A", LF, "B", LF ends as "A",
  // LF, "B", NUL.
  if (r.endsWith('\n')) r[r.size() - 1] = '\0';
  return r;
}

void TVURaDOREscECF::FechaCupom(const QByteArray& Observacao, int) {
  // Must precede Comando(5): EnviaConsumidor builds its command in the same object and would wipe
  // the parameters of the closing.
  if (!Consumidor().Enviado()) EnviaConsumidor();
  Comando(5);
  fsEscECFComando.AddParamInteger(0);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamString(InsereCRAntesLF(Observacao));
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta"});
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

// What happens depends on the state: an open sale, payment or non-fiscal receipt is cancelled
// directly, an open report is merely closed, and otherwise a finished coupon is cancelled by its
// COO, after reversing vouchers that stand in the way.
void TVURaDOREscECF::CancelaCupom(int NumCOOCancelar) {
  fsRespostasComando.Clear();
  const TVURaDOREstado e = Owner() ? Owner()->Estado() : Estado();
  if (e == estVenda || e == estPagamento || e == estNaoFiscal) {
    try {
      Comando(31);
      Enviar();
    } catch (const EVURaDORErro&) {
      // A refusal of category 11 during payment is tried once more. Clearing the flag first ends
      // the recursion, since a second refusal no longer meets this condition.
      if (!(fsEmPagamento && fsEscECFResposta.CAT == 11)) throw;
      fsEmPagamento = false;
      CancelaCupom(0);
    }
  } else if (e == estRelatorio) {
    FechaRelatorio();
  } else {
    const int ultimo = (Owner() ? Owner()->NumCupom() : NumCupom()).trimmed().toInt();
    int coo = NumCOOCancelar;
    // 0 stands for the last document; a number other than the last goes to the printer without
    // this look at vouchers.
    if (coo == 0 || coo == ultimo) {
      const TVURaDORTipoDocumento tipo = Owner() ? Owner()->TipoUltimoDocumento() : TipoUltimoDocumento();
      // If the last document is a voucher, the coupon lies before it. With last COO 105 and
      // vouchers 105 and 104 reversed, EstornaCCD returns 2 and the coupon is 103.
      coo = tipo == docCCD ? ultimo - EstornaCCD(ultimo, false) : ultimo;
    }
    try {
      Comando(7);
      fsEscECFComando.AddParamInteger(coo);
      Enviar();
    } catch (const EVURaDORErro&) {
      // Copied now, because EstornaCCD below sends commands that replace the answer.
      const int cat = fsEscECFResposta.CAT, ret = fsEscECFResposta.RET().ECF;
      // The refusal tells where the vouchers are looked for: depois reverses from the COO after
      // the coupon upwards, antes from the given COO downwards.
      const bool depois = (cat == 5 && ret == 10) || (IsEpson() && cat == 16 && ret == 21);
      const bool bema = IsBematech() && cat == 2 && ret == 2;
      const bool antes = !depois && (bema || (IsEpson() && cat == 16 && ret == 18) || (IsDaruma() && cat == 16 && ret == 146));
      int estornados = 0;
      if (antes) {
        try {
          estornados = EstornaCCD(coo, false);
          // The given number was itself a voucher's, so it moves back past those reversed: 105
          // with two reversed becomes 103.
          coo -= estornados;
        } catch (const std::exception&) {
        }
      }
      if (depois) {
        try {
          estornados = EstornaCCD(coo + 1, true);
        } catch (const std::exception&) {
        }
      }
      // With nothing reversed another attempt would be refused again, so the printer's refusal
      // goes to the caller; Bematech gets a plain message instead.
      if (estornados == 0) {
        if (bema) throw EVURaDORErro(TextoNativo(QStringLiteral("Cancelamento não permitido")));
        throw;
      }
      // Tries again now that the vouchers are gone. The recursion goes on only while a pass
      // reverses at least one.
      CancelaCupom(coo);
    }
  }
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

// Reverses consecutive COOs until the printer refuses one, since the number of vouchers is not
// known beforehand. A refusal on the first is an error; a later one just ends the run and the
// count is returned.
int TVURaDOREscECF::EstornaCCD(int NumCupomFiscal, bool ADiante) {
  int n = 0;
  for (;;) {
    try {
      Comando(13);
      fsEscECFComando.AddParamInteger(NumCupomFiscal);
      AddConsumidor();
      Enviar();
    } catch (const std::exception&) {
      if (n == 0) throw;
      return n;
    }
    // Six names need six fields; a shorter answer leaves the memory list as it is, without
    // clearing it.
    if (fsEscECFResposta.Params().size() > 5)
      GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie", "SeqPagto", "NumParcela"}, true);
    // Closes the receipt of this reversal before the next one is requested. It stands outside the
    // try, so a failure here reaches the caller even after earlier reversals.
    FechaRelatorio();
    ++n;
    NumCupomFiscal += ADiante ? 1 : -1;
  }
}

int TVURaDOREscECF::EstornaCCD(bool) {
  // The argument has no effect: the run starts at the last COO and goes backwards until a refusal.
  const int n = EstornaCCD((Owner() ? Owner()->NumCupom() : NumCupom()).trimmed().toInt(), false);
  Consumidor().SetEnviado(true);
  fsEmPagamento = false;
  return n;
}

void TVURaDOREscECF::AbreNaoFiscal(const QString& CPF_CNPJ, const QString& Nome, const QString& Endereco) {
  // A blank document keeps the consumer already held instead of replacing it.
  if (!CPF_CNPJ.trimmed().isEmpty()) Consumidor().AtribuiConsumidor(CPF_CNPJ, Nome, Endereco);
  Comando(16);
  AddConsumidor();
  // The consumer's texts are already in the command, so it can be emptied before sending; it is
  // gone even if the printer refuses the opening.
  Consumidor().Zera();
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"}, true);
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::RegistraItemNaoFiscal(const QString& CodCNF, double Valor, const QByteArray&) {
  Comando(17);
  AddTexto(CodCNF);
  fsEscECFComando.AddParamDouble(Valor, 2);
  Enviar();
  GuardaCampos({"NumUltItem", "SubTotal"});
  fsEmPagamento = false;
  SalvaRespostasMemoria(true);
}

void TVURaDOREscECF::FechaNaoFiscal(const QByteArray& Observacao, int) {
  // At most eight lines are laid out for the footer; those are sent after the consumer, if it is
  // still pending.
  const QByteArray obs = FormataTextoRodape(Observacao, 8);
  if (!Consumidor().Enviado()) EnviaConsumidor();
  Comando(18);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamString(obs);
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta"});
  fsEmPagamento = false;
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::Sangria(double Valor, const QByteArray& Obs, const QString&, const QString&, int) {
  const QByteArray obs = FormataTextoRodape(Obs, 8);
  Comando(23);
  // Sangria and Suprimento share command 23: 2 takes money out and 1 puts it in. The descriptions
  // passed by the caller are not used.
  fsEscECFComando.AddParamInteger(2);
  fsEscECFComando.AddParamDouble(Valor, 2);
  fsEscECFComando.AddParamString(obs);
  Enviar();
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"}, true);
  SalvaRespostasMemoria();
}

void TVURaDOREscECF::Suprimento(double Valor, const QByteArray& Obs, const QString&, const QString&, int) {
  const QByteArray obs = FormataTextoRodape(Obs, 8);
  Comando(23);
  fsEscECFComando.AddParamInteger(1);
  fsEscECFComando.AddParamDouble(Valor, 2);
  fsEscECFComando.AddParamString(obs);
  Enviar();
  // The movement is a document of its own, so the entries of the one before are cleared from the
  // memory list, as at a coupon's opening.
  GuardaCampos({"COO", "DataHora", "VendaBruta", "NumSerie"}, true);
  SalvaRespostasMemoria();
}
