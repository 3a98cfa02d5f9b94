/*
 * Writes one NOP line per row of nat_op, in id order: the id, the description and a fixed "N".
 */
#include "export/URegNOP.h"

#include <QtSql/QSqlQuery>

TNOP::TNOP(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("NOP")) {}

void TNOP::GerarLinhas() {
  QSqlQuery q(fConexao);
  Consultar(q, QStringLiteral("SELECT idNatOp, descricao FROM nat_op ORDER BY idNatOp"));
  while (q.next())
    fLinhas << QStringLiteral("NOP") + GetStrInteiro(q.value(0).toLongLong()) + GetStrTexto(q.value(1).toString()) +
                   GetStrTexto(QStringLiteral("N"));
}
