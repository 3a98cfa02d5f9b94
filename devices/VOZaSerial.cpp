#include "devices/VOZaSerial.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString ErrnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

int RemainingMs(const QElapsedTimer& t, int timeout) {
  const qint64 left = timeout - t.elapsed();
  return left > 0 ? static_cast<int>(left) : 0;
}

speed_t BaudConstant(int baud) {
  switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return B9600;
  }
}

}  // namespace

// ---------------------------------------------------------------- channel

TVOZaCanal::~TVOZaCanal() {
  if (fHandle >= 0) ::close(fHandle);
}

void TVOZaCanal::RaiseNow(int code, const QString& message) const {
  Raise(code, message);
  throw Exception(message);  // Raise always throws; this keeps [[noreturn]] honest
}

bool TVOZaCanal::Fail(int code, const QString& message) {
  LastError = code;
  if (RaiseExcept) RaiseNow(code, message);
  return false;
}

void TVOZaCanal::ThrottleAfter(int bytes) const {
  if (MaxBandwidth > 0 && bytes > 0) QThread::msleep(static_cast<unsigned long>(qint64(bytes) * 1000 / MaxBandwidth));
}

int TVOZaCanal::SendBuffer(const QByteArray& AData) {
  if (fHandle < 0) {
    Fail(EBADF, QStringLiteral("Porta %1 não está aberta").arg(fName));
    return 0;
  }
  const ssize_t n = ::write(fHandle, AData.constData(), static_cast<size_t>(AData.size()));
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) return 0;
    Fail(errno, ErrnoText(errno));
    return 0;
  }
  ThrottleAfter(static_cast<int>(n));
  return static_cast<int>(n);
}

bool TVOZaCanal::FillBuffer(int ATimeOutMs) {
  if (fHandle < 0) return Fail(EBADF, QStringLiteral("Porta %1 não está aberta").arg(fName));
  pollfd p{fHandle, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, ATimeOutMs);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return Fail(errno, ErrnoText(errno));
  if (r == 0) return Fail(ErrTimeoutCode(), QStringLiteral("Tempo esgotado aguardando resposta de %1").arg(fName));
  char buf[4096];
  const ssize_t n = ::read(fHandle, buf, sizeof buf);
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) return true;
    // A pseudo-terminal whose far end closed reads EIO: no data, within the time-out.
    if (errno == EIO) {
      QThread::msleep(static_cast<unsigned long>(qMin(ATimeOutMs, 10)));
      return true;
    }
    return Fail(errno, ErrnoText(errno));
  }
  if (n == 0) return Fail(ECONNRESET, QStringLiteral("Conexão encerrada por %1").arg(fName));
  fBuffer.append(buf, static_cast<int>(n));
  return true;
}

QByteArray TVOZaCanal::RecvBufferEx(int Length, int ATimeOut) {
  QElapsedTimer t;
  t.start();
  while (fBuffer.size() < Length) {
    if (!FillBuffer(RemainingMs(t, ATimeOut))) return {};
    if (t.elapsed() >= ATimeOut && fBuffer.size() < Length) {
      Fail(ErrTimeoutCode(), QStringLiteral("Tempo esgotado aguardando resposta de %1").arg(fName));
      return {};
    }
  }
  QByteArray out = fBuffer.left(Length);
  fBuffer.remove(0, Length);
  return out;
}

QByteArray TVOZaCanal::RecvTerminated(int ATimeOut, const QByteArray& Terminator) {
  QElapsedTimer t;
  t.start();
  for (;;) {
    const int at = fBuffer.indexOf(Terminator);
    if (at >= 0) {
      QByteArray out = fBuffer.left(at);
      fBuffer.remove(0, at + Terminator.size());
      return out;
    }
    if (!FillBuffer(RemainingMs(t, ATimeOut))) return {};
    if (t.elapsed() >= ATimeOut && fBuffer.indexOf(Terminator) < 0) {
      Fail(ErrTimeoutCode(), QStringLiteral("Tempo esgotado aguardando resposta de %1").arg(fName));
      return {};
    }
  }
}

QByteArray TVOZaCanal::RecvPacket(int ATimeOut) {
  if (fBuffer.isEmpty() && !FillBuffer(ATimeOut)) return {};
  QByteArray out;
  out.swap(fBuffer);
  return out;
}

