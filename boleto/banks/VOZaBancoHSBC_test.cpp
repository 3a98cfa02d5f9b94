/*
 * Exercises the HSBC layout end to end: numbering, bar codes, the CNAB 400 remittance, both
 * returns and the code tables. The tests share one fixture that selects the bank, configures a
 * beneficiary and fixes the clock, and titles built through its helper go to the layout either
 * through the bank object or by a direct call on the layout class. Remittance and return tests
 * compare with stored data files, and some return tests overwrite single columns of those files to
 * reach another path. Several tests change the beneficiary, a title or the component step by step,
 * so the order of the statements inside a test matters.
 */
#include "boleto/banks/VOZaBancoHSBC.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

QDateTime DiaHSBC(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company: agency 1234, account 12345-6, code 1234567, convênio 12345,
// on 7 March 2025.
class HSBC : public ::testing::Test {
 protected:
  // The bank is selected before the beneficiary is filled in, and each test gets its own fixture
  // object, so a test may overwrite any of these values without affecting another.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The clock reads the member agora at each call, so a test could move the time by assigning
    // it, and a date or time taken from this clock doesn't depend on the day of the run.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobHSBC);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    c.CodigoCedente = QStringLiteral("1234567");
    c.Convenio = QStringLiteral("12345");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is unchecked. It holds only while the selected bank is HSBC, which SetUp arranges and
  // TheSelectorCreatesTheLayout confirms with a dynamic_cast; a test that switches the bank must
  // not call this afterwards.
  TVOZaBancoHSBC& Banco() { return static_cast<TVOZaBancoHSBC&>(boleto.Banco().BancoClass()); }
  // Adds a title to the list of boleto and returns a reference to it, so the caller can go on
  // changing the very title that will be written.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn, const QDateTime& venc, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    // The portfolio must precede the nosso número: the HSBC setter refuses a number while the
    // portfolio is empty, and the portfolio decides the length, 5 digits for CSB and 13 for CNR.
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.DataDocumento = DiaHSBC(2025, 3, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    return t;
  }
  // Members are destroyed in reverse order, so boleto goes first, while the folder it was pointed
  // at and the time its clock lambda reads still exist. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// Besides the class, this fixes the sizes the layout reports. The last check shows that a CNAB 240
// remittance header is refused with a message naming the bank.
TEST_F(HSBC, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoHSBC*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 399);
  EXPECT_EQ(b.Digito(), 9);
  EXPECT_EQ(b.Nome(), QStringLiteral("HSBC"));
  EXPECT_EQ(b.TamanhoAgencia(), 4);
  EXPECT_EQ(b.TamanhoConta(), 5);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 13);
  EXPECT_TRUE(MensagemErro([&] { b.BancoClass().GerarRegistroHeader240(1); }).contains(QStringLiteral("HSBC")));
}

