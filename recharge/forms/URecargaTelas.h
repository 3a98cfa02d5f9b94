#pragma once
// URecargaTelas: the screens of "Vendas" > "Recarga": the recharge itself
// (TfrmOperadoras, "Recarga") and the list of pending recharges
// (TfrmListaPendentes, "Lista de recargas pendentes"), MDI children opened
// through the MDI registry with nothing passed.  The recharge service is not
// part of this version: both screens say so and offer only "Fechar".

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class TMDI;

inline const QString kRecargaIndisponivel = QStringLiteral(
    "O serviço de recarga de celulares pré-pagos não faz parte desta versão do programa.");

class TfrmRecargaBase : public QWidget {
 public:
  TfrmRecargaBase(const QString& AClasse, const QString& ACaption, QWidget* AParent);
  QLabel* lblAviso = nullptr;
  QPushButton* btnFechar = nullptr;
};

class TfrmOperadoras : public TfrmRecargaBase {
 public:
  explicit TfrmOperadoras(QWidget* AParent = nullptr);
};

class TfrmListaPendentes : public TfrmRecargaBase {
 public:
  explicit TfrmListaPendentes(QWidget* AParent = nullptr);
};

// Registers both screens under their class names.
void RegistrarTelasRecarga(TMDI& AMdi);
