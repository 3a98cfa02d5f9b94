// The product screens: the sale-price panel, the record's checks in their
// order, the internal barcode, the tax lists and rate boxes by tax
// situation, the default taxes of an NCM, the CEST requirement, the
// components, the duplication, and the list's filter and stock colour.

#include "registers/forms/ProdutosFormsTeste.h"
#include "registers/forms/UfchDetalhesProduto.h"
#include "shell/forms/UlstAuxiliar.h"

#include "core/UFuncoesBanco.h"
#include "core/UString.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/EditEx.h"
#include "testsupport/Teclado.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

#include <functional>

namespace {

using produtosformsteste::Processar;
using produtosformsteste::QuandoModal;

// Gives the single-product tests a suite name of their own; everything they use comes from the
// base fixture.
class Produtos : public produtosformsteste::TelasProdutos {};

// Works the price out from cost and margin, then the margin from a typed price, each time
// continuing from the values left by the step before.
TEST_F(Produtos, ThePricePanelCalculatesBothWaysWithTheFactorRounding) {
  TfchProdutos* f = Ficha();
  ASSERT_NE(f, nullptr);
  // 100 less 10 plus 5 gives an acquisition of 95, and 95 x 1.5 = 142.5, of which 47.5 is profit.
  Definir({{"valCompra", "100"}, {"pDescontoComp", "10"}, {"pFrete", "5"}, {"pLucro", "50"}});
  f->btnCalcularClick();
  EXPECT_EQ(Num("valAquisicao"), "95");
  EXPECT_EQ(Num("valVenda"), "142.5");
  EXPECT_EQ(f->edtLuvroVal->text(), "47,500");
  EXPECT_EQ(f->edtDescontoComVal->text(), "10,000");
  EXPECT_EQ(f->edtLucroReal->text(), "47,500");
  EXPECT_EQ(Num("pLucro"), "50");  // an input: stays as typed
  formsteste::Retrato(f, "ficha_produtos_geral");
  f->PageControl1->setCurrentWidget(f->tsImpostosSaida);
  formsteste::Retrato(f, "ficha_produtos_saida");
  f->PageControl1->setCurrentWidget(f->tsGeral);

  // A tax of 10 % on the sale divides by 0.9, taken as the factor 1.1111 with four decimals: 142.5
  // x 1.1111 = 158.33175, stored as 158.3318. The tax is then 15.833 and the real profit 158.3318
  // - 15.833 - 95 = 47.4988.
  Definir({{"pImpVenda", "10"}});
  f->btnCalcularClick();
  EXPECT_EQ(Num("valVenda"), "158.3318");  // 142,5 x 1,1111, not 158,3333
  EXPECT_EQ(f->edtImpVendaVal->text(), "15,833");
  EXPECT_EQ(f->edtLucroReal->text(), "47,499");  // 47,4988 shown with three decimals

  // The 30 % of pAgregacao enlarges only the base of the purchase tax: 18 % of 130 is 23.4, added
  // to the purchase price of 100.
  Definir({{"pDescontoComp", "0"}, {"pFrete", "0"}, {"pImpVenda", "0"}, {"pAgregacao", "30"}, {"pImpCompra", "18"}});
  f->btnCalcularClick();
  EXPECT_EQ(f->edtImpCompVal->text(), "23,400");
  EXPECT_EQ(Num("valAquisicao"), "123.4");

  // A price typed below acquisition + cost + taxes: the message, and the stored margin's price comes back.
  hook->clear();
  // The check runs when the field loses the focus, so the focus has to enter it and then move on
  // to the name.
  f->DBEditEx16->setFocus();
  f->DBEditEx16->setText("100");
  f->dbeNome->setFocus();
  Processar();
  ASSERT_EQ(hook->texts().size(), 1);
  EXPECT_TRUE(hook->texts().first().startsWith("O valor de venda não pode ser menor que a soma"));
  EXPECT_EQ(Num("valVenda"), "185.1");  // 123,4 + 50 %
  EXPECT_EQ(Num("pLucro"), "50");

  // A price above cost gives the margin back.
  Definir({{"valVenda", "246.8"}});
  // 246.8 is twice the acquisition of 123.4, hence a margin of 100 %.
  f->DBEditEx16Exit();
  EXPECT_EQ(Num("pLucro"), "100");
}

// While the box is ticked the sale tax is the sum of the rates on the sales tab, and its own field
// is locked. The 3 given here is replaced: 12 + 7.6 = 19.6, with the 1.65 of PIS left out.
TEST_F(Produtos, TheSaleTaxComesFromTheTaxTabsWhenAsked) {
  TfchProdutos* f = NovoValido({{"valCompra", "100"}, {"pICMS", "12"}, {"pPIS", "1.65"}, {"pCOFINS", "7.6"},
                                {"cstPIS", "04"}, {"pImpVenda", "3"}});
  f->cbObterImpVenda->click();
  EXPECT_TRUE(f->dbepImpVenda->ReadOnlyEx());
  f->btnCalcularClick();
  // PIS 04 has no rate: it counts as 0 (and is stored as 0).
  EXPECT_EQ(Num("pPIS"), "0");
  EXPECT_EQ(Num("pImpVenda"), "19.6");
  // Unticking gives the field back to the user.
  f->cbObterImpVenda->click();
  EXPECT_FALSE(f->dbepImpVenda->ReadOnlyEx());
}

// Table of cases, each one a valid product with something changed, saved through the form's OK
// button. What counts is the first message, the tab brought to the front, the control focused and
// whether a row was stored.
TEST_F(Produtos, SaveChecksRunInOrderAndStopAtTheFirst) {
  // Holds the barcode that the second case tries to use again.
  Produto(50, "OUTRO", "10", "codBarras", "'7891000100103'");
  // The values replace those of the valid product. A setting's key is either "group/key" or a bare
  // key of InfoGeral. An empty message means the save must succeed; an empty tab or control name
  // means that it is not checked.
  struct Caso {
    const char* nome;
    QList<QPair<QString, QVariant>> valores;
    QList<QPair<const char*, const char*>> configuracoes;
    const char* mensagem;  // "" saved
    const char* aba;
    const char* foco;
  };
  // A sale of 0 is also below the acquisition of 10, so its message proves which check comes
  // first. Around the acquisition, 9.99 is refused and exactly 10 passes. With SPED off, the
  // purchase price and the tax situations may all be absent.
  const std::vector<Caso> casos = {
      {"no name", {{"nome", QVariant()}}, {}, "Informe o nome do produto.", "Geral", "dbeNome"},
      {"another product's barcode", {{"codBarras", "7891000100103"}}, {}, "Código de barras já cadastrado.", "", ""},
      {"no group", {{"grupo", QVariant()}}, {}, "Selecione um Grupo de Produtos.", "Geral", "BitBtn1"},
      {"no NCM", {{"ncm", QVariant()}}, {}, "Selecione um NCM.", "Geral", "btnNcmCnae"},
      {"a service needs no NCM", {{"ncm", QVariant()}, {"tipo", "S"}}, {}, "", "", ""},
      {"purchase 0", {{"valCompra", "0"}, {"valAquisicao", "0"}}, {}, "O valor de compra deve ser MAIOR que zero.",
       "Geral", "dbeValCompra"},
      {"sale 0", {{"valVenda", "0"}}, {}, "O valor de venda deve ser MAIOR que zero.", "Geral", "dbeValVenda"},
      {"sale a cent below acquisition", {{"valVenda", "9.99"}}, {},
       "O valor de venda deve ser MAIOR que o valor da aquisição.", "Geral", "dbeValVenda"},
      {"sale equal to acquisition", {{"valVenda", "10"}}, {}, "", "", ""},
      {"no purchase CST", {{"cstPISEnt", QVariant()}}, {}, "Informe o CST do PIS de entrada.", "Imp. Entrada",
       "cbCstPisEntrada"},
      {"no sale CST", {{"cstCOFINS", QVariant()}}, {}, "Informe o CST do COFINS de venda.", "Imp. Saída",
       "cbCstCofinsSaida"},
      {"without SPED, purchase 0 and no CSTs",
       {{"valCompra", "0"}, {"valAquisicao", "0"}, {"cstICMS", QVariant()}, {"cstPIS", QVariant()},
        {"cstCOFINS", QVariant()}, {"cstICMSEnt", QVariant()}, {"cstPISEnt", QVariant()}, {"cstCOFINSEnt", QVariant()}},
       {{"ObrigadoSPEDA", "False"}}, "", "", ""},
      {"NFC-e on without CFOP", {}, {{"NFCE/ativado", "True"}}, "Informe o CFOP para NFC-e/CF-e", "Imp. Saída", "btnCfop"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Sql("ROLLBACK");  // the settings a refused save wrote
    // Settings of an earlier case must not reach the next one: with ObrigadoSPEDA still False, the
    // checks on purchase price and CST would be skipped.
    Exec("DELETE FROM configuracoes WHERE grupo IN ('INFOGERAL', 'NFCE')");
    for (const auto& [chave, valor] : c.configuracoes) {
      const QString k = QString::fromLatin1(chave);
      if (k.contains('/')) Config(k.section('/', 0, 0), k.section('/', 1), valor);
      else Config("InfoGeral", k, valor);
    }
    TfchProdutos* f = NovoValido(c.valores);
    ASSERT_NE(f, nullptr);
    // Cleared after the form is open, so the first message recorded belongs to the save.
    hook->clear();
    hook->Answer(IDNO);  // no second product
    f->BtnOk->click();
    Processar();
    // A successful save closes the form and leaves one row. The row is deleted because later cases
    // count products of the same name and expect 0 or 1.
    if (QString::fromUtf8(c.mensagem).isEmpty()) {
      EXPECT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join('|').toStdString();
      EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE nome = 'CERVEJA LATA'"), QStringList{"1"});
      Exec("DELETE FROM produtos WHERE nome = 'CERVEJA LATA'");
      continue;
    }
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_EQ(hook->texts().first(), QString::fromUtf8(c.mensagem));
    if (*c.aba) EXPECT_EQ(f->PageControl1->tabText(f->PageControl1->currentIndex()), QString::fromUtf8(c.aba));
    // A combo box drops its list when it takes the focus: only the other controls are checked here.
    if (*c.foco && QString::fromLatin1(c.foco).left(2) != "cb" && QApplication::focusWidget())
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.foco));
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE nome = 'CERVEJA LATA'"), QStringList{"0"});
    // The refused record is still being edited in the shared dataset. It is dropped here before
    // the form closes, so that the next case can start a new one.
    consultas->zqProdutos->Cancel();
    f->close();
    Processar();
  }
}

