#pragma once
// The slip printer of the program: draws every title of the linked slip
// component on the layout chosen by LayOut (the report layouts of
// TVOZaBoletoFCFortesFr) and sends the pages to the preview, a printer, a
// PDF file or an HTML file.  The screens (preview and print dialog) are the
// program's to install (DefinirTelaBoleto); file output needs none.

#include "boleto/VOZaBoleto.h"

#include <QtCore/QString>

#include <memory>

class TRelatorio;

// The engine's printer settings, shared by every slip report of the process.
struct TImpressoraMotorBoleto {
  int Copias = 1;
  QString Impressora;  // empty: the default printer
};
TImpressoraMotorBoleto& ImpressoraMotorBoleto();

// The screens of slip output.
class ITelaBoleto {
 public:
  virtual ~ITelaBoleto() = default;
  // The modal preview; its save command writes the PDF at ArquivoPDF.
  virtual void Preview(TRelatorio& Relatorio, const QString& ArquivoPDF) = 0;
  // Prints the pages at once, asking for the printer first when MostrarSetup.
  virtual void Imprimir(TRelatorio& Relatorio, const TImpressoraMotorBoleto& Impressora, bool MostrarSetup) = 0;
};
// Installs the screens and answers the ones they replace.
std::unique_ptr<ITelaBoleto> DefinirTelaBoleto(std::unique_ptr<ITelaBoleto> ATela);
ITelaBoleto* TelaBoleto();

class TVOZaBoletoFCFortes : public TVOZaBoletoFCClass {
 public:
  explicit TVOZaBoletoFCFortes(QObject* AOwner = nullptr) : TVOZaBoletoFCClass(AOwner) {}
  void Imprimir() override;

  // The factory the program installs behind DefinirImpressoraBoleto.
  static std::unique_ptr<TVOZaBoletoFCClass> Criar(QObject* AOwner);

  // The report title of the printed document (the base's rule).
  QString Titulo() { return TituloDocumento(); }
};
