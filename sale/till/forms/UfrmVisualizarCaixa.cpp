/*
 * Shows ready-made report lines in a read-only, fixed-width text window. Exibir is the whole round
 * trip: it builds the dialog, fills it through SetLinhas and waits until the user closes it.
 */
#include "sale/till/forms/UfrmVisualizarCaixa.h"

#include "shell/forms/UFormBase.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmVisualizarCaixa::TfrmVisualizarCaixa(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVisualizarCaixa"));
  setWindowTitle(QStringLiteral("Visualizar Caixa"));
  FormBase::AplicarFonte(this);
  auto* raiz = new QVBoxLayout(this);
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  // A wrapped line would break the report's columns; a longer one scrolls sideways instead.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fonte = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fonte.setPointSize(10);
  Memo1->setFont(fonte);
  raiz->addWidget(Memo1, 1);
  auto* h = new QHBoxLayout;
  h->addStretch(1);
  BtnOk = FormBase::NovoBotao(this, QStringLiteral("BtnOk"), QStringLiteral("Sair"), QStringLiteral("Ok e Sair"));
  BtnOk->setDefault(true);
  h->addWidget(BtnOk);
  raiz->addLayout(h);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
  // Wide enough for the 48 columns of the receipt-printer report and a scroll bar.
  const QFontMetrics fm(fonte);
  // Four characters more than the report's width, plus 60 pixels for the frame and the bar: at 8
  // pixels a character, 52 * 8 + 60 = 476.
  resize(fm.horizontalAdvance(QString(52, QLatin1Char('M'))) + 60, 560);
}

void TfrmVisualizarCaixa::SetLinhas(const QStringList& linhas) { Memo1->setPlainText(linhas.join(QLatin1Char('\n'))); }

// The dialog lives on the stack, so the call returns only after it is closed.
void TfrmVisualizarCaixa::Exibir(const QStringList& linhas) {
  TfrmVisualizarCaixa f(QApplication::activeWindow());
  f.SetLinhas(linhas);
  f.exec();
}
