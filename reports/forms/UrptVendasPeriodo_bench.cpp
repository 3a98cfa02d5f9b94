// Sales in a period with "Detalhamento": 1,000 sales of 10 items laid out
// and written to PDF, beside a floor that writes the same texts (page
// header, sale lines, item heads and lines, the two-line per-sale block)
// with QPdfWriter directly, paged by hand.
#include "reports/forms/UrptVendasPeriodo.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QBuffer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>

#include <benchmark/benchmark.h>

namespace {

// The benchmark names repeat these sizes as 1000x10, so a change here must be made in them and in
// the ratio below.
constexpr int kVendas = 1000, kItensPorVenda = 10;

// Qt reads the platform variable when the application object is created, so it is set first;
// offscreen needs no display. Both benchmarks call this, so either can run alone.
void AplicacaoPeriodo() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
}

struct DadosPeriodo {
  TDadosRelatorio vendas, itens;
};

// Makes the rows in memory, without a database. Values are matched to columns by position, so each
// row must follow the order of Colunas.
DadosPeriodo Dados() {
  DadosPeriodo d;
  d.vendas.Colunas = {"idVenda", "idCliente", "Cliente", "tel", "cel", "idVendedor", "Vendedor", "comissao",
                      "idPlanoVenda", "nome", "status", "dtVenda", "pDesconto", "vDesconto", "vEntrada",
                      "qtdeParcelas", "vParcela", "subtotal", "vTotal", "ParcelasContas"};
  d.itens.Colunas = {"idVenda", "idItem", "nome", "un", "qtde", "valUn", "vDesconto", "vTotal", "CustoTotal",
                     "LUCROREAL", "CustoEmpresa"};
  for (int v = 1; v <= kVendas; ++v) {
    // The day is 1 + v % 28, from 1 to 28, so every date exists: sale 27 falls on the 28th and
    // sale 28 on the 1st.
    d.vendas.Adicionar({v, 100 + v % 50, QStringLiteral("CLIENTE DE TESTE %1").arg(v % 50), "(41) 3333-4444",
                        "(41) 99999-8888", 7, "VENDEDOR SETE", 5.0, 2, "3X", "F", QDate(2025, 3, 1 + v % 28), 1.0,
                        5.0, 50.0, 3, 150.0, 505.0, 500.0, 3});
    // Items are appended sale by sale, so item i of sale v sits in row (v - 1) * 10 + i - 1. The
    // direct writer relies on this order to walk them with one counter.
    for (int i = 1; i <= kItensPorVenda; ++i)
      d.itens.Adicionar({v, i, "PRODUTO DE TESTE COM NOME MEDIO", "UN", double(i), 10.5, 0.5, 10.0 * i, 5.0 * i,
                         4.0 * i, 1.0 * i});
  }
  return d;
}

void BM_VendasPeriodoPDF_1000x10(benchmark::State& state) {
  AplicacaoPeriodo();
  const DadosPeriodo d = Dados();
  // The connection is a default one with no database behind it; the rows printed come from
  // UsarDados. The form is built outside the loop, so its cost is not timed.
  TrptVendasPeriodo f{QSqlDatabase()};
  f.cbDetalhamento->setChecked(true);
  for (auto _ : state) {
    // Inside the loop on purpose: summing the items per sale is part of the time measured.
    f.UsarDados(d.vendas, d.itens, true);
    f.QuickRep.Preparar();
    benchmark::DoNotOptimize(f.QuickRep.GerarPDF());
  }
}
BENCHMARK(BM_VendasPeriodoPDF_1000x10)->Unit(benchmark::kMillisecond);

