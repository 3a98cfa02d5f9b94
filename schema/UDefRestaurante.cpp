/*
 * Builds three table definitions in memory, each handed to the caller as a unique_ptr; none
 * declares a foreign key, so the database does not check the product ids stored in them.
 */
#include "schema/UDefRestaurante.h"

std::unique_ptr<TTabela> TabelaProdutosOpcionais() {
  auto t = NovaTabela(1, "produtos_opcionais");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, TObrigatoriedade::NaoNulo, true, "O produto que oferece o opcional");
  // Both columns carry the key flag, so the pair is the key: product 10 may offer options 20 and
  // 21, but each only once.
  t->AddCampo("idOpcional", tpBigInt, 0, 0, "", true, TObrigatoriedade::NaoNulo, true, "O produto oferecido como opcional");
  return t;
}

std::unique_ptr<TTabela> TabelaProdutosTamanho() {
  auto t = NovaTabela(1, "produtos_tamanho");
  t->AddCampo("idProduto", tpBigInt, 0, 0, "", true, TObrigatoriedade::NaoNulo, true);
  t->AddCampo("idTamanho", tpInteger, 0, 0, "", true, TObrigatoriedade::NaoNulo, true);
  // Nine digits with three decimals hold up to 999999.999.
  t->AddCampo("valor", tpDecimal, 9, 3, "", true, TObrigatoriedade::Nulo, false, "Preço do produto neste tamanho");
  return t;
}

std::unique_ptr<TTabela> TabelaQmc() {
  auto t = NovaTabela(1, "qmc");
  t->AddCampo("idQmc", tpInteger, 0, 0, "", true, TObrigatoriedade::AutoInc, true);
  t->AddCampo("codMesaConta", tpString, 10, 0, "", false, TObrigatoriedade::Nulo, false);
  t->AddCampo("tipo", tpInteger, 0, 0, "", true, TObrigatoriedade::Nulo, false, "0 Mesa; 1 Conta; 2 Quarto; 3 Delivery");
  t->AddCampo("anexadaA", tpInteger, 0, 0, "", true, TObrigatoriedade::Nulo, false, "A mesa ou conta à qual esta está anexada");
  return t;
}
