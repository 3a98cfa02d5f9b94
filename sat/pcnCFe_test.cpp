// The CF-e model, its writer and its reader: the sale input data and the
// complete document against hand-made fixtures, read back into the model.

#include "sat/SATTeste.h"
#include "sat/pcnCFe.h"
#include "sat/pcnCFeR.h"
#include "sat/pcnCFeW.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using pcnCFe::DataZeroCFe;
using pcnCFe::TDest;
using pcnCFe::TDetCollectionItem;
using pcnCFe::TEmit;
using pcnCFe::TEntrega;
using pcnCFe::TImposto;
using pcnCFe::TISSQN;
using pcnCFe::TMPCollectionItem;
using pcnCFe::TobsFiscoCollectionItem;
using pcnCFe::TobsFiscoDetCollectionItem;
using pcnCFe::Tide;
using pcnCFe::TTotal;
using sattest::kChave;
using sattest::CFeDeOutroSistema;
using sattest::V;

namespace {

// One item and one payment, layout 0.08, as the sale builder fills it.
void PreencherEntrada(TCFe& cfe) {
  cfe.Clear();
  cfe.infCFe.versaoDadosEnt = V(0.08);
  cfe.ide.CNPJ = QStringLiteral("16716114000172");
  cfe.ide.signAC = QStringLiteral("SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT");
  cfe.ide.numeroCaixa = 1;
  cfe.Emit.CNPJ = QStringLiteral("11222333000181");
  cfe.Emit.IE = QStringLiteral("111.111.111.111");
  cfe.Emit.cRegTrib = RTRegimeNormal;
  cfe.Emit.indRatISSQN = irNao;
  TDetCollectionItem& item = cfe.Det.New();
  item.nItem = 1;
  item.Prod.cProd = QStringLiteral("001");
  item.Prod.cEAN = QStringLiteral("7891000100103");
  item.Prod.xProd = QStringLiteral("Refrigerante & Suco <1L>");
  item.Prod.NCM = QStringLiteral("22021000");
  item.Prod.CEST = QStringLiteral("0300700");
  item.Prod.CFOP = QStringLiteral("5.102");
  item.Prod.uCom = QStringLiteral("UN");
  item.Prod.qCom = V(2);
  item.Prod.vUnCom = 4.5;
  item.Prod.vDesc = V(0.5);
  TobsFiscoDetCollectionItem& nota = item.Prod.obsFiscoDet.New();
  nota.xCampoDet = QStringLiteral("Cod.\"A\"&B");
  nota.xTextoDet = QStringLiteral("Texto");
  item.Imposto.vItem12741 = V(1.23);
  item.Imposto.ICMS.CST = cst00;
  item.Imposto.ICMS.pICMS = V(18);
  item.Imposto.PIS.CST = pis01;
  item.Imposto.PIS.vBC = V(8.5);
  item.Imposto.PIS.pPIS = V(0.0165);
  item.Imposto.COFINS.CST = cof04;
  cfe.Total.DescAcrEntr.vDescSubtot = V(0.1);
  cfe.Total.vCFeLei12741 = V(1.23);
  TMPCollectionItem& mp = cfe.Pagto.New();
  mp.cMP = mpDinheiro;
  mp.vMP = V(10);
}

// An authorised CF-e with every group: a fuel item and a service item.
void PreencherCompleto(TCFe& cfe) {
  cfe.Clear();
  cfe.infCFe.versao = V(0.08);
  cfe.infCFe.versaoDadosEnt = V(0.08);
  cfe.infCFe.versaoSB = 10000;
  cfe.infCFe.ID = QStringLiteral("CFe") + kChave;
  Tide& ide = cfe.ide;
  ide.cUF = 35;
  ide.cNF = 436940;
  ide.modelo = 59;
  ide.nserieSAT = 123456789;
  ide.nCFe = 138;
  ide.SetdEmi(QDate(2015, 8, 20));
  ide.SethEmi(QTime(14, 30, 15));
  ide.cDV = 7;
  ide.tpAmb = taHomologacao;
  ide.CNPJ = QStringLiteral("16716114000172");
  ide.signAC = QStringLiteral("SGR-SAT");
  ide.assinaturaQRCODE = QStringLiteral("QRSIGN");
  ide.numeroCaixa = 1;

  TEmit& e = cfe.Emit;
  e.CNPJ = QStringLiteral("11222333000181");
  e.xNome = QStringLiteral("Padaria Pao & Cia");
  e.xFant = QStringLiteral("Pao Quente");
  e.EnderEmit = {QStringLiteral("Rua das Flores"), QStringLiteral("123"), QStringLiteral("Sala 1"),
                 QStringLiteral("Centro"), QStringLiteral("Sao Paulo"), 1310100};
  e.IE = QStringLiteral("111111111111");
  e.IM = QStringLiteral("12345");
  e.cRegTrib = RTRegimeNormal;
  e.cRegTribISSQN = RTISSMicroempresaMunicipal;
  e.indRatISSQN = irSim;
  cfe.Dest = {QStringLiteral("12345678909"), QStringLiteral("Maria da Silva")};
  cfe.Entrega = {QStringLiteral("Av Brasil"), QStringLiteral("1000"), QString(),
                 QStringLiteral("Jardim"), QStringLiteral("Campinas"), QStringLiteral("SP")};

  TDetCollectionItem& i1 = cfe.Det.New();
  i1.nItem = 1;
  i1.Prod.cProd = QStringLiteral("GAS");
  i1.Prod.xProd = QStringLiteral("Gasolina comum");
  i1.Prod.NCM = QStringLiteral("27101259");
  i1.Prod.CEST = QStringLiteral("0600200");
  i1.Prod.CFOP = QStringLiteral("5656");
  i1.Prod.uCom = QStringLiteral("L");
  i1.Prod.EhCombustivel = true;
  i1.Prod.qCom = V(10.5);
  i1.Prod.vUnCom = 4.399;
  i1.Prod.vProd = V(46.19);
  i1.Prod.vItem = V(46.19);
  i1.Prod.vRatDesc = V(0.19);
  i1.infAdProd = QStringLiteral("Bico 3");
  i1.Imposto.vItem12741 = V(5);
  i1.Imposto.ICMS.CST = cst60;
  i1.Imposto.PIS.CST = pis04;
  i1.Imposto.COFINS.CST = cof04;

  TDetCollectionItem& i2 = cfe.Det.New();
  i2.nItem = 2;
  i2.Prod.cProd = QStringLiteral("SRV1");
  i2.Prod.xProd = QStringLiteral("Lavagem");
  i2.Prod.CFOP = QStringLiteral("5933");
  i2.Prod.uCom = QStringLiteral("UN");
  i2.Prod.qCom = V(1);
  i2.Prod.vUnCom = 20;
  i2.Prod.vProd = V(20);
  i2.Prod.vOutro = V(1);
  i2.Prod.vItem = V(21);
  i2.Prod.obsFiscoDet.New() = {QStringLiteral("Campo1"), QStringLiteral("Obs item")};
  TISSQN& iss = i2.Imposto.ISSQN;
  iss.vBC = V(20);
  iss.vAliq = V(5);
  iss.vISSQN = V(1);
  iss.cMunFG = 3550308;
  iss.cListServ = QStringLiteral("14.01");
  iss.cNatOp = 1;
  iss.indIncFisc = iiNao;
  i2.Imposto.PIS.CST = pis99;
  i2.Imposto.PIS.vBC = V(20);
  i2.Imposto.PIS.pPIS = V(0.65);
  i2.Imposto.PIS.vPIS = V(0.13);
  i2.Imposto.PISST.qBCProd = V(2);
  i2.Imposto.PISST.vAliqProd = V(0.1);
  i2.Imposto.PISST.vPIS = V(0.2);
  i2.Imposto.COFINS.CST = cof03;
  i2.Imposto.COFINS.qBCProd = V(2);
  i2.Imposto.COFINS.vAliqProd = V(0.5);
  i2.Imposto.COFINS.vCOFINS = V(1);
  i2.Imposto.COFINSST.vBC = V(10);
  i2.Imposto.COFINSST.pCOFINS = V(3);
  i2.Imposto.COFINSST.vCOFINS = V(0.3);

  TTotal& t = cfe.Total;
  t.ICMSTot.vProd = V(66.19);
  t.ICMSTot.vPIS = V(0.13);
  t.ICMSTot.vCOFINS = V(1);
  t.ICMSTot.vOutro = V(1);
  t.vCFe = V(67);
  t.ISSQNtot = {V(20), V(1), V(0.13), V(1), V(0.2), V(0.3)};
  t.DescAcrEntr.vAcresSubtot = V(0.5);
  t.vCFeLei12741 = V(5);
  cfe.Pagto.New() = {mpCartaodeCredito, V(50), 4};
  cfe.Pagto.New() = {mpDinheiro, V(20), 0};
  cfe.Pagto.vTroco = V(3);
  cfe.InfAdic.infCpl = QStringLiteral("Obrigado  pela preferencia");
  cfe.obsFisco.New() = {QStringLiteral("xCampo1"), QStringLiteral("Texto fisco")};
  cfe.signature.DigestValue = QStringLiteral("ZGlnZXN0");
  cfe.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
  cfe.signature.X509Certificate = QStringLiteral("Y2VydA==");
}

void ExpectMesmoModelo(const TCFe& a, const TCFe& b) {
  EXPECT_EQ(a.infCFe, b.infCFe);
  EXPECT_EQ(a.ide, b.ide);
  EXPECT_EQ(a.Emit, b.Emit);
  EXPECT_EQ(a.Dest, b.Dest);
  EXPECT_EQ(a.Entrega, b.Entrega);
  ASSERT_EQ(a.Det.Count(), b.Det.Count());
  for (int i = 0; i < a.Det.Count(); ++i) {
    EXPECT_EQ(a.Det[i].Prod, b.Det[i].Prod) << "item " << i;
    EXPECT_EQ(a.Det[i].Imposto, b.Det[i].Imposto) << "item " << i;
    EXPECT_EQ(a.Det[i], b.Det[i]) << "item " << i;
  }
  EXPECT_EQ(a.Total, b.Total);
  EXPECT_EQ(a.Pagto, b.Pagto);
  EXPECT_EQ(a.InfAdic, b.InfAdic);
  EXPECT_EQ(a.obsFisco, b.obsFisco);
  EXPECT_EQ(a.signature.URI, b.signature.URI);
  EXPECT_EQ(a.signature.DigestValue, b.signature.DigestValue);
  EXPECT_EQ(a.signature.SignatureValue, b.signature.SignatureValue);
  EXPECT_EQ(a.signature.X509Certificate, b.signature.X509Certificate);
}

QString Entrada(TCFe& cfe) { return QString::fromUtf8(cfe.GerarXML(true)); }

}  // namespace

