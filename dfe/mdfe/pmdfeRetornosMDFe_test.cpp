// The processed MDF-e (mdfeProc from texts and from files) and the three
// answers of the authority: submission, situation, open manifests.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/pmdfeProcMDFe.h"
#include "dfe/mdfe/pmdfeRetConsMDFeNaoEnc.h"
#include "dfe/mdfe/pmdfeRetConsSitMDFe.h"
#include "dfe/mdfe/pmdfeRetEnvMDFe.h"

namespace {

using mdfeteste::Analisavel;
using mdfeteste::Fixture;
using mdfeteste::kChave;

// Full path of a file in the test data directory, for the tests that make GerarXML load its input
// itself.
QString Caminho(const char* nome) { return QDir(testsupport::TestDataDir()).filePath(QString::fromLatin1(nome)); }
// All alerts in one text, one per line, used both to search for a code and as the message of a
// failed check.
QString Alertas(const TProcMDFe& p) { return p.Gerador.ListaDeAlertas.join(QLatin1Char('\n')); }

// A minimal protocol given ready-made. It lacks most fields on purpose of the comparison: GerarXML
// must join it as it is, without completing it.
const QString kProtocolo = QStringLiteral("<protMDFe versao=\"3.00\"><infProt><nProt>1</nProt></infProt></protMDFe>");

// Both texts are given, so no file is read and the whole output can be compared character by
// character.
TEST(ProcMDFe, ComposicaoDosTextos) {
  TProcMDFe p;
  p.Versao = QStringLiteral("3.00");
  const QString mdfe = Fixture(QStringLiteral("mdfe-rodo-300.xml"));
  // The document gets an XML declaration in front. The expected output has a single one, before
  // mdfeProc, because a second one inside the element would make the XML malformed.
  p.XML_MDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + mdfe;
  p.XML_Prot = kProtocolo;
  ASSERT_TRUE(p.GerarXML()) << Alertas(p).toStdString();
  EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/mdfe\">") +
                mdfe + kProtocolo + QStringLiteral("</mdfeProc>"),
            p.Gerador.ArquivoFormatoXML);
  EXPECT_TRUE(Analisavel(p.Gerador.ArquivoFormatoXML));

  // A text without the MDFe element is refused and nothing is written.
  TProcMDFe sem;
  // The root has an xmlns attribute but is not MDFe, so the refusal depends on the element name
  // and not on the namespace attribute.
  sem.XML_MDFe = QStringLiteral("<NFe xmlns=\"x\"/>");
  sem.XML_Prot = kProtocolo;
  // A marker from before the call: finding it unchanged shows that a refused document leaves the
  // output alone, rather than clearing it.
  sem.Gerador.ArquivoFormatoXML = QStringLiteral("anterior");
  EXPECT_FALSE(sem.GerarXML());
  EXPECT_EQ(QStringLiteral("anterior"), sem.Gerador.ArquivoFormatoXML);
  EXPECT_TRUE(Alertas(sem).contains(QStringLiteral("XR02")));
}

