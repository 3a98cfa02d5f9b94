/*
 * Exercises the Uniprime and Cresol layouts through a TVOZaBoleto: the fixture fills in one
 * beneficiary and fixes the date, a charge type picks the bank, and a test then writes a
 * remittance, reads a return or asks the bank for a field or text. Remittances are compared with
 * golden files or by cutting columns out of their lines; returns come from test data, partly
 * altered in memory first. The chosen bank, the layout and the title list are state of that one
 * boleto, so bank and layout must be set before the call that depends on them. Columns given to
 * mid and replace count from 0, those in comments and error texts from 1.
 */
#include "boleto/banks/VOZaUniprime.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight of the given day, with the arguments in the order year, month, day.
QDateTime DiaUniprime(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company (CNPJ 11.444.777/0001-61, code and convênio 4567), agency
// 1234-5, account 12345-6, on 7 March 2025.
class Uniprime : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no remittance is attempted without a
    // folder to write to.
    ASSERT_TRUE(pasta.isValid());
    // The boleto asks this callback for the present time. With the fixed value in agora, the
    // golden files do not depend on the day the tests run.
    boleto.Relogio = [this] { return agora; };
    Banco(TVOZaTipoCobranca::cobUniprime);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.CodigoCedente = QStringLiteral("4567");
    c.Convenio = QStringLiteral("4567");
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    boleto.DirArqRemessa = pasta.path();
  }
  // Sets the layout along with the bank, because reading a CNAB 240 return leaves LayoutRemessa at
  // c240 and a remittance written after that would otherwise start from the wrong layout.
  void Banco(TVOZaTipoCobranca tipo) {
    boleto.Banco().SetTipoCobranca(tipo);
    boleto.LayoutRemessa = c400;
  }
  // Adds a title to the boleto's list and returns a reference to that same object, so a test can
  // change it between two remittances and see the change in the second. The argument n labels both
  // numbers: "1" gives SN1 and NF1.
  TVOZaTitulo& Titulo(const char* nn, const char* n, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("9"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.SeuNumero = QStringLiteral("SN") + QString::fromLatin1(n);
    t.NumeroDocumento = QStringLiteral("NF") + QString::fromLatin1(n);
    t.DataDocumento = DiaUniprime(2025, 3, 1);
    t.SetVencimento(DiaUniprime(2025, 4, 10));
    t.SetValorDocumento(valor);
    t.Sacado.CEP = QStringLiteral("29060-000");  // a remittance refuses a payer without one
    t.Sacado.NomeSacado = QStringLiteral("Cliente");  // or without a name and a CPF/CNPJ
    t.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    return t;
  }
  // A person from São Paulo with three message lines.
  TVOZaTitulo& TituloPessoa(Currency valor) {
    // Nosso número 2 in wallet 9 has the check digit "P", so the golden files built from this
    // title also cover the letter case.
    TVOZaTitulo& a = Titulo("2", "1", valor);
    a.Sacado.Pessoa = pFisica;
    a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
    a.Sacado.NomeSacado = QStringLiteral("joao da silva");
    a.Sacado.Logradouro = QStringLiteral("Rua A");
    a.Sacado.Numero = QStringLiteral("10");
    a.Sacado.Bairro = QStringLiteral("Centro");
    a.Sacado.Cidade = QStringLiteral("Sao Paulo");
    a.Sacado.UF = QStringLiteral("SP");
    a.Sacado.CEP = QStringLiteral("01310-100");
    a.Mensagem = {QStringLiteral("Linha um"), QStringLiteral("Linha dois"), QStringLiteral("Linha tres")};
    return a;
  }
  // Writes a remittance and returns its records without line ends: index 0 is the header and index
  // 1 the first detail. Index 2 is the messages record if the first title has more than one
  // message line, otherwise the next detail or the trailer. Latin-1 turns each byte into one
  // character, so string indexes equal file columns, and SkipEmptyParts drops the empty piece
  // after the last line break.
  QStringList Linhas400(int numero) {
    const QByteArray r = LayoutTeste::Remessa(boleto, qPrintable(QStringLiteral("u%1.rem").arg(numero)), numero);
    return QString::fromLatin1(r).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  // Members are destroyed in reverse order, so boleto goes first, while agora, which its clock
  // callback reads, and the folder still exist. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(Uniprime, TheSelectorCreatesBothLayouts) {
  struct Caso {
    TVOZaTipoCobranca tipo;
    int numero, digito;
    const char *nome, *local;
  };
  for (const Caso& c : {Caso{TVOZaTipoCobranca::cobUniprime, 99, 4, "Uniprime", "agencias do Uniprime"},
                        Caso{TVOZaTipoCobranca::cobBancoCresolSCRS, 237, 2, "Bradesco", "agencias do Bradesco"}}) {
    SCOPED_TRACE(c.nome);
    Banco(c.tipo);
    TVOZaBanco& b = boleto.Banco();
    // This cast succeeds for both banks because Cresol derives from Uniprime; what tells the two
    // apart is the cast after the loop, made while the last case, Cresol, is still selected.
    ASSERT_NE(dynamic_cast<TVOZaUniprime*>(&b.BancoClass()), nullptr);
    EXPECT_EQ(b.Numero(), c.numero);
    EXPECT_EQ(b.Digito(), c.digito);
    EXPECT_EQ(b.Nome(), QString::fromLatin1(c.nome));
    EXPECT_EQ(b.TamanhoMaximoNossoNum(), 11);
    EXPECT_EQ(b.TamanhoAgencia(), 4);
    // An account shorter than this is filled with zeros on the left: 12345 appears as 0012345 in
    // the bar code and in the beneficiary field.
    EXPECT_EQ(b.TamanhoConta(), 7);
    EXPECT_EQ(b.TamanhoCarteira(), 2);
    EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do ") + QString::fromLatin1(c.nome));
    // Neither class overrides the CNAB 240 header, so the call ends in the base class's error,
    // which must name the selected bank.
    const QString erro = MensagemErro([&] { b.GerarRegistroHeader240(1); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8("não implementada  para o banco ") + QString::fromLatin1(c.nome)))
        << erro.toStdString();
  }
  EXPECT_NE(dynamic_cast<TVOZaBancoCresol*>(&boleto.Banco().BancoClass()), nullptr);
  // Cresol has to refuse here by its own override, since it would otherwise inherit Uniprime's
  // CNAB 240 reader. The text carries the name Bradesco, as that is the name this bank goes by.
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().LerRetorno240({QString(240, QLatin1Char(' '))}); }),
            MensagemNaoImplementado(QStringLiteral("LerRetorno240"), QStringLiteral("Bradesco")));
}

