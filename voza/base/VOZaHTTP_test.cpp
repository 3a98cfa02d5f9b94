/*
 * Exercises TVOZaHTTP against a local HttpServer that hands out prepared answers and keeps the
 * requests it receives. A test registers its answers first, then runs the request, and afterwards
 * compares both sides: what the server got and what the client holds or threw. Redirecionar,
 * AjustaParam and DescricaoErroCurl are called directly, without a server. Many tests walk a table
 * of cases with one client, so settings made for one case last until the next one changes them.
 */
#include "voza/base/VOZaHTTP.h"

#include "testsupport/HttpServer.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <zlib.h>

using testsupport::HttpAnswer;
using testsupport::HttpServer;

namespace {

// GoogleTest builds a new fixture for each test, so answers, header lines and settings don't leak
// from one test into another.
class VOZaHTTPTest : public ::testing::Test {
 protected:
  QString Url(const QString& target) const { return server.BaseUrl() + target; }

  // Runs the request and answers the message of the error it raises.
  template <class F>
  QString ErroDe(F&& f) {
    try {
      f();
    } catch (const EVOZaHTTPException& e) {
      return e.Message();
    }
    // Doesn't end the test: the empty text returned next makes the caller's checks on the message
    // fail as well. An exception of another type isn't caught here and fails the test by itself.
    ADD_FAILURE() << "no EVOZaHTTPException";
    return {};
  }

  HttpServer server;
  TVOZaHTTP http;
};

TEST_F(VOZaHTTPTest, GetClearsTheRequestMethodKeepsItAndPostSendsTheDocument) {
  server.Answer("*", HttpAnswer::Ok("ok"));

  // Left over on purpose: neither this line nor the document may reach the server, because HTTPGet
  // clears the request first.
  http.Headers().append(QStringLiteral("X-Antigo: 1"));
  http.Document() = "resto";
  http.HTTPGet(Url(QStringLiteral("/a?x=1")));
  auto r = server.LastRequest();
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.target, "/a?x=1");
  EXPECT_EQ(r.Header("Accept-Charset"), "utf-8;q=*;q=0.7");
  EXPECT_FALSE(r.HasHeader("X-Antigo"));
  EXPECT_TRUE(r.body.isEmpty());
  EXPECT_TRUE(http.Document().isEmpty());

  // The same set-up through HTTPMethod: now the header line is sent, and the document stays behind
  // only because a GET has no body.
  http.Headers().append(QStringLiteral("Authorization: Token token=\"abc\""));
  http.Document() = "sem corpo num GET";
  http.HTTPMethod(QStringLiteral("GET"), Url(QStringLiteral("/b")));
  r = server.LastRequest();
  EXPECT_EQ(r.Header("Authorization"), "Token token=\"abc\"");
  EXPECT_EQ(r.method, "GET");
  EXPECT_TRUE(r.body.isEmpty());

  // Without this the Authorization line of the previous request would go out with the POST too.
  http.Clear();
  // Accented letters and a final line break show that the body arrives byte for byte, without
  // conversion or trimming.
  http.Document() = "<env>çã</env>\r\n";
  http.Headers().append(QStringLiteral("SoapAction: \"urn:x\""));
  http.HTTPPost(Url(QStringLiteral("/c")));
  r = server.LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.body, QByteArray("<env>çã</env>\r\n"));
  // No Content-Type line was given, so this one comes from the client's MIME type setting.
  EXPECT_EQ(r.Header("Content-Type"), "text/xml; charset=utf-8");
  EXPECT_EQ(r.Header("SoapAction"), "\"urn:x\"");
  EXPECT_EQ(http.ResultCode(), 200);
  EXPECT_EQ(http.RespHTTP(), QStringLiteral("ok"));
}

TEST_F(VOZaHTTPTest, HeaderLinesCannotInjectFurtherHeaders) {
  server.Answer("*", HttpAnswer::Ok("ok"));
  http.Headers().append(QStringLiteral("X-Chave: a\r\nX-Injetado: 1"));
  http.HTTPMethod(QStringLiteral("GET"), Url(QStringLiteral("/")));
  const auto r = server.LastRequest();
  EXPECT_FALSE(r.HasHeader("X-Injetado"));
  // Only the line break is removed, so the second line ends up as part of the first one's value.
  EXPECT_EQ(r.Header("X-Chave"), "aX-Injetado: 1");
}