TEST(ProcMDFe, ComposicaoDosArquivos) {
  // One row of the table. Recibo and Situacao are the two answer paths; an empty one means that
  // the answer is not used.
  struct Caso {
    const char* Nome;
    QString PathMDFe;
    QString Recibo;
    QString Situacao;
    bool Resultado;
    QString Alerta;  // or, on success, a text of the output
  };
  // The receipt row expects the protocol text copied from the answer, the two situation rows one
  // composed anew: the protMDFe in retConsSitMDFe-100.xml has an Id in infProt, the expected text
  // has none. Where the expected text runs on to the end of mdfeProc, it also proves that nothing
  // follows the protocol, so the cancelled row shows that no infFisco was added. The failing rows
  // name the alert of the step that stops them, except the last, which checks only the code XR06.
  const Caso casos[] = {
      {"recibo com o protocolo por último", Caminho("mdfe-rodo-300.xml"), Caminho("retConsReciMDFe-tres.xml"), {}, true,
       QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>%1</chMDFe><nProt>941190000012345"
                      "</nProt><cStat>100</cStat></infProt></protMDFe></mdfeProc>")
           .arg(kChave)},
      {"situação: protocolo montado com infFisco", Caminho("mdfe-rodo-300.xml"), {}, Caminho("retConsSitMDFe-100.xml"),
       true,
       QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20190610</verAplic><chMDFe>%1"
                      "</chMDFe><dhRecbto>2019-06-10T14:35:12-03:00</dhRecbto><nProt>941190000012345</nProt><digVal>"
                      "q1w2e3r4t5y6u7i8o9p0a1s2d3f=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
                      "</xMotivo></infProt><infFisco><cMsg>215</cMsg><xMsg>Mensagem do fisco</xMsg></infFisco>"
                      "</protMDFe>")
           .arg(kChave)},
      {"situação de cancelado: data e protocolo do infCanc, sem infFisco", Caminho("mdfe-rodo-300.xml"), {},
       Caminho("retConsSitMDFe-101.xml"), true,
       QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS20190612</verAplic><chMDFe>%1"
                      "</chMDFe><dhRecbto>2019-06-12T09:00:00-03:00</dhRecbto><nProt>941190000088888</nProt><digVal>"
                      "q1w2e3r4t5y6u7i8o9p0a1s2d3f=</digVal><cStat>101</cStat><xMotivo>Cancelamento de MDF-e "
                      "homologado</xMotivo></infProt></protMDFe></mdfeProc>")
           .arg(kChave)},
      {"arquivo do MDF-e ausente", Caminho("nao-existe.xml"), Caminho("retConsReciMDFe-tres.xml"), {}, false,
       QStringLiteral("ID:XR04/MDFe(MDFe) - Arquivo não encontrado.")},
      {"sem chave no documento", Caminho("retEnviMDFe-103.xml"), {}, {}, false,
       QStringLiteral("ID:XR01/ID/MDFe(Numero da chave do MDFe) - Nenhum valor informado.")},
      {"recibo sem a chave", Caminho("mdfe-rodo-300.xml"), Caminho("retConsReciMDFe-outras.xml"), {}, false,
       QStringLiteral("ID:XR01/PROTOCOLO/MDFe(Numero do protocolo) - Nenhum valor informado.")},
      {"situação ausente", Caminho("mdfe-rodo-300.xml"), {}, Caminho("nao-existe.xml"), false,
       QStringLiteral("ID:XR06/SITUAÇÃO(SITUAÇÃO) - Arquivo não encontrado.")},
      {"dois retornos ao mesmo tempo", Caminho("mdfe-rodo-300.xml"), Caminho("retConsReciMDFe-tres.xml"),
       Caminho("retConsSitMDFe-100.xml"), false, QStringLiteral("XR06")},
  };
  for (const Caso& c : casos) {
    // A new object for each row, since alerts, output and the loaded XML_MDFe and XML_Prot would
    // otherwise carry over; GerarXML builds those two only when both are empty.
    TProcMDFe p;
    p.Versao = QStringLiteral("3.00");
    p.PathMDFe = c.PathMDFe;
    p.PathRetConsReciMDFe = c.Recibo;
    p.PathRetConsSitMDFe = c.Situacao;
    // EXPECT and not ASSERT, so that one failing row does not hide the rows after it; Nome tells
    // which one failed.
    EXPECT_EQ(c.Resultado, p.GerarXML()) << c.Nome << "\n" << Alertas(p).toStdString();
    if (c.Resultado) {
      EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.contains(c.Alerta)) << c.Nome << "\n"
                                                                   << p.Gerador.ArquivoFormatoXML.toStdString();
      EXPECT_TRUE(Analisavel(p.Gerador.ArquivoFormatoXML)) << c.Nome;
    } else {
      EXPECT_TRUE(Alertas(p).contains(c.Alerta)) << c.Nome << "\n" << Alertas(p).toStdString();
      // The object is new, so an empty output means that nothing was written before the problem
      // was found.
      EXPECT_TRUE(p.Gerador.ArquivoFormatoXML.isEmpty()) << c.Nome;
    }
  }

  // One alert per protocol of another manifest.
  TProcMDFe outras;
  outras.PathMDFe = Caminho("mdfe-rodo-300.xml");
  outras.PathRetConsReciMDFe = Caminho("retConsReciMDFe-outras.xml");
  EXPECT_FALSE(outras.GerarXML());
  // The number is checked, and not just the presence of an alert, so a lost or a repeated one also
  // fails the test.
  EXPECT_EQ(2, outras.Gerador.ListaDeAlertas.size()) << Alertas(outras).toStdString();

  // The protocol from the fields, escaped, with infFisco only for a message.
  TProcMDFe p;
  p.Versao = QStringLiteral("3.00");
  // No answer path is set, which makes GerarXML compose the protocol from the members below.
  p.PathMDFe = Caminho("mdfe-rodo-300.xml");
  // Characters that would break the XML if they entered the element unescaped.
  p.xMotivo = QStringLiteral("A & B <c>");
  p.cStat = 100;
  p.nProt = QStringLiteral("941190000012345");
  ASSERT_TRUE(p.GerarXML()) << Alertas(p).toStdString();
  EXPECT_TRUE(p.XML_Prot.contains(QStringLiteral("<nProt>941190000012345</nProt>"))) << p.XML_Prot.toStdString();
  // The match includes the closing tags after xMotivo: with cMsg 0 and xMsg empty, protMDFe ends
  // right after infProt.
  EXPECT_TRUE(p.XML_Prot.contains(QStringLiteral("<xMotivo>A &amp; B &lt;c&gt;</xMotivo></infProt></protMDFe>")));
  EXPECT_TRUE(Analisavel(p.Gerador.ArquivoFormatoXML));
  TProcMDFe m;
  m.Versao = QStringLiteral("3.00");
  m.PathMDFe = Caminho("mdfe-rodo-300.xml");
  // Only the message is set, while cStat stays 0 and nProt empty. GerarXML still succeeds, so
  // these two are not required of the members.
  m.cMsg = 215;
  m.xMsg = QStringLiteral("Aviso");
  ASSERT_TRUE(m.GerarXML());
  // infFisco is expected after the end of infProt, as its sibling, in the same place where
  // TRetConsSitMDFe looks for it.
  EXPECT_TRUE(m.XML_Prot.contains(QStringLiteral("</infProt><infFisco><cMsg>215</cMsg><xMsg>Aviso</xMsg></infFisco>")));
}

