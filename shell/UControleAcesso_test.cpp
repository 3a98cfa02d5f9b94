/*
 * Drives one TControleAcesso through logins, password changes, sessions, rights, user
 * administration and access mail, and checks the results in the tables by direct SQL. The fixture
 * creates and empties the access tables and builds a new object for each test, because the session
 * and the count of failed logins live in that object. Most tests follow one path: the first login
 * creates "Suporte", his password change opens the administration, he makes users and profiles,
 * logs off, and those users log in. The helpers share the object's connection, so both sides see
 * each other's changes without a commit.
 */
#include "shell/UControleAcesso.h"

#include "core/USenhaHash.h"
#include "core/UValidadores.h"
#include "testsupport/LinhasTeste.h"
#include "testsupport/TestDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

namespace {

using testsupport::Exec;

// The initial password that applies while the table configuracoes holds no other one.
const QString kSenhaInicial = QStringLiteral("!vexo5829&");

class ControleAcessoTest : public testsupport::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    QSqlDatabase c = connection();
    // The access tables as the schema defines them.
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_operadores (idOperador INT UNSIGNED NOT NULL AUTO_INCREMENT,"
            " nomeExibicao VARCHAR(30) NULL, login VARCHAR(30) NULL, senha VARCHAR(250) NULL,"
            " dataExpiracao VARCHAR(10) NULL, userExpired INT UNSIGNED NULL, userDaySun INT UNSIGNED NULL,"
            " email VARCHAR(150) NULL, operadorMaster INT NULL, tipo VARCHAR(1) NULL,"
            " idGrupoOperadores INT UNSIGNED NULL, keyUsers VARCHAR(250) NULL, status INT UNSIGNED NULL,"
            " PRIMARY KEY (idOperador)) ENGINE=InnoDB");
    // One row for each open session. The foreign key removes a user's sessions together with the
    // user.
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_logados (idLogin VARCHAR(38) NOT NULL, idOperador INT UNSIGNED NOT NULL,"
            " modulo VARCHAR(50) NULL, maquina VARCHAR(50) NULL, data VARCHAR(14) NULL,"
            " PRIMARY KEY (idLogin, idOperador), CONSTRAINT fk_logins_operadores1 FOREIGN KEY (idOperador)"
            " REFERENCES acesso_operadores (idOperador) ON UPDATE CASCADE ON DELETE CASCADE) ENGINE=InnoDB");
    // The key allows one row for each user, module and entry, so a right is either there or not.
    // Profiles use the same idOperador column, as they are rows of acesso_operadores too.
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_menu (idOperador INT UNSIGNED NOT NULL, modulo VARCHAR(50) NOT NULL,"
            " menu VARCHAR(50) NOT NULL, keyForm VARCHAR(250) NULL, PRIMARY KEY (idOperador, modulo, menu),"
            " CONSTRAINT fk_menus_operadores1 FOREIGN KEY (idOperador) REFERENCES acesso_operadores (idOperador)"
            " ON UPDATE CASCADE ON DELETE CASCADE) ENGINE=InnoDB");
    // Like acesso_menu with the form's name added to the key: one row for each control granted on
    // a form.
    Exec(c, "CREATE TABLE IF NOT EXISTS acesso_menuex (idOperador INT UNSIGNED NOT NULL, modulo VARCHAR(50) NOT NULL,"
            " menu VARCHAR(50) NOT NULL, nomeForm VARCHAR(50) NOT NULL, keyForm VARCHAR(250) NULL,"
            " PRIMARY KEY (idOperador, modulo, menu, nomeForm), CONSTRAINT fk_menusex_operadores1 FOREIGN KEY"
            " (idOperador) REFERENCES acesso_operadores (idOperador) ON UPDATE CASCADE ON DELETE CASCADE) ENGINE=InnoDB");
    // The key has no date or counter, so an application keeps one event for each user and a newer
    // one takes its place.
    Exec(c, "CREATE TABLE IF NOT EXISTS logs (APPLICATIONID VARCHAR(250) NOT NULL, IDUSER INT UNSIGNED NOT NULL,"
            " MSG VARCHAR(250) NULL, DATA VARCHAR(14) NULL, NIVEL INT NULL, PRIMARY KEY (APPLICATIONID, IDUSER))");
    Exec(c, "CREATE TABLE IF NOT EXISTS configuracoes (grupo VARCHAR(50) NOT NULL, chave VARCHAR(50) NOT NULL,"
            " valor VARCHAR(500) NOT NULL, PRIMARY KEY (grupo, chave))");
    // The tables may already exist with rows from an earlier test. Those that refer to
    // acesso_operadores are emptied before it.
    for (const char* t : {"acesso_logados", "acesso_menu", "acesso_menuex", "acesso_operadores", "logs", "configuracoes"})
      Exec(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // Built last, when its tables exist and are empty; the new object starts with no session and
    // no failed attempts.
    ca = std::make_unique<TControleAcesso>(c);
  }

