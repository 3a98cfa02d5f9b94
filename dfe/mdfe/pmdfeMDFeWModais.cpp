// The modal groups of the MDF-e writer: infModal and, inside it, the one
// group of the document's modal (road, air, water or rail).
#include "dfe/mdfe/pmdfeMDFeW.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"

using pmdfeMDFe::Taereo;
using pmdfeMDFe::Taquav;
using pmdfeMDFe::TdispCollectionItem;
using pmdfeMDFe::Tferrov;
using pmdfeMDFe::TinfANTT;
using pmdfeMDFe::Tprop;
using pmdfeMDFe::Trodo;
using pmdfeMDFe::TvagCollectionItem;
using pmdfeMDFe::TvalePed;
using pmdfeMDFe::TveicReboqueCollection;
using pmdfeMDFe::TveicReboqueCollectionItem;
using pmdfeMDFe::TveicTracao;

namespace {

// Description texts that recur across the groups below, kept here so that a field has the same
// wording wherever it is written. They travel beside the tag in each wCampo call, so rewording one
// changes no element name.
const QString kDescRNTRC = QStringLiteral("Registro Nacional de Transportadores Rodoviários de Carga");
const QString kDescCIOT = QStringLiteral("Código Identificador da Operação de Transporte");
const QString kDescUFModal = QStringLiteral("Código do UF (Unidade da Federação)");
const QString kDescNome = QStringLiteral("Razão Social ou Nome");
const QString kDescCodInt = QStringLiteral("Código interno do veículo");
const QString kDescPlaca = QStringLiteral("Placa do Veículo");
const QString kDescTara = QStringLiteral("Tara em KG");
const QString kDescCapKG = QStringLiteral("Capacidade em KG");
const QString kDescCapM3 = QStringLiteral("Capacidade em m3");
const QString kDescCarroceria = QStringLiteral("Tipo de Carroceria");
// Placeholder description shared by the three wagon fields that are written only for the newer
// layout in GerarFerrov.
const QString kDescAsteriscos = QStringLiteral("****");

}  // namespace

// Wraps exactly one modal group, picked by Ide.modal. VersaoDF must already be settled when this
// runs, because both the versaoModal attribute and the V300() tests in the modal methods depend on
// it.
void TMDFeW::GerarInfModal() {
  // The attribute is part of the text given to wGrupo, so the opening call carries the whole start
  // tag, while the closing call below names the element alone.
  Gerador.wGrupo(QStringLiteral("infModal versaoModal=\"") + VersaoModalMDFeToStr(VersaoDF, MDFe.Ide.modal) +
                     QLatin1Char('"'),
                 QStringLiteral("#041"));
  // There is no default branch: a modal outside these four values would leave infModal with no
  // group inside. A new modal needs its case here as well as its own method.
  switch (MDFe.Ide.modal) {
    case moRodoviario: GerarRodo(); break;
    case moAereo: GerarAereo(); break;
    case moAquaviario: GerarAquav(); break;
    case moFerroviario: GerarFerrov(); break;
  }
  Gerador.wGrupo(QStringLiteral("/infModal"));
}

