/*
 * Lets an administrator maintain users, access profiles and the rights granted to either one. The
 * main dialog lists users and profiles on two tabs beside a tree of registered rights; a smaller
 * dialog edits one user. The tree is built first, then Carregar fills the lists and
 * CarregarDireitos ticks the rights of whatever is selected on the visible tab. Those stored
 * rights stay in fMenus and fForms, and SalvarDireitos compares the ticks with them to write the
 * differences. Handlers that change users or profiles run the change through Tentar, which turns
 * an exception into a message and a false result, so they stop before acting on a failed call.
 */
#include "shell/forms/UfrmAcessoUsuarios.h"

#include "core/Dialogos.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Controle de Acesso");
// Data roles: list items carry the user or profile id under kRoleId, tree nodes carry the right's
// name and form under the other two. A tree node without kRoleNome merely groups others and is
// skipped when rights are loaded or saved.
constexpr int kRoleId = Qt::UserRole;
constexpr int kRoleNome = Qt::UserRole + 1;
constexpr int kRoleForm = Qt::UserRole + 2;

QFont FonteTahoma() {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  return f;
}

// Builds the key under which a form right is looked up in fForms: form "TfmdPedido" and control
// "BtnAdd" give "TfmdPedido.BtnAdd". Loading and saving must both use it, or a granted right would
// look ungranted.
QString ChaveForm(const QString& form, const QString& controle) { return form + QLatin1Char('.') + controle; }

// The small window that asks for a profile name.
bool PedirNome(QWidget* pai, const QString& titulo, QString& nome) {
  QDialog d(pai);
  d.setWindowTitle(titulo);
  d.setFont(FonteTahoma());
  auto* l = new QVBoxLayout(&d);
  auto* form = new QFormLayout();
  auto* edt = new QLineEdit(nome, &d);
  edt->setMaxLength(30);
  form->addRow(QStringLiteral("Nome do perfil"), edt);
  l->addLayout(form);
  auto* lb = new QHBoxLayout();
  lb->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), &d);
  ok->setDefault(true);
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &d);
  lb->addWidget(ok);
  lb->addWidget(cancelar);
  l->addLayout(lb);
  QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
  // On cancel nome keeps the value the caller passed in; it is replaced after OK alone.
  if (d.exec() != QDialog::Accepted) return false;
  nome = edt->text();
  return true;
}

}  // namespace

// ---- TfrmUsuarioAcesso ----

