// The monthly fees of 5,000 contracts (one open receivable each, launched
// through the accounts engine) beside plain prepared inserts of the same
// 5,000 rows.  Each iteration runs in a transaction rolled back at its end,
// so every one starts from the same contracts.  Runs on the private test
// server (TARV_TEST_MYSQL_*), in a database of its own dropped at the end.
#include "finance/operations/UMensalidades.h"

#include "schema/UDefTarvECF.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kContratos = 5000;

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error((sql.left(120) + QStringLiteral("...: ") + q.lastError().text()).toStdString());
}

void Preparar(QSqlDatabase& db) {
  Executar(db, QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1)"));
  Executar(db, QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
                              "('1.01', 'MENSALIDADES', 'L', 'C')"));
  QStringList pessoas;
  for (int p = 1; p <= kContratos; ++p)
    pessoas << QStringLiteral("(%1, 'CONTRATO %1', 'S', %2, %3)").arg(p).arg(50 + p % 200).arg(1 + p % 31);
  Executar(db, QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente, contratoValor, diaVencimento) VALUES ") +
                   pessoas.join(QLatin1Char(',')));
  db.commit();
}

QSqlDatabase* Banco(benchmark::State& state) {
  static QSqlDatabase db;
  static QString erro;
  static bool pronto = false;
  if (!pronto) {
    pronto = true;
    testsupport::Aplicacao<QCoreApplication>();
    try {
      db = testsupport::BancoDeBench(QStringLiteral("mensalidades_bench"), QStringLiteral("bench_mensalidades"),
                                     [](QSqlDatabase& d) {
                                       {
                                         TDefTarvECF def(d, false);
                                         def.CriarBD();
                                       }
                                       if (!d.open()) throw std::runtime_error(d.lastError().text().toStdString());
                                       Preparar(d);
                                     });
    } catch (const std::exception& e) {
      erro = QStringLiteral("sem servidor: ") + QString::fromUtf8(e.what());
    }
  }
  if (!erro.isEmpty()) {
    state.SkipWithError(erro.toStdString().c_str());
    return nullptr;
  }
  return &db;
}

void BM_GerarMensalidades(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  TGeracaoMensalidade g;
  g.Mes = 6;
  g.Ano = 2027;
  g.CodContasCaixa = QStringLiteral("1.01");
  g.CodTipoPg = QStringLiteral("DN");
  g.IdOperador = 1;
  for (auto _ : state) {
    db->transaction();
    const TResultadoMensalidade r = GerarMensalidades(*db, g);
    db->rollback();
    if (r.Criadas != kContratos) {
      state.SkipWithError("not every contract got its fee");
      return;
    }
  }
  state.counters["contas"] = kContratos;
}
BENCHMARK(BM_GerarMensalidades)->Unit(benchmark::kMillisecond);

// The floor: the same 5,000 open receivables by one prepared insert, each
// taking its key from the server as the program must (the auto-increment
// value read back, which comes with the insert's answer).
void BM_InsercoesPreparadas(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  for (auto _ : state) {
    db->transaction();
    QSqlQuery q(*db);
    q.prepare(QStringLiteral("INSERT INTO contas (tpOrigem, tipo, status, caixaLancamento, idCaixa, idOrigem, "
                             "idPessoa, parcela, qtdeParcelas, historico, codContasCaixa, dtLancamento, dtVencimento, "
                             "dtPrevisao, valTaxa, valor, codTipoPg, dtUltimaAlteracao) VALUES "
                             "('SEM', 'C', 'A', 1, 0, 0, ?, 0, 0, 'COMPETENCIA: 06/2027', '1.01', ?, ?, ?, 0, ?, 'DN', ?)"));
    const QDateTime agora = QDateTime::currentDateTime();
    for (int p = 1; p <= kContratos; ++p) {
      const QDate venc = VencimentoMensalidade(6, 2027, 1 + p % 31);
      q.addBindValue(p);
      q.addBindValue(agora);
      q.addBindValue(venc);
      q.addBindValue(venc);
      q.addBindValue(QString::number(50 + p % 200));
      q.addBindValue(agora);
      if (!q.exec() || q.lastInsertId().toLongLong() <= 0) {
        state.SkipWithError(q.lastError().text().toStdString().c_str());
        db->rollback();
        return;
      }
      benchmark::DoNotOptimize(q.lastInsertId());
    }
    db->rollback();
  }
  state.counters["contas"] = kContratos;
}
BENCHMARK(BM_InsercoesPreparadas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_GerarMensalidades", "BM_InsercoesPreparadas", "<= 10x");

}  // namespace
