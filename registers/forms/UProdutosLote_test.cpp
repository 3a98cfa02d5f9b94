// The screens that change many products at once and the lookups: the bulk
// maintenance by group ("Aplicar" and "Calcular"), the adjustment by NCM
// position, the NCM record with its default taxes, the transfer between
// groups, and the product search with its sale simulation.

#include "registers/forms/ProdutosFormsTeste.h"

#include "registers/forms/UGrupoProdutos.h"
#include "registers/forms/UNcm.h"
#include "registers/forms/UPainelAplicar.h"
#include "registers/forms/UProdutosComum.h"
#include "registers/forms/UfrmGerencialProdutos.h"
#include "registers/forms/UfrmPesquisaProduto.h"
#include "registers/forms/UfrmVisualizarImagem.h"
#include "core/UFuncoesBanco.h"
#include "shell/forms/EditEx.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

namespace {

using produtosformsteste::Processar;

// Four products priced 10 and one supplier, laid out so that a change reaching too far shows.
// Products 1 to 3 are in group 1 and product 4 in group 3; only product 1 belongs to supplier 7.
// Product 2 has purchase price 0, for the rule that no price is worked out without one. The NCMs
// of 1 and 2 begin with 2203, that of 3 shares only the 22.
class Lote : public produtosformsteste::TelasProdutos {
 protected:
  void SetUp() override {
    TelasProdutos::SetUp();
    // A fatal failure inside the base SetUp returns from that function only, so it is asked for
    // here before rows are inserted into a database that may not be ready.
    if (HasFatalFailure()) return;
    Produto(1, "ARROZ TIPO 1 5KG", "10", "valCompra, pLucro, pFrete, ncm", "8, 30, 0, '22030000'");
    Produto(2, "5KG ARROZ", "10", "valCompra, pLucro, pFrete, ncm", "0, 30, 0, '22031000'");
    Produto(3, "CERVEJA", "10", "valCompra, pLucro, pFrete, ncm", "10, 30, 0, '22300000'");
    Produto(4, "OUTRO GRUPO", "10", "valCompra, pLucro, ncm", "10, 30, '10063021'");
    // Outside group 1, this product is the control row: a change limited to the group must leave
    // it as it was.
    Exec("UPDATE produtos SET idgrupoProduto = 3 WHERE idProduto = 4");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor) VALUES (7, 'DISTRIBUIDORA', 'S')");
    Exec("INSERT INTO fornecedor_produtos (idFornecedorProduto, idProduto, idPessoa, codFornecedor) VALUES (1, 1, 7, 'A1')");
  }
  // Opens the bulk screen without the main window. FID has to be set before FormShow, because the
  // screen starts from the group it is given; the default is group 1.
  std::unique_ptr<TfrmGerencialProdutos> Ajuste(const QString& grupo = QStringLiteral("1")) {
    auto f = std::make_unique<TfrmGerencialProdutos>(consultas->zqProdutos, App());
    f->FID = grupo;
    f->FormShow();
    return f;
  }
};

