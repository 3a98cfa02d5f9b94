/*
 * Tests the Caixa layout of the boleto component against hand-worked values, golden remittance
 * files and stored return files. The fixture selects the bank, fills a fixed beneficiary and
 * freezes the clock; tests then add titles and either go through the component, to write or read a
 * whole file, or call the layout's record builders and readers directly. The layout object keeps
 * counters between calls and consults boleto.LayoutRemessa for its code tables, so the order of
 * calls and the layout in force decide many expected values. A last test, outside the fixture,
 * checks how the first two records of a file tell which of two Caixa layouts wrote it.
 */
#include "boleto/banks/VOZaBancoCaixa.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight on the given day, so that titles carry a date without a time of day.
QDateTime DiaCaixa(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Cuts a written file into records without their line ends. It counts on every record, the last
// one included, ending in CR LF: the split then leaves an empty piece after the final LF, which
// removeLast drops, and chop(1) takes the CR. A file without the final line end would lose its
// last record here.
QList<QByteArray> LinhasCaixa(const QByteArray& arquivo) {
  QList<QByteArray> linhas = arquivo.split('\n');
  linhas.removeLast();
  for (QByteArray& l : linhas) l.chop(1);
  return linhas;
}

// Built with fromUtf8 because the text has an accent. The CR LF and the quotation marks are part
// of the message, which the tests compare whole.
const QString kCarteiraInvalida = QString::fromUtf8("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"");

// Agency 01234, beneficiary code 123456, on 7 March 2025 at 10:20:30.
class Caixa : public ::testing::Test {
 protected:
  // Runs before each test, on a new fixture object, so titles, counters and settings do not pass
  // from one test to the next.
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The lambda reads agora at each call, so a test that changes agora moves the component's
    // clock too. A fixed time is what lets dated headers match the golden files byte for byte.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobCaixaEconomica);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    // Four digits are given on purpose: the first test reads the agency back as "01234", filled to
    // the five digits of TamanhoAgencia.
    c.SetAgencia(QStringLiteral("1234"));
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    c.CodigoCedente = QStringLiteral("123456");
    boleto.DirArqRemessa = pasta.path();
  }
  // The cast is not checked, so it holds only while cobCaixaEconomica is the selected type. The
  // first test proves the type with a dynamic_cast; a test that selects another bank must not call
  // this.
  TVOZaCaixaEconomica& Banco() { return static_cast<TVOZaCaixaEconomica&>(boleto.Banco().BancoClass()); }
  // Adds a new title to the component's list at each call and returns a reference to it, so two
  // calls make two titles and both go into a later remittance. An empty nn leaves the number
  // unset; nn must not be null, since its first character is read. Tests change the returned title
  // for their own case.
  TVOZaTitulo& Titulo(const char* nn, const char* carteira, TVOZaCarteiraEnvio envio) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    if (*nn) t.SetNossoNumero(QString::fromLatin1(nn));
    t.CarteiraEnvio = envio;
    t.NumeroDocumento = QStringLiteral("NF1");
    t.DataDocumento = DiaCaixa(2025, 3, 1);
    t.SetVencimento(DiaCaixa(2025, 3, 10));
    t.SetValorDocumento(Currency(150));
    t.Sacado.Pessoa = pFisica;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    t.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Curitiba");
    t.Sacado.UF = QStringLiteral("PR");
    t.Sacado.CEP = QStringLiteral("80010-000");
    return t;
  }
  // Also adds a title each time: calling it only for an argument, as in the check of
  // CalcularDVCedente, still leaves one more in the list.
  TVOZaTitulo& Exemplo() { return Titulo("1", "RG", tceCedente); }
  // These four bind the shared LayoutTeste helpers to the fixture's own component, so that the
  // tests pass only a file name or its contents.
  QByteArray Remessa(const char* nome, int numero) { return LayoutTeste::Remessa(boleto, nome, numero); }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  static QStringList Linhas(const char* arquivo) { return LayoutTeste::Linhas(arquivo); }
  static QByteArray Juntar(const QStringList& linhas) { return LayoutTeste::Juntar(linhas); }
  // Members are destroyed in reverse order, so boleto goes first, while agora, which its clock
  // reads, and the folder are still there. Keep boleto last.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

// Pins the sizes and versions that the later tests build on, such as the 15 digits of the number.
TEST_F(Caixa, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaCaixaEconomica*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 104);
  EXPECT_EQ(b.Nome(), QStringLiteral("Caixa Economica Federal"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 15);
  EXPECT_EQ(b.TamanhoAgencia(), 5);
  EXPECT_EQ(b.TamanhoCarteira(), 2);
  EXPECT_EQ(b.LayoutVersaoArquivo(), 50);
  EXPECT_EQ(b.LayoutVersaoLote(), 30);
  EXPECT_EQ(b.LocalPagamento(), QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite"));
  ASSERT_EQ(b.OrientacoesBanco().size(), 1);
  const QStringList sac = b.OrientacoesBanco()[0].split(QStringLiteral("\r\n"));
  ASSERT_EQ(sac.size(), 3);
  EXPECT_EQ(sac[0], QString::fromUtf8("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) "));
  EXPECT_TRUE(sac[2].startsWith(QStringLiteral("Ouvidoria: 0800 725 7474 - ")));
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("01234"));
}

// The prefix has two digits: the first comes from the wallet, 1 for "RG" and 2 for "SR", the
// second from who issues the slip, 4 for the beneficiary and 1 for the bank, by e-mail or not.
TEST_F(Caixa, NossoNumeroPrefixAndCheckDigits) {
  struct Caso {
    const char *nn, *carteira;
    TVOZaCarteiraEnvio envio;
    const char* campo;  // prefix, 15 digits, "-", digit; worked out by hand
  };
  // The digit covers prefix and number together. Weights run 9, 8 down to 2 from the right and
  // start again at 9; the sum modulo 11 is the digit, and 10 becomes 0. For 14 and ...001 the sum
  // is 1*9 + 4*2 + 1*9 = 26, remainder 4. With ...009 it is 81 + 8 + 9 = 98, remainder 10, so 0.
  const Caso casos[] = {
      {"1", "RG", tceCedente, "14000000000000001-4"},  // weighted sum 26
      {"1", "RG", tceBanco, "11000000000000001-9"},
      {"1", "SR", tceCedente, "24000000000000001-2"},
      {"1", "SR", tceBancoEmail, "21000000000000001-7"},
      {"9", "RG", tceCedente, "14000000000000009-0"},  // remainder 10
      {"3", "RG", tceCedente, "14000000000000003-0"},  // remainder 0
      {"", "RG", tceCedente, "14000000000000000-6"},   // no number: 15 zeros and still a digit
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo);
    TVOZaTitulo& t = Titulo(c.nn, c.carteira, c.envio);
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
    EXPECT_EQ(Banco().PrefixoNossoNumero(t), QString::fromLatin1(c.campo).left(2));
  }
  // The beneficiary code's digit: 123456 has the sum 154, remainder 0.
  EXPECT_EQ(Banco().CalcularDVCedente(Exemplo()), QStringLiteral("0"));
  // The agency is printed with four digits here, although the beneficiary holds it as "01234".
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(Exemplo()), QStringLiteral("1234/123456-0"));

  // More than 15 digits keep the first 15.
  boleto.Banco().SetTamanhoMaximoNossoNum(17);
  TVOZaTitulo& longo = Exemplo();
  longo.SetNossoNumero(QStringLiteral("12345678901234567"));
  EXPECT_EQ(Banco().NossoNumeroCompleto(longo), QStringLiteral("14123456789012345"));
  boleto.Banco().SetTamanhoMaximoNossoNum(15);

  // Another wallet, "rg" in lower case included, builds nothing.
  for (const char* carteira : {"rg", "CR", ""}) {
    SCOPED_TRACE(carteira);
    TVOZaTitulo& t = Titulo("1", carteira, tceCedente);
    EXPECT_EQ(MensagemErro([&] { Banco().PrefixoNossoNumero(t); }), kCarteiraInvalida);
    EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCampoNossoNumero(t); }), kCarteiraInvalida);
    EXPECT_EQ(MensagemErro([&] { boleto.Banco().MontarCodigoBarras(t); }), kCarteiraInvalida);
  }
}

