#pragma once
// UfrmFluxo: TfrmFluxoCaixa "Fluxo de Caixa", the cash flow of the period
// by day, week, month or year ("Dia", "Semana", "Mês", "Ano"): one row per
// bucket in the read-only grid of "Planinha" (forecast and realised
// opening, credit, debit and closing), the credit/debit bars and the two
// balance lines on "Gráfico".  The grid's context menu opens the accounts
// list (receivable or payable, open or paid, due inside the row's bucket)
// or the cash book on the row's dates, unless one is open already.
// "Imprimir" (on "Planinha" only) previews the grid on A4 landscape.

#include "backoffice/UFluxoCaixa.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QAction;
class QBarSeries;
class QChartView;
class QDateEdit;
class QLineSeries;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TRelatorio;
namespace FormBase {
class TTeclasForm;
}

class TfrmFluxoCaixa : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmFluxoCaixa(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmFluxoCaixa() override;

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QPushButton *btnDia = nullptr, *btnSemana = nullptr, *btnMes = nullptr, *btnAno = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTableWidget* cxGrid1 = nullptr;
  QChartView* DBChartCredDeb = nullptr;
  QChartView* DBChartSaldo = nullptr;
  QBarSeries* SeriesCredDeb = nullptr;
  QLineSeries *SeriesPrevisto = nullptr, *SeriesRealizado = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *ContasaReceber1 = nullptr, *ContasRecebidas1 = nullptr, *ContasaPagar1 = nullptr, *ContasPagas1 = nullptr,
          *LivroCaixa1 = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* btnSair = nullptr;

  void GerarFluxo(TPeriodicidadeFluxo p);
  const std::vector<TLinhaFluxo>& cdsFluxo() const { return fLinhas; }
  // The drill-downs from the grid's current row.
  void AbrirContas(const QString& tipo, int situacao);
  void LivroCaixa1Click();
  void BtnPrintClick();
  // The grid's printout (A4 landscape, the caption as the page title).
  void MontarImpressao(TRelatorio& r) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Mostrar();
  const TLinhaFluxo* LinhaAtual() const;
  TFluxoCaixa fFluxo;
  std::vector<TLinhaFluxo> fLinhas;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};
