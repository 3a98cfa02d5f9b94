/*
 * Puts prepared report pages on paper or in a preview window. Both routes set up a QPrinter from
 * the report and then draw through the same page loop, so preview and print match. The output
 * object is handed to the report layer once and is called from there.
 */
#include "dfe/forms/VOZaDFeRelatorioImpressao.h"

#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

namespace {

// ExactMatch keeps an odd size, such as a 73 mm receipt, from being replaced by a similar standard
// paper.
QPageSize Papel(const TRLPaginaPreparada& p) {
  return QPageSize(p.PapelMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

}  // namespace

void ConfigurarImpressoraRelatorio(QPrinter& Impressora, const TRLReport& Relatorio,
                                   const QList<TRLPaginaPreparada>& Paginas) {
  // The printer is picked before the other settings so that they apply to it; an empty name keeps
  // the system's default.
  if (!Relatorio.Impressora.isEmpty()) Impressora.setPrinterName(Relatorio.Impressora);
  Impressora.setResolution(96);
  if (!Paginas.isEmpty()) Impressora.setPageSize(Papel(Paginas.first()));
  Impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  if (Relatorio.Copias > 0) Impressora.setCopyCount(Relatorio.Copias);
  Impressora.setDuplex(QPrinter::DuplexNone);
  Impressora.setDocName(Relatorio.Titulo);
}

void DesenharPaginas(QPrinter& Impressora, const QList<TRLPaginaPreparada>& Paginas) {
  QPainter pintor;
  // If the printer cannot be opened, nothing is drawn and no error is raised.
  if (!pintor.begin(&Impressora)) return;
  for (int i = 0; i < Paginas.size(); ++i) {
    // begin has already opened the first page, on the paper set beforehand. For later pages the
    // size must be set before newPage, which is when it takes effect.
    if (i > 0) {
      Impressora.setPageSize(Papel(Paginas[i]));
      Impressora.newPage();
    }
    pintor.save();
    // The report is laid out at 96 dots per inch.
    const double escala = Impressora.resolution() / 96.0;
    // At 600 dots per inch the factor is 6.25, at 96 it is 1. The save and restore around it keep
    // the scale from multiplying from page to page.
    pintor.scale(escala, escala);
    TRLReport::Desenhar(pintor, Paginas[i]);
    pintor.restore();
  }
  pintor.end();
}

void TRLSaidaImpressora::Imprimir(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) {
  QPrinter impressora(QPrinter::HighResolution);
  ConfigurarImpressoraRelatorio(impressora, Relatorio, Paginas);
  if (Relatorio.MostrarDialogo) {
    // The dialog edits this same printer after the set-up, so the user's choices win over the
    // report's; cancelling prints nothing.
    QPrintDialog dialogo(&impressora);
    if (dialogo.exec() != QDialog::Accepted) return;
  }
  DesenharPaginas(impressora, Paginas);
}

void TRLSaidaImpressora::Visualizar(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) {
  QPrinter impressora(QPrinter::HighResolution);
  ConfigurarImpressoraRelatorio(impressora, Relatorio, Paginas);
  QPrintPreviewDialog previa(&impressora);
  previa.setWindowTitle(Relatorio.CaptionPreview.isEmpty() ? Relatorio.Titulo : Relatorio.CaptionPreview);
  // The preview asks for painting whenever it needs the pages again. Capturing the list by
  // reference works because exec does not return until the window is closed.
  QObject::connect(&previa, &QPrintPreviewDialog::paintRequested,
                   [&Paginas](QPrinter* p) { DesenharPaginas(*p, Paginas); });
  previa.exec();
}

QStringList TRLSaidaImpressora::Impressoras() const { return QPrinterInfo::availablePrinterNames(); }

void InstalarImpressaoRelatorios() {
  // The report layer is given the object's address, so it has to outlive this call; being static,
  // it is also the same object on a repeated call.
  static TRLSaidaImpressora saida;
  TRLReport::RegistrarSaida(&saida);
}
