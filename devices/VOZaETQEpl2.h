/*
 * Declares the overrides that answer label calls with EPL2 bytes, and the private helpers they
 * share for units, coordinate pairs and quoting.
 */
#pragma once
// VOZaETQEpl2: the EPL2 label language (also the PPLB model): short
// comma-separated commands, one a line, drawn into an image buffer that "P"
// prints; positions and sizes in printer dots.

#include "devices/VOZaETQ.h"

// Holds no fields of its own: settings are read from the base class, so a changed unit or speed
// takes effect at the next call.
class TVOZaETQEpl2 : public TVOZaETQClass {
 public:
  explicit TVOZaETQEpl2(TVOZaETQ& AOwner);

  QByteArray ComandoAbertura() override;
  QByteArray ComandoBackFeed() override;
  QByteArray ComandoTemperatura() override;
  QByteArray ComandoOrigemCoordenadas() override;
  QByteArray ComandoVelocidade() override;
  QByteArray ComandoLimparMemoria() override;
  QByteArray ComandoCopias(int NumCopias) override;
  // aSubFonte has no counterpart in the command and is ignored.
  QByteArray ComandoImprimirTexto(TVOZaETQOrientacao aOrientacao, const QString& aFonte, int aMultHorizontal,
                                  int aMultVertical, int aVertical, int aHorizontal, const QString& aTexto,
                                  int aSubFonte, bool aImprimirReverso) override;
  // The codes returned here are the strings ComandoImprimirBarras expects as aTipoBarras.
  QString ConverterTipoBarras(TVOZaTipoCodBarra TipoBarras) override;
  QByteArray ComandoImprimirBarras(TVOZaETQOrientacao aOrientacao, const QString& aTipoBarras, int aBarraLarga,
                                   int aBarraFina, int aVertical, int aHorizontal, const QString& aTexto,
                                   int aAlturaBarras, TVOZaETQBarraExibeCodigo aExibeCodigo) override;
  QByteArray ComandoImprimirLinha(int aVertical, int aHorizontal, int aLargura, int aAltura) override;
  QByteArray ComandoImprimirCaixa(int aVertical, int aHorizontal, int aLargura, int aAltura, int aEspVertical,
                                  int aEspHorizontal) override;
  QByteArray ComandoImprimirImagem(int aMultImagem, int aVertical, int aHorizontal,
                                   const QString& aNomeImagem) override;
  // aFlipped is ignored, and only monochrome PCX is accepted.
  QByteArray ComandoCarregarImagem(QIODevice& aStream, const QString& aNomeImagem, bool aFlipped,
                                   const QString& aTipo) override;

 private:
  // Converts from the unit currently set, so one value gives different dots after a change of
  // unit.
  int Dots(int AValor) const { return ConverterUnidade(etqDots, AValor); }
  QByteArray Par(int aVertical, int aHorizontal) const;
  // Replaces line breaks before quoting, since a break inside the text would end the command line
  // early.
  static QByteArray Dados(const QString& aTexto);
  static QByteArray NomeImagem(const QString& aNomeImagem);
};