  void Sql(const QString& sql) {
    QSqlDatabase c = connection();
    Exec(c, sql);
  }

  // Gives one text per row, its columns joined by "|".
  QStringList Linhas(const QString& sql) { return testsupport::LinhasDaConsulta(connection(), sql); }

  // Logs in and makes the due password change; the session stays open.
  void Entrar(const QString& login, const QString& senha, const QString& nova) {
    // Changes the password only when the login says it is due; otherwise nova is not used and the
    // old password stays valid.
    const TResultadoLogin r = ca->Login(login, senha);
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    if (r.TrocarSenha) ca->TrocarSenha(senha, nova, nova);
  }
  // From here on the password of "Suporte" is "suporte1", which later logins in the same test must
  // use.
  void EntrarComoSuporte() { Entrar("Suporte", kSenhaInicial, "suporte1"); }

  // A user created by the support user, left logged out with the password "senha".
  int NovoUsuario(const QString& login, int idPerfil = 0, bool ativo = true) {
    // Needs an administrator logged in on ca, who stays logged in: the new user has no session
    // until the test logs him in.
    TUsuarioAcesso u;
    u.NomeExibicao = login.toUpper();
    u.Login = login;
    u.Email = login + "@loja.com.br";
    u.IdPerfil = idPerfil;
    u.Ativo = ativo;
    QString temporaria;
    const int id = ca->CriarUsuario(u, temporaria);
    // Replaces the temporary password by the hash of "senha" and clears the mark of a due change,
    // so that the user can work right after his login.
    Sql(QStringLiteral("UPDATE acesso_operadores SET senha = '%1', keyUsers = NULL WHERE idOperador = %2")
                           .arg(GerarHashSenha("senha"))
                           .arg(id));
    return id;
  }

  std::unique_ptr<TControleAcesso> ca;
};

TEST_F(ControleAcessoTest, FirstLoginCreatesTheSupportUserWhoMustChangeThePassword) {
  TResultadoLogin r = ca->Login("suporte", kSenhaInicial);  // logins compare without regard to case
  ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
  EXPECT_TRUE(r.TrocarSenha);
  EXPECT_EQ(ca->UsuarioAtual().Login, "Suporte");
  EXPECT_TRUE(ca->UsuarioAtual().Master);
  EXPECT_FALSE(ca->IdUsuarioAtual().isEmpty());
  // Nothing may be used until the password is changed, not even by the privileged user.
  EXPECT_FALSE(ca->Permitido("Acesso"));
  // The administration throws where Permitido only answers false.
  EXPECT_THROW(ca->Usuarios(), EControleAcesso);

  const QStringList linha = Linhas("SELECT login, senha, keyUsers, operadorMaster, tipo, status FROM acesso_operadores");
  ASSERT_EQ(linha.size(), 1);
  // The columns keep the order of the SELECT: 1 is the password, 2 the mark of a due change, and
  // mid(3) leaves operadorMaster, tipo and status.
  const QStringList cols = linha[0].split('|');
  EXPECT_TRUE(EhHashSenha(cols[1]));
  EXPECT_FALSE(linha[0].contains(kSenhaInicial));
  EXPECT_EQ(cols[2], "TROCAR_SENHA");
  EXPECT_EQ(cols.mid(3), QStringList({"1", "U", "0"}));

  struct Caso {
    const char* atual;
    const char* nova;
    const char* confirmacao;
    const char* erro;
  };
  // Each case breaks one rule: wrong current password, new one empty, confirmation different, new
  // one equal to the current. None of them changes anything, so the initial password still works
  // as the current one afterwards.
  for (const Caso& c : {Caso{"errada", "x1", "x1", "A senha atual não confere."},
                        Caso{"!vexo5829&", "", "", "A nova senha deve ter no mínimo 1 caractere(s)."},
                        Caso{"!vexo5829&", "abc", "abd", "A confirmação não confere com a nova senha."},
                        Caso{"!vexo5829&", "!vexo5829&", "!vexo5829&", "A nova senha deve ser diferente da senha atual."}}) {
    try {
      ca->TrocarSenha(c.atual, c.nova, c.confirmacao);
      // Reached only when TrocarSenha did not throw.
      ADD_FAILURE() << "accepted " << c.nova;
    } catch (const EControleAcesso& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
    }
  }
  ca->TrocarSenha(kSenhaInicial, "n", "n");  // one character is enough
  EXPECT_TRUE(ca->Permitido("Acesso"));
  // A privileged user is allowed a name that was never registered or granted.
  EXPECT_TRUE(ca->Permitido("QualquerEntrada"));
  ca->Logoff();

  EXPECT_FALSE(ca->Login("Suporte", kSenhaInicial).Ok);
  r = ca->Login("Suporte", "n");
  EXPECT_TRUE(r.Ok);
  EXPECT_FALSE(r.TrocarSenha);
  // A second start does not create the user again.
  EXPECT_FALSE(ca->VerificarUsuarioInicial());
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM acesso_operadores"), QStringList{"1"});
}

