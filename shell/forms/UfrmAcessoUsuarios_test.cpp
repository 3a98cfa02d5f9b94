// The administration screen with another administrator at work on a second
// station: what the screen saves never undoes his change unseen, a change
// that would leave nobody to administer is refused in words, and a save of
// the rights tree is one event naming the user.

#include "shell/forms/UfrmAcessoUsuarios.h"

#include "core/USenhaHash.h"
#include "core/uSysErrors.h"
#include "testsupport/BancoProgramaTeste.h"
#include "testsupport/DialogHook.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace acesso_usuarios_teste {

const QString kSenhaInicial = QStringLiteral("!vexo5829&");

// Two TControleAcesso objects work on one database through separate connections: ca, logged in as
// Suporte, is the one given to the screen, and outro, logged in as dono, plays the second station.
// Both dono and Suporte are masters, which the last-administrator test depends on.
class AcessoUsuariosTest : public testsupport::BancoProgramaTest {
 protected:
  void SetUp() override {
    BancoProgramaTest::SetUp();
    Esvaziar({"acesso_logados", "acesso_menu", "acesso_menuex", "acesso_operadores", "logs"});
    Restaurar();
    // The reset rows are committed before the second connection opens, because it can read only
    // what the first one has made permanent.
    connection().commit();
    segunda = testsupport::OpenConnection(QStringLiteral("outra_estacao"), db().name());
    ASSERT_TRUE(segunda.isOpen());
    ca = std::make_unique<TControleAcesso>(connection());
    ca->RegistrarMenu("Acesso1", "Acesso");
    ca->RegistrarMenu("Acesso", "Acesso", "Acesso1");
    ca->RegistrarMenu("Pessoas1", "Pessoas");
    ASSERT_TRUE(ca->Login("Suporte", kSenhaInicial).Ok);
    ca->TrocarSenha(kSenhaInicial, "suporte1", "suporte1");
    caixa = Novo("caixa1");
    Novo("dono", true);
    outro = std::make_unique<TControleAcesso>(segunda);
    ASSERT_TRUE(outro->Login("dono", "senha").Ok);
  }
  void TearDown() override {
    // Both access objects and the segunda handle must be gone before removeDatabase, since Qt
    // expects no handle of a connection to be in use when it is removed.
    ca.reset();
    outro.reset();
    segunda = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("outra_estacao"));
  }

  // Creates the user the normal way, then replaces the temporary password with the hash of "senha"
  // and clears keyUsers, so that a test can log in as that user directly, as SetUp does with dono.
  int Novo(const QString& login, bool master = false) {
    TUsuarioAcesso u;
    u.NomeExibicao = login.toUpper();
    u.Login = login;
    u.Master = master;
    QString temporaria;
    const int id = ca->CriarUsuario(u, temporaria);
    QSqlDatabase c = connection();
    testsupport::Exec(c, QStringLiteral("UPDATE acesso_operadores SET senha = '%1', keyUsers = NULL WHERE idOperador = %2")
                             .arg(GerarHashSenha("senha"))
                             .arg(id));
    c.commit();
    return id;
  }

  // Returns the first column of the first row, or "<nada>" when the query fails or finds nothing.
  // The commit ends the read's transaction, so the next call sees what the other station has
  // committed meanwhile.
  QString Valor(const QString& sql) {
    QSqlQuery q(connection());
    const QString v = q.exec(sql) && q.next() ? q.value(0).toString() : QStringLiteral("<nada>");
    connection().commit();
    return v;
  }

  // The brackets are part of the match: "(caixa1)" does not select a user whose login is
  // "caixa10". Without a match the current row stays as it was.
  static void Selecionar(QListWidget* lista, const QString& login) {
    for (int i = 0; i < lista->count(); ++i)
      if (lista->item(i)->text().contains("(" + login + ")")) lista->setCurrentRow(i);
  }

  QSqlDatabase segunda;
  std::unique_ptr<TControleAcesso> ca;
  std::unique_ptr<TControleAcesso> outro;
  int caixa = 0;
  testsupport::DialogHook hook;
};

