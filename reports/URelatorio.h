#pragma once
// URelatorio: the program's report engine.  A report (TRelatorio) is a page
// set-up and a list of bands over an in-memory result (TDadosRelatorio):
// page header, title, group headers and footers, detail and summary, each
// band with child bands printed after it.  Bands hold elements (fixed texts,
// fields with a display mask, group and report sums and counts, the page
// number, memos, pictures, rules) placed in millimetres.
//
// Preparar runs one layout pass: the report-start handler, then every band
// in order with its before-print handler, breaking pages where a band does
// not fit; the result is a list of pages of positioned items and the list of
// printed band lines (the texts of each band, left to right) that tests and
// the exports read.  A report shows "de N" by running the pass twice: the
// first gives the page count, the second prints it.
//
// Output: Desenhar paints one page on any QPainter (a QPrinter, a preview
// picture); GerarPDF writes a PDF through QPdfWriter into bytes; the exports
// give CSV (","), plain text, single-page HTML, XML spreadsheet and Excel
// workbook of the printed lines, one row per line of the page (a band's
// texts grouped by their height on the page, a text of several lines one
// row per line, in columns the band's lines share; the figures of a footer
// or summary in the columns of the headings they stand under), figures and
// dates typed in the spreadsheets; the page header and the title band,
// which repeat on each page, come once at the top, from the first page,
// without the page number.  The RTF holds every band of every page, each
// row within the page's width, and the metafiles are the pages as drawn.
//
// Masks (FormatarMascara) follow the float-format rules of the program's
// reports with the fixed pt-BR record: "0" a digit always shown, "#" a digit
// shown when needed, "." the decimal point, "," anywhere turns thousands
// separators on, other characters are copied; "0.00#,##" gives 2 to 5
// decimals with thousands dots.  Rounding is half away from zero.
//
// Sums (teSoma) are accumulated as four-decimal Currency amounts, so sums
// of quantities and values read from DECIMAL columns are exact.
//
// Documents of one record (a sale and its items) use the further pieces:
// a sub-detail band (TSubDetalhe) printed after a master band for the rows
// of a child result whose link column equals the master's column (every
// child row when no link is set), with its own header and footer, its own
// sums and counts (reset for each master row), nested sub-details, and
// print-when-empty (header, one band with blank fields, footer); a band
// printed once, on page 1 only, under the page header and title; a memo
// that stretches its band (Estica) and, when it reaches the foot of the
// page, continues on the next page between two of its lines; a band that
// starts a new page before it prints (NovaPaginaAntes, also on group
// headers); A5 paper; and copies (the PDF holds the pages Copias times).
//
// Needs: QtGui (fonts, pictures, painter, PDF writer).  Raises Exception
// for an unknown column.

#include "devices/UArquivosExportacao.h"
#include "voza/base/Currency.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// A value shown with a display mask.
QString FormatarMascara(double valor, const QString& mascara);
// The cell of a figure printed by a display mask: its text, the value and
// the mask as a spreadsheet's number format.
TCelulaExportada CelulaDaMascara(double valor, const QString& mascara);

// Layouts drawn in units of 1/96 inch (0.2646 mm), as screen forms are: the
// length in millimetres, an area from (x, y, width, height) in units, and a
// font whose character height is N units (N x 0.75 points, rounded).
inline double Unidades96(double unidades) { return unidades * 25.4 / 96.0; }
inline QRectF AreaUnidades(double x, double y, double largura, double altura) {
  return QRectF(Unidades96(x), Unidades96(y), Unidades96(largura), Unidades96(altura));
}
QFont FonteUnidades(double altura, bool negrito = false, const QString& familia = QStringLiteral("Arial"));

// An in-memory result: column names and rows.
class TDadosRelatorio {
 public:
  QStringList Colunas;
  std::vector<QVariantList> Linhas;
  // The columns whose values are exact decimals of the server (DECIMAL,
  // read as their stored text); a column missing here is not one.
  std::vector<bool> Decimais;

  int Count() const { return int(Linhas.size()); }
  bool Vazio() const { return Linhas.empty(); }
  // The column's index ignoring case; -1 when missing.
  int Indice(const QString& coluna) const;
  // Raises "Campo <coluna> não encontrado." for a missing column.
  QVariant Valor(int linha, const QString& coluna) const;
  // Whether the column holds numbers the server sent as decimal text.
  bool Decimal(const QString& coluna) const;
  void Adicionar(const QVariantList& linha) { Linhas.push_back(linha); }
};