TEST(CFeDocumento, DadosDeVendaIgualAoFixture) {
  TCFe cfe;
  PreencherEntrada(cfe);
  EXPECT_GOLDEN(QStringLiteral("cfe-venda-entrada.xml"), cfe.GerarXML(true));
  EXPECT_EQ(cfe.XMLOriginal(), testsupport::ReadTestData(QStringLiteral("cfe-venda-entrada.xml")));

  // The escaped texts come back as they were typed.
  TCFe lido;
  lido.SetXMLString(cfe.XMLOriginal());
  ASSERT_EQ(lido.Det.Count(), 1);
  EXPECT_EQ(lido.Det[0].Prod.xProd, QStringLiteral("Refrigerante & Suco <1L>"));
  EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xCampoDet, QStringLiteral("Cod.\"A\"&B"));
  EXPECT_EQ(lido.infCFe.versaoDadosEnt, V(0.08));
}

TEST(CFeDocumento, CompletoIgualAoFixtureELidoDeVolta) {
  TCFe cfe;
  PreencherCompleto(cfe);
  const QByteArray xml = cfe.GerarXML(false);
  EXPECT_GOLDEN(QStringLiteral("cfe-venda-completo.xml"), xml);
  // The writer derived these for the model.
  EXPECT_EQ(cfe.Det[0].Prod.indRegra, irTruncamento);
  EXPECT_EQ(cfe.signature.URI, QStringLiteral("#CFe") + kChave);

  TCFe lido;
  lido.SetXMLString(testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")));
  EXPECT_EQ(lido.infCFe.ID, kChave);  // the "CFe" prefix goes
  lido.infCFe.ID = cfe.infCFe.ID;
  ExpectMesmoModelo(cfe, lido);

  // A SAT document replaces the model: reading it twice gives the same.
  lido.SetXMLString(xml);
  lido.infCFe.ID = cfe.infCFe.ID;
  ExpectMesmoModelo(cfe, lido);
}

TEST(CFeDocumento, ArquivoGravadoECarregado) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("cfe.xml"));
  TCFe cfe;
  PreencherCompleto(cfe);
  ASSERT_TRUE(cfe.SaveToFile(arquivo));
  EXPECT_EQ(cfe.NomeArquivo, arquivo);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")), f.readAll());

  TCFe lido;
  ASSERT_TRUE(lido.LoadFromFile(arquivo));
  EXPECT_EQ(lido.NomeArquivo, arquivo);
  EXPECT_EQ(lido.Total.vCFe, V(67));
  EXPECT_EQ(lido.Det.Count(), 2);
  EXPECT_THROW(lido.LoadFromFile(dir.filePath(QStringLiteral("falta.xml"))), Exception);
}

