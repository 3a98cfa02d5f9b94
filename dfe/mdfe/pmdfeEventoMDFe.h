#pragma once
// pmdfeEventoMDFe: the events of an authorised MDF-e (cancellation,
// closing, inclusion of a driver, inclusion of NF-e): the event data
// TInfEvento with its detail TDetEvento, the authority's answer to one event
// TRetInfEvento, and the list of events a request carries.  The request
// TEventoMDFe (pmdfeEnvEventoMDFe) writes the first of them as
// "eventoMDFe"; TRetEventoMDFe (pmdfeRetEnvEventoMDFe) reads events and
// answers back.

#include "dfe/mdfe/pmdfeConversaoMDFe.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnSignature.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <memory>
#include <vector>

// An owning list of event entries: Add and New append a new entry and
// return it; GetItem by 0-based index; SetItem replaces (and frees) one.
template <class T>
class TListaEventoMDFe {
 public:
  TListaEventoMDFe() = default;
  TListaEventoMDFe(const TListaEventoMDFe&) = delete;
  TListaEventoMDFe& operator=(const TListaEventoMDFe&) = delete;
  T& New() {
    fItens.push_back(std::make_unique<T>());
    return *fItens.back();
  }
  T& Add() { return New(); }
  int Count() const { return int(fItens.size()); }
  T& GetItem(int Index) { return *fItens.at(std::size_t(Index)); }
  const T& GetItem(int Index) const { return *fItens.at(std::size_t(Index)); }
  T& operator[](int Index) { return GetItem(Index); }
  const T& operator[](int Index) const { return GetItem(Index); }
  void SetItem(int Index, std::unique_ptr<T> Item) {
    if (Item) fItens.at(std::size_t(Index)) = std::move(Item);
  }
  void Clear() { fItens.clear(); }

 private:
  std::vector<std::unique_ptr<T>> fItens;
};

struct TInfDocCollectionItem {
  int cMunDescarga = 0;
  QString xMunDescarga;
  QString chNFe;
};
using TInfDocCollection = TListaEventoMDFe<TInfDocCollectionItem>;

class TDetEvento {
 public:
  QString descEvento, nProt, xJust, xNome, CPF, xMunCarrega;
  QDate dtEnc;
  int cUF = 0, cMun = 0, cMunCarrega = 0;
  TInfDocCollection infDoc;
};

class TInfEvento {
 public:
  QString Id;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString CNPJCPF;
  QString chMDFe;
  QDateTime dhEvento;
  TpcnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString versaoEvento;
  TDetEvento detEvento;

  // The stored value when not 0, else the key's first two digits (0 when
  // they are not a number).
  int cOrgao() const;
  void SetcOrgao(int Valor) { fcOrgao = Valor; }
  QString DescEvento() const;  // short description by type; empty for other types
  QString TipoEvento() const;  // the code text of tpEvento
  static QString DescricaoTipoEvento(TpcnTpEvento TipoEvento);  // "Não Definido" for other types

 private:
  int fcOrgao = 0;
};

class TRetInfEvento {
 public:
  QString Id;
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo;
  QString chMDFe;
  TpcnTpEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  QString CNPJDest, emailDest;
  QDateTime dhRegEvento;
  QString nProt;
  QByteArray XML;  // the answer's infEvento element
  QString NomeArquivo;
};

class TInfEventoCollectionItem {
 public:
  TInfEvento InfEvento;
  TSignature signature;
  TRetInfEvento RetInfEvento;
};
using TInfEventoCollection = TListaEventoMDFe<TInfEventoCollectionItem>;
