// The fiscal coupon on Daruma printers: opening with the consumer, items,
// discounts and surcharges, subtotal, payments, closing with the footer and
// the cancellations, in the command set of each printer family.
#include "ecf/voza/drivers/daruma/VURaDORDaruma.h"

#include "ecf/voza/VURaDOR.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

namespace {

// Ends the texts of variable length in the commands below. Fields filled to a fixed width are sent
// without it.
constexpr char kFFCupomDaruma = char(0xFF);

// N(x, n): the number rounded to an integer (halves to even), n digits with leading zeros.
QByteArray NCupomDaruma(double Valor, int Digitos) {
  // Callers scale the value first: 12.34 in hundredths arrives as 1234 and leaves as 001234 when n
  // is 6. Rounding also removes the small binary residue of that multiplication. The value must be
  // finite and fit 64 bits.
  return NumeroComZeros(std::int64_t(std::nearbyint(Valor)), Digitos).toLatin1();
}
// L(t, n): the first n characters, in the printer's bytes.
QByteArray LCupomDaruma(const QString& Texto, int n) { return TextoParaAnsi(Texto.left(n)); }
// P(t, n): filled with blanks (or cut) to n characters.
QByteArray PCupomDaruma(const QString& Texto, int n) { return TextoParaAnsi(CompletarDireita(Texto, n)); }
// For texts already in the printer's bytes, so the limit counts bytes and no conversion takes
// place.
QByteArray LBytesDaruma(const QByteArray& Texto, int n) { return Texto.left(n); }

// Only the end is trimmed; leading blanks in a description are kept.
QString TrimRightDaruma(QString t) {
  while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
  return t;
}

double Potencia10Daruma(int n) { return std::pow(10.0, n); }

// Qtd in the regional format, its shortest form.
QString QuantidadeRegionalDaruma(double Qtd) {
  // QString::number writes a point whatever the locale, so the point can be replaced with
  // certainty by the regional separator.
  QString t = QString::number(Qtd, 'f', QLocale::FloatingPointShortest);
  return t.replace(QLatin1Char('.'), FormatoRegional().SeparadorDecimal);
}

// The answer field at 1-based positions a..b (short or empty when the answer ends first).
QString CampoCupomDaruma(const QByteArray& r, int a, int b) {
  // A closing carriage return is not data and is left out of the length. Both ends are included:
  // 10 to 15 gives six characters, or fewer when the answer is shorter.
  const qsizetype n = r.endsWith('\r') ? r.size() - 1 : r.size();
  return a > n ? QString() : QString::fromLatin1(r.left(n).mid(a - 1, b - a + 1));
}

}  // namespace

// ---- Opening ----

void TVURaDORDaruma::AbreCupom() {
  // The state of the previous coupon is dropped before anything is sent, so a failed opening does
  // not leave its numbers or last item behind.
  fsSubTotal = 0;
  fsNumCupom.clear();
  fsNumCCF.clear();
  fsNumUltimoItem = 0;
  ZeraAvisoPoucoPapel();
  AguardaImpressao = true;
  if (MFD()) {
    // Only this branch sends the consumer while opening. The mark set after the reply makes
    // EnviaConsumidorFechamento skip it later; on the other printers the data waits for that
    // method.
    TVURaDORConsumidor& c = Consumidor();
    const QByteArray cmd = QByteArrayLiteral("\x1C\x46\xC8") + LCupomDaruma(c.Documento(), 20) + kFFCupomDaruma +
                           LCupomDaruma(c.Nome(), 30) + kFFCupomDaruma + LCupomDaruma(c.Endereco(), 79) +
                           kFFCupomDaruma;
    const QByteArray r = EnviaComando(cmd);
    c.SetEnviado(true);
    fsRespostasComando.Clear();
    // The numbers come from the opening reply itself, COO at positions 10 to 15 and CCF at 16 to
    // 21, so no further query is needed.
    fsNumCupom = fsRespostasComando.AddField(QStringLiteral("COO"), CampoCupomDaruma(r, 10, 15).trimmed())->AsString();
    fsNumCCF = fsRespostasComando.AddField(QStringLiteral("CCF"), CampoCupomDaruma(r, 16, 21).trimmed())->AsString();
    if (UsaModoPreVenda()) EnviaComando(QByteArrayLiteral("\x1C\x43\xE2\x31"));
  } else {
    EnviaComando(QByteArrayLiteral("\x1B\xC8"), 8);
  }
  LimpaEstadoPagamento();
}

