// The adjustment of a price table: generating it for every product (twice
// adds nothing; each row its own key), the products' own values by group,
// the import from another table, the percentage and the minimum quantity;
// and the price-range record's checks.
#include "testsupport/ProdutosTeste.h"
#include "registers/forms/UTabelaPrecos.h"

#include "core/UQuery.h"
#include "shell/forms/UlstAuxiliar.h"
#include "shell/forms/FormsBaseTeste.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

using formsteste::QuandoModal;

// Prepares three products and two price tables with no prices in them. Each test fills the prices
// itself, through the dialog or directly.
class TabelaPrecos : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so without this line the
    // inserts would run against a database that is not ready.
    if (HasFatalFailure()) return;
    Produto(1, QStringLiteral("ARROZ"), "10");
    Produto(2, QStringLiteral("FEIJAO"), "20");
    Produto(3, QStringLiteral("SABAO"), "30");
    // Product 3 is alone in group 3 and inactive. It shows both that a group restricts the update
    // and that inactive products still get a price.
    Exec("UPDATE produtos SET idgrupoProduto = 3, status = 'I' WHERE idProduto = 3");
    Exec("INSERT INTO tabela_precos (idTabelaPreco, nome, status) VALUES (5, 'ATACADO', 'A'), (6, 'OUTRA', 'A')");
  }
  // Builds the dialog without showing it, so FormShow is called by hand, after the key and name it
  // displays are set.
  std::unique_ptr<TfrmGerencialTabelaPrecos> Ajuste() {
    auto f = std::make_unique<TfrmGerencialTabelaPrecos>(nullptr, connection());
    f->IdGrupo = QStringLiteral("5");
    f->Descricao = QStringLiteral("ATACADO");
    f->FormShow();
    return f;
  }
  // One text per product, such as "1=10.000/0": product, price with three decimals, then minimum
  // quantity.
  QStringList Precos(int tabela = 5) {
    return Linhas(QStringLiteral("SELECT CONCAT(idProduto, '=', valVenda, '/', qtde) FROM precos WHERE "
                                 "idTabelaPreco = %1 ORDER BY idProduto")
                      .arg(tabela));
  }
  testsupport::DialogHook hook;
};

TEST_F(TabelaPrecos, GerarParaTodosUmaVezComChavesProprias) {
  auto f = Ajuste();
  EXPECT_EQ(f->cbGrupo->itemText(0), QStringLiteral("- Todos"));
  EXPECT_EQ(f->cbGrupo->itemText(1), QStringLiteral("[3] COZINHA"));  // by description
  // The refusal comes first, while the table is still empty, so a row written despite "No" could
  // not go unnoticed.
  hook.Answer(IDNO);
  f->GerarParaTodos();
  EXPECT_TRUE(Precos().isEmpty());
  EXPECT_EQ(hook.texts().last(), QStringLiteral("Esta opção irá gerar esta tabela de preços para todos os produtos."
                                                "\r\n\r\nDeseja continuar?"));
  hook.Answer(IDYES);
  f->GerarParaTodos();
  EXPECT_EQ(Precos(), (QStringList{"1=10.000/0", "2=20.000/0", "3=30.000/0"}));  // inactive products too
  // Three distinct keys for three rows show that each insert drew its own.
  EXPECT_EQ(Linhas("SELECT COUNT(DISTINCT idPreco) FROM precos"), QStringList{"3"});
  hook.Answer(IDYES);
  // The second run meets a table that is already complete and must add nothing.
  f->GerarParaTodos();
  EXPECT_EQ(Precos().size(), 3);
}

