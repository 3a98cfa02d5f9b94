#pragma once
// Answers the program's message boxes and prompts by script, so that no test
// waits for a person.  Install it for the life of a test:
//   testsupport::DialogHook hook;            // installs itself, restores on destruction
//   hook.Answer(IDYES);                       // next message box answers Yes
//   hook.Password(QStringLiteral("1234"));    // next password prompt answers "1234"
// Unscripted message boxes answer as the quiet implementation does (OK / No / Cancel);
// unscripted password prompts are cancelled.  Every call is recorded, from
// any thread (two stations of one test answer through one hook).

#include "core/Dialogos.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <deque>
#include <mutex>
#include <optional>

namespace testsupport {

class DialogHook {
 public:
  struct Shown {
    QString kind;  // "MessageBox", "MensagemTempo", "CaixaSenha", "Status", "Progresso"
    QString titulo;
    QString texto;
    unsigned flags = 0;
  };

  DialogHook();
  ~DialogHook();
  DialogHook(const DialogHook&) = delete;
  DialogHook& operator=(const DialogHook&) = delete;

  void Answer(int button) { answers_.push_back(button); }
  void Password(const QString& value) { passwords_.push_back(value); }
  void CancelPassword() { passwords_.push_back(std::nullopt); }

  const QList<Shown>& shown() const { return shown_; }
  QStringList texts() const;  // the texts of every message box shown, in order
  void clear() { shown_.clear(); }
  // Drops the scripted answers not used yet, so they cannot answer a later
  // question of the same test.
  void DiscardAnswers() {
    answers_.clear();
    passwords_.clear();
  }

 private:
  class Impl;
  friend class Impl;
  std::deque<int> answers_;
  std::deque<std::optional<QString>> passwords_;
  QList<Shown> shown_;
  std::unique_ptr<IDialogos> previous_;
  mutable std::mutex mutex_;
};

}  // namespace testsupport
