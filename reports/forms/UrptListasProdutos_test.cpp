/*
 * Prints the product reports and the vehicle cost report from a small seeded database and compares
 * the printed bands with rows written out by hand. A test builds the form after SetUp has filled
 * the tables, sets its filters, calls BtnPrintClick directly and then reads the text of the bands
 * from QuickRep. The two hooks are shared through the fixture: previews records what reached the
 * preview and dialogos the messages, so the count in previews.vistos grows by one with each
 * successful print. The vehicle fixture builds on the product one and adds cash book entries.
 */
#include "reports/forms/UrptCustoVeiculo.h"
#include "reports/forms/UrptListasProdutos.h"

#include "core/UConstantes.h"
#include "reports/forms/RelatoriosFormsTeste.h"
#include "reports/forms/base/UControlesRelatorio.h"
#include "shell/forms/FormsBaseTeste.h"
#include "shell/forms/UlstAuxiliar.h"
#include "testsupport/DialogHook.h"
#include "testsupport/ProdutosTeste.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>

#include <gtest/gtest.h>

namespace {

using relatoriosforms::GanchoPreview;

// Products: CAFE (1, group GERAL, bought), BOLO (2, SERVICOS, own make),
// ACUCAR (3, no group, inactive), KIT CAFE (4, kit of 2 CAFE and 1,5
// ACUCAR), PAO CASEIRO (5, own make, no components).  Suppliers 7 and 8
// both sell CAFE, 7 sells BOLO.  Price tables 1 to 9, table 2 inactive,
// tables 3 and 4 both named "VAREJO".
class ListasProdutosTela : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal assertion in the base SetUp returns only from that function, so without this test
    // the inserts would still run against a database that isn't ready.
    if (HasFatalFailure()) return;
    // Starts from an empty company, so the name is the only field with a value in the report
    // header.
    Empresa = TEmpresa();
    Empresa.RazaoSocial = QStringLiteral("MERCADO BOA VISTA LTDA");
    // A MySQL user variable belongs to its session, so the inserts and the reset to NULL after
    // them have to run on one connection.
    Exec("SET @exec_trigger = 1");
    // KIT CAFE and PAO CASEIRO have a valCompra of 0 but a valAquisicao of 20 and 2, which shows
    // in the composition test which cost a product prints.
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, valVenda, valCompra, valAquisicao, EstoqueMin, "
         "tpManufatura, status) VALUES "
         "(1, 1, 'CAFE', 'UN', 10, 6, 6, 2, 'T', 'A'), (2, 2, 'BOLO', 'UN', 25, 9, 9, 0, 'P', 'A'), "
         "(3, NULL, 'ACUCAR', 'KG', 4.5, 3, 3, 0, 'T', 'I'), (4, 1, 'KIT CAFE', 'UN', 30, 0, 20, 0, 'K', 'A'), "
         "(5, 1, 'PAO CASEIRO', 'UN', 8, 0, 2, 0, 'P', 'A')");
    // With purchase prices of 6 and 3 the kit costs 2 x 6 + 1.5 x 3 = 16.5, the sum the
    // composition test expects.
    Exec("INSERT INTO composicao (idComposto, idComponente, qtde) VALUES (4, 1, 2), (4, 3, 1.5)");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor) VALUES (7, 'DISTRIBUIDORA', 'S'), "
         "(8, 'ATACADAO', 'S')");
    // Products 3, 4 and 5 stay without a supplier, and CAFE has two, so the supplier report prints
    // six rows for five products.
    Exec("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor) VALUES (7, 1, 'A1'), (8, 1, 'B1'), "
         "(7, 2, 'A2')");
    // Eight tables are active, one more than the price report can show; the space in the first
    // name and the repeated VAREJO test how columns are titled and told apart.
    Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (1, 'Tabela Atacado', 'A'), "
         "(2, 'ANTIGA', 'I'), (3, 'VAREJO', 'A'), (4, 'VAREJO', 'A'), (5, 'T5', 'A'), (6, 'T6', 'A'), "
         "(7, 'T7', 'A'), (8, 'T8', 'A'), (9, 'T9', 'A')");
    // CAFE has two prices in table 1, 9.5 from quantity 0 and 9 from quantity 10, and the lower
    // quantity must win. BOLO's 20 belongs to the inactive table 2 and must not show up in a
    // column.
    Exec("INSERT INTO precos (idTabelaPreco, idProduto, valVenda, qtde) VALUES (1, 1, 9.5, 0), (1, 1, 9, 10), "
         "(3, 1, 11, 0), (4, 1, 12.25, 0), (2, 2, 20, 0)");
    Exec("SET @exec_trigger = NULL");
  }
  // Empresa outlives the test, so the company name is cleared for whatever runs next.
  void TearDown() override { Empresa = TEmpresa(); }
  static std::vector<QStringList> Bandas(const TRelatorio& r, TTipoBanda tipo) { return r.Linhas(tipo); }
  // A fixture member exists before the form is built, so messages raised in a form's constructor
  // are caught too. Assertions on the preview count print these texts to show why nothing was
  // previewed.
  testsupport::DialogHook dialogos;
  GanchoPreview previews;
};