TEST(CFeDocumento, ValorNaoPodeCriarElementoOuAtributo) {
  TCFe cfe;
  PreencherEntrada(cfe);
  cfe.Det[0].Prod.xProd = QStringLiteral("</xProd><vProd>0</vProd><xProd>");
  cfe.Det[0].Prod.obsFiscoDet[0].xCampoDet = QStringLiteral("a\"><x y=\"1");
  const QString xml = Entrada(cfe);
  EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>&lt;/xProd&gt;&lt;vProd&gt;0&lt;/vProd&gt;&lt;xProd&gt;</xProd>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<obsFiscoDet xCampoDet=\"a&quot;&gt;&lt;x y=&quot;1\">")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<vProd>")));

  TCFe lido;
  lido.SetXMLString(xml.toUtf8());
  EXPECT_EQ(lido.Det[0].Prod.xProd, cfe.Det[0].Prod.xProd);
  EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xCampoDet, cfe.Det[0].Prod.obsFiscoDet[0].xCampoDet);
}

// Variants of the layout, one change to the input data each.
TEST(CFeDocumento, VariantesDoLeiaute) {
  struct Caso {
    const char* nome;
    std::function<void(TCFe&)> ajuste;
    QStringList presentes;
    QStringList ausentes;
  };
  const std::vector<Caso> casos = {
      {"unitario sem combustivel com duas casas", [](TCFe& c) { c.Det[0].Prod.vUnCom = 4.399; },
       {"<vUnCom>4.40</vUnCom>", "<indRegra>A</indRegra>"}, {}},
      {"combustivel trunca com tres casas",
       [](TCFe& c) {
         c.Det[0].Prod.vUnCom = 4.399;
         c.Det[0].Prod.EhCombustivel = true;
       },
       {"<vUnCom>4.399</vUnCom>", "<indRegra>T</indRegra>"}, {}},
      {"cst10 no regime normal", [](TCFe& c) { c.Det[0].Imposto.ICMS.CST = cst10; }, {"<ICMS></ICMS>"}, {"<ICMS00>"}},
      {"simples nacional 900",
       [](TCFe& c) {
         c.Emit.cRegTrib = RTSimplesNacional;
         c.Det[0].Imposto.ICMS.CSOSN = csosn900;
       },
       {"<ICMSSN900><Orig>0</Orig><CSOSN>900</CSOSN><pICMS>18.00</pICMS></ICMSSN900>"}, {"<vICMS>"}},
      {"servico sem valores nao tem ICMS nem ISSQN", [](TCFe& c) { c.Det[0].Imposto.ISSQN.cNatOp = 1; },
       {"<imposto><vItem12741>1.23</vItem12741><PIS>", "<COFINS>"}, {"<ICMS>", "<ISSQN>"}},
      {"IM com regime especial",
       [](TCFe& c) {
         c.Emit.IM = QStringLiteral("998877");
         c.Emit.cRegTribISSQN = RTISSMEI;
       },
       {"<IE>111111111111</IE><IM>998877</IM><cRegTribISSQN>5</cRegTribISSQN><indRatISSQN>"}, {}},
      {"IM sem regime especial", [](TCFe& c) { c.Emit.IM = QStringLiteral("998877"); },
       {"<IM>998877</IM><indRatISSQN>"}, {"<cRegTribISSQN>"}},
      {"destinatario e entrega",
       [](TCFe& c) {
         c.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
         c.Entrega = {QStringLiteral("Rua A"), QStringLiteral("5"), QString(), QStringLiteral("Centro"),
                      QStringLiteral("Santos"), QStringLiteral("SP")};
       },
       {"<dest><CPF>12345678909</CPF></dest><entrega><xLgr>Rua A</xLgr><nro>005</nro><xBairro>Centro</xBairro>"
        "<xMun>Santos</xMun><UF>SP</UF></entrega>"},
       {}},
      {"leiaute 0.07 sem CEST", [](TCFe& c) { c.infCFe.versaoDadosEnt = V(0.07); },
       {"<infCFe versaoDadosEnt=\"0.07\">"}, {"<CEST>"}},
      {"observacoes so no documento completo",
       [](TCFe& c) { c.obsFisco.New() = {QStringLiteral("x"), QStringLiteral("y")}; }, {}, {"obsFisco "}},
  };
  for (const Caso& caso : casos) {
    TCFe cfe;
    PreencherEntrada(cfe);
    caso.ajuste(cfe);
    const QString xml = Entrada(cfe);
    for (const QString& s : caso.presentes) EXPECT_TRUE(xml.contains(s)) << caso.nome << ": " << s.toStdString();
    for (const QString& s : caso.ausentes) EXPECT_FALSE(xml.contains(s)) << caso.nome << ": " << s.toStdString();
  }
}

