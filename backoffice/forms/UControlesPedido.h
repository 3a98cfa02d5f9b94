#pragma once
// The controls and number texts the order screen and its line form share:
// a read-only display box, a numeric edit with its decimals and bound, and
// money shown with thousands dots and read back from an edit.

#include "core/uHelpers.h"
#include "shell/forms/EditEx.h"
#include "voza/base/Currency.h"

#include <QtWidgets/QLineEdit>

namespace ControlesPedido {

inline QLineEdit* Visor(QWidget* pai, const char* nome) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}

inline TEditEx* Numero(QWidget* pai, const char* nome, int casas, double maximo) {
  auto* e = new TEditEx(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->SetNumerico(true);
  e->SetDecimais(casas);
  e->SetMaxValue(maximo);
  return e;
}

// "1.234,500" with that many decimals.
inline QString Texto(Currency v, int casas) { return TCurrencyHelper::ToStrF(v, TFloatFormat::ffNumber, casas); }

// The edit's number, its thousands dots ignored.
inline Currency Valor(const QLineEdit* e) { return Currency::FromString(e->text().remove(QLatin1Char('.'))); }

}  // namespace ControlesPedido