// Follows Aplicar from the refusal without a group, through the confirmation, to the rows changed,
// first for the whole group and then for one supplier's products.
TEST_F(Lote, AplicarChangesOneBoundColumnOfTheGroupOrOfTheSupplierProducts) {
  auto f = Ajuste(QString());
  hook->clear();
  f->Aplicar("pICMS");
  EXPECT_EQ(hook->texts(), QStringList{"Selecione o grupo de produtos."});

  f = Ajuste();
  // Typed with the decimal comma, the value has to reach the column as 17.5. The first answer is
  // No, and the count of 0 shows that nothing is written before the user agrees.
  f->Painel->Texto("pICMS")->setText("17,5");
  hook->Answer(IDNO);
  f->Aplicar("pICMS");
  EXPECT_EQ(hook->texts().last(), "Esta opção irá alterar PERMANENTEMENTE o % do ICMS de saída.\r\rDeseja continuar?");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE pICMS = 17.5"), QStringList{"0"});
  hook->Answer(IDYES);
  f->Aplicar("pICMS");
  // Product 4 is missing from the result because its group is 3.
  EXPECT_EQ(Linhas("SELECT idProduto FROM produtos WHERE pICMS = 17.5 ORDER BY idProduto"), (QStringList{"1", "2", "3"}));

  // A supplier limits it to its products; a value with a quote stays a value.
  f->edtNome->setText("[7] DISTRIBUIDORA");
  // The text is 1 and a single quote. In the SELECT below the quote is doubled only because it
  // stands inside an SQL literal; the stored value has one.
  f->Painel->Texto("exIPI")->setText("1'");
  hook->Answer(IDYES);
  f->Aplicar("exIPI");
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, '=', exIPI) FROM produtos WHERE exIPI = '1''' ORDER BY idProduto"),
            QStringList{"1=1'"});

  // "% Valor Venda" raises by the percentage; an empty CFOP is refused before any statement.
  f->edtNome->setText("[0] Todos");
  // This column grows by its own value: 10 + 10 x 10 / 100 = 11 for product 1, while product 4, in
  // another group, stays at 10. Adding 0e0 in the SELECT turns the decimal into a double, so it
  // prints as 11 without trailing zeros.
  f->Painel->Texto("valVenda")->setText("10");
  hook->Answer(IDYES);
  f->Aplicar("valVenda");
  EXPECT_EQ(Linhas("SELECT valVenda + 0e0 FROM produtos WHERE idProduto IN (1, 4) ORDER BY idProduto"), (QStringList{"11", "10"}));
  hook->clear();
  hook->Answer(IDYES);
  f->Aplicar("codCfop");
  EXPECT_EQ(hook->texts().last(), "Selecione o CFOP antes de aplicar.");
}

// Runs Calcular three times over the same products: adding, replacing, and a pass the server
// refuses. Each pass starts from what the one before it stored, so the order of the blocks
// matters.
TEST_F(Lote, CalcularAddsOrReplacesPercentagesAndKeepsPricesWithoutPurchase) {
  Exec("UPDATE produtos SET pFrete = 30 WHERE idProduto = 3");
  // The product list is open with its own filter.
  auto* l = Abrir<TlstProtudos>("TlstProtudos");
  // The list and the bulk screen share zqProdutos. The list is filtered to group 3, whose one
  // product is not in the group being recalculated, so a dataset left on the rows of the
  // calculation would be noticed at once.
  ASSERT_NE(l, nullptr);
  l->cbGrupo->setCurrentIndex(l->cbGrupo->findText("[3]  COZINHA"));
  ASSERT_EQ(consultas->zqProdutos->RecordCount(), 1);

  auto f = Ajuste();
  f->cbAcao->setCurrentIndex(0);  // Somar
  // The check box and the edit of one percentage share an index: 1 is freight and 8 the profit
  // margin. Only ticked percentages take part.
  f->cbPercentuais[1]->setChecked(true);  // + Frete
  f->edtPercentuais[1]->setText("-100");
  f->cbPercentuais[8]->setChecked(true);  // + Margem de Lucro
  f->edtPercentuais[8]->setText("20");
  hook->Answer(IDYES);
  f->btnCalcularClick();
  EXPECT_EQ(hook->texts().last(), "Concluido!");
  // 30 + (-100) gives 0; margin 30 + 20 = 50; product 1: 8 x 1,5 = 12 with acquisition to 3 decimals.
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ':', pFrete + 0e0, '/', pLucro + 0e0, '/', valAquisicao + 0e0, '/', valVenda + 0e0) "
                   "FROM produtos ORDER BY idProduto"),
            (QStringList{"1:0/50/8/12", "2:0/50/0/10", "3:0/50/10/15", "4:0/30/0/10"}));
  // The list came back with its filter.
  ASSERT_EQ(consultas->zqProdutos->RecordCount(), 1);
  // Still product 4, the row of the list's own filter and not one of the products just
  // recalculated.
  EXPECT_EQ(consultas->zqProdutos->FieldByName("idProduto").AsInteger(), 4);
  // The action chosen is kept in the settings as its index, 0 for Somar.
  EXPECT_EQ(Valor("SELECT valor FROM configuracoes WHERE grupo = 'GERENCIALPRODUTOS' AND chave = 'ACAO'"), "0");

  // Substituir with 7 stores 7, only for the supplier's products.
  f->cbAcao->setCurrentIndex(1);
  // With the margin unticked, product 1 keeps the 50 stored by the first pass: 8 x 1.07 = 8.56,
  // and 8.56 x 1.5 = 12.84. Products 2 and 3 do not belong to the supplier and keep freight 0.
  f->cbPercentuais[8]->setChecked(false);
  f->edtPercentuais[1]->setText("7");
  f->edtNome->setText("[7] DISTRIBUIDORA");
  hook->Answer(IDYES);
  f->btnCalcularClick();
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, ':', pFrete + 0e0, '/', valVenda + 0e0) FROM produtos WHERE idProduto <= 3 "
                   "ORDER BY idProduto"),
            (QStringList{"1:7/12.84", "2:0/10", "3:0/15"}));
  // The percentage columns take no negative value: the pass is refused and undone.
  f->edtPercentuais[1]->setText("-5");
  // Back to all suppliers, so the refused pass covers products 1 to 3. Product 1 keeping its 7
  // shows that the whole pass is undone, and the list must have its single row again even after
  // the error.
  f->edtNome->setText("[0] Todos");
  hook->Answer(IDYES);
  f->btnCalcularClick();
  EXPECT_TRUE(hook->texts().last().startsWith("Erro ao recalcular os preços; nenhum produto foi alterado."));
  EXPECT_EQ(Linhas("SELECT pFrete + 0e0 FROM produtos WHERE idProduto <= 3 ORDER BY idProduto"), (QStringList{"7", "0", "0"}));
  EXPECT_EQ(consultas->zqProdutos->RecordCount(), 1);
}

