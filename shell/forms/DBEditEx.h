#pragma once
// TDBEditEx: the data-aware twin of TEditEx.  It edits one field of a
// form's dataset, in upper case; it is numeric when the field is (integer,
// floating-point and decimal columns), and it writes its text to the field
// when it loses the focus and after a bound correction, only while the
// dataset is being edited or inserted.

#include <QtCore/QMetaType>
#include <QtGui/QColor>
#include <QtWidgets/QLineEdit>

#include <functional>

// What the edit needs of its bound field.
struct TCampoVinculado {
  QMetaType Tipo;                                // the field's type (QSqlField::metaType())
  std::function<bool()> EmEdicao;                // the dataset is in edit or insert state
  std::function<void(const QString&)> AsString;  // writes the field's text
};

class TDBEditEx : public QLineEdit {
 public:
  explicit TDBEditEx(QWidget* parent = nullptr);

  void SetCampo(TCampoVinculado campo) { fCampo = std::move(campo); }
  const TCampoVinculado& Campo() const { return fCampo; }
  // Numeric mode: the field's type is a number.
  bool Numerico() const;
  // Date mode: the field is a date, taken by the rule of the date boxes.
  bool Data() const;

  int Decimais() const { return fDecimais; }
  void SetDecimais(int v);
  double MaxValue() const { return fMaxValue; }
  void SetMaxValue(double v);
  double MinValue() const { return fMinValue; }
  void SetMinValue(double v);
  bool ReadOnlyEx() const { return isReadOnly(); }
  void SetReadOnlyEx(bool v);
  QColor ColorSelection() const { return fColorSelection; }
  void SetColorSelection(const QColor& c) { fColorSelection = c; }
  QColor ColorReadOnly() const { return fColorReadOnly; }
  void SetColorReadOnly(const QColor& c) { fColorReadOnly = c; }
  QColor CorAtual() const { return palette().color(QPalette::Base); }
  // The last hint shown for a refused key (empty when none).
  const QString& UltimaDica() const { return fUltimaDica; }
  // A typed number put in its plain form ("2.5" -> "2,5"), as when the box is left.
  void Normalizar();
  // Writes the box's text to its field (while the dataset is being edited).
  void GravarNoCampo();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  // Tab over a text that is not a date: the hint, and the cursor stays.
  bool focusNextPrevChild(bool next) override;

 private:
  void SetCor(const QColor& c);
  int DecimaisDoCampo() const;

  TCampoVinculado fCampo;
  int fDecimais = 2;
  double fMaxValue = 0;
  double fMinValue = 0;
  QColor fColorSelection{255, 255, 225};
  QColor fColorReadOnly{215, 228, 242};
  QColor fColorOriginal;
  QString fUltimaDica;
};
