// The fiscal reports' rows: the analytic movement's selection, items,
// instalments and product summary, the totals per CFOP and CST with their
// documents, PIS/COFINS per product, the products' taxation, and the code lists.
#include "reports/URelatoriosFiscais.h"

#include "reports/FiscaisTeste.h"

#include <cstring>
#include <vector>

namespace {

using namespace RelatoriosFiscais;

// Reads one column from top to bottom as text, so a comparison checks the number and order of the
// rows as well as their content. A null becomes an empty string here, so a missing value has to be
// tested with isNull.
QStringList ColunaFiscal(const TDadosRelatorio& d, const char* coluna) {
  QStringList r;
  for (int i = 0; i < d.Count(); ++i) r << d.Valor(i, QString::fromLatin1(coluna)).toString();
  return r;
}

// Vf compares element by element for exact equality, so the expected amounts are values such as
// 1434.5 that a double holds exactly.
std::vector<double> NumerosFiscais(const TDadosRelatorio& d, const char* coluna) {
  std::vector<double> r;
  for (int i = 0; i < d.Count(); ++i) r.push_back(d.Valor(i, QString::fromLatin1(coluna)).toDouble());
  return r;
}
using Vf = std::vector<double>;

// A summary quantity: "  " and the value padded on the left to 14.
QString Qtd(const char* v) { return QStringLiteral("  ") + QString(14 - int(strlen(v)), u' ') + QString::fromUtf8(v); }

class FiscaisFacade : public fiscaisteste::BancoFiscal {
 protected:
  // March 2025 from midnight to its last second, with the other fields left empty, which means no
  // filter. It returns a fresh filter on every call, so a change made for one case does not reach
  // the next.
  TFiltroMovimentacao Marco() {
    TFiltroMovimentacao f;
    f.Inicio = QDateTime(QDate(2025, 3, 1), QTime(0, 0));
    f.Fim = QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59));
    return f;
  }
};

TEST_F(FiscaisFacade, DocumentsOfThePeriodEntriesFirstAndEachFilter) {
  // 207 stands before 202 although its id is higher: the entries come first, and ids ascend only
  // within a direction.
  EXPECT_EQ(ColunaFiscal(Documentos(connection(), Marco()), "idMovimentacao"), QStringList({"201", "207", "202", "203"}));
  // 23:59:59 is in only up to the second: a day later ends one second later.
  TFiltroMovimentacao um = Marco();
  // The end becomes 1 April 00:00:00 and 204 enters, so 204 is stamped with that second.
  um.Fim = um.Fim.addSecs(1);
  EXPECT_EQ(ColunaFiscal(Documentos(connection(), um), "idMovimentacao"), QStringList({"201", "207", "202", "203", "204"}));
  TFiltroMovimentacao antes = Marco();
  // The end becomes 23:59:58 and 203 drops out, so 203 is stamped 23:59:59 and the upper bound
  // itself belongs to the period.
  antes.Fim = antes.Fim.addSecs(-1);
  EXPECT_EQ(ColunaFiscal(Documentos(connection(), antes), "idMovimentacao"), QStringList({"201", "207", "202"}));

  // The pointer to member names the field to set, so one loop can try any text filter of the
  // struct. The expected ids stand in report order, and an empty list means that no document may
  // match.
  struct Caso {
    QString TFiltroMovimentacao::*campo;
    const char* valor;
    QStringList esperado;
  } casos[] = {
      {&TFiltroMovimentacao::Especie, "NFe", {"201"}},  // blank species: by its type
      {&TFiltroMovimentacao::Especie, "VB", {"207"}},
      {&TFiltroMovimentacao::Operacao, "S", {"202", "203"}},
      {&TFiltroMovimentacao::NatOp, "2", {"201", "207"}},
      {&TFiltroMovimentacao::TipoPg, "BO", {"201", "202"}},
      {&TFiltroMovimentacao::TipoPg, "DI", {"202", "203"}},  // two DI instalments, one line
      {&TFiltroMovimentacao::Produto, "10", {"201", "202", "203"}},
      {&TFiltroMovimentacao::Produto, "0", {"201", "207", "202", "203"}},
      {&TFiltroMovimentacao::Pessoa, "61", {"202", "203"}},
      // A value that would change the statement is only a value.
      {&TFiltroMovimentacao::Especie, "NFe' OR '1'='1", {}},
  };
  for (const Caso& c : casos) {
    TFiltroMovimentacao f = Marco();
    f.*(c.campo) = QString::fromUtf8(c.valor);
    EXPECT_EQ(ColunaFiscal(Documentos(connection(), f), "idMovimentacao"), c.esperado) << c.valor;
  }
}

