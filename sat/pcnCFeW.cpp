/*
 * Turns a CFe object into the XML text of a Brazilian SAT fiscal receipt, collecting alerts about
 * invalid or oversized content along the way. GerarXml drives the work: it opens the CFe and
 * infCFe tags, calls one Gerar method for each section in document order, then adds the signature
 * and closes the root. The section methods share the Gerador member, which accumulates the text,
 * and they read their values from the CFe member. Completo() selects between the full document and
 * a reduced one that leaves out fields such as totals and calculated taxes. An alert does not stop
 * the writing, so a document with problems is still produced and GerarXml reports them through its
 * result.
 */
#include "sat/pcnCFeW.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtil.h"

using pcnCFeW::kConteudoInvalido;

namespace {

// Alert texts shared by several sections: the limit of 10 serves both the payments and the
// obsFisco notes, while the limit of 500 serves the items. The limits themselves are literals in
// the methods, so a change to one must be made in both places.
const QString kMaximo10 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10");
const QString kMaximo500 = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 500");
const QString kTamanhoMaior = QStringLiteral("Tamanho maior que o máximo permitido");
const QString kNenhumValor = QStringLiteral("Nenhum valor informado");
const QString kDescCST = QStringLiteral("Código da situação tributária ");

// Tells whether at least one amount is above zero, and is used to decide if an optional group is
// worth opening. The values are tested one by one and not added up, so {-5, 3} gives true, while
// an empty list or one holding just zeros and negatives gives false.
bool Positivo(std::initializer_list<Currency> Valores) {
  for (Currency v : Valores)
    if (v > Currency()) return true;
  return false;
}

}  // namespace

namespace pcnCFeW {

// Prepares text for use inside a double-quoted XML attribute. It is needed wherever a value is
// pasted into the tag text given to wGrupo, because there the value becomes part of the markup
// itself.
QString EscaparAtributo(const QString& Valor) {
  QString s = Valor;
  // The ampersand has to go first. Replaced last, it would also hit the entities made by the other
  // steps, and "<" would end up as "&amp;lt;" instead of "&lt;".
  s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  s.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  return s;
}

// Formats a version for the infCFe attributes. A decimal comma is turned into a point, so "0,07"
// is written as "0.07" whatever separator the conversion used.
QString VersaoParaTexto(Currency Versao) { return Versao.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')); }

// Adds the "CFe" prefix when the ID consists of digits alone, ignoring blanks around it: " 123 "
// becomes "CFe123". Anything else, including an empty ID or one that already has the prefix, comes
// back exactly as given, untrimmed. Both the Id attribute and the signature URI go through here,
// which keeps the two in agreement.
QString IdDoDocumento(const QString& ID) {
  const QString id = ID.trimmed();
  return !id.isEmpty() && SomenteNumeros(id) == id ? QStringLiteral("CFe") + id : ID;
}

// Appends the signature block to Gerador when Modo asks for it and returns whether it did. The
// signature object builds its XML in a generator of its own, and the finished text is then copied
// into the document.
bool GerarAssinatura(TGerador& Gerador, TSignature& Assinatura, const QString& ID, TpcnTagAssinatura Modo) {
  // These two flags are not opposites. A signature with a DigestValue but no SignatureValue is
  // neither empty nor complete, so both conditional modes skip it and just taSempre would write
  // it.
  const bool vazia =
      Assinatura.DigestValue.isEmpty() && Assinatura.SignatureValue.isEmpty() && Assinatura.X509Certificate.isEmpty();
  const bool preenchida =
      !Assinatura.DigestValue.isEmpty() && !Assinatura.SignatureValue.isEmpty() && !Assinatura.X509Certificate.isEmpty();
  bool gerar = false;
  switch (Modo) {
    case taNunca: gerar = false; break;
    case taSempre: gerar = true; break;
    case taSomenteSeAssinada: gerar = preenchida; break;
    case taSomenteParaNaoAssinada: gerar = vazia; break;
  }
  if (!gerar) return false;
  const QString id = IdDoDocumento(ID);
  // The reference is "#" plus the same identifier that infCFe carries in its Id attribute, for
  // example "#CFe123". With no identifier the URI stays empty rather than becoming a lone "#".
  Assinatura.URI = id.isEmpty() ? QString() : QLatin1Char('#') + id;
  // The signature has a separate generator with separate options, so the indentation choice must
  // be copied before GerarXML runs for the block to match the rest of the document.
  Assinatura.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
  Assinatura.GerarXML();
  Gerador.wTexto(Assinatura.Gerador.ArquivoFormatoXML);
  return true;
}

}  // namespace pcnCFeW

TCFeW::TCFeW(TCFe& AOwner) : CFe(AOwner) {
  Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

// Builds the file name from the digits of the ID, so "123" and "CFe123" both give "123-cfe.xml".
// An ID without digits leaves just the suffix.
QString TCFeW::ObterNomeArquivo() const { return SomenteNumeros(CFe.infCFe.ID) + QStringLiteral("-cfe.xml"); }

// Writes the whole document into Gerador.ArquivoFormatoXML and returns true when the alert list is
// empty. A false result therefore means that there are alerts to read, not that the text is
// absent. The order of the calls is the order of the elements in the XML, so moving one changes
// the layout of the document.
bool TCFeW::GerarXml(bool AApenasTagsAplicacao) {
  ApenasTagsAplicacao = AApenasTagsAplicacao;
  // The text buffers are emptied first so that a repeated call on the same object starts a new
  // document instead of adding to the previous one.
  Gerador.LayoutArquivoTXT.clear();
  Gerador.ArquivoFormatoXML.clear();
  Gerador.ArquivoFormatoTXT.clear();

  Gerador.wGrupo(QStringLiteral("CFe"));
  // The opening tag is built up as a string because its attributes depend on the mode. Only
  // versaoDadosEnt is present in both modes; versao, versaoSB and Id belong to the complete
  // document.
  QString infCFe = QStringLiteral("infCFe");
  if (Completo()) infCFe += QStringLiteral(" versao=\"%1\"").arg(pcnCFeW::VersaoParaTexto(CFe.infCFe.versao));
  infCFe += QStringLiteral(" versaoDadosEnt=\"%1\"").arg(pcnCFeW::VersaoParaTexto(CFe.infCFe.versaoDadosEnt));
  if (Completo()) {
    // The software version is padded with zeros on the left to six digits, so 10100 is written as
    // "010100".
    infCFe += QStringLiteral(" versaoSB=\"%1\"").arg(NumeroComZeros(CFe.infCFe.versaoSB, 6));
    // The ID may be returned unchanged by IdDoDocumento and can then hold any character, which is
    // why it is escaped after the prefix has been decided.
    infCFe += QStringLiteral(" Id=\"%1\"").arg(pcnCFeW::EscaparAtributo(pcnCFeW::IdDoDocumento(CFe.infCFe.ID)));
  }
  Gerador.wGrupo(infCFe);

  GerarIde();
  GerarEmit();
  GerarDest();
  GerarEntrega();
  GerarDet();
  GerarTotal();
  GerarPagto();
  GerarInfAdic();
  // From kVersao008 on, the notes come from CFe.obsFisco and sit directly under infCFe. Up to
  // kVersao007 they come from the separate list InfAdic.obsFisco and are written inside infAdic by
  // GerarInfAdic. The two version tests must stay exclusive, or notes could appear at both levels.
  if (CFe.infCFe.versaoDadosEnt >= pcnCFe::kVersao008 && Completo()) GerarObsFisco(CFe.obsFisco, true);

  Gerador.wGrupo(QStringLiteral("/infCFe"));

  // The signature is written after infCFe is closed and before CFe is closed, which makes it a
  // sibling of the element that its URI points to.
  pcnCFeW::GerarAssinatura(Gerador, CFe.signature, CFe.infCFe.ID, Opcoes.GerarTagAssinatura);

  Gerador.wGrupo(QStringLiteral("/CFe"));
  return Gerador.ListaDeAlertas.isEmpty();
}

// Writes the identification group. The reduced document keeps the CNPJ, signAC and the cash
// register number; the numbering, date, environment and QR code signature are added for the
// complete one.
void TCFeW::GerarIde() {
  const pcnCFe::Tide& ide = CFe.ide;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
  if (Completo()) {
    const QString descUF = QStringLiteral("Código do UF (Unidade da Federação)");
    g.wCampo(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 0, ide.cUF, descUF);
    // The field call checks just the size, here two digits, so the code is also tested against the
    // known states. The tag has already been written by then, and an unknown code adds an alert
    // without removing it.
    if (!CodigoUFValido(ide.cUF)) g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), descUF, kConteudoInvalido);
    g.wCampo(tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 0, ide.cNF,
             QStringLiteral("Número da Nota Fiscal Eletrônica"));
    g.wCampo(tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 0, ide.modelo, QStringLiteral("Modelo"));
    g.wCampo(tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 0, ide.nserieSAT,
             QStringLiteral("Série do Documento Fiscal"));
    // The number is passed as padded text because the field demands exactly six characters:
    // receipt 42 has to arrive as "000042".
    g.wCampo(tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 0, QVariant(NumeroComZeros(ide.nCFe, 6)),
             QStringLiteral("Número do Cupom Fiscal Eletronico"));
    g.wCampo(tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 0, QVariant(ide.dEmi()),
             QStringLiteral("Data de emissão"));
    g.wCampo(tcHorCFe, QStringLiteral("B08"), QStringLiteral("hEmi"), 6, 6, 0, QVariant(ide.hEmi()),
             QStringLiteral("Hora de emissão"));
    g.wCampo(tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 0, ide.cDV, QStringLiteral("Digito Verificador"));
    g.wCampo(tcStr, QStringLiteral("B10"), QStringLiteral("tpAmb"), 1, 1, 0, TipoAmbienteToStr(ide.tpAmb),
             QStringLiteral("Identificação do Ambiente"));
  }
  g.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ, true, true);
  g.wCampo(tcStr, QStringLiteral("B12"), QStringLiteral("signAC"), 1, 344, 1, ide.signAC,
           QStringLiteral("Assinatura do Aplicativo Comercial"));
  if (Completo())
    g.wCampo(tcStr, QStringLiteral("B13"), QStringLiteral("assinaturaQRCODE"), 344, 344, 0, ide.assinaturaQRCODE,
             QStringLiteral("Assinatura Digital para uso em QRCODE"));
  g.wCampo(tcInt, QStringLiteral("B14"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
           QStringLiteral("Número do Caixa ao qual o SAT está conectado"));
  g.wGrupo(QStringLiteral("/ide"));
}

