#pragma once
// Files a reader of outside files must refuse at once: a sparse file of
// 1 GiB (no disk taken), a FIFO without a writer, a folder and /dev/zero,
// made in a folder of the test; and the process's peak memory, to show that
// none of them was read whole.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace testsupport {

// (what it is, its path); the FIFO and the sparse file are made in Pasta.
inline std::vector<std::pair<QString, QString>> ArquivosHostis(const QString& Pasta) {
  const QString grande = QDir(Pasta).filePath(QStringLiteral("grande.txt"));
  const int fd = ::open(QFile::encodeName(grande).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0) {
    (void)::ftruncate(fd, off_t(1) << 30);
    ::close(fd);
  }
  const QString fila = QDir(Pasta).filePath(QStringLiteral("fila.txt"));
  ::mkfifo(QFile::encodeName(fila).constData(), 0600);
  const QString pasta = QDir(Pasta).filePath(QStringLiteral("pasta.txt"));
  QDir().mkpath(pasta);
  return {{QStringLiteral("1 GiB"), grande},
          {QStringLiteral("FIFO"), fila},
          {QStringLiteral("pasta"), pasta},
          {QStringLiteral("/dev/zero"), QStringLiteral("/dev/zero")}};
}

// The peak resident memory of the process so far, in bytes (VmHWM).
inline qint64 PicoDeMemoria() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

}  // namespace testsupport
