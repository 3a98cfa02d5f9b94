/*
 * Judges, key by key, whether a text can still become a number with a decimal comma and dots
 * between thousands, and shows a hint naming the field when it cannot. MotivoRecusa holds the
 * rules for one key; TeclaNumerica applies them to a line edit, called by TEditEx and by the
 * filter that TornarNumerica installs, which the grid editors use too. Grouping dots leave the
 * text when a comma is typed or NormalizarTexto runs. Between key events a refused separator is
 * remembered in a property of the box, kSeparadorRecusado. Numeric limits are corrected
 * separately, when TEditEx sees a key released.
 */
#include "shell/forms/EditEx.h"

#include "core/uHelpers.h"
#include "shell/forms/UCaixaQuantidade.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QToolTip>

#include <cmath>

namespace EditEx {

namespace {
// The hint of a point or comma refused in a whole number, while the digits after it are refused too.
const char* const kSeparadorRecusado = "tarvSeparadorRecusado";
}  // namespace

// A yes or no form of MotivoRecusa. It passes cursor 0, so a minus is not refused here for its
// position, and an empty field name, since the sentence is thrown away. Control characters such as
// Enter and Esc count as refused.
bool TeclaRecusada(QChar tecla, const QString& texto, const QString& selecionado, int decimais, double minValue,
                   double maxValue) {
  if (tecla == QLatin1Char('\b') || tecla == QChar(3)) return false;  // Backspace, Ctrl+C
  if (!tecla.isPrint()) return true;
  return !MotivoRecusa(tecla, texto, selecionado, 0, decimais, minValue, maxValue, QString()).isEmpty();
}

// Shortest fixed notation: no exponent, no grouping and no padding zeros, so 2.50 gives "2,5" and
// 1000000 gives "1000000".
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

// Cuts the written number instead of multiplying and flooring, where 1.15 * 100 falls just under
// 115 and would lose a cent. It goes toward zero: 2.999 with 2 decimals is 2.99, and -1.29 with 1
// is -1.2. A negative count is taken as 0.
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

// Answers 0 both for a typed zero and for a text that is no number. A caller that must tell them
// apart, or treat an empty box differently, has to look at the text first.
double TextoParaNumero(const QString& texto) {
  QString normal;
  if (!TStrHelper::NumeroDigitado(texto, normal)) return 0;
  bool ok = false;
  const double v = normal.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? v : 0;
}

// Looks from the most explicit name to the least: the NomeCampo property as it stands, the
// accessible name, a buddy label, the nearest label by position, then the name of the enclosing
// panel by recursion. The geometry is read at the time of the call, so the layout must be in place
// for the label search to mean anything.
QString NomeDoCampo(const QWidget* caixa) {
  auto limpo = [](QString t) {
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    // The second trim matters for captions like "&Valor :", where dropping the colon leaves a
    // blank at the end.
    return t.trimmed();
  };
  const QString proprio = caixa->property("NomeCampo").toString();
  if (!proprio.isEmpty()) return proprio;
  if (!caixa->accessibleName().isEmpty()) return limpo(caixa->accessibleName());
  // A word that only joins two boxes ("De", " a ", "até") names neither.
  const auto nomeia = [&limpo](const QLabel* r) {
    // Labels with "<" are passed over as rich text: MostrarDica escapes the hint, so their tags
    // would be shown as they are written.
    const QString t = limpo(r->text()).toLower();
    return !t.isEmpty() && !r->text().contains(QLatin1Char('<')) &&
           !QStringList{QStringLiteral("a"), QStringLiteral("à"), QStringLiteral("de"), QStringLiteral("até"),
                        QStringLiteral("e")}
                .contains(t);
  };
  const QWidget* pai = caixa->parentWidget();
  if (!pai) return QStringLiteral("Este campo");
  const QList<QLabel*> rotulos = pai->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  for (QLabel* r : rotulos)
    if (r->buddy() == caixa && nomeia(r)) return limpo(r->text());
  // The label beside the box: on its line to its left (the nearest), else above it.
  const QRect g = caixa->geometry();
  const QLabel* melhor = nullptr;
  int distancia = 0;
  for (QLabel* r : rotulos) {
    if (r->isHidden() || !nomeia(r)) continue;
    const QRect rg = r->geometry();
    // -1 means neither beside nor above. A label on the box's line scores its gap in pixels; one
    // above starts at 10000, so the line wins in practice: a gap of 8 scores 8, while an aligned
    // label 5 pixels above scores 10000 + 50. On a tie the first label found stays.
    int d = -1;
    if (rg.right() <= g.left() + 2 && rg.bottom() >= g.top() && rg.top() <= g.bottom())
      d = g.left() - rg.right();
    else if (rg.bottom() <= g.top() + 2 && rg.right() >= g.left() - 4 && rg.left() <= g.right())
      d = 10000 + (g.top() - rg.bottom()) * 10 + std::abs(rg.left() - g.left());
    if (d >= 0 && (!melhor || d < distancia)) {
      melhor = r;
      distancia = d;
    }
  }
  if (melhor) return limpo(melhor->text());
  // A box inside a panel of its own (a period's two dates) goes by the panel's name.
  if (!pai->isWindow() && pai->parentWidget()) return NomeDoCampo(pai);
  return QStringLiteral("Este campo");
}

// Answers an empty string when the key may go in, else the sentence to show. It looks at the text
// before the key is inserted and at the sign of the limits, not at whether the number would exceed
// them.
QString MotivoRecusa(QChar tecla, const QString& texto, const QString& selecionado, int cursor, int decimais,
                     double minValue, double maxValue, const QString& campo) {
  const bool digito = tecla >= QLatin1Char('0') && tecla <= QLatin1Char('9');
  const bool tudoSelecionado = !texto.isEmpty() && selecionado == texto;
  // The text as it stands once the selection is replaced by the key.
  const QString resto = tudoSelecionado ? QString() : texto;
  const QString nome = QStringLiteral("O campo ") + campo;
  // Limits of 0 and 0 mean none were set, and then negatives are taken. With 0 and 100 the minus
  // is refused.
  const bool negativos = (minValue < 0) || !(maxValue > 0);
  if (tecla == QLatin1Char('-')) {
    if (!negativos) return nome + QStringLiteral(" não aceita valores negativos.");
    if (resto.contains(QLatin1Char('-')) || (!tudoSelecionado && cursor > 0 && selecionado.isEmpty()))
      return QStringLiteral("O sinal de menos vai no início do número (") + campo + QStringLiteral(").");
    return {};
  }
  if (tecla == QLatin1Char(',') || tecla == QLatin1Char('.')) {
    // In a whole number the dot is refused as well, even as a thousands mark, because "2.5" may be
    // meant as a decimal.
    if (decimais == 0) return nome + QStringLiteral(" aceita apenas números inteiros.");
    if (resto.contains(QLatin1Char(',')))
      return nome + QStringLiteral(" já tem a vírgula dos decimais.");
    // A dot groups thousands: what comes before it is a group of one to
    // three digits, or a whole group of three after an earlier dot.
    const qsizetype ponto = resto.lastIndexOf(QLatin1Char('.'));
    QString grupo = ponto >= 0 ? resto.mid(ponto + 1) : resto;
    grupo.remove(QLatin1Char('-'));
    // With no dot yet the length is not tested, so "1234" followed by a dot is taken, and the
    // digit branch below then counts what follows as decimals. After "1.234" another dot is taken;
    // after "12.34" both dot and comma are refused.
    const bool grupoCompleto = ponto >= 0 ? grupo.size() == 3 : true;
    QString primeiro = resto.left(resto.indexOf(QLatin1Char('.')));
    primeiro.remove(QLatin1Char('-'));
    const bool primeiroGrupo = ponto < 0 || (!primeiro.isEmpty() && primeiro.size() <= 3);
    if (tecla == QLatin1Char('.') && (grupo.isEmpty() || !grupoCompleto || !primeiroGrupo))
      return nome + QStringLiteral(": o ponto separa os milhares em grupos de três algarismos (1.234,56); "
                                   "os decimais vão depois da vírgula.");
    if (tecla == QLatin1Char(',') && ponto >= 0 && !grupoCompleto)
      return nome + QStringLiteral(": o ponto separa os milhares em grupos de três algarismos (1.234,56).");
    return {};
  }
  if (digito) {
    if (tudoSelecionado) return {};
    const qsizetype virgula = resto.indexOf(QLatin1Char(','));
    // With 2 decimals, "1,2" takes one more digit and "1,23" takes none, unless the whole text is
    // selected and about to be replaced.
    if (decimais > 0 && virgula >= 0 && resto.size() - virgula - 1 >= decimais)
      return nome + QStringLiteral(" aceita %1 casa(s) decimal(is).").arg(decimais);
    // After a single dot come a group of thousands (three digits) or the decimals.
    const qsizetype ponto = resto.lastIndexOf(QLatin1Char('.'));
    if (virgula < 0 && ponto >= 0) {
      const qsizetype depois = resto.size() - ponto - 1;
      const bool variosPontos = resto.indexOf(QLatin1Char('.')) != ponto;
      const qsizetype antes = resto.left(ponto).remove(QLatin1Char('-')).size();
      // With 2 decimals, "1.23" may still become the group "1.234", so the limit is 3. "1234.56"
      // has four digits before its dot, which cannot be a first group, so the limit is 2. Once
      // there are several dots each group takes 3.
      const qsizetype limite = variosPontos || antes > 3 ? (variosPontos ? 3 : decimais) : std::max(3, decimais);
      if (depois >= limite)
        return variosPontos ? nome + QStringLiteral(": o ponto separa os milhares em grupos de três algarismos (1.234,56).")
                            : nome + QStringLiteral(" aceita %1 casa(s) decimal(is).").arg(decimais);
    }
    return {};
  }
  return nome + QStringLiteral(" aceita apenas números.");
}

namespace {

// A number pasted into a number box is taken as a typed one, without the
// currency sign and the blanks of a copied amount ("R$ 1.234,56"); what
// cannot be read as one is refused with the field's name.
void ColarNumero(QLineEdit* caixa, int decimais, double minValue, double maxValue, QString& dica) {
  QString texto = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
  texto.remove(QStringLiteral("R$"));
  texto.remove(QRegularExpression(QStringLiteral("\\s")));
  const QString campo = NomeDoCampo(caixa);
  // Also true for an empty box, where both strings are empty; the pasted text then stands alone.
  const bool tudo = caixa->selectedText() == caixa->text();
  // The whole text as it would be after the paste is what gets checked, since a good number pasted
  // into another can make a bad one. Pasting "34" over the selected "23" of "1234" gives "1344".
  // Without a selection selectionStart is -1 and the cursor marks the place.
  QString junto = tudo ? texto : caixa->text().left(caixa->selectionStart() < 0 ? caixa->cursorPosition() : caixa->selectionStart()) + texto +
                                     caixa->text().mid(caixa->selectionStart() < 0 ? caixa->cursorPosition()
                                                                                  : caixa->selectionStart() + int(caixa->selectedText().size()));
  QString normal;
  const bool negativos = (minValue < 0) || !(maxValue > 0);
  if (texto.isEmpty() || !TStrHelper::NumeroDigitado(junto, normal)) {
    dica = QStringLiteral("O campo %1: o texto colado não é um número.").arg(campo);
  } else if (normal.startsWith(QLatin1Char('-')) && !negativos) {
    dica = QStringLiteral("O campo %1 não aceita valores negativos.").arg(campo);
  } else if (const qsizetype v = normal.indexOf(QLatin1Char(',')); v >= 0 && normal.size() - v - 1 > std::max(decimais, 0)) {
    dica = decimais == 0 ? QStringLiteral("O campo %1 aceita apenas números inteiros.").arg(campo)
                         : QStringLiteral("O campo %1 aceita %2 casa(s) decimal(is).").arg(campo).arg(decimais);
  }
  // On a refusal the box keeps its text untouched; the hint goes both to the screen and to the
  // UltimaDica property.
  if (!dica.isEmpty()) {
    caixa->setProperty("UltimaDica", dica);
    MostrarDica(caixa, dica);
    return;
  }
  // Put in as typed characters are: the box's screen hears textEdited and
  // textChanged, and Ctrl+Z takes the paste back.  The box's own check of
  // its text sees the whole number it will hold.
  caixa->selectAll();
  caixa->insert(normal);
  caixa->setCursorPosition(int(normal.size()));
}

}  // namespace

// True means the key has been dealt with and must not reach QLineEdit; false leaves it to the box.
// dica is filled just when something was refused, so true with an empty dica is a paste or a comma
// that went in.
bool TeclaNumerica(QLineEdit* caixa, QKeyEvent* e, int decimais, double minValue, double maxValue, QString& dica) {
  dica.clear();
  // Enter and Tab end the typing: the number is put in its plain form first.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Tab ||
      e->key() == Qt::Key_Backtab) {
    NormalizarTexto(caixa);
    return false;
  }
  // Must come before the test for modifiers below: Ctrl+V carries Ctrl, and would otherwise go to
  // QLineEdit and be pasted unchecked.
  if (e->matches(QKeySequence::Paste)) {
    ColarNumero(caixa, decimais, minValue, maxValue, dica);
    return true;
  }
  if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // NumLock around a keypad digit, Shift before a sign: nothing typed, nothing forgotten.
  if (SoModificadora(e)) return false;
  const QString t = e->text();
  // Deleting mends a refused separator, so the digits are taken again. Keys without text, such as
  // the arrows, clear the mark too.
  if (t.isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) {
    caixa->setProperty(kSeparadorRecusado, QVariant());
    return false;
  }
  QChar tecla = t.at(0);
  if (!tecla.isPrint()) return false;
  // The numeric keypad's decimal key is the decimal comma, whatever the keyboard sends.
  const bool decimalDoTeclado = (e->modifiers() & Qt::KeypadModifier) &&
                                (tecla == QLatin1Char('.') || tecla == QLatin1Char(',') || e->key() == Qt::Key_Period ||
                                 e->key() == Qt::Key_Comma);
  if (decimalDoTeclado) tecla = QLatin1Char(',');
  QString motivo = MotivoRecusa(tecla, caixa->text(), caixa->selectedText(), caixa->cursorPosition(), decimais,
                                minValue, maxValue, NomeDoCampo(caixa));
  // In a whole number the digits after a refused point or comma are
  // decimals: they are refused too, so "2.5" never becomes 25.
  const bool separador = tecla == QLatin1Char(',') || tecla == QLatin1Char('.');
  // Typing "2.5" with no decimals: the dot is refused and its reason stored, then the "5" is
  // refused for the same reason, and the box keeps "2".
  if (decimais == 0 && separador && !motivo.isEmpty()) caixa->setProperty(kSeparadorRecusado, motivo);
  // A digit typed over the whole selected text starts a new number, so it passes and clears the
  // mark below.
  const bool tudoSelecionado = !caixa->text().isEmpty() && caixa->selectedText() == caixa->text();
  if (tecla.isDigit() && !tudoSelecionado && !caixa->property(kSeparadorRecusado).toString().isEmpty())
    motivo = caixa->property(kSeparadorRecusado).toString();
  else if (!separador)
    caixa->setProperty(kSeparadorRecusado, QVariant());
  if (!motivo.isEmpty()) {
    // Other signs are left to the box and its screen, which may take them as keys of their own.
    if (!(tecla.isLetterOrNumber() || QStringLiteral("-,.").contains(tecla))) return false;
    dica = motivo;
    MostrarDica(caixa, motivo);
    e->ignore();  // the screen may still use the key
    return true;
  }
  if (tecla == QLatin1Char(',')) {
    // Dots typed so far grouped thousands: they go, so that the box shows
    // the number as it is stored.
    if (!tudoSelecionado && caixa->text().contains(QLatin1Char('.'))) {
      // "1.234" becomes "1234" before the comma goes in. setText drops the old cursor position, so
      // it is set to the end, where the comma will land.
      QString t2 = caixa->text();
      t2.remove(QLatin1Char('.'));
      caixa->setText(t2);
      caixa->setCursorPosition(int(t2.size()));
    }
    if (decimalDoTeclado || t.at(0) != QLatin1Char(',')) {
      // The keypad key is sent again as an ordinary comma. The keypad flag has to be removed: with
      // it the new event would be converted and sent again without end.
      QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, e->modifiers() & ~Qt::KeypadModifier, QStringLiteral(","));
      QCoreApplication::sendEvent(caixa, &virgula);
      e->accept();
      return true;
    }
  }
  return false;
}

