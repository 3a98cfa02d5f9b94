#include "dfe/VOZaDFeRelatorio.h"

#include "dfe/VOZaDFeMemoria.h"

#include "core/UFontesImpressao.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Module widths of the Code 128 symbols 0 to 106 (106: stop).
const char* const kCode128[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// Text metrics at 96 dots per inch, the report's own unit.
QPaintDevice& Medida() {
  static QImage img = [] {
    QImage i(1, 1, QImage::Format_Mono);
    i.setDotsPerMeterX(3780);
    i.setDotsPerMeterY(3780);
    return i;
  }();
  return img;
}

// Plain text only: no tab expansion, no mnemonics, no rich text.
constexpr int kFlagsPermitidos = int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask) | int(Qt::TextWordWrap) |
                                 int(Qt::TextSingleLine) | int(Qt::TextDontClip);

TRLSaida*& SaidaRegistrada() {
  static TRLSaida* s = nullptr;
  return s;
}

QString EscaparXml(const QString& t) { return t.toHtmlEscaped(); }

}  // namespace

QString CodigoBarras128C(const QString& Digitos) {
  QString d = SomenteNumeros(Digitos);
  if (d.size() % 2) d.prepend(QLatin1Char('0'));
  QList<int> simbolos{105};
  for (int i = 0; i < d.size(); i += 2) simbolos << d.mid(i, 2).toInt();
  int soma = simbolos[0];
  for (int i = 1; i < simbolos.size(); ++i) soma += simbolos[i] * i;
  simbolos << soma % 103 << 106;
  QString r;
  for (int s : simbolos) r += QLatin1String(kCode128[s]);
  return r;
}

void PintarCodigoBarras128C(QPainter& Pintor, const QRectF& Area, const QString& Digitos) {
  const QString larguras = CodigoBarras128C(Digitos);
  int modulos = 0;
  for (QChar c : larguras) modulos += c.digitValue();
  const double m = Area.width() / modulos;
  double x = Area.left();
  for (int i = 0; i < larguras.size(); ++i) {
    const double w = larguras[i].digitValue() * m;
    if (i % 2 == 0) Pintor.fillRect(QRectF(x, Area.top(), w, Area.height()), Qt::black);
    x += w;
  }
}

const QFont& FontePadraoItem() {
  static const QFont f;
  return f;
}

// ---- TRLPintor ----

TRLPintor::TRLPintor(double Largura) : fLargura(Largura) {
  // Room for a table line's cells and dividers, so that a band's list does not grow step by step.
  fItens.reserve(48);
}

TRLPintor::TRLPintor(double Largura, QList<TRLItem>&& Lista)
    : fLargura(Largura), fItens(std::move(Lista)), fInicio(fItens.size()) {
  // Room for a table line's cells and dividers; a list given grows as it
  // does (moving its memory, where a reserve would copy every element).
  if (fItens.capacity() == 0) fItens.reserve(48);
}

void TRLPintor::Separar() const {
  if (fInicio == 0) return;
  // (Rare: the bands that place their elements on a page read none back.)
  fAnteriores = fItens.first(fInicio);
  fItens = fItens.sliced(fInicio);
  fSeparada = true;
  fInicio = 0;
}

QList<TRLItem> TRLPintor::Lista() {
  QList<TRLItem> r;
  if (fSeparada) {
    r = std::move(fAnteriores);
    r.append(fItens);
    fSeparada = false;
  } else {
    r = std::move(fItens);
  }
  fItens = QList<TRLItem>();
  fInicio = 0;
  return r;
}

QFont TRLPintor::Fonte(const QString& Familia, int Pixels, bool Negrito, bool Italico) {
  QFont f(FamiliaImpressa(Familia));
  f.setPixelSize(std::max(1, Pixels));
  f.setBold(Negrito);
  f.setItalic(Italico);
  return f;
}

namespace {

// The last measures taken: a page header measures the same texts on every
// page, and a form the same heights for every document it prints.  A
// measure costs a shaping of the text (and, for a font not seen before, the
// loading of its engine); a look-up, comparisons of short texts and fonts.
struct TMedidaGuardada {
  QString Texto;
  QFont Fonte;
  double Largura = 0;
  int Tipo = -1;  // 0: one line's width; 1: a text's size on one line; 2: wrapped
  QSizeF Tamanho;
};

struct TMedidasGuardadas {
  std::array<TMedidaGuardada, 64> Itens;
  size_t Proxima = 0;

  const TMedidaGuardada* Achar(int tipo, const QString& texto, const QFont& fonte, double largura) {
    for (TMedidaGuardada& m : Itens)
      if (m.Tipo == tipo && m.Largura == largura && m.Texto == texto) {
        if (m.Fonte.isCopyOf(fonte)) return &m;
        if (m.Fonte == fonte) {
          m.Fonte = fonte;  // the next look-up with this object is answered by identity
          return &m;
        }
      }
    return nullptr;
  }
  void Guardar(int tipo, const QString& texto, const QFont& fonte, double largura, QSizeF tamanho) {
    Itens[Proxima] = {texto, fonte, largura, tipo, tamanho};
    Proxima = (Proxima + 1) % Itens.size();
  }
};

TMedidasGuardadas& MedidasGuardadas() {
  static thread_local TMedidasGuardadas m;
  return m;
}

}  // namespace

