/*
 * Builds consumer receipts as tagged text lines in the buffer of a linked ESC/POS printer and then
 * has them printed. The print methods choose the note, and for events the batch, and keep them in
 * fpNFe and fpEvento; the section methods read these shared pointers, so they must be set first.
 * The sections are added in paper order inside Construir, which takes back the lines of a receipt
 * that fails halfway. Document texts go through T before they are joined with tags, and Add writes
 * the finished line to the buffer.
 */
#include "dfe/nfe/VOZaNFeDANFeESCPOS.h"

#include "devices/VOZaPosPrinter.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"
#include "dfe/nfe/pcnInutNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

#include <cmath>

namespace {

// Stands for a "<" of a document text while the receipt is built (one
// character, so widths stay exact); written out as a literal "<".
constexpr char16_t kMenorLiteral = u'\uE000';

// A text of a document, an event or an answer: it never opens a tag and
// carries no control character (CR LF stay line breaks).
QString T(const QString& s) {
  QString r = s;
  // The loop works on a copy, so the note keeps its own text. A tab, for example, becomes one
  // blank, while CR LF stays because GerarItens and the header split on it.
  for (QChar& c : r) {
    if (c == QLatin1Char('<'))
      c = QChar(kMenorLiteral);
    else if ((c.unicode() < 0x20 && c != QLatin1Char('\r') && c != QLatin1Char('\n')) || c.unicode() == 0x7F)
      c = QLatin1Char(' ');
  }
  return r;
}

// The literal "<" as the printer's tag language writes it: a block whose
// content is never decoded.
QString Literalizar(const QString& s) {
  if (!s.contains(QChar(kMenorLiteral))) return s;
  QString r = s;
  // One character grows into a whole tag block here, so this must come after all wrapping and
  // justifying. That is why Add does it and T does not.
  r.replace(QChar(kMenorLiteral), QStringLiteral("<ignorar_tags><</ignorar_tags>"));
  return r;
}

QString W(const QString& s, int n) { return QuebrarTexto(s, n, QLatin1Char(' ')); }
QString ValorESCPOS(Currency v, const QString& mascara = QString()) { return FormatarValorBR(v.ToDouble(), mascara); }
QString ValorESCPOS(double v, const QString& mascara = QString()) { return FormatarValorBR(v, mascara); }
// An unset date gives an empty text, so a receipt without an authorisation or registration date
// shows the label with nothing after it.
QString DataHoraESCPOS(const QDateTime& d) { return d.isValid() ? FormatarDataHora(d) : QString(); }

}  // namespace

TVOZaNFeDANFeESCPOS::TVOZaNFeDANFeESCPOS(QObject* AOwner) : TVOZaNFeDANFCEClass(AOwner) {}
TVOZaNFeDANFeESCPOS::~TVOZaNFeDANFeESCPOS() = default;

TVOZaPosPrinter* TVOZaNFeDANFeESCPOS::PosPrinter() const { return fPosPrinter.data(); }
// A null pointer is accepted here; it shows up as an exception from Printer() on the first use.
void TVOZaNFeDANFeESCPOS::SetPosPrinter(TVOZaPosPrinter* AValue) { fPosPrinter = AValue; }

// The way to the printer for the whole class, column widths included, so a missing link gives one
// clear exception instead of a null access.
TVOZaPosPrinter& TVOZaNFeDANFeESCPOS::Printer() const {
  if (!fPosPrinter) throw EVOZaNFeException(QStringLiteral("Componente PosPrinter não associado"));
  return *fPosPrinter;
}

// The sale receipt asks for the component when no note is passed, or when the note lacks its
// consultation address or QR code text. The cancelled and voiding receipts need it from the start.
TVOZaNFe& TVOZaNFeDANFeESCPOS::Componente() const {
  if (!NFeComponente()) throw EVOZaNFeException(QStringLiteral("Componente VOZaNFe não atribuído"));
  return *NFeComponente();
}

void TVOZaNFeDANFeESCPOS::AtivarPosPrinter() { Printer().Ativar(); }

// Runs the callback and, if it throws, brings the buffer back to the lines it held on entry before
// passing the exception on. With 3 lines queued earlier and 10 added by the failed receipt, the
// first 3 remain.
template <class F>
void TVOZaNFeDANFeESCPOS::Construir(F&& AConstruir) {
  TVOZaPosPrinter& p = Printer();
  const int antes = p.Buffer().Count();
  try {
    AConstruir();
  } catch (...) {
    TVOZaPosBuffer& b = p.Buffer();
    // If the buffer was already emptied when the exception came, the count is not above antes and
    // there is nothing to take back.
    if (b.Count() > antes) {
      // The earlier lines are copied out first because Clear() drops them together with the new
      // ones.
      const QStringList manter = b.Linhas().mid(0, antes);
      b.Clear();
      if (!manter.isEmpty()) b.AddStrings(manter);
    }
    throw;
  }
}

// Receipt sections write through here so that the placeholder is expanded. ImprimirRelatorio goes
// to the buffer directly instead.
void TVOZaNFeDANFeESCPOS::Add(const QString& ALinha) { Printer().Buffer().Add(Literalizar(ALinha)); }
// The three widths are asked from the printer at each use rather than stored, so a changed printer
// setting takes effect on the next line.
int TVOZaNFeDANFeESCPOS::C() const { return Printer().ColunasFonteCondensada(); }
int TVOZaNFeDANFeESCPOS::E() const { return Printer().ColunasFonteExpandida(); }
int TVOZaNFeDANFeESCPOS::N() const { return Printer().ColunasFonteNormal; }
// Fits a line to the condensed width; the bar marks where the filling blanks go. "Troco R$|5,00"
// puts the label at the left edge and the amount at the right edge.
QString TVOZaNFeDANFeESCPOS::J(const QString& ATexto) const {
  return JustificarTexto(ATexto, C(), QStringLiteral("|"), QLatin1Char(' '), true);
}

