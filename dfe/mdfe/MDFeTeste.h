/*
 * Builds in-memory manifests with fixed values for tests to write, read, print or send. A common
 * base fills the identification, issuer, cities and totals; one function per kind of transport
 * calls it first and then adds its own group, documents and count. Authorisation is a separate
 * step applied to a manifest already filled. The functions append to lists, so each expects a
 * fresh TMDFe. A test fixture also pins the shared time zone setting while a test runs.
 */
#pragma once
// What the MDF-e tests share: the road manifest of the fixtures, the check
// that a text parses, the time zone of the tests (the UF table), and the
// fixtures' folder.

#include "dfe/mdfe/pmdfeMDFe.h"
#include "dfe/pcnAuxiliar.h"
#include "testsupport/Golden.h"

#include <QtCore/QDir>
#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace mdfeteste {

// The 44 digits repeat what PreencherBase sets: state 41, year and month 1906, CNPJ
// 78393592000146, model 58, series 001, number 000001234, emission type 1, code 10293849, and the
// check digit 7. Changing one of those fields there means changing this key, check digit included.
inline const QString kChave = QStringLiteral("41190678393592000146580010000012341102938497");
inline const QString kChaveNFe = QStringLiteral("41180678393592000146558900000006041028190697");
inline const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// Tells only whether the text is well-formed XML; no schema is applied. The parser may not use the
// network and prints no messages, so a failure shows just as false.
inline bool Analisavel(const QString& xml) {
  const QByteArray bytes = xml.toUtf8();
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  xmlFreeDoc(doc);
  return true;
}

inline QString Fixture(const QString& nome) { return QString::fromUtf8(testsupport::ReadTestData(nome)); }

// The zone of the documents by the UF table (PR: -03:00), restored after the test.
class FusoDosTestes : public ::testing::Test {
 protected:
  // The setting is shared by the whole process, so it is copied before being changed and put back
  // in TearDown. A derived fixture that overrides either method has to call this class's version
  // too, or the zone of one test would leak into the next.
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

 private:
  TTimeZoneConf antes_;
};

// The identification and the issuer of every fixture manifest.
inline void PreencherBase(TMDFe& m, double versao = 3.0) {
  // Layout 3.00 is the default; PreencherRodo100 asks for 1.0.
  m.infMDFe.versao = versao;
  // From here to cMDF, and again in dhEmi and the issuer's CNPJ, the values are those encoded in
  // kChave.
  m.Ide.cUF = 41;
  m.Ide.tpAmb = taHomologacao;
  m.Ide.tpEmit = teTranspCargaPropria;
  m.Ide.tpTransp = ttETC;
  m.Ide.modelo = QStringLiteral("58");
  m.Ide.serie = 1;
  m.Ide.nMDF = 1234;
  m.Ide.cMDF = 10293849;
  m.Ide.modal = moRodoviario;
  m.Ide.dhEmi = QDateTime(QDate(2019, 6, 10), QTime(14, 30, 0));
  m.Ide.tpEmis = teNormal;
  m.Ide.procEmi = peAplicativoContribuinte;
  m.Ide.verProc = QStringLiteral("VOZaMDFe");
  m.Ide.UFIni = QStringLiteral("PR");
  m.Ide.UFFim = QStringLiteral("SP");
  // New appends an element and returns a reference to it, so filling the same manifest twice would
  // leave two loading cities.
  auto& car = m.Ide.infMunCarrega.New();
  car.cMunCarrega = 4106902;
  car.xMunCarrega = QStringLiteral("Curitiba");
  m.Emit.CNPJCPF = QStringLiteral("78393592000146");
  m.Emit.IE = QStringLiteral("90.123.456-78");
  m.Emit.xNome = QStringLiteral("Transportes Modelo Ltda");
  auto& e = m.Emit.enderEmit;
  e.xLgr = QStringLiteral("Rua XV de Novembro");
  e.nro = QStringLiteral("5");
  e.xBairro = QStringLiteral("Centro");
  e.cMun = 4106902;
  e.xMun = QStringLiteral("Curitiba");
  e.CEP = 80020310;
  e.UF = QStringLiteral("PR");
  e.fone = QStringLiteral("(41) 3333-4444");
  // This creates infMunDescarga[0], the element to which the functions for each transport attach
  // their documents.
  auto& des = m.infDoc.infMunDescarga.New();
  des.cMunDescarga = 3550308;
  des.xMunDescarga = QStringLiteral("Sao Paulo");
  m.tot.vCarga = Currency::FromRaw(150000000);
  m.tot.cUnid = uKG;
  m.tot.qCarga = 12000.5;
}

