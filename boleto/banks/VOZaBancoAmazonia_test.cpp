/*
 * Drives the bank layout through a TVOZaBoleto and checks what comes out: numbers, slip fields,
 * bar codes, file names, the CNAB 240 remittance, the returns and the code tables. The fixture
 * sets up one beneficiary, a fixed clock and a temporary folder, and each test then adds titles or
 * changes the beneficiary as it needs. Results depend on state held outside the title, chiefly the
 * beneficiary's convênio and LayoutRemessa, so the order of the assignments inside a test matters.
 * Remittances are compared with a golden file or cut by column, and returns are read from stored
 * files, some of them altered first.
 */
#include "boleto/banks/VOZaBancoAmazonia.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaAmazonia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company: CNPJ 11.444.777/0001-61, agency 123-4, account 1234567-8,
// convênio "1234", beneficiary code 98765, on 7 March 2025 at 10:20:30.
class Amazonia : public ::testing::Test {
 protected:
  // The selector is set before the beneficiary is filled in, and each test starts from these
  // values because gtest builds a new fixture for it. A failed ASSERT here keeps the test body
  // from running, so no test writes into a folder that could not be created.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads the member when it is called, so a test that assigns another value to agora
    // moves the clock without installing a new function.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoDaAmazonia);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QString::fromUtf8("Comércio Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.SetAgencia(QStringLiteral("123"));
    c.AgenciaDigito = QStringLiteral("4");
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    // Four characters choose the 16-digit nosso número for portfolio 002. Tests that need another
    // length replace this value before creating their titles.
    c.Convenio = QStringLiteral("1234");
    c.CodigoCedente = QStringLiteral("98765");
    boleto.DirArqRemessa = pasta.path();
    boleto.LayoutRemessa = c240;
  }
  // The static_cast holds only while cobBancoDaAmazonia is the selected kind; with another layout
  // behind BancoClass() it would be undefined behaviour. TheSelectorCreatesTheLayout checks the
  // same type with a dynamic_cast.
  TVOZaBancoAmazonia& Banco() { return static_cast<TVOZaBancoAmazonia&>(boleto.Banco().BancoClass()); }
  // Appends a title to the slip's list and returns a reference to it, so tests can go on changing
  // it. When the number is refused the exception leaves the title in the list, with its payer and
  // portfolio but without the fields set further down.
  TVOZaTitulo& Titulo(const char* nn, const char* n, const char* carteira, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    // A remittance refuses a payer without a name and a CPF/CNPJ; given
    // first, so that a title whose number is refused below has them too.
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    t.Sacado.NomeSacado = QStringLiteral("Cliente");
    // The portfolio goes in before the number because the accepted length depends on it: under the
    // same convênio, portfolio 001 takes 20 positions and 002 takes 16.
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaAmazonia(2025, 3, 1);
    // This due date reappears in the expected values: "100425" in the bar code of portfolio 001,
    // and the base from which the protest days are counted.
    t.SetVencimento(DiaAmazonia(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QString::fromUtf8("Belém");
    t.Sacado.UF = QStringLiteral("PA");
    t.Sacado.CEP = QStringLiteral("66010-000");  // a remittance refuses a payer without one
    return t;
  }
  // Builds a remittance numbered 1 and returns its records without their line ends. Latin-1 turns
  // each byte into one character, so mid() offsets are record columns counted from 0: offset 37 is
  // position 38 of the layout. Skipping empty parts drops the piece after the last line end.
  QStringList Linhas240() {
    boleto.NomeArqRemessa.clear();
    return QString::fromLatin1(LayoutTeste::Remessa(boleto, "a.rem", 1)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Declared before the slip and therefore destroyed after it, when the folder and the files left
  // in it are removed.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Amazonia, TheSelectorCreatesTheLayout) {
  // An ASSERT, since the remaining checks mean nothing if another class answers.
  ASSERT_NE(dynamic_cast<TVOZaBancoAmazonia*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 3);
  EXPECT_EQ(b.Digito(), 5);
  EXPECT_EQ(b.Nome(), QString::fromUtf8("Banco da Amazônia"));
  EXPECT_EQ(b.TamanhoAgencia(), 3);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  // The size for a four-character convênio outside portfolio 001. The return tests expect this
  // same 16 after each reading.
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 16);
  EXPECT_EQ(b.BancoClass().CodigosMoraAceitos(), QStringLiteral("123"));
}

// The length of the nosso número, its check digit (weights 7, 8, 9, 2 ...
// over its first 11 characters) and the slip's fields.
TEST_F(Amazonia, NumberingAndFields) {
  struct Caso {
    const char *nn, *digito;
  };
  // The digit is 11 minus the remainder of the sum divided by 11, so remainder 2 gives 9 and
  // remainder 7 gives 4. Two remainders are special: 1 would give 10 and is written "X", and 0
  // gives "0".
  for (const Caso& c : {Caso{"1002000000000000", "0"},    // 7 + 2 × 2 = 11, remainder 0
                        Caso{"0000000000500000", "X"},    // 9 × 5 = 45, remainder 1
                        Caso{"5000000000000000", "9"},    // 7 × 5 = 35, remainder 2
                        Caso{"1000000000000000", "4"}}) {  // 7, remainder 7
    SCOPED_TRACE(c.nn);
    EXPECT_EQ(Banco().CalcularDigitoVerificador(Titulo(c.nn, "1", "2", Currency(1))), QString::fromLatin1(c.digito));
  }
  TVOZaTitulo& t = Titulo("1234", "1", "2", Currency(1));
  // The number is filled to 16 with zeros and its digit follows a point. The first 11 characters
  // are all zeros here, so the sum and the digit are 0; the last five positions do not enter the
  // calculation.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("0000000000001234.0"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("123-4 / 1234567-8"));
  // Portfolio "1" is filled to "001", which has 20 positions and shows no check digit on the slip.
  TVOZaTitulo& t001 = Titulo("1234", "2", "1", Currency(1));
  EXPECT_EQ(t001.Carteira(), QStringLiteral("001"));
  EXPECT_EQ(t001.NossoNumero().size(), 20);
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t001), QStringLiteral("00000000000000001234"));

  // Five characters of convênio shorten the number to 10 positions, and the slip shows it without
  // a digit. The eleven-character number that follows is therefore one too long and is refused
  // when it is set.
  boleto.Cedente().Convenio = QStringLiteral("12345");
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(Titulo("1234", "3", "2", Currency(1))), QStringLiteral("0000001234"));
  EXPECT_TRUE(MensagemErro([&] { Titulo("12345678901", "3", "2", Currency(1)); })
                  .contains(QString::fromUtf8("Tamanho Máximo do Nosso Número é: 10")));
  // Blanks are a convênio, of no characters.
  boleto.Cedente().Convenio = QStringLiteral("     ");
  // The convênio that counts is the beneficiary's: the empty third argument does not raise. The
  // five blanks are measured after trimming, as length 0, which gives 16; counted as five
  // characters they would give 10, as "12345" did above.
  EXPECT_EQ(Banco().CalcularTamMaximoNossoNumero(QStringLiteral("002"), QString(), QString()), 16);
  // A convênio that is really empty raises the same message from three places: setting a number,
  // formatting the slip field and building the remittance.
  boleto.Cedente().Convenio.clear();
  const QString semConvenio = QString::fromUtf8("Banco da Amazonia requer que o número do convênio seja informado.");
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("1")); }), semConvenio);
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCampoNossoNumero(t); }), semConvenio);
  // The list now also holds the title whose number was refused. Its payer was filled in before the
  // refusal, so the missing convênio is still what the message has to report.
  EXPECT_TRUE(MensagemErro([&] { Linhas240(); }).contains(semConvenio));

  // The account is shown as a number: "0001234" loses its leading zeros, and "12A", which is not a
  // number, becomes 0. The account digit "8" is kept in both cases.
  boleto.Cedente().SetConta(QStringLiteral("0001234"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("123-4 / 1234-8"));
  boleto.Cedente().SetConta(QStringLiteral("12A"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("123-4 / 0-8"));
}

// Both bar codes, checked by an independent FEBRABAN routine.
TEST_F(Amazonia, BarCodes) {
  // Raw currency units are ten-thousandths, so 12345600 is 1234.56, which the bar code holds as
  // 123456 cents in ten digits.
  TVOZaTitulo& t = Titulo("1234", "1", "2", Currency::FromRaw(12345600));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(3), QStringLiteral("003"));
  EXPECT_EQ(cb.mid(3, 1), QStringLiteral("9"));
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000123456"));
  // Agency, its digit, convênio, 16 digits of nosso número and "8".
  EXPECT_EQ(cb.mid(19), QStringLiteral("123" "4" "1234" "0000000000001234" "8"));
  // The general check digit sits at offset 4 and is left out of its own calculation, so the
  // routine receives the other 43 characters.
  EXPECT_EQ(cb.mid(4, 1).toInt(), ConferenciaFebraban::Modulo11Febraban(cb.left(4) + cb.mid(5)));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));

  // Nine digits are given so that the cut can be seen: the free field keeps "3456789" and drops
  // the leading "12". Its parts, 3 + 1 + 7 + 6 + 8, fill the 25 positions that end the code.
  TVOZaTitulo& t001 = Titulo("123456789", "2", "1", Currency(50));
  const QString cb001 = boleto.Banco().MontarCodigoBarras(t001);
  ASSERT_EQ(cb001.size(), 44);
  // Agency and digit, the last 7 digits, the due date and eight zeros.
  EXPECT_EQ(cb001.mid(19), QStringLiteral("123" "4" "3456789" "100425" "00000000"));
  EXPECT_EQ(cb001.mid(4, 1).toInt(), ConferenciaFebraban::Modulo11Febraban(cb001.left(4) + cb001.mid(5)));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb001, boleto.Banco().MontarLinhaDigitavel(cb001, t001));
}