// No text is passed because the receipt is already in the buffer; the number of copies comes from
// the layout's NumCopias.
void TVOZaNFeDANFeESCPOS::Imprimir() { Printer().Imprimir(QString(), false, true, true, NumCopias()); }

// ---------------------------------------------------------------------------
// Sale receipt

void TVOZaNFeDANFeESCPOS::ImprimirDANFE(TNFe* NFE) {
  // The cancelled receipt makes its own checks and activates the printer itself, so this branch
  // leaves before the activation below.
  if (Cancelada) {
    ImprimirDANFECancelado(NFE);
    return;
  }
  AtivarPosPrinter();
  GerarDANFCe(NFE, false);
}

void TVOZaNFeDANFeESCPOS::ImprimirDANFEResumido(TNFe* NFE) {
  AtivarPosPrinter();
  // The item option is switched off for the build and put back on both the normal and the
  // exception path. Otherwise one failed summary would leave later receipts without items.
  const bool itens = ImprimeItens;
  ImprimeItens = false;
  try {
    GerarDANFCe(NFE, true);
  } catch (...) {
    ImprimeItens = itens;
    throw;
  }
  ImprimeItens = itens;
}

// Prints the given note or, with null, the first one loaded in the component. Resumido leaves out
// the item section; the rest is the same for both receipts.
void TVOZaNFeDANFeESCPOS::GerarDANFCe(TNFe* NFE, bool Resumido) {
  if (NFE) {
    fpNFe = NFE;
  } else {
    // Cleared first, so that if the component or its first note cannot be reached, fpNFe does not
    // keep pointing to the note of an earlier receipt.
    fpNFe = nullptr;
    fpNFe = &Componente().NotasFiscais().Items(0).NFe();
  }
  // Printing is part of the callback, so an exception from Imprimir also removes the lines of this
  // receipt from the buffer.
  Construir([&] {
    GerarCabecalho();
    GerarTitulo();
    if (!Resumido) GerarItens();
    GerarTotais();
    GerarPagamentos();
    GerarConsultaChave();
    // Fetched before the layout is chosen because the side-by-side form needs the height of the
    // code to size its regions.
    const QString q = ObterTextoQRCode();
    TVOZaPosPrinter& p = Printer();
    // The receipt starts from the normal font ("</zera>"): the width of the
    // layout is that font's, not the one the previous receipt left selected.
    if (ImprimeQRCodeLateral && p.ColunasFonteNormal >= 48 &&
        !p.TagsNaoSuportadas().contains(QStringLiteral("<mp>"))) {
      // Side-by-side form: QR code on the left, consumer and identification texts on the right. It
      // needs page mode and at least 48 normal columns; otherwise the sections are stacked below.
      Add(QStringLiteral(" "));
      QStringList lista;
      // The null character asks for the narrow form of the fiscal message. The leading line break
      // gives an empty first entry, which leaves a blank line above the text.
      const QString texto = kCRLF + MontarConsumidor(true) + MontarIdentificacao(true) + MontarMensagemFiscal(QChar());
      // Every embedded line break becomes an entry of its own.
      lista = texto.split(kCRLF);
      // A fiscal message ends with a line break, so the split leaves an empty last entry that
      // would add a line to the height. Without a message the last entry holds text and stays.
      if (!lista.isEmpty() && lista.last().isEmpty()) lista.removeLast();
      const int alturaQR = p.CalcularAlturaQRCodeAlfaNumM(q);
      const int alturaTexto = p.CalcularAlturaTexto(int(lista.size()));
      // Both regions share the taller of the two heights, so neither the code nor the text is cut.
      const int h = alturaTexto > alturaQR ? alturaTexto : alturaQR;
      // Places the code within the left 270 units according to its size. A height of 200 gives x =
      // 170, l = 85 and a region 185 wide; a height of 600 gives a negative x, so l is 0 and the
      // region takes the full 270.
      int x = 270 - int(std::trunc(alturaQR / 2.0));
      if (x <= 0) x = 0;
      const int l = int(std::trunc(x / 2.0));
      Add(QStringLiteral("<mp>") + p.ConfigurarRegiaoModoPagina(l, 0, h, 270 - l) + MontarQRCode(q, false));
      // Closes the page mode block opened by the previous line, so the two lines must stay
      // together and in this order.
      Add(p.ConfigurarRegiaoModoPagina(270, 0, h, 325) + lista.join(kCRLF) + kCRLF + QStringLiteral("</mp>"));
    } else {
      Add(MontarConsumidor(false));
      Add(MontarIdentificacao(false));
      GerarObsFisco();
      // The message is empty for an authorised production note, and the test below then avoids an
      // empty line.
      const QString msg = MontarMensagemFiscal(QLatin1Char(' '));
      if (!msg.trimmed().isEmpty()) Add(msg);
      Add(MontarQRCode(q, false));
    }
    GerarObsContribuinte();
    GerarTributos();
    GerarRodape();
    Imprimir();
  });
}

