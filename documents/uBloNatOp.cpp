/*
 * Finds and stores rows of nat_op through one working record that is created with the object. Each
 * lookup checks its argument and goes through Selecionar, which overwrites that record and answers
 * the same shared pointer, so a later lookup or Clear changes what an earlier caller still holds.
 * Gravar writes whatever the record contains at that moment. The two free functions deal only with
 * the text of an observation and need no database.
 */
#include "documents/uBloNatOp.h"

#include "core/UFuncoesBanco.h"
#include "core/uClassErrors.h"
#include "voza/base/Exception.h"

#include <QtSql/QSqlQuery>

std::shared_ptr<TNatOpDto> TNatOpBlo::Selecionar(const QString& sql, const QVariant& valor) {
  QSqlQuery q(fConector);
  ExecutarSQLPreparado(q, sql, {valor});
  if (!q.next()) return nullptr;
  TNatOpDto& r = *fRegistro;
  r.Clear();
  // Columns are read by position: each statement given to this method must list idNatOp,
  // descricao, tipo, obs and alteraProduto in this order. Only the first row is used.
  r.IdNatOp = q.value(0).toInt();
  r.Descricao = q.value(1).toString();
  r.Tipo = q.value(2).toString();
  r.Obs = q.value(3).toString();
  r.AlteraProduto = q.value(4).toString();
  return fRegistro;
}

std::shared_ptr<TNatOpDto> TNatOpBlo::SelectByCFOP(const QString& value) {
  if (value.isEmpty()) throw EParamError(QStringLiteral("Informe um CFOP."));
  // The LEFT JOIN keeps the cfops row when it has no nature; its null columns then read as id 0
  // and empty texts. A non-null answer is therefore not enough, and a caller has to look at
  // IdNatOp too.
  return Selecionar(QStringLiteral("SELECT n.idNatOp, n.descricao, n.tipo, n.obs, n.alteraProduto FROM cfops c "
                                   "LEFT JOIN nat_op n ON n.idNatOp = c.idNatOp WHERE c.codCfop = ?"),
                    value);
}

std::shared_ptr<TNatOpDto> TNatOpBlo::SelectByDescricao(const QString& descricao) {
  if (descricao.isEmpty()) throw EParamError(QStringLiteral("A descrição da natureza de operação."));
  return Selecionar(
      QStringLiteral("SELECT idNatOp, descricao, tipo, obs, alteraProduto FROM nat_op WHERE descricao = ?"), descricao);
}

std::shared_ptr<TNatOpDto> TNatOpBlo::SelectById(std::int32_t value) {
  if (value < 0) throw EParamError(QStringLiteral("A ID da natureza de operação deve ser maior ou igual a zero."));
  return Selecionar(QStringLiteral("SELECT idNatOp, descricao, tipo, obs, alteraProduto FROM nat_op WHERE idNatOp = ?"),
                    value);
}

void TNatOpBlo::Gravar() {
  TNatOpDto& r = *fRegistro;
  try {
    QSqlQuery q(fConector);
    if (r.IdNatOp > 0) {
      ExecutarSQLPreparado(q,
                           QStringLiteral("UPDATE nat_op SET idNatOp = ?, descricao = ?, tipo = ?, obs = ?, "
                                          "alteraProduto = ? WHERE idNatOp = ?"),
                           {r.IdNatOp, r.Descricao, r.Tipo, r.Obs, r.AlteraProduto, r.IdNatOp});
    } else {
      // The new id goes into the shared record before the INSERT, so after a successful call the
      // caller finds it there.
      r.IdNatOp = std::int32_t(SQLGetNextId(fConector, {QStringLiteral("FROM nat_op")}));
      ExecutarSQLPreparado(q,
                           QStringLiteral("INSERT INTO nat_op (idNatOp, descricao, tipo, obs, alteraProduto) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {r.IdNatOp, r.Descricao, r.Tipo, r.Obs, r.AlteraProduto});
    }
  } catch (const std::exception& e) {
    // After a failed insert the id already taken must not stay, or the next Gravar would try to
    // update a row that does not exist.
    r.IdNatOp = 0;
    throw Exception(QStringLiteral("TNatOpBlo.Gravar: Erro ao Gravar NatOp.\r") + MensagemDe(e));
  }
}

QStringList CamposNatOp() { return {QStringLiteral("@dataAtual")}; }

QString SubstituirCamposNatOp(QString obs, const QDate& hoje) {
  // Each occurrence is replaced: 5 March 2024 gives 05/03/2024, and an invalid date gives an empty
  // text.
  return obs.replace(QStringLiteral("@dataAtual"), hoje.toString(QStringLiteral("dd/MM/yyyy")));
}
