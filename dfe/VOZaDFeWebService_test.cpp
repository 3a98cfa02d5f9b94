// The web-service pipeline against a loopback TLS SOAP server that demands
// the company certificate, through OnTransmit, and through a folder pair in
// which the test plays the MF-e integrator.
#include "dfe/VOZaDFeWebService.h"

#include "testsupport/DialogHook.h"
#include "testsupport/Golden.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <gtest/gtest.h>

#include <algorithm>

#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

using testsupport::TestPki;

// The default SoapAction is this address plus "/nfeStatusServicoNF", and the wire test rebuilds
// the Content-Type action from the same two parts.
const QString kServico = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4");
const QString kConsulta = QStringLiteral(
    "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb><cUF>35</cUF>"
    "<xServ>STATUS</xServ></consStatServ>");
// The cStat 107 is what TratarResposta looks for to report success. The accented words matter too:
// they let the saving tests notice an answer that was encoded twice or not at all.
const QByteArray kResposta =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
    "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\"><retConsStatServ "
    "versao=\"4.00\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo></retConsStatServ></nfeResultMsg>"
    "</soap:Body></soap:Envelope>";

// A status request as a document service would write it.
class TStatusTeste : public TDFeWebService {
 public:
  QString ClassName() const override { return QStringLiteral("TStatusTeste"); }
  QString Endereco;
  // A field rather than a constant, so that a test can send "*" or an empty action through the
  // same class.
  QString Acao = kServico + QStringLiteral("/nfeStatusServicoNF");
  QString Documento = kConsulta;
  explicit TStatusTeste(TVOZaDFe& AOwner) : TDFeWebService(AOwner) { VersaoServico = QStringLiteral("4.00"); }
  bool Falhar = false;
  bool Finalizado = false;
  int Tratamentos = 0;
  QStringList RespostasVistas;

 protected:
  void DefinirURL() override { URL = Endereco; }
  void DefinirServicoEAction() override {
    Servico = kServico;
    SoapAction = Acao;
  }
  void DefinirDadosMsg() override { DadosMsg = Documento; }
  QString GerarVersaoDadosSoap() override { return QStringLiteral("<versaoDados>4.00</versaoDados>"); }
  // The base method runs first, and the two names are then set on the linked integrator. The
  // pointer is used unchecked, so this may run only while an integrator is set.
  void DefinirParamsIntegrador() override {
    TDFeWebService::DefinirParamsIntegrador();
    Owner().Integrador()->NomeComponente = QStringLiteral("NFCe");
    Owner().Integrador()->NomeMetodo = QStringLiteral("NfeStatusServico");
  }
  // Counts the call and keeps the raw answer before anything can throw, so a test can tell "never
  // called" (Tratamentos is 0) from "called with an empty answer" (one empty string in
  // RespostasVistas).
  bool TratarResposta() override {
    ++Tratamentos;
    RespostasVistas << RetornoWS;
    // The first section takes the text after the opening Body tag, the second cuts it at the
    // closing tag. An answer without a Body leaves RetWS empty, and the method then returns false.
    RetWS = RetornoWS.section(QStringLiteral("<soap:Body>"), 1).section(QStringLiteral("</soap:Body>"), 0, 0);
    // Thrown only after RetWS is filled, so GerarMsgLog still has text to report when the handling
    // fails.
    if (Falhar) throw EVOZaDFeException(QStringLiteral("resposta ilegível"));
    return RetWS.contains(QLatin1String("<cStat>107</cStat>"));
  }
  // For kResposta the first 20 characters of RetWS give "Status: <nfeResultMsg xmlns=". The tests
  // check just the "Status: " prefix.
  QString GerarMsgLog() override { return QStringLiteral("Status: ") + RetWS.left(20); }
  void FinalizarServico() override { Finalizado = true; }
};

