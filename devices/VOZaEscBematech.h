#pragma once
// VOZaEscBematech: the Bematech command dialect (model ppEscBematech) and the
// Elgin one built on it (model ppEscVox), with its own QR code, drawer and status.

#include "devices/VOZaPosPrinter.h"

class TVOZaEscBematech : public TVOZaPosPrinterClass {
 public:
  explicit TVOZaEscBematech(TVOZaPosPrinter& AOwner);

  QByteArray ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) override;
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QByteArray ComandoPaginaCodigo(TVOZaPosPaginaCodigo APagCodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  QByteArray ComandoInicializa() override;
  void LerStatus(TVOZaPosPrinterStatus& AStatus) override;
  QString LerInfo() override;
  QByteArray ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoLogo() override;
  QByteArray ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoApagarLogo() override;
  void ConferirKeyCodes();
};

class TVOZaEscElgin : public TVOZaEscBematech {
 public:
  explicit TVOZaEscElgin(TVOZaPosPrinter& AOwner);

  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  void LerStatus(TVOZaPosPrinterStatus& AStatus) override;
};
