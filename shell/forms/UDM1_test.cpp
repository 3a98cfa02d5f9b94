#include "shell/forms/UDM1.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "schema/USGDB.h"
#include "shell/UConfig.h"
#include "shell/forms/UFormBase.h"
#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using testsupport::Exec;

const QString kVersaoAtualizada = QStringLiteral("Versão atualizada.\rAguarde a atualização do servidor principal.");
const QString kBancoBloqueado =
    QStringLiteral("O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde");

QString HostTeste() {
  const auto info = testsupport::TestServer();
  return info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host;
}

// Each test runs the check on databases of its own names on the test
// server, with the company files in a folder of its own.
class DM1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    admin = testsupport::OpenConnection(QStringLiteral("dm1_admin"));
    ASSERT_TRUE(admin.isOpen());
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    ConexaoOk = false;
    CodigoSistema = UValidadores::ChaveDaInstalacao();
  }
  void TearDown() override {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    ConexaoOk = false;
    for (const QString& b : bancos) Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(b));
  }

  // A database name that no test uses; dropped at the end of the test.
  QString NovoBanco() {
    const QString nome = QStringLiteral("t_dm1_%1_%2_%3")
                             .arg(getpid())
                             .arg(bancos.size())
                             .arg(QRandomGenerator::global()->bounded(0x100000), 5, 16, QLatin1Char('0'));
    bancos << nome;
    Exec(admin, QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
    return nome;
  }
  QString BancoCriado() {
    const QString nome = NovoBanco();
    Exec(admin, QStringLiteral("CREATE DATABASE `%1`").arg(nome));
    return nome;
  }
  // The settings table as the schema has it, for databases built by hand.
  void TabelaConfiguracoes(const QString& banco) {
    Exec(admin, QStringLiteral("CREATE TABLE `%1`.configuracoes (grupo VARCHAR(50) NOT NULL, chave VARCHAR(50) "
                               "NOT NULL, valor TEXT, PRIMARY KEY (grupo, chave))")
                    .arg(banco));
  }
  void Config(const QString& banco, const QString& grupo, const QString& chave, const QString& valor) {
    QSqlQuery q(admin);
    q.prepare(QStringLiteral("REPLACE INTO `%1`.configuracoes (grupo, chave, valor) VALUES (?, ?, ?)").arg(banco));
    q.addBindValue(grupo);
    q.addBindValue(chave);
    q.addBindValue(valor);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
  QString Valor(const QString& sql) {
    QSqlQuery q(admin);
    if (!q.exec(sql) || !q.next()) return QStringLiteral("<nada>");
    return q.value(0).toString();
  }

  // Writes the company file "TARV <nome>.cfg" pointing at the test server.
  QString Empresa(const QString& nome, const QString& banco, int porta = 0) {
    const auto info = testsupport::TestServer();
    ArquivoEmpresa = QDir(pasta.path()).filePath(QStringLiteral("TARV %1.cfg").arg(nome));
    TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
    s.SetHostName(HostTeste());
    s.SetPort(porta ? porta : info.port);
    s.SetDatabase(banco);
    s.SetUser(info.user);
    s.SetPassword(info.password);
    const QString arquivo = ArquivoEmpresa;
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
    return arquivo;
  }

  // Runs the check as the start-up does, on a fresh data module.
  void Verificar(TDM1& dm) {
    dm.PastaEmpresas = pasta.path();
    dm.Terminar = [this] { ++terminou; };
    dm.ChkBanco();
  }

  QTemporaryDir pasta;
  QSqlDatabase admin;
  QStringList bancos;
  int terminou = 0;
};

TEST(ConexaoPadraoTest, TheValuesOfANewCompanyFileAreSettingsWithTheProgramsDefaults) {
  const QByteArrayList nomes{"TARV_MYSQL_HOST", "TARV_MYSQL_PORT", "TARV_MYSQL_DATABASE", "TARV_MYSQL_USER",
                             "TARV_MYSQL_PASSWORD"};
  QList<QByteArray> antes;
  for (const QByteArray& n : nomes) {
    antes << qgetenv(n.constData());
    qunsetenv(n.constData());
  }
  const TConexaoPadrao p = ConexaoPadrao();
  EXPECT_EQ(p.HostName, "localhost");
  EXPECT_EQ(p.Port, 3306);
  EXPECT_EQ(p.Database, "tarvpdv_s");
  EXPECT_EQ(p.User, "root");
  EXPECT_EQ(p.Password, "qelx");
  qputenv("TARV_MYSQL_HOST", "db.loja");
  qputenv("TARV_MYSQL_PORT", "x");  // not a number: the default port
  qputenv("TARV_MYSQL_PASSWORD", "");
  const TConexaoPadrao q = ConexaoPadrao();
  EXPECT_EQ(q.HostName, "db.loja");
  EXPECT_EQ(q.Port, 3306);
  EXPECT_EQ(q.Password, "");
  for (int i = 0; i < nomes.size(); ++i) {
    if (antes[i].isNull())
      qunsetenv(nomes[i].constData());
    else
      qputenv(nomes[i].constData(), antes[i]);
  }
}

TEST_F(DM1Test, FirstStartOnAnEmptyServerBuildsTheSchemaOnceAndStoresTheVersion) {
  // No company file: the new file receives the connection values of the
  // installation settings, here the test server and a database not yet there.
  const auto info = testsupport::TestServer();
  const QString banco = NovoBanco();
  qputenv("TARV_MYSQL_HOST", HostTeste().toUtf8());
  qputenv("TARV_MYSQL_PORT", QByteArray::number(info.port));
  qputenv("TARV_MYSQL_DATABASE", banco.toUtf8());
  qputenv("TARV_MYSQL_USER", info.user.toUtf8());
  qputenv("TARV_MYSQL_PASSWORD", info.password.toUtf8());
  testsupport::DialogHook hook;
  {
    TDM1 dm;
    Verificar(dm);
    for (const char* n : {"TARV_MYSQL_HOST", "TARV_MYSQL_PORT", "TARV_MYSQL_DATABASE", "TARV_MYSQL_USER",
                          "TARV_MYSQL_PASSWORD"})
      qunsetenv(n);
    ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(terminou, 0);
    EXPECT_EQ(ArquivoEmpresa, QDir(pasta.path()).filePath("TARV.cfg"));
    EXPECT_TRUE(QFile::exists(ArquivoEmpresa));
    const TConectorZeos& s = TConfigIni::GetInstance()->ConectorServidor();
    EXPECT_EQ(s.HostName(), HostTeste());
    EXPECT_EQ(s.Port(), info.port);
    EXPECT_EQ(s.Database(), banco);
    EXPECT_EQ(s.User(), info.user);

    EXPECT_EQ(Valor(QStringLiteral("SELECT valor FROM `%1`.configuracoes WHERE grupo = 'TARV' AND chave = "
                                   "'VERSAOATUAL'")
                        .arg(banco)),
              VersaoDoArquivo(QCoreApplication::applicationFilePath()));
    EXPECT_GE(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'")
                        .arg(banco))
                  .toInt(),
              97);
    // The session every screen works on: no autocommit, read committed.
    QSqlQuery q(dm.ZConnection());
    ASSERT_TRUE(q.exec("SELECT @@autocommit, @@tx_isolation") && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toString(), "READ-COMMITTED");
    EXPECT_NE(MDIGlobal, nullptr);
  }
  EXPECT_EQ(MDIGlobal, nullptr);
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();

  // The next start finds the versions equal and does not build: a table
  // taken away stays away.
  Exec(admin, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
  Exec(admin, QStringLiteral("DROP TABLE `%1`.logs").arg(banco));
  Exec(admin, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
  ConexaoOk = false;
  TDM1 dm;
  Verificar(dm);
  ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' AND "
                                 "TABLE_NAME = 'logs'")
                      .arg(banco)),
            "0");
}

