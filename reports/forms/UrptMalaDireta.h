#pragma once
// UrptMalaDireta: TrptMalaDireta, "Impressão de mala direta": a stored
// letter text merged for a list of customers chosen into a grid by person,
// city, status or kind; one letter per customer, optionally one per page.
// The marked rows print, every row when none is marked.  A4 portrait, the
// company header without the title band.

#include "reports/URelatoriosCadastro.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

class TrptMalaDireta : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptMalaDireta(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtCodigoPessoa = nullptr;
  QLineEdit* edtPessoa = nullptr;
  QPushButton* btnPessoa = nullptr;
  QLineEdit* edtCidade = nullptr;
  QLineEdit* edtUF = nullptr;
  QPushButton* btnCidade = nullptr;
  QComboBox* cbStatus = nullptr;
  QComboBox* cbTipo = nullptr;
  QPushButton* btnLimpar = nullptr;
  QLineEdit* edtDescMalaDireta = nullptr;
  QPushButton* btnMalaDireta = nullptr;
  QCheckBox* cbUmPorPagina = nullptr;
  QTableWidget* cdsClientes = nullptr;
  QPushButton* btnMarcar = nullptr;
  QString sTexto;
  QString codCidade;
  // The lookups; tests replace them.
  std::function<bool(QVariantMap& linha)> EscolherTexto, EscolherPessoa, EscolherCidade;

  void btnMalaDiretaClick();
  void btnPessoaClick();
  void btnCidadeClick();
  void btnLimparClick();
  void btnMarcarClick();
  // A click on the mark's cell or Space on it toggles the row's mark.
  void AlternarMarca(int linha);
  void CarregarClientes();
  void BtnPrintClick() override;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  TRelatoriosCadastro fRelatorios;
  QStringList fColunas;
};
