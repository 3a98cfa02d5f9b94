// The items of the NF-e writer: det with prod and what a product may carry
// (NVE codes, import declarations with their additions, export details,
// traceability) and the groups of specific products: new vehicles,
// medicines, fire-arms and fuel.  The item's taxes are pcnNFeWImposto.cpp.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

namespace {

using pcnNFeW::Positivo;

// Shared alert text for every failed content check below; the field itself has already been handed
// to the generator when the alert is raised, so a bad value appears in the XML and is also
// reported.
const QString kConteudoInvalidoDet = QStringLiteral("Conteúdo inválido");
const QString kDescItem = QStringLiteral("Numero do item");
const QString kHomologacaoItem = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
const QString kDescLote = QStringLiteral("Número do Lote do medicamento");
const QString kDescQLote = QStringLiteral("Quantidade de produto no Lote do medicamento");
const QString kDescFab = QStringLiteral("Data de fabricação");
const QString kDescVal = QStringLiteral("Data de validade");
const QString kDescDrawback = QStringLiteral("Número do Drawback");
const QString kDescUFCons = QStringLiteral("Sigla da UF de consumo");
const QString kDescQBCCIDE = QStringLiteral("BC da CIDE");
const QString kDescAliqCIDE = QStringLiteral("Valor da alíquota (em reais)");
// Kept as text because GerarDetProdComb compares it with the ANP code turned into a string. From
// 4.00 this one code decides whether the GLP shares and vPart are written.
const QString kCodigoGLP = QStringLiteral("210203001");

// The limit of a repeated group is reported, never enforced.
void AlertarMaximo(TGerador& g, const char* Id, const char* Tag, int Quantidade, int Maximo) {
  // The comparison is strict, so the maximum itself is allowed. The callers run this after their
  // loop: with 9 NVE codes against a maximum of 8, all 9 are written and a single alert names the
  // limit.
  if (Quantidade > Maximo)
    g.wAlerta(QLatin1String(Id), QLatin1String(Tag), kDescItem,
              QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1").arg(Maximo));
}

// An empty code and the literal SEM GTIN are accepted as "no barcode" and skip the check. For
// anything else the text returned by ValidarGTIN becomes the alert message as it stands; it is not
// tested for being empty here, so that case is left to wAlerta.
void AlertarGTIN(TGerador& g, const char* Id, const char* Tag, const QString& GTIN, const QString& Descricao) {
  if (GTIN.isEmpty() || GTIN == QLatin1String("SEM GTIN")) return;
  g.wAlerta(QLatin1String(Id), QLatin1String(Tag), Descricao, ValidarGTIN(GTIN));
}

// Serves both the import additions (I29a) and the export details (I51), which differ only in the
// id. The number is optional, so the validity check runs only when something other than blanks was
// filled in.
void GerarDrawback(TGerador& g, const char* Id, const QString& nDraw) {
  g.wCampo(tcStr, QLatin1String(Id), QStringLiteral("nDraw"), 9, 11, 0, nDraw, kDescDrawback);
  if (!nDraw.trimmed().isEmpty() && !NumeroDrawbackValido(nDraw))
    g.wAlerta(QLatin1String(Id), QStringLiteral("nDraw"), kDescDrawback, kConteudoInvalidoDet);
}

// Used in two places of the fuel group: directly under comb, and inside ICMSCons in the form
// before 2.00. The element is required, so unlike the optional UFTerceiro an empty state is not
// excused from the check.
void GerarUFCons(TGerador& g, const QString& UF) {
  g.wCampo(tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, UF, kDescUFCons);
  if (!UFValida(UF)) g.wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), kDescUFCons, kConteudoInvalidoDet);
}

}  // namespace

// Judges only texts of six characters; other lengths are left to the 6 to 13 range GerarDetProdMed
// gives the field. ABCDEF fits that range and is caught here, while a text of 5 characters returns
// true here and falls outside the range there.
bool CodigoANVISAValido(const QString& Codigo) {
  return Codigo.size() != 6 || Codigo == QLatin1String("ISENTO");
}

// Writes the items in list order. Inside det the sequence is prod, taxes, returned tax, additional
// information; the layout fixes the order of elements, so these calls cannot be swapped freely.
void TNFeW::GerarDet() {
  TGerador& g = Gerador;
  for (int i = 0; i < NFe.Det.Count(); ++i) {
    const pcnNFe::TDetCollectionItem& det = NFe.Det[i];
    const QString nItem = QString::number(det.Prod.nItem);
    // The number comes from the model's nItem, not from the loop index, and nothing here renumbers
    // the items. It travels as an attribute inside the group's opening text, so no wCampo call
    // carries it and it has to be passed on separately with gtCampo. The closing tag takes the
    // bare name, without the attribute.
    g.wGrupo(QStringLiteral("det nItem=\"") + nItem + QLatin1Char('"'), QStringLiteral("H01"));
    g.gtCampo(QStringLiteral("nItem"), nItem);
    GerarDetProd(i);
    GerarDetImposto(i);
    // The returned-tax group stands beside the item's taxes, not inside them, and depends on
    // pDevol alone: a percentage of zero or below writes no group, whatever the other values are.
    if (det.pDevol > Currency()) GerarDetImpostoDevol(i);
    g.wCampo(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
             QStringLiteral("Informações adicionais do Produto"));
    g.wGrupo(QStringLiteral("/det"));
  }
  AlertarMaximo(g, "H02", "nItem", NFe.Det.Count(), 990);
}

