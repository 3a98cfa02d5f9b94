/*
 * Runs the Banese layout through a real TVOZaBoleto component, from numbering and bar code to CNAB
 * 400 and 240 files written and read back. The fixture gives every test a fresh component with a
 * fixed clock, one beneficiary and a temporary folder, and the tests then change that state step
 * by step, so the order of statements inside a test matters. Remittances are compared whole with
 * golden files and then by column slices for variants. Returns come from stored sample files, and
 * the last test damages copies of them to check that a refused file leaves the beneficiary as it
 * was.
 */
#include "boleto/banks/VOZaBancoBanese.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBanese(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A shop (CNPJ 11.444.777/0001-61) of agency 12, account 12345678-9,
// convênio 123456, on 7 March 2025.
class Banese : public ::testing::Test {
 protected:
  // The beneficiary is chosen so that the ASBACE key has its exact widths: agency "12" gives 2
  // digits, and account "12345678" with digit "9" gives 9. Changing any of these values moves the
  // expected keys and the golden files.
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // folder to write in.
    ASSERT_TRUE(pasta.isValid());
    // The component asks this function for the time, which keeps the dates in the golden files
    // constant. It captures the fixture, so a test that changes agora changes the clock as well.
    boleto.Relogio = [this] { return agora; };
    // This selects the bank class that Layout() casts to, so it has to come before any use of
    // Layout().
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBanese);
    boleto.LayoutRemessa = c400;
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Mercado Sergipe Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.SetAgencia(QStringLiteral("12"));
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    c.Convenio = QStringLiteral("123456");
    c.CodigoCedente = QStringLiteral("123459");
    boleto.DirArqRemessa = pasta.path();
  }
  // Gives access to the members that only this bank has, such as CalcularCampoASBACE and ASBACE.
  // The cast is to a reference, so it throws std::bad_cast if the component holds another bank's
  // class.
  TVOZaBancoBanese& Layout() { return dynamic_cast<TVOZaBancoBanese&>(boleto.Banco().BancoClass()); }
  // Creates the title inside the component's list and returns a reference to that element. Every
  // call therefore adds one more title to the next file generated, and the reference must not be
  // used once the list has been cleared.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor, const QDateTime& vencimento) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(n);
    t.DataDocumento = DiaBanese(2025, 3, 1);
    t.SetVencimento(vencimento);
    t.SetValorDocumento(valor);
    return t;
  }
  // Title A: wallet 1, a 2 % fine, interest 0,10 from 11/04, discount 2,00
  // until 05/04, protest five days after the due date, one message line,
  // a person.  Title B: wallet 2, a write-off order, instructions 1 and 2,
  // protest on the due date itself, a rebate, a company with a guarantor.
  void DoisTitulos() {
    TVOZaTitulo& a = Titulo("12345", "NF1", Currency(100), DiaBanese(2025, 4, 10));
    a.SeuNumero = QStringLiteral("S1");
    a.SetCarteira(QStringLiteral("1"));
    a.PercentualMulta = 2;
    a.Aceite = atSim;
    // FromRaw counts ten-thousandths of the currency unit, so 1000 is 0,10 and the 15000 used
    // further down is 1,50.
    a.ValorMoraJuros = Currency::FromRaw(1000);
    a.DataMoraJuros = DiaBanese(2025, 4, 11);
    a.ValorDesconto = Currency(2);
    a.DataDesconto = DiaBanese(2025, 4, 5);
    a.SetDataProtesto(DiaBanese(2025, 4, 15));
    a.Mensagem = {QStringLiteral("Pagar ate o vencimento"), QStringLiteral("Segunda linha")};
    a.Sacado.Pessoa = pFisica;
    a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    a.Sacado.Logradouro = QStringLiteral("Rua A");
    a.Sacado.Numero = QStringLiteral("10");
    a.Sacado.Bairro = QStringLiteral("Centro");
    a.Sacado.CEP = QStringLiteral("49010-000");
    a.Sacado.Cidade = QStringLiteral("Aracaju");
    a.Sacado.UF = QStringLiteral("SE");
    TVOZaTitulo& b = Titulo("19", "NF2", Currency(50), DiaBanese(2025, 4, 20));
    b.SetCarteira(QStringLiteral("2"));
    b.EspecieDoc = QStringLiteral("dmi");
    b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    b.Instrucao1 = QStringLiteral("1");
    b.Instrucao2 = QStringLiteral("2");
    // Zero days between due date and protest is the boundary case: the date is set, yet it does
    // not lie after the due date.
    b.SetDataProtesto(b.Vencimento());
    b.DataBaixa = DiaBanese(2025, 4, 30);
    b.ValorAbatimento = Currency(1);
    b.Sacado.Pessoa = pJuridica;
    b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    b.Sacado.Logradouro = QStringLiteral("Av Brasil");
    b.Sacado.Numero = QStringLiteral("500");
    b.Sacado.Bairro = QStringLiteral("Jardim");
    b.Sacado.CEP = QStringLiteral("49000000");
    b.Sacado.Cidade = QStringLiteral("Sao Cristovao");
    b.Sacado.UF = QStringLiteral("SE");
    b.Sacado.SacadoAvalista.Pessoa = pJuridica;
    b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    b.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
  }
  // Decoding as Latin-1 turns one byte into one character, so character positions are record
  // columns less one. The file ends its lines with CR LF, and skipping empty parts drops the empty
  // piece after the last one.
  QStringList Linhas(const char* nome, int numero) {
    return QString::fromLatin1(LayoutTeste::Remessa(boleto, nome, numero)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // The folder and the clock value are declared before the component, so they are destroyed after
  // it and stay valid for as long as it lives.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Banese, TheSelectorCreatesTheLayout) {
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 47);
  EXPECT_EQ(b.Digito(), 7);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banese"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 9);
  EXPECT_EQ(b.TamanhoAgencia(), 2);
  EXPECT_EQ(b.TamanhoConta(), 9);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  // No bar code built yet: the groups of an empty key.
  EXPECT_EQ(Layout().ASBACE(), QString(6, QLatin1Char(' ')));
}

