// Stand-in for the fiscal functions of the Daruma framework library.  Each
// entry point records its call ("name(arg, arg...)", out-buffers as
// "buf<length>") and answers TARV_FAKE_<name> (1 by default).  Out-buffers
// get TARV_FAKE_<name>_BUF (and _BUF2 for the second), information items
// TARV_FAKE_INFO_<item>; the last-command status is
// TARV_FAKE_STATUS_ERRO / TARV_FAKE_STATUS_AVISO.  Built a second time without
// rGerarRelatorio_ECF_Daruma (SEM_GERAR_RELATORIO).  A function that writes a
// file writes TARV_FAKE_<name>_ARQUIVO (a name) into the folder last set as
// START\LocalArquivos, with TARV_FAKE_<name>_CONTEUDO.  The key file named
// after "[EAD]" is recorded as "chave <mode> <first line>" or "chave ausente".
#include "testsupport/FakeLibraryRecorder.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

std::string& Pasta() {
  static std::string p;
  return p;
}

std::string Texto(const char* s) { return fakelib::Legivel(s); }

std::string Buf(const char* b) { return "buf" + std::to_string(b ? std::strlen(b) : 0); }

void Encher(char* buffer, const std::string& valor) {
  if (!buffer) return;
  const std::size_t n = std::min(std::strlen(buffer), valor.size());
  std::memcpy(buffer, valor.data(), n);
}

int Responder(const char* nome, const std::string& chamada) {
  fakelib::FakeRecord(chamada);
  return fakelib::FakeAnswerInt(nome, 1);
}

std::string Chave(const char* s) { return std::string(s ? s : ""); }

void GravarArquivo(const char* nome) {
  const std::string arquivo = fakelib::FakeAnswer((std::string(nome) + "_ARQUIVO").c_str(), "");
  if (arquivo.empty()) return;
  const std::string conteudo = fakelib::FakeAnswer((std::string(nome) + "_CONTEUDO").c_str(), "linha\r\n");
  if (FILE* f = std::fopen((Pasta() + arquivo).c_str(), "wb")) {
    std::fwrite(conteudo.data(), 1, conteudo.size(), f);
    std::fclose(f);
  }
}

void RegistrarChave(const char* relatorio) {
  const char* ead = relatorio ? std::strstr(relatorio, "[EAD]") : nullptr;
  if (!ead) return;
  const std::string caminho = ead + 5;
  struct stat st {};
  if (::stat(caminho.c_str(), &st) != 0) {
    fakelib::FakeRecord("chave ausente");
    return;
  }
  char modo[8];
  std::snprintf(modo, sizeof modo, "%o", unsigned(st.st_mode & 0777));
  std::string primeira;
  if (FILE* f = std::fopen(caminho.c_str(), "rb")) {
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n') primeira += char(c);
    std::fclose(f);
  }
  fakelib::FakeRecord("chave " + std::string(modo) + " " + primeira);
}

}  // namespace

#define ARGS1(a) "(" + Texto(a) + ")"
#define ARGS2(a, b) "(" + Texto(a) + ", " + Texto(b) + ")"
#define ARGS3(a, b, c) "(" + Texto(a) + ", " + Texto(b) + ", " + Texto(c) + ")"

