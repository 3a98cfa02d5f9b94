#include "shell/UAtualizacao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UString.h"
#include "core/UValidadores.h"
#include "core/uDTL.h"
#include "shell/UConfig.h"
#include "testsupport/DialogHook.h"
#include "testsupport/HttpServer.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrlQuery>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::HttpAnswer;
using testsupport::HttpRequest;

namespace {

QByteArray Le32(quint32 v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return b;
}

// An update package: one zlib stream with the count, then name and data of each file.
QByteArray Pacote(const QList<QPair<QByteArray, QByteArray>>& arquivos) {
  QByteArray claro = Le32(static_cast<quint32>(arquivos.size()));
  for (const auto& [nome, dados] : arquivos)
    claro += Le32(static_cast<quint32>(nome.size())) + nome + Le32(static_cast<quint32>(dados.size())) + dados + '\0';
  return qCompress(claro).mid(4);  // qCompress puts the length before the zlib stream
}

struct ParDeChaves {
  EVP_PKEY* chave = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  ~ParDeChaves() { EVP_PKEY_free(chave); }
  QByteArray PublicaBase64() const {
    unsigned char* der = nullptr;
    const int n = i2d_PUBKEY(chave, &der);
    QByteArray r(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    return r.toBase64();
  }
  QByteArray Assinar(const QByteArray& dados) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, chave);
    size_t n = 0;
    const auto* d = reinterpret_cast<const unsigned char*>(dados.constData());
    EVP_DigestSign(ctx, nullptr, &n, d, static_cast<size_t>(dados.size()));
    QByteArray sig(static_cast<qsizetype>(n), '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(sig.data()), &n, d, static_cast<size_t>(dados.size()));
    EVP_MD_CTX_free(ctx);
    return sig;
  }
};

class AtualizadorTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(temp.isValid());
    qputenv("TEMP", temp.path().toUtf8());
    db = connection();
    testsupport::Exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(50) NOT NULL, "
                                         "chave VARCHAR(50) NOT NULL, valor VARCHAR(500) NOT NULL, PRIMARY KEY (grupo, chave))"));
    testsupport::Exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS block (serial VARCHAR(50) NOT NULL, PRIMARY KEY (serial))"));
    testsupport::Exec(db, QStringLiteral("DELETE FROM configuracoes"));
    testsupport::Exec(db, QStringLiteral("DELETE FROM block"));
    SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), server.BaseUrl() + QStringLiteral("/services.php"),
              false, db);

    TConfigIni::DeleteInstance();
    ArquivoEmpresa = temp.filePath(QStringLiteral("TARV Teste.cfg"));
    TConfigIni::GetInstance()->GravarValor(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"),
                                           QString::fromLatin1(chaves.PublicaBase64()));
    Empresa.CNPJ = QStringLiteral("12345678000195");
    CodigoSistema = 4321;

    saida = temp.filePath(QStringLiteral("saida.txt"));
    DefinirPacote(Pacote({{"Atualizador.exe", Script()}, {"Tarv.bin", "programa novo"}}));

    server.Answer("POST", "/services.php", HttpAnswer::Ok(server.BaseUrl().toUtf8() + "/www.tarv.com/linha"));
    server.Answer("POST", "/www.tarv.com/linha", [this](const HttpRequest& r) {
      linhaRecebida = r.body;
      return HttpAnswer::Ok(resposta.toUtf8());
    });
    server.Answer("GET", "/pacote.zlib", [this](const HttpRequest&) { return HttpAnswer::Ok(pacote, "application/octet-stream"); });
    server.Answer("GET", "/pacote.zlib.sig",
                  [this](const HttpRequest&) { return HttpAnswer::Ok(assinatura, "application/octet-stream"); });

    at.SetConector(db);
    at.PermitirHttpLocal = true;
    at.TemInternet = [] { return true; };
    at.Terminar = [this] { ++terminou; };
  }
  void TearDown() override {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    qunsetenv("TEMP");
  }

  // The outside updater: writes its arguments and the connection file it got.
  QByteArray Script() const {
    return "#!/bin/sh\n{ for a in \"$@\"; do echo \"$a\"; done; echo ---; cat \"$6\"; } > '" + saida.toUtf8() +
           ".tmp'\nmv '" + saida.toUtf8() + ".tmp' '" + saida.toUtf8() + "'\n";
  }

  // The service's answer for a package: two key characters, then the MD5 and the address enciphered.
  void DefinirPacote(const QByteArray& dados, const QByteArray& md5 = {}) {
    pacote = dados;
    assinatura = chaves.Assinar(dados);
    const QString hash = md5.isEmpty() ? QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex())
                                       : QString::fromLatin1(md5);
    const QString& tabela = UValidadores::TabelaTeclado();
    const int a = 6, b = 3;
    resposta = QString(tabela.at(a - 1)) + tabela.at(b - 1) +
               UValidadores::Criptografar(hash + server.BaseUrl() + QStringLiteral("/pacote.zlib"), b, a);
  }

  QStringList SaidaDoAtualizador() {
    QElapsedTimer t;
    t.start();
    while (!QFileInfo::exists(saida) && t.elapsed() < 10000) QThread::msleep(20);
    QFile f(saida);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  }

  QStringList Travas() {
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT serial FROM block"));
    QStringList r;
    while (q.next()) r << q.value(0).toString();
    return r;
  }

  testsupport::HttpServer server;
  testsupport::DialogHook hook;
  QTemporaryDir temp;
  QSqlDatabase db;
  ParDeChaves chaves;
  QByteArray pacote, assinatura, linhaRecebida;
  QString resposta, saida;
  int terminou = 0;
  TAtualizador at;
};

