/*
 * Checks TSenha against a real database: which typed answers release a discount or a credit sale,
 * and what is left in the tables afterwards. The fixture creates the tables once, empties them
 * before each test and sets the cipher key, so that codes stored by the tests can be read by
 * TSenha. Answers are queued in a DialogHook before a check is called, and the hook's record shows
 * whether a dialog was opened. The tests then compare the returned result and the stored rows, in
 * one case with a second connection acting as another station.
 */
#include "core/UValidacao.h"

#include "core/UConstantes.h"
#include "core/UFuncoesBanco.h"
#include "core/USenhaHash.h"
#include "core/UValidadores.h"
#include "testsupport/DialogHook.h"
#include "core/ConfiguracoesTeste.h"
#include "testsupport/TestDatabase.h"
#include "voza/base/Exception.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The helpers encipher and decipher with this key directly, while TSenha uses the global
// CodigoSistema; SetUp makes the two equal.
constexpr std::int32_t kChave = 37;

class UValidacaoDb : public testsupport::DatabaseTest {
 protected:
  // Runs once for the whole suite, so a test that alters a table's structure has to put it back
  // for the tests after it.
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    QSqlDatabase db = connection();
    // The columns of the three tables that the check reads.
    configuracoesteste::CriarTabela(db);
    // dataExpiracao is text, since Expirado parses it as a date. status, userExpired and keyUsers
    // accept NULL so that the tests can cover operators for whom they were never filled in.
    testsupport::Exec(db,
                      "CREATE TABLE acesso_operadores (idOperador int unsigned NOT NULL AUTO_INCREMENT, "
                      "login varchar(50) DEFAULT NULL, senha varchar(250) DEFAULT NULL, dataExpiracao varchar(10) NULL, "
                      "userExpired int unsigned NULL, tipo varchar(1) NULL, keyUsers varchar(250) NULL, "
                      "status int unsigned NULL, PRIMARY KEY (idOperador))");
    // The key is operator plus sector, so one operator can have several rows with different
    // rights.
    testsupport::Exec(db,
                      "CREATE TABLE setores_por_operador (idOperador int unsigned NOT NULL, idSetor int unsigned "
                      "NOT NULL, liberaDesconto int unsigned DEFAULT 0, liberaCliente int unsigned DEFAULT 0, "
                      "PRIMARY KEY (idOperador, idSetor))");
  }
  void SetUp() override {
    DatabaseTest::SetUp();
    db_ = connection();
    testsupport::Exec(db_, "DELETE FROM configuracoes");
    testsupport::Exec(db_, "DELETE FROM setores_por_operador");
    testsupport::Exec(db_, "DELETE FROM acesso_operadores");
    // CodigoSistema is shared by the whole process; its value is kept here before being
    // overwritten and TearDown puts it back.
    chaveAnterior_ = CodigoSistema;
    CodigoSistema = kChave;
  }
  void TearDown() override { CodigoSistema = chaveAnterior_; }

  // The last argument of Criptografar, 2, must be the same alphabet as kAlfabeto in
  // core/UValidacao.cpp, or TSenha would not read back the code stored here.
  void GravarCompartilhada(const char* chave, const QString& senha) {
    SetConfig("InfoGeral", chave, UValidadores::Criptografar(senha, kChave, 2), false, db_);
  }
  // The stored (enciphered) value; "<nenhum>" when the row is missing.
  QString Armazenado(const char* chave) {
    return GetConfig("InfoGeral", chave, QStringLiteral("<nenhum>"), db_).toString();
  }
  // Meant for a row that exists: for a missing one the marker "<nenhum>" itself would be handed to
  // the cipher.
  QString Decifrado(const char* chave) { return UValidadores::Descriptografar(Armazenado(chave), kChave, 2); }
  // An operator with a login password (null: none) in one sector with the given rights.
  void Operador(int id, const QVariant& senha, int liberaDesconto, int liberaCliente, int idSetor = 1) {
    QSqlQuery q(db_);
    // IGNORE lets a second call with the same id keep the operator's first row and add only
    // another sector, as the calls for operator 2 do.
    q.prepare("INSERT IGNORE INTO acesso_operadores (idOperador, login, senha, tipo, status) VALUES (?, ?, ?, 'U', 0)");
    q.addBindValue(id);
    q.addBindValue(QStringLiteral("op%1").arg(id));
    // A null password is stored as NULL, while an empty one is stored as the hash of an empty
    // text; these are two different cases for the check.
    q.addBindValue(senha.isNull() ? QVariant() : QVariant(GerarHashSenha(senha.toString())));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(q.exec());
    q.prepare("INSERT INTO setores_por_operador (idOperador, idSetor, liberaDesconto, liberaCliente) VALUES (?,?,?,?)");
    q.addBindValue(id);
    q.addBindValue(idSetor);
    q.addBindValue(liberaDesconto);
    q.addBindValue(liberaCliente);
    ASSERT_TRUE(q.exec());
  }
  // Every stored row of the three tables, to see that nothing changed.
  QString Conteudo() {
    // The ORDER BY clauses make two calls comparable as plain text. Only the listed columns are
    // covered, so a change to status or userExpired would not show here.
    QString out;
    QSqlQuery q(db_);
    for (const char* sql : {"SELECT grupo, chave, valor FROM configuracoes ORDER BY grupo, chave",
                            "SELECT idOperador, login, senha FROM acesso_operadores ORDER BY idOperador",
                            "SELECT idOperador, idSetor, liberaDesconto, liberaCliente FROM setores_por_operador "
                            "ORDER BY idOperador, idSetor"}) {
      EXPECT_TRUE(q.exec(sql));
      while (q.next()) {
        // The operators' query has three columns and the others four; value(3) of a three-column
        // row is invalid and ends the loop.
        for (int i = 0; i < 4 && q.value(i).isValid(); ++i) out += q.value(i).toString() + '|';
        out += '\n';
      }
    }
    return out;
  }

  QSqlDatabase db_;
  std::int32_t chaveAnterior_ = 0;
};