// CNR: D1 of the 13 digits, "4", D2 of the sum with the code and the due
// date; CSB: modulus 11 (weights 2 to 7) of the convênio and the number.
TEST_F(HSBC, Numbering) {
  TVOZaTitulo& cnr = Titulo("CNR", "0000000012345", DiaHSBC(2024, 3, 15), Currency(1));
  // Worked through: D1 is 5, so the number with 5 and 4 appended reads 1234554. Adding the code
  // 1234567 and the due date as 150324 gives 2619445, from which D2 comes out as 7. The due date
  // is therefore part of the number, and changing it on a title can change the check group.
  EXPECT_EQ(Banco().CalcularDigitoVerificador(cnr), QStringLiteral("547"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(cnr), QStringLiteral("0000000012345-547"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(cnr), QStringLiteral("1234567"));
  struct Juliana {
    QDateTime data;
    const char* texto;
  };
  // 15 March 2024 is day 31 + 29 + 15 = 75, hence 075 followed by the 4 of 2024. 31 December 2024
  // covers day 366 of a leap year, and 1 January the zero padding of the day.
  for (const Juliana& j : {Juliana{DiaHSBC(2024, 3, 15), "0754"}, Juliana{DiaHSBC(2025, 1, 1), "0015"},
                           Juliana{DiaHSBC(2024, 12, 31), "3664"}, Juliana{QDateTime(), "0000"}})
    EXPECT_EQ(TVOZaBancoHSBC::DataJuliana(j.data), QString::fromLatin1(j.texto));

  TVOZaTitulo& csb = Titulo("CSB", "12345", DiaHSBC(2024, 3, 15), Currency(1));
  EXPECT_EQ(csb.NossoNumero(), QStringLiteral("12345"));
  // The remainder of 115 by 11 is 5, and 11 - 5 gives the digit 6. For the number 7 below, 79
  // leaves 2 and the digit is 9. The result is convênio, number and digit with no separator.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(csb), QStringLiteral("12345123456"));  // sum 115
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(csb), QStringLiteral("1234-1234567"));
  TVOZaTitulo& sete = Titulo("CSB", "7", DiaHSBC(2024, 3, 15), Currency(1));
  EXPECT_EQ(sete.NossoNumero(), QStringLiteral("00007"));
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(sete), QStringLiteral("12345000079"));  // sum 79
  // A CNR title after a CSB one takes 13 digits again.
  EXPECT_EQ(Titulo("CNR", "1234567890123", DiaHSBC(2024, 3, 15), Currency(1)).NossoNumero(),
            QStringLiteral("1234567890123"));

  // A title made without the helper, because the helper would set the portfolio first.
  TVOZaTitulo& semCarteira = *boleto.CriarTituloNaLista();
  EXPECT_EQ(MensagemErro([&] { semCarteira.SetNossoNumero(QStringLiteral("1")); }),
            QString::fromUtf8("Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
  // Portfolio 1 is padded to 001 and accepted by the title along with its number; the refusal
  // comes only when the bar code is built, since neither CSB nor CNR applies.
  TVOZaTitulo& um = Titulo("1", "1", DiaHSBC(2024, 3, 15), Currency(1));
  EXPECT_EQ(um.Carteira(), QStringLiteral("001"));
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(um); })
                  .startsWith(QString::fromUtf8("Carteira Inválida.\r\nUtilize \"CSB\", \"CNR\"")));
  // The code is a term of the sum behind D2, so a letter in it must raise an error instead of
  // yielding a digit. This comes last because it spoils the beneficiary shared by all titles of
  // the test.
  boleto.Cedente().CodigoCedente = QStringLiteral("12A");
  EXPECT_FALSE(MensagemErro([&] { Banco().CalcularDigitoVerificador(cnr); }).isEmpty());
}

TEST_F(HSBC, BarCodes) {
  // FromRaw counts ten-thousandths, so 12345600 is 1234.56, which the bar code carries as 123456
  // cents in ten digits.
  TVOZaTitulo& cnr = Titulo("CNR", "0000000012345", DiaHSBC(2024, 3, 15), Currency::FromRaw(12345600));
  const QString a = boleto.Banco().MontarCodigoBarras(cnr);
  EXPECT_EQ(a.left(4), QStringLiteral("3999"));
  EXPECT_EQ(a.mid(9, 10), QStringLiteral("0000123456"));
  // The 25 digits of the free field are the code 1234567, the 13-digit number 0000000012345, the
  // due date as 0754 and a closing 2. The date therefore starts at index 19 + 7 + 13 = 39, where
  // the check without a due date looks for 0000.
  EXPECT_EQ(a.mid(19), QStringLiteral("1234567000000001234507542"));
  ConferenciaFebraban::ConferirLinhaDigitavel(a, boleto.Banco().MontarLinhaDigitavel(a, cnr));
  cnr.SetVencimento(QDateTime());
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(cnr).mid(39, 4), QStringLiteral("0000"));

  TVOZaTitulo& csb = Titulo("CSB", "12345", DiaHSBC(2024, 3, 15), Currency(50));
  const QString b = boleto.Banco().MontarCodigoBarras(csb);
  // Here the free field holds the 11 characters 12345123456, the agency 1234, the account 12345
  // with its digit as 06, and a closing 001. Unlike CNR, the due date takes no part in it.
  EXPECT_EQ(b.mid(19), QStringLiteral("1234512345612341234506001"));
  ConferenciaFebraban::ConferirLinhaDigitavel(b, boleto.Banco().MontarLinhaDigitavel(b, csb));
}

