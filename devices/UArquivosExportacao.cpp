/*
 * Turns report rows into CSV fields, Excel workbooks, spreadsheet XML and RTF, and turns QPainter
 * drawing into Windows metafiles or HTML pages. Both spreadsheet writers classify a cell the same
 * way: a number if its value converts to one, else a date, else its printed text. For drawing, a
 * paint device owns a capturing engine; the painter's calls reach the engine, which maps the
 * coordinates through the current transform and appends records or markup to the open page.
 * Starting a new page closes the open one, and asking for the result closes the last, so drawing
 * must come first. The generators return bytes in memory; only the metafile page writer at the end
 * sends its result to files the caller named.
 */
#include "devices/UArquivosExportacao.h"

#include "core/UGetSerial.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QTransform>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

// ---------------------------------------------------------------- Excel

QString TextoDaCelula(const QString& ATexto) {
  if (ATexto.size() <= kMaximoCaracteresCelula) return ATexto;
  // The mark tells the original length in Brazilian grouping, so 40000 characters read as 40.000;
  // its own length varies with that number and is taken from the room left for the text.
  const QString marca = QStringLiteral(" [texto cortado: tinha %1 caracteres]")
                            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qlonglong(ATexto.size())));
  int corte = kMaximoCaracteresCelula - int(marca.size());
  // The last character kept must not be the first half of a surrogate pair, or the cut would leave
  // an invalid character; dropping it makes the result one unit shorter than the limit.
  if (ATexto[corte - 1].isHighSurrogate()) --corte;
  return ATexto.left(corte) + marca;
}

