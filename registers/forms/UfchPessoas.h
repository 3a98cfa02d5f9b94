#pragma once
// TfchPessoas: the record form "Ficha de Pessoas": identity and roles,
// address (filled from the postal code through the ByJG service, whose user
// and password are installation settings kept enciphered), contacts, a tab
// per role, the customer's credit balance, and the checks that run before
// every save.  It edits the current row of the people list's query.
//
// Registry numbers are stored as digits only.

#include "shell/forms/UfchBase.h"

#include <QtSql/QSqlDatabase>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class TQueryModel;
class TVOZaCEP;

// Set when the record form saved a person; the order form clears it before
// it opens the form to register its customer.
extern bool bPessoaGravada;

// The postal-code service's user and password: settings of group "CEP"
// (keys "Usuario" and "Senha"), stored protected as the other credentials
// of the installation are (TConfigSATArmazenado::Proteger).
void LerCredenciaisCEP(QSqlDatabase conexao, QString& usuario, QString& senha);
void GravarCredenciaisCEP(QSqlDatabase conexao, const QString& usuario, const QString& senha);

class TfchPessoas : public TfchBase {
  Q_OBJECT
 public:
  TfchPessoas(TDataSource* fonte, QSqlDatabase conexao);
  ~TfchPessoas() override;

  // ---- Fields of the form ----
  bool Credt = false;           // the credits tab may be shown
  bool Func = false;            // the employee tab may be shown
  bool fCadastroVenda = false;  // opened from an order to register its customer

  // ---- Components ----
  QGroupBox* gbGrupo = nullptr;
  QCheckBox* dbcbCliente = nullptr;
  QCheckBox* dbcbFornecedor = nullptr;
  QCheckBox* dbcbTransportador = nullptr;
  QCheckBox* dbcbFuncionario = nullptr;
  QCheckBox* dbcbCredenciada = nullptr;
  QCheckBox* dbcbFinanceira = nullptr;
  QCheckBox* dbcbBeneficiario = nullptr;  // hidden; counts as a role
  QGroupBox* dbrgTipo = nullptr;
  QRadioButton* rbFisica = nullptr;
  QRadioButton* rbJuridica = nullptr;
  TDBEditEx* dbeCpfCnpj = nullptr;
  TDBEditEx* dbeRgIe = nullptr;
  TDBEditEx* dbeRazaoSocial = nullptr;
  TDBEditEx* dbeCEP = nullptr;
  TDBEditEx* dbePais = nullptr;
  TDBEditEx* dbeUF = nullptr;
  TDBEditEx* dbeCidade = nullptr;
  TDBEditEx* dbeBairro = nullptr;
  TDBEditEx* dbeLogradouro = nullptr;
  TDBEditEx* dbeNumero = nullptr;
  TDBEditEx* dbeComplemento = nullptr;
  TDBEditEx* dbeEmail = nullptr;
  TDBEditEx* dbeSuframa = nullptr;
  TDBEditEx* dbeComissaoVenda = nullptr;
  TComboBoxEx2* cbGerenteVendas = nullptr;  // "Gerente de Vendas", beside the commission
  TDBEditEx* dbePontos = nullptr;
  QPushButton* Button1 = nullptr;  // "Atualizar Endereço"
  QPushButton* btnCidade = nullptr;
  QPushButton* btnPais = nullptr;
  QTabWidget* pcAbas = nullptr;
  QWidget* tsCliente = nullptr;
  QWidget* tsFuncionario = nullptr;
  QWidget* tsTransportador = nullptr;
  QWidget* tsCreditos = nullptr;
  QCheckBox* dbcbVendedor = nullptr;
  TComboBoxEx2* cbUfVeiculo = nullptr;
  TComboBoxEx2* cbEstadoCivil = nullptr;
  TComboBoxEx2* cbClassificacao = nullptr;
  TComboBoxEx2* cbContador = nullptr;
  TComboBoxEx2* cbDiaVencimento = nullptr;
  TComboBoxEx2* cbFaixaPreco = nullptr;
  TComboBoxEx2* cbPlanoVenda = nullptr;
  TComboBoxEx2* cbStatus = nullptr;  // hidden
  TComboBoxEx2* cbRota = nullptr;    // hidden
  QWidget* gbContrato = nullptr;     // the six contract items
  QTableView* grdCreditos = nullptr;
  QLabel* lblCreditos = nullptr;
  QLabel* lblDebitos = nullptr;
  QLabel* lblSaldo = nullptr;
  TQuery* zqDiferenca = nullptr;
  TVOZaCEP* VOZaCEP1 = nullptr;

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormClose() override;
  void BtnOkClick(QObject* Sender) override;
  void dbrgTipoChange();
  void dbcbClienteClick();
  void dbcbVendedorClick();
  void dbrgMensalistaChange();
  void dbeCEPExit();
  void Button1Click();
  void dbeCidadePropertiesButtonClick();
  void dbePaisPropertiesButtonClick();

  bool ValidarFicha();
  // One of the roles of the "Grupo" box is marked.
  bool AlgumPapel() const;
  bool CpfCnpjCadastrado();
  void CarregarCreditos();
  void AjustarAbas();

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  TDBEditEx* Editor(QWidget* pai, QLayout* layout, const QString& campo, const QString& rotulo, int largura = 20);
  TComboBoxEx2* Escolha(QWidget* pai, QLayout* layout, const QString& nome, const QString& rotulo);
  QCheckBox* Papel(const QString& nome, const QString& caption, const QString& campo);
  void MostrarPapeis();
  void VOZaCEP1BuscaEfetuada();
  bool EmEdicao() const;
  QString Texto(const char* campo) const;
  void Definir(const char* campo, const QVariant& valor);

  QSqlDatabase fConexao;
  QHash<QCheckBox*, QString> fPapeis;
  std::unique_ptr<TQueryModel> fModeloCreditos;
};
