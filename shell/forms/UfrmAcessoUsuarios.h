#pragma once
// TfrmAcessoUsuarios: the user administration of the menu entry "Acesso":
// the users and the profiles, each with the tree of the rights the program
// registered (menu entries under their menus, and the controls of each
// form), checked where the user or profile holds the right.  New users and
// reset passwords get a temporary password that must be changed at the next
// login; it is mailed to the user when the mail settings allow it, and shown
// to the administrator otherwise.

#include "shell/UControleAcesso.h"

#include <QtCore/QSet>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The editor of one user's data.
class TfrmUsuarioAcesso : public QDialog {
 public:
  TfrmUsuarioAcesso(const TUsuarioAcesso& usuario, const QList<TPerfilAcesso>& perfis, QWidget* parent = nullptr);
  TUsuarioAcesso Usuario() const;

  QLineEdit* edtNome;
  QLineEdit* edtLogin;
  QLineEdit* edtEmail;
  QComboBox* cbPerfil;
  QCheckBox* ckMaster;
  QCheckBox* ckExpira;
  QDateEdit* dtExpiracao;
  QCheckBox* ckAtivo;
  QPushButton* btnOK;
  QPushButton* btnCancelar;

 private:
  TUsuarioAcesso fUsuario;
};

class TfrmAcessoUsuarios : public QDialog {
 public:
  // email: the mail settings (nothing is mailed when null or not active).
  explicit TfrmAcessoUsuarios(TControleAcesso& ca, const TConfigEmailAcesso* email = nullptr, QWidget* parent = nullptr);

  QTabWidget* pcCadastro;
  QListWidget* lstUsuarios;
  QPushButton* btnNovoUsuario;
  QPushButton* btnEditarUsuario;
  QPushButton* btnDesativarUsuario;
  QPushButton* btnRedefinirSenha;
  QListWidget* lstPerfis;
  QPushButton* btnNovoPerfil;
  QPushButton* btnRenomearPerfil;
  QPushButton* btnExcluirPerfil;
  QTreeWidget* tvDireitos;
  QPushButton* btnSalvarDireitos;
  QPushButton* btnFechar;

  // Reads users and profiles again.
  void Carregar();
  // The user or profile whose rights the tree shows (0: none).
  int IdSelecionado() const;
  // The tree's item of a menu entry, or of a control when nomeForm is given.
  QTreeWidgetItem* ItemDireito(const QString& nome, const QString& nomeForm = QString()) const;
  void SalvarDireitos();

  // Asks the caller for a profile name (the default opens a small input window).
  std::function<bool(const QString& titulo, QString& nome)> PedirNomePerfil;
  // Opens the user editor (tests replace it); true when confirmed.
  std::function<bool(TUsuarioAcesso& usuario)> EditarUsuario;

 private:
  void MontarArvore();
  void CarregarDireitos();
  void NovoUsuario();
  void AlterarUsuario();
  void Desativar();
  void Redefinir();
  void NovoPerfil();
  void Renomear();
  void Excluir();
  void EntregarSenha(TTipoEmailAcesso tipo, const TUsuarioAcesso& u, const QString& senha, const QString& feito);
  bool Tentar(const std::function<void()>& f);

  TControleAcesso& fCa;
  bool fEmailAtivo = false;
  TConfigEmailAcesso fEmail;
  QSet<QString> fMenus;
  QSet<QString> fForms;
};