QSizeF TRLPintor::Medir(const QString& Texto, const QFont& Fonte, double Largura, bool Quebrar) {
  if (Texto.isEmpty()) return {0, 0};
  TMedidasGuardadas& guardadas = MedidasGuardadas();
  const int tipo = Quebrar ? 2 : 1;
  if (const TMedidaGuardada* m = guardadas.Achar(tipo, Texto, Fonte, Largura)) return m->Tamanho;
  const QFontMetricsF m(FonteImpressa(Fonte), &Medida());
  const int flags = Quebrar ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
  const QRectF r = m.boundingRect(QRectF(0, 0, std::max(1.0, Largura), 1e7), flags,
                                  Quebrar ? PartirPalavrasLongas(Texto, Fonte, Largura) : Texto);
  const QSizeF tamanho(r.width(), std::max(r.height(), m.height()));
  guardadas.Guardar(tipo, Texto, Fonte, Largura, tamanho);
  return tamanho;
}

double TRLPintor::LarguraTexto(const QString& Texto, const QFont& Fonte) {
  TMedidasGuardadas& guardadas = MedidasGuardadas();
  if (const TMedidaGuardada* m = guardadas.Achar(0, Texto, Fonte, 0)) return m->Tamanho.width();
  const double largura = QFontMetricsF(FonteImpressa(Fonte), &Medida()).horizontalAdvance(Texto);
  guardadas.Guardar(0, Texto, Fonte, 0, QSizeF(largura, 0));
  return largura;
}

bool TRLPintor::CabeNaLinha(QStringView Texto, const QFont& Fonte, double Largura) {
  // The advances of the Latin-1 characters of the last few fonts asked for
  // (a band alternates between its caption and value fonts).
  struct TAvancos {
    QFont Fonte;
    std::array<double, 256> Largura{};
    bool Pronta = false;
  };
  static thread_local std::array<TAvancos, 4> cache;
  static thread_local size_t proxima = 0;
  TAvancos* a = nullptr;
  // (The same font object first: a band passes its one font to every cell.)
  for (TAvancos& c : cache)
    if (c.Pronta && c.Fonte.isCopyOf(Fonte)) {
      a = &c;
      break;
    }
  if (!a)
    for (TAvancos& c : cache)
      if (c.Pronta && c.Fonte == Fonte) {
        c.Fonte = Fonte;  // the next look-up with this object is answered by identity
        a = &c;
        break;
      }
  if (!a) {
    a = &cache[proxima];
    proxima = (proxima + 1) % cache.size();
    const QFontMetricsF m(FonteImpressa(Fonte), &Medida());
    for (int c = 0; c < 256; ++c) a->Largura[size_t(c)] = m.horizontalAdvance(QChar(c));
    a->Fonte = Fonte;
    a->Pronta = true;
  }
  double soma = 0;
  for (QChar c : Texto) {
    if (c.unicode() > 255 || c.unicode() < 32) return LarguraTexto(Texto.toString(), Fonte) <= Largura;
    soma += a->Largura[c.unicode()];
  }
  // Kerning and rounding move the shaped width by far less than this margin.
  if (soma * 1.02 + 2 < Largura) return true;
  return LarguraTexto(Texto.toString(), Fonte) <= Largura;
}

QFont TRLPintor::FonteQueCabe(const QString& Texto, const QFont& Fonte, double Largura) {
  if (Texto.isEmpty() || Largura <= 0) return Fonte;
  // The last captions made smaller, kept: the headings repeat on every page.
  struct TReduzida {
    QString Texto;
    double Largura = 0;
    QFont Fonte, Menor;
  };
  static thread_local std::array<TReduzida, 8> reduzidas;
  static thread_local size_t proxima = 0;
  for (const TReduzida& r : reduzidas)
    if (r.Largura == Largura && r.Texto == Texto && r.Fonte == Fonte) return r.Menor;
  if (CabeNaLinha(Texto, Fonte, Largura)) return Fonte;
  const double largura = LarguraTexto(Texto, Fonte);
  if (largura <= 0) return Fonte;
  QFont f = Fonte;
  const double fator = Largura / largura * 0.98;  // room for the rounding of the smaller size
  if (Fonte.pointSizeF() > 0) {
    f.setPointSizeF(std::max(3.0, Fonte.pointSizeF() * fator));
    // Small sizes do not shrink a text in proportion: smaller until it fits.
    while (f.pointSizeF() > 3 && LarguraTexto(Texto, f) > Largura) f.setPointSizeF(std::max(3.0, f.pointSizeF() - 0.25));
  } else if (Fonte.pixelSize() > 0) {
    f.setPixelSize(std::max(4, int(Fonte.pixelSize() * fator)));
  }
  reduzidas[proxima] = {Texto, Largura, Fonte, f};
  proxima = (proxima + 1) % reduzidas.size();
  return f;
}

