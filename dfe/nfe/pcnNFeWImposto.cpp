// The taxes of an NF-e item: the imposto head, ICMS by CST (normal regime)
// and by CSOSN (Simples Nacional), IPI, II, PIS and COFINS with their
// substitution groups, ISSQN, the interstate sharing ICMSUFDest and the
// returned-goods group impostoDevol.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/pcnAuxiliar.h"

namespace {

using pcnNFeW::Positivo;
using pcnNFeW::Zerados;

using pcnNFe::TICMS;

// Text of the two ISSQN alerts, for the municipality code and for the service list item.
const QString kConteudoInvalidoImposto = QStringLiteral("Conteúdo inválido");
const QString kDescCST = QStringLiteral("Código da situação tributária ");
// Not only for ICMS: the vBC rows of IPI, II, PIS and COFINS pass this same description, so a
// wording change here reaches them too.
const QString kDescVBC = QStringLiteral("Valor da BC do ICMS");
const QString kDescQBCProd = QStringLiteral("BC da CIDE");
const QString kDescAliqProd = QStringLiteral("Valor da alíquota (em reais)");
const QString kDescVICMS = QStringLiteral("Valor do ICMS");
const QString kDescAliquota = QStringLiteral("Alíquota do imposto");


// A percentage has four decimals (size 7) from layout 3.10, two (size 5) before.
void EscreverPercentual(TGerador& g, bool Usar_tcDe4, const char* Id, const char* Tag, int Ocorrencias, Currency Valor,
                        const QString& Descricao) {
  // Type and maximum size have to switch together: 100.0000 has seven digits, 100.00 has five. A
  // change to one without the other would pair a number of decimals with the wrong limit.
  g.wCampo(Usar_tcDe4 ? tcDe4 : tcDe2, QLatin1String(Id), QLatin1String(Tag), 1, Usar_tcDe4 ? 7 : 5, Ocorrencias,
           Valor, Descricao);
}

// One item's ICMS: the shared row blocks of the group bodies.
class TEscritaICMS {
 public:
  // Keeps g and icms by reference, so both must outlive this object. GerarDetICMS builds one on
  // its stack for the item it is writing and lets it go when it returns.
  TEscritaICMS(TGerador& g, const TICMS& icms, bool Usar_tcDe4, double Versao, bool Forcar)
      : g_(g), c_(icms), de4_(Usar_tcDe4), versao_(Versao), forcar_(Forcar) {}

  // True when the layout is v or later. The small tolerance keeps a version held as a double from
  // failing against its own literal: De(3.10) holds for 3.10 and 4.00 but not for 3.00.
  bool De(double v) const { return versao_ >= v - 1e-9; }
  // Occurrence count for the fields tied to DeveGerarTagRejeicao938: 1 makes them mandatory, 0
  // leaves them optional.
  int F() const { return forcar_ ? 1 : 0; }

  void Percentual(const char* Id, const char* Tag, int Occ, Currency Valor, const QString& Desc) {
    EscreverPercentual(g_, de4_, Id, Tag, Occ, Valor, Desc);
  }
  // Amounts keep two decimals and size 15 whatever de4_ says; the switch concerns percentages
  // alone.
  void Valor(const char* Id, const char* Tag, int Occ, Currency Valor, const QString& Desc) {
    g_.wCampo(tcDe2, QLatin1String(Id), QLatin1String(Tag), 1, 15, Occ, Valor, Desc);
  }

  // Has to be the first call after the group is opened, since the schema puts orig and then the
  // situation code ahead of the tax rows. It writes either CSOSN or CST, never both, so Simples
  // must agree with the kind of group that was opened.
  void Cabecalho(bool Simples) {
    g_.wCampo(tcStr, QStringLiteral("N11"), QStringLiteral("orig"), 1, 1, 1, OrigemMercadoriaToStr(c_.orig),
              QStringLiteral("Origem da mercadoria"));
    if (Simples)
      g_.wCampo(tcStr, QStringLiteral("N12a"), QStringLiteral("CSOSN"), 3, 3, 1, CSOSNIcmsToStr(c_.CSOSN),
                QStringLiteral("Código de Situação da Operação – Simples Nacional"));
    else
      g_.wCampo(tcStr, QStringLiteral("N12"), QStringLiteral("CST"), 2, 2, 1, CSTIcmsToStr(c_.CST), kDescCST);
  }

  // The default of 1 suits the groups where the row is mandatory. CST 51 passes 0 here and to the
  // base and rate rows, because its own operation may be left blank.
  void ModBC(int Occ = 1) {
    g_.wCampo(tcStr, QStringLiteral("N13"), QStringLiteral("modBC"), 1, 1, Occ, DeterminacaoBaseIcmsToStr(c_.modBC),
              QStringLiteral("Modalidade de determinação da BC do ICMS"));
  }
  void PRedBC(int Occ) { Percentual("N14", "pRedBC", Occ, c_.pRedBC, QStringLiteral("Percentual da Redução de BC")); }
  void VBC(int Occ = 1) { Valor("N15", "vBC", Occ, c_.vBC, kDescVBC); }
  void PICMS(int Occ = 1) { Percentual("N16", "pICMS", Occ, c_.pICMS, kDescAliquota); }
  void VICMS(int Occ = 1) { Valor("N17", "vICMS", Occ, c_.vICMS, kDescVICMS); }

  // modBC, vBC, pRedBC (optional), pICMS, vICMS: the own operation of CST
  // 90 and CSOSN 900.
  void OperacaoPropriaOpcional() {
    // The test looks at vBC and vICMS alone. When it fails, pRedBC and pICMS are not written
    // either, even if they are filled, so the rows stand or fall as one block.
    if (!Positivo({c_.vBC, c_.vICMS})) return;
    ModBC();
    VBC();
    // The reduction comes after the base here, as it does for CST 10. CST 20, 51 and 70 write it
    // before vBC, which is why those cases call the rows one by one instead of using this method.
    PRedBC(0);
    PICMS();
    VICMS();
  }

