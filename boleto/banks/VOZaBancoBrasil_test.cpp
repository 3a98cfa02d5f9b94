/*
 * Tests the Banco do Brasil rules through the component's own objects: numbering, bar code, code
 * tables, and the CNAB 400 and 240 files written and read. A fixture prepares a beneficiary with a
 * convênio of 6 digits and a fixed clock; a test that needs another convênio sets it before
 * numbering titles, because a number is sized by the convênio when it is set. Remittances are
 * compared whole with golden files and then at chosen columns, which count from 0 here. Returns
 * come from stored files or altered copies, and the tests look at the titles, the beneficiary and
 * the state left after a refusal.
 */
#include "boleto/banks/VOZaBancoBrasil.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Arguments go year, month, day. The time is midnight, so two dates made here differ by whole
// days, as the protest terms below need.
QDateTime DiaBB(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// EXPECT is used because ASSERT can only stand in a function that returns void. A file that does
// not open therefore marks the test as failed, and the caller goes on with an empty array.
QByteArray LerArquivoBB(const QString& nome) {
  QFile f(nome);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
  return f.readAll();
}

// GoogleTest builds a new fixture object for each test, so a convênio, account or layout changed
// in one test does not reach the next.
class BancoBrasil : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a folder to write to.
    ASSERT_TRUE(pasta.isValid());
    // Whatever is written from the current time must be the same in each run, or the golden files
    // could not be compared byte for byte.
    boleto.Relogio = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30)); };
    // The bank has to be chosen first: the Banco() helper casts to the Banco do Brasil class
    // without checking.
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBancoDoBrasil);
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
    c.SetAgencia(QStringLiteral("1234"));
    c.AgenciaDigito = QStringLiteral("5");
    // Five digits go in, but the account reads back padded to twelve, 000000012345, as
    // LayoutDefinition checks.
    c.SetConta(QStringLiteral("12345"));
    c.ContaDigito = QStringLiteral("6");
    // Six digits here mean 5 digits for the title's own number with portfolio 17; see the table in
    // NossoNumeroByConvenio.
    c.Convenio = QStringLiteral("123456");
    c.Modalidade = QStringLiteral("019");
  }
  // The cast is unchecked, so it holds only while the selected collection type is
  // cobBancoDoBrasil. It gives access to methods that the tests call on the bank's own class, such
  // as CalcularTamMaximoNossoNumero.
  TVOZaBancoBrasil& Banco() { return static_cast<TVOZaBancoBrasil&>(boleto.Banco().BancoClass()); }
  // The portfolio must be set before the number: the bank refuses a number on a title without one,
  // and the portfolio takes part in its permitted length. The title belongs to the boleto's list;
  // the reference is only borrowed.
  TVOZaTitulo& Titulo(const char* carteira, const char* nn) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nn));
    return t;
  }
  static void Sacado(TVOZaTitulo& t, TVOZaPessoa p, const char* doc, const char* nome) {
    t.Sacado.Pessoa = p;
    // UTF-8 and not Latin-1, since one of the payers has an accented name. Documents and the
    // postal code are given with punctuation, so the writers have to strip it themselves.
    t.Sacado.CNPJCPF = QString::fromUtf8(doc);
    t.Sacado.NomeSacado = QString::fromUtf8(nome);
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Complemento = QStringLiteral("ap 2");
    t.Sacado.Bairro = QStringLiteral("Centro");
    t.Sacado.Cidade = QStringLiteral("Curitiba");
    t.Sacado.UF = QStringLiteral("PR");
    t.Sacado.CEP = QStringLiteral("80010-000");
  }
  // Title 1: no protest (instruction 07), 2 % fine, one message line, payer
  // with lowercase and accented letters.  Title 2: portfolio 11 (the bank
  // numbers it), a discount without date, protest 10 days after the due
  // date.  Title 3: protest 4 days after, a guarantor, no message.
  void CriarTitulos() {
    // The convênio in force when this runs decides how the three titles are numbered. The test for
    // a convênio of 7 therefore changes it before the call, and gets 12345670000000012 for the
    // same number 12.
    TVOZaTitulo& t1 = Titulo("17", "12");
    t1.NumeroDocumento = QStringLiteral("NF2001");
    t1.SeuNumero = QStringLiteral("T1");
    t1.SetVencimento(DiaBB(2025, 3, 10));
    t1.DataDocumento = DiaBB(2025, 3, 1);
    t1.SetValorDocumento(Currency(150));
    t1.PercentualMulta = 2;
    t1.DataMulta = DiaBB(2025, 3, 11);
    t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias")};
    Sacado(t1, pFisica, "123.456.789-09", "joão da silva");

    // Number 0 stands for a number that the bank will assign; the 400 file then has eleven zeros
    // and a blank where number and check digit go.
    TVOZaTitulo& t2 = Titulo("11", "0");
    t2.NumeroDocumento = QStringLiteral("NF2002");
    t2.SeuNumero = QStringLiteral("T2");
    t2.EspecieDoc = QStringLiteral("NP");
    t2.SetVencimento(DiaBB(2025, 4, 10));
    t2.DataDocumento = DiaBB(2025, 3, 1);
    t2.SetValorDocumento(Currency(200));
    t2.ValorDesconto = Currency(5);
    // A raw amount counts ten-thousandths: 5000 is 0,50 and, for the next title, 999000 is 99,90.
    t2.ValorMoraJuros = Currency::FromRaw(5000);
    // 20 April less 10 April gives 10 days, which the file tells as instruction 06 with the day
    // count in a field of its own.
    t2.SetDataProtesto(DiaBB(2025, 4, 20));
    Sacado(t2, pJuridica, "11.444.777/0001-61", "Mercado Bom Preco");

    TVOZaTitulo& t3 = Titulo("17", "13");
    t3.NumeroDocumento = QStringLiteral("NF2003");
    t3.SetVencimento(DiaBB(2025, 5, 10));
    t3.DataDocumento = DiaBB(2025, 3, 1);
    t3.SetValorDocumento(Currency::FromRaw(999000));
    // 14 May less 10 May gives 4 days. This term has an instruction code of its own, 04, and
    // leaves the day field blank, unlike the 10 days of the title before.
    t3.SetDataProtesto(DiaBB(2025, 5, 14));
    t3.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
    Sacado(t3, pFisica, "987.654.321-00", "Maria Souza");
    t3.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t3.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Distribuidora Avalista Sul Ltda");
    t3.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11444777000161");
  }
  // The folder and the remittances in it are removed when the fixture is destroyed.
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
};

