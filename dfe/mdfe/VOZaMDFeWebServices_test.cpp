// The MDF-e services against a loopback TLS server that plays the tax
// authority, its answers scripted per request: the sending road with the
// receipt polling and the synchronous send, the refusals made before
// anything goes out, the situation and not-closed consults and the events.
// Requests are checked against hand-made texts and the published schemas;
// signatures apart by xmlsec1.
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "dfe/mdfe/RespostasMDFeTeste.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"
#include "testsupport/XmlSec.h"
#include "testsupport/Xmllint.h"
#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <gtest/gtest.h>

namespace mdfeteste {

using testsupport::TlsAnswer;

// Adds to the shared component fixture a ready-made closing event and a check against the
// published schemas. The tests script the server's answers first, run a service through mdfe, then
// read the recorded requests back.
class ServicosMDFe : public ComponenteMDFe {
 protected:
  // The closing of the fixtures' manifest.
  TInfEvento& Encerramento() {
    // Emptied first, so the event built here is Evento[0] even when a test calls this in a loop.
    // The returned reference belongs to the collection and should not be used after the next
    // Clear.
    mdfe.EventoMDFe().Evento.Clear();
    TInfEvento& e = mdfe.EventoMDFe().Evento.New().InfEvento;
    e.CNPJCPF = QStringLiteral("78393592000146");
    e.chMDFe = kChave;
    // The time is given without an offset. The message carries it as 2019-06-12T10:00:00-03:00, so
    // the offset is added when the event is written.
    e.dhEvento = QDateTime(QDate(2019, 6, 12), QTime(10, 0));
    e.tpEvento = teEncerramento;
    e.detEvento.nProt = QStringLiteral("941190000012345");
    e.detEvento.dtEnc = QDate(2019, 6, 12);
    // The place of closing is in state 35, while the event goes out with cOrgao 41. The two values
    // differ, so a mix-up of the closing's state and the event's would show in the message.
    e.detEvento.cUF = 35;
    e.detEvento.cMun = 3550308;
    return e;
  }
  // Gives the validator's error text, empty for a valid document. Comparing it with QString()
  // rather than testing a flag makes a failed check print the schema errors.
  QString PublicoErros(const QString& xml, const QString& schema) const {
    return testsupport::ErrosXmllint(xml, schema, PastaSchemasPublicosMDFe());
  }
};

// ---------------------------------------------------------------------------
// Status

TEST_F(ServicosMDFe, StatusDoServicoComSeuEnvelopeETempoMedio) {
  // With this setting on, the average time of the answer replaces the configured wait before the
  // receipt query: tMed 2, in seconds, becomes 2000 milliseconds in AguardarConsultaRet.
  mdfe.Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
  // Collects the status at each change, in order, so that both the service's own status and the
  // return to idle are proved, with nothing in between.
  QList<TStatusVOZaMDFe> estados;
  mdfe.OnStatusChange = [&] { estados << mdfe.Status(); };
  servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retConsStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">") +
          kCabecalhoRetorno +
          QStringLiteral("<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>41</cUF><dhRecbto>"
                         "2019-06-10T10:00:00-03:00</dhRecbto><tMed>2</tMed></retConsStatServMDFe>"),
      QStringLiteral("mdfeStatusServicoMDFResult"))));
  TMDFeStatusServico& st = mdfe.WebServices().StatusServico();
  ASSERT_TRUE(st.Executar());
  EXPECT_EQ(107, st.cStat);
  EXPECT_EQ(2000u, mdfe.Configuracoes().WebServices().AguardarConsultaRet);
  EXPECT_EQ((QList<TStatusVOZaMDFe>{stMDFeStatusServico, stMDFeIdle}), estados);
  const QString ws = kNsMDFe + QStringLiteral("/wsdl/MDFeStatusServico");
  // The request is compared as whole text, so the order of elements and attributes counts too. The
  // header and body elements take the namespace of the service, while the message inside keeps the
  // namespace of the documents.
  EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
                           "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://"
                           "www.w3.org/2003/05/soap-envelope\"><soap12:Header><mdfeCabecMsg xmlns=\"") +
                ws +
                QStringLiteral("\"><cUF>41</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header>"
                               "<soap12:Body><mdfeDadosMsg xmlns=\"") +
                ws +
                QStringLiteral("\"><consStatServMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                               "<tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe></mdfeDadosMsg></soap12:Body>"
                               "</soap12:Envelope>"),
            QString::fromUtf8(Pedidos().at(0).body));
  EXPECT_EQ(QString(), PublicoErros(MensagemDoPedidoMDFe(Pedidos().at(0)), QStringLiteral("consStatServMDFe_v3.00.xsd")));
}

