// A 100-item coupon through the fiscal printer component and its Sweda STX
// driver onto the simulated printer, beside the least work for the same job:
// the very frames of that coupon written raw to the same port, each one's
// acknowledge byte and answer block read and the block acknowledged, the
// simulator answering both the same way.  Before any timing the raw pass is
// checked to send the component's frames.
#include "ecf/voza/VURaDOR.h"
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/VURaDORSwedaSTX.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorSwedaSTX.h"

namespace {

constexpr int kItensSweda = 100;

testsupport::SimuladorECF& SimuladorSweda() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(std::make_unique<testsupport::ProtocoloSwedaSTX>());
    s->Com([](testsupport::EstadoImpressora& e) {
      e.Aliquotas = {{1, 18, true, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}};
    });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& ComponenteSweda() {
  static TVURaDORComponente* ecf = [] {
    InstalarDriverSwedaSTX();
    DefinirPortaSerial(QStringLiteral("COM8"), SimuladorSweda().Dispositivo());
    auto* c = new TVURaDORComponente;
    c->SetModelo(ecfSwedaSTX);
    c->SetPorta(QStringLiteral("COM8"));
    c->SetTimeOut(3);
    c->Device().SetHandShake(hsNenhum);
    c->Device().SetParity(pNone);
    c->ECF().Retentar = false;
    c->ECF().IntervaloAposComando = 0;
    c->Ativar();
    testsupport::AoTerminar([c] { delete c; });
    return c;
  }();
  return *ecf;
}

void CupomSweda(TVURaDORComponente& ecf) {
  ecf.AbreCupom(QString(), QString(), QString(), false);
  for (int i = 1; i <= kItensSweda; ++i)
    ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("T01"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  ecf.SubtotalizaCupom(0, QByteArray());
  ecf.EfetuaPagamento(QStringLiteral("01"), 229, QByteArray(), false, 0);
  ecf.FechaCupom(QByteArray(), 0);
}

const QList<QByteArray>& QuadrosCupomSweda() {
  static const QList<QByteArray> quadros = cupombench::QuadrosDoCupom(SimuladorSweda(), ComponenteSweda(), CupomSweda);
  return quadros;
}

void BM_CupomSwedaSTXComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = ComponenteSweda();
  QuadrosCupomSweda();
  for (auto _ : state) CupomSweda(ecf);
}
BENCHMARK(BM_CupomSwedaSTXComponente)->Unit(benchmark::kMillisecond);

void BM_CupomSwedaSTXQuadrosCrus(benchmark::State& state) {
  // The acknowledge, then one block: up to its ETX and check byte.
  cupombench::QuadrosCrus(state, SimuladorSweda(), ComponenteSweda(), QuadrosCupomSweda(), [](const QByteArray& r) {
    const int etx = int(r.indexOf('\x03', 2));
    return etx >= 0 && etx + 1 < r.size();
  });
}
BENCHMARK(BM_CupomSwedaSTXQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomSwedaSTXComponente", "BM_CupomSwedaSTXQuadrosCrus", "<= 2x");
