/*
 * Exercises the SICOB layout of bank 104 through a TVOZaBoleto: check digits, number formats, bar
 * codes, CNAB 240 and 400 remittances, both return readers and the code tables. A fixture gives
 * each test a fixed clock and one known beneficiary, and its helpers add titles that the test then
 * alters. Remittances are written into a temporary directory and matched against stored files;
 * stored returns are read back and compared field by field. The collection type has to be chosen
 * before the layout is reached, and convênio and wallet before a nosso número is set, because the
 * permitted length depends on them. A few cases call the layout directly to reach a single record
 * or message.
 */
#include "boleto/banks/VOZaBancoCaixaSICOB.h"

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

// Midnight keeps day counts whole: a protest date of 15 March against a due date of 10 March is
// exactly 5 days, with no part of a day left over.
QDateTime DiaSicob(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// Cuts a written file into records without their line ends. Each record must end in CR LF: the
// split on LF then leaves one empty piece at the end, which is dropped, and chop(1) takes the CR.
// Were the last LF absent, removeLast would discard a real record and the counts below would be
// one short.
QList<QByteArray> LinhasSicob(const QByteArray& arquivo) {
  QList<QByteArray> linhas = arquivo.split('\n');
  linhas.removeLast();
  for (QByteArray& l : linhas) l.chop(1);
  return linhas;
}

// Agency 01234, operation 870 and account 12345678-9 (code 87012345678),
// convênio 870123, on 7 March 2025 at 10:20:30.  The digits of the code
// worked out by hand: with the agency 6, without it 9; agency and account
// of 8 positions 1, of 12 positions 5.
class CaixaSicob : public ::testing::Test {
 protected:
  // Runs before each test on a fresh fixture, so a test may change the beneficiary, layout or
  // clock without touching the next one.
  void SetUp() override {
    // A fatal failure here also keeps the test body from running, so nothing is written when the
    // directory could not be created.
    ASSERT_TRUE(pasta.isValid());
    // Remittance headers carry the date and time of generation; a fixed clock is what lets whole
    // files be compared with stored ones. The lambda reads the field at call time, so a test could
    // move the clock by assigning to it.
    boleto.Relogio = [this] { return agora; };
    // Comes first because this selection creates the layout object that Banco() casts to.
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobCaixaSicob);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.SetConta(QStringLiteral("12345678"));
    c.ContaDigito = QStringLiteral("9");
    // Operation 870 followed by the eight digits of the account. The layout uses the parts
    // separately: the last eight characters for one check digit, the last five in the bar code of
    // 15-digit numbers.
    c.CodigoCedente = QStringLiteral("87012345678");
    // The leading 870 is what admits 15 digits for wallet "SR"; tests that need the ordinary rule
    // put another convênio here.
    c.Convenio = QStringLiteral("870123");
    boleto.DirArqRemessa = pasta.path();
  }
  // An unchecked cast, valid only while SetUp selects cobCaixaSicob; the first test confirms the
  // type with a dynamic_cast.
  TVOZaCaixaEconomicaSICOB& Banco() { return static_cast<TVOZaCaixaEconomicaSICOB&>(boleto.Banco().BancoClass()); }
  // Adds a complete title with a private person as payer, which the caller may alter through the
  // reference. The wallet is set before the number because SetNossoNumero measures against the
  // wallet's limit, 10 for "CR". Convênio changes have to be made before the call for the same
  // reason.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn, const char* doc, const QDateTime& vencimento, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaSicob(2025, 3, 1);
    t.SetVencimento(vencimento);
    t.SetValorDocumento(valor);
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
  // Turns the payer into a company. City and state are not touched and stay as Titulo() left them,
  // Curitiba and PR, so call it after Titulo().
  void Empresa(TVOZaTitulo& t, const char* nome, const char* rua) {
    t.Sacado.Pessoa = pJuridica;
    t.Sacado.CNPJCPF = QStringLiteral("11.444.777/0001-61");
    t.Sacado.NomeSacado = QString::fromLatin1(nome);
    t.Sacado.Logradouro = QString::fromLatin1(rua);
    t.Sacado.Numero = QStringLiteral("500");
    t.Sacado.Bairro = QStringLiteral("Reboucas");
    t.Sacado.CEP = QStringLiteral("80000-000");
  }
  QByteArray Remessa(const char* nome, int numero) { return LayoutTeste::Remessa(boleto, nome, numero); }
  void Ler(const QByteArray& conteudo) { LayoutTeste::Ler(boleto, conteudo); }
  static QStringList Linhas(const char* arquivo) { return LayoutTeste::Linhas(arquivo); }
  static QByteArray Juntar(const QStringList& linhas) { return LayoutTeste::Juntar(linhas); }
  // Declared before the boleto, so the directory outlives it: members are destroyed in reverse
  // order.
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  TVOZaBoleto boleto;
};

