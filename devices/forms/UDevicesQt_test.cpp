// The devices' windows side: a spooler receipt printed to PDF through the
// Qt printer object, the settings form's printer list, and the scale's
// weight box and label bound to Qt widgets.
#include "devices/SpoolerTeste.h"
#include "devices/UBalancaVOZa.h"
#include "devices/VOZaDevice.h"
#include "devices/forms/UBalancaVOZaQt.h"
#include "devices/forms/UImpressoraQt.h"
#include "devices/forms/URegistroDevices.h"
#include "devices/uSpoolerFuncoes.h"
#include "shell/forms/UfrmConfiguracoes.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

namespace {

TEST(ImpressoraQt, CupomEmPdf) {
  // The folder goes away with this object, so the PDF has to be read before the test ends.
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("cupom.pdf"));
  // The printer is shared by the whole process; the former one is kept here and put back after
  // printing, so later tests find what they had.
  auto anterior = DefinirPrinter(std::make_unique<TImpressoraQt>(pdf));
  {
    // The inner block ends the spooler before the printer it prints through is replaced.
    TSpooler s{QString()};
    TFonteMiniImpressora f;
    f.Negrito = true;
    f.Alinhamento = Centralizado;
    s.AddTexto(QStringLiteral("LOJA EXEMPLO"), &f);
    for (int i = 0; i < 120; ++i) s.AddTexto(QStringLiteral("Item %1 ........ 1,00").arg(i));  // more than a page
    EXPECT_TRUE(s.Imprimir(true));
  }
  DefinirPrinter(std::move(anterior));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray dados = f.readAll();
  EXPECT_TRUE(dados.startsWith("%PDF"));
  const QString texto = QString::fromLatin1(dados);
  // The "[^s]" leaves out "/Type /Pages", the node that groups the pages, so only real page
  // objects count towards the two expected.
  EXPECT_GE(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 2) << "a full page starts another";
}

TEST(RegistroDevices, ListaDeImpressorasDoFormularioDeConfiguracoes) {
  // A fixed list of two printers replaces the system's, so the result does not depend on the
  // machine.
  DefinirSpooler(std::make_unique<devtest::SpoolerFixo>(QStringList{QStringLiteral("Cupom"), QStringLiteral("A4")}, 0));
  // Takes the current printer out first, because RegistrarDevices installs its own and the old one
  // could not be restored afterwards.
  auto anterior = DefinirPrinter(nullptr);
  RegistrarDevices();
  EXPECT_EQ((QStringList{"Cupom", "A4"}), ServicosConfiguracoes().ImpressorasDoModelo(2));
  EXPECT_EQ((QStringList{"Cupom", "A4"}), ServicosConfiguracoes().ImpressorasDoModelo(6));
  // Models 4 and 12 offer no system printers, and the registered function answers with an empty
  // list.
  EXPECT_TRUE(ServicosConfiguracoes().ImpressorasDoModelo(4).isEmpty());
  EXPECT_TRUE(ServicosConfiguracoes().ImpressorasDoModelo(12).isEmpty());
  DefinirPrinter(std::move(anterior));
  DefinirSpooler(nullptr);
}

TEST(BalancaQt, CaixaELegendaSeguemAsLeituras) {
  QLineEdit edit;
  QLabel label;
  TEditBalancaQt e(&edit);
  TLabelBalancaQt l(&label);
  TBalancaVOZa* bal = TBalancaVOZa::GetInstance(false);
  TBalancaVOZa::Componente().SetModelo(balToledo);
  bal->SetEdit(&e);
  bal->SetLabel(&l);
  label.show();
  // A reading of -1 shows "0" in the box and the unstable-weight caption; the 1.5 that follows
  // shows with a decimal comma and hides the label again.
  bal->AoLerPeso(-1, QByteArray());
  EXPECT_EQ(QStringLiteral("0"), edit.text());
  EXPECT_TRUE(label.isVisible());
  EXPECT_EQ(QStringLiteral("Peso Instável."), label.text());
  bal->AoLerPeso(1.5, QByteArray());
  EXPECT_EQ(QStringLiteral("1,5"), edit.text());
  EXPECT_FALSE(label.isVisible());
  // The bindings are locals of this test, so the singleton must drop them before they go out of
  // scope.
  bal->SetEdit(nullptr);
  bal->SetLabel(nullptr);
  TBalancaVOZa::Componente().SetModelo(balNenhum);
  TBalancaVOZa::DeleteInstance();
}

}  // namespace