// ---- Items ----

void TVURaDORDaruma::VendeItem(const QString& Codigo, const QString& Descricao, const QString& AliquotaECF, double Qtd,
                               double ValorUnitario, double ValorDescontoAcrescimo, const QString& Unidade,
                               const QString& TipoDescontoAcrescimo, const QString& DescontoAcrescimo, int) {
  if (Qtd > 99999) throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Quantidade deve ser inferior a 99999.")));
  // Any type other than "%" counts as an amount in money, and on the next line anything other than
  // "D" counts as a surcharge.
  const bool percentual = TipoDescontoAcrescimo == QLatin1String("%");
  const bool desconto = DescontoAcrescimo == QLatin1String("D");
  const QByteArray aliquota = TextoParaAnsi(AliquotaECF);
  if (MFD()) {
    const QByteArray codigo = PCupomDaruma(Codigo, 14), unidade = PCupomDaruma(Unidade, 3);
    const QByteArray descricao = TextoParaAnsi(TrimRightDaruma(Descricao.left(233))) + kFFCupomDaruma;
    const QByteArray tamanho = DescricaoGrande ? "00" : "18";
    // Quantity and price are scaled by the configured decimals: with two, 1.5 becomes 0000150 and
    // 2.99 becomes 00000299. The twelve zeros are constant, because on these printers a discount
    // or surcharge follows in a command of its own.
    const QByteArray campos = aliquota + NCupomDaruma(Qtd * Potencia10Daruma(DecimaisQtd()), 7) +
                              NCupomDaruma(ValorUnitario * Potencia10Daruma(DecimaisPreco()), 8) +
                              QByteArray(12, '0') + tamanho + codigo + unidade;
    // Decides how rounding is chosen: these printers take a letter inside the item command, A to
    // round or T to truncate, while the others need a separate command before the item.
    const bool novo = fsModeloDaruma > fs700L || (fsModeloDaruma == fs700L && VersaoNumero() > 10000);
    QByteArray cmd;
    if (novo) {
      cmd = QByteArrayLiteral("\x1C\x46\xCF") + campos + (ArredondaItemMFD ? "A" : "T") + descricao;
    } else {
      if (ArredondaItemMFD) {
        // Sent before each item for as long as the flag holds. Its failure must not stop the sale,
        // so the exception ends here and only the flag changes.
        try {
          EnviaComando(QByteArrayLiteral("\x1C\x43\xDB\x41"));
        } catch (const std::exception&) {
          // The printer does not round: the items go truncated from now on.
          ArredondaItemMFD = false;
        }
      }
      cmd = QByteArrayLiteral("\x1C\x46\xC9") + campos + descricao;
    }
    const QByteArray r = EnviaComando(cmd);
    fsRespostasComando.Clear();
    fsRespostasComando.AddField(QStringLiteral("NumeroItem"), CampoCupomDaruma(r, 10, 12));
    fsRespostasComando.AddField(QStringLiteral("ValorLiquido"), CampoCupomDaruma(r, 14, 24));
    bool ok = false;
    // The printer assigns the item number and returns it in the reply. An unreadable field gives
    // 0.
    const int item = CampoCupomDaruma(r, 10, 12).toInt(&ok);
    fsNumUltimoItem = ok ? item : 0;
    // The item is already on the coupon when this second command goes out, so an exception from it
    // does not take the sale back.
    if (ValorDescontoAcrescimo > 0)
      DescontoAcrescimoItemAnterior(ValorDescontoAcrescimo, DescontoAcrescimo, TipoDescontoAcrescimo, ok ? item : 0);
  } else if (EhFS2000()) {
    ArredondaItemMFD = false;
    QByteArray campo(10, '0');
    // Both forms fill exactly ten characters. A discount of 10% gives 0000001000: the code 0, five
    // zeros and 1000 in hundredths of a percent. A surcharge of 1.50 gives 3000000150: the code 3
    // and nine digits in cents.
    if (ValorDescontoAcrescimo > 0)
      campo = percentual ? QByteArray(desconto ? "0" : "2") + "00000" + NCupomDaruma(ValorDescontoAcrescimo * 100, 4)
                         : QByteArray(desconto ? "1" : "3") + NCupomDaruma(ValorDescontoAcrescimo * 100, 9);
    // Price and quantity go out in thousandths here whatever decimals are configured, and the
    // discount travels inside the item command.
    EnviaComando(QByteArrayLiteral("\x1B\xCA") + aliquota + PCupomDaruma(Codigo, 18) + campo +
                 NCupomDaruma(ValorUnitario * 1000, 10) + NCupomDaruma(Qtd * 1000, 8) + PCupomDaruma(Unidade, 2) +
                 TextoParaAnsi(TrimRightDaruma(Descricao.left(200))) + kFFCupomDaruma);
  } else {
    ArredondaItemMFD = false;
    bool ok = false;
    // The firmware version selects the layout of the command, so a version that is not a number
    // stops the sale before anything is sent.
    const int versao = NumVersao().trimmed().toInt(&ok);
    if (!ok) throw EVOZaConversaoException(QStringLiteral("'%1' não é um número válido").arg(NumVersao()));
    const double total = ValorUnitario * Qtd;
    // A value has no percentage of an item worth nothing: refused before anything goes out.
    if (!percentual && ValorDescontoAcrescimo > 0 && !(total > 0))
      throw EVURaDORCMDInvalido(TextoNativo(
          QStringLiteral("Desconto ou acréscimo em valor não pode ser aplicado a um item de total zero.")));
    // This command carries percentages only, so an amount is converted to hundredths of a percent
    // of the item total: 1.00 on 8.00 is 12.5%, sent as 1250.
    const double perc = percentual ? ValorDescontoAcrescimo * 100
                                   : (total > 0 ? ValorDescontoAcrescimo / total * 100 * 100 : 0);
    const QByteArray campo = QByteArray(desconto ? "0" : "1") + NCupomDaruma(perc, 4);
    int w = 6;
    char operacao = char(0xE1);
    QByteArray preco, codigo = PCupomDaruma(Codigo, 13), descricao;
    QString separador = QStringLiteral(",");
    double qtd = Qtd;
    // Three layouts follow, and operation code, price width, code width and quantity width must
    // change together. This one pads the code to 16 characters and fills the description to 30, so
    // it needs no terminator.
    if (versao < 345) {
      w = 5;
      operacao = char(0xD7);
      preco = NCupomDaruma(ValorUnitario * 100, 9);
      separador.clear();
      codigo += "000";
      descricao = PCupomDaruma(Descricao, 30);
    } else {
      descricao = TextoParaAnsi(TrimRightDaruma(Descricao.left(174))) + kFFCupomDaruma;
      // A quantity that two decimals cannot hold takes the layout in thousandths: 1.234 becomes
      // 1234 and is sent as 00001234. The code then stays at 13 characters and the price grows to
      // ten digits.
      if (ArredondarABNT(Qtd, 2) != Qtd) {
        w = 8;
        operacao = char(0xDF);
        preco = NCupomDaruma(ValorUnitario * 1000, 10);
        separador.clear();
        // The product can fall just beside a whole number in binary, so it is rounded again;
        // otherwise its shortest text could carry a long fraction.
        qtd = std::nearbyint(ArredondarABNT(Qtd, 3) * 1000);
      } else {
        preco = NCupomDaruma(ValorUnitario * 1000, 9);
        codigo += "000";
      }
    }
    const QChar sepRegional = FormatoRegional().SeparadorDecimal;
    QString texto = QuantidadeRegionalDaruma(qtd);
    // Decimals are given up until the text fits. For 12345.67 in six places, the part up to the
    // separator takes p = 6, leaving none, so it is rounded to 12346 and sent as 012346.
    if (texto.size() > w) {
      const int p = int(texto.indexOf(sepRegional)) + 1;
      texto = QuantidadeRegionalDaruma(ArredondarABNT(qtd, qMax(0, w - p)));
    }
    // The separator is replaced by the one the command wants, so the regional setting never
    // reaches the printer: 1.5 in the layout with a comma is sent as 0001,5.
    texto.replace(sepRegional, separador);
    const QByteArray quantidade = CompletarEsquerda(texto, w, QLatin1Char('0')).toLatin1();
    EnviaComando(QByteArray(1, 0x1B) + operacao + aliquota + codigo + campo + preco + quantidade +
                 PCupomDaruma(Unidade, 2) + descricao);
  }
  LimpaEstadoPagamento();
}