QString TRLPintor::PartirPalavrasLongas(const QString& Texto, const QFont& Fonte, double Largura) {
  if (Texto.isEmpty() || Largura <= 0) return Texto;
  // A text on one line that fits has no word wider than the width.
  if (!Texto.contains(QLatin1Char('\n')) && CabeNaLinha(Texto, Fonte, Largura)) return Texto;
  // A piece keeps clear of the edge by a little, so that the wrap, whose
  // sums round otherwise than one measure of the piece, never moves its
  // last character to a line of its own or past the edge.
  const double cabe = Largura - 0.5;
  // Where the wrap may break a line (a no-break space joins).
  const auto entre = [](QChar c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; };
  const QStringView t(Texto);
  std::optional<QFontMetricsF> m;
  QString r;
  qsizetype copiado = 0;  // Texto up to here is in r
  for (qsizetype i = 0, n = t.size(); i < n;) {
    if (entre(t[i])) {
      ++i;
      continue;
    }
    qsizetype fim = i;
    while (fim < n && !entre(t[fim])) ++fim;
    const QStringView palavra = t.sliced(i, fim - i);
    const qsizetype inicioPalavra = i;
    i = fim;
    if (CabeNaLinha(palavra, Fonte, cabe)) continue;
    if (!m) m.emplace(FonteImpressa(Fonte), &Medida());
    r += t.sliced(copiado, inicioPalavra - copiado);
    // Pieces as wide as fit, whole characters (an accent stays on its letter).
    const QString p = palavra.toString();
    QTextBoundaryFinder letras(QTextBoundaryFinder::Grapheme, p);
    qsizetype inicio = 0, ultimo = 0;
    for (qsizetype b = letras.toNextBoundary(); b > 0; b = letras.toNextBoundary()) {
      if (ultimo > inicio && m->horizontalAdvance(p.mid(inicio, b - inicio)) > cabe) {
        r += palavra.sliced(inicio, ultimo - inicio);
        r += QLatin1Char('\n');
        inicio = ultimo;
      }
      ultimo = b;
    }
    r += palavra.sliced(inicio);
    copiado = fim;
  }
  if (copiado == 0) return Texto;
  r += t.sliced(copiado);
  return r;
}

const QFont& TRLPintor::Impressa(const QFont& Fonte) {
  // The same font object first, then an equal font.
  for (int i = 0; i < fQuantasImpressas; ++i)
    if (fImpressas[size_t(i)]->Fonte.isCopyOf(Fonte)) return fImpressas[size_t(i)]->Impressa;
  for (int i = 0; i < fQuantasImpressas; ++i)
    if (fImpressas[size_t(i)]->Fonte == Fonte) return fImpressas[size_t(i)]->Impressa;
  std::optional<TImpressa>& nova = fImpressas[size_t(fProximaImpressa)];
  fProximaImpressa = (fProximaImpressa + 1) % int(fImpressas.size());
  fQuantasImpressas = std::min(fQuantasImpressas + 1, int(fImpressas.size()));
  nova = TImpressa{Fonte, FonteImpressa(Fonte)};
  return nova->Impressa;
}

void TRLPintor::Adicionar(TRLItem&& Item) {
  Item.Flags &= kFlagsPermitidos;
  // Measured and drawn in the family the page asks for by name.
  if (Item.Tipo == TRLItem::itTexto) Item.Fonte = Impressa(Item.Fonte);
  fFundo = std::max(fFundo, Item.Tipo == TRLItem::itLinha ? std::max(Item.Area.top(), Item.Area.bottom())
                                                          : Item.Area.bottom());
  fItens << std::move(Item);
}

double TRLPintor::Memo(const QString& Texto, const QFont& Fonte, Qt::Alignment Alinhamento, double X, double Largura,
                       const QColor& Cor) {
  if (Texto.isEmpty()) return 0;
  const double w = Largura < 0 ? fLargura - X : Largura;
  const QSizeF s = Medir(Texto, Fonte, w, true);
  TRLItem i;
  i.Tipo = TRLItem::itTexto;
  i.Area = QRectF(X, Y, w, s.height());
  i.Texto = Texto;
  i.Fonte = Fonte;
  i.Flags = int(Alinhamento | Qt::AlignTop) | int(Qt::TextWordWrap);
  i.Cor = Cor;
  Adicionar(std::move(i));
  Y += s.height();
  return s.height();
}

