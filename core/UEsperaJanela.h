#pragma once
// Waiting on the window's own thread inside a handler (an outside program's
// answer, a device's pause): the windows repaint and the timers run, but
// what the user clicks or types meanwhile is dropped, so that no window acts
// on input while one of its handlers is still running (a click on "Sair"
// would close the window under the handler).  A window that the wait itself
// opens with its own loop (a message box, a question) takes its input as
// usual: it is modal, and the windows under it stay closed to input.

#include <QtCore/QString>

// Drops the user's input from its making to its end; they nest.
class TEntradaBloqueada {
 public:
  TEntradaBloqueada();
  ~TEntradaBloqueada();
  TEntradaBloqueada(const TEntradaBloqueada&) = delete;
  TEntradaBloqueada& operator=(const TEntradaBloqueada&) = delete;

  // Whether input is being dropped now (some block is alive and no loop of
  // its own was opened under it).
  static bool Ativa();
};

// Processes the events waiting, the user's input dropped.
void ProcessarSemEntrada();
// Lets ms milliseconds go by processing events, the user's input dropped.
void EsperarSemEntrada(int ms);

// The line a wait shows on its status window: what it waits for and the
// seconds gone ("Aguardando o UniNFe: 12 s").
QString LinhaEspera(const QString& aguardando, int segundos);