// A login while the server is out of reach says so and why, in Portuguese,
// instead of naming the routine that failed.
TEST_F(ControleAcessoTest, ALoginDuringAnOutageSaysTheServerCannotBeReachedAndWhy) {
  const QString inicio = QString::fromUtf8("Não foi possível acessar o servidor de banco de dados: ");
  struct Caso {
    const char* nome;
    bool matarSessao;  // else: a connection that could not be opened
    const char* motivo;
  };
  // Two kinds of outage: a session that dies after it was opened, and a server that never answers.
  // The message begins alike and then gives a different reason.
  for (const Caso& caso : {Caso{"sessao_perdida", true, "a conexão com o servidor foi perdida"},
                           Caso{"servidor_fora", false, "o servidor não respondeu no endereço configurado"}}) {
    SCOPED_TRACE(caso.nome);
    QSqlDatabase c = testsupport::OpenConnection(caso.nome, db().name());
    if (caso.matarSessao) {
      // The session asks for its own number and the fixture's connection ends it. The handle c
      // learns of the loss only when the login uses it.
      QSqlQuery id(c);
      ASSERT_TRUE(id.exec("SELECT CONNECTION_ID()") && id.next());
      Sql(QStringLiteral("KILL CONNECTION %1").arg(id.value(0).toInt()));
    } else {
      c.close();
      // Port 1 is expected to have no server. The numeric address matters, because a MySQL client
      // on Unix takes "localhost" as a local socket and ignores the port.
      c.setPort(1);
      c.setHostName("127.0.0.1");
      // Clears the connection's options, so that host and port alone decide where it goes.
      c.setConnectOptions();
      ASSERT_FALSE(c.open());
    }
    TControleAcesso fora(c);
    try {
      fora.Login("Suporte", kSenhaInicial);
      ADD_FAILURE() << "the login went on";
    } catch (const EControleAcesso& e) {
      EXPECT_TRUE(e.Message().startsWith(inicio + QString::fromUtf8(caso.motivo))) << e.what();
      EXPECT_TRUE(e.Message().contains("tente novamente")) << e.what();
      // The user must not be shown the name of the class that failed.
      EXPECT_FALSE(e.Message().contains("TControleAcesso")) << e.what();
    }
  }
}

TEST_F(ControleAcessoTest, TheInitialPasswordIsASetting) {
  // The hashes begun ahead for the default password (of a database about to
  // be built, and of the built one) are not taken for another one.
  TControleAcesso::AdiantarSenhaInicialDeBancoNovo();
  TControleAcesso::AdiantarUsuarioInicial(connection());
  // Inserted after both hashes were begun, so the password has changed under them. The first login
  // must create the user with "outra#1" and not with the hash that is ready.
  Sql("INSERT INTO configuracoes VALUES ('ACESSO', 'SENHAINICIAL', 'outra#1'),"
                     " ('ACESSO', 'EMAILINICIAL', 'ti@loja.com.br')");
  // This login creates the user, and then fails because the default password is not the configured
  // one.
  EXPECT_FALSE(ca->Login("Suporte", kSenhaInicial).Ok);
  EXPECT_TRUE(ca->Login("Suporte", "outra#1").Ok);
  EXPECT_EQ(ca->UsuarioAtual().Email, "ti@loja.com.br");
}