// Writes prod from start to end, with the nested groups called at the point where the layout
// expects them. The order of the calls is the order of the elements, so a new field has to be
// inserted at its place in the sequence and not appended. The index i must be a valid position in
// NFe.Det.
void TNFeW::GerarDetProd(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TProd& p = NFe.Det[i].Prod;
  const bool de200 = !VersaoAntes(2.00);
  const bool de400 = !VersaoAntes(4.00);
  // Unit values get ten decimals from 2.00 and four before. The choice applies to vUnCom and
  // vUnTrib alike; quantities stay at four decimals and totals at two in every version.
  const TpcnTipoCampo tipoUnitario = de200 ? tcDe10 : tcDe4;
  const QString descCEST = QStringLiteral("Código Identificador da Substitução Tributária");
  const QString descEAN = QStringLiteral("Código de Barra do Item");
  const QString descEANTrib = QStringLiteral("Código de Barra do Item Tributação");

  g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  g.wCampo(tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
           QStringLiteral("Código do produto ou serviço"));
  g.wCampo(tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 0, 14, 1, p.cEAN, descEAN);
  AlertarGTIN(g, "I03", "cEAN", p.cEAN, descEAN);
  // In the test environment a model 65 document must show the fixed notice as the description of
  // its first item. The test looks at nItem being 1, not at the position in the list; the other
  // items keep their own description, and p.xProd is left unchanged in the model.
  const bool homologacao = NFe.Ide.modelo == 65 && NFe.Ide.tpAmb == taHomologacao && p.nItem == 1;
  g.wCampo(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, homologacao ? kHomologacaoItem : p.xProd,
           QStringLiteral("Descrição do Produto ou Serviço"));
  // The NCM became mandatory with 2.00; before that an empty one may be left out, hence the
  // occurrence count chosen by version.
  g.wCampo(tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, de200 ? 1 : 0, p.NCM, QStringLiteral("Código NCM"));
  GerarDetProdNVE(i);
  // Punctuation is dropped before the size check: 28.038.00 becomes 2803800, the seven digits
  // required. The branches below test this reduced text, so a CEST without a single digit counts
  // as absent.
  const QString cest = SomenteNumeros(p.CEST);
  if (!de400) {
    // Before 4.00 the TXT carries the CEST in a record of its own (I05c).
    if (!cest.isEmpty()) g.gtAbrirNivel(QStringLiteral("I05c"));
    g.wCampo(tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, cest, descCEST);
    // Repeats the condition that opened the level, so that opening and closing in the TXT stay
    // paired. The field call between them runs for an empty CEST too, which its occurrence count
    // of 0 permits.
    if (!cest.isEmpty()) g.gtFecharNivel();
  } else if (!cest.isEmpty()) {
    // From 4.00 the scale indicator and the manufacturer's CNPJ hang on the CEST: without one,
    // neither is written even if the model has them filled in. The CEST is marked as required here
    // because the branch has already ruled out an empty one.
    g.wCampo(tcStr, QStringLiteral("I05c"), QStringLiteral("CEST"), 7, 7, 1, cest, descCEST);
    g.wCampo(tcStr, QStringLiteral("I05d"), QStringLiteral("indEscala"), 1, 1, 0, IndEscalaToStr(p.indEscala),
             QStringLiteral("Indicador de Escala de Produção"));
    g.wCampo(tcStr, QStringLiteral("I05e"), QStringLiteral("CNPJFab"), 14, 14, 0, p.CNPJFab,
             QStringLiteral("CNPJ do Fabricante da Mercadoria"));
  }
  if (de400)
    g.wCampo(tcStr, QStringLiteral("I05f"), QStringLiteral("cBenef"), 8, 10, 0, p.cBenef,
             QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item"));
  g.wCampo(tcStr, QStringLiteral("I06"), QStringLiteral("EXTIPI"), 2, 3, 0, p.EXTIPI, QStringLiteral("EX_TIPI"));
  // Only the digits are written, so a CFOP kept as 5.102 goes out as 5102 and meets the fixed size
  // of four.
  g.wCampo(tcEsp, QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, SomenteNumeros(p.CFOP), QStringLiteral("CFOP"));
  g.wCampo(tcStr, QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, QStringLiteral("Unidade Comercial"));
  g.wCampo(tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 0, 15, 1, p.qCom, QStringLiteral("Quantidade Comercial"));
  g.wCampo(tipoUnitario, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 0, 21, 1, QVariant(p.vUnCom),
           QStringLiteral("Valor Unitário de Comercialização"));
  g.wCampo(tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 0, 15, 1, p.vProd,
           QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
  g.wCampo(tcStr, QStringLiteral("I12"), QStringLiteral("cEANTrib"), 0, 14, 1, p.cEANTrib, descEANTrib);
  AlertarGTIN(g, "I12", "cEANTrib", p.cEANTrib, descEANTrib);
  g.wCampo(tcStr, QStringLiteral("I13"), QStringLiteral("uTrib"), 1, 6, 1, p.uTrib, QStringLiteral("Unidade Tributável"));
  g.wCampo(tcDe4, QStringLiteral("I14"), QStringLiteral("qTrib"), 0, 15, 1, p.qTrib, QStringLiteral("Quantidade Tributável"));
  g.wCampo(tipoUnitario, QStringLiteral("I14a"), QStringLiteral("vUnTrib"), 0, 21, 1, QVariant(p.vUnTrib),
           QStringLiteral("Valor unitário de Tributação"));
  g.wCampo(tcDe2, QStringLiteral("I15"), QStringLiteral("vFrete"), 0, 15, 0, p.vFrete, QStringLiteral("Valor Total do Frete"));
  g.wCampo(tcDe2, QStringLiteral("I16"), QStringLiteral("vSeg"), 0, 15, 0, p.vSeg, QStringLiteral("Valor Total do Seguro"));
  g.wCampo(tcDe2, QStringLiteral("I17"), QStringLiteral("vDesc"), 0, 15, 0, p.vDesc, QStringLiteral("Valor do desconto"));
  g.wCampo(tcDe2, QStringLiteral("I17a"), QStringLiteral("vOutro"), 0, 15, 0, p.vOutro,
           QStringLiteral("Outras Despesas Acessórias"));
  // The element does not exist before 2.00, so it is skipped there; from 2.00 it is required for
  // each item.
  if (de200)
    g.wCampo(tcStr, QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1, IndicadorTotalToStr(p.IndTot),
             QStringLiteral("Indicador de soma no total da NFe"));
  GerarDetProdDI(i);
  GerarDetProdDetExport(i);
  g.wCampo(tcStr, QStringLiteral("I30"), QStringLiteral("xPed"), 1, 15, 0, p.xPed, QStringLiteral("Pedido"));
  g.wCampo(tcStr, QStringLiteral("I31"), QStringLiteral("nItemPed"), 1, 6, 0, SomenteNumeros(p.nItemPed),
           QStringLiteral("Item do Pedido de Compra da DI – adição"));
  g.wCampo(tcStr, QStringLiteral("I70"), QStringLiteral("nFCI"), 36, 36, 0, p.nFCI,
           QStringLiteral("Número de Controle da FCI"));
  // Batch data has its own group from 4.00. Older layouts carry it inside med, so GerarDetProdMed
  // switches at the same version; the two conditions must change together or the batch would be
  // written twice or not at all.
  if (de400) GerarDetProdRastro(i);
  // Each of these four methods decides for itself whether it applies: a filled chassis, entries in
  // the medicine or weapon list, an ANP code above zero. They do not exclude one another, so a
  // product with two of them filled in gets both groups.
  GerarDetProdVeicProd(i);
  GerarDetProdMed(i);
  GerarDetProdArma(i);
  GerarDetProdComb(i);
  const QString descRECOPI = QStringLiteral("Número do RECOPI");
  g.wCampo(tcStr, QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, p.nRECOPI, descRECOPI);
  if (!p.nRECOPI.trimmed().isEmpty() && !NumeroRECOPIValido(p.nRECOPI))
    g.wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), descRECOPI, kConteudoInvalidoDet);
  g.wGrupo(QStringLiteral("/prod"));
}

