#pragma once
// TrptFechamentoCaixa ("Fechamento do Caixa"): the movement report of one
// till shift on A4.  The user picks the shift (". . .", newest opening
// first) and "Imprimir" lays the till control's 70-column text of that
// shift out under the company header and the title line ("Fechamento do
// Caixa", date and time, "Página n" and "de N"), in Courier New 12 pt, one
// report line per text line so that a long shift runs over pages, and shows
// it in the preview, from which it is printed or saved (PDF first).  Saved
// as a spreadsheet, each piece of a line (a code, a caption, a figure) is a
// cell of its own, a figure a number cell of the figure printed.
//
// Refusal: "Informe a abertura do caixa." with no shift chosen.  Any other
// failure is raised as "Erro ao Imprimir Relatório " + caption + "." + CR +
// the cause.

#include "reports/forms/base/UrptFiltrado.h"
#include "sale/till/UControleCaixa.h"

#include <QtSql/QSqlDatabase>

class QLineEdit;
class QPushButton;

class TrptFechamentoCaixa : public TrptFiltrado {
  Q_OBJECT
 public:
  TrptFechamentoCaixa(TControleCaixa& caixa, QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtCaixa = nullptr;
  QPushButton* BitBtn2 = nullptr;
  TSistemaOrigem SistemaOrigem = TSistemaOrigem::soTodos;

  // The shift lookup (its search markers "%%"), newest opening first.
  static QStringList SQLAberturas();
  void BitBtn2Click();
  void BtnPrintClick() override;

 private:
  TControleCaixa& fCaixa;
  QSqlDatabase fConexao;
  std::vector<TLinhaCaixa> fLinhas;  // of the shift printed, with their pieces
};