// Modulus 11 over wallet and number, weights 2 to 7 from the right:
// remainder 1 gives "P", 0 gives "0".  In the detail a number the bank
// gives is eleven zeros with digit "0"; a big number keeps its digits.
TEST_F(Uniprime, Numbering) {
  struct Caso {
    const char *nn, *campo, *detalhe;  // detail positions 71-82, issued by the beneficiary
  };
  for (const Caso& c : {Caso{"2", "09/00000000002-P", "00000000002P"},             // 4 + 9x7 = 67, remainder 1
                        Caso{"7", "09/00000000007-0", "000000000070"},             // 77, remainder 0
                        Caso{"45", "09/00000000045-3", "000000000453"},            // 85, remainder 8
                        Caso{"98765432102", "09/98765432102-9", "987654321029"}}) {  // 277, remainder 2
    SCOPED_TRACE(c.nn);
    // Without clearing, the titles of earlier cases would stay in the list and index 1 of the
    // remittance would still be the first case's detail.
    boleto.ListadeBoletos().Clear();
    TVOZaTitulo& t = Titulo(c.nn, "1", Currency(1));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(Linhas400(1)[1].mid(70, 12), QString::fromLatin1(c.detalhe));
  }
  boleto.ListadeBoletos().Clear();
  TVOZaTitulo& zero = Titulo("0", "1", Currency(1));
  // While the beneficiary issues the slip, a zero number still gets its calculated digit: 9x7 =
  // 63, remainder 8, digit 3. Once the bank issues it, the next check expects "0" in that place.
  EXPECT_EQ(Linhas400(2)[1].mid(70, 12), QStringLiteral("00000000000") + boleto.Banco().CalcularDigitoVerificador(zero));
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  EXPECT_EQ(Linhas400(3)[1].mid(70, 12), QStringLiteral("000000000000"));
  Titulo("98765432102", "2", Currency(1));
  // The first title has no messages and so no messages record, which puts the second title's
  // detail at index 2.
  EXPECT_EQ(Linhas400(4)[2].mid(70, 12), QStringLiteral("987654321029"));
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(zero), QStringLiteral("1234-5/0012345-6"));
}