void TVURaDORDaruma::DescontoAcrescimoItemAnterior(double ValorDescontoAcrescimo, const QString& DescontoAcrescimo,
                                                   const QString& TipoDescontoAcrescimo, int NumItem) {
  // The other families carry the discount inside the item command of VendeItem, so there is
  // nothing to send and the call returns silently.
  if (!MFD()) return;
  const bool desconto = DescontoAcrescimo == QLatin1String("D");
  // Both forms have twelve characters after the item number: 10% off is 0, 1000 and seven zeros,
  // while an amount is its code and eleven digits in cents.
  const QByteArray campo =
      TipoDescontoAcrescimo == QLatin1String("%")
          ? QByteArray(desconto ? "0" : "2") + NCupomDaruma(ValorDescontoAcrescimo * 100, 4) + "0000000"
          : QByteArray(desconto ? "1" : "3") + NCupomDaruma(ValorDescontoAcrescimo * 100, 11);
  EnviaComando(QByteArrayLiteral("\x1C\x46\xCA") + NCupomDaruma(NumItem, 3) + campo);
}

void TVURaDORDaruma::CancelaItemVendido(int NumItem) {
  const QByteArray item = NCupomDaruma(NumItem, 3);
  if (MFD()) {
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1C\x46\xCB") + item);
    fsRespostasComando.Clear();
    // The cancelled value comes back only in the MFD reply, at positions 13 to 23. The other
    // families leave fsRespostasComando as it was.
    fsRespostasComando.AddField(QStringLiteral("ValorCancelado"), CampoCupomDaruma(r, 13, 23));
  } else {
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xCC") : QByteArrayLiteral("\x1B\xCD")) + item);
  }
}

