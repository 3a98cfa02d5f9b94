#pragma once
// One copy of the program per user session.  The first copy holds a lock
// file and listens on a local socket, both in the user's runtime folder
// (XDG_RUNTIME_DIR, a folder only that user can enter; without it a folder
// of this user alone, never one another user made); a second copy finds
// the lock held, asks the first through the socket to bring its window
// forward, and ends.  The lock goes with the process, so a copy that died
// leaves none behind; a first copy that answers on the socket counts as
// running even where the file system keeps no locks.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QLocalServer;

class TInstanciaUnica : public QObject {
  Q_OBJECT
 public:
  // pasta: where the lock and the socket live (the user's runtime folder
  // when empty).
  explicit TInstanciaUnica(const QString& pasta = {}, QObject* parent = nullptr);
  ~TInstanciaUnica() override;

  // True when no other copy runs: this one then holds the lock and listens.
  bool Primeira();
  // From a second copy: asks the first to show its window.  False when the
  // first could not be reached.
  bool PedirParaMostrar(int esperaMs = 2000);

  // Called in the first copy when a second one asks.
  std::function<void()> AoPedirParaMostrar;

  const QString& ArquivoTrava() const { return fArquivoTrava; }
  const QString& NomeSocket() const { return fNomeSocket; }

 private:
  void NovaConexao();

  QString fArquivoTrava;
  QString fNomeSocket;
  int fTrava = -1;  // the locked file, open while this copy runs
  QLocalServer* fServidor = nullptr;
};

// Brings the program's window forward: the first shown window whose title
// holds "Tarv PDV", else every shown top-level window.
void MostrarJanelaDoPrograma();
