#include "core/UEsperaJanela.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <vector>

namespace {

// Each live block, the innermost last: the loop level of the thread and
// the loops of the waits running when it was made.  Input reaches only
// what runs in a loop opened above the block by something else than a wait.
struct TNivel {
  int nivel;
  int lacos;
};
std::vector<TNivel>& Niveis() {
  static std::vector<TNivel> n;
  return n;
}
// The loops of the waits themselves, which do not count as opened above.
int& LacosDaEspera() {
  static int n = 0;
  return n;
}

bool EntradaDoUsuario(const QEvent& e) {
  switch (e.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    // The window manager's close box, not a close the program asks for.
    case QEvent::Close: return e.spontaneous();
    default: return false;
  }
}

class TFiltroEntrada : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override { return TEntradaBloqueada::Ativa() && EntradaDoUsuario(*e); }
};

TFiltroEntrada*& Filtro() {
  static TFiltroEntrada* f = nullptr;
  return f;
}

int NivelAtual() { return QThread::currentThread()->loopLevel(); }

bool NaThreadDasJanelas() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

}  // namespace

TEntradaBloqueada::TEntradaBloqueada() {
  if (!NaThreadDasJanelas()) return;
  if (Niveis().empty() && !Filtro()) {
    Filtro() = new TFiltroEntrada;
    QCoreApplication::instance()->installEventFilter(Filtro());
  }
  Niveis().push_back({NivelAtual(), LacosDaEspera()});
}

TEntradaBloqueada::~TEntradaBloqueada() {
  if (!NaThreadDasJanelas() || Niveis().empty()) return;
  Niveis().pop_back();
  if (Niveis().empty() && Filtro()) {
    QCoreApplication::instance()->removeEventFilter(Filtro());
    delete Filtro();
    Filtro() = nullptr;
  }
}

bool TEntradaBloqueada::Ativa() {
  if (!NaThreadDasJanelas() || Niveis().empty()) return false;
  const TNivel& n = Niveis().back();
  return NivelAtual() - (LacosDaEspera() - n.lacos) <= n.nivel;
}

void ProcessarSemEntrada() {
  if (!NaThreadDasJanelas()) return;
  const TEntradaBloqueada bloqueio;
  QCoreApplication::processEvents();
}

void EsperarSemEntrada(int ms) {
  if (!NaThreadDasJanelas()) {
    if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
    return;
  }
  const TEntradaBloqueada bloqueio;
  QCoreApplication::processEvents();
  if (ms <= 0) return;
  QEventLoop laco;
  QTimer::singleShot(ms, &laco, &QEventLoop::quit);
  ++LacosDaEspera();
  laco.exec();
  --LacosDaEspera();
}

QString LinhaEspera(const QString& aguardando, int segundos) {
  return QStringLiteral("Aguardando o %1: %2 s").arg(aguardando).arg(segundos);
}