// Writes the issuer. The names, the address and cRegTrib appear just in the complete document, but
// cRegTrib must be filled in for the reduced one too, since GerarICMS reads it to choose the tax
// group.
void TCFeW::GerarEmit() {
  const pcnCFe::TEmit& emitente = CFe.Emit;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
  g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), emitente.CNPJ, true, true);
  if (Completo()) {
    g.wCampo(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 0, emitente.xNome,
             QStringLiteral("Razão Social ou Nome"));
    g.wCampo(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, emitente.xFant,
             QStringLiteral("Razão Social ou Nome"));
    GerarEnderEmit();
  }
  // Blanks on the right bring a short IE to 12 characters for the size
  // checks; the text preparation removes them again.
  QString ie = SomenteNumeros(emitente.IE).trimmed();
  // A registration of 9 digits gets 3 blanks, while one with 12 or more is left alone. An empty IE
  // also becomes 12 blanks here.
  if (ie.size() < 12) ie = CompletarDireita(ie, 12, QLatin1Char(' '));
  g.wCampo(tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 2, 14, 1, ie, QStringLiteral("Inscrição Estadual"));
  // The municipal registration controls two fields: without it, cRegTribISSQN is left out as well,
  // even if a regime has been set. A value made up of blanks counts as absent.
  const bool temIM = !emitente.IM.trimmed().isEmpty();
  if (temIM)
    g.wCampo(tcStr, QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 1, emitente.IM,
             QStringLiteral("Inscrição Municipal"));
  if (Completo())
    g.wCampo(tcInt, QStringLiteral("C14"), QStringLiteral("cRegTrib"), 1, 1, 1, RegTribToStr(emitente.cRegTrib),
             QStringLiteral("Código de Regime Tributário"));
  if (temIM && emitente.cRegTribISSQN != RTISSNenhum)
    g.wCampo(tcInt, QStringLiteral("C15"), QStringLiteral("cRegTribISSQN"), 1, 1, 1,
             RegTribISSQNToStr(emitente.cRegTribISSQN), QStringLiteral("Regime Especial de Tributação do ISSQN"));
  g.wCampo(tcStr, QStringLiteral("C16"), QStringLiteral("indRatISSQN"), 1, 1, 1, IndRatISSQNToStr(emitente.indRatISSQN),
           QStringLiteral("Indicador de rateio do Desconto sobre subtotal entre itens sujeitos à tributação pelo ISSQN."));
  g.wGrupo(QStringLiteral("/emit"));
}

