#include "reports/URelatorio.h"

#include "devices/UArquivosExportacao.h"
#include "devices/UCelulasExportacao.h"

#include "core/UFuncoesBanco.h"
#include "core/UFontesImpressao.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include <algorithm>
#include <unordered_map>
#include <cmath>

// ---------------------------------------------------------------- masks

namespace {
// A display mask read: the literals around the run of placeholders, the
// thousands separators, the integer digits always shown and the decimals
// always and at most shown.
struct TMascaraLida {
  bool Valida = false;
  QString Prefixo, Sufixo;
  bool Milhar = false;
  int MinInt = 0, MinDec = 0, MaxDec = 0;
};

TMascaraLida LerMascara(const QString& mascara) {
  TMascaraLida m;
  int ini = -1, fim = -1;
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara[i];
    if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
      if (ini < 0) ini = i;
      fim = i;
    }
  }
  if (ini < 0) return m;
  m.Valida = true;
  m.Prefixo = mascara.left(ini);
  m.Sufixo = mascara.mid(fim + 1);
  const QString corpo = mascara.mid(ini, fim - ini + 1);
  m.Milhar = corpo.contains(u',');
  const int ponto = corpo.indexOf(u'.');
  const QString inteiro = ponto < 0 ? corpo : corpo.left(ponto);
  const QString fracao = ponto < 0 ? QString() : corpo.mid(ponto + 1);
  m.MinInt = int(inteiro.count(u'0'));
  for (int i = 0; i < fracao.size(); ++i) {
    if (fracao[i] == u'0' || fracao[i] == u'#') ++m.MaxDec;
    if (fracao[i] == u'0') m.MinDec = m.MaxDec;
  }
  return m;
}
}  // namespace

QString FormatarMascara(double valor, const QString& mascara) {
  const TMascaraLida m = LerMascara(mascara);
  if (!m.Valida) return mascara;
  const QString &prefixo = m.Prefixo, &sufixo = m.Sufixo;
  const bool milhar = m.Milhar;
  const int minInt = m.MinInt, minDec = m.MinDec, maxDec = m.MaxDec;
  // Half away from zero on the decimal text of the value.
  const bool negativo = valor < 0;
  long double escala = std::pow(10.0L, maxDec);
  long double n = std::floor(std::fabs(static_cast<long double>(valor)) * escala + 0.5L + 1e-9L);
  QString digitos = QString::number(static_cast<qulonglong>(n));
  while (digitos.size() <= maxDec) digitos.prepend(u'0');
  QString parteInt = digitos.left(digitos.size() - maxDec);
  QString parteDec = digitos.right(maxDec);
  while (parteDec.size() > minDec && parteDec.endsWith(u'0')) parteDec.chop(1);
  parteInt.remove(QRegularExpression(QStringLiteral("^0+")));
  while (parteInt.size() < minInt) parteInt.prepend(u'0');
  if (milhar)
    for (int i = int(parteInt.size()) - 3; i > 0; i -= 3) parteInt.insert(i, u'.');
  QString r = parteInt;
  if (!parteDec.isEmpty()) r += u',' + parteDec;
  const bool zero = n == 0;
  return (negativo && !zero ? QStringLiteral("-") : QString()) + prefixo + r + sufixo;
}

QFont FonteUnidades(double altura, bool negrito, const QString& familia) {
  QFont f(familia);
  f.setPointSize(std::max(1, int(std::lround(altura * 0.75))));
  f.setBold(negrito);
  return f;
}

// ---------------------------------------------------------------- data

int TDadosRelatorio::Indice(const QString& coluna) const {
  for (int i = 0; i < Colunas.size(); ++i)
    if (Colunas[i].compare(coluna, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TDadosRelatorio::Valor(int linha, const QString& coluna) const {
  const int c = Indice(coluna);
  if (c < 0) throw Exception(QStringLiteral("Campo %1 não encontrado.").arg(coluna));
  if (linha < 0 || linha >= Count()) return QVariant();
  const QVariantList& l = Linhas[size_t(linha)];
  return c < l.size() ? l[c] : QVariant();
}

bool TDadosRelatorio::Decimal(const QString& coluna) const {
  const int c = Indice(coluna);
  return c >= 0 && size_t(c) < Decimais.size() && Decimais[size_t(c)];
}

// ---------------------------------------------------------------- bands

TElemento& TBanda::Adicionar(TTipoElemento tipo, const QRectF& areaMM, const QString& texto) {
  auto e = std::make_unique<TElemento>();
  e->Tipo = tipo;
  e->Area = areaMM;
  e->Texto = texto;
  Elementos.push_back(std::move(e));
  return *Elementos.back();
}

TElemento& TBanda::Texto(const QString& nome, const QRectF& areaMM, const QString& texto, bool negrito) {
  TElemento& e = Adicionar(TTipoElemento::teTexto, areaMM, texto);
  e.Nome = nome;
  e.Fonte.setBold(negrito);
  return e;
}

TElemento& TBanda::Campo(const QString& campo, const QRectF& areaMM, const QString& mascara, Qt::Alignment alinhamento) {
  TElemento& e = Adicionar(TTipoElemento::teCampo, areaMM);
  e.Nome = campo;
  e.Campo = campo;
  e.Mascara = mascara;
  e.Alinhamento = alinhamento;
  return e;
}

TElemento& TBanda::Soma(const QString& campo, const QRectF& areaMM, const QString& mascara) {
  TElemento& e = Adicionar(TTipoElemento::teSoma, areaMM);
  e.Campo = campo;
  e.Mascara = mascara;
  e.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  return e;
}

TBanda& TBanda::Filho(double alturaMM) {
  Filhos.push_back(std::make_unique<TBanda>(TTipoBanda::btFilho, alturaMM));
  return *Filhos.back();
}

TElemento& TBanda::Memo(const QString& nome, const QRectF& areaMM, const QStringList& linhas) {
  TElemento& e = Adicionar(TTipoElemento::teMemo, areaMM);
  e.Nome = nome;
  e.Linhas = linhas;
  e.Estica = true;
  e.Alinhamento = Qt::AlignLeft | Qt::AlignTop;
  return e;
}

TSubDetalhe& TBanda::AdicionarSubDetalhe(double alturaMM, const QString& campoMestre, const QString& campoLigacao) {
  auto s = std::make_unique<TSubDetalhe>(alturaMM);
  s->CampoMestre = campoMestre;
  s->CampoLigacao = campoLigacao;
  SubDetalhes.push_back(std::move(s));
  return *SubDetalhes.back();
}

TElemento* TBanda::Elemento(const QString& nome) {
  for (auto& e : Elementos)
    if (e->Nome == nome) return e.get();
  for (auto& f : Filhos)
    if (TElemento* e = f->Elemento(nome)) return e;
  for (auto& s : SubDetalhes) {
    if (TElemento* e = s->Elemento(nome)) return e;
    if (TElemento* e = s->Cabecalho.Elemento(nome)) return e;
    if (TElemento* e = s->Rodape.Elemento(nome)) return e;
  }
  return nullptr;
}

TSubDetalhe::TSubDetalhe(double alturaMM)
    : TBanda(TTipoBanda::btSubDetalhe, alturaMM),
      Cabecalho(TTipoBanda::btCabecalhoSubDetalhe, 0),
      Rodape(TTipoBanda::btRodapeSubDetalhe, 0) {}

std::vector<int> TSubDetalhe::LinhasDoMestre(const QVariant& valorMestre) const {
  std::vector<int> r;
  const bool todas = CampoMestre.isEmpty() || CampoLigacao.isEmpty();
  const int c = todas ? -1 : Dados.Indice(CampoLigacao);
  if (!todas && c < 0) throw Exception(QStringLiteral("Campo %1 não encontrado.").arg(CampoLigacao));
  const QString chave = valorMestre.toString();
  for (int i = 0; i < Dados.Count(); ++i) {
    if (!todas) {
      const QVariantList& l = Dados.Linhas[size_t(i)];
      if (c >= l.size() || l[c].isNull() || valorMestre.isNull() || l[c].toString() != chave) continue;
    }
    r.push_back(i);
  }
  return r;
}

double AlturaLinhaMemo(const QFont& fonte) {
  const double pontos = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 10.0;
  return pontos * 25.4 / 72.0 * 1.2;
}

// ---------------------------------------------------------------- report

namespace {
struct Acumulador {
  QHash<QString, Currency> somas;
  int contagem = 0;
  void Zerar() {
    somas.clear();
    contagem = 0;
  }
};

void ColetarSomas(const TBanda& b, QSet<QString>& campos) {
  for (const auto& e : b.Elementos)
    if (e->Tipo == TTipoElemento::teSoma) campos.insert(e->Campo);
  for (const auto& f : b.Filhos) ColetarSomas(*f, campos);
}

// The decimals a band prints a field with (-1 where it shows none through
// a mask): a total adds each line as it was printed.
int CasasImpressas(const TBanda& b, const QString& campo) {
  for (const auto& e : b.Elementos)
    if (e->Tipo == TTipoElemento::teCampo && e->Campo.compare(campo, Qt::CaseInsensitive) == 0 && !e->Mascara.isEmpty()) {
      const TMascaraLida m = LerMascara(e->Mascara);
      if (m.Valida) return m.MaxDec;
    }
  for (const auto& f : b.Filhos)
    if (const int c = CasasImpressas(*f, campo); c >= 0) return c;
  return -1;
}

// A line's value as it adds to a total: the stored decimal exactly, rounded
// as the line printed it.
Currency ParcelaDoTotal(const QVariant& v, int casas) {
  const Currency c = v.typeId() == QMetaType::QString ? MoedaDoBanco(v) : Currency::FromDoubleHalfEven(v.toDouble());
  return casas >= 0 ? c.RoundHalfAway(casas) : c;
}

// A date's mask in Qt's form ("dd/MM/yyyy hh:mm").
bool MascaraDeData(const QVariant& v, const QString& mascara) {
  return (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) && mascara.contains(QLatin1String("dd"));
}

QString TextoDoValor(const QVariant& v, const QString& mascara) {
  if (v.isNull()) return QString();
  if (MascaraDeData(v, mascara))
    return v.typeId() == QMetaType::QDate ? v.toDate().toString(mascara) : v.toDateTime().toString(mascara);
  if (!mascara.isEmpty()) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok) return FormatarMascara(d, mascara);
  }
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
  return v.toString();
}

// A stored decimal's text without the zeros its scale adds ("12.500" is
// "12.5", "100000.000" is "100000").
QString DecimalCurto(QString t) {
  if (!t.contains(u'.') || t.contains(u'e') || t.contains(u'E')) return t;
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u'.')) t.chop(1);
  return t;
}

