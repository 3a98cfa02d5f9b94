#pragma once
// A record's fields as the columns of its table: a table of (column name,
// pointer to the member that holds it), the value a member binds to a
// statement and the member filled back from a column.  Texts as texts (an
// empty one as ''), money as exact decimal text, a date or time that is not
// set as NULL; a NULL column reads as an empty text, zero or no date.  A
// number or code that may have no value yet (a document number still to be
// given) is an optional: without a value, or as an empty text, it is NULL,
// and NULL reads back as no value.

#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariant>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

template <class R>
using TMembroColuna = std::variant<QString R::*, Currency R::*, std::int32_t R::*, std::int64_t R::*, QDate R::*, QTime R::*,
                                   std::optional<std::int32_t> R::*, std::optional<QString> R::*>;

template <class R>
struct TColunaRegistro {
  const char* nome;
  TMembroColuna<R> membro;
};

inline QVariant ValorParaBanco(const QString& v) { return v.isNull() ? QStringLiteral("") : v; }
inline QVariant ValorParaBanco(Currency v) { return TCurrencyHelper::ToSQL(v); }
inline QVariant ValorParaBanco(std::int32_t v) { return v; }
inline QVariant ValorParaBanco(std::int64_t v) { return qlonglong(v); }
inline QVariant ValorParaBanco(const QDate& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType::fromType<QDate>()); }
inline QVariant ValorParaBanco(const QTime& v) { return v.isValid() ? QVariant(v) : QVariant(QMetaType::fromType<QTime>()); }
inline QVariant ValorParaBanco(const std::optional<std::int32_t>& v) {
  return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}
inline QVariant ValorParaBanco(const std::optional<QString>& v) {
  return v && !v->isEmpty() ? QVariant(*v) : QVariant(QMetaType::fromType<QString>());
}

inline void ValorDoBanco(QString& c, const QVariant& v) { c = v.isNull() ? QString() : v.toString(); }
inline void ValorDoBanco(Currency& c, const QVariant& v) { c = MoedaDoBanco(v); }
inline void ValorDoBanco(std::int32_t& c, const QVariant& v) { c = v.toInt(); }
inline void ValorDoBanco(std::int64_t& c, const QVariant& v) { c = v.toLongLong(); }
inline void ValorDoBanco(QDate& c, const QVariant& v) { c = v.isNull() ? QDate() : v.toDate(); }
inline void ValorDoBanco(QTime& c, const QVariant& v) { c = v.isNull() ? QTime() : v.toTime(); }
inline void ValorDoBanco(std::optional<std::int32_t>& c, const QVariant& v) {
  c = v.isNull() ? std::nullopt : std::optional<std::int32_t>(v.toInt());
}
inline void ValorDoBanco(std::optional<QString>& c, const QVariant& v) {
  c = v.isNull() ? std::nullopt : std::optional<QString>(v.toString());
}

// The value of the member as the statement binds it.
template <class R>
QVariant Gravado(const R& r, const TMembroColuna<R>& m) {
  return std::visit([&r](auto p) { return ValorParaBanco(r.*p); }, m);
}
// The member filled from the column's value.
template <class R>
void Lido(R& r, const TMembroColuna<R>& m, const QVariant& v) {
  std::visit([&r, &v](auto p) { ValorDoBanco(r.*p, v); }, m);
}

// "a, b, c" (each name after the prefix, "t.a").
template <class R, std::size_t N>
QString ListaColunas(const TColunaRegistro<R> (&colunas)[N], const QString& prefixo = QString()) {
  QStringList l;
  for (const auto& c : colunas) l << prefixo + QLatin1String(c.nome);
  return l.join(QStringLiteral(", "));
}

// "?, ?, ?": n placeholders.
inline QString Marcadores(int n) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << QStringLiteral("?");
  return l.join(QStringLiteral(", "));
}