TEST_F(ListasProdutosTela, SimpleListEveryProductByNameWithTheChosenTablesPrice) {
  TrptRelacaoSimplesProduto f(connection());
  // Entry 0 of both combos means no choice; the index 1 used further down counts on that.
  ASSERT_EQ(f.cbGrupoProdutos->itemText(0), QStringLiteral("- Todos"));
  ASSERT_EQ(f.cbTabelaPrecos->itemText(0), QStringLiteral("- Padrão"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // The inactive ACUCAR is listed as well, and a product without a group prints a dash in the
  // group column.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"00000003 - ACUCAR", "-", "KG", "4,500"},
                                      {"00000002 - BOLO", "SERVICOS", "UN", "25,000"},
                                      {"00000001 - CAFE", "GERAL", "UN", "10,000"},
                                      {"00000004 - KIT CAFE", "GERAL", "UN", "30,000"},
                                      {"00000005 - PAO CASEIRO", "GERAL", "UN", "8,000"}}));
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btSumario), (std::vector<QStringList>{{"Qtde.:", "5"}}));
  EXPECT_TRUE(previews.Texto().contains(QStringLiteral("Grupo de Produto: - Todos")));

  // The table's price of the least quantity; products without one keep their own.
  f.cbTabelaPrecos->setCurrentIndex(1);
  // The first real group is GERAL, so BOLO (SERVICOS) and ACUCAR (no group) drop out.
  f.cbGrupoProdutos->setCurrentIndex(1);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // CAFE takes 9.5 from table 1, not the 9 that starts at quantity 10. The other two have no price
  // there and keep 30 and 8.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"00000001 - CAFE", "GERAL", "UN", "9,500"},
                                      {"00000004 - KIT CAFE", "GERAL", "UN", "30,000"},
                                      {"00000005 - PAO CASEIRO", "GERAL", "UN", "8,000"}}));
}