bool TipoInteiro(int tipo) {
  switch (tipo) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

// A display mask as a spreadsheet's number format: "R$#,##0.00" gives
// "\"R$\"#,##0.00", "0.00#,##" gives "#,##0.00###".
QString FormatoDaMascara(const QString& mascara) {
  const TMascaraLida m = LerMascara(mascara);
  if (!m.Valida) return QStringLiteral("General");
  const int minInt = std::max(1, m.MinInt);
  QString f = m.Milhar ? QStringLiteral("#,") + QString(std::max(0, 3 - minInt), u'#') : QString();
  f += QString(minInt, u'0');
  if (m.MaxDec > 0) f += u'.' + QString(m.MinDec, u'0') + QString(m.MaxDec - m.MinDec, u'#');
  const auto literal = [](const QString& t) {
    return t.isEmpty() ? QString() : u'"' + QString(t).remove(u'"') + u'"';
  };
  return literal(m.Prefixo) + f + literal(m.Sufixo);
}

// The cell of a printed value: a figure when the report shows it through a
// mask or the value is a number, a date when it is one, else text.
TCelulaExportada CelulaDoValor(const QVariant& v, const QString& mascara, const QString& texto) {
  TCelulaExportada c{texto, {}, {}};
  if (v.isNull() || texto.isEmpty()) return c;
  const int tipo = v.typeId();
  if (tipo == QMetaType::QDate || tipo == QMetaType::QDateTime) {
    c.Dado = v;
    c.Formato = MascaraDeData(v, mascara) ? QString(mascara).replace(QLatin1String("MM"), QLatin1String("mm"))
                : tipo == QMetaType::QDate ? QStringLiteral("dd/mm/yyyy")
                                           : QStringLiteral("dd/mm/yyyy hh:mm:ss");
    return c;
  }
  const bool numero = TipoInteiro(tipo) || tipo == QMetaType::Double || tipo == QMetaType::Float;
  if (!numero && mascara.isEmpty()) return c;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok || !std::isfinite(d)) return c;
  // Through a mask the cell holds the figure as the mask printed it.
  c.Dado = !mascara.isEmpty() && LerMascara(mascara).Valida ? CelulaDaMascara(d, mascara).Dado : QVariant(d);
  c.Formato = !mascara.isEmpty() ? FormatoDaMascara(mascara) : TipoInteiro(tipo) ? QStringLiteral("0") : QStringLiteral("General");
  return c;
}

}  // namespace

void TElemento::DefinirNumero(double valor, const QString& mascara) {
  // The cell holds the figure printed, not the value before its rounding.
  const TCelulaExportada c = CelulaDaMascara(valor, mascara);
  Texto = c.Texto;
  Mascara = mascara;
  Dado = LerMascara(mascara).Valida ? c.Dado : QVariant(valor);
}

TCelulaExportada CelulaDaMascara(double valor, const QString& mascara) {
  // The value as printed: rounded as the mask rounds it, half away from zero.
  const TMascaraLida m = LerMascara(mascara);
  const long double escala = std::pow(10.0L, m.Valida ? m.MaxDec : 0);
  const long double n = std::floor(std::fabs(static_cast<long double>(valor)) * escala + 0.5L + 1e-9L) / escala;
  return {FormatarMascara(valor, mascara), double(valor < 0 ? -n : n), FormatoDaMascara(mascara)};
}

namespace {
// A line's pieces laid out in characters: each at its column's first
// character (right-aligned in its width when the column says so); a piece
// wider than its column pushes what follows, one blank after it.
QString LinhaEmColunas(const std::vector<TCelulaExportada>& pecas, const std::vector<TElemento::TColunaTexto>& colunas) {
  QString l;
  for (size_t c = 0; c < pecas.size() && c < colunas.size(); ++c) {
    const TElemento::TColunaTexto& col = colunas[c];
    QString t = pecas[c].Texto;
    const bool atravessa = c + 1 == pecas.size() && pecas.size() < colunas.size();
    if (col.Direita && col.Largura > 0 && !atravessa) t = t.rightJustified(col.Largura);
    if (t.isEmpty()) continue;
    if (pecas.size() == 1 && colunas.size() > 1) return t;  // a heading or a rule: from the line's start
    if (l.size() < col.Inicio) l += QString(col.Inicio - l.size(), u' ');
    else if (l.size() > col.Inicio) l += u' ';
    l += t;
  }
  return l;
}
}  // namespace

void TElemento::DefinirLinhasEmColunas(TLinhasEmColunas linhas) {
  Colunas = std::move(linhas.Colunas);
  Linhas.clear();
  for (const auto& l : linhas.Linhas) Linhas << LinhaEmColunas(l, Colunas);
  Pecas = std::move(linhas.Linhas);
}

namespace {
// The height in millimetres of a line of the font as drawn (300 dpi).
double AlturaLinhaFonte(const QFont& fonte) {
  const QImage& medida = MedidaImpressa();
  return QFontMetricsF(fonte, &medida).lineSpacing() * 25.4 / 300;
}

// The height in millimetres of a text wrapped at word breaks to the width.
double AlturaQuebradaMM(const QString& texto, const QFont& fonte, double larguraMM) {
  const QImage& medida = MedidaImpressa();
  const double px = 300 / 25.4;
  return QFontMetricsF(fonte, &medida)
             .boundingRect(QRectF(0, 0, std::max(1.0, larguraMM * px), 1e7), Qt::TextWordWrap, texto)
             .height() /
         px;
}
}  // namespace

namespace {
// The room of a line's column c (millimetres from the line's start): from
// its first character to its last, or to the end of the line (fim) when it
// has no width or aLinhaToda (the last piece of a line of fewer pieces).
struct TSalaColuna {
  double Esquerda, Largura;
};
TSalaColuna SalaDaColuna(const std::vector<TElemento::TColunaTexto>& colunas, size_t c, const QFont& fonte, double fim,
                         bool aLinhaToda) {
  const TElemento::TColunaTexto& col = colunas[c];
  const double esquerda = LarguraTextoMM(QString(col.Inicio, u' '), fonte);
  const double direita = aLinhaToda || col.Largura <= 0 ? fim : LarguraTextoMM(QString(col.Inicio + col.Largura, u' '), fonte);
  return {esquerda, std::max(0.5, direita - esquerda)};
}
// The memo's lines are given piece by piece (TElemento::Pecas).
bool MemoEmColunas(const TElemento& e) {
  return e.Tipo == TTipoElemento::teMemo && !e.Colunas.empty() && !e.Pecas.empty() &&
         e.Pecas.size() == size_t(e.Linhas.size());
}
}  // namespace

