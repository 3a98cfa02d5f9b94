#include "shell/forms/UfrmMensagemTime.h"

#include "shell/forms/ufrmStatus.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

QPointer<TfrmMensagemTime> frmMensagemTime;

namespace {

QWidget* Painel(QWidget* pai, int altura, std::initializer_list<QPushButton*> botoes) {
  auto* p = new QWidget(pai);
  p->setFixedHeight(altura);
  auto* l = new QHBoxLayout(p);
  l->addStretch();
  for (QPushButton* b : botoes) {
    b->setParent(p);
    b->setLayoutDirection(Qt::RightToLeft);  // picture on the right
    l->addWidget(b);
  }
  p->hide();
  return p;
}

QLabel* Figura(QWidget* pai, QStyle::StandardPixmap qual) {
  auto* img = new QLabel(pai);
  img->setGeometry(0, 0, 64, 64);
  img->setPixmap(pai->style()->standardIcon(qual).pixmap(64, 64));
  img->hide();
  return img;
}

}  // namespace

TfrmMensagemTime::TfrmMensagemTime(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);
  resize(322, 242);
  setMinimumSize(200, 140);
  lMensagem = new QLabel(this);
  lMensagem->move(70, 5);
  imgAviso = Figura(this, QStyle::SP_MessageBoxWarning);
  imgPergunta = Figura(this, QStyle::SP_MessageBoxQuestion);
  BtnSair = new QPushButton(QStringLiteral("Sair"));
  BtnSair->setToolTip(QStringLiteral("Sair"));
  BtnCancel = new QPushButton(QStringLiteral("Cancelar"));
  BtnCancel->setToolTip(QStringLiteral("Cancelar e Sair"));
  BtnOk = new QPushButton(QStringLiteral("Ok"));
  BtnOk->setToolTip(QStringLiteral("Salvar e Sair"));
  for (QPushButton* b : {BtnSair, BtnCancel, BtnOk}) b->setAutoDefault(false);
  panelMensagem = Painel(this, 40, {BtnSair});
  panelPergunta = Painel(this, 39, {BtnCancel, BtnOk});
  TimerFechar = new QTimer(this);
  TimerFechar->setInterval(1000);
  connect(TimerFechar, &QTimer::timeout, this, &TfrmMensagemTime::TimerFecharTimer);
  connect(BtnOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
  connect(BtnSair, &QPushButton::clicked, this, [this] {
    TimerFechar->stop();
    done(QDialog::Rejected);
  });
}

void TfrmMensagemTime::SetMensagem(const QString& valor) {
  fMensagem = valor;
  lMensagem->setText(TextoDeTela(valor));
}

void TfrmMensagemTime::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TfrmMensagemTime::FormShow() {
  lMensagem->move(70, 5);
  lMensagem->adjustSize();
  const int largura = std::max(minimumWidth(), lMensagem->width() + 74);
  const int altura = std::max(minimumHeight(), lMensagem->height() + 50);
  resize(largura, altura);
  for (QWidget* p : {panelMensagem, panelPergunta}) p->setGeometry(0, height() - p->height(), width(), p->height());

  fContador = 0;
  if (fIntervalo != 0) {
    TimerFechar->start();
    if (fTipo == TTipoMensagem::tmAviso) BtnSair->setEnabled(false);
    if (fTipo == TTipoMensagem::tmPergunta) BtnOk->setEnabled(false);
    BtnOk->setText(QStringLiteral("Ok (%1s)").arg(fIntervalo));
    BtnSair->setText(QStringLiteral("Sair (%1s)").arg(fIntervalo));
    if (fBloquearTudo) BtnCancel->setEnabled(false);
  }
  const bool pergunta = EhPergunta();
  imgAviso->setVisible(!pergunta);
  panelMensagem->setVisible(!pergunta);
  imgPergunta->setVisible(pergunta);
  panelPergunta->setVisible(pergunta);
  switch (fTipo) {
    case TTipoMensagem::tmPergunta: BtnCancel->setFocus(); break;
    case TTipoMensagem::tmPerguntaAutomatico: BtnOk->setFocus(); break;
    case TTipoMensagem::tmAvisoAutomatico: BtnSair->setFocus(); break;
    case TTipoMensagem::tmAviso: break;
  }
}

void TfrmMensagemTime::TimerFecharTimer() {
  ++fContador;
  if (fIntervalo == 0) return;
  if (fContador % fIntervalo != 0) {
    const unsigned resta = fIntervalo - fContador % fIntervalo;
    BtnSair->setText(QStringLiteral("Sair (%1s)").arg(resta));
    BtnOk->setText(QStringLiteral("Ok (%1s)").arg(resta));
    return;
  }
  TimerFechar->stop();
  if (fTipo == TTipoMensagem::tmPerguntaAutomatico) {
    BtnOk->click();
  } else if (fTipo == TTipoMensagem::tmAvisoAutomatico) {
    BtnSair->click();
  } else {
    for (QPushButton* b : {BtnSair, BtnOk, BtnCancel}) b->setEnabled(true);
    BtnSair->setText(QStringLiteral("Sair"));
    BtnOk->setText(QStringLiteral("Ok"));
    (panelPergunta->isVisible() ? BtnOk : BtnSair)->setFocus();
  }
}

void TfrmMensagemTime::keyPressEvent(QKeyEvent* e) {
  const bool pergunta = EhPergunta();
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: (pergunta ? BtnOk : BtnSair)->click(); break;  // click does nothing while disabled
    case Qt::Key_Escape: (pergunta ? BtnCancel : BtnSair)->click(); break;
    default: QWidget::keyPressEvent(e); return;
  }
  e->accept();
}

void TfrmMensagemTime::closeEvent(QCloseEvent* e) { e->ignore(); }

int MostrarMensagemTempo(const QString& texto, const QString& titulo, unsigned segundos,
                         const std::optional<QFont>& fonte, TTipoMensagem tipo, bool bloquearTudo) {
  if (frmMensagemTime) return 0;
  int resultado = 0;
  try {
    auto* frm = new TfrmMensagemTime(QApplication::activeWindow());
    frmMensagemTime = frm;
    frm->SetMensagem(texto);
    frm->setWindowTitle(titulo);
    frm->SetIntervalo(segundos);
    frm->SetBloquearTudo(bloquearTudo);
    const int t = static_cast<int>(tipo);
    frm->SetTipo(t >= 0 && t <= 3 ? tipo : TTipoMensagem::tmAviso);
    if (fonte) frm->lMensagem->setFont(*fonte);
    const int r = frm->exec();
    resultado = r == QDialog::Accepted ? IDYES : r == QDialog::Rejected ? IDNO : IDCANCEL;
  } catch (...) {
    // Never raises: the result is what had been reached.
  }
  delete frmMensagemTime.data();
  frmMensagemTime = nullptr;
  return resultado;
}
