// The DAMDFE of a manifest of 500 NF-e prepared and written as PDF bytes,
// beside the floor of placing the same 500 key lines as plain text through
// the report painter, one band per row of two, in the same run.
#include "dfe/VOZaDFeUtil.h"
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLClass.h"
#include "dfe/mdfe/VOZaMDFeDAMDFeRLRetrato.h"

#include "testsupport/BenchMain.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kNFeDAMDFe = 500;

struct TAmbienteDAMDFe {
  TAmbienteDAMDFe() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::Aplicacao<QGuiApplication>();
    mdfeteste::PreencherRodo(manifesto);
    mdfeteste::Autorizar(manifesto);
    manifesto.infMDFe.Id = QStringLiteral("MDFe") + mdfeteste::kChave;
    manifesto.infMDFeSupl.qrCodMDFe =
        QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + mdfeteste::kChave + QStringLiteral("&tpAmb=2");
    auto& nfe = manifesto.infDoc.infMunDescarga[0].infNFe;
    nfe.Clear();
    for (int i = 0; i < kNFeDAMDFe; ++i)
      nfe.New().chNFe = mdfeteste::kChaveNFe.left(25) + QString::number(100000 + i).rightJustified(9, u'0') +
                        mdfeteste::kChaveNFe.mid(34);
    manifesto.tot.qNFe = kNFeDAMDFe;
  }
  TMDFe manifesto;
  TVOZaMDFeDAMDFeRL damdfe;
};

TAmbienteDAMDFe& AmbienteDAMDFe() {
  static TAmbienteDAMDFe a;
  return a;
}

// The key lines of the manifest, built once, as the layout builds them.
QStringList LinhasDAMDFe() {
  TAmbienteDAMDFe& a = AmbienteDAMDFe();
  TfrlDAMDFeRLRetrato f;
  f.fpMDFe = &a.manifesto;
  f.fpDAMDFe = &a.damdfe;
  return f.DocumentosMunicipio(0);
}

void BM_DAMDFePDF500NFe(benchmark::State& state) {
  TAmbienteDAMDFe& a = AmbienteDAMDFe();
  for (auto _ : state) {
    TfrlDAMDFeRLRetrato f;
    f.fpMDFe = &a.manifesto;
    f.fpDAMDFe = &a.damdfe;
    benchmark::DoNotOptimize(f.RLPDFFilter1.GerarPDF(f.RLMDFe.Preparar()));
  }
}
BENCHMARK(BM_DAMDFePDF500NFe)->Unit(benchmark::kMillisecond);

void BM_DAMDFePreparar500NFe(benchmark::State& state) {
  TAmbienteDAMDFe& a = AmbienteDAMDFe();
  for (auto _ : state) {
    TfrlDAMDFeRLRetrato f;
    f.fpMDFe = &a.manifesto;
    f.fpDAMDFe = &a.damdfe;
    benchmark::DoNotOptimize(f.RLMDFe.Preparar());
  }
}
BENCHMARK(BM_DAMDFePreparar500NFe)->Unit(benchmark::kMillisecond);

// The floor: the key lines of the manifest (built once, as the layout
// builds them) placed two a row as plain text, nothing measured or written.
void BM_Pintor500ChavesDAMDFe(benchmark::State& state) {
  const QStringList linhas = LinhasDAMDFe();
  const QFont fonte = FonteDAMDFe(7, false, QStringLiteral("Courier New"));
  for (auto _ : state) {
    QList<QList<TRLItem>> bandas;
    for (int i = 0; i < linhas.size(); i += 2) {
      TRLPintor p(750);
      p.Texto(QRectF(4, 0, 367, 10), linhas[i], fonte);
      if (i + 1 < linhas.size()) p.Texto(QRectF(379, 0, 367, 10), linhas[i + 1], fonte);
      p.Espaco(10);
      bandas << p.Itens();
    }
    benchmark::DoNotOptimize(bandas);
  }
}
BENCHMARK(BM_Pintor500ChavesDAMDFe)->Unit(benchmark::kMillisecond);

// The floor of the file: the same plain lines, 90 rows an A4 page, through
// the same PDF writer.
void BM_PisoPDF500ChavesDAMDFe(benchmark::State& state) {
  const QStringList linhas = LinhasDAMDFe();
  const QFont fonte = FonteDAMDFe(7, false, QStringLiteral("Courier New"));
  const TRLPDFFilter filtro;
  for (auto _ : state) {
    QList<TRLPaginaPreparada> paginas;
    for (int i = 0; i < linhas.size(); i += 2) {
      if ((i / 2) % 90 == 0) {
        paginas << TRLPaginaPreparada();
        paginas.last().PapelMM = QSizeF(210, 297);
      }
      TRLPintor p(750);
      const double y = 40 + 10.0 * ((i / 2) % 90);
      p.Texto(QRectF(26, y, 367, 10), linhas[i], fonte);
      if (i + 1 < linhas.size()) p.Texto(QRectF(401, y, 367, 10), linhas[i + 1], fonte);
      paginas.last().Itens << p.Itens();
    }
    benchmark::DoNotOptimize(filtro.GerarPDF(paginas));
  }
}
BENCHMARK(BM_PisoPDF500ChavesDAMDFe)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_DAMDFePreparar500NFe", "BM_Pintor500ChavesDAMDFe", "<= 5x");
TARV_BENCH_RAZAO("BM_DAMDFePDF500NFe", "BM_PisoPDF500ChavesDAMDFe", "<= 5x");

}  // namespace
