/*
 * Writes CF-e receipts as tagged text lines into the buffer of the receipt printer and then has
 * the printer print them. Each print operation first checks the printer, lets the base class
 * select the documents, activates the printer, runs the section methods in paper order and prints.
 * The sections take their data from fpCFe and fpCFeCanc, so those must be set before a section
 * runs. LogoLateral and QRCodeLateral choose between a side-by-side and a stacked layout, and
 * several sections ask the same question so that a piece of data left out by one is printed by
 * another. GerarImpressaoFiscalMFe reuses the complete receipt but returns it as plain text
 * instead of printing.
 */
#include "sat/VOZaSATExtratoESCPOS.h"

#include "devices/VOZaPosPrinter.h"
#include "dfe/VOZaDFeUtil.h"
#include "sat/VOZaSAT.h"
#include "sat/VOZaSATClass.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <algorithm>
#include <cmath>

using VOZaSATExtrato::SerieSAT;
using VOZaSATExtrato::Valor;

namespace {

QString DataHoraExtrato(const QDateTime& dh) {
  return FormatarDataHora(dh, QStringLiteral("DD/MM/YYYY - hh:nn:ss"));
}

QString DigitosChave(const QString& ID) { return SomenteNumeros(ID); }

// Raw() holds the value multiplied by Scale, so a remainder means decimals: 2.5 leaves half of
// Scale, 3 leaves zero.
bool TemFracao(Currency v) { return v.Raw() % Currency::Scale != 0; }

// Counts line breaks plus one, so an empty text counts as one line and a trailing break adds one
// more.
int ContarLinhas(const QString& Texto) { return int(Texto.count(QLatin1Char('\n'))) + 1; }

}  // namespace

TVOZaSATExtratoESCPOS::TVOZaSATExtratoESCPOS(QObject* AOwner) : TVOZaSATExtratoClass(AOwner) {}
TVOZaSATExtratoESCPOS::~TVOZaSATExtratoESCPOS() = default;

// The cast needs no type check because SetPosPrinter is the only writer of the pointer. Being a
// QPointer, it turns null when the printer object is destroyed.
TVOZaPosPrinter* TVOZaSATExtratoESCPOS::PosPrinter() const {
  return static_cast<TVOZaPosPrinter*>(fpPosPrinter.data());
}
void TVOZaSATExtratoESCPOS::SetPosPrinter(TVOZaPosPrinter* AValue) { fpPosPrinter = AValue; }

// Raises when no printer is set, so the helpers that go through it never work on a null pointer.
TVOZaPosPrinter& TVOZaSATExtratoESCPOS::Printer() const {
  TVOZaPosPrinter* p = PosPrinter();
  if (!p) throw Exception(TextoNativo(QStringLiteral("Componente PosPrinter não associado")));
  return *p;
}

void TVOZaSATExtratoESCPOS::Add(const QString& Linha) { Printer().Buffer().Add(Linha); }

int TVOZaSATExtratoESCPOS::Condensada() const { return Printer().ColunasFonteCondensada(); }
int TVOZaSATExtratoESCPOS::Normal() const { return Printer().ColunasFonteNormal; }
int TVOZaSATExtratoESCPOS::Expandida() const { return Printer().ColunasFonteExpandida(); }

// Callers put a bar between the parts of the text, which marks where the filling blanks may go;
// Colunas must match the font in force on that line.
QString TVOZaSATExtratoESCPOS::Justificar(const QString& Texto, int Colunas) const {
  return JustificarTexto(Texto, Colunas, QStringLiteral("|"), QLatin1Char(' '), true);
}

// The side-by-side header is built from two page-mode regions, so a printer that lists <mp> as
// unsupported gets the stacked header instead.
bool TVOZaSATExtratoESCPOS::LogoLateral() const {
  const TVOZaPosPrinter& p = Printer();
  return !p.ConfigLogo.IgnorarLogo && ImprimeLogoLateral && !p.TagsNaoSuportadas().contains(QStringLiteral("<mp>"));
}

// It also depends on ImprimeQRCode: with the QR code switched off, the consumer and the SAT number
// return to ordinary lines, because there is no side text left to carry them.
bool TVOZaSATExtratoESCPOS::QRCodeLateral() const {
  return ImprimeQRCode && ImprimeQRCodeLateral && !Printer().TagsNaoSuportadas().contains(QStringLiteral("<mp>"));
}