void EsperarResultado(const TReturnBoolean& r, bool valor, const char* mensagem) {
  // The message is printed here because on an error it holds the error's text, which explains the
  // failure.
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_EQ(r.Value, valor);
  EXPECT_EQ(r.Mensage, QString::fromUtf8(mensagem));
}

// MudarSenha is true in some calls, yet nothing is replaced: Verificar returns before it asks or
// writes when the deciphered code is empty. The row is inserted with upper-case names, the form
// GravarNovaSenha uses to find it.
TEST_F(UValidacaoDb, NoSharedPasswordReleasesWithoutAsking) {
  testsupport::DialogHook hook;
  TSenha senha(db_);
  EsperarResultado(senha.ParaDesconto(true), true, "Sem Senha");
  EsperarResultado(senha.ParaCliente(false), true, "Sem Senha");
  // A stored empty value counts as none.
  testsupport::Exec(db_, "INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'SENHADESCONTO', '')");
  EsperarResultado(senha.ParaDesconto(true), true, "Sem Senha");
  // Covers all the checks above: none of them opened a dialog.
  EXPECT_TRUE(hook.shown().isEmpty());

  // Resetting with no password set writes nothing.
  EXPECT_FALSE(senha.ResetarSenhaCliente());
  EXPECT_FALSE(senha.ResetarSenhaDesconto());
  // The marker shows that the reset did not create a row, and the next line that the existing one
  // was left as it was.
  EXPECT_EQ(Armazenado("SenhaCliente"), "<nenhum>");
  EXPECT_EQ(Armazenado("SenhaDesconto"), "");
}

