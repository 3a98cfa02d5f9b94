#pragma once
// TfrmPesquisaProduto: "Pesquisa de Produtos", where a salesperson looks
// products up (by words in order, bound as one LIKE pattern) and simulates
// a sale of the selected one on a sale plan: quantity, discount, surcharge
// and entry give the total and the instalments.  A discount or surcharge
// above the plan's maximum and an entry below its minimum need the
// supervisor's password.
//
// The simulation itself is Simular, a plain function.

#include "shell/forms/UFormBase.h"
#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class TQueryModel;

// The plan's limits the simulation uses.
struct TPlanoSimulacao {
  Currency EntradaMin, DescontoMax, AcrescimoMax;
  QString Intervalo;  // day intervals separated by "\"
};

// What the simulation shows.  Vazia: gross value 0, nothing to show.
struct TSimulacao {
  bool Vazia = true;
  Currency B, D, A, T, E, PercE, Parcela;
  int Parcelas = 0;
};

// The number of instalments of an interval text: 0 when empty, else one
// more than its separators.
int GetQtdeParcelas(const QString& intervalo);

// B = price x quantity; the typed entry as a percentage of B (2 decimals);
// D and A their percentages of B (2 decimals); T = B - D + A.  Unless a
// lower entry was authorised, an entry percentage below the plan's minimum
// is raised to it (one above is kept); E = that percentage of T; the
// instalment (T - E) / n to 2 decimals.
TSimulacao Simular(Currency preco, double qtde, Currency entradaDigitada, Currency pDesconto, Currency pAcrescimo,
                   const TPlanoSimulacao& plano, bool entradaMenor);

class TfrmPesquisaProduto : public TFormBase {
  Q_OBJECT
 public:
  explicit TfrmPesquisaProduto(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmPesquisaProduto() override;

  void Execute();
  // The first show runs Execute (the main menu only opens the window).
  void FormCreate() override { Execute(); }

  // ---- Components ----
  QTableView* DBGrid1 = nullptr;
  QLineEdit* edtPesquisa = nullptr;
  QLabel* lblProduto = nullptr;
  QComboBox* cbTabelaPreco = nullptr;
  QLabel* lblPreco = nullptr;
  QCheckBox* cbVisualizarImagem = nullptr;
  QLabel* imgProduto = nullptr;
  QComboBox* cbPlanoVendas = nullptr;
  QLineEdit *edtQtde = nullptr, *edtEntMin = nullptr, *edtEntVal = nullptr, *edtEntPer = nullptr;
  QLineEdit *edtDescMax = nullptr, *edtDescVal = nullptr, *edtDescPer = nullptr;
  QLineEdit *edtAcrMax = nullptr, *edtAcrVal = nullptr, *edtAcrPer = nullptr;
  QLineEdit *edtQtdeParc = nullptr, *edtValParc = nullptr;
  QLabel *lblCustoTotal = nullptr, *lblCusto = nullptr, *lblValorTotal = nullptr;
  QCheckBox* cbArmazenarConsulta = nullptr;
  QPushButton* btnSair = nullptr;
  QTimer* Timer1 = nullptr;
  TQuery* zqProdutos = nullptr;
  TQuery* zqPlano = nullptr;

  // ---- Form state ----
  QString sFiltro;
  bool bEmBranco = false;
  int idTabela = 0;
  bool EntradaMenor = false, DescontoMenor = false, AcrescimoMaior = false;

  // ---- Operations ----
  QStringList MontarSQL(int tabela) const;
  void Pesquisar();
  void Calcular();
  void Descontos();
  void Acrescimos();
  void Entradas();
  void cbPlanoVendasChange();
  void cbTabelaPrecoChange();
  // Leaving a value field converts it into its percentage field and back.
  void SairDescVal();
  void SairDescPer();
  void SairAcrVal();
  void SairAcrPer();
  void SairEntVal();
  void SairEntPer();
  // The key of this user's stored search.
  QString ChaveConsulta() const;
  void cbArmazenarConsultaClick();
  // A title clicked while the grid has the focus sorts by its field, each
  // click switching the direction, into the stored search.
  void DBGrid1TitleClick(int coluna);
  // With "Visualizar Imagem" checked: the picture in the viewer, modal.
  void imgProdutoClick();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MostrarImagem();
  QObject* Dono() const;
  Currency Moeda(const QLineEdit* e) const;
  QSqlDatabase fConexao;
  std::unique_ptr<TQueryModel> fModelo;
  QStringList fSQL;
  Currency fB, fT;
};
