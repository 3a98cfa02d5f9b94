#include "schema/UEstruturaModelo.h"

#include "schema/SchemaTeste.h"
#include "schema/UBackupRestore.h"
#include "schema/UDefTarvECF.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"

#include <QtCore/QFile>
#include <QtSql/QSqlError>
#include "core/UGetSerial.h"
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

using schemateste::Coluna;

// A model of the program, not built (its connection is never opened).
std::unique_ptr<TDefTarvECF> Modelo(bool sincronizar = false) {
  static int n = 0;
  const QString nome = QStringLiteral("estruturamodelo_%1").arg(n++);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
  db.setDatabaseName(QStringLiteral("modelo_nao_aberto"));
  return std::make_unique<TDefTarvECF>(db, sincronizar);
}

TTabela& Tabela(TDB& db, const QString& nome) {
  for (const auto& t : db.Tabelas())
    if (t->Nome == nome) return *t;
  throw std::runtime_error("sem a tabela");
}

// Every kind of change of one table's definition moves the fingerprint and
// names that table alone; the same definitions give the same fingerprint.
TEST(ImpressaoModelo, MovesWithEveryChangeOfATableAndNamesIt) {
  const TImpressaoModelo base = ImpressaoDoModelo(*Modelo()->DadosTabela());
  EXPECT_EQ(base.Geral.size(), 64);
  EXPECT_EQ(ImpressaoDoModelo(*Modelo()->DadosTabela()).Geral, base.Geral);
  EXPECT_NE(ImpressaoDoModelo(*Modelo(true)->DadosTabela()).Geral, base.Geral);

  struct Caso {
    const char* nome;
    const char* tabela;
    std::function<void(TTabela&)> mudar;
  };
  const Caso casos[] = {
      {"column type", "sql_sync", [](TTabela& t) { t.Campos.back()->Tipo = tpString; }},
      {"column size", "vendas", [](TTabela& t) { t.Campos[1]->Tamanho += 1; }},
      {"default", "vendas", [](TTabela& t) { t.Campos.back()->ValorPadrao += QStringLiteral("1"); }},
      {"nullability", "contas",
       [](TTabela& t) {
         auto& c = *t.Campos.back();
         c.Obrigatoriedade = c.Obrigatoriedade == TObrigatoriedade::Nulo ? TObrigatoriedade::NaoNulo : TObrigatoriedade::Nulo;
       }},
      {"comment", "itens_vendas", [](TTabela& t) { t.Campos.back()->Comentario += QStringLiteral("."); }},
      {"new column", "produtos", [](TTabela& t) { t.AddCampo("novo", tpInteger, 0, 0, "", false, TObrigatoriedade::Nulo, false); }},
      {"index", "vendas", [](TTabela& t) { t.AddIndice("IDX_novo", ikIndex, {"idVenda"}); }},
      {"index columns", "contas", [](TTabela& t) { t.Indices.front()->Campos << QStringLiteral("idConta"); }},
      {"foreign key rule", "contas", [](TTabela& t) { t.ChavesEstrangeiras.front()->OnDelete = TOption::Cascade; }},
      {"trigger body", "itens", [](TTabela& t) { t.Extras.back()->SQLsExecucao.back()->back() += QStringLiteral(" "); }},
      {"revision", "rotas", [](TTabela& t) { t.SetVersao(1); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto def = Modelo();
    TTabela& t = Tabela(*def->DadosTabela(), QString::fromLatin1(c.tabela));
    ASSERT_FALSE(t.Campos.empty());
    if (QByteArray(c.nome) == "trigger body") ASSERT_FALSE(t.Extras.empty());
    c.mudar(t);
    const TImpressaoModelo mudado = ImpressaoDoModelo(*def->DadosTabela());
    EXPECT_NE(mudado.Geral, base.Geral);
    EXPECT_EQ(TabelasDiferentes(base, mudado), QStringList{QString::fromLatin1(c.tabela)});
  }
}

// The program's version moves with its model: schema/VersoesDoModelo.txt
// pairs every version with the fingerprint of the model it declares, so an
// older build meets a newer number on a database a newer one brought to its
// model, and its own check of the numbers tells its cashier.  A change of the
// model without a new version (or a version given two models) fails here.
TEST(ImpressaoModelo, TheProgramsVersionMovesWithTheModel) {
  QFile f(QStringLiteral(TARV_SOURCE_DIR) + QStringLiteral("/schema/VersoesDoModelo.txt"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  QMap<QString, QString> modeloDaVersao;
  QMap<QString, QString> versaoDoModelo;
  for (const QByteArray& linha : f.readAll().split('\n')) {
    const QString l = QString::fromUtf8(linha).trimmed();
    if (l.isEmpty() || l.startsWith(u'#')) continue;
    const QStringList partes = l.split(u' ', Qt::SkipEmptyParts);
    ASSERT_EQ(partes.size(), 2) << l.toStdString();
    EXPECT_FALSE(modeloDaVersao.contains(partes[0])) << "a versão " << partes[0].toStdString() << " com dois modelos";
    EXPECT_FALSE(versaoDoModelo.contains(partes[1])) << "o modelo " << partes[1].toStdString() << " em duas versões";
    modeloDaVersao.insert(partes[0], partes[1]);
    versaoDoModelo.insert(partes[1], partes[0]);
  }
  const QString versao = QStringLiteral(TARV_VERSAO_PROGRAMA);
  const QString impressao = ImpressaoDoModelo(*Modelo()->DadosTabela()).Geral;
  EXPECT_EQ(modeloDaVersao.value(versao), impressao)
      << "O modelo do banco de dados mudou: aumente a versão do programa (project VERSION em CMakeLists.txt) e "
         "acrescente a schema/VersoesDoModelo.txt a linha\n"
      << "<nova versão> " << impressao.toStdString();
  // Every version recorded before this one is older.
  for (auto it = modeloDaVersao.cbegin(); it != modeloDaVersao.cend(); ++it)
    if (it.key() != versao) EXPECT_EQ(CompararVersao(versao, it.key()), 1) << it.key().toStdString();
}

TEST(ImpressaoModelo, TheStoredModelDecidesWhoIsOlder) {
  const qint64 hoje = 1767139200;  // 2025-12-31 00:00 UTC
  struct Caso {
    const char* nome;
    TModeloGravado gravado;
    TSituacaoModelo esperado;
  };
  const Caso casos[] = {
      {"same fingerprint", {"AAA", hoje, 203}, TSituacaoModelo::Igual},
      {"the other replication setting's", {"BBB", hoje + 99, 203}, TSituacaoModelo::Igual},
      {"no fingerprint (a database made before it)", {"", 0, 203}, TSituacaoModelo::Atualizar},
      {"nothing stored", {"", 0, 0}, TSituacaoModelo::Atualizar},
      {"another model, earlier source", {"CCC", hoje - 1, 203}, TSituacaoModelo::Atualizar},
      {"another model, same source", {"CCC", hoje, 203}, TSituacaoModelo::Atualizar},
      {"another model, later source", {"CCC", hoje + 1, 203}, TSituacaoModelo::ProgramaAntigo},
      {"lower schema version, later source", {"CCC", hoje + 1, 202}, TSituacaoModelo::Atualizar},
      {"higher schema version", {"CCC", hoje - 1, 204}, TSituacaoModelo::ProgramaAntigo},
      {"higher schema version, same fingerprint", {"AAA", hoje, 204}, TSituacaoModelo::ProgramaAntigo},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(SituacaoDoModelo(c.gravado, {QStringLiteral("AAA"), QStringLiteral("BBB")}, hoje, 203), c.esperado)
        << c.nome;
}

// Every read of the structure looks at its database alone, as the server's
// plan shows: a read of every database opens every table of a server shared
// by several companies (or by a test run's suites), and waits for, and holds
// up, a restore or an upgrade on any of them.
class LeituraEstrutura : public testsupport::DatabaseTest {};

TEST_F(LeituraEstrutura, EachReadLooksAtItsDatabaseAlone) {
  QSqlDatabase c = connection();
  const QStringList leituras = LeiturasDaEstrutura();
  ASSERT_GE(leituras.size(), 7);
  for (const QString& sql : leituras) EXPECT_TRUE(testsupport::LeUmBancoSo(c, sql, db().name())) << sql.toStdString();
}

class EstruturaModelo : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    fresco = db().name() + QStringLiteral("_fresco");
    Exec("DROP DATABASE IF EXISTS `" + fresco + "`");
    Exec("CREATE DATABASE `" + fresco + "`");
    testsupport::ConstruirSchemaPrograma(db().name());
    testsupport::ConstruirSchemaPrograma(fresco);
    ASSERT_TRUE(Diferencas().isEmpty()) << Diferencas().join("\n").toStdString();
  }
  void TearDown() override {
    PararConciliacaoAposComando = 0;
    Exec("DROP DATABASE IF EXISTS `" + fresco + "`");
    Exec("DROP DATABASE IF EXISTS `" + NomeBancoModelo(db().name()) + "`");
    QSqlDatabase::database(QStringLiteral("estrutura_programa"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("estrutura_programa"));
  }
  void Exec(const QString& sql) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, sql);
  }
  QStringList Diferencas() { return DiferencasDeEstrutura(connection(), db().name(), fresco); }
  // The program's connection to the test's database (over TCP, as the
  // schema class takes host and port from it), open.
  QSqlDatabase Programa() {
    const auto info = testsupport::TestServer();
    const QString nome = QStringLiteral("estrutura_programa");
    QSqlDatabase c = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
    c.setHostName(schemateste::Host());
    c.setPort(info.port);
    c.setUserName(info.user);
    c.setPassword(info.password);
    c.setDatabaseName(db().name());
    if (!c.isOpen()) {
      EXPECT_TRUE(c.open()) << c.lastError().text().toStdString();
      QSqlQuery(c).exec(QStringLiteral("SET SESSION autocommit = 0"));
    }
    return c;
  }
  QStringList Conciliar() {
    QSqlDatabase c = Programa();
    auto modelo = Modelo();
    return ConciliarEstrutura(c, *modelo->DadosTabela(), false, 60);
  }
  // An earlier layout: a column narrower, an index and a foreign key gone, an
  // index and a default the model does not have, a trigger of another body.
  void Envelhecer() {
    Exec("SET @exec_trigger = 1");
    Exec("ALTER TABLE sql_sync MODIFY `sql` varchar(20000) NOT NULL");
    Exec("ALTER TABLE contas DROP FOREIGN KEY FK_contas_tipoPg");
    Exec("ALTER TABLE contas ALTER COLUMN status SET DEFAULT 'X'");
    Exec("ALTER TABLE vendas ADD INDEX IDX_antigo (idCliente, idVendedor)");
    Exec("DROP TRIGGER itens_after_update_tr");
    Exec("CREATE TRIGGER itens_after_update_tr AFTER UPDATE ON itens FOR EACH ROW BEGIN END");
    Exec("INSERT INTO sql_sync (ordem, tabela, transacao, versao, `sql`) VALUES ('1', 'rotas', 0, '1', '{\"idRota\" : 1}')");
    Exec("SET @exec_trigger = NULL");
  }
  QString fresco;
};

TEST_F(EstruturaModelo, AnEarlierLayoutIsBroughtToTheModelWithItsRowsKept) {
  Envelhecer();
  const QStringList antes = Diferencas();
  const QString todas = antes.join(QStringLiteral("\n"));
  for (const char* esperado : {"coluna sql_sync.sql:", "chave estrangeira contas.fk_contas_tipopg: falta",
                               "coluna contas.status:", "índice vendas.idx_antigo: a mais",
                               "gatilho itens_after_update_tr:"})
    EXPECT_TRUE(todas.contains(QString::fromUtf8(esperado))) << esperado << "\n" << todas.toStdString();
  EXPECT_EQ(antes.size(), 5) << todas.toStdString();

  EXPECT_EQ(Conciliar(), antes);
  EXPECT_TRUE(Diferencas().isEmpty()) << Diferencas().join("\n").toStdString();
  EXPECT_EQ(Coluna(connection(), "SELECT `sql` FROM sql_sync WHERE tabela = 'rotas'"),
            QStringList{QStringLiteral("{\"idRota\" : 1}")});
  // The model's database is gone; a second run finds nothing to do.
  EXPECT_EQ(Coluna(connection(), "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" +
                                     NomeBancoModelo(db().name()) + "'"),
            QStringList{"0"});
  EXPECT_TRUE(Conciliar().isEmpty());
}

TEST_F(EstruturaModelo, AnUpgradeStoppedAfterAnyStatementFinishesOnTheNextRun) {
  for (int n : {1, 2, 3, 4}) {
    SCOPED_TRACE(n);
    Envelhecer();
    PararConciliacaoAposComando = n;
    EXPECT_THROW(Conciliar(), EConstrucaoInterrompida);
    PararConciliacaoAposComando = 0;
    Conciliar();
    EXPECT_TRUE(Diferencas().isEmpty()) << Diferencas().join("\n").toStdString();
    Exec("DELETE FROM sql_sync");
  }
}

// A change the server would have to cut a value for is refused: nothing of
// that table changes and the rows stay.
TEST_F(EstruturaModelo, AChangeThatWouldCutAValueIsRefused) {
  Exec("SET @exec_trigger = 1");
  Exec("ALTER TABLE rotas MODIFY nome varchar(200)");
  Exec("INSERT INTO rotas (idRota, nome) VALUES (77, REPEAT('x', 150))");
  Exec("SET @exec_trigger = NULL");
  EXPECT_THROW(Conciliar(), std::exception);
  EXPECT_EQ(Coluna(connection(), "SELECT LENGTH(nome) FROM rotas WHERE idRota = 77"), QStringList{"150"});
  EXPECT_EQ(Diferencas().size(), 1) << Diferencas().join("\n").toStdString();
}

// Two companies whose names share their first 48 characters have models of
// their own; a name too long for the scratch database is refused by name;
// the grant named for a long name is one the server takes.
TEST_F(EstruturaModelo, LongCompanyNamesHaveModelsOfTheirOwnAndGrantsTheServerTakes) {
  const QString base = QString(48, u'a');
  EXPECT_NE(NomeBancoModelo(base + QStringLiteral("_loja")), NomeBancoModelo(base + QStringLiteral("_fil")));
  EXPECT_EQ(NomeBancoModelo(QString(56, u'b')), QString());
  EXPECT_EQ(NomeBancoModelo(QString(55, u'b')).size(), 64);
  const QString longo = QStringLiteral("loja_de_um_nome_bem_longo_com_sublinhados_x_y__anterior");
  ASSERT_LE(longo.size(), 64);
  ASSERT_GT(QString(longo).replace(u'_', QStringLiteral("\\_")).size(), 64);
  const QString grant = TRestore::NomeParaGrant(longo);
  EXPECT_EQ(grant, QLatin1Char('`') + longo + QLatin1Char('`'));
  EXPECT_EQ(TRestore::NomeParaGrant(QStringLiteral("tarv_loja")), QStringLiteral("`tarv\\_loja`"));
  Exec("CREATE USER IF NOT EXISTS 'tv_grant_longo'@'%' IDENTIFIED BY 'x1'");
  // The escaped name is one the server refuses.
  EXPECT_FALSE(QSqlQuery(connection()).exec("GRANT ALL PRIVILEGES ON `" + QString(longo).replace(u'_', QStringLiteral("\\_")) +
                                            "`.* TO 'tv_grant_longo'@'%'"));
  Exec("GRANT ALL PRIVILEGES ON " + grant + ".* TO 'tv_grant_longo'@'%'");
  Exec("DROP USER 'tv_grant_longo'@'%'");
}

// A step that fails half-way leaves no key dropped: what the comparison had
// taken off comes back before the error goes on.
TEST_F(EstruturaModelo, AStepThatFailsHalfWayLeavesNoKeyDropped) {
  Exec("SET @exec_trigger = 1");
  // A key of another rule (dropped and made again by the comparison) on a
  // table changed before the one that fails.
  Exec("ALTER TABLE itens DROP FOREIGN KEY FK_itens_produtos");
  Exec("ALTER TABLE itens ADD CONSTRAINT FK_itens_produtos FOREIGN KEY (idProduto) REFERENCES produtos (idProduto) "
       "ON DELETE CASCADE ON UPDATE CASCADE");
  Exec("ALTER TABLE rotas MODIFY nome varchar(200)");
  Exec("INSERT INTO rotas (idRota, nome) VALUES (78, REPEAT('y', 150))");
  Exec("SET @exec_trigger = NULL");
  const auto chaves = [&] {
    return Coluna(connection(), "SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                "CONSTRAINT_SCHEMA = DATABASE() AND TABLE_NAME = 'itens' AND CONSTRAINT_NAME = "
                                "'FK_itens_produtos'");
  };
  EXPECT_THROW(Conciliar(), std::exception);
  EXPECT_EQ(chaves(), QStringList{"1"});
  EXPECT_EQ(Coluna(connection(), "SELECT LENGTH(nome) FROM rotas WHERE idRota = 78"), QStringList{"150"});
}

// A key the database lacks, whose rows the database does not all agree
// with, is refused naming the key and its rows before anything changes.
TEST_F(EstruturaModelo, AKeyItsRowsWouldBreakIsRefusedBeforeAnythingChanges) {
  Envelhecer();
  // (The other columns as a lax session fills them.)
  Exec("SET @modo = @@SESSION.sql_mode, SESSION sql_mode = '', FOREIGN_KEY_CHECKS = 0");
  Exec("INSERT INTO contas (codTipoPg) VALUES ('Z9')");
  Exec("SET SESSION sql_mode = @modo, FOREIGN_KEY_CHECKS = 1");
  const QStringList antes = Diferencas();
  try {
    Conciliar();
    ADD_FAILURE() << "a chave foi criada";
  } catch (const std::exception& e) {
    const QString m = MensagemDe(e);
    for (const char* palavra : {"FK_contas_tipoPg", "1 registro(s) da tabela contas", "tipo_pg"})
      EXPECT_TRUE(m.contains(QString::fromUtf8(palavra))) << palavra << "\n" << m.toStdString();
  }
  EXPECT_EQ(Diferencas(), antes);
  // Nor does the repair of a failed upgrade put it in.
  {
    QSqlDatabase c = Programa();
    TBancoModelo pronto(c, false, 60);
    auto modelo = Modelo();
    EXPECT_FALSE(RestaurarChavesEGatilhos(c, *modelo->DadosTabela(), pronto, 60).contains(QStringLiteral("FK_contas_tipoPg")));
  }
  EXPECT_TRUE(Diferencas().join(u'\n').contains(QStringLiteral("chave estrangeira contas.fk_contas_tipopg: falta")));
  Exec("DELETE FROM contas WHERE codTipoPg = 'Z9'");
  Conciliar();
  EXPECT_TRUE(Diferencas().isEmpty()) << Diferencas().join("\n").toStdString();
}

TEST_F(EstruturaModelo, TheStoredModelIsReadBackAndNotReplicated) {
  QSqlDatabase c = Programa();
  Exec("DELETE FROM sql_sync");
  GravarModelo(c, QStringLiteral("abc"), 1767139200);
  ASSERT_TRUE(c.commit());
  const TModeloGravado g = LerModeloGravado(c);
  EXPECT_EQ(g.Impressao, QStringLiteral("abc"));
  EXPECT_EQ(g.Geracao, 1767139200);
  EXPECT_GT(g.VersaoBD, 0);
  EXPECT_EQ(Coluna(connection(), "SELECT COUNT(*) FROM sql_sync"), QStringList{"0"});
  EXPECT_EQ(Coluna(c, "SELECT IFNULL(@exec_trigger, 'nulo')"), QStringList{"nulo"});
  EXPECT_EQ(DescricaoModelo(203, QStringLiteral("0123456789abcdef"), 1767139200),
            QStringLiteral("schema 203, modelo 01234567 de 31/12/2025 00:00"));
}

}  // namespace
