// A 100-item coupon through the fiscal printer component and its Epson
// driver onto the simulated printer, beside the same frames exchanged raw.
#include "ecf/voza/drivers/CupomBenchTeste.h"
#include "ecf/voza/drivers/epson/VURaDOREpson.h"
#include "testsupport/BenchMain.h"
#include "testsupport/SimuladorEpson.h"

namespace {

constexpr int kItensEpson = 100;

testsupport::SimuladorECF& SimuladorEpson() {
  static testsupport::SimuladorECF* sim = [] {
    auto* s = new testsupport::SimuladorECF(std::make_unique<testsupport::ProtocoloEpson>());
    s->Com([](testsupport::EstadoImpressora& e) {
      e.Aliquotas = {{1, 18, true, 0}};
      e.MeiosPagamento = {{1, QStringLiteral("Dinheiro"), false, 0, 0}};
    });
    testsupport::AoTerminar([s] { delete s; });
    return s;
  }();
  return *sim;
}

TVURaDORComponente& ComponenteEpson() {
  static TVURaDORComponente* ecf = [] {
    InstalarDriverEpson();
    DefinirPortaSerial(QStringLiteral("COM9"), SimuladorEpson().Dispositivo());
    auto* c = new TVURaDORComponente;
    c->SetModelo(ecfEpson);
    c->SetPorta(QStringLiteral("COM9"));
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

void CupomEpson(TVURaDORComponente& ecf) {
  ecf.AbreCupom(QString(), QString(), QString(), false);
  for (int i = 1; i <= kItensEpson; ++i)
    ecf.VendeItem(QString::number(i), QStringLiteral("PRODUTO %1").arg(i), QStringLiteral("T01"), 1, 2.29, 0,
                  QStringLiteral("UN"), QStringLiteral("%"), QStringLiteral("D"), -1);
  ecf.SubtotalizaCupom(0, QByteArray());
  ecf.EfetuaPagamento(QStringLiteral("1"), 229, QByteArray(), false, 0);
  ecf.FechaCupom(QByteArray(), 0);
}

const QList<QByteArray>& QuadrosCupomEpson() {
  static const QList<QByteArray> quadros = cupombench::QuadrosDoCupom(SimuladorEpson(), ComponenteEpson(), CupomEpson);
  return quadros;
}

void BM_CupomEpsonComponente(benchmark::State& state) {
  TVURaDORComponente& ecf = ComponenteEpson();
  QuadrosCupomEpson();
  for (auto _ : state) CupomEpson(ecf);
}
BENCHMARK(BM_CupomEpsonComponente)->Unit(benchmark::kMillisecond);

void BM_CupomEpsonQuadrosCrus(benchmark::State& state) {
  // The acknowledge, then the answer up to its ETX and four check-sum digits.
  cupombench::QuadrosCrus(state, SimuladorEpson(), ComponenteEpson(), QuadrosCupomEpson(),
                          [](const QByteArray& r) { return r.size() > 7 && r[r.size() - 5] == '\x03'; });
}
BENCHMARK(BM_CupomEpsonQuadrosCrus)->Unit(benchmark::kMillisecond);

}  // namespace

TARV_BENCH_RAZAO("BM_CupomEpsonComponente", "BM_CupomEpsonQuadrosCrus", "<= 2x");
