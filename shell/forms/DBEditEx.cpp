/*
 * Edits the text of one bound field, with rules picked from the field's type: EditEx handles
 * numbers, DataDigitada handles dates, and other types are only put in upper case. Keys are
 * checked when pressed, limits are corrected on release, and leaving the box normalises the text
 * before it is written through the callbacks in fCampo. The type is read again on each call, so
 * with no field bound the box takes plain text.
 */
#include "shell/forms/DBEditEx.h"

#include "shell/forms/DataDigitada.h"
#include "shell/forms/EditEx.h"
#include "shell/forms/UCaixaQuantidade.h"

#include <QtGui/QKeyEvent>

TDBEditEx::TDBEditEx(QWidget* parent) : QLineEdit(parent) {
  fColorOriginal = palette().color(QPalette::Base);
  TCaixaQuantidade::VigiarNumeros();
  // Upper case as it is typed.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
    const QString maiusculo = t.toUpper();
    if (maiusculo != t) {
      // setText moves the cursor to the end, so typing in the middle of a text needs its position
      // back. It does not emit textEdited, so this handler is not entered again.
      const int pos = cursorPosition();
      setText(maiusculo);
      setCursorPosition(pos);
    }
  });
}

bool TDBEditEx::Numerico() const {
  switch (fCampo.Tipo.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::SChar:
    case QMetaType::Float:
    case QMetaType::Double:
      return true;
    default:
      return false;
  }
}

void TDBEditEx::SetDecimais(int v) {
  fDecimais = v;
  fMinValue = EditEx::Truncar(fMinValue, v);
  fMaxValue = EditEx::Truncar(fMaxValue, v);
}

void TDBEditEx::SetMaxValue(double v) {
  fMaxValue = v;
  // A limit with more decimal places than fDecimais raises that count instead of being cut to it;
  // SetDecimais then truncates both limits to the new count.
  if (EditEx::CasasDecimais(v) > fDecimais) SetDecimais(EditEx::CasasDecimais(v));
}

void TDBEditEx::SetMinValue(double v) {
  fMinValue = v;
  if (EditEx::CasasDecimais(v) > fDecimais) SetDecimais(EditEx::CasasDecimais(v));
}

void TDBEditEx::SetReadOnlyEx(bool v) {
  setReadOnly(v);
  SetCor(v ? fColorReadOnly : fColorOriginal);
}

void TDBEditEx::SetCor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::Base, c);
  setPalette(p);
}

void TDBEditEx::GravarNoCampo() {
  // An empty std::function throws when called, so both are tested first; an unbound box writes
  // nothing.
  if (fCampo.EmEdicao && fCampo.EmEdicao() && fCampo.AsString) fCampo.AsString(text());
}

void TDBEditEx::keyPressEvent(QKeyEvent* e) {
  if (Data() && DataDigitada::TeclaDeData(this, e)) return;
  if (Numerico() && !isReadOnly()) {
    QString dica;
    if (EditEx::TeclaNumerica(this, e, DecimaisDoCampo(), fMinValue, fMaxValue, dica)) {
      if (!dica.isEmpty()) fUltimaDica = dica;
      return;
    }
    const QChar tecla = EditEx::TeclaDoEvento(e);
    if (!tecla.isNull() && EditEx::TeclaRecusada(tecla, text(), selectedText(), DecimaisDoCampo(), fMinValue, fMaxValue)) {
      e->ignore();
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

int TDBEditEx::DecimaisDoCampo() const {
  switch (fCampo.Tipo.id()) {
    case QMetaType::Float:
    case QMetaType::Double:
      return fDecimais;
    default:
      return 0;  // a whole-number column takes no decimals
  }
}

void TDBEditEx::Normalizar() {
  if (Numerico()) EditEx::NormalizarTexto(this);
}

bool TDBEditEx::Data() const { return fCampo.Tipo.id() == QMetaType::QDate; }

void TDBEditEx::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  if (!Numerico()) return;
  QString corrigido, dica;
  if (!EditEx::CorrigirLimites(text(), fDecimais, fMinValue, fMaxValue, corrigido, dica)) return;
  setText(corrigido);
  GravarNoCampo();
  EditEx::MostrarDica(this, dica);
  selectAll();
}

void TDBEditEx::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (!isReadOnly()) SetCor(fColorSelection);
  if (Numerico()) selectAll();
}

void TDBEditEx::focusOutEvent(QFocusEvent* e) {
  try {
    Normalizar();
    // A text that is not a date keeps the cursor in the box (Salvar refuses it by name).
    if (Data() && !isReadOnly() && !DataDigitada::NormalizarData(this)) DataDigitada::ManterNaData(this, e->reason());
    SetCor(isReadOnly() ? fColorReadOnly : fColorOriginal);
    if (!text().isEmpty()) GravarNoCampo();
  } catch (...) {
  }
  // Outside the try, so the base class sees the focus go even when a step above throws.
  QLineEdit::focusOutEvent(e);
}

bool TDBEditEx::focusNextPrevChild(bool next) {
  if (Data() && !isReadOnly() && hasFocus() && !DataDigitada::NormalizarData(this)) {
    selectAll();
    // true tells Qt that the Tab was handled, so the focus stays here.
    return true;
  }
  return QLineEdit::focusNextPrevChild(next);
}

void TDBEditEx::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  // The press put the cursor at the click and dropped the selection made on focus in, so it is
  // made again.
  if (Numerico()) selectAll();
}
