/*
 * Exercises the SICOOB layout through a fixture holding a whole TVOZaBoleto with a fixed clock,
 * one beneficiary and a temporary remittance folder. Titles are appended to its list, then either
 * a full remittance is generated and compared with a golden file, or the layout's record methods
 * are called directly and their columns read. Returns run the other way: a stored file is fed to
 * the component and the titles it leaves are checked, then altered copies must be refused. Columns
 * given to mid() count from 0, while the refusal table counts from 1. GerarRegistroHeader240 sets
 * the segment count back to 0, so it goes before the CNAB 240 titles.
 */
#include "boleto/banks/VOZaBancoBancoob.h"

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

// Midnight is part of the value: the tests compare whole QDateTime objects, so a date read from a
// return matches only if its time is 00:00 as well.
QDateTime DiaBancoob(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Agency 1234, beneficiary code 12345, modality 01, account 12345678-9, on
// 7 March 2025 at 10:20:30.
class Bancoob : public ::testing::Test {
 protected:
  // The folder check is an ASSERT, so a failure here stops the test body from running. The bank is
  // chosen before anything uses Banco(), whose cast relies on that choice.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads the member when it is called, not now, so a test that changes agora
    // afterwards moves the clock of the component too.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoob);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Tarv Sorte");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    c.AgenciaDigito = QStringLiteral("0");
    c.CodigoCedente = QStringLiteral("12345");
    c.Modalidade = QStringLiteral("01");
    boleto.DirArqRemessa = pasta.path();
  }
  // The static_cast checks nothing at run time: it holds while cobBancoob is the selected bank, as
  // SetUp leaves it. TheSelectorCreatesTheLayout proves the type with a dynamic_cast. A test that
  // selects another bank must not call this.
  TVOZaBancoob& Banco() { return static_cast<TVOZaBancoob&>(boleto.Banco().BancoClass()); }
  // Title 1: nosso número 1, 150,00 due on 10 March, interest 1,50 and a
  // 2 % fine, a person.  Title 2: nosso número 9, 20,50 due on 10 April,
  // instalment 3, a discount, a company, to be written off.
  TVOZaTitulo& Primeiro() {
    // Each call appends a new title to the list, so a test calls this once and keeps the
    // reference; a second call would put a second title into the remittance.
    TVOZaTitulo& t = Titulo("1", "NF1", DiaBancoob(2025, 3, 10), Currency(150));
    t.SeuNumero = QStringLiteral("SN1");
    // The blanks count in the CNAB 240 layout, where " DM" is written as 99, so the 240 golden
    // test sets the kind to "DM" before it generates the file.
    t.EspecieDoc = QStringLiteral(" DM ");
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua A");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    return t;
  }
  TVOZaTitulo& Segundo() {
    // FromRaw takes ten-thousandths: 205000 is 20,50. The constructor in Primeiro takes whole
    // units, so Currency(150) is 150,00 and mixing the two forms is wrong by a factor of 10000.
    TVOZaTitulo& t = Titulo("9", "NF2", DiaBancoob(2025, 4, 10), Currency::FromRaw(205000));
    t.SeuNumero = QStringLiteral("SN2");
    t.SetParcela(3);
    t.EspecieDoc = QStringLiteral("DMI");
    t.Aceite = atSim;
    t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
    t.Sacado.Logradouro = QStringLiteral("Av Brasil");
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas");
    return t;
  }
  // Fills what both titles share: wallet 1, the document date and the payer's city. The title
  // stays in the list of boleto, and the reference returned points into it. The payer's name and
  // document are left unset, which is enough for the digit and bar code tests.
  TVOZaTitulo& Titulo(const char* nn, const char* doc, const QDateTime& venc, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("1"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaBancoob(2025, 3, 1);
    t.SetVencimento(venc);
    t.SetValorDocumento(valor);
    t.Sacado.Cidade = QStringLiteral("Porto Alegre");
    t.Sacado.UF = QStringLiteral("RS");
    t.Sacado.CEP = QStringLiteral("90010-000");
    return t;
  }
  QByteArray Remessa(const char* nome, int numero) { return LayoutTeste::Remessa(boleto, nome, numero); }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  // Members are destroyed in reverse order, so boleto goes first, while the folder it writes to
  // and the time its clock reads still exist. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// The dynamic_cast comes first and is fatal because the last two checks go through Banco(), which
// casts without checking. The sizes pinned here reach other tests: 7 digits of nosso número and 12
// of account explain the zeros expected there.
TEST_F(Bancoob, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaBancoob*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 756);
  EXPECT_EQ(b.Digito(), 0);
  EXPECT_EQ(b.Nome(), QStringLiteral("SICOOB"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 7);
  EXPECT_EQ(b.TamanhoConta(), 12);
  EXPECT_EQ(b.TamanhoCarteira(), 1);
  EXPECT_EQ(b.CodigosMoraAceitos(), QStringLiteral("012"));
  EXPECT_EQ(Banco().LayoutVersaoArquivo(), 81);
  EXPECT_EQ(Banco().LayoutVersaoLote(), 40);
}

TEST_F(Bancoob, NossoNumeroDigitAndSlipFields) {
  // One weight for each of the 21 digits: 4 of agency, 10 of beneficiary code and 7 of nosso
  // número. The cycle 3, 1, 9, 7 runs on across the three parts and does not start again at each.
  const QString pesos = QStringLiteral("319731973197319731973");
  struct Caso {
    const char* nn;
    int soma;
    const char* digito;
  };
  // Remainders 10, 1 and 0; blanks around the number change nothing.
  for (const Caso& c : {Caso{"1", 120, "1"}, Caso{"9", 144, "0"}, Caso{"5", 132, "0"}, Caso{" 1 ", 120, "1"}}) {
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "X", DiaBancoob(2025, 3, 10), Currency(1));
    // Worked for number 1: agency 1234 gives 3 + 2 + 27 + 28 = 60, code 0000012345 gives 1 + 18 +
    // 21 + 12 + 5 = 57, and the final 1 times 3 gives 3, so 120. 120 mod 11 is 10 and the digit is
    // 11 - 10 = 1. For 9 the last term is 27, the sum 144 and the remainder 1, which gives 0 and
    // not 10; for 5 the remainder 0 gives 0 as well.
    EXPECT_EQ(VOZaCNAB::SomaPonderada(QStringLiteral("1234") + QStringLiteral("0000012345") + t.NossoNumero(), pesos),
              c.soma);
    EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
  }
  // Index 0 is the title the loop made for number 1, hence the digit 1 after the dash.
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("0000001-1"));
  // A longer number counts with its first 7 characters.
  Banco().SetTamanhoMaximoNossoNum(8);
  // The width was raised before this title was made, so its number is filled to 8 characters. The
  // digit uses 0000001 and leaves out the final 2, which is why it equals the digit of number 1.
  TVOZaTitulo& longo = Titulo("12", "X", DiaBancoob(2025, 3, 10), Currency(1));
  ASSERT_EQ(longo.NossoNumero(), QStringLiteral("00000012"));
  EXPECT_EQ(boleto.Banco().CalcularDigitoVerificador(longo), QStringLiteral("1"));

  // The last character of the code is taken as its digit: 123456 is shown as 12345-6. With an
  // empty code both sides of the dash are empty and no error is raised.
  boleto.Cedente().CodigoCedente = QStringLiteral("123456");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234/12345-6"));
  boleto.Cedente().CodigoCedente.clear();
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234/-"));
  boleto.Cedente().CodigoCedente = QStringLiteral("12A45");
  // A letter in the beneficiary code raises an error in the digit calculation, in contrast to the
  // empty code above, which the slip field accepts. The wording is not fixed by this test.
  EXPECT_FALSE(MensagemErro([&] { boleto.Banco().CalcularDigitoVerificador(t); }).isEmpty());
}

