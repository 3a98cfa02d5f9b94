// The user administration on the program's own schema, with two stations
// as two administrators: the shop never loses its administration, neither
// station undoes the other's change unseen, every action leaves its event
// and one login is one user.

#include "shell/UControleAcesso.h"

#include "core/USenhaHash.h"
#include "core/uSysErrors.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DuasEstacoes.h"
#include "testsupport/LinhasTeste.h"
#include "testsupport/MensagemErro.h"

#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>

namespace administracao_acesso_teste {

// The password a newly created "Suporte" user opens with. Zerar changes it to "suporte1" at once,
// so a test needs this one again only after the initial user has been recovered.
const QString kSenhaInicial = QStringLiteral("!vexo5829&");

// Today shifted by dias, as the text the tests write into dataExpiracao: Hoje(-1) is yesterday and
// Hoje(0) is today.
QString Hoje(int dias) { return QDate::currentDate().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }

// Holds two TControleAcesso objects on two connections to one database, so each station has its
// own session and transaction and sees only what the other has committed. The SQL helpers run on
// station A's connection.
class AdministracaoAcessoTest : public testsupport::BancoProgramaTest {
 public:
  // The base set-up comes first because the second connection needs the name of its database. If
  // that connection does not open, the assertion returns before Zerar can build a station on it.
  void SetUp() override {
    BancoProgramaTest::SetUp();
    segunda = testsupport::OpenConnection(QStringLiteral("segunda_estacao"), db().name());
    ASSERT_TRUE(segunda.isOpen());
    Zerar();
  }
  // The stations go first because b was built on segunda. The handle is then cleared, since Qt
  // wants no QSqlDatabase object still holding a connection when removeDatabase drops its name.
  void TearDown() override {
    a.reset();
    b.reset();
    segunda = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("segunda_estacao"));
  }

  // No user at all; station A logged in as the initial user (password
  // "suporte1"), station B logged out.
  void Zerar() {
    a.reset();
    b.reset();
    Esvaziar({"acesso_logados", "acesso_menu", "acesso_menuex", "acesso_operadores", "logs"});
    Restaurar();
    // Without the commit the second connection would still see the old rows and could wait on
    // their locks.
    connection().commit();
    a = std::make_unique<TControleAcesso>(connection());
    b = std::make_unique<TControleAcesso>(segunda);
    // The user table is empty here, so this first login is also what creates the user "Suporte".
    const TResultadoLogin r = a->Login("Suporte", kSenhaInicial);
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    // The new user owes a password change and is allowed nothing before it, although he is
    // privileged. Novo and the profile calls work only after this line.
    a->TrocarSenha(kSenhaInicial, "suporte1", "suporte1");
    // Read after each reset, because the user is a new row each time and his id need not be the
    // previous one.
    suporte = a->UsuarioAtual().IdUsuario;
  }

  // A user made by station A with the password "senha", no change due.
  int Novo(const QString& login, bool master = false, const QStringList& direitos = {}, int perfil = 0) {
    TUsuarioAcesso u;
    u.NomeExibicao = login.toUpper();
    u.Login = login;
    u.Master = master;
    u.IdPerfil = perfil;
    QString temporaria;
    // Needs station A logged in as somebody who may administer. The temporary password handed back
    // is not used, because the update below replaces it.
    const int id = a->CriarUsuario(u, temporaria);
    for (const QString& d : direitos) a->DefinirDireito(id, d, true);
    // Stores the hash of "senha" and clears keyUsers, the mark of a due password change. With the
    // mark left in place the user could log in but would be allowed nothing. Sql commits, so
    // station B can log him in straight away.
    Sql(QStringLiteral("UPDATE acesso_operadores SET senha = '%1', keyUsers = NULL WHERE idOperador = %2")
            .arg(GerarHashSenha("senha"))
            .arg(id));
    return id;
  }

  // A failed assertion leaves only this helper: the test goes on with the station logged out, and
  // its later checks fail as well.
  void Entrar(TControleAcesso& ca, const QString& login, const QString& senha = QStringLiteral("senha")) {
    const TResultadoLogin r = ca.Login(login, senha);
    ASSERT_TRUE(r.Ok) << login.toStdString() << ": " << r.Mensagem.toStdString();
  }

  // The local copy is another handle on the same connection, so the commit ends the transaction in
  // which the statement ran. Tests use this for changes made behind the program's back.
  void Sql(const QString& sql) {
    QSqlDatabase c = connection();
    testsupport::Exec(c, sql);
    c.commit();
  }

