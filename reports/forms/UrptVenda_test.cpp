// The sale proposal window: its print types, the station's stored choice,
// the copies, the dot-matrix printer list, the preview, the receipt printer
// failure and the PDF for mailing.
#include "reports/forms/UrptComprovanteEntrega.h"
#include "reports/forms/UrptVenda.h"

#include "devices/EstacaoTeste.h"
#include "devices/UImpressaoMini.h"
#include "devices/VOZaDevice.h"
#include "reports/VendaDocumentoTeste.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "shell/UConfig.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace {

// Points the default output folder at a temporary one, so what the dot-matrix route prints lands
// in a file the tests can read. The global company and the output folder are shared by the whole
// process, which is why TearDown puts them back.
class PropostaVenda : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone, so it has to be tested
    // before the database is used.
    if (HasFatalFailure()) return;
    Exec("DELETE FROM configuracoes WHERE grupo IN ('IMPRESSORAMATRICIAL', 'VENDAS')");
    // The spaces around the file name are deliberate input: Saida reads matricial.txt, so the port
    // must arrive trimmed.
    Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('IMPRESSORAMATRICIAL', 'BALCAO', ' matricial.txt ')");
    Empresa = t.empresa;
    pastaSaidaAntes = PastaSaidaPadrao();
    DefinirPastaSaidaPadrao(saida.path());
  }
  void TearDown() override {
    DefinirPastaSaidaPadrao(pastaSaidaAntes);
    Empresa = TEmpresa();
  }
  QByteArray Saida() const {
    QFile f(QDir(saida.path()).filePath(QStringLiteral("matricial.txt")));
    // A missing file and an empty one both give an empty array, which is how the tests see that
    // nothing was printed.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  vendadoc::VendaTeste t;
  devtest::EstacaoTeste estacao{"[MiniImpressora]\nfabricante=1\n"};
  QTemporaryDir saida;
  QString pastaSaidaAntes;
  testsupport::DialogHook dialogos;
  relatoriosforms::GanchoPreview previews;
};

TEST_F(PropostaVenda, TypesPortsCopiesAndTheStoredChoice) {
  {
    TrptVenda f(connection());
    f.SetVenda(&t.venda);
    f.show();
    EXPECT_EQ(f.cbTipoImpressora->count(), 5);
    EXPECT_EQ(f.cbTipoImpressora->currentIndex(), 0);  // nothing stored yet
    EXPECT_FALSE(f.cbImpressoraMatricial->isVisible());
    ASSERT_EQ(f.cbImpressoraMatricial->count(), 1);
    EXPECT_EQ(f.cbImpressoraMatricial->itemText(0), QStringLiteral("BALCAO"));
    // Even a single printer is not selected for the user, which sets up the refusal tested next.
    EXPECT_EQ(f.cbImpressoraMatricial->currentIndex(), -1);
    // Continuous forms without a printer chosen: the notice, nothing printed.
    f.cbTipoImpressora->setCurrentIndex(2);
    EXPECT_TRUE(f.cbImpressoraMatricial->isVisible());
    EXPECT_TRUE(f.lPorta->isVisible());
    f.BtnPrint->click();
    ASSERT_EQ(dialogos.shown().size(), 1);
    EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Informa a porta da impressora."));
    EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Proposta de venda"));
    EXPECT_TRUE(Saida().isEmpty());
    // Zero copies typed and left become one; then two copies print on one sheet.
    f.SpinEdit1->setValue(0);
    // Called directly, so the check does not depend on the window really getting and losing the
    // focus.
    f.SpinEdit1Exit();
    EXPECT_EQ(f.SpinEdit1->value(), 1);
    f.SpinEdit1->setValue(2);
    f.cbImpressoraMatricial->setCurrentIndex(0);
    f.BtnPrint->click();
    // Still the one message from before: the successful print added none.
    EXPECT_EQ(dialogos.shown().size(), 1);
    const QByteArray b = Saida();
    EXPECT_EQ(b.count("P R O P O S T A   D E   V E N D A"), 2);
    // The character is a form feed, so one of them for two proposals means that a single sheet was
    // ejected.
    EXPECT_EQ(b.count('\x0c'), 1);
    EXPECT_TRUE(b.startsWith("MERCADO SAO JOAO LTDA\r\n"));
  }
  // Index 2 is the continuous form, the last type printed with.
  EXPECT_EQ(TConfigIni::GetInstance()->ImpressoraMatricial().Tipo(), 2);
  TConfigIni::DeleteInstance();  // read again from the file
  TrptComprovanteEntrega f(connection());
  f.SetVenda(&t.venda);
  f.show();
  // The choice belongs to the station and not to the window class: the delivery receipt opens with
  // what the proposal stored.
  EXPECT_EQ(f.cbTipoImpressora->currentIndex(), 2);
  EXPECT_TRUE(f.cbImpressoraMatricial->isVisible());
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Comprovante de Entrega"));
}

