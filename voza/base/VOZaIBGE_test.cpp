/*
 * Drives the city and state lookup against a local HTTP server with canned answers and a cache
 * file in a temporary folder. The fixture registers the answers and points the object at both; a
 * test then searches, and reads the recorded requests to tell what came from the network and what
 * from the cache. A second object prepared on the same folder stands for a later run of the
 * program, seeing just what the first one saved. The remaining tests cover line parsing, cache
 * events, expiry, batching, broken answers and failed writes.
 */
#include "voza/base/VOZaIBGE.h"

#include "testsupport/DiscoCheio.h"
#include "testsupport/Golden.h"
#include "testsupport/HttpServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::HttpAnswer;
using testsupport::HttpServer;
using testsupport::ReadTestData;

namespace {

const QByteArray kJson = "application/json;charset=utf-8";

// The API sends its bodies gzip-packed; the states come packed by the
// transport (Content-Encoding), the rest as packed bodies.
HttpAnswer Comprimida(const QByteArray& corpo) { return HttpAnswer::Ok(HttpServer::Gzip(corpo), kJson); }
HttpAnswer ComprimidaNoTransporte(const QByteArray& corpo) {
  HttpAnswer a = HttpAnswer::Ok(corpo, kJson);
  a.gzip = true;
  return a;
}

// gtest builds a new fixture for each test, so the folder, the request list and the loaded cities
// start empty every time.
class VOZaIBGETest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body. One test also calls this by hand to
  // register the routes a second time, so it must stay repeatable.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    server.Answer("GET", "/api/v1/localidades/estados/", ComprimidaNoTransporte(ReadTestData("ibge_estados.json")));
    server.Answer("GET", "/api/v1/localidades/municipios", Comprimida(ReadTestData("ibge_municipios.json")));
    server.Answer("GET", "/api/v1/localidades/estados/35/municipios",
                  Comprimida(ReadTestData("ibge_municipios_35.json")));
    // The wildcard takes any list of state codes; the exact list is checked from the recorded
    // target. %7C is the encoded "|".
    server.Answer("GET", "/api/v1/pesquisas/indicadores/48980%7C48985/resultados/*",
                  Comprimida(ReadTestData("ibge_estatisticas_uf.json")));
    server.Answer("GET", "/api/v1/pesquisas/indicadores/29167%7C29171/resultados/3550308%7C",
                  Comprimida(ReadTestData("ibge_estatisticas_3550308.json")));
    Preparar(ibge);
  }

  // Every object under test must pass here before its first lookup, otherwise it would ask the
  // public service and use the cache beside the program. All prepared objects share one cache
  // file.
  void Preparar(TVOZaIBGE& c) {
    c.SetServidor(server.BaseUrl());
    c.SetCacheArquivo(Cache());
  }
  QString Cache() const { return pasta.filePath(QStringLiteral("VOZaIBGE.txt")); }

  // The targets are compared undecoded, so expected values spell the separator as %7C.
  QStringList Alvos() const {
    QStringList alvos;
    for (const auto& r : server.Requests()) alvos << QString::fromLatin1(r.target);
    return alvos;
  }

  // Gives the message of the expected exception. An exception of another type passes through and
  // fails the test; when none comes, a failure is recorded and the empty text returned lets the
  // caller go on.
  template <class F>
  QString ErroIBGE(F&& f) {
    try {
      f();
    } catch (const EVOZaIBGEException& e) {
      return e.Message();
    }
    ADD_FAILURE() << "no EVOZaIBGEException";
    return {};
  }

  // Members are destroyed in reverse order, so the object goes first, while its server and folder
  // still exist.
  QTemporaryDir pasta;
  HttpServer server;
  TVOZaIBGE ibge;
};