  // Has no condition of its own: a caller whose substitution part is optional, as in CSOSN 900 and
  // CST 90, must test vBCST and vICMSST first. Only the margin and the base reduction are optional
  // inside the block.
  void BlocoST(bool MVAEmDuasCasas = false) {
    g_.wCampo(tcStr, QStringLiteral("N18"), QStringLiteral("modBCST"), 1, 1, 1, DeterminacaoBaseIcmsSTToStr(c_.modBCST),
              QStringLiteral("Modalidade de determinação da BC do ICMS ST"));
    const QString descMVA = QStringLiteral("Percentual da margem de valor Adicionado do ICMS ST");
    // CST 90 and its sharing variant pass true and get pMVAST with two decimals and size 5 in
    // every layout. The other callers let it follow de4_, so on a layout with four decimals the
    // same margin is formatted differently.
    if (MVAEmDuasCasas)
      g_.wCampo(tcDe2, QStringLiteral("N19"), QStringLiteral("pMVAST"), 1, 5, 0, c_.pMVAST, descMVA);
    else
      Percentual("N19", "pMVAST", 0, c_.pMVAST, descMVA);
    Percentual("N20", "pRedBCST", 0, c_.pRedBCST, QStringLiteral("Percentual da Redução de BC do ICMS ST"));
    Valor("N21", "vBCST", 1, c_.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
    Percentual("N22", "pICMSST", 1, c_.pICMSST, QStringLiteral("Alíquota do imposto do ICMS ST"));
    Valor("N23", "vICMSST", 1, c_.vICMSST, QStringLiteral("Valor do ICMS Substituição Tributaria"));
  }

  // Before layout 4.00 nothing is written, even with the values filled. Occ goes to all three
  // rows: CST 90 passes 0, the other callers pass 1. CST 00 does not come through here, because
  // its group has no vBCFCP; it calls PFCP and VFCP directly.
  void BlocoFCP(int Occ) {
    if (!De(4.00) || !Positivo({c_.vBCFCP, c_.pFCP, c_.vFCP})) return;
    Valor("N17a", "vBCFCP", Occ, c_.vBCFCP, QStringLiteral("Valor da Base de Cálculo do FCP"));
    PFCP(Occ);
    VFCP(Occ);
  }
  void PFCP(int Occ) {
    Percentual("N17b", "pFCP", Occ, c_.pFCP,
               QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  }
  void VFCP(int Occ) {
    Valor("N17c", "vFCP", Occ, c_.vFCP, QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  }

  // Tested apart from BlocoFCP, so an item can carry the fund on the substitution and none on its
  // own operation. Occ is 0 for CSOSN 201 and CST 90 and 1 for the other callers.
  void BlocoFCPST(int Occ) {
    if (!De(4.00) || !Positivo({c_.vBCFCPST, c_.pFCPST, c_.vFCPST})) return;
    Valor("N23a", "vBCFCPST", Occ, c_.vBCFCPST,
          QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
    Percentual("N23b", "pFCPST", Occ, c_.pFCPST, QStringLiteral("Percentual do FCP retido por Substituição Tributária"));
    Valor("N23d", "vFCPST", Occ, c_.vFCPST, QStringLiteral("Valor do FCP retido por Substituição Tributária"));
  }

  void BlocoDES() {
    // The amount alone decides. Once it is positive the reason becomes mandatory as well, so
    // motDesICMS must be set whenever vICMSDeson is. The layout test is left to the callers.
    if (!(c_.vICMSDeson > Currency())) return;
    Valor("N27a", "vICMSDeson", 1, c_.vICMSDeson, QStringLiteral("Valor do ICMS Desoneração"));
    g_.wCampo(tcStr, QStringLiteral("N28"), QStringLiteral("motDesICMS"), 1, 2, 1,
              MotivoDesoneracaoICMSToStr(c_.motDesICMS), QStringLiteral("Motivo da desoneração do ICMS"));
  }

  // Makes no layout test, unlike BlocoFCPSTRET, so a caller that needs one has to supply it, as
  // CSOSN 500 and CST 60 do. The four rows are written together or not at all.
  void BlocoEFET() {
    if (!Positivo({c_.pRedBCEfet, c_.vBCEfet, c_.pICMSEfet, c_.vICMSEfet})) return;
    Percentual("N34", "pRedBCEfet", 1, c_.pRedBCEfet, QStringLiteral("Percentual de redução da base de cálculo efetiva"));
    Valor("N35", "vBCEfet", 1, c_.vBCEfet, QStringLiteral("Valor da base de cálculo efetiva"));
    Percentual("N36", "pICMSEfet", 1, c_.pICMSEfet, QStringLiteral("Alíquota do ICMS efetiva"));
    Valor("N37", "vICMSEfet", 1, c_.vICMSEfet, QStringLiteral("Valor do ICMS efetivo"));
  }

  // IdPST exists because the same pST row has a different field id in each regime: N26.1 under
  // CSOSN 500 and N26a under CST 60. Both callers use the block only when their retido flag is
  // set.
  void BlocoRET(const char* IdPST) {
    Valor("N26", "vBCSTRet", 1, c_.vBCSTRet, QStringLiteral("Valor da BC do ICMS ST Retido"));
    if (De(4.00)) {
      Percentual(IdPST, "pST", 1, c_.pST, QStringLiteral("Alíquota suportada pelo Consumidor Final"));
      // Optional unless the option behind F() asks for it, while pST just above is mandatory from
      // 4.00 on in this block.
      Valor("N26b", "vICMSSubstituto", F(), c_.vICMSSubstituto, QStringLiteral("Valor do ICMS Substituto"));
    }
    Valor("N27", "vICMSSTRet", 1, c_.vICMSSTRet, QStringLiteral("Valor do ICMS Substituição Tributaria Retido"));
  }

  void BlocoFCPSTRET() {
    if (!De(4.00) || !Positivo({c_.vBCFCPSTRet, c_.pFCPSTRet, c_.vFCPSTRet})) return;
    // N27a is also the id of vICMSDeson in BlocoDES. An id is therefore not enough to find a tag;
    // the group it sits in matters too.
    Valor("N27a", "vBCFCPSTRet", 1, c_.vBCFCPSTRet,
          QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
    Percentual("N27b", "pFCPSTRet", 1, c_.pFCPSTRet,
               QStringLiteral("Percentual do FCP retido anteriormente por Substituição Tributária"));
    Valor("N27d", "vFCPSTRet", 1, c_.vFCPSTRet, QStringLiteral("Valor do FCP retido por Substituição Tributária"));
  }

  // Unconditional: CSOSN 101 and 201 always write the credit rows, whereas CSOSN 900 first checks
  // that pCredSN is positive.
  void BlocoCRED() {
    Percentual("N29", "pCredSN", 1, c_.pCredSN,
               QStringLiteral("Alíquota aplicável de cálculo do crédito (Simples Nacional)."));
    Valor("N30", "vCredICMSSN", 1, c_.vCredICMSSN,
          QStringLiteral("Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples "
                         "Nacional)"));
  }

  // pBCOp and UFST of the sharing groups (and of CST 10 and 90 that carry them).
  void Partilha() {
    // pBCOp goes first although its id is the higher one, because the schema sequence places it
    // before UFST. Sorting these calls by id would break that order.
    Percentual("N25", "pBCOp", 1, c_.pBCOp, QStringLiteral("Percentual da BC operação própria"));
    g_.wCampo(tcStr, QStringLiteral("N24"), QStringLiteral("UFST"), 2, 2, 1, c_.UFST,
              QStringLiteral("UF para qual é devido o ICMS ST"));
  }
  // Any one sign is enough: a state, a non-zero percentage, or the sharing member itself. A plain
  // CST 10 with UFST "SP" gets the rows, and cstPart10 gets them even when both fields are blank.
  bool ComPartilha(TpcnCSTIcms Membro) const {
    return !c_.UFST.isEmpty() || c_.pBCOp != Currency() || c_.CST == Membro;
  }

  // References, not copies: the rows read the item's ICMS data at the moment they are written.
  TGerador& g_;
  const TICMS& c_;
  bool de4_;
  double versao_;
  bool forcar_;
};

// "ICMS" + this names the group of a normal-regime CST.
QString ObterSufixoGrupoICMS(TpcnCSTIcms CST, double Versao) {
  switch (CST) {
    case cst00: return QStringLiteral("00");
    case cst10: return QStringLiteral("10");
    case cst20: return QStringLiteral("20");
    case cst30: return QStringLiteral("30");
    // One group serves three codes; the CST row written by Cabecalho is what tells them apart
    // inside ICMS40.
    case cst40: case cst41: case cst50: return QStringLiteral("40");
    case cst51: return QStringLiteral("51");
    case cst60: return QStringLiteral("60");
    case cst70: return QStringLiteral("70");
    case cst80: return QStringLiteral("80");
    case cst81: return QStringLiteral("81");
    case cst90: return QStringLiteral("90");
    // Both sharing members use ICMSPart, although their bodies differ: GerarDetICMS handles one
    // with CST 10 and the other with CST 90.
    case cstPart10: case cstPart90: return QStringLiteral("Part");
    case cstRep41: return QStringLiteral("ST");
    // The group name depends on the layout: 3.10 gives ICMS60, 4.00 gives ICMSST. The body written
    // by GerarDetICMS is chosen by the CST member and not by this name. The tolerance matches the
    // one in De.
    case cstRep60: return Versao < 4.00 - 1e-9 ? QStringLiteral("60") : QStringLiteral("ST");
    default: return QString();
  }
}

}  // namespace

// Combines the option with the environment of the document. With fgtSomenteHomologacao and tpAmb
// at taProducao the answer is false, so the fields governed by F() stay optional. An option value
// outside the three cases also gives false.
bool TNFeW::DeveGerarTagRejeicao938() const {
  switch (Opcoes.ForcarGerarTagRejeicao938) {
    case fgtSempre: return true;
    case fgtSomenteProducao: return NFe.Ide.tpAmb == taProducao;
    case fgtSomenteHomologacao: return NFe.Ide.tpAmb == taHomologacao;
    default: return false;
  }
}

// Gives the methods outside TEscritaICMS the same decimals rule, taken from FUsar_tcDe4, so that
// percentages of every tax change format together.
void TNFeW::Percentual(const char* Id, const char* Tag, int Ocorrencias, Currency Valor, const QString& Descricao) {
  EscreverPercentual(Gerador, FUsar_tcDe4, Id, Tag, Ocorrencias, Valor, Descricao);
}

// Writes the whole imposto element of item i, which must be a valid index into Det. An item takes
// either the service path or the goods path, so ICMS and ISSQN never appear together; PIS and
// COFINS follow on both. The order of the calls is the order of the elements in the schema. The
// returned-goods group is not written from here.
void TNFeW::GerarDetImposto(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TImposto& imp = NFe.Det[i].Imposto;
  g.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
  g.wCampo(tcDe2, QStringLiteral("M02"), QStringLiteral("vTotTrib"), 1, 15, 0, imp.vTotTrib,
           QStringLiteral("Valor Aproximado Total de Tributos"));
  // A filled cSitTrib marks a service in any layout. Above 3.00 a filled cListServ does so too,
  // since GerarDetISSQN writes cSitTrib only for layouts from 2.00 up to, but not including, 3.00.
  // With layout 3.10, no cSitTrib and "14.01" in cListServ, the item is a service.
  const bool servico = imp.ISSQN.cSitTrib != ISSQNcSitTribVazio ||
                       (NFe.infNFe.Versao() > 3.00 + 1e-9 && !imp.ISSQN.cListServ.isEmpty());
  if (servico) {
    // From 3.00 on a service item may also carry IPI, and it has to come before ISSQN.
    if (!VersaoAntes(3.00)) GerarDetIPI(i);
    GerarDetISSQN(i);
  } else {
    GerarDetICMS(i);
    GerarDetIPI(i);
    GerarDetII(i);
  }
  GerarDetPIS(i);
  GerarDetPISST(i);
  GerarDetCOFINS(i);
  GerarDetCOFINSST(i);
  // The partition percentage alone opens this group. If it is zero, none of the other ICMSUFDest
  // values is written, whatever they hold.
  if (imp.ICMSUFDest.pICMSInterPart > Currency()) GerarDetICMSUFDest(i);
  g.wGrupo(QStringLiteral("/imposto"));
}

// Opens ICMS and writes exactly one child group in it, chosen by CSOSN when the issuer is in the
// Simples Nacional and by CST for every other CRT value. The cases only pick and order the row
// blocks of TEscritaICMS; most blocks decide for themselves whether they have something to write.
void TNFeW::GerarDetICMS(int i) {
  TGerador& g = Gerador;
  const TICMS& c = NFe.Det[i].Imposto.ICMS;
  const pcnNFe::TIde& ide = NFe.Ide;
  const double versao = NFe.infNFe.Versao();
  TEscritaICMS e(g, c, FUsar_tcDe4, versao, DeveGerarTagRejeicao938());
  // Gate for BlocoRET: the buyer is not a final consumer and the document is model 55. For a model
  // 65 receipt with CST 60 the withheld amounts are left out, while the FCP and effective-rate
  // blocks are still considered.
  const bool retido = ide.indFinal != cfConsumidorFinal && ide.modelo == 55;
  g.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));

  // This branch closes both groups itself and returns, so anything added after the CST switch will
  // not run for Simples Nacional issuers.
  if (NFe.Emit.CRT == crtSimplesNacional) {
    const QString grupo = QStringLiteral("ICMSSN") + CSOSNIcmsToGrupo(c.CSOSN);
    g.wGrupo(grupo, QStringLiteral("N") + CSOSNIcmsToIdCampo(c.CSOSN));
    e.Cabecalho(true);
    switch (c.CSOSN) {
      case csosn101: e.BlocoCRED(); break;
      case csosn201:
        // CSOSN 201 is the substitution of 202 and 203 plus the credit, and its FCP rows are
        // optional where theirs are mandatory.
        e.BlocoST();
        e.BlocoFCPST(0);
        e.BlocoCRED();
        break;
      case csosn202: case csosn203:
        e.BlocoST();
        e.BlocoFCPST(1);
        break;
      case csosn500:
        if (retido) e.BlocoRET("N26.1");
        if (e.De(4.00)) {
          e.BlocoFCPSTRET();
          e.BlocoEFET();
        }
        break;
      case csosn900:
        // Under 900 every part is optional and tested on its own: own operation, substitution, FCP
        // on the substitution and credit. An item with none of them keeps just orig and CSOSN.
        e.OperacaoPropriaOpcional();
        if (Positivo({c.vBCST, c.vICMSST})) e.BlocoST();
        e.BlocoFCPST(1);
        if (c.pCredSN > Currency()) e.BlocoCRED();
        break;
      default: break;  // 102, 103, 300, 400 and no CSOSN: orig and CSOSN only
    }
    // Closes with the same string that opened the group, so the two names cannot drift apart.
    g.wGrupo(QLatin1Char('/') + grupo);
    g.wGrupo(QStringLiteral("/ICMS"));
    return;
  }

  // Kept in a variable because the closing tag at the end has to repeat it exactly.
  const QString grupo = QStringLiteral("ICMS") + ObterSufixoGrupoICMS(c.CST, versao);
  // ICMS90 is the TXT record N10 (its field ids run N12 on).
  g.wGrupo(grupo, c.CST == cst90 ? QStringLiteral("N10") : QStringLiteral("N") + CSTIcmsToIdCampo(c.CST));
  e.Cabecalho(false);
  switch (c.CST) {
    case cst00:
      e.ModBC();
      e.VBC();
      e.PICMS();
      e.VICMS();
      // Only the rate and the amount are tested and written, without a base row, which is why
      // BlocoFCP is not used for this code.
      if (e.De(4.00) && Positivo({c.pFCP, c.vFCP})) {
        e.PFCP(1);
        e.VFCP(1);
      }
      break;
    case cst10: case cstPart10: {
      // Worked out once because it governs two separate places: the reduction row, which the plain
      // ICMS10 group does not have, and the pBCOp and UFST rows at the end. The two must agree.
      const bool partilha = e.ComPartilha(cstPart10);
      e.ModBC();
      e.VBC();
      if (partilha)
        g.wCampo(tcDe2, QStringLiteral("N14"), QStringLiteral("pRedBC"), 1, 5, 0, c.pRedBC,
                 QStringLiteral("Percentual da Redução de BC"));
      e.PICMS();
      e.VICMS();
      e.BlocoFCP(1);
      e.BlocoST();
      e.BlocoFCPST(1);
      if (partilha) e.Partilha();
      break;
    }
    case cst20:
      // In this group the reduction is mandatory and precedes the base.
      e.ModBC();
      e.PRedBC(1);
      e.VBC();
      e.PICMS();
      e.VICMS();
      e.BlocoFCP(1);
      if (e.De(3.10)) e.BlocoDES();
      break;
    case cst30:
      e.BlocoST();
      e.BlocoFCPST(1);
      if (e.De(3.10)) e.BlocoDES();
      break;
    case cst40: case cst41: case cst50:
      // The layout changes where the relief is held: before 3.10 it travels in vICMS, from 3.10 on
      // in vICMSDeson. On 3.10 with vICMSDeson at 18.00 the amount and its reason are both
      // written; at zero only orig and CST remain. The ids differ from those of BlocoDES, so that
      // block is not reused.
      if (!e.De(3.10)) {
        e.VICMS(0);
        if (c.vICMS > Currency())
          g.wCampo(tcStr, QStringLiteral("N28"), QStringLiteral("motDesICMS"), 1, 1, 0,
                   MotivoDesoneracaoICMSToStr(c.motDesICMS), QStringLiteral("Motivo da desoneração do ICMS"));
      } else if (c.vICMSDeson > Currency()) {
        e.Valor("N13a", "vICMSDeson", 1, c.vICMSDeson, QStringLiteral("Valor do ICMS Desoneração"));
        g.wCampo(tcStr, QStringLiteral("N13b"), QStringLiteral("motDesICMS"), 1, 2, 1,
                 MotivoDesoneracaoICMSToStr(c.motDesICMS), QStringLiteral("Motivo da desoneração do ICMS"));
      }
      break;
    case cst51:
      // With dbiNenhum there is no mode to convert, so the row is skipped instead of being passed
      // on with an occurrence of 0.
      if (c.modBC != dbiNenhum) e.ModBC(0);
      e.PRedBC(0);
      e.VBC(0);
      e.PICMS(0);
      e.Valor("N16a", "vICMSOp", 0, c.vICMSOp, kDescVICMS);
      e.Percentual("N16b", "pDif", 0, c.pDif, kDescAliquota);
      e.Valor("N16c", "vICMSDif", 0, c.vICMSDif, kDescVICMS);
      // The final amount becomes optional only when both the rate and the deferral are exactly
      // zero. With pICMS 18 and pDif 100 the tax due is zero, yet the row is still mandatory,
      // which shows that everything was deferred.
      e.VICMS(c.pICMS == Currency() && c.pDif == Currency() ? 0 : 1);
      e.BlocoFCP(1);
      break;
    case cst60:
      // Before 2.00 this group carried vBCST and vICMSST. The break ends the case there, so the
      // blocks below apply from 2.00 on.
      if (!e.De(2.00)) {
        e.Valor("N21", "vBCST", 1, c.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
        e.Valor("N23", "vICMSST", 1, c.vICMSST, QStringLiteral("Valor do ICMS Substituição Tributaria"));
        break;
      }
      if (retido) e.BlocoRET("N26a");
      // BlocoFCPSTRET repeats this test itself, but BlocoEFET does not and relies on it.
      if (e.De(4.00)) {
        e.BlocoFCPSTRET();
        e.BlocoEFET();
      }
      break;
    case cst70:
      // Joins the rows of CST 20 with the substitution of CST 10: a reduced own operation first,
      // then the substitution, each followed by its FCP rows.
      e.ModBC();
      e.PRedBC(1);
      e.VBC();
      e.PICMS();
      e.VICMS();
      e.BlocoFCP(1);
      e.BlocoST();
      e.BlocoFCPST(1);
      if (e.De(3.00)) e.BlocoDES();
      break;
    case cst90: case cstPart90:
      // No part is taken for granted here: own operation, FCP, substitution, relief and sharing
      // each have a test of their own, and the order of the calls fixes the order of the rows.
      e.OperacaoPropriaOpcional();
      e.BlocoFCP(0);
      if (Positivo({c.vBCST, c.vICMSST})) e.BlocoST(true);
      e.BlocoFCPST(0);
      // The relief belongs to the plain ICMS90 group; the sharing variant goes into ICMSPart,
      // which has no such rows.
      if (c.CST == cst90 && e.De(3.10)) e.BlocoDES();
      if (e.ComPartilha(cstPart90)) e.Partilha();
      break;
    // Transfer of tax withheld earlier: the amounts of the sending state come first, those of the
    // destination state after them. Both pairs are mandatory, whatever their values.
    case cstRep41: case cstRep60:
      e.Valor("N26", "vBCSTRet", 1, c.vBCSTRet, QStringLiteral("BC do ICMS ST retido"));
      if (e.De(4.00)) {
        // Here pST follows F() together with vICMSSubstituto, whereas BlocoRET makes it mandatory.
        e.Percentual("N26a", "pST", e.F(), c.pST, QStringLiteral("Alíquota suportada pelo Consumidor Final"));
        e.Valor("N26b", "vICMSSubstituto", e.F(), c.vICMSSubstituto, QStringLiteral("Valor do ICMS Substituto"));
      }
      e.Valor("N27", "vICMSSTRet", 1, c.vICMSSTRet, QStringLiteral("Valor do ICMS Substituição Tributaria Retido"));
      if (Positivo({c.vBCFCPSTRet, c.pFCPSTRet, c.vFCPSTRet})) {
        e.Valor("N27a", "vBCFCPSTRet", 0, c.vBCFCPSTRet, QStringLiteral("Valor da Base de Cálculo do FCP"));
        e.Percentual("N27b", "pFCPSTRet", 0, c.pFCPSTRet,
                     QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
        e.Valor("N27c", "vFCPSTRet", 0, c.vFCPSTRet,
                QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
      }
      e.Valor("N31", "vBCSTDest", 1, c.vBCSTDest, QStringLiteral("BC do ICMS ST da UF de destino"));
      e.Valor("N32", "vICMSSTDest", 1, c.vICMSSTDest, QStringLiteral("BC do ICMS ST da UF de destino"));
      e.BlocoEFET();
      break;
    default: break;  // 80, 81 and the members without a group: orig and CST only
  }
  g.wGrupo(QLatin1Char('/') + grupo);
  g.wGrupo(QStringLiteral("/ICMS"));
}

// Applies to model 55 only. Takes the IPI data by non-const reference because it may fill in cEnq,
// so writing the XML can change the document in memory.
void TNFeW::GerarDetIPI(int i) {
  if (NFe.Ide.modelo != 55) return;
  TGerador& g = Gerador;
  pcnNFe::TIPI& ipi = NFe.Det[i].Imposto.IPI;
  // These four codes lead to IPITrib with amounts; any other code leads to IPINT, which holds
  // nothing but the CST.
  const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
  // Non-taxed items normally get no IPI group at all; the option brings it out for them.
  if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado()) return;
  // Code ipi00 with no cEnq and only zeros counts as an item without IPI. The same zeros with cEnq
  // filled are written, because then the classification has been stated.
  if (ipi.cEnq.isEmpty() && ipi.CST == ipi00 && Zerados({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI})) return;
  // Must come after the test above: once cEnq holds the default, that test could no longer
  // succeed. The value is stored in NFe itself, so later readers of the item see "999" too.
  if (ipi.cEnq.isEmpty()) ipi.cEnq = QStringLiteral("999");

  g.wGrupo(QStringLiteral("IPI"), QStringLiteral("O01"));
  if (VersaoAntes(4.00))
    g.wCampo(tcStr, QStringLiteral("O02"), QStringLiteral("clEnq"), 1, 5, 0, ipi.clEnq,
             QStringLiteral("Classe de enquadramento do IPI para Cigarros e Bebidas"));
  g.wCampo(tcStr, QStringLiteral("O03"), QStringLiteral("CNPJProd"), 14, 14, 0, ipi.CNPJProd,
           QStringLiteral("CNPJ do produtor da mercadoria, quando diferente do emitente"));
  g.wCampo(tcStr, QStringLiteral("O04"), QStringLiteral("cSelo"), 1, 60, 0, ipi.cSelo, QStringLiteral("Código do selo"));
  g.wCampo(tcInt, QStringLiteral("O05"), QStringLiteral("qSelo"), 1, 12, 0, ipi.qSelo,
           QStringLiteral("Quantidade de selo de controle"));
  g.wCampo(tcStr, QStringLiteral("O06"), QStringLiteral("cEnq"), 3, 3, 1, ipi.cEnq,
           QStringLiteral("Código de Enquadramento Legal do IPI"));
  if (!tributado) {
    g.wGrupo(QStringLiteral("IPINT"), QStringLiteral("O08"));
    g.wCampo(tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CstIpiToStr(ipi.CST), kDescCST);
    g.wGrupo(QStringLiteral("/IPINT"));
  } else {
    // The sum is a short way to ask whether either value is filled: 10 units at 0.50 give 10.50,
    // so the tax goes by unit. If quantity and percentage are both filled, an alert is raised and
    // the quantity rows win; vBC and pIPI are then left out.
    const bool porUnidade = ipi.qUnid + ipi.vUnid > Currency();
    if (ipi.vBC + ipi.pIPI > Currency() && porUnidade)
      g.wAlerta(QStringLiteral("O07"), QStringLiteral("IPITrib"), QStringLiteral("IPI Tributável"),
                QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>"));
    g.wGrupo(QStringLiteral("IPITrib"), QStringLiteral("O07"));
    g.wCampo(tcStr, QStringLiteral("O09"), QStringLiteral("CST"), 2, 2, 1, CstIpiToStr(ipi.CST), kDescCST);
    // Also the path when nothing is filled, so a taxed item with zero amounts gets vBC and pIPI.
    if (!porUnidade) {
      g.wCampo(tcDe2, QStringLiteral("O10"), QStringLiteral("vBC"), 1, 15, 1, ipi.vBC, kDescVBC);
      Percentual("O13", "pIPI", 1, ipi.pIPI, QStringLiteral("Alíquota do IPI"));
    } else {
      g.wCampo(tcDe4, QStringLiteral("O11"), QStringLiteral("qUnid"), 1, 16, 1, ipi.qUnid,
               QStringLiteral("Quantidade total na unidade padrão para tributação (somente para os produtos "
                              "tributados por unidade)"));
      g.wCampo(tcDe4, QStringLiteral("O12"), QStringLiteral("vUnid"), 1, 15, 1, ipi.vUnid,
               QStringLiteral("Valor por Unidade Tributável"));
    }
    g.wCampo(tcDe2, QStringLiteral("O14"), QStringLiteral("vIPI"), 1, 15, 1, ipi.vIPI,
             QStringLiteral("Valor do Imposto sobre Produtos Industrializados"));
    g.wGrupo(QStringLiteral("/IPITrib"));
  }
  g.wGrupo(QStringLiteral("/IPI"));
}

void TNFeW::GerarDetII(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TDetCollectionItem& det = NFe.Det[i];
  const pcnNFe::TII& ii = det.Imposto.II;
  // A CFOP beginning with 3 is an entry from abroad, for which the group is written even without
  // amounts: "3102" with four zeros still produces II. For other operations the amounts decide.
  if (!Positivo({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF}) && !det.Prod.CFOP.startsWith(QLatin1Char('3'))) return;
  g.wGrupo(QStringLiteral("II"), QStringLiteral("P01"));
  g.wCampo(tcDe2, QStringLiteral("P02"), QStringLiteral("vBC"), 1, 15, 1, ii.vBc, kDescVBC);
  g.wCampo(tcDe2, QStringLiteral("P03"), QStringLiteral("vDespAdu"), 1, 15, 1, ii.vDespAdu,
           QStringLiteral("Valor das despesas aduaneiras"));
  g.wCampo(tcDe2, QStringLiteral("P04"), QStringLiteral("vII"), 1, 15, 1, ii.vII,
           QStringLiteral("Valor do Imposto de Importação"));
  g.wCampo(tcDe2, QStringLiteral("P04"), QStringLiteral("vIOF"), 1, 15, 1, ii.vIOF,
           QStringLiteral("Valor do Imposto sobre operações Financeiras"));
  g.wGrupo(QStringLiteral("/II"));
}

// PIS and COFINS are written by the same rules under their own names.
struct TNomesContribuicao {
  // kPIS and kCOFINS fill this struct by position. Most fields share one pointer type, so moving
  // or inserting a field without doing the same in both tables would still compile and would put
  // tags and ids in the wrong places.
  const char* Grupo;
  const char* IdGrupo;
  const char* Aliq;
  const char* IdAliq;
  const char* Qtde;
  const char* IdQtde;
  const char* NT;
  const char* IdNT;
  const char* Outr;
  const char* IdOutr;
  const char* IdCST;
  const char* IdVBC;
  // Besides being the tag of the rate, this name goes into the alert text through MensagemFormas.
  // TagP, TagV and their descriptions serve the substitution group as well.
  const char* TagP;
  const char* IdP;
  // Descriptions are UTF-16 because they hold accented letters; tags and ids are plain ASCII and
  // go through QLatin1String.
  const char16_t* DescP;
  const char* TagV;
  const char* IdV;
  const char16_t* DescV;
  const char* IdQBCProd;
  const char* IdVAliqProd;
  const char16_t* DescOutr;
  // From here on the fields serve GerarContribuicaoST alone.
  const char* Grupo_ST;
  const char* IdST;
  const char* IdSTVBC;
  const char* IdSTP;
  // The amount stands before the two quantity ids although its own id is higher, as "R06", "R04",
  // "R05" in kPIS show. Keep that order when editing the tables.
  const char* IdSTV;
  const char* IdSTQBCProd;
  const char* IdSTVAliqProd;
  const char16_t* DescST;
};

namespace {

const TNomesContribuicao kPIS = {"PIS", "Q01", "PISAliq", "Q02", "PISQtde", "Q03", "PISNT", "Q04", "PISOutr", "Q05",
                                 "Q06", "Q07", "pPIS", "Q08", u"Alíquota do PIS (em percentual)", "vPIS", "Q09",
                                 u"Valor do PIS", "Q10", "Q11", u"Grupo PIS outras operações", "PISST", "R01", "R02",
                                 "R03", "R06", "R04", "R05", u"Grupo PIS outras operações"};
const TNomesContribuicao kCOFINS = {
    "COFINS", "S01", "COFINSAliq", "S02", "COFINSQtde", "S03", "COFINSNT", "S04", "COFINSOutr", "S05",
    "S06", "S07", "pCOFINS", "S08", u"Alíquota da COFINS (em percentual)", "vCOFINS", "S11", u"Valor do COFINS",
    "S09", "S10", u"Grupo PIS outras operações", "COFINSST", "T01", "T02", "T03", "T06", "T04", "T05",
    u"Grupo de COFINS Substituição Tributária"};

QString MensagemFormas(const char* TagP) {
  // TagP takes the place of %1, so "pCOFINS" yields "<vBC> e <pCOFINS>" in the message.
  return QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>")
      .arg(QLatin1String(TagP));
}

// The CST code's number: 01 to 99.
int NumeroCST(const QString& Codigo) { return Codigo.toInt(); }

}  // namespace

// Writes the PIS or COFINS group of an item, with the names taken from n. The CST number selects
// one inner group: by percentage, by quantity, not taxed, or other operations. Only the values
// that belong to the chosen group are written; the rest are ignored.
void TNFeW::GerarContribuicao(const TNomesContribuicao& n, const QString& CST, Currency vBC, Currency p, Currency v,
                              Currency qBCProd, Currency vAliqProd) {
  TGerador& g = Gerador;
  const int cst = NumeroCST(CST);
  // Applies to models other than 55, where a contribution with only zeros is dropped unless its
  // code makes sense without amounts. On model 65, code 01 with zeros writes nothing, while code
  // 07 with zeros still writes its NT group. Model 55 always goes on.
  if (NFe.Ide.modelo != 55 && Zerados({vBC, p, v, qBCProd, vAliqProd})) {
    const bool excecao = (cst >= 4 && cst <= 9) || cst == 49 || cst == 99;
    if (!excecao) return;
  }
  // The row lambdas are shared by the branches below, so a row has the same id and format wherever
  // it appears. They capture by reference and are used only within this call.
  auto linhaVBC = [&] { g.wCampo(tcDe2, QLatin1String(n.IdVBC), QStringLiteral("vBC"), 1, 15, 1, vBC, kDescVBC); };
  auto linhaP = [&] { Percentual(n.IdP, n.TagP, 1, p, QString::fromUtf16(n.DescP)); };
  auto linhaV = [&] { g.wCampo(tcDe2, QLatin1String(n.IdV), QLatin1String(n.TagV), 1, 15, 1, v, QString::fromUtf16(n.DescV)); };
  auto linhaQ = [&] {
    g.wCampo(tcDe4, QLatin1String(n.IdQBCProd), QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, kDescQBCProd);
    g.wCampo(tcDe4, QLatin1String(n.IdVAliqProd), QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd, kDescAliqProd);
  };
  // Opens the inner group and writes CST, which comes first in all of them. Each branch closes the
  // group itself with the same name.
  auto abrir = [&](const char* Grupo, const char* Id) {
    g.wGrupo(QLatin1String(Grupo), QLatin1String(Id));
    g.wCampo(tcStr, QLatin1String(n.IdCST), QStringLiteral("CST"), 2, 2, 1, CST, kDescCST);
  };
  g.wGrupo(QLatin1String(n.Grupo), QLatin1String(n.IdGrupo));
  if (cst == 1 || cst == 2) {
    abrir(n.Aliq, n.IdAliq);
    linhaVBC();
    linhaP();
    linhaV();
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.Aliq));
  } else if (cst == 3) {
    abrir(n.Qtde, n.IdQtde);
    linhaQ();
    linhaV();
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.Qtde));
  } else if (cst >= 4 && cst <= 9) {
    abrir(n.NT, n.IdNT);
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.NT));
  } else if (cst >= 49) {
    // As with IPI, any quantity or unit value makes the quantity rows win. With vBC 100, a rate of
    // 1.65 and qBCProd 10 the alert is raised and only qBCProd and vAliqProd are written, followed
    // by the amount.
    const bool porQuantidade = qBCProd + vAliqProd > Currency();
    if (vBC + p > Currency() && porQuantidade)
      g.wAlerta(QLatin1String(n.IdOutr), QLatin1String(n.Outr), QString::fromUtf16(n.DescOutr), MensagemFormas(n.TagP));
    abrir(n.Outr, n.IdOutr);
    if (!porQuantidade) {
      linhaVBC();
      linhaP();
    } else {
      linhaQ();
    }
    linhaV();
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.Outr));
  }
  g.wGrupo(QLatin1Char('/') + QLatin1String(n.Grupo));
}

