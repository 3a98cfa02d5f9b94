// Customers by classification with the address lines: 10,000 customers laid
// out and written to PDF, beside a floor that writes the same texts (page
// header, column titles on page 1, customer and address lines with their
// stripes, the count) with QPdfWriter directly, paged by hand.
#include "reports/forms/UrptClientes.h"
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

// Both benchmarks take their row count from here, but the 10000 in their names is literal text, so
// changing one means renaming the other and the names given to RegistrarRazao.
constexpr int kClientes = 10000;

void AplicacaoClientes() {
  // Qt reads this variable while the application object is being constructed, so it must be set
  // before the next line.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
}

// Values follow the order of Colunas. The day stays within 1 to 28, so every month gives a valid
// date: customer 10000 has 10000 % 12 = 4 and 10000 % 28 = 4, hence 5 May 1980, and 10000 % 3 = 1,
// hence OURO.
TDadosRelatorio DadosClientes() {
  TDadosRelatorio d;
  d.Colunas = {"idPessoa", "Cliente", "Classificacao", "Contador", "tel", "cel", "dtNascimento", "cidade", "Endereco"};
  for (int i = 1; i <= kClientes; ++i)
    d.Adicionar({i, QStringLiteral("CLIENTE DE TESTE NUMERO %1").arg(i), i % 3 ? "OURO" : "PRATA", "CONTABIL XYZ",
                 "4133221100", "41999998888", QDate(1980, 1 + i % 12, 1 + i % 28), "CURITIBA - PR",
                 QStringLiteral("RUA DAS FLORES, %1, CENTRO").arg(i)});
  return d;
}

void BM_ClientesClassificacaoPDF_10000(benchmark::State& state) {
  AplicacaoClientes();
  TrptClienteClassificacao f{QSqlDatabase()};
  f.cbEndereco->setChecked(true);
  // BtnPrintClick is not called here, so the address band under the customer line is switched on
  // directly.
  f.QuickRep.Detalhe().Filhos.front()->Habilitada = true;
  f.QuickRep.Dados = DadosClientes();
  // The rows are built before the loop, so only layout and PDF writing are timed.
  for (auto _ : state) {
    f.QuickRep.Preparar();
    benchmark::DoNotOptimize(f.QuickRep.GerarPDF());
  }
}
BENCHMARK(BM_ClientesClassificacaoPDF_10000)->Unit(benchmark::kMillisecond);

// Floor: the same texts and stripes straight onto a QPdfWriter.
void BM_ClientesClassificacaoPdfWriterDireto_10000(benchmark::State& state) {
  AplicacaoClientes();
  const TDadosRelatorio d = DadosClientes();
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const QFont fonte(QStringLiteral("Arial"), 10);
    p.setFont(fonte);
    // Dots per millimetre at 300 dpi, about 11.81; the coordinates below are in millimetres.
    const double k = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s) {
      p.drawText(QRectF(x * k, y * k, w * k, 5 * k), int(Qt::AlignLeft | Qt::AlignVCenter), s);
    };
    auto cabecalho = [&] {
      texto(10, 10, 120, QStringLiteral("EMPRESA DE TESTE LTDA"));
      texto(10, 16, 160, QStringLiteral("Relatório de Clientes por Classificação"));
      texto(240, 16, 40, QStringLiteral("Página 1 de 1"));
      return 30.0;
    };
    double y = cabecalho();
    const double xs[] = {10, 91, 132, 188, 215, 242};
    const char* titulos[] = {"Cliente", "Classificação", "Contador/Credenciado", "Tel", "Cel", "Cidade"};
    for (int c = 0; c < 6; ++c) texto(xs[c], y, 50, QString::fromUtf8(titulos[c]));
    y += 5;
    bool zebra = false;
    for (int i = 0; i < d.Count(); ++i) {
      // A customer takes 10 mm and must end by 200 mm. Page 1 starts at 35 mm, after the titles,
      // and holds 16 customers; later pages start at 30 mm and hold 17, which makes 589 pages for
      // 10,000.
      if (y + 10 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      // Painted before the texts, which would otherwise be covered. The stripe spans both lines
      // and its alternation carries on across pages.
      if (!zebra) p.fillRect(QRectF(10 * k, y * k, 277 * k, 10 * k), QColor(0xEE, 0xEE, 0xEE));
      zebra = !zebra;
      texto(xs[0], y, 80, d.Valor(i, QStringLiteral("idPessoa")).toString() + QStringLiteral(" - ") +
                              d.Valor(i, QStringLiteral("Cliente")).toString());
      const char* cs[] = {"Classificacao", "Contador", "tel", "cel", "cidade"};
      for (int c = 0; c < 5; ++c) texto(xs[c + 1], y, 50, d.Valor(i, QString::fromLatin1(cs[c])).toString());
      texto(10, y + 5, 277, d.Valor(i, QStringLiteral("Endereco")).toString());
      y += 10;
    }
    texto(10, y, 80, QStringLiteral("Quantidade:  ") + QString::number(d.Count()));
    // Ending the painter completes the PDF in the buffer, so this comes before bytes is used.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_ClientesClassificacaoPdfWriterDireto_10000)->Unit(benchmark::kMillisecond);

// Initialised before main runs; both names must match the benchmark functions exactly.
const int kRazaoClientes = testsupport::RegistrarRazao("BM_ClientesClassificacaoPDF_10000",
                                                       "BM_ClientesClassificacaoPdfWriterDireto_10000", "<= 3x");

}  // namespace