// Title 1: a CSB entry without discount date, instruction 15 with a 2 %
// fine (interest date, 0200, blanks), a payer of another kind, no protest.
// Title 2: a write-off with a 1999 discount date, instruction 15 without a
// fine (13 zeros), kind DP, a company, protest 5 days after the due date.
TEST_F(HSBC, Remessa400MatchesGolden) {
  boleto.Cedente().AgenciaDigito = QStringLiteral("0");
  TVOZaTitulo& a = Titulo("CSB", "12345", DiaHSBC(2025, 4, 10), Currency::FromRaw(12345600));
  a.SeuNumero = QStringLiteral("SN1");
  a.NumeroDocumento = QStringLiteral("NF1");
  a.Instrucao1 = QStringLiteral("15");
  a.PercentualMulta = 2;
  a.DataMoraJuros = DiaHSBC(2025, 4, 11);
  a.Sacado.Pessoa = pOutras;
  a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Complemento = QStringLiteral("ap 2");
  a.Sacado.Bairro = QStringLiteral("Centro");
  a.Sacado.CEP = QStringLiteral("01310-100");
  a.Sacado.Cidade = QStringLiteral("Sao Paulo");
  a.Sacado.UF = QStringLiteral("SP");
  TVOZaTitulo& b = Titulo("CSB", "7", DiaHSBC(2025, 4, 10), Currency(50));
  b.SeuNumero = QStringLiteral("SN2");
  b.NumeroDocumento = QStringLiteral("NF2");
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  b.EspecieDoc = QStringLiteral("DP");
  b.DataDesconto = DiaHSBC(1999, 12, 31);
  // Raw amounts again: a discount of 1.50, and 0.33 of interest on the next line.
  b.ValorDesconto = Currency::FromRaw(15000);
  b.ValorMoraJuros = Currency::FromRaw(3300);
  b.Instrucao1 = QStringLiteral("15");
  b.SetDataProtesto(DiaHSBC(2025, 4, 15));
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Bairro = QStringLiteral("Jardim");
  b.Sacado.CEP = QStringLiteral("29060000");
  b.Sacado.Cidade = QStringLiteral("Vitoria");
  b.Sacado.UF = QStringLiteral("ES");
  // Compare with the golden file before the steps below, which alter title b and the beneficiary;
  // a change to either title above this line changes the expected file.
  EXPECT_GOLDEN(QStringLiteral("hsbc_remessa_400.rem"), LayoutTeste::Remessa(boleto, "h.rem", 1));

  // The fine rules and the issuer flag, one field at a time.
  QStringList l;
  // Writes title b alone and returns its record. The list is cleared first so that index 0 is
  // always the newest record, and value(0) gives an empty string if nothing was written, which
  // fails the comparison instead of crashing.
  const auto detalhe = [&] {
    l.clear();
    b.VOZaBoleto()->Banco().BancoClass().GerarRegistroTransacao400(b, l);
    return l.value(0);
  };
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  b.OcorrenciaOriginal.Tipo = toRemessaCancelarAbatimento;
  b.ValorAbatimento = Currency::FromRaw(105000);
  // With a rebate cancellation the 13 columns from 206 carry the rebate, 10.50 as 1050 cents,
  // whatever the instruction says.
  EXPECT_EQ(detalhe().mid(205, 13), QStringLiteral("0000000001050"));
  // Reads the record left in l by the detalhe() call just above, so the two checks must stay in
  // this order.
  EXPECT_EQ(l.value(0).mid(390, 1), QStringLiteral("S"));
  // Back to a plain entry, so the same 13 columns depend on the fine again. Two percent of the
  // 50.00 title is 1.00, written as 100 cents in ten digits, and 10 to 20 April gives the days
  // 010. Instruction 24 keeps the amount but writes 000 days; 73 writes six blanks, the percentage
  // as 0200 and the days.
  b.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
  b.PercentualMulta = 2;
  b.DataMoraJuros = DiaHSBC(2025, 4, 20);
  b.Instrucao1 = QStringLiteral("22");
  EXPECT_EQ(detalhe().mid(205, 13), QStringLiteral("0000000100010"));  // 1,00 and 10 days
  b.Instrucao1 = QStringLiteral("24");
  EXPECT_EQ(detalhe().mid(205, 13), QStringLiteral("0000000100000"));
  b.Instrucao1 = QStringLiteral("73");
  EXPECT_EQ(detalhe().mid(205, 13), QStringLiteral("      0200010"));

  // Refused, never cut: a CNR number and a protest more than 99 days on.
  TVOZaTitulo& cnr = Titulo("CNR", "1", DiaHSBC(2025, 4, 10), Currency(1));
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().BancoClass().GerarRegistroTransacao400(cnr, l); })
                  .contains(QStringLiteral("CSB")));
  // From 10 April to 1 August is 113 days, which would need three digits in a two-digit field.
  b.SetDataProtesto(DiaHSBC(2025, 8, 1));
  EXPECT_TRUE(MensagemErro([&] { detalhe(); }).contains(QStringLiteral("99")));
}