// Writes the issuer's address inside emit. GerarEmit calls it for the complete document alone, so
// there is no mode test here.
void TCFeW::GerarEnderEmit() {
  const pcnCFe::TenderEmit& end = CFe.Emit.EnderEmit;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
  g.wCampo(tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 0, end.xLgr, QStringLiteral("Logradouro"));
  // The street number passes through AjustarNumeroEndereco under the AjustarTagNro option, the
  // same treatment the delivery address gets in GerarEntrega.
  g.wCampo(tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 0,
           AjustarNumeroEndereco(Opcoes.AjustarTagNro, end.nro), QStringLiteral("Número"));
  g.wCampo(tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
           QStringLiteral("Complemento (Endereço)"));
  g.wCampo(tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 0, end.xBairro, QStringLiteral("Bairro"));
  g.wCampo(tcStr, QStringLiteral("C10"), QStringLiteral("xMun"), 2, 60, 0, end.xMun,
           QStringLiteral("Nome do Município"));
  g.wCampo(tcInt, QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, 0, end.CEP, QStringLiteral("CEP"));
  g.wGrupo(QStringLiteral("/enderEmit"));
}

// Writes the customer. Unlike entrega, the dest group is opened and closed even when no customer
// data is given, so an anonymous sale still has the element.
void TCFeW::GerarDest() {
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
  // Two field ids are passed because one property holds either document: the customer may be
  // identified by CNPJ or by CPF.
  g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), CFe.Dest.CNPJCPF, false, true);
  g.wCampo(tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 1, 60, 0, CFe.Dest.xNome,
           QStringLiteral("Razão Social ou Nome"));
  g.wGrupo(QStringLiteral("/dest"));
}

void TCFeW::GerarEntrega() {
  const pcnCFe::TEntrega& e = CFe.Entrega;
  // Without any address data the whole group is left out. The fields are not trimmed for this
  // test, so a single blank in one of them is enough to open the group, and from then on the UF is
  // checked too.
  if (e.xLgr.isEmpty() && e.nro.isEmpty() && e.xCpl.isEmpty() && e.xBairro.isEmpty() && e.xMun.isEmpty() &&
      e.UF.isEmpty())
    return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
  g.wCampo(tcStr, QStringLiteral("G02"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr, QStringLiteral("Logradouro"));
  g.wCampo(tcStr, QStringLiteral("G03"), QStringLiteral("nro"), 1, 60, 1, AjustarNumeroEndereco(Opcoes.AjustarTagNro, e.nro),
           QStringLiteral("Número"));
  g.wCampo(tcStr, QStringLiteral("G04"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl, QStringLiteral("Complemento (Endereço)"));
  g.wCampo(tcStr, QStringLiteral("G05"), QStringLiteral("xBairro"), 1, 60, 1, e.xBairro, QStringLiteral("Bairro"));
  g.wCampo(tcStr, QStringLiteral("G06"), QStringLiteral("xMun"), 2, 60, 1, e.xMun, QStringLiteral("Nome do Município"));
  g.wCampo(tcStr, QStringLiteral("G07"), QStringLiteral("UF"), 2, 2, 1, e.UF, QStringLiteral("Sigla da UF"));
  if (!UFValida(e.UF))
    g.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), kConteudoInvalido);
  g.wGrupo(QStringLiteral("/entrega"));
}

// Writes one det element for each item, with product, taxes and additional text in that order. The
// nItem attribute is taken from the item and not from the loop index, so whoever fills the list is
// responsible for the numbering.
void TCFeW::GerarDet() {
  TGerador& g = Gerador;
  for (int i = 0; i < CFe.Det.Count(); ++i) {
    pcnCFe::TDetCollectionItem& item = CFe.Det[i];
    g.wGrupo(QStringLiteral("det nItem=\"%1\"").arg(item.nItem), QStringLiteral("H01"));
    GerarProd(item);
    GerarImposto(item);
    g.wCampo(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, item.infAdProd,
             QStringLiteral("Informações adicionais do Produto"));
    g.wGrupo(QStringLiteral("/det"));
  }
  // The limit is checked once after the loop. With 501 items all 501 are written and a single
  // alert is added.
  if (CFe.Det.Count() > 500)
    g.wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Numero do item"), kMaximo500);
}

