#include "testsupport/SmtpServer.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <chrono>

namespace testsupport {

namespace {

QByteArray SemColchetes(QByteArray v) {
  v = v.trimmed();
  const qsizetype a = v.indexOf('<');
  const qsizetype b = v.lastIndexOf('>');
  if (a >= 0 && b > a) return v.mid(a + 1, b - a - 1);
  return v;
}

QByteArray DecodificarQP(const QByteArray& in) {
  QByteArray out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '=' && i + 2 < in.size() && in[i + 1] == '\r' && in[i + 2] == '\n') {
      i += 2;  // soft line break
    } else if (c == '=' && i + 1 < in.size() && in[i + 1] == '\n') {
      i += 1;
    } else if (c == '=' && i + 2 < in.size()) {
      bool ok = false;
      const int v = in.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out.append(static_cast<char>(v));
        i += 2;
      } else {
        out.append(c);
      }
    } else {
      out.append(c);
    }
  }
  return out;
}

}  // namespace

QByteArray MimeParte::Header(const QByteArray& nome) const {
  for (const auto& h : headers)
    if (h.first.compare(nome, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

QByteArray MimeParte::Parametro(const QByteArray& header, const QByteArray& nome) const {
  const QList<QByteArray> partes = Header(header).split(';');
  for (qsizetype i = 1; i < partes.size(); ++i) {
    const QByteArray p = partes[i].trimmed();
    const qsizetype eq = p.indexOf('=');
    if (eq < 0) continue;
    if (p.left(eq).trimmed().compare(nome, Qt::CaseInsensitive) != 0) continue;
    QByteArray v = p.mid(eq + 1).trimmed();
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
    return v;
  }
  return {};
}

MimeParte MimeParte::Ler(const QByteArray& mensagem) {
  MimeParte m;
  qsizetype fim = mensagem.indexOf("\r\n\r\n");
  qsizetype sep = 4;
  if (fim < 0) {
    fim = mensagem.size();
    sep = 0;
  }
  const QList<QByteArray> linhas = mensagem.left(fim).split('\n');
  for (QByteArray l : linhas) {
    if (l.endsWith('\r')) l.chop(1);
    if ((l.startsWith(' ') || l.startsWith('\t')) && !m.headers.isEmpty()) {
      m.headers.last().second += ' ' + l.trimmed();
      continue;
    }
    const qsizetype c = l.indexOf(':');
    if (c <= 0) continue;
    m.headers.append({l.left(c).trimmed(), l.mid(c + 1).trimmed()});
  }
  QByteArray corpo = mensagem.mid(fim + sep);
  const QByteArray tipo = m.Header("Content-Type").toLower();
  if (tipo.startsWith("multipart/")) {
    const QByteArray fronteira = "--" + m.Parametro("Content-Type", "boundary");
    qsizetype pos = corpo.indexOf(fronteira);
    while (pos >= 0) {
      qsizetype inicio = pos + fronteira.size();
      if (corpo.mid(inicio, 2) == "--") break;
      inicio = corpo.indexOf('\n', inicio);
      if (inicio < 0) break;
      ++inicio;
      const qsizetype prox = corpo.indexOf("\r\n" + fronteira, inicio);
      if (prox < 0) break;
      m.partes.append(Ler(corpo.mid(inicio, prox - inicio)));
      pos = prox + 2;
    }
    return m;
  }
  const QByteArray cte = m.Header("Content-Transfer-Encoding").toLower();
  if (cte == "base64")
    m.body = QByteArray::fromBase64(corpo);
  else if (cte == "quoted-printable")
    m.body = DecodificarQP(corpo);
  else
    m.body = corpo;
  return m;
}

SmtpServer::SmtpServer() { Iniciar(); }

SmtpServer::SmtpServer(const QString& arquivoCert, const QString& arquivoChave) {
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate_chain_file(ctx, QFile::encodeName(arquivoCert).constData());
  SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(arquivoChave).constData(), SSL_FILETYPE_PEM);
  ctx_ = ctx;
  Iniciar();
}

void SmtpServer::Iniciar() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int um = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(listenFd_, 8);
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] { Run(); });
}

SmtpServer::~SmtpServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listenFd_ >= 0) ::close(listenFd_);
  if (ctx_) SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

