#pragma once
// The small modal forms of the events of an authorised document and of the
// voiding of unused numbers, through the NF-e emitter: TfrmCancelaNFe
// ("Cancelamento de NFe") and TfrmCartaCorrecao ("Carta de Correção
// Eletrônica") on the current row of the shared movement query, opened by
// the movement list; TfrmInutilizacaoNFe ("Inutilização de NFe") on the
// current row of the shared AIDF query, opened by the AIDF list.  Nothing is
// written to the database unless the authority accepted the request; each
// success is committed at once.

#include "core/UQuery.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class TEmissorNFe;

class TfrmCancelaNFe : public QDialog {
  Q_OBJECT
 public:
  TfrmCancelaNFe(QWidget* pai, TQuery& movimentacao, QSqlDatabase conexao);
  QLineEdit* edtChave = nullptr;
  QLineEdit* edtMotivo = nullptr;
  QPushButton* btnGerar = nullptr;
  QPushButton* btnSair = nullptr;
  void FormShow();
  void btnGerarClick();

 private:
  TQuery& fMov;
  QSqlDatabase fConexao;
};

class TfrmCartaCorrecao : public QDialog {
  Q_OBJECT
 public:
  TfrmCartaCorrecao(QWidget* pai, TQuery& movimentacao, QSqlDatabase conexao);
  QLineEdit* edtChave = nullptr;
  QPlainTextEdit* mTexto = nullptr;
  QLabel* lbStatus = nullptr;
  QPushButton* btnGerar = nullptr;
  QPushButton* btnSair = nullptr;
  void FormShow();
  void btnGerarClick();

 private:
  TQuery& fMov;
  QSqlDatabase fConexao;
};

class TfrmInutilizacaoNFe : public QDialog {
  Q_OBJECT
 public:
  TfrmInutilizacaoNFe(QWidget* pai, TQuery& aidfs, QSqlDatabase conexao);
  QLineEdit *edtEspecie = nullptr, *edtSerie = nullptr, *edtAidf = nullptr, *edtUltimoNumero = nullptr;
  QSpinBox* edtNumInicial = nullptr;
  QSpinBox* edtNumFinal = nullptr;
  QLineEdit* edtJustificativa = nullptr;
  QLabel* LabelStatus = nullptr;
  QPushButton* btnInutilizar = nullptr;
  QPushButton* btnCancelar = nullptr;
  void FormShow();
  void btnInutilizarClick();
  // The own numbers of the range already used, joined by ", ".
  QString ChkNotasEmitidasNoIntervalo() const;

 private:
  TQuery& fAidfs;
  QSqlDatabase fConexao;
};

namespace EventosNFe {
// The emitter of a document type (toNFe / toNFCe) for the connection; null
// after showing the factory's failure (error icon, the form's caption).
TEmissorNFe* EmissorOuErro(QWidget* form, int tipoVenda, QSqlDatabase conexao);
}  // namespace EventosNFe