// The codes have no enclosing group: each one is a repeated NVE element directly under prod. Every
// entry is validated, so an empty entry in the list is passed to NVEValido as well.
void TNFeW::GerarDetProdNVE(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TNVECollection& nve = NFe.Det[i].Prod.NVE;
  const QString desc = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
  for (int j = 0; j < nve.Count(); ++j) {
    g.wCampo(tcStr, QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, nve[j].NVE, desc);
    if (!NVEValido(nve[j].NVE)) g.wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), desc, kConteudoInvalidoDet);
  }
  AlertarMaximo(g, "I05a", "NVE", nve.Count(), 8);
}

// Writes one DI group per import declaration, each with its additions nested inside it. There are
// two separate limits: 100 additions are counted per declaration, within the loop, and 100
// declarations per product, after it.
void TNFeW::GerarDetProdDI(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TDICollection& lista = NFe.Det[i].Prod.DI;
  const bool de300 = !VersaoAntes(3.00);
  const QString descDI = QStringLiteral("Numero do Documento de Importação DI/DSI/DA");
  const QString descUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
  const QString descUFTerceiro = QStringLiteral("Sigla da UF");
  for (int j = 0; j < lista.Count(); ++j) {
    const pcnNFe::TDICollectionItem& di = lista[j];
    g.wGrupo(QStringLiteral("DI"), QStringLiteral("I18"));
    g.wCampo(tcStr, QStringLiteral("I19"), QStringLiteral("nDI"), 1, 12, 1, di.nDi, descDI);
    // Two notations of the number are accepted, with and without the check digit handled by the
    // second function. The alert is raised only when both reject it.
    if (!NumeroDIValido(di.nDi) && !NumeroDIComDigitoValido(di.nDi))
      g.wAlerta(QStringLiteral("I19"), QStringLiteral("nDI"), descDI, kConteudoInvalidoDet);
    g.wCampo(tcDat, QStringLiteral("I20"), QStringLiteral("dDI"), 10, 10, 1, QVariant(di.dDi),
             QStringLiteral("Data de registro da DI/DSI/DA"));
    g.wCampo(tcStr, QStringLiteral("I21"), QStringLiteral("xLocDesemb"), 1, 60, 1, di.xLocDesemb,
             QStringLiteral("Local de Desembaraço"));
    g.wCampo(tcStr, QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb, descUF);
    if (!UFValida(di.UFDesemb)) g.wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), descUF, kConteudoInvalidoDet);
    g.wCampo(tcDat, QStringLiteral("I23"), QStringLiteral("dDesemb"), 10, 10, 1, QVariant(di.dDesemb),
             QStringLiteral("Data do Desembaraço Aduaneiro"));
    // Transport route, AFRMM, form of import and the third party belong to the layout from 3.00
    // on. In 2.00 the declaration goes straight from the clearance date to the exporter.
    if (de300) {
      g.wCampo(tcStr, QStringLiteral("I23a"), QStringLiteral("tpViaTransp"), 1, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
               QStringLiteral("Via de Transporte Internacional"));
      // The freight surcharge is required for sea transport and optional otherwise. With
      // tvMaritima a vAFRMM of 0 must still appear; with any other route the occurrence count of 0
      // lets it be left out.
      g.wCampo(tcDe2, QStringLiteral("I23b"), QStringLiteral("vAFRMM"), 0, 15, di.tpViaTransp == tvMaritima ? 1 : 0,
               di.vAFRMM, QStringLiteral("Valor da AFRMM"));
      g.wCampo(tcStr, QStringLiteral("I23c"), QStringLiteral("tpIntermedio"), 1, 1, 1,
               TipoIntermedioToStr(di.tpIntermedio), QStringLiteral("Forma de Importação"));
      // From 4.00 the acquirer may be a person: an 11-digit number is a CPF.
      if (!VersaoAntes(4.00) && di.CNPJ.size() == 11)
        g.wCampo(tcStr, QStringLiteral("I23d"), QStringLiteral("CPF"), 11, 11, 0, di.CNPJ, QStringLiteral("CPF"));
      else
        g.wCampo(tcStr, QStringLiteral("I23d"), QStringLiteral("CNPJ"), 14, 14, 0, di.CNPJ, QStringLiteral("CNPJ(MF)"));
      g.wCampo(tcStr, QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0, di.UFTerceiro, descUFTerceiro);
      // The third party's state is optional, so it is checked only when filled in, whereas
      // UFDesemb above is required and checked every time.
      if (!di.UFTerceiro.isEmpty() && !UFValida(di.UFTerceiro))
        g.wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), descUFTerceiro, kConteudoInvalidoDet);
    }
    g.wCampo(tcStr, QStringLiteral("I24"), QStringLiteral("cExportador"), 1, 60, 1, di.cExportador,
             QStringLiteral("Código do exportador"));
    for (int k = 0; k < di.adi.Count(); ++k) GerarDetProdDIAdi(i, j, k);
    AlertarMaximo(g, "I25", "adi", di.adi.Count(), 100);
    g.wGrupo(QStringLiteral("/DI"));
  }
  AlertarMaximo(g, "I18", "DI", lista.Count(), 100);
}