// Writes the issuer's data in one of two forms: logo and text side by side in page mode, or
// centred lines one below the other when the option is off or the printer does not know page mode.
void TVOZaNFeDANFeESCPOS::GerarCabecalho() {
  const pcnNFe::TEmit& emitente = fpNFe->Emit;
  const pcnNFe::TenderEmit& ender = emitente.EnderEmit;
  TVOZaPosPrinter& p = Printer();
  const bool fantasia = !emitente.xFant.trimmed().isEmpty() && ImprimeNomeFantasia;
  if (ImprimeLogoLateral && !p.TagsNaoSuportadas().contains(QStringLiteral("<mp>"))) {
    // The text takes half of the condensed line, rounded down: 64 columns give 32 and 57 give 28.
    const int w = int(std::trunc(C() / 2.0));
    QString t = QStringLiteral("<c>");
    if (fantasia) t += W(QStringLiteral("<n>") + T(emitente.xFant) + QStringLiteral(" </n>"), w);
    t += W(QStringLiteral("<n>") + T(emitente.xNome) + QStringLiteral("</n>") + QStringLiteral(" CNPJ:") +
               FormatarCNPJ(emitente.CNPJCPF) + QStringLiteral(" IE:") + T(FormatarIE(emitente.IE, ender.UF)),
           w) +
         kCRLF;
    // The address is put together piece by piece so that an empty number, complement or district
    // leaves no stray comma or double blank. "Rua A" with number 10 and no complement starts as
    // "Rua A, 10 ".
    QString a = T(ender.xLgr.trimmed());
    if (!ender.nro.trimmed().isEmpty()) a += QStringLiteral(", ") + T(ender.nro.trimmed());
    a += QLatin1Char(' ');
    if (!ender.xCpl.trimmed().isEmpty()) a += T(ender.xCpl.trimmed()) + QLatin1Char(' ');
    if (!ender.xBairro.trimmed().isEmpty()) a += T(ender.xBairro.trimmed()) + QLatin1Char(' ');
    a += T(ender.xMun.trimmed()) + QLatin1Char('-') + T(ender.UF.trimmed()) + QLatin1Char(' ');
    const QString fone = ender.fone.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral("<n>") + T(FormatarFone(ender.fone.trimmed())) + QStringLiteral("</n>");
    // Without a phone the address ends in a blank, which the trim removes before wrapping.
    t += W((a + fone).trimmed(), w);
    // The lines are counted after wrapping, since a long name or address takes several and the
    // region must be high enough for them.
    const int linhas = int(t.split(kCRLF).size());
    const int alturaTexto = p.CalcularAlturaTexto(linhas);
    // The height is at least 250, for the logo region as well because both use h: a text of 180
    // gives 250, one of 300 gives 300.
    const int h = alturaTexto > 250 ? alturaTexto : 250;
    Add(QStringLiteral("</zera><mp>") + p.ConfigurarRegiaoModoPagina(0, 0, h, 270) + QStringLiteral("</logo>"));
    Add(p.ConfigurarRegiaoModoPagina(270, 0, h, 325) + t + QStringLiteral("</mp>"));
    return;
  }
  Add(QStringLiteral("</zera></ce></logo>"));
  if (fantasia) Add(QStringLiteral("</ce><c><n>") + T(emitente.xFant) + QStringLiteral("</n>"));
  Add(QStringLiteral("</ce><c>CNPJ: ") + FormatarCNPJ(emitente.CNPJCPF) + QStringLiteral(" <n>") + T(emitente.xNome) +
      QStringLiteral("</n>"));
  Add(QStringLiteral("<c>") + W(T(ender.xLgr.trimmed()) + QStringLiteral(", ") + T(ender.nro.trimmed()) +
                                    QLatin1Char(' ') + T(ender.xCpl.trimmed()) + QLatin1Char(' ') +
                                    T(ender.xBairro.trimmed()) + QLatin1Char(' ') + T(ender.xMun.trimmed()) +
                                    QLatin1Char('-') + T(ender.UF.trimmed()) + QLatin1Char(' ') + FormatarCEP(ender.CEP),
                                C()));
  // The phone shares its line with the state registration; without a phone the registration gets
  // the line alone.
  if (!ender.fone.isEmpty())
    Add(QStringLiteral("</ce></fn><c>Fone: <n>") + T(FormatarFone(ender.fone)) + QStringLiteral("</n> I.E.: ") +
        T(FormatarIE(emitente.IE, ender.UF)));
  else
    Add(QStringLiteral("</ce></fn><c>I.E.: ") + T(FormatarIE(emitente.IE, ender.UF)));
}

void TVOZaNFeDANFeESCPOS::GerarTitulo() {
  Add(QStringLiteral("</ce><c><n>") + W(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), C()) +
      QStringLiteral("</n>"));
  // The fiscal message appears here with "=" as filling, and the stacked form of the receipt
  // repeats it further down with blanks.
  const QString msg = MontarMensagemFiscal(QLatin1Char('='));
  if (!msg.trimmed().isEmpty()) Add(msg);
}

// The argument carries two things: a null character selects the side-by-side form, with half
// widths and no filling, and another character is the filling for the centred line. The result is
// empty when neither the test environment nor a pending contingency applies.
QString TVOZaNFeDANFeESCPOS::MontarMensagemFiscal(QChar Preenchimento) const {
  const bool lateral = Preenchimento.isNull();
  QString r;
  if (fpNFe->Ide.tpAmb == taHomologacao)
    r += QStringLiteral("</ce><c><n>") +
         W(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"),
           lateral ? int(std::trunc(C() / 2.0)) : C()) +
         QStringLiteral("</n>") + kCRLF;
  // The contingency warning depends on the missing protocol as well as the emission type, so it
  // disappears once the note has its protocol although tpEmis stays the same.
  if (fpNFe->Ide.tpEmis != teNormal && fpNFe->procNFe.nProt.isEmpty()) {
    // The narrow column uses the normal font at half its width; the full line uses the expanded
    // font with that font's own column count.
    if (lateral)
      r += QStringLiteral("</ce></fn><n>") + W(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), int(std::trunc(N() / 2.0))) +
           QStringLiteral("</n>") + kCRLF;
    else
      r += QStringLiteral("</ce></fn><e><n>") + W(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), E()) +
           QStringLiteral("</n></e>") + kCRLF;
    if (!lateral)
      r += QStringLiteral("<c><n>") + CompletarCentro(QStringLiteral("Pendente de autorização"), C(), Preenchimento) +
           QStringLiteral("</n>") + kCRLF;
    else
      r += QStringLiteral("</ce><c><n>Pendente de autorização</n>") + kCRLF;
  }
  return r;
}

