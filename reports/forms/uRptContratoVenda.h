#pragma once
// uRptContratoVenda: TrptContatoVendas, "Contato de Venda": the guarantee
// and credit-opening contract of one sale on a station's dot-matrix printer
// with continuous forms (80 columns), as many copies as asked, two to a
// sheet.  The text is the contract template typed on the mailing screen,
// merged with the sale, its customer and the company, then the sale's
// instalments, place and date, and the signature lines.  "A4" and "A5"
// answer "Não implementado".  The print type last used on the station comes
// back when the form opens and is stored at every print.
//
// "Impressão concluida" is shown only when every copy was written; any
// failure (template, sale, port) shows its message instead, with the form's
// caption as title, and the port is closed.

#include "reports/forms/base/UPainelImpressao.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
namespace FormBase {
class TTeclasForm;
}

class TrptContatoVendas : public QDialog {
  Q_OBJECT
 public:
  TrptContatoVendas(QSqlDatabase conexao, qint64 idVenda, QWidget* parent = nullptr);
  ~TrptContatoVendas() override;

  QComboBox* cbTipoImpressora = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  QLabel* lPorta = nullptr;
  QComboBox* cbImpressoraMatricial = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnCancel = nullptr;
  // The port of each printer of cbImpressoraMatricial, in its order.
  std::vector<QString> PortasContrato;

  void FormShow();
  void BtnPrintClick();
  void cbTipoImpressoraChange();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // True when every copy was written; false after showing the failure.
  bool ImprimirContrato();
  QSqlDatabase fConexao;
  qint64 fIdVenda;
  TPainelImpressao fPainel;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