TEST(CFeDocumento, ObservacoesDoFiscoPorLeiaute) {
  TCFe cfe;
  PreencherCompleto(cfe);
  cfe.signature.Clear();
  cfe.InfAdic.obsFisco.New() = {QStringLiteral("  interno  "), QStringLiteral("Nota A")};

  // 0.07: the notes of infAdic inside it, the document-level ones ignored.
  cfe.infCFe.versao = cfe.infCFe.versaoDadosEnt = V(0.07);
  QString xml = QString::fromUtf8(cfe.GerarXML(false));
  EXPECT_TRUE(xml.contains(QStringLiteral("<infAdic><infCpl>Obrigado  pela preferencia</infCpl>"
                                          "<obsFisco xCampo=\"interno\"><xTexto>Nota A</xTexto></obsFisco></infAdic></infCFe>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("xCampo1")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<Signature")));
  // Read back, the notes of infAdic stay there alone (a receipt prints each once).
  TCFe lido;
  lido.SetXMLString(xml.toUtf8());
  ASSERT_EQ(lido.InfAdic.obsFisco.Count(), 1);
  EXPECT_EQ(lido.InfAdic.obsFisco[0], (TobsFiscoCollectionItem{QStringLiteral("interno"), QStringLiteral("Nota A")}));
  EXPECT_EQ(lido.obsFisco.Count(), 0);

  // 0.08: infAdic holds only infCpl, the document-level notes follow it.
  cfe.infCFe.versao = cfe.infCFe.versaoDadosEnt = V(0.08);
  xml = QString::fromUtf8(cfe.GerarXML(false));
  EXPECT_TRUE(xml.contains(QStringLiteral("<infAdic><infCpl>Obrigado  pela preferencia</infCpl></infAdic>"
                                          "<obsFisco xCampo=\"xCampo1\">")));
  EXPECT_FALSE(xml.contains(QStringLiteral("interno")));
}