TEST(RespostasMDFe, SituacaoComProtocoloEEventos) {
  TRetConsSitMDFe r;
  EXPECT_EQ(nullptr, r.procEventoMDFe);
  r.Leitor.Arquivo = Fixture(QStringLiteral("retConsSitMDFe-100.xml"));
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(100, r.cStat);
  EXPECT_EQ(QStringLiteral("3.00"), r.versao);
  EXPECT_EQ(41, r.cUF);
  EXPECT_EQ(kChave, r.chMDFe);
  EXPECT_TRUE(r.XMLprotMDFe.startsWith(QStringLiteral("<protMDFe versao=\"3.00\"><infProt Id=")));
  EXPECT_TRUE(r.XMLprotMDFe.endsWith(QStringLiteral("</infFisco></protMDFe>")));
  EXPECT_EQ(QStringLiteral("941190000012345"), r.protMDFe.nProt);
  // The time is compared without an offset; the -03:00 in the composed protocol of the test above
  // is added when the text is built.
  EXPECT_EQ(QDateTime(QDate(2019, 6, 10), QTime(14, 35, 12)), r.protMDFe.dhRecbto);
  // The message of infFisco, since infProt holds none.
  EXPECT_EQ(215, r.protMDFe.cMsg);
  EXPECT_EQ(QStringLiteral("Mensagem do fisco"), r.protMDFe.xMsg);
  // ASSERT, because the lines below index the list and must not run on a shorter one. The indexes
  // start at 0, while the reader numbers the elements from 1.
  ASSERT_EQ(2, r.procEventoMDFe->Count());
  EXPECT_EQ(teEncerramento, (*r.procEventoMDFe)[0].RetEventoMDFe.InfEvento.tpEvento);
  EXPECT_EQ(teInclusaoCondutor, (*r.procEventoMDFe)[1].RetEventoMDFe.InfEvento.tpEvento);
  // This value comes from the answer half of the stored event and tpEvento above from the sent
  // half, so together they cover both passes of TRetEventoMDFe.
  EXPECT_EQ(QStringLiteral("941190000099002"), (*r.procEventoMDFe)[1].RetEventoMDFe.retEvento[0].RetInfEvento.nProt);
  // XML keeps the whole element with its outer tag, not just the content.
  EXPECT_TRUE((*r.procEventoMDFe)[0].RetEventoMDFe.XML.startsWith("<procEventoMDFe"));

  // Another answer on the same object: no protocol, the events replaced.
  r.Leitor.Arquivo = Fixture(QStringLiteral("retConsSitMDFe-217.xml"));
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(217, r.cStat);
  EXPECT_EQ(QStringLiteral("941190000012345"), r.protMDFe.nProt);
  EXPECT_EQ(kChave, r.chMDFe);
  EXPECT_EQ(0, r.procEventoMDFe->Count());

  TRetConsSitMDFe outro;
  // An answer of another kind: Ler returns before it creates the list, hence the null pointer
  // after the failure.
  outro.Leitor.Arquivo = Fixture(QStringLiteral("retEnviMDFe-103.xml"));
  EXPECT_FALSE(outro.LerXml());
  EXPECT_EQ(nullptr, outro.procEventoMDFe);
}

