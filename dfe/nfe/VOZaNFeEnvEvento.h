#pragma once
// VOZaNFeEnvEvento: TNFeEnvEvento sends one batch of NF-e events
// (envEvento, answer retEnvEvento) to the authority's event service:
// cancellations, correction letters, EPEC, the recipient's manifestations,
// extension requests and cancellation by substitution.  The first event
// decides the endpoint: the recipient's manifestations and the NF-e EPEC go
// to the national environment ("AN"), the NFC-e EPEC of São Paulo to its
// own EPEC service, the rest to the state of the key (or the SVC in those
// contingencies).  Each event is signed; the message is checked against the
// batch schema and every event's detail against the schema of its own type
// before anything is sent.  Executar is true when the batch was processed
// (128); each event then takes the registration answered for its key, type
// and sequence, and an event registered (135, 136, 155) gets its processed
// document procEventoNFe, saved as "<Id digits>-procEventoNFe.xml" when
// saving is on.  Files: "<idLote>-ped-eve.xml" and "<idLote>-eve.xml" in
// the event folder.

#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnEnvEventoNFe.h"
#include "dfe/nfe/pcnRetEnvEventoNFe.h"

#include <memory>

class TNFeEnvEvento : public TNFeWebService {
 public:
  TNFeEnvEvento(TVOZaNFe& AOwner, TEventoNFe& AEvento);
  QString ClassName() const override { return QStringLiteral("TNFeEnvEvento"); }
  void Clear() override;

  int idLote = 0;
  int cStat = 0;
  QString xMotivo;
  TpcnTipoAmbiente TpAmb = taHomologacao;
  TRetEventoNFe& EventoRetorno() const { return *fEventoRetorno; }

  // The schema of an event type's detail; schErro for a type without one.
  static TSchemaNFe SchemaDoEvento(TpcnTpEvento tpEvento);

 protected:
  void DefinirServicoEAction() override;
  void DefinirURL() override;
  void DefinirDadosMsg() override;
  void DefinirParamsIntegrador() override;
  // The event folder of the first event's type and author.
  QString PastaArquivosServico() override { return PastaEvento(FCNPJ); }
  bool TratarResposta() override;
  QString GerarMsgLog() override;
  QString GerarPrefixoArquivo() override { return QString::number(idLote); }

 private:
  // The folder of the batch's request and answer.
  QString PastaEvento(const QString& CNPJ) const;
  // The processed event of event i (sent) and answer j.
  QString MontarProcEvento(int i, int j);

  TEventoNFe& FEvento;
  QString FCNPJ;
  std::unique_ptr<TRetEventoNFe> fEventoRetorno;
};
