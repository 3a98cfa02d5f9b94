// GetSaida by barcode over 10,000 products, three stock locations and a
// year of movements (the stock of a location), beside a plain
// SELECT of that product's row by its primary key.
#include "core/UConstantes.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefTarvECF.h"
#include "stock/forms/UTelasEstoque.h"
#include "stock/uEstoque.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const QString kConexao = QStringLiteral("estoque_bench");
const QString kBarras = QStringLiteral("7890000004321");

void Executar(QSqlDatabase db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

void Preencher(QSqlDatabase db);

// The whole schema with the products, locations and movements, built once per run.
QSqlDatabase Banco() {
  return testsupport::BancoDeBench(kConexao, QStringLiteral("bench_estoque"), [](QSqlDatabase& db) {
    {
      TDefTarvECF def(db, false);
      def.CriarBD();
    }
    if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
    Preencher(db);
  });
}

void Preencher(QSqlDatabase db) {
  Executar(db, "SET @exec_trigger = 1");
  Executar(db, "SET SESSION max_recursive_iterations = 100000");
  Executar(db, "INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOJA 2'), (3, 'A', 'DEPOSITO')");
  Executar(db, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, codBarras, valVenda, tpManufatura, status) "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
               "SELECT i, 1, CONCAT('PRODUTO ', i), CONCAT('789', LPAD(i, 10, '0')), 10, 'T', 'A' FROM n");
  // 365 days, one emitted movement a day per location, 20 lines each.
  Executar(db, "INSERT INTO movimentacao (idMovimentacao, stMov, modoMov, tpNota, dtMovimentacao, dtEmissao) "
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1095) "
               "SELECT i, 'E', IF(i % 2 = 0, 'E', 'S'), 'AJU', CURDATE() - INTERVAL (i % 365) DAY, CURDATE() FROM n");
  Executar(db, "INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde) "
               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 21899) "
               "SELECT 1 + i DIV 20, 1 + i % 20, 1 + (i DIV 20) % 3, 1 + (i * 7919) % 10000, 1 + i % 5 FROM n");
  Executar(db, "UPDATE itens SET idProduto = 4321 WHERE idItem = 1");  // the product looked up moves every day
  Executar(db, "INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0') "
               "ON DUPLICATE KEY UPDATE valor = '0'");
  Executar(db, "SET @exec_trigger = NULL");
  // The stock of each location, as the schema's step builds it from the
  // movements written above without the triggers.
  RefazerEstoqueLocal(db);
  Executar(db, "COMMIT");
}

void BM_GetSaidaPorCodigoDeBarras(benchmark::State& state) {
  // No window is shown: a machine without a display runs it too.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
  QSqlDatabase db;
  try {
    db = Banco();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  InstalarTelasEstoque();
  MultiplosEstoques = true;
  for (auto _ : state) {
    TEstoque* e = TEstoque::GetInstance(nullptr, db);
    e->IdTabelaEstoque = 1;
    auto p = e->GetSaida(kBarras);
    if (p->ID != 4321) state.SkipWithError("the product was not found");
    benchmark::DoNotOptimize(p->Estoque());
  }
  TEstoque::DeleteInstance();
  SetTelasEstoque(nullptr);
}
BENCHMARK(BM_GetSaidaPorCodigoDeBarras)->Unit(benchmark::kMillisecond);

void BM_SelectDaLinhaPelaChave(benchmark::State& state) {
  QSqlDatabase db;
  try {
    db = Banco();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT * FROM produtos WHERE idProduto = ?"));
    q.addBindValue(4321);
    q.exec();
    q.next();
    benchmark::DoNotOptimize(q.value(0));
  }
}
BENCHMARK(BM_SelectDaLinhaPelaChave)->Unit(benchmark::kMillisecond);
TARV_BENCH_RAZAO("BM_GetSaidaPorCodigoDeBarras", "BM_SelectDaLinhaPelaChave", "-");

}  // namespace