TEST_F(Caixa, BarCodeAndDigitableLine) {
  TVOZaTitulo& t = Exemplo();
  // In the 44 positions, the bank and currency take 4, the check digit 1, the due date factor 4,
  // the value 10 and the free field 25.
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  ASSERT_EQ(cb.size(), 44);
  EXPECT_EQ(cb.left(4), QStringLiteral("1049"));
  // The expected factor comes from the layout's own calculation, so this line checks its place in
  // the code and not its value.
  EXPECT_EQ(cb.mid(5, 4), boleto.Banco().BancoClass().CalcularFatorVencimento(t.Vencimento()));
  // The value in cents, filled to ten digits: 150.00 is 15000.
  EXPECT_EQ(cb.mid(9, 10), QStringLiteral("0000015000"));
  // Code, its digit, N3-5, N1, N6-8, N2, N9-17 and the free field's digit 3.
  EXPECT_EQ(cb.mid(19), QStringLiteral("1234560000100040000000013"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));
  TVOZaTitulo& t2 = Titulo("987654321", "SR", tceBanco);
  // Raw amounts are ten-thousandths, so this is 1234.567, a value with more than two decimals.
  // Only the agreement between bar code and digitable line is checked for it.
  t2.SetValorDocumento(Currency::FromRaw(12345670));
  const QString cb2 = boleto.Banco().MontarCodigoBarras(t2);
  ASSERT_EQ(cb2.size(), 44);
  ConferenciaFebraban::ConferirLinhaDigitavel(cb2, boleto.Banco().MontarLinhaDigitavel(cb2, t2));
}