// The three indexes address product, declaration and addition, and must all be in range;
// GerarDetProdDI supplies them from its loops. The group has to be written while the DI group is
// still open.
void TNFeW::GerarDetProdDIAdi(int i, int j, int k) {
  TGerador& g = Gerador;
  const pcnNFe::TAdiCollectionItem& a = NFe.Det[i].Prod.DI[j].adi[k];
  g.wGrupo(QStringLiteral("adi"), QStringLiteral("I25"));
  g.wCampo(tcInt, QStringLiteral("I26"), QStringLiteral("nAdicao"), 1, 3, 1, a.nAdicao, QStringLiteral("Numero da Adição"));
  g.wCampo(tcInt, QStringLiteral("I27"), QStringLiteral("nSeqAdic"), 1, 3, 1, a.nSeqAdi,
           QStringLiteral("Numero seqüencial do item dentro da adição"));
  g.wCampo(tcStr, QStringLiteral("I28"), QStringLiteral("cFabricante"), 1, 60, 1, a.cFabricante, QStringLiteral("Fabricante"));
  g.wCampo(tcDe2, QStringLiteral("I29"), QStringLiteral("vDescDI"), 0, 15, 0, a.vDescDI,
           QStringLiteral("Valor do desconto do item da DI – adição"));
  GerarDrawback(g, "I29a", a.nDraw);
  g.wGrupo(QStringLiteral("/adi"));
}

void TNFeW::GerarDetProdDetExport(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TdetExportCollection& lista = NFe.Det[i].Prod.detExport;
  const QString descRE = QStringLiteral("Número do Registro de Exportação");
  const QString descChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
  for (int j = 0; j < lista.Count(); ++j) {
    const pcnNFe::TdetExportCollectionItem& e = lista[j];
    g.wGrupo(QStringLiteral("detExport"), QStringLiteral("I50"));
    GerarDrawback(g, "I51", e.nDraw);
    // Either the registration number or the access key opens the group, and then every field in it
    // is required: with only nRE filled in, chNFe is still requested and checked. A qExport on its
    // own does not open it, so that quantity would not be written.
    if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
      g.wGrupo(QStringLiteral("exportInd"), QStringLiteral("I52"));
      g.wCampo(tcStr, QStringLiteral("I53"), QStringLiteral("nRE"), 12, 12, 1, e.nRE, descRE);
      if (!NumeroREValido(e.nRE)) g.wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), descRE, kConteudoInvalidoDet);
      // Separators are removed for the output, so a key kept in blocks of four digits with spaces
      // still goes out as 44 digits in a row.
      g.wCampo(tcEsp, QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1, SomenteNumeros(e.chNFe), descChave);
      if (!ChaveAcessoValida(e.chNFe))
        g.wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), descChave, kConteudoInvalidoDet);
      g.wCampo(tcDe4, QStringLiteral("I55"), QStringLiteral("qExport"), 0, 15, 1, e.qExport, QStringLiteral("Qtde Exportada"));
      g.wGrupo(QStringLiteral("/exportInd"));
    }
    g.wGrupo(QStringLiteral("/detExport"));
  }
  AlertarMaximo(g, "I50", "detExport", lista.Count(), 500);
}

