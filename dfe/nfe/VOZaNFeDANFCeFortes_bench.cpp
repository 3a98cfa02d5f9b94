// The NFC-e receipt of 200 items laid out and written as PDF, beside the
// floor of appending as many lines of text.
#include "dfe/nfe/VOZaNFeDANFCeFortes.h"

#include "testsupport/BenchMain.h"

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

// The floor: as many lines appended to a text as the receipt has items.
void BM_Acrescentar200Linhas(benchmark::State& state) {
  for (auto _ : state) {
    QStringList linhas;
    for (int i = 0; i < kItens; ++i) linhas << QStringLiteral("%1 PRODUTO DE TESTE %2 UN X 3,25 6,50").arg(i + 1).arg(i);
    benchmark::DoNotOptimize(linhas.join(QStringLiteral("\r\n")));
  }
}
BENCHMARK(BM_Acrescentar200Linhas)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_DANFCePDF200Itens", "BM_Acrescentar200Linhas", "-");

}  // namespace
