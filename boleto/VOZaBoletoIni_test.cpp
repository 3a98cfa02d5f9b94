/*
 * Checks how TVOZaBoleto loads its bank, beneficiary, account and titles from INI text or an INI
 * file, and how it writes a return summary back as INI. The first test runs a table of small
 * texts, each on a fresh component with a fixed clock, and passes the loaded component to the
 * check of that row. The other tests look at the state left by a load that raises, at loading by
 * file name, and at the name and content of the written file. A bank must be chosen before titles
 * are read, by a [BANCO] section or by the caller, and the tests depend on that order.
 */
#include "boleto/VOZaBoleto.h"

#include "boleto/banks/BradescoCenario.h"
#include "voza/base/VOZaUtilBytes.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using BradescoCenario::Dia;
using testsupport::MensagemErro;

// Selects the bank and the account, so a text with only titles can be appended and loaded on a new
// component. Conta has five digits here and is expected back as seven, 0012345.
const char* const kBancoContaIni =
    "[BANCO]\nNumero=237\n[CONTA]\nConta=12345\nDigitoConta=6\nAgencia=1234\nDigitoAgencia=5\n";

// One row of the table. nome is printed only when the load itself returns false; a failed
// expectation inside conferir does not show it.
struct TCasoIni {
  const char* nome;
  const char* ini;
  std::function<void(TVOZaBoleto&)> conferir;
};