quint8 TVOZaCanal::RecvByte(int ATimeOut) {
  const QByteArray b = RecvBufferEx(1, ATimeOut);
  return b.isEmpty() ? 0 : static_cast<quint8>(b[0]);
}

int TVOZaCanal::WaitingData() {
  int n = 0;
  if (fHandle >= 0 && ::ioctl(fHandle, FIONREAD, &n) < 0) n = 0;
  return n + static_cast<int>(fBuffer.size());
}

bool TVOZaCanal::CanRead(int ATimeOutMs) {
  if (!fBuffer.isEmpty()) return true;
  if (fHandle < 0) return false;
  pollfd p{fHandle, POLLIN, 0};
  int r;
  do {
    r = ::poll(&p, 1, std::max(0, ATimeOutMs));
  } while (r < 0 && errno == EINTR);
  return r > 0 && (p.revents & POLLIN) != 0;
}

void TVOZaCanal::Purge() { fBuffer.clear(); }

void TVOZaCanal::CloseSocket() {
  if (fHandle >= 0) ::close(fHandle);
  fHandle = -1;
  fBuffer.clear();
}

// ---------------------------------------------------------------- serial line

TVOZaLinhaSerial::~TVOZaLinhaSerial() = default;

void TVOZaLinhaSerial::Raise(int code, const QString& message) const { throw EVOZaSerialError(code, message); }

void TVOZaLinhaSerial::Status(THookSerialReason r, const QString& v) {
  if (OnStatus) OnStatus(this, r, v);
}

void TVOZaLinhaSerial::Connect(const QString& APorta) {
  CloseSocket();
  fName = APorta;
  const int fd = ::open(APorta.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    Fail(e == ENOENT ? ErrPortNotFound : e, QStringLiteral("%1: %2").arg(APorta, ErrnoText(e)));
    return;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    Fail(ENOTTY, QStringLiteral("%1 não é uma porta serial").arg(APorta));
    return;
  }
  fHandle = fd;
  Status(HR_Connect, APorta);
}

void TVOZaLinhaSerial::Config(int Baud, int Bits, char Parity, int Stop, bool SoftFlow, bool HardFlow) {
  if (fHandle < 0) return;
  termios tio{};
  if (::tcgetattr(fHandle, &tio) != 0) {
    Fail(errno, ErrnoText(errno));
    return;
  }
  ::cfmakeraw(&tio);
  const speed_t sp = BaudConstant(Baud);
  ::cfsetispeed(&tio, sp);
  ::cfsetospeed(&tio, sp);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  tio.c_cflag |= CLOCAL | CREAD;
  switch (Bits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
  }
  switch (Parity) {
    case 'O': tio.c_cflag |= PARENB | PARODD; break;
    case 'E': tio.c_cflag |= PARENB; break;
    case 'M': tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case 'S': tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (Stop > 0) tio.c_cflag |= CSTOPB;
  if (HardFlow) tio.c_cflag |= CRTSCTS;
  if (SoftFlow) tio.c_iflag |= IXON | IXOFF;
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::tcsetattr(fHandle, TCSANOW, &tio) != 0) Fail(errno, ErrnoText(errno));
}

namespace {
void ModemBit(int fd, int bit, bool on) {
  if (fd < 0) return;
  ::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bit);
}
bool ModemGet(int fd, int bit) {
  int st = 0;
  if (fd < 0 || ::ioctl(fd, TIOCMGET, &st) < 0) return false;
  return (st & bit) != 0;
}
}  // namespace

void TVOZaLinhaSerial::SetRTS(bool Value) { ModemBit(fHandle, TIOCM_RTS, Value); }
void TVOZaLinhaSerial::SetDTR(bool Value) { ModemBit(fHandle, TIOCM_DTR, Value); }
bool TVOZaLinhaSerial::CTS() { return ModemGet(fHandle, TIOCM_CTS); }
bool TVOZaLinhaSerial::DSR() { return ModemGet(fHandle, TIOCM_DSR); }

void TVOZaLinhaSerial::Purge() {
  TVOZaCanal::Purge();
  // Only stale input is discarded: output already handed to the line (the
  // previous piece of a receipt, say) still goes out.
  if (fHandle >= 0) ::tcflush(fHandle, TCIFLUSH);
}

