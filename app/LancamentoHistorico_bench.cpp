// Item entry at the counter through the program's own wiring, on a shop of
// 100,000 products holding 0, 10,000 and 100,000 stored sales, with one
// stock location and with two (bar code and code): codes typed
// in the code box of the counter-sale screen (the till check, the
// resolver's lookup, the stock check, the line and the totals after each;
// a product found by its internal code or name confirmed with its quantity),
// 200 by bar code, 200 by internal code and 20 by name (each name found by
// the product list's search, one product each, no window shown).  Each
// beside its floor at the same size: one statement prepared once giving the
// same product, name, price and stock (by id, bar code or other bar code
// through their indexes; by the name through one pass over the catalogue in
// the order of its key, each product's group by its key), its rows kept and
// the total updated; the stock that of the product (one location) or of its
// row at the counter's location (two).  Needs the private test
// server; works in a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UFuncoesBanco.h"

#include <QtWidgets/QLineEdit>

#include <functional>
#include <vector>

namespace {

using historicobench::Historico;

enum class TPor { Barras, Codigo, Nome };
constexpr int Quantos(TPor por) { return por == TPor::Nome ? 20 : 200; }

// The i-th product entered: spread over ids 10,000 to 99,999 (so that its
// name names no other), active and of a group sold at the counter.
qlonglong ProdutoEntrado(int i) {
  qlonglong id = 10000 + (qlonglong(i) * 7919) % 90000;
  while (id % 10 == 0 || id % 50 == 7) ++id;
  return id;
}
QString Digitado(TPor por, int i) {
  const qlonglong id = ProdutoEntrado(i);
  switch (por) {
    case TPor::Barras: return testsupport::CodigoDeBarrasDoHistorico(id);
    case TPor::Codigo: return QString::number(id);
    case TPor::Nome: break;
  }
  return QStringLiteral("PRODUTO %1").arg(id);
}

// The stock locations of the run: the second argument when there is one.
int Locais(TPor por, const benchmark::State& state) { return por == TPor::Nome ? 1 : int(state.range(1)); }

void Lancar(benchmark::State& state, TPor por) {
  QSqlDatabase* db = Historico(state, Locais(por, state));
  if (!db) return;
  const int n = Quantos(por);
  qint64 comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the screen is open before the first code
    auto tela = std::make_unique<TfrmVendaBalcao>(*db);
    tela->SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      tela->edtLancamento->setText(Digitado(por, i));
      tela->edtLancamentoKeyDown();
      // A product found by other than its bar code waits for its quantity.
      if (por != TPor::Barras) tela->edtQtdeKeyDown();
    }
    state.PauseTiming();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    const bool todos = tela->Itens().size() == std::size_t(n);
    tela.reset();
    state.ResumeTiming();
    if (!todos) {
      state.SkipWithError(("a line did not go in: " + historicobench::TSimParaTudo::Mostradas().join(" / ")).toStdString().c_str());
      break;
    }
  }
  state.counters["comandos_por_item"] = double(comandos) / n;
}

// The floor's statement: the product's id, name, price and stock.
const char* const kColunasPiso = "SELECT p.idProduto, p.nome, IF(pr.valVenda > 0, pr.valVenda, p.valVenda), ";
const char* const kEstoquePiso = "COALESCE(pe.estoque, 0) ";
const char* const kEstoqueLocalPiso = "COALESCE(pl.movimentos, 0) - COALESCE(pl.composicao, 0) ";
const char* const kJuntasPiso =
    "LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = ?) "
    "LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto) ";
const char* const kJuntasLocalPiso =
    "LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = ?) "
    "LEFT JOIN produtos_estoque_local AS pl ON (pl.idProduto = p.idProduto AND pl.idEstoque = 1) ";

