// "Calcular" of the bulk maintenance over 5,000 products (the shared
// product query: edit, recalculate, post row by row) beside the plain way:
// one prepared UPDATE per row, both in one transaction.  Needs the private
// test server (scripts/test-mariadb.sh start); works in a database of its
// own that is dropped when the run ends.
#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "finance/accounts/UFinanceiro.h"
#include "registers/forms/UfrmGerencialProdutos.h"
#include "schema/uFactorySQLUpdate.h"
#include "testsupport/BenchBanco.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kProdutos = 5000;

bool Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  return q.exec(sql);
}

// Runs before the connection is open: the database it names does not exist yet, so an
// administrative connection creates it first and db is opened only afterwards. A failed open is
// thrown and ends up as the skip message in Conexao.
void Preparar(QSqlDatabase& db) {
  const QString banco = db.databaseName();
  {
    QSqlQuery q(testsupport::AdminDeBench());
    q.exec(QStringLiteral("CREATE DATABASE `%1`").arg(banco));
  }
  // The update statements are built from the columns of the connection's own database.
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  QStringList colunas;
  // Taken from kColunasRecalculo, so the table has each percentage that a recalculation can write.
  for (const char* c : kColunasRecalculo) colunas << QString::fromLatin1(c) + QStringLiteral(" decimal(9,3) DEFAULT 0");
  for (const char* c : {"pPISEnt", "pCOFINSEnt", "pICMSEnt", "pSN", "pICMS", "pCOFINS", "pPIS", "pIPI"})
    colunas << QString::fromLatin1(c) + QStringLiteral(" decimal(5,2) DEFAULT 0");
  Exec(db, QStringLiteral("CREATE TABLE produtos (idProduto bigint PRIMARY KEY, idgrupoProduto int, valCompra "
                          "decimal(9,3), valAquisicao decimal(9,3), custo decimal(9,3), valVenda decimal(9,3), "
                          "dtCadastro date, dtAtualizacao date, ") +
               colunas.join(QStringLiteral(", ")) + QStringLiteral(")"));
  // Purchase prices run from 10 to 106 (i = 1 gives 11, i = 97 gives 10); every product starts
  // with freight 5 and margin 30, the other percentages at their default of 0.
  QSqlQuery ins(db);
  ins.prepare(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, valCompra, pFrete, pLucro) VALUES (?, 1, ?, 5, 30)"));
  Exec(db, "START TRANSACTION");
  for (int i = 1; i <= kProdutos; ++i) {
    ins.addBindValue(i);
    ins.addBindValue(10 + i % 97);
    ins.exec();
  }
  Exec(db, "COMMIT");
}

// Both benchmarks share this static connection, so the table is filled once and the second one
// works on the rows the first has left. Returns null after marking the run as skipped; the caller
// must then leave before its loop. The connection stays closed in that case, so the next call
// tries again.
QSqlDatabase* Conexao(benchmark::State& state) {
  static QSqlDatabase db;
  if (!db.isOpen()) {
    try {
      db = testsupport::BancoDeBench(QStringLiteral("bench_produtos"), QStringLiteral("tarv_bench_produtos"), Preparar);
    } catch (const std::exception& e) {
      state.SkipWithError((std::string("sem servidor: ") + e.what()).c_str());
      return nullptr;
    }
  }
  return &db;
}

void BM_CalcularPelaConsultaCompartilhada(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  TQuery q;
  q.SetConnection(*db);
  q.SetSQL(QStringList{QStringLiteral("SELECT p.*"), QString(), QStringLiteral("FROM produtos AS p"), QString(),
                       QStringLiteral("WHERE p.idgrupoProduto = 1"), QString(), QStringLiteral("ORDER BY p.idProduto"),
                       QString()});
  TFactorySQLUpdate::Create(&q);
  TOpcoesRecalculo opcoes;
  // Index 8 of kColunasRecalculo is pLucro. Substituir stays false, so 1 is added on each pass: 30
  // becomes 31, then 32.
  opcoes.Percentuais[8] = Currency(1);
  for (auto _ : state) {
    // Opening is timed too, as the SELECT is in the other benchmark.
    q.Open();
    Exec(*db, "START TRANSACTION");
    benchmark::DoNotOptimize(RecalcularPrecos(q, opcoes));
    Exec(*db, "COMMIT");
    q.Close();
  }
  state.SetItemsProcessed(state.iterations() * kProdutos);
}

void BM_CalcularComUpdatePreparado(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    QSqlQuery sel(*db);
    sel.exec(QStringLiteral("SELECT idProduto, valCompra, pFrete, pLucro FROM produtos WHERE idgrupoProduto = 1"));
    QSqlQuery upd(*db);
    // The values are bound by position, so the addBindValue calls below must keep this order, with
    // the key last.
    upd.prepare(QStringLiteral("UPDATE produtos SET pLucro = ?, valAquisicao = ?, custo = ?, valVenda = ?, "
                               "dtAtualizacao = CURDATE() WHERE idProduto = ?"));
    Exec(*db, "START TRANSACTION");
    while (sel.next()) {
      TCalculaPrecoVenda c;
      c.PrecoCompra = Currency::FromString(sel.value(1).toString());
      c.FretePer = Currency::FromString(sel.value(2).toString());
      // The same step of 1 on the margin as in the other benchmark. The inputs must be set before
      // CalculoEspecial, which works out the results read below.
      c.LucroPer = Currency::FromString(sel.value(3).toString()) + Currency(1);
      c.CalculoEspecial();
      upd.addBindValue(TCurrencyHelper::ToSQL(c.LucroPer));
      // Rounded to the 3 decimals of the column, halves away from zero: 1.2345 becomes 1.235.
      upd.addBindValue(TCurrencyHelper::ToSQL(c.ValorAquisicao.RoundHalfAway(3)));
      upd.addBindValue(TCurrencyHelper::ToSQL(c.CustoVal));
      upd.addBindValue(TCurrencyHelper::ToSQL(c.PrecoVenda));
      upd.addBindValue(sel.value(0));
      upd.exec();
    }
    Exec(*db, "COMMIT");
  }
  // Three passes count as 15,000 products, which gives a rate per product for comparing the two
  // ways.
  state.SetItemsProcessed(state.iterations() * kProdutos);
}

// The count is fixed because every pass raises the stored margins: three passes add 3 points.
BENCHMARK(BM_CalcularPelaConsultaCompartilhada)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CalcularComUpdatePreparado)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