// A text starting with one of the listed characters would be read by a spreadsheet as a formula,
// so it gets an apostrophe and quotes: =1+1 becomes "'=1+1". ANumero exempts real numbers, so that
// -5 stays a number.
QString CampoCSV(const QString& ATexto, bool ANumero) {
  static const QString kInicioPerigoso = QStringLiteral("=+-@\t\r");
  const bool formula = !ANumero && !ATexto.isEmpty() && kInicioPerigoso.contains(ATexto[0]);
  const QString t = formula ? u'\'' + ATexto : ATexto;
  // A field goes out bare only when it has no separator, quote or line break. Otherwise it is
  // quoted and its inner quotes doubled: a"b becomes "a""b".
  if (!formula && !t.contains(u',') && !t.contains(u'"') && !t.contains(u'\n') && !t.contains(u'\r')) return t;
  return u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

namespace {

// The result counts only when ok comes back true. Null values and dates are refused here, the
// dates being left to MomentoDaCelula, and so are infinities and NaN, which a spreadsheet cell
// cannot hold.
double NumeroDaCelula(const TCelulaExportada& c, bool* ok) {
  *ok = false;
  if (c.Dado.isNull() || c.Dado.typeId() == QMetaType::QDate || c.Dado.typeId() == QMetaType::QDateTime) return 0;
  const double d = c.Dado.toDouble(ok);
  *ok = *ok && std::isfinite(d);
  return d;
}

// The wall clock the cell printed, held in UTC so that it exists in every
// zone of the machine (a date whose day began at 01:00 there too).
QDateTime MomentoDaCelula(const TCelulaExportada& c) {
  // A plain date becomes midnight of that day.
  if (c.Dado.typeId() == QMetaType::QDate) return QDateTime(c.Dado.toDate(), QTime(0, 0), Qt::UTC);
  if (c.Dado.typeId() == QMetaType::QDateTime) {
    const QDateTime m = c.Dado.toDateTime();
    // Date and time are relabelled as UTC, not converted: 10:30 stays 10:30 whatever the zone of
    // the value.
    return QDateTime(m.date(), m.time(), Qt::UTC);
  }
  // An invalid moment is the answer for "not a date"; callers test isValid() and fall back to the
  // text.
  return {};
}

// Gives the middle part of the user's message: falha puts the opening before it and the full stop
// after it, so the phrases start in lower case and carry no stop.
QString MotivoXLSX(lxw_error erro) {
  switch (erro) {
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
      return QStringLiteral("o relatório passa das %1 linhas ou %2 colunas de uma planilha")
          .arg(QStringLiteral("1.048.576"), QStringLiteral("16.384"));
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return QStringLiteral("a pasta temporária não aceitou o arquivo (veja o espaço em disco)");
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return QStringLiteral("faltou memória");
    // Codes without a phrase of their own end here; the library's description goes to the log
    // through falha.
    default:
      return QStringLiteral("erro interno da biblioteca de planilhas (veja o registro de erros)");
  }
}

}  // namespace

QByteArray GerarPlanilhaXLSX(const std::vector<std::vector<TCelulaExportada>>& ALinhas, const QString& ANomePlanilha) {
  // libxlsxwriter writes to a path: the workbook is built in a private
  // temporary folder and its bytes read back for the program's file writer.
  QTemporaryDir pasta;
  // Logs the technical detail and returns the exception instead of throwing it, so each call site
  // reads as a throw and the compiler sees that control ends there.
  const auto falha = [](const QString& motivo, const QString& registro) {
    GravarLogErro(QStringLiteral("Planilha Excel: ") + registro);
    return Exception(QStringLiteral("Não foi possível gerar a planilha Excel: ") + motivo + u'.');
  };
  if (!pasta.isValid())
    throw falha(QStringLiteral("não foi possível criar uma pasta temporária"), pasta.errorString());
  const QByteArray caminho = QFile::encodeName(pasta.filePath(QStringLiteral("planilha.xlsx")));
  lxw_workbook* livro = workbook_new(caminho.constData());
  if (!livro) throw falha(MotivoXLSX(LXW_ERROR_CREATING_XLSX_FILE), QStringLiteral("workbook_new"));
  // Excel takes sheet names of up to 31 characters without these seven symbols: "Vendas 01/02"
  // becomes "Vendas 01 02". A name left blank by this gets the default below.
  QString nome = ANomePlanilha.left(31);
  for (const QChar c : QStringLiteral("[]:*?/\\")) nome.replace(c, u' ');
  if (nome.trimmed().isEmpty()) nome = QStringLiteral("Relatorio");
  const QByteArray nomeUtf8 = nome.toUtf8();
  lxw_worksheet* folha = workbook_add_worksheet(livro, nomeUtf8.constData());
  // A missing sheet goes down the common error path: the loop is skipped, but workbook_close still
  // runs and releases the workbook.
  lxw_error erro = folha ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
  // One format per number format, owned by the workbook.
  std::map<QString, lxw_format*> formatos;
  // Cells with the same format code share one format object, so a long column does not add a
  // format per row.
  const auto formato = [&](const QString& codigo) -> lxw_format* {
    auto it = formatos.find(codigo);
    if (it != formatos.end()) return it->second;
    lxw_format* f = workbook_add_format(livro);
    if (f) format_set_num_format(f, codigo.toUtf8().constData());
    return formatos[codigo] = f;
  };
  for (size_t l = 0; l < ALinhas.size() && erro == LXW_NO_ERROR; ++l)
    for (size_t c = 0; c < ALinhas[l].size() && erro == LXW_NO_ERROR; ++c) {
      const TCelulaExportada& celula = ALinhas[l][c];
      // Skipping an empty cell shifts nothing, because row and column come from the loop indexes.
      // The printed text decides: a cell with a value but no text is left out too.
      if (celula.Texto.isEmpty()) continue;
      const lxw_row_t linha = lxw_row_t(l);
      // The library's column type has 16 bits. Without the clamp column 65536 would wrap to 0 and
      // overwrite the first cell; clamped, it is out of range and the library reports the error.
      const lxw_col_t coluna = lxw_col_t(std::min<size_t>(c, 0xFFFF));
      bool numero = false;
      const double d = NumeroDaCelula(celula, &numero);
      const QDateTime momento = MomentoDaCelula(celula);
      if (numero) {
        erro = worksheet_write_number(folha, linha, coluna, d, formato(celula.Formato));
      } else if (momento.isValid()) {
        // Only whole seconds are passed on; milliseconds are dropped.
        lxw_datetime dt{momento.date().year(), momento.date().month(), momento.date().day(),
                        momento.time().hour(), momento.time().minute(), double(momento.time().second())};
        erro = worksheet_write_datetime(folha, linha, coluna, &dt, formato(celula.Formato));
      } else {
        const QByteArray texto = TextoDaCelula(celula.Texto).toUtf8();
        erro = worksheet_write_string(folha, linha, coluna, texto.constData(), nullptr);
      }
    }
  // Closing writes the file and frees the workbook, so it must run after a failed write as well.
  // The earlier error wins over the closing one, since it is the cause.
  const lxw_error fechamento = workbook_close(livro);
  if (erro == LXW_NO_ERROR) erro = fechamento;
  if (erro != LXW_NO_ERROR) throw falha(MotivoXLSX(erro), QString::fromUtf8(lxw_strerror(erro)));
  // The bytes have to be read before the function returns, because pasta deletes the folder and
  // the workbook when it goes out of scope.
  QFile arquivo(QFile::decodeName(caminho));
  if (!arquivo.open(QIODevice::ReadOnly))
    throw falha(QStringLiteral("a planilha gerada não pôde ser lida"), arquivo.errorString());
  return arquivo.readAll();
}

// Cells made here have no value and no format, so NumeroDaCelula and MomentoDaCelula both refuse
// them and each one is written as text: "00123" keeps its zeros.
QByteArray GerarPlanilhaXLSX(const std::vector<QStringList>& ALinhas, const QString& ANomePlanilha) {
  std::vector<std::vector<TCelulaExportada>> celulas;
  celulas.reserve(ALinhas.size());
  for (const QStringList& l : ALinhas) {
    std::vector<TCelulaExportada> c;
    for (const QString& t : l) c.push_back({t, {}, {}});
    celulas.push_back(std::move(c));
  }
  return GerarPlanilhaXLSX(celulas, ANomePlanilha);
}

QByteArray GerarPlanilhaXML(const std::vector<std::vector<TCelulaExportada>>& ALinhas, const QString& ANomePlanilha) {
  // toHtmlEscaped covers the ampersand, the angle brackets and the double quote; the apostrophe is
  // added to complete the XML set.
  const auto escapar = [](const QString& t) { return QString(t).toHtmlEscaped().replace(u'\'', QStringLiteral("&apos;")); };
  // The styles first: one per number format, in the order they are met.
  std::map<QString, QString> estilos;
  // The body is built before the head, because the styles must come first in the document and are
  // known only after the last cell has been seen.
  QString corpo;
  for (const auto& l : ALinhas) {
    corpo += QStringLiteral("   <Row>\n");
    for (const TCelulaExportada& c : l) {
      bool numero = false;
      const double d = NumeroDaCelula(c, &numero);
      const QDateTime momento = MomentoDaCelula(c);
      // An empty cell is still written here, unlike in the XLSX writer: cells carry no column
      // index, so their place in the row is their position, and leaving one out would move the
      // rest to the left.
      if (c.Texto.isEmpty() || (!numero && !momento.isValid())) {
        corpo += QStringLiteral("    <Cell><Data ss:Type=\"String\">") + escapar(TextoDaCelula(c.Texto)) +
                 QStringLiteral("</Data></Cell>\n");
        continue;
      }
      auto it = estilos.find(c.Formato);
      // The size is taken before the insertion, so the identifiers run n1, n2, n3 in order of
      // first use.
      if (it == estilos.end()) it = estilos.emplace(c.Formato, QStringLiteral("n%1").arg(estilos.size() + 1)).first;
      // The shortest form that reads back as the same double is used, so 0.1 is written as 0.1 and
      // no digit is lost. The moment is written as ISO text without a zone.
      const QString valor = numero ? QString::number(d, 'g', QLocale::FloatingPointShortest)
                                   : momento.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
      corpo += QStringLiteral("    <Cell ss:StyleID=\"%1\"><Data ss:Type=\"%2\">%3</Data></Cell>\n")
                   .arg(it->second, numero ? QStringLiteral("Number") : QStringLiteral("DateTime"), valor);
    }
    corpo += QStringLiteral("   </Row>\n");
  }
  QString s = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n");
  if (!estilos.empty()) {
    std::vector<std::pair<QString, QString>> porId;
    for (const auto& [f, id] : estilos) porId.emplace_back(id, f);
    // The map is ordered by format code, so the styles are sorted back by number. Comparing as
    // integers puts n10 after n9; as text it would land before n2.
    std::sort(porId.begin(), porId.end(), [](const auto& a, const auto& b) { return a.first.mid(1).toInt() < b.first.mid(1).toInt(); });
    s += QStringLiteral(" <Styles>\n");
    for (const auto& [id, f] : porId)
      s += QStringLiteral("  <Style ss:ID=\"%1\"><NumberFormat ss:Format=\"%2\"/></Style>\n").arg(id, escapar(f));
    s += QStringLiteral(" </Styles>\n");
  }
  s += QStringLiteral(" <Worksheet ss:Name=\"") + escapar(ANomePlanilha) + QStringLiteral("\">\n  <Table>\n") + corpo +
       QStringLiteral("  </Table>\n </Worksheet>\n</Workbook>\n");
  return s.toUtf8();
}

// ---------------------------------------------------------------- RTF

namespace {

// A twip is 1/1440 inch and an inch 25.4 mm: 210 mm gives 11905.5, rounded to 11906.
int ExpTwipsDeMM(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

// Writes the text unit by unit, escaping what RTF treats as syntax. A line feed becomes a line
// break inside the cell, while a carriage return and the other control characters are dropped, so
// a CR LF pair gives one break.
void ExpTextoRTF(QByteArray& s, const QString& texto) {
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u == u'\\' || u == u'{' || u == u'}') {
      s += '\\';
      s += char(u);
    } else if (u == u'\n') {
      s += "\\line ";
    } else if (u == u'\r') {
    } else if (u == u'\t') {
      s += "\\tab ";
    } else if (u >= 0x20 && u < 0x80) {
      s += char(u);
    } else if (u < 0x20) {
    } else {
      const QByteArray ansi = TextoParaAnsi(QString(c));
      // The byte is used only if converting it back gives the same character, which rejects
      // replacement characters. Otherwise a Unicode escape is written: its number is a signed
      // 16-bit value, so 0xFB01 gives -1279, and the question mark is what a reader without
      // Unicode shows.
      if (ansi.size() == 1 && AnsiParaTexto(ansi) == QString(c))
        s += "\\'" + QByteArray::number(uchar(ansi[0]), 16).rightJustified(2, '0');
      else
        s += "\\u" + QByteArray::number(int(qint16(u))) + '?';
    }
  }
}

}  // namespace