TEST_F(TabelaPrecos, ValorPadraoPorGrupoImportacaoPercentualEQuantidade) {
  // The prices 1, 2 and 3 differ from the products' own 10, 20 and 30, so the result shows exactly
  // which rows were touched. Table 6 prices only product 1, which makes the import a partial one.
  Exec("INSERT INTO precos (idPreco, idTabelaPreco, idProduto, valVenda) VALUES (1, 5, 1, 1), (2, 5, 2, 2), "
       "(3, 5, 3, 3), (4, 6, 1, 7)");
  auto f = Ajuste();
  f->cbGrupo->setCurrentIndex(f->cbGrupo->findText(QStringLiteral("[3] COZINHA")));
  hook.Answer(IDYES);
  f->UsarValorPadrao();
  EXPECT_EQ(Precos(), (QStringList{"1=1.000/0", "2=2.000/0", "3=30.000/0"}));
  f->cbGrupo->setCurrentIndex(0);
  // Set up before the call, because the import blocks in its modal list until this handler accepts
  // it. No answer is queued, since the import asks no question.
  QuandoModal([](QWidget* m) {
    auto* lst = qobject_cast<TlstAuxiliar*>(m);
    ASSERT_NE(lst, nullptr);
    EXPECT_EQ(lst->zrqAuxiliar->RecordCount(), 1);  // every table but this one
    lst->done(QDialog::Accepted);
  });
  f->ImportarDeOutraTabela();
  EXPECT_EQ(Precos(), (QStringList{"1=7.000/0", "2=2.000/0", "3=30.000/0"}));  // 2 and 3 are not in table 6

  // The cases build on each other, so their order matters. Product 1 goes from 7.000 to 7.700 with
  // 10 %, to 7.8925 and so 7.893 with 2.5 %, and to 7.1037 and so 7.104 with -10 %. The last text
  // is no number and changes nothing.
  const struct {
    const char* texto;
    QStringList depois;
  } casos[] = {
      {"10", {"1=7.700/0", "2=2.200/0", "3=33.000/0"}},
      {"2,5", {"1=7.893/0", "2=2.255/0", "3=33.825/0"}},
      {"-10", {"1=7.104/0", "2=2.030/0", "3=30.443/0"}},
      {"abc", {"1=7.104/0", "2=2.030/0", "3=30.443/0"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    // With the validator gone, the outcome for a text like "abc" rests on the method's own reading
    // of it.
    f->edtPercentual->setValidator(nullptr);
    f->edtPercentual->setText(QString::fromLatin1(c.texto));
    hook.Answer(IDYES);
    f->AplicarPercentual();
    EXPECT_EQ(Precos(), c.depois);
  }
  f->edtQtdeMinima->setText(QStringLiteral("12"));
  hook.Answer(IDYES);
  f->AplicarQtdeMinima();
  EXPECT_EQ(Precos(), (QStringList{"1=7.104/12", "2=2.030/12", "3=30.443/12"}));
  // The source table of the import must come through the adjustments of table 5 unchanged.
  EXPECT_EQ(Precos(6), QStringList{"1=7.000/0"});
  f->edtQtdeMinima->setValidator(nullptr);
  // Not a whole number, so the 12 set before must remain even though the question is answered with
  // "Yes".
  f->edtQtdeMinima->setText(QStringLiteral("1,5"));
  hook.Answer(IDYES);
  f->AplicarQtdeMinima();
  EXPECT_EQ(Precos().first(), QStringLiteral("1=7.104/12"));
  // Read as typed: the point groups thousands.
  f->edtQtdeMinima->setText(QStringLiteral("1.000"));
  hook.Answer(IDYES);
  f->AplicarQtdeMinima();
  EXPECT_EQ(Precos().first(), QStringLiteral("1=7.104/1000"));
}

TEST_F(TabelaPrecos, FaixaDePrecoExigeDescricaoEPercentual) {
  TQuery q;
  q.SetConnection(connection());
  q.SetSQL(QStringLiteral("SELECT * FROM faixa_preco"));
  // The query gets only an insert statement, which is the one kind of write this test makes.
  TUpdateSQL u;
  u.InsertSQL << QStringLiteral("INSERT INTO faixa_preco (descricao, percentual) VALUES (:descricao, :percentual)");
  q.SetUpdateObject(&u);
  TDataSource ds(nullptr, &q);
  q.Open();
  // Puts the query in insert state; in browse state the record's checks would be skipped.
  q.Append();
  TfchFaixaPreco f(&ds);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Ficha de Faixa de Preço"));
  f.FormCreate();
  f.BtnOkClick(nullptr);
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_EQ(hook.texts().last(), QStringLiteral("Digite a Descrição da Faixa de Preço"));
  // The description is now valid, so the next OK gets past the first check and stops at the
  // percentage of 0.
  q.FieldByName(QStringLiteral("descricao")).SetAsString(QStringLiteral("FAIXA 1"));
  q.FieldByName(QStringLiteral("percentual")).SetAsString(QStringLiteral("0"));
  f.BtnOkClick(nullptr);
  EXPECT_EQ(hook.texts().last(), QStringLiteral("Digite a Porcentagem da Faixa de Preço"));
  EXPECT_EQ(hook.shown().last().titulo, QStringLiteral("Ficha de Faixa de Preço"));
  // Neither refused OK may have written a row.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM faixa_preco"), QStringList{"0"});
  q.FieldByName(QStringLiteral("percentual")).SetAsString(QStringLiteral("12,5"));
  f.BtnOkClick(nullptr);
  EXPECT_EQ(Linhas("SELECT CONCAT(descricao, ' ', percentual) FROM faixa_preco"), QStringList{"FAIXA 1 12.50"});
  TlstFaixaPreco lista(&q, connection());
  EXPECT_FALSE(lista.BtnRecalcular->isEnabled());  // nothing registered yet
  TlstFaixaPreco::RecalcularContratos() = [](QWidget*) {};
  // A second list is built because the first one settled its button in the constructor, before the
  // callback was registered.
  TlstFaixaPreco outra(&q, connection());
  EXPECT_TRUE(outra.BtnRecalcular->isEnabled());
  // The callback is static and would otherwise still be registered for later tests.
  TlstFaixaPreco::RecalcularContratos() = nullptr;
}

}  // namespace
