// The analytic movement with "Analítico": 1,000 documents of 10 items laid
// out and written to PDF, beside a floor that writes the same texts (page
// header, the column header above each document, the document line, the
// item heads and lines, the totals) with QPdfWriter directly, paged by hand.
#include "reports/forms/UrptMovimentacaoAnalitico.h"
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

// The writer loop below walks the item rows by position, kItensPorDocumento for each document, so
// 1,000 x 10 gives 10,000 rows that must stay grouped by document and in the documents' order.
constexpr int kDocumentos = 1000, kItensPorDocumento = 10;

// Qt reads the platform variable when the application object is constructed, so it is set before
// that; "offscreen" lets the benchmarks run without a display. Both benchmarks call this first, as
// widgets and fonts need the application.
void AplicacaoMovimento() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QApplication>();
}

struct DadosMovimento {
  TDadosRelatorio docs, itens;
};

// Values are matched to Colunas by position, so a column added or moved there needs the same
// change in the Adicionar calls: 13 values per document, 14 per item.
DadosMovimento DadosAnalitico() {
  DadosMovimento d;
  d.docs.Colunas = {"idMovimentacao", "modoMov", "numNF", "idPessoa", "nomePessoa", "dtMovimentacao", "tpNota",
                    "totalBruto", "bcICMS", "valICMS", "valOutrasDespesas", "valDesconto", "totalLiquido"};
  d.itens.Colunas = {"idMovimentacao", "idItem", "idProduto", "nome", "un", "valUn", "qtde", "cancelado",
                     "subTotal", "bcICMS", "vICMS", "valOutrasDespesas", "valDesconto", "totalLiquido"};
  for (int m = 1; m <= kDocumentos; ++m) {
    // The document's amounts agree with its items: 10 x (1 + ... + 10) = 550 gross, 1.8 x 55 = 99
    // of ICMS, and 550 + 1 - 2 = 549 net. The first 500 documents are entries and the others
    // exits; m % 28 keeps the dates between 1 and 28 March.
    d.docs.Adicionar({m, m <= kDocumentos / 2 ? "E" : "S", 1000 + m, 60 + m % 7, QStringLiteral("PESSOA DE TESTE %1").arg(m % 7),
                      QDate(2025, 3, 1 + m % 28), "NFe", 550.0, 550.0, 99.0, 1.0, 2.0, 549.0});
    for (int i = 1; i <= kItensPorDocumento; ++i)
      d.itens.Adicionar({m, i, 10 + i, "PRODUTO DE TESTE COM NOME MEDIO", "UN", 10.0, double(i), "N", 10.0 * i,
                         10.0 * i, 1.8 * i, 0.0, 0.0, 10.0 * i});
  }
  return d;
}

void BM_MovimentacaoAnaliticaPDF_1000x10(benchmark::State& state) {
  AplicacaoMovimento();
  const DadosMovimento d = DadosAnalitico();
  TrptMovimentacaoAnalitico f{QSqlDatabase()};
  // The box is ticked and applied once, before the loop, so that setting up the bands is not
  // timed.
  f.cbDetalhamento->setChecked(true);
  f.AplicarOpcoes();
  for (auto _ : state) {
    // The items go in before Preparar lays the report out, and GerarPDF needs that layout. The
    // instalments and the summary stay empty, which limits the work to what the floor also writes.
    f.UsarDados(d.itens, TDadosRelatorio(), {});
    f.QuickRep.Dados = d.docs;
    f.QuickRep.Preparar();
    benchmark::DoNotOptimize(f.QuickRep.GerarPDF());
  }
}
BENCHMARK(BM_MovimentacaoAnaliticaPDF_1000x10)->Unit(benchmark::kMillisecond);

