// Finishing a sale runs on a shop with a year of history through the
// program's own wiring: app/FinalizarHistorico_bench.cpp.
// 500 items entered by bar code on the counter-sale screen (each through the
// code box: the till check, the resolver's lookup, the stock check, the line
// and the totals recomputed after each) with a catalogue of 1,000, 10,000
// and 100,000 products, each with a bar code of its own and another in
// produtos_barras, the codes spread over the catalogue (one half main, the
// other half other bar codes), beside one prepared indexed lookup of the
// same product, name, price and stock per code, and beside summing the same
// 500 lines in a plain list after each append.  Needs the private test
// server; works in a database of its own that is dropped when the run ends.
#include "devices/EstacaoTeste.h"
#include "core/UFuncoesBanco.h"
#include "sale/records/uDtoItensVenda.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "stock/uEstoque.h"
#include "stock/TelasEstoqueTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>


#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kItens = 500;

using estoqueteste::TTelasTeste;

void Executar(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) throw std::runtime_error(q.lastError().text().toStdString());
}
void Executar(QSqlDatabase& db, const char* sql) { Executar(db, QString::fromUtf8(sql)); }

void Preparar(QSqlDatabase& db) {
  testsupport::ConstruirSchemaPrograma(db.databaseName());
  if (!db.open()) throw std::runtime_error(db.lastError().text().toStdString());
  Executar(db, "INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL') "
               "ON DUPLICATE KEY UPDATE status = 'A'");
  Executar(db, "INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
               "tpRestaurante, tpFracionado) VALUES (900, 1, 'GERAL', 'P', '00', 0, 'N', 'N')");
  Executar(db, "INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codBarras) "
               "VALUES (789, 900, 'ARROZ', 3.25, 'T', 'A', '7891000000014')");
  Executar(db, "UPDATE produtos_estoque SET estoque = 100000");
  Executar(db, "REPLACE INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'IDPRECOPADRAOVENDA', '0')");
  Executar(db, "COMMIT");
}

QSqlDatabase* Conexao(benchmark::State& state) {
  static QSqlDatabase db;
  static std::unique_ptr<devtest::EstacaoTeste> estacao;
  if (!db.isOpen()) {
    try {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      testsupport::Aplicacao<QApplication>();
      estacao = std::make_unique<devtest::EstacaoTeste>("[InfoGeral]\nidCaixa=1\n");
      db = testsupport::BancoDeBench(QStringLiteral("bench_balcao"), QStringLiteral("tarv_bench_balcao"), Preparar);
      SetTelasEstoque(std::make_unique<TTelasTeste>());
      TControleCaixa::GetInstance(db);
      testsupport::AoTerminar([] {
        TControleCaixa::DeleteInstance();
        TEstoque::DeleteInstance();
        SetTelasEstoque(nullptr);
        estacao.reset();
      });
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return nullptr;
    }
  }
  return &db;
}

// The catalogue of the run: products 1,000,001 on, each with its main bar
// code and another in produtos_barras, all at 3,25 and in stock; exactly n of
// them whatever the order the benchmarks run in.
constexpr qlonglong kPrimeiroDoCatalogo = 1000001;
int& ProdutosNoCatalogo() {
  static int n = 0;
  return n;
}
// An EAN-13 of the prefix and the product's id, with its check digit.
QString Ean13(const char* prefixo, qlonglong id) {
  const QString base = QLatin1String(prefixo) + QStringLiteral("%1").arg(id, 9, 10, QLatin1Char('0'));
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += (base[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
  return base + QChar(u'0' + (10 - soma % 10) % 10);
}
// The same in SQL, for the rows made from the server's number sequence.
QString Ean13SQL(const char* prefixo) {
  const QString base = QStringLiteral("CONCAT('%1', LPAD(seq, 9, '0'))").arg(QLatin1String(prefixo));
  QStringList soma;
  for (int i = 0; i < 12; ++i) soma << QStringLiteral("%1 * SUBSTRING(%2, %3, 1)").arg(i % 2 == 0 ? 1 : 3).arg(base).arg(i + 1);
  return QStringLiteral("CONCAT(%1, MOD(10 - MOD(%2, 10), 10))").arg(base, soma.join(QStringLiteral(" + ")));
}
QString CodigoPrincipal(qlonglong id) { return Ean13("789", id); }
QString OutroCodigo(qlonglong id) { return Ean13("780", id); }
bool Catalogo(QSqlDatabase& db, benchmark::State& state, int n) {
  try {
    int& atual = ProdutosNoCatalogo();
    if (atual > n) {
      Executar(db, QStringLiteral("DELETE FROM produtos WHERE idProduto >= %1").arg(kPrimeiroDoCatalogo + n));
    } else if (atual < n) {
      const QString de = QString::number(kPrimeiroDoCatalogo + atual), ate = QString::number(kPrimeiroDoCatalogo + n - 1);
      const QString faixa = QStringLiteral("FROM seq_%1_to_%2").arg(de, ate);
      Executar(db, QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, "
                                  "status, codBarras) SELECT seq, 900, CONCAT('PRODUTO ', seq), 3.25, 'T', 'A', ") +
                   Ean13SQL("789") + QLatin1Char(' ') + faixa);
      Executar(db, QStringLiteral("INSERT INTO produtos_barras (idProdutoBarra, idProduto, codBarras) SELECT seq, seq, ") +
                   Ean13SQL("780") + QLatin1Char(' ') + faixa);
      Executar(db, QStringLiteral("UPDATE produtos_estoque SET estoque = 100000 WHERE idProduto >= %1").arg(de));
    }
    Executar(db, "COMMIT");
    Executar(db, "ANALYZE TABLE produtos, produtos_barras, produtos_estoque");
    atual = n;
    return true;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return false;
  }
}
// The i-th of the 500 codes entered: spread over the catalogue, main and
// other bar codes by turns.
QString CodigoEntrado(int i, int n) {
  const qlonglong id = kPrimeiroDoCatalogo + (qlonglong(i) * 7919) % n;
  return i % 2 == 0 ? CodigoPrincipal(id) : OutroCodigo(id);
}

void BM_Balcao500ItensPorCodigo(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  const int n = int(state.range(0));
  if (!Catalogo(*db, state, n)) return;
  qint64 comandos = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the screen is open before the first code
    auto tela_ = std::make_unique<TfrmVendaBalcao>(*db);
    TfrmVendaBalcao& tela = *tela_;
    tela.SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    state.ResumeTiming();
    for (int i = 0; i < kItens; ++i) {
      tela.edtLancamento->setText(CodigoEntrado(i, n));
      tela.edtLancamentoKeyDown();
    }
    state.PauseTiming();
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;  // less the read itself
    const char* falha = tela.Itens().size() != std::size_t(kItens)               ? "a line did not go in"
                        : tela.lblTotal->text() != QStringLiteral("1.625,00") ? "wrong total"
                                                                               : nullptr;
    tela_.reset();
    state.ResumeTiming();
    if (falha) {
      state.SkipWithError(falha);
      break;
    }
  }
  state.counters["comandos_por_item"] = double(comandos) / kItens;
}

