/*
 * Drives the TEF dialogs with simulated clicks and key events and checks their texts, state and
 * result codes. Most dialog tests call show() instead of exec(), so the test keeps control and can
 * act on the form line by line. The wait test needs a second thread, held on a condition variable,
 * to play a library call that does not return. The data folder and the wait bound outlive a single
 * test, so the tests that change them set them again at their end.
 */
#include "tef/forms/UJanelasTEF.h"
#include "tef/forms/UfrmEsperaTEF.h"
#include "tef/uEsperaTEF.h"
#include "tef/forms/UfrmObtemCampoTEF.h"
#include "tef/forms/UfrmSITEFMsg.h"
#include "tef/forms/UfrmSelecaoTEF.h"
#include "tef/uSITEFFuncoes.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
// Sends one key press per character with key code 0, so a handler has just the event's text to go
// by. sendEvent delivers at once and passes the event filters, so the result can be checked on the
// next line, and the widget needs no focus.
void Teclar(QWidget* w, const QString& texto) {
  for (QChar c : texto) {
    QKeyEvent p(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &p);
  }
}
}  // namespace

TEST(CampoTEF, Campo500Mascarado) {
  TfrmObtemCampoTEF d;
  // Set before show(), because the mask is applied in showEvent.
  d.Operacao = 500;
  d.show();
  EXPECT_EQ(d.edtResposta->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d.edtResposta->styleSheet().contains(QStringLiteral("lineedit-password-character: 42")));
  EXPECT_EQ(d.windowTitle(), QCoreApplication::applicationName());
}