// The two layouts keep the same data in different places. 3.00 takes the registration, CIOT and
// toll data from rodo.infANTT and writes them ahead of the vehicles; 1.00 takes them from rodo
// itself and writes the toll group after the vehicles. Filling only the fields of the other layout
// therefore leaves these elements without data. The order of the calls is the order of the
// elements in the XML, so it must not be rearranged.
void TMDFeW::GerarRodo() {
  TGerador& g = Gerador;
  const Trodo& r = MDFe.rodo;
  g.wGrupo(QStringLiteral("rodo"), QStringLiteral("#01"));
  if (V300()) {
    GerarInfANTT();
  } else {
    // The three numbers in a wCampo call are the minimum size, the maximum size and the
    // occurrence: here exactly 8 characters, and 0 because the field is optional. Reducing the
    // value to its digits first keeps punctuation from counting towards the 8.
    g.wCampo(tcStr, QStringLiteral("#02"), QStringLiteral("RNTRC"), 8, 8, 0, SomenteNumeros(r.RNTRC), kDescRNTRC);
    g.wCampo(tcStr, QStringLiteral("#03"), QStringLiteral("CIOT"), 12, 12, 0, r.CIOT, kDescCIOT);
  }
  GerarVeicTracao();
  GerarVeicReboque();
  // The 1.00 position of the toll group. For 3.00 the same method has already been called from
  // GerarInfANTT with infANTT.valePed, so the condition prevents a second group.
  if (!V300()) GerarValePed(r.valePed);
  g.wCampo(tcStr, QStringLiteral("#45"), QStringLiteral("codAgPorto"), 1, 16, 0, r.codAgPorto,
           QStringLiteral("Código de Agendamento no Porto"));
  // Seals of the road modal exist only in 3.00; for 1.00 any entries in lacRodo are left out
  // without an alert from this method.
  if (V300()) {
    for (int i = 0; i < r.lacRodo.Count(); ++i) {
      g.wGrupo(QStringLiteral("lacRodo"), QStringLiteral("#57"));
      g.wCampo(tcStr, QStringLiteral("#58"), QStringLiteral("nLacre"), 1, 20, 1, r.lacRodo[i].nLacre,
               QStringLiteral("Número dos Lacres"));
      g.wGrupo(QStringLiteral("/lacRodo"));
    }
    // The count is checked after the loop, so the limit never shortens the output: all entries are
    // written, and Contagem then receives the real quantity together with the maximum of 990. The
    // other lists in these groups follow the same pattern.
    Contagem(r.lacRodo.Count(), 990, QStringLiteral("#57"), QStringLiteral("lacRodo"));
  }
  g.wGrupo(QStringLiteral("/rodo"));
}

// Writes the 3.00 group with registration, CIOT entries, toll vouchers and contractors, in that
// order. It reads only rodo.infANTT, not the fields of the same name directly under rodo.
void TMDFeW::GerarInfANTT() {
  TGerador& g = Gerador;
  const TinfANTT& a = MDFe.rodo.infANTT;
  // Nothing is written when all four sources are empty, which avoids an empty infANTT element. One
  // of them is enough to open the group: a single contractor with no RNTRC still produces it,
  // since RNTRC is optional inside. A new child of this group must be added to this test too, or
  // it would be lost when it is the only one filled.
  if (a.RNTRC.isEmpty() && a.infCIOT.Count() == 0 && a.valePed.disp.Count() == 0 && a.infContratante.Count() == 0)
    return;
  g.wGrupo(QStringLiteral("infANTT"), QStringLiteral("#02"));
  g.wCampo(tcStr, QStringLiteral("#02"), QStringLiteral("RNTRC"), 8, 8, 0, SomenteNumeros(a.RNTRC), kDescRNTRC);
  for (int i = 0; i < a.infCIOT.Count(); ++i) {
    g.wGrupo(QStringLiteral("infCIOT"), QStringLiteral("#04"));
    g.wCampo(tcStr, QStringLiteral("#05"), QStringLiteral("CIOT"), 12, 12, 0, a.infCIOT[i].CIOT, kDescCIOT);
    // One model field serves both kinds of document number; the first id belongs to the CNPJ and
    // the second to the CPF.
    g.wCampoCNPJCPF(QStringLiteral("#06"), QStringLiteral("#07"), a.infCIOT[i].CNPJCPF, true, true);
    g.wGrupo(QStringLiteral("/infCIOT"));
  }
  Contagem(a.infCIOT.Count(), 990, QStringLiteral("#04"), QStringLiteral("infCIOT"));
  GerarValePed(a.valePed);
  for (int i = 0; i < a.infContratante.Count(); ++i) {
    g.wGrupo(QStringLiteral("infContratante"), QStringLiteral("#15"));
    g.wCampoCNPJCPF(QStringLiteral("#16"), QStringLiteral("#17"), a.infContratante[i].CNPJCPF, true, true);
    g.wGrupo(QStringLiteral("/infContratante"));
  }
  Contagem(a.infContratante.Count(), 990, QStringLiteral("#15"), QStringLiteral("infContratante"));
  g.wGrupo(QStringLiteral("/infANTT"));
}

