#pragma once
// The purchase-order screens:
//   TlstCompras: the orders of a period and situation, finished ones in
//     green, with "Buscar", print (when its report is registered) and
//     delete (never of a finished order);
//   TfmdCompras ("Pedido de Compras"): one order with its supplier block,
//     lines and plan of payment (the chosen payment types stored with it),
//     a master-detail form over the data module's zqCompras and
//     zqItensCompras; saving it as "Finalizado" stores it and finishes it
//     in one unit of work (stock entry and, when asked, the payables); a
//     finished order opens read-only;
//   TfchCompras ("Ficha do Item"): one line.
// Finishing and deleting are done by stock/UCompras.h.

#include "core/UQuery.h"
#include "stock/UCompras.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"
#include "stock/forms/UTelasComum.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTimeEdit;
class TComboBoxEx2;
class TDBEditEx;

// The line form over the data module's zqItensCompras (a detail of the
// order form: its rows are saved with the order).
class TfchCompras : public TfchBase {
  Q_OBJECT
 public:
  TfchCompras(TDataSource* itens, QSqlDatabase conexao);
  TDBEditEx* dbeProduto = nullptr;
  QPushButton* btnProduto = nullptr;
  TDBEditEx* dbeQtde = nullptr;
  TDBEditEx* dbeValUn = nullptr;
  QCheckBox* cbInfoValorUn = nullptr;
  TDBEditEx* dbeSubTotal = nullptr;
  TDBEditEx* dbeFrete = nullptr;
  TDBEditEx* dbeTotalParcial = nullptr;

  void FormCreate() override;
  void FormShow() override;
  void BtnOkClick(QObject* Sender) override;
  void btnProdutoClick();
  // The subtotal rule over the fields as typed.
  void Recalcular();

  // The product lookup ("Lista auxiliar de Produtos"): true with the chosen
  // product's key, name and purchase price.  Tests replace it.
  std::function<bool(std::int64_t& id, QString& nome, Currency& preco)> EscolherProduto;

 private:
  void AplicarInfoValorUn();
  QSqlDatabase fConexao;
  bool fEscolhaPendente = false;
};

// The order form over the data module's zqCompras (the order) and
// zqItensCompras (its lines).
class TfmdCompras : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdCompras(TDataSource* pedido, TDataSource* itens, QSqlDatabase conexao);

  // The next line number, read (and raised on each further new line) by the
  // line form.
  static int& ProximoItem();

  QPushButton* btnFornecedor = nullptr;
  TDBEditEx* dbeDtEmissao = nullptr;
  TDBEditEx* dbeHrEmissao = nullptr;
  QRadioButton* rbAberto = nullptr;
  QRadioButton* rbFinalizado = nullptr;
  QComboBox* cbEstoque = nullptr;
  QComboBox* cbNatOp = nullptr;
  QPlainTextEdit* mmoObs = nullptr;
  QComboBox* cbEntrada = nullptr;
  TDBEditEx* edtVEntrada = nullptr;
  TComboBoxEx2* cbTipoPgEnt = nullptr;
  QComboBox* cbContaCaixa = nullptr;
  QSpinBox* spParcelas = nullptr;
  TDBEditEx* edtIntervalo = nullptr;
  TComboBoxEx2* cbTipoPgPar = nullptr;
  TDBEditEx* edtVParcela = nullptr;
  TDBEditEx* dbeTotal = nullptr;
  TDBEditEx* dbeTotalParcelamento = nullptr;
  QComboBox* cbCaixa = nullptr;

  void FormCreate() override;
  void FormActivate() override;
  void BtnAddClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  // The supplier chosen in the lookup goes into the order and its block.
  void SetFornecedor(int id);
  // Leaving "Intervalo parcelas".
  void IntervaloSaida();
  // vTotal from the stored lines, vParcela from the plan.
  void Recalcular();
  bool SomenteLeitura() const { return fLeitura; }

  // The supplier lookup: the chosen key, 0 when cancelled.  Tests replace it.
  std::function<int()> EscolherFornecedor;

 private:
  // Asks what finishing does with goods the supplier's notes already
  // brought (closing without entering them, or entering the rest); false:
  // the clerk stopped.
  bool PerguntarRecebidas(Compras::TFinalizacao& f);
  bool ChecarCabecalho();
  void AplicarEntrada();
  void MostrarTotais();
  QSqlDatabase fConexao;
  bool fMudandoParcelas = false;
  bool fLeitura = false;
};

class TlstCompras : public TFormMovimento {
  Q_OBJECT
 public:
  // pedidos: the data module's zqCompras, which the order form edits
  // (without it Adicionar and Editar stay disabled).
  explicit TlstCompras(QSqlDatabase conexao, TQuery* pedidos = nullptr);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbSituacao = nullptr;
  QTableView* Grade = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* BtnLocalizar = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  QPushButton* BtnDelete = nullptr;
  TQuery* zqCompras = nullptr;
  void FormCreate() override;
  void Filtrar();
  void Abrir(bool novo);
  void BtnDeleteClick();
  std::int64_t Atual() const;

 protected:
  void AoFechar() override;

 private:
  QSqlDatabase fConexao;
  TQuery* fPedidos;
};