QByteArray GerarRTF(const std::vector<TLinhaRTF>& ALinhas, const QSizeF& APapelMM, double AMargemMM) {
  QByteArray s =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
      "\\paperw" + QByteArray::number(ExpTwipsDeMM(APapelMM.width())) + "\\paperh" +
      QByteArray::number(ExpTwipsDeMM(APapelMM.height())) + "\\margl" + QByteArray::number(ExpTwipsDeMM(AMargemMM)) +
      "\\margr" + QByteArray::number(ExpTwipsDeMM(AMargemMM)) + "\\margt" + QByteArray::number(ExpTwipsDeMM(AMargemMM)) +
      "\\margb" + QByteArray::number(ExpTwipsDeMM(AMargemMM)) + "\r\n\\f0\\fs20\r\n";
  // Margins wider than the paper would leave a negative width; 10 mm is the floor.
  const double util = std::max(10.0, APapelMM.width() - 2 * AMargemMM);
  // Starting from the first row's page avoids a break before it, even when the numbering does not
  // begin at 1.
  int pagina = ALinhas.empty() ? 1 : ALinhas.front().Pagina;
  for (const TLinhaRTF& l : ALinhas) {
    // Rows without cells are skipped before the page test, so they cause no page break by
    // themselves.
    if (l.Textos.isEmpty()) continue;
    // One change gives one break, even if the number jumps from 1 to 3. The paragraph reset takes
    // the break out of the table.
    if (l.Pagina != pagina) {
      s += "\\pard\\page\r\n";
      pagina = l.Pagina;
    }
    s += "\\trowd\\trgaph" + QByteArray::number(ExpTwipsDeMM(kFolgaCelulaRTF));
    // RTF states the right edge of each cell, not its width, so the widths are summed. Widths of
    // 30, 0 and 50 mm give edges at 30, 31 and 81 mm, that is 1701, 1757 and 4592 twips; rounding
    // the running sum keeps rounding errors from piling up.
    double borda = 0;
    for (int i = 0; i < l.Textos.size(); ++i) {
      // Cells without a width of their own get an equal share of the usable width: 4 cells in 190
      // mm get 47.5 mm each.
      const double largura = size_t(i) < l.Larguras.size() ? l.Larguras[size_t(i)] : util / l.Textos.size();
      borda += std::max(1.0, largura);
      s += "\\cellx" + QByteArray::number(ExpTwipsDeMM(borda));
    }
    s += "\r\n\\pard\\intbl ";
    // Each cell edge declared above needs one cell mark here; both loops run over the same texts,
    // so the counts agree.
    for (const QString& t : l.Textos) {
      ExpTextoRTF(s, t);
      s += "\\cell ";
    }
    s += "\\row\r\n";
  }
  // Leaves the table with an ordinary paragraph before the closing brace of the document.
  s += "\\pard\\par\r\n}\r\n";
  return s;
}

// ---------------------------------------------------------------- metafile