// The digit over agency "012" and the number's last 8 digits, the printed
// field, the ASBACE key with its two digits (the second example raises a
// first digit of 9 to 0 on a remainder of 1), the bar code and its line.
TEST_F(Banese, NumberingAndBarCode) {
  // The number as typed, its check digit, the printed field and the whole 25-digit key.
  struct Caso {
    const char *nn, *digito, *campo, *asbace;
  };
  // The first key splits into 12, 123456789, 000123459, 047 and 04. Its number digit can be
  // checked by hand: weights 2 to 9 repeating from the right over 01200012345 add up to 57, the
  // remainder by 11 is 2, and 11 - 2 = 9. For number 19 the sum is 28, the remainder 6 and the
  // digit 5.
  for (const Caso& c : {Caso{"12345", "9", "000123459", "1212345678900012345904704"},
                        Caso{"19", "5", "000000195", "1212345678900000019504706"}}) {
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency(100), DiaBanese(2025, 4, 10));
    EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(Layout().CalcularCampoASBACE(t), QString::fromLatin1(c.asbace));
    // Building the bar code also stores its key in the layout object, which the ASBACE() check
    // after the loop depends on.
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    // Factor of 10/04/2025 and the value; the key in the free field.
    EXPECT_EQ(cb.left(4), QStringLiteral("0479"));
    // Position 5 of the bar code, the general check digit, is skipped by starting at index 5. Then
    // come the factor 1047, for 47 days after the day on which the factor restarted at 1000, and
    // 0000010000 for 100,00 in centavos.
    EXPECT_EQ(cb.mid(5), QStringLiteral("10470000010000") + QString::fromLatin1(c.asbace));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  // The stored key is that of the last bar code built, so it belongs to number 19 and not to
  // 12345.
  EXPECT_EQ(Layout().ASBACE(), QStringLiteral("1212 3456 7890 0000 0195 0470 6"));
  // The titles of both cases are still in the list, and index 0 is the one numbered 12345.
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("12/123456789"));

  // A key whose parts are not 2, 9 and 9 digits is refused.
  boleto.Cedente().ContaDigito.clear();
  // Without its digit the account gives 8 digits instead of 9.
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }).contains(QStringLiteral("campo ASBACE")));
  // The digit is put back so that the next refusal can only come from the number.
  boleto.Cedente().ContaDigito = QStringLiteral("9");
  // The key's nine places for the number hold eight digits and the check digit, so a number with
  // nine significant digits does not fit.
  t.SetNossoNumero(QStringLiteral("123456789"));
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }).contains(QStringLiteral("nosso número")));
}

