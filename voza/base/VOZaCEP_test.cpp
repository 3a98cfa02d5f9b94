/*
 * Checks the postal-code component end to end against a local HTTP server that gives prepared
 * answers and records what it was asked. Setting Servidor to the server's address turns each
 * service's request towards it, while path, query, headers and body stay those of the service.
 * Tables of cases drive one shared component through the services: first good answers, then input
 * refused before sending, then failing or malformed answers. A second fixture adds routes for the
 * IBGE lookup and a temporary cache file, to follow the city code that the Correios answer lacks.
 * Answers must be registered before the search that needs them, and clearing them also drops the
 * IBGE routes.
 */
#include "voza/base/VOZaCEP.h"

#include "voza/base/VOZaIBGE.h"

#include "testsupport/Golden.h"
#include "testsupport/HttpServer.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::HttpServer;
using testsupport::ReadTestData;

namespace {

// Names the charset in the header, so accented letters in these bodies are to be read as UTF-8.
const QByteArray kUtf8Xml = "text/xml; charset=utf-8";

// A plain copy of the eight compared fields, so that one EXPECT_EQ covers a whole address.
// Altitude, latitude and longitude are left out and have their own test.
struct Endereco {
  QString cep, tipo, logradouro, complemento, bairro, municipio, uf, ibge;
};

// The values must follow the member order of Endereco: all are QString, so a swapped pair would
// compile and only show up as failing comparisons.
Endereco LerEndereco(const TVOZaCEPEndereco& e) {
  return {e.CEP(), e.Tipo_Logradouro(), e.Logradouro(), e.Complemento(), e.Bairro(), e.Municipio(), e.UF(),
          e.IBGE_Municipio()};
}

// GoogleTest finds this by its name and argument type and uses it in failure messages. Empty
// fields stay visible between the bars, as in "01001000|Praça|da Sé||Sé|São Paulo|SP|3550308".
void PrintTo(const Endereco& e, std::ostream* os) {
  *os << QStringList{e.cep, e.tipo, e.logradouro, e.complemento, e.bairro, e.municipio, e.uf, e.ibge}
             .join(QLatin1Char('|'))
             .toStdString();
}

// A field added to Endereco must be added here too, or differences in it go unnoticed.
bool operator==(const Endereco& a, const Endereco& b) {
  return a.cep == b.cep && a.tipo == b.tipo && a.logradouro == b.logradouro && a.complemento == b.complemento &&
         a.bairro == b.bairro && a.municipio == b.municipio && a.uf == b.uf && a.ibge == b.ibge;
}

// The accents in these texts make encoding mistakes visible: "São" is sent as "S%E3o" to the
// services that take Latin-1 and as "Sao" to ViaCep.
const QString SP = QStringLiteral("São Paulo");
const QString SE = QStringLiteral("Sé");
const QString DA_SE = QStringLiteral("da Sé");
const QString PRACA = QStringLiteral("Praça");
const QString PRACA_DA_SE = QStringLiteral("Praça da Sé");
const QString IMPAR = QStringLiteral("lado ímpar");

class VOZaCEPTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so server and component start without answers,
  // requests or access data left by another test.
  void SetUp() override {
    // The address stays in force when WebService changes, so the tests can switch services without
    // setting it again.
    cep.SetServidor(server.BaseUrl());
    // Two seconds, well below the 5000 ms delay of the slow answer further down, which must run
    // into this limit.
    cep.SetTimeOut(2000);
  }

  // Runs f and returns the message of its EVOZaCEPException. Another exception type is not caught
  // and fails the test; if nothing is thrown, a failure is recorded and an empty text returned, so
  // the remaining cases still run.
  template <class F>
  QString ErroCEP(F&& f) {
    try {
      f();
    } catch (const EVOZaCEPException& e) {
      return e.Message();
    }
    ADD_FAILURE() << "no EVOZaCEPException";
    return {};
  }

  // Declared before cep, so it is destroyed after it and the component never outlives the server
  // it talks to.
  HttpServer server;
  TVOZaCEP cep;
};

