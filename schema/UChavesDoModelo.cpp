#include "schema/UChavesDoModelo.h"

#include "schema/UDefTarvECF.h"

std::vector<TChaveDoModelo> ChavesQueImpedemApagar() {
  std::vector<TChaveDoModelo> r;
  const TDefTarvECF def(QSqlDatabase(), false);
  for (const auto& t : def.DadosTabela()->Tabelas())
    for (const auto& fk : t->ChavesEstrangeiras) {
      if (fk->OnDelete == TOption::Cascade || fk->OnDelete == TOption::SetNull || fk->Pares.size() != 1) continue;
      const TPar& par = *fk->Pares.front();
      r.push_back({fk->TabelaMestre, par.CampoMestre, t->Nome, par.CampoDetalhe});
    }
  return r;
}