// Writes the product data of one item. The item is not const because indRegra is set here, so
// generating the XML changes the object it was given.
void TCFeW::GerarProd(pcnCFe::TDetCollectionItem& Item) {
  pcnCFe::TProd& p = Item.Prod;
  TGerador& g = Gerador;
  // The calculation rule is derived from the fuel flag on each run and replaces any value the
  // caller had put there: truncation for fuel, rounding for the rest.
  p.indRegra = p.EhCombustivel ? irTruncamento : irArredondamento;
  g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
  g.wCampo(tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
           QStringLiteral("Código do produto ou serviço"));
  g.wCampo(tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 8, 14, 0, p.cEAN, QStringLiteral("Código de Barra do Item"));
  g.wCampo(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, p.xProd,
           QStringLiteral("Descrição do Produto ou Serviço"));
  g.wCampo(tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, 0, p.NCM, QStringLiteral("Código NCM"));
  // CEST exists in the layout from kVersao008 on, so older input versions must not receive the
  // tag.
  if (CFe.infCFe.versaoDadosEnt >= pcnCFe::kVersao008)
    g.wCampo(tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, p.CEST,
             QStringLiteral("Código Identificador da Substitução Tributária"));
  // The CFOP is reduced to its digits to fit the fixed size of four: "5.102" is passed as "5102".
  g.wCampo(tcEsp, QStringLiteral("I06"), QStringLiteral("CFOP"), 4, 4, 1, SomenteNumeros(p.CFOP), QStringLiteral("CFOP"));
  g.wCampo(tcStr, QStringLiteral("I07"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, QStringLiteral("Unidade Comercial"));
  g.wCampo(tcDe4, QStringLiteral("I08"), QStringLiteral("qCom"), 5, 15, 1, p.qCom, QStringLiteral("Quantidade Comercial"));
  // Fuel prices are written with three decimals and other prices with two. A price of 5.799 would
  // lose its last digit in the two-decimal format.
  g.wCampo(p.EhCombustivel ? tcDe3 : tcDe2, QStringLiteral("I09"), QStringLiteral("vUnCom"), 3, 15, 1, QVariant(p.vUnCom),
           QStringLiteral("Valor Unitário de Comercialização"));
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("I10"), QStringLiteral("vProd"), 3, 15, 1, p.vProd,
             QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
  g.wCampo(tcStr, QStringLiteral("I11"), QStringLiteral("indRegra"), 1, 1, 1, IndRegraToStr(p.indRegra),
           QStringLiteral("Item do Pedido de Compra da DI – adição"));
  g.wCampo(tcDe2, QStringLiteral("I12"), QStringLiteral("vDesc"), 3, 15, 0, p.vDesc, QStringLiteral("Valor do desconto"));
  g.wCampo(tcDe2, QStringLiteral("I13"), QStringLiteral("vOutro"), 3, 15, 0, p.vOutro,
           QStringLiteral("Outras Despesas Acessórias"));
  // The net value and the shares of the subtotal discount and surcharge are left to the complete
  // document. The discount and other expenses of the item itself, written just above, appear in
  // both modes.
  if (Completo()) {
    g.wCampo(tcDe2, QStringLiteral("I14"), QStringLiteral("vItem"), 3, 15, 1, p.vItem, QStringLiteral("Valor líquido do Item"));
    g.wCampo(tcDe2, QStringLiteral("I15"), QStringLiteral("vRatDesc"), 3, 15, 0, p.vRatDesc,
             QStringLiteral("Rateio do desconto sobre subtotal"));
    g.wCampo(tcDe2, QStringLiteral("I16"), QStringLiteral("vRatAcr"), 3, 15, 0, p.vRatAcr,
             QStringLiteral("Rateio do acréscimo sobre subtotal"));
  }
  for (int i = 0; i < p.obsFiscoDet.Count(); ++i) {
    const pcnCFe::TobsFiscoDetCollectionItem& nota = p.obsFiscoDet[i];
    // The field name becomes an attribute of the opening tag and is escaped here. The text below
    // is handed to wCampo as an ordinary value.
    g.wGrupo(QStringLiteral("obsFiscoDet xCampoDet=\"%1\"").arg(pcnCFeW::EscaparAtributo(nota.xCampoDet)),
             QStringLiteral("I18"));
    g.wCampo(tcStr, QStringLiteral("I19"), QStringLiteral("xTextoDet"), 1, 60, 1, nota.xTextoDet,
             QStringLiteral("Conteúdo do Campo"));
    g.wGrupo(QStringLiteral("/obsFiscoDet"));
  }
  g.wGrupo(QStringLiteral("/prod"));
}

// Writes the taxes of one item. Each tax method decides by itself which subgroup to open, and the
// ISSQN, PISST and COFINSST methods write nothing when their amounts are all zero or less.
void TCFeW::GerarImposto(const pcnCFe::TDetCollectionItem& Item) {
  const pcnCFe::TImposto& imp = Item.Imposto;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
  g.wCampo(tcDe2, QStringLiteral("M02"), QStringLiteral("vItem12741"), 3, 15, 0, imp.vItem12741,
           QStringLiteral("Valor aproximado dos tributos do Produto ou serviço – Lei 12741/12"));
  // The nature of operation separates goods from services. Zero or a negative value means that the
  // item pays ICMS, while any positive value, such as 1, sends it to ISSQN, so an item never has
  // both groups.
  if (imp.ISSQN.cNatOp <= 0)
    GerarICMS(imp.ICMS);
  else
    GerarISSQN(imp.ISSQN);
  GerarPIS(imp.PIS);
  GerarPISST(imp.PISST);
  GerarCOFINS(imp.COFINS);
  GerarCOFINSST(imp.COFINSST);
  g.wGrupo(QStringLiteral("/imposto"));
}

// Writes the ICMS group. The lambdas hold the fields common to several subgroups, so the cases
// below just list which ones apply and in what order.
void TCFeW::GerarICMS(const pcnCFe::TICMS& ICMS) {
  TGerador& g = Gerador;
  auto orig = [&] {
    g.wCampo(tcStr, QStringLiteral("N06"), QStringLiteral("Orig"), 1, 1, 1, OrigemMercadoriaToStr(ICMS.orig),
             QStringLiteral("Origem da mercadoria"));
  };
  auto cst = [&] {
    g.wCampo(tcStr, QStringLiteral("N07"), QStringLiteral("CST"), 2, 2, 1, CSTIcmsToStr(ICMS.CST), kDescCST);
  };
  auto csosn = [&] {
    g.wCampo(tcStr, QStringLiteral("N10"), QStringLiteral("CSOSN"), 3, 3, 1, CSOSNIcmsToStr(ICMS.CSOSN),
             QStringLiteral("Código de Situação da Operação – Simples Nacional"));
  };
  // The rate is written in both modes, but the resulting tax amount just in the complete document.
  auto valores = [&] {
    g.wCampo(tcDe2, QStringLiteral("N08"), QStringLiteral("pICMS"), 3, 5, 1, ICMS.pICMS,
             QStringLiteral("Alíquota do imposto"));
    if (Completo())
      g.wCampo(tcDe2, QStringLiteral("N09"), QStringLiteral("vICMS"), 3, 15, 1, ICMS.vICMS, QStringLiteral("Valor do ICMS"));
  };

  g.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
  // The issuer's regime decides which code is used: CST under the normal regime, CSOSN under any
  // other. The code that does not apply is ignored even if it is filled in.
  if (CFe.Emit.cRegTrib == RTRegimeNormal) {
    switch (ICMS.CST) {
      // One subgroup serves several codes. CST 20 and 90 are also written inside ICMS00, and the
      // CST field inside tells them apart.
      case cst00: case cst20: case cst90:
        g.wGrupo(QStringLiteral("ICMS00"));
        orig();
        cst();
        valores();
        g.wGrupo(QStringLiteral("/ICMS00"));
        break;
      case cst40: case cst41: case cst50: case cst60:
        g.wGrupo(QStringLiteral("ICMS40"));
        orig();
        cst();
        g.wGrupo(QStringLiteral("/ICMS40"));
        break;
      // A code not listed above opens no subgroup and adds no alert here, so the ICMS element is
      // closed without content.
      default: break;
    }
  } else {
    switch (ICMS.CSOSN) {
      case csosn102: case csosn300: case csosn400: case csosn500:
        g.wGrupo(QStringLiteral("ICMSSN102"));
        orig();
        csosn();
        g.wGrupo(QStringLiteral("/ICMSSN102"));
        break;
      case csosn900:
        g.wGrupo(QStringLiteral("ICMSSN900"));
        orig();
        csosn();
        valores();
        g.wGrupo(QStringLiteral("/ICMSSN900"));
        break;
      default: break;
    }
  }
  g.wGrupo(QStringLiteral("/ICMS"));
}

// Writes the service tax. An item with a positive cNatOp but no positive amount returns at once,
// which leaves its imposto with neither ICMS nor ISSQN.
void TCFeW::GerarISSQN(const pcnCFe::TISSQN& ISSQN) {
  if (!Positivo({ISSQN.vDeducISSQN, ISSQN.vBC, ISSQN.vAliq, ISSQN.vISSQN})) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
  g.wCampo(tcDe2, QStringLiteral("U02"), QStringLiteral("vDeducISSQN"), 3, 15, 1, ISSQN.vDeducISSQN,
           QStringLiteral("Valor das deduções para ISSQN"));
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("U03"), QStringLiteral("vBC"), 3, 15, 1, ISSQN.vBC,
             QStringLiteral("Valor da Base de Cálculo do ISSQN"));
  g.wCampo(tcDe2, QStringLiteral("U04"), QStringLiteral("vAliq"), 5, 5, 1, ISSQN.vAliq, QStringLiteral("Alíquota"));
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("U05"), QStringLiteral("vISSQN"), 3, 15, 1, ISSQN.vISSQN,
             QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza"));
  const QString descMun = QStringLiteral("Código do Município FG");
  g.wCampo(tcInt, QStringLiteral("U06"), QStringLiteral("cMunFG"), 7, 7, 0, ISSQN.cMunFG, descMun);
  // As with the state code in GerarIde, the field call covers the seven-digit size and this test
  // covers whether the municipality code is valid.
  if (!CodigoMunicipioValido(ISSQN.cMunFG))
    g.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"), descMun, kConteudoInvalido);
  const QString descLista = QStringLiteral("Lista Prestação de Serviços");
  g.wCampo(tcStr, QStringLiteral("U07"), QStringLiteral("cListServ"), 5, 5, 0, ISSQN.cListServ, descLista);
  if (Opcoes.ValidarListaServicos && !ISSQN.cListServ.isEmpty()) {
    bool ok = false;
    int item = ISSQN.cListServ.toInt(&ok);
    if (!ok) item = 0;
    if (!ItemListaServicoValido(item))
      g.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"), descLista, kConteudoInvalido);
  }
  g.wCampo(tcStr, QStringLiteral("U08"), QStringLiteral("cServTribMun"), 20, 20, 0, ISSQN.cServTribMun,
           QStringLiteral("Codigo de tributação pelo ISSQN do municipio"));
  g.wCampo(tcInt, QStringLiteral("U09"), QStringLiteral("cNatOp"), 2, 2, 1, ISSQN.cNatOp,
           QStringLiteral("Natureza da Operação de ISSQN"));
  g.wCampo(tcStr, QStringLiteral("U10"), QStringLiteral("indIncFisc"), 1, 1, 1, IndIncentivoToStr(ISSQN.indIncFisc),
           QStringLiteral("Indicador de Incentivo Fiscal do ISSQN"));
  g.wGrupo(QStringLiteral("/ISSQN"));
}

