#pragma once
// What the tests of the rights on screens share: an access control that knows
// every right of the registry of controls, set as the forms' one while it
// lives, users of the access tables logged into it, and the words a denied
// action says.  Used by the *_test.cpp files only.

#include "core/USenhaHash.h"
#include "shell/UControleAcesso.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UPrincipal.h"

#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

#include <gtest/gtest.h>

namespace direitosteste {

// The message of an action whose right is denied.
inline QString Negado(const char* direito) {
  return QString::fromUtf8("Acesso negado.\rO usuário não tem permissão para \"%1\".").arg(QString::fromUtf8(direito));
}

class TAcessoDeTeste {
 public:
  explicit TAcessoDeTeste(QSqlDatabase conexao) : fConexao(conexao), ca(conexao) {
    for (const auto& d : DireitosDeControles())
      ca.RegistrarControle(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]), QString::fromUtf8(d[2]));
    FormBase::SetControleAcesso(&ca);
  }
  ~TAcessoDeTeste() { FormBase::SetControleAcesso(nullptr); }
  TAcessoDeTeste(const TAcessoDeTeste&) = delete;
  TAcessoDeTeste& operator=(const TAcessoDeTeste&) = delete;

  // The user (password "senha", made on the first call) logged in, in place
  // of the one before; a master has every right, another none of the registry's.
  bool Entrar(int id, const QString& login, bool master) {
    QSqlQuery q(fConexao);
    q.prepare(QStringLiteral("INSERT IGNORE INTO acesso_operadores (idOperador, nomeExibicao, login, senha, tipo, status, "
                             "operadorMaster) VALUES (?, ?, ?, ?, 'U', 0, ?)"));
    for (const QVariant& v : {QVariant(id), QVariant(login.toUpper()), QVariant(login),
                              QVariant(GerarHashSenha(QStringLiteral("senha"))), QVariant(master ? 1 : 0)})
      q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(fConexao.commit());
    ca.Logoff();
    const TResultadoLogin r = ca.Login(login, QStringLiteral("senha"));
    EXPECT_TRUE(r.Ok) << r.Mensagem.toStdString();
    return r.Ok;
  }

 private:
  QSqlDatabase fConexao;

 public:
  TControleAcesso ca;
};

}  // namespace direitosteste
