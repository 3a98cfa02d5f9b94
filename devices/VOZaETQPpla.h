#pragma once
// VOZaETQPpla: the PPLA label language.  Control commands begin with STX;
// print records are fixed-width rows of digits and letters, positions in
// tenths of a millimetre (hundredths of an inch in inch mode).

#include "devices/VOZaETQ.h"

class TVOZaETQPpla : public TVOZaETQClass {
 public:
  explicit TVOZaETQPpla(TVOZaETQ& AOwner);

  QByteArray ComandoAbertura() override;
  QByteArray ComandoUnidade() override;
  QByteArray ComandoTemperatura() override;
  QByteArray ComandoTamanhoPixel() override;
  QByteArray ComandoVelocidade() override;
  // Every line break becomes CR.
  QByteArray TratarComandoAntesDeEnviar(const QByteArray& aCmd) override;
  QByteArray ComandoLimparMemoria() override;
  QByteArray ComandoCopias(int NumCopias) override;
  QByteArray ComandoImprimir() override;
  QByteArray ComandoAvancarEtiqueta(int aAvancoEtq) override;
  // The advance must be 0 to 779; the printer gets it plus 220.
  QByteArray ComandosFinalizarEtiqueta(int NumCopias, int aAvancoEtq) override;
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

 private:
  // A value in Unidade as the printer's tenths of a millimetre (or hundredths of an inch).
  int ConverterPosicao(int AValor) const;
  QByteArray Posicao(int aVertical, int aHorizontal) const;
  bool fImprimirReverso = false;
};