TEST_F(BancoBrasil, LayoutDefinition) {
  EXPECT_EQ(boleto.Banco().Numero(), 1);
  EXPECT_EQ(boleto.Banco().Digito(), 9);
  EXPECT_EQ(boleto.Banco().Nome(), QStringLiteral("Banco do Brasil"));
  // Zero because there is no single length: it is worked out from convênio, portfolio and number.
  // The return tests check that the value is 0 again after a file was read or refused.
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  EXPECT_EQ(boleto.Banco().CodigosMoraAceitos(), QStringLiteral("123"));
  EXPECT_EQ(boleto.Cedente().Conta(), QStringLiteral("000000012345"));
  // A portfolio of one digit is padded to two.
  EXPECT_EQ(Titulo("9", "1").Carteira(), QStringLiteral("09"));
}

// Size, composed number, check digit and slip field by convênio and portfolio.
TEST_F(BancoBrasil, NossoNumeroByConvenio) {
  // The fields tell what goes in (convênio, portfolio, number) and what must come out: the padded
  // length, the composed number, its digit and the text on the slip. An empty digit marks the
  // 17-position numbers, which are printed without one.
  struct Caso {
    const char *convenio, *carteira, *numero;
    int tamanho;
    const char *composto, *digito, *campo;
  };
  // Convênio and number together fill 11 positions (4 + 7 or 6 + 5) or 17 (7 + 10). The expected
  // digits can be redone by hand with weights 9 down to 2, from the right and repeating:
  // 12340000002 gives 18 + 8 + 27 + 16 + 7 = 76, which leaves 10 when divided by 11 and is written
  // X. 12345600012 gives 123, which leaves 2.
  for (const Caso& c : {Caso{"1234", "18", "123", 7, "12340000123", "9", "12340000123-9"},
                        Caso{"1234", "18", "2", 7, "12340000002", "X", "12340000002-X"},
                        Caso{"123456", "17", "12", 5, "12345600012", "2", "12345600012-2"},
                        // A convênio of 6 outside 12/15/17/18 numbers 5 digits too.
                        Caso{"123456", "16", "12", 5, "12345600012", "2", "12345600012-2"},
                        Caso{"123456", "18", "12345678901234567", 17, "12345678901234567", "", "12345678901234567"},
                        Caso{"1234567", "18", "123", 10, "12345670000000123", "", "12345670000000123"}}) {
    // Set before the title is numbered, since the padding follows the convênio of that moment.
    boleto.Cedente().Convenio = QString::fromLatin1(c.convenio);
    TVOZaTitulo& t = Titulo(c.carteira, c.numero);
    EXPECT_EQ(Banco().CalcularTamMaximoNossoNumero(t.Carteira(), QString::fromLatin1(c.numero), QString()), c.tamanho)
        << c.convenio << " " << c.numero;
    // The stored number is already padded: 123 under convênio 1234 has 7 digits.
    EXPECT_EQ(t.NossoNumero().size(), c.tamanho);
    EXPECT_EQ(Banco().MontarNossoNumeroConvenio(t), QString::fromLatin1(c.composto));
    if (*c.digito) EXPECT_EQ(Banco().CalcularDigitoVerificador(t), QString::fromLatin1(c.digito));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
  }
  // The free 17-digit number: convênio, number and "21" in the free field.
  boleto.Cedente().Convenio = QStringLiteral("123456");
  TVOZaTitulo& livre = Titulo("18", "12345678901234567");
  // The bar code needs a due date; this one gives factor 1000. The check looks past it, at the
  // free field.
  livre.SetVencimento(DiaBB(2000, 7, 3));
  // Nineteen positions hold bank, currency, digit, factor and amount, so mid(19) is the free field
  // of 25: convênio (6), number (17) and the closing 21.
  EXPECT_EQ(boleto.Banco().MontarCodigoBarras(livre).mid(19), QStringLiteral("1234561234567890123456721"));

  TVOZaTitulo& t = Titulo("17", "12");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("1234-5/12345-6"));
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), QStringLiteral("17/019"));
  // The variation follows the portfolio after a slash; without one the slash must go as well.
  boleto.Cedente().Modalidade.clear();
  EXPECT_EQ(boleto.Banco().MontarCampoCarteira(t), QStringLiteral("17"));
}

