// The real message, password, status and progress windows, driven from the
// test by timers that press their buttons, so no test waits for a person.
#include "shell/forms/UDialogosQt.h"
#include "core/UGetSerial.h"
#include "shell/forms/UfrmMensagemTime.h"
#include "shell/forms/ufrmStatus.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs acao on the modal window of type T as soon as it is on screen.
template <typename T>
void QuandoAbrir(std::function<void(T*)> acao) {
  // The caller arms this before a call that blocks in the dialog's own event loop. The timer is on
  // the heap because this function has returned by the time it fires.
  auto* t = new QTimer;
  t->setInterval(5);
  QObject::connect(t, &QTimer::timeout, [t, acao] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      // Stopped before acao runs, so that an action which lets events through is not started a
      // second time. The deletion is deferred because the lambda being executed belongs to this
      // timer's connection.
      t->stop();
      t->deleteLater();
      acao(w);
    }
  });
  t->start();
}

// The event goes straight to the widget, whatever holds the focus, and has been handled when the
// call returns. It carries no text, just the key code.
void ApertarTecla(QWidget* w, int tecla) {
  QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class DialogosQtTest : public ::testing::Test {
 protected:
  // The installer hands back the dialogs that were in use; TearDown puts them back, so the next
  // suite does not inherit the real windows.
  void SetUp() override { anterior = InstalarDialogosQt(); }
  void TearDown() override { SetDialogos(std::move(anterior)); }
  std::unique_ptr<IDialogos> anterior;
};

TEST_F(DialogosQtTest, MessageBoxDefaultButtonFollowsTheLastArgument) {
  for (bool primeiro : {true, false}) {
    QString padrao, titulo, texto;
    // Capturing locals by reference works here because Mensagem does not return until the click
    // below has closed the box.
    QuandoAbrir<QMessageBox>([&](QMessageBox* box) {
      padrao = box->defaultButton()->text();
      titulo = box->windowTitle();
      texto = box->text();
      box->defaultButton()->click();
    });
    const int r = Mensagem("Venda aberta.\rDeseja continuar?", "Vendas", MB::YESNO | MB::ICONQUESTION, primeiro);
    EXPECT_EQ(titulo, "Vendas");
    EXPECT_EQ(texto, "Venda aberta.\nDeseja continuar?");  // the program's line break shows as one
    EXPECT_EQ(padrao, primeiro ? "Sim" : QString::fromUtf8("Não"));
    EXPECT_EQ(r, primeiro ? IDYES : IDNO);
  }
}

TEST_F(DialogosQtTest, TimedMessageWithoutCountdownHasEveryButtonEnabled) {
  QuandoAbrir<TfrmMensagemTime>([](TfrmMensagemTime* f) {
    EXPECT_TRUE(f->panelPergunta->isVisible());
    EXPECT_FALSE(f->panelMensagem->isVisible());
    EXPECT_TRUE(f->BtnOk->isEnabled());
    EXPECT_TRUE(f->BtnCancel->isEnabled());
    EXPECT_EQ(f->BtnOk->text(), "Ok");
    EXPECT_FALSE(f->TimerFechar->isActive());
    // A second timed message while this one is open is not shown.
    EXPECT_EQ(MensagemTempo("outra", "x", 0), 0);
    // The click ends the modal loop, which lets the MensagemTempo call below return IDYES.
    f->BtnOk->click();
  });
  EXPECT_EQ(MensagemTempo("Confirma?", "Caixa", 0, TTipoMensagem::tmPergunta), IDYES);
  // The global pointer has to be null again, or the next timed message would count as a second one
  // and answer 0.
  EXPECT_TRUE(frmMensagemTime.isNull());
}

TEST_F(DialogosQtTest, AutomaticKindsAnswerWhenTheTimeRunsOut) {
  struct Caso {
    TTipoMensagem tipo;
    int resultado;
  };
  // Both kinds close by themselves after the same five ticks and differ in the answer: the notice
  // gives IDNO, the question IDYES.
  for (const Caso k : {Caso{TTipoMensagem::tmAvisoAutomatico, IDNO}, Caso{TTipoMensagem::tmPerguntaAutomatico, IDYES}}) {
    QString legenda;
    QuandoAbrir<TfrmMensagemTime>([&](TfrmMensagemTime* f) {
      // Read before the first tick, while the caption still shows the full count. The shorter
      // interval set next changes the length of a tick, not their number.
      legenda = f->BtnSair->text();
      f->TimerFechar->setInterval(5);  // five ticks, quickly
    });
    EXPECT_EQ(MensagemTempo("Aguarde", "Aviso", 5, k.tipo), k.resultado);
    EXPECT_EQ(legenda, "Sair (5s)");
  }
}

TEST_F(DialogosQtTest, QuestionCountdownBlocksOkAndOptionallyCancel) {
  // Enter does nothing while "Ok" is disabled; Escape cancels at once.
  QuandoAbrir<TfrmMensagemTime>([](TfrmMensagemTime* f) {
    EXPECT_FALSE(f->BtnOk->isEnabled());
    EXPECT_EQ(f->BtnOk->text(), "Ok (10s)");
    ApertarTecla(f, Qt::Key_Return);
    EXPECT_TRUE(f->isVisible());
    ApertarTecla(f, Qt::Key_Escape);
  });
  EXPECT_EQ(MensagemTempo("Excluir?", "Cadastro", 10, TTipoMensagem::tmPergunta), IDNO);

  // With BloquearTudo Escape does nothing either; when the time is over all
  // buttons come back with their plain captions.
  QuandoAbrir<TfrmMensagemTime>([](TfrmMensagemTime* f) {
    EXPECT_FALSE(f->BtnCancel->isEnabled());
    ApertarTecla(f, Qt::Key_Escape);
    f->close();  // the title bar does not close it either
    EXPECT_TRUE(f->isVisible());
    f->TimerFechar->setInterval(5);
    // The action must return for the countdown to go on, so a second timer watches for its end. As
    // a child of the form it goes away with it.
    auto* espera = new QTimer(f);
    QObject::connect(espera, &QTimer::timeout, f, [f, espera] {
      if (f->TimerFechar->isActive()) return;
      espera->stop();
      EXPECT_TRUE(f->BtnOk->isEnabled());
      EXPECT_TRUE(f->BtnCancel->isEnabled());
      EXPECT_EQ(f->BtnOk->text(), "Ok");
      ApertarTecla(f, Qt::Key_Return);
    });
    espera->start(5);
  });
  EXPECT_EQ(MensagemTempo("Excluir?", "Cadastro", 3, TTipoMensagem::tmPergunta, true), IDYES);
}

TEST_F(DialogosQtTest, PasswordDialogMasksAndLimitsTheText) {
  QString selecionado;
  QuandoAbrir<QDialog>([&](QDialog* d) {
    auto* edit = d->findChild<QLineEdit*>();
    // The default text comes up selected, so the first character typed replaces it.
    selecionado = edit->selectedText();
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit->styleSheet().contains("lineedit-password-character: 42"));
    // 24 characters go in and the first 20 come back in valor, which shows the length limit of the
    // box.
    edit->setText("123456789012345678901234");
    for (auto* b : d->findChildren<QPushButton*>())
      if (b->text() == "Ok") b->click();
  });
  QString valor;
  EXPECT_TRUE(PedirSenha("Supervisor", "Senha:", "padrao", valor));
  EXPECT_EQ(selecionado, "padrao");
  EXPECT_EQ(valor, "12345678901234567890");

  QuandoAbrir<QDialog>([](QDialog* d) {
    d->findChild<QLineEdit*>()->setText("outra");
    for (auto* b : d->findChildren<QPushButton*>())
      if (b->text() == "Cancelar") b->click();
  });
  // A cancelled dialog leaves the caller's variable alone: "outra" was typed, yet "antes" stays.
  valor = "antes";
  EXPECT_FALSE(CaixaSenha("Supervisor", "Senha:", valor));
  EXPECT_EQ(valor, "antes");
}

