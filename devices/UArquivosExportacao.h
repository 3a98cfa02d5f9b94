#pragma once
// UArquivosExportacao: the file formats the previews save beside PDF, CSV,
// text, XML spreadsheet and HTML: an Excel workbook (.xlsx, through
// libxlsxwriter), a rich-text document (.rtf) and Windows metafiles (.wmf),
// the last two written here.
//
// The workbook holds one sheet with one row per line and one cell per text,
// as the report printed it: figures and dates as numbers with their format,
// everything else as text.  The RTF is one table row per line (the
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
#include <QtCore/QVariant>
#include <QtGui/QPaintDevice>

#include <memory>
#include <vector>

// What an exported cell holds: the printed text and, for a figure or a date,
// the value and the number format a spreadsheet shows it with (Excel's codes:
// "#,##0.00", "dd/mm/yyyy").
struct TCelulaExportada {
  QString Texto;
  QVariant Dado;  // null: text; a double, a QDate or a QDateTime
  QString Formato;
  bool operator==(const TCelulaExportada&) const = default;
};

// The most characters a spreadsheet cell holds (Excel's limit, also
// libxlsxwriter's).  A longer text is cut so that it ends with
// MarcaTextoCortado, which says how long it was.
constexpr int kMaximoCaracteresCelula = 32767;
QString TextoDaCelula(const QString& ATexto);

// A CSV field (separator ","): quoted when it holds a separator, a quote or a
// line break; a text (ANumero false) that starts with "=", "+", "-", "@", TAB
// or CR is written as "'<text>", quoted, so that no spreadsheet takes it for
// a formula (the apostrophe, as OWASP advises, shows there as part of it).
QString CampoCSV(const QString& ATexto, bool ANumero = false);

// The workbook of the rows: numbers and dates as number cells with their
// format, texts as text cells (never a formula).  Raises "Não foi possível
// gerar a planilha Excel: <reason>." and writes nothing when a part cannot
// be written (the library's own words go to the error log).
QByteArray GerarPlanilhaXLSX(const std::vector<std::vector<TCelulaExportada>>& ALinhas, const QString& ANomePlanilha);
// Every cell a text.
QByteArray GerarPlanilhaXLSX(const std::vector<QStringList>& ALinhas, const QString& ANomePlanilha);
// The same as an XML spreadsheet (UTF-8), numbers and dates typed.
QByteArray GerarPlanilhaXML(const std::vector<std::vector<TCelulaExportada>>& ALinhas, const QString& ANomePlanilha);

// The room the RTF keeps on each side of a cell's text (millimetres).
constexpr double kFolgaCelulaRTF = 60 * 25.4 / 1440;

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
