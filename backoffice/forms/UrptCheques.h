#pragma once
// UrptCheques: the two cheque reports, on one filter panel (period by
// registration or good-for date, status, kind of the tied account):
// TrptCheques, "Relatório de Cheques", one line per cheque (A4 landscape)
// with the counts and values per status; TrptPosicaoCheques, "Relatório de
// Posição dos Cheques", one block per cheque with the holder's telephones,
// grouped by the kind of the tied account ("CRÉDITO", else "DÉBITO"), each
// group closed by its own counts and values per status.

#include "backoffice/URelatoriosFinanceiros.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class TRadioGrupo;

class TrptChequesBase : public TrptFiltrado {
  Q_OBJECT
 public:
  TrptChequesBase(QSqlDatabase conexao, const QString& titulo, bool posicao, QWidget* parent);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  TRadioGrupo* rgTipoData = nullptr;
  QComboBox* cbStatus = nullptr;
  QComboBox* cbTipo = nullptr;
  bool gZebrado = false;

  void BtnPrintClick() override;

 protected:
  TRelatoriosFinanceiros fRelatorios;

 private:
  bool fPosicao;
};

class TrptCheques : public TrptChequesBase {
  Q_OBJECT
 public:
  explicit TrptCheques(QSqlDatabase conexao, QWidget* parent = nullptr);
};

class TrptPosicaoCheques : public TrptChequesBase {
  Q_OBJECT
 public:
  explicit TrptPosicaoCheques(QSqlDatabase conexao, QWidget* parent = nullptr);
};
