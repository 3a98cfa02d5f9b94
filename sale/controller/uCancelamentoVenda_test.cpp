// What the cancel of an issued sale document checks before the document is
// cancelled outside: a return of it standing refuses, and the points it
// earned already spent are told.

#include "sale/VendasTeste.h"
#include "sale/controller/uCancelamentoVenda.h"

#include <gtest/gtest.h>

namespace {

const char* const kChave = "35261212345678000195650010000001231000001234";

class CancelamentoVendaBanco : public vendasteste::BancoVenda {
 protected:
  void SetUp() override {
    BancoVenda::SetUp();
    if (HasFatalFailure()) return;
    Exec("TRUNCATE TABLE pontuacao_fidelidade");
    Exec("TRUNCATE TABLE devolucoes");
    Exec("INSERT INTO pessoas (idPessoa, razaoSocial, tpCliente) VALUES (5, 'JOSE', 'S')");
    Exec("INSERT INTO vendas (idVenda, idCliente, status) VALUES (50, 5, 'F')");
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, idVenda, idPessoa, stMov, tpNota, modoMov, chaveNFe, "
                        "numNF, dtMovimentacao, dtEmissao) VALUES (100, 50, 5, 'E', 'NFCe', 'S', '%1', 123, CURDATE(), "
                        "CURDATE()), (101, NULL, NULL, 'E', 'CF', 'S', NULL, 77, CURDATE(), CURDATE())")
             .arg(QLatin1String(kChave)));
  }
};

TEST_F(CancelamentoVendaBanco, DevolucaoDeParteDaVendaRecusaOCancelamento) {
  const QString chave = QString::fromLatin1(kChave);
  EXPECT_EQ(QString(), CancelamentoVenda::RecusaDevolucao(connection(), chave, 0));
  Exec("INSERT INTO devolucoes (idMovimentacao, idItem, idMovimentacaoVenda, qtde, situacao) VALUES "
       "(200, 1, 100, 1, 'A'), (200, 2, 100, 1, 'A'), (201, 1, 101, 1, 'A'), (202, 1, 100, 1, 'D')");
  EXPECT_EQ(QStringLiteral("Esta venda tem devolução (movimentação de devolução 200): o documento não foi cancelado.\r"
                           "Desfaça a devolução (exclua ou cancele a nota de devolução) antes de cancelar a venda."),
            CancelamentoVenda::RecusaDevolucao(connection(), chave, 0));
  // A coupon by its COO and its printer; another printer's coupon 77, or a
  // COO without its printer, is not this one; a key of no issued document
  // refuses nothing.
  Exec("UPDATE movimentacao SET numFabricacao = 'BE0001' WHERE idMovimentacao = 101");
  EXPECT_TRUE(CancelamentoVenda::RecusaDevolucao(connection(), QString(), 77, QStringLiteral("BE0001"))
                  .contains(QStringLiteral("201")));
  EXPECT_EQ(QString(), CancelamentoVenda::RecusaDevolucao(connection(), QString(), 77, QStringLiteral("EP0002")));
  EXPECT_EQ(QString(), CancelamentoVenda::RecusaDevolucao(connection(), QString(), 77));
  EXPECT_EQ(QString(), CancelamentoVenda::RecusaDevolucao(connection(), QStringLiteral("1234"), 0));
  Exec("UPDATE devolucoes SET situacao = 'D'");
  EXPECT_EQ(QString(), CancelamentoVenda::RecusaDevolucao(connection(), chave, 0));
}

TEST_F(CancelamentoVendaBanco, PontosJaUsadosSaoAvisados) {
  const QString chave = QString::fromLatin1(kChave);
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idVenda) VALUES (5, CURDATE(), 1, 100, 50)");
  EXPECT_EQ(QString(), CancelamentoVenda::AvisoPontos(connection(), chave, 0));
  // The 100 points exchanged: the cancel would leave the balance at -100.
  Exec("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) VALUES "
       "(300, 'M', 'NFe', 'S', CURDATE(), CURDATE())");
  Exec("INSERT INTO pontuacao_fidelidade (idCliente, dtLancamento, tipo, pontos, idMovimentacao) VALUES "
       "(5, CURDATE(), 2, 100, 300)");
  EXPECT_EQ(QStringLiteral("O cliente já usou os pontos desta venda: ela deu 100 pontos e o saldo dele é 0.\r"
                           "Cancelada a venda, o saldo de pontos do cliente fica em -100."),
            CancelamentoVenda::AvisoPontos(connection(), chave, 0));
}

}  // namespace
