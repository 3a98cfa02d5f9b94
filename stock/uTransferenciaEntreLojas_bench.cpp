// Receiving a store transfer file of 1,000 items, beside inserting the same
// 1,000 item rows by one prepared statement in one transaction.
#include "core/UConstantes.h"
#include "schema/UDefTarvECF.h"
#include "stock/uTransferenciaEntreLojas.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// Tied to other literals: the 1000 products made in Banco, and the total 8000.00 in Arquivo.
constexpr int kItens = 1000;
const QString kRemetente = QStringLiteral("11222333000181");
const QString kDestino = QStringLiteral("11444777000161");

void Executar(QSqlDatabase db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql + ": " + q.lastError().text()).toStdString());
}

// Builds the database both benchmarks use, with sender 9 and all products already linked, so that
// the import has nothing to ask. Any failed statement throws, and the benchmarks turn that into a
// skip.
QSqlDatabase Banco() {
  return testsupport::BancoDeBench(QStringLiteral("transferencia_bench"), QStringLiteral("bench_transf"),
                                   [](QSqlDatabase& db) {
                                     {
                                       TDefTarvECF def(db, false);
                                       def.CriarBD();
                                     }
                                     if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
                                     // Raises the recursion limit of the session for the WITH
                                     // RECURSIVE below, which takes about one step for each of the
                                     // 1000 products.
                                     Executar(db, "SET SESSION max_recursive_iterations = 100000");
                                     Executar(db, "INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj) VALUES (9, "
                                                  "'LOJA A', '11222333000181')");
                                     Executar(db, "INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (20, 'ENTRADA', 'E')");
                                     Executar(db, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, "
                                                  "valCompra, tpManufatura, status) WITH RECURSIVE n(i) AS (SELECT 1 "
                                                  "UNION ALL SELECT i + 1 FROM n WHERE i < 1000) SELECT i, 1, CONCAT("
                                                  "'PRODUTO ', i), 10, 4, 'T', 'A' FROM n");
                                     // The supplier code is the product's key plus 5000, the same
                                     // shift Arquivo uses: the file's code 5001 leads to product
                                     // 1. The factor 1 leaves quantities as they are.
                                     Executar(db, "INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, "
                                                  "fatorConversao) SELECT 9, idProduto, idProduto + 5000, 1 FROM produtos");
                                     // From here on changes need an explicit COMMIT, which is why
                                     // the loops below issue one after their deletes.
                                     Executar(db, "SET SESSION autocommit = 0");
                                   });
}

QString Arquivo(const QTemporaryDir& pasta) {
  // A header of 12 fields, without digest. Its total must agree with the items: 1000 × 2.00 × 4.00
  // = 8000.00.
  QByteArray b = "C|1|2026-03-05|14:30|" + kRemetente.toLatin1() + "|LOJA A|3550308|" + kDestino.toLatin1() +
                 "|LOJA B|4106902|8000.00|\r\n";
  for (int i = 1; i <= kItens; ++i)
    b += "I|" + QByteArray::number(i) + "|" + QByteArray::number(i + 5000) + "|PRODUTO|UN|2.00|3.00|4.00\r\n";
  const QString f = QDir(pasta.path()).filePath(QStringLiteral("t.txt"));
  QFile a(f);
  // The size returned by write is compared as well, so a short write throws. The file is closed,
  // and its buffer flushed, when the function returns.
  if (!a.open(QIODevice::WriteOnly) || a.write(b) != b.size()) throw std::runtime_error("arquivo");
  return f;
}

void BM_ReceberArquivoDe1000Itens(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  QSqlDatabase db;
  QTemporaryDir pasta;
  QString arquivo;
  try {
    db = Banco();
    arquivo = Arquivo(pasta);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  IdOperadorLogado = QStringLiteral("1");
  TEmpresa destino;
  // Must equal the addressee in the file, or the import refuses it.
  destino.CNPJ = kDestino;
  for (auto _ : state) {
    TTransferenciaEntreLojas t;
    t.Conector = db;
    t.Emitente = destino;
    // Received once per iteration: the question of a repeated file is not asked.
    state.PauseTiming();
    // The deletes and their commit run with the clock stopped, so only the receipt is measured.
    Executar(db, "DELETE FROM itens");
    Executar(db, "DELETE FROM movimentacao");
    Executar(db, "COMMIT");
    state.ResumeTiming();
    // A false result means nothing was recorded, so its time would not be that of an import.
    if (!t.Receber(arquivo, QStringLiteral("20"), QStringLiteral("1"))) state.SkipWithError("not received");
  }
}
BENCHMARK(BM_ReceberArquivoDe1000Itens)->Unit(benchmark::kMillisecond);

// The lower reference for the import: the same number of item rows with no file, checks or link
// lookups. The statement is prepared once per iteration and run 1000 times, with a single commit
// at the end.
void BM_InserirItensPreparados(benchmark::State& state) {
  QSqlDatabase db;
  try {
    db = Banco();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Executar(db, "DELETE FROM itens");
    Executar(db, "DELETE FROM movimentacao");
    Executar(db, "COMMIT");
    state.ResumeTiming();
    // The movement is written inside the measured part, as the import also writes one. Its fixed
    // key 1 can be used again because the deletes above removed the last one.
    Executar(db, "INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES (1, 'E', 'TRA', 'E', CURDATE(), CURDATE())");
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idEstoque, idProduto, qtde, valUn, subTotal) "
                             "VALUES (1, ?, 1, ?, 2, 4, 8)"));
    // Both placeholders take the same number: item i carries product i.
    for (int i = 1; i <= kItens; ++i) {
      q.addBindValue(i);
      q.addBindValue(i);
      if (!q.exec()) state.SkipWithError("insert");
    }
    Executar(db, "COMMIT");
  }
}
BENCHMARK(BM_InserirItensPreparados)->Unit(benchmark::kMillisecond);
TARV_BENCH_RAZAO("BM_ReceberArquivoDe1000Itens", "BM_InserirItensPreparados", "-");

}  // namespace
