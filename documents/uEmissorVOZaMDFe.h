#pragma once
// TEmissorVOZaMDFe: the MDF-e emitter that talks to the authority's web
// services through the shared MDF-e component (setting "NFe"/"EmissorNFe"
// 0): manifests are always sent asynchronously, cancellations and closings
// go as events.  Transport, signature and schema errors of the component
// are raised to the caller (ConsultaServico reports them).

#include "documents/uEmissorMDFe.h"
#include "documents/uEnviosNFe.h"

class TEmissorVOZaMDFe : public TEmissorMDFe {
 public:
  // Creates the singleton when there is none, checks the folders and the
  // certificate (unless mailing) and configures the shared objects.
  static TEmissorMDFe& GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarMDFe(const QString& motivo) override;
  TReturnInteger EncerrarMDFe(int UF, int Cidade) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir) override;
  TReturnBoolean VerificarMDFe() override;
  bool DuplicidadeMDFe() override;
  TReturnBoolean ConsultaServico() override;
  TReturnInteger ResolverEventoPendente(TpcnTpEvento tipo) override;

 protected:
  TEmissorVOZaMDFe() = default;

 private:
  // Sends the one event of the batch under the record of events; the first
  // answer as the result.  One sent before without an answer is asked for
  // first; a lost answer or a duplicate (631, and 218 for a cancel) is
  // settled by the events the authority holds of the manifest.
  TReturnInteger EnviarEvento();
  // The steps of that event of the manifest through the web services.
  TPassosEvento Passos(TpcnTpEvento tipo, const QString& chave, const QString& texto);
  // The manifest's situation asked for the event of that kind: its cStat
  // when registered there (taken as the event's answer), 0 when not there,
  // -1 without an answer that says.
  int EventoNaSefaz(const QString& chave, TpcnTpEvento tipo, QString& motivo);
};