namespace {

// Record functions of the Windows metafile format.
enum : quint16 {
  kWmfEof = 0x0000,
  kWmfSetBkMode = 0x0102,
  kWmfSetMapMode = 0x0103,
  kWmfSelectObject = 0x012D,
  kWmfSetTextAlign = 0x012E,
  kWmfDeleteObject = 0x01F0,
  kWmfSetTextColor = 0x0209,
  kWmfSetWindowOrg = 0x020B,
  kWmfSetWindowExt = 0x020C,
  kWmfLineTo = 0x0213,
  kWmfMoveTo = 0x0214,
  kWmfCreatePen = 0x02FA,
  kWmfCreateFont = 0x02FB,
  kWmfCreateBrush = 0x02FC,
  kWmfPolygon = 0x0324,
  kWmfPolyline = 0x0325,
  kWmfRectangle = 0x041B,
  kWmfExtTextOut = 0x0A32,
  kWmfStretchDib = 0x0F43
};

// Writes the low byte first, as the format demands. Negative values go out in two's complement:
// -240 gives the bytes 10 FF.
void WmfU16(QByteArray& b, int v) {
  b += char(v & 0xFF);
  b += char((v >> 8) & 0xFF);
}
void WmfU32(QByteArray& b, quint32 v) {
  WmfU16(b, int(v & 0xFFFF));
  WmfU16(b, int(v >> 16));
}
// Coordinates are signed 16-bit words. Without the clamp 40000 would come back as -25536, on the
// opposite side of the page.
int WmfCoord(double v) { return int(std::clamp<long>(std::lround(v), -32768, 32767)); }
// Red sits in the lowest byte and blue in the third: red 255, green 128, blue 0 gives 0x000080FF.
quint32 WmfCorRef(const QColor& c) { return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16); }

}  // namespace

// What both capturing engines share: the painter's state, and the integer,
// pixmap and path forms turned into the floating-point ones they record.
class TPaintEngineCaptura : public QPaintEngine {
 public:
  // Declaring all features makes QPainter hand over drawing untransformed instead of emulating
  // what is lacking, which is why the derived engines map each point through fMatriz.
  TPaintEngineCaptura() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool end() override { return true; }
  // Only the parts flagged as changed are valid to copy; the others keep their last value between
  // calls.
  void updateState(const QPaintEngineState& e) override {
    if (e.state() & DirtyTransform) fMatriz = e.transform();
    if (e.state() & DirtyPen) fCaneta = e.pen();
    if (e.state() & DirtyBrush) fPincel = e.brush();
  }
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }
  using QPaintEngine::drawLines;
  using QPaintEngine::drawPolygon;
  using QPaintEngine::drawRects;
  void drawRects(const QRect* rects, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }
  void drawLines(const QLine* linhas, int n) override {
    for (int i = 0; i < n; ++i) {
      const QLineF l(linhas[i]);
      drawLines(&l, 1);
    }
  }
  void drawPolygon(const QPoint* pontos, int n, PolygonDrawMode modo) override {
    QPolygonF f;
    for (int i = 0; i < n; ++i) f << QPointF(pontos[i]);
    drawPolygon(f.constData(), int(f.size()), modo);
  }
  void drawPath(const QPainterPath& caminho) override {
    // Curves are flattened into straight segments and each subpath is drawn alone. Without a brush
    // it goes as a polyline, so an open path is not closed by an extra side.
    for (const QPolygonF& p : caminho.toSubpathPolygons())
      drawPolygon(p.constData(), int(p.size()), fPincel.style() == Qt::NoBrush ? PolylineMode : OddEvenMode);
  }

 protected:
  QTransform fMatriz;
  QPen fCaneta;
  QBrush fPincel;
};

// Records one metafile per page. Records gather in fRegistros, and Fechar wraps them with the
// headers, whose sizes and object counts are known only then.
class TPaintEngineWMF : public TPaintEngineCaptura {
 public:
  using TPaintEngineCaptura::drawLines;
  using TPaintEngineCaptura::drawPolygon;
  using TPaintEngineCaptura::drawRects;

  // Must be set before Iniciar, which writes it into the page as the window extent.
  QSize Tamanho;  // twips
  // The last entry stands for the open page and stays empty until Fechar fills it; an empty vector
  // means that no page was started.
  std::vector<QByteArray> Paginas;

  bool begin(QPaintDevice*) override {
    // A second painter on the same device goes on with the open page instead of starting another.
    if (Paginas.empty()) Iniciar();
    return true;
  }
  Type type() const override { return Type(int(QPaintEngine::User) + 31); }


  // Each page is a file of its own and can refer only to objects created in it. The object table,
  // the selections and the keys therefore start empty, so the first use on a page creates its pen,
  // brush and font again.
  void Iniciar() {
    Paginas.emplace_back();
    fRegistros.clear();
    // Three words, the size and the function code, make the smallest possible record.
    fMaiorRegistro = 3;
    fObjetos.clear();
    fMaximoObjetos = 0;
    fCanetaAtual = fPincelAtual = fFonteAtual = -1;
    fChaveCaneta.clear();
    fChavePincel.clear();
    fChaveFonte.clear();
    Registro(kWmfSetMapMode, {8});  // MM_ANISOTROPIC
    Registro(kWmfSetWindowOrg, {0, 0});
    // Record parameters stand in the reverse order of the drawing call, so height comes before
    // width and y before x. With this extent one logical unit is one twip.
    Registro(kWmfSetWindowExt, {Tamanho.height(), Tamanho.width()});
    Registro(kWmfSetBkMode, {1});      // TRANSPARENT
    Registro(kWmfSetTextAlign, {24});  // TA_BASELINE | TA_LEFT
  }

  // Closes the current page into Paginas.back().
  void Fechar() {
    if (Paginas.empty()) return;
    // The end record goes into a copy, so fRegistros stays open: the page can receive more drawing
    // and be closed again, replacing the earlier result.
    QByteArray corpo = fRegistros;
    WmfU32(corpo, 3);
    WmfU16(corpo, kWmfEof);
    QByteArray a;
    // The placeable header: key, no handle, the bounds, units per inch, and
    // the checksum of its first ten words.
    QByteArray cab;
    WmfU32(cab, 0x9AC6CDD7u);
    WmfU16(cab, 0);
    WmfU16(cab, 0);
    WmfU16(cab, 0);
    WmfU16(cab, Tamanho.width());
    WmfU16(cab, Tamanho.height());
    WmfU16(cab, TMetafileWMF::kTwipsPolegada);
    WmfU32(cab, 0);
    quint16 soma = 0;
    // The exclusive-or runs over the 20 bytes written so far, so each header field must be in
    // place before it.
    for (int i = 0; i < 20; i += 2) soma ^= quint16(uchar(cab[i]) | (uchar(cab[i + 1]) << 8));
    WmfU16(cab, soma);
    a += cab;
    WmfU16(a, 1);       // memory metafile
    WmfU16(a, 9);       // header words
    WmfU16(a, 0x0300);  // version
    // Sizes are counted in 16-bit words, header included: a body of 100 bytes gives 9 + 50 = 59.
    WmfU32(a, quint32(9 + corpo.size() / 2));
    WmfU16(a, std::max(1, fMaximoObjetos));
    WmfU32(a, quint32(fMaiorRegistro));
    WmfU16(a, 0);
    a += corpo;
    Paginas.back() = a;
  }


