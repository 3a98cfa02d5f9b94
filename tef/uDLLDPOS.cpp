#include "tef/uDLLDPOS.h"

#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <dlfcn.h>

namespace {

// The 23 entry points in the order they are looked up.
enum Slot {
  sTransacaoCheque, sTransacaoCartaoCredito, sConfirmaCartaoCredito, sTransacaoCartaoDebito, sConfirmaCartaoDebito,
  sTransacaoCartaoVoucher, sConfirmaCartaoVoucher, sTransacaoCancelamentoPagamento,
  sTransacaoPreAutorizacaoCartaoCredito, sTransacaoConsultaParcelas, sTransacaoResumoVendas,
  sTransacaoReimpressaoCupom, sConfirmaCartao, sFinalizaTransacao, sObtemLogUltimaTransacao, sInicializaDPOS,
  sFinalizaDPOS, sTransacaoCartaoCreditoCompleta, sTransacaoCartaoDebitoCompleta, sTransacaoCartaoVoucherCompleta,
  sTransacaoManualPOSCompleta, sIdentificacaoAutomacaoComercial, sTransacaoResgatePremio, sTotal
};
const char* const kNomes[sTotal] = {
    "TransacaoCheque", "TransacaoCartaoCredito", "ConfirmaCartaoCredito", "TransacaoCartaoDebito",
    "ConfirmaCartaoDebito", "TransacaoCartaoVoucher", "ConfirmaCartaoVoucher", "TransacaoCancelamentoPagamento",
    "TransacaoPreAutorizacaoCartaoCredito", "TransacaoConsultaParcelas", "TransacaoResumoVendas",
    "TransacaoReimpressaoCupom", "ConfirmaCartao", "FinalizaTransacao", "ObtemLogUltimaTransacao", "InicializaDPOS",
    "FinalizaDPOS", "TransacaoCartaoCreditoCompleta", "TransacaoCartaoDebitoCompleta",
    "TransacaoCartaoVoucherCompleta", "TransacaoManualPOSCompleta", "IdentificacaoAutomacaoComercial",
    "TransacaoResgatePremio"};

struct Estado {
  void* handle = nullptr;
  void* entradas[sTotal] = {};
  QString pasta;
};
Estado& E() {
  static Estado e;
  return e;
}

template <typename F>
F Fn(Slot s) {
  return reinterpret_cast<F>(E().entradas[s]);
}

using T1 = int (*)(char*);
using T0 = int (*)();
constexpr int kNaoEfetuada = 11;

int Chamar1(Slot s, char* a) {
  const T1 f = Fn<T1>(s);
  return f ? f(a) : kNaoEfetuada;
}
int Chamar0(Slot s) {
  const T0 f = Fn<T0>(s);
  return f ? f() : kNaoEfetuada;
}

}  // namespace

void DefinirPastaDPOS(const QString& pasta) { E().pasta = pasta; }

QString ArquivoDPOS() {
  const QString pasta = E().pasta.trimmed().isEmpty() ? PastaAplicacao() : E().pasta.trimmed();
  return QDir(QDir(pasta).absolutePath()).filePath(QString::fromLatin1(DPOS_LIB));
}

bool CarregarDPOS(QString* Motivo) {
  if (Motivo) Motivo->clear();
  const QString arquivo = ArquivoDPOS();
  if (!QFile::exists(arquivo)) return false;
  QString motivo;
  if (!BibliotecaSegura(arquivo, &motivo)) {
    if (Motivo) *Motivo = QStringLiteral("A biblioteca do D-TEF não foi carregada.\r") + motivo;
    return false;
  }
  void* h = ::dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!h) return false;
  if (E().handle) DescarregarDPOS();
  E().handle = h;
  for (int i = 0; i < sTotal; ++i) E().entradas[i] = ::dlsym(h, kNomes[i]);
  return true;
}

void DescarregarDPOS() {
  for (void*& s : E().entradas) s = nullptr;
  if (E().handle) {
    ::dlclose(E().handle);
    E().handle = nullptr;
  }
}

bool DPOSCarregada() { return E().handle != nullptr; }

