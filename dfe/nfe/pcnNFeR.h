#pragma once
// pcnNFeR: TNFeR fills a TNFe from the XML text of an NF-e or NFC-e of
// layout 2.00 to 4.00, alone or inside an nfeProc.  It is the writer's
// inverse and works on the text through TLeitor (no tree): groups by level
// and occurrence, fields by name.  Members whose group is absent keep their
// values; an absent tag inside a read group gives its empty value; unknown
// codes give the converter's first value.  The items are read each from its
// own text.
//
// Raises "Não encontrei o atributo: Id" and "Não encontrei o atributo:
// versao" when the document cannot be identified, and the field reader's
// conversion errors (impossible dates, a non-integer nItem, retTransp cMunFG
// or forDia dia); what was read before the error stays filled.

#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnLeitor.h"

class TNFeR {
 public:
  explicit TNFeR(TNFe& AOwner) : NFe(AOwner) {}

  TLeitor Leitor;
  TNFe& NFe;

  // Reads Leitor.Arquivo into NFe; true when it completes.
  bool LerXml();

 private:
  void LerIde();
  void LerPartes();
  void LerItens();
  void LerProd(pcnNFe::TDetCollectionItem& d);
  void LerImposto(pcnNFe::TDetCollectionItem& d);
  void LerTotalTransp();
  void LerCobrPag();
  void LerFechamento();

  QChar Aspas;
};