// Takes one product through the three choices of cbProducao: own production needs component rows,
// a kit needs kit rows, and the last choice needs neither.
TEST_F(Produtos, OwnProductionAndKitsNeedTheirRowsAndTheOwnBarcodeIsNoDuplicate) {
  Produto(60, "CERVEJA LATA", "20", "codBarras, ncm, valCompra, valAquisicao, un, cstICMS, cstPIS, cstCOFINS, "
          "cstICMSEnt, cstPISEnt, cstCOFINSEnt",
          "'7891000100110', '22030000', 10, 10, 'UN', '000', '01', '01', '000', '50', '50'");
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 60");
  TfchProdutos* f = Ficha(60);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsComposicao)));
  EXPECT_FALSE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsKit)));
  hook->clear();
  // Leaving the barcode field searches for the code in the other products. The product's own row
  // holds the same code and must not count as a duplicate.
  f->DBEditEx3Exit();
  EXPECT_TRUE(hook->texts().isEmpty());  // its own barcode
  f->BtnOk->click();
  Processar();
  ASSERT_FALSE(hook->texts().isEmpty());
  EXPECT_EQ(hook->texts().first(), QStringLiteral("Cadastre os Itens da Composição!"));
  EXPECT_EQ(f->PageControl1->currentWidget(), f->tsComposicao);

  // Index 2 is the kit. Its tab appears as soon as the choice changes, and the save now asks for
  // kit items instead of components.
  f->cbProducao->setCurrentIndex(2);
  EXPECT_TRUE(f->PageControl1->isTabVisible(f->PageControl1->indexOf(f->tsKit)));
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts().first(), QStringLiteral("Cadastre os Itens do Kit!"));

  // Index 1 is stored as T. With no rows demanded, the same product that was refused twice is
  // saved.
  f->cbProducao->setCurrentIndex(1);
  hook->clear();
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join('|').toStdString();
  EXPECT_EQ(Valor("SELECT tpManufatura FROM produtos WHERE idProduto = 60"), "T");
}

