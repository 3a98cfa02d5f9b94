// The supplier codes of a product, opened from the product list and from
// the people list: the list's filter, a new code saved and read back, and
// the record form's refusals.

#include "registers/forms/ProdutosFormsTeste.h"

#include "registers/forms/UfchFornecedorProduto.h"
#include "registers/forms/UlstFornecedorProduto.h"
#include "registers/forms/UlstPessoas.h"
#include "shell/forms/DBEditEx.h"
#include "shell/forms/DireitosTeste.h"

#include <QtWidgets/QPushButton>

namespace {

using produtosformsteste::Processar;
using produtosformsteste::QuandoModal;

class CodigosFornecedor : public produtosformsteste::TelasProdutos {
 protected:
  void SetUp() override {
    TelasProdutos::SetUp();
    if (HasFatalFailure()) return;
    Produto(20, "ARROZ TIPO 1 5KG");
    Produto(21, "FEIJAO PRETO 1KG");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpFornecedor, tpCliente) VALUES "
         "(1, 'ATACADO BAHIA', 'S', 'N'), (2, 'MARIA CLIENTE', 'N', 'S')");
    Exec("INSERT INTO fornecedor_produtos (idFornecedorProduto, idPessoa, idProduto, codFornecedor, fatorConversao) "
         "VALUES (1, 1, 21, 'FJ-9', 1)");
  }
  QStringList Codigos() {
    return Linhas("SELECT CONCAT(idPessoa, ':', idProduto, ':', codFornecedor, ':', fatorConversao + 0e0) "
                  "FROM fornecedor_produtos ORDER BY idFornecedorProduto");
  }
  // The supplier lookup answered with the row of that supplier (0: cancelled);
  // rows offered are kept in `oferecidos`.
  void EscolherFornecedor(int id) {
    QuandoModal([this, id](QWidget* m) {
      auto* lst = qobject_cast<TlstAuxiliar*>(m);
      ASSERT_NE(lst, nullptr);
      oferecidos = lst->zrqAuxiliar->RecordCount();
      if (id && lst->zrqAuxiliar->Locate("Id. Fornecedor", id)) lst->done(QDialog::Accepted);
      else lst->done(QDialog::Rejected);
    });
  }
  TlstFornecedorProduto* DaListaDeProdutos(int idProduto) {
    auto* produtos = Abrir<TlstProtudos>("TlstProtudos");
    EXPECT_NE(produtos, nullptr);
    if (!produtos) return nullptr;
    EXPECT_TRUE(produtos->btnFornecedores->isEnabled());
    EXPECT_TRUE(consultas->zqProdutos->Locate("idProduto", idProduto));
    produtos->btnFornecedores->click();
    Processar();
    return Aberta<TlstFornecedorProduto>("TlstFornecedorProduto");
  }
  int oferecidos = -1;
};

TEST_F(CodigosFornecedor, TheProductListAddsACodeForItsProductAndRefusesAMissingSupplierOrCode) {
  TlstFornecedorProduto* l = DaListaDeProdutos(20);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->windowTitle(), "Lista fornecedor por produto");
  EXPECT_EQ(l->Filtro, TTipoFiltro::tfProduto);
  EXPECT_EQ(consultas->zqFornecedorProdutos->RecordCount(), 0);  // the other product's code is not shown

  // The first code: the form opens empty with both pickers.
  l->BtnAdd->click();
  Processar();
  auto* f = Aberta<TfchFornecedorProduto>("TfchFornecedorProduto");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), "Ficha fornecedor por produto");
  EXPECT_TRUE(f->btnProduto->isVisible());
  EXPECT_TRUE(f->dbeIdProduto->text().isEmpty());
  f->dbeCodFornecedor->setText("ARZ-5");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Selecione o fornecedor"});
  EXPECT_EQ(f->dbeIdProduto->text(), "20");  // taken from the current product
  EXPECT_EQ(f->dbeNome->text(), "ARROZ TIPO 1 5KG");

  // Only suppliers are offered.
  EscolherFornecedor(1);
  f->btnFornecedor->click();
  Processar();
  EXPECT_EQ(oferecidos, 1);
  EXPECT_EQ(f->dbeRazaoSocial->text(), "ATACADO BAHIA");
  f->dbeFatorConversao->setText("12");
  hook->Answer(IDNO);
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(Codigos(), (QStringList{"1:21:FJ-9:1", "1:20:ARZ-5:12"}));
  EXPECT_EQ(consultas->zqFornecedorProdutos->RecordCount(), 1);
  EXPECT_EQ(consultas->zqFornecedorProdutos->FieldByName("razaoSocial").AsString(), "ATACADO BAHIA");

  // With rows in the list, the product is filled, its picker hidden and the
  // supplier lookup opens at once; a code left empty is refused.
  hook->clear();
  EscolherFornecedor(1);
  l->BtnAdd->click();
  Processar();
  f = Aberta<TfchFornecedorProduto>("TfchFornecedorProduto");
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->btnProduto->isVisible());
  EXPECT_EQ(f->dbeIdProduto->text(), "20");
  EXPECT_EQ(f->dbeIdPessoa->text(), "1");
  f->dbeCodFornecedor->setText("  ");
  f->BtnOk->click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{"Informe o código do fornecedor"});
  EXPECT_EQ(Codigos().size(), 2);
}