double TRLPintor::Rotulo(const QString& Texto, const QFont& Fonte, Qt::Alignment Alinhamento, double X, double Largura,
                         const QColor& Cor) {
  if (Texto.isEmpty()) return 0;
  const double w = Largura < 0 ? fLargura - X : Largura;
  const double h = QFontMetricsF(FonteImpressa(Fonte), &Medida()).height();
  TRLItem i;
  i.Tipo = TRLItem::itTexto;
  i.Area = QRectF(X, Y, w, h);
  i.Texto = QString(Texto).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
  i.Fonte = Fonte;
  i.Flags = int(Alinhamento | Qt::AlignVCenter) | int(Qt::TextSingleLine);
  i.Cor = Cor;
  Adicionar(std::move(i));
  Y += h;
  return h;
}

double TRLPintor::Par(const QString& Esquerda, const QString& Direita, const QFont& Fonte) {
  const double y0 = Y;
  const double wd = LarguraTexto(Direita, Fonte);
  Rotulo(Direita, Fonte, Qt::AlignRight);
  Y = y0;
  // The left text wraps in what the right one leaves.
  const double h = Memo(Esquerda, Fonte, Qt::AlignLeft, 0, std::max(1.0, fLargura - wd - 4));
  Y = y0 + std::max(h, QFontMetricsF(FonteImpressa(Fonte), &Medida()).height());
  return Y - y0;
}

void TRLPintor::Texto(const QRectF& Area, QString Texto, const QFont& Fonte, int Flags, const QColor& Cor) {
  if (Texto.isEmpty()) return;
  // Built in its place in the list (tables put many of these in a band).
  const QFont& impressa = Impressa(Fonte);
  TRLItem& i = fItens.emplaceBack();
  i.Tipo = TRLItem::itTexto;
  i.Area = Area;
  i.Texto = std::move(Texto);
  i.Fonte = impressa;
  i.Flags = Flags & kFlagsPermitidos;
  i.Cor = Cor;
  fFundo = std::max(fFundo, Area.bottom());
}

void TRLPintor::TextoGirado(const QRectF& Area, const QString& Texto, const QFont& Fonte, int Flags, const QColor& Cor) {
  if (Texto.isEmpty()) return;
  this->Texto(Area, Texto, Fonte, Flags, Cor);
  fItens.last().Angulo = 90;
}

void TRLPintor::Imagem(const QRectF& Area, const QImage& Imagem) {
  if (Imagem.isNull()) return;
  TRLItem i;
  i.Tipo = TRLItem::itImagem;
  i.Area = Area;
  i.Imagem = std::make_shared<const QImage>(Imagem);
  Adicionar(std::move(i));
}

void TRLPintor::Retangulo(const QRectF& Area, double Espessura) {
  TRLItem i;
  i.Tipo = TRLItem::itRetangulo;
  i.Area = Area;
  i.Espessura = float(Espessura);
  Adicionar(std::move(i));
}

void TRLPintor::Fundo(const QRectF& Area, const QColor& Cor) {
  TRLItem i;
  i.Tipo = TRLItem::itFundo;
  i.Area = Area;
  i.Cor = Cor;
  Adicionar(std::move(i));
}

void TRLPintor::Linha(const QPointF& De, const QPointF& Ate, double Espessura, Qt::PenStyle Estilo) {
  // Built with its members in place (an element made empty first is
  // cleared whole before its members are set: tables draw many lines).
  fItens.emplaceBack(QRectF(De, Ate), QString(), FontePadraoItem(), std::shared_ptr<const QImage>(),
                     QColor(QColorConstants::Black), 0, float(Espessura), Estilo, qint16(0), TRLItem::itLinha);
  fFundo = std::max(fFundo, std::max(De.y(), Ate.y()));
}

void TRLPintor::Barras(const QRectF& Area, const QString& Digitos) {
  TRLItem i;
  i.Tipo = TRLItem::itBarras;
  i.Area = Area;
  i.Texto = Digitos;
  Adicionar(std::move(i));
}

double TRLPintor::Altura() const { return std::max(Y, fFundo); }

// ---- TRLReport ----

void TRLReport::RegistrarSaida(TRLSaida* Saida) { SaidaRegistrada() = Saida; }
TRLSaida* TRLReport::Saida() { return SaidaRegistrada(); }

TRLBand& TRLReport::Banda(const QString& Nome) {
  for (TRLBand& b : Bandas)
    if (b.Nome == Nome) return b;
  throw Exception(QStringLiteral("Banda inexistente no relatório: ") + Nome);
}

TRLBand& TRLReport::AdicionarBanda(const QString& Nome, TRLTipoBanda Tipo, std::function<void(TRLPintor&, int)> Pintar) {
  TRLBand b;
  b.Nome = Nome;
  b.Tipo = Tipo;
  b.Pintar = std::move(Pintar);
  Bandas << std::move(b);
  return Bandas.last();
}

double TRLReport::LarguraUtil() const {
  const double largura = LarguraPixels > 0 ? LarguraPixels : PapelMM.width() * kRLPixelsPorMM;
  return std::max(1.0, largura - (MargemEsquerda + MargemDireita) * kRLPixelsPorMM);
}

double TRLReport::AlturaUtil() const {
  if (AlturaIlimitada) return std::numeric_limits<double>::infinity();
  return std::max(1.0, (PapelMM.height() - MargemSuperior - MargemInferior) * kRLPixelsPorMM);
}

