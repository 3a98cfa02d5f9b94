#pragma once
// The PAF-ECF screens of the main menu.  RegistrarTelasPAF registers the
// modal dialogs ("Cupom Automático", "Conciliação de Dados", "LMF", "Arq.
// MF", "Arq. MFD" and "Espelho MFD", "Arquivo TDM", "ESTOQUE PARCIAL",
// "Anexo DIEF"), which work on the main window's connection and the
// station's printer; RegistrarTelasPAFMDI puts the tax-rate list and record
// form (on the data module's shared query), the Z-reduction report and the
// grouping screen ("Englobamento") into the window registry.

#include <QtSql/QSqlDatabase>

class TConsultasDM1;
class TMDI;

void RegistrarTelasPAF();
void RegistrarTelasPAFMDI(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao);
