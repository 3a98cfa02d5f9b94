// The CF-e data of a 200-line sale: the product's fiscal data read a query a
// line (AddItem alone) beside the builder's one query for the whole sale.

#include "sat/uVendaSAT.h"

#include "sale/records/uDtoFormaPgto.h"
#include "sale/records/uDtoVenda.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/SchemaPrograma.h"

#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

// Sets both the products inserted and the lines of the sale, so that line i finds product i.
constexpr int kLinhas = 200;

QSqlDatabase Banco() {
  return testsupport::BancoDeBench(QStringLiteral("venda_sat_bench"), QStringLiteral("venda_sat_bench"), [](QSqlDatabase& db) {
    testsupport::ConstruirSchemaPrograma(db.databaseName());
    if (!db.open()) throw std::runtime_error("open");
    QSqlQuery q(db);
    // The rows below name parents that are not inserted here, such as category 1, so the key
    // checks are off while they go in.
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    q.exec(QStringLiteral("INSERT INTO aidfs (especie, serie, aidf) VALUES ('CFe', '1', 'CFE')"));
    q.exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL')"));
    q.exec(QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) VALUES (1, 1, 'GERAL', 'P', '00')"));
    // The CST and CFOP columns are filled because AddItem returns early on a null one, and the run
    // would then time refusals.
    for (int i = 1; i <= kLinhas; ++i)
      q.exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, codCfop, "
                            "cstCOFINS, cstICMS, cstPIS, ncm) VALUES (%1, 1, 'PRODUTO %1', 10, 'T', 'A', '5102', '01', "
                            "'102', '01', '22021000')")
                 .arg(i));
    q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
  });
}

struct Venda {
  Venda() {
    for (int i = 1; i <= kLinhas; ++i) {
      // The list owns the line once it is added.
      auto* l = new TItemVendaDto();
      l->IdProduto = i;
      l->Nome = QStringLiteral("PRODUTO %1").arg(i);
      l->Qtde = Currency(1);
      l->ValUn = Currency(10);
      l->Tipo = QStringLiteral("P");
      venda.Itens.Add(l);
    }
  }
  TVendaDto venda;
  TListaFormaPgto pagamentos;
};

// An object built from the connection alone has nothing read ahead, so an iteration costs 200
// product queries. No AIDF check or payment step runs here.
void BM_UmaConsultaPorLinha(benchmark::State& state) {
  QSqlDatabase db = Banco();
  Venda v;
  TSATDto dto;
  for (auto _ : state) {
    // AddItem appends, so without clearing, the items of earlier iterations would pile up.
    dto.Clear();
    TVendaSAT montador(db);
    int n = 0;
    for (const auto& l : v.venda.Itens) montador.AddItem(dto, l.get(), ++n);
    benchmark::DoNotOptimize(dto.Itens.Count());
  }
}
BENCHMARK(BM_UmaConsultaPorLinha)->Unit(benchmark::kMillisecond);

void BM_UmaConsultaParaTodas(benchmark::State& state) {
  QSqlDatabase db = Banco();
  Venda v;
  TSATDto dto;
  for (auto _ : state) {
    dto.Clear();
    // The constructor does all the work, so a temporary is enough. An iteration makes two queries:
    // the AIDF count and the single read of the 200 products.
    TVendaSAT(db, dto, &v.venda, &v.pagamentos, Currency());
    benchmark::DoNotOptimize(dto.Itens.Count());
  }
}
BENCHMARK(BM_UmaConsultaParaTodas)->Unit(benchmark::kMillisecond);

}  // namespace
