#include "shell/UModuloDados.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "core/UValidadores.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "schema/UEstruturaModelo.h"
#include "schema/USGDB.h"
#include "schema/UVerificarCodigo.h"
#include "shell/ModuloDadosTeste.h"
#include "shell/UConfig.h"
#include "shell/UControleAcesso.h"
#include "testsupport/DialogHook.h"
#include "testsupport/SchemaPrograma.h"
#include "voza/base/VOZaUtilTexto.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtCore/QFile>

namespace {

using ModuloDadosTestes::ConexaoModuloTeste;
using ModuloDadosTestes::Exec;
using ModuloDadosTestes::HostTeste;
using ModuloDadosTestes::ModuloDadosTeste;
using ModuloDadosTestes::kBancoBloqueado;
using ModuloDadosTestes::kVersaoAtualizada;

class DM1Test : public ModuloDadosTeste {
 protected:
  // Runs the check as the start-up does, on a fresh data module; the
  // company choice confirms "escolhida" (empty: the folder's default file).
  void Verificar(TModuloDados& dm) {
    Preparar(dm);
    dm.EscolherEmpresa = [this](const QString& p, QString& arquivo) {
      EXPECT_EQ(p, pasta.path());
      ++escolhas;
      arquivo = escolhida;
      return true;
    };
    dm.AoVerificarBanco = [this] { ++prontos; };
    dm.ChkBanco();
  }

  QString escolhida;
  int escolhas = 0;
  int prontos = 0;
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
    TModuloDados dm;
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
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(prontos, 1);
  }
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();

  // The next start finds the versions equal and does not build: a table
  // taken away stays away.  Routines and triggers taken away (a backup
  // restored without its routines) are built again all the same.
  Exec(admin, QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
  Exec(admin, QStringLiteral("DROP TABLE `%1`.logs").arg(banco));
  Exec(admin, QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  const QString codigo = QStringLiteral(
      "SELECT CONCAT_WS(',', (SELECT GROUP_CONCAT(ROUTINE_NAME ORDER BY ROUTINE_NAME) FROM information_schema.ROUTINES "
      "WHERE ROUTINE_SCHEMA = '%1'), (SELECT GROUP_CONCAT(TRIGGER_NAME ORDER BY TRIGGER_NAME) FROM "
      "information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '%1'))").arg(banco);
  const QString codigoAntes = Valor(codigo);
  ASSERT_TRUE(codigoAntes.contains("getId,getIds,")) << codigoAntes.toStdString();
  // The database the first start created lacks no routine or trigger of the
  // model, which is why that start does not check them.
  {
    TDefTarvECF modelo(admin, false);
    const std::vector<TObjetoCodigo> faltando = ObjetosFaltando(admin, banco, ObjetosDeCodigo(*modelo.DadosTabela()));
    EXPECT_TRUE(faltando.empty()) << faltando.size();
    EXPECT_GT(ObjetosDeCodigo(*modelo.DadosTabela()).size(), size_t(10));
  }
  const QString gatilho = Valor(QStringLiteral("SELECT MIN(TRIGGER_NAME) FROM information_schema.TRIGGERS WHERE "
                                               "EVENT_OBJECT_SCHEMA = '%1'").arg(banco));
  Exec(admin, QStringLiteral("DROP FUNCTION `%1`.getId").arg(banco));
  Exec(admin, QStringLiteral("DROP FUNCTION `%1`.getIds").arg(banco));
  Exec(admin, QStringLiteral("DROP TRIGGER `%1`.`%2`").arg(banco, gatilho));
  ASSERT_NE(Valor(codigo), codigoAntes);
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
  ConexaoOk = false;
  TModuloDados dm;
  Verificar(dm);
  ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' AND "
                                 "TABLE_NAME = 'logs'")
                      .arg(banco)),
            "0");
  EXPECT_EQ(Valor(codigo), codigoAntes);
  QSqlQuery chave(dm.ZConnection());
  EXPECT_TRUE(chave.exec("SELECT getId('movimentacao')") && chave.next()) << chave.lastError().text().toStdString();
  dm.ZConnection().rollback();
}