enum class TTipoBanda {
  btCabecalhoPagina,
  btTitulo,
  btCabecalhoGrupo,
  btDetalhe,
  btRodapeGrupo,
  btSumario,
  btFilho,
  btPrimeiraPagina,     // printed once, on page 1
  btSubDetalhe,         // one line per child row
  btCabecalhoSubDetalhe,
  btRodapeSubDetalhe
};

enum class TTipoElemento {
  teTexto,      // Texto
  teCampo,      // the current row's value of Campo, with Mascara for numbers
  teSoma,       // sum of Campo over the group (group footer) or the report (summary)
  teContagem,   // count of detail rows of the group or the report
  tePagina,     // Texto + the current page number
  teDataHora,   // the moment the report started, "dd/MM/yyyy hh:mm:ss"
  teMemo,       // Linhas, one under the other
  teImagem,     // Imagem, stretched into the area keeping its proportion
  teLinha       // a rule along the top of the area
};

class TBanda;
class TSubDetalhe;
struct TElemento;

// The height of one memo line in millimetres for the font.
double AlturaLinhaMemo(const QFont& fonte);

struct TElemento {
  QString Nome;
  TTipoElemento Tipo = TTipoElemento::teTexto;
  QRectF Area;  // millimetres inside the band
  QString Texto;
  QString Campo;
  QString Mascara;
  QStringList Linhas;
  QImage Imagem;
  QFont Fonte{QStringLiteral("Arial"), 10};
  Qt::Alignment Alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
  bool Visivel = true;
  bool Moldura = false;  // a frame drawn around the area
  // Texts: turned by that many degrees counter-clockwise about the area's
  // centre (90: read from the bottom up).  Rules: drawn from the area's
  // bottom-left corner to its top-right one.  A rule of zero width is
  // vertical, along the area's left edge.
  double Rotacao = 0;
  Qt::PenStyle Traco = Qt::SolidLine;  // rules: Qt::DotLine for a dotted one
  bool QuebrarLinhas = false;          // texts: wrapped at word breaks to the area's width
  bool Encolher = false;               // texts: drawn smaller (down to 6 points) to fit the area's width
  // Memos: the area grows downwards to hold every line, and the band with it.
  bool Crescer = false;
  bool Estica = false;   // memos: the band grows to hold every line, across pages
  double AlturaLinha = 0;  // stretching memos: the height of each line (mm; 0: as the font sets it)
  // Frames and boxes: a fill drawn under the text (invalid: none) and the
  // space kept between the text and the area's sides (millimetres).
  QColor Cor;
  double Recuo = 0;
  // Texts: the number or date the text shows, set by a handler beside Texto,
  // so that a spreadsheet holds it as a figure (with Mascara as its format).
  // Without it a text that reads as a figure or a date in the program's
  // form ("R$ 1.234,50", "12,5%", "28/02/2026") is one; a QString keeps it text.
  QVariant Dado;
  // Printed on the page but left out of the exports (the page number and count).
  bool SoNaPagina = false;
  // Stretching memos (TBanda::Memo) printed in columns of characters (a
  // fixed-pitch line of a code, a name and figures): each line is given piece by piece (Pecas, one cell
  // per column, set by DefinirLinhasEmColunas), never cut out of a joined
  // text.  A piece is drawn in its column's room (right-aligned in a
  // column so marked), smaller when it is wider than the room, and
  // exported whole in its own cell, a figure typed as its cell says, under
  // the piece above it; an empty piece keeps its column.  A line of fewer
  // pieces than columns draws its last piece across the rest of the line
  // (a line of one piece, a heading or a rule, from the line's start) and
  // exports it in that piece's column.
  struct TColunaTexto {
    int Inicio = 0;        // the first character
    int Largura = 0;       // characters (0: to the end of the line)
    bool Direita = false;  // the piece ends at the column's right edge (a figure, its caption)
  };
  std::vector<TColunaTexto> Colunas;
  std::vector<std::vector<TCelulaExportada>> Pecas;  // of each line of Linhas
  // Colunas and Pecas from the lines given, and Linhas their texts laid out
  // in the columns (what the page shows, in characters).
  struct TLinhasEmColunas {
    std::vector<TColunaTexto> Colunas;
    std::vector<std::vector<TCelulaExportada>> Linhas;
  };
  void DefinirLinhasEmColunas(TLinhasEmColunas linhas);
  // Texto becomes the value in the mask, Dado the value itself.
  void DefinirNumero(double valor, const QString& mascara);
  // Texto becomes t, a name or a code the exports keep as text whatever it reads like.
  void DefinirTexto(const QString& t) {
    Texto = t;
    Dado = t;
  }
  // Memos: Linhas become the lines of t (a note, a letter), kept as text
  // line by line whatever they read like.
  void DefinirLinhasDeTexto(const QString& t) { DefinirLinhasDeTexto(t.isEmpty() ? QStringList() : t.split(u'\n')); }
  void DefinirLinhasDeTexto(const QStringList& linhas) {
    Linhas = linhas;
    Dado = linhas.join(u'\n');
  }
};

