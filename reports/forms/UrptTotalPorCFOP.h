#pragma once
// UrptTotalPorCFOP: TrptTotalPorCFOP, "Relatório de total por CFOP" (title
// "Total por CFOP"): the value moved under each CFOP by the items of the
// documents in status E of a date range, cancelled items included;
// "Detalhamento" lists the documents behind each code, striped.
//
// UrptTotalPorCST in the same pair: TrptTotalPorCST, "Relatório de total
// por CST" (title "Total por CST"): the value per ICMS CST, or CSOSN for a
// company outside the normal regime, with the documents ("Detalhe Notas")
// and their items ("Detalhe Itens", which ticks "Detalhe Notas").

#include "reports/forms/base/UControlesRelatorio.h"
#include "reports/forms/base/UrptFiltrado.h"

#include <QtSql/QSqlDatabase>

class QCheckBox;
class QComboBox;
class QDateEdit;

class TrptTotalPorCFOP : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptTotalPorCFOP(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbCFOP = nullptr;
  QCheckBox* cbDetalhamento = nullptr;
  bool gZebrado = false;
  void cbDetalhamentoClick();
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TSubDetalhe* fDetalhe = nullptr;
};

class TrptTotalPorCST : public TrptFiltrado {
  Q_OBJECT
 public:
  explicit TrptTotalPorCST(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbOperacao = nullptr;
  QComboBox* cbCST = nullptr;
  QCheckBox* cbDetalheNotas = nullptr;
  QCheckBox* cbDetalheItens = nullptr;
  bool gZebrado = false;
  void BtnPrintClick() override;

 private:
  QSqlDatabase fConexao;
  TSubDetalhe* fNotas = nullptr;
  TSubDetalhe* fItens = nullptr;
};
