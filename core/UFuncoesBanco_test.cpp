#include "core/UFuncoesBanco.h"

#include "testsupport/DialogHook.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

QStringList Lista() {
  return {"SELECT *", "", "FROM categorias", "", "", "", "ORDER BY idCategoria", ""};
}

TEST(UFuncoesBanco, FilterAndOrderLinesOfAListQuery) {
  QStringList sql = Lista();
  SQLAddWhere(sql, "ativo = 'S'");
  EXPECT_EQ(sql[5], "WHERE ativo = 'S'");
  SQLAddWhere(sql, "idCategoria > 3");  // replaces the first filter
  EXPECT_EQ(sql[5], "WHERE idCategoria > 3");
  QStringList comFixo = Lista();
  comFixo[4] = "WHERE idEmpresa = :idEmpresa";
  SQLAddWhere(comFixo, "ativo = 'S'");
  EXPECT_EQ(comFixo[5], "AND ativo = 'S'");

  SQLSetOrder(sql, "descricao");
  SQLSetOrder(sql, "descricao DESC");
  EXPECT_EQ(sql[6], "/*ORDER BY idCategoria*/");
  EXPECT_EQ(sql[7], "ORDER BY descricao DESC");
  SQLRemoveOrder(sql);
  EXPECT_EQ(sql[6], "ORDER BY idCategoria");
  EXPECT_EQ(sql[7], "");
  SQLSetOrder(sql, "x");
  SQLRemoveWhereAndOrder(sql);
  EXPECT_EQ(sql, Lista());
}

TEST(UFuncoesBanco, TableNameAndDateLiterals) {
  EXPECT_EQ(SQLGetTableName({"SELECT *", "", "FROM movimentacao AS mo", ""}), "movimentacao");
  EXPECT_EQ(SQLGetTableName({"select 1", "from Produtos"}), "produtos");
  EXPECT_EQ(DataHoraParaSQL(QDate(2019, 9, 24)), "'2019-09-24'");
  EXPECT_EQ(DataHoraParaSQL(QDate(2019, 9, 24), QTime(0, 0)), "'2019-09-24'");
  EXPECT_EQ(DataHoraParaSQL(QDate(2019, 9, 24), QTime(8, 5, 3)), "'2019-09-24 08:05:03'");
  EXPECT_EQ(NumeroDaVersao("5.5.62-log"), "5.5.62");
  EXPECT_EQ(NumeroDaVersao("10.11.6-MariaDB-0+deb12u1"), "10.11.6");
}

TEST(UFuncoesBanco, SaveErrorsGetTheProgramsMessages) {
  testsupport::DialogHook hook;
  TratarErroSalvar("Duplicate entry '1' for key 'PRIMARY'");
  TratarErroSalvar("'31/02/2020' IS NOT A VALID DATE");
  ASSERT_EQ(hook.shown().size(), 2);
  EXPECT_EQ(hook.shown()[0].texto, "Já existe um registro com esse código.");
  EXPECT_EQ(hook.shown()[0].titulo, "Registro");
  EXPECT_EQ(hook.shown()[1].texto, "'31/02/2020' não é uma data válida.");
  try {
    TratarErroSalvar("Lock wait timeout");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro em sttSalvar.\rLock wait timeout");
  }
}

}  // namespace