TEST(ArquivoIniBoleto, InputSectionsAndTitles) {
  // Gathers the document numbers in list order, so one comparison covers the count, the order and
  // the values of the loaded titles.
  const auto doc = [](TVOZaBoleto& b) {
    QStringList r;
    for (int i = 0; i < b.ListadeBoletos().Count(); ++i) r << b.ListadeBoletos()[i]->NumeroDocumento;
    return r;
  };
  // The first rows fix how title sections are found: numbering starts at 1 and stops at the first
  // gap or at a section without NumeroDocumento, so Titulo1 and Titulo3 give only A. A plain
  // [Titulo] counts only when there is no Titulo1.
  const std::vector<TCasoIni> casos = {
      {"Titulo sozinho", "[Titulo]\nNumeroDocumento=123\n",
       [&](TVOZaBoleto& b) { EXPECT_EQ(doc(b), QStringList{QStringLiteral("123")}); }},
      {"Titulo1 e Titulo2", "[Titulo1]\nNumeroDocumento=A\n[Titulo2]\nNumeroDocumento=B\n",
       [&](TVOZaBoleto& b) { EXPECT_EQ(doc(b), (QStringList{QStringLiteral("A"), QStringLiteral("B")})); }},
      {"Titulo e Titulo1: vale Titulo1", "[Titulo]\nNumeroDocumento=X\n[Titulo1]\nNumeroDocumento=A\n",
       [&](TVOZaBoleto& b) { EXPECT_EQ(doc(b), QStringList{QStringLiteral("A")}); }},
      {"lacuna", "[Titulo1]\nNumeroDocumento=A\n[Titulo3]\nNumeroDocumento=C\n",
       [&](TVOZaBoleto& b) { EXPECT_EQ(doc(b), QStringList{QStringLiteral("A")}); }},
      {"sem NumeroDocumento encerra", "[Titulo1]\nNumeroDocumento=A\n[Titulo2]\nValorDocumento=5\n[Titulo3]\nNumeroDocumento=C\n",
       [&](TVOZaBoleto& b) { EXPECT_EQ(doc(b), QStringList{QStringLiteral("A")}); }},
      {"mensagem e instrucoes",
       "[Titulo]\nNumeroDocumento=1\nMensagem=a|b\nInstrucao1=6\nInstrucao2=123\nValorDocumento=1234,56\n"
       "Vencimento= 10/03/2025 \nSacado.CNPJCPF=123.456.789-09\nSacado.CEP=80000-000\n",
       [](TVOZaBoleto& b) {
         const TVOZaTitulo& t = *b.ListadeBoletos()[0];
         EXPECT_EQ(t.Mensagem, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
         // Instruction codes end up two characters wide: 6 gets a leading blank and 123 is cut to
         // 12.
         EXPECT_EQ(t.Instrucao1, QStringLiteral(" 6"));
         EXPECT_EQ(t.Instrucao2, QStringLiteral("12"));
         // The raw value counts ten-thousandths, so 1234,56 is 1234.56 * 10000 = 12345600.
         EXPECT_EQ(t.ValorDocumento(), Currency::FromRaw(12345600));
         EXPECT_EQ(t.Vencimento(), Dia(2025, 3, 10));
         EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("12345678909"));
         EXPECT_EQ(t.Sacado.CEP, QStringLiteral("80000000"));
         // The text names no acceptance, person kind or mora code, so these three are the values a
         // load leaves for absent keys. Neither enumeration value is ordinal 0.
         EXPECT_EQ(t.Aceite, atNao);
         EXPECT_EQ(t.Sacado.Pessoa, pOutras);
         EXPECT_EQ(t.CodigoMora(), QStringLiteral("1"));
       }},
      {"sem Vencimento: agora", "[Titulo]\nNumeroDocumento=1\n",
       [](TVOZaBoleto& b) { EXPECT_EQ(b.ListadeBoletos()[0]->Vencimento(), b.Agora()); }},
      {"CNAB=0", "[BANCO]\nNumero=237\nCNAB=0\n", [](TVOZaBoleto& b) { EXPECT_EQ(b.LayoutRemessa, c240); }},
      {"CNAB=1", "[BANCO]\nNumero=237\nCNAB=1\n", [](TVOZaBoleto& b) { EXPECT_EQ(b.LayoutRemessa, c400); }},
      {"sem CNAB", "[BANCO]\nNumero=237\n", [](TVOZaBoleto& b) { EXPECT_EQ(b.LayoutRemessa, c240); }},
      {"Numero=237", "[BANCO]\nNumero=237\nVersaoArquivo=84\n",
       [](TVOZaBoleto& b) {
         EXPECT_EQ(b.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBradesco);
         EXPECT_EQ(b.Banco().LayoutVersaoArquivo(), 84);
       }},
      {"IndiceVOZa=6 whatever Numero says", "[BANCO]\nNumero=1\nIndiceVOZa=6\n",
       [](TVOZaBoleto& b) { EXPECT_EQ(b.Banco().TipoCobranca(), TVOZaTipoCobranca::cobItau); }},
      {"cedente e conta pelo novo banco",
       "[CEDENTE]\nTipoPessoa=0\nNome=Ana\nCNPJCPF=123.456.789-09\nLAYOUTBOL=1\n"
       "[BANCO]\nNumero=237\n[CONTA]\nConta=45\nAgencia=12\n",
       [](TVOZaBoleto& b) {
         EXPECT_EQ(b.Cedente().TipoInscricao, pFisica);
         // The beneficiary's number keeps its punctuation, while the payer's number in the earlier
         // row is reduced to digits.
         EXPECT_EQ(b.Cedente().CNPJCPF(), QStringLiteral("123.456.789-09"));
         // Account and branch are zero-filled to seven and four digits: 45 becomes 0000045 and 12
         // becomes 0012.
         EXPECT_EQ(b.Cedente().Conta(), QStringLiteral("0000045"));
         EXPECT_EQ(b.Cedente().Agencia(), QStringLiteral("0012"));
       }},
  };
  for (const TCasoIni& c : casos) {
    TVOZaBoleto b;
    // A constant clock keeps the due date filled in during the load equal to what Agora returns
    // later in the check.
    b.Relogio = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30)); };
    b.LayoutRemessa = c240;
    // A text without a bank section needs the kind set beforehand, or reading its title raises the
    // error that the next test expects.
    if (!QByteArray(c.ini).contains("[BANCO]")) b.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBradesco);
    EXPECT_TRUE(b.LerArqIni(QString::fromUtf8(c.ini))) << c.nome;
    c.conferir(b);
  }
}