// An upgrade killed halfway leaves its half-done schema and this station's
// row in block: the next start lets this station in, completes the upgrade
// with the rows kept, and clears the row.
TEST_F(DM1Test, AStartAfterAKilledUpgradeCompletesItAndClearsTheBlockRow) {
  const QString banco = NovoBanco();
  Empresa("Loja", banco);
  testsupport::DialogHook hook;
  {
    TDM1 dm;
    Verificar(dm);
    ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  }
  const QString b = "`" + banco + "`.";
  Exec(admin, "INSERT INTO " + b + "tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO')");
  Exec(admin, "UPDATE " + b + "configuracoes SET valor = valor - 1 WHERE grupo = 'MYSQL' AND chave IN "
              "('VERSAO_BD', 'VERSAO_BD_TIPO_PG')");
  Exec(admin, "UPDATE " + b + "configuracoes SET valor = '0.0.0.1' WHERE grupo = 'TARV' AND chave = 'VERSAOATUAL'");
  Exec(admin, "COMMIT");

  // The upgrade stops after its fourth statement, as a kill there would
  // leave it: the killed process never removed its row from block.
  TMysql::PararAposComando = 4;
  {
    TConfigIni::DeleteInstance();
    ConexaoOk = false;
    TDM1 dm;
    Verificar(dm);
    TMysql::PararAposComando = 0;
    EXPECT_FALSE(ConexaoOk);
  }
  Exec(admin, QStringLiteral("INSERT INTO %1block (serial) VALUES ('%2')").arg(b, SerialDaMaquina()));
  Exec(admin, "COMMIT");

  TConfigIni::DeleteInstance();
  ConexaoOk = false;
  hook.clear();
  TDM1 dm;
  Verificar(dm);
  ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + b + "block"), "0");
  EXPECT_EQ(Valor("SELECT descricao FROM " + b + "tipo_pg WHERE codTipoPg = '01'"), "DINHEIRO");
  EXPECT_EQ(Valor("SELECT valor FROM " + b + "configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'"),
            QString::number(VersaoBDGlobal));
}