// A reader's code read into Val. Venda is no price and its Enter saves
// nothing.  A save the server refuses (a margin past its column) is rolled
// back before its refusal, which is in Portuguese: no row of the product
// stays locked for another station, and the form keeps what was typed.
TEST_F(Produtos, AReadCodeIsNoPriceAndAFailedSaveLeavesNoRowLocked) {
  Produto(61, "CERVEJA LATA", "20", "ncm, valCompra, valAquisicao, un, cstICMS, cstPIS, cstCOFINS, "
          "cstICMSEnt, cstPISEnt, cstCOFINSEnt",
          "'22030000', 10, 10, 'UN', '000', '01', '01', '000', '50', '50'");
  TfchProdutos* f = Ficha(61);
  ASSERT_NE(f, nullptr);
  TDBEditEx* venda = f->dbeValVenda;
  // Focused and selected, as when a user enters the field, so digits accepted as a price would
  // replace the 20.
  venda->setFocus();
  venda->selectAll();
  const QString antes = venda->text();
  hook->clear();
  // Thirteen digits and an Enter, sent as key presses like a barcode reader's. The form must stay
  // open with the old text in the field, and the stored price must still be 20.
  teclado::Digitar(venda, QStringLiteral("7891234567895"), teclado::TModo::LinhaPrincipal);
  teclado::Enter(venda, teclado::TModo::LinhaPrincipal);
  Processar();
  ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), f) << hook->texts().join('|').toStdString();
  EXPECT_EQ(venda->text(), antes);
  EXPECT_EQ(EditEx::TextoParaNumero(Valor("SELECT valVenda FROM produtos WHERE idProduto = 61")), 20.0);

  // The margin past what its column holds reaches the server.
  f->dbeNome->setText(QStringLiteral("CERVEJA LONG NECK"));
  f->dbepComissao->setText(QStringLiteral("1234567"));
  hook->clear();
  // Answers Yes to whatever the save asks, so that the attempt goes on as far as the server.
  hook->Answer(IDYES);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Aberta<TfchProdutos>("TfchProdutos"), f);
  ASSERT_FALSE(hook->texts().isEmpty());
  EXPECT_FALSE(hook->texts().join('|').contains(QStringLiteral("Out of range"))) << hook->texts().join('|').toStdString();
  // Another station writes the product at once.
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("produtos_outra_estacao"), db().name());
  // A row still locked then fails after one second, instead of holding the test for the server's
  // much longer default wait.
  testsupport::Exec(outra, "SET SESSION innodb_lock_wait_timeout = 1");
  QSqlQuery q(outra);
  EXPECT_TRUE(q.exec(QStringLiteral("UPDATE produtos SET nome = 'OUTRA' WHERE idProduto = 61"))) << q.lastError().text().toStdString();
  q.exec(QStringLiteral("ROLLBACK"));
  // Qt expects no query or handle to use a connection when it is removed by name, so the query
  // goes first, then the handle, then the name.
  q = QSqlQuery();
  outra.close();
  outra = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("produtos_outra_estacao"));
  EXPECT_EQ(f->dbeNome->text(), QStringLiteral("CERVEJA LONG NECK"));
  hook->Answer(IDYES);
  f->BtnCancel->click();
  Processar();
}

