/*
 * Exercises one bank's layout through a TVOZaBoleto: numbering and bar code, the CNAB 400 and CNAB
 * 240 remessa, both returns and the code tables. The fixture fixes the clock, the beneficiary and
 * a temporary folder, and Titulo adds titles to the same boleto, so state carries from one step of
 * a test to the next and a second remessa takes in the titles of the first. Whole files are
 * compared with golden files; single columns are cut with mid, whose index is one less than the
 * layout's position. Return tests read stored files or altered copies and look at titles,
 * beneficiary and messages.
 */
#include "boleto/banks/VOZaBancoSafra.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaSafra(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 2345-6, account 1234567-8, company code 123456789, on 7 March 2025.
class Safra : public ::testing::Test {
 protected:
  // The bank is chosen before the beneficiary is filled in. The account goes in with seven digits
  // and later tests expect it back as 01234567, eight digits, the width TamanhoConta gives for
  // this bank.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock reads agora at the moment it is called, so the dates and times written into a file
    // don't depend on the day the test runs and the golden files stay comparable.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoSafra);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("2345"));
    c.AgenciaDigito = QStringLiteral("6");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.CodigoCedente = QStringLiteral("123456789");
    boleto.DirArqRemessa = pasta.path();
  }
  // The static_cast holds only while cobBancoSafra is the bank selected in SetUp. A test that
  // chose another bank would get a reference of the wrong type here with no error;
  // TheSelectorCreatesTheLayout checks the real type with dynamic_cast.
  TVOZaBancoSafra& Banco() { return static_cast<TVOZaBancoSafra&>(boleto.Banco().BancoClass()); }
  // 1,00 due on 10 April, portfolio 1, a person in Porto Alegre.
  TVOZaTitulo& Titulo(const char* nn, const char* n) {
    // The title belongs to the boleto's list and stays there after the test has used it, so each
    // call also adds a title to the files generated later in that test.
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaSafra(2025, 3, 1);
    t.SetVencimento(DiaSafra(2025, 4, 10));
    t.SetValorDocumento(Currency(1));
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010000");
    return t;
  }
  // Members are destroyed in reverse order: boleto goes first, while agora, which its clock reads,
  // and the folder it writes to still exist. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Safra, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoSafra*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 422);
  EXPECT_EQ(b.Digito(), 7);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banco Safra"));
  EXPECT_EQ(b.TamanhoAgencia(), 5);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.TamanhoCarteira(), 1);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 9);
}

// Weights 2 to 9 from the right; remainder 0 gives 1, remainder 1 gives 0.
TEST_F(Safra, CheckDigitAndBoxes) {
  // Worked: "1" gives 1*2 = 2 and 11 - 2 = 9; "14" gives 4*2 + 1*3 = 11, remainder 0; "6" gives
  // 12, remainder 1; "5" gives 10 and 11 - 10 = 1. The digit 1 thus comes from two remainders, 0
  // and 10, and both are tried.
  struct Caso {
    const char *nn, *digito;
  };
  for (const Caso& c : {Caso{"1", "9"}, Caso{"123456789", "7"},  // sum 202, remainder 4
                        Caso{"14", "1"},                          // remainder 0
                        Caso{"6", "0"},                           // remainder 1
                        Caso{"5", "1"}}) {                        // remainder 10
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1");
    EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), CompletarEsquerda(QString::fromLatin1(c.nn), 9, QLatin1Char('0')));
  }
  // Agency 2345 and its digit 6 are written together, then the account in eight digits, 01234567,
  // followed by its digit 8.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Titulo("1", "1")), QStringLiteral("23456 / 012345678"));
}

