#pragma once
// pcnCFeR: TCFeR fills a TCFe from the XML text of a CF-e: the authorised
// CF-e the SAT returns after a sale, or a stored file loaded for printing.
// A document completed by the SAT (it has <nserieSAT>) replaces the model;
// any other text (input data) is laid over what the model holds.

#include "dfe/pcnLeitor.h"
#include "sat/pcnCFe.h"

class TCFeR {
 public:
  explicit TCFeR(TCFe& AOwner);

  TLeitor Leitor;  // the caller fills Leitor.Arquivo (text already decoded)
  TCFe& CFe;

  // Always true; an impossible date or time, or an item number that is not
  // a number, raises with the model partly filled.
  bool LerXml();

 private:
  void LerItens(QChar Aspas);
};
