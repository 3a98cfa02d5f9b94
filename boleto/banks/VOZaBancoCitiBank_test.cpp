/*
 * Checks Citibank's layout through TVOZaBoleto: creation by the selector, check digit and bar
 * code, the 240 remittance against a golden file, and the refusal to read returns. The fixture
 * sets up a company and a fixed clock, and its Titulo method adds titles with common dates and
 * wallet to the boleto's list. Titles stay in that list until a test removes them, so their order
 * decides the sequence numbers of the generated file.
 */
#include "boleto/banks/VOZaBancoCitiBank.h"

#include "boleto/banks/ConferenciaFebraban.h"
#include "boleto/banks/LayoutTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::MensagemErro;

// Midnight, so that two of these dates differ by whole days.
QDateTime DiaCiti(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

// A company (CNPJ 11.444.777/0001-61, code 1234567890), agency 123,
// account 1234567-8, modality 1, on 7 March 2025 at 10:20:30.
class CitiBank : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // The headers write the current date and time, so the golden file needs this fixed clock to
    // stay the same from run to run.
    boleto.Relogio = [this] { return agora; };
    boleto.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobCitiBank);
    boleto.LayoutRemessa = c240;
    TVOZaCedente& c = boleto.Cedente();
    c.Nome = QStringLiteral("Loja Tarv Ltda");
    c.TipoInscricao = pJuridica;
    c.SetCNPJCPF(QStringLiteral("11.444.777/0001-61"));
    c.CodigoCedente = QStringLiteral("1234567890");
    c.SetAgencia(QStringLiteral("123"));
    c.SetConta(QStringLiteral("1234567"));
    c.ContaDigito = QStringLiteral("8");
    c.Modalidade = QStringLiteral("1");
    boleto.DirArqRemessa = pasta.path();
  }
  // The boleto's list holds the title and the caller gets a reference to it, so a test can fill in
  // the remaining fields after the call and still affect what is sent.
  TVOZaTitulo& Titulo(const char* nn, const char* doc, Currency valor) {
    TVOZaTitulo& t = *boleto.CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("100"));
    t.SetNossoNumero(QString::fromLatin1(nn));
    t.NumeroDocumento = QString::fromLatin1(doc);
    t.DataDocumento = DiaCiti(2025, 3, 1);
    t.SetVencimento(DiaCiti(2025, 4, 10));
    t.SetValorDocumento(valor);
    return t;
  }
  QTemporaryDir pasta;
  QDateTime agora = QDateTime(QDate(2025, 3, 7), QTime(10, 20, 30));
  // Declared last and so destroyed first: its clock lambda captures the fixture and reads agora,
  // which must outlive it.
  TVOZaBoleto boleto;
};

