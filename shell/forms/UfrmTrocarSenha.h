#pragma once
// TfrmTrocarSenha: the password change of the logged user (menu entry
// "Trocar Senha"), and the change forced after a login with a password that
// must be changed (the initial user, a new user, a temporary password), in
// which the current password is the one just typed and is not asked again.

#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TControleAcesso;
struct TConfigEmailAcesso;

class TfrmTrocarSenha : public QDialog {
 public:
  // Changes the password or raises with the reason (TControleAcesso::TrocarSenha).
  using TTrocar = std::function<void(const QString& atual, const QString& nova, const QString& confirmacao)>;

  // forcada: the change after the login; senhaAtual is then the password typed there.
  TfrmTrocarSenha(TTrocar trocar, bool forcada, const QString& senhaAtual = QString(), QWidget* parent = nullptr);
  // The change of the user logged in ca.  With active mail settings a change
  // from the menu (not a forced one) is told to the user's address
  // ("Alteração de senha", without the password).
  TfrmTrocarSenha(TControleAcesso& ca, bool forcada, const QString& senhaAtual = QString(), QWidget* parent = nullptr,
                  const TConfigEmailAcesso* email = nullptr);

  QLabel* lbAviso;
  QLabel* lbSenhaAtual;
  QLineEdit* edtSenhaAtual;
  QLineEdit* edtNovaSenha;
  QLineEdit* edtConfirmacao;
  QPushButton* btnOK;
  QPushButton* btnCancelar;

 private:
  void btnOKClick();

  TTrocar fTrocar;
  QString fSenhaAtual;
  bool fPedirAtual = true;
};
