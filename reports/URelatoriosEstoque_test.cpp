/*
 * Runs the stock reports on a test database and compares their rows with figures worked out by
 * hand. The base fixture supplies the connection and the helpers that change settings or rows; the
 * reports object r reads through that same connection. Rows are turned into lists of text, so one
 * comparison checks values, order and number of rows together. The same few products come back in
 * several tests, so a change to their movements shifts the expected figures of more than one
 * report.
 */
#include "reports/URelatoriosEstoque.h"

#include "reports/EstoqueRelatoriosTeste.h"

#include "core/UString.h"

#include <QtSql/QSqlError>

#include <gtest/gtest.h>

namespace {

// The two ends of January, both inside the period: the in and out test has an exit at exactly
// midnight of the first day and another at 23:59:59 of the last, and both count.
const QDateTime kInicio(QDate(2026, 1, 1), QTime(0, 0, 0));
const QDateTime kFim(QDate(2026, 1, 31), QTime(23, 59, 59));

class RelatoriosEstoque : public estoquerelatorios::BancoRelatoriosEstoque {
 protected:
  // Built after the base class part of the fixture, which is what makes the call to connection()
  // possible here.
  TRelatoriosEstoque r{connection()};

  // The texts of a row, numbers with three decimals.
  static QStringList Linha(const TDadosRelatorio& d, int i) {
    // Text stays as it is even when it looks like a number, so a padded code would not lose its
    // zeros; other types that convert are printed with three decimals, the integer 7 as "7.000".
    // The index is not checked, so callers make sure the row exists first.
    QStringList l;
    for (const QVariant& v : d.Linhas[size_t(i)]) {
      bool ok = false;
      const double n = v.toDouble(&ok);
      l << (ok && v.typeId() != QMetaType::QString ? QString::number(n, 'f', 3) : v.toString());
    }
    return l;
  }
  // "id=value" of one column per row.
  static QStringList Coluna(const TDadosRelatorio& d, const char* chave, const char* coluna) {
    // The key in front makes a failed comparison name its product. A null or a text that is no
    // number converts to 0 and prints "0.000", so these lists cannot tell null from zero.
    QStringList l;
    for (int i = 0; i < d.Count(); ++i)
      l << d.Valor(i, QString::fromUtf8(chave)).toString() + QLatin1Char('=') +
               QString::number(d.Valor(i, QString::fromUtf8(coluna)).toDouble(), 'f', 3);
    return l;
  }
};

TEST_F(RelatoriosEstoque, PositionComputesTheStockByTheRules) {
  TFiltroPosicaoEstoque f;
  f.Status = QStringLiteral("A");
  const TDadosRelatorio d = r.PosicaoEstoque(f);
  // INSTALACAO comes after SAL because the rows are grouped, its group being SERVICOS; within the
  // groups the names ascend. The inactive FEIJAO is missing because of the status filter.
  EXPECT_EQ(Coluna(d, "nome", "estoque"),
            QStringList({"ARROZ=1079.000", "BOLO=0.000", "CESTA=0.000", "MILHO=7.000", "SAL=21.000",
                         "INSTALACAO=-1.000"}));
  // The subtotal is stock times sale price, 1079 x 20.00 = 21580 for ARROZ, and a negative stock
  // gives a negative subtotal.
  EXPECT_EQ(Coluna(d, "nome", "subTotal"),
            QStringList({"ARROZ=21580.000", "BOLO=0.000", "CESTA=0.000", "MILHO=28.000", "SAL=42.000",
                         "INSTALACAO=-80.000"}));
  EXPECT_EQ(d.Valor(5, QStringLiteral("grupo")).toString(), QStringLiteral("SERVICOS"));

  // With own production on, BOLO counts its entry and CESTA its exit.
  Config(QStringLiteral("ESTOQUE"), QStringLiteral("CALCULAR_PRODUCAO_PROPRIA"), QStringLiteral("S"));
  // The same r answered with zeros a moment ago, so the setting has to be read again on each call
  // and not kept in the object.
  EXPECT_EQ(Coluna(r.PosicaoEstoque(f), "nome", "estoque").mid(1, 2), QStringList({"BOLO=10.000", "CESTA=-1.000"}));
}

TEST_F(RelatoriosEstoque, PositionPerLocationAndPriceTable) {
  TFiltroPosicaoEstoque f;
  f.Status = QStringLiteral("A");
  f.Local = QStringLiteral("2");
  const TDadosRelatorio d = r.PosicaoEstoque(f);
  // Location 2 alone holds -7 of ARROZ, and -7 x 20.00 = -140.
  EXPECT_EQ(Coluna(d, "nome", "subTotal").first(), QStringLiteral("ARROZ=-140.000"));
  EXPECT_EQ(Coluna(d, "nome", "estoque").last(), QStringLiteral("INSTALACAO=-1.000"));
  f.Local.clear();
  f.TabelaPreco = QStringLiteral("1");
  const TDadosRelatorio t = r.PosicaoEstoque(f);
  EXPECT_EQ(Coluna(t, "nome", "valVenda").mid(0, 2), QStringList({"ARROZ=18.000", "BOLO=30.000"}));
  // The price of the table replaces that of the product in the subtotal as well: 1079 x 18.00 =
  // 19422.
  EXPECT_EQ(Coluna(t, "nome", "subTotal").first(), QStringLiteral("ARROZ=19422.000"));
}

TEST_F(RelatoriosEstoque, FilterValuesAreBoundNotPasted) {
  // A code that would break out of a pasted literal matches nothing and changes nothing.
  TFiltroPosicaoEstoque f;
  f.Grupo = QStringLiteral("' OR 1=1 -- ");
  EXPECT_EQ(r.PosicaoEstoque(f).Count(), 0);
  TFiltroInventario inv;
  inv.Momento = kFim;
  inv.Cfops = {QStringLiteral("1102') OR ('1'='1")};
  inv.CSTDoCadastro = false;
  EXPECT_EQ(r.Inventario(inv).Count(), 0);
  TFiltroEntradaSaida es;
  es.Inicio = kInicio;
  es.Fim = kFim;
  es.Produto = QStringLiteral("x' OR '1'='1");
  EXPECT_EQ(r.EntradaSaida(es).Count(), 0);
  // All seven products, the inactive one included, are still there after the three queries.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM produtos")), QStringLiteral("7"));
}

TEST_F(RelatoriosEstoque, InAndOutAtThePeriodEdges) {
  TFiltroEntradaSaida f;
  f.Inicio = kInicio;
  f.Fim = kFim;
  f.Status = QStringLiteral("A");
  const TDadosRelatorio d = r.EntradaSaida(f);
  EXPECT_EQ(Coluna(d, "nome", "saldoInicial"),
            QStringList({"ARROZ=100.000", "BOLO=10.000", "CESTA=0.000", "MILHO=0.000", "SAL=0.000",
                         "INSTALACAO=5.000"}));
  EXPECT_EQ(Coluna(d, "nome", "entrada").mid(0, 1), QStringList({"ARROZ=20.000"}));
  // 10 at the start moment, 2 at 23:59:59, 20 + 4 transferred out and 5 consumed.
  EXPECT_EQ(Coluna(d, "nome", "saida"),
            QStringList({"ARROZ=41.000", "BOLO=0.000", "CESTA=1.000", "MILHO=0.000", "SAL=0.000",
                         "INSTALACAO=1.000"}));
  // The final balance is the initial one plus entries less exits: 100 + 20 - 41 = 79 for ARROZ, 0
  // + 0 - 1 = -1 for CESTA. SAL reaches 21 from nothing, through an entry inside the period.
  EXPECT_EQ(Coluna(d, "nome", "saldoFinal"),
            QStringList({"ARROZ=79.000", "BOLO=10.000", "CESTA=-1.000", "MILHO=0.000", "SAL=21.000",
                         "INSTALACAO=4.000"}));

  f.Tipo = TTipoMovimentoRelatorio::tmrAvarias;
  f.Produto = QStringLiteral("10");
  const TDadosRelatorio a = r.EntradaSaida(f);
  // The kind of document restricts the initial balance too: the 100 of ARROZ came from other
  // kinds, so it starts at 0 here and shows just the damage of 2.
  EXPECT_EQ(Coluna(a, "nome", "saldoInicial"), QStringList{"ARROZ=0.000"});
  EXPECT_EQ(Coluna(a, "nome", "saida"), QStringList{"ARROZ=2.000"});

  // A second later the start moment's exit falls into the initial balance.
  f.Tipo = TTipoMovimentoRelatorio::tmrTodos;
  f.Inicio = kInicio.addSecs(1);
  EXPECT_EQ(Coluna(r.EntradaSaida(f), "nome", "saldoInicial"), QStringList{"ARROZ=90.000"});
  // An inactive product chosen while "[A] Ativo" is on gives nothing.
  f.Produto = QStringLiteral("14");
  EXPECT_EQ(r.EntradaSaida(f).Count(), 0);
}

TEST_F(RelatoriosEstoque, InventoryAtAMoment) {
  TFiltroInventario f;
  f.Momento = kFim;
  f.Status = QStringLiteral("A");
  // BOLO and CESTA compute to 0 under the default setting and get no row, unlike in the position
  // report. ARROZ has 79 here against 1079 there, because later movements are cut off at the
  // chosen moment.
  EXPECT_EQ(Coluna(r.Inventario(f), "nome", "estoqueCalc"),
            QStringList({"ARROZ=79.000", "MILHO=7.000", "SAL=21.000", "INSTALACAO=4.000"}));
  // A second before the damage at 23:59:59; an hour before MILHO's emission time.
  f.Momento = kFim.addSecs(-1);
  EXPECT_EQ(Coluna(r.Inventario(f), "nome", "estoqueCalc").first(), QStringLiteral("ARROZ=81.000"));
  f.Momento = QDateTime(QDate(2026, 1, 31), QTime(22, 59, 59));
  EXPECT_FALSE(Coluna(r.Inventario(f), "nome", "estoqueCalc").join(u' ').contains(QStringLiteral("MILHO")));

  f.Momento = kFim;
  f.Cfops = {QStringLiteral("1102"), QStringLiteral("5102")};
  // With a CFOP list the balance is summed from the matching items alone, so ARROZ gets 85 instead
  // of 79 and the other products disappear.
  EXPECT_EQ(Coluna(r.Inventario(f), "nome", "estoqueCalc"), QStringList{"ARROZ=85.000"});
  f.Cfops.clear();
  f.Csts = {QStringLiteral("060")};
  f.CSTDoCadastro = false;
  // The CFOP list must be cleared first, since both lists would otherwise apply together. With
  // CSTDoCadastro off ARROZ is found through its items; switching it on below drops ARROZ and
  // keeps MILHO.
  EXPECT_EQ(Coluna(r.Inventario(f), "nome", "estoqueCalc"), QStringList({"ARROZ=95.000", "MILHO=7.000"}));
  f.CSTDoCadastro = true;
  EXPECT_EQ(Coluna(r.Inventario(f), "nome", "estoqueCalc"), QStringList{"MILHO=7.000"});
}

TEST_F(RelatoriosEstoque, TaxSituationsFollowTheRegime) {
  EXPECT_EQ(ListaSituacoesTributarias(3).first(), QStringLiteral("[000] Tributada integralmente"));
  for (int crt : {1, 2}) {
    EXPECT_EQ(ListaSituacoesTributarias(crt).size(), 10);
    EXPECT_TRUE(ListaSituacoesTributarias(crt).first().startsWith(QStringLiteral("[101] ")));
  }
}

TEST_F(RelatoriosEstoque, TransfersWithoutTheUnmatchedOne) {
  TFiltroTransferencia f;
  f.Inicio = QDate(2026, 1, 1);
  f.Fim = QDate(2026, 1, 31);
  const TDadosRelatorio d = r.HistoricoTransferencia(f);
  // The 4 units of ARROZ that left without a matching entry give no row; the 20 that arrived do.
  // The assertion stops the test before row 0 is read from an empty result.
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(Linha(d, 0), QStringList({"15/01/26", "000010-ARROZ", "20.000", "1-GERAL", "3-DEPOSITO"}));
  f.Destino = QStringLiteral("2");
  EXPECT_EQ(r.HistoricoTransferencia(f).Count(), 0);
  f.Destino.clear();
  // Start and end on the same day still find that day's transfer, so both dates are inclusive.
  f.Inicio = f.Fim = QDate(2026, 1, 15);
  EXPECT_EQ(r.HistoricoTransferencia(f).Count(), 1);
}

TEST_F(RelatoriosEstoque, MinimumStockGroupsBySupplier) {
  const TDadosRelatorio d = r.EstoqueMinimo(0);
  QStringList l;
  for (int i = 0; i < d.Count(); ++i)
    l << d.Valor(i, QStringLiteral("Fornecedor")).toString() + QLatin1Char('|') +
             d.Valor(i, QStringLiteral("Produto")).toString() + QLatin1Char('|') +
             QString::number(d.Valor(i, QStringLiteral("FaltaPreco")).toDouble(), 'f', 2);
  // Products without a supplier come first, ahead of the alphabetical place of their heading. Id 0
  // asks for all suppliers, while 7 below leaves one row.
  EXPECT_EQ(l, QStringList({"SEM FORNECEDOR|000000015 - MILHO|18.00", "DISTRIBUIDORA|000000010 - ARROZ|30.00"}));
  EXPECT_EQ(r.EstoqueMinimo(7).Count(), 1);
}

TEST_F(RelatoriosEstoque, PerLocationColumnsAndTotal) {
  const auto locais = r.LocaisDoRelatorio({});
  ASSERT_EQ(locais.size(), 3u);
  EXPECT_EQ(locais[1].Titulo, QStringLiteral("LOJA_CENTRO"));
  TFiltroEstoquePorLocal f;
  const TDadosRelatorio d = r.EstoquePorLocal(f, locais);
  EXPECT_EQ(d.Colunas, QStringList({"produto", "total", "loc1", "loc2", "loc3"}));
  // The location columns add up to the total: 1066 - 7 + 20 = 1079.
  EXPECT_EQ(Linha(d, 0), QStringList({"00000010-ARROZ", "1079.000", "1066.000", "-7.000", "20.000"}));
  EXPECT_EQ(d.Count(), 7);  // "Todos" lists the inactive FEIJAO too
  // The total counts every location, also those not printed.
  const TDadosRelatorio so2 = r.EstoquePorLocal(f, r.LocaisDoRelatorio({QStringLiteral("2")}));
  EXPECT_EQ(Linha(so2, 0), QStringList({"00000010-ARROZ", "1079.000", "-7.000"}));
  // "[I] Inativo" prints the inactive products.
  f.Status = QStringLiteral("I");
  const TDadosRelatorio in = r.EstoquePorLocal(f, locais);
  ASSERT_EQ(in.Count(), 1);
  EXPECT_EQ(in.Valor(0, QStringLiteral("produto")).toString(), QStringLiteral("00000014-FEIJAO"));
  // Two locations whose captions become equal still give two columns.
  Exec("UPDATE estoque SET descricao = 'LOJA_CENTRO' WHERE idEstoque = 3");
  const auto iguais = r.LocaisDoRelatorio({});
  EXPECT_EQ(iguais[1].Titulo, iguais[2].Titulo);
  // Columns are named by position and not by caption, so the five are produto, total and loc1 to
  // loc3 even with equal titles.
  EXPECT_EQ(r.EstoquePorLocal(f, iguais).Colunas.size(), 5);
}

TEST_F(RelatoriosEstoque, PerLocationNeverMoreThanSeven) {
  // Six more active locations join the three of the fixture; of these nine the report keeps the
  // first seven, so the last one has id 7.
  for (int i = 4; i <= 9; ++i)
    Exec(QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (%1, 'A', 'LOCAL %1')").arg(i));
  const auto locais = r.LocaisDoRelatorio({});
  ASSERT_EQ(locais.size(), 7u);
  EXPECT_EQ(locais.back().Id, QStringLiteral("7"));
}

TEST_F(RelatoriosEstoque, AbcCurve) {
  TFiltroCurvaAbc f;
  // Starting in December brings the initial 100 of ARROZ into the balance: 100 + 20 - 41 = 79.
  f.Inicio = QDateTime(QDate(2025, 12, 1), QTime(0, 0));
  f.Fim = kFim;
  auto texto = [](const std::vector<TLinhaCurvaAbc>& l) {
    QStringList r;
    for (const auto& x : l)
      r << QStringLiteral("%1 %2 %3 %4").arg(x.Nome, QString::number(x.Qtde.ToDouble(), 'f', 2),
                                             QString::number(x.PSimples.ToDouble(), 'f', 2),
                                             QString::number(x.PAcumulado.ToDouble(), 'f', 2));
    return r;
  };
  // The total is 79 + 21 = 100, so shares equal quantities. INSTALACAO, with a balance of 4, is
  // neither listed nor counted in it. "Outros" appears even when nothing is left over.
  EXPECT_EQ(texto(r.CurvaAbc(f)), QStringList({"ARROZ 79.00 79.00 79.00", "SAL 21.00 21.00 100.00",
                                               "BOLO 0.00 0.00 100.00", "CESTA 0.00 0.00 100.00",
                                               "MILHO 0.00 0.00 100.00", "Outros 0.00 0.00 100.00"}));
  f.Tipo = TTipoCurvaAbc::tcCusto;
  f.Quantidade = 1;
  // The ranking is by value at cost: 1185 of 1206 is 98.26 percent, and the remaining 21 is 1.74.
  // With one product listed, SAL falls into "Outros".
  EXPECT_EQ(texto(r.CurvaAbc(f)), QStringList({"ARROZ 1185.00 98.26 98.26", "Outros 21.00 1.74 100.00"}));
  // January alone: ARROZ's balance is negative and leaves the ranking and the total.
  f.Tipo = TTipoCurvaAbc::tcQuantidade;
  f.Quantidade = 0;
  f.Inicio = kInicio;
  // In January ARROZ stands at 20 - 41 = -21. SAL alone then makes up the total and takes 100
  // percent; asking for every product leaves no "Outros" row.
  const auto jan = texto(r.CurvaAbc(f));
  EXPECT_EQ(jan.first(), QStringLiteral("SAL 21.00 100.00 100.00"));
  EXPECT_FALSE(jan.join(u' ').contains(QStringLiteral("ARROZ")));
  EXPECT_FALSE(jan.join(u' ').contains(QStringLiteral("Outros")));
  EXPECT_EQ(TituloCurvaAbc(10), QStringLiteral("Top Dez produtos do estoque"));
  EXPECT_EQ(TituloCurvaAbc(0), QStringLiteral("Todos os Produtos"));
}

TEST_F(RelatoriosEstoque, ListsOfTheFilters) {
  EXPECT_EQ(r.ListaGruposComZeros().mid(0, 2), QStringList({"Todos", "[003] COZINHA"}));
  const QStringList locais = r.ListaLocais(QStringLiteral("Todos"), true);
  // The caller's first item plus the three locations. That first item has a dash in place of a
  // bracketed code, and ordering by id puts location 2 at index 2.
  ASSERT_EQ(locais.size(), 4);
  EXPECT_EQ(locais[0], QStringLiteral("- Todos"));
  EXPECT_EQ(CodigoEntreColchetes(locais[2]), QStringLiteral("2"));
}

}  // namespace