TEST_F(Safra, BarCodeAndLine) {
  TVOZaTitulo& t = Titulo("123456789", "1");
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  // Bank 422 and currency 9. Index 4, skipped by these slices, is the general check digit of the
  // FEBRABAN bar code.
  EXPECT_EQ(cb.left(4), QStringLiteral("4229"));
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  // Value in ten digits of cents (1,00 is 0000000100), then the 25 digits of the free field: 1 + 5
  // for agency and digit + 9 for account and digit + 9 for the nosso número + 1.
  EXPECT_EQ(cb.mid(9), QStringLiteral("0000000100") + QStringLiteral("7") + QStringLiteral("23456") +
                           QStringLiteral("012345678") + QStringLiteral("123456789") + QStringLiteral("2"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  // An empty agency digit is 0; a nosso número of ten digits keeps its last nine.
  boleto.Cedente().AgenciaDigito.clear();
  // The bank's limit goes from nine to ten before the title is created, since Titulo sets the
  // ten-digit number at once.
  boleto.Banco().BancoClass().SetTamanhoMaximoNossoNum(10);
  TVOZaTitulo& longo = Titulo("1234567890", "2");
  const QString cb2 = boleto.Banco().MontarCodigoBarras(longo);
  // Index 24 is the last of the five agency places (20 to 24), so it shows the agency's digit
  // alone; index 34 starts the nosso número.
  EXPECT_EQ(cb2.mid(24, 1), QStringLiteral("0"));
  EXPECT_EQ(cb2.mid(34, 9), QStringLiteral("234567890"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(longo), QStringLiteral("234567890"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb2, boleto.Banco().MontarLinhaDigitavel(cb2, longo));
}

// Three titles of 1,00: "000000000" without digit and instruction 3 (05,
// "10"); 123456789 as 23456789 and its digit with the fine for instruction
// 16; 14 written off with its rebate, an unknown species and a discount.
TEST_F(Safra, Remessa400MatchesGolden) {
  TVOZaTitulo& a = Titulo("0", "1");
  a.Instrucao3 = QStringLiteral("5");
  TVOZaTitulo& b = Titulo("123456789", "2");
  b.PercentualMulta = 2;
  b.DataMulta = DiaSafra(2025, 4, 11);
  b.Instrucao2 = QStringLiteral("16");
  b.ValorAbatimento = Currency(3);
  TVOZaTitulo& c = Titulo("14", "3");
  c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  c.PercentualMulta = 2;
  c.ValorAbatimento = Currency(3);
  c.EspecieDoc = QStringLiteral("XY");
  c.Aceite = atSim;
  c.DataDesconto = DiaSafra(2025, 4, 1);
  // FromRaw counts ten-thousandths: 5000 is 0,50, as 55000 is 5,50 in the CNAB 240 test.
  c.ValorDesconto = Currency::FromRaw(5000);
  c.Sacado.Pessoa = pJuridica;
  c.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  c.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  c.Sacado.Logradouro = QStringLiteral("Av Brasil");
  c.Sacado.Numero = QStringLiteral("500");
  c.Sacado.Bairro = QStringLiteral("Reboucas");
  c.Sacado.SetAvalista(QStringLiteral("Ana"));
  EXPECT_GOLDEN(QStringLiteral("safra_remessa_400.rem"), LayoutTeste::Remessa(boleto, "s.rem", 7));
  // The next file counts its own titles only.
  const QStringList linhas =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "s2.rem", 8)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Positions 369 to 394 of the trailer: 00000003 titles, 000000000000300 cents and file 008.
  // Totals carried over from the first file would show 6 titles and 600 cents.
  EXPECT_EQ(linhas.last().mid(368, 26), QStringLiteral("00000003000000000000300008"));
}

// Title 1: 10,00, protest after 5 calendar days, a 2 % fine and two
// message lines.  Title 2: 5,50, a promissory note with interest, discount
// and rebate, written off 30 days after the due date (instruction 2 sent as
// it stands), a company with a guarantor.
TEST_F(Safra, Remessa240MatchesGolden) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& a = Titulo("1", "1");
  a.SetValorDocumento(Currency(10));
  a.SetDiasDeProtesto(5);
  a.PercentualMulta = 2;
  a.DataMulta = DiaSafra(2025, 4, 11);
  a.Mensagem = {QStringLiteral("Nao receber apos o vencimento"), QStringLiteral("Multa de 2%")};
  TVOZaTitulo& b = Titulo("123456789", "2");
  b.SetValorDocumento(Currency::FromRaw(55000));
  b.EspecieDoc = QStringLiteral("NP");
  b.Aceite = atSim;
  b.ValorMoraJuros = Currency::FromRaw(300);
  b.DataMoraJuros = DiaSafra(2025, 4, 11);
  b.TipoDesconto = tdValorFixoAteDataInformada;
  b.ValorDesconto = Currency::FromRaw(5000);
  b.DataDesconto = DiaSafra(2025, 4, 1);
  b.ValorAbatimento = Currency::FromRaw(2500);
  // With no protest days on this title, the 7 is replaced by 0 when the remessa is generated, as
  // the check after the golden file shows.
  b.Instrucao1 = QStringLiteral("7");
  b.Instrucao2 = QStringLiteral("5");
  b.DataBaixa = DiaSafra(2025, 5, 10);
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Complemento = QStringLiteral("Sala 2");
  b.Sacado.Bairro = QStringLiteral("Reboucas");
  b.Sacado.Cidade = QStringLiteral("Curitiba");
  b.Sacado.UF = QStringLiteral("PR");
  b.Sacado.CEP = QStringLiteral("80215-090");
  b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
  b.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Ana Souza");
  EXPECT_GOLDEN(QStringLiteral("safra_remessa_240.rem"), LayoutTeste::Remessa(boleto, "s240.rem", 7));
  // Generating writes on the title: five calendar days of protest turn an empty Instrucao1 into 1.
  EXPECT_EQ(a.Instrucao1, QStringLiteral("1"));
  EXPECT_EQ(b.Instrucao1, QStringLiteral("0"));

  // A write-off is segment P alone, numbered after the six before it; the
  // next file counts its own records and titles only.
  TVOZaTitulo& c = Titulo("14", "3");
  c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  c.DataBaixa = DiaSafra(2025, 5, 10);
  const QStringList l = QString::fromLatin1(LayoutTeste::Remessa(boleto, "s240b.rem", 8))
                            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Two headers, six segments of the first two titles, one segment P and two trailers make eleven
  // lines.
  ASSERT_EQ(l.size(), 11);
  EXPECT_EQ(l[8].mid(8, 9), QStringLiteral("00007P 02"));
  // From 10 April, the due date, to 10 May are 30 days, written as 030.
  EXPECT_EQ(l[8].mid(224, 3), QStringLiteral("030"));
  // Batch trailer: seven segments plus the batch's header and trailer are 9 records; three titles
  // of 10,00, 5,50 and 1,00 add up to 1650 cents.
  EXPECT_EQ(l[9].mid(17, 29), QStringLiteral("000009000003") + QStringLiteral("00000000000001650"));
  // The file trailer counts all lines: seven segments, two headers and two trailers.
  EXPECT_EQ(l[10].mid(23, 6), QStringLiteral("000011"));
}

// A title refused leaves the batch's numbering and counters and the title
// as they were; vendor titles are sent as linked and counted in no kind.
TEST_F(Safra, Remessa240RefusedTitlesCountNowhere) {
  boleto.LayoutRemessa = c240;
  boleto.DataCreditoLanc = DiaSafra(2025, 3, 9);
  // The header comes as two records joined by a line end: 240 + 2 skips the first and 199 more
  // reaches position 200 of the batch header, where the credit date, 9 March, is expected.
  EXPECT_EQ(Banco().GerarRegistroHeader240(1).mid(240 + 2 + 199, 8), QStringLiteral("09032025"));
  TVOZaTitulo& t = Titulo("1", "1");
  t.SetDiasDeProtesto(5);
  t.EspecieDoc = QStringLiteral("XY");
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }),
            QString::fromUtf8("Espécie de documento informada incorretamente!"));
  t.EspecieDoc = QStringLiteral("DM");
  // One day before the due date of 10 April. The species is put right first, so this refusal can
  // come only from the date.
  t.DataBaixa = DiaSafra(2025, 4, 9);
  EXPECT_TRUE(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }).contains(QStringLiteral("anterior ao vencimento")));
  t.DataBaixa = QDateTime();
  // In cents this value takes eleven digits. Only the refusal is asserted, not its wording.
  t.SetValorDocumento(Currency(100000000));
  EXPECT_FALSE(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }).isEmpty());
  // Five protest days would set Instrucao1 to 1 in an accepted title; after three refusals it is
  // still empty.
  EXPECT_TRUE(t.Instrucao1.isEmpty());
  t.SetValorDocumento(Currency(2));
  // The first accepted title is numbered 00001, so the refused attempts used up no sequence
  // number.
  EXPECT_EQ(Banco().GerarRegistroTransacao240(t).left(17), QStringLiteral("42200013") + QStringLiteral("00001P 01"));
  boleto.Cedente().CaracTitulo = tcVendor;
  EXPECT_EQ(Banco().GerarRegistroTransacao240(t).mid(60, 1), QStringLiteral("5"));
  boleto.Cedente().CaracTitulo = tcDescontada;
  // The same title is sent a third time, now as discounted, which gives the trailer a second kind
  // to total.
  Banco().GerarRegistroTransacao240(t);
  QStringList ignorada;
  const QStringList trailers = Banco().GerarRegistroTrailler240(ignorada).split(QStringLiteral("\r\n"));
  ASSERT_EQ(trailers.size(), 2);
  // Three accepted calls of three segments each, plus header and trailer, are 11 records. Of the
  // four groups of count and value, the first and the last hold one title of 200 cents; the vendor
  // title appears in none.
  EXPECT_EQ(trailers[0].mid(17, 98), QStringLiteral("000011") + QStringLiteral("000001") + QStringLiteral("00000000000000200") +
                                         QString(23, QLatin1Char('0')) + QString(23, QLatin1Char('0')) +
                                         QStringLiteral("000001") + QStringLiteral("00000000000000200"));
  // Nine segments, two headers and two trailers.
  EXPECT_EQ(trailers[1].mid(23, 6), QStringLiteral("000013"));
}