TEST_F(Amazonia, RemittanceNames) {
  // The day comes from the fixture's clock and the beneficiary code is filled to ten digits, 98765
  // becoming 0000098765.
  const QString base = pasta.path() + QStringLiteral("/VAN_AMZ20250307") + QStringLiteral("0000098765");
  EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), base + QStringLiteral("_CNAB240REM.001"));
  // Opening each file for writing creates it, and it stays on disk after the QFile closes at the
  // end of the pass. With .001 and .002 taken, the next free number is .003.
  for (const char* fim : {".001", ".002"}) {
    QFile f(base + QStringLiteral("_CNAB240REM") + QString::fromLatin1(fim));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), base + QStringLiteral("_CNAB240REM.003"));
  boleto.LayoutRemessa = c400;
  // The numbering starts again at .001 because the search goes by the whole stem, and no CNAB 400
  // file exists yet.
  EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), base + QStringLiteral("_CNAB400REM.001"));
  // A code longer than ten digits keeps its first ten: 123456789012 becomes 1234567890.
  boleto.Cedente().CodigoCedente = QStringLiteral("123456789012");
  EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(),
            pasta.path() + QStringLiteral("/VAN_AMZ202503071234567890_CNAB400REM.001"));
  // A name given by the caller is used as it stands in the remittance folder, without stem or
  // numbered extension.
  boleto.NomeArqRemessa = QStringLiteral("minha.rem");
  EXPECT_EQ(boleto.Banco().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/minha.rem"));
}

