#pragma once
// pcnCFeCanc: TCFeCanc, the cancellation of a CF-e: the request sent to the
// SAT (the key of the CF-e to cancel) and the cancellation CF-e it answers
// with.  Written by pcnCFeCancW, read by pcnCFeCancR.  The group classes are
// separate from their namesakes of pcnCFe and hold fewer fields.

#include "dfe/pcnSignature.h"
#include "sat/pcnCFe.h"
#include "voza/base/Currency.h"

namespace pcnCFeCanc {

struct TInfCFe : pcnCFe::TDataHoraCFe {  // dEmi/hEmi: date and time of the cancellation
  double versao = 0;  // layout version
  QString ID;
  QString chCanc;  // key of the CF-e being cancelled
  // The cancellation date-time is kept as it was.
  void Clear() {
    versao = 0;
    ID.clear();
    chCanc.clear();
  }
  bool operator==(const TInfCFe&) const = default;
};

class Tide : public pcnCFe::TDataHoraCFe {
 public:
  int cUF = 0;
  int cNF = 0;
  int modelo = 0;
  int nserieSAT = 0;
  int nCFe = 0;
  int cDV = 0;
  QString CNPJ;
  QString signAC;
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
  void Clear() { *this = TEmit(); }
  bool operator==(const TEmit&) const = default;
};

struct TDest {
  QString CNPJCPF;
  // The recipient's number is kept: the reader sets it from every answer
  // that carries a dest group.
  void Clear() {}
  bool operator==(const TDest&) const = default;
};

struct TTotal {
  Currency vCFe;
  void Clear() { vCFe = Currency(); }
  bool operator==(const TTotal&) const = default;
};

struct TobsFiscoCollectionItem {
  QString xCampo, xTexto;
  bool operator==(const TobsFiscoCollectionItem&) const = default;
};
class TobsFiscoCollection : public pcnCFe::TColecaoCFe<TobsFiscoCollectionItem> {};

struct TInfAdic {
  TobsFiscoCollection obsFisco;
  void Clear() { obsFisco.Clear(); }
  bool operator==(const TInfAdic&) const = default;
};

}  // namespace pcnCFeCanc

class TCFeCanc {
 public:
  TCFeCanc();
  TCFeCanc(const TCFeCanc&) = delete;
  TCFeCanc& operator=(const TCFeCanc&) = delete;

  QString NomeArquivo;
  pcnCFeCanc::TInfCFe infCFe;
  pcnCFeCanc::Tide ide;
  pcnCFeCanc::TEmit Emit;
  pcnCFeCanc::TDest Dest;
  pcnCFeCanc::TTotal Total;
  pcnCFeCanc::TInfAdic InfAdic;
  TSignature signature;

  bool RetirarAcentos = true;
  bool RetirarEspacos = true;
  bool IdentarXML = false;
  int TamanhoIdentacao = 3;

  // The text last generated or read, in the system code page.
  const QByteArray& XMLOriginal() const { return fXMLOriginal; }
  QByteArray AsXMLString();
  void SetAsXMLString(const QByteArray& AValue) { SetXMLString(AValue); }

  void Clear();
  void ClearSessao();
  // The request (ApenasTagsAplicacao) or the complete cancellation document,
  // XML declaration included, in the system code page.
  QByteArray GerarXML(bool ApenasTagsAplicacao = false);
  void SetXMLString(const QByteArray& AValue);
  bool LoadFromFile(const QString& AFileName);
  bool SaveToFile(const QString& AFileName);

 private:
  QByteArray fXMLOriginal;
};
