// The portrait A4 DANFE of a 500-item note prepared into pages, beside the
// floor of preparing 500 plain lines of the same item cells through the
// report painter; the landscape DANFE of the same note beside the portrait.
#include "dfe/nfe/VOZaNFeDANFeRLPaisagem.h"
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"
#include "dfe/VOZaDFeMemoria.h"

#include "testsupport/BenchMain.h"

#include <QtGui/QGuiApplication>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kItensRetrato = 500;

void NotaGrandeRetrato(TNFe& n) {
  n.infNFe.ID = QStringLiteral("NFe41180678393592000146558900000006041028190697");
  n.infNFe.SetVersao(4.0);
  n.Ide.nNF = 1234;
  n.Ide.serie = 1;
  n.Ide.dEmi = QDateTime(QDate(2018, 6, 20), QTime(10, 0));
  n.Emit.CNPJCPF = QStringLiteral("78393592000146");
  n.Emit.xNome = QStringLiteral("Mercado Tarv Ltda");
  n.Dest.xNome = QStringLiteral("Cliente Exemplo SA");
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("141180000012345");
  for (int i = 0; i < kItensRetrato; ++i) {
    auto& d = n.Det.New();
    d.Prod.cProd = QString::number(1000 + i);
    d.Prod.xProd = QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1);
    d.Prod.NCM = QStringLiteral("22030000");
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = d.Prod.uTrib = QStringLiteral("UN");
    d.Prod.qCom = d.Prod.qTrib = Currency::FromString(QStringLiteral("2"));
    d.Prod.vUnCom = d.Prod.vUnTrib = 3.25;
    d.Prod.vProd = Currency::FromString(QStringLiteral("6.50"));
  }
}

struct TAmbienteRetrato {
  TAmbienteRetrato() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program keeps the memory it frees from its first report on; the
    // floor runs under the same, whichever benchmark runs first.
    ReterMemoriaLiberada();
    testsupport::Aplicacao<QGuiApplication>();
    NotaGrandeRetrato(nota);
  }
  TNFe nota;
  TVOZaNFeDANFeRL danfe;
};

TAmbienteRetrato& AmbienteRetrato() {
  static TAmbienteRetrato a;
  return a;
}

// The pages of the note prepared by the form of a layout.
template <class TFormulario>
void PrepararDANFe(benchmark::State& state) {
  TAmbienteRetrato& a = AmbienteRetrato();
  for (auto _ : state) {
    TFormulario f;
    f.fpNFe = &a.nota;
    f.fpDANFe = &a.danfe;
    benchmark::DoNotOptimize(f.RLNFe.Preparar());
  }
}

void BM_DANFeRetrato500Itens(benchmark::State& state) { PrepararDANFe<TfrlDANFeRLRetrato>(state); }
BENCHMARK(BM_DANFeRetrato500Itens)->Unit(benchmark::kMillisecond);

void BM_DANFePaisagem500Itens(benchmark::State& state) { PrepararDANFe<TfrlDANFeRLPaisagem>(state); }
BENCHMARK(BM_DANFePaisagem500Itens)->Unit(benchmark::kMillisecond);

// The floor: the same cells of every item placed as one plain line each
// through the painter, nothing measured.
void BM_Pintor500LinhasRetrato(benchmark::State& state) {
  TAmbienteRetrato& a = AmbienteRetrato();
  TfrlDANFeRLRetrato f;
  f.fpNFe = &a.nota;
  f.fpDANFe = &a.danfe;
  f.PrepararRelatorio();
  std::vector<QStringList> linhas;
  for (int i = 0; i < kItensRetrato; ++i) {
    const TfrlDANFeRLRetrato::TLinhaItem l = f.PreencherItem(i);
    linhas.push_back({l.Codigo, l.Descricao, l.NCM, l.CST, l.CFOP, l.Unidade, l.Quantidade, l.ValorUnitario, l.ValorTotal,
                      l.ValorDesconto, l.BaseICMS, l.ValorICMS, l.ValorIPI, l.AliqICMS, l.AliqIPI});
  }
  const QFont fonte = f.Fonte(8);
  const std::array<double, 16> x{0, 56, 243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690, 714, 740};
  for (auto _ : state) {
    QList<QList<TRLItem>> bandas;
    for (const QStringList& l : linhas) {
      TRLPintor p(740);
      for (int c = 0; c < 15; ++c) p.Texto(QRectF(x[size_t(c)] + 2, 1, x[size_t(c) + 1] - x[size_t(c)] - 4, 10), l[c], fonte);
      p.Espaco(12);
      bandas << p.Itens();
    }
    benchmark::DoNotOptimize(bandas);
  }
}
BENCHMARK(BM_Pintor500LinhasRetrato)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_DANFeRetrato500Itens", "BM_Pintor500LinhasRetrato", "<= 5x");
TARV_BENCH_RAZAO("BM_DANFePaisagem500Itens", "BM_DANFeRetrato500Itens", "<= 1.5x");

}  // namespace