namespace {

// The rule of the number boxes on a plain line edit.
class TFiltroNumerico : public QObject {
 public:
  // The box is the parent, so the filter lives as long as the box and needs no other owner.
  TFiltroNumerico(QLineEdit* caixa, int decimais, double minValue, double maxValue)
      : QObject(caixa), fDecimais(decimais), fMin(minValue), fMax(maxValue) {
    setObjectName(QStringLiteral("tarvFiltroNumerico"));
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* caixa = qobject_cast<QLineEdit*>(o);
    if (!caixa || caixa->isReadOnly()) return false;
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      QString dica;
      if (TeclaNumerica(caixa, k, fDecimais, fMin, fMax, dica)) {
        if (!dica.isEmpty()) caixa->setProperty("UltimaDica", dica);
        return true;
      }
      // A sign no number has ("*", "/", "+") is not typed, as in TEditEx: it
      // goes on to the box's window, which may take it as a key of its own.
      const QChar tecla = TeclaDoEvento(k);
      // TeclaNumerica leaves signs such as "*" alone and returns false, so they are stopped here.
      // The isPrint test keeps Enter and Backspace out, which TeclaRecusada alone would not do for
      // Enter.
      if (!(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !tecla.isNull() &&
          tecla.isPrint() && TeclaRecusada(tecla, caixa->text(), caixa->selectedText(), fDecimais, fMin, fMax)) {
        k->ignore();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Covers a box left by the mouse, where no Tab or Enter came first. The event still goes on
      // to the box.
      NormalizarTexto(caixa);
    }
    return false;
  }

 private:
  int fDecimais;
  // In this filter the limits just decide whether a minus is taken; a number beyond them is not
  // corrected here.
  double fMin, fMax;
};

}  // namespace

void TornarNumerica(QLineEdit* caixa, int decimais, double minValue, double maxValue) {
  // Call it once per box, since each call adds another filter. Decimals and maximum are also left
  // as properties for other code to read, while the minimum stays in the filter.
  caixa->installEventFilter(new TFiltroNumerico(caixa, decimais, minValue, maxValue));
  caixa->setProperty(kDecimaisDaCaixa, decimais);
  caixa->setProperty(kMaximoDaCaixa, maxValue);
  TCaixaQuantidade::VigiarNumeros();
}

namespace {

// The editor of a number column: a line edit with the rule of the number boxes.
class TDelegateNumerico : public QStyledItemDelegate {
 public:
  TDelegateNumerico(QAbstractItemView* grade, int decimais, double minValue, double maxValue,
                    std::function<QString(double)> escrever, std::function<double(const QString&)> ler,
                    std::function<void(QLineEdit*)> aoCriar)
      : QStyledItemDelegate(grade), fDecimais(decimais), fMin(minValue), fMax(maxValue), fEscrever(std::move(escrever)),
        fLer(std::move(ler)), fAoCriar(std::move(aoCriar)) {}

  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const override {
    auto* caixa = new QLineEdit(pai);
    caixa->setFrame(false);
    caixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QString titulo = indice.model() ? indice.model()->headerData(indice.column(), Qt::Horizontal).toString() : QString();
    // An editor in a grid has no label of its own, so the column heading gives the name used in
    // hints. NomeDoCampo reads this property before anything else.
    if (!titulo.trimmed().isEmpty()) caixa->setProperty("NomeCampo", titulo.trimmed());
    TornarNumerica(caixa, fDecimais, fMin, fMax);
    // Runs last on purpose of order: Qt calls the newest event filter first, so one installed by
    // fAoCriar sees the keys before the number filter does.
    if (fAoCriar) fAoCriar(caixa);
    return caixa;
  }
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
    auto* caixa = qobject_cast<QLineEdit*>(editor);
    if (!caixa) return QStyledItemDelegate::setEditorData(editor, indice);
    const QString texto = indice.data(Qt::EditRole).toString();
    // fLer turns the stored form into a number and the editor shows it without grouping. A blank
    // cell stays blank instead of becoming 0.
    caixa->setText(fLer && !texto.trimmed().isEmpty() ? NumeroParaTexto(fLer(texto)) : texto);
    caixa->selectAll();
  }
  void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
    auto* caixa = qobject_cast<QLineEdit*>(editor);
    if (!caixa) return QStyledItemDelegate::setModelData(editor, modelo, indice);
    // The view may commit before the editor loses the focus, so the dots are taken out here as
    // well.
    NormalizarTexto(caixa);
    const QString texto = caixa->text();
    // A blank is stored as blank, not as zero. With fEscrever set, a text that is no number
    // reaches it as 0, because that is what TextoParaNumero answers. Without it the text is stored
    // as shown.
    modelo->setData(indice, fEscrever && !texto.trimmed().isEmpty() ? fEscrever(TextoParaNumero(texto)) : texto, Qt::EditRole);
  }

