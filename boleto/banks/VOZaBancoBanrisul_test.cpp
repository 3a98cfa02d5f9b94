/*
 * Exercises the Banrisul layout through a TVOZaBoleto whose clock, folder and beneficiary are
 * fixed, so the files it writes can be compared with stored ones. Remittance tests build titles,
 * generate a file, compare it with the stored file and then look at the titles, because generation
 * writes instruction codes back into them. Return tests load a stored file, often with one field
 * altered, and check either the titles read or the refusal text. Other tests call the layout
 * directly for key digits, bar codes, single records and code tables. Several results depend on
 * LayoutRemessa, so it is set before the calls that need CNAB 240.
 */
#include "boleto/banks/VOZaBancoBanrisul.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "boleto/engine/VOZaCNAB.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaBanrisul(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Raised by the CNAB 240 title record when instruction 2 holds a value such as "3". An empty or
// blank instruction passes, as do "0", "1" and "2".
const QString kBaixaIncorreta = QString::fromUtf8("Código de Baixa/Devolução informado incorretamente!");

// Agency 1102, beneficiary code 123456789, account 1234567-8, on 7 March
// 2025 at 10:20:30.
class Banrisul : public ::testing::Test {
 protected:
  // A failed ASSERT here stops the test before its body runs, so no remittance is attempted
  // without a folder to hold it.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The remittances are compared byte for byte, so the component must take its time from the
    // fixture and not from the system clock. The lambda captures the fixture itself and reads
    // agora at each call.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBanrisul);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1102"));
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.CodigoCedente = QStringLiteral("123456789");
    c.Convenio = QStringLiteral("123456");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked and holds only while SetUp selects cobBanrisul. The first test confirms
  // the real type with a dynamic_cast.
  TVOZaBanrisul& Banco() { return static_cast<TVOZaBanrisul&>(boleto.Banco().BancoClass()); }
  // Title 1: nosso número 16, 150,00 due on 10 March, a 2,5 % fine, a
  // person in Porto Alegre.  Title 2: nosso número 265, 20,50 due on
  // 10 April, protest 5 days later, a company.
  TVOZaTitulo& Primeiro() {
    // Each call adds another title to the list, so a test calls this once and keeps the reference.
    // A second call would put a second title in the remittance and change its totals.
    TVOZaTitulo& t = Titulo("16", "NF1", DiaBanrisul(2025, 3, 10), Currency(150));
    t.PercentualMulta = 2.5;
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Complemento = QStringLiteral("ap 1");
    t.Sacado.Bairro = QStringLiteral("Centro");
    return t;
  }
  TVOZaTitulo& Segundo() {
    // FromRaw counts ten-thousandths: 205000 is 20,50. The plain Currency constructor takes whole
    // units, so Currency(150) is 150,00.
    TVOZaTitulo& t = Titulo("265", "NF2", DiaBanrisul(2025, 4, 10), Currency::FromRaw(205000));
    t.Aceite = atSim;
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas");
    return t;
  }
  TVOZaTitulo& Titulo(const char* nn, const char* doc, const QDateTime& venc, Currency valor) {
    // The list of the component holds the title and the tests keep only references. They go on
    // using earlier titles after adding new ones, so adding a title must not move those already
    // there.
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaBanrisul(2025, 3, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010-000");
    return t;
  }
  QByteArray Remessa(const char* nome, int numero) { return LayoutTeste::Remessa(boleto, nome, numero); }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  static QStringList Linhas(const char* arquivo) { return LayoutTeste::Linhas(arquivo); }
  static QByteArray Juntar(const QStringList& linhas) { return LayoutTeste::Juntar(linhas); }
  QTemporaryDir pasta;
  // Declared before boleto, and so destroyed after it: the clock lambda stored in boleto reads
  // this member.
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Banrisul, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBanrisul*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 41);
  EXPECT_EQ(b.Digito(), 8);
  EXPECT_EQ(b.Nome(), QStringLiteral("Banrisul"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 8);
  EXPECT_EQ(b.TamanhoConta(), 7);
  EXPECT_EQ(b.TamanhoCarteira(), 1);
  EXPECT_EQ(b.CodigosMoraAceitos(), QStringLiteral("01"));
  EXPECT_EQ(b.OrientacoesBanco(),
            QStringList{QStringLiteral("SAC       BANRISUL - 0800 646 1515\r\nOUVIDORIA BANRISUL - 0800 644 2200")});
  // The number is given as "16" and held with zeros up to the maximum of 8 digits, the form the
  // check digits and the bar code use.
  EXPECT_EQ(Primeiro().NossoNumero(), QStringLiteral("00000016"));
}

TEST_F(Banrisul, AsbaceDigitsNossoNumeroAndBeneficiaryFields) {
  struct Caso {
    const char *chave, *digitos;
  };
  // For 00000001 the first digit uses weights 2 and 1 from the right: 1 x 2 = 2, and 10 - 2 = 8.
  // The second uses weights 2 to 7 over the key plus that digit: 8 x 2 + 1 x 3 = 19, remainder 8
  // by 11, and 11 - 8 = 3. For 00000016 the first digit is 6 and the sum 34 leaves 1; with 7 the
  // sum is 36, remainder 3, giving 8. For 00000265 the 9 gives 67, remainder 1; with 0 the sum is
  // 49, remainder 5, giving 6.
  for (const Caso& c : {Caso{"00000001", "83"}, Caso{"12345678", "25"},
                        Caso{"00000016", "78"},   // remainder 1: the first digit 6 is raised to 7
                        Caso{"00000265", "06"},   // remainder 1: the first digit 9 wraps to 0
                        Caso{"", "00"}}) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(Banco().CalculaDigitosChaveASBACE(QString::fromLatin1(c.chave)), QString::fromLatin1(c.digitos));
    // The same routine serves every ASBACE bank from the engine.
    EXPECT_EQ(VOZaCNAB::DigitosASBACE(QString::fromLatin1(c.chave)), QString::fromLatin1(c.digitos));
  }
  // A letter inside the key raises an error instead of being skipped or counted as zero.
  EXPECT_FALSE(MensagemErro([&] { Banco().CalculaDigitosChaveASBACE(QStringLiteral("12A4")); }).isEmpty());