// Title 1: portfolio 002, a "DM", interest from the next day, a discount
// without a date, a 2,5 % fine, protest 3 days after the due date.  Title 2:
// portfolio 001 (20 positions, no check digit), a "RC" written off, protest
// 10 days after the due date.
TEST_F(Amazonia, Remessa240MatchesGolden) {
  // The leading 5 makes the check digit differ from zero: 5 × 7 = 35, remainder 2, digit 9. The
  // final 123 lies outside the 11 characters that are weighed.
  TVOZaTitulo& a = Titulo("5000000000000123", "1", "2", Currency::FromRaw(12345600));
  a.SetDataProtesto(DiaAmazonia(2025, 4, 13));
  // 3300 ten-thousandths are 0.33 of interest.
  a.ValorMoraJuros = Currency::FromRaw(3300);
  a.DataMoraJuros = DiaAmazonia(2025, 4, 11);
  a.ValorDesconto = Currency(1);
  a.PercentualMulta = 2.5;
  a.Aceite = atSim;
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  a.Sacado.NomeSacado = QString::fromUtf8("João da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Bairro = QStringLiteral("Centro");
  a.Sacado.CEP = QStringLiteral("66010000");
  // The second title takes the other branches: a company as payer, an address with a complement,
  // another species and a write-off instead of an entry.
  TVOZaTitulo& b = Titulo("45678", "2", "1", Currency(50));
  b.EspecieDoc = QStringLiteral("RC");
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  b.SetDataProtesto(DiaAmazonia(2025, 4, 20));
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Complemento = QStringLiteral("sala 2");
  b.Sacado.Bairro = QStringLiteral("Marco");
  b.Sacado.CEP = QStringLiteral("66093000");
  // The whole file is compared, so a shifted column shows up anywhere in it. The fixed clock keeps
  // whatever the layout takes from the date and time the same from run to run.
  EXPECT_GOLDEN(QStringLiteral("amazonia_remessa_240.rem"), LayoutTeste::Remessa(boleto, "a.rem", 7));
  // Building the remittance changes the titles themselves: the species letters are replaced by the
  // code that was sent, so these two checks have to come after it.
  EXPECT_EQ(a.EspecieDoc, QStringLiteral("02"));
  EXPECT_EQ(b.EspecieDoc, QStringLiteral("17"));
}

TEST_F(Amazonia, Remessa240Cases) {
  // Protest on the due date; portfolio 011 issued by the bank, number 0.
  TVOZaTitulo& a = Titulo("1", "1", "2", Currency(10));
  // With the protest date equal to the due date the interval is zero days, which the record shows
  // as "300".
  a.SetDataProtesto(a.Vencimento());
  a.Sacado.NomeSacado = QStringLiteral("Ana");
  TVOZaTitulo& b = Titulo("0", "2", "11", Currency(10));
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  QStringList l = Linhas240();
  // Two headers, three segments for each of the two titles and two trailers make ten lines. The
  // first title therefore starts at l[2] and the second at l[5].
  ASSERT_EQ(l.size(), 10);
  EXPECT_EQ(l[2].mid(220, 3), QStringLiteral("300"));
  EXPECT_EQ(l[2].mid(60, 2), QStringLiteral("11"));
  // The payer's name is set against the right edge of its 40 columns, so three letters follow 37
  // blanks.
  EXPECT_EQ(l[3].mid(33, 40), QString(37, QLatin1Char(' ')) + QStringLiteral("Ana"));
  // A zero number for a slip the bank issues is sent as a single "0" and blanks, with neither
  // zeros up to the portfolio's length nor a check digit.
  EXPECT_EQ(l[5].mid(37, 20), QStringLiteral("0") + QString(19, QLatin1Char(' ')));
  EXPECT_EQ(b.Carteira(), QStringLiteral("011"));
  // A slip pre-issued by the bank: the bank issues and distributes it.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  l = Linhas240();
  EXPECT_EQ(l[2].mid(60, 2), QStringLiteral("31"));
  EXPECT_EQ(l[2].size(), 240);
  // A convênio of 7 characters sends no check digit.
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  boleto.Cedente().ResponEmissao = tbCliEmite;
  // The earlier titles were numbered under the four-character convênio. Clearing them also makes
  // l[2] the first segment of the new title.
  boleto.ListadeBoletos().Clear();
  Titulo("9", "3", "2", Currency(10));
  l = Linhas240();
  // The bare number is expected, without leading zeros or digit, and blanks fill the rest of the
  // 20 columns.
  EXPECT_EQ(l[2].mid(37, 20), QStringLiteral("9").leftJustified(20));
  // A size of 20 is told in the file trailer.
  boleto.Banco().SetTamanhoMaximoNossoNum(20);
  EXPECT_EQ(Linhas240().last().mid(29, 6), QStringLiteral("000003"));
}

TEST_F(Amazonia, NoCnab400Remittance) {
  boleto.LayoutRemessa = c400;
  Titulo("1", "1", "2", Currency(10));
  EXPECT_EQ(MensagemErro([&] { LayoutTeste::Remessa(boleto, "a.rem", 1); }),
            QString::fromUtf8("CNAB 400 não implementado."));
  QStringList l;
  // The record method is also called directly, since the whole remittance may be stopped before
  // reaching it. It has to raise without adding anything to the list it receives.
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao400(*boleto.ListadeBoletos()[0], l); }),
            QString::fromUtf8("CNAB 400 não implementado."));
  EXPECT_TRUE(l.isEmpty());
}