TEST_F(CaixaSicob, TheSelectorCreatesTheLayout) {
  ASSERT_NE(dynamic_cast<TVOZaCaixaEconomicaSICOB*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 104);
  EXPECT_EQ(b.Nome(), QStringLiteral("Caixa Economica Federal"));
  // No fixed length exists for this layout; zero stands here, and the limit comes from
  // CalcularTamMaximoNossoNumero for each wallet and convênio.
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 0);
  EXPECT_EQ(b.TamanhoConta(), 8);
  EXPECT_EQ(b.LocalPagamento(), QString::fromUtf8("Preferencialmente nas Casas Lotéricas até o valor limite"));
  ASSERT_EQ(b.OrientacoesBanco().size(), 1);
  EXPECT_EQ(b.OrientacoesBanco()[0].split(QStringLiteral("\r\n")).size(), 4);
  // Standard modulus 11, weights 2 to 9 from the right and starting over at 2. The digits 12345678
  // alone sum to 156, remainder 2, digit 11 - 2 = 9. With 1234 and 870 in front, 0, 7, 8, 4, 3, 2,
  // 1 add 113, giving 269, remainder 5, digit 6.
  EXPECT_EQ(Banco().CalcularDVCedente(*boleto.CriarTituloNaLista(), true), QStringLiteral("6"));
  EXPECT_EQ(Banco().CalcularDVCedente(*boleto.CriarTituloNaLista(), false), QStringLiteral("9"));
  // The width of the account shifts the weights under the agency. With 8 positions, 1234 takes
  // weights 5 to 2 and adds 30 to 156: 186, remainder 10, digit 1. With 12 positions the four
  // zeros use up weights 2 to 5, so 1234 adds 70: 226, remainder 6, digit 5.
  EXPECT_EQ(Banco().CalcularDVAgenciaConta(true), QStringLiteral("1"));
  EXPECT_EQ(Banco().CalcularDVAgenciaConta(false), QStringLiteral("5"));
  // Agency, the first three characters of the code, its last eight, then the digit taken with the
  // agency, 6 and not 9.
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(*boleto.CriarTituloNaLista()),
            QStringLiteral("1234.870.12345678-6"));
  struct Carteira {
    const char* nome;
    int codigo;
  };
  // "RG" and the empty wallet show the fallback to 11, the same code as "CS".
  for (const Carteira& c : {Carteira{"CS", 11}, Carteira{"CR", 12}, Carteira{"SR", 14}, Carteira{"DE", 41},
                            Carteira{"RG", 11}, Carteira{"", 11}})
    EXPECT_EQ(TVOZaCaixaEconomicaSICOB::CodigoCarteira(QString::fromLatin1(c.nome)), c.codigo) << c.nome;
}