std::vector<TTrechoImpresso> TLinhaImpressa::Trechos() const {
  std::vector<TTrechoImpresso> r;
  r.reserve(size_t(Textos.size()));
  for (int i = 0; i < Textos.size(); ++i) {
    const size_t k = size_t(i);
    const QString& t = Textos[i];
    const QRectF a = k < Areas.size() ? Areas[k] : QRectF(k < Posicoes.size() ? Posicoes[k] : 0, 0, 1, 1);
    if (k >= Fontes.size()) {
      r.push_back({i, t, a});
      continue;
    }
    // The lines one under the other, as the text is drawn in its area: at
    // the height the band set, else the font's, smaller when they do not
    // fit; a wrapped text is one piece over the lines it takes.
    const bool quebra = k < QuebrarLinhas.size() && QuebrarLinhas[k];
    const bool variasLinhas = !quebra && t.contains(u'\n');
    const QStringList linhas = variasLinhas ? t.split(u'\n') : QStringList{t};
    const double dada = k < AlturasLinha.size() ? AlturasLinha[k] : 0;
    // (One line in its box: the memo's line height is near enough to tell a box much taller.)
    const double h0 = dada > 0 ? dada : quebra || variasLinhas ? AlturaLinhaFonte(Fontes[k]) : AlturaLinhaMemo(Fontes[k]);
    const double n = quebra ? std::max(1.0, std::ceil(AlturaQuebradaMM(t, Fontes[k], a.width()) / h0 - 0.01))
                            : double(linhas.size());
    const double h = dada <= 0 && n * h0 > a.height() ? a.height() / n : h0;
    const Qt::Alignment al = k < Alinhamentos.size() ? Alinhamentos[k] : Qt::AlignTop;
    double y = a.top();
    if (al & Qt::AlignBottom) y = a.bottom() - n * h;
    else if (al & Qt::AlignVCenter) y = a.top() + (a.height() - n * h) / 2;
    const bool emColunas = k < Colunas.size() && !Colunas[k].empty() && k < Pecas.size() &&
                           Pecas[k].size() == size_t(linhas.size());
    if (linhas.size() == 1 && !emColunas) {
      // A box much taller than its text: where the text stands in it.
      r.push_back({i, t, a.height() > 2 * n * h ? QRectF(a.left(), y, a.width(), n * h) : a});
      continue;
    }
    for (int l = 0; l < linhas.size(); ++l) {
      QString linha = linhas[l];
      if (linha.endsWith(u'\r')) linha.chop(1);
      if (linha.trimmed().isEmpty()) continue;
      const QRectF area(a.left(), linhas.size() == 1 ? a.top() : y + l * h, a.width(), linhas.size() == 1 ? a.height() : h);
      if (!emColunas) {
        r.push_back({i, linha, area});
        continue;
      }
      // Each piece in the room of its column on the line, an empty one too.
      const std::vector<TCelulaExportada>& pecas = Pecas[k][size_t(l)];
      for (size_t c = 0; c < pecas.size() && c < Colunas[k].size(); ++c) {
        const TSalaColuna s = SalaDaColuna(Colunas[k], c, Fontes[k], a.width(), false);
        r.push_back({i, pecas[c].Texto, QRectF(area.left() + s.Esquerda, area.top(), s.Largura, area.height()), int(c), l});
      }
    }
  }
  return r;
}

TCelulaExportada TLinhaImpressa::Celula(const TTrechoImpresso& trecho) const {
  const size_t k = size_t(trecho.Indice);
  if (trecho.Coluna >= 0 && trecho.Linha >= 0 && k < Pecas.size() && size_t(trecho.Linha) < Pecas[k].size() &&
      size_t(trecho.Coluna) < Pecas[k][size_t(trecho.Linha)].size())
    return Pecas[k][size_t(trecho.Linha)][size_t(trecho.Coluna)];
  if (trecho.Indice < Textos.size() && Textos[trecho.Indice] == trecho.Texto)
    return k < Celulas.size() ? Celulas[k] : TCelulaExportada{trecho.Texto, {}, {}};
  if (k < SoTexto.size() && SoTexto[k]) return {trecho.Texto, {}, {}};
  return CelulaDoTexto(trecho.Texto);
}

std::vector<std::vector<int>> TLinhaImpressa::LinhasNaPagina(const std::vector<TTrechoImpresso>& trechos,
                                                             std::vector<std::pair<double, double>>* saida) const {
  const int n = int(trechos.size());
  const auto area = [&trechos](int i) -> const QRectF& { return trechos[size_t(i)].Area; };
  // Lines: a piece joins a line when its middle lies within the line's first
  // piece and that piece's middle within it, so a tall text never swallows
  // the small ones beside it.
  std::vector<int> ordem(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ordem[size_t(i)] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return area(a).top() < area(b).top() - 1e-6; });
  std::vector<std::vector<int>> linhas;  // piece indices, the first is the line's reference
  std::vector<int> linhaDe(static_cast<size_t>(n), -1);
  const auto dentro = [](double y, const QRectF& r) { return y >= r.top() - 1e-6 && y <= r.bottom() + 1e-6; };
  for (int i : ordem) {
    const QRectF a = area(i);
    int achou = -1;
    for (int l = 0; l < int(linhas.size()) && achou < 0; ++l) {
      const QRectF ref = area(linhas[size_t(l)].front());
      if (dentro(a.center().y(), ref) && dentro(ref.center().y(), a)) achou = l;
    }
    if (achou < 0) {
      achou = int(linhas.size());
      linhas.emplace_back();
    }
    linhas[size_t(achou)].push_back(i);
    linhaDe[size_t(i)] = achou;
  }
  for (auto& l : linhas)
    std::stable_sort(l.begin(), l.end(), [&](int a, int b) { return area(a).left() < area(b).left(); });
  // Columns: left to right, a piece goes to the column it overlaps most that
  // holds nothing of its line yet.
  struct Coluna {
    double esquerda, direita;
    std::vector<int> linhas;
  };
  std::vector<Coluna> colunas;
  std::vector<int> colunaDe(static_cast<size_t>(n), -1);
  std::vector<int> porEsquerda(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) porEsquerda[size_t(i)] = i;
  std::stable_sort(porEsquerda.begin(), porEsquerda.end(), [&](int a, int b) { return area(a).left() < area(b).left(); });
  for (int i : porEsquerda) {
    const QRectF a = area(i);
    const double esq = a.left(), dir = std::max(a.right(), a.left() + 1e-3);
    int melhor = -1;
    double maior = 0;
    for (int c = 0; c < int(colunas.size()); ++c) {
      const Coluna& col = colunas[size_t(c)];
      if (std::find(col.linhas.begin(), col.linhas.end(), linhaDe[size_t(i)]) != col.linhas.end()) continue;
      const double sobre = std::min(dir, col.direita) - std::max(esq, col.esquerda);
      if (sobre > maior + 1e-6) {
        maior = sobre;
        melhor = c;
      }
    }
    if (melhor < 0) {
      melhor = int(colunas.size());
      colunas.push_back({esq, dir, {}});
    }
    Coluna& col = colunas[size_t(melhor)];
    col.esquerda = std::min(col.esquerda, esq);
    col.direita = std::max(col.direita, dir);
    col.linhas.push_back(linhaDe[size_t(i)]);
    colunaDe[size_t(i)] = melhor;
  }
  if (saida) {
    saida->clear();
    for (const Coluna& c : colunas) saida->emplace_back(c.esquerda, c.direita);
  }
  // Columns are numbered in the order they were opened, left to right; a
  // line whose pieces would come out of order keeps them side by side.
  std::vector<std::vector<int>> r;
  r.reserve(linhas.size());
  for (const auto& l : linhas) {
    bool crescente = true;
    for (size_t k = 1; k < l.size(); ++k)
      if (colunaDe[size_t(l[k])] <= colunaDe[size_t(l[k - 1])]) crescente = false;
    std::vector<int> celulas;
    if (!crescente) {
      celulas = l;
    } else {
      celulas.assign(size_t(colunaDe[size_t(l.back())] + 1), -1);
      for (int i : l) celulas[size_t(colunaDe[size_t(i)])] = i;
    }
    r.push_back(std::move(celulas));
  }
  return r;
}

struct TRelatorio::Passo {
  double y = 0;
  double limite = 0;
  QDateTime inicio;
  std::vector<Acumulador> grupos;
  Acumulador total;
  const Acumulador* contexto = nullptr;
  QSet<QString> camposSoma;
  bool cabecalhoEmCurso = false;
  double topoCorpo = 0;  // where the bands under the page header start on this page
  // The child rows of each linked sub-detail by link value, built once a pass.
  std::unordered_map<const TSubDetalhe*, QHash<QString, std::vector<int>>> ligacoes;
  const std::vector<int>& Linhas(const TSubDetalhe& s, const QVariant& mestre);
};

const std::vector<int>& TRelatorio::Passo::Linhas(const TSubDetalhe& s, const QVariant& mestre) {
  static const std::vector<int> nenhuma;
  auto it = ligacoes.find(&s);
  if (it == ligacoes.end()) {
    const int c = s.Dados.Indice(s.CampoLigacao);
    if (c < 0) throw Exception(QStringLiteral("Campo %1 não encontrado.").arg(s.CampoLigacao));
    QHash<QString, std::vector<int>> indice;
    for (int i = 0; i < s.Dados.Count(); ++i) {
      const QVariantList& l = s.Dados.Linhas[size_t(i)];
      if (c < l.size() && !l[c].isNull()) indice[l[c].toString()].push_back(i);
    }
    it = ligacoes.emplace(&s, std::move(indice)).first;
  }
  if (mestre.isNull()) return nenhuma;
  const auto l = it->second.constFind(mestre.toString());
  return l == it->second.constEnd() ? nenhuma : *l;
}