TEST_F(DialogosQtTest, StatusAndProgressWindowsAreSingleAndNotModal) {
  FecharStatus();  // closing what is not open does nothing
  MostrarStatus("Enviando NF-e", "Assinando");
  ASSERT_FALSE(frmStatus.isNull());
  // Kept as a plain pointer to prove that the second MostrarStatus reuses this window. Its empty
  // first argument leaves the heading as it was.
  TfrmStatus* janela = frmStatus;
  EXPECT_TRUE(janela->isVisible());
  MostrarStatus("", "Transmitindo");
  EXPECT_EQ(frmStatus.data(), janela);
  EXPECT_EQ(frmStatus->lbl1->text(), "Enviando NF-e");
  EXPECT_EQ(frmStatus->lblStatus->text(), "Transmitindo");
  FecharStatus();
  EXPECT_TRUE(frmStatus.isNull());

  AvancarProgresso(0);  // no dialog: nothing happens
  EXPECT_TRUE(frmProgresso.isNull());
  MostrarProgresso("Backup", "Copiando tabelas", "clientes", 3);
  MostrarProgresso("", "", "produtos", 10);  // the maximum stays the first one
  EXPECT_EQ(gaugeProgresso->maximum(), 3);
  EXPECT_EQ(lblProgressoSuperior->text(), "Copiando tabelas");
  EXPECT_EQ(lblProgressoInferior->text(), "produtos");
  AvancarProgresso(0);
  AvancarProgresso(1);
  // Calls with 0 and 1 leave the bar at 2, not at 1: the figure passed is not the one the gauge
  // shows.
  EXPECT_EQ(gaugeProgresso->value(), 2);
  FecharProgresso();
  EXPECT_TRUE(frmProgresso.isNull());
  EXPECT_TRUE(gaugeProgresso.isNull());
  // A second close, with the dialog already gone, must do nothing.
  FecharProgresso();
}

}  // namespace

TEST_F(DialogosQtTest, LocalizarJanelaFindsAShownWindowByTitle) {
  // The search ignores case and accepts a part of the title. The value it returns is the address
  // of the widget, not a native window handle.
  QWidget janela;
  janela.setWindowTitle(QStringLiteral("Tarv PDV 3.0.1"));
  EXPECT_EQ(LocalizarJanela(QStringLiteral("tarv pdv")), 0u);  // not shown yet
  janela.show();
  EXPECT_EQ(LocalizarJanela(QStringLiteral("tarv pdv")), reinterpret_cast<quintptr>(&janela));
  EXPECT_EQ(LocalizarJanela(QStringLiteral("Outro programa")), 0u);
}
