// The MDF-e model and writer: the access key and what it puts back, the
// road manifest and its processed form against hand-made fixtures, the
// groups of the other modals and of layout 1.00, the alerts of bad input,
// the presets and the signing round.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/VOZaMDFeConfiguracoes.h"
#include "dfe/mdfe/pmdfeMDFeR.h"
#include "dfe/mdfe/pmdfeMDFeW.h"
#include "dfe/mdfe/pmdfeProcMDFe.h"

#include "dfe/VOZaDFe.h"
#include "dfe/VOZaDFeSSL.h"
#include "testsupport/TestPki.h"
#include "testsupport/XmlSec.h"
#include "testsupport/Xmllint.h"

#include <functional>

namespace {

using mdfeteste::Analisavel;
using mdfeteste::Autorizar;
using mdfeteste::FusoDosTestes;
using mdfeteste::PreencherAereo;
using mdfeteste::PreencherAquav;
using mdfeteste::PreencherBase;
using mdfeteste::PreencherFerrov;
using mdfeteste::PreencherRodo;
using mdfeteste::kCSRT;
using mdfeteste::kChave;
using mdfeteste::kChaveNFe;

// Joins the alerts one per line, so that a failed assertion prints the reason and a test can look
// for part of an alert with contains().
QString Alertas(const TMDFeW& w) { return w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')); }

class EscritorMDFe : public FusoDosTestes {};

// A new model has to start with no municipalities and with both indicators at "no". VersaoStr
// gives the complete attribute with two decimals: 1.5 becomes versao="1.50", and the version of an
// untouched model reads 1.00.
TEST(ModeloMDFe, NovoManifestoVersaoEColecoes) {
  TMDFe m;
  EXPECT_EQ(tiNao, m.Ide.indCanalVerde);
  EXPECT_EQ(tiNao, m.Ide.indCarregaPosterior);
  EXPECT_EQ(0, m.infDoc.infMunDescarga.Count());
  EXPECT_EQ(QStringLiteral("versao=\"1.00\""), m.infMDFe.VersaoStr());
  for (const auto& [versao, texto] : {std::pair{3.0, "versao=\"3.00\""}, std::pair{1.5, "versao=\"1.50\""}}) {
    m.infMDFe.versao = versao;
    EXPECT_EQ(QString::fromLatin1(texto), m.infMDFe.VersaoStr());
  }
  // New and Add each append a blank item, the last of Items.
  auto& a = m.lacres.New();
  a.nLacre = QStringLiteral("1");
  auto& b = m.lacres.Add();
  EXPECT_EQ(2, m.lacres.Count());
  // The addresses are compared, not the values: Add has to hand back the stored item itself, or
  // whatever a caller writes through the reference would be lost.
  EXPECT_EQ(&b, &m.lacres.Items(1));
  EXPECT_TRUE(b.nLacre.isEmpty());
  // Deep nesting is freed with the model (the sanitizers of the build watch it).
  m.infDoc.infMunDescarga.New().infNFe.New().infUnidTransp.New().infUnidCarga.New().lacUnidCarga.New().nLacre =
      QStringLiteral("X");
}

// Two helpers carry the settings: PrepararMDFe fills a manifest from them, and ConfigurarEscritor
// fills a writer. Both are checked with values set explicitly on the configuration.
TEST(ModeloMDFe, PresetsDaConfiguracao) {
  TVOZaDFe dono;
  TConfiguracoesMDFe conf(&dono);
  conf.WebServices().Ambiente = taProducao;
  conf.Geral().FormaEmissao = teContingencia;
  struct Caso {
    TVersaoMDFe Versao;
    double Esperada;
  };
  // Each version gets a model of its own, so a value left by the 3.00 pass cannot make the 1.00
  // pass succeed. ve300 must become the number 3.0 and ve100 the number 1.0.
  for (const Caso& c : {Caso{ve300, 3.0}, Caso{ve100, 1.0}}) {
    conf.Geral().VersaoDF = c.Versao;
    TMDFe m;
    PrepararMDFe(m, conf);
    EXPECT_EQ(QStringLiteral("58"), m.Ide.modelo);
    EXPECT_EQ(c.Esperada, m.infMDFe.versao);
    EXPECT_EQ(QStringLiteral("VOZaMDFe"), m.Ide.verProc);
    EXPECT_EQ(taProducao, m.Ide.tpAmb);
    EXPECT_EQ(teContingencia, m.Ide.tpEmis);
  }
  // The CSRT reaches the writer from the technical responsible's settings.
  conf.RespTec().IdCSRT = 7;
  conf.RespTec().CSRT = kCSRT;
  conf.Arquivos().NormatizarMunicipios = true;
  TMDFe m;
  TMDFeW w(m);
  ConfigurarEscritor(w, conf);
  EXPECT_EQ(7, w.IdCSRT);
  EXPECT_EQ(kCSRT, w.CSRT);
  EXPECT_TRUE(w.Opcoes.NormatizarMunicipios);
}

// GerarXml does more than write: it builds the access key and puts Id, cDV and, when needed, cMDF
// back into the model. The writer works on the model it was constructed with, so changes made to m
// between calls show up in the next text.
TEST_F(EscritorMDFe, ChaveDeAcessoVoltaAoModelo) {
  TMDFe m;
  PreencherRodo(m);
  TMDFeW w(m);
  w.GerarXml();
  EXPECT_EQ(QStringLiteral("MDFe") + kChave, m.infMDFe.Id);
  EXPECT_EQ(kChave, w.ChaveMDFe());
  EXPECT_EQ(7, m.Ide.cDV);
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<dhEmi>2019-06-10T14:30:00-03:00</dhEmi>")));

  // Punctuation in the CNPJ changes nothing.
  m.Emit.CNPJCPF = QStringLiteral("78.393.592/0001-46");
  w.GerarXml();
  EXPECT_EQ(QStringLiteral("MDFe") + kChave, m.infMDFe.Id);

  // cMDF 0 is drawn; the drawn code stays on the second pass.
  m.Ide.cMDF = 0;
  w.GerarXml();
  const QString primeira = m.infMDFe.Id;
  EXPECT_NE(0, m.Ide.cMDF);
  // Id is "MDFe" plus 44 digits. In the key, 2 digits of state, 4 of year and month, 14 of CNPJ, 2
  // of model, 3 of series, 9 of number and 1 of emission type come before the code: 35 in all. The
  // 8 digits of cMDF therefore start at 4 + 35.
  EXPECT_EQ(m.Ide.cMDF, primeira.mid(4 + 35, 8).toInt());
  EXPECT_EQ(primeira.right(1).toInt(), m.Ide.cDV);
  EXPECT_TRUE(ChaveAcessoValida(primeira.mid(4)));
  w.GerarXml();
  // The second pass finds cMDF already filled and must not draw again. A new code would change the
  // key, and with it the Id of a document that may already be signed.
  EXPECT_EQ(primeira, m.infMDFe.Id);

  // A model that is not a number stops the generation.
  m.Ide.modelo = QStringLiteral("5A");
  // Most bad input only raises an alert and is still written, but the model number is part of the
  // key. Without a numeric value no key can be built, hence the exception.
  EXPECT_ANY_THROW(w.GerarXml());
}

// Compares the whole text with the stored fixtures, first as a bare manifest and then, once the
// model holds a protocol, as mdfeProc. The same writer serves both: what the model contains
// decides which form comes out. A deliberate change of layout needs the fixtures changed too.
TEST_F(EscritorMDFe, RodoviarioIgualAoArquivo) {
  TMDFe m;
  PreencherRodo(m);
  TMDFeW w(m);
  // Both values go in before the first GerarXml, because the text depends on them. The secret must
  // not appear in that text, which is checked below.
  w.IdCSRT = 1;
  w.CSRT = kCSRT;
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  EXPECT_GOLDEN(QStringLiteral("mdfe-rodo-300.xml"), w.Gerador.ArquivoFormatoXML.toUtf8());
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));
  // The CSRT itself is nowhere.
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(kCSRT));

  Autorizar(m);
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  EXPECT_GOLDEN(QStringLiteral("mdfeProc-rodo-300.xml"), w.Gerador.ArquivoFormatoXML.toUtf8());
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));

  // An authority text with markup characters keeps the document well-formed.
  m.procMDFe.xMotivo = QStringLiteral("A & B <c>");
  // The return value is left out on purpose of the checks here: what matters is that the reason is
  // escaped exactly once and that the result still parses.
  w.GerarXml();
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<xMotivo>A &amp; B &lt;c&gt;</xMotivo>")));
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));
}

