// A 10,000-row report (base layout, two columns, a mask) prepared and
// written to PDF, beside a floor that writes the same texts at the same
// places with QPdfWriter directly.
#include "reports/URelatorio.h"
#include "reports/URelatorioBase.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QBuffer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLinhas = 10000;

void Aplicacao() {
  // Qt picks its platform plugin while the application object is being built, so the variable has
  // to be set first. The offscreen plugin needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QGuiApplication>();
}

void BM_RelatorioPDF_10000(benchmark::State& state) {
  Aplicacao();
  TRelatorio r;
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Bench"));
  r.Dados.Colunas = {QStringLiteral("nome"), QStringLiteral("valor")};
  for (int i = 0; i < kLinhas; ++i) r.Dados.Adicionar({QStringLiteral("PRODUTO %1").arg(i), i * 1.25});
  r.Detalhe().Campo(QStringLiteral("nome"), QRectF(0, 0, 80, 5));
  r.Detalhe().Campo(QStringLiteral("valor"), QRectF(90, 0, 30, 5), QStringLiteral("0.00#,##"), Qt::AlignRight);
  // Rows and layout are built once outside the loop, so the time covers preparing the pages and
  // writing the PDF.
  for (auto _ : state) {
    r.Preparar();
    benchmark::DoNotOptimize(r.GerarPDF());
  }
}
BENCHMARK(BM_RelatorioPDF_10000)->Unit(benchmark::kMillisecond);

// Floor: the same lines straight onto a QPdfWriter, paged by hand.
void BM_PdfWriterDireto_10000(benchmark::State& state) {
  Aplicacao();
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    p.setFont(QFont(QStringLiteral("Arial"), 10));
    // Dots per millimetre at 300 dpi, about 11.81. The positions below stay in millimetres from
    // the paper's corner, as the page margins are zero.
    const double f = 300 / 25.4;
    double y = 50.75;
    for (int i = 0; i < kLinhas; ++i) {
      // Rows are 5 mm high and start at 50.75 mm, so 47 fit above 287 mm (the last ends at 285.75)
      // and 10,000 rows take 213 pages.
      if (y + 5 > 287) {
        pdf.newPage();
        y = 50.75;
      }
      p.drawText(QRectF(10 * f, y * f, 80 * f, 5 * f), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("PRODUTO %1").arg(i));
      p.drawText(QRectF(100 * f, y * f, 30 * f, 5 * f), Qt::AlignRight | Qt::AlignVCenter,
                 FormatarMascara(i * 1.25, QStringLiteral("0.00#,##")));
      y += 5;
    }
    // Ending the painter finishes the PDF, so the buffer is complete only after this.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PdfWriterDireto_10000)->Unit(benchmark::kMillisecond);

const int kRazao = testsupport::RegistrarRazao("BM_RelatorioPDF_10000", "BM_PdfWriterDireto_10000", "<= 3x");

}  // namespace