// ---- CNAB 240 ----

// Title 1: no messages, interest without code, a 2 % fine without date,
// protest in 5 days.  Title 2: no nosso número, "SR" issued by the bank, a
// write-off 10 days after the due date, a percentage discount, two message
// lines, a company payer with a guarantor.
TEST_F(Caixa, Remessa240MatchesTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Exemplo();
  // Raw 5000 is 0.50 of interest.
  t1.ValorMoraJuros = Currency::FromRaw(5000);
  t1.DataMoraJuros = DiaCaixa(2025, 3, 11);
  t1.PercentualMulta = 2;
  t1.SetDataProtesto(DiaCaixa(2025, 3, 15));
  t1.Sacado.Email = QStringLiteral("joao@x.com");

  TVOZaTitulo& t2 = Titulo("", "SR", tceBanco);
  t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t2.NumeroDocumento = QStringLiteral("NF2");
  t2.SeuNumero = QStringLiteral("S2");
  t2.SetVencimento(DiaCaixa(2025, 4, 10));
  t2.SetValorDocumento(Currency::FromRaw(2505500));
  t2.EspecieDoc = QStringLiteral("np");
  t2.Aceite = atSim;
  t2.ValorDesconto = Currency(10);
  t2.DataDesconto = DiaCaixa(2025, 4, 1);
  t2.TipoDesconto = tdPercentualAteDataInformada;
  // Ten days after the due date of 10 April; this date is what turns the write-off code of the
  // title's segment P to "1" below.
  t2.DataBaixa = DiaCaixa(2025, 4, 20);
  t2.Sacado.Pessoa = pJuridica;
  t2.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  t2.Sacado.Logradouro = QStringLiteral("Av Brasil");
  t2.Sacado.Numero = QStringLiteral("500");
  t2.Sacado.Complemento = QStringLiteral("sala 2");
  t2.Sacado.Bairro = QStringLiteral("Reboucas");
  t2.Sacado.CEP = QStringLiteral("80000-000");
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Sul");
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
  t2.Mensagem = {QStringLiteral("Nao receber apos o vencimento"), QStringLiteral("Obrigado")};

  const QByteArray arquivo = Remessa("caixa240.rem", 7);
  // Compares the whole file; the checks after it repeat the positions that depend on counters or
  // on a choice, so that a failure there points to the rule.
  EXPECT_GOLDEN(QStringLiteral("caixa_remessa_240.rem"), arquivo);
  const QList<QByteArray> l = LinhasCaixa(arquivo);
  // Two headers, three segments for title 1, four for title 2 and two trailers. Title 1 has no
  // messages and therefore no segment S.
  ASSERT_EQ(l.size(), 11);
  // Segments are numbered across the titles of the batch: title 1 takes 1 to 3, so the P of title
  // 2 is 4 and its S is 7.
  EXPECT_EQ(l[5].mid(8, 6), "00004P");
  EXPECT_EQ(l[8].mid(8, 6), "00007S");
  // The batch trailer counts itself, the batch header and the seven segments, which makes 9
  // records, and then the 2 titles.
  EXPECT_EQ(l[9].mid(17, 12), "000009000002");
  // The file trailer counts all records of the file, both file records included.
  EXPECT_EQ(l[10].mid(23, 6), "000011");
  EXPECT_EQ(l[2].mid(223, 1), "2");  // protest after the due date, no write-off
  EXPECT_EQ(l[5].mid(223, 1), "1");  // written off after the due date
  // A title without a number sends 15 zeros in its place. mid counts from 0, so this is position
  // 43 of the record.
  EXPECT_EQ(l[5].mid(42, 15), "000000000000000");

  // A second remittance counts from the start again.
  const QList<QByteArray> outra = LinhasCaixa(Remessa("caixa240b.rem", 7));
  // The same two titles are written again. Counters kept from the first file would give more than
  // 9 records and 2 titles.
  EXPECT_EQ(outra[9].mid(17, 12), "000009000002");
}