TRelatorio::TRelatorio()
    : fCabecalho(std::make_unique<TBanda>(TTipoBanda::btCabecalhoPagina, 26.46)),
      fTitulo(std::make_unique<TBanda>(TTipoBanda::btTitulo, 14.29)),
      fDetalhe(std::make_unique<TBanda>(TTipoBanda::btDetalhe, 5.0)),
      fSumario(std::make_unique<TBanda>(TTipoBanda::btSumario, 0)),
      fPrimeiraPagina(std::make_unique<TBanda>(TTipoBanda::btPrimeiraPagina, 0)) {}

TRelatorio::~TRelatorio() = default;

TElemento& TRelatorio::AdicionarElementoPagina(TTipoElemento tipo, const QRectF& areaMM, const QString& texto) {
  auto e = std::make_unique<TElemento>();
  e->Tipo = tipo;
  e->Area = areaMM;
  e->Texto = texto;
  ElementosPagina.push_back(std::move(e));
  return *ElementosPagina.back();
}

TBanda& TRelatorio::AdicionarGrupo(const QString& campo, double alturaCabecalho, double alturaRodape) {
  auto cab = std::make_unique<TBanda>(TTipoBanda::btCabecalhoGrupo, alturaCabecalho);
  auto rod = std::make_unique<TBanda>(TTipoBanda::btRodapeGrupo, alturaRodape);
  cab->CampoGrupo = campo;
  cab->Rodape = rod.get();
  fGrupos.emplace_back(std::move(cab), std::move(rod));
  return *fGrupos.back().first;
}

TElemento* TRelatorio::Elemento(const QString& nome) {
  for (TBanda* b : {fCabecalho.get(), fTitulo.get(), fPrimeiraPagina.get(), fDetalhe.get(), fSumario.get()})
    if (TElemento* e = b->Elemento(nome)) return e;
  for (auto& g : fGrupos) {
    if (TElemento* e = g.first->Elemento(nome)) return e;
    if (TElemento* e = g.second->Elemento(nome)) return e;
  }
  return nullptr;
}

QSizeF TRelatorio::TamanhoPagina() const {
  const QSizeF retrato = A5 ? QSizeF(148, 210) : Carta ? QSizeF(215.9, 279.4) : QSizeF(210, 297);
  return Paisagem ? retrato.transposed() : retrato;
}

int TRelatorio::Papel() const { return A5 ? QPageSize::A5 : Carta ? QPageSize::Letter : QPageSize::A4; }

QVariant TRelatorio::Valor(const QString& campo) const {
  return fDadosSub ? fDadosSub->Valor(fLinhaSub, campo) : Dados.Valor(fLinhaAtual, campo);
}

QVariant TRelatorio::ValorGrupo(const TBanda& cabecalho) const {
  return cabecalho.CampoGrupo.isEmpty() ? QVariant() : Valor(cabecalho.CampoGrupo);
}

double TRelatorio::AlturaComFilhos(const TBanda& banda) const {
  double h = banda.Habilitada ? banda.Altura : 0;
  for (const auto& f : banda.Filhos) h += AlturaComFilhos(*f);
  return h;
}

void TRelatorio::NovaPagina(Passo& p) {
  fPaginas.emplace_back();
  for (const auto& e : ElementosPagina) {
    if (!e->Visivel || (e->Tipo != TTipoElemento::teTexto && e->Tipo != TTipoElemento::teLinha)) continue;
    TItemPagina it;
    it.Tipo = e->Tipo == TTipoElemento::teLinha ? TItemPagina::Linha : TItemPagina::Texto;
    it.Area = e->Area;
    it.Valor = e->Texto;
    it.Fonte = FonteImpressa(e->Fonte);
    it.Alinhamento = e->Alinhamento;
    it.Rotacao = e->Rotacao;
    it.Traco = e->Traco;
    fPaginas.back().Itens.push_back(std::move(it));
  }
  p.y = Lado(MargemTopo);
  p.cabecalhoEmCurso = true;
  ImprimirBanda(p, *fCabecalho, TTipoBanda::btCabecalhoPagina);
  ImprimirBanda(p, *fTitulo, TTipoBanda::btTitulo);
  if (fPaginas.size() == 1) ImprimirBanda(p, *fPrimeiraPagina, TTipoBanda::btPrimeiraPagina);
  p.cabecalhoEmCurso = false;
  p.topoCorpo = p.y;
}

void TRelatorio::ImprimirSubDetalhes(Passo& p, TBanda& mestre) {
  for (auto& sp : mestre.SubDetalhes) {
    TSubDetalhe& s = *sp;
    const bool ligada = !s.CampoMestre.isEmpty() && !s.CampoLigacao.isEmpty();
    const std::vector<int> linhas = ligada ? p.Linhas(s, Valor(s.CampoMestre)) : s.LinhasDoMestre(QVariant());
    if (linhas.empty() && !s.ImprimirSeVazio) continue;
    // The context of the master, given back once the child rows are printed.
    const TDadosRelatorio* dadosAntes = fDadosSub;
    const int linhaAntes = fLinhaSub;
    const Acumulador* contextoAntes = p.contexto;
    QSet<QString> campos;
    ColetarSomas(s.Rodape, campos);
    Acumulador acumulado;
    fDadosSub = &s.Dados;
    fLinhaSub = -1;
    ImprimirBanda(p, s.Cabecalho, TTipoBanda::btCabecalhoSubDetalhe);
    if (linhas.empty()) {
      ImprimirBanda(p, s, TTipoBanda::btSubDetalhe);
    } else {
      for (int l : linhas) {
        fLinhaSub = l;
        for (const QString& c : campos) acumulado.somas[c] += ParcelaDoTotal(Valor(c), CasasImpressas(s, c));
        ++acumulado.contagem;
        ImprimirBanda(p, s, TTipoBanda::btSubDetalhe);
        fDadosSub = &s.Dados;  // a nested sub-detail gave its own rows back
        fLinhaSub = l;
      }
    }
    p.contexto = &acumulado;
    ImprimirBanda(p, s.Rodape, TTipoBanda::btRodapeSubDetalhe);
    p.contexto = contextoAntes;
    fDadosSub = dadosAntes;
    fLinhaSub = linhaAntes;
  }
}

namespace {
// The height in millimetres of a growing memo's lines, measured as printed (300 dpi).
double AlturaMemoMM(const TElemento& e) {
  const QImage& medida = MedidaImpressa();
  if (e.Linhas.isEmpty()) return 0;
  const QFontMetricsF fm(FonteImpressa(e.Fonte), &medida);
  const double px = 300 / 25.4;
  const int flags = int(e.Alinhamento) | (e.QuebrarLinhas ? int(Qt::TextWordWrap) : 0);
  const QRectF r = fm.boundingRect(QRectF(0, 0, e.Area.width() * px, 1e7), flags, e.Linhas.join(u'\n'));
  return r.height() / px;
}
}  // namespace

double TRelatorio::AlturaImpressa(const TBanda& banda) const {
  double h = banda.Altura;
  for (const auto& e : banda.Elementos)
    if (e->Crescer && e->Visivel && e->Tipo == TTipoElemento::teMemo)
      h = std::max(h, e->Area.top() + std::max(e->Area.height(), AlturaMemoMM(*e)));
  return h;
}

// A band whose growing memo is taller than a whole page prints in pieces: the
// lines that fit go on this page (or on a new one when none fits), the rest
// on the pages that follow, the band's other elements with every piece.
bool TRelatorio::ImprimirDividida(Passo& p, TBanda& banda, TTipoBanda raiz, double altura) {
  if (p.cabecalhoEmCurso || p.y + altura <= p.limite) return false;
  TElemento* memo = nullptr;
  for (const auto& e : banda.Elementos)
    if (e->Crescer && e->Visivel && e->Tipo == TTipoElemento::teMemo && e->Linhas.size() > 1) {
      memo = e.get();
      break;
    }
  if (!memo) return false;
  const double cabecalhos = (fCabecalho->Habilitada ? AlturaComFilhos(*fCabecalho) : 0) +
                            (fTitulo->Habilitada ? AlturaComFilhos(*fTitulo) : 0);
  if (altura <= p.limite - Lado(MargemTopo) - cabecalhos) return false;
  const QStringList todas = memo->Linhas;
  const auto todasPecas = memo->Pecas;
  const bool emColunas = MemoEmColunas(*memo);
  const auto partes = [&](int inicio, int n) {
    memo->Linhas = todas.mid(inicio, n);
    if (emColunas) memo->Pecas.assign(todasPecas.begin() + inicio, todasPecas.begin() + inicio + memo->Linhas.size());
  };
  auto antes = std::move(banda.AntesDeImprimir);
  banda.AntesDeImprimir = nullptr;
  auto filhos = std::move(banda.Filhos);
  banda.Filhos.clear();
  auto subDetalhes = std::move(banda.SubDetalhes);
  banda.SubDetalhes.clear();
  const auto cabem = [&](int inicio) {
    int n = 0;
    while (inicio + n < todas.size()) {
      partes(inicio, n + 1);
      if (p.y + AlturaImpressa(banda) > p.limite) break;
      ++n;
    }
    return n;
  };
  int inicio = 0;
  while (inicio < todas.size()) {
    int n = cabem(inicio);
    if (n == 0) {
      NovaPagina(p);
      n = std::max(1, cabem(inicio));
    }
    partes(inicio, n);
    ImprimirBanda(p, banda, raiz);
    inicio += n;
  }
  memo->Linhas = todas;
  memo->Pecas = todasPecas;
  banda.Filhos = std::move(filhos);
  banda.SubDetalhes = std::move(subDetalhes);
  banda.AntesDeImprimir = std::move(antes);
  return true;
}

