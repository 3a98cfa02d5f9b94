#include "shell/forms/EditEx.h"

#include "voza/base/Exception.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace EditEx {

bool TeclaRecusada(QChar tecla, const QString& texto, const QString& selecionado, int decimais, double minValue,
                   double maxValue) {
  const bool backspace = tecla == QLatin1Char('\b');
  const bool copiar = tecla == QChar(3);
  const bool digito = tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9');
  const bool menos = tecla == QLatin1Char('-');
  const bool virgula = tecla == QLatin1Char(',');
  if (!digito && !menos && !virgula && !backspace && !copiar) return true;
  if (virgula && (decimais == 0 || texto.contains(QLatin1Char(',')))) return true;
  if (menos && ((!(minValue < 0) && maxValue > 0) || texto.contains(QLatin1Char('-')))) return true;
  QString fracao;
  if (decimais > 0 && texto.contains(QLatin1Char(','))) fracao = texto.mid(texto.indexOf(QLatin1Char(',')) + 1);
  const bool tudoSelecionado = !texto.isEmpty() && selecionado == texto;
  if (!tudoSelecionado && decimais > 0 && fracao.size() == decimais && !backspace && !copiar) return true;
  return false;
}

QString NumeroParaTexto(double valor) {
  QString t = QString::number(valor, 'f', QLocale::FloatingPointShortest);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

int CasasDecimais(double valor) {
  const QString t = NumeroParaTexto(valor);
  const qsizetype v = t.indexOf(QLatin1Char(','));
  return v < 0 ? 0 : static_cast<int>(t.size() - v - 1);
}

double Truncar(double valor, int decimais) {
  try {
    QString t = NumeroParaTexto(valor);
    const qsizetype v = t.indexOf(QLatin1Char(','));
    if (v >= 0) t = t.left(v + 1 + std::max(decimais, 0));
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    bool ok = false;
    const double r = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um valor numérico válido").arg(t));
    return r;
  } catch (const std::exception& e) {
    throw Exception(Exception::Rethrown(QStringLiteral("Truncamento: "), e));
  }
}

double TextoParaNumero(const QString& texto) {
  bool ok = false;
  const double v = QString(texto.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0;
}

bool CorrigirLimites(const QString& texto, int decimais, double minValue, double maxValue, QString& corrigido,
                     QString& dica) {
  if (texto.isEmpty() || (minValue == 0 && maxValue == 0)) return false;
  const double v = TextoParaNumero(texto);
  auto fixo = [decimais](double n) {
    return QString::number(n, 'f', std::max(decimais, 0)).replace(QLatin1Char('.'), QLatin1Char(','));
  };
  if (v > maxValue) {
    corrigido = fixo(maxValue);
    dica = QStringLiteral("O Valor não pode ser superior a ") + corrigido;
    return true;
  }
  if (v < minValue) {
    corrigido = fixo(minValue);
    dica = QStringLiteral("O Valor não pode ser inferior a ") + corrigido;
    return true;
  }
  return false;
}

void MostrarDica(QWidget* controle, const QString& dica) {
  QApplication::beep();
  const QPoint ponto = controle->mapToGlobal(QPoint(controle->width() / 2, controle->height()));
  QToolTip::showText(ponto, QStringLiteral("<b>Alerta</b><br>") + dica.toHtmlEscaped(), controle, QRect(), 2000);
}

QChar TeclaDoEvento(const QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) return QChar(3);
  if (e->key() == Qt::Key_Backspace) return QLatin1Char('\b');
  const QString t = e->text();
  if (t.isEmpty()) return QChar();
  return t.at(0);
}

}  // namespace EditEx

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent) { fColorOriginal = palette().color(QPalette::Base); }

void TEditEx::SetDecimais(int v) {
  fDecimais = v;
  fMinValue = EditEx::Truncar(fMinValue, v);
  fMaxValue = EditEx::Truncar(fMaxValue, v);
}

void TEditEx::SetMaxValue(double v) {
  fMaxValue = v;
  if (EditEx::CasasDecimais(v) > fDecimais) SetDecimais(EditEx::CasasDecimais(v));
}

void TEditEx::SetMinValue(double v) {
  fMinValue = v;
  if (EditEx::CasasDecimais(v) > fDecimais) SetDecimais(EditEx::CasasDecimais(v));
}

void TEditEx::SetReadOnlyEx(bool v) {
  setReadOnly(v);
  SetCor(v ? fColorReadOnly : fColorOriginal);
}

QColor TEditEx::CorAtual() const { return palette().color(QPalette::Base); }

void TEditEx::SetCor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  setPalette(p);
}

void TEditEx::keyPressEvent(QKeyEvent* e) {
  const QChar tecla = EditEx::TeclaDoEvento(e);
  if (fNumerico && !tecla.isNull() &&
      EditEx::TeclaRecusada(tecla, text(), selectedText(), fDecimais, fMinValue, fMaxValue)) {
    e->ignore();  // no key: the form may still use it (Enter, Esc)
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void TEditEx::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (!fNumerico) return;
  QString corrigido, dica;
  if (!EditEx::CorrigirLimites(text(), fDecimais, fMinValue, fMaxValue, corrigido, dica)) return;
  setText(corrigido);
  fUltimaDica = dica;
  EditEx::MostrarDica(this, dica);
  selectAll();
}

void TEditEx::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  fOldText = text();
  fAlterado = false;
  if (!isReadOnly()) SetCor(fColorSelection);
  if (fNumerico) selectAll();
}

void TEditEx::focusOutEvent(QFocusEvent* e) {
  try {
    fAlterado = fOldText != text();
    SetCor(isReadOnly() ? fColorReadOnly : fColorOriginal);
  } catch (...) {
  }
  QLineEdit::focusOutEvent(e);
}

void TEditEx::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (fNumerico) selectAll();
}
