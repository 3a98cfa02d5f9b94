/*
 * Runs an X reading on the fake component and looks for its text in the edit.
 */
#include "ecf/forms/UMemoBobinaVURaDOR.h"
#include "ecf/voza/VURaDORFalso.h"

#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace {

TEST(MemoBobinaVURaDOR, LeituraXApareceNoEditorDaTela) {
  vuradorfalso::TComponenteFalso ecf;
  auto edit = std::make_unique<QTextEdit>();
  auto memo = LigarMemoBobina(ecf, edit.get());
  ecf.Ativar();
  ecf.LeituraX();
  const QString texto = edit->toPlainText();
  EXPECT_TRUE(texto.contains(QStringLiteral("LEITURA X")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Obrigado Volte Sempre")));
  // Without the edit the pieces are dropped.
  edit.reset();
  // Passes by not crashing: the memo's QPointer became null with the edit, so AdicionarLinhas
  // returns early.
  ecf.LeituraX();
}

}  // namespace
