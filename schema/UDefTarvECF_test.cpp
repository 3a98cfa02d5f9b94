#include "schema/UDefTarvECF.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <algorithm>
#include <map>

#include "core/UFuncoesBanco.h"
#include "schema/TabelasTeste.h"
#include "schema/UBaseReferencia.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefContasCaixa.h"
#include "schema/UDefEmpresaPessoas.h"
#include "schema/UDefServicosProcessos.h"
#include "voza/base/VOZaUtilTexto.h"
#include "core/UPastaPrograma.h"

using schemateste::Coluna;
using tabelasteste::Texto;

namespace {

// The program's tables and the replication priority each must carry.
const std::map<QString, int> kPrioridades = {
    {"acesso_logados", 0},
    {"acesso_menuex", 0},
    {"acesso_menu", 0},
    {"acesso_operadores", 1},
    {"aidfs", 1},
    {"aliquotas", 1},
    {"arquivos", 0},
    {"bancos", 1},
    {"banco_horas", 3},
    {"bicos", 5},
    {"block", 0},
    {"bombas", 4},
    {"bombas_lacres", 5},
    {"caixas", 1},
    {"categorias", 1},
    {"centro_custo", 1},
    {"cest", 1},
    {"cfops", 2},
    {"cheques", 6},
    {"cidade_manifesto", 4},
    {"cidades", 1},
    {"classificacao", 1},
    {"cnaes", 1},
    {"comissoes", 6},
    {"composicao", 4},
    {"compras", 3},
    {"compras_notas", 4},
    {"configuracoes", 1},
    {"conhecimento_transporte", 2},
    {"contas", 5},
    {"contas_caixa", 1},
    {"cps", 1},
    {"csts", 1},
    {"descontinuidade_encerrante", 6},
    {"descriminacao", 3},
    {"devolucoes", 5},
    {"diferenca", 3},
    {"docs_nao_fiscais", 2},
    {"ecf", 1},
    {"empresa", 2},
    {"entrada_operadores", 3},
    {"entrega", 4},
    {"entrega_itens", 5},
    {"estoque", 1},
    {"faixa_preco", 1},
    {"fornecedor_produtos", 4},
    {"grupo_produtos", 2},
    {"grupo_produtos_imagem", 0},
    {"impostos", 3},
    {"itens", 5},
    {"itens_composicao", 6},
    {"itens_compras", 4},
    {"itens_vendas", 4},
    {"lacres", 4},
    {"livro_caixa", 6},
    {"logs", 0},
    {"manifesto", 3},
    {"mala_direta", 1},
    {"maquineta_pos", 1},
    {"marcas", 1},
    {"mensagens", 0},
    {"motorista", 4},
    {"movimentacao", 4},
    {"nfe_manifesto", 5},
    {"nfe_envios", 5},
    {"nfe_envios_textos", 5},
    {"nfe_eventos", 5},
    {"nfe_inutilizacoes", 5},
    {"nat_op", 1},
    {"nat_receita", 1},
    {"ncm", 1},
    {"notas_referenciadas", 5},
    {"num_series", 5},
    {"operador_caixa", 2},
    {"paises", 1},
    {"percuso", 4},
    {"pessoas", 2},
    {"plano_vendas", 2},
    {"pontuacao_fidelidade", 5},
    {"precos", 4},
    {"processos", 3},
    {"processos_base", 1},
    {"processos_historico", 4},
    {"processos_itens", 4},
    {"produtos", 3},
    {"produtos_barras", 4},
    {"produtos_estoque", 7},
    {"produtos_estoque_local", 0},
    {"produtos_imagem", 0},
    {"produtos_opcionais", 0},
    {"produtos_tamanho", 0},
    {"prospeccao", 1},
    {"qmc", 0},
    {"reducoes", 2},
    {"rotas", 2},
    {"rps", 1},
    {"servicos", 3},
    {"servicos_itens", 4},
    {"setores", 1},
    {"setores_por_operador", 3},
    {"simp", 1},
    {"solicitacao", 3},
    {"solicitacao_itens", 4},
    {"sql_sync", 0},
    {"tabela_precos", 1},
    {"tanque_leitura", 5},
    {"tanques", 4},
    {"tipo_pg", 1},
    {"totalizadores", 3},
    {"unidades_transporte", 6},
    {"vales_ped", 4},
    {"veiculos", 4},
    {"vendas", 3},
};

QString TestData(const QString& arquivo) { return QDir(qEnvironmentVariable("TARV_TESTDATA")).filePath(arquivo); }

// A connection that reaches the server over TCP, as the builder needs it
// (it takes host and port from the connection); not opened here.
QSqlDatabase ConexaoPara(const QString& nome, const QString& banco) {
  const auto info = testsupport::TestServer();
  QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                 : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), nome);
  db.setHostName(schemateste::Host());
  db.setPort(info.port);
  db.setUserName(info.user);
  db.setPassword(info.password);
  db.setDatabaseName(banco);
  return db;
}

// Runs the statements of a file separated by lines holding only ";".
void ExecutarArquivo(QSqlDatabase db, const QString& arquivo) {
  QFile f(TestData(arquivo));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
  const QString texto = QString::fromUtf8(f.readAll());
  for (const QString& sql : texto.split(QRegularExpression(QStringLiteral("\\n;\\s*\\n")), Qt::SkipEmptyParts)) {
    if (sql.trimmed().isEmpty()) continue;
    testsupport::Exec(db, sql);
  }
}

// What the schema of a database is, apart from its name, creation times and
// rows: columns, indexes, foreign keys, triggers (their text without the
// database name) and routines.
QStringList Estrutura(QSqlDatabase db, const QString& schema) {
  QStringList r;
  r << tabelasteste::Linhas(db,
                            "SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, "
                            "COLUMN_DEFAULT, COLUMN_KEY, EXTRA, COLUMN_COMMENT FROM information_schema.COLUMNS "
                            "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, ORDINAL_POSITION",
                            schema);
  r << tabelasteste::Linhas(db,
                            "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM "
                            "information_schema.STATISTICS WHERE TABLE_SCHEMA = ? ORDER BY 1, 2, 3",
                            schema);
  r << tabelasteste::ChavesNoBanco(db, schema);
  r << tabelasteste::Linhas(db,
                            "SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, MD5(REPLACE(ACTION_STATEMENT, '" + schema +
                                "', '')) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ? ORDER BY 1",
                            schema);
  r << tabelasteste::Linhas(
      db, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ? ORDER BY 1", schema);
  return r;
}

// The rows of every table but the settings and the replication log, as
// counts and checksums (two statements for all the tables).
QStringList Dados(QSqlDatabase db, const QString& schema) {
  const QStringList tabelas = Coluna(db, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" +
                                             schema + "' AND TABLE_NAME NOT IN ('configuracoes', 'sql_sync', 'chaves_id', 'chaves_itens_composicao') ORDER BY 1");
  if (tabelas.isEmpty()) return {};
  QStringList contagens, nomes;
  for (const QString& t : tabelas) {
    const QString nome = "`" + schema + "`.`" + t + "`";
    contagens << "SELECT '" + t + "', COUNT(*) FROM " + nome;
    nomes << nome;
  }
  QMap<QString, QString> n, somas;
  for (const QString& l : tabelasteste::Linhas(db, contagens.join(" UNION ALL "), schema))
    n[l.section(" | ", 0, 0)] = l.section(" | ", 1);
  for (const QString& l : tabelasteste::Linhas(db, "CHECKSUM TABLE " + nomes.join(", "), schema))
    somas[l.section(" | ", 0, 0).section('.', 1)] = l.section(" | ", 1);
  QStringList r;
  for (const QString& t : tabelas) r << t + " " + n.value(t) + " " + somas.value(t);
  return r;
}

int Contar(QSqlDatabase db, const QString& sql) { return Coluna(db, sql).value(0).toInt(); }

int Tabelas(QSqlDatabase db, const QString& schema) {
  // The key table of getId (installed with it by the settings table) and the
  // sequence of the composition lines' keys are no tables of the model.
  return Contar(db, "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + schema +
                        "' AND TABLE_NAME NOT IN ('chaves_id', 'chaves_itens_composicao')");
}

int ChavesEstrangeiras(QSqlDatabase db, const QString& schema) {
  return Contar(
      db, "SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" + schema + "'");
}

// A build in a process of its own: this test program running the disabled
// test below.
class Filho {
 public:
  explicit Filho(const QString& banco, bool sincronizar = false) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARV_FILHO_BANCO"), banco);
    env.insert(QStringLiteral("TARV_FILHO_SINCRONIZAR"), sincronizar ? QStringLiteral("1") : QStringLiteral("0"));
    p_.setProcessEnvironment(env);
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_filter=DefTarvECFFilho.DISABLED_CriarBD"),
              QStringLiteral("--gtest_also_run_disabled_tests")});
    EXPECT_TRUE(p_.waitForStarted()) << p_.errorString().toStdString();
  }
  ~Filho() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished();
    }
  }
  void Matar() {
    p_.kill();  // SIGKILL
    p_.waitForFinished();
  }
  // True when the process ended by itself with success.
  bool Terminou(int ms = 600000) {
    p_.waitForFinished(ms);
    saida_ += QString::fromUtf8(p_.readAll());
    return p_.state() == QProcess::NotRunning && p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
  }
  bool Rodando() const { return p_.state() != QProcess::NotRunning; }
  std::string Saida() const { return saida_.toStdString(); }

 private:
  QProcess p_;
  QString saida_;
};

class DefTarvECF : public testsupport::DatabaseTest {
 protected:
  void TearDown() override {
    for (const QString& b : bancos_) {
      testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + b + "`");
      QFile::remove(schemateste::ArquivoBackup(b));
    }
    for (const QString& c : conexoes_) {
      QSqlDatabase::database(c, false).close();
      QSqlDatabase::removeDatabase(c);
    }
  }

  // A database name of this test, dropped at its end.
  QString Banco(const char* sufixo) {
    const QString b = db().name() + "_" + sufixo;
    bancos_ << b;
    testsupport::Exec(app_, "DROP DATABASE IF EXISTS `" + b + "`");
    return b;
  }
  QSqlDatabase Conexao(const QString& banco) {
    const QString nome = QStringLiteral("deftarvecf_%1").arg(conexoes_.size());
    conexoes_ << nome;
    return ConexaoPara(nome, banco);
  }
  void Construir(const QString& banco, bool sincronizar) {
    TDefTarvECF def(Conexao(banco), sincronizar);
    def.CriarBD();
  }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }

  QSqlDatabase app_ = connection();
  QStringList bancos_;
  QStringList conexoes_;
};

// ---- The scripts, from a live state given by hand ----