// Checks the printed number and the input limit side by side, since they follow different rules: a
// number may be accepted at a length the format then cuts.
TEST_F(CaixaSicob, FormattedNossoNumeroAndItsSize) {
  struct Caso {
    const char *carteira, *convenio;
    TVOZaTipoCarteira tipo;
    const char *nn, *formatado;
    int tamanho;
  };
  // The prefix replaces leading digits and the rest is cut from the left or filled with zeros.
  // "SR" in the electronic 870 convênio gives "8" plus 14 digits, 15 in all; "CS" has no prefix
  // and keeps the last ten. The first two rows differ only in the kind of wallet: the format
  // changes, the limit of 15 does not. Where no fixed limit applies, the limit is the length of
  // the number itself, 3 for "123".
  const Caso casos[] = {
      {"SR", "870123", tctSimples, "12345678901", "8245678901", 15},  // 870 but not electronic: "82", the last 8
      {"SR", "870123", tctEletronica, "12345678901", "800012345678901", 15},
      {"SR", "123456", tctEletronica, "123", "8200000123", 3},  // another convênio
      {"CS", "870123", tctSimples, "123456789012", "3456789012", 12},
      {"RG", "870123", tctSimples, "1234567890", "9234567890", 10},  // any other: "9", the last 9
      {"", "870123", tctSimples, "5", "9000000005", 1},
      {"CR", "870123", tctSimples, "123", "9000000123", 10},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.formatado);
    // The beneficiary is shared by all rows, so both fields are set again each time, and before
    // the number is assigned.
    boleto.Cedente().Convenio = QString::fromLatin1(c.convenio);
    boleto.Cedente().TipoCarteira = c.tipo;
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(c.carteira));
    t.SetNossoNumero(QString::fromLatin1(c.nn));
    EXPECT_EQ(Banco().NossoNumeroFormatado(t), QString::fromLatin1(c.formatado));
    EXPECT_EQ(boleto.Banco().CalcularTamMaximoNossoNumero(t.Carteira(), QString::fromLatin1(c.nn),
                                                          boleto.Cedente().Convenio),
              c.tamanho);
  }
  // The check digit is the Caixa modulus 11 of the formatted number.
  TVOZaTitulo& t = Titulo("CR", "123", "NF1", DiaSicob(2025, 3, 10), Currency(150));
  // Worked on 9000000123: 3x2 + 2x3 + 1x4 + 9x3 = 43, remainder 10, digit 11 - 10 = 1. The leading
  // 9 has weight 3 because the weights start over after the eighth digit.
  EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QStringLiteral("9000000123-1"));
  // One digit more than "CR" allows is refused when it is set, long before any record is written.
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("12345678901")); }),
            QString::fromUtf8("Tamanho Máximo do Nosso Número é: 10"));
}

TEST_F(CaixaSicob, BarCodesOfTenAndFifteenDigits) {
  // Set before the titles are built; without it the second number would take the ten-digit "82"
  // form and another free field.
  boleto.Cedente().TipoCarteira = tctEletronica;
  TVOZaTitulo& dez = Titulo("CR", "123", "NF1", DiaSicob(2025, 3, 10), Currency(150));
  TVOZaTitulo& quinze = Titulo("SR", "12345678901", "NF2", DiaSicob(2025, 4, 10), Currency::FromRaw(2505500));
  struct Caso {
    TVOZaTitulo* t;
    const char* campoLivre;
  };
  // The ten-digit field is number, agency and whole code: 9000000123, 1234, 87012345678. The
  // fifteen-digit one is the last five of the code, agency, "87" and the number without its
  // leading 8: 45678, 1234, 87, 00012345678901. Both fill the 25 positions that follow the first
  // 19 of the bar code.
  for (const Caso& c : {Caso{&dez, "9000000123123487012345678"}, Caso{&quinze, "4567812348700012345678901"}}) {
    SCOPED_TRACE(c.campoLivre);
    const QString cb = boleto.Banco().MontarCodigoBarras(*c.t);
    ASSERT_EQ(cb.size(), 44);
    EXPECT_EQ(cb.left(4), QStringLiteral("1049"));
    EXPECT_EQ(cb.mid(19), QString::fromLatin1(c.campoLivre));
    ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, *c.t));
  }
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(quinze).mid(28, 2), QStringLiteral("87"));
}

// ---- CNAB 240 ----