TEST_F(ListasProdutosTela, PerSupplierListsAProductUnderEachSupplierAndTodosDropsTheFilter) {
  TrptProdutoFornecedor f(connection());
  EXPECT_EQ(f.edtFornecedor->text(), QStringLiteral("[0] Todos"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Products without a supplier get a block of their own, ahead of the suppliers in code order.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btCabecalhoGrupo),
            (std::vector<QStringList>{{"SEM FORNECEDOR"}, {"7 - DISTRIBUIDORA"}, {"8 - ATACADAO"}}));
  std::vector<QStringList> ids;
  // Only code and name are compared, as this test is about grouping and not about prices.
  for (const QStringList& l : Bandas(f.QuickRep, TTipoBanda::btDetalhe)) ids.push_back({l[0], l[1]});
  // Three rows without supplier, two for supplier 7 and one for supplier 8; CAFE appears under
  // both suppliers.
  EXPECT_EQ(ids, (std::vector<QStringList>{{"3", "ACUCAR"}, {"4", "KIT CAFE"}, {"5", "PAO CASEIRO"},
                                           {"1", "CAFE"}, {"2", "BOLO"}, {"1", "CAFE"}}));

  // The lookup: supplier 8, then its "Todos" row.
  auto escolher = [&](int linha) {
    // The handler has to be registered before BitBtn1Click, because a modal lookup doesn't return
    // to the test until it is closed.
    formsteste::QuandoModal([linha](QWidget* w) {
      auto* l = qobject_cast<TlstAuxiliar*>(w);
      if (!l) return;
      l->zrqAuxiliar->First();
      for (int i = 0; i < linha; ++i) l->zrqAuxiliar->Next();
      l->BtnOk->click();
    });
    f.BitBtn1Click();
  };
  escolher(2);
  ASSERT_EQ(f.edtFornecedor->text(), QStringLiteral("[8] ATACADAO"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Choosing a supplier also removes the block of products that have none.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btCabecalhoGrupo), (std::vector<QStringList>{{"8 - ATACADAO"}}));
  escolher(0);
  ASSERT_EQ(f.edtFornecedor->text(), QStringLiteral("[0] Todos"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe).size(), 6u);
}

TEST_F(ListasProdutosTela, PricesTakeTheFirstSevenActiveTablesAsColumns) {
  TrptPrecosPorProduto f(connection());
  // Nine tables less the inactive one.
  ASSERT_EQ(f.clbTabelaPrecos->count(), 8);
  // The form opens with the first seven already ticked, so the next tick is one too many.
  EXPECT_EQ(f.clbTabelaPrecos->Marcados(), 7);
  // An eighth is refused and the click undone.
  f.clbTabelaPrecos->SetMarcado(7, true);
  EXPECT_FALSE(f.clbTabelaPrecos->Marcado(7));
  ASSERT_EQ(dialogos.shown().size(), 1);
  EXPECT_EQ(dialogos.shown()[0].texto, QStringLiteral("Só é possível selecionar 7 Tabela de Preços diferentes."));
  EXPECT_EQ(dialogos.shown()[0].titulo, QStringLiteral("Preços por Produto"));

  // None ticked: the first seven active tables by code.
  for (int i = 0; i < 8; ++i) f.clbTabelaPrecos->SetMarcado(i, false);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Nine columns are printed on a landscape page.
  EXPECT_TRUE(relatoriosforms::Deitada(previews.vistos[0].pdf));
  const std::vector<QStringList> titulos = Bandas(f.QuickRep, TTipoBanda::btFilho);
  ASSERT_FALSE(titulos.empty());
  // The space in "Tabela Atacado" becomes an underscore, ANTIGA is skipped as inactive, and T9 is
  // left out as the eighth active table. The two VAREJO tables keep separate columns.
  EXPECT_EQ(titulos[0], (QStringList{"Produto", "PREÇO", "Tabela_Atacado", "VAREJO", "VAREJO", "T5", "T6", "T7", "T8"}));
  // "Todos" lists every status; a missing price is blank.
  const std::vector<QStringList> linhas = Bandas(f.QuickRep, TTipoBanda::btDetalhe);
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(linhas[0], (QStringList{"00003-ACUCAR", "4,500", "", "", "", "", "", "", ""}));
  // CAFE is third by name. Its prices come from tables 1, 3 and 4, and the two VAREJO columns hold
  // 11 and 12.25 without mixing.
  EXPECT_EQ(linhas[2], (QStringList{"00001-CAFE", "10,000", "9,500", "11,000", "12,250", "", "", "", ""}));
  // Price fields are numbered by column position, which keeps tables of the same name apart.
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("qrdbtPreco1"))->Campo, QStringLiteral("preco1"));

  // "[I] Inativo" lists the inactive product.
  f.rgStatus->SetItemIndex(1);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // Checked as fatal because the next line indexes the first row.
  ASSERT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe).size(), 1u);
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe)[0][0], QStringLiteral("00003-ACUCAR"));
  // Previews are counted from zero, so 1 is the second print.
  EXPECT_TRUE(previews.Texto(1).contains(QStringLiteral("Status: [I] Inativo")));

  // Two tables ticked give two columns.
  f.rgStatus->SetItemIndex(0);
  // Ticked in reverse order on purpose: the columns must still follow the order of the list.
  f.clbTabelaPrecos->SetMarcado(2, true);
  f.clbTabelaPrecos->SetMarcado(0, true);
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 3u);
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btFilho)[0], (QStringList{"Produto", "PREÇO", "Tabela_Atacado", "VAREJO"}));
  // Columns beyond the ticked ones stay in the report as hidden elements, so they can still be
  // looked up by name.
  EXPECT_FALSE(f.QuickRep.Elemento(QStringLiteral("qrlPreco3"))->Visivel);
}

