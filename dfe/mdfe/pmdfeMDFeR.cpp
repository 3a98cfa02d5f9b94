/*
 * Rebuilds the manifest model from its XML by moving one text reader through nested groups.
 * rExtrai makes a group current and keeps its text under the given level, rCampo then reads simple
 * fields from the current group, and an empty extraction means the group is absent. Two rules of
 * order follow: a group's own fields are read before its children are extracted, and a helper
 * relies on its caller having extracted the parent level. The version is read first because later
 * methods branch on it. Lists are appended to, and nothing here clears the model.
 */
#include "dfe/mdfe/pmdfeMDFeR.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/VOZaUtilTexto.h"

#include <cmath>

using pmdfeMDFe::TIde;
using pmdfeMDFe::TPeriCTeCollection;
using pmdfeMDFe::TPeriCollectionItem;
using pmdfeMDFe::TSegCollectionItem;
using pmdfeMDFe::Taereo;
using pmdfeMDFe::Taquav;
using pmdfeMDFe::TcondutorCollectionItem;
using pmdfeMDFe::TdispCollectionItem;
using pmdfeMDFe::Temit;
using pmdfeMDFe::TenderEmit;
using pmdfeMDFe::Tferrov;
using pmdfeMDFe::TinfANTT;
using pmdfeMDFe::TinfCIOTCollectionItem;
using pmdfeMDFe::TinfCTCollectionItem;
using pmdfeMDFe::TinfCTeCollectionItem;
using pmdfeMDFe::TinfEmbCombCollectionItem;
using pmdfeMDFe::TinfMDFeTranspCollectionItem;
using pmdfeMDFe::TinfMunCarregaCollectionItem;
using pmdfeMDFe::TinfMunDescargaCollectionItem;
using pmdfeMDFe::TinfNFCollectionItem;
using pmdfeMDFe::TinfNFeCollectionItem;
using pmdfeMDFe::TinfRespTec;
using pmdfeMDFe::TinfTermCarregCollectionItem;
using pmdfeMDFe::TinfTermDescarregCollectionItem;
using pmdfeMDFe::TinfUnidCargaCollectionItem;
using pmdfeMDFe::TinfUnidCargaVaziaCollectionItem;
using pmdfeMDFe::TinfUnidTranspCTeCollection;
using pmdfeMDFe::TinfUnidTranspCollectionItem;
using pmdfeMDFe::TinfUnidTranspVaziaCollectionItem;
using pmdfeMDFe::Tprop;
using pmdfeMDFe::Trodo;
using pmdfeMDFe::Ttot;
using pmdfeMDFe::TvagCollectionItem;
using pmdfeMDFe::TveicReboqueCollectionItem;
using pmdfeMDFe::TveicTracao;

namespace {

// Meant for tag and attribute names, which are plain ASCII. The accented messages below use
// QStringLiteral instead, since Latin-1 decoding would garble UTF-8 source text.
QString Q(const char* s) { return QString::fromLatin1(s); }

// The whole content as a number, as the conversion of the runtime does.
int TextoInteiro(const QString& Texto, const QString& Tag) {
  // Stricter than a tcInt field: " 12 " gives 12, but an empty text, "12a" or a number beyond the
  // range of int raises, with the tag named in the message.
  bool ok = false;
  const int v = Texto.trimmed().toInt(&ok);
  if (!ok) throw Exception(QStringLiteral("'%1' não é um valor inteiro válido (%2)").arg(Texto, Tag));
  return v;
}

// The single way for amounts of money (vValePed, vCarga, vNF) to enter the model, so they are all
// rounded by the same rule.
Currency Moeda(const QVariant& v) { return Currency::FromDoubleHalfEven(v.toDouble()); }

}  // namespace

// Reads the whole document and returns true. Failure is reported by exception, not by false, and
// the model then keeps what was filled in before it. The groups may be absent, but the Id and the
// version may not.
bool TMDFeR::LerXml() {
  TLeitor& l = Leitor;
  l.Grupo = l.Arquivo;
  MDFe.infMDFe.Id = l.rAtributo(Q("Id="), Q("infMDFe")).toString();
  // Requires at least one digit, so an Id made of the prefix alone is refused like a missing one.
  if (SomenteNumeros(MDFe.infMDFe.Id).isEmpty()) throw Exception(QStringLiteral("Não encontrei o atributo: Id"));
  const QString versao = l.rAtributo(Q("versao="), Q("infMDFe")).toString().trimmed();
  QString v = versao;
  v.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  double numero = v.toDouble(&ok);
  // -1 marks an unreadable version. It is stored in the model before the exception, so a caller
  // that catches it finds -1 there.
  if (!ok || v.isEmpty()) numero = -1;
  MDFe.infMDFe.versao = numero;
  if (numero == -1) throw Exception(QStringLiteral("Não encontrei o atributo: versao"));

  LerIde();
  LerEmit();
  LerInfModal();
  LerInfDoc();
  // The insurance groups are read from layout 3 on; for an earlier version the list is left as it
  // was.
  if (MDFe.infMDFe.versao >= 3) LerSeg();
  LerDemais();
  return true;
}