TEST_F(BancoBrasil, NossoNumeroRefusals) {
  // Created directly and not with Titulo(), which would set the portfolio and so hide the first
  // refusal. The cases then follow the order in which data is needed: portfolio, convênio, length
  // of the convênio, length of the number.
  TVOZaTitulo& t = *boleto.CriarTituloNaLista();
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("1")); }),
            QString::fromUtf8("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
  t.SetCarteira(QStringLiteral("17"));
  boleto.Cedente().Convenio.clear();
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("1")); }),
            QString::fromUtf8("Banco do Brasil requer que o Convênio do Cedente seja informado."));
  // Eight digits leave the bar code short of 44: refused.
  boleto.Cedente().Convenio = QStringLiteral("12345678");
  EXPECT_TRUE(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("1")); }).contains(QString::fromUtf8("até 7 dígitos")));
  boleto.Cedente().Convenio = QStringLiteral("123456");
  // Six digits where a convênio of 6 with portfolio 17 leaves room for five: refused, not
  // shortened.
  EXPECT_EQ(MensagemErro([&] { t.SetNossoNumero(QStringLiteral("123456")); }),
            QString::fromUtf8("Tamanho Máximo do Nosso Número é: 5"));
}

TEST_F(BancoBrasil, BarCodeAndDigitableLine) {
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  TVOZaTitulo& t = Titulo("18", "123");
  t.SetVencimento(DiaBB(2000, 7, 3));  // factor 1000
  t.SetValorDocumento(Currency(100));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Reads as 001, currency 9, check digit 9, factor 1000, amount 0000010000, then the free field:
  // six zeros, convênio 1234567, number 0000000123 and portfolio 18. That makes 19 + 25 = 44
  // positions.
  EXPECT_EQ(cb, QStringLiteral("00199100000000100000000001234567000000012318"));
  const QString linha = boleto.Banco().MontarLinhaDigitavel(cb, t);
  // The bar code's check digit stands alone as the fourth group, and factor and amount close the
  // line as the fifth.
  EXPECT_EQ(linha, QStringLiteral("00190.00009 01234.567004 00000.123182 9 10000000010000"));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, linha);

  // Convênio of 4 and of 6: number, agency, account and portfolio.
  for (const char* convenio : {"1234", "123456"}) {
    boleto.Cedente().Convenio = QString::fromLatin1(convenio);
    TVOZaTitulo& u = Titulo("17", "45");
    u.SetVencimento(DiaBB(2025, 3, 10));
    u.SetValorDocumento(Currency::FromRaw(1234500));
    const QString codigo = boleto.Banco().MontarCodigoBarras(u);
    // After the 11 positions of convênio and number come agency 1234, account 00012345 on 8 digits
    // and portfolio 17: 11 + 4 + 8 + 2 = 25.
    EXPECT_EQ(codigo.mid(19), Banco().MontarNossoNumeroConvenio(u) + QStringLiteral("12340001234517"));
    ConferenciaFebraban::ConferirLinhaDigitavel(codigo, boleto.Banco().MontarLinhaDigitavel(codigo, u));
  }
}

