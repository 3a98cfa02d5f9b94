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
// its text runs and run again with the values of each call.  They are
// prepared again when the connection was closed or replaced since; and a
// statement that fails on a later run (the server forgot it with a new
// session) is prepared once more and run again, which is harmless for a
// statement that only reads.
class TConsultas {
 public:
  explicit TConsultas(QSqlDatabase conexao) : con(std::move(conexao)) {}
  // The statement of sql run with valores, its rows ready to read; valid
  // until the same text runs again.
  QSqlQuery& Executar(const QString& sql, const QVariantList& valores = {}) {
    if (!con.isOpen() || con.connectionName() != preparadasEm) {
      preparadas.clear();
      ultimosValores.clear();
      preparadasEm = con.connectionName();
    }
    std::unique_ptr<QSqlQuery>& q = preparadas[sql];
    ultimosValores[sql] = valores;
    const bool nova = !q;
    if (nova) Preparar(q, sql);
    if (Rodar(*q, valores)) return *q;
    if (!nova) {
      Preparar(q, sql);
      if (Rodar(*q, valores)) return *q;
    }
    const QString erro = TextoDoErro(q->lastError());
    q.reset();
    throw Exception(erro);
  }

  // Each statement prepared on this connection with the values it last ran
  // with (the plans of a report's statements are checked through it).
  const std::unordered_map<QString, QVariantList>& Rodadas() const { return ultimosValores; }

 private:
  void Preparar(std::unique_ptr<QSqlQuery>& q, const QString& sql) {
    q = std::make_unique<QSqlQuery>(con);
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q->prepare(sql)) {
      const QString erro = TextoDoErro(q->lastError());
      q.reset();
      throw Exception(erro);
    }
  }
  static bool Rodar(QSqlQuery& q, const QVariantList& valores) {
    for (qsizetype i = 0; i < valores.size(); ++i) q.bindValue(int(i), valores[i]);
    return q.exec();
  }

  QSqlDatabase con;
  QString preparadasEm;
  std::unordered_map<QString, std::unique_ptr<QSqlQuery>> preparadas;
  std::unordered_map<QString, QVariantList> ultimosValores;
};

inline QString Config(const char* chave, QSqlDatabase conexao) {
  return GetConfig(QStringLiteral("InfoGeral"), QString::fromLatin1(chave), QString(), conexao).toString();
}

}  // namespace caixasql
