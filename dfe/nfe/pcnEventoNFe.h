#pragma once
// pcnEventoNFe: one NF-e event and its registration.  TInfEvento is the
// infEvento of an event (author, key, date, type, sequence) with its
// type-specific data TDetEvento (correction text and conditions of use,
// protocol and justification, the EPEC summary with its recipient, the
// items of an extension request, the substituting key); TRetInfEvento is
// what the authority answered for one event (status, protocol, the
// processed event's text and file).  The vocabulary of the event types:
// the 6-digit code, the short description written into descEvento and the
// display description.
//
// The names repeat in the MDF-e events, so they live in the namespace of
// this unit.

#include "dfe/nfe/pcnNFeLista.h"
#include "dfe/pcnConversao.h"
#include "voza/base/Currency.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

namespace pcnEventoNFe {

// The standard conditions of use of a correction letter.
QString CondicaoUsoPadrao();

class TDestinatario {
 public:
  QString UF;
  QString CNPJCPF;
  QString idEstrangeiro;
  QString IE;
  bool operator==(const TDestinatario&) const = default;
};

class TitemPedidoCollectionItem {
 public:
  int numItem = 0;     // item number in the NF-e
  Currency qtdeItem;   // quantity
  bool operator==(const TitemPedidoCollectionItem&) const = default;
};
using TitemPedidoCollection = pcnNFe::TListaNFe<TitemPedidoCollectionItem>;

class TDetEvento {
 public:
  QString versao;
  QString descEvento;
  QString xCorrecao;
  // An empty text stores the standard conditions of use.
  const QString& xCondUso() const { return fxCondUso; }
  void SetxCondUso(const QString& AValue) { fxCondUso = AValue.isEmpty() ? CondicaoUsoPadrao() : AValue; }
  QString nProt;
  QString xJust;
  int cOrgaoAutor = 0;
  TpcnTipoAutor tpAutor = taEmpresaEmitente;
  QString verAplic;
  QString chNFeRef;
  QDateTime dhEmi;
  TpcnTipoNFe tpNF = tnEntrada;
  QString IE;
  TDestinatario dest;
  Currency vNF;
  Currency vICMS;
  Currency vST;
  TitemPedidoCollection itemPedido;
  QString idPedidoCancelado;  // 54 characters
  bool operator==(const TDetEvento&) const = default;

 private:
  QString fxCondUso;
};

class TInfEvento {
 public:
  QString id;
  // The stored value, or when it is 0 the first two digits of the key (0
  // when they are no number).
  int cOrgao() const;
  void SetcOrgao(int AValue) { fcOrgao = AValue; }
  TpcnTipoAmbiente tpAmb = taProducao;
  QString CNPJ;  // CNPJ, or CPF digits, of the author
  QString chNFe;
  QDateTime dhEvento;
  TpcnTpEvento tpEvento = teNaoMapeado;
  int nSeqEvento = 0;
  QString versaoEvento;
  TDetEvento detEvento;
  // Short description of tpEvento (empty for a type without one).
  QString DescEvento() const;
  // The 6-digit code of tpEvento.
  QString TipoEvento() const;
  // Display description; "Não Definido" for a type without one.
  static QString DescricaoTipoEvento(TpcnTpEvento TipoEvento);
  bool operator==(const TInfEvento&) const = default;

 private:
  int fcOrgao = 0;
};

class TRetchNFePendCollectionItem {
 public:
  QString ChavePend;
  bool operator==(const TRetchNFePendCollectionItem&) const = default;
};
using TRetchNFePendCollection = pcnNFe::TListaNFe<TRetchNFePendCollectionItem>;

class TRetInfEvento {
 public:
  QString Id;
  QString NomeArquivo;  // full name of the saved processed event
  TpcnTipoAmbiente tpAmb = taProducao;
  QString verAplic;
  int cOrgao = 0;
  int cStat = 0;
  QString xMotivo;
  QString chNFe;
  TpcnTpEvento tpEvento = teNaoMapeado;
  QString xEvento;
  int nSeqEvento = 0;
  QString CNPJDest;
  QString emailDest;
  int cOrgaoAutor = 0;
  QDateTime dhRegEvento;
  QString nProt;
  TRetchNFePendCollection chNFePend;
  // The registration's element, or the processed event.
  QString XML;
  bool operator==(const TRetInfEvento&) const = default;
};

}  // namespace pcnEventoNFe