TEST_F(VOZaIBGETest, CacheHoldsTheLinesAfterALookupAndTheNextLookupNeedsNoNetwork) {
  // An exact search without a state needs all cities, hence one request for the states and one for
  // every city, the first two targets below.
  ASSERT_EQ(ibge.BuscarPorNome(QStringLiteral("São Paulo"), QString(), true), 1);
  ibge.ObterEstatisticasUF();
  ibge.ObterEstatisticasCidade(3550308);
  EXPECT_EQ(Alvos(), QStringList({QStringLiteral("/api/v1/localidades/estados/"),
                                  QStringLiteral("/api/v1/localidades/municipios"),
                                  QStringLiteral("/api/v1/pesquisas/indicadores/48980%7C48985/resultados/"
                                                 "11%7C12%7C13%7C14%7C15%7C16%7C17%7C21%7C22%7C23%7C24%7C25%7C26%7C"
                                                 "27%7C28%7C29%7C31%7C32%7C33%7C35%7C41%7C42%7C43%7C50%7C51%7C52%7C53%7C"),
                                  QStringLiteral("/api/v1/pesquisas/indicadores/29167%7C29171/resultados/3550308%7C")}));

  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Compared byte by byte, so line order, character encoding and line ends count as well as the
  // values.
  EXPECT_BYTES_EQ(ReadTestData("ibge_cache_esperado.txt"), f.readAll());

  // From here the request count covers the second object alone; the zero at the end proves that
  // the cache answered everything.
  server.ClearRequests();
  TVOZaIBGE outro;
  Preparar(outro);
  // Needed for the lower-case "bom jesus" below to match "Bom Jesus".
  outro.SetIgnorarCaixaEAcentos(true);
  ASSERT_EQ(outro.BuscarPorCodigo(3550308), 1);
  const TVOZaIBGECidade* sp = outro.Cidades().Items(0);
  EXPECT_EQ(sp->Municipio(), QStringLiteral("São Paulo"));
  EXPECT_EQ(sp->UF(), QStringLiteral("SP"));
  EXPECT_EQ(sp->Populacao(), 12252023);
  EXPECT_DOUBLE_EQ(sp->Area(), 1521.11);
  EXPECT_EQ(outro.BuscarPorNome(QStringLiteral("bom jesus"), QStringLiteral("rs"), true), 1);
  EXPECT_EQ(outro.Cidades().Items(0)->CodMunicipio(), 4302204);
  const int i = outro.ListaUFs().Find(35);
  ASSERT_GE(i, 0);
  EXPECT_EQ(outro.ListaUFs().Items(i)->Populacao(), 45919049);
  EXPECT_EQ(server.RequestCount(), 0);
}

// The first two digits of a city code are its state: 3550308 leads to the request for state 35,
// 3509999 falls in the same state, and 9950308 fails because there is no state 99.
TEST_F(VOZaIBGETest, SearchByCodeLoadsOnlyThatState) {
  int avisos = 0;
  ibge.OnBuscaEfetuada = [&](TVOZaIBGE* sender) {
    EXPECT_EQ(sender, &ibge);
    ++avisos;
  };
  ASSERT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  EXPECT_EQ(ibge.Cidades().Items(0)->Municipio(), QStringLiteral("São Paulo"));
  EXPECT_EQ(Alvos(), QStringList({QStringLiteral("/api/v1/localidades/estados/"),
                                  QStringLiteral("/api/v1/localidades/estados/35/municipios")}));
  EXPECT_EQ(ibge.BuscarPorCodigo(3509999), 0);  // state already loaded: no request
  EXPECT_EQ(server.RequestCount(), 2);
  // The search that found nothing also raised the event.
  EXPECT_EQ(avisos, 2);

  EXPECT_EQ(ErroIBGE([&] { ibge.BuscarPorCodigo(9950308); }), QStringLiteral("Código da UF: 99 inválido"));
  EXPECT_EQ(ErroIBGE([&] { ibge.BuscarPorCodigo(0); }), QStringLiteral("Código do Município deve ser informado"));
}