void TRelatorio::ImprimirBanda(Passo& p, TBanda& banda, TTipoBanda raiz) {
  if (banda.AntesDeImprimir) banda.AntesDeImprimir(banda);
  // A stretching memo makes the band as tall as its lines, printed line by
  // line across pages; a growing one (Crescer) grows its area, and the band
  // with it, and is divided over pages when taller than one.
  const TElemento* memo = nullptr;
  if (banda.Habilitada)
    for (const auto& e : banda.Elementos)
      if (e->Visivel && e->Tipo == TTipoElemento::teMemo && e->Estica) {
        memo = e.get();
        break;
      }
  const double alturaLinha = !memo ? 0 : memo->AlturaLinha > 0 ? memo->AlturaLinha : AlturaLinhaMemo(memo->Fonte);
  const double altura = !banda.Habilitada ? 0
                        : memo ? std::max(banda.Altura, memo->Area.top() + double(memo->Linhas.size()) * alturaLinha)
                               : AlturaImpressa(banda);
  if (banda.Habilitada && altura > 0 && !p.cabecalhoEmCurso && banda.NovaPaginaAntes && p.y > p.topoCorpo + 1e-9)
    NovaPagina(p);
  if (banda.Habilitada && altura > 0 && (memo || !ImprimirDividida(p, banda, raiz, altura))) {
    if (!p.cabecalhoEmCurso && p.y + (memo ? banda.Altura : altura) > p.limite && p.y > p.topoCorpo + 1e-9)
      NovaPagina(p);
    TPaginaRelatorio& pg = fPaginas.back();
    const double x0 = Lado(MargemEsquerda), y0 = p.y;
    const double largura = LarguraUtil();
    const int paginaBanda = PaginaAtual();
    if (banda.Cor.isValid() && banda.Cor != QColor(Qt::white)) {
      TItemPagina f;
      f.Tipo = TItemPagina::Fundo;
      f.Area = QRectF(x0, y0, largura, std::min(altura, p.limite - y0));
      f.Cor = banda.Cor;
      pg.Itens.push_back(f);
    }
    if (banda.LinhaAcima) {
      TItemPagina l;
      l.Tipo = TItemPagina::Linha;
      l.Area = QRectF(x0, y0, largura, 0);
      pg.Itens.push_back(l);
    }
    struct TextoBanda {
      QRectF area;
      QString valor;
      QFont fonte;
      TCelulaExportada celula;
      Qt::Alignment alinhamento;
      double alturaLinha;
      bool soNaPagina;
      bool quebra = false;
      std::vector<TElemento::TColunaTexto> colunas{};
      std::vector<std::vector<TCelulaExportada>> pecas{};
      bool soTexto = false;
    };
    std::vector<TextoBanda> textos;
    // Where the page prints counts and totals, a whole number is a figure too.
    const bool totais = raiz == TTipoBanda::btRodapeGrupo || raiz == TTipoBanda::btSumario ||
                        raiz == TTipoBanda::btRodapeSubDetalhe;
    for (const auto& e : banda.Elementos) {
      if (!e->Visivel) continue;
      // A memo of a note or a letter stays text.
      const bool soTexto = e->Tipo == TTipoElemento::teMemo && e->Dado.typeId() == QMetaType::QString;
      if (e.get() == memo) {
        const QString v = e->Linhas.join(u'\n');
        textos.push_back({QRectF(e->Area.left(), e->Area.top(), e->Area.width(), altura - e->Area.top()), v,
                          FonteImpressa(e->Fonte), soTexto ? TCelulaExportada{v, {}, {}} : CelulaDoTexto(v, totais),
                          Qt::AlignTop, alturaLinha, e->SoNaPagina, false});
        textos.back().soTexto = soTexto;
        if (MemoEmColunas(*e)) {
          textos.back().colunas = e->Colunas;
          textos.back().pecas = e->Pecas;
        }
        continue;
      }
      TItemPagina it;
      it.Area = e->Area.translated(x0, y0);
      if (e->Crescer && e->Tipo == TTipoElemento::teMemo)
        it.Area.setHeight(std::max(e->Area.height(), AlturaMemoMM(*e)));
      it.Fonte = FonteImpressa(e->Fonte);
      it.Alinhamento = e->Alinhamento;
      it.Rotacao = e->Rotacao;
      it.Traco = e->Traco;
      it.QuebrarLinhas = e->QuebrarLinhas;
      it.Encolher = e->Encolher;
      TCelulaExportada celula;
      bool soNaPagina = e->SoNaPagina;
      switch (e->Tipo) {
        case TTipoElemento::teTexto:
          it.Valor = e->Texto;
          if (e->Dado.typeId() == QMetaType::QString) celula = {it.Valor, {}, {}};
          else if (!e->Dado.isNull())
            celula = CelulaDoValor(e->Dado, e->Mascara.isEmpty() ? QStringLiteral("#,##0.00") : e->Mascara, it.Valor);
          else celula = CelulaDoTexto(it.Valor, totais);
          break;
        case TTipoElemento::teCampo: {
          const QVariant bruto = Valor(e->Campo);
          // A decimal of the server arrives as its stored text: a figure all the same.
          const bool decimal = bruto.typeId() == QMetaType::QString && (fDadosSub ? *fDadosSub : Dados).Decimal(e->Campo);
          const QVariant v = decimal ? QVariant(bruto.toDouble()) : bruto;
          it.Valor = decimal && e->Mascara.isEmpty() ? DecimalCurto(bruto.toString()) : TextoDoValor(v, e->Mascara);
          // A text of the record (a name, a code) stays text whatever it reads like.
          celula = CelulaDoValor(v, e->Mascara, it.Valor);
          break;
        }
        case TTipoElemento::teSoma: {
          const Acumulador& a = p.contexto ? *p.contexto : p.total;
          const double soma = a.somas.value(e->Campo).ToDouble();
          it.Valor = FormatarMascara(soma, e->Mascara);
          celula = CelulaDoValor(soma, e->Mascara, it.Valor);
          break;
        }
        case TTipoElemento::teContagem: {
          const Acumulador& a = p.contexto ? *p.contexto : p.total;
          it.Valor = e->Mascara.isEmpty() ? QString::number(a.contagem) : FormatarMascara(a.contagem, e->Mascara);
          celula = CelulaDoValor(a.contagem, e->Mascara, it.Valor);
          break;
        }
        case TTipoElemento::tePagina:
          it.Valor = e->Texto + QString::number(PaginaAtual());
          celula = {it.Valor, {}, {}};
          soNaPagina = true;
          break;
        case TTipoElemento::teDataHora:
          it.Valor = p.inicio.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
          celula = CelulaDoTexto(it.Valor);
          break;
        case TTipoElemento::teMemo:
          it.Valor = e->Linhas.join(u'\n');
          celula = soTexto ? TCelulaExportada{it.Valor, {}, {}} : CelulaDoTexto(it.Valor, totais);
          break;
        case TTipoElemento::teImagem:
          if (e->Imagem.isNull()) continue;
          it.Tipo = TItemPagina::Imagem;
          it.Figura = e->Imagem;
          break;
        case TTipoElemento::teLinha:
          it.Tipo = TItemPagina::Linha;
          if (e->Area.width() != 0 && e->Rotacao == 0) it.Area.setHeight(0);
          break;
      }
      if (it.Tipo == TItemPagina::Texto) {
        textos.push_back({it.Area.translated(-x0, -y0), it.Valor, it.Fonte, std::move(celula), e->Alinhamento, 0.0,
                          soNaPagina, e->QuebrarLinhas});
        textos.back().soTexto = soTexto;
        if (e->Recuo > 0) it.Area.adjust(e->Recuo, 0, -e->Recuo, 0);
      }
      if (e->Cor.isValid()) {
        TItemPagina f;
        f.Tipo = TItemPagina::Fundo;
        f.Area = e->Area.translated(x0, y0);
        f.Cor = e->Cor;
        pg.Itens.push_back(f);
      }
      if (e->Moldura) {
        TItemPagina m;
        m.Tipo = TItemPagina::Moldura;
        m.Area = e->Area.translated(x0, y0);
        pg.Itens.push_back(m);
      }
      pg.Itens.push_back(std::move(it));
    }
    if (banda.LinhaAbaixo) {
      TItemPagina l;
      l.Tipo = TItemPagina::Linha;
      l.Area = QRectF(x0, y0 + altura, largura, 0);
      pg.Itens.push_back(l);
    }
    std::stable_sort(textos.begin(), textos.end(), [](const auto& a, const auto& b) { return a.area.left() < b.area.left(); });
    TLinhaImpressa li;
    li.Tipo = banda.Tipo;
    li.TipoRaiz = raiz;
    li.Pagina = paginaBanda;
    for (auto& t : textos) {
      li.Textos << t.valor;
      li.Posicoes.push_back(t.area.left());
      li.Areas.push_back(t.area);
      li.Fontes.push_back(t.fonte);
      li.Celulas.push_back(std::move(t.celula));
      li.Alinhamentos.push_back(t.alinhamento);
      li.AlturasLinha.push_back(t.alturaLinha);
      li.SoNaPagina.push_back(t.soNaPagina);
      li.QuebrarLinhas.push_back(t.quebra);
      li.Colunas.push_back(std::move(t.colunas));
      li.Pecas.push_back(std::move(t.pecas));
      li.SoTexto.push_back(t.soTexto);
    }
    li.ColunasProprias = banda.ColunasProprias;
    fLinhas.push_back(std::move(li));
    if (!memo) {
      p.y += altura;
    } else {
      // One item per line; a line that would cross the foot of the page
      // goes to the next page, under its header.
      double y = y0 + memo->Area.top();
      double fim = y0 + banda.Altura;
      bool quebrou = false;
      const bool emColunas = MemoEmColunas(*memo);
      for (int n = 0; n < memo->Linhas.size(); ++n) {
        const QString& linha = memo->Linhas[n];
        if (y + alturaLinha > p.limite + 1e-9 && !(quebrou && y <= p.topoCorpo + 1e-9)) {
          NovaPagina(p);
          y = p.y;
          quebrou = true;
        }
        TItemPagina it;
        it.Area = QRectF(x0 + memo->Area.left(), y, memo->Area.width(), alturaLinha);
        it.Fonte = FonteImpressa(memo->Fonte);
        it.Alinhamento = memo->Alinhamento;
        it.Valor = linha;
        if (!emColunas) {
          fPaginas.back().Itens.push_back(std::move(it));
        } else {
          // A line in columns is drawn piece by piece in the rooms of its
          // columns, a piece wider than its room smaller, each piece a text
          // of the page as the exports read it.
          const std::vector<TCelulaExportada>& pecas = memo->Pecas[size_t(n)];
          const size_t m = std::min(pecas.size(), memo->Colunas.size());
          for (size_t c = 0; c < m; ++c) {
            if (pecas[c].Texto.isEmpty()) continue;
            TSalaColuna sala =
                SalaDaColuna(memo->Colunas, c, it.Fonte, memo->Area.width(), c + 1 == m && m < memo->Colunas.size());
            if (m == 1 && memo->Colunas.size() > 1) sala = {0, memo->Area.width()};  // a heading or a rule
            TItemPagina peca = it;
            peca.Valor = pecas[c].Texto;
            // (Half a millimetre over, so that a text that fills its room is
            // never measured out of it; a piece across the rest of the line
            // starts where its column does.)
            const bool direita = memo->Colunas[c].Direita && !(c + 1 == m && m < memo->Colunas.size());
            peca.Area = QRectF(it.Area.left() + sala.Esquerda - (direita ? 0.5 : 0), y, sala.Largura + 0.5, alturaLinha);
            peca.Alinhamento = (direita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
            peca.Encolher = true;
            fPaginas.back().Itens.push_back(std::move(peca));
          }
        }
        y += alturaLinha;
      }
      if (quebrou) fim = y;
      else fim = std::max(fim, y);
      p.y = fim;
    }
  }
  for (size_t i = 0; i < banda.Filhos.size(); ++i) {
    TBanda& f = *banda.Filhos[i];
    if (f.AlinharRodape && !p.cabecalhoEmCurso) {
      // The run of foot bands from here: their handlers run first, so that
      // their heights are known, and then they print stacked at the foot.
      size_t fim = i;
      double soma = 0;
      while (fim < banda.Filhos.size() && banda.Filhos[fim]->AlinharRodape) {
        TBanda& r = *banda.Filhos[fim];
        if (r.AntesDeImprimir) r.AntesDeImprimir(r);
        if (r.Habilitada) soma += AlturaImpressa(r);
        ++fim;
      }
      if (p.y + soma > p.limite) NovaPagina(p);
      p.y = std::max(p.y, p.limite - soma);
      for (size_t k = i; k < fim; ++k) {
        TBanda& r = *banda.Filhos[k];
        auto antes = std::move(r.AntesDeImprimir);
        r.AntesDeImprimir = nullptr;
        ImprimirBanda(p, r, raiz);
        r.AntesDeImprimir = std::move(antes);
      }
      i = fim - 1;
      continue;
    }
    ImprimirBanda(p, f, raiz);
  }
  if (!banda.SubDetalhes.empty()) ImprimirSubDetalhes(p, banda);
}

int TRelatorio::Preparar() {
  fPaginas.clear();
  fLinhas.clear();
  fLinhaAtual = -1;
  if (AntesDeIniciar) AntesDeIniciar(*this);
  Passo p;
  p.inicio = QDateTime::currentDateTime();
  p.limite = TamanhoPagina().height() - Lado(MargemInferior);
  fDadosSub = nullptr;
  fLinhaSub = -1;
  p.grupos.resize(fGrupos.size());
  ColetarSomas(*fSumario, p.camposSoma);
  for (auto& g : fGrupos) {
    ColetarSomas(*g.first, p.camposSoma);
    ColetarSomas(*g.second, p.camposSoma);
  }
  NovaPagina(p);
  const int n = Dados.Count();
  std::vector<QVariant> anteriores(fGrupos.size());
  for (int i = 0; i < n; ++i) {
    fLinhaAtual = i;
    if (i > 0 && fDetalhe->NovaPagina) NovaPagina(p);
    // The outermost level whose value changed closes it and every inner level.
    size_t mudou = fGrupos.size();
    for (size_t g = 0; g < fGrupos.size(); ++g) {
      const QVariant v = ValorGrupo(*fGrupos[g].first);
      if (i == 0 || v != anteriores[g]) {
        mudou = g;
        break;
      }
    }
    if (i > 0 && mudou < fGrupos.size()) {
      fLinhaAtual = i - 1;
      for (size_t g = fGrupos.size(); g-- > mudou;) {
        p.contexto = &p.grupos[g];
        ImprimirBanda(p, *fGrupos[g].second, TTipoBanda::btRodapeGrupo);
        p.contexto = nullptr;
      }
      fLinhaAtual = i;
    }
    for (size_t g = mudou; g < fGrupos.size(); ++g) {
      anteriores[g] = ValorGrupo(*fGrupos[g].first);
      p.grupos[g].Zerar();
      // A header keeps its children (the column titles) with the first detail line.
      if (p.y + AlturaComFilhos(*fGrupos[g].first) + fDetalhe->Altura > p.limite) NovaPagina(p);
      ImprimirBanda(p, *fGrupos[g].first, TTipoBanda::btCabecalhoGrupo);
    }
    for (const QString& c : p.camposSoma) {
      const Currency v = ParcelaDoTotal(Valor(c), CasasImpressas(*fDetalhe, c));
      for (auto& a : p.grupos) a.somas[c] += v;
      p.total.somas[c] += v;
    }
    for (auto& a : p.grupos) ++a.contagem;
    ++p.total.contagem;
    ImprimirBanda(p, *fDetalhe, TTipoBanda::btDetalhe);
  }
  if (n > 0)
    for (size_t g = fGrupos.size(); g-- > 0;) {
      p.contexto = &p.grupos[g];
      ImprimirBanda(p, *fGrupos[g].second, TTipoBanda::btRodapeGrupo);
      p.contexto = nullptr;
    }
  ImprimirBanda(p, *fSumario, TTipoBanda::btSumario);
  fLinhaAtual = -1;
  return NumeroPaginas();
}

std::vector<QStringList> TRelatorio::Linhas(TTipoBanda tipo) const {
  std::vector<QStringList> r;
  for (const auto& l : fLinhas)
    if (l.Tipo == tipo) r.push_back(l.Textos);
  return r;
}

QStringList TRelatorio::TextosPagina(int pagina) const {
  QStringList r;
  if (pagina < 1 || pagina > NumeroPaginas()) return r;
  for (const auto& it : fPaginas[size_t(pagina - 1)].Itens)
    if (it.Tipo == TItemPagina::Texto) r << it.Valor;
  return r;
}

void TRelatorio::Desenhar(QPainter& pintor, int pagina) const {
  if (pagina < 1 || pagina > NumeroPaginas()) return;
  QPaintDevice* dev = pintor.device();
  const double fx = dev->logicalDpiX() / 25.4, fy = dev->logicalDpiY() / 25.4;
  auto px = [&](const QRectF& r) { return QRectF(r.x() * fx, r.y() * fy, r.width() * fx, r.height() * fy); };
  pintor.save();
  for (const auto& it : fPaginas[size_t(pagina - 1)].Itens) {
    const QRectF r = px(it.Area);
    switch (it.Tipo) {
      case TItemPagina::Fundo: pintor.fillRect(r, it.Cor); break;
      case TItemPagina::Moldura:
        pintor.setPen(QPen(Qt::black, std::max(1.0, 0.2 * fy)));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(r);
        break;
      case TItemPagina::Linha: {
        QPen caneta(Qt::black, std::max(1.0, 0.2 * fy));
        caneta.setStyle(it.Traco);
        pintor.setPen(caneta);
        if (it.Rotacao != 0)
          pintor.drawLine(r.bottomLeft(), r.topRight());
        else if (r.width() == 0)
          pintor.drawLine(r.topLeft(), r.bottomLeft());
        else
          pintor.drawLine(r.topLeft(), r.topRight());
        break;
      }
      case TItemPagina::Imagem: {
        const QSizeF s = QSizeF(it.Figura.size()).scaled(r.size(), Qt::KeepAspectRatio);
        const QRectF alvo(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(),
                          s.height());
        pintor.drawImage(alvo, it.Figura);
        break;
      }
      case TItemPagina::Texto: {
        pintor.setPen(Qt::black);
        // Lines that do not fit their area (a company header of five lines)
        // are drawn smaller, never cut at the area's top and bottom.
        QFont fonte = it.Fonte;
        pintor.setFont(fonte);
        const int quebra = it.QuebrarLinhas ? int(Qt::TextWordWrap) : 0;
        if (it.Valor.contains(u'\n')) {
          while (fonte.pointSizeF() > 6 &&
                 pintor.boundingRect(r, int(it.Alinhamento) | quebra | Qt::TextDontClip, it.Valor).height() > r.height()) {
            fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
            pintor.setFont(fonte);
          }
        }
        if (it.Encolher && !it.QuebrarLinhas) {
          while (fonte.pointSizeF() > 6 && QFontMetricsF(fonte, dev).horizontalAdvance(it.Valor) > r.width()) {
            fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
            pintor.setFont(fonte);
          }
        }
        if (it.Rotacao != 0) {
          // Turned about the area's centre; the text runs along the area's height.
          pintor.save();
          pintor.translate(r.center());
          pintor.rotate(-it.Rotacao);
          const QRectF girado(-r.height() / 2, -r.width() / 2, r.height(), r.width());
          pintor.drawText(girado, int(it.Alinhamento) | quebra, it.Valor);
          pintor.restore();
          break;
        }
        pintor.drawText(r, int(it.Alinhamento) | quebra, it.Valor);
        break;
      }
    }
  }
  pintor.restore();
}

QByteArray TRelatorio::GerarPDF() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setTitle(Titulo);
    pdf.setCreator(QStringLiteral("Tarv PDV"));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(Papel())), Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                  QMarginsF(0, 0, 0, 0)));
    QPainter pintor(&pdf);
    bool primeira = true;
    for (int c = 0; c < std::max(1, Copias); ++c)
      for (int i = 1; i <= NumeroPaginas(); ++i) {
        if (!primeira) pdf.newPage();
        primeira = false;
        Desenhar(pintor, i);
      }
    pintor.end();
  }
  return bytes;
}

