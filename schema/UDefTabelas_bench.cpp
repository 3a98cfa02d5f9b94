// The time to create the tables of company, people and places, products,
// prices and stock, fiscal movements, fiscal codes and sales, purchases and
// deliveries (with the settings table and the replication log) on an empty
// database through the schema builder, with replication off and on, beside
// replaying into another empty database the `mariadb-dump --no-data` text of
// the same build with the `mariadb` client.  The dump is taken once, outside
// the timing, and the origin's name in it changed to the target's; a replay
// is timed from CREATE DATABASE to the client's exit.
//
// Run by hand, on the private test server:
//   bash scripts/test-mariadb.sh start build/testdb
//   build/schema/schema_bench
//   bash scripts/test-mariadb.sh stop build/testdb
// The tools mariadb and mariadb-dump are taken from PATH.  TARV_TEST_MYSQL_*
// name another server (see testsupport/TestDatabase.h).
#include "schema/UDB.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefCodigosFiscais.h"
#include "schema/UDefEmpresaPessoas.h"
#include "schema/UDefMovimentacaoFiscal.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefVendasCompras.h"
#include "schema/BenchTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace {


QString Nome(const char* papel, bool sincronizar) {
  return QStringLiteral("bench_%1_%2_%3").arg(QLatin1String(papel)).arg(QLatin1String(sincronizar ? "rep" : "sem")).arg(getpid());
}

using benchschema::Admin;
using benchschema::Descartar;
using benchschema::Exec;

int Contar(const QString& sql, const QString& schema) {
  QSqlQuery q(Admin());
  q.prepare(sql);
  q.addBindValue(schema);
  if (!q.exec() || !q.next()) throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
  return q.value(0).toInt();
}

// The payment types are not among these groups: a stand-in with the key the
// sales plans reference.
std::unique_ptr<TTabela> TipoPgSubstituto() {
  auto t = std::make_unique<TTabela>(1);
  t->Nome = QStringLiteral("tipo_pg");
  t->AddCampo(QStringLiteral("id"), tpInteger, 0, 0, QString(), true, TObrigatoriedade::AutoInc, true);
  t->AddCampo(QStringLiteral("codTipoPg"), tpString, 2, 0, QString(), false, TObrigatoriedade::NaoNulo, false);
  t->AddIndice(QStringLiteral("IDX_codTipoPg"), ikUnique, {QStringLiteral("codTipoPg")});
  return t;
}

// The tables in name order, with the priorities and trigger SQL of the
// program's schema class.
void Construir(const QString& nome, bool sincronizar) {
  const testsupport::ServerInfo info = testsupport::TestServer();
  TDB db;
  db.Host = info.host.isEmpty() ? QStringLiteral("127.0.0.1") : info.host;
  db.Usuario = info.user;
  db.Senha = info.password;
  db.Porta = info.port;
  db.Nome = nome;
  db.Sincronizar = sincronizar;

  const TSincronizacao tudo{tsInsert, tsUpdate, tsDelete};
  const TSQL itens = SQLItens(), composicao = SQLItensComposicao(), movimentacao = SQLMovimentacao(),
             produtos = SQLProdutos(), estoque = SQLProdutosEstoque();
  db.AddTabela(TabelaAliquotas(), 1, nullptr, tudo);
  db.AddTabela(TabelaCategorias(), 1, nullptr, tudo);
  db.AddTabela(TabelaCest(), 1, nullptr, tudo);
  db.AddTabela(TabelaCfops(), 2, nullptr, tudo);
  db.AddTabela(TabelaCidades(), 1, nullptr, tudo);
  db.AddTabela(TabelaClassificacao(), 1, nullptr, tudo);
  db.AddTabela(TabelaCnaes(), 1, nullptr, tudo);
  db.AddTabela(TabelaComissoes(), 6, nullptr, tudo);
  db.AddTabela(TabelaComposicao(), 4, nullptr, tudo);
  db.AddTabela(TabelaCompras(), 3, nullptr, tudo);
  db.AddTabela(TabelaComprasNotas(), 4, nullptr, tudo);
  db.AddTabela(TabelaConfiguracoes(), 1, nullptr, tudo);
  db.AddTabela(TabelaCsts(), 1, nullptr, tudo);
  db.AddTabela(TabelaEmpresa(), 2, nullptr, tudo);
  db.AddTabela(TabelaEntrega(), 4, nullptr, tudo);
  db.AddTabela(TabelaEntregaItens(), 5, nullptr, tudo);
  db.AddTabela(TabelaEstoque(), 1, nullptr, tudo);
  db.AddTabela(TabelaFaixaPreco(), 1, nullptr, tudo);
  db.AddTabela(TabelaFornecedorProdutos(), 4, nullptr, tudo);
  db.AddTabela(TabelaGrupoProdutos(), 2, nullptr, tudo);
  db.AddTabela(TabelaGrupoProdutosImagem(), 0, nullptr, tudo);
  db.AddTabela(TabelaImpostos(), 3, nullptr, tudo);
  db.AddTabela(TabelaItens(sincronizar), 5, &itens, tudo);
  db.AddTabela(TabelaItensComposicao(sincronizar), 6, &composicao, tudo);
  db.AddTabela(TabelaItensCompras(), 4, nullptr, tudo);
  db.AddTabela(TabelaItensVendas(), 4, nullptr, tudo);
  db.AddTabela(TabelaMalaDireta(), 1, nullptr, tudo);
  db.AddTabela(TabelaMarcas(), 1, nullptr, tudo);
  db.AddTabela(TabelaMovimentacao(sincronizar), 4, &movimentacao, tudo);
  db.AddTabela(TabelaNatOp(), 1, nullptr, tudo);
  db.AddTabela(TabelaNatReceita(), 1, nullptr, tudo);
  db.AddTabela(TabelaNcm(), 1, nullptr, tudo);
  db.AddTabela(TabelaNotasReferenciadas(), 5, nullptr, tudo);
  db.AddTabela(TabelaNumSeries(), 5, nullptr, tudo);
  db.AddTabela(TabelaPaises(), 1, nullptr, tudo);
  db.AddTabela(TabelaPessoas(), 2, nullptr, tudo);
  db.AddTabela(TabelaPlanoVendas(), 2, nullptr, tudo);
  db.AddTabela(TabelaPontuacaoFidelidade(), 5, nullptr, tudo);
  db.AddTabela(TabelaPrecos(), 4, nullptr, tudo);
  db.AddTabela(TabelaProdutos(sincronizar), 3, &produtos, tudo);
  db.AddTabela(TabelaProdutosBarras(), 4, nullptr, tudo);
  db.AddTabela(TabelaProdutosEstoque(), 7, &estoque, TSincronizacao{});
  db.AddTabela(TabelaProdutosEstoqueLocal(), 0, nullptr, tudo);
  db.AddTabela(TabelaProdutosImagem(), 0, nullptr, tudo);
  db.AddTabela(TabelaProspeccao(), 1, nullptr, tudo);
  db.AddTabela(TabelaRotas(), 2, nullptr, tudo);
  db.AddTabela(TabelaSimp(), 1, nullptr, tudo);
  db.AddTabela(TabelaSolicitacao(), 3, nullptr, tudo);
  db.AddTabela(TabelaSolicitacaoItens(), 4, nullptr, tudo);
  db.AddTabela(TabelaSqlSync(), 0, nullptr, tudo);
  db.AddTabela(TabelaTabelaPrecos(), 1, nullptr, tudo);
  db.AddTabela(TipoPgSubstituto(), 0, nullptr, tudo);
  db.AddTabela(TabelaVendas(), 3, nullptr, tudo);
  db.CriarDB();
}

