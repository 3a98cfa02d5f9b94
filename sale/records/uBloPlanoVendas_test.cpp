/*
 * Runs one plan through insert, read back, a read that finds nothing and a refused insert, all on
 * the same TplanoVendasBlo. The steps depend on each other, because the own record carries its
 * state from one to the next.
 */
#include "sale/records/uBloPlanoVendas.h"

#include "sale/VendasTeste.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

class PlanoVendasBlo : public vendasteste::BancoVenda {};

TEST_F(PlanoVendasBlo, InsertsUnderGetIdAndReadsBack) {
  // Makes the key of the first insert predictable: 6.
  Exec("ALTER TABLE plano_vendas AUTO_INCREMENT = 6");
  TplanoVendasBlo b(connection());
  // This reference holds for the whole test because SelectPlanoVenda refills the own record
  // without replacing it.
  TPlanoVendasDto& p = *b.Registro();
  p.Nome = "TRES VEZES";
  p.Ativo = "S";
  p.EntradaMin = Currency(10);
  p.Juros = Currency::FromString("2,5");
  p.Intervalo = "30\\60\\90";
  p.CodTipoPgEnt = "DN";
  p.CodTipoPgPar = "CC";
  p.BaixarEntrada = "N";
  b.Gravar();
  EXPECT_EQ(p.IdPlanoVenda, 6);
  EXPECT_EQ(Tabela("SELECT idPlanoVenda, nome, ativo, entradaMin, juros, intervalo, codTipoPgEnt, codTipoPgPar "
                   "FROM plano_vendas"),
            QStringList{"6 | TRES VEZES | S | 10.00 | 2.50 | 30\\60\\90 | DN | CC"});

  std::unique_ptr<TPlanoVendasDto> copia = b.SelectPlanoVenda(6, true);
  ASSERT_TRUE(copia);
  EXPECT_NE(copia.get(), b.Registro());
  EXPECT_EQ(copia->Nome, "TRES VEZES");
  EXPECT_EQ(copia->Juros, Currency::FromString("2,5"));
  EXPECT_EQ(copia->GetIntervalo(), (std::vector<int>{30, 60, 90}));

  TPlanoVendasDto* proprio = b.SelectPlanoVenda(99);
  EXPECT_EQ(proprio, b.Registro());
  EXPECT_EQ(proprio->IdPlanoVenda, 0);
  EXPECT_TRUE(proprio->Nome.isEmpty());

  // A payment type that does not exist: the key refuses it and the id goes back to 0.
  p.Nome = "OUTRO";
  // The read of plan 99 cleared p, so this second insert carries just the name and this payment
  // type.
  p.CodTipoPgPar = "ZZ";
  try {
    b.Gravar();
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("TplanoVendasBlo.Gravar: Erro ao Gravar plano de venda.\r")) << e.what();
  }
  EXPECT_EQ(p.IdPlanoVenda, 0);
}

}  // namespace
