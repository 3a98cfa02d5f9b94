#pragma once
// UImpressoraSistema: the process-wide printer object of the spooler
// printers — the installed printers (the system spooler's list, TVOZaSpooler),
// the selected one, and a canvas on which a document is drawn page by page
// with a font and texts at positions.  The windowing library installs the
// real one (devices/forms, over Qt PrintSupport); until then every document
// fails with "Impressão pelo spooler não disponível.".  Tests install a
// recording stand-in.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

// Font styles, combinable.
enum TEstiloFonteImpressora : int { efNegrito = 1, efItalico = 2, efSublinhado = 4, efTachado = 8 };

class TImpressoraSistema {
 public:
  virtual ~TImpressoraSistema();

  // The installed printers in the system's order.
  virtual QStringList Impressoras();
  // Selects a printer by its index in Impressoras(); -1 the default printer.
  virtual void SelecionarImpressora(int AIndice) { fIndice = AIndice; }
  int ImpressoraSelecionada() const { return fIndice; }

  virtual void IniciarDocumento() = 0;
  virtual void NovaPagina() = 0;
  virtual void FinalizarDocumento() = 0;
  // The height of the printable page, in printer units.
  virtual int AlturaPagina() = 0;
  // The canvas font: face, size in points, TEstiloFonteImpressora flags.
  virtual void DefinirFonte(const QString& AFace, int ATamanho, int AEstilo) = 0;
  // The canvas font's height in printer units, negative as for a point size.
  virtual int AlturaFonte() = 0;
  // Draws the text with its top-left corner at (X, Y).
  virtual void DesenharTexto(int X, int Y, const QString& ATexto) = 0;

 protected:
  int fIndice = -1;
};

// The printer object in use.
TImpressoraSistema& Printer();
// Installs the printer object (null: the one that is not available); returns the previous one.
std::unique_ptr<TImpressoraSistema> DefinirPrinter(std::unique_ptr<TImpressoraSistema> APrinter);