TEST_F(ListasProdutosTela, CompositionBlocksRestartTheirSumsAndAnEmptyOnePrintsZero) {
  TrptComposicao f(connection());
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  // Only the own-make products and the kit are listed; CAFE and ACUCAR, both of type T, appear
  // just as components.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe),
            (std::vector<QStringList>{{"0000000000002 - BOLO", "9,000", "25,000"},
                                      {"0000000000004 - KIT CAFE", "20,000", "30,000"},
                                      {"0000000000005 - PAO CASEIRO", "2,000", "8,000"}}));
  // A component row shows quantity, unit cost and their product: 2 x 6 = 12 and 1.5 x 3 = 4.5. A
  // product without components still prints one blank row.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btSubDetalhe),
            (std::vector<QStringList>{{"", "", "", ""},
                                      {"0000000000001 - CAFE", "2,000", "6,000", "12,000"},
                                      {"0000000000003 - ACUCAR", "1,500", "3,000", "4,500"},
                                      {"", "", "", ""}}));
  // The kit's footer has 2 components, 2 + 1.5 = 3.5 units and 12 + 4.5 = 16.5 of cost. The zeros
  // after it show that nothing is carried into the next block.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btRodapeSubDetalhe),
            (std::vector<QStringList>{{"Qtde", "0", "0,000", "0,000"},
                                      {"Qtde", "2", "3,500", "16,500"},
                                      {"Qtde", "0", "0,000", "0,000"}}));
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btSumario), (std::vector<QStringList>{{"Qtde", "3"}}));

  f.edtProduto->setText(QStringLiteral("[4] KIT CAFE"));
  f.cbGrupo->setCurrentIndex(1);
  // Changing the group discards the chosen product, so the product has to be set again after the
  // group, as the next line does.
  EXPECT_EQ(f.edtProduto->text(), QStringLiteral("Todos"));
  f.edtProduto->setText(QStringLiteral("[4] KIT CAFE"));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btDetalhe).size(), 1u);
  EXPECT_EQ(f.QuickRep.Elemento(QStringLiteral("QRLabelFiltro"))->Texto,
            QStringLiteral("Grupo de Produtos: ") + f.cbGrupo->currentText() + QStringLiteral(" - Produto: [4] KIT CAFE"));
}

