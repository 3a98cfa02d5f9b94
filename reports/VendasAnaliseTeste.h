#pragma once
// The sales analyses' fixture: groups BASICO (1) and ACABAMENTO (2), three
// products, sales 1 and 2 finished by seller 7 at 00:00:00 of 01/03/2025
// and 23:59:59 of 31/03/2025 (a cancelled line in sale 1), sale 3 open,
// sale 4 finished on 01/04/2025, sale 5 finished by seller 8.  March:
// CIMENTO 700 (cost 400), AREIA 400 (cost 200, 300 of it seller 8's), PISO 200 (cost 20).

#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <gtest/gtest.h>

namespace vendasanalise {

class BancoVendasAnalise : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    try {
      testsupport::ConstruirSchemaPrograma(db().name());
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens_vendas", "vendas", "produtos", "grupo_produtos"})
      Exec((QStringLiteral("DELETE FROM ") + QLatin1String(t)).toUtf8().constData());
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, descricao) VALUES (1, 'BASICO'), (2, 'ACABAMENTO')");
    Exec("INSERT INTO produtos (idProduto, idgrupoProduto, nome, un, status) VALUES "
         "(10, 1, 'CIMENTO', 'SC', 'A'), (11, 1, 'AREIA', 'M3', 'A'), (12, 2, 'PISO', 'M2', 'A')");
    // Sales: 1 and 2 finished at the edges of March, 3 open, 4 finished in April, 5 of another seller.
    Exec("INSERT INTO vendas (idVenda, status, dtVenda, hrVenda, idVendedor) VALUES "
         "(1, 'F', '2025-03-01', '00:00:00', 7), (2, 'F', '2025-03-31', '23:59:59', 7), "
         "(3, 'A', '2025-03-10', '10:00:00', 7), (4, 'F', '2025-04-01', '00:00:00', 7), "
         "(5, 'F', '2025-03-15', '12:00:00', 8)");
    Exec("INSERT INTO itens_vendas (idVenda, idItem, idProduto, nome, qtde, vAquisicao, vTotal, cancelado) VALUES "
         "(1, 1, 10, 'CIMENTO', 10, 20, 350, 'N'), (1, 2, 11, 'AREIA', 1, 50, 100, 'N'), "
         "(1, 3, 12, 'PISO', 5, 10, 999, 'S'), (2, 1, 10, 'CIMENTO', 10, 20, 350, 'N'), "
         "(2, 2, 12, 'PISO', 2, 10, 200, 'N'), (3, 1, 12, 'PISO', 9, 10, 900, 'N'), "
         "(4, 1, 11, 'AREIA', 9, 10, 900, 'N'), (5, 1, 11, 'AREIA', 3, 50, 300, 'N')");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
  }
  void Exec(const char* sql) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, QString::fromUtf8(sql));
  }
  static inline QString erro;
};

}  // namespace vendasanalise
