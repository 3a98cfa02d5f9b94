#pragma once
// pcnCFeCancR: TCFeCancR fills a TCFeCanc from the SAT's cancellation answer
// or from a stored cancellation file.  The model is cleared first.

#include "dfe/pcnLeitor.h"
#include "sat/pcnCFeCanc.h"

class TCFeCancR {
 public:
  explicit TCFeCancR(TCFeCanc& AOwner);

  TLeitor Leitor;  // the caller fills Leitor.Arquivo
  TCFeCanc& CFeCanc;

  // Always true; an impossible date or time raises with the model partly filled.
  bool LerXml();
};
