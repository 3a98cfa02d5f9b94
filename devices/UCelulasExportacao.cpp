/*
 * Turns printed report text into typed spreadsheet cells and fits column widths to a page.
 * CelulaDoTexto tries a date, then a figure, and leaves everything else as plain text.
 * LargurasNaPagina gives up first spare room, then one-line texts and at last whole words until
 * the columns fit. The text measurements use a shared 300 dpi image, so they do not depend on the
 * screen.
 */
#include "devices/UCelulasExportacao.h"

#include "core/UFontesImpressao.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A spreadsheet's literal text in a number format.
QString Literal(const QString& t) { return t.isEmpty() ? QString() : u'"' + QString(t).remove(u'"') + u'"'; }

// Changes c only on success, because CelulaDoTexto goes on with the same cell after a false.
// "31/02/2024" matches the pattern but is no valid date, so it stays text.
bool LerData(const QString& t, TCelulaExportada& c) {
  static const QRegularExpression kData(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})(?: (\\d{2}):(\\d{2})(?::(\\d{2}))?)?$"));
  const QRegularExpressionMatch m = kData.match(t);
  if (!m.hasMatch()) return false;
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return false;
  if (m.captured(4).isEmpty()) {
    c.Dado = d;
    c.Formato = QStringLiteral("dd/mm/yyyy");
    return true;
  }
  const bool segundos = !m.captured(6).isEmpty();
  const QTime h(m.captured(4).toInt(), m.captured(5).toInt(), segundos ? m.captured(6).toInt() : 0);
  if (!h.isValid()) return false;
  c.Dado = QDateTime(d, h);
  c.Formato = segundos ? QStringLiteral("dd/mm/yyyy hh:mm:ss") : QStringLiteral("dd/mm/yyyy hh:mm");
  return true;
}

}  // namespace

TCelulaExportada CelulaDoTexto(const QString& ATexto, bool AInteiros) {
  TCelulaExportada c{ATexto, {}, {}};
  const QString t = ATexto.trimmed();
  if (t.isEmpty() || t.size() > 40) return c;
  if (LerData(t, c)) return c;
  // Sign, currency, the integer part (grouped by dots or not), the decimals
  // after the comma and a percent sign or the currency sign after the figure
  // ("30,000$", as the sales reports print an amount beside its percent).
  static const QRegularExpression kNumero(
      QStringLiteral("^(-?)(R\\$ ?)?(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?( ?%| ?\\$)?$"));
  const QRegularExpressionMatch m = kNumero.match(t);
  if (!m.hasMatch()) return c;
  // The minus may stand before or after the currency, as in "-R$ 5,00" or "R$ -5,00", but not in
  // both places.
  if (!m.captured(1).isEmpty() && !m.captured(3).isEmpty()) return c;
  const QString prefixo = m.captured(2), inteiro = m.captured(4), decimais = m.captured(5), sufixo = m.captured(6);
  if (!prefixo.isEmpty() && sufixo.contains(u'$')) return c;  // "R$ 5$" is no amount
  const bool agrupado = inteiro.contains(u'.');
  if (inteiro.size() > 1 && inteiro.startsWith(u'0')) return c;  // a code with its zeros
  const bool virgula = !decimais.isEmpty();
  // A bare "1234" may be a code, so it becomes a number only when the caller asks for integers; a
  // comma, a currency or a percent sign settles it otherwise.
  if (!virgula && prefixo.isEmpty() && sufixo.isEmpty() && !AInteiros) return c;
  QString digitos = QString(inteiro).remove(u'.');
  // A double keeps 15 significant decimal digits; a longer figure could come back altered.
  if (digitos.size() + decimais.size() > 15) return c;
  bool ok = false;
  double valor = (digitos + (virgula ? u'.' + decimais : QString())).toDouble(&ok);
  if (!ok || !std::isfinite(valor)) return c;
  if (!m.captured(1).isEmpty() || !m.captured(3).isEmpty()) valor = -valor;
  // "1.234,50" gives 1234.5 with "#,##0.00". The sign in "30%" is added as quoted text, so the
  // value stays 30 and the spreadsheet does not multiply it by 100.
  QString formato = agrupado || !prefixo.isEmpty() ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (virgula) formato += u'.' + QString(decimais.size(), u'0');
  c.Dado = valor;
  c.Formato = Literal(prefixo) + formato + Literal(sufixo);
  return c;
}