TEST_F(DefTarvECF, ScriptsDeLimpezaEVersao) {
  TDefTarvECF def(ConexaoPara("deftarvecf_textos", "Loja"), false);
  TEstadoBanco estado;
  estado.BancoExiste = true;
  // Every table recorded at its version except bancos and tipo_pg.
  for (const auto& t : def.DadosTabela()->Tabelas())
    estado.Versoes.insert("VERSAO_BD_" + t->Nome.toUpper(), QString::number(t->Versao()));
  estado.Versoes.remove("VERSAO_BD_BANCOS");
  estado.Versoes["VERSAO_BD_TIPO_PG"] = "1";
  estado.Versoes["VERSAO_BD"] = "3";
  estado.Triggers = {{"bancos", "bancos_after_insert_tr"}, {"BANCOS", "bancos_velho_tr"}, {"cidades", "cid_tr"}};
  estado.ChavesEstrangeiras = {{"Bancos", "fk_velha"}, {"contas", "FK_contas_tipoPg"}};
  estado.Indices = {{"bancos", "IDX_Velho"}, {"tipo_pg", "IDX_CodTipoPg"}};
  estado.CamposIndices = {{"tipo_pg\nidx_codtipopg", {"codtipopg"}}};
  estado.CamposChavePrimaria = {{"tipo_pg", {"idtipopg"}}};
  estado.Referencias = {{"contas", "FK_contas_tipoPg", "tipo_pg", {"codtipopg"}},
                        {"livro_caixa", "FK_livro_caixa_1", "tipo_pg", {"idtipopg"}}};
  estado.Campos = {
      {"bancos", "codBanco"}, {"bancos", "NOME"}, {"bancos", "obsoleto"}, {"pessoas", "grupo"}, {"pessoas", "apelido"}};
  estado.TriggersForaDoModelo = {{"planilha", "planilha_tr"}};
  estado.ChavesForaDoModelo = {{"planilha", "fk_planilha_bancos"}};
  estado.TabelasForaDoModelo = {"planilha"};
  def.PrepararManutencao(estado);

  auto texto = [](const TExtras& e) {
    QStringList l{e.Nome,      QString::number(int(e.OrdemExecucao)),  e.SQLConsulta.join(kCRLF), e.CampoRetConsulta,
                  e.Igualdade, e.Sincronizar ? "sincronizar" : "local"};
    for (const auto& s : e.SQLsExecucao) l << "-- " + s->join(kCRLF);
    return Texto(l);
  };
  auto extras = [&](const QString& nome) -> const std::vector<std::unique_ptr<TExtras>>& {
    for (const auto& t : def.DadosTabela()->Tabelas())
      if (t->Nome == nome) return t->Extras;
    throw std::runtime_error("no table");
  };
  const QString teste1 =
      "SELECT\r\n  COALESCE((\r\n     SELECT IF(valor <> 1, 1, 0)\r\n     FROM `:schema`.`configuracoes`\r\n     "
      "WHERE grupo = \"MYSQL\"\r\n       AND chave = 'VERSAO_BD_BANCOS'), 1) verificar_versao";

  const auto& bancos = extras("bancos");
  ASSERT_EQ(bancos.size(), 2u);  // no steps of its own, replication off
  EXPECT_EQ(texto(*bancos[0]), Texto({"EXECUTANDO LIMPEZA DA TABELA BANCOS", "2", teste1, "verificar_versao", "1",
                                      "sincronizar", "-- DROP TRIGGER IF EXISTS `:schema`.`bancos_after_insert_tr`",
                                      "-- DROP TRIGGER IF EXISTS `:schema`.`bancos_velho_tr`",
                                      "-- ALTER TABLE `:schema`.`Bancos` DROP FOREIGN KEY `fk_velha`",
                                      "-- ALTER TABLE `:schema`.`bancos` DROP INDEX `IDX_Velho`",
                                      "-- ALTER TABLE `:schema`.`bancos` DROP COLUMN `obsoleto`"}));
  EXPECT_EQ(texto(*bancos[1]),
            Texto({"SALVANDO VERSAO DA TABELA BANCOS", "4",
                   "SELECT\r\n  COALESCE((\r\n     SELECT IF(valor <> '1', 1, 0)\r\n     FROM `:schema`.`configuracoes`"
                   "\r\n     WHERE grupo = \"MYSQL\"\r\n       AND chave = 'VERSAO_BD_BANCOS'), 1) verificar_versao",
                   "verificar_versao", "1", "sincronizar",
                   "-- INSERT INTO `:schema`.`configuracoes` (\r\n  grupo,\r\n  chave,\r\n  valor) VALUES (\r\n  "
                   "\"MYSQL\",\r\n  'VERSAO_BD_BANCOS',\r\n  '1') ON DUPLICATE KEY UPDATE valor = '1'"}));

  // contas needs IDX_CodTipoPg: its key goes before the index; the key on the
  // primary key (livro_caixa) stays.
  const auto& tipoPg = extras("tipo_pg");
  const TExtras& limpezaTipoPg = *tipoPg[tipoPg.size() - 2];
  ASSERT_EQ(limpezaTipoPg.SQLsExecucao.size(), 2u);
  EXPECT_EQ(limpezaTipoPg.SQLsExecucao[0]->join(kCRLF),
            "ALTER TABLE `:schema`.`contas` DROP FOREIGN KEY `FK_contas_tipoPg`");
  EXPECT_EQ(limpezaTipoPg.SQLsExecucao[1]->join(kCRLF), "ALTER TABLE `:schema`.`tipo_pg` DROP INDEX `IDX_CodTipoPg`");
  // contas is current: its own clean-up, which does not run, still lists its key.
  const auto& contas = extras("contas");
  EXPECT_EQ(contas[contas.size() - 2]->SQLsExecucao.size(), 1u);

  // pessoas.grupo is read by a step of pessoas: dropped only at the end.
  const auto& pessoas = extras("pessoas");
  ASSERT_GE(pessoas.size(), 3u);
  EXPECT_EQ(texto(*pessoas[pessoas.size() - 2]),
            Texto({"EXECUTANDO LIMPEZA DOS CAMPOS DA TABELA PESSOAS", "4",
                   QString(teste1)
                       .replace("<> 1,", QString("<> %1,").arg(TabelaPessoas()->Versao()))
                       .replace("BANCOS", "PESSOAS"),
                   "verificar_versao", "1", "sincronizar", "-- ALTER TABLE `:schema`.`pessoas` DROP COLUMN `grupo`"}));
  EXPECT_EQ(pessoas[pessoas.size() - 3]->SQLsExecucao.back()->join(kCRLF),
            "ALTER TABLE `:schema`.`pessoas` DROP COLUMN `apelido`");

  const auto& gerais = def.DadosTabela()->Extras();
  ASSERT_EQ(gerais.size(), 4u);
  EXPECT_EQ(texto(*gerais[0]), Texto({"BLOQUEANDO O BANCO PARA A ATUALIZACAO", "0", "SELECT 0 AS Qtde", "Qtde", "0",
                                      "local", "-- SELECT GET_LOCK('tarv.criarbd.ddl.loja', 600)"}));
  EXPECT_EQ(texto(*gerais[1]), Texto({"VERIFICANDO VERSAO DO BANCO", "0", "SELECT 0 AS Qtde", "qtde", "0",
                                      "sincronizar", "-- SET @exec_trigger = 0"}));
  const QString versao = QString::number(def.DadosTabela()->VersaoBD());
  EXPECT_EQ(
      texto(*gerais[2]),
      Texto({"EXECUTANDO LIMPEZA DO BANCO", "2",
             "SELECT\r\n  COALESCE((\r\n     SELECT IF(valor <> " + versao +
                 ", 1, 0)\r\n     FROM `:schema`.`configuracoes`\r\n     WHERE grupo = \"MYSQL\"\r\n       "
                 "AND chave = \"VERSAO_BD\"), 1) verificar_versao",
             "verificar_versao", "1", "sincronizar", "-- DROP TRIGGER IF EXISTS `:schema`.`planilha_tr`",
             "-- ALTER TABLE `:schema`.`planilha` DROP FOREIGN KEY `fk_planilha_bancos`",
             "-- DROP TABLE IF EXISTS `:schema`.`planilha`", "-- DROP VIEW IF EXISTS `:schema`.`view_produtos`"}));
  EXPECT_EQ(texto(*gerais[3]),
            Texto({"SALVANDO VERSAO DO BANCO", "4",
                   "SELECT\r\n  COALESCE((\r\n     SELECT IF(valor <> '" + versao +
                       "', 1, 0)\r\n     FROM `:schema`.`configuracoes`\r\n     WHERE grupo = \"MYSQL\"\r\n       "
                       "AND chave = 'VERSAO_BD'), 1) verificar_versao",
                   "verificar_versao", "1", "sincronizar",
                   "-- INSERT INTO `:schema`.`configuracoes` (\r\n  grupo,\r\n  chave,\r\n  valor) VALUES (\r\n  "
                   "\"MYSQL\",\r\n  'VERSAO_BD',\r\n  '" +
                       versao + "') ON DUPLICATE KEY UPDATE valor = '" + versao + "'",
                   "-- SET @exec_trigger = NULL"}));
}

TEST_F(DefTarvECF, ChaveQueNaoSeRecriaMantemOIndice) {
  TDefTarvECF def(ConexaoPara("deftarvecf_textos", "loja"), false);
  TEstadoBanco estado;
  estado.BancoExiste = true;
  for (const auto& t : def.DadosTabela()->Tabelas())
    estado.Versoes.insert("VERSAO_BD_" + t->Nome.toUpper(), QString::number(t->Versao()));
  estado.Versoes["VERSAO_BD_TIPO_PG"] = "1";
  estado.Versoes["VERSAO_BD"] = QString::number(def.DadosTabela()->VersaoBD());
  estado.Indices = {{"tipo_pg", "IDX_CodTipoPg"}};
  estado.CamposIndices = {{"tipo_pg\nidx_codtipopg", {"codtipopg"}}};
  // A key the descriptions do not have, on a table that is current, and one
  // of a table that is no longer described while the database clean-up does
  // not run: both stay, and so does the index they need.
  estado.Referencias = {{"contas", "fk_da_loja", "tipo_pg", {"codtipopg"}},
                        {"planilha", "fk_planilha", "tipo_pg", {"codtipopg"}}};
  def.PrepararManutencao(estado);
  for (const auto& t : def.DadosTabela()->Tabelas()) {
    if (t->Nome == "tipo_pg") {
      EXPECT_TRUE(t->Extras[t->Extras.size() - 2]->SQLsExecucao.empty());
    }
  }
}

// On a database where every table is current the clean-ups are made only
// when a build runs or inspects them: the same scripts, statement for
// statement, as those made at once when another table is to be cleaned.
TEST_F(DefTarvECF, LimpezasFeitasDepoisSaoAsMesmas) {
  auto scripts = [](bool velha) {
    TDefTarvECF def(ConexaoPara("deftarvecf_textos", "loja"), false);
    TEstadoBanco estado;
    estado.BancoExiste = true;
    for (const auto& t : def.DadosTabela()->Tabelas())
      estado.Versoes.insert("VERSAO_BD_" + t->Nome.toUpper(), QString::number(t->Versao()));
    estado.Versoes["VERSAO_BD"] = QString::number(def.DadosTabela()->VersaoBD());
    if (velha) estado.Versoes["VERSAO_BD_PAISES"] = "0";
    estado.Triggers = {{"bancos", "bancos_after_insert_tr"}, {"BANCOS", "bancos_velho_tr"}, {"cidades", "cid_tr"}};
    estado.ChavesEstrangeiras = {{"Bancos", "fk_velha"}, {"contas", "FK_contas_tipoPg"}};
    estado.Indices = {{"bancos", "IDX_Velho"}, {"tipo_pg", "IDX_CodTipoPg"}};
    estado.CamposIndices = {{"tipo_pg\nidx_codtipopg", {"codtipopg"}}};
    estado.Referencias = {{"contas", "FK_contas_tipoPg", "tipo_pg", {"codtipopg"}}};
    estado.Campos = {{"bancos", "codBanco"}, {"bancos", "NOME"}, {"bancos", "obsoleto"}, {"pessoas", "grupo"},
                     {"pessoas", "apelido"}};
    def.PrepararManutencao(estado);
    QStringList texto;
    for (const auto& t : def.DadosTabela()->Tabelas()) {
      if (t->Nome == "paises") continue;  // the table left behind in the second state
      for (const auto& e : t->Extras) {
        if (!e->Nome.startsWith("EXECUTANDO LIMPEZA")) continue;
        texto << e->Nome + " " + QString::number(int(e->OrdemExecucao)) << e->SQLConsulta;
        for (const auto& s : e->SQLsExecucao) texto << "-- " + s->join(kCRLF);
        if (e->SQLExecucao) texto << "ultimo: " + e->SQLExecucao->join(kCRLF);
      }
    }
    return texto;
  };
  const QStringList depois = scripts(false);
  EXPECT_TRUE(depois.contains("-- ALTER TABLE `:schema`.`pessoas` DROP COLUMN `grupo`"));
  EXPECT_TRUE(depois.contains("-- ALTER TABLE `:schema`.`bancos` DROP INDEX `IDX_Velho`"));
  EXPECT_EQ(Texto(depois), Texto(scripts(true)));
}

