#pragma once
// Small helpers shared by the sources of the fiscal printer component.

#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QString>

#include <array>
#include <cstring>

namespace vuradorint {

// The last few texts made of numbers, found again by the number's bits and
// what else shapes the text (a mask, the separators): a coupon repeats its
// quantities and prices.
template <class TChave>
class TUltimosTextos {
 public:
  template <class TFazer>
  QString Texto(double Valor, const TChave& Chave, TFazer&& Fazer) {
    for (const TFeito& f : fFeitos)
      if (f.Feito && std::memcmp(&f.Valor, &Valor, sizeof Valor) == 0 && f.Chave == Chave) return f.Texto;
    TFeito& f = fFeitos[fProximo];
    fProximo = (fProximo + 1) % fFeitos.size();
    f = TFeito{Valor, Chave, Fazer(), true};
    return f.Texto;
  }

 private:
  struct TFeito {
    double Valor = 0;
    TChave Chave{};
    QString Texto;
    bool Feito = false;
  };
  std::array<TFeito, 4> fFeitos;
  size_t fProximo = 0;
};

// Booleans and numbers as the log labels write them.
inline QString BoolRot(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }
inline QString NumRot(double v) {
  thread_local TUltimosTextos<std::array<char16_t, 2>> feitos;
  const TFormatoRegional& f = FormatoRegional();
  return feitos.Texto(v, {f.SeparadorDecimal.unicode(), f.SeparadorMilhar.unicode()},
                      [v] { return FloatParaTexto(v); });
}
// Money handed to the printer: 2 decimals, half to even.
inline double Dinheiro(double v) { return ArredondarABNT(v, 2); }

}  // namespace vuradorint
