/*
 * Drives the modal login dialog through a set of callbacks, so the event handlers reach the access
 * layer only by way of fAcoes. AcoesDe binds those callbacks to a TControleAcesso, and the
 * constructor looks at the optional ones to decide what is visible. OK passes both fields to
 * Login; the answer leads to a message with the window still open, to a rejection with fEncerrar
 * set, to the forced password change, or to acceptance.
 */
#include "shell/forms/UfrmLogin.h"

#include "core/Dialogos.h"
#include "shell/forms/UfrmTrocarSenha.h"

#include <QtGui/QKeyEvent>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kTituloLogin = QStringLiteral("Login");

}  // namespace

// The closures hold ca by reference, so ca must outlive every window and every copy of these
// actions. PrimeiroAcesso is left empty; a caller that wants the first-access line fills it in
// before constructing the window.
TfrmLogin::TAcoes TfrmLogin::AcoesDe(TControleAcesso& ca, const TConfigEmailAcesso* email) {
  TAcoes a;
  a.Login = [&ca](const QString& l, const QString& s) { return ca.Login(l, s); };
  a.TrocarSenha = [&ca](const QString& at, const QString& n, const QString& c) { ca.TrocarSenha(at, n, c); };
  a.Logoff = [&ca] { ca.Logoff(); };
  if (email && email->Ativo()) {
    // Copied into the closure, because the object behind the pointer may be gone by the time the
    // button is clicked.
    const TConfigEmailAcesso cfg = *email;
    a.EsqueciSenha = [&ca, cfg](const QString& login) {
      ca.EsqueciSenha(login, [&cfg](const TUsuarioAcesso& u, const QString& senha) {
        EnviarEmailAcesso(cfg, TTipoEmailAcesso::teLembrete, u, senha);
      });
    };
  }
  return a;
}

const QString TfrmLogin::kAvisoPrimeiroAcesso = QString::fromUtf8(
    "Primeiro acesso: entre com o usuário Suporte e a senha inicial (configuração ACESSO/SENHAINICIAL, "
    "padrão !vexo5829&), que deverá ser trocada.");

bool TfrmLogin::PrimeiroAcessoDoBanco(TControleAcesso& ca, QSqlDatabase conexao) {
  try {
    ca.VerificarUsuarioInicial();
    QSqlQuery q(conexao);
    // True needs exactly one row of tipo 'U', and that row must be Suporte still marked
    // TROCAR_SENHA: counts 1 and 1 pass, while adding a second user gives 2 and 1 and fails. A
    // failed query also counts as false.
    const bool ok = q.exec(QStringLiteral("SELECT COUNT(*), SUM(login = 'Suporte' AND keyUsers = 'TROCAR_SENHA') "
                                          "FROM acesso_operadores WHERE tipo = 'U'")) &&
                    q.next() && q.value(0).toInt() == 1 && q.value(1).toInt() == 1;
    conexao.rollback();  // no read stays open on the session
    return ok;
  } catch (const std::exception&) {
    return false;
  }
}