TEST_F(DM1Test, ASecondaryServerBehindThePrimaryStopsWithItsMessageAndIsLeftAlone) {
  const QString banco = BancoCriado();
  TabelaConfiguracoes(banco);
  Config(banco, "MYSQL", "QTDESERV", "2");
  Config(banco, "MYSQL", "IDSERV", "2");
  Config(banco, "MYSQL", "VERSAO_BD", "0");
  const QString arquivo = Empresa("Filial", banco);
  testsupport::DialogHook hook;
  TDM1 dm;
  Verificar(dm);
  EXPECT_FALSE(ConexaoOk);
  ASSERT_EQ(hook.shown().size(), 1) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(hook.shown()[0].texto, kVersaoAtualizada);
  EXPECT_EQ(hook.shown()[0].titulo, "Banco Online");
  EXPECT_EQ(hook.shown()[0].flags & 0xF0, MB::ICONERROR);
  // Nothing was built or stored.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'").arg(banco)),
            "1");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM `%1`.configuracoes WHERE grupo = 'TARV'").arg(banco)), "0");
  // Two servers: the station's settings turn replication on.
  TConfigIni::DeleteInstance();
  ArquivoEmpresa = arquivo;
  EXPECT_TRUE(TConfigIni::GetInstance()->Sincronizar());
}

TEST_F(DM1Test, ACancelledCompanyChoiceLeavesNoConnection) {
  const QString banco = BancoCriado();
  Empresa("Loja1", banco);
  Empresa("Loja2", banco);
  testsupport::DialogHook hook;
  TDM1 dm;
  bool viuDialogo = false;
  QTimer::singleShot(200, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      viuDialogo = true;
      d->reject();
    }
  });
  Verificar(dm);
  EXPECT_TRUE(viuDialogo);
  EXPECT_FALSE(ConexaoOk);
  EXPECT_FALSE(dm.Conectado());
  EXPECT_EQ(terminou, 0);
  EXPECT_TRUE(hook.shown().isEmpty());
}

TEST_F(DM1Test, AnUnreachableServerEndsTheCheckWithTheVersionMessage) {
  Empresa("Loja", QStringLiteral("tarvpdv_s"), 1);
  testsupport::DialogHook hook;
  TDM1 dm;
  Verificar(dm);
  EXPECT_FALSE(ConexaoOk);
  EXPECT_FALSE(dm.Conectado());
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Não foi possível recuperar a versão do MySQL.")});
}

