// The monthly fees of 5,000 contracts (one open receivable each, launched
// through the accounts engine) beside the same read of the contracts and
// plain prepared inserts of the same 5,000 rows.  Each iteration runs in a transaction rolled back at its end,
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
#include <vector>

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

// The floor: the same work by hand.  One read of the contracts with the
// fees of the month they already have (the generation's own query), then the
// same 5,000 open receivables by one prepared insert, each taking its key
// from the server as the program must (the auto-increment value read back,
// which comes with the insert's answer).
void BM_InsercoesPreparadas(benchmark::State& state) {
  QSqlDatabase* db = Banco(state);
  if (!db) return;
  for (auto _ : state) {
    db->transaction();
    struct TContrato {
      int idPessoa;
      QString valor;
      int dia;
    };
    std::vector<TContrato> contratos;
    {
      QSqlQuery c(*db);
      c.setForwardOnly(true);
      c.prepare(QStringLiteral(
          "SELECT p.idPessoa, p.contratoValor, p.diaVencimento, COALESCE(c.idConta, 0) AS idConta, c.status\n"
          "FROM pessoas AS p LEFT JOIN contas AS c ON (p.idPessoa = c.idPessoa AND c.tipo = 'C'\n"
          "  AND LOCATE(?, COALESCE(c.historico, '')) > 0)\n"
          "WHERE p.contratoValor > 0 AND p.diaVencimento > 0\nORDER BY p.idPessoa, c.idConta"));
      c.addBindValue(HistoricoCompetencia(6, 2027));
      if (!c.exec()) {
        state.SkipWithError(c.lastError().text().toStdString().c_str());
        db->rollback();
        return;
      }
      while (c.next())
        if (c.value(3).toLongLong() == 0) contratos.push_back({c.value(0).toInt(), c.value(1).toString(), c.value(2).toInt()});
    }
    if (int(contratos.size()) != kContratos) {
      state.SkipWithError("not every contract was read");
      db->rollback();
      return;
    }
    QSqlQuery q(*db);
    q.prepare(QStringLiteral("INSERT INTO contas (tpOrigem, tipo, status, caixaLancamento, idCaixa, idOrigem, "
                             "idPessoa, parcela, qtdeParcelas, historico, codContasCaixa, dtLancamento, dtVencimento, "
                             "dtPrevisao, valTaxa, valor, codTipoPg, dtUltimaAlteracao) VALUES "
                             "('SEM', 'C', 'A', 1, 0, 0, ?, 0, 0, 'COMPETENCIA: 06/2027', '1.01', ?, ?, ?, 0, ?, 'DN', ?)"));
    const QDateTime agora = QDateTime::currentDateTime();
    for (const TContrato& p : contratos) {
      const QDate venc = VencimentoMensalidade(6, 2027, p.dia);
      q.addBindValue(p.idPessoa);
      q.addBindValue(agora);
      q.addBindValue(venc);
      q.addBindValue(venc);
      q.addBindValue(p.valor);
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
