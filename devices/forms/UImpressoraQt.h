#pragma once
// UImpressoraQt: the system printer object over Qt PrintSupport.  The
// printers are the system spooler's list (TVOZaSpooler); a document is a
// QPainter on a QPrinter, fonts in points, positions in device pixels.
// With an output file the document is written as PDF instead.

#include "devices/UImpressoraSistema.h"

#include <QtGui/QFont>

#include <memory>

class QPainter;
class QPrinter;

class TImpressoraQt : public TImpressoraSistema {
 public:
  explicit TImpressoraQt(const QString& AArquivoPdf = QString());
  ~TImpressoraQt() override;

  void SelecionarImpressora(int AIndice) override;
  void IniciarDocumento() override;
  void NovaPagina() override;
  void FinalizarDocumento() override;
  int AlturaPagina() override;
  void DefinirFonte(const QString& AFace, int ATamanho, int AEstilo) override;
  int AlturaFonte() override;
  void DesenharTexto(int X, int Y, const QString& ATexto) override;

  QPrinter& Impressora() { return *fPrinter; }

 private:
  QString fArquivoPdf;
  std::unique_ptr<QPrinter> fPrinter;
  std::unique_ptr<QPainter> fPainter;
  QFont fFonte;
};