// The tax amount v is the last parameter here but the third value in GerarContribuicao. All of
// them are Currency, so a call with the order mixed up would compile; check the order when adding
// a caller.
void TNFeW::GerarContribuicaoST(const TNomesContribuicao& n, Currency vBC, Currency p, Currency qBCProd,
                                Currency vAliqProd, Currency v) {
  TGerador& g = Gerador;
  if (!Positivo({vBC, p, qBCProd, vAliqProd, v})) return;
  // A rate or a base selects the percentage form, a quantity or a unit value the quantity form. A
  // rate of 1.65 on a base of 100 gives the first, with vBC, the rate and the amount.
  const bool porPercentual = p + vBC > Currency();
  const bool porQuantidade = vAliqProd + qBCProd > Currency();
  if (porPercentual && porQuantidade)
    g.wAlerta(QLatin1String(n.IdST), QLatin1String(n.Grupo_ST), QString::fromUtf16(n.DescST), MensagemFormas(n.TagP));
  auto linhaV = [&] {
    g.wCampo(tcDe2, QLatin1String(n.IdSTV), QLatin1String(n.TagV), 1, 15, 1, v, QString::fromUtf16(n.DescV));
  };
  if (porPercentual) {
    g.wGrupo(QLatin1String(n.Grupo_ST), QLatin1String(n.IdST));
    g.wCampo(tcDe2, QLatin1String(n.IdSTVBC), QStringLiteral("vBC"), 1, 15, 1, vBC, kDescVBC);
    Percentual(n.IdSTP, n.TagP, 1, p, QString::fromUtf16(n.DescP));
    linhaV();
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.Grupo_ST));
  }
  if (porQuantidade) {
    g.wGrupo(QLatin1String(n.Grupo_ST), QLatin1String(n.IdST));
    g.wCampo(tcDe4, QLatin1String(n.IdSTQBCProd), QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, kDescQBCProd);
    g.wCampo(tcDe4, QLatin1String(n.IdSTVAliqProd), QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd, kDescAliqProd);
    linhaV();
    g.wGrupo(QLatin1Char('/') + QLatin1String(n.Grupo_ST));
  }
}