TEST_F(Bancoob, BarCodeAndDigitableLine) {
  // Raw 12345600 is 1234,56, written in the bar code as the ten digits 0000123456, in cents.
  TVOZaTitulo& t = Titulo("1", "NF1", DiaBancoob(2025, 3, 10), Currency::FromRaw(12345600));
  struct Caso {
    int parcela;
    const char* posicoes42a44;
  };
  // An instalment of 0 or below is written as 001; a positive one is filled with zeros to three
  // digits, 12 becoming 012.
  for (const Caso& c : {Caso{0, "001"}, Caso{-2, "001"}, Caso{12, "012"}}) {
    SCOPED_TRACE(c.parcela);
    t.SetParcela(c.parcela);
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("7569"));
    // Index 4, the fifth position, is skipped here: it is the general check digit of the FEBRABAN
    // bar code, which depends on all the other positions. The due date factor follows it.
    EXPECT_EQ(cb.mid(5, 4), Banco().CalcularFatorVencimento(t.Vencimento()));
    EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000123456"));
    // Wallet, agency, modality, code, number with its digit, instalment.
    EXPECT_EQ(cb.mid(19), QStringLiteral("1") + "1234" + "01" + "0012345" + "00000011" + c.posicoes42a44);
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
  t.SetCarteira(QStringLiteral("3"));
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(t).mid(19, 1), QStringLiteral("3"));

  const QString invalida = QString::fromUtf8("Carteira Inválida.\r\nUtilize \"1\" ou \"3\".");
  // The empty wallet gets the same full message as a wrong one here. The CNAB 400 record uses a
  // shorter text for an empty wallet, so the two are checked separately.
  for (const char* carteira : {"2", "0", "A", ""}) {
    t.SetCarteira(QString::fromLatin1(carteira));
    EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }), invalida) << carteira;
  }
}