TfrmUsuarioAcesso::TfrmUsuarioAcesso(const TUsuarioAcesso& usuario, const QList<TPerfilAcesso>& perfis, QWidget* parent)
    : QDialog(parent), fUsuario(usuario) {
  // An id above 0 marks an existing user; a new one still has no id. The untouched copy in
  // fUsuario is what Usuario() starts from.
  setWindowTitle(usuario.IdUsuario > 0 ? QString::fromUtf8("Alteração de usuário") : QString::fromUtf8("Inclusão de usuário"));
  setFont(FonteTahoma());
  auto* l = new QVBoxLayout(this);
  auto* form = new QFormLayout();
  edtNome = new QLineEdit(usuario.NomeExibicao, this);
  edtNome->setMaxLength(30);
  edtLogin = new QLineEdit(usuario.Login, this);
  edtLogin->setMaxLength(30);
  edtEmail = new QLineEdit(usuario.Email, this);
  edtEmail->setMaxLength(150);
  cbPerfil = new QComboBox(this);
  // The entry for no profile carries 0 as its data, so currentData() yields 0 for it without a
  // special case.
  cbPerfil->addItem(QStringLiteral("(nenhum)"), 0);
  for (const TPerfilAcesso& p : perfis) cbPerfil->addItem(p.Nome, p.IdPerfil);
  // findData gives -1 when the user's profile is not among those offered, and max(0, -1) then
  // selects row 0, "(nenhum)", instead of leaving the box without a selection.
  cbPerfil->setCurrentIndex(std::max(0, cbPerfil->findData(usuario.IdPerfil)));
  ckMaster = new QCheckBox(QStringLiteral("Usuário privilegiado (todas as permissões)"), this);
  ckMaster->setChecked(usuario.Master);
  ckExpira = new QCheckBox(QStringLiteral("Expira em"), this);
  ckExpira->setChecked(usuario.Expira);
  // Without a valid stored date the editor proposes one month from today. The proposal counts only
  // if "Expira em" is checked when the dialog is read.
  dtExpiracao = new QDateEdit(usuario.DataExpiracao.isValid() ? usuario.DataExpiracao : QDate::currentDate().addMonths(1), this);
  dtExpiracao->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  dtExpiracao->setCalendarPopup(true);
  // Set by hand because the toggled connection is made further down, after the check box already
  // has its initial state.
  dtExpiracao->setEnabled(usuario.Expira);
  ckAtivo = new QCheckBox(QStringLiteral("Ativo"), this);
  ckAtivo->setChecked(usuario.Ativo);
  form->addRow(QStringLiteral("Nome"), edtNome);
  form->addRow(QStringLiteral("Login"), edtLogin);
  form->addRow(QStringLiteral("E-mail"), edtEmail);
  form->addRow(QStringLiteral("Perfil"), cbPerfil);
  auto* expira = new QHBoxLayout();
  expira->addWidget(ckExpira);
  expira->addWidget(dtExpiracao);
  form->addRow(QString(), ckMaster);
  form->addRow(QString(), expira);
  form->addRow(QString(), ckAtivo);
  l->addLayout(form);
  auto* lb = new QHBoxLayout();
  lb->addStretch();
  btnOK = new QPushButton(QStringLiteral("Salvar"), this);
  btnOK->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  lb->addWidget(btnOK);
  lb->addWidget(btnCancelar);
  l->addLayout(lb);
  connect(ckExpira, &QCheckBox::toggled, dtExpiracao, &QWidget::setEnabled);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Starts from the user the dialog was opened with, so that fields without an editor here, such as
// IdUsuario, come back unchanged.
TUsuarioAcesso TfrmUsuarioAcesso::Usuario() const {
  TUsuarioAcesso u = fUsuario;
  u.NomeExibicao = edtNome->text();
  u.Login = edtLogin->text();
  u.Email = edtEmail->text();
  u.IdPerfil = cbPerfil->currentData().toInt();
  // With no profile chosen the name is left empty, so the label "(nenhum)" never ends up as a
  // profile name.
  u.NomePerfil = u.IdPerfil > 0 ? cbPerfil->currentText() : QString();
  u.Master = ckMaster->isChecked();
  u.Expira = ckExpira->isChecked();
  // The disabled date editor still holds a date; a user who does not expire gets a null one
  // instead.
  u.DataExpiracao = u.Expira ? dtExpiracao->date() : QDate();
  u.Ativo = ckAtivo->isChecked();
  return u;
}

// ---- TfrmAcessoUsuarios ----

TfrmAcessoUsuarios::TfrmAcessoUsuarios(TControleAcesso& ca, const TConfigEmailAcesso* email, QWidget* parent)
    : QDialog(parent), fCa(ca) {
  // A null pointer means that no email is sent and temporary passwords are shown on screen. The
  // settings are copied, so the caller's object is not needed after construction, and whether they
  // are active is decided once, here.
  if (email) {
    fEmail = *email;
    fEmailAtivo = email->Ativo();
  }
  setObjectName(QStringLiteral("frmAcessoUsuarios"));
  setWindowTitle(kTitulo);
  setFont(FonteTahoma());
  resize(820, 560);
  auto* l = new QHBoxLayout(this);

  pcCadastro = new QTabWidget(this);
  auto* tsUsuarios = new QWidget(pcCadastro);
  auto* lu = new QVBoxLayout(tsUsuarios);
  lstUsuarios = new QListWidget(tsUsuarios);
  lu->addWidget(lstUsuarios);
  auto* bu = new QHBoxLayout();
  btnNovoUsuario = new QPushButton(QStringLiteral("Adicionar"), tsUsuarios);
  btnEditarUsuario = new QPushButton(QStringLiteral("Editar"), tsUsuarios);
  btnDesativarUsuario = new QPushButton(QStringLiteral("Desativar"), tsUsuarios);
  btnRedefinirSenha = new QPushButton(QStringLiteral("Redefinir Senha"), tsUsuarios);
  for (QPushButton* b : {btnNovoUsuario, btnEditarUsuario, btnDesativarUsuario, btnRedefinirSenha}) bu->addWidget(b);
  lu->addLayout(bu);
  // This must remain the first tab: IdSelecionado and the user handlers recognise the users by tab
  // index 0, and the profile handlers expect index 1.
  pcCadastro->addTab(tsUsuarios, QString::fromUtf8("Usuários"));

  auto* tsPerfis = new QWidget(pcCadastro);
  auto* lp = new QVBoxLayout(tsPerfis);
  lstPerfis = new QListWidget(tsPerfis);
  lp->addWidget(lstPerfis);
  auto* bp = new QHBoxLayout();
  btnNovoPerfil = new QPushButton(QStringLiteral("Adicionar"), tsPerfis);
  btnRenomearPerfil = new QPushButton(QStringLiteral("Renomear"), tsPerfis);
  btnExcluirPerfil = new QPushButton(QStringLiteral("Apagar"), tsPerfis);
  for (QPushButton* b : {btnNovoPerfil, btnRenomearPerfil, btnExcluirPerfil}) bp->addWidget(b);
  lp->addLayout(bp);
  pcCadastro->addTab(tsPerfis, QStringLiteral("Perfis"));
  l->addWidget(pcCadastro, 1);

  auto* ld = new QVBoxLayout();
  tvDireitos = new QTreeWidget(this);
  tvDireitos->setHeaderLabels({QString::fromUtf8("Permissões")});
  ld->addWidget(tvDireitos);
  auto* bd = new QHBoxLayout();
  bd->addStretch();
  btnSalvarDireitos = new QPushButton(QString::fromUtf8("Salvar Permissões"), this);
  btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
  bd->addWidget(btnSalvarDireitos);
  bd->addWidget(btnFechar);
  ld->addLayout(bd);
  l->addLayout(ld, 2);

  // The two prompts are held as callable members, and the handlers go through them rather than
  // opening the dialogs themselves. Both return false when the user gives up, leaving the argument
  // as it was.
  PedirNomePerfil = [this](const QString& titulo, QString& nome) { return PedirNome(this, titulo, nome); };
  EditarUsuario = [this](TUsuarioAcesso& u) {
    QList<TPerfilAcesso> perfis;
    // The profiles are read anew for every edit, so the box offers the current ones. If that fails
    // the message has already been shown, and the result is the same as a cancel.
    if (!Tentar([&] { perfis = fCa.Perfis(); })) return false;
    TfrmUsuarioAcesso frm(u, perfis, this);
    if (frm.exec() != QDialog::Accepted) return false;
    u = frm.Usuario();
    return true;
  };

  connect(pcCadastro, &QTabWidget::currentChanged, this, [this] { CarregarDireitos(); });
  connect(lstUsuarios, &QListWidget::currentRowChanged, this, [this] { CarregarDireitos(); });
  connect(lstPerfis, &QListWidget::currentRowChanged, this, [this] { CarregarDireitos(); });
  connect(btnNovoUsuario, &QPushButton::clicked, this, &TfrmAcessoUsuarios::NovoUsuario);
  connect(btnEditarUsuario, &QPushButton::clicked, this, &TfrmAcessoUsuarios::AlterarUsuario);
  // A double click runs the same handler as the button, on the row that has just become current.
  connect(lstUsuarios, &QListWidget::itemDoubleClicked, this, &TfrmAcessoUsuarios::AlterarUsuario);
  connect(btnDesativarUsuario, &QPushButton::clicked, this, &TfrmAcessoUsuarios::Desativar);
  connect(btnRedefinirSenha, &QPushButton::clicked, this, &TfrmAcessoUsuarios::Redefinir);
  connect(btnNovoPerfil, &QPushButton::clicked, this, &TfrmAcessoUsuarios::NovoPerfil);
  connect(btnRenomearPerfil, &QPushButton::clicked, this, &TfrmAcessoUsuarios::Renomear);
  connect(btnExcluirPerfil, &QPushButton::clicked, this, &TfrmAcessoUsuarios::Excluir);
  connect(btnSalvarDireitos, &QPushButton::clicked, this, &TfrmAcessoUsuarios::SalvarDireitos);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

  // The tree must exist before Carregar, which ends by ticking its nodes.
  MontarArvore();
  Carregar();
}

// Runs f and reports whether it finished. Results come back through variables the lambda captures
// by reference, so callers must not use them after false. Exceptions not derived from
// std::exception pass through.
bool TfrmAcessoUsuarios::Tentar(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), kTitulo, MB::OK | MB::ICONWARNING);
    return false;
  }
}

