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

// A stored sale cancelled on a station whose reversal cash account is
// missing, blank or names no posting account (a new shop has not set it, or
// set a code since removed from the chart): the cancel says what to set and
// where, before the server's key would refuse the reversal's cash-book row,
// and leaves every row as it was; the next sale's commit stores nothing of it.
TEST_F(TransacaoBalcao, ACancelWithoutAGoodReversalAccountChangesNothing) {
  const QString falta = QStringLiteral(
      "Defina uma conta de caixa padrão para o estorno em: Manutenção >> Configurações livres >> Vendas >> Conta Caixa "
      "Estorno.");
  const struct {
    const char* conta;  // nullptr: the setting is not there
    QString mensagem;
  } casos[] = {
      {nullptr, falta},
      {"", falta},
      {"   ", falta},
      {"9.99", QStringLiteral("A conta de caixa do estorno \"9.99\" não existe no plano de contas. Escolha uma conta de "
                              "lançamento do caixa em: Manutenção >> Configurações livres >> Vendas >> Conta Caixa "
                              "Estorno.")},
      {"8", QStringLiteral("A conta de caixa do estorno \"8\" não é uma conta de lançamento. Escolha uma conta de "
                           "lançamento do caixa em: Manutenção >> Configurações livres >> Vendas >> Conta Caixa "
                           "Estorno.")},
  };
  Exec("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento) VALUES ('8', 'OUTRAS', 'S', 'D')");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conta ? c.conta : "(none)");
    Exec("DELETE FROM configuracoes WHERE grupo = 'INFOGERAL' AND chave = 'CODCONTACAIXAESTORNO'");
    if (c.conta)
      Exec(QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'CODCONTACAIXAESTORNO', "
                          "'%1')")
               .arg(QLatin1String(c.conta)));
    ASSERT_TRUE(connection().commit());
    const QString antes = Registros();
    TVenda venda(connection(), TModoVenda::VendaBalcao);
    venda.NewVenda();
    venda.AddItem(vendabalcaoteste::ItemProduto1("10").release());
    TListaFormaPgto pagamento;
    pagamento.Add(vendacontroleteste::NovaForma("01", "DINHEIRO", 1, TTipoFormaPgto::tfpEntrada, "10"));
    venda.SetPagamento(&pagamento);
    const TReturnBoolean r = venda.PreFinalizar(TTipoEmissaoDocumento::dNaoFiscal);
    ASSERT_FALSE(r.HasError) << r.Mensage.toStdString();
    ASSERT_TRUE(connection().commit());
    const QString vendido = Registros();
    ASSERT_NE(vendido, antes);

    QString mensagem;
    try {
      venda.CancelarVenda();
    } catch (const std::exception& e) {
      mensagem = MensagemDe(e);
    }
    EXPECT_EQ(mensagem, c.mensagem);
    // Nothing in the open transaction either: the refusal came before the first write.
    EXPECT_EQ(Um("SELECT CONCAT_WS(' ', (SELECT GROUP_CONCAT(status ORDER BY idConta) FROM contas WHERE tpOrigem = "
                 "'MOV'), (SELECT COUNT(*) FROM livro_caixa))"),
              vendido.section(QLatin1Char(' '), 2, 3));
    EXPECT_EQ(Registros(), vendido);
    EXPECT_GT(venda.GetIdMovimentacao(), 0);  // still the sale it was
  }
  EXPECT_EQ(Registros(), "F,F,F,F,F E,E,E,E,E P,P,P,P,P 5 45.000");

  // The cashier's next sale on the screen, committed.
  Itens(1);
  F6();
  ASSERT_TRUE(Tela().Itens().empty()) << Textos().toStdString();
  EXPECT_EQ(Registros(), "F,F,F,F,F,F E,E,E,E,E,E P,P,P,P,P,P 6 44.000");
}

}  // namespace
