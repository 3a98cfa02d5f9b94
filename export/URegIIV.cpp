/*
 * Collects the items' lines anew on each call; without a list, none.
 */
#include "export/URegIIV.h"

void TIIV::Gerar() {
  fLinhas.clear();
  if (!fListaIIV) return;
  for (const auto& item : *fListaIIV) fLinhas << item->GetRegistros();
}
