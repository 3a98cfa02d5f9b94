#pragma once
// pcnConsReciDFe: the receipt query of an asynchronous batch, for any
// document family: TConsReciDFe writes "consReci" + the group tag ("NFe":
// consReciNFe; "MDFe": consReciMDFe) and TRetConsReciDFe reads the answer
// "retConsReci" + tag with one protocol ("prot" + tag) per document when
// the batch was processed (cStat 104).  TInfREC is the receipt an
// asynchronous submission answers.  The reader answers false when the
// answer element is missing or cannot be read; nothing is raised.

#include "dfe/pcnConversao.h"
#include "dfe/pcnGerador.h"
#include "dfe/pcnLeitor.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <vector>

// The receipt of an asynchronous submission.
struct TInfREC {
  QString nRec;
  QDateTime dhRecbto;
  int tMed = 0;  // average answer time announced, in seconds
};

class TConsReciDFe {
 public:
  // ANameSpace: the whole attribute text ("xmlns=\"...\"").
  TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg);

  TGerador Gerador;
  TpcnTipoAmbiente tpAmb = taHomologacao;
  QString nRec;

  // True when the writer raised no alert.
  bool GerarXML();
  // The digits of nRec + "-ped-rec.xml".
  QString ObterNomeArquivo() const;

 private:
  QString fVersao, fNameSpace, ftagGrupoMsg;
};

struct TProtDFeCollectionItem {
  QString Id;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString chDFe;
  QDateTime dhRecbto;
  QString nProt;
  QString digVal;
  int cStat = 0;
  QString xMotivo;
  QString XMLprotDFe;  // the whole protocol element, tags included
};

class TProtDFeCollection {
 public:
  TProtDFeCollection() = default;
  TProtDFeCollection(const TProtDFeCollection& o) { *this = o; }
  // Copies the items of the other list.
  TProtDFeCollection& operator=(const TProtDFeCollection& o);
  int Count() const { return int(fItens.size()); }
  TProtDFeCollectionItem& Items(int Index) { return *fItens.at(std::size_t(Index)); }
  const TProtDFeCollectionItem& Items(int Index) const { return *fItens.at(std::size_t(Index)); }
  TProtDFeCollectionItem& operator[](int Index) { return Items(Index); }
  TProtDFeCollectionItem& New();
  void Clear() { fItens.clear(); }

 private:
  std::vector<std::unique_ptr<TProtDFeCollectionItem>> fItens;
};

class TRetConsReciDFe {
 public:
  explicit TRetConsReciDFe(const QString& AtagGrupoMsg) : ftagGrupoMsg(AtagGrupoMsg) {}

  TLeitor Leitor;
  QString versao;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  QString nRec;
  int cStat = 0;
  QString xMotivo;
  int cUF = 0;
  int cMsg = 0;
  QString xMsg;
  TProtDFeCollection ProtDFe;

  bool LerXML();

 private:
  QString ftagGrupoMsg;
};
