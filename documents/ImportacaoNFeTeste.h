#pragma once
// The database of the movement tests with the rows of the purchase XML
// import (NotasImportacaoTeste.h), on a connection without autocommit as the
// program's.  Used by the *_test.cpp files only.

#include "documents/MovimentacaoTeste.h"
#include "documents/NotasImportacaoTeste.h"

namespace importacaoteste {

class BancoImportacao : public movimentacaoteste::BancoMovimentacao {
 protected:
  void TearDown() override {
    Exec("ROLLBACK");
    Exec("SET SESSION autocommit = 1");
    BancoMovimentacao::TearDown();
  }
  void SetUp() override {
    BancoMovimentacao::SetUp();
    if (HasFatalFailure()) return;
    Empresa.CNPJ = QStringLiteral("12.345.678/0001-95");
    for (const QString& c : ComandosImportacao()) Exec(c);
    Exec("COMMIT");
    // As the program's connection: no autocommit, so a note is one unit.
    Exec("SET SESSION autocommit = 0");
  }

  // The choices of a received note with the instalments' till, type and account.
  static TEscolhasImportacao ComDuplicatas() {
    TEscolhasImportacao e;
    e.IdNatOp = 1;
    e.CodCfop = QStringLiteral("1102");
    e.IdCaixa = 1;
    e.CodTipoPg = QStringLiteral("DN");
    e.CodContasCaixa = QStringLiteral("2.01");
    return e;
  }
};

}  // namespace importacaoteste