std::vector<SmtpMensagem> SmtpServer::Mensagens() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mensagens_;
}

QString MimeParte::DecodificarCabecalho(const QByteArray& valor) {
  static const QRegularExpression palavra(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?="));
  const QString texto = QString::fromLatin1(valor);
  QString r;
  qsizetype pos = 0;
  bool anteriorCodificada = false;
  auto it = palavra.globalMatch(texto);
  while (it.hasNext()) {
    const auto m = it.next();
    const QString entre = texto.mid(pos, m.capturedStart() - pos);
    if (!(anteriorCodificada && entre.trimmed().isEmpty())) r += entre;
    const QByteArray dados = m.captured(3).toLatin1();
    QByteArray bytes;
    if (m.captured(2).toUpper() == QLatin1String("B")) {
      bytes = QByteArray::fromBase64(dados);
    } else {
      for (qsizetype i = 0; i < dados.size(); ++i) {
        if (dados[i] == '_') bytes += ' ';
        else if (dados[i] == '=' && i + 2 < dados.size()) {
          bytes += static_cast<char>(dados.mid(i + 1, 2).toInt(nullptr, 16));
          i += 2;
        } else bytes += dados[i];
      }
    }
    r += m.captured(1).toLower() == QLatin1String("utf-8") ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
    pos = m.capturedEnd();
    anteriorCodificada = true;
  }
  return r + texto.mid(pos);
}

QString MimeParte::NomeArquivo() const {
  const QByteArray estendido = Parametro("Content-Disposition", "filename*");
  if (!estendido.isEmpty()) {
    const QList<QByteArray> partes = estendido.split('\'');
    const QByteArray bytes = QByteArray::fromPercentEncoding(partes.value(2));
    return partes.value(0).toLower() == "utf-8" ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
  }
  return QString::fromLatin1(Parametro("Content-Disposition", "filename"));
}

void SmtpServer::Run() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    timeval espera{10, 0};  // a peer that stops talking never holds the server
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof espera);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof espera);
    ++sessoes_;
    Serve(fd);
    ::close(fd);
  }
}