// A settled title (T and U), a rejected entry with motive 28 and four blank
// groups, and a U before any T, which is skipped.
TEST_F(Safra, ReadsTheReturn240) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("safra_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 12);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_TRUE(boleto.Cedente().Convenio.isEmpty());
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000001"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("1"));
  // Text fields keep the blanks of the file: the document number comes back 15 characters wide and
  // the title's own number 25.
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(15));
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency(10));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(1200));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(101200));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(101200));
  EXPECT_EQ(pago.ValorOutrosCreditos, Currency::FromRaw(500));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 18));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // A date the file doesn't give leaves an invalid QDateTime, not a default day.
  EXPECT_FALSE(recusado.Vencimento().isValid());
  EXPECT_FALSE(recusado.DataOcorrencia.isValid());
  // The four blank groups add nothing, so the list holds the single motive 28.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList{QStringLiteral("28")});
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            QStringList{QString::fromUtf8("028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO")});

  // Read with the beneficiary taken from the file.
  QStringList linhas = LayoutTeste::Linhas("safra_retorno_240.ret");
  // The new name has exactly the 14 characters it replaces, trailing blank included; a shorter
  // text would shift all the columns after it.
  linhas[0].replace(72, 14, QStringLiteral("OUTRA LOJA SA "));
  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("OUTRA LOJA SA"));
  EXPECT_EQ(boleto.Cedente().Convenio, QStringLiteral("123456789"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("01234567"));
  // Still two titles after a second reading: the list is replaced, not added to.
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);

  linhas[0].replace(0, 3, QStringLiteral("341"));
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(linhas); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banco Safra"));
}

