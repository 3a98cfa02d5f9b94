// main() of the benchmarks; see BenchMain.h.
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace testsupport {
namespace {

struct Razao {
  std::string Medido, Piso, Meta;
};

std::vector<Razao>& Razoes() {
  static std::vector<Razao> r;
  return r;
}

std::vector<std::function<void()>>& Limpezas() {
  static std::vector<std::function<void()>> l;
  return l;
}

// Collects the median (or the only) real time of every run, in seconds.
class Coletor : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) {
        Falhas.push_back(r.run_name.str() + ": " + r.error_message);
        continue;
      }
      const bool agregado = r.run_type == Run::RT_Aggregate;
      if (agregado && r.aggregate_name != "median") continue;
      if (!agregado && r.repetitions > 1) continue;
      const double m = benchmark::GetTimeUnitMultiplier(r.time_unit);
      Tempos[r.run_name.str()] = {r.GetAdjustedRealTime() / m, r.GetAdjustedCPUTime() / m};
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Real and CPU time of one iteration.
  std::map<std::string, std::pair<double, double>> Tempos;
  // The runs that stopped with an error (a set-up that failed, a skip).
  std::vector<std::string> Falhas;
};

bool Corresponde(const std::string& nome, const std::string& padrao) {
  return nome == padrao || (nome.size() > padrao.size() && nome.compare(0, padrao.size(), padrao) == 0 &&
                            nome[padrao.size()] == '/');
}

const std::pair<double, double>* Achar(const std::map<std::string, std::pair<double, double>>& tempos,
                                        const std::string& padrao) {
  for (const auto& [nome, t] : tempos)
    if (Corresponde(nome, padrao)) return &t;
  return nullptr;
}

}  // namespace

int RegistrarRazao(const char* medido, const char* piso, const char* meta) {
  Razoes().push_back({medido, piso, meta});
  return int(Razoes().size());
}

void AoTerminar(std::function<void()> limpeza) { Limpezas().push_back(std::move(limpeza)); }

}  // namespace testsupport

int main(int argc, char** argv) {
  using namespace testsupport;
  // Benchmarks never reach the Internet (the start sequence's downloads stay off).
  setenv("TARV_SEM_INTERNET", "1", 1);
  std::vector<char*> args(argv, argv + argc);
  bool repeticoes = false, filtro = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0) repeticoes = true;
    if (std::strncmp(argv[i], "--benchmark_filter", 18) == 0) filtro = true;
  }
  static char padrao[] = "--benchmark_repetitions=5";
  static char soAgregados[] = "--benchmark_display_aggregates_only=true";
  if (!repeticoes) {
    args.push_back(padrao);
    args.push_back(soAgregados);
  }
  int n = int(args.size());
  args.push_back(nullptr);
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  Coletor coletor;
  benchmark::RunSpecifiedBenchmarks(&coletor);
  bool cabecalho = false;
  std::vector<std::string> semRazao;
  for (const Razao& r : Razoes()) {
    const auto* a = Achar(coletor.Tempos, r.Medido);
    const auto* b = Achar(coletor.Tempos, r.Piso);
    if (!a || !b) {
      semRazao.push_back(r.Medido + " / " + r.Piso);
      continue;
    }
    if (!cabecalho) {
      std::printf("\nRazão das medianas (caminho / piso), tempo real e tempo de CPU:\n");
      cabecalho = true;
    }
    std::printf("  %-36s / %-36s = %8.2fx  (CPU %8.2fx)  meta %s\n", r.Medido.c_str(), r.Piso.c_str(),
                b->first > 0 ? a->first / b->first : 0.0, b->second > 0 ? a->second / b->second : 0.0,
                r.Meta.c_str());
  }
  // A run that stopped, or a ratio left unmeasured by a whole run, is a
  // failure of the benchmark, not a figure to leave out in silence.
  for (const std::string& f : coletor.Falhas) std::fprintf(stderr, "Medição interrompida: %s\n", f.c_str());
  if (!filtro)
    for (const std::string& r : semRazao) std::fprintf(stderr, "Razão não medida: %s\n", r.c_str());
  const bool falhou = !coletor.Falhas.empty() || (!filtro && !semRazao.empty());
  std::fflush(stdout);
  std::fflush(stderr);
  benchmark::Shutdown();
  auto& l = Limpezas();
  while (!l.empty()) {
    auto f = std::move(l.back());
    l.pop_back();
    f();
  }
  return falhou ? 1 : 0;
}
