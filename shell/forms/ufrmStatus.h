#pragma once
// The shared windows of long operations and prompts: the borderless status
// window with two lines, the progress dialog with its gauge (one instance of
// each, kept in the globals below and shown without being modal), the masked
// password dialog and the standard message box.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QDialog;
class QLabel;
class QProgressBar;

class TfrmStatus : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  // The height that shows every line of the status text (at least the
  // window's own height of two lines).
  void AjustarAltura();
  QLabel* lbl1;       // the top line (the title)
  QLabel* lblStatus;  // the status text
};

extern QPointer<TfrmStatus> frmStatus;
// The progress dialog and its parts while it is open.
extern QPointer<QDialog> frmProgresso;
extern QPointer<QLabel> lblProgressoSuperior;
extern QPointer<QLabel> lblProgressoInferior;
extern QPointer<QProgressBar> gaugeProgresso;

// The text as a label shows it: the program's line breaks ("\r", "\r\n") become "\n".
QString TextoDeTela(const QString& texto);

// The standard message box: buttons and icon from the MB flags, the second
// button default with MB::DEFBUTTON2; the id of the button pressed.
int MostrarMessageBox(const QString& texto, const QString& titulo, unsigned flags);
// The masked input dialog (at most 20 characters shown as "*"); true on "Ok",
// valor then holds the text typed.
bool MostrarCaixaSenha(const QString& caption, const QString& prompt, QString& valor);
void MostrarJanelaStatus(const QString& titulo, const QString& status);
void FecharJanelaStatus();
void MostrarJanelaProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior,
                            int maximo);
void AvancarJanelaProgresso(int esperaMs);
void FecharJanelaProgresso();