// ---- Tables ----

TEST_F(BancoBrasil, OccurrenceAndReasonTables) {
  TVOZaBancoBrasil& b = Banco();
  struct Caso {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    const char *codigo, *descricao;
  };
  // The layout is part of each case because the two layouts word the same kind differently:
  // settlement is 06-Liquidação Normal in one and 06 – Liquidação, with a long dash, in the other.
  for (const Caso& c : {Caso{c400, toRetornoLiquidadoPorConta, "07", "07-Liquidação por Conta"},
                        Caso{c400, toRetornoLiquidadoSaldoRestante, "08", "08-Liquidação por Saldo"},
                        Caso{c400, toRetornoLiquidado, "06", "06-Liquidação Normal"},
                        Caso{c240, toRetornoLiquidado, "06", "06 – Liquidação"},
                        Caso{c240, toRetornoBaixaAutomatica, "09", "09 – Baixa"},
                        Caso{c400, toRetornoRegistroConfirmado, "02", "02-Confirmação de Entrada de Título"},
                        // A kind no table has: code 02, but not told as a confirmed entry.
                        Caso{c400, toRetornoOutrasOcorrencias, "02", "Ocorrência desconhecida"},
                        Caso{c240, toRetornoAlegacaoDoSacado, "02", "Ocorrência desconhecida"}}) {
    boleto.LayoutRemessa = c.layout;
    EXPECT_EQ(b.TipoOCorrenciaToCod(c.tipo), QString::fromLatin1(c.codigo)) << c.descricao;
    EXPECT_EQ(b.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.descricao));
  }
  boleto.LayoutRemessa = c400;
  // The same number is read by the table of the current layout: 97 is a protest stopped in CNAB
  // 400 and an unlisted code in CNAB 240, and 3 gives a refused command in one and a refused
  // registration in the other.
  EXPECT_EQ(b.CodOcorrenciaToTipo(97), toRetornoProtestoSustado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRetornoLiquidado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoComandoRecusado);
  boleto.LayoutRemessa = c240;
  EXPECT_EQ(b.CodOcorrenciaToTipo(97), toRetornoOutrasOcorrencias);
  EXPECT_EQ(b.CodOcorrenciaToTipo(3), toRetornoRegistroRecusado);
  EXPECT_EQ(b.CodOcorrenciaToTipo(28), toRetornoDebitoTarifas);
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(40), toRemessaAlterarModalidade);
  // A movement code that is not listed is read as a registration.
  EXPECT_EQ(b.CodOcorrenciaToTipoRemessa(99), toRemessaRegistrar);

  struct Motivo {
    TVOZaLayoutRemessa layout;
    TVOZaTipoOcorrencia tipo;
    int motivo;
    const char* texto;
  };
  // The text is compared whole, with the number printed in it, which need not be the code asked
  // for: 15 gives a text that starts with 09, and 67 one that starts with 66. An unlisted code
  // gives either the general Outros Motivos text or nothing, depending on the kind of occurrence,
  // and both outcomes are covered.
  for (const Motivo& m : {Motivo{c240, toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
                          Motivo{c240, toRetornoRegistroConfirmado, 5, "05 - Outros Motivos"},
                          Motivo{c240, toRetornoBaixaAutomatica, 1, "01-Por saldo"},
                          Motivo{c240, toRetornoBaixaAutomatica, 14, "14-Protestado"},
                          Motivo{c240, toRetornoRegistroRecusado, 88, "88-Arquivo em duplicidade"},
                          Motivo{c240, toRetornoConfirmacaoPedidoExclNegativacao, 15,
                                 "09-Exclusão negativação recusada - motivos diversos"},
                          Motivo{c240, toRetornoConfirmacaoPedidoExclNegativacao, 9, ""},
                          Motivo{c400, toRetornoComandoRecusado, 5, "05-Espécie de título inválida para carteira"},
                          Motivo{c400, toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
                          Motivo{c400, toRetornoComandoRecusado, 78, ""},
                          Motivo{c400, toRetornoBaixaSimples, 3, "03 - Outros Motivos"}}) {
    boleto.LayoutRemessa = m.layout;
    EXPECT_EQ(b.CodMotivoRejeicaoToDescricao(m.tipo, m.motivo), QString::fromUtf8(m.texto)) << m.texto;
  }
}

// ---- CNAB 400 ----

TEST_F(BancoBrasil, Remessa400Convenio6MatchesTheHandMadeFile) {
  CriarTitulos();
  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("bb6.rem");
  // GerarRemessa returns the path of the file it wrote, which is read back here.
  const QByteArray arquivo = LerArquivoBB(boleto.GerarRemessa(7));
  EXPECT_GOLDEN(QStringLiteral("bb_remessa_400_convenio6.rem"), arquivo);
  // The title without protest keeps the instruction it was written with.
  EXPECT_EQ(boleto.ListadeBoletos()[0]->Instrucao1, QStringLiteral("07"));
  const QList<QByteArray> linhas = arquivo.split('\n');
  ASSERT_EQ(linhas.size(), 9);  // header, 3 x (detail, fine), trailer, and the end
  // 400 characters and the carriage return that stays on the line when the file is split at the
  // line feed.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(linhas[i].size(), 401) << i;
  // Convênio 123456, number 00012 and its check digit 2.
  EXPECT_EQ(linhas[1].mid(62, 12), "123456000122");
  // The bank numbers this title, so there is no digit to compute: eleven zeros and a blank.
  EXPECT_EQ(linhas[3].mid(62, 12), "00000000000 ");
  // The 10-day protest is instruction 06 with the days in the column checked next; the 4-day one
  // further down is 04 and leaves that column blank.
  EXPECT_EQ(linhas[3].mid(156, 4), "0600");
  EXPECT_EQ(linhas[3].mid(391, 2), "10");
  // What the discount date shows when a title has a discount but no date for it.
  EXPECT_EQ(linhas[3].mid(173, 6), "777777");
  EXPECT_EQ(linhas[5].mid(156, 4), "0400");
  EXPECT_EQ(linhas[5].mid(391, 2), "  ");
  EXPECT_EQ(linhas[7].left(1), "9");
  // The trailer carries its own sequence number: header 1, three titles of two lines each 2 to 7,
  // trailer 8.
  EXPECT_EQ(linhas[7].mid(394, 6), "000008");
}

TEST_F(BancoBrasil, Remessa400Convenio7MatchesTheHandMadeFile) {
  // Must come before CriarTitulos, which numbers the titles under the convênio it finds.
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  CriarTitulos();
  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("bb7.rem");
  const QByteArray arquivo = LerArquivoBB(boleto.GerarRemessa(7));
  EXPECT_GOLDEN(QStringLiteral("bb_remessa_400_convenio7.rem"), arquivo);
  const QList<QByteArray> linhas = arquivo.split('\n');
  // A convênio of 7 leaves its place for 6 digits at zero and is written in another field of the
  // header; the details change from record type 1 to 7, and the number takes 17 positions without
  // a check digit.
  EXPECT_EQ(linhas[0].mid(40, 6), "000000");
  EXPECT_EQ(linhas[0].mid(129, 7), "1234567");
  EXPECT_EQ(linhas[1].left(1), "7");
  EXPECT_EQ(linhas[1].mid(63, 17), "12345670000000012");
}

TEST_F(BancoBrasil, Remessa400RefusedTitleAddsNoLine) {
  TVOZaTitulo& t = Titulo("17", "12");
  t.SetValorDocumento(Currency(-1));
  QStringList linhas;
  // The header gives the list one line, so a size of 1 after each refusal shows that no part of a
  // detail was added.
  boleto.Banco().GerarRegistroHeader400(1, linhas);
  EXPECT_FALSE(MensagemErro([&] { boleto.Banco().GerarRegistroTransacao400(t, linhas); }).isEmpty());
  EXPECT_EQ(linhas.size(), 1);
  // An account of more than the 8 digits the file holds is refused, never cut.
  t.SetValorDocumento(Currency(1));
  boleto.Cedente().SetConta(QStringLiteral("123456789"));
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().GerarRegistroTransacao400(t, linhas); }).contains(QStringLiteral("Conta")));
  EXPECT_EQ(linhas.size(), 1);
}

