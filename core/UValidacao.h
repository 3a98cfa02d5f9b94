#pragma once
// TSenha: the supervisor password that releases a discount (ParaDesconto) or a
// sale on the customer's credit (ParaCliente).
//
// Each release has its own shared password in the settings table
// ("InfoGeral", "SenhaDesconto" / "SenhaCliente"), enciphered with the
// program's text cipher (key CodigoSistema, alphabet 2); an empty or missing
// setting means the release needs no password.  An operator whose sector holds
// the matching right (setores_por_operador.liberaDesconto / liberaCliente = 1)
// may type his own login password instead, while he is an active user who
// has not expired and whose password is not a temporary one still to be
// changed (the same users a login lets in); login passwords are stored as
// salted hashes, so they are checked here with ConferirHashSenha and never
// compared in SQL.  A shared password can serve once: after it has been
// accepted it is replaced by four new random digits, at once and in a
// transaction of its own (on a session of its own, whatever the caller's
// transaction), and only while the row still holds the code read: a code
// another station has just spent is refused.
//
// An empty or cancelled answer never releases.

#include "core/uReturnCustom.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>
#include <utility>

class TSenha {
 public:
  // The connection is not owned.
  explicit TSenha(QSqlDatabase Conetor);
  static std::unique_ptr<TSenha> Create(QSqlDatabase Conetor) { return std::make_unique<TSenha>(std::move(Conetor)); }
  TSenha(const TSenha&) = delete;
  TSenha& operator=(const TSenha&) = delete;

  // Caption and prompt of the password dialog; set them before a check.
  const QString& Titulo() const { return fTitulo; }
  void SetTitulo(const QString& value) { fTitulo = value; }
  const QString& Texto() const { return fTexto; }
  void SetTexto(const QString& value) { fTexto = value; }

  // Asks for the password and checks it.  Value true: released ("Sem Senha"
  // when no password is set, else "Senha correta."); false: "Senha errada.".
  // Errors do not raise: HasError true, Value false, Mensage the error's text.
  // With MudarSenha the shared password, once accepted, is replaced.
  TReturnBoolean ParaDesconto(bool MudarSenha);
  TReturnBoolean ParaCliente(bool MudarSenha);

  // When the shared password is set, replaces it by four new random digits
  // (committed at once, as a spent password is) and returns true; false when
  // none is set (nothing is written).  Errors raise.
  bool ResetarSenhaDesconto();
  bool ResetarSenhaCliente();

 private:
  // desconto: the discount release, else the customer-credit one.
  TReturnBoolean Verificar(bool desconto, bool MudarSenha);
  // The shared password deciphered; cifrada receives the stored text.
  QString SenhaAtual(bool desconto, QString* cifrada = nullptr);
  // Replaces the stored text cifrada (the code anterior) by a new code;
  // false when the row no longer holds cifrada (another station spent it).
  bool GravarNovaSenha(bool desconto, const QString& cifrada, const QString& anterior);
  bool OperadorLibera(bool desconto, const QString& senha);

  QSqlDatabase fConetor;
  QString fTitulo;
  QString fTexto;
};
