#pragma once
// Small helpers shared by the sources of the fiscal printer component.

#include "voza/base/VOZaUtilNumeros.h"

#include <QtCore/QString>

namespace vuradorint {

// Booleans and numbers as the log labels write them.
inline QString BoolRot(bool v) { return v ? QStringLiteral("-1") : QStringLiteral("0"); }
inline QString NumRot(double v) { return FloatParaTexto(v); }
// Money handed to the printer: 2 decimals, half to even.
inline double Dinheiro(double v) { return ArredondarABNT(v, 2); }

}  // namespace vuradorint