class Pipeline : public ::testing::Test {
 protected:
  // Leaves ws ready for a successful HTTPS status request: client certificate, CA file, answer and
  // address are all set. Saving and showing stay as they are by default, and the tests that need
  // them turn them on.
  void SetUp() override {
    const TestPki& pki = TestPki::Instancia();
    // The flag is left untouched, so errors are logged and still reach the caller as exceptions.
    // Tests that want an error swallowed replace this handler with one that sets it.
    dfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
    TConfiguracoes& c = dfe.Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Certificados().SetArquivoPFX(pki.Empresa.ArquivoPFX);
    c.Certificados().SetSenha(pki.Senha);
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("docs")));
    dfe.SSL().SetArquivoCA(pki.ArquivoCA);
    servidor.SetAnswer(200, kResposta);
    ws.Endereco = servidor.Url(QStringLiteral("/ws/nfestatusservico4.asmx"));
  }
  // Gives an empty list when the docs folder does not exist, so it can also be asked when nothing
  // has been saved.
  QStringList Salvos() const {
    return QDir(pasta.filePath(QStringLiteral("docs"))).entryList(QDir::Files, QDir::Name);
  }
  // A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
  // with the expected bytes.
  QByteArray Ler(const QString& nome) const {
    QFile f(pasta.filePath(QStringLiteral("docs/")) + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir pasta;
  testsupport::TlsServer servidor{TestPki::Instancia().Servidor.ArquivoCert, TestPki::Instancia().Servidor.ArquivoChave,
                                  TestPki::Instancia().ArquivoCA};
  // Must stay above ws, which takes a reference to it: members are built in the order they are
  // declared and destroyed in the reverse order.
  TVOZaDFe dfe;
  TStatusTeste ws{dfe};
  QStringList log;
};

TEST_F(Pipeline, StatusRequestMatchesTheGoldenEnvelopeOnTheWireAndOnDisk) {
  // Created before the send so that the dialog text raised by Visualizar is collected for the
  // checks at the end.
  testsupport::DialogHook dialogos;
  dfe.Configuracoes().WebServices().Visualizar = true;
  dfe.Configuracoes().WebServices().Salvar = true;
  ws.ArqEnv = QStringLiteral("ped-sta");
  ws.ArqResp = QStringLiteral("sta");

  EXPECT_TRUE(ws.Executar());

  // The same golden bytes are compared with the request body and with the saved
  // "-ped-sta-soap.xml", so the file on disk must be exactly what was sent.
  const QByteArray golden = testsupport::ReadTestData(QStringLiteral("envelope-status-sp.xml"));
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_BYTES_EQ(golden, pedidos[0].body);
  // SOAP 1.2 carries the action as a parameter of the media type, not in a SOAPAction header, so
  // the whole header value is compared.
  EXPECT_EQ(QByteArray("application/soap+xml; charset=utf-8; action=\"") + (kServico + "/nfeStatusServicoNF").toUtf8() +
                '"',
            pedidos[0].Header("Content-Type"));
  EXPECT_TRUE(pedidos[0].clientSubject.contains(TestPki::Instancia().CNPJ));
  EXPECT_EQ(200, ws.HTTPResultCode);
  EXPECT_TRUE(ws.Finalizado);

  // Two files per direction, each pair under one stamp.
  const QStringList salvos = Salvos();
  ASSERT_EQ(4, salvos.size()) << salvos.join(QLatin1Char(' ')).toStdString();
  QString envio, resposta;
  // The stamps are gathered as "S1 S1 ", one string per direction. The test is for "-ped-sta"
  // because "-sta" occurs in the names of both directions.
  for (const QString& n : salvos) {
    const QString stamp = n.section(QLatin1Char('-'), 0, 0);
    EXPECT_EQ(14, stamp.size());
    (n.contains(QLatin1String("-ped-sta")) ? envio : resposta) += stamp + QLatin1Char(' ');
  }
  // Sections 0 and 1 are the two stamps. Had the four files split three to one, section 1 of the
  // shorter string would be empty and the comparison would fail.
  EXPECT_EQ(envio.section(QLatin1Char(' '), 0, 0), envio.section(QLatin1Char(' '), 1, 1));
  EXPECT_EQ(resposta.section(QLatin1Char(' '), 0, 0), resposta.section(QLatin1Char(' '), 1, 1));
  const QString se = envio.section(QLatin1Char(' '), 0, 0), sr = resposta.section(QLatin1Char(' '), 0, 0);
  EXPECT_BYTES_EQ(golden, Ler(se + QStringLiteral("-ped-sta-soap.xml")));
  // kConsulta has no XML declaration, so the one expected here was added on saving.
  EXPECT_BYTES_EQ(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kConsulta.toUtf8(),
                  Ler(se + QStringLiteral("-ped-sta.xml")));
  EXPECT_BYTES_EQ(kResposta, Ler(sr + QStringLiteral("-sta-soap.xml")));  // one encoding of "ç", no second declaration
  EXPECT_TRUE(Ler(sr + QStringLiteral("-sta.xml")).contains("Serviço em Operação"));

  // The start line is logged, never shown; the answer's log line is shown.
  EXPECT_TRUE(log.contains(QStringLiteral("Inicio TStatusTeste")));
  ASSERT_EQ(1, dialogos.texts().size());
  EXPECT_TRUE(dialogos.texts()[0].startsWith(QLatin1String("Status: ")));
}

TEST_F(Pipeline, SignedEnvelopeGoesAsItIs) {
  ws.Documento = QStringLiteral(
      "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>1</idLote><evento versao=\"1.00\">"
      "<infEvento Id=\"ID1101113519031234567800019555001000000123112345678001\"><cOrgao>35</cOrgao></infEvento>"
      "</evento></envEvento>");
  // Differs from the status request only in how the message is built: AssinarMensagem gets the
  // document, the enclosing element, the element to sign and the text to put before an error.
  struct TEvento : TStatusTeste {
    using TStatusTeste::TStatusTeste;
    void DefinirDadosMsg() override { AssinarMensagem(Documento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                                                      QStringLiteral("Falha ao assinar o evento")); }
  } evento{dfe};
  // The fixture prepared only ws, so this second service needs its own copy of the address.
  evento.Endereco = ws.Endereco;
  evento.Documento = ws.Documento;
  EXPECT_TRUE(evento.Executar());
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_TRUE(pedidos[0].body.startsWith("<soap12:Envelope "));
  EXPECT_TRUE(pedidos[0].body.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
  // The body equals EnvelopeSoap as the service holds it. A change to the signed content on the
  // way out would invalidate the signature.
  EXPECT_EQ(evento.EnvelopeSoap.toUtf8(), pedidos[0].body);

  // A signing failure is reported with the caller's text in front.
  evento.Documento = QStringLiteral("<envEvento><outro/></envEvento>");
  // The new document has no "evento" or "infEvento" element, so signing cannot succeed. FAIL()
  // ends the test if no exception comes.
  try {
    evento.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QLatin1String("Falha ao assinar o evento\r\n"))) << e.what();
  }
}