// A save the server refuses (a margin past what its column holds) inside the
// form's own work - the record posted ahead of a barcode, of the price
// tables, or by Salvar - leaves the product's row free for another station
// while the refusal is on the screen, and again once the form is left with
// "Cancelar" and "sair sem salvar".  The other station waits a second at most.
TEST_F(Produtos, AProductSaveTheServerRefusedLeavesItsRowFreeForAnotherStation) {
  Produto(62, "CERVEJA LATA", "20", "ncm, valCompra, valAquisicao, un, cstICMS, cstPIS, cstCOFINS, "
          "cstICMSEnt, cstPISEnt, cstCOFINSEnt, pLucro",
          "'22030000', 10, 10, 'UN', '000', '01', '01', '000', '50', '50', 100");
  // One second connection serves every path below. It plays the other station, and its short lock
  // wait turns a row left locked into an error text.
  QSqlDatabase outra = testsupport::OpenConnection(QStringLiteral("produtos_outra_estacao"), db().name());
  testsupport::Exec(outra, "SET SESSION innodb_lock_wait_timeout = 1");
  // What the other station gets when it writes the product ("" when it could).
  auto escreverNaOutra = [&outra](const char* nome) {
    QSqlQuery q(outra);
    const bool ok = q.exec(QStringLiteral("UPDATE produtos SET referencia = '%1' WHERE idProduto = 62").arg(QLatin1String(nome)));
    return ok ? std::string() : q.lastError().text().toStdString();
  };
  struct Caminho {
    const char* nome;
    std::function<void(TfchProdutos*)> salvar;
  };
  // Three buttons that post the record. The first two do so ahead of their own work, so a refusal
  // there comes outside the ordinary save.
  const Caminho caminhos[] = {
      {"a barcode added", [](TfchProdutos* f) { f->btnAddBarras->click(); }},
      {"the price tables generated", [](TfchProdutos* f) { f->btnGerarTabelasPrecos->click(); }},
      {"Salvar", [](TfchProdutos* f) { f->BtnOk->click(); }},
  };
  for (const Caminho& c : caminhos) {
    SCOPED_TRACE(c.nome);
    TfchProdutos* f = Ficha(62);
    ASSERT_NE(f, nullptr);
    f->dbeNome->setText(QStringLiteral("CERVEJA LONG NECK"));
    // The name is typed in its control, while the margin goes straight into the record with more
    // digits than its column takes.
    Definir({{"pLucro", "1234567"}});
    hook->clear();
    hook->Answer(IDYES);
    c.salvar(f);
    Processar();
    ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), f) << hook->texts().join('|').toStdString();
    ASSERT_FALSE(hook->texts().isEmpty());
    EXPECT_FALSE(hook->texts().join('|').contains(QStringLiteral("Out of range"))) << hook->texts().join('|').toStdString();
    // Written while the form is still open after the refusal: the lock must be gone already, not
    // only when the user leaves. The typed name has to survive that rollback.
    EXPECT_EQ(escreverNaOutra("refused"), "");
    EXPECT_EQ(f->dbeNome->text(), QStringLiteral("CERVEJA LONG NECK"));
    // Left without saving.
    hook->clear();
    hook->Answer(IDYES);
    f->BtnCancel->click();
    Processar();
    EXPECT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join('|').toStdString();
    EXPECT_EQ(escreverNaOutra("left"), "");
    // The name and the margin are the stored ones, so nothing from the form got through, and the
    // reference is the one the other station wrote last.
    EXPECT_EQ(Valor("SELECT CONCAT(nome, ' ', pLucro, ' ', referencia) FROM produtos WHERE idProduto = 62"),
              QStringLiteral("CERVEJA LATA 100.000 left"));
  }
  // Work the form posted (the price tables generated from the record) and
  // then left without saving frees the row as well.
  TfchProdutos* f = Ficha(62);
  ASSERT_NE(f, nullptr);
  f->dbeNome->setText(QStringLiteral("CERVEJA LONG NECK"));
  hook->clear();
  hook->Answer(IDYES);
  // This time the margin is valid, so the post succeeds and holds the row. Cancelling has to roll
  // it back: the old name returns and the other station can write.
  f->btnGerarTabelasPrecos->click();
  Processar();
  ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), f) << hook->texts().join('|').toStdString();
  hook->Answer(IDYES);
  f->BtnCancel->click();
  Processar();
  EXPECT_EQ(escreverNaOutra("after the work"), "");
  EXPECT_EQ(Valor("SELECT CONCAT(nome, ' ', referencia) FROM produtos WHERE idProduto = 62"),
            QStringLiteral("CERVEJA LATA after the work"));
  outra.close();
  outra = QSqlDatabase();
  QSqlDatabase::removeDatabase(QStringLiteral("produtos_outra_estacao"));
}

// The internal code is 9, the product's key padded to 11 digits, and the EAN-13 check digit. It is
// written only after a Yes.
TEST_F(Produtos, GerarBuildsTheInternalEanFromTheKeySavingANewProductFirst) {
  Produto(123, "PRODUTO 123");
  TfchProdutos* f = Ficha(123);
  hook->Answer(IDNO);
  f->BitBtn3Click();
  EXPECT_TRUE(Campo("codBarras").isEmpty());
  hook->Answer(IDYES);
  f->BitBtn3Click();
  // For key 123 the first twelve digits are 900000000123. Weighted 1 and 3 in turn they give 9 + 3
  // + 2 + 9 = 23, so the check digit is 7.
  EXPECT_EQ(Campo("codBarras"), "9000000001237");
  consultas->zqProdutos->Cancel();
  f->close();
  Processar();

  // A product never saved takes its key first, so it does not get 9000000000001.
  f = NovoValido();
  hook->Answer(IDYES);
  f->BitBtn3Click();
  const QString id = Campo("idProduto");
  ASSERT_FALSE(id.isEmpty());
  // The new key is not known beforehand, so the expected code is built from the one the record
  // received.
  const QString base = "9" + id.rightJustified(11, '0');
  EXPECT_EQ(Campo("codBarras"), base + DigitoEAN13(base));
  // This is what a key of 0 would give, a code shared by every product not yet saved.
  EXPECT_NE(Campo("codBarras"), "9000000000001");
}