void TfrmAcessoUsuarios::MontarArvore() {
  tvDireitos->clear();
  // Both maps are keyed in lower case, so a parent or form name that differs only in case still
  // finds its node.
  QHash<QString, QTreeWidgetItem*> menus;
  QHash<QString, QTreeWidgetItem*> forms;
  QTreeWidgetItem* telas = nullptr;
  // Turns a node into a right that can be granted: the name and form stored here are what loading
  // and saving read back. An empty form marks a menu right.
  const auto marcavel = [](QTreeWidgetItem* it, const QString& nome, const QString& form) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(0, Qt::Unchecked);
    it->setData(0, kRoleNome, nome);
    it->setData(0, kRoleForm, form);
  };
  // Menu entries first, under their parent entry when it is registered.
  for (const TDireitoRegistrado& d : fCa.Direitos()) {
    if (!d.NomeForm.isEmpty()) continue;
    // The lookup sees just the entries already placed, so a parent has to come before its children
    // in Direitos(); a child met earlier goes to the top level.
    QTreeWidgetItem* pai = menus.value(d.Grupo.toLower());
    auto* it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvDireitos);
    // The ampersands that mark a shortcut key in a menu caption would show up as plain text in the
    // tree.
    it->setText(0, QString(d.Caption).remove(QLatin1Char('&')));
    it->setToolTip(0, d.Nome);
    marcavel(it, d.Nome, QString());
    menus.insert(d.Nome.toLower(), it);
  }
  for (const TDireitoRegistrado& d : fCa.Direitos()) {
    if (d.NomeForm.isEmpty()) continue;
    // Created with the first form right, so "Telas" does not appear when no form has registered
    // any.
    if (!telas) {
      telas = new QTreeWidgetItem(tvDireitos);
      telas->setText(0, QStringLiteral("Telas"));
    }
    // A reference into the map: a form met for the first time gets a null entry, and assigning the
    // new node below fills it in place.
    QTreeWidgetItem*& form = forms[d.NomeForm.toLower()];
    if (!form) {
      form = new QTreeWidgetItem(telas);
      form->setText(0, d.NomeForm);
      // Auto-tristate makes the form's box follow its rights, and ticking it ticks or clears them
      // together. It has no right name of its own. Menu entries lack this flag, because a parent
      // menu is itself a right and must not change with its children.
      form->setFlags(form->flags() | Qt::ItemIsAutoTristate | Qt::ItemIsUserCheckable);
    }
    auto* it = new QTreeWidgetItem(form);
    it->setText(0, d.Grupo.isEmpty() ? d.Caption : d.Caption + QStringLiteral(" (") + d.Grupo + QLatin1Char(')'));
    it->setToolTip(0, d.Nome);
    marcavel(it, d.Nome, d.NomeForm);
  }
}

