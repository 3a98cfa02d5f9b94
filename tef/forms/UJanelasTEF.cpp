/*
 * Gives the TEF client code a set of callbacks, each of which builds a modal dialog on the stack,
 * runs it and turns its result code into the caller's output values. The active window is looked
 * up at each call, so a dialog gets the window in front at that moment as its parent. The
 * registration also hooks one event filter into the application object, which sees the events of
 * the widgets first, and hands out a callback that turns it on and off.
 */
#include "tef/forms/UJanelasTEF.h"

#include "tef/forms/UfrmEsperaTEF.h"
#include "tef/forms/UfrmObtemCampoTEF.h"
#include "tef/forms/UfrmSITEFMsg.h"
#include "tef/forms/UfrmSelecaoTEF.h"
#include "tef/uEsperaTEF.h"
#include "tef/uSITEFFuncoes.h"

#include <QtCore/QEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

bool TBloqueioEntradaTEF::eventFilter(QObject* o, QEvent* e) {
  if (fAtivo) {
    // Returning true ends the delivery of an event. Types not listed, such as paint and timer
    // events, go on, so the windows still repaint while their input is blocked.
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        break;
    }
  }
  return QObject::eventFilter(o, e);
}

void RegistrarJanelasTEF() {
  TJanelasSiTef j;
  j.ExibirMenu = [](const QString& titulo, const QStringList& opcoes, int& indice, bool& voltar) {
    TfrmSelecaoTEF d(QApplication::activeWindow());
    d.pnlTitulo->setText(titulo);
    d.lstOpcoes->addItems(opcoes);
    const int r = d.exec();
    // On a cancel neither indice nor voltar is written, so the caller's initial values stand.
    if (r == QDialog::Accepted)
      indice = d.lstOpcoes->currentRow();
    else if (r == TfrmSelecaoTEF::Voltar)
      voltar = true;
  };
  j.ObterCampo = [](const QString& titulo, int minimo, int maximo, int campo, TVOZaTEFDCliSiTefOperacaoCampo tipo,
                    QString& resposta, bool& digitado, bool& voltar) {
    TfrmObtemCampoTEF d(QApplication::activeWindow());
    d.pnlTitulo->setText(titulo);
    d.TamanhoMinimo = minimo;
    d.TamanhoMaximo = maximo;
    d.TipoCampo = tipo;
    d.Operacao = campo;
    d.edtResposta->setText(resposta);
    const int r = d.exec();
    digitado = false;
    if (r == QDialog::Accepted) {
      digitado = true;
      resposta = d.edtResposta->text();
    } else if (r == TfrmObtemCampoTEF::Voltar) {
      voltar = true;
    }
  };
  j.ExecutarAdministrativa = [](TSITEF& cliente) {
    TfrmSITEFMsg d(cliente, QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
  };
  DefinirJanelasSiTef(j);
  // A client library that answers late or never: its wait in a window of
  // its own, with a way out after the bound.
  DefinirJanelaEsperaTEF([](const QString& texto, int limite, const std::function<bool()>& terminou) {
    // A call that has already ended shows no window. The second check below counts a call that
    // ended between the last poll and the click on the button as answered.
    if (terminou()) return true;
    TfrmEsperaTEF d(texto, limite, terminou, QApplication::activeWindow());
    return d.exec() == QDialog::Accepted || terminou();
  });

  // Static, so a second registration reuses the filter instead of stacking another one.
  static TBloqueioEntradaTEF* bloqueio = nullptr;
  if (!bloqueio && qApp) {
    bloqueio = new TBloqueioEntradaTEF(qApp);
    qApp->installEventFilter(bloqueio);
  }
  DefinirBloqueioEntradaTEF([](bool b) {
    if (bloqueio) bloqueio->SetAtivo(b);
  });
  DefinirRestaurarFocoTEF([] {
    if (QWidget* w = QApplication::activeWindow()) {
      w->raise();
      w->activateWindow();
    }
  });
}
