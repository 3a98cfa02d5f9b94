#pragma once
// VOZaETQZplII: the ZPL II label language.  A label lies between ^XA and
// ^XZ; every element is a field (origin, format command, data), positions
// and sizes in printer dots.

#include "devices/VOZaETQ.h"

class TVOZaETQZplII : public TVOZaETQClass {
 public:
  explicit TVOZaETQZplII(TVOZaETQ& AOwner);

  QByteArray ComandoAbertura() override;
  QByteArray ComandoBackFeed() override;
  QByteArray ComandoTemperatura() override;
  QByteArray ComandoOrigemCoordenadas() override;
  QByteArray ComandoVelocidade() override;
  // Every line break becomes CR LF.
  QByteArray TratarComandoAntesDeEnviar(const QByteArray& aCmd) override;
  QByteArray ComandoLimparMemoria() override;
  QByteArray ComandoCopias(int NumCopias) override;
  QByteArray ComandoImprimir() override;
  QByteArray ComandoAvancarEtiqueta(int aAvancoEtq) override;
  QByteArray ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte, int aMultHorizontal,
                                  int aMultVertical, int aVertical, int aHorizontal, const QString& aTexto,
                                  int aSubFonte, bool aImprimirReverso) override;
  QString ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) override;
  QByteArray ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras, int aBarraLarga,
                                   int aBarraFina, int aVertical, int aHorizontal, const QString& aTexto,
                                   int aAlturaBarras, TVOZaETQBarraExibeCodigo aExibeCodigo) override;
  QByteArray ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) override;
  QByteArray ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspVertical,
                                  int aEspHorizontal) override;
  QByteArray ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                   const QString& aNomeImagem) override;
  QByteArray ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool aFlipped,
                                   const QString& aTipo) override;
  // A monochrome BMP as a graphic download "~DGE:name,bytes,bytes a row,hex".
  QByteArray ComandoBMP2GRF(QIODevice& aStream, const QString& aNomeImagem, bool Inverter);

  // The names downloaded as PCX, each followed by a comma.
  const QString& ImagensPCX() const { return FImagensPCX; }

 private:
  int Dots(int AValor) const { return ConverterUnidade(etqDots, AValor); }
  QByteArray OrigemCampo(int aVertical, int aHorizontal) const;
  static QByteArray DadosCampo(const QString& aTexto);
  QByteArray CaixaGB(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspessura) const;
  QString FImagensPCX;
};
