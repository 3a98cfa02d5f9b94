/*
 * Builds the widgets the settings pages share and translates between a combo's items and the codes
 * in their brackets, so that a choice is set and read by code, not by position.
 */
#include "shell/forms/UCamposConfiguracao.h"

#include "core/UString.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>

namespace CamposConfiguracao {

QWidget* Pagina(QTabWidget* tabs, const QString& titulo, QWidget*& conteudo) {
  // Created without a parent: setWidget and addTab take ownership, so the page is freed with the
  // tabs.
  auto* rolagem = new QScrollArea;
  rolagem->setWidgetResizable(true);
  rolagem->setFrameShape(QFrame::NoFrame);
  conteudo = new QWidget;
  rolagem->setWidget(conteudo);
  tabs->addTab(rolagem, titulo);
  return rolagem;
}

QLineEdit* Segredo(QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setEchoMode(QLineEdit::Password);
  e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  return e;
}

void EscolherCodigo(QComboBox* c, const QString& codigo, int padrao) {
  QStringList itens;
  for (int i = 0; i < c->count(); ++i) itens << c->itemText(i);
  int i = IndiceDoCodigo(itens, codigo, padrao, false);
  // A fallback past the end means no item: with an empty combo, padrao 0 becomes -1.
  if (i >= c->count()) i = -1;
  c->setCurrentIndex(i);
}

QString CodigoEscolhido(const QComboBox* c) {
  return c->currentIndex() < 0 ? QString() : CodigoEntreColchetes(c->currentText());
}

}  // namespace CamposConfiguracao