// Has no version test of its own; GerarDetProd calls it only from 4.00. All fields but the
// aggregation code are required for each batch, and an empty list writes nothing.
void TNFeW::GerarDetProdRastro(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TRastroCollection& lista = NFe.Det[i].Prod.rastro;
  for (int j = 0; j < lista.Count(); ++j) {
    const pcnNFe::TRastroCollectionItem& r = lista[j];
    g.wGrupo(QStringLiteral("rastro"), QStringLiteral("I80"));
    g.wCampo(tcStr, QStringLiteral("I81"), QStringLiteral("nLote"), 1, 20, 1, r.nLote, kDescLote);
    g.wCampo(tcDe3, QStringLiteral("I82"), QStringLiteral("qLote"), 0, 11, 1, r.qLote, kDescQLote);
    g.wCampo(tcDat, QStringLiteral("I83"), QStringLiteral("dFab"), 10, 10, 1, QVariant(r.dFab), kDescFab);
    g.wCampo(tcDat, QStringLiteral("I84"), QStringLiteral("dVal"), 10, 10, 1, QVariant(r.dVal), kDescVal);
    g.wCampo(tcStr, QStringLiteral("I85"), QStringLiteral("cAgreg"), 1, 20, 0, r.cAgreg, QStringLiteral("Código de Agregação"));
    g.wGrupo(QStringLiteral("/rastro"));
  }
  AlertarMaximo(g, "I80", "rastro", lista.Count(), 500);
}

void TNFeW::GerarDetProdVeicProd(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TveicProd& v = NFe.Det[i].Prod.veicProd;
  // The chassis number stands for the whole group: if it is blank, no veicProd is written, even
  // when other vehicle data is present.
  if (v.chassi.trimmed().isEmpty()) return;
  const bool de200 = !VersaoAntes(2.00);
  // Both helpers fix the occurrence count at 1, so every vehicle field is required. A minimum size
  // of 0, as for pesoL or nMotor, then concerns the length of the value and not whether the
  // element may be missing. The descriptions are UTF-16 literals because they contain accented
  // letters.
  auto texto = [&g](const char* Id, const char* Tag, int Min, int Max, const QString& Valor, const char16_t* Desc) {
    g.wCampo(tcStr, QLatin1String(Id), QLatin1String(Tag), Min, Max, 1, Valor, QString::fromUtf16(Desc));
  };
  auto inteiro = [&g](const char* Id, const char* Tag, int Min, int Max, int Valor, const char16_t* Desc) {
    g.wCampo(tcInt, QLatin1String(Id), QLatin1String(Tag), Min, Max, 1, Valor, QString::fromUtf16(Desc));
  };
  g.wGrupo(QStringLiteral("veicProd"), QStringLiteral("J01"));
  texto("J02", "tpOp", 1, 1, tpOPToStr(v.tpOP), u"Tipo da operação");
  texto("J03", "chassi", 17, 17, v.chassi, u"Número do chassi");
  texto("J04", "cCor", 4, 4, v.cCor, u"Cor do Veículo");
  texto("J05", "xCor", 1, 40, v.xCor, u"Descrição da Cor");
  texto("J06", "pot", 1, 4, v.pot, u"Potência Motor");
  // The same model value under two names: the element is called CM3 before 2.00 and cilin from
  // then on, with the same id and size.
  texto("J07", de200 ? "cilin" : "CM3", 4, 4, v.Cilin, u"Cilindradas");
  texto("J08", "pesoL", 0, 9, v.pesoL, u"Peso Líquido (em kg)");
  texto("J09", "pesoB", 0, 9, v.pesoB, u"Peso Bruto (em kg)");
  texto("J10", "nSerie", 0, 9, v.nSerie, u"Número de série");
  texto("J11", "tpComb", 2, 2, v.tpComb, u"Tipo de combustível");
  texto("J12", "nMotor", 0, 21, v.nMotor, u"Número de Motor");
  // Here the size changes along with the name: CMT takes 1 to 9 characters, the older CMKG exactly
  // 9. A value of 4 characters therefore fits from 2.00 on but not before.
  if (de200)
    texto("J13", "CMT", 1, 9, v.CMT, u"Capacidade Máxima de Tração");
  else
    texto("J13", "CMKG", 9, 9, v.CMT, u"Capacidade Máxima de Tração");
  texto("J14", "dist", 0, 4, v.dist, u"Distância entre os eixos");
  inteiro("J16", "anoMod", 0, 4, v.anoMod, u"Ano do Modelo de Fabricação");
  inteiro("J17", "anoFab", 0, 4, v.anoFab, u"Ano de Fabricação");
  texto("J18", "tpPint", 0, 1, v.tpPint, u"Tipo de Pintura");
  inteiro("J19", "tpVeic", 0, 2, v.tpVeic, u"Tipo de Veículo");
  inteiro("J20", "espVeic", 0, 1, v.espVeic, u"Espécie de veículo");
  texto("J21", "VIN", 0, 1, v.VIN, u"Condição do VIN");
  texto("J22", "condVeic", 0, 1, condVeicToStr(v.condVeic), u"Condições do Veículo");
  texto("J23", "cMod", 0, 6, v.cMod, u"Modelo do Veículo");
  // DENATRAN colour, seating capacity and restriction were added to the group with 2.00 and close
  // it, after the model code.
  if (de200) {
    texto("J24", "cCorDENATRAN", 0, 2, v.cCorDENATRAN, u"Código da Cor DENATRAN");
    inteiro("J25", "lota", 1, 3, v.lota, u"Indicador de lotação");
    inteiro("J26", "tpRest", 1, 1, v.tpRest, u"Restrição");
  }
  g.wGrupo(QStringLiteral("/veicProd"));
}