TEST_F(Pipeline, RetryResendsTheSameBytesAndHandledGivesAnEmptyAnswer) {
  servidor.SetAnswer(500, "<soap:Fault>indisponivel</soap:Fault>");
  int chamadas = 0;
  int codigo = 0;
  dfe.OnTransmitError = [&](int http, int, const QString& url, const QString& dados, const QString& acao, bool& retentar,
                            bool&) {
    ++chamadas;
    codigo = http;
    EXPECT_EQ(ws.Endereco, url);
    EXPECT_EQ(ws.EnvelopeSoap, dados);
    EXPECT_EQ(ws.Acao, acao);
    // The server is switched to a good answer before the retry is asked for, so the second attempt
    // succeeds and the handler runs once. Without it the 500 would come back on the retry.
    servidor.SetAnswer(200, kResposta);
    retentar = true;
  };
  EXPECT_TRUE(ws.Executar());
  EXPECT_EQ(1, chamadas);
  EXPECT_EQ(500, codigo);
  const auto pedidos = servidor.Requests();
  ASSERT_EQ(2u, pedidos.size());
  // Both requests must have arrived, and the second must repeat the first byte for byte.
  EXPECT_BYTES_EQ(pedidos[0].body, pedidos[1].body);

  servidor.SetAnswer(503, "<html>manutencao</html>");
  dfe.OnTransmitError = [&](int, int, const QString&, const QString&, const QString&, bool&, bool& tratado) {
    tratado = true;
  };
  // The successful send above has already recorded one answer, which would spoil the comparison
  // below.
  ws.RespostasVistas.clear();
  EXPECT_FALSE(ws.Executar());
  // A list with one empty string, not an empty list: TratarResposta did run, once, with no text.
  // It found no cStat 107, hence the false result.
  EXPECT_EQ(QStringList{QString()}, ws.RespostasVistas);
}

