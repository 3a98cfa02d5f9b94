#include "testsupport/DialogHook.h"

namespace testsupport {

class DialogHook::Impl final : public IDialogos {
 public:
  explicit Impl(DialogHook& hook) : hook_(hook) {}

  int MessageBox(const QString& texto, const QString& titulo, unsigned flags) override {
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("MessageBox"), titulo, texto, flags});
    if (!hook_.answers_.empty()) {
      const int a = hook_.answers_.front();
      hook_.answers_.pop_front();
      return a;
    }
    switch (flags & 0x0F) {
      case MB::OK: return IDOK;
      case MB::YESNO: return IDNO;
      default: return IDCANCEL;
    }
  }
  int MensagemTempo(const QString& texto, const QString& titulo, unsigned, TTipoMensagem tipo, bool) override {
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("MensagemTempo"), titulo, texto, unsigned(tipo)});
    if (!hook_.answers_.empty()) {
      const int a = hook_.answers_.front();
      hook_.answers_.pop_front();
      return a;
    }
    return 2;
  }
  bool CaixaSenha(const QString& caption, const QString& prompt, QString& valor) override {
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("CaixaSenha"), caption, prompt, 0});
    if (hook_.passwords_.empty()) return false;
    const auto p = hook_.passwords_.front();
    hook_.passwords_.pop_front();
    if (!p) return false;
    valor = *p;
    return true;
  }
  void MostrarStatus(const QString& titulo, const QString& status) override {
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("Status"), titulo, status, 0});
  }
  void FecharStatus() override {}
  void MostrarProgresso(const QString& titulo, const QString& sup, const QString&, int) override {
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("Progresso"), titulo, sup, 0});
  }
  void AvancarProgresso(int) override {}
  void FecharProgresso() override {}

 private:
  DialogHook& hook_;
};

DialogHook::DialogHook() { previous_ = SetDialogos(std::make_unique<Impl>(*this)); }

DialogHook::~DialogHook() { SetDialogos(std::move(previous_)); }

QStringList DialogHook::texts() const {
  std::lock_guard<std::mutex> trava(mutex_);
  QStringList out;
  for (const auto& s : shown_)
    if (s.kind == QLatin1String("MessageBox")) out << s.texto;
  return out;
}

}  // namespace testsupport