namespace {

struct TBandaPronta {
  QList<TRLItem> Itens;  // the band's elements from Inicio on
  double Altura = 0;
  qsizetype Inicio = 0;
};

// Fills the band; given a list (a page's body), the band's elements are
// made after those it holds.
TBandaPronta Renderizar(const TRLBand& b, double largura, int registro, int pagina, int total,
                        QList<TRLItem>&& lista = {}) {
  const qsizetype inicio = lista.size();
  TRLPintor p(largura, std::move(lista));
  p.Pagina = pagina;
  p.TotalPaginas = total;
  if (b.Pintar) b.Pintar(p, registro);
  const double h = b.Altura > 0 ? b.Altura : p.Altura();
  return {p.Lista(), h, inicio};
}

// Moves the elements from the position on by the offset (band to page pixels).
void Transladar(QList<TRLItem>& itens, qsizetype de, double dx, double dy) {
  if (de >= itens.size()) return;
  TRLItem* fim = itens.data() + itens.size();
  for (TRLItem* i = itens.data() + de; i != fim; ++i) i->Area.translate(dx, dy);
}

bool Imprime(const TRLBand& b, int registro) { return b.Visivel && (!b.AntesImprimir || b.AntesImprimir(registro)); }

bool ImprimeNaPagina(const TRLBand& b, int pagina) { return Imprime(b, 0) && (!b.SomentePrimeiraPagina || pagina == 0); }

}  // namespace