// Title 1: "CR", interest without date, a fine dated.  Title 2: "SR" of
// the 870 convênio not electronic, a payer of kind "other" with a company
// guarantor, a discount, protest 3 days after the due date, no fine.
// Title 3: "CS", a write-off 30 days after, a blank own number, a
// lower-case species (compared exactly).
TEST_F(CaixaSicob, Remessa240MatchesTheHandMadeFile) {
  boleto.LayoutRemessa = c240;
  TVOZaTitulo& t1 = Titulo("CR", "123", "NF1", DiaSicob(2025, 3, 10), Currency(150));
  t1.ValorMoraJuros = Currency(1);
  t1.PercentualMulta = 2;
  t1.DataMulta = DiaSicob(2025, 3, 12);

  // FromRaw counts ten-thousandths, so 2505500 is 250,55; it gives the value field cents that are
  // not zero.
  TVOZaTitulo& t2 = Titulo("SR", "45", "NF2", DiaSicob(2025, 4, 10), Currency::FromRaw(2505500));
  t2.OcorrenciaOriginal.Tipo = toRemessaProtestar;
  t2.SeuNumero = QStringLiteral("S2");
  t2.EspecieDoc = QStringLiteral("NF");
  t2.Aceite = atSim;
  t2.ValorDesconto = Currency(3);
  t2.DataDesconto = DiaSicob(2025, 4, 1);
  t2.SetDataProtesto(DiaSicob(2025, 4, 13));
  t2.Sacado.Pessoa = pOutras;
  // The payer's number is given with punctuation and the guarantor's without, so both ways of
  // entering it pass through the writer.
  t2.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  t2.Sacado.NomeSacado = QStringLiteral("Condominio Azul");
  t2.Sacado.Logradouro = QStringLiteral("Rua B");
  t2.Sacado.Numero = QStringLiteral("5");
  t2.Sacado.Bairro = QStringLiteral("Batel");
  t2.Sacado.CEP = QStringLiteral("81000-000");
  t2.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista Sul");
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");

  TVOZaTitulo& t3 = Titulo("CS", "7777", "NF3", DiaSicob(2025, 5, 10), Currency(10));
  t3.SeuNumero = QStringLiteral("  ");
  t3.EspecieDoc = QStringLiteral("dm");
  t3.DataBaixa = DiaSicob(2025, 6, 9);
  // Called after Titulo(), whose private person it overwrites.
  Empresa(t3, "Mercado Bom Preco", "Av Brasil");

  const QByteArray arquivo = Remessa("sicob240.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("caixa_sicob_remessa_240.rem"), arquivo);
  const QList<QByteArray> l = LinhasSicob(arquivo);
  // File header, lot header, three segments for each of three titles, lot trailer and file
  // trailer: 2 + 9 + 2 = 13. Title n therefore starts at index 3n - 1, and title 2 takes 5 to 7.
  ASSERT_EQ(l.size(), 13);
  // The last segment of title 3 has number 3 x 3 = 9. The lot trailer counts the lot with its own
  // header and trailer, 9 + 2 = 11, and the file trailer counts all 13 records.
  EXPECT_EQ(l[10].mid(8, 6), "00009R");
  EXPECT_EQ(l[11].mid(17, 6), "000011");
  EXPECT_EQ(l[12].mid(23, 6), "000013");
  EXPECT_EQ(l[6].mid(17, 1), "9");  // a payer of kind "other"
  // Title 2 has no fine, so this whole stretch of its third segment is zeros, not blanks.
  EXPECT_EQ(l[7].mid(65, 24), "000000000000000000000000");

  // Pre-issued by the bank: "31", and the segment keeps its length.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  // One call returns the three segments of a title joined by CR LF. There is no line end after the
  // last, or the split would yield an empty piece and fail the length check below.
  const QStringList p = boleto.Banco().GerarRegistroTransacao240(t1).split(QStringLiteral("\r\n"));
  EXPECT_EQ(p[0].mid(60, 2), QStringLiteral("31"));
  for (const QString& r : p) EXPECT_EQ(r.size(), 240);
}

// ---- CNAB 400 ----

// The electronic 870 convênio.  Title 1: "CR" issued by the beneficiary,
// its own instruction 09 kept with protest 5 days after the due date, a 2 %
// fine on 100,00, one message line.  Title 2: "SR" of 15 digits (its first
// ten written), interest and discount dated, a CEP of five digits, no
// protest (instruction 07).
TEST_F(CaixaSicob, Remessa400MatchesTheHandMadeFile) {
  boleto.Cedente().TipoCarteira = tctEletronica;
  TVOZaTitulo& t1 = Titulo("CR", "123", "NF1", DiaSicob(2025, 3, 10), Currency(100));
  t1.SeuNumero = QStringLiteral("S1");
  t1.EspecieDoc = QStringLiteral("DS");
  // An instruction the caller filled in survives the protest date; compare the second title, which
  // leaves it empty.
  t1.Instrucao1 = QStringLiteral("09");
  t1.SetDataProtesto(DiaSicob(2025, 3, 15));
  t1.PercentualMulta = 2;
  t1.Mensagem = {QStringLiteral("Pagar na loterica")};

  TVOZaTitulo& t2 = Titulo("SR", "123456789012345", "NF2", DiaSicob(2025, 4, 10), Currency::FromRaw(2505500));
  t2.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  t2.SeuNumero = QStringLiteral("S2");
  t2.Aceite = atSim;
  t2.ValorMoraJuros = Currency(1);
  t2.DataMoraJuros = DiaSicob(2025, 4, 11);
  t2.ValorDesconto = Currency(2);
  t2.DataDesconto = DiaSicob(2025, 4, 1);
  Empresa(t2, "Mercado Bom Preco", "Av Brasil");
  t2.Sacado.Complemento = QStringLiteral("sala 2");
  t2.Sacado.CEP = QStringLiteral("00012-345");

  const QByteArray arquivo = Remessa("sicob400.rem", 7);
  EXPECT_GOLDEN(QStringLiteral("caixa_sicob_remessa_400.rem"), arquivo);
  // Writing the file changes the titles: an empty first instruction without protest is filled with
  // 07 in the title itself, while one already present stays. The records made further down
  // therefore start from titles that have been through one remittance.
  EXPECT_EQ(t1.Instrucao1, QStringLiteral("09"));
  EXPECT_EQ(t2.Instrucao1, QStringLiteral("07"));

  // Issued by the bank: "CR" writes ten zeros and a blank digit; so does
  // "CS" whoever issues it; a discount dated up to 2000 writes 777777.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  t2.DataDesconto = DiaSicob(2000, 1, 1);
  QStringList lista;
  // Appends to the list it is given, here without a header, so the first record is at index 0.
  Banco().GerarRegistroTransacao400(t1, lista);
  EXPECT_EQ(lista[0].mid(62, 11), QStringLiteral("0000000000 "));
  TVOZaTitulo& t3 = Titulo("CS", "77", "NF3", DiaSicob(2025, 5, 10), Currency(10));
  boleto.Cedente().ResponEmissao = tbCliEmite;
  Banco().GerarRegistroTransacao400(t3, lista);
  EXPECT_EQ(lista[1].mid(62, 11), QStringLiteral("0000000000 "));
  Banco().GerarRegistroTransacao400(t2, lista);
  EXPECT_EQ(lista[2].mid(173, 6), QStringLiteral("777777"));
  // t2 is the second title of the boleto but the third record of this list. The closing sequence
  // number follows the list, unlike the CNAB 240 segments, which are numbered by the title's
  // place.
  EXPECT_EQ(lista[2].mid(394, 6), QStringLiteral("000003"));
}

// ---- Returns ----

TEST_F(CaixaSicob, Retorno240) {
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_sicob_retorno_240.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.DataCreditoLanc.date(), QDate(2025, 3, 8));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  // The file has the name in capitals; as long as LeCedenteRetorno is off, the beneficiary's own
  // data are not overwritten.
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));  // the issuer kept
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // Returned numbers carry the portfolio prefix and the zeros: 9000000123, where a remittance
  // title is given just 123.
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("9000000123"));
  // The own number keeps the padding of its field, so comparing it with the value sent needs a
  // trim.
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("S1         "));
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.MotivoRejeicaoComando, QStringList{"04"});
  EXPECT_EQ(t1.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("04-Compensação Eletrônica.")});
  EXPECT_EQ(t1.ValorMoraJuros, Currency::FromRaw(5000));
  EXPECT_EQ(t1.ValorDesconto, Currency(1));
  // The amounts agree with each other: 150,00 + 0,50 interest - 1,00 discount = 149,50, or 1495000
  // in ten-thousandths.
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorOutrasDespesas, Currency::FromRaw(3000));
  EXPECT_EQ(t1.ValorOutrosCreditos, Currency::FromRaw(2000));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  // A blank motive: a blank code and no text.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  EXPECT_EQ(t2.MotivoRejeicaoComando, QStringList{"  "});
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString()});
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoDebitoTarifas);
  EXPECT_EQ(t3.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("05-Tarifa de Outras Instruções")});

  // Taken from the file; the code stays.
  boleto.LeCedenteRetorno = true;
  // A blank beneficiary, so whatever is found afterwards was taken from the file; only the code is
  // filled in, to show that this reader leaves it alone.
  boleto.Cedente() = TVOZaCedente(&boleto);
  boleto.Cedente().CodigoCedente = QStringLiteral("999");
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_sicob_retorno_240.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.CNPJCPF(), QStringLiteral("11.222.333/0001-81"));
  // The agency arrives with the five positions of its field, leading zero included, and the CNPJ
  // is held with punctuation.
  EXPECT_EQ(c.Agencia(), QStringLiteral("01234"));
  EXPECT_EQ(c.Conta(), QStringLiteral("12345678"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("9"));
  EXPECT_EQ(c.CodigoCedente, QStringLiteral("999"));
}