// Goes through the lists and rate boxes of the regular regime, the printer's rate codes and a
// save, then repeats the lists and the codes under Simples Nacional.
TEST_F(Produtos, TaxListsAndRateBoxesFollowTheRegimeAndTheSituation) {
  TfchProdutos* f = NovoValido({{"cstICMS", "102"}});
  // The regular regime offers the three-digit CST list for ICMS and no PIS 99, and the field for
  // the Simples rate is disabled.
  ASSERT_EQ(f->cbCstIcmsSaida->count(), 10);
  EXPECT_EQ(f->cbCstIcmsSaida->itemText(0).left(5), "[000]");
  EXPECT_EQ(f->cbCstPisSaida->findText("[99] Outras Operações"), -1);
  EXPECT_FALSE(f->DBEditExSN->isEnabled());
  // A CSOSN stored under the regular regime shows the default "[041]", and saving writes it.
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[041]");

  // Sales 060: every ICMS and ST rate read-only; purchase 060: ST editable.
  f->cbCstIcmsSaida->setCurrentIndex(f->cbCstIcmsSaida->findText("[060]", Qt::MatchStartsWith));
  // Situation 060 locks the ST rates on the sales side only. On the purchase side further down,
  // just the two ICMS boxes are locked.
  for (TDBEditEx* e : {f->dbeIcmsSaida, f->dbeRedIcmsSaida, f->dbeIcmsSTSaida, f->dbeAgrIcmsSTSaida, f->dbeRedIcmsSTSaida})
    EXPECT_TRUE(e->ReadOnlyEx()) << e->objectName().toStdString();
  f->cbCstIcmsEntrada->setCurrentIndex(f->cbCstIcmsEntrada->findText("[060]", Qt::MatchStartsWith));
  EXPECT_TRUE(f->dbeIcmsEntrada->ReadOnlyEx());
  EXPECT_TRUE(f->dbeRedIcmsEntrada->ReadOnlyEx());
  EXPECT_FALSE(f->dbeIcmsSTEntrada->ReadOnlyEx());
  // PIS of sales 04: no rate, nature button on; 01: rate, button off.
  f->cbCstPisSaida->setCurrentIndex(f->cbCstPisSaida->findText("[04]", Qt::MatchStartsWith));
  EXPECT_TRUE(f->dbePisSaida->ReadOnlyEx());
  EXPECT_TRUE(f->btnPIS->isEnabled());
  f->cbCstPisSaida->setCurrentIndex(f->cbCstPisSaida->findText("[01]", Qt::MatchStartsWith));
  EXPECT_FALSE(f->dbePisSaida->ReadOnlyEx());
  EXPECT_FALSE(f->btnPIS->isEnabled());

  // Rate codes of the fiscal printer.
  Exec("INSERT INTO aliquotas (codAliquota, descricao) VALUES ('T1800', 'ICMS 18%'), ('F1', 'SUBSTITUICAO')");
  // The code sets both the situation and the rate: T1800 gives 000 with 18 %, and F1 gives 060
  // with the rate back at 0.
  f->AplicarCodAliquota("T1800");
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[000]");
  EXPECT_EQ(Num("pICMS"), "18");
  f->AplicarCodAliquota("F1");
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[060]");
  EXPECT_EQ(Num("pICMS"), "0");

  // Saving 060 on sales zeroes its five rates; the purchase values stay as typed.
  Exec("INSERT INTO cest (codNcm, codCest, descricao) VALUES ('9999', '0000000', 'OUTRO')");
  // All five sales rates start above zero, so each 0 read back comes from the save. The CEST row
  // just inserted keeps the table from being empty, which would stop an ST situation; its NCM 9999
  // does not fit the product, so no CEST is asked for.
  Definir({{"pICMS", "17"}, {"pRedICMS", "5"}, {"pICMSST", "18"}, {"pAgrICMSST", "40"}, {"pRedICMSST", "2"},
           {"pICMSSTEnt", "18"}, {"pICMSEnt", "7"}});
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join('|').toStdString();
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('/', cstICMS, pICMS + 0e0, pRedICMS + 0e0, pICMSST + 0e0, pAgrICMSST + 0e0, "
                   "pRedICMSST + 0e0, cstICMSEnt, pICMSSTEnt + 0e0, pICMSEnt + 0e0) FROM produtos WHERE nome = 'CERVEJA LATA'"),
            QStringList{"060/0/0/0/0/0/060/18/7"});

  // The Simples Nacional lists.
  Empresa.CRT = 1;
  // The form is opened anew after the regime changed. The same printer codes now lead to Simples
  // situations: T1800 to 101 and F1 to 500.
  f = NovoValido({{"nome", "OUTRA"}});
  EXPECT_EQ(f->cbCstIcmsSaida->itemText(0).left(5), "[101]");
  EXPECT_NE(f->cbCstPisSaida->findText("[99] Outras Operações"), -1);
  EXPECT_TRUE(f->DBEditExSN->isEnabled());
  f->AplicarCodAliquota("T1800");
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[101]");
  EXPECT_EQ(f->lblIcmsSaida->text(), "% ICMS SN");
  f->AplicarCodAliquota("F1");
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[500]");
}

// Registers a product sold by weight from start to finish: the unit sets the scale mark and the
// weight, the NCM brings the taxes, and the row stored is compared.
TEST_F(Produtos, AKgProductWithItsNcmTaxesIsRegisteredAndFound) {
  Exec("INSERT INTO impostos (codNcm, operacao, cstICMS, pICMS, cstPIS, cstCOFINS) VALUES "
       "('10063021', 'E', '000', 7, '50', '50'), ('10063021', 'S', '000', 7, '01', '01')");
  TfchProdutos* f = NovoValido({{"nome", "ARROZ A GRANEL"}, {"pesoLiquido", "0"}});
  // KG ticks the scale box and locks it, and turns the net weight of 0 into 1. Going back to UN
  // only unlocks the box; the tick stays until the user removes it.
  f->cbUnidade->setCurrentIndex(f->cbUnidade->findText("[KG] QUILOGRAMA"));
  EXPECT_TRUE(f->cbCargaBalanca->isChecked());
  EXPECT_FALSE(f->cbCargaBalanca->isEnabled());
  EXPECT_EQ(Num("pesoLiquido"), "1");
  f->cbUnidade->setCurrentIndex(f->cbUnidade->findText("[UN] UNIDADE"));
  EXPECT_TRUE(f->cbCargaBalanca->isEnabled());
  EXPECT_TRUE(f->cbCargaBalanca->isChecked());
  f->cbUnidade->setCurrentIndex(f->cbUnidade->findText("[KG] QUILOGRAMA"));
  // Fills both tax tabs from the two rows inserted above, E for purchases and S for sales; the 7 %
  // and the purchase PIS 50 read back below come from them.
  f->AplicarNCM("10063021");
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join('|').toStdString();
  // Typed by a person: not one the system made ("automatico"), so the list shows it.
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('/', un, cargaBalanca, ncm, cstICMS, pICMS + 0e0, cstPISEnt, automatico) FROM "
                   "produtos WHERE nome = 'ARROZ A GRANEL'"),
            QStringList{"KG/S/10063021/000/7/50/N"});
}