TEST_F(PropostaVenda, PagesGoToThePreviewAndAFailingPortOrPrinterSaysSo) {
  // Group and key are stored in upper case while the form asks for them in mixed case, so this
  // also covers a lookup that ignores case. The vehicle plate expected below depends on this
  // setting.
  Exec("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('VENDAS', 'HABILITARDADOSVEICULO', 'True'), "
       "('VENDAS', 'OBSADICIONAL', ' ')");
  TrptComprovanteEntrega f(connection());
  f.SetVenda(&t.venda);
  f.show();
  f.cbTipoImpressora->setCurrentIndex(1);
  f.SpinEdit1->setValue(2);
  f.BtnPrint->click();
  // The two copies share one preview, which is why the texts are counted as 2 inside it.
  ASSERT_EQ(previews.vistos.size(), 1u);
  const QString texto = previews.Texto();
  for (const char* s : {"Comprovante de Entrega", "Nº: 000042", "Placa:", "ABC1D23", "Entrada:"})
    EXPECT_EQ(texto.count(QString::fromUtf8(s)), 2) << s;  // two copies
  EXPECT_TRUE(relatoriosforms::InfoPDF(previews.vistos[0].pdf).contains(QStringLiteral("(A5)")));
  EXPECT_TRUE(f.QuickRep.Paisagem);
  // A port that leaves the output folder: its message, nothing written anywhere.
  Exec("UPDATE configuracoes SET valor = '../fora.txt' WHERE grupo = 'IMPRESSORAMATRICIAL'");
  // The ports are read when the form is shown, so the changed row has no effect until FormShow
  // runs again; the printer is then chosen from the new list.
  f.FormShow();
  f.cbTipoImpressora->setCurrentIndex(3);
  f.cbImpressoraMatricial->setCurrentIndex(0);
  dialogos.clear();
  f.BtnPrint->click();
  // Exactly one message: the error is handled inside the dot-matrix route and not reported a
  // second time by BtnPrintClick.
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Comprovante de Entrega"));
  EXPECT_FALSE(QFile::exists(QDir(saida.path()).filePath(QStringLiteral("../fora.txt"))));
  // A receipt printer that cannot be reached.
  const auto anterior = ImpressaoMini::SetOrigemImpressora([]() -> std::unique_ptr<AMiniImpressora> { return {}; });
  f.cbTipoImpressora->setCurrentIndex(4);
  dialogos.clear();
  f.BtnPrint->click();
  // Restored before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would inherit the empty source.
  ImpressaoMini::SetOrigemImpressora(anterior);
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Mini-Impressora Não CONECTADA"));
  // The mask keeps the icon bits and drops those of the buttons, so the check is about the error
  // icon alone.
  EXPECT_EQ(dialogos.shown()[0].flags & 0xF0u, unsigned(MB::ICONERROR));
}

TEST_F(PropostaVenda, ThePdfForMailGoesToAPrivateFolderWhole) {
  TrptVenda f(connection());
  f.SetVenda(&t.venda);
  QString arquivo;
  ASSERT_TRUE(f.SalvarPDF(arquivo));
  const QFileInfo fi(arquivo);
  EXPECT_EQ(fi.fileName(), QStringLiteral("Proposta.pdf"));
  EXPECT_NE(fi.absolutePath(), QDir::currentPath());
  // Neither group nor others may read the folder: the masked permissions must come out empty.
  EXPECT_EQ(QFileInfo(fi.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());
  QFile pdf(arquivo);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(relatoriosforms::InfoPDF(bytes).contains(QStringLiteral("(A4)")));
  EXPECT_TRUE(relatoriosforms::TextoPDF(bytes).contains(QStringLiteral("Proposta de Venda")));
  // A second call gets a folder of its own.
  QString outro;
  ASSERT_TRUE(f.SalvarPDF(outro));
  // Each empty name gets a new folder, so a second proposal cannot overwrite one still waiting to
  // be sent.
  EXPECT_NE(outro, arquivo);
  // SalvarPDF leaves its folders behind for the caller, so the test removes both.
  QDir(fi.absolutePath()).removeRecursively();
  QDir(QFileInfo(outro).absolutePath()).removeRecursively();
  // A name that cannot be written: the message, false, and the name unchanged.
  QString ruim = QDir(saida.path()).filePath(QStringLiteral("nao/existe/p.pdf"));
  const QString antes = ruim;
  EXPECT_FALSE(f.SalvarPDF(ruim));
  EXPECT_EQ(ruim, antes);
  // One message in total, so the two successful calls above showed none.
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_FALSE(QFile::exists(antes));
  // A stored sale that does not exist.
  dialogos.clear();
  QString porId;
  EXPECT_FALSE(TrptVenda::SalvarPDFVenda(connection(), 987654, porId));
  EXPECT_TRUE(porId.isEmpty());
}

}  // namespace
