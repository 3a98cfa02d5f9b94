// The processed document nfeProc: joined from given texts (golden file),
// built from the protocol members, from a situation answer and from a
// receipt answer, and the alerts of missing sources.  libxml2 checks on its
// own that every nfeProc written parses.
#include "dfe/nfe/pcnProcNFe.h"

#include "dfe/pcnAuxiliar.h"
#include "testsupport/Golden.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// The access key the tests expect from the Id of the fixture nfe-assinada.xml. Its leading 35 is
// the state code, which VariacoesDosMembros swaps for 13 to get the same document from another
// state.
const QString kChave = QStringLiteral("35200114200166000187550010000000071123456780");

QString Fixture(const QString& nome) { return testsupport::TestDataDir() + QLatin1Char('/') + nome; }
QString TextoFixture(const QString& nome) { return QString::fromUtf8(testsupport::ReadTestData(nome)); }

// True when libxml2 can parse the text. The text goes in as UTF-8 bytes with no encoding argument,
// so the encoding declared in the document itself applies. A true result shows well-formed XML
// only, since no schema is checked here.
bool AnalisavelPelaDeclaracao(const QString& xml) {
  const QByteArray bytes = xml.toUtf8();
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  // The tree returned by xmlReadMemory belongs to the caller and has to be freed here.
  xmlFreeDoc(doc);
  return true;
}

// The documents' time zone by the state table for the test, then back.
class ProcNFe : public ::testing::Test {
 protected:
  // The configuration behind ObterTimeZoneConf outlives a single test, so it is saved before it is
  // changed. With tzPCN the offset comes from the state table, which keeps the expected -03:00 and
  // -04:00 independent of the zone of the machine.
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  // GoogleTest runs TearDown also after a failed ASSERT, so later tests get the earlier
  // configuration back in either case.
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // A protocol built from members over the fixture document.
  static void Membros(TProcNFe& p) {
    // XML_NFe and XML_prot stay empty, which puts GerarXML in its building mode, and with no
    // answer path set the protocol comes from the members below. chNFe is left unset too, so the
    // key has to come from the document.
    p.PathNFe = Fixture(QStringLiteral("nfe-assinada.xml"));
    p.Versao = QStringLiteral("4.00");
    p.tpAmb = taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL_009_V4");
    // The value names no offset; the one seen in dhRecbto is added while protNFe is built.
    p.dhRecbto = QDateTime(QDate(2020, 1, 15), QTime(10, 31, 0));
    p.nProt = QStringLiteral("135200000000001");
    p.digVal = QStringLiteral("ZGlnZXN0");
    p.cStat = 100;
    // The characters &, < and > make the escaping visible: copied raw, they would leave a protNFe
    // that does not parse.
    p.xMotivo = QStringLiteral("A & B <c>");
  }

 private:
  TTimeZoneConf antes_;
};

TEST_F(ProcNFe, JuntaTextosDadosIgualAoArquivoDeReferencia) {
  TProcNFe p;
  p.XML_NFe = TextoFixture(QStringLiteral("nfe-assinada.xml"));  // with its declaration
  p.XML_prot = TextoFixture(QStringLiteral("protNFe-autorizada.xml"));
  p.Versao = QStringLiteral("4.00");
  // If this path were read, the missing file would raise an XR04 alert and GerarXML would return
  // false.
  p.PathNFe = Fixture(QStringLiteral("nao-existe.xml"));  // not read in this mode
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_GOLDEN(QStringLiteral("nfeProc-autorizada.xml"), p.Gerador.ArquivoFormatoXML.toUtf8());
  // An XML declaration is legal only at the start of a document. Had the one in XML_NFe been
  // carried into nfeProc, this parse would fail.
  EXPECT_TRUE(AnalisavelPelaDeclaracao(p.Gerador.ArquivoFormatoXML));
  EXPECT_EQ(QString(), p.chNFe);  // no member changes
}