// ---------------------------------------------------------------- exports

bool TRelatorio::Exportada(const TLinhaImpressa& l) {
  if (l.Textos.isEmpty()) return false;
  // The page header and the title band once, from the first page.
  if ((l.TipoRaiz == TTipoBanda::btCabecalhoPagina || l.TipoRaiz == TTipoBanda::btTitulo) && l.Pagina > 1) return false;
  return true;
}

namespace {
using TGrade = std::vector<std::pair<double, double>>;

double Sobreposicao(const QRectF& a, const std::pair<double, double>& c) {
  return std::min(a.right(), c.second) - std::max(a.left(), c.first);
}

// The column of the grid a piece stands under: the one it overlaps most,
// else the nearest; within [de, ate].
int ColunaNaGrade(const QRectF& a, const TGrade& grade, int de, int ate) {
  int melhor = -1;
  double maior = -1e18;
  for (int c = std::max(0, de); c <= ate && c < int(grade.size()); ++c) {
    const double s = Sobreposicao(a, grade[size_t(c)]);
    if (s > maior + 1e-6) {
      maior = s;
      melhor = c;
    }
  }
  return melhor;
}
}  // namespace

// A footer's printed line in the columns of the headings above it: each
// figure under the heading it stands under on the page, each label in a
// free column between its neighbours (or joined to the text to its right
// when there is none).  False when two figures stand under one heading.
bool TRelatorio::NaGrade(const TLinhaImpressa& l, const std::vector<TTrechoImpresso>& trechos,
                         const std::vector<int>& linha, const std::vector<std::pair<double, double>>& grade,
                         std::vector<TCelulaPosta>& saida) {
  // An empty text takes its column too (a sale without a plan prints its
  // other texts where those of a sale with one stand), and is left out
  // when no free column is left for it.
  std::vector<int> pecas;
  bool algo = false;
  for (int i : linha)
    if (i >= 0 && !l.SoNaPagina.at(size_t(trechos[size_t(i)].Indice))) {
      pecas.push_back(i);
      algo = algo || !trechos[size_t(i)].Texto.isEmpty();
    }
  if (!algo || grade.empty()) return false;
  std::vector<TCelulaExportada> celulas;
  for (int i : pecas) celulas.push_back(l.Celula(trechos[size_t(i)]));
  const int m = int(grade.size());
  std::vector<int> coluna(pecas.size(), -1);
  int anterior = -1;
  for (size_t k = 0; k < pecas.size(); ++k) {
    if (celulas[k].Dado.isNull()) continue;
    const int c = ColunaNaGrade(trechos[size_t(pecas[k])].Area, grade, 0, m - 1);
    if (c <= anterior) return false;
    coluna[k] = anterior = c;
  }
  saida.assign(size_t(m), TCelulaPosta{});
  std::vector<bool> ocupada(size_t(m), false);
  for (size_t k = 0; k < pecas.size(); ++k)
    if (coluna[k] >= 0) ocupada[size_t(coluna[k])] = true;
  int esquerda = -1;
  for (size_t k = 0; k < pecas.size(); ++k) {
    if (coluna[k] >= 0) {
      esquerda = coluna[k];
      continue;
    }
    int direita = m;
    for (size_t j = k + 1; j < pecas.size(); ++j)
      if (coluna[j] >= 0) {
        direita = coluna[j];
        break;
      }
    const int c = ColunaNaGrade(trechos[size_t(pecas[k])].Area, grade, esquerda + 1, direita - 1);
    if (c >= 0 && !ocupada[size_t(c)]) {
      coluna[k] = esquerda = c;
      ocupada[size_t(c)] = true;
    }
  }
  // A label with no free column left is printed just before the text to
  // its right: it goes into that cell ("Qtde 3"), as the page reads it,
  // when that is a text or a count; an amount keeps its own cell (the line
  // is then exported as the band lays it out).
  QString antes;
  double antesEsquerda = -1;
  for (size_t k = 0; k < pecas.size(); ++k) {
    const TTrechoImpresso& t = trechos[size_t(pecas[k])];
    if (coluna[k] < 0 && t.Texto.isEmpty()) continue;
    if (coluna[k] < 0) {
      antes += (antes.isEmpty() ? QString() : QStringLiteral(" ")) + t.Texto;
      if (antesEsquerda < 0) antesEsquerda = t.Area.left();
      continue;
    }
    if (!antes.isEmpty() && !celulas[k].Dado.isNull()) {
      static const QRegularExpression kContagem(QStringLiteral("^\\d+$"));
      if (!kContagem.match(celulas[k].Texto).hasMatch()) return false;
    }
    TCelulaPosta& p = saida[size_t(coluna[k])];
    p.Celula = antes.isEmpty()   ? celulas[k]
               : t.Texto.isEmpty() ? TCelulaExportada{antes, {}, {}}
                                   : TCelulaExportada{antes + u' ' + celulas[k].Texto, {}, {}};
    p.Esquerda = antesEsquerda >= 0 ? antesEsquerda : t.Area.left();
    antes.clear();
    antesEsquerda = -1;
  }
  if (!antes.isEmpty()) return false;
  while (!saida.empty() && saida.back().Esquerda < 0) saida.pop_back();
  return true;
}

