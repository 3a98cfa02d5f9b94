#pragma once
// TfrmPrincipal: the program's main window.  An MDI frame with the main
// menu, the side buttons, a background picture and the status bar; it runs
// the one-shot start sequence after it is first shown (login, mail settings,
// menus and buttons, SAT, TEF and fiscal-printer start, update check, and the
// query of the fiscal documents sent without an answer, which runs on a
// thread of its own and is stopped and waited for when the window goes), the
// timers that finish each login and watch replication and pending processes,
// and the closing sequence (confirmation, TEF day end, daily backup).
//
// Menu entries are bound to screen classes.  An entry whose class is not
// registered (with the MDI registry for child screens, with RegistrarModal
// for modal dialogs) is shown disabled until the subsystem registers it.
// Work that belongs to subsystems outside the shell (SAT, TEF, fiscal
// printer and PAF-ECF, IBPT table, terminal files, configuring a sale screen
// just opened) goes through the registration points of Integracoes(); with
// nothing registered the step does nothing.

#include "core/uDTL.h"
#include "shell/UControleAcesso.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QTime>
#include <QtCore/QPointer>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QMainWindow>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QLabel;
class QMdiArea;
class QStatusBar;
class QThread;
class QTimer;
class TCategoryButtonsEx;
class TMainMenuEx;
class TMenuItemEx;
class TUltimaTeclaPrincipal;
class ATEF;
class ISat;

// One entry of the main menu as the program declares it.
struct TEntradaMenu {
  int Nivel;            // 0 top-level menu, 1 entry, 2 sub-entry
  const char* Caption;  // as shown (with "&" where the entry has one)
  const char* Nome;     // component name: the right is stored under it
  const char* Classe;   // the screen class it opens ("" for an action or a sub-menu)
  bool Modal;           // the class is a modal dialog
  bool Oculto;          // hidden until the rights of the first login apply
};
// The menu tree in order, separators left out.
const std::vector<TEntradaMenu>& EntradasMenu();
// The controls of other screens registered as rights: form, control, caption.
const std::vector<std::array<const char*, 3>>& DireitosDeControles();

// The values of the PAF auxiliary file printed in the identification report.
struct TDadosPAF {
  QString Laudo;
  QString CNPJ, RazaoSocial, Endereco, Telefone, Contato;  // the developer
  QString NomeComercial, Versao, PrincipalExe, DemaisExe, ArquivoRequisitoXI, MD5RequisitoXI, VersaoER;
  QString ECFsAutorizados;  // every serial number ended by ","
};
// The lines of the management reports "IDENTIF PAF-ECF" and "RELATÓRIO GEREN".
QStringList LinhasIdentificacaoPAF(const TDadosPAF& dados);
QStringList LinhasParametrosConfiguracao(const QString& laudo);

// What the start sequence and the fiscal menu ask of the fiscal printer, the PAF auxiliary file
// and the PAF-ECF checks.  Installed by the fiscal-printer subsystem through
// Integracoes().CriarECF; each call may raise.
class IInicioECF {
 public:
  virtual ~IInicioECF() = default;
  // The auxiliary file read, the printer's identification read, stored in
  // table ecf and reloaded from it.
  virtual void Preparar(QSqlDatabase conexao) = 0;
  virtual bool ChecaConexao(bool mensagem) = 0;
  virtual bool ChecaDiaFiscalAberto() = 0;
  virtual bool CupomFiscalAberto() = 0;
  // The coupons of the last run whose fate was not known (sales pending on
  // this printer) asked of it and settled in the books; false with the
  // reason while one is still pending.
  virtual bool ResolverCuponsPendentes(QString& mensagem) {
    mensagem.clear();
    return true;
  }
  virtual int GetCOOCuponCancelavel() = 0;
  virtual void CancelaCupomFiscal() = 0;
  // The printer's serial number, as the movements of its coupons hold it.
  virtual QString NumFabricacao() { return {}; }
  // The printer's grand total stored for its serial number in the auxiliary file.
  virtual void GravarGT() = 0;
  virtual void PreencheAliquotas(QSqlDatabase conexao) = 0;
  virtual void PreencheTipoPg(QSqlDatabase conexao) = 0;
  virtual void ReducaoZ(bool mensagem) = 0;
  virtual void LeituraX() = 0;
  // False with the reason when the last Z reduction is not recorded.
  virtual bool UltimaRZGravada(QString& mensagem) = 0;
  virtual TDadosPAF DadosPAF() = 0;
  virtual void ImprimeRelatorioGerencial(const QString& nome, const QStringList& linhas) = 0;
};

