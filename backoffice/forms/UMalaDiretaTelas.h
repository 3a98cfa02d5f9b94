#pragma once
// The free texts with placeholders: the mailing texts (list and record) and
// the one sales-contract text.  A double click on a field puts
// "<<field>>" where the caret was when the text box last lost the focus.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The caret of a text box as the editors keep it, and the insertion of a
// placeholder there (the caret stays where it was).
class TMarcadorTexto : public QObject {
 public:
  TMarcadorTexto(QPlainTextEdit* texto, QListWidget* campos);
  int Linha = 0;
  int Coluna = 0;
  void Guardar();
  void Inserir(const QString& campo);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPlainTextEdit* fTexto;
};

class TlstMontaMalaDireta : public TlstBase {
  Q_OBJECT
 public:
  TlstMontaMalaDireta(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
  bool fFiltrada = false;
};

class TfchMontaMalaDireta : public TfchBase {
  Q_OBJECT
 public:
  TfchMontaMalaDireta(TDataSource* fonte, QSqlDatabase conexao);
  QPlainTextEdit* dbmTexto = nullptr;
  QListWidget* lbCampos = nullptr;
  TMarcadorTexto* Marcador = nullptr;
  void CarregarCampos();
  void BtnOkClick(QObject* Sender) override;

 private:
  QSqlDatabase fConexao;
};

class TfrmTextoContrato : public QWidget {
  Q_OBJECT
 public:
  TfrmTextoContrato(TQuery* consulta, QSqlDatabase conexao, QWidget* parent = nullptr);
  QPlainTextEdit* dbmTexto = nullptr;
  QListWidget* lbCampos = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  TMarcadorTexto* Marcador = nullptr;
  void AbrirTextoContrato();
  void CarregarCampos();
  void BtnOkClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  TQuery* fConsulta;
  QSqlDatabase fConexao;
  FormBase::TLigacaoCampos* fCampos = nullptr;
};