TEST_F(UValidacaoDb, SharedPasswordMustMatchExactly) {
  GravarCompartilhada("SenhaDesconto", "4821");
  GravarCompartilhada("SenhaCliente", "7390");
  struct Caso {
    bool desconto;
    const char* resposta;  // null: the dialog is cancelled
    bool liberado;
  };
  // Each release accepts only its own code, so 7390 fails for a discount and 4821 for a customer.
  // A leading space or an extra digit also fails, as the answer is compared untrimmed. No operator
  // exists here, so a wrong code finds no other way to release.
  for (const Caso& c : {Caso{true, "4821", true}, Caso{false, "7390", true}, Caso{true, "7390", false},
                        Caso{false, "4821", false}, Caso{true, "4822", false}, Caso{true, " 4821", false},
                        Caso{true, "48210", false}, Caso{true, "", false}, Caso{true, nullptr, false},
                        Caso{false, nullptr, false}}) {
    // A new hook for each case, so that shown() holds just this case's dialog.
    testsupport::DialogHook hook;
    // A cancelled dialog and an empty answer take different paths in Verificar, but both end with
    // an empty resposta and "Senha errada.".
    if (c.resposta)
      hook.Password(QString::fromUtf8(c.resposta));
    else
      hook.CancelPassword();
    TSenha senha(db_);
    senha.SetTitulo("Liberação");
    senha.SetTexto("Senha do supervisor:");
    const TReturnBoolean r = c.desconto ? senha.ParaDesconto(false) : senha.ParaCliente(false);
    SCOPED_TRACE(std::string(c.desconto ? "desconto " : "cliente ") + (c.resposta ? c.resposta : "<cancelado>"));
    EsperarResultado(r, c.liberado, c.liberado ? "Senha correta." : "Senha errada.");
    // ASSERT rather than EXPECT, because the next lines read element 0.
    ASSERT_EQ(hook.shown().size(), 1);
    EXPECT_EQ(hook.shown()[0].kind, "CaixaSenha");
    EXPECT_EQ(hook.shown()[0].titulo, "Liberação");
    EXPECT_EQ(hook.shown()[0].texto, "Senha do supervisor:");
  }
  // Without MudarSenha the passwords stay.
  EXPECT_EQ(Decifrado("SenhaDesconto"), "4821");
  EXPECT_EQ(Decifrado("SenhaCliente"), "7390");
}

TEST_F(UValidacaoDb, SingleUsePasswordIsReplacedAtOnce) {
  GravarCompartilhada("SenhaCliente", "1234");
  const QRegularExpression quatroDigitos("^[0-9]{4}$");
  TSenha senha(db_);
  {
    testsupport::DialogHook hook;
    hook.Password("1234");
    // The same code is queued twice: the first use spends it, the second is compared with its
    // replacement and refused.
    hook.Password("1234");
    EsperarResultado(senha.ParaCliente(true), true, "Senha correta.");
    const QString nova = Decifrado("SenhaCliente");
    EXPECT_TRUE(quatroDigitos.match(nova).hasMatch()) << nova.toStdString();
    // Certain, not just likely: GravarNovaSenha draws again while the new code equals the old one.
    EXPECT_NE(nova, "1234");
    EXPECT_NE(Armazenado("SenhaCliente"), nova);  // stored enciphered
    EsperarResultado(senha.ParaCliente(true), false, "Senha errada.");
    // The new code serves once as well.
    hook.Password(nova);
    EsperarResultado(senha.ParaCliente(true), true, "Senha correta.");
    EXPECT_NE(Decifrado("SenhaCliente"), nova);
  }

  // The replacement is committed at once, whatever becomes of the caller's
  // transaction: a sale abandoned later does not bring the code back.
  GravarCompartilhada("SenhaDesconto", "5555");
  // The code 5555 is stored before this transaction begins. Written inside it, the row would be
  // locked and its new value invisible to the separate session that spends the code.
  ASSERT_TRUE(db_.transaction());
  {
    testsupport::DialogHook hook;
    hook.Password("5555");
    EsperarResultado(senha.ParaDesconto(true), true, "Senha correta.");
  }
  // Undoes only what db_ did in its transaction; the replacement was committed on the cloned
  // connection.
  ASSERT_TRUE(db_.rollback());
  EXPECT_NE(Decifrado("SenhaDesconto"), "5555");

  // The reset operations do the same without asking.
  EXPECT_TRUE(senha.ResetarSenhaDesconto());
  // The reset starts from the code that replaced 5555, so the check against 5555 below confirms
  // that the old code did not come back.
  const QString resetada = Decifrado("SenhaDesconto");
  EXPECT_TRUE(quatroDigitos.match(resetada).hasMatch()) << resetada.toStdString();
  EXPECT_NE(resetada, "5555");
  EXPECT_TRUE(senha.ResetarSenhaCliente());
  EXPECT_TRUE(quatroDigitos.match(Decifrado("SenhaCliente")).hasMatch());
}

