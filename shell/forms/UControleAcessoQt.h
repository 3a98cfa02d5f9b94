#pragma once
// Applies the logged user's rights (TControleAcesso) to widgets.
//
// Menu entries: every QAction below raiz that has an object name, and every
// QMenu (through its menu action, by the menu's object name), is enabled and
// shown when the user may use it and disabled (still visible) otherwise.
// Form controls: every child widget or action of the form whose name is
// registered as a right of the form is enabled only when it is allowed, and
// a denied one stays disabled whatever the form's own code does with it later
// (until the rights are applied again and allow it); the other controls are
// left as they are.

#include <QtCore/QString>

class QObject;
class QWidget;
class TControleAcesso;

void AplicarDireitosMenu(QObject* raiz, const TControleAcesso& ca);
// nomeForm: the form's name in the rights (the form's object name when empty;
// a screen the MDI registry opened is named after its class, "TlstManifesto",
// and its rights are stored under the form's name, "lstManifesto").
void AplicarDireitosForm(QWidget* form, const TControleAcesso& ca, const QString& nomeForm = QString());
// The form's name in the rights, as AplicarDireitosForm takes it when none is given.
QString NomeDoFormNosDireitos(const QWidget* form, const TControleAcesso& ca);
