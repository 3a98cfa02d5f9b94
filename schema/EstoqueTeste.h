#pragma once
// What the tests of the product, stock and movement tables share: the build
// of those tables on the test server, with the system tables they need and
// plain stand-ins for the tables of other groups that they reference.  Used
// by the *_test.cpp files only.

#include "schema/SchemaTeste.h"
#include "schema/UDefAcessoSistema.h"
#include "schema/UDefMovimentacaoFiscal.h"
#include "schema/UDefProdutosEstoque.h"
#include "schema/UDefVendasCompras.h"

#include <vector>

namespace estoqueteste {

// A table as its definition says it must look in information_schema: one
// text per column, "name type nullable default key" ("-" for no default or
// no key), and "name|comment" for the columns that carry a comment.
struct TabelaEsperada {
  const char* nome;
  std::vector<const char*> colunas;
  std::vector<const char*> comentarios;
};

inline void CompararColunas(QSqlDatabase app, const QString& schema, const std::vector<TabelaEsperada>& tabelas) {
  for (const TabelaEsperada& t : tabelas) {
    SCOPED_TRACE(t.nome);
    const QString onde = "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = '" + schema + "' AND TABLE_NAME = '" +
                         t.nome + "' ";
    QStringList colunas, comentarios;
    for (const char* c : t.colunas) colunas << QString::fromUtf8(c);
    for (const char* c : t.comentarios) comentarios << QString::fromUtf8(c);
    EXPECT_EQ(schemateste::Coluna(app, "SELECT CONCAT_WS(' ', COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
                                       "COALESCE(COLUMN_DEFAULT, '-'), COALESCE(NULLIF(COLUMN_KEY, ''), '-')) " +
                                           onde + "ORDER BY ORDINAL_POSITION"),
              colunas);
    EXPECT_EQ(schemateste::Coluna(app, "SELECT CONCAT(COLUMN_NAME, '|', COLUMN_COMMENT) " + onde +
                                           "AND COLUMN_COMMENT <> '' ORDER BY ORDINAL_POSITION"),
              comentarios);
  }
}

// The foreign keys of the given tables: "table name (columns) > master (columns) on update / on delete".
inline QStringList ChavesEstrangeiras(QSqlDatabase app, const QString& schema, const QString& tabelas) {
  return schemateste::Coluna(
      app, "SELECT CONCAT(r.TABLE_NAME, ' ', r.CONSTRAINT_NAME, ' (', GROUP_CONCAT(k.COLUMN_NAME ORDER BY "
           "k.ORDINAL_POSITION), ') > ', r.REFERENCED_TABLE_NAME, ' (', GROUP_CONCAT(k.REFERENCED_COLUMN_NAME ORDER "
           "BY k.ORDINAL_POSITION), ') ', r.UPDATE_RULE, ' / ', r.DELETE_RULE) "
           "FROM information_schema.REFERENTIAL_CONSTRAINTS r JOIN information_schema.KEY_COLUMN_USAGE k "
           "ON k.CONSTRAINT_NAME = r.CONSTRAINT_NAME AND k.TABLE_NAME = r.TABLE_NAME WHERE r.CONSTRAINT_SCHEMA = '" +
           schema + "' AND k.TABLE_SCHEMA = '" + schema + "' AND k.CONSTRAINT_SCHEMA = '" + schema +
           "' AND r.TABLE_NAME IN (" +
           tabelas + ") GROUP BY r.TABLE_NAME, r.CONSTRAINT_NAME ORDER BY r.TABLE_NAME, r.CONSTRAINT_NAME");
}

inline const TSincronizacao kTudo{tsInsert, tsUpdate, tsDelete};

// Registers the tables in the order and with the priorities of the program's
// schema class; pessoas, aliquotas, cfops and contas are plain stand-ins.
inline void Registrar(TDB& db, bool sincronizar) {
  db.Extras().push_back(schemateste::Sempre(
      oeAntesDasTabelas,
      {"CREATE TABLE IF NOT EXISTS `:schema`.`pessoas` (`idPessoa` INT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "PRIMARY KEY (`idPessoa`)) ENGINE=InnoDB",
       "CREATE TABLE IF NOT EXISTS `:schema`.`aliquotas` (`codAliquota` VARCHAR(5) NOT NULL, "
       "PRIMARY KEY (`codAliquota`)) ENGINE=InnoDB DEFAULT CHARSET=utf8",
       "CREATE TABLE IF NOT EXISTS `:schema`.`cfops` (`codCfop` VARCHAR(4) NOT NULL, `estoque` INT DEFAULT '0', "
       "PRIMARY KEY (`codCfop`)) ENGINE=InnoDB DEFAULT CHARSET=utf8",
       // The payables an order's entry launched, cancelled with it.
       "CREATE TABLE IF NOT EXISTS `:schema`.`contas` (`idConta` BIGINT UNSIGNED NOT NULL AUTO_INCREMENT, "
       "`tpOrigem` VARCHAR(10) NOT NULL DEFAULT '-', `idOrigem` BIGINT UNSIGNED, `status` CHAR(1), "
       "`dtCancelamento` DATETIME, `motivoCancelamento` VARCHAR(50), PRIMARY KEY (`idConta`)) ENGINE=InnoDB"}));
  const TSQL itens = SQLItens(), composicao = SQLItensComposicao(), movimentacao = SQLMovimentacao(),
             produtos = SQLProdutos(), estoque = SQLProdutosEstoque();
  db.AddTabela(TabelaCategorias(), 1, nullptr, kTudo);
  // They open again the purchase order whose entry goes.
  db.AddTabela(TabelaCompras(), 3, nullptr, TSincronizacao{});
  // And the one a supplier's note that goes had closed.
  db.AddTabela(TabelaComprasNotas(), 0, nullptr, TSincronizacao{});
  db.AddTabela(TabelaComposicao(), 4, nullptr, kTudo);
  // The movement triggers read the returns a movement holds.
  db.AddTabela(TabelaDevolucoes(), 5, nullptr, kTudo);
  db.AddTabela(TabelaConfiguracoes(), 1, nullptr, kTudo);
  db.AddTabela(TabelaEstoque(), 1, nullptr, kTudo);
  db.AddTabela(TabelaFaixaPreco(), 1, nullptr, kTudo);
  db.AddTabela(TabelaFornecedorProdutos(), 4, nullptr, kTudo);
  db.AddTabela(TabelaGrupoProdutos(), 2, nullptr, kTudo);
  db.AddTabela(TabelaGrupoProdutosImagem(), 0, nullptr, kTudo);
  db.AddTabela(TabelaItens(sincronizar), 5, &itens, kTudo);
  db.AddTabela(TabelaItensComposicao(sincronizar), 6, &composicao, kTudo);
  db.AddTabela(TabelaMarcas(), 1, nullptr, kTudo);
  db.AddTabela(TabelaMovimentacao(sincronizar), 4, &movimentacao, kTudo);
  db.AddTabela(TabelaNotasReferenciadas(), 5, nullptr, kTudo);
  db.AddTabela(TabelaNumSeries(), 5, nullptr, kTudo);
  db.AddTabela(TabelaPrecos(), 4, nullptr, kTudo);
  db.AddTabela(TabelaProdutos(sincronizar), 3, &produtos, kTudo);
  db.AddTabela(TabelaProdutosBarras(), 4, nullptr, kTudo);
  db.AddTabela(TabelaProdutosEstoque(), 7, &estoque, TSincronizacao{});
  db.AddTabela(TabelaProdutosEstoqueLocal(), 0, nullptr, kTudo);
  db.AddTabela(TabelaProdutosImagem(), 0, nullptr, kTudo);
  db.AddTabela(TabelaSqlSync(), 0, nullptr, kTudo);
  db.AddTabela(TabelaTabelaPrecos(), 1, nullptr, kTudo);
  db.AddTabela(TabelaTanques(), 4, nullptr, kTudo);
}

// Builds the tables into the database nome; raises what the build raises.
inline void Montar(const QString& nome, bool sincronizar) {
  TDB db;
  schemateste::Preparar(db, nome, sincronizar);
  Registrar(db, sincronizar);
  db.CriarDB();
}

}  // namespace estoqueteste
