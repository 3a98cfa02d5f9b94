#pragma once
// TEditEx: the program's line edit.  In numeric mode it accepts only digits,
// one "," (when decimals are allowed) and one "-" (when the bounds allow
// negative numbers), stops at Decimais places after the comma, corrects the
// text to the bounds on key release with a balloon "Alerta", and selects all
// on entry and click.  While focused and editable its background is
// ColorSelection; read-only it is ColorReadOnly.

#include <QtGui/QColor>
#include <QtWidgets/QLineEdit>

class QKeyEvent;

// The shared steps of the numeric edits (TEditEx, TDBEditEx).
namespace EditEx {
// Whether the key text is refused by the numeric filter.  tecla is the text of
// the key (one character; "\b" Backspace, "\x03" Ctrl+C).
bool TeclaRecusada(QChar tecla, const QString& texto, const QString& selecionado, int decimais, double minValue,
                   double maxValue);
// The value as text in the program's number format (comma, shortest form).
QString NumeroParaTexto(double valor);
// The number of decimals of that text.
int CasasDecimais(double valor);
// The value cut to that many decimals ("Truncamento: \r" + cause on error).
double Truncar(double valor, int decimais);
// The text read as a number with a decimal comma; 0 when it is not one.
double TextoParaNumero(const QString& texto);
// The bound check: the corrected text and the hint, or false when within bounds.
bool CorrigirLimites(const QString& texto, int decimais, double minValue, double maxValue, QString& corrigido,
                     QString& dica);
// Shows the hint "Alerta" at the middle of the control's bottom edge for 2 s, with the exclamation sound.
void MostrarDica(QWidget* controle, const QString& dica);
// The key of a key event as the filter sees it; a null QChar for keys that carry no character.
QChar TeclaDoEvento(const QKeyEvent* e);
}  // namespace EditEx

class TEditEx : public QLineEdit {
 public:
  explicit TEditEx(QWidget* parent = nullptr);

  bool Numerico() const { return fNumerico; }
  void SetNumerico(bool v) { fNumerico = v; }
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

  const QString& OldText() const { return fOldText; }
  bool Alterado() const { return fAlterado; }
  // The background now shown.
  QColor CorAtual() const;
  // The last bound hint shown (empty when none).
  const QString& UltimaDica() const { return fUltimaDica; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void SetCor(const QColor& c);

  bool fNumerico = true;
  int fDecimais = 2;
  double fMaxValue = 0;
  double fMinValue = 0;
  QColor fColorSelection{255, 255, 225};
  QColor fColorReadOnly{215, 228, 242};
  QColor fColorOriginal;
  QString fOldText;
  bool fAlterado = false;
  QString fUltimaDica;
};