// ---------------------------------------------------------------------------
// Sending

TEST_F(ServicosMDFe, EnvioAssincronoComOEnvelopeDoLoteEOProcessadoGravado) {
  Manifesto& m = Novo();
  // One answer per expected request: the receipt, a batch still in process and the processed
  // batch. The last is built when its request arrives, because the protocol must carry the digest
  // of the manifest, which exists only once the send has signed it.
  servidor.AddAnswers({Recebido(), RetConsReci(105, QStringLiteral("Lote em processamento")),
                       TlsAnswer::From([&m](const testsupport::TlsRequest&) {
                         return RetConsReci(104, QStringLiteral("Lote processado"),
                                            ProtocoloMDFe(m, 100, QStringLiteral("Autorizado o uso do MDF-e")));
                       })});
  ASSERT_TRUE(mdfe.Enviar(7, false)) << Pedidos().size();
  const auto pedidos = Pedidos();
  ASSERT_EQ(3u, pedidos.size());

  const QString ws = kNsMDFe + QStringLiteral("/wsdl/MDFeRecepcao");
  // Starts at the MDFe element, leaving out whatever stands before it. The text is taken after the
  // send, when the manifest already has its protocol, so TextoSoDoMDFe must still give the bare
  // manifest.
  const QString elementoMDFe = m.TextoSoDoMDFe().mid(m.TextoSoDoMDFe().indexOf(QLatin1String("<MDFe")));
  // The expected batch is built around the manifest's own text. The signed text must therefore go
  // out character for character, since any change inside it would break the signature.
  const QString envi = QStringLiteral("<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>7"
                                      "</idLote>") +
                       RemoverDeclaracaoXML(elementoMDFe) + QStringLiteral("</enviMDFe>");
  // Unlike the status request, the batch envelope is expected without an XML declaration in front.
  const QString envelope =
      QStringLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3"
                     ".org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Header>"
                     "<mdfeCabecMsg xmlns=\"") +
      ws + QStringLiteral("\"><cUF>41</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header><soap12:Body>"
                          "<mdfeDadosMsg xmlns=\"") +
      ws + QStringLiteral("\">") + envi + QStringLiteral("</mdfeDadosMsg></soap12:Body></soap12:Envelope>");
  EXPECT_EQ(envelope, QString::fromUtf8(pedidos[0].body));
  EXPECT_FALSE(pedidos[0].body.contains('\n'));
  // SOAP 1.2 has no SOAPAction header; the action travels as a parameter of the Content-Type.
  EXPECT_TRUE(pedidos[0].Header("Content-Type").contains("action=\"" + ws.toUtf8() + "/mdfeRecepcaoLote\""));
  EXPECT_EQ(QString(), PublicoErros(envi, QStringLiteral("enviMDFe_v3.00.xsd")));
  // The second request must ask for the receipt number that the first answer returned, which shows
  // that the send hands it over to the polling.
  const QString consReci = MensagemDoPedidoMDFe(pedidos[1]);
  EXPECT_EQ(QStringLiteral("<consReciMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2"
                           "</tpAmb><nRec>") +
                kReciboMDFe + QStringLiteral("</nRec></consReciMDFe>"),
            consReci);
  EXPECT_EQ(QString(), PublicoErros(consReci, QStringLiteral("consReciMDFe_v3.00.xsd")));
  EXPECT_TRUE(pedidos[1].Header("Content-Type").contains("/wsdl/MDFeRetRecepcao/mdfeRetRecepcao\""));

  // Two receipt queries give one wait, the one between them. No wait is recorded here ahead of the
  // first query.
  EXPECT_EQ((QList<quint32>{1000}), esperas);
  EXPECT_TRUE(m.Confirmado());
  EXPECT_EQ(QStringLiteral("941190000012345"), m.MDFe().procMDFe.nProt);
  EXPECT_EQ(stMDFeIdle, mdfe.Status());
  // The processed document is saved under the computed name, and it must be valid as a whole: the
  // manifest and its protocol inside mdfeProc.
  const QString salvo = LerArquivoTeste(m.CalcularNomeArquivoCompleto());
  EXPECT_TRUE(salvo.contains(QLatin1String("<mdfeProc"))) << salvo.left(200).toStdString();
  EXPECT_EQ(QString(), PublicoErros(salvo, QStringLiteral("procMDFe_v3.00.xsd")));
  QString saida;
  // The signature is verified again on the saved file, because wrapping the manifest in mdfeProc
  // must leave the signed element untouched. The element name tells xmlsec1 which element carries
  // the Id that the signature refers to.
  EXPECT_TRUE(testsupport::XmlSecVerifica(salvo, QStringLiteral("infMDFe"), &saida)) << saida.toStdString();
}

