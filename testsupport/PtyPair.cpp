/*
 * Plays the far end of a serial line on the master side of a pseudo-terminal. A background thread
 * polls the master, stores what arrives and works out the reply from the handler and the rules,
 * while an optional second thread repeats a fixed frame. Received bytes, rules and handler are
 * shared with the test's thread under one mutex; the pacing values and stop flags are atomics.
 * Replies are written after the mutex is released, so a slow answer does not hold up a test that
 * reads what was received.
 */
#include "testsupport/PtyPair.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace testsupport {

PtyPair::PtyPair() {
  termios raw{};
  ::cfmakeraw(&raw);
  char name[256] = {};
  int slave = -1;
  if (::openpty(&master_, &slave, name, &raw, nullptr) != 0) {
    ADD_FAILURE() << "openpty failed: " << std::strerror(errno);
    return;
  }
  slaveName_ = QString::fromLocal8Bit(name);
  // Kept open so the master never reads EIO between the openings of the code under test.
  slaveKeep_ = slave;
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  // Started last: Run uses the master at once, and by now it is open and non-blocking.
  thread_ = std::thread([this] { Run(); });
}

// Both threads are joined before the descriptors are closed, since each of them uses the master.
// After a failed openpty there is no thread and both descriptors are still -1, which the checks
// allow for.
PtyPair::~PtyPair() {
  StopStream();
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (slaveKeep_ >= 0) ::close(slaveKeep_);
  if (master_ >= 0) ::close(master_);
}

void PtyPair::Answer(const QByteArray& request, const QByteArray& answer, bool once) {
  std::lock_guard g(mutex_);
  rules_.push_back({request, answer, once, false});
}

void PtyPair::OnReceive(std::function<QByteArray(const QByteArray&)> handler) {
  std::lock_guard g(mutex_);
  handler_ = std::move(handler);
}

void PtyPair::ClearAnswers() {
  std::lock_guard g(mutex_);
  rules_.clear();
  handler_ = nullptr;
  pending_.clear();
}

void PtyPair::SetPacing(int atrasoMs, int porByteMs) {
  atraso_ = atrasoMs;
  porByte_ = porByteMs;
}

void PtyPair::StartStream(const QByteArray& quadro, int porByteMs) {
  // Assigning to a std::thread that is still joinable ends the program, so an earlier stream is
  // joined first.
  StopStream();
  stopStream_ = false;
  stream_ = std::thread([this, quadro, porByteMs] {
    while (!stopStream_)
      for (qsizetype i = 0; i < quadro.size() && !stopStream_; ++i) {
        Write(quadro.mid(i, 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, porByteMs)));
      }
  });
}

void PtyPair::StopStream() {
  stopStream_ = true;
  if (stream_.joinable()) stream_.join();
}

void PtyPair::WritePaced(const QByteArray& bytes, int atrasoMs, int porByteMs) {
  if (atrasoMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(atrasoMs));
  if (porByteMs <= 0) return Write(bytes);
  for (const char b : bytes) {
    if (stop_) return;
    Write(QByteArray(1, b));
    std::this_thread::sleep_for(std::chrono::milliseconds(porByteMs));
  }
}

void PtyPair::Write(const QByteArray& bytes) {
  int pos = 0;
  while (pos < bytes.size()) {
    const ssize_t n = ::write(master_, bytes.constData() + pos, static_cast<size_t>(bytes.size() - pos));
    if (n < 0) {
      // The master is non-blocking: a full buffer gives EAGAIN, and the poll waits up to 50 ms for
      // room before the rest is tried again.
      if (errno == EAGAIN || errno == EINTR) {
        pollfd p{master_, POLLOUT, 0};
        ::poll(&p, 1, 50);
        continue;
      }
      ADD_FAILURE() << "pty write failed: " << std::strerror(errno);
      return;
    }
    pos += static_cast<int>(n);
  }
}

QByteArray PtyPair::Received(bool take) {
  std::lock_guard g(mutex_);
  QByteArray r = received_;
  if (take) received_.clear();
  return r;
}

bool PtyPair::WaitFor(int count, int timeoutMs) {
  std::unique_lock l(mutex_);
  return arrived_.wait_for(l, std::chrono::milliseconds(timeoutMs), [&] { return received_.size() >= count; });
}

QByteArray PtyPair::ReceivedWhenQuiet(int quietMs, int timeoutMs) {
  QElapsedTimer total;
  total.start();
  // No size equals -1, so the first pass restarts the quiet time. With quietMs 100 and a last byte
  // at 60 ms, the return comes at about 160 ms.
  qsizetype last = -1;
  QElapsedTimer quiet;
  quiet.start();
  for (;;) {
    {
      std::lock_guard g(mutex_);
      if (received_.size() != last) {
        last = received_.size();
        quiet.restart();
      }
    }
    if (quiet.elapsed() >= quietMs || total.elapsed() >= timeoutMs) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return Received(true);
}

void PtyPair::Run() {
  char buf[4096];
  while (!stop_) {
    pollfd p{master_, POLLIN, 0};
    const int r = ::poll(&p, 1, 20);
    if (r <= 0) continue;
    const ssize_t n = ::read(master_, buf, sizeof buf);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    const QByteArray chunk(buf, static_cast<int>(n));
    QByteArray reply;
    {
      std::lock_guard g(mutex_);
      received_ += chunk;
      pending_ += chunk;
      // Called with the mutex held: a handler that calls Answer, Received or ClearAnswers would
      // lock it twice.
      if (handler_) reply += handler_(chunk);
      bool matched = true;
      while (matched) {
        matched = false;
        for (Rule& rule : rules_) {
          if (rule.once && rule.used) continue;
          const int at = static_cast<int>(pending_.indexOf(rule.request));
          if (at < 0) continue;
          // Drops everything up to the end of the match, and the search restarts at the first
          // rule. With rules "A" then "B" and "BA" pending, "A" matches at 1, two bytes go, and
          // "B" is not answered.
          pending_.remove(0, at + rule.request.size());
          reply += rule.answer;
          rule.used = true;
          matched = true;
          break;
        }
      }
    }
    arrived_.notify_all();
    if (!reply.isEmpty()) WritePaced(reply, atraso_, porByte_);
  }
}

}  // namespace testsupport
