/*
 * Lays product labels out on A4 sheets, three columns filled from top to bottom, and exports them
 * in several formats. PDF and WMF go through Desenhar, which measures each label with
 * DesenharEtiqueta, chooses its place and calls the same method again to draw it. The other
 * formats carry no drawing: they take the fields from Textos or Celulas, whose order Titulos must
 * match. Except for WMF, which writes its own pages, the content is built in memory and written at
 * the end.
 */
#include "devices/uEtiquetaA4.h"

#include "devices/UArquivosExportacao.h"
#include "devices/UCelulasExportacao.h"

#include "core/UFontesImpressao.h"
#include "core/uHelpers.h"
#include "devices/AJBarcode.h"
#include "devices/uSimbologiaEtiqueta.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>
#include <QtGui/QPageLayout>
#include <QtGui/QPagedPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

namespace {

// Millimetres of the sheet and of the bands.
constexpr double kMargem = 8.0;
// Three columns take 193.68 mm of the 194 left between the side margins of a 210 mm sheet.
constexpr double kColuna = 64.56;
constexpr double kAlturaPagina = 297.0;
// The gap above each label; Desenhar counts it in the height and draws the label below it.
constexpr double kDetalhe = 0.26;
constexpr double kGondola = 24.08;
constexpr double kEtiqueta = 26.19;
// The barcode picture is drawn as a screen picture, 96 pixels an inch.
constexpr double kPixelsPolegada = 96.0;

// Converts between millimetres and device units: at a resolution of 300, 25.4 mm are 300 units.
struct TConversor {
  double resolucao;
  double operator()(double mm) const { return mm * resolucao / 25.4; }
  QRectF Caixa(double x, double y, double l, double a) const { return {(*this)(x), (*this)(y), (*this)(l), (*this)(a)}; }
  double Milimetros(double unidades) const { return unidades * 25.4 / resolucao; }
};

QFont Fonte(const char* nome, int pontos, bool negrito = false) {
  QFont f(FamiliaImpressa(QString::fromLatin1(nome)), pontos);
  f.setBold(negrito);
  return f;
}

// The texts each style shows of a record, in the order of its elements.
QStringList Textos(TEstiloEtiquetaA4 estilo, const TItemImpressao& i) {
  // Celulas finds the price by its index, 3 here and 1 in the other style, so a change of order
  // must be made there and in Titulos as well.
  if (estilo == eaGondola)
    return {i.nome, i.codBarras, QString::number(i.idProduto), TRelatorioEtiquetaA4::PrecoGondola(i)};
  return {i.nome, TRelatorioEtiquetaA4::PrecoEtiqueta(i), i.codBarras};
}

// The same as cells: the price a figure in its printed form, the rest text
// (the barcode and the product number are codes).
std::vector<TCelulaExportada> Celulas(TEstiloEtiquetaA4 estilo, const TItemImpressao& i) {
  std::vector<TCelulaExportada> r;
  for (const QString& t : Textos(estilo, i)) r.push_back({t, {}, {}});
  TCelulaExportada& preco = r[estilo == eaGondola ? 3 : 1];
  // Only the price gets a value besides its text; the CSV export tells numbers from text by that.
  // A barcode taken as a number would lose its leading zeros.
  preco.Dado = i.valVenda.ToDouble();
  preco.Formato = estilo == eaGondola ? QStringLiteral("General") : QStringLiteral("\"R$ \"#,##0.00");
  return r;
}

QStringList Titulos(TEstiloEtiquetaA4 estilo) {
  if (estilo == eaGondola)
    return {QStringLiteral("Nome"), QStringLiteral("COD"), QStringLiteral("ID"), QStringLiteral("Preço")};
  return {QStringLiteral("Nome"), QStringLiteral("Preço"), QStringLiteral("Código de barras")};
}

// The header row and one row per label, as cells.
std::vector<std::vector<TCelulaExportada>> Linhas(TEstiloEtiquetaA4 estilo, const QStringList& titulos,
                                                  const QList<TItemImpressao>& registros) {
  std::vector<std::vector<TCelulaExportada>> r;
  std::vector<TCelulaExportada> cab;
  for (const QString& t : titulos) cab.push_back({t, {}, {}});
  r.push_back(std::move(cab));
  for (const TItemImpressao& i : registros) r.push_back(Celulas(estilo, i));
  return r;
}

}  // namespace