TEST_F(ServicosMDFe, OProcessadoDeUmArquivoLidoVaiSobreEleETambemParaONomePadrao) {
  Manifesto& m = Novo();
  // Signed before it is written, so the file read back below already holds a signed manifest and
  // can be sent through the services directly.
  m.Assinar();
  const QString origem = pasta.filePath(QStringLiteral("origem.xml"));
  QFile f(origem);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(m.XMLAssinado().toUtf8());
  f.close();
  // The manifest is dropped and read again from the file, which ties it to that path. The
  // reference m must not be used from here on; lido takes its place.
  mdfe.Manifestos().Clear();
  ASSERT_TRUE(mdfe.Manifestos().LoadFromFile(origem));
  Manifesto& lido = mdfe.Manifestos()[0];
  servidor.AddAnswers({Recebido(), TlsAnswer::From([&lido](const testsupport::TlsRequest&) {
                         return RetConsReci(104, QStringLiteral("Lote processado"),
                                            ProtocoloMDFe(lido, 100, QStringLiteral("Autorizado o uso do MDF-e")));
                       })});
  ASSERT_TRUE(mdfe.WebServices().Envia(8, false));
  // A manifest that came from a file is saved twice: over the file it was read from and under the
  // computed name. NomeArq stays with the original path, so later saves keep their target.
  EXPECT_TRUE(LerArquivoTeste(origem).contains(QLatin1String("<mdfeProc")));
  EXPECT_TRUE(LerArquivoTeste(lido.CalcularNomeArquivoCompleto()).contains(QLatin1String("<mdfeProc")));
  EXPECT_EQ(origem, lido.NomeArq);
}

// The number of attempts counts the repeated queries, not the first one. With 5 attempts and an
// answer of 105 each time there are 1 + 5 = 6 requests and 5 waits; an interval of 500 is raised
// to 1000 milliseconds, and one of 3000 is kept.
TEST_F(ServicosMDFe, ConsultaDoReciboPergunta_Tentativas_VezesMaisEEsperaOIntervalo) {
  const struct {
    int tentativas;
    quint32 intervalo;
    int ate104;  // requests answered 105 before a 104; -1: always 105
    int pedidos;
    QList<quint32> esperas;
  } casos[] = {
      {5, 1000, -1, 6, {1000, 1000, 1000, 1000, 1000}},
      {5, 500, 1, 2, {1000}},
      {5, 3000, 1, 2, {3000}},
  };
  for (const auto& c : casos) {
    // Each case starts with an empty script and an empty list of waits, so nothing left over from
    // the case before can answer its queries or be counted.
    servidor.ClearAnswers();
    esperas.clear();
    // The list of requests keeps growing through the test, so each case counts from the size it
    // found.
    const size_t antes = Pedidos().size();
    TWebServicesConf& ws = mdfe.Configuracoes().WebServices();
    ws.SetTentativas(c.tentativas);
    ws.SetIntervaloTentativas(c.intervalo);
    // A case that never reaches 104 gets six answers, one for each query it may make. They are
    // numbered so that the last one can be recognised.
    for (int i = 0; i < (c.ate104 < 0 ? 6 : c.ate104); ++i)
      servidor.AddAnswer(RetConsReci(105, QStringLiteral("Lote em processamento %1").arg(i + 1)));
    if (c.ate104 >= 0) servidor.AddAnswer(RetConsReci(104, QStringLiteral("Lote processado")));
    TMDFeRetRecepcao& r = mdfe.WebServices().Retorno();
    // No send comes before the query, so the receipt is set by hand.
    r.Recibo = kReciboMDFe;
    // False in all three cases, for different reasons: the first batch is still in process after
    // the last attempt, and the others are processed but bring no protocol and there is no
    // manifest to confirm.
    EXPECT_FALSE(r.Executar()) << c.intervalo;
    EXPECT_EQ(size_t(c.pedidos), Pedidos().size() - antes) << c.intervalo;
    EXPECT_EQ(c.esperas, esperas) << c.intervalo;
    if (c.ate104 < 0) {
      // The message kept is that of the last answer, not of the first.
      EXPECT_EQ(QStringLiteral("Lote em processamento 6"), r.Msg);
    }
  }
}

