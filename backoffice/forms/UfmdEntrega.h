#pragma once
// TfmdEntrega: "Ficha da entrega", one delivery and its lines.  Departure
// and arrival, the sale, the packages, the refusal reason, the read-only
// generation stamp, the responsible operator (active users) and the state;
// saving writes the chosen responsible (none chosen keeps the stored one)
// and the state, then the master-detail save commits the delivery with its
// lines.  The lines are edited on TfchEntrega; deliveries are not added here.

#include "shell/forms/UfmdMestreDetalhe.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class TConsultasDM1;

class TfmdEntrega : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdEntrega(TConsultasDM1* consultas, QSqlDatabase conexao);

  TDBEditEx* dbeDtSaida = nullptr;
  TDBEditEx* dbeHrSaida = nullptr;
  TDBEditEx* dbeDtEntrega = nullptr;
  TDBEditEx* dbeHrEntrega = nullptr;
  TDBEditEx* dbeIdVenda = nullptr;
  TDBEditEx* dbeQtdeVolumes = nullptr;
  TDBEditEx* dbeMotivoRecusa = nullptr;
  TDBEditEx* dbeGeracao = nullptr;
  QComboBox* cbRespEntrega = nullptr;
  QComboBox* cbSituacao = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void BtnLocalizarClick();

 private:
  QSqlDatabase fConexao;
  bool fMostrado = false;
};
