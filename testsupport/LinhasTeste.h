#pragma once
// The rows a query reads, each as its columns joined by "|", for tests that
// compare what the tables hold.

#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

namespace testsupport {

inline QStringList LinhasDaConsulta(QSqlDatabase conexao, const QString& sql) {
  QSqlQuery q(conexao);
  EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
  QStringList r;
  while (q.next()) {
    QStringList cols;
    for (int i = 0; i < q.record().count(); ++i) cols << q.value(i).toString();
    r << cols.join(QLatin1Char('|'));
  }
  return r;
}

}  // namespace testsupport
