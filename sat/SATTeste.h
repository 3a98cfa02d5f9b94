#pragma once
// Helpers of the SAT tests: amounts written as decimals, the access key of
// the sample CF-e, a whole file, and one parameter of a request to the
// fiscal integrator.

#include "voza/base/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace sattest {

// A decimal as an amount (rounded half to even).
inline Currency V(double v) { return Currency::FromDoubleHalfEven(v); }

// The key of the sample CF-e (without the "CFe" prefix).
inline const QString kChave = QStringLiteral("35150811111111111111591234567890001384369400");

// The whole file; empty when it cannot be read.
inline QByteArray LerTudo(const QString& nome) {
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One <Parametro> of a request to the integrator.
inline QByteArray P(const QByteArray& Nome, const QByteArray& Valor) {
  return "<Parametro><Nome>" + Nome + "</Nome><Valor>" + Valor + "</Valor></Parametro>";
}

}  // namespace sattest