// Two stations and one code: A spends it with its sale still open; B, which
// types it at once, is refused in words (also when its own transaction
// still shows it the old code), and A's release stands.
TEST_F(UValidacaoDb, ACodeSpentAtOneStationIsRefusedAtTheOtherWithoutWaitingForItsSale) {
  GravarCompartilhada("SenhaDesconto", "4321");
  QSqlDatabase b = testsupport::OpenConnection("senha_estacao_b", db().name());
  // Under this isolation level InnoDB fixes a transaction's view at its first plain read, and
  // later reads keep showing it until the transaction ends.
  testsupport::Exec(b, "SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ");
  testsupport::Exec(b, "START TRANSACTION");
  QSqlQuery leitura(b);
  // This read fixes B's view, so it has to come before A spends the code.
  ASSERT_TRUE(leitura.exec("SELECT valor FROM configuracoes") && leitura.next());  // B's view of the old code
  // A's sale: its transaction is open and has written, and stays open.
  testsupport::Exec(db_, "START TRANSACTION");
  // Writes a row other than the password's, so A really has uncommitted work and a lock of its own
  // while the code is spent.
  SetConfig("InfoGeral", "UltimaVenda", "17", false, db_);
  {
    testsupport::DialogHook hook;
    hook.Password("4321");
    EsperarResultado(TSenha(db_).ParaDesconto(true), true, "Senha correta.");
  }
  // In the first pass B still reads 4321, the answer matches, but the UPDATE no longer finds the
  // old text and reports no row: the code was used elsewhere. After the COMMIT, B reads the new
  // code, the answer does not match, and the plain "Senha errada." follows.
  for (bool visaoAntiga : {true, false}) {
    SCOPED_TRACE(visaoAntiga ? "B still sees the old code" : "B reads afresh");
    if (!visaoAntiga) testsupport::Exec(b, "COMMIT");
    testsupport::DialogHook hook;
    hook.Password("4321");
    const TReturnBoolean r = TSenha(b).ParaDesconto(true);
    EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, visaoAntiga ? QString::fromUtf8("Esta senha de liberação acabou de ser usada em outra estação.\r"
                                                         "Peça a nova senha ao supervisor.")
                                     : QStringLiteral("Senha errada."));
  }
  ASSERT_TRUE(db_.rollback());  // A abandons its sale: the code stays spent
  EXPECT_NE(Decifrado("SenhaDesconto"), "4321");
  // Shows that the rollback did undo A's own write, so the code stayed spent because it was
  // committed separately.
  EXPECT_EQ(GetConfig("InfoGeral", "UltimaVenda", QStringLiteral("<nenhum>"), db_).toString(), "<nenhum>");
  b.close();
}

