#include "app/UInstanciaUnica.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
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

}  // namespace