// Settled (06, motive 00), rejected (two motives), protest answer (19),
// a tariff with no motive (28).
TEST_F(HSBC, ReadsTheReturn400) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("hsbc_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 4, 21));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  // References into the list serve only until the next read: further down two more files are read
  // into the same boleto, and the count is 4 again after them, not a growing total.
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06-Liquidação normal"));
  EXPECT_EQ(pago.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Titulo pago com dinheiro")});
  // The expected text keeps its trailing blanks: this field comes back in its full width of 25,
  // the document number in 10. Code that matches titles by either value has to allow for the
  // padding.
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(10));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("001"));
  // The 11 characters of the CSB number return padded to 13, with the convênio and check digit
  // included, so this differs from the 12345 that was set on the title sent.
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0012345123456"));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(pago.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 23));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  const TVOZaTitulo& recusado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(recusado.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_FALSE(recusado.Vencimento().isValid());
  EXPECT_EQ(recusado.MotivoRejeicaoComando, (QStringList{"48", "16"}));
  // Rejection motives get plain texts without a code in front, in the same order as the codes in
  // MotivoRejeicaoComando; compare the settled title, whose text starts with 00.
  EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando, (QStringList{"CEP invalido", "Data de vencimento invalida"}));
  EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("A - Aceito")});
  EXPECT_EQ(boleto.ListadeBoletos()[3]->DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("Sem Motivo")});
  // Read without LeCedenteRetorno, the beneficiary stays as configured.
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QString());
  EXPECT_EQ(boleto.Cedente().ContaDigito, QStringLiteral("6"));

  // A CNR return: its own number and SeuNumero places, no credit date.
  {
    QStringList cnr = LayoutTeste::Linhas("hsbc_retorno_400.ret");
    // The product name in the header is what makes the file a CNR return. Each replacement is
    // exactly as long as the columns it covers, because a shorter or longer one would shift all
    // that follow.
    cnr[0].replace(11, 15, QStringLiteral("COBRANCA CNR   "));
    cnr[1].replace(62, 13, QStringLiteral("1234567890123"));
    // The first read left 21 April here. Without this reset, the check below could not tell a date
    // kept from that read from one set by this file.
    boleto.DataCreditoLanc = QDateTime();
    LayoutTeste::Ler(boleto, LayoutTeste::Juntar(cnr));
    EXPECT_FALSE(boleto.DataCreditoLanc.isValid());
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("1234567890123"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("NF1   "));
    EXPECT_FALSE(t.DataCredito.isValid());
  }

  // With it, any beneficiary's file is read and names the beneficiary.
  QStringList linhas = LayoutTeste::Linhas("hsbc_retorno_400.ret");
  linhas[0].replace(46, 14, QStringLiteral("OUTRA LOJA SA "));
  // This code differs from the configured 1234567, which is refused as an invalid beneficiary when
  // LeCedenteRetorno is off.
  linhas[0].replace(108, 11, QStringLiteral("00007654321"));
  boleto.LeCedenteRetorno = true;
  // A value the file doesn't hold, so the 6 expected below can only have come from the return. It
  // arrives as two characters with a trailing blank, while the name is trimmed.
  boleto.Cedente().ContaDigito = QStringLiteral("9");
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 4);
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("OUTRA LOJA SA"));
  EXPECT_EQ(boleto.Cedente().ContaDigito, QStringLiteral("6 "));
}

// The file names the beneficiary by its code (account 123456, digit 7).
TEST_F(HSBC, ReadsTheReturn240) {
  // The configured code 1234567 is split for this check: 123456 as the account and 7 as its digit.
  // The account 12345-6 of the fixture is not what the file is matched on.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("hsbc_retorno_240.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 4, 21));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.NossoNumero(), QStringLiteral("0000000012345"));
  EXPECT_EQ(pago.Carteira(), QStringLiteral("002"));
  EXPECT_EQ(pago.SeuNumero, QStringLiteral("NF1"));
  EXPECT_EQ(pago.NumeroDocumento, QStringLiteral("NF1").leftJustified(15));
  EXPECT_EQ(pago.Vencimento().date(), QDate(2024, 3, 15));
  EXPECT_EQ(pago.ValorDocumento(), Currency::FromRaw(12345600));
  EXPECT_EQ(pago.Liquidacao.Banco, 399);
  EXPECT_EQ(pago.Liquidacao.Agencia, QStringLiteral("01234"));
  EXPECT_EQ(pago.ValorDespesaCobranca, Currency::FromRaw(25000));
  // Motives in the CNAB 240 return may contain letters: AB is kept as a code and described with
  // the text of 00. The CNAB 400 return refuses letters in a motive.
  EXPECT_EQ(pago.MotivoRejeicaoComando, (QStringList{"00", "AB"}));
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando,
            (QStringList{"00-Titulo pago com dinheiro", "00-Titulo pago com dinheiro"}));
  EXPECT_EQ(pago.ValorPago, Currency::FromRaw(12345600));
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(12345600));
  EXPECT_FALSE(pago.DataOcorrencia.isValid());
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  const TVOZaTitulo& confirmado = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(confirmado.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  // The value -1 means that no settlement bank was read, as for this title, which was only
  // confirmed. Its occurrence date is set, whereas the settled title has a credit date instead.
  EXPECT_EQ(confirmado.Liquidacao.Banco, -1);
  EXPECT_TRUE(confirmado.MotivoRejeicaoComando.isEmpty());
  EXPECT_EQ(confirmado.DataOcorrencia.date(), QDate(2025, 4, 21));
  EXPECT_EQ(Banco().TamanhoMaximoNossoNum(), 13);
}

