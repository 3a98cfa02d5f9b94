#pragma once
// pmdfeEnvEventoMDFe: TEventoMDFe, the request of an MDF-e event.  GerarXML
// writes the first event of Evento as "eventoMDFe" through a TGerador
// (alerts instead of failures; alerts of an earlier call stay).  LerXML and
// LerXMLFromString append an event read from a stored event or processed
// event; LerFromIni replaces the list with the events of an INI text.

#include "dfe/mdfe/pmdfeEventoMDFe.h"
#include "dfe/pcnGerador.h"
#include "voza/base/Exception.h"

TARV_DECLARE_EXCEPTION(EventoException, Exception)

class TEventoMDFe {
 public:
  TGerador Gerador;
  int idLote = 0;  // carried for the caller; not in the document
  TInfEventoCollection Evento;
  QString Versao;  // layout version of the document ("3.00")

  bool GerarXML();
  bool LerXML(const QString& CaminhoArquivo);
  bool LerXMLFromString(const QString& AXML);
  // Always true; raises only when a date text cannot be read.
  bool LerFromIni(const QString& AIniString);
  // The first event's key + "-can-eve.xml", "-ped-eve.xml" or "-inc-eve.xml";
  // EventoException for other types.
  QString ObterNomeArquivo(TpcnTpEvento tpEvento) const;
};
