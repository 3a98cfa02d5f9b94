#pragma once
// TEmissorVOZaMonitorMDFe: the MDF-e emitter over the outside VOZaMonitor
// program (setting "NFe"/"EmissorNFe" 2), with the command and answer files
// of the NF-e one: a one-line command in Enviar, the answer named with
// "-resp.txt" in Retorno ("ERRO:" texts or INI documents), the XML a
// command names in Aguardando, half-second polls.  Quoted arguments lose
// their double quotes and line breaks.  The document store is the base's.

#include "documents/uEmissorArquivo.h"
#include "documents/uEmissorMDFe.h"

#include <QtCore/QStringList>

class TEmissorVOZaMonitorMDFe : public TEmissorMDFe {
 public:
  static TEmissorMDFe& GetInstance(QSqlDatabase Conector, uEmissorMDFe::TTipoOperacao TipoOperacao);

  TReturnInteger CancelarMDFe(const QString& motivo) override;
  TReturnInteger EncerrarMDFe(int UF, int Cidade) override;
  TReturnBoolean Enviar(int ALote, bool Imprimir) override;
  TReturnBoolean VerificarMDFe() override;
  bool DuplicidadeMDFe() override;
  TReturnBoolean ConsultaServico() override;
  TReturnInteger ResolverEventoPendente(TpcnTpEvento tipo) override;

  // The section of the send answer that holds the manifest's own outcome.
  static QString SecaoManifesto() { return QStringLiteral("MDFe4"); }

  // The text of the last answer read.
  QStringList sRetorno;

 protected:
  TEmissorVOZaMonitorMDFe() = default;

 private:
  // The processed-event file the monitor named, as the first event answer
  // when it registers that event of the loaded manifest (else none is held).
  void LerRetornoEvento(const QString& arquivo, int tipo);
  // A cancel or closing of the loaded manifest through the monitor, its
  // situation query and its answer's reading (the command is the caller's).
  EmissorMonitor::TEventoMonitor EventoDoManifesto(TpcnTpEvento tipo, const QString& texto);
};