// The road manifest of "mdfe-rodo-300.xml".
inline void PreencherRodo(TMDFe& m) {
  // The base has to come first: the invoice below goes into the unloading city that it creates.
  PreencherBase(m);
  auto& antt = m.rodo.infANTT;
  antt.RNTRC = QStringLiteral("12345678");
  auto& c1 = antt.infCIOT.New();
  c1.CIOT = QStringLiteral("123456789012");
  // One CNPJ is given with punctuation and the next holder is a CPF in bare digits, so both
  // spellings and both lengths pass through the code under test.
  c1.CNPJCPF = QStringLiteral("78.393.592/0001-46");
  auto& c2 = antt.infCIOT.New();
  c2.CIOT = QStringLiteral("210987654321");
  c2.CNPJCPF = QStringLiteral("12345678909");
  auto& d = antt.valePed.disp.New();
  d.CNPJForn = QStringLiteral("11222333000181");
  d.CNPJPg = QStringLiteral("12345678909");
  d.nCompra = QStringLiteral("555");
  d.vValePed = Currency::FromRaw(455000);
  antt.infContratante.New().CNPJCPF = QStringLiteral("11222333000181");
  auto& t = m.rodo.veicTracao;
  t.cInt = QStringLiteral("01");
  t.placa = QStringLiteral("ABC1D23");
  t.RENAVAM = QStringLiteral("123456789");
  t.tara = 8000;
  t.capKG = 20000;
  t.capM3 = 60;
  t.prop.CNPJCPF = QStringLiteral("12345678909");
  t.prop.RNTRC = QStringLiteral("87654321");
  t.prop.xNome = QStringLiteral("Joao da Silva");
  t.prop.IE = QStringLiteral("ISENTO");
  t.prop.UF = QStringLiteral("PR");
  t.prop.tpProp = tpTACIndependente;
  // The manifest has exactly one driver and, below, one trailer; tests that change them by index
  // [0] rely on these entries being here.
  auto& cond = t.condutor.New();
  cond.xNome = QStringLiteral("Joao da Silva");
  cond.CPF = QStringLiteral("12345678909");
  t.tpRod = trTruck;
  t.tpCar = tcFechada;
  t.UF = QStringLiteral("SC");
  auto& r = m.rodo.veicReboque.New();
  r.placa = QStringLiteral("XYZ9A87");
  r.tara = 5000;
  r.capKG = 25000;
  r.tpCar = tcAberta;
  r.UF = QStringLiteral("SC");
  m.rodo.lacRodo.New().nLacre = QStringLiteral("L001");

  auto& nfe = m.infDoc.infMunDescarga[0].infNFe.New();
  nfe.chNFe = kChaveNFe;
  // The units nest: the invoice holds a transport unit, which holds a cargo unit, and each of the
  // two has its own seal and apportioned quantity. The transport unit's identifier is the plate of
  // the tractor above.
  auto& u = nfe.infUnidTransp.New();
  u.tpUnidTransp = utRodoTracao;
  u.idUnidTransp = QStringLiteral("ABC1D23");
  u.lacUnidTransp.New().nLacre = QStringLiteral("LT01");
  auto& carga = u.infUnidCarga.New();
  carga.tpUnidCarga = ucContainer;
  carga.idUnidCarga = QStringLiteral("CONT001");
  carga.lacUnidCarga.New().nLacre = QStringLiteral("LC01");
  carga.qtdRat = 1;
  // A fractional quantity here and a whole one in the cargo unit cover both ways of writing the
  // number.
  u.qtdRat = 1.5;

  auto& s = m.seg.New();
  s.respSeg = rsTomadorServico;
  s.CNPJCPF = QStringLiteral("11222333000181");
  s.xSeg = QStringLiteral("Seguradora Modelo");
  s.CNPJ = QStringLiteral("11444777000161");
  s.nApol = QStringLiteral("APOL123");
  s.aver.New().nAver = QStringLiteral("AVB001");
  // The totals are not computed: this count has to be kept equal to the number of invoices added
  // above.
  m.tot.qNFe = 1;
  m.lacres.New().nLacre = QStringLiteral("LAC-1");
  m.autXML.New().CNPJCPF = QStringLiteral("12345678909");
  m.infAdic.infCpl = QStringLiteral("Carga fragil");
  m.infRespTec.CNPJ = QStringLiteral("78393592000146");
  m.infRespTec.xContato = QStringLiteral("Suporte Tarv");
  m.infRespTec.email = QStringLiteral("suporte@tarv.com.br");
  m.infRespTec.fone = QStringLiteral("4133334444");
}

