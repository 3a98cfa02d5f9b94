/*
 * Places a copy of a fake library where the tested code will look for it and talks to it through
 * the environment. One variable names the call log shared by the whole process, others carry the
 * answers.
 */
#include "testsupport/FakeLibrary.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>

namespace testsupport {

namespace {
QTemporaryDir& LogDir() {
  static QTemporaryDir dir;
  return dir;
}
QString LogFile() {
  const QString file = LogDir().filePath(QStringLiteral("calls.log"));
  qputenv("TARV_FAKELIB_LOG", QFile::encodeName(file));
  return file;
}
}  // namespace

FakeLibrary::FakeLibrary(const QString& builtPath, const QString& fileName, const QString& folder) {
  // Called for its side effect: the log variable must be set before the fake records anything.
  LogFile();
  if (folder.isEmpty()) {
    tmp_ = std::make_unique<QTemporaryDir>(ModeloPasta());
    folder_ = tmp_->path();
  } else {
    folder_ = folder;
  }
  path_ = QDir(folder_).absoluteFilePath(fileName);
  // QFile::copy refuses to overwrite, so an earlier copy has to go first.
  QFile::remove(path_);
  ok_ = QFile::copy(builtPath, path_);
}

FakeLibrary::~FakeLibrary() = default;

QString FakeLibrary::ModeloPasta() {
  // The test process's own temporary folder (PrivateTemp: this user's, mode
  // 0700, in the sticky /tmp): no other user can change it, wherever the
  // build tree lives and whatever the umask.
  return QDir(QDir::tempPath()).filePath(QStringLiteral("bibliotecas-XXXXXX"));
}

QStringList FakeLibrary::Calls() {
  QFile f(LogFile());
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void FakeLibrary::ClearCalls() { QFile::remove(LogFile()); }

void FakeLibrary::SetAnswer(const QByteArray& name, const QByteArray& value) {
  const QByteArray key = "TARV_FAKE_" + name;
  // Unsetting lets the fake use its own fallback.
  if (value.isEmpty())
    qunsetenv(key.constData());
  else
    qputenv(key.constData(), value);
}

void FakeLibrary::ClearAnswers() {
  // The final underscore of the prefix spares TARV_FAKELIB_LOG, so recording goes on after the
  // answers are cleared.
  for (const QString& entry : QProcessEnvironment::systemEnvironment().keys())
    if (entry.startsWith(QLatin1String("TARV_FAKE_"))) qunsetenv(entry.toLatin1().constData());
}

}  // namespace testsupport