void TVURaDORDaruma::CancelaItemVendidoParcial(int NumItem, double Quantidade) {
  // Without effect on the other families: no exception tells the caller that the item was left
  // whole.
  if (!MFD()) return;
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1C\x46\xCC") + NCupomDaruma(NumItem, 3) +
                                    NCupomDaruma(Quantidade * Potencia10Daruma(DecimaisQtd()), 7));
  fsRespostasComando.Clear();
  // The value starts at position 10 here, not at 13 as in the reply to CancelaItemVendido.
  fsRespostasComando.AddField(QStringLiteral("ValorCancelado"), CampoCupomDaruma(r, 10, 20));
}

// The kind is ignored, because one command removes the discount or the surcharge of the item.
// Other families do nothing.
void TVURaDORDaruma::CancelaDescontoAcrescimoItem(int NumItem, QChar) {
  if (MFD()) EnviaComando(QByteArrayLiteral("\x1C\x46\xCD") + NCupomDaruma(NumItem, 3));
}

void TVURaDORDaruma::LegendaInmetroProximoItem() {
  if (MFD()) EnviaComando(QByteArrayLiteral("\x1C\x43\xD7\x31"));
}

// ---- Subtotal and payments ----

void TVURaDORDaruma::SubtotalizaCupom(double DescontoAcrescimo, const QByteArray&) {
  // The sign selects the operation: above zero is a surcharge, while zero and below go out as a
  // discount. For example, -2.50 gives 1 followed by 000000000250.
  const QByteArray campos = QByteArray(DescontoAcrescimo > 0 ? "3" : "1") + NCupomDaruma(std::fabs(DescontoAcrescimo) * 100, 12);
  if (MFD()) {
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1C\x46\xCE") + campos, 5);
    fsRespostasComando.Clear();
    fsSubTotal = fsRespostasComando.AddField(QStringLiteral("SubTotal"), CampoCupomDaruma(r, 10, 21))->AsFloat();
  } else {
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xCE") : QByteArrayLiteral("\x1B\xF1")) + campos, 5);
  }
  fsEmPagamento = true;
  // The amount due starts from the subtotal after the adjustment. Outside the MFD family
  // EfetuaPagamento subtracts each payment from it, so the subtotal has to come first.
  fsTotalAPagar = Subtotal();
  fsRet244.clear();
}