// Adds the heading and the items, each on one line or two according to ImprimeEmUmaLinha, followed
// by its discount, surcharge and separate information where they apply.
void TVOZaNFeDANFeESCPOS::GerarItens() {
  if (!ImprimeItens) return;
  Add(QStringLiteral("</ae><c>") + J(QStringLiteral("#|Código|Descrição|Qtde|Un|Valor unit.|Valor total")));
  const int c = C();
  for (int i = 0; i < fpNFe->Det.Count(); ++i) {
    const pcnNFe::TDetCollectionItem& det = fpNFe->Det[i];
    const pcnNFe::TProd& prod = det.Prod;
    const QString n = IntToStrComZeros(prod.nItem, 3);
    const QString codigo = T(ManterCodigo(prod.cEAN, prod.cProd));
    // The description may hold several lines, because ManterXProd can join details with CR LF and
    // T keeps those breaks.
    QString d = T(ManterXProd(*fpNFe, i));
    const QString qtd = FormatarQuantidade(prod.qCom.ToDouble(), false);
    const QString un = T(prod.uCom.trimmed());
    const QString unit = FormatarValorUnitario(prod.vUnCom);
    const QString total = ValorESCPOS(prod.vProd);
    if (ImprimeEmUmaLinha) {
      // The marker holds the place of the description until the other columns are known, so the
      // space left for it can be worked out from the finished line.
      const QString marca = QStringLiteral("[DesProd]");
      QString s = n + QLatin1Char(' ') + codigo + QLatin1Char(' ') + marca + QLatin1Char(' ') + qtd + QLatin1Char(' ') +
                  un + QStringLiteral(" X ") + unit + QLatin1Char(' ') + total;
      QString resto;
      const qsizetype quebra = d.indexOf(kCRLF);
      // Just the first line of the description shares the line with the amounts; the others are
      // kept aside and added after it.
      if (quebra >= 0) {
        resto = d.mid(quebra + 2);
        d = d.left(quebra);
      }
      // With 64 columns and a line of 46 characters, 9 of them the marker, 64 - 46 + 9 = 27 are
      // left. The description is cut or padded to exactly 27, so the total ends at the last
      // column.
      const int espaco = c - int(s.size()) + int(marca.size());
      d = espaco > 0 ? CompletarDireita(d.left(espaco), espaco, QLatin1Char(' ')) : QString();
      // The position must be read before the replacement removes the marker. The later p - 1 turns
      // it back into the number of blanks that start the remaining text under the description.
      const qsizetype p = s.indexOf(marca) + 1;
      s.replace(marca, d);
      if (!resto.isEmpty()) s += kCRLF + QString(int(p - 1), QLatin1Char(' ')) + resto;
      Add(QStringLiteral("</ae><c>") + s);
    } else {
      // In the two-line form the description is not cut. The amounts follow on their own line,
      // with quantity, unit and price padded to fixed widths so that they line up from item to
      // item.
      Add(QStringLiteral("</ae><c>") + n + QLatin1Char(' ') + codigo + QLatin1Char(' ') + d);
      Add(QStringLiteral("</ae><c>") + J(CompletarDireita(qtd, 15, QLatin1Char(' ')) + QLatin1Char(' ') +
                                          CompletarDireita(un, 6, QLatin1Char(' ')) + QStringLiteral(" X ") +
                                          CompletarDireita(unit, 13, QLatin1Char(' ')) + QLatin1Char('|') + total));
    }
    if (ImprimeDescAcrescItem) {
      const Currency acrescimo = prod.vFrete + prod.vSeg + prod.vOutro;
      // Net value of the item: 2 units at 10.00 with 3.00 of surcharges and 5.00 of discount give
      // 20 + 3 - 5 = 18.
      const double liquido = prod.qCom.ToDouble() * prod.vUnCom + acrescimo.ToDouble() - prod.vDesc.ToDouble();
      // The net value is shown once, on the last of the two lines: the discount line carries it
      // only when no surcharge line follows.
      if (prod.vDesc > Currency(0))
        Add(QStringLiteral("</ae><c>") +
            J(QStringLiteral("desconto ") +
              CompletarEsquerda(ValorESCPOS(prod.vDesc, QStringLiteral("-,0.00")), 15, QLatin1Char(' ')) +
              (acrescimo > Currency(0) ? QString() : QLatin1Char('|') + ValorESCPOS(liquido))));
      if (acrescimo > Currency(0))
        Add(QStringLiteral("</ae><c>") +
            J(QStringLiteral("acréscimo ") +
              CompletarEsquerda(ValorESCPOS(acrescimo, QStringLiteral("+,0.00")), 15, QLatin1Char(' ')) + QLatin1Char('|') +
              ValorESCPOS(liquido)));
    }
    if (ExibeInforAdicProduto == infSeparadamente && !det.infAdProd.trimmed().isEmpty())
      Add(QStringLiteral("<c>") + T(det.infAdProd));
  }
}

