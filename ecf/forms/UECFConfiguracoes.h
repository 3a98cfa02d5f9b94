#pragma once
// The settings form's fiscal printer hook (ServicosConfiguracoes().ECF)
// served by the station's printer ECFAtual: null while the station has none.

// Installs the hook; app calls it once at start-up.
void InstalarECFConfiguracoes();