// Floor: the same texts straight onto a QPdfWriter.
void BM_MovimentacaoAnaliticaPdfWriterDireto_1000x10(benchmark::State& state) {
  AplicacaoMovimento();
  const DadosMovimento d = DadosAnalitico();
  for (auto _ : state) {
    QByteArray bytes;
    // The buffer writes into bytes and the writer into the buffer, so the three are declared in
    // this order and destroyed in the reverse one.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    const QFont fonte(QStringLiteral("Arial"), 10), negrito(QStringLiteral("Arial"), 10, QFont::Bold);
    // Positions are in millimetres; at 300 dots per inch one millimetre is about 11.81 dots.
    const double k = 300 / 25.4;
    auto texto = [&](double x, double y, double w, const QString& s) {
      p.drawText(QRectF(x * k, y * k, w * k, 5 * k), int(Qt::AlignLeft | Qt::AlignVCenter), s);
    };
    // Returns the height at which the body starts, 33, just below the last header line (27 + 5).
    // It leaves the plain font set, so a caller that wants bold must set it afterwards.
    auto cabecalho = [&] {
      p.setFont(fonte);
      texto(10, 10, 120, QStringLiteral("EMPRESA DE TESTE LTDA"));
      texto(10, 16, 120, QStringLiteral("Movimentação do Estoque"));
      texto(240, 16, 40, QStringLiteral("Página 1 de 1"));
      texto(10, 22, 120, QStringLiteral("Notas Fiscais de Entrada/Saída"));
      texto(10, 27, 200, QStringLiteral("Período de: 01/03/2025 a 31/03/2025 23:59:59 Operação: Todos"));
      return 33.0;
    };
    // xs, cs and hs describe the same 11 document columns (position, data column, title), as xi,
    // ci and hi do for the 7 item columns; each set must keep one order and length.
    const double xs[] = {10, 29, 42, 53, 124, 147, 171, 195, 218, 241, 264};
    const char* cs[] = {"numNF", "tpNota", "modoMov", "nomePessoa", "dtMovimentacao", "totalBruto",
                        "bcICMS", "valICMS", "valOutrasDespesas", "valDesconto", "totalLiquido"};
    const char* hs[] = {"NF", "Esp.", "Tipo", "Destinatário/Emitente", "Dt. Mov", "Total Bruto",
                        "BC ICMS", "Val. ICMS", "Outr. Desp.", "Desconto", "Valor Total"};
    const double xi[] = {15, 28, 54, 165, 178, 209, 245};
    const char* ci[] = {"idItem", "idProduto", "nome", "un", "qtde", "valUn", "subTotal"};
    const char* hi[] = {"Item", "Cod.Prod", "Nome do Produto", "UN", "Qtde", "Val. Unit", "Sub. Total"};
    double y = cabecalho();
    // Runs on through all the documents and is not reset, since the item rows form one continuous
    // table.
    int item = 0;
    for (int m = 0; m < d.docs.Count(); ++m) {
      // 16 is the column titles (6), the document line (5) and the item heads (5), so these three
      // stay on one page.
      if (y + 16 > 200) {
        pdf.newPage();
        y = cabecalho();
      }
      p.setFont(negrito);
      p.drawLine(QPointF(10 * k, y * k), QPointF(287 * k, y * k));
      for (int c = 0; c < 11; ++c) texto(xs[c], y, 22, QString::fromUtf8(hs[c]));
      y += 6;
      p.setFont(fonte);
      for (int c = 0; c < 11; ++c) texto(xs[c], y, 22, d.docs.Valor(m, QString::fromLatin1(cs[c])).toString());
      y += 5;
      p.drawLine(QPointF(10 * k, y * k), QPointF(287 * k, y * k));
      p.setFont(negrito);
      for (int c = 0; c < 7; ++c) texto(xi[c], y, 30, QString::fromUtf8(hi[c]));
      y += 5;
      p.setFont(fonte);
      for (int i = 0; i < kItensPorDocumento; ++i, ++item) {
        // Items may split across pages. From 33 a document takes 16 + 45 + 2 = 63, so the third on
        // a page starts at 159, its items at 175, and five of them fit before 200.
        if (y + 4.5 > 200) {
          pdf.newPage();
          y = cabecalho();
        }
        for (int c = 0; c < 7; ++c) texto(xi[c], y, 30, d.itens.Valor(item, QString::fromLatin1(ci[c])).toString());
        y += 4.5;
      }
      y += 2;
    }
    for (int l = 0; l < 3; ++l)
      for (int c = 5; c < 11; ++c) texto(xs[c], y + 5 * l, 22, QStringLiteral("1.234,00"));
    // Ending the painter finishes the PDF, so it comes before bytes is used.
    p.end();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_MovimentacaoAnaliticaPdfWriterDireto_1000x10)->Unit(benchmark::kMillisecond);

// The initialiser registers the pair before main runs. The names are plain strings and must match
// the two benchmark functions.
const int kRazaoMovimento = testsupport::RegistrarRazao("BM_MovimentacaoAnaliticaPDF_1000x10",
                                                        "BM_MovimentacaoAnaliticaPdfWriterDireto_1000x10", "<= 3x");

}  // namespace
