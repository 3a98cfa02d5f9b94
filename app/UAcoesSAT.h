#pragma once
// The entries of the "SAT/MFe" menu of the main window: each works on the
// station's SAT (SATGlobal), asks what it must, and shows the device's answer.

// Puts the eight SAT operations among the main window's actions by their
// entry names (AtualizarSAT1 ... esteFimaFim1).
void InstalarAcoesSAT();

#include <QtCore/QString>

// Runs the SAT operation of the entry (nothing for another name).
void ExecutarAcaoSAT(const QString& entrada);