TEST_F(Caixa, Segment240MessagesIssueCodeAndRefusedWallet) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t = Exemplo();
  // Seven lines: lines 3 to 7 in a segment S of type "3".
  for (int i = 1; i <= 7; ++i) t.Mensagem << QStringLiteral("Linha %1").arg(i);
  // The builders are called directly, with the header first as in a file. The check for "00008"
  // further down needs the numbering to begin at 1 with the first transaction after it.
  Banco().GerarRegistroHeader240(1);
  QStringList s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
  // The segments of one title come back as a single string joined by CR LF, with the message
  // segment last.
  ASSERT_EQ(s.size(), 4);
  EXPECT_EQ(s[3].mid(13, 1), QStringLiteral("S"));
  EXPECT_EQ(s[3].mid(17, 1), QStringLiteral("3"));
  QString linhas;
  for (int i = 3; i <= 7; ++i) linhas += QStringLiteral("Linha %1").arg(i).leftJustified(40);
  // Five lines of 40 characters fill the 200 positions, each padded to its full width so that the
  // next begins in its own column.
  EXPECT_EQ(s[3].mid(18, 200), linhas);
  EXPECT_FALSE(s[3].contains(QStringLiteral("Linha 1")));
  // One line: type "2" with that line.
  t.Mensagem = {QStringLiteral("Uma linha")};
  s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
  // Type "2", then "00", then the text: 3 characters before the 9 of "Uma linha".
  EXPECT_EQ(s[3].mid(17, 3 + 9), QStringLiteral("200Uma linha"));
  EXPECT_EQ(s[3].mid(8, 5), QStringLiteral("00008"));  // numbered after the first title's four
  // Pre-issued by the bank: "31"; every segment keeps 240 positions.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  // The title is built a third time only to see the issue code, so the segment numbers have moved
  // on by four again.
  s = Banco().GerarRegistroTransacao240(t).split(QStringLiteral("\r\n"));
  EXPECT_EQ(s[0].mid(60, 2), QStringLiteral("31"));
  for (const QString& r : s) EXPECT_EQ(r.size(), 240);
  // A wrong wallet stops before a segment is built; the counters stay.
  const int registros = Banco().TotaisRemessa().QuantidadeRegistros;
  TVOZaTitulo& errado = Titulo("1", "CR", tceCedente);
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao240(errado); }), kCarteiraInvalida);
  EXPECT_EQ(Banco().TotaisRemessa().QuantidadeRegistros, registros);
}

// ---- CNAB 400 ----