// ---- CNAB 400 ----

TEST_F(Bancoob, Remessa400MatchesTheHandMadeFile) {
  // LayoutRemessa is left at its default, which selects CNAB 400; the 240 tests replace it with
  // c240.
  TVOZaTitulo& t1 = Primeiro();
  t1.ValorMoraJuros = Currency::FromRaw(15000);
  t1.PercentualMulta = 2;
  t1.Mensagem = {QStringLiteral("Nao receber apos vencimento")};
  TVOZaTitulo& t2 = Segundo();
  t2.ValorDesconto = Currency(1);
  t2.DataDesconto = DiaBancoob(2025, 4, 1);
  const QByteArray arquivo = Remessa("bancoob400.rem", 5);
  EXPECT_GOLDEN(QStringLiteral("bancoob_remessa_400.rem"), arquivo);

  // The message lines are joined trimmed, cut at 40 and trimmed again.
  QStringList r;
  // Changed after the golden comparison, so the file above is not affected. "Pagar ate" and "o dia
  // 10" lose their outer blanks and join without a separator into 17 characters; 23 of the 40 x
  // then fill the field to 40, and the text comes out in capitals.
  t1.Mensagem = {QStringLiteral("  Pagar ate "), QStringLiteral("o dia 10 "), QString(40, QLatin1Char('x'))};
  Banco().GerarRegistroTransacao400(t1, r);
  EXPECT_EQ(r[0].mid(351, 40), (QStringLiteral("PAGAR ATEO DIA 10") + QString(23, QLatin1Char('X'))));
  // No wallet: refused, nothing appended.
  t1.SetCarteira(QString());
  // The size stays 1, the record of the call before: the refusal happens before the list is
  // touched, so a failed title leaves no partial line in the remittance.
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao400(t1, r); }),
            QString::fromUtf8("Carteira Inválida.\r\n"));
  EXPECT_EQ(r.size(), 1);
}

