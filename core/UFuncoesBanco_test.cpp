#include "core/UFuncoesBanco.h"

#include "testsupport/DialogHook.h"
#include "voza/base/Exception.h"

#include "core/UGetSerial.h"

#include <QtCore/QFile>
#include <QtSql/QSqlError>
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
  // A figure past its column: the field named in Portuguese, the server's English to the log.
  hook.clear();
  TratarErroSalvar("Out of range value for column 'pLucro' at row 1");
  ASSERT_EQ(hook.shown().size(), 1);
  EXPECT_EQ(hook.shown()[0].texto, "O valor do campo pLucro é maior do que o campo aceita.");
  try {
    TratarErroSalvar("Lock wait timeout");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Erro em sttSalvar.\rLock wait timeout");
  }
}

// An amount the driver hands over as a double is the amount, also when Qt
// would write it in exponent form (100000 as "1e+05"); texts are read exactly.
TEST(UFuncoesBanco, MoneyFromTheDatabaseWhateverTheDriversType) {
  const struct {
    QVariant valor;
    const char* esperado;
  } casos[] = {{QVariant(100000.0), "100000,0000"},     {QVariant(1e6), "1000000,0000"},
               {QVariant(25000000.5), "25000000,5000"},  {QVariant(1234567.89), "1234567,8900"},
               {QVariant(0.0001), "0,0001"},             {QVariant(-2e5), "-200000,0000"},
               {QVariant(QStringLiteral("100000.000")), "100000,0000"},
               {QVariant(qlonglong(300000)), "300000,0000"}, {QVariant(), "0,0000"}};
  for (const auto& c : casos) EXPECT_EQ(MoedaDoBanco(c.valor).ToString(4), QString::fromLatin1(c.esperado)) << c.esperado;
}

// A database error passed on as text reads in Portuguese: what failed and
// what to do, the server's text only in the error log; the refusal of the
// server's own limit keeps its words without the class name; any other
// text is not a database error.
TEST(UFuncoesBanco, ARefusalPassedOnAsTextReadsInPortuguese) {
  QFile::remove(ArquivoDeLogErro());
  const QString falhou = QStringLiteral("A venda não foi gravada.");
  const QString recusa = MensagemRecusaDoServidor(
      QStringLiteral("EDatabaseError\rSQL Error: Out of range value for column 'subtotal' at row 1"), falhou);
  EXPECT_TRUE(recusa.startsWith(falhou + QStringLiteral("\rO banco de dados recusou a gravação."))) << recusa.toStdString();
  for (const char* servidor : {"SQL Error", "Out of range", "subtotal", "EDatabaseError"})
    EXPECT_FALSE(recusa.contains(QString::fromLatin1(servidor))) << servidor;
  QFile log(ArquivoDeLogErro());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("SQL Error: Out of range value for column 'subtotal' at row 1"));

  const QString limite =
      MensagemRecusaDoServidor(QSqlError(QStringLiteral("driver"), QStringLiteral("Can't create more than "
                                                                                 "max_prepared_stmt_count statements"),
                                         QSqlError::StatementError, QStringLiteral("1461")));
  ASSERT_FALSE(limite.isEmpty());
  EXPECT_EQ(MensagemRecusaDoServidor(QStringLiteral("EDatabaseError\r") + limite, falhou), falhou + '\r' + limite);
  EXPECT_EQ(MensagemRecusaDoServidor(QStringLiteral("A comissão do vendedor passa de 100%."), falhou), QString());
}

// The words of a refusal say what happened, by the server's code or, for a
// text passed on without it, by its words; a server's text that TextoDoErro
// gave a moment ago is known whichever object passed it on, with or without
// the access layer's "SQL Error: " or the object's name in front.
TEST(UFuncoesBanco, TheWordsOfARefusalSayWhatHappened) {
  const QString falhou = QStringLiteral("A venda não foi gravada e continua na tela.");
  const QString espera = QStringLiteral("Outra estação está usando agora o que esta operação precisa");
  const QString perdida = QStringLiteral("A conexão com o servidor do banco de dados foi perdida e está sendo restabelecida");
  const QString disco = QStringLiteral("O servidor do banco de dados não consegue gravar: o disco dele está cheio.");
  const QString valores = QStringLiteral("O banco de dados recusou a gravação. Confira os valores");
  const struct {
    const char* texto;
    const char* codigo;
    const QString& palavras;
  } casos[] = {
      {"Lock wait timeout exceeded; try restarting transaction", "1205", espera},
      {"Lost connection to server during query", "2013", perdida},
      {"Server has gone away", "2006", perdida},
      {"Connection was killed", "1927", perdida},
      {"Disk got full writing 'loja.itens' (Errcode: 28 \"No space left on device\")", "1021", disco},
      {"The table 'itens' is full", "1114", disco},
      {"Got error 28 \"No space left on device\" from storage engine InnoDB", "1030", disco},
      {"Recusado pelo gatilho de itens", "1644", valores},
      {"Out of range value for column 'qtde' at row 1", "1264", valores},
  };
  // The access layer's form, read by its words alone (no code known yet).
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QString lido = MensagemRecusaDoServidor(QStringLiteral("EDatabaseError\rSQL Error: ") + QString::fromUtf8(c.texto), falhou);
    EXPECT_TRUE(lido.startsWith(falhou + QLatin1Char('\r') + c.palavras)) << lido.toStdString();
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    const QSqlError e(QStringLiteral("driver"), QString::fromUtf8(c.texto), QSqlError::StatementError,
                      QString::fromLatin1(c.codigo));
    // Passed on by an object that names no database error.
    const QString texto = TextoDoErro(e);
    const QString m = MensagemRecusaDoServidor(QStringLiteral("TMovimentacaoBlo: ") + texto, falhou);
    EXPECT_TRUE(m.startsWith(falhou + QLatin1Char('\r') + c.palavras)) << m.toStdString();
    EXPECT_FALSE(m.contains(QString::fromUtf8(c.texto))) << m.toStdString();
  }
  EXPECT_EQ(MensagemRecusaDoServidor(QStringLiteral("Informe o CST ICMS do produto 1 - PRODUTO"), falhou), QString());
}

}  // namespace
