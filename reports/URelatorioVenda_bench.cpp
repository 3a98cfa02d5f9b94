// The proposal of a 10,000-item sale laid out and written to PDF, beside a
// floor that writes the same texts (page header, title line, the seven
// columns of each item with its shading, the totals) at the same places
// with QPdfWriter directly, paged by hand.
#include "reports/URelatorioVenda.h"
#include "reports/VendaDocumentoTeste.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QBuffer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

// The benchmark names repeat this number, so they change together.
constexpr int kItensVenda = 10000;

void AplicacaoVenda() {
  // Set before the application object exists, because Qt picks its platform plugin at that moment;
  // no display is needed then.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QGuiApplication>();
}

void PreencherVenda(vendadoc::VendaTeste& t) {
  // Drops the items the test sale starts with, so the count is exact. Quantities run from 1 to 7
  // and prices from 1 to 50: item 50 gets quantity 2 and price 1.
  t.venda.Itens.Clear();
  for (int i = 1; i <= kItensVenda; ++i)
    t.Item(i, 1000 + i, "PRODUTO DE TESTE COM NOME MEDIO", "UN", Currency(i % 7 + 1), Currency(i % 50 + 1));
}

void BM_PropostaPDF_10000(benchmark::State& state) {
  AplicacaoVenda();
  vendadoc::VendaTeste t;
  PreencherVenda(t);
  RelatorioVenda::TOpcoes o;
  o.Impressao = QDateTime(QDate(2025, 3, 11), QTime(9, 15));
  // Shared by the rounds. An even number of items returns the shading flag to its starting value,
  // so each round draws the same rows.
  RelatorioVenda::TEstado estado;
  for (auto _ : state) {
    // A new report per round puts layout, preparation and PDF writing inside the measured time;
    // filling the sale stays outside.
    TRelatorio r;
    RelatorioVenda::Montar(r, t.venda, t.empresa, o, estado);
    r.Preparar();
    benchmark::DoNotOptimize(r.GerarPDF());
  }
}
BENCHMARK(BM_PropostaPDF_10000)->Unit(benchmark::kMillisecond);

// Floor: the same texts and shading straight onto a QPdfWriter.
void BM_PropostaPdfWriterDireto_10000(benchmark::State& state) {
  AplicacaoVenda();
  vendadoc::VendaTeste t;
  PreencherVenda(t);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    // Without page margins the origin is the paper's corner, so the 7 mm are part of each
    // coordinate: the quantity column at 91 in the layout is at 98 here.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    QFont fonte(QStringLiteral("Arial"), 9);
    // Dots per millimetre, about 11.81.
    const double f = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s, Qt::Alignment a) {
      p.drawText(QRectF(x * f, y * f, w * f, 5 * f), int(a | Qt::AlignVCenter), s);
    };
    auto cabecalho = [&] {
      p.setFont(fonte);
      p.drawText(QRectF(56 * f, 7.5 * f, 147 * f, 21 * f), Qt::AlignCenter,
                 QStringLiteral("MERCADO SÃO JOÃO LTDA. - 12.345.678/0001-95\nAv. Brasil; 500\nCentro\nCuritiba - PR\n"
                                "(41) 3333-4444"));
      texto(7, 29.2, 110, QStringLiteral("Proposta de Venda"), Qt::AlignLeft);
      texto(7, 36.7, 40, QStringLiteral("Nº: 000042"), Qt::AlignLeft);
      texto(52, 36.7, 70, QStringLiteral("Dt. Venda: 10/03/2025 14:30:00"), Qt::AlignLeft);
      texto(127, 36.7, 76, QStringLiteral("Dt. Impre: 11/03/2025 09:15:00"), Qt::AlignRight);
      texto(143, 29.2, 20, QStringLiteral("Situação:"), Qt::AlignLeft);
      texto(163, 29.2, 40, QStringLiteral("Finalizado"), Qt::AlignLeft);
      // Where the rows may start: 7 margin + 22.2 page header + 13.2 title band.
      return 42.4;
    };
    // Page 1 also leaves room for the customer band, 28, and two heading bands of 5.6, so rows
    // start at 81.6.
    double y = cabecalho() + 28 + 11.2;
    bool zebra = false;
    for (const auto& i : t.venda.Itens) {
      // 290 is 297 less the lower margin: 41 rows fit on page 1, 49 on each full page after it.
      if (y + 5 > 290) {
        pdf.newPage();
        y = cabecalho();
      }
      // Painted before the texts, which would otherwise be covered.
      if (zebra) p.fillRect(QRectF(7 * f, y * f, 196 * f, 5 * f), QColor(0xEE, 0xEE, 0xEE));
      zebra = !zebra;
      texto(7, y, 10, QString::number(i->IdItem), Qt::AlignRight);
      texto(18, y, 10, i->Un, Qt::AlignRight);
      texto(30, y, 66, QString::number(i->IdProduto) + QStringLiteral(" - ") + i->Nome, Qt::AlignLeft);
      texto(98, y, 18, FormatarMascara(i->Qtde.ToDouble(), QStringLiteral("#,##0.00")), Qt::AlignRight);
      texto(118, y, 18, FormatarMascara(i->GetValUn(true).ToDouble(), QStringLiteral("0.000")), Qt::AlignRight);
      texto(138, y, 20, FormatarMascara(i->GetVDescontoTotal().ToDouble(), QStringLiteral("0.000")), Qt::AlignRight);
      texto(168, y, 35, FormatarMascara(i->GetTotal(true).ToDouble(), QStringLiteral("#,##0.00")), Qt::AlignRight);
      y += 5;
    }
    texto(128, y, 30, QStringLiteral("Total"), Qt::AlignLeft);
    texto(158, y, 45, t.venda.GetTotal(true, true, true).ToString(2), Qt::AlignRight);
    // Ends the document, so the bytes are complete when they are consumed.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PropostaPdfWriterDireto_10000)->Unit(benchmark::kMillisecond);

// Its initialiser registers the ratio before main runs; both names must match the benchmarks
// above.
const int kRazaoProposta =
    testsupport::RegistrarRazao("BM_PropostaPDF_10000", "BM_PropostaPdfWriterDireto_10000", "<= 3x");

}  // namespace
