#pragma once
// pcnNFeDet: the item lines of an NF-e (det) with the product (prod) and
// its specific groups: NVE codes, import declarations with their additions,
// export details, batch traceability, new vehicle, medicines, weapons and
// fuel with its CIDE, ICMS and pump-meter subgroups.  The item's taxes are
// pcnNFeImposto.h.  Quantities and amounts are Currency (four decimals);
// the unit prices vUnCom and vUnTrib are doubles and keep more.  A date-time
// that is not set is a null QDateTime.

#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnNFeImposto.h"
#include "dfe/nfe/pcnNFeLista.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace pcnNFe {

struct TNVECollectionItem {
  QString NVE;
  bool operator==(const TNVECollectionItem&) const = default;
};
using TNVECollection = TListaNFe<TNVECollectionItem>;

struct TAdiCollectionItem {
  int nAdicao = 0;
  int nSeqAdi = 0;
  QString cFabricante;
  Currency vDescDI;
  QString nDraw;
  bool operator==(const TAdiCollectionItem&) const = default;
};
using TAdiCollection = TListaNFe<TAdiCollectionItem>;

struct TDICollectionItem {
  QString nDi;
  QDateTime dDi;
  QString xLocDesemb, UFDesemb;
  QDateTime dDesemb;
  TpcnTipoViaTransp tpViaTransp = tvMaritima;
  Currency vAFRMM;
  TpcnTipoIntermedio tpIntermedio = tiContaPropria;
  QString CNPJ, UFTerceiro, cExportador;
  TAdiCollection adi;
  bool operator==(const TDICollectionItem&) const = default;
};
using TDICollection = TListaNFe<TDICollectionItem>;

struct TdetExportCollectionItem {
  QString nDraw, nRE, chNFe;
  Currency qExport;
  bool operator==(const TdetExportCollectionItem&) const = default;
};
using TdetExportCollection = TListaNFe<TdetExportCollectionItem>;

struct TRastroCollectionItem {
  QString nLote;
  Currency qLote;
  QDateTime dFab, dVal;
  QString cAgreg;
  bool operator==(const TRastroCollectionItem&) const = default;
};
using TRastroCollection = TListaNFe<TRastroCollectionItem>;

struct TmedCollectionItem {
  QString cProdANVISA, xMotivoIsencao, nLote;
  Currency qLote;
  QDateTime dFab, dVal;
  Currency vPMC;
  bool operator==(const TmedCollectionItem&) const = default;
};
using TmedCollection = TListaNFe<TmedCollectionItem>;

struct TarmaCollectionItem {
  TpcnTipoArma tpArma = taUsoPermitido;
  QString nSerie, nCano, descr;
  bool operator==(const TarmaCollectionItem&) const = default;
};
using TarmaCollection = TListaNFe<TarmaCollectionItem>;

struct TveicProd {
  TpcnTipoOperacao tpOP = toVendaConcessionaria;
  QString chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, nSerie, tpComb;
  QString nMotor, CMT, dist;
  int anoMod = 0;
  int anoFab = 0;
  QString tpPint;
  int tpVeic = 0;
  int espVeic = 0;
  QString VIN;
  TpcnCondicaoVeiculo condVeic = cvAcabado;
  QString cMod, cCorDENATRAN;
  int lota = 0;
  int tpRest = 0;

  // The printable fuel text of tpComb, computed on every read: codes 1 to
  // 18 ("02" or "2" give "02 - GASOLINA"), anything else tpComb unchanged.
  QString CombDescricao() const;
  bool operator==(const TveicProd&) const = default;
};

struct TCIDE {
  Currency qBCProd, vAliqProd, vCIDE;
  bool operator==(const TCIDE&) const = default;
};

struct TICMSComb {
  Currency vBCICMS, vICMS, vBCICMSST, vICMSST;
  bool operator==(const TICMSComb&) const = default;
};

struct TICMSInter {
  Currency vBCICMSSTDest, vICMSSTDest;
  bool operator==(const TICMSInter&) const = default;
};

struct TICMSCons {
  Currency vBCICMSSTCons, vICMSSTCons;
  QString UFcons;
  bool operator==(const TICMSCons&) const = default;
};

struct Tencerrante {
  int nBico = 0;
  int nBomba = 0;
  int nTanque = 0;
  Currency vEncIni, vEncFin;
  bool operator==(const Tencerrante&) const = default;
};

struct TComb {
  int cProdANP = 0;
  Currency pMixGN;  // layouts before 4.00
  QString descANP;
  Currency pGLP, pGNn, pGNi, vPart;
  QString CODIF;
  Currency qTemp;
  QString UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  bool operator==(const TComb&) const = default;
};

struct TProd {
  QString cProd;
  int nItem = 0;  // the nItem attribute of det, from 1
  QString cEAN, xProd, NCM;
  TNVECollection NVE;  // published right after NCM
  QString EXTIPI, CFOP, uCom;
  Currency qCom;
  double vUnCom = 0;
  Currency vProd;
  QString cEANTrib, uTrib;
  Currency qTrib;
  double vUnTrib = 0;
  Currency vFrete, vSeg, vDesc, vOutro;
  TpcnIndicadorTotal IndTot = itSomaTotalNFe;
  TDICollection DI;
  QString xPed, nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TmedCollection med;
  TarmaCollection arma;
  TComb comb;
  QString nRECOPI, nFCI, CEST;
  TpcnIndEscala indEscala = ieNenhum;
  QString CNPJFab, cBenef;
  bool operator==(const TProd&) const = default;
};

struct TDetCollectionItem {
  TProd Prod;
  TImposto Imposto;
  Currency pDevol;     // impostoDevol
  Currency vIPIDevol;  // IPI of impostoDevol
  QString infAdProd;
  bool operator==(const TDetCollectionItem&) const = default;
};
using TDetCollection = TListaNFe<TDetCollectionItem>;

}  // namespace pcnNFe