TEST_F(Banese, Remessa400MatchesGolden) {
  DoisTitulos();
  EXPECT_GOLDEN(QStringLiteral("banese_remessa_400.rem"), LayoutTeste::Remessa(boleto, "a.rem", 1));

  // A person's CPF: its 11 digits and "000"; no protest date: the two
  // instructions; a discount date before 2000 is zeros, its value is kept.
  boleto.Cedente().TipoInscricao = pFisica;
  boleto.Cedente().SetCNPJCPF(QStringLiteral("987.654.321-00"));
  TVOZaTitulo& a = *boleto.ListadeBoletos()[0];
  // A null date means that no protest was asked for, which lets the instruction codes through to
  // the record.
  a.SetDataProtesto(QDateTime());
  a.Instrucao1 = QStringLiteral("3");
  a.DataDesconto = DiaBanese(1999, 12, 31);
  // A slip the bank pre-issues is coded as one the bank issues.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  const QStringList l = Linhas("b.rem", 2);
  // Index 0 is the file header, so index 1 is the first title. Offset 142 is column 143: "00000"
  // fills columns 143-147 and "21" fills 148-149.
  EXPECT_EQ(l[1].mid(142, 7), QStringLiteral("0000021"));
  EXPECT_EQ(l[1].mid(1, 16), QStringLiteral("0198765432100000"));
  // Instruction "3" is padded to "03", and the second instruction, which was never set, becomes
  // "00".
  EXPECT_EQ(l[1].mid(156, 4), QStringLiteral("0300"));
  // Six zeros stand for the discount date, followed by 200 centavos in 13 columns for the discount
  // of 2,00.
  EXPECT_EQ(l[1].mid(173, 19), QStringLiteral("000000") + QStringLiteral("0000000000200"));
}