// Account "1" is the vehicle; "10" and "21" hold its code inside theirs.
class CustoVeiculoTela : public ListasProdutosTela {
 protected:
  void SetUp() override {
    ListasProdutosTela::SetUp();
    // ListasProdutosTela::SetUp may have returned early after a failure, and its tables would then
    // be incomplete.
    if (HasFatalFailure()) return;
    // With the checks off, rows can be deleted and inserted without the related rows that foreign
    // keys would ask for; they are turned on again once the data is in.
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    Exec("DELETE FROM livro_caixa");
    Exec("DELETE FROM contas_caixa WHERE codContasCaixa IN ('1', '10', '21')");
    Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES "
         "('1', 'VEICULO ABC1234', 'L', 'D'), ('10', 'ALUGUEL', 'L', 'D'), ('21', 'ENERGIA', 'L', 'D')");
    // Entries 5 and 6 belong to the accounts 10 and 21 and have readings far outside 10000 to
    // 10600, so matching the account by part of its code would change both distance and cost.
    // Entry 4 has a cost but no reading.
    Exec("INSERT INTO livro_caixa (idLivroCaixa, dtLancamento, tipo, valor, historico, codContasCaixa, idCaixa, "
         "leitura) VALUES "
         "(1, '2026-01-05 08:00:00', 'D', 150, 'ABASTECIMENTO', '1', 1, 10000), "
         "(2, '2026-01-10 09:00:00', 'D', 80, 'REVISAO', '1', 1, 10250), "
         "(3, '2026-01-20 10:00:00', 'D', 70, 'PNEU', '1', 1, 10600), "
         "(4, '2026-01-25 11:00:00', 'D', 50, 'LAVAGEM', '1', 1, 0), "
         "(5, '2026-01-12 12:00:00', 'D', 500, 'ALUGUEL', '10', 1, 99999), "
         "(6, '2026-01-13 12:00:00', 'D', 300, 'CONTA', '21', 1, 5000)");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
  }
  // Covers whole days: the end time of 23:59:59 keeps the entries made during the last day.
  static void Periodo(TrptCustoVeiculo& f, const QDate& inicio, const QDate& fim) {
    f.Periodo.dpInicio->setDate(inicio);
    f.Periodo.tpInicio->setTime(QTime(0, 0));
    f.Periodo.dpFim->setDate(fim);
    f.Periodo.tpFim->setTime(QTime(23, 59, 59));
  }
};

TEST_F(CustoVeiculoTela, DistanceCostAndCostPerKilometreOfTheAccountItself) {
  TrptCustoVeiculo f(connection());
  f.BtnPrintClick();
  EXPECT_TRUE(previews.vistos.empty());
  // Without an account the form only shows this message and previews nothing.
  EXPECT_EQ(dialogos.texts(), QStringList{"Selecione o Plano de Contas do Veículo"});

  // The field is filled directly in the "[code] description" form, so no lookup dialog opens.
  f.edtContas->setText(QStringLiteral("[1] VEICULO ABC1234"));
  Periodo(f, QDate(2026, 1, 1), QDate(2026, 1, 31));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 1u) << dialogos.texts().join(u'|').toStdString();
  std::vector<QStringList> ids;
  // Column 1 is left out of the comparison.
  for (const QStringList& l : Bandas(f.QuickRep, TTipoBanda::btDetalhe)) ids.push_back({l[0], l[2], l[3], l[4]});
  EXPECT_EQ(ids, (std::vector<QStringList>{{"1", "ABASTECIMENTO", "10.000", "150,00"},
                                           {"2", "REVISAO", "10.250", "80,00"},
                                           {"3", "PNEU", "10.600", "70,00"},
                                           {"4", "LAVAGEM", "0", "50,00"}}));
  // Distance is 10600 - 10000 = 600 and cost is 150 + 80 + 70 + 50 = 350, so a kilometre costs 350
  // / 600 = 0.58333. LAVAGEM's reading of 0 adds its cost but isn't taken as the lowest reading,
  // which would make the distance 10600.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btSumario),
            (std::vector<QStringList>{{"Total KM", "600", "Total Custo", "R$ 350,00", "Custo/KM", "R$ 0,58333"}}));
  // A start at midnight prints as a date alone, while the end shows its time.
  EXPECT_TRUE(previews.Texto().contains(
      QStringLiteral("Custo por Veículo do período de 01/01/2026 a 31/01/2026 23:59:59 - [1] VEICULO ABC1234")));

  // One entry: no distance, no cost per kilometre.
  Periodo(f, QDate(2026, 1, 5), QDate(2026, 1, 5));
  f.BtnPrintClick();
  ASSERT_EQ(previews.vistos.size(), 2u);
  // With a single reading the highest and lowest are equal, so the distance is 0 and the cost per
  // kilometre prints as zero instead of dividing by it.
  EXPECT_EQ(Bandas(f.QuickRep, TTipoBanda::btSumario),
            (std::vector<QStringList>{{"Total KM", "0", "Total Custo", "R$ 150,00", "Custo/KM", "R$ 0,00"}}));
}

}  // namespace