  // Gives one text per row, its columns joined by "|". The commit ends the read's transaction;
  // otherwise a later read could repeat the old snapshot and miss what station B has saved since.
  QStringList Linhas(const QString& sql) {
    const QStringList r = testsupport::LinhasDaConsulta(connection(), sql);
    connection().commit();
    return r;
  }
  // Users, profiles and rights as the tables hold them.
  QStringList Acesso() {
    // Both queries are ordered, so two results can be compared as lists. Passwords and the rights
    // on form controls are not part of the comparison.
    return Linhas(
               "SELECT idOperador, nomeExibicao, login, operadorMaster, idGrupoOperadores, userExpired, dataExpiracao,"
               " status FROM acesso_operadores ORDER BY idOperador") +
           Linhas("SELECT idOperador, menu FROM acesso_menu ORDER BY idOperador, menu");
  }
  // The log keeps one row for each application and user, so this is the administrator's latest
  // event and must be read before his next action. It is empty when he has none.
  QString Evento(int idAdministrador) {
    return Linhas(QStringLiteral("SELECT MSG FROM logs WHERE APPLICATIONID = 'TARV' AND IDUSER = %1").arg(idAdministrador))
        .value(0);
  }
  // The message of the refusal (empty when f was accepted).
  static QString Recusa(const std::function<void()>& f) { return testsupport::MensagemErro(f); }

  QSqlDatabase segunda;
  // Station A, on the fixture's own connection; Zerar builds it anew and logs it in.
  std::unique_ptr<TControleAcesso> a;
  std::unique_ptr<TControleAcesso> b;
  // Id of the user "Suporte", who is also the administrator whose events the tests read.
  int suporte = 0;
};

