#include "core/Dialogos.h"

#include "core/UGetSerial.h"
#include "core/UTextoUsuario.h"

#include <cstdio>

namespace {

class QuietDialogos final : public IDialogos {
 public:
  int MessageBox(const QString& texto, const QString& titulo, unsigned flags) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    switch (flags & 0x0F) {
      case MB::OK: return IDOK;
      case MB::YESNO: return IDNO;
      default: return IDCANCEL;
    }
  }
  int MensagemTempo(const QString& texto, const QString& titulo, unsigned, TTipoMensagem, bool) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
    return 0;
  }
  bool CaixaSenha(const QString&, const QString&, QString&) override { return false; }
  void MostrarStatus(const QString&, const QString&) override {}
  void FecharStatus() override {}
  void MostrarProgresso(const QString&, const QString&, const QString&, int) override {}
  void AvancarProgresso(int) override {}
  void FecharProgresso() override {}
};

std::unique_ptr<IDialogos>& current() {
  static std::unique_ptr<IDialogos> d = std::make_unique<QuietDialogos>();
  return d;
}

}  // namespace

std::unique_ptr<IDialogos> SetDialogos(std::unique_ptr<IDialogos> dialogos) {
  if (!dialogos) dialogos = std::make_unique<QuietDialogos>();
  current().swap(dialogos);
  return dialogos;
}

IDialogos& Dialogos() { return *current(); }

int Mensagem(const QString& texto, const QString& titulo, unsigned flags, bool primeiroBotaoPadrao) {
  if (!primeiroBotaoPadrao) flags |= MB::DEFBUTTON2;
  const QString paraUsuario = SemTextoDoServidor(TextoParaUsuario(texto));
  if (paraUsuario != texto) {
    try {
      GravarLogErro(texto);
    } catch (...) {
      // The message matters more than its log line.
    }
  }
  return Dialogos().MessageBox(paraUsuario, titulo, flags);
}
int MensagemTempo(const QString& texto, const QString& titulo, unsigned segundos, TTipoMensagem tipo,
                  bool bloquearTudo) {
  return Dialogos().MensagemTempo(texto, titulo, segundos, tipo, bloquearTudo);
}
bool CaixaSenha(const QString& caption, const QString& prompt, QString& valor) {
  return Dialogos().CaixaSenha(caption, prompt, valor);
}
bool PedirSenha(const QString& titulo, const QString& prompt, const QString& padrao, QString& valor) {
  valor = padrao;
  return CaixaSenha(titulo, prompt, valor);
}
void MostrarStatus(const QString& titulo, const QString& status) { Dialogos().MostrarStatus(titulo, status); }
void FecharStatus() { Dialogos().FecharStatus(); }
void MostrarProgresso(const QString& titulo, const QString& textoSuperior, const QString& textoInferior, int maximo) {
  Dialogos().MostrarProgresso(titulo, textoSuperior, textoInferior, maximo);
}
void AvancarProgresso(int esperaMs) { Dialogos().AvancarProgresso(esperaMs); }
void FecharProgresso() { Dialogos().FecharProgresso(); }