// Floor: the same texts and shading straight onto a QPdfWriter.
void BM_VendasPeriodoPdfWriterDireto_1000x10(benchmark::State& state) {
  AplicacaoPeriodo();
  const DadosPeriodo d = Dados();
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    // No page margins, because the positions below already include 10 mm of their own.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const QFont fonte(QStringLiteral("Arial"), 10), pequena(QStringLiteral("Arial"), 8);
    // Dots per millimetre at 300 dots per inch: 10 mm are about 118 dots.
    const double k = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s) {
      p.drawText(QRectF(x * k, y * k, w * k, 5 * k), int(Qt::AlignLeft | Qt::AlignVCenter), s);
    };
    // Sets the normal font itself and returns 30, the height in millimetres where the first line
    // of a page goes.
    auto cabecalho = [&] {
      p.setFont(fonte);
      texto(10, 10, 120, QStringLiteral("EMPRESA DE TESTE LTDA"));
      texto(10, 16, 120, QStringLiteral("Vendas no Período"));
      texto(240, 16, 40, QStringLiteral("Página 1 de 1"));
      texto(10, 22, 160, QStringLiteral("Periodo de:01/03/2025 a 31/03/2025 23:59:59:"));
      return 30.0;
    };
    double y = cabecalho();
    // Runs on across the sales and is never reset, as it indexes all the items in one sequence.
    int item = 0;
    bool zebra = false;
    for (int v = 0; v < d.vendas.Count(); ++v) {
      // A landscape A4 page is 210 mm high and 10 are left free below. A line at 195.5 still fits;
      // one at 196 opens a new page.
      if (y + 4.5 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      if (zebra) p.fillRect(QRectF(10 * k, y * k, 277 * k, 4.5 * k), QColor(0xEE, 0xEE, 0xEE));
      zebra = !zebra;
      // The report's own column positions moved right by 10 mm: its 16 is 26 here, and its 242 is
      // 252.
      const double xs[] = {10, 26, 49, 140, 169, 198, 219, 252};
      const char* cs[] = {"idVenda", "dtVenda", "Cliente", "tel", "cel", "pDesconto", "vDesconto", "vTotal"};
      for (int c = 0; c < 8; ++c) texto(xs[c], y, 30, d.vendas.Valor(v, QString::fromLatin1(cs[c])).toString());
      y += 4.5;
      for (const char* h : {"Item", "Produto", "UN", "Qtde", "Val. Unit", "Desconto", "Sub. Total"}) texto(15, y, 20, h);
      y += 5;
      for (int i = 0; i < kItensPorVenda; ++i, ++item) {
        if (y + 4.5 > 200) {
          pdf.newPage();
          y = cabecalho();
        }
        const double xi[] = {15, 28, 149, 162, 185, 216, 247};
        const char* ci[] = {"idItem", "nome", "un", "qtde", "valUn", "vDesconto", "vTotal"};
        for (int c = 0; c < 7; ++c) texto(xi[c], y, 30, d.itens.Valor(item, QString::fromLatin1(ci[c])).toString());
        y += 4.5;
      }
      // The block is 13 mm high and is kept whole: past 187 it moves to the next page. This comes
      // before the small font is set, since the page header changes the font back.
      if (y + 13 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      p.setFont(pequena);
      // The same grid as the report's block, five cells of 55 mm in two lines, with fixed texts:
      // 20 of them per sale.
      for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 5; ++c) {
          texto(10 + 55 * c, y + 1 + 5 * l, 24, QStringLiteral("Rótulo"));
          texto(35 + 55 * c, y + 1 + 5 * l, 29, QStringLiteral("R$ 150,00"));
        }
      p.setFont(fonte);
      y += 13;
    }
    // The PDF is completed only when the painter ends, so bytes must not be used before this.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_VendasPeriodoPdfWriterDireto_1000x10)->Unit(benchmark::kMillisecond);

// Initialising the constant makes the registration run before main. The benchmarks are named by
// text, so renaming either function must be repeated here.
const int kRazaoPeriodo =
    testsupport::RegistrarRazao("BM_VendasPeriodoPDF_1000x10", "BM_VendasPeriodoPdfWriterDireto_1000x10", "<= 3x");

}  // namespace