// One title of the bank's "RG" wallet (prefix 11, no number), a convênio of
// seven characters, a fine without date or interest, a discount dated
// 2000-01-01, protest ten days after the due date, two message lines.
TEST_F(Caixa, Remessa400MatchesTheHandMadeFile) {
  // LayoutRemessa is not set in this test: it counts on the component's starting layout being the
  // CNAB 400 one.
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  // The title has the number 1, but with tceBanco the record carries the prefix 11 and no number.
  TVOZaTitulo& t = Titulo("1", "RG", tceBanco);
  t.SeuNumero = QStringLiteral("A-12");
  t.PercentualMulta = 2;
  t.ValorDesconto = Currency(5);
  t.DataDesconto = DiaCaixa(2000, 1, 1);
  t.TipoDesconto = tdValorFixoAteDataInformada;
  t.SetDataProtesto(DiaCaixa(2025, 3, 20));
  t.Mensagem = {QStringLiteral("Nao receber apos o vencimento"), QStringLiteral("Obrigado")};
  const QByteArray arquivo = Remessa("caixa400.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("caixa_remessa_400.rem"), arquivo);
  // Building the file writes the instruction codes back into the title. A protest date gives "01";
  // the title below, without one, gets "02".
  EXPECT_EQ(t.Instrucao1, QStringLiteral("01"));
  EXPECT_EQ(t.Instrucao2, QStringLiteral("00"));

  // A title of the beneficiary's wallet: its prefix and number; interest
  // dates the fine; no protest or write-off: "02" and 99 days.
  QStringList lista;
  TVOZaTitulo& t2 = Titulo("123", "SR", tceCedente);
  t2.ValorMoraJuros = Currency(1);
  t2.DataMoraJuros = DiaCaixa(2025, 3, 11);
  t2.PercentualMulta = 2.5;
  t2.ValorDesconto = Currency(1);
  t2.DataDesconto = DiaCaixa(2025, 3, 5);
  t2.TipoDesconto = tdPercentualSobreValorNominalDiaUtil;
  t2.OcorrenciaOriginal.Tipo = toRemessaAlterarDevolucaoProtesto;
  // Appends one record to the list and leaves what is there, which is why the later checks read
  // lista.last().
  Banco().GerarRegistroTransacao400(t2, lista);
  ASSERT_EQ(lista.size(), 1);
  const QString d = lista[0];
  EXPECT_EQ(d.size(), 400);
  EXPECT_EQ(d.left(1), QStringLiteral("7"));
  // Prefix 24 for "SR" issued by the beneficiary, followed by the number filled to 15 digits.
  EXPECT_EQ(d.mid(56, 17), QStringLiteral("24000000000000123"));
  EXPECT_EQ(d.mid(77, 7), QStringLiteral("1103256"));
  EXPECT_EQ(d.mid(108, 2), QStringLiteral("12"));
  // The two instructions side by side, "02" and "00".
  EXPECT_EQ(d.mid(156, 4), QStringLiteral("0200"));
  EXPECT_EQ(d.mid(173, 6), QStringLiteral("050325"));
  // The fine has the interest date, 11 March 2025, and an amount in cents instead of a rate: 2.5 %
  // of 150.00 is 3.75, written 0000000375.
  EXPECT_EQ(d.mid(351, 16), QStringLiteral("1103250000000375"));
  EXPECT_EQ(d.mid(391, 2), QStringLiteral("99"));
  // Issued by the bank in any other way: "11".
  for (TVOZaResponEmissao r : {tbBancoEmite, tbBancoReemite, tbBancoNaoReemite, tbBancoPreEmite}) {
    boleto.Cedente().ResponEmissao = r;
    Banco().GerarRegistroTransacao400(t2, lista);
    EXPECT_EQ(lista.last().mid(27, 2), QStringLiteral("11")) << r;
    EXPECT_EQ(lista.last().size(), 400);
  }
  // A wrong wallet appends nothing and leaves the instructions.
  TVOZaTitulo& errado = Titulo("1", "XX", tceCedente);
  // A value set beforehand shows that the wallet is checked before the instructions are written to
  // the title; otherwise "05" would be replaced.
  errado.Instrucao1 = QStringLiteral("05");
  const qsizetype antes = lista.size();
  EXPECT_EQ(MensagemErro([&] { Banco().GerarRegistroTransacao400(errado, lista); }), kCarteiraInvalida);
  EXPECT_EQ(lista.size(), antes);
  EXPECT_EQ(errado.Instrucao1, QStringLiteral("05"));
}

// ---- Returns ----

TEST_F(Caixa, Retorno240SegmentsTUAndW) {
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 8));
  // The file spells this name in capitals, as the next test shows, so the mixed case proves that
  // the beneficiary in memory was kept.
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);  // the U before any T is skipped

  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // The text depends on the layout in force: the same type reads "21-Liquidação" in the CNAB 400
  // test. Neither test sets LayoutRemessa, so the layout after a read follows the file.
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06-Liquidação"));
  // The 17 digits of the file are divided on reading: the prefix 14 goes to the wallet and the
  // other 15 are the number.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("000000000000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("14"));
  // The document number keeps the padding of its 11 columns, while SeuNumero has none. The CNAB
  // 400 test expects 10 columns.
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1        "));
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("S1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.Sacado.Pessoa, pFisica);
  EXPECT_EQ(t1.Sacado.CNPJCPF, QStringLiteral("000012345678909"));
  EXPECT_EQ(t1.Sacado.NomeSacado.trimmed(), QStringLiteral("JOAO DA SILVA"));
  EXPECT_EQ(t1.CodigoLiquidacao, QStringLiteral("02"));
  EXPECT_EQ(t1.CodigoLiquidacaoDescricao, QString::fromUtf8("Casa Lotérica"));
  EXPECT_EQ(t1.Liquidacao.FormaPagto, QStringLiteral("Dinheiro"));
  EXPECT_EQ(t1.Liquidacao.Banco, 104);  // a bank of 0
  EXPECT_EQ(t1.Liquidacao.Agencia, QStringLiteral("01234"));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorDesconto, Currency(1));
  // The amounts add up: 150.00 + 0.50 of interest - 1.00 of discount = 149.50 paid, and less the
  // 2.50 tariff 147.00 is received.
  EXPECT_EQ(t1.ValorPago, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorRecebido, Currency(147));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));

  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.Sacado.Pessoa, pJuridica);
  // Motive codes are stored without leading zeros, the descriptions with two digits. The
  // parentheses are needed, as the macro would otherwise split the list at its comma.
  EXPECT_EQ(t2.MotivoRejeicaoComando, (QStringList{"8", "48"}));
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando,
            (QStringList{QString::fromUtf8("08-Nosso Número Inválido"), QString::fromUtf8("48-CEP Inválido")}));
  // The motives of a refused title are not taken for a payment channel.
  EXPECT_TRUE(t2.CodigoLiquidacao.isEmpty());

  // 17: settled after write-off, its channel read, no description.
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoLiquidadoAposBaixaOuNaoRegistro);
  EXPECT_TRUE(t3.OcorrenciaOriginal.Descricao().isEmpty());
  EXPECT_EQ(t3.CodigoLiquidacaoDescricao, QStringLiteral("Protestado"));
  EXPECT_EQ(t3.Liquidacao.FormaPagto, QStringLiteral("Cheque"));
  EXPECT_EQ(t3.Liquidacao.Banco, 237);
  EXPECT_EQ(t3.ValorPago, Currency(10));
}

