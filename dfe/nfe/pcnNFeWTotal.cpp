// Totals, transport, billing and payment of the NF-e writer: total with
// ICMSTot, ISSQNtot and retTrib; transp with its carrier, withholding,
// vehicle, trailers and volumes; cobr with fat and dup; pag.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/pcnAuxiliar.h"
#include "voza/base/VOZaUtilTexto.h"

namespace {

using pcnNFeW::Positivo;

// Each alert with this text comes after its field has been written, so the bad value stays in the
// XML and the alert reports it.
const QString kConteudoInvalidoTotal = QStringLiteral("Conteúdo inválido");
// The limit is filled in through QString::arg, so arg(5) ends the text with "Máximo 5". It serves
// the limits of trailers, duplicatas and payments.
const QString kMaximoOcorrencias = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo %1");
const QString kDescSiglaUF = QStringLiteral("Sigla da UF");
const QString kDescPlaca = QStringLiteral("Placa do Veículo");
const QString kDescRNTC = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");

// An amount with two decimals, 1 to 15 digits.
void Valor(TGerador& g, const char* Id, const char* Tag, int Ocorrencias, Currency Valor, const QString& Descricao) {
  // Ocorrencias decides what a zero does: with 1 the field is written as 0.00, with 0 it is left
  // out. A Currency of 123.4567 is written as 123.46. Inside this body the name Valor means the
  // amount, not the function.
  g.wCampo(tcDe2, QLatin1String(Id), QLatin1String(Tag), 1, 15, Ocorrencias, Valor, Descricao);
}

// placa, UF and RNTC of the vehicle and of each trailer.
void GerarVeiculo(TGerador& g, const QString& IdPlaca, const QString& IdUF, const QString& IdRNTC,
                  const pcnNFe::TVeiculoNFe& v) {
  // placa and UF have occurrence 1, so an entry that holds nothing but an RNTC still asks for both
  // of them.
  g.wCampo(tcStr, IdPlaca, QStringLiteral("placa"), 6, 7, 1, v.placa, kDescPlaca);
  g.wCampo(tcStr, IdUF, QStringLiteral("UF"), 2, 2, 1, v.UF, kDescSiglaUF);
  // The check follows the write on purpose of order: the UF goes out as given and the alert is
  // added to it.
  if (!UFValida(v.UF)) g.wAlerta(IdUF, QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalidoTotal);
  g.wCampo(tcStr, IdRNTC, QStringLiteral("RNTC"), 1, 20, 0, v.RNTC, kDescRNTC);
}

}  // namespace

