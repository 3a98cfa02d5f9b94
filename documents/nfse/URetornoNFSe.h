#pragma once
// The two files that come back from the municipality: the RPS authorisation
// file (new RPS numbers with their verification codes, stored in table rps)
// and the NFS-e return file (each NFS-e stored on the service item that
// carries its RPS number, the service then "R" unless it was cancelled).  Every value read reaches
// the database as a bound parameter.

#include "documents/nfse/UArquivosNFSe.h"

#include <QtSql/QSqlDatabase>

// What both readers share: the connection and the file with its lines.
class AArquivoRetornoNFSe : public AArquivosNFSe {
 public:
  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase c) { fConector = std::move(c); }
  QString Arquivo() const { return fArquivo; }
  // Stores the path, checks that the file exists, loads its lines and warns
  // when the header has not the fields of its layout.
  void SetArquivo(const QString& arquivo);

 protected:
  virtual int QtdeCamposCabecalho() const = 0;
  void CarregarLinhas();
  const QString& PrimeiraLinha() const;

  QSqlDatabase fConector;
  QStringList slArquivo;
  QString fArquivo;
};

class TAutorizacao : public AArquivoRetornoNFSe {
 public:
  TAutorizacao();
  TAutorizacaoDTL& Cabecalho() { return *fCabecalho; }
  TListaRegistro& Registros() { return *fRegistros; }
  void LerArquivo();
  void GravarNoBD();

 protected:
  int QtdeCamposCabecalho() const override { return TAutorizacaoDTL::QtdeCampos; }

 private:
  std::unique_ptr<TAutorizacaoDTL> fCabecalho;
  std::unique_ptr<TListaRegistro> fRegistros;
};

class TRecebimento : public AArquivoRetornoNFSe {
 public:
  TRecebimento();
  TRecebimentoDTL& Cabecalho() { return *fCabecalho; }
  TListaNFSe& ListaNFSe() { return *fListaNFSe; }
  void LerArquivo();
  void GravarNoBD();
  // The NFS-e of the last GravarNoBD that belong to cancelled services (or
  // cancelled lines): stored on their lines, never authorising the service,
  // and still valid at the municipality, where they are to be cancelled.
  const QStringList& Avisos() const { return fAvisos; }

 protected:
  int QtdeCamposCabecalho() const override { return TRecebimentoDTL::QtdeCampos; }

 private:
  std::unique_ptr<TRecebimentoDTL> fCabecalho;
  std::unique_ptr<TListaNFSe> fListaNFSe;
  QStringList fAvisos;
};