TEST_F(Safra, ReadsTheReturn) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("safra_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 12);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The number comes back completed to nine digits, the width this bank uses.
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000000014"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.ValorRecebido, Currency(1));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.EspecieDoc, QStringLiteral("01"));
  EXPECT_TRUE(pago.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_FALSE(recusado.Vencimento().isValid());
  // The CNAB 400 motives are three digits wide, against two in the CNAB 240 return.
  EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList{QStringLiteral("045")});
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
            QStringList{QString::fromUtf8("045 - DATA DE OPERAÇÃO INVALIDA")});
}

TEST_F(Safra, BadReturnsChangeNothing) {
  // Each row names a case, a stored file, a line counted from 0, a position counted from 1, the
  // text put there and a piece of the expected message. The cut lines show the two counts: index 2
  // is reported as "Linha 3". A null text cuts the line and a null file name stands for an empty
  // file.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "safra_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another company", "safra_retorno_400.ret", 0, 27, "00000987654321", "Código da Empresa do arquivo inválido"},
      {"another account", "safra_retorno_400.ret", 1, 23, "07654321", "não correspondem"},
      {"letters in a value", "safra_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "safra_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
      {"240: another bank", "safra_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"240: another CNPJ", "safra_retorno_240.ret", 0, 19, "11444777000161", "não corresponde"},
      {"240: blank CNPJ", "safra_retorno_240.ret", 0, 19, "              ", "não corresponde"},
      {"240: another account", "safra_retorno_240.ret", 0, 59, "000007654321", "não correspondem"},
      {"240: letters in a value", "safra_retorno_240.ret", 3, 82, "00000000000X000", "posições 82-96"},
      {"240: cut line", "safra_retorno_240.ret", 4, 0, nullptr, "Linha 5"},
  }, [&] {
    // Run to show that a refused file leaves the beneficiary and the selected bank as SetUp made
    // them.
    EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123456789"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("01234567"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoSafra);
  });
}