// The hash begun ahead is the first user's, once; a database that has a user
// begins none.
TEST_F(ControleAcessoTest, TheInitialPasswordsHashBegunAheadServesTheFirstUserOnce) {
  TControleAcesso::AdiantarUsuarioInicial(connection());
  // Ends any transaction the call above may have left on this connection, before the user is
  // created on it.
  connection().rollback();
  ASSERT_TRUE(ca->VerificarUsuarioInicial());
  const QString primeira = Linhas("SELECT senha FROM acesso_operadores").value(0);
  EXPECT_TRUE(ConferirHashSenha(kSenhaInicial, primeira));
  TControleAcesso::AdiantarUsuarioInicial(connection());  // a user exists: nothing begun
  // Emptying the table makes the next call create a first user again, this time with no hash
  // waiting.
  Sql("DELETE FROM acesso_operadores");
  ASSERT_TRUE(ca->VerificarUsuarioInicial());
  const QString segunda = Linhas("SELECT senha FROM acesso_operadores").value(0);
  EXPECT_TRUE(ConferirHashSenha(kSenhaInicial, segunda));
  // Field 2 is the text between the second and third "$": in "a$b$c$d" it is c. Had the prepared
  // hash been used twice, both users would have the same salt.
  EXPECT_NE(segunda.section('$', 2, 2), primeira.section('$', 2, 2));  // a salt of its own
  EXPECT_TRUE(ca->Login("Suporte", kSenhaInicial).Ok);
}

TEST_F(ControleAcessoTest, FourthFailureEndsTheProgramAndNothingIsAcceptedAfterIt) {
  // Creates the user without a login, so that the failures below fall on an existing account and
  // the count starts at zero.
  ca->VerificarUsuarioInicial();
  const QString id = Linhas("SELECT idOperador FROM acesso_operadores").value(0);
  for (int i = 1; i <= 3; ++i) {
    const TResultadoLogin r = ca->Login("Suporte", "errada");
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.EncerrarPrograma);
    // Four failures are allowed in all, the last one ending the program: after failures 1, 2 and 3
    // there remain 3, 2 and 1.
    EXPECT_EQ(r.TentativasRestantes, 4 - i);
    EXPECT_EQ(r.Mensagem, QString::fromUtf8("Login ou senha inválidos."));
  }
  // Three failures leave one row, because the log keeps one event for each user.
  EXPECT_EQ(Linhas("SELECT APPLICATIONID, IDUSER, MSG, NIVEL FROM logs"),
            QStringList{"TARV|" + id + "|Senha incorreta no login|2"});
  // The fourth failure uses another login and still ends the program, so the count belongs to the
  // running program and not to one account.
  TResultadoLogin r = ca->Login("ninguem", "errada");
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.EncerrarPrograma);
  EXPECT_TRUE(ca->EncerrarPrograma());
  EXPECT_TRUE(r.Mensagem.endsWith(QString::fromUtf8("O sistema será encerrado.")));
  // Even the right password is refused once the limit is reached, and no session is opened.
  r = ca->Login("Suporte", kSenhaInicial);
  EXPECT_FALSE(r.Ok);
  EXPECT_TRUE(r.EncerrarPrograma);
  EXPECT_FALSE(ca->Logado());
  // A login that matches no user has no id, so its event is kept under user 0.
  EXPECT_EQ(Linhas("SELECT MSG FROM logs WHERE IDUSER = 0"),
            QStringList{QString::fromUtf8("Tentativa de login com usuário inexistente: ninguem")});
  EXPECT_TRUE(Linhas("SELECT * FROM acesso_logados").isEmpty());
  // No typed password ever reaches the log.
  for (const QString& l : Linhas("SELECT MSG FROM logs")) EXPECT_FALSE(l.contains("errada"));
}

TEST_F(ControleAcessoTest, ASuccessClearsTheCountAndAnEmptyLoginDoesNotCount) {
  ca->VerificarUsuarioInicial();
  for (int i = 0; i < 3; ++i) ca->Login("Suporte", "errada");
  // Three failures leave one attempt. A login of blanks is refused but still leaves one; had it
  // counted, the program would have ended here.
  EXPECT_EQ(ca->Login("  ", "x").TentativasRestantes, 1);
  EXPECT_TRUE(ca->Login("Suporte", kSenhaInicial).Ok);
  EXPECT_EQ(ca->TentativasFalhas(), 0);
  // One failure after the success leaves 4 - 1 = 3, so the three earlier ones are gone.
  EXPECT_EQ(ca->Login("Suporte", "errada").TentativasRestantes, 3);
}

