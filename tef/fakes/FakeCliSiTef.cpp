// A stand-in of the SiTef client library for the tests.  It plays a script of
// dialogue steps and records every call.
//   TARV_FAKE_CLISITEF_CONFIG  result of the configuration (default 0)
//   TARV_FAKE_CLISITEF_INICIA  result of the start (default 10000)
//   TARV_FAKE_CLISITEF_LIBERAR a file: the final answer of a transaction is
//                              held (recording "CLISITEF_AGUARDANDO") until
//                              the file exists, and is the code it holds
//   TARV_FAKE_CLISITEF_SCRIPT  one step per line: command,field id,buffer
//                              ("\n" in the buffer is a line feed)
//   TARV_FAKE_CLISITEF_SCRIPTS scripts of the starts in turn, apart by a
//                              line "--" (the last one plays again);
//                              counted again whenever the text changes
//                              or is unset
//   TARV_FAKE_CLISITEF_FIM     result after the last step (default 0)
//   TARV_FAKE_CLISITEF_PINPAD  answer of the PIN-pad check (default 1)
// A call that answers -1 (cancel) ends the dialogue with -2.
#include "testsupport/FakeLibraryRecorder.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using fakelib::FakeAnswer;
using fakelib::FakeAnswerInt;
using fakelib::FakeRecord;

namespace {
struct Passo {
  int comando = 0, campo = 0;
  std::string buffer;
};
std::vector<Passo> passos;
std::size_t proximo = 0;

// The script of this start: the next of CLISITEF_SCRIPTS when set.
std::string ScriptDaVez() {
  static std::string visto;
  static std::size_t vez = 0;
  const std::string todos = FakeAnswer("CLISITEF_SCRIPTS", "");
  if (todos.empty()) {
    visto.clear();
    return FakeAnswer("CLISITEF_SCRIPT", "");
  }
  if (todos != visto) {
    visto = todos;
    vez = 0;
  }
  std::vector<std::string> scripts;
  std::size_t ini = 0;
  const std::string sep = "\n--\n";
  for (std::size_t p; (p = todos.find(sep, ini)) != std::string::npos; ini = p + sep.size())
    scripts.push_back(todos.substr(ini, p - ini));
  scripts.push_back(todos.substr(ini));
  const std::string& r = scripts[std::min(vez, scripts.size() - 1)];
  ++vez;
  return r;
}

std::vector<Passo> LerScript() {
  std::vector<Passo> r;
  const std::string s = ScriptDaVez();
  std::size_t ini = 0;
  while (ini < s.size()) {
    std::size_t fim = s.find('\n', ini);
    if (fim == std::string::npos) fim = s.size();
    const std::string linha = s.substr(ini, fim - ini);
    ini = fim + 1;
    if (linha.empty()) continue;
    const std::size_t a = linha.find(',');
    const std::size_t b = linha.find(',', a + 1);
    Passo p;
    p.comando = std::atoi(linha.substr(0, a).c_str());
    p.campo = std::atoi(linha.substr(a + 1, b - a - 1).c_str());
    std::string buf = b == std::string::npos ? std::string() : linha.substr(b + 1);
    std::string dec;
    for (std::size_t i = 0; i < buf.size(); ++i) {
      if (buf[i] == '\\' && i + 1 < buf.size() && buf[i + 1] == 'n') {
        dec += '\n';
        ++i;
      } else {
        dec += buf[i];
      }
    }
    p.buffer = dec;
    r.push_back(p);
  }
  return r;
}
std::string S(const char* p) { return p ? std::string(p) : std::string("(null)"); }
}  // namespace

extern "C" {

int ConfiguraIntSiTefInterativoEx(const char* ip, const char* loja, const char* terminal, short reservado,
                                  const char* parametros) {
  FakeRecord("Configura|" + S(ip) + "|" + S(loja) + "|" + S(terminal) + "|" + std::to_string(reservado) + "|" +
             S(parametros));
  return FakeAnswerInt("CLISITEF_CONFIG", 0);
}

int IniciaFuncaoSiTefInterativo(int funcao, const char* valor, const char* cupom, const char* data, const char* hora,
                                const char* operador, const char* restricoes) {
  FakeRecord("Inicia|" + std::to_string(funcao) + "|" + S(valor) + "|" + S(cupom) + "|" + S(data) + "|" + S(hora) +
             "|" + S(operador) + "|" + S(restricoes));
  passos = LerScript();
  proximo = 0;
  return FakeAnswerInt("CLISITEF_INICIA", 10000);
}

int ContinuaFuncaoSiTefInterativo(short* comando, int* campo, short* tamMin, short* tamMax, char* buffer, int tamanho,
                                  int continua) {
  const std::size_t n = strnlen(buffer, static_cast<std::size_t>(tamanho));
  FakeRecord("Continua|" + std::to_string(continua) + "|" + std::string(buffer, n) + "|" +
             std::to_string(tamanho) + (n == static_cast<std::size_t>(tamanho) ? "|SEM_ZERO" : ""));
  if (continua == -1) return -2;
  if (proximo >= passos.size())
    return fakelib::FakeAguardarArquivo("CLISITEF_LIBERAR", "CLISITEF_AGUARDANDO", FakeAnswerInt("CLISITEF_FIM", 0));
  const Passo& p = passos[proximo++];
  *comando = static_cast<short>(p.comando);
  *campo = p.campo;
  *tamMin = 0;
  *tamMax = 0;
  std::memset(buffer, 0, static_cast<std::size_t>(tamanho));
  std::memcpy(buffer, p.buffer.data(), std::min<std::size_t>(p.buffer.size(), static_cast<std::size_t>(tamanho)));
  return 10000;
}

void FinalizaFuncaoSiTefInterativo(short confirma, const char* cupom, const char* data, const char* hora,
                                   const char* parametros) {
  FakeRecord("Finaliza|" + std::to_string(confirma) + "|" + S(cupom) + "|" + S(data) + "|" + S(hora) + "|" +
             S(parametros));
}

int EscreveMensagemPermanentePinPad(const char* mensagem) {
  FakeRecord("MensagemPinPad|" + S(mensagem));
  return 0;
}

int ObtemQuantidadeTransacoesPendentes(const char* data, const char* cupom) {
  FakeRecord("Pendentes|" + S(data) + "|" + S(cupom));
  return 0;
}

int ValidaCampoCodigoEmBarras(const char* dados, short* tipo) {
  FakeRecord("ValidaCodigo|" + S(dados));
  if (tipo) *tipo = 1;
  return 0;
}

int EnviaRecebeSiTefDireto(short rede, short funcao, short offset, const char* tx, short tamTx, char* rx, short tamRx,
                           short* codigo, short, const char*, const char*, const char*, const char*, short confirmar) {
  FakeRecord("EnviaRecebe|" + std::to_string(rede) + "|" + std::to_string(funcao) + "|" + std::to_string(offset) +
             "|" + S(tx) + "|" + std::to_string(tamTx) + "|" + std::to_string(confirmar));
  const std::string r = FakeAnswer("CLISITEF_RX", "");
  std::memset(rx, 0, static_cast<std::size_t>(tamRx));
  std::memcpy(rx, r.data(), std::min<std::size_t>(r.size(), static_cast<std::size_t>(tamRx)));
  *codigo = 0;
  return static_cast<int>(r.size());
}

int VerificaPresencaPinPad() {
  FakeRecord("PresencaPinPad");
  return FakeAnswerInt("CLISITEF_PINPAD", 1);
}

}  // extern "C"
