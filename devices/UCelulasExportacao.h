#pragma once
// UCelulasExportacao: what the exports of the reports and of the label
// sheets share about a cell.
//
// CelulaDoTexto reads a printed text as the figure or date it shows, in the
// program's pt-BR form, so that a spreadsheet holds it as a number or a date
// with the printed look as its format: "R$ 1.234,50" (currency, grouped, two
// decimals), "1.234,50$" (the currency sign after the figure), "1.234,567",
// "12,50%", "28/02/2026", "28/02/2026 14:30:05".  A text of several figures
// is no figure: a report prints each in its own text, or cuts its lines in
// columns (TElemento::Colunas), so that each stands in its own cell.  A
// text that only looks like a number is left a text: codes and numbers with
// leading zeros ("00123", "00000001/3"), documents ("123.456.789-01"), a
// phone or a post code, digits without a decimal comma (an id, a barcode),
// unless AInteiros says the text stands where the page prints counts and
// totals.
//
// LargurasNaPagina fits the cells of one row into the page width: cells
// keep their wanted widths while the row fits; a row too wide gives up
// first the room beyond each text, then the widest texts wrap inside their
// cells (never narrower than their longest word, while those fit), so that
// the row never passes the page's edge and no text is hidden.

#include "devices/UArquivosExportacao.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <vector>

TCelulaExportada CelulaDoTexto(const QString& ATexto, bool AInteiros = false);

// The widths (millimetres) of a row's cells within AUtil: AQuer the width
// each cell would take, AUmaLinha the width its text takes on one line,
// AMinimo the narrowest it may wrap to (its longest word).
std::vector<double> LargurasNaPagina(const std::vector<double>& AQuer, const std::vector<double>& AUmaLinha,
                                     const std::vector<double>& AMinimo, double AUtil);

// The device texts are measured on as printed (300 dots an inch).
const QImage& MedidaImpressa();
// The width in millimetres of the longest line of a text in the font, as
// printed (300 dpi).
double LarguraTextoMM(const QString& ATexto, const QFont& AFonte);
// The RTF's own font (Arial 10) as printed.
const QFont& FonteRTF();
// The width of the text's longest word in the font (millimetres).
double LarguraPalavraMM(const QString& ATexto, const QFont& AFonte);
