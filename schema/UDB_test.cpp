#include "schema/UDB.h"

#include "schema/SchemaTeste.h"
#include "schema/UDefAcessoSistema.h"
#include "testsupport/Golden.h"

#include <QtCore/QFile>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

using schemateste::Coluna;
using enum TObrigatoriedade;

namespace {

const TSincronizacao kTudo{tsInsert, tsUpdate, tsDelete};

std::unique_ptr<TTabela> Rotas() {
  auto t = std::make_unique<TTabela>(1);
  t->Nome = "rotas";
  t->AddCampo("idRota", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("nome", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("taxaEntrega", tpDecimal, 10, 2, "", false, Nulo, false);
  return t;
}

std::unique_ptr<TTabela> Valores() {
  auto t = std::make_unique<TTabela>(1);
  t->Nome = "valores_teste";
  t->AddCampo("idValor", tpInteger, 0, 0, "", true, AutoInc, true);
  t->AddCampo("texto", tpString, 50, 0, "", false, Nulo, false);
  t->AddCampo("data", tpDate, 0, 0, "", false, Nulo, false);
  t->AddCampo("dataHora", tpDateTime, 0, 0, "", false, Nulo, false);
  t->AddCampo("pequeno", tpTinyInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("qtde", tpSmallInt, 0, 0, "", false, Nulo, false);
  t->AddCampo("preco", tpDecimal, 10, 2, "", false, Nulo, false);
  t->AddCampo("sufixo", tpString, 5, 0, "", false, Nulo, true);  // a later key column
  return t;
}

// Stand-ins of two tables of other groups that the foreign keys of these reference.
std::unique_ptr<TTabela> Chave(const char* nome, const char* campo) {
  auto t = std::make_unique<TTabela>(1);
  t->Nome = nome;
  t->AddCampo(campo, tpInteger, 0, 0, "", true, AutoInc, true);
  return t;
}

TEST(UDB, GatilhoDeAtualizacaoDeUmaTabelaReplicada) {
  auto rotas = Rotas();
  auto script = GerarTriggers(*rotas, 5, nullptr, kTudo);
  EXPECT_EQ(script->Nome, "Triggers da tabela rotas");
  EXPECT_EQ(script->OrdemExecucao, oeDepoisDasFK);
  EXPECT_EQ(script->CampoRetConsulta, "verificar_versao");
  EXPECT_EQ(script->Igualdade, "1");
  EXPECT_TRUE(script->Sincronizar);
  EXPECT_EQ(script->SQLConsulta.join("\r\n"),
            "SELECT\r\n  COALESCE((\r\n     SELECT IF(valor <> 1, 1, 0)\r\n     FROM `:schema`.`configuracoes`\r\n"
            "     WHERE grupo = \"MYSQL\"\r\n       AND chave = 'VERSAO_BD_ROTAS'), 1) verificar_versao");
  ASSERT_EQ(script->SQLsExecucao.size(), 3u);
  EXPECT_GOLDEN("rotas_after_update.sql", script->SQLsExecucao[1]->join("\r\n").toUtf8());
  EXPECT_TRUE(script->SQLsExecucao[0]->first().startsWith(
      "CREATE TRIGGER :schema.`rotas_after_insert_tr` AFTER INSERT ON :schema.`rotas`"));
  EXPECT_TRUE(script->SQLsExecucao[2]->first().startsWith(
      "CREATE TRIGGER :schema.`rotas_before_delete_tr` BEFORE DELETE ON :schema.`rotas`"));
  EXPECT_EQ(ExpressaoLinhaSync(*rotas, tsDelete),
            "CONCAT(\"{\", '\"idRota\"',\" : \", IF(OLD.`idRota` IS NULL, \"null\", OLD.`idRota`), \"}\")");
}

TEST(UDB, SoTabelasComPrioridadeGanhamGatilhosEAdicionaisFicamSozinhos) {
  TDB semReplicacao;
  EXPECT_TRUE(semReplicacao.AddTabela(Rotas(), 5, nullptr, kTudo).Extras.empty());

  TDB db;
  db.Sincronizar = true;
  EXPECT_TRUE(db.AddTabela(Rotas(), 0, nullptr, kTudo).Extras.empty());
  auto configuracoes = TabelaConfiguracoes();
  const size_t proprios = configuracoes->Extras.size();
  TTabela& t = db.AddTabela(std::move(configuracoes), 1, nullptr, kTudo);
  ASSERT_EQ(t.Extras.size(), proprios + 1);  // the table's own steps first, then the triggers
  EXPECT_EQ(t.Extras.back()->Nome, "Triggers da tabela configuracoes");

  TSQL adicional;
  adicional.Insert << "  SET @i = NEW.`idRota`;";
  adicional.Delete << "  SET @d = OLD.`idRota`;" << "  SET @e = 1;";
  TTabela& r = db.AddTabela(Rotas(), 4, &adicional, TSincronizacao{});
  const auto& s = r.Extras.back()->SQLsExecucao;
  EXPECT_EQ(s[0]->mid(1), (QStringList{"FOR EACH ROW", "BEGIN", "  SET @i = NEW.`idRota`;", "END;"}));
  EXPECT_EQ(s[1]->mid(1), (QStringList{"FOR EACH ROW", "BEGIN", "END;"}));
  EXPECT_EQ(s[2]->mid(1), (QStringList{"FOR EACH ROW", "BEGIN", "  SET @d = OLD.`idRota`;", "  SET @e = 1;", "END;"}));

  EXPECT_EQ(db.CountTabela(), 3);
  EXPECT_EQ(db.VersaoBD(), 1 + 2 + 1);
  TTabela vazia(1);
  EXPECT_THROW(GerarTriggers(vazia, 1, nullptr, kTudo), Exception);
}

// The 14 system tables on an empty server, under the server's strict mode and
// under MySQL 5.5's default mode (''), with the replication log they feed.
class SchemaCompleto : public testsupport::DatabaseTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void TearDown() override {
    if (!schema_.isEmpty()) testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + schema_ + "`");
    testsupport::Exec(app_, "USE `" + db().name() + "`");
  }
  QStringList Sync(const QString& tabela) {
    return Coluna(app_, "SELECT CONCAT_WS('|', ordem, transacao, versao, `sql`) FROM sql_sync WHERE tabela = '" +
                            tabela + "' ORDER BY idSqlSync");
  }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QString schema_;
  QSqlDatabase app_ = connection();
};

TEST_P(SchemaCompleto, CriaAsTabelasDoSistemaEReplicaCadaAlteracao) {
  const QString modo = GetParam();
  schema_ = db().name() + (modo == "''" ? "_m55" : "_strict");
  TDB tdb;
  schemateste::Preparar(tdb, schema_, true);
  tdb.Extras().push_back(schemateste::Sempre(oeAntesDasTabelas, {"SET SESSION sql_mode = " + modo}));
  tdb.AddTabela(TabelaAcessoLogados(), 0, nullptr, kTudo);
  tdb.AddTabela(TabelaAcessoMenuex(), 0, nullptr, kTudo);
  tdb.AddTabela(TabelaAcessoMenu(), 0, nullptr, kTudo);
  tdb.AddTabela(TabelaAcessoOperadores(), 1, nullptr, kTudo);
  tdb.AddTabela(TabelaBancoHoras(), 3, nullptr, kTudo);
  tdb.AddTabela(TabelaBlock(), 0, nullptr, kTudo);
  tdb.AddTabela(Chave("caixas", "idCaixa"), 1, nullptr, kTudo);
  tdb.AddTabela(TabelaConfiguracoes(), 1, nullptr, kTudo);
  tdb.AddTabela(TabelaEntradaOperadores(), 3, nullptr, kTudo);
  tdb.AddTabela(TabelaLogs(), 0, nullptr, kTudo);
  tdb.AddTabela(TabelaMensagens(), 0, nullptr, kTudo);
  tdb.AddTabela(TabelaOperadorCaixa(), 2, nullptr, kTudo);
  tdb.AddTabela(Chave("pessoas", "idPessoa"), 2, nullptr, kTudo);
  tdb.AddTabela(Rotas(), 5, nullptr, kTudo);
  tdb.AddTabela(TabelaSetores(), 1, nullptr, kTudo);
  tdb.AddTabela(TabelaSetoresPorOperador(), 3, nullptr, kTudo);
  tdb.AddTabela(TabelaSqlSync(), 0, nullptr, kTudo);
  tdb.AddTabela(Valores(), 6, nullptr, kTudo);
  TSQL adicional;
  adicional.Insert << "  SET @adicional = NEW.`idPessoa`;";
  tdb.AddTabela(Chave("com_adicional", "idPessoa"), 4, &adicional, TSincronizacao{});
  ASSERT_NO_THROW(tdb.CriarDB());

  EXPECT_EQ(Coluna(app_, "SELECT GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME) FROM information_schema.TABLES "
                         "WHERE TABLE_SCHEMA = '" + schema_ + "'"),
            QStringList{"acesso_logados,acesso_menu,acesso_menuex,acesso_operadores,banco_horas,block,caixas,chaves_id,"
                        "com_adicional,configuracoes,entrada_operadores,logs,mensagens,operador_caixa,pessoas,"
                        "rotas,setores,setores_por_operador,sql_sync,valores_teste"});
  EXPECT_EQ(Coluna(app_, "SELECT GROUP_CONCAT(CONCAT(t, ':', n) ORDER BY t) FROM (SELECT EVENT_OBJECT_TABLE t, "
                         "COUNT(*) n FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" + schema_ +
                         "' GROUP BY t) x"),
            QStringList{"acesso_operadores:3,banco_horas:3,caixas:3,com_adicional:3,configuracoes:3,"
                        "entrada_operadores:3,operador_caixa:3,pessoas:3,rotas:3,setores:3,"
                        "setores_por_operador:3,valores_teste:3"});
  EXPECT_EQ(Coluna(app_, "SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                         "CONSTRAINT_SCHEMA = '" + schema_ + "'"),
            QStringList{"11"});
  // The triggers keep the mode of the session that created them.
  EXPECT_EQ(Coluna(app_, "SELECT SQL_MODE = @@GLOBAL.sql_mode FROM information_schema.TRIGGERS WHERE "
                         "EVENT_OBJECT_SCHEMA = '" + schema_ + "' AND TRIGGER_NAME = 'rotas_after_insert_tr'"),
            QStringList{modo == "''" ? "0" : "1"});

  Exec("USE `" + schema_ + "`");
  Exec("SET SESSION sql_mode = " + modo);
  Exec("SET @exec_trigger = NULL");
  EXPECT_EQ(Coluna(app_, "SELECT valor FROM configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_GETID'"),
            QStringList{"3"});
  // The first table came before sql_sync: no schema statement of this build is recorded.
  EXPECT_EQ(Coluna(app_, "SELECT COUNT(*) FROM sql_sync WHERE transacao = 4"), QStringList{"0"});

  // No VERSAO_BD row yet: the change is logged with version 0 instead of failing.
  Exec("INSERT INTO rotas (idRota, nome, taxaEntrega) VALUES (7, 'Centro', 2.50)");
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('MYSQL', 'VERSAO_BD', '12')");
  Exec("UPDATE rotas SET nome = 'Centro' WHERE idRota = 7");
  Exec("DELETE FROM rotas WHERE idRota = 7");
  EXPECT_EQ(Sync("rotas"), (QStringList{
                               R"(5|0|0|{"idRota" : 7,"nome" : "Centro","taxaEntrega" : 2.50})",
                               R"(5|1|12|{"idRota" : 7,"nome" : "Centro","taxaEntrega" : 2.50,"idRota_OLD" : 7})",
                               R"(5|2|12|{"idRota" : 7})",
                           }));
  EXPECT_EQ(Sync("configuracoes"),
            QStringList{R"(1|0|12|{"grupo" : "MYSQL","chave" : "VERSAO_BD","valor" : "12"})"});

  Exec("SET @exec_trigger = 0");
  Exec("INSERT INTO rotas (idRota, nome) VALUES (8, 'Norte')");
  Exec("UPDATE rotas SET nome = 'Sul' WHERE idRota = 8");
  Exec("DELETE FROM rotas WHERE idRota = 8");
  Exec("SET @exec_trigger = NULL");
  EXPECT_EQ(Sync("rotas").size(), 3);

  {
    QSqlQuery q(app_);
    ASSERT_TRUE(q.prepare("INSERT INTO valores_teste (texto, data, dataHora, pequeno, qtde, preco, sufixo) "
                          "VALUES (?, NULL, '2024-01-05 10:20:30', 3, 4, NULL, 'x')"));
    q.addBindValue(QStringLiteral("a\\b\"c\rd\ne"));
    ASSERT_TRUE(q.exec());
  }
  Exec("UPDATE valores_teste SET data = '2024-02-29', texto = NULL");
  Exec("DELETE FROM valores_teste");
  EXPECT_EQ(Sync("valores_teste"),
            (QStringList{
                R"(6|0|12|{"idValor" : 1,"texto" : "a\\b\"c\nde","data" : null,"dataHora" : "2024-01-05 10:20:30","pequeno" : "3","qtde" : 4,"preco" : null,"sufixo" : "x"})",
                R"(6|1|12|{"idValor" : 1,"texto" : null,"data" : "2024-02-29","dataHora" : "2024-01-05 10:20:30","pequeno" : "3","qtde" : 4,"preco" : null,"sufixo" : "x","idValor_OLD" : 1,"sufixo_OLD" : "x"})",
                R"(6|2|12|{"idValor" : 1,"sufixo" : "x"})",
            }));

  // Not replicated: no trigger at all, or triggers that hold only their extra statements.
  Exec("INSERT INTO mensagens (UsrFrom, UsrTo) VALUES (1, 2)");
  Exec("INSERT INTO com_adicional (idPessoa) VALUES (41)");
  EXPECT_EQ(Coluna(app_, "SELECT @adicional"), QStringList{"41"});
  EXPECT_TRUE(Sync("mensagens").isEmpty());
  EXPECT_TRUE(Sync("com_adicional").isEmpty());

  // Composite keys: several grants per operator.
  Exec("INSERT INTO acesso_operadores (idOperador, login) VALUES (1, 'caixa')");
  Exec("INSERT INTO acesso_menu (idOperador, modulo, menu) VALUES (1, 'PDV', 'Vendas'), (1, 'PDV', 'Caixa')");
  Exec("INSERT INTO acesso_menuex (idOperador, modulo, menu, nomeForm) VALUES (1, 'PDV', 'Vendas', 'a'), "
       "(1, 'PDV', 'Vendas', 'b')");
  EXPECT_EQ(Coluna(app_, "SELECT COUNT(*) FROM acesso_menu"), QStringList{"2"});

  // getId: the next free id of this server among QTDESERV servers.
  EXPECT_EQ(Coluna(app_, "SELECT getId('setores')"), QStringList{"1"});
  Exec("ALTER TABLE setores AUTO_INCREMENT = 10");
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('MYSQL', 'IDSERV', '2'), ('MYSQL', 'QTDESERV', '3')");
  EXPECT_EQ(Coluna(app_, "SELECT getId('setores')"), QStringList{"11"});
  // A key taken is never handed out again, inserted or not: the next is the next of this server.
  EXPECT_EQ(Coluna(app_, "SELECT getId('setores')"), QStringList{"14"});
  EXPECT_EQ(Coluna(app_, "SELECT getId('nao_existe')"), QStringList{"NULL"});
}

INSTANTIATE_TEST_SUITE_P(Modos, SchemaCompleto, ::testing::Values("DEFAULT", "''"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Estrito" : "MySQL55"); });

class Reconstrucao : public testsupport::DatabaseTest {};

// A second build leaves a table whose version is recorded alone, and replaces
// a getId of another version.
TEST_F(Reconstrucao, VersaoGravadaPulaGatilhosEGetIdAntigoERecriado) {
  QSqlDatabase app = connection();
  const QString s = db().name() + "_re";
  auto montar = [&] {
    TDB tdb;
    schemateste::Preparar(tdb, s, true);
    tdb.AddTabela(TabelaConfiguracoes(), 1, nullptr, kTudo);
    tdb.AddTabela(TabelaSqlSync(), 0, nullptr, kTudo);
    tdb.AddTabela(Rotas(), 5, nullptr, kTudo);
    tdb.CriarDB();
  };
  ASSERT_NO_THROW(montar());
  testsupport::Exec(app, "USE `" + s + "`");
  testsupport::Exec(app, "SET @exec_trigger = 0");
  testsupport::Exec(app, "INSERT INTO configuracoes VALUES ('MYSQL', 'VERSAO_BD_ROTAS', '1'), "
                         "('MYSQL', 'VERSAO_BD_CONFIGURACOES', '2')");
  testsupport::Exec(app, "UPDATE configuracoes SET valor = '2' WHERE chave = 'VERSAO_GETID'");
  testsupport::Exec(app, "DROP FUNCTION getId");
  testsupport::Exec(app, "CREATE FUNCTION getId(_tabela varchar(100)) RETURNS bigint RETURN 999");
  testsupport::Exec(app, "SET @exec_trigger = NULL");

  try {
    montar();  // the triggers exist: running their script again would stop the build
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(Coluna(app, "SELECT getId('rotas')"), QStringList{"1"});
  EXPECT_EQ(Coluna(app, "SELECT valor FROM configuracoes WHERE chave = 'VERSAO_GETID'"), QStringList{"3"});
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
  QFile::remove(schemateste::ArquivoBackup(s));
  testsupport::Exec(app, "USE `" + db().name() + "`");
}

// The key table of an older build (MyISAM, which waits for space on a full
// disk) moves to memory with its key rows at the next build, and a build
// run again after the move changes nothing.
TEST_F(Reconstrucao, AsChavesDeUmaConstrucaoAntigaVaoParaAMemoria) {
  QSqlDatabase app = connection();
  const QString s = db().name() + "_mem";
  auto montar = [&] {
    TDB tdb;
    schemateste::Preparar(tdb, s, false);
    tdb.AddTabela(TabelaConfiguracoes(), 1, nullptr, kTudo);
    tdb.AddTabela(TabelaSqlSync(), 0, nullptr, kTudo);
    tdb.AddTabela(Rotas(), 5, nullptr, kTudo);
    tdb.CriarDB();
  };
  const auto motor = [&] {
    return Coluna(app, "SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + s +
                           "' AND TABLE_NAME = 'chaves_id'");
  };
  ASSERT_NO_THROW(montar());
  EXPECT_EQ(motor(), QStringList{"MEMORY"});
  testsupport::Exec(app, "USE `" + s + "`");
  EXPECT_EQ(Coluna(app, "SELECT getId('rotas')"), QStringList{"1"});
  // As an older build left it.
  testsupport::Exec(app, "ALTER TABLE chaves_id ENGINE=MyISAM");
  testsupport::Exec(app, "UPDATE configuracoes SET valor = '4' WHERE chave = 'VERSAO_BD_SQL_SYNC'");
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    try {
      montar();
    } catch (const Exception& e) {
      FAIL() << e.what();
    }
    EXPECT_EQ(motor(), QStringList{"MEMORY"});
  }
  EXPECT_EQ(Coluna(app, "SELECT getId('rotas')"), QStringList{"2"});  // the key row came along
  testsupport::Exec(app, "DROP DATABASE `" + s + "`");
  QFile::remove(schemateste::ArquivoBackup(s));
  testsupport::Exec(app, "USE `" + db().name() + "`");
}

TEST_F(Reconstrucao, ErroDoPassoTrazORotuloDoConstrutor) {
  const QString s = db().name() + "_erro";
  TDB tdb;
  schemateste::Preparar(tdb, s, false);
  auto t = Rotas();
  t->AddExtras(oeDepoisDasTabelas, "SELECT 1 AS v", "v", "1", {"UPDATE `:schema`.`nao_existe` SET a = 1"});
  tdb.AddTabela(std::move(t), 0, nullptr, kTudo);
  try {
    tdb.CriarDB();
    ADD_FAILURE() << "a construção seguiu";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("TDB.CriarDB:\rTMysql.ExecutaExtras:\r")) << e.what();
  }
  QSqlDatabase app = connection();
  testsupport::Exec(app, "DROP DATABASE IF EXISTS `" + s + "`");
}

}  // namespace
