// Prices per product: 10,000 products with their own price and seven price
// tables laid out and written to PDF (A4 landscape), beside a floor that
// writes the same texts (page header, column titles, the formatted prices)
// with QPdfWriter directly, paged by hand.
#include "reports/forms/UrptListasProdutos.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QBuffer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

// The floor's "de 278" follows from this count: rows start at 38 and advance 4.5 up to 200, which
// gives 36 per page, and 10,000 / 36 rounds up to 278. Change them together.
constexpr int kProdutosPrecos = 10000, kTabelasPrecos = 7;

// The variable must be set before the application object is constructed, which is when Qt picks
// its platform.
void AplicacaoPrecos() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
}

// The floor reads these rows by position: 0 is the product, 1 its own price and 2 + t the price in
// table t, counted from 0.
TDadosRelatorio DadosPrecos() {
  TDadosRelatorio d;
  d.Colunas = {"produto", "valVenda"};
  for (int t = 1; t <= kTabelasPrecos; ++t) d.Colunas << QStringLiteral("preco%1").arg(t);
  for (int p = 1; p <= kProdutosPrecos; ++p) {
    // The number is padded to five digits, so product 1 starts with "00001" and the names have
    // equal lengths.
    QVariantList l{QStringLiteral("%1-PRODUTO DE TESTE COM NOME MEDIO").arg(p, 5, 10, QLatin1Char('0')), 10.5 + p % 7};
    // Some prices are left null so that blank cells are measured too: product 6 has none in tables
    // 1, 2 and 5, because it divides by 2, 3 and 6.
    for (int t = 1; t <= kTabelasPrecos; ++t) l << (p % (t + 1) == 0 ? QVariant() : QVariant(9.75 + t + p % 5));
    d.Adicionar(l);
  }
  return d;
}

std::vector<TLocalRelatorio> TabelasPrecos() {
  std::vector<TLocalRelatorio> t;
  for (int n = 1; n <= kTabelasPrecos; ++n) t.push_back({QString::number(n), QStringLiteral("Tabela_%1").arg(n)});
  return t;
}

void BM_PrecosPorProdutoPDF_10000x7(benchmark::State& state) {
  AplicacaoPrecos();
  const TDadosRelatorio d = DadosPrecos();
  TrptPrecosPorProduto f{QSqlDatabase()};
  // The price columns are set up once, outside the timed loop; the names are the ones the floor
  // prints as titles.
  f.MostrarTabelas(TabelasPrecos());
  for (auto _ : state) {
    f.QuickRep.Dados = d;
    f.QuickRep.Preparar();
    benchmark::DoNotOptimize(f.QuickRep.GerarPDF());
  }
}
BENCHMARK(BM_PrecosPorProdutoPDF_10000x7)->Unit(benchmark::kMillisecond);

// Floor: the same texts, formatted with the same mask, straight onto a QPdfWriter.
void BM_PrecosPorProdutoPdfWriterDireto_10000x7(benchmark::State& state) {
  AplicacaoPrecos();
  const TDadosRelatorio d = DadosPrecos();
  const QString mascara = QStringLiteral("0.000#,###");
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const QFont fonte(QStringLiteral("Arial"), 10), courier(QStringLiteral("Courier New"), 8);
    // Dots per millimetre at 300 dpi, so that the positions below can be given in millimetres.
    const double k = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s, Qt::Alignment al) {
      p.drawText(QRectF(x * k, y * k, w * k, 4.5 * k), int(al | Qt::AlignVCenter), s);
    };
    int pagina = 0;
    // Counts the page, draws the header and returns 38, where the rows start. It ends by setting
    // the Courier font, on which the row loop relies, as it sets none itself.
    auto cabecalho = [&] {
      p.setFont(fonte);
      texto(10, 10, 120, QStringLiteral("EMPRESA DE TESTE LTDA"), Qt::AlignLeft);
      texto(10, 22, 120, QStringLiteral("Preços por Produto"), Qt::AlignLeft);
      texto(240, 22, 40, QStringLiteral("Página %1 de 278").arg(++pagina), Qt::AlignLeft);
      texto(10, 28, 160, QStringLiteral("Grupo: - Todos; Status: Todos"), Qt::AlignLeft);
      texto(10, 33, 90, QStringLiteral("Produto"), Qt::AlignLeft);
      texto(101, 33, 24, QStringLiteral("PREÇO"), Qt::AlignRight);
      // Columns are 23 apart and 22 wide; the seventh runs from 264 to 286, inside the 297 of a
      // landscape A4.
      for (int t = 0; t < kTabelasPrecos; ++t)
        texto(126 + t * 23, 33, 22, QStringLiteral("Tabela_%1").arg(t + 1), Qt::AlignRight);
      p.setFont(courier);
      return 38.0;
    };
    double y = cabecalho();
    for (int l = 0; l < d.Count(); ++l) {
      if (y + 4.5 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      const QVariantList& linha = d.Linhas[size_t(l)];
      texto(10, y, 90, linha[0].toString(), Qt::AlignLeft);
      texto(101, y, 24, FormatarMascara(linha[1].toDouble(), mascara), Qt::AlignRight);
      for (int t = 0; t < kTabelasPrecos; ++t) {
        const QVariant& v = linha[2 + t];
        // A null price leaves the cell blank; without the test it would be printed as zero.
        if (!v.isNull()) texto(126 + t * 23, y, 22, FormatarMascara(v.toDouble(), mascara), Qt::AlignRight);
      }
      y += 4.5;
    }
    // The PDF is complete only after the painter ends, so this precedes the use of bytes.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_PrecosPorProdutoPdfWriterDireto_10000x7)->Unit(benchmark::kMillisecond);

// Registered during static initialisation, by name: the strings must equal the names of the two
// benchmark functions.
const int kRazaoPrecos = testsupport::RegistrarRazao("BM_PrecosPorProdutoPDF_10000x7",
                                                     "BM_PrecosPorProdutoPdfWriterDireto_10000x7", "<= 3x");

}  // namespace