class TBanda {
 public:
  TBanda(TTipoBanda tipo, double alturaMM) : Tipo(tipo), Altura(alturaMM) {}
  TBanda(const TBanda&) = delete;
  TBanda& operator=(const TBanda&) = delete;

  TTipoBanda Tipo;
  QString Nome;
  double Altura;
  bool Habilitada = true;
  QColor Cor;               // invalid: no fill
  bool LinhaAcima = false;  // a rule along the top
  bool LinhaAbaixo = false;
  bool NovaPagina = false;  // the detail band: every row after the first starts a page
  // Children: printed at the foot of the page (a run of such siblings
  // stacked there, the last lowest); when they do not fit below what is
  // already on the page, at the foot of the next one.
  bool AlinharRodape = false;
  // A footer or summary with captions of its own (a summary in columns):
  // its lines are exported in its own columns, not under the details' headings.
  bool ColunasProprias = false;
  QString CampoGrupo;       // group headers: a new group starts when its value changes (empty: never)
  TBanda* Rodape = nullptr; // group headers: the footer that closes the group
  // Runs before the band prints (also in the counting pass).
  std::function<void(TBanda&)> AntesDeImprimir;
  // A new page starts before the band, unless nothing was printed yet under
  // the page header.
  bool NovaPaginaAntes = false;

  std::vector<std::unique_ptr<TElemento>> Elementos;
  std::vector<std::unique_ptr<TBanda>> Filhos;
  // Printed after the band and its children, one after the other.
  std::vector<std::unique_ptr<TSubDetalhe>> SubDetalhes;

  TElemento& Adicionar(TTipoElemento tipo, const QRectF& areaMM, const QString& texto = QString());
  TElemento& Texto(const QString& nome, const QRectF& areaMM, const QString& texto, bool negrito = false);
  TElemento& Campo(const QString& campo, const QRectF& areaMM, const QString& mascara = QString(),
                   Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);
  TElemento& Soma(const QString& campo, const QRectF& areaMM, const QString& mascara);
  TBanda& Filho(double alturaMM);
  // A memo of the lines that stretches the band (Estica).
  TElemento& Memo(const QString& nome, const QRectF& areaMM, const QStringList& linhas);
  // A sub-detail over the rows of dados; campoMestre of the master's current
  // row selects the rows whose campoLigacao holds the same value (both empty:
  // every row).
  TSubDetalhe& AdicionarSubDetalhe(double alturaMM, const QString& campoMestre = {},
                                   const QString& campoLigacao = {});
  // The element with that name (this band, its children and sub-details), or null.
  TElemento* Elemento(const QString& nome);
};

class TSubDetalhe : public TBanda {
 public:
  explicit TSubDetalhe(double alturaMM);
  TDadosRelatorio Dados;
  QString CampoMestre;
  QString CampoLigacao;
  bool ImprimirSeVazio = false;
  // Header and footer (height 0: none); the footer's sums and counts are
  // over the child rows of the current master row.
  TBanda Cabecalho;
  TBanda Rodape;
  // The child rows of the master value (all of them without a link).
  std::vector<int> LinhasDoMestre(const QVariant& valorMestre) const;
};

// One positioned item of a page (millimetres from the paper's corner).
struct TItemPagina {
  enum TTipo { Texto, Imagem, Linha, Fundo, Moldura } Tipo = Texto;
  QRectF Area;
  QString Valor;
  QFont Fonte;
  Qt::Alignment Alinhamento = Qt::AlignLeft;
  QColor Cor;
  QImage Figura;
  double Rotacao = 0;
  Qt::PenStyle Traco = Qt::SolidLine;
  bool QuebrarLinhas = false;
  bool Encolher = false;
};

struct TPaginaRelatorio {
  std::vector<TItemPagina> Itens;
};

