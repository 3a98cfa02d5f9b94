// Rendering a 200-line tagged receipt to ESC/POS bytes (code page, line
// breaks, tags), beside its floor: one pass over the same text replacing
// every tag from a table of ready commands (and, for scale, copying the
// same number of bytes).
#include "devices/VOZaPosPrinter.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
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
  // Declared before the printer, so the folder is removed after the printer has been destroyed.
  QTemporaryDir dir;
  TVOZaPosPrinter pp;
  qsizetype bytes = 0;
  Impressora() {
    pp.SetModelo(ppEscPosEpson);
    pp.Device().SetPastaSaida(dir.path());
    pp.SetPorta(QStringLiteral("bench.txt"));
    // Marking the block as handled keeps the measurement away from the file. Each call overwrites
    // bytes, so it holds the size of the latest block and not a sum. The handler is set before
    // activation, which catches what activation might send too.
    pp.OnEnviarStringDevice = [this](const QString& bloco, bool& tratado) {
      bytes = bloco.size();
      tratado = true;
    };
    pp.Ativar();
  }
};

void BM_RenderizarCupom200Linhas(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  Impressora imp;
  // Built outside the loop, so that composing the text is not timed.
  const QString cupom = Cupom();
  for (auto _ : state) {
    imp.pp.Imprimir(cupom);
    benchmark::DoNotOptimize(imp.bytes);
  }
  // The rate counts bytes produced, while the table pass counts bytes read, so compare times and
  // not rates.
  state.SetBytesProcessed(state.iterations() * imp.bytes);
  state.counters["bytes"] = static_cast<double>(imp.bytes);
}
BENCHMARK(BM_RenderizarCupom200Linhas);

// The floor: the text's Latin-1 bytes read once, each "<...>" run looked up
// in a table of commands (opening and closing tags alike) and replaced,
// everything else copied.
void BM_TrocarTagsPorTabela(benchmark::State& state) {
  const QByteArray texto = Cupom().toLatin1();
  QHash<QByteArray, QByteArray> tabela;
  for (const char* t : {"zera", "ce", "e", "n", "c", "linha_dupla", "linha_simples", "ae", "ad", "ean13", "qrcode",
                        "corte"}) {
    // Each command is three bytes: ESC, '!' and the tag's first letter.
    tabela.insert(QByteArray("<") + t + '>', QByteArray("\x1b!") + t[0]);
    tabela.insert(QByteArray("</") + t + '>', QByteArray("\x1b!") + t[0]);
  }
  qsizetype bytes = 0;
  for (auto _ : state) {
    QByteArray saida;
    // The shortest tag in the table, such as "<e>", is as long as its three-byte command, so the
    // output cannot outgrow this reservation.
    saida.reserve(texto.size());
    const char* p = texto.constData();
    const char* const fim = p + texto.size();
    while (p < fim) {
      const char* abre = static_cast<const char*>(std::memchr(p, '<', size_t(fim - p)));
      if (!abre) {
        saida.append(p, fim - p);
        break;
      }
      const char* fecha = static_cast<const char*>(std::memchr(abre, '>', size_t(fim - abre)));
      if (!fecha) {
        saida.append(p, fim - p);
        break;
      }
      saida.append(p, abre - p);
      // fromRawData wraps the tag without copying it, which is enough for a lookup that ends
      // before texto goes away.
      const auto it = tabela.constFind(QByteArray::fromRawData(abre, fecha - abre + 1));
      if (it != tabela.constEnd())
        saida.append(*it);
      else
        saida.append(abre, fecha - abre + 1);
      // Continues after the '>', whether the tag was known or copied as it stood.
      p = fecha + 1;
    }
    bytes = saida.size();
    benchmark::DoNotOptimize(saida.constData());
  }
  state.SetBytesProcessed(state.iterations() * texto.size());
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TrocarTagsPorTabela);

void BM_CopiarMesmosBytes(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  Impressora imp;
  // One untimed print supplies the byte count for the copy.
  imp.pp.Imprimir(Cupom());
  const std::vector<char> origem(static_cast<size_t>(imp.bytes), 'x');
  std::vector<char> destino(origem.size());
  for (auto _ : state) {
    std::memcpy(destino.data(), origem.data(), origem.size());
    benchmark::DoNotOptimize(destino.data());
    // Makes the compiler treat the copied memory as read, so the memcpy is not removed.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * imp.bytes);
}
BENCHMARK(BM_CopiarMesmosBytes);

// Bounds the full rendering at three times the table pass.
TARV_BENCH_RAZAO("BM_RenderizarCupom200Linhas", "BM_TrocarTagsPorTabela", "<= 3x");

}  // namespace