TEST_F(Bancoob, Remessa400Codes) {
  TVOZaTitulo& t = Primeiro();
  QStringList r;
  struct Especie {
    const char *especie, *codigo;
  };
  // A kind with no code of its own is not refused: its first two characters are written, so "XYZ"
  // gives "XY". The CNAB 240 layout differs and writes 99.
  for (const Especie& e : {Especie{"NP", "02"}, Especie{"ND", "11"}, Especie{"DS", "12"}, Especie{"XYZ", "XY"}}) {
    t.EspecieDoc = QString::fromLatin1(e.especie);
    Banco().GerarRegistroTransacao400(t, r);
    EXPECT_EQ(r.last().mid(147, 2), QString::fromLatin1(e.codigo)) << e.especie;
  }
  struct Movimento {
    TVOZaTipoOcorrencia tipo;
    const char* codigo;
  };
  // The last entry shows the fallback: toRemessaConcederDesconto has no code of its own in this
  // record and is written as 01, the code of an entry.
  for (const Movimento& m : {Movimento{toRemessaAlterarNumeroControle, "08"}, Movimento{toRemessaDispensarJuros, "11"},
                             Movimento{toRemessaBaixaporPagtoDiretoCedente, "34"},
                             Movimento{toRemessaConcederDesconto, "01"}}) {
    t.OcorrenciaOriginal.Tipo = m.tipo;
    Banco().GerarRegistroTransacao400(t, r);
    EXPECT_EQ(r.last().mid(108, 2), QString::fromLatin1(m.codigo)) << m.codigo;
  }
  // Who issues the slip and who sends it are two settings and two columns; both are set to the
  // bank here and both columns become 1.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  t.CarteiraEnvio = tceBanco;
  Banco().GerarRegistroTransacao400(t, r);
  EXPECT_EQ(r.last().mid(105, 1), QStringLiteral("1"));
  EXPECT_EQ(r.last().mid(172, 1), QStringLiteral("1"));
  // Checks the width of all 9 records made above, since one field of a wrong length would shift
  // the columns after it.
  for (const QString& l : r) EXPECT_EQ(l.size(), 400);
}

// ---- CNAB 240 ----

TEST_F(Bancoob, Remessa240MatchesTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Primeiro();
  t1.EspecieDoc = QStringLiteral("DM");
  t1.Mensagem = {QStringLiteral("Linha um da mensagem do boleto"), QStringLiteral("Linha dois da mensagem boleto."),
                 QStringLiteral("Linha tres da mensagem boleto.")};
  TVOZaTitulo& t2 = Segundo();
  t2.ValorMoraJuros = Currency::FromRaw(3300);
  t2.DataMoraJuros = DiaBancoob(2025, 4, 11);
  t2.CodigoMoraJuros = cjValorDia;
  t2.PercentualMulta = 2;
  t2.DataMulta = DiaBancoob(2025, 4, 11);
  // The interest code is empty before the remittance and filled by it: generating a record changes
  // the title. Title 1, without interest, ends with 0, and title 2, with a value per day, with 1.
  ASSERT_TRUE(t2.CodigoMora().isEmpty());
  const QByteArray arquivo = Remessa("bancoob240.rem", 5);
  EXPECT_GOLDEN(QStringLiteral("bancoob_remessa_240.rem"), arquivo);
  EXPECT_EQ(t1.CodigoMora(), QStringLiteral("0"));
  EXPECT_EQ(t2.CodigoMora(), QStringLiteral("1"));
  // Two titles of four segments each give 8; the header lines are not counted.
  EXPECT_EQ(Banco().NumeroSequencialRegistroNoLote(), 8);
  // A new remittance starts its count and its total again.
  Banco().GerarRegistroHeader240(6);
  EXPECT_EQ(Banco().NumeroSequencialRegistroNoLote(), 0);
  // The number of the segment in the batch starts at 00001 after the header, even though the same
  // title was already written in the remittance before.
  EXPECT_EQ(Banco().GerarRegistroTransacao240(t2).mid(8, 5), QStringLiteral("00001"));
}