void TRLReport::PrepararEste(QList<TRLPaginaPreparada>& Paginas, int& NumeroInicial) {
  if (AntesImprimir) AntesImprimir(*this);
  const double largura = LarguraUtil();
  const double altura = AlturaUtil();
  const double x0 = MargemEsquerda * kRLPixelsPorMM;
  const double y0 = MargemSuperior * kRLPixelsPorMM;

  // The side strips of a page (0-based) take their width from the other bands.
  const auto lateral = [&](int pg, bool direita) {
    double w = 0;
    for (const TRLBand& b : Bandas)
      if (b.Tipo == btLateral && b.Direita == direita && ImprimeNaPagina(b, pg)) w += b.LarguraLateral;
    return w;
  };
  const auto larguraPagina = [&](int pg) { return std::max(1.0, largura - lateral(pg, false) - lateral(pg, true)); };

  // Height reserved on every page for the page headers and footers, and
  // how many elements the page headers put in front of a page's body.
  double cabecalho = 0, rodape = 0, rodapePrimeira = 0, cabecalhoPrimeira = 0;
  qsizetype itensCabecalho = 0, itensCabecalhoPrimeira = 0;
  for (const TRLBand& b : Bandas) {
    if (b.Tipo != btCabecalhoPagina && b.Tipo != btRodapePagina) continue;
    if (!Imprime(b, 0) || b.SomenteUltimaPagina) continue;
    const TBandaPronta medida = Renderizar(b, larguraPagina(0), 0, 1, 1);
    const double h = medida.Altura;
    if (b.Tipo == btRodapePagina) {
      (b.SomentePrimeiraPagina ? rodapePrimeira : rodape) += h;
    } else if (b.SomentePrimeiraPagina) {
      cabecalhoPrimeira += h;
      itensCabecalhoPrimeira += medida.Itens.size();
    } else {
      cabecalho += h;
      itensCabecalho += medida.Itens.size();
    }
  }

  // The body: every band that is no page header, footer or strip, in order.
  // A band draws its elements at the end of its page's list and they are
  // moved to their place on the page there; the list keeps places in front
  // for the background and the page headers, drawn when the page count is
  // known.
  struct TPosta {
    int Pagina;
    double Y, Altura;
    const TRLBand* Origem;
    bool Repetida;  // a column header placed again at the top of a page
    qsizetype Inicio;  // its first element in the page's list
  };
  struct TCorpo {
    QList<TRLItem> Itens;
    qsizetype Frente = 0;  // the places kept in front
    double X = 0;  // the left edge the body was placed at
  };
  QList<TPosta> postas;
  std::vector<TCorpo> corpos;
  const qsizetype fundoPrevisto = Fundo ? 1 : 0;
  const auto corpo = [&](int pg) -> TCorpo& {
    while (int(corpos.size()) <= pg) {
      const int n = int(corpos.size());
      // A page holds about as much as the one before it.
      const qsizetype anterior = n > 0 ? corpos.back().Itens.size() - corpos.back().Frente : 0;
      TCorpo& c = corpos.emplace_back();
      c.Frente = fundoPrevisto + itensCabecalho + (n == 0 ? itensCabecalhoPrimeira : 0);
      c.Itens.reserve(c.Frente + anterior);
      c.Itens.resize(c.Frente);
      c.X = x0 + lateral(n, false);
    }
    return corpos[size_t(pg)];
  };
  const auto renderizarNa = [&](int pg, const TRLBand& b, int registro, int numero) {
    const double w = larguraPagina(pg);
    return Renderizar(b, w, registro, numero, 0, std::move(corpo(pg).Itens));
  };
  const auto colocar = [&](int pg, double yb, TBandaPronta& pronta, const TRLBand* origem, bool repetida) {
    TCorpo& c = corpo(pg);
    c.Itens = std::move(pronta.Itens);
    Transladar(c.Itens, pronta.Inicio, c.X, y0 + yb);
    postas << TPosta{pg, yb, pronta.Altura, origem, repetida, pronta.Inicio};
  };
  QList<const TRLBand*> repetidas;  // column headers printed so far that repeat
  int pagina = 0;
  double y = cabecalho + cabecalhoPrimeira;
  const auto limite = [&] { return altura - rodape - (pagina == 0 ? rodapePrimeira : 0); };
  // A new page: the repeating column headers, then those carried over from
  // the foot of the page before (in their order).
  const auto novaPagina = [&](const QList<const TRLBand*>& levadas = {}) {
    ++pagina;
    y = cabecalho;
    QList<const TRLBand*> topo;
    for (const TRLBand* c : repetidas)
      if (!levadas.contains(c)) topo << c;
    topo << levadas;
    for (const TRLBand* c : topo) {
      if (!Imprime(*c, 0)) continue;
      TBandaPronta pronta = renderizarNa(pagina, *c, 0, c->RepetirNasPaginas ? NumeroInicial + pagina : 0);
      const double h = pronta.Altura;
      colocar(pagina, y, pronta, c, true);
      y += h;
    }
  };
  for (const TRLBand& b : Bandas) {
    if (b.Tipo == btCabecalhoPagina || b.Tipo == btRodapePagina || b.Tipo == btLateral) continue;
    const int n = b.Tipo == btDetalhe && b.Registros ? b.Registros() : 1;
    for (int r = 0; r < n; ++r) {
      if (!Imprime(b, r)) continue;
      if (b.ForaDaPrimeiraPagina && pagina == 0) novaPagina();
      const double larguraAntes = larguraPagina(pagina);
      TBandaPronta pronta = renderizarNa(pagina, b, r, b.RepetirNasPaginas ? NumeroInicial + pagina : 0);
      // A band that does not fit starts a new page (unless the page holds nothing yet).
      if (y + pronta.Altura > limite() && y > cabecalho + (pagina == 0 ? cabecalhoPrimeira : 0)) {
        // The band leaves this page's list.
        QList<TRLItem>& itens = corpo(pagina).Itens;
        itens = std::move(pronta.Itens);
        QList<TRLItem> banda = itens.sliced(pronta.Inicio);
        itens.resize(pronta.Inicio);
        // Column headers placed right before it go along: a heading is never
        // left alone at a page's foot (those that repeat come back on their
        // own; the others are placed again).
        qsizetype inicio = postas.size();
        while (inicio > 0 && postas[inicio - 1].Pagina == pagina && postas[inicio - 1].Origem->Tipo == btCabecalhoColuna &&
               !postas[inicio - 1].Repetida)
          --inicio;
        const bool resta = inicio > 0 && postas[inicio - 1].Pagina == pagina && !postas[inicio - 1].Repetida;
        QList<const TRLBand*> levadas;
        if (resta && inicio < postas.size()) {
          for (qsizetype k = inicio; k < postas.size(); ++k) levadas << postas[k].Origem;
          itens.resize(postas[inicio].Inicio);
          postas.erase(postas.begin() + inicio, postas.end());
        }
        novaPagina(levadas);
        if (b.RepetirNasPaginas || larguraPagina(pagina) != larguraAntes) {
          pronta = renderizarNa(pagina, b, r, b.RepetirNasPaginas ? NumeroInicial + pagina : 0);
        } else {
          QList<TRLItem>& nova = corpo(pagina).Itens;
          pronta.Inicio = nova.size();
          nova.append(banda);
          pronta.Itens = std::move(nova);
        }
      }
      const double h = pronta.Altura;
      colocar(pagina, y, pronta, &b, false);
      y += h;
    }
    if (b.RepetirNasPaginas && b.Tipo == btCabecalhoColuna) repetidas << &b;
  }
  // The last page's own footers: measured now that the body is placed.
  double rodapeUltima = 0;
  for (const TRLBand& b : Bandas)
    if (b.Tipo == btRodapePagina && b.SomenteUltimaPagina && Imprime(b, 0))
      rodapeUltima += Renderizar(b, larguraPagina(pagina), 0, 1, 1).Altura;
  if (rodapeUltima > 0 && y + rodapeUltima > limite() && y > cabecalho + (pagina == 0 ? cabecalhoPrimeira : 0))
    novaPagina();
  const int total = pagina + 1;
  const double conteudo = y + rodape + rodapeUltima + (pagina == 0 ? rodapePrimeira : 0);

  qsizetype proximaPosta = 0;  // the postas stand in page order
  for (int pg = 0; pg < total; ++pg) {
    TRLPaginaPreparada pp;
    pp.Numero = NumeroInicial + pg;
    pp.Relatorio = Titulo;
    const double alturaMM = AlturaIlimitada
                                ? MargemSuperior + MargemInferior + std::ceil(conteudo) / kRLPixelsPorMM
                                : PapelMM.height();
    pp.PapelMM = QSizeF(PapelMM.width(), alturaMM);
    const double w = larguraPagina(pg);
    const double xb = x0 + lateral(pg, false);
    TCorpo& c = corpo(pg);
    // (Only when a strip came or went while the body was placed.)
    if (xb != c.X) Transladar(c.Itens, c.Frente, xb - c.X, 0);
    // Page headers (in front of the body), then the footers and the side
    // strips, drawn after the body in the page's list.
    struct TColocada {
      double X, Y, Largura, Altura;
      const QString* Nome;
    };
    std::vector<TBandaPronta> cabecalhos;
    std::vector<TColocada> colocadosCabecalho, finais;
    cabecalhos.reserve(size_t(Bandas.size()));
    double yc = 0;
    for (const TRLBand& b : Bandas) {
      if (b.Tipo != btCabecalhoPagina || !ImprimeNaPagina(b, pg)) continue;
      cabecalhos.push_back(Renderizar(b, w, 0, pp.Numero, NumeroInicial + total - 1));
      colocadosCabecalho.push_back({xb, yc, w, cabecalhos.back().Altura, &b.Nome});
      yc += cabecalhos.back().Altura;
    }
    const bool ultima = pg == total - 1;
    double yr = AlturaIlimitada ? y : altura - rodape - (pg == 0 ? rodapePrimeira : 0) - (ultima ? rodapeUltima : 0);
    for (const TRLBand& b : Bandas) {
      if (b.Tipo != btRodapePagina || !ImprimeNaPagina(b, pg) || (b.SomenteUltimaPagina && !ultima)) continue;
      TBandaPronta pronta = Renderizar(b, w, 0, pp.Numero, NumeroInicial + total - 1, std::move(c.Itens));
      c.Itens = std::move(pronta.Itens);
      Transladar(c.Itens, pronta.Inicio, xb, y0 + yr);
      finais.push_back({xb, yr, w, pronta.Altura, &b.Nome});
      yr += pronta.Altura;
    }
    const double alturaFaixa = AlturaIlimitada ? conteudo : altura;
    double xe = x0, xd = x0 + largura - lateral(pg, true);
    for (const TRLBand& b : Bandas) {
      if (b.Tipo != btLateral || !ImprimeNaPagina(b, pg)) continue;
      const qsizetype inicio = c.Itens.size();
      TRLPintor p(b.LarguraLateral, std::move(c.Itens));
      p.Pagina = pp.Numero;
      p.TotalPaginas = NumeroInicial + total - 1;
      p.AlturaLateral = alturaFaixa;
      if (b.Pintar) b.Pintar(p, 0);
      c.Itens = p.Lista();
      double& x = b.Direita ? xd : xe;
      Transladar(c.Itens, inicio, x, y0);
      finais.push_back({x, 0, b.LarguraLateral, alturaFaixa, &b.Nome});
      x += b.LarguraLateral;
    }
    // Where each band was placed first: page headers, body, footers, strips.
    const auto marcar = [&](const QString& nome, const QRectF& area) {
      if (!pp.Bandas.contains(nome)) pp.Bandas.insert(nome, area);
    };
    for (const TColocada& k : colocadosCabecalho) marcar(*k.Nome, QRectF(k.X, y0 + k.Y, k.Largura, k.Altura));
    for (; proximaPosta < postas.size() && postas[proximaPosta].Pagina == pg; ++proximaPosta) {
      const TPosta& p = postas[proximaPosta];
      marcar(p.Origem->Nome, QRectF(xb, y0 + p.Y, w, p.Altura));
    }
    for (const TColocada& k : finais) marcar(*k.Nome, QRectF(k.X, y0 + k.Y, k.Largura, k.Altura));
    QList<TRLItem> fundo;
    if (Fundo) fundo = Fundo(pp);
    // The background and the page headers fill the places kept in front
    // (more made when they hold more; those left over are taken out).
    qsizetype frente = fundo.size();
    for (const TBandaPronta& k : cabecalhos) frente += k.Itens.size();
    QList<TRLItem>& itens = c.Itens;
    if (frente > c.Frente) {
      itens.insert(c.Frente, frente - c.Frente, TRLItem());
      c.Frente = frente;
    }
    TRLItem* destino = itens.data() + (c.Frente - frente);
    for (TRLItem& i : fundo) *destino++ = std::move(i);
    for (size_t k = 0; k < cabecalhos.size(); ++k)
      for (TRLItem& i : cabecalhos[k].Itens) {
        i.Area.translate(colocadosCabecalho[k].X, y0 + colocadosCabecalho[k].Y);
        *destino++ = std::move(i);
      }
    if (c.Frente > frente) itens.erase(itens.begin(), itens.begin() + (c.Frente - frente));
    pp.Itens = std::move(itens);
    Paginas << std::move(pp);
  }
  NumeroInicial += total;
}