void TVURaDORDaruma::CancelaDescontoAcrescimoSubTotal(QChar TipoAcrescimoDesconto) {
  if (!MFD()) return;
  QChar c = TipoAcrescimoDesconto;
  // Letters become the printer's digits, D to 0 and A to 1; any other character is passed on
  // unchanged.
  if (c == QLatin1Char('D')) c = QLatin1Char('0');
  else if (c == QLatin1Char('A')) c = QLatin1Char('1');
  EnviaComando(QByteArrayLiteral("\x1C\x46\xD0") + TextoParaAnsi(QString(c)));
}

void TVURaDORDaruma::EfetuaPagamento(const QString& CodFormaPagto, double Valor, const QByteArray& Observacao, bool,
                                     int) {
  // The payment code is sent as it comes, without padding, so the caller must supply it in the
  // width the printer expects.
  const QByteArray campos = TextoParaAnsi(CodFormaPagto) + NCupomDaruma(Valor * 100, 12);
  if (MFD()) {
    const QByteArray r =
        EnviaComando(QByteArrayLiteral("\x1C\x46\xD1") + campos + LBytesDaruma(Observacao, 84) + kFFCupomDaruma, 2);
    bool ok = false;
    // Positions 10 to 22 hold a sign and twelve digits in cents, so the printer's own balance
    // replaces the kept one: -000000000500 becomes -5.00. An unreadable answer counts as zero.
    const qint64 n = CampoCupomDaruma(r, 10, 22).toLongLong(&ok);
    fsTotalAPagar = ArredondarABNT((ok ? n : 0) / 100.0, 2);
    fsRespostasComando.Clear();
    const QString digitos = CampoCupomDaruma(r, 11, 22);
    // The Saldo field keeps the digits in cents. With "+" they are stored as received; otherwise
    // they are negated, so 000000000500 becomes -500.
    if (CampoCupomDaruma(r, 10, 10) == QLatin1String("+")) {
      fsRespostasComando.AddField(QStringLiteral("Saldo"), digitos);
    } else {
      bool okd = false;
      const qint64 d = digitos.toLongLong(&okd);
      fsRespostasComando.AddField(QStringLiteral("Saldo"), QString::number(okd ? -d : 0));
    }
  } else {
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xCF") : QByteArrayLiteral("\x1B\xF2")) + campos +
                     LBytesDaruma(Observacao, 48) + kFFCupomDaruma,
                 2);
    // Here the driver keeps the balance itself: 10.00 due and 4.00 paid leaves 6.00. Rounding to
    // cents stops residues from building up over several payments.
    fsTotalAPagar = ArredondarABNT(fsTotalAPagar - Valor, 2);
  }
  fsEmPagamento = true;
  fsRet244.clear();
}

