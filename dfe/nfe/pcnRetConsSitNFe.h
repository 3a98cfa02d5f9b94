#pragma once
// pcnRetConsSitNFe: TRetConsSitNFe reads the answer to the situation query
// of one NF-e ("retConsSitNFe"): its status, the authorisation protocol
// (protNFe, with the element's own text), the cancellation of the older
// message (infCanc, in TRetCancNFe) and every event registered for the key
// (procEventoNFe, each read by the event reader and kept as its own text).  The
// batch send reads its synchronous answer with it too.  LerXml answers
// false when the answer element is absent or the reading fails; what was
// read stays.

#include "dfe/nfe/pcnProcNFe.h"
#include "dfe/nfe/pcnRetEnvEventoNFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <vector>

class TRetCancNFe {
 public:
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QString chNFE;
  QDateTime dhRecbto;
  QString nProt;
};

// One event of the key: the procEventoNFe element as the answer carried it
// (RetEventoNFe.XML), read by the event reader.
class TRetEventoNFeCollectionItem {
 public:
  TRetEventoNFe RetEventoNFe;
};

class TRetEventoNFeCollection {
 public:
  int Count() const { return int(fItens.size()); }
  TRetEventoNFeCollectionItem& Items(int Index) { return *fItens.at(std::size_t(Index)); }
  const TRetEventoNFeCollectionItem& Items(int Index) const { return *fItens.at(std::size_t(Index)); }
  TRetEventoNFeCollectionItem& operator[](int Index) { return Items(Index); }
  TRetEventoNFeCollectionItem& New() {
    fItens.push_back(std::make_unique<TRetEventoNFeCollectionItem>());
    return *fItens.back();
  }
  TRetEventoNFeCollectionItem& Add() { return New(); }
  void Clear() { fItens.clear(); }

 private:
  std::vector<std::unique_ptr<TRetEventoNFeCollectionItem>> fItens;
};

class TRetConsSitNFe {
 public:
  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString nRec;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  QDateTime dhRecbto;
  QString chNfe;
  TProcNFe protNFe;      // the values of infProt
  QString XMLprotNFe;    // the whole protNFe element
  TRetCancNFe retCancNFe;  // cStat 0 without infCanc
  TRetEventoNFeCollection procEventoNFe;

  bool LerXml();

 private:
  bool Ler();
};
