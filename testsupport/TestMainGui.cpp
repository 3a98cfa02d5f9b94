// main() of the test executables that open windows (run offscreen).
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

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
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
