// The test main of the windowed tests closes the modal windows left open by
// a hook whose assertion failed: the failing test runs in a child (this
// program run again on the disabled tests below) and must end by itself at
// once, failed, with the hook's message.
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

#include <iostream>

namespace {

const char* const kFilho = "TARV_MODAIS_FILHO";

// The child's output and exit code, or a failure when it did not end
// within a generous bound (it is killed then).
struct TFilho {
  QString saida;
  int codigo = -1;
};
TFilho RodarFilho(const char* teste) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kFilho), QStringLiteral("1"));
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--gtest_filter=ModaisAposFalhaFilho.") + QLatin1String(teste),
           QStringLiteral("--gtest_also_run_disabled_tests")});
  TFilho r;
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    ADD_FAILURE() << teste << " did not end by itself: " << p.readAll().toStdString();
    return r;
  }
  r.saida = QString::fromUtf8(p.readAll());
  r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  return r;
}

// Runs f on the modal window once it is up.
void NoModal(std::function<void(QWidget*)> f) {
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, f] {
    QWidget* m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return;
    t->deleteLater();
    t->stop();
    f(m);
  });
  t->start();
}

TEST(ModaisAposFalha, AFailedAssertionInAHookClosesTheDialogsAndEndsTheTest) {
  struct Caso {
    const char* teste;
    QStringList vistos;  // what the child says it reached, in order
    bool falha;
  };
  for (const Caso& c : {Caso{"DISABLED_AssertNoGancho", {"FECHADO 0", "FECHADO 0", "FIM"}, true},
                        Caso{"DISABLED_DialogoEmDialogo", {"INTERNO 0", "EXTERNO 0", "FIM"}, true},
                        Caso{"DISABLED_SemFalha", {"FECHADO 1", "FIM"}, false}}) {
    SCOPED_TRACE(c.teste);
    const TFilho f = RodarFilho(c.teste);
    QStringList vistos;
    for (const QString& l : f.saida.split(u'\n'))
      if (l.startsWith(QLatin1String("FECHADO ")) || l.startsWith(QLatin1String("INTERNO ")) ||
          l.startsWith(QLatin1String("EXTERNO ")) || l == QLatin1String("FIM"))
        vistos << l;
    EXPECT_EQ(vistos.join(u'|').toStdString(), c.vistos.join(u'|').toStdString()) << f.saida.toStdString();
    EXPECT_EQ(f.codigo != 0, c.falha) << f.saida.toStdString();
    EXPECT_EQ(f.saida.contains(QLatin1String("o gancho falhou aqui")), c.falha) << f.saida.toStdString();
  }
}

class ModaisAposFalhaFilho : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty(kFilho)) GTEST_SKIP() << "run by ModaisAposFalha";
  }
};

// The hook fails before it answers; the dialog, and one the test opens
// after it, are closed.
TEST_F(ModaisAposFalhaFilho, DISABLED_AssertNoGancho) {
  NoModal([](QWidget* w) {
    ASSERT_EQ(w->objectName(), QStringLiteral("outro")) << "o gancho falhou aqui";
    static_cast<QDialog*>(w)->accept();
  });
  QDialog d;
  d.setObjectName(QStringLiteral("primeiro"));
  const int primeiro = d.exec();
  std::cout << "FECHADO " << primeiro << std::endl;
  QDialog e;
  const int segundo = e.exec();
  std::cout << "FECHADO " << segundo << std::endl;
  std::cout << "FIM" << std::endl;
}

// The failure in the hook of a dialog opened from a dialog, with a menu
// open over it: every level is closed.
TEST_F(ModaisAposFalhaFilho, DISABLED_DialogoEmDialogo) {
  QDialog externo;
  QTimer::singleShot(0, &externo, [&externo] {
    NoModal([](QWidget*) { FAIL() << "o gancho falhou aqui"; });
    QDialog interno(&externo);
    QTimer::singleShot(0, &interno, [&interno] {
      auto* m = new QMenu(&interno);
      m->addAction(QStringLiteral("item"));
      m->popup(QPoint(10, 10));
    });
    const int r = interno.exec();
    std::cout << "INTERNO " << r << std::endl;
  });
  const int r = externo.exec();
  std::cout << "EXTERNO " << r << std::endl;
  std::cout << "FIM" << std::endl;
}

// A hook that does its work: nothing is closed for it.
TEST_F(ModaisAposFalhaFilho, DISABLED_SemFalha) {
  NoModal([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
  QDialog d;
  const int r = d.exec();
  std::cout << "FECHADO " << r << std::endl;
  std::cout << "FIM" << std::endl;
}

}  // namespace
