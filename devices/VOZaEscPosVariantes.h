#pragma once
// VOZaEscPosVariantes: dialects close to ESC/POS.  Diebold, Custom, Star and
// ZJiang change a few ESC/POS commands; EpsonP2 only fills the command table
// of the ESC/P family.

#include "devices/VOZaEscPosEpson.h"

class TVOZaEscDiebold : public TVOZaEscPosEpson {
 public:
  explicit TVOZaEscDiebold(TVOZaPosPrinter& AOwner);
  QByteArray ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) override;
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QString LerInfo() override;
  QByteArray ComandoLogo() override;
};

class TVOZaEscCustomPos : public TVOZaEscPosEpson {
 public:
  explicit TVOZaEscCustomPos(TVOZaPosPrinter& AOwner);
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QByteArray ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar) override;
  QByteArray ComandoConfiguraModoPagina() override;
  QString LerInfo() override;
  QByteArray ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoApagarLogo() override;
  void ConferirKeyCodes() override;
};

class TVOZaEscPosStar : public TVOZaEscPosEpson {
 public:
  explicit TVOZaEscPosStar(TVOZaPosPrinter& AOwner);
};

class TVOZaEscZJiang : public TVOZaEscPosEpson {
 public:
  explicit TVOZaEscZJiang(TVOZaPosPrinter& AOwner);
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  void ConferirKeyCodes() override;
};

class TVOZaEscEpsonP2 : public TVOZaPosPrinterClass {
 public:
  explicit TVOZaEscEpsonP2(TVOZaPosPrinter& AOwner);
};