TEST_F(Uniprime, BarCodeAndLine) {
  // The title is created once and kept while the bank changes, so the two bar codes may differ in
  // the bank number and the general check digit alone.
  TVOZaTitulo& t = Titulo("2", "1", Currency(150));
  for (TVOZaTipoCobranca tipo : {TVOZaTipoCobranca::cobUniprime, TVOZaTipoCobranca::cobBancoCresolSCRS}) {
    Banco(tipo);
    const QString cb = boleto.Banco().MontarCodigoBarras(t);
    // Bank, "9", digit, factor of 10/04/2025, value, agency, wallet, number, account, "0".
    EXPECT_EQ(cb.left(4), tipo == TVOZaTipoCobranca::cobUniprime ? QStringLiteral("0999") : QStringLiteral("2379"));
    // Index 4, the general check digit, is left out of both comparisons. From index 5 come factor
    // 1047 and value 0000015000, then the 25 free digits: 1234, 09, 00000000002, 0012345 and 0.
    // The factor restarted at 1000 on 22/02/2025, and 10/04/2025 is 47 days later.
    EXPECT_EQ(cb.mid(5), QStringLiteral("10470000015000") + QStringLiteral("1234090000000000200123450"));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  }
}

// Title 1: a person, a 2,5 % fine, protest 120 days after the due date
// ("06" and the count's first two digits), discount dated 01/01/2000,
// three message lines.  Title 2: other occurrences ("9999"), a check
// ("CS"), the bank sends it, discount dated 31/12/1999, one message line.
TEST_F(Uniprime, Remessa400MatchesGolden) {
  TVOZaTitulo& a = TituloPessoa(Currency(150));
  a.PercentualMulta = 2.5;
  // From 10 April to 8 August is 120 days, a count too long for the two-digit field, which
  // therefore gets "12".
  a.SetDataProtesto(DiaUniprime(2025, 8, 8));
  a.DataDesconto = DiaUniprime(2000, 1, 1);
  a.ValorDesconto = Currency(1);
  TVOZaTitulo& b = Titulo("45", "2", Currency(20));
  b.OcorrenciaOriginal.Tipo = toRemessaOutrasOcorrencias;
  b.EspecieDoc = QStringLiteral("CS");
  b.CarteiraEnvio = tceBanco;
  b.DataDesconto = DiaUniprime(1999, 12, 31);
  b.Mensagem = {QStringLiteral("Unica linha")};
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Numero = QStringLiteral("500");
  b.Sacado.Bairro = QStringLiteral("Jardim");
  b.Sacado.Cidade = QStringLiteral("Vitoria");
  b.Sacado.UF = QStringLiteral("ES");
  b.Sacado.CEP = QStringLiteral("29060000");
  // The golden comparison has to come before the changes below, because they alter title 1 in the
  // same list.
  EXPECT_GOLDEN(QStringLiteral("uniprime_remessa_400.rem"), LayoutTeste::Remessa(boleto, "u.rem", 1));

  // Six lines: the second to the fifth in the messages record, the sixth nowhere.
  a.Mensagem = {"L1", "L2", "L3", "L4", "L5", "L6"};
  // The first message goes to columns 335-394 of the detail. The messages record holds the next
  // four in fields of 80 from column 2, so L2 starts at index 1, L3 at 81, L4 at 161 and L5 at
  // 241.
  const QStringList l = Linhas400(2);
  EXPECT_EQ(l[1].mid(334, 60).trimmed(), QStringLiteral("L1"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(l[2].mid(1 + 80 * i, 80).trimmed(), QStringLiteral("L%1").arg(i + 2));
  EXPECT_FALSE(l.join(QString()).contains(QStringLiteral("L6")));
  // Instructions of the title without protest, and the species by the table.
  a.SetDataProtesto(QDateTime());
  // The instructions take the four columns that hold "06" and the day count when there is a
  // protest date, hence the null date set first. The blank is on a different side in the two
  // values, yet both must come out as two digits: "01" and "02".
  a.Instrucao1 = QStringLiteral(" 1");
  a.Instrucao2 = QStringLiteral("2 ");
  a.EspecieDoc = QStringLiteral("Outros");
  EXPECT_EQ(Linhas400(3)[1].mid(147, 2), QStringLiteral("99"));
  EXPECT_EQ(Linhas400(4)[1].mid(156, 4), QStringLiteral("0102"));
}

// Cresol: the convênio in its header, species by its table, a fixed fine
// as a percentage of the value, blanks where Uniprime writes instructions.
TEST_F(Uniprime, CresolRemessa400MatchesGolden) {
  Banco(TVOZaTipoCobranca::cobBancoCresolSCRS);
  TVOZaTitulo& a = TituloPessoa(Currency(100));
  // Two lines remain, so the messages record is still written; the case with a single line further
  // down expects just header, detail and trailer.
  a.Mensagem.removeLast();
  a.MultaValorFixo = true;
  // With MultaValorFixo set this is an amount, not a rate: 2 on a title of 100 is written as 2 %.
  a.PercentualMulta = 2;
  a.SetDataProtesto(DiaUniprime(2025, 4, 20));
  EXPECT_GOLDEN(QStringLiteral("cresol_remessa_400.rem"), LayoutTeste::Remessa(boleto, "c.rem", 3));

  // A single line is written in the detail; on a zero value the fine is 0 %.
  a.Mensagem = {QStringLiteral("So esta")};
  // The rate is the fine divided by the title's value, so a zero value needs its own branch. The
  // last four of the five characters checked below are then 0000.
  a.SetValorDocumento(Currency());
  a.EspecieDoc = QStringLiteral("CS");
  const QStringList l = Linhas400(4);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[1].mid(334, 7), QStringLiteral("SO ESTA"));
  EXPECT_EQ(l[1].mid(65, 5), QStringLiteral("20000"));
  EXPECT_EQ(l[1].mid(147, 2), QStringLiteral("CS"));
}

// An entry confirmed (its first "00" described, the second left out), a
// protest instruction accepted, a charge without due date and credit date,
// a settlement; Cresol reads a code of letters as another occurrence.
TEST_F(Uniprime, ReadsTheReturn400) {
  // The file's bank, company, agency and account must agree with the fixture's beneficiary, or the
  // reading is refused as in BadReturnsChangeNothing.
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("uniprime_retorno_400.ret")));
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 7);
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 4, 22));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  const TVOZaTitulo& entrada = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(entrada.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
  EXPECT_EQ(entrada.NossoNumero(), QStringLiteral("00000000123"));
  EXPECT_EQ(entrada.Carteira(), QStringLiteral("09"));
  EXPECT_EQ(entrada.Vencimento().date(), QDate(2025, 4, 10));
  EXPECT_EQ(entrada.ValorDespesaCobranca, Currency::FromRaw(25000));
  // Motives and their descriptions are parallel lists, so leaving out a repeated "00" must shorten
  // both.
  EXPECT_EQ(entrada.MotivoRejeicaoComando, QStringList{"00"});
  EXPECT_EQ(entrada.DescricaoMotivoRejeicaoComando, QStringList{"00-Ocorrencia aceita"});
  const TVOZaTitulo& protesto = *boleto.ListadeBoletos()[1];
  // For a protest instruction the motive is one letter, not a two-digit code, so it needs a path
  // of its own past the numeric check.
  EXPECT_EQ(protesto.MotivoRejeicaoComando, QStringList{"A"});
  EXPECT_EQ(protesto.DescricaoMotivoRejeicaoComando, QStringList{"A - Aceito"});
  const TVOZaTitulo& tarifa = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(tarifa.OcorrenciaOriginal.Tipo, toRetornoDebitoTarifas);
  // A date absent from the file must stay an invalid QDateTime, so that callers can tell it from a
  // real one.
  EXPECT_FALSE(tarifa.Vencimento().isValid());
  EXPECT_FALSE(tarifa.DataCredito.isValid());
  EXPECT_EQ(tarifa.DescricaoMotivoRejeicaoComando, QStringList{"Sem Motivo"});
  const TVOZaTitulo& pago = *boleto.ListadeBoletos()[3];
  EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(pago.ValorRecebido, Currency::FromRaw(1510000));
  EXPECT_EQ(pago.ValorMoraJuros, Currency(1));
  EXPECT_EQ(pago.DataCredito.date(), QDate(2025, 4, 22));
  EXPECT_EQ(pago.DescricaoMotivoRejeicaoComando, QStringList{"00-Titulo pago com dinheiro"});

  // Cresol's file: bank 237, the agency at 25-28, a code of letters.
  Banco(TVOZaTipoCobranca::cobBancoCresolSCRS);
  QStringList linhas = LayoutTeste::Linhas("uniprime_retorno_400.ret");
  // Index 76 is column 77, where the header carries the bank number; it must match the selected
  // bank before anything else is accepted.
  linhas[0].replace(76, 3, QStringLiteral("237"));
  for (int i = 1; i < 5; ++i) linhas[i].replace(24, 5, QStringLiteral("12340"));
  // Columns 109-110 hold the occurrence code. Uniprime refuses letters there with an error, while
  // Cresol must accept the record as another occurrence.
  linhas[3].replace(108, 2, QStringLiteral("XX"));
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  // Four and not eight: the titles of the first reading do not pile up with those of the second.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 4);
  EXPECT_EQ(boleto.ListadeBoletos()[2]->OcorrenciaOriginal.Tipo, toRetornoOutrasOcorrencias);
  EXPECT_EQ(boleto.ListadeBoletos()[2]->DescricaoMotivoRejeicaoComando, QStringList{"Sem Motivo"});
  // With the beneficiary taken from the file.
  boleto.LeCedenteRetorno = true;
  // Agency 9999 is not the one in the file, so this reading would be refused if LeCedenteRetorno
  // were off. With it on, the file wins, and digit 0 replaces the 5 from SetUp.
  boleto.Cedente().SetAgencia(QStringLiteral("9999"));
  LayoutTeste::Ler(boleto, LayoutTeste::Juntar(linhas));
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("1234"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

// A U before any T is skipped; afterwards a title still takes eleven digits.
TEST_F(Uniprime, ReadsTheReturn240) {
  LayoutTeste::Ler(boleto, testsupport::ReadTestData(QStringLiteral("uniprime_retorno_240.ret")));
  EXPECT_EQ(boleto.LayoutRemessa, c240);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 4, 20));
  EXPECT_EQ(boleto.NumeroArquivo, 7);
  // One title, although the file has a U segment ahead of the first T: a T opens a title and a U
  // completes the open one, so a U with none open must neither create a title nor fail.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("98765432101"));
  EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
  // Text fields keep the blanks that fill them: NF1 comes back with 12 after it, SN1 with 22.
  EXPECT_EQ(t.NumeroDocumento, QStringLiteral("NF1").leftJustified(15));
  EXPECT_EQ(t.SeuNumero, QStringLiteral("SN1").leftJustified(25));
  EXPECT_EQ(t.ValorDocumento(), Currency(150));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t.ValorMoraJuros, Currency(1));
  EXPECT_EQ(t.ValorRecebido, Currency(151));
  EXPECT_EQ(t.DataOcorrencia.date(), QDate(2025, 4, 22));
  EXPECT_EQ(t.DataCredito.date(), QDate(2025, 4, 23));
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{"00-Titulo pago com dinheiro"});
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 11);
  // Creates a title after the reading to show that the bank's length limit is still 11, with no
  // digit cut off or added.
  TVOZaTitulo& novo = *boleto.CriarTituloNaLista();
  novo.SetNossoNumero(QStringLiteral("12345678901"));
  EXPECT_EQ(novo.NossoNumero(), QStringLiteral("12345678901"));
}

