#pragma once
// TEmissorVOZaNFe: the NF-e emitter that talks to the authority's web
// services through the shared NF-e component (setting "NFe"/"EmissorNFe" 0):
// the argument checks, the events, and the component's answers turned into
// the result records.  Transport, signature and schema errors of the
// component are raised to the caller (ConsultaServico reports them).

#include "documents/uEmissorNFe.h"

class TEmissorVOZaNFe : public TEmissorNFe {
 public:
  // Creates the singleton when there is none, checks the folders and the
  // certificate (unless mailing) and configures the shared objects.
  static TEmissorNFe& GetInstance(uEmissorNFe::TTipoVendaXML TipoVenda, QSqlDatabase Conector, uEmissorNFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarNFe(const QString& motivo) override;
  TReturnInteger CartaCorrecaoEletronica(int nSeqEvento, const QString& texto) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir, bool Sincrono) override;
  TReturnBoolean InutilizarSequencia(const QString& ACNPJ, const QString& AJustificativa, int AModelo, int ASerie,
                                     int ANumeroInicial, int ANumeroFinal) override;
  TReturnBoolean VerificarNFe() override;
  bool DuplicidadeNFe() override;
  TReturnBoolean ConsultaServico() override;

  // Whether the last Enviar went synchronously (the states "SP", "GO" and
  // "BA" are always sent asynchronously).
  bool UltimoEnvioSincrono() const { return fUltimoSincrono; }

 protected:
  TEmissorVOZaNFe() = default;

 private:
  bool fUltimoSincrono = false;
};