// A real gzip member (deflate at its best), so that a tiny body unpacks to a large one.
QByteArray GzipDeVerdade(const QByteArray& dados) {
  z_stream z{};
  // 31 is the largest window, 15, plus 16, which asks zlib for a gzip wrapper instead of its own.
  deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  // A single deflate call with Z_FINISH needs room for the complete result, and deflateBound gives
  // that upper limit; the unused rest is cut off below.
  QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
  // zlib declares its input pointer without const but only reads from it, so the cast leaves dados
  // unchanged.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  deflate(&z, Z_FINISH);
  saida.truncate(qsizetype(z.total_out));
  deflateEnd(&z);
  return saida;
}

TEST_F(VOZaHTTPTest, AnswersPastTheCapStopWithAClearMessage) {
  const QByteArray grande(2 * 1024 * 1024, 'a');
  const QByteArray compactado = GzipDeVerdade(grande);
  // Guards the meaning of the test: the compressed answer is far below the cap of 1 MiB, so only a
  // count of the unpacked bytes can stop it.
  ASSERT_LT(compactado.size(), 16 * 1024);
  server.Answer("/grande", HttpAnswer::Ok(grande));
  server.Answer("/bomba", HttpAnswer::Ok(compactado).WithHeader("Content-Encoding", "gzip"));
  server.Answer("/cabe", HttpAnswer::Ok(QByteArray(1000, 'b')));

  http.SetTamanhoMaximoResposta(1024 * 1024);
  // Asks a new client, since the one of the fixture has just been given another cap.
  EXPECT_EQ(TVOZaHTTP().TamanhoMaximoResposta(), qint64(64) * 1024 * 1024);
  for (const char* alvo : {"/grande", "/bomba"}) {
    SCOPED_TRACE(alvo);
    const QString erro = ErroDe([&] { http.HTTPGet(Url(QString::fromLatin1(alvo))); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("A resposta do servidor excede o limite de 1 MiB; a transferência foi "
                                               "interrompida.")))
        << erro.toStdString();
    // The part received before the stop is thrown away, so nobody takes a cut body for a whole
    // one.
    EXPECT_TRUE(http.RespBytes().isEmpty());
  }
  http.SetTamanhoMaximoResposta(1000);
  http.HTTPGet(Url(QStringLiteral("/cabe")));  // exactly the cap
  EXPECT_EQ(http.RespBytes().size(), 1000);
}

TEST_F(VOZaHTTPTest, CallerHeadersStayWithTheirOriginOnRedirects) {
  // Runs beside the fixture's server, so it differs in address or port and counts as another
  // origin.
  HttpServer outro;
  outro.Answer("*", HttpAnswer::Ok("outro"));
  server.Answer("/fim", HttpAnswer::Ok("fim"));
  server.Answer("/local", HttpAnswer::Redirect(302, "/fim"));
  server.Answer("/fora", HttpAnswer::Redirect(302, outro.BaseUrl().toUtf8() + "/chegou"));
  auto pedir = [&](const char* alvo) {
    http.Clear();
    http.Headers().append(QStringLiteral("Authorization: Token token=\"segredo\""));
    // HTTPGet would clear the Authorization line just added, and the test would prove nothing.
    http.HTTPMethod(QStringLiteral("GET"), Url(QString::fromLatin1(alvo)));
  };
  pedir("/local");
  // The last request is the one to /fim, after the redirect, so the header was sent again on the
  // second hop.
  EXPECT_EQ(server.LastRequest().Header("Authorization"), "Token token=\"segredo\"");
  pedir("/fora");
  EXPECT_EQ(http.RespHTTP(), QStringLiteral("outro"));
  EXPECT_FALSE(outro.LastRequest().HasHeader("Authorization"));
  // This line belongs to the client and not to the caller, so it goes to any origin.
  EXPECT_EQ(outro.LastRequest().Header("Accept-Charset"), "utf-8;q=*;q=0.7");
}

