// The profit arithmetic worked by hand (R4 half to even, the zero cases),
// the contract's merge and its 80-column text byte for byte.
#include "reports/URelatoriosVendas.h"

#include "devices/UImpressoraTexto.h"
#include "devices/VOZaDevice.h"
#include "testsupport/Golden.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using RelatoriosVendas::CalcularGanho;
using RelatoriosVendas::TextoPercentual;
using RelatoriosVendas::TextoValor;

// Amounts are written with a decimal comma. A Currency keeps four decimals, so a fifth one is
// already gone when M returns: "1,00005" reaches R4Vezes as 1, which is why that case expects 1.
Currency M(const char* t) { return Currency::FromString(QString::fromLatin1(t)); }

TEST(GanhoPorVendaCalculo, R4RoundsHalfToEvenOnExactCounts) {
  const struct {
    // vezes chooses the operation: true multiplies a by b, false divides a by b. For 0,10 / 80 the
    // counts are 1000 and 800000, giving 12,5 ten-thousandths, a tie that goes to 12.
    const char *a, *b;
    bool vezes;
    const char* esperado;
  } casos[] = {
      {"0,10", "80", false, "0,0012"},      // 0,00125 to the even 2
      {"0,30", "80", false, "0,0038"},      // 0,00375 to the even 8
      {"12", "28,5", false, "0,4211"},      // 0,421052...
      {"1,00005", "1", true, "1"},          // not representable in four decimals: the count is exact
      {"0,0001", "0,5", true, "0"},         // 0,00005 to the even 0
      {"0,0003", "0,5", true, "0,0002"},    // 0,00015 to the even 2
      {"-0,30", "80", false, "-0,0038"},
      {"5", "0", false, "0"},               // division by zero: 0
  };
  for (const auto& c : casos) {
    const Currency r = c.vezes ? RelatoriosVendas::R4Vezes(M(c.a), M(c.b)) : RelatoriosVendas::R4Dividido(M(c.a), M(c.b));
    // The comparison is exact, without a tolerance. A failed case does not stop the loop, so the
    // message carries the operands and the result to four decimals.
    EXPECT_EQ(r, M(c.esperado)) << c.a << (c.vezes ? " x " : " / ") << c.b << " gave " << r.ToString(4).toStdString();
  }
}

// The item is filled by position, in the order Q, VU, VA, VDE, CA, VR, TV, COM, PI. Reordering the
// fields of TItemGanho would still compile and feed wrong amounts here.
TEST(GanhoPorVendaCalculo, AnItemWorkedByHand) {
  // Q 3, VU 10,00, VA 1,50, VDE 3,00, CA 4,00, VR = TV 28,50, COM 2,85, PI 10.
  const RelatoriosVendas::TGanhoItem g =
      CalcularGanho({M("3"), M("10"), M("1,5"), M("3"), M("4"), M("28,5"), M("28,5"), M("2,85"), M("10")});
  // 3 x 10,00 = 30,00, the base of both shares below: 1,50 / 30 = 0,05 and 3,00 / 30 = 0,10.
  EXPECT_EQ(TextoValor(g.Bruto, 3), QStringLiteral("30,000$"));
  EXPECT_EQ(TextoPercentual(g.pAcrescimo), QStringLiteral("5,00%"));
  EXPECT_EQ(TextoPercentual(g.pDesconto), QStringLiteral("10,00%"));
  // Cost is 3 x 4,00 = 12,00; against the real value, 12 / 28,50 = 0,421052..., kept as 0,4211
  // before it is shown as a percentage.
  EXPECT_EQ(TextoValor(g.CMV), QStringLiteral("12,00$"));
  EXPECT_EQ(TextoPercentual(g.pCMV), QStringLiteral("42,11%"));
  EXPECT_EQ(TextoValor(g.Impostos), QStringLiteral("2,85$"));
  // The share is 2,85 / 28,50 = 0,10 of the sale's total, then applied to the item's real value of
  // 28,50.
  EXPECT_EQ(TextoPercentual(g.pComissao), QStringLiteral("10,00%"));
  EXPECT_EQ(TextoValor(g.Comissao), QStringLiteral("2,85$"));
  // 28,50 - 12,00 - 2,85 - 2,85 = 10,80, and 10,80 / 28,50 = 0,378947..., kept as 0,3789.
  EXPECT_EQ(TextoValor(g.MC), QStringLiteral("10,80$"));
  EXPECT_EQ(TextoPercentual(g.pMC), QStringLiteral("37,89%"));
}