std::vector<std::vector<TRelatorio::TCelulaPosta>> TRelatorio::LinhasDaExportacao() const {
  std::vector<std::vector<TCelulaPosta>> r;
  // The columns of the headings the details print under: of the master
  // rows and of the sub-detail rows.  Footers place their figures in them.
  TGrade cabecalhos[2];
  TGrade anterior;
  bool anteriorTitulos = false;
  for (const auto& l : fLinhas) {
    const std::vector<TTrechoImpresso> trechos = l.Trechos();
    TGrade colunas;
    const std::vector<std::vector<int>> linhas = l.LinhasNaPagina(trechos, &colunas);
    const bool detalhe = l.Tipo == l.TipoRaiz && (l.Tipo == TTipoBanda::btDetalhe || l.Tipo == TTipoBanda::btSubDetalhe);
    if (detalhe && anteriorTitulos) cabecalhos[l.Tipo == TTipoBanda::btSubDetalhe ? 1 : 0] = anterior;
    const bool rodape = l.TipoRaiz == TTipoBanda::btRodapeGrupo || l.TipoRaiz == TTipoBanda::btSumario ||
                        l.TipoRaiz == TTipoBanda::btRodapeSubDetalhe;
    const TGrade& grade = cabecalhos[l.TipoRaiz == TTipoBanda::btRodapeSubDetalhe ? 1 : 0];
    if (Exportada(l)) {
      for (const std::vector<int>& linha : linhas) {
        std::vector<TCelulaPosta> celulas;
        // A text cut in columns has its own captions above its figures.
        const bool emColunas = std::any_of(linha.begin(), linha.end(), [&](int i) {
          return i >= 0 && trechos[size_t(i)].Coluna >= 0;
        });
        if (rodape && !emColunas && !l.ColunasProprias) {
          if (NaGrade(l, trechos, linha, grade, celulas)) {
            r.push_back(std::move(celulas));
            continue;
          }
          celulas.clear();
        }
        bool algo = false, soPagina = false;  // something exported; a page number left out
        for (int i : linha) {
          if (i < 0) {
            celulas.emplace_back();
            continue;
          }
          const TTrechoImpresso& t = trechos[size_t(i)];
          if (l.SoNaPagina.at(size_t(t.Indice))) {
            soPagina = true;
            celulas.emplace_back();
            continue;
          }
          algo = true;
          celulas.push_back({l.Celula(t), t.Area.left()});
        }
        // A line of page numbers only, or of blanks, is nothing to export.
        if (!algo || std::all_of(celulas.begin(), celulas.end(), [](const TCelulaPosta& c) { return c.Celula.Texto.isEmpty(); }))
          continue;
        while (!celulas.empty() && celulas.back().Esquerda < 0 && soPagina) celulas.pop_back();
        r.push_back(std::move(celulas));
      }
    }
    // Column titles: the last printed line of a header band above the
    // details, two texts or more and no figure among them.
    const bool cabecalho = l.TipoRaiz == TTipoBanda::btCabecalhoPagina || l.TipoRaiz == TTipoBanda::btTitulo ||
                           l.TipoRaiz == TTipoBanda::btCabecalhoGrupo || l.TipoRaiz == TTipoBanda::btPrimeiraPagina ||
                           l.TipoRaiz == TTipoBanda::btCabecalhoSubDetalhe;
    anteriorTitulos = false;
    if (cabecalho && !linhas.empty()) {
      const std::vector<int>& ultima = linhas.back();
      int textos = 0;
      bool figura = false;
      TGrade g(colunas.size() >= ultima.size() ? ultima.size() : 0);
      for (size_t c = 0; c < g.size(); ++c) {
        g[c] = colunas[c];
        const int i = ultima[c];
        if (i < 0) continue;
        const TTrechoImpresso& t = trechos[size_t(i)];
        g[c] = {t.Area.left(), t.Area.right()};
        if (!t.Texto.isEmpty()) ++textos;
        if (!l.Celula(t).Dado.isNull()) figura = true;
      }
      if (textos >= 2 && !figura && g.size() == ultima.size()) {
        anterior = std::move(g);
        anteriorTitulos = true;
      }
    }
  }
  return r;
}

