#pragma once
// While a DiscoCheio lives, every file the program writes whole takes at
// most the given bytes and then fails as a full disk does.

#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class DiscoCheio {
 public:
  explicit DiscoCheio(qint64 bytes = 0) { DefinirLimiteGravacaoTeste(bytes); }
  ~DiscoCheio() { DefinirLimiteGravacaoTeste(-1); }
  DiscoCheio(const DiscoCheio&) = delete;
  DiscoCheio& operator=(const DiscoCheio&) = delete;
};

// While a TemporarioNomeado lives, every file written whole takes a named
// temporary file, as on a network share.
class TemporarioNomeado {
 public:
  TemporarioNomeado() { DefinirTemporarioNomeadoTeste(true); }
  ~TemporarioNomeado() { DefinirTemporarioNomeadoTeste(false); }
  TemporarioNomeado(const TemporarioNomeado&) = delete;
  TemporarioNomeado& operator=(const TemporarioNomeado&) = delete;
};

// A writing of Arquivo killed half-way where the system keeps no unnamed
// temporary file (a network share): a child process starts writing it whole
// and is killed.  Gives the names its temporary file left beside Arquivo.
inline QStringList GravacaoMorta(const QString& Arquivo) {
  const QDir pasta = QFileInfo(Arquivo).absoluteDir();
  const QStringList antes = pasta.entryList(QDir::Files | QDir::Hidden);
  const pid_t filho = ::fork();
  if (filho == 0) {
    DefinirTemporarioNomeadoTeste(true);
    TArquivoInteiro saida(Arquivo);
    saida.Gravar("|0000|metade");
    ::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  if (filho > 0) ::waitpid(filho, &status, 0);
  QStringList sobras;
  for (const QString& n : pasta.entryList(QDir::Files | QDir::Hidden))
    if (!antes.contains(n)) sobras << pasta.filePath(n);
  return sobras;
}

}  // namespace testsupport
