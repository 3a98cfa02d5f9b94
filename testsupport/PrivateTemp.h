#pragma once
// Each test process gets folders of its own, so that tests run side by side
// by CTest never share a file:
//  - a temporary folder (TMPDIR), removed at exit (the program uses fixed
//    names under the temporary folder);
//  - inside it, the program's folder (TARV_PASTA_PROGRAMA: error log,
//    settings, caches, company files), a home folder (HOME) with its XDG
//    folders, and a runtime folder (XDG_RUNTIME_DIR), so that neither the
//    program nor a tool it starts writes beside the executable or in the
//    user's own folders.
// A process a test starts (another station, the same tests under another
// locale) gets a temporary folder of its own but keeps the program, home and
// runtime folders its parent test gives it: the parent waits on it, and may
// have put there what the child needs.
//
// A test that points one of these variables elsewhere for a while puts it
// back with TVariavelDeAmbiente, so that the next case of the process does
// not fall back to a shared folder.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdlib>
#include <string>

#include <sys/stat.h>

namespace testsupport {

// An environment variable set (or removed) for a block and put back as it
// was at its end.
class TVariavelDeAmbiente {
 public:
  TVariavelDeAmbiente(const char* nome, const QByteArray& valor)
      : fNome(nome), fAntigo(qgetenv(nome)), fTinha(qEnvironmentVariableIsSet(nome)) {
    qputenv(nome, valor);
  }
  explicit TVariavelDeAmbiente(const char* nome)
      : fNome(nome), fAntigo(qgetenv(nome)), fTinha(qEnvironmentVariableIsSet(nome)) {
    qunsetenv(nome);
  }
  ~TVariavelDeAmbiente() {
    if (fTinha)
      qputenv(fNome.constData(), fAntigo);
    else
      qunsetenv(fNome.constData());
  }
  TVariavelDeAmbiente(const TVariavelDeAmbiente&) = delete;
  TVariavelDeAmbiente& operator=(const TVariavelDeAmbiente&) = delete;

 private:
  QByteArray fNome, fAntigo;
  bool fTinha;
};

// Marks a process whose program, home and runtime folders a test gave.
inline const char* VariavelPastasDoTeste() { return "TARV_TESTE_PASTAS"; }

class PrivateTemp {
 public:
  PrivateTemp() {
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = base + "/tarv-test-XXXXXX";
    char* dir = mkdtemp(pattern.data());
    if (!dir) return;
    path_ = QString::fromLocal8Bit(dir);
    setenv("TMPDIR", dir, 1);
    if (qEnvironmentVariableIsSet(VariavelPastasDoTeste())) return;
    const QDir raiz(path_);
    const QString programa = raiz.filePath(QStringLiteral("programa"));
    const QString casa = raiz.filePath(QStringLiteral("casa"));
    const QString execucao = raiz.filePath(QStringLiteral("execucao"));
    Definir("TARV_PASTA_PROGRAMA", programa);
    Definir("HOME", casa);
    Definir("XDG_CONFIG_HOME", QDir(casa).filePath(QStringLiteral(".config")));
    Definir("XDG_CACHE_HOME", QDir(casa).filePath(QStringLiteral(".cache")));
    Definir("XDG_DATA_HOME", QDir(casa).filePath(QStringLiteral(".local/share")));
    Definir("XDG_STATE_HOME", QDir(casa).filePath(QStringLiteral(".local/state")));
    Definir("XDG_RUNTIME_DIR", execucao);
    // The runtime folder is the user's alone, as the system makes it.
    ::chmod(QFile::encodeName(execucao).constData(), 0700);
    setenv(VariavelPastasDoTeste(), dir, 1);
  }
  ~PrivateTemp() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
  }
  PrivateTemp(const PrivateTemp&) = delete;
  PrivateTemp& operator=(const PrivateTemp&) = delete;

 private:
  static void Definir(const char* nome, const QString& pasta) {
    QDir().mkpath(pasta);
    setenv(nome, QFile::encodeName(pasta).constData(), 1);
  }
  QString path_;
};

}  // namespace testsupport