// One row per group form: what the model gets, what the text must hold and
// what it must not.
TEST_F(EscritorMDFe, GruposPorModalEVersao) {
  // Preparar runs after the starting fixture, so it can override anything there. With Rodo and
  // Proprio both false the case starts from PreencherBase; if Rodo is true, Proprio is not looked
  // at.
  struct Caso {
    const char* Nome;
    std::function<void(TMDFe&)> Preparar;
    QStringList Contem;
    QStringList NaoContem;
    bool Rodo = false;  // over the whole road manifest
    bool Proprio = false;  // Preparar builds the whole manifest
  };
  const Caso casos[] = {
      {"aereo 3.00: só CT-e, com perigosos e entrega parcial",
       [](TMDFe& m) {
         PreencherAereo(m);
         // The plate and the NF-e added here are bait. NaoContem requires that neither the road
         // group nor the NF-e group reaches the text of this air manifest.
         m.rodo.veicTracao.placa = QStringLiteral("IGNORAR");
         m.infDoc.infMunDescarga[0].infNFe.New().chNFe = kChaveNFe;
       },
       {QStringLiteral("<infModal versaoModal=\"3.00\"><aereo><nac>1</nac><matr>123</matr><nVoo>AB1234</nVoo>"
                       "<cAerEmb>CWB</cAerEmb><cAerDes>GRU</cAerDes><dVoo>2019-06-11</dVoo></aereo></infModal>"),
        QStringLiteral("<infCTe><chCTe>41180678393592000146558900000006041028190697</chCTe>"
                       "<indReentrega>1</indReentrega><peri><nONU>1203</nONU><xNomeAE>GASOLINA</xNomeAE>"
                       "<xClaRisco>3</xClaRisco><qTotProd>200 L</qTotProd></peri><infEntregaParcial>"
                       "<qtdTotal>10.0000</qtdTotal><qtdParcial>2.5000</qtdParcial></infEntregaParcial></infCTe>")},
       {QStringLiteral("<rodo>"), QStringLiteral("<infNFe>")},
       false, true},
      {"aquaviario 3.00: tpNav sempre, MDF-e transportado",
       [](TMDFe& m) {
         PreencherAquav(m);
         // CNPJAgeNav is filled and must still be absent in 3.00. tnInterior is written as 0, so
         // the case also shows that tpNav is not dropped for having a zero value.
         m.aquav.CNPJAgeNav = QStringLiteral("11222333000181");
         m.aquav.tpNav = tnInterior;
       },
       {QStringLiteral("<aquav><irin>PP1234</irin><tpEmb>01</tpEmb><cEmbar>E1</cEmbar><xEmbar>Navio Um</xEmbar>"
                       "<nViag>V77</nViag><cPrtEmb>BRPNG</cPrtEmb><cPrtDest>BRSSZ</cPrtDest>"
                       "<prtTrans>Porto de Itajai</prtTrans><tpNav>0</tpNav>"
                       "<infTermCarreg><cTermCarreg>T1</cTermCarreg><xTermCarreg>Terminal Um</xTermCarreg>"
                       "</infTermCarreg><infTermDescarreg><cTermDescarreg>T2</cTermDescarreg>"
                       "<xTermDescarreg>Terminal Dois</xTermDescarreg></infTermDescarreg>"
                       "<infEmbComb><cEmbComb>B1</cEmbComb><xBalsa>Balsa Um</xBalsa></infEmbComb>"
                       "<infUnidCargaVazia><idUnidCargaVazia>C9</idUnidCargaVazia>"
                       "<tpUnidCargaVazia>3</tpUnidCargaVazia></infUnidCargaVazia>"
                       "<infUnidTranspVazia><idUnidTranspVazia>U1</idUnidTranspVazia>"
                       "<tpUnidTranspVazia>4</tpUnidTranspVazia></infUnidTranspVazia></aquav>"),
        QStringLiteral("<infMDFeTransp><chMDFe>41190678393592000146580010000012341102938497</chMDFe>"
                       "</infMDFeTransp>")},
       {QStringLiteral("CNPJAgeNav")},
       false, true},
      // The zero date falls in the summer-time months of the UF table (-02:00).
      {"ferroviario 3.00: data zero com fuso, pesos do vagão, NF de papel",
       [](TMDFe& m) {
         PreencherFerrov(m);
         // In 3.00 a null date is not left out: it is written as the zero date, 1899-12-30 at
         // midnight, with an offset. The next case gives the same null date to layout 1.00, where
         // the element disappears.
         m.ferrov.dhTrem = QDateTime();
       },
       {QStringLiteral("<ferrov><trem><xPref>TR01</xPref><dhTrem>1899-12-30T00:00:00-02:00</dhTrem><xOri>CWB</xOri>"
                       "<xDest>PNG</xDest><qVag>1</qVag></trem><vag><pesoBC>10.500</pesoBC><pesoR>9.250</pesoR>"
                       "<tpVag>FHD</tpVag><serie>ABC</serie><nVag>123</nVag><nSeq>1</nSeq><TU>30.000</TU></vag>"
                       "</ferrov>"),
        QStringLiteral("<infNF><CNPJ>11222333000181</CNPJ><UF>SP</UF><nNF>4567</nNF><serie>1</serie>"
                       "<dEmi>2019-06-09</dEmi><vNF>1234.56</vNF><PIN>12345</PIN></infNF>")},
       {},
       false, true},
      {"ferroviario 1.00 sem data: sem dhTrem nem pesos",
       [](TMDFe& m) {
         PreencherFerrov(m);
         // Set after the fixture so that it replaces the version chosen there. Layout 1.00 also
         // writes dhEmi without a UTC offset, and drops the wagon weights, tpVag and tpTransp.
         m.infMDFe.versao = 1;
         m.ferrov.dhTrem = QDateTime();
       },
       {QStringLiteral("<infModal versaoModal=\"1.00\"><ferrov><trem><xPref>TR01</xPref><xOri>CWB</xOri>"),
        QStringLiteral("<vag><serie>ABC</serie>"), QStringLiteral("<dhEmi>2019-06-10T14:30:00</dhEmi>")},
       {QStringLiteral("dhTrem"), QStringLiteral("pesoBC"), QStringLiteral("tpVag"), QStringLiteral("tpTransp")},
       false, true},
      {"rodoviario 1.00: RNTRC e CIOT no rodo, vale-pedágio antigo, sem seg nem responsável",
       [](TMDFe& m) {
         m.infMDFe.versao = 1;
         // The hyphen is there to be removed: "1234-5678" must come out as 12345678. In 1.00 RNTRC
         // and CIOT stand directly under rodo, and the infANTT group does not exist.
         m.rodo.RNTRC = QStringLiteral("1234-5678");
         m.rodo.CIOT = QStringLiteral("999999999999");
         auto& d = m.rodo.valePed.disp.New();
         d.CNPJForn = QStringLiteral("11222333000181");
         d.CNPJPg = QStringLiteral("11444777000161");
         d.nCompra = QStringLiteral("9");
       },
       {QStringLiteral("<rodo><RNTRC>12345678</RNTRC><CIOT>999999999999</CIOT><veicTracao>"),
        QStringLiteral("</veicReboque><valePed><disp><CNPJForn>11222333000181</CNPJForn>"
                       "<CNPJPg>11444777000161</CNPJPg><nCompra>9</nCompra></disp></valePed></rodo>")},
       {QStringLiteral("infANTT"), QStringLiteral("<seg>"), QStringLiteral("infRespTec"), QStringLiteral("lacRodo"),
        QStringLiteral("vValePed"), QStringLiteral("indReentrega")},
       true},
      {"rodoviario 3.00: só contratante, reboque sem proprietário, IE do dono",
       [](TMDFe& m) {
         // Eleven digits are a CPF, so the element must be CPF; the owner below has fourteen and
         // gets CNPJ. With only a contractor filled, infANTT holds that group and nothing of
         // infCIOT or valePed.
         m.rodo.infANTT.infContratante.New().CNPJCPF = QStringLiteral("12345678909");
         m.rodo.valePed.disp.New().CNPJForn = QStringLiteral("11222333000181");  // 1.00 only: ignored
         m.rodo.veicTracao.placa = QStringLiteral("AAA1111");
         // The owner has no RNTRC, and the empty element is still written as <RNTRC/>. The dots of
         // the IE are removed: 123.456.789 becomes 123456789.
         m.rodo.veicTracao.prop.xNome = QStringLiteral("Dono");
         m.rodo.veicTracao.prop.CNPJCPF = QStringLiteral("11222333000181");
         m.rodo.veicTracao.prop.IE = QStringLiteral("123.456.789");
         m.rodo.veicTracao.prop.UF = QStringLiteral("PR");
         // Only the plate is given, so the trailer shows its defaults: no prop group, and capKG
         // written as 0. The tractor, also without a capacity, goes straight from tara to prop.
         m.rodo.veicReboque.New().placa = QStringLiteral("BBB2222");
       },
       {QStringLiteral("<rodo><infANTT><infContratante><CPF>12345678909</CPF></infContratante></infANTT>"),
        QStringLiteral("<prop><CNPJ>11222333000181</CNPJ><RNTRC/><xNome>Dono</xNome><IE>123456789</IE>"),
        QStringLiteral("<placa>AAA1111</placa><tara>0</tara><prop>"),
        QStringLiteral("<veicReboque><placa>BBB2222</placa><tara>0</tara><capKG>0</capKG><tpCar>00</tpCar>")},
       {QStringLiteral("valePed"), QStringLiteral("infCIOT")}},
      {"indicadores 3.00, transportador TAC, número S/N",
       [](TMDFe& m) {
         // An indicator is written only for "yes": indCanalVerde appears as 1, while
         // indCarregaPosterior, left at "no", must not appear at all.
         m.Ide.indCanalVerde = tiSim;
         m.Ide.tpTransp = ttTAC;
         m.Emit.enderEmit.nro = QStringLiteral("S/N");
         m.Ide.dhIniViagem = QDateTime(QDate(2019, 6, 11), QTime(6, 0));
       },
       {QStringLiteral("<tpTransp>2</tpTransp>"), QStringLiteral("<nro>S/N</nro>"),
        QStringLiteral("<dhIniViagem>2019-06-11T06:00:00-03:00</dhIniViagem><indCanalVerde>1</indCanalVerde></ide>")},
       {QStringLiteral("indCarregaPosterior")}},
      {"emitente transportadora: só CT-e, mesmo com NF-e no modelo",
       [&](TMDFe& m) {
         m.Ide.tpEmit = teTransportadora;
         m.Ide.tpTransp = ttNenhum;
         // The NF-e is in the model but must not be written, because a carrier lists transport
         // documents. ttNenhum likewise leaves tpTransp out instead of writing a zero.
         m.infDoc.infMunDescarga[0].infNFe.New().chNFe = kChaveNFe;
         auto& ct = m.infDoc.infMunDescarga[0].infCT.New();
         ct.nCT = QStringLiteral("77");
         ct.serie = 1;
         ct.dEmi = QDate(2019, 6, 1);
         // The raw amount counts ten-thousandths: 1000000 is 100.00 in the text.
         ct.vCarga = Currency::FromRaw(1000000);
       },
       {QStringLiteral("<infCT><nCT>77</nCT><serie>1</serie><subser>0</subser><dEmi>2019-06-01</dEmi>"
                       "<vCarga>100.00</vCarga></infCT>")},
       {QStringLiteral("<infNFe>"), QStringLiteral("tpTransp")}},
  };
  for (const Caso& c : casos) {
    TMDFe m;
    if (c.Rodo)
      PreencherRodo(m);
    else if (!c.Proprio)
      PreencherBase(m);
    c.Preparar(m);
    TMDFeW w(m);
    // The result is not asserted, since some of these models are incomplete and may raise alerts.
    // Each case is judged by its fragments and by whether the text parses. A fragment spans
    // neighbouring elements, so it fixes their order too.
    w.GerarXml();
    const QString& xml = w.Gerador.ArquivoFormatoXML;
    for (const QString& t : c.Contem) EXPECT_TRUE(xml.contains(t)) << c.Nome << "\nfalta: " << t.toStdString() << "\n" << xml.toStdString();
    for (const QString& t : c.NaoContem) EXPECT_FALSE(xml.contains(t)) << c.Nome << "\nsobra: " << t.toStdString();
    EXPECT_TRUE(Analisavel(xml)) << c.Nome;
  }
}

