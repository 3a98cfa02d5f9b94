// Reading an authorised NF-e of 990 items (nfeProc) into the document model,
// beside libxml2 parsing the same text into a tree and visiting every text,
// in one run.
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
    AcrescentarItensTeste(n, 990);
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
    if (!r.LerXml()) {
      state.SkipWithError("leitura falhou");
      break;
    }
    benchmark::DoNotOptimize(n.Det.Count());
  }
  state.counters["itens"] = 990;
}
BENCHMARK(BM_LerNfeProc990Itens)->Unit(benchmark::kMillisecond);

// The floor: libxml2 parsing the same bytes into a tree (with the options
// the reader parses with), visiting every
// element and the text of each (iteratively), and freeing it.
void BM_Libxml2Arvore990Itens(benchmark::State& state) {
  const QByteArray& bytes = TextoNfeProc();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "nfeProc.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_COMPACT);
    if (doc == nullptr) {
      state.SkipWithError("libxml2 recusou o texto");
      break;
    }
    std::size_t textos = 0;
    for (xmlNodePtr n = xmlDocGetRootElement(doc); n;) {
      if (n->type == XML_TEXT_NODE && n->content) textos += xmlStrlen(n->content);
      if (n->children) {
        n = n->children;
        continue;
      }
      while (n && !n->next) n = n->parent;
      if (n) n = n->next;
    }
    benchmark::DoNotOptimize(textos);
    xmlFreeDoc(doc);
  }
}
BENCHMARK(BM_Libxml2Arvore990Itens)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_LerNfeProc990Itens", "BM_Libxml2Arvore990Itens", "<= 4x");

}  // namespace
