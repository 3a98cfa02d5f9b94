#pragma once
// The ranking screens' pie: a chart view with one pie series whose slices
// are the ranking's positive values labelled with name and share; printed
// landscape on the chosen printer keeping the proportion of the chart as
// shown.

#include "reports/URelatoriosEstoque.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class QChartView;
class QPieSeries;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;

// Sets up the printer of a chart or document: the hook when one is installed
// (tests point it at a PDF file), else the print dialog.  False: cancelled.
using TEscolhaImpressora = std::function<bool(QPrinter& impressora)>;
TEscolhaImpressora DefinirEscolhaImpressora(TEscolhaImpressora escolha);
bool EscolherImpressora(QPrinter& impressora, QWidget* pai);

// A chart view with an empty pie series (returned through serie).
QChartView* CriarGraficoRanking(QWidget* pai, QPieSeries*& serie);
// The slices of the ranking's positive values.
void PreencherGraficoRanking(QPieSeries* serie, const std::vector<TLinhaCurvaAbc>& linhas);
// Paints the chart on the printer, landscape, keeping its proportion.
void ImprimirGraficoRanking(QChartView* grafico, QPrinter& impressora);
// Asks the question (titled with the screen's caption); on Yes the chart
// goes landscape to the printer the user picks.
void PerguntarEImprimirGrafico(QWidget* tela, QChartView* grafico, const QString& pergunta);
// A print form lives while the (non-modal) preview it opened is open.
void ManterComPreview(std::unique_ptr<QWidget> impressao);

// A ranking screen: the "Planilha" page with its grid and the "Gráfico"
// page with the pie, "Imprimir" and "Sair"; Esc closes; closing hands the
// screen back to the MDI.
class TTelaRanking : public QWidget {
  Q_OBJECT
 public:
  explicit TTelaRanking(QWidget* parent = nullptr);

  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnOk = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QTableWidget* DBGrid1 = nullptr;
  QChartView* DBChart1 = nullptr;
  QPieSeries* Series1 = nullptr;

  QString TituloGrafico() const;

 protected:
  // The pages (a grid of that many columns, the chart) and the two buttons.
  void CriarPaginas(int colunas);
  // The ranking in the grid - ID, Nome, the value under its title, the unit
  // (comUn), %, % Acumulado - and in the pie.
  void MostrarRanking(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloValor, bool comUn);
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
};