// Writes the PIS group. The CST picks the subgroup: percentage, quantity, untaxed, Simples
// Nacional or other operations. The lambdas take a minimum size where the subgroups differ, as
// with qBCProd, which accepts 1 in PISQtde and 5 in PISOutr.
void TCFeW::GerarPIS(const pcnCFe::TPIS& PIS) {
  TGerador& g = Gerador;
  auto cst = [&] { g.wCampo(tcStr, QStringLiteral("Q07"), QStringLiteral("CST"), 2, 2, 1, CstPisToStr(PIS.CST), kDescCST); };
  auto vBC = [&] {
    g.wCampo(tcDe2, QStringLiteral("Q08"), QStringLiteral("vBC"), 3, 15, 1, PIS.vBC, QStringLiteral("Valor da BC do ICMS"));
  };
  auto pPIS = [&] {
    g.wCampo(tcDe4, QStringLiteral("Q09"), QStringLiteral("pPIS"), 5, 5, 1, PIS.pPIS,
             QStringLiteral("Alíquota do PIS (em percentual)"));
  };
  auto qBCProd = [&](int min) {
    g.wCampo(tcDe4, QStringLiteral("Q11"), QStringLiteral("qBCProd"), min, 16, 1, PIS.qBCProd, QStringLiteral("BC da CIDE"));
  };
  auto vAliqProd = [&] {
    g.wCampo(tcDe4, QStringLiteral("Q12"), QStringLiteral("vAliqProd"), 5, 15, 1, PIS.vAliqProd,
             QStringLiteral("Valor da alíquota (em reais)"));
  };
  auto vPIS = [&](int min) {
    if (Completo())
      g.wCampo(tcDe2, QStringLiteral("Q10"), QStringLiteral("vPIS"), min, 15, 1, PIS.vPIS, QStringLiteral("Valor do PIS"));
  };

  g.wGrupo(QStringLiteral("PIS"), QStringLiteral("Q01"));
  switch (PIS.CST) {
    case pis01: case pis02: case pis05:
      g.wGrupo(QStringLiteral("PISAliq"), QStringLiteral("Q02"));
      cst();
      vBC();
      pPIS();
      vPIS(1);
      g.wGrupo(QStringLiteral("/PISAliq"));
      break;
    case pis03:
      g.wGrupo(QStringLiteral("PISQtde"), QStringLiteral("Q03"));
      cst();
      qBCProd(1);
      vAliqProd();
      vPIS(3);
      g.wGrupo(QStringLiteral("/PISQtde"));
      break;
    case pis04: case pis06: case pis07: case pis08: case pis09:
      g.wGrupo(QStringLiteral("PISNT"), QStringLiteral("Q04"));
      cst();
      g.wGrupo(QStringLiteral("/PISNT"));
      break;
    case pis49:
      g.wGrupo(QStringLiteral("PISSN"), QStringLiteral("Q05"));
      cst();
      g.wGrupo(QStringLiteral("/PISSN"));
      break;
    // Every CST without a case of its own ends here, so a new code falls into PISOutr unless a
    // case is added above.
    default: {
      // The group accepts either a base with a percentage or a quantity with a value per unit. A
      // positive sum of quantity and unit value selects the second form; with all four amounts at
      // zero the first is written.
      const bool porValor = PIS.vAliqProd + PIS.qBCProd > Currency();
      // When both forms are filled in, an alert is added and the quantity form wins. With vBC 100,
      // pPIS 1.65 and qBCProd 2, the output holds qBCProd and vAliqProd, and the other pair is
      // dropped.
      if (PIS.pPIS + PIS.vBC > Currency() && porValor)
        g.wAlerta(QStringLiteral("Q06"), QStringLiteral("PISOutr"), QStringLiteral("Grupo PIS outras operações"),
                  QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                                 "<vAliqProd>"));
      g.wGrupo(QStringLiteral("PISOutr"), QStringLiteral("Q06"));
      cst();
      if (!porValor) {
        vBC();
        pPIS();
      } else {
        qBCProd(5);
        vAliqProd();
      }
      vPIS(3);
      g.wGrupo(QStringLiteral("/PISOutr"));
      break;
    }
  }
  g.wGrupo(QStringLiteral("/PIS"));
}