// One printed line of a text: a text of several lines gives one for each,
// in the area that line takes on the page.
struct TTrechoImpresso {
  int Indice = 0;  // the text in TLinhaImpressa::Textos
  QString Texto;
  QRectF Area;
  int Coluna = -1;  // a piece of a line in columns: its column in TElemento::Colunas
  int Linha = -1;   // and its line in the text
};

// One band as printed: its kind, page and texts left to right.
struct TLinhaImpressa {
  TTipoBanda Tipo = TTipoBanda::btDetalhe;
  TTipoBanda TipoRaiz = TTipoBanda::btDetalhe;  // the kind of the band a child hangs from
  int Pagina = 1;
  QStringList Textos;
  std::vector<double> Posicoes;  // the left edge of each text (mm inside the band)
  // Of each text: its area inside the band (mm), its font as printed and
  // its cell.
  std::vector<QRectF> Areas;
  std::vector<QFont> Fontes;
  std::vector<TCelulaExportada> Celulas;
  // Of each text: its alignment, the height of each of its lines when the
  // band set it (a stretching memo; 0: as the font draws them), whether it
  // is printed only (SoNaPagina) and whether it wraps in its area.
  std::vector<Qt::Alignment> Alinhamentos;
  std::vector<double> AlturasLinha;
  std::vector<bool> SoNaPagina;
  std::vector<bool> QuebrarLinhas;
  std::vector<std::vector<TElemento::TColunaTexto>> Colunas;  // of each text (TElemento::Colunas)
  std::vector<std::vector<std::vector<TCelulaExportada>>> Pecas;  // of each text (TElemento::Pecas)
  std::vector<bool> SoTexto;  // of each text: its lines stay text (TElemento::DefinirLinhasDeTexto)
  // Its lines are exported in the band's own columns, under captions of
  // its own, never placed under the details' headings (TBanda::ColunasProprias).
  bool ColunasProprias = false;
  // The texts split into their printed lines, each in the part of its area
  // the line takes (empty lines of a text left out; a wrapped text one
  // piece over its lines).
  std::vector<TTrechoImpresso> Trechos() const;
  // The pieces grouped into the lines the page shows (by vertical position,
  // then by left edge), each piece's index at its column: the columns are
  // shared by the band's lines, a piece under another in the same column
  // (-1: nothing printed there).  Colunas, when given, gets the left and
  // right edge of each column.
  std::vector<std::vector<int>> LinhasNaPagina(const std::vector<TTrechoImpresso>& trechos,
                                               std::vector<std::pair<double, double>>* colunas = nullptr) const;
  // The cell of a piece: the text's own, or a line of a text of several.
  TCelulaExportada Celula(const TTrechoImpresso& trecho) const;
};

class TRelatorio {
 public:
  TRelatorio();
  ~TRelatorio();
  TRelatorio(const TRelatorio&) = delete;
  TRelatorio& operator=(const TRelatorio&) = delete;

  QString Titulo;            // the document's name (PDF title, HTML title)
  bool Paisagem = false;     // A4 landscape
  bool Carta = false;        // Letter paper in place of A4
  bool A5 = false;           // A5 paper in place of A4 (with Paisagem: 210 x 148 mm)
  int Copias = 1;            // how many times the PDF and the printer get the pages
  double Margem = 10.0;      // millimetres on the four sides
  // One side's own margin in millimetres; a negative value takes Margem.
  double MargemEsquerda = -1, MargemTopo = -1, MargemDireita = -1, MargemInferior = -1;
  // Texts and rules placed from the paper's corner (millimetres) on every
  // page, outside the bands (a text turned in the left margin, a cut line).
  std::vector<std::unique_ptr<TElemento>> ElementosPagina;
  TElemento& AdicionarElementoPagina(TTipoElemento tipo, const QRectF& areaMM, const QString& texto = QString());
  TDadosRelatorio Dados;
  // Runs at every start of the report (each pass).
  std::function<void(TRelatorio&)> AntesDeIniciar;

  TBanda& CabecalhoPagina() { return *fCabecalho; }
  TBanda& BandaTitulo() { return *fTitulo; }
  TBanda& Detalhe() { return *fDetalhe; }
  TBanda& Sumario() { return *fSumario; }
  TBanda& BandaPrimeiraPagina() { return *fPrimeiraPagina; }
  // A group level on the column (outer levels first) with its footer.
  TBanda& AdicionarGrupo(const QString& campo, double alturaCabecalho, double alturaRodape);
  TBanda& RodapeGrupo(int nivel) { return *fGrupos[size_t(nivel)].second; }
  TBanda& CabecalhoGrupo(int nivel) { return *fGrupos[size_t(nivel)].first; }
  // An element by name anywhere in the report, or null.
  TElemento* Elemento(const QString& nome);

