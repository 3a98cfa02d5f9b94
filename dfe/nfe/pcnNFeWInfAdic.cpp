// The closing groups of the NF-e writer: infAdic, exporta, compra, cana and
// infRespTec.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilMarkup.h"

namespace {

// Turns the last sections of the NFe model into groups and fields on the shared Gerador, reading
// the model without changing it. Each method first tests whether its section holds data and
// returns with nothing written if it does not; otherwise it opens the group, writes the fields in
// sequence and closes the group by the same name after a slash. The sequence of calls matters,
// because the NF-e layout fixes the order of its elements. Counts and contents outside the limits
// checked here raise an alert, and the methods then carry on writing the data as it stands.
const QString kMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1");

// One obsCont or obsFisco: the xCampo attribute escaped like any value.
void GerarObservacao(TGerador& g, const QString& Tag, const QString& IdGrupo, const QString& IdCampo,
                     const QString& IdTexto, const QString& xCampo, const QString& xTexto) {
  // The attribute is built into the tag text itself, so a quote or an ampersand in xCampo has to
  // be escaped before it is joined in. The closing call at the end passes the bare Tag, since an
  // XML end tag cannot carry attributes.
  g.wGrupo(Tag + QStringLiteral(" xCampo=\"") + EscaparXML(xCampo) + QLatin1Char('"'), IdGrupo);
  const QString desc = QStringLiteral("Identificação do Campo");
  // The length is taken from the trimmed, unescaped text: "A&B" counts as 3 however long its
  // escaped form is, 20 characters pass and 21 raise the alert. Neither alert returns, so the
  // group and its xTexto are still written.
  if (xCampo.trimmed().size() > 20)
    g.wAlerta(IdCampo, QStringLiteral("xCampo"), desc, QStringLiteral("Tamanho maior que o máximo permitido"));
  else if (xCampo.trimmed().isEmpty())
    g.wAlerta(IdCampo, QStringLiteral("xCampo"), desc, QStringLiteral("Nenhum valor informado"));
  g.wCampo(tcStr, IdTexto, QStringLiteral("xTexto"), 1, 60, 1, xTexto, QStringLiteral("Conteúdo do Campo"));
  g.wGrupo(QLatin1Char('/') + Tag);
}

}  // namespace

void TNFeW::GerarInfAdic() {
  const pcnNFe::TInfAdic& a = NFe.InfAdic;
  // Texts made only of spaces count as empty, while a single entry in one of the three lists is
  // enough to open the group even when both texts are blank.
  if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() && a.obsCont.Count() == 0 &&
      a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
    return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
  g.wCampo(tcStr, QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
           QStringLiteral("Informações adicionais de interesse do Fisco"));
  g.wCampo(tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
           QStringLiteral("Informações complementares de interesse do contribuinte"));
  if (a.obsCont.Count() > 10)
    g.wAlerta(QStringLiteral("Z04"), QStringLiteral("obsCont"), QStringLiteral("Observações de interesse do contribuite"),
              kMaximo.arg(10));
  // The loop runs to Count, not to the limit: eleven entries give one alert, raised before the
  // loop, and eleven groups. The same holds for obsFisco below.
  for (int i = 0; i < a.obsCont.Count(); ++i)
    GerarObservacao(g, QStringLiteral("obsCont"), QStringLiteral("Z04"), QStringLiteral("ZO5"), QStringLiteral("Z06"),
                    a.obsCont[i].xCampo, a.obsCont[i].xTexto);
  if (a.obsFisco.Count() > 10)
    g.wAlerta(QStringLiteral("Z07"), QStringLiteral("obsFisco"), QStringLiteral("Observações de interesse do fisco"),
              kMaximo.arg(10));
  for (int i = 0; i < a.obsFisco.Count(); ++i)
    GerarObservacao(g, QStringLiteral("obsFisco"), QStringLiteral("Z07"), QStringLiteral("ZO8"), QStringLiteral("Z09"),
                    a.obsFisco[i].xCampo.trimmed(), a.obsFisco[i].xTexto);
  // Unlike the two lists above, procRef has no count check; each entry gets its own group with
  // both fields.
  for (int i = 0; i < a.procRef.Count(); ++i) {
    g.wGrupo(QStringLiteral("procRef"), QStringLiteral("Z10"));
    g.wCampo(tcStr, QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, a.procRef[i].nProc,
             QStringLiteral("Identificador do processo ou ato concessório"));
    g.wCampo(tcStr, QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1,
             IndicadorProcessoToStr(a.procRef[i].indProc), QStringLiteral("Indicador da origem do processo"));
    g.wGrupo(QStringLiteral("/procRef"));
  }
  g.wGrupo(QStringLiteral("/infAdic"));
}

