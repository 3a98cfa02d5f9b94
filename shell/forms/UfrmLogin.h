#pragma once
// TfrmLogin: the login window ("Login", "Senha", OK and Cancelar, and the
// link "Esqueci a senha" when the mail settings allow it).  A refused login
// is told through the program's message box and the window stays open; when
// the attempts are used up the window closes with EncerrarPrograma() set
// and the caller ends the program.  A login whose password must be changed
// opens the forced password change; without the change the session is
// closed again and the window stays open.

#include "shell/UControleAcesso.h"

#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmLogin : public QDialog {
 public:
  // What the window asks of the access layer.
  struct TAcoes {
    std::function<TResultadoLogin(const QString& login, const QString& senha)> Login;
    // Raises with the reason (TControleAcesso::TrocarSenha).
    std::function<void(const QString& atual, const QString& nova, const QString& confirmacao)> TrocarSenha;
    std::function<void()> Logoff;
    // Sends a temporary password to the user of the login (raises on
    // failure); empty: the link "Esqueci a senha" is hidden.
    std::function<void(const QString& login)> EsqueciSenha;
    // True on a brand-new database, whose only user is the initial one
    // that has never changed its password: the window then says how the
    // first login goes.  Empty: never.
    std::function<bool()> PrimeiroAcesso;
  };
  // The line of a brand-new database.
  static const QString kAvisoPrimeiroAcesso;
  // The test of PrimeiroAcesso on the access tables of the connection (the
  // initial user is created first when there is none).
  static bool PrimeiroAcessoDoBanco(TControleAcesso& ca, QSqlDatabase conexao);
  // The actions on ca; the forgotten password is offered when email is given and active.
  static TAcoes AcoesDe(TControleAcesso& ca, const TConfigEmailAcesso* email = nullptr);

  explicit TfrmLogin(TAcoes acoes, QWidget* parent = nullptr);

  bool EncerrarPrograma() const { return fEncerrar; }

  QLabel* lbPrimeiroAcesso;
  QLabel* lbLogin;
  QLineEdit* edtLogin;
  QLabel* lbSenha;
  QLineEdit* edtSenha;
  QPushButton* btnEsqueci;
  QPushButton* btnOK;
  QPushButton* btnCancelar;

 protected:
  // Enter in the login field goes on to the password while that is empty.
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  void btnOKClick();
  void btnEsqueciClick();

  TAcoes fAcoes;
  bool fEncerrar = false;
};
