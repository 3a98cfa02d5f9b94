/*
 * Drives one TVOZaBoleto component from the outside and compares stored values, returned texts and
 * the exact messages of refused calls. The earlier tests set fields on titles, beneficiary and
 * bank; the later ones call the layout's calculations, then write and read whole files in
 * temporary folders. Each test gets its own component from the fixture, so titles and bank
 * settings do not carry over. The write limit, the size limit for external files and the forum
 * address are set through free functions rather than the component, so a test that changes one
 * puts it back before it ends. Refusals are captured as text through MensagemErro, which lets a
 * test go on and check that the old state survived.
 */
#include "boleto/VOZaBoleto.h"

#include "boleto/banks/BradescoCenario.h"
#include "voza/base/VOZaUtil.h"
#include "testsupport/ArquivosHostis.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using BradescoCenario::Dia;

namespace {

using testsupport::MensagemErro;

// Opening with WriteOnly truncates, so a test can call this again on the same name to replace the
// content. A failed ASSERT here returns from this helper alone: the failure is recorded but the
// calling test runs on. The file is closed by the destructor of f, before the caller reads it.
void Gravar(const QString& nome, const QByteArray& dados) {
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

class Boleto : public ::testing::Test {
 protected:
  // Asks for the layout anew on each call, because choosing another bank replaces it and a kept
  // reference would belong to the old one. The tests that use it never choose a bank, so they
  // exercise the layout of "Não definido".
  TVOZaBancoClass& Base() { return boleto.Banco().BancoClass(); }
  TVOZaBoleto boleto;
};

// ---- Titles and beneficiary ----

TEST_F(Boleto, NewTitleTakesItsDefaultsFromBankAndBeneficiary) {
  // Clock and beneficiary are set before the title is created, since the title copies its defaults
  // at creation. The fixed clock makes DataProcessamento comparable.
  boleto.Relogio = [] { return Dia(2025, 1, 2); };
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  boleto.Cedente().CaracTitulo = tcVinculada;
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  EXPECT_EQ(t.VOZaBoleto(), &boleto);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(t.LocalPagamento, QString::fromUtf8("Pagar preferencialmente nas agencias do Não definido"));
  EXPECT_EQ(t.DataProcessamento, Dia(2025, 1, 2));
  EXPECT_EQ(t.EspecieDoc, QStringLiteral("DM"));
  EXPECT_EQ(t.CodigoGeracao(), QStringLiteral("2"));
  EXPECT_EQ(t.CarteiraEnvio, tceBanco);
  EXPECT_EQ(t.CaracTitulo, tcVinculada);
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRemessaRegistrar);
}

TEST_F(Boleto, TitleSettersFollowTheBank) {
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  // The hyphen is dropped and the digits 123 are filled with zeros up to the maximum length of 10.
  t.SetNossoNumero(QStringLiteral("12-3"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
  // Eleven digits exceed the maximum of 10. The refusal must come before the assignment, so the
  // previous number is still there afterwards.
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("12345678901")); }),
            QString::fromUtf8("Tamanho Máximo do Nosso Número é: 10"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000123"));
  // An empty number is no error: it is padded like any other and becomes ten zeros.
  t.SetNossoNumero(QString());
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000000"));

  // Raw values carry four decimals and the setter rounds to cents, with ties going to the even
  // cent: 10.1250 becomes 10.12, while 10.1350 becomes 10.14. Plain half-up rounding would give
  // 10.13 in the first case.
  t.SetValorDocumento(Currency::FromRaw(101250));
  EXPECT_EQ(t.ValorDocumento(), Currency::FromRaw(101200));
  t.SetValorDocumento(Currency::FromRaw(101350));
  EXPECT_EQ(t.ValorDocumento(), Currency::FromRaw(101400));

  const QString recusa = QString::fromUtf8("Código de Mora/Juros informado não é permitido para este banco!");
  EXPECT_EQ(MensagemErro([&] { t.SetCodigoMora(QStringLiteral("3")); }), recusa);
  // MensagemErro gives an empty text when nothing was raised, so comparing with QString() means
  // the code was accepted.
  EXPECT_EQ(MensagemErro([&] { t.SetCodigoMora(QStringLiteral("12")); }), QString());
  EXPECT_EQ(MensagemErro([&] { t.SetCodigoMora(QStringLiteral("2")); }), QString());
  // Empty counts as a code that is not permitted, not as a way to clear the field; the "2"
  // accepted before must remain.
  EXPECT_EQ(MensagemErro([&] { t.SetCodigoMora(QString()); }), recusa);
  EXPECT_EQ(t.CodigoMora(), QStringLiteral("2"));
  EXPECT_EQ(MensagemErro([&] { t.SetCodigoGeracao(QStringLiteral("A")); }), QString::fromUtf8("Código de Geração Inválido!"));

  // Plain digits are padded to ten places, an account typed with its hyphen is kept as typed, and
  // a lone "0" stays unpadded.
  boleto.Cedente().SetConta(QStringLiteral("12345"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("0000012345"));
  boleto.Cedente().SetConta(QStringLiteral("12345-6"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("12345-6"));
  boleto.Cedente().SetConta(QStringLiteral("0"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("0"));
}

TEST_F(Boleto, BeneficiaryRegistryNumber) {
  TVOZaCedente& c = boleto.Cedente();
  c.SetCNPJCPF(QStringLiteral("11222333000181"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // The number is judged by the current TipoInscricao. Here that still calls for a CNPJ, so a CPF
  // of eleven digits fails on length before its check digits matter.
  EXPECT_EQ(MensagemErro([&] { c.SetCNPJCPF(QStringLiteral("123.456.789-09")); }),
            QString::fromUtf8("CNPJ deve ter 14 dígitos. (Apenas números)"));
  // Right length, but the last check digit should be 1. The next line shows that neither refusal
  // touched the stored number.
  EXPECT_EQ(MensagemErro([&] { c.SetCNPJCPF(QStringLiteral("11222333000182")); }), QString::fromUtf8("CNPJ inválido."));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // The type has to change before the number is set: the same CPF refused above is now accepted
  // and formatted.
  c.TipoInscricao = pFisica;
  c.SetCNPJCPF(QStringLiteral("123.456.789-09"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("123.456.789-09"));
  c.SetCNPJCPF(QString());
  EXPECT_EQ(c.CNPJCPF(), QString());
}

TEST_F(Boleto, ProtestDateAndDaysKeepInStep) {
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  // Without a due date there is nothing to count from, so the days are stored and the protest date
  // stays invalid until SetVencimento fills it in.
  t.SetDiasDeProtesto(3);
  EXPECT_FALSE(t.DataProtesto().isValid());
  t.SetVencimento(Dia(2025, 3, 7));  // a Friday
  EXPECT_EQ(t.DataProtesto(), Dia(2025, 3, 10));
  // Changing the kind of days recalculates the date. Three calendar days after Friday the 7th is
  // Monday the 10th; three working days are Monday, Tuesday and Wednesday, hence the 12th.
  t.SetTipoDiasProtesto(diUteis);
  EXPECT_EQ(t.DataProtesto(), Dia(2025, 3, 12));
  t.SetDiasDeProtesto(1);
  EXPECT_EQ(t.DataProtesto(), Dia(2025, 3, 10));
  t.SetDataProtesto(Dia(2025, 3, 8));  // a Saturday moves to Monday
  EXPECT_EQ(t.DataProtesto(), Dia(2025, 3, 10));
  EXPECT_EQ(t.DiasDeProtesto(), 1);
  // This deadline counts calendar days even though the protest days are now working days: 7 + 10 =
  // 17 March, where ten working days would end on the 21st.
  t.SetDiasDeNegativacao(10);
  EXPECT_EQ(t.DataNegativacao(), Dia(2025, 3, 17));
}

TEST_F(Boleto, InstalmentsCheckedOnlyForAPaymentBook) {
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  t.SetParcela(3);  // no printer: no check
  TVOZaBoletoFCClass impressora;
  impressora.LayOut = lCarne;
  // The link is kept on both sides: setting it from the component also fills the printer's
  // pointer, and clearing it from the printer below empties the component's. The printer is a
  // local that dies before the fixture's component, so the link is undone before the test ends.
  boleto.SetVOZaBoletoFC(&impressora);
  EXPECT_EQ(impressora.VOZaBoleto(), &boleto);
  t.SetTotalParcelas(5);
  // Both setters guard the same pair: instalment 6 is refused against a total of 5, and a total of
  // 2 is refused because the title is already at instalment 3.
  EXPECT_EQ(MensagemErro([&] { t.SetParcela(6); }),
            QString::fromUtf8("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê"));
  EXPECT_EQ(MensagemErro([&] { t.SetTotalParcelas(2); }),
            QString::fromUtf8("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê"));
  impressora.SetVOZaBoleto(nullptr);
  EXPECT_EQ(boleto.VOZaBoletoFC(), nullptr);
}

// ---- Bank selector and base layout ----

TEST_F(Boleto, ChoosingTheBankReplacesTheLayout) {
  EXPECT_EQ(boleto.Banco().Nome(), QString::fromUtf8("Não definido"));
  const QString padraoBase = boleto.Banco().LocalPagamento();
  // A setting made on the old layout is lost with it: after the change the maximum is Bradesco's
  // 11, not 15.
  boleto.Banco().SetTamanhoMaximoNossoNum(15);
  boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBradesco);
  EXPECT_EQ(boleto.Banco().Nome(), QStringLiteral("Bradesco"));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11);
  EXPECT_EQ(boleto.Banco().LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Bradesco"));
  EXPECT_NE(boleto.Banco().LocalPagamento(), padraoBase);
  // A payment place set by hand outlives a change of bank, unlike the default text, which is built
  // from the bank's name. Trailing spaces are trimmed.
  boleto.Banco().SetLocalPagamento(QStringLiteral("Em qualquer banco   "));
  boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobNenhum);
  EXPECT_EQ(boleto.Banco().LocalPagamento(), QStringLiteral("Em qualquer banco"));
}

TEST_F(Boleto, BankCodes) {
  EXPECT_EQ(boleto.GetTipoCobranca(422), TVOZaTipoCobranca::cobSafraBradesco);
  EXPECT_EQ(boleto.GetTipoCobranca(104), TVOZaTipoCobranca::cobCaixaEconomica);
  EXPECT_EQ(boleto.GetTipoCobranca(353), TVOZaTipoCobranca::cobSantander);
  EXPECT_EQ(boleto.GetTipoCobranca(237), TVOZaTipoCobranca::cobBradesco);
  // A number that matches no bank raises an error; it does not fall back to cobNenhum.
  EXPECT_EQ(MensagemErro([&] { boleto.GetTipoCobranca(0); }),
            QString::fromUtf8("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 0"));
}

TEST_F(Boleto, DueDateFactor) {
  // The factor counts days from 7 October 1997, so the 8th gives 0001 and 3 July 2000 gives 1000.
  // It has four digits: after 9999 on 21 February 2025 the next day starts again at 1000, not
  // 0000. The time of day is ignored, and a missing date or one before the base gives 0000.
  const std::vector<std::pair<QDateTime, const char*>> casos = {
      {QDateTime(), "0000"},
      {Dia(2000, 7, 3), "1000"},
      {QDateTime(QDate(2000, 7, 3), QTime(18, 0)), "1000"},
      {Dia(2025, 2, 21), "9999"},
      {Dia(2025, 2, 22), "1000"},
      {Dia(1997, 10, 8), "0001"},
      {Dia(1997, 10, 7), "0000"},
      {Dia(1990, 1, 1), "0000"}};
  for (const auto& [data, fator] : casos)
    EXPECT_EQ(Base().CalcularFatorVencimento(data), QString::fromLatin1(fator)) << fator;
}

TEST_F(Boleto, BarCodeCheckDigitIsNeverZero) {
  // Modulo 11 with weights 2 to 9 repeating from the right: the products add up to 321, 321 mod 11
  // is 2, and 11 - 2 = 9.
  EXPECT_EQ(Base().CalcularDigitoCodigoBarras(QStringLiteral("0019100000000100000000001234567000000012318")),
            QStringLiteral("9"));
  // Across the ten last digits the remainders run through every value, 0 and 1 included.
  int uns = 0;
  // The last digit has weight 2, so each step moves the sum by 2. With d = 2 the remainder is 1
  // and with d = 7 it is 0; there 11 minus the remainder is 10 or 11, which is no single digit,
  // and the bar code standard uses 1 instead.
  for (int d = 0; d <= 9; ++d) {
    const QString dv = Base().CalcularDigitoCodigoBarras(QStringLiteral("001910000000010000000000123456700000001231") +
                                                         QString::number(d));
    EXPECT_NE(dv, QStringLiteral("0"));
    if (dv == QLatin1String("1")) ++uns;
  }
  EXPECT_GE(uns, 1);
}

TEST_F(Boleto, DigitableLineWritesCurrencyNine) {
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  // With 9 in position 4 the modulo 10 sum of field 1 is 35, giving digit 5; with the 0 from the
  // bar code it would be 26, giving 4. The lone 5 near the end is the general digit, copied from
  // position 5, followed by factor 1016 and the amount.
  const QString linha =
      Base().MontarLinhaDigitavel(QStringLiteral("23705101600000150001234090000000012300123450"), t);
  // Field 1 is computed over 237 9 12340 although position 4 holds 0.
  EXPECT_EQ(linha, QStringLiteral("23791.23405 90000.000019 23001.234501 5 10160000015000"));
  // 47 digits, 3 points and 4 spaces.
  EXPECT_EQ(linha.size(), 54);
}

TEST_F(Boleto, InterestForRemittanceFields) {
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  t.ValorMoraJuros = Currency::FromRaw(12345);  // 1,2345
  // Two decimals apply until changed: 1.2345 becomes 123.45 and is written as 123, without a
  // separator, padded to the width asked for.
  EXPECT_EQ(Base().FormatarMoraJurosRemessa(10, t), QStringLiteral("0000000123"));
  boleto.Banco().SetCasasDecimaisMoraJuros(3);
  EXPECT_EQ(Base().FormatarMoraJurosRemessa(10, t), QStringLiteral("0000001234"));  // 1234,5 to even
}

TEST_F(Boleto, DefaultRemittanceName) {
  QTemporaryDir pasta;
  boleto.DirArqRemessa = pasta.path();
  boleto.Relogio = [] { return Dia(2025, 9, 14); };
  // The name is cb, day, month and a two-digit sequence. With 01 to 03 taken, the search must land
  // on 04.
  for (int n = 1; n <= 3; ++n) Gravar(pasta.filePath(QStringLiteral("cb14090%1.rem").arg(n)), "x");
  EXPECT_EQ(Base().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/cb140904.rem"));
  // Fills the rest of the sequence up to 99, so the search has to end in an error instead of
  // overwriting a file or running on.
  for (int n = 4; n <= 99; ++n) Gravar(pasta.filePath(QStringLiteral("cb1409%1.rem").arg(n, 2, 10, QLatin1Char('0'))), "x");
  EXPECT_EQ(MensagemErro([&] { Base().CalcularNomeArquivoRemessa(); }),
            QString::fromUtf8("Não há nome livre para a remessa em ") + pasta.path());
  // A fixed name skips the search, which is why it works in the folder that has just been filled
  // up.
  boleto.NomeArqRemessa = QStringLiteral("fixo.rem");
  EXPECT_EQ(Base().CalcularNomeArquivoRemessa(), pasta.path() + QStringLiteral("/fixo.rem"));
}

TEST_F(Boleto, ReturnBeneficiaryCheck) {
  TVOZaCedente& c = boleto.Cedente();
  c.SetCNPJCPF(QStringLiteral("11222333000181"));
  c.SetAgencia(QStringLiteral("12"));  // 0012
  c.SetConta(QStringLiteral("98765"));
  c.CodigoCedente = QStringLiteral("555");
  // The last argument makes the second value be compared with CodigoCedente instead of the
  // account. Leading zeros do not count there: 0000000555 matches 555.
  EXPECT_TRUE(Base().ValidarDadosRetorno(QStringLiteral("0012"), QStringLiteral("0000000555"), QString(), true));
  EXPECT_TRUE(Base().ValidarDadosRetorno(QStringLiteral("0012"), QStringLiteral("98765")));
  // The branch is compared as text with the padded 0012, so "12" fails although the account is
  // right.
  EXPECT_EQ(MensagemErro([&] { Base().ValidarDadosRetorno(QStringLiteral("12"), QStringLiteral("98765")); }),
            QString::fromUtf8("Agencia: 12 \\ Conta: 98765 do arquivo não correspondem aos dados do Cedente!"));
  EXPECT_EQ(MensagemErro([&] { Base().ValidarDadosRetorno(QString(), QString(), QStringLiteral("1")); }),
            QString::fromUtf8("CNPJ\\CPF: 1 do arquivo não corresponde aos dados do Cedente!"));
  // With this flag the component accepts whatever beneficiary the file names, so three wrong
  // values pass.
  boleto.LeCedenteRetorno = true;
  EXPECT_TRUE(Base().ValidarDadosRetorno(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")));
}

TEST_F(Boleto, RemittanceOccurrenceList) {
  const TVOZaOcorrenciasRemessa l = boleto.GetOcorrenciasRemessa();
  // Stops the test if the size differs, since l[47] below would otherwise read past the end.
  ASSERT_EQ(l.size(), 48u);
  EXPECT_EQ(l[0].Tipo, toRemessaRegistrar);
  EXPECT_EQ(l[47].Tipo, toRemessaNegativacaoSerasa);
  EXPECT_EQ(l[47].Descricao, QStringLiteral("Remessa Negativacao Serasa"));
}

// ---- Remittance frame ----

TEST_F(Boleto, MandatoryBeneficiaryData) {
  struct Caso {
    // falta names the one field left empty; an empty mensagem means that the bank does not require
    // that field.
    TVOZaTipoCobranca tipo;
    const char* falta;
    const char* mensagem;
  };
  using enum TVOZaTipoCobranca;
  const std::vector<Caso> casos = {{cobBradesco, "Nome", "Nome do cedente não informado"},
                                   {cobBradesco, "Conta", "Conta não informada"},
                                   {cobBradesco, "ContaDigito", "Dígito da conta não informado"},
                                   {cobBanestes, "ContaDigito", ""},
                                   {cobBradesco, "Agencia", "Agência não informada"},
                                   {cobBradesco, "AgenciaDigito", "Dígito da agência não informado"},
                                   {cobItau, "AgenciaDigito", ""},
                                   {cobCaixaSicob, "AgenciaDigito", ""}};
  for (const Caso& c : casos) {
    // A fresh component per case keeps fields and bank of the previous case from hiding the
    // missing one.
    TVOZaBoleto b;
    b.Banco().SetTipoCobranca(c.tipo);
    TVOZaCedente& ced = b.Cedente();
    const QString falta = QString::fromLatin1(c.falta);
    ced.Nome = falta == QLatin1String("Nome") ? QString() : QStringLiteral("Loja");
    ced.SetConta(falta == QLatin1String("Conta") ? QString() : QStringLiteral("1"));
    ced.ContaDigito = falta == QLatin1String("ContaDigito") ? QString() : QStringLiteral("1");
    ced.SetAgencia(falta == QLatin1String("Agencia") ? QString() : QStringLiteral("1"));
    ced.AgenciaDigito = falta == QLatin1String("AgenciaDigito") ? QString() : QStringLiteral("1");
    EXPECT_EQ(MensagemErro([&] { b.ChecarDadosObrigatorios(); }), QString::fromUtf8(c.mensagem)) << c.falta;
  }
}

TEST_F(Boleto, FailedRemittanceWritesNothing) {
  QTemporaryDir pasta;
  BradescoCenario::PrepararComponente(boleto);
  // Neither nova nor 237 exists yet, so the absence of nova after a refusal proves that the checks
  // ran before anything was created on disk.
  boleto.DirArqRemessa = pasta.filePath(QStringLiteral("nova/237"));
  EXPECT_EQ(MensagemErro([&] { boleto.GerarRemessa(1); }), QString::fromUtf8("Lista de Boletos está vazia"));
  EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("nova"))).exists());

  BradescoCenario::CriarTitulos(boleto);
  boleto.Cedente().Nome.clear();
  EXPECT_EQ(MensagemErro([&] { boleto.GerarRemessa(1); }), QString::fromUtf8("Nome do cedente não informado"));
  EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("nova"))).exists());
  boleto.Cedente().Nome = QStringLiteral("Loja");

  // A payer without a name, without a CPF/CNPJ or with one of wrong digits
  // is named with the title, and nothing is written.
  TVOZaTitulo& ultimo = *boleto.ListadeBoletos()[boleto.ListadeBoletos().Count() - 1];
  TVOZaSacado& sacado = ultimo.Sacado;
  // A copy, while sacado is a reference into the list: the cases below spoil the real title, and
  // this restores it for the successful remittance later.
  const TVOZaSacado original = sacado;
  ASSERT_EQ(ultimo.NumeroDocumento, QStringLiteral("NF1003"));
  struct Recusa {
    const char *documento, *nome, *mensagem;
  };
  // A document without a single digit, such as " ../-  ", counts as missing, whereas seven digits
  // count as present but invalid. A name made of spaces counts as no name.
  for (const Recusa& r :
       {Recusa{"123.456.789-00", "Maria Souza",
               "Remessa: o CPF/CNPJ \"123.456.789-00\" do sacado Maria Souza (título NF1003) não é válido; corrija o "
               "cadastro do sacado e gere a remessa de novo."},
        Recusa{"11.222.333/0001-82", "Maria Souza",
               "Remessa: o CPF/CNPJ \"11.222.333/0001-82\" do sacado Maria Souza (título NF1003) não é válido; "
               "corrija o cadastro do sacado e gere a remessa de novo."},
        Recusa{"1234567", "Maria Souza",
               "Remessa: o CPF/CNPJ \"1234567\" do sacado Maria Souza (título NF1003) não é válido; corrija o cadastro "
               "do sacado e gere a remessa de novo."},
        Recusa{"", "Maria Souza",
               "Remessa: o sacado Maria Souza (título NF1003) não tem CPF/CNPJ; corrija o cadastro do sacado e gere a "
               "remessa de novo."},
        Recusa{" ../-  ", "Maria Souza",
               "Remessa: o sacado Maria Souza (título NF1003) não tem CPF/CNPJ; corrija o cadastro do sacado e gere a "
               "remessa de novo."},
        Recusa{"987.654.321-00", "",
               "Remessa: o sacado do título NF1003 (CPF/CNPJ \"987.654.321-00\") não tem nome; corrija o cadastro do "
               "sacado e gere a remessa de novo."},
        Recusa{"987.654.321-00", "   ",
               "Remessa: o sacado do título NF1003 (CPF/CNPJ \"987.654.321-00\") não tem nome; corrija o cadastro do "
               "sacado e gere a remessa de novo."}}) {
    SCOPED_TRACE(r.mensagem);
    sacado.CNPJCPF = QString::fromLatin1(r.documento);
    sacado.NomeSacado = QString::fromLatin1(r.nome);
    // Both layouts must refuse with the same message, so the payer check cannot live in just one
    // of them.
    for (TVOZaLayoutRemessa layout : {c400, c240}) {
      boleto.LayoutRemessa = layout;
      EXPECT_EQ(MensagemErro([&] { boleto.GerarRemessa(1); }).toStdString(), QString::fromUtf8(r.mensagem).toStdString());
      EXPECT_FALSE(QDir(pasta.filePath(QStringLiteral("nova"))).exists());
    }
  }
  sacado = original;
  boleto.LayoutRemessa = c400;

  // The base layout has no remittance: no file.
  TVOZaBoleto base;
  // Valid beneficiary and payer are copied in so that the earlier checks pass and the error comes
  // from the layout itself.
  base.Cedente() = boleto.Cedente();
  base.CriarTituloNaLista()->Sacado = original;
  base.DirArqRemessa = pasta.path();
  base.NomeArqRemessa = QStringLiteral("base.rem");
  // The forum lines only when the forum address is set.
  EXPECT_EQ(QString::fromUtf8("Função GerarRemessa400 não implementada  para o banco Não definido"),
            MensagemErro([&] { base.GerarRemessa(1); }));
  DefinirEnderecoForum(QStringLiteral("https://forum.exemplo/tarv"));
  EXPECT_EQ(QString::fromUtf8("Função GerarRemessa400 não implementada  para o banco Não definido\n"
                              "Ajude no desenvolvimento do VURaDOR. \nAcesse nosso Forum em: https://forum.exemplo/tarv"),
            MensagemErro([&] { base.GerarRemessa(1); }));
  // The address outlives the component, so it is emptied again; otherwise later messages in the
  // same run would carry the forum lines.
  DefinirEnderecoForum(QString());
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("base.rem"))));

  // A disk that fills up keeps the older file whole.
  boleto.NomeArqRemessa = QStringLiteral("r.rem");
  const QString arquivo = boleto.GerarRemessa(1);
  EXPECT_TRUE(QDir(boleto.DirArqRemessa).exists());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray antes = f.readAll();
  // Closed so that the file can be replaced, and because opening a QFile that is already open
  // fails.
  f.close();
  // The limit makes the second write to the same r.rem fail partway. It is lifted before the next
  // ASSERT, which could leave the test early and pass the limit on to others.
  DefinirLimiteGravacaoTeste(100);
  const QString falha = MensagemErro([&] { boleto.GerarRemessa(2); });
  DefinirLimiteGravacaoTeste(-1);
  EXPECT_FALSE(falha.isEmpty());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), antes);

  boleto.DirArqRemessa.clear();
  EXPECT_EQ(MensagemErro([&] { boleto.GerarRemessa(1); }), QString::fromUtf8("Diretório inválido:\n"));
}