// The 3.00 form (CPFPg for a payer that is not a CNPJ, vValePed) or the 1.00 form.
void TMDFeW::GerarValePed(const TvalePed& ValePed) {
  // An empty list writes no valePed element at all, so both callers can call this without testing
  // first.
  if (ValePed.disp.Count() == 0) return;
  TGerador& g = Gerador;
  const QString descPg = QStringLiteral("CNPJ do responsável pelo pagamento do Vale-Pedágio");
  g.wGrupo(QStringLiteral("valePed"), QStringLiteral("#23"));
  for (int i = 0; i < ValePed.disp.Count(); ++i) {
    const TdispCollectionItem& d = ValePed.disp[i];
    g.wGrupo(QStringLiteral("disp"), QStringLiteral("#24"));
    g.wCampo(tcStr, QStringLiteral("#25"), QStringLiteral("CNPJForn"), 14, 14, 1, d.CNPJForn,
             QStringLiteral("CNPJ da empresa fornecedora do Vale-Pedágio"));
    // The payer's element is chosen by the length of CNPJPg. In 3.00, 14 characters give CNPJPg,
    // while 11 characters give CPFPg; an empty value also takes the CPFPg branch, where the
    // occurrence of 0 makes it optional. In 1.00 the first test is enough and the element is
    // CNPJPg whatever the length.
    if (!V300() || d.CNPJPg.size() == 14)
      g.wCampo(tcStr, QStringLiteral("#26"), QStringLiteral("CNPJPg"), 14, 14, 0, d.CNPJPg, descPg);
    else
      g.wCampo(tcStr, QStringLiteral("#26"), QStringLiteral("CPFPg"), 11, 11, 0, d.CNPJPg, descPg);
    g.wCampo(tcStr, QStringLiteral("#27"), QStringLiteral("nCompra"), 1, 20, 1, d.nCompra,
             QStringLiteral("Número do comprovante de compra"));
    // The voucher's value belongs to 3.00 only, where it is required; 1.00 ends each disp with
    // nCompra.
    if (V300())
      g.wCampo(tcDe2, QStringLiteral("#20"), QStringLiteral("vValePed"), 1, 15, 1, d.vValePed,
               QStringLiteral("Valor do Vale-Pedagio"));
    g.wGrupo(QStringLiteral("/disp"));
  }
  Contagem(ValePed.disp.Count(), 990, QStringLiteral("#24"), QStringLiteral("disp"));
  g.wGrupo(QStringLiteral("/valePed"));
}