// A processed batch (104) is not yet an authorisation: the protocol of each manifest decides. Both
// failures must reach the caller as exceptions.
TEST_F(ServicosMDFe, ProtocoloRecusadoNoReciboEDigestQueNaoConfereLevantam) {
  Manifesto& m = Novo();
  servidor.AddAnswers({Recebido(), TlsAnswer::From([&m](const testsupport::TlsRequest&) {
                         return RetConsReci(104, QStringLiteral("Lote processado"),
                                            ProtocoloMDFe(m, 204, QStringLiteral("Rejeição: Duplicidade de MDF-e")));
                       })});
  // Each refused manifest gives one line with its number, the status and the reason, here 1234,
  // 204 and the text of the protocol.
  EXPECT_EQ(QStringLiteral("Manifesto(s) não confirmado(s):\r\n1234->204-Rejeição: Duplicidade de MDF-e\r\n"),
            FalhaDe([&] { mdfe.Enviar(1, false); }));
  EXPECT_FALSE(m.Confirmado());

  // The same manifest is sent again, now with an accepting status but a digest that is not its
  // own. Status 100 does not help: a protocol for other content must not be written into the
  // manifest.
  servidor.AddAnswers({Recebido(), TlsAnswer::From([&m](const testsupport::TlsRequest&) {
                         return RetConsReci(104, QStringLiteral("Lote processado"),
                                            ProtocoloMDFe(m, 100, QStringLiteral("Autorizado"), QStringLiteral("AAAA")));
                       })});
  EXPECT_EQ(QStringLiteral("DigestValue do documento ") + m.NumID() + QStringLiteral(" não confere."),
            FalhaDe([&] { mdfe.Enviar(2, false); }));
}

// The synchronous answer already brings the protocol, so the whole road is one request, with no
// receipt, no query and no wait.
TEST_F(ServicosMDFe, EnvioSincronoMandaOManifestoCompactadoENaoConsultaRecibo) {
  Manifesto& m = Novo();
  servidor.AddAnswer(TlsAnswer::From([&m](const testsupport::TlsRequest&) {
    return TlsAnswer::Soap(RespostaSoapMDFe(
        QStringLiteral("<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>41"
                       "</cUF><verAplic>RS20190610</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e"
                       "</xMotivo>") +
            ProtocoloMDFe(m, 100, QStringLiteral("Autorizado o uso do MDF-e")) + QStringLiteral("</retMDFe>"),
        QStringLiteral("mdfeRecepcaoResult")));
  }));
  ASSERT_TRUE(mdfe.Enviar(QStringLiteral("9"), false, true));
  const auto pedidos = Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_TRUE(esperas.isEmpty());
  EXPECT_TRUE(pedidos[0].Header("Content-Type").contains("/wsdl/MDFeRecepcaoSinc/mdfeRecepcao\""));
  const TMDFeRecepcao& envio = mdfe.WebServices().Enviar();
  // Undoes the packing in reverse order: the Base64 text out of the envelope first, then the
  // decompression. Base64 is plain ASCII, so the Latin-1 conversion loses nothing.
  const QString unzip = QString::fromUtf8(
      DescomprimirTexto(QByteArray::fromBase64(MensagemDoPedidoMDFe(pedidos[0]).toLatin1())));
  EXPECT_EQ(envio.MsgUnZip(), unzip);
  // The packed message is the manifest alone, with neither the enviMDFe element around it nor an
  // XML declaration in front.
  EXPECT_TRUE(unzip.startsWith(QLatin1String("<MDFe xmlns=")));
  EXPECT_TRUE(unzip.endsWith(QLatin1String("</MDFe>")));
  EXPECT_TRUE(m.Confirmado());
  EXPECT_TRUE(LerArquivoTeste(m.CalcularNomeArquivoCompleto()).contains(QLatin1String("<mdfeProc")));
}