TEST_F(Banese, Remessa240MatchesGolden) {
  boleto.LayoutRemessa = c240;
  DoisTitulos();
  // The shared title carries its kind in lower case; the 240 golden file is made with it in upper
  // case.
  boleto.ListadeBoletos()[1]->EspecieDoc = QStringLiteral("DMI");
  EXPECT_GOLDEN(QStringLiteral("banese_remessa_240.rem"), LayoutTeste::Remessa(boleto, "a.rem", 5));

  // A second file of the same object numbers its titles from 00001 again,
  // and so does one after a file abandoned before its trailer.
  (void)boleto.Banco().GerarRegistroHeader240(6);
  (void)boleto.Banco().GerarRegistroTransacao240(*boleto.ListadeBoletos()[0]);
  QStringList l = Linhas("b.rem", 7);
  // File header, batch header, three segments for each of two titles, batch trailer and file
  // trailer make ten lines.
  ASSERT_EQ(l.size(), 10);
  // The number in columns 9-13 counts titles and not segments. Index 2 is the first title's
  // segment P, and the second title's comes three lines later at index 5, still with the next
  // number, 00002.
  EXPECT_EQ(l[2].mid(8, 5), QStringLiteral("00001"));
  EXPECT_EQ(l[5].mid(8, 5), QStringLiteral("00002"));
  // The batch trailer counts 8 records, which are its two own lines and the six segments, and then
  // 2 titles. The file trailer counts all 10 lines.
  EXPECT_EQ(l[8].mid(17, 12), QStringLiteral("000008000002"));
  EXPECT_EQ(l[9].mid(23, 6), QStringLiteral("000010"));

  // Interest, discount and fine codes when the values or dates are missing.
  struct Caso {
    const char* nome;
    // Changes the basic title into the one the case is about, before the file is generated.
    std::function<void(TVOZaTitulo&)> Preparar;
    // The segment is an offset from the title's first line (0 is P, 2 is R), and de is the first
    // column compared, counted from 1.
    int segmento, de;
    const char* esperado;
  };
  // The expected strings run over several neighbouring fields. At column 118 a code, an 8-digit
  // date and a 15-digit value are followed by the discount code of column 142. At 221, "1052060"
  // is 1, 05, 2 and 060. A fine without a date gets the day after the due date, so a title due on
  // 20/04 shows 21042025, while a given date is written as it is.
  const std::vector<Caso> casos = {
      {"code 2 without interest", [](TVOZaTitulo& t) { t.SetCodigoMora(QStringLiteral("2")); }, 0, 118,
       "2000000000000000000000000"},
      {"no code, no interest", [](TVOZaTitulo&) {}, 0, 118, "3000000000000000000000000"},
      {"discount without date",
       [](TVOZaTitulo& t) { t.ValorDesconto = Currency::FromRaw(15000); }, 0, 142, "100000000000000000000150"},
      {"fine of 2 % without date", [](TVOZaTitulo& t) { t.PercentualMulta = 2; }, 2, 66, "221042025000000000000200"},
      {"fixed fine", [](TVOZaTitulo& t) {
         t.PercentualMulta = 2;
         t.MultaValorFixo = true;
         t.DataMulta = DiaBanese(2025, 4, 25);
       }, 2, 66, "125042025000000000000200"},
      {"write-off in 10 days", [](TVOZaTitulo& t) { t.DataBaixa = t.Vencimento().addDays(10); }, 0, 221, "3001010"},
      {"no write-off", [](TVOZaTitulo&) {}, 0, 221, "3001060"},
      {"protest with 0 days", [](TVOZaTitulo& t) { t.SetDataProtesto(t.Vencimento()); }, 0, 221, "3001060"},
      {"protest in 5 days", [](TVOZaTitulo& t) { t.SetDataProtesto(t.Vencimento().addDays(5)); }, 0, 221, "1052060"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The list is emptied so that the file holds just this case's title: four header and trailer
    // lines plus P, Q and R, seven in all.
    boleto.ListadeBoletos().Clear();
    TVOZaTitulo& t = Titulo("7", "NF7", Currency(10), DiaBanese(2025, 4, 20));
    t.Sacado.CEP = QStringLiteral("49010-000");
    t.Sacado.NomeSacado = QStringLiteral("Ana");
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    c.Preparar(t);
    const QStringList r = Linhas("c.rem", 8);
    ASSERT_EQ(r.size(), 7);
    // Only as many columns are compared as the expected text has, so unrelated fields of the
    // record can change without breaking a case.
    EXPECT_EQ(r[2 + c.segmento].mid(c.de - 1, qstrlen(c.esperado)), QString::fromLatin1(c.esperado));
  }
}

TEST_F(Banese, ReadsTheReturn400) {
  // The name is made different from the one in the file, so that an unwanted overwrite shows up.
  boleto.Cedente().Nome = QStringLiteral("Outro nome");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("banese_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  // Taken from the file only on request.
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro nome"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // Text fields keep the padding of their columns, here 25 of them and 10 for the document number
  // below.
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("S1").leftJustified(25));
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000012345"));
  EXPECT_EQ(pago.CodigoLiquidacao, QStringLiteral("04"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
  // The record's one occurrence date also fills the credit and write-off dates, so all three
  // agree.
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataBaixa.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(10));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.ValorDocumento(), Currency(100));
  EXPECT_EQ(pago.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(15000));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1001000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(1000));
  // Blank reasons are four "00" and no text.
  EXPECT_EQ(pago.MotivoRejeicaoComando, (QStringList{"00", "00", "00", "00"}));
  EXPECT_TRUE(pago.DescricaoMotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& recusa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(recusa.EspecieDoc, QStringLiteral("99"));
  EXPECT_FALSE(recusa.DataCredito.isValid());
  // A zero reason keeps its place among the codes but adds no text, so four codes give three
  // descriptions and the two lists cannot be matched by index.
  EXPECT_EQ(recusa.MotivoRejeicaoComando, (QStringList{"08", "99", "00", "05"}));
  EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("NOSSO NUMERO INVALIDO"), QStringLiteral("99 - Outros Motivos"),
                         QStringLiteral("CODIGO DE MOVIMENTO INVALIDO")}));
  // 29 is an occurrence of CNAB 240 only.
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
  EXPECT_EQ(boleto.ListadeBoletos()[2]->EspecieDoc, QStringLiteral("LC"));

  boleto.LeCedenteRetorno = true;
  // With the stored document emptied, the number checked below can only have come from the file.
  boleto.Cedente().SetCNPJCPF(QString());
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("banese_retorno_400.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("MERCADO SERGIPE LTDA"));
  EXPECT_EQ(SomenteNumeros(boleto.Cedente().CNPJCPF()), QStringLiteral("11444777000161"));
}