// Fills the identification group. Without <ide> the model keeps its values, and the later groups
// are still read. The ok flag is handed to the converters but not checked, so an unknown code does
// not stop the reading at this point.
void TMDFeR::LerIde() {
  TLeitor& l = Leitor;
  TIde& ide = MDFe.Ide;
  bool ok = false;
  const bool v3 = MDFe.infMDFe.versao >= 3;
  if (l.rExtrai(1, Q("ide")).isEmpty()) return;
  ide.cUF = l.rCampo(tcInt, Q("cUF")).toInt();
  ide.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
  ide.tpEmit = StrToTpEmitenteMDFe(ok, l.rCampo(tcStr, Q("tpEmit")).toString());
  if (v3) ide.tpTransp = StrToTransportadorMDFe(ok, l.rCampo(tcStr, Q("tpTransp")).toString());
  ide.modelo = l.rCampo(tcStr, Q("mod")).toString();
  ide.serie = l.rCampo(tcInt, Q("serie")).toInt();
  ide.nMDF = l.rCampo(tcInt, Q("nMDF")).toInt();
  // Goes through the strict conversion: an empty cMDF ends the reading with an exception, where
  // serie or nMDF rely on the reader's own integer conversion.
  ide.cMDF = TextoInteiro(l.rCampo(tcStr, Q("cMDF")).toString(), Q("cMDF"));
  ide.cDV = l.rCampo(tcInt, Q("cDV")).toInt();
  ide.modal = StrToModalMDFe(ok, l.rCampo(tcStr, Q("modal")).toString());
  ide.dhEmi = l.rCampo(tcDatHor, Q("dhEmi")).toDateTime();
  ide.tpEmis = StrToTipoEmissao(ok, l.rCampo(tcStr, Q("tpEmis")).toString());
  ide.procEmi = StrToProcessoEmissao(ok, l.rCampo(tcStr, Q("procEmi")).toString());
  ide.verProc = l.rCampo(tcStr, Q("verProc")).toString();
  ide.UFIni = l.rCampo(tcStr, Q("UFIni")).toString();
  ide.UFFim = l.rCampo(tcStr, Q("UFFim")).toString();
  ide.dhIniViagem = l.rCampo(tcDatHor, Q("dhIniViagem")).toDateTime();
  if (v3) {
    // Just the exact text "1" means yes; a missing tag or any other content means no. Before
    // layout 3 the field is not touched at all.
    ide.indCanalVerde = l.rCampo(tcStr, Q("indCanalVerde")).toString() == QLatin1String("1") ? tiSim : tiNao;
    ide.indCarregaPosterior =
        l.rCampo(tcStr, Q("indCarregaPosterior")).toString() == QLatin1String("1") ? tiSim : tiNao;
  }
  // The pattern for every repeated group here: ask for occurrence 1, 2, 3 and so on until the
  // extraction comes back empty. The item is created after the test, so a document without the
  // group adds no empty item.
  for (int i = 1; !l.rExtrai(2, Q("infMunCarrega"), QString(), i).isEmpty(); ++i) {
    TinfMunCarregaCollectionItem& m = ide.infMunCarrega.New();
    m.cMunCarrega = l.rCampo(tcInt, Q("cMunCarrega")).toInt();
    m.xMunCarrega = l.rCampo(tcStr, Q("xMunCarrega")).toString();
  }
  for (int i = 1; !l.rExtrai(2, Q("infPercurso"), QString(), i).isEmpty(); ++i)
    ide.infPercurso.New().UFPer = l.rCampo(tcStr, Q("UFPer")).toString();
}

void TMDFeR::LerEmit() {
  TLeitor& l = Leitor;
  Temit& e = MDFe.Emit;
  if (l.rExtrai(1, Q("emit")).isEmpty()) return;
  // CNPJ and CPF share one model field, so the model does not tell which of the two tags was
  // present.
  e.CNPJCPF = l.rCampoCNPJCPF();
  e.IE = l.rCampo(tcStr, Q("IE")).toString();
  e.xNome = l.rCampo(tcStr, Q("xNome")).toString();
  e.xFant = l.rCampo(tcStr, Q("xFant")).toString();
  // The address is a child group, so it comes after the issuer's own fields: from here on rCampo
  // looks inside enderEmit. If it is absent, the address keeps its values.
  if (l.rExtrai(2, Q("enderEmit")).isEmpty()) return;
  TenderEmit& d = e.enderEmit;
  d.xLgr = l.rCampo(tcStr, Q("xLgr")).toString();
  d.nro = l.rCampo(tcStr, Q("nro")).toString();
  d.xCpl = l.rCampo(tcStr, Q("xCpl")).toString();
  d.xBairro = l.rCampo(tcStr, Q("xBairro")).toString();
  d.cMun = l.rCampo(tcInt, Q("cMun")).toInt();
  d.xMun = l.rCampo(tcStr, Q("xMun")).toString();
  d.CEP = l.rCampo(tcInt, Q("CEP")).toInt();
  d.UF = l.rCampo(tcStr, Q("UF")).toString();
  d.fone = l.rCampo(tcStr, Q("fone")).toString();
  d.email = l.rCampo(tcStr, Q("email")).toString();
}

