/*
 * Selects fiscal movements with their operator's name and deletes them by id. The selections build
 * on GetDefaultSelect and run through Ler, while the deletion runs its own query on the same
 * connection.
 */
#include "documents/Blo/Movimentacao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/uHelpers.h"
#include "documents/Blo/UmRegistro.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace Blo::Movimentacao {

QStringList TMovimentacaoBlo::GetDefaultSelect() {
  QStringList sql = TBLO<TMovimentacaoDto>::GetDefaultSelect();
  sql.insert(1, QStringLiteral("  movimentacao.idOperador,"));
  sql.insert(2, QStringLiteral("  a.nomeExibicao AS nomeOperador,"));
  // LEFT JOIN keeps movements whose operator has no row; their nomeOperador comes back null.
  sql << QStringLiteral("  LEFT JOIN acesso_operadores AS a ON (a.idOperador = movimentacao.idOperador)");
  return sql;
}

TReturnObjLst<TMovimentacaoDto> TMovimentacaoBlo::Select(const TFiltroMovimentacao& filtro) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  (dtMovimentacao BETWEEN ?  AND ?)")
      << QStringLiteral("  AND finNFe  = ?") << QStringLiteral("  AND modoMov = ?") << QStringLiteral("  AND stMov   = ?")
      << QStringLiteral("  AND tpNota  = ?");
  // The values must follow the order of the placeholders above. Both dates are included in the
  // period. Three enums index tables of stored codes, so reordering an enum or its table changes
  // what is searched; at() throws for a value outside the table.
  return Ler(sql, {filtro.DtInicio, filtro.DtFim, int(filtro.Finalidade),
                   CodigosModoMov.at(std::size_t(filtro.Modo)).toString(),
                   SituacoesMovimentacao.at(std::size_t(filtro.Situacao)).toString(),
                   CodigosTipoNota.at(std::size_t(filtro.Tipo)).toString()});
}

TReturnCustom<TMovimentacaoDto> TMovimentacaoBlo::SelectByIdVenda(std::int64_t idVenda) {
  QStringList sql = GetDefaultSelect();
  sql << QStringLiteral("WHERE") << QStringLiteral("  stMov = 'E'") << QStringLiteral("  AND idVenda = ?");
  return BloDocumentos::UmRegistro(Ler(sql, {qlonglong(idVenda)}), QStringLiteral("movimentacao"));
}

TReturnBoolean TMovimentacaoBlo::DeleteByMovimentacao(std::int64_t idMovimentacao) {
  // Starts out as an error, so the early returns only add a message.
  TReturnBoolean r;
  QSqlQuery q(Conector());
  q.prepare(QStringLiteral("DELETE FROM movimentacao WHERE idMovimentacao = ?"));
  q.addBindValue(qlonglong(idMovimentacao));
  if (!q.exec()) {
    // The refusal of a trigger (a return whose credit was spent) is the
    // server's own Portuguese text.
    r.Mensage = TextoDoErro(q.lastError());
    return r;
  }
  // Deleting nothing is no SQL error, so a missing movement is recognised by the row count.
  if (q.numRowsAffected() == 0) {
    r.Mensage = QStringLiteral("A movimentação %1 não existe (apagada por outra estação?).").arg(idMovimentacao);
    return r;
  }
  r.HasError = false;
  r.Value = true;
  return r;
}

}  // namespace Blo::Movimentacao
