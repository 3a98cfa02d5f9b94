#pragma once
// TfrmGerencialProdutos: "Ajuste por Grupo de Produtos", the modal form that
// changes every product of a group (or only those linked to one supplier)
// at once: one column per "Aplicar" (a single bound UPDATE, committed), or
// the sale-price recalculation of "Calcular" (the checked percentages
// added to or replacing the stored ones, then the sale-price calculator on
// each row of the shared product query).
//
// TfrmAjustePorNCM: "Ajuste por Posição do NCM", the same tax changes for
// every product whose NCM begins with a position of at least 4 digits.

#include "voza/base/Currency.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class TEditEx;
class TPainelAplicar;
class TQuery;

// The percentage columns of the recalculation, in their order.
inline constexpr std::array<const char*, 11> kColunasRecalculo = {
    "pDescontoComp", "pFrete", "pSeguro", "pOutrDesp", "pIPIEnt", "pAgregacao",
    "pImpCompra", "pCusto", "pLucro", "pComissao", "pImpVenda"};

struct TOpcoesRecalculo {
  bool Substituir = false;  // "[1] Substituir"; else "[0] Somar"
  std::array<std::optional<Currency>, 11> Percentuais;  // the checked ones, by kColunasRecalculo
  bool ObterImpCompra = false;
  bool ObterImpVenda = false;
};

// Recalculates every product of the open query and returns the products
// written.  Each is read again under a lock on its row when it is written
// and worked from what it holds then (another station's save since the
// list was read stays), and only the columns the pass computes are written
// (with the dates of registration and update); a product deleted since is
// left.  A product without a purchase price keeps its prices (only its
// percentages change); the acquisition value keeps 3 decimals.  passo runs
// after each product; the query is refreshed at the end.  A failed write
// raises and stops at that product.
int RecalcularPrecos(TQuery& produtos, const TOpcoesRecalculo& opcoes, const std::function<void(int)>& passo = {});

class TfrmGerencialProdutos : public QDialog {
  Q_OBJECT
 public:
  TfrmGerencialProdutos(TQuery* zqProdutos, QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmGerencialProdutos() override;

  QString FID;  // the chosen group; set by the opener before showing
  QComboBox* cbGrupo = nullptr;
  QLineEdit* edtNome = nullptr;  // "[0] Todos" or "[id] name"
  QPushButton* btnFornecedor = nullptr;
  QTabWidget* pcAbas = nullptr;
  QComboBox* cbAcao = nullptr;
  std::array<QCheckBox*, 11> cbPercentuais{};
  std::array<TEditEx*, 11> edtPercentuais{};
  QCheckBox* cbObterImpCompra = nullptr;
  QCheckBox* cbObterImpVenda = nullptr;
  QPushButton* btnCalcular = nullptr;
  QProgressBar* pbProgresso = nullptr;
  TPainelAplicar* Painel = nullptr;

  void FormShow();
  void CarregarMedias();
  void Aplicar(const QString& coluna);
  void btnCalcularClick();
  void btnFornecedorClick();
  void AjustarHabilitacao();
  QString CodigoFornecedor() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TQuery* fProdutos;
  QSqlDatabase fConexao;
  bool fMostrado = false;
};

class TfrmAjustePorNCM : public QDialog {
  Q_OBJECT
 public:
  TfrmAjustePorNCM(QSqlDatabase conexao, QWidget* parent = nullptr);
  QLineEdit* edtPosicao = nullptr;
  TPainelAplicar* Painel = nullptr;
  void Aplicar(const QString& coluna);

 private:
  QSqlDatabase fConexao;
};
