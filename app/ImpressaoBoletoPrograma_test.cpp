// Slips through the program's wiring: the printer the program links to a
// slip component writes the PDF, sends it by e-mail and shows the preview.

#include "app/UInstalarPrograma.h"

#include "boleto/banks/BradescoCenario.h"
#include "boleto/forms/UPreviewBoleto.h"
#include "boleto/layouts/VOZaBoletoFCFortes.h"
#include "dfe/VOZaMail.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/SmtpServer.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {

// Runs one slip component and its printer through three routes, e-mail, direct PDF and preview,
// and judges each by the file left in a temporary folder. SetUp builds the component, its titles
// and the printer, and the tests then change bank, title, layout or file name on those same
// objects. The PDF is read back for its bar codes and its text, so a slip counts as printed only
// when its content can be found in the file.
class BoletoPrograma : public ::testing::Test {
 protected:
  // The program's wiring goes in before CriarImpressoraBoleto is called, because the first test
  // expects the class that this wiring supplies.
  void SetUp() override {
    InstalarPrograma();
    BradescoCenario::PrepararComponente(boleto);
    BradescoCenario::CriarTitulos(boleto);
    impressora = CriarImpressoraBoleto(&boleto);
    impressora->SetVOZaBoleto(&boleto);
    impressora->SetNomeArquivo(pasta.filePath(QStringLiteral("boletos.pdf")));
  }
  // Members are destroyed in reverse order: the printer goes before the component it points to,
  // and the folder goes last.
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
  std::unique_ptr<TVOZaBoletoFCClass> impressora;
};

TEST_F(BoletoPrograma, PdfAndEmailThroughTheInstalledPrinter) {
  ASSERT_NE(dynamic_cast<TVOZaBoletoFCFortes*>(impressora.get()), nullptr);
  testsupport::SmtpServer smtp;
  TVOZaMail mail;
  mail.Host = QStringLiteral("127.0.0.1");
  mail.Port = smtp.Port();
  mail.SemTLS = true;
  mail.From = QStringLiteral("loja@tarv.com.br");
  mail.Username = QStringLiteral("loja");
  mail.Password = QStringLiteral("x");
  boleto.SetMAIL(&mail);
  const QStringList mensagem{QStringLiteral("Segue o boleto.")};
  // No test line calls GerarPDF here: the file read below is the one the sending itself wrote.
  boleto.EnviarEmail(QStringLiteral("a@x.com;b@y.com"), QStringLiteral("Seus boletos"), &mensagem, true);

  const QString pdf = impressora->NomeArquivo();
  EXPECT_EQ(pdf, pasta.filePath(QStringLiteral("boletos.pdf")));
  const QString codigo = boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[0]);
  // The list holds exactly one code, so a second slip in the file would fail as surely as a wrong
  // code.
  EXPECT_EQ(testsupport::CodigosDoPdf(pdf), QStringList{codigo});
  EXPECT_TRUE(testsupport::TextoDoPdf(pdf).contains(QStringLiteral("Recibo do Pagador")));

  const auto msgs = smtp.Mensagens();
  ASSERT_EQ(msgs.size(), 1u);
  // The two addresses split at the semicolon become two recipients of a single message.
  EXPECT_EQ(msgs[0].rcptTo, (QList<QByteArray>{"a@x.com", "b@y.com"}));
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray escrito = f.readAll();
  bool anexado = false;
  bool comTexto = false;
  for (const auto& parte : msgs[0].Mime().partes) {
    // The attachment is compared byte for byte with the file on disk, so a truncated or re-encoded
    // copy leaves the flag false.
    if (parte.Parametro("Content-Disposition", "filename") == "boletos.pdf") anexado = parte.body == escrito;
    if (parte.body.contains("Segue o boleto.")) comTexto = true;
  }
  EXPECT_TRUE(anexado);
  EXPECT_TRUE(comTexto);
}

