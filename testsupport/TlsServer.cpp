/*
 * Runs a small HTTPS server inside the test process: one thread accepts connections and hands each
 * to a worker thread of its own. A worker does the TLS handshake, reads one request, records it,
 * picks an answer and plays it out as a reply, a silence or a dropped line. The test's thread
 * changes the answers and reads the records through mutex_, while atomics carry the stop flag and
 * the counters. The constructor starts accepting, and the destructor waits for every worker before
 * it frees what they use.
 */
#include "testsupport/TlsServer.h"

#include <QtCore/QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <csignal>
#include <stdexcept>

namespace testsupport {

// Gives the first header of that name; a missing header and an empty one both give an empty array.
QByteArray TlsRequest::Header(const QByteArray& name) const {
  for (const auto& [n, v] : headers)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

TlsServer::TlsServer(const QString& certPem, const QString& keyPem, const QString& caPem) {
  // A client that hangs up must not end the test process.
  std::signal(SIGPIPE, SIG_IGN);
  SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
  // The certificate goes in before the key, so that OpenSSL can check that the two match.
  if (SSL_CTX_use_certificate_file(ctx, QFile::encodeName(certPem).constData(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(ctx, QFile::encodeName(keyPem).constData(), SSL_FILETYPE_PEM) != 1 ||
      (!caPem.isEmpty() && SSL_CTX_load_verify_locations(ctx, QFile::encodeName(caPem).constData(), nullptr) != 1))
    throw std::runtime_error("TlsServer: cannot load certificates");
  // SSL_VERIFY_PEER alone would still let in a client that sends no certificate; the second flag
  // makes that handshake fail.
  SSL_CTX_set_verify(ctx, caPem.isEmpty() ? SSL_VERIFY_NONE : SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
  ctx_ = ctx;

  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int um = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose a free port, which getsockname reads back below for Url and
  // Port.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("TlsServer: cannot listen");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  body_ = "<ok/>";
  contentType_ = "application/soap+xml; charset=utf-8";
  // Started last: Run and the workers use the socket, the context and the default answer set
  // above.
  thread_ = std::thread([this] { Run(); });
}

TlsServer::~TlsServer() {
  stop_ = true;
  // The accepting thread ends first, because it alone adds to workers_; only then can the list be
  // walked. The socket and the context go after the last worker.
  if (thread_.joinable()) thread_.join();
  for (auto& w : workers_)
    if (w.joinable()) w.join();
  ::close(listenFd_);
  SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

// The path is joined straight to the port, so it must begin with a slash.
QString TlsServer::Url(const QString& path) const {
  return QStringLiteral("https://localhost:%1%2").arg(port_).arg(path);
}

void TlsServer::SetAnswer(int status, QByteArray body, QByteArray contentType) {
  std::lock_guard<std::mutex> l(mutex_);
  status_ = status;
  body_ = std::move(body);
  contentType_ = std::move(contentType);
}

void TlsServer::AddAnswer(TlsAnswer answer) {
  std::lock_guard<std::mutex> l(mutex_);
  script_.push_back(std::move(answer));
}

void TlsServer::SetHandler(std::function<TlsAnswer(const TlsRequest&)> handler) {
  std::lock_guard<std::mutex> l(mutex_);
  handler_ = std::move(handler);
}

void TlsServer::AddAnswers(std::initializer_list<TlsAnswer> answers) {
  for (const TlsAnswer& a : answers) AddAnswer(a);
}

void TlsServer::ClearAnswers() {
  std::lock_guard<std::mutex> l(mutex_);
  script_.clear();
}

int TlsServer::PendingAnswers() const {
  std::lock_guard<std::mutex> l(mutex_);
  return int(script_.size());
}

std::vector<TlsRequest> TlsServer::Requests() const {
  std::lock_guard<std::mutex> l(mutex_);
  return requests_;
}

void TlsServer::Run() {
  while (!stop_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 50 ms limit brings the loop back to stop_ even when no client comes.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

// The count runs from the server's start, not from this call: after two requests and one failed
// handshake, n = 3 returns at once. A client that completes the handshake but leaves before its
// headers end is in neither count.
bool TlsServer::EsperarContatos(int n, std::chrono::milliseconds limite) const {
  std::unique_lock<std::mutex> trava(mutex_);
  return contato_.wait_for(trava, limite,
                           [&] { return handshakeFailures_ + int(requests_.size()) >= n; });
}

void TlsServer::Serve(int fd) {
  // Limits each blocking receive to 10 s, so a mute client cannot hold the worker, and the
  // destructor's join, without end.
  timeval tv{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  SSL* ssl = SSL_new(static_cast<SSL_CTX*>(ctx_));
  SSL_set_fd(ssl, fd);
  if (SSL_accept(ssl) != 1) {
    {
      // The counter is atomic, yet it changes under the mutex so that EsperarContatos cannot miss
      // it between testing its condition and going to sleep.
      std::lock_guard<std::mutex> trava(mutex_);
      ++handshakeFailures_;
    }
    contato_.notify_all();
    ERR_clear_error();
    SSL_free(ssl);
    ::close(fd);
    return;
  }
  const int agora = ++active_;
  int max = maxConcurrent_;
  // Raises the maximum without a lock. A failed exchange reloads max, so the loop ends once this
  // worker's number is stored or another has stored one at least as high.
  while (agora > max && !maxConcurrent_.compare_exchange_weak(max, agora)) {
  }
  TlsRequest req;
  // Null when no certificate was asked for, which leaves clientSubject empty. The call hands over
  // a reference, hence the X509_free.
  if (X509* cliente = SSL_get1_peer_certificate(ssl)) {
    char buf[512];
    X509_NAME_oneline(X509_get_subject_name(cliente), buf, sizeof buf);
    req.clientSubject = QString::fromUtf8(buf);
    X509_free(cliente);
  }
  QByteArray dados;
  char buf[8192];
  qsizetype fimCabecalho = -1;
  qsizetype tamanho = 0;
  while (true) {
    const int n = SSL_read(ssl, buf, sizeof buf);
    if (n <= 0) break;
    dados.append(buf, n);
    if (fimCabecalho < 0) {
      fimCabecalho = dados.indexOf("\r\n\r\n");
      if (fimCabecalho >= 0) {
        // Splitting at LF leaves a CR on the lines, which trimmed() removes.
        const QList<QByteArray> linhas = dados.left(fimCabecalho).split('\n');
        const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
        req.method = primeira.value(0);
        req.target = primeira.value(1);
        for (qsizetype i = 1; i < linhas.size(); ++i) {
          const qsizetype c = linhas[i].indexOf(':');
          if (c > 0) req.headers.append({linhas[i].left(c).trimmed(), linhas[i].mid(c + 1).trimmed()});
        }
        // Without a Content-Length this is 0, and the request ends at the blank line.
        tamanho = req.Header("Content-Length").toLongLong();
      }
    }
    // The 4 is the length of the blank-line mark: with the mark at 200 and a length of 50, reading
    // goes on until 254 bytes are in.
    if (fimCabecalho >= 0 && dados.size() - (fimCabecalho + 4) >= tamanho) break;
  }
  if (fimCabecalho < 0) {  // the client gave up before sending a request
    --active_;
    SSL_free(ssl);
    ::close(fd);
    return;
  }
  // If the client broke off inside the body, the request is still recorded and answered, with the
  // part that came.
  req.body = dados.mid(fimCabecalho + 4, tamanho);
  TlsAnswer answer;
  {
    // Recording and taking the answer share one lock, so the order of requests_ is the order in
    // which the script is used up.
    std::lock_guard<std::mutex> l(mutex_);
    requests_.push_back(req);
    if (!script_.empty()) {
      answer = std::move(script_.front());
      script_.pop_front();
    } else if (handler_) {
      answer.make = handler_;
    } else {
      answer.status = status_;
      answer.body = body_;
      answer.contentType = contentType_;
      // SetDelayMs counts for the fixed answer only; scripted and made answers carry their own
      // delayMs.
      answer.delayMs = delayMs_.load();
    }
  }
  // Called outside the lock, so a handler may call SetAnswer or Requests without deadlock; several
  // workers may be in it at once. The result replaces the whole answer, and a make inside it is
  // not called.
  if (answer.make) answer = answer.make(req);
  contato_.notify_all();
  // With no SSL_shutdown, the client sees the connection break instead of a proper TLS end.
  if (answer.kind == TlsAnswer::Close) {  // the request was read; the line drops
    --active_;
    SSL_free(ssl);
    ::close(fd);
    return;
  }
  if (answer.kind == TlsAnswer::Silence) {  // nothing until the client gives up
    while (!stop_) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) {
        char c;
        if (SSL_read(ssl, &c, 1) <= 0) break;
      }
    }
    --active_;
    SSL_free(ssl);
    ::close(fd);
    return;
  }
  // Waits in 10 ms steps so that stop_ cuts the delay short; the answer is then written at once.
  // The request counts as active all the while, which lets MaxConcurrent show overlapping
  // requests.
  const auto fimEspera = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.delayMs);
  while (!stop_ && std::chrono::steady_clock::now() < fimEspera) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const QByteArray resposta = "HTTP/1.1 " + QByteArray::number(answer.status) + " Resposta\r\nContent-Type: " +
                              answer.contentType + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                              "\r\nConnection: close\r\n\r\n" + answer.body;
  SSL_write(ssl, resposta.constData(), int(resposta.size()));
  --active_;
  SSL_shutdown(ssl);
  SSL_free(ssl);
  ::close(fd);
}

}  // namespace testsupport