void TfrmAcessoUsuarios::Carregar() {
  // Taken before the lists are cleared, so the selection can be put back afterwards.
  const int idAntes = IdSelecionado();
  QList<TUsuarioAcesso> usuarios;
  QList<TPerfilAcesso> perfis;
  // Both lists are read before any widget is touched; if either read fails, the window keeps
  // showing what it had.
  if (!Tentar([&] {
        usuarios = fCa.Usuarios();
        perfis = fCa.Perfis();
      }))
    return;
  // Clearing and refilling would otherwise emit currentRowChanged repeatedly and reload the rights
  // from half-filled lists. CarregarDireitos is therefore called once, explicitly, at the end.
  const QSignalBlocker b1(lstUsuarios), b2(lstPerfis);
  lstUsuarios->clear();
  for (const TUsuarioAcesso& u : usuarios) {
    auto* it = new QListWidgetItem(u.NomeExibicao + QStringLiteral(" (") + u.Login + QLatin1Char(')') +
                                       (u.Ativo ? QString() : QStringLiteral(" - inativo")),
                                   lstUsuarios);
    it->setData(kRoleId, u.IdUsuario);
    if (u.IdUsuario == idAntes) lstUsuarios->setCurrentItem(it);
  }
  lstPerfis->clear();
  for (const TPerfilAcesso& p : perfis) {
    auto* it = new QListWidgetItem(p.Nome, lstPerfis);
    it->setData(kRoleId, p.IdPerfil);
    if (p.IdPerfil == idAntes) lstPerfis->setCurrentItem(it);
  }
  // Reached when the earlier id is not in the list, for example after a profile was deleted or for
  // the list on the hidden tab; the first row is then selected.
  if (!lstUsuarios->currentItem() && lstUsuarios->count() > 0) lstUsuarios->setCurrentRow(0);
  if (!lstPerfis->currentItem() && lstPerfis->count() > 0) lstPerfis->setCurrentRow(0);
  CarregarDireitos();
}

