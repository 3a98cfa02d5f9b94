/*
 * Checks the bank's layout through a TVOZaBoleto set up with one fixed beneficiary and a fixed
 * clock, so that the expected strings can be written out in full. The tests go from the selector
 * to the key and bar code, then to the remittance, compared with a stored file, and to the return,
 * read from a stored file that some cases alter by position. String indexes in the tests count
 * from 0, while the layout positions count from 1.
 */
#include "boleto/banks/VOZaBancoBRB.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBRB(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 058, account 123456-7, modality 1, no agreement, on 7 March 2025
// at 10:20:30.
class BRB : public ::testing::Test {
 protected:
  // The beneficiary's data must be in place before a test calls the bank, since the key reads it
  // at each call. The agency is given as "58", one digit short, to exercise the zero fill.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads agora when it is called, so a test can change the time by assigning the
    // member.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBRB);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("58"));
    c.AgenciaDigito = QStringLiteral("0");
    c.SetConta(QStringLiteral("123456"));
    c.ContaDigito = QStringLiteral("7");
    c.Modalidade = QStringLiteral("1");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked and holds because SetUp selected cobBRB; the first test proves the class
  // with a dynamic_cast.
  TVOZaBancoBRB& Banco() { return static_cast<TVOZaBancoBRB&>(boleto.Banco().BancoClass()); }
  // The title belongs to the list of boleto, and the caller gets a reference to fill in the rest.
  // Due date and document date are fixed, since the remittance file depends on them.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaBRB(2025, 3, 1);
    t.SetVencimento(DiaBRB(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.UF = QStringLiteral("DF");
    return t;
  }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// ASSERT stops the test at a wrong class, as the values below would then be those of another bank.
TEST_F(BRB, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoBRB*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 70);
  EXPECT_EQ(b.Digito(), 1);
  EXPECT_EQ(b.Nome(), QStringLiteral("BRB"));
  EXPECT_EQ(b.TamanhoAgencia(), 3);
  EXPECT_EQ(b.TamanhoConta(), 6);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 12);
}

// The key: "000", agency, account and digit, modality, six digits of the
// nosso número, "070" and the ASBACE digits.
TEST_F(BRB, KeyFieldsAndBarCode) {
  // FromRaw counts ten-thousandths: 1500000 is 150.00.
  TVOZaTitulo& t = Titulo("12345", "1", Currency::FromRaw(1500000));
  EXPECT_EQ(Banco().MontarChaveASBACE(t), QStringLiteral("0000581234567101234507069"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("101234507069"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("000-058.123.456-7"));
  // The argument has three characters too many, and the result must still be that of the first 23.
  EXPECT_EQ(Banco().CalculaDigitosChaveASBACE(QStringLiteral("00005812345671012345070999")), QStringLiteral("69"));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("0709"));
  // The free field starts at position 20 of the bar code, index 19, and must be the key itself.
  EXPECT_EQ(cb.mid(19), Banco().MontarChaveASBACE(t));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // Values whose bar-code remainder is 0, 1 or 10 get 1; every digit is
  // checked by the FEBRABAN rule.
  for (int centavos = 1; centavos <= 40; ++centavos) {
    // One hundred raw units are one centavo, so the loop runs from 0.01 to 0.40 to vary the check
    // digit.
    t.SetValorDocumento(Currency::FromRaw(centavos * 100));
    const QString outro = boleto.Banco().MontarCodigoBarras(t);
    ConferenciaFebraban::ConferirLinhaDigitavel(outro, boleto.Banco().MontarLinhaDigitavel(outro, t));
  }
  // Nine digits give their first six; an empty account digit is 0; a long
  // modality gives its first character.
  TVOZaTitulo& longo = Titulo("123456789", "2", Currency(1));
  // Index 14 is position 15 of the key, where the six digits of the nosso número begin.
  EXPECT_EQ(Banco().MontarChaveASBACE(longo).mid(14, 6), QStringLiteral("123456"));
  boleto.Cedente().ContaDigito.clear();
  boleto.Cedente().Modalidade = QStringLiteral("21");
  // The two characters are the account digit, "0" for an empty one, and the first character of
  // modality "21".
  EXPECT_EQ(Banco().MontarChaveASBACE(longo).mid(12, 2), QStringLiteral("02"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(longo), QStringLiteral("000-058.123.456-0"));
  boleto.Cedente().Modalidade = QStringLiteral("  ");
  // Both calls reach MontarChaveASBACE, so the two spaces must raise the same message through
  // either.
  for (const auto& f : {std::function<void()>([&] { boleto.Banco().MontarCodigoBarras(longo); }),
                        std::function<void()>([&] { boleto.Banco().MontarCampoNossoNumero(longo); })})
    EXPECT_EQ(MensagemErro(f), QString::fromUtf8("Campo Modalidade não informado, impossivel continuar."));
}

// Title 1: interest and fine take both instructions ("01", "03"); the
// payment limit and the protest find no free one.  Title 2: the limit on
// the due date ("13" 00) and the protest after 5 days ("09" 05).  The
// header counts the titles plus one; the file has no trailer.
TEST_F(BRB, RemessaMatchesGolden) {
  // Title a asks for four instructions with two places to hold them, and so proves that interest
  // and fine win.
  TVOZaTitulo& a = Titulo("12345", "1", Currency(150));
  a.ValorMoraJuros = Currency::FromRaw(5000);
  a.PercentualMulta = 2;
  a.DataLimitePagto = a.Vencimento();
  a.SetDiasDeProtesto(5);
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Complemento = QStringLiteral("ap 1");
  a.Sacado.Cidade = QStringLiteral("Brasilia");
  a.Sacado.CEP = QStringLiteral("70040-000");
  TVOZaTitulo& b = Titulo("2", "2", Currency::FromRaw(205000));
  // Written in small letters on purpose: it must still be sent as "22".
  b.EspecieDoc = QStringLiteral("np");
  b.DataLimitePagto = b.Vencimento();
  b.SetDiasDeProtesto(5);
  b.ValorDesconto = Currency(1);
  b.DataDesconto = DiaBRB(2025, 4, 1);
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av W3");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Cidade = QStringLiteral("Taguatinga");
  b.Sacado.CEP = QStringLiteral("72.000-000");
  EXPECT_GOLDEN(QStringLiteral("brb_remessa.rem"), LayoutTeste::Remessa(boleto, "brb.rem", 1));
  // The instructions chosen while the line was built must be found in the titles afterwards.
  EXPECT_EQ(a.Instrucao1, QStringLiteral("01"));
  EXPECT_EQ(a.Instrucao2, QStringLiteral("03"));
  EXPECT_EQ(b.Instrucao1, QStringLiteral("13"));
  EXPECT_EQ(b.Instrucao2, QStringLiteral("09"));

  // Modality 3: no key, twelve zeros; a blank modality refuses the title
  // and leaves its instructions.
  boleto.Cedente().Modalidade = QStringLiteral("3");
  QStringList linhas;
  Banco().GerarRegistroTransacao400(b, linhas);
  // Index 209 is position 210, the start of the nosso-número field.
  EXPECT_EQ(linhas[0].mid(209, 12), QString(12, QLatin1Char('0')));
  boleto.Cedente().Modalidade.clear();
  // A value the bank's rules never produce: if it survives, the exception came before the title
  // was changed.
  b.Instrucao1 = QStringLiteral("77");
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao400(b, linhas); }),
            QString::fromUtf8("Campo Modalidade não informado, impossivel continuar."));
  EXPECT_EQ(linhas.size(), 1);
  EXPECT_EQ(b.Instrucao1, QStringLiteral("77"));
}

