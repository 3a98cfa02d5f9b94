#pragma once
// The bank return reader the program installs behind SetLeitorRetorno: the
// bank-slip component reads the file with the layout of its bank.  When the
// company has a collection account at that bank, the file is read as that
// account's: the beneficiary's CNPJ, agency and account of the file (and the
// agency and account of every title) must be the account's, or the file is
// refused before any title is read.  Only a company without an account at
// the bank lets the component take the beneficiary from the file.  A Caixa
// file is read by the layout (SIGCB or SICOB) its header tells, else by the
// account's layout; with neither it is refused, naming the setting.

#include "finance/operations/URetornoBancario.h"

class TLeitorRetornoBoleto : public ILeitorRetorno {
 public:
  std::vector<TTituloRetorno> LerRetorno(const TLeituraRetorno& leitura) override;
};