TEST_F(Uniprime, OccurrenceAndMotiveTables) {
  const std::vector<int> comum = {2, 3, 6, 9, 11, 12, 13, 14, 17, 19, 20, 23, 28, 29, 30, 35, 73};
  // Despite their names the two lists overlap: 15, 24, 25, 27, 33, 34 and, through the loop below,
  // 40 are in both. They hold the codes each layout must know besides the common ones, so a code
  // moved to comum has to be valid in both layouts.
  const std::vector<int> so400 = {10, 15, 16, 18, 21, 22, 24, 25, 27, 32, 33, 34, 40, 55, 68, 69, 74};
  std::vector<int> so240 = {4, 5, 7, 8, 15, 24, 25, 26, 27, 33, 34};
  for (int c = 36; c <= 54; ++c) so240.push_back(c);
  for (TVOZaTipoCobranca tipo : {TVOZaTipoCobranca::cobUniprime, TVOZaTipoCobranca::cobBancoCresolSCRS}) {
    boleto.Banco().SetTipoCobranca(tipo);
    TVOZaBanco& b = boleto.Banco();
    // so240 is not const, as the loop above fills it, so its pointer is cast to make both pairs
    // the same type; a braced list with two different types would not compile.
    for (const auto& [layout, proprios] : {std::pair{c400, &so400}, std::pair{c240, static_cast<const std::vector<int>*>(&so240)}}) {
      boleto.LayoutRemessa = layout;
      std::vector<int> codigos = comum;
      codigos.insert(codigos.end(), proprios->begin(), proprios->end());
      for (int codigo : codigos) {
        SCOPED_TRACE(codigo);
        // The layout set above decides which table is read. A code missing from it falls to
        // toRetornoOutrasOcorrencias, as 99 does below.
        const TVOZaTipoOcorrencia t = b.CodOcorrenciaToTipo(codigo);
        EXPECT_NE(t, toRetornoOutrasOcorrencias);
        // Each code's kind has its text, named by the code it is written back as.
        EXPECT_TRUE(b.TipoOcorrenciaToDescricao(t).startsWith(b.TipoOCorrenciaToCod(t) + QLatin1Char('-')));
      }
      EXPECT_EQ(b.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
      EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    }
    boleto.LayoutRemessa = c240;
    // Reading a code and writing it back need not return the same number: under CNAB 240, 20 comes
    // back as 46. That is why the loop compares the text with the code written back and not with
    // the code read.
    EXPECT_EQ(b.TipoOCorrenciaToCod(b.CodOcorrenciaToTipo(20)), QStringLiteral("46"));
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(31), toRemessaOutrasOcorrencias);
    EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(1), toRemessaRegistrar);
  }
  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char *uniprime, *cresol;
  };
  // The text depends on the occurrence as well as the motive: 42 is an invalid write-off code for
  // a rejected write-off but an apportionment not made for a settlement. A motive unknown for a
  // confirmed entry gets the general text with the code in two digits, so 5 gives "05 - Outros
  // Motivos".
  for (const Motivo& m : {
           Motivo{toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao invalido",
                  "42-Codigo para baixa/devolucao via Telebradesco invalido"},
           Motivo{toRetornoComandoRecusado, 28, "28-Código de desconto inválido",
                  "28-Código de desconto via Telebradesco inválido"},
           Motivo{toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no Uniprime", "13-Tarifa titulo pago no Bradesco"},
           Motivo{toRetornoDebitoTarifas, 110, "110-Tarifa reg/pagto Uniprime", "110-Tarifa reg/pagto Bradesco Expresso"},
           Motivo{toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira",
                  "70-Transferencia para desconto nao permitido para a carteira"},
           Motivo{toRetornoRegistroConfirmado, 76, "76 - Outros Motivos", "76 - Outros Motivos"},
           Motivo{toRetornoRegistroConfirmado, 5, "05 - Outros Motivos", "05 - Outros Motivos"},
           Motivo{toRetornoLiquidado, 42, "42-Rateio nao efetuado", "42-Rateio nao efetuado"}}) {
    SCOPED_TRACE(m.codigo);
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobUniprime);
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.uniprime));
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoCresolSCRS);
    EXPECT_EQ(boleto.Banco().CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.cresol));
  }
}