// The order of the calls is the order of the elements in the XML, so a new field has to be placed
// where the layout expects it. A group name with a leading slash closes the group of that name.
// total and ICMSTot are written even when each amount is zero, while ISSQNtot and retTrib need a
// positive amount.
void TNFeW::GerarTotal() {
  TGerador& g = Gerador;
  const pcnNFe::TICMSTot& t = NFe.Total.ICMSTot;
  // Version gates, both inclusive: 2.00 sets neither, 3.10 sets de310 alone, and 4.00 sets both.
  // Code under de310 therefore also runs for 4.00.
  const bool de310 = !VersaoAntes(3.10);
  const bool de400 = !VersaoAntes(4.00);
  const QString descICMS = QStringLiteral("Valor do ICMS");
  g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
  g.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
  Valor(g, "W03", "vBC", 1, t.vBC, QStringLiteral("Valor da BC do ICMS"));
  Valor(g, "W04", "vICMS", 1, t.vICMS, descICMS);
  if (de310) {
    Valor(g, "W04a", "vICMSDeson", 1, t.vICMSDeson, QStringLiteral("Valor do ICMS Desoneração"));
    // In 3.10 each of the three has a TXT record of its own.
    const auto valorUFDest = [&](const char* Id, const char* Tag, Currency v) {
      // This lambda runs only under de310, so !de400 means 3.10 up to, but not including, 4.00.
      // Opening and closing test the same flag, which keeps the TXT levels balanced. The level is
      // opened even when the amount is zero and the XML field is left out.
      if (!de400) g.gtAbrirNivel(QString::fromLatin1(Id));
      Valor(g, Id, Tag, 0, v, descICMS);
      if (!de400) g.gtFecharNivel();
    };
    // Occurrence 0 inside the lambda: with zero amounts, vICMSDeson is followed directly by vFCP
    // in 4.00 and by vBCST in 3.10.
    valorUFDest("W04c", "vFCPUFDest", t.vFCPUFDest);
    valorUFDest("W04e", "vICMSUFDest", t.vICMSUFDest);
    valorUFDest("W04g", "vICMSUFRemet", t.vICMSUFRemet);
  }
  // Mandatory from 4.00, so a zero gives 0.00. In an older version an amount held in the model
  // does not reach the XML.
  if (de400)
    Valor(g, "W04h", "vFCP", 1, t.vFCP, QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  Valor(g, "W05", "vBCST", 1, t.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
  Valor(g, "W06", "vST", 1, t.vST, QStringLiteral("Valor TOTAL Icms substituição Tributária"));
  if (de400) {
    // These two fields share one description, so only the id and the tag tell their alerts apart.
    Valor(g, "W06a", "vFCPST", 1, t.vFCPST, QStringLiteral("Valor do FCP retido por Substituição Tributária"));
    Valor(g, "W06b", "vFCPSTRet", 1, t.vFCPSTRet, QStringLiteral("Valor do FCP retido por Substituição Tributária"));
  }
  Valor(g, "W07", "vProd", 1, t.vProd, QStringLiteral("Valor Total Bruto dos Produtos ou Serviços"));
  Valor(g, "W08", "vFrete", 1, t.vFrete, QStringLiteral("Valor Total do Frete"));
  Valor(g, "W09", "vSeg", 1, t.vSeg, QStringLiteral("Valor Total do Seguro"));
  Valor(g, "W10", "vDesc", 1, t.vDesc, QStringLiteral("Valor do desconto"));
  Valor(g, "W11", "vII", 1, t.vII, QStringLiteral("Valor do Imposto de Importação"));
  Valor(g, "W12", "vIPI", 1, t.vIPI, QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
  // It has to stay between vIPI and vPIS. The fields around it, from vProd to vNF, are common to
  // the versions.
  if (de400) Valor(g, "W12a", "vIPIDevol", 1, t.vIPIDevol, QStringLiteral("Valor do IPI Devolvido"));
  Valor(g, "W13", "vPIS", 1, t.vPIS, QStringLiteral("Valor do PIS"));
  Valor(g, "W14", "vCOFINS", 1, t.vCOFINS, QStringLiteral("Valor do COFINS"));
  Valor(g, "W15", "vOutro", 1, t.vOutro, QStringLiteral("Outras Despesas Acessórias"));
  Valor(g, "W16", "vNF", 1, t.vNF, QStringLiteral("Valor Total do DF-e"));
  // The one optional amount at the end of ICMSTot: zero leaves it out, and 1.5 is written as 1.50
  // after vNF.
  Valor(g, "W16a", "vTotTrib", 0, t.vTotTrib, QStringLiteral("Valor Aproximado Total de Tributos"));
  g.wGrupo(QStringLiteral("/ICMSTot"));

  const pcnNFe::TISSQNtot& s = NFe.Total.ISSQNtot;
  // Only these five amounts open the group. A deduction, a discount, vISSRet, dCompet or cRegTrib
  // that is filled in without one of them is not written.
  if (Positivo({s.vServ, s.vBC, s.vISS, s.vPIS, s.vCOFINS})) {
    g.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W17"));
    Valor(g, "W18", "vServ", 0, s.vServ,
          QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
    Valor(g, "W19", "vBC", 0, s.vBC, QStringLiteral("Valor da BC do ICMS"));
    Valor(g, "W20", "vISS", 0, s.vISS, QStringLiteral("Valor do Imposto sobre Serviço"));
    Valor(g, "W21", "vPIS", 0, s.vPIS, QStringLiteral("Valor do PIS"));
    Valor(g, "W22", "vCOFINS", 0, s.vCOFINS, QStringLiteral("Valor do COFINS"));
    if (de310) {
      // The one mandatory field of the group. With a vServ of 100 and no date, an empty dCompet
      // element is written, an alert says that no value was given, and GerarXml returns false.
      g.wCampo(tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, QVariant(s.dCompet),
               QStringLiteral("Data da Prestação do Serviço"));
      Valor(g, "W22b", "vDeducao", 0, s.vDeducao, QStringLiteral("Valor da Dedução"));
      Valor(g, "W22c", "vOutro", 0, s.vOutro, QStringLiteral("Valor Outras Deduções"));
      Valor(g, "W22d", "vDescIncond", 0, s.vDescIncond, QStringLiteral("Valor Desconto Incondicionado"));
      Valor(g, "W22e", "vDescCond", 0, s.vDescCond, QStringLiteral("Valor Desconto Condicionado"));
      Valor(g, "W22f", "vISSRet", 0, s.vISSRet, QStringLiteral("Valor Retenção ISS"));
      // The enum is tested here because wCampo receives only the text made from it and cannot tell
      // the "none" value by itself.
      if (s.cRegTrib != RTISSNenhum)
        g.wCampo(tcStr, QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0, RegTribISSQNToStr(s.cRegTrib),
                 QStringLiteral("Código do Regime Especial de Tributação"));
    }
    g.wGrupo(QStringLiteral("/ISSQNtot"));
  }

  const pcnNFe::TretTrib& r = NFe.Total.retTrib;
  // The seven amounts that open the group are also its seven fields, each optional. A vIRRF of 2
  // alone gives a retTrib that holds just vIRRF with 2.00.
  if (Positivo({r.vRetPIS, r.vRetCOFINS, r.vRetCSLL, r.vBCIRRF, r.vIRRF, r.vBCRetPrev, r.vRetPrev})) {
    g.wGrupo(QStringLiteral("retTrib"), QStringLiteral("W23"));
    Valor(g, "W24", "vRetPIS", 0, r.vRetPIS, QStringLiteral("Valor Retido do PIS"));
    Valor(g, "W25", "vRetCOFINS", 0, r.vRetCOFINS, QStringLiteral("Valor Retido do COFINS"));
    Valor(g, "W26", "vRetCSLL", 0, r.vRetCSLL, QStringLiteral("Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"));
    Valor(g, "W27", "vBCIRRF", 0, r.vBCIRRF, QStringLiteral("Base de Cálculo do IRRF"));
    Valor(g, "W28", "vIRRF", 0, r.vIRRF, QStringLiteral("Valor do Imposto de Renda Retido na Fonte"));
    Valor(g, "W29", "vBCRetPrev", 0, r.vBCRetPrev, QStringLiteral("Base de Cálculo da Retenção da Previdência Social"));
    Valor(g, "W30", "vRetPrev", 0, r.vRetPrev, QStringLiteral("Valor da Retenção da Previdência Social"));
    g.wGrupo(QStringLiteral("/retTrib"));
  }
  g.wGrupo(QStringLiteral("/total"));
}

// transp and modFrete are written for every document this method runs for. The groups inside
// depend on their own data, so with nothing else filled in, transp holds modFrete alone.
void TNFeW::GerarTransp() {
  TGerador& g = Gerador;
  const pcnNFe::TTransp& t = NFe.Transp;
  g.wGrupo(QStringLiteral("transp"), QStringLiteral("X01"));
  g.wCampo(tcStr, QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1, modFreteToStr(t.modFrete),
           QStringLiteral("Modalidade do Frete"));

  const pcnNFe::TTransporta& c = t.Transporta;
  // The six trimmed texts are joined, so one non-blank field is enough to open the group, and a
  // carrier made of blanks counts as none.
  if (!(c.CNPJCPF.trimmed() + c.xNome.trimmed() + c.IE.trimmed() + c.xEnder.trimmed() + c.xMun.trimmed() +
        c.UF.trimmed())
           .isEmpty()) {
    g.wGrupo(QStringLiteral("transporta"), QStringLiteral("X03"));
    // The guard lets a carrier known only by its name pass without a CNPJ or CPF field.
    if (!c.CNPJCPF.trimmed().isEmpty()) g.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), c.CNPJCPF, true, true);
    g.wCampo(tcStr, QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, c.xNome, QStringLiteral("Razão Social ou Nome"));
    const QString descIE = QStringLiteral("Inscrição Estadual");
    // "ISENTO" has to be told apart first, because SomenteNumeros would leave nothing of it. Other
    // values lose their punctuation: "12.345.678" is written as 12345678. The comparison ignores
    // blanks around the word but not its case.
    g.wCampo(tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0,
             c.IE.trimmed() == QLatin1String("ISENTO") ? c.IE.trimmed() : SomenteNumeros(c.IE), descIE);
    // The check depends on an option and skips an empty IE, which is allowed here. It receives the
    // IE as the model holds it, together with the carrier's UF.
    if (Opcoes.ValidarInscricoes() && !c.IE.isEmpty() && !InscricaoEstadualValida(c.IE, c.UF))
      g.wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), descIE, kConteudoInvalidoTotal);
    g.wCampo(tcStr, QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, c.xEnder, QStringLiteral("Endereço Completo"));
    g.wCampo(tcStr, QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, c.xMun, QStringLiteral("Nome do Município"));
    // Unlike a vehicle's UF, the carrier's is optional, so a blank one is neither written nor
    // reported.
    if (!c.UF.trimmed().isEmpty()) {
      g.wCampo(tcStr, QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, c.UF, kDescSiglaUF);
      if (!UFValida(c.UF)) g.wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), kDescSiglaUF, kConteudoInvalidoTotal);
    }
    g.wGrupo(QStringLiteral("/transporta"));
  }

  const pcnNFe::TretTransp& r = t.retTransp;
  // Any one of the amounts, the CFOP or the municipality opens the group. After that each field is
  // mandatory: a CFOP and a cMunFG alone still bring the four amounts as 0.00.
  if (Positivo({r.vServ, r.vBCRet, r.pICMSRet, r.vICMSRet}) || !r.CFOP.trimmed().isEmpty() || r.cMunFG > 0) {
    g.wGrupo(QStringLiteral("retTransp"), QStringLiteral("X11"));
    Valor(g, "X12", "vServ", 1, r.vServ,
          QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
    Valor(g, "X13", "vBCRet", 1, r.vBCRet, QStringLiteral("BC da Retenção do ICMS"));
    g.wCampo(tcDe2, QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, 5, 1, r.pICMSRet,
             QStringLiteral("Alíquota da Retenção"));
    Valor(g, "X15", "vICMSRet", 1, r.vICMSRet, QStringLiteral("Valor do ICMS Retido"));
    // The CFOP may come with its dot: "5.353" becomes 5353, which meets the fixed size of 4.
    g.wCampo(tcEsp, QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, SomenteNumeros(r.CFOP), QStringLiteral("CFOP"));
    const QString descMun = QStringLiteral("Código do Município FG");
    // The number is turned into text, so a cMunFG left at 0 reaches wCampo as "0" and not as an
    // empty value.
    g.wCampo(tcStr, QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1, QString::number(r.cMunFG), descMun);
    if (!CodigoMunicipioValido(r.cMunFG)) g.wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), descMun, kConteudoInvalidoTotal);
    g.wGrupo(QStringLiteral("/retTransp"));
  }

  const pcnNFe::TveicTransp& v = t.veicTransp;
  if (!(v.placa.trimmed() + v.UF.trimmed() + v.RNTC.trimmed()).isEmpty()) {
    g.wGrupo(QStringLiteral("veicTransp"), QStringLiteral("X18"));
    GerarVeiculo(g, QStringLiteral("X19"), QStringLiteral("X20"), QStringLiteral("X21"), v);
    g.wGrupo(QStringLiteral("/veicTransp"));
  }
  // Raised once and before the loop, while transp is the open group, so its path reads transp and
  // not transp with reboque. The list is not cut: six trailers give one alert and six reboque
  // groups.
  if (t.Reboque.Count() > 5) g.wAlerta(QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"), kMaximoOcorrencias.arg(5));
  // Unlike veicTransp, a trailer is not tested for being blank; each entry of the collection gives
  // a group.
  for (int i = 0; i < t.Reboque.Count(); ++i) {
    g.wGrupo(QStringLiteral("reboque"), QStringLiteral("X22"));
    GerarVeiculo(g, QStringLiteral("X23"), QStringLiteral("X24"), QStringLiteral("X25"), t.Reboque[i]);
    g.wGrupo(QStringLiteral("/reboque"));
  }
  g.wCampo(tcStr, QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao, QStringLiteral("Identificação do vagão"));
  g.wCampo(tcStr, QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa, QStringLiteral("Identificação da balsa"));
  for (int i = 0; i < t.Vol.Count(); ++i) {
    const pcnNFe::TVolCollectionItem& vol = t.Vol[i];
    g.wGrupo(QStringLiteral("vol"), QStringLiteral("X26"));
    // qVol is the only mandatory field of a volume. A volume that has no text or weight is written
    // with its quantity alone.
    g.wCampo(tcInt, QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, vol.qVol,
             QStringLiteral("Quantidade de volumes transportados"));
    g.wCampo(tcStr, QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, vol.esp,
             QStringLiteral("Espécie dos volumes transportados"));
    g.wCampo(tcStr, QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, vol.marca,
             QStringLiteral("Marca dos volumes transportados"));
    g.wCampo(tcStr, QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, vol.nVol,
             QStringLiteral("Numeração dos volumes transportados"));
    // Weights take three decimals, not the two of an amount: 1.5 is written as 1.500.
    g.wCampo(tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0, vol.pesoL, QStringLiteral("Peso Líquido (em kg)"));
    g.wCampo(tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0, vol.pesoB, QStringLiteral("Peso Bruto (em kg)"));
    // Each seal gets a lacres group of its own, inside the vol it belongs to.
    for (int k = 0; k < vol.Lacres.Count(); ++k) {
      g.wGrupo(QStringLiteral("lacres"), QStringLiteral("X33"));
      g.wCampo(tcStr, QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1, vol.Lacres[k].nLacre,
               QStringLiteral("Número dos Lacres"));
      g.wGrupo(QStringLiteral("/lacres"));
    }
    g.wGrupo(QStringLiteral("/vol"));
  }
  g.wGrupo(QStringLiteral("/transp"));
}

