#pragma once
// pmdfeEventoMDFe: the events of an authorised MDF-e (cancellation,
// closing, inclusion of a driver, inclusion of NF-e): the event data
// TInfEvento with its detail TDetEvento, the authority's answer to one event
// TRetInfEvento, and the list of events a request carries.  The request
// TEventoMDFe (pmdfeEnvEventoMDFe) writes the first of them as
// "eventoMDFe"; TRetEventoMDFe (pmdfeRetEnvEventoMDFe) reads events and
// answers back.

#include "dfe/mdfe/pmdfeConversaoMDFe.h"
#include "dfe/mdfe/pmdfeLista.h"
#include "dfe/pcnConversao.h"
#include "dfe/pcnSignature.h"

#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>


// The owning list of the event entries.
template <class T>
using TListaEventoMDFe = pmdfeMDFe::TColecao<T>;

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
