// The customer card's lists and the vehicle cost report over amounts stored
// as their columns take them (100.000,00; 150.000,00; 1.000.000,00; 9.999.999,99): the
// totals are the stored figures, whether the connection hands a DECIMAL as
// its stored text (as the station's does) or as a double.
#include "reports/URelatoriosCadastro.h"

#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/Valores.h"

#include <gtest/gtest.h>

namespace {

using testsupport::C;

// Both figures and stored text are checked on one small data set: a sale of two items, three
// accounts and four cost entries, all dated within March 2025.
class CadastroValoresGrandes : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    if (HasFatalFailure()) return;
    Esvaziar({"itens", "movimentacao", "contas", "livro_caixa"});
    // Rows 10 and 123 are removed first so that the inserts below, which use these fixed ids, meet
    // no duplicate.
    Exec("DELETE FROM produtos WHERE idProduto = 10");
    Exec("DELETE FROM pessoas WHERE idPessoa = 123");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES (123, 'MARIA DA SILVA', 'S')");
    Exec("INSERT INTO produtos (idProduto, nome, un, status) VALUES (10, 'CIMENTO', 'SC', 'A')");
    Exec("INSERT INTO movimentacao (idMovimentacao, idPessoa, dtMovimentacao, dtEmissao, stMov, modoMov, tpNota) VALUES "
         "(123, 123, '2025-03-05', '2025-03-05', 'E', 'S', 'NFE')");
    // The first subTotal is not qtde times valUn (100000 x 100 would be 10000000), so a total
    // recomputed from quantity and price would miss the expected figure by a cent.
    Exec("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, valUn, subTotal, valDesconto, cancelado) VALUES "
         "(123, 1, 10, 100000, 100, 9999999.99, 100000, 'N'), (123, 2, 10, 200000, 5, 1000000, 0, 'N')");
    Exec("INSERT INTO contas (idConta, idCaixa, codTipoPg, idPessoa, tipo, status, valor, valBaixa, dtVencimento, dtBaixa, "
         "historico) VALUES (1, 1, 'DI', 123, 'C', 'A', 100000, 0, '2025-03-10', NULL, 'ABERTA'), "
         "(2, 1, 'DI', 123, 'C', 'P', 150000, 150000, '2025-03-15', '2025-03-14 10:00:00', 'PAGA'), "
         "(3, 1, 'DI', 123, 'C', 'A', 999999.99, 0, '2025-03-20', NULL, 'ABERTA')");
    // Entry 3 has no reading (NULL), yet its 70 still belongs to the cost; the distance comes from
    // the readings 1000 to 3000.
    Exec("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, historico, idCaixa, codContasCaixa, codTipoPg, "
         "leitura) VALUES (1, '2025-03-01 08:00:00', 'D', 100000, 'MOTOR', 1, '2.1', 'DI', 1000), "
         "(2, '2025-03-02 08:00:00', 'D', 200000, 'CAMBIO', 1, '2.1', 'DI', 1500), "
         "(3, '2025-03-03 08:00:00', 'D', 70, 'OLEO', 1, '2.1', 'DI', NULL), "
         "(4, '2025-03-04 08:00:00', 'D', 50, 'FILTRO', 1, '2.1', 'DI', 3000)");
    Restaurar();
    Exec("COMMIT");
    antes = connection().numericalPrecisionPolicy();
  }
  void TearDown() override {
    // The policy belongs to the connection and not to one query, so it is put back before the base
    // class tears down.
    connection().setNumericalPrecisionPolicy(antes);
    BancoProgramaTest::TearDown();
  }
  // Holds a valid policy even when SetUp returns early, since TearDown restores it in that case
  // too.
  QSql::NumericalPrecisionPolicy antes = QSql::LowPrecisionDouble;
};

TEST_F(CadastroValoresGrandes, TheCardAndTheVehicleReportAddTheStoredFigures) {
  for (const QSql::NumericalPrecisionPolicy politica : {QSql::HighPrecision, QSql::LowPrecisionDouble}) {
    SCOPED_TRACE(politica == QSql::HighPrecision ? "texto exato" : "double");
    QSqlDatabase c = connection();
    // Must come before the reports run, because queries take the connection's policy when they are
    // created.
    c.setNumericalPrecisionPolicy(politica);
    const TRelatoriosCadastro r(c);
    const TListagensFicha f = ListagensFicha(r.ComprasCliente(123, QDate(2025, 3, 1), QDate(2025, 3, 31)),
                                             r.ContasCliente(123, QDate(2025, 3, 1), QDate(2025, 3, 31)));
    // 9999999.99 + 1000000 = 10999999.99; the discount of 100000 is reported apart and not taken
    // off here.
    EXPECT_EQ(f.Saida, C("10999999.99"));
    EXPECT_EQ(f.Desconto, C("100000"));
    // Only the two open accounts count: 100000 + 999999.99. The settled one goes to Pago.
    EXPECT_EQ(f.Valor, C("1099999.99"));
    EXPECT_EQ(f.Pago, C("150000"));
    // Fatal on purpose: with fewer than three rows, size() - 3 below would wrap around and index
    // out of range.
    ASSERT_GE(f.Compras.Linhas.size(), 3u);
    EXPECT_EQ(f.Compras.Linhas[0][3].Texto, QStringLiteral("100000,000"));
    EXPECT_EQ(f.Compras.Linhas[1][5].Texto, QStringLiteral("1000000,00"));
    EXPECT_EQ(f.Compras.Linhas[f.Compras.Linhas.size() - 3].back().Texto, QStringLiteral("R$ 10999999,99"));
    EXPECT_EQ(f.Receber.Linhas.back().back().Texto, QStringLiteral("R$ 1099999,99"));

    const TTotaisCustoVeiculo t =
        TotaisCustoVeiculo(r.CustoVeiculo(QStringLiteral("2.1"), QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                          QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))));
    // 100000 + 200000 + 70 + 50 = 300120, over 3000 - 1000 = 2000 km, gives 150.06 per km.
    EXPECT_EQ(t.Custo, C("300120"));
    EXPECT_DOUBLE_EQ(t.Km, 2000);
    EXPECT_DOUBLE_EQ(t.CustoPorKm, 150.06);
  }
}

}  // namespace