TEST_F(Uniprime, BadReturnsChangeNothing) {
  // A copy, not a reference: a reference would follow any change made by a refused reading, and
  // the comparisons below could never fail.
  const TVOZaCedente antes = boleto.Cedente();
  const auto nadaMudou = [&] {
    EXPECT_EQ(boleto.Cedente().Agencia(), antes.Agencia());
    EXPECT_EQ(boleto.Cedente().Nome, antes.Nome);
    EXPECT_EQ(boleto.Cedente().CNPJCPF(), antes.CNPJCPF());
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobUniprime);
  };
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "uniprime_retorno_400.ret", 0, 77, "341", "Arquivo de retorno de banco diferente"},
      {"another agency", "uniprime_retorno_400.ret", 1, 26, "4321", "Agencia: 4321"},
      {"another account", "uniprime_retorno_400.ret", 4, 30, "0054321", "Conta: 0054321"},
      {"another company", "uniprime_retorno_400.ret", 0, 27, "00000000000000009999", "Código da Empresa do arquivo inválido"},
      {"a cut line", "uniprime_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"letters in a value", "uniprime_retorno_400.ret", 1, 153, "00000000001X0", "posições 153-165"},
      {"letters in an occurrence", "uniprime_retorno_400.ret", 1, 109, "XX", "posições 109-110"},
      {"letters in a motive", "uniprime_retorno_400.ret", 1, 321, "0A", "posições 321-322"},
      {"240: another bank", "uniprime_retorno_240.ret", 0, 1, "341", "Arquivo de retorno de banco diferente"},
      {"240: another CNPJ", "uniprime_retorno_240.ret", 0, 19, "11222333000181", "CNPJ\\CPF do arquivo inválido"},
      {"240: letters in a value", "uniprime_retorno_240.ret", 3, 82, "0000000000150X0", "posições 82-96"},
      {"an empty file", nullptr, 0, 0, nullptr, "está vazio"},
  }, nadaMudou);
}

}  // namespace
