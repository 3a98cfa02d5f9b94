/*
 * Gives the receipt report its Qt output: the registered routine builds a QPrinter for each
 * receipt, sets it up with ConfigurarImpressoraExtrato and lets the report's Pintar callback draw
 * on it, through the preview or directly.
 */
#include "sat/forms/VOZaSATExtratoImpressao.h"

#include <QtGui/QPageSize>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrintPreviewDialog>
#include <QtPrintSupport/QPrinter>

void ConfigurarImpressoraExtrato(QPrinter& Impressora, const TVOZaSATExtratoFortes& Extrato, const QSizeF& PaginaMM) {
  if (!Extrato.Impressora.isEmpty()) Impressora.setPrinterName(Extrato.Impressora);
  Impressora.setResolution(96);
  // ExactMatch keeps the roll's own size instead of snapping to a similar standard page.
  Impressora.setPageSize(QPageSize(PaginaMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  Impressora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  // A count of zero or less leaves the printer's own setting.
  if (Extrato.NumCopias() > 0 && Impressora.copyCount() != Extrato.NumCopias())
    Impressora.setCopyCount(Extrato.NumCopias());
  Impressora.setDocName(Extrato.Titulo());
}

void InstalarImpressaoExtratoSAT() {
  TVOZaSATExtratoFortes::RegistrarImpressao(
      [](TVOZaSATExtratoFortes& Extrato, const QSizeF& PaginaMM, const std::function<void(QPainter&)>& Pintar) {
        QPrinter impressora(QPrinter::HighResolution);
        ConfigurarImpressoraExtrato(impressora, Extrato, PaginaMM);
        const auto imprimir = [&](QPrinter* p) {
          QPainter pintor(p);
          // The report is laid out at 96 dots per inch.
          const double escala = p->resolution() / 96.0;
          // At 96 dpi the scale is 1; a printer at 600 dpi gets 6.25, so sizes on paper stay
          // equal.
          pintor.scale(escala, escala);
          Pintar(pintor);
        };
        if (Extrato.MostraPreview) {
          QPrintPreviewDialog previa(&impressora);
          previa.setWindowTitle(Extrato.Titulo());
          // The preview may ask for painting more than once, so Pintar must be repeatable.
          QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, imprimir);
          previa.exec();
          // The preview path ends here, so MostraSetup has no effect with it.
          return;
        }
        if (Extrato.MostraSetup) {
          QPrintDialog dialogo(&impressora);
          if (dialogo.exec() != QDialog::Accepted) return;
        }
        imprimir(&impressora);
      });
}
