#include "tef/forms/UfrmSelecaoTEF.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

TfrmSelecaoTEF::TfrmSelecaoTEF(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Menu Operação"));
  resize(520, 360);
  auto* layout = new QVBoxLayout(this);
  pnlTitulo = new QLabel(this);
  pnlTitulo->setAlignment(Qt::AlignCenter);
  pnlTitulo->setFrameShape(QFrame::StyledPanel);
  pnlTitulo->setWordWrap(true);
  layout->addWidget(pnlTitulo);
  Splitter = new QSplitter(Qt::Horizontal, this);
  lstOpcoes = new QListWidget(Splitter);
  QFont negrito = lstOpcoes->font();
  negrito.setBold(true);
  lstOpcoes->setFont(negrito);
  mmoMensagem = new QPlainTextEdit(Splitter);
  mmoMensagem->setReadOnly(true);
  layout->addWidget(Splitter, 1);
  auto* botoes = new QHBoxLayout;
  btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  btnVoltar = new QPushButton(QStringLiteral("&Voltar"), this);
  btnConfirmar->setDefault(true);
  botoes->addStretch();
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnCancelar);
  botoes->addWidget(btnVoltar);
  layout->addLayout(botoes);
  connect(btnConfirmar, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnVoltar, &QPushButton::clicked, this, [this] { done(Voltar); });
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