TEST_F(FiscaisFacade, ItemsOfTheChosenProductAndAllInstalmentsOfTheKeptDocuments) {
  TFiltroMovimentacao f = Marco();
  f.Produto = QStringLiteral("10");
  // The product filter works twice: it keeps the documents holding product 10 and then, within
  // them, its items alone. 202 and 203 hold it in two items each, hence five rows, the cancelled
  // one among them.
  const TDadosRelatorio itens = ItensDocumentos(connection(), f);
  EXPECT_EQ(ColunaFiscal(itens, "idMovimentacao"), QStringList({"201", "202", "202", "203", "203"}));
  EXPECT_EQ(ColunaFiscal(itens, "cancelado"), QStringList({"N", "N", "S", "N", "N"}));
  EXPECT_DOUBLE_EQ(itens.Valor(1, QStringLiteral("totalLiquido")).toDouble(), 34.0);  // 35 + 1 - 2
  // Without a product the period gives nine items, so four of them belong to other products.
  EXPECT_EQ(ItensDocumentos(connection(), Marco()).Count(), 9);

  TFiltroMovimentacao bo = Marco();
  bo.TipoPg = QStringLiteral("BO");
  // BO selects documents 201 and 202 but does not filter their instalments: 202 also brings its
  // two in Dinheiro. 000004 precedes 000001 because the rows follow the document first and the
  // instalment second.
  const TDadosRelatorio contas = ContasDocumentos(connection(), bo);
  EXPECT_EQ(ColunaFiscal(contas, "conta"), QStringList({"000004", "000001", "000002", "000005"}));
  EXPECT_EQ(ColunaFiscal(contas, "parcelas"), QStringList({"01/01", "01/03", "02/03", "03/03"}));
  EXPECT_EQ(ColunaFiscal(contas, "descricao"), QStringList({"Boleto", "Dinheiro", "Dinheiro", "Boleto"}));
}

TEST_F(FiscaisFacade, SummaryCountsEveryItemOnceCancelledOnesToo) {
  TFiltroMovimentacao f = Marco();
  f.TipoPg = QStringLiteral("DI");  // 202 has two such instalments
  // Joining the instalments straight to the items would count those of 202 twice and give 2 x 2 +
  // 3 = 7 exits of product 10 instead of 5.
  const TDadosRelatorio r = ResumoProdutos(connection(), f);
  EXPECT_EQ(ColunaFiscal(r, "idProduto"), QStringList({"10", "11", "12"}));
  EXPECT_DOUBLE_EQ(r.Valor(0, QStringLiteral("Saida")).toDouble(), 5.0);  // 1 + 1 cancelled + 1 + 2
  TElemento memo;
  // The same lines fill both Linhas, the padded text, and Pecas, the separate cells, so both forms
  // are checked below.
  memo.DefinirLinhasEmColunas(LinhasResumo(ResumoProdutos(connection(), Marco())));
  const QStringList linhas = memo.Linhas;
  // Header, rule, four products and closing rule, which puts the products at 2 to 5.
  ASSERT_EQ(linhas.size(), 7);
  EXPECT_EQ(linhas[0], QStringLiteral("PRODUTO") + QString(54, u' ') + QStringLiteral("ENTRADA") + QString(11, u' ') +
                           QStringLiteral("SAIDA") + QString(11, u' ') + QStringLiteral("SALDO"));
  EXPECT_EQ(linhas[0].size(), 100);
  EXPECT_EQ(linhas[1], QString(100, u'='));
  // 10 characters and 42 blanks make the 52 of the name, and each quantity takes 2 + 14, so the
  // line is 52 + 3 x 16 = 100 wide. The balance is entries minus exits, 2 - 5 = -3.
  EXPECT_EQ(linhas[2], QStringLiteral("10-CIMENTO") + QString(42, u' ') +
                           Qtd("2,000") + Qtd("5,000") + Qtd("-3,000"));
  EXPECT_EQ(linhas[3], QStringLiteral("11-AREIA") + QString(44, u' ') +
                           Qtd("4,000") + Qtd("3,000") + Qtd("1,000"));
  // "123456789-" and 50 characters: 60, never cut, in its own piece; the
  // quantities in theirs, figures (the page draws the name smaller in its room).
  ASSERT_EQ(memo.Pecas.size(), 7u);
  ASSERT_EQ(memo.Pecas[5].size(), 4u);
  EXPECT_EQ(memo.Pecas[5][0], (TCelulaExportada{QStringLiteral("123456789-") + QLatin1String(fiscaisteste::kNomeLongo), {}, {}}));
  EXPECT_EQ(memo.Pecas[5][1], (TCelulaExportada{QStringLiteral("1.234,500"), 1234.5, QStringLiteral("#,##0.000")}));
  EXPECT_EQ(memo.Pecas[5][3].Texto, QStringLiteral("1.234,500"));
  EXPECT_EQ(memo.Pecas[2][3], (TCelulaExportada{QStringLiteral("-3,000"), -3.0, QStringLiteral("#,##0.000")}));
  EXPECT_EQ(linhas[6], QString(100, u'-'));
}

