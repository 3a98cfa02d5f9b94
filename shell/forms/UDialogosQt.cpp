#include "shell/forms/UDialogosQt.h"

#include "shell/forms/UfrmMensagemTime.h"
#include "shell/forms/ufrmStatus.h"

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

std::unique_ptr<IDialogos> InstalarDialogosQt() { return SetDialogos(std::make_unique<TDialogosQt>()); }
