#pragma once
// TrptCarneBloqueto: the payment book of receivable instalments without a
// bank - one band per instalment with two stubs side by side, a blank
// authentication column beside each and, on the right stub, the account
// code as a Code 128 bar code.  The openers give the sale (or, with toSem,
// the account ids) and print at once to the preview.

#include "core/UConstantes.h"
#include "reports/URelatorio.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QWidget;

class TrptCarneBloqueto {
 public:
  TrptCarneBloqueto(QWidget* pai, QSqlDatabase conexao);

  TTipoOrigem TipoOrigem = TTipoOrigem::toVenda;
  QString IdOrigem;

  // The rows of the book (ids parsed as integers and bound); raises
  // Exception with a Portuguese message for an id that is not a number.
  TDadosRelatorio Dados() const;
  // The report over those rows.
  std::unique_ptr<TRelatorio> Relatorio(const TDadosRelatorio& dados) const;
  // Reads, then previews; no rows: "Não existe dados para exibir.".
  void BtnPrintClick();

 private:
  QWidget* fPai;
  QSqlDatabase fConexao;
};