void TVURaDORDaruma::EstornaPagamento(const QString& CodFormaPagtoEstornar, const QString& CodFormaPagtoEfetivar,
                                      double Valor, const QByteArray& Observacao) {
  if (!MFD()) return;
  // The code to reverse comes before the one that takes its place, and a single amount in cents
  // serves both.
  EnviaComando(QByteArrayLiteral("\x1C\x46\xE4") + TextoParaAnsi(CodFormaPagtoEstornar) +
               TextoParaAnsi(CodFormaPagtoEfetivar) + NCupomDaruma(Valor * 100, 12) + LBytesDaruma(Observacao, 619) +
               kFFCupomDaruma);
}

// ---- Closing ----

void TVURaDORDaruma::EnviaConsumidorFechamento() {
  TVURaDORConsumidor& c = Consumidor();
  // Already sent at the opening or by an earlier closing attempt, so the data is not repeated.
  if (c.Enviado()) return;
  AguardaImpressao = true;
  try {
    if (MFD() && fsNumVersao != QLatin1String("010400"))
      EnviaComando(QByteArrayLiteral("\x1C\x46\xF0") + LCupomDaruma(c.Documento(), 20) + kFFCupomDaruma +
                   LCupomDaruma(c.Nome(), 30) + kFFCupomDaruma + LCupomDaruma(c.Endereco(), 79) + kFFCupomDaruma);
    else if (EhFS2000())
      EnviaComando(QByteArrayLiteral("\x1B\xD0") +
                   PCupomDaruma(CompletarDireita(c.Documento(), 27) + CompletarDireita(c.Nome(), 42) +
                                    CompletarDireita(c.Endereco(), 42),
                                153));
    else
      EnviaComando(QByteArrayLiteral("\x1B\xC9") + PCupomDaruma(c.Nome(), 84) + PCupomDaruma(c.Endereco(), 84) +
                   PCupomDaruma(c.Documento(), 84));
    // Marked only after the command went through, so a failed attempt leaves the data to be sent
    // again at the next closing.
    c.SetEnviado(true);
  } catch (const std::exception&) {
    // Without the identification the coupon still closes.
  }
}

void TVURaDORDaruma::FechaCupom(const QByteArray& Observacao, int IndiceBMP) {
  // The bitmap index is checked first: a wrong one leaves the printer untouched.
  if (MFD()) ValidaIndiceBMP(IndiceBMP, Observacao);
  EnviaConsumidorFechamento();
  QByteArray mensagem = Observacao;
  // Lines are expected to end in a bare \n, and the printer gets \r\n. The terminator is added
  // afterwards and closes the whole message.
  mensagem.replace('\n', QByteArrayLiteral("\r\n"));
  mensagem += kFFCupomDaruma;
  AguardaImpressao = true;
  if (MFD()) {
    // Index 2 puts the bytes 1B 42 and the character 2 before the text; 0 prints no bitmap. The
    // sum yields one character, so the index must be a single digit.
    if (IndiceBMP > 0) mensagem.prepend(QByteArray("\x1B\x42") + char('0' + IndiceBMP));
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1C\x46\xD2\x30") + mensagem, 5);
    fsRespostasComando.Clear();
    fsRespostasComando.AddField(QStringLiteral("COO"), CampoCupomDaruma(r, 10, 15));
    fsSubTotal = fsRespostasComando.AddField(QStringLiteral("TotalLiquido"), CampoCupomDaruma(r, 16, 27))->AsFloat();
  } else {
    EnviaComando((EhFS2000() ? QByteArrayLiteral("\x1B\xD1") : QByteArrayLiteral("\x1B\xF3")) + mensagem, 10);
  }
  LimpaEstadoPagamento();
}

// ---- Cancellation ----