void SmtpServer::Serve(int fd) {
  QByteArray buffer;
  SSL* ssl = nullptr;
  struct Liberar {
    SSL*& s;
    ~Liberar() {
      if (s) {
        SSL_shutdown(s);
        SSL_free(s);
      }
    }
  } liberar{ssl};
  const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // One line without its CR LF; false when the peer closed or time ran out.
  auto lerLinha = [&](QByteArray& linha) -> bool {
    for (;;) {
      const qsizetype nl = buffer.indexOf("\r\n");
      if (nl >= 0) {
        linha = buffer.left(nl);
        buffer.remove(0, nl + 2);
        return true;
      }
      if (stop_ || std::chrono::steady_clock::now() > prazo) return false;
      if (!(ssl && SSL_pending(ssl) > 0)) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
      }
      char tmp[4096];
      const ssize_t n = ssl ? SSL_read(ssl, tmp, sizeof tmp) : ::recv(fd, tmp, sizeof tmp, 0);
      if (n <= 0) return false;
      buffer.append(tmp, n);
    }
  };
  auto enviar = [&](const QByteArray& texto) {
    const QByteArray l = texto + "\r\n";
    // The last line of an answer ("250 ...", not "250-...") waits the delay.
    if (atraso_ > 0 && (texto.size() < 4 || texto[3] != '-'))
      std::this_thread::sleep_for(std::chrono::milliseconds(int(atraso_)));
    if (ssl)
      SSL_write(ssl, l.constData(), static_cast<int>(l.size()));
    else
      ::send(fd, l.constData(), static_cast<size_t>(l.size()), MSG_NOSIGNAL);
  };
  auto verificarLogin = [&](SmtpMensagem& m, const QByteArray& user, const QByteArray& pass) {
    ++logins_;
    m.authUser = user;
    m.authPassword = pass;
    if (aceitarLogin_)
      enviar("235 2.7.0 Authentication successful");
    else
      enviar("535 5.7.8 Authentication credentials invalid");
  };

  QByteArray saudacao;
  {
    std::lock_guard g(mutex_);
    saudacao = saudacao_;
  }
  if (saudacao.isEmpty()) saudacao = "220 127.0.0.1 ESMTP teste";
  enviar(saudacao);
  if (saudacao.startsWith('4') || saudacao.startsWith('5')) return;
  SmtpMensagem atual;
  QByteArray linha;
  while (lerLinha(linha)) {
    const QByteArray cmd = linha.left(linha.indexOf(' ') < 0 ? linha.size() : linha.indexOf(' ')).toUpper();
    const QByteArray arg = linha.indexOf(' ') < 0 ? QByteArray() : linha.mid(linha.indexOf(' ') + 1);
    if (cmd == "EHLO") {
      enviar("250-127.0.0.1");
      enviar("250-AUTH LOGIN PLAIN");
      enviar("250-8BITMIME");
      if (ctx_ && !ssl) enviar("250-STARTTLS");
      enviar("250 SIZE 10485760");
    } else if (cmd == "STARTTLS" && ctx_ && !ssl) {
      enviar("220 2.0.0 Ready to start TLS");
      buffer.clear();
      ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
      SSL_set_fd(ssl, fd);
      if (SSL_accept(ssl) != 1) break;
      ++sessoesTls_;
    } else if (cmd == "HELO") {
      enviar("250 127.0.0.1");
    } else if (cmd == "AUTH") {
      const QList<QByteArray> a = arg.split(' ');
      const QByteArray mec = a.value(0).toUpper();
      if (mec == "PLAIN") {
        QByteArray cred = a.value(1);
        if (cred.isEmpty()) {
          enviar("334 ");
          if (!lerLinha(cred)) break;
        }
        const QList<QByteArray> p = QByteArray::fromBase64(cred).split('\0');
        verificarLogin(atual, p.value(1), p.value(2));
      } else if (mec == "LOGIN") {
        QByteArray u = a.value(1), s;
        if (u.isEmpty()) {
          enviar("334 VXNlcm5hbWU6");
          if (!lerLinha(u)) break;
        }
        enviar("334 UGFzc3dvcmQ6");
        if (!lerLinha(s)) break;
        verificarLogin(atual, QByteArray::fromBase64(u), QByteArray::fromBase64(s));
      } else {
        enviar("504 5.5.4 Unrecognized authentication type");
      }
    } else if (cmd == "MAIL") {
      atual.mailFrom = SemColchetes(arg.mid(arg.indexOf(':') + 1).split(' ').value(0));
      enviar("250 2.1.0 Ok");
    } else if (cmd == "RCPT") {
      if (recusarRcpt_) {
        enviar("550 5.1.1 Mailbox unavailable");
      } else {
        atual.rcptTo.append(SemColchetes(arg.mid(arg.indexOf(':') + 1)));
        enviar("250 2.1.5 Ok");
      }
    } else if (cmd == "DATA") {
      enviar("354 End data with <CR><LF>.<CR><LF>");
      QByteArray dados;
      bool fim = false;
      int lidas = 0;
      while (lerLinha(linha)) {
        if (aposDados_ == TAposDados::Cortar && ++lidas > 20) break;
        if (linha == ".") {
          fim = true;
          break;
        }
        if (linha.startsWith("..")) linha.remove(0, 1);
        dados += linha + "\r\n";
      }
      if (!fim) break;
      if (aposDados_ == TAposDados::Recusar) {
        enviar("554 5.7.1 Message rejected");
        continue;
      }
      atual.data = dados;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        mensagens_.push_back(atual);
      }
      if (aposDados_ == TAposDados::Calar) {
        // Holds the message and never answers: waits for the client to leave.
        while (lerLinha(linha)) {
        }
        break;
      }
      const QByteArray u = atual.authUser, s = atual.authPassword;
      atual = SmtpMensagem{};
      atual.authUser = u;
      atual.authPassword = s;
      enviar("250 2.0.0 Ok: queued");
    } else if (cmd == "RSET") {
      atual.mailFrom.clear();
      atual.rcptTo.clear();
      enviar("250 2.0.0 Ok");
    } else if (cmd == "NOOP") {
      enviar("250 2.0.0 Ok");
    } else if (cmd == "QUIT") {
      enviar("221 2.0.0 Bye");
      break;
    } else {
      enviar("502 5.5.2 Command not recognized");
    }
  }
}

}  // namespace testsupport
