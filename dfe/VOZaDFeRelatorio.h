#pragma once
// VOZaDFeRelatorio: the program's one report layer, on QPainter.  A report
// (TRLReport) is a list of bands laid out from the top of the page in
// pixels at 96 per inch: page headers and footers repeated on every page,
// titles once, detail bands once per record, summaries at the end.  A band
// fills itself through a TRLPintor: memos that grow with their text,
// single-line labels, images, frames, lines and Code 128 C bar codes.  The
// bands are prepared into pages (a report of unlimited height is one long
// roll page); chained reports (ProximoRelatorio) are prepared as one job,
// each numbering its pages from 1.  Prepared pages go to a PDF file
// (TRLPDFFilter, written whole or not at all) or to the printer and preview
// that the windows side registers (TRLReport::RegistrarSaida).
//
// Texts are drawn as plain text: no markup, mnemonic or tab of a document's
// text is ever interpreted.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <limits>

class QPainter;

// Pixels (96 per inch) of one millimetre.
constexpr double kRLPixelsPorMM = 3.7795275590551181103;

// Code 128 C: the module widths (bar, space, bar ...) of the digits, with
// start, check and stop symbols; an odd count of digits gets a leading 0.
QString CodigoBarras128C(const QString& Digitos);
// Paints the bar code in the rectangle (modules scaled to its width).
void PintarCodigoBarras128C(QPainter& Pintor, const QRectF& Area, const QString& Digitos);

// The font an element starts with (one shared copy: building a QFont from
// the application's font for every line and frame costs more than the rest).
const QFont& FontePadraoItem();

// One drawn element of a band or page, in pixels.  (A long report holds
// tens of thousands: the members stand largest first, the small ones
// packed at the end.)
struct TRLItem {
  enum TTipo : quint8 { itTexto, itImagem, itRetangulo, itLinha, itBarras, itFundo };
  QRectF Area{};  // itLinha: from the top left to the bottom right corner
  QString Texto{};  // itBarras: the digits
  QFont Fonte = FontePadraoItem();
  // itImagem: the picture (shared, so that elements move cheaply).
  std::shared_ptr<const QImage> Imagem{};
  QColor Cor = QColorConstants::Black;  // (constant: no colour built per element)
  int Flags = 0;
  float Espessura = 1;  // lines and frames, in pixels
  Qt::PenStyle Estilo = Qt::SolidLine;
  // itTexto: 90 turns the text a quarter counter-clockwise (read from the
  // bottom up) inside Area; 0 draws it level.
  qint16 Angulo = 0;
  TTipo Tipo = itTexto;
};
// Every member is relocatable: lists of elements grow by moving memory.
Q_DECLARE_TYPEINFO(TRLItem, Q_RELOCATABLE_TYPE);

// The drawing surface of one band: elements placed from the band's top
// left corner; Y is the flow position the growing elements advance.
class TRLPintor {
 public:
  explicit TRLPintor(double Largura);
  // Draws after the elements a list holds already (a page's body), so that
  // a band's elements are made in their place on the page: Itens() gives
  // the band's own elements only, and Lista() hands the whole list back,
  // the band's elements last.
  TRLPintor(double Largura, QList<TRLItem>&& Lista);

  double Largura() const { return fLargura; }
  double Y = 0;
  // The page being drawn and the report's page count (page headers and
  // footers only; 0 elsewhere).
  int Pagina = 0;
  int TotalPaginas = 0;
  // Side strips (btLateral): the height they stand in.
  double AlturaLateral = 0;

  static QFont Fonte(const QString& Familia, int Pixels, bool Negrito = false, bool Italico = false);
  // The size of the text drawn in the font, wrapped at the width when Quebrar.
  static QSizeF Medir(const QString& Texto, const QFont& Fonte, double Largura, bool Quebrar = true);
  // The drawn width of the text on one line.
  static double LarguraTexto(const QString& Texto, const QFont& Fonte);
  // Whether the text fits the width on one line: LarguraTexto <= Largura.
  // A text plainly narrower (by the advances of its characters, kept per
  // font) is answered without shaping it.
  static bool CabeNaLinha(QStringView Texto, const QFont& Fonte, double Largura);
  // The font for a text on one line of the width: the font itself when the
  // text fits, else one made smaller in proportion (not below 3 points), so
  // that a caption or value is never cut.
  static QFont FonteQueCabe(const QString& Texto, const QFont& Fonte, double Largura);
  // The text with every word wider than the width broken by characters
  // (a line break between the pieces, each as wide as fits), so that a
  // wrapped text shows all its characters: the word wrap breaks only
  // between words, and a product code is one word.  Wrapped texts are
  // measured (Medir) and drawn this way; the element keeps the text whole.
  static QString PartirPalavrasLongas(const QString& Texto, const QFont& Fonte, double Largura);

