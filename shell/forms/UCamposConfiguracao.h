#pragma once
// The pieces the two settings screens (station settings and company-wide
// settings) build their pages from: a scrolling tab page, a secret edit and
// the "[code] description" combos.

#include <QtCore/QString>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QWidget;

namespace CamposConfiguracao {

// A tab titled `titulo` that scrolls its content; conteudo receives the
// widget the page's fields go on.  Returns the tab's own widget.
QWidget* Pagina(QTabWidget* tabs, const QString& titulo, QWidget*& conteudo);

// A password edit: nothing shown, no input-method prediction or history.
QLineEdit* Segredo(QWidget* pai = nullptr);

// Chooses the item whose bracketed code is `codigo` ("[1] Simples" for
// "1"); `padrao` when none is (-1: no item).
void EscolherCodigo(QComboBox* c, const QString& codigo, int padrao = 0);
// The bracketed code of the chosen item; empty with no choice or no code.
QString CodigoEscolhido(const QComboBox* c);

}  // namespace CamposConfiguracao
