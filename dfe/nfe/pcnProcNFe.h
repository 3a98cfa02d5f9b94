#pragma once
// pcnProcNFe: TProcNFe, the tax authority's protocol of one NF-e and the
// builder of the processed document nfeProc: the signed NFe followed by its
// protNFe, the form in which an authorised document is stored and handed
// out.  Every TNFe owns one (procNFe); the web services build their own.
//
// GerarXML joins XML_NFe and XML_prot when the caller gives both (no file is
// read and no member changes).  When both are empty it builds them: the
// document from the file PathNFe, the protocol from the receipt answer
// (PathRetConsReciNFe), the situation answer (PathRetConsSitNFe) or, with
// neither, from the protocol members.  Problems are alerts of Gerador in
// its alert format, never exceptions; GerarXML then returns false and
// writes nothing.  Texts copied from an answer file are kept as they are;
// values of members are escaped before they enter protNFe.  Files are read
// as UTF-8 (a byte-order mark dropped), or as Windows-1252 when they are not
// UTF-8.  Exceptions of the generator or of file reading reach the caller.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TProcNFe {
 public:
  TProcNFe() = default;
  TProcNFe(const TProcNFe&) = delete;
  TProcNFe& operator=(const TProcNFe&) = delete;

  TGerador Gerador;  // receives nfeProc and the alerts; never copied

  QString PathNFe;             // the signed NF-e (file mode)
  QString PathRetConsReciNFe;  // answer of the receipt query (retConsReciNFe)
  QString PathRetConsSitNFe;   // answer of the situation query (retConsSitNFe)

  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString chNFe;
  QDateTime dhRecbto;  // null: not set
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  QString Versao;  // versao of protNFe and nfeProc ("4.00")
  int cMsg = 0;
  QString xMsg;
  QString XML_NFe;   // the signed NF-e, given or loaded from PathNFe
  QString XML_prot;  // the protNFe element, given or built

  // Copies every member but Gerador.
  void Assign(const TProcNFe& Source);
  // Every member but Gerador is equal.
  bool operator==(const TProcNFe& o) const;

  // Builds nfeProc into Gerador.ArquivoFormatoXML (emptied first); true
  // when no alert was raised.  Nothing is written when an alert was raised.
  bool GerarXML();

 private:
  QString LerDocumento();
  QString ProtocoloDoRecibo();
  QString ProtocoloDaSituacao();
  QString ProtocoloDosMembros() const;
};
