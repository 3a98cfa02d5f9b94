#include "shell/forms/UCaixaQuantidade.h"

#include "shell/forms/EditEx.h"
#include "testsupport/Teclado.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace {

// A key at the moment the keyboard gave it (ms on the window system's clock).
void TeclaEm(QLineEdit& caixa, QChar c, ulong momento) {
  const Qt::Key tecla = c == u'\r' ? Qt::Key_Return : teclado::TeclaDe(c, false);
  for (const bool press : {true, false}) {
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, tecla, Qt::NoModifier, QString(c));
    e.setTimestamp(momento);
    QCoreApplication::sendEvent(&caixa, &e);
  }
}

}  // namespace

// A burst is told by the moments the keyboard gave its keys, not by when the
// window got round to them: a cashier's keys queued while the window was
// busy arrive together and are still typing, and a reader's keys are a code
// however late they are handled.  Keys without a moment are timed as they
// arrive.
TEST(CaixaQuantidade, ABurstIsToldByTheMomentsTheKeyboardGaveItsKeys) {
  struct Caso {
    const char* nome;
    int passo;     // ms between the keys, on the keyboard's clock
    bool codigo;   // read as a code
  };
  const Caso casos[] = {
      {"a reader: a millisecond apart", 1, true},
      {"a fast reader: 30 ms apart", 30, true},
      {"a hand: 120 ms apart, handled at once after a busy moment", 120, false},
      {"a hand, 60 ms apart: under the gap, over the average", 60, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    QLineEdit caixa;
    caixa.setText(QStringLiteral("1"));
    caixa.selectAll();
    QStringList lidos;
    TCaixaQuantidade::Vigiar(&caixa, Currency(999999), [&lidos](const QString& codigo) { lidos << codigo; });
    ulong agora = 5000000;
    for (QChar ch : QStringLiteral("789100")) TeclaEm(caixa, ch, agora += ulong(c.passo));
    TeclaEm(caixa, u'\r', agora += ulong(c.passo));
    if (c.codigo) {
      EXPECT_EQ(lidos, QStringList{QStringLiteral("789100")});
      EXPECT_EQ(caixa.text(), QStringLiteral("1")) << "the box goes back to what it held";
    } else {
      EXPECT_TRUE(lidos.isEmpty()) << lidos.join(u' ').toStdString();
      EXPECT_EQ(caixa.text(), QStringLiteral("789100"));
    }
  }
}