TEST_F(CitiBank, TheSelectorCreatesTheLayout) {
  // Proves the concrete class before its getters are read, so a wrong selector stops the test here
  // rather than in a list of mismatched values.
  ASSERT_NE(dynamic_cast<TVOZaBancoCitiBank*>(&boleto.Banco().BancoClass()), nullptr);
  TVOZaBanco& b = boleto.Banco();
  EXPECT_EQ(b.Numero(), 745);
  EXPECT_EQ(b.Digito(), 5);
  EXPECT_EQ(b.Nome(), QStringLiteral("CITIBANK"));
  EXPECT_EQ(b.TamanhoMaximoNossoNum(), 11);
  EXPECT_EQ(b.TamanhoAgencia(), 5);
  EXPECT_EQ(b.TamanhoConta(), 12);
  EXPECT_EQ(b.TamanhoCarteira(), 3);
  EXPECT_EQ(b.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do CITIBANK"));
  // No table of its own: the base answers.
  EXPECT_EQ(b.TipoOcorrenciaToDescricao(toRetornoLiquidado), QString());
  EXPECT_EQ(b.CodOcorrenciaToTipo(6), toRemessaRegistrar);
}

// Modulus 11 with weights 2 to 9 over the eleven digits; remainders 0 and 1 give 0.
TEST_F(CitiBank, NumberingAndBarCode) {
  struct Caso {
    const char *nn, *campo;
  };
  // The numbers are picked for their remainders: 5, 2 and 3 take 11 minus the remainder, while 0
  // and 1 both end in digit 0.
  for (const Caso& c : {Caso{"123", "00000000123-6"},     // 3x2 + 2x3 + 1x4 = 16, remainder 5
                        Caso{"45", "00000000045-0"},      // 22, remainder 0
                        Caso{"1", "00000000001-9"},       // 2, remainder 2
                        Caso{"10", "00000000010-8"},      // 3, remainder 3
                        Caso{"6", "00000000006-0"}}) {    // 12, remainder 1
    SCOPED_TRACE(c.nn);
    TVOZaTitulo& t = Titulo(c.nn, "NF", Currency(1));
    EXPECT_EQ(boleto.Banco().MontarCampoNossoNumero(t), QString::fromLatin1(c.campo));
  }
  TVOZaTitulo& t = Titulo("123", "NF1", Currency(150));
  const QString cb = boleto.Banco().MontarCodigoBarras(t);
  // Bank, currency, digit, factor of 10/04/2025, value, "3", wallet,
  // account and digit from their second character, number and digit.
  EXPECT_EQ(cb.left(4), QStringLiteral("7459"));
  // mid(5) passes over the bar code's own check digit at index 4. What follows is the factor 1047,
  // ten places of value (150,00 as 0000015000) and the 25 of the free field.
  EXPECT_EQ(cb.mid(5), QStringLiteral("10470000015000") + QStringLiteral("3100000012345000000001236"));
  EXPECT_TRUE(cb.endsWith(QStringLiteral("000000001236")));
  ConferenciaFebraban::ConferirLinhaDigitavel(cb, boleto.Banco().MontarLinhaDigitavel(cb, t));

  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("00123/000001234567-8"));
  // The first call had no agency digit. Now one is added and the account digit becomes a space,
  // which must drop its dash too.
  boleto.Cedente().AgenciaDigito = QStringLiteral("4");
  boleto.Cedente().ContaDigito = QStringLiteral(" ");
  EXPECT_EQ(boleto.Banco().MontarCampoCodigoCedente(t), QStringLiteral("00123-4/000001234567"));
}

