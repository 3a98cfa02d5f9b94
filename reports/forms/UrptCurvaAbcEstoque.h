#pragma once
// UrptCurvaAbcEstoque: TrptCurvaAbcEstoque, "Curva ABC do estoque": ranks
// the products by the stock they moved in a period (quantity, at cost or at
// sale price), with each one's share and the cumulative share, on a grid
// page and as a pie chart; recomputed at once when a choice changes.
// "Imprimir" on the grid page prints the ranking (TrptCurvaAbcEstoqueImpressao,
// a simple report); on the chart page it asks "Deseja Imprimir o Gráfico"
// and on Yes prints the chart landscape, in proportion, on the printer the
// user picks (EscolherImpressora).

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UGraficoRanking.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QChartView;
class QDateEdit;
class QLineEdit;
class QPieSeries;
class QPrinter;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class TRadioGrupo;


class TrptCurvaAbcEstoqueImpressao : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptCurvaAbcEstoqueImpressao(QWidget* parent = nullptr);
  // The ranking as shown, with the title of the value column.
  void Carregar(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloQtde);
  bool gZebrado = false;

 private:
  TDadosRelatorio fDados;
};

class TrptCurvaAbcEstoque : public TTelaRanking {
  Q_OBJECT
 public:
  explicit TrptCurvaAbcEstoque(QSqlDatabase conexao, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1 = nullptr;
  QLineEdit* edtLocalEstocagem = nullptr;
  QPushButton* btnClentes = nullptr;
  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;
  TRadioGrupo* rgTipo = nullptr;
  QPushButton* btnLimpar = nullptr;

  const std::vector<TLinhaCurvaAbc>& cdsProdutos() const { return fLinhas; }

  void CalcularCurva();
  void btnClentesClick();
  void BtnPrintClick();
  // Paints the chart on the printer, landscape, keeping its proportion.
  void ImprimirGrafico(QPrinter& impressora);

 private:
  void Mostrar();
  QSqlDatabase fConexao;
  TRelatoriosEstoque fRelatorios;
  std::vector<TLinhaCurvaAbc> fLinhas;
  bool fPronto = false;
};