// Looks for each of the four transport groups by its presence in the XML, not by Ide.modal, so the
// model follows what the document really contains.
void TMDFeR::LerInfModal() {
  TLeitor& l = Leitor;
  bool ok = false;
  if (l.rExtrai(1, Q("infModal")).isEmpty()) return;
  // LerRodo starts with <rodo> as the current group at level 2, which this test has just arranged.
  // Calling it without this extraction would read fields from another group.
  if (!l.rExtrai(2, Q("rodo")).isEmpty()) LerRodo();

  if (!l.rExtrai(2, Q("aereo")).isEmpty()) {
    Taereo& a = MDFe.aereo;
    a.nac = l.rCampo(tcInt, Q("nac")).toInt();
    a.matr = l.rCampo(tcInt, Q("matr")).toInt();
    a.nVoo = l.rCampo(tcStr, Q("nVoo")).toString();
    a.cAerEmb = l.rCampo(tcStr, Q("cAerEmb")).toString();
    a.cAerDes = l.rCampo(tcStr, Q("cAerDes")).toString();
    a.dVoo = l.rCampo(tcDat, Q("dVoo")).toDate();
  }

  if (!l.rExtrai(2, Q("aquav")).isEmpty()) {
    Taquav& a = MDFe.aquav;
    a.CNPJAgeNav = l.rCampo(tcStr, Q("CNPJAgeNav")).toString();
    a.irin = l.rCampo(tcStr, Q("irin")).toString();
    a.tpEmb = l.rCampo(tcStr, Q("tpEmb")).toString();
    a.cEmbar = l.rCampo(tcStr, Q("cEmbar")).toString();
    a.xEmbar = l.rCampo(tcStr, Q("xEmbar")).toString();
    // The tag is shorter than the model field: nViag in the XML, nViagem in the model.
    a.nViagem = l.rCampo(tcStr, Q("nViag")).toString();
    a.cPrtEmb = l.rCampo(tcStr, Q("cPrtEmb")).toString();
    a.cPrtDest = l.rCampo(tcStr, Q("cPrtDest")).toString();
    a.prtTrans = l.rCampo(tcStr, Q("prtTrans")).toString();
    a.tpNav = StrToTipoNavegacao(ok, l.rCampo(tcStr, Q("tpNav")).toString());
    // The terminals, barges and empty units are level 3 children of <aquav>. Each extraction moves
    // the current group, which is why the plain fields above are read first.
    for (int i = 1; !l.rExtrai(3, Q("infTermCarreg"), QString(), i).isEmpty(); ++i) {
      TinfTermCarregCollectionItem& t = a.infTermCarreg.New();
      t.cTermCarreg = l.rCampo(tcStr, Q("cTermCarreg")).toString();
      t.xTermCarreg = l.rCampo(tcStr, Q("xTermCarreg")).toString();
    }
    for (int i = 1; !l.rExtrai(3, Q("infTermDescarreg"), QString(), i).isEmpty(); ++i) {
      TinfTermDescarregCollectionItem& t = a.infTermDescarreg.New();
      t.cTermDescarreg = l.rCampo(tcStr, Q("cTermDescarreg")).toString();
      t.xTermDescarreg = l.rCampo(tcStr, Q("xTermDescarreg")).toString();
    }
    for (int i = 1; !l.rExtrai(3, Q("infEmbComb"), QString(), i).isEmpty(); ++i) {
      TinfEmbCombCollectionItem& t = a.infEmbComb.New();
      t.cEmbComb = l.rCampo(tcStr, Q("cEmbComb")).toString();
      t.xBalsa = l.rCampo(tcStr, Q("xBalsa")).toString();
    }
    for (int i = 1; !l.rExtrai(3, Q("infUnidCargaVazia"), QString(), i).isEmpty(); ++i) {
      TinfUnidCargaVaziaCollectionItem& t = a.infUnidCargaVazia.New();
      t.idUnidCargaVazia = l.rCampo(tcStr, Q("idUnidCargaVazia")).toString();
      t.tpUnidCargaVazia = StrToUnidCarga(ok, l.rCampo(tcStr, Q("tpUnidCargaVazia")).toString());
    }
    for (int i = 1; !l.rExtrai(3, Q("infUnidTranspVazia"), QString(), i).isEmpty(); ++i) {
      TinfUnidTranspVaziaCollectionItem& t = a.infUnidTranspVazia.New();
      t.idUnidTranspVazia = l.rCampo(tcStr, Q("idUnidTranspVazia")).toString();
      t.tpUnidTranspVazia = StrToUnidTransp(ok, l.rCampo(tcStr, Q("tpUnidTranspVazia")).toString());
    }
  }

  if (!l.rExtrai(2, Q("ferrov")).isEmpty()) {
    Tferrov& f = MDFe.ferrov;
    // The train's data sit in a child group of their own, while the wagons are its siblings. Both
    // are extracted at level 3, so the wagons are found even when <trem> is missing.
    if (!l.rExtrai(3, Q("trem")).isEmpty()) {
      f.xPref = l.rCampo(tcStr, Q("xPref")).toString();
      f.dhTrem = l.rCampo(tcDatHor, Q("dhTrem")).toDateTime();
      f.xOri = l.rCampo(tcStr, Q("xOri")).toString();
      f.xDest = l.rCampo(tcStr, Q("xDest")).toString();
      f.qVag = l.rCampo(tcInt, Q("qVag")).toInt();
    }
    for (int i = 1; !l.rExtrai(3, Q("vag"), QString(), i).isEmpty(); ++i) {
      TvagCollectionItem& v = f.vag.New();
      v.pesoBC = l.rCampo(tcDe3, Q("pesoBC")).toDouble();
      v.pesoR = l.rCampo(tcDe3, Q("pesoR")).toDouble();
      v.tpVag = l.rCampo(tcStr, Q("tpVag")).toString();
      v.serie = l.rCampo(tcStr, Q("serie")).toString();
      v.nVag = l.rCampo(tcInt, Q("nVag")).toInt();
      v.nSeq = l.rCampo(tcInt, Q("nSeq")).toInt();
      v.TU = l.rCampo(tcDe3, Q("TU")).toDouble();
    }
  }
}