// One object runs all rows, so changing the case-and-accent setting must also take effect on names
// already loaded: "SAO PAULO" is found in the first row and no longer in the second.
TEST_F(VOZaIBGETest, SearchByName) {
  struct Caso {
    bool ignorar;
    QString cidade;
    QString uf;
    bool exata;
    QList<int> codigos;
  } casos[] = {
      {true, QStringLiteral("SAO PAULO"), QString(), true, {3550308}},
      {false, QStringLiteral("SAO PAULO"), QString(), true, {}},
      {false, QStringLiteral("São Paulo"), QString(), true, {3550308}},
      {false, QStringLiteral("Bom Jesus"), QStringLiteral("RS"), true, {4302204}},
      {false, QStringLiteral("Bom Jesus"), QStringLiteral("PI"), true, {2201903}},
      {false, QStringLiteral("Bom Jesus"), QString(), false, {2201903, 4302204, 2903904}},
      {true, QStringLiteral("bo"), QString(), false, {5101837, 1400100, 2201903, 4302204, 2903904}},
      {false, QStringLiteral("zzz"), QString(), false, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cidade.toStdString() + "/" + c.uf.toStdString());
    ibge.SetIgnorarCaixaEAcentos(c.ignorar);
    ASSERT_EQ(ibge.BuscarPorNome(c.cidade, c.uf, c.exata), c.codigos.size());
    QList<int> achados;
    for (int i = 0; i < ibge.Cidades().Count(); ++i) achados << ibge.Cidades().Items(i)->CodMunicipio();
    // Order matters: the codes are listed as the search returns them, which is not numeric order.
    EXPECT_EQ(achados, c.codigos);
  }
  // Every state's cities came in one request, and only once.
  EXPECT_EQ(Alvos().count(QStringLiteral("/api/v1/localidades/municipios")), 1);

  EXPECT_EQ(ErroIBGE([&] { ibge.BuscarPorNome(QStringLiteral("  "), QString(), true); }),
            QStringLiteral("Nome do Município deve ser informado"));
  // The message quotes the state as typed, with its trailing blank, hence the two spaces before
  // "não".
  EXPECT_EQ(ErroIBGE([&] { ibge.BuscarPorNome(QStringLiteral("X"), QStringLiteral("zz "), true); }),
            QStringLiteral("UF zz  não encontrada"));
}

TEST(VOZaIBGELinhas, CacheLinesReadAndWrite) {
  TVOZaIBGEUF uf;
  // The area is read with a decimal comma too, but written with a point: 248219,481 comes back as
  // 248219.481.
  uf.SetAsString(QStringLiteral("35|SP|São Paulo|SE|Sudeste|248219,481|45919049"));
  EXPECT_EQ(uf.CodUF(), 35);
  EXPECT_EQ(uf.Regiao(), QStringLiteral("Sudeste"));
  EXPECT_EQ(uf.AsString(), QStringLiteral("35|SP|São Paulo|SE|Sudeste|248219.481|45919049"));

  TVOZaIBGECidade cidade;
  cidade.SetAsString(QStringLiteral("3550308|São Paulo|35|SP|1521.11|12252023"));
  EXPECT_EQ(cidade.CodMunicipio(), 3550308);
  EXPECT_EQ(cidade.AsString(), QStringLiteral("3550308|São Paulo|35|SP|1521.11|12252023"));

  // In turn: too few fields, a letter in the code, an area that is no number, and a population
  // with decimals.
  const QString ufsRuins[] = {QStringLiteral("35|SP"), QStringLiteral("3X|SP|São Paulo|SE|Sudeste|1|2"),
                              QStringLiteral("35|SP|São Paulo|SE|Sudeste|abc|2"),
                              QStringLiteral("35|SP|São Paulo|SE|Sudeste|1|2.5")};
  for (const QString& l : ufsRuins) {
    try {
      uf.SetAsString(l);
      ADD_FAILURE() << l.toStdString();
    } catch (const EVOZaIBGEException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Linha de UF inválida: ") + l);
    }
  }
  try {
    // Five fields where a city line has six; the population is absent.
    cidade.SetAsString(QStringLiteral("3550308|São Paulo|35|SP|1521.11"));
    ADD_FAILURE();
  } catch (const EVOZaIBGEException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Linha de Cidade inválida: 3550308|São Paulo|35|SP|1521.11"));
  }
}