TEST(GanhoPorVendaCalculo, ZeroGrossRealValueAndSaleTotalGiveZeroShares) {
  // VA 0,10 on G 80,00: 0,125 % to the even 0,12 %.
  EXPECT_EQ(TextoPercentual(CalcularGanho({M("8"), M("10"), M("0,1"), {}, {}, M("80"), M("80"), {}, {}}).pAcrescimo),
            QStringLiteral("0,12%"));
  // Gross 0: no division, shares 0.
  const auto bruto0 = CalcularGanho({M("0"), M("10"), M("1"), M("2"), M("4"), M("5"), M("5"), M("1"), M("10")});
  EXPECT_EQ(bruto0.pAcrescimo, Currency());
  EXPECT_EQ(bruto0.pDesconto, Currency());
  // VR 0: cost and its share 0, margin share 0; taxes and commission still by the formulas.
  const auto real0 = CalcularGanho({M("2"), M("10"), {}, M("20"), M("4"), M("0"), M("50"), M("5"), M("10")});
  // With no real value the cost is dropped instead of being 2 x 4,00 = 8,00, so the margin below
  // is 0 and not -8,00.
  EXPECT_EQ(real0.CMV, Currency());
  EXPECT_EQ(real0.pCMV, Currency());
  EXPECT_EQ(real0.pMC, Currency());
  // The share still comes from the sale, 5 / 50 = 0,1; only the amount becomes 0, being 0,1 x 0.
  EXPECT_EQ(real0.pComissao, M("0,1"));
  EXPECT_EQ(real0.Comissao, Currency());
  EXPECT_EQ(real0.MC, Currency());
  // A negative real value: cost 0, taxes negative, margin share 0.
  const auto negativo = CalcularGanho({M("1"), M("10"), {}, {}, M("4"), M("-10"), M("50"), {}, M("10")});
  EXPECT_EQ(negativo.CMV, Currency());
  // -10 x 10 % = -1: the sign of the real value carries over to the taxes, while the cost stops at
  // 0.
  EXPECT_EQ(negativo.Impostos, M("-1"));
  EXPECT_EQ(negativo.pMC, Currency());
  // TV 0: commission 0.
  const auto venda0 = CalcularGanho({M("1"), M("10"), {}, {}, M("4"), M("10"), M("0"), M("5"), {}});
  EXPECT_EQ(venda0.pComissao, Currency());
  EXPECT_EQ(venda0.Comissao, Currency());
  // 10 - 1 x 4 = 6: the 5,00 of commission has no sale total to be shared over, so nothing of it
  // is deducted.
  EXPECT_EQ(venda0.MC, M("6"));
}

TEST(ContratoTexto, PlaceholdersAreMergedWithTheirCaseOnly) {
  const QVariantMap v{{QStringLiteral("Razao_Social"), QStringLiteral("MARIA")},
                      {QStringLiteral("Valor_Venda_Ext"), QStringLiteral("Cem Reais e Zero Centavo")}};
  // A name that occurs twice is replaced both times. One without an exact match in the map stays
  // in the text with its brackets.
  EXPECT_EQ(RelatoriosVendas::MesclarContrato(
                QStringLiteral("<<Razao_Social>> deve <<Valor_Venda_Ext>>; <<razao_social>> <<Razao_Social>>."), v),
            QStringLiteral("MARIA deve Cem Reais e Zero Centavo; <<razao_social>> MARIA."));
  EXPECT_EQ(RelatoriosVendas::MesclarContrato(QStringLiteral("Sem campos."), v), QStringLiteral("Sem campos."));
}

