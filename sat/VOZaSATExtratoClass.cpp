/*
 * Links a receipt object with its SAT component and selects the documents a receipt is made from.
 * The link runs both ways: SetVOZaSAT and the destructor keep the component's Extrato() in step
 * with the pointer held here. The print operations only store the CF-e, the cancellation and the
 * layout through SetDadosParaImpressao, so a derived class calls them first and then produces
 * output from those fields.
 */
#include "sat/VOZaSATExtratoClass.h"

#include "sat/VOZaSAT.h"
#include "voza/base/VOZaUtil.h"

TVOZaSATExtratoClass::TVOZaSATExtratoClass(QObject* AOwner) : TVOZaDFeReport(AOwner) {}

TVOZaSATExtratoClass::~TVOZaSATExtratoClass() {
  if (TVOZaSAT* sat = VOZaSAT()) {
    fpVOZaSAT.clear();
    if (sat->Extrato() == this) sat->SetExtrato(nullptr);
  }
}

TVOZaSAT* TVOZaSATExtratoClass::VOZaSAT() const { return static_cast<TVOZaSAT*>(fpVOZaSAT.data()); }

void TVOZaSATExtratoClass::SetVOZaSAT(QObject* AValue) {
  auto* novo = dynamic_cast<TVOZaSAT*>(AValue);
  if (AValue && !novo) throw Exception(TextoNativo(QStringLiteral("VOZaSATExtrato.SAT deve ser do tipo TVOZaSAT")));
  TVOZaSAT* antigo = VOZaSAT();
  if (novo == antigo) return;
  // The new pointer is stored before either component is told, so a call back into SetVOZaSAT with
  // the same value ends at the equality test above instead of recursing.
  fpVOZaSAT = novo;
  if (antigo && antigo->Extrato() == this) antigo->SetExtrato(nullptr);
  if (novo && novo->Extrato() != this) novo->SetExtrato(this);
}

QString TVOZaSATExtratoClass::AplicarSeparadorPathPDF(const QString& aPath) const {
  return PastaComBarra(aPath.trimmed()) + QStringLiteral("SAT");
}

void TVOZaSATExtratoClass::SetDadosParaImpressao(TCFe* ACFe, TCFeCanc* ACFeCanc, TVOZaSATExtratoLayOut ALayOut) {
  TVOZaSAT* sat = VOZaSAT();
  if (!ACFe || (ALayOut == lCancelamento && !ACFeCanc)) {
    if (!sat) throw Exception(TextoNativo(QStringLiteral("Componente VOZaSAT não atribuído")));
  }
  // A null sat gets this far only when the caller supplied the documents the layout needs, so
  // these fallbacks do not dereference it.
  fpCFe = ACFe ? ACFe : &sat->CFe();
  fpCFeCanc = ALayOut == lCancelamento ? (ACFeCanc ? ACFeCanc : &sat->CFeCanc()) : nullptr;
  fLayOut = ALayOut;
}

void TVOZaSATExtratoClass::ImprimirExtrato(TCFe* ACFe) { SetDadosParaImpressao(ACFe, nullptr, lCompleto); }
void TVOZaSATExtratoClass::ImprimirExtratoResumido(TCFe* ACFe) { SetDadosParaImpressao(ACFe, nullptr, lResumido); }
void TVOZaSATExtratoClass::ImprimirExtratoCancelamento(TCFe* ACFe, TCFeCanc* ACFeCanc) {
  SetDadosParaImpressao(ACFe, ACFeCanc, lCancelamento);
}

QString TVOZaSATExtratoClass::CalcularConteudoQRCode(const QString& ID, const QDateTime& dEmi_hEmi, Currency Valor,
                                                     const QString& CNPJCPF, const QString& assinaturaQRCODE) const {
  // A value of 12.5 gives 12.50 as the third field, whichever decimal separator ToString used.
  return ID + QLatin1Char('|') + dEmi_hEmi.toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('|') +
         Valor.ToString(2).replace(QLatin1Char(','), QLatin1Char('.')) + QLatin1Char('|') + CNPJCPF.trimmed() +
         QLatin1Char('|') + assinaturaQRCODE;
}

TVOZaSATExtratoReportClass::TVOZaSATExtratoReportClass(QObject* AOwner) : TVOZaSATExtratoClass(AOwner) {
  MargemInferior = 4;
  MargemSuperior = 2;
  MargemEsquerda = 2;
  MargemDireita = 2;
}
