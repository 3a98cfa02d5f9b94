#pragma once
// VOZaNFeDANFeRLPaisagem: the A4 DANFE in landscape.  The same content and
// routines as the portrait (whose preparation it shares), on a page 1123 by
// 794: the receipt stub is a strip at the side of page 1 (left, or right
// with the stub at the foot) with the cut line beside it; section titles
// are turned a quarter in a 32-pixel strip at each box's left; the items
// table adds GTIN and ICMS-ST columns in two panels; from page 2 on, with
// no stub, the header and the items heading widen by the strips' width.

#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"

class TfrlDANFeRLPaisagem : public TfrlDANFeRLRetrato {
 public:
  TfrlDANFeRLPaisagem();
  static std::unique_ptr<TfrlDANFeRL> Criar() { return std::make_unique<TfrlDANFeRLPaisagem>(); }

  // The width of the stub strip and of the cut line beside it.
  static constexpr double kLarguraCanhoto = 57;
  static constexpr double kLarguraDivisao = 16;
  // The stub's first vertical line (25 with the summary, 15 without).
  double LinhaCanhotoPaisagem = 25;
  QString rllFatura;  // the instalments' title: "DUPL" below 6, else "DUPLICATA"

 protected:
  void AntesImprimir() override;
  void AjustarAlturasQuadros() override;
  void PosicionarCanhoto() override;
  void OrdenarBandas() override;

 private:
  // How much wider the bands of the page are than on page 1 (the strips' width from page 2 on).
  double Alargamento(const TRLPintor& p) const;
  void TituloGirado(TRLPintor& p, double T, double AAltura, const QString& ATitulo) const;
  void MontarBandasPaisagem();
  void MontarItensPaisagem();
};
