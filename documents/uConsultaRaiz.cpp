/*
 * Runs prepared statements and reads their columns by name. The constructor prepares, Executar
 * binds and runs, next moves to a row and value reads from it; a database error in preparing or
 * running becomes an Exception. The map from name to position is built at the first run and reused
 * by later ones.
 */
#include "documents/uConsultaRaiz.h"

#include "voza/base/Exception.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace ConsultaRaiz {

// These are defined here because the header only declares QSqlQuery, and unique_ptr needs the
// whole type to destroy it.
TConsulta::TConsulta() = default;
TConsulta::TConsulta(TConsulta&&) noexcept = default;
TConsulta& TConsulta::operator=(TConsulta&&) noexcept = default;
TConsulta::~TConsulta() = default;

TConsulta::TConsulta(QSqlDatabase db, const QString& sql) : fQ(std::make_unique<QSqlQuery>(db)) {
  fQ->setForwardOnly(true);
  if (!fQ->prepare(sql)) throw Exception(fQ->lastError().text());
}

TConsulta& TConsulta::Executar(const QVariantList& valores) {
  for (int i = 0; i < valores.size(); ++i) fQ->bindValue(i, valores[i]);
  if (!fQ->exec()) throw Exception(fQ->lastError().text());
  if (fColunas.isEmpty()) {
    const QSqlRecord r = fQ->record();
    for (int k = 0; k < r.count(); ++k)
      if (!fColunas.contains(r.fieldName(k).toLower())) fColunas.insert(r.fieldName(k).toLower(), k);
  }
  return *this;
}

bool TConsulta::next() { return fQ->next(); }

QVariant TConsulta::value(const QString& campo) const {
  const auto it = fColunas.constFind(campo.toLower());
  // An unknown name raises instead of reading as null, so a misspelled column shows at once.
  if (it == fColunas.constEnd()) throw Exception(QStringLiteral("Coluna %1 não encontrada.").arg(campo));
  return fQ->value(*it);
}

TConsulta Consultar(QSqlDatabase db, const QString& sql, const QVariantList& valores) {
  TConsulta q(db, sql);
  q.Executar(valores);
  return q;
}

QString Texto(const TConsulta& q, const char* campo) {
  const QVariant v = q.value(QString::fromLatin1(campo));
  return v.isNull() ? QString() : v.toString();
}

QDateTime DataHora(const QVariant& data, const QVariant& hora) {
  const QDate d = data.toDate();
  if (!d.isValid()) return QDateTime();
  return QDateTime(d, hora.toTime().isValid() ? hora.toTime() : QTime(0, 0));
}

}  // namespace ConsultaRaiz
