#pragma once
// uMiniImpressoraFactory: the one place where the program gets a receipt
// printer.  Every call reads the station settings ([MiniImpressora]) and
// builds a new printer of the configured model, which the caller frees.

#include "devices/UMiniImpressora.h"

#include <memory>

class TMiniImpressoraFactory {
 public:
  // The station's printer, or null when it prints no receipts (model 3 or
  // a number above 8).  Errors while creating carry the prefix
  // "TMiniImpressoraFactory.GetAMiniImpressora: ".
  static std::unique_ptr<AMiniImpressora> GetAMiniImpressora();
};