// The table of municipalities completes whichever half is missing, the code or the name. The
// completed value goes to the text only; the model keeps what the caller gave.
TEST_F(EscritorMDFe, NormatizaMunicipioDoEmitente) {
  TMDFe m;
  PreencherRodo(m);
  TMDFeW w(m);
  w.Opcoes.NormatizarMunicipios = true;
  w.Opcoes.PathArquivoMunicipios = testsupport::TestDataDir();
  // The code from the name.
  m.Emit.enderEmit.cMun = 0;
  m.Emit.enderEmit.xMun = QStringLiteral("Londrina");
  w.GerarXml();
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cMun>4113700</cMun><xMun>Londrina</xMun>")));
  EXPECT_EQ(0, m.Emit.enderEmit.cMun);  // the model is not changed
  // The name from the code.
  m.Emit.enderEmit.cMun = 4115200;
  // With the name empty the writer has to look it up before validating, otherwise the missing name
  // would raise an alert and GerarXml would return false. The name comes out as the table spells
  // it, in capitals.
  m.Emit.enderEmit.xMun.clear();
  EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cMun>4115200</cMun><xMun>MARINGA</xMun>")));
}

// Bad input is reported and not suppressed: GerarXml returns false, the alert names the tag and
// the field, and the value is still written as given. Each row spoils the complete road manifest
// in one way and holds both the alert and the text expected.
TEST_F(EscritorMDFe, EntradaRuimDaAlertas) {
  struct Caso {
    const char* Nome;
    std::function<void(TMDFe&)> Estragar;
    QString Alerta;
    QString Escrito;
  };
  const Caso casos[] = {
      {"emitente vazio", [](TMDFe& m) { m.Emit.xNome.clear(); },
       QStringLiteral("TAG:<emit> ID:#028/xNome(Razão Social ou Nome) - Nenhum valor informado."),
       QStringLiteral("<xNome/>")},
      {"IE ISENTO do emitente", [](TMDFe& m) { m.Emit.IE = QStringLiteral("ISENTO"); },
       QStringLiteral("TAG:<emit> ID:#027/IE(Inscrição Estadual) - Nenhum valor informado."), QStringLiteral("<IE/>")},
      {"chave de NF-e com dígito trocado",
       [](TMDFe& m) { m.infDoc.infMunDescarga[0].infNFe.New().chNFe = kChaveNFe.left(43) + QLatin1Char('8'); },
       QStringLiteral("ID:#058/chNFe(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."),
       QStringLiteral("<chNFe>41180678393592000146558900000006041028190698</chNFe>")},
      {"51 municípios de carregamento",
       [](TMDFe& m) {
         // The road fixture already has one loading municipality, so fifty more make 51, one above
         // the maximum of 50.
         for (int i = 0; i < 50; ++i) {
           auto& c = m.Ide.infMunCarrega.New();
           c.cMunCarrega = 4113700;
           c.xMunCarrega = QStringLiteral("Londrina");
         }
       },
       QStringLiteral("TAG:<ide> ID:#020/infMunCarrega() - Número de ocorrências maior que o máximo permitido - "
                      "Máximo 50."),
       QStringLiteral("<xMunCarrega>Londrina</xMunCarrega></infMunCarrega><infMunCarrega>")},
      {"quarto reboque",
       [](TMDFe& m) {
         // The loop by itself adds R0 to R3, which already exceeds the maximum of 3. R3 must still
         // be in the text: the limit raises an alert and cuts nothing.
         for (int i = 0; i < 4; ++i) {
           auto& r = m.rodo.veicReboque.New();
           r.placa = QStringLiteral("R%1").arg(i);
           r.tara = 1;
           r.capKG = 1;
         }
       },
       QStringLiteral("ID:#24/veicReboque() - Número de ocorrências maior que o máximo permitido - Máximo 3."),
       QStringLiteral("<placa>R3</placa>")},
      {"UF inválida e município inválido",
       [](TMDFe& m) {
         m.Ide.UFFim = QStringLiteral("XX");
         m.infDoc.infMunDescarga[0].cMunDescarga = 1234567;
       },
       QStringLiteral("ID:#019/UFFim(Sigla da UF) - Conteúdo inválido."), QStringLiteral("<UFFim>XX</UFFim>")},
      {"QR-code curto demais pelo invólucro CDATA",
       [](TMDFe& m) { m.infMDFeSupl.qrCodMDFe = QString(37, QLatin1Char('q')); },
       QStringLiteral("ID:#196/qrCodMDFe(Texto com o QR-Code impresso no DAMDFE) - Tamanho menor que o mínimo"),
       QStringLiteral("<infMDFeSupl><qrCodMDFe><![CDATA[qqqq")},
  };
  for (const Caso& c : casos) {
    TMDFe m;
    PreencherRodo(m);
    c.Estragar(m);
    TMDFeW w(m);
    EXPECT_FALSE(w.GerarXml()) << c.Nome;
    EXPECT_TRUE(Alertas(w).contains(c.Alerta)) << c.Nome << "\n" << Alertas(w).toStdString();
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(c.Escrito)) << c.Nome;
  }
  // Exactly one count line for the municipalities.
  TMDFe m;
  PreencherRodo(m);
  // Index 3 is the row with 51 municipalities. Moving or inserting rows above it in the table
  // makes this block test something else.
  casos[3].Estragar(m);
  TMDFeW w(m);
  w.GerarXml();
  // The excess gives one alert for the whole collection, not one per item, and all 51 groups are
  // written.
  EXPECT_EQ(1, w.Gerador.ListaDeAlertas.size()) << Alertas(w).toStdString();
  EXPECT_EQ(51, w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<infMunCarrega>")));
}