void TVOZaNFeDANFeESCPOS::GerarTotais() {
  const pcnNFe::TICMSTot& t = fpNFe->Total.ICMSTot;
  Add(QStringLiteral("<c>") + J(QStringLiteral("Qtde. Total de Itens|") + IntToStrComZeros(fpNFe->Det.Count(), 3)));
  // Products and services are added together, so a note that also has services shows their joint
  // value here.
  Add(QStringLiteral("<c>") + J(QStringLiteral("Valor Total R$|") + ValorESCPOS(t.vProd + fpNFe->Total.ISSQNtot.vServ)));
  if (t.vDesc > Currency(0))
    Add(QStringLiteral("<c>") + J(QStringLiteral("Descontos|") + ValorESCPOS(t.vDesc, QStringLiteral("-,0.00"))));
  // Other expenses and insurance share one line, while freight has its own below.
  if (t.vOutro + t.vSeg > Currency(0))
    Add(QStringLiteral("<c>") + J(QStringLiteral("Acréscimos|") + ValorESCPOS(t.vOutro + t.vSeg, QStringLiteral("+,0.00"))));
  if (t.vFrete > Currency(0))
    Add(QStringLiteral("<c>") + J(QStringLiteral("Frete|") + ValorESCPOS(t.vFrete, QStringLiteral("+,0.00"))));
  // The amount to pay is printed only when a discount or surcharge exists; otherwise the total
  // above already says it. Its width is half of the condensed columns because the expanded
  // characters are wider.
  if (t.vDesc > Currency(0) || t.vOutro + t.vFrete + t.vSeg > Currency(0))
    Add(QStringLiteral("</ae><e>") +
        JustificarTexto(QStringLiteral("Valor a Pagar R$|") + ValorESCPOS(t.vNF), C() / 2, QStringLiteral("|"),
                        QLatin1Char(' '), true) +
        QStringLiteral("</e>"));
}

void TVOZaNFeDANFeESCPOS::GerarPagamentos() {
  Add(QStringLiteral("<c>") + J(QStringLiteral("FORMA DE PAGAMENTO | VALOR PAGO R$")));
  const pcnNFe::TpagCollection& pag = fpNFe->pag;
  for (int i = 0; i < pag.Count(); ++i)
    Add(QStringLiteral("<c>") + J(T(ManterDescricaoPagamentos(pag[i])) + QLatin1Char('|') + ValorESCPOS(pag[i].vPag)));
  // The change recorded in the note comes first; the layout's own vTroco is used when the note has
  // none. A note with 0 and a vTroco of 5.00 print 5.00, and with both at zero there is no line.
  const Currency troco = pag.vTroco > Currency(0) ? pag.vTroco : vTroco;
  if (troco > Currency(0)) Add(QStringLiteral("<c>") + J(QStringLiteral("Troco R$|") + ValorESCPOS(troco)));
}

void TVOZaNFeDANFeESCPOS::GerarConsultaChave() {
  Add(QStringLiteral("</ce><c><n>Consulte pela Chave de Acesso em</n>"));
  // An address stored in the note is printed as it is; the component works one out from state,
  // environment and version only when it is missing.
  if (!fpNFe->infNFeSupl.urlChave.isEmpty())
    Add(QStringLiteral("</ce><c>") + T(fpNFe->infNFeSupl.urlChave));
  else
    Add(QStringLiteral("</ce><c>") +
        T(Componente().GetURLConsultaNFCe(fpNFe->Ide.cUF, fpNFe->Ide.tpAmb, fpNFe->infNFe.Versao())));
  // The ID carries letters before the 44 digits of the key, so it is reduced to digits before
  // being grouped.
  Add(QStringLiteral("</ce><c>") + FormatarChaveAcesso(SomenteNumeros(fpNFe->infNFe.ID)));
}

QString TVOZaNFeDANFeESCPOS::ObterTextoQRCode() const {
  // The text stored in the note has priority, so a note that carries it prints without asking the
  // component.
  if (!fpNFe->infNFeSupl.qrCode.trimmed().isEmpty()) return T(fpNFe->infNFeSupl.qrCode);
  const pcnNFe::TDest& dest = fpNFe->Dest;
  // A foreign document goes before CPF or CNPJ, the same order MontarConsumidor uses. Both may be
  // empty for an unidentified consumer.
  const QString destinatario = dest.idEstrangeiro.isEmpty() ? dest.CNPJCPF : dest.idEstrangeiro;
  return T(Componente().GetURLQRCode(fpNFe->Ide.cUF, fpNFe->Ide.tpAmb, fpNFe->infNFe.ID, destinatario,
                                     fpNFe->Ide.dEmi, fpNFe->Total.ICMSTot.vNF, fpNFe->Total.ICMSTot.vICMS,
                                     fpNFe->signature.DigestValue, fpNFe->infNFe.Versao()));
}

// Returns the tags of the QR code. Completo adds the heading and the protocol around it for the
// cancelled receipt; the sale receipt passes false because MontarIdentificacao already prints the
// protocol.
QString TVOZaNFeDANFeESCPOS::MontarQRCode(const QString& AQRCode, bool Completo) const {
  QString r;
  if (Completo) r += QStringLiteral("</fn></linha_simples>") + kCRLF + QStringLiteral("</ce>Consulta via leitor de QR Code") + kCRLF;
  r += QStringLiteral("<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>") +
       QString::number(Printer().ConfigQRCode.LarguraModulo()) + QStringLiteral("</qrcode_largura><qrcode>") + AQRCode +
       QStringLiteral("</qrcode>") + kCRLF;
  if (Completo) {
    r += QStringLiteral("<c>Protocolo de Autorização") + kCRLF;
    r += QStringLiteral("<c>") + T(fpNFe->procNFe.nProt.trimmed()) + QLatin1Char(' ') +
         DataHoraESCPOS(fpNFe->procNFe.dhRecbto) + QStringLiteral("</fn>") + kCRLF;
    r += QStringLiteral("</linha_simples>") + kCRLF;
  }
  return r;
}

