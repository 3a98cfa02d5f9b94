// Stand-in for the Bematech fiscal printer library.  Each entry point
// records its call ("Name(arg, arg...)" without the prefix Bematech_FI_,
// out-buffers as "buf<length>") and answers TARV_FAKE_<Name> (1 by default).
// Out-buffers get TARV_FAKE_<Name>_BUF (_BUF2, _BUF3 for the second and third),
// an integer out-argument TARV_FAKE_<Name>_INT; the status bytes of
// RetornoImpressoraMFD are TARV_FAKE_ST1, _ST2, _ST3 (that call is not
// recorded).  Any answer may be "a|b|c": one item per call, the last one
// repeating (tarv_fake_reiniciar starts the lists again).
//
// Files: a function with TARV_FAKE_<Name>_ARQUIVO writes that name into the
// folder "Path" of BemaFI32.ini in TARV_PASTA_PROGRAMA, with
// TARV_FAKE_<Name>_CONTEUDO; DownloadMFD and FormatoDadosMFD write their
// target argument when TARV_FAKE_<Name>_CONTEUDO is set.  ArquivoMFD records
// the public key and whether the pair is one RSA key (never the private one).
//
// The printer component's driver: VersaoDll fills its buffer from
// TARV_FAKE_VersaoDll_BUF; ReloadINIFile records the section "Sistema" of the
// BemaFI32.ini beside this library (the file the library would read);
// EspelhoMFD, ArquivoMFDPath, DownloadMF, RelatorioSintegraMFD and
// GeraRegistrosSpedCompleto write their target when
// TARV_FAKE_<Name>_CONTEUDO is set.  Wide texts are UTF-16, recorded as
// UTF-8.  Of the two keys only whether both came is recorded ("chaves" or
// "sem chaves").
//
// Built four times: whole, without AlteraSimboloMoeda (SEM_ALTERA_SIMBOLO),
// without VendeItemArredondamentoMFD (SEM_VENDE_ARREDONDAMENTO) and without
// GeraRegistrosSpedCompleto (SEM_SPED).
#include "testsupport/FakeLibraryRecorder.h"

#include <openssl/bn.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

struct TLista {
  std::string valor;
  int chamada = 0;
};
std::map<std::string, TLista>& Listas() {
  static std::map<std::string, TLista> l;
  return l;
}

