#pragma once
// How the sale records bind their values to a statement: texts as texts
// (empty ones too), ids at their full 64-bit width, money as exact decimal
// text, and a date or time that is not set as NULL.

#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QTime>

#include <cstdint>

namespace ParametrosSQL {

inline TParam& Parametro(TQuery& q, const char* nome) { return q.ParamByName(QString::fromLatin1(nome)); }
// An empty text is bound as '' (a null QString would reach the server as NULL).
inline void Texto(TQuery& q, const char* nome, const QString& v) {
  Parametro(q, nome).SetAsString(v.isNull() ? QStringLiteral("") : v);
}
inline void Inteiro(TQuery& q, const char* nome, std::int64_t v) { Parametro(q, nome).SetAsLargeInt(v); }
inline void Valor(TQuery& q, const char* nome, Currency v) { Parametro(q, nome).SetAsString(TCurrencyHelper::ToSQL(v)); }
inline void Data(TQuery& q, const char* nome, const QDate& v) {
  if (v.isValid())
    Parametro(q, nome).SetAsDate(v);
  else
    Parametro(q, nome).Clear();
}
inline void Hora(TQuery& q, const char* nome, const QTime& v) {
  if (v.isValid())
    Parametro(q, nome).SetValue(v);
  else
    Parametro(q, nome).Clear();
}

}  // namespace ParametrosSQL
