#pragma once
// Helpers of the device tests: byte strings written as hexadecimal pairs and
// quoted ASCII ("1B 40 'ABC' 0A"), with INIT standing for a given prefix.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

#include <functional>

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

}  // namespace devtest
