#pragma once
// VOZaEscPosEpson: the ESC/POS dialect of Epson-compatible thermal receipt
// printers, and the routines other dialects share: the barcode builder, its
// plain Code 128 form, the column image (ESC *) and the legacy logo store (FS q).

#include "devices/VOZaPosPrinter.h"

// "A"..: the ESC/POS symbology of a barcode tag; GS w, GS h, GS H, GS k.
QByteArray ComandoCodBarrasEscPos(const QString& ATag, const QByteArray& ACodigo, bool MostrarCodigo, int Largura,
                                  int Altura);
// Code 128 without subsets, for printers that take only its plain form.
QByteArray ComandoCodBarras128Simples(const QString& ATag, const QByteArray& ACodigo, bool MostrarCodigo,
                                      int Largura, int Altura);
// The raster in 24-dot slices of ESC * 33, between line-spacing commands of the dialect.
QByteArray ComandoImagemColunas(TVOZaPosPrinterClass& ADialeto, const QByteArray& RasterStr, int AWidth, int AHeight);
// FS q of one logo stored as number 1.
QByteArray ComandoGravarLogoLegado(const QByteArray& RasterStr, int AWidth, int AHeight, int n);
// "0".."9" give 0..9; any other byte its own value.
int KeyCodeParaNumero(quint8 AKeyCode);
// LE2 / LE4: the integer in 2 or 4 bytes, least significant first.
QByteArray LE2(int AValor);
QByteArray LE4(int AValor);

class TVOZaEscPosEpson : public TVOZaPosPrinterClass {
 public:
  explicit TVOZaEscPosEpson(TVOZaPosPrinter& AOwner);

  QByteArray ComandoCodBarras(const QString& ATag, const QByteArray& ACodigo) override;
  QByteArray ComandoQrCode(const QByteArray& ACodigo) override;
  QByteArray ComandoPaginaCodigo(TVOZaPosPaginaCodigo APagCodigo) override;
  QByteArray ComandoGaveta(int NumGaveta = 1) override;
  QByteArray ComandoFonte(TVOZaPosTipoFonte TipoFonte, bool Ligar) override;
  QByteArray ComandoConfiguraModoPagina() override;
  void LerStatus(TVOZaPosPrinterStatus& AStatus) override;
  QString LerInfo() override;
  QByteArray ComandoImprimirImagemRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoLogo() override;
  QByteArray ComandoGravarLogoRasterStr(const QByteArray& RasterStr, int AWidth, int AHeight) override;
  QByteArray ComandoApagarLogo() override;
  virtual void ConferirKeyCodes();
};