TEST_F(Pipeline, HttpErrorIsAFailureAndItsBodyIsSaved) {
  dfe.Configuracoes().WebServices().Salvar = true;
  ws.ArqResp = QStringLiteral("sta");
  const QByteArray falha = "<soap:Envelope><soap:Body><soap:Fault><soap:Reason>erro interno</soap:Reason></soap:Fault>"
                           "</soap:Body></soap:Envelope>";
  servidor.SetAnswer(500, falha);
  try {
    ws.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("código HTTP 500"))) << e.what();
  }
  EXPECT_EQ(0, ws.Tratamentos);
  EXPECT_TRUE(ws.Finalizado);
  const QStringList salvos = Salvos();
  // One file here against two in FailingAnswerHandlingStillLogsAndSaves, with the same ArqResp:
  // the raw answer is kept, but there is no extracted one because TratarResposta did not run.
  ASSERT_EQ(1, salvos.size());
  EXPECT_TRUE(salvos[0].endsWith(QLatin1String("-sta-soap.xml")));
  // Compared by its end, which leaves room for a declaration in front, since this body has none of
  // its own.
  EXPECT_TRUE(Ler(salvos[0]).endsWith(falha));
  EXPECT_TRUE(log.last().startsWith(QLatin1String("ERRO: "))) << log.last().toStdString();

  // Handled by the log handler: no exception, a false result.
  dfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
  EXPECT_FALSE(ws.Executar());
}

