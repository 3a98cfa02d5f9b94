#pragma once
// What the tests of the product registers and of the stock resolver share:
// the suite's database with the program's whole schema (built once per
// suite by the schema class), emptied of products, prices, links, stock
// locations, sales and movements before each test, and small inserts of
// the fixture rows.  Used by the *_test.cpp files only.

#include "core/UConstantes.h"
#include "testsupport/SchemaPrograma.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <gtest/gtest.h>

namespace produtosteste {

class BancoProdutos : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Erro().clear();
    try {
      testsupport::ConstruirSchemaPrograma(db().name());
    } catch (const std::exception& e) {
      Erro() = QString::fromUtf8(e.what());
    }
  }

  static QString& Erro() {
    static QString e;
    return e;
  }

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_TRUE(Erro().isEmpty()) << Erro().toStdString();
    MultiplosEstoques = false;
    Exec("SET @exec_trigger = 1");
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"itens_composicao", "itens", "movimentacao", "produtos_estoque_local", "itens_vendas", "vendas", "precos",
                          "tabela_precos", "fornecedor_produtos", "composicao", "produtos_barras",
                          "produtos_estoque", "produtos", "impostos", "estoque", "grupo_produtos", "marcas", "faixa_preco", "pessoas"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("DELETE FROM configuracoes WHERE grupo IN ('INFOGERAL', 'ESTOQUE')");
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("SET @exec_trigger = NULL");
    Exec("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL')");
    // Groups: 1 goods, 2 services, 3 restaurant, 4 fractional.
    Exec("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo, comissaoVenda, "
         "tpRestaurante, tpFracionado) VALUES (1, 1, 'GERAL', 'P', '00', 2.5, 'N', 'N'), "
         "(2, 1, 'SERVICOS', 'S', '09', 0, 'N', 'N'), (3, 1, 'COZINHA', 'P', '00', 0, 'S', 'N'), "
         "(4, 1, 'GRANEL', 'P', '00', 0, 'N', 'S')");
  }

  // The supplier of the link tests (pessoas 7).
  void Fornecedor() { Exec("INSERT INTO pessoas (idPessoa, razaoSocial) VALUES (7, 'DISTRIBUIDORA')"); }

  void Exec(const QString& sql) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, sql);
  }
  void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
  // The first column of every row as text ("NULL" for null).
  QStringList Linhas(const QString& sql) {
    QStringList r;
    QSqlQuery q(connection());
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return r;
    }
    while (q.next()) r << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
    return r;
  }
  QString Valor(const QString& sql) {
    const QStringList l = Linhas(sql);
    return l.isEmpty() ? QString() : l.first();
  }

  // A product (group 1, kind "T", active) with its stock row from the trigger.
  void Produto(int id, const QString& nome, const QString& valVenda = QStringLiteral("10"),
               const QString& extras = QString(), const QString& valores = QString()) {
    Exec(QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status%1) "
                        "VALUES (%2, 1, '%3', %4, 'T', 'A'%5)")
             .arg(extras.isEmpty() ? QString() : QStringLiteral(", ") + extras)
             .arg(id)
             .arg(QString(nome).replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("''")),
                  valVenda, valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
  }
  void Config(const QString& grupo, const QString& chave, const QString& valor) {
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("REPLACE INTO configuracoes (grupo, chave, valor) VALUES (?, ?, ?)"));
    q.addBindValue(grupo.toUpper());
    q.addBindValue(chave.toUpper());
    q.addBindValue(valor);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }
};

}  // namespace produtosteste