 private:
  int fDecimais;
  double fMin, fMax;
  std::function<QString(double)> fEscrever;
  std::function<double(const QString&)> fLer;
  std::function<void(QLineEdit*)> fAoCriar;
};

}  // namespace

void TornarColunaNumerica(QAbstractItemView* grade, int coluna, int decimais, double minValue, double maxValue,
                          std::function<QString(double)> escrever, std::function<double(const QString&)> ler,
                          std::function<void(QLineEdit*)> aoCriar) {
  // The view does not take ownership of a column delegate, which is why the grid is also passed as
  // its parent.
  grade->setItemDelegateForColumn(coluna, new TDelegateNumerico(grade, decimais, minValue, maxValue, std::move(escrever),
                                                                std::move(ler), std::move(aoCriar)));
}

// True just when the text was changed. The refused separator is forgotten in any case. A text
// without dots is not set again, which would lose the cursor and the undo history, and one that
// cannot be read stays as typed.
bool NormalizarTexto(QLineEdit* caixa) {
  caixa->setProperty(kSeparadorRecusado, QVariant());
  const QString texto = caixa->text();
  if (!texto.contains(QLatin1Char('.'))) return false;
  QString normal;
  if (!TStrHelper::NumeroDigitado(texto, normal) || normal == texto) return false;
  caixa->setText(normal);
  return true;
}

