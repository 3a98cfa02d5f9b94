/*
 * Checks how SQL text is turned into placeholders, how a query's parameter list follows its text,
 * and what a closed query refuses. The first two tests run the parser alone over tables of cases.
 * The last two build a TQuery and never open it, so they exercise parameter handling and error
 * paths rather than fetched rows.
 */
#include "core/UQuery.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(SQLParametrizar, NamesOutsideQuotesAndCommentsBecomePlaceholders) {
  struct Caso {
    // Nomes must follow the order of the placeholders, repeats included, so that the name at index
    // i belongs to the i-th "?". The UPDATE case gives new_a, new_b, old_a for its three marks.
    const char* sql;
    const char* texto;
    QStringList nomes;
  };
  const Caso casos[] = {
      {"SELECT * FROM itens WHERE idMovimentacao= :idMovimentacao", "SELECT * FROM itens WHERE idMovimentacao= ?",
       {"idMovimentacao"}},
      {"UPDATE t SET a = :new_a,\r\n  b = :new_b WHERE a = :old_a", "UPDATE t SET a = ?,\r\n  b = ? WHERE a = ?",
       {"new_a", "new_b", "old_a"}},
      // Quoted texts, names and comments keep their colons.
      {"SELECT ':x', \"a:b\", `c:d` /* :y */ FROM t WHERE h = '12:30' AND z=:z",
       "SELECT ':x', \"a:b\", `c:d` /* :y */ FROM t WHERE h = '12:30' AND z=?", {"z"}},
      {"SELECT 'it''s :no', 'a\\':no' FROM t -- :comentario\nWHERE id=:id",
       "SELECT 'it''s :no', 'a\\':no' FROM t -- :comentario\nWHERE id=?", {"id"}},
      // Assignments and lone colons are not parameters; a name may repeat.
      {"SET @a := 1, @b = :v + :v, c = ':'", "SET @a := 1, @b = ? + ?, c = ':'", {"v", "v"}},
      {"SELECT * FROM t WHERE n LIKE \"%%\"", "SELECT * FROM t WHERE n LIKE \"%%\"", {}},
  };
  for (const Caso& c : casos) {
    const TSQLParametrizado r = SQLParametrizar(QString::fromUtf8(c.sql));
    EXPECT_EQ(r.Texto, QString::fromUtf8(c.texto)) << c.sql;
    EXPECT_EQ(r.Nomes, c.nomes) << c.sql;
  }
}

// A "*" that stands for a table's columns, and one that multiplies or counts.
TEST(SQLParametrizar, TellsAReadOfATablesColumnsByStar) {
  const std::pair<const char*, bool> casos[] = {
      {"SELECT *\r\n\r\nFROM empresa", true},
      {"SELECT m.*, n.descricao AS natOp FROM movimentacao AS m", true},
      {"SELECT `p`.* FROM produtos p", true},
      {"SELECT DISTINCT * FROM t", true},
      {"select sql_calc_found_rows * from t", true},
      {"SELECT idConta, c.valor, * FROM contas c", true},
      {"SELECT /* todas */ * FROM t", true},
      {"SELECT a FROM t WHERE EXISTS (SELECT * FROM u)", true},
      {"SELECT COUNT(*) FROM t", false},
      {"SELECT qtde * valUn AS total, a*2, (b) * c, :p * 3 FROM t", false},
      {"SELECT '*', \"a.*\", `x*` FROM t -- SELECT *\nWHERE 1", false},
      {"UPDATE t SET a = a * 2 /* SELECT * */", false},
  };
  // The SQL is streamed into the failure message because the loop shares one assertion among the
  // cases.
  for (const auto& [sql, estrela] : casos) EXPECT_EQ(SQLParametrizar(QString::fromUtf8(sql)).Estrela, estrela) << sql;
}

TEST(TParams, RebuildKeepsValuesOfNamesKeptAndFindsWithoutCase) {
  TQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM t\nWHERE a = :idA AND b = :idB AND c = :IDA"));
  // Three markers give two parameters: :idA and :IDA differ only in case and share one entry,
  // although the parser itself lists a repeated name twice.
  ASSERT_EQ(q.Params().Count(), 2);
  q.ParamByName(QStringLiteral("ida")).SetAsInteger(5);
  TParam* b = q.Params().FindParam(QStringLiteral("idB"));
  ASSERT_NE(b, nullptr);
  b->SetAsString(QStringLiteral("x"));
  // Changing one line of the text is enough to rebuild the list. idA keeps its 5, idD arrives null
  // and idB goes away, so b must not be used after this.
  q.SQL()[1] = QStringLiteral("WHERE a = :idA AND d = :idD");
  EXPECT_EQ(q.Params().Count(), 2);
  EXPECT_EQ(q.ParamByName(QStringLiteral("IDA")).Value.toInt(), 5);
  EXPECT_TRUE(q.ParamByName(QStringLiteral("idD")).IsNull());
  EXPECT_EQ(q.Params().FindParam(QStringLiteral("idB")), nullptr);
  EXPECT_THROW(q.ParamByName(QStringLiteral("idB")), EDatabaseError);
}

TEST(TQuery, ClosedQueryRefusesCursorAndEditing) {
  TQuery q;
  q.SetName(QStringLiteral("zqTeste"));
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.State(), TDataSetState::dsInactive);
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_FALSE(q.CanModify());
  // A try block, unlike EXPECT_THROW, lets the message be compared; FAIL is reached only if Next
  // returns normally. The text starts with the name set above.
  try {
    q.Next();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "zqTeste: Operação não permitida com a consulta fechada");
  }
  EXPECT_THROW(q.Append(), EDatabaseError);
  // Unlike Append, these two must return quietly on a closed query; an exception here would fail
  // the test.
  q.Post();    // nothing to post
  q.Cancel();  // nothing to cancel
  try {
    q.FieldByName(QStringLiteral("nome"));
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "zqTeste: Campo 'nome' não encontrado");
  }
}

}  // namespace