TEST_F(Bancoob, Segment240Codes) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t = Primeiro();
  Banco().GerarRegistroHeader240(1);
  struct Emissao {
    TVOZaResponEmissao responsavel;
    const char* codigo;
  };
  for (const Emissao& e : {Emissao{tbCliEmite, "2"}, Emissao{tbBancoEmite, "1"}, Emissao{tbBancoReemite, "3"},
                           Emissao{tbBancoNaoReemite, "4"}, Emissao{tbBancoPreEmite, "5"}}) {
    boleto.Cedente().ResponEmissao = e.responsavel;
    // The four segments of a title come back as one string joined by line breaks. A size of
    // exactly 4 also shows that no break follows the last one, which would add an empty fifth
    // piece.
    const QStringList s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
    ASSERT_EQ(s.size(), 4);
    for (const QString& l : s) EXPECT_EQ(l.size(), 240);
    EXPECT_EQ(s[0].mid(60, 1), QString::fromLatin1(e.codigo));
  }
  struct Especie {
    const char *especie, *codigo;
  };
  // The kind is compared as it stands: "DM" with a blank in front is not recognised and gets 99,
  // as does an unknown "XX".
  for (const Especie& e : {Especie{"CH", "01"}, Especie{"BDP", "32"}, Especie{" DM", "99"}, Especie{"XX", "99"}}) {
    t.EspecieDoc = QString::fromLatin1(e.especie);
    EXPECT_EQ(Banco().GerarRegistroTransacao240(t).mid(106, 2), QString::fromLatin1(e.codigo)) << e.especie;
  }
  // A monthly rate, a fixed fine, a discount; a number of only zeros as it is.
  TVOZaTitulo& z = Titulo("0", "NF9", DiaBancoob(2025, 3, 10), Currency(10));
  z.ValorMoraJuros = Currency(1);
  z.CodigoMoraJuros = cjTaxaMensal;
  z.PercentualMulta = 5;
  z.MultaValorFixo = true;
  z.ValorDesconto = Currency(2);
  z.DataDesconto = DiaBancoob(2025, 3, 5);
  z.TipoDesconto = tdValorFixoAteDataInformada;
  z.OcorrenciaOriginal.Tipo = toRemessaCancelarInstrucaoProtesto;
  // The discount columns read as code 1, date 05032025 and 15 digits of cents, where 200 is 2,00.
  // In the first segment the interest code 2 is the monthly rate; in the third, the fine code 1 is
  // the fixed value. The number made of zeros stays ten zeros.
  const QStringList s = Banco().GerarRegistroTransacao240(z).split(QStringLiteral("\r\n"));
  EXPECT_EQ(s[0].mid(15, 2), QStringLiteral("11"));
  EXPECT_EQ(s[0].mid(37, 10), QStringLiteral("0000000000"));
  EXPECT_EQ(s[0].mid(117, 1), QStringLiteral("2"));
  EXPECT_EQ(s[0].mid(141, 24), QStringLiteral("105032025000000000000200"));
  EXPECT_EQ(s[2].mid(65, 1), QStringLiteral("1"));
}

// ---- Returns ----