TEST(VOZaHTTPRedirecionar, NeverFromHttpsToHttpAndOriginsCompareSchemeHostAndPort) {
  struct Caso {
    const char *atual, *location, *destino;
    bool mesmaOrigem;
  };
  const QString origem = QStringLiteral("https://www.cepaberto.com/api/v3/cep?cep=1");
  // The second case differs from the origin only in letter case and a written-out default port, so
  // it still matches. In the last one a foreign host sends the client back: it counts as the same
  // origin because the comparison is with the first address, not with the current one.
  const Caso casos[] = {
      {"https://www.cepaberto.com/api/v3/cep?cep=1", "/api/v3/outro", "https://www.cepaberto.com/api/v3/outro", true},
      {"https://www.cepaberto.com/api/v3/cep", "https://WWW.cepaberto.com:443/x", "https://www.cepaberto.com:443/x", true},
      {"https://www.cepaberto.com/api/v3/cep", "https://www.cepaberto.com:8443/x", "https://www.cepaberto.com:8443/x",
       false},
      {"https://www.cepaberto.com/api/v3/cep", "https://espiao.example/x", "https://espiao.example/x", false},
      {"https://espiao.example/x", "https://www.cepaberto.com/volta", "https://www.cepaberto.com/volta", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.location);
    // Starts with the opposite of the expected value, so the check also fails if the function
    // never writes its result.
    bool mesma = !c.mesmaOrigem;
    EXPECT_EQ(TVOZaHTTP::Redirecionar(origem, QString::fromLatin1(c.atual), QString::fromLatin1(c.location), mesma),
              QString::fromLatin1(c.destino));
    EXPECT_EQ(mesma, c.mesmaOrigem);
  }
  bool mesma = true;
  try {
    TVOZaHTTP::Redirecionar(origem, origem, QStringLiteral("http://www.cepaberto.com/x?cep=1"), mesma);
    ADD_FAILURE() << "downgrade followed";
  } catch (const EVOZaHTTPException& e) {
    // The query of the address is missing from the expected text, as is the path: only the servers
    // are named.
    EXPECT_EQ(e.Message(), QStringLiteral("Redirecionamento recusado: o endereço seguro https://www.cepaberto.com "
                                          "mandou para um endereço sem criptografia (http://www.cepaberto.com)."));
  }
  // From plain HTTP anything goes, to HTTPS as well.
  EXPECT_EQ(TVOZaHTTP::Redirecionar(QStringLiteral("http://a.example/"), QStringLiteral("http://a.example/"),
                                    QStringLiteral("https://a.example/s"), mesma),
            QStringLiteral("https://a.example/s"));
  // The host is the same, but http on port 80 and https on port 443 are different origins; the
  // variable was still true before the call.
  EXPECT_FALSE(mesma);
}

