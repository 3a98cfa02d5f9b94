#pragma once
// The NF-e and the MDF-e emitters' status windows: one TfrmStatus each,
// shown with the component's status text ("Enviando dados da NFe...",
// "Enviando dados do MDFe...") under the caption "Status do componente
// NF-e" or "Status do componente MDFe" while the emitter works and hidden
// when the component goes idle.  Installed by the program's wiring.

class TfrmStatus;

void InstalarStatusEmissorNFe();
// The window, once a status has shown it (null before).
TfrmStatus* JanelaStatusEmissorNFe();

void InstalarStatusEmissorMDFe();
TfrmStatus* JanelaStatusEmissorMDFe();
