#include "schema/uFactorySQLUpdate.h"

#include "core/UFuncoesBanco.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

// The WHERE lines of the key columns.
QStringList LinhasChave(const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList linhas;
  for (const TFieldsForUpdateSQL& c : campos) {
    if (!c.fPK) continue;
    linhas << (linhas.isEmpty() ? QStringLiteral("  ") : QStringLiteral("  AND ")) + c.fName +
                  QStringLiteral(" = :old_") + c.fName;
  }
  return linhas;
}

void TirarUltimaVirgula(QStringList& linhas, int desde) {
  if (linhas.size() > desde && linhas.last().endsWith(QLatin1Char(','))) linhas.last().chop(1);
}

QStringList Linhas(const QString& texto) { return texto.split(kCRLF); }

}  // namespace

QString TFactorySQLUpdate::SQLColunas(const QString& database, const QString& tabela) {
  return QStringList{
      QStringLiteral("SELECT"),
      QStringLiteral("  COLUMN_NAME,"),
      QStringLiteral("  IF(POSITION(\"PRI\" IN COLUMN_KEY) > 0, \"S\", \"N\") AS pk,"),
      QStringLiteral("  IF(POSITION(\"auto_increment\" IN EXTRA) > 0, \"S\", \"N\") AS autoInc"),
      QStringLiteral("FROM information_schema.`COLUMNS`"),
      QStringLiteral("WHERE"),
      QStringLiteral("  TABLE_SCHEMA = ") + LiteralSQL(database),
      QStringLiteral("  AND TABLE_NAME = ") + LiteralSQL(tabela),
      QStringLiteral("  AND COLUMN_NAME <> \"alterado\""),
      QStringLiteral("ORDER BY"),
      QStringLiteral("  pk DESC,"),
      QStringLiteral("  autoInc DESC,"),
      QStringLiteral("  COLUMN_NAME"),
  }
      .join(kCRLF);
}

QString TFactorySQLUpdate::SQLDelete(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList l{QStringLiteral("DELETE FROM ") + tabela, QStringLiteral("WHERE")};
  l << LinhasChave(campos);
  return l.join(kCRLF);
}

QString TFactorySQLUpdate::SQLInsert(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList l{QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (")};
  int inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos) l << QStringLiteral("  ") + c.fName + QLatin1Char(',');
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral(") VALUES (");
  inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos) l << QStringLiteral("  :new_") + c.fName + QLatin1Char(',');
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral(")");
  return l.join(kCRLF);
}

QString TFactorySQLUpdate::SQLUpdate(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos) {
  QStringList l{QStringLiteral("UPDATE ") + tabela, QStringLiteral("SET")};
  const int inicio = int(l.size());
  for (const TFieldsForUpdateSQL& c : campos)
    l << QStringLiteral("  ") + c.fName + QStringLiteral(" = :new_") + c.fName + QLatin1Char(',');
  TirarUltimaVirgula(l, inicio);
  l << QStringLiteral("WHERE");
  l << LinhasChave(campos);
  return l.join(kCRLF);
}

TUpdateSQL* TFactorySQLUpdate::Create(TQuery* query) {
  if (!query) throw Exception(QStringLiteral("Informe o objeto query"));
  QSqlDatabase conexao = query->Connection();
  const QString tabela = SQLGetTableName(*query);

  std::vector<TFieldsForUpdateSQL> campos;
  {
    QSqlQuery q(conexao);
    q.setForwardOnly(true);
    if (!q.exec(SQLColunas(conexao.databaseName(), tabela)))
      throw EDatabaseError(QStringLiteral("SQL Error: ") +
                           TextoDoErro(q.lastError()));
    while (q.next())
      campos.emplace_back(q.value(0).toString(), q.value(1).toString() == QLatin1String("S"),
                          q.value(2).toString() == QLatin1String("S"));
  }

  // The query's owner frees the update object; a query without owner frees
  // it itself.
  QObject* dono = query->parent() ? query->parent() : query;
  auto* atualizacao = new TUpdateSQL(dono);
  atualizacao->DeleteSQL = Linhas(SQLDelete(tabela, campos));
  atualizacao->InsertSQL = Linhas(SQLInsert(tabela, campos));
  atualizacao->ModifySQL = Linhas(SQLUpdate(tabela, campos));
  query->SetUpdateObject(atualizacao);
  return atualizacao;
}