TEST_F(VOZaHTTPTest, RedirectsFollowTheMethodRules) {
  server.Answer("/fim", HttpAnswer::Ok("fim"));
  server.Answer("/pasta/relativo", HttpAnswer::Ok("relativo"));
  server.Answer("/r302", HttpAnswer::Redirect(302, "/fim"));
  server.Answer("/r303", HttpAnswer::Redirect(303, "/fim"));
  server.Answer("/r307", HttpAnswer::Redirect(307, "/fim"));
  server.Answer("/r301", HttpAnswer::Redirect(301, "/fim"));
  server.Answer("/pasta/r", HttpAnswer::Redirect(302, "relativo"));

  // Each case names the method and body expected on the second hop. POST becomes GET after 301,
  // 302 and 303 and survives only 307, while PUT survives a 302 with its body. The relative
  // Location in /pasta/r must resolve inside /pasta.
  struct Caso {
    const char* metodo;
    const char* alvo;
    const char* metodoFinal;
    bool corpoFinal;
    const char* destino;
  } casos[] = {
      {"GET", "/r302", "GET", false, "/fim"},
      {"POST", "/r302", "GET", false, "/fim"},
      {"POST", "/r301", "GET", false, "/fim"},
      {"POST", "/r303", "GET", false, "/fim"},
      {"POST", "/r307", "POST", true, "/fim"},
      {"PUT", "/r302", "PUT", true, "/fim"},
      {"GET", "/pasta/r", "GET", false, "/pasta/relativo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.alvo);
    // The count below is for one case alone, so requests of earlier cases have to go.
    server.ClearRequests();
    http.Clear();
    // Set for the GET cases too, where HTTPGet must drop it.
    http.Document() = "dados";
    if (QByteArray(c.metodo) == "GET")
      http.HTTPGet(Url(QString::fromLatin1(c.alvo)));
    else if (QByteArray(c.metodo) == "POST")
      http.HTTPPost(Url(QString::fromLatin1(c.alvo)));
    else
      http.HTTPMethod(QString::fromLatin1(c.metodo), Url(QString::fromLatin1(c.alvo)));
    const auto reqs = server.Requests();
    // Has to stop the test here, because the next lines read the second entry.
    ASSERT_EQ(reqs.size(), 2);
    EXPECT_EQ(reqs[1].method, c.metodoFinal);
    EXPECT_EQ(reqs[1].target, c.destino);
    EXPECT_EQ(reqs[1].body, c.corpoFinal ? QByteArray("dados") : QByteArray());
    EXPECT_EQ(http.URLFinal(), Url(QString::fromLatin1(c.destino)));
  }
}

TEST_F(VOZaHTTPTest, AnEndlessRedirectStopsAfterElevenAndRaises) {
  server.Answer("/loop", HttpAnswer::Redirect(302, "/loop"));
  const QString msg = ErroDe([&] { http.HTTPGet(Url(QStringLiteral("/loop"))); });
  // The first request and eleven followed redirects. The twelfth answer is still a 302, which is
  // not followed and is raised as an ordinary HTTP error.
  EXPECT_EQ(server.RequestCount(), 12);
  EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro HTTP: 302 Redirect\r\n"))) << msg.toStdString();
}

TEST_F(VOZaHTTPTest, AnswerTextIsDecodedByItsCharset) {
  // The same letter in two encodings: "ã" is the two bytes C3 A3 in UTF-8 and the single byte E3
  // in the Western code page. Each case pairs one of them with a different hint about the
  // character set.
  const QByteArray utf8 = "S\xc3\xa3o Paulo";
  const QByteArray latin = "S\xe3o Paulo";
  struct Caso {
    const char* nome;
    QByteArray tipo;
    QByteArray corpo;
    bool isUTF8;
    QString esperado;
  } casos[] = {
      {"content type utf-8", "application/json; charset=UTF-8", utf8, false, QStringLiteral("São Paulo")},
      {"no charset: code page", "text/plain", latin, false, QStringLiteral("São Paulo")},
      {"IsUTF8 set", "text/plain", utf8, true, QStringLiteral("São Paulo")},
      {"html head charset", "text/html", "<html><head><meta charset=\"utf-8\"></head>" + utf8, false,
       QStringLiteral("<html><head><meta charset=\"utf-8\"></head>São Paulo")},
      {"html charset after head", "text/html", "<head></head><p charset=\"utf-8\">" + latin, false,
       QStringLiteral("<head></head><p charset=\"utf-8\">São Paulo")},
      {"xhtml declares utf-8", "application/xhtml+xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>" + utf8 + "</a>",
       false, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>São Paulo</a>")},
  };
  // The flag is set for every case because the client is shared: left on, it would decode the
  // later answers as UTF-8 regardless of their own hints.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    server.ClearAnswers();
    server.Answer("/t", HttpAnswer::Ok(c.corpo, c.tipo));
    http.SetIsUTF8(c.isUTF8);
    http.HTTPGet(Url(QStringLiteral("/t")));
    EXPECT_EQ(http.RespHTTP(), c.esperado);
  }
}

TEST_F(VOZaHTTPTest, ParseTextDecodesEntitiesAndGzipAnswersAreUnpacked) {
  HttpAnswer a = HttpAnswer::Ok("<b>P&amp;D &lt;S\xc3\xa3o&gt;</b>", "text/xml; charset=utf-8");
  a.gzip = true;
  server.Answer("/z", a);
  // Off by default; without it the entities would stay in the text as they are.
  http.SetParseText(true);
  http.HTTPGet(Url(QStringLiteral("/z")));
  EXPECT_EQ(server.LastRequest().Header("Accept-Encoding").contains("gzip"), true);
  // Shows the order of the steps: the body is unpacked, read as UTF-8, and its entities are
  // replaced. The real tags remain, and "&lt;" becomes a plain "<" beside them.
  EXPECT_EQ(http.RespHTTP(), QStringLiteral("<b>P&D <São></b>"));
}

TEST_F(VOZaHTTPTest, HttpErrorShowsStatusUrlWithoutQueryAndTheAnswerInLines) {
  server.Answer("*", HttpAnswer::Status(404, "Not Found", QByteArray(100, 'x') + "\r\nfim"));
  // The query carries a key and a password; the expected text below ends the address before the
  // question mark.
  const QString msg =
      ErroDe([&] { http.HTTPGet(Url(QStringLiteral("/consultar/cep?chave=SEGREDO&senha=s3nh4"))); });
  // The blank after the 0 is there because an HTTP error has no socket description. The 100
  // letters of the answer are broken at 80, leaving a line of 20, and the lines of the quoted
  // answer end in a line feed alone.
  const QString esperado = QStringLiteral("Erro HTTP: 404 Not Found\r\nSocket Error: 0 \r\nURL: ") +
                           Url(QStringLiteral("/consultar/cep")) + QStringLiteral("\r\n\r\nResposta HTTP:\r\n") +
                           QString(80, QLatin1Char('x')) + QLatin1Char('\n') + QString(20, QLatin1Char('x')) +
                           QLatin1Char('\n') + QStringLiteral("fim\n");
  EXPECT_EQ(msg, esperado);
  // The status can still be read after the exception.
  EXPECT_EQ(http.ResultCode(), 404);
}

TEST_F(VOZaHTTPTest, TransportFailuresRaiseAClearError) {
  HttpAnswer lento = HttpAnswer::Ok("tarde");
  // Much longer than the 500 ms allowed for this case, so the timeout comes first.
  lento.delayMs = 3000;
  server.Answer("/lento", lento);
  HttpAnswer cortado = HttpAnswer::Ok(QByteArray(5000, 'a'));
  // The answer breaks off after 100 of its 5000 bytes, which libcurl reports as a partial file.
  cortado.closeAfterBytes = 100;
  server.Answer("/cortado", cortado);
  // The length is given because the data contains zero bytes, and a plain C string would end at
  // the first one.
  HttpAnswer gzipRuim = HttpAnswer::Ok(QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff\xff\xff\xff\xff", 14))
                           .WithHeader("Content-Encoding", "gzip");
  server.Answer("/gzipruim", gzipRuim);

  HttpServer fechado;
  const QString portaFechada = fechado.BaseUrl();
  // Only the slow answer needs the short time limit; the others get one that
  // a loaded machine does not run into first.
  struct Caso {
    QString url;
    // The number is libcurl's own code as ErroHTTP prints it. Code 35 comes from speaking TLS to a
    // server that answers in plain HTTP, and code 1 from the list of allowed protocols, which
    // refuses a file address before anything is read.
    QString trecho;
    int limiteMs;
  } casos[] = {
      {Url(QStringLiteral("/lento")), QStringLiteral("Socket Error: 28 Tempo limite de conexão esgotado"), 500},
      {Url(QStringLiteral("/cortado")), QStringLiteral("Socket Error: 18 Conexão interrompida"), 10000},
      {Url(QStringLiteral("/gzipruim")), QStringLiteral("Socket Error: 61 Resposta compactada inválida"), 10000},
      {QStringLiteral("https://127.0.0.1:%1/tls").arg(server.Port()), QStringLiteral("Socket Error: 35 Falha na conexão segura (TLS)"), 10000},
      {QStringLiteral("file:///etc/passwd"), QStringLiteral("Socket Error: 1 Protocolo não suportado"), 10000},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.url.toStdString());
    http.SetTimeOut(c.limiteMs);
    const QString msg = ErroDe([&] { http.HTTPGet(c.url); });
    // The status reads 0 in every case, even if a status line arrived before the transfer failed.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Erro HTTP: 0 \r\n"))) << msg.toStdString();
    EXPECT_TRUE(msg.contains(c.trecho)) << msg.toStdString();
  }
}

TEST_F(VOZaHTTPTest, ProxySettingsAreUsedAndItsPasswordNeverShown) {
  // Registered under the full address because a client sends the complete URL to a proxy, not just
  // the path. The name in it isn't resolved by the client, and the 502 provides the error message
  // to inspect.
  server.Answer("http://cep.exemplo.com.br/ws/01001000/xml", HttpAnswer::Status(502, "Bad Gateway", "proxy"));
  http.SetProxyHost(QStringLiteral("127.0.0.1"));
  http.SetProxyPort(QString::number(server.Port()));
  http.SetProxyUser(QStringLiteral("usuario"));
  http.SetProxyPass(QStringLiteral("p@ss"));
  const QString msg = ErroDe([&] { http.HTTPGet(QStringLiteral("http://cep.exemplo.com.br/ws/01001000/xml")); });
  const auto r = server.LastRequest();
  EXPECT_EQ(r.target, "http://cep.exemplo.com.br/ws/01001000/xml");
  // Basic authentication, libcurl's default for proxies: user and password joined by a colon and
  // written in Base64.
  EXPECT_EQ(r.Header("Proxy-Authorization"), "Basic " + QByteArray("usuario:p@ss").toBase64());
  EXPECT_TRUE(msg.contains(QStringLiteral("URL: http://cep.exemplo.com.br/ws/01001000/xml\r\n")));
  EXPECT_FALSE(msg.contains(QStringLiteral("p@ss")));
  // The user name is hidden as well as the password, as both are in TextosSigilosos.
  EXPECT_FALSE(msg.contains(QStringLiteral("usuario")));
}

// Every transport failure a user reads is told in Portuguese; a code
// without words of its own is named by its number, never in the library's English.
TEST(VOZaHTTPDescricaoErroCurl, PortugueseForEveryCode) {
  EXPECT_EQ(DescricaoErroCurl(CURLE_USE_SSL_FAILED),
            QStringLiteral("O servidor não oferece conexão segura (STARTTLS); nada foi enviado a ele"));
  EXPECT_EQ(DescricaoErroCurl(CURLE_LOGIN_DENIED), QStringLiteral("Usuário ou senha recusados pelo servidor"));
  // Starts at 1 because 0 means success; CURL_LAST is one past the highest code. The loop follows
  // the installed libcurl, so a code added there is covered too.
  for (int codigo = 1; codigo < CURL_LAST; ++codigo) {
    const QString d = DescricaoErroCurl(codigo);
    EXPECT_NE(d, QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(codigo)))) << codigo;
  }
  // A code without a text of its own, so the default branch must show its number.
  EXPECT_EQ(DescricaoErroCurl(CURLE_TFTP_NOSUCHUSER), QStringLiteral("Falha de comunicação com o servidor (código 74)"));
}

