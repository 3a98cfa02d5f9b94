#pragma once
// The queries of the document builders: a statement prepared once and run
// again for each parent row with its values bound, whose columns are read
// by name in any case from the current row.

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

#include <memory>

class QSqlQuery;

namespace ConsultaRaiz {

class TConsulta {
 public:
  TConsulta();
  // Prepares the statement; a database error is raised.
  TConsulta(QSqlDatabase db, const QString& sql);
  TConsulta(TConsulta&&) noexcept;
  TConsulta& operator=(TConsulta&&) noexcept;
  ~TConsulta();
  // Binds the values in order and runs the statement (again).
  TConsulta& Executar(const QVariantList& valores);
  bool next();
  QVariant value(const QString& campo) const;

 private:
  std::unique_ptr<QSqlQuery> fQ;
  QHash<QString, int> fColunas;
};

// Prepared and run at once.
TConsulta Consultar(QSqlDatabase db, const QString& sql, const QVariantList& valores);
// A null column is an empty text (a null number would read "0").
QString Texto(const TConsulta& q, const char* campo);
// The date with the time (midnight without one); invalid without a date.
QDateTime DataHora(const QVariant& data, const QVariant& hora);

}  // namespace ConsultaRaiz
