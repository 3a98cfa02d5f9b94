// main() of the test executables that open windows (run offscreen).
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

#include "core/UFormatosRegionais.h"
#include "testsupport/PrivateTemp.h"

#include <csignal>

namespace {

// A fatal failure (ASSERT_…, FAIL) inside a hook that answers a modal window
// leaves the hook before it closes the window, and the window's exec would
// wait for ever.  From such a failure until the end of the test every modal
// window and popup is closed as soon as the event loop runs, so that the
// window's exec returns and the test ends at once with its message.
class TFecharModaisAposFalha : public ::testing::EmptyTestEventListener {
 public:
  explicit TFecharModaisAposFalha(QApplication& app) : fRelogio(new QTimer(&app)) {
    fRelogio->setInterval(20);
    QObject::connect(fRelogio, &QTimer::timeout, [] { FecharModais(); });
  }
  void OnTestPartResult(const ::testing::TestPartResult& r) override {
    if (r.fatally_failed() && fRelogio) fRelogio->start();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (fRelogio) fRelogio->stop();
  }

 private:
  static void FecharModais() {
    // Each window closed shows the one under it, if any; a window that
    // refuses to close is tried again on the next tick.
    for (int i = 0; i < 16; ++i) {
      QWidget* w = QApplication::activePopupWidget();
      if (!w) w = QApplication::activeModalWidget();
      if (!w || !w->isVisible()) return;
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
      else w->close();
      if (w->isVisible()) return;
    }
  }
  QPointer<QTimer> fRelogio;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests never reach the Internet: the start sequence's downloads stay off
  // (the programs they start inherit it).
  qputenv("TARV_SEM_INTERNET", "1");
  // A peer that hangs up must give an error, not end the test run.
  std::signal(SIGPIPE, SIG_IGN);
  testsupport::PrivateTemp temp;
  QApplication app(argc, argv);
  // The program's start: the C locale's numbers, the Brazilian screens.
  FixarFormatosRegionais();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new TFecharModaisAposFalha(app));
  return RUN_ALL_TESTS();
}
