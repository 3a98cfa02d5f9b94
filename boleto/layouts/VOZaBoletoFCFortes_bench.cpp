// The PDF of 100 slips (receipt and compensation form, bars included)
// beside its floor: the report layer writing 100 pages of the same texts at
// the same places, without bars, to a file the same way.

#include "boleto/layouts/VOZaBoletoFCFortes.h"

#include "boleto/banks/BradescoCenario.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"
#include "testsupport/BenchMain.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBoletos = 100;

void AplicacaoBoletos() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::Aplicacao<QGuiApplication>();
}

struct TCenarioBoletos {
  TCenarioBoletos() {
    AplicacaoBoletos();
    BradescoCenario::PrepararComponente(boleto);
    while (boleto.ListadeBoletos().Count() < kBoletos) BradescoCenario::CriarTitulos(boleto);
    while (boleto.ListadeBoletos().Count() > kBoletos) boleto.ListadeBoletos().Delete(boleto.ListadeBoletos().Count() - 1);
    fc.SetVOZaBoleto(&boleto);
    fc.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos.pdf")));
  }
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
  TVOZaBoletoFCFortes fc;
};

void BM_BoletosPDF(benchmark::State& state) {
  TCenarioBoletos c;
  for (auto _ : state) c.fc.GerarPDF();
  state.SetItemsProcessed(state.iterations() * kBoletos);
}
BENCHMARK(BM_BoletosPDF)->Unit(benchmark::kMillisecond);

// Floor: one page-high band holding every text of a slip page at its place,
// filled per row from the slips' texts, prepared and written the same way.
void BM_PaginasTextoPDF(benchmark::State& state) {
  TCenarioBoletos c;
  std::vector<std::vector<TItemPagina>> textos;
  {
    TVOZaBoletoFCFortesFr form(&c.fc);
    TRelatorio& r = *form.RelatorioDoLayout();
    r.Preparar();
    for (const TPaginaRelatorio& p : r.Paginas()) {
      textos.emplace_back();
      for (const TItemPagina& it : p.Itens)
        if (it.Tipo == TItemPagina::Texto) textos.back().push_back(it);
    }
  }
  TRelatorio piso;
  piso.Margem = 0;
  piso.CabecalhoPagina().Altura = 0;
  piso.BandaTitulo().Altura = 0;
  TBanda& pagina = piso.Detalhe();
  pagina.Altura = 297;
  pagina.NovaPagina = true;
  for (const TItemPagina& it : textos.front()) {
    TElemento& e = pagina.Adicionar(TTipoElemento::teTexto, it.Area);
    e.Fonte = it.Fonte;
    e.Alinhamento = it.Alinhamento;
  }
  piso.Dados.Colunas = {QStringLiteral("pagina")};
  for (int i = 0; i < int(textos.size()); ++i) piso.Dados.Adicionar({i});
  pagina.AntesDeImprimir = [&](TBanda& b) {
    const std::vector<TItemPagina>& t = textos[size_t(piso.LinhaAtual())];
    for (size_t k = 0; k < b.Elementos.size() && k < t.size(); ++k) b.Elementos[k]->Texto = t[k].Valor;
  };
  const QString arquivo = c.pasta.filePath(QStringLiteral("piso.pdf"));
  for (auto _ : state) {
    piso.Preparar();
    GravarArquivoInteiro(arquivo, piso.GerarPDF());
  }
  state.SetItemsProcessed(state.iterations() * kBoletos);
}
BENCHMARK(BM_PaginasTextoPDF)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_BoletosPDF", "BM_PaginasTextoPDF", "<= 3x");

}  // namespace
