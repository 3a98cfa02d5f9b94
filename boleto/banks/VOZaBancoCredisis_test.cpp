/*
 * Drives the layout through a TVOZaBoleto that a fixture sets up afresh for each test: a fixed
 * clock, a temporary folder and one registered beneficiary. Choosing the billing kind creates the
 * layout object, and LayoutRemessa then selects between CNAB 400 and CNAB 240 for the records and
 * the code tables. Remittances are compared whole with golden files, then cut into lines to check
 * single fields; returns come from test data and are checked on the titles they leave in the list.
 * Cuts by mid() count from 0, while positions in comments and error texts count from 1, so mid(40,
 * 6) is positions 41-46.
 */
#include "boleto/banks/VOZaBancoCredisis.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Takes year, month, day, the reverse of the dd/mm order used in the comments: DiaCredisis(2025,
// 4, 10) is 10/04/2025 at midnight.
QDateTime DiaCredisis(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A cooperative's member (CNPJ 11.444.777/0001-61) of agency 0101-5,
// account 12345678-9, agreement 123456, on 7 March 2025.
class Credisis : public ::testing::Test {
 protected:
  // Sets the state that the tests start from. A test that needs CNAB 240, another agreement or
  // another name changes it after this has run, and the change ends with the fixture.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda captures the fixture and reads agora when it is called, so generated dates and
    // times stay the same from run to run. Without it the golden files would match on one day
    // only.
    boleto.Relogio = [this] { return agora; };
    // Selects the layout object. Layout() and the expected sizes depend on it, so it has to come
    // before anything that asks the bank for a number or a record.
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobCrediSIS);
    boleto.LayoutRemessa = c400;
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Cooperativa Sul Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.SetAgencia(QStringLiteral("0101"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    c.Convenio = QStringLiteral("123456");
    boleto.DirArqRemessa = pasta.path();
  }
  // The reference form of dynamic_cast throws std::bad_cast if another layout is selected, so a
  // wrong setup fails at once. The cast is needed for MontarNossoNumeroConvenio, which this class
  // declares itself and does not override from the base.
  TVOZaBancoCredisis& Layout() { return dynamic_cast<TVOZaBancoCredisis&>(boleto.Banco().BancoClass()); }
  // Adds the title to the boleto's own list and returns a reference to that entry, not a copy.
  // Titles pile up in call order, so tests can also reach them as ListadeBoletos()[0], [1] and so
  // on. A test that wants a single title calls Clear() first and must not use older references
  // afterwards.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor, const QDateTime& vencimento) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(n);
    t.DataDocumento = DiaCredisis(2025, 3, 1);
    t.SetVencimento(vencimento);
    t.SetValorDocumento(valor);
    return t;
  }
  // Title A: wallet 1, species DMI, protest four days after the due date,
  // interest 0,10 from 11/04 (also the fine's date), a 2 % fine, discount
  // 2,00 until 05/04, a person.  Title B: wallet 31, a write-off order, no
  // protest, a discount without date, a company with a complement.
  void DoisTitulos() {
    TVOZaTitulo& a = Titulo("123", "NF1", Currency(100), DiaCredisis(2025, 4, 10));
    a.SeuNumero = QStringLiteral("S1");
    a.SetCarteira(QStringLiteral("1"));
    a.EspecieDoc = QStringLiteral("DMI");
    a.Aceite = atSim;
    // Four days after the due date of 10/04. In the CNAB 400 table below, four days without a
    // preset instruction give instruction 04 and a blank day field.
    a.SetDataProtesto(DiaCredisis(2025, 4, 14));
    // Raw Currency units are ten-thousandths: 1000 is 0,10, 15000 is 1,50 and 1001000 is 100,10.
    a.ValorMoraJuros = Currency::FromRaw(1000);
    a.DataMoraJuros = DiaCredisis(2025, 4, 11);
    a.PercentualMulta = 2;
    a.ValorDesconto = Currency(2);
    a.DataDesconto = DiaCredisis(2025, 4, 5);
    a.Mensagem = {QStringLiteral("Pagar ate o vencimento")};
    a.Sacado.Pessoa = pFisica;
    a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    a.Sacado.Logradouro = QStringLiteral("Rua A");
    a.Sacado.Numero = QStringLiteral("10");
    a.Sacado.Bairro = QStringLiteral("Centro");
    a.Sacado.CEP = QStringLiteral("49010-000");
    a.Sacado.Cidade = QStringLiteral("Aracaju");
    a.Sacado.UF = QStringLiteral("SE");
    TVOZaTitulo& b = Titulo("5", "NF2", Currency(50), DiaCredisis(2025, 4, 20));
    b.SetCarteira(QStringLiteral("31"));
    // A movement other than registration, so that the golden files cover a second occurrence code
    // next to title A's default one.
    b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    // One digit on purpose: the field holds two, and the checks further down expect it
    // zero-filled, as in "0701" for instructions 07 and 01.
    b.Instrucao2 = QStringLiteral("1");
    b.ValorDesconto = Currency(1);
    b.Sacado.Pessoa = pJuridica;
    b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    b.Sacado.Logradouro = QStringLiteral("Av Brasil");
    b.Sacado.Numero = QStringLiteral("500");
    b.Sacado.Complemento = QStringLiteral("Loja 2");
    b.Sacado.Bairro = QStringLiteral("Jardim");
    b.Sacado.CEP = QStringLiteral("49000000");
    b.Sacado.Cidade = QStringLiteral("Sao Cristovao");
    b.Sacado.UF = QStringLiteral("SE");
  }
  // Generates the remittance and returns its records, so that index 0 is the header and index i is
  // record i + 1. SkipEmptyParts drops the empty piece behind the last CRLF; without it the size
  // checks would count one record too many. Reading the bytes as Latin-1 keeps one character per
  // byte, which the column cuts rely on.
  QStringList Linhas(const char* nome, int numero) {
    return QString::fromLatin1(LayoutTeste::Remessa(boleto, nome, numero)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Members are destroyed in reverse order, so boleto goes first, while the folder it writes to
  // and the agora its clock lambda reads still exist. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Credisis, TheSelectorCreatesTheLayout) {
  TVOZaBanco& b = boleto.Banco();
  // The pointer form gives null for another class, so a wrong selection shows as a failed
  // assertion here and not as an exception.
  ASSERT_NE(dynamic_cast<TVOZaBancoCredisis*>(&b.BancoClass()), nullptr);
  EXPECT_EQ(b.Numero(), 97);
  EXPECT_EQ(b.Digito(), 3);
  EXPECT_EQ(b.Nome(), QStringLiteral("CrediSIS"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 6);
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 12);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.BancoClass().CodigosMoraAceitos(), QStringLiteral("123"));
}

// Remainder 0 gives 1, remainder 1 gives 0, remainder 10 gives 1; the
// printed field is the bar code's last 20 positions; the number joined to
// the agreement by its size.
TEST_F(Credisis, NumberingAndBarCode) {
  struct Caso {
    const char *nn, *digito;
  };
  // With weights 2, 3, 4 from the right the cases work out by hand: 000123 gives 6 + 6 + 4 = 16,
  // remainder 5, digit 11 - 5 = 6; 000014 gives 8 + 3 = 11, remainder 0; 000006 gives 12,
  // remainder 1; 000005 gives 10, remainder 10.
  for (const Caso& c : {Caso{"000123", "6"}, Caso{"000014", "1"}, Caso{"000006", "0"}, Caso{"000005", "1"}}) {
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency(1), DiaCredisis(2025, 4, 10));
    EXPECT_EQ(boleto.Banco().BancoClass().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
  }
  // The loop left four titles in the list; the first is 000123. Its value was 1 and becomes 100
  // for the bar code.
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  t.SetValorDocumento(Currency(100));
  // The 20 characters are 097, 6, 0101, 123456 and 000123.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("09760101123456000123"));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  EXPECT_EQ(cb.left(4), QStringLiteral("0979"));
  // Due-date factor 1047, value 0000010000 (100,00 in cents) and the five zeros that fill the
  // 25-digit free field in front of its 20 characters. Factor 1000 falls on 22/02/2025, and
  // 10/04/2025 is 47 days later. Index 4, the general check digit, lies between this cut and the
  // one before and is compared in neither.
  EXPECT_EQ(cb.mid(5, 19), QStringLiteral("1047000001000000000"));
  EXPECT_EQ(cb.mid(24), QStringLiteral("09760101123456000123"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("0101-5/12345678-9"));
  // With neither wallet nor Modalidade set the field is empty. Once both are set it joins them
  // with a slash, the wallet "1" widened to two digits.
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), QString());
  t.SetCarteira(QStringLiteral("1"));
  boleto.Cedente().Modalidade = QStringLiteral("02");
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), QStringLiteral("01/02"));

  struct Convenio {
    const char *convenio, *numero;
  };
  // The size of the agreement decides how the number is joined. Seven characters are followed by
  // the six digits, 1234567 + 000123; four are followed by seven digits, 1234 + 0000123, which
  // makes 11 in all; eight are left out, and the number stands alone.
  for (const Convenio& c : {Convenio{"123456", "12345600012"}, Convenio{"1234567", "1234567000123"},
                            Convenio{"1234", "12340000123"}, Convenio{"12345678", "000123"}}) {
    SCOPED_TRACE(c.convenio);
    boleto.Cedente().Convenio = QString::fromLatin1(c.convenio);
    EXPECT_EQ(Layout().MontarNossoNumeroConvenio(t), QString::fromLatin1(c.numero));
  }
}