// The reference database is loaded beside the schema build, on a thread of
// its own: a load that fails there is logged and the start goes on, and a
// reference database of the installation's own is left as it is.
TEST_F(DM1Test, TheReferenceLoadBesideTheBuildIsLoggedWhenItFailsAndLeavesTheInstallationsOwn) {
  const testsupport::TVariavelDeAmbiente pastaDoTeste("TARV_PASTA_PROGRAMA", pasta.path().toLocal8Bit());
  const QString propria = BancoCriado();
  Exec(admin, QStringLiteral("CREATE TABLE `%1`.cidades (codCidade VARCHAR(7) PRIMARY KEY, cidade VARCHAR(30))")
                  .arg(propria));
  Exec(admin, QStringLiteral("INSERT INTO `%1`.cidades VALUES ('1', 'DA INSTALACAO')").arg(propria));
  const struct {
    QString referencia;
    QString logado;  // empty: nothing logged
  } casos[] = {
      {QStringLiteral("ref`inválida"),
       QStringLiteral("TDM1.CarregarBaseReferencia: Nome inválido para o banco de dados de referência")},
      {propria, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.referencia.toStdString());
    QFile::remove(ArquivoDeLogErro());
    qputenv("TARV_BASE_REFERENCIA", c.referencia.toUtf8());
    const QString banco = NovoBanco();
    escolhida = Empresa(banco, banco);
    testsupport::DialogHook hook;
    TModuloDados dm;
    Verificar(dm);
    qunsetenv("TARV_BASE_REFERENCIA");
    EXPECT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
    EXPECT_EQ(terminou, 0);
    EXPECT_EQ(Valor(QStringLiteral("SELECT valor FROM `%1`.configuracoes WHERE grupo = 'TARV' AND chave = "
                                   "'VERSAOATUAL'")
                        .arg(banco)),
              VersaoDoArquivo(QCoreApplication::applicationFilePath()));
    QFile log(ArquivoDeLogErro());
    const QString texto = log.open(QIODevice::ReadOnly) ? AnsiParaTexto(log.readAll()) : QString();
    if (c.logado.isEmpty())
      EXPECT_EQ(texto, QString());
    else
      EXPECT_TRUE(texto.contains(c.logado)) << texto.toStdString();
    EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  EXPECT_EQ(Valor(QStringLiteral("SELECT GROUP_CONCAT(cidade) FROM `%1`.cidades").arg(propria)), "DA INSTALACAO");
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1'").arg(propria)),
            "1");
}

// An upgrade killed halfway leaves its half-done schema and this station's
// row in block: the next start lets this station in, completes the upgrade
// with the rows kept, and clears the row.
// While a restore of the database runs (its lock held by the restoring
// session), the program does not open the database; once it ended, it does.
TEST_F(DM1Test, AStartDuringARestoreIsRefusedAndSaysWhatToDo) {
  const QString banco = BancoCriado();
  TabelaConfiguracoes(banco);
  Config(banco, "TARV", "VERSAOATUAL", VersaoDoArquivo(QCoreApplication::applicationFilePath()));
  escolhida = Empresa("Loja", banco);
  QSqlDatabase restaurando = testsupport::OpenConnection(QStringLiteral("dm1_restaurando"));
  QSqlQuery trava(restaurando);
  trava.prepare("SELECT GET_LOCK(?, 0)");
  trava.addBindValue(TRestore::NomeBloqueio(banco));
  ASSERT_TRUE(trava.exec() && trava.next());
  ASSERT_EQ(trava.value(0).toInt(), 1);
  testsupport::DialogHook hook;
  {
    TModuloDados dm;
    Verificar(dm);
    EXPECT_FALSE(ConexaoOk);
    EXPECT_FALSE(dm.Conectado());
  }
  EXPECT_EQ(terminou, 1);
  EXPECT_EQ(prontos, 0);
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto,
            QString::fromUtf8("O banco de dados \"%1\" está sendo restaurado de um backup.\r"
                              "Aguarde o fim do restore e abra o programa novamente.").arg(banco));
  // The restore ends as the program's does: its lock let go, then its session.
  {
    QSqlQuery fim(restaurando);
    fim.prepare("DO RELEASE_LOCK(?)");
    fim.addBindValue(TRestore::NomeBloqueio(banco));
    ASSERT_TRUE(fim.exec()) << fim.lastError().text().toStdString();
  }
  restaurando.close();
  TConfigIni::DeleteInstance();
  ConexaoOk = false;
  hook.clear();
  TModuloDados dm;
  Verificar(dm);
  EXPECT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
}

