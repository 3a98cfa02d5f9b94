#pragma once
// UfrmDemonstrativos: TfrmDRE "Demonstrativo de Resultados do Exercício"
// and TfrmDRG "Demonstrativo de Resultados Gerencial": the statement of a
// period as a tree of fixed-width lines with the break-even point (and, in
// the managerial one, the profitability) on "Detalhe - Período", and the
// monthly bars RECEITAS, DESPESAS and LUCRO on "Gráfico - Mensal".
// "Imprimir" (on the first tab only) prints the tree through TrptDRG.
// Nothing is computed until "Calcular".

#include "backoffice/UDemonstrativoResultado.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QBarSeries;
class QChartView;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace FormBase {
class TTeclasForm;
}

class TfrmDemonstrativo : public QWidget {
  Q_OBJECT
 public:
  TfrmDemonstrativo(QSqlDatabase conexao, TTipoDemonstrativo tipo, QWidget* parent);
  ~TfrmDemonstrativo() override;

  QTabWidget* PageControl1 = nullptr;
  QDateEdit* dtpInicioDRG = nullptr;
  QDateEdit* dtpFimDRG = nullptr;
  QPushButton* btnCalcularDRG = nullptr;
  QTreeWidget* tvDO = nullptr;
  QLabel* lPE = nullptr;
  QLabel* lLucratividade = nullptr;  // the managerial statement only
  QDateEdit* dtpInicioGrafico = nullptr;
  QDateEdit* dtpFimGrafico = nullptr;
  QPushButton* btnCalcularGrafico = nullptr;
  QChartView* DBChart1 = nullptr;
  QBarSeries* Series = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnSair = nullptr;

  void btnCalcularDRGClick();
  void btnCalcularGraficoClick();
  void BtnPrintClick();
  // The tree's lines in display order, without indentation.
  QStringList LinhasArvore() const;
  const std::vector<TMesDemonstrativo>& cdsGraficoDRG() const { return fMeses; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  TDemonstrativoResultado fDemonstrativo;
  TResultadoDemonstrativo fResultado;  // the statement on the tree, as printed
  std::vector<TMesDemonstrativo> fMeses;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};

class TfrmDRE : public TfrmDemonstrativo {
  Q_OBJECT
 public:
  explicit TfrmDRE(QSqlDatabase conexao, QWidget* parent = nullptr);
};

class TfrmDRG : public TfrmDemonstrativo {
  Q_OBJECT
 public:
  explicit TfrmDRG(QSqlDatabase conexao, QWidget* parent = nullptr);
};
