#pragma once
// TGerarMovimentacaoRetorno: the return note of goods sent out under an own
// exit NF-e (remittance for repair, demonstration, consignment...): an own
// NF-e of entry copied from the remittance, with the return nature, its
// first CFOP of the right first digit ("2" when the recipient is in another
// state, "1" in the company's own) and that CFOP's default taxes on every
// line.  The reference text "REF NFE <number>" in infCpl ties the return to
// its remittance and keeps a second return from being generated.  Gerar
// only reads; the caller saves Retorno.

#include "core/uReturnCustom.h"
#include "sale/records/uDtoMovimentacao.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>
#include <utility>

class TGerarMovimentacaoRetorno {
 public:
  explicit TGerarMovimentacaoRetorno(QSqlDatabase conector);

  // IdNaturezaOperacao -1 and both records cleared.
  void Clear();
  // The remittance (the caller's record): EParamError "Informe uma
  // movimentação" without one, "Informe uma movimentação de saida" for one
  // that is not an exit.
  void SetRemessa(TMovimentacao* remessa);
  TMovimentacao& Retorno() { return *fRetorno; }
  std::unique_ptr<TMovimentacao> TomarRetorno() { return std::exchange(fRetorno, std::make_unique<TMovimentacao>()); }
  int IdNaturezaOperacao = -1;
  // The clock of the return's dates and times; the machine's when unset.
  std::function<QDateTime()> Relogio;

  // Builds Retorno; HasError with the reason on the first failing step.
  TReturnBoolean Gerar();

 private:
  QSqlDatabase fConector;
  TMovimentacao* fRemessa = nullptr;
  std::unique_ptr<TMovimentacao> fRetorno;
};
