// Writing one NF-e of 50 items, and writing and signing it, beside the
// floor of writing the same document from its values in one pass, in one
// run (and, as a second line, appending the finished text).
// Run by hand: build/dfe/nfe/dfe_nfe_bench
#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/pcnNFeW.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestPki.h"

#include "dfe/testdata/PisoEscritaXml.h"

#include <QtCore/QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void Documento50Itens(TNFe& n) {
  PreencherNFeTeste(n);
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");  // the company of the test certificate
  AcrescentarItensTeste(n, 50);
}

TDFeSSL& Certificado() {
  static TDFeSSL* ssl = [] {
    auto* s = new TDFeSSL();
    s->SetSSLCryptLib(cryOpenSSL);
    s->SetSSLXmlSignLib(xsLibXml2);
    s->SetArquivoPFX(testsupport::TestPki::Instancia().Empresa.ArquivoPFX);
    s->SetSenha(testsupport::TestPki::Instancia().Senha);
    s->CarregarCertificado();
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *ssl;
}

void BM_GerarNFe50Itens(benchmark::State& state) {
  TNFe n;
  Documento50Itens(n);
  TNFeW w(n);
  for (auto _ : state) {
    w.GerarXml();
    benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML.size());
  }
}
BENCHMARK(BM_GerarNFe50Itens)->Unit(benchmark::kMicrosecond);

void BM_GerarEAssinarNFe50Itens(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  TDFeSSL& ssl = Certificado();
  TNFe n;
  Documento50Itens(n);
  TNFeW w(n);
  for (auto _ : state) {
    w.GerarXml();
    const QString assinado = ssl.Assinar(w.Gerador.ArquivoFormatoXML, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    benchmark::DoNotOptimize(assinado.size());
  }
}
BENCHMARK(BM_GerarEAssinarNFe50Itens)->Unit(benchmark::kMicrosecond);

// The floor: the same document written from its values in one pass
// (dfe/testdata/PisoEscritaXml.h).
void BM_PisoEscreverDosValores(benchmark::State& state) {
  TNFe n;
  Documento50Itens(n);
  TNFeW w(n);
  w.GerarXml();
  const QString pronto = w.Gerador.ArquivoFormatoXML;
  const std::vector<pisoxml::TPecaXml> pecas = pisoxml::PecasDoDocumento(pronto);
  if (pisoxml::EscreverPecas(pecas) != pronto) {
    state.SkipWithError("the floor does not write the same document");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pisoxml::EscreverPecas(pecas, pronto.size()).size());
}
BENCHMARK(BM_PisoEscreverDosValores)->Unit(benchmark::kMicrosecond);

// Not a floor (no value is formatted): the finished text of the same
// document appended to a string piece by piece, one piece per tag.
void BM_EspantalhoAnexarTextoPronto(benchmark::State& state) {
  TNFe n;
  Documento50Itens(n);
  TNFeW w(n);
  w.GerarXml();
  QStringList pecas;
  for (const QString& p : w.Gerador.ArquivoFormatoXML.split(QLatin1Char('<'), Qt::SkipEmptyParts))
    pecas.append(QLatin1Char('<') + p);
  for (auto _ : state) {
    QString texto;
    for (const QString& p : pecas) texto += p;
    benchmark::DoNotOptimize(texto.size());
  }
}
BENCHMARK(BM_EspantalhoAnexarTextoPronto)->Unit(benchmark::kMicrosecond);

TARV_BENCH_RAZAO("BM_GerarNFe50Itens", "BM_PisoEscreverDosValores", "-");
TARV_BENCH_RAZAO("BM_GerarNFe50Itens", "BM_EspantalhoAnexarTextoPronto", "- (not a floor)");

}  // namespace
