#pragma once
// TfchOperadores: the record form "Ficha de Operadores por Setor": the
// operator, the sector and the person of a link, picked from lookups, the
// operator's password for the mobile application (kept as the application
// reads it), whether the operator uses processes, and whether the
// operator's own password releases discounts and customers' sales.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class TfchOperadores : public TfchBase {
  Q_OBJECT
 public:
  TfchOperadores(TDataSource* fonte, QSqlDatabase conexao);

  QLineEdit* edtOperador = nullptr;
  QLineEdit* edtSetor = nullptr;
  QLineEdit* edtPessoa = nullptr;
  QPushButton* BitBtn1 = nullptr;  // operator picker
  QPushButton* BitBtn3 = nullptr;  // sector picker
  QPushButton* BitBtn2 = nullptr;  // person picker
  QLineEdit* edtSenhaMobile = nullptr;
  QRadioButton* rbProcessosSim = nullptr;
  QRadioButton* rbProcessosNao = nullptr;
  QCheckBox* cbLiberarDesconto = nullptr;
  QCheckBox* cbLiberarCliente = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void BitBtn1Click();
  void BitBtn3Click();
  void BitBtn2Click();
  bool FichaIncompleta();

 private:
  void Escolher(const QString& titulo, const QStringList& sql, const QString& campoId, const QString& campoNome,
                const QString& colunaNome);
  void MostrarNomes();
  QSqlDatabase fConexao;
};