// A shop banking with Citibank, Uniprime, Cresol, ABC Brasil, Banese or a
// CrediSIS cooperative prints its slip through the same printer: the PDF
// carries that bank's bar code.
TEST_F(BoletoPrograma, SlipsOfTheTableDrivenBanksThroughTheInstalledPrinter) {
  struct Banco {
    TVOZaTipoCobranca tipo;
    const char* carteira;
    const char* agencia;  // null: the shop's own
  };
  // The component is shared by all the rows and nothing puts the agency back, so a row with a null
  // agency runs with whatever was set before it; keep this in mind when reordering.
  for (const Banco& b : {Banco{TVOZaTipoCobranca::cobCitiBank, "100", nullptr},
                         Banco{TVOZaTipoCobranca::cobUniprime, "9", nullptr},
                         Banco{TVOZaTipoCobranca::cobBancoCresolSCRS, "9", nullptr},
                         Banco{TVOZaTipoCobranca::cobBancoABCBrasil, "110", nullptr},
                         Banco{TVOZaTipoCobranca::cobBanese, "1", "12"},
                         Banco{TVOZaTipoCobranca::cobCrediSIS, "1", nullptr}}) {
    SCOPED_TRACE(int(b.tipo));
    // Emptied on each turn, so that the PDF holds this bank's title alone and the one-code
    // comparison below holds.
    boleto.ListadeBoletos().Clear();
    boleto.Banco().SetTipoCobranca(b.tipo);
    if (b.agencia) boleto.Cedente().SetAgencia(QString::fromLatin1(b.agencia));
    boleto.Cedente().Modalidade = QStringLiteral("110");
    boleto.Cedente().Operacao = QStringLiteral("1234567");
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(b.carteira));
    t.SetNossoNumero(QStringLiteral("123"));
    t.NumeroDocumento = QStringLiteral("NF2001");
    t.SetVencimento(BradescoCenario::Dia(2025, 4, 10));
    t.DataDocumento = BradescoCenario::Dia(2025, 3, 1);
    t.SetValorDocumento(Currency(150));
    BradescoCenario::Sacado(t, pFisica, "123.456.789-09", "Maria", "Rua A", "10", "", "Centro", "80000-000");
    const QString pdf = pasta.filePath(QStringLiteral("banco.pdf"));
    // Without this, a printing that wrote nothing would leave the previous bank's file to be read.
    QFile::remove(pdf);
    impressora->SetNomeArquivo(pdf);
    impressora->GerarPDF();
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(codigo.size(), 44);
    // The code opens with the bank's number padded to three digits: 47 would be compared as 047.
    EXPECT_EQ(codigo.left(3), NumeroComZeros(boleto.Banco().Numero(), 3));
    EXPECT_EQ(testsupport::CodigosDoPdf(pdf), QStringList{codigo});
    EXPECT_TRUE(testsupport::TextoDoPdf(pdf).contains(QStringLiteral("Recibo do Pagador")));
  }
}

// The preview, as the program opens it: looked at once at 1366 x 768, then
// saved from it under the printer's output name.
TEST_F(BoletoPrograma, PreviewShowsTheSlipsAndSavesThePdf) {
 for (TVOZaBolLayOut layout : {lPadrao, lCarne}) {
  SCOPED_TRACE(int(layout));
  impressora->LayOut = layout;
  QFile::remove(pasta.filePath(QStringLiteral("boletos.pdf")));
  impressora->MostrarPreview = true;
  QImage vista;
  QString titulo;
  // Imprimir blocks while the preview is open, so this runs from the preview's own event loop. It
  // is a named std::function because it queues itself again until the active modal window is the
  // preview.
  std::function<void()> olhar = [&] {
    auto* preview = dynamic_cast<TfrmPreviewBoleto*>(QApplication::activeModalWidget());
    if (!preview) {
      QTimer::singleShot(0, olhar);
      return;
    }
    preview->setWindowState(Qt::WindowNoState);
    preview->resize(1366, 768);
    vista = preview->grab().toImage();
    titulo = preview->windowTitle();
    preview->SalvarPDF();
    // Closing the preview lets Imprimir return, so the picture, title and PDF must be taken before
    // it.
    preview->accept();
  };
  QTimer::singleShot(0, olhar);
  boleto.Imprimir();
  ASSERT_FALSE(vista.isNull());
  EXPECT_EQ(vista.size(), QSize(1366, 768));
  EXPECT_EQ(titulo, QStringLiteral("Boletos"));
  // The page is drawn: dark pixels (rules, texts) on the white sheet.
  int escuros = 0;
  // Every second pixel both ways gives 683 x 384 = 262,272 samples; more than 500 dark ones are
  // required, about 0.2%, which a blank sheet would not reach.
  for (int y = 0; y < vista.height(); y += 2)
    for (int x = 0; x < vista.width(); x += 2)
      if (qGray(vista.pixel(x, y)) < 80) ++escuros;
  EXPECT_GT(escuros, 500);
  // TARV_PREVIEW_BOLETO names a file for the picture, to look at it by eye.
  const QByteArray destino = qgetenv("TARV_PREVIEW_BOLETO");
  // The layout's number goes into the name, so the second layout's picture does not overwrite the
  // first.
  if (!destino.isEmpty()) vista.save(QString::fromLocal8Bit(destino) + QString::number(int(layout)) + QStringLiteral(".png"));
  const QString pdf = pasta.filePath(QStringLiteral("boletos.pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_TRUE(testsupport::TextoDoPdf(pdf).contains(QStringLiteral("Recibo do Pagador")));
 }
}

}  // namespace