// What a sale asks of the connected fiscal printer (the printer object of
// the fiscal-printer subsystem and its identification record): the coupon
// counters, the coupon still open or cancellable, the last movement and the
// pending X reading.  Installed by that subsystem through DefinirECFVenda;
// while none is installed the printer answers as one with nothing done
// (no coupon open or cancellable, counters 0, cancelling fails).
class IECFVenda {
 public:
  virtual ~IECFVenda() = default;
  // Cancels the last coupon; true on success.
  virtual bool CancelaCupomFiscal() = 0;
  virtual bool CupomFiscalAberto() = 0;
  // The current coupon number (COO) and fiscal coupon counter (CCF).
  virtual int GetCOOAtual() = 0;
  virtual int GetCCF() = 0;
  // The COO of the last coupon that can still be cancelled; 0 when none.
  // It is handed out once: a caller that did not have the printer cancel
  // that coupon gives it back, so that the next cancel finds it again.
  virtual int GetCOOCuponCancelavel() = 0;
  virtual void DevolverCOOCuponCancelavel(int) {}
  virtual QDate GetDataUltMovimento() = 0;
  virtual QTime GetHoraUltMovimento() = 0;
  // True while the day's X reading is still due.
  virtual bool LeituraXPendente() = 0;
  // The printer's row of table ecf (TInfoECF.ID) and its serial.
  virtual std::int64_t IdECF() = 0;
  virtual QString NumFabricacao() = 0;
};
// Installs the printer (null: the inert one again) and gives back the one it
// replaces (null when none was installed).
std::unique_ptr<IECFVenda> DefinirECFVenda(std::unique_ptr<IECFVenda> ecf);
IECFVenda& ECFVenda();

// An item of the IBPT tax table.
struct TItemIBPT {
  QString Codigo;
  QString Descricao;
  int Tabela = 0;  // 0 NCM, 1 NBS (services, skipped), 2 LC 116
  double pInternacional = 0;
  double pNacional = 0;
  double pEstadual = 0;
  double pMunicipal = 0;
};

class TfrmPrincipal;

struct TIntegracoesPrincipal {
  std::function<std::shared_ptr<ISat>()> GetTSat;
  std::function<std::shared_ptr<ATEF>()> GetTTEF;
  // ATEF.FinalizaDia on the TEF global.
  std::function<void()> FinalizaDiaTEF;
  // The fiscal printer of the settings' ECF/impressora (0 Daruma ... 5
  // Epson); null: no printer.
  std::function<std::unique_ptr<IInicioECF>(int impressora)> CriarECF;
  // Downloads and reads the IBPT table of the address; false on failure.
  std::function<bool(const QString& url, std::vector<TItemIBPT>& itens)> BaixarIBPT;
  // Called with the window just opened by an entry that configures its
  // screen (component name of the entry), e.g. the sale controller of
  // "Venda Direta".
  std::function<void(const QString& entrada, QWidget* tela)> ConfigurarTela;
  // Actions of subsystems outside the shell, by component name (SAT
  // operations, fiscal readings, terminal file...).  Absent: nothing happens.
  QHash<QString, std::function<void(TfrmPrincipal&)>> Acoes;
  // Does the computer report an Internet connection?
  std::function<bool()> ConectadoInternet;
  // The fiscal documents posted without an answer in an earlier run asked
  // for at the authority (nothing is posted), on a thread of its own: the
  // thread returned is started (null when there is nothing to ask), calls
  // linha with each line for the status and the log and log with each text
  // for the log alone, both on its own thread; requestInterruption tells it
  // to stop, and destroying it stops it and waits for its end.
  using TSaidaConsulta = std::function<void(const QString&)>;
  std::function<std::unique_ptr<QThread>(QSqlDatabase conexao, TSaidaConsulta linha, TSaidaConsulta log)>
      ConsultarEnviosSemResposta;
};
TIntegracoesPrincipal& Integracoes();

class TfrmPrincipal : public QMainWindow {
 public:
  using TFabricaModal = std::function<QDialog*(QWidget* pai)>;

  // The registry of modal dialogs opened by the menu (class name -> factory).
  static void RegistrarModal(const QString& classe, TFabricaModal fabrica);
  static bool ModalRegistrado(const QString& classe);
  // The dialog of a registered class, made with that parent (null when none is registered).
  static std::unique_ptr<QDialog> CriarModal(const QString& classe, QWidget* pai);
  // The window's minimum size (1024 x 768) cut to what a screen whose free
  // area (without the desktop's panels) is disponivel can hold with a window
  // frame of that height (title bar and borders).
  static QSize TamanhoMinimo(const QSize& disponivel, int moldura);

  // FormCreate runs here; the connection is the data module's.
  explicit TfrmPrincipal(QSqlDatabase conexao, QWidget* parent = nullptr,
                         const QString& pastaPrograma = QString());
  ~TfrmPrincipal() override;

  // ---- Components ----
  QMdiArea* MdiArea = nullptr;
  QLabel* Image1 = nullptr;
  TCategoryButtonsEx* CategoryButtonsEx = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  TMainMenuEx* MainMenu = nullptr;
  QTimer* TimerInicio = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* TimerProcessosPendentes = nullptr;
  QTimer* TimerChkSincronizacao = nullptr;
  std::unique_ptr<TControleAcesso> UserControl1;