// Works out the expiry date from the PEM certificate with OpenSSL directly, so the expected
// message does not depend on the component under test.
QString DataDeValidade(const QString& pem) {
  QFile f(pem);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dados = f.readAll();
  // The BIO reads straight from the memory of dados without copying it, so dados must live until
  // the BIO is freed.
  BIO* bio = BIO_new_mem_buf(dados.constData(), int(dados.size()));
  X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  tm t{};
  // X509_get0_notAfter returns a pointer into the certificate, so the time is converted before
  // X509_free.
  ASN1_TIME_to_tm(X509_get0_notAfter(x), &t);
  X509_free(x);
  // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 4 is May 2024.
  const QDateTime utc(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                      Qt::UTC);
  // The local date can differ from the UTC one: 01:00 UTC is still the previous day at UTC-3.
  return utc.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

TEST_F(Pipeline, ExpiredCertificateOpensNoConnection) {
  const TestPki& pki = TestPki::Instancia();
  dfe.Configuracoes().Certificados().SetArquivoPFX(pki.Expirado.ArquivoPFX);
  try {
    ws.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(QStringLiteral("Data de Validade do Certificado já expirou: ") + DataDeValidade(pki.Expirado.ArquivoCert),
              e.Message());
  }
  // No request and no failed handshake together show that the check came before any contact.
  // Finalizado is still set, unlike after the preparation errors in
  // EnvelopeVariantsAndPreparationErrors.
  EXPECT_TRUE(servidor.Requests().empty());
  EXPECT_EQ(0, servidor.HandshakeFailures());
  EXPECT_TRUE(ws.Finalizado);

  // Without the check the send goes out (and the server refuses the certificate).
  dfe.Configuracoes().Certificados().VerificarValidade = false;
  EXPECT_THROW(ws.Executar(), EVOZaDFeException);
  // The client may see the refusal before the server has counted it.
  EXPECT_TRUE(servidor.EsperarContatos(1));
}

TEST_F(Pipeline, FailingAnswerHandlingStillLogsAndSaves) {
  dfe.Configuracoes().WebServices().Salvar = true;
  ws.ArqResp = QStringLiteral("sta");
  ws.Falhar = true;
  try {
    ws.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(QStringLiteral("resposta ilegível"), e.Message());
  }
  // Searched for in the whole log because the error line is written after it and is the last one.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const QString& l) { return l.startsWith(QLatin1String("Status: ")); }));
  EXPECT_EQ(QStringLiteral("ERRO: resposta ilegível"), log.last());
  EXPECT_EQ(2, Salvos().size());
  EXPECT_TRUE(ws.Finalizado);
}

TEST_F(Pipeline, EnvelopeVariantsAndPreparationErrors) {
  QString enviado, acaoEnviada;
  // Takes the place of the network: the handler must supply both the answer and the HTTP code, and
  // the server must see no request.
  dfe.OnTransmit = [&](const QString& dados, const QString&, const QString& acao, const QString&, QString& resposta,
                       int& http, int&) {
    enviado = dados;
    acaoEnviada = acao;
    resposta = QString::fromUtf8(kResposta);
    http = 200;
  };
  ws.HeaderElement.clear();
  // "*" passes the check for a missing action yet reaches the handler as an empty one. An empty
  // Acao is refused, as the last case below shows.
  ws.Acao = QStringLiteral("*");
  EXPECT_TRUE(ws.Executar());
  EXPECT_BYTES_EQ(testsupport::ReadTestData(QStringLiteral("envelope-sem-cabecalho.xml")), enviado.toUtf8());
  EXPECT_TRUE(acaoEnviada.isEmpty());
  EXPECT_TRUE(servidor.Requests().empty());

  // An internal error code from the transmit event is a failed send.
  dfe.OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString&, int&, int& interno) {
    // The answer and HTTP code are left alone, so the non-zero internal code is what marks the
    // failure.
    interno = 7;
  };
  EXPECT_THROW(ws.Executar(), EVOZaDFeException);
  EXPECT_EQ(QStringLiteral("ERRO: Erro ao Transmitir"), log.last());

  struct Caso {
    QString endereco, acao, mensagem;
  };
  // Each row has one thing wrong: no address, an address without https, then a good address with
  // no action. The message therefore names the check that stopped it.
  const Caso casos[] = {
      {QString(), QStringLiteral("x"), QStringLiteral("URL não definida para: TStatusTeste")},
      {QStringLiteral("http://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx"), QStringLiteral("x"),
       QStringLiteral("O endereço do serviço \"http://nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx\" não usa https; "
                      "o envio foi recusado. Corrija o arquivo de serviços.")},
      {QStringLiteral("https://nfe.fazenda.sp.gov.br/ws"), QString(), QStringLiteral("SoapAction não definido para: TStatusTeste")},
  };
  for (const Caso& c : casos) {
    ws.Endereco = c.endereco;
    ws.Acao = c.acao;
    // Reset because the sends above set it. It must stay false: these errors are raised before the
    // part that ends in FinalizarServico.
    ws.Finalizado = false;
    try {
      ws.Executar();
      ADD_FAILURE() << c.mensagem.toStdString();
    } catch (const EVOZaDFeException& e) {
      EXPECT_EQ(c.mensagem, e.Message());
    }
    EXPECT_FALSE(ws.Finalizado);
  }

  TDFeWebService base(dfe);
  try {
    base.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(QStringLiteral("DefinirURL não implementado para: TDFeWebService"), e.Message());
  }
}

