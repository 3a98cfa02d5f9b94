#pragma once
// pcnCFe: TCFe, one CF-e (the electronic sales coupon that a SAT device or
// the MF-e integrator authorises) with every group of the SAT-CF-e layout the
// program uses.  The sale builder fills it, GerarXML writes the sale input
// data for the SAT or the complete document (pcnCFeW), SetXMLString and
// LoadFromFile fill it from an authorised CF-e (pcnCFeR) and the receipts
// read it.
//
// The group classes share their names with the NF-e model and with the
// cancellation model, so they live in namespace pcnCFe.

#include "dfe/pcnConversao.h"
#include "dfe/pcnSignature.h"
#include "voza/base/Currency.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <memory>
#include <vector>

namespace pcnCFe {

// The zero of the emission date-time (the day part of an empty date).
inline QDate DataZeroCFe() { return QDate(1899, 12, 30); }

// A stored document as the lines of a text list joined by CR LF (with a
// final CR LF), kept as bytes; a UTF-8 byte-order mark is dropped.  Raises
// EVOZaArquivoException when the file cannot be read.
QByteArray LerLinhasArquivo(const QString& AFileName);

// Owning list: New/Add create a cleared item, append it and return it;
// Clear and Delete free the items.
template <class T>
class TColecaoCFe {
 public:
  T& New() {
    fItens.push_back(std::make_unique<T>());
    return *fItens.back();
  }
  T& Add() { return New(); }
  T& Items(int i) { return *fItens.at(std::size_t(i)); }
  const T& Items(int i) const { return *fItens.at(std::size_t(i)); }
  T& operator[](int i) { return Items(i); }
  const T& operator[](int i) const { return Items(i); }
  // Replaces the i-th item; the one it replaces is freed.
  void SetItems(int i, std::unique_ptr<T> Item) { fItens.at(std::size_t(i)) = std::move(Item); }
  int Count() const { return int(fItens.size()); }
  void Delete(int i) { fItens.erase(fItens.begin() + i); }
  void Clear() { fItens.clear(); }

  bool operator==(const TColecaoCFe& o) const {
    if (fItens.size() != o.fItens.size()) return false;
    for (std::size_t i = 0; i < fItens.size(); ++i)
      if (!(*fItens[i] == *o.fItens[i])) return false;
    return true;
  }

 private:
  std::vector<std::unique_ptr<T>> fItens;
};

// One stored date-time seen as a day part (dEmi) and a time part (hEmi);
// each setter replaces only its own part, so they can be set in any order.
class TDataHoraCFe {
 public:
  QDate dEmi() const { return fData; }
  QTime hEmi() const { return fHora; }
  void SetdEmi(const QDate& Valor) { fData = Valor.isValid() ? Valor : DataZeroCFe(); }
  void SethEmi(const QTime& Valor) { fHora = Valor.isValid() ? QTime(Valor.hour(), Valor.minute(), Valor.second(), Valor.msec()) : QTime(0, 0); }
  QDateTime DataHora() const { return QDateTime(fData, fHora); }
  void Zerar() {
    fData = DataZeroCFe();
    fHora = QTime(0, 0);
  }
  bool operator==(const TDataHoraCFe&) const = default;

 private:
  QDate fData = DataZeroCFe();
  QTime fHora = QTime(0, 0);
};

// The layouts 0.07 and 0.08, as versao and versaoDadosEnt hold them.
inline const Currency kVersao007 = Currency::FromRaw(700);
inline const Currency kVersao008 = Currency::FromRaw(800);

struct TInfCFe {
  Currency versao;          // layout of the authorised document (0.08)
  Currency versaoDadosEnt;  // layout of the input data; selects the writer's variant
  int versaoSB = 0;         // version of the SAT's basic software
  QString ID;               // the Id attribute; the 44-digit key after reading a SAT document
  void Clear() { *this = TInfCFe(); }
  bool operator==(const TInfCFe&) const = default;
};

class Tide : public TDataHoraCFe {
 public:
  int cUF = 0;
  int cNF = 0;
  int modelo = 0;  // element "mod"
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString CNPJ;    // the software house's CNPJ
  QString signAC;  // the application's signature
  QString assinaturaQRCODE;
  int numeroCaixa = 0;