// The fields of a vehicle group at Nivel (the current group), its owner and
// its UF: the "UF" right after "</tpCar>" when the vehicle has an owner.
void TMDFeR::LerVeiculo(int Nivel, Tprop& Prop, QString& UF) {
  // The caller must have extracted the vehicle at Nivel and read its plain fields. The owner is
  // extracted one level below, replacing whatever was stored there.
  TLeitor& l = Leitor;
  bool ok = false;
  const QString veiculo = l.Nivel[Nivel];
  // The owner has a UF too, so with <prop> present a search by name could return the owner's state
  // instead of the vehicle's. The position after </tpCar> decides then.
  if (veiculo.contains(QLatin1String("<prop>"))) {
    const qsizetype p = veiculo.indexOf(QLatin1String("</tpCar>"));
    // Skips the 8 characters of "</tpCar>" and the 4 of "<UF>", then takes two letters:
    // "</tpCar><UF>PR</UF>" gives "PR". Without a </tpCar> the state is left empty.
    UF = p >= 0 ? veiculo.mid(p + 12, 2) : QString();
  } else {
    UF = l.rCampo(tcStr, Q("UF")).toString();
  }
  if (!l.rExtrai(Nivel + 1, Q("prop")).isEmpty()) {
    Prop.CNPJCPF = l.rCampoCNPJCPF();
    Prop.RNTRC = l.rCampo(tcStr, Q("RNTRC")).toString();
    Prop.xNome = l.rCampo(tcStr, Q("xNome")).toString();
    Prop.IE = l.rCampo(tcStr, Q("IE")).toString();
    Prop.UF = l.rCampo(tcStr, Q("UF")).toString();
    Prop.tpProp = StrToProp(ok, l.rCampo(tcStr, Q("tpProp")).toString());
  }
  // Extracting the owner moved the current group, so the vehicle is made current again before
  // returning to the caller.
  l.Grupo = l.Nivel[Nivel];
}