TEST_F(DefTarvECF, LeiturasDaLimpezaDoBanco) {
  TDefTarvECF def(ConexaoPara("deftarvecf_textos", "loja"), false);
  const QStringList sqls = def.SQLsLimpezaBanco();
  ASSERT_EQ(sqls.size(), 3);
  const QStringList triggers = sqls[0].split(kCRLF);
  ASSERT_EQ(triggers.size(), 6 + 113 + 1);
  EXPECT_EQ(Texto(triggers.mid(0, 8)),
            Texto({"SELECT", "  EVENT_OBJECT_TABLE,", "  TRIGGER_NAME", "FROM information_schema.TRIGGERS",
                   "WHERE EVENT_OBJECT_SCHEMA = \"loja\"", "  AND EVENT_OBJECT_TABLE NOT IN (", "   'acesso_logados'",
                   "   ,'acesso_menuex'"}));
  EXPECT_EQ(Texto(triggers.mid(117)), Texto({"   ,'veiculos'", "   ,'vendas'", "  )"}));
  EXPECT_TRUE(
      sqls[1].startsWith("SELECT\r\n  TABLE_NAME,\r\n  CONSTRAINT_NAME\r\nFROM "
                         "information_schema.REFERENTIAL_CONSTRAINTS\r\nWHERE CONSTRAINT_SCHEMA = \"loja\"\r\n"
                         "  AND TABLE_NAME NOT IN (\r\n   'acesso_logados'\r\n"));
  EXPECT_TRUE(
      sqls[2].startsWith("SELECT\r\n  TABLE_NAME\r\nFROM information_schema.`TABLES`\r\nWHERE TABLE_SCHEMA = "
                         "\"loja\"\r\n  AND TABLE_NAME <> \"view_produtos\"\r\n  AND TABLE_NAME <> \"chaves_id\"\r\n"
                         "  AND TABLE_NAME <> \"chaves_itens_composicao\"\r\n  AND TABLE_NAME NOT IN (\r\n"));

  const QStringList copias = TDefTarvECF::SQLsInserirRegistros("loja", "base_sistema");
  ASSERT_EQ(copias.size(), 11);
  EXPECT_EQ(copias[0],
            "INSERT IGNORE INTO `loja`.bancos (\r\n  codBanco, nome)\r\nSELECT codBanco, nome FROM "
            "`base_sistema`.bancos");
  EXPECT_EQ(copias[3],
            "INSERT IGNORE INTO `loja`.cidades (\r\n  codCidade, uf, cidade )\r\nSELECT codCidade, uf, "
            "cidade FROM `base_sistema`.cidades");
  EXPECT_EQ(copias[5],
            "INSERT IGNORE INTO `loja`.contas_caixa (\r\n  codContasCaixa, descricao, tipo, tipoLancamento, "
            "drg, drgBase, tpTransferencia)\r\nSELECT codContasCaixa, descricao, tipo, tipoLancamento, drg, "
            "drgBase, tpTransferencia FROM `base_sistema`.contas_caixa");
  EXPECT_EQ(copias[10],
            "INSERT IGNORE INTO `loja`.paises (\r\n  codPais, pais )\r\nSELECT codPais, pais FROM "
            "`base_sistema`.paises");
}

// ---- Builds on the test server ----

TEST_F(DefTarvECF, ServidorVazioRecebeTodasAsTabelasESegundaVezNadaMuda) {
  const QString banco = Banco("vazio");
  std::map<QString, int> versoes;
  {
    TDefTarvECF def(Conexao(banco), true);
    EXPECT_EQ(VersaoBDGlobal, def.DadosTabela()->VersaoBD());
    for (const auto& t : def.DadosTabela()->Tabelas()) versoes[t->Nome] = t->Versao();
    def.CriarBD();
    EXPECT_EQ(def.DadosTabela(), nullptr);
  }
  QStringList esperadas, versoesEsperadas{"VERSAO_BD " + QString::number(VersaoBDGlobal)};
  for (const auto& [nome, prioridade] : kPrioridades) esperadas << nome;
  for (const auto& [nome, versao] : versoes)
    versoesEsperadas << "VERSAO_BD_" + nome.toUpper() + " " + QString::number(versao);
  versoesEsperadas.sort();
  EXPECT_EQ(esperadas.size(), 113);
  esperadas.sort();
  QStringList tabelas = Linhas("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + banco +
                               "' AND TABLE_NAME NOT IN ('chaves_id', 'chaves_itens_composicao')");
  tabelas.sort();
  EXPECT_EQ(Texto(tabelas), Texto(esperadas));
  QStringList gravadas = Linhas("SELECT CONCAT(chave, ' ', valor) FROM `" + banco +
                                "`.configuracoes WHERE grupo = 'MYSQL' AND chave LIKE 'VERSAO\\_BD%'");
  gravadas.sort();
  EXPECT_EQ(Texto(gravadas), Texto(versoesEsperadas));

  // The replication triggers carry each table's priority; priority 0 has none.
  const QRegularExpression ordem(QStringLiteral("\\) VALUES \\(\\s*'(\\d+)'\\s*,'([a-z_]+)'"));
  for (const auto& [nome, prioridade] : kPrioridades) {
    SCOPED_TRACE(nome.toStdString());
    const QStringList gatilhos =
        Linhas("SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" + banco +
               "' AND EVENT_OBJECT_TABLE = '" + nome + "' ORDER BY 1");
    if (prioridade == 0) {
      EXPECT_TRUE(gatilhos.isEmpty());
      continue;
    }
    EXPECT_EQ(Texto(gatilhos),
              Texto({nome + "_after_insert_tr", nome + "_after_update_tr", nome + "_before_delete_tr"}));
    if (nome == "produtos_estoque") continue;  // logs nothing of its own
    const QString corpo = Linhas("SELECT ACTION_STATEMENT FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" +
                                 banco + "' AND TRIGGER_NAME = '" + nome + "_after_insert_tr'")
                              .value(0);
    const auto m = ordem.match(corpo);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1).toInt(), prioridade);
    EXPECT_EQ(m.captured(2), nome);
  }

  // A change on the application's connection is logged with the version.
  Exec("INSERT INTO `" + banco + "`.bancos (codBanco, nome) VALUES ('999', 'Banco de teste')");
  EXPECT_EQ(
      Texto(Linhas("SELECT CONCAT(ordem, ' ', transacao, ' ', versao, ' ', `sql`) FROM `" + banco +
                   "`.sql_sync WHERE tabela = 'bancos'")),
      Texto({"1 0 " + QString::number(VersaoBDGlobal) + " {\"codBanco\" : \"999\",\"nome\" : \"Banco de teste\"}"}));

  // The second build runs no data-definition statement: the catalogue is the
  // same, creation times included.  Steps that run on every build may still
  // log their row changes, so the replication log is left out of the picture.
  auto retrato = [&] {
    QStringList r;
    for (const QString& l : tabelasteste::Retrato(app_, banco))
      if (!l.startsWith(banco + ".sql_sync")) r << l;
    return r;
  };
  const QString ddl = "SELECT COUNT(*) FROM `" + banco +
                      "`.sql_sync WHERE transacao = 4 AND (`sql` LIKE 'CREATE%' OR "
                      "`sql` LIKE 'ALTER%' OR `sql` LIKE 'DROP%')";
  const QStringList antes = retrato();
  const QStringList ddlAntes = Linhas(ddl);
  Construir(banco, true);
  EXPECT_EQ(Texto(retrato()), Texto(antes));
  EXPECT_EQ(Linhas(ddl), ddlAntes);
}

// A build on a database that is current decides from a few reads: the
// statements it sends, as the server counts them for the user that runs it
// (USER_STATISTICS), stay a handful, with replication off and on.
TEST_F(DefTarvECF, ConstrucaoDeBancoAtualRodaPoucosComandos) {
  const QString usuario = db().name().left(40) + "_cont";
  Exec("DROP USER IF EXISTS '" + usuario + "'@'%'");
  Exec("CREATE USER '" + usuario + "'@'%' IDENTIFIED BY 'contagem'");
  Exec("GRANT ALL PRIVILEGES ON *.* TO '" + usuario + "'@'%'");
  Exec("SET GLOBAL userstat = 1");
  auto comandos = [&] {
    return Linhas("SELECT SELECT_COMMANDS + UPDATE_COMMANDS + OTHER_COMMANDS FROM information_schema.USER_STATISTICS "
                  "WHERE USER = '" + usuario + "'")
        .value(0)
        .toLongLong();
  };
  for (const bool sincronizar : {false, true}) {
    SCOPED_TRACE(sincronizar ? "replicação ligada" : "replicação desligada");
    const QString banco = Banco(sincronizar ? "cont_rep" : "cont");
    auto construir = [&] {
      QSqlDatabase c = Conexao(banco);
      c.setUserName(usuario);
      c.setPassword("contagem");
      TDefTarvECF def(c, sincronizar);
      def.CriarBD();
    };
    construir();
    construir();  // the backup of this program build is made here
    const QStringList antes = tabelasteste::Retrato(app_, banco);
    const qint64 inicio = comandos();
    construir();
    const qint64 feitos = comandos() - inicio;
    EXPECT_GT(feitos, 0);
    EXPECT_LE(feitos, 20);
    QStringList depois = tabelasteste::Retrato(app_, banco);
    if (sincronizar) {
      // steps that run on every build may log rows; the catalogue stays
      depois.erase(std::remove_if(depois.begin(), depois.end(),
                                  [&](const QString& l) { return l.startsWith(banco + ".sql_sync"); }),
                   depois.end());
      QStringList a = antes;
      a.erase(std::remove_if(a.begin(), a.end(), [&](const QString& l) { return l.startsWith(banco + ".sql_sync"); }),
              a.end());
      EXPECT_EQ(Texto(depois), Texto(a));
    } else {
      EXPECT_EQ(Texto(depois), Texto(antes));
    }
  }
  Exec("DROP USER IF EXISTS '" + usuario + "'@'%'");
}