// ---- Returns ----

void LerDeBB(TVOZaBoleto& b, const QByteArray& conteudo) {
  // QBuffer works on the array it is given by pointer and needs one that may be changed, hence a
  // copy that lives as long as the buffer. The device must be open before the reader takes it.
  QByteArray dados = conteudo;
  QBuffer buffer(&dados);
  buffer.open(QIODevice::ReadOnly);
  b.LerRetorno(&buffer);
}

TEST_F(BancoBrasil, Retorno400Convenio6) {
  LerDeBB(boleto, testsupport::ReadTestData(QStringLiteral("bb_retorno_400_convenio6.ret")));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  // One digit here, while the file for a convênio of 7 gives 06: the stored code differs in form
  // between the two record types, and its description is held separately.
  EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("6"));
  EXPECT_EQ(t.CodigoLiquidacaoDescricao, QString::fromUtf8("06-Liquidação Normal"));
  EXPECT_EQ(t.Carteira(), QStringLiteral("17"));
  // The convênio is not part of the stored number; with a convênio of 6 the 5 digits of the title
  // remain.
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("00012"));
  EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("T1"));
  EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("NF2001"));
  EXPECT_EQ(t.Vencimento().date(), QDate(2025, 3, 10));
  EXPECT_EQ(t.ValorDocumento(), Currency(150));
  // What the payer paid (the credit net of the fee, 147,50, is at 306-318).
  EXPECT_EQ(t.ValorRecebido, Currency(150));
  EXPECT_EQ(t.ValorPago, Currency(150));
  // 25000 ten-thousandths are 2,50, the fee that makes the difference between the 150 paid and the
  // net credit of 147,50.
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(25000));
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromRaw(10000));
  EXPECT_EQ(t.DataCredito.date(), QDate(2025, 3, 8));
  const TVOZaTitulo& r = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
  // Codes and texts are kept in two lists of equal order, so entry 0 of one explains entry 0 of
  // the other.
  EXPECT_EQ(r.MotivoRejeicaoComando, QStringList{QStringLiteral("05")});
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, QStringList{QString::fromUtf8("05-Espécie de título inválida para carteira")});
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
}

