/*
 * Reads and writes rows of cfops through prepared statements. A select builds a new record, keeps
 * it as the working one and returns it, so the caller and this object share the same data. A save
 * writes that working record and lets its searched mark choose between update and insert.
 */
#include "documents/uBloCfop.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

std::shared_ptr<TCfopDto> TCfopBlo::SelectByCFOP(const QString& value) {
  if (value.isEmpty()) throw EParamError(QStringLiteral("Informe um CFOP."));
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, QStringLiteral("SELECT codCfop, idNatOp, descricao, estoque FROM cfops WHERE codCfop = ?"),
                       {value});
  if (!q.next()) return nullptr;
  auto r = std::make_shared<TCfopDto>(true);
  r->CodCfop = q.value(0).toString();
  r->IdNatOp = q.value(1).isNull() ? 0 : q.value(1).toInt();
  r->Descricao = q.value(2).toString();
  // The column is inverted: 0 means the stock moves. A NULL also converts to 0 and so reads as
  // moving it.
  r->AlteraEstoque = q.value(3).toInt() == 0;
  fRegistro = r;
  return r;
}

void TCfopBlo::Gravar() {
  try {
    const TCfopDto& r = *fRegistro;
    // An IdNatOp of 0 is bound as a typed NULL, the reverse of the select above.
    const QVariantList valores = {r.CodCfop, r.IdNatOp > 0 ? QVariant(r.IdNatOp) : QVariant(QMetaType::fromType<int>()),
                                  r.Descricao, r.AlteraEstoque ? 0 : 1};
    QSqlQuery q(fConector);
    if (r.Pesquisado()) {
      QVariantList v = valores;
      v << r.CodCfop;
      ExecutarSQLPreparado(
          q, QStringLiteral("UPDATE cfops SET codCfop = ?, idNatOp = ?, descricao = ?, estoque = ? WHERE codCfop = ?"), v);
    } else {
      ExecutarSQLPreparado(q, QStringLiteral("INSERT INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES (?, ?, ?, ?)"),
                           valores);
    }
  } catch (const std::exception& e) {
    throw Exception(QStringLiteral("TCfopBlo.Gravar: Erro ao Gravar Cfop.\r") + MensagemDe(e));
  }
}