TEST_F(DM1Test, AnotherStationsUpgradeIsWaitedForAndNotRepeated) {
  // Another station holds the upgrade lock and is finishing its build: this
  // one waits, then finds the version stored and builds nothing.
  const QString banco = BancoCriado();
  TabelaConfiguracoes(banco);
  Empresa("Loja", banco);
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("dm1_outra_estacao"));
  QSqlQuery trava(outra);
  const QString nomeTrava = TDefTarvECF::NomeBloqueio(banco);
  trava.prepare("SELECT GET_LOCK(?, 0)");
  trava.addBindValue(nomeTrava);
  ASSERT_TRUE(trava.exec() && trava.next());
  ASSERT_EQ(trava.value(0).toInt(), 1);
  QTimer::singleShot(1500, [&] {
    Config(banco, "TARV", "VERSAOATUAL", VersaoDoArquivo(QCoreApplication::applicationFilePath()));
    QSqlQuery r(outra);
    r.prepare("DO RELEASE_LOCK(?)");
    r.addBindValue(nomeTrava);
    r.exec();
  });
  testsupport::DialogHook hook;
  TDM1 dm;
  QElapsedTimer relogio;
  relogio.start();
  Verificar(dm);
  EXPECT_GE(relogio.elapsed(), 1400);
  EXPECT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'").arg(banco)),
            "1");
  outra.close();
}

class DM1ConexaoTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    ConexaoOk = true;
    const auto info = testsupport::TestServer();
    dm = std::make_unique<TDM1>();
    dm->Terminar = [this] { ++terminou; };
    QSqlDatabase c = dm->ZConnection();
    c.setHostName(HostTeste());
    c.setPort(info.port);
    c.setUserName(info.user);
    c.setPassword(info.password);
    c.setDatabaseName(db().name());
  }
  void TearDown() override {
    dm.reset();
    ConexaoOk = false;
  }
  int IdDaSessao() {
    QSqlQuery q(dm->ZConnection());
    if (!q.exec("SELECT CONNECTION_ID()") || !q.next()) return -1;
    return q.value(0).toInt();
  }
  std::unique_ptr<TDM1> dm;
  int terminou = 0;
};

TEST_F(DM1ConexaoTest, TheBlockTableLetsThisStationInOrStopsTheProgram) {
  QSqlDatabase c = connection();
  Exec(c, "CREATE TABLE IF NOT EXISTS block (serial VARCHAR(100))");
  struct Caso {
    QString serial;  // empty: no row
    bool permitido;
  };
  const Caso casos[] = {{QString(), true}, {SerialDaMaquina(), true}, {QStringLiteral("OUTRA-MAQUINA-123"), false}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.serial.toStdString());
    Exec(c, "DELETE FROM block");
    if (!caso.serial.isEmpty()) Exec(c, QStringLiteral("INSERT INTO block VALUES ('%1')").arg(caso.serial));
    ConexaoOk = true;
    terminou = 0;
    testsupport::DialogHook hook;
    EXPECT_EQ(dm->Conectar(), caso.permitido);
    EXPECT_EQ(dm->Conectado(), caso.permitido);
    EXPECT_EQ(ConexaoOk, caso.permitido);
    EXPECT_EQ(terminou, caso.permitido ? 0 : 1);
    if (caso.permitido) {
      EXPECT_TRUE(hook.shown().isEmpty());
    } else {
      ASSERT_EQ(hook.shown().size(), 1);
      EXPECT_EQ(hook.shown()[0].texto, kBancoBloqueado);
      EXPECT_EQ(hook.shown()[0].titulo, QString::fromUtf8("Atualização do banco de dados"));
      EXPECT_EQ(hook.shown()[0].flags & 0xF0, MB::ICONINFORMATION);
    }
  }
  Exec(c, "DROP TABLE block");
}

TEST_F(DM1ConexaoTest, ThePingReconnectsAfterTheSessionWasKilled) {
  ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
  const int antes = IdDaSessao();
  ASSERT_GT(antes, 0);
  // A live session is left alone.
  dm->TimerReconectTimer();
  EXPECT_EQ(IdDaSessao(), antes);

  QSqlDatabase c = connection();
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(antes));
  dm->TimerReconectTimer();
  const int depois = IdDaSessao();
  EXPECT_GT(depois, 0);
  EXPECT_NE(depois, antes);
  QSqlQuery q(dm->ZConnection());
  ASSERT_TRUE(q.exec("SELECT @@autocommit") && q.next());
  EXPECT_EQ(q.value(0).toInt(), 0);

  // A server that does not answer: the ping swallows the error and tries
  // again on its next turn.
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(depois));
  const int porta = dm->ZConnection().port();
  dm->ZConnection().setPort(1);
  testsupport::DialogHook hook;
  EXPECT_NO_THROW(dm->TimerReconectTimer());
  EXPECT_FALSE(dm->Conectado());
  EXPECT_TRUE(hook.shown().isEmpty());
  dm->ZConnection().setPort(porta);
  dm->TimerReconectTimer();
  EXPECT_TRUE(dm->Conectado());
  EXPECT_GT(IdDaSessao(), 0);
}