// On a database the program built, the conditions the schema adapter leaves
// to the server are read with the catalogue, on information_schema: each
// script still sees what it would see in its turn (a NULL, a table named
// alone, a row written by an earlier script), and a condition on a table
// an earlier script creates sends them all back to the adapter.
TEST_F(DefTarvECF, CondicoesLidasComOCatalogoValemComoAsDoAdaptador) {
  const QString banco = Banco("condjuntas");
  Construir(banco, false);
  const QString b = "`" + banco + "`.";
  Exec("CREATE TABLE " + b + "marcador (n INT) ENGINE=InnoDB");
  struct Script {
    const char* consulta;
    const char* campo;
    const char* igualdade;
    const char* execucao;
  };
  auto construir = [&](const std::vector<Script>& scripts) {
    TDefTarvECF def(Conexao(banco), false);
    for (const Script& s : scripts) {
      auto e = std::make_unique<TExtras>(false);
      e->Nome = "TESTE";
      e->OrdemExecucao = oePorUltimo;
      e->SQLConsulta = QString::fromUtf8(s.consulta).split('\n');
      e->CampoRetConsulta = s.campo;
      e->Igualdade = s.igualdade;
      e->AddSQLExecucao() << QString::fromUtf8(s.execucao);
      def.DadosTabela()->Extras().push_back(std::move(e));
    }
    def.CriarBD();
  };
  const std::vector<Script> lidos = {
      {"SELECT COUNT(*) AS qtde FROM `:schema`.`marcador`", "qtde", "0",
       "INSERT INTO `:schema`.`marcador` VALUES (1)"},
      // read again after the statement above
      {"SELECT COUNT(*) AS m FROM `:schema`.`marcador`", "m", "1", "INSERT INTO `:schema`.`marcador` VALUES (2)"},
      // no row: NULL in the joint read, read on its own
      {"SELECT n AS m FROM `:schema`.`marcador` WHERE n = 99", "m", "", "INSERT INTO `:schema`.`marcador` VALUES (3)"},
      {"SELECT COUNT(*) AS qtde FROM `TABLES`\nWHERE TABLE_SCHEMA = \":schema\" AND TABLE_NAME = \"marcador\"", "qtde",
       "1", "INSERT INTO `:schema`.`marcador` VALUES (4)"},
  };
  construir(lidos);
  EXPECT_EQ(Linhas("SELECT n FROM " + b + "marcador ORDER BY n"), QStringList({"1", "2", "3", "4"}));

  construir({{"SELECT 0 AS qtde", "qtde", "0", "CREATE TABLE IF NOT EXISTS `:schema`.`marcador2` (n INT)"},
             {"SELECT COUNT(*) AS qtde FROM `:schema`.`marcador2`", "qtde", "0",
              "INSERT INTO `:schema`.`marcador2` VALUES (5)"},
             {"SELECT COUNT(*) AS qtde FROM `:schema`.`marcador`", "qtde", "4",
              "INSERT INTO `:schema`.`marcador` VALUES (6)"}});
  EXPECT_EQ(Linhas("SELECT n FROM " + b + "marcador2"), QStringList({"5"}));
  EXPECT_EQ(Linhas("SELECT n FROM " + b + "marcador ORDER BY n"), QStringList({"1", "2", "3", "4", "6"}));
}

// Without replication a new table is created with its indexes and foreign
// keys in one statement; with it, they are added one by one afterwards.
// Both give every table the same definition.
TEST_F(DefTarvECF, TabelaCriadaComSuasChavesIgualAMontadaPassoAPasso) {
  const QString junto = Banco("junto"), passos = Banco("passos");
  Construir(junto, false);
  Construir(passos, true);
  const QRegularExpression contador(QStringLiteral(" AUTO_INCREMENT=\\d+"));
  auto definicoes = [&](const QString& banco) {
    QStringList r;
    for (const QString& t :
         Linhas("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + banco + "' ORDER BY 1")) {
      QSqlQuery q(app_);
      EXPECT_TRUE(q.exec("SHOW CREATE TABLE `" + banco + "`.`" + t + "`")) << t.toStdString();
      if (q.next()) r << q.value(1).toString().remove(contador);
    }
    return r;
  };
  const QStringList a = definicoes(junto);
  EXPECT_EQ(a.size(), 115);  // and the key table and the sequence of composition keys
  EXPECT_EQ(Texto(a), Texto(definicoes(passos)));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" +
                   junto + "'"),
            Linhas("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" +
                   passos + "'"));
}

// What a current database lost or had changed by hand, the next build puts
// back, although it reads the catalogue once and answers most questions
// about it in memory.
TEST_F(DefTarvECF, BancoAtualAlteradoAMaoEConsertadoPelaConstrucao) {
  const QString banco = Banco("amao");
  const QString b = "`" + banco + "`.";
  Construir(banco, false);
  struct Caso {
    const char* nome;
    QString alterar;
    QString verificar;
  };
  const QString colunas = "SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + banco + "' AND ";
  const Caso casos[] = {
      {"coluna apagada", "ALTER TABLE " + b + "bancos DROP COLUMN nome",
       colunas + "TABLE_NAME = 'bancos' AND COLUMN_NAME = 'nome'"},
      {"índice apagado", "ALTER TABLE " + b + "movimentacao DROP INDEX IDX_Movimentacao3",
       "SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA "
       "= '" + banco + "' AND INDEX_NAME = 'IDX_Movimentacao3'"},
      {"chave estrangeira apagada", "ALTER TABLE " + b + "itens_vendas DROP FOREIGN KEY FK_itensVendas_vendas",
       "SELECT CONCAT(UPDATE_RULE, '/', DELETE_RULE) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
       "CONSTRAINT_SCHEMA = '" + banco + "' AND CONSTRAINT_NAME = 'FK_itensVendas_vendas'"},
      {"gatilho de estoque apagado", "DROP TRIGGER " + b + "produtos_after_insert_tr",
       "SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" + banco +
           "' AND TRIGGER_NAME = 'produtos_after_insert_tr'"},
      {"chave sem auto-incremento", "ALTER TABLE " + b + "movimentacao MODIFY idMovimentacao BIGINT UNSIGNED NOT NULL",
       "SELECT EXTRA FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + banco +
           "' AND TABLE_NAME = 'movimentacao' AND COLUMN_NAME = 'idMovimentacao'"},
      {"índice do código de barras apagado", "ALTER TABLE " + b + "produtos_barras DROP INDEX IDX_ProdutosBarras_CodBarras",
       "SELECT GROUP_CONCAT(COLUMN_NAME) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = '" + banco +
           "' AND INDEX_NAME = 'IDX_ProdutosBarras_CodBarras'"},
      // An older stock trigger took the composition lines' keys from getId
      // inside the writing statement.
      {"gatilho que tomava chaves de getId",
       "CREATE OR REPLACE TRIGGER " + b + "itens_after_insert_tr AFTER INSERT ON " + b +
           "itens FOR EACH ROW SET @chave = getId(\"itens_composicao\")",
       "SELECT CONCAT(COUNT(*), ' ', SUM(ACTION_STATEMENT LIKE '%NEXT VALUE FOR%')) FROM information_schema.TRIGGERS "
       "WHERE EVENT_OBJECT_SCHEMA = '" + banco + "' AND TRIGGER_NAME = 'itens_after_insert_tr'"},
      {"sequência das chaves da composição apagada", "DROP SEQUENCE " + b + "chaves_itens_composicao",
       "SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + banco +
           "' AND TABLE_NAME = 'chaves_itens_composicao' AND TABLE_TYPE = 'SEQUENCE'"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QStringList antes = Linhas(c.verificar);
    ASSERT_FALSE(antes.value(0).isEmpty());
    Exec("SET SESSION FOREIGN_KEY_CHECKS = 0");
    Exec(c.alterar);
    Exec("SET SESSION FOREIGN_KEY_CHECKS = 1");
    ASSERT_NE(Linhas(c.verificar), antes);
    Construir(banco, false);
    EXPECT_EQ(Linhas(c.verificar), antes);
  }
}

// With replication on, the triggers are read only when a version differs:
// a table whose version changed gets its triggers again, and a trigger of a
// table outside the model goes with the database's clean-up.
TEST_F(DefTarvECF, GatilhosLidosQuandoUmaVersaoMuda) {
  const QString banco = Banco("gatver");
  const QString b = "`" + banco + "`.";
  Construir(banco, true);
  const QString gatilhos = "SELECT GROUP_CONCAT(TRIGGER_NAME ORDER BY TRIGGER_NAME) FROM information_schema.TRIGGERS "
                           "WHERE EVENT_OBJECT_SCHEMA = '" + banco + "' AND EVENT_OBJECT_TABLE IN ('rotas', 'planilha')";
  const QStringList antes = Linhas(gatilhos);
  ASSERT_EQ(antes, QStringList{"rotas_after_insert_tr,rotas_after_update_tr,rotas_before_delete_tr"});
  // Versions unchanged: a trigger dropped by hand stays dropped, as the
  // trigger script runs only when its table's version changes.
  Exec("DROP TRIGGER " + b + "rotas_after_update_tr");
  Construir(banco, true);
  EXPECT_EQ(Linhas(gatilhos), QStringList{"rotas_after_insert_tr,rotas_before_delete_tr"});
  Exec("UPDATE " + b + "configuracoes SET valor = '0' WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD_ROTAS'");
  Exec("CREATE TABLE " + b + "planilha (id INT)");
  Exec("CREATE TRIGGER " + b + "planilha_tr BEFORE INSERT ON " + b + "planilha FOR EACH ROW SET @x = 1");
  Exec("UPDATE " + b + "configuracoes SET valor = '0' WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'");
  Construir(banco, true);
  EXPECT_EQ(Linhas(gatilhos), antes);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + banco +
                   "' AND TABLE_NAME = 'planilha'"),
            QStringList{"0"});
}

// The catalogue comes packed in long texts of "length:value" items: names
// and values that look like those items, or hold accents, separators or
// nothing, come back exactly as the server holds them.
TEST_F(DefTarvECF, CatalogoLidoComNomesEValoresQueParecemSeparadores) {
  const QString banco = Banco("nomes");
  const QString b = "`" + banco + "`.";
  Exec("CREATE DATABASE `" + banco + "`");
  Exec("CREATE TABLE " + b + "configuracoes (grupo VARCHAR(20), chave VARCHAR(40), valor VARCHAR(40)) "
       "DEFAULT CHARSET=utf8");
  Exec("INSERT INTO " + b + "configuracoes VALUES ('MYSQL', 'VERSAO_BD', 'N12:x'), ('MYSQL', 'VERSAO_BD_A', NULL), "
       "('MYSQL', 'VERSAO_BD_B', '')");
  struct Caso {
    QString coluna;
    QString padrao;  // null: no default
  };
  const Caso casos[] = {
      {"N", "N:3"}, {"1:", ""}, {"ação", "ç:1"}, {"a,b ; c", QString()}, {"12345678901", "N"}, {"x", "9:9:9"},
  };
  QStringList colunas;
  for (const Caso& c : casos)
    colunas << "`" + c.coluna + "` VARCHAR(10)" + (c.padrao.isNull() ? QString() : " DEFAULT '" + c.padrao + "'");
  Exec("CREATE TABLE " + b + "planilha (" + colunas.join(", ") + ") DEFAULT CHARSET=utf8");
  Exec("CREATE TRIGGER " + b + "`tr:N1` BEFORE INSERT ON " + b + "planilha FOR EACH ROW SET @x = 1");

  auto conferir = [&](const QString& versaoB) {
    TDefTarvECF def(Conexao(banco), false);
    const TEstadoBanco e = def.LerEstadoBanco();
    ASSERT_TRUE(e.BancoExiste);
    ASSERT_TRUE(e.Catalogo.has_value());  // one statement read it all
    EXPECT_EQ(e.TabelasForaDoModelo, QStringList{"planilha"});
    ASSERT_EQ(e.TriggersForaDoModelo.size(), 1);
    EXPECT_EQ(e.TriggersForaDoModelo[0].Nome, "tr:N1");
    EXPECT_EQ(e.Versoes.value("VERSAO_BD"), "N12:x");
    EXPECT_TRUE(e.Versoes.contains("VERSAO_BD_A") && e.Versoes.value("VERSAO_BD_A").isEmpty());
    EXPECT_TRUE(e.Versoes.contains("VERSAO_BD_B"));
    EXPECT_EQ(e.Versoes.value("VERSAO_BD_B"), versaoB);
    const int padrao = int(AtributosColuna().indexOf("COLUMN_DEFAULT"));
    const int tipo = int(AtributosColuna().indexOf("COLUMN_TYPE"));
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.coluna.toStdString());
      const auto it = std::find_if(e.Catalogo->Colunas.cbegin(), e.Catalogo->Colunas.cend(),
                                   [&](const TCatalogoSchema::Coluna& k) { return k.Nome == c.coluna; });
      ASSERT_NE(it, e.Catalogo->Colunas.cend());
      EXPECT_EQ(it->Tabela, "planilha");
      EXPECT_EQ(AtributoColuna(it->Atributos, tipo).toString(), "varchar(10)");
      // The server quotes a text default in its catalogue; no default is NULL.
      const QVariant v = AtributoColuna(it->Atributos, padrao);
      if (c.padrao.isNull())
        EXPECT_TRUE(v.isNull() || v.toString() == "NULL");
      else
        EXPECT_EQ(v.toString(), "'" + c.padrao + "'");
      EXPECT_EQ(std::count_if(e.Campos.cbegin(), e.Campos.cend(),
                              [&](const TEstadoBanco::Par& p) { return p.Tabela == "planilha" && p.Nome == c.coluna; }),
                1);
    }
  };
  {
    SCOPED_TRACE("packed");
    conferir("");
  }
  // A character outside the basic plane (counted as one character by the
  // server, two by the program) makes the read take the rows one by one.
  Exec("ALTER TABLE " + b + "configuracoes CONVERT TO CHARACTER SET utf8mb4");
  Exec("UPDATE " + b + "configuracoes SET valor = '\xF0\x9F\x98\x80:1' WHERE chave = 'VERSAO_BD_B'");
  {
    SCOPED_TRACE("row by row");
    conferir(QString::fromUtf8("\xF0\x9F\x98\x80:1"));
  }
}

