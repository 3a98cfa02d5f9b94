#pragma once
// Each test process gets a temporary folder of its own (TMPDIR), removed at
// exit, so that tests run in parallel by CTest never share temporary files
// (the program uses fixed names under the temporary folder).

#include <QtCore/QDir>
#include <QtCore/QString>

#include <cstdlib>
#include <string>

namespace testsupport {

class PrivateTemp {
 public:
  PrivateTemp() {
    std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    std::string pattern = base + "/tarv-test-XXXXXX";
    if (char* dir = mkdtemp(pattern.data())) {
      path_ = QString::fromLocal8Bit(dir);
      setenv("TMPDIR", dir, 1);
    }
  }
  ~PrivateTemp() {
    if (!path_.isEmpty()) QDir(path_).removeRecursively();
  }
  PrivateTemp(const PrivateTemp&) = delete;
  PrivateTemp& operator=(const PrivateTemp&) = delete;

 private:
  QString path_;
};

}  // namespace testsupport