// Two rules are checked: one active privileged user with no expiry date must remain, and one
// active user with no expiry date who holds the right "Acesso". Each case attacks the last such
// user and then proves that he can still work.
TEST_F(AdministracaoAcessoTest, NoChangeLeavesTheShopWithoutAnAdministrator) {
  const QString ultimoPrivilegiado =
      QString::fromUtf8("Alteração recusada: \"%1\" é o último usuário privilegiado ativo e sem data de expiração.");
  const QString ultimoAdministrador = QString::fromUtf8(
      "Alteração recusada: \"%1\" é o último usuário ativo e sem data de expiração que pode administrar os usuários "
      "(permissão \"Acesso\").");
  struct Caso {
    const char* nome;
    // Builds what the case needs and makes the change; returns the refusal.
    std::function<QString(AdministracaoAcessoTest&, int gerente)> alterar;
    QString esperado;
  };
  // Written straight to the table because the program refuses this very change for the last
  // master. It leaves "gerente" as the only one who can still administer.
  auto expirarSuporte = [](AdministracaoAcessoTest& t) {
    t.Sql(QStringLiteral("UPDATE acesso_operadores SET userExpired = 1, dataExpiracao = '%1' WHERE login = 'Suporte'")
              .arg(Hoje(-1)));
  };
  // The only master gives himself an expiry date, dias from today.
  auto expirarEm = [](int dias) {
    // dias is captured by value because the returned function runs after expirarEm has ended.
    return [dias](AdministracaoAcessoTest& t, int) {
      TUsuarioAcesso eu = t.a->Usuario(t.suporte);
      eu.Expira = true;
      // Any date counts, not only a past one: with 30 days the shop would be without its
      // privileged user on day 31, so the change is refused today.
      eu.DataExpiracao = QDate::currentDate().addDays(dias);
      return Recusa([&] { t.a->AlterarUsuario(eu); });
    };
  };
  // The cases receive the fixture and the manager's id as arguments instead of capturing ids,
  // because Zerar runs before each case and makes new users.
  const std::vector<Caso> casos{
      {"the only master makes himself not privileged",
       [](AdministracaoAcessoTest& t, int) {
         TUsuarioAcesso eu = t.a->Usuario(t.suporte);
         eu.Master = false;
         return Recusa([&] { t.a->AlterarUsuario(eu); });
       },
       ultimoPrivilegiado.arg("Suporte")},
      {"the only master sets himself to expire yesterday", expirarEm(-1), ultimoPrivilegiado.arg("Suporte")},
      {"an expiry date in the future for the last master", expirarEm(30), ultimoPrivilegiado.arg("Suporte")},
      {"with the master expired the other administrator revokes his own Acesso",
       [expirarSuporte](AdministracaoAcessoTest& t, int gerente) {
         // The master has to be expired first: while he is valid he counts as an administrator,
         // and the manager could give up his right.
         expirarSuporte(t);
         t.Entrar(*t.b, "gerente");
         return Recusa([&] { t.b->DefinirDireito(gerente, "Acesso", false); });
       },
       ultimoAdministrador.arg("gerente")},
      {"with the master expired the administrators' profile is removed",
       [expirarSuporte](AdministracaoAcessoTest& t, int gerente) {
         // The right moves from the user to the profile while the master is still valid, so taking
         // the manager's own row away is accepted. Once the master has expired, the profile is all
         // that holds the shop's administration, and removing it must be refused although no user
         // is edited.
         const int perfil = t.a->CriarPerfil("Gerência");
         t.a->DefinirDireito(perfil, "Acesso", true);
         TUsuarioAcesso g = t.a->Usuario(gerente);
         g.IdPerfil = perfil;
         t.a->AlterarUsuario(g);
         t.a->DefinirDireito(gerente, "Acesso", false);  // his Acesso now comes from the profile only
         expirarSuporte(t);
         t.Entrar(*t.b, "gerente");
         return Recusa([&] { t.b->ExcluirPerfil(perfil); });
       },
       ultimoAdministrador.arg("gerente")},
      {"a second master deactivates the first and the other administrator, then demotes himself",
       [](AdministracaoAcessoTest& t, int gerente) {
         // With "dono" as a second master, the first one and the manager can both be deactivated.
         // That makes him the last, so only his own demotion is refused, and under the rule on
         // privileged users.
         const int dono = t.Novo("dono", true);
         t.Entrar(*t.b, "dono");
         t.b->DesativarUsuario(t.suporte);
         t.b->DesativarUsuario(gerente);
         TUsuarioAcesso eu = t.b->Usuario(dono);
         eu.Master = false;
         return Recusa([&] { t.b->AlterarUsuario(eu); });
       },
       ultimoPrivilegiado.arg("dono")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Zerar();
    // The manager exists in each case. In the first three he could still administer, yet the
    // change is refused, which shows that the right "Acesso" does not stand in for a privileged
    // user.
    const int gerente = Novo("gerente", false, {"Acesso"});
    const QString recusa = c.alterar(*this, gerente);
    // The refusal may go on after the expected text, so only its beginning is compared. An
    // accepted change gives an empty text and fails here too.
    EXPECT_TRUE(recusa.startsWith(c.esperado)) << recusa.toStdString();
    // The shop is still administrable by whom it was: he logs in and administers.
    const QString quem = QString(c.esperado).section('"', 1, 1);
    // A new object knows nothing of the sessions of a and b, so its answers come from what the
    // tables hold after the refusal.
    TControleAcesso outra(connection());
    Entrar(outra, quem, quem == "Suporte" ? QStringLiteral("suporte1") : QStringLiteral("senha"));
    EXPECT_TRUE(outra.Permitido("Acesso"));
    EXPECT_NO_THROW(outra.Usuarios());
  }
}

// Nothing of a refused change stays, and an accepted one next to it goes
// through: a second master may take the first one's privilege.
TEST_F(AdministracaoAcessoTest, ARefusedChangeWritesNothingAndAnotherMasterLetsTheFirstGo) {
  const QStringList inicio = Acesso();
  TUsuarioAcesso eu = a->Usuario(suporte);
  eu.Master = false;
  // A harmless change travels with the forbidden one, to show that the save is refused as a whole
  // and the new name reaches neither the table nor the log.
  eu.NomeExibicao = "Outro nome";
  EXPECT_FALSE(Recusa([&] { a->AlterarUsuario(eu); }).isEmpty());
  EXPECT_EQ(Acesso(), inicio);
  EXPECT_FALSE(Evento(suporte).contains("Outro nome"));

  Novo("dono", true);
  // Read again, because eu still carries the name and privilege of the refused attempt.
  eu = a->Usuario(suporte);
  eu.Master = false;
  EXPECT_EQ(Recusa([&] { a->AlterarUsuario(eu); }), QString());
  EXPECT_EQ(Linhas("SELECT operadorMaster FROM acesso_operadores WHERE login = 'Suporte'"), QStringList{"0"});
}

// SemAdministrador looks at the state of today, and RecuperarUsuarioInicial acts only when it
// finds nobody. In the first three cases the row of "Suporte" is still there to be restored; in
// the last it has to be created.
TEST_F(AdministracaoAcessoTest, TheStartFindsNoAdministratorAndGivesTheInitialUserBack) {
  struct Caso {
    const char* nome;
    const char* sql;  // what was done from outside the program
  };
  for (const Caso& c :
       {Caso{"every master deactivated", "UPDATE acesso_operadores SET status = 1 WHERE operadorMaster = 1"},
        Caso{"the master expired", "UPDATE acesso_operadores SET userExpired = 1, dataExpiracao = '01/01/2001'"
                                   " WHERE operadorMaster = 1"},
        Caso{"the masters taken their privilege", "UPDATE acesso_operadores SET operadorMaster = 0"},
        Caso{"the initial user deleted", "DELETE FROM acesso_operadores WHERE operadorMaster = 1"}}) {
    SCOPED_TRACE(c.nome);
    Zerar();
    Novo("caixa1");
    a->Logoff();
    // The ordinary state comes first, so that the answer after the SQL is known to come from the
    // SQL.
    EXPECT_FALSE(a->SemAdministrador());
    Sql(QString::fromUtf8(c.sql));
    EXPECT_TRUE(a->SemAdministrador());
    EXPECT_TRUE(a->RecuperarUsuarioInicial());
    EXPECT_FALSE(a->SemAdministrador());
    EXPECT_FALSE(b->RecuperarUsuarioInicial());  // the other station finds it done

    // The initial password opens it once, and must be changed before anything is allowed.
    TResultadoLogin r = a->Login("Suporte", kSenhaInicial);
    ASSERT_TRUE(r.Ok) << r.Mensagem.toStdString();
    EXPECT_TRUE(r.TrocarSenha);
    EXPECT_FALSE(a->Permitido("Acesso"));
    a->TrocarSenha(kSenhaInicial, "nova1", "nova1");
    EXPECT_TRUE(a->Permitido("Acesso"));
    // One row in each case: an existing "Suporte" is restored in place, not joined by a second
    // one.
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'Suporte'"), QStringList{"1"});
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'caixa1' AND status = 0"), QStringList{"1"});
  }
  // A master who expires today still administers today.
  Zerar();
  // The update has no WHERE because "Suporte" is the only user after Zerar. The expiry date is the
  // last valid day, so today's date still leaves an administrator.
  Sql(QStringLiteral("UPDATE acesso_operadores SET userExpired = 1, dataExpiracao = '%1'").arg(Hoje(0)));
  EXPECT_FALSE(a->SemAdministrador());
  EXPECT_FALSE(a->RecuperarUsuarioInicial());
}

// A save is accepted only if the user is still as he was when read. Both stations read the same
// row, A saves, and B is refused even though he changed a different field.
TEST_F(AdministracaoAcessoTest, TwoAdministratorsOnOneUserNeitherUndoesTheOther) {
  const int caixa = Novo("caixa1");
  const int perfil = a->CriarPerfil("Caixa");
  Novo("dono", true);
  Entrar(*b, "dono");
  struct Caso {
    const char* nome;
    // The edits are functions because B's edit is made twice: on the outdated copy and again on
    // the fresh one.
    std::function<void(TUsuarioAcesso&)> daA, daB;
    const char* linha;  // nomeExibicao|idGrupoOperadores|userExpired|dataExpiracao|status after both
  };
  const QString fim = QDate::currentDate().addMonths(2).toString("dd/MM/yyyy");
  const std::vector<Caso> casos{
      {"A deactivates, B renames", [](TUsuarioAcesso& u) { u.Ativo = false; },
       [](TUsuarioAcesso& u) { u.NomeExibicao = "Caixa Um"; }, "Caixa Um|0|0||1"},
      {"A sets a profile, B an expiry", [perfil](TUsuarioAcesso& u) { u.IdPerfil = perfil; },
       [](TUsuarioAcesso& u) {
         u.Expira = true;
         u.DataExpiracao = QDate::currentDate().addMonths(2);
       },
       "CAIXA1|P|1|E|0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Puts the row back to one starting state, since the first case leaves the user renamed and
    // inactive.
    Sql(QStringLiteral("UPDATE acesso_operadores SET nomeExibicao = 'CAIXA1', idGrupoOperadores = NULL, userExpired = 0,"
                       " dataExpiracao = NULL, status = 0 WHERE idOperador = %1")
            .arg(caixa));
    TUsuarioAcesso ua = a->Usuario(caixa);
    TUsuarioAcesso ub = b->Usuario(caixa);  // read before A saves
    c.daA(ua);
    a->AlterarUsuario(ua);
    c.daB(ub);
    const QString recusa = Recusa([&] { b->AlterarUsuario(ub); });
    EXPECT_TRUE(recusa.startsWith(MensagemRegistroAlterado())) << recusa.toStdString();
    // B reads it again and makes his change: both stay.
    ub = b->Usuario(caixa);
    c.daB(ub);
    b->AlterarUsuario(ub);
    // P and E stand for values known only at run time. With profile 7, "CAIXA1|P|1|E|0" becomes
    // "CAIXA1|7|1|", then the date in fim, then "|0".
    const QString esperado = QString::fromUtf8(c.linha)
                                 .replace("|P|", "|" + QString::number(perfil) + "|")
                                 .replace("|E|", "|" + fim + "|");
    EXPECT_EQ(Linhas(QStringLiteral("SELECT nomeExibicao, idGrupoOperadores, userExpired, dataExpiracao, status"
                                    " FROM acesso_operadores WHERE idOperador = %1")
                         .arg(caixa)),
              QStringList{esperado});
  }
}

TEST_F(AdministracaoAcessoTest, EveryAdministrationActionLeavesItsEventNamingWhatChanged) {
  const int caixa = Novo("caixa1");
  const int perfil = a->CriarPerfil("Caixa");
  struct Caso {
    const char* nome;
    std::function<void()> acao;
    QString evento;
  };
  // The cases build on each other and must keep this order: the right revoked was granted just
  // before, and the later events say "Caixas" because the profile has been renamed by then.
  const std::vector<Caso> casos{
      {"a right granted", [&] { a->DefinirDireito(caixa, "Pessoas1", true); },
       QString::fromUtf8("Permissões de caixa1: concedida Pessoas1")},
      {"a right revoked", [&] { a->DefinirDireito(caixa, "Pessoas1", false); },
       QString::fromUtf8("Permissões de caixa1: revogada Pessoas1")},
      {"a control of a profile granted", [&] { a->DefinirDireitoForm(perfil, "lstContas", "BtnAdd", true); },
       QString::fromUtf8("Permissões de perfil Caixa: concedida lstContas.BtnAdd")},
      {"several at once",
       [&] {
         // An empty form name means a menu entry. BtnAdd was granted by the previous case, so
         // revoking it is a real change. The event puts the granted names first and the revoked
         // ones after them, whatever their order in the call.
         a->DefinirDireitos(perfil, {{"", "Vendas1", true}, {"lstContas", "BtnAdd", false}, {"", "Produtos1", true}});
       },
       QString::fromUtf8("Permissões de perfil Caixa: concedida Vendas1, Produtos1; revogada lstContas.BtnAdd")},
      {"a profile renamed", [&] { a->RenomearPerfil(perfil, "Caixas"); },
       QString::fromUtf8("Perfil renomeado: Caixa -> Caixas")},
      {"a user changed",
       [&] {
         // Only the fields that differ appear in the event, each as old value and new value; the
         // login and the display name stay as they are and are not listed as changes.
         TUsuarioAcesso u = a->Usuario(caixa);
         u.IdPerfil = perfil;
         u.Expira = true;
         u.DataExpiracao = QDate(2031, 2, 28);
         a->AlterarUsuario(u);
       },
       QString::fromUtf8("Usuário alterado: caixa1: perfil nenhum -> Caixas; expiração nenhuma -> 28/02/2031")},
      {"a password reset", [&] { a->RedefinirSenha(caixa); }, QString::fromUtf8("Senha redefinida: caixa1")},
      {"a user deactivated", [&] { a->DesativarUsuario(caixa); }, QString::fromUtf8("Usuário desativado: caixa1")},
      {"a profile removed", [&] { a->ExcluirPerfil(perfil); }, QString::fromUtf8("Perfil excluído: Caixas")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.acao();
    // Read right after the action, because the next one replaces the administrator's single row.
    EXPECT_EQ(Evento(suporte), c.evento);
  }
}

TEST_F(AdministracaoAcessoTest, LookAlikeLoginsAreRefused) {
  const int caixa = Novo("caixa1");
  const QString invisivel = QString::fromUtf8("O login contém um caractere invisível ou um espaço especial");
  const QString outroAlfabeto = QString::fromUtf8("que não é uma letra do alfabeto latino nem um sinal comum");
  const QString existe = QString::fromUtf8("Já existe um usuário com o login \"caixa1\".");
  struct Caso {
    QString login;
    QString recusa;  // a part of the refusal; empty: accepted
  };
  // Three outcomes: invisible or special blanks are refused, letters of other alphabets are
  // refused, and what differs from "caixa1" only in case, outer blanks or an accent counts as
  // taken. Ordinary accents and an inner blank are accepted.
  const std::vector<Caso> casos{
      {QString::fromUtf8("caixa1\u200B"), invisivel},
      {QString::fromUtf8("\u0441aixa1"), outroAlfabeto},  // a Cyrillic "с"
      {QString::fromUtf8("caixa\u00A01"), invisivel},
      {QString::fromUtf8("ca\u00ADixa1"), invisivel},  // a soft hyphen
      {QString::fromUtf8("\uFF43aixa1"), outroAlfabeto},  // a full-width "c"
      {QStringLiteral("CAIXA1"), existe},
      {QStringLiteral("  caixa1 "), existe},
      {QString::fromUtf8("caixá1"), existe},
      {QString::fromUtf8("joa\u0303o.souza"), QString()},  // "ã" typed as "a" and its accent
      {QString::fromUtf8("joão.silva"), QString()},
      {QStringLiteral("caixa 2"), QString()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.login.toStdString());
    TUsuarioAcesso u;
    u.NomeExibicao = "Novo";
    u.Login = c.login;
    QString temporaria;
    const QString recusa = Recusa([&] { a->CriarUsuario(u, temporaria); });
    // The empty text needs its own branch, because contains with an empty text is true for any
    // refusal.
    if (c.recusa.isEmpty())
      EXPECT_EQ(recusa, QString());
    else
      EXPECT_TRUE(recusa.contains(c.recusa)) << recusa.toStdString();
  }
  // The one typed with a combining accent is stored composed.
  EXPECT_EQ(Linhas("SELECT login FROM acesso_operadores WHERE login LIKE 'jo%souza'"),
            QStringList{QString::fromUtf8("jo\u00E3o.souza")});
  // Renaming another user onto it is refused the same way.
  const int outro = Novo("outro");
  TUsuarioAcesso u = a->Usuario(outro);
  u.Login = QString::fromUtf8("Caixa1\u200B");
  EXPECT_TRUE(Recusa([&] { a->AlterarUsuario(u); }).contains(invisivel));
  u.Login = "Caixa1 ";
  // Here the whole message is compared: the capital letter and the trailing blank make no new
  // login, and the message names the existing one.
  EXPECT_EQ(Recusa([&] { a->AlterarUsuario(u); }), existe);
  EXPECT_EQ(Linhas(QStringLiteral("SELECT login FROM acesso_operadores WHERE idOperador IN (%1, %2) ORDER BY idOperador")
                       .arg(caixa)
                       .arg(outro)),
            QStringList({"caixa1", "outro"}));
}

TEST_F(AdministracaoAcessoTest, TwoStationsCreatingOneLoginAtOnceMakeOneUser) {
  // Station A's session is closed, so the two logins below are the only sessions of "Suporte".
  a->Logoff();
  // The function below runs for both stations at the same time, so the counter and the list of
  // refusals need a lock.
  std::mutex m;
  QStringList recusas;
  int criados = 0;
  testsupport::EmDuasEstacoes(db().name(), [&](int n, QSqlDatabase& c) {
    TControleAcesso ca(c);
    // A station that cannot log in counts neither as created nor as refused, so the totals at the
    // end expose it.
    if (!ca.Login("Suporte", "suporte1").Ok) return;
    TUsuarioAcesso u;
    u.NomeExibicao = QStringLiteral("Caixa %1").arg(n);
    // The two spellings differ only in case, so they must collide as one login.
    u.Login = n == 0 ? QStringLiteral("caixa9") : QStringLiteral("CAIXA9");
    QString temporaria;
    // Called outside the lock, so that the two creations can really overlap; only the counting is
    // done one at a time.
    const QString recusa = Recusa([&] { ca.CriarUsuario(u, temporaria); });
    std::lock_guard<std::mutex> g(m);
    if (recusa.isEmpty())
      ++criados;
    else
      recusas << recusa;
    ca.Logoff();
  });
  EXPECT_EQ(criados, 1);
  ASSERT_EQ(recusas.size(), 1);
  EXPECT_TRUE(recusas[0].startsWith(QString::fromUtf8("Já existe um usuário com o login"))) << recusas[0].toStdString();
  // Must be 1 whichever spelling won.
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM acesso_operadores WHERE login = 'caixa9'"), QStringList{"1"});
}

}  // namespace administracao_acesso_teste
