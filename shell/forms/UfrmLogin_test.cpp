/*
 * Exercises the login window with scripted access answers and synthetic key events, then checks
 * how access rights act on forms and menus. AcessoRoteirizado stands in for the access layer and
 * records each call, while DialogHook collects the messages, so the login tests compare both
 * sequences in order. Modal windows are driven from timers that fire inside their event loops. The
 * last two tests use a real TControleAcesso with nobody logged in.
 */
#include "shell/forms/UfrmLogin.h"

#include "shell/forms/UControleAcessoQt.h"
#include "shell/forms/UFormBase.h"
#include "shell/forms/UfrmTrocarSenha.h"
#include "testsupport/DialogHook.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <deque>

namespace {

// sendEvent delivers synchronously, so when this returns the window has finished reacting to the
// key, including any nested dialog it opened.
void PressionarTecla(QWidget* w, int tecla, const QString& texto = QString()) {
  QKeyEvent p(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &p);
  QKeyEvent r(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
  QApplication::sendEvent(w, &r);
}

void DigitarCaracteres(QWidget* w, const QString& texto) {
  // The key code is 0, so a line edit takes the character from the event's text alone.
  for (QChar c : texto) PressionarTecla(w, 0, QString(c));
}

void Enter(QWidget* w) { PressionarTecla(w, Qt::Key_Return); }

// Runs f once the forced password change is open over the login window.
void QuandoAbrirTroca(QWidget* pai, std::function<void(TfrmTrocarSenha*)> f) {
  // Polling is needed because the change dialog is created inside btnOKClick and blocks there in
  // its own exec(); the timer keeps ticking in that nested loop. It must be started before the
  // login is submitted.
  auto* t = new QTimer(pai);
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, pai, [t, pai, f] {
    auto* d = pai->findChild<TfrmTrocarSenha*>();
    if (!d || !d->isVisible()) return;
    // Stopped before f runs, since f may spin the event loop and a further tick would call it
    // again. Deletion is deferred because this closure is still being run by the timer.
    t->stop();
    t->deleteLater();
    f(d);
  });
  t->start();
}

TResultadoLogin Recusado(int restantes, bool encerrar = false) {
  TResultadoLogin r;
  r.Mensagem = QString::fromUtf8("Login ou senha inválidos.");
  r.TentativasRestantes = restantes;
  r.EncerrarPrograma = encerrar;
  return r;
}

// The access layer as the window sees it: scripted answers, every call recorded.
struct AcessoRoteirizado {
  std::deque<TResultadoLogin> respostas;
  QStringList chamadas;
  // Accepts every change by default; a test replaces it to make a change fail by throwing.
  std::function<void(const QString&, const QString&, const QString&)> trocar = [](auto&&...) {};

