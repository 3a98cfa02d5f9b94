#include "shell/forms/UControleAcessoQt.h"

#include "shell/UControleAcesso.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

const char* const kGuarda = "tarvDireitoNegado";

// Keeps a control whose right is denied disabled, whatever its form later
// does with it: an enabling by the form's own code is undone at once.
class TGuardaDireito : public QObject {
 public:
  explicit TGuardaDireito(QObject* controle) : QObject(controle) {
    setObjectName(QLatin1String(kGuarda));
    if (auto* a = qobject_cast<QAction*>(controle))
      connect(a, &QAction::enabledChanged, this, [a](bool ativo) {
        if (ativo) a->setEnabled(false);
      });
    else
      controle->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::EnabledChange)
      if (auto* w = qobject_cast<QWidget*>(o); w && w->isEnabled() && !SoLeitura(w)) w->setEnabled(false);
    return false;
  }

 private:
  // A text its form turned into one that is read, never edited (marked
  // "SemDireito" and read-only), may be on so that it can be scrolled.
  static bool SoLeitura(const QWidget* w) {
    if (!w->property("SemDireito").toBool()) return false;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return p->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return t->isReadOnly();
    return false;
  }
};

QObject* GuardaDe(QObject* controle) { return controle->findChild<QObject*>(QLatin1String(kGuarda), Qt::FindDirectChildrenOnly); }

// Enables the control when allowed, else disables it and keeps it so.
template <class T>
void Definir(T* controle, bool permitido) {
  QObject* guarda = GuardaDe(controle);
  if (permitido) {
    delete guarda;
    controle->setEnabled(true);
    return;
  }
  controle->setEnabled(false);
  if (!guarda) new TGuardaDireito(controle);
}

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

QString NomeDoFormNosDireitos(const QWidget* form, const TControleAcesso& ca) {
  QString nome = form->objectName();
  if (nome.size() > 1 && nome.startsWith(QLatin1Char('T')) && nome[1].isLower()) {
    // The class name of a screen of the MDI registry: its rights are the form's.
    const QString doForm = nome.mid(1);
    const auto registrado = [&](const QObject* o) { return ca.ControleRegistrado(doForm, o->objectName()); };
    const QList<QWidget*> ws = form->findChildren<QWidget*>();
    const QList<QAction*> as = form->findChildren<QAction*>();
    if (std::any_of(ws.begin(), ws.end(), registrado) || std::any_of(as.begin(), as.end(), registrado)) nome = doForm;
  }
  return nome;
}

void AplicarDireitosForm(QWidget* form, const TControleAcesso& ca, const QString& nomeForm) {
  if (!form) return;
  const QString nome = nomeForm.isEmpty() ? NomeDoFormNosDireitos(form, ca) : nomeForm;
  for (QWidget* w : form->findChildren<QWidget*>())
    if (!w->objectName().isEmpty() && ca.ControleRegistrado(nome, w->objectName()))
      Definir(w, ca.PermitidoNoForm(nome, w->objectName()));
  for (QAction* a : form->findChildren<QAction*>())
    if (!a->objectName().isEmpty() && ca.ControleRegistrado(nome, a->objectName()))
      Definir(a, ca.PermitidoNoForm(nome, a->objectName()));
}