// The id selected on the visible tab, or 0 when nothing is, which callers treat as no selection.
// The rights calls receive this id without being told whether it is a user or a profile, so the
// two must not share numbers.
int TfrmAcessoUsuarios::IdSelecionado() const {
  const QListWidget* lista = pcCadastro->currentIndex() == 0 ? lstUsuarios : lstPerfis;
  const QListWidgetItem* it = lista->currentItem();
  return it ? it->data(kRoleId).toInt() : 0;
}

// Finds the node of one right, or nullptr when it is not in the tree. An empty nomeForm looks for
// a menu right.
QTreeWidgetItem* TfrmAcessoUsuarios::ItemDireito(const QString& nome, const QString& nomeForm) const {
  for (QTreeWidgetItemIterator i(tvDireitos); *i; ++i)
    if ((*i)->data(0, kRoleNome).toString() == nome && (*i)->data(0, kRoleForm).toString() == nomeForm) return *i;
  return nullptr;
}

// Replaces the ticks with the stored rights of the current selection; ticks not saved before the
// selection or tab changes are overwritten. With nothing selected the tree is cleared and
// disabled.
void TfrmAcessoUsuarios::CarregarDireitos() {
  const int id = IdSelecionado();
  fMenus.clear();
  fForms.clear();
  if (id > 0 && !Tentar([&] {
        fMenus = fCa.DireitosMenu(id);
        fForms = fCa.DireitosForm(id);
      }))
    return;
  tvDireitos->setEnabled(id > 0);
  btnSalvarDireitos->setEnabled(id > 0);
  for (QTreeWidgetItemIterator i(tvDireitos); *i; ++i) {
    const QString nome = (*i)->data(0, kRoleNome).toString();
    if (nome.isEmpty()) continue;
    const QString form = (*i)->data(0, kRoleForm).toString();
    // Menu rights are looked up by bare name, form rights by the combined form and control key.
    const bool tem = form.isEmpty() ? fMenus.contains(nome) : fForms.contains(ChaveForm(form, nome));
    (*i)->setCheckState(0, tem ? Qt::Checked : Qt::Unchecked);
  }
}

