#include "shell/forms/UfrmSelecaoEmpresa.h"

#include "shell/UArquivoIni.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class SelecaoEmpresaTest : public ::testing::Test {
 protected:
  void Criar(const QString& nome) {
    QFile f(dir.filePath(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString Caminho(const QString& nome) const { return QDir(dir.path()).absoluteFilePath(nome); }
  QString Lembrado() const {
    return TArquivoIni(dir.filePath("empresa.ini")).LerTexto("TARV", "arquivo", "<nada>");
  }
  void Lembrar(const QString& caminho) {
    TArquivoIni ini(dir.filePath("empresa.ini"));
    ini.GravarTexto("TARV", "arquivo", caminho);
    ini.Salvar();
  }
  QTemporaryDir dir;
};

TEST_F(SelecaoEmpresaTest, TwoFilesTheRememberedOneIsPreselectedAndTheChoiceIsKept) {
  Criar("TARV Loja1.cfg");
  Criar("TARV Loja2.cfg");
  Criar("outra.cfg");
  Criar("TARV Loja3.txt");
  Lembrar(Caminho("TARV Loja2.cfg"));
  TfrmSelecaoEmpresa frm(nullptr, dir.path());
  QStringList itens;
  QTimer::singleShot(0, &frm, [&] {
    for (int i = 0; i < frm.cbEmpresas->count(); ++i) itens << frm.cbEmpresas->itemText(i);
    EXPECT_TRUE(frm.cbEmpresas->isEnabled());
    EXPECT_FALSE(frm.TimerFechaForm->isActive());
    EXPECT_EQ(frm.cbEmpresas->currentText(), Caminho("TARV Loja2.cfg"));
    frm.cbEmpresas->setCurrentIndex(frm.cbEmpresas->findText(Caminho("TARV Loja1.cfg")));
    frm.btnGerar->click();
  });
  ASSERT_EQ(frm.exec(), QDialog::Accepted);
  itens.sort();
  EXPECT_EQ(itens, QStringList({Caminho("TARV Loja1.cfg"), Caminho("TARV Loja2.cfg")}));
  EXPECT_EQ(frm.Empresa(), Caminho("TARV Loja1.cfg"));
  EXPECT_EQ(Lembrado(), Caminho("TARV Loja1.cfg"));
}

TEST_F(SelecaoEmpresaTest, ARememberedPathIsComparedExactly) {
  Criar("TARV A.cfg");
  Criar("TARV B.cfg");
  for (const QString& lembrado : {Caminho("TARV C.cfg"), Caminho("TARV B.cfg").toUpper()}) {
    Lembrar(lembrado);
    TfrmSelecaoEmpresa frm(nullptr, dir.path());
    QString escolhido;
    QTimer::singleShot(0, &frm, [&] {
      escolhido = frm.cbEmpresas->currentText();
      frm.btnSair->click();
    });
    EXPECT_EQ(frm.exec(), QDialog::Rejected);  // "Sair"
    EXPECT_EQ(escolhido, frm.cbEmpresas->itemText(0));
    EXPECT_EQ(Lembrado(), lembrado);
  }
}

TEST_F(SelecaoEmpresaTest, OneOrNoFileConfirmsByItselfWithoutWriting) {
  for (bool comArquivo : {true, false}) {
    QTemporaryDir vazio;
    if (comArquivo) Criar("TARV Loja1.cfg");
    const QString pasta = comArquivo ? dir.path() : vazio.path();
    TfrmSelecaoEmpresa frm(nullptr, pasta);
    bool desabilitado = false;
    QTimer::singleShot(0, &frm, [&] {
      desabilitado = !frm.cbEmpresas->isEnabled();
      frm.TimerFechaForm->setInterval(10);
    });
    ASSERT_EQ(frm.exec(), QDialog::Accepted);
    EXPECT_TRUE(desabilitado);
    EXPECT_EQ(frm.Empresa(), comArquivo ? Caminho("TARV Loja1.cfg") : QString());
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath("empresa.ini")));
  }
}

TEST_F(SelecaoEmpresaTest, NothingSelectedAsksForAFile) {
  Criar("TARV A.cfg");
  Criar("TARV B.cfg");
  testsupport::DialogHook hook;
  TfrmSelecaoEmpresa frm(nullptr, dir.path());
  QTimer::singleShot(0, &frm, [&] {
    frm.cbEmpresas->setCurrentIndex(-1);
    frm.btnGerar->click();
    EXPECT_TRUE(frm.isVisible());
    frm.btnSair->click();
  });
  frm.exec();
  ASSERT_EQ(hook.texts(), QStringList({"Selecione um arquivo."}));
  EXPECT_EQ(hook.shown()[0].titulo, QString::fromUtf8("Seleção de Empresa"));
  EXPECT_EQ(Lembrado(), "<nada>");
}

}  // namespace
