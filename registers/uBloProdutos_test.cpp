// The plain product's persistence: a forced insert under the caller's code,
// the update of that row, a fresh key from getId, the failed insert (key 0
// and the message), the name's 45 characters and the argument check.
#include "testsupport/ProdutosTeste.h"
#include "registers/uBloProdutos.h"

#include "core/uClassErrors.h"
#include "testsupport/Valores.h"

namespace {

class BloProdutos : public produtosteste::BancoProdutos {};

using testsupport::C;

TEST_F(BloProdutos, InsercaoForcadaAtualizacaoEChaveNova) {
  TProdutosBlo blo(connection());
  TProdutoDto& d = blo.dto();
  d.ID = 1234;
  d.idgrupoProduto = 1;
  d.nome = QString(60, QLatin1Char('A'));
  d.Manufatura = QStringLiteral("T");
  d.status = QStringLiteral("A");
  d.valVenda = C("12.345");
  d.pesoBruto = C("1.2345");
  d.controleNumSerie = false;
  d.dtCadastro = QDate(2024, 5, 6);
  blo.Gravar(true);
  EXPECT_EQ(d.ID, 1234);
  EXPECT_EQ(Linhas("SELECT CONCAT_WS('|', idProduto, LENGTH(nome), valVenda, pesoBruto, controleNumSerie, "
                   "dtCadastro) FROM produtos"),
            QStringList{"1234|45|12.345|1.2345|N|2024-05-06"});

  d.nome = QStringLiteral("ARROZ");
  blo.Gravar(false);
  EXPECT_EQ(Linhas("SELECT CONCAT(idProduto, nome) FROM produtos"), QStringList{"1234ARROZ"});

  blo.Clear();
  blo.dto().nome = QStringLiteral("FEIJAO");
  blo.dto().idgrupoProduto = 1;
  blo.Gravar(false);
  EXPECT_EQ(blo.dto().ID, 1235);  // the next key of getId
  EXPECT_EQ(Valor("SELECT nome FROM produtos WHERE idProduto = 1235"), QStringLiteral("FEIJAO"));

  TProdutoDto* lido = blo.SelectById(1234);
  ASSERT_NE(lido, nullptr);
  EXPECT_EQ(lido->nome, QStringLiteral("ARROZ"));
  EXPECT_EQ(lido->valVenda, C("12.345"));
  EXPECT_EQ(lido->pesoBruto, C("1.2345"));
  EXPECT_FALSE(lido->controleNumSerie);
  EXPECT_EQ(lido->dtCadastro, QDate(2024, 5, 6));
  EXPECT_EQ(blo.SelectById(0), nullptr);
  EXPECT_EQ(blo.dto().ID, 1234);  // a missing row leaves the record as it was
}

TEST_F(BloProdutos, InsercaoRecusadaDeixaIdZeroEDizPorque) {
  Produto(1234, QStringLiteral("EXISTENTE"));
  TProdutosBlo blo(connection());
  blo.dto().ID = 1234;
  blo.dto().idgrupoProduto = 1;
  blo.dto().nome = QStringLiteral("DUPLICADO");
  try {
    blo.Gravar(true);
    ADD_FAILURE() << "the duplicate was accepted";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TProdutosBlo.Gravar: Erro ao Gravar Produtos.\r"))) << e.what();
  }
  EXPECT_EQ(blo.dto().ID, 0);
  EXPECT_EQ(Linhas("SELECT nome FROM produtos"), QStringList{"EXISTENTE"});
  EXPECT_THROW(blo.SelectById(-1), EParamError);
}

}  // namespace

namespace {

class OpcionaisProduto : public produtosteste::BancoProdutos {};

TEST_F(OpcionaisProduto, OpcoesComPrecoDoTamanhoOuDoProduto) {
  // The option tables of the restaurant screens, as they read them.
  Exec("CREATE TABLE IF NOT EXISTS produtos_opcionais (idProduto BIGINT NOT NULL, idOpcional BIGINT NOT NULL)");
  Exec("CREATE TABLE IF NOT EXISTS produtos_tamanho (idProduto BIGINT NOT NULL, idTamanho INT NOT NULL, "
       "valor DECIMAL(9,3))");
  Exec("DELETE FROM produtos_opcionais");
  Exec("DELETE FROM produtos_tamanho");
  Produto(1, QStringLiteral("PIZZA"), "40");
  Produto(2, QStringLiteral("BORDA"), "5");
  Produto(3, QStringLiteral("BACON"), "7");
  Exec("INSERT INTO produtos_opcionais (idProduto, idOpcional) VALUES (1, 2), (1, 3)");
  Exec("INSERT INTO produtos_tamanho (idProduto, idTamanho, valor) VALUES (2, 9, 8)");
  TProdutoDto p(connection());
  p.ID = 1;
  const auto sem = p.GetOpcionais(nullptr);
  ASSERT_EQ(sem->Count(), 2);
  EXPECT_EQ(sem->GetObject(0)->Nome, QStringLiteral("BORDA"));
  EXPECT_EQ(sem->GetObject(0)->Valor, Currency(5));
  EXPECT_TRUE(sem->GetObject(0)->Checked);
  TTamanhoDto grande;
  grande.ID = 9;
  const auto com = p.GetOpcionais(&grande);
  ASSERT_EQ(com->Count(), 2);
  EXPECT_EQ(com->GetObject(0)->Valor, Currency(8));  // the size's price
  EXPECT_EQ(com->GetObject(1)->Valor, Currency(7));  // no price for the size: the product's
  EXPECT_EQ(com->Last()->ID, 3);
}

}  // namespace