std::vector<double> LargurasNaPagina(const std::vector<double>& AQuer, const std::vector<double>& AUmaLinha,
                                     const std::vector<double>& AMinimo, double AUtil) {
  // AQuer sets the number of columns; the other lists may be shorter. After the loop each column
  // has minimo <= natural <= quer, which the stages below rely on.
  const size_t n = AQuer.size();
  std::vector<double> natural(n), minimo(n), quer(n);
  for (size_t i = 0; i < n; ++i) {
    minimo[i] = std::max(0.5, i < AMinimo.size() ? AMinimo[i] : 0.5);
    natural[i] = std::max(minimo[i], i < AUmaLinha.size() ? AUmaLinha[i] : minimo[i]);
    quer[i] = std::max(natural[i], AQuer[i]);
  }
  const auto soma = [](const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
  const double util = std::max(1.0, AUtil);
  if (soma(quer) <= util) return quer;
  std::vector<double> r(n);
  // The room beyond the texts.
  const double sNatural = soma(natural);
  if (sNatural <= util) {
    // Natural widths 20 and 30, wanted 40 and 80, room 85: f = 35 / 70 = 0.5, giving 30 and 55.
    // The divisor is above zero because the wanted widths did not fit.
    const double f = (util - sNatural) / (soma(quer) - sNatural);
    for (size_t i = 0; i < n; ++i) r[i] = natural[i] + (quer[i] - natural[i]) * f;
    return r;
  }
  // The widest texts wrap: every cell at most L wide (never under its minimum).
  const auto nivel = [&](double l) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += std::max(minimo[i], std::min(natural[i], l));
    return s;
  };
  if (soma(minimo) <= util) {
    // Halves the interval to find the cap L. baixo always fits, so using it keeps the sum within
    // the page. Natural widths 10, 80 and 100 with minimums of 5 in a room of 110 give a cap near
    // 50: 10, 50 and 50.
    double baixo = 0, alto = *std::max_element(natural.begin(), natural.end());
    for (int k = 0; k < 60; ++k) {
      const double meio = (baixo + alto) / 2;
      (nivel(meio) > util ? alto : baixo) = meio;
    }
    for (size_t i = 0; i < n; ++i) r[i] = std::max(minimo[i], std::min(natural[i], baixo));
    return r;
  }
  // Words longer than the page: every cell in proportion, the words broken.
  const double f = util / soma(minimo);
  // Minimums 60 and 40 in a room of 50 become 30 and 20.
  for (size_t i = 0; i < n; ++i) r[i] = minimo[i] * f;
  return r;
}

const QImage& MedidaImpressa() {
  static const QImage medida = [] {
    QImage m(1, 1, QImage::Format_Mono);
    // 11811 dots per metre are 300 per inch, the figure the millimetre conversions below divide
    // by; change them together.
    m.setDotsPerMeterX(11811);
    m.setDotsPerMeterY(11811);
    return m;
  }();
  return medida;
}

double LarguraTextoMM(const QString& ATexto, const QFont& AFonte) {
  if (ATexto.isEmpty()) return 0;
  const QFontMetricsF fm(AFonte, &MedidaImpressa());
  double w = 0;
  // Line breaks are kept, so the widest line counts and not the whole text.
  for (const QString& l : ATexto.split(u'\n')) w = std::max(w, fm.horizontalAdvance(l));
  return w * 25.4 / 300;
}

const QFont& FonteRTF() {
  static const QFont fonte = FonteImpressa(QFont(QStringLiteral("Arial"), 10));
  return fonte;
}

double LarguraPalavraMM(const QString& ATexto, const QFont& AFonte) {
  if (ATexto.isEmpty()) return 0;
  const QFontMetricsF fm(AFonte, &MedidaImpressa());
  double w = 0;
  // The widest single word is the narrowest a cell can be without breaking one; a text of blanks
  // gives 0.
  for (const QString& p : ATexto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    w = std::max(w, fm.horizontalAdvance(p));
  return w * 25.4 / 300;
}
