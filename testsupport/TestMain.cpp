// main() of the test executables that need no window.
#include <QtCore/QCoreApplication>
#include <gtest/gtest.h>

#include "core/UFormatosRegionais.h"
#include "testsupport/PrivateTemp.h"

#include <csignal>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests never reach the Internet: the start sequence's downloads stay off
  // (the programs they start inherit it).
  qputenv("TARV_SEM_INTERNET", "1");
  // A peer that hangs up must give an error, not end the test run.
  std::signal(SIGPIPE, SIG_IGN);
  testsupport::PrivateTemp temp;
  QCoreApplication app(argc, argv);
  // The program's start: the C locale's numbers, the Brazilian screens.
  FixarFormatosRegionais();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
