// The sale's hot paths beside plain baselines in the same run:
//   - the totals of a 500-line sale, which the sale screen recomputes after
//     every item, beside a plain loop over the same raw values;
//   - Gravar plus SelectVenda of a 200-line sale, beside plain prepared
//     statements writing and reading the same rows, each in one transaction.
// The database part needs a MariaDB server: TARV_TEST_MYSQL_HOST and _PORT,
// TARV_TEST_MYSQL_USER (root) and TARV_TEST_MYSQL_PASSWORD, for example the
// test server of scripts/test-mariadb.sh.  It builds the program's schema in
// database tarv_bench_vendas.
#include "sale/controller/uBloVendas.h"

#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kLinhasTotais = 500;
constexpr int kLinhasGravar = 200;

std::unique_ptr<TItemVendaDto> Linha(int n) {
  auto i = std::make_unique<TItemVendaDto>();
  i->IdProduto = 1 + n % 3;
  i->ValUn = Currency::FromRaw(12345 + 37 * n);  // 1.2345 and up
  i->Qtde = Currency::FromRaw(10000 + 2500 * (n % 4));
  i->VDesconto = Currency::FromRaw(n % 5 == 0 ? 1000 : 0);
  i->VAcrRateio = Currency::FromRaw(n % 7 == 0 ? 500 : 0);
  i->Tipo = n % 10 == 0 ? QStringLiteral("C") : QStringLiteral("P");
  i->Nome = QStringLiteral("PRODUTO %1").arg(n);
  i->Un = QStringLiteral("UN");
  i->IdEstoque = 1;
  return i;
}

void Preencher(TVendaDto& v, int linhas) {
  v.Itens.Clear();
  for (int n = 0; n < linhas; ++n) v.Itens.Add(Linha(n));
  v.VJuros = Currency(5);
  v.Frete = Currency(8);
}

// What the screen shows after each item: total to pay, subtotal, discounts.
void BM_TotaisVenda(benchmark::State& state) {
  TVendaDto v;
  Preencher(v, kLinhasTotais);
  for (auto _ : state) {
    benchmark::DoNotOptimize(v.GetTotal(true, true, true));
    benchmark::DoNotOptimize(v.GetSubTotal(true));
    benchmark::DoNotOptimize(v.GetVDescontoTotal());
    benchmark::DoNotOptimize(v.GetPDescontoTotal());
    benchmark::DoNotOptimize(v.GetQtdeItens());
  }
}
BENCHMARK(BM_TotaisVenda);

// The same sums over plain arrays of raw values, rounding half away from zero.
void BM_TotaisVendaLacoSimples(benchmark::State& state) {
  std::vector<std::int64_t> valUn, qtde, desconto, acrescimo;
  for (int n = 0; n < kLinhasTotais; ++n) {
    auto l = Linha(n);
    valUn.push_back(l->ValUn.Raw());
    qtde.push_back(l->Qtde.Raw());
    desconto.push_back(l->VDesconto.Raw());
    acrescimo.push_back(l->VAcrRateio.Raw());
  }
  for (auto _ : state) {
    std::int64_t sub = 0, total = 0, desc = 0;
    for (std::size_t i = 0; i < valUn.size(); ++i) {
      const std::int64_t s = std::llround(double(valUn[i]) * double(qtde[i]) / 1e6) * 100;
      sub += s;
      total += s + acrescimo[i] - desconto[i];
      desc += desconto[i];
    }
    benchmark::DoNotOptimize(total + 50000 + 80000);
    benchmark::DoNotOptimize(sub);
    benchmark::DoNotOptimize(double(desc) / double(sub) * 100);
  }
}
BENCHMARK(BM_TotaisVendaLacoSimples);

// The benchmark's database on the private test server, built by the
// program's schema builder, with three products and no sales.
QSqlDatabase* Conexao(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  return testsupport::BancoDoBenchmark(state, QStringLiteral("bench_vendas"), QStringLiteral("tarv_bench_vendas"),
                                       [](QSqlDatabase& db) {
                                         TDefTarvECF(db, false).CriarBD();
                                         if (!db.open()) throw Exception(db.lastError().text());
                                         QSqlQuery q(db);
                                         q.exec(QStringLiteral(
                                             "INSERT IGNORE INTO produtos (idProduto, nome, valVenda, tpManufatura, "
                                             "status) VALUES (1, 'A', 1, 'T', 'A'), (2, 'B', 1, 'T', 'A'), "
                                             "(3, 'C', 1, 'T', 'A')"));
                                       });
}

void BM_GravarSelectVenda(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TVendaBlo b(*db);
  for (auto _ : state) {
    db->transaction();
    b.Clear();
    Preencher(*b.Registro(), kLinhasGravar);
    TReturnBoolean r;
    b.Gravar(r);
    if (r.HasError) {
      state.SkipWithError(r.Mensage.toStdString().c_str());
      db->rollback();
      return;
    }
    benchmark::DoNotOptimize(b.SelectVenda(b.Registro()->IdVenda, false));
    db->rollback();
  }
}
BENCHMARK(BM_GravarSelectVenda)->Unit(benchmark::kMillisecond);

// The same rows with one prepared insert per table and one select.
void BM_GravarSelectComandosPreparados(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TVendaDto v;
  Preencher(v, kLinhasGravar);
  for (auto _ : state) {
    db->transaction();
    QSqlQuery id(*db);
    id.exec(QStringLiteral("SELECT getId('vendas')"));
    id.next();
    const qlonglong idVenda = id.value(0).toLongLong();
    QSqlQuery venda(*db);
    venda.prepare(QStringLiteral("INSERT INTO vendas SET idVenda = ?, subtotal = ?, vTotal = ?, status = 'A'"));
    venda.addBindValue(idVenda);
    venda.addBindValue(v.GetSubTotal(true).ToDouble());
    venda.addBindValue(v.GetTotal(true, true, true).ToDouble());
    venda.exec();
    QSqlQuery item(*db);
    item.prepare(QStringLiteral("INSERT INTO itens_vendas SET idVendaItem = getId('itens_vendas'), idVenda = ?, "
                                "idItem = ?, idProduto = ?, valUn = ?, qtde = ?, vDesconto = ?, vSubTotal = ?, "
                                "vTotal = ?, nome = ?, un = ?, tipo = ?"));
    int n = 0;
    for (const auto& l : v.Itens) {
      item.addBindValue(idVenda);
      item.addBindValue(++n);
      item.addBindValue(qlonglong(l->IdProduto));
      item.addBindValue(l->ValUn.ToDouble());
      item.addBindValue(l->Qtde.ToDouble());
      item.addBindValue(l->VDesconto.ToDouble());
      item.addBindValue(l->GetSubTotal(true).ToDouble());
      item.addBindValue(l->GetTotal(true).ToDouble());
      item.addBindValue(l->Nome);
      item.addBindValue(l->Un);
      item.addBindValue(l->Tipo);
      if (!item.exec()) {
        state.SkipWithError(item.lastError().text().toStdString().c_str());
        db->rollback();
        return;
      }
    }
    QSqlQuery ler(*db);
    ler.prepare(QStringLiteral("SELECT * FROM itens_vendas WHERE idVenda = ? ORDER BY idItem"));
    ler.addBindValue(idVenda);
    ler.exec();
    qlonglong soma = 0;
    while (ler.next()) soma += ler.value(0).toLongLong();
    benchmark::DoNotOptimize(soma);
    db->rollback();
  }
}
BENCHMARK(BM_GravarSelectComandosPreparados)->Unit(benchmark::kMillisecond);

}  // namespace
