#pragma once
// What a fake shared library's source uses: FakeRecord appends one line to
// the file named by TARV_FAKELIB_LOG; FakeAnswer reads TARV_FAKE_<name>.
// Header-only, so a fake needs nothing but this file.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace fakelib {

inline void FakeRecord(const std::string& line) {
  const char* log = std::getenv("TARV_FAKELIB_LOG");
  if (!log || !*log) return;
  if (FILE* f = std::fopen(log, "a")) {
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fclose(f);
  }
}

inline std::string FakeAnswer(const char* name, const std::string& fallback) {
  const std::string key = std::string("TARV_FAKE_") + name;
  const char* v = std::getenv(key.c_str());
  return v ? std::string(v) : fallback;
}

inline int FakeAnswerInt(const char* name, int fallback) {
  const std::string v = FakeAnswer(name, std::string());
  return v.empty() ? fallback : std::atoi(v.c_str());
}

// Bytes as two hexadecimal digits each, for the call log.
// A call held until the file named by the answer exists (a library that
// answers late or never): records the mark, then answers the code the file
// holds (the fallback when the answer is unset or the file empty).
inline int FakeAguardarArquivo(const char* name, const char* mark, int fallback) {
  const std::string arquivo = FakeAnswer(name, std::string());
  if (arquivo.empty()) return fallback;
  FakeRecord(mark);
  for (;;) {
    if (FILE* f = std::fopen(arquivo.c_str(), "rb")) {
      char b[16] = {0};
      const std::size_t n = std::fread(b, 1, sizeof b - 1, f);
      std::fclose(f);
      return n > 0 ? std::atoi(b) : fallback;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

inline std::string Hex(const unsigned char* data, unsigned int count) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned int i = 0; i < count; ++i) {
    s += digits[data[i] >> 4];
    s += digits[data[i] & 15];
  }
  return s;
}

// A zero-terminated text as the call log shows it: CR and LF written as a
// backslash and r or n, other bytes outside 32..126 as backslash, x and two
// hexadecimal digits.
inline std::string Legivel(const char* s) {
  std::string r;
  for (; s && *s; ++s) {
    const unsigned char c = static_cast<unsigned char>(*s);
    if (c == '\r')
      r += "\\r";
    else if (c == '\n')
      r += "\\n";
    else if (c < 32 || c > 126)
      r += "\\x" + Hex(&c, 1);
    else
      r += static_cast<char>(c);
  }
  return r;
}

}  // namespace fakelib
