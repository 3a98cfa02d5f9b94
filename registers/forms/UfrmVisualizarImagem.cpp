/*
 * Builds the whole dialog in its constructor: a label holding the picture sits in a scroll area,
 * with the closing button in a row below. Each widget gets a Qt parent, so the dialog frees them
 * all.
 */
#include "registers/forms/UfrmVisualizarImagem.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

TfrmVisualizarImagem::TfrmVisualizarImagem(const QPixmap& AImagem, QWidget* AParent) : QDialog(AParent) {
  setObjectName(QStringLiteral("frmVisualizarImagem"));
  setWindowTitle(QStringLiteral("Visualizar imagem"));
  auto* layout = new QVBoxLayout(this);
  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Imagem = new QLabel(ScrollBox1);
  Imagem->setObjectName(QStringLiteral("Imagem"));
  Imagem->setPixmap(AImagem);
  // The scroll area does not resize its widget by default, so the label must take the picture's
  // size here; a picture larger than the view then scrolls.
  Imagem->adjustSize();
  ScrollBox1->setWidget(Imagem);
  layout->addWidget(ScrollBox1, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnSair = new QPushButton(QStringLiteral("Sair"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  // Otherwise Enter would press this button, as push buttons in a dialog are auto-default.
  btnSair->setAutoDefault(false);
  botoes->addWidget(btnSair);
  layout->addLayout(botoes);
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects the dialog as well
  resize(640, 480);
}
