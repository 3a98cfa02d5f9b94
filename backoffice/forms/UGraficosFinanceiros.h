#pragma once
// UGraficosFinanceiros: the finance chart screens, MDI children that
// maximise themselves, close with Esc or "Sair" and compute through
// TAnalisesFinanceiras.
//   TfrmComparativoContas "Comparativo entre Contas": bars RECEBIDO and
//   RECEBER per month ("Calcular"), for all credit accounts or one.
//   TfrmComparativoRecebidoPago "Comparativo entre Recebido e Pago": bars
//   RECEBIDO, PAGO and SALDO per month.
//   TrptDezMelhoresClientesContas, TrptRecebimentoDiaAtrazado and
//   TrptClienteporContador: pies recomputed on every change of a filter;
//   "Imprimir" asks "Deseja Imprimir o Gráfico" and on any answer but No
//   prints the chart on a landscape page.

#include "backoffice/UAnalisesFinanceiras.h"

#include <QtGui/QColor>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class QBarSeries;
class QChartView;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPieSeries;
class QPushButton;
class TRadioGrupo;
namespace FormBase {
class TTeclasForm;
}

// The hourglass cursor while it lives.
struct TAmpulhetaGrafico {
  TAmpulhetaGrafico();
  ~TAmpulhetaGrafico();
  TAmpulhetaGrafico(const TAmpulhetaGrafico&) = delete;
  TAmpulhetaGrafico& operator=(const TAmpulhetaGrafico&) = delete;
};

// Moves the pickers out to the first day of the start's month and the last
// day of the end's month.
void MesesInteiros(QDateEdit* inicio, QDateEdit* fim);

// The bars of a monthly chart: one set per series (its name and colour),
// the months as categories, the values shown on the bars.
void MontarBarrasMensais(QChartView* vista, QBarSeries*& serie, const QStringList& nomes,
                         const std::vector<QColor>& cores, const QStringList& meses,
                         const std::vector<std::vector<Currency>>& valores);

class TfrmGraficoFinanceiro : public QWidget {
  Q_OBJECT
 public:
  TfrmGraficoFinanceiro(QSqlDatabase conexao, const QString& caption, QWidget* parent);
  ~TfrmGraficoFinanceiro() override;

  QWidget* Painel = nullptr;
  QChartView* DBChart1 = nullptr;
  QPushButton* BtnSair = nullptr;
  TAnalisesFinanceiras& Analises() { return fAnalises; }

 protected:
  // A labelled control on the next row of the panel.
  void Filtro(const QString& rotulo, QWidget* controle);
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  QSqlDatabase fConexao;
  TAnalisesFinanceiras fAnalises;

 private:
  QGridLayout* fGrade = nullptr;
  std::unique_ptr<FormBase::TTeclasForm> fTeclas;
};

// ---------------------------------------------------------------- monthly bars

class TfrmComparativoContas : public TfrmGraficoFinanceiro {
  Q_OBJECT
 public:
  explicit TfrmComparativoContas(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicioGrafico = nullptr;
  QDateEdit* dtpFimGrafico = nullptr;
  QPushButton* btnCalcularGrafico = nullptr;
  QLineEdit* edtContas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QBarSeries* Series = nullptr;
  const std::vector<TLinhaComparativoContas>& cdsGrafico() const { return fLinhas; }
  void BitBtn1Click();
  void btnCalcularGraficoClick();

 private:
  std::vector<TLinhaComparativoContas> fLinhas;
};

class TfrmComparativoRecebidoPago : public TfrmGraficoFinanceiro {
  Q_OBJECT
 public:
  explicit TfrmComparativoRecebidoPago(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicioGrafico = nullptr;
  QDateEdit* dtpFimGrafico = nullptr;
  QPushButton* btnCalcularGrafico = nullptr;
  QBarSeries* Series = nullptr;
  const std::vector<TLinhaRecebidoPago>& cdsGrafico() const { return fLinhas; }
  void btnCalcularGraficoClick();

 private:
  std::vector<TLinhaRecebidoPago> fLinhas;
};

// ---------------------------------------------------------------- pies

class TrptGraficoPizza : public TfrmGraficoFinanceiro {
  Q_OBJECT
 public:
  TrptGraficoPizza(QSqlDatabase conexao, const QString& caption, QWidget* parent);
  QPushButton* BtnPrint = nullptr;
  QPieSeries* Series1 = nullptr;
  const std::vector<TFatiaGrafico>& Fatias() const { return fFatias; }
  void BtnPrintClick();
  // Recomputes the pie (hourglass meanwhile).
  void Atualizar();

 protected:
  void showEvent(QShowEvent* e) override;
  virtual std::vector<TFatiaGrafico> Calcular() = 0;
  virtual void Colorir() {}
  // The period row (first to last day of the current month) and the city
  // lookup with "Limpar", both recomputing.
  void FiltrosPeriodoCidade();
  // "Imprimir" and "Sair" on a row of their own at the right.
  void LinhaBotoes();
  QDateEdit* fInicio = nullptr;
  QDateEdit* fFim = nullptr;
  QLineEdit* fCidade = nullptr;
  qint64 fCodCidade = 0;
  bool fPronto = false;

 private:
  std::vector<TFatiaGrafico> fFatias;
};

class TrptDezMelhoresClientesContas : public TrptGraficoPizza {
  Q_OBJECT
 public:
  explicit TrptDezMelhoresClientesContas(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicio() const { return fInicio; }
  QDateEdit* dtpFim() const { return fFim; }
  QLineEdit* edtCidades() const { return fCidade; }
  TRadioGrupo* rgTipo = nullptr;

 protected:
  std::vector<TFatiaGrafico> Calcular() override;
};

class TrptRecebimentoDiaAtrazado : public TrptGraficoPizza {
  Q_OBJECT
 public:
  explicit TrptRecebimentoDiaAtrazado(QSqlDatabase conexao, QWidget* parent = nullptr);
  QDateEdit* dtpInicio() const { return fInicio; }
  QDateEdit* dtpFim() const { return fFim; }
  QLabel* lblAtrazo = nullptr;
  int nDiaAtrazo = 0;

 protected:
  std::vector<TFatiaGrafico> Calcular() override;
  void Colorir() override;
  void showEvent(QShowEvent* e) override;
};

class TrptClienteporContador : public TrptGraficoPizza {
  Q_OBJECT
 public:
  explicit TrptClienteporContador(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtContador = nullptr;
  TRadioGrupo* rgMensalista = nullptr;
  qint64 IdContador = 0;
  void BitBtn1Click();

 protected:
  std::vector<TFatiaGrafico> Calcular() override;
};