TEST_F(DefTarvECF, RevisaoDeTipoPgRefazSoOQueEDela) {
  const QString banco = Banco("tipopg");
  Construir(banco, true);
  const QString b = "`" + banco + "`.";
  // What the new revision must put back: its trigger, its unique index and
  // an undescribed column dropped; a column named in other letter case stays.
  Exec("DROP TRIGGER " + b + "tipo_pg_after_insert_tr");
  Exec("CREATE TRIGGER " + b + "tipo_pg_after_insert_tr AFTER INSERT ON " + b + "tipo_pg FOR EACH ROW SET @x = 1");
  Exec("ALTER TABLE " + b + "tipo_pg ADD UNIQUE INDEX IDX_Temp (codTipoPg), DROP INDEX IDX_CodTipoPg");
  Exec("ALTER TABLE " + b + "tipo_pg ADD UNIQUE INDEX IDX_CodTipoPg (codTipoPg, descricao), DROP INDEX IDX_Temp");
  Exec("ALTER TABLE " + b + "tipo_pg ADD COLUMN obsoleta VARCHAR(10), CHANGE descricao DESCRICAO VARCHAR(20) NOT NULL");
  Exec("ALTER TABLE " + b + "bancos ADD COLUMN da_loja VARCHAR(10)");
  Exec("CREATE TABLE " + b + "planilha_antiga (id INT PRIMARY KEY) ENGINE=InnoDB");
  Exec("SET @exec_trigger = 0");
  Exec("INSERT INTO " + b +
       "tipo_pg (codTipoPg, DESCRICAO, obsoleta) VALUES ('01', 'DINHEIRO', 'x'), ('02', 'CHEQUE', 'y')");
  Exec("SET @exec_trigger = NULL");
  Exec("UPDATE " + b +
       "configuracoes SET valor = valor - 1 WHERE grupo = 'MYSQL' AND chave IN ('VERSAO_BD', "
       "'VERSAO_BD_TIPO_PG')");
  auto semTipoPg = [&](const QStringList& r) {
    QStringList f;
    for (const QString& l : r)
      if (!l.contains("tipo_pg", Qt::CaseInsensitive) && !l.contains("tipoPg") && !l.contains("configuracoes") &&
          !l.contains("sql_sync") && !l.contains("planilha_antiga"))
        f << l;
    return f;
  };
  const QStringList antes = semTipoPg(tabelasteste::Retrato(app_, banco));

  ASSERT_NO_THROW(Construir(banco, true));

  EXPECT_EQ(Texto(semTipoPg(tabelasteste::Retrato(app_, banco))), Texto(antes));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(INDEX_NAME, ' ', GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX)) FROM "
                         "information_schema.STATISTICS WHERE TABLE_SCHEMA = '" +
                         banco + "' AND TABLE_NAME = 'tipo_pg' GROUP BY INDEX_NAME ORDER BY 1")),
            Texto({"IDX_CodTipoPg codTipoPg", "PRIMARY idTipoPg"}));
  EXPECT_EQ(Texto(Linhas("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + banco +
                         "' AND TABLE_NAME = 'tipo_pg' ORDER BY ORDINAL_POSITION")),
            Texto({"idTipoPg", "codTipoPg", "DESCRICAO", "idPessoa", "parcelado", "taxa", "tPag"}));
  EXPECT_EQ(
      Linhas("SELECT ACTION_STATEMENT LIKE '%sql_sync%' FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" +
             banco + "' AND TRIGGER_NAME = 'tipo_pg_after_insert_tr'"),
      QStringList{"1"});
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(TABLE_NAME, '.', CONSTRAINT_NAME) FROM "
                         "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = '" +
                         banco + "' AND REFERENCED_TABLE_NAME = 'tipo_pg' ORDER BY 1")),
            Texto({"contas.FK_contas_tipoPg", "livro_caixa.FK_livro_caixa_4", "plano_vendas.FK_PlanoVendas_tipoPg_1",
                   "plano_vendas.FK_PlanoVendas_tipoPg_2"}));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(codTipoPg, ' ', DESCRICAO) FROM " + b + "tipo_pg ORDER BY 1")),
            Texto({"01 DINHEIRO", "02 CHEQUE"}));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + banco +
                   "' AND TABLE_NAME = 'planilha_antiga'"),
            QStringList{"0"});
  EXPECT_EQ(Linhas("SELECT valor FROM " + b + "configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'"),
            QStringList{QString::number(VersaoBDGlobal)});
  // The other stores repeat the clean-up: it is in the replication log without the database name.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM " + b +
                   "sql_sync WHERE transacao = 4 AND `sql` = 'ALTER TABLE `tipo_pg` "
                   "DROP INDEX `IDX_CodTipoPg`'"),
            QStringList{"1"});
}

TEST_F(DefTarvECF, LayoutsAntigosMigradosComSuasLinhas) {
  const QString banco = Banco("antigo");
  Construir(banco, false);
  testsupport::Exec(app_, "USE `" + banco + "`");
  ExecutarArquivo(app_, "layout_antigo.sql");
  testsupport::Exec(app_, "USE `" + db().name() + "`");
  const QString b = "`" + banco + "`.";

  ASSERT_NO_THROW(Construir(banco, false));

  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(idPreco, ' ', idTabelaPreco, ' ', idProduto, ' ', valVenda) FROM " + b +
                         "precos ORDER BY idPreco")),
            Texto({"1 1 1 10.500", "2 1 2 20.000", "3 2 1 9.900"}));
  EXPECT_EQ(
      Texto(Linhas("SELECT CONCAT(idTipoPg, ' ', codTipoPg, ' ', descricao) FROM " + b + "tipo_pg ORDER BY idTipoPg")),
      Texto({"1 01 DINHEIRO", "2 02 CHEQUE"}));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(idPessoa, ' ', tpCliente, tpFornecedor, tpTransportador) FROM " + b +
                         "pessoas ORDER BY idPessoa")),
            Texto({"1 SNN", "2 NSN", "3 NNS"}));
  EXPECT_EQ(Linhas("SELECT dtNascimento FROM " + b + "pessoas WHERE idPessoa = 1"), QStringList{"1980-05-01"});
  // A number 0 stored for "none yet" is none; a number with its code stays.
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT_WS(' ', idServicoItem, IFNULL(numRps, '-'), IFNULL(codVerRps, '-'), "
                         "IFNULL(numNfse, '-'), IFNULL(codVerNfse, '-')) FROM " +
                         b + "servicos_itens ORDER BY idServicoItem")),
            Texto({"1 - - - -", "2 - - - -", "3 101 AB12CD34 - -", "4 102 EF56GH78 5001 NF5001AB"}));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(ic.idItemComposicao, ' ', i.idMovimentacao, ' ', i.idItem, ' ', ic.qtde) "
                         "FROM " +
                         b + "itens_composicao ic JOIN " + b +
                         "itens i ON i.idMovimentacaoItem = ic.idMovimentacaoItem ORDER BY 1")),
            Texto({"1 1 1 2.000", "2 1 2 3.000"}));
  // The stock of each location, built from the movements the old database
  // held (the composition rows of that time at location 0), once: a build
  // that finds it filled leaves it, and the triggers keep it from then on.
  const QString figuras = "SELECT CONCAT(idProduto, '@', idEstoque, ' ', movimentos, ' ', composicao) FROM " + b +
                          "produtos_estoque_local WHERE movimentos <> 0 OR composicao <> 0 ORDER BY idProduto, idEstoque";
  const auto esperadas = Texto({"1@0 0.000 3.000", "1@1 6.000 0.000", "1@2 4.000 0.000", "2@0 0.000 2.000",
                                   "2@2 5.500 0.000"});
  EXPECT_EQ(Texto(Linhas(figuras)), esperadas);
  testsupport::Exec(app_, "UPDATE " + b + "produtos_estoque_local SET movimentos = 1 WHERE idProduto = 1 AND idEstoque = 1");
  ASSERT_NO_THROW(Construir(banco, false));
  EXPECT_EQ(Linhas("SELECT CAST(movimentos AS CHAR) FROM " + b + "produtos_estoque_local WHERE idProduto = 1 AND idEstoque = 1"),
            QStringList{"1.000"});
  testsupport::Exec(app_, "UPDATE " + b + "produtos_estoque_local SET movimentos = 6 WHERE idProduto = 1 AND idEstoque = 1");
  testsupport::Exec(app_, "UPDATE " + b + "itens SET cancelado = 'N' WHERE idMovimentacao = 5 AND idItem = 2");
  EXPECT_EQ(Texto(Linhas(figuras)), Texto({"1@0 0.000 3.000", "1@1 6.000 0.000", "1@2 -5.000 0.000",
                                           "2@0 0.000 2.000", "2@2 5.500 0.000"}));
  // The old columns and keys are gone; the new keys are in place.
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(TABLE_NAME, '.', COLUMN_NAME) FROM information_schema.COLUMNS WHERE "
                         "TABLE_SCHEMA = '" +
                         banco +
                         "' AND (TABLE_NAME, COLUMN_NAME) IN (('pessoas', 'grupo'), "
                         "('itens_composicao', 'idItem')) ORDER BY 1")),
            "");
  EXPECT_EQ(Texto(Estrutura(app_, banco)), Texto([&] {
              const QString ref = Banco("ref");
              Construir(ref, false);
              return Estrutura(app_, ref);
            }()));
}

// A copy of a database under another name: its tables with their keys,
// rows and counters, its routines and its triggers (their texts naming the copy).
void Copiar(QSqlDatabase db, const QString& de, const QString& para) {
  auto criar = [&](const QString& sql, int coluna) {
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql) && q.next()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QString texto = q.value(coluna).toString();
    texto.replace("`" + de + "`", "`" + para + "`");
    testsupport::Exec(db, texto);
  };
  testsupport::Exec(db, "CREATE DATABASE `" + para + "` /*!40100 DEFAULT CHARACTER SET latin1 */");
  testsupport::Exec(db, "USE `" + para + "`");
  testsupport::Exec(db, "SET FOREIGN_KEY_CHECKS = 0");
  for (const QString& t : Coluna(db, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + de +
                                         "' AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1")) {
    criar("SHOW CREATE TABLE `" + de + "`.`" + t + "`", 1);
    testsupport::Exec(db, "INSERT INTO `" + t + "` SELECT * FROM `" + de + "`.`" + t + "`");
  }
  for (const QString& r : Coluna(db, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '" +
                                         de + "' AND ROUTINE_TYPE = 'FUNCTION'"))
    criar("SHOW CREATE FUNCTION `" + de + "`.`" + r + "`", 2);
  for (const QString& g : Coluna(db, "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" +
                                         de + "' ORDER BY EVENT_OBJECT_TABLE, ACTION_ORDER"))
    criar("SHOW CREATE TRIGGER `" + de + "`.`" + g + "`", 2);
  testsupport::Exec(db, "SET FOREIGN_KEY_CHECKS = 1");
}

