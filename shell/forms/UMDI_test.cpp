/*
 * Checks the child-screen registry through real MDI areas, with the message hook standing in for
 * the user. The tests cover a missing parent, the one-window rule with failing and unknown
 * factories, and the search order among windows of one class. Screens are made by small lambdas
 * registered under class names, so no real form is needed.
 */
#include "shell/forms/UMDI.h"

#include "testsupport/DialogHook.h"
#include "voza/base/Exception.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTextEdit>

#include <gtest/gtest.h>

namespace {

// Released forms wait for a deferred delete, which needs an event loop; this delivers those
// deletes at once.
void Liberar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Two messages are expected: the first from SetFormPai refusing null, the second from CriaForm
// finding no parent.
TEST(MDITest, WithoutParentCreationIsReported) {
  testsupport::DialogHook hook;
  TMDI mdi;
  mdi.Registrar("TlstPessoas", [] { return new QWidget; });
  mdi.SetFormPai(nullptr);
  mdi.CriaForm("TlstPessoas");
  ASSERT_EQ(hook.shown().size(), 2);
  EXPECT_EQ(hook.shown()[0].texto, QString::fromUtf8("o formulario pai não está definido."));
  EXPECT_EQ(hook.shown()[1].titulo, "MDI");
  EXPECT_EQ(hook.shown()[1].texto, QString::fromUtf8("Erro em CriarLst:\rO formulario PAI não foi informado"));
  EXPECT_EQ(mdi.FormCriado(), nullptr);
}

TEST(MDITest, OneWindowPerClass) {
  testsupport::DialogHook hook;
  QMdiArea area;
  TMDI mdi;
  mdi.SetFormPai(&area);
  int criados = 0;
  mdi.Registrar("TlstPessoas", [&] {
    ++criados;
    return new QWidget;
  });
  // False is returned even on success, so the new window is read from FormCriado.
  EXPECT_FALSE(mdi.CriaForm("TlstPessoas"));
  QWidget* primeiro = mdi.FormCriado();
  ASSERT_NE(primeiro, nullptr);
  EXPECT_EQ(primeiro->objectName(), "TlstPessoas");
  mdi.CriaForm("TlstPessoas");
  EXPECT_EQ(criados, 1);
  EXPECT_EQ(area.subWindowList().size(), 1);
  EXPECT_EQ(mdi.FormCriado(), primeiro);
  EXPECT_EQ(mdi.FindForm("TlstPessoas"), primeiro);
  EXPECT_TRUE(mdi.FindForm("TlstPessoas", ""));
  EXPECT_FALSE(mdi.FindForm("tlstpessoas", ""));  // class names compared exactly
  EXPECT_TRUE(hook.shown().isEmpty());

  // A constructor that fails is reported and leaves FormCriado as it was;
  // so does a class nobody registered.
  mdi.Registrar("TfchQuebrado", []() -> QWidget* { throw Exception("falhou"); });
  mdi.CriaForm("TfchQuebrado");
  mdi.CriaForm("TfchNenhum");
  ASSERT_EQ(hook.shown().size(), 2);
  EXPECT_EQ(hook.shown()[0].texto, "Erro em CriarLst:\rfalhou");
  EXPECT_TRUE(hook.shown()[1].texto.startsWith("Erro em CriarLst:\r"));
  EXPECT_EQ(mdi.FormCriado(), primeiro);

  // Once released, the window is gone and may be opened again.
  mdi.ApagaForm(primeiro);
  // Without this the released window would still exist and the null check below would fail.
  Liberar();
  EXPECT_EQ(mdi.FormCriado(), nullptr);
  EXPECT_FALSE(mdi.FindForm("TlstPessoas", ""));
  mdi.CriaForm("TlstPessoas");
  EXPECT_EQ(criados, 2);
}

// These windows were never registered, so they are found by their Qt class name.
TEST(MDITest, FindFormReturnsTheLaterOfTwoWindows) {
  QMdiArea area;
  TMDI mdi;
  mdi.SetFormPai(&area);
  auto* a = new QTextEdit;
  auto* b = new QTextEdit;
  area.addSubWindow(a);
  area.addSubWindow(b);
  EXPECT_EQ(mdi.FindForm("QTextEdit"), b);
}

}  // namespace
