/*
 * Keeps two process-wide slots, one for the reports and one for the movement screens, that stay
 * null until an implementation is installed through the setters.
 */
#include "finance/forms/URelatoriosOperacoes.h"

namespace {
std::unique_ptr<IRelatoriosOperacoes>& Relatorios() {
  static std::unique_ptr<IRelatoriosOperacoes> r;
  return r;
}
std::unique_ptr<ITelasMovimentacao>& Telas() {
  static std::unique_ptr<ITelasMovimentacao> t;
  return t;
}
}  // namespace

std::unique_ptr<IRelatoriosOperacoes> SetRelatoriosOperacoes(std::unique_ptr<IRelatoriosOperacoes> r) {
  // After the swap r holds the previous implementation, which goes back to the caller: null the
  // first time. If the caller drops it, raw pointers obtained earlier dangle.
  std::swap(Relatorios(), r);
  return r;
}
IRelatoriosOperacoes* RelatoriosOperacoes() { return Relatorios().get(); }
bool RelatorioDisponivel(TRelatorioOperacao relatorio) {
  // With nothing installed the answer is false, and Disponivel is not called.
  return RelatoriosOperacoes() && RelatoriosOperacoes()->Disponivel(relatorio);
}

std::unique_ptr<ITelasMovimentacao> SetTelasMovimentacao(std::unique_ptr<ITelasMovimentacao> t) {
  std::swap(Telas(), t);
  return t;
}
ITelasMovimentacao* TelasMovimentacao() { return Telas().get(); }
