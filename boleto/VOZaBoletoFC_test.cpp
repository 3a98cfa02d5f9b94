/*
 * Checks the slip component through a recording printer, and the standard instruction lines
 * through a table of cases. The fixture links the printer to a component filled from the Bradesco
 * scenario; exports and e-mails are called on the component and reach the printer's Imprimir,
 * which notes filter, file name and preview flag at that moment. The tests compare those notes
 * with the settings found after the call, since an export changes some settings only while it
 * runs. Errors are checked by their exact message text.
 */
#include "boleto/VOZaBoleto.h"

#include "boleto/banks/BradescoCenario.h"
#include "dfe/VOZaMail.h"
#include "voza/base/VOZaUtilBytes.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using BradescoCenario::Dia;
using testsupport::MensagemErro;

// A printer that writes a small file where the base says, and notes what
// it was asked for.
class TImpressoraAnotada : public TVOZaBoletoFCClass {
 public:
  using TVOZaBoletoFCClass::TituloDocumento;
  // The base runs first, so when it refuses to print nothing is noted. The settings are noted here
  // because an export puts them back before a test can look. With falhar set, the throw comes
  // after the notes and before the file, so a test sees both the name asked for and the state left
  // by a failed print. Without a filter no file is written.
  void Imprimir() override {
    TVOZaBoletoFCClass::Imprimir();
    filtros.push_back(Filtro);
    saidas << NomeArquivo();
    previewNaChamada = MostrarPreview;
    if (falhar) throw EVOZaBoletoException(QStringLiteral("falhou"));
    if (Filtro != fiNenhum) GravarArquivoInteiro(NomeArquivo(), "%PDF-1.4 teste");
  }
  // One entry for each call that got past the base, in call order, so comparing the whole vector
  // also checks the number of calls.
  std::vector<TVOZaBoletoFCFiltro> filtros;
  QStringList saidas;
  // Starts true, so finding it false after an export proves that the printer was called with the
  // preview off.
  bool previewNaChamada = true;
  bool falhar = false;
};

// GoogleTest builds a new fixture for each test, so one test may clear the list or swap the
// printer without touching the next.
class ImpressoraBoleto : public ::testing::Test {
 protected:
  void SetUp() override {
    BradescoCenario::PrepararComponente(boleto);
    BradescoCenario::CriarTitulos(boleto);
    // Links both ways: the tests call boleto.GerarHTML() and the call arrives at fc.
    fc.SetVOZaBoleto(&boleto);
  }
  TVOZaBoleto boleto;
  // Declared after boleto, hence destroyed before it: the printer goes while its component still
  // exists.
  TImpressoraAnotada fc;
};

TEST_F(ImpressoraBoleto, SettingsKeepTheirRules) {
  // Zero and negative counts become one copy.
  for (int n : {0, -3}) {
    fc.SetNumCopias(n);
    EXPECT_EQ(fc.NumCopias(), 1) << n;
  }
  fc.SetNumCopias(4);
  EXPECT_EQ(fc.NumCopias(), 4);

  // Outer blanks and the closing slash are dropped. The logo path is this folder plus a file name
  // that depends on the bank, 237.bmp in this scenario.
  fc.SetDirLogo(QStringLiteral(" /x/Logos/ "));
  EXPECT_EQ(fc.DirLogo(), QStringLiteral("/x/Logos"));
  EXPECT_EQ(fc.ArquivoLogo(), QStringLiteral("/x/Logos/237.bmp"));
  fc.SetDirLogo(QString());
  EXPECT_EQ(fc.DirLogo(), PastaAplicacao() + QStringLiteral("Logos"));

  // The default name has no extension, and a name set by the caller comes back unchanged,
  // extension included, until an export switches it.
  EXPECT_EQ(fc.NomeArquivo(), PastaAplicacao() + QStringLiteral("boleto"));
  fc.SetNomeArquivo(QStringLiteral("/saida/fatura.txt"));
  EXPECT_EQ(fc.NomeArquivo(), QStringLiteral("/saida/fatura.txt"));
  EXPECT_EQ(fc.TituloDocumento(), QStringLiteral("Boleto - Bradesco Ag:1234-5 Conta:0012345-6"));
}