// The item of this call of a "a|b|c" answer.
std::string Proximo(const std::string& nome, const std::string& padrao) {
  const std::string valor = fakelib::FakeAnswer(nome.c_str(), "\x01");
  if (valor == "\x01") return padrao;
  TLista& l = Listas()[nome];
  if (l.valor != valor) l = TLista{valor, 0};
  std::size_t inicio = 0;
  for (int i = 0; i < l.chamada; ++i) {
    const std::size_t barra = valor.find('|', inicio);
    if (barra == std::string::npos) break;
    inicio = barra + 1;
  }
  ++l.chamada;
  const std::size_t fim = valor.find('|', inicio);
  return valor.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

int ProximoInt(const std::string& nome, int padrao) {
  const std::string v = Proximo(nome, "");
  return v.empty() ? padrao : std::atoi(v.c_str());
}

std::string T(const char* s) { return fakelib::Legivel(s); }
std::string Buf(const char* b) { return "buf" + std::to_string(b ? std::strlen(b) : 0); }

void Encher(char* buffer, const std::string& nome) {
  if (!buffer) return;
  const std::string valor = Proximo(nome, "");
  const std::size_t tamanho = std::strlen(buffer);
  const std::size_t n = std::min(tamanho, valor.size());
  std::memcpy(buffer, valor.data(), n);
  if (n < tamanho) buffer[n] = '\0';
}

int Responder(const char* nome, const std::string& chamada) {
  fakelib::FakeRecord(chamada);
  return ProximoInt(nome, 1);
}

// The folder "Path" of the settings file the program wrote.
std::string Pasta() {
  const char* p = std::getenv("TARV_PASTA_PROGRAMA");
  if (!p) return std::string();
  std::string pasta;
  if (FILE* f = std::fopen((std::string(p) + "/BemaFI32.ini").c_str(), "rb")) {
    char linha[1024];
    while (std::fgets(linha, sizeof linha, f)) {
      std::string l(linha);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      if (l.rfind("Path=", 0) == 0) pasta = l.substr(5);
    }
    std::fclose(f);
  }
  return pasta;
}

void Escrever(const std::string& caminho, const std::string& conteudo) {
  if (FILE* f = std::fopen(caminho.c_str(), "wb")) {
    std::fwrite(conteudo.data(), 1, conteudo.size(), f);
    std::fclose(f);
  }
}

void GravarArquivo(const std::string& nome) {
  const std::string arquivo = Proximo(nome + "_ARQUIVO", "");
  if (arquivo.empty()) return;
  Escrever(Pasta() + arquivo, Proximo(nome + "_CONTEUDO", "linha\r\n"));
}

void GravarAlvo(const std::string& nome, const char* alvo) {
  const std::string conteudo = Proximo(nome + "_CONTEUDO", "");
  if (!conteudo.empty() && alvo) Escrever(alvo, conteudo);
}

std::string Largo(const char16_t* s) {
  std::string r;
  for (; s && *s; ++s) {
    const unsigned c = *s;
    if (c < 0x80) {
      r += char(c);
    } else if (c < 0x800) {
      r += char(0xC0 | (c >> 6));
      r += char(0x80 | (c & 0x3F));
    } else {
      r += char(0xE0 | (c >> 12));
      r += char(0x80 | ((c >> 6) & 0x3F));
      r += char(0x80 | (c & 0x3F));
    }
  }
  return r;
}

std::string Chaves(const char* publica, const char* privada) {
  return publica && *publica && privada && *privada ? "chaves" : "sem chaves";
}

// The section "Sistema" of the settings file in this library's own folder.
std::string IniAoLado() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<void*>(&IniAoLado), &info) || !info.dli_fname) return "?";
  std::string pasta(info.dli_fname);
  pasta = pasta.substr(0, pasta.find_last_of('/') + 1);
  FILE* f = std::fopen((pasta + "BemaFI32.ini").c_str(), "rb");
  if (!f) return "sem BemaFI32.ini";
  std::string r;
  bool sistema = false;
  char linha[1024];
  while (std::fgets(linha, sizeof linha, f)) {
    std::string l(linha);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    if (!l.empty() && l[0] == '[') {
      sistema = l == "[Sistema]";
      continue;
    }
    if (sistema && !l.empty()) r += (r.empty() ? "" : "; ") + l;
  }
  std::fclose(f);
  return r;
}

// Whether (2^65537)^d mod n is 2: the two texts are one RSA key.
bool ParConfere(const char* publica, const char* privada) {
  BIGNUM *n = nullptr, *d = nullptr;
  BIGNUM* e = BN_new();
  BIGNUM* x = BN_new();
  BIGNUM* y = BN_new();
  BN_CTX* ctx = BN_CTX_new();
  bool ok = BN_hex2bn(&n, publica) == 256 && BN_hex2bn(&d, privada) == 256 && BN_set_word(e, 65537) &&
            BN_set_word(x, 2) && BN_mod_exp(y, x, e, n, ctx) && BN_mod_exp(y, y, d, n, ctx) && BN_is_word(y, 2);
  BN_free(n);
  BN_clear_free(d);
  BN_free(e);
  BN_free(x);
  BN_free(y);
  BN_CTX_free(ctx);
  return ok;
}

}  // namespace

FAKE_API void tarv_fake_reiniciar() { Listas().clear(); }

#define P(fn) "Bematech_FI_" #fn
#define SEM_ARGS(fn) \
  FAKE_API int Bematech_FI_##fn() { return Responder(#fn, #fn "()"); }
#define UM_TEXTO(fn) \
  FAKE_API int Bematech_FI_##fn(const char* a) { return Responder(#fn, std::string(#fn "(") + T(a) + ")"); }
#define DOIS_TEXTOS(fn)                                                              \
  FAKE_API int Bematech_FI_##fn(const char* a, const char* b) {                      \
    return Responder(#fn, std::string(#fn "(") + T(a) + ", " + T(b) + ")");         \
  }