TEST_F(AtualizadorTest, AGoodPackageLocksTheDatabaseAndHandsOverWithoutSecretsOnTheCommandLine) {
  TRetornoAtualizacao r;
  at.Execute(Manual, r);
  EXPECT_EQ(r.Situacao, saAtualizando);
  EXPECT_EQ(r.Mensagem, QStringLiteral("Fazendo download."));
  EXPECT_EQ(terminou, 1);
  EXPECT_EQ(Travas(), QStringList{SerialDaMaquina()});
  EXPECT_TRUE(at.ChecaPermissaoConexao());
  EXPECT_EQ(TConfigIni::GetInstance()->UltChecAtualizacao(), QDate::currentDate());

  // The identification line: key characters, then CNPJ!product!version enciphered, URL-encoded.
  const qsizetype ini = linhaRecebida.indexOf("\r\n\r\n") + 4;
  const QString linha = QUrl::fromPercentEncoding(linhaRecebida.mid(ini, linhaRecebida.indexOf("\r\n", ini) - ini));
  const QString& tabela = UValidadores::TabelaTeclado();
  const int a = static_cast<int>(tabela.indexOf(linha.at(0))) + 1, b = static_cast<int>(tabela.indexOf(linha.at(1))) + 1;
  EXPECT_GE(a, 5);
  EXPECT_LE(a, 8);
  EXPECT_GE(b, 1);
  EXPECT_LE(b, 5);
  EXPECT_EQ(UValidadores::Descriptografar(linha.mid(2), b, a),
            QStringLiteral("12345678000195!TARV!") + VersaoDoArquivo(QCoreApplication::applicationFilePath()));

  const QStringList saidaAt = SaidaDoAtualizador();
  ASSERT_GE(saidaAt.size(), 8) << saidaAt.join('\n').toStdString();
  const QString pasta = QFileInfo(at.ArquivoDestino()).absolutePath();
  EXPECT_EQ(saidaAt[0], db.hostName());
  EXPECT_EQ(saidaAt[1], QString::number(db.port()));
  EXPECT_EQ(saidaAt[2], db.databaseName());
  EXPECT_EQ(saidaAt[4], TAtualizador::PastaParaLinhaDeComando(QCoreApplication::applicationDirPath() + QStringLiteral("/")));
  // The login came through an inherited pipe; no file anywhere in the folders keeps it.
  EXPECT_TRUE(saidaAt[5].startsWith(QStringLiteral("/dev/fd/"))) << saidaAt[5].toStdString();
  for (const QString& raiz : {pasta, temp.path()}) {
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString nome = it.next();
      if (nome == saida) continue;  // what the test's own updater wrote
      QFile f(nome);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      const QByteArray conteudo = f.readAll();
      EXPECT_FALSE(conteudo.contains("usuario=")) << nome.toStdString();
      if (!db.password().isEmpty()) EXPECT_FALSE(conteudo.contains(db.password().toUtf8())) << nome.toStdString();
    }
  }
  // The package was staged in a new folder of this user alone.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_NE(pasta, temp.filePath(QStringLiteral("AtualizadorTARV")));
  EXPECT_TRUE(QFileInfo(pasta).fileName().startsWith(QStringLiteral("AtualizadorTARV-")));
  const QStringList args = saidaAt.mid(0, 6);
  if (!db.password().isEmpty()) {
    EXPECT_FALSE(args.contains(db.password()));
  }
  EXPECT_FALSE(args.contains(QStringLiteral("4321")));
  EXPECT_TRUE(saidaAt.contains(QStringLiteral("usuario=") + db.userName()));
  EXPECT_TRUE(saidaAt.contains(QStringLiteral("codigosistema=4321")));
  EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("Tarv.bin"))));

  // Another station is held off; the lock goes only with its own station.
  at.LiberaConexoes();
  EXPECT_TRUE(Travas().isEmpty());
  testsupport::Exec(db, QStringLiteral("INSERT INTO block SET serial = 'OUTRAMAQUINA'"));
  EXPECT_FALSE(at.ChecaPermissaoConexao());
  at.LiberaConexoes();
  EXPECT_EQ(Travas(), QStringList{QStringLiteral("OUTRAMAQUINA")});
}

