#pragma once
// Backup and restore of the company database with the MariaDB/MySQL tools
// found on the machine: the dump tool writes a plain SQL file (with CREATE
// DATABASE and USE, the routines and triggers, the tables read in one
// consistent snapshot), the command-line client loads one back.
//
// A restore ends in one of two states, and its message says which: the
// live database exactly as before, or exactly the file's with its code
// whole.  The file is opened once and checked (a dump that ran to its
// completion line, of the connection's database and no other); the load
// into a scratch database beside the live one reads the same open file and
// checks every line again before it sends it, and the scratch database must
// hold every table of the file with the rows the file inserts.  Only then
// is it swapped in, table by table in one statement, with its routines,
// triggers and views, and only when no other station holds a table: one
// that does stops the restore, named, before anything of the live database
// changes.  A server lock held for the whole restore keeps a second
// restore, the start of the program and every station's sale out of it;
// from the moment the swap begins both databases carry a mark that keeps
// the sales out until the code is whole again, by the restore itself or,
// when it was stopped half-way, by the next start of the program.  An
// older program's backup gets the schema upgrade before the restore says
// it is done.  The tools end with the program.
//
// The tools run from an argument vector, never through a shell.  The
// password travels in an option file readable only by the current user,
// inside a private temporary folder that is removed when the run ends.  The
// tool's exit status decides the result: a failed run returns false and
// leaves the tool's message in Erro(); a backup writes into a partial file
// that becomes the target only when the dump succeeded, so a failed backup
// never leaves a file that looks complete.

#include "core/uReturnCustom.h"
#include "voza/base/Exception.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <atomic>
#include <functional>

// A file dialog of backup and restore.  The user-interface library installs
// the real dialogs; without them every dialog counts as cancelled.
struct TDialogoArquivo {
  bool Salvar = true;  // save dialog (backup) or open dialog (restore)
  QString Titulo;
  QString Filtro;
  QString Extensao;
  QString NomeProposto;
};
using TSelecionarArquivo = std::function<bool(const TDialogoArquivo& dialogo, QString& arquivo)>;
// Installs the dialogs (an empty function: none) and returns the previous ones.
TSelecionarArquivo SetSelecionarArquivo(TSelecionarArquivo selecionar);

// The locator of the tools.
class TMySQL {
 public:
  // Value: the folder of the dump tool, with a trailing separator.  Looked for,
  // in order, in the folder "Dados" beside the program, in the folder of the
  // setting TARV_MYSQL_BIN (environment), in the PATH and in the usual
  // installation folders.
  static TReturnString Find();
  // The dump tool and the client in that folder ("mariadb-dump"/"mariadb",
  // else "mysqldump"/"mysql").
  static QString Dump(const QString& pasta);
  static QString Cliente(const QString& pasta);
};

class TBackup {
 public:
  TBackup() { Clear(); }

  QSqlDatabase Conector() const { return FConect; }
  void SetConector(const QSqlDatabase& value) { FConect = value; }
  const QString& Local() const { return FLocal; }
  void SetLocal(const QString& value) { FLocal = value; }
  const QString& Senha() const { return FSenha; }
  void SetSenha(const QString& value) { FSenha = value; }
  const QString& DataBase() const { return FDataBase; }
  void SetDataBase(const QString& value) { FDataBase = value; }
  int Porta() const { return FPorta; }
  void SetPorta(int value) { FPorta = value; }
  const QString& Usuario() const { return FUsuario; }
  void SetUsuario(const QString& value) { FUsuario = value; }
  const QString& HostName() const { return FHostName; }
  void SetHostName(const QString& value) { FHostName = value; }

  // Counts of the connection's database (the row count is the server's estimate).
  int QuantidadeTabelas() const;
  qint64 QuantidadeRegistros() const;

  void Clear();
  // True when the dump succeeded and Local holds it.  With aMsg, failures are
  // shown in an error box titled "Backup".  Cancelling the file dialog gives
  // false with an empty Erro().
  bool Execute(bool aMsg);
  // Why the last Execute failed (the tool's own message when it ran).
  const QString& Erro() const { return FErro; }

  // The proposed file name: database upper-cased + " yyyyMMdd hhmmss.sql".
  static QString NomeProposto(const QString& dataBase, const QDateTime& quando);

 private:
  QSqlDatabase FConect;
  QString FLocal;
  QString FSenha;
  QString FDataBase;
  int FPorta = 0;
  QString FUsuario;
  QString FHostName;
  QString FErro;
};

// What runs on the connection right after a restore swapped the file's
// database in: the program installs the check that builds again the
// routines and triggers it lacks (a backup made without them).  None by
// default.  Gives back the one it replaces.
using TAposRestore = std::function<void(QSqlDatabase conexao)>;
TAposRestore SetAposRestore(TAposRestore apos);

// Why the file is not a complete backup of the database banco (a short
// text), empty when it is: the dump's header and completion line are there
// and every statement that names a database names banco.
QString VerificarArquivoBackup(const QString& arquivo, const QString& banco);

// What a load refused by the server for want of room says (its disk is
// full, a table is full, a write found no space left), empty for any other
// refusal of the client (its error text).
QString MotivoRestoreSemEspaco(const QString& erro);