// fat and dup are decided apart from each other, so either may appear without the other.
void TNFeW::GerarCobr() {
  TGerador& g = Gerador;
  const pcnNFe::TCobr& c = NFe.Cobr;
  // Either a number or a positive amount makes an invoice; a vDesc alone is enough.
  const bool comFat = !c.Fat.nFat.trimmed().isEmpty() || Positivo({c.Fat.vOrig, c.Fat.vDesc, c.Fat.vLiq});
  // Returning before the first wGrupo keeps an empty cobr out of the XML.
  if (!comFat && c.Dup.Count() == 0) return;
  const bool de400 = !VersaoAntes(4.00);
  g.wGrupo(QStringLiteral("cobr"), QStringLiteral("Y01"));
  if (comFat) {
    // The condition reads as (option and 4.00) ? 1 : 0. With both true, an invoice with nothing
    // but the number 001 also brings vOrig, vDesc and vLiq as 0.00; otherwise only nFat is
    // written.
    const int oc = Opcoes.CamposFatObrigatorios && de400 ? 1 : 0;
    g.wGrupo(QStringLiteral("fat"), QStringLiteral("Y02"));
    g.wCampo(tcStr, QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, oc, c.Fat.nFat, QStringLiteral("Número da fatura"));
    Valor(g, "Y04", "vOrig", oc, c.Fat.vOrig, QStringLiteral("Valor Original da Fatura"));
    Valor(g, "Y05", "vDesc", oc, c.Fat.vDesc, QStringLiteral("Valor do desconto"));
    Valor(g, "Y06", "vLiq", oc, c.Fat.vLiq, QStringLiteral("Valor Líquido da Fatura"));
    g.wGrupo(QStringLiteral("/fat"));
  }
  for (int i = 0; i < c.Dup.Count(); ++i) {
    const pcnNFe::TDupCollectionItem& d = c.Dup[i];
    g.wGrupo(QStringLiteral("dup"), QStringLiteral("Y07"));
    // The number and the due date become mandatory from 4.00. Before that, a duplicata of 60 with
    // neither is written with its vDup alone.
    g.wCampo(tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, de400 ? 1 : 0, d.nDup,
             QStringLiteral("Número da duplicata"));
    g.wCampo(tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, de400 ? 1 : 0, QVariant(d.dVenc),
             QStringLiteral("Data de vencimento"));
    Valor(g, "Y10", "vDup", 1, d.vDup, QStringLiteral("Valor da duplicata"));
    g.wGrupo(QStringLiteral("/dup"));
  }
  // The 121st duplicata raises this single alert, after the loop has written them all and before
  // cobr is closed.
  if (c.Dup.Count() > 120) g.wAlerta(QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"), kMaximoOcorrencias.arg(120));
  g.wGrupo(QStringLiteral("/cobr"));
}

// The shape depends on the version. From 4.00 one pag wraps a detPag per payment, and without
// payments it is still written, empty. Before 4.00 each payment is a pag of its own, and without
// payments nothing is written. The document model is not looked at here.
void TNFeW::GerarPag() {
  TGerador& g = Gerador;
  const pcnNFe::TpagCollection& pag = NFe.pag;
  const bool de400 = !VersaoAntes(4.00);
  if (de400) g.wGrupo(QStringLiteral("pag"), QStringLiteral("YA01"));
  for (int i = 0; i < pag.Count(); ++i) {
    const pcnNFe::TpagCollectionItem& p = pag[i];
    if (de400) {
      g.wGrupo(QStringLiteral("detPag"), QStringLiteral("YA"));
      // indPag goes into detPag only, so the older layout ignores the payment's value.
      g.wCampo(tcStr, QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0, IndicadorPagamentoToStr(p.indPag),
               QStringLiteral("Indicador da forma de pagamento"));
    } else {
      g.wGrupo(QStringLiteral("pag"), QStringLiteral("YA"));
    }
    g.wCampo(tcStr, QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1, FormaPagamentoToStr(p.tPag),
             QStringLiteral("Forma de Pagamento"));
    Valor(g, "YA03", "vPag", 1, p.vPag, QStringLiteral("Valor do Pagamento"));
    // The group needs a card payment that also has a CNPJ or a tpIntegra. tBand or cAut alone does
    // not open it, and neither does a CNPJ on a payment of another kind.
    if ((p.tPag == fpCartaoCredito || p.tPag == fpCartaoDebito) && (!p.CNPJ.isEmpty() || p.tpIntegra != tiNaoInformado)) {
      // The card's fields belong to the payment's TXT record, tpIntegra as its "card" field.
      g.wGrupo(QStringLiteral("card"));
      g.wCampo(tcStr, QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1, TpIntegraToStr(p.tpIntegra),
               QStringLiteral("Tipo de Integração para pagamento"));
      g.gtCampo(QStringLiteral("card"), TpIntegraToStr(p.tpIntegra));
      // The CNPJ is passed as the model holds it, with no punctuation removed, and has to be 14
      // characters long.
      g.wCampo(tcStr, QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, p.CNPJ, QStringLiteral("CNPJ(MF)"));
      g.wCampo(tcStr, QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0, BandeiraCartaoToStr(p.tBand),
               QStringLiteral("Bandeira da Operadora de Cartão"));
      g.wCampo(tcStr, QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 20, 0, p.cAut, QStringLiteral("Número da Autorização"));
      g.wGrupo(QStringLiteral("/card"));
    }
    // This has to mirror the group opened at the top of the loop, or the XML would not nest.
    g.wGrupo(de400 ? QStringLiteral("/detPag") : QStringLiteral("/pag"));
  }
  if (de400) {
    // The change belongs to the whole collection, so it follows the last detPag inside the outer
    // pag and has a TXT level of its own. A zero vTroco leaves the element out, though the level
    // is still opened and closed.
    g.gtAbrirNivel(QStringLiteral("YA09"));
    Valor(g, "YA09", "vTroco", 0, pag.vTroco, QStringLiteral("Valor do Pagamento"));
    g.gtFecharNivel();
    g.wGrupo(QStringLiteral("/pag"));
  }
  // Checked after the groups are closed, so the alert's path does not name pag. Payments past 100
  // have already been written by then.
  if (pag.Count() > 100) g.wAlerta(QStringLiteral("YA01"), QStringLiteral("pag"), QString(), kMaximoOcorrencias.arg(100));
}