QString TRelatorioEtiquetaA4::PrecoGondola(const TItemImpressao& AItem) { return TCurrencyHelper::ToStr(AItem.valVenda); }

QString TRelatorioEtiquetaA4::PrecoEtiqueta(const TItemImpressao& AItem) {
  return TCurrencyHelper::ToStrF(AItem.valVenda, TFloatFormat::ffCurrency, 2);
}

// Counts labels whose name fits its normal box: 281 / 24.34 gives 11 for the eaGondola style and
// 281 / 26.45 gives 10 for the other. Longer names make labels taller, and then fewer fit.
int TRelatorioEtiquetaA4::EtiquetasPorColuna() const {
  const double banda = kDetalhe + (Estilo == eaGondola ? kGondola : kEtiqueta);
  return static_cast<int>((kAlturaPagina - 2 * kMargem) / banda);
}

// Returns the label's height without the gap above it. With ADesenhar false it only measures, yet
// still needs the painter, because the text is measured with the metrics of its device.
double TRelatorioEtiquetaA4::DesenharEtiqueta(QPainter& p, double AResolucao, double x, double y,
                                              const TItemImpressao& i, bool ADesenhar) const {
  const TConversor mm{AResolucao};
  // The name wraps at blanks and its box grows with it; what lies below moves down.
  const double alturaNome = Estilo == eaGondola ? 8.73 : 4.50;
  const QFont fonteNome = Fonte("Arial", 10);
  const QRectF caixaNome = mm.Caixa(x + 1.06, y + 0.79, 62.44, alturaNome);
  // The width is that of the real box and the height practically unlimited, so the result is the
  // full height of the wrapped name.
  const QRectF medida = QFontMetricsF(fonteNome, p.device())
                            .boundingRect(QRectF(caixaNome.topLeft(), QSizeF(caixaNome.width(), 1e6)),
                                          Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, i.nome);
  // A name 13 mm high in a box of 8.73 adds 4.27 mm to the label; a shorter one adds nothing and
  // never shrinks it.
  const double extra = qMax(0.0, mm.Milimetros(medida.height()) - alturaNome);
  const double altura = (Estilo == eaGondola ? kGondola : kEtiqueta) + extra;
  if (!ADesenhar) return altura;

  // Positions are relative to the label's corner. Text is not clipped to its box, so a long value
  // runs over the edge instead of being cut.
  const auto texto = [&](const QFont& f, double l, double t, double w, double h, const QString& s, int flags = 0) {
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(mm.Caixa(x + l, y + t, w, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | flags, s);
  };
  texto(fonteNome, 1.06, 0.79, 62.44, alturaNome + extra, i.nome, Qt::TextWordWrap);
  if (Estilo == eaGondola) {
    // Two screen pixels wide whatever the device: 6.25 units at 300 dots an inch.
    p.setPen(QPen(Qt::gray, 2 * AResolucao / kPixelsPolegada));
    p.setBrush(Qt::NoBrush);
    p.drawRect(mm.Caixa(x, y, kColuna, altura));
    const QFont f7 = Fonte("Arial", 7);
    const double t = 10.05 + extra;
    texto(f7, 1.06, t, 6.61, 4.50, QStringLiteral("COD:"));
    texto(f7, 7.94, t, 18.26, 4.50, i.codBarras);
    texto(f7, 26.46, t, 1.06, 4.50, QStringLiteral("/"));
    texto(f7, 27.78, t, 3.70, 4.50, QStringLiteral("ID:"));
    texto(f7, 31.49, t, 11.11, 4.50, QString::number(i.idProduto));
    texto(Fonte("Arial", 18, true), 1.06, 15.08 + extra, 29.37, 7.94, PrecoGondola(i));
    const QString logo = ArquivoLogo.isEmpty() ? PastaAplicacao() + QStringLiteral("Imagens/logo.bmp") : ArquivoLogo;
    // A logo that is missing or cannot be read leaves its place empty, and the label is still
    // drawn. The picture is stretched to the box without keeping its proportions.
    if (QFileInfo::exists(logo)) {
      const QImage imagem(logo);
      if (!imagem.isNull()) p.drawImage(mm.Caixa(x + 42.33, y + t, 21.17, 12.96), imagem);
    }
  } else {
    QPen pontilhado(Qt::black, AResolucao / kPixelsPolegada, Qt::DotLine);
    p.setPen(pontilhado);
    p.setBrush(Qt::NoBrush);
    p.drawRect(mm.Caixa(x, y, kColuna, altura));
    texto(Fonte("Tahoma", 10), 1.06, 5.29 + extra, 12.17, 4.50, PrecoEtiqueta(i));
    // The picture: 36.78 x 14.55 mm drawn as a 96-dpi canvas of that size.
    TAsBarcode barras;
    // The symbology is chosen for each code, so labels of one sheet may differ in it.
    barras.SetTyp(TipoDesenhoEtiqueta(i.codBarras));
    barras.SetModul(1);
    barras.SetRatio(3.0);
    barras.SetShowText(bcoCode);
    barras.SetShowTextPosition(stpBottomLeft);
    QFont tahoma(FamiliaImpressa(QStringLiteral("Tahoma")));
    // Set in pixels because the canvas is scaled below; a size in points would also follow the
    // device's resolution and come out enlarged twice.
    tahoma.setPixelSize(11);  // 8 points at 96 pixels an inch
    barras.SetShowTextFont(tahoma);
    barras.SetText(i.codBarras);
    // Gives 139 pixels of width, and 55 of height on the next line.
    barras.SetWidth(qRound(36.78 / 25.4 * kPixelsPolegada));
    barras.SetHeight(qRound(14.55 / 25.4 * kPixelsPolegada));
    p.save();
    // The move comes before the scaling because its distances are already in device units. At 300
    // dots an inch each canvas pixel then becomes 3.125 units. Without the save and restore around
    // it, all that is drawn later would be shifted and enlarged.
    p.translate(mm(x + 26.46), mm(y + 10.05 + extra));
    p.scale(AResolucao / kPixelsPolegada, AResolucao / kPixelsPolegada);
    barras.DrawBarcode(p);
    p.restore();
  }
  return altura;
}

int TRelatorioEtiquetaA4::Desenhar(QPagedPaintDevice& ADispositivo) const {
  return Desenhar(ADispositivo, [&ADispositivo] { ADispositivo.newPage(); });
}

// Starting a page is left to the caller's function, so the same layout serves paged devices and
// the metafile. Returns the number of pages, which is 1 even with no records.
int TRelatorioEtiquetaA4::Desenhar(QPaintDevice& ADispositivo, const std::function<void()>& ANovaPagina) const {
  QPainter p(&ADispositivo);
  if (!p.isActive()) throw Exception(QStringLiteral("Não foi possível começar a desenhar as etiquetas A4."));
  const double resolucao = ADispositivo.logicalDpiY();
  int paginas = 1;
  int coluna = 0;
  double y = kMargem;
  for (const TItemImpressao& i : Registros) {
    // Height does not depend on position, so measuring at 0, 0 is enough.
    const double altura = kDetalhe + DesenharEtiqueta(p, resolucao, 0, 0, i, false);
    // The first label of a column is placed even if it is too tall; otherwise it would be moved on
    // for nothing, leaving an empty column. In the eaGondola style eleven normal labels end at
    // 275.74 mm, and a twelfth would pass the limit of 289.
    if (y > kMargem && y + altura > kAlturaPagina - kMargem) {
      y = kMargem;
      // A page is started only when a label is waiting for it, so no blank page follows the last
      // one.
      if (++coluna == 3) {
        coluna = 0;
        ANovaPagina();
        ++paginas;
      }
    }
    DesenharEtiqueta(p, resolucao, kMargem + coluna * kColuna, y + kDetalhe, i, true);
    y += altura;
  }
  return paginas;
}

void TRelatorioEtiquetaA4::Exportar(TFormatoExportacao AFormato, const QString& AArquivo) const {
  QByteArray conteudo;
  const QStringList titulos = Titulos(Estilo);
  switch (AFormato) {
    case fePDF: {
      QBuffer buffer(&conteudo);
      buffer.open(QIODevice::WriteOnly);
      {
        QPdfWriter pdf(&buffer);
        // The page has no margins of its own, since Desenhar already adds them.
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // This becomes the logical resolution that Desenhar reads to convert millimetres.
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Tarv PDV"));
        pdf.setTitle(QStringLiteral("Etiqueta A4"));
        // The enclosing block ends the writer here, while the buffer it writes to is still open.
        Desenhar(pdf);
      }
      break;
    }
    case feCSV: {
      QString t;
      QStringList c;
      for (const QString& s : titulos) c << CampoCSV(s);
      t += c.join(QLatin1Char(',')) + QStringLiteral("\r\n");
      for (const TItemImpressao& i : Registros) {
        c.clear();
        for (const TCelulaExportada& s : Celulas(Estilo, i)) c << CampoCSV(s.Texto, !s.Dado.isNull());
        t += c.join(QLatin1Char(',')) + QStringLiteral("\r\n");
      }
      conteudo = TextoParaAnsi(t);
      break;
    }
    case feTexto: {
      QString t;
      // One line per field: a line break inside a field would forge another.
      for (const TItemImpressao& i : Registros) {
        QStringList campos = Textos(Estilo, i);
        for (QString& c : campos) c = TextoCampoFixo(c);
        // Each field ends its line and an empty line closes the record.
        t += campos.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
      }
      conteudo = TextoParaAnsi(t);
      break;
    }
    case feXML:
      conteudo = GerarPlanilhaXML(Linhas(Estilo, titulos, Registros), QStringLiteral("Etiqueta A4"));
      break;
    case feHTML: {
      QString t = QStringLiteral(
          "<!DOCTYPE html>\r\n<html>\r\n<head><meta charset=\"utf-8\"><title>Etiqueta A4</title></head>\r\n<body>\r\n"
          "<table border=\"1\">\r\n");
      // Both values go in one arg() call, which replaces them in a single pass; with chained calls
      // a product name containing %2 could be taken for a placeholder. Names are escaped so that
      // their signs are not read as tags.
      const auto linha = [&](const QStringList& l, const char* celula) {
        t += QStringLiteral("<tr>");
        for (const QString& s : l)
          t += QStringLiteral("<%1>%2</%1>").arg(QString::fromLatin1(celula), s.toHtmlEscaped());
        t += QStringLiteral("</tr>\r\n");
      };
      linha(titulos, "th");
      for (const TItemImpressao& i : Registros) linha(Textos(Estilo, i), "td");
      t += QStringLiteral("</table>\r\n</body>\r\n</html>\r\n");
      conteudo = t.toUtf8();
      break;
    }
    case feExcel:
      conteudo = GerarPlanilhaXLSX(Linhas(Estilo, titulos, Registros), QStringLiteral("Etiqueta A4"));
      break;
    case feRTF: {
      // One table: each column as wide as its widest text while the sheet
      // holds them, the name wrapping inside its cell where it does not.
      std::vector<TLinhaRTF> linhas{{titulos, {}, 1}};
      for (const TItemImpressao& i : Registros) linhas.push_back({Textos(Estilo, i), {}, 1});
      // The cell's padding on both sides and 1 mm to spare.
      const double folga = 2 * kFolgaCelulaRTF + 1.0;
      // For each column, the width of its longest whole text and of its longest single word,
      // neither below 5 mm. The header row is in linhas too, so the titles count.
      std::vector<double> inteira(size_t(titulos.size()), 5.0), palavra(size_t(titulos.size()), 5.0);
      for (const TLinhaRTF& l : linhas)
        for (int c = 0; c < l.Textos.size() && c < titulos.size(); ++c) {
          inteira[size_t(c)] = std::max(inteira[size_t(c)], LarguraTextoMM(l.Textos[c], FonteRTF()) + folga);
          palavra[size_t(c)] = std::max(palavra[size_t(c)], LarguraPalavraMM(l.Textos[c], FonteRTF()) + folga);
        }
      // The columns share the 194 mm between the margins.
      const std::vector<double> larguras = LargurasNaPagina(inteira, inteira, palavra, 210 - 2 * kMargem);
      for (TLinhaRTF& l : linhas) l.Larguras = larguras;
      conteudo = GerarRTF(linhas, QSizeF(210, 297), kMargem);
      break;
    }
    case feWMF: {
      TMetafileWMF wmf(QSizeF(210, 297));
      Desenhar(wmf, [&wmf] { wmf.NovaPagina(); });
      GravarPaginasWMF(AArquivo, wmf.Paginas());
      // Leaves before the common write below, since conteudo is still empty for this format.
      return;
    }
  }
  // Reached only once the content is complete, so an exception while building it leaves an
  // existing file untouched.
  GravarArquivoInteiro(AArquivo, conteudo);
}
