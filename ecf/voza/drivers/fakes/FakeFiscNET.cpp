// Stand-in for the makers' libraries of FiscNET printers.  Built once per
// library (FAKE_GERADOR "DLLG2_Gerador.dll", FAKE_ELGIN "Elgin.dll",
// FAKE_LEITURA "Leitura.dll", FAKE_ATO17 "ATO17.dll"; FAKE_SEM_FORMATO
// leaves Elgin_FormatoDadosMFD out).  Each entry point records its call as
// "Name(arg, arg...)" (a null text as "nil", a character code as the
// character) and answers TARV_FAKE_<Name> ("a|b|c": one item per call, the
// last one repeating), by default the library's success value.  On success
// it writes the file it is asked for with "<Name>" as content, unless
// TARV_FAKE_<Name>_SEM_ARQUIVO is set.
#include "testsupport/FakeLibraryRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

struct TListaFiscNET {
  std::string valor;
  int chamada = 0;
};

int Resultado(const std::string& nome, int padrao) {
  static std::map<std::string, TListaFiscNET> listas;
  const std::string valor = fakelib::FakeAnswer(nome.c_str(), "");
  if (valor.empty()) return padrao;
  TListaFiscNET& l = listas[nome];
  if (l.valor != valor) l = TListaFiscNET{valor, 0};
  std::size_t inicio = 0;
  for (int i = 0; i < l.chamada; ++i) {
    const std::size_t barra = valor.find('|', inicio);
    if (barra == std::string::npos) break;
    inicio = barra + 1;
  }
  ++l.chamada;
  return std::atoi(valor.substr(inicio, valor.find('|', inicio) - inicio).c_str());
}

std::string T(const char* s) { return s ? fakelib::Legivel(s) : std::string("nil"); }
std::string C(int c) { return std::string(1, static_cast<char>(c)); }

int Chamada(const char* nome, const std::string& args, int sucesso, const char* arquivo) {
  fakelib::FakeRecord(std::string(nome) + "(" + args + ")");
  const int r = Resultado(nome, sucesso);
  if (r == sucesso && arquivo && fakelib::FakeAnswer((std::string(nome) + "_SEM_ARQUIVO").c_str(), "").empty()) {
    if (FILE* f = std::fopen(arquivo, "wb")) {
      std::fputs(nome, f);
      std::fclose(f);
    }
  }
  return r;
}

}  // namespace

#ifdef FAKE_GERADOR
FAKE_API int Gera_AtoCotepe1704_Periodo_MFD(const char* Porta, const char* Modelo, const char* Arquivo,
                                            const char* Inicio, const char* Fim) {
  return Chamada("Gera_AtoCotepe1704_Periodo_MFD",
                 T(Porta) + ", " + T(Modelo) + ", " + T(Arquivo) + ", " + T(Inicio) + ", " + T(Fim), 0, Arquivo);
}
FAKE_API int Gera_AtoCotepe1704_Periodo_MF(const char* Porta, const char* Modelo, const char* Arquivo,
                                           const char* Inicio, const char* Fim) {
  return Chamada("Gera_AtoCotepe1704_Periodo_MF",
                 T(Porta) + ", " + T(Modelo) + ", " + T(Arquivo) + ", " + T(Inicio) + ", " + T(Fim), 0, Arquivo);
}
FAKE_API int Gera_PAF(const char* Porta, const char* Modelo, const char* Arquivo, const char* Inicio,
                      const char* Fim) {
  return Chamada("Gera_PAF", T(Porta) + ", " + T(Modelo) + ", " + T(Arquivo) + ", " + T(Inicio) + ", " + T(Fim), 0,
                 Arquivo);
}
#endif

#ifdef FAKE_ELGIN
FAKE_API int Elgin_AbrePortaSerial() { return Chamada("Elgin_AbrePortaSerial", "", 1, nullptr); }
FAKE_API int Elgin_FechaPortaSerial() { return Chamada("Elgin_FechaPortaSerial", "", 1, nullptr); }
FAKE_API int Elgin_DownloadMFD(const char* Arquivo, const char* Tipo, const char* Inicio, const char* Fim,
                               const char* Usuario) {
  return Chamada("Elgin_DownloadMFD",
                 T(Arquivo) + ", " + T(Tipo) + ", " + T(Inicio) + ", " + T(Fim) + ", " + T(Usuario), 1, Arquivo);
}
#ifndef FAKE_SEM_FORMATO
FAKE_API int Elgin_FormatoDadosMFD(const char* Origem, const char* Destino, const char* Formato, const char* Tipo,
                                   const char* Inicio, const char* Fim, const char* Usuario) {
  return Chamada("Elgin_FormatoDadosMFD",
                 T(Origem) + ", " + T(Destino) + ", " + T(Formato) + ", " + T(Tipo) + ", " + T(Inicio) + ", " +
                     T(Fim) + ", " + T(Usuario),
                 1, Destino);
}
#endif
FAKE_API int Elgin_LeMemoriasBinario(const char* Arquivo, const char* NumeroSerie, int Sempre) {
  return Chamada("Elgin_LeMemoriasBinario", T(Arquivo) + ", " + T(NumeroSerie) + ", " + std::to_string(Sempre), 1,
                 Arquivo);
}
FAKE_API int Elgin_GeraArquivoATO17Binario(const char* Binario, const char* Destino, const char* Inicio,
                                           const char* Fim, int TipoPeriodo, const char* Usuario,
                                           const char* TipoGeracao) {
  return Chamada("Elgin_GeraArquivoATO17Binario",
                 T(Binario) + ", " + T(Destino) + ", " + T(Inicio) + ", " + T(Fim) + ", " + C(TipoPeriodo) + ", " +
                     T(Usuario) + ", " + T(TipoGeracao),
                 1, Destino);
}
#endif

#ifdef FAKE_LEITURA
FAKE_API int DLLReadLeMemorias(const char* Porta, const char* Binario, const char* NumeroSerie, int Um) {
  return Chamada("DLLReadLeMemorias", T(Porta) + ", " + T(Binario) + ", " + T(NumeroSerie) + ", " + C(Um), 0,
                 Binario);
}
#endif

#ifdef FAKE_ATO17
FAKE_API int DLLATO17GeraArquivo(const char* Binario, const char* Destino, const char* Inicio, const char* Fim,
                                 int TipoPeriodo, const char* Um, const char* TipoGeracao) {
  return Chamada("DLLATO17GeraArquivo",
                 T(Binario) + ", " + T(Destino) + ", " + T(Inicio) + ", " + T(Fim) + ", " + C(TipoPeriodo) + ", " +
                     T(Um) + ", " + T(TipoGeracao),
                 0, Destino);
}
#endif