// What each table of a database is, apart from its name: columns, indexes,
// foreign keys, triggers and rows (a checksum).
QMap<QString, QStringList> PorTabela(QSqlDatabase db, const QString& schema) {
  QMap<QString, QStringList> r;
  const QStringList tabelas =
      Coluna(db, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = '" + schema + "' ORDER BY 1");
  for (const QString& t : tabelas) r[t];
  const auto juntar = [&](const QStringList& linhas, QChar fim) {
    for (const QString& l : linhas) r[l.section(fim, 0, 0).trimmed()] << l;
  };
  juntar(tabelasteste::Linhas(db,
                              "SELECT TABLE_NAME, COLUMN_NAME, ORDINAL_POSITION, COLUMN_TYPE, IS_NULLABLE, "
                              "COLUMN_DEFAULT, COLUMN_KEY, EXTRA, COLUMN_COMMENT FROM information_schema.COLUMNS "
                              "WHERE TABLE_SCHEMA = ? ORDER BY TABLE_NAME, ORDINAL_POSITION",
                              schema),
         '|');
  juntar(tabelasteste::Linhas(db,
                              "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME, NON_UNIQUE FROM "
                              "information_schema.STATISTICS WHERE TABLE_SCHEMA = ? ORDER BY 1, 2, 3",
                              schema),
         '|');
  juntar(tabelasteste::ChavesNoBanco(db, schema), '.');
  juntar(tabelasteste::Linhas(db,
                              "SELECT EVENT_OBJECT_TABLE, TRIGGER_NAME, MD5(REPLACE(ACTION_STATEMENT, '" + schema +
                                  "', '')) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ? ORDER BY 1, 2",
                              schema),
         '|');
  QStringList nomes;
  for (const QString& t : tabelas) nomes << "`" + schema + "`.`" + t + "`";
  if (!nomes.isEmpty())
    for (const QString& l : tabelasteste::Linhas(db, "CHECKSUM TABLE " + nomes.join(", "), schema))
      r[l.section(" | ", 0, 0).section('.', 1)] << l.section(" | ", 1);
  return r;
}

// The upgrade of the old layouts stopped right after each of its statements
// in turn (as a kill there would leave it): the next build completes it, and
// the database ends as an upgrade that ran whole, with the same rows.  Each
// round starts again from the old layouts: the tables the upgrade changes
// (the only ones a round can leave different, since it ended as the whole
// upgrade) are put back from a copy of the old database.  The statements are
// dealt to kVoltasInterrompidas tests (statement n to the test n modulo
// their number), which run side by side.
constexpr int kVoltasInterrompidas = 4;
class DefTarvECFInterrompida : public DefTarvECF, public ::testing::WithParamInterface<int> {};

TEST_P(DefTarvECFInterrompida, AtualizacaoInterrompidaEmQualquerComandoECompletada) {
  struct Desligar {
    ~Desligar() { TMysql::PararAposComando = 0; }
  } desligar;
  const QString modelo = Banco("i_modelo");
  Construir(modelo, false);
  testsupport::Exec(app_, "USE `" + modelo + "`");
  ExecutarArquivo(app_, "layout_antigo.sql");
  testsupport::Exec(app_, "USE `" + db().name() + "`");

  const QString ref = Banco("i_ref");
  Copiar(app_, modelo, ref);
  testsupport::Exec(app_, "USE `" + db().name() + "`");
  ASSERT_NO_THROW(Construir(ref, false));
  const QStringList estrutura = Estrutura(app_, ref);
  const QStringList dados = Dados(app_, ref);
  const auto rotinas = [&](const QString& b) {
    return Coluna(app_, "SELECT ROUTINE_NAME FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = '" + b +
                            "' ORDER BY 1");
  };
  // The routines are the same before and after: the upgrade leaves them alone.
  ASSERT_EQ(rotinas(modelo), rotinas(ref));

  // The tables the whole upgrade changed.
  const QMap<QString, QStringList> antes = PorTabela(app_, modelo), depois = PorTabela(app_, ref);
  QStringList mudadas;
  for (auto it = antes.begin(); it != antes.end(); ++it)
    if (depois.value(it.key()) != it.value()) mudadas << it.key();
  for (auto it = depois.begin(); it != depois.end(); ++it)
    if (!antes.contains(it.key())) mudadas << it.key();
  ASSERT_FALSE(mudadas.isEmpty());
  ASSERT_LT(mudadas.size(), antes.size());

  const QString banco = Banco("i");
  Copiar(app_, modelo, banco);
  // Puts the changed tables back as the old database has them, with their triggers.
  const auto voltar = [&] {
    testsupport::Exec(app_, "USE `" + banco + "`");
    testsupport::Exec(app_, "SET FOREIGN_KEY_CHECKS = 0");
    for (const QString& t : mudadas) {
      testsupport::Exec(app_, "DROP TABLE IF EXISTS `" + t + "`");
      if (!antes.contains(t)) continue;
      QSqlQuery q(app_);
      ASSERT_TRUE(q.exec("SHOW CREATE TABLE `" + modelo + "`.`" + t + "`") && q.next()) << t.toStdString();
      testsupport::Exec(app_, q.value(1).toString());
      testsupport::Exec(app_, "INSERT INTO `" + t + "` SELECT * FROM `" + modelo + "`.`" + t + "`");
      for (const QString& g : Coluna(app_, "SELECT TRIGGER_NAME FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" +
                                               modelo + "' AND EVENT_OBJECT_TABLE = '" + t + "' ORDER BY ACTION_ORDER")) {
        QSqlQuery c(app_);
        ASSERT_TRUE(c.exec("SHOW CREATE TRIGGER `" + modelo + "`.`" + g + "`") && c.next()) << g.toStdString();
        testsupport::Exec(app_, c.value(2).toString().replace("`" + modelo + "`", "`" + banco + "`"));
      }
    }
    testsupport::Exec(app_, "SET FOREIGN_KEY_CHECKS = 1");
    testsupport::Exec(app_, "USE `" + db().name() + "`");
  };

  int paradas = 0;
  for (int n = GetParam() + 1;; n += kVoltasInterrompidas) {
    SCOPED_TRACE("stopped after statement " + std::to_string(n));
    if (n > GetParam() + 1) voltar();
    if (HasFatalFailure()) return;
    TMysql::PararAposComando = n;
    bool parou = false;
    try {
      Construir(banco, false);
    } catch (const Exception& e) {
      parou = e.Message().contains("Construção interrompida após o comando");
      ASSERT_TRUE(parou) << e.what();
    }
    TMysql::PararAposComando = 0;
    if (!parou) break;  // the upgrade has fewer statements
    ++paradas;
    try {
      Construir(banco, false);
    } catch (const Exception& e) {
      FAIL() << e.what();
    }
    ASSERT_EQ(Texto(Estrutura(app_, banco)), Texto(estrutura));
    ASSERT_EQ(Texto(Dados(app_, banco)), Texto(dados));
  }
  // More than 20 statements in all.
  EXPECT_GT(paradas, 20 / kVoltasInterrompidas);
}

INSTANTIATE_TEST_SUITE_P(P, DefTarvECFInterrompida, ::testing::Range(0, kVoltasInterrompidas));

// The first build of a new database stopped right after a statement (early
// ones, and each of its last statements, among them the one that records
// every table's version): the tables' versions are either all recorded or
// none, and the next build ends with what a build that ran whole leaves.
TEST_F(DefTarvECF, BancoNovoInterrompidoGravaAsVersoesDeUmaVezECompleta) {
  struct Desligar {
    ~Desligar() { TMysql::PararAposComando = 0; }
  } desligar;
  const auto versoes = [&](const QString& b) {
    return Linhas("SELECT CONCAT(chave, '=', valor) FROM `" + b + "`.configuracoes WHERE grupo = 'MYSQL' ORDER BY chave");
  };
  const QString ref = Banco("n_ref");
  Construir(ref, false);
  const QStringList estrutura = Estrutura(app_, ref), dados = Dados(app_, ref), versoesRef = versoes(ref);
  const qsizetype tabelas = versoesRef.filter(QRegularExpression("^VERSAO_BD_")).size();
  ASSERT_GT(tabelas, 90);

  const QString banco = Banco("n");
  // The message of the stop after statement n of a new build; empty when the build has fewer.
  const auto parar = [&](int n) {
    Exec("DROP DATABASE IF EXISTS `" + banco + "`");
    TMysql::PararAposComando = n;
    QString mensagem;
    try {
      Construir(banco, false);
    } catch (const Exception& e) {
      mensagem = e.Message();
    }
    TMysql::PararAposComando = 0;
    if (!mensagem.isEmpty()) EXPECT_TRUE(mensagem.contains("Construção interrompida após o comando")) << mensagem.toStdString();
    return mensagem;
  };
  const auto completar = [&](int n) {
    SCOPED_TRACE("stopped after statement " + std::to_string(n));
    ASSERT_NO_THROW(Construir(banco, false));
    EXPECT_EQ(Texto(Estrutura(app_, banco)), Texto(estrutura));
    EXPECT_EQ(Texto(Dados(app_, banco)), Texto(dados));
    EXPECT_EQ(versoes(banco), versoesRef);
  };
  int ultimaParada = 0, semParada = 0;
  for (int n = 1;; n += 64) {
    if (parar(n).isEmpty()) {
      semParada = n;
      break;
    }
    ultimaParada = n;
    completar(n);
  }
  ASSERT_GT(ultimaParada, 128);
  while (semParada - ultimaParada > 1) {
    const int meio = (ultimaParada + semParada) / 2;
    (parar(meio).isEmpty() ? semParada : ultimaParada) = meio;
  }
  bool todasDeUmaVez = false;
  for (int n = ultimaParada - 3; n <= ultimaParada; ++n) {
    const QString mensagem = parar(n);
    ASSERT_FALSE(mensagem.isEmpty());
    const qsizetype gravadas = versoes(banco).filter(QRegularExpression("^VERSAO_BD_")).size();
    EXPECT_TRUE(gravadas == 0 || gravadas == tabelas) << gravadas;
    if (mensagem.contains("VERSAO_BD_") && gravadas == tabelas) todasDeUmaVez = true;
    completar(n);
  }
  EXPECT_TRUE(todasDeUmaVez);
}

// Names the server reads as a number or a reserved word: the build, its
// triggers and the copy of the reference rows work with them all the same.
TEST_F(DefTarvECF, BancoComNomeDeNumeroOuPalavraReservada) {
  const QString banco = QString::number(qint64(QCoreApplication::applicationPid()) * 1000 + 2024);
  const QString base = QStringLiteral("dual");
  bancos_ << banco << base;
  Exec("DROP DATABASE IF EXISTS `" + banco + "`");
  Exec("DROP DATABASE IF EXISTS `" + base + "`");
  try {
    Construir(banco, true);
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(Tabelas(app_, banco), 113);
  Exec("CREATE DATABASE `" + base + "`");
  Exec("USE `" + base + "`");
  ExecutarArquivo(app_, "base_sistema.sql");
  Exec("USE `" + db().name() + "`");
  QSqlDatabase loja = Conexao(banco);
  ASSERT_TRUE(loja.open()) << loja.lastError().text().toStdString();
  ASSERT_NO_THROW(TDefTarvECF::ConfigInicial(loja, base));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM `" + banco + "`.bancos"), QStringList{"3"});
  // The replication triggers run with the name too.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM `" + banco + "`.sql_sync WHERE tabela = 'bancos'"), QStringList{"3"});
}

// A company database whose name has capitals is read by the name it has:
// built, then started again (which finds it whole and changes nothing).
TEST_F(DefTarvECF, BancoComMaiusculasNoNomeConstroiEAbreDeNovo) {
  const QString banco = QStringLiteral("Loja_Centro_%1").arg(QCoreApplication::applicationPid());
  bancos_ << banco;
  Exec("DROP DATABASE IF EXISTS `" + banco + "`");
  ASSERT_NO_THROW(Construir(banco, false));
  const int tabelas = Tabelas(app_, banco);
  EXPECT_GT(tabelas, 100);
  const QStringList versao = Linhas("SELECT valor FROM `" + banco + "`.configuracoes WHERE chave = 'VERSAO_BD'");
  try {
    Construir(banco, false);
  } catch (const Exception& e) {
    FAIL() << e.what();
  }
  EXPECT_EQ(Tabelas(app_, banco), tabelas);
  EXPECT_EQ(Linhas("SELECT valor FROM `" + banco + "`.configuracoes WHERE chave = 'VERSAO_BD'"), versao);
}

TEST_F(DefTarvECF, BancoDeOutroSistemaNaoEAlterado) {
  const QString banco = Banco("alheio");
  const QString b = "`" + banco + "`.";
  Exec("CREATE DATABASE `" + banco + "`");
  Exec("CREATE TABLE " + b + "clientes (id INT PRIMARY KEY, nome VARCHAR(40)) ENGINE=InnoDB");
  Exec("CREATE TABLE " + b +
       "bancos (codBanco VARCHAR(5) PRIMARY KEY, nome VARCHAR(60) NOT NULL, agencia "
       "VARCHAR(10)) ENGINE=InnoDB");
  Exec("INSERT INTO " + b + "clientes VALUES (1, 'Maria')");
  Exec("INSERT INTO " + b + "bancos VALUES ('001', 'Banco do Brasil', '1234')");
  const QStringList antes = tabelasteste::Retrato(app_, banco);
  try {
    Construir(banco, false);
    ADD_FAILURE() << "the build went on";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("O banco de dados \"" + banco + "\" não foi criado por este sistema"))
        << e.what();
    EXPECT_TRUE(e.Message().contains("a tabela clientes")) << e.what();
    EXPECT_TRUE(e.Message().contains("a coluna bancos.agencia")) << e.what();
  }
  EXPECT_EQ(Texto(tabelasteste::Retrato(app_, banco)), Texto(antes));
}

TEST_F(DefTarvECF, BloqueioDeOutraMaquinaOuIlegivelImpedeAAtualizacao) {
  const QString banco = Banco("block");
  const QString b = "`" + banco + "`.";
  Exec("CREATE DATABASE `" + banco + "`");
  Exec("CREATE TABLE " + b + "block (serial VARCHAR(50) NOT NULL PRIMARY KEY) ENGINE=InnoDB");
  Exec("INSERT INTO " + b + "block VALUES ('OUTRA-MAQUINA')");
  const QStringList antes = tabelasteste::Retrato(app_, banco);
  try {
    Construir(banco, false);
    ADD_FAILURE() << "the build went on";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "O Banco de dados está sendo atualizado por outra máquina por favor tente novamente mais tarde");
  }
  EXPECT_EQ(Texto(tabelasteste::Retrato(app_, banco)), Texto(antes));
  // A lock table that cannot be read stops the build too.
  Exec("DROP TABLE " + b + "block");
  Exec("CREATE TABLE " + b + "base_do_block (serial VARCHAR(50)) ENGINE=InnoDB");
  Exec("CREATE VIEW " + b + "block AS SELECT serial FROM " + b + "base_do_block");
  Exec("DROP TABLE " + b + "base_do_block");
  try {
    Construir(banco, false);
    ADD_FAILURE() << "the build went on";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Não foi possível verificar o bloqueio de atualização do banco de dados.\r"))
        << e.what();
  }
  EXPECT_EQ(Tabelas(app_, banco), 1);  // the view alone
}