TEST_F(AtualizadorTest, AFolderPlantedAtTheOldFixedNameIsNeverUsed) {
  // Another user prepared the shared name with a program of their own.
  const QString plantada = temp.filePath(QStringLiteral("AtualizadorTARV"));
  ASSERT_TRUE(QDir().mkpath(plantada));
  QFile falso(QDir(plantada).filePath(QStringLiteral("Atualizador.exe")));
  ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
  falso.write("#!/bin/sh\necho plantado > '" + saida.toUtf8() + "'\n");
  falso.close();
  QFile::setPermissions(falso.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  TRetornoAtualizacao r;
  at.Execute(Manual, r);
  EXPECT_EQ(r.Situacao, saAtualizando);
  EXPECT_NE(QFileInfo(at.ArquivoDestino()).absolutePath(), plantada);
  const QStringList saidaAt = SaidaDoAtualizador();
  ASSERT_FALSE(saidaAt.isEmpty());
  EXPECT_NE(saidaAt[0], QStringLiteral("plantado"));
  EXPECT_EQ(QDir(plantada).entryList(QDir::Files), QStringList{QStringLiteral("Atualizador.exe")});
}

TEST_F(AtualizadorTest, AnUppercaseDigestInTheAnswerStillMatches) {
  DefinirPacote(pacote, QCryptographicHash::hash(pacote, QCryptographicHash::Md5).toHex().toUpper());
  TRetornoAtualizacao r;
  at.Execute(Manual, r);
  EXPECT_EQ(r.Situacao, saAtualizando);
}

TEST_F(AtualizadorTest, AWrongDigestOrSignatureIsRefusedWithoutLockOrHandOver) {
  struct Caso {
    const char* nome;
    std::function<void()> estragar;
    QString mensagem;
  };
  const Caso casos[] = {
      {"md5", [this] { DefinirPacote(pacote, QByteArray(32, 'a')); },
       QStringLiteral("O arquivo de atualização está corrompido.")},
      {"assinatura", [this] { assinatura[0] = static_cast<char>(assinatura[0] ^ 1); },
       QStringLiteral("A assinatura do arquivo de atualização não confere. A atualização foi recusada.")},
      {"sem assinatura", [this] { server.ClearAnswers(); server.Answer("POST", "/services.php",
           HttpAnswer::Ok(server.BaseUrl().toUtf8() + "/www.tarv.com/linha"));
         server.Answer("POST", "/www.tarv.com/linha", HttpAnswer::Ok(resposta.toUtf8()));
         server.Answer("GET", "/pacote.zlib", HttpAnswer::Ok(pacote)); },
       QStringLiteral("A assinatura do arquivo de atualização não confere. A atualização foi recusada.")},
  };
  const QByteArray original = pacote;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DefinirPacote(original);
    c.estragar();
    hook.clear();
    TRetornoAtualizacao r;
    at.Execute(Manual, r);
    EXPECT_EQ(r.Situacao, saAtualizacaoPendente);
    EXPECT_EQ(r.Mensagem, c.mensagem);
    EXPECT_EQ(hook.texts(), QStringList{c.mensagem});
    EXPECT_TRUE(Travas().isEmpty());
    EXPECT_EQ(terminou, 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(QFileInfo(at.ArquivoDestino()).absolutePath()).filePath(QStringLiteral("Tarv.bin"))));
    // The refused package goes with its folder.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(at.ArquivoDestino()).absolutePath()));
    EXPECT_NE(TConfigIni::GetInstance()->UltChecAtualizacao(), QDate::currentDate());
  }
}

