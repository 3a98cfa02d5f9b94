#pragma once
// What the till control's units share inside sale/till: one bound statement
// on a forward-only query reading DECIMAL columns exactly, and the till's
// cash-account settings of group "InfoGeral".

#include "core/UFuncoesBanco.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace caixasql {

inline QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

inline QString Config(const char* chave, QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), conexao).toString();
}

}  // namespace caixasql
