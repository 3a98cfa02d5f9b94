#pragma once
// Installs the windows of the SiTef client (menu, field prompt, message
// window), the wait on a card library that does not answer (both clients) and the input block of the program's own windows used while the
// client library works.  Called once by the program at start.

#include <QtCore/QObject>

void RegistrarJanelasTEF();

// Swallows the keyboard and mouse input of every window of the program while
// active.  The TEF component switches it through DefinirBloqueioEntradaTEF.
class TBloqueioEntradaTEF : public QObject {
 public:
  explicit TBloqueioEntradaTEF(QObject* parent = nullptr) : QObject(parent) {}
  void SetAtivo(bool v) { fAtivo = v; }
  bool Ativo() const { return fAtivo; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  bool fAtivo = false;
};
