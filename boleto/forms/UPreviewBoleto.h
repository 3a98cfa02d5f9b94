#pragma once
// The slip printer's screens: the modal preview of the slips (the report
// preview whose save command writes the PDF under the printer's output file
// name) and the direct printing with an optional print dialog.
// InstalarTelaBoleto puts them behind DefinirTelaBoleto.

#include "boleto/layouts/VOZaBoletoFCFortes.h"
#include "reports/forms/base/UPreviewRelatorio.h"

class QPrinter;

class TfrmPreviewBoleto : public TPreviewRelatorio {
 public:
  TfrmPreviewBoleto(TRelatorio& Relatorio, const QString& ArquivoPDF, QWidget* Pai = nullptr);
  const QString& ArquivoPDF() const { return fArquivoPDF; }
  // Writes the slips as PDF at the output name (or the one given).
  void SalvarPDF(const QString& Arquivo = QString());

 private:
  TRelatorio& fBoletos;
  QString fArquivoPDF;
};

class TTelaBoletoQt : public ITelaBoleto {
 public:
  void Preview(TRelatorio& Relatorio, const QString& ArquivoPDF) override;
  void Imprimir(TRelatorio& Relatorio, const TImpressoraMotorBoleto& Impressora, bool MostrarSetup) override;
  // The printer of the settings: the installed one of that name (case
  // ignored), else the default one; with the copies.
  static void ConfigurarImpressora(QPrinter& Printer, const TImpressoraMotorBoleto& Impressora);
};

void InstalarTelaBoleto();
