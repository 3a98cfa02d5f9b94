#pragma once
// How the program talks to the user: the message box, the timed message, the
// password prompt, the status window and the progress dialog.
//
// Logic code calls the free routines below; the windows themselves live in the
// user-interface library, which installs its implementation at start-up.
// Without one (batch runs, tests) a quiet implementation answers: messages are
// written to the error output and every question gets its safe answer (No,
// Cancel).  Tests install testsupport::DialogHook to answer by script.

#include <QtCore/QString>

#include <memory>

// Message-box flags and answers, with the values the program stores and compares.
namespace MB {
constexpr unsigned OK = 0x00, OKCANCEL = 0x01, ABORTRETRYIGNORE = 0x02, YESNOCANCEL = 0x03, YESNO = 0x04,
                   RETRYCANCEL = 0x05;
constexpr unsigned ICONERROR = 0x10, ICONQUESTION = 0x20, ICONWARNING = 0x30, ICONINFORMATION = 0x40;
constexpr unsigned DEFBUTTON2 = 0x100;
}  // namespace MB
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// Kinds of the timed message.
enum class TTipoMensagem { tmAviso = 0, tmPergunta = 1, tmPerguntaAutomatico = 2, tmAvisoAutomatico = 3 };

class IDialogos {
 public:
  virtual ~IDialogos() = default;
  // The standard message box; flags as in MB; returns the button pressed.
  virtual int MessageBox(const QString& texto, const QString& titulo, unsigned flags) = 0;
  // The timed message window: 6 OK, 7 Cancel, 2 otherwise, 0 when not shown.
  virtual int MensagemTempo(const QString& texto, const QString& titulo, unsigned segundos, TTipoMensagem tipo,
                            bool bloquearTudo) = 0;
  // The masked input dialog: true when the user pressed "Ok", valor then holds the text.
  virtual bool CaixaSenha(const QString& caption, const QString& prompt, QString& valor) = 0;
  virtual void MostrarStatus(const QString& titulo, const QString& status) = 0;
  virtual void FecharStatus() = 0;
  virtual void MostrarProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior,
                                int maximo) = 0;
  virtual void AvancarProgresso(int esperaMs) = 0;
  virtual void FecharProgresso() = 0;
};

// Installs the implementation used from now on (null: the quiet one) and
// returns the one it replaces.
std::unique_ptr<IDialogos> SetDialogos(std::unique_ptr<IDialogos> dialogos);
IDialogos& Dialogos();

// Shows the message box; when primeiroBotaoPadrao is false the second button
// (No of a yes/no question) is the default.
int Mensagem(const QString& texto, const QString& titulo, unsigned flags = MB::OK | MB::ICONINFORMATION,
             bool primeiroBotaoPadrao = true);
int MensagemTempo(const QString& texto, const QString& titulo, unsigned segundos,
                  TTipoMensagem tipo = TTipoMensagem::tmAviso, bool bloquearTudo = false);
bool CaixaSenha(const QString& caption, const QString& prompt, QString& valor);
// Runs CaixaSenha with the default shown selected in the field.
bool PedirSenha(const QString& titulo, const QString& prompt, const QString& padrao, QString& valor);
void MostrarStatus(const QString& titulo, const QString& status);
void FecharStatus();
void MostrarProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior, int maximo);
void AvancarProgresso(int esperaMs = 0);
void FecharProgresso();