void TVURaDORDaruma::CancelaCupom(int) {
  // The kept number is dropped first because the loop below relies on what NumCupom returns for
  // the last document.
  fsNumCupom.clear();
  AguardaImpressao = true;
  if (MFD()) {
    // The literal is split because a hexadecimal escape takes in all the hex digits after it:
    // joined, \xC8 would absorb the 046. This check stands outside the try, so its exception
    // reaches the caller.
    const QByteArray r46 = EnviaComando(QByteArrayLiteral("\x1C\x52\xC8" "046"));
    if (CampoCupomDaruma(r46, 6, 6) == QLatin1String("0"))
      throw EVURaDORCMDInvalido(TextoNativo(QStringLiteral("Não existe documento para cancelar.")));
    try {
      const QByteArray r50 = EnviaComando(QByteArrayLiteral("\x1C\x52\xC8" "050"));
      bool okL = false, okC = false;
      const int l = CampoCupomDaruma(r50, 6, 11).toInt(&okL);
      int c = NumCupom().trimmed().toInt(&okC);
      if (!okL || !okC) throw EVOZaConversaoException(QStringLiteral("COO do documento a cancelar inválido"));
      // Works from the latest number down to the one in register 50, which is left for the
      // cancellation itself. With l = 100 and c = 102, it reverses 102 and then 101. Equal numbers
      // mean no reversal. The command before and after each reversal is the one FechaRelatorio
      // uses for document type 3.
      while (l < c) {
        EnviaComando(QByteArrayLiteral("\x1C\x46\xD6"), 15);
        EnviaComando(QByteArrayLiteral("\x1C\x46\xDA") + NumeroComZeros(c, 6).toLatin1() + "\xFF\xFF\xFF", 15);
        EnviaComando(QByteArrayLiteral("\x1C\x46\xD6"), 15);
        --c;
      }
    } catch (const std::exception&) {
      // The linked receipts that could not be reversed do not keep the coupon open.
    }
    AguardaImpressao = true;
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1C\x46\xD3"), 15);
    fsRespostasComando.Clear();
    fsRespostasComando.AddField(QStringLiteral("COO"), CampoCupomDaruma(r, 10, 15));
    fsRespostasComando.AddField(QStringLiteral("CCF"), CampoCupomDaruma(r, 16, 21));
    fsRespostasComando.AddField(QStringLiteral("ValorCancelado"), CampoCupomDaruma(r, 22, 33));
    // Cleared again, since NumCupom was called in between and the numbers now belong to a
    // cancelled document.
    fsNumCupom.clear();
    fsNumCCF.clear();
  } else {
    EnviaComando(EhFS2000() ? QByteArrayLiteral("\x1B\xD3") : QByteArrayLiteral("\x1B\xCE"), 15);
  }
  LimpaEstadoPagamento();
  FechaRelatorio();
}

void TVURaDORDaruma::FechaRelatorio() {
  if (MFD()) {
    // The register tells which kind of document is open, and each kind has its own closing
    // command. Other values send nothing, so the call does no harm when nothing is open.
    const QString doc = Registrador(56).trimmed();
    if (doc == QLatin1String("2")) EnviaComando(QByteArrayLiteral("\x1C\x46\xE2"), 8);
    else if (doc == QLatin1String("3")) EnviaComando(QByteArrayLiteral("\x1C\x46\xD6"), 8);
    else if (doc == QLatin1String("4")) EnviaComando(QByteArrayLiteral("\x1C\x46\xE8"), 8);
    fsTipoRel = QLatin1Char(' ');
    return;
  }
  if (EhFS2000()) {
    const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xEB"));
    // The length is tested before indexing, and a short answer gives a zero byte, which matches no
    // state and therefore closes nothing.
    const char c = r.size() >= 7 ? r[6] : '\0';
    if (c >= '2' && c <= '5') {
      AguardaImpressao = true;
      EnviaComando(QByteArrayLiteral("\x1B\xD8"), 8);
    }
    return;
  }
  const QByteArray r = EnviaComando(QByteArrayLiteral("\x1B\xEF"));
  const char c = r.size() >= 8 ? r[7] : '\0';
  // In this family the state is the eighth byte, and only 0 and 3 call for closing.
  if (c == '0' || c == '3') {
    AguardaImpressao = true;
    EnviaComando(QByteArrayLiteral("\x1B\xD4"), 8);
  }
}