void TNFeW::GerarDetProdMed(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TmedCollection& lista = NFe.Det[i].Prod.med;
  const bool de400 = !VersaoAntes(4.00);
  const QString descANVISA = QStringLiteral("Código de Produto da ANVISA");
  for (int j = 0; j < lista.Count(); ++j) {
    const pcnNFe::TmedCollectionItem& m = lista[j];
    g.wGrupo(QStringLiteral("med"), QStringLiteral("K01"));
    // The two layouts share only the group name and the maximum price. From 4.00 a medicine is
    // identified by its ANVISA code, and nLote, qLote, dFab and dVal of this list are ignored; the
    // batch then has to be in the product's rastro list.
    if (de400) {
      g.wCampo(tcStr, QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), 6, 13, 1, m.cProdANVISA, descANVISA);
      if (!CodigoANVISAValido(m.cProdANVISA))
        g.wAlerta(QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), descANVISA, QStringLiteral("Valor inválido."));
      g.wCampo(tcStr, QStringLiteral("K01b"), QStringLiteral("xMotivoIsencao"), 1, 255, 0, m.xMotivoIsencao, descANVISA);
    } else {
      g.wCampo(tcStr, QStringLiteral("K02"), QStringLiteral("nLote"), 1, 20, 1, m.nLote, kDescLote);
      g.wCampo(tcDe3, QStringLiteral("K03"), QStringLiteral("qLote"), 0, 11, 1, m.qLote, kDescQLote);
      g.wCampo(tcDat, QStringLiteral("K04"), QStringLiteral("dFab"), 10, 10, 1, QVariant(m.dFab), kDescFab);
      g.wCampo(tcDat, QStringLiteral("K05"), QStringLiteral("dVal"), 10, 10, 1, QVariant(m.dVal), kDescVal);
    }
    // Common to both layouts and required, so a maximum price of zero is not left out.
    g.wCampo(tcDe2, QStringLiteral("K06"), QStringLiteral("vPMC"), 0, 15, 1, m.vPMC,
             QStringLiteral("Preço Máximo ao Consumidor"));
    g.wGrupo(QStringLiteral("/med"));
  }
  // The limit depends on the layout: up to 500 entries while each stood for a batch, a single one
  // from 4.00. Two entries in a 4.00 document are both written and raise the alert.
  AlertarMaximo(g, "K01", "med", lista.Count(), de400 ? 1 : 500);
}

// Writes one arma group per entry, so a product covering several weapons lists each with its own
// serial and barrel number. All fields are required; an empty list writes nothing.
void TNFeW::GerarDetProdArma(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TarmaCollection& lista = NFe.Det[i].Prod.arma;
  for (int j = 0; j < lista.Count(); ++j) {
    const pcnNFe::TarmaCollectionItem& a = lista[j];
    g.wGrupo(QStringLiteral("arma"), QStringLiteral("L01"));
    g.wCampo(tcStr, QStringLiteral("L02"), QStringLiteral("tpArma"), 1, 1, 1, tpArmaToStr(a.tpArma),
             QStringLiteral("Indicador do tipo de arma de fogo"));
    g.wCampo(tcStr, QStringLiteral("L03"), QStringLiteral("nSerie"), 1, 15, 1, a.nSerie, QStringLiteral("Número de série"));
    g.wCampo(tcStr, QStringLiteral("L04"), QStringLiteral("nCano"), 1, 15, 1, a.nCano,
             QStringLiteral("Numero de série do cano"));
    g.wCampo(tcStr, QStringLiteral("L05"), QStringLiteral("descr"), 1, 256, 1, a.descr, QStringLiteral("Descrição completa"));
    g.wGrupo(QStringLiteral("/arma"));
  }
  AlertarMaximo(g, "L01", "arma", lista.Count(), 500);
}