  void drawImage(const QRectF& r, const QImage& imagem, const QRectF& sr, Qt::ImageConversionFlags) override {
    const QImage parte = imagem.copy(sr.toAlignedRect()).convertToFormat(QImage::Format_RGB888);
    if (parte.isNull()) return;
    // The target is the upright rectangle around the mapped image; a rotation changes its bounds
    // but does not turn the pixels.
    const QRect alvo = fMatriz.mapRect(r).toRect();
    const int largura = parte.width(), altura = parte.height();
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in
    // 16. This also keeps the record at a whole number of words.
    const int linha = (largura * 3 + 3) & ~3;
    QByteArray p;
    WmfU32(p, 0x00CC0020u);  // SRCCOPY
    WmfU16(p, 0);            // DIB_RGB_COLORS
    WmfU16(p, altura);
    WmfU16(p, largura);
    WmfU16(p, 0);
    WmfU16(p, 0);
    WmfU16(p, WmfCoord(alvo.height()));
    WmfU16(p, WmfCoord(alvo.width()));
    WmfU16(p, WmfCoord(alvo.y()));
    WmfU16(p, WmfCoord(alvo.x()));
    // From here comes the 40-byte bitmap header: size, width, height, one plane, 24 bits per pixel
    // and no compression.
    WmfU32(p, 40);
    WmfU32(p, quint32(largura));
    WmfU32(p, quint32(altura));
    WmfU16(p, 1);
    WmfU16(p, 24);
    WmfU32(p, 0);
    WmfU32(p, quint32(linha * altura));
    WmfU32(p, 0);
    WmfU32(p, 0);
    WmfU32(p, 0);
    WmfU32(p, 0);
    // A positive height in the header means rows from bottom to top, so the last line is written
    // first; each pixel is also turned from RGB to BGR.
    for (int y = altura - 1; y >= 0; --y) {
      const uchar* origem = parte.constScanLine(y);
      QByteArray l(linha, '\0');
      for (int x = 0; x < largura; ++x) {
        l[x * 3] = char(origem[x * 3 + 2]);
        l[x * 3 + 1] = char(origem[x * 3 + 1]);
        l[x * 3 + 2] = char(origem[x * 3]);
      }
      p += l;
    }
    RegistroBytes(kWmfStretchDib, p);
  }

  void drawTextItem(const QPointF& ponto, const QTextItem& item) override {
    const QString texto = item.text();
    if (texto.isEmpty()) return;
    const QPointF p = fMatriz.map(ponto);
    // The square root of the determinant is the mean scale of the transform: doubling both axes
    // gives 4, hence 2. A rotation leaves it at 1.
    const double escala = std::sqrt(std::abs(fMatriz.determinant()));
    const QFont f = item.font();
    const double pixels =
        (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * TMetafileWMF::kTwipsPolegada / 72.0) * escala;
    // Font angles are in tenths of a degree, counter-clockwise, while Qt's positive turn is
    // clockwise because y grows downwards. A quarter turn clockwise therefore gives -900.
    const double angulo = -std::atan2(fMatriz.m12(), fMatriz.m11()) * 1800.0 / M_PI;
    SelecionarFonte(f, int(std::lround(pixels)), int(std::lround(angulo)));
    const QByteArray ansi = TextoParaAnsi(texto);
    QByteArray r;
    WmfU16(r, WmfCoord(p.y()));
    WmfU16(r, WmfCoord(p.x()));
    // The count is that of the ANSI bytes without the padding added below, which only brings the
    // record to a whole word.
    WmfU16(r, int(ansi.size()));
    WmfU16(r, 0);
    r += ansi;
    if (r.size() % 2) r += '\0';
    // Text takes the pen's colour. The colour record must come before the text record, so the text
    // is held in r until the end.
    if (fCorTexto != WmfCorRef(fCaneta.color())) {
      fCorTexto = WmfCorRef(fCaneta.color());
      QByteArray c;
      WmfU32(c, fCorTexto);
      RegistroBytes(kWmfSetTextColor, c);
    }
    RegistroBytes(kWmfExtTextOut, r);
  }

  void drawRects(const QRectF* rects, int n) override {
    SelecionarCaneta();
    SelecionarPincel();
    for (int i = 0; i < n; ++i) {
      const QRectF r = fMatriz.mapRect(rects[i]);
      // The order is bottom, right, top, left, the reverse of the drawing call.
      Registro(kWmfRectangle, {WmfCoord(r.bottom()), WmfCoord(r.right()), WmfCoord(r.top()), WmfCoord(r.left())});
    }
  }

  void drawLines(const QLineF* linhas, int n) override {
    SelecionarCaneta();
    for (int i = 0; i < n; ++i) {
      const QPointF a = fMatriz.map(linhas[i].p1()), b = fMatriz.map(linhas[i].p2());
      Registro(kWmfMoveTo, {WmfCoord(a.y()), WmfCoord(a.x())});
      Registro(kWmfLineTo, {WmfCoord(b.y()), WmfCoord(b.x())});
    }
  }

