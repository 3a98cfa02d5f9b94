// The reconciliation with the printer's memory file, from a two-day MFD
// fixture laid out by hand: reductions and totalizers created or corrected,
// missing coupons created with their items and the subtotal discount
// apportioned, existing coupons corrected, the grand totals rebuilt.
#include "ecf/paf/MFDTeste.h"
#include "ecf/paf/PAFTeste.h"

namespace {

using pafteste::PAFBanco;
using namespace mfdteste;

class Conciliacao : public PAFBanco {
 protected:
  void SetUp() override {
    PAFBanco::SetUp();
    if (HasFatalFailure()) return;
    Identificar();
    Sql("SET FOREIGN_KEY_CHECKS = 0");
    Sql("DELETE FROM itens");
    Sql("DELETE FROM movimentacao");
    Sql("SET FOREIGN_KEY_CHECKS = 1");
    const QString id = QString::number(InfoECFAtual->ID);
    // Day 2 already known: its reduction without counters, one totalizer at
    // 0, one coupon with its first item.
    Sql(QStringLiteral("INSERT INTO reducoes (idReducao, idEcf, numFabricacao, dtMovimento, CRZ, GT) VALUES "
                       "(500, %1, '%2', '2026-12-11', %3, %4)")
            .arg(id, ecf->Serie)
            .arg(crzDia2)
            .arg(gtDia2));
    Sql("INSERT INTO totalizadores (idReducao, codTotalizador, valor) VALUES (500, '01T1800', 0)");
    Sql(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idEcf, numFabricacao, tpNota, modoMov, stMov, numNF, CCF, "
                       "dtMovimentacao, dtEmissao, hrEmissao, totalBruto, totalLiquido) VALUES "
                       "(900, %1, '%2', 'CF', 'S', 'E', 305, 155, '2026-12-11', '2026-12-11', '10:00:00', 9, 9)")
            .arg(id, ecf->Serie));
    Sql("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, cancelado) VALUES "
        "(900, 1, 1, 1, 9, 9, 'N')");
    ASSERT_TRUE(App().commit());
    ecf->UltimaRZ = QDate(2026, 12, 11);
  }
  // The two days of the memory file.
  QByteArray Arquivo(bool item2ComPrincipalZero = false) {
    return mfdteste::Arquivo({
        E12(20, 300, 2, "20261210", "235900", 5000), E12(21, 310, 2, "20261211", "180000", 2000),
        E13(20, "01T1800", 3000), E13(20, "F1", 2000), E13(21, "01T1800", 2000),
        // Day 1: a coupon the database lacks, discount 1.00 over three items of 10.00.
        E14(150, 298, "20261210", 3000, 100, 0, 2900, "N"),
        E15(298, 150, 1, "1", "ARROZ", 1000, 1000, 0, 0, "N"), E15(298, 150, 2, "998", "SUMIU", 1000, 1000, 0, 0, "N"),
        E15(298, 150, 3, "1", "ARROZ", 1000, 1000, 0, 0, "N"),
        // Day 1: a cancelled coupon of net 0 with a product nobody knows.
        E14(151, 299, "20261210", 500, 0, 0, 0, "S"), E15(299, 151, 1, "999", "DESCONHECIDO", 1000, 500, 0, 0, "S"),
        // Day 2: the known coupon, cancelled with net 5.33; its item 1 corrected, item 2 new.
        E14(155, 305, "20261211", 533, 0, 0, 533, "S"),
        E15(305, 155, 1, "1", "ARROZ", 500, 533, 0, 0, "N"),
        E15(305, 155, 2, "3", "PAO", item2ComPrincipalZero ? 0 : 500, 533, 0, 0, "N"),
    });
  }
  QStringList Cupons() {
    return Linhas("SELECT CONCAT_WS('|', numNF, CCF, stMov, tpNota, modoMov, dtEmissao, hrEmissao, totalLiquido, "
                  "idEcf > 0, uuId IS NOT NULL) FROM movimentacao ORDER BY numNF");
  }
  QStringList Itens() {
    return Linhas("SELECT CONCAT_WS('|', m.numNF, i.idItem, i.idProduto, i.qtde, i.valUn, i.valDesconto, i.valAcrecimo, "
                  "i.subTotal, i.cancelado, IFNULL(i.codCfop, '-'), IFNULL(i.vICMS, '-')) FROM itens i "
                  "JOIN movimentacao m ON m.idMovimentacao = i.idMovimentacao ORDER BY m.numNF, i.idItem");
  }
  QStringList Reducoes() {
    return Linhas("SELECT CONCAT_WS('|', dtMovimento, CRZ, IFNULL(COO, 'NULL'), IFNULL(CRO, 'NULL'), GT, IFNULL(GTInicial, 'NULL')) FROM reducoes ORDER BY dtMovimento");
  }
  int crzDia2 = 0;
  int gtDia2 = 0;
};