// A password still kept in the older enciphered form logs in once and is
// moved to the salted hash then, with no reset; the old text no longer
// opens the account, and a wrong password moves nothing.
TEST_F(ControleAcessoTest, AnOldFormPasswordLogsInOnceAndIsMovedToTheHash) {
  EntrarComoSuporte();
  const int id = NovoUsuario("caixa");
  ca->Logoff();
  // Makes the stored text as the older form had it. The accented letter, the blank and the "&"
  // check that the password survives the way back unchanged.
  const QString antiga = UValidadores::Criptografar(QStringLiteral("pão &123"), 4242, 4);
  // Must be the number used to encipher the text above, or the old password could not be
  // recognised. The member is static and outlives this test, so it is set back to 0 at the end.
  TControleAcesso::ChaveSenhasAntigas = 4242;
  {
    QSqlQuery q(connection());
    // The enciphered text is bound as a value, because it may hold characters that would break a
    // quoted SQL text.
    q.prepare(QStringLiteral("UPDATE acesso_operadores SET senha = ? WHERE idOperador = ?"));
    q.addBindValue(antiga);
    q.addBindValue(id);
    ASSERT_TRUE(q.exec());
  }
  // Reads the stored password anew at each call, to compare it before and after a login.
  auto guardada = [&] {
    return Linhas(QStringLiteral("SELECT senha FROM acesso_operadores WHERE idOperador = %1").arg(id)).value(0);
  };

  EXPECT_FALSE(ca->Login("caixa", "errada").Ok);
  EXPECT_EQ(antiga, guardada());

  const TResultadoLogin r = ca->Login("caixa", "pão &123");
  ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
  EXPECT_FALSE(r.TrocarSenha);
  ca->Logoff();
  const QString nova = guardada();
  EXPECT_TRUE(EhHashSenha(nova)) << nova.toStdString();
  EXPECT_TRUE(ConferirHashSenha(QStringLiteral("pão &123"), nova));
  EXPECT_FALSE(Linhas(QStringLiteral("SELECT MSG FROM logs WHERE IDUSER = %1").arg(id)).join(' ').contains("pão &123"));

  // The old enciphered text typed as a password opens nothing; the password does.
  EXPECT_FALSE(ca->Login("caixa", antiga).Ok);
  EXPECT_TRUE(ca->Login("caixa", "pão &123").Ok);
  TControleAcesso::ChaveSenhasAntigas = 0;
}