TEST_F(VOZaIBGETest, BadCacheLinesAreSkippedAndCacheEventsReplaceTheFile) {
  QStringList linhas;
  for (int uf : {11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35, 41, 42, 43, 50, 51, 52,
                 53})
    linhas << QStringLiteral("%1|U%2|Estado %1|R|Região|0|0").arg(uf).arg(uf);
  // Among the good city line stand a state line cut short, a city with "x" as its area, and plain
  // rubbish. Each bad line may cost only itself.
  linhas << QStringLiteral("35|SP") << QStringLiteral("3550308|São Paulo|35|SP|1521.11|12252023")
         << QStringLiteral("3509502|Campinas|35|SP|x|1") << QStringLiteral("lixo");
  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Latin-1 gives one byte per character, the form in which these tests hand accented names to the
  // cache reader.
  f.write(linhas.join(QStringLiteral("\r\n")).toLatin1());
  f.close();

  // Campinas is absent because its line was dropped, and the search does not turn to the network
  // for it.
  EXPECT_EQ(ibge.BuscarPorNome(QStringLiteral("Campinas"), QString(), true), 0);
  EXPECT_EQ(ibge.BuscarPorNome(QStringLiteral("São Paulo"), QString(), true), 1);
  EXPECT_EQ(ibge.ListaUFs().Count(), 27);
  EXPECT_EQ(server.RequestCount(), 0);

  // A handler that reads the cache itself; and one that keeps the file from being written.
  TVOZaIBGE outro;
  Preparar(outro);
  // With the file gone, only the handler can supply lines, and the last check can show that saving
  // did not create it again.
  QFile::remove(Cache());
  outro.OnLerCache = [&](QStringList& conteudo, bool& tratado) {
    conteudo = linhas;
    tratado = true;
  };
  QStringList gravadas;
  outro.OnGravarCache = [&](QStringList& conteudo, bool& tratado) {
    gravadas = conteudo;
    tratado = true;
  };
  EXPECT_EQ(outro.BuscarPorCodigo(3550308), 1);
  EXPECT_EQ(server.RequestCount(), 0);
  outro.ObterEstatisticasCidade(3550308);
  // value() gives an empty text when the list is too short, so a missing line fails the comparison
  // instead of stopping the program. State 35 is expected first, with its city right after it,
  // although it was not first in the lines read.
  EXPECT_EQ(gravadas.value(0), QStringLiteral("35|U35|Estado 35|R|Região|0|0"));
  EXPECT_EQ(gravadas.value(1), QStringLiteral("3550308|São Paulo|35|SP|1521.11|12252023"));
  EXPECT_FALSE(QFile::exists(Cache()));
}

TEST_F(VOZaIBGETest, ExpiredCacheIsDeletedAndDataFetchedAgain) {
  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("35|SP|S\xe3o Paulo|SE|Sudeste|0|0\r\n3550308|S\xe3o Paulo|35|SP|0|0\r\n");
  // The bytes must reach the file before its time is set back; a later write would make it look
  // new again.
  f.flush();
  f.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime);
  f.close();
  ibge.SetCacheDiasValidade(1);
  // The file is three days old against a limit of one, so loading deletes it and leaves the lists
  // empty, before any search.
  ibge.CarregarCache();
  EXPECT_FALSE(QFile::exists(Cache()));
  EXPECT_EQ(ibge.ListaCidades().Count(), 0);
  EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  // The states and the cities of state 35, the same two requests as with no cache at all.
  EXPECT_EQ(server.RequestCount(), 2);
  EXPECT_TRUE(QFile::exists(Cache()));
}