TEST_F(AtualizadorTest, WithoutAKeyOrOverPlainHttpNothingIsDownloaded) {
  TConfigIni::GetInstance()->GravarValor(QStringLiteral("Atualizacao"), QStringLiteral("ChavePublica"), QString());
  TRetornoAtualizacao r;
  at.Execute(Manual, r);
  EXPECT_EQ(r.Situacao, saAtualizacaoPendente);
  EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("nenhuma chave pública")));
  for (const HttpRequest& req : server.Requests()) EXPECT_NE(req.method, "GET") << req.target.toStdString();

  server.ClearRequests();
  at.PermitirHttpLocal = false;
  try {
    at.Execute(Manual, r);
    FAIL() << "http aceito";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TAtualizador.Execute: \rO endereço de atualização precisa usar HTTPS")))
        << e.what();
  }
  EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(AtualizadorTest, AFailureAfterTheLockReleasesIt) {
  DefinirPacote(Pacote({{"Outro.bin", "sem atualizador"}}));
  TRetornoAtualizacao r;
  try {
    at.Execute(Manual, r);
    FAIL() << "pacote sem o atualizador aceito";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TAtualizador.Execute: \r"))) << e.what();
    EXPECT_TRUE(e.Message().contains(QStringLiteral("Atualizador.exe")));
  }
  EXPECT_TRUE(Travas().isEmpty());
  EXPECT_EQ(terminou, 0);
}

TEST_F(AtualizadorTest, ASecondaryServerHandsOverWithoutLocking) {
  SetConfig(QStringLiteral("MYSQL"), QStringLiteral("QTDESERV"), 2, false, db);
  SetConfig(QStringLiteral("MYSQL"), QStringLiteral("IDSERV"), 2, false, db);
  TRetornoAtualizacao r;
  at.Execute(Manual, r);
  EXPECT_EQ(r.Situacao, saAtualizando);
  EXPECT_EQ(terminou, 1);
  EXPECT_TRUE(Travas().isEmpty());
}

TEST_F(AtualizadorTest, ServiceAnswersWithoutAnUpdate) {
  // No service set by the shop: nothing asked of anyone; the check that
  // runs by itself leaves one status line naming the setting.
  const QString servico = server.BaseUrl() + QStringLiteral("/services.php");
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), QString(), false, db);
  QStringList status;
  DefinirRelogioLabelStatus([] { return qint64(0); }, [](int) {});
  RegistrarLabelStatus([&status](const QString& t) { status << t; });
  TRetornoAtualizacao r;
  at.Execute(Automatica, r);
  RegistrarLabelStatus(nullptr);
  DefinirRelogioLabelStatus(nullptr, nullptr);
  const QString semEndereco = QStringLiteral("Atualizações não verificadas: informe o \"Endereço do serviço de "
                                             "atualizações e envio de arquivos\" em Configurações, aba Geral.");
  EXPECT_EQ(status, QStringList{semEndereco});
  EXPECT_EQ(r.Mensagem, semEndereco);
  EXPECT_TRUE(hook.texts().isEmpty());
  EXPECT_EQ(server.RequestCount(), 0);
  SetConfig(QStringLiteral("InfoGeral"), QStringLiteral("url"), servico, false, db);

  // No address in the first answer: not checked, the day is not recorded.
  server.ClearAnswers();
  server.Answer("POST", "/services.php", HttpAnswer::Ok("manutencao"));
  at.Execute(Manual, r);
  EXPECT_EQ(r.Mensagem, QStringLiteral("Não foi possível verificar se o sistema tem atualizações disponíveis em %1: "
                                       "confira o \"Endereço do serviço de atualizações e envio de arquivos\" em "
                                       "Configurações, aba Geral.")
                            .arg(servico));
  EXPECT_NE(TConfigIni::GetInstance()->UltChecAtualizacao(), QDate::currentDate());
  EXPECT_EQ(server.RequestCount(), 1);

  // An empty second answer: no update, the day is recorded; an automatic check then rests for the day.
  server.ClearAnswers();
  server.ClearRequests();
  server.Answer("POST", "/services.php", HttpAnswer::Ok(server.BaseUrl().toUtf8() + "/www.tarv.com/linha"));
  server.Answer("POST", "/www.tarv.com/linha", HttpAnswer::Ok(""));
  at.Execute(Automatica, r);
  EXPECT_EQ(r.Situacao, saSemAtualizacao);
  EXPECT_EQ(r.Mensagem, QStringLiteral("Esta versão do sistema não possui atualizações disponíveis."));
  EXPECT_EQ(server.RequestCount(), 4);  // one first request, three tries of the empty second
  EXPECT_EQ(TConfigIni::GetInstance()->UltChecAtualizacao(), QDate::currentDate());
  server.ClearRequests();
  at.Execute(Automatica, r);
  EXPECT_EQ(server.RequestCount(), 0);
  at.Execute(Manual, r);
  EXPECT_GT(server.RequestCount(), 0);
}

TEST(AtualizadorLinhaDeComando, ProgramFolderIsEncoded) {
  EXPECT_EQ(TAtualizador::PastaParaLinhaDeComando(QStringLiteral("C:\\Meu Sistema\\")), QStringLiteral("C^~Meu|Sistema~"));
}

}  // namespace