TEST_F(ControleAcessoTest, InactiveAndExpiredUsersAreRefusedOnlyAfterTheRightPassword) {
  EntrarComoSuporte();
  const int id = NovoUsuario("ana");
  ca->Logoff();
  const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
  struct Caso {
    QString sets;
    bool aceito;
    const char* mensagem;
  };
  // The edges of both rules: a missing status counts as active, the expiry date is still a valid
  // day, dates are read in both written forms, an expiring user without a date is refused, and a
  // date means nothing while userExpired is 0.
  const QList<Caso> casos{
      {"status = 1", false, "Usuário inativo.\rProcure o administrador do sistema."},
      {"status = NULL", true, ""},
      {"userExpired = 1, dataExpiracao = '" + QDate::currentDate().addDays(-1).toString("dd/MM/yyyy") + "'", false,
       "Usuário expirado.\rProcure o administrador do sistema."},
      {"userExpired = 1, dataExpiracao = '" + hoje + "'", true, ""},
      {"userExpired = 1, dataExpiracao = '" + QDate::currentDate().addDays(1).toString(Qt::ISODate) + "'", true, ""},
      {"userExpired = 1, dataExpiracao = NULL", false, "Usuário expirado.\rProcure o administrador do sistema."},
      {"userExpired = 0, dataExpiracao = '01/01/2000'", true, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sets.toStdString());
    // The columns are reset first and the case's own values follow. MySQL assigns from left to
    // right, so with "status = 0, ..., status = 1" the last one stays.
    Sql(QStringLiteral("UPDATE acesso_operadores SET status = 0, userExpired = 0, dataExpiracao = NULL, %1"
                                      " WHERE idOperador = %2")
                           .arg(c.sets)
                           .arg(id));
    // A wrong password tells nothing about the account.
    EXPECT_EQ(ca->Login("ana", "errada").Mensagem, QString::fromUtf8("Login ou senha inválidos."));
    // The right password is what brings out the reason for the refusal; the wrong one above gets
    // the general message in each case.
    const TResultadoLogin r = ca->Login("ana", "senha");
    EXPECT_EQ(r.Ok, c.aceito);
    EXPECT_EQ(r.Mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(ca->Logado(), c.aceito);
    ca->Logoff();
    ca = std::make_unique<TControleAcesso>(connection());  // a fresh count of attempts
  }
}

TEST_F(ControleAcessoTest, EachSessionHasItsRowUntilLogoffAndTheLogKeepsTheLatestEvent) {
  EntrarComoSuporte();
  // Kept in a variable because IdUsuarioAtual is empty after the logoff.
  const QString id = ca->IdUsuarioAtual();
  const QStringList sessao = Linhas("SELECT idLogin, idOperador, modulo, LENGTH(data) FROM acesso_logados");
  ASSERT_EQ(sessao.size(), 1);
  // Only the length of the time is compared, since its value differs on each run.
  EXPECT_EQ(sessao[0], ca->IdLogin() + "|" + id + "|TARV|14");
  EXPECT_EQ(ca->IdLogin().size(), 38);
  ca->Logoff();
  EXPECT_TRUE(Linhas("SELECT * FROM acesso_logados").isEmpty());
  // The logoff is the only event left for this user, whatever was logged for him before.
  EXPECT_EQ(Linhas("SELECT IDUSER, MSG, NIVEL FROM logs"), QStringList{id + "|Logoff|0"});
  EXPECT_FALSE(ca->Logado());
  EXPECT_TRUE(ca->IdUsuarioAtual().isEmpty());
  EXPECT_FALSE(ca->Permitido("Acesso"));
}

TEST_F(ControleAcessoTest, RightsComeFromTheUserAndThenFromHisProfile) {
  EntrarComoSuporte();
  ca->RegistrarMenu("Cadastro1", "Cadastro");
  ca->RegistrarMenu("Pessoas1", "Pessoas", "Cadastro1");
  // Registering a control makes it subject to rights. BtnPrint, further down, is left out on
  // purpose and so is open to both users.
  ca->RegistrarControle("lstContas", "BtnAdd", "Adicionar", "Contas");
  ca->RegistrarControle("lstContas", "BtnDelete", "Apagar", "Contas");
  const int perfil = ca->CriarPerfil("Caixa");
  // The blanks around the name are ignored, so this is the same profile again and is refused.
  EXPECT_THROW(ca->CriarPerfil(" Caixa "), EControleAcesso);
  ca->DefinirDireito(perfil, "Pessoas1", true);
  ca->DefinirDireitoForm(perfil, "lstContas", "BtnAdd", true);
  const int ana = NovoUsuario("ana", perfil);
  const int bia = NovoUsuario("bia");
  ca->DefinirDireito(ana, "Produtos1", true);
  ca->DefinirDireito(ana, "Produtos1", true);  // twice is once
  // A user's profile must be a profile: another user's rights are never inherited.
  Sql(QStringLiteral("UPDATE acesso_operadores SET idGrupoOperadores = %1 WHERE idOperador = %2").arg(ana).arg(bia));
  // Lists the user's own rights only: "Pessoas1", which ana has through the profile, is not among
  // them.
  EXPECT_EQ(ca->DireitosMenu(ana), QSet<QString>{"Produtos1"});
  // A control's right is written as form name, dot and control name.
  EXPECT_EQ(ca->DireitosForm(perfil), QSet<QString>{"lstContas.BtnAdd"});
  ca->Logoff();

  struct Caso {
    const char* form;
    const char* nome;
    bool ana;
    bool bia;
  };
  const Caso casos[] = {
      {"", "Produtos1", true, false},          // the user's own row
      {"", "pessoas1", true, false},           // the profile's row (names without regard to case)
      {"", "Acesso", false, false},
      {"lstContas", "BtnAdd", true, false},    // a control of the profile
      {"lstContas", "BtnDelete", false, false},
      {"lstContas", "BtnPrint", true, true},   // not registered as a right: always allowed
  };
  for (const char* login : {"ana", "bia"}) {
    ASSERT_TRUE(ca->Login(login, "senha").Ok);
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(login) + " " + c.nome);
      const bool esperado = QString(login) == "ana" ? c.ana : c.bia;
      // An empty form name selects the check of a menu entry, any other the check of a control on
      // that form.
      EXPECT_EQ(*c.form ? ca->PermitidoNoForm(c.form, c.nome) : ca->Permitido(c.nome), esperado);
    }
    // Without the right "Acesso" the administration is refused.
    EXPECT_THROW(ca->Usuarios(), EControleAcesso);
    // Tried by the users themselves: nobody without the right can grant it to himself.
    EXPECT_THROW(ca->DefinirDireito(ca->UsuarioAtual().IdUsuario, "Acesso", true), EControleAcesso);
    ca->Logoff();
  }

  // A revoked profile right is gone at the next login; removing the profile leaves the own rights.
  ASSERT_TRUE(ca->Login("Suporte", "suporte1").Ok);
  ca->DefinirDireito(perfil, "Pessoas1", false);
  ca->Logoff();
  ASSERT_TRUE(ca->Login("ana", "senha").Ok);
  EXPECT_FALSE(ca->Permitido("Pessoas1"));
  // Revoking one right of the profile leaves its others in force.
  EXPECT_TRUE(ca->PermitidoNoForm("lstContas", "BtnAdd"));
  ca->Logoff();
  ASSERT_TRUE(ca->Login("Suporte", "suporte1").Ok);
  ca->ExcluirPerfil(perfil);
  // Removing the profile also clears the link in its users, so none keeps the id of a profile that
  // is gone.
  EXPECT_EQ(ca->Usuario(ana).IdPerfil, 0);
  // The only granted control belonged to the profile, so the table is empty once its rights go
  // with it.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM acesso_menuex"), QStringList{"0"});
  ca->Logoff();
  ASSERT_TRUE(ca->Login("ana", "senha").Ok);
  EXPECT_TRUE(ca->Permitido("Produtos1"));
  EXPECT_FALSE(ca->PermitidoNoForm("lstContas", "BtnAdd"));
}

