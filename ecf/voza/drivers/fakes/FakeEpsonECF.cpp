// Stand-in for Epson's library InterfaceEpson.dll.  Each entry point records
// its call as "Name(arg, arg...)" and returns TARV_FAKE_<Name> (0 by
// default).  EPSON_Send_From_FileEXX answers a command "CODE|EXT|..." with
// TARV_FAKE_EPSON_<CODE> ("<20 status characters>|:|data"; by default a free
// printer and no data).  The file entries write the file they are asked for
// with "<Name>" as content, unless TARV_FAKE_<Name>_SEM_ARQUIVO is set.
#include "testsupport/FakeLibraryRecorder.h"

#include <cstdio>
#include <cstring>
#include <string>

// C linkage keeps the names unmangled, so they can be looked up by name in the loaded library;
// default visibility exports them even in a build that hides symbols.
#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

// A null argument is recorded as nil, since building a std::string from a null pointer is
// undefined.
std::string TE(const char* s) { return s ? fakelib::Legivel(s) : std::string("nil"); }

// With the _SEM_ARQUIVO answer set, the entry still returns its code but leaves no file, so
// success without a file can be played. An existing file is overwritten.
void EscreveEpson(const char* nome, const std::string& caminho) {
  if (!fakelib::FakeAnswer((std::string(nome) + "_SEM_ARQUIVO").c_str(), "").empty()) return;
  if (FILE* f = std::fopen(caminho.c_str(), "wb")) {
    std::fputs(nome, f);
    std::fclose(f);
  }
}

// The call is recorded before its answer is looked up, so calls told to fail appear in the record
// too.
int ChamadaEpson(const char* nome, const std::string& args) {
  fakelib::FakeRecord(std::string(nome) + "(" + args + ")");
  return fakelib::FakeAnswerInt(nome, 0);
}

}  // namespace

FAKE_API int EPSON_Serial_Abrir_Porta(int Baud, int Porta) {
  return ChamadaEpson("EPSON_Serial_Abrir_Porta", std::to_string(Baud) + ", " + std::to_string(Porta));
}

FAKE_API int EPSON_Serial_Fechar_Porta() { return ChamadaEpson("EPSON_Serial_Fechar_Porta", ""); }

FAKE_API int EPSON_Config_Habilita_EAD(int Flag) {
  return ChamadaEpson("EPSON_Config_Habilita_EAD", std::to_string(Flag));
}

FAKE_API int EPSON_Send_From_FileEXX(const char* Comando, char* Status, char* Dados) {
  const int r = ChamadaEpson("EPSON_Send_From_FileEXX", TE(Comando));
  // The first four characters of the command pick the answer; a null command gives an empty code.
  const std::string codigo = std::string(Comando ? Comando : "").substr(0, 4);
  const std::string resposta =
      fakelib::FakeAnswer(("EPSON_" + codigo).c_str(), "000000000000C0000000|:|");
  const std::size_t sep = resposta.find("|:|");
  // An answer without the separator is all status and no data.
  const std::string st = resposta.substr(0, sep == std::string::npos ? resposta.size() : sep);
  const std::string dados = sep == std::string::npos ? std::string() : resposta.substr(sep + 3);
  // strncpy fills the rest with zeros, so the caller's buffers must hold the full 21 and 4097
  // bytes even for short answers. Longer text is cut there.
  std::strncpy(Status, st.c_str(), 20);
  Status[20] = '\0';
  std::strncpy(Dados, dados.c_str(), 4096);
  Dados[4096] = '\0';
  return r;
}

FAKE_API int EPSON_Obter_Dados_MF_MFD(const char* Inicio, const char* Fim, int Tipo, int Documentos, int TipoA,
                                      int TipoB, const char* Prefixo) {
  const int r = ChamadaEpson("EPSON_Obter_Dados_MF_MFD", TE(Inicio) + ", " + TE(Fim) + ", " + std::to_string(Tipo) +
                                                             ", " + std::to_string(Documentos) + ", " +
                                                             std::to_string(TipoA) + ", " + std::to_string(TipoB) +
                                                             ", " + TE(Prefixo));
  // TipoA chooses the suffix: with the prefix /tmp/a, 0 writes /tmp/a_ESP.txt and other values
  // /tmp/a_CTP.txt. A non-zero return writes nothing.
  if (r == 0 && Prefixo) EscreveEpson("EPSON_Obter_Dados_MF_MFD", std::string(Prefixo) + (TipoA == 0 ? "_ESP.txt" : "_CTP.txt"));
  return r;
}

FAKE_API int EPSON_Obter_Arquivos_Binarios(const char* Inicio, const char* Fim, int Tipo, const char* ArquivoMF,
                                           const char* ArquivoMFD) {
  const int r = ChamadaEpson("EPSON_Obter_Arquivos_Binarios", TE(Inicio) + ", " + TE(Fim) + ", " +
                                                                  std::to_string(Tipo) + ", " + TE(ArquivoMF) + ", " +
                                                                  TE(ArquivoMFD));
  // ArquivoMF is only recorded; the file is written at ArquivoMFD.
  if (r == 0 && ArquivoMFD) EscreveEpson("EPSON_Obter_Arquivos_Binarios", ArquivoMFD);
  return r;
}

FAKE_API int EPSON_Obter_Arquivo_Binario_MF(const char* Arquivo) {
  const int r = ChamadaEpson("EPSON_Obter_Arquivo_Binario_MF", TE(Arquivo));
  // The content is the entry's own name, which tells a file made here from one made by the MFD
  // entry below.
  if (r == 0 && Arquivo) EscreveEpson("EPSON_Obter_Arquivo_Binario_MF", Arquivo);
  return r;
}

FAKE_API int EPSON_Obter_Arquivo_Binario_MFD(const char* Arquivo) {
  const int r = ChamadaEpson("EPSON_Obter_Arquivo_Binario_MFD", TE(Arquivo));
  if (r == 0 && Arquivo) EscreveEpson("EPSON_Obter_Arquivo_Binario_MFD", Arquivo);
  return r;
}