TEST_F(FiscaisFacade, TotalsPerCfopAreTheSumsOfTheirDocuments) {
  const QDate i(2025, 3, 1), f(2025, 3, 31);
  const TDadosRelatorio t = TotalPorCfop(connection(), i, f, QString());
  EXPECT_EQ(ColunaFiscal(t, "cfop"), QStringList({"1102 - COMPRA PARA COMERCIALIZACAO", "5102 - VENDA DE MERCADORIA",
                                            "5405 - VENDA COM ST"}));
  EXPECT_EQ(NumerosFiscais(t, "valor"), Vf({1434.5, 191, 150}));
  const TDadosRelatorio d = DocumentosPorCfop(connection(), i, f, QStringLiteral("5102"));
  // By date: 10/03, 20/03 (the adjustment, without a number), 31/03.
  EXPECT_EQ(ColunaFiscal(d, "especie"), QStringList({"CF", "AJU", "NFCe"}));
  EXPECT_TRUE(d.Valor(1, QStringLiteral("numNF")).isNull());
  double soma = 0;
  // The documents of 5102 must add up to its row in the totals: 86 + 10 + 95 = 191.
  for (int k = 0; k < d.Count(); ++k) soma += d.Valor(k, QStringLiteral("valor")).toDouble();
  EXPECT_DOUBLE_EQ(soma, 191.0);
  EXPECT_EQ(NumerosFiscais(d, "valor"), Vf({86, 10, 95}));
}

TEST_F(FiscaisFacade, TotalsPerCstWithTheirDocumentsAndItems) {
  TFiltroCst f{QDate(2025, 3, 1), QDate(2025, 3, 31), QString(), QString()};
  const TDadosRelatorio t = TotalPorCst(connection(), f);
  EXPECT_EQ(ColunaFiscal(t, "codCst"), QStringList({"000", "060"}));  // 090 has no items
  // 1525.5 + 250 = 1775.5, the same sum as the three CFOP totals of this period, 1434.5 + 191 +
  // 150.
  EXPECT_EQ(NumerosFiscais(t, "valor"), Vf({1525.5, 250}));
  f.Operacao = QStringLiteral("S");
  // What the exits leave of each code, 1334.5 and 100, adds up to the 1434.5 of CFOP 1102.
  EXPECT_EQ(NumerosFiscais(TotalPorCst(connection(), f), "valor"), Vf({191, 150}));
  f.Cst = QStringLiteral("060");
  EXPECT_EQ(ColunaFiscal(DocumentosPorCst(connection(), f), "idMovimentacao"), QStringList({"202"}));
  // Every item of the document, whatever its code; a product twice: one's
  // quantity and price, both values.
  const TDadosRelatorio itens = ItensPorCst(connection(), {QDate(2025, 3, 31), QDate(2025, 3, 31), {}, {}});
  ASSERT_EQ(itens.Count(), 1);
  EXPECT_EQ(itens.Valor(0, QStringLiteral("produto")).toString(), QStringLiteral("10 - CIMENTO"));
  EXPECT_EQ(itens.Valor(0, QStringLiteral("ncm")).toString(), QStringLiteral("25232910"));
  EXPECT_EQ(NumerosFiscais(itens, "qtde"), Vf({1}));
  EXPECT_EQ(NumerosFiscais(itens, "valUn"), Vf({35}));
  EXPECT_EQ(NumerosFiscais(itens, "valor"), Vf({95}));
}

TEST_F(FiscaisFacade, PisPerProductOnlyWithTheCodeAsked) {
  const QDate i(2025, 3, 1), f(2025, 3, 31);
  const TDadosRelatorio s01 = TributacaoPisCofins(connection(), QStringLiteral("S"), i, f, QStringLiteral("01"));
  EXPECT_EQ(ColunaFiscal(s01, "produto"), QStringList({"10 - CIMENTO", "11 - AREIA", "12 - PISO"}));
  EXPECT_EQ(NumerosFiscais(s01, "qtde"), Vf({4, 3, 1}));
  EXPECT_EQ(NumerosFiscais(s01, "subTotal"), Vf({115, 150, 15}));
  // Same direction and period with another code: the quantity sold under 99 stays out of the rows
  // for 01.
  const TDadosRelatorio s99 = TributacaoPisCofins(connection(), QStringLiteral("S"), i, f, QStringLiteral("99"));
  EXPECT_EQ(NumerosFiscais(s99, "qtde"), Vf({2}));
  EXPECT_EQ(TributacaoPisCofins(connection(), QStringLiteral("E"), i, f, QStringLiteral("01")).Count(), 0);
}