  // Paper size in millimetres, and the paper as Qt names it.
  QSizeF TamanhoPagina() const;
  int Papel() const;  // a QPageSize::PageSizeId
  double LarguraUtil() const { return TamanhoPagina().width() - Lado(MargemEsquerda) - Lado(MargemDireita); }

  // One layout pass; answers the page count.
  int Preparar();
  int NumeroPaginas() const { return int(fPaginas.size()); }
  const std::vector<TPaginaRelatorio>& Paginas() const { return fPaginas; }
  const std::vector<TLinhaImpressa>& LinhasImpressas() const { return fLinhas; }
  // The texts of the printed bands of one kind (children count by their own kind).
  std::vector<QStringList> Linhas(TTipoBanda tipo) const;
  // Every text of a page, in printing order.
  QStringList TextosPagina(int pagina) const;

  // Paints page n (1-based) scaled to the painter's device.
  void Desenhar(QPainter& pintor, int pagina) const;
  // The prepared pages as a PDF (QPdfWriter, 300 dpi).
  QByteArray GerarPDF() const;

  QByteArray ExportarCSV() const;
  QByteArray ExportarTexto() const;
  QByteArray ExportarHTML() const;
  // Spreadsheets (XML and Excel): a figure or a date is a number cell with
  // its format, everything else a text cell; a text longer than a cell holds
  // is cut there and says so.
  QByteArray ExportarPlanilhaXML() const;
  QByteArray ExportarExcel() const;
  // RTF: every printed band of every page (the page header and title too),
  // one table row per printed line with its texts in cells as wide as their
  // text while the row fits the page, a long text wrapping inside its cell
  // where it does not, a page break between pages.
  QByteArray ExportarRTF() const;
  // Each prepared page as a Windows metafile.
  std::vector<QByteArray> ExportarWMF() const;
  // The exported rows (the lines the CSV, text, HTML, XML and Excel exports
  // hold): one per printed line, its texts in the band's columns.
  std::vector<QStringList> LinhasExportadas() const;
  std::vector<std::vector<TCelulaExportada>> CelulasExportadas() const;

  // The current row and page while a pass runs (handlers read them).
  int LinhaAtual() const { return fLinhaAtual; }
  int PaginaAtual() const { return int(fPaginas.size()); }
  // The field of the current row: of the sub-detail being printed, else of Dados.
  QVariant Valor(const QString& campo) const;

 private:
  struct Passo;
  double Lado(double margem) const { return margem < 0 ? Margem : margem; }
  static bool Exportada(const TLinhaImpressa& l);
  // An exported cell and the left edge of its text on the page (-1: blank).
  struct TCelulaPosta {
    TCelulaExportada Celula;
    double Esquerda = -1;
  };
  static bool NaGrade(const TLinhaImpressa& l, const std::vector<TTrechoImpresso>& trechos,
                      const std::vector<int>& linha, const std::vector<std::pair<double, double>>& grade,
                      std::vector<TCelulaPosta>& saida);
  std::vector<std::vector<TCelulaPosta>> LinhasDaExportacao() const;
  void ImprimirBanda(Passo& p, TBanda& banda, TTipoBanda raiz);
  bool ImprimirDividida(Passo& p, TBanda& banda, TTipoBanda raiz, double altura);
  // The band's height with its growing memos (millimetres).
  double AlturaImpressa(const TBanda& banda) const;
  void ImprimirSubDetalhes(Passo& p, TBanda& mestre);
  void NovaPagina(Passo& p);
  double AlturaComFilhos(const TBanda& banda) const;
  QVariant ValorGrupo(const TBanda& cabecalho) const;

  std::unique_ptr<TBanda> fCabecalho, fTitulo, fDetalhe, fSumario, fPrimeiraPagina;
  // The sub-detail rows being printed (null: the master rows).
  const TDadosRelatorio* fDadosSub = nullptr;
  int fLinhaSub = -1;
  std::vector<std::pair<std::unique_ptr<TBanda>, std::unique_ptr<TBanda>>> fGrupos;
  std::vector<TPaginaRelatorio> fPaginas;
  std::vector<TLinhaImpressa> fLinhas;
  int fLinhaAtual = -1;
};
