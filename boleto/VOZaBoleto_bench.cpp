// Writing a remittance of 10,000 titles, beside its floor: a loop that
// writes the same finished lines the same way (each line into the code page
// once, CR LF after each, the file routine of every file the program writes).

#include "boleto/VOZaBoleto.h"

#include "boleto/banks/BradescoCenario.h"
#include "testsupport/BenchMain.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kTitulos = 10000;

struct Remessa {
  explicit Remessa(TVOZaLayoutRemessa layout) {
    BradescoCenario::PrepararComponente(boleto);
    while (boleto.ListadeBoletos().Count() < kTitulos) BradescoCenario::CriarTitulos(boleto);
    boleto.LayoutRemessa = layout;
    boleto.DirArqRemessa = pasta.path();
    boleto.NomeArqRemessa = QStringLiteral("bench.rem");
  }
  QStringList Linhas() {
    QFile f(boleto.GerarRemessa(1));
    f.open(QIODevice::ReadOnly);
    QStringList l = AnsiParaTexto(f.readAll()).split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
  }
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
};

void GerarRemessa(benchmark::State& state, TVOZaLayoutRemessa layout) {
  Remessa r(layout);
  for (auto _ : state) benchmark::DoNotOptimize(r.boleto.GerarRemessa(1));
  state.SetItemsProcessed(state.iterations() * r.boleto.ListadeBoletos().Count());
}

void ConcatenacaoSimples(benchmark::State& state, TVOZaLayoutRemessa layout) {
  Remessa r(layout);
  const QStringList linhas = r.Linhas();
  const QString arquivo = r.pasta.filePath(QStringLiteral("simples.rem"));
  // The finished lines into the code page, one pass, each ended by CR LF,
  // and the whole file written once by the file routine.
  for (auto _ : state) {
    qsizetype tamanho = 0;
    for (const QString& l : linhas) tamanho += l.size() + 2;
    QByteArray bytes;
    bytes.reserve(tamanho);
    for (const QString& l : linhas) {
      AcrescentarAnsi(bytes, l);
      bytes += "\r\n";
    }
    GravarArquivoInteiro(arquivo, bytes);
  }
  state.SetItemsProcessed(state.iterations() * r.boleto.ListadeBoletos().Count());
}

BENCHMARK_CAPTURE(GerarRemessa, cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConcatenacaoSimples, cnab400, c400)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GerarRemessa, cnab240, c240)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConcatenacaoSimples, cnab240, c240)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("GerarRemessa/cnab400", "ConcatenacaoSimples/cnab400", "<= 3x");
TARV_BENCH_RAZAO("GerarRemessa/cnab240", "ConcatenacaoSimples/cnab240", "<= 3x");

}  // namespace
