#pragma once
// UPosPrinter: receipt printers over the receipt-printer component.  Every
// line added becomes a line of tagged text of the component's vocabulary;
// Imprimir hands the lines to the component in pieces of at most 15 lines,
// with the preset's pause before each piece but the last, and cuts the
// paper.  The five presets set the component's dialect, port and line
// settings and open the port when they are created.

#include "devices/UMiniImpressora.h"
#include "devices/VOZaPosPrinter.h"

#include <memory>

class TPosPrinter : public AMiniImpressora {
 public:
  TPosPrinter();
  ~TPosPrinter() override;

  // Pause before each piece sent in block mode, in ms.
  int TimeSleep = 50;
  // Feed five blank lines before the cut.
  bool PularLinha = false;

  void VerificarRetorno(std::int16_t ARetorno) override;
  bool Imprimir(bool LimparBuffer) override;
  void CarregarImagem(const QString& Arquivo) override;
  void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte = nullptr) override;
  void AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) override;
  void AddCorte() override;
  void AddImagem() override;
  void LimparBuf() override;
  void AbrirGaveta() override;

  TVOZaPosPrinter& Componente() { return *fComponente; }

 protected:
  // The presets' set-up: dialect, port, code page (only when given), line
  // settings, then the port is opened.
  void Configurar(TVOZaPosPrinterModelo AModelo, const QString& APorta, const QString& AParams,
                  TVOZaPosPaginaCodigo APagina = pcNone);
  // The station's port and baud rate settings.
  static QString PortaConfigurada();
  static QString ParamsBaudConfigurado();

 private:
  std::unique_ptr<TVOZaPosPrinter> fComponente;
};

class TBematechPos : public TPosPrinter {
 public:
  TBematechPos();
  explicit TBematechPos(const QString& APorta);
};

class TEpsonPos : public TPosPrinter {
 public:
  TEpsonPos();
  explicit TEpsonPos(const QString& APorta);
};

class TDarumaPos : public TPosPrinter {
 public:
  TDarumaPos();
  explicit TDarumaPos(const QString& APorta);
};

class TElginPos : public TPosPrinter {
 public:
  TElginPos();
  explicit TElginPos(const QString& APorta);
};

class TTancaPos : public TPosPrinter {
 public:
  TTancaPos();
  explicit TTancaPos(const QString& APorta);
};