// The floor: one statement for product, name, price (price table, else the
// product's) and stock, found by id, bar code or other bar code through
// their indexes, prepared once and run for each of the 500 codes, each line
// kept and the total updated by it.
void BM_Piso500ConsultasPreparadas(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  const int n = int(state.range(0));
  if (!Catalogo(*db, state, n)) return;
  struct TLinha {
    qlonglong Id;
    QString Nome;
    Currency Qtde, ValUn, Estoque;
  };
  qint64 comandos = 0;
  QSqlQuery q(*db);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  if (!q.prepare(QStringLiteral(
          "SELECT p.idProduto, p.nome, IF(pr.valVenda > 0, pr.valVenda, p.valVenda), COALESCE(pe.estoque, 0) "
          "FROM (SELECT idProduto FROM produtos WHERE idProduto = ? UNION SELECT idProduto FROM produtos "
          "WHERE codBarras = ? UNION SELECT idProduto FROM produtos_barras WHERE codBarras = ?) AS c "
          "JOIN produtos AS p ON (p.idProduto = c.idProduto) "
          "LEFT JOIN precos AS pr ON (pr.idProduto = p.idProduto AND pr.idTabelaPreco = ?) "
          "LEFT JOIN produtos_estoque AS pe ON (pe.idProduto = p.idProduto) "
          "WHERE p.status = 'A'"))) {
    state.SkipWithError(q.lastError().text().toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    const qint64 antes = testsupport::ComandosDaSessao(*db);
    std::vector<TLinha> linhas;
    Currency total;
    for (int i = 0; i < kItens; ++i) {
      const QString codigo = CodigoEntrado(i, n);
      q.bindValue(0, codigo);
      q.bindValue(1, codigo);
      q.bindValue(2, codigo);
      q.bindValue(3, 0);
      if (!q.exec() || !q.next()) {
        state.SkipWithError("the product was not found");
        return;
      }
      linhas.push_back({q.value(0).toLongLong(), q.value(1).toString(), Currency(1),
                        MoedaDoBanco(q.value(2)), MoedaDoBanco(q.value(3))});
      q.finish();
      total += linhas.back().Qtde * linhas.back().ValUn;
    }
    comandos = testsupport::ComandosDaSessao(*db) - antes - 1;
    benchmark::DoNotOptimize(total);
  }
  state.counters["comandos_por_item"] = double(comandos) / kItens;
}
// Each size with its floor beside it, the catalogue growing from one to the next.
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Balcao500ItensPorCodigo)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Piso500ConsultasPreparadas)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Not a floor (no statement at all): the same lines in a plain list, the total
// summed again after each append; kept to show the share of the list itself.
void BM_Espantalho500LinhasSomadas(benchmark::State& state) {
  struct TLinha {
    Currency Qtde, ValUn;
  };
  for (auto _ : state) {
    std::vector<TLinha> linhas;
    Currency total;
    for (int i = 0; i < kItens; ++i) {
      linhas.push_back({Currency(1), Currency::FromRaw(32500)});
      total = Currency();
      for (const TLinha& l : linhas) total += l.Qtde * l.ValUn;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Espantalho500LinhasSomadas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/1000", "BM_Piso500ConsultasPreparadas/1000", "<= 2x, <= 2 comandos por item");
TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/10000", "BM_Piso500ConsultasPreparadas/10000", "<= 2x, <= 2 comandos por item");
TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo/100000", "BM_Piso500ConsultasPreparadas/100000",
                 "<= 2x, <= 2 comandos por item");

}  // namespace
