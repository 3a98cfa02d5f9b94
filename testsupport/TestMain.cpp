// main() of the test executables that need no window.
#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include "testsupport/PrivateTemp.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testsupport::PrivateTemp temp;
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
