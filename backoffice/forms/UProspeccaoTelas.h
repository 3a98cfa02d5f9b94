#pragma once
// The sellers' visits on screen: the prospection list with its filter bar,
// row colours and map ("Lista de Prospecção"), the record that edits the
// situation and links the sale ("Ficha de Prospecção"), the indicator of
// quotes asked and approved against the weekly goal, the day-by-day sales
// map, and the dialog that recalculates the contract values from the
// minimum wage.

#include "backoffice/UProspeccao.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UlstBase.h"

#include <QtCore/QDate>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QChartView;
class QPieSeries;

// The clock of the four screens (the machine's unless a test sets it).
std::function<QDateTime()>& RelogioProspeccao();

class TlstProspeccao : public TlstBase {
  Q_OBJECT
 public:
  TlstProspeccao(TQuery* consulta, QSqlDatabase conexao);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbOrcamento = nullptr;
  QLineEdit* edtCodigo = nullptr;
  QLineEdit* edtNome = nullptr;
  QPushButton* btnClentes = nullptr;
  QPushButton* Button1 = nullptr;
  QComboBox* cbSituacao = nullptr;
  QComboBox* cbReacao = nullptr;
  QPushButton* btnMapa = nullptr;

  void FormShow() override;
  void BtnAddClick(QObject* Sender) override;
  void Filtrar();
  void SetVendedor(std::int32_t id, const QString& nome);
  void btnMapaClick();
  void Button1Click();
  void BtnLocalizarClick();
  Prospeccao::TFiltro Filtro() const;
  // The page the last map wrote (empty when none).
  const QString& UltimoMapa() const { return fUltimoMapa; }

 private:
  QSqlDatabase fConexao;
  std::int32_t fVendedor = 0;
  bool fMontando = true;
  QString fUltimoMapa;
};

class TfchProspeccao : public TfchBase {
  Q_OBJECT
 public:
  TfchProspeccao(TDataSource* fonte, QSqlDatabase conexao);

  QComboBox* cbSituacao = nullptr;
  QButtonGroup* rgReacao = nullptr;
  QCheckBox* cbOrcamento = nullptr;
  TDBEditEx* dbeVenda = nullptr;
  QPushButton* btnVenda = nullptr;
  QPushButton* btnMapa = nullptr;

  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnVendaClick();
  void btnMapaClick();
  const QString& UltimoMapa() const { return fUltimoMapa; }

 private:
  QSqlDatabase fConexao;
  QString fUltimoMapa;
};

class TfrmIndicadorProspeccao : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmIndicadorProspeccao(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbVendedor = nullptr;
  QChartView* dbcProspec = nullptr;
  QChartView* dbcPropos = nullptr;
  QPieSeries* serieProspec = nullptr;
  QPieSeries* seriePropos = nullptr;
  QLabel* lblQtdeProsp = nullptr;
  QLabel* lblMeta = nullptr;
  QPushButton* btnSair = nullptr;

  void Calcular();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QSqlDatabase fConexao;
  bool fMontando = true;
};

class TfrmMapaVenda : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmMapaVenda(QSqlDatabase conexao, QWidget* parent = nullptr);

  QDateTimeEdit* dtpInicio = nullptr;
  QDateTimeEdit* dtpFim = nullptr;
  QLineEdit* edtCodigo = nullptr;
  QLineEdit* edtNome = nullptr;
  QPushButton* btnVendedor = nullptr;
  QPushButton* btnLimpar = nullptr;
  QPushButton* btnFiltrar = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  // The summary: "Total de Vendas", "Núm. de Atendimentos", "Número de
  // Vendas", "Itens", "Preço Médio do Produto", "Taxa de Conversão %",
  // "Ticket Médio", "Itens Adicionados".
  QLineEdit* edtTotalVendas = nullptr;
  QLineEdit* edtAtendimentos = nullptr;
  QLineEdit* edtVendas = nullptr;
  QLineEdit* edtItens = nullptr;
  QLineEdit* edtPrecoMedio = nullptr;
  QLineEdit* edtTaxaConversao = nullptr;
  QLineEdit* edtTicketMedio = nullptr;
  QLineEdit* edtItensAdicionados = nullptr;
  QPushButton* btnSair = nullptr;

  void Calcular();
  void SetVendedor(std::int32_t id, const QString& nome);
  void Ordenar(int coluna);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  QSqlDatabase fConexao;
  std::int32_t fVendedor = 0;
  int fColunaOrdem = -1;
  bool fDescendente = false;
};

class TfrmRecalcularContratos : public QDialog {
  Q_OBJECT
 public:
  TfrmRecalcularContratos(QWidget* parent, QSqlDatabase conexao);
  QLineEdit* edtLabelSalario = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnOk = nullptr;
  void BtnEditClick();

 private:
  QSqlDatabase fConexao;
};
