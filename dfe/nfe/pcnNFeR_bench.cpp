// Reading an authorised NF-e of 990 items (nfeProc) into the document model,
// beside libxml2 parsing the same text into a tree, in one run.
// Run by hand: build/dfe/nfe/dfe_nfe_bench
#include "dfe/nfe/pcnNFeR.h"
#include "dfe/nfe/pcnNFeW.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

namespace {

// The text read by both: written once by the writer, with its protocol.
const QByteArray& TextoNfeProc() {
  static const QByteArray texto = [] {
    TNFe n;
    PreencherNFeTeste(n);
    for (int i = 1; i <= 990; ++i) {
      pcnNFe::TDetCollectionItem& d = n.Det.New();
      d.Prod.nItem = i;
      d.Prod.cProd = QString::number(i);
      d.Prod.cEAN = QStringLiteral("SEM GTIN");
      d.Prod.xProd = QStringLiteral("Produto de teste número %1").arg(i);
      d.Prod.NCM = QStringLiteral("22030000");
      d.Prod.CFOP = QStringLiteral("5102");
      d.Prod.uCom = QStringLiteral("UN");
      d.Prod.qCom = Currency(2);
      d.Prod.vUnCom = 4.99;
      d.Prod.vProd = Currency::FromRaw(99800);
      d.Prod.cEANTrib = QStringLiteral("SEM GTIN");
      d.Prod.uTrib = QStringLiteral("UN");
      d.Prod.qTrib = Currency(2);
      d.Prod.vUnTrib = 4.99;
      pcnNFe::TICMS& c = d.Imposto.ICMS;
      c.CST = cst00;
      c.modBC = dbiValorOperacao;
      c.vBC = d.Prod.vProd;
      c.pICMS = Currency(18);
      c.vICMS = Currency::FromRaw(17964);
      d.Imposto.PIS.CST = pis07;
      d.Imposto.COFINS.CST = cof07;
    }
    n.pag.New().vPag = Currency(500);
    n.procNFe.tpAmb = taHomologacao;
    n.procNFe.verAplic = QStringLiteral("SVRS202401");
    n.procNFe.dhRecbto = QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0));
    n.procNFe.nProt = QStringLiteral("141260000000001");
    n.procNFe.digVal = QStringLiteral("aWv6LeEM4X6u4+qBI2OYZ8grigw=");
    n.procNFe.cStat = 100;
    n.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    TNFeW w(n);
    w.GerarXml();
    return w.Gerador.ArquivoFormatoXML.toUtf8();
  }();
  return texto;
}

void BM_LerNfeProc990Itens(benchmark::State& state) {
  const QString texto = QString::fromUtf8(TextoNfeProc());
  for (auto _ : state) {
    TNFe n;
    TNFeR r(n);
    r.Leitor.Arquivo = texto;
    if (!r.LerXml()) state.SkipWithError("leitura falhou");
    benchmark::DoNotOptimize(n.Det.Count());
  }
  state.counters["itens"] = 990;
}
BENCHMARK(BM_LerNfeProc990Itens)->Unit(benchmark::kMillisecond);

// The floor: libxml2 parsing the same bytes into a tree and freeing it.
void BM_Libxml2Arvore990Itens(benchmark::State& state) {
  const QByteArray& bytes = TextoNfeProc();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfeProc.xml", nullptr, XML_PARSE_NONET);
    if (doc == nullptr) state.SkipWithError("libxml2 recusou o texto");
    benchmark::DoNotOptimize(doc);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_Libxml2Arvore990Itens)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_LerNfeProc990Itens", "BM_Libxml2Arvore990Itens", "-");

}  // namespace
