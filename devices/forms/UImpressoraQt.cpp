/*
 * Prints text through a QPainter on one QPrinter that lives as long as the object. The painter
 * exists only from IniciarDocumento to FinalizarDocumento, and NovaPagina belongs between the two.
 * The chosen font is kept apart from the painter, so it can be set and measured before a document
 * starts and is applied when one does.
 */
#include "devices/forms/UImpressoraQt.h"

#include "core/UFontesImpressao.h"
#include "devices/VOZaDevice.h"
#include "voza/base/Exception.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>

#include <cmath>

TImpressoraQt::TImpressoraQt(const QString& AArquivoPdf)
    : fArquivoPdf(AArquivoPdf), fPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  fFonte = QFont(FamiliaImpressa(QStringLiteral("MS Gothic")));
  fFonte.setPointSize(8);
  fFonte.setStyleHint(QFont::TypeWriter);
  if (!fArquivoPdf.isEmpty()) {
    fPrinter->setOutputFormat(QPrinter::PdfFormat);
    fPrinter->setOutputFileName(fArquivoPdf);
  }
}

TImpressoraQt::~TImpressoraQt() {
  // Closes a document left open, without the error check of FinalizarDocumento, since a destructor
  // must not throw.
  if (fPainter && fPainter->isActive()) fPainter->end();
}

void TImpressoraQt::SelecionarImpressora(int AIndice) {
  TImpressoraSistema::SelecionarImpressora(AIndice);
  // With a PDF file there is no device to choose; the base class has still been given the index.
  if (!fArquivoPdf.isEmpty()) return;
  const QStringList nomes = Impressoras();
  QString nome;
  if (AIndice >= 0 && AIndice < nomes.size()) {
    nome = nomes[AIndice];
  } else {
    // An index outside the list, such as -1, falls back to the spooler's default, and to Qt's
    // default when that index is out of range too.
    const int padrao = Spooler().ImpressoraPadrao();
    nome = padrao >= 0 && padrao < nomes.size() ? nomes[padrao] : QPrinterInfo::defaultPrinterName();
  }
  fPrinter->setPrinterName(nome);
}

void TImpressoraQt::IniciarDocumento() {
  fPainter = std::make_unique<QPainter>();
  if (!fPainter->begin(fPrinter.get())) {
    // DefinirFonte and DesenharTexto take a set pointer to mean an open document, so a painter
    // that failed to start must not stay.
    fPainter.reset();
    throw Exception(QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\".")
                        .arg(fArquivoPdf.isEmpty() ? fPrinter->printerName() : fArquivoPdf));
  }
  // Binding the font to the printer makes its point size follow the printer's resolution, not the
  // screen's.
  fPainter->setFont(QFont(fFonte, fPrinter.get()));
}

void TImpressoraQt::NovaPagina() {
  if (!fPrinter->newPage()) throw Exception(QStringLiteral("Não foi possível começar uma nova página."));
}

void TImpressoraQt::FinalizarDocumento() {
  if (fPainter && fPainter->isActive() && !fPainter->end())
    throw Exception(QStringLiteral("A impressora recusou o documento."));
  fPainter.reset();
}

int TImpressoraQt::AlturaPagina() {
  // Measured in device pixels of the printable area, the same unit as the Y of DesenharTexto.
  return fPrinter->pageLayout().paintRectPixels(fPrinter->resolution()).height();
}

void TImpressoraQt::DefinirFonte(const QString& AFace, int ATamanho, int AEstilo) {
  fFonte = QFont(FamiliaImpressa(AFace));
  fFonte.setStyleHint(QFont::TypeWriter);
  fFonte.setPointSize(ATamanho);
  fFonte.setBold(AEstilo & efNegrito);
  fFonte.setItalic(AEstilo & efItalico);
  fFonte.setUnderline(AEstilo & efSublinhado);
  fFonte.setStrikeOut(AEstilo & efTachado);
  if (fPainter) fPainter->setFont(QFont(fFonte, fPrinter.get()));
}

int TImpressoraQt::AlturaFonte() {
  // Gives the height in device pixels as a negative number: 8 points at 600 dpi are 66.67, so the
  // result is -67.
  return -static_cast<int>(std::lround(fFonte.pointSizeF() * fPrinter->resolution() / 72.0));
}

void TImpressoraQt::DesenharTexto(int X, int Y, const QString& ATexto) {
  if (!fPainter) return;
  const QFontMetrics m(fPainter->font(), fPrinter.get());
  // drawText places the baseline, so the ascent is added to make Y the top of the line.
  fPainter->drawText(X, Y + m.ascent(), ATexto);
}