TEST_F(Banese, ReadsTheReturn240) {
  boleto.Cedente().Nome = QStringLiteral("Outro nome");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("banese_retorno_240.ret")));
  // SetUp chose c400, so this value shows that reading the file switched the layout.
  EXPECT_EQ(boleto.LayoutRemessa, c240);
  EXPECT_EQ(boleto.NumeroArquivo, 9);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 4, 21));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro nome"));
  // The U before any T gives no title.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000012345"));
  // No SeuNumero in the file: the nosso número in its place.
  EXPECT_EQ(pago.SeuNumero, pago.NossoNumero());
  EXPECT_EQ(pago.NumeroDocumento, pago.NossoNumero());
  EXPECT_EQ(pago.Liquidacao.Banco, 104);
  EXPECT_EQ(pago.Liquidacao.Agencia, QStringLiteral("01234"));
  EXPECT_EQ(pago.CodigoLiquidacao, QStringLiteral("06"));
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, QStringLiteral("Internet Banking"));
  EXPECT_EQ(pago.Liquidacao.FormaPagto, QStringLiteral("Dinheiro"));
  EXPECT_EQ(pago.Sacado.NomeSacado.trimmed(), QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(pago.ValorDocumento(), Currency(100));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(1000));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(1001000));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1001000));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 23));
  const TVOZaTitulo& recusa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusa.Liquidacao.Banco, 47);
  EXPECT_EQ(recusa.SeuNumero, QStringLiteral("S2"));
  // Codes are kept as the file writes them, "5" as well as "08", while their texts are found by
  // numeric value.
  EXPECT_EQ(recusa.MotivoRejeicaoComando, (QStringList{"5", "08"}));
  EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("CODIGO DE MOVIMENTO INVALIDO"), QStringLiteral("NOSSO NUMERO INVALIDO")}));
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo, toRetornoOcorrenciasDoSacado);
  EXPECT_EQ(boleto.ListadeBoletos()[2]->SeuNumero, QStringLiteral("000000002"));

  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("banese_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("MERCADO SERGIPE LTDA"));
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123459"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

// Every code of the table reads as its kind and back, with its text; the
// four codes of CNAB 240 only; the reasons by kind.
TEST_F(Banese, OccurrenceTables) {
  TVOZaBanco& b = boleto.Banco();
  const std::vector<int> comuns = {2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 17, 19, 20, 21, 22, 23,
                                   24, 25, 26, 27, 28, 30, 40, 42, 43, 51, 52, 53, 98, 99};
  // These codes have a meaning only while the component is set to CNAB 240.
  const std::vector<int> so240 = {29, 33, 34, 35};
  for (TVOZaLayoutRemessa layout : {c400, c240}) {
    // The lookups read the layout from the component, so it has to be set before the tables are
    // asked.
    boleto.LayoutRemessa = layout;
    std::vector<int> codigos = comuns;
    if (layout == c240) codigos.insert(codigos.end(), so240.begin(), so240.end());
    // Going from code to kind and back to the same code also proves that no two codes of a layout
    // share one kind.
    for (int codigo : codigos) {
      SCOPED_TRACE(codigo);
      const TVOZaTipoOcorrencia t = b.CodOcorrenciaToTipo(codigo);
      EXPECT_NE(t, toRetornoOutrasOcorrencias);
      EXPECT_EQ(b.TipoOCorrenciaToCod(t), NumeroComZeros(codigo, 2));
      EXPECT_TRUE(b.TipoOcorrenciaToDescricao(t).startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-')));
    }
  }
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.CodOcorrenciaToTipo(33), toRetornoOutrasOcorrencias);
  // A kind with no code in the current layout falls back to "02". The description is found through
  // that code, which is why the catch-all kind below reads as a confirmed entry.
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoOcorrenciasDoSacado), QStringLiteral("02"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06-Liquidação"));

  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // Three outcomes are covered: a listed text, the numbered "Outros Motivos" for an unlisted
  // reason of a kind that has a list, and an empty text for a kind that has none. The texts must
  // match letter for letter.
  for (const Motivo& m : {Motivo{toRetornoBaixado, 15, "TITULO EXCLUIDO"}, Motivo{toRetornoBaixado, 5, "05 - Outros Motivos"},
                          Motivo{toRetornoLiquidado, 8, "EM CARTÓRIO"},
                          Motivo{toRetornoTarifaOcorrencias, 2, "TAFIFA DE MANUTENÇÃO DE TITULO VENCIDA"},
                          Motivo{toRetornoRegistroRecusado, 11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"},
                          Motivo{toRetornoEntradaRejeitadaCarne, 68, "DEBITO AUTOMATICO AGENDADO"},
                          Motivo{toRetornoTituloEmSer, 1, ""}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
  EXPECT_EQ(Layout().CodigoLiquidacao_Descricao(2), QString::fromUtf8("Casa Lotérica"));
  EXPECT_EQ(Layout().CodigoLiquidacao_Descricao(8), QString::fromUtf8("Em Cartório"));
  EXPECT_EQ(Layout().CodigoLiquidacao_Descricao(9), QString());
}

TEST_F(Banese, BadReturnsChangeNothing) {
  // A copy by value, so that it keeps the old data whatever a reading does to the component's own
  // beneficiary.
  const TVOZaCedente antes = boleto.Cedente();
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().Nome, antes.Nome);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), antes.CNPJCPF());
    EXPECT_EQ(boleto.Cedente().Conta(), antes.Conta());
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBanese);
  };
  const char* f400 = "banese_retorno_400.ret";
  const char* f240 = "banese_retorno_240.ret";
  // A row gives the sample file, a line counted from 0, a column counted from 1, the text written
  // there and a part of the expected message. Line index 2 is therefore reported as "Linha 3". A
  // row with a file but no text cuts the line, and one with no file at all stands for an empty
  // return.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank (400)", f400, 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another beneficiary (400)", f400, 1, 4, "11222333000181", "CNPJ\\CPF do arquivo inválido"},
      {"another account (400)", f400, 0, 27, "00099999999", "Agencia\\Conta do arquivo inválido"},
      {"a cut line (400)", f400, 2, 0, nullptr, "Linha 3"},
      {"letters in a value (400)", f400, 1, 156, "00000100X0", "posições 156-165"},
      {"another bank (240)", f240, 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"another beneficiary (240)", f240, 1, 19, "011222333000181", "CNPJ"},
      {"another account (240)", f240, 0, 59, "54321", "Conta"},
      {"letters in a reason of W (240)", f240, 6, 29, "X8", "posições 29-30"},
      {"an empty file", nullptr, 0, 0, nullptr, "está vazio"},
  }, nadaMudou);
}

}  // namespace
