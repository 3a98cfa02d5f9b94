#pragma once
// Helpers of the device tests: byte strings written as hexadecimal pairs and
// quoted ASCII ("1B 40 'ABC' 0A"), with INIT standing for a given prefix.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <thread>

namespace devtest {

inline QByteArray H(const char* text, const QByteArray& init = QByteArray()) {
  QByteArray out;
  const QByteArray s(text);
  int i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ' ') {
      ++i;
    } else if (c == '\'') {
      const int end = s.indexOf('\'', i + 1);
      out += s.mid(i + 1, end - i - 1);
      i = end + 1;
    } else if (s.mid(i, 4) == "INIT") {
      out += init;
      i += 4;
    } else {
      out += static_cast<char>(s.mid(i, 2).toInt(nullptr, 16));
      i += 2;
    }
  }
  return out;
}

inline QByteArray Rep(char c, int n) { return QByteArray(n, c); }

// The first n bytes of v, lowest first (the fields of a BMP header).
inline QByteArray LE(quint32 v, int n) {
  QByteArray r;
  for (int i = 0; i < n; ++i) r.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  return r;
}

// The whole file; empty when it cannot be read.
inline QByteArray LerArquivo(const QString& nome) {
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets the event loop run (timers fire) until the condition holds or the time is up.
inline bool AguardarEventos(const std::function<bool()>& condicao, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!condicao()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// A peer on loopback TCP: takes one connection, answers Resposta (when given)
// after the first bytes arrive, and keeps everything received until the
// client closes.
class OuvinteTCP {
 public:
  explicit OuvinteTCP(QByteArray Resposta = QByteArray()) : resposta_(std::move(Resposta)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 1);
    socklen_t l = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &l);
    porta_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      char buf[512];
      ssize_t n = 0;
      bool respondido = resposta_.isEmpty();
      while ((n = ::recv(c, buf, sizeof buf, 0)) > 0) {
        recebido_.append(buf, static_cast<int>(n));
        if (!respondido) {
          ::send(c, resposta_.constData(), static_cast<size_t>(resposta_.size()), 0);
          respondido = true;
        }
      }
      ::close(c);
    });
  }
  ~OuvinteTCP() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    if (thread_.joinable()) thread_.join();
  }
  OuvinteTCP(const OuvinteTCP&) = delete;
  OuvinteTCP& operator=(const OuvinteTCP&) = delete;
  int Porta() const { return porta_; }
  // Everything received, once the client has closed.
  QByteArray Recebido() {
    if (thread_.joinable()) thread_.join();
    return recebido_;
  }

 private:
  int fd_ = -1;
  int porta_ = 0;
  QByteArray resposta_;
  std::thread thread_;
  QByteArray recebido_;
};

}  // namespace devtest
