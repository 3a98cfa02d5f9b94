#pragma once
// UArquivosExportacao: the file formats the previews save beside PDF, CSV,
// text, XML spreadsheet and HTML: an Excel workbook (.xlsx, through
// libxlsxwriter), a rich-text document (.rtf) and Windows metafiles (.wmf),
// the last two written here.
//
// The workbook holds one sheet with one row per line and one text cell per
// text, as the report printed it.  The RTF is one table row per line (the
// cells as wide as the report placed them), its pages separated by page
// breaks, in Arial (code page 1252, other characters as Unicode escapes).
//
// TMetafileWMF is a paint device: what a painter draws on it (texts, lines,
// rectangles, polygons and pictures) becomes the records of a placeable
// Windows metafile in twips (1440 per inch), one metafile per page;
// NovaPagina starts the next one.  Texts are written in code page 1252.
// A report of several pages is saved as one file per page: the first page
// under the chosen name, page N under "<name>_N.wmf".

#include <QtCore/QByteArray>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPaintDevice>

#include <memory>
#include <vector>

// Raises "Não foi possível gerar a planilha Excel." (the library's reason
// goes to the error log).
QByteArray GerarPlanilhaXLSX(const std::vector<QStringList>& ALinhas, const QString& ANomePlanilha);

struct TLinhaRTF {
  QStringList Textos;
  std::vector<double> Larguras;  // millimetres, one per text; empty: the usable width in equal parts
  int Pagina = 1;                // a new page starts where this grows
};
// The document on paper of that size with those margins (millimetres).
QByteArray GerarRTF(const std::vector<TLinhaRTF>& ALinhas, const QSizeF& APapelMM, double AMargemMM);

class TPaintEngineWMF;

class TMetafileWMF : public QPaintDevice {
 public:
  explicit TMetafileWMF(const QSizeF& APaginaMM);
  ~TMetafileWMF() override;
  TMetafileWMF(const TMetafileWMF&) = delete;
  TMetafileWMF& operator=(const TMetafileWMF&) = delete;

  static constexpr int kTwipsPolegada = 1440;
  void NovaPagina();
  // Every page as a metafile (the painter must have ended).
  std::vector<QByteArray> Paginas() const;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric AMetrica) const override;

 private:
  QSizeF fPaginaMM;
  std::unique_ptr<TPaintEngineWMF> fEngine;
};

// TDocumentoHTML is a paint device at 96 pixels per inch: what a painter
// draws on it becomes one HTML page (UTF-8) with every text placed where it
// was drawn, in its font, pictures as embedded PNG images and lines,
// rectangles and polygons in an SVG layer; NovaPagina starts the next
// page, one under the other in the same document.
class TPaintEngineHTML;

class TDocumentoHTML : public QPaintDevice {
 public:
  TDocumentoHTML(const QSizeF& APaginaPixels, const QString& ATitulo);
  ~TDocumentoHTML() override;
  TDocumentoHTML(const TDocumentoHTML&) = delete;
  TDocumentoHTML& operator=(const TDocumentoHTML&) = delete;

  void NovaPagina();
  // The document (the painter must have ended).
  QByteArray Conteudo() const;
  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric AMetrica) const override;

 private:
  QSizeF fPagina;
  QString fTitulo;
  std::unique_ptr<TPaintEngineHTML> fEngine;
};

// The file of each page: the first under AArquivo, page N as "<base>_N.wmf".
QStringList ArquivosPaginasWMF(const QString& AArquivo, int APaginas);
// Writes each page whole (GravarArquivoInteiro).
void GravarPaginasWMF(const QString& AArquivo, const std::vector<QByteArray>& APaginas);