TEST_F(BancoBrasil, Retorno400Convenio7) {
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  LerDeBB(boleto, testsupport::ReadTestData(QStringLiteral("bb_retorno_400_convenio7.ret")));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("06"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000012"));
  EXPECT_EQ(t.ValorPago, Currency(150));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
}

TEST_F(BancoBrasil, Retorno400OfAnotherBeneficiaryOrBank) {
  const QByteArray arquivo = testsupport::ReadTestData(QStringLiteral("bb_retorno_400_convenio6.ret"));
  // A title placed in the list beforehand shows that a refused file leaves no earlier title
  // behind.
  boleto.CriarTituloNaLista();
  boleto.Cedente().SetConta(QStringLiteral("99999"));
  EXPECT_EQ(MensagemErro([&] { LerDeBB(boleto, arquivo); }),
            QString::fromUtf8("Agencia: 1234 \\ Conta: 00012345 do arquivo não correspondem aos dados do Cedente!"));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);
  // A Bradesco file for a Banco do Brasil beneficiary.
  QByteArray bradesco = arquivo;
  // Columns 77 to 79 of the header carry the bank number. Three characters replace three, so the
  // other columns do not move.
  bradesco.replace(76, 3, "237");
  EXPECT_EQ(MensagemErro([&] { LerDeBB(boleto, bradesco); }),
            QString::fromUtf8("Arquivo de retorno de banco diferente do Cedente"));
  // The refusal must not switch the selected bank, or the fixture's unchecked cast would no longer
  // hold.
  EXPECT_EQ(boleto.Banco().TipoCobranca(), TVOZaTipoCobranca::cobBancoDoBrasil);
}