QList<TRLPaginaPreparada> TRLReport::Preparar() {
  // The elements of a long report's pages are some MB, freed with the pages.
  ReterMemoriaLiberada();
  QList<TRLPaginaPreparada> paginas;
  int numero = 1;
  for (TRLReport* r = this; r; r = r->ProximoRelatorio) {
    if (r != this && r->ReiniciarNumeracao) numero = 1;
    r->PrepararEste(paginas, numero);
  }
  return paginas;
}

void TRLReport::Imprimir() {
  TRLSaida* s = Saida();
  if (!s) throw Exception(QStringLiteral("Impressão de relatórios não disponível nesta estação."));
  s->Imprimir(*this, Preparar());
}

void TRLReport::Visualizar() {
  TRLSaida* s = Saida();
  if (!s) throw Exception(QStringLiteral("Impressão de relatórios não disponível nesta estação."));
  s->Visualizar(*this, Preparar());
}

void TRLReport::Desenhar(QPainter& Pintor, const TRLPaginaPreparada& Pagina) {
  for (const TRLItem& i : Pagina.Itens) {
    switch (i.Tipo) {
      case TRLItem::itTexto: {
        // A wrapped text is drawn as it was measured: long words broken.
        const auto quebrado = [&i](double largura) {
          return i.Flags & Qt::TextWordWrap ? TRLPintor::PartirPalavrasLongas(i.Texto, i.Fonte, largura) : i.Texto;
        };
        Pintor.setPen(QPen(i.Cor));
        Pintor.setFont(i.Fonte);
        if (i.Angulo == 90) {
          // Drawn level in a rectangle as long as the area is tall, then turned.
          Pintor.save();
          Pintor.translate(i.Area.left(), i.Area.bottom());
          Pintor.rotate(-90);
          Pintor.drawText(QRectF(0, 0, i.Area.height(), i.Area.width()), i.Flags & kFlagsPermitidos,
                          quebrado(i.Area.height()));
          Pintor.restore();
        } else {
          Pintor.drawText(i.Area, i.Flags & kFlagsPermitidos, quebrado(i.Area.width()));
        }
        break;
      }
      case TRLItem::itImagem:
        if (i.Imagem) Pintor.drawImage(i.Area, *i.Imagem);
        break;
      case TRLItem::itRetangulo: {
        QPen pen(Qt::black);
        pen.setWidthF(i.Espessura);
        Pintor.setPen(pen);
        Pintor.setBrush(Qt::NoBrush);
        Pintor.drawRect(i.Area);
        break;
      }
      case TRLItem::itFundo:
        Pintor.fillRect(i.Area, i.Cor);
        break;
      case TRLItem::itLinha: {
        QPen pen(Qt::black);
        pen.setWidthF(i.Espessura);
        pen.setStyle(i.Estilo);
        Pintor.setPen(pen);
        Pintor.drawLine(i.Area.topLeft(), i.Area.bottomRight());
        break;
      }
      case TRLItem::itBarras:
        PintarCodigoBarras128C(Pintor, i.Area, i.Texto);
        break;
    }
  }
}