TEST_F(UValidacaoDb, OperatorWithTheRightReleasesWithHisOwnPassword) {
  GravarCompartilhada("SenhaDesconto", "1111");
  GravarCompartilhada("SenhaCliente", "2222");
  Operador(1, "gerente1", 1, 0);                    // discounts only
  // The right may come from any of an operator's sectors: the query returns just the row of sector
  // 2 for a credit sale and none for a discount.
  Operador(2, "fiado22", 0, 0, 1);                  // the right in his second sector
  Operador(2, "fiado22", 0, 1, 2);
  Operador(3, "caixa33", 0, 0);                     // no right at all
  Operador(4, QVariant(), 1, 1);                    // no password
  // The empty answer in the cases below is refused in Verificar before any hash is looked at, so
  // this operator's empty password releases nothing.
  Operador(5, "", 1, 1);                            // an empty password
  const QString antes = Conteudo();
  struct Caso {
    bool desconto;
    const char* resposta;  // null: the dialog is cancelled
    bool liberado;
  };
  // Every check asks for replacement (true), yet that applies only when the shared code is typed,
  // which no case here does. "Gerente1" differs from the password only in its capital letter and
  // is refused.
  for (const Caso& c : {Caso{true, "gerente1", true}, Caso{false, "gerente1", false}, Caso{false, "fiado22", true},
                        Caso{true, "fiado22", false}, Caso{true, "caixa33", false}, Caso{false, "caixa33", false},
                        Caso{true, "Gerente1", false}, Caso{true, "", false}, Caso{true, nullptr, false},
                        Caso{false, nullptr, false}}) {
    testsupport::DialogHook hook;
    if (c.resposta)
      hook.Password(QString::fromUtf8(c.resposta));
    else
      hook.CancelPassword();
    TSenha senha(db_);
    const TReturnBoolean r = c.desconto ? senha.ParaDesconto(true) : senha.ParaCliente(true);
    SCOPED_TRACE(std::string(c.desconto ? "desconto " : "cliente ") + (c.resposta ? c.resposta : "<cancelado>"));
    EsperarResultado(r, c.liberado, c.liberado ? "Senha correta." : "Senha errada.");
  }
  // An operator's own password never replaces the shared one.
  EXPECT_EQ(Conteudo(), antes);
}

