// A distribution page of 50 documents (resNFe summaries, each zlib-packed
// in base64) read by the answer reader (every docZip decoded, unpacked and
// summarised), beside plain zlib inflating the same 50 payloads, in one
// run.  Run by hand:
// build/dfe/nfe/dfe_nfe_bench --benchmark_filter='PaginaDistribuicao|ZlibPaginaDistribuicao'
#include "dfe/pcnRetDistDFeInt.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace {

// Measures reading one distribution page against the bare decoding work inside it. TPagina builds
// the page once, keeping each payload and its unpacked size beside the XML, and Pagina shares that
// single instance with both benchmarks. One passes the whole page through the answer reader, the
// other only undoes base64 and zlib on the same payloads. Each checks its result and stops with an
// error rather than time a failed read.
constexpr int kDocumentos = 50;

struct TPagina {
  TPagina() {
    testsupport::Aplicacao<QCoreApplication>();
    QString docs;
    for (int i = 1; i <= kDocumentos; ++i) {
      // 30 fixed digits, 4 for the counter and 9 more make 43; the 0 that opens the next literal
      // completes the 44 that the benchmark checks for.
      const QString chave = QStringLiteral("351905123456780001955500100000") + QString::number(i).rightJustified(4, QLatin1Char('0')) +
                            QStringLiteral("187654321");
      const QString res =
          QStringLiteral("<resNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><chNFe>") + chave +
          QStringLiteral("0</chNFe><CNPJ>12345678000195</CNPJ><xNome>Distribuidora São José Ltda</xNome><IE>110042490114"
                         "</IE><dhEmi>2019-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.25</vNF><digVal>ZGlnZXN0"
                         "ZGlnZXN0ZGlnZXN0ZGk=</digVal><dhRecbto>2019-05-10T10:00:05-03:00</dhRecbto><nProt>135190000001234"
                         "</nProt><cSitNFe>1</cSitNFe></resNFe>");
      // qCompress puts a 4-byte length before the zlib stream; uncompress expects the stream
      // alone, so those bytes are dropped.
      const QByteArray zlib = qCompress(res.toUtf8()).mid(4);
      // Counted in UTF-8 bytes, not characters, since the accented letters of the name take two
      // bytes each and uncompress reports bytes.
      tamanhos.push_back(res.toUtf8().size());
      payloads.push_back(zlib.toBase64());
      docs += QStringLiteral("<docZip NSU=\"%1\" schema=\"resNFe_v1.01.xsd\">").arg(i, 15, 10, QLatin1Char('0')) +
              QString::fromLatin1(payloads.back()) + QStringLiteral("</docZip>");
    }
    pagina = QStringLiteral("<retDistDFeInt xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.01\"><tpAmb>2</tpAmb>"
                            "<verAplic>1.4.0</verAplic><cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>"
                            "2019-05-12T08:00:00-03:00</dhResp><ultNSU>000000000000050</ultNSU><maxNSU>000000000000050"
                            "</maxNSU><loteDistDFeInt>") +
             docs + QStringLiteral("</loteDistDFeInt></retDistDFeInt>");
  }
  QString pagina;
  std::vector<QByteArray> payloads;
  std::vector<qsizetype> tamanhos;
};

// Built on the first call. Both benchmarks call it ahead of their loops, which keeps the packing
// out of the timings.
const TPagina& Pagina() {
  static const TPagina p;
  return p;
}

void BM_PaginaDistribuicaoCinquentaDocumentos(benchmark::State& state) {
  const TPagina& p = Pagina();
  for (auto _ : state) {
    // A new reader for each pass, so no documents carry over from the last one; its construction
    // is part of the measured time.
    TRetDistDFeInt r(QStringLiteral("NFe"));
    r.Leitor.Arquivo = p.pagina;
    // The count is tested before the last item is indexed, so a short page ends in the error
    // instead of an access out of range.
    if (!r.LerXml() || r.docZip().Count() != kDocumentos || r.docZip()[kDocumentos - 1].resDFe.chDFe.size() != 44) {
      state.SkipWithError("página não lida");
      break;
    }
    benchmark::DoNotOptimize(r.docZip()[0].XML.size());
  }
  state.counters["documentos"] = kDocumentos;
}
BENCHMARK(BM_PaginaDistribuicaoCinquentaDocumentos)->Unit(benchmark::kMillisecond);

// The floor: base64 decoding and zlib inflating the 50 payloads.
void BM_ZlibPaginaDistribuicaoCinquentaDocumentos(benchmark::State& state) {
  const TPagina& p = Pagina();
  // One buffer serves all payloads. A document that unpacked to more than 4096 bytes would make
  // uncompress fail and end the run with the error.
  std::vector<unsigned char> saida(4096);
  for (auto _ : state) {
    bool recusado = false;
    for (std::size_t i = 0; i < p.payloads.size() && !recusado; ++i) {
      const QByteArray z = QByteArray::fromBase64(p.payloads[i]);
      // Set again for each payload: uncompress takes the capacity in this variable and overwrites
      // it with the unpacked size.
      uLongf tamanho = uLongf(saida.size());
      recusado = uncompress(saida.data(), &tamanho, reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size())) != Z_OK ||
                 qsizetype(tamanho) != p.tamanhos[i];
    }
    if (recusado) {
      state.SkipWithError("zlib recusou o documento");
      break;
    }
    benchmark::DoNotOptimize(saida.data());
  }
}
BENCHMARK(BM_ZlibPaginaDistribuicaoCinquentaDocumentos)->Unit(benchmark::kMillisecond);

// The names are plain strings, so renaming either benchmark function means changing them here as
// well.
TARV_BENCH_RAZAO("BM_PaginaDistribuicaoCinquentaDocumentos", "BM_ZlibPaginaDistribuicaoCinquentaDocumentos", "-");

}  // namespace