TEST_F(CaixaSicob, Retorno400) {
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_sicob_retorno_400.ret")));
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("87012345678"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 3);
  const TVOZaTitulo& t1 = *boleto.ListadeBoletos()[0];
  // The number as written in the file, not the letters used for a remittance; 12 is what
  // CodigoCarteira gives for "CR".
  EXPECT_EQ(t1.Carteira(), QStringLiteral("12"));
  EXPECT_EQ(t1.NossoNumero(), QStringLiteral("9000000123"));  // ten digits, without the check digit
  EXPECT_EQ(t1.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t1.OcorrenciaOriginal.Descricao(), QString::fromUtf8("21-Liquidação"));
  EXPECT_TRUE(t1.MotivoRejeicaoComando.isEmpty());
  // All 25 positions of the field are kept, 2 + 22 + 1, including the character in the last one.
  EXPECT_EQ(t1.SeuNumero, QStringLiteral("S1") + QString(22, QLatin1Char(' ')) + QStringLiteral("9"));
  EXPECT_EQ(t1.NumeroDocumento.trimmed(), QStringLiteral("NF1"));
  EXPECT_EQ(t1.DataOcorrencia.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t1.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t1.DataCredito.date(), QDate(2025, 3, 8));
  EXPECT_EQ(t1.ValorDocumento(), Currency(150));
  EXPECT_EQ(t1.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t1.ValorOutrasDespesas, Currency::FromRaw(3000));
  EXPECT_EQ(t1.ValorRecebido, Currency::FromRaw(1495000));
  EXPECT_EQ(t1.ValorOutrosCreditos, Currency::FromRaw(2000));
  // A write-off with its motive; no credit date without 176-181.
  const TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(t2.OcorrenciaOriginal.Tipo, toRetornoBaixado);
  EXPECT_EQ(t2.MotivoRejeicaoComando, QStringList{"09"});
  EXPECT_EQ(t2.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("09-Comandada Banco.")});
  EXPECT_FALSE(t2.DataCredito.isValid());
  // Wallet 14 of the 870 convênio: up to 15 digits, here the 11 of the file.
  const TVOZaTitulo& t3 = *boleto.ListadeBoletos()[2];
  EXPECT_EQ(t3.NossoNumero(), QStringLiteral("82345678901"));
  EXPECT_EQ(t3.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);

  boleto.LeCedenteRetorno = true;
  boleto.Cedente() = TVOZaCedente(&boleto);
  Ler(testsupport::ReadTestData(QStringLiteral("caixa_sicob_retorno_400.ret")));
  EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("LOJA TARV LTDA"));
  // Here the code does come from the file, whereas the CNAB 240 reader keeps the one already set.
  EXPECT_EQ(boleto.Cedente().CodigoCedente, QStringLiteral("1234567"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("12345678"));
  EXPECT_EQ(boleto.Cedente().AgenciaDigito, QStringLiteral("0"));
}