// ---- TRLPDFFilter ----

QByteArray TRLPDFFilter::GerarPDF(const QList<TRLPaginaPreparada>& Paginas) const {
  QByteArray dados;
  {
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(96);
    pdf.setTitle(Titulo);
    pdf.setCreator(Autor);
    if (!PalavrasChave.isEmpty()) {
      const QString xmp = QStringLiteral(
                              "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                              "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                              "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                              "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                              "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">"
                              "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>"
                              "<pdf:Keywords>%2</pdf:Keywords></rdf:Description></rdf:RDF></x:xmpmeta>"
                              "<?xpacket end=\"w\"?>")
                              .arg(EscaparXml(Titulo), EscaparXml(PalavrasChave));
      pdf.setDocumentXmpMetadata(xmp.toUtf8());
    }
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    const auto papel = [&](const TRLPaginaPreparada& p) {
      pdf.setPageSize(QPageSize(p.PapelMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    };
    if (!Paginas.isEmpty()) papel(Paginas.first());
    QPainter pintor;
    if (!pintor.begin(&pdf))
      throw Exception(QStringLiteral("Não foi possível gerar o PDF \"%1\".").arg(FileName));
    for (int i = 0; i < Paginas.size(); ++i) {
      if (i > 0) {
        papel(Paginas[i]);
        pdf.newPage();
      }
      TRLReport::Desenhar(pintor, Paginas[i]);
    }
    pintor.end();
  }
  return dados;
}

void TRLPDFFilter::FilterPages(const QList<TRLPaginaPreparada>& Paginas) const {
  if (FileName.trimmed().isEmpty()) throw Exception(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
  GravarArquivoInteiro(FileName, GerarPDF(Paginas));
}