// An NCM may have default taxes for one operation only. The side without a row must keep what the
// product already had.
TEST_F(Produtos, AnNcmWithOnlyASalesRowFillsOnlyTheSalesTab) {
  Exec("INSERT INTO impostos (codNcm, operacao, cstICMS, pICMS, cstPIS, pPIS, cstCOFINS, pCOFINS, cstIPI, pIPI, "
       "idNatReceitaPIS, natReceitaPIS) VALUES ('10063021', 'S', '020', 7, '06', 0, '06', 0, '53', 0, 12, '101')");
  // A purchase rate of 4 that matches no default, so it would be seen to change if the purchase
  // tab were filled or cleared.
  TfchProdutos* f = NovoValido({{"pICMSEnt", "4"}});
  f->AplicarNCM("10063021");
  EXPECT_EQ(Campo("ncm"), "10063021");
  EXPECT_EQ(f->cbCstIcmsSaida->currentText().left(5), "[020]");
  EXPECT_EQ(Num("pICMS"), "7");
  EXPECT_EQ(Campo("natReceitaPIS"), "101");
  EXPECT_EQ(f->cbCstPisSaida->currentText().left(4), "[06]");
  EXPECT_EQ(f->cbCstIcmsEntrada->currentText().left(5), "[000]");
  EXPECT_EQ(Num("pICMSEnt"), "4");
}

// Checks the validation first with an empty CEST table, then with rows, and last the lookup that
// fills the field.
TEST_F(Produtos, TheCestIsRequiredOnlyForStSituationsWithACestRowOfTheNcm) {
  // An empty CEST table stops an ST situation at once.
  TfchProdutos* f = NovoValido({{"cstICMS", "010"}});
  hook->clear();
  EXPECT_FALSE(f->ValidarFicha());
  EXPECT_EQ(hook->texts().first(), "A tabela de CEST está vazia, contate o suporte técnico.");
  // One row for the prefix 2203 of the product's NCM and one for an unrelated NCM, which the
  // lookup must leave out.
  Exec("INSERT INTO cest (codNcm, codCest, descricao) VALUES ('2203', '0302100', 'CERVEJA'), ('9999', '0000000', 'X')");
  struct Caso {
    const char* cst;
    const char* cest;
    bool ok;
  };
  // Among these situations only 010 involves ST, so only there does an empty CEST stop the
  // product.
  for (const Caso& c : {Caso{"020", "", true}, Caso{"010", "", false}, Caso{"010", "0302100", true}, Caso{"000", "", true}}) {
    SCOPED_TRACE(c.cst);
    // An empty text in the table becomes a null field. The record is changed behind the form, so
    // CarregarFicha has to bring the controls up to date before the validation reads them.
    Definir({{"cstICMS", c.cst}, {"cest", *c.cest ? QVariant(c.cest) : QVariant()}});
    f->CarregarFicha();
    hook->clear();
    EXPECT_EQ(f->ValidarFicha(), c.ok) << hook->texts().join('|').toStdString();
    if (!c.ok) EXPECT_EQ(hook->texts().first(), "Informe o código CEST");
  }
  // The CEST lookup offers the rows of the NCM's prefixes only, with the NCM as a bound value.
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 1);
    lst->done(QDialog::Accepted);
  });
  // Emptied first, so the code found afterwards can only come from the row accepted in the lookup.
  Definir({{"cest", QVariant()}});
  f->SelecionarCEST();
  Processar();
  EXPECT_EQ(Campo("cest"), "0302100");
}

// The quantity stored includes the loss: 2 typed with a loss of 0.5 is kept as 2.5, and qtdeCalc
// takes the loss off again to show 2.
TEST_F(Produtos, AComponentStoresItsLossInTheQuantity) {
  // A round cost of 100.000 (2,5 of 40.000), read as stored.
  Produto(10, "MALTE", "5", "valAquisicao", "40000");
  Produto(11, "CERVEJA ARTESANAL", "30", "valCompra, valAquisicao, ncm, un, cstICMS, cstPIS, cstCOFINS, cstICMSEnt, "
          "cstPISEnt, cstCOFINSEnt",
          "10, 10, '22030000', 'UN', '000', '01', '01', '000', '50', '50'");
  Exec("UPDATE produtos SET tpManufatura = 'P' WHERE idProduto = 11");
  TfchProdutos* f = Ficha(11);
  ASSERT_NE(f, nullptr);
  // Adding opens the component form, whose lookup offers bought products.
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    ASSERT_TRUE(lst->zrqAuxiliar->Locate("ID", 10));
    lst->done(QDialog::Accepted);
  });
  // The handler above must already be in place, since the lookup opens modally as part of adding a
  // component.
  f->btnAddComposicao->click();
  Processar();
  auto* c = Aberta<TfchComposicao>("TfchComposicao");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->edtProduto->text(), "MALTE") << hook->texts().join("|").toStdString();
  c->edtQuantidade->setText("2");
  c->edtPerda->setText("0,5");
  // Declines the question asked after a component is saved, so the component form closes instead
  // of starting another.
  hook->Answer(IDNO);
  c->BtnOk->click();
  Processar();
  consultas->zqComposicao->First();
  EXPECT_EQ(consultas->zqComposicao->FieldByName("qtdeCalc").AsFloat(), 2.0);
  // The cost uses the quantity with its loss: 2.5 x 40000 = 100000. With the 2 typed it would be
  // 80000.
  f->CalcularTotalComposicao();
  EXPECT_EQ(f->lblCustoComposicao->text(), "Custo total: 100000,00");
  // The component is stored with the product.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM composicao"), QStringList{"0"});
  f->BtnOk->click();
  Processar();
  ASSERT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr) << hook->texts().join("|").toStdString();
  // Only saving the product makes the line visible to the reading connection, with the total
  // quantity and the loss side by side.
  EXPECT_EQ(Linhas("SELECT CONCAT(idComposto, ':', idComponente, '=', qtde + 0e0, '/', perda + 0e0) FROM composicao"),
            QStringList{"11:10=2.5/0.5"});
}