// Writes the owner of a vehicle for both the tractor and the trailers. The elements are the same
// in both cases; Reboque changes only the ids passed along with them.
void TMDFeW::GerarProp(const Tprop& Prop, bool Reboque) {
  // The owner group is optional as a whole and is skipped when document, RNTRC and name are all
  // blank. IE, UF and tpProp do not count: an owner with only a UF filled in is not written. Once
  // one of the three is present, the required fields below are checked as usual.
  if (Prop.CNPJCPF.isEmpty() && Prop.RNTRC.isEmpty() && Prop.xNome.isEmpty()) return;
  TGerador& g = Gerador;
  // Picks the field id by vehicle kind, tractor first and trailer second. For RNTRC, id("#13",
  // "#33") gives #13 when Reboque is false and #33 when it is true.
  auto id = [Reboque](const char* tracao, const char* reboque) {
    return QString::fromLatin1(Reboque ? reboque : tracao);
  };
  g.wGrupo(QStringLiteral("prop"), id("#32", "#30"));
  g.wCampoCNPJCPF(id("#11", "#31"), id("#12", "#32"), Prop.CNPJCPF, true, true);
  g.wCampo(tcStr, id("#13", "#33"), QStringLiteral("RNTRC"), 8, 8, 1, SomenteNumeros(Prop.RNTRC), kDescRNTRC);
  g.wCampo(tcStr, id("#14", "#34"), QStringLiteral("xNome"), 2, 60, 1, Prop.xNome, kDescNome);
  const QString descIE = QStringLiteral("Inscrição Estadual");
  // Blank and ISENTO must be caught before the digits are extracted, since ISENTO has none and
  // would end up empty. The minimum of 0 lets a blank registration through; any other value is
  // reduced to digits and must have 2 to 14 of them.
  if (Prop.IE.isEmpty() || Prop.IE == QLatin1String("ISENTO"))
    g.wCampo(tcStr, id("#15", "#35"), QStringLiteral("IE"), 0, 14, 1, Prop.IE, descIE);
  else
    g.wCampo(tcStr, id("#15", "#35"), QStringLiteral("IE"), 2, 14, 1, SomenteNumeros(Prop.IE), descIE);
  g.wCampo(tcStr, id("#16", "#36"), QStringLiteral("UF"), 2, 2, 1, Prop.UF, kDescUFModal);
  // A size check alone would accept any two letters, so the code is also tested for being a real
  // UF. The element has already been written at this point; the test only adds an alert.
  if (!UFValida(Prop.UF))
    g.wAlerta(id("#16", "#36"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), QStringLiteral("Conteúdo inválido"));
  g.wCampo(tcStr, id("#17", "#37"), QStringLiteral("tpProp"), 1, 1, 1, PropToStr(Prop.tpProp),
           QStringLiteral("Tipo de Proprietário"));
  g.wGrupo(QStringLiteral("/prop"));
}

// The tractor is written unconditionally, so a road manifest with no vehicle data still gets the
// group, with its required fields checked. The owner and the drivers sit between the capacities
// and the wheel and body types, and that sequence is part of the layout.
void TMDFeW::GerarVeicTracao() {
  TGerador& g = Gerador;
  const TveicTracao& v = MDFe.rodo.veicTracao;
  g.wGrupo(QStringLiteral("veicTracao"), QStringLiteral("#04"));
  g.wCampo(tcStr, QStringLiteral("#05"), QStringLiteral("cInt"), 1, 10, 0, v.cInt, kDescCodInt);
  g.wCampo(tcStr, QStringLiteral("#06"), QStringLiteral("placa"), 1, 7, 1, v.placa, kDescPlaca);
  g.wCampo(tcStr, QStringLiteral("#06a"), QStringLiteral("RENAVAM"), 9, 11, 0, v.RENAVAM, QStringLiteral("RENAVAM"));
  // For whole numbers the sizes count digits: a tare of 7500 has 4, within the 1 to 6 allowed,
  // which makes 999999 the largest value that fits.
  g.wCampo(tcInt, QStringLiteral("#07"), QStringLiteral("tara"), 1, 6, 1, v.tara, kDescTara);
  g.wCampo(tcInt, QStringLiteral("#08"), QStringLiteral("capKG"), 1, 6, 0, v.capKG, kDescCapKG);
  g.wCampo(tcInt, QStringLiteral("#09"), QStringLiteral("capM3"), 1, 3, 0, v.capM3, kDescCapM3);
  GerarProp(v.prop, false);
  for (int i = 0; i < v.condutor.Count(); ++i) {
    g.wGrupo(QStringLiteral("condutor"), QStringLiteral("#18"));
    g.wCampo(tcStr, QStringLiteral("#19"), QStringLiteral("xNome"), 2, 60, 1, v.condutor[i].xNome, kDescNome);
    g.wCampo(tcStr, QStringLiteral("#20"), QStringLiteral("CPF"), 11, 11, 1, v.condutor[i].CPF, QStringLiteral("CPF"));
    g.wGrupo(QStringLiteral("/condutor"));
  }
  // At most 10 drivers are expected; an empty list simply produces no condutor element.
  Contagem(v.condutor.Count(), 10, QStringLiteral("#18"), QStringLiteral("condutor"));
  g.wCampo(tcStr, QStringLiteral("#21"), QStringLiteral("tpRod"), 2, 2, 1, TipoRodadoToStr(v.tpRod),
           QStringLiteral("Tipo de Rodado"));
  g.wCampo(tcStr, QStringLiteral("#22"), QStringLiteral("tpCar"), 2, 2, 1, TipoCarroceriaToStr(v.tpCar),
           kDescCarroceria);
  g.wCampo(tcStr, QStringLiteral("#23"), QStringLiteral("UF"), 2, 2, 1, v.UF, kDescUFModal);
  g.wGrupo(QStringLiteral("/veicTracao"));
}

