#pragma once
// pmdfeProcMDFe: TProcMDFe, the tax authority's protocol of one MDF-e and
// the builder of the processed document mdfeProc: the signed MDFe followed
// by its protMDFe.  Every TMDFe owns one (procMDFe); the situation answer
// owns one (protMDFe); the web services build their own for a composition.
//
// GerarXML joins XML_MDFe and XML_Prot when the caller gives both.  When
// both are empty it builds them: the document from the file PathMDFe, the
// protocol from the receipt answer (PathRetConsReciMDFe), the situation
// answer (PathRetConsSitMDFe) or, with neither, from the members.  Problems
// are alerts of Gerador, never exceptions; GerarXML then returns false and
// writes nothing.  Texts copied from an answer are kept as they are; member
// values are escaped before they enter protMDFe.  A document without an
// "<MDFe xmlns" element, and both answer paths at once, are refused with an
// alert.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

// A stored MDF-e document or answer as text: UTF-8 (a byte-order mark
// dropped), else Windows-1252.  Raises EVOZaDFeException when it cannot be read.
QString LerArquivoXMLMDFe(const QString& Caminho);

class TProcMDFe {
 public:
  TProcMDFe() = default;
  TProcMDFe(const TProcMDFe&) = delete;
  TProcMDFe& operator=(const TProcMDFe&) = delete;

  TGerador Gerador;  // receives mdfeProc and the alerts

  QString PathMDFe;             // the signed MDF-e (file mode)
  QString PathRetConsReciMDFe;  // answer of the receipt query
  QString PathRetConsSitMDFe;   // answer of the situation query

  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString chMDFe;
  QDateTime dhRecbto;  // null: not set
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  QString Versao;  // versao of mdfeProc and of a composed protMDFe ("3.00")
  int cMsg = 0;
  QString xMsg;
  QString XML_MDFe;  // the signed MDF-e, given or loaded from PathMDFe
  QString XML_Prot;  // the protMDFe element, given or built

  // Copies the protocol fields and texts (not Gerador).
  void Assign(const TProcMDFe& Source);
  // Every member but Gerador is equal.
  bool operator==(const TProcMDFe& o) const;

  // Builds mdfeProc into Gerador.ArquivoFormatoXML; true when no alert was raised.
  bool GerarXML();
  // The protMDFe element of the fields, its versao attribute the given one
  // (Versao when empty); the receipt time carries the UTC offset of the
  // manifest's state.
  QString ProtocoloDosMembros(const QString& AVersao = QString()) const;

 private:
  QString LerDocumento();
  QString ProtocoloDoRecibo();
  QString ProtocoloDaSituacao();
};