// Both statuses in the answer are 100, yet the protocol names another key, so it must not confirm
// the manifest that was sent.
TEST_F(ServicosMDFe, EnvioSincronoComProtocoloDeOutraChaveNaoEAutorizacao) {
  Manifesto& m = Novo();
  // A well-formed key close to that of the fixtures: number 1235 in place of 1234, and with it the
  // last digit 0 in place of 7.
  const QString outra = QStringLiteral("41190678393592000146580010000012351102938490");
  servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>41"
                     "</cUF><verAplic>RS20190610</verAplic><cStat>100</cStat><xMotivo>Autorizado</xMotivo><protMDFe "
                     "versao=\"3.00\"><infProt><tpAmb>2</tpAmb><chMDFe>") +
          outra +
          QStringLiteral("</chMDFe><nProt>941190000012399</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                         "</infProt></protMDFe></retMDFe>"),
      QStringLiteral("mdfeRecepcaoResult"))));
  const QString falha = FalhaDe([&] { mdfe.Enviar(1, false, true); });
  // The failure names the foreign key, so the user can see which document the protocol was for.
  EXPECT_TRUE(falha.contains(outra)) << falha.toStdString();
  EXPECT_FALSE(m.Confirmado());
}

TEST_F(ServicosMDFe, RecusasAntesDoEnvio) {
  Novo();
  Novo();
  // Two manifests exceed the limit of one for this send. The empty XMLOriginal checked next shows
  // that the refusal comes before any text is generated, not just before the connection.
  EXPECT_EQ(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"),
            FalhaDe([&] { mdfe.Enviar(1); }));
  EXPECT_TRUE(mdfe.Manifestos()[0].XMLOriginal().isEmpty());
  EXPECT_TRUE(Pedidos().empty());
  mdfe.Manifestos().Clear();
  EXPECT_EQ(QStringLiteral("ERRO: Nenhum MDF-e adicionado ao Lote"), FalhaDe([&] { mdfe.Enviar(1); }));

  // The size limit counts the characters of the message.
  const QString cabeca = QStringLiteral("<enviMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><idLote>"
                                        "1</idLote>");
  // A hand-made text with an empty Signature element is enough here, since the service is run
  // directly and the length is what matters.
  const QString abre = QStringLiteral("<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><Signature/><x>");
  const QString fecha = QStringLiteral("</x></MDFe>");
  // Fills the message to exactly 1024 * 1024 = 1048576 characters. The batch number in the opening
  // text counts as well, so it must stay equal to the Lote set below.
  const qsizetype resto = 1048576 - cabeca.size() - abre.size() - fecha.size() - QStringLiteral("</enviMDFe>").size();
  Manifesto& m = mdfe.Manifestos().Add();
  m.MDFe().Ide.cUF = 41;
  TMDFeRecepcao& envio = mdfe.WebServices().Enviar();
  servidor.AddAnswer(Recebido());
  m.SetXMLOriginal(abre + QString(resto, QLatin1Char('a')) + fecha);
  envio.Lote = QStringLiteral("1");
  EXPECT_TRUE(envio.Executar());
  EXPECT_EQ(1u, Pedidos().size());
  // One character more, 1048577, is refused. In whole Kbytes the size is still 1024, which is why
  // the message shows the limit as the current size.
  m.SetXMLOriginal(abre + QString(resto + 1, QLatin1Char('a')) + fecha);
  EXPECT_EQ(QStringLiteral("Tamanho do XML de Dados superior a 1024 Kbytes. Tamanho atual: 1024 Kbytes"),
            FalhaDe([&] { envio.Executar(); }));
  // The count has not moved since the accepted send, so the oversized message never left.
  EXPECT_EQ(1u, Pedidos().size());
}

// ---------------------------------------------------------------------------
// Consults

TEST_F(ServicosMDFe, ConsultaDeUmEncerradoDaOProtocoloDoEncerramento) {
  servidor.AddAnswer(RespostaFixture(QStringLiteral("retConsSitMDFe-100.xml"), QStringLiteral("mdfeConsultaMDFResult")));
  // Asked by key with no manifest loaded: the result then lives in the consult object alone.
  ASSERT_TRUE(mdfe.Consultar(kChave));
  TMDFeConsulta& c = mdfe.WebServices().Consulta();
  // The answer has status 100 and two events. The protocol and time reported are those of the
  // closing, not of the authorisation 941190000012345.
  EXPECT_EQ(QStringLiteral("941190000099001"), c.Protocolo);
  EXPECT_EQ(QDateTime(QDate(2019, 6, 12), QTime(10, 0, 5)), c.DhRecbto);
  EXPECT_EQ(2, c.procEventoMDFe().Count());
  const auto pedidos = Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  const QString msg = MensagemDoPedidoMDFe(pedidos[0]);
  EXPECT_EQ(QStringLiteral("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb>"
                           "<xServ>CONSULTAR</xServ><chMDFe>") +
                kChave + QStringLiteral("</chMDFe></consSitMDFe>"),
            msg);
  EXPECT_EQ(QString(), PublicoErros(msg, QStringLiteral("consSitMDFe_v3.00.xsd")));
  EXPECT_TRUE(pedidos[0].body.contains("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta\">"
                                       "<cUF>41</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg>"));
  // The exception quotes the value as it was given, although the setter works on its digits.
  EXPECT_EQ(QStringLiteral("Chave \"abc\" inválida."), FalhaDe([&] { c.SetMDFeChave(QStringLiteral("abc")); }));
}

