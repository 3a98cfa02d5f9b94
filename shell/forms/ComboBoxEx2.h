#pragma once
// TComboBoxEx2: a combo box whose items carry a code in brackets,
// "[1] Emissão normal".  The list opens when asked (a click, F4, Alt+Down);
// a screen that wants it to drop down when the user tabs into the control
// sets AutoDrop, and even then a focus given by the program or to a control
// not on screen opens nothing (a list nobody sees would take the next keys).

#include <QtCore/QVariant>
#include <QtWidgets/QComboBox>

class TComboBoxEx2 : public QComboBox {
 public:
  explicit TComboBoxEx2(QWidget* parent = nullptr);

  bool AutoDrop() const { return fAutoDrop; }
  void SetAutoDrop(bool v) { fAutoDrop = v; }

  // The code of the current text: -1 (an integer) without "]", else the text
  // between the first "[" and the first "]".
  QVariant GetCode() const;
  // The current text without its code, trimmed.
  QString GetText() const;
  // Selects the first item whose code is the value's text; DefaultIndex when
  // none is, or the value does not convert to text (a null value).  An
  // invalid (unassigned) value is the empty text.
  void SetIndexByCode(const QVariant& Value, int DefaultIndex);

  // The code of an item text: between its first "[" and first "]", empty without "]".
  static QString CodigoDoItem(const QString& item);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool fAutoDrop = false;
  bool fAutoDropOldDo = false;
  bool fAutoDropOldMouse = false;
};