// Writes one veicReboque per trailer and nothing when there are none. The fields resemble the
// tractor's, but capKG is required here and optional there, and there are neither drivers nor a
// wheel type, so the two methods cannot simply be merged.
void TMDFeW::GerarVeicReboque() {
  TGerador& g = Gerador;
  const TveicReboqueCollection& reboques = MDFe.rodo.veicReboque;
  for (int i = 0; i < reboques.Count(); ++i) {
    const TveicReboqueCollectionItem& v = reboques[i];
    g.wGrupo(QStringLiteral("veicReboque"), QStringLiteral("#24"));
    g.wCampo(tcStr, QStringLiteral("#25"), QStringLiteral("cInt"), 1, 10, 0, v.cInt, kDescCodInt);
    g.wCampo(tcStr, QStringLiteral("#26"), QStringLiteral("placa"), 1, 7, 1, v.placa, kDescPlaca);
    g.wCampo(tcStr, QStringLiteral("#26a"), QStringLiteral("RENAVAM"), 9, 11, 0, v.RENAVAM, QStringLiteral("RENAVAM"));
    g.wCampo(tcInt, QStringLiteral("#27"), QStringLiteral("tara"), 1, 6, 1, v.tara, kDescTara);
    g.wCampo(tcInt, QStringLiteral("#28"), QStringLiteral("capKG"), 1, 6, 1, v.capKG, kDescCapKG);
    g.wCampo(tcInt, QStringLiteral("#29"), QStringLiteral("capM3"), 1, 3, 0, v.capM3, kDescCapM3);
    GerarProp(v.prop, true);
    g.wCampo(tcStr, QStringLiteral("#38"), QStringLiteral("tpCar"), 2, 2, 1, TipoCarroceriaToStr(v.tpCar),
             kDescCarroceria);
    g.wCampo(tcStr, QStringLiteral("#39"), QStringLiteral("UF"), 2, 2, 1, v.UF, kDescUFModal);
    g.wGrupo(QStringLiteral("/veicReboque"));
  }
  // With 4 trailers, all 4 groups are already in the XML when the quantity 4 is compared with the
  // maximum of 3.
  Contagem(reboques.Count(), 3, QStringLiteral("#24"), QStringLiteral("veicReboque"));
}

// The air group has the same fields in both layouts, so there is no version test here.
void TMDFeW::GerarAereo() {
  TGerador& g = Gerador;
  const Taereo& a = MDFe.aereo;
  g.wGrupo(QStringLiteral("aereo"), QStringLiteral("#01"));
  g.wCampo(tcInt, QStringLiteral("#02"), QStringLiteral("nac"), 1, 4, 1, a.nac,
           QStringLiteral("Marca da Nacionalidade da Aeronave"));
  g.wCampo(tcInt, QStringLiteral("#03"), QStringLiteral("matr"), 1, 6, 1, a.matr,
           QStringLiteral("Marca da Matricula da Aeronave"));
  g.wCampo(tcStr, QStringLiteral("#04"), QStringLiteral("nVoo"), 5, 9, 1, a.nVoo, QStringLiteral("Número do Vôo"));
  g.wCampo(tcStr, QStringLiteral("#05"), QStringLiteral("cAerEmb"), 3, 4, 1, a.cAerEmb,
           QStringLiteral("Aeródromo de Embarque"));
  g.wCampo(tcStr, QStringLiteral("#06"), QStringLiteral("cAerDes"), 3, 4, 1, a.cAerDes,
           QStringLiteral("Aeródromo de Destino"));
  // The flight date is the only optional field of this group. Its size of 10 is a four-digit year,
  // two digits each for month and day, and two separators.
  g.wCampo(tcDat, QStringLiteral("#07"), QStringLiteral("dVoo"), 10, 10, 0, QVariant(a.dVoo),
           QStringLiteral("Data do Vôo"));
  g.wGrupo(QStringLiteral("/aereo"));
}

