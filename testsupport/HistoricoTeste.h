#pragma once
// A shop after a year of sales, for the tests and benchmarks that must run
// on a grown database: the catalogue and the stored sales with their lines,
// movements, movement lines, accounts and cash-book entries, written by bulk
// statements that give the rows the counter's finishing writes (a cash sale
// of three lines, every second one with a second account on credit).

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

namespace testsupport {

struct THistorico {
  int Produtos = 0;  // products 1..Produtos, all in group 900 but each tenth in 901 (a service group)
  int Vendas = 0;    // sales (each with its movement), spread over the year before today
  // Stock locations 1..Locais.  With more than one, each product enters
  // every location with 100,000 units (adjustment entries), the sales take
  // turns among them, and every fiftieth sale is followed by a transfer of
  // three products from location 1 to location 2.
  int Locais = 1;
};

// Fills a database that holds the program's schema and none of these rows
// yet: the groups, the payment types DN and CR, till 1 and cash account
// 1.01, then the products and the sales of `h`, and analyses the tables.
// Raises std::runtime_error with the failed statement.
void PreencherHistorico(QSqlDatabase& db, const THistorico& h);

// Adds sales (with everything of theirs) until the database holds
// `vendas`, at `locais` locations as THistorico::Locais tells: the
// benchmarks grow one database from one size to the next.  The stock of
// each location is then built again from the movements.
void CrescerHistorico(QSqlDatabase& db, int vendas, int locais = 1);

// A size of the history, as the run asks: a benchmark's brief run in the
// suite (TARV_BENCH_FUMACA set) takes the path on a sliver of the sales, so
// that it checks the benchmark works without the minutes a year costs.
int TamanhoDoHistorico(int n);

// The bar code of product `id` of the history: an EAN-13 of 789 and the id.
QString CodigoDeBarrasDoHistorico(qlonglong id);

// The number of stored sales (the history's and the program's own).
int VendasNoHistorico(QSqlDatabase& db);

}  // namespace testsupport