TEST_F(Caixa, Retorno240TakesTheBeneficiaryFromTheFile) {
  boleto.LeCedenteRetorno = true;
  // Puts an empty beneficiary in place of the one from SetUp, so the values checked below can only
  // come from the file.
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_retorno_240.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(c.Agencia(), QStringLiteral("01234"));
  EXPECT_EQ(c.AgenciaDigito, QStringLiteral("0"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("123456"));
  EXPECT_EQ(c.TipoInscricao, pJuridica);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 3);
}

TEST_F(Caixa, Retorno400) {
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 15);
  // Details "2" and "9" create no title.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("000000000000001"));
  // Here SeuNumero is the 15-digit number again, unlike the CNAB 240 return, where it is a text of
  // its own.
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("000000000000001"));
  EXPECT_EQ(t1.Carteira(), QStringLiteral("14"));
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("21-Liquidação"));
  EXPECT_EQ(t1.NumeroDocumento, QStringLiteral("NF1       "));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorDesconto, Currency(1));
  // The same payment as in the CNAB 240 return, but 149.50 arrives as the amount received, without
  // the tariff taken off.
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());
  // A detail starting with "7" is read.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.OcorrenciaOriginal.Descricao(), QString::fromUtf8("99-Rejeição do Título"));
  // A refused title can come without a due date; it then stays an invalid date and does not make
  // the read fail.
  EXPECT_FALSE(t2.Vencimento().isValid());

  // Taken from the file: name, agency, code.
  boleto.LeCedenteRetorno = true;
  // The second read runs on the same component, so the beneficiary is emptied first to keep the
  // earlier values from passing the checks.
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_retorno_400.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(boleto.Cedente().Agencia(), QStringLiteral("01234"));
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123456"));
}

TEST_F(Caixa, AHeaderOnlyFileIsNoTitles) {
  for (const char* arquivo : {"caixa_retorno_240.ret", "caixa_retorno_400.ret"}) {
    SCOPED_TRACE(arquivo);
    // One title is put in the list before the read: a count of 0 afterwards shows that reading
    // empties the list, not merely that it adds nothing.
    boleto.CriarTituloNaLista();
    // The headers and the trailers, no detail.
    const QStringList l = Linhas(arquivo);
    // The record width tells the formats apart. CNAB 240 has a file and a batch pair, so its first
    // two and last two records are kept; CNAB 400 has one header and one trailer.
    Ler(Juntar(l.first().size() == 240 ? QStringList{l[0], l[1], l[l.size() - 2], l.last()}
                                       : QStringList{l.first(), l.last()}));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  }
}

// Files that are refused: nothing is read and the beneficiary stays.
TEST_F(Caixa, BadReturnFilesChangeNothing) {
  // Each row gives a label, a stored file, the record counted from 0, the position counted from 1,
  // the text put there and a part of the expected message. A null text cuts the record, and a null
  // file name stands for empty contents. The messages count records from 1, so a cut in record 1
  // is reported as "Linha 2".
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "caixa_retorno_400.ret", 0, 77, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"another agency", "caixa_retorno_400.ret", 0, 27, "4321", "não correspondem"},
      {"another code", "caixa_retorno_400.ret", 0, 31, "123457", "não correspondem"},
      {"blank code", "caixa_retorno_400.ret", 0, 31, "      ", "não correspondem"},
      {"letters in a value", "caixa_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "caixa_retorno_400.ret", 1, 0, nullptr, "Linha 2"},
      {"240: another bank", "caixa_retorno_240.ret", 0, 1, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"240: another CNPJ", "caixa_retorno_240.ret", 1, 19, "011444777000161", "não corresponde"},
      {"240: blank CNPJ", "caixa_retorno_240.ret", 1, 19, "               ", "não corresponde"},
      {"240: another agency", "caixa_retorno_240.ret", 0, 53, "04321", "não correspondem"},
      {"240: another account", "caixa_retorno_240.ret", 0, 59, "12346", "não correspondem"},
      {"240: letters in a value", "caixa_retorno_240.ret", 3, 82, "00000000001X000", "posições 82-96"},
      {"240: a W motive that is no number", "caixa_retorno_240.ret", 6, 29, "4X", "posições 29-30"},
      {"240: cut line", "caixa_retorno_240.ret", 4, 0, nullptr, "Linha 5"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("123456"));
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobCaixaEconomica);
  });
}

// The layout's own answer to a file of another bank (the component refuses
// it before, unless it reads the beneficiary from the file).
TEST_F(Caixa, AFileOfAnotherBankIsNotRead) {
  // The message begins with this file name and ends with the bank's Nome(), so it must be set
  // before the readers are called.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  const QString mensagem = QString::fromUtf8("ret.txtnão é um arquivo de retorno do Caixa Economica Federal");
  QStringList l400 = Linhas("caixa_retorno_400.ret");
  // The bank code sits at position 77 of a CNAB 400 header and at position 1 of a CNAB 240 one.
  // Three characters replace three, so the record keeps its length and only the bank is wrong.
  l400[0].replace(76, 3, QStringLiteral("237"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l400); }), mensagem);
  QStringList l240 = Linhas("caixa_retorno_240.ret");
  l240[0].replace(0, 3, QStringLiteral("237"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l240); }), mensagem);
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