TEST_F(ServicosMDFe, ConsultaDeUmManifestoCarregadoReescreveOuSoAtualizaOStatus) {
  const QString pastaMDFe = PastaComBarra(mdfe.Configuracoes().Arquivos().GetPathMDFe(
      QDateTime::currentDateTime(), QStringLiteral("78393592000146")));
  // The order of the cases matters: both use the same key and so the same file names. The case
  // that must leave no files runs first; after the other one, the files would be there.
  const struct {
    const char* resposta;
    int cStat;
    bool arquivos;
  } casos[] = {{"retConsSitMDFe-101.xml", 101, false}, {"retConsSitMDFe-100.xml", 100, true}};
  for (const auto& c : casos) {
    // Loaded anew for each case, so that the second starts from the plain manifest and not from
    // one already changed by a consult.
    mdfe.Manifestos().Clear();
    ASSERT_TRUE(mdfe.Manifestos().LoadFromString(Fixture(QStringLiteral("mdfe-rodo-300.xml"))));
    Manifesto& m = mdfe.Manifestos()[0];
    const QString antes = m.XMLOriginal();
    servidor.AddAnswer(RespostaFixture(QString::fromLatin1(c.resposta), QStringLiteral("mdfeConsultaMDFResult")));
    EXPECT_TRUE(mdfe.Consultar()) << c.resposta;
    EXPECT_EQ(c.cStat, m.cStat()) << c.resposta;
    const QString dfe = pastaMDFe + kChave + QStringLiteral("-MDFeDFe.xml");
    EXPECT_EQ(c.arquivos, QFile::exists(dfe)) << c.resposta;
    EXPECT_EQ(c.arquivos, QFile::exists(m.CalcularNomeArquivoCompleto())) << c.resposta;
    if (!c.arquivos) {
      // A cancelled manifest (101) gets its new status, but its text stays as loaded.
      EXPECT_EQ(antes, m.XMLOriginal());
      continue;
    }
    const QString texto = LerArquivoTeste(dfe);
    // The combined file puts the manifest and its protocol in procMDFe, followed by the events.
    // The manifest's own text, checked last, uses mdfeProc instead, so the two must not be
    // confused.
    EXPECT_TRUE(texto.contains(QLatin1String("<MDFeDFe><procMDFe versao=\"3.00\"><MDFe xmlns"))) << texto.left(120).toStdString();
    EXPECT_EQ(2, texto.count(QLatin1String("<procEventoMDFe versao=\"3.00\"><eventoMDFe")));
    // The doubled closing tag is expected: the single events stand inside one more element of the
    // same name.
    EXPECT_TRUE(texto.endsWith(QLatin1String("</procEventoMDFe></procEventoMDFe></MDFeDFe>")));
    EXPECT_TRUE(m.XMLOriginal().contains(QLatin1String("<mdfeProc")));
  }
}

