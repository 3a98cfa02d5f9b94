/*
 * Runs a small HTTP/1.1 server on the loopback address that gives tests prepared answers and
 * records the requests. AcceptLoop waits in its own thread and starts one worker a connection;
 * Serve reads a single request, stores it, gets the answer from Find and closes. Routes, recorded
 * requests and open descriptors are shared between the test and the workers under mutex_. Answers
 * can be delayed, wrapped as gzip or cut short, to try a client on slow and broken replies. The
 * destructor wakes and joins the threads before it closes the listening socket.
 */
#include "testsupport/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

bool SendAll(int fd, const char* data, qsizetype size) {
  while (size > 0) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a connection the
    // client has closed an error here instead of a SIGPIPE that ends the test process.
    const ssize_t sent = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= sent;
  }
  return true;
}

bool SendAll(int fd, const QByteArray& bytes) { return SendAll(fd, bytes.constData(), bytes.size()); }

// Reads from the connection into buffer until it holds at least want bytes.
bool ReadUntilSize(int fd, QByteArray& buffer, qsizetype want) {
  char chunk[8192];
  // May read past `want`; the surplus stays in buffer for the next step of the parser.
  while (buffer.size() < want) {
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.append(chunk, got);
  }
  return true;
}

// Reads until buffer holds marker after position from; answers its index or -1.
qsizetype ReadUntilMarker(int fd, QByteArray& buffer, const QByteArray& marker, qsizetype from) {
  char chunk[8192];
  for (;;) {
    // Looks in the buffer before receiving: the marker may have come with an earlier read, and
    // recv would then block for bytes the client doesn't send.
    const qsizetype at = buffer.indexOf(marker, from);
    if (at >= 0) return at;
    // Bounds the memory a client can fill without ever sending the marker.
    if (buffer.size() > 16 * 1024 * 1024) return -1;
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return -1;
    buffer.append(chunk, got);
  }
}