TEST_F(ControleAcessoTest, APrivilegedUserMayUseEverythingAndAnAdministratorCannotRaiseHimself) {
  EntrarComoSuporte();
  // Registered so that the answers below mean something: an unregistered control would be allowed
  // to everybody, privileged or not.
  ca->RegistrarControle("fchContas", "BtnOk", "Salvar");
  EXPECT_TRUE(ca->Permitido("Pessoas1"));
  EXPECT_TRUE(ca->PermitidoNoForm("fchContas", "BtnOk"));
  const int adm = NovoUsuario("adm");
  // The right "Acesso" lets this user administer others without being privileged himself.
  ca->DefinirDireito(adm, "Acesso", true);
  const int suporte = ca->UsuarioAtual().IdUsuario;
  ca->Logoff();

  ASSERT_TRUE(ca->Login("adm", "senha").Ok);
  EXPECT_TRUE(ca->Permitido("Acesso"));
  EXPECT_FALSE(ca->PermitidoNoForm("fchContas", "BtnOk"));
  EXPECT_EQ(ca->Usuarios().size(), 2);
  TUsuarioAcesso eu = ca->Usuario(adm);
  eu.Master = true;
  // He may open his own record but not make himself privileged through it.
  EXPECT_THROW(ca->AlterarUsuario(eu), EControleAcesso);
  // A new password for the privileged user would let the administrator log in as him.
  EXPECT_THROW(ca->RedefinirSenha(suporte), EControleAcesso);
  EXPECT_THROW(ca->DesativarUsuario(adm), EControleAcesso);  // not himself
  QString temporaria;
  TUsuarioAcesso novo;
  novo.NomeExibicao = "Caio";
  novo.Login = "caio";
  const int caio = ca->CriarUsuario(novo, temporaria);
  EXPECT_THROW(ca->CriarUsuario(novo, temporaria), EControleAcesso);  // the login is taken
  // The login is free now, so the refusal that follows can only come from the privilege asked for.
  novo.Login = "outro";
  novo.Master = true;
  EXPECT_THROW(ca->CriarUsuario(novo, temporaria), EControleAcesso);
  ca->DesativarUsuario(caio);
  EXPECT_FALSE(ca->Usuario(caio).Ativo);
}