// Sends the printer's files to a temporary folder for the length of one test, so the real output
// folder is left alone.
class ContratoArquivo : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before the folder is changed, or TearDown would restore the temporary path,
    // which is deleted along with the fixture.
    antes = PastaSaidaPadrao();
    DefinirPastaSaidaPadrao(pasta.path());
  }
  void TearDown() override { DefinirPastaSaidaPadrao(antes); }
  // Each call reuses the same file name, so the comparisons need every run to start the file
  // afresh. The file is read while saida is still alive, so the bytes must have been written out
  // by then. If it cannot be opened, the empty result fails the comparison.
  QByteArray Escrever(const RelatoriosVendas::TContrato& c, int copias) {
    TImpressoraTexto saida(QStringLiteral("contrato.txt"));
    RelatoriosVendas::EscreverContrato(saida, c, copias);
    QFile f(QDir(pasta.path()).filePath(QStringLiteral("contrato.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
  QString antes;
};

QByteArray L(const char* texto) { return QByteArray(texto) + "\r\n"; }

TEST_F(ContratoArquivo, OneCopyByteForByteAndTwoShareASheet) {
  RelatoriosVendas::TContrato c;
  c.IdVenda = 42;
  // The signature column is 24 wide: A to X fill it and "YZ1234" goes to a line of its own.
  c.Cliente = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234");  // 30 characters
  // 200 characters without a blank, to be cut at the 80th column into lines of 80, 80 and 40.
  const QString longa = QString(80, u'a') + QString(80, u'b') + QString(40, u'c');
  c.Texto = {QStringLiteral("O COMPRADOR JOÃO"), QString(), longa};
  c.Parcelas = {QStringLiteral("P1"), QStringLiteral("P2")};
  c.Cidade = QStringLiteral("Curitiba");
  c.UF = QStringLiteral("PR");
  c.Hoje = QDate(2026, 12, 17);
  // The number is padded to ten digits and, after 60 blanks, ends at column 80. The accented
  // letter is expected as the single byte C3, not as UTF-8.
  const QByteArray corpo =
      "\x1bG" + L("C O N T R A T O   D E   F I A N C A   E   A B E R T U R A   D E   C R E D I T O") + L("") +
      QByteArray(60, ' ') + L("CONTRATO: 0000000042") + L("") + "\x1bM\x12" + L("O COMPRADOR JO\xc3O") + L("") +
      QByteArray(80, 'a') + "\r\n" + QByteArray(80, 'b') + "\r\n" + QByteArray(40, 'c') + "\r\n" + "\x1bP\x12" +
      L("") + L("P1") + L("P2") + L("") + L("Curitiba - PR, 17/12/2026") + L("") + L("") +
      L("________________________        ____________________        ____________________") +
      L("ABCDEFGHIJKLMNOPQRSTUVWX               FIADOR                   TESTEMUNHA 1    ") + L("YZ1234") + L("") +
      L("") + L("________________________                                    ____________________") +
      L("     REPRESENTANTE                                              TESTEMUNHA 2    ");
  const QByteArray corte = L(" - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - ");
  EXPECT_BYTES_EQ(corpo + corte + "\x0c", Escrever(c, 1));
  EXPECT_BYTES_EQ(corpo + corte + corpo + "\x0c", Escrever(c, 2));
  // The third copy opens a second sheet and leaves it half used, so its cut line is followed by a
  // form feed of its own.
  EXPECT_BYTES_EQ(corpo + corte + corpo + "\x0c" + corpo + corte + "\x0c", Escrever(c, 3));
  // A short name is centred in 24 with blanks on both sides.
  c.Cliente = QStringLiteral("MARIA");
  // Five letters leave 19 blanks to divide between the two sides. Only this line is checked, not
  // the whole text.
  EXPECT_TRUE(Escrever(c, 1).contains(
      L("         MARIA                        FIADOR                   TESTEMUNHA 1    ")));
}

}  // namespace