void Piso(benchmark::State& state, TPor por) {
  const int locais = Locais(por, state);
  QSqlDatabase* db = Historico(state, locais);
  if (!db) return;
  const int n = Quantos(por);
  const char* const estoque = locais > 1 ? kEstoqueLocalPiso : kEstoquePiso;
  const char* const juntas = locais > 1 ? kJuntasLocalPiso : kJuntasPiso;
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  const QString sql =
      por == TPor::Nome
          ? QString::fromUtf8(kColunasPiso) + QString::fromUtf8(estoque) +
                QStringLiteral("FROM produtos AS p LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto) ") +
                QString::fromUtf8(juntas) +
                QStringLiteral("WHERE p.status = 'A' AND p.nome LIKE ? AND COALESCE(g.SubTipo IN ('00', '04', '09', '99') "
                               "AND g.tpRestaurante <> 'S' AND g.tpFracionado <> 'S', FALSE) ORDER BY p.idProduto")
          : QString::fromUtf8(kColunasPiso) + QString::fromUtf8(estoque) +
                QStringLiteral("FROM (SELECT idProduto FROM produtos WHERE idProduto = ? UNION SELECT idProduto FROM "
                               "produtos WHERE codBarras = ? UNION SELECT idProduto FROM produtos_barras WHERE "
                               "codBarras = ?) AS c JOIN produtos AS p ON (p.idProduto = c.idProduto) ") +
                QString::fromUtf8(juntas) + QStringLiteral("WHERE p.status = 'A'");
  if (!q.prepare(sql)) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  struct TLinha {
    qlonglong Id;
    QString Nome;
    Currency ValUn, Estoque;
  };
  qint64 comandos = 0;
  for (auto _ : state) {
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    std::vector<TLinha> linhas;
    Currency total;
    for (int i = 0; i < n; ++i) {
      const QString digitado = Digitado(por, i);
      if (por == TPor::Nome) {
        q.bindValue(0, 0);
        q.bindValue(1, QLatin1Char('%') + digitado + QLatin1Char('%'));
      } else {
        q.bindValue(0, digitado);
        q.bindValue(1, digitado);
        q.bindValue(2, digitado);
        q.bindValue(3, 0);
      }
      if (!q.exec() || !q.next()) {
        state.SkipWithError("the product was not found");
        return;
      }
      linhas.push_back({q.value(0).toLongLong(), q.value(1).toString(), MoedaDoBanco(q.value(2)), MoedaDoBanco(q.value(3))});
      q.finish();
      total += linhas.back().ValUn;
    }
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    benchmark::DoNotOptimize(total);
  }
  state.counters["comandos_por_item"] = double(comandos) / n;
}

void BM_LancamentoPorBarras(benchmark::State& s) { Lancar(s, TPor::Barras); }
void BM_PisoPorBarras(benchmark::State& s) { Piso(s, TPor::Barras); }
void BM_LancamentoPorCodigo(benchmark::State& s) { Lancar(s, TPor::Codigo); }
void BM_PisoPorCodigo(benchmark::State& s) { Piso(s, TPor::Codigo); }
void BM_LancamentoPorNome(benchmark::State& s) { Lancar(s, TPor::Nome); }
void BM_PisoPorNome(benchmark::State& s) { Piso(s, TPor::Nome); }

// Every kind with its floor beside it at one size (bar code and code with
// one location and with two), then the next size.
#define TARV_LANCAMENTO_NO_TAMANHO(n)                                                                  \
  BENCHMARK(BM_LancamentoPorBarras)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorBarras)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(3);       \
  BENCHMARK(BM_LancamentoPorCodigo)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorCodigo)->Args({n, 1})->Unit(benchmark::kMillisecond)->Iterations(3);       \
  BENCHMARK(BM_LancamentoPorNome)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);         \
  BENCHMARK(BM_PisoPorNome)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);               \
  BENCHMARK(BM_LancamentoPorBarras)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorBarras)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(3);       \
  BENCHMARK(BM_LancamentoPorCodigo)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorCodigo)->Args({n, 2})->Unit(benchmark::kMillisecond)->Iterations(3)
TARV_LANCAMENTO_NO_TAMANHO(0);
TARV_LANCAMENTO_NO_TAMANHO(10000);
TARV_LANCAMENTO_NO_TAMANHO(100000);

TARV_BENCH_RAZAO("BM_LancamentoPorBarras/0/1", "BM_PisoPorBarras/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/10000/1", "BM_PisoPorBarras/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/100000/1", "BM_PisoPorBarras/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/0/2", "BM_PisoPorBarras/0/2", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/10000/2", "BM_PisoPorBarras/10000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/100000/2", "BM_PisoPorBarras/100000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/0/2", "BM_PisoPorBarras/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/10000/2", "BM_PisoPorBarras/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/100000/2", "BM_PisoPorBarras/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/0/1", "BM_PisoPorCodigo/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/10000/1", "BM_PisoPorCodigo/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/100000/1", "BM_PisoPorCodigo/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/0/2", "BM_PisoPorCodigo/0/2", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/10000/2", "BM_PisoPorCodigo/10000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/100000/2", "BM_PisoPorCodigo/100000/2", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/0/2", "BM_PisoPorCodigo/0/1", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/10000/2", "BM_PisoPorCodigo/10000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/100000/2", "BM_PisoPorCodigo/100000/1", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/0", "BM_PisoPorNome/0", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/10000", "BM_PisoPorNome/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/100000", "BM_PisoPorNome/100000", "<= 2x, sem crescer");

}  // namespace