// A settled title and a line whose occurrence is letters (read as 0).
TEST_F(BRB, ReadsTheReturn) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("brb_retorno.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000012345"));
  // The text fields are compared with their padding, thirteen characters here and twelve for
  // NumeroDocumento.
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(13));
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(12));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency(150));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1505000));
  EXPECT_FALSE(pago.DataBaixa.isValid());
  const TVOZaTitulo& devolvido = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(devolvido.OcorrenciaOriginal.Tipo, toRetornoBaixadoPorDevolucao);
  EXPECT_FALSE(devolvido.Vencimento().isValid());
  EXPECT_EQ(devolvido.DataBaixa.date(), QDate(2025, 4, 25));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("123456"));

  QStringList linhas = LayoutTeste::Linhas("brb_retorno.ret");
  // Index 2 is position 3, where the header must say "RETORNO".
  linhas[0].replace(2, 7, QStringLiteral("REMESSA"));
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(linhas); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do BRB"));
  struct Codigo {
    int codigo;
    TVOZaTipoOcorrencia tipo;
  };
  // Six and nine share a kind, and 3 stands for the codes not in the table.
  for (const Codigo& c : {Codigo{0, toRetornoBaixadoPorDevolucao}, Codigo{2, toRetornoRegistroConfirmado},
                          Codigo{5, toRetornoLiquidadoSemRegistro}, Codigo{6, toRetornoLiquidado},
                          Codigo{9, toRetornoLiquidado}, Codigo{3, toRetornoOutrasOcorrencias}})
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
}

TEST_F(BRB, BadReturnsChangeNothing) {
  // A row names the case, the file, the line counted from 0, the position counted from 1, the text
  // put there and a part of the expected message. So "cut line" alters line index 2 and expects
  // "Linha 3".
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "brb_retorno.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another account", "brb_retorno.ret", 0, 27, "00000000000581234568", "não correspondem"},
      {"blank account", "brb_retorno.ret", 0, 27, "                    ", "não correspondem"},
      {"letters in a value", "brb_retorno.ret", 1, 157, "00000000150X0", "posições 157-169"},
      {"cut line", "brb_retorno.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("123456"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBRB);
  });
  // Zeros name no beneficiary: a detail with zeros at 21-37, and a header
  // with zeros at 27-46 read for the file's own beneficiary, are read whole.
  {
    QStringList zeros = LayoutTeste::Linhas("brb_retorno.ret");
    // Covers positions 21-37 of the first title line.
    zeros[1].replace(20, 17, QString(17, QLatin1Char('0')));
    LayoutTeste::Ler(boleto, LayoutTeste::Juntar(zeros));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    zeros = LayoutTeste::Linhas("brb_retorno.ret");
    zeros[0].replace(26, 20, QString(20, QLatin1Char('0')));
    // Needed for this case: with the option off, a header of zeros is refused because it doesn't
    // match the beneficiary.
    boleto.LeCedenteRetorno = true;
    LayoutTeste::Ler(boleto, LayoutTeste::Juntar(zeros));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
    boleto.LeCedenteRetorno = false;
  }
  // Read for another beneficiary on request: the beneficiary stays as it is.
  QStringList linhas = LayoutTeste::Linhas("brb_retorno.ret");
  // The header now names another account. The file is accepted with the option on, and the last
  // check shows that the beneficiary keeps its own account.
  linhas[0].replace(26, 20, QStringLiteral("00000000009999999999"));
  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("123456"));
}

}  // namespace
