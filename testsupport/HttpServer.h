#pragma once
// A loopback HTTP/1.1 server for tests.  It listens on 127.0.0.1 on a port the
// system picks, serves each connection in its own thread, records every request
// (method, target, headers, body) and replies from a table of canned answers.
// An answer can be delayed, cut off in the middle of its body, or sent gzip
// packed, so that tests can play a slow, broken or compressed peer.
//
// It also accepts requests in absolute form ("GET http://host/path"), so a
// client pointed at it as an HTTP proxy is recorded with the full address.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
  QByteArray method;
  QByteArray target;  // as sent on the request line: path and query, or an absolute address
  QByteArray version;
  HttpHeaders headers;
  QByteArray body;  // de-chunked when it came chunked

  // First header of that name (case-insensitive), empty when absent.
  QByteArray Header(const QByteArray& name) const;
  bool HasHeader(const QByteArray& name) const;
  // The target without its query.
  QByteArray Path() const;
};

struct HttpAnswer {
  int status = 200;
  QByteArray reason = "OK";
  HttpHeaders headers;  // Content-Length is added by the server
  QByteArray body;
  int delayMs = 0;           // wait this long before sending anything
  bool gzip = false;         // send the body as one gzip member with Content-Encoding: gzip
  int closeAfterBytes = -1;  // >= 0: announce the whole body, send only this many bytes, close

  static HttpAnswer Ok(QByteArray body, QByteArray contentType = "text/plain; charset=utf-8");
  static HttpAnswer Status(int status, QByteArray reason, QByteArray body = {});
  static HttpAnswer Redirect(int status, QByteArray location);
  HttpAnswer& WithHeader(QByteArray name, QByteArray value);
};

class HttpServer {
 public:
  // A custom reply: answers what the request asks, called on a server thread.
  using Handler = std::function<HttpAnswer(const HttpRequest&)>;

  HttpServer();  // starts listening
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  quint16 Port() const { return port_; }
  QString BaseUrl() const;  // "http://127.0.0.1:<port>"

  // Adds a route.  target is matched against the request target: exactly, or as
  // a prefix when it ends with "*".  An empty method matches every method.
  // Routes are tried in the order they were added; unmatched requests get 404.
  void Answer(const QByteArray& method, const QByteArray& target, HttpAnswer answer);
  void Answer(const QByteArray& target, HttpAnswer answer) { Answer({}, target, std::move(answer)); }
  void Answer(const QByteArray& method, const QByteArray& target, Handler handler);
  void ClearAnswers();

  QList<HttpRequest> Requests() const;
  int RequestCount() const;
  HttpRequest LastRequest() const;  // a default request when none came
  void ClearRequests();

  // The gzip member the server sends for a body (stored deflate blocks).
  static QByteArray Gzip(const QByteArray& data);

 private:
  struct Route {
    QByteArray method;
    QByteArray target;
    Handler handler;
  };

  void AcceptLoop();
  void Serve(int fd);
  HttpAnswer Find(const HttpRequest& request) const;
  bool Sleep(int ms) const;  // false when the server is stopping

  int listenFd_ = -1;
  int wakePipe_[2] = {-1, -1};
  quint16 port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  std::vector<Route> routes_;
  QList<HttpRequest> requests_;
  std::vector<std::thread> workers_;
  std::vector<int> openFds_;
};

}  // namespace testsupport