// Writes the vessel and voyage fields, then the lists of loading terminals, unloading terminals,
// convoy vessels, empty cargo units and empty transport units. Each list is omitted when empty and
// has its own limit. Several elements depend on the layout version, so a new field needs its place
// in the sequence and its version decided together.
void TMDFeW::GerarAquav() {
  TGerador& g = Gerador;
  const Taquav& a = MDFe.aquav;
  g.wGrupo(QStringLiteral("aquav"), QStringLiteral("#01"));
  // The two layouts identify the vessel's side differently: 1.00 requires the agency's CNPJ and
  // 3.00 requires irin. Exactly one of the two calls is made per document.
  if (!V300())
    g.wCampo(tcStr, QStringLiteral("#02"), QStringLiteral("CNPJAgeNav"), 14, 14, 1, a.CNPJAgeNav,
             QStringLiteral("CNPJ da Agência de Navegação"));
  if (V300())
    g.wCampo(tcStr, QStringLiteral("#03"), QStringLiteral("irin"), 1, 10, 1, a.irin,
             QStringLiteral("Irin do navio sempre deverá ser informado"));
  g.wCampo(tcStr, QStringLiteral("#04"), QStringLiteral("tpEmb"), 2, 2, 1, a.tpEmb, QStringLiteral("Tipo de Embarcação"));
  g.wCampo(tcStr, QStringLiteral("#05"), QStringLiteral("cEmbar"), 1, 10, 1, a.cEmbar,
           QStringLiteral("Código da Embarcação"));
  g.wCampo(tcStr, QStringLiteral("#06"), QStringLiteral("xEmbar"), 1, 60, 1, a.xEmbar,
           QStringLiteral("Nome da Embarcação"));
  g.wCampo(tcStr, QStringLiteral("#07"), QStringLiteral("nViag"), 1, 10, 1, a.nViagem, QStringLiteral("Número da Viagem"));
  g.wCampo(tcStr, QStringLiteral("#08"), QStringLiteral("cPrtEmb"), 1, 5, 1, a.cPrtEmb,
           QStringLiteral("Código do Porto de Embarque"));
  g.wCampo(tcStr, QStringLiteral("#09"), QStringLiteral("cPrtDest"), 1, 5, 1, a.cPrtDest,
           QStringLiteral("Código do Porto de Destino"));
  // Transshipment port and navigation type are optional additions of 3.00; in 1.00 the model's
  // values are ignored.
  if (V300()) {
    g.wCampo(tcStr, QStringLiteral("#10"), QStringLiteral("prtTrans"), 1, 60, 0, a.prtTrans,
             QStringLiteral("Porto de Transbordo"));
    g.wCampo(tcStr, QStringLiteral("#11"), QStringLiteral("tpNav"), 1, 1, 0, TipoNavegacaoToStr(a.tpNav),
             QStringLiteral("Tipo de Navegação"));
  }
  for (int i = 0; i < a.infTermCarreg.Count(); ++i) {
    g.wGrupo(QStringLiteral("infTermCarreg"), QStringLiteral("#12"));
    g.wCampo(tcStr, QStringLiteral("#13"), QStringLiteral("cTermCarreg"), 1, 8, 1, a.infTermCarreg[i].cTermCarreg,
             QStringLiteral("Código do Terminal de Carregamento"));
    g.wCampo(tcStr, QStringLiteral("#13"), QStringLiteral("xTermCarreg"), 1, 60, 1, a.infTermCarreg[i].xTermCarreg,
             QStringLiteral("Nome do Terminal de Carregamento"));
    g.wGrupo(QStringLiteral("/infTermCarreg"));
  }
  Contagem(a.infTermCarreg.Count(), 5, QStringLiteral("#12"), QStringLiteral("infTermCarreg"));
  for (int i = 0; i < a.infTermDescarreg.Count(); ++i) {
    g.wGrupo(QStringLiteral("infTermDescarreg"), QStringLiteral("#14"));
    g.wCampo(tcStr, QStringLiteral("#15"), QStringLiteral("cTermDescarreg"), 1, 8, 1,
             a.infTermDescarreg[i].cTermDescarreg, QStringLiteral("Código do Terminal de Descarregamento"));
    g.wCampo(tcStr, QStringLiteral("#15"), QStringLiteral("xTermDescarreg"), 1, 60, 1,
             a.infTermDescarreg[i].xTermDescarreg, QStringLiteral("Nome do Terminal de Descarregamento"));
    g.wGrupo(QStringLiteral("/infTermDescarreg"));
  }
  Contagem(a.infTermDescarreg.Count(), 5, QStringLiteral("#14"), QStringLiteral("infTermDescarreg"));
  for (int i = 0; i < a.infEmbComb.Count(); ++i) {
    g.wGrupo(QStringLiteral("infEmbComb"), QStringLiteral("#16"));
    g.wCampo(tcStr, QStringLiteral("#17"), QStringLiteral("cEmbComb"), 1, 10, 1, a.infEmbComb[i].cEmbComb,
             QStringLiteral("Código da Embarcação do comboio"));
    // Only 3.00 names the barge; for 1.00 each infEmbComb holds the vessel code alone.
    if (V300())
      g.wCampo(tcStr, QStringLiteral("#18"), QStringLiteral("xBalsa"), 1, 60, 1, a.infEmbComb[i].xBalsa,
               QStringLiteral("Identificador da Balsa"));
    g.wGrupo(QStringLiteral("/infEmbComb"));
  }
  Contagem(a.infEmbComb.Count(), 30, QStringLiteral("#16"), QStringLiteral("infEmbComb"));
  for (int i = 0; i < a.infUnidCargaVazia.Count(); ++i) {
    g.wGrupo(QStringLiteral("infUnidCargaVazia"), QStringLiteral("#019"));
    g.wCampo(tcStr, QStringLiteral("#020"), QStringLiteral("idUnidCargaVazia"), 1, 20, 1,
             a.infUnidCargaVazia[i].idUnidCargaVazia, QStringLiteral("Identificação da Unidade de Carga"));
    g.wCampo(tcStr, QStringLiteral("#021"), QStringLiteral("tpUnidCargaVazia"), 1, 1, 1,
             UnidCargaToStr(a.infUnidCargaVazia[i].tpUnidCargaVazia), QStringLiteral("Tipo de Unidade de Carga"));
    g.wGrupo(QStringLiteral("/infUnidCargaVazia"));
  }
  Contagem(a.infUnidCargaVazia.Count(), 999, QStringLiteral("#019"), QStringLiteral("infUnidCargaVazia"));
  // Empty cargo units above are written for both layouts, but empty transport units only for 3.00.
  // The count check stays inside the condition so that a list which is not written raises no
  // alert.
  if (V300()) {
    for (int i = 0; i < a.infUnidTranspVazia.Count(); ++i) {
      g.wGrupo(QStringLiteral("infUnidTranspVazia"), QStringLiteral("#022"));
      g.wCampo(tcStr, QStringLiteral("#023"), QStringLiteral("idUnidTranspVazia"), 1, 20, 1,
               a.infUnidTranspVazia[i].idUnidTranspVazia, QStringLiteral("Identificação da Unidade de Transporte"));
      g.wCampo(tcStr, QStringLiteral("#024"), QStringLiteral("tpUnidTranspVazia"), 1, 1, 1,
               UnidTranspToStr(a.infUnidTranspVazia[i].tpUnidTranspVazia),
               QStringLiteral("Tipo de Unidade de Transporte"));
      g.wGrupo(QStringLiteral("/infUnidTranspVazia"));
    }
    Contagem(a.infUnidTranspVazia.Count(), 999, QStringLiteral("#022"), QStringLiteral("infUnidTranspVazia"));
  }
  g.wGrupo(QStringLiteral("/aquav"));
}

