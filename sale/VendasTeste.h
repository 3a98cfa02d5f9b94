#pragma once
// What the tests of the sale records share: the suite's database with the
// program's whole schema (from the product registers' fixture), emptied of
// sales, products, people, plans, payment types and commissions before each
// test, and the rows the sales refer to.  Used by the *_test.cpp files only.

#include "sale/TextosTeste.h"
#include "testsupport/ProdutosTeste.h"

namespace vendasteste {

class BancoVenda : public produtosteste::BancoProdutos {
 protected:
  void SetUp() override {
    BancoProdutos::SetUp();
    if (HasFatalFailure()) return;
    Exec("SET FOREIGN_KEY_CHECKS = 0");
    for (const char* t : {"comissoes", "plano_vendas", "contas", "tipo_pg"})
      Exec(QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t));
    Exec("SET FOREIGN_KEY_CHECKS = 1");
    Exec("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CC', 'CARTAO', 3)");
  }

  // Every row of a query, its columns joined by " | " ("NULL" for null,
  // decimals as the server writes them).
  QStringList Tabela(const QString& sql) {
    QStringList r;
    QSqlQuery q(connection());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) {
      ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
      return r;
    }
    while (q.next()) {
      QStringList v;
      for (int i = 0; i < q.record().count(); ++i) v << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
      r << v.join(QStringLiteral(" | "));
    }
    return r;
  }
};

}  // namespace vendasteste