TEST_F(Credisis, Remessa400MatchesGolden) {
  DoisTitulos();
  // Must run before the changes below: the golden file holds the result for the six-character
  // agreement and both titles as DoisTitulos leaves them.
  EXPECT_GOLDEN(QStringLiteral("credisis_remessa_400.rem"), LayoutTeste::Remessa(boleto, "a.rem", 1));
  // The title without protest keeps instruction "07".
  EXPECT_EQ(boleto.ListadeBoletos()[1]->Instrucao1, QStringLiteral("07"));
  EXPECT_TRUE(boleto.ListadeBoletos()[0]->Instrucao1.isEmpty());

  // The long agreement: record type 7, the number in 17 digits; wallet 31
  // writes 17 zeros.
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  // Six records: header, detail and fine record of title A, detail and fine record of title B,
  // trailer. So l[1] is A's detail and l[3] is B's.
  QStringList l = Linhas("b.rem", 2);
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[0].mid(40, 6), QStringLiteral("000000"));
  EXPECT_EQ(l[0].mid(107, 29), QString(22, QLatin1Char(' ')) + QStringLiteral("1234567"));
  EXPECT_EQ(l[1].left(1), QStringLiteral("7"));
  EXPECT_EQ(l[1].mid(31, 7), QStringLiteral("1234567"));
  // The joined number 1234567000123 has 13 digits and gets four zeros in front to fill the 17
  // places.
  EXPECT_EQ(l[1].mid(63, 17), QStringLiteral("00001234567000123"));
  EXPECT_EQ(l[3].mid(63, 17), QString(17, QLatin1Char('0')));

  // Protest days and instructions.
  struct Caso {
    int dias;
    const char *instrucao1, *campo, *diasCampo;
  };
  boleto.Cedente().Convenio = QStringLiteral("123456");
  // The first two digits of campo are the first instruction, the last two the second one. Without
  // a preset instruction, four days give 04, ten give 06 with the count in positions 392-393, and
  // none gives 07. A preset 03 or 05 stays; with 03 the ten days are still written, with 05 the
  // day field stays blank.
  for (const Caso& c : {Caso{4, "", "0401", "  "}, Caso{10, "", "0601", "10"}, Caso{10, "03", "0301", "10"},
                        Caso{5, "05", "0501", "  "}, Caso{0, "", "0701", "  "}}) {
    SCOPED_TRACE(c.dias);
    // Each case starts from an empty list, so the file has four records: header, detail, fine
    // record and trailer. Without this the titles of earlier cases would be counted too.
    boleto.ListadeBoletos().Clear();
    TVOZaTitulo& t = Titulo("9", "NF9", Currency(10), DiaCredisis(2025, 4, 20));
    t.Sacado.CEP = QStringLiteral("49010-000");
    t.Sacado.NomeSacado = QStringLiteral("Ana");
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    t.SetCarteira(QStringLiteral("1"));
    t.Instrucao1 = QString::fromLatin1(c.instrucao1);
    t.Instrucao2 = QStringLiteral("1");
    t.SetDataProtesto(t.Vencimento().addDays(c.dias));
    const QStringList r = Linhas("c.rem", 3);
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[1].mid(156, 4), QString::fromLatin1(c.campo));
    EXPECT_EQ(r[1].mid(391, 2), QString::fromLatin1(c.diasCampo));
    // No discount: a zero date; one title: records 000001 to 000004.
    EXPECT_EQ(r[1].mid(173, 6), QStringLiteral("000000"));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(r[i].right(6), NumeroComZeros(i + 1, 6));
  }
  // The discount date: "777777" for one on 2000-01-01 or before.
  boleto.ListadeBoletos()[0]->ValorDesconto = Currency(1);
  // The boundary day itself. A discount value was set just before, since the loop above shows that
  // a title without discount gets zeros in this field and not 777777.
  boleto.ListadeBoletos()[0]->DataDesconto = DiaCredisis(2000, 1, 1);
  EXPECT_EQ(Linhas("d.rem", 4)[1].mid(173, 6), QStringLiteral("777777"));
  // A wallet that is not a number is refused and nothing is written.
  boleto.ListadeBoletos()[0]->SetCarteira(QStringLiteral("AB"));
  // Both halves matter: the call has to report an error, and the file must not exist afterwards,
  // so the refusal comes before anything reaches the folder.
  EXPECT_FALSE(MensagemErro([&] { Linhas("e.rem", 5); }).isEmpty());
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("e.rem"))));
}