  // A memo at the flow position: the text wrapped to the width (the band's
  // width less X when Largura is negative), a word wider than it broken by
  // characters; advances Y; answers the height.
  double Memo(const QString& Texto, const QFont& Fonte, Qt::Alignment Alinhamento = Qt::AlignLeft, double X = 0,
              double Largura = -1, const QColor& Cor = QColorConstants::Black);
  // A label on one line at the flow position (not wrapped); advances Y.
  double Rotulo(const QString& Texto, const QFont& Fonte, Qt::Alignment Alinhamento = Qt::AlignLeft, double X = 0,
                double Largura = -1, const QColor& Cor = QColorConstants::Black);
  // Left and right texts on one line across the width; advances Y.
  double Par(const QString& Esquerda, const QString& Direita, const QFont& Fonte);
  // Fixed elements (do not move Y; the band still grows to hold them).
  // (The text is taken over when the caller hands it on: a text built for
  // the element only is not copied.)
  void Texto(const QRectF& Area, QString Texto, const QFont& Fonte, int Flags = Qt::AlignLeft | Qt::AlignTop,
             const QColor& Cor = QColorConstants::Black);
  // A text turned a quarter counter-clockwise, read from the bottom up:
  // Area is the upright rectangle it covers on the page; the flags place
  // the text along its height (AlignLeft: from the bottom).
  void TextoGirado(const QRectF& Area, const QString& Texto, const QFont& Fonte, int Flags = Qt::AlignLeft | Qt::AlignVCenter,
                   const QColor& Cor = QColorConstants::Black);
  void Imagem(const QRectF& Area, const QImage& Imagem);
  void Retangulo(const QRectF& Area, double Espessura = 1);
  void Fundo(const QRectF& Area, const QColor& Cor);
  void Linha(const QPointF& De, const QPointF& Ate, double Espessura = 1, Qt::PenStyle Estilo = Qt::SolidLine);
  void Barras(const QRectF& Area, const QString& Digitos);
  void Espaco(double Altura) { Y += Altura; }

  // The band's height: the flow position or the lowest element, whichever is larger.
  double Altura() const;
  const QList<TRLItem>& Itens() const {
    Separar();
    return fItens;
  }
  QList<TRLItem>& Itens() {
    Separar();
    return fItens;
  }
  // The list given to the constructor with the band's elements after its
  // own (the band's elements alone when none was given); the painter is
  // left empty.
  QList<TRLItem> Lista();

 private:
  void Adicionar(TRLItem&& Item);
  // The printed counterpart of a text's font (kept for the next element).
  const QFont& Impressa(const QFont& Fonte);
  double fLargura;
  double fFundo = 0;
  // The last fonts asked for and their printed families (most elements of a
  // band share one; a page header alternates between a few).
  struct TImpressa {
    QFont Fonte, Impressa;
  };
  // (Built only when used: a font built empty asks the application for its font.)
  std::array<std::optional<TImpressa>, 4> fImpressas;
  int fQuantasImpressas = 0, fProximaImpressa = 0;
  // The elements drawn; while fInicio > 0 they follow those of the list
  // given, and a reader of Itens() has them taken apart first (into
  // fItens, the list given kept in fAnteriores).
  void Separar() const;
  mutable QList<TRLItem> fItens;
  mutable QList<TRLItem> fAnteriores;
  mutable qsizetype fInicio = 0;
  mutable bool fSeparada = false;
};

// btLateral: a strip as tall as the printable area beside the other bands,
// which lose its width on the pages where it prints.
enum TRLTipoBanda { btCabecalhoPagina, btTitulo, btCabecalhoColuna, btDetalhe, btSumario, btRodapePagina, btLateral };