TEST_F(Bancoob, Return400ReadsTheTitlesAndKeepsTheBeneficiary) {
  // This title is there to be dropped: the count of 2 after reading shows that a return replaces
  // the list and does not add to it.
  boleto.CriarTituloNaLista();
  Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_400.ret")));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.DataArquivo, DiaBancoob(2025, 3, 8));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  // The credit date of the file, 11 March, differs from that of the first title, 12 March, so a
  // reader that mixed the two would fail here.
  EXPECT_EQ(boleto.DataCreditoLanc, DiaBancoob(2025, 3, 11));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Tarv Sorte"));
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The CNAB 400 reader keeps the field at its full 25 characters, blanks included; the CNAB 240
  // reader returns "SN1" without them. Code that matches titles by this field has to allow for
  // both.
  EXPECT_EQ(t.SeuNumero, QStringLiteral("SN1") + QString(22, QLatin1Char(' ')));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000001"));
  EXPECT_EQ(t.Carteira(), QStringLiteral("1"));
  EXPECT_EQ(t.Vencimento(), DiaBancoob(2025, 3, 10));
  EXPECT_EQ(t.DataOcorrencia, DiaBancoob(2025, 3, 11));
  EXPECT_EQ(t.DataCredito, DiaBancoob(2025, 3, 12));
  EXPECT_EQ(t.ValorDocumento(), Currency(150));
  // Raw 1515000 is 151,50: the 150,00 of the title plus 1,50 of interest. This reader fills
  // ValorRecebido, while the CNAB 240 test finds the same amount in ValorPago.
  EXPECT_EQ(t.ValorRecebido, Currency::FromRaw(1515000));
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromRaw(15000));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_EQ(t2.NossoNumero(), QStringLiteral("0000009"));
  EXPECT_EQ(t2.ValorDocumento(), Currency::FromRaw(205000));
  EXPECT_FALSE(t2.DataCredito.isValid());

  // Read from the file: the beneficiary is the file's.
  boleto.LeCedenteRetorno = true;
  // The number is cleared first, so the digits found afterwards can come only from the file.
  boleto.Cedente().SetCNPJCPF(QString());
  Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_400.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("TARVSORT"));
  EXPECT_EQ(SomenteNumeros(boleto.Cedente().CNPJCPF()), QStringLiteral("11222333000181"));
  EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
}

