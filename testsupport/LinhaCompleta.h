#pragma once
// A row of a table of the program's schema written by a test with only the
// columns it cares about: every other column the server requires (NOT NULL
// without a default, not generated) gets a plain value of its type.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <stdexcept>

namespace testsupport {

// The values given, with a value for every required column they leave out.
inline QVariantMap ValoresExigidos(QSqlDatabase conexao, const QString& tabela, QVariantMap valores = {}) {
  QSqlQuery q(conexao);
  q.prepare(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE FROM information_schema.COLUMNS WHERE "
                           "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND IS_NULLABLE = 'NO' AND COLUMN_DEFAULT IS "
                           "NULL AND EXTRA NOT LIKE '%auto_increment%'"));
  q.addBindValue(tabela);
  if (!q.exec()) throw std::runtime_error(q.lastError().text().toStdString());
  while (q.next()) {
    const QString coluna = q.value(0).toString(), tipo = q.value(1).toString(), completo = q.value(2).toString();
    if (valores.contains(coluna)) continue;
    QVariant v = QStringLiteral("X");
    if (tipo.contains(QLatin1String("int")) || tipo == QLatin1String("decimal")) v = 1;
    else if (tipo == QLatin1String("date")) v = QStringLiteral("2030-01-10");
    else if (tipo == QLatin1String("datetime") || tipo == QLatin1String("timestamp")) v = QStringLiteral("2030-01-10 10:00:00");
    else if (tipo == QLatin1String("time")) v = QStringLiteral("10:00:00");
    else if (tipo == QLatin1String("enum")) v = completo.section(QLatin1Char('\''), 1, 1);
    valores.insert(coluna, v);
  }
  return valores;
}

// Writes the row with foreign keys and replication triggers off; raises
// what the server refuses.
inline void InserirLinha(QSqlDatabase conexao, const QString& tabela, const QVariantMap& valores) {
  QSqlQuery q(conexao);
  if (!q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0, @exec_trigger = 1")))
    throw std::runtime_error(q.lastError().text().toStdString());
  const QVariantMap todos = ValoresExigidos(conexao, tabela, valores);
  QStringList colunas, marcas;
  for (auto it = todos.cbegin(); it != todos.cend(); ++it) {
    colunas << QLatin1Char('`') + it.key() + QLatin1Char('`');
    marcas << QStringLiteral("?");
  }
  QSqlQuery i(conexao);
  i.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
  for (const QVariant& v : todos) i.addBindValue(v);
  const bool ok = i.exec();
  const QString erro = i.lastError().text();
  q.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1, @exec_trigger = NULL"));
  if (!ok) throw std::runtime_error((tabela + QStringLiteral(": ") + erro).toStdString());
}

}  // namespace testsupport