TEST_F(ImpressoraBoleto, FileExportsSwitchTheExtensionAndPutTheSettingsBack) {
  QTemporaryDir pasta;
  fc.SetNomeArquivo(pasta.filePath(QStringLiteral("fatura.txt")));
  // A value other than the default, so that its return after the export can be checked.
  fc.PrinterName = QStringLiteral("Balcao");
  boleto.GerarHTML();
  EXPECT_EQ(fc.filtros, std::vector<TVOZaBoletoFCFiltro>{fiHTML});
  EXPECT_FALSE(fc.previewNaChamada);
  // The new extension stays in the name after the export, while filter, preview, setup and printer
  // name go back to what they were.
  EXPECT_EQ(fc.NomeArquivo(), pasta.filePath(QStringLiteral("fatura.html")));
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("fatura.html"))));
  EXPECT_EQ(fc.Filtro, fiNenhum);
  EXPECT_TRUE(fc.MostrarPreview);
  EXPECT_TRUE(fc.MostrarSetup);
  EXPECT_EQ(fc.PrinterName, QStringLiteral("Balcao"));

  // An empty name: boleto.pdf in the program's folder is where the file goes.
  TImpressoraAnotada vazio;
  vazio.falhar = true;
  // Takes the place of fc as the component's printer, so GerarPDF reaches this one.
  vazio.SetVOZaBoleto(&boleto);
  EXPECT_EQ(MensagemErro([&] { boleto.GerarPDF(); }), QStringLiteral("falhou"));
  EXPECT_EQ(vazio.saidas, QStringList{PastaAplicacao() + QStringLiteral("boleto.pdf")});
  // The settings are put back even when printing throws.
  EXPECT_EQ(vazio.Filtro, fiNenhum);
  EXPECT_TRUE(vazio.MostrarPreview);
}

TEST_F(ImpressoraBoleto, PrintingErrors) {
  TVOZaBoleto semImpressora;
  EXPECT_EQ(MensagemErro([&] { semImpressora.Imprimir(); }),
            QString::fromUtf8("Nenhum componente \"VOZaBoletoFC\" associado"));
  EXPECT_EQ(MensagemErro([&] { semImpressora.GerarPDF(); }),
            QString::fromUtf8("Nenhum componente \"VOZaBoletoFC\" associado"));
  TImpressoraAnotada solta;
  EXPECT_EQ(MensagemErro([&] { solta.Imprimir(); }), QString::fromUtf8("Componente não está associado a VOZaBoleto"));
  TVOZaBoleto semBanco;
  // semBanco has been given no title either, so the bank message shows that the bank is checked
  // before the list.
  solta.SetVOZaBoleto(&semBanco);
  EXPECT_EQ(MensagemErro([&] { semBanco.Imprimir(); }),
            QString::fromUtf8("Banco não definido, impossivel listar boleto"));
  boleto.ListadeBoletos().Clear();
  EXPECT_EQ(MensagemErro([&] { boleto.Imprimir(); }), QString::fromUtf8("Lista de Boletos está vazia"));
  // The list is still empty here, so the missing mail component is reported ahead of it.
  EXPECT_EQ(MensagemErro([&] { boleto.EnviarEmail(QStringLiteral("a@x.com"), QStringLiteral("s")); }),
            QString::fromUtf8("Componente VOZaMail não associado"));
  // A printer destroyed leaves the component without one.
  {
    TImpressoraAnotada breve;
    breve.SetVOZaBoleto(&semImpressora);
    EXPECT_EQ(semImpressora.VOZaBoletoFC(), &breve);
  }
  EXPECT_EQ(semImpressora.VOZaBoletoFC(), nullptr);
}