// Raised by the test hook TRestore::AoComando to stop a restore where a
// kill of the program would: nothing more runs, the session just closes.
class ERestoreInterrompido : public Exception {
 public:
  using Exception::Exception;
};

class TConferenciaBackup;

// What the start of the program found of a restore of its database that
// did not end (the program or the server stopped in its swap, its upgrade
// or its undo), and what it did about it.
struct TRestoreRetomado {
  bool Ocupado = false;    // another station restores (or settles) it now: nothing done
  bool Concluido = false;  // the upgrade ran: the database is the backup's, as asked
  bool Desfeito = false;   // the upgrade failed: the shop's own tables are back
  // The scratch database that keeps the rows the database had before the
  // restore (the shop's), left on the server until the user agrees or a
  // later restore drops it; empty when there is none.
  QString Guardado;
  // The scratch databases dropped because they held nothing of the shop's.
  QStringList Apagados;
};

// Whether one session can take every table of the connection's database
// within espera seconds (another station's read or write holds a table until
// it ends): empty when it can; otherwise what stops it, in Portuguese,
// naming the stations ("user@host") that may hold them.  Takes nothing and
// lets everything go at once; raises what the server refuses.
QString TabelasOcupadas(const QSqlDatabase& conexao, int espera);

class TRestore {
 public:
  TRestore() { Clear(); }

  // The server lock held while a restore of banco runs.
  static QString NomeBloqueio(const QString& banco);
  // The scratch database a restore loads into, and the one that holds the
  // old tables while they are swapped.
  static QString BancoTemporario(const QString& banco);
  static QString BancoAnterior(const QString& banco);
  // What the restore of arquivo says when the server does not let usuario
  // make those two databases: which rights to grant, and that nothing changed.
  static QString MensagemSemDireitos(const QString& arquivo, const QString& usuario, const QString& banco);
  // A database's name for a GRANT statement, quoted: its underscores taken
  // as themselves when the escaped name fits the server's 64 characters.
  static QString NomeParaGrant(const QString& banco);

  QSqlDatabase Conector() const { return FConect; }
  void SetConector(const QSqlDatabase& value) { FConect = value; }
  const QString& Arquivo() const { return FArq; }
  void SetArquivo(const QString& value) { FArq = value; }

  void Clear();
  // True when the file's database is in place with its code whole.
  // Failures are shown in an error box and left in Erro(), saying what the
  // database holds.
  bool Execute();
  // The open dialog; the chosen path (Arquivo keeps its value on cancel).
  QString SelecionaArquivo();
  const QString& Erro() const { return FErro; }

  // The share of the file sent to the client so far (0 to 100), while it loads.
  std::function<void(int percentual)> Progresso;
  // The process id of the loading client while it runs (0 otherwise).
  qint64 ProcessoCliente() const { return FProcessoCliente; }
  // What a restore that succeeded says besides (the rows kept from an
  // earlier restore that it dropped), empty when nothing.
  const QString& Aviso() const { return FAviso; }

  // At the start of the program, before anything reads the connection's
  // database: a restore of it left half-way is finished or undone as the
  // restore itself would have done it.  When the old tables wait in
  // BancoAnterior behind a restore mark, atualizar (the schema upgrade of
  // the restored database) runs again: done, the mark goes and the
  // database is the backup's; failed, the backup's tables go and the old
  // ones come back, still marked, for the start-up check that builds their
  // code.  The scratch database of the load is dropped; the old rows are
  // kept and named in Guardado.  Raises when the server refuses a step.
  static TRestoreRetomado Retomar(QSqlDatabase conexao, const std::function<void(QSqlDatabase)>& atualizar);
  // Drops the scratch database that keeps the old rows of the
  // connection's database, once the user agreed; raises on failure.
  static void ApagarGuardado(QSqlDatabase conexao);
  // The texts of the start-up about a restore it settled (empty when
  // nothing was to be said), and the question about the old rows kept.
  static QString MensagemRetomada(const QString& banco, const TRestoreRetomado& r);
  static QString PerguntaGuardado(const QString& guardado);

  // How long the swap waits, in seconds, for a table another station holds
  // before it gives up without touching anything.
  static inline std::atomic<int> EsperaBloqueio{10};
  // Test hook: called with each statement of the restore's session before
  // it runs; raising ERestoreInterrompido there stops the restore as a
  // kill of the program at that moment would.
  static inline std::function<void(const QString& comando)> AoComando;

 private:
  // Loads the open file, from its start, into the database destino, each
  // line checked by conferencia before it is sent; empty on success, else
  // the reason.
  QString Carregar(QFile& arquivo, const QString& pastaFerramentas, const QString& destino,
                   TConferenciaBackup& conferencia);

  QSqlDatabase FConect;
  QString FArq;
  QString FErro;
  QString FAviso;
  qint64 FProcessoCliente = 0;
};

// The database name and the date and time read from a backup file name of the
// form "<database> yyyyMMdd hhmmss.sql": the text before the first blank and
// "dd/mm/yyyy hh:nn:ss" taken from the fixed positions after it.  A name of
// another form gives both empty.
struct TNomeBackup {
  QString Banco;
  QString DataHora;
};
TNomeBackup LerNomeBackup(const QString& nomeArquivo);
