#pragma once
// The insert, update and delete statements of a query, built from the
// columns the live database reports for the query's table, and attached to
// the query as a new update object.  The data module runs it for every
// shared query once the database has been checked.

#include "core/UQuery.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// One column of the table.
class TFieldsForUpdateSQL {
 public:
  TFieldsForUpdateSQL() { Clear(); }
  TFieldsForUpdateSQL(const QString& nome, bool PK, bool AutoInc) : fName(nome), fPK(PK), fAutoInc(AutoInc) {}
  void Clear() {
    fName.clear();
    fPK = false;
    fAutoInc = false;
  }

  QString fName;         // column name as the database reports it
  bool fPK = false;      // part of the primary key
  bool fAutoInc = false; // auto-increment
};

class TFactorySQLUpdate {
 public:
  // Reads the columns of the query's table (key columns first, then the
  // auto-increment ones, then the rest, each by name; never "alterado"),
  // builds the three statements and sets them on a new update object that
  // becomes the query's.  The update object's Qt parent is the query's
  // owner (the query itself when it has none).  Raises "Informe o objeto
  // query" for no query; an error of the read passes on and the query keeps
  // the update object it had.
  static TUpdateSQL* Create(TQuery* query);

  // The columns of several tables of one database, as Create reads them, by
  // table name.
  struct TColunasLidas {
    QString Banco;
    QHash<QString, std::vector<TFieldsForUpdateSQL>> Tabelas;
  };
  // Reads the columns of the tables of database in one statement (a table
  // the database does not hold is left out); errors raise as Create's read.
  static TColunasLidas LerColunas(QSqlDatabase conexao, const QStringList& tabelas);
  // Create with the columns of the query's table taken from lidas when they
  // are there under the very name the query gives, for the database of the
  // query's connection; read as Create does otherwise.
  static TUpdateSQL* Create(TQuery* query, const TColunasLidas& lidas);

  // The column read for database and table, each written as a quoted
  // literal (quotes doubled, backslashes escaped; lines joined with CR LF).
  static QString SQLColunas(const QString& database, const QString& tabela);
  // The statements (lines joined with CR LF; columns bare, in descriptor order).
  // The update and the delete find the row only as it was read (its key and
  // every other column compared with ":old_"), so that one station never
  // undoes or deletes what another saved since; the update writes only the
  // columns the edit changed (":chg_" true).
  static QString SQLDelete(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos);
  static QString SQLInsert(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos);
  static QString SQLUpdate(const QString& tabela, const std::vector<TFieldsForUpdateSQL>& campos);
};