  TVOZaTitulo& t = Primeiro();
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("00000016.78"));
  // A title without a nosso número is still shown in full: zeros fill the 8 digits, and the check
  // digits of an all-zero number are 00.
  TVOZaTitulo& vazio = Titulo("", "X", DiaBanrisul(2025, 3, 10), Currency(1));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(vazio), QStringLiteral("00000000.00"));

  // Nine characters of code shown; an agency digit only when there is one.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1102/123456.7.89"));
  boleto.Cedente().AgenciaDigito = QStringLiteral("3");
  // The agency digit appears after a hyphen and the beneficiary code keeps its grouping of six,
  // one and two characters.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1102-3/123456.7.89"));
}

TEST_F(Banrisul, BarCodeAndDigitableLine) {
  TVOZaTitulo& t = Primeiro();
  struct Caso {
    TVOZaResponEmissao emissao;
    const char* produto;
  };
  // The first digit of the free field follows who issues the slip: 2 when the beneficiary does, 1
  // for the three cases where the bank does.
  for (const Caso& c : {Caso{tbCliEmite, "2"}, Caso{tbBancoEmite, "1"}, Caso{tbBancoReemite, "1"},
                        Caso{tbBancoPreEmite, "1"}}) {
    SCOPED_TRACE(c.produto);
    boleto.Cedente().ResponEmissao = c.emissao;
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("0419"));
    // The value takes ten digits in centavos from index 9, after the bank, the currency digit, the
    // check digit and the four-digit due date factor: 150,00 is 0000015000.
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000015000"));
    // P, "1", agency, the code's first 7 digits, nosso número, "40" and the
    // key's ASBACE digits.
    const QString chave = QString::fromLatin1(c.produto) + QStringLiteral("1110212345670000001640");
    // The key has 1 + 1 + 4 + 7 + 8 + 2 = 23 digits; its two check digits make the 25 of the free
    // field, which runs from index 19 to the end of the 44.
    EXPECT_EQ(cb.mid(19), chave + VOZaCNAB::DigitosASBACE(chave));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  // Values whose modulus-11 digit would be 0, 10 or 11 are written 1: the
  // independent checker agrees on every one of a run of values.
  int uns = 0;
  // The value moves from 1,00 to 1,59 one centavo at a time, which changes the sum behind the
  // check digit at index 4. The count after the loop makes sure the run met a digit 1 at least
  // once.
  for (int centavos = 100; centavos < 160; ++centavos) {
    t.SetValorDocumento(Currency::FromRaw(centavos * 100));
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
    uns += cb.mid(4, 1) == QLatin1String("1");
  }
  EXPECT_GT(uns, 0);
}