void TNFeW::GerarExporta() {
  const pcnNFe::TExporta& e = NFe.exporta;
  // Layouts before 3.10 and those from 3.10 on keep the place of departure in different model
  // fields and under different tag names. This one flag picks the source fields here and the tags
  // below, so the two choices must stay in step.
  const bool antiga = VersaoAntes(3.10);
  const QString uf = antiga ? e.UFembarq : e.UFSaidaPais;
  const QString local = antiga ? e.xLocEmbarq : e.xLocExporta;
  // Joining the trimmed texts tests both at once: the group is dropped only if both are blank.
  // With just the UF filled in, it is opened and the location field is still passed on empty.
  // xLocDespacho plays no part in this test.
  if ((uf.trimmed() + local.trimmed()).isEmpty()) return;
  TGerador& g = Gerador;
  const QString tagUF = antiga ? QStringLiteral("UFEmbarq") : QStringLiteral("UFSaidaPais");
  const QString descUF = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
  g.wGrupo(QStringLiteral("exporta"), RegistroTXT("ZA01", "ZA"));
  g.wCampo(tcStr, QStringLiteral("ZA02"), tagUF, 2, 2, 1, uf, descUF);
  if (!UFValida(uf)) g.wAlerta(QStringLiteral("ZA02"), tagUF, descUF, QStringLiteral("Conteúdo inválido"));
  g.wCampo(tcStr, QStringLiteral("ZA03"), antiga ? QStringLiteral("xLocEmbarq") : QStringLiteral("xLocExporta"), 1, 60,
           1, local, QStringLiteral("Local onde ocorrerá o embarque dos produtos"));
  // xLocDespacho is passed on only from layout 3.10 onwards.
  if (!antiga)
    g.wCampo(tcStr, QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0, e.xLocDespacho,
             QStringLiteral("Local de Despacho"));
  g.wGrupo(QStringLiteral("/exporta"));
}

void TNFeW::GerarCompra() {
  const pcnNFe::TCompra& c = NFe.compra;
  // One filled text of the three is enough: with xPed "123" and the others blank, the joined text
  // is "123" and the group is written.
  if ((c.xNEmp.trimmed() + c.xPed.trimmed() + c.xCont.trimmed()).isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("compra"), RegistroTXT("ZB01", "ZB"));
  g.wCampo(tcStr, QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp, QStringLiteral("Nota de Empenho"));
  g.wCampo(tcStr, QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed, QStringLiteral("Pedido"));
  g.wCampo(tcStr, QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont, QStringLiteral("Contrato"));
  g.wGrupo(QStringLiteral("/compra"));
}

