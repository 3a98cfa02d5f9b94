/*
 * Writes one GRP line for each product group in id order, with the item type both translated by
 * TipoDoGrupo and as stored.
 */
#include "export/URegGRP.h"

#include <QtSql/QSqlQuery>

TGRP::TGRP(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("GRP")) {}

// Types are compared as numbers, so "1" and " 01 " both give "2". A number outside the table, such
// as 11 or -1, gives an empty text, which is still written as a field.
QString TGRP::TipoDoGrupo(const QString& subTipo) {
  bool ok = false;
  int n = subTipo.trimmed().toInt(&ok);
  if (!ok) n = 0;
  switch (n) {
    case 0: return QStringLiteral("1");
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("5");
    case 3: return QStringLiteral("3");
    case 4: return QStringLiteral("4");
    default: break;
  }
  if ((n >= 5 && n <= 10) || n == 99) return QStringLiteral("7");
  return {};
}

void TGRP::GerarLinhas() {
  QSqlQuery q(fConexao);
  Consultar(q, QStringLiteral("SELECT idgrupoProduto, descricao, SubTipo FROM grupo_produtos ORDER BY idgrupoProduto"));
  while (q.next()) {
    const QString subTipo = q.value(2).toString();
    fLinhas << QStringLiteral("GRP") + GetStrInteiro(q.value(0).toLongLong()) + GetStrTexto(q.value(1).toString()) +
                   GetStrTexto(TipoDoGrupo(subTipo)) + GetStrTexto(subTipo) + GetStrTexto({}, false);
  }
}
