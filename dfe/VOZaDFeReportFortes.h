#pragma once
// VOZaDFeReportFortes: TDFeReportFortes applies the settings of a printed
// document (TVOZaDFeReport) to a report of the report layer: printer,
// copies and dialogs, margins, the PDF filter and its file, the logo.

#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/VOZaDFeReport.h"

class TDFeReportFortes {
 public:
  // Progress window, print dialog, printer (an installed one of that name,
  // compared without letter case; empty or unknown keeps the current one),
  // duplex off and the copies (when NumCopias > 0).
  static void AjustarReport(TRLReport& FReport, const TVOZaDFeReport& AConfig);
  // The margins of the settings (centimetres) in millimetres.
  static void AjustarMargem(TRLReport& FReport, const TVOZaDFeReport& AConfig);
  // The file of the filter: trimmed; empty raises "Erro ao gerar PDF.
  // Arquivo não informado"; a bare name goes to the program's folder; the
  // folder of a path is created ("Erro ao gerar PDF. Diretório: " + folder
  // + " não pode ser criado").
  static void AjustarFiltroPDF(TRLPDFFilter& PDFFilter, const TVOZaDFeReport& AConfig, const QString& AFile);
  // Clears the picture; loads the file the logo names or, when no such file
  // exists, reads the text itself as image data.  True when a picture loaded.
  static bool CarregarLogo(QImage& ALogoImage, const QString& ALogo);
};
