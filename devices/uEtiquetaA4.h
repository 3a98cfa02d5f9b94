#pragma once
// uEtiquetaA4: the A4 label sheets.  One record is one label of the chosen
// style: the shelf label ("Gondola": name, barcode digits, product number,
// the price as a plain number in large type and the store's logo) or the
// product label ("Etiqueta": name, the price as currency and the drawn
// barcode of the code, in the symbology that holds it: uSimbologiaEtiqueta).  A page is A4 portrait with 8 mm margins and three columns of
// 64.56 mm; each label is a detail band of 0.26 mm and the style's band
// (24.08 mm or 26.19 mm, taller when the name needs more lines), and labels
// fill a column top to bottom before the next column.
//
// The drawing goes to any paged device whose painting origin is the
// page's top left corner (the preview's printer, a PDF writer); the
// exports write the records as PDF, CSV (","), plain text, XML spreadsheet,
// HTML, Excel or RTF (a header row and one row per label), or the sheets as
// Windows metafiles (one file per page), each file through the program's
// whole-file writer.

#include "devices/uImpressaoEtiquetas.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

enum TEstiloEtiquetaA4 : int { eaGondola = 0, eaEtiqueta = 1 };

enum TFormatoExportacao : int { fePDF, feCSV, feTexto, feXML, feHTML, feExcel, feRTF, feWMF };

class TRelatorioEtiquetaA4 {
 public:
  TEstiloEtiquetaA4 Estilo = eaGondola;
  QList<TItemImpressao> Registros;
  // The shelf label's picture: PastaAplicacao() + "Imagens/logo.bmp" unless set.
  QString ArquivoLogo;

  // Draws every page on the device (new pages as needed); the number of pages.
  int Desenhar(QPagedPaintDevice& ADispositivo) const;
  // The same on any device; ANovaPagina starts the next page.
  int Desenhar(QPaintDevice& ADispositivo, const std::function<void()>& ANovaPagina) const;
  // The labels one column of a page holds for the style (names of one line).
  int EtiquetasPorColuna() const;
  void Exportar(TFormatoExportacao AFormato, const QString& AArquivo) const;

  // The texts of a record: the shelf label's price (plain, "1234,5") and the
  // product label's price (currency, "R$ 1.234,50").
  static QString PrecoGondola(const TItemImpressao& AItem);
  static QString PrecoEtiqueta(const TItemImpressao& AItem);

 private:
  // Draws one label with its top left corner at (x, y) millimetres; its height in millimetres.
  double DesenharEtiqueta(QPainter& p, double AResolucao, double x, double y, const TItemImpressao& AItem,
                          bool ADesenhar) const;
};
