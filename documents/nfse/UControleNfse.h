#pragma once
// The four steps of the NFS-e exchange on the shared connection, each
// committed at its end: load the authorisation file, hand free RPS numbers
// to service items, write the batch file of the waiting services, and
// reconcile the return file.

#include "core/uDTL.h"
#include "documents/nfse/UArquivosNFSe.h"

#include <QtSql/QSqlDatabase>

class TControleNfse {
 public:
  explicit TControleNfse(QSqlDatabase conector = QSqlDatabase()) : fConector(std::move(conector)) {}
  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase c) { fConector = std::move(c); }
  const TEmpresa& Prestador() const { return fPrestador; }
  void SetPrestador(const TEmpresa& p) { fPrestador = p; }
  void SetDisplayLabel(INfseRotulo* rotulo) { fDisplayLabel = rotulo; }
  void SetProgressBar(INfseBarra* barra) { fProgressBar = barra; }

  // The number of new RPS numbers stored.
  int ObterRPS(const QString& arquivo);
  // The number of RPS written; nothing is committed when no file was written.
  int EnviarLoteRPS(const QString& pasta);
  // The number of NFS-e reconciled.
  int ConciliarNFSe(const QString& arquivo);
  // Hands free RPS numbers to the items without number, of one service or
  // (idServico empty) of all; all or nothing.  True when numbers were handed.
  bool AtribuirRPS(const QString& idServico);

  // On the label only; never a box.
  void Informar(const QString& texto);
  void IniciarProgresso(int minimo, int maximo, int posicao);
  void PassoProgresso();

 private:
  void Preparar(AArquivosNFSe& job) const;

  QSqlDatabase fConector;
  INfseRotulo* fDisplayLabel = nullptr;
  INfseBarra* fProgressBar = nullptr;
  TEmpresa fPrestador;
};