  void drawPolygon(const QPointF* pontos, int n, PolygonDrawMode modo) override {
    if (n < 2) return;
    SelecionarCaneta();
    if (modo != PolylineMode) SelecionarPincel();
    QByteArray p;
    // The count word and the loop share the limit of 8000 points, so the count matches the data;
    // points beyond it are not drawn.
    WmfU16(p, std::min(n, 8000));
    for (int i = 0; i < std::min(n, 8000); ++i) {
      const QPointF q = fMatriz.map(pontos[i]);
      // Inside a point array x comes before y, unlike the loose coordinates of the other records.
      WmfU16(p, WmfCoord(q.x()));
      WmfU16(p, WmfCoord(q.y()));
    }
    RegistroBytes(modo == PolylineMode ? kWmfPolyline : kWmfPolygon, p);
  }


 private:
  void Registro(quint16 funcao, std::initializer_list<int> palavras) {
    QByteArray p;
    for (int w : palavras) WmfU16(p, w);
    RegistroBytes(funcao, p);
  }
  void RegistroBytes(quint16 funcao, const QByteArray& parametros) {
    // The size counts the three header words too, so parameters must have an even number of bytes:
    // a text of 5 bytes has 8 + 5 + 1 = 14 and gives 10 words.
    const int palavras = 3 + int(parametros.size() / 2);
    WmfU32(fRegistros, quint32(palavras));
    WmfU16(fRegistros, funcao);
    fRegistros += parametros;
    fMaiorRegistro = std::max(fMaiorRegistro, palavras);
  }
  // Creates an object in the lowest free slot (as the player numbers them),
  // selects it and deletes the one it replaces.
  void Trocar(int& atual, quint16 funcao, const QByteArray& parametros) {
    // The file does not store the slot of a new object; the player gives it the lowest free one.
    // This table must follow the same rule, or later selections would point to another object.
    int slot = 0;
    while (size_t(slot) < fObjetos.size() && fObjetos[size_t(slot)]) ++slot;
    if (size_t(slot) == fObjetos.size()) fObjetos.push_back(false);
    fObjetos[size_t(slot)] = true;
    fMaximoObjetos = std::max(fMaximoObjetos, int(fObjetos.size()));
    RegistroBytes(funcao, parametros);
    Registro(kWmfSelectObject, {slot});
    // The old object is deleted only after the new one is selected, since an object in use must
    // not be deleted. A pen changed repeatedly thus alternates between slots: 0, then 1, then 0
    // again.
    if (atual >= 0) {
      Registro(kWmfDeleteObject, {atual});
      fObjetos[size_t(atual)] = false;
    }
    atual = slot;
  }
  void SelecionarCaneta() {
    QByteArray p;
    int estilo = 0;
    switch (fCaneta.style()) {
      case Qt::NoPen: estilo = 5; break;
      case Qt::DashLine: estilo = 1; break;
      case Qt::DotLine: estilo = 2; break;
      // Solid is also the result for the dash-dot and custom styles.
      default: estilo = 0;
    }
    WmfU16(p, estilo);
    WmfU16(p, WmfCoord(fCaneta.widthF() * std::sqrt(std::abs(fMatriz.determinant()))));
    WmfU16(p, 0);
    WmfU32(p, WmfCorRef(fCaneta.color()));
    // The parameters serve as the key: the same pen at the same scale writes nothing, and a change
    // of scale alone creates a new one if the rounded width differs.
    if (p == fChaveCaneta) return;
    fChaveCaneta = p;
    Trocar(fCanetaAtual, kWmfCreatePen, p);
  }
  void SelecionarPincel() {
    QByteArray p;
    const bool vazio = fPincel.style() == Qt::NoBrush;
    // Style 1 draws no fill. Any other brush becomes solid in its colour, patterns and gradients
    // included.
    WmfU16(p, vazio ? 1 : 0);
    WmfU32(p, vazio ? 0 : WmfCorRef(fPincel.color()));
    WmfU16(p, 0);
    if (p == fChavePincel) return;
    fChavePincel = p;
    Trocar(fPincelAtual, kWmfCreateBrush, p);
  }
  void SelecionarFonte(const QFont& f, int altura, int angulo) {
    QByteArray p;
    // A negative height asks for the character height rather than the line height; zero would mean
    // a default size, hence the minimum of 1.
    WmfU16(p, -std::max(1, altura));
    WmfU16(p, 0);
    WmfU16(p, angulo);
    WmfU16(p, angulo);
    WmfU16(p, f.bold() ? 700 : 400);
    p += char(f.italic() ? 1 : 0);
    p += char(f.underline() ? 1 : 0);
    p += char(f.strikeOut() ? 1 : 0);
    p += char(0);  // ANSI_CHARSET
    p += char(0);
    p += char(0);
    p += char(0);
    p += char(0);
    // The face name field has 32 bytes, and the cut at 31 leaves room for at least one terminating
    // zero.
    QByteArray nome = TextoParaAnsi(f.family()).left(31);
    nome.append(32 - nome.size(), '\0');
    p += nome;
    if (p == fChaveFonte) return;
    fChaveFonte = p;
    Trocar(fFonteAtual, kWmfCreateFont, p);
  }

  QByteArray fRegistros;
  int fMaiorRegistro = 3;
  // True marks a slot in use. The vector does not shrink within a page, so its size is the peak
  // number of slots the header has to announce.
  std::vector<bool> fObjetos;
  int fMaximoObjetos = 0;
  int fCanetaAtual = -1, fPincelAtual = -1, fFonteAtual = -1;
  QByteArray fChaveCaneta, fChavePincel, fChaveFonte;
  // No colour gives this value, as the top byte of WmfCorRef is zero, so the first text writes its
  // colour.
  quint32 fCorTexto = 0xFFFFFFFFu;
};

TMetafileWMF::TMetafileWMF(const QSizeF& APaginaMM)
    : fPaginaMM(APaginaMM), fEngine(std::make_unique<TPaintEngineWMF>()) {
  fEngine->Tamanho = QSize(metric(PdmWidth), metric(PdmHeight));
}

TMetafileWMF::~TMetafileWMF() = default;

void TMetafileWMF::NovaPagina() {
  // When nothing was drawn yet, a page is opened first, so a call on a fresh device leaves a blank
  // first page instead of closing nothing.
  if (fEngine->Paginas.empty()) fEngine->Iniciar();
  fEngine->Fechar();
  fEngine->Iniciar();
}

