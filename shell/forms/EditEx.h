#pragma once
// TEditEx: the program's line edit.  In numeric mode it accepts only digits,
// one "," (when decimals are allowed) and one "-" (when the bounds allow
// negative numbers), stops at Decimais places after the comma, corrects the
// text to the bounds on key release with a balloon "Alerta", and selects all
// on entry and click.  While focused and editable its background is
// ColorSelection; read-only it is ColorReadOnly.

#include <QtGui/QColor>
#include <QtWidgets/QLineEdit>

#include <functional>

class QAbstractItemView;
class QAbstractSpinBox;
class QKeyEvent;

class QLineEdit;

// The shared steps of the numeric edits (TEditEx, TDBEditEx).  One rule
// holds for every number box: it shows what it will store.  A key it cannot
// take is refused with a hint that names the field and says why (a letter,
// a minus sign where the value cannot be negative, a comma in a whole
// number, decimals beyond the places); the numeric keypad's decimal key types
// the decimal comma; a "." typed from the main keyboard stays as typed and is
// read as TStrHelper::NumeroDigitado reads it ("1.234" groups thousands,
// "2.5" is two and a half), and the text is put in its plain form ("2,5",
// "1234") when the box is left or Enter is pressed.
namespace EditEx {
// The properties a plain line edit given the rule keeps its decimals and its largest figure in.
inline constexpr const char* kDecimaisDaCaixa = "tarvDecimais";
inline constexpr const char* kMaximoDaCaixa = "tarvMaximo";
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
// The text read as a typed number (TStrHelper::NumeroDigitado); 0 when it is not one.
double TextoParaNumero(const QString& texto);
// The name of the field a box edits, as its screen shows it: the box's
// property "NomeCampo", else its accessible name, else the text of the label
// bound to it or beside it (left of it on its line, else just above it), without "&"
// and a final ":"; "Este campo" when none is found.
QString NomeDoCampo(const QWidget* caixa);
// Why the key cannot be typed into the number box (empty when it can).
// tecla "," stands for the keypad's decimal key too.
QString MotivoRecusa(QChar tecla, const QString& texto, const QString& selecionado, int cursor, int decimais,
                     double minValue, double maxValue, const QString& campo);
// Handles a key of a number box: true when the key was dealt with (refused,
// with its hint shown when the key carries a character; or typed as the
// comma); false when the box's own handling goes on.  dica gets the hint shown.
bool TeclaNumerica(QLineEdit* caixa, QKeyEvent* e, int decimais, double minValue, double maxValue, QString& dica);
// Gives a plain line edit the rule of the number boxes (bounds as for
// TEditEx: both 0 for none; a minimum of 0 with a maximum refuses negative
// numbers).  The last hint shown is in the box's property "UltimaDica".
void TornarNumerica(QLineEdit* caixa, int decimais, double minValue, double maxValue);
// Gives the cells of a grid's column the same rule: a cell is edited in a
// line edit with it, named by the column's title, and the number typed is
// written back in its plain form, or by escrever (the grid's own form of a
// number, read back by ler) when the grid keeps its numbers another way;
// aoCriar is given each cell's line edit once it has the rule.
void TornarColunaNumerica(QAbstractItemView* grade, int coluna, int decimais, double minValue, double maxValue,
                          std::function<QString(double)> escrever = {}, std::function<double(const QString&)> ler = {},
                          std::function<void(QLineEdit*)> aoCriar = {});
// Puts a typed number of the box in its plain form ("2.5" -> "2,5",
// "1.234" -> "1234"); true when the text changed.
bool NormalizarTexto(QLineEdit* caixa);
// The bound check: the corrected text and the hint, or false when within bounds.
bool CorrigirLimites(const QString& texto, int decimais, double minValue, double maxValue, QString& corrigido,
                     QString& dica);
// Shows the hint "Alerta" at the middle of the control's bottom edge for 2 s, with the exclamation sound.
void MostrarDica(QWidget* controle, const QString& dica);
// The key of a key event as the filter sees it; a null QChar for keys that carry no character.
QChar TeclaDoEvento(const QKeyEvent* e);
// A key that only changes what the other keys type: Shift, Ctrl, Alt, AltGr,
// Meta, Super and the lock keys.  A keyboard (or a remote one) may send
// NumLock pressed and released around each digit of the numeric keypad:
// such a key is no key of its own, and never ends what is being typed.
bool SoModificadora(const QKeyEvent* e);
// Gives a whole-number spin box the rule's refusal of a separator: a comma,
// a point (the keypad's decimal key too) or a paste holding one is refused
// with the hint that names the field, instead of being dropped ("2,5" would
// otherwise become 25).
void TornarInteira(QAbstractSpinBox* caixa);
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
