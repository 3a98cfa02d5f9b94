// A shop's database made by an earlier build of the program (its structure
// as that build made it, kept in schema/testdata), holding a shop's rows,
// opened by today's program through its own wiring (InstalarPrograma) with
// the same program version stored: the start brings it to today's structure
// (compared with a database today's program makes from nothing), keeps every
// earlier row, and the counter sells on it.  The same through a restore of a
// backup of that layout; and an older program on a database a newer one
// brought to a newer model is told before its first sale.
// Stand-ins only at the outside edge: the receipt printer and the fiscal
// services of the sale fixture; the file dialogs answer with the file.

#include "app/ProgramaNaLojaTeste.h"
#include "app/EstacaoDeVendaTeste.h"
#include "schema/UDefProdutosEstoque.h"
#include "testsupport/EstacaoFilha.h"
#include "testsupport/HistoricoTeste.h"
#include "voza/base/VOZaUtilTexto.h"
#include "core/UFuncoesBanco.h"
#include "core/UGetSerial.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"
#include "sale/till/UControleCaixa.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "schema/UEstruturaModelo.h"
#include "schema/USGDB.h"
#include "schema/forms/UfrmBackupRestore.h"
#include "shell/forms/UDM1.h"
#include "testsupport/SchemaPrograma.h"
#include "schema/SchemaTeste.h"
#include "shell/forms/UFormBase.h"
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include "sale/screen/VendaBalcaoCaixaTeste.h"
#include <QtSql/QSqlRecord>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QThread>

#include <iostream>
#include <map>
#include <string>

namespace estruturaantigaroteiro {

// The other station of the upgrade's road test: its database and its number.
const char* const kVariavelBanco = "TARV_ESTRUTURA_ESTACAO_BANCO";
const char* const kVariavelEstacao = "TARV_ESTRUTURA_ESTACAO_NUMERO";

// The structure an earlier build of the program made from nothing
// (statements separated by lines holding only ";").
const char* const kLayout = "/schema/testdata/layout_618ce672.sql";
// The same of the build of commit 5df5245 (its schema built by that
// commit's own schema library at a first start; see the file's head).
const char* const kLayout5df5245 = "/schema/testdata/layout_5df5245.sql";

class EstruturaAntigaRoteiro : public programanalojateste::ProgramaNaLoja {
 protected:
  // The earlier layout's database, and one today's program makes from nothing.
  void PrepararLoja() override {
    antigo = db().name() + QString::fromLatin1(Sufixo());
    fresco = db().name() + QStringLiteral("_fresco");
    ASSERT_NO_FATAL_FAILURE(CriarAntigo());
    QSqlDatabase c = connection();
    testsupport::Exec(c, "DROP DATABASE IF EXISTS `" + fresco + "`");
    testsupport::Exec(c, "CREATE DATABASE `" + fresco + "`");
    testsupport::ConstruirSchemaPrograma(fresco);
  }
  QString BancoDaLoja() const override { return antigo; }
  virtual const char* Layout() const { return kLayout; }
  virtual const char* Sufixo() const { return "_618"; }
  // Whether the schema versions stored are made today's (the version
  // numbers then tell the start nothing), or left as the build wrote them.
  virtual bool VersoesDeHoje() const { return true; }
  // The session the layout's statements run on (the objects it makes are
  // that session's user's).
  virtual QSqlDatabase Carregador() { return connection(); }
  void TearDown() override {
    tela.reset();
    dm.reset();
    {
      QSqlDatabase c = connection();
      for (const QString& b : {antigo, fresco, NomeBancoModelo(antigo), antigo + QStringLiteral("__anterior")})
        testsupport::Exec(c, "DROP DATABASE IF EXISTS `" + b + "`");
    }
    ProgramaNaLoja::TearDown();
  }