// Signs a manifest, reads the signature back into the model and writes the document again. The
// signature holds only if the rewritten infMDFe is identical to the one that was signed, so any
// change in formatting between two passes breaks this test.
TEST_F(EscritorMDFe, AssinadoEReescritoVerifica) {
  using testsupport::TestPki;
  TMDFe m;
  PreencherRodo(m);
  TMDFeW w(m);
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  const QString antes = w.Gerador.ArquivoFormatoXML;

  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryOpenSSL);
  ssl.SetSSLXmlSignLib(xsLibXml2);
  ssl.SetArquivoPFX(TestPki::Instancia().Empresa.ArquivoPFX);
  ssl.SetSenha(TestPki::Instancia().Senha);
  const QString assinado = ssl.Assinar(antes, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
  ASSERT_TRUE(testsupport::XmlSecVerifica(assinado, QStringLiteral("infMDFe")));

  // The values back into the model, the QR text, and the document again.
  TMDFe lido;
  TMDFeR r(lido);
  r.Leitor.Arquivo = assinado;
  r.LerXml();
  // Only the signature is taken from the model that was read; everything else still comes from m.
  // The QR text can be added after signing because the signature refers to infMDFe, and
  // infMDFeSupl lies outside it.
  m.signature.Assign(lido.signature);
  m.infMDFeSupl.qrCodMDFe = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + kChave +
                            QStringLiteral("&tpAmb=2");
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  const QString final = w.Gerador.ArquivoFormatoXML;
  // Cuts out the signed element with both of its tags. The space in "<infMDFe " keeps the search
  // from stopping at <infMDFeSupl>, and 10 is the length of "</infMDFe>".
  auto infMDFe = [](const QString& xml) {
    const qsizetype i = xml.indexOf(QStringLiteral("<infMDFe "));
    const qsizetype f = xml.indexOf(QStringLiteral("</infMDFe>"));
    return xml.mid(i, f + 10 - i);
  };
  EXPECT_EQ(infMDFe(antes), infMDFe(final));
  // The order is fixed: infMDFe, then infMDFeSupl, then Signature as the last child of MDFe.
  EXPECT_LT(final.indexOf(QStringLiteral("</infMDFeSupl>")), final.indexOf(QStringLiteral("<Signature")));
  EXPECT_TRUE(final.endsWith(QStringLiteral("</Signature></MDFe>")));
  EXPECT_EQ(QStringLiteral("#MDFe") + kChave, m.signature.URI);
  EXPECT_TRUE(testsupport::XmlSecVerifica(final, QStringLiteral("infMDFe")));
}

