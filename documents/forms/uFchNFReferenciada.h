#pragma once
// TfchNFReferenciada ("NF. Referenciada"): the record form of one document a
// movement refers to (an NF-e, NFC-e or CF-e by its key, a printed note, a
// fiscal-printer coupon), over the data module's referenced-document query.
// The kind shows its group of fields; saving keeps only the fields of the
// kind.  Opened from the movement form, it saves with the movement.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QGroupBox;
class QLabel;
class TComboBoxEx2;
class TDBEditEx;

class TfchNFReferenciada : public TfchBase {
  Q_OBJECT
 public:
  TfchNFReferenciada(TDataSource* referencias, QSqlDatabase conexao);

  TComboBoxEx2* cbTipo = nullptr;
  QGroupBox* gbNFe = nullptr;
  QGroupBox* gbNF = nullptr;
  QGroupBox* gbCupom = nullptr;
  QLabel* lbChave = nullptr;
  TDBEditEx* dbeRefNFe = nullptr;
  TComboBoxEx2* cbUF = nullptr;

  void FormCreate() override;
  void BtnOkClick(QObject* Sender) override;
  void cbTipoChange();

 private:
  int Tipo() const;
  QSqlDatabase fConexao;
};