// The position is checked before the confirmation and then used as a prefix of the NCM, across
// groups.
TEST_F(Lote, ThePositionOfTheNcmNeedsFourDigitsAndTakesItsPrefixOnly) {
  TfrmAjustePorNCM f(App());
  EXPECT_TRUE(f.Painel->Texto("codCfop")->text().isEmpty());
  f.Painel->Texto("pICMS")->setText("12");
  // Three digits are one too few, a percent sign is a wildcard in LIKE and no digit, and an empty
  // prefix would fit every NCM. Comparing the whole list of messages also shows that no
  // confirmation was asked.
  for (const char* posicao : {"220", "22%", ""}) {
    f.edtPosicao->setText(posicao);
    hook->clear();
    f.Aplicar("pICMS");
    EXPECT_EQ(hook->texts(), QStringList{"Informe a posição do NCM com 4 casas decimais ou mais"}) << posicao;
  }
  f.edtPosicao->setText("2203");
  hook->Answer(IDYES);
  f.Aplicar("pICMS");
  // 22030000 and 22031000 begin with 2203; 22300000 shares only the first two digits and is left
  // alone.
  EXPECT_EQ(Linhas("SELECT ncm FROM produtos WHERE pICMS = 12 ORDER BY ncm"), (QStringList{"22030000", "22031000"}));
  hook->clear();
  hook->Answer(IDYES);
  f.Aplicar("codCfop");
  EXPECT_EQ(hook->texts().last(), "Selecione o CFOP antes de aplicar.");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE codCfop IS NOT NULL AND codCfop <> ''"), QStringList{"0"});
}

