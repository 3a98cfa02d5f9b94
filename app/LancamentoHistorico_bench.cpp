// Item entry at the counter through the program's own wiring, on a shop of
// 100,000 products holding 0, 10,000 and 100,000 stored sales: codes typed
// in the code box of the counter-sale screen (the till check, the
// resolver's lookup, the stock check, the line and the totals after each;
// a product found by its internal code or name confirmed with its quantity),
// 200 by bar code, 200 by internal code and 20 by name (each name found by
// the product list's search, one product each, no window shown).  Each
// beside its floor at the same size: one statement prepared once giving the
// same product, name, price and stock (by id, bar code or other bar code
// through their indexes; by the name through one pass over the catalogue in
// the order of its key, each product's group by its key), its rows kept and
// the total updated.  Needs the private test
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

void Lancar(benchmark::State& state, TPor por) {
  QSqlDatabase* db = Historico(state);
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
const char* const kColunasPiso =
    "SELECT p.idProduto, p.nome, IF(pr.valVenda > 0, pr.valVenda, p.valVenda), COALESCE(pe.estoque, 0) ";
const char* const kJuntasPiso =
    "LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = ?) "
    "LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto) ";

void Piso(benchmark::State& state, TPor por) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  const int n = Quantos(por);
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  const QString sql =
      por == TPor::Nome
          ? QString::fromUtf8(kColunasPiso) +
                QStringLiteral("FROM produtos AS p LEFT JOIN grupo_produtos AS g ON (g.idgrupoProduto = p.idgrupoProduto) ") +
                QString::fromUtf8(kJuntasPiso) +
                QStringLiteral("WHERE p.status = 'A' AND p.nome LIKE ? AND COALESCE(g.SubTipo IN ('00', '04', '09', '99') "
                               "AND g.tpRestaurante <> 'S' AND g.tpFracionado <> 'S', FALSE) ORDER BY p.idProduto")
          : QString::fromUtf8(kColunasPiso) +
                QStringLiteral("FROM (SELECT idProduto FROM produtos WHERE idProduto = ? UNION SELECT idProduto FROM "
                               "produtos WHERE codBarras = ? UNION SELECT idProduto FROM produtos_barras WHERE "
                               "codBarras = ?) AS c JOIN produtos AS p ON (p.idProduto = c.idProduto) ") +
                QString::fromUtf8(kJuntasPiso) + QStringLiteral("WHERE p.status = 'A'");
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

// Every kind with its floor beside it at one size, then the next size.
#define TARV_LANCAMENTO_NO_TAMANHO(n)                                                          \
  BENCHMARK(BM_LancamentoPorBarras)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorBarras)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);       \
  BENCHMARK(BM_LancamentoPorCodigo)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3); \
  BENCHMARK(BM_PisoPorCodigo)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);       \
  BENCHMARK(BM_LancamentoPorNome)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3);   \
  BENCHMARK(BM_PisoPorNome)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3)
TARV_LANCAMENTO_NO_TAMANHO(0);
TARV_LANCAMENTO_NO_TAMANHO(10000);
TARV_LANCAMENTO_NO_TAMANHO(100000);

TARV_BENCH_RAZAO("BM_LancamentoPorBarras/0", "BM_PisoPorBarras/0", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/10000", "BM_PisoPorBarras/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorBarras/100000", "BM_PisoPorBarras/100000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/0", "BM_PisoPorCodigo/0", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/10000", "BM_PisoPorCodigo/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorCodigo/100000", "BM_PisoPorCodigo/100000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/0", "BM_PisoPorNome/0", "<= 2x");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/10000", "BM_PisoPorNome/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_LancamentoPorNome/100000", "BM_PisoPorNome/100000", "<= 2x, sem crescer");

}  // namespace
