/*
 * Gives TEtiquetaFamilia the Bematech versions of three layouts, the column positions and some
 * measures; a layout not overridden here stays the base class's.
 */
#pragma once
// uEtiquetaBematech: the label layouts of Bematech label printers, in EPL2 (the PPLB model).

#include "devices/uEtiqueta.h"

class TEtiquetaBematech : public TEtiquetaFamilia {
 public:
  TEtiquetaBematech();

 protected:
  void MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  // Columns count from 1, and column 1 falls on InicioLinha().
  int XDuasColunas(int AColuna) const override;
  int XTresColunas(int AColuna) const override;
  int AlturaBarrasFabricacaoTres() const override { return 5; }
  std::array<int, 11> MedidasFabricacaoRoupa() const override { return {3, 5, 8, 11, 13, 15, 17, 28, 30, 33, 6}; }
};
