#pragma once
// UMiniImpressora: the program's receipt-printer interface AMiniImpressora.
// A caller gets a printer from TMiniImpressoraFactory, adds lines, barcodes,
// a logo and cuts, prints with Imprimir and frees the object.  Each
// implementation keeps its lines in its own format: tagged text for the
// ESC/POS printers (UPosPrinter), format fields for the spooler printers
// (uSpoolerFuncoes) and the framework's markup for the Daruma library
// printer (uDarumaFuncoes).

#include "voza/base/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TVOZaPosPrinter;

// The printer model, stored as its number in the station settings.
enum TImpressoras : int {
  impDarumaDLL = 0,
  impBematechPOS = 1,
  impSpooler = 2,
  impNenhuma = 3,
  impEpsonPOS = 4,
  impDarumaPOS = 5,
  impElginSpooler = 6,
  impElginPOS = 7,
  impTancaPOS = 8
};
// The name shown for a model ("Daruma DLL" ... "Tanca POS"); empty outside 0..8.
QString NomeImpressora(int AModelo);

enum TCodigoBarras : int { ean13, ean8, upc_a, code93, code39, codabar, msi, code11, pdf, code128, i2of5, s2of5, qrCode };
// The symbology's name as written in the enumeration ("ean13", "upc_a").
QString NomeCodigoBarras(TCodigoBarras ATipo);

enum TAlinhamento : int { AEsquerda, Centralizado, ADireita };
enum TDensidade : int { Condensado, Normal, Expandido };

// The look of one text line.
class TFonteMiniImpressora {
 public:
  bool Negrito = false;
  bool Italico = false;
  bool Sublinhado = false;
  TAlinhamento Alinhamento = AEsquerda;
  TDensidade Densidade = Normal;
  bool DuplaAltura = false;
  bool FonteElite = false;
};

class AMiniImpressora {
 public:
  AMiniImpressora();
  virtual ~AMiniImpressora();
  AMiniImpressora(const AMiniImpressora&) = delete;
  AMiniImpressora& operator=(const AMiniImpressora&) = delete;

  // Turns a vendor error code into an exception.
  virtual void VerificarRetorno(std::int16_t ARetorno) = 0;
  // Prints the whole buffer as one receipt; with LimparBuffer the buffer is
  // cleared afterwards, also when printing fails.
  virtual bool Imprimir(bool LimparBuffer) = 0;
  virtual void CarregarImagem(const QString& Arquivo) = 0;
  virtual void AddTexto(const QString& Texto, const TFonteMiniImpressora* Fonte = nullptr) = 0;
  virtual void AddCodigoBarras(const QString& CodigoBarras, TCodigoBarras Tipo) = 0;
  virtual void AddCorte() = 0;
  virtual void AddImagem() = 0;
  virtual void LimparBuf() = 0;
  virtual void AbrirGaveta() = 0;

  bool LinhaALinha() const { return fLinhaALinha; }
  void SetLinhaALinha(bool AValue) { fLinhaALinha = AValue; }
  bool Spooler() const { return fSpooler; }
  // The receipt-printer component an ESC/POS printer wraps, or null.
  TVOZaPosPrinter* GetVOZaPosPrinter() const { return VOZaPosPrinter; }
  const QStringList& Linhas() const { return lTexto; }

  // Lists for the settings screen.
  // "[3] Nenhuma" first, then models 0, 1, 2, 4 ... 8.
  static QStringList GetModeloImpressoras();
  // "COM1".."COM10", and without Serial also "USB", "LPT1".."LPT3".
  static QStringList GetPortas(bool Serial);
  // The system's printers for the two spooler models, an empty list for the
  // other models, no list (null) for a number above 8.
  static std::unique_ptr<QStringList> GetImpressoras(int Modelo);
  static QStringList GetBaud();
  static QStringList GetData();

 protected:
  QStringList lTexto;
  bool fLinhaALinha = false;
  // "<tag>" texto "</tag>".
  static QString Envolver(const QString& ATexto, const char* ATag);
  // Gathers the lines into pieces: a piece goes out whenever the line just
  // added has an index (from 0) that is a multiple of 15, so the first piece
  // is the first line alone and the later ones hold 15 lines; the lines left
  // over go out last (ASobra true).  Each line ends with CR LF.
  static void EnviarEmPecas(const QStringList& ALinhas,
                            const std::function<void(const QString& APeca, bool ASobra)>& AEnviar);
  bool fSpooler = false;
  TVOZaPosPrinter* VOZaPosPrinter = nullptr;
};

// The index of the installed printer named exactly (case counts) as given, -1 when none.
int IndiceImpressoraSistema(const QString& ANome);
