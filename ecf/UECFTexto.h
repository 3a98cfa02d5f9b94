#pragma once
// UECFTexto: the text conversions the fiscal printer drivers (Bematech and
// Daruma) share when they build the arguments of the printer libraries.

#include "core/UString.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ECFTexto {

// The text in the system code page, as the printer libraries take it.
inline QByteArray A(const QString& s) { return TextoParaAnsi(s); }

// The number with zeros on the left up to six digits.
inline QString Seis(int n) { return PreencherEsquerda(QString::number(n), QStringLiteral("0"), 6); }

}  // namespace ECFTexto
