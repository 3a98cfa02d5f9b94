#pragma once
// pcnRedeR: TRedeR fills a pcnRede::TRede from a "config" document.

#include "dfe/pcnLeitor.h"
#include "sat/pcnRede.h"

class TRedeR {
 public:
  explicit TRedeR(pcnRede::TRede& AOwner) : Rede(AOwner) {}

  TLeitor Leitor;  // the caller fills Leitor.Arquivo
  pcnRede::TRede& Rede;

  // Always true: a text without "config" leaves the model cleared.
  bool LerXml();
};