void TNFeW::GerarDetProdComb(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TComb& c = NFe.Det[i].Prod.comb;
  // The ANP code decides whether the product is fuel at all; at zero or below nothing of comb is
  // written, including any tax amounts held in it.
  if (c.cProdANP <= 0) return;
  const bool de400 = !VersaoAntes(4.00);
  g.wGrupo(QStringLiteral("comb"), RegistroTXT("L01", "LA"));
  g.wCampo(tcInt, QStringLiteral("L102"), QStringLiteral("cProdANP"), 9, 9, 1, c.cProdANP,
           QStringLiteral("Código do produto ANP"));
  // The natural gas percentage exists only up to 3.10. From 4.00 the description takes its place
  // in the sequence, followed by the shares that apply to one product code only.
  if (!de400)
    g.wCampo(tcDe4, QStringLiteral("L102a"), QStringLiteral("pMixGN"), 0, 6, 0, c.pMixGN,
             QStringLiteral("Percentual de Gás Natural"));
  if (de400) {
    g.wCampo(tcStr, QStringLiteral("LA03"), QStringLiteral("descANP"), 2, 95, 1, c.descANP,
             QStringLiteral("Descrição do produto conforme ANP"));
    if (QString::number(c.cProdANP) == kCodigoGLP) {
      // 100 exactly is written with two decimals and may be left out; any
      // other share, zero included, with four and always.
      auto percentualGLP = [&g](const char* Id, const char* Tag, Currency Valor, const QString& Desc) {
        // The decimals follow from the size limit of 7: 99.9999 takes seven characters, but
        // 100.0000 would take eight, so a full share is cut to 100.00. For shares of 100, 0 and 0
        // this gives 100.00, 0.0000 and 0.0000, the last two marked as required.
        if (Valor == Currency(100))
          g.wCampo(tcDe2, QLatin1String(Id), QLatin1String(Tag), 1, 7, 0, Valor, Desc);
        else
          g.wCampo(tcDe4, QLatin1String(Id), QLatin1String(Tag), 1, 7, 1, Valor, Desc);
      };
      percentualGLP("LA03a", "pGLP", c.pGLP, QStringLiteral("Percentual do GLP derivado do petróleo no produto GLP"));
      percentualGLP("LA03b", "pGNn", c.pGNn,
                    QStringLiteral("Percentual de Gás Natural Nacional – GLGNn para o produto GLP"));
      percentualGLP("LA03c", "pGNi", c.pGNi,
                    QStringLiteral("Percentual de Gás Natural Importado – GLGNi para o produto GLP"));
      g.wCampo(tcDe2, QStringLiteral("LA03d"), QStringLiteral("vPart"), 1, 15, 0, c.vPart,
               QStringLiteral("Valor de partida"));
    }
  }
  // The blank test replaces the optional marking: the call itself asks for the field as required,
  // so without the test an empty CODIF would be requested too.
  if (!c.CODIF.trimmed().isEmpty())
    g.wCampo(tcEsp, QStringLiteral("L103"), QStringLiteral("CODIF"), 0, 21, 1, c.CODIF,
             QStringLiteral("Código de autorização / registro do CODIF"));
  // Any quantity other than zero is written, a negative one included; zero means not informed and
  // leaves the element out.
  if (c.qTemp != Currency())
    g.wCampo(tcDe4, QStringLiteral("L104"), QStringLiteral("qTemp"), 1, 16, 1, c.qTemp,
             QStringLiteral("Quantidade de combustível faturada à temperatura ambiente."));
  // The older form needs both a version before 2.00 and at least one of the eight ICMS amounts
  // above zero. A document before 2.00 with vICMS at 18 and the rest at 0 takes it; with all eight
  // at 0 it is written like the newer ones. A state in ICMSCons alone does not count here.
  const bool formaAntiga =
      VersaoAntes(2.00) && Positivo({c.ICMS.vBCICMS, c.ICMS.vICMS, c.ICMS.vBCICMSST, c.ICMS.vICMSST,
                                     c.ICMSInter.vBCICMSSTDest, c.ICMSInter.vICMSSTDest, c.ICMSCons.vBCICMSSTCons,
                                     c.ICMSCons.vICMSSTCons});
  // The state of consumption sits directly under comb in this form, ahead of CIDE, and comes from
  // the fuel's own UFcons. The older form takes it from ICMSCons.UFcons instead, within that
  // group. Meter readings are written only here, and only with a nozzle number above zero.
  if (!formaAntiga) {
    GerarUFCons(g, c.UFcons);
    GerarDetProdCombCIDE(i);
    if (c.encerrante.nBico > 0) GerarDetProdCombEncerrante(i);
  } else {
    GerarDetProdCombCIDE(i);
    GerarDetProdCombICMS(i);
    GerarDetProdCombICMSInter(i);
    GerarDetProdCombICMSCons(i);
  }
  g.wGrupo(QStringLiteral("/comb"));
}

