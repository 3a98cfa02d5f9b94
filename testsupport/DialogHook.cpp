/*
 * Replaces the program's dialogs while a DialogHook lives. Its Impl records each question, notice
 * or progress title in shown_, then answers from the front of the scripted queues or with a fixed
 * default. Message boxes and timed messages share answers_, while password prompts use passwords_.
 * The mutex guards the recording and the queues inside Impl, since several threads may ask at
 * once.
 */
#include "testsupport/DialogHook.h"

#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A user reads Portuguese: what failed and what to do.  A text shown with a
// routine's name ("TContas.Lancar", "TMovimentacaoBlo: ", "getId") or the
// database server's English fails the test that shows it.
void ConferirTextoDoUsuario(const QString& texto) {
  // Matching is case-sensitive, and a class name needs a lower-case third letter: "TContas.Lancar"
  // is caught, "TEF.Abrir" is not. A name ending in Blo, Dao or Dto counts only when a colon and a
  // space follow.
  static const QRegularExpression proibido(
      QStringLiteral("\\bT[A-Z][a-z][A-Za-z0-9_]*\\.[A-Z][A-Za-z0-9_]*|\\bT[A-Z][a-z][A-Za-z0-9_]*(?:Blo|Dao|Dto): |"
                     "\\bgetIds?\\b|SQL Error|Deadlock found|Lock wait timeout|Duplicate entry|Cannot (?:add|delete) or "
                     "update|Unknown column|Data too long|Out of range value|Incorrect [a-z]+ value"));
  const QRegularExpressionMatch m = proibido.match(texto);
  // ADD_FAILURE marks the test as failed without stopping it, so the dialog is still recorded and
  // answered.
  if (m.hasMatch())
    ADD_FAILURE() << "A message shows \"" << m.captured().toStdString()
                  << "\" (a routine's name or the server's English): " << texto.toStdString();
}

}  // namespace

class DialogHook::Impl final : public IDialogos {
 public:
  explicit Impl(DialogHook& hook) : hook_(hook) {}

  int MessageBox(const QString& texto, const QString& titulo, unsigned flags) override {
    ConferirTextoDoUsuario(texto);
    std::lock_guard<std::mutex> trava(hook_.mutex_);
    hook_.shown_.append({QStringLiteral("MessageBox"), titulo, texto, flags});
    if (!hook_.answers_.empty()) {
      const int a = hook_.answers_.front();
      hook_.answers_.pop_front();
      return a;
    }
    // The low four bits select the set of buttons; flags above them do not alter the default
    // answer.
    switch (flags & 0x0F) {
      case MB::OK: return IDOK;
      case MB::YESNO: return IDNO;
      default: return IDCANCEL;
    }
  }
  // Takes its answer from the same queue as MessageBox, so scripted answers must follow the order
  // of both kinds together. The flags field of the record holds tipo here.
  int MensagemTempo(const QString& texto, const QString& titulo, unsigned, TTipoMensagem tipo, bool) override {
    ConferirTextoDoUsuario(texto);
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
    // An empty queue and a queued cancel both return false and leave valor untouched, but the
    // cancel is used up: after Password("1234") and CancelPassword(), the first prompt gets 1234
    // and the second is cancelled.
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

// Restoring happens before the members are destroyed, because Impl reaches the queues and the
// mutex through its reference. Nested hooks must therefore end in reverse order of creation.
DialogHook::~DialogHook() { SetDialogos(std::move(previous_)); }

QStringList DialogHook::texts() const {
  std::lock_guard<std::mutex> trava(mutex_);
  QStringList out;
  // Timed messages are recorded in shown_ but left out here.
  for (const auto& s : shown_)
    if (s.kind == QLatin1String("MessageBox")) out << s.texto;
  return out;
}

}  // namespace testsupport