TEST_F(Bancoob, Return240ReadsTitlesWithTheirMotives) {
  Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_240.ret")));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo, DiaBancoob(2025, 3, 8));
  EXPECT_EQ(boleto.DataCreditoLanc, DiaBancoob(2025, 3, 12));
  // The account set as 12345678 is held with the 12 characters of the layout. The account check
  // depends on those zeros.
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("000012345678"));
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // On a paid title the first motive is also the settlement code. The refused title below has
  // motives but an empty CodigoLiquidacao.
  EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("04"));
  EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("04")});
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("Compensação Eletrônica")});
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000001"));
  EXPECT_EQ(t.SeuNumero, QStringLiteral("SN1"));
  EXPECT_EQ(t.Vencimento(), DiaBancoob(2025, 3, 10));
  EXPECT_EQ(t.ValorDocumento(), Currency(150));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t.Sacado.Pessoa, pFisica);
  // The payer's document is cut to its kind: 11 digits for a person and 14 for a company, without
  // extra zeros in front.
  EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("12345678909"));
  EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("Joao da Silva"));
  EXPECT_EQ(t.ValorPago, Currency::FromRaw(1515000));
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromRaw(15000));
  EXPECT_EQ(t.DataOcorrencia, DiaBancoob(2025, 3, 11));
  EXPECT_EQ(t.DataCredito, DiaBancoob(2025, 3, 12));
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_TRUE(t2.CodigoLiquidacao.isEmpty());
  // Motives and descriptions are parallel lists: entry n of one explains entry n of the other, so
  // both must be filled in the same order.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("09")}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("Nosso Número Inválido"), QString::fromUtf8("Nosso Número Duplicado")}));
  EXPECT_EQ(t2.Sacado.Pessoa, pJuridica);
  EXPECT_EQ(t2.Sacado.CNPJCPF, QStringLiteral("11444777000161"));

  // From the file: the beneficiary takes its name, numbers and code.
  boleto.LeCedenteRetorno = true;
  Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_240.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("TARV SORTE"));
  // The code read back has the same digits as the account 000012345678 followed by its digit 9,
  // and replaces the 12345 set by the fixture.
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("0000123456789"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

// The account is compared as text with the file's zeros: an account kept
// without them (not a number, so the layout does not fill it) is another.
TEST_F(Bancoob, Return240AccountCheckComparesTheZeros) {
  // The dots keep this account from being filled with zeros. The message then shows its digits
  // with the account digit 9 behind them, 123456789, against 000012345678 from the file. The
  // refusal leaves the account as it was typed.
  boleto.Cedente().SetConta(QStringLiteral("12.345.678"));
  ASSERT_EQ(boleto.Cedente().Conta(), QStringLiteral("12.345.678"));
  EXPECT_EQ(MensagemErro([&] { Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_240.ret"))); }),
            QString::fromUtf8("Conta do arquivo 000012345678 inválida, config 123456789"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("12.345.678"));
  // The agency is compared as a number: the file's 01234 is 1234.
  boleto.Cedente().SetConta(QStringLiteral("12345678"));
  Ler(testsupport::ReadTestData(QStringLiteral("bancoob_retorno_240.ret")));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 2);
}

TEST_F(Bancoob, BadReturnFilesChangeNothing) {
  // Each row names a file, a line counted from 0, a column counted from 1, the text put there and
  // part of the expected message. Messages count lines from 1, so the cut line at index 2 is
  // reported as "Linha 3". A null text stands for cutting the line. The row with a second title of
  // another account matters most: earlier titles are valid, yet the whole file is refused.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "bancoob_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"not 02RETORNO", "bancoob_retorno_400.ret", 0, 1, "01REMESSA", "Não é um arquivo de Retorno"},
      {"another agency", "bancoob_retorno_400.ret", 1, 18, "4321", "não correspondem"},
      {"another account", "bancoob_retorno_400.ret", 1, 23, "12345679", "não correspondem"},
      {"blank account", "bancoob_retorno_400.ret", 1, 23, "        ", "não correspondem"},
      {"a second title of another account", "bancoob_retorno_400.ret", 3, 23, "12345679", "não correspondem"},
      {"letters in a value", "bancoob_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "bancoob_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: another bank", "bancoob_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente do Cedente"},
      {"240: another CNPJ", "bancoob_retorno_240.ret", 1, 19, "011444777000161", "CNPJ\\CPF do arquivo inválido"},
      {"240: another agency", "bancoob_retorno_240.ret", 0, 53, "04321", "Agencia do arquivo 04321 inválida, config 1234"},
      {"240: another account", "bancoob_retorno_240.ret", 0, 59, "000012345679", "Conta do arquivo 000012345679"},
      {"240: letters in a value", "bancoob_retorno_240.ret", 3, 78, "00000000001X000", "posições 78-92"},
      {"240: cut line", "bancoob_retorno_240.ret", 4, 0, nullptr, "Linha 5"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    // What must still hold after the refusals. The account is the fixture's own 12345678 filled to
    // 12 characters, not a value from a file, and an invalid DataArquivo shows that no header date
    // was kept.
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Tarv Sorte"));
    EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("000012345678"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoob);
    EXPECT_FALSE(boleto.DataArquivo.isValid());
  });
  // The layout's own answers: another bank, and a file of a header alone.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  QStringList l240 = LayoutTeste::Linhas("bancoob_retorno_240.ret");
  l240[0].replace(0, 3, QStringLiteral("341"));
  // Called on the layout directly, past the component's reading. The answer differs from the table
  // above, where the component reports another bank in its own words, so both levels check the
  // bank.
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l240); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do SICOOB"));
  const QStringList l400 = LayoutTeste::Linhas("bancoob_retorno_400.ret");
  QStringList outro = l400;
  outro[0].replace(0, 9, QStringLiteral("02REMESSA"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(outro); }),
            QString::fromUtf8("ret.txtnão é um arquivo de retorno do SICOOB"));
  // A file of a header alone is refused both by the layout and through the component, and the list
  // stays empty.
  EXPECT_FALSE(MensagemErro([&] { Banco().LerRetorno400({l400[0]}); }).isEmpty());
  EXPECT_FALSE(MensagemErro([&] { Ler(LayoutTeste::Juntar({l400[0]})); }).isEmpty());
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// ---- Codes ----

TEST_F(Bancoob, OccurrenceAndMotiveTables) {
  TVOZaBancoClass& b = Banco();
  struct Retorno {
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* descricao;
  };
  // The number in the description comes from the type, not from the code received: 21 becomes a
  // type described as 19, and 99 one described as 03. Types without a description of their own
  // fall back to the text of 02, as codes 1, 7 and 98 show. Going from code to type and back
  // therefore need not return the same code.
  for (const Retorno& r : {Retorno{21, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
                           Retorno{99, toRetornoRegistroRecusado, "03-COMANDO RECUSADO"},
                           Retorno{1, toRetornoOutrasOcorrencias, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
                           Retorno{6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
                           Retorno{7, toRetornoRecebimentoInstrucaoConcederDesconto, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
                           Retorno{42, toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
                           Retorno{98, toRetornoProtestado, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
                           Retorno{28, toRetornoDebitoTarifas, "02-CONFIRMAÇÃO ENTRADA TÍTULO"}}) {
    SCOPED_TRACE(r.codigo);
    EXPECT_EQ(b.CodOcorrenciaToTipo(r.codigo), r.tipo);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(r.tipo), QString::fromUtf8(r.descricao));
  }
  // A type can have a code and still no description: this one gives 07 and an empty text, so
  // callers must accept an empty string.
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoBaixaTransferenciaParaDesconto), QStringLiteral("07"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), QString());
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoDebitoCustasAntecipadas), QStringLiteral("98"));
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoDespesasSustacaoProtesto),
            QString::fromUtf8("97-DESPESAS DE SUSTAÇÃO DE PROTESTO"));

  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // An unlisted motive gives its number in two digits and "Outros Motivos", as in "00 - Outros
  // Motivos". Code 0 of a refused entry is listed and has that text without a number. A type
  // without a motive table, such as toRetornoProtestado, gives an empty text. The same code
  // changes meaning with the type, so both are needed for a lookup.
  for (const Motivo& m : {Motivo{toRetornoRegistroRecusado, 0, "Outros Motivos"},
                          Motivo{toRetornoLiquidado, 0, "00 - Outros Motivos"},
                          Motivo{toRetornoRegistroConfirmado, 90, "90 - Outros Motivos"},
                          Motivo{toRetornoProtestado, 5, ""},
                          Motivo{toRetornoInstrucaoRejeitada, 37, "ódigo para Protesto Inválido"},
                          Motivo{toRetornoAlteracaoDadosRejeitados, 105, "Registro Rejeitado – Título já Liquidado"},
                          Motivo{toRetornoRegistroRecusado, 205, "Valor Mínimo/Percentual Inválido"},
                          Motivo{toRetornoBaixaSimples, 15, "Título Excluído"},
                          Motivo{toRetornoTransferenciaCarteira, 37, "Liquidado por meio de Central de Atendimento (Telefone)"},
                          Motivo{toRetornoBaixaPorProtesto, 16, "16 - Outros Motivos"},
                          Motivo{toRetornoDebitoTarifas, 20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
                          Motivo{toRetornoDebitoTarifas, 21, "21 - Outros Motivos"}}) {
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto)) << m.codigo;
  }
  // Every listed code has its own text.
  for (int c : {0, 50, 89, 99, 101, 109, 201, 205})
    EXPECT_FALSE(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, c).endsWith(QStringLiteral("Outros Motivos")) &&
                 c != 0) << c;
  // Tariff motives run from 1 to 20 without a gap; 21, in the table above, is the first to get the
  // general text.
  for (int c = 1; c <= 20; ++c)
    EXPECT_FALSE(b.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, c).contains(QStringLiteral("Outros"))) << c;

  // Remittance and return codes are separate tables: 7 is a registration here but a discount
  // instruction when it comes in a return. Code 34 matches what the CNAB 400 record writes for the
  // same type.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(7), toRemessaRegistrar);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(34), toRemessaBaixaporPagtoDiretoCedente);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(12), toRemessaAlterarDadosPagador);
}

}  // namespace