void TfrmAcessoUsuarios::SalvarDireitos() {
  const int id = IdSelecionado();
  if (id <= 0) return;
  // Only what was checked or unchecked here is written, all at once: the
  // rights another administrator changed meanwhile stay as he left them.
  QList<TAlteracaoDireito> alteracoes;
  for (QTreeWidgetItemIterator i(tvDireitos); *i; ++i) {
    const QString nome = (*i)->data(0, kRoleNome).toString();
    if (nome.isEmpty()) continue;
    const QString form = (*i)->data(0, kRoleForm).toString();
    const bool marcado = (*i)->checkState(0) == Qt::Checked;
    // tinha is the state at the last load. A right that was held and is now unticked yields an
    // entry with false, one newly ticked yields true, and one that is unchanged yields nothing.
    const bool tinha = form.isEmpty() ? fMenus.contains(nome) : fForms.contains(ChaveForm(form, nome));
    if (marcado != tinha) alteracoes << TAlteracaoDireito{form, nome, marcado};
  }
  const bool ok = Tentar([&] { fCa.DefinirDireitos(id, alteracoes); });
  // Read back whether or not the write succeeded: the ticks return to what is stored, and fMenus
  // and fForms become the basis for the next comparison.
  CarregarDireitos();
  if (ok) Mensagem(QString::fromUtf8("Permissões gravadas."), kTitulo, MB::OK | MB::ICONINFORMATION);
}

// Hands over a temporary password that has already been set, by email when possible and otherwise
// on screen. A failed email therefore falls through to the message that shows the password, with
// the reason added.
void TfrmAcessoUsuarios::EntregarSenha(TTipoEmailAcesso tipo, const TUsuarioAcesso& u, const QString& senha,
                                       const QString& feito) {
  QString falha;
  if (fEmailAtivo && !u.Email.trimmed().isEmpty()) {
    try {
      EnviarEmailAcesso(fEmail, tipo, u, senha);
      // Reached only if sending did not throw; this message leaves the password out.
      Mensagem(feito + QString::fromUtf8("\rA senha temporária foi enviada para o email do usuário."), kTitulo,
               MB::OK | MB::ICONINFORMATION);
      return;
    } catch (const std::exception& e) {
      falha = QString::fromUtf8("\rO email não pôde ser enviado: ") + MensagemDe(e);
    }
  }
  Mensagem(feito + falha + QString::fromUtf8("\rSenha temporária: ") + senha +
               QString::fromUtf8("\rEla deverá ser trocada no próximo acesso."),
           kTitulo, MB::OK | MB::ICONINFORMATION);
}

void TfrmAcessoUsuarios::NovoUsuario() {
  TUsuarioAcesso u;
  if (!EditarUsuario(u)) return;
  QString senha;
  int id = 0;
  // CriarUsuario returns the new id and fills senha with the temporary password to be delivered.
  if (!Tentar([&] { id = fCa.CriarUsuario(u, senha); })) return;
  u.IdUsuario = id;
  // The users tab has to be in front before Carregar, since the rights loaded are those of the
  // visible tab's selection.
  pcCadastro->setCurrentIndex(0);
  Carregar();
  // Carregar restored the earlier selection, so the new user is selected here; signals are no
  // longer blocked, and the row change loads the rights.
  for (int i = 0; i < lstUsuarios->count(); ++i)
    if (lstUsuarios->item(i)->data(kRoleId).toInt() == id) lstUsuarios->setCurrentRow(i);
  EntregarSenha(TTipoEmailAcesso::teInclusao, u, senha, QString::fromUtf8("Usuário criado."));
}