#define TRES_TEXTOS(fn)                                                                  \
  FAKE_API int Bematech_FI_##fn(const char* a, const char* b, const char* c) {           \
    const int r = Responder(#fn, std::string(#fn "(") + T(a) + ", " + T(b) + ", " + T(c) + ")"); \
    GravarArquivo(#fn);                                                                  \
    return r;                                                                            \
  }
#define UM_BUFFER(fn)                                                    \
  FAKE_API int Bematech_FI_##fn(char* b) {                               \
    const std::string chamada = std::string(#fn "(") + Buf(b) + ")";     \
    Encher(b, #fn "_BUF");                                               \
    return Responder(#fn, chamada);                                      \
  }
#define DOIS_BUFFERS(fn)                                                                \
  FAKE_API int Bematech_FI_##fn(char* a, char* b) {                                     \
    const std::string chamada = std::string(#fn "(") + Buf(a) + ", " + Buf(b) + ")";    \
    Encher(a, #fn "_BUF");                                                              \
    Encher(b, #fn "_BUF2");                                                             \
    return Responder(#fn, chamada);                                                     \
  }
#define TRES_BUFFERS(fn)                                                                             \
  FAKE_API int Bematech_FI_##fn(char* a, char* b, char* c) {                                         \
    const std::string chamada = std::string(#fn "(") + Buf(a) + ", " + Buf(b) + ", " + Buf(c) + ")"; \
    Encher(a, #fn "_BUF");                                                                           \
    Encher(b, #fn "_BUF2");                                                                          \
    Encher(c, #fn "_BUF3");                                                                          \
    return Responder(#fn, chamada);                                                                  \
  }

#ifndef SEM_ALTERA_SIMBOLO
UM_TEXTO(AlteraSimboloMoeda)
#endif
UM_TEXTO(ProgramaAliquota)

TRES_TEXTOS(AbreCupomMFD)
TRES_TEXTOS(CancelaCupomMFD)
UM_TEXTO(CancelaItemGenerico)
FAKE_API int Bematech_FI_IniciaFechamentoCupomMFD(const char* a, const char* b, const char* c, const char* d) {
  return Responder("IniciaFechamentoCupomMFD",
                   "IniciaFechamentoCupomMFD(" + T(a) + ", " + T(b) + ", " + T(c) + ", " + T(d) + ")");
}
DOIS_TEXTOS(EfetuaFormaPagamento)
UM_TEXTO(TerminaFechamentoCupom)
UM_BUFFER(SubTotal)
TRES_TEXTOS(AbreComprovanteNaoFiscalVinculado)
UM_TEXTO(UsaComprovanteNaoFiscalVinculadoTEF)
SEM_ARGS(FechaComprovanteNaoFiscalVinculado)
UM_TEXTO(Sangria)
DOIS_TEXTOS(Suprimento)
UM_TEXTO(AbreRelatorioGerencialMFD)
UM_TEXTO(RelatorioGerencial)
SEM_ARGS(FechaRelatorioGerencial)
SEM_ARGS(AcionaGaveta)
SEM_ARGS(LeituraX)
DOIS_TEXTOS(ReducaoZ)
SEM_ARGS(VerificaImpressoraLigada)
UM_TEXTO(HabilitaDesabilitaRetornoEstendidoMFD)
DOIS_BUFFERS(DataHoraImpressora)
UM_BUFFER(DataMovimento)
UM_BUFFER(DataMovimentoUltimaReducaoMFD)
DOIS_BUFFERS(DataHoraReducao)
UM_BUFFER(DataHoraUltimoDocumentoMFD)
TRES_BUFFERS(DataHoraGravacaoUsuarioSWBasicoMFAdicional)
UM_BUFFER(NumeroCupom)
UM_BUFFER(ContadorCupomFiscalMFD)
UM_BUFFER(ContadorComprovantesCreditoMFD)
UM_BUFFER(NumeroIntervencoes)
UM_BUFFER(NumeroReducoes)
UM_BUFFER(NumeroOperacoesNaoFiscais)
UM_BUFFER(ContadorRelatoriosGerenciaisMFD)
UM_BUFFER(GrandeTotal)
UM_BUFFER(NumeroCaixa)
UM_BUFFER(NumeroSerieMFD)
UM_BUFFER(NumeroSubstituicoesProprietario)
UM_BUFFER(VersaoFirmwareMFD)
TRES_BUFFERS(MarcaModeloTipoImpressoraMFD)
UM_BUFFER(VerificaFormasPagamentoMFD)
UM_BUFFER(RetornoAliquotas)
UM_BUFFER(DadosUltimaReducaoMFD)
DOIS_BUFFERS(InicioFimGTsMFD)
TRES_TEXTOS(LeituraMemoriaFiscalDataMFD)
TRES_TEXTOS(LeituraMemoriaFiscalSerialDataMFD)
TRES_TEXTOS(LeituraMemoriaFiscalReducaoMFD)
TRES_TEXTOS(LeituraMemoriaFiscalSerialReducaoMFD)

FAKE_API int Bematech_FI_RetornoImpressoraMFD(int* ack, int* st1, int* st2, int* st3) {
  if (ack) *ack = 6;
  if (st1) *st1 = ProximoInt("ST1", 0);
  if (st2) *st2 = ProximoInt("ST2", 0);
  if (st3) *st3 = ProximoInt("ST3", 0);
  return 1;
}

FAKE_API int Bematech_FI_FlagsFiscais(int* flags) {
  if (flags) *flags = ProximoInt("FlagsFiscais_INT", 0);
  return Responder("FlagsFiscais", "FlagsFiscais()");
}

#ifndef SEM_VENDE_ARREDONDAMENTO
FAKE_API int Bematech_FI_VendeItemArredondamentoMFD(const char* codigo, const char* descricao, const char* aliquota,
                                                    const char* unidade, const char* qtd, const char* preco,
                                                    const char* acrescimo, const char* desconto, int arredonda) {
  return Responder("VendeItemArredondamentoMFD", "VendeItemArredondamentoMFD(" + T(codigo) + ", " + T(descricao) +
                                                     ", " + T(aliquota) + ", " + T(unidade) + ", " + T(qtd) + ", " +
                                                     T(preco) + ", " + T(acrescimo) + ", " + T(desconto) + ", " +
                                                     std::to_string(arredonda) + ")");
}
#endif

FAKE_API int Bematech_FI_VendeItemDepartamento(const char* codigo, const char* descricao, const char* aliquota,
                                               const char* preco, const char* qtd, const char* acrescimo,
                                               const char* desconto, const char* departamento, const char* unidade) {
  return Responder("VendeItemDepartamento", "VendeItemDepartamento(" + T(codigo) + ", " + T(descricao) + ", " +
                                                T(aliquota) + ", " + T(preco) + ", " + T(qtd) + ", " + T(acrescimo) +
                                                ", " + T(desconto) + ", " + T(departamento) + ", " + T(unidade) + ")");
}

FAKE_API int Bematech_FI_DownloadMFD(const char* alvo, const char* tipo, const char* inicio, const char* fim,
                                     const char* usuario) {
  const int r = Responder("DownloadMFD", "DownloadMFD(" + T(alvo) + ", " + T(tipo) + ", " + T(inicio) + ", " +
                                             T(fim) + ", " + T(usuario) + ")");
  GravarAlvo("DownloadMFD", alvo);
  return r;
}

FAKE_API int Bematech_FI_FormatoDadosMFD(const char* origem, const char* alvo, const char* formato, const char* tipo,
                                         const char* inicio, const char* fim, const char* usuario) {
  const int r = Responder("FormatoDadosMFD", "FormatoDadosMFD(" + T(origem) + ", " + T(alvo) + ", " + T(formato) +
                                                 ", " + T(tipo) + ", " + T(inicio) + ", " + T(fim) + ", " +
                                                 T(usuario) + ")");
  GravarAlvo("FormatoDadosMFD", alvo);
  return r;
}

FAKE_API int Bematech_FI_ArquivoMFD(const char* origem, const char* inicio, const char* fim, const char* tipo,
                                    const char* usuario, int geracao, const char* publica, const char* privada,
                                    int unico) {
  const int r = Responder("ArquivoMFD", "ArquivoMFD(" + T(origem) + ", " + T(inicio) + ", " + T(fim) + ", " +
                                            T(tipo) + ", " + T(usuario) + ", " + std::to_string(geracao) + ", " +
                                            T(publica) + ", " + (ParConfere(publica, privada) ? "par ok" : "par inválido") +
                                            ", " + std::to_string(unico) + ")");
  GravarArquivo("ArquivoMFD");
  return r;
}

// ---- The printer component's driver ----

UM_BUFFER(VersaoDll)
SEM_ARGS(AbrePortaSerial)
SEM_ARGS(FechaPortaSerial)

FAKE_API int Bematech_FI_ReloadINIFile() { return Responder("ReloadINIFile", "ReloadINIFile(" + IniAoLado() + ")"); }

FAKE_API int Bematech_FI_EspelhoMFD(const char* alvo, const char* inicio, const char* fim, const char* tipo,
                                    const char* usuario, const char* publica, const char* privada) {
  const int r = Responder("EspelhoMFD", "EspelhoMFD(" + T(alvo) + ", " + T(inicio) + ", " + T(fim) + ", " + T(tipo) +
                                            ", " + T(usuario) + ", " + Chaves(publica, privada) + ")");
  GravarAlvo("EspelhoMFD", alvo);
  return r;
}

FAKE_API int Bematech_FI_ArquivoMFDPath(int origem, const char* alvo, const char* inicio, const char* fim,
                                        const char* tipo, const char* usuario, int geracao, const char* publica,
                                        const char* privada, int unico) {
  const int r = Responder("ArquivoMFDPath", "ArquivoMFDPath(" + std::to_string(origem) + ", " + T(alvo) + ", " +
                                                T(inicio) + ", " + T(fim) + ", " + T(tipo) + ", " + T(usuario) + ", " +
                                                std::to_string(geracao) + ", " + Chaves(publica, privada) + ", " +
                                                std::to_string(unico) + ")");
  GravarAlvo("ArquivoMFDPath", alvo);
  return r;
}

FAKE_API int Bematech_FI_DownloadMF(const char* alvo) {
  const int r = Responder("DownloadMF", "DownloadMF(" + T(alvo) + ")");
  GravarAlvo("DownloadMF", alvo);
  return r;
}

FAKE_API int Bematech_FI_GeraRegistrosCAT52MFD(const char* origem, const char* data) {
  return Responder("GeraRegistrosCAT52MFD", "GeraRegistrosCAT52MFD(" + T(origem) + ", " + T(data) + ")");
}

FAKE_API int Bematech_FI_RelatorioSintegraMFD(int tipo, const char16_t* alvo, const char16_t* mes,
                                              const char16_t* ano, const char16_t* razao, const char16_t* endereco,
                                              const char16_t* numero, const char16_t* complemento,
                                              const char16_t* bairro, const char16_t* cidade, const char16_t* cep,
                                              const char16_t* telefone, const char16_t* fax,
                                              const char16_t* contato) {
  std::string chamada = "RelatorioSintegraMFD(" + std::to_string(tipo);
  for (const char16_t* t : {alvo, mes, ano, razao, endereco, numero, complemento, bairro, cidade, cep, telefone, fax,
                            contato})
    chamada += ", " + Largo(t);
  const int r = Responder("RelatorioSintegraMFD", chamada + ")");
  GravarAlvo("RelatorioSintegraMFD", Largo(alvo).c_str());
  return r;
}

#ifndef SEM_SPED
FAKE_API int Bematech_FI_GeraRegistrosSpedCompleto(int origem, const char16_t* alvo, const char16_t* inicio,
                                                   const char16_t* fim, const char16_t* perfil,
                                                   const char16_t* cfop, const char16_t* cst,
                                                   const char16_t* icms, const char16_t* reducao,
                                                   const char16_t* nome, const char16_t* codigo) {
  std::string chamada = "GeraRegistrosSpedCompleto(" + std::to_string(origem);
  for (const char16_t* t : {alvo, inicio, fim, perfil, cfop, cst, icms, reducao, nome, codigo}) chamada += ", " + Largo(t);
  const int r = Responder("GeraRegistrosSpedCompleto", chamada + ")");
  GravarAlvo("GeraRegistrosSpedCompleto", Largo(alvo).c_str());
  return r;
}
#endif
