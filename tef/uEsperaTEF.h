#pragma once
// A call of a card client library that may answer late or never.  The call
// runs on a thread of its own (the libraries block for the whole exchange
// and have no asynchronous mode of their own we can rely on), while the
// window's thread shows the wait and keeps painting; from a bound on the
// cashier may give up.  A call given up goes on: when it ends, the client's
// own step runs on that thread (undoing what the library approved meanwhile,
// while it is still loaded) and then its notice on the window's thread.
// Until then no other call may reach the library.

#include "voza/base/Exception.h"

#include <QtCore/QString>

#include <functional>

// The window of the wait: shows the text, keeps the program painting and
// from LimiteSegundos on lets the cashier give up.  Answers true once
// Terminou() is true, false when the cashier gave up first.
using TJanelaEsperaTEF =
    std::function<bool(const QString& Texto, int LimiteSegundos, const std::function<bool()>& Terminou)>;
// Installed by the program's wiring (answers the one it replaces).  With
// none the wait processes the window messages until the call ends.
TJanelaEsperaTEF DefinirJanelaEsperaTEF(TJanelaEsperaTEF janela);

// Seconds of a call before the cashier may give up: 60, the program's own
// bound (the tests shorten it to reach the giving up).
void DefinirLimiteEsperaTEF(int segundos);
int LimiteEsperaTEF();

// Runs Chamada on its own thread and waits for it through the window.  True
// when it ended (its effects are there to read); false when the cashier gave
// up: DepoisDeDesistir then runs on the call's thread right after it ends,
// and AoVoltar on the window's thread after that.
bool ChamarBibliotecaTEF(const QString& Texto, std::function<void()> Chamada,
                         std::function<void()> DepoisDeDesistir, std::function<void()> AoVoltar);

// Raised by a client whose call the cashier gave up (its text says so).
class ETEFAbandonado : public Exception {
 public:
  using Exception::Exception;
};

// Whether a call given up has not ended yet.
bool ChamadaTEFAbandonadaEmCurso();
// Raises "O TEF ainda não respondeu..." while a call given up goes on.
void ExigirTEFLivre();
// Waits, processing the window messages, until no call given up goes on or
// the milliseconds have passed; true when none goes on (tests, the end of
// the program).
bool AguardarChamadaTEFAbandonada(int milissegundos);
