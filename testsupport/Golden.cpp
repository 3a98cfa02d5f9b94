/*
 * Checks output bytes against fixture files below the folder that TARV_TESTDATA names.
 * MatchesGolden either rewrites the fixture or reads it and hands both sides to BytesEqual, which
 * shows a window around the first difference through Escaped. Failures come back as assertion
 * results, so the calling test's macro reports them.
 */
#include "testsupport/Golden.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace testsupport {

QString TestDataDir() { return qEnvironmentVariable("TARV_TESTDATA"); }

QByteArray ReadTestData(const QString& relativePath) {
  QFile f(QDir(TestDataDir()).filePath(relativePath));
  if (!f.open(QIODevice::ReadOnly)) {
    // ADD_FAILURE is not fatal: the test is marked failed but goes on with an empty array.
    ADD_FAILURE() << "missing fixture " << f.fileName().toStdString();
    return {};
  }
  return f.readAll();
}

std::string Escaped(const QByteArray& bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Doubled, so that a literal backslash followed by x41 can't be mistaken for an escaped byte.
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

::testing::AssertionResult BytesEqual(const QByteArray& expected, const QByteArray& actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  qsizetype i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  // Starts 24 bytes before the difference: at byte 100 both windows cover 76 to 139.
  const qsizetype from = std::max<qsizetype>(0, i - 24);
  return ::testing::AssertionFailure()
         << "first difference at byte " << i << " (sizes " << expected.size() << " and " << actual.size() << ")\n"
         << "expected: ..." << Escaped(expected.mid(from, 64)) << "...\n"
         << "actual:   ..." << Escaped(actual.mid(from, 64)) << "...";
}

::testing::AssertionResult MatchesGolden(const QString& relativePath, const QByteArray& actual) {
  const QString path = QDir(TestDataDir()).filePath(relativePath);
  if (qEnvironmentVariable("TARV_UPDATE_GOLDEN") == QLatin1String("1")) {
    // A rewrite never passes: the new fixture is looked at before the next run.
    QFile f(path);
    // flush brings out write errors that buffering would hide, such as a full disk.
    if (!f.open(QIODevice::WriteOnly) || f.write(actual) != actual.size() || !f.flush())
      return ::testing::AssertionFailure() << "could not rewrite the fixture " << path.toStdString();
    return ::testing::AssertionFailure() << "fixture rewritten (TARV_UPDATE_GOLDEN=1): " << path.toStdString()
                                         << "; check the change and run again without TARV_UPDATE_GOLDEN";
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return ::testing::AssertionFailure() << "missing fixture " << path.toStdString();
  return BytesEqual(f.readAll(), actual);
}

}  // namespace testsupport
