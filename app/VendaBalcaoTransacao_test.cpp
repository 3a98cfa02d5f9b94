// A sale's cancel is whole or nothing, in the program's wiring
// (InstalarPrograma: the real movement with its stock, the accounts and the
// cash book), with the real sale screen for the next sale: a cancel that
// lacks a setting writes nothing and says what to set and where.

#include "app/UInstalarPrograma.h"
#include "core/UFuncoesBanco.h"
#include "sale/screen/VendaBalcaoFinalizarTeste.h"

namespace {

using vendabalcaoteste::FinalizarBalcao;

class TransacaoBalcao : public FinalizarBalcao {
 protected:
  void SetUp() override {
    FinalizarBalcao::SetUp();
    if (HasFatalFailure()) return;
    InstalarPrograma();
    Exec("UPDATE produtos SET cstICMS = '00', cstPIS = '01', cstCOFINS = '01', cstIPI = '53', pICMS = 18, "
         "codCfop = '5102' WHERE idProduto = 1");
    Exec("REPLACE INTO cfops (codCfop, descricao, estoque) VALUES ('5102', 'VENDA', 0)");
    Exec("UPDATE produtos_estoque SET estoque = 50 WHERE idProduto = 1");
    ASSERT_TRUE(connection().commit());
  }
  // The sale, its movement, its accounts, its cash-book rows and the stock,
  // as another session sees them.
  QString Registros() {
    connection().rollback();
    return Um("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(status ORDER BY idVenda) FROM vendas), "
              "(SELECT GROUP_CONCAT(stMov ORDER BY idMovimentacao) FROM movimentacao), "
              "(SELECT GROUP_CONCAT(status ORDER BY idConta) FROM contas WHERE tpOrigem = 'MOV'), "
              "(SELECT COUNT(*) FROM livro_caixa), "
              "(SELECT estoque FROM produtos_estoque WHERE idProduto = 1))");
  }
};

// A stored sale cancelled on a station without the reversal cash account
// (a new shop has not set it): the cancel says what to set and where and
// leaves every row as it was, and the next sale's commit stores nothing of it.
TEST_F(TransacaoBalcao, ACancelWithoutTheReversalAccountChangesNothing) {
  Exec("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTACAIXAESTORNO'");
  ASSERT_TRUE(connection().commit());
  TVenda venda(connection(), TModoVenda::VendaBalcao);
  venda.NewVenda();
  venda.AddItem(vendabalcaoteste::ItemProduto1("10").release());
  TListaFormaPgto pagamento;
  pagamento.Add(vendacontroleteste::NovaForma("01", "DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, "10"));
  venda.SetPagamento(&pagamento);
  const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
  ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
  ASSERT_TRUE(connection().commit());
  ASSERT_EQ(Registros(), "F E P 1 49.000");

  QString mensagem;
  try {
    venda.CancelarVenda();
  } catch (const std::exception& e) {
    mensagem = MensagemDe(e);
  }
  EXPECT_EQ(mensagem,
            "Defina uma conta de caixa padrão para o estorno em: Manutenção >> Configurações livres >> Vendas >> "
            "Conta Caixa Estorno.");
  EXPECT_EQ(Registros(), "F E P 1 49.000");
  EXPECT_GT(venda.GetIdMovimentacao(), 0);  // still the sale it was

  // The cashier's next sale on the screen, committed.
  Itens(1);
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(Registros(), "F,F E,E P,P 2 48.000");
}

}  // namespace