  // The earlier build's structure on a database of its own, with the rows of
  // the sale fixture copied into the columns it has, and this program's
  // version stored as the one it was made by.
  void CriarAntigo() {
    QSqlDatabase c = connection();
    testsupport::Exec(c, "DROP DATABASE IF EXISTS `" + antigo + "`");
    testsupport::Exec(c, "CREATE DATABASE `" + antigo + "` /*!40100 DEFAULT CHARACTER SET latin1 */");
    testsupport::Exec(c, "USE `" + antigo + "`");
    QFile f(QStringLiteral(TARV_SOURCE_DIR) + QLatin1String(Layout()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    {
      QSqlDatabase l = Carregador();
      testsupport::Exec(l, "USE `" + antigo + "`");
      testsupport::Exec(l, "SET FOREIGN_KEY_CHECKS = 0");
      testsupport::Exec(l, "SET @exec_trigger = 1");
      for (const QString& sql :
           QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\\n;\\s*\\n")), Qt::SkipEmptyParts))
        if (!sql.trimmed().isEmpty()) testsupport::Exec(l, TrocarSchema(sql, antigo));
      testsupport::Exec(l, "COMMIT");
    }
    testsupport::Exec(c, "SET @exec_trigger = 1");
    testsupport::Exec(c, "SET FOREIGN_KEY_CHECKS = 0");
    QSqlQuery q(c);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT a.TABLE_NAME, GROUP_CONCAT(CONCAT('`', a.COLUMN_NAME, '`') ORDER BY "
                                      "a.ORDINAL_POSITION) FROM information_schema.COLUMNS AS a INNER JOIN "
                                      "information_schema.COLUMNS AS b ON (b.TABLE_SCHEMA = '%1' AND b.TABLE_NAME = "
                                      "a.TABLE_NAME AND b.COLUMN_NAME = a.COLUMN_NAME) INNER JOIN information_schema.TABLES "
                                      "AS t ON (t.TABLE_SCHEMA = a.TABLE_SCHEMA AND t.TABLE_NAME = a.TABLE_NAME AND "
                                      "t.TABLE_TYPE = 'BASE TABLE') WHERE a.TABLE_SCHEMA = '%2' GROUP BY a.TABLE_NAME")
                           .arg(db().name(), antigo)))
        << q.lastError().text().toStdString();
    std::vector<std::pair<QString, QString>> tabelas;
    while (q.next()) tabelas.emplace_back(q.value(0).toString(), q.value(1).toString());
    for (const auto& [tabela, colunas] : tabelas) {
      if (tabela == QLatin1String("configuracoes")) {
        // The shop's settings are the fixture's; the versions the build's.
        testsupport::Exec(c, QStringLiteral("INSERT INTO `%1` (%2) SELECT %2 FROM `%3`.`%1` WHERE grupo <> 'MYSQL' "
                                            "ON DUPLICATE KEY UPDATE valor = VALUES(valor)")
                                 .arg(tabela, colunas, db().name()));
        testsupport::Exec(c, QStringLiteral("INSERT IGNORE INTO `%1` (%2) SELECT %2 FROM `%3`.`%1`")
                                 .arg(tabela, colunas, db().name()));
        continue;
      }
      testsupport::Exec(c, QStringLiteral("DELETE FROM `%1`").arg(tabela));
      testsupport::Exec(c, QStringLiteral("INSERT INTO `%1` (%2) SELECT %2 FROM `%3`.`%1`").arg(tabela, colunas, db().name()));
    }
    testsupport::Exec(c, QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('TARV', 'VERSAOATUAL', '%1')")
                             .arg(VersaoDoArquivo(QCoreApplication::applicationFilePath())));
    testsupport::Exec(c, "DELETE FROM configuracoes WHERE grupo = 'MYSQL' AND chave IN ('IMPRESSAO_BD', 'GERACAO_BD')");
    // The schema versions stored as today's: the version numbers tell the
    // start nothing.
    if (VersoesDeHoje()) testsupport::Exec(c, QStringLiteral("UPDATE configuracoes AS a INNER JOIN `%1`.configuracoes AS b ON (b.grupo = a.grupo "
                                        "AND b.chave = a.chave) SET a.valor = b.valor WHERE a.grupo = 'MYSQL' AND a.chave "
                                        "LIKE 'VERSAO_BD%'")
                             .arg(db().name()));
    testsupport::Exec(c, "SET FOREIGN_KEY_CHECKS = 1");
    testsupport::Exec(c, "SET @exec_trigger = NULL");
    testsupport::Exec(c, "COMMIT");
    testsupport::Exec(c, "USE `" + db().name() + "`");
  }

  // Count and checksum of every table of the earlier layout over the columns
  // it had, as the server reads them now (only the tables of antes when
  // given; the reference tables the first run fills from the reference
  // database left out).
  std::map<QString, QString> Linhas(const std::map<QString, QString>* antes = nullptr) {
    std::map<QString, QString> r;
    QSqlDatabase c = connection();
    QSqlQuery q(c);
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT TABLE_NAME, GROUP_CONCAT(CONCAT('IFNULL(CAST(`', COLUMN_NAME, '` AS "
                                      "CHAR), ''-'')') ORDER BY COLUMN_NAME) FROM information_schema.COLUMNS WHERE "
                                      "TABLE_SCHEMA = '%1' GROUP BY TABLE_NAME")
                           .arg(antigo)));
    std::vector<std::pair<QString, QString>> tabelas;
    while (q.next()) tabelas.emplace_back(q.value(0).toString(), q.value(1).toString());
    for (const auto& [tabela, colunas] : tabelas) {
      if (antes && !antes->count(tabela)) continue;
      // (The settings hold the versions and the model the upgrade stores.)
      if (tabela == QLatin1String("configuracoes")) continue;
      if (TDefTarvECF::SQLsInserirRegistros(antigo, QStringLiteral("ref")).join(u' ').contains(
              QStringLiteral(".%1 ").arg(tabela)))
        continue;
      if (!colunasAntigas.count(tabela)) colunasAntigas[tabela] = colunas;
      QSqlQuery s(c);
      EXPECT_TRUE(s.exec(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', IFNULL(BIT_XOR(CRC32(CONCAT_WS('|', %1))), 0)) FROM "
                                        "`%2`.`%3`")
                             .arg(colunasAntigas[tabela], antigo, tabela)))
          << tabela.toStdString() << s.lastError().text().toStdString();
      r[tabela] = s.next() ? s.value(0).toString() : QString();
    }
    c.rollback();  // no table stays held by the test's session
    return r;
  }

  void Encerrar() {
    ProgramaNaLoja::Encerrar();
    ConexaoOk = false;
  }
  // The tables of antes whose rows differ now.
  QStringList Mudadas(const std::map<QString, QString>& antes) {
    QStringList r;
    for (const auto& [tabela, valor] : Linhas(&antes))
      if (antes.at(tabela) != valor) r << tabela + QStringLiteral(": ") + antes.at(tabela) + QStringLiteral(" -> ") + valor;
    return r;
  }
  QStringList Diferencas() {
    const QStringList r = DiferencasDeEstrutura(connection(), antigo, fresco);
    connection().rollback();
    return r;
  }
  QString Registro() {
    QFile log(ArquivoDeLogErro());
    return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
  }

  QString antigo, fresco;
  std::map<QString, QString> colunasAntigas;
};

TEST_F(EstruturaAntigaRoteiro, TheFirstStartBringsAnEarlierLayoutToTodaysStructureAndTheCounterSells) {
  const QStringList antes = Diferencas();
  // The earlier build lacks today's tables and columns and has older bodies.
  const QString todas = antes.join(QStringLiteral("\n"));
  for (const char* falta : {"tabela nfe_envios: falta", "coluna vendas.versao: falta", "coluna sql_sync.sql:"})
    EXPECT_TRUE(todas.contains(QString::fromLatin1(falta))) << falta << "\n" << todas.toStdString();
  const auto linhas = Linhas();
  ASSERT_GT(linhas.size(), 90u);

  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});
  EXPECT_EQ(Mudadas(linhas), QStringList{});
  const QString registro = Registro();
  EXPECT_TRUE(registro.contains(QStringLiteral("atualizada de %1").arg(VersaoDoArquivo(QCoreApplication::applicationFilePath()))))
      << registro.toStdString();
  EXPECT_TRUE(registro.contains(QStringLiteral("modelo sem registro"))) << registro.toStdString();

  // The counter sells on it, with today's columns filled.
  const int vendas = Valor("SELECT COUNT(*) FROM vendas").toInt();
  EXPECT_EQ(Vender(), QStringList{});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas").toInt(), vendas + 1);
  EXPECT_EQ(Valor("SELECT COUNT(versao) FROM vendas").toInt(), vendas + 1);
  // The next start finds the structure as it left it and changes nothing.
  Encerrar();
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Registro().count(QStringLiteral("Estrutura do banco de dados")), 1);
  EXPECT_EQ(Vender(), QStringList{});
}

