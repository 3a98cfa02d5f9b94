#pragma once
// A loopback HTTPS (HTTP/1.1 over TLS) server for tests, over OpenSSL, in its
// own thread.  It listens on 127.0.0.1 on a port the system picks, presents
// a server certificate, demands a client certificate issued by the given CA,
// records every request (with the client certificate's subject) and replies
// with a canned answer, optionally after a delay.  Answers may also be
// scripted in turn (AddAnswer): each request takes the next one, and once
// the script is used up the canned answer serves.  A scripted answer may
// stay silent (nothing is written until the client hangs up: a client
// time-out) or close the connection right after the request was read.  One
// request per connection; the server stops with the object.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

struct TlsRequest {
  QByteArray method;
  QByteArray target;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  QString clientSubject;  // subject of the client certificate (one line)
  QByteArray Header(const QByteArray& name) const;
};

// One answer of the script.
struct TlsAnswer {
  enum Kind { Reply, Silence, Close };
  Kind kind = Reply;
  int status = 200;
  QByteArray body;
  QByteArray contentType = "application/soap+xml; charset=utf-8";
  int delayMs = 0;
  // When set, the answer is made from the request (in the server's thread).
  std::function<TlsAnswer(const TlsRequest&)> make;

  static TlsAnswer Soap(QByteArray body, int status = 200) {
    TlsAnswer a;
    a.status = status;
    a.body = std::move(body);
    return a;
  }
  static TlsAnswer Silent() {
    TlsAnswer a;
    a.kind = Silence;
    return a;
  }
  static TlsAnswer From(std::function<TlsAnswer(const TlsRequest&)> make) {
    TlsAnswer a;
    a.make = std::move(make);
    return a;
  }
  static TlsAnswer Closed() {
    TlsAnswer a;
    a.kind = Close;
    return a;
  }
};

class TlsServer {
 public:
  // certPem/keyPem: the server's certificate and key; caPem: the authority
  // that client certificates must come from (empty: no client certificate
  // is asked for, as on a public site).
  TlsServer(const QString& certPem, const QString& keyPem, const QString& caPem);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  int Port() const { return port_; }
  QString Url(const QString& path = QStringLiteral("/")) const;  // https://localhost:PORT/path

  void SetAnswer(int status, QByteArray body, QByteArray contentType = "application/soap+xml; charset=utf-8");
  void SetDelayMs(int ms) { delayMs_ = ms; }
  // Appends answers to the script (taken one per request, in order).
  void AddAnswer(TlsAnswer answer);
  void AddAnswers(std::initializer_list<TlsAnswer> answers);
  // Scripted answers not yet used.
  int PendingAnswers() const;
  // Drops the scripted answers not yet used.
  void ClearAnswers();
  // Answers every request the script does not cover (a party that keeps
  // its own state); none: the fixed answer of SetAnswer.
  void SetHandler(std::function<TlsAnswer(const TlsRequest&)> handler);

  std::vector<TlsRequest> Requests() const;
  int HandshakeFailures() const { return handshakeFailures_; }
  int MaxConcurrent() const { return maxConcurrent_; }
  // Waits until the server has seen n connections end in a request or a
  // failed handshake (the client may give up before the server has counted
  // its side); false when the limit passes first.
  bool EsperarContatos(int n, std::chrono::milliseconds limite = std::chrono::seconds(10)) const;

 private:
  void Run();
  void Serve(int fd);

  void* ctx_ = nullptr;  // SSL_CTX*
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  mutable std::condition_variable contato_;
  std::vector<TlsRequest> requests_;
  std::deque<TlsAnswer> script_;
  std::function<TlsAnswer(const TlsRequest&)> handler_;
  int status_ = 200;
  QByteArray body_;
  QByteArray contentType_;
  std::atomic<int> delayMs_{0};
  std::atomic<int> handshakeFailures_{0};
  std::atomic<int> active_{0};
  std::atomic<int> maxConcurrent_{0};
  std::vector<std::thread> workers_;
};

}  // namespace testsupport