int TVOZaLinhaSerial::SendBuffer(const QByteArray& AData) {
  if (fHandle < 0) return TVOZaCanal::SendBuffer(AData);
  // A write that cannot proceed within the dead-lock time-out writes nothing.
  pollfd p{fHandle, POLLOUT, 0};
  int r;
  do {
    r = ::poll(&p, 1, DeadlockTimeout);
  } while (r < 0 && errno == EINTR);
  if (r <= 0) return 0;
  const int n = TVOZaCanal::SendBuffer(AData);
  if (n > 0) Status(HR_WriteCount, QString::number(n));
  return n;
}

void TVOZaLinhaSerial::CloseSocket() {
  if (fHandle >= 0) Status(HR_SerialClose, fName);
  TVOZaCanal::CloseSocket();
}

// ---------------------------------------------------------------- TCP socket

TVOZaSocketTCP::~TVOZaSocketTCP() = default;

void TVOZaSocketTCP::Raise(int code, const QString& message) const { throw EVOZaSocketError(code, message); }

void TVOZaSocketTCP::Connect(const QString& AHost, const QString& APort) {
  CloseSocket();
  fName = AHost + QLatin1Char(':') + APort;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  const int g = ::getaddrinfo(AHost.toLocal8Bit().constData(), APort.toLocal8Bit().constData(), &hints, &res);
  if (g != 0 || !res) {
    Fail(EHOSTUNREACH, QStringLiteral("Endereço não encontrado: %1").arg(fName));
    return;
  }
  int lastErr = ECONNREFUSED;
  for (addrinfo* a = res; a; a = a->ai_next) {
    const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) {
      lastErr = errno;
      continue;
    }
    int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
    if (r < 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      const int w = ::poll(&p, 1, ConnectionTimeout > 0 ? ConnectionTimeout : -1);
      if (w == 0) {
        ::close(fd);
        lastErr = 110;
        continue;
      }
      int soerr = 0;
      socklen_t len = sizeof soerr;
      ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soerr, &len);
      r = soerr == 0 ? 0 : -1;
      errno = soerr;
    }
    if (r == 0) {
      const int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      fHandle = fd;
      ::freeaddrinfo(res);
      return;
    }
    lastErr = errno;
    ::close(fd);
  }
  ::freeaddrinfo(res);
  Fail(lastErr, lastErr == 110 ? QStringLiteral("Tempo esgotado ao conectar em %1").arg(fName)
                               : QStringLiteral("Não foi possível conectar em %1: %2").arg(fName, ErrnoText(lastErr)));
}

int TVOZaSocketTCP::SendBuffer(const QByteArray& AData) {
  if (fHandle < 0) return TVOZaCanal::SendBuffer(AData);
  const ssize_t n = ::send(fHandle, AData.constData(), static_cast<size_t>(AData.size()), MSG_NOSIGNAL);
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      pollfd p{fHandle, POLLOUT, 0};
      ::poll(&p, 1, 100);
      return 0;
    }
    Fail(errno, ErrnoText(errno));
    return 0;
  }
  ThrottleAfter(static_cast<int>(n));
  return static_cast<int>(n);
}

void TVOZaSocketTCP::SendString(const QByteArray& AData) {
  // A peer that takes nothing for the connection time-out (at least a second) fails the send.
  const int limite = qMax(ConnectionTimeout, 1000);
  QElapsedTimer parado;
  parado.start();
  int pos = 0;
  while (pos < AData.size()) {
    const int n = SendBuffer(AData.mid(pos));
    if (n <= 0) {
      if (!RaiseExcept && LastError != 0) return;
      if (parado.elapsed() > limite) {
        Fail(EPIPE, QStringLiteral("Não foi possível enviar dados para %1").arg(fName));
        return;
      }
      continue;
    }
    parado.restart();
    pos += n;
  }
}

void TVOZaSocketTCP::Purge() {
  TVOZaCanal::Purge();
  if (fHandle < 0) return;
  char buf[1024];
  while (::recv(fHandle, buf, sizeof buf, MSG_DONTWAIT) > 0) {
  }
}

void TVOZaSocketTCP::CloseSocket() { TVOZaCanal::CloseSocket(); }