TEST_F(BancoBrasil, Retorno400TakesTheBeneficiaryFromTheFile) {
  boleto.LeCedenteRetorno = true;
  // A number cannot be set without a convênio. The title read at the end therefore shows that the
  // convênio of the file was stored before its titles were numbered.
  boleto.Cedente().Convenio.clear();
  boleto.Cedente().Nome.clear();
  boleto.Cedente().SetConta(QStringLiteral("99999"));
  LerDeBB(boleto, testsupport::ReadTestData(QStringLiteral("bb_retorno_400_convenio7.ret")));
  const TVOZaCedente& c = boleto.Cedente();
  EXPECT_EQ(c.Convenio, QStringLiteral("1234567"));
  EXPECT_EQ(c.Nome, QStringLiteral("LOJA TARV LTDA"));
  EXPECT_EQ(c.Conta(), QStringLiteral("000000012345"));
  EXPECT_EQ(c.ContaDigito, QStringLiteral("6"));
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 1);
  EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("0000000012"));
}

// ---- CNAB 240 ----

TEST_F(BancoBrasil, Remessa240MatchesTheHandMadeFile) {
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  boleto.LayoutRemessa = c240;
  // Title 1: portfolio 17 numbered by the bank, two message lines, no
  // interest code.  Title 2: its own number, no message, interest code 1.
  TVOZaTitulo& t1 = Titulo("17", "0");
  t1.NumeroDocumento = QStringLiteral("NF2001");
  t1.SeuNumero = QStringLiteral("T1");
  t1.SetVencimento(DiaBB(2025, 3, 10));
  t1.DataDocumento = DiaBB(2025, 3, 1);
  t1.SetValorDocumento(Currency(150));
  t1.PercentualMulta = 2;
  t1.DataMulta = DiaBB(2025, 3, 11);
  t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Juros de 1% ao mes")};
  Sacado(t1, pFisica, "123.456.789-09", "joão da silva");
  TVOZaTitulo& t2 = Titulo("17", "12");
  t2.NumeroDocumento = QStringLiteral("NF2002");
  t2.SetVencimento(DiaBB(2025, 4, 10));
  t2.DataDocumento = DiaBB(2025, 3, 1);
  t2.SetValorDocumento(Currency(200));
  t2.SetCodigoMora(QStringLiteral("1"));
  t2.ValorMoraJuros = Currency::FromRaw(5000);
  t2.DataMoraJuros = DiaBB(2025, 4, 11);
  t2.ValorDesconto = Currency(5);
  t2.SetDiasDeProtesto(5);
  Sacado(t2, pJuridica, "11.444.777/0001-61", "Mercado Bom Preco");
  boleto.DirArqRemessa = pasta.path();
  boleto.NomeArqRemessa = QStringLiteral("bb240.rem");
  const QByteArray arquivo = LerArquivoBB(boleto.GerarRemessa(7));
  EXPECT_GOLDEN(QStringLiteral("bb_remessa_240.rem"), arquivo);
  // Writing the file changes the title: the document kind becomes its numeric code, and the
  // missing interest code becomes 3, as checked next.
  EXPECT_EQ(t1.EspecieDoc, QStringLiteral("02"));
  EXPECT_EQ(t1.CodigoMora(), QStringLiteral("3"));
  const QList<QByteArray> linhas = arquivo.split('\n');
  // Two headers, segments P, Q, R and S for the first title, P, Q and R for the second, two
  // trailers, and the empty piece after the last line feed: 2 + 4 + 3 + 2 + 1 = 12.
  ASSERT_EQ(linhas.size(), 12);
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(linhas[i].size() == 241 && linhas[i].endsWith('\r')) << i;
  QByteArray sequencias, segmentos;
  // The segment sequence runs on through the batch and does not start again with the second title.
  for (int i = 2; i < 9; ++i) {
    sequencias += linhas[i].mid(8, 5) + ' ';
    segmentos += linhas[i].mid(13, 1);
  }
  EXPECT_EQ(sequencias, "00001 00002 00003 00004 00005 00006 00007 ");
  EXPECT_EQ(segmentos, "PQRSPQR");
  EXPECT_EQ(linhas[2].mid(37, 20), QByteArray(20, '0'));
  EXPECT_EQ(linhas[6].mid(37, 20), "12345670000000012   ");
  EXPECT_EQ(linhas[2].mid(117, 1), "3");
  EXPECT_EQ(linhas[5].mid(17, 41), "3Juros de 1% ao mes                      ");
  // The batch trailer counts the 7 segments with the batch's own header and trailer, 9; the file
  // trailer counts the whole file, 11.
  EXPECT_EQ(linhas[9].mid(17, 6), "000009");
  EXPECT_EQ(linhas[10].mid(23, 6), "000011");

  // A title sent by e-mail gets the e-mail segment S, messages or not; a
  // failed remittance leaves the next one's counts right.
  t2.CarteiraEnvio = tceBancoEmail;
  t2.Sacado.Email = QStringLiteral("financeiro@mercado.com.br");
  t2.Mensagem = {QStringLiteral("a"), QStringLiteral("b")};
  // A negative amount makes the first title fail, so the remittance stops midway. The sizes and
  // trailer counts checked below would be too high if anything counted in that attempt were kept.
  t1.SetValorDocumento(Currency(-1));
  EXPECT_FALSE(MensagemErro([&] { boleto.GerarRemessa(8); }).isEmpty());
  t1.SetValorDocumento(Currency(150));
  const QList<QByteArray> outra = LerArquivoBB(boleto.GerarRemessa(8)).split('\n');
  // One line more than before: the second title now has a segment S too.
  ASSERT_EQ(outra.size(), 13);
  EXPECT_EQ(outra[9].mid(13, 1) + outra[9].mid(17, 3), "S800");
  EXPECT_EQ(outra[9].mid(20, 25), "financeiro@mercado.com.br");
  EXPECT_EQ(outra[10].mid(17, 6), "000010");
  EXPECT_EQ(outra[11].mid(23, 6), "000012");

  // Pre-emission by the bank: FEBRABAN's code 31 in positions 61-62.
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  EXPECT_EQ(LerArquivoBB(boleto.GerarRemessa(9)).split('\n').at(2).mid(60, 2), "31");
}

