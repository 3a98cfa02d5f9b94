#pragma once
// What the movement list and its event forms do to the stored movements
// beyond one row of the shared query: the documents a movement gathered
// (its referenced keys) and their release, the copy of a movement with its
// lines, and the own numbers of a series already used by a document.
// Every value reaches SQL bound.  Nothing here commits except
// LiberarNotasEnglobadas, which commits its update as the list expects.

#include "core/uReturnCustom.h"

#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>

namespace OperacoesMovimentacao {

// The keys the movement references (notas_referenciadas.refNFe), in order.
QStringList ChavesReferenciadas(QSqlDatabase conexao, std::int64_t idMovimentacao);
// englobamento := "N" on every movement whose chaveNFe is one of the keys
// (nothing for none), without commit.
void LiberarChaves(QSqlDatabase conexao, const QStringList& chaves);

// The copy of the movement with its lines: situation "M", dates today and
// times now, no number, key, correction letter; with inversion the other
// direction (from the entries an own exit) and no nature.  Value: the new
// id.  A failure undoes what the copy had inserted (the connection's other
// pending work stays) and answers the reason; nothing is committed.
TReturnInt64 Duplicar(QSqlDatabase conexao, std::int64_t idMovimentacao, bool inverter, const QString& modoAtual,
                        const QDateTime& agora);

// The numbers between primeiro and ultimo (both included) of the series
// idAidf taken by own documents already sent (stMov other than "M"), in
// ascending order.
QStringList NotasEmitidasNoIntervalo(QSqlDatabase conexao, int idAidf, int primeiro, int ultimo);

}  // namespace OperacoesMovimentacao

// Releases the documents the movement had gathered (englobamento "N" on
// the movements of its referenced keys) and commits.
void LiberarNotasEnglobadas(QSqlDatabase conexao, std::int64_t idMovimentacao);
