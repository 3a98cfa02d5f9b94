#pragma once
// What the tests of the stock movements share: the products fixture with
// the movement, request, reference, commission and credit tables emptied,
// two more locations (2 "LOJA", 3 "DEPOSITO"), two natures of operation
// (10 exit, 20 entry), the logged-in operator 5 "MARIA", and a session
// without autocommit as the program's: fixture rows are committed by Pronto().
// The stock of a product is read back from produtos_estoque.

#include "core/UConstantes.h"
#include "sale/TextosTeste.h"
#include "testsupport/ProdutosTeste.h"

namespace movimentosteste {

// Makes the server refuse new rows of a table that meet the condition (on
// NEW) until the object goes: a trigger of the test's own.
class FalhaInsercao {
 public:
  FalhaInsercao(QSqlDatabase c, const QString& tabela, const QString& condicao) : c_(c) {
    testsupport::Exec(c_, "DROP TRIGGER IF EXISTS teste_falha");
    testsupport::Exec(c_, "CREATE TRIGGER teste_falha BEFORE INSERT ON " + tabela + " FOR EACH ROW BEGIN IF " +
                              condicao + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; END IF; END");
  }
  ~FalhaInsercao() { testsupport::Exec(c_, "DROP TRIGGER IF EXISTS teste_falha"); }
  FalhaInsercao(const FalhaInsercao&) = delete;
  FalhaInsercao& operator=(const FalhaInsercao&) = delete;

 private:
  QSqlDatabase c_;
};

class BancoMovimentos : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"solicitacao_itens", "solicitacao", "setores_por_operador", "setores", "notas_referenciadas",
                          "comissoes", "diferenca", "devolucoes", "pontuacao_fidelidade", "nat_op", "cfops"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("DELETE FROM configuracoes WHERE grupo = 'NFE'");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
    Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (2, 'A', 'LOJA'), (3, 'A', 'DEPOSITO'), "
         "(4, 'I', 'ANTIGO')");
    Exec("INSERT INTO nat_op (idNatOp, descricao, tipo) VALUES (10, 'SAIDA TRANSF', 'S'), (20, 'ENTRADA TRANSF', 'E'), "
         "(21, 'DEVOLUCAO', 'E')");
    IdOperadorLogado = QStringLiteral("5");
    NomeOperadorLogado = QStringLiteral("MARIA");
    Exec("SET SESSION autocommit = 0");
  }
  void TearDown() override {
    Exec("ROLLBACK");
    Exec("SET SESSION autocommit = 1");
    IdOperadorLogado.clear();
    NomeOperadorLogado.clear();
    BancoProdutos::TearDown();
  }
  void Pronto() { Exec("COMMIT"); }
  // The stored stock of the product, "0.000" style text.
  QString Estoque(int idProduto) {
    return Valor(QStringLiteral("SELECT CAST(COALESCE(estoque, 0) AS CHAR) FROM produtos_estoque WHERE idProduto = %1").arg(idProduto));
  }
  // The product's stock in a location, from the issued items (the resolver's formula without sales).
  QString EstoqueLocal(int idProduto, int idEstoque) {
    return Valor(QStringLiteral("SELECT CAST(COALESCE(SUM(IF(m.modoMov = 'E', i.qtde, -i.qtde)), 0.000) AS CHAR) FROM itens AS i JOIN "
                                "movimentacao AS m ON (m.idMovimentacao = i.idMovimentacao) WHERE m.stMov = 'E' AND "
                                "i.cancelado = 'N' AND i.idProduto = %1 AND i.idEstoque = %2")
                     .arg(idProduto)
                     .arg(idEstoque));
  }
  // A stock entry of the product into a location (an issued "AJU" entry).
  void Entrada(int idProduto, int idEstoque, const QString& qtde, const QString& data = QStringLiteral("CURDATE()")) {
    const QString id = Valor(QStringLiteral("SELECT getId('movimentacao')"));
    Exec(QStringLiteral("INSERT INTO movimentacao (idMovimentacao, stMov, tpNota, modoMov, dtMovimentacao, dtEmissao) "
                        "VALUES (%1, 'E', 'AJU', 'E', %2, %2)")
             .arg(id, data));
    Exec(QStringLiteral("INSERT INTO itens (idMovimentacao, idItem, idProduto, qtde, idEstoque) VALUES (%1, 1, %2, %3, %4)")
             .arg(id)
             .arg(idProduto)
             .arg(qtde)
             .arg(idEstoque));
  }
};

}  // namespace movimentosteste