// ---- CNAB 400 ----

// Title 1 without protest: instruction 1 becomes "23" and stays; its fine
// of 2,5 % is 025 with instruction 2 "18"; interest 120 days after the due
// date writes 12.  Title 2: a write-off of the wallet "C", protest 5 days
// after the due date (instruction "09"), a negative interest value (blank)
// and a dated discount.
TEST_F(Banrisul, Remessa400MatchesTheHandMadeFile) {
  TVOZaTitulo& t1 = Primeiro();
  t1.Instrucao1 = QStringLiteral("05");
  t1.DataMoraJuros = DiaBanrisul(2025, 7, 8);
  t1.Mensagem = {QStringLiteral("Nao receber apos vencimento"), QStringLiteral("segunda linha")};
  TVOZaTitulo& t2 = Segundo();
  t2.CaracTitulo = tcVinculada;
  t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t2.SetDataProtesto(DiaBanrisul(2025, 4, 15));
  t2.ValorMoraJuros = Currency(-1);
  t2.ValorDesconto = Currency(5);
  t2.DataDesconto = DiaBanrisul(2025, 4, 1);
  t2.Sacado.CEP = QStringLiteral("90.010-000");
  const QByteArray arquivo = Remessa("banrisul400.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("banrisul_remessa_400.rem"), arquivo);
  // Generating the record changes the title: the "05" it came with is replaced, and the
  // instruction for the fine and the interest code are filled in. Code that sends the same title
  // again starts from these values.
  EXPECT_EQ(t1.Instrucao1, QStringLiteral("23"));
  EXPECT_EQ(t1.Instrucao2, QStringLiteral("18"));
  EXPECT_EQ(t1.CodigoMora(), QStringLiteral("0"));
  EXPECT_EQ(t2.Instrucao1, QStringLiteral("09"));
  // Title 2 has no fine, so its second instruction stays empty.
  EXPECT_TRUE(t2.Instrucao2.isEmpty());

  // No fine: three blanks; no interest value: twelve zeros; a second
  // remittance totals only its own titles.
  t1.PercentualMulta = 0;
  t2.ValorMoraJuros = Currency();
  const QList<QByteArray> l = Remessa("banrisul400b.rem", 8).split('\n');
  EXPECT_EQ(l[1].mid(321, 3), "   ");
  EXPECT_EQ(l[2].mid(161, 12), "000000000000");
  // The trailer holds 150,00 + 20,50 = 170,50 in centavos. A total carried over from remittance 7
  // would give 341,00 here.
  EXPECT_EQ(l[3].mid(27, 13), "0000000017050");
}

// ---- CNAB 240 ----

// Title 1: a fine (segment R), protest 5 days after the due date, interest
// without date, a discount without date.  Title 2: interest dated, written
// off 10 days after the due date, no protest, no fine.
TEST_F(Banrisul, Remessa240MatchesTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Primeiro();
  t1.PercentualMulta = 2;
  t1.DataMulta = DiaBanrisul(2025, 3, 11);
  t1.SetDataProtesto(DiaBanrisul(2025, 3, 15));
  t1.ValorMoraJuros = Currency::FromRaw(5000);
  t1.ValorDesconto = Currency(5);
  TVOZaTitulo& t2 = Segundo();
  t2.CaracTitulo = tcCaucionada;
  t2.OcorrenciaOriginal.Tipo = toRemessaProtestar;
  t2.DataMoraJuros = DiaBanrisul(2025, 4, 11);
  t2.ValorMoraJuros = Currency::FromRaw(1000);
  t2.DataBaixa = DiaBanrisul(2025, 4, 20);
  const QByteArray arquivo = Remessa("banrisul240.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("banrisul_remessa_240.rem"), arquivo);
  // The write-off instruction is settled while the record is built: a blank for title 1, which has
  // no write-off date, and "1" for title 2, which has one.
  EXPECT_EQ(t1.Instrucao2, QStringLiteral(" "));
  EXPECT_EQ(t2.Instrucao2, QStringLiteral("1"));
  // Title 1 wrote a segment R, yet the count is back at 0 once the file is complete, so the next
  // remittance starts clean.
  EXPECT_EQ(Banco().QuantidadeSegmentoR(), 0);

  // n titles with m fines: 2n + m + 4 records; a remittance stopped by a
  // refused title leaves no segment R counted for the next one.
  TVOZaTitulo& t3 = Titulo("300", "NF3", DiaBanrisul(2025, 5, 10), Currency(10));
  t3.Sacado.NomeSacado = QStringLiteral("Terceiro");
  t3.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  t3.PercentualMulta = 1;
  t3.Instrucao2 = QStringLiteral("3");
  // The refused title is the last one. Title 1 has already passed with its segment R by then,
  // which is the count that must not leak into the next file.
  EXPECT_EQ(MensagemErro([&] { Remessa("banrisul240b.rem", 8); }), kBaixaIncorreta);
  // The refusal leaves the instruction as the caller set it, so it can be corrected and the
  // remittance repeated.
  EXPECT_EQ(t3.Instrucao2, QStringLiteral("3"));
  t3.Instrucao2 = QStringLiteral("2");
  t2.PercentualMulta = 1;
  const QList<QByteArray> l = Remessa("banrisul240c.rem", 8).split('\n');
  // The file ends with a line break, so split gives one empty piece too many. With three titles,
  // each now with a fine, the records are 6 + 3 + 4 = 13.
  ASSERT_EQ(l.size() - 1, 2 * 3 + 3 + 4);
  // The batch trailer counts its own two records with the segments, 9 + 2 = 11, followed by the 3
  // titles. The file trailer on the next line counts all 13.
  EXPECT_EQ(l[l.size() - 3].mid(17, 12), "000011000003");
  EXPECT_EQ(l[l.size() - 2].mid(23, 6), "000013");
  EXPECT_EQ(l[9].mid(8, 6), "00008Q");
}

TEST_F(Banrisul, Segment240FieldsAsHeldKeepTheirWidth) {
  boleto.LayoutRemessa = c240;
  boleto.Cedente().AgenciaDigito = QStringLiteral("12");
  boleto.Cedente().ContaDigito = QString();
  TVOZaTitulo& t = Primeiro();
  t.Sacado.UF = QStringLiteral("R");
  // The header comes first because it starts the segment R count that the title record then adds
  // to.
  Banco().GerarRegistroHeader240(1);
  const QStringList s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
  ASSERT_EQ(s.size(), 3);
  for (const QString& r : s) EXPECT_EQ(r.size(), 240);
  // Fields of fixed width are cut or filled: the agency digit "12" gives only its "1", the missing
  // account digit gives a blank, and the state "R" gets a blank after it. Otherwise every later
  // field would shift.
  EXPECT_EQ(s[0].mid(22, 1), QStringLiteral("1"));
  EXPECT_EQ(s[0].mid(35, 1), QStringLiteral(" "));
  EXPECT_EQ(s[1].mid(151, 2), QStringLiteral("R "));
  EXPECT_EQ(Banco().QuantidadeSegmentoR(), 1);
  // The header starts every count again.
  Banco().GerarRegistroHeader240(2);
  EXPECT_EQ(Banco().QuantidadeSegmentoR(), 0);
  // Instruction 2 "0", "1", "2" are sent; another stops the title.
  for (const char* i2 : {"0", "1", "2"}) {
    t.Instrucao2 = QString::fromLatin1(i2);
    // Index 223 lies in the first of the joined records, as each has 240 characters.
    EXPECT_EQ(Banco().GerarRegistroTransacao240(t).mid(223, 1), QString::fromLatin1(i2));
  }
  t.Instrucao2 = QStringLiteral("3");
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }), kBaixaIncorreta);

  // A record that cannot be built leaves the title and the count as they
  // were, in both layouts.
  t.Instrucao2.clear();
  // Sixteen digits are wider than the registration field of either layout. The instruction was
  // emptied first so that a value written before the failure would show.
  t.Sacado.CNPJCPF = QStringLiteral("1234567890123456");
  // Earlier calls in this test have already added segments R, so the count is compared with its
  // value at this point and not with 0.
  const int r = Banco().QuantidadeSegmentoR();
  EXPECT_TRUE(MensagemErro([&] { Banco().GerarRegistroTransacao240(t); }).contains(QStringLiteral("não cabe")));
  EXPECT_TRUE(t.Instrucao2.isEmpty());
  EXPECT_EQ(Banco().QuantidadeSegmentoR(), r);
  QStringList lista;
  EXPECT_TRUE(MensagemErro([&] { Banco().GerarRegistroTransacao400(t, lista); }).contains(QStringLiteral("não cabe")));
  // A successful CNAB 400 record fills both instructions and the interest code, so these checks
  // hold only if the title is changed after the whole record has been built.
  EXPECT_TRUE(lista.isEmpty());
  EXPECT_TRUE(t.Instrucao1.isEmpty());
  EXPECT_TRUE(t.Instrucao2.isEmpty());
  EXPECT_TRUE(t.CodigoMora().isEmpty());
}