// A settled title and a charge with two motives; a segment "Y" skipped.
TEST_F(Amazonia, ReadsTheReturn240) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("amazonia_retorno_240.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 15);
  // The file holds numbers of 16 and of 20 positions, yet the bank's own size is back at 16 once
  // the reading ends.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000000012345"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("002"));
  // Text fields keep the blanks of their columns: 15 for the document number and 25 for the
  // beneficiary's own number. Code that compares them with what was sent has to allow for the
  // fill.
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(15));
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(3300));
  EXPECT_EQ(pago.ValorDesconto, Currency(1));
  // The amounts agree with each other: 1234.56 plus 0.33 of interest less 1.00 of discount is
  // 1233.89.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(12338900));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 18));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  const TVOZaTitulo& tarifa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(tarifa.OcorrenciaOriginal.Tipo, toRetornoDebitoTarifas);
  EXPECT_EQ(tarifa.Carteira(), QStringLiteral("001"));
  EXPECT_EQ(tarifa.NossoNumero(), QStringLiteral("00000000000000045678"));
  // Dates absent from the file leave an invalid QDateTime, not a default day.
  EXPECT_FALSE(tarifa.Vencimento().isValid());
  EXPECT_FALSE(tarifa.DataCredito.isValid());
  // The motives are stored as two-character codes in the order of the file, and the description
  // list runs parallel to them, one text for each code.
  EXPECT_EQ(tarifa.MotivoRejeicaoComando, (QStringList{"01", "20"}));
  EXPECT_EQ(tarifa.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("01-Tarifa de Extrato de Posição"),
                         QString::fromUtf8("20-Tarifa de Emissão de Boleto")}));

  // Headers and trailers only: no title.
  const QStringList linhas = LayoutTeste::Linhas("amazonia_retorno_240.ret");
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar({linhas[0], linhas[1], linhas[7], linhas[8]}));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
  // The beneficiary read from the file, another CNPJ included.
  boleto.LeCedenteRetorno = true;
  QStringList outro = linhas;
  // Both replacements keep the width of the field, 14 and 30 characters, so the columns after them
  // do not move.
  outro[0].replace(18, 14, QStringLiteral("11222333000181"));
  outro[0].replace(72, 30, QStringLiteral("Outra Loja").leftJustified(30));
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(outro));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outra Loja"));
  EXPECT_EQ(boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(boleto.Cedente().Convenio, QStringLiteral("1234"));
  EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

// The six-digit reader (a convênio of fewer than 7 characters) skips a line
// of kind "7"; the seven-digit one reads it.
TEST_F(Amazonia, ReadsBothReturns400) {
  boleto.LayoutRemessa = c400;
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("amazonia_retorno_400_seis.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 15);
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The six-digit reader stores the settlement code without its leading zero while its description
  // shows "06"; the seven-digit reader below stores "06". Code that compares this field has to
  // accept both forms.
  EXPECT_EQ(pago.CodigoLiquidacao, QStringLiteral("6"));
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, QString::fromUtf8("06-Liquidação Normal"));
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000000012345"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("002"));
  // The document number has 10 columns in CNAB 400 against 15 in CNAB 240, so the blank fill
  // differs between the two returns.
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(10));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(pago.ValorDesconto, Currency(1));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(12338900));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(3300));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 18));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  const TVOZaTitulo& baixa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(baixa.OcorrenciaOriginal.Tipo, toRetornoBaixaSolicitada);
  // The settlement code belongs to the settled title; this written-off one has none and carries
  // its reason in the motive.
  EXPECT_TRUE(baixa.CodigoLiquidacao.isEmpty());
  EXPECT_EQ(baixa.ValorOutrasDespesas, Currency::FromRaw(12000));
  EXPECT_FALSE(baixa.Vencimento().isValid());
  EXPECT_FALSE(baixa.DataCredito.isValid());
  EXPECT_EQ(baixa.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("15-Protestado")});

  // The length of the convênio decides which of the two readers runs, so it has to change before
  // the seven-digit file is read.
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("amazonia_retorno_400_sete.ret")));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago7 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago7.CodigoLiquidacao, QStringLiteral("06"));
  EXPECT_EQ(pago7.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  // Under a seven-character convênio the number is read with 10 positions, while the bank's size
  // checked above is 16 again.
  EXPECT_EQ(pago7.NossoNumero(), QStringLiteral("0000012345"));
  EXPECT_EQ(pago7.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  const TVOZaTitulo& sete = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(sete.SeuNumero, QStringLiteral("SN7").leftJustified(25));
  EXPECT_EQ(sete.OcorrenciaOriginal.Tipo, toRetornoBaixaSolicitada);
  EXPECT_EQ(sete.MotivoRejeicaoComando, QStringList{QStringLiteral("15")});

  // A convênio of six digits and a blank is read by the six-digit reader;
  // header and trailer only give no title.
  boleto.Cedente().Convenio = QStringLiteral("123456 ");
  const QStringList linhas = LayoutTeste::Linhas("amazonia_retorno_400_seis.ret");
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar({linhas.first(), linhas.last()}));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
  // Read under the CNAB 240 layout, its codes take the CNAB 240 column.
  boleto.Cedente().Convenio = QStringLiteral("1234");
  boleto.LayoutRemessa = c240;
  // The reader is called directly so that CNAB 400 lines are read while LayoutRemessa says c240.
  // The code that gave toRetornoBaixaSolicitada above now gives toRetornoOutrasOcorrencias,
  // because the occurrence table is chosen by LayoutRemessa and not by the file.
  Banco().LerRetorno400(linhas);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.ListadeBoletos()[1]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
}