// Writes PIS under tax substitution. There is no CST here, so the amounts alone decide whether the
// group exists and which form it takes.
void TCFeW::GerarPISST(const pcnCFe::TPISST& PISST) {
  if (!Positivo({PISST.vBc, PISST.pPis, PISST.qBCProd, PISST.vAliqProd, PISST.vPIS})) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("PISST"), QStringLiteral("R01"));
  // The choice follows the same sum as PISOutr, with quantity taking precedence over percentage,
  // but no alert is given when both are filled in. If vPIS is the only positive amount, the
  // percentage form is used.
  if (PISST.vAliqProd + PISST.qBCProd <= Currency()) {
    g.wCampo(tcDe2, QStringLiteral("R02"), QStringLiteral("vBC"), 3, 15, 0, PISST.vBc, QStringLiteral("Valor da BC do ICMS"));
    g.wCampo(tcDe4, QStringLiteral("R03"), QStringLiteral("pPIS"), 5, 5, 0, PISST.pPis,
             QStringLiteral("Alíquota do PIS (em percentual)"));
  } else {
    g.wCampo(tcDe4, QStringLiteral("R04"), QStringLiteral("qBCProd"), 5, 16, 0, PISST.qBCProd, QStringLiteral("BC da CIDE"));
    g.wCampo(tcDe4, QStringLiteral("R05"), QStringLiteral("vAliqProd"), 5, 15, 0, PISST.vAliqProd,
             QStringLiteral("Valor da alíquota (em reais)"));
  }
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("R06"), QStringLiteral("vPIS"), 3, 15, 1, PISST.vPIS, QStringLiteral("Valor do PIS"));
  g.wGrupo(QStringLiteral("/PISST"));
}

// Writes the COFINS group with the same structure as GerarPIS, so a change to the selection of
// subgroups usually concerns both. The minimum sizes do not vary between subgroups here, and the
// lambdas need no parameter.
void TCFeW::GerarCOFINS(const pcnCFe::TCOFINS& COFINS) {
  TGerador& g = Gerador;
  auto cst = [&] {
    g.wCampo(tcStr, QStringLiteral("S07"), QStringLiteral("CST"), 2, 2, 1, CstCofinsToStr(COFINS.CST), kDescCST);
  };
  auto vBC = [&] {
    g.wCampo(tcDe2, QStringLiteral("S08"), QStringLiteral("vBC"), 3, 15, 1, COFINS.vBC, QStringLiteral("Valor da BC do ICMS"));
  };
  auto pCOFINS = [&] {
    g.wCampo(tcDe4, QStringLiteral("S09"), QStringLiteral("pCOFINS"), 5, 5, 1, COFINS.pCOFINS,
             QStringLiteral("Alíquota da COFINS (em percentual)"));
  };
  auto qBCProd = [&] {
    g.wCampo(tcDe4, QStringLiteral("S11"), QStringLiteral("qBCProd"), 5, 16, 1, COFINS.qBCProd, QStringLiteral("BC da CIDE"));
  };
  auto vAliqProd = [&] {
    g.wCampo(tcDe4, QStringLiteral("S12"), QStringLiteral("vAliqProd"), 5, 15, 1, COFINS.vAliqProd,
             QStringLiteral("Valor da alíquota (em reais)"));
  };
  auto vCOFINS = [&] {
    if (Completo())
      g.wCampo(tcDe2, QStringLiteral("S10"), QStringLiteral("vCOFINS"), 3, 15, 1, COFINS.vCOFINS,
               QStringLiteral("Valor do COFINS"));
  };

  g.wGrupo(QStringLiteral("COFINS"), QStringLiteral("S01"));
  switch (COFINS.CST) {
    case cof01: case cof02: case cof05:
      g.wGrupo(QStringLiteral("COFINSAliq"), QStringLiteral("S02"));
      cst();
      vBC();
      pCOFINS();
      vCOFINS();
      g.wGrupo(QStringLiteral("/COFINSAliq"));
      break;
    case cof03:
      g.wGrupo(QStringLiteral("COFINSQtde"), QStringLiteral("S03"));
      cst();
      qBCProd();
      vAliqProd();
      vCOFINS();
      g.wGrupo(QStringLiteral("/COFINSQtde"));
      break;
    case cof04: case cof06: case cof07: case cof08: case cof09:
      g.wGrupo(QStringLiteral("COFINSNT"), QStringLiteral("S04"));
      cst();
      g.wGrupo(QStringLiteral("/COFINSNT"));
      break;
    case cof49:
      g.wGrupo(QStringLiteral("COFINSSN"), QStringLiteral("S05"));
      cst();
      g.wGrupo(QStringLiteral("/COFINSSN"));
      break;
    default: {
      // Quantity and unit value take precedence over base and percentage, exactly as in the PIS
      // group. The test must come before the subgroup is opened because the alert and the branch
      // below both depend on it.
      const bool porValor = COFINS.vAliqProd + COFINS.qBCProd > Currency();
      if (COFINS.pCOFINS + COFINS.vBC > Currency() && porValor)
        g.wAlerta(QStringLiteral("S06"), QStringLiteral("COFINSOutr"), QStringLiteral("Grupo PIS outras operações"),
                  QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> "
                                 "e <vAliqProd>"));
      g.wGrupo(QStringLiteral("COFINSOutr"), QStringLiteral("S06"));
      cst();
      if (!porValor) {
        vBC();
        pCOFINS();
      } else {
        qBCProd();
        vAliqProd();
      }
      vCOFINS();
      g.wGrupo(QStringLiteral("/COFINSOutr"));
      break;
    }
  }
  g.wGrupo(QStringLiteral("/COFINS"));
}