void TNFeW::GerarCana() {
  const pcnNFe::TCana& c = NFe.cana;
  // Only the two texts and the two lists decide whether there is a group; the totals and values
  // are not looked at, so amounts alone do not produce one.
  if (c.safra.trimmed().isEmpty() && c.ref.trimmed().isEmpty() && c.fordia.Count() == 0 && c.deduc.Count() == 0)
    return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("cana"), RegistroTXT("ZC01", "ZC"));
  g.wCampo(tcStr, QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra, QStringLiteral("Identificação da safra"));
  g.wCampo(tcStr, QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref, QStringLiteral("Mês e ano de referência"));
  if (c.fordia.Count() > 31)
    g.wAlerta(QStringLiteral("ZC04"), QStringLiteral("forDia"), QStringLiteral("Grupo de Fornecimento diário de cana"),
              kMaximo.arg(31));
  // The day goes into the opening tag as an attribute and the closing tag names forDia alone. More
  // than 31 rows raise one alert above but are all written, and days are neither sorted nor
  // checked for repeats.
  for (int i = 0; i < c.fordia.Count(); ++i) {
    g.wGrupo(QStringLiteral("forDia dia=\"%1\"").arg(c.fordia[i].dia), QStringLiteral("ZC04"));
    g.wCampo(tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1, c.fordia[i].qtde,
             QStringLiteral("Quantidade"));
    g.wGrupo(QStringLiteral("/forDia"));
  }
  // These totals come straight from the model and are not summed from the forDia rows, so whoever
  // fills the model must keep them consistent. They belong between the daily rows and the
  // deductions.
  g.wCampo(tcDe10, QStringLiteral("ZC07"), QStringLiteral("qTotMes"), 1, 21, 1, QVariant(c.qTotMes),
           QStringLiteral("Quantidade Total do Mês"));
  g.wCampo(tcDe10, QStringLiteral("ZC08"), QStringLiteral("qTotAnt"), 1, 21, 1, QVariant(c.qTotAnt),
           QStringLiteral("Quantidade Total Anterior"));
  g.wCampo(tcDe10, QStringLiteral("ZC09"), QStringLiteral("qTotGer"), 1, 21, 1, QVariant(c.qTotGer),
           QStringLiteral("Quantidade Total Geral"));
  if (c.deduc.Count() > 10)
    g.wAlerta(QStringLiteral("ZC10"), QStringLiteral("deduc"), QStringLiteral("Grupo de Deduções – Taxas e Contribuições"),
              kMaximo.arg(10));
  for (int i = 0; i < c.deduc.Count(); ++i) {
    g.wGrupo(QStringLiteral("deduc"), QStringLiteral("ZC10"));
    g.wCampo(tcStr, QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1, c.deduc[i].xDed,
             QStringLiteral("Descrição da Dedução"));
    g.wCampo(tcDe2, QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, 15, 1, c.deduc[i].vDed,
             QStringLiteral("Valor da Dedução"));
    g.wGrupo(QStringLiteral("/deduc"));
  }
  // As with the quantities, vFor, vTotDed and vLiqFor are passed on as stored; nothing here
  // subtracts the deductions from the supplies.
  g.wCampo(tcDe2, QStringLiteral("ZC13"), QStringLiteral("vFor"), 1, 15, 1, c.vFor, QStringLiteral("Valor dos Fornecimentos"));
  g.wCampo(tcDe2, QStringLiteral("ZC14"), QStringLiteral("vTotDed"), 1, 15, 1, c.vTotDed,
           QStringLiteral("Valor Total da Dedução"));
  g.wCampo(tcDe2, QStringLiteral("ZC15"), QStringLiteral("vLiqFor"), 1, 15, 1, c.vLiqFor,
           QStringLiteral("Valor Líquido dos Fornecimentos"));
  g.wGrupo(QStringLiteral("/cana"));
}

void TNFeW::GerarInfRespTec() {
  const pcnNFe::TinfRespTec& r = NFe.infRespTec;
  // The CNPJ alone decides whether the group exists; a contact, email or phone without it is not
  // written.
  if (r.CNPJ.isEmpty()) return;
  TGerador& g = Gerador;
  g.wGrupo(QStringLiteral("infRespTec"), QStringLiteral("ZD01"));
  // 1058 is the code this writer treats as Brazil, as PrepararMunicipioUF shows.
  g.wCampoCNPJ(QStringLiteral("#82"), r.CNPJ, 1058, true);
  g.wCampo(tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, r.xContato, QStringLiteral("Nome do Contato"));
  g.wCampo(tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, r.email, QStringLiteral("Endereço de Email"));
  g.wCampo(tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 7, 12, 1, r.fone, QStringLiteral("Telefone"));
  // Only the hash of the secret CSRT is ever written.
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    // Both the identifier and the CSRT must be set, so idCSRT and hashCSRT appear together or not
    // at all. The level opened here is closed inside the same branch, and the two calls must stay
    // paired.
    g.gtAbrirNivel(QStringLiteral("ZD07"));
    g.wCampo(tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
             QStringLiteral("Identificador CSRT - Código de Segurança do Responsável Técnico"));
    // The hash is calculated from the CSRT and FChaveNFe, so the access key must already be set
    // when this method runs.
    g.wCampo(tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1, CalcularHashCSRT(CSRT, FChaveNFe),
             QStringLiteral("Hash do CSRT - Código de Segurança do Responsável Técnico"));
    g.gtFecharNivel();
  }
  g.wGrupo(QStringLiteral("/infRespTec"));
}