void TNFeW::GerarDetProdCombCIDE(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TCIDE& c = NFe.Det[i].Prod.comb.CIDE;
  // One positive value is enough for the group, and then all three are written as required: with
  // qBCProd at 10 and the others at 0, the rate and the amount go out as zeros.
  if (!Positivo({c.qBCProd, c.vAliqProd, c.vCIDE})) return;
  g.wGrupo(QStringLiteral("CIDE"), RegistroTXT("L105", "LA07"));
  g.wCampo(tcDe4, QStringLiteral("L106"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd, kDescQBCCIDE);
  g.wCampo(tcDe4, QStringLiteral("L107"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd, kDescAliqCIDE);
  g.wCampo(tcDe2, QStringLiteral("L108"), QStringLiteral("vCIDE"), 1, 15, 1, c.vCIDE, QStringLiteral("Valor da CIDE"));
  g.wGrupo(QStringLiteral("/CIDE"));
}

// Relies on the caller having checked that nBico is above zero. The pump number is the one
// optional field, and the two meter readings keep three decimals. Their order or difference is not
// compared.
void TNFeW::GerarDetProdCombEncerrante(int i) {
  TGerador& g = Gerador;
  const pcnNFe::Tencerrante& e = NFe.Det[i].Prod.comb.encerrante;
  g.wGrupo(QStringLiteral("encerrante"), QStringLiteral("LA11"));
  g.wCampo(tcInt, QStringLiteral("LA12"), QStringLiteral("nBico"), 1, 3, 1, e.nBico,
           QStringLiteral("Número de identificação do bico"));
  g.wCampo(tcInt, QStringLiteral("LA13"), QStringLiteral("nBomba"), 1, 3, 0, e.nBomba,
           QStringLiteral("Número de identificação da bomba"));
  g.wCampo(tcInt, QStringLiteral("LA14"), QStringLiteral("nTanque"), 1, 3, 1, e.nTanque,
           QStringLiteral("Número de identificação do tanque"));
  g.wCampo(tcDe3, QStringLiteral("LA15"), QStringLiteral("vEncIni"), 1, 15, 1, e.vEncIni,
           QStringLiteral("Valor do Encerrante no início do abastecimento"));
  g.wCampo(tcDe3, QStringLiteral("LA16"), QStringLiteral("vEncFin"), 1, 15, 1, e.vEncFin,
           QStringLiteral("Valor do Encerrante no final do abastecimento"));
  g.wGrupo(QStringLiteral("/encerrante"));
}

// Unlike the two groups after it, this one has no test of its own. Once the older form has been
// chosen it is written in any case, with four zeros if only a destination or consumption amount
// was positive.
void TNFeW::GerarDetProdCombICMS(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TICMSComb& c = NFe.Det[i].Prod.comb.ICMS;
  g.wGrupo(QStringLiteral("ICMSComb"), QStringLiteral("L109"));
  g.wCampo(tcDe2, QStringLiteral("L110"), QStringLiteral("vBCICMS"), 1, 15, 1, c.vBCICMS, QStringLiteral("BC do ICMS"));
  g.wCampo(tcDe2, QStringLiteral("L111"), QStringLiteral("vICMS"), 1, 15, 1, c.vICMS, QStringLiteral("Valor do ICMS"));
  g.wCampo(tcDe2, QStringLiteral("L112"), QStringLiteral("vBCICMSST"), 1, 15, 1, c.vBCICMSST,
           QStringLiteral("BC do ICMS ST retido"));
  g.wCampo(tcDe2, QStringLiteral("L113"), QStringLiteral("vICMSST"), 1, 15, 1, c.vICMSST,
           QStringLiteral("Valor do ICMS Substituição Tributaria"));
  g.wGrupo(QStringLiteral("/ICMSComb"));
}

// Written only when one of the two destination amounts is positive, and then with both. It sits
// between ICMSComb and ICMSCons, so the calls in GerarDetProdComb must keep that order.
void TNFeW::GerarDetProdCombICMSInter(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TICMSInter& c = NFe.Det[i].Prod.comb.ICMSInter;
  if (!Positivo({c.vBCICMSSTDest, c.vICMSSTDest})) return;
  g.wGrupo(QStringLiteral("ICMSInter"), QStringLiteral("L114"));
  g.wCampo(tcDe2, QStringLiteral("L115"), QStringLiteral("vBCICMSSTDest"), 1, 15, 1, c.vBCICMSSTDest,
           QStringLiteral("BC do ICMS ST da UF de destino"));
  g.wCampo(tcDe2, QStringLiteral("L116"), QStringLiteral("vICMSSTDest"), 1, 15, 1, c.vICMSSTDest,
           QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Destino"));
  g.wGrupo(QStringLiteral("/ICMSInter"));
}

void TNFeW::GerarDetProdCombICMSCons(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TICMSCons& c = NFe.Det[i].Prod.comb.ICMSCons;
  // Either a positive amount or a filled state is enough here. The state counts only at this
  // point: it cannot bring about the older form, but once another amount has done so, a state with
  // both amounts at zero still produces the group.
  if (!Positivo({c.vBCICMSSTCons, c.vICMSSTCons}) && c.UFcons.trimmed().isEmpty()) return;
  g.wGrupo(QStringLiteral("ICMSCons"), QStringLiteral("L117"));
  g.wCampo(tcDe2, QStringLiteral("L118"), QStringLiteral("vBCICMSSTCons"), 1, 15, 1, c.vBCICMSSTCons,
           QStringLiteral("Valor do ICMS ST da UF de consumo"));
  g.wCampo(tcDe2, QStringLiteral("L119"), QStringLiteral("vICMSSTCons"), 1, 15, 1, c.vICMSSTCons,
           QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Consumo"));
  GerarUFCons(g, c.UFcons);
  g.wGrupo(QStringLiteral("/ICMSCons"));
}
