#pragma once
// What the till control's units share inside sale/till: one bound statement
// on a forward-only query reading DECIMAL columns exactly, the statements a
// till control runs again and again (its reports) prepared once, and the
// till's cash-account settings of group "InfoGeral".

#include "core/UFuncoesBanco.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <memory>
#include <unordered_map>

namespace caixasql {

inline QSqlQuery Executar(QSqlDatabase conexao, const QString& sql, const QVariantList& valores = {}) {
  QSqlQuery q(conexao);
  q.setForwardOnly(true);
  q.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ExecutarSQLPreparado(q, sql, valores);
  return q;
}

// The read-only statements of one connection, each prepared the first time
// its text runs and run again with the values of each call, always on the
// session the connection has now (TConsultaMantida).
class TConsultas {
 public:
  explicit TConsultas(QSqlDatabase conexao) : con(std::move(conexao)) {}
  // The statement of sql run with valores, its rows ready to read; valid
  // until the same text runs again.
  QSqlQuery& Executar(const QString& sql, const QVariantList& valores = {}) {
    std::unique_ptr<TConsultaMantida>& q = preparadas[sql];
    if (!q) q = std::make_unique<TConsultaMantida>(QSql::HighPrecision, true);
    ultimosValores[sql] = valores;
    try {
      return q->Executar(con, sql, valores);
    } catch (...) {
      q.reset();
      throw;
    }
  }

  // Each statement prepared on this connection with the values it last ran
  // with (the plans of a report's statements are checked through it).
  const std::unordered_map<QString, QVariantList>& Rodadas() const { return ultimosValores; }

 private:
  QSqlDatabase con;
  std::unordered_map<QString, std::unique_ptr<TConsultaMantida>> preparadas;
  std::unordered_map<QString, QVariantList> ultimosValores;
};

inline QString Config(const char* chave, QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), conexao).toString();
}

}  // namespace caixasql
