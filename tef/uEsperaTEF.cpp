/*
 * Runs a blocking card library call on a detached thread while the calling thread keeps serving
 * events, and settles the outcome when the call ends just as the cashier gives up.
 * ChamarBibliotecaTEF and its thread share one TEstadoChamada, whose mutex makes that decision
 * single. A call given up is counted in Abandonadas until its notice is handled, and
 * ExigirTEFLivre raises while that count is above zero.
 */
#include "tef/uEsperaTEF.h"

#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

TJanelaEsperaTEF& Janela() {
  static TJanelaEsperaTEF j;
  return j;
}
std::atomic<int>& Limite() {
  static std::atomic<int> l{60};
  return l;
}
std::atomic<int>& Abandonadas() {
  static std::atomic<int> n{0};
  return n;
}

// terminou and desistiu are read and written under m, so just one side can claim the outcome.
// pronta stays outside the lock so that the wait can poll it.
struct TEstadoChamada {
  std::mutex m;
  bool terminou = false;
  bool desistiu = false;
  std::atomic<bool> pronta{false};
};

}  // namespace

TJanelaEsperaTEF DefinirJanelaEsperaTEF(TJanelaEsperaTEF janela) { return std::exchange(Janela(), std::move(janela)); }

void DefinirLimiteEsperaTEF(int segundos) { Limite() = segundos < 0 ? 0 : segundos; }
int LimiteEsperaTEF() { return Limite(); }

bool ChamadaTEFAbandonadaEmCurso() { return Abandonadas() > 0; }

void ExigirTEFLivre() {
  if (ChamadaTEFAbandonadaEmCurso())
    throw Exception(QStringLiteral("O TEF ainda não respondeu ao pagamento abandonado: aguarde a resposta dele (ou "
                                   "reinicie o sistema) antes de usar o TEF de novo."));
}

namespace {
// Serves the window messages, resting in the event loop, until the condition
// holds or the deadline passes.
void ServirAte(const std::function<bool()>& condicao, QDeadlineTimer prazo) {
  // Already settled or out of time: no event loop is started.
  if (condicao() || prazo.hasExpired()) return;
  QEventLoop laco;
  QTimer relogio;
  relogio.setInterval(10);
  QObject::connect(&relogio, &QTimer::timeout, &laco, [&] {
    if (condicao() || prazo.hasExpired()) laco.quit();
  });
  relogio.start();
  laco.exec();
}
}  // namespace

bool AguardarChamadaTEFAbandonada(int milissegundos) {
  ServirAte([] { return !ChamadaTEFAbandonadaEmCurso(); }, QDeadlineTimer(milissegundos));
  if (!ChamadaTEFAbandonadaEmCurso()) QCoreApplication::processEvents();  // the notices posted at the end
  return !ChamadaTEFAbandonadaEmCurso();
}

bool ChamarBibliotecaTEF(const QString& Texto, std::function<void()> Chamada,
                         std::function<void()> DepoisDeDesistir, std::function<void()> AoVoltar) {
  auto estado = std::make_shared<TEstadoChamada>();
  // Errors of the call come back to the window's thread (or, given up, to
  // the log through the client's own step).
  auto erro = std::make_shared<std::exception_ptr>();
  std::thread([estado, erro, chamada = std::move(Chamada), depois = std::move(DepoisDeDesistir),
               aoVoltar = std::move(AoVoltar)]() mutable {
    try {
      chamada();
    } catch (...) {
      *erro = std::current_exception();
    }
    bool desistiu;
    {
      std::lock_guard<std::mutex> l(estado->m);
      desistiu = estado->desistiu;
      estado->terminou = true;
    }
    // Set after *erro is written: a reader that sees pronta true may read the exception without
    // the lock.
    estado->pronta = true;
    if (!desistiu) return;
    try {
      if (depois) depois();
    } catch (...) {
    }
    if (QCoreApplication* app = QCoreApplication::instance())
      QMetaObject::invokeMethod(
          app,
          [aoVoltar = std::move(aoVoltar)] {
            // Counted down before the notice, so aoVoltar already finds the TEF free if this was
            // the last abandoned call.
            --Abandonadas();
            if (aoVoltar) aoVoltar();
          },
          Qt::QueuedConnection);
    else
      --Abandonadas();
  }).detach();

  const std::function<bool()> terminou = [estado] { return estado->pronta.load(); };
  bool fim;
  if (Janela()) {
    fim = Janela()(Texto, LimiteEsperaTEF(), terminou);
  } else {
    ServirAte(terminou, QDeadlineTimer(QDeadlineTimer::Forever));
    fim = true;
  }
  if (!fim) {
    std::lock_guard<std::mutex> l(estado->m);
    if (estado->terminou) {
      fim = true;  // it ended as the cashier gave up: taken as ended
    } else {
      estado->desistiu = true;
      // Raised under the lock, before the thread can see desistiu, so the thread's decrement
      // cannot come first.
      ++Abandonadas();
    }
  }
  // terminou is set a little before pronta, so after a tie the loop waits for pronta before *erro
  // is read.
  if (fim) {
    while (!estado->pronta) std::this_thread::yield();
    if (*erro) std::rethrow_exception(*erro);
  }
  return fim;
}
