/*
 * Writes one UND line per distinct unit in produtos; a unit that UnidadeComercial does not find is
 * still written, with an empty name.
 */
#include "export/URegUND.h"

#include "core/UConstantes.h"

#include <QtSql/QSqlQuery>

TUND::TUND(QSqlDatabase conexao) : TRegistroFortes(conexao, QStringLiteral("UND")) {}

void TUND::GerarLinhas() {
  QSqlQuery q(fConexao);
  Consultar(q, QStringLiteral("SELECT un FROM produtos GROUP BY un ORDER BY un"));
  while (q.next()) {
    const QString un = q.value(0).toString();
    const TUnidadeComercial* u = UnidadeComercial(un);
    fLinhas << QStringLiteral("UND") + GetStrTexto(un) + GetStrTexto(u ? u->Descricao.toString() : QString());
  }
}
