#include "shell/forms/UfrmSobre.h"
#include "shell/forms/UfrmVersoes.h"

#include "core/UGetSerial.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>
#include <gtest/gtest.h>

namespace {

TEST(TfrmVersoes, EveryShowingBuildsTheSameTreeWithOnlyTheNewestOpen) {
  TfrmVersoes f;
  for (int vez = 0; vez < 2; ++vez) {
    f.show();
    f.hide();
    QTreeWidget* t = f.tvVersoes;
    ASSERT_EQ(t->topLevelItemCount(), 30);
    int notas = 0;
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
      notas += t->topLevelItem(i)->childCount();
      EXPECT_EQ(t->topLevelItem(i)->isExpanded(), i == 29) << i;
    }
    EXPECT_EQ(notas, 197);
    EXPECT_EQ(t->topLevelItem(0)->text(0), QStringLiteral("Versão 3.2.0.380 18/04/2018"));
    EXPECT_EQ(t->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(t->topLevelItem(23)->text(0), QStringLiteral("Versão 3.2.1.404 06/05/2019"));
    EXPECT_EQ(t->topLevelItem(23)->childCount(), 21);
    EXPECT_EQ(t->topLevelItem(27)->text(0), QStringLiteral("Versão 3.2.1.409 24/09/2019"));
  }
  // The running program is the newest release of its notes.
  EXPECT_EQ(QStringLiteral("Versão ") + VersaoDoArquivo(QCoreApplication::applicationFilePath()) +
                QStringLiteral(" 31/12/2026"),
            f.tvVersoes->topLevelItem(29)->text(0));
}

TEST(TfrmSobre, ShowsTheRunningVersionAndOpensTheNotes) {
  TfrmSobre s;
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Sobre"));
  EXPECT_EQ(s.lbVersao->text(), VersaoDoArquivo(QCoreApplication::applicationFilePath()));
  int vistas = 0;
  // The notes open modally; the timer closes them once seen.
  QTimer fechar;
  QObject::connect(&fechar, &QTimer::timeout, [&] {
    if (auto* v = dynamic_cast<TfrmVersoes*>(QApplication::activeModalWidget())) {
      vistas = v->tvVersoes->topLevelItemCount();
      v->close();
    }
  });
  fechar.start(20);
  s.BitBtn1Click();
  EXPECT_EQ(vistas, 30);
}

}  // namespace