// Finding nothing (112) is a successful answer, just like finding some (111), so callers must look
// at cStat or the number of items. The second case also follows an empty result in the same
// object.
TEST_F(ServicosMDFe, ConsultaDosNaoEncerrados) {
  const struct {
    int cStat;
    int itens;
  } casos[] = {{112, 0}, {111, 2}};
  for (const auto& c : casos) {
    const QString resposta = c.cStat == 111
                                 ? RemoverDeclaracaoXML(Fixture(QStringLiteral("retConsMDFeNaoEnc.xml")))
                                 : QStringLiteral("<retConsMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                                                  "versao=\"3.00\"><tpAmb>2</tpAmb><verAplic>RS20190610</verAplic>"
                                                  "<cStat>112</cStat><xMotivo>Consulta não encerrados não localizou "
                                                  "MDF-e</xMotivo><cUF>41</cUF></retConsMDFeNaoEnc>");
    servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapMDFe(resposta, QStringLiteral("mdfeConsNaoEncResult"))));
    // The number is given with its punctuation and goes out as bare digits, as the expected CNPJ
    // element shows.
    EXPECT_TRUE(mdfe.ConsultarMDFeNaoEnc(QStringLiteral("78.393.592/0001-46")));
    EXPECT_EQ(c.cStat, mdfe.WebServices().ConsMDFeNaoEnc().cStat);
    EXPECT_EQ(c.itens, mdfe.WebServices().ConsMDFeNaoEnc().InfMDFe().Count());
  }
  const QString msg = MensagemDoPedidoMDFe(Pedidos().back());
  EXPECT_EQ(QStringLiteral("<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2"
                           "</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ><CNPJ>78393592000146</CNPJ></consMDFeNaoEnc>"),
            msg);
  EXPECT_EQ(QString(), PublicoErros(msg, QStringLiteral("consMDFeNaoEnc_v3.00.xsd")));
}

// ---------------------------------------------------------------------------
// Events