// The protocol of "mdfeProc-rodo-300.xml".
inline void Autorizar(TMDFe& m) {
  // Only the protocol is filled. The manifest's own Id is left as it was, so a test that needs it
  // to agree with the key sets it separately.
  TProcMDFe& p = m.procMDFe;
  p.tpAmb = taHomologacao;
  p.verAplic = QStringLiteral("PR-v3_0_0");
  p.chMDFe = kChave;
  // Receipt comes a few minutes after the issue time of 14:30 set in the base.
  p.dhRecbto = QDateTime(QDate(2019, 6, 10), QTime(14, 35, 12));
  p.nProt = QStringLiteral("941190000012345");
  p.digVal = QStringLiteral("q1w2e3r4t5y6u7i8o9p0a1s2d3f=");
  p.cStat = 100;
  p.xMotivo = QStringLiteral("Autorizado o uso do MDF-e");
  p.cMsg = 215;
  // The ampersand and angle brackets have to be escaped when written to XML and restored when
  // read, which this text brings to light.
  p.xMsg = QStringLiteral("Aviso & teste <c>");
}

// Air manifest of a carrier: flight, one CT-e with a partial delivery.
inline void PreencherAereo(TMDFe& m) {
  PreencherBase(m);
  // The base marks the manifest as road transport of own cargo, so the mode and the kind of issuer
  // are replaced after it has run.
  m.Ide.modal = moAereo;
  m.Ide.tpEmit = teTransportadora;
  m.aereo.nac = 1;
  m.aereo.matr = 123;
  m.aereo.nVoo = QStringLiteral("AB1234");
  m.aereo.cAerEmb = QStringLiteral("CWB");
  m.aereo.cAerDes = QStringLiteral("GRU");
  m.aereo.dVoo = QDate(2019, 6, 11);
  auto& cte = m.infDoc.infMunDescarga[0].infCTe.New();
  cte.chCTe = kChaveNFe;
  cte.indReentrega = QStringLiteral("1");
  // A partial delivery: 2.5 of a total of 10.
  cte.infEntregaParcial.qtdTotal = 10;
  cte.infEntregaParcial.qtdParcial = 2.5;
  // Dangerous goods hang from the CT-e itself, not from the manifest; the quantity is text because
  // it carries its unit.
  auto& p = cte.peri.New();
  p.nONU = QStringLiteral("1203");
  p.xNomeAE = QStringLiteral("GASOLINA");
  p.xClaRisco = QStringLiteral("3");
  p.qTotProd = QStringLiteral("200 L");
  m.tot.qCTe = 1;
}

