// Profit per sale: 10,000 items laid out and written to PDF, beside a floor
// that works out the same amounts and draws the same 18 texts per item (and
// the page heads and the totals) with QPdfWriter directly, paged by hand.
#include "reports/URelatoriosVendas.h"
#include "reports/forms/UrptGanhoPorVenda.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QBuffer>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItensGanho = 10000;

// The platform variable has to be set before the application object exists, since Qt reads it
// while constructing it; offscreen lets the benchmark run without a display.
void AplicacaoGanho() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
}

// Values are matched to Colunas by position, so both lists must keep the same order. Ten rows in a
// row share a sale, which is why totalVenda is 285 = 10 x 28.5, and each item is 3 x 10 + 1.5 - 3
// = 28.5. Row 12 gets day 13, sale 2 and product 112; the day stays between 1 and 28, so the date
// is valid.
TDadosRelatorio DadosGanho() {
  TDadosRelatorio d;
  d.Colunas = {"dtVenda", "idVenda", "vendedor", "idProduto", "nome", "qtde", "valUn", "vAcrescimo", "vDesconto",
               "vAquisicao", "comissao", "vtotal", "totalVenda", "pImpVenda"};
  for (int i = 0; i < kItensGanho; ++i)
    d.Adicionar({QDate(2025, 3, 1 + i % 28), 1 + i / 10, "VENDEDOR SETE", 100 + i % 300, "PRODUTO DE TESTE", 3.0, 10.0,
                 1.5, 3.0, 4.0, 28.5, 28.5, 285.0, 10.0});
  return d;
}

// The amounts of one row, as the report works them out.
RelatoriosVendas::TItemGanho ItemGanho(const TDadosRelatorio& d, int l) {
  const auto m = [&](const char* c) { return Currency::FromDoubleHalfEven(d.Linhas[size_t(l)][d.Indice(QString::fromLatin1(c))].toDouble()); };
  // Fills TItemGanho by position: here comissao follows totalVenda, while in the data's columns it
  // stands before vtotal.
  return {m("qtde"), m("valUn"), m("vAcrescimo"), m("vDesconto"), m("vAquisicao"), m("vtotal"), m("totalVenda"),
          m("comissao"), m("pImpVenda")};
}

void BM_GanhoPorVendaPDF_10000(benchmark::State& state) {
  AplicacaoGanho();
  // A default connection is enough, as the rows go straight into QuickRep and BtnPrintClick is not
  // used.
  TrptGanhoPorVenda f{QSqlDatabase()};
  const TDadosRelatorio d = DadosGanho();
  for (auto _ : state) {
    // The data is assigned again in each pass, so that cost is part of the measured time.
    f.QuickRep.Dados = d;
    f.QuickRep.Preparar();
    benchmark::DoNotOptimize(f.QuickRep.GerarPDF());
  }
}
BENCHMARK(BM_GanhoPorVendaPDF_10000)->Unit(benchmark::kMillisecond);

void BM_GanhoPorVendaPdfWriterDireto_10000(benchmark::State& state) {
  AplicacaoGanho();
  const TDadosRelatorio d = DadosGanho();
  using RelatoriosVendas::TextoPercentual;
  using RelatoriosVendas::TextoValor;
  for (auto _ : state) {
    // Declared in this order so that the painter goes first, then the writer, the buffer and the
    // bytes, each being used by the one after it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const QFont fonte(QStringLiteral("Arial"), 7), titulo(QStringLiteral("Arial"), 16);
    // Dots per millimetre, about 11.81 at 300 dpi; a row of 4.2 mm is some 49.6 dots high.
    const double k = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s) {
      p.drawText(QRectF(x * k, y * k, w * k, 4.2 * k), int(Qt::AlignRight | Qt::AlignVCenter), s);
    };
    auto cabecalho = [&] {
      p.setFont(titulo);
      texto(3, 10, 150, QStringLiteral("Ganho por Venda"));
      p.setFont(fonte);
      texto(250, 10, 40, QStringLiteral("Página 1 de 1"));
      for (int c = 0; c < 18; ++c) texto(3 + 16 * c, 20, 15, QStringLiteral("Título"));
      return 30.0;
    };
    double y = cabecalho();
    bool zebra = false;
    Currency totais[8];
    for (int l = 0; l < d.Count(); ++l) {
      // Rows start at 30 mm, so 40 of them fit: the 40th ends at 198 and a 41st would end at
      // 202.2. The 10,000 items therefore take 250 pages.
      if (y + 4.2 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      // The stripe is filled before the texts, or it would cover them.
      if (zebra) p.fillRect(QRectF(3 * k, y * k, 291 * k, 4.2 * k), QColor(0xEE, 0xEE, 0xEE));
      zebra = !zebra;
      const RelatoriosVendas::TItemGanho i = ItemGanho(d, l);
      const RelatoriosVendas::TGanhoItem g = RelatoriosVendas::CalcularGanho(i);
      const QString textos[] = {d.Linhas[size_t(l)][0].toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                d.Linhas[size_t(l)][1].toString().rightJustified(10, u'0'),
                                d.Linhas[size_t(l)][2].toString(),
                                d.Linhas[size_t(l)][3].toString().rightJustified(10, u'0') + QStringLiteral(" - ") +
                                    d.Linhas[size_t(l)][4].toString(),
                                TextoValor(g.Bruto, 3), TextoPercentual(g.pAcrescimo), TextoValor(i.VA),
                                TextoPercentual(g.pDesconto), TextoValor(i.VDE), TextoValor(i.VR, 3),
                                TextoPercentual(g.pCMV), TextoValor(g.CMV), i.PI.ToString(2) + u'%',
                                TextoValor(g.Impostos), TextoPercentual(g.pComissao), TextoValor(g.Comissao),
                                TextoPercentual(g.pMC), TextoValor(g.MC)};
      for (int c = 0; c < 18; ++c) texto(3 + 16 * c, y, 15, textos[c]);
      const Currency valores[] = {g.Bruto, i.VA, i.VDE, i.VR, g.CMV, g.Impostos, g.Comissao, g.MC};
      for (int t = 0; t < 8; ++t) totais[t] += valores[t];
      y += 4.2;
    }
    for (int t = 0; t < 8; ++t) texto(130 + 20 * t, y + 2, 19, totais[t].ToString(2));
    // Ending the painter completes the PDF, so the bytes are whole when they are handed over
    // below.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_GanhoPorVendaPdfWriterDireto_10000)->Unit(benchmark::kMillisecond);

// Defined for the effect of its initialiser. Both strings repeat the names of the benchmark
// functions above and have to change with them.
const int kRazaoGanho =
    testsupport::RegistrarRazao("BM_GanhoPorVendaPDF_10000", "BM_GanhoPorVendaPdfWriterDireto_10000", "<= 3x");

}  // namespace