TEST_F(EstruturaAntigaRoteiro, ARestoredBackupOfAnEarlierLayoutIsBroughtToTodaysStructure) {
  arquivoBackup = QDir(pastaPrograma.path()).filePath(QStringLiteral("Backup/antigo.sql"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(arquivoBackup).path()));
  {
    QSqlDatabase c = testsupport::OpenConnection(QStringLiteral("estrutura_backup"), antigo);
    TBackup b;
    b.SetConector(c);
    b.SetLocal(arquivoBackup);
    ASSERT_TRUE(b.Execute(false)) << b.Erro().toStdString();
    c.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("estrutura_backup"));
  const auto linhas = Linhas();
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  ASSERT_EQ(Diferencas(), QStringList{});

  // The restore window puts the earlier layout back; the restore brings it
  // to today's structure before it reports done.
  delete Restaurar();
  EXPECT_EQ(Diferencas(), QStringList{}) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Mudadas(linhas), QStringList{});
  Encerrar();
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Vender(), QStringList{});
}

TEST_F(EstruturaAntigaRoteiro, AnOlderProgramOnADatabaseOfANewerModelIsToldBeforeItsFirstSale) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  Encerrar();
  struct Caso {
    const char* nome;
    const char* sql;
  };
  // What a newer build leaves: another model of a later source, or a higher schema version.
  const QString depois = QString::number(GeracaoDoModelo() + 86400);
  const Caso casos[] = {
      {"a later source", "UPDATE configuracoes SET valor = IF(chave = 'IMPRESSAO_BD', REPEAT('f', 64), '%1') WHERE "
                         "grupo = 'MYSQL' AND chave IN ('IMPRESSAO_BD', 'GERACAO_BD')"},
      {"a higher schema version", "UPDATE configuracoes SET valor = valor + 1 WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    {
      QSqlDatabase a = connection();
      testsupport::Exec(a, "USE `" + antigo + "`");
      testsupport::Exec(a, QString::fromLatin1(c.sql).replace(QStringLiteral("%1"), depois));
      testsupport::Exec(a, "COMMIT");
      testsupport::Exec(a, "USE `" + db().name() + "`");
    }
    const int atualizacoes = Registro().count(QStringLiteral("Estrutura do banco de dados"));
    hook.clear();
    ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
    ASSERT_EQ(hook.texts().size(), 1) << hook.texts().join(" | ").toStdString();
    const QString aviso = hook.texts().constFirst();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("é mais antigo que o banco de dados: atualize o programa")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(DescricaoModelo(VersaoBDGlobal, ImpressaoDoModelo(*TDefTarvECF(dm->ZConnection(), false)
                                                                                       .DadosTabela())
                                                                   .Geral,
                                               GeracaoDoModelo())))
        << aviso.toStdString();
    EXPECT_TRUE(Registro().contains(QString::fromUtf8("mais antigo que o banco de dados")));
    // Nothing of the structure was touched.
    EXPECT_EQ(Registro().count(QStringLiteral("Estrutura do banco de dados")), atualizacoes);
    EXPECT_EQ(Vender(), QStringList{});
    Encerrar();
  }
}

// The shop of the build of commit 5df5245, whose program connects with
// exactly the grants that build's README gave: every right on its
// database, on the reference database and on the restore's two scratch
// databases, nothing else.
class EstruturaDe5df5245 : public EstruturaAntigaRoteiro {
 protected:
  const char* Layout() const override { return kLayout5df5245; }
  const char* Sufixo() const override { return "_5df"; }
  bool VersoesDeHoje() const override { return false; }
  // The user and its grants come first: the earlier build made the shop's
  // tables, triggers and routines as the program's own user.
  void PrepararLoja() override {
    static int n = 0;
    usuario = QStringLiteral("tv_%1_%2").arg(QCoreApplication::applicationPid()).arg(n++);
    antigo = db().name() + QString::fromLatin1(Sufixo());
    QSqlDatabase c = connection();
    for (const char* onde : {"%", "localhost"}) {
      testsupport::Exec(c, QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(usuario, QLatin1String(onde)));
      testsupport::Exec(c, QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY 'senha5df'").arg(usuario, QLatin1String(onde)));
      for (const QString& b : {antigo, db().name() + QStringLiteral("_ref"), antigo + QStringLiteral("__restore"),
                               antigo + QStringLiteral("__anterior")})
        Conceder(b, QLatin1String(onde));
    }
    EstruturaAntigaRoteiro::PrepararLoja();
  }
  QSqlDatabase Carregador() override {
    const QString nome = QStringLiteral("estrutura_carregador");
    QSqlDatabase l = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    const auto info = testsupport::TestServer();
    l.setHostName(QStringLiteral("127.0.0.1"));
    l.setPort(info.port);
    l.setUserName(usuario);
    l.setPassword(QStringLiteral("senha5df"));
    if (!l.isOpen()) EXPECT_TRUE(l.open()) << l.lastError().text().toStdString();
    return l;
  }
  void SetUp() override {
    EstruturaAntigaRoteiro::SetUp();
    if (HasFatalFailure()) return;
    QSqlDatabase::database(QStringLiteral("estrutura_carregador"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("estrutura_carregador"));
    testsupport::ServerInfo info = testsupport::TestServer();
    info.user = usuario;
    info.password = QStringLiteral("senha5df");
    lojanovateste::ArquivoDaEmpresa(pastaPrograma.path(), antigo, info);
  }
  void TearDown() override {
    QSqlDatabase c = connection();
    for (const char* onde : {"%", "localhost"})
      testsupport::Exec(c, QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(usuario, QLatin1String(onde)));
    EstruturaAntigaRoteiro::TearDown();
  }
  // The README's grant of one database (its underscores escaped).
  void Conceder(const QString& banco, const QString& onde, bool revogar = false) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, QStringLiteral("%1 ALL PRIVILEGES ON `%2`.* %3 '%4'@'%5'")
                             .arg(revogar ? QStringLiteral("REVOKE") : QStringLiteral("GRANT"),
                                  QString(banco).replace(u'_', QStringLiteral("\\_")),
                                  revogar ? QStringLiteral("FROM") : QStringLiteral("TO"), usuario, onde));
  }
  // Every reading of the structure of the shop's database, as it is now.
  QString Estrutura() {
    QStringList r;
    QSqlDatabase c = connection();
    for (QString sql : LeiturasDaEstrutura()) {
      QSqlQuery q(c);
      q.prepare(sql);
      for (qsizetype i = sql.count(u'?'); i > 0; --i) q.addBindValue(antigo);
      EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
      QStringList linhas;
      while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i) l << q.value(i).toString();
        linhas << l.join(u'|');
      }
      linhas.sort();
      r << linhas;
    }
    c.rollback();
    return r.join(u'\n');
  }
  QString VersaoGravada() {
    QSqlDatabase c = connection();
    const QStringList v =
        Coluna(c, "SELECT valor FROM `" + antigo + "`.configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'");
    c.rollback();
    return v.join(u',');
  }
  // The program started, the wait for other stations' tables bounded.
  bool IniciarComEspera(int segundos) {
    dm = std::make_unique<TDM1>();
    dm->Terminar = [] {};
    dm->EsperaTabelasAtualizacao = segundos;
    dm->ChkBanco();
    return ConexaoOk;
  }
  static QStringList Coluna(QSqlDatabase c, const QString& sql) { return schemateste::Coluna(c, sql); }
  // The stock figures of the shop (product, location) that differ from
  // what its movements make them, at most 20.
  QStringList EstoqueForaDosMovimentos() {
    QString esperado = TrocarSchema(SQLMontarEstoqueLocal(), antigo);
    esperado = esperado.mid(esperado.indexOf(QLatin1String("SELECT")))
                   .replace(QStringLiteral("SUM(l.`movimentos`), SUM(l.`composicao`)"),
                            QStringLiteral("SUM(l.`movimentos`) AS movimentos, SUM(l.`composicao`) AS composicao"));
    const QString local = QStringLiteral("`%1`.`produtos_estoque_local`").arg(antigo);
    QSqlDatabase c = connection();
    const QStringList r = Coluna(
        c, QStringLiteral("SELECT CONCAT_WS(' ', e.idProduto, e.idEstoque, e.movimentos, e.composicao, '->', p.movimentos, "
                          "p.composicao) FROM (%1) AS e LEFT JOIN %2 AS p ON (p.idProduto = e.idProduto AND p.idEstoque = "
                          "e.idEstoque) WHERE COALESCE(p.movimentos, 0) <> e.movimentos OR COALESCE(p.composicao, 0) <> "
                          "e.composicao UNION ALL SELECT CONCAT_WS(' ', p.idProduto, p.idEstoque, 'sem movimentos ->', "
                          "p.movimentos, p.composicao) FROM %2 AS p LEFT JOIN (%1) AS e ON (e.idProduto = p.idProduto AND "
                          "e.idEstoque = p.idEstoque) WHERE e.idProduto IS NULL AND (p.movimentos <> 0 OR p.composicao <> 0) "
                          "LIMIT 20")
               .arg(esperado, local));
    c.rollback();
    return r;
  }

  QString usuario;
};

