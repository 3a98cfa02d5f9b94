// The return screen's matching of 1,000 titles of a bank return file to
// their accounts by the nosso número (TRetornoBancario::Conferir, as the
// screen calls it once the file is read) through the program's own wiring,
// on a shop of 100,000 products holding 0, 10,000 and 100,000 stored sales:
// the titles are the open credit accounts of the history (numbers of no
// account where there are fewer).  Its floor at each size: the same
// account's columns for each title by one statement prepared once reading
// the account by its key (every account id of the history is below 10^8,
// so that its last eight digits are the id itself).  Needs the private test
// server; works in a database of its own that is dropped when the run ends.
#include "app/HistoricoBenchTeste.h"
#include "core/UFuncoesBanco.h"
#include "finance/operations/URetornoBancario.h"

#include <vector>

namespace {

using historicobench::Historico;

constexpr int kTitulos = 1000;

// The nosso número of every title: the open accounts first.
std::vector<qlonglong> Contas(QSqlDatabase& db) {
  std::vector<qlonglong> ids;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT idConta FROM contas WHERE status = 'A' ORDER BY idConta LIMIT %1").arg(kTitulos)))
    throw std::runtime_error(q.lastError().text().toStdString());
  while (q.next()) ids.push_back(q.value(0).toLongLong());
  for (qlonglong falta = 90000000; ids.size() < std::size_t(kTitulos); ++falta) ids.push_back(falta);
  return ids;
}

std::vector<TTituloRetorno> Titulos(const std::vector<qlonglong>& ids) {
  std::vector<TTituloRetorno> t;
  for (qlonglong id : ids) {
    TTituloRetorno r;
    r.NossoNumero = QStringLiteral("%1").arg(id, 11, 10, QLatin1Char('0'));
    r.DataCredito = QDate::currentDate();
    r.ValorRecebido = Currency(5);
    t.push_back(r);
  }
  return t;
}

void BM_RetornoConferir1000Titulos(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  std::vector<TTituloRetorno> titulos;
  try {
    titulos = Titulos(Contas(*db));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  TRetornoBancario retorno(*db);
  for (auto _ : state) {
    const TConferenciaRetorno c = retorno.Conferir(titulos, TBancoCobranca::Bradesco);
    if (c.Linhas.size() != titulos.size()) {
      state.SkipWithError("a title was left out");
      break;
    }
    benchmark::DoNotOptimize(c.Total);
  }
}

void BM_Piso1000ContasPelaChave(benchmark::State& state) {
  QSqlDatabase* db = Historico(state);
  if (!db) return;
  std::vector<qlonglong> ids;
  try {
    ids = Contas(*db);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  if (!q.prepare(QStringLiteral("SELECT c.idConta, c.`status`, c.idPessoa, p.razaoSocial, c.codContasCaixa,\n"
                                "  CONCAT(LPAD(c.parcela, 3, '0'), ' / ', LPAD(c.qtdeParcelas, 3, '0')) AS parcela,\n"
                                "  c.dtVencimento, c.valor\n"
                                "FROM contas AS c LEFT JOIN pessoas AS p ON (p.idPessoa = c.idPessoa)\n"
                                "WHERE c.idConta = ?\nLIMIT 2"))) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    Currency total;
    for (qlonglong id : ids) {
      q.bindValue(0, id);
      if (!q.exec()) {
        state.SkipWithError(q.lastError().text().toStdString().c_str());
        return;
      }
      if (q.next()) total += MoedaDoBanco(q.value(7));
      q.finish();
    }
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_RetornoConferir1000Titulos)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Piso1000ContasPelaChave)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RetornoConferir1000Titulos)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Piso1000ContasPelaChave)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_RetornoConferir1000Titulos)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Piso1000ContasPelaChave)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

TARV_BENCH_RAZAO("BM_RetornoConferir1000Titulos/0", "BM_Piso1000ContasPelaChave/0", "<= 2x");
TARV_BENCH_RAZAO("BM_RetornoConferir1000Titulos/10000", "BM_Piso1000ContasPelaChave/10000", "<= 2x, sem crescer");
TARV_BENCH_RAZAO("BM_RetornoConferir1000Titulos/100000", "BM_Piso1000ContasPelaChave/100000", "<= 2x, sem crescer");

}  // namespace
