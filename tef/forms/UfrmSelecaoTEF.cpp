#include "tef/forms/UfrmSelecaoTEF.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

QLabel* CriarTituloTEF(QDialog* janela, QBoxLayout* layout) {
  auto* titulo = new QLabel(janela);
  titulo->setAlignment(Qt::AlignCenter);
  titulo->setFrameShape(QFrame::StyledPanel);
  titulo->setWordWrap(true);
  layout->addWidget(titulo);
  return titulo;
}

TBotoesTEF CriarBotoesTEF(QDialog* janela, QBoxLayout* layout) {
  auto* botoes = new QHBoxLayout;
  TBotoesTEF b{new QPushButton(QStringLiteral("&Confirmar"), janela), new QPushButton(QStringLiteral("Cancelar"), janela),
               new QPushButton(QStringLiteral("&Voltar"), janela)};
  b.Confirmar->setDefault(true);
  botoes->addStretch();
  botoes->addWidget(b.Confirmar);
  botoes->addWidget(b.Cancelar);
  botoes->addWidget(b.Voltar);
  layout->addLayout(botoes);
  QObject::connect(b.Cancelar, &QPushButton::clicked, janela, &QDialog::reject);
  QObject::connect(b.Voltar, &QPushButton::clicked, janela, [janela] { janela->done(TfrmSelecaoTEF::Voltar); });
  return b;
}

TfrmSelecaoTEF::TfrmSelecaoTEF(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Menu Operação"));
  resize(520, 360);
  auto* layout = new QVBoxLayout(this);
  pnlTitulo = CriarTituloTEF(this, layout);
  Splitter = new QSplitter(Qt::Horizontal, this);
  lstOpcoes = new QListWidget(Splitter);
  QFont negrito = lstOpcoes->font();
  negrito.setBold(true);
  lstOpcoes->setFont(negrito);
  mmoMensagem = new QPlainTextEdit(Splitter);
  mmoMensagem->setReadOnly(true);
  layout->addWidget(Splitter, 1);
  const TBotoesTEF b = CriarBotoesTEF(this, layout);
  btnConfirmar = b.Confirmar;
  btnCancelar = b.Cancelar;
  btnVoltar = b.Voltar;
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(lstOpcoes, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TfrmSelecaoTEF::showEvent(QShowEvent* e) {
  const bool temMemo = !mmoMensagem->toPlainText().isEmpty();
  mmoMensagem->setVisible(temMemo);
  Splitter->handle(1)->setVisible(temMemo);
  if (temMemo) {
    const int largura = width() / 2 - 10;
    Splitter->setSizes({width() - largura, largura});
  }
  QDialog::showEvent(e);
  lstOpcoes->setFocus();
  if (lstOpcoes->count() > 0) lstOpcoes->setCurrentRow(0);
}
