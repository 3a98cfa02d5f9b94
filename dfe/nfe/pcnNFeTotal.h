#pragma once
// pcnNFeTotal: the groups of an NF-e that follow the items: totals (total
// with ICMSTot, ISSQNtot and retTrib), transport (transp), invoice and
// instalments (cobr), payments (pag/detPag with the change vTroco),
// additional information (infAdic), export, purchase, sugar cane, the
// technical contact of the emitting software (infRespTec) and the NFC-e
// supplementary information (infNFeSupl).  Amounts are Currency; the
// sugar-cane quantities are doubles and keep more than four decimals.

#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnNFeLista.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace pcnNFe {

struct TICMSTot {
  Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet;
  Currency vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib;
  bool operator==(const TICMSTot&) const = default;
};

struct TISSQNtot {
  Currency vServ, vBC, vISS, vPIS, vCOFINS;
  QDateTime dCompet;
  Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
  TpcnRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
  bool operator==(const TISSQNtot&) const = default;
};

struct TretTrib {
  Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
  bool operator==(const TretTrib&) const = default;
};

struct TTotal {
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
  bool operator==(const TTotal&) const = default;
};

struct TTransporta {
  QString CNPJCPF, xNome, IE, xEnder, xMun, UF;
  bool operator==(const TTransporta&) const = default;
};

struct TretTransp {
  Currency vServ, vBCRet, pICMSRet, vICMSRet;
  QString CFOP;
  int cMunFG = 0;
  bool operator==(const TretTransp&) const = default;
};

// The members veicTransp and reboque share.
struct TVeiculoNFe {
  QString placa, UF, RNTC;
  bool operator==(const TVeiculoNFe&) const = default;
};

struct TveicTransp : TVeiculoNFe {
  bool operator==(const TveicTransp&) const = default;
};

struct TreboqueCollectionItem : TVeiculoNFe {
  bool operator==(const TreboqueCollectionItem&) const = default;
};
using TreboqueCollection = TListaNFe<TreboqueCollectionItem>;

struct TLacresCollectionItem {
  QString nLacre;
  bool operator==(const TLacresCollectionItem&) const = default;
};
using TLacresCollection = TListaNFe<TLacresCollectionItem>;

struct TVolCollectionItem {
  int qVol = 0;
  QString esp, marca, nVol;
  Currency pesoL, pesoB;  // kg
  TLacresCollection Lacres;
  bool operator==(const TVolCollectionItem&) const = default;
};
using TVolCollection = TListaNFe<TVolCollectionItem>;

struct TTransp {
  TpcnModalidadeFrete modFrete = mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TreboqueCollection Reboque;
  QString vagao, balsa;
  bool operator==(const TTransp&) const = default;
};

struct TFat {
  QString nFat;
  Currency vOrig, vDesc, vLiq;
  bool operator==(const TFat&) const = default;
};

struct TDupCollectionItem {
  QString nDup;
  QDateTime dVenc;
  Currency vDup;
  bool operator==(const TDupCollectionItem&) const = default;
};
using TDupCollection = TListaNFe<TDupCollectionItem>;

struct TCobr {
  TFat Fat;
  TDupCollection Dup;
  bool operator==(const TCobr&) const = default;
};

// One detPag; the layout publishes indPag first.
struct TpagCollectionItem {
  TpcnIndicadorPagamento indPag = ipNenhum;
  TpcnFormaPagamento tPag = fpDinheiro;
  Currency vPag;
  TtpIntegra tpIntegra = tiNaoInformado;
  QString CNPJ;
  TpcnBandeiraCartao tBand = bcVisa;
  QString cAut;
  bool operator==(const TpagCollectionItem&) const = default;
};

// The payments with the change given to the buyer; copying copies vTroco
// and a new entry per payment.
class TpagCollection : public TListaNFe<TpagCollectionItem> {
 public:
  Currency vTroco;
  void Assign(const TpagCollection& Source) { *this = Source; }
  bool operator==(const TpagCollection&) const = default;
};

// The members obsCont and obsFisco share (xCampo is an attribute in the layout).
struct TObservacaoNFe {
  QString xCampo, xTexto;
  bool operator==(const TObservacaoNFe&) const = default;
};

struct TobsContCollectionItem : TObservacaoNFe {
  bool operator==(const TobsContCollectionItem&) const = default;
};
using TobsContCollection = TListaNFe<TobsContCollectionItem>;

struct TobsFiscoCollectionItem : TObservacaoNFe {
  bool operator==(const TobsFiscoCollectionItem&) const = default;
};
using TobsFiscoCollection = TListaNFe<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem {
  QString nProc;
  TpcnIndicadorProcesso indProc = ipSEFAZ;
  bool operator==(const TprocRefCollectionItem&) const = default;
};
using TprocRefCollection = TListaNFe<TprocRefCollectionItem>;

struct TInfAdic {
  QString infAdFisco, infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
  bool operator==(const TInfAdic&) const = default;
};

struct TExporta {
  QString UFembarq, xLocEmbarq;  // the earlier pair of tags
  QString UFSaidaPais, xLocExporta, xLocDespacho;
  bool operator==(const TExporta&) const = default;
};

struct TCompra {
  QString xNEmp, xPed, xCont;
  bool operator==(const TCompra&) const = default;
};

struct TForDiaCollectionItem {
  int dia = 0;
  Currency qtde;
  bool operator==(const TForDiaCollectionItem&) const = default;
};
using TForDiaCollection = TListaNFe<TForDiaCollectionItem>;

struct TDeducCollectionItem {
  QString xDed;
  Currency vDed;
  bool operator==(const TDeducCollectionItem&) const = default;
};
using TDeducCollection = TListaNFe<TDeducCollectionItem>;

struct TCana {
  QString safra, ref;
  TForDiaCollection fordia;
  double qTotMes = 0;
  double qTotAnt = 0;
  double qTotGer = 0;
  TDeducCollection deduc;
  Currency vFor, vTotDed, vLiqFor;
  bool operator==(const TCana&) const = default;
};

struct TinfRespTec {
  QString CNPJ, xContato, email, fone;
  int idCSRT = 0;
  QString hashCSRT;
  bool operator==(const TinfRespTec&) const = default;
};

struct TinfNFeSupl {
  QString qrCode, urlChave;
  bool operator==(const TinfNFeSupl&) const = default;
};

}  // namespace pcnNFe