void TNFeW::GerarDetPIS(int i) {
  const pcnNFe::TPIS& p = NFe.Det[i].Imposto.PIS;
  GerarContribuicao(kPIS, CstPisToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd);
}

void TNFeW::GerarDetPISST(int i) {
  const pcnNFe::TPISST& p = NFe.Det[i].Imposto.PISST;
  GerarContribuicaoST(kPIS, p.vBc, p.pPis, p.qBCProd, p.vAliqProd, p.vPIS);
}

void TNFeW::GerarDetCOFINS(int i) {
  const pcnNFe::TCOFINS& c = NFe.Det[i].Imposto.COFINS;
  GerarContribuicao(kCOFINS, CstCofinsToStr(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd);
}

void TNFeW::GerarDetCOFINSST(int i) {
  const pcnNFe::TCOFINSST& c = NFe.Det[i].Imposto.COFINSST;
  GerarContribuicaoST(kCOFINS, c.vBC, c.pCOFINS, c.qBCProd, c.vAliqProd, c.vCOFINS);
}

void TNFeW::GerarDetISSQN(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TISSQN& s = NFe.Det[i].Imposto.ISSQN;
  // An item can be taken for a service through cSitTrib alone, so this still has to check that
  // there is something to write: values, a municipality or a list item.
  if (!Positivo({s.vBC, s.vAliq, s.vISSQN}) && s.cMunFG <= 0 && s.cListServ.isEmpty()) return;
  const bool de310 = !VersaoAntes(3.10);
  const QString descMun = QStringLiteral("Código do Município FG");
  const QString descLista = QStringLiteral("Lista Prestação de Serviços");
  g.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
  g.wCampo(tcDe2, QStringLiteral("U02"), QStringLiteral("vBC"), 1, 15, 1, s.vBC,
           QStringLiteral("Valor da Base de Cálculo do ISSQN"));
  Percentual("U03", "vAliq", 1, s.vAliq, QStringLiteral("Alíquota"));
  g.wCampo(tcDe2, QStringLiteral("U04"), QStringLiteral("vISSQN"), 1, 15, 1, s.vISSQN,
           QStringLiteral("Valor do Imposto sobre Serviço de Qualquer Natureza"));
  g.wCampo(tcInt, QStringLiteral("U05"), QStringLiteral("cMunFG"), 7, 7, 1, s.cMunFG, descMun);
  // The field has already been written at this point; the check adds an alert and does not hold
  // the value back.
  if (!CodigoMunicipioValido(s.cMunFG))
    g.wAlerta(QStringLiteral("U05"), QStringLiteral("cMunFG"), descMun, kConteudoInvalidoImposto);
  // From 3.10 the item has a point and exactly five characters, as in "14.01"; earlier layouts
  // take three or four digits without it, as in "107" or "1401".
  g.wCampo(tcStr, QStringLiteral("U06"), QStringLiteral("cListServ"), de310 ? 5 : 3, de310 ? 5 : 4, 1, s.cListServ,
           descLista);
  if (Opcoes.ValidarListaServicos() && !s.cListServ.isEmpty()) {
    // Brings both notations to one number: "14.01" becomes "14" plus "01", so 1401, and "01.07"
    // becomes 107. Older layouts already hold the digits alone.
    const int item = de310 ? (s.cListServ.mid(0, 2) + s.cListServ.mid(3, 2)).toInt() : s.cListServ.toInt();
    if (!ItemListaServicoValido(item))
      g.wAlerta(QStringLiteral("U06"), QStringLiteral("cListServ"), descLista, kConteudoInvalidoImposto);
  }
  if (!VersaoAntes(2.00) && VersaoAntes(3.00))
    g.wCampo(tcStr, QStringLiteral("U07"), QStringLiteral("cSitTrib"), 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib),
             QStringLiteral("Código de Tributação do ISSQN"));
  if (de310) {
    // These amounts are optional, hence the fixed occurrence of 0, unlike the base, rate and tax
    // above.
    auto valor = [&g](const char* Id, const char* Tag, Currency v, const char16_t* Desc) {
      g.wCampo(tcDe2, QLatin1String(Id), QLatin1String(Tag), 1, 15, 0, v, QString::fromUtf16(Desc));
    };
    valor("U07", "vDeducao", s.vDeducao, u"Valor da Dedução");
    valor("U08", "vOutro", s.vOutro, u"Valor Outras Deduções");
    valor("U09", "vDescIncond", s.vDescIncond, u"Valor Desconto Incondicionado");
    valor("U10", "vDescCond", s.vDescCond, u"Valor Desconto Condicionado");
    valor("U12", "vISSRet", s.vISSRet, u"Valor Retenção ISS");
    g.wCampo(tcStr, QStringLiteral("U13"), QStringLiteral("indISS"), 1, 1, 1, IndISSToStr(s.indISS),
             QStringLiteral("Indicador da Exigibilidade do ISS"));
    g.wCampo(tcStr, QStringLiteral("U14"), QStringLiteral("cServico"), 1, 20, 0, s.cServico,
             QStringLiteral("Código do Serviço"));
    g.wCampo(tcInt, QStringLiteral("U15"), QStringLiteral("cMun"), 1, 7, 0, s.cMun, QStringLiteral("Código do Município"));
    g.wCampo(tcInt, QStringLiteral("U16"), QStringLiteral("cPais"), 1, 4, 0, s.cPais, QStringLiteral("Código do País"));
    g.wCampo(tcStr, QStringLiteral("U17"), QStringLiteral("nProcesso"), 1, 30, 0, s.nProcesso,
             QStringLiteral("Número do Processo"));
    g.wCampo(tcStr, QStringLiteral("U18"), QStringLiteral("indIncentivo"), 1, 1, 1, IndIncentivoToStr(s.indIncentivo),
             QStringLiteral("Indicador de Incentivo Fiscal"));
  }
  g.wGrupo(QStringLiteral("/ISSQN"));
}