TEST_F(Amazonia, BadReturnsChangeNothing) {
  // Holds the state a refused return must leave as it was: the beneficiary's document, account and
  // convênio, the number size and the selected bank.
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), QStringLiteral("11.444.777/0001-61"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("1234567"));
    EXPECT_EQ(boleto.Cedente().Convenio, QStringLiteral("1234"));
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoDaAmazonia);
  };
  // Each row gives a label, the file, the line counted from 0, the position counted from 1, the
  // text put there and part of the expected message. A 15-character value written at position 82
  // is thus reported as 82-96, and line index 3 as "Linha 4". A null text stands for a cut line
  // and a null file for an empty one.
  LayoutTeste::ConferirRecusas(boleto, {
      {"240 another bank", "amazonia_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"240 another CNPJ", "amazonia_retorno_240.ret", 0, 19, "11222333000181", "CNPJ\\CPF do arquivo inválido"},
      {"240 blank CNPJ", "amazonia_retorno_240.ret", 0, 19, "              ", "CNPJ\\CPF do arquivo inválido"},
      {"240 letters in a value", "amazonia_retorno_240.ret", 2, 82, "0000000001X3456", "posições 82-96"},
      {"240 cut line", "amazonia_retorno_240.ret", 3, 0, nullptr, "Linha 4"},
      {"400 another bank", "amazonia_retorno_400_seis.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"400 another account", "amazonia_retorno_400_seis.ret", 0, 32, "07654321", "não correspondem aos dados do Cedente"},
      {"400 blank account", "amazonia_retorno_400_seis.ret", 0, 32, "        ", "não correspondem aos dados do Cedente"},
      {"400 letters in a value", "amazonia_retorno_400_seis.ret", 1, 153, "00000001X3456", "posições 153-165"},
      {"400 letters in a motive", "amazonia_retorno_400_seis.ret", 3, 81, "1X", "posições 81-82"},
      {"400 blank motive", "amazonia_retorno_400_seis.ret", 3, 81, "  ", "posições 81-82"},
      {"400 cut line", "amazonia_retorno_400_seis.ret", 2, 0, nullptr, "Linha 3"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, nadaMudou);
  // The reader's own message for another bank's file.
  QStringList outro = LayoutTeste::Linhas("amazonia_retorno_400_seis.ret");
  // Offset 76 is position 77 of the table above. Called directly, the reader reports the foreign
  // bank in its own words, which differ from those expected for the same change in the table.
  outro[0].replace(76, 3, QStringLiteral("341"));
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(outro); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do Banco da Amazônia"));
  // The size must be 16 after an exception too, or titles created later would be numbered at the
  // reader's length.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 16);
}

TEST_F(Amazonia, Codes) {
  // Each case goes from number to kind, then from that kind back to a code and to its text. The
  // way back need not return the starting number.
  struct Caso {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char *volta, *descricao;
  };
  // LayoutRemessa selects the column: 5 is a transfer or write-off in CNAB 240 and a settlement
  // without registration in CNAB 400. Code 97 is unknown to CNAB 240, so it becomes
  // toRetornoOutrasOcorrencias, and that kind goes back as "02", not "97".
  for (const Caso& c : {Caso{c400, 7, toRetornoLiquidadoPorConta, "07", "07-Liquidação por Conta"},
                        Caso{c400, 97, toRetornoDespesasSustacaoProtesto, "97", "97-Despesas de Sustação de Protesto"},
                        Caso{c240, 97, toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
                        Caso{c240, 2, toRetornoRegistroConfirmado, "02", "02 – Entrada confirmada"},
                        Caso{c400, 3, toRetornoRegistroRecusado, "03", "03-Comando recusado"},
                        Caso{c240, 5, toRetornoTransferenciaCarteiraBaixa, "05", "05 – Transferência de Carteira/Baixa"},
                        Caso{c400, 5, toRetornoLiquidadoSemRegistro, "05", "05-Liquidado sem registro"},
                        Caso{c240, 50, toRetornoChequePendenteCompensacao, "50",
                             "50 – Título pago com cheque pendente de compensação"},
                        Caso{c400, 46, toRetornoChequePendenteCompensacao, "46",
                             "46-Título pago com cheque, aguardando compensação"},
                        Caso{c400, 11, toRetornoTituloEmSer, "11", "11-Titulos em Ser"}}) {
    SCOPED_TRACE(c.codigo);
    // Set before the three calls, since each of them works from the layout in force at that
    // moment.
    boleto.LayoutRemessa = c.layout;
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.volta));
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  // A kind no table codes: "02", described as a confirmed entry.
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("02"));
  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // A motive has a meaning only together with its kind: 15 is "Protestado" for toRetornoBaixado
  // and "Título Excluído" for toRetornoDebitoEmConta. A pair without a text gives an empty string,
  // not the bare number. Code 6 for toRetornoLiquidado is one such pair, although 6 has a text as
  // a settlement code.
  for (const Motivo& m : {Motivo{c400, toRetornoComandoRecusado, 1, "01-Identificação inválida"},
                          Motivo{c400, toRetornoComandoRecusado, 2, "02-Variação da carteira inválida"},
                          Motivo{c400, toRetornoComandoRecusado, 63, "63-DV do nosso número inválido"},
                          Motivo{c400, toRetornoComandoRecusado, 99, "99-Outros motivos"},
                          Motivo{c400, toRetornoComandoRecusado, 78, ""},
                          Motivo{c400, toRetornoBaixado, 0, "00-Solicitada pelo cliente"},
                          Motivo{c400, toRetornoBaixado, 15, "15-Protestado"},
                          Motivo{c240, toRetornoDebitoEmConta, 15, "15-Título Excluído"},
                          Motivo{c240, toRetornoBaixaSolicitada, 90, "90-Baixa automática"},
                          Motivo{c240, toRetornoBaixaSolicitada, 1, ""},
                          Motivo{c400, toRetornoDebitoTarifas, 1, "01-Tarifa de Extrato de Posição"},
                          Motivo{c400, toRetornoDebitoTarifas, 88, ""},
                          Motivo{c400, toRetornoTituloPagoEmCheque, 1, "01-Liquidação normal"},
                          Motivo{c400, toRetornoLiquidado, 6, ""},
                          Motivo{c240, toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
                          Motivo{c240, toRetornoTipoCobrancaAlterado, 0,
                                 "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
                          Motivo{c240, toRetornoTipoCobrancaAlterado, 52, "52-Reembolso de título vendor ou descontado"},
                          Motivo{c240, toRetornoRegistroRecusado, 1, ""}}) {
    SCOPED_TRACE(m.codigo);
    boleto.LayoutRemessa = m.layout;
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
}

}  // namespace
