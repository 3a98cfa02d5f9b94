#pragma once
// The start-up check of the database's code: the routines and triggers the
// schema build creates (read from the build's own steps, so that a change
// of a step carries over) against those the database holds.  A database
// restored from a backup made without routines, or whose triggers a
// stopped restore took off, has its version rows in order and would never
// be built again; this check builds what is missing whatever the versions
// say.

#include "schema/UDB.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <vector>

struct TObjetoCodigo {
  QString Tipo;  // "TRIGGER", "FUNCTION" or "PROCEDURE"
  QString Nome;
  QString Tabela;  // a trigger's table
  const TExtras* Passo = nullptr;  // the build's step that creates it
};

// Every routine and trigger the build's steps create.
std::vector<TObjetoCodigo> ObjetosDeCodigo(TDB& db);

// Those of objetos the database banco lacks (a trigger only when its table
// is there: without the table there is nothing to build it on).
std::vector<TObjetoCodigo> ObjetosFaltando(QSqlDatabase conexao, const QString& banco,
                                           const std::vector<TObjetoCodigo>& objetos);

// Builds on conexao, in its database, every missing routine and trigger,
// and those of refazer ("TRIGGER nome", "FUNCTION nome", "PROCEDURE nome",
// the name in lower case: those whose body differs from the model's):
// each step that creates one runs again whole, its objects dropped first.
// Runs under the build's server lock (bloqueio, waiting up to espera
// seconds) and commits.  Gives "TRIGGER nome" / "FUNCTION nome" of what was
// made again; raises the server's refusal.
QStringList RefazerObjetosDeCodigo(QSqlDatabase conexao, TDB& db, const QString& bloqueio, int espera,
                                   const QSet<QString>& refazer = {});
