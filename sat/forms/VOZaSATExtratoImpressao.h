#pragma once
// The printer and preview of the report CF-e receipt: installed once at
// start-up, they serve every TVOZaSATExtratoFortes of the program.

#include "sat/VOZaSATExtratoFortes.h"

class QPrinter;

// Registers the printing routine: the station's printer (Impressora, when
// named), the print dialog when MostraSetup, the preview when MostraPreview,
// NumCopias copies, the paper of the receipt's width.
void InstalarImpressaoExtratoSAT();

// Sets the printer up for the receipt (page, copies, named printer).
void ConfigurarImpressoraExtrato(QPrinter& Impressora, const TVOZaSATExtratoFortes& Extrato, const QSizeF& PaginaMM);