QString TVOZaNFeDANFeESCPOS::MontarConsumidor(bool Lateral) const {
  const int w = Lateral ? int(std::trunc(C() / 2.0)) : C();
  const pcnNFe::TDest& dest = fpNFe->Dest;
  const pcnNFe::TenderDest& ender = dest.EnderDest;
  // Without any document the consumer counts as unidentified, and name and address are left out
  // even if they are filled.
  if (dest.idEstrangeiro.isEmpty() && dest.CNPJCPF.isEmpty()) return QStringLiteral("<c>CONSUMIDOR NÃO IDENTIFICADO") + kCRLF;
  QString rotulo;
  if (!dest.idEstrangeiro.isEmpty())
    rotulo = QStringLiteral("CONSUMIDOR - Id. Estrangeiro ") + T(dest.idEstrangeiro);
  else if (dest.CNPJCPF.trimmed().size() <= 11)
    rotulo = QStringLiteral("CONSUMIDOR - CPF ") + T(FormatarCPF(dest.CNPJCPF));
  else
    rotulo = QStringLiteral("CONSUMIDOR - CNPJ ") + T(FormatarCNPJ(dest.CNPJCPF));
  QString r = QStringLiteral("</ce><c><n>") + W(rotulo, w) + QStringLiteral("</n> ") + kCRLF;
  r += W(T(dest.xNome.trimmed()), w) + kCRLF;
  // The house number is used only together with a street, since it would mean nothing alone.
  const QString lgr = ender.xLgr.trimmed();
  // With every field empty only the separating blanks remain; the trim turns them into an empty
  // text and no address line is added.
  const QString a = (lgr + QLatin1Char(' ') + (lgr.isEmpty() ? QString() : ender.nro.trimmed()) + QLatin1Char(' ') +
                     ender.xCpl.trimmed() + QLatin1Char(' ') + ender.xBairro.trimmed() + QLatin1Char(' ') +
                     ender.xMun.trimmed() + QLatin1Char(' ') + ender.UF.trimmed())
                        .trimmed();
  if (!a.isEmpty()) r += QStringLiteral("<c>") + W(T(a), w) + kCRLF;
  return r;
}

QString TVOZaNFeDANFeESCPOS::MontarIdentificacao(bool Lateral) const {
  const int w = Lateral ? int(std::trunc(C() / 2.0)) : C();
  // The bar in the texts below marks a spot that becomes a line break in the narrow column and a
  // blank on the full line. It is replaced before wrapping, so W sees the final text.
  auto trocar = [Lateral](QString s) {
    s.replace(QLatin1Char('|'), Lateral ? kCRLF : QStringLiteral(" "));
    return s;
  };
  const pcnNFe::TIde& ide = fpNFe->Ide;
  const TProcNFe& proc = fpNFe->procNFe;
  const QString nProt = T(proc.nProt.trimmed());
  QString r = QStringLiteral("</ce><c><n>");
  QString linha = QStringLiteral("NFC-e nº ") + IntToStrComZeros(ide.nNF, 9) + QStringLiteral(" Série ") +
                  IntToStrComZeros(ide.serie, 3) + QLatin1Char('|') + DataHoraESCPOS(ide.dEmi) + QStringLiteral("</n>");
  // Until there is a protocol the receipt also says whose copy it is, according to ViaConsumidor.
  if (nProt.isEmpty()) linha += ViaConsumidor ? QStringLiteral("|Via Consumidor") : QStringLiteral("|Via Empresa");
  r += W(trocar(linha), w) + kCRLF;
  // An offline note without a protocol has no authorisation to show. For other emission types the
  // label is printed even when the protocol is empty, and the date follows only if it is valid.
  if (!(ide.tpEmis == teOffLine && nProt.isEmpty())) {
    r += trocar(QStringLiteral("<c><n>Protocolo de Autorização:</n>|") + nProt) + kCRLF;
    if (proc.dhRecbto.isValid())
      r += trocar(QStringLiteral("<c><n>Data de Autorização</n>|") + DataHoraESCPOS(proc.dhRecbto)) + kCRLF;
  }
  return r + QStringLiteral("</fn>");
}

void TVOZaNFeDANFeESCPOS::GerarObsFisco() {
  const QString t = fpNFe->InfAdic.infAdFisco;
  if (t.trimmed().isEmpty()) return;
  QString s = T(t);
  // The note uses ";" as its line mark, so "A;B" comes out as two lines.
  s.replace(QLatin1Char(';'), kCRLF);
  Add(QStringLiteral("<c>") + s);
}

// Prints the taxpayer's free text with the same ";" rule. It comes after the identification and QR
// code in both forms of the receipt.
void TVOZaNFeDANFeESCPOS::GerarObsContribuinte() {
  const QString t = fpNFe->InfAdic.infCpl;
  if (t.trimmed().isEmpty()) return;
  QString s = T(t);
  s.replace(QLatin1Char(';'), kCRLF);
  Add(QStringLiteral("<c>") + s);
}