// The reconnection gives the new session everything the first one had, the
// operator included, and tells the operator which screen lost its unsaved work.
TEST_F(DM1ConexaoTest, AReconnectRestoresTheOperatorAndReportsTheLostScreenWork) {
  struct Operador {
    Operador() {
      IdOperadorLogado = QStringLiteral("7");
      NomeOperadorLogado = QStringLiteral("MARIA");
    }
    ~Operador() {
      IdOperadorLogado.clear();
      NomeOperadorLogado.clear();
    }
  } operador;
  ASSERT_TRUE(dm->Conectar()) << dm->ErroConexao().toStdString();
  QObject tela;
  FormBase::TTransacaoTela unidade(dm->ZConnection(), &tela, QStringLiteral("Pedidos de Compra"));

  QSqlDatabase c = connection();
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(IdDaSessao()));
  testsupport::DialogHook hook;
  dm->TimerReconectTimer();
  ASSERT_TRUE(dm->Conectado());
  QSqlQuery q(dm->ZConnection());
  ASSERT_TRUE(q.exec("SELECT @IdUser, @User, @@autocommit, @@tx_isolation") && q.next());
  EXPECT_EQ(q.value(0).toString(), "7");
  EXPECT_EQ(q.value(1).toString(), "MARIA");
  EXPECT_EQ(q.value(2).toInt(), 0);
  EXPECT_EQ(q.value(3).toString(), "READ-COMMITTED");
  q.finish();

  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_TRUE(hook.shown()[0].texto.contains(QString::fromUtf8("foi perdida e restabelecida"))) << hook.texts().join(" | ").toStdString();
  EXPECT_TRUE(hook.shown()[0].texto.contains("\"Pedidos de Compra\"")) << hook.texts().join(" | ").toStdString();
  // The screen's work cannot be committed as if it were whole; it is told once.
  EXPECT_TRUE(unidade.Perdido());
  try {
    unidade.Confirmar();
    ADD_FAILURE() << "the lost work was committed";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QString::fromUtf8("não foram salvas"))) << e.what();
  }
  EXPECT_FALSE(unidade.Aberta());
  Exec(c, QStringLiteral("KILL CONNECTION %1").arg(IdDaSessao()));
  dm->TimerReconectTimer();
  EXPECT_TRUE(dm->Conectado());
  EXPECT_EQ(hook.shown().size(), 1);
}

TEST(DialogoArquivoDM1Test, TheSharedDialogsGoThroughTheInstalledFileDialog) {
  TDialogoArquivo visto;
  const TSelecionarArquivo antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString& arquivo) {
    visto = d;
    if (d.Titulo == "Cancelar") return false;
    arquivo = "/tmp/escolhido.sql";
    return true;
  });
  TDM1 dm;
  dm.SaveDialog.Title = "Backup do dia";
  dm.SaveDialog.InitialDir = "/tmp/copias";
  dm.SaveDialog.FileName = "BANCO.sql";
  dm.SaveDialog.DefaultExt = "sql";
  EXPECT_TRUE(dm.SaveDialog.Execute());
  EXPECT_TRUE(visto.Salvar);
  EXPECT_EQ(visto.Titulo, "Backup do dia");
  EXPECT_EQ(visto.Filtro, "Backup|*.sql");
  EXPECT_EQ(visto.NomeProposto, "/tmp/copias/BANCO.sql");
  EXPECT_EQ(dm.SaveDialog.FileName, "/tmp/escolhido.sql");

  dm.OpenDialog.Title = "Cancelar";
  dm.OpenDialog.FileName = "antes.sql";
  EXPECT_FALSE(dm.OpenDialog.Execute());
  EXPECT_FALSE(visto.Salvar);
  EXPECT_EQ(visto.Filtro, "Restore|*.sql");
  EXPECT_EQ(dm.OpenDialog.FileName, "antes.sql");

  SetSelecionarArquivo({});
  EXPECT_FALSE(dm.SaveDialog.Execute());
  SetSelecionarArquivo(antes);
}

}  // namespace