// Sixty cities must be asked for as 25, 25 and 10. Their codes run from 4300001 (i = 0) to 4300591
// (i = 59).
TEST_F(VOZaIBGETest, StatisticsOfAStateGoInBatchesOfTwentyFive) {
  QJsonArray cidades;
  for (int i = 0; i < 60; ++i) {
    const QJsonObject uf{{"id", 43}, {"sigla", "RS"}};
    cidades.append(QJsonObject{{"id", 4300000 + i * 10 + 1},
                               {"nome", QStringLiteral("Cidade %1").arg(i)},
                               {"microrregiao", QJsonObject{{"mesorregiao", QJsonObject{{"UF", uf}}}}}});
  }
  server.Answer("GET", "/api/v1/localidades/estados/43/municipios",
                Comprimida(QJsonDocument(cidades).toJson(QJsonDocument::Compact)));
  // Each batch answers the population of its cities: the locality is the code without its check digit.
  server.Answer("GET", "/api/v1/pesquisas/indicadores/29167%7C29171/resultados/*",
                testsupport::HttpServer::Handler([](const testsupport::HttpRequest& r) {
                  QJsonArray res;
                  // Every code is followed by "|", so the split leaves an empty last piece, which
                  // is skipped.
                  for (const QByteArray& cod : QByteArray::fromPercentEncoding(r.target.mid(r.target.lastIndexOf('/') + 1)).split('|'))
                    if (!cod.isEmpty())
                      res.append(QJsonObject{{"localidade", QString::fromLatin1(cod.left(6))},
                                             {"res", QJsonObject{{"2022", QString::fromLatin1(cod.left(6))}}}});
                  const QJsonArray corpo{QJsonObject{{"id", 29171}, {"res", res}}};
                  return Comprimida(QJsonDocument(corpo).toJson(QJsonDocument::Compact));
                }));
  int gravacoes = 0;
  // Tratado stays false, so the handler only counts and the file is still written, as the end of
  // the test needs.
  ibge.OnGravarCache = [&](QStringList&, bool&) { ++gravacoes; };
  ibge.ObterEstatisticasCidadesUF(QStringLiteral("RS"));

  QList<int> lotes;
  // One %7C separates the two indicators and one follows each city code: 26 in the target mean 25
  // cities.
  for (const auto& r : server.Requests())
    if (r.target.startsWith("/api/v1/pesquisas/")) lotes << static_cast<int>(r.target.count("%7C")) - 1;
  EXPECT_EQ(lotes, QList<int>({25, 25, 10}));
  EXPECT_EQ(gravacoes, 5);  // the cities' load, the three batches (event only) and the final save
  const int i = ibge.ListaCidades().Find(4300591);
  ASSERT_GE(i, 0);
  // The handler answers with the first six digits of the code as population, so 4300591 must hold
  // 430059; a mix-up between cities would show.
  EXPECT_EQ(ibge.ListaCidades().Items(i)->Populacao(), 430059);
  EXPECT_EQ(ibge.CacheArquivo(), Cache());
  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("4300591|Cidade 59|43|RS|0|430059\r\n"));
}

TEST_F(VOZaIBGETest, BrokenOrMalformedAnswersGiveAClearError) {
  // The object case is valid JSON, but not the expected list. The corrupt case keeps 12 bytes,
  // enough for the 10-byte gzip header, so the failure comes from the packed data after it.
  struct Caso {
    const char* nome;
    HttpAnswer resposta;
    QString trecho;
  } casos[] = {
      {"not JSON", Comprimida("<html>manutenção</html>"), QStringLiteral("Resposta inválida do serviço do IBGE")},
      {"plain JSON object", HttpAnswer::Ok("{\"erro\":1}", kJson), QStringLiteral("Resposta inválida do serviço do IBGE")},
      {"corrupt gzip", HttpAnswer::Ok(HttpServer::Gzip("[]").left(12) + "\x01\x02\x03\x04\x05\x06\x07\x08", kJson),
       QStringLiteral("dados compactados corrompidos")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    server.ClearAnswers();
    server.Answer("GET", "/api/v1/localidades/estados/", c.resposta);
    // A new object per case, so that nothing loaded earlier can hide the bad answer.
    TVOZaIBGE novo;
    Preparar(novo);
    const QString msg = ErroIBGE([&] { novo.ObterUFs(); });
    EXPECT_TRUE(msg.contains(c.trecho)) << msg.toStdString();
  }

  // A bad answer loses nothing that was already loaded.
  server.ClearAnswers();
  server.Answer("GET", "/api/v1/localidades/municipios", Comprimida("[{\"id\":"));
  // This registers the route of all cities again; the broken answer, registered first, must be the
  // one served for the error below to occur.
  SetUp();  // the other routes, after the broken one
  EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 1);
  EXPECT_THROW(ibge.ObterCidades(), EVOZaIBGEException);
  // These are the two cities loaded for state 35 before the failure.
  EXPECT_EQ(ibge.ListaCidades().Count(), 2);
  EXPECT_EQ(ibge.BuscarPorCodigo(3550308), 1);

  server.ClearAnswers();
  HttpAnswer cortada = Comprimida(ReadTestData("ibge_estados.json"));
  // A connection cut short is a transport error and keeps its own exception type, unlike a
  // complete body that cannot be used.
  cortada.closeAfterBytes = 40;
  server.Answer("GET", "/api/v1/localidades/estados/", cortada);
  TVOZaIBGE novo;
  Preparar(novo);
  EXPECT_THROW(novo.ObterUFs(), EVOZaHTTPException);
}

