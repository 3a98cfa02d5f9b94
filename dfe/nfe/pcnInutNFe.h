#pragma once
// pcnInutNFe: TinutNFe, the request that voids a range of NF-e/NFC-e
// numbers of a series (inutNFe), and its reading back from a saved request
// or processed voiding document.  The identifier is "ID", the state code,
// the year's last two digits, the CNPJ's 14 digits, the model, the series
// (3) and the first and last numbers (9 each).  GerarXML writes the message
// whatever it finds wrong; the problems are the writer's alerts.  The
// service signs the text separately (a Signature is written back only for
// a request read back with one).

#include "dfe/nfe/pcnRetInutNFe.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnSignature.h"

#include <QtCore/QString>

class TinutNFe {
 public:
  TGerador Gerador;
  TLeitor Leitor;
  TRetInutNFe RetInutNFe;
  TSignature signature;

  TpcnTipoAmbiente tpAmb = taHomologacao;
  int cUF = 0;
  int ano = 0;  // two or four digits
  QString CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  QString xJust;
  QString ID;
  QString Versao;

  // Sets ID and writes the message into Gerador.ArquivoFormatoXML; true
  // when no alert was raised.
  bool GerarXML();
  // The digits of ID + "-ped-inu.xml".
  QString ObterNomeArquivo() const;
  bool LerXML(const QString& CaminhoArquivo);
  bool LerXMLFromString(const QString& AXML);

  // The 43-character identifier of the values set.
  QString GerarID() const;
};
