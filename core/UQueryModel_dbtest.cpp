/*
 * Exercises the model against a real database table, calling it directly as a view would. One test
 * reads cells, headers and flags while the query opens, refreshes, appends and closes. The other
 * edits cells and checks the model, the query's state, the stored value and the messages shown.
 */
#include "core/UQueryModel.h"

#include "testsupport/DialogHook.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The table is made once for the suite, while its rows and the query's set-up are made again
// before each test, so the edits of one test do not reach the next.
class QueryModelDb : public testsupport::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    testsupport::Exec(db,
                      "CREATE TABLE produtos_m (idProduto int NOT NULL PRIMARY KEY, nome varchar(30) NOT NULL, "
                      "valVenda decimal(15,2), dtCadastro date, estoque double, un varchar(3))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM produtos_m");
    testsupport::Exec(db_,
                      "INSERT INTO produtos_m VALUES (1, 'Arroz', 21.9, '2024-01-05', 12.5, 'KG'), "
                      "(2, 'Feijão', 1234.5, NULL, NULL, 'KG')");
    // The row is found by the key as read (:old_) and receives the values typed (:new_). Changes
    // to dtCadastro or un would not be written, as the statement does not set them.
    upd_.ModifySQL = QStringList{"UPDATE produtos_m SET nome = :new_nome, valVenda = :new_valVenda,",
                                 "  estoque = :new_estoque WHERE idProduto = :old_idProduto"};
    q_.SetConnection(db_);
    q_.SetSQL("SELECT * FROM produtos_m ORDER BY idProduto");
    q_.AddField("idProduto", "ID");
    q_.AddField("nome", "Nome");
    q_.AddField("valVenda", "Val. Venda").Currency = true;
    q_.AddField("dtCadastro", "Cadastro");
    q_.AddField("estoque", "Estoque");
    // Hidden from the model, yet still readable by name, which the calculation of rotulo relies
    // on.
    q_.AddField("un", "Unid.", false);
    q_.AddCalcField("rotulo", TFieldDataType::ftString, "Rótulo");
    q_.OnCalcFields = [](TQuery& d) {
      d.FieldByName("rotulo").SetAsString(d.FieldByName("nome").AsString() + "/" + d.FieldByName("un").AsString());
    };
    q_.SetUpdateObject(&upd_);
  }
  QSqlDatabase db_;
  // Declared before q_, which is given its address: members are destroyed in reverse order, so the
  // query goes first.
  TUpdateSQL upd_;
  TQuery q_;
};

TEST_F(QueryModelDb, ShowsVisibleFieldsInTheProgramsFormats) {
  // The model is attached while the query is closed, so the rows expected after Open show that it
  // heard DataSetChanged.
  TQueryModel m(&q_);
  EXPECT_EQ(m.rowCount(), 0);  // closed
  q_.Open();
  ASSERT_EQ(m.rowCount(), 2);
  ASSERT_EQ(m.columnCount(), 6);  // "un" is hidden
  QStringList cabecalhos;
  for (int c = 0; c < m.columnCount(); ++c) cabecalhos << m.headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(cabecalhos, (QStringList{"ID", "Nome", "Val. Venda", "Cadastro", "Estoque", "Rótulo"}));
  EXPECT_EQ(m.FieldOfColumn(2)->FieldName, "valVenda");
  EXPECT_EQ(m.ColumnOfField("ESTOQUE"), 4);
  // A hidden field has no column and gives the same -1 as an unknown name.
  EXPECT_EQ(m.ColumnOfField("un"), -1);

  auto texto = [&](int r, int c) { return m.data(m.index(r, c)).toString(); };
  EXPECT_EQ(texto(0, 2), "R$ 21,90");
  EXPECT_EQ(texto(1, 2), "R$ 1.234,50");
  EXPECT_EQ(texto(0, 3), "05/01/2024");
  EXPECT_EQ(texto(1, 3), "");
  EXPECT_EQ(texto(0, 4), "12,5");
  EXPECT_EQ(texto(0, 5), "Arroz/KG");
  EXPECT_EQ(texto(1, 1), "Feijão");
  // Masked, because the value also carries the vertical alignment.
  EXPECT_EQ(m.data(m.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft, Qt::AlignLeft);
  EXPECT_TRUE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_FALSE(m.flags(m.index(0, 5)) & Qt::ItemIsEditable);  // calculated
  q_.ReadOnly = true;
  EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsEditable);
  q_.ReadOnly = false;

  // The model follows the query's rows.
  testsupport::Exec(db_, "INSERT INTO produtos_m VALUES (3, 'Café', 9, NULL, NULL, 'UN')");
  // The row was added by plain SQL behind the query, which sees it only on reading again.
  q_.Refresh();
  EXPECT_EQ(m.rowCount(), 3);
  q_.Append();
  EXPECT_EQ(m.rowCount(), 4);  // the row being inserted is shown
  q_.Cancel();
  EXPECT_EQ(m.rowCount(), 3);
  q_.Close();
  EXPECT_EQ(m.rowCount(), 0);
}

