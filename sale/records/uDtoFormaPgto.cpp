/*
 * Keeps the dates of a payment line within 120 months of a replaceable clock. The setters check
 * before they assign, so a refused date leaves the former one in place.
 */
#include "sale/records/uDtoFormaPgto.h"

#include "core/uClassErrors.h"

namespace {

std::function<QDate()>& Relogio() {
  static std::function<QDate()> r;
  return r;
}

QDate Hoje() { return Relogio() ? Relogio()() : QDate::currentDate(); }

// A date before today moved back 120 calendar months is refused.
void VerificarData(const QDate& data, const QString& mensagem) {
  // An unset date passes, and so does the limit day itself: on 2026-03-31, 2016-03-31 is accepted
  // and 2016-03-30 refused.
  if (data.isValid() && data < Hoje().addMonths(-120)) throw EParamError(mensagem);
}

}  // namespace

void DefinirRelogioFormaPgto(std::function<QDate()> hoje) { Relogio() = std::move(hoje); }

void TFormaPgtoDto::Clear() { *this = TFormaPgtoDto(); }

std::unique_ptr<TFormaPgtoDto> TFormaPgtoDto::Clone() const {
  // The copy constructor fills the fields directly, so no setter check runs.
  auto copia = std::make_unique<TFormaPgtoDto>(*this);
  copia->fCloneMode = false;
  return copia;
}

void TFormaPgtoDto::SetLancamento(const QDateTime& valor) {
  if (!fCloneMode) VerificarData(valor.date(), QStringLiteral("A data de lançamento é muito antiga."));
  fLancamento = valor;
}

void TFormaPgtoDto::SetPagamento(const QDate& valor) {
  if (!fCloneMode) VerificarData(valor, QStringLiteral("A data de pagamento é muito antiga."));
  fPagamento = valor;
}

void TFormaPgtoDto::SetVencimento(const QDate& valor) {
  // Tipo must be set before the due date; changing it later does not check the stored date again.
  if (!fCloneMode && Tipo == TTipoFormaPgto::tfpParcela)
    VerificarData(valor, QStringLiteral("A data de vencimento é muito antiga."));
  fVencimento = valor;
}

TFormaPgtoDto* TListaFormaPgto::Find(const QString& CodTipoPg) const {
  for (const auto& f : *this)
    if (f->CodTipoPg == CodTipoPg) return f.get();
  return nullptr;
}