TEST(RespostasMDFe, EnvioENaoEncerrados) {
  TretEnvMDFe env;
  env.Leitor.Arquivo = Fixture(QStringLiteral("retEnviMDFe-103.xml"));
  ASSERT_TRUE(env.LerXml());
  EXPECT_EQ(103, env.cStat);
  EXPECT_EQ(taHomologacao, env.tpAmb);
  EXPECT_EQ(QStringLiteral("411000012345678"), env.infRec.nRec);
  EXPECT_EQ(QDateTime(QDate(2019, 6, 10), QTime(14, 35)), env.infRec.dhRecbto);
  EXPECT_EQ(1, env.infRec.tMed);
  TretEnvMDFe rejeitado;
  // A rejection without a receipt is still a readable answer. The absent nRec and tMed come out as
  // an empty text and 0.
  rejeitado.Leitor.Arquivo = QStringLiteral("<retEnviMDFe versao=\"3.00\"><cStat>215</cStat></retEnviMDFe>");
  EXPECT_TRUE(rejeitado.LerXml());
  EXPECT_TRUE(rejeitado.infRec.nRec.isEmpty());
  EXPECT_EQ(0, rejeitado.infRec.tMed);
  TretEnvMDFe ausente;
  // Well-formed XML without the answer element is what separates false from the rejection above.
  ausente.Leitor.Arquivo = QStringLiteral("<outro/>");
  EXPECT_FALSE(ausente.LerXml());

  TRetConsMDFeNaoEnc nao;
  nao.Leitor.Arquivo = Fixture(QStringLiteral("retConsMDFeNaoEnc.xml"));
  ASSERT_TRUE(nao.LerXml());
  EXPECT_EQ(111, nao.cStat);
  // ASSERT guards the index used in the next line.
  ASSERT_EQ(2, nao.InfMDFe->Count());
  EXPECT_EQ(QStringLiteral("941190000012346"), (*nao.InfMDFe)[1].nProt);
  // Read on the same object, so the count of 0 shows that the two items of the first answer are
  // gone and that the list itself still exists.
  nao.Leitor.Arquivo = QStringLiteral("<retConsMDFeNaoEnc versao=\"3.00\"><cStat>112</cStat></retConsMDFeNaoEnc>");
  ASSERT_TRUE(nao.LerXml());
  EXPECT_EQ(0, nao.InfMDFe->Count());
}

}  // namespace
