// Stand-in for Sweda's library CONVECF.DLL.  Each entry point records its
// call as "Name(arg, arg...)" and answers TARV_FAKE_<Name> ("a|b|c": one item
// per call, the last one repeating), by default 1.  On success it writes the
// file it is asked for (a name without folder goes to the folder given to
// ECF_AbreConnectC) with "<Name>" as content, unless
// TARV_FAKE_<Name>_SEM_ARQUIVO is set.
#include "testsupport/FakeLibraryRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

std::string gPasta;

int ResultadoSweda(const std::string& nome) {
  static std::map<std::string, std::pair<std::string, int>> listas;
  const std::string valor = fakelib::FakeAnswer(nome.c_str(), "");
  if (valor.empty()) return 1;
  auto& l = listas[nome];
  if (l.first != valor) l = {valor, 0};
  std::size_t inicio = 0;
  for (int i = 0; i < l.second; ++i) {
    const std::size_t barra = valor.find('|', inicio);
    if (barra == std::string::npos) break;
    inicio = barra + 1;
  }
  ++l.second;
  return std::atoi(valor.substr(inicio, valor.find('|', inicio) - inicio).c_str());
}

std::string TS(const char* s) { return s ? fakelib::Legivel(s) : std::string("nil"); }

int ChamadaSweda(const char* nome, const std::string& args, const char* arquivo) {
  fakelib::FakeRecord(std::string(nome) + "(" + args + ")");
  const int r = ResultadoSweda(nome);
  if (r == 1 && arquivo && *arquivo && fakelib::FakeAnswer((std::string(nome) + "_SEM_ARQUIVO").c_str(), "").empty()) {
    std::string caminho = arquivo;
    if (caminho.find('/') == std::string::npos) caminho = gPasta + caminho;
    if (FILE* f = std::fopen(caminho.c_str(), "wb")) {
      std::fputs(nome, f);
      std::fclose(f);
    }
  }
  return r;
}

}  // namespace

FAKE_API int ECF_AbreConnectC(int Zero, const char* Pasta) {
  gPasta = Pasta ? Pasta : "";
  return ChamadaSweda("ECF_AbreConnectC", std::to_string(Zero) + ", " + TS(Pasta), nullptr);
}

FAKE_API int ECF_DownloadMF(const char* Arquivo) { return ChamadaSweda("ECF_DownloadMF", TS(Arquivo), Arquivo); }

FAKE_API int ECF_DownloadMFD(const char* Arquivo, const char* Tipo, const char* Inicio, const char* Fim,
                             const char* Usuario) {
  return ChamadaSweda("ECF_DownloadMFD",
                      TS(Arquivo) + ", " + TS(Tipo) + ", " + TS(Inicio) + ", " + TS(Fim) + ", " + TS(Usuario), Arquivo);
}

FAKE_API int ECF_GeraRegistrosCAT52MFD(const char* Arquivo, const char* Dia) {
  return ChamadaSweda("ECF_GeraRegistrosCAT52MFD", TS(Arquivo) + ", " + TS(Dia), nullptr);
}

FAKE_API int ECF_ReproduzirMemoriaFiscalMFD(const char* Tipo, const char* Inicio, const char* Fim, const char* Arquivo,
                                            const char* ArquivoMF) {
  return ChamadaSweda("ECF_ReproduzirMemoriaFiscalMFD",
                      TS(Tipo) + ", " + TS(Inicio) + ", " + TS(Fim) + ", " + TS(Arquivo) + ", " + TS(ArquivoMF), Arquivo);
}

FAKE_API int ECF_FechaPortaSerial() { return ChamadaSweda("ECF_FechaPortaSerial", "", nullptr); }