// Closes the open page without ending it, so the result can be asked for between drawings. At
// least one page comes back, blank if nothing was drawn.
std::vector<QByteArray> TMetafileWMF::Paginas() const {
  if (fEngine->Paginas.empty()) fEngine->Iniciar();
  fEngine->Fechar();
  return fEngine->Paginas;
}

QPaintEngine* TMetafileWMF::paintEngine() const { return fEngine.get(); }

// The device unit is the twip, so the resolution reported must match the width and height for
// QPainter to size point fonts properly.
int TMetafileWMF::metric(PaintDeviceMetric AMetrica) const {
  switch (AMetrica) {
    case PdmWidth: return ExpTwipsDeMM(fPaginaMM.width());
    case PdmHeight: return ExpTwipsDeMM(fPaginaMM.height());
    case PdmWidthMM: return int(std::lround(fPaginaMM.width()));
    case PdmHeightMM: return int(std::lround(fPaginaMM.height()));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return kTwipsPolegada;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(AMetrica);
  }
}

// ---------------------------------------------------------------- HTML

namespace {
// Two decimals at most, with a point whatever the locale. The fixed form always has a decimal
// part, so trimming cannot eat whole zeros: 12.50 gives 12.5 and 100.00 gives 100.
QString ExpNumeroCSS(double v) { return QString::number(std::round(v * 100) / 100, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))); }
QString ExpCorCSS(const QColor& c) { return c.name(QColor::HexRgb); }
}  // namespace

// Builds each page as absolutely placed elements for text and images plus one SVG for the shapes,
// kept apart until Fechar joins them.
class TPaintEngineHTML : public TPaintEngineCaptura {
 public:
  using TPaintEngineCaptura::drawLines;
  using TPaintEngineCaptura::drawPolygon;
  using TPaintEngineCaptura::drawRects;

  QSizeF Tamanho;
  QStringList Paginas;  // the finished pages
  QString Texto, Desenho;  // the page being drawn: placed elements and the SVG shapes

  bool begin(QPaintDevice*) override { return true; }
  Type type() const override { return Type(int(QPaintEngine::User) + 32); }

  void Fechar() {
    QString p = QStringLiteral("<div class=\"pagina\" style=\"width:%1px;height:%2px\">\n")
                    .arg(ExpNumeroCSS(Tamanho.width()), ExpNumeroCSS(Tamanho.height()));
    // The SVG comes first in the page, so shapes lie behind text and images whatever the order in
    // which they were drawn.
    if (!Desenho.isEmpty())
      p += QStringLiteral("<svg width=\"%1\" height=\"%2\">\n").arg(ExpNumeroCSS(Tamanho.width()), ExpNumeroCSS(Tamanho.height())) +
           Desenho + QStringLiteral("</svg>\n");
    p += Texto + QStringLiteral("</div>\n");
    Paginas << p;
    Texto.clear();
    Desenho.clear();
  }

  void drawImage(const QRectF& r, const QImage& imagem, const QRectF& sr, Qt::ImageConversionFlags) override {
    const QImage parte = imagem.copy(sr.toAlignedRect());
    if (parte.isNull()) return;
    // The image is embedded as PNG data, so the document needs no other file.
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    parte.save(&b, "PNG");
    const QRectF a = fMatriz.mapRect(r);
    Texto += QStringLiteral("<img style=\"left:%1px;top:%2px;width:%3px;height:%4px\" src=\"data:image/png;base64,%5\" alt=\"\">\n")
                 .arg(ExpNumeroCSS(a.x()), ExpNumeroCSS(a.y()), ExpNumeroCSS(a.width()), ExpNumeroCSS(a.height()),
                      QString::fromLatin1(png.toBase64()));
  }
  void drawTextItem(const QPointF& ponto, const QTextItem& item) override {
    const QString t = item.text();
    if (t.isEmpty()) return;
    const QPointF p = fMatriz.map(ponto);
    const double escala = std::sqrt(std::abs(fMatriz.determinant()));
    QFont f = item.font();
    const double pixels = (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0) * escala;
    // The rounded size serves only to measure the ascent; the style below keeps the fractional
    // size.
    f.setPixelSize(std::max(1, int(std::lround(pixels))));
    // Qt gives the baseline but CSS places the top of the box: a baseline at 100 with an ascent of
    // 12 gives 88.
    const double topo = p.y() - QFontMetricsF(f).ascent();
    QString estilo = QStringLiteral("left:%1px;top:%2px;font-family:'%3';font-size:%4px")
                         .arg(ExpNumeroCSS(p.x()), ExpNumeroCSS(topo), QString(f.family()).remove(u'\''), ExpNumeroCSS(pixels));
    if (f.bold()) estilo += QStringLiteral(";font-weight:bold");
    if (f.italic()) estilo += QStringLiteral(";font-style:italic");
    if (fCaneta.color() != Qt::black) estilo += QStringLiteral(";color:") + ExpCorCSS(fCaneta.color());
    // CSS turns clockwise like Qt, so the sign is kept, unlike in the metafile. The origin is set
    // on the baseline at the left end, the point around which the painter turned the text.
    const double angulo = std::atan2(fMatriz.m12(), fMatriz.m11()) * 180.0 / M_PI;
    if (std::abs(angulo) > 0.01)
      estilo += QStringLiteral(";transform-origin:0 %1px;transform:rotate(%2deg)")
                    .arg(ExpNumeroCSS(p.y() - topo), ExpNumeroCSS(angulo));
    // Both values go in one arg call, so a text that contains %1 or %2 is not taken for a
    // placeholder.
    Texto += QStringLiteral("<span style=\"%1\">%2</span>\n").arg(estilo, t.toHtmlEscaped());
  }
  void drawRects(const QRectF* rects, int n) override {
    for (int i = 0; i < n; ++i) {
      const QRectF r = fMatriz.mapRect(rects[i]);
      Desenho += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" %5/>\n")
                     .arg(ExpNumeroCSS(r.x()), ExpNumeroCSS(r.y()), ExpNumeroCSS(r.width()), ExpNumeroCSS(r.height()), Traco(true));
    }
  }
  void drawLines(const QLineF* linhas, int n) override {
    for (int i = 0; i < n; ++i) {
      const QPointF a = fMatriz.map(linhas[i].p1()), b = fMatriz.map(linhas[i].p2());
      Desenho += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" %5/>\n")
                     .arg(ExpNumeroCSS(a.x()), ExpNumeroCSS(a.y()), ExpNumeroCSS(b.x()), ExpNumeroCSS(b.y()), Traco(false));
    }
  }
  void drawPolygon(const QPointF* pontos, int n, PolygonDrawMode modo) override {
    QStringList l;
    for (int i = 0; i < n; ++i) {
      const QPointF q = fMatriz.map(pontos[i]);
      l << ExpNumeroCSS(q.x()) + u',' + ExpNumeroCSS(q.y());
    }
    Desenho += QStringLiteral("<%1 points=\"%2\" %3/>\n")
                   .arg(modo == PolylineMode ? QStringLiteral("polyline") : QStringLiteral("polygon"), l.join(u' '),
                        Traco(modo != PolylineMode));
  }

 private:
  // Gives the outline and fill attributes of a shape. Lines are at least 1 pixel wide, so a
  // zero-width pen still shows.
  QString Traco(bool preencher) const {
    const double escala = std::sqrt(std::abs(fMatriz.determinant()));
    QString s = fCaneta.style() == Qt::NoPen
                    ? QStringLiteral("stroke=\"none\"")
                    : QStringLiteral("stroke=\"%1\" stroke-width=\"%2\"")
                          .arg(ExpCorCSS(fCaneta.color()), ExpNumeroCSS(std::max(1.0, fCaneta.widthF() * escala)));
    if (fCaneta.style() == Qt::DotLine) s += QStringLiteral(" stroke-dasharray=\"1,2\"");
    if (fCaneta.style() == Qt::DashLine) s += QStringLiteral(" stroke-dasharray=\"4,2\"");
    // The absence of fill has to be stated, because SVG fills shapes with black by default.
    s += preencher && fPincel.style() != Qt::NoBrush ? QStringLiteral(" fill=\"%1\"").arg(ExpCorCSS(fPincel.color()))
                                                     : QStringLiteral(" fill=\"none\"");
    return s;
  }
};

