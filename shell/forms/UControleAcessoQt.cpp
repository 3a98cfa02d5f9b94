#include "shell/forms/UControleAcessoQt.h"

#include "shell/UControleAcesso.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>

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
  QString nome = nomeForm.isEmpty() ? form->objectName() : nomeForm;
  if (nomeForm.isEmpty() && nome.size() > 1 && nome.startsWith(QLatin1Char('T')) && nome[1].isLower()) {
    // The class name of a screen of the MDI registry: its rights are the form's.
    const QString doForm = nome.mid(1);
    const auto registrado = [&](const QObject* o) { return ca.ControleRegistrado(doForm, o->objectName()); };
    const QList<QWidget*> ws = form->findChildren<QWidget*>();
    const QList<QAction*> as = form->findChildren<QAction*>();
    if (std::any_of(ws.begin(), ws.end(), registrado) || std::any_of(as.begin(), as.end(), registrado)) nome = doForm;
  }
  for (QWidget* w : form->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && ca.ControleRegistrado(nome, w->objectName()))
      w->setEnabled(ca.PermitidoNoForm(nome, w->objectName()));
  for (QAction* a : form->findChildren<QAction*>())
    if (!a->objectName().isEmpty() && ca.ControleRegistrado(nome, a->objectName()))
      a->setEnabled(ca.PermitidoNoForm(nome, a->objectName()));
}
