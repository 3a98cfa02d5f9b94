#pragma once
// A quantity box's bound and its scanner.  Watched boxes refuse a key or a
// paste that would take the quantity past the largest one its columns hold,
// with a hint that names the field (the figure shown never changes into
// another), and tell a bar-code reader's burst - many characters within a few
// milliseconds each, ending in Enter - from typing: the box goes back to what
// it held before the burst, and the code read goes to the screen (which takes
// it as the next item's code) or is refused with a hint.  It sits in front of
// the box's own rule of typed values, which it leaves as it is.
//
// Every other number box of the program that takes decimals (TEditEx,
// TDBEditEx on a decimal column, a plain line edit given the rule of the
// number boxes) and every spin box is watched too, without a call of its
// own: a burst there is refused with its Enter, and a paste past the box's
// largest figure is refused instead of being cut to it.  One filter on the
// application does the watching, ahead of the forms' own key handling.

#include "voza/base/Currency.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QLineEdit;
class QKeyEvent;

class TCaixaQuantidade : public QObject {
 public:
  // What a screen does with a code read in the box (empty: refused with a hint).
  using TLeitura = std::function<void(const QString& codigo)>;

  // Watches the box (owned by it): keys and pastes past maximo are refused.
  // valor: the box holds an amount, not a quantity (the hints say so).  The
  // watcher sees the box's keys before anything else does, the box's own
  // filters and a grid's editing included.
  static TCaixaQuantidade* Vigiar(QLineEdit* caixa, Currency maximo, TLeitura leitura = {}, bool valor = false);
  // The watcher of a box; null when it has none.
  static TCaixaQuantidade* DaCaixa(const QLineEdit* caixa);
  // Puts the application's one watcher of the number boxes ahead of every
  // filter installed so far (a form's key handling calls it once it has its
  // own filter, a number box when it is made).
  static void VigiarNumeros();

  // For a screen that takes Enter before the box's filters see it: true when
  // the characters just typed were a reader's burst; codigo gets them and the
  // box goes back to what it held before them.  enter is the Enter's own
  // event, whose moment counts when it carries one.
  bool RajadaNoEnter(QString& codigo, const QKeyEvent* enter = nullptr);
  // The Enter of the box: true when it ended a reader's burst, which is then
  // dealt with (given to the screen, or refused with its hint) and the Enter
  // must do nothing else.  For a form that handles Enter before its boxes.
  bool TratarEnter(const QKeyEvent* enter);

  Currency Maximo() const { return fMaximo; }

  // A burst: at least kMinimoRajada characters, none more than kPausaRajada
  // ms after the one before, kMediaRajada ms apiece on average up to Enter.
  // The moments are those the keyboard gave each key (the window system's
  // time of the key), so keys queued while the window was busy keep the
  // spacing they were typed with; a key without one is timed as it arrives.
  static constexpr int kMinimoRajada = 6;
  static constexpr qint64 kPausaRajada = 100;
  static constexpr qint64 kMediaRajada = 40;

 private:
  friend class TVigiaNumeros;
  enum class TTipo { Quantidade, Valor, Numero };
  TCaixaQuantidade(QLineEdit* caixa, Currency maximo, TLeitura leitura, TTipo tipo);
  // A key pressed in the box: true when it was dealt with here.
  bool Filtrar(QKeyEvent* k);
  // The largest figure of a box watched without a call of its own (0: none).
  double MaximoDaCaixa() const;
  void Recusar(const QString& dica);
  // The box's text once the key's text (or a paste) takes the selection's place.
  QString TextoCom(const QString& inserido) const;
  bool PassaDoMaximo(const QString& texto) const;
  void Anotar(const QKeyEvent* k);
  // The key's moment in ms, and whether the keyboard gave it.
  qint64 Momento(const QKeyEvent* k, bool& doTeclado) const;

  QLineEdit* fCaixa;
  Currency fMaximo;
  TLeitura fLeitura;
  QElapsedTimer fRelogio;
  QString fRajada, fAntes;
  qint64 fInicio = 0, fUltima = -1;
  bool fDoTeclado = false;  // the burst's moments are the keyboard's
  TTipo fTipo = TTipo::Quantidade;
};
