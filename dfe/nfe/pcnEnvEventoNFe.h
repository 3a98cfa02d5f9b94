#pragma once
// pcnEnvEventoNFe: TEventoNFe, a batch of NF-e events (up to 20, in sending
// order) and its "envEvento" message.  GerarXML writes the message through
// TGerador (sizes and checks become alerts, never exceptions: the result
// is false when any alert was raised, also one of an earlier call);
// LerXML/LerXMLFromString append one event read from a saved event
// document (procEventoNFe), with its registration; LerFromIni replaces the
// batch by the events of an INI text; ObterNomeArquivo proposes the file
// name of an event document.

#include "dfe/nfe/pcnEventoNFe.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnSignature.h"
#include "voza/base/Exception.h"

namespace pcnEventoNFe {

class TInfEventoCollectionItem {
 public:
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
};
using TInfEventoCollection = pcnNFe::TListaNFe<TInfEventoCollectionItem>;

}  // namespace pcnEventoNFe

// Raised by ObterNomeArquivo.  The MDF-e events have their namesake: this
// one lives in the unit's namespace.
namespace pcnEnvEventoNFe {
TARV_DECLARE_EXCEPTION(EventoException, Exception)
}  // namespace pcnEnvEventoNFe

class TEventoNFe {
 public:
  TGerador Gerador;
  int idLote = 0;
  pcnEventoNFe::TInfEventoCollection Evento;
  QString Versao;  // layout version ("1.00"): versao attributes and verEvento

  // "ID" + event code + key digits + the sequence in two digits.
  static QString GerarId(const pcnEventoNFe::TInfEvento& E);
  // The issuer document written for the event: the CNPJ digits, else the
  // key's; an individual's key (series 920 to 969) keeps the last 11 digits
  // of a 14-digit document, except for the recipient's manifestations.
  static QString DocumentoEmitente(const pcnEventoNFe::TInfEvento& E);

  bool GerarXML();
  bool LerXML(const QString& CaminhoArquivo);
  bool LerXMLFromString(const QString& AXML);
  // INI text, or the name of an INI file; CCe forces every event to be a
  // correction letter.  Always true.
  bool LerFromIni(const QString& AIniString, bool CCe = false);
  // EventoException for a type without a file name.
  QString ObterNomeArquivo(TpcnTpEvento tpEvento) const;

 private:
  void GerarDocumento(const QString& IdCNPJ, const QString& IdCPF, const QString& Documento);
  void GerarDetalhe(const pcnEventoNFe::TInfEvento& E);
};
