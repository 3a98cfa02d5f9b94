#include "shell/forms/UControleAcessoQt.h"

#include "shell/UControleAcesso.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

namespace {

void Aplicar(QAction* a, const QString& nome, const TControleAcesso& ca) {
  if (nome.isEmpty() || a->isSeparator()) return;
  const bool ok = ca.Permitido(nome);
  a->setEnabled(ok);
  if (ok) a->setVisible(true);
}

}  // namespace

void AplicarDireitosMenu(QObject* raiz, const TControleAcesso& ca) {
  if (!raiz) return;
  for (QMenu* m : raiz->findChildren<QMenu*>()) Aplicar(m->menuAction(), m->objectName(), ca);
  for (QAction* a : raiz->findChildren<QAction*>()) Aplicar(a, a->objectName(), ca);
}

void AplicarDireitosForm(QWidget* form, const TControleAcesso& ca, const QString& nomeForm) {
  if (!form) return;
  const QString nome = nomeForm.isEmpty() ? form->objectName() : nomeForm;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && ca.ControleRegistrado(nome, w->objectName()))
      w->setEnabled(ca.PermitidoNoForm(nome, w->objectName()));
  for (QAction* a : form->findChildren<QAction*>())
    if (!a->objectName().isEmpty() && ca.ControleRegistrado(nome, a->objectName()))
      a->setEnabled(ca.PermitidoNoForm(nome, a->objectName()));
}