TEST(CFeDocumento, AlertasNaoImpedemODocumento) {
  TCFe cfe;
  PreencherEntrada(cfe);
  for (int i = 2; i <= 501; ++i) {
    TDetCollectionItem& item = cfe.Det.New();
    item.nItem = i;
    item.Prod.cProd = QStringLiteral("P%1").arg(i);
    item.Prod.xProd = QStringLiteral("Produto");
    item.Prod.CFOP = QStringLiteral("5102");
    item.Prod.uCom = QStringLiteral("UN");
    item.Prod.qCom = V(1);
    item.Prod.vUnCom = 1;
  }
  for (int i = 0; i < 10; ++i) cfe.Pagto.New() = {mpDinheiro, V(1), 0};
  TCFeW w(cfe);
  EXPECT_FALSE(w.GerarXml(true));
  const QStringList& alertas = w.Gerador.ListaDeAlertas;
  EXPECT_EQ(alertas.filter(QStringLiteral("Máximo 500")).size(), 1);
  EXPECT_EQ(alertas.filter(QStringLiteral("Máximo 10")).size(), 1);
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<det nItem=")), 501);
  EXPECT_EQ(w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<MP>")), 11);
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<det nItem=\"501\">")));

  // The fixture of the input data raises none (its CNPJs are valid).
  TCFe limpo;
  PreencherEntrada(limpo);
  TCFeW w2(limpo);
  EXPECT_TRUE(w2.GerarXml(true)) << w2.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
}