// Only a user the login would let in releases: an inactive or expired one,
// or one whose temporary password is still to be changed, does not.
TEST_F(UValidacaoDb, OnlyAnActiveUnexpiredUsersPasswordReleases) {
  GravarCompartilhada("SenhaDesconto", "1111");
  GravarCompartilhada("SenhaCliente", "2222");
  // Holds both rights, so in the cases below only the state of the user decides.
  Operador(1, "gerente1", 1, 1);
  // With yesterday as the last day, the current date is later and the user has expired; with today
  // it is not later, so he still releases.
  const QString ontem = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  struct Caso {
    const char* nome;
    QString sets;
    bool liberado;
  };
  // A NULL status counts as 0 through COALESCE. An expiring user with no date is refused, because
  // Expirado treats a date it cannot read as expired.
  const QList<Caso> casos{
      {"active", "status = 0", true},
      {"status never written", "status = NULL", true},
      {"inactive", "status = 1", false},
      {"expired yesterday", "userExpired = 1, dataExpiracao = '" + ontem + "'", false},
      {"expires today", "userExpired = 1, dataExpiracao = '" + hoje + "'", true},
      {"expiring with no date", "userExpired = 1, dataExpiracao = NULL", false},
      {"a temporary password to change", "keyUsers = 'TROCAR_SENHA'", false},
      {"a profile row, not a user", "tipo = 'P'", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // MySQL carries out the assignments from left to right, so the case's own value, appended
    // last, wins over the default: "status = 0, …, status = 1" leaves 1. The defaults also clear
    // what the previous case set.
    testsupport::Exec(db_, "UPDATE acesso_operadores SET status = 0, userExpired = 0, dataExpiracao = NULL, "
                           "keyUsers = NULL, tipo = 'U', " + c.sets + " WHERE idOperador = 1");
    for (bool desconto : {true, false}) {
      testsupport::DialogHook hook;
      hook.Password("gerente1");
      TSenha senha(db_);
      const TReturnBoolean r = desconto ? senha.ParaDesconto(true) : senha.ParaCliente(true);
      EsperarResultado(r, c.liberado, c.liberado ? "Senha correta." : "Senha errada.");
    }
  }
}

TEST_F(UValidacaoDb, TypedQuotesAndBackslashesAreOnlyData) {
  GravarCompartilhada("SenhaDesconto", "9876");
  GravarCompartilhada("SenhaCliente", "6789");
  Operador(1, "sup", 1, 1);
  const QString estranha = "a'b\\\"c";
  Operador(2, estranha, 1, 0);
  const QString antes = Conteudo();
  // The typed text is compared in memory and checked against hashes, and is not put into a
  // statement. The last answer begins with the valid code 9876, but the comparison takes the whole
  // text.
  for (const char* resposta :
       {"' OR '1'='1", "x' OR 1=1 -- ", "\\' OR 1=1 #", "'; DELETE FROM configuracoes; -- ",
        "') OR ('a'='a", "\\", "'", "\"", "9876' OR ''='"}) {
    testsupport::DialogHook hook;
    hook.Password(QString::fromUtf8(resposta));
    // Queued a second time because each of the two checks below opens its own dialog.
    hook.Password(QString::fromUtf8(resposta));
    TSenha senha(db_);
    SCOPED_TRACE(resposta);
    EsperarResultado(senha.ParaDesconto(true), false, "Senha errada.");
    EsperarResultado(senha.ParaCliente(true), false, "Senha errada.");
  }
  // Equal contents show that no row was deleted and that neither shared code was replaced.
  EXPECT_EQ(Conteudo(), antes);
  // Such a text is an ordinary password of its operator.
  testsupport::DialogHook hook;
  hook.Password(estranha);
  EsperarResultado(TSenha(db_).ParaDesconto(true), true, "Senha correta.");
  EXPECT_EQ(Conteudo(), antes);
}

TEST_F(UValidacaoDb, ErrorsComeBackInTheResult) {
  // A stored value that the cipher cannot read.
  SetConfig("InfoGeral", "SenhaDesconto", "12#4", false, db_);
  // The cipher rejects the character #, so SenhaAtual raises while reading the code, before a
  // password is asked for; that is why the hook has nothing to show.
  SetConfig("InfoGeral", "SenhaCliente", "12#4", false, db_);
  TSenha senha(db_);
  {
    testsupport::DialogHook hook;
    const TReturnBoolean r = senha.ParaDesconto(true);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_EQ(r.Mensage, "Password Contem um caractere inválido (#)");
    EXPECT_TRUE(hook.shown().isEmpty());
  }
  for (bool desconto : {true, false}) {
    try {
      // Unlike the checks, the resets let the exception out, so it is caught here; reaching
      // ADD_FAILURE means that none was raised.
      desconto ? senha.ResetarSenhaDesconto() : senha.ResetarSenhaCliente();
      ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Password Contem um caractere inválido (#)");
    }
  }
  EXPECT_EQ(Armazenado("SenhaDesconto"), "12#4");

  // The operators' query fails.
  GravarCompartilhada("SenhaCliente", "4444");
  // With the table renamed, the operators' SELECT fails. The answer 0000 differs from the shared
  // 4444, which is what takes Verificar as far as that query.
  testsupport::Exec(db_, "RENAME TABLE acesso_operadores TO acesso_operadores_fora");
  {
    testsupport::DialogHook hook;
    hook.Password("0000");
    const TReturnBoolean r = senha.ParaCliente(false);
    EXPECT_TRUE(r.HasError);
    EXPECT_FALSE(r.Value);
    EXPECT_TRUE(r.Mensage.contains("acesso_operadores")) << r.Mensage.toStdString();
  }
  // The tables are created once for the suite, so the name must be restored before another test
  // runs.
  testsupport::Exec(db_, "RENAME TABLE acesso_operadores_fora TO acesso_operadores");

  // No settings table on the connection.
  QSqlDatabase semTabela = testsupport::OpenConnection("senha_sem_tabela");
  // No hook is needed here: reading the setting fails before any dialog would open.
  const TReturnBoolean r = TSenha(semTabela).ParaCliente(false);
  EXPECT_TRUE(r.HasError);
  EXPECT_FALSE(r.Value);
  // Only the beginning is compared, so the test does not depend on the text that follows it.
  EXPECT_TRUE(r.Mensage.startsWith("Erro GetConfig.\r")) << r.Mensage.toStdString();
}

}  // namespace
