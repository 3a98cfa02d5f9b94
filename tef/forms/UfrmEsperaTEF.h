#pragma once
// TfrmEsperaTEF: the wait on a card client library that has not answered.
// It says what is awaited and for how long, keeps the program painting, and
// from the bound on enables "Desistir": the cashier gives up the payment
// (the client undoes whatever the library approves for it later).  It
// closes by itself, accepted, as soon as the call ends.

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class TfrmEsperaTEF : public QDialog {
 public:
  TfrmEsperaTEF(const QString& texto, int limiteSegundos, std::function<bool()> terminou, QWidget* parent = nullptr);

  QLabel* lblMensagem = nullptr;
  QLabel* lblTempo = nullptr;
  QPushButton* btnDesistir = nullptr;

 protected:
  void reject() override;  // Escape and the close box give up only from the bound on

 private:
  void Verificar();
  std::function<bool()> fTerminou;
  int fLimite;
  QElapsedTimer fRelogio;
  QTimer* fTimer = nullptr;
  bool fDesistiu = false;
};
