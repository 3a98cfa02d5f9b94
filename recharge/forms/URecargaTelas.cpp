/*
 * Builds the two recharge screens, which differ just in object name and caption. The base
 * constructor lays out the notice and the close button, and the registration gives the MDI a
 * factory for each class, so a screen is created when it is opened and not at start-up.
 */
#include "recharge/forms/URecargaTelas.h"

#include "shell/forms/UMDI.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmRecargaBase::TfrmRecargaBase(const QString& AClasse, const QString& ACaption, QWidget* AParent)
    : QWidget(AParent) {
  // Derived classes pass the class name without its "T", while the registry below uses the name
  // with it.
  setObjectName(AClasse);
  setWindowTitle(ACaption);
  auto* layout = new QVBoxLayout(this);
  lblAviso = new QLabel(kRecargaIndisponivel, this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  lblAviso->setWordWrap(true);
  btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  layout->addWidget(lblAviso);
  layout->addStretch();
  layout->addWidget(btnFechar, 0, Qt::AlignRight);
  connect(btnFechar, &QPushButton::clicked, this, [this] {
    // The MDI keeps the child in a sub-window: closing that closes both.
    if (QWidget* janela = parentWidget()) janela->close();
    else close();
  });
  resize(420, 160);
}

TfrmOperadoras::TfrmOperadoras(QWidget* AParent)
    : TfrmRecargaBase(QStringLiteral("frmOperadoras"), QStringLiteral("Recarga"), AParent) {}

TfrmListaPendentes::TfrmListaPendentes(QWidget* AParent)
    : TfrmRecargaBase(QStringLiteral("frmListaPendentes"), QStringLiteral("Lista de recargas pendentes"), AParent) {}

void RegistrarTelasRecarga(TMDI& AMdi) {
  // The factory sets no parent; placing the widget in a sub-window is left to the MDI.
  AMdi.Registrar(QStringLiteral("TfrmOperadoras"), [] { return static_cast<QWidget*>(new TfrmOperadoras); });
  AMdi.Registrar(QStringLiteral("TfrmListaPendentes"), [] { return static_cast<QWidget*>(new TfrmListaPendentes); });
}