TEST_F(Produtos, MoneyShowsTwoPlacesAndAValueWithMorePlacesIsShownWhole) {
  Produto(12, "SABAO", "14.9", "valCompra, valAquisicao", "6.5, 0.125");
  TfchProdutos* f = Ficha(12);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->dbeValVenda->text(), "14,90");
  EXPECT_EQ(f->DBEditEx16->text(), "14,90");
  EXPECT_EQ(f->dbeValCompra->text(), "6,50");
  EXPECT_EQ(f->dbeValAquisicao->text(), "0,125");
  // Shown that way, nothing was written back.
  f->Campos->Gravar();
  // Gravar passes the texts back to the record. If "14,90" counted as different from 14.9, merely
  // opening a product would mark it as changed.
  EXPECT_FALSE(consultas->zqProdutos->Modified());
}

// Choosing an NCM writes to the record while other fields hold text not saved yet. That text must
// not be replaced by the record's older values.
TEST_F(Produtos, PickingTheNcmKeepsTheNameAndPricesTypedBeforeIt) {
  Exec("INSERT INTO ncm (codNcm, descricao) VALUES ('34011190', 'SABOES')");
  TfchProdutos* f = NovoValido();
  // Set in the controls only, without leaving the fields, which is the state most easily lost when
  // the form is refreshed.
  f->dbeNome->setText("SABAO EM PEDRA");
  f->dbeValVenda->setText("4,50");
  f->dbeValCompra->setText("2,10");
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    ASSERT_TRUE(lst->zrqAuxiliar->Locate("NCM", "34011190"));
    lst->done(QDialog::Accepted);
  });
  f->btnNcmCnae->click();
  Processar();
  EXPECT_EQ(Campo("ncm"), "34011190");
  EXPECT_EQ(f->dbeNome->text(), "SABAO EM PEDRA");
  EXPECT_EQ(f->dbeValVenda->text(), "4,50") << Num("valVenda").toStdString() << " " << f->DBEditEx16->text().toStdString();
  EXPECT_EQ(f->dbeValCompra->text(), "2,10");
}

// A kit item needs the key of its kit, so the new product is posted before it is saved for good.
// Both rows live in the form's open transaction until the user decides.
TEST_F(Produtos, ANewKitTakesItsKeyAndCancellingItRollsBackTheKitAndItsComponents) {
  Produto(10, "SABONETE", "3", "valAquisicao", "1");
  TfchProdutos* f = NovoValido({{"nome", "KIT BANHO"}});
  f->cbProducao->setCurrentIndex(2);  // kit
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    ASSERT_TRUE(lst->zrqAuxiliar->Locate("ID", 10));
    lst->done(QDialog::Accepted);
  });
  // Adding the item is what gives the unsaved kit its key, read from the record further down.
  f->btnAddKit->click();
  Processar();
  auto* c = Aberta<TfchComposicao>("TfchComposicao");
  ASSERT_NE(c, nullptr) << hook->texts().join("|").toStdString();
  c->edtQuantidade->setText("2");
  hook->Answer(IDNO);  // no other component
  c->BtnOk->click();
  Processar();
  ASSERT_EQ(Aberta<TfchComposicao>("TfchComposicao"), nullptr) << hook->texts().join("|").toStdString();
  const QString id = Campo("idProduto");
  ASSERT_FALSE(id.isEmpty());
  // The component line carries the kit's key, on the form's own work: no other station sees it yet.
  {
    // Read on the form's own connection, where the pending rows are visible. The count that
    // follows uses another connection and still finds no kit.
    QSqlQuery q(App());
    ASSERT_TRUE(q.exec("SELECT CONCAT(idComposto, ':', idComponente) FROM composicao") && q.next());
    EXPECT_EQ(q.value(0).toString(), id + ":10");
  }
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE nome = 'KIT BANHO'"), QStringList{"0"});

  // A screen that commits meanwhile does not take the kit with it.
  EXPECT_FALSE(FormBase::TTransacaoTela::Livre(App(), nullptr));
  hook->clear();
  f->BtnCancel->click();
  Processar();
  EXPECT_EQ(Aberta<TfchProdutos>("TfchProdutos"), nullptr);
  // A commit after the cancel would make permanent anything still pending, so the two zeros show
  // that the kit and its component were really rolled back.
  Sql("COMMIT");
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos WHERE nome = 'KIT BANHO'"), QStringList{"0"});
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM composicao"), QStringList{"0"});
}

