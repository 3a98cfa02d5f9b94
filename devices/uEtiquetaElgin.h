/*
 * Gives TEtiquetaFamilia the column starts, three layouts and the measures for layouts it builds
 * itself.
 */
#pragma once
// uEtiquetaElgin: the label layouts of Elgin label printers, in PPLA.

#include "devices/uEtiqueta.h"

class TEtiquetaElgin : public TEtiquetaFamilia {
 public:
  TEtiquetaElgin();

 protected:
  void MontarSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarFabricacaoSimplesUmaColuna(const TEtiqueta& AEtiqueta) override;
  void MontarRoupaTresColunas(const TEtiqueta& AEtiqueta, int AColuna) override;
  int XDuasColunas(int AColuna) const override;
  int XTresColunas(int AColuna) const override;
  int AlturaBarrasFabricacaoTres() const override { return 6; }
  // The first ten are vertical positions in element order, before the top margin: with margin 1, 4
  // becomes 5 and 40 becomes 41.
  std::array<int, 11> MedidasFabricacaoRoupa() const override { return {4, 6, 10, 14, 16, 18, 20, 34, 36, 40, 8}; }
};