// ---- Returns ----

TEST_F(Banrisul, Retorno400) {
  Ler(testsupport::ReadTestData(QStringLiteral("banrisul_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000016"));
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06-Liquidação Normal"));
  // The CNAB 400 reader keeps the ten characters of the field with their blanks; the CNAB 240
  // reader gives "NF1" for the same title.
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1       "));
  EXPECT_EQ(t1.SeuNumero, t1.NumeroDocumento);
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  // In ten-thousandths, 1475000 is 147,50; the charge above is 2,50 and the interest below 0,50.
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1475000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());
  // Refused with the motives 08 and 45; the blank pair is skipped.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{"08", "45"}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("08-Nosso Número inválido"),
                         QString::fromUtf8("45-Nome do Pagador inválido ou alteração do Pagador não permitida")}));
  // "AB" is no CNAB 400 code.
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
  // A title whose due date gives no valid date is still read and stays in the list.
  EXPECT_FALSE(boleto.ListadeBoletos()[2]->Vencimento().isValid());
}

TEST_F(Banrisul, Retorno400ThreeDigitAgencyAndBeneficiaryFromTheFile) {
  // Agency 102 and code 123456789: twelve digits, read one position earlier.
  QStringList l = Linhas("banrisul_retorno_400.ret");
  // The field normally holds four agency digits and nine of the code. Here it holds 3 + 9 digits
  // and a closing blank, and agency 102 must match the beneficiary's 0102.
  l[0].replace(26, 13, QStringLiteral("102123456789 "));
  boleto.Cedente().SetAgencia(QStringLiteral("0102"));
  Ler(Juntar(l));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));  // kept: the file is not read for it

  boleto.LeCedenteRetorno = true;
  Ler(testsupport::ReadTestData(QStringLiteral("banrisul_retorno_400.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("1102"));
  // The beneficiary code in the header becomes the account. The CNPJ and the account digit set by
  // the fixture are emptied, so taking the beneficiary from a CNAB 400 file replaces it and does
  // not merge the two.
  EXPECT_EQ(c.Conta(), QStringLiteral("123456789"));
  EXPECT_TRUE(c.CNPJCPF().isEmpty());
  EXPECT_TRUE(c.ContaDigito.isEmpty());
}

TEST_F(Banrisul, Retorno240) {
  Ler(testsupport::ReadTestData(QStringLiteral("banrisul_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 8));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // Kind 06 has a different text in each layout: here "06–Liquidação" with an en dash, under CNAB
  // 400 "06-Liquidação Normal" with a hyphen.
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06–Liquidação"));
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("00000016"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("1"));
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1"));
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("NF1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.Sacado.Pessoa, pFisica);
  EXPECT_EQ(t1.Sacado.CNPJCPF, QStringLiteral("12345678909"));
  EXPECT_EQ(t1.Sacado.NomeSacado, QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1475000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoEmTransito);
  EXPECT_EQ(t2.Sacado.Pessoa, pJuridica);
  EXPECT_EQ(t2.Sacado.CNPJCPF, QStringLiteral("11444777000161"));
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t3.MotivoRejeicaoComando, (QStringList{"08", "45"}));

  // Taken from the file only when asked to.
  boleto.LeCedenteRetorno = true;
  // Starts from an empty beneficiary, so each value checked below must come from the file and
  // cannot be left over from SetUp.
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("banrisul_retorno_240.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // The agreement keeps its leading zeros as in the file, while the agency and the account come
  // without any.
  EXPECT_EQ(c.Convenio, QStringLiteral("0000000123456"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("1102"));
  EXPECT_EQ(c.Conta(), QStringLiteral("1234567"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("8"));
  EXPECT_EQ(c.TipoInscricao, pJuridica);
}

TEST_F(Banrisul, AFailedPairReadsNothing) {
  QStringList l = Linhas("banrisul_retorno_240.ret");
  l[5].replace(13, 1, QStringLiteral("X"));  // the U of the second title
  // A title already in the list before reading is gone after the failure too: the list ends empty,
  // without the first title of the file, although its own pair was good.
  boleto.CriarTituloNaLista();
  const QString erro = MensagemErro([&] { Ler(Juntar(l)); });
  EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Não foi possível realizar a leitura do arquivo de retorno \"ret.txt\" do(a) BANRISUL")))
      << erro.toStdString();
  // The message for a pair gives the line indexes from 0, while the one for a cut line counts from
  // 1.
  EXPECT_TRUE(erro.contains(QStringLiteral(" - Linhas 4 e 5"))) << erro.toStdString();
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// Files that are refused: nothing is read and the beneficiary stays.
TEST_F(Banrisul, BadReturnFilesChangeNothing) {
  // Each row gives the file, the line index from 0, the column from 1, the text put there and a
  // part of the expected message. Column 0 without a text stands for a cut line, and no file for
  // an empty one. The blank rows show that a missing code or CNPJ counts as a mismatch and does
  // not pass as unknown.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "banrisul_retorno_400.ret", 0, 77, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"another agency", "banrisul_retorno_400.ret", 0, 27, "1103", "Agência\\Conta do arquivo inválido"},
      {"another code", "banrisul_retorno_400.ret", 0, 31, "123456780", "Agência\\Conta do arquivo inválido"},
      {"blank code", "banrisul_retorno_400.ret", 0, 31, "         ", "Agência\\Conta do arquivo inválido"},
      {"letters in a value", "banrisul_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "banrisul_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: another bank", "banrisul_retorno_240.ret", 0, 1, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"240: another CNPJ", "banrisul_retorno_240.ret", 0, 19, "11444777000161", "não corresponde"},
      {"240: blank CNPJ", "banrisul_retorno_240.ret", 0, 19, "              ", "não corresponde"},
      {"240: another agency", "banrisul_retorno_240.ret", 1, 55, "1103", "não correspondem"},
      {"240: another account", "banrisul_retorno_240.ret", 1, 65, "7654321", "não correspondem"},
      {"240: letters in a value", "banrisul_retorno_240.ret", 2, 82, "00000000001X000", "Linhas 2 e 3"},
      {"240: cut line", "banrisul_retorno_240.ret", 3, 0, nullptr, "Linha 4"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("1102"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBanrisul);
  });
  // The layout's own answer to a file of another bank.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l400 = Linhas("banrisul_retorno_400.ret");
  l400[0].replace(76, 3, QStringLiteral("237"));
  // The same altered bank code gives another message when the file goes through the component;
  // this one comes from the layout itself.
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l400); }),
            QString::fromUtf8("\"ret.txt\" não é um arquivo de retorno do(a) BANRISUL"));
}

// ---- Codes ----

TEST_F(Banrisul, OccurrenceAndMotiveTables) {
  TVOZaBanrisul& b = Banco();
  struct Ocorrencia {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* descricao;
  };
  // One number can mean different kinds by layout: 4 is a wallet transfer under CNAB 240 and a
  // write-off under CNAB 400. The kind 999 is the in-transit one in both, but only CNAB 240 has
  // its "AB" text.
  for (const Ocorrencia& o : {
           Ocorrencia{c240, 4, toRetornoTransferenciaCarteira, "04–Reembolso e Transf. ou Transf. de Carteira"},
           Ocorrencia{c400, 4, toRetornoBaixaLiquidadoEdital, "04-Baixa de Título Liquidado por Edital"},
           Ocorrencia{c400, 46, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custo"},
           Ocorrencia{c240, 46, toRetornoOutrasOcorrencias, "02–Entrada Confirmada"},
           Ocorrencia{c240, 999, toRetornoEmTransito, "AB – Cobrança a Creditar (em trânsito)*"},
           Ocorrencia{c400, 999, toRetornoEmTransito, "Outras ocorrências"},
           Ocorrencia{c400, 2, toRetornoRegistroConfirmado, "02–Confirmação de entrada"},
           Ocorrencia{c400, 69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
       }) {
    SCOPED_TRACE(o.codigo);
    // The tables look at the layout on each call, so it must be set before the code is translated.
    boleto.LayoutRemessa = o.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.tipo);
    // 46 under CNAB 400: the kind's code is the CNAB 400 one, 46.
    if (o.layout == c400 && o.codigo == 46) {
      EXPECT_EQ(b.TipoOCorrenciaToCod(o.tipo), QStringLiteral("46"));
      EXPECT_EQ(b.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8("46-Fornecimento de Formulário Pré-Impresso"));
      continue;
    }
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao));
  }
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoEmTransito), QStringLiteral("999"));
  // Under CNAB 240 a kind without a code of its own falls back to 02, which is why the unknown 46
  // above is described as a confirmed entry.
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoAlteracaoDadosRejeitados), QStringLiteral("30"));
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(16), toRemessaAlterarNumeroDiasProtesto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(31), toRemessaRegistrar);

  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    const char *codigo, *texto;
  };
  // The kind chooses the table before the motive is looked up: "AA" is a payment for a write-off
  // and a form fee for a tariff debit. A number with no text keeps its digits, as in "07 - Outros
  // Motivos", and "AB", which is no number, becomes 00.
  for (const Motivo& m : {
           Motivo{toRetornoBaixado, "AA", "Baixa por pagamento"},
           Motivo{toRetornoBaixado, "00", "00 - Outros Motivos"},
           Motivo{toRetornoBaixado, "12", "Decurso prazo - cliente"},
           Motivo{toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
           Motivo{toRetornoDebitoTarifas, "11", "Reservado"},
           Motivo{toRetornoLiquidadoAposBaixaOuNaoRegistro, "08", "Em Cartório"},
           Motivo{toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
           Motivo{toRetornoRegistroRecusado, "AB", "00 - Outros Motivos"},
           Motivo{toRetornoRegistroRecusado, "07", "07 - Outros Motivos"},
           Motivo{toRetornoRegistroRecusado, "63", "63-Entrada de título já cadastrado"},
           Motivo{toRetornoTituloEmSer, "97", "Título em cartório"},
           Motivo{toRetornoProtestado, "01", "01 - Outros Motivos"},
       }) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, QString::fromLatin1(m.codigo)), QString::fromUtf8(m.texto));
  }
  // Every rejection motive listed has a text beginning with its number.
  for (int codigo : {1, 2, 4, 5, 8, 9, 10, 15, 16, 17, 18, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34, 37, 38,
                     39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 54, 57, 58, 59, 60, 62, 63, 79, 80, 81, 83,
                     84, 86})
    EXPECT_TRUE(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, NumeroComZeros(codigo, 2))
                    .startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-')))
        << codigo;
}

}  // namespace