int ConfirmaCartaoCredito(char* NumeroControle) { return Chamar1(sConfirmaCartaoCredito, NumeroControle); }
int ConfirmaCartaoDebito(char* NumeroControle) { return Chamar1(sConfirmaCartaoDebito, NumeroControle); }
int ConfirmaCartaoVoucher(char* NumeroControle) { return Chamar1(sConfirmaCartaoVoucher, NumeroControle); }
int TransacaoCancelamentoPagamento(char* NumeroControle) {
  return Chamar1(sTransacaoCancelamentoPagamento, NumeroControle);
}
int TransacaoConsultaParcelas(char* NumeroControle) { return Chamar1(sTransacaoConsultaParcelas, NumeroControle); }
int TransacaoResumoVendas(char* NumeroControle) { return Chamar1(sTransacaoResumoVendas, NumeroControle); }
int TransacaoReimpressaoCupom() { return Chamar0(sTransacaoReimpressaoCupom); }
int ConfirmaCartao(char* NumeroControle) { return Chamar1(sConfirmaCartao, NumeroControle); }
int FinalizaTransacao() { return Chamar0(sFinalizaTransacao); }

void ObtemLogUltimaTransacao(char* Log) {
  using F = void (*)(char*);
  if (const F f = Fn<F>(sObtemLogUltimaTransacao)) f(Log);
}
bool TemObtemLogUltimaTransacao() { return E().entradas[sObtemLogUltimaTransacao] != nullptr; }

void InicializaDPOS() {
  if (const T0 f = Fn<T0>(sInicializaDPOS)) f();
}
void FinalizaDPOS() {
  using F = void (*)();
  if (const F f = Fn<F>(sFinalizaDPOS)) f();
}

int TransacaoCartaoCreditoCompleta(char* Valor, char* Cupom, char* NumeroControle, char* TipoOperacao,
                                   char* NumeroParcelas, char* ValorParcela, char* ValorTaxaServico,
                                   char* PermiteAlteracao, char* Reservado) {
  using F = int (*)(char*, char*, char*, char*, char*, char*, char*, char*, char*);
  const F f = Fn<F>(sTransacaoCartaoCreditoCompleta);
  return f ? f(Valor, Cupom, NumeroControle, TipoOperacao, NumeroParcelas, ValorParcela, ValorTaxaServico,
               PermiteAlteracao, Reservado)
           : kNaoEfetuada;
}

int TransacaoCartaoDebitoCompleta(char* Valor, char* Cupom, char* NumeroControle, char* TipoOperacao,
                                  char* NumeroParcelas, char* SequenciaParcela, char* DataDebito,
                                  char* ValorParcela, char* ValorTaxaServico, char* PermiteAlteracao,
                                  char* Reservado) {
  using F = int (*)(char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*);
  const F f = Fn<F>(sTransacaoCartaoDebitoCompleta);
  return f ? f(Valor, Cupom, NumeroControle, TipoOperacao, NumeroParcelas, SequenciaParcela, DataDebito,
               ValorParcela, ValorTaxaServico, PermiteAlteracao, Reservado)
           : kNaoEfetuada;
}

int TransacaoCartaoVoucherCompleta(char* Valor, char* Cupom, char* NumeroControle, char* Reservado) {
  using F = int (*)(char*, char*, char*, char*);
  const F f = Fn<F>(sTransacaoCartaoVoucherCompleta);
  return f ? f(Valor, Cupom, NumeroControle, Reservado) : kNaoEfetuada;
}

int IdentificacaoAutomacaoComercial(char* NomeAutomacao, char* VersaoAutomacao, char* Reservado) {
  using F = int (*)(char*, char*, char*);
  const F f = Fn<F>(sIdentificacaoAutomacaoComercial);
  return f ? f(NomeAutomacao, VersaoAutomacao, Reservado) : kNaoEfetuada;
}

int TransacaoResgatePremio(char* Cupom, char* NumeroControle) {
  using F = int (*)(char*, char*);
  const F f = Fn<F>(sTransacaoResgatePremio);
  return f ? f(Cupom, NumeroControle) : kNaoEfetuada;
}
