#pragma once
// The screens of goods in from suppliers and other stores:
//   TfrmGeracaoCompras ("Geração de pedidos de Compras"): the products at
//     or under their minimum stock, one row per linked supplier, with the
//     quantity to buy typed on each; "Gerar" writes one open order per
//     supplier (stock/UCompras.h);
//   TfrmImportTransferencia: the export ("Exportação do Arquivo de
//     Transferência") or import ("Importação do Arquivo de Transferência")
//     of a store transfer file (stock/uTransferenciaEntreLojas.h);
//   TlstTransferenciaLoja: the store transfers of one direction.

#include "core/UQuery.h"
#include "stock/UCompras.h"
#include "stock/forms/UTelasComum.h"
#include "stock/uTransferenciaEntreLojas.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QTableView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmGeracaoCompras : public TFormMovimento {
  Q_OBJECT
 public:
  explicit TfrmGeracaoCompras(QSqlDatabase conexao);
  QCheckBox* cbSomenteMinimo = nullptr;
  QLineEdit* edtMargem = nullptr;
  QLineEdit* edtFornecedor = nullptr;
  QPushButton* btnFornecedor = nullptr;
  QTableWidget* Grade = nullptr;
  QPushButton* btnGerar = nullptr;
  QPushButton* btnCancelar = nullptr;

  void FormShow() override;
  void Carregar();
  void btnFornecedorClick();
  void btnGerarClick();
  void SetFornecedor(int id, const QString& nome);
  const std::vector<Compras::TLinhaGeracao>& Linhas() const { return fLinhas; }

 private:
  QSqlDatabase fConexao;
  std::vector<Compras::TLinhaGeracao> fLinhas;
  int fFornecedor = 0;
  bool fCarregando = false;
};

class TfrmImportTransferencia : public QDialog {
  Q_OBJECT
 public:
  // entrada: import into this store; otherwise export the movement idMovimentacao.
  TfrmImportTransferencia(QWidget* parent, QSqlDatabase conexao, bool entrada, std::int64_t idMovimentacao,
                          const TEmpresa& empresa);
  QLabel* lblCaminho = nullptr;
  QLineEdit* edtCaminho = nullptr;
  QPushButton* btnProcurar = nullptr;
  QLabel* lblNatureza = nullptr;
  QComboBox* cbNatureza = nullptr;
  QLabel* lblEstoque = nullptr;
  QComboBox* cbEstoque = nullptr;
  QPushButton* BtnOk = nullptr;
  void BtnOkClick();
  // The folder or file picker; gives the chosen path or empty.  Tests replace it.
  std::function<QString(bool entrada)> EscolherCaminho;

 private:
  QSqlDatabase fConexao;
  bool fEntrada;
  std::int64_t fIdMovimentacao;
  TEmpresa fEmpresa;
};

// "Lista de Transferência de Estoque entre Lojas - Saídas" / "- Entradas"
// (the shell's ModoMovimentacao when it opens): the transfers with a store
// of one direction, by period and situation; "Imprimir" shows the packing
// list when registered; "Exportar" / "Importar" open the file dialog;
// "Adicionar" and "Editar" open the transfer form TfmdTransferenciaLoja
// over the data module's zqTransferenciaLoja (disabled without it).
class TlstTransferenciaLoja : public TFormMovimento {
  Q_OBJECT
 public:
  TlstTransferenciaLoja(QSqlDatabase conexao, const QString& modoMov, TQuery* cabecalhos = nullptr);
  QDateEdit* dtpInicio = nullptr;
  QDateEdit* dtpFim = nullptr;
  QComboBox* cbSituacao = nullptr;
  QTableView* Grade = nullptr;
  QPushButton* BtnPrint = nullptr;
  QPushButton* btnImport = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnEdit = nullptr;
  TQuery* zqTransferenciaLoja = nullptr;
  void FormCreate() override;
  void Filtrar();
  void btnImportClick();
  // Opens the transfer form on a new transfer or on the current one.
  void Abrir(bool novo);
  std::int64_t Atual() const;
  // Shows the file dialog (modal).  Tests replace it.
  std::function<void(TfrmImportTransferencia& dialogo)> ExecutarDialogo;

 protected:
  void AoFechar() override;

 private:
  QSqlDatabase fConexao;
  QString fModo;
  TQuery* fCabecalhos;
};
