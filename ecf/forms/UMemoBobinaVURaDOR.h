#pragma once
// The paper-roll image of a fiscal printer component shown in a text edit of
// the screen: every piece the component writes is appended as a paragraph,
// rendered as HTML when the component's memo layout is HTML.

#include "ecf/voza/VURaDOR.h"

#include <QtCore/QPointer>
#include <QtWidgets/QTextEdit>

class TMemoBobinaVURaDOR : public IVURaDORMemoBobina {
 public:
  // The edit is not owned; once it is gone the pieces are dropped.
  explicit TMemoBobinaVURaDOR(QTextEdit* AEdit) : fEdit(AEdit) {}
  void AdicionarLinhas(const QString& Texto) override;

 private:
  QPointer<QTextEdit> fEdit;
};

// Ties the component's memo to the edit (kept by the returned object, which
// the caller keeps as long as the component writes to it).
std::unique_ptr<TMemoBobinaVURaDOR> LigarMemoBobina(TVURaDORComponente& ECF, QTextEdit* Edit);
