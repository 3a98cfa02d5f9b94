/*
 * Passes each piece the component writes to a text edit; the component holds just a raw pointer to
 * the memo.
 */
#include "ecf/forms/UMemoBobinaVURaDOR.h"

void TMemoBobinaVURaDOR::AdicionarLinhas(const QString& Texto) {
  if (!fEdit) return;
  // Stops typing only; append still works when read-only.
  fEdit->setReadOnly(true);
  // Plain text pieces keep their fixed-width layout.
  if (Texto.startsWith(QLatin1Char('<'))) fEdit->append(Texto);
  else fEdit->append(Texto.toHtmlEscaped().prepend(QStringLiteral("<pre>")).append(QStringLiteral("</pre>")));
}

std::unique_ptr<TMemoBobinaVURaDOR> LigarMemoBobina(TVURaDORComponente& ECF, QTextEdit* Edit) {
  auto memo = std::make_unique<TMemoBobinaVURaDOR>(Edit);
  ECF.MemoBobina = memo.get();
  return memo;
}