  TfrmLogin::TAcoes Acoes(bool comEsqueci = false) {
    TfrmLogin::TAcoes a;
    a.Login = [this](const QString& l, const QString& s) {
      chamadas << "Login " + l + "/" + s;
      // Answers are consumed in order, one per login, so a test must queue at least as many as the
      // logins it triggers; front() on an empty deque is undefined.
      TResultadoLogin r = respostas.front();
      respostas.pop_front();
      return r;
    };
    a.TrocarSenha = [this](const QString& at, const QString& n, const QString& c) {
      chamadas << "TrocarSenha " + at + "/" + n + "/" + c;
      trocar(at, n, c);
    };
    a.Logoff = [this] { chamadas << "Logoff"; };
    if (comEsqueci) a.EsqueciSenha = [this](const QString& l) { chamadas << "EsqueciSenha " + l; };
    return a;
  }
};

// Queues answers with 3, 2, 1 and 0 attempts left. The first three leave the window open with a
// warning; the last carries EncerrarPrograma, which closes it with an error icon.
TEST(FrmLoginTest, RefusedLoginsKeepTheWindowUntilTheFourthEndsTheProgram) {
  testsupport::DialogHook hook;
  AcessoRoteirizado acesso;
  acesso.respostas = {Recusado(3), Recusado(2), Recusado(1), Recusado(0, true)};
  TfrmLogin frm(acesso.Acoes());
  EXPECT_EQ(frm.windowTitle(), "Login");
  EXPECT_EQ(frm.edtSenha->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(frm.btnEsqueci->isVisibleTo(&frm));  // no mail: no forgotten password
  QList<bool> abertaDepois;
  QStringList senhaDepois;
  // Queued now, run once exec() below starts its event loop.
  QTimer::singleShot(0, &frm, [&] {
    DigitarCaracteres(frm.edtLogin, "ana");
    Enter(frm.edtLogin);  // goes on to the password: no attempt with an empty one
    for (int i = 0; i < 4; ++i) {
      DigitarCaracteres(frm.edtSenha, "x" + QString::number(i));
      Enter(frm.edtSenha);
      // Sampled right after each Enter, when the answer has been fully handled; only the fourth
      // sample, taken after reject(), is false.
      abertaDepois << frm.isVisible();
      senhaDepois << frm.edtSenha->text();
    }
  });
  EXPECT_EQ(frm.exec(), QDialog::Rejected);
  EXPECT_TRUE(frm.EncerrarPrograma());
  EXPECT_EQ(acesso.chamadas, QStringList({"Login ana/x0", "Login ana/x1", "Login ana/x2", "Login ana/x3"}));
  EXPECT_EQ(abertaDepois, QList<bool>({true, true, true, false}));
  EXPECT_EQ(senhaDepois, QStringList({"", "", "", ""}));  // the typed password never stays in the field
  // An assertion rather than an expectation, because the indexing below needs all four entries.
  ASSERT_EQ(hook.shown().size(), 4);
  EXPECT_EQ(hook.shown()[0].texto, QString::fromUtf8("Login ou senha inválidos."));
  EXPECT_EQ(hook.shown()[0].titulo, "Login");
  EXPECT_EQ(hook.shown()[0].flags, MB::OK | MB::ICONWARNING);
  EXPECT_EQ(hook.shown()[3].flags, MB::OK | MB::ICONERROR);
}

TEST(FrmLoginTest, APasswordThatMustBeChangedIsChangedBeforeTheWindowCloses) {
  testsupport::DialogHook hook;
  AcessoRoteirizado acesso;
  TResultadoLogin ok;
  ok.Ok = true;
  ok.TrocarSenha = true;
  acesso.respostas = {ok};
  int vez = 0;
  acesso.trocar = [&](const QString&, const QString&, const QString&) {
    // Only the first attempt throws: vez is 0 for nova1/nova2 and 1 for nova1/nova1, which goes
    // through.
    if (vez++ == 0) throw EControleAcesso(QString::fromUtf8("A confirmação não confere com a nova senha."));
  };
  TfrmLogin frm(acesso.Acoes());
  bool pediuAtual = true;
  QuandoAbrirTroca(&frm, [&](TfrmTrocarSenha* t) {
    pediuAtual = t->edtSenhaAtual->isVisible();
    DigitarCaracteres(t->edtNovaSenha, "nova1");
    DigitarCaracteres(t->edtConfirmacao, "nova2");
    Enter(t->edtConfirmacao);  // refused: stays open with the fields cleared
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->edtNovaSenha->text().isEmpty());
    DigitarCaracteres(t->edtNovaSenha, "nova1");
    DigitarCaracteres(t->edtConfirmacao, "nova1");
    Enter(t->edtConfirmacao);
  });
  QTimer::singleShot(0, &frm, [&] {
    DigitarCaracteres(frm.edtLogin, "Suporte");
    DigitarCaracteres(frm.edtSenha, "!vexo5829&");
    Enter(frm.edtSenha);
  });
  EXPECT_EQ(frm.exec(), QDialog::Accepted);
  EXPECT_FALSE(frm.EncerrarPrograma());
  EXPECT_FALSE(pediuAtual);  // the password typed in the login is the current one
  EXPECT_EQ(acesso.chamadas, QStringList({"Login Suporte/!vexo5829&", "TrocarSenha !vexo5829&/nova1/nova2",
                                          "TrocarSenha !vexo5829&/nova1/nova1"}));
  // Exactly two messages: the refusal text that was thrown, then the success text. The login
  // window adds none of its own on this path.
  EXPECT_EQ(hook.texts(), QStringList({QString::fromUtf8("A confirmação não confere com a nova senha."),
                                       "Senha alterada com sucesso."}));
}

TEST(FrmLoginTest, WithoutTheChangeTheSessionIsClosedAndTheWindowStays) {
  testsupport::DialogHook hook;
  AcessoRoteirizado acesso;
  TResultadoLogin ok;
  ok.Ok = true;
  ok.TrocarSenha = true;
  acesso.respostas = {ok};
  TfrmLogin frm(acesso.Acoes());
  bool abertaDepois = false;
  // Cancelling makes troca.exec() return something other than Accepted, which sends btnOKClick
  // down its Logoff branch.
  QuandoAbrirTroca(&frm, [&](TfrmTrocarSenha* t) { t->btnCancelar->click(); });
  QTimer::singleShot(0, &frm, [&] {
    DigitarCaracteres(frm.edtLogin, "ana");
    DigitarCaracteres(frm.edtSenha, "tmp");
    frm.btnOK->click();
    // click() returns only after the nested change dialog and the message are done, so this sees
    // the final state of the login window.
    abertaDepois = frm.isVisible();
    // Closes the window that stayed open; without it exec() would not return.
    frm.btnCancelar->click();
  });
  EXPECT_EQ(frm.exec(), QDialog::Rejected);
  EXPECT_TRUE(abertaDepois);
  EXPECT_FALSE(frm.EncerrarPrograma());
  EXPECT_EQ(acesso.chamadas, QStringList({"Login ana/tmp", "Logoff"}));
  EXPECT_EQ(hook.texts(), QStringList{"A senha precisa ser trocada para entrar no sistema."});
}

// The window is never shown or executed here: click() calls the slot directly, and isVisibleTo
// tells whether the button would appear with its parent.
TEST(FrmLoginTest, ForgottenPasswordAsksForTheLoginFirst) {
  testsupport::DialogHook hook;
  AcessoRoteirizado acesso;
  TfrmLogin frm(acesso.Acoes(true));
  EXPECT_TRUE(frm.btnEsqueci->isVisibleTo(&frm));
  EXPECT_EQ(frm.btnEsqueci->text(), "Esqueci a senha");
  // With the login still empty, this click yields only the request for a login and no recorded
  // call; the second click, after typing, reaches the callback.
  frm.btnEsqueci->click();
  DigitarCaracteres(frm.edtLogin, "ana");
  frm.btnEsqueci->click();
  EXPECT_EQ(acesso.chamadas, QStringList{"EsqueciSenha ana"});
  EXPECT_EQ(hook.texts(), QStringList({"Informe o login.", "A senha foi enviada para o seu email."}));
}

TEST(FrmLoginTest, RightsDisableRegisteredControlsOnly) {
  TControleAcesso ca{QSqlDatabase()};  // nobody logged in: no right at all
  // Only BtnOk is registered for fchContas, so BtnCancel on the same form must stay enabled
  // although no right exists.
  ca.RegistrarControle("fchContas", "BtnOk", "Salvar");
  QWidget form;
  form.setObjectName("fchContas");
  auto* salvar = new QPushButton("Salvar", &form);
  salvar->setObjectName("BtnOk");
  auto* cancelar = new QPushButton("Cancelar", &form);
  cancelar->setObjectName("BtnCancel");
  AplicarDireitosForm(&form, ca);
  EXPECT_FALSE(salvar->isEnabled());
  EXPECT_TRUE(cancelar->isEnabled());

  QMenu menu;
  auto* oculta = menu.addAction("Estoque por local");
  oculta->setObjectName("EstoquePorLocal1");
  oculta->setVisible(false);
  AplicarDireitosMenu(&menu, ca);
  EXPECT_FALSE(oculta->isEnabled());
  EXPECT_FALSE(oculta->isVisible());  // a hidden entry is shown only when allowed
}

// A form that sets itself up after the rights were applied: it enables its
// own buttons and makes one more.
class TFormQueSeLiga : public TFormBase {
 public:
  // Starts with one button disabled and one action enabled, so the test covers both starting
  // states.
  TFormQueSeLiga() {
    setObjectName("fmdVendas");
    salvar = new QPushButton("Salvar", this);
    salvar->setObjectName("BtnOk");
    salvar->setEnabled(false);
    imprimir = new QAction("Imprimir", this);
    imprimir->setObjectName("BtnPrint");
  }
  // Undoes the denial on purpose and adds a button that did not exist when the form was
  // constructed.
  void FormCreate() override {
    salvar->setEnabled(true);
    imprimir->setEnabled(true);
    gerar = new QPushButton("Gerar OS", this);
    gerar->setObjectName("btnGerarOS");
  }
  QPushButton* salvar;
  QAction* imprimir;
  // Null until FormCreate runs, which lets the test confirm that showing the form really called
  // it.
  QPushButton* gerar = nullptr;
};

TEST(FrmLoginTest, ADeniedControlStaysDisabledWhateverItsFormDoesLater) {
  TControleAcesso ca{QSqlDatabase()};  // nobody logged in: no right at all
  // Includes btnGerarOS, whose button is created only later, in FormCreate; the registration goes
  // by form and control name.
  for (const char* c : {"BtnOk", "BtnPrint", "btnGerarOS"}) ca.RegistrarControle("fmdVendas", c, c);
  // Set before the form exists. The inner block then destroys the form while ca is still alive and
  // installed.
  FormBase::SetControleAcesso(&ca);
  {
    TFormQueSeLiga form;
    form.show();
    ASSERT_NE(form.gerar, nullptr);
    EXPECT_FALSE(form.salvar->isEnabled());
    EXPECT_FALSE(form.imprimir->isEnabled());
    EXPECT_FALSE(form.gerar->isEnabled());
    // Each later change of the form's state: the denied controls stay off.
    form.salvar->setEnabled(true);
    form.imprimir->setEnabled(true);
    // Qt passes a parent's enabled state on to its children, so switching the form off and on
    // could bring denied controls back.
    form.setEnabled(false);
    form.setEnabled(true);
    EXPECT_FALSE(form.salvar->isEnabled());
    EXPECT_FALSE(form.imprimir->isEnabled());
    // A click on the disabled button does nothing.
    int cliques = 0;
    QObject::connect(form.salvar, &QPushButton::clicked, [&] { ++cliques; });
    QTest::mouseClick(form.salvar, Qt::LeftButton);
    EXPECT_EQ(cliques, 0);
  }
  // ca is local to this test, so the shared pointer must be cleared before ca is destroyed, or
  // later forms would use a dead object.
  FormBase::SetControleAcesso(nullptr);
}

}  // namespace