// ---- Codes ----

TEST_F(Caixa, OccurrenceMotiveChannelAndTariffTables) {
  // The tables are chosen by boleto.LayoutRemessa at each call, so every block below sets it
  // before asking. Code 2, for instance, is a confirmed entry in CNAB 240 and a manual write-off
  // in CNAB 400.
  TVOZaCaixaEconomica& b = Banco();
  struct Ocorrencia {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* descricao;
  };
  for (const Ocorrencia& o : {
           Ocorrencia{c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
           Ocorrencia{c240, 2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
           Ocorrencia{c240, 25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
           Ocorrencia{c240, 62, toRetornoConfirmacaoAlteracaoValorpercentualMinimoMaximo,
                      "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
           Ocorrencia{c400, 2, toRetornoBaixaManualConfirmada, "02-Baixa Manual Confirmada"},
           Ocorrencia{c400, 34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
           Ocorrencia{c400, 99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
       }) {
    SCOPED_TRACE(o.codigo);
    boleto.LayoutRemessa = o.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.tipo);
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao));
  }
  boleto.LayoutRemessa = c240;
  // Type and code are not a full pair for 17: the code is read into this type, but the type gives
  // back neither code nor text.
  EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoLiquidadoAposBaixaOuNaoRegistro), QString());
  for (TVOZaLayoutRemessa layout : {c240, c400}) {
    boleto.LayoutRemessa = layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(98), toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoEmTransito), QString());
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoEmTransito), QString());
    // Every code read has its code back and a text beginning with it.
    int lidos = 0;
    for (int codigo = 0; codigo < 100; ++codigo) {
      const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
      // Unknown codes are passed over, and so is 17 in CNAB 240, whose way back is empty as
      // checked above.
      if (tipo == toTipoOcorrenciaNenhum || (layout == c240 && codigo == 17)) continue;
      ++lidos;
      EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2)) << codigo;
      EXPECT_TRUE(b.TipoOcorrenciaToDescricao(tipo).startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-'))) << codigo;
    }
    // Without the counts, a table that lost entries would still pass, since unknown codes are
    // skipped. The 37 leaves out code 17. An added or removed code has to change this number.
    EXPECT_EQ(lidos, layout == c240 ? 37 : 27);
  }

  // Remittance codes, both ways; anything else registers.
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaAlterarNomeEnderecoSacado), QStringLiteral("31"));
  EXPECT_EQ(b.TipoOcorrenciaToCodRemessa(toRemessaAlterarUsoEmpresa), QStringLiteral("01"));
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(13), toRemessaDispensarJuros);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);

  struct Canal {
    int codigo;
    const char* texto;
  };
  // Channels 2 and 14 have a text, while their neighbours 1 and 15 give an empty one.
  for (const Canal& c : {Canal{2, "Casa Lotérica"}, Canal{14, "Protestado"}, Canal{1, ""}, Canal{15, ""}})
    EXPECT_EQ(TVOZaCaixaEconomica::CodigoLiquidacao_Descricao(c.codigo), QString::fromUtf8(c.texto)) << c.codigo;

  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // The occurrence type picks the table and the layout its wording: for a settled title, code 2 is
  // "Casa Lotérica" in one and "Unidade Lotérica" in the other. Known motives read "NN-text"; the
  // fallback has spaces, "NN - Outros Motivos". Types without a table, and code 72 of the CNAB 400
  // rejections, give an empty string.
  const Motivo motivos[] = {
      {c240, toRetornoRegistroRecusado, 0, "00 - Outros Motivos"},
      {c240, toRetornoRegistroConfirmado, 1, "01-Código do Banco Inválido"},
      {c240, toRetornoInstrucaoRejeitada, 63, "63-Entrada para Título já Cadastrado"},
      {c240, toRetornoAlteracaoOutrosDadosRejeitada, 99, "99-Código de DDD inválido"},
      {c240, toRetornoRegistroRecusado, 60,
       "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não cadastrado\" ou\r\n"
       "\"Agência Cedente não cadastrada ou desativada\""},
      {c240, toRetornoLiquidado, 2, "02-Casa Lotérica"},
      {c240, toRetornoBaixado, 14, "14-Protestado"},
      {c240, toRetornoLiquidado, 15, "15 - Outros Motivos"},
      {c240, toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
      {c240, toRetornoDebitoTarifas, 22, "22 - Outros Motivos"},
      {c240, toRetornoProtestado, 1, ""},
      {c400, toRetornoLiquidado, 5, "05 - Outros Motivos"},
      {c400, toRetornoLiquidado, 2, "02-Unidade Lotérica"},
      {c400, toRetornoBaixado, 7, "07-Correspondente CAIXAqui"},
      {c400, toRetornoRegistroRecusado, 72, ""},
      {c400, toRetornoRegistroRecusado, 25, "Dígito do Nosso Número não confere"},
      {c400, toRetornoRegistroRecusado, 57, "Identificacao inválida da empresa na CAIXA"},
      {c400, toRetornoRegistroRecusado, 71, "Reenvio de SMS diferente de SMS ou SMS e postagem inválido"},
      {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 10, "10-Alt de dados c/ emissão / emissão de bloqueto"},
      {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
      {c400, toRetornoDebitoTarifas, 1, ""},
  };
  for (const Motivo& m : motivos) {
    SCOPED_TRACE(m.codigo);
    boleto.LayoutRemessa = m.layout;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
  }
  // Every CNAB 240 rejection has a text beginning with its number; no CNAB
  // 400 one does.
  for (int codigo = 1; codigo <= 99; ++codigo) {
    boleto.LayoutRemessa = c240;
    EXPECT_TRUE(b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo)
                    .startsWith(NumeroComZeros(codigo, 2) + QLatin1Char('-')))
        << codigo;
    boleto.LayoutRemessa = c400;
    // The CNAB 400 rejections end at 71, so higher codes are tried in CNAB 240 only.
    if (codigo <= 71) {
      const QString texto = b.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, codigo);
      EXPECT_FALSE(texto.isEmpty()) << codigo;
      EXPECT_FALSE(texto.at(0).isDigit()) << codigo;
    }
  }
}

}  // namespace

