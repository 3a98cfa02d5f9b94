// CPF, CNPJ and state-registration validation, each beside a plain check of
// the same number written directly over a character array.
#include "voza/base/VOZaValidador.h"

#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Plain modulo-11 digit over n digits, weights from the right between lo and hi.
int DigitoPlano(const char* d, int n, int lo, int hi) {
  int soma = 0;
  int peso = lo;
  for (int i = n - 1; i >= 0; --i) {
    soma += (d[i] - '0') * peso;
    if (++peso > hi) peso = lo;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

bool CpfPlano(const char* texto) {
  char d[11];
  int n = 0;
  for (const char* p = texto; *p; ++p)
    if (*p >= '0' && *p <= '9' && n < 11) d[n++] = *p;
  if (n != 11) return false;
  const int d1 = DigitoPlano(d, 9, 2, 11);
  const int d2 = DigitoPlano(d, 10, 2, 11);
  return d1 == d[9] - '0' && d2 == d[10] - '0';
}

bool CnpjPlano(const char* texto) {
  char d[14];
  int n = 0;
  for (const char* p = texto; *p; ++p)
    if (*p >= '0' && *p <= '9' && n < 14) d[n++] = *p;
  if (n != 14) return false;
  return DigitoPlano(d, 12, 2, 9) == d[12] - '0' && DigitoPlano(d, 13, 2, 9) == d[13] - '0';
}

// SP's 12-digit registration: weights 1,3,4,5,6,7,8,10 over digits 1-8 for the
// ninth; 3,2,10,9,8,7,6,5,4,3,2 over digits 1-11 for the twelfth.
bool IeSpPlano(const char* d) {
  if (std::strlen(d) != 12) return false;
  static const int p1[8] = {1, 3, 4, 5, 6, 7, 8, 10};
  static const int p2[11] = {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  int s = 0;
  for (int i = 0; i < 8; ++i) s += (d[i] - '0') * p1[i];
  if (s % 11 % 10 != d[8] - '0') return false;
  s = 0;
  for (int i = 0; i < 11; ++i) s += (d[i] - '0') * p2[i];
  return s % 11 % 10 == d[11] - '0';
}

// MG's 13-digit registration: the first check digit over digits 1-3, a 0 and
// digits 4-11 with weights 1,2 alternating, adding the digits of each
// product, up to the next ten; the second modulo 11 over digits 1-12.
bool IeMgPlano(const char* d) {
  if (std::strlen(d) != 13) return false;
  int s = 0;
  for (int i = 0, pos = 0; i < 11; ++i, ++pos) {
    if (i == 3) ++pos;  // the 0 put in after the municipality
    const int p = (d[i] - '0') * (pos % 2 == 0 ? 1 : 2);
    s += p / 10 + p % 10;
  }
  if ((10 - s % 10) % 10 != d[11] - '0') return false;
  static const int p2[12] = {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  s = 0;
  for (int i = 0; i < 12; ++i) s += (d[i] - '0') * p2[i];
  const int r = s % 11;
  return (r <= 1 ? 0 : 11 - r) == d[12] - '0';
}

// PR's 10-digit registration: two modulo-11 digits, weights 3,2,7..2 and 4,3,2,7..2.
bool IePrPlano(const char* d) {
  if (std::strlen(d) != 10) return false;
  static const int p1[8] = {3, 2, 7, 6, 5, 4, 3, 2};
  static const int p2[9] = {4, 3, 2, 7, 6, 5, 4, 3, 2};
  int s = 0;
  for (int i = 0; i < 8; ++i) s += (d[i] - '0') * p1[i];
  int r = s % 11;
  if ((r <= 1 ? 0 : 11 - r) != d[8] - '0') return false;
  s = 0;
  for (int i = 0; i < 9; ++i) s += (d[i] - '0') * p2[i];
  r = s % 11;
  return (r <= 1 ? 0 : 11 - r) == d[9] - '0';
}

// The program's check of a text beside the plain check of the same characters.
// (The routines as template arguments: called directly, as in a plain loop.)
template <QString (*FValidar)(const QString&)>
void Validar(benchmark::State& state, const char* documento) {
  const QString d = QString::fromLatin1(documento);
  for (auto _ : state) benchmark::DoNotOptimize(FValidar(d));
}
void ValidarIE(benchmark::State& state, const char* ie, const char* uf) {
  const QString i = QString::fromLatin1(ie), u = QString::fromLatin1(uf);
  for (auto _ : state) benchmark::DoNotOptimize(ValidarIE(i, u));
}
template <bool (*FPlano)(const char*)>
void Plano(benchmark::State& state, const char* documento) {
  for (auto _ : state) benchmark::DoNotOptimize(FPlano(documento));
}

void BM_ValidarCPF(benchmark::State& state) { Validar<&ValidarCPF>(state, "123.456.789-09"); }
BENCHMARK(BM_ValidarCPF);
void BM_PlainCPF(benchmark::State& state) { Plano<&CpfPlano>(state, "123.456.789-09"); }
BENCHMARK(BM_PlainCPF);
void BM_ValidarCNPJ(benchmark::State& state) { Validar<&ValidarCNPJ>(state, "11.222.333/0001-81"); }
BENCHMARK(BM_ValidarCNPJ);
void BM_PlainCNPJ(benchmark::State& state) { Plano<&CnpjPlano>(state, "11.222.333/0001-81"); }
BENCHMARK(BM_PlainCNPJ);
void BM_ValidarIE_SP(benchmark::State& state) { ValidarIE(state, "123456785120", "SP"); }
BENCHMARK(BM_ValidarIE_SP);
void BM_ValidarIE_MG(benchmark::State& state) { ValidarIE(state, "1234567890179", "MG"); }
BENCHMARK(BM_ValidarIE_MG);
void BM_PlainIE_SP(benchmark::State& state) { Plano<&IeSpPlano>(state, "123456785120"); }
BENCHMARK(BM_PlainIE_SP);
void BM_PlainIE_MG(benchmark::State& state) { Plano<&IeMgPlano>(state, "1234567890179"); }
BENCHMARK(BM_PlainIE_MG);
void BM_ValidarIE_PR(benchmark::State& state) { ValidarIE(state, "1234567850", "PR"); }
BENCHMARK(BM_ValidarIE_PR);
void BM_PlainIE_PR(benchmark::State& state) { Plano<&IePrPlano>(state, "1234567850"); }
BENCHMARK(BM_PlainIE_PR);

// Wrong check digits, the common mistake of a clerk: the message against the
// plain check answering no.
void BM_ValidarCPFInvalido(benchmark::State& state) { Validar<&ValidarCPF>(state, "123.456.789-00"); }
BENCHMARK(BM_ValidarCPFInvalido);
void BM_PlainCPFInvalido(benchmark::State& state) { Plano<&CpfPlano>(state, "123.456.789-00"); }
BENCHMARK(BM_PlainCPFInvalido);
void BM_ValidarIE_SPInvalida(benchmark::State& state) { ValidarIE(state, "123456785121", "SP"); }
BENCHMARK(BM_ValidarIE_SPInvalida);
void BM_PlainIE_SPInvalida(benchmark::State& state) { Plano<&IeSpPlano>(state, "123456785121"); }
BENCHMARK(BM_PlainIE_SPInvalida);
void BM_ValidarIE_MGInvalida(benchmark::State& state) { ValidarIE(state, "1234567890178", "MG"); }
BENCHMARK(BM_ValidarIE_MGInvalida);
void BM_PlainIE_MGInvalida(benchmark::State& state) { Plano<&IeMgPlano>(state, "1234567890178"); }
BENCHMARK(BM_PlainIE_MGInvalida);

// The component reused across calls, as a form that validates field by field.
void BM_TVOZaValidadorReusedCPF(benchmark::State& state) {
  TVOZaValidador v;
  v.SetTipoDocto(docCPF);
  const QString a = QStringLiteral("123.456.789-09");
  const QString b = QStringLiteral("000.000.001-91");
  bool alterna = false;
  for (auto _ : state) {
    v.SetDocumento((alterna = !alterna) ? a : b);
    benchmark::DoNotOptimize(v.Validar());
  }
}
BENCHMARK(BM_TVOZaValidadorReusedCPF);

TARV_BENCH_RAZAO("BM_ValidarCPF", "BM_PlainCPF", "<= 10x");
TARV_BENCH_RAZAO("BM_ValidarCNPJ", "BM_PlainCNPJ", "<= 10x");
TARV_BENCH_RAZAO("BM_ValidarIE_SP", "BM_PlainIE_SP", "<= 10x");
TARV_BENCH_RAZAO("BM_ValidarIE_MG", "BM_PlainIE_MG", "<= 10x");
TARV_BENCH_RAZAO("BM_ValidarIE_PR", "BM_PlainIE_PR", "<= 10x");
TARV_BENCH_RAZAO("BM_ValidarCPFInvalido", "BM_PlainCPFInvalido", "<= 2x");
TARV_BENCH_RAZAO("BM_ValidarIE_SPInvalida", "BM_PlainIE_SPInvalida", "<= 2x");
TARV_BENCH_RAZAO("BM_ValidarIE_MGInvalida", "BM_PlainIE_MGInvalida", "<= 2x");

}  // namespace
