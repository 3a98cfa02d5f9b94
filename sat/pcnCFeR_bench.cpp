// Reading a CF-e whose repeated groups are many (4,000 payments, 4,000
// tax-authority notes of one item, 4,000 document-level notes), beside
// libxml2 parsing the same text.  Run by hand: build/sat/sat_bench
#include "sat/pcnCFe.h"

#include <libxml/parser.h>

#include <benchmark/benchmark.h>

namespace {

// The values travel as integer benchmark arguments and are cast back with Grupo(state.range(0)).
enum class Grupo { Pagamentos, NotasDoItem, NotasDoDocumento };

// Builds a small CF-e in which just the chosen group repeats n times. The two kinds of notes are
// otherwise absent, and the payments fall back to one.
QByteArray Documento(Grupo g, int n) {
  QByteArray s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe versao=\"0.08\" versaoDadosEnt=\"0.08\" "
      "versaoSB=\"010000\" Id=\"CFe35150811111111111111591234567890001384369400\"><ide><cUF>35</cUF>"
      "<nserieSAT>123456789</nserieSAT><nCFe>000138</nCFe></ide><emit><CNPJ>11222333000181</CNPJ></emit><dest/>"
      "<det nItem=\"1\"><prod><cProd>1</cProd><xProd>Produto</xProd><CFOP>5102</CFOP><uCom>UN</uCom>"
      "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd><indRegra>A</indRegra><vItem>10.00</vItem>";
  // Placed before prod is closed, since these notes are children of the single item's product.
  if (g == Grupo::NotasDoItem)
    for (int i = 0; i < n; ++i) s += "<obsFiscoDet xCampoDet=\"C\"><xTextoDet>Obs</xTextoDet></obsFiscoDet>";
  s += "</prod><imposto/></det><total><vCFe>10.00</vCFe></total><pgto>";
  const int pagamentos = g == Grupo::Pagamentos ? n : 1;
  for (int i = 0; i < pagamentos; ++i) s += "<MP><cMP>01</cMP><vMP>10.00</vMP><cAdmC>004</cAdmC></MP>";
  s += "<vTroco>0.00</vTroco></pgto>";
  // Written directly under infCFe, where layout 0.08, the version given in the header above, has
  // them.
  if (g == Grupo::NotasDoDocumento)
    for (int i = 0; i < n; ++i) s += "<obsFisco xCampo=\"C\"><xTexto>Obs</xTexto></obsFisco>";
  return s + "</infCFe></CFe>";
}

void BM_LerCFe(benchmark::State& state) {
  // Built outside the timed loop, so the cost of making the text is not measured.
  const QByteArray xml = Documento(Grupo(state.range(0)), 4000);
  for (auto _ : state) {
    // A new model for every pass, so the lists do not grow from one pass to the next; creating and
    // destroying it is part of the time.
    TCFe cfe;
    cfe.SetXMLString(xml);
    benchmark::DoNotOptimize(cfe.Pagto.Count());
  }
  // Reported as bytes per second, which makes the figures comparable with the baseline's.
  state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_LerCFe)->Arg(int(Grupo::Pagamentos))->Arg(int(Grupo::NotasDoItem))->Arg(int(Grupo::NotasDoDocumento))
    ->Unit(benchmark::kMillisecond);

// The baseline: libxml2 builds the tree of the same text.
void BM_LibXml2Analisa(benchmark::State& state) {
  const QByteArray xml = Documento(Grupo(state.range(0)), 4000);
  for (auto _ : state) {
    // XML_PARSE_NONET forbids network access while parsing. The tree is freed within the pass, so
    // its release is timed too.
    xmlDocPtr d = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    benchmark::DoNotOptimize(d);
    xmlFreeDoc(d);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_LibXml2Analisa)
    ->Arg(int(Grupo::Pagamentos))
    ->Arg(int(Grupo::NotasDoItem))
    ->Arg(int(Grupo::NotasDoDocumento))
    ->Unit(benchmark::kMillisecond);

}  // namespace
