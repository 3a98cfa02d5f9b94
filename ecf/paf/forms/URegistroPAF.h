#pragma once
// The PAF-ECF screens of the main menu, registered as its modal dialogs:
// "Cupom Automático", "Conciliação de Dados", "LMF", "Arq. MF", "Arq. MFD"
// and "Espelho MFD", "Arquivo TDM", "ESTOQUE PARCIAL" and "Anexo DIEF"; the
// tax-rate list and record form, the Z-reduction report and the grouping
// screen ("Englobamento") go to the MDI
// registry (when the data module and the registry exist).  They work on the
// main window's (the data module's) connection and the station's printer.

void RegistrarTelasPAF();