// ---- Builds that are killed or run side by side ----

TEST_F(DefTarvECF, ConstrucaoMortaNoMeioECompletadaSemPerderDados) {
  const QString banco = Banco("morto");
  {
    Filho filho(banco);
    QElapsedTimer t;
    t.start();
    while (filho.Rodando() && Tabelas(app_, banco) < 25 && t.elapsed() < 300000) QThread::msleep(20);
    ASSERT_TRUE(filho.Rodando()) << "the build ended before it could be killed: " << filho.Saida();
    filho.Matar();
  }
  const int parcial = Tabelas(app_, banco);
  EXPECT_GE(parcial, 25);
  EXPECT_LT(parcial, 100);
  ASSERT_NO_THROW(Construir(banco, false));
  const QString ref = Banco("ref");
  Construir(ref, false);
  const QStringList referencia = Estrutura(app_, ref);
  EXPECT_EQ(Texto(Estrutura(app_, banco)), Texto(referencia));

  // An upgrade of a database with rows, killed while it rebuilds keys and
  // triggers: the next build completes it and every row is still there.
  const QString b = "`" + banco + "`.";
  Exec("INSERT INTO " + b + "bancos (codBanco, nome) VALUES ('001', 'Banco do Brasil'), ('104', 'Caixa')");
  Exec("INSERT INTO " + b + "cidades (codCidade, uf, cidade) VALUES ('3550308', 'SP', 'São Paulo')");
  Exec("INSERT INTO " + b + "tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO')");
  Exec("INSERT INTO " + b + "marcas (descricao) VALUES ('Marca A'), ('Marca B')");
  const QStringList dados = Dados(app_, banco);
  const int chaves = ChavesEstrangeiras(app_, banco);
  Exec("UPDATE " + b + "configuracoes SET valor = valor + 1 WHERE grupo = 'MYSQL' AND chave LIKE 'VERSAO\\_BD%'");
  {
    Filho filho(banco);
    QElapsedTimer t;
    t.start();
    while (filho.Rodando() && ChavesEstrangeiras(app_, banco) > chaves - 10 && t.elapsed() < 300000)
      QThread::msleep(20);
    ASSERT_TRUE(filho.Rodando()) << "the upgrade ended before it could be killed: " << filho.Saida();
    filho.Matar();
  }
  EXPECT_LT(ChavesEstrangeiras(app_, banco), chaves);
  ASSERT_NO_THROW(Construir(banco, false));
  EXPECT_EQ(Texto(Estrutura(app_, banco)), Texto(referencia));
  EXPECT_EQ(Texto(Dados(app_, banco)), Texto(dados));
}

TEST_F(DefTarvECF, DuasConstrucoesAoMesmoTempoRodamUmaAposAOutra) {
  const QString banco = Banco("duas");
  const QString existe = "SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + banco + "'";
  auto desiste = [&] {
    TDefTarvECF def(Conexao(banco), false);
    def.TempoEsperaBloqueio = 1;
    try {
      def.CriarBD();
      ADD_FAILURE() << "the build went on";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "O banco de dados está sendo atualizado por outra estação. Tente novamente mais tarde.");
    }
  };
  // While another session holds the lock of a build's statements (one of a
  // build whose process was killed is still running) the next build waits
  // for it too, and gives up the same way.
  Exec("SELECT GET_LOCK('" + TDefTarvECF::NomeBloqueioDDL(banco) + "', 0)");
  desiste();
  EXPECT_EQ(Linhas(existe), QStringList{"0"});
  Exec("SELECT RELEASE_LOCK('" + TDefTarvECF::NomeBloqueioDDL(banco) + "')");
  // While another session holds the build's lock nothing happens; a build
  // that cannot wait any longer gives up without touching the server.
  Exec("SELECT GET_LOCK('" + TDefTarvECF::NomeBloqueio(banco) + "', 0)");
  desiste();
  {
    Filho esperando(banco);
    QSqlDatabase c = connection();
    ASSERT_TRUE(testsupport::WaitForLockWaiter(c, TDefTarvECF::NomeBloqueio(banco))) << esperando.Saida();
    EXPECT_TRUE(esperando.Rodando());
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '" + banco + "'"),
              QStringList{"0"});
    Exec("SELECT RELEASE_LOCK('" + TDefTarvECF::NomeBloqueio(banco) + "')");
    EXPECT_TRUE(esperando.Terminou()) << esperando.Saida();
  }
  EXPECT_EQ(Tabelas(app_, banco), 113);

  // Two at once on an empty server: both succeed and the result is one build.
  const QString vazio = Banco("duas2");
  {
    Filho a(vazio, true), b(vazio, true);
    EXPECT_TRUE(a.Terminou()) << a.Saida();
    EXPECT_TRUE(b.Terminou()) << b.Saida();
  }
  EXPECT_EQ(Tabelas(app_, vazio), 113);
  EXPECT_EQ(Linhas("SELECT valor FROM `" + vazio + "`.configuracoes WHERE grupo = 'MYSQL' AND chave = 'VERSAO_BD'"),
            QStringList{QString::number(VersaoBDGlobal)});
  // 97 replicated tables, three triggers each, created once.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '" + vazio + "'"),
            QStringList{"297"});
}

// ---- First run ----

class PrimeiraExecucao : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    base_ = db().name() + "_base";
    TDB tdb;
    schemateste::Preparar(tdb, db().name(), false);
    const TSincronizacao tudo{tsInsert, tsUpdate, tsDelete};
    for (auto t : {TabelaConfiguracoes, TabelaNatOp, TabelaBancos, TabelaCest, TabelaCfops, TabelaCidades, TabelaCnaes,
                   TabelaContasCaixa, TabelaCaixas, TabelaCps, TabelaCsts, TabelaNatReceita, TabelaNcm, TabelaPaises})
      tdb.AddTabela(t(), 1, nullptr, tudo);
    tdb.CriarDB();
    Exec("DELETE FROM configuracoes");
  }
  void TearDown() override {
    Exec("DROP DATABASE IF EXISTS `" + base_ + "`");
    QFile::remove(schemateste::ArquivoBackup(db().name()));
    for (const char* t : {"bancos", "cest", "cfops", "cidades", "cnaes", "contas_caixa", "caixas", "cps", "csts",
                          "nat_receita", "ncm", "paises", "configuracoes"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
  }
  void CriarBase() {
    Exec("CREATE DATABASE `" + base_ + "`");
    Exec("USE `" + base_ + "`");
    ExecutarArquivo(app_, "base_sistema.sql");
    Exec("USE `" + db().name() + "`");
  }
  void Exec(const QString& sql) { testsupport::Exec(app_, sql); }
  QStringList Linhas(const QString& sql) { return Coluna(app_, sql); }
  QStringList Configuracoes() {
    return Linhas("SELECT CONCAT(grupo, '/', chave, '=', valor) FROM configuracoes WHERE grupo <> 'MYSQL' ORDER BY 1");
  }

  QSqlDatabase app_ = connection();
  QString base_;
};

TEST_F(PrimeiraExecucao, GravaAsConfiguracoesECopiaOsRegistrosDeReferencia) {
  CriarBase();
  Exec("INSERT INTO bancos (codBanco, nome) VALUES ('001', 'NOME DA LOJA')");
  const QString pasta = QDir(PastaDoPrograma()).filePath("Schemas");
  const bool criou = QDir().mkdir(pasta);
  TDefTarvECF::ConfigInicial(app_, base_);
  if (criou) QDir().rmdir(pasta);

  EXPECT_EQ(Texto(Configuracoes()),
            Texto({"EMAIL/EMAILREMETENTE=remetente@exemplo.com.br", "EMAIL/NOMEREMETENTE=Vondrimalk",
                   "EMAIL/PORTAEMAIL=587", "EMAIL/SENHAEMAIL=mavorquide641", "EMAIL/SERVIDORSMTP=smtp.exemplo.com.br",
                   "EMAIL/USUARIOEMAIL=remetente@exemplo.com.br", "INFOGERAL/BLOQUEARESTOQUENEGATIVO=True",
                   "INFOGERAL/CODCONTASCAIXAVENDA=1.01", "INFOGERAL/CONTROLEDOCAIXA=True",
                   "INFOGERAL/IDCAIXASUPRIMENTOSANGRIA=" +
                       Linhas("SELECT idCaixa FROM caixas WHERE descricao = 'COFRE'").value(0),
                   "INFOGERAL/TPEMISSAO=1", "NFE/PASTASCHEMAS=" + pasta + "/"}));
  // A row that exists keeps its values; the others come from the reference database.
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(codBanco, ' ', nome) FROM bancos ORDER BY 1")),
            Texto({"001 NOME DA LOJA", "104 CAIXA ECONOMICA FEDERAL", "237 BRADESCO"}));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(codCidade, ' ', uf, ' ', cidade) FROM cidades ORDER BY 1")),
            Texto({"3550308 SP SÃO PAULO", "4106902 PR CURITIBA", "9999999 EX EXTERIOR"}));
  for (const char* t : {"cest", "cfops", "cnaes", "contas_caixa", "cps", "csts", "nat_receita", "ncm", "paises"})
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), QStringList{"2"}) << t;
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT_WS(' ', codContasCaixa, descricao, tipo, tipoLancamento, drg, drgBase, "
                         "tpTransferencia) FROM contas_caixa ORDER BY 1")),
            Texto({"1 RECEITAS S C N 0 0", "1.01 VENDAS L C S 3 1"}));

  // Once set up, a second call writes and copies nothing.
  Exec("UPDATE configuracoes SET valor = 'loja@exemplo.com.br' WHERE chave = 'EMAILREMETENTE'");
  Exec("DELETE FROM paises");
  const QStringList depois = Configuracoes();
  TDefTarvECF::ConfigInicial(app_, base_);
  EXPECT_EQ(Texto(Configuracoes()), Texto(depois));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM paises"), QStringList{"0"});
}