// GerarDetImposto calls this only with a positive pICMSInterPart. From then on every row is
// mandatory, including amounts that are zero.
void TNFeW::GerarDetICMSUFDest(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TICMSUFDest& u = NFe.Det[i].Imposto.ICMSUFDest;
  g.wGrupo(QStringLiteral("ICMSUFDest"), QStringLiteral("NA"));
  g.wCampo(tcDe2, QStringLiteral("NA03"), QStringLiteral("vBCUFDest"), 1, 15, 1, u.vBCUFDest,
           QStringLiteral("Valor da BC do ICMS na UF do destinatário"));
  // The separate FCP base was added with layout 4.00 and must stay out of earlier ones.
  if (!VersaoAntes(4.00))
    g.wCampo(tcDe2, QStringLiteral("NA04"), QStringLiteral("vBCFCPUFDest"), 1, 15, 1, u.vBCFCPUFDest,
             QStringLiteral("Valor da BC do ICMS na UF do destinatário"));
  Percentual("NA05", "pFCPUFDest", 1, u.pFCPUFDest,
             QStringLiteral("Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza"));
  Percentual("NA07", "pICMSUFDest", 1, u.pICMSUFDest, QStringLiteral("Alíquota interna da UF do destinatário"));
  // Written with two decimals and size 5 in every layout, as the interstate rates are fixed values
  // such as 12.00. The other percentages of the group follow FUsar_tcDe4.
  g.wCampo(tcDe2, QStringLiteral("NA09"), QStringLiteral("pICMSInter"), 1, 5, 1, u.pICMSInter,
           QStringLiteral("Alíquota interestadual das UF envolvidas"));
  Percentual("NA11", "pICMSInterPart", 1, u.pICMSInterPart,
             QStringLiteral("Percentual provisório de partilha entre os Estados"));
  g.wCampo(tcDe2, QStringLiteral("NA13"), QStringLiteral("vFCPUFDest"), 1, 15, 1, u.vFCPUFDest,
           QStringLiteral("Valor do ICMS realtivo ao Fundo de Combate à Pobreza"));
  g.wCampo(tcDe2, QStringLiteral("NA15"), QStringLiteral("vICMSUFDest"), 1, 15, 1, u.vICMSUFDest,
           QStringLiteral("Valor do ICMS de partilha para a UF do destinatário"));
  g.wCampo(tcDe2, QStringLiteral("NA17"), QStringLiteral("vICMSUFRemet"), 1, 15, 1, u.vICMSUFRemet,
           QStringLiteral("Valor do ICMS de partilha para a UF do remetente"));
  g.wGrupo(QStringLiteral("/ICMSUFDest"));
}

// Writes its group without any test, so the caller decides whether the item is a return. In the
// schema impostoDevol stands beside imposto, not inside it, which is why it has an entry point of
// its own.
void TNFeW::GerarDetImpostoDevol(int i) {
  TGerador& g = Gerador;
  const pcnNFe::TDetCollectionItem& det = NFe.Det[i];
  g.wGrupo(QStringLiteral("impostoDevol"), QStringLiteral("U50"));
  g.wCampo(tcDe2, QStringLiteral("U51"), QStringLiteral("pDevol"), 1, 5, 1, det.pDevol,
           QStringLiteral("Percentual da Mercadoria Devolvida"));
  // Shares its tag name with the group of GerarDetIPI but has its own id and holds just the
  // returned amount.
  g.wGrupo(QStringLiteral("IPI"), QStringLiteral("U60"));
  g.wCampo(tcDe2, QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, 15, 1, det.vIPIDevol,
           QStringLiteral("Valor do IPI Devolvido"));
  g.wGrupo(QStringLiteral("/IPI"));
  g.wGrupo(QStringLiteral("/impostoDevol"));
}