std::vector<std::vector<TCelulaExportada>> TRelatorio::CelulasExportadas() const {
  std::vector<std::vector<TCelulaExportada>> r;
  for (const auto& linha : LinhasDaExportacao()) {
    std::vector<TCelulaExportada> celulas;
    celulas.reserve(linha.size());
    for (const TCelulaPosta& c : linha) celulas.push_back(c.Celula);
    r.push_back(std::move(celulas));
  }
  return r;
}

std::vector<QStringList> TRelatorio::LinhasExportadas() const {
  std::vector<QStringList> r;
  for (const auto& celulas : CelulasExportadas()) {
    QStringList l;
    for (const TCelulaExportada& c : celulas) l << c.Texto;
    r.push_back(l);
  }
  return r;
}

QByteArray TRelatorio::ExportarCSV() const {
  QString s;
  for (const auto& l : CelulasExportadas()) {
    QStringList campos;
    for (const TCelulaExportada& c : l) campos << CampoCSV(c.Texto, !c.Dado.isNull());
    s += campos.join(u',') + QStringLiteral("\r\n");
  }
  return TextoParaAnsi(s);
}

QByteArray TRelatorio::ExportarTexto() const {
  // One line per printed line; each text starts at the column of its left
  // edge (one column per 2 mm), at least one blank after the text before it.
  QString s;
  for (const auto& celulas : LinhasDaExportacao()) {
    QString linha;
    for (const TCelulaPosta& c : celulas) {
      if (c.Esquerda < 0) continue;
      const int coluna = int(std::lround(c.Esquerda / 2.0));
      if (!linha.isEmpty()) linha += u' ';
      while (linha.size() < coluna) linha += u' ';
      linha += c.Celula.Texto;
    }
    s += linha.trimmed().isEmpty() ? QString() : linha + QStringLiteral("\r\n");
  }
  return TextoParaAnsi(s);
}

QByteArray TRelatorio::ExportarHTML() const {
  QString s = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
              Titulo.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n<table>\n");
  for (const QStringList& l : LinhasExportadas()) {
    s += QStringLiteral("<tr>");
    for (const QString& c : l) s += QStringLiteral("<td>") + c.toHtmlEscaped() + QStringLiteral("</td>");
    s += QStringLiteral("</tr>\n");
  }
  s += QStringLiteral("</table>\n</body>\n</html>\n");
  return s.toUtf8();
}

QByteArray TRelatorio::ExportarPlanilhaXML() const {
  return GerarPlanilhaXML(CelulasExportadas(), QStringLiteral("Relatorio"));
}

QByteArray TRelatorio::ExportarExcel() const {
  return GerarPlanilhaXLSX(CelulasExportadas(), Titulo.isEmpty() ? QStringLiteral("Relatorio") : Titulo);
}

QByteArray TRelatorio::ExportarRTF() const {
  // Each printed line is a table row; a cell starts where the one before it
  // ends and reaches its text's right edge on the page, as wide as its text
  // on one line (as printed or in the document's font) while the row fits
  // the page.  A row wider than the page gives up the room between its
  // texts, then its widest texts wrap inside their cells, as the page wraps
  // them in their boxes: no row passes the page's edge.
  const double folga = 2 * kFolgaCelulaRTF + 1.0;
  // The document keeps the left margin on both sides.
  const double util = std::min(LarguraUtil(), TamanhoPagina().width() - 2 * Lado(MargemEsquerda));
  std::vector<TLinhaRTF> linhas;
  for (const auto& l : fLinhas) {
    if (l.Textos.isEmpty()) continue;
    const std::vector<TTrechoImpresso> trechos = l.Trechos();
    for (const std::vector<int>& celulas : l.LinhasNaPagina(trechos)) {
      TLinhaRTF r{{}, {}, l.Pagina};
      std::vector<double> quer, umaLinha, minimo;
      double borda = 0;
      for (int i : celulas) {
        if (i < 0) continue;
        const TTrechoImpresso& t = trechos[size_t(i)];
        const size_t k = size_t(t.Indice);
        const QFont& impressa = k < l.Fontes.size() ? l.Fontes[k] : FonteRTF();
        const double inteira =
            std::max({LarguraTextoMM(t.Texto, impressa), LarguraTextoMM(t.Texto, FonteRTF()), 5.0 - folga}) + folga;
        const double palavra = std::max(LarguraPalavraMM(t.Texto, impressa), LarguraPalavraMM(t.Texto, FonteRTF()));
        r.Textos << t.Texto;
        umaLinha.push_back(inteira);
        minimo.push_back(std::min(inteira, std::max(palavra + folga, 5.0)));
        quer.push_back(std::max(inteira, t.Area.right() - borda));
        borda += quer.back();
      }
      if (r.Textos.isEmpty()) continue;
      r.Larguras = LargurasNaPagina(quer, umaLinha, minimo, util);
      linhas.push_back(std::move(r));
    }
  }
  return GerarRTF(linhas, TamanhoPagina(), Lado(MargemEsquerda));
}

std::vector<QByteArray> TRelatorio::ExportarWMF() const {
  TMetafileWMF wmf(TamanhoPagina());
  {
    QPainter pintor(&wmf);
    for (int i = 1; i <= NumeroPaginas(); ++i) {
      if (i > 1) wmf.NovaPagina();
      Desenhar(pintor, i);
    }
  }
  return wmf.Paginas();
}
