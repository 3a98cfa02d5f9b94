#pragma once
// The commission closing ("Gerar Comissão de Vendedor"), the bank return
// ("Baixa por retorno bancário") and the monthly fees ("Geração de
// Mensalidade"): screens over TFechamentoComissao, TRetornoBancario and
// GerarMensalidades.  Each posting runs as one unit of work on the shared
// connection, committed only when all of it succeeded.  The printed
// reports go through IRelatoriosOperacoes and the return file through the
// bank-slip component's reader (ILeitorRetorno); while one is missing its
// button stays disabled.

#include "finance/operations/UFechamentoComissao.h"
#include "finance/operations/URetornoBancario.h"

#include <QtSql/QSqlDatabase>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TfrmGerarComissao : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmGerarComissao(QSqlDatabase conexao, QWidget* parent = nullptr);

  void AbrirComissoes();
  void CalcularTotais();
  void btnFechamentosClick();
  void BitBtn1Click();
  void BtnPrintClick();

  QComboBox* cbVendedor = nullptr;
  QDateEdit *dtpFim = nullptr, *dtpVencimento = nullptr;
  QPushButton* btnFechamentos = nullptr;
  QComboBox *cbTipoPG = nullptr, *cbContasCaixa = nullptr, *cbCaixa = nullptr;
  QLabel *lAberto = nullptr, *lCredito = nullptr, *lDebito = nullptr, *lSaldo = nullptr, *lGerado = nullptr, *lTotal = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  QPushButton *BtnPrint = nullptr, *BitBtn1 = nullptr, *BtnCancel = nullptr;
  TTotaisComissao Totais;

 private:
  int IdVendedor() const;
  TFechamentoComissao fFechamento;
  QSqlDatabase fConexao;
};

class TfrmRetornoBancario : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmRetornoBancario(QSqlDatabase conexao, QWidget* parent = nullptr);

  // The file dialog of ". . ." (tests replace it): the chosen path, empty on Cancel.
  static std::function<QString(QWidget* pai)>& EscolherArquivo();

  void BitBtn1Click();
  // Reads the header and the titles of that file and lists them.
  void LerArquivo(const QString& caminho);
  void btmBaixarClick();
  void btnImprimirClick();
  void btnMotivoClick();

  QLineEdit* edtArquivo = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QComboBox *cbTpPgto = nullptr, *cbCaixa = nullptr, *cbCaixaTaxa = nullptr;
  QCheckBox* cbDataFixa = nullptr;
  QDateEdit* dtpFim = nullptr;
  QTableWidget* DBGridEx1 = nullptr;
  QLineEdit *edtTotal = nullptr, *edtAberto = nullptr, *edtCanceladas = nullptr, *edtConcluidas = nullptr;
  QLabel* lblQtde = nullptr;
  QPushButton *btmBaixar = nullptr, *btnImprimir = nullptr, *btnMotivo = nullptr, *BtnSair = nullptr;
  TConferenciaRetorno Conferencia;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Mostrar();
  std::vector<TTituloRetorno> fTitulos;
  QSqlDatabase fConexao;
};

class TfrmGeracaoMensalidade : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmGeracaoMensalidade(QSqlDatabase conexao, QWidget* parent = nullptr);

  void CarregarCompetencias(const QDate& hoje = QDate::currentDate());
  void btnGerarClick();

  QComboBox *cbCompetencia = nullptr, *cbPlanoContas = nullptr, *cbTipoPG = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton *btnGerar = nullptr, *btnSair = nullptr;

 private:
  QSqlDatabase fConexao;
};
