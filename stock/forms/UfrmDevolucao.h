#pragma once
// TfrmDevolucao ("Devolução de produtos"): the issued exits of a period
// (of one customer, or all), the lines still returnable of the current one
// with the quantity returned typed in "Devolução", the receiving location
// and the nature of operation; "Gerar" records the return
// (stock/UDevolucao.h) and re-reads the lists.

#include "core/UQuery.h"
#include "stock/forms/UTelasComum.h"
#include "stock/UDevolucao.h"

#include <QtSql/QSqlDatabase>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

class TfrmDevolucao : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmDevolucao(QSqlDatabase conexao);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QLineEdit* edtCliente = nullptr;
  QPushButton* btnSolicitante = nullptr;
  QPushButton* BitBtn1 = nullptr;  // Limpar
  QTableView* grdMovimentos = nullptr;
  QTableWidget* grdItens = nullptr;
  QComboBox* cbEstoque = nullptr;
  QComboBox* cbNatop = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* btnGerar = nullptr;
  TQuery* zqMovimentos = nullptr;

  void FormCreate() override;
  void Consultar();
  void CarregarItens();
  void btnGerarClick();
  void SetCliente(int id, const QString& nome);
  // The typed quantity of a line (as the grid does), checked.
  bool DefinirDevolvida(int linha, const QString& texto);
  const std::vector<TLinhaDevolucao>& Linhas() const { return fLinhas; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  std::int64_t MovimentoAtual() const;
  void MostrarLinhas();
  QSqlDatabase fConexao;
  TDevolucao fDevolucao;
  std::vector<TLinhaDevolucao> fLinhas;
  int fCliente = 0;
  bool fMostrando = false;
};