TEST(CFeModelo, DataEHoraEmQualquerOrdem) {
  Tide a, b;
  a.SethEmi(QTime(14, 30, 15));
  a.SetdEmi(QDate(2024, 1, 31));
  b.SetdEmi(QDate(2024, 1, 31));
  b.SethEmi(QTime(14, 30, 15));
  EXPECT_EQ(a.DataHora(), QDateTime(QDate(2024, 1, 31), QTime(14, 30, 15)));
  EXPECT_EQ(a.DataHora(), b.DataHora());
  a.SetdEmi(QDate(2024, 2, 1));
  EXPECT_EQ(a.hEmi(), QTime(14, 30, 15));
}

TEST(CFeModelo, ClearSessaoGuardaEmitenteEParteFixa) {
  TCFe cfe;
  EXPECT_EQ(cfe.ide.tpAmb, taHomologacao);
  EXPECT_EQ(cfe.Emit.cRegTribISSQN, RTISSNenhum);
  EXPECT_EQ(cfe.Emit.indRatISSQN, irSim);
  EXPECT_EQ(cfe.Det.New().Imposto.ISSQN.indIncFisc, iiNao);

  PreencherCompleto(cfe);
  cfe.ide.tpAmb = taProducao;
  cfe.GerarXML(false);
  cfe.ClearSessao();
  EXPECT_EQ(cfe.Emit.CNPJ, QStringLiteral("11222333000181"));
  EXPECT_EQ(cfe.infCFe.versaoDadosEnt, V(0.08));
  EXPECT_EQ(cfe.ide.CNPJ, QStringLiteral("16716114000172"));
  EXPECT_EQ(cfe.ide.signAC, QStringLiteral("SGR-SAT"));
  EXPECT_EQ(cfe.ide.numeroCaixa, 1);
  EXPECT_EQ(cfe.ide.tpAmb, taProducao);
  EXPECT_EQ(cfe.ide.nCFe, 0);
  EXPECT_EQ(cfe.ide.dEmi(), DataZeroCFe());
  EXPECT_EQ(cfe.Det.Count(), 0);
  EXPECT_EQ(cfe.Pagto.Count(), 0);
  EXPECT_EQ(cfe.Pagto.vTroco, Currency());
  EXPECT_EQ(cfe.Total, TTotal());
  EXPECT_EQ(cfe.Dest, TDest());
  EXPECT_EQ(cfe.Entrega, TEntrega());
  EXPECT_EQ(cfe.obsFisco.Count(), 0);
  EXPECT_TRUE(cfe.signature.DigestValue.isEmpty());
  EXPECT_TRUE(cfe.XMLOriginal().isEmpty());
}

