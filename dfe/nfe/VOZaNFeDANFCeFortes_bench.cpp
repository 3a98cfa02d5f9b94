// The NFC-e receipt of 200 items laid out and written as PDF, beside the
// floor of drawing the same receipt's texts and QR code straight onto a PDF
// (and, as a second line, appending as many lines of text).
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"

#include "dfe/VOZaDFeReport.h"
#include "testsupport/BenchMain.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItens = 200;

void PreencherReciboGrande(TNFe& n) {
  n.infNFe.ID = QStringLiteral("NFe35190512345678000195650010000012341000012349");
  n.infNFe.SetVersao(4.0);
  n.Ide.cUF = 35;
  n.Ide.nNF = 1234;
  n.Ide.serie = 1;
  n.Ide.dEmi = QDateTime(QDate(2019, 5, 20), QTime(14, 30));
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");
  n.Emit.xNome = QStringLiteral("Supermercado Modelo Ltda");
  n.infNFeSupl.qrCode = QStringLiteral(
      "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35190512345678000195650010000012341000012349|2|2|1|"
      "0123456789ABCDEF0123456789ABCDEF01234567");
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135190000012345");
  Currency total;
  for (int i = 0; i < kItens; ++i) {
    auto& d = n.Det.New();
    d.Prod.nItem = i + 1;
    d.Prod.cProd = QString::number(1000 + i);
    d.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NÚMERO %1 COM DESCRIÇÃO LONGA").arg(i + 1);
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency::FromString(QStringLiteral("2"));
    d.Prod.vUnCom = 3.25;
    d.Prod.vProd = Currency::FromString(QStringLiteral("6.50"));
    if (i % 10 == 0) d.Prod.vDesc = Currency::FromString(QStringLiteral("0.50"));
    total = total + d.Prod.vProd;
  }
  n.Total.ICMSTot.vProd = total;
  n.Total.ICMSTot.vNF = total;
  auto& p = n.pag.New();
  p.tPag = fpDinheiro;
  p.vPag = total;
}

void BM_DANFCePDF200Itens(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QGuiApplication>();
  QTemporaryDir dir;
  TNFe n;
  PreencherReciboGrande(n);
  TVOZaNFeDANFCeFortes danfce;
  danfce.SetPathPDF(dir.path());
  for (auto _ : state) {
    danfce.ImprimirDANFEPDF(&n);
    benchmark::DoNotOptimize(danfce.ArquivoPDF());
  }
}
BENCHMARK(BM_DANFCePDF200Itens)->Unit(benchmark::kMillisecond);

// The floor: the receipt drawn the least way, in one pass without a layout:
// a PDF of 80 mm pages written with one painter, the header, one line per
// item (code, description, quantity, unit, price, value), the totals, the
// payment, the key and the QR code of the same text, a new page when one is
// full.
void BM_PisoDesenharReciboPDF(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QGuiApplication>();
  QTemporaryDir dir;
  TNFe n;
  PreencherReciboGrande(n);
  const QString arquivo = dir.filePath(QStringLiteral("piso.pdf"));
  for (auto _ : state) {
    QPdfWriter pdf(arquivo);
    pdf.setPageSize(QPageSize(QSizeF(80, 297), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    pdf.setResolution(300);
    QPainter p(&pdf);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(22);
    p.setFont(fonte);
    const int largura = p.viewport().width();
    const int altura = p.viewport().height();
    const int linha = 28;
    int y = linha;
    auto escrever = [&](const QString& texto) {
      if (y > altura) {
        pdf.newPage();
        y = linha;
      }
      p.drawText(QRect(0, y - linha, largura, linha), Qt::AlignLeft | Qt::AlignVCenter, texto);
      y += linha;
    };
    escrever(n.Emit.xNome);
    escrever(QStringLiteral("CNPJ: ") + n.Emit.CNPJCPF);
    escrever(QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));
    for (int i = 0; i < n.Det.Count(); ++i) {
      const auto& d = n.Det[i].Prod;
      escrever(QStringLiteral("%1 %2 %3 %4 %5 X %6 = %7")
                   .arg(d.nItem)
                   .arg(d.cProd, d.xProd, d.qCom.ToString(3), d.uCom)
                   .arg(d.vUnCom, 0, 'f', 2)
                   .arg(d.vProd.ToString(2)));
    }
    escrever(QStringLiteral("Qtde. total de itens %1").arg(n.Det.Count()));
    escrever(QStringLiteral("Valor a Pagar R$ ") + n.Total.ICMSTot.vNF.ToString(2));
    escrever(QStringLiteral("Dinheiro ") + n.pag[0].vPag.ToString(2));
    escrever(n.infNFe.ID.mid(3));
    escrever(QStringLiteral("Protocolo de autorização: ") + n.procNFe.nProt);
    QImage qr;
    PintarQRCode(n.infNFeSupl.qrCode, qr, qrUTF8NoBOM);
    if (y + largura / 2 > altura) pdf.newPage(), y = linha;
    p.drawImage(QRect(largura / 4, y, largura / 2, largura / 2), qr);
    p.end();
    benchmark::DoNotOptimize(QFileInfo(arquivo).size());
  }
}
BENCHMARK(BM_PisoDesenharReciboPDF)->Unit(benchmark::kMillisecond);

// Not a floor (nothing is drawn): as many lines appended to a text as the
// receipt has items.
void BM_EspantalhoAcrescentar200Linhas(benchmark::State& state) {
  for (auto _ : state) {
    QStringList linhas;
    for (int i = 0; i < kItens; ++i) linhas << QStringLiteral("%1 PRODUTO DE TESTE %2 UN X 3,25 6,50").arg(i + 1).arg(i);
    benchmark::DoNotOptimize(linhas.join(QStringLiteral("\r\n")));
  }
}
BENCHMARK(BM_EspantalhoAcrescentar200Linhas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_DANFCePDF200Itens", "BM_PisoDesenharReciboPDF", "-");
TARV_BENCH_RAZAO("BM_DANFCePDF200Itens", "BM_EspantalhoAcrescentar200Linhas", "- (not a floor)");

}  // namespace
