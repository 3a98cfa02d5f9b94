#pragma once
// Fake shared libraries for tests of code that loads a vendor library.  A
// fake is a MODULE library built from a test source (see FakeLibraryRecorder.h
// for what that source uses); FakeLibrary copies the built file into a fresh
// folder under the name the code under test looks for, and reads back the
// calls the fake recorded.  Answers are set through environment variables
// TARV_FAKE_<name>, which the fake reads at every call.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace testsupport {

class FakeLibrary {
 public:
  // builtPath: the fake as the build made it; fileName: the name to give it.
  // With a folder, the copy goes there (several fakes can share one folder).
  FakeLibrary(const QString& builtPath, const QString& fileName, const QString& folder = QString());
  // The template of a temporary folder a library may be loaded from (one no
  // other user can change): QTemporaryDir(ModeloPasta()).
  static QString ModeloPasta();
  ~FakeLibrary();

  const QString& Folder() const { return folder_; }
  const QString& Path() const { return path_; }
  bool Ok() const { return ok_; }

  // The calls recorded so far, one line each, in order (all fakes of the process).
  static QStringList Calls();
  static void ClearCalls();
  // TARV_FAKE_<name> = value (empty value: unset).
  static void SetAnswer(const QByteArray& name, const QByteArray& value);
  static void ClearAnswers();

 private:
  std::unique_ptr<QTemporaryDir> tmp_;
  QString folder_;
  QString path_;
  bool ok_ = false;
};

// The last of the calls, or a text saying there was none (a refused load
// records nothing): a failed expectation, never a read past the end.
inline QString UltimaChamada(const QStringList& chamadas) {
  return chamadas.isEmpty() ? QStringLiteral("(nenhuma chamada)") : chamadas.last();
}

}  // namespace testsupport
