#pragma once
// TfrmNotaRetorno ("Nota de Retorno"): lists the exit NF-e of a period (the
// data module's shared movement query), lets the user pick the remittance
// and the nature of the return, and generates the return note as a new own
// NF-e of entry being assembled, numbered and keyed like any other; the new
// movement then opens in the entry list for editing and emission.  A failed
// save leaves nothing of the return in the database.

#include "core/UQueryModel.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableView;
class TConsultasDM1;

class TfrmNotaRetorno : public QDialog {
  Q_OBJECT
 public:
  TfrmNotaRetorno(QWidget* pai, TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfrmNotaRetorno() override;

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbNatOpRemessa = nullptr;
  QComboBox* cbNatOpRetorno = nullptr;
  QTableView* DBGridEx = nullptr;
  QPushButton* btnGerarRetorno = nullptr;
  QPushButton* btnSair = nullptr;
  bool bSQLRemoveAllInClose = false;
  // The clock of the return's dates and times; the machine's when unset.
  std::function<QDateTime()> Relogio;

  void Filtrar();
  void btnGerarRetornoClick();

 private:
  TConsultasDM1* fConsultas = nullptr;
  QSqlDatabase fConexao;
  TQueryModel* fModelo = nullptr;
};