// ---- Return frame ----

TEST_F(Boleto, ReturnFileLookup) {
  QTemporaryDir pasta;
  EXPECT_EQ(MensagemErro([&] { boleto.LerRetorno(); }), QStringLiteral("NomeArqRetorno deve ser informado."));
  boleto.DirArqRetorno = pasta.path();
  boleto.NomeArqRetorno = QStringLiteral("ret.ret");
  EXPECT_EQ(MensagemErro([&] { boleto.LerRetorno(); }),
            QString::fromUtf8("Arquivo não encontrado:\n") + pasta.path() + QStringLiteral("/ret.ret"));
  Gravar(pasta.filePath(QStringLiteral("ret.ret")), QByteArray());
  EXPECT_EQ(MensagemErro([&] { boleto.LerRetorno(); }),
            QString::fromUtf8("O Arquivo de Retorno:\n") + pasta.path() +
                QString::fromUtf8("/ret.ret\nestá vazio.\n Não há dados para processar"));
  // A 400 file that is not a return, and a return of a bank without reader.
  const QString linha400 = QStringLiteral("01REMESSA") + QString(391, QLatin1Char(' '));
  // The line has the right 400 characters (9 + 391), so it is refused for its REMESSA header and
  // not for its length.
  Gravar(pasta.filePath(QStringLiteral("ret.ret")), TextoParaAnsi(linha400 + QStringLiteral("\r\n")));
  EXPECT_TRUE(MensagemErro([&] { boleto.LerRetorno(); })
                  .endsWith(QString::fromUtf8("Não é um arquivo de Retorno de cobrança com layout CNAB400")));
  QString retorno = QStringLiteral("02RETORNO") + QString(391, QLatin1Char(' '));
  // Columns 77 to 79 hold the bank number; 000 matches the undefined bank, so the reading gets
  // past the header checks and ends at the missing reader.
  retorno.replace(76, 3, QStringLiteral("000"));
  // Also covers a UTF-8 byte order mark, bare LF line ends and a last line without one; none of
  // them may keep the header from being recognised.
  Gravar(pasta.filePath(QStringLiteral("ret.ret")), "\xEF\xBB\xBF" + retorno.toUtf8() + "\n" + retorno.toUtf8());
  EXPECT_TRUE(MensagemErro([&] { boleto.LerRetorno(); })
                  .startsWith(QString::fromUtf8("Função LerRetorno400 não implementada  para o banco Não definido")));
  EXPECT_EQ(boleto.LayoutRemessa, c400);

  // What no bank sends is refused at once, by name or as a stream.
  for (const auto& [nome, caminho] : testsupport::ArquivosHostis(pasta.path())) {
    boleto.NomeArqRetorno = caminho;
    EXPECT_TRUE(MensagemErro([&] { boleto.LerRetorno(); })
                    .startsWith(QStringLiteral("O arquivo \"%1\" não pode ser lido: ").arg(caminho)))
        << nome.toStdString();
    // A refused file must not leave titles behind in the list.
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  }
  // The lowered limit lets 401 bytes stand for an oversized file. It applies to streams too, and
  // the call with 0 below takes it away again.
  DefinirTamanhoMaximoArquivoExterno(100);
  QByteArray grande(401, ' ');
  // QBuffer works on the array it is given without copying it, so grande has to outlive the
  // stream.
  QBuffer stream(&grande);
  stream.open(QIODevice::ReadOnly);
  EXPECT_TRUE(MensagemErro([&] { boleto.LerRetorno(&stream); }).contains(QString::fromUtf8("passa do tamanho máximo")));
  DefinirTamanhoMaximoArquivoExterno(0);
}

}  // namespace
