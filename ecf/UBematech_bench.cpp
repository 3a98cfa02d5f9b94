// A 200-item coupon through the Bematech printer over its library stand-in
// (open, 200 items with their subtotals kept in the station settings,
// closing with one payment; the settings file written at the opening, for
// the coupon that may be cancelled) beside the same library calls made
// directly through dlsym with texts built once.
#include "devices/EstacaoTeste.h"
#include "ecf/UBematech.h"
#include "sale/records/uDtoFormaPgto.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>

#include <dlfcn.h>

namespace {

// The count also fixes the payment: 200 items of 22900 raw units make 4580000, which the direct
// side writes out by hand as "458,00". A new count needs that text changed too.
constexpr int kItens = 200;

// Members are destroyed in reverse order, so the printer goes before the station it was set up
// with, and the folder goes last.
struct TAmbiente {
  QTemporaryDir pasta;
  std::unique_ptr<devtest::EstacaoTeste> estacao;
  std::unique_ptr<TBematech> ecf;
  TListaFormaPgto pagamentos;

  TAmbiente() {
    testsupport::Aplicacao<QCoreApplication>();
    qunsetenv("TARV_FAKELIB_LOG");
    qputenv("TARV_PASTA_PROGRAMA", QFile::encodeName(pasta.path()));
    // The subtotal before and after each item, as a real coupon grows.
    QByteArray subtotais = "0";
    // Amounts are in cents and give "0|2290|2290|4580|4580|...". LancaItem asks for the subtotal
    // twice, so item 1 reads 0 and 2290, and item 2 reads 2290 and 4580.
    for (int i = 1; i <= kItens; ++i) subtotais += "|" + QByteArray::number(i * 2290) + "|" + QByteArray::number(i * 2290);
    qputenv("TARV_FAKE_SubTotal_BUF", subtotais);
    qputenv("TARV_FAKE_NumeroCupom_BUF", "000123");
    qputenv("TARV_FAKE_MarcaModeloTipoImpressoraMFD_BUF2", "MP-2100 TH FI");
    estacao = std::make_unique<devtest::EstacaoTeste>("[BemaFI32]\nBiblioteca=" FAKE_BEMAFI32 "\n");
    ecf = std::make_unique<TBematech>();
    auto p = std::make_unique<TFormaPgtoDto>();
    p->Descricao = QStringLiteral("Dinheiro");
    p->Valor = Currency::FromRaw(kItens * 22900);
    pagamentos.Add(std::move(p));
  }
};

TAmbiente& Ambiente() {
  // Built on the first call and shared by both benchmarks. The static is a plain pointer, so its
  // deletion is handed to AoTerminar; the reference must not be used after that has run.
  static TAmbiente* a = [] {
    auto* p = new TAmbiente;
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *a;
}

void BM_CupomBematech(benchmark::State& state) {
  TAmbiente& a = Ambiente();
  // RTLD_NOLOAD gives a handle only to a library already in memory, so this must follow
  // Ambiente(), whose printer loaded it. The reset then acts on the same instance the printer
  // calls.
  void* h = ::dlopen(FAKE_BEMAFI32, RTLD_NOW | RTLD_NOLOAD);
  auto reiniciar = reinterpret_cast<void (*)()>(::dlsym(h, "tarv_fake_reiniciar"));
  for (auto _ : state) {
    // Rewinds the per-call answers, so that the next coupon starts again from subtotal 0.
    reiniciar();
    a.ecf->AbreCupomFiscal();
    for (int i = 0; i < kItens; ++i)
      a.ecf->LancaItem(QString::number(i + 1), QStringLiteral("ARROZ TIPO 1 5KG"), QStringLiteral("T1800"),
                       QStringLiteral("UN"), QStringLiteral("A"), Currency::FromRaw(10000), Currency::FromRaw(22900),
                       Currency(), Currency());
    a.ecf->FinalizaCupom(Currency(), Currency(), a.pagamentos, QString(), QString(), QString(), QStringLiteral("Obrigado"));
  }
  ::dlclose(h);
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_CupomBematech)->Unit(benchmark::kMillisecond);

void BM_ChamadasDaBiblioteca(benchmark::State& state) {
  Ambiente();
  void* h = ::dlopen(FAKE_BEMAFI32, RTLD_NOW | RTLD_LOCAL);
  auto simbolo = [h](const char* n) { return ::dlsym(h, n); };
  // dlsym gives untyped addresses and the casts are not checked, so these signatures must match
  // the library's parameter for parameter.
  auto abre = reinterpret_cast<int (*)(const char*, const char*, const char*)>(simbolo("Bematech_FI_AbreCupomMFD"));
  auto buf = reinterpret_cast<int (*)(char*)>(simbolo("Bematech_FI_NumeroCupom"));
  auto subtotal = reinterpret_cast<int (*)(char*)>(simbolo("Bematech_FI_SubTotal"));
  auto modelo = reinterpret_cast<int (*)(char*, char*, char*)>(simbolo("Bematech_FI_MarcaModeloTipoImpressoraMFD"));
  auto vende = reinterpret_cast<int (*)(const char*, const char*, const char*, const char*, const char*, const char*,
                                        const char*, const char*, int)>(simbolo("Bematech_FI_VendeItemArredondamentoMFD"));
  auto inicia = reinterpret_cast<int (*)(const char*, const char*, const char*, const char*)>(
      simbolo("Bematech_FI_IniciaFechamentoCupomMFD"));
  auto paga = reinterpret_cast<int (*)(const char*, const char*)>(simbolo("Bematech_FI_EfetuaFormaPagamento"));
  auto termina = reinterpret_cast<int (*)(const char*)>(simbolo("Bematech_FI_TerminaFechamentoCupom"));
  auto status = reinterpret_cast<int (*)(int*, int*, int*, int*)>(simbolo("Bematech_FI_RetornoImpressoraMFD"));
  auto reiniciar = reinterpret_cast<void (*)()>(simbolo("tarv_fake_reiniciar"));
  std::vector<QByteArray> codigos;
  // Item 7 becomes "0000000000007", the 13-digit form LancaItem sends. Built before the loop, so
  // this work is not timed.
  for (int i = 0; i < kItens; ++i) codigos.push_back(QByteArray::number(i + 1).rightJustified(13, '0'));
  int ack, st1, st2, st3;
  for (auto _ : state) {
    // Buffers hold spaces up to the size the library expects plus the terminator: 7, 15, 16, 21
    // and 8 characters. They are refilled for each coupon.
    char b7[8] = "       ", b15[16] = "               ", m1[17] = "                ", m2[22] = "                     ",
         m3[9] = "        ";
    abre("", "", "");
    status(&ack, &st1, &st2, &st3);
    buf(b7);
    status(&ack, &st1, &st2, &st3);
    // The same four calls, in the same order, that LancaItem makes. With a status call after each
    // that is 8 per item, so a coupon takes 1600 calls here and 10 around the loop.
    for (int i = 0; i < kItens; ++i) {
      subtotal(b15);
      status(&ack, &st1, &st2, &st3);
      modelo(m1, m2, m3);
      status(&ack, &st1, &st2, &st3);
      vende(codigos[std::size_t(i)].constData(), "ARROZ TIPO 1 5KG", "T1800", "UN", "1,000", "22,900", "0,00", "0,00", -1);
      status(&ack, &st1, &st2, &st3);
      subtotal(b15);
      status(&ack, &st1, &st2, &st3);
    }
    inicia("D", "$", "0,00", "0,00");
    status(&ack, &st1, &st2, &st3);
    paga("Dinheiro", "458,00");
    status(&ack, &st1, &st2, &st3);
    termina("Obrigado");
    status(&ack, &st1, &st2, &st3);
    benchmark::DoNotOptimize(st3);
    // The reset is inside the timed loop, as in the other benchmark, so both sides bear its cost.
    reiniciar();
  }
  ::dlclose(h);
  state.SetItemsProcessed(state.iterations() * kItens);
}
BENCHMARK(BM_ChamadasDaBiblioteca)->Unit(benchmark::kMillisecond);

// The opening's write of the station settings file (the coupon that may be
// cancelled must survive a restart) is most of what the coupon adds.
TARV_BENCH_RAZAO("BM_CupomBematech", "BM_ChamadasDaBiblioteca", "<= 300x");

}  // namespace