TEST_F(PrimeiraExecucao, SemBaseDeReferenciaAsTabelasFicamVaziasMasALojaGanhaPlanoDeContasECaixa) {
  TDefTarvECF::ConfigInicial(app_, base_);
  EXPECT_EQ(Linhas("SELECT valor FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'TPEMISSAO'"),
            QStringList{"1"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), QStringList{"0"});
  // The till's own accounts, and the settings of the sale, the till and its cash count name them;
  // the groups of the accounts in the statements are in them too.
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT_WS(' ', codContasCaixa, tipo, tipoLancamento, drg, drgBase, tpTransferencia) "
                         "FROM contas_caixa ORDER BY 1")),
            Texto({"1 S C S 0 0", "1.01 L C S 3 0", "1.02 L C N 0 1", "1.03 L C N 0 0", "2 S D S 0 0", "2.01 L D N 0 1",
                   "2.02 L D N 0 0", "2.03 L D S 2 0"}));
  EXPECT_EQ(Texto(Linhas("SELECT CONCAT(chave, '=', valor) FROM configuracoes WHERE chave LIKE 'CODCONTASCAIXA%' "
                         "ORDER BY 1")),
            Texto({"CODCONTASCAIXABATENTRADA=1.03", "CODCONTASCAIXABATSAIDA=2.02", "CODCONTASCAIXASANGRIA=2.01",
                   "CODCONTASCAIXASUPRIMENTO=1.02", "CODCONTASCAIXAVENDA=1.01"}));
  EXPECT_EQ(Linhas("SELECT valor FROM configuracoes WHERE chave = 'CONTROLEDOCAIXA'"), QStringList{"True"});
  // The till, and the safe its closings withdraw into (without one no till could be closed).
  const QStringList caixa = Linhas("SELECT CONCAT(idCaixa, ' ', tipo, ' ', descricao) FROM caixas ORDER BY idCaixa");
  ASSERT_EQ(caixa.size(), 2);
  EXPECT_TRUE(caixa[0].endsWith(" C CAIXA 01")) << caixa[0].toStdString();
  EXPECT_TRUE(caixa[1].endsWith(" C COFRE")) << caixa[1].toStdString();
  EXPECT_EQ(Linhas("SELECT valor FROM configuracoes WHERE chave = 'IDCAIXASUPRIMENTOSANGRIA'"),
            QStringList{caixa[1].section(' ', 0, 0)});
  // A shop that has its till keeps it: the till of the first run is the one that exists.
  EXPECT_EQ(QString::number(TDefTarvECF::CaixaInicial(app_)), caixa[0].section(' ', 0, 0));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM caixas"), QStringList{"2"});
}

TEST_F(PrimeiraExecucao, ErroNaCopiaNaoDeixaNadaGravado) {
  CriarBase();
  Exec("DROP TABLE `" + base_ + "`.paises");
  EXPECT_THROW(TDefTarvECF::ConfigInicial(app_, base_), Exception);
  EXPECT_EQ(Texto(Configuracoes()), "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), QStringList{"0"});
  EXPECT_THROW(TDefTarvECF::InserirRegistros(app_, "base`; DROP DATABASE x; --"), Exception);
}

TEST_F(PrimeiraExecucao, BegunAheadOnItsOwnSessionGivesTheSameRowsTillAndErrors) {
  CriarBase();
  // Begun ahead: the call on the data module's connection waits for it and
  // returns the till it made; the rows are what the call itself writes.
  TDefTarvECF::AdiantarConfigInicial(app_, base_);
  const int caixa = TDefTarvECF::ConfigInicial(app_, base_);
  EXPECT_EQ(QString::number(caixa), Linhas("SELECT idCaixa FROM caixas WHERE descricao = 'CAIXA 01'").value(0));
  EXPECT_EQ(Linhas("SELECT valor FROM configuracoes WHERE chave = 'TPEMISSAO'"), QStringList{"1"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), QStringList{"3"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM contas_caixa"), QStringList{"2"});
  // Taken once: the next call finds the first run done.
  EXPECT_EQ(TDefTarvECF::ConfigInicial(app_, base_), 0);

  // Its error reaches the call, and nothing of it stays written.
  Exec("DELETE FROM configuracoes WHERE grupo <> 'MYSQL'");
  Exec("DELETE FROM bancos");
  Exec("DROP TABLE `" + base_ + "`.paises");
  TDefTarvECF::AdiantarConfigInicial(app_, base_);
  EXPECT_THROW(TDefTarvECF::ConfigInicial(app_, base_), Exception);
  EXPECT_EQ(Texto(Configuracoes()), "");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), QStringList{"0"});

  // One begun for another reference database is not this call's: the call
  // runs its own (no reference database, no copied rows).
  TDefTarvECF::AdiantarConfigInicial(app_, base_);
  TDefTarvECF::ConfigInicial(app_, base_ + "_outra");
  EXPECT_EQ(Linhas("SELECT valor FROM configuracoes WHERE chave = 'TPEMISSAO'"), QStringList{"1"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), QStringList{"0"});
  TDefTarvECF::EsperarConfigInicialAdiantada();
}

// The copy through the server's bulk load, for the tables the program's
// own files fill with distinct keys: in this schema (no replication) each of
// them has its key as its only unique index, of the reference column's type
// and at least its width, no foreign key and no trigger, so no two of its
// reference rows can meet on a key; it gives the same rows as the plain
// copy, keeps a row that is there already, and the session's checks are
// back on afterwards.
TEST_F(PrimeiraExecucao, CopiaEmCargaSoDeTabelasCujasChavesNaoSeRepetem) {
  QStringList distintas;
  ASSERT_TRUE(TBaseReferencia::Carregar(app_, base_, TBaseReferencia::kPastaPadrao, &distintas));
  distintas.sort();
  EXPECT_EQ(Texto(distintas), Texto({"bancos", "cfops", "cidades", "cnaes", "csts", "ncm", "paises"}));
  // cfops refers to the natures of operation: its copy keeps the checks; the
  // few tax situation codes go row by row.
  EXPECT_EQ(Texto(TDefTarvECF::TabelasDeCopiaEmCarga()), Texto({"bancos", "cidades", "cnaes", "ncm", "paises"}));
  const QString loja = db().name();
  auto chaves = [&](const QString& banco, const QString& tabela) {
    return Linhas(QStringLiteral(
                            "SELECT CONCAT(s.INDEX_NAME, ':', s.COLUMN_NAME, ':', c.DATA_TYPE, ':', "
                            "IFNULL(c.CHARACTER_MAXIMUM_LENGTH, '-'), ':', IFNULL(c.COLLATION_NAME, '-')) "
                            "FROM information_schema.STATISTICS s JOIN information_schema.COLUMNS c "
                            "ON c.TABLE_NAME = s.TABLE_NAME AND c.COLUMN_NAME = s.COLUMN_NAME WHERE s.TABLE_SCHEMA = '%1' "
                            "AND c.TABLE_SCHEMA = '%1' AND s.TABLE_NAME = '%2' AND s.NON_UNIQUE = 0 ORDER BY 1")
                            .arg(banco, tabela))
        .join('\n');
  };
  for (const QString& t : TDefTarvECF::TabelasDeCopiaEmCarga()) {
    const QString daLoja = chaves(loja, t);
    const QString daBase = chaves(base_, t);
    EXPECT_TRUE(daLoja.startsWith("PRIMARY:") && !daLoja.contains('\n')) << t.toStdString() << ": " << daLoja.toStdString();
    EXPECT_EQ(daLoja.section(':', 0, 2), daBase.section(':', 0, 2)) << t.toStdString();
    EXPECT_EQ(daLoja.section(':', 4), daBase.section(':', 4)) << t.toStdString();
    const QString largura = daLoja.section(':', 3, 3);
    if (largura != "-") {
      EXPECT_GE(largura.toInt(), daBase.section(':', 3, 3).toInt()) << t.toStdString();
    }
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = '%1' "
                                    "AND TABLE_NAME = '%2' AND REFERENCED_TABLE_NAME IS NOT NULL")
                         .arg(loja, t)),
              QStringList{"0"})
        << t.toStdString();
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = '%1' "
                                    "AND EVENT_OBJECT_TABLE = '%2'")
                         .arg(loja, t)),
              QStringList{"0"})
        << t.toStdString();
  }

  Exec("INSERT INTO bancos (codBanco, nome) VALUES ('001', 'NOME DA LOJA')");
  TDefTarvECF::AdiantarConfigInicial(app_, base_, distintas);
  TDefTarvECF::ConfigInicial(app_, base_);
  const QString b = "`" + base_ + "`.";
  EXPECT_EQ(Linhas("SELECT nome FROM bancos WHERE codBanco = '001'"), QStringList{"NOME DA LOJA"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM bancos"), Linhas("SELECT COUNT(*) FROM " + b + "bancos"));
  for (const char* t : {"cfops", "cnaes", "paises"})
    EXPECT_EQ(Linhas(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))),
              Linhas(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(b, QLatin1String(t))))
        << t;
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM ncm"), QStringList{"10515"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM " + b + "ncm r JOIN ncm l USING (codNcm) WHERE l.descricao = r.descricao"),
            QStringList{"10515"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM " + b + "cidades r JOIN cidades l USING (codCidade) "
                   "WHERE l.uf = r.uf AND l.cidade = r.cidade"),
            QStringList{"5571"});

  // Called on the data module's own session, its checks are on again after the copy.
  Exec("DELETE FROM paises");
  TDefTarvECF::InserirRegistros(app_, base_, {"paises"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM paises"), QStringList{"254"});
  EXPECT_EQ(Linhas("SELECT CONCAT(@@SESSION.unique_checks + 0, @@SESSION.foreign_key_checks + 0)"), QStringList{"11"});
}

// ---- The process that a test kills or runs beside another ----

TEST(DefTarvECFFilho, DISABLED_CriarBD) {
  const QString banco = qEnvironmentVariable("TARV_FILHO_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "run by the tests above";
  TDefTarvECF def(ConexaoPara("filho", banco), qEnvironmentVariable("TARV_FILHO_SINCRONIZAR") == "1");
  try {
    def.CriarBD();
  } catch (const std::exception& e) {
    FAIL() << e.what();
  }
}

}  // namespace