// Each service sends its own request and reads its own answer format.
TEST_F(VOZaCEPTest, EachServiceSendsItsRequestAndReadsItsAnswer) {
  // One search with the request it must produce and the addresses it must yield. An empty rua
  // selects the search by CEP; otherwise its five entries are passed on in the order of the
  // parameters of BuscarPorLogradouro.
  struct Caso {
    const char* nome;
    TVOZaCEPWebService ws;
    QStringList rua;  // city, type, street, UF, district; empty: by CEP "01.001-000"
    QByteArray metodo;
    QByteArray alvo;
    const char* pedido;  // fixture of the request body, or none
    QByteArray cabecalho;  // "Name: value" expected in the request, or none
    const char* resposta;
    QByteArray tipo;
    QList<Endereco> enderecos;
  };
  // The address that several services give in full; cases whose service splits or omits fields
  // spell out their own expectation.
  const Endereco seImpar{QStringLiteral("01001000"), PRACA, DA_SE, IMPAR, SE, SP, QStringLiteral("SP"),
                         QStringLiteral("3550308")};
  // The other side of the same square: just CEP and complement differ.
  Endereco sePar = seImpar;
  sePar.cep = QStringLiteral("01001001");
  sePar.complemento = QStringLiteral("lado par");

  // Targets are written exactly as they go over the wire. In the Latin-1 ones "é" is %E9 and "ç"
  // is %E7, and an "&" inside a value is %26. CepLivre and ViaCep carry the search in the path,
  // CepAberto carries its key in a header, and Bases4you and CorreiosSIGEP send an XML body.
  const Caso casos[] = {
      {"BuscarCep by CEP", wsBuscarCep, {}, "GET", "/?cep=01001000&formato=string&chave=CHAVE%261", nullptr, {},
       "cep_buscarcep.txt", "text/plain; charset=utf-8", {seImpar}},
      {"BuscarCep by street", wsBuscarCep, {SP, PRACA, DA_SE, QStringLiteral("SP"), SE}, "GET",
       "/?logradouro=da%20S%E9&cidade=S%E3o%20Paulo&uf=SP&tipo_logradouro=Pra%E7a&bairro=S%E9&formato=string"
       "&chave=CHAVE%261",
       nullptr, {}, "cep_buscarcep_lista.txt", "text/plain; charset=utf-8", {seImpar, sePar}},
      {"CepLivre by CEP", wsCepLivre, {}, "GET", "/consultar/cep/CHAVE%261/01001-000/csv", nullptr, {},
       "cep_ceplivre.csv", "text/csv; charset=utf-8",
       {{QStringLiteral("01001000"), PRACA, DA_SE, {}, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"CepLivre by street", wsCepLivre, {SP, {}, DA_SE, QStringLiteral("SP"), {}}, "GET", "/consultar/logradouro/CHAVE%261/da%20S%E9/csv", nullptr, {},
       "cep_ceplivre_lista.csv", "text/csv; charset=utf-8",
       {{QStringLiteral("01001000"), PRACA, DA_SE, {}, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")},
        {QStringLiteral("01001001"), PRACA, DA_SE, {}, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"RepublicaVirtual", wsRepublicaVirtual, {}, "GET", "/web_cep.php?cep=01001000&formato=xml", nullptr, {},
       "cep_republicavirtual.xml", "text/xml; charset=iso-8859-1",
       {{QStringLiteral("01001000"), PRACA, DA_SE, {}, SE, SP, QStringLiteral("SP"), {}}}},
      {"Bases4you", wsBases4you, {}, "POST", "/wscep.php", "cep_bases4you_pedido.xml",
       "SoapAction: \"urn:cepwsdl#ConsultaCEP\"", "cep_bases4you.xml", kUtf8Xml,
       {{QStringLiteral("01001-000"), PRACA, DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"RNSolucoes by CEP", wsRNSolucoes, {}, "POST",
       "/wsRN.php?type=xml&userkey=CHAVE%261&method=RetornaInfoCEP&orig=VOZA&cep=01001000", nullptr, {},
       "cep_rnsolucoes.xml", kUtf8Xml,
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), {}},
        {QStringLiteral("01001001"), {}, PRACA_DA_SE, QStringLiteral("lado par"), SE, SP, QStringLiteral("SP"), {}}}},
      {"RNSolucoes by street", wsRNSolucoes, {SP, {}, DA_SE, QStringLiteral("SP"), {}}, "POST",
       "/wsRN.php?type=xml&userkey=CHAVE%261&method=RetornaInfoEndereco&orig=VOZA&uf=SP&cidade=S%E3o%20Paulo"
       "&endereco=da%20S%E9",
       nullptr, {}, "cep_rnsolucoes.xml", kUtf8Xml,
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), {}},
        {QStringLiteral("01001001"), {}, PRACA_DA_SE, QStringLiteral("lado par"), SE, SP, QStringLiteral("SP"), {}}}},
      {"KingHost", wsKingHost, {}, "GET", "/web_cep.php?auth=CHAVE%261&formato=xml&cep=01001000", nullptr, {},
       "cep_republicavirtual.xml", "text/xml",
       {{QStringLiteral("01001000"), PRACA, DA_SE, {}, SE, SP, QStringLiteral("SP"), {}}}},
      {"ByJG by CEP", wsByJG, {}, "GET",
       "/site/webservice.php/ws/cep?httpmethod=obterlogradouroauth&cep=01001000&usuario=jo%E3o&senha=s%26nha", nullptr,
       {}, "cep_byjg_cep.txt", "text/plain; charset=utf-8", {seImpar}},
      {"ByJG by street", wsByJG, {SP, PRACA, DA_SE, QStringLiteral("SP"), {}}, "GET",
       "/site/webservice.php/ws/cep?httpmethod=obterCEPAuth&logradouro=Pra%E7a%20da%20S%E9&localidade=S%E3o%20Paulo"
       "&UF=SP&usuario=jo%E3o&senha=s%26nha",
       nullptr, {}, "cep_byjg_logradouro.txt", "text/plain; charset=utf-8", {seImpar, sePar}},
      {"CorreiosSIGEP", wsCorreiosSIGEP, {}, "POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente?wsdl",
       "cep_correios_pedido.xml", {}, "cep_correios.xml", kUtf8Xml,
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, QStringLiteral("- lado ímpar"), SE, SP, QStringLiteral("SP"), {}}}},
      {"DevMedia", wsDevMedia, {}, "GET", "/api/cep/service/?cep=01001000&chave=CHAVE%261&formato=xml", nullptr, {},
       "cep_devmedia.xml", kUtf8Xml, {seImpar}},
      {"ViaCep by CEP", wsViaCep, {}, "GET", "/ws/01001000/xml", nullptr, {}, "cep_viacep.xml",
       "application/xml; charset=utf-8",
       {{QStringLiteral("01001-000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"ViaCep by street", wsViaCep, {SP, {}, PRACA_DA_SE, QStringLiteral("SP"), {}}, "GET", "/ws/SP/Sao%20Paulo/Praca%20da%20Se/xml", nullptr, {},
       "cep_viacep_lista.xml", "application/xml; charset=utf-8",
       {{QStringLiteral("01001-000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")},
        {QStringLiteral("01001-001"), {}, PRACA_DA_SE, QStringLiteral("lado par"), SE, SP, QStringLiteral("SP"),
         QStringLiteral("3550308")}}},
      {"CepAberto by CEP", wsCepAberto, {}, "GET", "/api/v3/cep?cep=01001000", nullptr,
       "Authorization: Token token=\"CHAVE&1\"", "cep_cepaberto.json", "application/json; charset=utf-8",
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"CepAberto by street", wsCepAberto, {SP, {}, PRACA_DA_SE, QStringLiteral("SP"), SE}, "GET",
       "/api/v3/address?estado=SP&cidade=S%E3o%20Paulo&bairro=S%E9&logradouro=Pra%E7a%20da%20S%E9", nullptr,
       "Authorization: Token token=\"CHAVE&1\"", "cep_cepaberto.json", "application/json; charset=utf-8",
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, IMPAR, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
      {"WSCep", wsWSCep, {}, "GET", "/cep?key=CHAVE%261&val=01001000", nullptr, {}, "cep_wscep.xml", kUtf8Xml,
       {{QStringLiteral("01001000"), {}, PRACA_DA_SE, {}, SE, SP, QStringLiteral("SP"), QStringLiteral("3550308")}}},
  };

  // The "&" shows whether the key is escaped: sent raw in a query, it would end the value at
  // "CHAVE" and start another parameter. In the CepAberto header the key has to appear unescaped.
  cep.SetChaveAcesso(QStringLiteral("CHAVE&1"));
  cep.SetUsuario(QStringLiteral("joão"));
  cep.SetSenha(QStringLiteral("s&nha"));
  // With the lookup on, the Correios case would send further requests to the IBGE service and
  // break the check for exactly one request.
  cep.SetPesquisarIBGE(false);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Both lists are emptied so that neither an answer nor a request of the previous case can
    // satisfy this one.
    server.ClearAnswers();
    server.ClearRequests();
    // The answer is tied to the expected method and target, so the search depends on the request
    // being right.
    server.Answer(c.metodo, c.alvo, HttpAnswer::Ok(ReadTestData(QString::fromLatin1(c.resposta)), c.tipo));
    cep.SetWebService(c.ws);
    int avisos = 0;
    // Set anew in each round because it counts into that round's avisos. The sender must be the
    // service object currently held by the component.
    cep.OnBuscaEfetuada = [&](TVOZaCEPWSClass* sender) {
      EXPECT_EQ(sender, cep.VOZaCEPWS());
      ++avisos;
    };

    // The dot and the hyphen must be gone in the request: "01.001-000" is searched as 01001000.
    const int n = c.rua.isEmpty()
                      ? cep.BuscarPorCEP(QStringLiteral("01.001-000"))
                      : cep.BuscarPorLogradouro(c.rua[0], c.rua[1], c.rua[2], c.rua[3], c.rua[4]);
    const auto req = server.LastRequest();
    EXPECT_EQ(server.RequestCount(), 1);
    EXPECT_EQ(req.method, c.metodo);
    EXPECT_EQ(req.target, c.alvo);
    // The body is compared byte by byte, and just for the cases that name a fixture.
    if (c.pedido) {
      EXPECT_BYTES_EQ(ReadTestData(QString::fromLatin1(c.pedido)), req.body);
    }
    if (!c.cabecalho.isEmpty()) {
      // Cuts the header name out of "Name: value" to look it up, then puts both together again, so
      // one string in the table covers name and value.
      const QByteArray nome = c.cabecalho.left(c.cabecalho.indexOf(':'));
      EXPECT_EQ(nome + ": " + req.Header(nome), c.cabecalho);
    }
    // An ASSERT, because the loop below indexes both lists up to n; with differing counts it would
    // run past the end of one of them.
    ASSERT_EQ(n, c.enderecos.size());
    ASSERT_EQ(cep.Enderecos().Count(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(LerEndereco(*cep.Enderecos().Objects(i)), c.enderecos[i]) << "address " << i;
    // One notification per search, however many addresses came back: the cases with two addresses
    // also expect 1.
    EXPECT_EQ(avisos, 1);
  }
}

// Covers the fields the table above leaves out, the state taken from the city code, and the
// services' own base addresses.
TEST_F(VOZaCEPTest, ExtraFieldsAndIbgeStateOfAnAddress) {
  server.Answer("/api/v3/cep?cep=01001000", HttpAnswer::Ok(ReadTestData("cep_cepaberto.json"), "application/json"));
  cep.SetWebService(wsCepAberto);
  cep.SetChaveAcesso(QStringLiteral("k"));
  // Stops the test when nothing was found, since Objects(0) on an empty list would throw.
  ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001-000")), 1);
  const TVOZaCEPEndereco* e = cep.Enderecos().Objects(0);
  EXPECT_EQ(e->Altitude(), QStringLiteral("760"));
  // The coordinate stays the text of the answer, so all ten decimals survive; a conversion to a
  // number and back could alter them.
  EXPECT_EQ(e->Latitude(), QStringLiteral("-23.5479099981"));
  EXPECT_EQ(e->Longitude(), QStringLiteral("-46.636"));
  // Derived, not sent: the first two digits of the city code 3550308.
  EXPECT_EQ(e->IBGE_UF(), QStringLiteral("35"));

  // The key "k" set for CepAberto is still in force after the change of service, which is why it
  // appears in this target.
  server.Answer("/cep?key=k&val=01001000", HttpAnswer::Ok(ReadTestData("cep_wscep.xml"), kUtf8Xml));
  cep.SetWebService(wsWSCep);
  ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001000")), 1);
  // Fetched again, because the second search has replaced the addresses and the earlier pointer
  // must not be used.
  e = cep.Enderecos().Objects(0);
  EXPECT_EQ(e->Altitude(), QStringLiteral("760"));
  EXPECT_EQ(e->Latitude(), QStringLiteral("-23.5479"));
  EXPECT_EQ(e->Longitude(), QStringLiteral("-46.636"));

  // The default base addresses, and wsCorreios takes the SIGEP service.
  TVOZaCEP padrao;
  // This component has no Servidor set, so URL gives the service's own scheme and host. No search
  // is made on it and nothing leaves the machine.
  padrao.SetWebService(wsCorreios);
  EXPECT_EQ(padrao.VOZaCEPWS()->ClassName(), QStringLiteral("TVOZaWSCorreiosSIGEP"));
  EXPECT_EQ(padrao.URL(),
            QStringLiteral("https://apps.correios.com.br/SigepMasterJPA/AtendeClienteService/AtendeCliente?wsdl"));
  padrao.SetWebService(wsViaCep);
  // Just the fixed part of the address; the CEP or the street parts are added when a search builds
  // its request.
  EXPECT_EQ(padrao.URL(), QStringLiteral("http://viacep.com.br/ws/"));
}

// Goes through what each service demands and the exact message when it is lacking; the messages
// are compared in full, so a change of wording has to be repeated here.
TEST_F(VOZaCEPTest, MissingInputIsRefusedBeforeAnyRequest) {
  struct Caso {
    TVOZaCEPWebService ws;
    QString chave, usuario, senha;
    bool porCEP;
    QString cepBusca;
    QStringList rua;  // city, type, street, UF, district
    QString mensagem;
  };
  // Nothing is missing here, so a refusal can only come from the service having no street search.
  const QStringList ruaCompleta{SP, PRACA, DA_SE, QStringLiteral("SP"), SE};
  // "--" holds no digit and therefore counts as no CEP, and a street of one blank counts as empty,
  // as does the blank CepAberto key. Demands differ: BuscarCep and ByJG want state, city and
  // street, CepLivre just city and street, while ViaCep and CepAberto name the single field that
  // is lacking.
  const Caso casos[] = {
      {wsViaCep, {}, {}, {}, true, QStringLiteral("--"), {}, QStringLiteral("CEP deve ser informado")},
      {wsNenhum, {}, {}, {}, true, QStringLiteral("01001000"), {},
       QStringLiteral("WebService TVOZaCEPWSClass não implementa o método: BuscarPorCEP")},
      {wsNenhum, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("WebService TVOZaCEPWSClass não implementa o método: BuscarPorLogradouro")},
      {wsCorreiosSIGEP, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("WebService TVOZaWSCorreiosSIGEP não implementa o método: BuscarPorLogradouro")},
      {wsBases4you, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("WebService TVOZaWSBases4you não implementa o método: BuscarPorLogradouro")},
      {wsByJG, {}, QStringLiteral("u"), {}, true, QStringLiteral("01001000"), {}, QStringLiteral("Senha não informada.")},
      {wsByJG, {}, {}, QStringLiteral("s"), true, QStringLiteral("01001000"), {}, QStringLiteral("Usuario não informado.")},
      {wsByJG, {}, QStringLiteral("u"), QStringLiteral("s"), false, {}, {SP, {}, DA_SE, {}, {}},
       QStringLiteral("UF, Cidade e Logradouro devem ser informados")},
      {wsBuscarCep, {}, {}, {}, true, QStringLiteral("01001000"), {}, QStringLiteral("Chave de acesso não informada.")},
      {wsBuscarCep, QStringLiteral("k"), {}, {}, false, {}, {SP, {}, QStringLiteral(" "), QStringLiteral("SP"), {}},
       QStringLiteral("UF, Cidade e Logradouro devem ser informados")},
      {wsDevMedia, {}, {}, {}, true, QStringLiteral("01001000"), {}, QStringLiteral("Chave de acesso não informada.")},
      {wsCepLivre, QStringLiteral("k"), {}, {}, false, {}, {SP, {}, {}, QStringLiteral("SP"), {}},
       QStringLiteral("Cidade e Logradouro devem ser informados")},
      {wsRepublicaVirtual, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("Busca por Logradouro não disponível no site Republica Virtual.")},
      {wsKingHost, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("Busca por Logradouro não disponível no site kingHost.")},
      {wsDevMedia, {}, {}, {}, false, {}, ruaCompleta,
       QStringLiteral("Busca por Logradouro não disponível no site DevMedia.")},
      {wsViaCep, {}, {}, {}, false, {}, {{}, {}, DA_SE, QStringLiteral("SP"), {}},
       QStringLiteral("Munícipio deve ser informado.")},
      {wsViaCep, {}, {}, {}, false, {}, {SP, {}, {}, QStringLiteral("SP"), {}},
       QStringLiteral("Logradouro deve ser informado.")},
      {wsViaCep, {}, {}, {}, false, {}, {SP, {}, DA_SE, {}, {}}, QStringLiteral("UF deve ser informado.")},
      {wsCepAberto, QStringLiteral(" "), {}, {}, true, QStringLiteral("01001000"), {},
       QStringLiteral("O WebService CepAberto necessita de uma Chave de Acesso.\rAcesse o site, crie uma conta e pegue "
                      "sua Chave de Acesso em APIKey!")},
      {wsCepAberto, QStringLiteral("k"), {}, {}, false, {}, {SP, {}, DA_SE, {}, {}},
       QStringLiteral("UF deve ser informado.")},
      {wsCepAberto, QStringLiteral("k"), {}, {}, false, {}, {{}, {}, DA_SE, QStringLiteral("SP"), {}},
       QStringLiteral("Munícipio deve ser informado.")},
      {wsWSCep, {}, {}, {}, true, QStringLiteral("01001000"), {},
       QStringLiteral("O WebService WSCep necessita de uma Chave de Acesso.\rAcesse o site, crie uma conta e pegue sua "
                      "Chave de Acesso!")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Service and access data are all set in each round, also to empty, so a key or password of an
    // earlier case cannot let a later one through.
    cep.SetWebService(c.ws);
    cep.SetChaveAcesso(c.chave);
    cep.SetUsuario(c.usuario);
    cep.SetSenha(c.senha);
    const QString msg = ErroCEP([&] {
      if (c.porCEP)
        cep.BuscarPorCEP(c.cepBusca);
      else
        cep.BuscarPorLogradouro(c.rua[0], c.rua[1], c.rua[2], c.rua[3], c.rua[4]);
    });
    EXPECT_EQ(msg, c.mensagem);
  }
  // Checked once after the loop: the count is never reset in this test, so a request from any case
  // would show.
  EXPECT_EQ(server.RequestCount(), 0);
}

// Failures fall into two groups: some services let the HTTP client's exception through, others
// wrap it in an EVOZaCEPException with an introduction of their own. In both the access key must
// stay out of the message.
TEST_F(VOZaCEPTest, FailedRequestsGiveClearErrorsWithoutSecrets) {
  HttpAnswer lento = HttpAnswer::Ok("<dados/>", kUtf8Xml);
  // Longer than the 2000 ms time-out of the fixture, so the client gives up first and reports
  // status 0 with "Tempo limite".
  lento.delayMs = 5000;
  HttpAnswer cortado = HttpAnswer::Ok(ReadTestData("cep_viacep.xml"), kUtf8Xml);
  // The connection closes after 30 bytes, which leaves the client with less than the full answer.
  cortado.closeAfterBytes = 30;
  // The text starts after 70 blanks, while the expected message starts directly with "CEP NAO
  // ENCONTRADO"; the padding has to be stripped.
  const QByteArray faultNaoEncontrado =
      "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
      "<faultcode>soap:Server</faultcode><faultstring>" +
      QByteArray(70, ' ') + "CEP NAO ENCONTRADO</faultstring></soap:Fault></soap:Body></soap:Envelope>";
  // An empty trecho always passes, since every string contains the empty one; such cases rest on
  // inicio alone.
  struct Caso {
    const char* nome;
    TVOZaCEPWebService ws;
    QByteArray alvo;
    HttpAnswer resposta;
    bool erroHTTP;   // the client's error passes as it is
    QString inicio;  // the message starts so
    QString trecho;  // and holds this
  };
  // The two key cases differ: within the path the key is replaced by "****", while a query is
  // dropped from the reported URL. The 403 answer also repeats the key in its body, which must be
  // masked as well. DevMedia and CepAberto fail with a status of 200, because of what the body
  // says or lacks.
  const Caso casos[] = {
      {"HTTP error, key in the path", wsCepLivre, "*", HttpAnswer::Status(500, "Internal Server Error", "falhou"), true,
       QStringLiteral("Erro HTTP: 500 Internal Server Error\r\n"),
       QStringLiteral("URL: ") + server.BaseUrl() + QStringLiteral("/consultar/cep/****/01001-000/csv\r\n")},
      {"HTTP error, key in the query", wsDevMedia, "*", HttpAnswer::Status(403, "Forbidden", "chave SEGREDO inválida"),
       true, QStringLiteral("Erro HTTP: 403 Forbidden\r\n"),
       QStringLiteral("URL: ") + server.BaseUrl() + QStringLiteral("/api/cep/service/\r\n")},
      {"Bases4you", wsBases4you, "*", HttpAnswer::Status(500, "Internal Server Error"), false,
       QStringLiteral("Ocorreu o seguinte erro ao consumir o webService base4you:\r\n  - Erro HTTP: 500 "), {}},
      {"RNSolucoes slow", wsRNSolucoes, "*", lento, false,
       QStringLiteral("Ocorreu o seguinte erro ao consumir o webService RNSolucoes:\r\n  - Erro HTTP: 0 \r\n"),
       QStringLiteral("Tempo limite")},
      {"Correios not found", wsCorreiosSIGEP, "*", HttpAnswer::Status(500, "Internal Server Error", faultNaoEncontrado),
       false, QStringLiteral("CEP NAO ENCONTRADO"), {}},
      {"Correios other fault", wsCorreiosSIGEP, "*", HttpAnswer::Status(500, "Internal Server Error", "<x>falha</x>"),
       false, QStringLiteral("Ocorreu o seguinte erro ao consumir o WebService dos correios:\r\n  - Erro HTTP: 500 "),
       {}},
      {"DevMedia says why", wsDevMedia, "*",
       HttpAnswer::Ok("<cep><resultado_txt>CEP não encontrado</resultado_txt></cep>", kUtf8Xml), false,
       QStringLiteral("CEP não encontrado"), {}},
      {"CepAberto malformed", wsCepAberto, "*", HttpAnswer::Ok("{\"cep\": \"0100", "application/json"), false,
       QStringLiteral("Resposta inválida do WebService CepAberto"), {}},
  };
  // A word that occurs nowhere else in the expected messages, so finding it means the key leaked.
  cep.SetChaveAcesso(QStringLiteral("SEGREDO"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    server.ClearAnswers();
    server.Answer(c.alvo, c.resposta);
    cep.SetWebService(c.ws);
    QString msg;
    try {
      cep.BuscarPorCEP(QStringLiteral("01001000"));
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      // A dynamic_cast on a pointer gives null for the wrong type instead of throwing. The two
      // lines together require exactly one of the exception types.
      EXPECT_EQ(dynamic_cast<const EVOZaHTTPException*>(&e) != nullptr, c.erroHTTP);
      EXPECT_EQ(dynamic_cast<const EVOZaCEPException*>(&e) != nullptr, !c.erroHTTP);
      msg = e.Message();
    }
    EXPECT_TRUE(msg.startsWith(c.inicio)) << msg.toStdString();
    EXPECT_TRUE(msg.contains(c.trecho)) << msg.toStdString();
    EXPECT_FALSE(msg.contains(QStringLiteral("SEGREDO"))) << msg.toStdString();
    // A failed search must not leave a partly filled list behind.
    EXPECT_EQ(cep.Enderecos().Count(), 0);
  }

  // A cut, a compressed and an empty answer.
  cep.SetWebService(wsViaCep);
  server.ClearAnswers();
  server.Answer("/ws/01001000/xml", cortado);
  // The part that did arrive is not read as an address; the cut surfaces as the client's own
  // error.
  EXPECT_THROW(cep.BuscarPorCEP(QStringLiteral("01001000")), EVOZaHTTPException);
  HttpAnswer comprimido = HttpAnswer::Ok(ReadTestData("cep_viacep.xml"), kUtf8Xml);
  // The server sends the body compressed, and finding one address proves that it was unpacked
  // before being read.
  comprimido.gzip = true;
  server.Answer("/ws/01001001/xml", comprimido);
  EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("01001001")), 1);
  // The service's way of saying that a CEP does not exist: a well-formed answer without an address
  // gives 0 and no exception.
  server.Answer("/ws/99999999/xml", HttpAnswer::Ok("<xmlcep><erro>true</erro></xmlcep>", kUtf8Xml));
  EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("99999999")), 0);
  // The length is passed because the data starts with a zero byte, at which a plain C string would
  // end: 4 raw bytes plus the 11 characters of "</endereco>" make 15. A closing tag that was never
  // opened counts as no address.
  server.Answer("/ws/88888888/xml", HttpAnswer::Ok(QByteArray("\x00\xff\x1f\x8b</endereco>", 15), "text/xml"));
  EXPECT_EQ(cep.BuscarPorCEP(QStringLiteral("88888888")), 0);

  // A tag left open or markup inside a field: the answer is refused whole.
  const char* malformadas[] = {
      "<xmlcep><cep>01001-000<logradouro>Pra\xC3\xA7" "a da S\xC3\xA9</logradouro><uf>SP</uf></xmlcep>",
      "<xmlcep><cep>01001-000</cep><bairro>S\xC3\xA9<script>x</script></bairro></xmlcep>",
  };
  // In the first body cep is never closed, in the second bairro contains another element. Each
  // also holds a well-formed field, which must not be taken on its own.
  for (const char* corpo : malformadas) {
    SCOPED_TRACE(corpo);
    server.Answer("/ws/01001002/xml", HttpAnswer::Ok(corpo, kUtf8Xml));
    try {
      cep.BuscarPorCEP(QStringLiteral("01001002"));
      ADD_FAILURE() << "a malformed answer was taken";
    } catch (const EVOZaCEPException& e) {
      // Compared up to the opening quote, since the field named after it differs between the
      // bodies.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Resposta inválida do serviço de CEP: o campo \"")))
          << e.what();
    }
    EXPECT_EQ(cep.Enderecos().Count(), 0);
    // Both bodies are served under the same target, so the first has to go before the second is
    // registered.
    server.ClearAnswers();
  }
}

// Adds the second service that a Correios search can call: the answer has city and state but no
// city code, which comes from the IBGE lookup.
class VOZaCEPCorreiosTest : public VOZaCEPTest {
 protected:
  void SetUp() override {
    // Comes first, because it sets the server address and the time-out of the component.
    VOZaCEPTest::SetUp();
    // A failed ASSERT in SetUp keeps the test body from running, so no cache file is written
    // without a valid folder.
    ASSERT_TRUE(pasta.isValid());
    // Has to precede the next line: the IBGE object belongs to this service object, and with
    // another service the cast would give null.
    cep.SetWebService(wsCorreiosSIGEP);
    TVOZaIBGE& ibge = dynamic_cast<TVOZaWSCorreiosSIGEP*>(cep.VOZaCEPWS())->IBGE();
    // The lookup has a Servidor of its own; the component's setting does not stand in for it here,
    // so the address is given again.
    ibge.SetServidor(server.BaseUrl());
    // Keeps the lookup's cache inside the temporary folder, so results of earlier runs cannot
    // answer in place of the server.
    ibge.SetCacheArquivo(pasta.filePath(QStringLiteral("VOZaIBGE.txt")));
    RotasIBGE();
  }

  // Registers the list of states and the cities of three of them. It is separate from SetUp
  // because each ClearAnswers drops these routes as well.
  void RotasIBGE() {
    server.Answer("/api/v1/localidades/estados/",
                  HttpAnswer::Ok(ReadTestData("ibge_estados.json"), "application/json; charset=utf-8"));
    server.Answer("/api/v1/localidades/estados/35/municipios",
                  HttpAnswer::Ok(ReadTestData("ibge_municipios_35.json"), "application/json; charset=utf-8"));
    // States 22 (PI) and 43 (RS) each get a single city, both called "Bom Jesus". The first two
    // digits of a city code match its state: 2201903 belongs to 22, 4302204 to 43.
    for (const char* uf : {"22", "43"}) {
      const QByteArray cidade = QByteArray(uf) == "22" ? "2201903" : "4302204";
      const QByteArray sigla = QByteArray(uf) == "22" ? "PI" : "RS";
      server.Answer("/api/v1/localidades/estados/" + QByteArray(uf) + "/municipios",
                    HttpAnswer::Ok("[{\"id\":" + cidade + ",\"nome\":\"Bom Jesus\",\"microrregiao\":{\"mesorregiao\":"
                                   "{\"UF\":{\"id\":" + uf + ",\"sigla\":\"" + sigla + "\"}}}}]",
                                   "application/json"));
    }
  }

  // Registers a Correios answer whose CEP is fixed at 01001000 whatever was searched; the tests
  // look at city, state and complement.
  void ResponderCorreios(const QString& cidade, const QString& uf, const QString& c1, const QString& c2) {
    // The numbers, not the positions, tie values to places: %2 is the state although it comes
    // last. Passing all four to one arg call replaces them in a single pass, so a "%" inside a
    // value is left alone.
    const QString xml = QStringLiteral("<soap:Envelope><soap:Body><return><bairro>Centro</bairro><cep>01001000</cep>"
                                       "<cidade>%1</cidade><complemento>%3</complemento><complemento2>%4</complemento2>"
                                       "<end>Rua A</end><uf>%2</uf></return></soap:Body></soap:Envelope>")
                            .arg(cidade, uf, c1, c2);
    server.Answer("POST", "/SigepMasterJPA/AtendeClienteService/AtendeCliente?wsdl",
                  HttpAnswer::Ok(xml.toUtf8(), kUtf8Xml));
  }

  // Removed from disk with the fixture, so each test starts with an empty cache.
  QTemporaryDir pasta;
};

TEST_F(VOZaCEPCorreiosTest, TheCityCodeComesFromTheIbgeLookup) {
  ResponderCorreios(SP, QStringLiteral("SP"), {}, {});
  ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01.001-000")), 1);
  // The first request is the one to Correios, with the CEP reduced to digits; the lookups follow,
  // since they need the city from its answer.
  EXPECT_TRUE(server.Requests().first().body.contains("<cep>01001000</cep>"));
  EXPECT_EQ(cep.Enderecos().Objects(0)->IBGE_Municipio(), QStringLiteral("3550308"));
  EXPECT_EQ(cep.Enderecos().Objects(0)->IBGE_UF(), QStringLiteral("35"));

  // The same name in another state is looked up again.
  server.ClearAnswers();
  // Needed because the line above removed the IBGE routes along with the old Correios answer.
  RotasIBGE();
  ResponderCorreios(QStringLiteral("Bom Jesus"), QStringLiteral("RS"), {}, {});
  cep.BuscarPorCEP(QStringLiteral("95290000"));
  // The state of the answer decides between the two cities of this name; the remembered code for
  // São Paulo must not be reused.
  EXPECT_EQ(cep.Enderecos().Objects(0)->IBGE_Municipio(), QStringLiteral("4302204"));
  server.ClearAnswers();
  RotasIBGE();
  ResponderCorreios(QStringLiteral("Bom Jesus"), QStringLiteral("PI"), {}, {});
  cep.BuscarPorCEP(QStringLiteral("64900000"));
  // Same city name as the previous search, with just the state changed, so a lookup remembered by
  // name alone would wrongly give 4302204.
  EXPECT_EQ(cep.Enderecos().Objects(0)->IBGE_Municipio(), QStringLiteral("2201903"));

  // Without PesquisarIBGE no lookup is made.
  server.ClearRequests();
  // Follows a search for the same city and state, so the code is already known; it must stay empty
  // all the same when the option is off.
  cep.SetPesquisarIBGE(false);
  cep.BuscarPorCEP(QStringLiteral("64900000"));
  EXPECT_EQ(cep.Enderecos().Objects(0)->IBGE_Municipio(), QString());
  // Counted since ClearRequests: the Correios request and nothing else.
  EXPECT_EQ(server.RequestCount(), 1);
}

// The answer has two complement fields that become one text: each is trimmed and a single blank is
// set between them when both have content.
TEST_F(VOZaCEPCorreiosTest, ComplementsAreJoined) {
  // The joining does not depend on the city code, so the lookup and its requests are left out.
  cep.SetPesquisarIBGE(false);
  // A missing first part must not leave a leading blank, nor a second part of blanks a trailing
  // one: " lado par " and "  " give "lado par".
  const struct {
    QString c1, c2, esperado;
  } casos[] = {
      {QStringLiteral("lado par"), QStringLiteral("até 100"), QStringLiteral("lado par até 100")},
      {{}, QStringLiteral("até 100"), QStringLiteral("até 100")},
      {QStringLiteral(" lado par "), QStringLiteral("  "), QStringLiteral("lado par")},
  };
  for (const auto& c : casos) {
    // The answers differ in content but share one target, so the old one is removed before the
    // next is registered.
    server.ClearAnswers();
    ResponderCorreios(SP, QStringLiteral("SP"), c.c1, c.c2);
    ASSERT_EQ(cep.BuscarPorCEP(QStringLiteral("01001000")), 1);
    EXPECT_EQ(cep.Enderecos().Objects(0)->Complemento(), c.esperado);
  }
}

}  // namespace
