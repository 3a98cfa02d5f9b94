/*
 * Checks against a real database that rows of `tipo_pg` come back as payment lines sorted by code.
 * The rows go in out of order, and each line is flattened to one string so that a single
 * comparison covers order and content.
 */
#include "sale/records/uBloFormaPgto.h"

#include "sale/VendasTeste.h"

#include <gtest/gtest.h>

namespace {

class FormaPgtoBloBanco : public vendasteste::BancoVenda {};

TEST_F(FormaPgtoBloBanco, PaymentTypesBecomeBlankPaymentLines) {
  Exec("DELETE FROM tipo_pg");
  Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (9, 'FINANCEIRA')");
  // Parcelado is 1 just for the upper-case 'S': the lower-case 's' and NULL both give 0. A NULL
  // idPessoa reads as IdFinanceira 0.
  Exec("INSERT INTO tipo_pg (codTipoPg, descricao, idPessoa, parcelado, taxa, tPag) VALUES "
       "('TD', 'DEBITO', NULL, 'N', 1.5, 4), ('CR', 'CREDIARIO', NULL, 's', 0, 5), "
       "('CC', 'CREDITO', 9, 'S', 2.75, 3), ('OU', 'OUTROS', NULL, NULL, 0, 99)");
  TFormaPgtoBlo b(connection());
  std::unique_ptr<TListaFormaPgto> l = b.GetListaFormaPgto();
  ASSERT_EQ(l->Count(), 4);
  QStringList linhas;
  for (const auto& f : *l)
    linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                  .arg(f->CodTipoPg, f->Descricao)
                  .arg(f->IdFinanceira)
                  .arg(f->Parcelado)
                  .arg(f->Taxa.ToString(2))
                  .arg(f->fTipoNFCe)
                  .arg(f->TEF);
  EXPECT_EQ(linhas, (QStringList{"CC CREDITO 9 1 2,75 3 1", "CR CREDIARIO 0 0 0,00 5 0", "OU OUTROS 0 0 0,00 99 0",
                                 "TD DEBITO 0 0 1,50 4 1"}));
  EXPECT_EQ(l->GetObject(0)->Tipo, TTipoFormaPgto::tfpSem);
  EXPECT_TRUE(l->GetObject(0)->RatearComissao);
}

}  // namespace