TEST_F(QueryModelDb, EditsPostAndTheCurrentRowFollowsBothWays) {
  testsupport::DialogHook hook;
  q_.Open();
  // Attached after Open this time, so SetDataSet itself must pick up the columns.
  TQueryModel m(&q_);
  QList<int> atuais;
  QObject::connect(&m, &TQueryModel::CurrentRowChanged, [&](int r) { atuais << r; });

  q_.Next();
  // The signal counts from 0 and RecNo from 1: the second row is 1 here and would be record 2.
  EXPECT_EQ(atuais.last(), 1);
  m.SetCurrentRow(0);
  EXPECT_EQ(q_.RecNo(), 1);

  int mudancas = 0;
  QObject::connect(&m, &QAbstractItemModel::dataChanged, [&] { ++mudancas; });
  // Editing a cell of another row moves there, edits and posts.
  EXPECT_TRUE(m.setData(m.index(1, 2), "1.500,75"));
  EXPECT_EQ(q_.RecNo(), 2);
  EXPECT_EQ(q_.State(), TDataSetState::dsBrowse);
  // Only at least one repaint is required, as an edit may announce its row more than once.
  EXPECT_GT(mudancas, 0);
  EXPECT_EQ(m.data(m.index(1, 2)).toString(), "R$ 1.500,75");
  QSqlQuery l(db_);
  // Makes the driver return the decimal as text, so the stored value is compared exactly and not
  // through a double.
  l.setNumericalPrecisionPolicy(QSql::HighPrecision);
  ASSERT_TRUE(l.exec("SELECT valVenda FROM produtos_m WHERE idProduto = 2") && l.next());
  EXPECT_EQ(l.value(0).toString(), "1500.75");
  EXPECT_TRUE(m.setData(m.index(0, 1), "Arroz Integral"));
  // Only nome was edited; rotulo is calculated from it and must follow.
  EXPECT_EQ(m.data(m.index(0, 5)).toString(), "Arroz Integral/KG");

  // A text that is no number is refused and shown; the row stays as it was.
  EXPECT_FALSE(m.setData(m.index(0, 4), "muito"));
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "'muito' não é um valor numérico válido");
  // The conversion failed before the field changed, so Modified() is false and setData cancels the
  // edit.
  EXPECT_EQ(q_.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(m.data(m.index(0, 4)).toString(), "12,5");

  // A failed post keeps the value typed and the row in edit.
  hook.clear();
  // Here the empty text is accepted by the field as null, and the refusal comes only at the post.
  // The row is modified by then, so setData leaves it in edit.
  EXPECT_FALSE(m.setData(m.index(0, 1), ""));  // nome is NOT NULL
  ASSERT_EQ(hook.shown().size(), 1);
  // The server's refusal in the user's words (its text goes to the log).
  EXPECT_TRUE(hook.shown()[0].texto.startsWith("O banco de dados recusou a gravação.")) << hook.shown()[0].texto.toStdString();
  EXPECT_EQ(q_.State(), TDataSetState::dsEdit);
  EXPECT_TRUE(q_.FieldByName("nome").IsNull());
  // Leaving the row tries the post again; it stays where it was.
  hook.clear();
  m.SetCurrentRow(1);
  EXPECT_EQ(q_.RecNo(), 1);
  EXPECT_EQ(hook.shown().size(), 1);
  // The failed move reports row 0 again, which brings a view back to the row still being edited.
  EXPECT_EQ(atuais.last(), 0);
  q_.Cancel();
  EXPECT_EQ(m.data(m.index(0, 1)).toString(), "Arroz Integral");
}

}  // namespace
