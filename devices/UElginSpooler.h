#pragma once
// UElginSpooler: the spooler printer of the model "Elgin Spooler", the exact
// twin of TSpooler.

#include "devices/uSpoolerFuncoes.h"

class TElginSpooler : public TSpooler {
 public:
  using TSpooler::TSpooler;
};
