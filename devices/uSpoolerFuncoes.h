#pragma once
// uSpoolerFuncoes: receipt printers that have only a system driver.  Each
// receipt is one print job drawn line by line in a fixed-pitch font on the
// process-wide printer object (UImpressoraSistema).  A text line is kept as
// "<Texto>", a 13-character format field "<N,N,N,N,2,E>" (bold, italic,
// underline, elite: N/S; density 1/2/3; alignment E/C/D) and the text.
// Barcodes and pictures are kept as lines but print nothing.

#include "devices/UMiniImpressora.h"

class TSpooler : public AMiniImpressora {
 public:
  // Selects the printer named by the setting Impressora (exactly, case
  // included); the default printer when none has that name.
  TSpooler();
  explicit TSpooler(const QString& AImpressora);
  ~TSpooler() override;

  void VerificarRetorno(std::int16_t ARetorno) override;
  bool Imprimir(bool LimparBuffer) override;
  void CarregarImagem(const QString& Arquivo) override;
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte = nullptr) override;
  void AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) override;
  void AddCorte() override;
  void AddImagem() override;
  void LimparBuf() override;
  void AbrirGaveta() override;

 private:
  struct TFonte {
    QString Nome;
    int Tamanho = 8;
    int Estilo = 0;
  };
  void ImprimirTexto(const QString& ALinha);

  TFonte Fonte;
  QString sImagem;
  int Y = 0;
};