using benchschema::Ferramenta;
using benchschema::OpcoesCliente;
using benchschema::Rodar;

// The dump of a fresh build (with its triggers and routines), taken once per variant.
const QByteArray& Dump(bool sincronizar) {
  static std::map<bool, QByteArray> dumps;
  auto it = dumps.find(sincronizar);
  if (it != dumps.end()) return it->second;
  const QString origem = Nome("origem", sincronizar);
  Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(origem));
  Construir(origem, sincronizar);
  OpcoesCliente opcoes;
  const QByteArray texto = Rodar(Ferramenta("mariadb-dump"), opcoes.Args() + QStringList{QStringLiteral("--no-data"),
                                                                                          QStringLiteral("--routines"),
                                                                                          QStringLiteral("--triggers"),
                                                                                          origem});
  Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(origem));
  return dumps.emplace(sincronizar, texto).first->second;
}

// What a database holds, as counters of the benchmark.
void Contadores(benchmark::State& state, const QString& schema) {
  state.counters["tabelas"] =
      Contar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?"), schema);
  state.counters["gatilhos"] =
      Contar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE EVENT_OBJECT_SCHEMA = ?"), schema);
  state.counters["rotinas"] =
      Contar(QStringLiteral("SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?"), schema);
  state.counters["chaves_estrangeiras"] = Contar(
      QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = ?"),
      schema);
}

using benchschema::Relogio;
using benchschema::Segundos;

// Each iteration: an empty database (dropped outside the timing), then the
// whole build through the builder and the MySQL adapter.
void BM_ConstruirPeloTDB(benchmark::State& state) {
  const bool sincronizar = state.range(0) != 0;
  const QString nome = Nome("tdb", sincronizar);
  try {
    for (auto _ : state) {
      Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
      const auto inicio = Relogio::now();
      Construir(nome, sincronizar);
      state.SetIterationTime(Segundos(inicio));
    }
    Contadores(state, nome);
    Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    Descartar(nome);
  }
}

// Each iteration: the dump of the same build replayed by the mariadb client
// into a database created just before (both timed).
void BM_ReexecutarDump(benchmark::State& state) {
  const bool sincronizar = state.range(0) != 0;
  const QString nome = Nome("dump", sincronizar);
  try {
    // The trigger texts name their database (":schema" is resolved when they
    // are created): the replay into another database needs the name changed.
    QByteArray texto = Dump(sincronizar);
    texto.replace(Nome("origem", sincronizar).toUtf8(), nome.toUtf8());
    state.counters["dump_kb"] = double(texto.size()) / 1024.0;
    OpcoesCliente opcoes;
    const QString cliente = Ferramenta("mariadb");
    for (auto _ : state) {
      Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
      const auto inicio = Relogio::now();
      Exec(QStringLiteral("CREATE DATABASE `%1` /*!40100 DEFAULT CHARACTER SET latin1 */").arg(nome));
      Rodar(cliente, opcoes.Args() + QStringList{QStringLiteral("--batch"), nome}, texto);
      state.SetIterationTime(Segundos(inicio));
    }
    Contadores(state, nome);
    Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nome));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    Descartar(nome);
  }
}

BENCHMARK(BM_ConstruirPeloTDB)->ArgName("replicacao")->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReexecutarDump)->ArgName("replicacao")->Arg(0)->Arg(1)->Iterations(3)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
