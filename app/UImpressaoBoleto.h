#pragma once
// The slip printing the program installs: the report-layout slip printer
// behind DefinirImpressoraBoleto (the printer a slip component is linked
// to) and the slips' preview and print dialog behind DefinirTelaBoleto.
// Apart from UInstalarPrograma.cpp: the slip enumerators share names with
// other units' ones, so this unit compiles on its own.

void InstalarImpressaoBoleto();

// What the seam table looks at (each puts the installed value back).
bool ImpressoraBoletoDoPrograma();
bool TelaBoletoDoPrograma();