TEST_F(AcessoUsuariosTest, TheScreensSaveIsRefusedWhenAnotherStationChangedTheUserAndTakenWhenReadAgain) {
  TfrmAcessoUsuarios frm(*ca);
  Selecionar(frm.lstUsuarios, "caixa1");
  frm.EditarUsuario = [&](TUsuarioAcesso& u) {
    // While the editor is open the other administrator deactivates the user.
    TUsuarioAcesso dele = outro->Usuario(u.IdUsuario);
    // This lands between the screen's reading of the user and its save, so the screen goes on with
    // a copy that is already out of date.
    dele.Ativo = false;
    outro->AlterarUsuario(dele);
    u.NomeExibicao = "Caixa Um";
    return true;
  };
  frm.btnEditarUsuario->click();
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_TRUE(hook.texts().last().startsWith(MensagemRegistroAlterado())) << hook.texts().last().toStdString();
  // The name is still the upper-case one given by Novo and the status is the other station's 1, so
  // nothing of the refused save reached the row.
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(nomeExibicao, '|', status) FROM acesso_operadores WHERE idOperador = %1")
                      .arg(caixa)),
            "CAIXA1|1");
  // The list was read again: the same edit now keeps both changes.
  EXPECT_TRUE(frm.lstUsuarios->currentItem()->text().endsWith(" - inativo"));
  frm.EditarUsuario = [](TUsuarioAcesso& u) {
    u.NomeExibicao = "Caixa Um";
    return true;
  };
  hook.clear();
  frm.btnEditarUsuario->click();
  EXPECT_EQ(hook.texts(), QStringList{});
  EXPECT_EQ(Valor(QStringLiteral("SELECT CONCAT(nomeExibicao, '|', status) FROM acesso_operadores WHERE idOperador = %1")
                      .arg(caixa)),
            "Caixa Um|1");
}

TEST_F(AcessoUsuariosTest, TheScreenRefusesToLeaveNobodyToAdministerAndTracesTheRightsItSaves) {
  // The other master leaves: the administrator of the screen is the last one.
  {
    // Ends dono's session first, then deactivates him through ca, which leaves Suporte as the one
    // active master.
    TUsuarioAcesso dono = ca->Usuario(outro->UsuarioAtual().IdUsuario);
    outro->Logoff();
    dono.Ativo = false;
    ca->AlterarUsuario(dono);
  }
  TfrmAcessoUsuarios frm(*ca);
  Selecionar(frm.lstUsuarios, "Suporte");
  frm.EditarUsuario = [](TUsuarioAcesso& u) {
    u.Master = false;
    return true;
  };
  frm.btnEditarUsuario->click();
  ASSERT_FALSE(hook.texts().isEmpty());
  EXPECT_TRUE(hook.texts().last().startsWith(
      QString::fromUtf8("Alteração recusada: \"Suporte\" é o último usuário privilegiado ativo e sem data de expiração.")))
      << hook.texts().last().toStdString();
  EXPECT_EQ(Valor("SELECT operadorMaster FROM acesso_operadores WHERE login = 'Suporte'"), "1");

  // The tree's save: one event naming the user and what it changed.
  Selecionar(frm.lstUsuarios, "caixa1");
  ASSERT_NE(frm.ItemDireito("Pessoas1"), nullptr);
  // The boxes are checked in the opposite order to the one the log message lists them in, Acesso
  // before Pessoas1.
  frm.ItemDireito("Pessoas1")->setCheckState(0, Qt::Checked);
  frm.ItemDireito("Acesso")->setCheckState(0, Qt::Checked);
  hook.clear();
  frm.btnSalvarDireitos->click();
  EXPECT_EQ(hook.texts(), QStringList{QString::fromUtf8("Permissões gravadas.")});
  EXPECT_EQ(Valor(QStringLiteral("SELECT MSG FROM logs WHERE IDUSER = %1").arg(ca->UsuarioAtual().IdUsuario)),
            QString::fromUtf8("Permissões de caixa1: concedida Acesso, Pessoas1"));
}

}  // namespace acesso_usuarios_teste