// Reads the road group in the two shapes it has had: from layout 3 on the carrier's registration,
// CIOT and toll vouchers are grouped in <infANTT>; before that the vouchers stand directly under
// <rodo>. Expects <rodo> at level 2.
void TMDFeR::LerRodo() {
  TLeitor& l = Leitor;
  Trodo& r = MDFe.rodo;
  bool ok = false;
  const bool v3 = MDFe.infMDFe.versao >= 3;
  // These three are read while <rodo> itself is current, so they have to stay ahead of the level 3
  // extractions.
  r.RNTRC = l.rCampo(tcStr, Q("RNTRC"), Q("prop")).toString();
  r.CIOT = l.rCampo(tcStr, Q("CIOT")).toString();
  r.codAgPorto = l.rCampo(tcStr, Q("codAgPorto")).toString();

  if (v3 && !l.rExtrai(3, Q("infANTT")).isEmpty()) {
    TinfANTT& a = r.infANTT;
    a.RNTRC = l.rCampo(tcStr, Q("RNTRC")).toString();
    for (int i = 1; !l.rExtrai(4, Q("infCIOT"), QString(), i).isEmpty(); ++i) {
      TinfCIOTCollectionItem& c = a.infCIOT.New();
      c.CIOT = l.rCampo(tcStr, Q("CIOT")).toString();
      c.CNPJCPF = l.rCampoCNPJCPF();
    }
    // Here the vouchers are one level deeper than in the older layout: valePed at 4 and disp at 5,
    // against 3 and 4 at the end of this method. They also go to infANTT.valePed, not to
    // rodo.valePed.
    if (!l.rExtrai(4, Q("valePed")).isEmpty()) {
      for (int i = 1; !l.rExtrai(5, Q("disp"), QString(), i).isEmpty(); ++i) {
        TdispCollectionItem& d = a.valePed.disp.New();
        d.CNPJForn = l.rCampo(tcStr, Q("CNPJForn")).toString();
        d.CNPJPg = l.rCampo(tcStr, Q("CNPJPg")).toString();
        // The payer may be a company or a person: when CNPJPg is empty, the CPF goes into the same
        // field.
        if (d.CNPJPg.isEmpty()) d.CNPJPg = l.rCampo(tcStr, Q("CPFPg")).toString();
        d.nCompra = l.rCampo(tcStr, Q("nCompra")).toString();
        d.vValePed = Moeda(l.rCampo(tcDe2, Q("vValePed")));
      }
    }
    for (int i = 1; !l.rExtrai(4, Q("infContratante"), QString(), i).isEmpty(); ++i)
      a.infContratante.New().CNPJCPF = l.rCampoCNPJCPF();
  }

  TveicTracao& t = r.veicTracao;
  // Accepts two names for the tractor group. The second is tried if the first is absent, and
  // whichever is found becomes the current group, so the fields below serve both.
  if (!l.rExtrai(3, Q("veicTracao")).isEmpty() || !l.rExtrai(3, Q("veicPrincipal")).isEmpty()) {
    t.cInt = l.rCampo(tcStr, Q("cInt")).toString();
    t.placa = l.rCampo(tcStr, Q("placa")).toString();
    t.RENAVAM = l.rCampo(tcStr, Q("RENAVAM")).toString();
    t.tara = l.rCampo(tcInt, Q("tara")).toInt();
    t.capKG = l.rCampo(tcInt, Q("capKG")).toInt();
    t.capM3 = l.rCampo(tcInt, Q("capM3")).toInt();
    t.tpRod = StrToTipoRodado(ok, l.rCampo(tcStr, Q("tpRod")).toString());
    t.tpCar = StrToTipoCarroceria(ok, l.rCampo(tcStr, Q("tpCar")).toString());
    LerVeiculo(3, t.prop, t.UF);
    // The drivers are taken from the vehicle text still stored at level 3, so the owner read at
    // level 4 just before does not get in the way.
    for (int i = 1; !l.rExtrai(4, Q("condutor"), QString(), i).isEmpty(); ++i) {
      TcondutorCollectionItem& c = t.condutor.New();
      c.xNome = l.rCampo(tcStr, Q("xNome")).toString();
      c.CPF = l.rCampo(tcStr, Q("CPF")).toString();
    }
  }

  for (int i = 1; !l.rExtrai(3, Q("veicReboque"), QString(), i).isEmpty(); ++i) {
    TveicReboqueCollectionItem& v = r.veicReboque.New();
    v.cInt = l.rCampo(tcStr, Q("cInt")).toString();
    v.placa = l.rCampo(tcStr, Q("placa")).toString();
    v.RENAVAM = l.rCampo(tcStr, Q("RENAVAM")).toString();
    v.tara = l.rCampo(tcInt, Q("tara")).toInt();
    v.capKG = l.rCampo(tcInt, Q("capKG")).toInt();
    v.capM3 = l.rCampo(tcInt, Q("capM3")).toInt();
    v.tpCar = StrToTipoCarroceria(ok, l.rCampo(tcStr, Q("tpCar")).toString());
    // Same steps as for the tractor, including the position rule for the UF of a vehicle with an
    // owner; the trailer's plain fields are read before this call for the same reason.
    LerVeiculo(3, v.prop, v.UF);
  }

  // The toll vouchers of layouts before 3. The version test keeps the two places in the model
  // apart.
  if (!v3 && !l.rExtrai(3, Q("valePed")).isEmpty()) {
    for (int i = 1; !l.rExtrai(4, Q("disp"), QString(), i).isEmpty(); ++i) {
      TdispCollectionItem& d = r.valePed.disp.New();
      d.CNPJForn = l.rCampo(tcStr, Q("CNPJForn")).toString();
      d.CNPJPg = l.rCampo(tcStr, Q("CNPJPg")).toString();
      d.nCompra = l.rCampo(tcStr, Q("nCompra")).toString();
    }
  }
}

// Appends the dangerous goods of the document that the caller has at level 3. It uses level 4, as
// LerUnidades does, so the two can run one after the other but not nested. Quantities stay text,
// since they may carry a unit, as in "200 L".
void TMDFeR::LerPeri(TPeriCTeCollection& Peri) {
  TLeitor& l = Leitor;
  for (int i = 1; !l.rExtrai(4, Q("peri"), QString(), i).isEmpty(); ++i) {
    TPeriCollectionItem& p = Peri.New();
    p.nONU = l.rCampo(tcStr, Q("nONU")).toString();
    p.xNomeAE = l.rCampo(tcStr, Q("xNomeAE")).toString();
    p.xClaRisco = l.rCampo(tcStr, Q("xClaRisco")).toString();
    p.grEmb = l.rCampo(tcStr, Q("grEmb")).toString();
    p.qTotProd = l.rCampo(tcStr, Q("qTotProd")).toString();
    p.qVolTipo = l.rCampo(tcStr, Q("qVolTipo")).toString();
  }
}

