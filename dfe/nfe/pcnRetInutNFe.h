#pragma once
// pcnRetInutNFe: TRetInutNFe reads the authority's answer to a voiding
// request (retInutNFe) or the processed voiding document (ProcInutNFe, the
// signed request followed by the answer).  LerXml answers false when the
// text holds neither retInutNFe nor infInut, or cannot be read.

#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

class TRetInutNFe {
 public:
  TLeitor Leitor;
  QString versao;
  QString Id;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  QString xJust;
  int cUF = 0;
  int ano = 0;
  QString CNPJ;
  int Modelo = 0;
  int Serie = 0;
  int nNFIni = 0;
  int nNFFin = 0;
  QDateTime dhRecbto;
  QString nProt;

  bool LerXml();
};
