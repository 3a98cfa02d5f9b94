// The recharge screens in an MDI area: each opens once as a child with its
// caption, says that the recharge service is not part of this version, and
// "Fechar" closes it.
#include "recharge/forms/URecargaTelas.h"

#include "shell/forms/UMDI.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(TelasRecarga, AbremComoFilhasDizemQueOServicoNaoFazParteEFecham) {
  QMdiArea area;
  TMDI mdi;
  mdi.SetFormPai(&area);
  RegistrarTelasRecarga(mdi);
  for (const auto& [classe, titulo] : {std::pair{"TfrmOperadoras", "Recarga"},
                                       std::pair{"TfrmListaPendentes", "Lista de recargas pendentes"}}) {
    const QString nome = QString::fromLatin1(classe);
    ASSERT_TRUE(mdi.Registrado(nome));
    mdi.CriaForm(nome);
    auto* tela = dynamic_cast<TfrmRecargaBase*>(mdi.FindForm(nome));
    ASSERT_NE(tela, nullptr) << classe;
    EXPECT_EQ(tela->windowTitle(), QString::fromUtf8(titulo));
    EXPECT_EQ(tela->lblAviso->text(),
              QStringLiteral("O serviço de recarga de celulares pré-pagos não faz parte desta versão do programa."));
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(tela->parentWidget()), nullptr);
    mdi.CriaForm(nome);  // one window per class
    EXPECT_EQ(area.subWindowList().size(), 1);
    tela->btnFechar->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi.FindForm(nome), nullptr) << classe;
    EXPECT_TRUE(area.subWindowList().isEmpty());
  }
}

}  // namespace
