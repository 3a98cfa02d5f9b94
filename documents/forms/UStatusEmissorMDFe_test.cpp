// The MDF-e emitter's status window as the wiring installs it: shown with
// the component's text under its own caption, apart from the NF-e one,
// looked at once at 1366x768, and hidden when the component goes idle.
#include "documents/forms/UStatusEmissorNFe.h"

#include "documents/uEmissorMDFe.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/ufrmStatus.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

TEST(StatusEmissorMDFe, ShowsTheComponentsTextUnderItsCaptionAndHidesWhenIdle) {
  const TEmissorMDFe::TStatusJanela antes = TEmissorMDFe::DefinirJanelaStatus(nullptr);
  InstalarStatusEmissorMDFe();
  const TEmissorMDFe::TStatusJanela janela = TEmissorMDFe::DefinirJanelaStatus(nullptr);
  ASSERT_TRUE(janela);
  const int recepcao = 2;  // stMDFeRecepcao
  ASSERT_EQ(QStringLiteral("Enviando dados do MDFe..."), TEmissorMDFe::TextoStatus(recepcao));
  janela(false, TEmissorMDFe::TextoStatus(recepcao));
  TfrmStatus* w = JanelaStatusEmissorMDFe();
  ASSERT_NE(nullptr, w);
  EXPECT_NE(static_cast<QWidget*>(JanelaStatusEmissorNFe()), static_cast<QWidget*>(w));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(QStringLiteral("Status do componente MDFe"), w->lbl1->text());
  EXPECT_EQ(QStringLiteral("Enviando dados do MDFe..."), w->lblStatus->text());

  // Looked at on a 1366x768 screen: it fits, and its texts are whole.
  QWidget tela;
  tela.resize(1366, 768);
  QPixmap retrato(1366, 768);
  retrato.fill(Qt::darkGray);
  w->render(&retrato, QPoint((1366 - w->width()) / 2, (768 - w->height()) / 2));
  formsteste::Retrato(w, QStringLiteral("emissor-mdfe-status"));
  EXPECT_LE(w->width(), 1366);
  EXPECT_LE(w->height(), 768);
  EXPECT_GE(w->lblStatus->width(), w->lblStatus->fontMetrics().horizontalAdvance(w->lblStatus->text()));
  EXPECT_GE(w->lbl1->width(), w->lbl1->fontMetrics().horizontalAdvance(w->lbl1->text()));

  // A status that only repaints leaves it as it was; idle hides it.
  janela(false, QString());
  EXPECT_TRUE(w->isVisible());
  janela(true, QString());
  EXPECT_FALSE(w->isVisible());
  TEmissorMDFe::DefinirJanelaStatus(antes);
}

}  // namespace