TEST_F(Conciliacao, TheDatabaseAgreesWithThePrintersMemory) {
  Sql("UPDATE produtos SET cstICMS = '00', pICMS = 18 WHERE idProduto = 1");
  ASSERT_TRUE(App().commit());
  ecf->ArquivoTDM = Arquivo();
  EXPECT_TRUE(TPAF::ConciliarECF(QDate(2026, 12, 1), QDate(2026, 12, 31)));
  EXPECT_EQ(ecf->Log, QStringList{"GerarTDM|2026-12-01|2026-12-11"});  // cut to the last reduction

  EXPECT_EQ(Reducoes(), (QStringList{"2026-12-10|20|300|2|0.00|0.00", "2026-12-11|21|310|2|0.00|NULL"}));
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', r.dtMovimento, t.codTotalizador, t.valor) FROM totalizadores t "
                   "JOIN reducoes r ON r.idReducao = t.idReducao ORDER BY 1"),
            (QStringList{"2026-12-10|01T1800|30.00", "2026-12-10|F1|20.00", "2026-12-11|01T1800|20.00"}));
  EXPECT_EQ(Cupons(), (QStringList{"298|150|E|CF|S|2026-12-10|23:58:59|29.00|1|1",
                                   "299|151|R|CF|S|2026-12-10|23:58:59|0.00|1|1",
                                   "305|155|C|CF|S|2026-12-11|10:00:00|5.33|1|0"}));
  EXPECT_EQ(Itens(), (QStringList{// 0.33 each (the unknown item's share counted), the 0.01 left to the
                                  // first of equal principals
                                  "298|1|1|1.000|10.0000|0.34|0.00|10.00|N|5102|1.80",
                                  "298|3|1|1.000|10.0000|0.33|0.00|10.00|N|5102|1.80",
                                  // kept unrounded: 2.665 as the column stores it; created: 2.66 by ABNT
                                  "305|1|1|0.500|5.3300|0.00|0.00|2.67|N|-|0.00",
                                  "305|2|3|0.500|5.3300|0.00|0.00|2.66|N|5102|-"}));
  EXPECT_EQ(hook.texts(), (QStringList{"Produto: 998: SUMIU Não encontrado.", "Produto: 999: DESCONHECIDO Não encontrado."}));
  for (const auto& s : hook.shown())
    if (s.kind == "MessageBox") EXPECT_EQ(s.titulo, "Aviso");
}

TEST_F(Conciliacao, TheGrandTotalsAreRebuiltBackwardsFromTheLastRecordedReduction) {
  Sql("UPDATE reducoes SET CRZ = 21, GT = 1000 WHERE idReducao = 500");
  ASSERT_TRUE(App().commit());
  ecf->ArquivoTDM = Arquivo();
  ASSERT_TRUE(TPAF::ConciliarECF(QDate(2026, 12, 1), QDate(2026, 12, 11)));
  EXPECT_EQ(Reducoes(), (QStringList{"2026-12-10|20|300|2|980.00|930.00", "2026-12-11|21|310|2|1000.00|980.00"}));
}

TEST_F(Conciliacao, AnItemOfPrincipalZeroStopsTheDayAndKeepsTheDaysBefore) {
  ecf->ArquivoTDM = Arquivo(true);
  try {
    TPAF::ConciliarECF(QDate(2026, 12, 1), QDate(2026, 12, 11));
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TPAF.ConciliarECF\rO valor principal deve ser maior que ZERO.");
  }
  EXPECT_EQ(Reducoes(), (QStringList{"2026-12-10|20|300|2|0.00|0.00", "2026-12-11|0|NULL|NULL|0.00|NULL"}));
  EXPECT_EQ(Cupons().size(), 3);
  EXPECT_EQ(Itens().mid(2), QStringList{"305|1|1|1.000|9.0000|0.00|0.00|9.00|N|-|0.00"});  // day 2 rolled back
}

}  // namespace
