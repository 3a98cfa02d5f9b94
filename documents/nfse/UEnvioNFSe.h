#pragma once
// The RPS batch writer: gathers the services waiting to be sent, turns each
// service item into one RPS line, marks the services as sent ("E") and
// writes the file "RPS_de_<first>_a_<last>.txt".
//
// The marks are made inside the connection's open transaction and are not
// committed here: the caller commits once the file is written, and rolls
// back otherwise (TControleNfse.EnviarLoteRPS).  A failed gathering rolls
// the connection back itself.

#include "core/uDTL.h"
#include "documents/nfse/UArquivosNFSe.h"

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

  QSqlDatabase fConector;
  std::unique_ptr<TEnvioDTL> fCabecalho;
  std::unique_ptr<TListaRPS> fListaRPS;
  TEmpresa fPrestador;
};

// The taxation regime written for the provider's ISS setting (1 to 7);
// raises "Informe o regime tributário do prestador" for any other.
TRegimeTributacao RegimeDoPrestador(int tributacaoIss);