namespace {

// Which of the two layouts wrote a file, as its first two records tell:
// each layout's own remittance and return files, and headers that tell
// neither or both.
TEST(CaixaLayoutDoRetorno, TheHeaderTellsSigcbFromSicob) {
  struct Caso {
    const char* Arquivo;
    bool Cnab240;
    TVOZaTipoCobranca Esperado;
    // Positions count from 1. The defaults let a row without changes stop after the expected type.
    int De = 0;  // a change of the header at De, when given
    const char* Texto = nullptr;
    int De2 = 0;  // and a second one
    const char* Texto2 = nullptr;
  };
  using enum TVOZaTipoCobranca;
  // A CNAB 240 header can tell by the field at position 59 and by the version at 164, where "050"
  // and "030" stand for one layout each. If the two disagree the answer is cobNenhum; with 59
  // blank the version alone decides. The row with only 59 blanked shows that this file's own
  // version names neither layout.
  const Caso casos[] = {
      {"caixa_remessa_240.rem", true, cobCaixaEconomica},
      {"caixa_retorno_240.ret", true, cobCaixaEconomica},
      {"caixa_sicob_remessa_240.rem", true, cobCaixaSicob},
      {"caixa_sicob_retorno_240.ret", true, cobCaixaSicob},
      {"caixa_remessa_400.rem", false, cobCaixaEconomica},
      {"caixa_retorno_400.ret", false, cobCaixaEconomica},
      {"caixa_sicob_remessa_400.rem", false, cobCaixaSicob},
      {"caixa_sicob_retorno_400.ret", false, cobCaixaSicob},
      // The version of the other layout: the header tells both.
      {"caixa_retorno_240.ret", true, cobNenhum, 164, "030"},
      {"caixa_sicob_retorno_240.ret", true, cobNenhum, 164, "050"},
      // Only the version tells, or nothing does.
      {"caixa_retorno_240.ret", true, cobCaixaEconomica, 59, "      ", 164, "050"},
      {"caixa_retorno_240.ret", true, cobCaixaSicob, 59, "      ", 164, "030"},
      {"caixa_retorno_240.ret", true, cobNenhum, 59, "      "},
      // Nothing of the beneficiary where either layout has it.
      {"caixa_retorno_400.ret", false, cobNenhum, 27, "                    "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.Arquivo) + " " + std::to_string(c.De));
    QStringList l = LayoutTeste::Linhas(c.Arquivo);
    ASSERT_GE(l.size(), 2);
    // The text overwrites as many characters as it has, so later positions do not move and the
    // second change still hits its field. Positions are turned into indexes from 0 by the - 1.
    if (c.Texto) l[0].replace(c.De - 1, int(qstrlen(c.Texto)), QString::fromLatin1(c.Texto));
    if (c.Texto2) l[0].replace(c.De2 - 1, int(qstrlen(c.Texto2)), QString::fromLatin1(c.Texto2));
    // The function needs only the two records and the format, so no component or selected bank is
    // set up for this test.
    EXPECT_EQ(VOZaCaixa::LayoutDoRetorno(l[0], l[1], c.Cnab240), c.Esperado);
  }
}

}  // namespace