quint32 Crc32(const QByteArray& data) {
  // Built once at the first use; C++ makes that initialisation thread-safe, which matters as
  // several workers may send gzip answers together.
  static const auto table = [] {
    std::array<quint32, 256> t{};
    for (quint32 n = 0; n < 256; ++n) {
      quint32 c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  quint32 crc = 0xFFFFFFFFu;
  for (char ch : data) crc = table[(crc ^ static_cast<quint8>(ch)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void AppendLE32(QByteArray& out, quint32 v) {
  // Lowest byte first, as gzip's trailer wants it: 0x12345678 goes out as 78 56 34 12.
  for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

QByteArray StatusLine(const HttpAnswer& a) {
  return "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
}

}  // namespace

// Gives the first header of that name in any case of letters. A missing header and an empty one
// look alike here; HasHeader tells them apart.
QByteArray HttpRequest::Header(const QByteArray& name) const {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
  return {};
}

bool HttpRequest::HasHeader(const QByteArray& name) const {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray HttpRequest::Path() const {
  const qsizetype q = target.indexOf('?');
  return q < 0 ? target : target.left(q);
}

HttpAnswer HttpAnswer::Ok(QByteArray body, QByteArray contentType) {
  HttpAnswer a;
  a.body = std::move(body);
  // An empty contentType leaves the header out, for tests of answers without one.
  if (!contentType.isEmpty()) a.headers.append(qMakePair("Content-Type", std::move(contentType)));
  return a;
}

HttpAnswer HttpAnswer::Status(int status, QByteArray reason, QByteArray body) {
  HttpAnswer a;
  a.status = status;
  a.reason = std::move(reason);
  a.body = std::move(body);
  a.headers.append(qMakePair("Content-Type", "text/html"));
  return a;
}

HttpAnswer HttpAnswer::Redirect(int status, QByteArray location) {
  HttpAnswer a;
  a.status = status;
  a.reason = "Redirect";
  a.headers.append(qMakePair("Location", std::move(location)));
  return a;
}

// Appends and doesn't replace: adding Content-Type to an answer from Ok can send it twice.
// Returning the answer itself allows chained calls.
HttpAnswer& HttpAnswer::WithHeader(QByteArray name, QByteArray value) {
  headers.append(qMakePair(std::move(name), std::move(value)));
  return *this;
}

QByteArray HttpServer::Gzip(const QByteArray& data) {
  // The length is given because the header contains zero bytes, at which a plain C string would
  // end.
  QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
  qsizetype pos = 0;
  // Wraps the data in stored blocks without compressing it. A block's length field has 16 bits, so
  // 70,000 bytes become blocks of 65,535 and 4,465, the second flagged as last. The loop tests at
  // its end so that empty data still gets the one final block a valid stream needs.
  do {
    const qsizetype len = std::min<qsizetype>(data.size() - pos, 65535);
    const bool last = pos + len >= data.size();
    out.append(static_cast<char>(last ? 1 : 0));  // stored block
    out.append(static_cast<char>(len & 0xFF));
    out.append(static_cast<char>((len >> 8) & 0xFF));
    out.append(static_cast<char>(~len & 0xFF));
    out.append(static_cast<char>((~len >> 8) & 0xFF));
    out.append(data.constData() + pos, len);
    pos += len;
  } while (pos < data.size());
  AppendLE32(out, Crc32(data));
  AppendLE32(out, static_cast<quint32>(data.size()));
  return out;
}

HttpServer::HttpServer() {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int yes = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, read back below with getsockname, so servers of
  // parallel tests don't collide.
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
    throw std::runtime_error("HttpServer: cannot listen on 127.0.0.1");
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  if (::pipe2(wakePipe_, O_CLOEXEC) != 0) throw std::runtime_error("HttpServer: pipe");
  // Started last, since the loop polls both the socket and the pipe. The socket listens already,
  // so a client can connect as soon as the constructor returns.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

HttpServer::~HttpServer() {
  // The order matters: the flag and the pipe byte end AcceptLoop, and after its join no worker is
  // added. Shutting the connections down then frees workers blocked in recv or send, so that their
  // joins return.
  stopping_ = true;
  const char b = 0;
  [[maybe_unused]] const auto w = ::write(wakePipe_[1], &b, 1);
  acceptThread_.join();
  {
    // Released before the workers are joined, because each takes this mutex to remove its
    // descriptor.
    std::lock_guard lock(mutex_);
    for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
  }
  for (auto& t : workers_) t.join();
  ::close(listenFd_);
  ::close(wakePipe_[0]);
  ::close(wakePipe_[1]);
}

QString HttpServer::BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

void HttpServer::Answer(const QByteArray& method, const QByteArray& target, HttpAnswer answer) {
  Answer(method, target, Handler([answer](const HttpRequest&) { return answer; }));
}

// Routes are tried in the order they were added and the first match wins, so a second answer for
// the same target has no effect until ClearAnswers is called.
void HttpServer::Answer(const QByteArray& method, const QByteArray& target, Handler handler) {
  std::lock_guard lock(mutex_);
  routes_.push_back({method, target, std::move(handler)});
}

void HttpServer::ClearAnswers() {
  std::lock_guard lock(mutex_);
  routes_.clear();
}

// Returns a copy taken under the lock, which later requests don't change.
QList<HttpRequest> HttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int HttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(requests_.size());
}

HttpRequest HttpServer::LastRequest() const {
  std::lock_guard lock(mutex_);
  return requests_.isEmpty() ? HttpRequest{} : requests_.last();
}

void HttpServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void HttpServer::AcceptLoop() {
  for (;;) {
    // Without a time limit poll would not notice stopping_ by itself; the pipe's byte wakes it.
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (stopping_ || (fds[1].revents & POLLIN)) return;
    if (!(fds[0].revents & POLLIN)) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // The descriptor is listed before its worker starts, so the worker finds it there to remove.
    // Finished threads stay in workers_ until the destructor joins them.
    std::lock_guard lock(mutex_);
    openFds_.push_back(fd);
    workers_.emplace_back([this, fd] { Serve(fd); });
  }
}

// Waits in steps of 5 ms so that a long delay doesn't hold up the destructor; false means the
// server is stopping.
bool HttpServer::Sleep(int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !stopping_;
}

HttpAnswer HttpServer::Find(const HttpRequest& request) const {
  // The handler is copied out and called after the lock is released, so it may itself use methods
  // that take mutex_, and a slow one doesn't block other connections. It runs in the worker's
  // thread.
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    for (const auto& r : routes_) {
      if (!r.method.isEmpty() && r.method != request.method) continue;
      const bool match = r.target.endsWith('*') ? request.target.startsWith(r.target.chopped(1))
                                                : request.target == r.target;
      if (match) {
        handler = r.handler;
        break;
      }
    }
  }
  if (!handler) return HttpAnswer::Status(404, "Not Found", "<html><body>Not Found</body></html>");
  return handler(request);
}

void HttpServer::Serve(int fd) {
  QByteArray buffer;
  // A TLS hello (a client speaking HTTPS to this plain server) is refused at once.
  char first = 0;
  // MSG_PEEK leaves the byte in the socket, so an ordinary request is still read whole below.
  if (::recv(fd, &first, 1, MSG_PEEK) == 1 && first == 0x16) {
    {
      std::lock_guard lock(mutex_);
      openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    }
    ::close(fd);
    return;
  }
  const qsizetype headEnd = ReadUntilMarker(fd, buffer, "\r\n\r\n", 0);
  HttpRequest request;
  bool complete = headEnd >= 0;
  if (complete) {
    // Splitting at the line feed leaves a carriage return that trimmed removes. value() gives an
    // empty array for a missing part, so a short request line doesn't fail.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    request.version = first.value(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QByteArray line = lines[i].trimmed();
      // Cuts at the first colon, so Host: a:80 keeps a:80 as its value; lines without a name are
      // dropped.
      const qsizetype colon = line.indexOf(':');
      if (colon > 0) request.headers.append(qMakePair(line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
    }
    buffer.remove(0, headEnd + 4);
    // Must precede the body: a client that sent this header may hold the body back until it gets
    // the interim reply.
    if (request.Header("Expect").compare("100-continue", Qt::CaseInsensitive) == 0)
      SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
    if (request.Header("Transfer-Encoding").compare("chunked", Qt::CaseInsensitive) == 0) {
      for (;;) {
        const qsizetype eol = ReadUntilMarker(fd, buffer, "\r\n", 0);
        if (eol < 0) { complete = false; break; }
        bool ok = false;
        // The size is hexadecimal and may carry an extension: 1A;x=1 means 26 bytes, and 28 are
        // awaited with the line end after them.
        const qsizetype size = buffer.left(eol).split(';').value(0).trimmed().toLongLong(&ok, 16);
        buffer.remove(0, eol + 2);
        if (!ok) { complete = false; break; }
        if (size == 0) {
          ReadUntilMarker(fd, buffer, "\r\n", 0);
          break;
        }
        if (!ReadUntilSize(fd, buffer, size + 2)) { complete = false; break; }
        request.body.append(buffer.left(size));
        buffer.remove(0, size + 2);
      }
    } else {
      // A missing or unreadable length gives 0, a request without a body.
      const qsizetype length = request.Header("Content-Length").toLongLong();
      if (length > 0) {
        complete = ReadUntilSize(fd, buffer, length);
        request.body = buffer.left(length);
      }
    }
  }
  if (complete) {
    {
      // Recorded before the answer goes out, so a test that has its reply also finds the request.
      // Incomplete requests are neither recorded nor answered.
      std::lock_guard lock(mutex_);
      requests_.append(request);
    }
    HttpAnswer answer = Find(request);
    if (Sleep(answer.delayMs)) {
      QByteArray body = answer.body;
      QByteArray head = StatusLine(answer);
      for (const auto& h : answer.headers) head += h.first + ": " + h.second + "\r\n";
      if (answer.gzip) {
        // Done before Content-Length is written, which has to count the bytes as sent.
        body = Gzip(body);
        head += "Content-Encoding: gzip\r\n";
      }
      head += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
      if (SendAll(fd, head)) {
        // The header has announced the full length: a body of 1,000 bytes with closeAfterBytes 100
        // ends 900 short, which the client sees as a broken transfer. 0 sends the headers alone, a
        // negative value the whole body.
        if (answer.closeAfterBytes >= 0)
          SendAll(fd, body.left(answer.closeAfterBytes));
        else
          SendAll(fd, body);
      }
    }
  }
  ::shutdown(fd, SHUT_WR);
  {
    // Removed before close, since the system may give the number to a new connection at once and
    // the destructor would then shut down the wrong one.
    std::lock_guard lock(mutex_);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
  }
  ::close(fd);
}

}  // namespace testsupport
