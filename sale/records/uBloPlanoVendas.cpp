/*
 * Moves sale plans between `plano_vendas` and TPlanoVendasDto records. Reads go through Ler, which
 * fills whichever record it is given: the object's own or a new one for the caller. Gravar takes
 * its values from the own record, so that record must be filled, through Registro(), NewPlanoVenda
 * or a read, before it is called. The other methods rely on the own record not being null, so
 * whatever takes it away puts another in its place.
 */
#include "sale/records/uBloPlanoVendas.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"
#include "core/uHelpers.h"
#include "sale/records/ParametrosSQL.h"

TplanoVendasBlo::TplanoVendasBlo(QSqlDatabase conector)
    : fConector(conector), dto(std::make_unique<TPlanoVendasDto>()) {}

// Fills p column by column from the row with this key. A column added to the plan has to be added
// here, in the SELECT list and in the INSERT of Gravar.
void TplanoVendasBlo::Ler(int id, TPlanoVendasDto& p) {
  std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                         QStringLiteral("SELECT idPlanoVenda, nome, ativo, entradaMin, descontoMax,\n"
                                                        "  acrescimoMax, juros, comissao, intervalo, codTipoPgEnt,\n"
                                                        "  codTipoPgPar, baixarEntrada\n"
                                                        "FROM plano_vendas\n"
                                                        "WHERE idPlanoVenda = :idPlanoVenda"),
                                         false);
  q->ReadOnly = true;
  q->ParamByName(QStringLiteral("idPlanoVenda")).SetAsInteger(id);
  q->Open();
  // Cleared after Open, so a query that raises leaves p as it was, while a plan that is not found
  // leaves it empty instead of holding the previous plan.
  p.Clear();
  if (q->IsEmpty()) return;
  auto campo = [&](const char* nome) -> TField& { return q->FieldByName(QString::fromLatin1(nome)); };
  p.IdPlanoVenda = campo("idPlanoVenda").AsInteger();
  p.Nome = campo("nome").AsString();
  p.Ativo = campo("ativo").AsString();
  p.EntradaMin = campo("entradaMin").AsCurrency();
  p.DescontoMax = campo("descontoMax").AsCurrency();
  p.AcrescimoMax = campo("acrescimoMax").AsCurrency();
  p.Juros = campo("juros").AsCurrency();
  p.Comissao = campo("comissao").AsCurrency();
  p.Intervalo = campo("intervalo").AsString();
  p.CodTipoPgEnt = campo("codTipoPgEnt").AsString();
  p.CodTipoPgPar = campo("codTipoPgPar").AsString();
  p.BaixarEntrada = campo("baixarEntrada").AsString();
}

// With Novo false the result is null: the plan was loaded into the own record, which is reached
// through Registro().
std::unique_ptr<TPlanoVendasDto> TplanoVendasBlo::SelectPlanoVenda(int id, bool Novo) {
  if (!Novo) {
    SelectPlanoVenda(id);
    return nullptr;
  }
  auto novo = std::make_unique<TPlanoVendasDto>();
  Ler(id, *novo);
  return novo;
}

// Refills the own record in place, so pointers obtained earlier from Registro() stay valid but now
// show the newly read plan.
TPlanoVendasDto* TplanoVendasBlo::SelectPlanoVenda(int id) {
  if (!dto) dto = std::make_unique<TPlanoVendasDto>();
  Ler(id, *dto);
  return dto.get();
}

// The previous own record is destroyed here, so a pointer taken from Registro() before this call
// must not be used afterwards.
void TplanoVendasBlo::NewPlanoVenda(std::unique_ptr<TPlanoVendasDto> planoVenda) {
  dto->Clear();
  dto = planoVenda ? std::move(planoVenda) : std::make_unique<TPlanoVendasDto>();
}

// The empty record is put in at once because Clear, Gravar and NewPlanoVenda use dto without
// checking it for null.
std::unique_ptr<TPlanoVendasDto> TplanoVendasBlo::LiberarRegistro() {
  auto r = std::move(dto);
  dto = std::make_unique<TPlanoVendasDto>();
  return r;
}

// Inserts a row on each call and does not update: a plan read with id 6 and written again gets a
// new key and becomes a second row.
void TplanoVendasBlo::Gravar() {
  try {
    dto->IdPlanoVenda = int(SQLGetNextId(fConector, {QStringLiteral("FROM plano_vendas")}));
    std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                           QStringLiteral("INSERT INTO plano_vendas SET\n"
                                                          "  idPlanoVenda = :idPlanoVenda, nome = :nome,\n"
                                                          "  ativo = :ativo, entradaMin = :entradaMin,\n"
                                                          "  descontoMax = :descontoMax, acrescimoMax = :acrescimoMax,\n"
                                                          "  juros = :juros, comissao = :comissao,\n"
                                                          "  intervalo = :intervalo, codTipoPgEnt = :codTipoPgEnt,\n"
                                                          "  codTipoPgPar = :codTipoPgPar, baixarEntrada = :baixarEntrada"),
                                           false);
    ParametrosSQL::Inteiro(*q, "idPlanoVenda", dto->IdPlanoVenda);
    ParametrosSQL::Texto(*q, "nome", dto->Nome);
    ParametrosSQL::Texto(*q, "ativo", dto->Ativo);
    ParametrosSQL::Valor(*q, "entradaMin", dto->EntradaMin);
    ParametrosSQL::Valor(*q, "descontoMax", dto->DescontoMax);
    ParametrosSQL::Valor(*q, "acrescimoMax", dto->AcrescimoMax);
    ParametrosSQL::Valor(*q, "juros", dto->Juros);
    ParametrosSQL::Valor(*q, "comissao", dto->Comissao);
    ParametrosSQL::Texto(*q, "intervalo", dto->Intervalo);
    ParametrosSQL::Texto(*q, "codTipoPgEnt", dto->CodTipoPgEnt);
    ParametrosSQL::Texto(*q, "codTipoPgPar", dto->CodTipoPgPar);
    ParametrosSQL::Texto(*q, "baixarEntrada", dto->BaixarEntrada);
    q->ExecSQL();
  } catch (const std::exception& e) {
    // The record must not keep a key that has no row behind it. The other fields stay filled, so
    // the caller can correct them and call Gravar again.
    dto->IdPlanoVenda = 0;
    throw Exception(Exception::Rethrown(QStringLiteral("TplanoVendasBlo.Gravar: Erro ao Gravar plano de venda."), e));
  }
}
