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

// A compact CF-e as another system writes it: without the declaration,
// attributes in single quotes, a line break or tab between each tag's name
// and its attributes, "&" as a decimal character reference.
inline QByteArray CFeDeOutroSistema(QByteArray Compacto) {
  if (Compacto.startsWith("<?xml")) Compacto.remove(0, Compacto.indexOf("?>") + 2);
  QByteArray r;
  bool emTag = false, emAspas = false;
  int blancos = 0;
  for (const char c : Compacto) {
    if (!emAspas && c == '<') emTag = true;
    if (!emAspas && c == '>') emTag = false;
    if (emTag && c == '"') {
      emAspas = !emAspas;
      r += '\'';
    } else if (emTag && !emAspas && c == ' ') {
      r += (++blancos % 2) ? "\r\n\t" : "\n  ";
    } else {
      r += c;
    }
  }
  r.replace("&amp;", "&#38;");
  return r;
}

}  // namespace sattest
