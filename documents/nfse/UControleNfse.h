#pragma once
// The four steps of the NFS-e exchange on the shared connection, each
// committed at its end: load the authorisation file, hand free RPS numbers
// to service items, write the batch file of the waiting services, and
// reconcile the return file.

#include "core/uDTL.h"
#include "documents/nfse/UArquivosNFSe.h"

#include <QtSql/QSqlDatabase>

// The progress operations are those of the file jobs, except that Informar
// writes to the label only and never shows a box.
class TControleNfse : private AArquivosNFSe {
 public:
  explicit TControleNfse(QSqlDatabase conector = QSqlDatabase()) : fConector(std::move(conector)) {}
  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase c) { fConector = std::move(c); }
  const TEmpresa& Prestador() const { return fPrestador; }
  void SetPrestador(const TEmpresa& p) { fPrestador = p; }
  using AArquivosNFSe::SetDisplayLabel;
  using AArquivosNFSe::SetProgressBar;

  // The number of new RPS numbers stored.
  int ObterRPS(const QString& arquivo);
  // The number of RPS written; nothing is committed when no file was written.
  int EnviarLoteRPS(const QString& pasta);
  // The number of NFS-e reconciled.  Those of cancelled services are named
  // by AvisoConciliacao.
  int ConciliarNFSe(const QString& arquivo);
  // What the last ConciliarNFSe must tell the clerk: the NFS-e the
  // municipality issued for services cancelled here, to be cancelled there.
  // Empty: nothing.
  QString AvisoConciliacao() const;
  // Hands free RPS numbers, in ascending order, to the items without number
  // (by service and item) of one service or (idServico empty) of all the
  // services still waiting; cancelled items and items of cancelled services
  // take none.  All or nothing.  True when numbers were handed.
  bool AtribuirRPS(const QString& idServico);

  void Informar(const QString& texto) { AArquivosNFSe::Informar(texto, false); }
  using AArquivosNFSe::IniciarProgresso;
  using AArquivosNFSe::PassoProgresso;

 private:
  void Preparar(AArquivosNFSe& job) const;

  QSqlDatabase fConector;
  TEmpresa fPrestador;
  QStringList fCanceladas;
};