TEST_F(ProcNFe, ProtocoloDosMembros) {
  TProcNFe p;
  Membros(p);
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(kChave, p.chNFe);  // from the document's Id
  // The whole element is compared, so the order of the fields counts as well. taHomologacao
  // becomes 2, the number 135200000000001 gains the prefix ID in the attribute but not in nProt,
  // and cMsg and xMsg are absent because Membros leaves them unset.
  EXPECT_EQ(QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135200000000001\"><tpAmb>2</tpAmb>"
                           "<verAplic>SP_NFE_PL_009_V4</verAplic><chNFe>") +
                kChave +
                QStringLiteral("</chNFe><dhRecbto>2020-01-15T10:31:00-03:00</dhRecbto><nProt>135200000000001</nProt>"
                               "<digVal>ZGlnZXN0</digVal><cStat>100</cStat><xMotivo>A &amp; B &lt;c&gt;</xMotivo>"
                               "</infProt></protNFe>"),
            p.XML_prot);
  // NFe has to follow the opening nfeProc tag directly, with nothing of the source file's prologue
  // in between.
  EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.startsWith(QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<NFe xmlns=")));
  EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.endsWith(p.XML_prot + QStringLiteral("</nfeProc>")));
  EXPECT_TRUE(AnalisavelPelaDeclaracao(p.Gerador.ArquivoFormatoXML));
}

// The optional fields of the protocol (its Id and number, the digest, the
// authority's message) are written only with a value: the public schema
// refuses them empty.
TEST_F(ProcNFe, CamposOpcionaisDoProtocoloSoComValor) {
  // Each row lists fragments that must occur in protNFe (tem) and fragments that must not
  // (naoTem). The last row shows that cMsg depends on xMsg: code 215 without a text writes neither
  // element.
  const struct {
    const char* Caso;
    QString nProt, digVal, xMsg;
    int cMsg;
    QStringList tem, naoTem;
  } casos[] = {
      {"sem número nem digest", QString(), QString(), QString(), 0, {QStringLiteral("<infProt><tpAmb>")},
       {QStringLiteral("Id="), QStringLiteral("<nProt>"), QStringLiteral("<digVal>"), QStringLiteral("<cMsg>"),
        QStringLiteral("<xMsg>")}},
      {"mensagem do fisco", QStringLiteral("1352"), QStringLiteral("ZGln"), QStringLiteral("Aviso"), 215,
       {QStringLiteral("</xMotivo><cMsg>215</cMsg><xMsg>Aviso</xMsg></infProt>"), QStringLiteral("<nProt>1352</nProt>")},
       {}},
      {"código sem texto", QStringLiteral("1352"), QStringLiteral("ZGln"), QString(), 215, {},
       {QStringLiteral("<cMsg>"), QStringLiteral("<xMsg>")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    TProcNFe p;
    Membros(p);
    p.nProt = c.nProt;
    p.digVal = c.digVal;
    p.cMsg = c.cMsg;
    p.xMsg = c.xMsg;
    // ASSERT_TRUE leaves the whole test, so rows after a failing one are not run; the trace above
    // names the row concerned.
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    for (const QString& t : c.tem) EXPECT_TRUE(p.XML_prot.contains(t)) << p.XML_prot.toStdString();
    for (const QString& t : c.naoTem) EXPECT_FALSE(p.XML_prot.contains(t)) << p.XML_prot.toStdString();
  }
}

TEST_F(ProcNFe, VariacoesDosMembros) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The same document issued in AM (state code 13).
  const QString nfeAM = pasta.filePath(QStringLiteral("nfe-am.xml"));
  {
    // The inner block closes the file, and so flushes it, before GerarXML opens it by path.
    QFile f(nfeAM);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TextoFixture(QStringLiteral("nfe-assinada.xml")).replace(QStringLiteral("NFe35"), QStringLiteral("NFe13")).toUtf8());
  }
  // The inputs come first, then the expected Id and dhRecbto; an empty PathNFe keeps the fixture
  // document. A number that already starts with ID is not prefixed twice, and layout 2.00 writes
  // the time without offset. AM_NFE gives -04:00 although the key starts with 35, so the state
  // named in verAplic wins over the key. SVRS202001 names no state of its own, and the 13 of the
  // key decides instead.
  const struct {
    const char* Caso;
    QString Versao, verAplic, nProt, PathNFe;
    QString Id, dhRecbto;
  } casos[] = {
      {"nProt com ID", QStringLiteral("4.00"), QStringLiteral("SP_NFE_PL_009_V4"), QStringLiteral("ID135200000000001"),
       QString(), QStringLiteral("ID135200000000001"), QStringLiteral("2020-01-15T10:31:00-03:00")},
      {"layout 2.00 sem fuso", QStringLiteral("2.00"), QStringLiteral("SP_NFE_PL_006"), QStringLiteral("1352"),
       QString(), QStringLiteral("ID1352"), QStringLiteral("2020-01-15T10:31:00")},
      {"SV: UF da chave", QStringLiteral("4.00"), QStringLiteral("SVRS202001"), QStringLiteral("1352"), nfeAM,
       QStringLiteral("ID1352"), QStringLiteral("2020-01-15T10:31:00-04:00")},
      {"UF do verAplic", QStringLiteral("4.00"), QStringLiteral("AM_NFE"), QStringLiteral("1352"), QString(),
       QStringLiteral("ID1352"), QStringLiteral("2020-01-15T10:31:00-04:00")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    TProcNFe p;
    Membros(p);
    p.Versao = c.Versao;
    p.verAplic = c.verAplic;
    p.nProt = c.nProt;
    if (!c.PathNFe.isEmpty()) p.PathNFe = c.PathNFe;
    ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<infProt Id=\"") + c.Id + QStringLiteral("\">"))) << p.XML_prot.toStdString();
    EXPECT_TRUE(p.XML_prot.contains(QStringLiteral("<dhRecbto>") + c.dhRecbto + QStringLiteral("</dhRecbto>")))
        << p.XML_prot.toStdString();
    EXPECT_TRUE(AnalisavelPelaDeclaracao(p.Gerador.ArquivoFormatoXML));
  }
}