// The copy takes the columns of the product row except the barcode, which has to stay unique, and
// leaves the rows of other tables behind.
TEST_F(Produtos, DuplicatingCopiesOnlyTheProductRowWithoutItsBarcode) {
  Produto(70, "CERVEJA LATA", "20", "codBarras, ncm, valCompra, valAquisicao, un, cstICMS, cstPIS, cstCOFINS, "
          "cstICMSEnt, cstPISEnt, cstCOFINSEnt",
          "'7891000100110', '22030000', 10, 10, 'UN', '000', '01', '01', '000', '50', '50'");
  // An additional barcode kept in its own table, to show that the duplication does not copy it.
  Exec("INSERT INTO produtos_barras (idProdutoBarra, idProduto, codBarras) VALUES (1, 70, 'EXTRA')");
  TfchProdutos* f = Ficha(70);
  ASSERT_NE(f, nullptr);
  hook->Answer(IDYES);
  f->cxbDuplicarProduto->click();
  Processar();
  EXPECT_EQ(hook->texts().last(), "Produto duplicado com sucesso.");
  // The first part of each line is 0 for the original and 1 for the copy, whose key is higher.
  // IFNULL is needed because CONCAT gives NULL as soon as one part is NULL.
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto > 70, ':', IFNULL(codBarras, ''), ':', valVenda + 0e0, ':', dtCadastro = "
                   "CURDATE()) FROM produtos WHERE nome = 'CERVEJA LATA' ORDER BY idProduto"),
            (QStringList{"0:7891000100110:20:1", "1::20:1"}));
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM produtos_barras"), QStringList{"1"});
}

// Four products that differ in status, group, automatic mark and stock, so each filter setting
// gives a count of its own.
TEST_F(Produtos, TheListFiltersByBoundGroupAndStatusAndMarksLowStockInRed) {
  Produto(1, "ARROZ", "10");
  Produto(2, "FEIJAO", "10");
  Produto(3, "SABAO", "10");
  Produto(4, "AUTOMATICO", "10");
  Exec("UPDATE produtos SET automatico = 'N' WHERE idProduto IN (1, 3)");
  Exec("UPDATE produtos SET automatico = NULL WHERE idProduto = 2");  // stored before the mark was written
  Exec("UPDATE produtos SET automatico = 'S' WHERE idProduto = 4");
  Exec("UPDATE produtos SET status = 'I', idgrupoProduto = 3 WHERE idProduto = 3");
  // With a minimum of 5 for all, product 1 has 2 in stock, product 2 exactly 5 and product 3 no
  // stock row at all.
  Exec("UPDATE produtos SET EstoqueMin = 5");
  Exec("UPDATE produtos_estoque SET estoque = 2 WHERE idProduto = 1");
  Exec("UPDATE produtos_estoque SET estoque = 5 WHERE idProduto = 2");
  Exec("DELETE FROM produtos_estoque WHERE idProduto = 3");
  auto* l = Abrir<TlstProtudos>("TlstProtudos");
  ASSERT_NE(l, nullptr);
  TQuery* q = consultas->zqProdutos;
  // Products 1 and 2. Product 3 is inactive and product 4 was made by the system; a NULL mark, as
  // on product 2, counts as registered by hand.
  EXPECT_EQ(q->RecordCount(), 2);  // active, registered by hand
  l->cbStatus->setCurrentIndex(0);
  // Index 0 lifts the status filter and brings back the inactive product, but not the automatic
  // one.
  EXPECT_EQ(q->RecordCount(), 3);
  l->cbGrupo->setCurrentIndex(l->cbGrupo->findText("[3]  COZINHA"));
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName("nome").AsString(), "SABAO");
  l->cbGrupo->setCurrentIndex(0);
  // The red mark: stock 2 under 5 yes; 5 of 5 and no stock row no.
  l->cbStatus->setCurrentIndex(0);
  for (const auto& [id, vermelho] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, false}}) {
    ASSERT_TRUE(q->Locate("idProduto", id));
    // RecNo counts from 1 and the rows of the grid from 0, hence the subtraction.
    EXPECT_EQ(l->EstoqueAbaixoDoMinimo(q->RecNo() - 1), vermelho) << id;
  }
  // Round figures of 100.000 up, read as stored: 100.000 and 1.000.000 are over 99.999.
  Exec("UPDATE produtos SET EstoqueMin = 99999");
  Exec("UPDATE produtos_estoque SET estoque = 100000 WHERE idProduto = 1");
  Exec("UPDATE produtos_estoque SET estoque = 1000000 WHERE idProduto = 2");
  // Going to another status and back makes the list run its query again; the stock changed
  // directly in the database would not be seen otherwise.
  l->cbStatus->setCurrentIndex(1);
  l->cbStatus->setCurrentIndex(0);
  for (const auto& [id, vermelho] : {std::pair{1, false}, std::pair{2, false}}) {
    ASSERT_TRUE(q->Locate("idProduto", id));
    EXPECT_EQ(l->EstoqueAbaixoDoMinimo(q->RecNo() - 1), vermelho) << id;
  }
  EXPECT_FALSE(l->btnGerarCompras->isEnabled());  // the purchase generation is not registered
}

// The button depends on whether a screen is registered under the name. It is registered before the
// list opens, and a plain form stands in for the real one.
TEST_F(Produtos, GerarComprasOpensThePurchaseGenerationOnceItIsRegistered) {
  // The stock screens register the generation under this name.
  mdi->Registrar("TfrmGeracaoCompras", [] {
    auto* w = new TFormBase;
    w->setWindowTitle(QString::fromUtf8("Geração de pedidos de Compras"));
    return w;
  });
  auto* l = Abrir<TlstProtudos>("TlstProtudos");
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->btnGerarCompras->isEnabled());
  l->btnGerarCompras->click();
  Processar();
  // Found under the registered name, so the click opened the form through the registry.
  EXPECT_NE(mdi->FindForm("TfrmGeracaoCompras"), nullptr);
}

}  // namespace