TEST_F(Pipeline, ThroughTheIntegratorTheEnvelopeTravelsInBase64) {
  QDir(pasta.path()).mkpath(QStringLiteral("in"));
  QDir(pasta.path()).mkpath(QStringLiteral("out"));
  TVOZaIntegrador integ;
  // Both paths keep the final slash because file names are appended to them directly.
  const QString in = pasta.filePath(QStringLiteral("in/")), out = pasta.filePath(QStringLiteral("out/"));
  integ.SetPastaInput(in);
  integ.SetPastaOutput(out);
  // Fixes the session number so that the hand-written answers, which repeat 4321, belong to the
  // request.
  integ.OnGetNumeroSessao = [](int& n) { n = 4321; };
  QDateTime agora(QDate(2024, 5, 10), QTime(10, 0, 0));
  integ.Relogio.Agora = [&] { return agora; };
  QByteArray pedido;
  QByteArray campo7 = kResposta.toBase64();
  // Replaces the real wait: moves the fake clock forward, then plays the integrator by taking the
  // request away and writing an answer. The answer's XML reaches the service as Base64 in the
  // seventh field, after 4321, 107, 0, ok, x and y.
  integ.Relogio.Dormir = [&](int ms) {
    agora = agora.addMSecs(ms);
    for (const QString& n : QDir(in).entryList(QDir::Files)) {
      QFile f(in + n);
      if (f.open(QIODevice::ReadOnly)) pedido = f.readAll();
      QFile::remove(in + n);
      // Closed by its destructor before Dormir returns, so the service finds a complete file when
      // it looks again.
      QFile r(out + QStringLiteral("r.xml"));
      if (r.open(QIODevice::WriteOnly))
        r.write("<Integrador><Identificador><Valor>4321</Valor></Identificador><Resposta><retorno>4321|107|0|ok|x|y|" +
                campo7 + "|</retorno></Resposta></Integrador>");
    }
  };
  // dfe only links to the integrator; the object stays a local of this test, so the link is taken
  // off again further down.
  dfe.SetIntegrador(&integ);
  EXPECT_TRUE(ws.Executar());
  EXPECT_EQ(QString::fromUtf8(kResposta), ws.RetornoWS);
  EXPECT_TRUE(servidor.Requests().empty());

  const QByteArray golden = testsupport::ReadTestData(QStringLiteral("envelope-status-sp.xml"));
  EXPECT_TRUE(pedido.contains("<Componente Nome=\"NFCe\"><Metodo Nome=\"NfeStatusServico\">")) << pedido.constData();
  EXPECT_TRUE(pedido.contains("<Nome>versaoDados</Nome><Valor>4.00</Valor>"));
  EXPECT_TRUE(pedido.contains("<Nome>cUF</Nome><Valor>35</Valor>"));
  // The integrator receives the same envelope as the HTTPS server does, Base64-encoded inside one
  // parameter.
  EXPECT_TRUE(pedido.contains("<Nome>dados</Nome><Valor>" + golden.toBase64() + "</Valor>"));

  // A short error answer gives its third field as the message.
  campo7.clear();
  QByteArray curta = "4321|06010|Rejeicao: sem rede||";
  integ.Relogio.Dormir = [&](int ms) {
    agora = agora.addMSecs(ms);
    for (const QString& n : QDir(in).entryList(QDir::Files)) {
      QFile::remove(in + n);
      QFile r(out + QStringLiteral("r.xml"));
      if (r.open(QIODevice::WriteOnly))
        r.write("<Integrador><Identificador><Valor>4321</Valor></Identificador><Resposta><retorno>" + curta +
                "</retorno></Resposta></Integrador>");
    }
  };
  try {
    ws.Executar();
    FAIL();
  } catch (const EVOZaDFeException& e) {
    EXPECT_EQ(QStringLiteral("Rejeicao: sem rede"), e.Message());
  }

  // Once the integrator is destroyed the link clears and HTTPS is used again.
  dfe.SetIntegrador(nullptr);
  {
    auto outro = std::make_unique<TVOZaIntegrador>();
    dfe.SetIntegrador(outro.get());
  }
  EXPECT_EQ(nullptr, dfe.Integrador());
}

}  // namespace
