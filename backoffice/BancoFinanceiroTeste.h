#pragma once
// What the tests of the finance statements share: the sales tests'
// database emptied also of the cash book and the chart of accounts before
// each test.  Used by the *_test.cpp files only.

#include "sale/VendasTeste.h"

namespace financeiroteste {

class BancoFinanceiro : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"livro_caixa", "contas_caixa"}) Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
};

}  // namespace financeiroteste