// Saves the same NCM twice, first without and then with an ICMS situation, and counts the tax rows
// each save leaves behind.
TEST_F(Lote, TheNcmRecordSavesItsDefaultTaxRowsOnlyWhenAnIcmsSituationIsChosen) {
  TQuery* q = consultas->zqNcm;
  q->Open();
  // The form works on the record the shared dataset stands on, so the dataset is put into insert
  // state before the form opens. The second half does the same with Locate and Edit.
  q->Append();
  auto* f = Abrir<TfchNCM>("TfchNCM");
  ASSERT_NE(f, nullptr);
  q->FieldByName("codNcm").SetValue("84713012");
  q->FieldByName("descricao").SetValue("NOTEBOOK");
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  // The NCM itself is stored although no tax row is: leaving the taxes blank does not stop the
  // save.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM impostos WHERE codNcm = '84713012'"), QStringList{"0"});
  EXPECT_EQ(Linhas("SELECT descricao FROM ncm WHERE codNcm = '84713012'"), QStringList{"NOTEBOOK"});

  ASSERT_TRUE(q->Locate("codNcm", "84713012"));
  q->Edit();
  f = Abrir<TfchNCM>("TfchNCM");
  ASSERT_NE(f, nullptr);
  ProdutosComum::SelecionarCodigo(f->Entrada->Combo("cstICMSEnt"), "000", -1);
  f->Entrada->Texto("pICMSEnt")->setText("9,5");
  f->Entrada->Texto("pPISEnt")->setText("12.5");  // a point that groups no thousands is the decimal one
  f->BtnOk->click();
  Processar();
  // Only the purchase row, operation E, exists, because only its ICMS situation was chosen. A PIS
  // situation left unselected is stored as -1, and its rate is kept all the same.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('/', operacao, cstICMS, pICMS + 0e0, cstPIS, pPIS + 0e0) FROM impostos WHERE codNcm = "
                   "'84713012'"),
            QStringList{"E/000/9.5/-1/12.5"})
      << hook->texts().join("|").toStdString();
}

// Covers the search, the list of chosen products and the transfer. Word order counts: "ARROZ 5"
// finds "ARROZ TIPO 1 5KG" but not "5KG ARROZ", where the 5 comes first.
TEST_F(Lote, TheTransferSearchFindsWordsInOrderAndMovesTheChosenProducts) {
  auto* f = Abrir<TfrmGrupoProdutos>("TfrmGrupoProdutos");
  ASSERT_NE(f, nullptr);
  f->edtPesquisa->setText("ARROZ 5");
  f->Pesquisar();
  ASSERT_EQ(f->zqProdutos->RecordCount(), 1);
  EXPECT_EQ(f->zqProdutos->FieldByName("Nome").AsString(), "ARROZ TIPO 1 5KG");
  f->Adicionar();
  // Adding the same product again must not list it twice, hence one row after two calls.
  f->Adicionar();
  EXPECT_EQ(f->Escolhidos->rowCount(), 1);
  // As a bound value this is just a name no product has. Joined into the statement it would make
  // the condition true for every row.
  f->edtPesquisa->setText("' OR 1=1 --");
  f->Pesquisar();
  EXPECT_EQ(f->zqProdutos->RecordCount(), 0);

  hook->clear();
  // Without a destination the refusal is the only message: that check comes before the question.
  // The item text looked up below has two spaces after the bracket, and findText needs the exact
  // text or gives -1.
  f->btnOkClick();
  EXPECT_EQ(hook->texts(), QStringList{"Selecione o grupo de produto de destino."});
  f->cbDestino->setCurrentIndex(f->cbDestino->findText("[4]  GRANEL"));
  hook->Answer(IDYES);
  f->btnOkClick();
  EXPECT_EQ(hook->texts().last(), "Transferência concluida com sucesso.");
  EXPECT_EQ(Linhas("SELECT idgrupoProduto FROM produtos WHERE idProduto = 1"), QStringList{"4"});
  // The chosen list is emptied after a transfer, so a second OK cannot move the same products
  // again.
  EXPECT_EQ(f->Escolhidos->rowCount(), 0);
}

