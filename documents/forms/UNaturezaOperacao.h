#pragma once
// The natures of operation: the list "Lista de Natureza Operação" over the
// data module's nature query, with its search "Busca" over id, type and
// description, and the record form "Ficha de Natureza de Operação", whose
// field list inserts a placeholder into the observation where its caret was
// left.

#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtSql/QSqlDatabase>

class QListWidget;
class QPlainTextEdit;

class TlstNaturezaOperacao : public TlstBase {
  Q_OBJECT
 public:
  TlstNaturezaOperacao(TQuery* consulta, QSqlDatabase conexao);
  void FormShow() override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
};

class TfchNaturezaOperacao : public TfchBase {
  Q_OBJECT
 public:
  explicit TfchNaturezaOperacao(TDataSource* fonte);

  TDBEditEx* DBEditEx1 = nullptr;
  TComboBoxEx2* DBRadioGroup1 = nullptr;
  TComboBoxEx2* DBRadioGroup2 = nullptr;
  TComboBoxEx2* DBRadioGroup3 = nullptr;
  QListWidget* lbCampos = nullptr;
  QPlainTextEdit* dbmTexto = nullptr;
  // Where a placeholder goes: the line (from 0) and the characters before it.
  int Linha = 1;
  int Coluna = 0;

  void FormCreate() override;
  void dbmTextoExit();
  void lbCamposDblClick();

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;
};
