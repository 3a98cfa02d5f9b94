#pragma once
// IIV, the lines of the inventory list's items, in list order.

#include "export/UBaseFortes.h"
#include "export/uDtoIIV.h"

class TIIV : public UBaseFortes::TBaseEFD {
 public:
  // The list stays the caller's.
  void SetListaIIV(const TListaIIV* lista) { fListaIIV = lista; }
  void Gerar();

 private:
  const TListaIIV* fListaIIV = nullptr;
};