TfrmLogin::TfrmLogin(TAcoes acoes, QWidget* parent) : QDialog(parent), fAcoes(std::move(acoes)) {
  setObjectName(QStringLiteral("frmLoginWindow"));
  setWindowTitle(kTituloLogin);
  setModal(true);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  auto* l = new QVBoxLayout(this);
  lbPrimeiroAcesso = new QLabel(kAvisoPrimeiroAcesso, this);
  lbPrimeiroAcesso->setObjectName(QStringLiteral("lbPrimeiroAcesso"));
  lbPrimeiroAcesso->setWordWrap(true);
  // Emptiness is tested first because calling an empty std::function throws. The answer is taken
  // once, here, and is not refreshed while the window is open.
  lbPrimeiroAcesso->setVisible(fAcoes.PrimeiroAcesso && fAcoes.PrimeiroAcesso());
  l->addWidget(lbPrimeiroAcesso);
  auto* form = new QFormLayout();
  lbLogin = new QLabel(QStringLiteral("Login"), this);
  edtLogin = new QLineEdit(this);
  edtLogin->setObjectName(QStringLiteral("edtLogin"));
  edtLogin->setMaxLength(30);
  lbSenha = new QLabel(QStringLiteral("Senha"), this);
  edtSenha = new QLineEdit(this);
  edtSenha->setObjectName(QStringLiteral("edtSenha"));
  edtSenha->setEchoMode(QLineEdit::Password);
  edtSenha->setMaxLength(100);
  form->addRow(lbLogin, edtLogin);
  form->addRow(lbSenha, edtSenha);
  l->addLayout(form);
  btnEsqueci = new QPushButton(QStringLiteral("Esqueci a senha"), this);
  btnEsqueci->setFlat(true);
  // Off here and on Cancelar, so OK remains the button that Enter triggers even when one of these
  // two has the focus.
  btnEsqueci->setAutoDefault(false);
  btnEsqueci->setVisible(bool(fAcoes.EsqueciSenha));
  auto* lb = new QHBoxLayout();
  lb->addWidget(btnEsqueci);
  lb->addStretch();
  btnOK = new QPushButton(QStringLiteral("OK"), this);
  btnOK->setDefault(true);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnCancelar->setAutoDefault(false);
  lb->addWidget(btnOK);
  lb->addWidget(btnCancelar);
  l->addLayout(lb);
  connect(btnOK, &QPushButton::clicked, this, &TfrmLogin::btnOKClick);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnEsqueci, &QPushButton::clicked, this, &TfrmLogin::btnEsqueciClick);
  edtLogin->installEventFilter(this);
  edtLogin->setFocus();
}

bool TfrmLogin::eventFilter(QObject* obj, QEvent* ev) {
  if (obj == edtLogin && ev->type() == QEvent::KeyPress && edtSenha->text().isEmpty()) {
    const int tecla = static_cast<QKeyEvent*>(ev)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      edtSenha->setFocus();
      // Consumes the key; passed on, it would reach the dialog and click the default OK, spending
      // a login attempt on an empty password.
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

void TfrmLogin::btnOKClick() {
  // Kept aside because the field is cleared below, while the forced change still needs this text
  // as the current password.
  const QString senha = edtSenha->text();
  TResultadoLogin r;
  try {
    r = fAcoes.Login(edtLogin->text(), senha);
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), kTituloLogin, MB::OK | MB::ICONERROR);
    // An exception is not an answer: both fields keep their text, so the user can simply press OK
    // again.
    return;
  }
  edtSenha->clear();
  if (!r.Ok) {
    Mensagem(r.Mensagem, kTituloLogin, MB::OK | (r.EncerrarPrograma ? MB::ICONERROR : MB::ICONWARNING));
    if (r.EncerrarPrograma) {
      // Set before reject() so that the caller finds it when exec() returns; a plain Cancelar
      // leaves it false.
      fEncerrar = true;
      reject();
      return;
    }
    (edtLogin->text().trimmed().isEmpty() ? edtLogin : edtSenha)->setFocus();
    return;
  }
  if (r.TrocarSenha) {
    TfrmTrocarSenha troca(fAcoes.TrocarSenha, true, senha, this);
    if (troca.exec() != QDialog::Accepted) {
      // Nobody works with a password that must be changed.
      try {
        // Login has already succeeded at this point, so its session must be ended. If that raises,
        // the error is shown and the window still stays open.
        fAcoes.Logoff();
      } catch (const std::exception& e) {
        Mensagem(MensagemDe(e), kTituloLogin, MB::OK | MB::ICONERROR);
      }
      Mensagem(QString::fromUtf8("A senha precisa ser trocada para entrar no sistema."), kTituloLogin,
               MB::OK | MB::ICONWARNING);
      edtSenha->setFocus();
      return;
    }
  }
  accept();
}

void TfrmLogin::btnEsqueciClick() {
  if (!fAcoes.EsqueciSenha) return;
  if (edtLogin->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("Informe o login."), kTituloLogin, MB::OK | MB::ICONWARNING);
    edtLogin->setFocus();
    return;
  }
  try {
    fAcoes.EsqueciSenha(edtLogin->text());
  } catch (const std::exception& e) {
    Mensagem(MensagemDe(e), kTituloLogin, MB::OK | MB::ICONWARNING);
    return;
  }
  // Reached only when the callback returned without raising.
  Mensagem(QStringLiteral("A senha foi enviada para o seu email."), kTituloLogin, MB::OK | MB::ICONINFORMATION);
}
