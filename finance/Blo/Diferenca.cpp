#include "finance/Blo/Diferenca.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"

namespace Blo::Diferenca {

TDiferencaBlo::TDiferencaBlo(QSqlDatabase conector)
    : TBLO<TDiferencaDto>(std::move(conector)), fProprio(std::make_unique<TDiferencaDto>()) {
  SetDto(fProprio.get());
}

TDiferencaBlo::~TDiferencaBlo() {
  if (Registro() == fProprio.get()) SetDto(nullptr);
}

Currency TDiferencaBlo::GetSaldo(std::int32_t idPessoa) {
  std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                         QStringLiteral("SELECT SUM(IF(tipo = 'C', vValor, -1 * vValor)) AS saldo\n"
                                                        "FROM diferenca\n"
                                                        "WHERE idPessoa = :idPessoa"),
                                         false);
  q->ReadOnly = true;
  q->ParamByName(QStringLiteral("idPessoa")).SetAsInteger(idPessoa);
  q->Open();
  return q->FieldByName(QStringLiteral("saldo")).AsCurrency();
}

}  // namespace Blo::Diferenca
