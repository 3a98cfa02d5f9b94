#include "shell/forms/UfrmSobre.h"

#include "core/UGetSerial.h"
#include "shell/forms/UfrmVersoes.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

// The picture of the window: the product's mark drawn in code.
QPixmap MarcaDoProduto() {
  QPixmap p(249, 162);
  p.fill(QColor(166, 202, 240));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(Qt::NoPen);
  g.setBrush(QColor(255, 255, 255));
  g.drawRoundedRect(QRectF(24, 36, 201, 90), 12, 12);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(40);
  f.setBold(true);
  g.setFont(f);
  g.setPen(QColor(0, 70, 140));
  g.drawText(QRectF(24, 36, 201, 90), Qt::AlignCenter, QStringLiteral("Tarv"));
  return p;
}

}  // namespace

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      lbVersao(new QLabel(this)),
      BitBtn1(new QPushButton(QStringLiteral("Versões"), this)),
      BtnOk(new QPushButton(QStringLiteral("Sair"), this)) {
  setWindowTitle(QStringLiteral("Sobre"));
  setFixedSize(361, 368);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);

  auto* figura = new QLabel(this);
  figura->setFixedSize(249, 162);
  figura->setScaledContents(true);
  figura->setPixmap(MarcaDoProduto());

  auto* produto = new QLabel(QStringLiteral("Tarv PDV"), this);
  QFont fp(QStringLiteral("Tahoma"));
  fp.setPixelSize(19);
  fp.setBold(true);
  produto->setFont(fp);
  produto->setAlignment(Qt::AlignCenter);

  lbVersao->setText(VersaoDoArquivo(QCoreApplication::applicationFilePath()));
  lbVersao->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* linhaVersao = new QHBoxLayout;
  linhaVersao->addWidget(new QLabel(QStringLiteral("Versão Atual: "), this));
  linhaVersao->addWidget(lbVersao, 1);

  auto* barra = new QWidget(this);
  barra->setFixedHeight(40);
  auto* lb = new QHBoxLayout(barra);
  lb->addWidget(BitBtn1);
  lb->addStretch(1);
  lb->addWidget(BtnOk);

  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 12, 0, 0);
  l->addWidget(figura, 0, Qt::AlignHCenter);
  l->addWidget(produto);
  auto* centro = new QWidget(this);
  auto* lc = new QVBoxLayout(centro);
  lc->setContentsMargins(56, 0, 56, 0);
  lc->addLayout(linhaVersao);
  l->addWidget(centro);
  l->addStretch(1);
  l->addWidget(barra);

  connect(BitBtn1, &QPushButton::clicked, this, &TfrmSobre::BitBtn1Click);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::close);
}

void TfrmSobre::BitBtn1Click() {
  auto versoes = std::make_unique<TfrmVersoes>();
  versoes->exec();
}
