#pragma once
// pcnNFeImposto: the tax groups of one NF-e item (imposto): ICMS in all its
// situations, the interstate sharing for final consumers (ICMSUFDest), IPI,
// import tax, PIS and COFINS with their tax-substitution groups, and ISSQN.
// Values only: which members a tax situation uses, and whether a group is
// written at all, is the writer's business.  Amounts, bases, rates and
// quantities are Currency (four decimals).  Copying (assignment) copies
// every member, also those the current situation does not use.

#include "dfe/pcnConversao.h"
#include "voza/base/Currency.h"

#include <QtCore/QString>

namespace pcnNFe {

struct TICMS {
  TpcnOrigemMercadoria orig = oeNacional;
  TpcnCSTIcms CST = cst00;
  TpcnCSOSNIcms CSOSN = csosnVazio;
  TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
  Currency pRedBC, vBC, pICMS, vICMS;
  TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
  Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
  QString UFST;
  Currency pBCOp, vBCSTRet, vICMSSTRet;
  TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
  Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif;
  Currency vBCFCP, pFCP, vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST;
  Currency pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet, vICMSSubstituto;
  bool operator==(const TICMS&) const = default;
};

struct TIPI {
  QString clEnq, CNPJProd, cSelo;
  int qSelo = 0;
  QString cEnq;
  TpcnCstIpi CST = ipi00;
  Currency vBC, qUnid, vUnid, pIPI, vIPI;
  bool operator==(const TIPI&) const = default;
};

struct TII {
  Currency vBc, vDespAdu, vII, vIOF;
  bool operator==(const TII&) const = default;
};

struct TPIS {
  TpcnCstPis CST = pis01;
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
  bool operator==(const TPIS&) const = default;
};

struct TPISST {
  Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
  bool operator==(const TPISST&) const = default;
};

struct TCOFINS {
  TpcnCstCofins CST = cof01;
  Currency vBC, pCOFINS, vCOFINS;
  Currency vBCProd;  // held and copied; no layout writes or reads it
  Currency vAliqProd, qBCProd;
  bool operator==(const TCOFINS&) const = default;
};

struct TCOFINSST {
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
  bool operator==(const TCOFINSST&) const = default;
};

struct TISSQN {
  Currency vBC, vAliq, vISSQN;
  int cMunFG = 0;
  QString cListServ;
  TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;  // layout 2.00
  Currency vDeducao, vOutro, vDescIncond, vDescCond;
  TpcnindISSRet indISSRet = iirSim;
  Currency vISSRet;
  TpcnindISS indISS = iiExigivel;
  QString cServico;
  int cMun = 0;
  int cPais = 0;
  QString nProcesso;
  TpcnindIncentivo indIncentivo = iiSim;
  bool operator==(const TISSQN&) const = default;
};

struct TICMSUFDest {
  Currency vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest, vICMSUFDest,
      vICMSUFRemet;
  bool operator==(const TICMSUFDest&) const = default;
};

struct TImposto {
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
  bool operator==(const TImposto&) const = default;
};

}  // namespace pcnNFe