TEST_F(Credisis, Remessa240MatchesGolden) {
  boleto.LayoutRemessa = c240;
  boleto.Cedente().Nome = QString::fromUtf8("Cooperativa São José Ltda");
  // The layout is already c240 here, and the accented name is in place as well, so the golden file
  // also covers how non-ASCII letters are written.
  DoisTitulos();
  boleto.ListadeBoletos()[1]->EspecieDoc = QStringLiteral("DM");
  EXPECT_GOLDEN(QStringLiteral("credisis_remessa_240.rem"), LayoutTeste::Remessa(boleto, "a.rem", 7));
  // The species is rewritten on the title; a lower-case one is not in the table.
  EXPECT_EQ(boleto.ListadeBoletos()[0]->EspecieDoc, QStringLiteral("03"));
  boleto.ListadeBoletos()[1]->EspecieDoc = QStringLiteral("dmi");
  const QStringList l = Linhas("b.rem", 8);
  // Records run header, lot header, then P, Q and R per title, so l[2] is A's segment P and l[5]
  // is B's. An unknown species is written as it stands and cut to the two columns: "dmi" leaves
  // "dm", while the title keeps the full text.
  EXPECT_EQ(l[5].mid(106, 2), QStringLiteral("dm"));
  EXPECT_EQ(boleto.ListadeBoletos()[1]->EspecieDoc, QStringLiteral("dmi"));
  // The code already stored is written again.
  EXPECT_EQ(l[2].mid(106, 2), QStringLiteral("03"));

  // Interest 1,50: cents in 13 places and "00"; protest on the due date: code 1, no days.
  boleto.ListadeBoletos().Clear();
  TVOZaTitulo& t = Titulo("9", "NF9", Currency(10), DiaCredisis(2025, 4, 20));
  t.ValorMoraJuros = Currency::FromRaw(15000);
  t.SetDataProtesto(t.Vencimento());
  t.Sacado.CEP = QStringLiteral("12345-678");
  t.Sacado.NomeSacado = QStringLiteral("Ana");
  t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  const QStringList r = Linhas("c.rem", 9);
  // Pre-issued by the bank: the bank issues and distributes.
  EXPECT_EQ(r[2].mid(60, 2), QStringLiteral("31"));
  EXPECT_EQ(r[3].mid(128, 8), QStringLiteral("12345") + QStringLiteral("678"));
  // Positions 118-141: code 1, a date of eight zeros because no interest date was set, then 15
  // digits. 1,50 is 150 cents, 0000000000150 in 13 places, followed by "00".
  EXPECT_EQ(r[2].mid(117, 24), QStringLiteral("1") + QStringLiteral("00000000") + QStringLiteral("000000000015000"));
  EXPECT_EQ(r[2].mid(220, 3), QStringLiteral("100"));
}