TEST_F(FiscaisFacade, ProductsByTaxationPricesAndFilters) {
  TFiltroProdutosTributacao f;
  f.Status = QStringLiteral("A");
  f.TabelaPreco = QStringLiteral("1");
  // Status A leaves product 12 out, which the chosen-product check further down depends on.
  const TDadosRelatorio d = ProdutosTributacao(connection(), f);
  EXPECT_EQ(ColunaFiscal(d, "idProduto"), QStringList({"10", "11", "123456789"}));
  // The table's price from the smallest quantity; without one, the product's own.
  EXPECT_EQ(NumerosFiscais(d, "valVenda"), Vf({30, 50, 9}));
  EXPECT_EQ(d.Valor(0, QStringLiteral("Produto")).toString(), QStringLiteral("00000010 - CIMENTO"));
  EXPECT_EQ(d.Valor(0, QStringLiteral("Grupo")).toString(), QStringLiteral("001 - BASICO"));
  // A code longer than the padding is shown whole.
  EXPECT_EQ(d.Valor(2, QStringLiteral("Produto")).toString(),
            QStringLiteral("123456789 - ") + QLatin1String(fiscaisteste::kNomeLongo));
  f.TabelaPreco.clear();
  // With the table cleared, product 10 goes back from the table's 30 to its own 35.
  EXPECT_DOUBLE_EQ(ProdutosTributacao(connection(), f).Valor(0, QStringLiteral("valVenda")).toDouble(), 35.0);
  // A chosen product ignores the other filters.
  f.Produto = QStringLiteral("12");
  // f still carries Status A, under which 12 was absent above, so its presence shows that the
  // chosen product overrides the rest.
  f.CstCofins = QStringLiteral("01");
  EXPECT_EQ(ColunaFiscal(ProdutosTributacao(connection(), f), "idProduto"), QStringList({"12"}));
  TFiltroProdutosTributacao c;
  c.CstCofins = QStringLiteral("03");
  EXPECT_EQ(ColunaFiscal(ProdutosTributacao(connection(), c), "idProduto"), QStringList({"11"}));
  // Without this reset the COFINS filter 03 would still apply, and it returned product 11 alone.
  c = {};
  c.Ncm = QStringLiteral("69089000");
  EXPECT_EQ(ColunaFiscal(ProdutosTributacao(connection(), c), "idProduto"), QStringList({"12"}));
}

TEST(ListasFiscais, TheCodeListsOfEachRegimeAndDirection) {
  EXPECT_EQ(ItensCstIcms(3).front(), QStringLiteral("[000] Tributada integralmente"));
  EXPECT_EQ(ItensCstIcms(3).size(), 11);
  EXPECT_EQ(ItensCstIcms(1).front(), QStringLiteral("[101] Tributada pelo Simples Nacional com permissão de crédito"));
  EXPECT_EQ(ItensCstIcms(2).size(), 10);
  // Takes the two characters after the bracket, which fits the PIS/COFINS codes but not the
  // three-digit ICMS ones.
  const auto codigos = [](const QStringList& l) {
    QStringList r;
    for (const QString& s : l) r << s.mid(1, 2);
    return r;
  };
  EXPECT_EQ(codigos(ItensCstPisCofinsProduto(false)),
            QStringList({"01", "02", "04", "06", "07", "08", "09", "49", "99"}));
  EXPECT_EQ(codigos(ItensCstPisCofinsProduto(true)),
            QStringList({"01", "02", "03", "04", "06", "07", "08", "09", "49", "99"}));
  EXPECT_EQ(codigos(ItensCstPisMovimento(true)),
            QStringList({"01", "02", "04", "05", "06", "07", "08", "09", "49", "99"}));
  const QStringList entradas = ItensCstPisMovimento(false);
  // Size, first and last item pin down the long list of the entries without spelling it out.
  EXPECT_EQ(entradas.size(), 23);
  EXPECT_EQ(entradas.front().left(4), QStringLiteral("[50]"));
  EXPECT_EQ(entradas.back(), QStringLiteral("[99] Outras Operações"));
  EXPECT_EQ(ItensCstPisMovimento(true).back(), QStringLiteral("[99] Outras Operações"));
}

}  // namespace
