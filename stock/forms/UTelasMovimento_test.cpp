// The stock movement screens' wiring: the registry's class names, the
// transfer refusing before its receipt question, and the authorisation's
// buttons over the real tables.

#include "devices/EstacaoTeste.h"
#include "shell/forms/UMDI.h"
#include "stock/ImpressoraGravadoraTeste.h"
#include "stock/MovimentosTeste.h"
#include "stock/forms/URegistroEstoque.h"
#include "stock/forms/UTelasComum.h"
#include "stock/forms/UfrmSolicitacaoAutorizacao.h"
#include "stock/forms/UfrmTransferenciaEstoque.h"
#include "testsupport/DialogHook.h"

#include <QtWidgets/QComboBox>

namespace {

class TelasMovimentoTeste : public movimentosteste::BancoMovimentos {};

TEST_F(TelasMovimentoTeste, RegistroPorNomeDeClasse) {
  TMDI mdi;
  RegistrarTelasEstoque(mdi, nullptr, connection());
  for (const char* c : {"TfrmTransferenciaEstoque", "TfrmAjuste", "TfrmAvaria", "TfrmDevolucao", "TfrmMovimentacaoProduto",
                        "TlstSolicitacao", "TfrmSocilitacaoAutorizacao"})
    EXPECT_TRUE(mdi.Registrado(QString::fromLatin1(c))) << c;
  TMDI* antes = MDIGlobal;
  MDIGlobal = &mdi;
  // The packing list and the request report belong to the reports: not yet registered.
  EXPECT_FALSE(TelasMovimento::RelatorioRegistrado(TelasMovimento::kRomaneio));
  EXPECT_FALSE(TelasMovimento::RelatorioRegistrado(TelasMovimento::kRelatorioSolicitacao));
  TelasMovimento::MostrarRomaneio(1, QStringLiteral("E"));  // nothing to show, nothing raised
  MDIGlobal = antes;
}

TEST_F(TelasMovimentoTeste, TransferenciaRecusaAntesDePerguntarPeloComprovante) {
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 2, "10");
  Pronto();
  devtest::EstacaoTeste estacao("[MiniImpressora]\nfabricante=4\n");
  movimentosteste::GravadorComprovantes g;
  TfrmTransferenciaEstoque f(connection());
  f.idEstoque = 2;
  f.Execute();
  EXPECT_EQ(QStringLiteral("[2]  LOJA"), f.cbEstoqueOrigem->currentText());
  EXPECT_FALSE(f.cbEstoqueOrigem->isEnabled());
  EXPECT_EQ(QStringLiteral("[10]  SAIDA TRANSF"), f.cbNatOrigem->currentText());
  EXPECT_EQ(QStringLiteral("[21]  DEVOLUCAO"), f.cbNatDestino->currentText());  // by description
  EXPECT_EQ(-1, f.cbEstoqueDestino->currentIndex());
  f.ExecutarFicha = [](TfchTransferenciaEstoque& ficha) {
    EXPECT_EQ(2, ficha.idEstoque);
    ficha.Linha.IdProduto = 1;
    ficha.Linha.Nome = QStringLiteral("SABAO");
    ficha.Linha.Un = QStringLiteral("UN");
    ficha.Linha.EstoqueOrigem = Currency::FromString(QStringLiteral("10"));
    ficha.Linha.Quantidade = Currency::FromString(QStringLiteral("4"));
    return true;
  };
  f.BitBtn1Click();
  ASSERT_EQ(1u, f.Transferencia().Linhas.size());

  testsupport::DialogHook hook;
  f.BtnOkClick();
  EXPECT_EQ(QStringList{QStringLiteral("Selecione o Estoque de Destino")}, hook.texts());
  EXPECT_EQ(0, g.impressoes);
  EXPECT_EQ(QStringLiteral("0"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'TRA'"));

  hook.clear();
  f.cbEstoqueDestino->setCurrentIndex(f.cbEstoqueDestino->findText(QStringLiteral("[3]  DEPOSITO")));
  hook.Answer(IDYES);
  f.BtnOkClick();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja Imprimir o Comprovante?")}, hook.texts());
  EXPECT_EQ(1, g.impressoes);
  EXPECT_EQ(QStringLiteral("2"), Valor("SELECT COUNT(*) FROM movimentacao WHERE tpNota = 'TRA'"));
  EXPECT_EQ(QStringLiteral("4.000"), EstoqueLocal(1, 3));
}

TEST_F(TelasMovimentoTeste, AutorizacaoPelosBotoes) {
  Config(QStringLiteral("NFE"), QStringLiteral("EstoquePadraoUSO"), QStringLiteral("3"));
  Produto(1, QStringLiteral("SABAO"));
  Entrada(1, 3, "10");
  Exec("INSERT INTO solicitacao (idSolicitacao, status, dtEmissao, nomeSolicitante, motivoSolicitacao) VALUES "
       "(7, '1', CURDATE(), 'JOAO', 'LIMPEZA'), (8, '0', CURDATE(), 'ANA', 'LIMPEZA')");
  Exec("INSERT INTO solicitacao_itens (idSolicitacao, idItem, idProduto, qtde) VALUES (7, 1, 1, 2)");
  Pronto();
  TfrmSocilitacaoAutorizacao f(connection());
  f.FormCreate();
  // Requests being assembled never show here.
  ASSERT_EQ(1, f.zqSolicitacao->RecordCount());
  EXPECT_EQ(7, f.zqSolicitacao->FieldByName(QStringLiteral("ID")).AsInteger());
  testsupport::DialogHook hook;
  QStringList pedidos;
  f.PedirTexto = [&pedidos](const QString& titulo, const QString&, QString& valor) {
    pedidos << titulo;
    valor = QStringLiteral("curto demais");
    return true;
  };
  f.btnNegarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Negação")}, pedidos);
  EXPECT_EQ(QStringList{QStringLiteral("O motivo deve conter no minimo 15 caracteres")}, hook.texts());
  EXPECT_EQ(QStringLiteral("1"), Valor("SELECT status FROM solicitacao WHERE idSolicitacao = 7"));
  hook.clear();
  hook.Answer(IDYES);
  f.btnAutorizarClick();
  EXPECT_EQ(QStringList{QStringLiteral("Deseja autorizar a solicitação 7?")}, hook.texts());
  EXPECT_EQ(QStringLiteral("3"), Valor("SELECT status FROM solicitacao WHERE idSolicitacao = 7"));
  EXPECT_EQ(QStringLiteral("8.000"), EstoqueLocal(1, 3));
}

}  // namespace
