#pragma once
// TfrmConfiguracoesLivres ("Configurações"): the administrator's screen for
// the settings that hold for the whole company database: rows of
// configuracoes (GetConfig/SetConfig), a few values of the station settings
// file (TConfigIni) and the dot-matrix printers (rows of the group
// "IMPRESSORAMATRICIAL" of the same table).
//
// The form reads and writes on a database session of its own, opened
// beside the program's shared connection.  Nothing is written before Save;
// Save writes every row and the printer changes in one transaction on that
// session and commits it, so whatever another open screen has pending on
// the shared connection is neither committed nor rolled back by this form.
// Cancel writes nothing.
//
// Steps that need a subsystem absent from a build (the folder picker, the
// customer lookup, the certificate store) go through the hooks of
// TServicosConfiguracoesLivres.

#include "shell/forms/UFormBase.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class TComboBoxEx2;
class TDBGridEx;
class TEditEx;

// The program-wide switches fixed when the program is built.
namespace ChavesPrograma {
constexpr bool PostoCombustivel = false;     // fuel station
constexpr bool OrdemServico = false;         // service orders
constexpr bool OcultarModoVenda = false;     // hides default sales mode, stock and price-table choices
}  // namespace ChavesPrograma

struct TServicosConfiguracoesLivres {
  // A file to open: title, proposed name, default extension, filter
  // ("Descrição|*.ext|..."); true with the chosen path.  Default: the data
  // module's shared open dialog (cancelled without a data module).
  std::function<bool(QWidget* pai, const QString& titulo, const QString& nome, const QString& extensao,
                     const QString& filtro, QString& arquivo)>
      SelecionarArquivo;
  // A folder: true with the chosen folder.  Default: the platform's folder dialog.
  std::function<bool(QWidget* pai, const QString& prompt, QString& pasta)> SelecionarPasta;
  // The lookup list over the search query; on OK the chosen row (column -> value).
  // Default: the shell's lookup list.
  std::function<bool(QWidget* pai, QSqlDatabase conexao, const QString& caption, const QStringList& sql,
                     QVariantMap& linha)>
      ListaAuxiliar;
  // The certificate store of the fiscal-document layer: true with the
  // chosen certificate's serial number.  Default: "not available".
  std::function<bool(QWidget* pai, QString& numeroSerie)> SelecionarCertificado;
  // The clock of the contingency entry time (tests fix it).
  std::function<QDateTime()> Agora;
};
// The hooks in use (the defaults on first use).
TServicosConfiguracoesLivres& ServicosConfiguracoesLivres();

class TfrmConfiguracoesLivres : public QWidget {
  Q_OBJECT
 public:
  // conexao: the program's shared connection; the form opens its own
  // session with the same parameters.  Loads every value (FormCreate).
  explicit TfrmConfiguracoesLivres(QSqlDatabase conexao, QWidget* parent = nullptr);
  ~TfrmConfiguracoesLivres() override;

  QSqlDatabase Sessao() const { return fSessao; }

  // ---- Handlers ----
  void FormCreate();
  void BtnOkClick();
  void BtnCancelClick();
  void cbControleDoCaixaClick();
  void cbBatimentoCaixaClick();
  void cbAtivarCartaoFidelidadeClick();
  void cbNatOpFidelidadeChange();
  void cbUsarUniDanfeClick();
  void btnArqConfigUniNFeClick();
  void btnCaminhoUniDANFEClick();
  void BitBtn5Click();
  void btnArquivoCAClick();
  void BitBtn3Click();
  void BitBtn1Click();
  void btnClienteClick();
  // Delete removes the current printer; Insert, or Down on the last row, adds one.
  bool DBGridEx1KeyDown(int tecla);
  // Checks a printer row as it is left; false when it was cancelled.
  bool zqImpressorasBeforePost(int linha);

  // Rewrites the element tpEmis under the root of a UniNFe settings file:
  // only its text changes, every other byte and the file's encoding stay, and
  // the file is written whole.  False when it could not be done (the file is
  // then unchanged).
  static bool GravarTpEmisUniNFe(const QString& arquivo, const QString& tpEmis);

  // ---- Controls ----
  QTabWidget* PageControl1 = nullptr;
  QWidget* tsGeral = nullptr;
  QWidget* tsNFe = nullptr;
  QWidget* tsContas = nullptr;
  QWidget* tsVendas = nullptr;
  QWidget* tsOS = nullptr;
  QWidget* tsEstoque = nullptr;
  QWidget* tsEmail = nullptr;
  QWidget* tsImpressoras = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;

  // Geral
  QCheckBox* cbAlterarPrecoCompra = nullptr;
  QCheckBox* cbBloquearCpfCnpj = nullptr;
  QCheckBox* cbNaoExigirCpfCnpj = nullptr;
  QCheckBox* cbOtimizarListaProdutos = nullptr;
  QCheckBox* cbControleDoCaixa = nullptr;
  QCheckBox* cbBatimentoCaixa = nullptr;
  QCheckBox* cbInformarMotivoDiferenca = nullptr;
  QCheckBox* cbPriorizarCredito = nullptr;
  QCheckBox* cbExibirAniversariantes = nullptr;
  QLabel* lblQtdeLoteABS = nullptr;
  QSpinBox* seQtdeLoteABS = nullptr;
  QCheckBox* cbCalcPerda = nullptr;
  QCheckBox* cbAtivarCartaoFidelidade = nullptr;
  TEditEx* edtPontosPorValorPago = nullptr;
  TEditEx* edtPontosPorValorVenda = nullptr;
  TEditEx* edtValidadePontos = nullptr;
  TComboBoxEx2* cbNatOpFidelidade = nullptr;
  TComboBoxEx2* cbCfopFidelidade = nullptr;
  QLineEdit* edtInfAdFisco = nullptr;