// Falls back to code128 when the printer lacks code128c. The footers also compare this result to
// decide whether the key may go into a single bar code.
QString TVOZaSATExtratoESCPOS::TagCodBarras() const {
  return Printer().TagsNaoSuportadas().contains(QStringLiteral("<code128c>")) ? QStringLiteral("code128")
                                                                             : QStringLiteral("code128c");
}

// Issuer, environment and consumer come from the sale in fpCFe for both kinds of receipt. With
// Cancelamento true, the receipt number is read from fpCFeCanc, which must then be set.
void TVOZaSATExtratoESCPOS::GerarCabecalho(bool Cancelamento) {
  const TCFe& cfe = *fpCFe;
  const auto& end = cfe.Emit.EnderEmit;
  // Empty parts are skipped together with their separators: street Rua A, number 10, no complement
  // and district Centro give "Rua A, 10 Centro " before the city and state.
  QString endereco = end.xLgr.trimmed();
  if (!end.nro.trimmed().isEmpty()) endereco += QStringLiteral(", ") + end.nro.trimmed();
  endereco += QLatin1Char(' ');
  if (!end.xCpl.trimmed().isEmpty()) endereco += end.xCpl.trimmed() + QLatin1Char(' ');
  if (!end.xBairro.trimmed().isEmpty()) endereco += end.xBairro.trimmed() + QLatin1Char(' ');
  endereco += end.xMun.trimmed() + QLatin1Char('-') + CodigoUFToSigla(cfe.ide.cUF) + QLatin1Char(' ') +
              FormatarCEP(end.CEP);

  const QString fantasia = cfe.Emit.xFant.trimmed();
  if (LogoLateral()) {
    QString texto;
    if (!fantasia.isEmpty()) texto = cfe.Emit.xFant + QLatin1Char('\n');
    texto += cfe.Emit.xNome + QLatin1Char('\n') + endereco;
    // The text is wrapped to half the condensed columns before the bold tag goes in, so the
    // wrapping sees printable text only.
    texto = QuebrarTexto(texto, Condensada() / 2);
    texto = EnvolverComTag(texto, fantasia.isEmpty() ? cfe.Emit.xNome.trimmed() : fantasia, QStringLiteral("<n>"));
    // This is the number of line breaks in the wrapped text, so three lines give 2. It feeds both
    // the height shared by the two regions, which is at least 230, and the empty lines put before
    // the logo.
    const int l = std::max(0, ContarLinhas(texto) - 1);
    const int h = std::max(230, Printer().CalcularAlturaTexto(l));
    Add(QStringLiteral("</zera><mp>") + Printer().ConfigurarRegiaoModoPagina(0, 0, h, 290) + QString(l, QLatin1Char('\n')) +
        QStringLiteral("</logo>"));
    // The second region starts at 290, where the logo region ends. This line also closes the page
    // mode opened by the previous Add, so the two must stay together and in this order.
    Add(Printer().ConfigurarRegiaoModoPagina(290, 0, h, 325) + QStringLiteral("</ae><c>") + texto +
        QStringLiteral("</mp>"));
  } else {
    Add(QStringLiteral("</zera></ce></logo>"));
    Add(QStringLiteral("<n>") + cfe.Emit.xFant + QStringLiteral("</n>"));
    Add(QStringLiteral("<c>") + cfe.Emit.xNome);
    Add(QuebrarTexto(endereco, Condensada()));
  }

  QString cnpj = QStringLiteral("</ce><c>CNPJ:") + FormatarCNPJ(cfe.Emit.CNPJ) + QStringLiteral(" IE:") +
                 cfe.Emit.IE.trimmed();
  const QString im = cfe.Emit.IM.trimmed();
  if (!im.isEmpty() && im != QLatin1String("0")) cnpj += QStringLiteral(" IM:") + im;
  Add(cnpj);

  const bool teste = cfe.ide.tpAmb == taHomologacao;
  const int numero = Cancelamento ? fpCFeCanc->ide.nCFe : cfe.ide.nCFe;
  // In the test environment the real number is hidden behind zeros; otherwise 123 is printed as
  // 000123.
  const QString n = teste ? QStringLiteral("000000") : NumeroComZeros(numero, 6);
  Add(QStringLiteral("</ce><c><n>EXTRATO No. <e>") + n + QStringLiteral("</e> do CUPOM FISCAL ELETRÔNICO - SAT</n>"));
  if (Cancelamento) {
    Add(QStringLiteral("</ce></fn><n>CANCELAMENTO</n>"));
    Add(QStringLiteral("<c><n>DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO</n>"));
  }
  if (teste) {
    Add(QStringLiteral("</ce></fn>"));
    Add(QStringLiteral(" = T E S T E ="));
    Add(QStringLiteral(" "));
    for (int i = 0; i < 3; ++i) Add(QString(Normal(), QLatin1Char('>')));
    Add(QStringLiteral(" "));
  }
  // With a lateral QR code the consumer is left out here, since GerarRodape prints it beside the
  // code.
  if (!QRCodeLateral()) {
    bool impresso = false;
    const QString doc = cfe.Dest.CNPJCPF.trimmed();
    if (ImprimeCPFNaoInformado || !doc.isEmpty()) {
      Add(QStringLiteral("</ae><c></linha_simples>"));
      Add(QStringLiteral("CPF/CNPJ do Consumidor: ") +
          (doc.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO") : FormatarCNPJouCPF(doc)));
      impresso = true;
    }
    if (!cfe.Dest.xNome.trimmed().isEmpty()) {
      Add(QStringLiteral("Razão Social/Nome: ") + cfe.Dest.xNome);
      impresso = true;
    }
    if (impresso && !Cancelamento) Add(QStringLiteral("</linha_simples>"));
  }
}

void TVOZaSATExtratoESCPOS::GerarItens() {
  const int cols = Condensada();
  Add(QStringLiteral("</ae><c>") + Justificar(QStringLiteral("#|COD|DESC|QTD|UN|VL UN R$|(VL TR R$)*|VL ITEM R$"), cols));
  Add(QStringLiteral("</linha_simples>"));
  const TCFe& cfe = *fpCFe;
  for (int i = 0; i < cfe.Det.Count(); ++i) {
    const auto& det = cfe.Det[i];
    const auto& prod = det.Prod;
    const QString num = NumeroComZeros(det.nItem, 3);
    // The EAN replaces the product code only when the flag is on and the item has one, so the code
    // column does not go blank for want of an EAN.
    const QString cod =
        ImprimeCodigoEan && !prod.cEAN.trimmed().isEmpty() ? prod.cEAN.trimmed() : prod.cProd.trimmed();
    const QString desc = prod.xProd.trimmed();
    // Whole quantities are printed without decimals, so 3 appears as "3"; only fractional ones go
    // through the quantity format.
    const QString qtd = TemFracao(prod.qCom) ? FormatarQuantidade(prod.qCom.ToDouble(), true)
                                             : QString::number(prod.qCom.Raw() / Currency::Scale);
    const QString un = prod.uCom.trimmed();
    const QString vUn = prod.EhCombustivel ? FormatarValorBR(prod.vUnCom, QStringLiteral(",0.000"))
                                           : FormatarValorUnitario(prod.vUnCom);
    // The tax text brings its own blanks on both sides, and a single blank stands in when there is
    // no tax. That is why the lines below join price, tax and item total without a separator.
    const QString trib = det.Imposto.vItem12741 > Currency()
                             ? QStringLiteral(" (") + Valor(det.Imposto.vItem12741) + QStringLiteral(") ")
                             : QStringLiteral(" ");
    const QString vItem = Valor(prod.vProd);
    if (ImprimeEmUmaLinha) {
      QString linha = num + QLatin1Char(' ') + cod + QLatin1Char(' ') + QStringLiteral("[DesProd] ") + qtd +
                      QLatin1Char(' ') + un + QStringLiteral(" X ") + vUn + trib + vItem;
      // The placeholder [DesProd] has 9 characters that vanish in the replacement, so they are
      // added back. With 48 columns and a line of 40 including the placeholder, the description
      // gets 48 - 40 + 9 = 17, and the line ends at 31 + 17 = 48. The lower bound of zero covers a
      // line whose other parts already fill the width.
      const int largura = cols - int(linha.size()) + 9;
      linha.replace(QStringLiteral("[DesProd]"), CompletarDireita(desc, std::max(0, largura)));
      Add(QStringLiteral("</ae><c>") + linha);
    } else {
      Add(QStringLiteral("</ae><c>") + num + QLatin1Char(' ') + cod + QLatin1Char(' ') + desc);
      // Quantity, unit and price are padded to fixed widths so that they line up from one item to
      // the next; the bar then separates them from the tax and the total.
      Add(QStringLiteral("</ae><c>") + Justificar(CompletarDireita(qtd, 15) + QLatin1Char(' ') + CompletarDireita(un, 6) +
                                                      QStringLiteral(" X ") + CompletarDireita(vUn, 13) +
                                                      QLatin1Char('|') + trib + vItem,
                                                  cols));
    }
    bool extra = false;
    // Adds one adjustment line and records in extra that the item has one. The flag later puts a
    // blank line after the item, except after the last.
    const auto linha = [&](const QString& rotulo, Currency v, const QString& mascara) {
      Add(QStringLiteral("</ae><c>") + Justificar(rotulo + QLatin1Char('|') + Valor(v, mascara), cols));
      extra = true;
    };
    if (ImprimeDescAcrescItem) {
      // The amounts are positive in the document; the sign on paper comes from the mask, minus for
      // discounts and plus for surcharges.
      if (prod.vDesc > Currency()) linha(QStringLiteral("desconto sobre item"), prod.vDesc, QStringLiteral("-,0.00"));
      if (prod.vOutro > Currency()) linha(QStringLiteral("acréscimo sobre item"), prod.vOutro, QStringLiteral("+,0.00"));
      if (prod.vRatDesc > Currency())
        linha(QStringLiteral("rateio de desconto sobre subtotal"), prod.vRatDesc, QStringLiteral("-,0.00"));
      if (prod.vRatAcr > Currency())
        linha(QStringLiteral("rateio de acréscimo sobre subtotal"), prod.vRatAcr, QStringLiteral("+,0.00"));
    }
    const auto& iss = det.Imposto.ISSQN;
    // The ISSQN base is printed only along with a deduction, since it explains what is left after
    // it.
    if (iss.vDeducISSQN > Currency()) {
      linha(QStringLiteral("dedução para ISSQN"), iss.vDeducISSQN, QStringLiteral("-,0.00"));
      linha(QStringLiteral("base de cálculo ISSQN"), iss.vBC, QString());
    }
    if (extra && i < cfe.Det.Count() - 1) Add(QStringLiteral(" "));
  }
}

void TVOZaSATExtratoESCPOS::GerarTotais(bool Cancelamento) {
  const TCFe& cfe = *fpCFe;
  // A cancellation shows just the total of the cancelled sale, without the breakdown or the
  // payments.
  if (Cancelamento) {
    Add(QStringLiteral("</ae></fn><n>TOTAL R$</n> ") + Valor(cfe.Total.vCFe));
    return;
  }
  const int cols = Condensada();
  // Surcharges and discounts on items are netted into one figure: 2.00 of surcharge and 5.00 of
  // discount give -3.00, printed below as 3.00 with the minus mask. When they cancel out, the line
  // is omitted.
  const Currency d = cfe.Total.ICMSTot.vOutro - cfe.Total.ICMSTot.vDesc;
  const Currency descSub = cfe.Total.DescAcrEntr.vDescSubtot;
  const Currency acrSub = cfe.Total.DescAcrEntr.vAcresSubtot;
  Add(QStringLiteral("</ae><c> "));
  // The gross total is shown only when at least one adjustment line follows it.
  if (d != Currency() || descSub != Currency() || acrSub != Currency())
    Add(Justificar(QStringLiteral("Total Bruto de Itens|") + Valor(cfe.Total.ICMSTot.vProd), cols));
  if (d != Currency()) {
    const bool positivo = d >= Currency();
    Add(Justificar(QStringLiteral("Total de descontos/acréscimos sobre item|") +
                       Valor(positivo ? d : Currency() - d, positivo ? QStringLiteral("+,0.00") : QStringLiteral("-,0.00")),
                   cols));
  }
  if (descSub > Currency())
    Add(Justificar(QStringLiteral("Desconto sobre subtotal|") + Valor(descSub, QStringLiteral("-,0.00")), cols));
  if (acrSub > Currency())
    Add(Justificar(QStringLiteral("Acréscimo sobre subtotal|") + Valor(acrSub, QStringLiteral("+,0.00")), cols));
  // The text inside <e> is justified to the expanded columns, because wide characters leave fewer
  // of them on a line; the condensed count would overflow the paper.
  Add(QStringLiteral("</ae></fn><e>") + Justificar(QStringLiteral("TOTAL R$|") + Valor(cfe.Total.vCFe), Expandida()) +
      QStringLiteral("</e>"));
}

void TVOZaSATExtratoESCPOS::GerarPagamentos() {
  const TCFe& cfe = *fpCFe;
  // Returns to the normal font, which is why the lines below are justified to Normal() and not to
  // the condensed width used by the items.
  Add(QStringLiteral("</ae></fn> "));
  for (int i = 0; i < cfe.Pagto.Count(); ++i)
    Add(Justificar(CodigoMPToDescricao(cfe.Pagto[i].cMP) + QLatin1Char('|') + Valor(cfe.Pagto[i].vMP), Normal()));
  if (cfe.Pagto.vTroco > Currency())
    Add(Justificar(QStringLiteral("Troco R$|") + Valor(cfe.Pagto.vTroco), Normal()));
}

void TVOZaSATExtratoESCPOS::GerarObsFisco() {
  const TCFe& cfe = *fpCFe;
  const bool simples = cfe.Emit.cRegTrib == RTSimplesNacional;
  // The Simples Nacional notice is enough to open the block, even with both lists of notes empty.
  // When present, it comes first, followed by the notes in InfAdic and then those of the CF-e
  // itself.
  if (cfe.InfAdic.obsFisco.Count() == 0 && cfe.obsFisco.Count() == 0 && !simples) return;
  Add(QStringLiteral("</ae><c> "));
  if (simples) Add(QStringLiteral("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional"));
  for (int i = 0; i < cfe.InfAdic.obsFisco.Count(); ++i)
    Add(cfe.InfAdic.obsFisco[i].xCampo + QLatin1Char('-') + cfe.InfAdic.obsFisco[i].xTexto);
  for (int i = 0; i < cfe.obsFisco.Count(); ++i) Add(cfe.obsFisco[i].xCampo + QLatin1Char('-') + cfe.obsFisco[i].xTexto);
}

void TVOZaSATExtratoESCPOS::GerarDadosEntrega() {
  const auto& e = fpCFe->Entrega;
  // The state is not part of this test, so an address with nothing but UF filled in prints no
  // delivery block.
  if (e.xLgr.trimmed().isEmpty() && e.nro.trimmed().isEmpty() && e.xCpl.trimmed().isEmpty() &&
      e.xBairro.trimmed().isEmpty() && e.xMun.trimmed().isEmpty())
    return;
  const QString rotulo = QStringLiteral("ENDEREÇO DE ENTREGA:");
  QString texto = rotulo + QLatin1Char(' ') + e.xLgr.trimmed() + QLatin1Char(' ');
  if (!e.nro.trimmed().isEmpty()) texto += QStringLiteral(", ") + e.nro.trimmed();
  texto += QLatin1Char(' ');
  if (!e.xCpl.trimmed().isEmpty()) texto += e.xCpl.trimmed() + QLatin1Char(' ');
  if (!e.xBairro.trimmed().isEmpty()) texto += e.xBairro.trimmed() + QLatin1Char(' ');
  texto += e.xMun.trimmed() + QLatin1Char('-') + e.UF.trimmed();
  Add(QStringLiteral("</ae><c> "));
  Add(EnvolverComTag(QuebrarTexto(texto, Condensada()), rotulo, QStringLiteral("<n>")));
}

void TVOZaSATExtratoESCPOS::GerarObsContribuinte(bool Resumido) {
  const TCFe& cfe = *fpCFe;
  const QString infCpl = cfe.InfAdic.infCpl.trimmed();
  const Currency total = cfe.Total.vCFeLei12741;
  const bool olho = ImprimeMsgOlhoNoImposto && total > Currency();
  // Without a contributor text or a tax message, the heading is not printed either.
  if (infCpl.isEmpty() && !olho) return;
  Add(QStringLiteral("</ae></fn> "));
  Add(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"));
  if (!infCpl.isEmpty()) {
    QString t = infCpl;
    // A semicolon in the text stands for a line break, so "a;b" takes two lines. The replacement
    // precedes the wrapping so that each piece is wrapped on its own.
    t.replace(QLatin1Char(';'), QLatin1Char('\n'));
    Add(QStringLiteral("<c>") + QuebrarTexto(t, Condensada()));
  }
  // This explains the asterisk in the item headings, so the summary, which has no items, leaves it
  // out. With a lateral QR code GerarRodape puts the note in the side text.
  if (!Resumido && !QRCodeLateral()) Add(QStringLiteral("<c>*Valor aproximado dos tributos do item"));
  if (olho) {
    Add(QStringLiteral("<c>") + Justificar(QStringLiteral("Valor aproximado dos tributos deste cupom R$|<n>") +
                                               Valor(total) + QStringLiteral("</n>"),
                                           Condensada()));
    Add(QStringLiteral("(conforme Lei Fed. 12.741/2012)"));
  }
}

// A key of 44 digits in eleven blocks with ten single blanks takes 54 characters; at 48 condensed
// columns the bare 44 digits are returned.
QString TVOZaSATExtratoESCPOS::ChaveImpressa(const QString& Digitos) const {
  const QString chave = FormatarChaveAcesso(Digitos);
  return chave.size() > Condensada() ? Digitos : chave;
}

void TVOZaSATExtratoESCPOS::AdicionarCodBarrasChave(const QString& Chave, bool UmaLinha) {
  const QString tag = TagCodBarras();
  const auto barras = [&](const QString& c) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + c + QStringLiteral("</") + tag + QLatin1Char('>');
  };
  // Split in two, a key of 44 digits gives halves of 22. Both are even in length, which suits
  // code128c because that set encodes digits in pairs.
  if (UmaLinha) {
    Add(barras(Chave));
  } else {
    Add(barras(Chave.left(22)));
    Add(barras(Chave.mid(22, 22)));
  }
}

// Prints the QR code and a text beside it as two page-mode regions of equal height. The caller
// wraps TextoLateral first, because the height is worked out from its line count. With
// AlturaDoTexto false, the height is that of the code alone and the text has to fit in it.
void TVOZaSATExtratoESCPOS::AdicionarQRCodeLateral(const QString& Conteudo, const QString& TextoLateral,
                                                   bool AlturaDoTexto) {
  const QString tagQR = QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>") +
                        Conteudo + QStringLiteral("</qrcode>");
  const int q = Printer().CalcularAlturaQRCodeAlfaNumM(Conteudo);
  const int h = AlturaDoTexto ? std::max(q, Printer().CalcularAlturaTexto(ContarLinhas(TextoLateral))) : q;
  // Centres the code in the 290 units left of the text, taking half its height as its width. A
  // height of 400 gives (290 - 200) / 2 = 45, so the region starts at 45 and is 245 wide; a larger
  // code stops at margin zero.
  const int e = std::max(0, (290 - q / 2) / 2);
  Add(QStringLiteral("<mp>") + Printer().ConfigurarRegiaoModoPagina(e, 0, h, 290 - e) + tagQR);
  Add(Printer().ConfigurarRegiaoModoPagina(290, 0, h, 325) + QStringLiteral("</ce><c>") + TextoLateral +
      QStringLiteral("</mp>"));
}

// Prints the key, bar code and QR code of the sale in fpCFe, also on a cancellation, where
// GerarRodapeCancelamento follows with those of the cancelling document.
void TVOZaSATExtratoESCPOS::GerarRodape(bool Cancelamento) {
  const TCFe& cfe = *fpCFe;
  const bool lateral = QRCodeLateral();
  const QString serie = SerieSAT(cfe.ide.nserieSAT);
  const QString dataHora = DataHoraExtrato(cfe.ide.DataHora());
  if (lateral) {
    Add(QStringLiteral(" "));
  } else {
    // In a cancellation no rule is drawn here, just as GerarCabecalho leaves out the one after the
    // consumer.
    if (!Cancelamento) Add(QStringLiteral("</fn></linha_simples>"));
    Add(QStringLiteral("</ce></fn>SAT No. <n>") + serie + QStringLiteral("</n>"));
    Add(dataHora);
  }
  const QString digitos = DigitosChave(cfe.infCFe.ID);
  Add(QStringLiteral("</ce><c>") + ChaveImpressa(digitos));
  const bool c128c = TagCodBarras() == QLatin1String("code128c");
  // rSim forces one bar code and rNao two. rAuto takes one only with code128c and enough room: for
  // 44 digits, 48 normal columns pass (46 >= 44) and 42 do not (40 < 44).
  AdicionarCodBarrasChave(digitos, ImprimeChaveEmUmaLinha == rSim ||
                                       (ImprimeChaveEmUmaLinha == rAuto && c128c && Normal() - 2 >= digitos.size()));
  if (!ImprimeQRCode) return;
  const QString qr = CalcularConteudoQRCode(digitos, cfe.ide.DataHora(), cfe.Total.vCFe, cfe.Dest.CNPJCPF,
                                            cfe.ide.assinaturaQRCODE);
  if (lateral) {
    const QString doc = cfe.Dest.CNPJCPF.trimmed();
    QString nome = cfe.Dest.xNome.trimmed();
    // The placeholder is used only when both name and document are missing; a document alone is
    // printed without a name.
    if (nome.isEmpty() && doc.isEmpty() && ImprimeCPFNaoInformado) nome = QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO");
    QString texto;
    if (!doc.isEmpty() || !nome.isEmpty())
      texto = QStringLiteral("Consumidor:") + QLatin1Char(' ') + FormatarCNPJouCPF(doc) +
              (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome) + QLatin1Char('\n');
    texto += QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + dataHora + QLatin1Char('\n');
    if (!MsgAppQRCode.isEmpty()) texto += QLatin1Char('\n') + MsgAppQRCode + QLatin1Char('\n');
    if (!Cancelamento) texto += QLatin1Char('\n') + QStringLiteral("*Valor aproximado dos tributos do item");
    // Wrapping comes before the bold tags and before AdicionarQRCodeLateral, which counts the
    // resulting lines to size the regions.
    texto = QuebrarTexto(texto, Condensada() / 2 - 2);
    texto = EnvolverComTag(texto, QStringLiteral("Consumidor:"), QStringLiteral("<n>"));
    texto = EnvolverComTag(texto, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>"));
    AdicionarQRCodeLateral(qr, texto, true);
  } else {
    Add(QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>") + qr +
        QStringLiteral("</qrcode>"));
    // In the stacked layout a cancellation leaves the app message to GerarRodapeCancelamento, so
    // it appears once, after the last code.
    if (!Cancelamento && !MsgAppQRCode.isEmpty())
      Add(QStringLiteral("</ce><c>") + QuebrarTexto(MsgAppQRCode, Condensada()));
  }
}

// Needs fpCFeCanc, which SetDadosParaImpressao fills only for the lCancelamento layout. The
// series, date, key and QR code all come from the cancelling document, not from the sale.
void TVOZaSATExtratoESCPOS::GerarRodapeCancelamento() {
  const TCFeCanc& canc = *fpCFeCanc;
  const bool lateral = QRCodeLateral();
  const QString serie = SerieSAT(canc.ide.nserieSAT);
  const QString dataHora = DataHoraExtrato(canc.ide.DataHora());
  Add(QStringLiteral("</fn></linha_simples>"));
  Add(QStringLiteral("</ce><n>DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO</n>"));
  if (!lateral) {
    Add(QStringLiteral("SAT No. <n>") + serie + QStringLiteral("</n>"));
    Add(dataHora);
  }
  const QString digitos = DigitosChave(canc.infCFe.ID);
  Add(QStringLiteral("<c>") + ChaveImpressa(digitos));
  AdicionarCodBarrasChave(digitos, ImprimeChaveEmUmaLinha == rSim ||
                                       (ImprimeChaveEmUmaLinha == rAuto && TagCodBarras() == QLatin1String("code128c")));
  if (!ImprimeQRCode) return;
  const QString qr = CalcularConteudoQRCode(digitos, canc.ide.DataHora(), canc.Total.vCFe, canc.Dest.CNPJCPF,
                                            canc.ide.assinaturaQRCODE);
  if (lateral) {
    QString texto = QuebrarTexto(QStringLiteral("No.Série do SAT:") + serie + QLatin1Char('\n') + dataHora,
                                 Condensada() / 2);
    texto = EnvolverComTag(texto, QStringLiteral("No.Série do SAT:"), QStringLiteral("<n>"));
    // The side text is just the serial number and the date, so the regions take the height of the
    // code.
    AdicionarQRCodeLateral(qr, texto, false);
  } else {
    Add(QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode>") + qr +
        QStringLiteral("</qrcode>"));
    if (!MsgAppQRCode.isEmpty()) Add(QStringLiteral("</ce><c>") + QuebrarTexto(MsgAppQRCode, Condensada()));
  }
}

void TVOZaSATExtratoESCPOS::GerarFechamento() {
  const QString sistema = Sistema.trimmed();
  const QString site = Site.trimmed();
  if (!sistema.isEmpty() || !site.isEmpty()) {
    Add(QStringLiteral("</linha_simples>"));
    // The dash appears only between two filled values, so a lone system name or site is printed
    // without it.
    Add(QStringLiteral("</ce><c>") +
        QuebrarTexto(sistema + (!sistema.isEmpty() && !site.isEmpty() ? QStringLiteral(" - ") : QString()) + site,
                     Condensada()));
  }
  Add(Printer().CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
}

// The receipt is already in the printer's buffer, hence the empty text argument.
void TVOZaSATExtratoESCPOS::Imprimir() { Printer().Imprimir(QString(), false, true, true, NumCopias()); }

// Only fills the buffer; printing or collecting the lines is left to the caller, which must have
// set fpCFe. It is shared by ImprimirExtrato and GerarImpressaoFiscalMFe.
void TVOZaSATExtratoESCPOS::GerarCompleto() {
  GerarCabecalho(false);
  GerarItens();
  GerarTotais(false);
  GerarPagamentos();
  GerarObsFisco();
  GerarDadosEntrega();
  GerarObsContribuinte(false);
  GerarRodape(false);
  GerarFechamento();
}

void TVOZaSATExtratoESCPOS::ImprimirExtrato(TCFe* ACFe) {
  // Called only for its exception: without a printer the operation stops before the stored
  // documents and layout are replaced.
  Printer();
  // The qualified call runs the base version, which sets the fields the sections read; an
  // unqualified one would recurse.
  TVOZaSATExtratoClass::ImprimirExtrato(ACFe);
  Printer().Ativar();
  GerarCompleto();
  Imprimir();
}

// Follows the complete receipt without the items, and passes true to GerarObsContribuinte so that
// the note on item taxes is dropped too.
void TVOZaSATExtratoESCPOS::ImprimirExtratoResumido(TCFe* ACFe) {
  Printer();
  TVOZaSATExtratoClass::ImprimirExtratoResumido(ACFe);
  Printer().Ativar();
  GerarCabecalho(false);
  GerarTotais(false);
  GerarPagamentos();
  GerarObsFisco();
  GerarDadosEntrega();
  GerarObsContribuinte(true);
  GerarRodape(false);
  GerarFechamento();
  Imprimir();
}

void TVOZaSATExtratoESCPOS::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
  Printer();
  TVOZaSATExtratoClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
  Printer().Ativar();
  GerarCabecalho(true);
  GerarTotais(true);
  // The cancelled sale's footer comes before that of the cancellation, matching the headings
  // printed above each.
  GerarRodape(true);
  GerarRodapeCancelamento();
  GerarFechamento();
  Imprimir();
}

QString TVOZaSATExtratoESCPOS::GerarImpressaoFiscalMFe(TCFe* ACFe) {
  TVOZaPosPrinter& p = Printer();
  TCFe* cfe = ACFe;
  // The SAT component's CF-e is used only when the caller gives none; if there is no component
  // either, the check below raises.
  if (!cfe && VOZaSAT()) cfe = &VOZaSAT()->CFe();
  const bool qr = ImprimeQRCode;
  // The flag is a public setting of the object, so its old value is kept in qr and put back on
  // both the normal and the error path.
  ImprimeQRCode = false;
  QString resultado;
  try {
    if (!cfe || cfe->infCFe.ID.trimmed().isEmpty())
      throw EVOZaSATErro(TextoNativo(QStringLiteral("Nenhum CFe carregado na memória")));
    fpCFe = cfe;
    // Clears what an earlier cancellation may have left, so the fields describe this receipt
    // alone.
    fpCFeCanc = nullptr;
    fLayOut = lCompleto;
    GerarCompleto();
    // The lines are joined first and the tags removed from the whole text, so tags that open on
    // one line and close on another are handled together.
    resultado = RemoverTags(p.Buffer().Linhas().join(QStringLiteral("\n")));
  } catch (...) {
    p.Buffer().Clear();
    ImprimeQRCode = qr;
    // Rethrows the same exception after the cleanup, so the caller still sees its original type
    // and message.
    throw;
  }
  p.Buffer().Clear();
  ImprimeQRCode = qr;
  return resultado;
}
