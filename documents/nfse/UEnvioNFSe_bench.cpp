// The RPS batch of 999 RPS (333 waiting services of 3 items each) gathered
// and written (LerNoBD + GravarArquivo), beside the least work for the same
// job: the same rows read by one prepared query, the services marked by one
// statement, and the fields appended as lines and written once.  Each
// iteration is rolled back.

#include "core/UFuncoesBanco.h"
#include "documents/nfse/UEnvioNFSe.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// 333 services of 3 items fill the batch exactly to its limit of 999; with one service more,
// BM_LoteRps would report an incomplete batch.
constexpr int kServicos = 333;
constexpr int kItensPorServico = 3;

QSqlDatabase BancoNfseBench() {
  return testsupport::BancoDeBench(QStringLiteral("nfse_bench"), QStringLiteral("nfse_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    const auto exec = [&q](const QString& sql) {
      if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
    };
    // Product 1 names a group that is not inserted here, so with the checks on its insert could be
    // refused.
    exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, idCnae, "
                        "codServico, pSN) VALUES (1, 1, 'Manutenção de computador', 10, 'T', 'A', 471110, '1401', 6)"));
    exec(QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, logradouro, numero, bairro, cep, codCidade, "
                        "tel, email) VALUES (1, 'José da Silva', '123.456.789-09', 'Rua das Flores', '12', 'Centro', "
                        "'12.345-678', '3550308', '(11)1234-5678', 'jose@exemplo.com.br')"));
    QStringList servicos, itens;
    for (int s = 1; s <= kServicos; ++s) {
      // The days run from 1 to 28 of March: service 1 gets 02, service 27 gets 28 and service 28
      // gets 01. They must share one month, because LerServicos leaves out services of any other.
      servicos << QStringLiteral("(%1, 1, '2019-03-%2', 'A')").arg(s).arg(1 + s % 28, 2, 10, QLatin1Char('0'));
      for (int i = 1; i <= kItensPorServico; ++i) {
        const int rps = (s - 1) * kItensPorServico + i;
        itens << QStringLiteral("(%1, %2, 1, 2, 617.25, 1.5, %3, 'CV%4')").arg(s).arg(i).arg(rps).arg(rps, 6, 10, QLatin1Char('0'));
      }
    }
    exec(QStringLiteral("INSERT INTO servicos (idServico, idPessoa, dtEmissao, statusRps) VALUES ") + servicos.join(','));
    exec(QStringLiteral("INSERT INTO servicos_itens (idServico, idItem, idProduto, qtde, valUn, vPIS, numRps, codVerRps) "
                        "VALUES ") + itens.join(','));
    exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // Set last, after the rows are stored: from here on the marks of a round stay in an open
    // transaction that rollback can undo.
    exec(QStringLiteral("SET SESSION autocommit = 0"));
  });
}

// The ISS setting has to be from 1 to 7, or RegimeDoPrestador raises. The city is the seeded
// taker's, so each RPS counts as inside the municipality.
TEmpresa PrestadorBench() {
  TEmpresa p;
  p.CodCidade = QStringLiteral("3550308");
  p.Logradouro = QStringLiteral("Rua do Prestador, 100");
  p.CRT = 1;
  p.TributacaoIss = 7;
  return p;
}

void BM_LoteRps(benchmark::State& state) {
  QSqlDatabase db = BancoNfseBench();
  QTemporaryDir pasta;
  const TEmpresa prestador = PrestadorBench();
  for (auto _ : state) {
    // New in each round, since LerServicos adds to the list it finds: with 999 RPS left from the
    // round before, no service would fit.
    TEnvio e;
    e.SetConector(db);
    e.SetPrestador(prestador);
    e.LerNoBD();
    const bool completo =
        e.GravarArquivo(pasta.path() + QLatin1Char('/')) && e.ListaRPS().Count() == kServicos * kItensPorServico;
    // Undone before the result is looked at, so that a round that stops the benchmark also leaves
    // the services waiting.
    db.rollback();
    if (!completo) {
      state.SkipWithError("lote incompleto");
      break;
    }
  }
}
BENCHMARK(BM_LoteRps)->Unit(benchmark::kMillisecond);

// The same rows in one query, the fields joined as they stand.
void BM_ConsultaUnicaEmLinhas(benchmark::State& state) {
  QSqlDatabase db = BancoNfseBench();
  QTemporaryDir pasta;
  QSqlQuery q(db);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  // Prepared once, outside the timed loop. The plain status test is enough here, as the seeded
  // services all have status A and their items all have a number.
  q.prepare(QStringLiteral(
      "SELECT i.numRps, i.codVerRps, s.dtEmissao, t.cpfCnpj, t.razaoSocial, t.logradouro, t.numero, t.complemento, "
      "t.bairro, t.cep, t.codCidade, t.tel, t.email, p.idCnae, p.codServico, i.qtde, i.valUn, p.nome, i.vPIS, "
      "i.vCOFINS, i.vIRRF, i.vINSS, i.vCSLL, i.descCondicional, i.descIncondicional, i.outrasRetencoes, i.deducoes, "
      "s.issRetido, p.pSN, i.obs FROM servicos AS s JOIN servicos_itens AS i ON i.idServico = s.idServico "
      "LEFT JOIN produtos AS p ON p.idProduto = i.idProduto LEFT JOIN pessoas AS t ON t.idPessoa = s.idPessoa "
      "WHERE s.statusRps = 'A' ORDER BY s.idServico, i.numRps"));
  QSqlQuery marca(db);
  marca.prepare(QStringLiteral("UPDATE servicos SET statusRps = 'E' WHERE statusRps = 'A'"));
  for (auto _ : state) {
    if (!q.exec()) {
      state.SkipWithError(q.lastError().text().toStdString().c_str());
      db.rollback();
      break;
    }
    // The header is fixed text that fits only the seeded rows. The literal is split after the byte
    // order mark because the A would otherwise be read as part of the hex escape.
    QByteArray saida("\xEF\xBB\xBF" "A|1.0.0|2019-03-01|2019-03-28|999|P\r\n");
    int linhas = 0;
    while (q.next()) {
      QStringList campos{QStringLiteral("N")};
      // 30 is the number of columns in the SELECT above and has to change with it.
      for (int c = 0; c < 30; ++c) campos << q.value(c).toString();
      saida += campos.join(QLatin1Char('|')).toUtf8();
      saida += "\r\n";
      ++linhas;
    }
    if (!marca.exec()) {
      state.SkipWithError(marca.lastError().text().toStdString().c_str());
      db.rollback();
      break;
    }
    GravarArquivoInteiro(pasta.path() + QStringLiteral("/base.txt"), saida);
    // Also catches marks left by an earlier round: the services would no longer have status A and
    // no rows would be read.
    if (linhas != kServicos * kItensPorServico) {
      state.SkipWithError("linhas");
      db.rollback();
      break;
    }
    db.rollback();
  }
}
BENCHMARK(BM_ConsultaUnicaEmLinhas)->Unit(benchmark::kMillisecond);

}  // namespace
