// The NFC-e receipt of a 200-item sale written as tag text (tags not
// translated, sent to a file port) beside appending as many lines to the
// printer's buffer and sending them: what building the receipt adds to the
// lines it produces.  Run by hand:
// build/dfe/nfe/dfe_nfe_bench --benchmark_filter='Cupom|Linhas'
#include "devices/VOZaPosPrinter.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeDANFeESCPOS.h"
#include "dfe/nfe/pcnNFe.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItensCupom = 200;

void Nota(TNFe& n) {
  n.infNFe.SetVersao(4.0);
  n.infNFe.ID = QStringLiteral("NFe35261211222333000181650010000012341000012344");
  n.Ide.cUF = 35;
  n.Ide.modelo = 65;
  n.Ide.nNF = 1234;
  n.Ide.serie = 1;
  n.Ide.dEmi = QDateTime(QDate(2026, 12, 16), QTime(10, 15, 30));
  n.Emit.CNPJCPF = QStringLiteral("11222333000181");
  n.Emit.xNome = QStringLiteral("MERCADO BOM PREÇO LTDA");
  n.Emit.IE = QStringLiteral("110042490114");
  n.Emit.EnderEmit.UF = QStringLiteral("SP");
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  for (int i = 0; i < kItensCupom; ++i) {
    auto& d = n.Det.New();
    d.Prod.nItem = i + 1;
    d.Prod.cProd = QString::number(1000 + i);
    d.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1);
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency(1);
    d.Prod.vUnCom = 9.90;
    d.Prod.vProd = Currency::FromRaw(99000);
    if (i % 4 == 0) d.Prod.vDesc = Currency(1);
  }
  n.Total.ICMSTot.vProd = Currency::FromRaw(99000LL * kItensCupom);
  n.Total.ICMSTot.vNF = n.Total.ICMSTot.vProd;
  auto& p = n.pag.New();
  p.vPag = n.Total.ICMSTot.vNF;
  n.infNFeSupl.qrCode = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/qrcode?p=35261211222333000181650010000012341000012344|2|1|1|ABCDEF0123456789ABCDEF0123456789ABCDEF01");
  n.infNFeSupl.urlChave = QStringLiteral("https://www.nfce.fazenda.sp.gov.br/consulta");
  n.procNFe.nProt = QStringLiteral("135260000012345");
}

struct Impressora {
  Impressora() {
    pp.Device().SetPastaSaida(dir.path());
    pp.SetModelo(ppEscPosEpson);
    pp.SetPorta(QStringLiteral("cupom.txt"));
    pp.SetTraduzirTags(false);
    pp.Ativar();
  }
  QTemporaryDir dir;
  TVOZaPosPrinter pp;
};

void BM_Cupom200ItensEmTexto(benchmark::State& state) {
  Impressora imp;
  TVOZaNFe nfe;
  TNFe nota;
  Nota(nota);
  TVOZaNFeDANFeESCPOS danfe;
  danfe.SetVOZaNFe(&nfe);
  danfe.SetPosPrinter(&imp.pp);
  for (auto _ : state) danfe.ImprimirDANFE(&nota);
}
BENCHMARK(BM_Cupom200ItensEmTexto)->Unit(benchmark::kMicrosecond);

// The lines of the same receipt, already made, appended and sent.
void BM_AcrescentarLinhasDoCupom(benchmark::State& state) {
  Impressora imp;
  QStringList linhas;
  for (int i = 0; i < kItensCupom * 2 + kItensCupom / 4 + 25; ++i)
    linhas << QStringLiteral("</ae><c>%1 PRODUTO DE TESTE NÚMERO %1                     9,90").arg(i);
  for (auto _ : state) {
    for (const QString& l : linhas) imp.pp.Buffer().Add(l);
    imp.pp.Imprimir(QString(), false, true, true, 1);
  }
}
BENCHMARK(BM_AcrescentarLinhasDoCupom)->Unit(benchmark::kMicrosecond);

}  // namespace
