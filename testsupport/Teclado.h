#pragma once
// What hands send into a box, for the tests of the screens: keys pressed and
// released one by one as a keyboard sends them (the shortcut check first,
// then the press and the release), on the main row or on the numeric keypad
// (the keypad flag and the digit's text), and a paste through the clipboard
// and Ctrl+V.  The box is given the focus first.  Each key carries the moment
// it was typed, as the window system's keys do, on a clock of its own: a
// reader's characters a millisecond apart, a hand's as far apart as the pause
// asked for, whatever the machine's load makes of the real time between them.
// Used by the *_test.cpp files only.

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace teclado {

// How the keys are typed.
enum class TModo {
  LinhaPrincipal,  // the keys above the letters
  Teclado,         // the numeric keypad with NumLock on
  // The numeric keypad as X sends it from a remote or played keyboard with
  // NumLock off (xdotool, a remote desktop): NumLock pressed and released
  // before and after each digit and the decimal key.
  TecladoComNumLock,
};
inline constexpr TModo kModos[] = {TModo::LinhaPrincipal, TModo::Teclado, TModo::TecladoComNumLock};
inline const char* Nome(TModo m) {
  return m == TModo::LinhaPrincipal ? "main row " : m == TModo::Teclado ? "keypad " : "keypad with NumLock ";
}

// The key of one character; on the keypad "," and "." are its decimal key
// (sent with the text the keyboard's layout gives it).
inline Qt::Key TeclaDe(QChar c, bool noTeclado) {
  if (c.isDigit()) return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
  switch (c.unicode()) {
    case '/': return Qt::Key_Slash;
    case '-': return Qt::Key_Minus;
    case '*': return Qt::Key_Asterisk;
    case '+': return Qt::Key_Plus;
    case ',': return noTeclado ? Qt::Key_Period : Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case ' ': return Qt::Key_Space;
    default: return Qt::Key(c.toUpper().unicode());
  }
}

inline QWidget* Alvo(QWidget* caixa) {
  QWidget* foco = QApplication::focusWidget();
  return caixa ? caixa : foco;
}

// The keyboard's clock (ms), never 0: a key without a moment is one the
// window system did not time.
inline ulong& Relogio() {
  static ulong agora = 1000000;
  return agora;
}

// One press or release at the keyboard's present moment, as QTest sends a
// key to a widget: the shortcut check before a press, then the key.
inline void Enviar(QWidget* alvo, bool press, Qt::Key tecla, const QString& texto, Qt::KeyboardModifiers mod) {
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, tecla, mod, texto);
  e.setTimestamp(Relogio());
  QSpontaneKeyEvent::setSpontaneous(&e);
  if (press && qt_sendShortcutOverrideEvent(alvo, e.timestamp(), tecla, mod, texto)) return;
  QApplication::instance()->notify(alvo, &e);
}
// A key pressed and released a millisecond after the one before.
inline void Clicar(QWidget* alvo, Qt::Key tecla, const QString& texto, Qt::KeyboardModifiers mod) {
  Relogio() += 1;
  QPointer<QWidget> vivo(alvo);
  Enviar(alvo, true, tecla, texto, mod);
  if (vivo) Enviar(alvo, false, tecla, texto, mod);
}

inline void NumLock(QWidget* alvo) { Clicar(alvo, Qt::Key_NumLock, QString(), Qt::NoModifier); }

// Types the text into the box, a second after whatever was typed before;
// pausa ms after each character (0: all at once, as a bar-code reader types).
inline void Digitar(QWidget* caixa, const QString& texto, TModo modo, int pausa = 0) {
  if (caixa && QApplication::focusWidget() != caixa && !caixa->isAncestorOf(QApplication::focusWidget()))
    caixa->setFocus(Qt::OtherFocusReason);
  Relogio() += 1000;
  const bool noTeclado = modo != TModo::LinhaPrincipal;
  const Qt::KeyboardModifiers mod = noTeclado ? Qt::KeypadModifier : Qt::NoModifier;
  for (QChar c : texto) {
    const bool trava = modo == TModo::TecladoComNumLock && (c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'));
    if (trava) NumLock(Alvo(caixa));
    Clicar(Alvo(caixa), TeclaDe(c, noTeclado), QString(c), mod);
    if (trava) NumLock(Alvo(caixa));
    // The pause is on the keyboard's clock; what the key posted is handled.
    if (pausa > 0) {
      Relogio() += ulong(pausa);
      QCoreApplication::processEvents();
    }
  }
}
inline void Digitar(QWidget* caixa, const QString& texto, bool noTeclado) {
  Digitar(caixa, texto, noTeclado ? TModo::Teclado : TModo::LinhaPrincipal);
}

// Enter: the keypad's (Key_Enter, no text) or the main row's (Key_Return).
inline void Enter(QWidget* caixa, TModo modo) {
  if (modo == TModo::LinhaPrincipal)
    Clicar(Alvo(caixa), Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
  else
    Clicar(Alvo(caixa), Qt::Key_Enter, QString(), Qt::KeypadModifier);
}

inline void Tab(QWidget* caixa) { QTest::sendKeyEvent(QTest::Click, Alvo(caixa), Qt::Key_Tab, QStringLiteral("\t"), Qt::NoModifier); }

// The text put on the clipboard and pasted with Ctrl+V into the box.
inline void Colar(QWidget* caixa, const QString& texto) {
  if (caixa && QApplication::focusWidget() != caixa && !caixa->isAncestorOf(QApplication::focusWidget()))
    caixa->setFocus(Qt::OtherFocusReason);
  QGuiApplication::clipboard()->setText(texto);
  QTest::sendKeyEvent(QTest::Click, Alvo(caixa), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
}

}  // namespace teclado
