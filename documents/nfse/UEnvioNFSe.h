#pragma once
// The RPS batch writer: gathers the services waiting to be sent, turns each
// numbered service item into one RPS line (a cancelled one into the
// cancelled-RPS line), marks the services as sent ("E"), or as cancelled
// ("C") when every RPS of the service went as cancelled, and writes the
// file "RPS_de_<first>_a_<last>.txt".  A service waits for a later batch
// while a line to be issued has no RPS number yet.
//
// The marks are made inside the connection's open transaction and are not
// committed here: the caller commits once the file is written, and rolls
// back otherwise (TControleNfse.EnviarLoteRPS).  A failed gathering rolls
// the connection back itself.

#include "core/uDTL.h"
#include "documents/nfse/UArquivosNFSe.h"

#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>

class TEnvio : public AArquivosNFSe {
 public:
  TEnvio();
  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase c) { fConector = std::move(c); }
  TEnvioDTL& Cabecalho() { return *fCabecalho; }
  TListaRPS& ListaRPS() { return *fListaRPS; }
  const TEmpresa& Prestador() const { return fPrestador; }
  void SetPrestador(const TEmpresa& p) { fPrestador = p; }

  void LerNoBD();
  // Writes the batch into Pasta (which ends with a path separator); false
  // when there was nothing to write.
  bool GravarArquivo(const QString& Pasta);
  // The name of the batch file of the gathered RPS.
  QString NomeArquivo() const;

 private:
  void LerServicos();
  // The services' status from "A" to status; refused when one was changed meanwhile.
  void MarcarServicos(const QVariantList& ids, const QString& status);

  QSqlDatabase fConector;
  std::unique_ptr<TEnvioDTL> fCabecalho;
  std::unique_ptr<TListaRPS> fListaRPS;
  TEmpresa fPrestador;
};

// The taxation regime written for the provider's ISS setting (1 to 7);
// raises "Informe o regime tributário do prestador" for any other.
TRegimeTributacao RegimeDoPrestador(int tributacaoIss);