TEST(ArquivoIniBoleto, ErrorsKeepWhatWasAppliedButNoHalfReadTitle) {
  TVOZaBoleto b;
  EXPECT_EQ(MensagemErro([&] { b.LerArqIni(QStringLiteral("[Titulo]\nNumeroDocumento=1\n")); }),
            QString::fromUtf8("Banco não definido ou não implementado no VOZaBoleto!"));
  EXPECT_TRUE(MensagemErro([&] { b.LerArqIni(QStringLiteral("[BANCO]\nNumero=999\n")); })
                  .startsWith(QString::fromUtf8("Erro ao configurar o tipo de cobrança.")));
  // Sections the loader does not know make it return false instead of raising.
  EXPECT_FALSE(b.LerArqIni(QStringLiteral("[OUTRA]\nX=1\n")));
  // The ordinal chooses the bank kind whatever Numero says; a kind whose
  // layout the program lacks then stops the load.
  const QString sicoob = MensagemErro([&] { b.LerArqIni(QStringLiteral("[BANCO]\nNumero=237\nIndiceVOZa=16\n")); });
  // The kind is already set even when the same load then raises.
  EXPECT_EQ(b.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBradescoSICOOB);
  if (b.Banco().Nome() == QString::fromUtf8("Não definido"))
    EXPECT_EQ(sicoob, QString::fromUtf8("Banco não definido ou não implementado no VOZaBoleto!"));
  else
    EXPECT_TRUE(sicoob.isEmpty()) << sicoob.toStdString();
  // Clears the kind so that only the next text can account for Bradesco being selected.
  b.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobNenhum);

  // The second title's nosso número is too long: the first title and the
  // sections stay, the second is gone.
  const QString ini = QString::fromUtf8(kBancoContaIni) +
                      QStringLiteral("[Titulo1]\nNumeroDocumento=A\n[Titulo2]\nNumeroDocumento=B\nNossoNumero=123456789012\n");
  // The number has 12 digits against a limit of 11.
  EXPECT_EQ(MensagemErro([&] { b.LerArqIni(ini); }), QString::fromUtf8("Tamanho Máximo do Nosso Número é: 11"));
  EXPECT_EQ(b.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBradesco);
  EXPECT_EQ(b.Cedente().Conta(), QStringLiteral("0012345"));
  ASSERT_EQ(b.ListadeBoletos().Count(), 1);
  EXPECT_EQ(b.ListadeBoletos()[0]->NumeroDocumento, QStringLiteral("A"));

  // A mora code the bank refuses.
  TVOZaBoleto sicredi;
  sicredi.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobSicred);
  // The title gives no mora code and so gets 1; the check applies only when this bank does not
  // accept 1. The refused title must leave the list empty.
  if (!sicredi.Banco().CodigosMoraAceitos().contains(QLatin1Char('1'))) {
    EXPECT_FALSE(MensagemErro([&] { sicredi.LerArqIni(QStringLiteral("[Titulo]\nNumeroDocumento=1\n")); }).isEmpty());
    EXPECT_EQ(sicredi.ListadeBoletos().Count(), 0);
  }
}

TEST(ArquivoIniBoleto, ReadsAFileByName) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("entrada.ini"));
  GravarArquivoInteiro(arquivo, QByteArray(kBancoContaIni) + "[Titulo]\nNumeroDocumento=9\n");
  TVOZaBoleto b;
  // The same method takes a path here and INI text elsewhere.
  EXPECT_TRUE(b.LerArqIni(arquivo));
  EXPECT_EQ(b.ListadeBoletos().Count(), 1);
}

TEST(ArquivoIniBoleto, ReturnSummaryFileNameAndContent) {
  QTemporaryDir pasta;
  const QString ret = pasta.filePath(QStringLiteral("ret"));
  QDir().mkpath(ret);
  TVOZaBoleto b;
  BradescoCenario::PrepararComponente(b);
  b.NomeArqRetorno = testsupport::TestDataDir() + QStringLiteral("/bradesco_retorno_400.ret");
  b.LerRetorno();
  ASSERT_EQ(b.ListadeBoletos().Count(), 2);
  // An existing file keeps the keys that are not written again.
  GravarArquivoInteiro(ret + QStringLiteral("/Retorno.ini"), "[EXTRA]\r\nChave=mantida\r\n[CEDENTE]\r\nNome=Antigo\r\n");
  b.GravarArqIni(ret, QString());
  const QByteArray escrito = LerArquivoExterno(ret + QStringLiteral("/Retorno.ini"));
  EXPECT_GOLDEN(QStringLiteral("bradesco_retorno_400.ini"), escrito);
  // Removing the file first makes its existence prove that the call with a trailing slash wrote it
  // under the default name.
  QFile::remove(ret + QStringLiteral("/Retorno.ini"));
  b.GravarArqIni(ret + QLatin1Char('/'), QString());
  EXPECT_TRUE(QFile::exists(ret + QStringLiteral("/Retorno.ini")));
  b.GravarArqIni(ret, QStringLiteral("outro.ini"));
  EXPECT_TRUE(QFile::exists(ret + QStringLiteral("/outro.ini")));
}

}  // namespace