TEST(CampoTEF, TamanhoMinimoMantemAJanela) {
  testsupport::DialogHook hook;
  TfrmObtemCampoTEF d;
  d.TamanhoMinimo = 4;
  d.show();
  d.edtResposta->setText(QStringLiteral("12"));
  d.btnConfirmar->click();
  // "12" has 2 characters, below 4, so the message appears and the form stays open. "1234" has
  // exactly 4 and is accepted: the minimum itself is allowed.
  EXPECT_EQ(hook.texts(), QStringList{QStringLiteral("O Tamanho Mínimo para este campo é: 4")});
  EXPECT_TRUE(d.isVisible());
  d.edtResposta->setText(QStringLiteral("1234"));
  d.btnConfirmar->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

// An amount asked for by the card library: the rule of typed numbers, two places.
TEST(CampoTEF, ValorPelaRegraDosNumerosDigitados) {
  TfrmObtemCampoTEF d;
  d.TipoCampo = tcDouble;
  d.TamanhoMaximo = 6;
  d.edtResposta->setText(QStringLiteral("99"));
  d.show();
  EXPECT_EQ(d.edtResposta->text(), QStringLiteral("0,00"));  // replaces the preset
  d.edtResposta->clear();
  // The letters drop out, and once the text is "12,50" the remaining zeros are refused. That text
  // has 5 characters against a TamanhoMaximo of 6, so it is the rule of two decimals that stops
  // them, not the length.
  Teclar(d.edtResposta, QStringLiteral("1a2,5x0000"));
  EXPECT_EQ(d.edtResposta->text(), QStringLiteral("12,50"));
  EXPECT_TRUE(d.edtResposta->property("UltimaDica").toString().contains(QStringLiteral("aceita 2 casa(s) decimal(is)")));
  d.edtResposta->clear();
  // A typed point stays in the box as it is; Confirmar turns it into a comma.
  Teclar(d.edtResposta, QStringLiteral("2.5"));
  EXPECT_EQ(d.edtResposta->text(), QStringLiteral("2.5"));
  d.btnConfirmar->click();
  EXPECT_EQ(d.edtResposta->text(), QStringLiteral("2,5"));  // what the library gets is what the box showed
}

TEST(MenuTEF, PrimeiroItemEVoltar) {
  TfrmSelecaoTEF d;
  d.lstOpcoes->addItems({QStringLiteral("1:Credito"), QStringLiteral("2:Debito")});
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Menu Operação"));
  EXPECT_EQ(d.lstOpcoes->currentRow(), 0);
  EXPECT_FALSE(d.mmoMensagem->isVisible());
  EXPECT_TRUE(d.lstOpcoes->font().bold());
  d.btnVoltar->click();
  // A result of its own, by which the menu callback tells going back from a plain cancel.
  EXPECT_EQ(d.result(), TfrmSelecaoTEF::Voltar);
}

TEST(MensagemTEF, SemBibliotecaFechaComCancelar) {
  QTemporaryDir pasta;
  DefinirPastaDadosTEF(pasta.path());
  TConfiguracaoSiTef cfg;
  // The folder is new and empty, so no library can be found in it. No button is clicked here:
  // exec() has to end by itself.
  cfg.PathDLL = pasta.path();
  TSITEF cliente(cfg);
  TfrmSITEFMsg d(cliente);
  EXPECT_EQ(d.lblMensagem->text(), QStringLiteral("Aguarde"));
  EXPECT_EQ(d.exec(), QDialog::Rejected);  // ADM raises "CliSiTEF não inicializado"
  DefinirPastaDadosTEF(QString());
}

TEST(BloqueioTEF, BloqueiaAsJanelasDoPrograma) {
  RegistrarJanelasTEF();
  QTemporaryDir pasta;
  DefinirPastaDadosTEF(pasta.path());
  QLineEdit e;
  e.show();
  TVOZaTEFD tef;
  tef.BloquearMouseTeclado(true);
  EXPECT_TRUE(tef.TecladoBloqueado());
  // The same keys go to the same widget twice. The second round shows that the empty text came
  // from the block and not from the way the keys are sent.
  Teclar(&e, QStringLiteral("abc"));
  EXPECT_EQ(e.text(), QString());
  tef.BloquearMouseTeclado(false);
  Teclar(&e, QStringLiteral("abc"));
  EXPECT_EQ(e.text(), QStringLiteral("abc"));
  // Takes the window callbacks away again. The input filter stays installed, but lets events pass
  // while it is inactive.
  DefinirJanelasSiTef({});
  DefinirPastaDadosTEF(QString());
}

// A call of the library that does not answer: the wait window of the
// program's registration shows it while the other windows keep being
// served, "Desistir" is off until the bound and then gives the call up; the
// late end runs the client's step on the call's thread and then its notice
// on the window's thread.  A call that ends before closes the window by itself.
TEST(EsperaTEF, TheWaitKeepsTheProgramServedAndFromTheBoundOnLetsTheCashierGiveUp) {
  RegistrarJanelasTEF();
  // A bound of one second keeps the round that gives up short, as it must wait for the button.
  DefinirLimiteEsperaTEF(1);
  std::mutex m;
  std::condition_variable cv;
  bool solto = false;
  auto soltar = [&] {
    std::lock_guard<std::mutex> l(m);
    solto = true;
    cv.notify_all();
  };
  for (const bool desistir : {true, false}) {
    SCOPED_TRACE(desistir ? "gives up" : "answered");
    solto = false;
    // Atomic because it is set on the call's thread; aviso is written on this thread and can be a
    // plain bool.
    std::atomic<bool> depois{false};
    bool aviso = false;
    int servidos = 0;
    QTimer outraJanela;  // another window's work, served during the wait
    QObject::connect(&outraJanela, &QTimer::timeout, [&] { ++servidos; });
    outraJanela.start(10);
    bool desligadoAntes = false, ligadoDepois = false;
    QString texto;
    // Queued before the call, because ChamarBibliotecaTEF does not return until the wait is over.
    // The event loop of the wait window then runs this step.
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<TfrmEsperaTEF*>(QApplication::activeModalWidget());
      if (!d) {
        ADD_FAILURE() << "sem janela de espera";
        // Without this release the simulated call would stay blocked and the test would hang
        // instead of failing.
        soltar();
        return;
      }
      texto = d->lblMensagem->text();
      desligadoAntes = !d->btnDesistir->isEnabled();
      // The 60 seconds are just a guard against hanging. The loop normally ends after three ticks
      // of the other timer and, when giving up, once the button is on; processEvents is what lets
      // both timers fire inside this step.
      QDeadlineTimer prazo(60000);
      while ((servidos < 3 || (desistir && !d->btnDesistir->isEnabled())) && !prazo.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      ligadoDepois = d->btnDesistir->isEnabled();
      if (desistir)
        d->btnDesistir->click();
      else
        soltar();
    });
    const bool fim = ChamarBibliotecaTEF(
        QStringLiteral("Aguardando a resposta do TEF..."),
        [&] {
          std::unique_lock<std::mutex> l(m);
          cv.wait(l, [&] { return solto; });
        },
        [&] { depois = true; }, [&] { aviso = true; });
    EXPECT_EQ(fim, !desistir);
    EXPECT_EQ(texto, QStringLiteral("Aguardando a resposta do TEF..."));
    EXPECT_TRUE(desligadoAntes);
    EXPECT_GE(servidos, 3);
    if (desistir) {
      EXPECT_TRUE(ligadoDepois);
      // The simulated call is still blocked on its thread, so the client counts as busy and a new
      // use of it must be refused.
      EXPECT_TRUE(ChamadaTEFAbandonadaEmCurso());
      EXPECT_ANY_THROW(ExigirTEFLivre());
      soltar();  // the library answers, late
      // Needs solto set first, or it would wait in vain. The two flags are read only after it
      // reports the end of the call.
      ASSERT_TRUE(AguardarChamadaTEFAbandonada(60000));
      EXPECT_TRUE(depois);
      EXPECT_TRUE(aviso);
    } else {
      // An answer in time must run neither the step nor the notice meant for a late one.
      EXPECT_FALSE(depois);
      EXPECT_FALSE(aviso);
    }
    EXPECT_FALSE(ChamadaTEFAbandonadaEmCurso());
  }
  DefinirLimiteEsperaTEF(60);
}