void TVOZaNFeDANFeESCPOS::GerarTributos() {
  if (ImprimeTributos == trbNenhum) return;
  const Currency soma = vTribFed + vTribEst + vTribMun;
  // Separate mode needs amounts set in the layout: 3 federal, 2 state and 1 municipal print a
  // total of 6. When they add up to zero, the code goes on to the single total of the note.
  if (ImprimeTributos == trbSeparadamente && soma > Currency(0)) {
    Add(QStringLiteral("<c>") +
        W(QStringLiteral("Tributos Incidentes Lei Federal 12.741/12 - Total R$ %1 Federal R$ %2 Estadual R$ %3 "
                         "Municipal R$ %4")
              .arg(ValorESCPOS(soma), ValorESCPOS(vTribFed), ValorESCPOS(vTribEst), ValorESCPOS(vTribMun)),
          C()));
    return;
  }
  const Currency tot = fpNFe->Total.ICMSTot.vTotTrib;
  // A note without a tax total prints nothing here, whichever mode is chosen.
  if (tot > Currency(0))
    Add(QStringLiteral("<c>") +
        W(QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/12): R$ %1").arg(ValorESCPOS(tot)), C()));
}

void TVOZaNFeDANFeESCPOS::GerarRodape() {
  if (!Sistema.isEmpty()) Add(QStringLiteral("</ce><c>") + Sistema);
  if (!Site.isEmpty()) Add(QStringLiteral("</ce><c>") + Site);
  // The paper cut or feed must stay the last line, because text after it would land on the next
  // piece of paper.
  Add(Printer().CortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
}

// ---------------------------------------------------------------------------
// Cancellation, event and voiding receipts

void TVOZaNFeDANFeESCPOS::ImprimirDANFECancelado(TNFe* NFE) {
  // The component is needed even when a note is passed, because the event batch belongs to it.
  TVOZaNFe& nfe = Componente();
  if (NFE) {
    fpNFe = NFE;
  } else {
    // Checked here so that an empty list gives a message about the missing XML instead of a
    // request for note 0.
    if (nfe.NotasFiscais().Count() == 0)
      throw EVOZaNFeException(QStringLiteral("XML da NFe não informado, obrigatório para o modelo ESCPOS"));
    fpNFe = &nfe.NotasFiscais().Items(0).NFe();
  }
  // An empty batch has no event to print: the same as no batch at all.
  fpEvento = &nfe.EventoNFe();
  if (fpEvento->Evento.Count() == 0) {
    // The pointer is cleared before the exception so that fpEvento does not keep pointing to an
    // empty batch.
    fpEvento = nullptr;
    throw EVOZaNFeException(QStringLiteral("Arquivo de Evento não informado!"));
  }
  // The printer is activated after the checks, so a missing note or event leaves the device alone.
  AtivarPosPrinter();
  Construir([&] {
    GerarCabecalho();
    GerarDadosEvento();
    Add(MontarConsumidor(false));
    GerarJustificativa();
    // The complete form is asked for because this receipt has no identification section and would
    // otherwise lack the protocol of the note.
    Add(MontarQRCode(ObterTextoQRCode(), true));
    GerarRodape();
    Imprimir();
  });
}

// An event receipt has the same layout as a cancellation; the texts of the event itself make the
// difference.
void TVOZaNFeDANFeESCPOS::ImprimirEVENTO(TNFe* NFE) { ImprimirDANFECancelado(NFE); }

// Reads the first event of the batch, so it relies on the check for an empty batch in
// ImprimirDANFECancelado.
void TVOZaNFeDANFeESCPOS::GerarDadosEvento() {
  const pcnEventoNFe::TInfEvento& ev = fpEvento->Evento[0].InfEvento;
  const pcnEventoNFe::TRetInfEvento& ret = fpEvento->Evento[0].RetInfEvento;
  // Pads the labels to 11 characters so that the values line up: "Evento:" gets 4 blanks. Decoding
  // from UTF-8 first makes "Descrição:" count as 10 characters and not as its 12 bytes.
  auto rotulo = [](const char* r) { return CompletarDireita(QString::fromUtf8(r), 11, QLatin1Char(' ')); };
  Add(QStringLiteral("</fn></ce><n>Nota Fiscal para Consumidor Final</n>"));
  Add(QStringLiteral("Número: ") + IntToStrComZeros(fpNFe->Ide.nNF, 9) + QStringLiteral(" Série: ") +
      IntToStrComZeros(fpNFe->Ide.serie, 3));
  Add(QStringLiteral("Emissão: ") + DataHoraESCPOS(fpNFe->Ide.dEmi) + QStringLiteral("</n>"));
  if (fpNFe->Total.ICMSTot.vNF > Currency(0))
    Add(QStringLiteral("Valor Documento: R$ ") + ValorESCPOS(fpNFe->Total.ICMSTot.vNF) + QStringLiteral("</n>"));
  Add(QStringLiteral(" "));
  Add(QStringLiteral("<c>CHAVE ACESSO"));
  Add(FormatarChaveAcesso(SomenteNumeros(fpNFe->infNFe.ID)));
  Add(QStringLiteral("</linha_simples>"));
  Add(QStringLiteral("</fn><n>EVENTO</n>"));
  Add(QStringLiteral("</fn></ae>") + rotulo("Evento:") + T(ev.TipoEvento()));
  Add(rotulo("Descrição:") + T(ev.DescEvento()));
  Add(rotulo("Orgão:") + QString::number(ev.cOrgao()));
  // The environment comes from the answer, not from the note, and whatever is not production is
  // labelled as having no fiscal value.
  Add(rotulo("Ambiente:") + (ret.tpAmb == taProducao ? QStringLiteral("PRODUCAO")
                                                     : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  Add(rotulo("Emissão:") + DataHoraESCPOS(ev.dhEvento));
  Add(rotulo("Sequencia:") + QString::number(ev.nSeqEvento));
  Add(rotulo("Versão:") + T(ev.versaoEvento));
  Add(rotulo("Status:") + T(ret.xMotivo));
  Add(rotulo("Protocolo:") + T(ret.nProt));
  Add(rotulo("Registro:") + DataHoraESCPOS(ret.dhRegEvento));
  Add(QStringLiteral("</linha_simples>"));
}

// Prints the reason of a cancellation or, when there is none, the text of a correction. An event
// with neither adds no section.
void TVOZaNFeDANFeESCPOS::GerarJustificativa() {
  const pcnEventoNFe::TDetEvento& det = fpEvento->Evento[0].InfEvento.detEvento;
  if (!det.xJust.isEmpty()) {
    Add(QStringLiteral("</linha_simples>"));
    Add(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
    Add(QStringLiteral("</fn></ae>") + T(det.xJust));
  } else if (!det.xCorrecao.isEmpty()) {
    Add(QStringLiteral("</linha_simples>"));
    Add(QStringLiteral("</fn></ce><n>CORREÇÃO</n>"));
    Add(QStringLiteral("</fn></ae>") + T(det.xCorrecao));
  }
}

void TVOZaNFeDANFeESCPOS::ImprimirINUTILIZACAO(TNFe* NFE) {
  TVOZaNFe& nfe = Componente();
  if (NFE)
    fpNFe = NFE;
  else if (nfe.NotasFiscais().Count() > 0)
    fpNFe = &nfe.NotasFiscais().Items(0).NFe();
  else
    fpNFe = nullptr;
  // An object set in the layout goes before the one of the component.
  TinutNFe& inut = InutNFe ? *InutNFe : nfe.InutNFe();
  // No status together with no protocol means there is no answer to print. An answer with a status
  // but no protocol passes, and its reason is shown on the receipt.
  if (inut.RetInutNFe.cStat == 0 && inut.RetInutNFe.nProt.isEmpty())
    throw EVOZaNFeException(QStringLiteral("Objeto de inutilização não atribuído."));
  Construir([&] {
    GerarTituloInutilizacao();
    // The note serves just for the issuer's header, which reads fpNFe, so a voiding receipt can be
    // printed without one.
    if (fpNFe) {
      GerarCabecalho();
      Add(QStringLiteral("</linha_simples>"));
    }
    GerarDadosInutilizacao(inut.RetInutNFe);
    const QString xJust = inut.RetInutNFe.xJust;
    if (!xJust.isEmpty()) {
      Add(QStringLiteral("</fn></ce><n>JUSTIFICATIVA</n>"));
      Add(QStringLiteral("</fn></ae>") + T(xJust));
      Add(QStringLiteral("</linha_simples>"));
    }
    GerarRodape();
    Imprimir();
  });
}

void TVOZaNFeDANFeESCPOS::GerarTituloInutilizacao() {
  Add(QStringLiteral("</ce><c><n>") + W(QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO DA NF-E"), C()) + QStringLiteral("</n>"));
  Add(QStringLiteral("</ae> Não possui valor fiscal, simples representação do fato indicado abaixo."));
  Add(QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA"));
  Add(QStringLiteral("</linha_simples>"));
}

void TVOZaNFeDANFeESCPOS::GerarDadosInutilizacao(const TRetInutNFe& ret) {
  // The longest label, "NUM. INUTILIZADA:", has 17 characters, so a width of 18 still leaves one
  // blank before the value.
  auto rotulo = [](const char* r) { return CompletarDireita(QString::fromUtf8(r), 18, QLatin1Char(' ')); };
  Add(QStringLiteral("</fn></ce><n>INUTILIZAÇÃO</n>"));
  Add(QStringLiteral("</fn></ae>") + rotulo("ÓRGÃO:") + QString::number(ret.cUF));
  Add(rotulo("AMBIENTE:") + (ret.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO")
                                                     : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")));
  Add(rotulo("ANO:") + QString::number(ret.ano));
  Add(rotulo("MODELO:") + QString::number(ret.Modelo));
  Add(rotulo("SERIE:") + QString::number(ret.Serie));
  // The voided numbers are a range with both ends printed; a single number 10 appears as "10 a
  // 10".
  Add(rotulo("NUM. INUTILIZADA:") + QString::number(ret.nNFIni) + QStringLiteral(" a ") + QString::number(ret.nNFFin));
  Add(rotulo("STATUS:") + QString::number(ret.cStat) + QStringLiteral(" - ") + T(ret.xMotivo));
  Add(rotulo("NÚM. PROTOCOLO:") + T(ret.nProt) + QLatin1Char(' ') + DataHoraESCPOS(ret.dhRecbto));
  Add(QStringLiteral("</linha_simples>"));
}

// ---------------------------------------------------------------------------
// Free text

void TVOZaNFeDANFeESCPOS::ImprimirRelatorio(const QStringList& ATexto, int AVias, bool ACortaPapel, bool ALogo) {
  TVOZaPosPrinter& p = Printer();
  Construir([&] {
    // The text starts from a reset printer and left alignment, which has to come after the logo
    // because the logo is centred.
    p.Buffer().Add(QStringLiteral("</zera>") + (ALogo ? QStringLiteral("</ce></logo>") : QString()) +
                   QStringLiteral("</ae>"));
    // The caller's lines go in unchanged, so printer tags inside them take effect; T and Add would
    // treat them as document text.
    p.Buffer().AddStrings(ATexto);
    p.Buffer().Add(ACortaPapel ? QStringLiteral("</corte>") : QStringLiteral("</pular_linhas>"));
    // The number of copies comes from the caller here and not from NumCopias.
    p.Imprimir(QString(), true, true, true, AVias);
  });
}
