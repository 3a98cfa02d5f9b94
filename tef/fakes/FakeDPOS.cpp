// A stand-in of the D-TEF client library for the tests.  It records the
// buffers of every call, writes the control number, the two log layouts and
// leaves receipt files in a folder.
//   TARV_FAKE_DPOS_RET       result of the calls (default 0)
//   TARV_FAKE_DPOS_RET_DEBITO  results of a debit's calls by instalment, "0,11,0"
//   TARV_FAKE_DPOS_CONTROLE  control number written back (default 000123)
//   TARV_FAKE_DPOS_CUPOM     folder of the receipt files (none: no file)
//   TARV_FAKE_DPOS_TEXTO     receipt text ("\n" is a line feed)
//   TARV_FAKE_DPOS_LOG, TARV_FAKE_DPOS_LOGEXT  the normal and extended logs
//   TARV_FAKE_DPOS_LIBERAR   a file: a payment call records "DPOS_AGUARDANDO"
//                            and answers only once the file exists, with the
//                            code it holds (a library late or silent)
// Built with FAKE_DPOS_PARCIAL it exports only the day start and end and
// FinalizaTransacao.
#include "testsupport/FakeLibraryRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using fakelib::FakeAnswer;
using fakelib::FakeAnswerInt;
using fakelib::FakeRecord;

namespace {
std::string S(const char* p) { return p ? std::string(p) : std::string("(null)"); }
int Ret() { return FakeAnswerInt("DPOS_RET", 0); }
std::string Decodificar(const std::string& s) {
  std::string d;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      d += "\r\n";
      ++i;
    } else {
      d += s[i];
    }
  }
  return d;
}
void Arquivo(const std::string& nome) {
  const std::string pasta = FakeAnswer("DPOS_CUPOM", "");
  if (pasta.empty()) return;
  if (FILE* f = std::fopen((pasta + "/" + nome).c_str(), "wb")) {
    const std::string t = Decodificar(FakeAnswer("DPOS_TEXTO", "COMPROVANTE"));
    std::fwrite(t.data(), 1, t.size(), f);
    std::fclose(f);
  }
}
void Controle(char* buffer) {
  const std::string c = FakeAnswer("DPOS_CONTROLE", "000123");
  std::strcpy(buffer, c.c_str());
  Arquivo(c + "." + FakeAnswer("DPOS_PDV", "001"));
}
}  // namespace

extern "C" {

int FinalizaTransacao() {
  FakeRecord("FinalizaTransacao");
  return Ret();
}
int InicializaDPOS() {
  FakeRecord("InicializaDPOS");
  return 0;
}
void FinalizaDPOS() { FakeRecord("FinalizaDPOS"); }

#ifndef FAKE_DPOS_PARCIAL
int ConfirmaCartaoCredito(char* c) {
  FakeRecord("ConfirmaCartaoCredito|" + S(c));
  return Ret();
}
int ConfirmaCartaoDebito(char* c) {
  FakeRecord("ConfirmaCartaoDebito|" + S(c));
  return Ret();
}
int ConfirmaCartaoVoucher(char* c) {
  FakeRecord("ConfirmaCartaoVoucher|" + S(c));
  return Ret();
}
int TransacaoCancelamentoPagamento(char* c) {
  FakeRecord("TransacaoCancelamentoPagamento|" + S(c));
  Controle(c);
  return Ret();
}
int TransacaoConsultaParcelas(char* c) {
  FakeRecord("TransacaoConsultaParcelas|" + S(c));
  return Ret();
}
int TransacaoResumoVendas(char* c) {
  FakeRecord("TransacaoResumoVendas|" + S(c));
  return Ret();
}
int TransacaoReimpressaoCupom() {
  FakeRecord("TransacaoReimpressaoCupom");
  Arquivo("ULTIMO.PRN");
  return Ret();
}
int ConfirmaCartao(char* c) {
  FakeRecord("ConfirmaCartao|" + S(c));
  return Ret();
}
void ObtemLogUltimaTransacao(char* log) {
  const bool estendido = std::string(log) == "LOGESTENDIDO";
  FakeRecord(std::string("ObtemLogUltimaTransacao|") + (estendido ? "LOGESTENDIDO" : ""));
  const std::string v = FakeAnswer(estendido ? "DPOS_LOGEXT" : "DPOS_LOG", "");
  std::strncpy(log, v.c_str(), 266);
  log[266] = 0;
}
int TransacaoCartaoCreditoCompleta(char* valor, char* cupom, char* controle, char* operacao, char* parcelas,
                                   char* zero, char* taxa, char* flag, char* reservado) {
  FakeRecord("TransacaoCartaoCreditoCompleta|" + S(valor) + "|" + S(cupom) + "|" + S(controle) + "|" + S(operacao) +
             "|" + S(parcelas) + "|" + S(zero) + "|" + S(taxa) + "|" + S(flag) + "|" + S(reservado));
  const int r = fakelib::FakeAguardarArquivo("DPOS_LIBERAR", "DPOS_AGUARDANDO", Ret());
  if (r != 11) Controle(controle);
  return r;
}
int TransacaoCartaoDebitoCompleta(char* valor, char* cupom, char* controle, char* operacao, char* parcelas,
                                  char* parcela, char* data, char* zero, char* taxa, char* flag, char* reservado) {
  FakeRecord("TransacaoCartaoDebitoCompleta|" + S(valor) + "|" + S(cupom) + "|" + S(controle) + "|" + S(operacao) +
             "|" + S(parcelas) + "|" + S(parcela) + "|" + S(data) + "|" + S(zero) + "|" + S(taxa) + "|" + S(flag) +
             "|" + S(reservado));
  // TARV_FAKE_DPOS_RET_DEBITO "0,11,0": the answer of each instalment's call.
  int r = Ret();
  const std::string seq = FakeAnswer("DPOS_RET_DEBITO", "");
  if (!seq.empty()) {
    int n = std::atoi(parcela);
    std::size_t ini = 0;
    while (--n > 0 && ini != std::string::npos) {
      ini = seq.find(',', ini);
      if (ini != std::string::npos) ++ini;
    }
    if (ini != std::string::npos) r = std::atoi(seq.c_str() + ini);
  }
  if (r != 11) Controle(controle);
  return r;
}
int TransacaoCartaoVoucherCompleta(char* valor, char* cupom, char* controle, char* reservado) {
  FakeRecord("TransacaoCartaoVoucherCompleta|" + S(valor) + "|" + S(cupom) + "|" + S(controle) + "|" + S(reservado));
  const int r = Ret();
  if (r != 11) Controle(controle);
  return r;
}
int IdentificacaoAutomacaoComercial(char* nome, char* versao, char* reservado) {
  FakeRecord("IdentificacaoAutomacaoComercial|" + S(nome) + "|" + S(versao) + "|" + S(reservado));
  return Ret();
}
int TransacaoResgatePremio(char* cupom, char* controle) {
  FakeRecord("TransacaoResgatePremio|" + S(cupom) + "|" + S(controle));
  return Ret();
}
#endif

}  // extern "C"
