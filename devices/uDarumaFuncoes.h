#pragma once
// uDarumaFuncoes: the Daruma non-fiscal printer driven through the Daruma
// framework library (uDarumaFrameWork).  Lines are texts in the library's
// own markup; the library finds the printer's port itself, keeps a logo in
// the printer and opens the drawer.  The library is loaded for the object's
// life.

#include "devices/UMiniImpressora.h"

class TDarumaDLL : public AMiniImpressora {
 public:
  // Loads the library and lets it search the printer's port and speed.
  TDarumaDLL();
  ~TDarumaDLL() override;

  // Writes the printer's network address into "DarumaFrameWork.xml"
  // (DUAL/PortaComunicacao) in the framework's folder.
  static void SetIp(const QString& ip);

  void VerificarRetorno(std::int16_t ARetorno) override;
  bool Imprimir(bool LimparBuffer) override;
  void CarregarImagem(const QString& Arquivo) override;
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte = nullptr) override;
  void AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) override;
  void AddCorte() override;
  void AddImagem() override;
  void LimparBuf() override;
  void AbrirGaveta() override;
};
