#pragma once
// The NF-e emitter's status window: one TfrmStatus of its own, shown with
// the component's status text ("Enviando dados da NFe...") while the
// emitter works and hidden when the component goes idle.  Installed by the
// program's wiring.

class TfrmStatus;

void InstalarStatusEmissorNFe();
// The window, once a status has shown it (null before).
TfrmStatus* JanelaStatusEmissorNFe();
