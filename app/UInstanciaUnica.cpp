#include "app/UInstanciaUnica.h"

#include "core/UGetSerial.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QByteArray kPedidoMostrar = "mostrar\n";

// The user's runtime folder; without one, a folder of this user alone under
// the temporary folder, or else in the home folder.  A folder of that name
// another user made (or a link) is never used.
QString PastaDeExecucao() {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (!pasta.isEmpty() && GarantirPastaPrivada(pasta)) return pasta;
  const QString temporaria = QDir::tempPath() + QStringLiteral("/tarvpdv-%1").arg(getuid());
  if (GarantirPastaPrivada(temporaria)) return temporaria;
  const QString pessoal = QDir::homePath() + QStringLiteral("/.tarvpdv");
  if (GarantirPastaPrivada(pessoal)) return pessoal;
  // Nowhere private: a folder of this run only (a second copy is not held off).
  const QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/tarvpdv-XXXXXX"));
  QByteArray caminho = modelo;
  if (::mkdtemp(caminho.data())) return QFile::decodeName(caminho);
  return pessoal;
}

}  // namespace

TInstanciaUnica::TInstanciaUnica(const QString& pasta, QObject* parent) : QObject(parent) {
  const QDir dir(pasta.isEmpty() ? PastaDeExecucao() : pasta);
  fArquivoTrava = dir.filePath(QStringLiteral("tarvpdv.lock"));
  fNomeSocket = dir.filePath(QStringLiteral("tarvpdv.sock"));
}

TInstanciaUnica::~TInstanciaUnica() {
  if (fServidor) fServidor->close();
  // Closing the file lets the lock go; the file itself stays for the next copy.
  if (fTrava >= 0) ::close(fTrava);
}

bool TInstanciaUnica::Primeira() {
  if (fServidor) return true;
  // The lock belongs to the open file, and the system lets it go when the
  // process ends in any way: a copy that died leaves nothing to clean up, and
  // no process list has to be read to tell a stale lock from a live one.
  const int fd = ::open(QFile::encodeName(fArquivoTrava).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  // Where the file system keeps no locks, a copy that answers on the socket
  // still holds this one off.
  {
    QLocalSocket outra;
    outra.connectToServer(fNomeSocket);
    if (outra.waitForConnected(1000)) {
      outra.abort();
      if (fd >= 0) ::close(fd);
      return false;
    }
  }
  // A folder where no lock file can be made does not hold the program off.
  // The file stays empty: the lock is all it is for.
  fTrava = fd;
  fServidor = new QLocalServer(this);
  fServidor->setSocketOptions(QLocalServer::UserAccessOption);
  QLocalServer::removeServer(fNomeSocket);  // a socket left by a copy that died
  connect(fServidor, &QLocalServer::newConnection, this, &TInstanciaUnica::NovaConexao);
  fServidor->listen(fNomeSocket);
  return true;
}

void TInstanciaUnica::NovaConexao() {
  while (QLocalSocket* s = fServidor->nextPendingConnection()) {
    connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    connect(s, &QLocalSocket::readyRead, this, [this, s] {
      // Anything else a peer writes is ignored; a line longer than the
      // request is dropped with the connection.
      if (s->bytesAvailable() > 64) {
        s->abort();
        return;
      }
      if (!s->canReadLine()) return;
      const QByteArray linha = s->readLine();
      if (linha == kPedidoMostrar && AoPedirParaMostrar) AoPedirParaMostrar();
      s->disconnectFromServer();
    });
  }
}

bool TInstanciaUnica::PedirParaMostrar(int esperaMs) {
  QLocalSocket s;
  s.connectToServer(fNomeSocket);
  if (!s.waitForConnected(esperaMs)) return false;
  s.write(kPedidoMostrar);
  const bool ok = s.waitForBytesWritten(esperaMs);
  s.disconnectFromServer();
  if (s.state() != QLocalSocket::UnconnectedState) s.waitForDisconnected(esperaMs);
  return ok;
}

void MostrarJanelaDoPrograma() {
  auto mostrar = [](QWidget* w) {
    if (w->isMinimized()) w->showNormal();
    w->raise();
    w->activateWindow();
  };
  if (const quintptr h = LocalizarJanela(QStringLiteral("Tarv PDV"))) {
    mostrar(reinterpret_cast<QWidget*>(h));
    return;
  }
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) mostrar(w);
}
