// "Gerar arquivos de carga": the stored folder, the folder choice and the
// scale load file written from the product register (offscreen).
#include "core/UFuncoesBanco.h"
#include "devices/forms/URegistroDevices.h"
#include "devices/forms/UGertec.h"
#include "devices/forms/UfrmGerarArquivos.h"
#include "shell/forms/UPrincipal.h"
#include "devices/forms/FormsDevicesTeste.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace {

// The product table is created once and shared by the suite, while the temporary folder is new for
// each test, so a file written by one test cannot satisfy another.
class GerarArquivos : public devtest::TelaComBanco {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    CriarConfiguracoes();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE produtos (idProduto bigint NOT NULL PRIMARY KEY, status char(1) NOT NULL, "
                      "nome varchar(50) NOT NULL, un varchar(3) NOT NULL, valVenda decimal(9,3) NOT NULL, "
                      "qtdeDiasVenc int NULL, cargaBalanca char(1) NOT NULL)");
    // Product 42 fits the scale file. Product 1234567 has a small price and validity, so only its
    // seven-digit code can make it too big for the file.
    testsupport::Exec(db,
                      "INSERT INTO produtos VALUES (42, 'A', 'ARROZ', 'KG', 12.5, 5, 'S'), "
                      "(1234567, 'A', 'CODIGO LONGO', 'UN', 1, 1, 'S')");
  }
  QTemporaryDir dir;
};

TEST_F(GerarArquivos, PastaEscolhidaFicaGuardadaEArquivoGerado) {
  TfrmGerarArquivos f(db_);
  f.FormShow();
  EXPECT_TRUE(f.edtPasta->text().isEmpty());
  EXPECT_EQ(Qt::Checked, f.clbArquivos->item(0)->checkState());
  auto anterior = SelecionarPastaCarga();
  SelecionarPastaCarga() = [&](QWidget*, const QString& titulo, QString& pasta) {
    EXPECT_EQ(QStringLiteral("Selecionar pasta para arquivos de carga."), titulo);
    // Given without a trailing separator, so the checks below prove that Button1Click adds it both
    // in the box and in the stored setting.
    pasta = dir.path();
    return true;
  };
  f.Button1Click();
  SelecionarPastaCarga() = [](QWidget*, const QString&, QString&) { return false; };  // cancelled: nothing changes
  f.Button1Click();
  // The picker is static and outlives this test, so the previous one has to be put back.
  SelecionarPastaCarga() = anterior;
  EXPECT_EQ(dir.path() + QLatin1Char('/'), f.edtPasta->text());
  EXPECT_EQ(dir.path() + QLatin1Char('/'), GetConfig("InfoGeral", "PastaCargaBalancas", QString(), db_).toString());

  f.btnImprimirClick();
  QFile arq(dir.filePath(QStringLiteral("CADASTRO.TXT")));
  ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
  // The record shows the conversions: code 42 is zero-filled, price 12.5 becomes 001250
  // (hundredths), five days become 005, and ARROZ is padded with 45 spaces to 50 characters.
  // Product 1234567 has no line.
  EXPECT_EQ(QByteArray("010000042001250005ARROZ") + QByteArray(45, ' ') + QByteArray(15, '0') + "\r\n", arq.readAll());
  // A single message also proves that choosing and cancelling the folder were silent.
  ASSERT_EQ(1, hook.shown().size());
  EXPECT_EQ(QStringLiteral("Arquivo gerado.\r\rProdutos não incluídos (código, preço ou validade maior que o campo do "
                           "arquivo):\r1234567 - CODIGO LONGO"),
            hook.shown()[0].texto);
  EXPECT_EQ(QStringLiteral("Gerar arquivos de carga"), hook.shown()[0].titulo);

  // A second opening shows the stored folder.
  TfrmGerarArquivos g(db_);
  g.FormShow();
  EXPECT_EQ(dir.path() + QLatin1Char('/'), g.edtPasta->text());
}

TEST_F(GerarArquivos, SemArquivoMarcadoOuSemPasta) {
  TfrmGerarArquivos f(db_);
  f.btnImprimirClick();  // "Produtos" is checked only when the form shows
  // The folder "sumiu" is never created under the temporary one, so the export fails inside the
  // try block and its text reaches the user through the catch.
  SetConfig("InfoGeral", "PastaCargaBalancas", dir.filePath(QStringLiteral("sumiu/")), true, db_);
  f.FormShow();
  f.btnImprimirClick();
  ASSERT_EQ(2, hook.shown().size());
  EXPECT_EQ(QStringLiteral("Selecione o arquivo."), hook.shown()[0].texto);
  EXPECT_EQ(MB::OK | MB::ICONERROR, hook.shown()[0].flags);
  EXPECT_EQ(QStringLiteral("Pasta não encontrada."), hook.shown()[1].texto);
  EXPECT_EQ(MB::OK | MB::ICONERROR, hook.shown()[1].flags);
  // Neither the refused attempt nor the failed one may leave a file behind.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GerarArquivos, MenuAbreOFormulario) {
  // Registration has to come first, since the check below looks the form up by its class name.
  RegistrarDevices();
  EXPECT_TRUE(TfrmPrincipal::ModalRegistrado(QStringLiteral("TfrmGerarArquivos")));
}

TEST_F(GerarArquivos, GertecPelaPastaDoArquivoEscolhido) {
  // Only this test needs the column. The table is shared, so the column is dropped again below,
  // ahead of the ASSERT lines, which would leave the test early on failure.
  testsupport::Exec(db_, "ALTER TABLE produtos ADD COLUMN codBarras varchar(20) NULL");
  testsupport::Exec(db_, "UPDATE produtos SET codBarras = '7890000000001' WHERE idProduto = 42");
  auto anterior = SalvarArquivoGertec();
  QString proposto;
  SalvarArquivoGertec() = [&](QWidget*, const QString& p, QString& arquivo) {
    proposto = p;
    // Only the folder of this choice counts: the file is expected as PRICETAB.TXT next to the name
    // given here.
    arquivo = dir.filePath(QStringLiteral("qualquer.txt"));
    return true;
  };
  GerarArquivoGertec(nullptr, db_);
  SalvarArquivoGertec() = anterior;
  testsupport::Exec(db_, "ALTER TABLE produtos DROP COLUMN codBarras");
  EXPECT_EQ(QStringLiteral("C:\\Program Files (x86)\\Gertec\\ServUni2\\BD\\PRICETAB"), proposto);
  QFile arq(dir.filePath(QStringLiteral("PRICETAB.TXT")));
  ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
  // Product 1234567 has a NULL bar code and gets no line; 12.5 is written as "R$ 12,50".
  EXPECT_EQ(QByteArray("7890000000001|ARROZ|R$ 12,50|\r\n"), arq.readAll());
  // The notice about the folder comes first, then the success message.
  ASSERT_EQ(2, hook.shown().size());
  EXPECT_TRUE(hook.shown()[0].texto.startsWith(QStringLiteral("O arquivo deve ser salvo dento de uma pasta")));
  EXPECT_EQ(QStringLiteral("Arquivo criado com sucesso!"), hook.shown()[1].texto);
  EXPECT_EQ(MB::OK | MB::ICONINFORMATION, hook.shown()[1].flags);
}

}  // namespace