  void Clear();
  void ClearSessao();
  bool operator==(const Tide&) const = default;
};

struct TenderEmit {
  QString xLgr, nro, xCpl, xBairro, xMun;
  int CEP = 0;
  void Clear() { *this = TenderEmit(); }
  bool operator==(const TenderEmit&) const = default;
};

struct TEmit {
  QString CNPJ, xNome, xFant;
  TenderEmit EnderEmit;
  QString IE, IM;
  TpcnRegTrib cRegTrib = RTSimplesNacional;
  TpcnRegTribISSQN cRegTribISSQN = RTISSNenhum;
  TpcnindRatISSQN indRatISSQN = irSim;
  void Clear() { *this = TEmit(); }
  bool operator==(const TEmit&) const = default;
};

struct TDest {
  QString CNPJCPF, xNome;
  void Clear() { *this = TDest(); }
  bool operator==(const TDest&) const = default;
};

struct TEntrega {
  QString xLgr, nro, xCpl, xBairro, xMun, UF;
  void Clear() { *this = TEntrega(); }
  bool operator==(const TEntrega&) const = default;
};

struct TobsFiscoDetCollectionItem {
  QString xCampoDet, xTextoDet;
  bool operator==(const TobsFiscoDetCollectionItem&) const = default;
};
class TobsFiscoDetCollection : public TColecaoCFe<TobsFiscoDetCollectionItem> {};

struct TProd {
  QString cProd, cEAN, xProd, NCM, CEST, CFOP, uCom;
  bool EhCombustivel = false;
  Currency qCom;
  double vUnCom = 0;  // the one floating value of the model
  Currency vProd;
  TpcnindRegra indRegra = irArredondamento;
  Currency vDesc, vOutro, vItem, vRatDesc, vRatAcr;
  TobsFiscoDetCollection obsFiscoDet;

  void Clear();
  bool operator==(const TProd&) const = default;
};

struct TICMS {
  TpcnOrigemMercadoria orig = oeNacional;
  TpcnCSTIcms CST = cst00;
  TpcnCSOSNIcms CSOSN = csosnVazio;
  Currency pICMS, vICMS;
  void Clear() { *this = TICMS(); }
  bool operator==(const TICMS&) const = default;
};

struct TPIS {
  TpcnCstPis CST = pis01;
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
  void Clear() { *this = TPIS(); }
  bool operator==(const TPIS&) const = default;
};

struct TPISST {
  Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
  void Clear() { *this = TPISST(); }
  bool operator==(const TPISST&) const = default;
};

struct TCOFINS {
  TpcnCstCofins CST = cof01;
  Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
  void Clear() { *this = TCOFINS(); }
  bool operator==(const TCOFINS&) const = default;
};

struct TCOFINSST {
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
  void Clear() { *this = TCOFINSST(); }
  bool operator==(const TCOFINSST&) const = default;
};

struct TISSQN {
  Currency vDeducISSQN, vBC, vAliq, vISSQN;
  int cMunFG = 0;
  QString cListServ, cServTribMun;
  int cNatOp = 0;  // above 0: a service item (ISSQN group instead of ICMS)
  TpcnindIncentivo indIncFisc = iiNao;
  void Clear() { *this = TISSQN(); }
  bool operator==(const TISSQN&) const = default;
};

struct TImposto {
  Currency vItem12741;  // approximate taxes of the item (Law 12.741/2012)
  TICMS ICMS;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  void Clear() { *this = TImposto(); }
  bool operator==(const TImposto&) const = default;
};

struct TDetCollectionItem {
  int nItem = 0;
  TProd Prod;
  TImposto Imposto;
  QString infAdProd;
  void Clear();
  bool operator==(const TDetCollectionItem&) const = default;
};
class TDetCollection : public TColecaoCFe<TDetCollectionItem> {};

struct TICMSTot {
  Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
  bool operator==(const TICMSTot&) const = default;
};

struct TISSQNtot {
  Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
  bool operator==(const TISSQNtot&) const = default;
};

struct TDescAcrEntr {
  Currency vDescSubtot;   // discount on the subtotal
  Currency vAcresSubtot;  // surcharge on the subtotal
  bool operator==(const TDescAcrEntr&) const = default;
};

struct TTotal {
  TICMSTot ICMSTot;
  Currency vCFe;
  TISSQNtot ISSQNtot;
  TDescAcrEntr DescAcrEntr;
  Currency vCFeLei12741;  // approximate taxes of the whole coupon
  void Clear() { *this = TTotal(); }
  bool operator==(const TTotal&) const = default;
};

struct TMPCollectionItem {
  TpcnCodigoMP cMP = mpDinheiro;
  Currency vMP;
  int cAdmC = 0;  // card acquirer code
  bool operator==(const TMPCollectionItem&) const = default;
};

// The payments and the change: Clear also resets vTroco.
class TMPCollection : public TColecaoCFe<TMPCollectionItem> {
 public:
  Currency vTroco;
  void Clear() {
    TColecaoCFe<TMPCollectionItem>::Clear();
    vTroco = Currency();
  }
  bool operator==(const TMPCollection&) const = default;
};

struct TobsFiscoCollectionItem {
  QString xCampo, xTexto;
  bool operator==(const TobsFiscoCollectionItem&) const = default;
};
class TobsFiscoCollection : public TColecaoCFe<TobsFiscoCollectionItem> {};

struct TInfAdic {
  QString infCpl;
  TobsFiscoCollection obsFisco;  // the notes inside infAdic (layouts up to 0.07)
  void Clear() {
    infCpl.clear();
    obsFisco.Clear();
  }
  bool operator==(const TInfAdic&) const = default;
};

}  // namespace pcnCFe