// Counterpart of GerarPISST for COFINS, with the same early return and the same choice between the
// two forms. The size limits and occurrence values are not identical in the two methods, so they
// cannot simply be merged.
void TCFeW::GerarCOFINSST(const pcnCFe::TCOFINSST& COFINSST) {
  if (!Positivo({COFINSST.vBC, COFINSST.pCOFINS, COFINSST.qBCProd, COFINSST.vAliqProd, COFINSST.vCOFINS})) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
  if (COFINSST.vAliqProd + COFINSST.qBCProd <= Currency()) {
    g.wCampo(tcDe2, QStringLiteral("T02"), QStringLiteral("vBC"), 3, 15, 0, COFINSST.vBC,
             QStringLiteral("Valor da BC do ICMS"));
    g.wCampo(tcDe4, QStringLiteral("T03"), QStringLiteral("pCOFINS"), 5, 5, 0, COFINSST.pCOFINS,
             QStringLiteral("Alíquota da COFINS (em percentual)"));
  } else {
    g.wCampo(tcDe4, QStringLiteral("T04"), QStringLiteral("qBCProd"), 4, 16, 0, COFINSST.qBCProd,
             QStringLiteral("BC da CIDE"));
    g.wCampo(tcDe4, QStringLiteral("T05"), QStringLiteral("vAliqProd"), 4, 15, 0, COFINSST.vAliqProd,
             QStringLiteral("Valor da alíquota (em reais)"));
  }
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("T06"), QStringLiteral("vCOFINS"), 1, 15, 0, COFINSST.vCOFINS,
             QStringLiteral("Valor do COFINS"));
  g.wGrupo(QStringLiteral("/COFINSST"));
}