TEST_F(EstruturaDe5df5245, TheEarlierReadmesGrantsAreEnoughToUpgradeAndTheCounterSells) {
  // The earlier build's shop has no CST codes but one of its own.
  {
    QSqlDatabase c = connection();
    testsupport::Exec(c, "DELETE FROM `" + antigo + "`.csts");
    testsupport::Exec(c, "INSERT INTO `" + antigo + "`.csts (codCst, descricao) VALUES ('Z9', 'DA LOJA')");
    testsupport::Exec(c, "COMMIT");
  }
  const QStringList antes = Diferencas();
  ASSERT_FALSE(antes.isEmpty());
  EXPECT_EQ(VersaoGravada(), QStringLiteral("203"));
  const auto linhas = Linhas();
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString() << Registro().toStdString();
  EXPECT_TRUE(hook.texts().isEmpty()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});
  EXPECT_EQ(Mudadas(linhas), QStringList{});
  // The model's database went with the upgrade.
  QSqlDatabase c = connection();
  EXPECT_EQ(Coluna(c, "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + NomeBancoModelo(antigo) + "'"),
            QStringList{"0"});
  c.rollback();
  // The reference rows came with the upgrade, the shop's own stayed.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM csts WHERE codCst <> 'Z9'"),
            Valor("SELECT COUNT(*) FROM `" + db().name() + "_ref`.csts"));
  EXPECT_GT(Valor("SELECT COUNT(*) FROM csts").toInt(), 50);
  EXPECT_EQ(Valor("SELECT descricao FROM csts WHERE codCst = 'Z9'"), QStringLiteral("DA LOJA"));
  dm->ZConnection().rollback();
  // The number stored is this build's, newer than the earlier build's: that
  // build's own check of the numbers warns its cashier.
  EXPECT_EQ(CompararVersao(Valor("SELECT valor FROM configuracoes WHERE grupo = 'TARV' AND chave = 'VERSAOATUAL'"),
                           QStringLiteral("3.2.1.409")),
            1);
  hook.clear();
  EXPECT_EQ(VerificarVersaoBanco(QStringLiteral("TARV"), dm->ZConnection(), VersaoBDGlobal, QStringLiteral("3.2.1.409")), 2);
  ASSERT_EQ(hook.texts().size(), 1);
  EXPECT_TRUE(hook.texts().constFirst().startsWith(
      QStringLiteral("A Versão atual do Sistema(3.2.1.409)\ré diferente da Versão do Banco de Dados(%1)")
          .arg(VersaoDoArquivo(QCoreApplication::applicationFilePath()))))
      << hook.texts().constFirst().toStdString();
  hook.clear();
  dm->ZConnection().rollback();
  // The earlier first run put the till control on: the cashier opens the till.
  vendabalcaoteste::ReiniciarControleCaixa(dm->ZConnection());
  ASSERT_TRUE(vendabalcaoteste::AbrirCaixa(3, 1));
  const int vendas = Valor("SELECT COUNT(*) FROM vendas").toInt();
  EXPECT_EQ(Vender(), QStringList{});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas").toInt(), vendas + 1);
}