// Plain arithmetic, with no fixture or database. The plan holds the minimum entry of 20 %, the
// largest discount of 10 %, the largest surcharge of 5 % and the instalment days.
TEST(Simulacao, TheSaleSimulationKeepsATypedEntryAboveTheMinimum) {
  TPlanoSimulacao plano{Currency(20), Currency(10), Currency(5), QStringLiteral("30\\60\\90")};
  // One line per result: gross value, discount, total, entry, number of instalments and value of
  // each. For the first case, 100 x 2 = 200, less 10 % gives 180, 20 % of it is 36, and the other
  // 144 over 3 gives 48.
  auto texto = [](const TSimulacao& s) {
    return QStringList{s.B.ToString(2), s.D.ToString(2), s.T.ToString(2), s.E.ToString(2), QString::number(s.Parcelas),
                       s.Parcela.ToString(2)}
        .join(' ')
        .toStdString();
  };
  EXPECT_EQ(texto(Simular(Currency(100), 2, Currency(), Currency(10), Currency(), plano, false)),
            "200,00 20,00 180,00 36,00 3 48,00");
  // An entry of 90 typed (45 % of B) is kept: 45 % of T.
  EXPECT_EQ(texto(Simular(Currency(100), 2, Currency(90), Currency(10), Currency(), plano, false)),
            "200,00 20,00 180,00 81,00 3 33,00");
  // Below the minimum it is raised, unless a lower entry was authorised.
  EXPECT_EQ(Simular(Currency(100), 2, Currency(10), Currency(10), Currency(), plano, false).E.ToString(2), "36,00");
  // 10 typed is 5 % of 200, and 5 % of the 180 left after the discount is 9. The last argument
  // lets it stand below the plan's 20 %.
  EXPECT_EQ(Simular(Currency(100), 2, Currency(10), Currency(10), Currency(), plano, true).E.ToString(2), "9,00");
  EXPECT_TRUE(Simular(Currency(), 2, Currency(), Currency(), Currency(), plano, false).Vazia);
  EXPECT_TRUE(Simular(Currency(100), 0, Currency(), Currency(), Currency(), plano, false).Vazia);
  // The number of instalments is the number of days in the text. A day 0 counts too, so "0\30"
  // gives 2, while an empty text gives 0.
  for (const auto& [intervalo, n] : {std::pair{"", 0}, std::pair{"30", 1}, std::pair{"30\\60\\90", 3}, std::pair{"0\\30", 2}})
    EXPECT_EQ(GetQtdeParcelas(QString::fromLatin1(intervalo)), n) << intervalo;
}

TEST_F(Lote, TheProductSearchFindsWordsInOrderAndSimulatesOnThePlan) {
  Exec("INSERT INTO tipo_pg (codTipoPg, descricao) VALUES ('01', 'DINHEIRO')");
  // The backslashes are escaped twice, once for C++ and once for MySQL, so the column holds
  // 30\60\90. The payment type inserted before it is the one both plan columns refer to.
  Exec("INSERT INTO plano_vendas (idPlanoVenda, nome, EntradaMin, descontoMax, acrescimoMax, intervalo, codTipoPgEnt, "
       "codTipoPgPar) VALUES (1, 'TRES VEZES', 20, 10, 5, '30\\\\60\\\\90', '01', '01')");
  // With price 100, quantity 2 and discount 10 %, the screen has to show the same 180, 36 and 48
  // as the plain simulation.
  Exec("UPDATE produtos SET valVenda = 100 WHERE idProduto = 1");
  auto* f = Abrir<TfrmPesquisaProduto>("TfrmPesquisaProduto");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->zqProdutos->RecordCount(), 4);
  f->edtPesquisa->setText("ARROZ 5");
  f->Pesquisar();
  ASSERT_EQ(f->zqProdutos->RecordCount(), 1);
  EXPECT_EQ(f->zqProdutos->FieldByName("Nome").AsString(), "ARROZ TIPO 1 5KG");
  f->edtQtde->setText("2");
  f->edtDescPer->setText("10");
  f->Calcular();
  EXPECT_EQ(f->lblValorTotal->text(), "R$ 180,00");
  EXPECT_EQ(f->edtEntVal->text(), "36,00");
  EXPECT_EQ(f->edtQtdeParc->text(), "3");
  EXPECT_EQ(f->edtValParc->text(), "48,00");
}