bool CorrigirLimites(const QString& texto, int decimais, double minValue, double maxValue, QString& corrigido,
                     QString& dica) {
  // An empty box is not forced to the minimum, and limits of 0 and 0 switch the check off.
  if (texto.isEmpty() || (minValue == 0 && maxValue == 0)) return false;
  const double v = TextoParaNumero(texto);
  // Limits are written with all their decimals: with a maximum of 100 and 2 decimals, "250" is
  // corrected to "100,00". A value equal to a limit passes.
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
  // Escaped because the text is shown as HTML and may hold a field name with "<" or "&". The tip
  // goes away after two seconds.
  QToolTip::showText(ponto, QStringLiteral("<b>Alerta</b><br>") + dica.toHtmlEscaped(), controle, QRect(), 2000);
}

// These keys carry no text, so without this test pressing Shift or NumLock would clear a refused
// separator as an arrow key does.
bool SoModificadora(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_NumLock:
    case Qt::Key_CapsLock:
    case Qt::Key_ScrollLock:
      return true;
    default:
      return false;
  }
}

// Gives Copy and Backspace the fixed codes that TeclaRecusada lets through. A null character means
// the key types nothing, and callers skip their check on it.
QChar TeclaDoEvento(const QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) return QChar(3);
  if (e->key() == Qt::Key_Backspace) return QLatin1Char('\b');
  const QString t = e->text();
  if (t.isEmpty()) return QChar();
  return t.at(0);
}