  // NFe
  TEditEx* edtArqConfigUniNFe = nullptr;
  QPushButton* btnArqConfigUniNFe = nullptr;
  QComboBox* cbTpEmissao = nullptr;
  TEditEx* edtMotivoContingencia = nullptr;
  QLineEdit* edtPastaSchemas = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QTabWidget* pgcCertificado = nullptr;
  QLineEdit* edtCaminhoCertificado = nullptr;
  QPushButton* BitBtn5 = nullptr;
  QLineEdit* edtSenhaCertificado = nullptr;
  QLineEdit* edtArquivoCA = nullptr;
  QPushButton* btnArquivoCA = nullptr;
  QLabel* lblAmbienteNFe = nullptr;
  QLineEdit* edtNumeroSerie = nullptr;
  QPushButton* BitBtn3 = nullptr;
  QCheckBox* cbHttpIndy = nullptr;
  QCheckBox* cbUsarUniDanfe = nullptr;
  TEditEx* edtCaminhoUniDANFE = nullptr;
  QPushButton* btnCaminhoUniDANFE = nullptr;

  // Contas
  TEditEx* edtDiasAtrazo = nullptr;
  TEditEx* edtMulta = nullptr;
  TEditEx* edtJuros = nullptr;
  QCheckBox* cbMultaJurosRelatorios = nullptr;
  TEditEx* edtDiasAntecipado = nullptr;
  TEditEx* edtDesconto = nullptr;
  QCheckBox* cbNovaParcela = nullptr;
  TEditEx* edtDiasAddVencimento = nullptr;

  // Vendas
  QLineEdit* edtSenhaDesconto = nullptr;
  QLineEdit* edtSenhaCliente = nullptr;
  QButtonGroup* rgTelaInicial = nullptr;
  QButtonGroup* rgMostrarPrecoCusto = nullptr;
  QButtonGroup* rgTipoDesconto = nullptr;
  QLabel* lblEstoquePadrao = nullptr;
  QComboBox* cbEstoquePadrao = nullptr;
  QLabel* lblPrecoPadrao = nullptr;
  QComboBox* cbPrecoPadrao = nullptr;
  QLabel* lblModoVenda = nullptr;
  QComboBox* cbModoVenda = nullptr;
  QComboBox* cbContaVenda = nullptr;
  QComboBox* cbContaFrete = nullptr;
  QComboBox* cbContaComissao = nullptr;
  QComboBox* cbContaEstorno = nullptr;
  QComboBox* cbContaSuprimento = nullptr;
  QComboBox* cbContaBatEntrada = nullptr;
  QLineEdit* edtClienteBalcao = nullptr;
  QPushButton* btnCliente = nullptr;
  QComboBox* cbCaixaPadrao = nullptr;
  QComboBox* cbContaRT = nullptr;
  QComboBox* cbCaixaSuprimentoSangria = nullptr;
  QComboBox* cbContaSangria = nullptr;
  QComboBox* cbBalanca = nullptr;
  QComboBox* cbContaBatSaida = nullptr;
  QPlainTextEdit* mmObsAdicional = nullptr;
  QCheckBox* cbHabilitarDadosVeiculo = nullptr;
  QCheckBox* cbGerarEntrega = nullptr;
  QCheckBox* cbGerarCarne = nullptr;
  TComboBoxEx2* cbTipoComissao = nullptr;
  QComboBox* cbContaTaxaCartao = nullptr;
  QCheckBox* cbBloquearFinalizacao = nullptr;
  QSpinBox* seMetaVisita = nullptr;

  // Ordem de servico
  QComboBox* cbOperadorOS = nullptr;
  QComboBox* cbStatusOS = nullptr;

  // Estoque
  QLabel* lblEstoqueUso = nullptr;
  QComboBox* cbEstoqueUso = nullptr;
  QLabel* lblEstoqueEnt = nullptr;
  QComboBox* cbEstoqueEnt = nullptr;
  QLabel* lblEstoqueSaida = nullptr;
  QComboBox* cbEstoqueSaida = nullptr;
  QGroupBox* gbNFe = nullptr;
  QPlainTextEdit* mmInfCpl = nullptr;
  QLineEdit* edtEspecie = nullptr;
  QLineEdit* edtMarca = nullptr;

  // Email
  QLineEdit* edtNomeRemetente = nullptr;
  QLineEdit* edtEmailRemetente = nullptr;
  QLineEdit* edtUsuarioEmail = nullptr;
  QLineEdit* edtSenhaEmail = nullptr;
  QLineEdit* edtPortaEmail = nullptr;
  QLineEdit* edtServidorSMTP = nullptr;

  // Impressoras Matriciais: column 0 the name, 1 the address; each row keeps
  // the name it was read with (Qt::UserRole of column 0; null for a new row).
  TDBGridEx* DBGridEx1 = nullptr;
  QStandardItemModel* zqImpressoras = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void AbrirSessao(QSqlDatabase conexao);
  void CriarControles();
  void AplicarChaves();
  void CarregarListas();
  void CarregarValores();
  void CarregarImpressoras();
  QVariant Ler(const QString& grupo, const QString& chave, const QVariant& padrao);
  void Gravar(const QString& grupo, const QString& chave, const QVariant& valor);
  bool ValidarFidelidade();
  bool ValidarImpressoras();
  void GravarImpressoras();

  std::unique_ptr<FormBase::TSessaoPropria> fSessaoPropria;
  QSqlDatabase fSessao;
  QString fSenhaDescontoGuardada;   // as stored, when it could not be deciphered
  QString fSenhaClienteGuardada;
  int fEmissorNFe = 1;
  int fLinhaAtual = -1;
  bool fValidandoLinha = false;
};
