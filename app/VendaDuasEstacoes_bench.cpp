// Two tills finishing sales of one product at the same moment through the
// program's own sale builder (TVenda, wired by InstalarPrograma, with the
// real movement, stock, accounts and commissions), each sale of one line
// with a seller's commission and paid in two instalments, beside the floor:
// one till alone doing its share of the same work.  Each till is a process
// of its own, as in a shop (this program run again with the till's number),
// on its own connection; the time is that of the tills' sales, from the
// common start to the last till's end, and the two together should take at
// most twice the time of one alone.
//
// Needs the private test server (TARV_TEST_MYSQL_* name another, see
// testsupport/TestDatabase.h); works in a database of its own dropped when
// the run ends.
#include "app/UInstalarPrograma.h"
#include "app/VendasConstrutorTeste.h"
#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "devices/EstacaoTeste.h"
#include "sale/till/UControleCaixa.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/EstacaoFilha.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kVendasPorEstacao = 100;
constexpr int kProduto = 7001;
constexpr int kVendedor = 7030;
const char* const kVariavelBanco = "TARV_BENCH_ESTACAO_BANCO";
const char* const kVariavelEstacao = "TARV_BENCH_ESTACAO";
const QByteArray kTempo = QByteArrayLiteral("TEMPO ");

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}
void Executar(QSqlDatabase& db, const char* sql) { Executar(db, QString::fromUtf8(sql)); }

// The program's schema and the rows a sale refers to: the product with its
// taxes, CFOP and a stock that never runs out, the instalment payment type,
// the two tills, the cash accounts, the seller and the operator.
void Preparar(QSqlDatabase& db) {
  testsupport::ConstruirSchemaPrograma(db.databaseName());
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  Executar(db, "INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL') "
               "ON DUPLICATE KEY UPDATE status = 'A'");
  Executar(db, "INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
               "tpRestaurante, tpFracionado) VALUES (900, 1, 'GERAL', 'P', '00', 0, 'N', 'N')");
  Executar(db, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, "
                              "cstICMS, cstPIS, cstCOFINS, cstIPI, pICMS, codCfop) VALUES (%1, 900, 'PRODUTO', 10, 'T', "
                              "'A', '00', '01', '01', '53', 18, '5102')")
                   .arg(kProduto));
  Executar(db, "REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
  Executar(db, "UPDATE produtos_estoque SET estoque = 1000000");
  Executar(db, "INSERT IGNORE INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('01', 'DINHEIRO', 1), "
               "('02', 'CREDIARIO', 5)");
  Executar(db, "INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (3, 'C', 'TRES'), (4, 'C', 'QUATRO')");
  Executar(db, "INSERT IGNORE INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) "
               "VALUES ('1.01', 'VENDAS', 'L', 'C', 0), ('2.01', 'ESTORNOS', 'L', 'D', 0), "
               "('2.09', 'COMISSOES', 'L', 'D', 0), ('2.10', 'RT', 'L', 'D', 0)");
  for (const char* c : {"('INFOGERAL', 'CODCONTASCAIXAVENDA', '1.01')", "('INFOGERAL', 'CODCONTACAIXACOMISSAOTERCEIROS', '2.09')",
                        "('INFOGERAL', 'CODCONTASCAIXART', '2.10')", "('INFOGERAL', 'CODCONTACAIXAESTORNO', '2.01')"})
    Executar(db, QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES ") + QLatin1String(c));
  Executar(db, QStringLiteral("INSERT INTO pessoas (idPessoa, razaoSocial, cpfCnpj, diaVencimento, comissaoVenda) "
                              "VALUES (%1, 'VENDEDOR A', '', 0, 10)")
                   .arg(kVendedor));
  Executar(db, "INSERT IGNORE INTO acesso_operadores (idOperador, login, nomeExibicao) VALUES (1, 'ANA', 'ANA')");
  Executar(db, "COMMIT");
}

QSqlDatabase* Conexao(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
  return testsupport::BancoDoBenchmark(state, QStringLiteral("bench_duas_estacoes"),
                                       QStringLiteral("tarv_bench_duas_estacoes"), Preparar);
}

// What the sales wrote, emptied before each run of the tills.
void Esvaziar(QSqlDatabase& db) {
  Executar(db, "SET FOREIGN_KEY_CHECKS = 0");
  for (const char* t : {"comissoes", "livro_caixa", "contas", "itens", "movimentacao", "itens_vendas", "vendas"})
    Executar(db, QStringLiteral("DELETE FROM ") + QLatin1String(t));
  Executar(db, "SET FOREIGN_KEY_CHECKS = 1");
  Executar(db, "COMMIT");
}

// One till: this program run again as till n on the database; it says when
// it is ready, waits for the start and says how long its sales took.
class TEstacaoBench : public testsupport::TEstacaoFilha {
 public:
  TEstacaoBench(const QString& banco, int estacao)
      : TEstacaoFilha({QStringLiteral("--benchmark_filter=^BM_EstacaoFilha/")}, kVariavelBanco, banco,
                      kVariavelEstacao, estacao) {}
  // The milliseconds of the till's sales, -1 when it failed or did not end in time.
  qint64 Tempo(QDeadlineTimer prazo) {
    if (!Terminou(prazo)) return -1;
    const QByteArray& s = Saida();
    const qsizetype i = s.lastIndexOf(kTempo);
    if (i < 0) return -1;
    const qsizetype fim = s.indexOf('\n', i);
    bool ok = false;
    const qint64 ms = s.mid(i + kTempo.size(), fim < 0 ? -1 : fim - i - kTempo.size()).trimmed().toLongLong(&ok);
    return ok ? ms : -1;
  }
  std::string Fim() const { return Saida().right(2000).toStdString(); }
};

// `estacoes` tills at once, each finishing kVendasPorEstacao sales; the
// time of the slowest.
void Estacoes(benchmark::State& state, int estacoes) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  const QString banco = db->databaseName();
  for (auto _ : state) {
    Esvaziar(*db);
    std::vector<std::unique_ptr<TEstacaoBench>> tills;
    for (int n = 0; n < estacoes; ++n) tills.push_back(std::make_unique<TEstacaoBench>(banco, n));
    const QDeadlineTimer pronto(120000);
    for (auto& t : tills)
      if (!t->Pronta(pronto)) {
        state.SkipWithError(("a estação não ficou pronta: " + t->Fim()).c_str());
        return;
      }
    for (auto& t : tills) t->Largar();
    const QDeadlineTimer fim(300000);
    qint64 maior = 0;
    for (auto& t : tills) {
      const qint64 ms = t->Tempo(fim);
      if (ms < 0) {
        state.SkipWithError(("a estação falhou: " + t->Fim()).c_str());
        return;
      }
      maior = std::max(maior, ms);
    }
    state.SetIterationTime(double(maior) / 1000.0);
    // Every sale finished once, each with its movement.
    db->rollback();
    QSqlQuery q(*db);
    const int esperadas = estacoes * kVendasPorEstacao;
    if (!q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM vendas WHERE status = 'F'), "
                               "(SELECT COUNT(DISTINCT idVenda) FROM movimentacao)")) ||
        !q.next() || q.value(0).toInt() != esperadas || q.value(1).toInt() != esperadas) {
      state.SkipWithError("as vendas das estações não estão todas gravadas");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * estacoes * kVendasPorEstacao);
}