TEST_F(Credisis, ReadsTheReturns400) {
  // Differs from the name in the file, so the later check proves that reading leaves the
  // registered beneficiary alone while LeCedenteRetorno is off.
  boleto.Cedente().Nome = QStringLiteral("Outro nome");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("credisis_retorno_400_seis.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 9);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Outro nome"));
  // The file's numbers are longer than a slip's; the size is 6 again.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("12345600012"));
  // The 25 columns are kept with their trailing blanks, hence leftJustified; a caller that
  // compares this value has to trim it.
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("S1").leftJustified(25));
  EXPECT_EQ(pago.CodigoLiquidacao, QStringLiteral("6"));
  EXPECT_EQ(pago.CodigoLiquidacaoDescricao, QString::fromUtf8("06-Liquidação Normal"));
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Liquidação normal")});
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 23));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(15000));
  // 100,10, which is title A's 100,00 plus 0,10 of interest.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1001000));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  const TVOZaTitulo& recusa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusa.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
  EXPECT_EQ(recusa.Carteira(), QStringLiteral("31"));
  EXPECT_FALSE(recusa.DataCredito.isValid());
  EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("01-Identificação inválida")});

  // Seven characters lead to the reader for long agreements. That reader leaves the settlement
  // code as "06", where the one for short agreements gave "6".
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("credisis_retorno_400_sete.ret")));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(boleto.ListadeBoletos()[0]->CodigoLiquidacao, QStringLiteral("06"));
  EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero().right(10), QStringLiteral("4567000123"));
  EXPECT_EQ(boleto.ListadeBoletos()[0]->SeuNumero.trimmed(), QStringLiteral("S1"));

  // With the option the header names the beneficiary and its agreement.
  boleto.LeCedenteRetorno = true;
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("credisis_retorno_400_sete.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("COOPERATIVA SUL LTDA"));
  EXPECT_EQ(boleto.Cedente().Convenio, QStringLiteral("1234567"));
}