TEST_F(CaixaSicob, AHeaderOnlyFileIsNoTitles) {
  for (const char* arquivo : {"caixa_sicob_retorno_240.ret", "caixa_sicob_retorno_400.ret"}) {
    SCOPED_TRACE(arquivo);
    // With a title already in the list, a count of zero shows that reading empties it first.
    boleto.CriarTituloNaLista();
    const QStringList l = Linhas(arquivo);
    // Keeps only the frame of the file. CNAB 240 has two records at each end, for file and lot;
    // CNAB 400 has one header and one trailer.
    Ler(Juntar(l.first().size() == 240 ? QStringList{l[0], l[1], l[l.size() - 2], l.last()}
                                       : QStringList{l.first(), l.last()}));
    EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  }
}

TEST_F(CaixaSicob, BadReturnFilesChangeNothing) {
  // Each row is a name, the file, the record counted from 0, the position counted from 1, the text
  // put there and part of the expected message. Record 2 is thus reported as "Linha 3". A null
  // text cuts the record and a null file stands for empty content. The agency, account and CNPJ
  // rows depend on the beneficiary of SetUp, which the file must match.
  LayoutTeste::ConferirRecusas(boleto, {
      {"another bank", "caixa_sicob_retorno_400.ret", 0, 77, "237", "Arquivo de retorno de banco diferente do Cedente"},
      {"another agency", "caixa_sicob_retorno_400.ret", 0, 27, "4321", "não correspondem"},
      {"another account", "caixa_sicob_retorno_400.ret", 0, 32, "12345679", "não correspondem"},
      {"a motive that is no number", "caixa_sicob_retorno_400.ret", 2, 87, "0X", "posições 87-88"},
      {"letters in a value", "caixa_sicob_retorno_400.ret", 1, 153, "00000001X0000", "posições 153-165"},
      {"cut line", "caixa_sicob_retorno_400.ret", 2, 0, nullptr, "Linha 3"},
      {"240: a remittance", "caixa_sicob_retorno_240.ret", 0, 143, "1", "CNAB240"},
      {"240: another CNPJ", "caixa_sicob_retorno_240.ret", 1, 19, "011444777000161", "não corresponde"},
      {"240: blank CNPJ", "caixa_sicob_retorno_240.ret", 1, 19, "               ", "não corresponde"},
      {"240: another account", "caixa_sicob_retorno_240.ret", 0, 63, "12345679", "não correspondem"},
      {"240: blank account", "caixa_sicob_retorno_240.ret", 0, 63, "        ", "não correspondem"},
      {"240: letters in a value", "caixa_sicob_retorno_240.ret", 2, 82, "00000000001X000", "posições 82-96"},
      {"empty file", nullptr, 0, 0, nullptr, "vazio"},
  }, [&] {
    EXPECT_EQ(boleto.Cedente().Nome, QStringLiteral("Loja Tarv Ltda"));
    EXPECT_EQ(boleto.Cedente().TipoInscricao, pJuridica);
    EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobCaixaSicob);
    EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  });
  // The layout itself refuses a header without "2" at 143, and a 400 file
  // of another bank.
  boleto.NomeArqRetorno = QStringLiteral("ret.txt");
  const QString mensagem = QString::fromUtf8("ret.txtnão é um arquivo de retorno do Caixa Economica Federal");
  QStringList l240 = Linhas("caixa_sicob_retorno_240.ret");
  // Replace counts from 0, so 142 is position 143 of the record.
  l240[0].replace(142, 1, QStringLiteral("1"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno240(l240); }), mensagem);
  QStringList l400 = Linhas("caixa_sicob_retorno_400.ret");
  l400[0].replace(76, 3, QStringLiteral("341"));
  EXPECT_EQ(MensagemErro([&] { Banco().LerRetorno400(l400); }), mensagem);
}