namespace {
// A whole number's separators, refused in words.  The digits typed after a
// refused separator are its decimals: they are refused too, and so is
// leaving the box by Tab or Enter, until the separator's figure is mended
// (Backspace, Delete, or a figure typed over the whole text) - "2,5" never
// becomes 25, nor 2.
class TFiltroInteiro : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* caixa = qobject_cast<QAbstractSpinBox*>(o);
    if (!caixa) return false;
    // Leaving by the mouse is not held back, so the mark is dropped here and the box does not
    // refuse digits when it is entered again.
    if (e->type() == QEvent::FocusOut) {
      caixa->setProperty(kSeparadorRecusado, QVariant());
      return false;
    }
    if (e->type() != QEvent::KeyPress || caixa->isReadOnly()) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (SoModificadora(k)) return false;
    const QString pendente = caixa->property(kSeparadorRecusado).toString();
    auto recusar = [caixa](const QString& dica) {
      caixa->setProperty("UltimaDica", dica);
      MostrarDica(caixa, dica);
      return true;
    };
    const int tecla = k->key();
    if (tecla == Qt::Key_Backspace || tecla == Qt::Key_Delete) {
      caixa->setProperty(kSeparadorRecusado, QVariant());
      return false;
    }
    if (!pendente.isEmpty() && (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Return ||
                                tecla == Qt::Key_Enter))
      return recusar(pendente);
    QString texto;
    // The text of a Ctrl+V event is not what will be pasted, so the clipboard is read instead. A
    // pasted "1.000" is refused like "2,5": any dot or comma is enough.
    if (k->matches(QKeySequence::Paste)) {
      texto = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
    } else if (const QChar c = TeclaDoEvento(k); !c.isNull()) {
      texto = QString(c);
    }
    if (texto.contains(QLatin1Char(',')) || texto.contains(QLatin1Char('.'))) {
      const QString dica =
          QStringLiteral("O campo ") + NomeDoCampo(caixa) + QStringLiteral(" aceita apenas números inteiros.");
      // A paste is refused whole; a typed separator waits to be mended.
      if (!k->matches(QKeySequence::Paste)) caixa->setProperty(kSeparadorRecusado, dica);
      return recusar(dica);
    }
    if (!pendente.isEmpty() && texto.size() == 1 && texto.at(0).isDigit()) {
      // QAbstractSpinBox keeps lineEdit() protected, so its inner editor is found as a direct
      // child. It tells whether the digit replaces the whole text, the one case in which it is
      // taken while a separator is pending.
      const auto* linha = caixa->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
      if (!(linha && !linha->text().isEmpty() && linha->selectedText() == linha->text())) return recusar(pendente);
      caixa->setProperty(kSeparadorRecusado, QVariant());
    }
    return false;
  }
};
}  // namespace

