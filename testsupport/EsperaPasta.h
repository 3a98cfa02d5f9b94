#pragma once
// For the threads that play an outside program on exchange folders: waits
// until a file is written, created or moved into a folder, instead of
// looking at the folder again and again.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class TEsperaPasta {
 public:
  // Watches from now on, so that nothing written after the first look at
  // the folder is missed.
  explicit TEsperaPasta(const QString& Pasta) {
    QDir().mkpath(Pasta);
    fFd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fFd >= 0 &&
        inotify_add_watch(fFd, QFile::encodeName(Pasta).constData(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE) < 0) {
      ::close(fFd);
      fFd = -1;
    }
  }
  ~TEsperaPasta() {
    if (fFd >= 0) ::close(fFd);
  }
  TEsperaPasta(const TEsperaPasta&) = delete;
  TEsperaPasta& operator=(const TEsperaPasta&) = delete;

  // Blocks until the folder changed (true) or Ms milliseconds passed, so
  // that the caller can see whether it must stop.
  bool Esperar(int Ms) {
    // Without a watch (no inotify here) the time still passes, so the
    // caller never spins.
    pollfd p{fFd, POLLIN, 0};
    if (fFd < 0) return ::poll(nullptr, 0, Ms) > 0;
    const bool mudou = ::poll(&p, 1, Ms) > 0;
    char eventos[4096];
    while (::read(fFd, eventos, sizeof eventos) > 0) {
    }
    return mudou;
  }

 private:
  int fFd = -1;
};

}  // namespace testsupport