TEST_F(CodigosFornecedor, ThePeopleListShowsTheCodesOfItsSupplierAndTheSearchFindsTheirRow) {
  TConsultasDM1* c = consultas.get();
  QSqlDatabase con = App();
  mdi->Registrar("TlstPessoas", [c, con] { return new TlstPessoas(c->zqPessoas, con); });
  Exec("INSERT INTO fornecedor_produtos (idFornecedorProduto, idPessoa, idProduto, codFornecedor, fatorConversao) "
       "VALUES (2, 1, 20, 'ARZ-5', 1)");
  auto* pessoas = Abrir<TlstPessoas>("TlstPessoas");
  ASSERT_NE(pessoas, nullptr);
  EXPECT_TRUE(pessoas->BitBtn1->isEnabled());
  ASSERT_TRUE(consultas->zqPessoas->Locate("idPessoa", 1));
  pessoas->BitBtn1Click();
  Processar();
  auto* l = Aberta<TlstFornecedorProduto>("TlstFornecedorProduto");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Filtro, TTipoFiltro::tfFornecedor);
  EXPECT_EQ(consultas->zqFornecedorProdutos->RecordCount(), 2);
  EXPECT_TRUE(l->Localizar(21, 1));
  EXPECT_EQ(consultas->zqFornecedorProdutos->FieldByName("codFornecedor").AsString(), "FJ-9");
  EXPECT_FALSE(l->Localizar(21, 2));  // not in the list: it stays where it was
  EXPECT_EQ(consultas->zqFornecedorProdutos->FieldByName("codFornecedor").AsString(), "FJ-9");
}


// The clerk without the people list's "Produtos": the button the list turns
// on stays off, and the action called says why and opens nothing.
TEST_F(CodigosFornecedor, WithoutItsRightThePeopleListsProductsButtonStaysOffAndSaysWhy) {
  TConsultasDM1* c = consultas.get();
  QSqlDatabase con = App();
  mdi->Registrar("TlstPessoas", [c, con] { return new TlstPessoas(c->zqPessoas, con); });
  direitosteste::TAcessoDeTeste acesso(con);
  ASSERT_TRUE(acesso.Entrar(901, QStringLiteral("balcao"), false));
  auto* pessoas = Abrir<TlstPessoas>("TlstPessoas");
  ASSERT_NE(pessoas, nullptr);
  EXPECT_FALSE(pessoas->BitBtn1->isEnabled());
  ASSERT_TRUE(consultas->zqPessoas->Locate("idPessoa", 1));
  hook->clear();
  pessoas->BitBtn1Click();
  Processar();
  EXPECT_EQ(hook->texts(), QStringList{direitosteste::Negado("Produtos")});
  EXPECT_EQ(mdi->FindForm(QStringLiteral("TlstFornecedorProduto")), nullptr);
}

}  // namespace