  QSqlDatabase Conexao() const { return fConexao; }
  // The live fiscal printer made by the start sequence (null: none).
  IInicioECF* ECF() const { return fECF.get(); }
  // An entry of the menu by component name (null when there is none).
  TMenuItemEx* Item(const QString& nome) const;
  // The text of a status panel (0 company, 1 operator, 2 replication).
  QString Painel(int indice) const;
  int RegistrosPendentes() const { return nRegistrosPendentes; }
  const TConfigEmailAcesso& ConfigEmail() const { return fEmail; }
  // The colour panel 2 is painted with now.
  QColor CorPainelSincronizacao() const;
  // The start-up query of the documents sent without an answer while it
  // runs (null before the start sequence and once it has ended).
  QThread* ConsultaEnvios() const { return fConsultaEnvios.get(); }
  // The last line of that query shown in the status bar.
  QString AvisoInicio() const;

  // ---- Seams of the run ----
  // The program's folder (pictures, Backup); the executable's when empty.
  QString PastaPrograma;
  // Shows a modal dialog; returns its result (default: exec).
  std::function<int(QDialog*)> ExecutarModal;
  // Ends the program when the login is cancelled or the attempts run out.
  std::function<void()> EncerrarPrograma;

  // ---- Event handlers ----
  void FormCreate();
  void FormShow();
  void FormActivate();
  void TimerInicioTimer();
  // The station's till, when nobody may operate it yet, to the operator logged in.
  void DarCaixaAoOperador();
  void Timer1Timer();
  void TimerChkSincronizacaoTimer();
  void TimerProcessosPendentesTimer();
  // True when the window may close.
  bool FormCloseQuery();
  void FormClose();
  void Email();
  void MontaBotao();
  void ControleMenu();
  // The number of processes that await the logged operator.
  int ProcessosPendentes() const;
  // The name of the daily automatic backup for that date.
  QString ArquivoBackupAutomatico(const QDate& data) const;
  // IBPT: the period value of a date (0 Jan-May, 1 Jun-Nov, 2 Dec).
  static int PeriodoIBPT(const QDate& data);

  // ---- Entries that are actions ----
  void LoginLogout1Click();
  void SairClick();
  void TokenClick(bool cliente);
  void Configuraes1Click();
  void NovaEmpresa1Click();
  void AtualizarSistema1Click();
  void AcessoClick();
  void TrocarSenhaClick();
  // Runs the entry as a click does (nothing when there is no such entry).
  void Executar(const QString& nome);
  // The title without the screen in front ("Tarv PDV" and the version).
  const QString& TituloBase() const { return fTituloBase; }
  // The title the window shows: the base, then " - [" + the title of the
  // screen in front + "]" while one is open.
  QString TituloEsperado() const;
  // True while the operator is typing: a dialog or popup is up, the focus is
  // in a control that takes text, or a key was pressed in the last minute.
  bool OperadorDigitando() const;
  // A reminder while the operator types goes to the status area (true);
  // otherwise false, and it may take its own window.
  bool AvisarSemTeclado(const QString& aviso);
  // The reminder shown in the status area (empty when none).
  QString AvisoPeriodico() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void CriarMenu();
  // The rights of the logged user, the entries always available and the
  // entries whose screen is not registered.
  void AplicarDireitos();
  void LigarEntrada(TMenuItemEx* item, const TEntradaMenu& e);
  // F8 on "Criação Rápida de Processos" and F11 on "Contas a Receber".
  void AtalhosDaVenda();
  void Clique(const TEntradaMenu& e);
  void AbrirClasse(const TEntradaMenu& e);
  bool Guarda(const TEntradaMenu& e);
  void AbrirLogin();
  // A database whose users hold nobody who could administer them (changed
  // from outside the program): says so and offers the initial user back.
  void OferecerRecuperacaoDoAcesso();
  void AjustarTamanhoMinimo();
  void AtualizarIBPT();
  bool IniciarECF();
  void DesenharPainel(QPainter& p, const QRect& r);
  QWidget* Aberto(const QString& classe) const;
  void AtualizarTitulo();

  QSqlDatabase fConexao;
  QString fTituloBase;
  bool fAtualizandoTitulo = false;
  QHash<QString, TMenuItemEx*> fItens;
  QHash<QString, const TEntradaMenu*> fEntradas;
  QLabel* fPainel[3] = {nullptr, nullptr, nullptr};
  QLabel* fAvisoInicio = nullptr;
  QLabel* fAvisoPeriodico = nullptr;
  TUltimaTeclaPrincipal* fUltimaTecla = nullptr;
  TConfigEmailAcesso fEmail;
  int nRegistrosPendentes = 0;
  bool bMsgAtiva = false;
  bool fMostrado = false;
  bool fPrimeiroLogin = false;
  bool fAbrirVendaDireta = false;
  bool fFechando = false;
  bool fServidorSecundario = false;
  std::unique_ptr<IInicioECF> fECF;
  std::unique_ptr<QThread> fConsultaEnvios;
};

extern QPointer<TfrmPrincipal> frmPrincipal;
