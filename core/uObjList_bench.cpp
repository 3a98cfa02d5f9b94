// The object list with its table model against a plain vector of the same
// values: filling 10,000 records and sorting them by a text column.
#include "core/uObjList.h"

#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <vector>

namespace {

// Without this the allocator hands the freed memory of one round back to
// the system and faults it in again in the next one, and the rounds measure
// page faults instead of the list and the vector.
const bool kSemDevolucao = mallopt(M_TRIM_THRESHOLD, 1 << 30) && mallopt(M_MMAP_THRESHOLD, 1 << 26);

constexpr int kRegistrosLista = 10000;

struct TProdutoDto : TDto {
  QString GetTableName() const override { return QStringLiteral("produtos"); }
  TInt64Field Id{Column(QStringLiteral("Id")), QStringLiteral("idProduto"), QStringLiteral("ID"), TKeyField::AutoInc,
                 0};
  TStringField Nome{
      Column(QStringLiteral("Nome")), QStringLiteral("nome"), QStringLiteral("Nome"), TKeyField::Normal, QString(), 60};
  TIntegerField Qtde{Column(QStringLiteral("Qtde")), QStringLiteral("qtde"), QStringLiteral("Qtde"), TKeyField::Normal,
                     0};
  TCurrencyField Preco{Column(QStringLiteral("Preco")),
                       QStringLiteral("preco"),
                       QStringLiteral("Preço"),
                       TKeyField::Normal,
                       Currency(),
                       2};
  TDateField Cadastro{Column(QStringLiteral("Cadastro")), QStringLiteral("cadastro"), QStringLiteral("Cadastro"),
                      TKeyField::Normal, CampoUtil::DiaZero()};
  TBooleanField Ativo{Column(QStringLiteral("Ativo")), QStringLiteral("ativo"), QStringLiteral("Ativo"),
                      TKeyField::Normal, true};
};

// The same values as a plain structure.
struct TProdutoPlano {
  std::int64_t id;
  QString nome;
  int qtde;
  Currency preco;
  QDate cadastro;
  bool ativo;
};

struct TValores {
  std::vector<TProdutoPlano> linhas;
  TValores() {
    linhas.reserve(kRegistrosLista);
    for (int i = 0; i < kRegistrosLista; ++i) {
      const int embaralhado = int((std::int64_t(i) * 7919) % kRegistrosLista);
      linhas.push_back({i + 1, QStringLiteral("Produto %1").arg(embaralhado, 5, 10, QLatin1Char('0')), i % 97,
                        Currency::FromRaw(std::int64_t(i % 1000) * 125), QDate(2020, 1, 1).addDays(i % 365),
                        i % 3 != 0});
    }
  }
};

const TValores& Valores() {
  static const TValores v;
  return v;
}

void Preencher(TProdutoDto& p, const TProdutoPlano& v) {
  p.Id.SetValue(v.id);
  p.Nome.SetValue(v.nome);
  p.Qtde.SetValue(v.qtde);
  p.Preco.SetValue(v.preco);
  p.Cadastro.SetValue(v.cadastro);
  p.Ativo.SetValue(v.ativo);
}

void PlainVector_Fill(benchmark::State& state) {
  const auto& valores = Valores().linhas;
  for (auto _ : state) {
    std::vector<TProdutoPlano> v;
    v.reserve(valores.size());
    for (const auto& l : valores) v.push_back(l);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(PlainVector_Fill)->Unit(benchmark::kMillisecond);

void Records_Fill(benchmark::State& state) {
  const auto& valores = Valores().linhas;
  for (auto _ : state) {
    std::vector<std::unique_ptr<TProdutoDto>> v;
    v.reserve(valores.size());
    for (const auto& l : valores) {
      auto p = std::make_unique<TProdutoDto>();
      Preencher(*p, l);
      v.push_back(std::move(p));
    }
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(Records_Fill)->Unit(benchmark::kMillisecond);

void ObjLst_Fill(benchmark::State& state) {
  const auto& valores = Valores().linhas;
  for (auto _ : state) {
    TObjLst<TProdutoDto> lista(false, true);
    for (const auto& l : valores) {
      auto p = std::make_unique<TProdutoDto>();
      Preencher(*p, l);
      lista.Add(std::move(p));
    }
    benchmark::DoNotOptimize(lista.Count());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(ObjLst_Fill)->Unit(benchmark::kMillisecond);

void ObjLst_FillMirrored(benchmark::State& state) {
  const auto& valores = Valores().linhas;
  for (auto _ : state) {
    TObjLst<TProdutoDto> lista(true, true);
    for (const auto& l : valores) {
      auto p = std::make_unique<TProdutoDto>();
      Preencher(*p, l);
      lista.Add(std::move(p));
    }
    benchmark::DoNotOptimize(lista.FDMenTable()->RecordCount());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(ObjLst_FillMirrored)->Unit(benchmark::kMillisecond);

// Writing one column of every record of a mirrored list, each write reaching its row.
void ObjLst_WriteMirrored(benchmark::State& state) {
  TObjLst<TProdutoDto> lista(true, true);
  for (const auto& l : Valores().linhas) {
    auto p = std::make_unique<TProdutoDto>();
    Preencher(*p, l);
    lista.Add(std::move(p));
  }
  int rodada = 0;
  for (auto _ : state) {
    ++rodada;
    for (TProdutoDto* p : lista) p->Qtde.SetValue(rodada);
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(ObjLst_WriteMirrored)->Unit(benchmark::kMillisecond);

void PlainVector_SortByText(benchmark::State& state) {
  std::vector<TProdutoPlano> v = Valores().linhas;
  bool crescente = true;
  for (auto _ : state) {
    std::stable_sort(v.begin(), v.end(), [crescente](const TProdutoPlano& a, const TProdutoPlano& b) {
      const int c = QString::compare(a.nome, b.nome, Qt::CaseSensitive);
      return crescente ? c < 0 : c > 0;
    });
    crescente = !crescente;
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(PlainVector_SortByText)->Unit(benchmark::kMillisecond);

void ObjLst_SortByField(benchmark::State& state) {
  TObjLst<TProdutoDto> lista(true, true);
  for (const auto& l : Valores().linhas) {
    auto p = std::make_unique<TProdutoDto>();
    Preencher(*p, l);
    lista.Add(std::move(p));
  }
  bool crescente = true;
  for (auto _ : state) {
    lista.Sort(QStringLiteral("Nome"), crescente ? TOrdem::Crescente : TOrdem::Decrecente);
    crescente = !crescente;
    benchmark::DoNotOptimize(lista.First());
  }
  state.SetItemsProcessed(state.iterations() * kRegistrosLista);
}
BENCHMARK(ObjLst_SortByField)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("ObjLst_Fill", "Records_Fill", "<= 1.5x");
TARV_BENCH_RAZAO("ObjLst_FillMirrored", "Records_Fill", "<= 1.5x");
TARV_BENCH_RAZAO("ObjLst_SortByField", "PlainVector_SortByText", "<= 1.5x");

}  // namespace