// The transport units of the document at level 3.
void TMDFeR::LerUnidades(TinfUnidTranspCTeCollection& Unidades) {
  // Serves every kind of document, because each one is extracted at level 3. It leaves a deeper
  // group current, so callers read the document's own fields before calling it.
  TLeitor& l = Leitor;
  bool ok = false;
  for (int i = 1; !l.rExtrai(4, Q("infUnidTransp"), QString(), i).isEmpty(); ++i) {
    TinfUnidTranspCollectionItem& u = Unidades.New();
    u.tpUnidTransp = StrToUnidTransp(ok, l.rCampo(tcStr, Q("tpUnidTransp")).toString());
    u.idUnidTransp = l.rCampo(tcStr, Q("idUnidTransp")).toString();
    // The unit's own quantity: a qtdRat after its last cargo unit.
    const QString texto = l.Nivel[4];
    // qtdRat also occurs inside the cargo units, so a search by name could pick one of theirs. The
    // last closing tag counts when it lies after the last </infUnidCarga>; with no cargo unit the
    // limit is 0 and any complete qtdRat qualifies.
    const qsizetype fimCarga = std::max<qsizetype>(texto.lastIndexOf(QLatin1String("</infUnidCarga>")), 0);
    const qsizetype abre = texto.lastIndexOf(QLatin1String("<qtdRat>"));
    const qsizetype fecha = texto.lastIndexOf(QLatin1String("</qtdRat>"));
    u.qtdRat = 0;
    if (abre >= 0 && fecha > fimCarga && fecha > abre) {
      // Cuts out the text between the tags; 8 is the length of "<qtdRat>". With the opening tag at
      // 100 and the closing one at 111, it takes 3 characters from 108, such as "2.5". Unreadable
      // text counts as 0.
      const double q = TextoParaFloatDef(texto.mid(abre + 8, fecha - abre - 8).trimmed(), 0);
      // Rounds to four decimals: 1.23456 becomes 1.2346.
      u.qtdRat = std::round(q * 10000.0) / 10000.0;
    }
    for (int j = 1; !l.rExtrai(5, Q("lacUnidTransp"), QString(), j).isEmpty(); ++j)
      u.lacUnidTransp.New().nLacre = l.rCampo(tcStr, Q("nLacre")).toString();
    // Cargo units sit at level 5 beside the unit's seals, and their own seals at level 6. The
    // type, identifier and quantity are read before the seals move the current group.
    for (int j = 1; !l.rExtrai(5, Q("infUnidCarga"), QString(), j).isEmpty(); ++j) {
      TinfUnidCargaCollectionItem& c = u.infUnidCarga.New();
      c.tpUnidCarga = StrToUnidCarga(ok, l.rCampo(tcStr, Q("tpUnidCarga")).toString());
      c.idUnidCarga = l.rCampo(tcStr, Q("idUnidCarga")).toString();
      c.qtdRat = l.rCampo(tcDe2, Q("qtdRat")).toDouble();
      for (int k = 1; !l.rExtrai(6, Q("lacUnidCarga"), QString(), k).isEmpty(); ++k)
        c.lacUnidCarga.New().nLacre = l.rCampo(tcStr, Q("nLacre")).toString();
    }
  }
}

