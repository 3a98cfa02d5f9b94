#pragma once
// UrptSimples: TrptSimples, the base of the reports without a filter panel:
// the caller fills the rows (or a query through its facade), the captions,
// and presses "Imprimir" in code.  The print path is the filtered reports'
// (empty result "Não existe dados para exibir.", "de N", errors raised again
// as "Erro ao Imprimir Relatório " + caption + "." + CR + cause); the
// preview is not modal.  At every report start QRLNoPaginas reads
// "Página " + the current page + "de " + the page count (no blank between
// them) until the print path writes "de N", and the company header is filled.

#include "reports/URelatorio.h"

#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;

class TrptSimples : public QWidget {
  Q_OBJECT
 public:
  explicit TrptSimples(QWidget* parent = nullptr);

  TRelatorio QuickRep;
  QPushButton* BtnPrint = nullptr;
  // The rows of the next print (the caller sets them before BtnPrintClick).
  std::function<TDadosRelatorio()> AbrirDados;

  void BtnPrintClick();
  void QuickRepBeforePrint();
  void SetTitulo(const QString& titulo);
};
