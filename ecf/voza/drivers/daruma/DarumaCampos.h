#pragma once
// The field writers of the Daruma commands, shared by the driver's sources:
// N, a number rounded to an integer (halves to even) as n digits with
// leading zeros; L, the first n characters, not padded; P, filled with
// blanks (or cut) to n characters; all in the printer's bytes.

#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cmath>
#include <cstdint>

namespace darumacampos {

inline QByteArray N(double Valor, int Digitos) {
  return NumeroComZeros(std::int64_t(std::nearbyint(Valor)), Digitos).toLatin1();
}
inline QByteArray L(const QString& Texto, int n) { return TextoParaAnsi(Texto.left(n)); }
inline QByteArray P(const QString& Texto, int n) { return TextoParaAnsi(CompletarDireita(Texto, n)); }

constexpr char kFF = char(0xFF);

}  // namespace darumacampos
