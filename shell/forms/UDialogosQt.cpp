/*
 * Puts Qt windows behind the program's message interface: each TDialogosQt method hands its
 * arguments to a window function and keeps no state of its own. InstalarDialogosQt registers that
 * implementation together with the function that lists the open windows. InstalarTraducoesQt is
 * separate and needs the application object to exist first.
 */
#include "shell/forms/UDialogosQt.h"

#include "shell/forms/UfrmMensagemTime.h"
#include "shell/forms/ufrmStatus.h"

#include "core/UGetSerial.h"

#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

int TDialogosQt::MessageBox(const QString& texto, const QString& titulo, unsigned flags) {
  return MostrarMessageBox(texto, titulo, flags);
}
int TDialogosQt::MensagemTempo(const QString& texto, const QString& titulo, unsigned segundos, TTipoMensagem tipo,
                               bool bloquearTudo) {
  return MostrarMensagemTempo(texto, titulo, segundos, std::nullopt, tipo, bloquearTudo);
}
bool TDialogosQt::CaixaSenha(const QString& caption, const QString& prompt, QString& valor) {
  return MostrarCaixaSenha(caption, prompt, valor);
}
void TDialogosQt::MostrarStatus(const QString& titulo, const QString& status) { MostrarJanelaStatus(titulo, status); }
void TDialogosQt::FecharStatus() { FecharJanelaStatus(); }
void TDialogosQt::MostrarProgresso(const QString& titulo, const QString& textoSuperior,
                                   const QString& textoInferior, int maximo) {
  MostrarJanelaProgresso(titulo, textoSuperior, textoInferior, maximo);
}
void TDialogosQt::AvancarProgresso(int esperaMs) { AvancarJanelaProgresso(esperaMs); }
void TDialogosQt::FecharProgresso() { FecharJanelaProgresso(); }

QList<QPair<quintptr, QString>> ListarJanelasQt() {
  // The active window first (the top of the stack), then the other shown
  // top-level windows in the order the application keeps them.
  QList<QPair<quintptr, QString>> janelas;
  // Null while none of this application's windows is active; the list then starts with the other
  // windows.
  QWidget* ativa = QApplication::activeWindow();
  if (ativa && ativa->isVisible()) janelas.append({reinterpret_cast<quintptr>(ativa), ativa->windowTitle()});
  // The active window is skipped here because it is already at the front.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != ativa && w->isWindow() && w->isVisible())
      janelas.append({reinterpret_cast<quintptr>(w), w->windowTitle()});
  return janelas;
}

std::unique_ptr<IDialogos> InstalarDialogosQt() {
  SetListarJanelas(ListarJanelasQt);
  // The replaced implementation goes to the caller as its owner; ignoring the result destroys it.
  return SetDialogos(std::make_unique<TDialogosQt>());
}

bool InstalarTraducoesQt() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  // Kept for the whole run; the application does not own its translators.
  static QTranslator* traducao = nullptr;
  // A repeated call reports success without installing the translator twice.
  if (traducao) return true;
  // Owned here until the load succeeds: a failure frees it and leaves traducao null, so a later
  // call tries again.
  auto t = std::make_unique<QTranslator>();
  if (!t->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  traducao = t.release();
  app->installTranslator(traducao);
  return true;
}
