#pragma once
// TfmdMovimentacaoNFe: one fiscal-document movement (an entry or an exit of
// an NF-e, NFC-e, NFVC, NF1 ...) on the data module's movement, item and
// referenced-document queries.  The header with its counterpart, the
// nature of operation that re-taxes every line, the items (edited in the
// item form TfchMovimentacaoNFe), the totals, the carrier, the instalments,
// the correction letter, the referenced documents and the import and export
// data.  The direction comes from ModoMovimentacao ("E" entry, "S" exit),
// set by the opener before the form is created.
//
// Nothing the authority or the books would refuse is saved: the header
// checks (ValidarMovimentacao) run before an item, a reference or the
// instalments are added and before saving, and the save checks every
// line's CFOP and fuel tank.  What the form writes ahead of "Salvar" (the
// master posted for its first line or reference, the instalments, the
// cancellation of the accounts of a cancelled movement) is one unit of
// work with the save: "Salvar" commits it, closing the form otherwise rolls
// it back.

#include "core/UQuery.h"
#include "core/UQueryModel.h"
#include "shell/forms/UfchBase.h"
#include "shell/forms/UfmdMestreDetalhe.h"

#include <QtCore/QDateTime>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

// The chosen nature of the movement form is a transfer (read by its item form).
extern bool NaturezaTransferencia;

class QButtonGroup;
class QEvent;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TComboBoxEx2;
class TConsultasDM1;
class TDBEditEx;
class TDBGridEx;
class TlstAuxiliar;

namespace FormBase {
class TTransacaoTela;
}

class TfmdMovimentacaoNFe : public TfmdMestreDetalhe {
  Q_OBJECT
 public:
  TfmdMovimentacaoNFe(TConsultasDM1* consultas, QSqlDatabase conexao);
  ~TfmdMovimentacaoNFe() override;

  // The clock of the form (today, the movement time, the date checks and
  // the instalments); the machine's when unset.
  static std::function<QDateTime()>& Relogio();
  static QDateTime Agora();

  // Shows a lookup list modally and answers its result (QDialog::Accepted
  // on a chosen row).  Tests replace it to choose a row.
  std::function<int(TlstAuxiliar&)> MostrarLista;

  // ---- Header ----
  TDBEditEx* dbeChaveNFe = nullptr;
  TComboBoxEx2* cbNatop = nullptr;
  TComboBoxEx2* cbDocProprio = nullptr;
  TComboBoxEx2* cbSituacao = nullptr;
  TComboBoxEx2* cbFinalidade = nullptr;
  QPushButton* btnAIDF = nullptr;
  TDBEditEx *dbeEspecie = nullptr, *dbeSerie = nullptr, *dbeAidf = nullptr, *dbeNumNF = nullptr;
  TDBEditEx *dbeDtEmissao = nullptr, *dbeDtMovimentacao = nullptr, *dbeHrMovimentacao = nullptr;
  TDBEditEx *dbeMotivoCancelamento = nullptr, *dbeIest = nullptr;
  QLabel* lbDtMovimentacao = nullptr;
  QLabel* lbNome = nullptr;
  TDBEditEx* dbeNome = nullptr;
  QPushButton* btnPessoa = nullptr;
  TDBEditEx *dbeCpfCnpj = nullptr, *dbeRgIe = nullptr, *dbePais = nullptr, *dbeCidade = nullptr, *dbeUf = nullptr;
  QPushButton* BitBtn3 = nullptr;
  TDBEditEx *dbeBairro = nullptr, *dbeLogradouro = nullptr, *dbeNumero = nullptr, *dbeCep = nullptr,
            *dbeComplemento = nullptr, *dbeTelefone = nullptr, *dbeEmail = nullptr;
  TComboBoxEx2* cbFrete = nullptr;
  QWidget* pnlCabecalho = nullptr;

  // ---- Tabs ----
  QTabWidget* pcAbas = nullptr;
  QWidget *tsValores = nullptr, *tsInfAdicionais = nullptr, *tsTransportador = nullptr, *tsParcelamento = nullptr,
          *tsCCe = nullptr, *tsNFRef = nullptr, *tsImportacao = nullptr, *tsExportacao = nullptr;
  QRadioButton *rbSomaSim = nullptr, *rbSomaNao = nullptr;
  QPlainTextEdit *mmoInfAdFisco = nullptr, *mmoInfCpl = nullptr;
  TDBEditEx* dbeTransportador = nullptr;
  QPushButton* btnTransportador = nullptr;
  TDBEditEx *dbeCpfCnpjTransp = nullptr, *dbePlaca = nullptr, *dbeQtdeVolumes = nullptr, *dbeEspecieVolumes = nullptr,
            *dbeMarcaVolumes = nullptr, *dbeNumeracaoVolumes = nullptr, *dbePesoB = nullptr, *dbePesoL = nullptr;
  TComboBoxEx2 *cbEntrada = nullptr, *cbCaixa = nullptr, *cbTipoPg = nullptr, *cbContaCaixa = nullptr;
  QSpinBox *spQtdeParcelas = nullptr, *spIntervalo = nullptr;
  QPushButton* btnGerarParcelas = nullptr;
  TDBGridEx* DBGridExParcelamento = nullptr;
  TDBGridEx* dbgNFRef = nullptr;
  QPushButton *btnNFRefAdd = nullptr, *btnNFRefEdit = nullptr, *btnNFRefDelete = nullptr;
  TDBEditEx* dbeNDI = nullptr;
  TComboBoxEx2 *cbUFDesemb = nullptr, *cbViaTransp = nullptr, *cbIntermedio = nullptr, *cbUFSaidaPais = nullptr;

