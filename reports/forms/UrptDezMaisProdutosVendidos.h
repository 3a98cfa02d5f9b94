#pragma once
// UrptDezMaisProdutosVendidos: TrptDezMaisProdutosVendidos, "Relação dos
// Dez Mais Produtos Vendidos": ranks the products of the finished sales of
// a period, optionally of one seller, by quantity, cost or value, on a grid
// page and as a pie; recomputed at once whenever a filter changes.
// "Imprimir" prints the sheet (after "Deseja Imprimir a planilha?") or the
// chart, landscape (after "Deseja Imprimir o Gráfico?").

#include "reports/URelatoriosEstoque.h"
#include "reports/forms/base/UGraficoRanking.h"
#include "reports/forms/base/UrptSimples.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <vector>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class TRadioGrupo;

class TrptDezMaisProdutosImpressao : public TrptSimples {
  Q_OBJECT
 public:
  explicit TrptDezMaisProdutosImpressao(QWidget* parent = nullptr);
  void Carregar(const std::vector<TLinhaCurvaAbc>& linhas, const QString& tituloQtde, const QString& filtro);
  bool gZebrado = false;

 private:
  TDadosRelatorio fDados;
};

class TrptDezMaisProdutosVendidos : public TTelaRanking {
  Q_OBJECT
 public:
  explicit TrptDezMaisProdutosVendidos(QSqlDatabase conexao, QWidget* parent = nullptr);

  QLineEdit* edtCodigo = nullptr;
  QLineEdit* edtNome = nullptr;
  QPushButton* btnClentes = nullptr;
  QPushButton* Button1 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;
  TRadioGrupo* rgTipo = nullptr;
  QDateEdit* dpInicio = nullptr;
  QTimeEdit* tpInicio = nullptr;
  QDateEdit* dpFim = nullptr;
  QTimeEdit* tpFim = nullptr;

  const std::vector<TLinhaCurvaAbc>& cdsProdutos() const { return fLinhas; }
  void CarregarDados();
  void btnClentesClick();
  void Button1Click();
  void BtnPrintClick();
  // "Buscar" (F3): the grid moves to the product chosen among the listed ones.
  void btnBuscarClick();
  QPushButton* btnBuscar = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QSqlDatabase fConexao;
  std::vector<TLinhaCurvaAbc> fLinhas;
  bool fPronto = false;
};
