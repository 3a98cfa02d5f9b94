#pragma once
// The wait-message window of the fiscal printer drivers: borderless, on
// top, centred on the main window, sized to its one line of text; keys go
// to the driver, which decides which one closes it.

#include "ecf/voza/VURaDORClass.h"

#include <QtWidgets/QDialog>

class TFormMsgVURaDOR : public QDialog, public IFormMsgVURaDOR {
 public:
  explicit TFormMsgVURaDOR(QWidget* AParent = nullptr);

  void Exibir(bool Modal, const std::function<void()>& Executar) override;
  void Pintar(const QString& Texto) override;
  void Fechar() override;
  bool Visivel() const override { return isVisible(); }
  void Ocultar() override { resize(0, 0); }
  const QString& Texto() const { return fTexto; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  void Centralizar();
  QString fTexto;
  bool fFechando = false;
};

// Installs the window as the drivers' wait-message window.
void InstalarFormMsgVURaDOR();
