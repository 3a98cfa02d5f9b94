#pragma once
// Helpers of the device tests: byte strings written as hexadecimal pairs and
// quoted ASCII ("1B 40 'ABC' 0A"), with INIT standing for a given prefix.

#include <QtCore/QByteArray>
#include <QtCore/QString>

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

}  // namespace devtest