TDocumentoHTML::TDocumentoHTML(const QSizeF& APaginaPixels, const QString& ATitulo)
    : fPagina(APaginaPixels), fEngine(std::make_unique<TPaintEngineHTML>()) {
  fEngine->Tamanho = APaginaPixels;
  fTitulo = ATitulo;
}

TDocumentoHTML::~TDocumentoHTML() = default;

// The page is closed even when nothing was drawn on it, which leaves a blank page in the document.
void TDocumentoHTML::NovaPagina() { fEngine->Fechar(); }

QByteArray TDocumentoHTML::Conteudo() const {
  QStringList paginas = fEngine->Paginas;
  // A page with content, or the first page of an empty document, is closed for the output. After
  // NovaPagina with nothing drawn since, no blank page is added at the end.
  if (!fEngine->Texto.isEmpty() || !fEngine->Desenho.isEmpty() || paginas.isEmpty()) {
    fEngine->Fechar();
    paginas = fEngine->Paginas;
    fEngine->Paginas.removeLast();
  }
  // The white-space rule keeps runs of spaces as drawn, and a line height of 1 keeps the browser
  // from adding space above the text.
  QString h = QStringLiteral(
                  "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n<style>\n"
                  "body{margin:0;background:#eee}\n"
                  ".pagina{position:relative;overflow:hidden;background:#fff;margin:0 auto 8px auto}\n"
                  ".pagina>*{position:absolute;margin:0;white-space:pre;line-height:1}\n"
                  ".pagina>svg{left:0;top:0}\n</style>\n</head>\n<body>\n")
                  .arg(fTitulo.toHtmlEscaped());
  h += paginas.join(QString()) + QStringLiteral("</body>\n</html>\n");
  return h.toUtf8();
}

QPaintEngine* TDocumentoHTML::paintEngine() const { return fEngine.get(); }

int TDocumentoHTML::metric(PaintDeviceMetric AMetrica) const {
  switch (AMetrica) {
    // A fractional page is rounded up so that its last partial pixel is still inside the device;
    // at 96 pixels an inch, a width of 794 reports 210 mm.
    case PdmWidth: return int(std::ceil(fPagina.width()));
    case PdmHeight: return int(std::ceil(fPagina.height()));
    case PdmWidthMM: return int(std::lround(fPagina.width() * 25.4 / 96));
    case PdmHeightMM: return int(std::lround(fPagina.height() * 25.4 / 96));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return 96;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    default: return QPaintDevice::metric(AMetrica);
  }
}

// The first page keeps the given name and the others get a number: rel.wmf with 3 pages adds
// rel_2.wmf and rel_3.wmf. With no pages the given name still comes back.
QStringList ArquivosPaginasWMF(const QString& AArquivo, int APaginas) {
  QStringList r{AArquivo};
  const QFileInfo info(AArquivo);
  // Only the last extension is split off, so a.b.wmf gives a.b_2.wmf. A name without one stays as
  // it is for page 1, and the later pages get wmf.
  const QString base = info.completeBaseName(), sufixo = info.suffix().isEmpty() ? QStringLiteral("wmf") : info.suffix();
  for (int i = 2; i <= APaginas; ++i)
    r << info.dir().filePath(QStringLiteral("%1_%2.%3").arg(base).arg(i).arg(sufixo));
  return r;
}

void GravarPaginasWMF(const QString& AArquivo, const std::vector<QByteArray>& APaginas) {
  const QStringList arquivos = ArquivosPaginasWMF(AArquivo, int(APaginas.size()));
  // The name list has at least as many entries as there are pages, so the index is valid; with no
  // pages nothing is written.
  for (size_t i = 0; i < APaginas.size(); ++i) GravarArquivoInteiro(arquivos[int(i)], APaginas[i]);
}