// The train header is closed before the wagons begin, so each vag is a sibling of trem inside
// ferrov, not a child of it.
void TMDFeW::GerarFerrov() {
  TGerador& g = Gerador;
  const Tferrov& f = MDFe.ferrov;
  g.wGrupo(QStringLiteral("ferrov"), QStringLiteral("#01"));
  g.wGrupo(QStringLiteral("trem"), QStringLiteral("#02"));
  g.wCampo(tcStr, QStringLiteral("#03"), QStringLiteral("xPref"), 1, 10, 1, f.xPref, QStringLiteral("Prefixo do Trem"));
  // The release time is required in 3.00 (occurrence 1) and optional in 1.00 (occurrence 0). It
  // goes through CampoDataHora instead of wCampo, like the writer's other date and time values.
  CampoDataHora(QStringLiteral("#04"), QStringLiteral("dhTrem"), f.dhTrem, V300() ? 1 : 0,
                QStringLiteral("Data e Hora de liberação do Trem na origem"));
  g.wCampo(tcStr, QStringLiteral("#05"), QStringLiteral("xOri"), 1, 3, 1, f.xOri, QStringLiteral("Origem do Trem"));
  g.wCampo(tcStr, QStringLiteral("#06"), QStringLiteral("xDest"), 1, 3, 1, f.xDest, QStringLiteral("Destino do Trem"));
  // The number of loaded wagons comes from the model as given; it is neither computed from nor
  // compared with the vag list written below.
  g.wCampo(tcInt, QStringLiteral("#07"), QStringLiteral("qVag"), 1, 3, 1, f.qVag,
           QStringLiteral("Quantidade de vagões carregados"));
  g.wGrupo(QStringLiteral("/trem"));
  for (int i = 0; i < f.vag.Count(); ++i) {
    const TvagCollectionItem& v = f.vag[i];
    g.wGrupo(QStringLiteral("vag"), QStringLiteral("#08"));
    // This test reads the version number in the model directly instead of calling V300(). With
    // versao 3.00 a wagon starts with pesoBC, pesoR and the optional tpVag; with 1.00 it starts at
    // serie.
    if (MDFe.infMDFe.versao >= 3) {
      g.wCampo(tcDe3, QStringLiteral("#09"), QStringLiteral("pesoBC"), 1, 7, 1, v.pesoBC, kDescAsteriscos);
      g.wCampo(tcDe3, QStringLiteral("#10"), QStringLiteral("pesoR"), 1, 7, 1, v.pesoR, kDescAsteriscos);
      g.wCampo(tcStr, QStringLiteral("#11"), QStringLiteral("tpVag"), 1, 3, 0, v.tpVag, kDescAsteriscos);
    }
    g.wCampo(tcStr, QStringLiteral("#12"), QStringLiteral("serie"), 3, 3, 1, v.serie, QStringLiteral("Número de série"));
    g.wCampo(tcInt, QStringLiteral("#13"), QStringLiteral("nVag"), 1, 8, 1, v.nVag,
             QStringLiteral("Número de Identificação do vagão"));
    // The position in the train is optional and is taken from the model, not from the loop index,
    // so the wagons are written in list order whatever nSeq says.
    g.wCampo(tcInt, QStringLiteral("#14"), QStringLiteral("nSeq"), 1, 3, 0, v.nSeq,
             QStringLiteral("Sequência do vagão na composição"));
    g.wCampo(tcDe3, QStringLiteral("#15"), QStringLiteral("TU"), 1, 7, 1, v.TU, QStringLiteral("Tonelada Útil"));
    g.wGrupo(QStringLiteral("/vag"));
  }
  Contagem(f.vag.Count(), 990, QStringLiteral("#08"), QStringLiteral("vag"));
  g.wGrupo(QStringLiteral("/ferrov"));
}