// Walks municipality (level 2), document (level 3) and the document's details (level 4 and below).
// Each kind of document has its own loop, so the model groups them by kind whatever their order in
// the XML.
void TMDFeR::LerInfDoc() {
  TLeitor& l = Leitor;
  const bool v3 = MDFe.infMDFe.versao >= 3;
  if (l.rExtrai(1, Q("infDoc")).isEmpty()) return;
  for (int i = 1; !l.rExtrai(2, Q("infMunDescarga"), QString(), i).isEmpty(); ++i) {
    TinfMunDescargaCollectionItem& m = MDFe.infDoc.infMunDescarga.New();
    m.cMunDescarga = l.rCampo(tcInt, Q("cMunDescarga")).toInt();
    m.xMunDescarga = l.rCampo(tcStr, Q("xMunDescarga")).toString();

    for (int j = 1; !l.rExtrai(3, Q("infCTe"), QString(), j).isEmpty(); ++j) {
      TinfCTeCollectionItem& d = m.infCTe.New();
      d.chCTe = l.rCampo(tcStr, Q("chCTe")).toString();
      d.SegCodBarra = l.rCampo(tcStr, Q("SegCodBarra")).toString();
      // Read before LerUnidades: after that call the current group may be a unit or a seal, no
      // longer the document.
      if (v3) d.indReentrega = l.rCampo(tcStr, Q("indReentrega")).toString();
      LerUnidades(d.infUnidTransp);
      if (v3) {
        LerPeri(d.peri);
        // Can follow the units and the dangerous goods because level 4 is taken from the document
        // stored at level 3, which those helpers leave alone. CT-e is the one kind that has this
        // group here.
        if (!l.rExtrai(4, Q("infEntregaParcial")).isEmpty()) {
          d.infEntregaParcial.qtdTotal = l.rCampo(tcDe4, Q("qtdTotal")).toDouble();
          d.infEntregaParcial.qtdParcial = l.rCampo(tcDe4, Q("qtdParcial")).toDouble();
        }
      }
    }
    // These documents have no access key; number, series, date and value identify them. They carry
    // no version 3 details, so the version is not tested.
    for (int j = 1; !l.rExtrai(3, Q("infCT"), QString(), j).isEmpty(); ++j) {
      TinfCTCollectionItem& d = m.infCT.New();
      d.nCT = l.rCampo(tcStr, Q("nCT")).toString();
      d.serie = l.rCampo(tcInt, Q("serie")).toInt();
      d.subser = l.rCampo(tcInt, Q("subser")).toInt();
      d.dEmi = l.rCampo(tcDat, Q("dEmi")).toDate();
      d.vCarga = Moeda(l.rCampo(tcDe2, Q("vCarga")));
      LerUnidades(d.infUnidTransp);
    }
    for (int j = 1; !l.rExtrai(3, Q("infNFe"), QString(), j).isEmpty(); ++j) {
      TinfNFeCollectionItem& d = m.infNFe.New();
      d.chNFe = l.rCampo(tcStr, Q("chNFe")).toString();
      d.SegCodBarra = l.rCampo(tcStr, Q("SegCodBarra")).toString();
      if (v3) d.indReentrega = l.rCampo(tcStr, Q("indReentrega")).toString();
      LerUnidades(d.infUnidTransp);
      if (v3) LerPeri(d.peri);
    }
    for (int j = 1; !l.rExtrai(3, Q("infNF"), QString(), j).isEmpty(); ++j) {
      TinfNFCollectionItem& d = m.infNF.New();
      d.CNPJ = l.rCampo(tcStr, Q("CNPJ")).toString();
      d.UF = l.rCampo(tcStr, Q("UF")).toString();
      // Strict like cMDF: an nNF that is empty or not a number raises and ends the whole reading,
      // leaving this item in the list with just CNPJ and UF filled.
      d.nNF = TextoInteiro(l.rCampo(tcStr, Q("nNF")).toString(), Q("nNF"));
      d.serie = l.rCampo(tcInt, Q("serie")).toInt();
      d.dEmi = l.rCampo(tcDat, Q("dEmi")).toDate();
      d.vNF = Moeda(l.rCampo(tcDe2, Q("vNF")));
      d.PIN = l.rCampo(tcInt, Q("PIN")).toInt();
      LerUnidades(d.infUnidTransp);
    }
    for (int j = 1; !l.rExtrai(3, Q("infMDFeTransp"), QString(), j).isEmpty(); ++j) {
      TinfMDFeTranspCollectionItem& d = m.infMDFeTransp.New();
      d.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
      if (v3) d.indReentrega = l.rCampo(tcStr, Q("indReentrega")).toString();
      LerUnidades(d.infUnidTransp);
      if (v3) LerPeri(d.peri);
    }
  }
}

// Reads each insurance with its endorsement numbers, the responsible party and the insurer. LerXml
// calls it from layout 3 on.
void TMDFeR::LerSeg() {
  TLeitor& l = Leitor;
  bool ok = false;
  for (int i = 1; !l.rExtrai(1, Q("seg"), QString(), i).isEmpty(); ++i) {
    TSegCollectionItem& s = MDFe.seg.New();
    s.nApol = l.rCampo(tcStr, Q("nApol")).toString();
    // nAver is a plain field that repeats. Extracting it as a group gives access to its second and
    // later occurrences, and rCampo then reads the value from the extracted text.
    for (int j = 1; !l.rExtrai(2, Q("nAver"), QString(), j).isEmpty(); ++j)
      s.aver.New().nAver = l.rCampo(tcStr, Q("nAver")).toString();
    if (!l.rExtrai(2, Q("infResp")).isEmpty()) {
      s.respSeg = StrToRspSegMDFe(ok, l.rCampo(tcStr, Q("respSeg")).toString());
      s.CNPJCPF = l.rCampoCNPJCPF();
    }
    // The insurer's CNPJ is read with <infSeg> current, so it cannot be mixed up with the document
    // number of the responsible party in <infResp>.
    if (!l.rExtrai(2, Q("infSeg")).isEmpty()) {
      s.xSeg = l.rCampo(tcStr, Q("xSeg")).toString();
      s.CNPJ = l.rCampo(tcStr, Q("CNPJ")).toString();
    }
  }
}

