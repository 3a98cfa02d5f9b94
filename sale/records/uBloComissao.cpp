/*
 * Writes one commission record with a single statement whose assignment list serves both insert
 * and update. The id chooses the form, and any failure is raised again under the operation's name.
 */
#include "sale/records/uBloComissao.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/uClassErrors.h"
#include "core/uSysErrors.h"
#include "sale/records/ParametrosSQL.h"

void TComissaoBlo::Gravar(TReturnBoolean& result) {
  result.Clear();
  try {
    if (!dto) throw EPropertyError(QStringLiteral("Nenhuma comissão informada."));
    const bool atualizar = dto->IdComissao > 0;
    // The new key is put in the record before the insert, so the caller sees it afterwards and the
    // next Gravar updates.
    if (!atualizar) dto->IdComissao = SQLGetNextId(fConector, {QStringLiteral("FROM comissoes")});
    QString sql = atualizar ? QStringLiteral("UPDATE comissoes SET\n") : QStringLiteral("INSERT INTO comissoes SET\n");
    sql += QStringLiteral("  idComissao = :idComissao, idVendedor = :idVendedor, idConta = :idConta,\n"
                          "  dtBase = :dtBase,");
    // The column is named only when there is a date; the binding further down must keep the same
    // condition, or statement and parameters no longer match.
    if (dto->DtFechamento.isValid()) sql += QStringLiteral(" dtFechamento = :dtFechamento,");
    sql += QStringLiteral("\n  tipo = :tipo, status = :status, vValor = :vValor, historico = :historico");
    if (atualizar) sql += QStringLiteral("\nWHERE idComissao = :idComissao");
    std::unique_ptr<TQuery> q = CriarQuery(fConector, sql, false);
    ParametrosSQL::Inteiro(*q, "idComissao", dto->IdComissao);
    ParametrosSQL::Inteiro(*q, "idVendedor", dto->IdVendedor);
    ParametrosSQL::Inteiro(*q, "idConta", dto->IdConta);
    ParametrosSQL::Data(*q, "dtBase", dto->DtBase);
    if (dto->DtFechamento.isValid()) ParametrosSQL::Data(*q, "dtFechamento", dto->DtFechamento);
    ParametrosSQL::Texto(*q, "tipo", dto->Tipo);
    ParametrosSQL::Texto(*q, "status", dto->Status);
    ParametrosSQL::Valor(*q, "vValor", dto->Valor);
    ParametrosSQL::Texto(*q, "historico", dto->Historico);
    // The connection counts the rows found: none means the row is gone.
    if (q->ExecSQL() == 0 && atualizar) throw Exception(MensagemRegistroAlterado());
    result.HasError = false;
    result.Value = true;
  } catch (const std::exception& e) {
    // The record may be null here, because the missing record is raised inside the try. With the
    // id back at 0, another attempt takes the insert path.
    if (dto) dto->IdComissao = 0;
    throw Exception(Exception::Rethrown(QStringLiteral("TComissaoBlo.Gravar: Erro ao Gravar Comissão."), e));
  }
}
