// 500 items entered by bar code on the counter-sale screen (each through the
// code box: the till check, the resolver's lookup, the stock check, the line
// and the totals recomputed after each) beside summing the same 500 lines in
// a plain list after each append.  Needs the private test server; works in
// a database of its own that is dropped when the run ends.
#include "devices/EstacaoTeste.h"
#include "sale/screen/UfrmVendaBalcao.h"
#include "sale/till/UControleCaixa.h"
#include "stock/uEstoque.h"
#include "sale/screen/VendaBalcaoTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace {

constexpr int kItens = 500;

using vendabalcaoteste::TTelasTeste;

void Executar(QSqlDatabase& db, const char* sql) {
  QSqlQuery q(db);
  if (!q.exec(QString::fromUtf8(sql))) throw std::runtime_error(q.lastError().text().toStdString());
}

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

void BM_Balcao500ItensPorCodigo(benchmark::State& state) {
  QSqlDatabase* db = Conexao(state);
  if (!db) return;
  for (auto _ : state) {
    TfrmVendaBalcao tela(*db);
    tela.SetVenda(std::make_unique<TVenda>(*db, TModoVenda::VendaBalcao));
    for (int i = 0; i < kItens; ++i) {
      tela.edtLancamento->setText(QStringLiteral("7891000000014"));
      tela.edtLancamentoKeyDown();
    }
    if (tela.Itens().size() != std::size_t(kItens)) state.SkipWithError("a line did not go in");
    benchmark::DoNotOptimize(tela.lblTotal->text());
  }
}
BENCHMARK(BM_Balcao500ItensPorCodigo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same lines appended to a plain list, the total summed again after each.
void BM_Piso500LinhasSomadas(benchmark::State& state) {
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
BENCHMARK(BM_Piso500LinhasSomadas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_Balcao500ItensPorCodigo", "BM_Piso500LinhasSomadas", "-");

}  // namespace
