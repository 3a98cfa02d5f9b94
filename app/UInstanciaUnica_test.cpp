#include "app/UInstanciaUnica.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalServer>

#include <gtest/gtest.h>

#include <memory>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a runtime folder, a lock folder another user planted under the
// temporary folder is passed over for one of this user alone.
TEST(InstanciaUnica, TheFallbackFolderIsNeverAnotherUsersFolder) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const QByteArray tmpAntes = qgetenv("TMPDIR"), homeAntes = qgetenv("HOME"), xdgAntes = qgetenv("XDG_RUNTIME_DIR");
  struct Restaurar {
    QByteArray tmp, home, xdg;
    ~Restaurar() {
      qputenv("TMPDIR", tmp);
      qputenv("HOME", home);
      if (xdg.isEmpty()) qunsetenv("XDG_RUNTIME_DIR"); else qputenv("XDG_RUNTIME_DIR", xdg);
    }
  } restaurar{tmpAntes, homeAntes, xdgAntes};
  qputenv("TMPDIR", QFile::encodeName(base.path()));
  qputenv("HOME", QFile::encodeName(base.filePath(QStringLiteral("casa"))));
  qunsetenv("XDG_RUNTIME_DIR");
  ASSERT_TRUE(QDir().mkpath(base.filePath(QStringLiteral("casa"))));

  // Every shared name is taken by someone else (only root can arrange that here).
  const passwd* usuario = ::getpwuid(::geteuid());
  ASSERT_NE(usuario, nullptr);
  const QString runtime = base.filePath(QStringLiteral("runtime-%1").arg(QString::fromLocal8Bit(usuario->pw_name)));
  const QString plantada = base.filePath(QStringLiteral("tarvpdv-%1").arg(::getuid()));
  for (const QString& p : {runtime, plantada}) {
    ASSERT_TRUE(QDir().mkpath(p));
    if (::chown(QFile::encodeName(p).constData(), 65534, 65534) != 0) GTEST_SKIP() << "cannot give a folder away";
    ::chmod(QFile::encodeName(p).constData(), 0777);
  }
  TInstanciaUnica instancia;
  const QString pasta = QFileInfo(instancia.ArquivoTrava()).absolutePath();
  EXPECT_NE(pasta, plantada);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pasta).constData(), &st), 0);
  EXPECT_EQ(st.st_uid, ::getuid());
  EXPECT_EQ(st.st_mode & 077, 0u);
  EXPECT_TRUE(instancia.Primeira());
  EXPECT_TRUE(QDir(plantada).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

// Another copy shows by the lock it holds or by answering on the socket; a
// lock file left behind, naming a process that is gone, holds nobody off.
TEST(InstanciaUnica, AnotherCopyShowsByItsLockOrItsSocketAndALeftFileHoldsNobodyOff) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString trava = QDir(pasta.path()).filePath(QStringLiteral("tarvpdv.lock"));
  {
    QFile deixado(trava);
    ASSERT_TRUE(deixado.open(QIODevice::WriteOnly));
    deixado.write("999999999\nhost\ntarvpdv\n");
  }
  {
    // Only the lock, held by someone else.
    const int fd = ::open(QFile::encodeName(trava).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    TInstanciaUnica instancia(pasta.path());
    EXPECT_FALSE(instancia.Primeira());
    ::close(fd);
  }
  {
    // Only the socket.
    QLocalServer servidor;
    ASSERT_TRUE(servidor.listen(QDir(pasta.path()).filePath(QStringLiteral("tarvpdv.sock"))));
    TInstanciaUnica instancia(pasta.path());
    EXPECT_FALSE(instancia.Primeira());
  }

  auto primeira = std::make_unique<TInstanciaUnica>(pasta.path());
  ASSERT_TRUE(primeira->Primeira());
  TInstanciaUnica segunda(pasta.path());
  EXPECT_FALSE(segunda.Primeira());
  // The first one goes: its lock and its socket go with it.
  primeira.reset();
  TInstanciaUnica terceira(pasta.path());
  EXPECT_TRUE(terceira.Primeira());
}

}  // namespace