TEST_F(ProcNFe, RespostaDeSituacaoDeDocumentoCancelado) {
  // tpAmb is left at its default taProducao, yet the expected element has 2: the values come from
  // the answer file and not from what the members held before. The same goes for status 101 and
  // the number ending in 099.
  TProcNFe p;
  p.PathNFe = Fixture(QStringLiteral("nfe-assinada.xml"));
  p.PathRetConsSitNFe = Fixture(QStringLiteral("retConsSitNFe-cancelada.xml"));
  p.Versao = QStringLiteral("4.00");
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135200000000099\"><tpAmb>2</tpAmb>"
                           "<verAplic>SP_NFE_PL_009_V4</verAplic><chNFe>") +
                kChave +
                QStringLiteral("</chNFe><dhRecbto>2020-01-16T08:59:58-03:00</dhRecbto><nProt>135200000000099</nProt>"
                               "<digVal>ZGlnZXN0</digVal><cStat>101</cStat>"
                               "<xMotivo>Cancelamento de NF-e homologado</xMotivo>"
                               "</infProt></protNFe>"),
            p.XML_prot);
  EXPECT_TRUE(AnalisavelPelaDeclaracao(p.Gerador.ArquivoFormatoXML));
}

TEST_F(ProcNFe, RespostaDeReciboTomaSoOProtocoloDoDocumento) {
  TProcNFe p;
  p.PathNFe = Fixture(QStringLiteral("nfe-assinada.xml"));
  p.PathRetConsReciNFe = Fixture(QStringLiteral("retConsReciNFe-tres.xml"));
  p.Versao = QStringLiteral("4.00");
  ASSERT_TRUE(p.GerarXML()) << p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(p.Gerador.ListaDeAlertas.isEmpty());  // the two earlier XR01 were dropped
  // The element equals the fixture character for character, so it is taken over as text and not
  // rebuilt from members.
  EXPECT_EQ(TextoFixture(QStringLiteral("protNFe-autorizada.xml")), p.XML_prot);
  EXPECT_EQ(QStringLiteral("135200000000001"), p.nProt);
  // The same golden file serves JuntaTextosDadosIgualAoArquivoDeReferencia, so joining given texts
  // and building from files must produce identical bytes.
  EXPECT_GOLDEN(QStringLiteral("nfeProc-autorizada.xml"), p.Gerador.ArquivoFormatoXML.toUtf8());

  // No element for this document: none is taken, also with nProt set before.
  TProcNFe q;
  q.PathNFe = Fixture(QStringLiteral("nfe-assinada.xml"));
  q.PathRetConsReciNFe = Fixture(QStringLiteral("retConsReciNFe-outras.xml"));
  // A number that is already set must not make GerarXML fall back to building the protocol from
  // members when a receipt path is given.
  q.nProt = QStringLiteral("135200000000001");
  // A marker text: finding it unchanged after the call proves that a failed GerarXML neither
  // writes nor empties the output.
  q.Gerador.ArquivoFormatoXML = QStringLiteral("antes");
  EXPECT_FALSE(q.GerarXML());
  const QString xr01 = QStringLiteral("TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.");
  // With no matching element both alerts remain, whereas a match, as in the case above, clears
  // them.
  EXPECT_EQ(QStringList({xr01, xr01}), q.Gerador.ListaDeAlertas);
  EXPECT_EQ(QString(), q.XML_prot);
  EXPECT_EQ(QStringLiteral("antes"), q.Gerador.ArquivoFormatoXML);
}

