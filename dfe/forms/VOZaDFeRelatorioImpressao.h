#pragma once
// The printer and preview of the report layer: installed once at start-up,
// they serve every printed document (DANFE, NFC-e receipt, events,
// voidings).  The preview shows the prepared pages; printing goes to the
// report's printer (or the system's), with its copies and, when asked, the
// print dialog first.

#include "dfe/VOZaDFeRelatorio.h"

class QPrinter;

class TRLSaidaImpressora : public TRLSaida {
 public:
  void Imprimir(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) override;
  void Visualizar(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) override;
  QStringList Impressoras() const override;
};

// Registers the printer output with the report layer.
void InstalarImpressaoRelatorios();

// Sets the printer up for the report: printer name, copies, duplex off, the
// paper of the first page, the job's title.
void ConfigurarImpressoraRelatorio(QPrinter& Impressora, const TRLReport& Relatorio,
                                   const QList<TRLPaginaPreparada>& Paginas);
// Draws the pages on the printer (a new paper size for each page).
void DesenharPaginas(QPrinter& Impressora, const QList<TRLPaginaPreparada>& Paginas);