class TCFe {
 public:
  TCFe();
  TCFe(const TCFe&) = delete;
  TCFe& operator=(const TCFe&) = delete;

  QString NomeArquivo;  // file last loaded or saved

  pcnCFe::TInfCFe infCFe;
  pcnCFe::Tide ide;
  pcnCFe::TEmit Emit;
  pcnCFe::TDest Dest;
  pcnCFe::TEntrega Entrega;
  pcnCFe::TDetCollection Det;
  pcnCFe::TTotal Total;
  pcnCFe::TMPCollection Pagto;
  pcnCFe::TInfAdic InfAdic;
  pcnCFe::TobsFiscoCollection obsFisco;  // document-level notes (layout 0.08 and later)
  TSignature signature;

  // Writer options.
  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;
  bool AjustarTagNro = true;

  // The XML text last generated or read (UTF-8 bytes after GerarXML).
  const QByteArray& XMLOriginal() const { return fXMLOriginal; }
  // XMLOriginal when not empty, else the complete document generated now.
  QByteArray AsXMLString();
  void SetAsXMLString(const QByteArray& AValue) { SetXMLString(AValue); }

  void Clear();
  // Clears what belongs to one sale; keeps infCFe, Emit and the fixed part of ide.
  void ClearSessao();
  // The input data for the SAT (ApenasTagsAplicacao) or the complete
  // document, as UTF-8 bytes with the XML declaration; also kept in XMLOriginal.
  QByteArray GerarXML(bool ApenasTagsAplicacao = false);
  // Fills the model from a CF-e (UTF-8 when it declares so, otherwise the
  // system code page); XMLOriginal keeps the text as received.
  void SetXMLString(const QByteArray& AValue);
  bool LoadFromFile(const QString& AFileName);
  bool SaveToFile(const QString& AFileName);
  // Fills the model from an INI file or INI text without clearing it first:
  // missing keys keep the model's values, items, payments and notes are
  // appended.  Any error clears the whole model and answers false.
  bool LoadFromIni(const QString& IniArquivoOuString);

 private:
  QByteArray fXMLOriginal;
};