TEST_F(DM1Test, AStartAfterAKilledUpgradeCompletesItAndClearsTheBlockRow) {
  const QString banco = NovoBanco();
  escolhida = Empresa("Loja", banco);
  testsupport::DialogHook hook;
  {
    TModuloDados dm;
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
    hook.clear();
    TModuloDados dm;
    Verificar(dm);
    TMysql::PararAposComando = 0;
    EXPECT_FALSE(ConexaoOk);
    // Said in Portuguese, what failed and what to do; the build's own text
    // goes to the error log.
    const QString texto = hook.texts().join(" | ");
    EXPECT_TRUE(texto.contains(QString::fromUtf8("A estrutura do banco de dados \"%1\" não pôde ser atualizada para "
                                                 "esta versão do programa (o motivo está no registro de erros do "
                                                 "programa).\rO programa não pode ser usado com esse banco de dados "
                                                 "até isso ser resolvido: procure o suporte.")
                                   .arg(banco)))
        << texto.toStdString();
    for (const char* interno : {"TDB.", "TMysql", "Erro na conexão", "interrompida após o comando"})
      EXPECT_FALSE(texto.contains(QString::fromUtf8(interno))) << texto.toStdString();
  }
  Exec(admin, QStringLiteral("INSERT INTO %1block (serial) VALUES ('%2')").arg(b, SerialDaMaquina()));
  Exec(admin, "COMMIT");

  TConfigIni::DeleteInstance();
  ConexaoOk = false;
  hook.clear();
  TModuloDados dm;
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
  escolhida = arquivo;
  testsupport::DialogHook hook;
  TModuloDados dm;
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

TEST_F(DM1Test, ACancelledOrMissingCompanyChoiceLeavesNoConnection) {
  const QString banco = BancoCriado();
  Empresa("Loja1", banco);
  testsupport::DialogHook hook;
  for (const bool instalada : {true, false}) {
    SCOPED_TRACE(instalada);
    TModuloDados dm;
    dm.PastaEmpresas = pasta.path();
    dm.Terminar = [this] { ++terminou; };
    int vezes = 0;
    if (instalada)
      dm.EscolherEmpresa = [&](const QString&, QString&) {
        ++vezes;
        return false;
      };
    dm.AoVerificarBanco = [this] { ++prontos; };
    dm.ChkBanco();
    EXPECT_EQ(vezes, instalada ? 1 : 0);
    EXPECT_FALSE(ConexaoOk);
    EXPECT_FALSE(dm.Conectado());
    EXPECT_TRUE(ArquivoEmpresa.isEmpty());
  }
  EXPECT_EQ(terminou, 0);
  EXPECT_EQ(prontos, 0);
  EXPECT_TRUE(hook.shown().isEmpty());
}

TEST_F(DM1Test, AnUnreachableServerEndsTheCheckWithTheVersionMessage) {
  escolhida = Empresa("Loja", QStringLiteral("tarvpdv_s"), 1);
  testsupport::DialogHook hook;
  TModuloDados dm;
  Verificar(dm);
  EXPECT_FALSE(ConexaoOk);
  EXPECT_FALSE(dm.Conectado());
  ASSERT_EQ(hook.texts().size(), 1);
  EXPECT_TRUE(hook.texts().constFirst().startsWith(QString::fromUtf8("Não foi possível recuperar a versão do MySQL.\r")));
  EXPECT_TRUE(hook.texts().constFirst().contains(QString::fromUtf8("Não foi possível acessar o servidor")))
      << hook.texts().constFirst().toStdString();
}

TEST_F(DM1Test, AnotherStationsUpgradeIsWaitedForAndNotRepeated) {
  // Another station holds the upgrade lock and is finishing its build: this
  // one waits, then finds the version stored and builds nothing.
  const QString banco = BancoCriado();
  TabelaConfiguracoes(banco);
  escolhida = Empresa("Loja", banco);
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("dm1_outra_estacao"));
  QSqlQuery trava(outra);
  const QString nomeTrava = TDefTarvECF::NomeBloqueio(banco);
  trava.prepare("SELECT GET_LOCK(?, 0)");
  trava.addBindValue(nomeTrava);
  ASSERT_TRUE(trava.exec() && trava.next());
  ASSERT_EQ(trava.value(0).toInt(), 1);
  // The other station finishes once this one has found the lock taken and
  // says it is waiting.
  bool esperou = false;
  RegistrarLabelStatus([&](const QString& texto) {
    if (esperou || !texto.startsWith(QString::fromUtf8("Aguardando a atualização"))) return;
    esperou = true;
    Config(banco, "TARV", "VERSAOATUAL", VersaoDoArquivo(QCoreApplication::applicationFilePath()));
    // (and the model it brought the database to)
    Config(banco, "MYSQL", "VERSAO_BD", QString::number(VersaoBDGlobal));
    Config(banco, "MYSQL", "IMPRESSAO_BD", ImpressaoDoModelo(*TDefTarvECF(QSqlDatabase(), false).DadosTabela()).Geral);
    Config(banco, "MYSQL", "GERACAO_BD", QString::number(GeracaoDoModelo()));
    QSqlQuery r(outra);
    r.prepare("DO RELEASE_LOCK(?)");
    r.addBindValue(nomeTrava);
    r.exec();
  });
  testsupport::DialogHook hook;
  TModuloDados dm;
  Verificar(dm);
  RegistrarLabelStatus({});
  EXPECT_TRUE(esperou);
  EXPECT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
  // No table built (the key routines' own table aside: the routines the
  // database lacks are built whatever the version says).
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '%1' AND "
                                 "TABLE_NAME <> 'chaves_id'").arg(banco)),
            "1");
  outra.close();
}