// Writes the receipt totals. ICMSTot, vCFe and ISSQNtot belong to the complete document, while the
// subtotal discount or surcharge and the approximate tax burden appear in both modes.
void TCFeW::GerarTotal() {
  const pcnCFe::TTotal& t = CFe.Total;
  TGerador& g = Gerador;
  // Shortens the calls below, since all totals share one format and size. The occurrence argument
  // is 1 unless a call says otherwise. Ids and tags go through fromLatin1 and so must stay plain
  // Latin-1, while descriptions arrive as QString because they hold accents.
  auto valor = [&](const char* id, const char* tag, Currency v, const QString& desc, int ocorr = 1) {
    g.wCampo(tcDe2, QString::fromLatin1(id), QString::fromLatin1(tag), 3, 15, ocorr, v, desc);
  };
  g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
  const pcnCFe::TICMSTot& i = t.ICMSTot;
  // One positive total is enough to write the whole group, and the remaining fields then go in
  // with it, zeros included. A receipt with services alone may have no positive value here and
  // gets no ICMSTot.
  if (Completo() && Positivo({i.vICMS, i.vProd, i.vDesc, i.vPIS, i.vCOFINS, i.vPISST, i.vCOFINSST, i.vOutro})) {
    g.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
    valor("W03", "vICMS", i.vICMS, QStringLiteral("Valor do ICMS"));
    valor("W04", "vProd", i.vProd, QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
    valor("W05", "vDesc", i.vDesc, QStringLiteral("Valor do desconto"));
    valor("W06", "vPIS", i.vPIS, QStringLiteral("Valor do PIS"));
    valor("W07", "vCOFINS", i.vCOFINS, QStringLiteral("Valor do COFINS"));
    valor("W08", "vPISST", i.vPISST, QStringLiteral("Valor do PIS ST"));
    valor("W09", "vCOFINSST", i.vCOFINSST, QStringLiteral("Valor do COFINS ST"));
    valor("W10", "vOutro", i.vOutro, QStringLiteral("Outras Despesas Acessórias"));
    g.wGrupo(QStringLiteral("/ICMSTot"));
  }
  if (Completo()) valor("W11", "vCFe", t.vCFe, QStringLiteral("Valor Total do CF-e"));
  const pcnCFe::TISSQNtot& s = t.ISSQNtot;
  if (Completo() && Positivo({s.vBC, s.vISS, s.vPIS, s.vCOFINS, s.vPISST, s.vCOFINSST})) {
    g.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
    valor("W13", "vBC", s.vBC, QStringLiteral("Valor da BC do ICMS"));
    valor("W14", "vISS", s.vISS, QStringLiteral("Valor do Imposto sobre Serviço"));
    valor("W15", "vPIS", s.vPIS, QStringLiteral("Valor do PIS"));
    valor("W16", "vCOFINS", s.vCOFINS, QStringLiteral("Valor do COFINS"));
    valor("W17", "vPISST", s.vPISST, QStringLiteral("Valor do PIS ST"));
    valor("W18", "vCOFINSST", s.vCOFINSST, QStringLiteral("Valor do COFINS ST"));
    g.wGrupo(QStringLiteral("/ISSQNtot"));
  }
  const pcnCFe::TDescAcrEntr& d = t.DescAcrEntr;
  // The group needs a discount or a surcharge above zero. Both fields are passed with occurrence 0
  // because normally just one of them has a value.
  if (Positivo({d.vDescSubtot, d.vAcresSubtot})) {
    g.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
    valor("W20", "vDescSubtot", d.vDescSubtot, QStringLiteral("Valor de Desconto sobre Subtotal"), 0);
    valor("W21", "vAcresSubtot", d.vAcresSubtot, QStringLiteral("Valor de Acréscimo sobre Subtotal"), 0);
    g.wGrupo(QStringLiteral("/DescAcrEntr"));
  }
  valor("W22", "vCFeLei12741", t.vCFeLei12741, QStringLiteral("Valor aproximado dos tributos do CFe-SAT – Lei 12741/12."));
  g.wGrupo(QStringLiteral("/total"));
}

// Writes the payments, one MP element for each, and the change given to the customer in the
// complete document. The pgto group is present even when the list is empty.
void TCFeW::GerarPagto() {
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
  // More than 10 payments add one alert before the loop, but the loop still writes them all: 11
  // payments give 11 MP elements.
  if (CFe.Pagto.Count() > 10)
    g.wAlerta(QStringLiteral("WA02"), QStringLiteral("MP"), QStringLiteral("Grupo de informações sobre Pagamento do CFe"),
              kMaximo10);
  for (int i = 0; i < CFe.Pagto.Count(); ++i) {
    const pcnCFe::TMPCollectionItem& mp = CFe.Pagto[i];
    g.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
    g.wCampo(tcStr, QStringLiteral("WA03"), QStringLiteral("cMP"), 2, 2, 0, CodigoMPToStr(mp.cMP),
             QStringLiteral("Código do Meio de Pagamento"));
    g.wCampo(tcDe2, QStringLiteral("WA04"), QStringLiteral("vMP"), 3, 15, 1, mp.vMP,
             QStringLiteral("Valor do Meio de Pagamento"));
    g.wCampo(tcInt, QStringLiteral("WA05"), QStringLiteral("cAdmC"), 3, 3, 0, mp.cAdmC,
             QStringLiteral("Credenciadora de cartão de débito ou crédito"));
    g.wGrupo(QStringLiteral("/MP"));
  }
  if (Completo())
    g.wCampo(tcDe2, QStringLiteral("WA06"), QStringLiteral("vTroco"), 3, 15, 1, CFe.Pagto.vTroco,
             QStringLiteral("Valor do troco"));
  g.wGrupo(QStringLiteral("/pgto"));
}

void TCFeW::GerarInfAdic() {
  const pcnCFe::TInfAdic& inf = CFe.InfAdic;
  // Blanks alone do not count as complementary text. The test looks at the notes in InfAdic, so
  // the document-level list in CFe.obsFisco has no influence on whether this group is opened.
  if (inf.infCpl.trimmed().isEmpty() && inf.obsFisco.Count() == 0) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
  // The complementary text keeps its runs of blanks (receipt layout).
  const bool retirarEspacos = g.Opcoes.RetirarEspacos;
  // The option belongs to the shared generator, so it has to be put back after this one field or
  // the later fields would keep their blanks too.
  g.Opcoes.RetirarEspacos = false;
  try {
    g.wCampo(tcStr, QStringLiteral("Z02"), QStringLiteral("infCpl"), 1, 5000, 0, inf.infCpl,
             QStringLiteral("Informações complementares de interesse do contribuinte"));
  } catch (...) {
    // The option is also restored when writing the field throws, because the generator outlives
    // this call. The exception then continues to the caller.
    g.Opcoes.RetirarEspacos = retirarEspacos;
    throw;
  }
  g.Opcoes.RetirarEspacos = retirarEspacos;
  if (CFe.infCFe.versaoDadosEnt <= pcnCFe::kVersao007 && Completo()) GerarObsFisco(inf.obsFisco, false);
  g.wGrupo(QStringLiteral("/infAdic"));
}

// Writes the notes for the tax authority and serves both places where they can appear.
// NivelDocumento changes just the field ids used in alerts and fields, ZA for the document level
// and Z for the notes inside infAdic; the tags are the same.
void TCFeW::GerarObsFisco(const pcnCFe::TobsFiscoCollection& Notas, bool NivelDocumento) {
  if (!Completo()) return;
  TGerador& g = Gerador;
  const QString idLista = NivelDocumento ? QStringLiteral("ZA01") : QStringLiteral("Z03");
  const QString idNota = NivelDocumento ? QStringLiteral("ZA02") : QStringLiteral("Z04");
  const QString idTexto = NivelDocumento ? QStringLiteral("ZA03") : QStringLiteral("Z05");
  if (Notas.Count() > 10)
    g.wAlerta(idLista, QStringLiteral("obsFisco"), QStringLiteral("Observações de interesse do fisco"), kMaximo10);
  for (int i = 0; i < Notas.Count(); ++i) {
    const pcnCFe::TobsFiscoCollectionItem& nota = Notas[i];
    // The name is trimmed once and this copy is used for the attribute and for both checks below,
    // so blanks at the ends do not count towards the limit.
    const QString campo = nota.xCampo.trimmed();
    g.wGrupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(pcnCFeW::EscaparAtributo(campo)), idNota);
    // The size is measured before escaping: "A&B" counts as 3 characters although the attribute
    // holds "A&amp;B". A name of 20 characters is accepted and one of 21 gives an alert. In either
    // error case the note is still written, with the long name uncut or the attribute empty.
    if (campo.size() > 20)
      g.wAlerta(idNota, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"), kTamanhoMaior);
    else if (campo.isEmpty())
      g.wAlerta(idNota, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"), kNenhumValor);
    g.wCampo(tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, nota.xTexto, QStringLiteral("Conteúdo do Campo"));
    g.wGrupo(QStringLiteral("/obsFisco"));
  }
}