// Water manifest: vessel, terminals, convoy, empty units, a carried MDF-e.
inline void PreencherAquav(TMDFe& m) {
  PreencherBase(m);
  // Replaces the road mode left by the base.
  m.Ide.modal = moAquaviario;
  auto& a = m.aquav;
  a.irin = QStringLiteral("PP1234");
  a.tpEmb = QStringLiteral("01");
  a.cEmbar = QStringLiteral("E1");
  a.xEmbar = QStringLiteral("Navio Um");
  a.nViagem = QStringLiteral("V77");
  a.cPrtEmb = QStringLiteral("BRPNG");
  a.cPrtDest = QStringLiteral("BRSSZ");
  a.prtTrans = QStringLiteral("Porto de Itajai");
  a.tpNav = tnCabotagem;
  auto& t = a.infTermCarreg.New();
  t.cTermCarreg = QStringLiteral("T1");
  t.xTermCarreg = QStringLiteral("Terminal Um");
  auto& d = a.infTermDescarreg.New();
  d.cTermDescarreg = QStringLiteral("T2");
  d.xTermDescarreg = QStringLiteral("Terminal Dois");
  auto& c = a.infEmbComb.New();
  c.cEmbComb = QStringLiteral("B1");
  c.xBalsa = QStringLiteral("Balsa Um");
  // Empty cargo units and empty transport units are separate lists, each with its own type codes.
  auto& cv = a.infUnidCargaVazia.New();
  cv.idUnidCargaVazia = QStringLiteral("C9");
  cv.tpUnidCargaVazia = ucPallet;
  auto& tv = a.infUnidTranspVazia.New();
  tv.idUnidTranspVazia = QStringLiteral("U1");
  tv.tpUnidTranspVazia = utBalsa;
  // The carried manifest is named by the same key that Autorizar gives to the manifest itself.
  m.infDoc.infMunDescarga[0].infMDFeTransp.New().chMDFe = kChave;
  m.tot.qMDFe = 1;
}

// Rail manifest: the train and one wagon.
inline void PreencherFerrov(TMDFe& m) {
  PreencherBase(m);
  m.Ide.modal = moFerroviario;
  auto& f = m.ferrov;
  f.xPref = QStringLiteral("TR01");
  // The train leaves half an hour after the issue time.
  f.dhTrem = QDateTime(QDate(2019, 6, 10), QTime(15, 0));
  f.xOri = QStringLiteral("CWB");
  f.xDest = QStringLiteral("PNG");
  // Has to agree with the single wagon added below.
  f.qVag = 1;
  auto& v = f.vag.New();
  v.pesoBC = 10.5;
  v.pesoR = 9.25;
  v.tpVag = QStringLiteral("FHD");
  v.serie = QStringLiteral("ABC");
  v.nVag = 123;
  v.nSeq = 1;
  v.TU = 30;
  // This invoice is named by its issuer, state, number, series, date and value instead of by an
  // access key, and is counted in qNF, not in qNFe.
  auto& nf = m.infDoc.infMunDescarga[0].infNF.New();
  nf.CNPJ = QStringLiteral("11222333000181");
  nf.UF = QStringLiteral("SP");
  nf.nNF = 4567;
  nf.serie = 1;
  nf.dEmi = QDate(2019, 6, 9);
  nf.vNF = Currency::FromRaw(12345600);
  nf.PIN = 12345;
  m.tot.qNF = 1;
}

// Road manifest of layout 1.00: RNTRC, CIOT and the toll vouchers in rodo.
inline void PreencherRodo100(TMDFe& m) {
  PreencherBase(m, 1.0);
  // The base sets ttETC; this manifest goes back to no carrier type.
  m.Ide.tpTransp = ttNenhum;
  m.rodo.RNTRC = QStringLiteral("12345678");
  m.rodo.CIOT = QStringLiteral("999999999999");
  m.rodo.veicTracao.placa = QStringLiteral("OLD1234");
  m.rodo.veicTracao.tara = 900;
  m.rodo.veicTracao.UF = QStringLiteral("PR");
  // The voucher is added under rodo itself, whereas PreencherRodo puts its own under infANTT.
  auto& d = m.rodo.valePed.disp.New();
  d.CNPJForn = QStringLiteral("11222333000181");
  d.CNPJPg = QStringLiteral("11444777000161");
  d.nCompra = QStringLiteral("9");
  m.rodo.codAgPorto = QStringLiteral("AG01");
}

}  // namespace mdfeteste