using DM1ConexaoTest = ConexaoModuloTeste<TModuloDados>;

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

TEST(DialogoArquivoDM1Test, TheSharedDialogsGoThroughTheInstalledFileDialog) {
  TDialogoArquivo visto;
  const TSelecionarArquivo antes = SetSelecionarArquivo([&](const TDialogoArquivo& d, QString& arquivo) {
    visto = d;
    if (d.Titulo == "Cancelar") return false;
    arquivo = "/tmp/escolhido.sql";
    return true;
  });
  TModuloDados dm;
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

// The start's words name a password the server refused (in Portuguese; the
// server's own text goes to the error log).
TEST_F(DM1Test, TheStartSaysThatTheServerRefusedThePassword) {
  const QString banco = BancoCriado();
  const auto info = testsupport::TestServer();
  escolhida = Empresa("Loja", banco);
  ArquivoEmpresa = escolhida;
  TConfigIni::GetInstance()->ConectorServidor().SetPassword(info.password + QStringLiteral("x"));
  TConfigIni::DeleteInstance();
  ArquivoEmpresa.clear();
  testsupport::DialogHook hook;
  TModuloDados dm;
  Verificar(dm);
  EXPECT_FALSE(ConexaoOk);
  ASSERT_EQ(hook.texts().size(), 1) << hook.texts().join(" | ").toStdString();
  EXPECT_TRUE(hook.texts().constFirst().contains(QStringLiteral("recusou o usuário \"%1\"").arg(info.user)))
      << hook.texts().constFirst().toStdString();
  EXPECT_FALSE(hook.texts().constFirst().contains(QStringLiteral("Access denied")));
}

// Two stations started and logged in, then left alone: neither keeps a
// transaction open while it waits for its user, so a third station's change
// of the tables the login read (an upgrade's, a restore's) does not wait for
// them.
TEST_F(DM1Test, ALoggedInStationLeftAloneHoldsNoTransaction) {
  const QString banco = BancoCriado();
  {
    QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("dm1_ociosa_schema"), banco);
    ASSERT_TRUE(testsupport::ConstruirBancoDoPrograma(c, VersaoDoArquivo(QCoreApplication::applicationFilePath())));
    c.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("dm1_ociosa_schema"));
  escolhida = Empresa("Loja", banco);
  testsupport::DialogHook hook;
  TModuloDados estacoes[2];
  QStringList sessoes;
  for (TModuloDados& dm : estacoes) {
    Verificar(dm);
    ASSERT_TRUE(ConexaoOk) << hook.texts().join(" | ").toStdString();
    TControleAcesso acesso(dm.ZConnection());
    const TResultadoLogin r = acesso.Login(QStringLiteral("suporte"), QStringLiteral("!vexo5829&"));
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    QSqlQuery q(dm.ZConnection());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CONNECTION_ID()")) && q.next());
    sessoes << q.value(0).toString();
    // (the id read above is no table: nothing held)
  }
  // Left alone, the stations' event loops run; a statement that was ending
  // as the login returned may show for a moment, one left open stays.
  const QString abertas =
      QStringLiteral("SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id IN (%1)")
          .arg(sessoes.join(u','));
  QString contagem = Valor(abertas);
  QElapsedTimer desde;
  desde.start();
  while (contagem != QLatin1String("0") && desde.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(50);
    contagem = Valor(abertas);
  }
  EXPECT_EQ(contagem, "0");
  QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("dm1_ociosa_terceira"), banco);
  testsupport::Exec(c, "SET SESSION lock_wait_timeout = 5");
  for (const char* tabela : {"acesso_operadores", "acesso_logados", "acesso_menu", "acesso_menuex", "logs"}) {
    testsupport::Exec(c, QStringLiteral("ALTER TABLE %1 ADD COLUMN ociosa_teste INT NULL").arg(QLatin1String(tabela)));
    testsupport::Exec(c, QStringLiteral("ALTER TABLE %1 DROP COLUMN ociosa_teste").arg(QLatin1String(tabela)));
  }
  c.close();
  QSqlDatabase::removeDatabase(QStringLiteral("dm1_ociosa_terceira"));
}
