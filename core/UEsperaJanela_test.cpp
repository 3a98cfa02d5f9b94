#include "core/UEsperaJanela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

namespace {

// Counts the key presses and the timer-driven events it receives.
class TAlvo : public QObject {
 public:
  int teclas = 0;
  int outros = 0;
  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) ++teclas;
    else if (e->type() == QEvent::User) ++outros;
    return QObject::event(e);
  }
};

void Tecla(QObject* alvo) {
  QEvent e(QEvent::KeyPress);
  QCoreApplication::sendEvent(alvo, &e);
}

// During a wait a key reaches nothing, while the program's own events do;
// a loop the wait itself opens (a message box's) takes its keys; a block
// made inside that loop drops them again; after the wait keys reach as
// before.
TEST(EsperaJanela, TheUsersInputIsDroppedDuringAWaitButNotInALoopItOpened) {
  TAlvo alvo;
  Tecla(&alvo);
  EXPECT_EQ(alvo.teclas, 1);

  int noLaco = -1, bloqueadoNoLaco = -1, aposOLaco = -1;
  QTimer::singleShot(0, [&] {
    Tecla(&alvo);  // the wait's own loop: dropped
    QCoreApplication::postEvent(&alvo, new QEvent(QEvent::User));
    QEventLoop caixa;  // a question the wait asks
    QTimer::singleShot(0, &caixa, [&] {
      Tecla(&alvo);
      noLaco = alvo.teclas;
      {
        const TEntradaBloqueada bloqueio;  // a handler of the question waits in turn
        Tecla(&alvo);
        bloqueadoNoLaco = alvo.teclas;
      }
      caixa.quit();
    });
    caixa.exec();
    Tecla(&alvo);
    aposOLaco = alvo.teclas;
  });
  EsperarSemEntrada(50);
  EXPECT_EQ(noLaco, 2);
  EXPECT_EQ(bloqueadoNoLaco, 2);
  EXPECT_EQ(aposOLaco, 2);
  EXPECT_EQ(alvo.outros, 1);
  EXPECT_FALSE(TEntradaBloqueada::Ativa());

  {
    const TEntradaBloqueada bloqueio;
    EXPECT_TRUE(TEntradaBloqueada::Ativa());
    Tecla(&alvo);
    ProcessarSemEntrada();
    EXPECT_TRUE(TEntradaBloqueada::Ativa());
  }
  Tecla(&alvo);
  EXPECT_EQ(alvo.teclas, 3);
}

}  // namespace