TEST_F(ServicosMDFe, EncerramentoAssinadoEGravadoComAAssinaturaEnviada) {
  TInfEvento& e = Encerramento();
  servidor.AddAnswer(RetEvento(135, kChave));
  ASSERT_TRUE(mdfe.EnviarEvento(3));
  // The send fills in the Id: "ID", the event type 110112, the 44 digits of the key and the
  // sequence number as two digits, 01.
  EXPECT_EQ(QStringLiteral("ID1101124119067839359200014658001000001234110293849701"), e.Id);
  const QString msg = MensagemDoPedidoMDFe(Pedidos().at(0));
  const QString infEvento =
      QStringLiteral("<eventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><infEvento Id=\"ID"
                     "1101124119067839359200014658001000001234110293849701\"><cOrgao>41</cOrgao><tpAmb>2</tpAmb><CNPJ>"
                     "78393592000146</CNPJ><chMDFe>") +
      kChave +
      QStringLiteral("</chMDFe><dhEvento>2019-06-12T10:00:00-03:00</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>1"
                     "</nSeqEvento><detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento</descEvento>"
                     "<nProt>941190000012345</nProt><dtEnc>2019-06-12</dtEnc><cUF>35</cUF><cMun>3550308</cMun>"
                     "</evEncMDFe></detEvento></infEvento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">");
  // Compared up to the opening of the signature; the signature itself is checked by the schema and
  // xmlsec1 below.
  EXPECT_TRUE(RemoverDeclaracaoXML(msg).startsWith(infEvento)) << msg.left(900).toStdString();
  EXPECT_EQ(QString(), PublicoErros(msg, QStringLiteral("eventoMDFe_v3.00.xsd")));
  QString saida;
  EXPECT_TRUE(testsupport::XmlSecVerifica(msg, kNsMDFe + QStringLiteral(":infEvento"), &saida)) << saida.toStdString();

  const TRetInfEvento& ri = mdfe.EventoMDFe().Evento[0].RetInfEvento;
  // This is the protocol of the event, taken from the answer. It is not the manifest's
  // 941190000012345 that was sent within the event.
  EXPECT_EQ(QStringLiteral("941190000099001"), ri.nProt);
  EXPECT_TRUE(ri.NomeArquivo.endsWith(QStringLiteral("/1101124119067839359200014658001000001234110293849701-"
                                                     "procEventoMDFe.xml")))
      << ri.NomeArquivo.toStdString();
  const QString proc = LerArquivoTeste(ri.NomeArquivo);
  EXPECT_EQ(QString(), PublicoErros(proc, QStringLiteral("procEventoMDFe_v3.00.xsd")));
  // The saved event must carry the very signature that was sent. It is read from inside
  // eventoMDFe, so that a signature elsewhere in the saved document cannot be taken for it.
  const QString assinatura = LerTagXML(msg, QStringLiteral("Signature"));
  EXPECT_FALSE(assinatura.isEmpty());
  EXPECT_EQ(assinatura, LerTagXML(LerTagXML(proc, QStringLiteral("eventoMDFe")), QStringLiteral("Signature")));
  EXPECT_TRUE(testsupport::XmlSecVerifica(proc, kNsMDFe + QStringLiteral(":infEvento"), &saida)) << saida.toStdString();
}

// The status decides success and the key decides whose answer it is. An answer of 135 for another
// key still counts as success, but its protocol is not written to the event.
TEST_F(ServicosMDFe, RespostaDoEventoDecidePeloStatusEPelaChave) {
  const struct {
    int cStat;
    QString chave;
    bool resultado;
    bool protocolo;
  } casos[] = {{136, kChave, true, true},
               {134, kChave, false, false},
               {135, QStringLiteral("41190678393592000146580010000012351102938490"), true, false}};
  for (const auto& c : casos) {
    // A fresh event for each case, otherwise the protocol stored by the first would still be there
    // in the next ones.
    Encerramento();
    servidor.AddAnswer(RetEvento(c.cStat, c.chave));
    const QString falha = FalhaDe([&] { mdfe.EnviarEvento(4); });
    // FalhaDe gives an empty text when nothing is raised, so an empty text stands for success. For
    // a refusal it is the reason sent in the answer.
    EXPECT_EQ(c.resultado, falha.isEmpty()) << c.cStat << falha.toStdString();
    if (!c.resultado) {
      EXPECT_EQ(QStringLiteral("Evento %1").arg(c.cStat), falha);
    }
    EXPECT_EQ(c.protocolo, !mdfe.EventoMDFe().Evento[0].RetInfEvento.nProt.isEmpty()) << c.cStat;
  }
}

// Key, issuer and protocol are left out of the event and come from the loaded manifest, which must
// therefore already hold its protocol.
TEST_F(ServicosMDFe, EventoCompletadoPelosManifestosCarregados) {
  mdfe.Manifestos().LoadFromString(Fixture(QStringLiteral("mdfeProc-rodo-300.xml")));
  mdfe.EventoMDFe().Evento.Clear();
  TInfEvento& e = mdfe.EventoMDFe().Evento.New().InfEvento;
  e.tpEvento = teCancelamento;
  e.dhEvento = QDateTime(QDate(2019, 6, 12), QTime(9, 0));
  e.detEvento.xJust = QStringLiteral("Viagem cancelada pelo cliente");
  servidor.AddAnswer(RetEvento(135, kChave));
  ASSERT_TRUE(mdfe.EnviarEvento(5));
  // The protocol of the loaded manifest, without a consult.
  ASSERT_EQ(1u, Pedidos().size());
  const QString msg = MensagemDoPedidoMDFe(Pedidos()[0]);
  EXPECT_TRUE(msg.contains(QLatin1String("<nProt>941190000012345</nProt>")));
  EXPECT_TRUE(msg.contains(QStringLiteral("<chMDFe>") + kChave));
  EXPECT_TRUE(msg.contains(QLatin1String("<CNPJ>78393592000146</CNPJ>")));

  mdfe.Manifestos().LoadFromString(Fixture(QStringLiteral("mdfe-rodo-300.xml")));
  const QString outra = QStringLiteral("41190678393592000146580010000012351102938490");
  // A key filled in by the caller is not replaced: it must belong to a loaded manifest, or the
  // event is refused before anything is sent.
  e.chMDFe = outra;
  EXPECT_EQ(QStringLiteral("Não existe MDFe com a chave [") + outra + QStringLiteral("] carregado"),
            FalhaDe([&] { mdfe.EnviarEvento(6); }));
  EXPECT_EQ(1u, Pedidos().size());
}

TEST_F(ServicosMDFe, CancelamentoSemRespostaDoEventoGuardaAMensagemDaFalha) {
  mdfe.Manifestos().LoadFromString(Fixture(QStringLiteral("mdfe-rodo-300.xml")));
  // The loaded manifest has no protocol, so cancelling takes two requests: a consult to obtain it,
  // then the event. The second connection is closed without an answer.
  servidor.AddAnswers({RespostaFixture(QStringLiteral("retConsSitMDFe-100.xml"), QStringLiteral("mdfeConsultaMDFResult")),
                       TlsAnswer::Closed()});
  const QString falha = FalhaDe([&] { mdfe.Cancelamento(QStringLiteral("Viagem cancelada pelo cliente"), 9); });
  // The wording depends on the connection failure, so the test asks just for some text; an empty
  // one would leave the user without a reason.
  EXPECT_FALSE(falha.trimmed().isEmpty());
  EXPECT_EQ(2u, Pedidos().size());
}

}  // namespace mdfeteste