#define SEM_ARGS(fn) \
  FAKE_API int fn() { return Responder(#fn, #fn "()"); }
#define UM_ARG(fn) \
  FAKE_API int fn(const char* a) { return Responder(#fn, std::string(#fn) + ARGS1(a)); }
#define DOIS_ARGS(fn) \
  FAKE_API int fn(const char* a, const char* b) { return Responder(#fn, std::string(#fn) + ARGS2(a, b)); }
#define TRES_ARGS(fn) \
  FAKE_API int fn(const char* a, const char* b, const char* c) { \
    return Responder(#fn, std::string(#fn) + ARGS3(a, b, c));      \
  }
#define UM_BUFFER(fn)                                                      \
  FAKE_API int fn(char* b) {                                               \
    const std::string chamada = std::string(#fn) + "(" + Buf(b) + ")";     \
    Encher(b, fakelib::FakeAnswer(#fn "_BUF", ""));                        \
    return Responder(#fn, chamada);                                        \
  }

SEM_ARGS(eBuscarPortaVelocidade_ECF_Daruma)
SEM_ARGS(rVerificarImpressoraLigada_ECF_Daruma)
SEM_ARGS(iCFAbrirPadrao_ECF_Daruma)
SEM_ARGS(iCFCancelar_ECF_Daruma)
SEM_ARGS(iCCDFechar_ECF_Daruma)
SEM_ARGS(iCCDSegundaVia_ECF_Daruma)
SEM_ARGS(eAbrirGaveta_ECF_Daruma)
SEM_ARGS(iRGFechar_ECF_Daruma)
SEM_ARGS(iLeituraX_ECF_Daruma)
SEM_ARGS(confHabilitarHorarioVerao_ECF_Daruma)
SEM_ARGS(confDesabilitarHorarioVerao_ECF_Daruma)
UM_ARG(eDefinirProduto_Daruma)
UM_ARG(eDefinirModoRegistro_Daruma)
TRES_ARGS(eCarregarBitmapPromocional_ECF_Daruma)
UM_ARG(iCFCancelarItem_ECF_Daruma)
UM_ARG(iCFEncerrarConfigMsg_ECF_Daruma)
UM_ARG(iCCDImprimirArquivo_ECF_Daruma)
UM_ARG(iRGAbrir_ECF_Daruma)
UM_ARG(iRGImprimirTexto_ECF_Daruma)
DOIS_ARGS(iCFTotalizarCupom_ECF_Daruma)
DOIS_ARGS(iCFEfetuarPagamentoFormatado_ECF_Daruma)
DOIS_ARGS(iSangria_ECF_Daruma)
DOIS_ARGS(iSuprimento_ECF_Daruma)
DOIS_ARGS(iReducaoZ_ECF_Daruma)
DOIS_ARGS(iMFLer_ECF_Daruma)
TRES_ARGS(iCFIdentificarConsumidor_ECF_Daruma)
TRES_ARGS(confCadastrar_ECF_Daruma)
UM_BUFFER(rCFSubTotal_ECF_Daruma)
UM_BUFFER(rLerRG_ECF_Daruma)
UM_BUFFER(rLerMeiosPagto_ECF_Daruma)
UM_BUFFER(rLerAliquotas_ECF_Daruma)
UM_BUFFER(rVerificarReducaoZ_ECF_Daruma)
UM_BUFFER(rCodigoModeloFiscal_ECF_Daruma)

FAKE_API int regAlterarValor_Daruma(const char* chave, const char* valor) {
  if (Chave(chave) == "START\\LocalArquivos") Pasta() = Chave(valor);
  return Responder("regAlterarValor_Daruma", "regAlterarValor_Daruma" ARGS2(chave, valor));
}

FAKE_API int regRetornaValorChave_DarumaFramework(const char* produto, const char* chave, char* b) {
  const std::string chamada = "regRetornaValorChave_DarumaFramework(" + Texto(produto) + ", " + Texto(chave) + ", " +
                              Buf(b) + ")";
  Encher(b, fakelib::FakeAnswer("regRetornaValorChave_DarumaFramework_BUF", ""));
  return Responder("regRetornaValorChave_DarumaFramework", chamada);
}

FAKE_API int rStatusUltimoCmdInt_ECF_Daruma(int* erro, int* aviso) {
  if (erro) *erro = fakelib::FakeAnswerInt("STATUS_ERRO", 0);
  if (aviso) *aviso = fakelib::FakeAnswerInt("STATUS_AVISO", 0);
  return Responder("rStatusUltimoCmdInt_ECF_Daruma", "rStatusUltimoCmdInt_ECF_Daruma()");
}

FAKE_API int rRetornarInformacao_ECF_Daruma(const char* item, char* b) {
  const std::string chamada = "rRetornarInformacao_ECF_Daruma(" + Texto(item) + ", " + Buf(b) + ")";
  Encher(b, fakelib::FakeAnswer(("INFO_" + Chave(item)).c_str(), ""));
  return Responder("rRetornarInformacao_ECF_Daruma", chamada);
}

FAKE_API int iCFVender_ECF_Daruma(const char* aliquota, const char* qtd, const char* preco, const char* tipo,
                                  const char* valor, const char* codigo, const char* unidade, const char* descricao) {
  return Responder("iCFVender_ECF_Daruma", "iCFVender_ECF_Daruma(" + Texto(aliquota) + ", " + Texto(qtd) + ", " +
                                               Texto(preco) + ", " + Texto(tipo) + ", " + Texto(valor) + ", " +
                                               Texto(codigo) + ", " + Texto(unidade) + ", " + Texto(descricao) + ")");
}

FAKE_API int rCFVerificarStatus_ECF_Daruma(char* b, int* status) {
  const std::string chamada = "rCFVerificarStatus_ECF_Daruma(" + Buf(b) + ")";
  Encher(b, fakelib::FakeAnswer("rCFVerificarStatus_ECF_Daruma_BUF", ""));
  if (status) *status = 0;
  return Responder("rCFVerificarStatus_ECF_Daruma", chamada);
}

FAKE_API int iCCDAbrir_ECF_Daruma(const char* forma, const char* parcelas, const char* coo, const char* valor,
                                  const char* cpf, const char* nome, const char* endereco) {
  return Responder("iCCDAbrir_ECF_Daruma", "iCCDAbrir_ECF_Daruma(" + Texto(forma) + ", " + Texto(parcelas) + ", " +
                                               Texto(coo) + ", " + Texto(valor) + ", " + Texto(cpf) + ", " +
                                               Texto(nome) + ", " + Texto(endereco) + ")");
}

FAKE_API int rDataHoraImpressora_ECF_Daruma(char* data, char* hora) {
  const std::string chamada = "rDataHoraImpressora_ECF_Daruma(" + Buf(data) + ", " + Buf(hora) + ")";
  Encher(data, fakelib::FakeAnswer("rDataHoraImpressora_ECF_Daruma_BUF", ""));
  Encher(hora, fakelib::FakeAnswer("rDataHoraImpressora_ECF_Daruma_BUF2", ""));
  return Responder("rDataHoraImpressora_ECF_Daruma", chamada);
}

FAKE_API int rRSAChavePublica_ECF_Daruma(const char* arquivo, char* modulo, char* expoente) {
  const std::string chamada =
      "rRSAChavePublica_ECF_Daruma(" + Texto(arquivo) + ", " + Buf(modulo) + ", " + Buf(expoente) + ")";
  Encher(modulo, fakelib::FakeAnswer("rRSAChavePublica_ECF_Daruma_BUF", ""));
  Encher(expoente, fakelib::FakeAnswer("rRSAChavePublica_ECF_Daruma_BUF2", ""));
  return Responder("rRSAChavePublica_ECF_Daruma", chamada);
}

FAKE_API int rGerarEspelhoMFD_ECF_Daruma(const char* tipo, const char* inicio, const char* fim) {
  const int r = Responder("rGerarEspelhoMFD_ECF_Daruma", "rGerarEspelhoMFD_ECF_Daruma" ARGS3(tipo, inicio, fim));
  GravarArquivo("rGerarEspelhoMFD_ECF_Daruma");
  return r;
}

#ifndef SEM_GERAR_RELATORIO
FAKE_API int rGerarRelatorio_ECF_Daruma(const char* relatorio, const char* tipo, const char* inicio, const char* fim) {
  const int r = Responder("rGerarRelatorio_ECF_Daruma", "rGerarRelatorio_ECF_Daruma(" + Texto(relatorio) + ", " +
                                                            Texto(tipo) + ", " + Texto(inicio) + ", " + Texto(fim) + ")");
  RegistrarChave(relatorio);
  GravarArquivo("rGerarRelatorio_ECF_Daruma");
  return r;
}
#endif

FAKE_API int iMFLerSerial_ECF_Daruma(const char* inicio, const char* fim) {
  const int r = Responder("iMFLerSerial_ECF_Daruma", "iMFLerSerial_ECF_Daruma" ARGS2(inicio, fim));
  GravarArquivo("iMFLerSerial_ECF_Daruma");
  return r;
}

FAKE_API int rGerarRelatorioOffline_ECF_Daruma(const char* relatorio, const char* tipo, const char* inicio,
                                               const char* fim, const char* mf, const char* mfd, const char* inf) {
  const int r = Responder("rGerarRelatorioOffline_ECF_Daruma",
                          "rGerarRelatorioOffline_ECF_Daruma(" + Texto(relatorio) + ", " + Texto(tipo) + ", " +
                              Texto(inicio) + ", " + Texto(fim) + ", " + Texto(mf) + ", " + Texto(mfd) + ", " +
                              Texto(inf) + ")");
  GravarArquivo("rGerarRelatorioOffline_ECF_Daruma");
  return r;
}

FAKE_API int rEfetuarDownloadMF_ECF_Daruma(const char* arquivo) {
  const int r = Responder("rEfetuarDownloadMF_ECF_Daruma", "rEfetuarDownloadMF_ECF_Daruma" ARGS1(arquivo));
  GravarArquivo("rEfetuarDownloadMF_ECF_Daruma");
  return r;
}

FAKE_API int rEfetuarDownloadMFD_ECF_Daruma(const char* tipo, const char* inicio, const char* fim,
                                            const char* arquivo) {
  const int r = Responder("rEfetuarDownloadMFD_ECF_Daruma", "rEfetuarDownloadMFD_ECF_Daruma(" + Texto(tipo) + ", " +
                                                                Texto(inicio) + ", " + Texto(fim) + ", " +
                                                                Texto(arquivo) + ")");
  GravarArquivo("rEfetuarDownloadMFD_ECF_Daruma");
  return r;
}
