/*
 * Splits item texts into code and label, selects an item by its code and opens the list when the
 * keyboard brings the focus. Entering with the mouse saves AutoDrop and turns it off, and leaving
 * restores it. Focus in and focus out save and restore the same flag through a field of their own.
 */
#include "shell/forms/ComboBoxEx2.h"

#include <QtGui/QFocusEvent>

TComboBoxEx2::TComboBoxEx2(QWidget* parent) : QComboBox(parent) {}

QString TComboBoxEx2::CodigoDoItem(const QString& item) {
  const qsizetype fim = item.indexOf(QLatin1Char(']'));
  if (fim < 0) return {};
  const qsizetype ini = item.indexOf(QLatin1Char('['));
  // For "[12] Caixa" fim is 3 and ini is 0, so mid(1, 2) gives "12".
  return item.mid(ini + 1, fim - ini - 1);
}

QVariant TComboBoxEx2::GetCode() const {
  const QString t = currentText();
  if (!t.contains(QLatin1Char(']'))) return QVariant(-1);
  return QVariant(CodigoDoItem(t));
}

QString TComboBoxEx2::GetText() const {
  QString t = currentText().trimmed();
  const qsizetype abre = t.indexOf(QLatin1Char('['));
  const qsizetype fecha = t.indexOf(QLatin1Char(']'));
  if (t.startsWith(QLatin1Char('['))) {
    t.remove(0, fecha + 1);
  } else if (abre < 0 && t.contains(QLatin1Char('-'))) {
    t.remove(0, 1);
  } else if (abre > 0 && fecha > abre) {
    // "Venda [5] balcão" has abre 6 and fecha 8: three characters go and the spaces on both sides
    // stay.
    t.remove(abre, fecha - abre + 1);
  }
  return t.trimmed();
}

void TComboBoxEx2::SetIndexByCode(const QVariant& Value, int DefaultIndex) {
  QString texto;
  if (Value.isValid()) {
    if (Value.isNull() || !Value.canConvert<QString>()) {
      setCurrentIndex(DefaultIndex);
      return;
    }
    texto = Value.toString();
  }
  // An unassigned value arrives here with texto empty and so matches the first item whose code is
  // empty.
  for (int i = 0; i < count(); ++i) {
    if (CodigoDoItem(itemText(i)) == texto) {
      setCurrentIndex(i);
      return;
    }
  }
  setCurrentIndex(DefaultIndex);
}

void TComboBoxEx2::focusInEvent(QFocusEvent* e) {
  QComboBox::focusInEvent(e);
  fAutoDropOldDo = fAutoDrop;
  const bool doTeclado = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason;
  if (fAutoDrop && doTeclado && isVisible()) showPopup();
}

void TComboBoxEx2::focusOutEvent(QFocusEvent* e) {
  fAutoDrop = fAutoDropOldDo;
  QComboBox::focusOutEvent(e);
}

void TComboBoxEx2::enterEvent(QEnterEvent* e) {
  fAutoDropOldMouse = fAutoDrop;
  fAutoDrop = false;
  QComboBox::enterEvent(e);
}

void TComboBoxEx2::leaveEvent(QEvent* e) {
  fAutoDrop = fAutoDropOldMouse;
  QComboBox::leaveEvent(e);
}