TEST_F(ControleAcessoTest, ATemporaryPasswordReplacesTheOldOneAndMustBeChanged) {
  EntrarComoSuporte();
  const int ana = NovoUsuario("ana");
  const QString temporaria = ca->RedefinirSenha(ana);
  EXPECT_EQ(temporaria.size(), 8);
  EXPECT_NE(temporaria, ca->RedefinirSenha(ana));  // every reset draws a new one
  // The third reset: only the password drawn last is valid, so this is the one used to log in.
  const QString ultima = ca->RedefinirSenha(ana);
  EXPECT_EQ(Linhas(QStringLiteral("SELECT keyUsers FROM acesso_operadores WHERE idOperador = %1").arg(ana)),
            QStringList{"TROCAR_SENHA"});
  ca->Logoff();
  EXPECT_FALSE(ca->Login("ana", "senha").Ok);
  TResultadoLogin r = ca->Login("ana", ultima);
  ASSERT_TRUE(r.Ok);
  EXPECT_TRUE(r.TrocarSenha);
  ca->TrocarSenha(ultima, "minha", "minha");
  ca->Logoff();
  r = ca->Login("ana", "minha");
  EXPECT_TRUE(r.Ok);
  EXPECT_FALSE(r.TrocarSenha);
  ca->Logoff();

  // A forgotten password: the old one stays when the message cannot be sent.
  EXPECT_THROW(ca->EsqueciSenha("ana", [](const TUsuarioAcesso&, const QString&) { throw Exception("sem rede"); }),
               EControleAcesso);
  // The failed sending left the old password valid and with no change due, so the new one takes
  // effect only when the message has gone out.
  EXPECT_TRUE(ca->Login("ana", "minha").Ok);
  ca->Logoff();
  QString enviada, para;
  // Works with nobody logged in, and finds the login in any case. The function given stands for
  // the sending and receives the user and the new password.
  ca->EsqueciSenha("ANA", [&](const TUsuarioAcesso& u, const QString& s) {
    para = u.Email;
    enviada = s;
  });
  EXPECT_EQ(para, "ana@loja.com.br");
  EXPECT_FALSE(ca->Login("ana", "minha").Ok);
  r = ca->Login("ana", enviada);
  EXPECT_TRUE(r.Ok);
  EXPECT_TRUE(r.TrocarSenha);
  ca->Logoff();
  EXPECT_THROW(ca->EsqueciSenha("ninguem", [](const TUsuarioAcesso&, const QString&) {}), EControleAcesso);
}

TEST_F(ControleAcessoTest, MailSettingsAndMessages) {
  // No settings are stored yet, so these are the defaults. They are not enough to send mail,
  // because the user, the password and the server are missing.
  TConfigEmailAcesso c = LerConfigEmailAcesso(connection());
  EXPECT_EQ(c.NomeRemetente, "Digite o Remetente");
  EXPECT_EQ(c.Porta, 587);
  EXPECT_FALSE(c.Ativo());  // no user, password or server
  // The port "abc" is not a number, so reading it gives the default 587 and mail stays active.
  Sql("INSERT INTO configuracoes VALUES ('EMAIL', 'USUARIOEMAIL', 'loja'), ('EMAIL', 'SENHAEMAIL', 's'),"
                     " ('EMAIL', 'SERVIDORSMTP', 'smtp.loja.com.br'), ('EMAIL', 'PORTAEMAIL', 'abc')");
  c = LerConfigEmailAcesso(connection());
  EXPECT_EQ(c.Porta, 587);
  EXPECT_TRUE(c.Ativo());
  // Unlike "abc", 0 is a readable number: it is not replaced by the default, and it turns mail
  // off.
  Sql("UPDATE configuracoes SET valor = '0' WHERE chave = 'PORTAEMAIL'");
  EXPECT_FALSE(LerConfigEmailAcesso(connection()).Ativo());

  TUsuarioAcesso u;
  u.NomeExibicao = "Ana Souza";
  u.Login = "ana";
  u.Email = "ana@loja.com.br";
  u.NomePerfil = "Caixa";
  // The new user needs his temporary password to log in, so this message shows it in full.
  TEmailAcesso m = MontarEmailAcesso(TTipoEmailAcesso::teInclusao, u, "Tmp12345");
  EXPECT_EQ(m.Titulo, QString::fromUtf8("Inclusão de usuário"));
  EXPECT_EQ(m.Mensagem.join('\n'), QString::fromUtf8("Inclusão de usuário\n\nNome...: Ana Souza\nLogin..: ana\n"
                                                     "Senha..: Tmp12345\nEmail..: ana@loja.com.br\nPerfil.: Caixa"));
  m = MontarEmailAcesso(TTipoEmailAcesso::teLembrete, u, "Tmp12345");
  EXPECT_EQ(m.Titulo, "Lembrete de senha");
  EXPECT_EQ(m.Mensagem.value(0), "Esquecia a senha");
  EXPECT_EQ(m.Mensagem.value(4), "Senha..: Tmp12345");
  // A password the user chose himself is never written out. The mask does not give its length away
  // either: ten characters become eight asterisks.
  for (TTipoEmailAcesso t : {TTipoEmailAcesso::teAlteracao, TTipoEmailAcesso::teTrocaSenha}) {
    m = MontarEmailAcesso(t, u, "minhaSenha");
    EXPECT_EQ(m.Mensagem.value(4), "Senha..: ********");
    EXPECT_FALSE(m.Mensagem.join('\n').contains("minhaSenha"));
  }
  EXPECT_EQ(MontarEmailAcesso(TTipoEmailAcesso::teTrocaSenha, u, {}).Titulo, QString::fromUtf8("Alteração de senha"));
}

}  // namespace