TEST_F(Safra, Codes) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  // Each code is taken to its kind, and the kind back to a code and a text. Code 8 shows the
  // fallback: it gives toRetornoOutrasOcorrencias, which goes back as 02, not as 08.
  for (const Caso& c : {Caso{41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41", "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
                        Caso{8, toRetornoOutrasOcorrencias, "02", "02-ENTRADA CONFIRMADA"},
                        Caso{6, toRetornoLiquidado, "06", "06-LIQUIDAÇÃO NORMAL"},
                        Caso{7, toRetornoLiquidadoParcialmente, "07", "07-LIQUIDAÇÃO PARCIAL"},
                        Caso{43, toRetornoDespesaCartorio, "43", "43-DESPESA DE CARTÓRIO"}}) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(toRetornoBaixaSimples), QStringLiteral("02-ENTRADA CONFIRMADA"));
  struct Motivo {
    int codigo;
    const char* texto;
  };
  // Listed codes return their text as stored, whatever its punctuation; 101 has no row and gets
  // the general text with its number in front.
  for (const Motivo& m : {Motivo{29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
                          Motivo{28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"}, Motivo{1, "001-MOEDA INVÁLIDA"},
                          Motivo{12, "012-CEP DE CIDADE INEXISTENTE"}, Motivo{13, "013 - CEP FORA DE FAIXA DA CIDADE"},
                          Motivo{100, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
                          Motivo{101, "101 - Outros Motivos"}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, m.codigo), QString::fromUtf8(m.texto));
    // The same codes have no text for a settled title: motives are described here only for the
    // refused kind.
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(toRetornoLiquidado, m.codigo), QString());
  }
  // The last pair, 3, comes back as toRemessaRegistrar, the plain entry.
  for (const auto& [codigo, tipo] : {std::pair{2, toRemessaBaixar}, std::pair{7, toRemessaAlterarExclusivoCliente},
                                     std::pair{11, toRemessaNaoCobrarJurosMora}, std::pair{16, toRemessaCobrarJurosMora},
                                     std::pair{31, toRemessaAlterarValorTitulo}, std::pair{3, toRemessaRegistrar}}) {
    SCOPED_TRACE(codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(codigo), tipo);
  }
}

}  // namespace