// Title 1: "dmi" accepted, interest 0,50, discount 5,00 (dated the due
// date), protest 15 days after the due date, a person without guarantor.
// Title 2: a write-off of a promissory note, no protest, written off later,
// a company payer with a company guarantor.
TEST_F(CitiBank, Remessa240MatchesGolden) {
  TVOZaTitulo& a = Titulo("123", "NF1", Currency(150));
  a.EspecieDoc = QStringLiteral("dmi");
  a.Aceite = atSim;
  // Currency keeps four decimals, so a raw 5000 is 0,50.
  a.ValorMoraJuros = Currency::FromRaw(5000);
  a.ValorDesconto = Currency(5);
  a.SetDataProtesto(DiaCiti(2025, 4, 25));
  a.Sacado.Pessoa = pFisica;
  a.Sacado.CNPJCPF = QStringLiteral("987.654.321-00");
  a.Sacado.NomeSacado = QStringLiteral("Joao da Silva");
  a.Sacado.Logradouro = QStringLiteral("Rua A");
  a.Sacado.Numero = QStringLiteral("10");
  a.Sacado.Bairro = QStringLiteral("Centro");
  a.Sacado.CEP = QStringLiteral("01310-100");
  a.Sacado.Cidade = QStringLiteral("Sao Paulo");
  a.Sacado.UF = QStringLiteral("SP");
  TVOZaTitulo& b = Titulo("45", "NF2", Currency(20));
  // A write-off sends movement 2 in both of its segments.
  b.OcorrenciaOriginal.Tipo = toRemessaBaixar;
  b.EspecieDoc = QStringLiteral("NP");
  b.DataBaixa = DiaCiti(2025, 5, 10);
  b.Sacado.Pessoa = pJuridica;
  b.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
  b.Sacado.NomeSacado = QStringLiteral("Mercado Bom Preco");
  b.Sacado.Logradouro = QStringLiteral("Av Brasil");
  b.Sacado.Bairro = QStringLiteral("Jardim");
  b.Sacado.CEP = QStringLiteral("29060000");
  b.Sacado.Cidade = QStringLiteral("Vitoria");
  b.Sacado.UF = QStringLiteral("ES");
  b.Sacado.SacadoAvalista.Pessoa = pJuridica;
  b.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  b.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
  EXPECT_GOLDEN(QStringLiteral("citibank_remessa_240.rem"), LayoutTeste::Remessa(boleto, "c.rem", 1));

  // A second file of the same object: its own total, its own numbering.
  boleto.ListadeBoletos().Delete(0);
  // With the first title gone, b moves to index 0 and its segment P, the third line, must be
  // numbered 00001 again.
  const QStringList l =
      QString::fromLatin1(LayoutTeste::Remessa(boleto, "c2.rem", 2)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // Two headers, segments P and Q, and two trailers.
  ASSERT_EQ(l.size(), 6);
  EXPECT_EQ(l[2].mid(8, 5), QStringLiteral("00001"));
  // Columns 18-46: 2x1 + 2 records, one title and 20,00 in 17 places. An amount of 19000 would
  // mean the first file's 170,00 had been carried over.
  EXPECT_EQ(l[4].mid(17, 29), QStringLiteral("000004000001") + QStringLiteral("00000000000002000"));
  EXPECT_EQ(l[5].mid(23, 6), QStringLiteral("000006"));

  // Issue codes at 61: the bank "1", pre-issued "3"; every record keeps 240.
  boleto.Cedente().ResponEmissao = tbBancoEmite;
  // Called without a header or trailer because just the segment text matters; index 60 is column
  // 61.
  EXPECT_EQ(boleto.Banco().GerarRegistroTransacao240(b).mid(60, 1), QStringLiteral("1"));
  boleto.Cedente().ResponEmissao = tbBancoPreEmite;
  const QString p = boleto.Banco().GerarRegistroTransacao240(b).section(QStringLiteral("\r\n"), 0, 0);
  EXPECT_EQ(p.mid(60, 1), QStringLiteral("3"));
  EXPECT_EQ(p.size(), 240);
}

TEST_F(CitiBank, ReadsNoReturn) {
  QStringList linhas = {QString(240, QLatin1Char(' '))};
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().LerRetorno240(linhas); }),
            MensagemNaoImplementado(QStringLiteral("LerRetorno240"), QStringLiteral("CITIBANK")));
  EXPECT_EQ(MensagemErro([&] { boleto.Banco().LerRetorno400(linhas); }),
            MensagemNaoImplementado(QStringLiteral("LerRetorno400"), QStringLiteral("CITIBANK")));
  // Through the component: nothing is read and the list stays empty.
  QString l0 = QString(240, QLatin1Char(' '));
  // replace counts from 0: the bank goes to columns 1-3 and the "2" to column 143, where the
  // remittance header has "1".
  l0.replace(0, 3, QStringLiteral("745"));
  l0.replace(142, 1, QStringLiteral("2"));
  // Put in beforehand so that the empty list at the end proves the reading cleared it.
  boleto.CriarTituloNaLista();
  EXPECT_TRUE(MensagemErro([&] { LayoutTeste::Ler(boleto, LayoutTeste::Juntar({l0, l0})); })
                  .contains(QStringLiteral("LerRetorno240")));
  EXPECT_EQ(boleto.ListadeBoletos().Count(), 0);
  QStringList lista;
  EXPECT_TRUE(MensagemErro([&] { boleto.Banco().GerarRegistroHeader400(1, lista); }).contains(QStringLiteral("CITIBANK")));
}

}  // namespace