TEST_F(VOZaIBGETest, NamesWithLineBreaksOrBarsCannotAddOrRemoveCitiesInTheCache) {
  // The service names two cities with a break and a bar of their own.
  QJsonArray cidades = QJsonDocument::fromJson(ReadTestData("ibge_municipios.json")).array();
  const int total = int(cidades.size());
  // toObject() gives copies, so the changed objects must be put back into the array below.
  QJsonObject primeira = cidades[0].toObject(), segunda = cidades[1].toObject();
  // Written raw, the break would split the line, and its second half would read as a valid city
  // 3599999 of state 35.
  const QString quebra = QStringLiteral("Aracaju\r\n3599999|Cidade Inventada|35|SP|1|1");
  // The backslashes, one of them last in the name, check that text resembling an escape also comes
  // back unchanged.
  const QString barras = QStringLiteral("Belo|Horizonte\\p\\");
  primeira[QStringLiteral("nome")] = quebra;
  segunda[QStringLiteral("nome")] = barras;
  cidades[0] = primeira;
  cidades[1] = segunda;
  server.ClearAnswers();
  server.Answer("GET", "/api/v1/localidades/estados/", ComprimidaNoTransporte(ReadTestData("ibge_estados.json")));
  server.Answer("GET", "/api/v1/localidades/municipios", Comprimida(QJsonDocument(cidades).toJson()));
  // The result is not checked, since the name now holds more than "Aracaju"; the search serves to
  // load the states and all cities.
  ibge.BuscarPorNome(QStringLiteral("Aracaju"), QString(), true);
  ibge.SalvarCache();

  TVOZaIBGE outro;
  Preparar(outro);
  server.ClearRequests();
  ASSERT_EQ(outro.BuscarPorCodigo(2800308), 1);
  EXPECT_EQ(outro.Cidades().Items(0)->Municipio(), quebra);
  ASSERT_EQ(outro.BuscarPorCodigo(3106200), 1);
  EXPECT_EQ(outro.Cidades().Items(0)->Municipio(), barras);
  EXPECT_EQ(outro.BuscarPorCodigo(3599999), 0);
  // An unchanged total shows that no line was split into two cities and none was dropped.
  EXPECT_EQ(outro.ListaCidades().Count(), total);
  EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(VOZaIBGETest, ACacheWriteThatFailsKeepsTheOldCache) {
  ibge.BuscarPorCodigo(3550308);
  QFile f(Cache());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray antes = f.readAll();
  f.close();
  // With an empty old cache, the comparison at the end would prove nothing.
  ASSERT_FALSE(antes.isEmpty());
  testsupport::DiscoCheio cheio(10);
  const QString erro = ErroIBGE([&] { ibge.SalvarCache(); });
  EXPECT_TRUE(erro.contains(QStringLiteral("não há espaço livre no disco"))) << erro.toStdString();
  // Opened again by name, so this reads whatever file stands there after the failed save.
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);
  // Hidden files are listed too, because temporary files here have names starting with a dot; none
  // may be left.
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("VOZaIBGE.txt")});
}

TEST(VOZaIBGEArquivo, CacheNameWithoutFolderIsBesideTheProgramAndSavingChecksTheName) {
  TVOZaIBGE ibge;
  EXPECT_EQ(ibge.CacheArquivo(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("VOZaIBGE.txt")));
  try {
    // A name of blanks alone counts as no name.
    ibge.SalvarCidades(QStringLiteral("  "));
    ADD_FAILURE();
  } catch (const EVOZaIBGEException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nome do Arquivo não informado"));
  }
  QTemporaryDir pasta;
  const QString existente = pasta.filePath(QStringLiteral("x.txt"));
  // The temporary QFile closes at the end of the statement, leaving an empty file whose mere
  // existence must stop the save.
  QFile(existente).open(QIODevice::WriteOnly);
  try {
    ibge.SalvarCidades(existente, false);
    ADD_FAILURE();
  } catch (const EVOZaIBGEException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Arquivo %1 já existente").arg(existente));
  }
}

}  // namespace
