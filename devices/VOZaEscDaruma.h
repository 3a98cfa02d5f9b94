#pragma once
// VOZaEscDaruma: the Daruma non-fiscal printer dialect (model ppEscDaruma).
// Activation asks the printer its model and columns and sends it the
// configuration command once.

#include "devices/VOZaPosPrinter.h"

class TVOZaEscDaruma : public TVOZaPosPrinterClass {
 public:
  explicit TVOZaEscDaruma(TVOZaPosPrinter& AOwner);

  QByteArray ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) override;
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  QByteArray ComandoInicializa() override;
  void Configurar() override;
  void LerStatus(TVOZaPosPrinterStatus& AStatus) override;
  QString LerInfo() override;
  QByteArray ComandoLogo() override;
  QByteArray ComandoConfiguracaoDaruma(char c) const;
  bool Configurado() const { return FConfigurado; }

 private:
  bool FConfigurado = false;
};