TEST_F(BancoBrasil, Retorno240SegmentsTAndU) {
  boleto.Cedente().Convenio = QStringLiteral("1234567");
  LerDeBB(boleto, testsupport::ReadTestData(QStringLiteral("bb_retorno_240.ret")));
  // The test sets no layout, so c240 here was taken from the file.
  EXPECT_EQ(boleto.LayoutRemessa, c240);
  EXPECT_EQ(boleto.NumeroArquivo, 42);
  EXPECT_EQ(boleto.DataArquivo.date(), QDate(2025, 3, 7));
  // The segment U before any T is left out.
  ASSERT_EQ(boleto.ListadeBoletos().Count(), 2);
  const TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  EXPECT_EQ(t.Carteira(), QStringLiteral("07"));
  EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000012"));
  EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
  EXPECT_EQ(t.OcorrenciaOriginal.Descricao(), QString::fromUtf8("06 – Liquidação"));
  EXPECT_EQ(t.ValorDocumento(), Currency(150));
  EXPECT_EQ(t.ValorDespesaCobranca, Currency::FromRaw(25000));
  // 1485000 ten-thousandths are 148,50. This reader takes another amount than the 400 one, which
  // tells the full 150 paid.
  EXPECT_EQ(t.ValorRecebido, Currency::FromRaw(1485000));
  EXPECT_EQ(t.ValorMoraJuros, Currency::FromRaw(10000));
  EXPECT_EQ(t.DataCredito.date(), QDate(2025, 3, 8));
  // Reason 00 is not among the settlement reasons: no text.
  EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QString()});
  const TVOZaTitulo& r = *boleto.ListadeBoletos()[1];
  EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
  // One rejected title can carry several motives, each with its own text at the same index.
  EXPECT_EQ(r.MotivoRejeicaoComando, (QStringList{QStringLiteral("08"), QStringLiteral("09")}));
  EXPECT_EQ(r.DescricaoMotivoRejeicaoComando,
            (QStringList{QStringLiteral("08-Nosso numero invalido"), QStringLiteral("09-Nosso numero duplicado")}));
  EXPECT_EQ(boleto.Banco().TamanhoMaximoNossoNum(), 0);

  // Another company's file is refused and the list stays empty.
  boleto.Cedente().SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
  EXPECT_EQ(MensagemErro([&] { LerDeBB(boleto, testsupport::ReadTestData(QStringLiteral("bb_retorno_240.ret"))); }),
            QString::fromUtf8("CNPJ\\CPF: 11222333000181 do arquivo não corresponde aos dados do Cedente!"));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
}

}  // namespace
