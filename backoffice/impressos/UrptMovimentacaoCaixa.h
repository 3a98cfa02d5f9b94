#pragma once
// TrptMovimentacaoCaixa ("Movimentação do Caixa"): the cash book's rows as
// the cash book list has them filtered and ordered, with credits and debits
// in their own columns and the list's totals in the summary.

#include "finance/forms/UDocumentosFinanceiros.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtSql/QSqlDatabase>

class TrptMovimentacaoCaixa : public TrptSimples {
  Q_OBJECT
 public:
  TrptMovimentacaoCaixa(QWidget* pai, QSqlDatabase conexao);

  // The opener's statement, parameters, totals and captions.
  void Preencher(const TMovimentacaoCaixa& movimento);
  // Opens the rows, prepares and shows the preview (modal).
  void Imprimir();
  // The rows of the statement with its values bound.
  TDadosRelatorio Dados() const;

 private:
  QSqlDatabase fConexao;
  TMovimentacaoCaixa fMovimento;
  bool gZebrado = false;
};