// The bank's model return has the account at 22-29 and its digit at 30 (no
// agency digit between): the beneficiary's titles are read, another
// account's are refused with the line.
TEST_F(Credisis, Return400WithTheAccountWhereTheModelFileHasIt) {
  // Latin-1 in both directions keeps bytes and columns equal, so replacing nine characters at
  // index 21 changes exactly positions 22-30.
  QStringList linhas = QString::fromLatin1(testsupport::ReadTestData(QStringLiteral("credisis_retorno_400_seis.ret")))
                           .split(QStringLiteral("\r\n"));
  linhas[1].replace(21, 9, QStringLiteral("123456789"));
  LayoutTeste::Ler(boleto, linhas.join(QStringLiteral("\r\n")).toLatin1());
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("12345600012"));
  // The account changes and the digit 9 stays, so the refusal has to come from the account. The
  // message counts lines from 1: list index 1 is "Linha 2".
  linhas[1].replace(21, 9, QStringLiteral("876543219"));
  const QString erro = testsupport::MensagemErro([&] { LayoutTeste::Ler(boleto, linhas.join(QStringLiteral("\r\n")).toLatin1()); });
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 2: "))) << erro.toStdString();
  // The reading before left two titles. After the refusal the list is empty, so no title of a
  // refused file remains.
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

TEST_F(Credisis, ReadsTheReturn240) {
  boleto.Cedente().TipoInscricao = pJuridica;
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("credisis_retorno_240.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 9);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Cooperativa Sul Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("000123"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("01"));
  // A blank document number is the nosso número.
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("000123"));
  EXPECT_EQ(pago.SeuNumero.trimmed(), QStringLiteral("S1"));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(15000));
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Por saldo")});
  // The received value is at 78-92.
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1001000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency::FromRaw(1000));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 23));
  const TVOZaTitulo& recusa = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusa.NumeroDocumento.trimmed(), QStringLiteral("NF2"));
  EXPECT_EQ(recusa.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("Nosso numero invalido"), QStringLiteral("Contrato inexistente")}));

  boleto.LeCedenteRetorno = true;
  // The same file read twice, first with the option off and then on; the beneficiary's name
  // changes in the second reading only.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("credisis_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("COOPERATIVA SAO JOSE LTDA"));
  EXPECT_EQ(boleto.Cedente().Convenio, QStringLiteral("123456"));
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("0101"));
}