// A title clicked on the grid sorts by its field and a second click turns
// the order round; with "Visualizar Imagem" on, clicking the picture opens
// it in the viewer, which "Sair" closes.
TEST_F(Lote, TheProductSearchSortsByTheTitleAndOpensThePictureInTheViewer) {
  QTemporaryDir pasta;
  const QString png = pasta.filePath(QStringLiteral("p.jpg"));
  // An uneven size, 40 by 30, so that the viewer's picture can be recognised by its dimensions.
  // The file is written as JPEG, since QImage::save takes the format from the suffix.
  QImage figura(40, 30, QImage::Format_RGB32);
  figura.fill(Qt::red);
  ASSERT_TRUE(figura.save(png));
  GravarImagemProduto(QStringLiteral("1"), png, false, App());
  Exec("COMMIT");
  auto* f = Abrir<TfrmPesquisaProduto>("TfrmPesquisaProduto");
  ASSERT_NE(f, nullptr);
  // The column of a title as the grid shows it now.
  const auto coluna = [f](const char* titulo) {
    // Looks the column up by its title instead of a fixed position; -1 when no column bears it.
    for (int c = 0; c < f->DBGrid1->model()->columnCount(); ++c)
      if (f->DBGrid1->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(titulo)) return c;
    return -1;
  };
  const auto ids = [f, coluna] {
    QStringList r;
    const int c = coluna("Id. Produto");
    for (int l = 0; l < f->DBGrid1->model()->rowCount(); ++l) r << f->DBGrid1->model()->index(l, c).data().toString();
    return r;
  };
  f->window()->activateWindow();
  f->DBGrid1->setFocus();
  ASSERT_TRUE(formsteste::Esperar([f] { return f->DBGrid1->hasFocus(); }));
  ASSERT_GE(coluna("Id. Produto"), 0);
  // The header's signal is emitted directly, which makes the test independent of column widths and
  // mouse positions.
  emit f->DBGrid1->horizontalHeader()->sectionClicked(coluna("Id. Produto"));
  const QStringList primeira = ids();
  emit f->DBGrid1->horizontalHeader()->sectionClicked(coluna("Id. Produto"));
  QStringList invertida = ids();
  std::reverse(invertida.begin(), invertida.end());
  ASSERT_EQ(primeira.size(), 4);
  EXPECT_EQ(primeira, invertida);
  // Either direction is accepted for the first click; what matters is that the ids are in order
  // and that the second click gave exactly the reverse.
  EXPECT_TRUE(primeira == (QStringList{"1", "2", "3", "4"}) || primeira == (QStringList{"4", "3", "2", "1"}))
      << primeira.join(u' ').toStdString();

  // The picture was stored for product 1 only, and the sort may have left the dataset on another
  // row.
  ASSERT_TRUE(f->zqProdutos->Locate("idProduto", 1));
  f->cbVisualizarImagem->click();
  ASSERT_FALSE(f->imgProduto->pixmap().isNull());
  QString titulo;
  QSize tamanho;
  // Set up before the click, because the viewer is modal and sendEvent returns only after it
  // closes. Title and size are copied out while the viewer exists, and a different modal window is
  // closed so that the test cannot hang.
  formsteste::QuandoModal([&](QWidget* m) {
    auto* v = dynamic_cast<TfrmVisualizarImagem*>(m);
    if (!v) {
      m->close();
      return;
    }
    titulo = v->windowTitle();
    tamanho = v->Imagem->pixmap().size();
    v->btnSair->click();
  });
  QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QApplication::sendEvent(f->imgProduto, &clique);
  EXPECT_EQ(titulo, "Visualizar imagem");
  EXPECT_EQ(tamanho, QSize(40, 30));
}

}  // namespace
