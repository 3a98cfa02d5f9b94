#pragma once
// Backup and restore of the company database with the MariaDB/MySQL tools
// found on the machine: the dump tool writes a plain SQL file (with CREATE
// DATABASE and USE), the command-line client loads one back.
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

class TRestore {
 public:
  TRestore() { Clear(); }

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

 private:
  QSqlDatabase FConect;
  QString FArq;
  QString FErro;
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