// ---- Codes ----

TEST_F(CaixaSicob, OccurrenceAndMotiveTables) {
  TVOZaCaixaEconomicaSICOB& b = Banco();
  struct Ocorrencia {
    TVOZaLayoutRemessa layout;
    int codigo;
    TVOZaTipoOcorrencia tipo;
    const char* descricao;
  };
  // The layout decides what a code means: carteira transfer in is 04 in CNAB 240 and 34 in CNAB
  // 400. LayoutRemessa has to be set before any of the three lookups, and the description takes
  // its number from it as well.
  for (const Ocorrencia& o : {
           Ocorrencia{c240, 4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
           Ocorrencia{c240, 5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
           Ocorrencia{c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
                      "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
           Ocorrencia{c240, 53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
           Ocorrencia{c400, 34, toRetornoTransferenciaCarteiraEntrada, "34-Transferência de Carteira/Entrada"},
           Ocorrencia{c400, 35, toRetornoTransferenciaCarteiraBaixa, "35-Transferência de Carteira/Baixa"},
           Ocorrencia{c400, 2, toRetornoBaixado, "02-Baixa Confirmada"},
           Ocorrencia{c400, 24, toRetornoBaixadoFrancoPagamento, "24-Baixa por Franco Pagamento"},
       }) {
    SCOPED_TRACE(o.codigo);
    boleto.LayoutRemessa = o.layout;
    EXPECT_EQ(b.CodOcorrenciaToTipo(o.codigo), o.tipo);
    EXPECT_EQ(b.TipoOCorrenciaToCod(o.tipo), NumeroComZeros(o.codigo, 2));
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.descricao));
  }
  for (TVOZaLayoutRemessa layout : {c240, c400}) {
    boleto.LayoutRemessa = layout;
    // Probes a code without an entry: 1 for CNAB 240, 1 + 97 = 98 for CNAB 400.
    EXPECT_EQ(b.CodOcorrenciaToTipo(1 + (layout == c240 ? 0 : 97)), toTipoOcorrenciaNenhum);
    EXPECT_EQ(b.TipoOCorrenciaToCod(toRetornoEmTransito), QString());
    int lidos = 0;
    // Walks all two-digit codes and sends each known one there and back. Two codes sharing a type
    // within a layout would fail, since the type can return only one of them. The totals, 27 and
    // 29, have to be changed together with the tables.
    for (int codigo = 0; codigo < 100; ++codigo) {
      const TVOZaTipoOcorrencia tipo = b.CodOcorrenciaToTipo(codigo);
      if (tipo == toTipoOcorrenciaNenhum) continue;
      ++lidos;
      EXPECT_EQ(b.TipoOCorrenciaToCod(tipo), NumeroComZeros(codigo, 2)) << codigo;
    }
    EXPECT_EQ(lidos, layout == c240 ? 27 : 29);
  }
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(32), toRemessaCancelarDesconto);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(10), toRemessaCancelarInstrucaoProtestoBaixa);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(13), toRemessaRegistrar);

  struct Motivo {
    TVOZaTipoOcorrencia tipo;
    int codigo;
    const char* texto;
  };
  // Motives are read by kind of occurrence: 11 has no text for a write-off but is "Custas de
  // Edital" for a tariff debit. Zero, numbers absent from a table and kinds without a table, such
  // as toRetornoProtestado, give an empty text and no error.
  const Motivo motivos[] = {
      {toRetornoRegistroRecusado, 17, ""},
      {toRetornoRegistroRecusado, 0, ""},
      {toRetornoLiquidado, 0, ""},
      {toRetornoRegistroRecusado, 1, "01-Código do banco inválido"},
      {toRetornoInstrucaoRejeitada, 4, "04-Transferência de Carteira/Entrada."},
      {toRetornoRegistroConfirmado, 98, "98-Quantidade de registros no arquivo divergente."},
      {toRetornoAlteracaoOutrosDadosRejeitada, 60,
       "60-Movimento para título não cadastrado. Erro genérico para as situações:\r\n“Cedente não cadastrado” ou\r\n"
       "“Agência Cedente não cadastrada ou desativada”."},
      {toRetornoLiquidadoAposBaixaOuNaoRegistro, 2, "02-Casas Lotéricas."},
      {toRetornoBaixado, 11, ""},
      {toRetornoDebitoTarifas, 11, "11-Custas de Edital"},
      {toRetornoDebitoTarifas, 12, ""},
      {toRetornoProtestado, 1, ""},
  };
  for (const Motivo& m : motivos) {
    SCOPED_TRACE(m.codigo);
    // The same text whatever the layout.
    for (TVOZaLayoutRemessa layout : {c240, c400}) {
      boleto.LayoutRemessa = layout;
      EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
    }
  }
}

}  // namespace
