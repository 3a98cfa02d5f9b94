#pragma once
// TfrmDocumentosFiscais: what the two pickers of issued NFC-e / CF-e share -
// a single-border modal window centred on its parent, a grid of whole rows
// (Dt. Emissão, Hr Emissão, Número, Valor, Chave, Cliente), "OK" and
// "Cancelar", Enter for OK and Esc for Cancelar.  OK on a row keeps its key
// and issue month and closes with Accepted; OK on an empty list shows the
// picker's notice (titled with its caption) and stays open.  The rows come
// from TDocumentosEmitidos; the form runs no SQL of its own.

#include "sale/records/uDocumentosEmitidos.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QPushButton;
class QTableWidget;
class QVBoxLayout;

class TfrmDocumentosFiscais : public QDialog {
 public:
  void SetConector(QSqlDatabase conector) { fConector = std::move(conector); }
  void SetTipoEmissao(TTipoEmissaoDocumento tipo) { fTipoEmissao = tipo; }
  // The access key of the chosen document and its issue month ("yyyymm").
  const QString& Chave() const { return fChave; }
  const QString& Data() const { return fData; }
  const std::vector<TDocumentoEmitido>& Documentos() const { return fDocumentos; }

  QTableWidget* grdDocumentos;
  QPushButton* btnOk;
  QPushButton* btnCancelar;

  void BtnOkClick();

 protected:
  TfrmDocumentosFiscais(const QString& rotuloData, QWidget* parent);
  // Fills the grid.
  void Mostrar(std::vector<TDocumentoEmitido> documentos);
  // The notice of an empty list.
  virtual QString MensagemVazia() const = 0;
  void keyPressEvent(QKeyEvent* e) override;
  // The keys reach the form before its controls (Enter and Esc on the grid too).
  bool eventFilter(QObject* o, QEvent* e) override;

  QVBoxLayout* fLayout;
  QSqlDatabase fConector;
  TTipoEmissaoDocumento fTipoEmissao = TTipoEmissaoDocumento::dNaoFiscal;

 private:
  std::vector<TDocumentoEmitido> fDocumentos;
  QString fChave, fData;
};
