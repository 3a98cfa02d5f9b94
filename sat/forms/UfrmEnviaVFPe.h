#pragma once
// TfrmEnviaVFPe ("Enviar Pagamento Fiscal"): the CF-e and NFC-e of a period
// whose card receivables never reached the VFP-e validator.  OK takes one
// receivable of the selected document, sends it through
// TfrmEnviarPagamento in manual contingency, reports the document to the
// validator and stores the validator's queue id and the card data in
// `contas`; the list is reloaded, so the document leaves it unless another
// receivable of it still waits.

#include "sat/uEnviaVFPe.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimeEdit;
class TfrmEnviarPagamento;

class TfrmEnviaVFPe : public QDialog {
 public:
  TfrmEnviaVFPe(QWidget* AOwner, QSqlDatabase AConector);
  ~TfrmEnviaVFPe() override;

  QSqlDatabase Conector;

  // ---- Components ----
  QDateEdit* dtpDe = nullptr;
  QTimeEdit* tmDe = nullptr;
  QDateEdit* dtpAte = nullptr;
  QTimeEdit* tmAte = nullptr;
  QLineEdit* edtCliente = nullptr;
  QPushButton* btnCliente = nullptr;
  QTableWidget* grdDocumentos = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancelar = nullptr;

  const QList<uEnviaVFPe::TDocumentoVFPe>& Documentos() const { return fDocumentos; }

  // ---- Handlers ----
  void FormShow();
  void CarregarLista();
  void btnClienteClick();
  void BtnOkClick();
  // The lookup of the document's card receivables; the chosen one becomes a
  // line of the form's list.  False when none was chosen.
  bool SelecionarConta(const uEnviaVFPe::TDocumentoVFPe& Documento);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Enviar(const uEnviaVFPe::TDocumentoVFPe& Documento);

  QList<uEnviaVFPe::TDocumentoVFPe> fDocumentos;
  std::unique_ptr<uEnviaVFPe::TListaFormaPgto> fLista;
  bool fCarregando = false;
};
