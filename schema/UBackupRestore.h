#pragma once
// Backup and restore of the company database with the MariaDB/MySQL tools
// found on the machine: the dump tool writes a plain SQL file (with CREATE
// DATABASE and USE, the routines and triggers, the tables read in one
// consistent snapshot), the command-line client loads one back.
//
// A restore is all or nothing.  The file is checked first (a dump that ran
// to its completion line, of the connection's database and no other); then
// it is loaded into a scratch database beside the live one, and only a
// load that finished is swapped in, table by table in one statement, with
// its routines, triggers and views.  A load that fails or is killed leaves
// the live database as it was.  The tools end with the program, and a
// server lock held for the whole restore keeps a second restore, and the
// start of the program on another station, out of it.
//
// The tools run from an argument vector, never through a shell.  The
// password travels in an option file readable only by the current user,
// inside a private temporary folder that is removed when the run ends.  The
// tool's exit status decides the result: a failed run returns false and
// leaves the tool's message in Erro(); a backup writes into a partial file
// that becomes the target only when the dump succeeded, so a failed backup
// never leaves a file that looks complete.

#include "core/uReturnCustom.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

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

  QSqlDatabase Conector() const { return FConect; }
  void SetConector(const QSqlDatabase& value) { FConect = value; }
  const QString& Arquivo() const { return FArq; }
  void SetArquivo(const QString& value) { FArq = value; }

  void Clear();
  // True when the client loaded the whole file.  Failures are shown in an
  // error box and left in Erro().
  bool Execute();
  // The open dialog; the chosen path (Arquivo keeps its value on cancel).
  QString SelecionaArquivo();
  const QString& Erro() const { return FErro; }

  // The share of the file sent to the client so far (0 to 100), while it loads.
  std::function<void(int percentual)> Progresso;
  // The process id of the loading client while it runs (0 otherwise).
  qint64 ProcessoCliente() const { return FProcessoCliente; }

 private:
  // Loads the file into the database destino; empty on success, else the reason.
  QString Carregar(const QString& pastaFerramentas, const QString& destino);

  QSqlDatabase FConect;
  QString FArq;
  QString FErro;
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