// Every code of both tables reads as its kind, and the kind back as a code
// whose text begins with that code; the CNAB 400 kinds that answer another
// code; the reasons of both steps.
TEST_F(Credisis, OccurrenceTables) {
  TVOZaBanco& b = boleto.Banco();
  const std::vector<int> codigos240 = {2, 3, 4, 5, 6, 9, 11, 12, 13, 14, 15, 17, 19, 20, 23, 24, 25, 26, 27, 28, 29, 30, 44, 50};
  const std::vector<int> codigos400 = {2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 19, 20, 21, 22, 23,
                                 24, 25, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 44, 46, 72, 96, 97, 98};
  for (const auto& [layout, codigos] : {std::pair{c240, codigos240}, std::pair{c400, codigos400}}) {
    // The code tables depend on the layout, so it is set before each group of codes.
    boleto.LayoutRemessa = layout;
    for (int codigo : codigos) {
      SCOPED_TRACE(codigo);
      const TVOZaTipoOcorrencia t = b.CodOcorrenciaToTipo(codigo);
      EXPECT_NE(t, toRetornoOutrasOcorrencias);
      // The code that comes back is not compared with the one put in, because several codes may
      // share a kind. What must hold is that the text for the kind begins with the code given for
      // that same kind.
      const QString volta = b.TipoOCorrenciaToCod(t);
      EXPECT_TRUE(b.TipoOcorrenciaToDescricao(t).startsWith(volta)) << b.TipoOcorrenciaToDescricao(t).toStdString();
    }
    EXPECT_EQ(b.CodOcorrenciaToTipo(1), toRetornoOutrasOcorrencias);
  }
  boleto.LayoutRemessa = c400;
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoComandoRecusado), QStringLiteral("02"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoComandoRecusado), QString::fromUtf8("02-Confirmação de Entrada de Título"));
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoPorConta), QStringLiteral("08"));
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("02"));
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoDespesasSustacaoProtesto),
            QString::fromUtf8("97-Despesas de Sustação de Protesto"));
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoTituloNaoExiste), QStringLiteral("02"));
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString::fromUtf8("06 – Liquidação"));

  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // The rows show that a reason is read by layout, kind and number together: 15 for
  // toRetornoBaixaAutomatica is "15-Título Excluído" in CNAB 240 and "15-Protestado" in CNAB 400.
  // The last two rows have no text and expect an empty string, not an error.
  for (const Motivo& m : {Motivo{c240, toRetornoLiquidadoSemRegistro, 30, "Liquidação no Guichê de Caixa em cheque"},
                          Motivo{c240, toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
                          Motivo{c240, toRetornoRegistroRecusado, 88, "Arquivo em duplicidade"},
                          Motivo{c240, toRetornoBaixaAutomatica, 15, "15-Título Excluído"},
                          Motivo{c400, toRetornoBaixaAutomatica, 15, "15-Protestado"},
                          Motivo{c400, toRetornoDebitoEmConta, 90, "90-Baixa automática"},
                          Motivo{c240, toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
                          Motivo{c400, toRetornoComandoRecusado, 84, "84-Título não localizado na existencia"},
                          Motivo{c400, toRetornoLiquidadoSaldoRestante, 9, "09-Liquidação em cartório"},
                          Motivo{c400, toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
                          Motivo{c400, toRetornoComandoRecusado, 79, ""},
                          Motivo{c240, toRetornoTituloEmSer, 1, ""}}) {
    SCOPED_TRACE(m.codigo);
    boleto.LayoutRemessa = m.layout;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
}

TEST_F(Credisis, BadReturnsChangeNothing) {
  // A copy by value, taken before any file is read, so it still holds the SetUp data when
  // nadaMudou compares against it.
  const TVOZaCedente antes = boleto.Cedente();
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().Nome, antes.Nome);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), antes.CNPJCPF());
    EXPECT_EQ(boleto.Cedente().Convenio, antes.Convenio);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobCrediSIS);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 6);
  };
  const char* f400 = "credisis_retorno_400_seis.ret";
  const char* f240 = "credisis_retorno_240.ret";
  // A row gives its name, the file, the line counted from 0, the column counted from 1, the text
  // put there and a part of the expected message. In the cut-line row and the empty-file row there
  // is no replacement text. Replacements fill their field exactly: 000000001000X has 13 characters
  // for positions 153-165, so nothing behind it moves.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank (400)", f400, 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another account (400)", f400, 0, 32, "87654321", "Conta"},
      {"a cut line (400)", f400, 1, 0, nullptr, "Linha 2"},
      {"letters in a value (400)", f400, 1, 153, "000000001000X", "posições 153-165"},
      {"letters in a reason (400)", f400, 1, 81, "X1", "posições 81-82"},
      {"another bank (240)", f240, 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"another beneficiary (240)", f240, 0, 19, "11222333000181", "CNPJ\\CPF do arquivo inválido"},
      {"letters in a value (240)", f240, 2, 82, "00000000001000X", "posições 82-96"},
      {"an empty file", nullptr, 0, 0, nullptr, "está vazio"},
  }, nadaMudou);
}

}  // namespace
