#pragma once
// pcnNFe: TNFe, the in-memory form of one NF-e (model 55) or NFC-e (model
// 65) of layout 4.00, also holding the members the layouts 2.00 to 3.10
// need.  A plain tree: TNFe owns one object per group of the layout and one
// owning list (pcnNFeLista.h) per repeated group; every leaf is a typed
// value named after the layout's tag.  The model validates nothing,
// computes nothing and knows no XML: the writer turns it into XML, the
// readers fill it, the document object owns one per document.
//
// Value types: text QString (empty when not set), integer int, decimal(4)
// Currency (ten-thousandths), real double, date-time QDateTime (null when
// not set, distinct from any real moment), enumerations of pcnConversao and
// pcnConversaoNFe.  Groups are members by value, created with their holder
// and never replaced; copying a group (assignment) copies every member and
// every list entry into new entries.  TNFe::Assign copies a whole document
// into the objects this one already owns; operator== compares the whole
// tree member by member.  The group classes share names with the CF-e and
// MDF-e models, so they live in namespace pcnNFe.

#include "dfe/nfe/pcnConversaoNFe.h"
#include "dfe/nfe/pcnNFeDet.h"
#include "dfe/nfe/pcnNFeLista.h"
#include "dfe/nfe/pcnNFeTotal.h"
#include "dfe/nfe/pcnProcNFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnSignature.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace pcnNFe {

// infNFe: the Id and the layout version.
class TInfNFe {
 public:
  QString ID;  // "NFe" + the 44-digit key; set by the writer and the reader

  // The stored version when above 0, else 2.0 (a new document is 2.00).
  double Versao() const { return fVersao > 0 ? fVersao : 2.0; }
  void SetVersao(double Valor) { fVersao = Valor; }
  // versao="4.00": two decimals and a point whatever the regional settings;
  // versao="2.00" while no version is stored.
  QString VersaoStr() const;
  bool operator==(const TInfNFe&) const = default;

 private:
  double fVersao = 0;
};

struct TRefNF {
  int cUF = 0;
  QString AAMM, CNPJ;
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  bool operator==(const TRefNF&) const = default;
};

struct TRefNFP {
  int cUF = 0;
  QString AAMM, CNPJCPF, IE;
  QString modelo;  // the model code as text
  int serie = 0;
  int nNF = 0;
  bool operator==(const TRefNFP&) const = default;
};

struct TRefECF {
  TpcnECFModRef modelo = ECFModRefVazio;
  QString nECF, nCOO;
  bool operator==(const TRefECF&) const = default;
};

// One referenced document: exactly one of the five parts is meant to be filled.
struct TNFrefCollectionItem {
  QString refNFe, refCTe;
  TRefNF RefNF;
  TRefECF RefECF;
  TRefNFP RefNFP;
  bool operator==(const TNFrefCollectionItem&) const = default;
};
using TNFrefCollection = TListaNFe<TNFrefCollectionItem>;

struct TIde {
  int cUF = 0;
  int cNF = 0;
  QString natOp;
  TpcnIndicadorPagamento indPag = ipVista;  // layouts before 4.00
  int modelo = 0;
  int serie = 0;
  int nNF = 0;
  QDateTime dEmi;
  QDateTime dSaiEnt;
  QDateTime hSaiEnt;  // separate time tag of the earliest layout
  TpcnTipoNFe tpNF = tnEntrada;
  TpcnDestinoOperacao idDest = doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TpcnTipoImpressao tpImp = tiSemGeracao;
  TpcnTipoEmissao tpEmis = teNormal;
  int cDV = 0;
  TpcnTipoAmbiente tpAmb = taProducao;
  TpcnFinalidadeNFe finNFe = fnNormal;
  TpcnConsumidorFinal indFinal = cfNao;
  TpcnPresencaComprador indPres = pcNao;
  TpcnProcessoEmissao procEmi = peAplicativoContribuinte;
  QString verProc;
  QDateTime dhCont;
  QString xJust;
  bool operator==(const TIde&) const = default;
};

// The members enderEmit and enderDest share.
struct TEnderecoNFe {
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0;
  int cPais = 0;
  QString xPais, fone;
  bool operator==(const TEnderecoNFe&) const = default;
};

struct TenderEmit : TEnderecoNFe {
  bool operator==(const TenderEmit&) const = default;
};

struct TenderDest : TEnderecoNFe {
  bool operator==(const TenderDest&) const = default;
};

struct TEmit {
  QString CNPJCPF, xNome, xFant;
  TenderEmit EnderEmit;
  QString IE, IEST, IM, CNAE;
  TpcnCRT CRT = crtRegimeNormal;
  bool operator==(const TEmit&) const = default;
};

struct TAvulsa {
  QString CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR;
  QDateTime dEmi;
  Currency vDAR;
  QString repEmi;
  QDateTime dPag;
  bool operator==(const TAvulsa&) const = default;
};

struct TDest {
  QString CNPJCPF, idEstrangeiro, xNome;
  TenderDest EnderDest;
  TpcnindIEDest indIEDest = inContribuinte;
  QString IE, ISUF, IM, Email;
  bool operator==(const TDest&) const = default;
};

// The members retirada and entrega share: the address inline, no country default.
struct TLocalNFe {
  QString CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0;
  int cPais = 0;
  QString xPais, fone, Email, IE;
  bool operator==(const TLocalNFe&) const = default;
};

struct TRetirada : TLocalNFe {
  bool operator==(const TRetirada&) const = default;
};

struct TEntrega : TLocalNFe {
  bool operator==(const TEntrega&) const = default;
};

struct TautXMLCollectionItem {
  QString CNPJCPF;
  bool operator==(const TautXMLCollectionItem&) const = default;
};
using TautXMLCollection = TListaNFe<TautXMLCollectionItem>;

}  // namespace pcnNFe

class TNFe {
 public:
  // The whole tree with its defaults: version not set (reads 2.00), both
  // addresses in 1058 "BRASIL", every other value empty, 0 or the first
  // enumerator except the defaults of the group classes.
  TNFe();
  TNFe(const TNFe&) = delete;
  TNFe& operator=(const TNFe&) = delete;

  // In the layout's order.
  pcnNFe::TInfNFe infNFe;
  pcnNFe::TIde Ide;
  pcnNFe::TEmit Emit;
  pcnNFe::TAvulsa Avulsa;
  pcnNFe::TDest Dest;
  pcnNFe::TRetirada Retirada;
  pcnNFe::TEntrega Entrega;
  pcnNFe::TautXMLCollection autXML;
  pcnNFe::TDetCollection Det;
  pcnNFe::TTotal Total;
  pcnNFe::TTransp Transp;
  pcnNFe::TCobr Cobr;
  pcnNFe::TpagCollection pag;
  pcnNFe::TInfAdic InfAdic;
  pcnNFe::TExporta exporta;
  pcnNFe::TCompra compra;
  pcnNFe::TCana cana;
  pcnNFe::TinfNFeSupl infNFeSupl;
  TSignature signature;
  TProcNFe procNFe;
  pcnNFe::TinfRespTec infRespTec;

  // Makes this document a copy of Source: every group and list, the
  // signature's values and the protocol's values and texts (not the
  // generators).  Shares nothing with Source.
  void Assign(const TNFe& Source);
  // Every member of the tree is equal (generators left out).
  bool operator==(const TNFe& o) const;
  // Fills this document from an NF-e XML text with a reader of its own
  // (pcnNFeR.h); the reader's exceptions reach the caller.
  void SetXMLString(const QString& AValue);
};
