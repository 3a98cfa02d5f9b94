#pragma once
// A pseudo-terminal pair for tests that play a serial device.  The code under
// test opens SlaveName() as its serial port; the test is the far end, on the
// master side, either by hand (Write, ReadFor, WaitFor) or through a script
// of answers that a background thread gives whenever a request arrives.
// Everything the far end receives is kept, in order, for byte comparisons.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class PtyPair {
 public:
  PtyPair();   // raw mode on both sides; fails the test when no pty can be had
  ~PtyPair();  // stops the far end
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  // The device path to open ("/dev/pts/N").
  const QString& SlaveName() const { return slaveName_; }

  // Each time the bytes `request` have arrived (counted from the end of the
  // previous match), `answer` is written back.  Answers are tried in the
  // order they were added; with `once` an answer is used a single time.
  void Answer(const QByteArray& request, const QByteArray& answer, bool once = false);
  // A handler that sees every chunk received and may answer it.
  void OnReceive(std::function<QByteArray(const QByteArray& chunk)> handler);
  void ClearAnswers();

  // The far end's own pace for what the script answers: the answer starts
  // `atrasoMs` after the request and goes one byte every `porByteMs` (0, 0:
  // at once, the default).  Written by the far end's thread: the test waits
  // for nothing.
  void SetPacing(int atrasoMs, int porByteMs);
  // A device that transmits all the time: `quadro` again and again, one byte
  // every `porByteMs`, from a thread of its own until StopStream (or the end
  // of the pair).
  void StartStream(const QByteArray& quadro, int porByteMs);
  void StopStream();

  // Writes bytes to the code under test.
  void Write(const QByteArray& bytes);
  // Everything received so far, and removes it when `take`.
  QByteArray Received(bool take = false);
  // Waits until at least `count` bytes were received (or the time-out passes).
  bool WaitFor(int count, int timeoutMs = 2000);
  // Waits until nothing new has arrived for `quietMs`, at most `timeoutMs`.
  QByteArray ReceivedWhenQuiet(int quietMs = 100, int timeoutMs = 3000);

 private:
  void Run();

  int master_ = -1;
  int slaveKeep_ = -1;
  QString slaveName_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable arrived_;
  QByteArray received_;
  QByteArray pending_;  // not yet matched against the answers
  struct Rule {
    QByteArray request;
    QByteArray answer;
    bool once;
    bool used;
  };
  std::vector<Rule> rules_;
  std::function<QByteArray(const QByteArray&)> handler_;
  std::atomic<int> atraso_{0}, porByte_{0};
  std::thread stream_;
  std::atomic<bool> stopStream_{false};
  // Writes at the far end's pace.
  void WritePaced(const QByteArray& bytes, int atrasoMs, int porByteMs);
};

}  // namespace testsupport