TEST_F(ImpressoraBoleto, EmailSplitsRecipientsAndAttachesTheSlipFile) {
  QTemporaryDir pasta;
  fc.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos")));
  TVOZaMail mail;
  boleto.SetMAIL(&mail);
  std::vector<QStringList> para;
  std::vector<QString> anexos;
  std::vector<QStringList> corpos;
  // One mail object serves three sendings, so its content is copied at each one. Copies are added
  // after the main recipients, and the attachments of all sendings go into one flat list.
  mail.OnEnviar = [&](const TVOZaMail& m) {
    para.push_back(m.Destinatarios() + m.CC());
    corpos.push_back(m.Body);
    for (const auto& a : m.Anexos()) anexos.push_back(a.Descricao);
  };
  const QStringList mensagem{QStringLiteral("<b>Segue</b> o boleto")};
  const QStringList cc{QStringLiteral("c@z.com")};
  // Three forms of call: semicolon list with message, PDF and copy; comma list with no message and
  // HTML; a quoted address with the defaults, which give a PDF.
  boleto.EnviarEmail(QStringLiteral("a@x.com;b@y.com"), QStringLiteral("Boletos"), &mensagem, true, &cc);
  boleto.EnviarEmail(QStringLiteral("a@x.com,b@y.com"), QStringLiteral("Boletos"), nullptr, false);
  boleto.EnviarEmail(QStringLiteral("\"a@x.com\""), QStringLiteral("Boletos"));
  ASSERT_EQ(para.size(), 3u);
  EXPECT_EQ(para[0], (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com"), QStringLiteral("c@z.com")}));
  EXPECT_EQ(para[1], (QStringList{QStringLiteral("a@x.com"), QStringLiteral("b@y.com")}));
  EXPECT_EQ(para[2], QStringList{QStringLiteral("a@x.com")});
  // Three entries for three sendings: attachments of an earlier message are not sent again. The
  // description is the file name without its folder.
  EXPECT_EQ(anexos, (std::vector<QString>{QStringLiteral("boletos.pdf"), QStringLiteral("boletos.html"),
                                          QStringLiteral("boletos.pdf")}));
  EXPECT_EQ(mail.Subject, QStringLiteral("Boletos"));
  // The message goes as plain text, mark-up removed; no message leaves the body empty.
  ASSERT_EQ(corpos.size(), 3u);
  EXPECT_EQ(corpos[0], QStringList{QStringLiteral("Segue o boleto")});
  EXPECT_TRUE(corpos[1].isEmpty());
  EXPECT_EQ(mail.AltBody, QStringList());
  EXPECT_EQ(fc.filtros, (std::vector<TVOZaBoletoFCFiltro>{fiPDF, fiHTML, fiPDF}));
}

// ---- Standard instruction lines ----

struct TCasoMensagem {
  const char* nome;
  // Runs after the due date and the value of 100,00 are set, so a case can replace either.
  std::function<void(TVOZaTitulo&)> preparar;
  QStringList linhas;
};

TEST(MensagensPadroes, EachConditionGivesItsLine) {
  // The date the cases count from: a payment limit of 25/03 gives the 15 days of its line.
  const QDateTime venc = Dia(2025, 3, 10);
  const std::vector<TCasoMensagem> casos = {
      {"protesto em dias uteis sem dias",
       [&](TVOZaTitulo& t) {
         // The protest date equals the due date and the count is 0, yet the line names the first
         // working day: the ordinal does not go below 1.
         t.SetTipoDiasProtesto(diUteis);
         t.SetDataProtesto(Dia(2025, 3, 10));
         t.SetDiasDeProtesto(0);
         t.SetDataProtesto(Dia(2025, 3, 10));
       },
       {QString::fromUtf8("Protestar no 1º dia útil após o vencimento")}},
      {"protesto corrido",
       [&](TVOZaTitulo& t) { t.SetDiasDeProtesto(5); },
       {QString::fromUtf8("Protestar em 5 dias corridos após o vencimento")}},
      {"negativacao em dias uteis",
       [&](TVOZaTitulo& t) {
         t.SetTipoDiasNegativacao(diUteis);
         t.SetDiasDeNegativacao(3);
       },
       {QString::fromUtf8("Negativar no 3º dia útil após o vencimento")}},
      {"multa no vencimento",
       [&](TVOZaTitulo& t) {
         t.PercentualMulta = 2;
         t.DataMulta = venc;
       },
       {QString::fromUtf8("Cobrar multa de R$ 2,00 para pagamento após o vencimento.")}},
      {"multa fixa sem data, truncada",
       [&](TVOZaTitulo& t) {
         // Raw Currency counts ten-thousandths, so 1000000 is R$ 100,00.
         t.SetValorDocumento(Currency::FromRaw(1000000));
         t.PercentualMulta = 3.33;
         t.MultaValorFixo = true;
       },
       {QString::fromUtf8("Multa de R$ 3,33 após o vencimento.")}},
      {"multa percentual a partir de data",
       [&](TVOZaTitulo& t) {
         // The value is R$ 33,33 and 2% of it is 0,6666; the expected 0,66 shows truncation, as
         // rounding would give 0,67. A fine date after the due date changes the wording to "a
         // partir de".
         t.SetValorDocumento(Currency::FromRaw(333300));
         t.PercentualMulta = 2;
         t.DataMulta = Dia(2025, 3, 12);
       },
       {QString::fromUtf8("Cobrar multa de R$ 0,66 para pagamento a partir de 12/03/2025")}},
      {"juros por dia",
       [&](TVOZaTitulo& t) {
         // Under code 1 ValorMoraJuros is an amount per day: raw 3300 is R$ 0,33.
         t.SetCodigoMora(QStringLiteral("1"));
         t.ValorMoraJuros = Currency::FromRaw(3300);
       },
       {QString::fromUtf8("Cobrar juros de R$ 0,33 por dia de atraso")}},
      {"juros ao mes no vencimento",
       [&](TVOZaTitulo& t) {
         // Under code 2 the same field is a monthly percentage: raw 15000 reads as 1,5%.
         t.SetCodigoMora(QStringLiteral("2"));
         t.ValorMoraJuros = Currency::FromRaw(15000);
         t.DataMoraJuros = venc;
       },
       {QString::fromUtf8("Cobrar juros de 1,5% ao mês de atraso para pagamento após o vencimento.")}},
      {"abatimento e descontos",
       [&](TVOZaTitulo& t) {
         // The first discount has no date and is worded per day of anticipation; the second has
         // one and is worded with a limit.
         t.ValorAbatimento = Currency(1234);
         t.DataAbatimento = Dia(2025, 3, 5);
         t.ValorDesconto = Currency(5);
         t.ValorDesconto2 = Currency(2);
         t.DataDesconto2 = Dia(2025, 3, 8);
       },
       {QString::fromUtf8("Conceder abatimento de R$ 1.234,00 para pagamento ate 05/03/2025"),
        QString::fromUtf8("Conceder desconto de R$ 5,00 por dia de antecipaçao"),
        QString::fromUtf8("Conceder desconto de R$ 2,00 para pagamento até 08/03/2025")}},
      {"limite de pagamento",
       [&](TVOZaTitulo& t) { t.DataLimitePagto = Dia(2025, 3, 25); },
       {QString::fromUtf8("Não Receber após 15 dias")}},
      {"limite no vencimento",
       [&](TVOZaTitulo& t) { t.DataLimitePagto = venc; },
       {QString::fromUtf8("Não Receber após o Vencimento")}},
  };
  for (const TCasoMensagem& c : casos) {
    TVOZaBoleto b;
    BradescoCenario::PrepararComponente(b);
    TVOZaTitulo& t = *b.CriarTituloNaLista();
    t.SetVencimento(venc);
    t.SetValorDocumento(Currency(100));
    c.preparar(t);
    // A line already present must stay first: the messages are appended and do not replace the
    // list.
    QStringList linhas{QStringLiteral("primeira")};
    b.AdicionarMensagensPadroes(t, linhas);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("primeira")} + c.linhas) << c.nome;
    b.ImprimirMensagemPadrao = false;
    QStringList nenhuma;
    b.AdicionarMensagensPadroes(t, nenhuma);
    EXPECT_TRUE(nenhuma.isEmpty()) << c.nome;
  }
}

}  // namespace