void TornarInteira(QAbstractSpinBox* caixa) {
  if (caixa) caixa->installEventFilter(new TFiltroInteiro(caixa));
  TCaixaQuantidade::VigiarNumeros();
}

}  // namespace EditEx

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent) {
  // The colour at construction is the one restored when the focus leaves, so a base colour set
  // later through the palette does not last.
  fColorOriginal = palette().color(QPalette::Base);
  TCaixaQuantidade::VigiarNumeros();
}

// Cuts both limits to the new count: 99.99 with 1 decimal becomes 99.9, and raising the count
// again does not bring the lost digit back.
void TEditEx::SetDecimais(int v) {
  fDecimais = v;
  fMinValue = EditEx::Truncar(fMinValue, v);
  fMaxValue = EditEx::Truncar(fMaxValue, v);
}

// A limit with more decimals than the box raises the count, never lowers it: 99.999 makes it at
// least 3. Order matters, since a later SetDecimais cuts the limit instead.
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
  if (fNumerico && !isReadOnly()) {
    QString dica;
    if (EditEx::TeclaNumerica(this, e, fDecimais, fMinValue, fMaxValue, dica)) {
      if (!dica.isEmpty()) fUltimaDica = dica;
      return;
    }
    const QChar tecla = EditEx::TeclaDoEvento(e);
    // Enter and Esc arrive here as control characters and are ignored, so they go on to the form.
    // They do not reach QLineEdit, which therefore does not emit returnPressed for them in a
    // numeric box.
    if (!tecla.isNull() && EditEx::TeclaRecusada(tecla, text(), selectedText(), fDecimais, fMinValue, fMaxValue)) {
      e->ignore();  // no key: the form may still use it (Enter, Esc)
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

// Checked on release because the text then already holds the key just typed. After a correction
// everything is selected, so the next digit starts a new number.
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
  // The text on entry is what focusOutEvent compares with, so fAlterado tells of a change just
  // after the focus has left.
  fOldText = text();
  fAlterado = false;
  if (!isReadOnly()) SetCor(fColorSelection);
  if (fNumerico) selectAll();
}

void TEditEx::focusOutEvent(QFocusEvent* e) {
  try {
    // Normalised before the comparison, so "1.234" typed over "1234" does not count as a change.
    // The base handler runs last, even after an exception, so whoever hears editingFinished finds
    // the final text and fAlterado up to date.
    if (fNumerico) EditEx::NormalizarTexto(this);
    fAlterado = fOldText != text();
    SetCor(isReadOnly() ? fColorReadOnly : fColorOriginal);
  } catch (...) {
  }
  QLineEdit::focusOutEvent(e);
}

void TEditEx::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // A click or a drag ends with the whole number selected, so the next digit typed replaces it.
  if (fNumerico) selectAll();
}