// Through the whole upgrade, after every statement it sends, the stock
// triggers of the tables whose version moved are in place, and so is every
// foreign key the upgrade does not change; each of those tables changes in
// one statement of its own, its keys with it (where the server lets them).
TEST_F(EstruturaDe5df5245, TheStockTriggersAndTheKeysThatStayAreNeverAbsent) {
  const QStringList tabelas{QStringLiteral("itens"), QStringLiteral("itens_composicao"), QStringLiteral("movimentacao")};
  QSqlDatabase c = connection();
  testsupport::Exec(c, "SET SESSION lock_wait_timeout = 5");
  const QString emTabelas = QStringLiteral("('itens', 'itens_composicao', 'movimentacao')");
  auto gatilhos = [&] {
    QStringList r = Coluna(c, "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" +
                                  antigo + "' AND EVENT_OBJECT_TABLE IN " + emTabelas);
    c.rollback();
    r.sort();
    return r;
  };
  auto chaves = [&] {
    const QStringList r = Coluna(c, "SELECT LOWER(CONCAT(TABLE_NAME, '.', CONSTRAINT_NAME)) FROM "
                                    "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" + antigo + "'");
    c.rollback();
    return QSet<QString>(r.cbegin(), r.cend());
  };
  const QStringList estoque = gatilhos();
  ASSERT_EQ(estoque.size(), 8) << estoque.join(u' ').toStdString();
  // The keys the upgrade leaves as they are: those it finds no difference in.
  const QString diferencas = Diferencas().join(u'\n');
  QSet<QString> ficam;
  for (const QString& k : chaves())
    if (!diferencas.contains(QStringLiteral("chave estrangeira ") + k + u':')) ficam.insert(k);
  ASSERT_GT(ficam.size(), 70);

  QStringList faltas;
  QMap<QString, QStringList> alteracoes;  // table -> its statements
  static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(?:`[^`]+`\\.)?`?(\\w+)`?"),
                                        QRegularExpression::CaseInsensitiveOption);
  ObservarComandoEstrutura = [&](const QString& banco, const QString& sql) {
    if (banco != antigo) return;
    const auto m = alter.match(sql);
    if (m.hasMatch() && tabelas.contains(m.captured(1).toLower())) alteracoes[m.captured(1).toLower()] << sql;
    if (faltas.size() > 5) return;
    if (gatilhos() != estoque) faltas << QStringLiteral("gatilhos %1 depois de: %2").arg(gatilhos().join(u' '), sql.left(300));
    QSet<QString> fora = ficam - chaves();
    if (!fora.isEmpty())
      faltas << QStringLiteral("chaves %1 fora depois de: %2")
                    .arg(QStringList(fora.cbegin(), fora.cend()).join(u' '), sql.left(300));
  };
  const bool iniciou = Iniciar();
  ObservarComandoEstrutura = nullptr;
  ASSERT_TRUE(iniciou) << hook.texts().join(" | ").toStdString() << Registro().toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});
  EXPECT_EQ(faltas, QStringList{});
  for (auto it = alteracoes.cbegin(); it != alteracoes.cend(); ++it)
    EXPECT_LE(it.value().size(), 1) << it.key().toStdString() << ":\n"
                                    << it.value().join(QStringLiteral("\n")).toStdString();
}

// Another station, a process of its own as in a shop, sells and cancels at
// the counter through the whole upgrade of a shop holding 100,000 sales,
// whose movement tables' versions moved: every refusal says in Portuguese
// that the database is being upgraded and the sale stays on the screen (a
// cancel changes nothing) to be stored after; no sale is lost, and right
// afterwards every stock figure is what the movements make it.
TEST_F(EstruturaDe5df5245, AStationSellingAndCancellingThroughTheUpgradeOfAShopOf100000SalesLosesNothing) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  vendabalcaoteste::ReiniciarControleCaixa(dm->ZConnection());
  ASSERT_TRUE(vendabalcaoteste::AbrirCaixa(3, 1));
  dm->ZConnection().rollback();
  Encerrar();
  {
    QSqlDatabase h = testsupport::OpenConnection(QStringLiteral("estrutura_historico"), antigo);
    try {
      testsupport::THistorico historico;
      testsupport::PreencherHistorico(h, historico);
      testsupport::CrescerHistorico(h, 100000);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    h.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("estrutura_historico"));
  ASSERT_FALSE(HasFailure());
  QSqlDatabase c = connection();
  // The shop as the build before this one left it: the movement tables a
  // version behind, a key of another rule, columns of another width.
  testsupport::Exec(c, "USE `" + antigo + "`");
  for (const char* sql :
       {"UPDATE configuracoes SET valor = valor - 1 WHERE grupo = 'MYSQL' AND chave IN ('VERSAO_BD_ITENS', "
        "'VERSAO_BD_ITENS_COMPOSICAO', 'VERSAO_BD_MOVIMENTACAO')",
        "UPDATE configuracoes SET valor = valor - 3 WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'",
        "DELETE FROM configuracoes WHERE grupo = 'MYSQL' AND chave IN ('IMPRESSAO_BD', 'GERACAO_BD')", "COMMIT",
        "ALTER TABLE itens DROP FOREIGN KEY FK_itens_produtos",
        "ALTER TABLE itens ADD CONSTRAINT FK_itens_produtos FOREIGN KEY (idProduto) REFERENCES produtos (idProduto) "
        "ON DELETE CASCADE ON UPDATE CASCADE",
        "ALTER TABLE itens MODIFY cancelado varchar(2) DEFAULT 'N'",
        "ALTER TABLE itens_composicao MODIFY qtde decimal(12,3) DEFAULT 0.000"})
    testsupport::Exec(c, QString::fromLatin1(sql));
  testsupport::Exec(c, "USE `" + db().name() + "`");
  ASSERT_FALSE(Diferencas().isEmpty());
  const int vendas = Coluna(c, "SELECT COUNT(*) FROM `" + antigo + "`.vendas").value(0).toInt();
  c.rollback();
  ASSERT_GE(vendas, 100000);

  testsupport::TEstacaoFilha estacao({QStringLiteral("--gtest_filter=EstruturaDe5df5245Filho.DISABLED_VenderECancelar"),
                                      QStringLiteral("--gtest_also_run_disabled_tests")},
                                     kVariavelBanco, antigo, kVariavelEstacao, 0);
  ASSERT_TRUE(estacao.Iniciou()) << estacao.Erro().toStdString();
  ASSERT_TRUE(estacao.Pronta(QDeadlineTimer(60000))) << estacao.Saida().toStdString();
  estacao.Largar();
  // The station sells before the start begins.
  for (QDeadlineTimer prazo(60000); !prazo.hasExpired();) {
    const int agora = Coluna(c, "SELECT COUNT(*) FROM `" + antigo + "`.vendas").value(0).toInt();
    c.rollback();
    if (agora >= vendas + 2) break;
    QThread::yieldCurrentThread();
  }
  // Once the structure begins to change, the station has been refused a
  // sale and a cancel.
  QString semRecusa;
  ObservarComandoEstrutura = [&](const QString& banco, const QString&) {
    if (banco != antigo || !semRecusa.isNull()) return;
    semRecusa = QStringLiteral("");
    for (const char* recusa : {"RECUSA Venda não gravada", "RECUSA Venda não cancelada"})
      if (!estacao.Disse(QByteArray(recusa), QDeadlineTimer(60000))) semRecusa += QString::fromUtf8(recusa);
  };
  hook.clear();
  const bool iniciou = Iniciar();
  ObservarComandoEstrutura = nullptr;
  EXPECT_EQ(semRecusa, QString()) << estacao.Saida().toStdString();
  EXPECT_TRUE(iniciou) << hook.texts().join(" | ").toStdString() << Registro().toStdString();
  ASSERT_TRUE(estacao.Terminou(QDeadlineTimer(180000))) << estacao.Saida().toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});

  // What the station stored and cancelled, and what it was told.
  QStringList vendidas, canceladas, recusas;
  for (const QByteArray& linha : estacao.Saida().split('\n')) {
    const QString l = QString::fromUtf8(linha).trimmed();
    if (l.startsWith(QLatin1String("VENDIDA "))) vendidas << l.mid(8);
    if (l.startsWith(QLatin1String("CANCELADA "))) canceladas << l.mid(10);
    if (l.startsWith(QLatin1String("RECUSA "))) recusas << l.mid(7);
  }
  ASSERT_GE(vendidas.size(), 5) << estacao.Saida().toStdString();
  ASSERT_FALSE(canceladas.isEmpty()) << estacao.Saida().toStdString();
  // Told in Portuguese, the sale on its screen or the cancel undone: that
  // the database is being upgraded, or (while the start looks at the
  // tables) that another station holds what the sale needs.
  int daAtualizacao = 0;
  for (const QString& r : recusas) {
    if (r.contains(QString::fromUtf8("está sendo atualizado para a nova versão do programa por outra estação")))
      ++daAtualizacao;
    EXPECT_TRUE(r.contains(QString::fromUtf8("continua na tela")) ||
                (r.startsWith(QString::fromUtf8("Venda não cancelada")) && r.contains(QStringLiteral("Nada foi alterado"))))
        << r.toStdString();
    EXPECT_FALSE(r.contains(QStringLiteral("getId")) || r.contains(QStringLiteral("Deadlock")) ||
                 r.contains(QStringLiteral("Lock wait")))
        << r.toStdString();
  }
  EXPECT_GE(daAtualizacao, 2);
  EXPECT_EQ(Coluna(c, "SELECT COUNT(*) FROM `" + antigo + "`.vendas WHERE idVenda IN (" + vendidas.join(u',') +
                          ") AND status = 'F'"),
            QStringList{QString::number(vendidas.size() - canceladas.size())});
  EXPECT_EQ(Coluna(c, "SELECT COUNT(*) FROM `" + antigo + "`.vendas WHERE idVenda IN (" + canceladas.join(u',') +
                          ") AND status = 'C'"),
            QStringList{QString::number(canceladas.size())});
  EXPECT_EQ(Coluna(c, "SELECT COUNT(*) FROM `" + antigo + "`.vendas").value(0).toInt(), vendas + vendidas.size());
  c.rollback();
  EXPECT_EQ(EstoqueForaDosMovimentos(), QStringList{});
}

// The error log is Windows-1252 throughout: the upgrade's line that names
// what it found different tells a comment an earlier session wrote in
// UTF-8 declaring latin1 as its writer meant it.
TEST_F(EstruturaDe5df5245, TheUpgradesLogLineIsInTheLogsOneCodePage) {
  {
    QSqlDatabase l = Carregador();
    testsupport::Exec(l, "USE `" + antigo + "`");
    testsupport::Exec(l, "SET NAMES latin1");
    testsupport::Exec(l, QString::fromUtf8("ALTER TABLE produtos_estoque_local MODIFY `movimentos` decimal(15,3) NOT NULL "
                                           "DEFAULT 0.000 COMMENT 'Entradas menos saídas'"));
    testsupport::Exec(l, "SET NAMES utf8mb4");
  }
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});
  QFile log(ArquivoDeLogErro());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  QByteArray linha;
  for (const QByteArray& l : log.readAll().split('\n'))
    if (l.contains("depois da constru")) linha = l;
  ASSERT_FALSE(linha.isEmpty());
  // No byte sequence of UTF-8 beyond ASCII.
  EXPECT_FALSE(QRegularExpression(QStringLiteral("[\\x{C2}-\\x{F4}][\\x{80}-\\x{BF}]")).match(QString::fromLatin1(linha)).hasMatch())
      << linha.toStdString();
  const QString texto = AnsiParaTexto(linha);
  for (const QString& palavra :
       {QString::fromUtf8("diferença(s) depois da construção"),
        QString::fromUtf8("coluna produtos_estoque_local.movimentos: decimal(15,3) NOT NULL DEFAULT 0.000  COMMENT 'Entradas "
                          "menos saídas'"),
        QString::fromUtf8("(gravado em outra codificação) -> decimal(15,3) NOT NULL DEFAULT 0.000  COMMENT 'Entradas menos "
                          "saídas dos itens")})
    EXPECT_TRUE(texto.contains(palavra)) << palavra.toStdString() << "\n" << texto.toStdString();
}

// A start that cannot finish (a grant missing, another station's open list)
// changes nothing, keys and triggers included, and says what is missing;
// once it is there, the next start upgrades.
TEST_F(EstruturaDe5df5245, AStartThatCannotFinishChangesNothingAndSaysWhy) {
  const QString estrutura = Estrutura();
  const auto linhas = Linhas();
  {
    SCOPED_TRACE("no right on the scratch database");
    for (const char* onde : {"%", "localhost"}) Conceder(antigo + QStringLiteral("__restore"), QLatin1String(onde), true);
    hook.clear();
    EXPECT_FALSE(Iniciar());
    ASSERT_EQ(hook.texts().size(), 1) << hook.texts().join(" | ").toStdString();
    const QString aviso = hook.texts().constFirst();
    for (const QString& palavra : {QStringLiteral("GRANT ALL PRIVILEGES ON `%1`.*").arg(
                                       QString(antigo + QStringLiteral("__restore")).replace(u'_', QStringLiteral("\\_"))),
                                   usuario, QString::fromUtf8("Nada foi alterado")})
      EXPECT_TRUE(aviso.contains(palavra)) << palavra.toStdString() << "\n" << aviso.toStdString();
    EXPECT_EQ(Estrutura(), estrutura);
    EXPECT_EQ(VersaoGravada(), QStringLiteral("203"));
    EXPECT_EQ(Mudadas(linhas), QStringList{});
    Encerrar();
    for (const char* onde : {"%", "localhost"}) Conceder(antigo + QStringLiteral("__restore"), QLatin1String(onde));
  }
  {
    SCOPED_TRACE("another station with the products' list open");
    QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("estacao_lista"));
    const auto info = testsupport::TestServer();
    outra.setHostName(QStringLiteral("127.0.0.1"));
    outra.setPort(info.port);
    outra.setUserName(usuario);
    outra.setPassword(QStringLiteral("senha5df"));
    outra.setDatabaseName(antigo);
    ASSERT_TRUE(outra.open()) << outra.lastError().text().toStdString();
    testsupport::Exec(outra, "SET SESSION autocommit = 0");
    testsupport::Exec(outra, "SELECT COUNT(*) FROM produtos");
    hook.clear();
    EXPECT_FALSE(IniciarComEspera(1));
    ASSERT_EQ(hook.texts().size(), 1) << hook.texts().join(" | ").toStdString();
    const QString aviso = hook.texts().constFirst();
    EXPECT_TRUE(aviso.contains(usuario + u'@')) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("Nada foi alterado"))) << aviso.toStdString();
    EXPECT_EQ(Estrutura(), estrutura);
    EXPECT_EQ(VersaoGravada(), QStringLiteral("203"));
    Encerrar();
    outra.rollback();
    outra.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("estacao_lista"));
  hook.clear();
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  EXPECT_EQ(Diferencas(), QStringList{});
  EXPECT_EQ(Mudadas(linhas), QStringList{});
}

// While a start changes the structure (its session holds the upgrade's
// lock), a station's sale is refused in Portuguese and stays on the screen;
// the sale that was let through before the upgrade began holds it back.
TEST_F(EstruturaDe5df5245, WhileTheStructureChangesNoStationStoresASale) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  vendabalcaoteste::ReiniciarControleCaixa(dm->ZConnection());
  ASSERT_TRUE(vendabalcaoteste::AbrirCaixa(3, 1));
  const int vendas = Valor("SELECT COUNT(*) FROM vendas").toInt();
  dm->ZConnection().rollback();
  QSqlDatabase outra = Carregador();
  testsupport::Exec(outra, "USE `" + antigo + "`");
  {
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('" + NomeBloqueioAtualizacao(antigo) + "', 0)") && q.next());
    ASSERT_EQ(q.value(0).toInt(), 1);
  }
  const QStringList recusa = Vender();
  EXPECT_TRUE(recusa.join(" | ").contains(QString::fromUtf8("está sendo atualizado para a nova versão do programa")))
      << recusa.join(" | ").toStdString();
  EXPECT_TRUE(recusa.contains(QStringLiteral("a venda ficou aberta na tela"))) << recusa.join(" | ").toStdString();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas").toInt(), vendas);
  dm->ZConnection().rollback();
  testsupport::Exec(outra, "DO RELEASE_ALL_LOCKS()");
  // A sale let through holds the next upgrade back until it ends.
  {
    QSqlDatabase c = dm->ZConnection();
    EXPECT_EQ(MotivoBancoSemVendas(c), QString());
    EXPECT_FALSE(EsperarVendasEmCurso(outra, antigo, 1));
    c.rollback();
    EXPECT_TRUE(EsperarVendasEmCurso(outra, antigo, 1));
  }
  EXPECT_EQ(Vender(), QStringList{});
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM vendas").toInt(), vendas + 1);
  // Nor is a stored sale cancelled meanwhile: its stock stays as it is.
  const qint64 idVenda = Valor("SELECT MAX(idVenda) FROM vendas").toLongLong();
  const QString estoque = Valor("SELECT SUM(estoque) FROM produtos_estoque WHERE idProduto = 1");
  dm->ZConnection().rollback();
  {
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("SELECT GET_LOCK('" + NomeBloqueioAtualizacao(antigo) + "', 0)") && q.next());
  }
  try {
    TVenda::CancelarVendaGravada(dm->ZConnection(), idVenda);
    ADD_FAILURE() << "cancelada durante a atualização";
  } catch (const std::exception& e) {
    EXPECT_TRUE(MensagemDe(e).contains(QString::fromUtf8("Venda não cancelada"))) << MensagemDe(e).toStdString();
  }
  dm->ZConnection().rollback();
  EXPECT_EQ(Valor("SELECT status FROM vendas WHERE idVenda = " + QString::number(idVenda)), QStringLiteral("F"));
  EXPECT_EQ(Valor("SELECT SUM(estoque) FROM produtos_estoque WHERE idProduto = 1"), estoque);
  dm->ZConnection().rollback();
  testsupport::Exec(outra, "DO RELEASE_ALL_LOCKS()");
  outra.close();
  QSqlDatabase::removeDatabase(QStringLiteral("estrutura_carregador"));
}

// A station that read (a list opened, a sale's settings) and then waits for
// its user keeps no transaction open: another station's upgrade gets every
// table at once.  Work a screen keeps open across the user's actions stays.
TEST_F(EstruturaDe5df5245, AStationWaitingForItsUserHoldsNoTable) {
  ASSERT_TRUE(Iniciar()) << hook.texts().join(" | ").toStdString();
  QSqlDatabase estacao = dm->ZConnection();
  const QString id = Valor("SELECT CONNECTION_ID()");
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("estacao_upgrade"), antigo);
  auto abertas = [&] {
    const QStringList n =
        Coluna(connection(), "SELECT COUNT(*) FROM information_schema.INNODB_TRX WHERE trx_mysql_thread_id = " + id);
    connection().rollback();
    return n.value(0);
  };
  // The user is waiting: the event loop runs and waits (the server's list
  // of transactions is read again only after a tenth of a second unread).
  auto esperarUsuario = [&] {
    for (int i = 0; i < 20; ++i) {
      QEventLoop loop;
      QTimer::singleShot(200, &loop, &QEventLoop::quit);
      loop.exec();
      if (abertas() == QLatin1String("0")) break;
    }
  };
  Valor("SELECT COUNT(*) FROM produtos");
  Valor("SELECT valor FROM configuracoes LIMIT 1");
  ASSERT_EQ(abertas(), QStringLiteral("1"));
  esperarUsuario();
  EXPECT_EQ(abertas(), QStringLiteral("0"));
  EXPECT_EQ(TabelasOcupadas(outra, 1), QString());
  // A screen's own open work is left alone.
  {
    QObject tela;
    FormBase::TTransacaoTela unidade(estacao, &tela, QStringLiteral("Produtos"));
    Valor("SELECT COUNT(*) FROM produtos");
    esperarUsuario();
    EXPECT_EQ(abertas(), QStringLiteral("1"));
    unidade.Desfazer();
  }
  estacao.rollback();
  outra.close();
  QSqlDatabase::removeDatabase(QStringLiteral("estacao_upgrade"));
}

// ---- The other station of the upgrade above ----

// Sells one unit of product 1 at the counter, paid in cash, and cancels
// every second sale it stored, until a while after the upgrade stored its
// model: a sale refused stays on the screen and is finished again, and
// meanwhile a stored sale is asked to be cancelled; a cancel refused is
// asked again.  Prints each sale stored ("VENDIDA id"), each
// cancel ("CANCELADA id") and each refusal ("RECUSA text").
TEST(EstruturaDe5df5245Filho, DISABLED_VenderECancelar) {
  const QString banco = qEnvironmentVariable(kVariavelBanco);
  if (banco.isEmpty()) GTEST_SKIP() << "run by EstruturaDe5df5245";
  const QString nome = QStringLiteral("estacao");
  {
    QSqlDatabase c = testsupport::OpenConnection(nome, banco);
    ASSERT_TRUE(c.isOpen());
    const auto ini = estacaodevenda::PrepararEstacao(c, 3);
    testsupport::DialogHook hook;
    auto tela = estacaodevenda::TelaPagaEmDinheiro(c, hook);
    c.rollback();
    std::cout << testsupport::MarcaEstacaoPronta().constData() << std::endl;
    std::string largada;
    std::getline(std::cin, largada);

    auto avisos = [&] {
      QStringList r = hook.texts();
      r.removeAll(QStringLiteral("Deseja pagar?"));
      hook.clear();
      return r;
    };
    auto modeloGravado = [&] {
      QSqlQuery q(c);
      const bool sim = q.exec(QStringLiteral("SELECT 1 FROM configuracoes WHERE grupo = 'MYSQL' AND chave = 'IMPRESSAO_BD'")) &&
                       q.next();
      q.finish();
      c.rollback();
      return sim;
    };
    QString falha;
    int depois = 0, vendidas = 0;
    QList<qlonglong> naoCanceladas;
    qlonglong aCancelar = 0;
    QDeadlineTimer prazo(150000);
    // The cancel asked for, once: false when it was refused (and it stays asked).
    auto cancelar = [&] {
      try {
        if (!TVenda::CancelarVendaGravada(c, aCancelar) || !c.commit())
          falha = QStringLiteral("cancelamento da venda %1 sem resposta").arg(aCancelar);
      } catch (const std::exception& e) {
        c.rollback();
        std::cout << "RECUSA " << MensagemDe(e).simplified().toStdString() << std::endl;
        if (prazo.hasExpired()) falha = QStringLiteral("venda %1 nunca cancelada").arg(aCancelar);
        return false;
      }
      std::cout << "CANCELADA " << aCancelar << std::endl;
      naoCanceladas.removeAll(aCancelar);
      aCancelar = 0;
      return true;
    };
    while (falha.isEmpty() && depois < 3) {
      if (prazo.hasExpired()) {
        falha = QStringLiteral("a atualização não terminou");
        break;
      }
      const bool atualizado = modeloGravado();
      if (aCancelar) cancelar();
      tela->IniciarVenda();
      tela->AdicionarItem(vendabalcaoteste::ItemProduto1("10"));
      tela->AtualizarTotais();
      formsteste::Tecla(tela->edtLancamento, Qt::Key_F6);
      // Refused: the sale stays on the screen and is finished again; a
      // stored sale is asked to be cancelled meanwhile.
      while (!tela->Itens().empty() && falha.isEmpty()) {
        const QStringList a = avisos();
        if (a.isEmpty()) falha = QStringLiteral("venda não gravada sem aviso");
        for (const QString& t : a) std::cout << "RECUSA " << t.simplified().toStdString() << std::endl;
        if (prazo.hasExpired()) falha = QStringLiteral("venda nunca gravada");
        if (!aCancelar && !naoCanceladas.isEmpty()) aCancelar = naoCanceladas.constLast();
        if (aCancelar) cancelar();
        formsteste::Tecla(tela->edtLancamento, Qt::Key_F6);
      }
      if (!falha.isEmpty()) break;
      for (const QString& t : avisos()) std::cout << "AVISO " << t.simplified().toStdString() << std::endl;
      QSqlQuery q(c);
      if (!q.exec(QStringLiteral("SELECT MAX(idVenda) FROM vendas")) || !q.next()) {
        falha = q.lastError().text();
        break;
      }
      const qlonglong id = q.value(0).toLongLong();
      q.finish();
      c.rollback();
      std::cout << "VENDIDA " << id << std::endl;
      naoCanceladas << id;
      if (++vendidas % 2 == 0 && !aCancelar) aCancelar = id;
      if (atualizado) ++depois;
    }
    estacaodevenda::FecharTela(tela);
    c.close();
    EXPECT_EQ(falha, QString()) << falha.toStdString();
  }
  QSqlDatabase::removeDatabase(nome);
}

}  // namespace estruturaantigaroteiro
