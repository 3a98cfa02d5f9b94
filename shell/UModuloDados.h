#pragma once
// The logic of the program's data module, without its windows: the one
// database connection that every screen and business object shares, the
// database check of start-up (company choice, connection settings, server
// version, program against schema version, schema build or upgrade), the
// reconnection ping, the SPED reminder and the two shared file dialogs.
// The data module of the windows (TDM1, shell/forms/UDM1.h) is this class
// with the company-choice window and the window registry plugged in.
//
// The connection is the Qt MySQL driver with compression on; every session
// it opens runs without autocommit and with read-committed isolation, so
// every writer commits its own work.

#include "shell/UConsultasDM1.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class QTimer;
class TCargaReferenciaParalela;
class TControleCaixa;

// The connection values a new company file receives.  Each is an
// installation setting of the environment with the program's own default:
//   TARV_MYSQL_HOST ("localhost"), TARV_MYSQL_PORT (3306),
//   TARV_MYSQL_DATABASE ("tarvpdv_s"), TARV_MYSQL_USER ("root"),
//   TARV_MYSQL_PASSWORD ("qelx"; set and empty: no password).
struct TConexaoPadrao {
  QString HostName;
  int Port = 3306;
  QString Database;
  QString User;
  QString Password;
};
TConexaoPadrao ConexaoPadrao();

// One of the shared file dialogs.  Screens set the title, folder, name and
// filter, then call Execute; the dialog itself is the one installed with
// SetSelecionarArquivo (without one every dialog counts as cancelled).
class TDialogoArquivoDM1 {
 public:
  TDialogoArquivoDM1(bool salvar, const QString& filtro) : Filter(filtro), fSalvar(salvar) {}

  QString Title;
  QString InitialDir;
  QString FileName;  // the proposed name before, the chosen path after Execute
  QString Filter;    // "Descrição|*.ext" pairs separated by "|"
  QString DefaultExt;

  bool Salvar() const { return fSalvar; }
  // True when the user chose a file; FileName then holds its full path.
  bool Execute();

 private:
  bool fSalvar;
};

// What a database just restored gets before the restore reports it done:
// the schema upgrade when the backup came from an older program, then the
// routines and triggers it lacks (those of the schema with replication on
// or off as sincronizar says), whatever the stored version says; what was
// built goes to the error log.  Waits up to esperaMaxima seconds for
// another station's build; raises what fails.
void AtualizarBancoRestaurado(QSqlDatabase conexao, bool sincronizar, int esperaMaxima);

class TModuloDados : public QObject {
  Q_OBJECT
 public:
  explicit TModuloDados(QObject* parent = nullptr);
  ~TModuloDados() override;
  TModuloDados(const TModuloDados&) = delete;
  TModuloDados& operator=(const TModuloDados&) = delete;

  // The connection of the whole run (a handle: copies share the session).
  QSqlDatabase ZConnection() const;
  // Opens the connection with its parameters and runs the after-connect
  // handler.  False when it could not be opened (the error in ErroConexao)
  // or when the handler refused it.
  bool Conectar();
  void Desconectar();
  bool Conectado() const;
  // The server's text of the last failed Conectar.
  const QString& ErroConexao() const { return fErroConexao; }

  // The database check of start-up; afterwards ConexaoOk tells the caller
  // whether to go on.
  void ChkBanco();
  // Prepares the shared queries for editing.
  void CriaUpdateSQL();

  // Runs on every connect, the reconnection's included: the session
  // settings, the logged-in operator (@IdUser/@User), then the permission of
  // this station to use the database (table block).  False when refused:
  // the message is shown, the connection closed, ConexaoOk cleared and the
  // program asked to end.
  bool ZConnectionAfterConnect();
  // Every 10 s: when the connection does not answer, reconnect; errors are
  // swallowed.  Screen work left open on the lost session is marked lost
  // (PerderTrabalhos) and the operator is told which screens lost unsaved
  // changes.
  void TimerReconectTimer();
  // Every 30 min once enabled: the SPED reminder.  While the operator is
  // typing (AvisoSemTeclado says so) it goes where it takes no keyboard.
  void TimerSPEDTimer();
  // The SPED reminder's text.
  static const QString& AvisoSPED();
  // Places a reminder where it takes no keyboard (the main window's status
  // area) when the operator is typing in a window: true when it did, false
  // when the reminder may show as its own window.  None: always its window.
  std::function<bool(const QString& aviso)> AvisoSemTeclado;

  QTimer* TimerReconect = nullptr;
  QTimer* TimerSPED = nullptr;
  TDialogoArquivoDM1 SaveDialog{true, QStringLiteral("Backup|*.sql")};
  TDialogoArquivoDM1 OpenDialog{false, QStringLiteral("Restore|*.sql")};

  // ---- The shared queries ----
  // The 81 shared queries of the screens (shell/UConsultasDM1.h), created
  // closed on ZConnection with the module; CriaUpdateSQL gives them their
  // statements once the database has been checked.
  std::unique_ptr<TConsultasDM1> Consultas;

  // ---- Seams of the run ----
  // The company choice of the check: given the folder of the company files
  // (PastaEmpresas), true with the chosen company file's full path (empty:
  // the folder's default file), false when the user cancelled.  Without one
  // the choice counts as cancelled.  TDM1 installs the company window.
  std::function<bool(const QString& pasta, QString& arquivo)> EscolherEmpresa;
  // Called by the check once the database is ready, before the till: what
  // the run builds on it (TDM1: the child-window registry).
  std::function<void()> AoVerificarBanco;
  // Called by the check right after it built a new database, on the
  // connection it leaves open (TDM1: the first-run rows begun ahead).
  // copiaEmCarga: the reference tables whose first-run copy may go through
  // the server's bulk load (TDefTarvECF::InserirRegistros): those the
  // reference load filled in this start with distinct keys, when this start
  // created the database, without replication.  Empty otherwise.
  std::function<void(const QStringList& copiaEmCarga)> AoConstruirBanco;
  // The reconnection's hand-over of the screens' open work on the lost
  // session: the captions of the screens whose unsaved work was lost.
  std::function<QStringList(QSqlDatabase)> PerderTrabalhos;
  // The folder of the company files and of "empresa.ini"; the program's
  // folder when empty.
  QString PastaEmpresas;
  // Asks the program to end (default: the application's event loop quits
  // as soon as it runs).
  std::function<void()> Terminar;
  // The fiscal-printer till on the connection; installed by the unit of the
  // fiscal-printer till (without it the till global stays as it is).
  // Gives back the factory it replaces.
  static std::function<TControleCaixa*(QSqlDatabase)> SetFabricaControleCaixa(
      std::function<TControleCaixa*(QSqlDatabase)> fabrica);
  // The longest wait for another station's schema upgrade, in seconds.
  int EsperaMaximaAtualizacao = 600;
  // The longest wait, before an upgrade of the structure changes anything,
  // for the tables other stations hold, in seconds: past it the start says
  // which stations hold them and changes nothing.
  int EsperaTabelasAtualizacao = 10;

 private:
  void ConfigurarConexao();
  // After a schema build: waits for the load of the reference database that
  // the first run copies from (made when the server does not have it yet).
  void CarregarBaseReferencia(TCargaReferenciaParalela& carga);

  QString fNomeConexao;
  QString fErroConexao;
  bool fVerificando = false;
  // The station's offset when its session was given its zone (DefinirFusoDaSessao).
  QString fFusoSessao;
};
