// Writing a road manifest of 500 NF-e (GerarXml, every field checked)
// beside the floor: the same document written from its values in one pass
// (and, as a second line, the finished text put together by plain string
// appends), in one run.  Run by hand: build/dfe/mdfe/dfe_mdfe_bench
#include "dfe/mdfe/pmdfeMDFeW.h"

#include "dfe/testdata/PisoEscritaXml.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

namespace {

const QString kChaveNFe = QStringLiteral("41180678393592000146558900000006041028190697");

void Construir(TMDFe& m, int notas) {
  m.infMDFe.versao = 3;
  m.Ide.cUF = 41;
  m.Ide.modelo = QStringLiteral("58");
  m.Ide.serie = 1;
  m.Ide.nMDF = 1234;
  m.Ide.cMDF = 10293849;
  m.Ide.tpEmit = teTranspCargaPropria;
  m.Ide.dhEmi = QDateTime(QDate(2019, 6, 10), QTime(14, 30));
  m.Ide.verProc = QStringLiteral("VOZaMDFe");
  m.Ide.UFIni = QStringLiteral("PR");
  m.Ide.UFFim = QStringLiteral("SP");
  m.Emit.CNPJCPF = QStringLiteral("78393592000146");
  m.Emit.xNome = QStringLiteral("Transportes Modelo Ltda");
  m.rodo.veicTracao.placa = QStringLiteral("ABC1D23");
  m.rodo.veicTracao.tara = 8000;
  auto& des = m.infDoc.infMunDescarga.New();
  des.cMunDescarga = 3550308;
  des.xMunDescarga = QStringLiteral("Sao Paulo");
  for (int i = 0; i < notas; ++i) {
    auto& n = des.infNFe.New();
    n.chNFe = kChaveNFe;
    auto& u = n.infUnidTransp.New();
    u.tpUnidTransp = utRodoTracao;
    u.idUnidTransp = QStringLiteral("ABC1D23");
    u.lacUnidTransp.New().nLacre = QStringLiteral("L%1").arg(i);
  }
  m.tot.qNFe = notas;
  m.tot.vCarga = Currency::FromRaw(150000000);
  m.tot.qCarga = 12000.5;
}

void BM_GerarXmlMDFe(benchmark::State& state) {
  TMDFe m;
  Construir(m, int(state.range(0)));
  TMDFeW w(m);
  for (auto _ : state) {
    w.GerarXml();
    benchmark::DoNotOptimize(w.Gerador.ArquivoFormatoXML.size());
  }
}
BENCHMARK(BM_GerarXmlMDFe)->Arg(500)->Unit(benchmark::kMillisecond);

// The floor: the same document written from its values in one pass.
void BM_PisoEscreverDosValores(benchmark::State& state) {
  TMDFe m;
  Construir(m, int(state.range(0)));
  TMDFeW w(m);
  w.GerarXml();
  const QString pronto = w.Gerador.ArquivoFormatoXML;
  const std::vector<pisoxml::TPecaXml> pecas = pisoxml::PecasDoDocumento(pronto);
  if (pisoxml::EscreverPecas(pecas) != pronto) {
    state.SkipWithError("the floor does not write the same document");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(pisoxml::EscreverPecas(pecas, pronto.size()).size());
}
BENCHMARK(BM_PisoEscreverDosValores)->Arg(500)->Unit(benchmark::kMillisecond);

// Not a floor (no value is formatted): the finished text, element by
// element, by plain appends.
void BM_EspantalhoConcatenarTexto(benchmark::State& state) {
  TMDFe m;
  Construir(m, int(state.range(0)));
  TMDFeW w(m);
  w.GerarXml();
  // The text split at every tag, appended again piece by piece.
  const QStringList pedacos = w.Gerador.ArquivoFormatoXML.split(QLatin1Char('<'));
  for (auto _ : state) {
    QString texto;
    for (const QString& p : pedacos) {
      texto += QLatin1Char('<');
      texto += p;
    }
    benchmark::DoNotOptimize(texto.size());
  }
}
BENCHMARK(BM_EspantalhoConcatenarTexto)->Arg(500)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_GerarXmlMDFe", "BM_PisoEscreverDosValores", "-");
TARV_BENCH_RAZAO("BM_GerarXmlMDFe", "BM_EspantalhoConcatenarTexto", "- (not a floor)");

}  // namespace