TEST(VOZaHTTPAjustaParam, EncodesCodePageBytes) {
  // The expected bytes are those of the Western code page: "ã" is E3 and "€" is 80, where UTF-8
  // would give two and three bytes. Blanks alone trim to an empty text, and the characters allowed
  // in an address pass unchanged.
  struct Caso {
    QString entrada;
    QString saida;
  } casos[] = {
      {QStringLiteral("São Paulo"), QStringLiteral("S%E3o%20Paulo")},
      {QStringLiteral("  a&b=c/d?e#f+g  "), QStringLiteral("a%26b%3Dc%2Fd%3Fe%23f%2Bg")},
      {QStringLiteral("   "), QString()},
      {QStringLiteral("Rua-1_2.3~"), QStringLiteral("Rua-1_2.3~")},
      {QStringLiteral("€%"), QStringLiteral("%80%25")},
  };
  for (const auto& c : casos) EXPECT_EQ(TVOZaHTTP::AjustaParam(c.entrada), c.saida) << c.entrada.toStdString();
  // AjustaParam would give "a" here; CodificarURL doesn't trim, so each outer blank becomes "%20".
  EXPECT_EQ(TVOZaHTTP::CodificarURL(QStringLiteral(" a ")), QStringLiteral("%20a%20"));
}

}  // namespace