void BM_DuasEstacoesPeloConstrutor(benchmark::State& state) { Estacoes(state, 2); }
void BM_UmaEstacaoPeloConstrutor(benchmark::State& state) { Estacoes(state, 1); }

BENCHMARK(BM_UmaEstacaoPeloConstrutor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_DuasEstacoesPeloConstrutor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

TARV_BENCH_RAZAO("BM_DuasEstacoesPeloConstrutor", "BM_UmaEstacaoPeloConstrutor", "<= 2x");

// The till itself, run only in the child: the connection as the program's
// data module opens it (a wait of more than a second on any lock fails the
// sale), the program wired as it wires itself, the operator logged in, till
// 3 or 4 without a receipt printer, the questions answered as the quiet
// dialogs answer them; then its sales, one commit each.
void BM_EstacaoFilha(benchmark::State& state) {
  const QString banco = qEnvironmentVariable(kVariavelBanco);
  const int estacao = qEnvironmentVariableIntValue(kVariavelEstacao);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
  const QString nome = QStringLiteral("estacao");
  QString falha;
  {
    QSqlDatabase c = testsupport::OpenConnection(nome, banco);
    if (!c.isOpen()) falha = QStringLiteral("sem conexão: ") + c.lastError().text();
    for (auto _ : state) {
      if (!falha.isEmpty()) break;
      try {
        Executar(c, "SET SESSION innodb_lock_wait_timeout = 1");
        Executar(c, "SET SESSION lock_wait_timeout = 1");
        Executar(c, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
        Executar(c, "SET SESSION autocommit = 0");
      } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
        break;
      }
      IdOperadorLogado = QStringLiteral("1");
      NomeOperadorLogado = QStringLiteral("ANA");
      DefinirUsuarioSessao(c, IdOperadorLogado, NomeOperadorLogado);
      InstalarPrograma();
      IdCaixaAtual = 3 + estacao;
      const devtest::EstacaoTeste ini(
          QStringLiteral("[InfoGeral]\nidCaixa=%1\n[MiniImpressora]\nfabricante=3\nImpComprovante=1\n")
              .arg(IdCaixaAtual)
              .toUtf8());
      TControleCaixa::DeleteInstance();
      TControleCaixa::GetInstance(c);
      c.commit();
      {
        TVenda venda(c, TModoVenda::VendaBalcao);
        std::cout << testsupport::MarcaEstacaoPronta().constData() << std::endl;
        std::string largada;
        std::getline(std::cin, largada);

        QElapsedTimer relogio;
        relogio.start();
        falha = vendasconstrutor::Vender(c, venda, estacao, kVendasPorEstacao, kProduto, kVendedor);
        std::cout << kTempo.constData() << relogio.elapsed() << std::endl;
      }
      TControleCaixa::DeleteInstance();
    }
    c.close();
  }
  QSqlDatabase::removeDatabase(nome);
  if (!falha.isEmpty()) {
    std::cout << "FALHA " << falha.toStdString() << std::endl;
    std::exit(1);
  }
}

// Registered only in the till's own process.
[[maybe_unused]] const bool kEstacaoFilha = [] {
  if (std::getenv(kVariavelBanco) == nullptr) return false;
  benchmark::RegisterBenchmark("BM_EstacaoFilha", BM_EstacaoFilha)->Iterations(1)->Repetitions(1);
  return true;
}();

}  // namespace
