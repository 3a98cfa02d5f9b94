// Rendering a 200-line tagged receipt to ESC/POS bytes (code page, line
// breaks, tags), beside copying the same number of bytes.
#include "devices/VOZaPosPrinter.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

QString Cupom() {
  QString t = QStringLiteral("</zera></ce><e><n>MERCADO EXEMPLO LTDA</n></e>\n<c>CNPJ 00.000.000/0001-91</c>\n"
                             "</linha_dupla>\n");
  for (int i = 1; i <= 194; ++i)
    t += QStringLiteral("<ae>%1 PRODUTO AÇÚCAR CRISTAL %2 1,000 UN x 4,99</ae>\n<ad><n>4,99</n></ad>\n")
             .arg(i, 3, 10, QLatin1Char('0'))
             .arg(i);
  t += QStringLiteral("</linha_simples>\n<ce><n>TOTAL R$ 968,06</n></ce>\n<ean13>7891234567895</ean13>\n"
                      "<qrcode>https://www.sefaz.exemplo.gov.br/nfce/qrcode?p=35201200000000000191650010000000011000000019|2|1</qrcode>\n"
                      "</corte>");
  return t;
}

struct Impressora {
  QTemporaryDir dir;
  TVOZaPosPrinter pp;
  qsizetype bytes = 0;
  Impressora() {
    pp.SetModelo(ppEscPosEpson);
    pp.Device().SetPastaSaida(dir.path());
    pp.SetPorta(QStringLiteral("bench.txt"));
    pp.OnEnviarStringDevice = [this](const QString& bloco, bool& tratado) {
      bytes = bloco.size();
      tratado = true;
    };
    pp.Ativar();
  }
};

void BM_RenderizarCupom200Linhas(benchmark::State& state) {
  Impressora imp;
  const QString cupom = Cupom();
  for (auto _ : state) {
    imp.pp.Imprimir(cupom);
    benchmark::DoNotOptimize(imp.bytes);
  }
  state.SetBytesProcessed(state.iterations() * imp.bytes);
  state.counters["bytes"] = static_cast<double>(imp.bytes);
}
BENCHMARK(BM_RenderizarCupom200Linhas);

void BM_CopiarMesmosBytes(benchmark::State& state) {
  Impressora imp;
  imp.pp.Imprimir(Cupom());
  const std::vector<char> origem(static_cast<size_t>(imp.bytes), 'x');
  std::vector<char> destino(origem.size());
  for (auto _ : state) {
    std::memcpy(destino.data(), origem.data(), origem.size());
    benchmark::DoNotOptimize(destino.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * imp.bytes);
}
BENCHMARK(BM_CopiarMesmosBytes);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