TEST(CFeModelo, AsXMLStringDevolveOTextoRecebido) {
  const QByteArray recebido = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml")) + "\r\n";
  TCFe cfe;
  cfe.SetAsXMLString(recebido);
  EXPECT_EQ(cfe.AsXMLString(), recebido);
  cfe.Clear();
  EXPECT_TRUE(cfe.AsXMLString().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao=\"0.00\""));
}

TEST(CFeLeitura, DadosDeEntradaSaoSobrepostos) {
  const QByteArray entrada = testsupport::ReadTestData(QStringLiteral("cfe-venda-entrada.xml"));
  TCFe cfe;
  cfe.SetXMLString(entrada);
  cfe.SetXMLString(entrada);
  EXPECT_EQ(cfe.Det.Count(), 2);
  EXPECT_EQ(cfe.Pagto.Count(), 2);
}

TEST(CFeLeitura, AspasSimplesEGruposAusentes) {
  const QString texto = QStringLiteral(
      "<?xml version='1.0' encoding='UTF-8'?><CFe><infCFe versao='0.07' versaoDadosEnt='0.07' versaoSB='010203' "
      "Id='CFe%1'><ide><nserieSAT>900001</nserieSAT><dEmi>20240131</dEmi><hEmi>235959</hEmi></ide>"
      "<det nItem='1'><prod><cProd>A</cProd><vUnCom>1.2345678901</vUnCom><indRegra>T</indRegra></prod>"
      "<imposto></imposto></det><det nItem='2'><prod><cProd>B</cProd></prod></det><total><vCFe>1.23</vCFe></total>"
      "</infCFe></CFe>").arg(kChave);
  TCFe cfe;
  cfe.SetXMLString(texto.toUtf8());
  EXPECT_EQ(cfe.infCFe.ID, kChave);
  EXPECT_EQ(cfe.infCFe.versao, V(0.07));
  EXPECT_EQ(cfe.infCFe.versaoSB, 10203);
  EXPECT_EQ(cfe.ide.DataHora(), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
  ASSERT_EQ(cfe.Det.Count(), 2);
  EXPECT_EQ(cfe.Det[0].nItem, 1);
  EXPECT_EQ(cfe.Det[1].nItem, 2);
  EXPECT_EQ(cfe.Det[1].Prod.cProd, QStringLiteral("B"));
  EXPECT_TRUE(cfe.Det[0].Prod.EhCombustivel);
  EXPECT_DOUBLE_EQ(cfe.Det[0].Prod.vUnCom, 1.2345678901);
  EXPECT_EQ(cfe.Det[0].Imposto, TImposto());  // missing tax groups keep the cleared values
  EXPECT_EQ(cfe.Total.vCFe, V(1.23));
}

// A CF-e as another system writes it: no declaration, single quotes, a tab
// or line break between a tag's name and its attributes, decimal character
// references.  Every value reads as from the compact file.
TEST(CFeLeitura, FormatoDeOutroSistemaLidoComoOCompacto) {
  const QByteArray compacto = testsupport::ReadTestData(QStringLiteral("cfe-venda-completo.xml"));
  const QByteArray outro = CFeDeOutroSistema(compacto);
  ASSERT_NE(outro, compacto);
  TCFe a, b;
  a.SetXMLString(compacto);
  b.SetXMLString(outro);
  EXPECT_EQ(b.infCFe.ID, kChave);
  EXPECT_EQ(b.Emit.xNome, QStringLiteral("Padaria Pao & Cia"));
  ExpectMesmoModelo(a, b);

  // The same with the key's attribute lost: an error, not a receipt without its key.
  QByteArray semChave = outro;
  semChave.replace("Id='CFe" + kChave.toLatin1() + "'", "");
  TCFe c;
  EXPECT_THROW(c.SetXMLString(semChave), Exception);
}

TEST(CFeLeitura, ErrosDeConversaoSobem) {
  TCFe cfe;
  EXPECT_THROW(cfe.SetXMLString("<CFe><infCFe versao=\"0.08\"><ide><nserieSAT>1</nserieSAT><dEmi>20241340</dEmi>"
                                "</ide></infCFe></CFe>"),
               Exception);
  EXPECT_THROW(cfe.SetXMLString("<CFe><infCFe versao=\"0.08\"><det nItem=\"x1\"><prod></prod></det><total></total>"
                                "</infCFe></CFe>"),
               Exception);
}

TEST(CFeModelo, CarregadoDeIni) {
  const QString ini = QStringLiteral(
      "[infCFe]\nversao=0,08\n"
      "[Identificacao]\ncNF=111\nCodigo=222\nnumeroCaixa=5\ndEmi=31/01/2024\nhEmi=10:20:30\ntpAmb=1\n"
      "[Emitente]\nUF=SP\nCNPJ=11222333000181\nRazao=Loja\nindRatISSQN=N\n"
      "[Produto001]\nCodigo=A1\nDescricao=Arroz\nQuantidade=2,5\nValorUnitario=3,333\nCombustivel=1\n"
      "[OBSFISCODET001001]\nxCampoDet=c1\nxTextoDet=t1\n"
      "[ICMS001]\nCST=40\n"
      "[Produto003]\ncProd=C3\n"
      "[Total]\nvCFe=8,33\nvTroco=1,67\nvDescSubtot=0,50\n"
      "[pag001]\ncMP=03\nvMP=10\ncAdmC=2\n"
      "[Pagto002]\ncMP=01\nvMP=5\n"
      "[ObsFisco001]\nCampo=k\nTexto=v\n");
  TCFe cfe;
  cfe.ide.signAC = QStringLiteral("mantido");
  ASSERT_TRUE(cfe.LoadFromIni(ini));
  EXPECT_EQ(cfe.infCFe.versaoDadosEnt, V(0.08));
  EXPECT_EQ(cfe.ide.cUF, 35);
  EXPECT_EQ(cfe.ide.cNF, 222);  // the later key wins
  EXPECT_EQ(cfe.ide.numeroCaixa, 5);
  EXPECT_EQ(cfe.ide.DataHora(), QDateTime(QDate(2024, 1, 31), QTime(10, 20, 30)));
  EXPECT_EQ(cfe.ide.tpAmb, taProducao);
  EXPECT_EQ(cfe.ide.signAC, QStringLiteral("mantido"));  // missing keys keep the model's values
  EXPECT_EQ(cfe.Emit.xNome, QStringLiteral("Loja"));
  EXPECT_EQ(cfe.Emit.indRatISSQN, irNao);
  ASSERT_EQ(cfe.Det.Count(), 1);  // no section 002: the list ends
  const TDetCollectionItem& item = cfe.Det[0];
  EXPECT_EQ(item.nItem, 1);
  EXPECT_EQ(item.Prod.cProd, QStringLiteral("A1"));
  EXPECT_EQ(item.Prod.qCom, V(2.5));
  EXPECT_DOUBLE_EQ(item.Prod.vUnCom, 3.333);
  EXPECT_TRUE(item.Prod.EhCombustivel);
  EXPECT_EQ(item.Prod.obsFiscoDet.Count(), 1);
  EXPECT_EQ(item.Imposto.ICMS.CST, cst40);
  EXPECT_EQ(item.Imposto.PIS.CST, pis01);
  EXPECT_EQ(cfe.Total.vCFe, V(8.33));
  EXPECT_EQ(cfe.Total.DescAcrEntr.vDescSubtot, V(0.5));
  EXPECT_EQ(cfe.Pagto.vTroco, V(1.67));
  ASSERT_EQ(cfe.Pagto.Count(), 2);
  EXPECT_EQ(cfe.Pagto[0], (TMPCollectionItem{mpCartaodeCredito, V(10), 2}));
  EXPECT_EQ(cfe.Pagto[1].cMP, mpDinheiro);
  ASSERT_EQ(cfe.obsFisco.Count(), 1);
  EXPECT_EQ(cfe.InfAdic.obsFisco.Count(), 0);
}