// Reads what follows the documents: totals, seals, authorised parties, additional information and
// technical contact, then the signature, QR code and protocol, which lie outside the manifest's
// own data. Each part is optional and leaves its fields alone when absent.
void TMDFeR::LerDemais() {
  TLeitor& l = Leitor;
  bool ok = false;
  if (!l.rExtrai(1, Q("tot")).isEmpty()) {
    Ttot& t = MDFe.tot;
    t.qCTe = l.rCampo(tcInt, Q("qCTe")).toInt();
    t.qCT = l.rCampo(tcInt, Q("qCT")).toInt();
    t.qNFe = l.rCampo(tcInt, Q("qNFe")).toInt();
    t.qNF = l.rCampo(tcInt, Q("qNF")).toInt();
    t.qMDFe = l.rCampo(tcInt, Q("qMDFe")).toInt();
    t.vCarga = Moeda(l.rCampo(tcDe2, Q("vCarga")));
    t.cUnid = StrToUnidMed(ok, l.rCampo(tcStr, Q("cUnid")).toString());
    t.qCarga = l.rCampo(tcDe4, Q("qCarga")).toDouble();
  }
  for (int i = 1; !l.rExtrai(1, Q("lacres"), QString(), i).isEmpty(); ++i)
    MDFe.lacres.New().nLacre = l.rCampo(tcStr, Q("nLacre")).toString();
  for (int i = 1; !l.rExtrai(1, Q("autXML"), QString(), i).isEmpty(); ++i)
    MDFe.autXML.New().CNPJCPF = l.rCampoCNPJCPF();
  if (!l.rExtrai(1, Q("infAdic")).isEmpty()) {
    MDFe.infAdic.infAdFisco = l.rCampo(tcStr, Q("infAdFisco")).toString();
    MDFe.infAdic.infCpl = l.rCampo(tcStr, Q("infCpl")).toString();
  }
  if (!l.rExtrai(1, Q("infRespTec")).isEmpty()) {
    TinfRespTec& r = MDFe.infRespTec;
    r.CNPJ = l.rCampo(tcStr, Q("CNPJ")).toString();
    r.xContato = l.rCampo(tcStr, Q("xContato")).toString();
    r.email = l.rCampo(tcStr, Q("email")).toString();
    r.fone = l.rCampo(tcStr, Q("fone")).toString();
    r.idCSRT = l.rCampo(tcInt, Q("idCSRT")).toInt();
    r.hashCSRT = l.rCampo(tcStr, Q("hashCSRT")).toString();
  }

  // The signature is not inside the group extracted last, so the search goes back to the whole
  // file. Without this reset the four reads below would look inside whatever was current.
  l.Grupo = l.Arquivo;
  TSignature& s = MDFe.signature;
  s.URI = l.rAtributo(Q("URI="), Q("Reference")).toString();
  s.DigestValue = l.rCampo(tcStr, Q("DigestValue")).toString();
  s.SignatureValue = l.rCampo(tcStr, Q("SignatureValue")).toString();
  s.X509Certificate = l.rCampo(tcStr, Q("X509Certificate")).toString();

  if (!l.rExtrai(1, Q("infMDFeSupl")).isEmpty()) {
    QString qr = l.rCampo(tcStr, Q("qrCodMDFe")).toString();
    // The QR code address may be wrapped in CDATA. Removing the 9 characters of the opening mark
    // and then the 3 of the closing one turns "<![CDATA[abc]]>" into "abc"; a text without the
    // marks stays as it is.
    const qsizetype p = qr.indexOf(QLatin1String("<![CDATA["));
    if (p >= 0) qr.remove(p, 9);
    // Searched after the first removal, because that shifts the closing mark's position.
    const qsizetype f = qr.indexOf(QLatin1String("]]>"));
    if (f >= 0) qr.remove(f, 3);
    MDFe.infMDFeSupl.qrCodMDFe = qr;
  }

  // Present once the manifest has been processed and stored together with its protocol. For a
  // manifest alone, procMDFe is not touched.
  if (!l.rExtrai(1, Q("protMDFe")).isEmpty()) {
    TProcMDFe& p = MDFe.procMDFe;
    p.tpAmb = StrToTipoAmbiente(ok, l.rCampo(tcStr, Q("tpAmb")).toString());
    p.verAplic = l.rCampo(tcStr, Q("verAplic")).toString();
    p.chMDFe = l.rCampo(tcStr, Q("chMDFe")).toString();
    p.dhRecbto = l.rCampo(tcDatHor, Q("dhRecbto")).toDateTime();
    p.nProt = l.rCampo(tcStr, Q("nProt")).toString();
    p.digVal = l.rCampo(tcStr, Q("digVal")).toString();
    p.cStat = l.rCampo(tcInt, Q("cStat")).toInt();
    p.xMotivo = l.rCampo(tcStr, Q("xMotivo")).toString();
    p.cMsg = l.rCampo(tcInt, Q("cMsg")).toInt();
    p.xMsg = l.rCampo(tcStr, Q("xMsg")).toString();
  }
}
