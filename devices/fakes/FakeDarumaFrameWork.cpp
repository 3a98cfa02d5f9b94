// Stand-in for the Daruma framework library: a few of its entry points,
// each recording its call and answering from TARV_FAKE_<entry point>
// (1 = success by default).  Built once more without iLeituraX_ECF_Daruma.
#include "testsupport/FakeLibraryRecorder.h"

#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {
std::string Texto(const char* s) { return fakelib::Legivel(s); }
int Responder(const char* nome, const std::string& chamada) {
  fakelib::FakeRecord(chamada);
  return fakelib::FakeAnswerInt(nome, 1);
}
}  // namespace

FAKE_API int eBuscarPortaVelocidade_DUAL_DarumaFramework() {
  return Responder("eBuscarPortaVelocidade_DUAL_DarumaFramework", "eBuscarPortaVelocidade_DUAL_DarumaFramework()");
}

FAKE_API int iImprimirTexto_DUAL_DarumaFramework(const char* texto, int tamanho) {
  return Responder("iImprimirTexto_DUAL_DarumaFramework",
                   "iImprimirTexto_DUAL_DarumaFramework(" + Texto(texto) + ", " + std::to_string(tamanho) + ")");
}

FAKE_API int iEnviarBMP_DUAL_DarumaFramework(const char* arquivo) {
  return Responder("iEnviarBMP_DUAL_DarumaFramework", "iEnviarBMP_DUAL_DarumaFramework(" + Texto(arquivo) + ")");
}

FAKE_API int iAcionarGaveta_DUAL_DarumaFramework() {
  return Responder("iAcionarGaveta_DUAL_DarumaFramework", "iAcionarGaveta_DUAL_DarumaFramework()");
}

FAKE_API int eBuscarPortaVelocidade_ECF_Daruma() {
  return Responder("eBuscarPortaVelocidade_ECF_Daruma", "eBuscarPortaVelocidade_ECF_Daruma()");
}

#ifndef FAKE_SEM_LEITURAX
FAKE_API int iLeituraX_ECF_Daruma() { return Responder("iLeituraX_ECF_Daruma", "iLeituraX_ECF_Daruma()"); }
#endif
