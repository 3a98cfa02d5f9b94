// The integrator's answer-folder scan past 500 files of other sessions,
// beside plain reads of the same files; a 200-item receipt built in the
// printer's buffer, beside appending as many lines.
#include "devices/VOZaPosPrinter.h"
#include "dfe/VOZaIntegrador.h"
#include "sat/VOZaSATExtratoESCPOS.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Holds a temporary folder pair that is deleted with the object, the output side filled with 500
// answers for sessions 100000 to 100499, so none matches session 7.
struct Pastas {
  QTemporaryDir dir;
  QString in, out;
  Pastas() {
    in = dir.filePath(QStringLiteral("in/"));
    out = dir.filePath(QStringLiteral("out/"));
    QDir().mkpath(in);
    QDir().mkpath(out);
    for (int i = 0; i < 500; ++i) {
      QFile f(out + QStringLiteral("outra-%1.xml").arg(i));
      f.open(QIODevice::WriteOnly);
      f.write("<Integrador><Identificador><Valor>" + QByteArray::number(100000 + i) +
              "</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo><Valor>x</Valor>"
              "</IntegradorResposta></Integrador>");
    }
  }
  // Writes the one answer for session 7. Its name sorts after "outra-...", so a scan in name order
  // passes the 500 others first.
  void Resposta() const {
    QFile f(out + QStringLiteral("zz-minha.xml"));
    f.open(QIODevice::WriteOnly);
    f.write("<Integrador><Identificador><Valor>7</Valor></Identificador></Integrador>");
  }
};

void BM_VarreduraRespostas(benchmark::State& state) {
  Pastas p;
  TVOZaIntegrador integ;
  integ.SetPastaInput(p.in);
  integ.SetPastaOutput(p.out);
  // Waiting does nothing here, so pauses between scans do not enter the measured time.
  integ.Relogio.Dormir = [](int) {};
  integ.OnGetNumeroSessao = [](int& n) { n = 7; };
  integ.OnGravarLog = [](const QString&, bool& t) { t = true; };
  integ.NomeComponente = QStringLiteral("MF-e");
  integ.NomeMetodo = QStringLiteral("ConsultarMFe");
  for (auto _ : state) {
    // The answer is written again in each round, inside the timed part; the plain-read benchmark
    // does the same, so both carry this cost.
    p.Resposta();
    benchmark::DoNotOptimize(integ.Enviar());
  }
}
BENCHMARK(BM_VarreduraRespostas);

void BM_LeituraSimplesDosArquivos(benchmark::State& state) {
  Pastas p;
  for (auto _ : state) {
    p.Resposta();
    qint64 total = 0;
    for (const QString& n : QDir(p.out).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
      QFile f(p.out + n);
      f.open(QIODevice::ReadOnly);
      // The sum is handed to DoNotOptimize below, which keeps the reads from being dropped as
      // unused.
      total += f.readAll().size();
    }
    // Without the removal this loop would differ from the integrator's, which takes its answer out
    // of the folder.
    QFile::remove(p.out + QStringLiteral("zz-minha.xml"));
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_LeituraSimplesDosArquivos);

// Fills 200 equal-priced items whose amounts agree: raw 15000 times 2.5 is raw 37500, less a raw
// discount of 1000.
void PreencherCFe(TCFe& cfe) {
  cfe.infCFe.ID = QStringLiteral("35150811111111111111591234567890001384369400");
  cfe.Emit.xNome = QStringLiteral("Mercado");
  for (int i = 1; i <= 200; ++i) {
    auto& d = cfe.Det.New();
    d.nItem = i;
    d.Prod.cProd = QString::number(i);
    d.Prod.xProd = QStringLiteral("Produto de teste %1").arg(i);
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency::FromRaw(15000);
    d.Prod.vUnCom = 2.5;
    d.Prod.vProd = Currency::FromRaw(37500);
    d.Prod.vDesc = Currency::FromRaw(1000);
  }
}

void BM_Extrato200Itens(benchmark::State& state) {
  TVOZaPosPrinter pp;
  TVOZaSATExtratoESCPOS ext;
  ext.SetPosPrinter(&pp);
  TCFe cfe;
  // The document is filled once, outside the loop, so only building the receipt is timed.
  PreencherCFe(cfe);
  for (auto _ : state) benchmark::DoNotOptimize(ext.GerarImpressaoFiscalMFe(&cfe));
}
BENCHMARK(BM_Extrato200Itens);

void BM_AnexarLinhas(benchmark::State& state) {
  TVOZaPosPrinter pp;
  for (auto _ : state) {
    // 600 lines make three for each of the 200 items of the receipt benchmark.
    for (int i = 0; i < 600; ++i) pp.Buffer().Add(QStringLiteral("</ae><c>%1 Produto de teste").arg(i));
    benchmark::DoNotOptimize(pp.Buffer().Linhas().join(QLatin1Char('\n')));
    // Emptied in each round; otherwise the buffer would grow and later rounds would join ever more
    // lines.
    pp.Buffer().Clear();
  }
}
BENCHMARK(BM_AnexarLinhas);

}  // namespace