TEST_F(ProcNFe, FontesAusentesViramAlertas) {
  // Document, key and protocol source are all missing. The list is compared as a whole, so one
  // failure does not stop the later checks, and the order of the alerts is fixed too.
  TProcNFe p;
  p.PathNFe = Fixture(QStringLiteral("nao-existe.xml"));
  p.Gerador.ArquivoFormatoXML = QStringLiteral("antes");
  EXPECT_FALSE(p.GerarXML());
  EXPECT_EQ(QStringList({QStringLiteral("TAG: ID:XR04/NFE(NFE) - Arquivo não encontrado."),
                         QStringLiteral("TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado."),
                         QStringLiteral("TAG: ID:XR06/RECIBO/SITUAÇÃO(RECIBO/SITUAÇÃO) - Arquivo não encontrado.")}),
            p.Gerador.ListaDeAlertas);
  EXPECT_EQ(QStringLiteral("antes"), p.Gerador.ArquivoFormatoXML);

  const struct {
    const char* Caso;
    bool Recibo;
    const char* Alerta;
  } respostas[] = {{"recibo", true, "TAG: ID:XR06/PROTOCOLO(PROTOCOLO) - Arquivo não encontrado."},
                   {"situação", false, "TAG: ID:XR06/SITUAÇÃO(SITUAÇÃO) - Arquivo não encontrado."}};
  for (const auto& r : respostas) {
    SCOPED_TRACE(r.Caso);
    TProcNFe q;
    q.PathNFe = Fixture(QStringLiteral("nfe-assinada.xml"));
    (r.Recibo ? q.PathRetConsReciNFe : q.PathRetConsSitNFe) = Fixture(QStringLiteral("nao-existe.xml"));
    EXPECT_FALSE(q.GerarXML());
    // Exactly one alert is expected: the document itself is found, so only the missing answer file
    // is reported, with a text that tells receipt from situation.
    EXPECT_EQ(QStringList(QString::fromUtf8(r.Alerta)), q.Gerador.ListaDeAlertas);
  }
}

TEST_F(ProcNFe, DocumentoSemElementoNFeNaoViraNfeProc) {
  // The first text lacks the xmlns on NFe and the second lacks the closing tag; the loop adds an
  // empty document as a third case.
  const QString semNamespace = QStringLiteral("<NFe><infNFe Id=\"NFe") + kChave + QStringLiteral("\"/></NFe>");
  const QString semFim = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/>");
  for (const QString& documento : {semNamespace, semFim, QString()}) {
    TProcNFe p;
    p.XML_NFe = documento;
    // With a protocol given, an empty XML_NFe does not start the building mode, which needs both
    // texts empty. It ends in an alert like the two malformed documents.
    p.XML_prot = TextoFixture(QStringLiteral("protNFe-autorizada.xml"));
    p.Versao = QStringLiteral("4.00");
    p.Gerador.ArquivoFormatoXML = QStringLiteral("antes");
    EXPECT_FALSE(p.GerarXML()) << documento.toStdString();
    EXPECT_EQ(1, p.Gerador.ListaDeAlertas.size());
    EXPECT_EQ(QStringLiteral("antes"), p.Gerador.ArquivoFormatoXML);
  }
}

}  // namespace
