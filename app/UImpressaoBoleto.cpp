/*
 * Installs the slip printer and its dialog, and tells by dynamic_cast whether the installed ones
 * are the program's own.
 */
#include "app/UImpressaoBoleto.h"

#include "boleto/forms/UPreviewBoleto.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"

void InstalarImpressaoBoleto() {
  DefinirImpressoraBoleto(&TVOZaBoletoFCFortes::Criar);
  InstalarTelaBoleto();
}

bool ImpressoraBoletoDoPrograma() {
  // Reading the factory means taking it out, so it goes back after the test; an empty one gives
  // false.
  TFabricaImpressoraBoleto atual = DefinirImpressoraBoleto(nullptr);
  bool r = false;
  if (atual) r = dynamic_cast<TVOZaBoletoFCFortes*>(atual(nullptr).get()) != nullptr;
  DefinirImpressoraBoleto(std::move(atual));
  return r;
}

bool TelaBoletoDoPrograma() {
  std::unique_ptr<ITelaBoleto> atual = DefinirTelaBoleto(nullptr);
  const bool r = dynamic_cast<TTelaBoletoQt*>(atual.get()) != nullptr;
  DefinirTelaBoleto(std::move(atual));
  return r;
}
