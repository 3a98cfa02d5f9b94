// Stand-in for the SAT device library: the fifteen exports, each recording
// its call (arguments in order) and answering TARV_FAKE_<export>; the text
// "{sessao}" in an answer becomes the session number received and
// "{consulta}" the queried session.  An answer of "NULL" returns a null
// pointer.  Built once more without ExtrairLogs.
#include "testsupport/FakeLibraryRecorder.h"

#include <string>

// C linkage keeps each export's name unmangled, so a caller that loads the library at run time
// finds it by its plain name; default visibility keeps it exported even in a build that hides
// symbols.
#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {
// A null argument is recorded as "(null)", because building a std::string from a null pointer is
// undefined, and so that null and empty text stay apart in the record.
std::string Arg(const char* s) { return s ? std::string(s) : std::string("(null)"); }

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not expanded again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
void Trocar(std::string& s, const std::string& de, const std::string& para) {
  for (std::size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size())) s.replace(p, de.size(), para);
}

// The call is recorded before the answer is looked up, so one answered with a null pointer still
// leaves its trace. For session 123 the text handed to FakeAnswer is "123|00000|".
const char* Responder(const char* nome, const std::string& chamada, int sessao, int consulta = 0) {
  // The returned pointer points into this buffer, so it has to outlive the call. All exports share
  // it, one per thread: an answer lasts until the next export called on the same thread, and the
  // caller must copy it before that and not free it.
  static thread_local std::string resposta;
  fakelib::FakeRecord(chamada);
  resposta = fakelib::FakeAnswer(nome, std::to_string(sessao) + "|00000|");
  // Only an answer that is exactly "NULL" counts; the word inside a longer text is returned as
  // text.
  if (resposta == "NULL") return nullptr;
  Trocar(resposta, "{sessao}", std::to_string(sessao));
  Trocar(resposta, "{consulta}", std::to_string(consulta));
  return resposta.c_str();
}
std::string S(int v) { return std::to_string(v); }
}  // namespace

FAKE_API const char* AssociarAssinatura(int s, const char* cod, const char* cnpj, const char* assin) {
  return Responder("AssociarAssinatura", "AssociarAssinatura(" + S(s) + "," + Arg(cod) + "," + Arg(cnpj) + "," + Arg(assin) + ")", s);
}
// Numbers are recorded in decimal and texts without quotes or escapes, for example
// "AtivarSAT(7,1,abc,(null),35)".
FAKE_API const char* AtivarSAT(int s, int sub, const char* cod, const char* cnpj, int uf) {
  return Responder("AtivarSAT", "AtivarSAT(" + S(s) + "," + S(sub) + "," + Arg(cod) + "," + Arg(cnpj) + "," + S(uf) + ")", s);
}
FAKE_API const char* AtualizarSoftwareSAT(int s, const char* cod) {
  return Responder("AtualizarSoftwareSAT", "AtualizarSoftwareSAT(" + S(s) + "," + Arg(cod) + ")", s);
}
FAKE_API const char* BloquearSAT(int s, const char* cod) {
  return Responder("BloquearSAT", "BloquearSAT(" + S(s) + "," + Arg(cod) + ")", s);
}
FAKE_API const char* CancelarUltimaVenda(int s, const char* cod, const char* chave, const char* dados) {
  return Responder("CancelarUltimaVenda", "CancelarUltimaVenda(" + S(s) + "," + Arg(cod) + "," + Arg(chave) + "," + Arg(dados) + ")", s);
}
FAKE_API const char* ComunicarCertificadoICPBRASIL(int s, const char* cod, const char* cert) {
  return Responder("ComunicarCertificadoICPBRASIL", "ComunicarCertificadoICPBRASIL(" + S(s) + "," + Arg(cod) + "," + Arg(cert) + ")", s);
}
FAKE_API const char* ConfigurarInterfaceDeRede(int s, const char* cod, const char* dados) {
  return Responder("ConfigurarInterfaceDeRede", "ConfigurarInterfaceDeRede(" + S(s) + "," + Arg(cod) + "," + Arg(dados) + ")", s);
}
// The one export that passes a queried session on: with s 7 and consulta 5, "{sessao}" becomes 7
// and "{consulta}" becomes 5. Elsewhere "{consulta}" becomes 0.
FAKE_API const char* ConsultarNumeroSessao(int s, const char* cod, int consulta) {
  return Responder("ConsultarNumeroSessao", "ConsultarNumeroSessao(" + S(s) + "," + Arg(cod) + "," + S(consulta) + ")", s, consulta);
}
FAKE_API const char* ConsultarSAT(int s) { return Responder("ConsultarSAT", "ConsultarSAT(" + S(s) + ")", s); }
FAKE_API const char* ConsultarStatusOperacional(int s, const char* cod) {
  return Responder("ConsultarStatusOperacional", "ConsultarStatusOperacional(" + S(s) + "," + Arg(cod) + ")", s);
}
FAKE_API const char* DesbloquearSAT(int s, const char* cod) {
  return Responder("DesbloquearSAT", "DesbloquearSAT(" + S(s) + "," + Arg(cod) + ")", s);
}
FAKE_API const char* EnviarDadosVenda(int s, const char* cod, const char* dados) {
  return Responder("EnviarDadosVenda", "EnviarDadosVenda(" + S(s) + "," + Arg(cod) + "," + Arg(dados) + ")", s);
}
#ifndef FAKE_SEM_EXTRAIRLOGS
// With FAKE_SEM_EXTRAIRLOGS defined the symbol does not exist at all, so a lookup by name fails
// instead of getting an answer.
FAKE_API const char* ExtrairLogs(int s, const char* cod) {
  return Responder("ExtrairLogs", "ExtrairLogs(" + S(s) + "," + Arg(cod) + ")", s);
}
#endif
FAKE_API const char* TesteFimAFim(int s, const char* cod, const char* dados) {
  return Responder("TesteFimAFim", "TesteFimAFim(" + S(s) + "," + Arg(cod) + "," + Arg(dados) + ")", s);
}
FAKE_API const char* TrocarCodigoDeAtivacao(int s, const char* cod, int opcao, const char* novo, const char* conf) {
  return Responder("TrocarCodigoDeAtivacao", "TrocarCodigoDeAtivacao(" + S(s) + "," + Arg(cod) + "," + S(opcao) + "," + Arg(novo) + "," + Arg(conf) + ")", s);
}