// Every modal, signed and authorised: the mdfeProc the writer produces, and
// the one composed from the signed text and the protocol fields, pass the
// published schema (the test's copy of the package), the receipt time with
// its UTC offset.
TEST_F(EscritorMDFe, MdfeProcAssinadoPassaNoSchemaPublico) {
  using testsupport::TestPki;
  const QString schemas = QDir(testsupport::TestDataDir()).filePath(QStringLiteral("xsd-mdfe")) + QLatin1Char('/');
  TDFeSSL ssl;
  ssl.SetSSLCryptLib(cryOpenSSL);
  ssl.SetSSLXmlSignLib(xsLibXml2);
  ssl.SetArquivoPFX(TestPki::Instancia().Empresa.ArquivoPFX);
  ssl.SetSenha(TestPki::Instancia().Senha);
  const std::pair<const char*, std::function<void(TMDFe&)>> modais[] = {
      {"rodoviario", PreencherRodo}, {"aereo", PreencherAereo}, {"aquaviario", PreencherAquav},
      // The paper note of the rail fixture belongs to layout 1.00 only: the
      // 3.00 manifest carries the NF-e instead.
      {"ferroviario", [](TMDFe& m) {
         PreencherFerrov(m);
         auto& d = m.infDoc.infMunDescarga[0];
         // The totals have to follow the swap of documents: one paper note less and one NF-e more,
         // so qNF goes to 0 and qNFe to 1.
         d.infNF.Clear();
         d.infNFe.New().chNFe = kChaveNFe;
         m.tot.qNF = 0;
         m.tot.qNFe = 1;
       }}};
  // Each modal goes through the full course: write for the key, write again with the QR text,
  // sign, read the signature back, add the protocol and write the processed form. The schema is
  // checked on the signed manifest and on both ways of composing mdfeProc.
  for (const auto& [nome, preencher] : modais) {
    SCOPED_TRACE(nome);
    TMDFe m;
    preencher(m);
    TMDFeW w(m);
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();  // the key goes back to the model
    // The last 44 characters are the key without its "MDFe" prefix. The QR address needs it, which
    // is why the document is written twice before signing.
    const QString chave = m.infMDFe.Id.right(44);
    m.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chave + QStringLiteral("&tpAmb=2");
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString assinado = ssl.Assinar(w.Gerador.ArquivoFormatoXML, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    EXPECT_EQ("", testsupport::ErrosXmllint(assinado, QStringLiteral("mdfe_v3.00.xsd"), schemas).toStdString());
    TMDFe lido;
    TMDFeR r(lido);
    r.Leitor.Arquivo = assinado;
    r.LerXml();
    m.signature.Assign(lido.signature);
    Autorizar(m);
    // Set after Autorizar, so that the protocol names the key and digest of this very document and
    // not values from the fixture.
    m.procMDFe.chMDFe = chave;
    m.procMDFe.digVal = m.signature.DigestValue;
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString proc = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(proc.contains(QStringLiteral("<dhRecbto>2019-06-10T14:35:12-03:00</dhRecbto>")));
    EXPECT_EQ("", testsupport::ErrosXmllint(proc, QStringLiteral("procMDFe_v3.00.xsd"), schemas).toStdString());

    // The second way: TProcMDFe joins two finished texts instead of writing from the model. With
    // XML_MDFe and XML_Prot filled, GerarXML reads no files.
    TProcMDFe p;
    p.Assign(m.procMDFe);
    // Must come before ProtocoloDosMembros, which takes the version from this field when called
    // without an argument.
    p.Versao = QStringLiteral("3.00");
    p.XML_MDFe = assinado;
    p.XML_Prot = p.ProtocoloDosMembros();
    ASSERT_TRUE(p.GerarXML());
    EXPECT_EQ("", testsupport::ErrosXmllint(p.Gerador.ArquivoFormatoXML, QStringLiteral("procMDFe_v3.00.xsd"), schemas)
                      .toStdString());
  }
}

}  // namespace