struct TRLBand {
  QString Nome;
  TRLTipoBanda Tipo = btDetalhe;
  bool Visivel = true;
  // Records of a detail band (printed once per record); others print once.
  std::function<int()> Registros;
  // Before print: false suppresses the band (for this record).
  std::function<bool(int Registro)> AntesImprimir;
  // Fills the band for the record.
  std::function<void(TRLPintor& Pintor, int Registro)> Pintar;
  // A fixed height (0: as tall as its contents).
  double Altura = 0;
  // Only on the first page (page headers and footers; a first-page footer
  // takes room on that page only).
  bool SomentePrimeiraPagina = false;
  // Only on the last page (page footers): the body ends above it there, and
  // a body that leaves no room for it goes on to a page of its own.
  bool SomenteUltimaPagina = false;
  // Column headers: printed again at the top of every later page, after the
  // page headers (Pintor.Pagina then gives the page, from 1).
  bool RepetirNasPaginas = false;
  // Never printed on the first page: the band starts a new page there.
  bool ForaDaPrimeiraPagina = false;
  // btLateral: the strip's width, and on which side (strips of one side
  // stand in band order, from left to right).
  double LarguraLateral = 0;
  bool Direita = false;
};

// One prepared page: its paper and its elements in page pixels.
struct TRLPaginaPreparada {
  QSizeF PapelMM;
  QList<TRLItem> Itens;
  int Numero = 0;  // from 1 in its own report
  QString Relatorio;  // the title of the report it belongs to
  // Where each band was placed first on the page (page pixels, by name).
  QHash<QString, QRectF> Bandas;
};

class TRLReport;

// Where prepared reports are printed or previewed: the windows side
// registers it; tests put a stand-in there.
class TRLSaida {
 public:
  virtual ~TRLSaida() = default;
  virtual void Imprimir(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) = 0;
  virtual void Visualizar(const TRLReport& Relatorio, const QList<TRLPaginaPreparada>& Paginas) = 0;
  // The installed printers (names as the system gives them).
  virtual QStringList Impressoras() const { return {}; }
};

class TRLReport {
 public:
  TRLReport() = default;
  TRLReport(const TRLReport&) = delete;
  TRLReport& operator=(const TRLReport&) = delete;

  QString Titulo;  // the job's title and the PDF title
  QString Fonte = QStringLiteral("Arial");
  QSizeF PapelMM{210, 297};
  bool AlturaIlimitada = false;  // one long page as tall as its contents
  // The page width in pixels when set (the paper stays as given).
  double LarguraPixels = 0;
  double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;  // mm
  bool MostrarProgresso = false;
  bool MostrarDialogo = false;
  QString CaptionPreview;
  QString Impressora;  // empty: the system's printer
  int Copias = 1;
  bool Duplex = false;
  bool ReiniciarNumeracao = false;  // in a chain: this report numbers its pages from 1
  TRLReport* ProximoRelatorio = nullptr;  // chained after this one, as one job
  QList<TRLBand> Bandas;
  // Before print of the whole report (may change settings and bands).
  std::function<void(TRLReport&)> AntesImprimir;
  // Elements drawn behind the bands of a prepared page (a watermark), in
  // page pixels; the page's Bandas say where its bands lie.
  std::function<QList<TRLItem>(const TRLPaginaPreparada&)> Fundo;

  TRLBand& Banda(const QString& Nome);
  TRLBand& AdicionarBanda(const QString& Nome, TRLTipoBanda Tipo,
                          std::function<void(TRLPintor&, int)> Pintar);

  // The width and height of the printable area in pixels (the height is
  // infinite for AlturaIlimitada).
  double LarguraUtil() const;
  double AlturaUtil() const;

  // Prepares this report and every report chained after it.
  QList<TRLPaginaPreparada> Preparar();
  // Prepares and prints (or previews) through the registered output; none
  // registered: "Impressão de relatórios não disponível nesta estação.".
  void Imprimir();
  void Visualizar();

  static void RegistrarSaida(TRLSaida* Saida);
  static TRLSaida* Saida();

  // Draws a prepared page from the painter's origin, in pixels.
  static void Desenhar(QPainter& Pintor, const TRLPaginaPreparada& Pagina);

 private:
  void PrepararEste(QList<TRLPaginaPreparada>& Paginas, int& NumeroInicial);
};

// PDF export of prepared pages.
class TRLPDFFilter {
 public:
  QString DisplayName = QStringLiteral("Documento PDF");
  QString FileName;
  bool ShowProgress = false;
  // Document information.
  QString Titulo;
  QString PalavrasChave;
  QString Autor;
  // Writes the pages to FileName: the whole file or, on any failure, nothing
  // (an earlier file of that name stays).
  void FilterPages(const QList<TRLPaginaPreparada>& Paginas) const;
  // The PDF bytes of the pages.
  QByteArray GerarPDF(const QList<TRLPaginaPreparada>& Paginas) const;
};