  // The movement's accounts (remainders "RST:" left out).
  TQuery* zqContas = nullptr;

  // ---- Handlers ----
  void FormCreate() override;
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;
  bool FormKeyDown(QKeyEvent* Key) override;
  void BtnAddClick(QObject* Sender) override;
  void BtnDeleteClick(QObject* Sender) override;
  void BtnOkClick(QObject* Sender) override;
  void DBGridExDblClick() override;
  void BtnLocalizarClick();
  void btnPessoaClick();
  void dbeNomeExit();
  void btnTransportadorClick();
  void dbeTransportadorExit();
  void BitBtn3Click();
  void btnAIDFClick();
  void dbeChaveNFeExit();
  void cbNatopEnter();
  void cbNatopChange();
  void cbNatopExit();
  void cbSituacaoChange();
  void cbDocProprioChange();
  void DBRadioGroup1Change();
  // Down in the accounts grid: true when the key was taken (no row appended).
  bool DBGridExParcelamentoKeyDown(int tecla);
  void btnGerarPercelasClick();
  void btnNFRefAddClick();
  void btnNFRefEditClick();
  void btnNFRefDeleteClick();

  // ---- Operations ----
  bool ValidarMovimentacao();
  // The movement's key was posted without an answer (its fate not known).
  bool EnviadaSemResposta();
  QString MensagemSemResposta() const;
  void AtualizarTotais();
  void AtualizarVolumes();
  void AplicarNatureza();
  static QString SubstituirMarcadores(const QString& texto, const QDate& hoje);
  void AjustarAbaImportacao();
  void AjustarAbaExportacao();
  bool ChaveNFeRepetida();
  bool NumeroNFRepetido();
  int ProximoItem();
  bool SomenteLeitura() const { return fSomenteLeitura; }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  TQuery& M() const { return *ZQMestre; }
  QString Txt(const char* campo) const;
  bool Vazio(const char* campo) const;
  void Definir(const char* campo, const QVariant& valor);
  void Informar(const QString& texto, QWidget* foco = nullptr, QWidget* pagina = nullptr);
  void Erro(const QString& texto, QWidget* foco = nullptr, QWidget* pagina = nullptr);
  bool Perguntar(const QString& texto);
  void Focar(QWidget* foco, QWidget* pagina);
  void MestreEmEdicao();
  // The form's unit of work, opened before its first write when the base
  // form has none open.
  void AbrirUnidade();
  void HabilitarSituacao();
  QString CaptionData() const;
  // Stamps the emission with one reading of the clock, before the checks.
  void CarimbarEmissao();
  // Asks before the note enters, or leaves, a day whose books were written.
  bool ConfirmarLivros();
  bool ValidarCabecalho();
  bool ValidarDatas();
  bool ValidarItens();
  void AtualizarPrecos();
  bool EscolherPessoa(bool clientes, const QString& numero);
  void CopiarPessoa(const TQuery& q);
  bool ExibirLista(TlstAuxiliar& lst, const QString& numero, const QString& campoId);
  void AbrirContas();
  void AbrirReferencia();
  void AbrirFichaReferencia();
  QString TextoInfCpl();
  void NumerarDaSerie();

  TConsultasDM1* fConsultas = nullptr;
  QSqlDatabase fConexao;
  TQueryModel* fModeloContas = nullptr;
  TQueryModel* fModeloNFRef = nullptr;
  QButtonGroup* fSomaICMSST = nullptr;
  int fTagNatop = -1;
  bool fSomenteLeitura = false;
  bool fAbrindo = false;
  // The day of the form's last reading of the clock (its opening, then each
  // emission stamped): an emission shown on that day follows the clock into
  // the next one.
  QDate fDiaLido;
  // The latest moment the form read (to the second): an own note's emission
  // never goes back before it, whatever the clock says later.
  QDateTime fMomentoLido;
  // The exit the form gave a new note (and moved since), while not typed
  // over: it follows the emission's day.
  QDateTime fSaidaPadrao;
  // An own note opened as issued or cancelled: its emission is not stamped again.
  bool fEmissaoGuardada = false;
  // The emission date the form opened with: one changed since was typed in
  // this opening, and stays as typed.
  QDate fEmissaoAberta;
  // The situation and the day the form opened with: the books they were in.
  QString fStMovAberto;
  QDate fDiaAberto;
  std::unique_ptr<FormBase::TTransacaoTela> fUnidade;
};