// Damages one spot of a good file per row and expects a refusal whose message contains the last
// text of the row.
TEST_F(HSBC, BadReturnsChangeNothing) {
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "hsbc_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another CNPJ", "hsbc_retorno_400.ret", 1, 4, "11444777000161", "CNPJ\\CPF do arquivo inválido"},
      {"another code", "hsbc_retorno_400.ret", 0, 109, "00001234568", "Cedente do arquivo inválido"},
      {"another agency", "hsbc_retorno_400.ret", 0, 28, "4321", "Agencia do arquivo inválido"},
      {"another account", "hsbc_retorno_400.ret", 0, 38, "54321", "Conta do arquivo inválido"},
      {"letters in a motive", "hsbc_retorno_400.ret", 2, 321, "1X", "posições 321-322"},
      {"letters in an occurrence", "hsbc_retorno_400.ret", 3, 109, "X3", "posições 109-110"},
      {"blank portfolio", "hsbc_retorno_400.ret", 4, 108, " ", "carteira seja informada"},
      {"cut line", "hsbc_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: another beneficiary", "hsbc_retorno_240.ret", 0, 59, "000000654321", "Conta"},
      {"240: another CNPJ", "hsbc_retorno_240.ret", 1, 19, "011444777000161", "CNPJ"},
      {"240: letters in a value", "hsbc_retorno_240.ret", 3, 80, "1X", "posições 78-92"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // What a refused file must leave as configured: the beneficiary's document and name, and the
    // selected bank.
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobHSBC);
  });
  QStringList linhas = LayoutTeste::Linhas("hsbc_retorno_400.ret");
  // Calls the layout directly, so its own bank check answers with a different message from the
  // first row of the table. That message begins with NomeArqRetorno, which is why the name is set
  // here.
  linhas[0].replace(76, 3, QStringLiteral("341"));
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(linhas); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do HSBC"));
}

TEST_F(HSBC, Codes) {
  struct Caso {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* descricao;
  };
  // Code to kind and kind to text are not inverses, because several codes share a kind and the
  // kind's first row supplies the text. So 99 reads as a rejection but is described as 03, and 16
  // as a settlement described as 06. Code 50 gives the kind for other occurrences, whose text is
  // that of 02.
  for (const Caso& c : {Caso{99, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
                        Caso{16, toRetornoLiquidado, "06-Liquidação normal"},
                        Caso{34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
                        Caso{33, toRetornoRecebimentoInstrucaoAlterarDados, "22-Titulo com Pagamento Cancelado"},
                        Caso{38, toRetornoLiquidadoSemRegistro, "38-Liquidação de título não registrado - em dinheiro"},
                        Caso{50, toRetornoOutrasOcorrencias, "02-Entrada Confirmada"}}) {
    // All rows fail on the same source line, so the trace adds the code to tell which one it was.
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Banco().CodOcorrenciaToTipo(c.codigo), c.tipo);
    EXPECT_EQ(Banco().TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  // Code 16 reads back as a plain settlement above, yet the cheque kind still yields 16: a code
  // can have a second row that serves only the search by kind.
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoTituloPagoEmCheque), QStringLiteral("16"));
  EXPECT_EQ(Banco().TipoOCorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
  EXPECT_EQ(Banco().CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // The kind selects the table of texts, so one number can mean different things: 116 has its own
  // text for payer occurrences but only the general one for tariffs. The general text shows two
  // digits, 5 as 05 and 116 as 11. For a rejected write-off, 77 gives the text numbered 70.
  for (const Motivo& m : {Motivo{toRetornoTituloEmSer, 5, "05 - Outros Motivos"},
                          Motivo{toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
                          Motivo{toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
                          Motivo{toRetornoRegistroConfirmado, 76, "76 - Outros Motivos"},
                          Motivo{toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
                          Motivo{toRetornoDebitoTarifas, 116, "11 - Outros Motivos"}}) {
    SCOPED_TRACE(m.codigo);
    EXPECT_EQ(Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
}

}  // namespace