void TfrmAcessoUsuarios::AlterarUsuario() {
  if (pcCadastro->currentIndex() != 0 || IdSelecionado() <= 0) return;
  TUsuarioAcesso u;
  // The user is read again by id, so the dialog starts from the stored data and not from the
  // list's text.
  if (!Tentar([&] { u = fCa.Usuario(IdSelecionado()); })) return;
  if (!EditarUsuario(u)) return;
  const bool ok = Tentar([&] { fCa.AlterarUsuario(u); });
  // Refused or not, the list shows the users as they are now.
  Carregar();
  if (!ok) return;
  // The change is already stored at this point, so a failed notice only produces a warning. No
  // password goes with this kind of email.
  if (fEmailAtivo && !u.Email.trimmed().isEmpty()) {
    try {
      EnviarEmailAcesso(fEmail, TTipoEmailAcesso::teAlteracao, u, QString());
    } catch (const std::exception& e) {
      Mensagem(QString::fromUtf8("O email não pôde ser enviado: ") + MensagemDe(e), kTitulo, MB::OK | MB::ICONWARNING);
    }
  }
}

void TfrmAcessoUsuarios::Desativar() {
  const int id = IdSelecionado();
  if (pcCadastro->currentIndex() != 0 || id <= 0) return;
  if (Mensagem(QString::fromUtf8("Deseja desativar o usuário selecionado?"), kTitulo, MB::YESNO | MB::ICONQUESTION,
               false) != IDYES)
    return;
  // Reloading lets the list mark the user as "inativo".
  if (Tentar([&] { fCa.DesativarUsuario(id); })) Carregar();
}

void TfrmAcessoUsuarios::Redefinir() {
  const int id = IdSelecionado();
  if (pcCadastro->currentIndex() != 0 || id <= 0) return;
  if (Mensagem(QString::fromUtf8("Deseja gerar uma nova senha temporária para o usuário selecionado?"), kTitulo,
               MB::YESNO | MB::ICONQUESTION, false) != IDYES)
    return;
  QString senha;
  TUsuarioAcesso u;
  if (!Tentar([&] {
        senha = fCa.RedefinirSenha(id);
        // The user's record is needed for the email address. The list is not reloaded, as nothing
        // it displays has changed.
        u = fCa.Usuario(id);
      }))
    return;
  EntregarSenha(TTipoEmailAcesso::teLembrete, u, senha, QString::fromUtf8("Senha redefinida."));
}

void TfrmAcessoUsuarios::NovoPerfil() {
  QString nome;
  if (!PedirNomePerfil(QStringLiteral("Novo perfil"), nome)) return;
  int id = 0;
  if (!Tentar([&] { id = fCa.CriarPerfil(nome); })) return;
  pcCadastro->setCurrentIndex(1);
  Carregar();
  for (int i = 0; i < lstPerfis->count(); ++i)
    if (lstPerfis->item(i)->data(kRoleId).toInt() == id) lstPerfis->setCurrentRow(i);
}

void TfrmAcessoUsuarios::Renomear() {
  const int id = IdSelecionado();
  if (pcCadastro->currentIndex() != 1 || id <= 0) return;
  // Profile rows hold the bare name, so the row text can serve as the initial value; user rows
  // could not, as they also contain the login.
  QString nome = lstPerfis->currentItem()->text();
  if (!PedirNomePerfil(QStringLiteral("Renomear perfil"), nome)) return;
  if (Tentar([&] { fCa.RenomearPerfil(id, nome); })) Carregar();
}

void TfrmAcessoUsuarios::Excluir() {
  const int id = IdSelecionado();
  if (pcCadastro->currentIndex() != 1 || id <= 0) return;
  if (Mensagem(QString::fromUtf8("Deseja apagar o perfil selecionado?\rOs usuários do perfil ficam só com as "
                                 "suas próprias permissões."),
               kTitulo, MB::YESNO | MB::ICONQUESTION, false) != IDYES)
    return;
  // After the reload the deleted id is no longer found, so the selection moves to the first
  // remaining profile, if there is one.
  if (Tentar([&] { fCa.ExcluirPerfil(id); })) Carregar();
}
