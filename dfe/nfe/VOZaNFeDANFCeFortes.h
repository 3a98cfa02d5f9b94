#pragma once
// VOZaNFeDANFCeFortes: the NFC-e receipt on the report layer, for any
// printer, the preview, a PDF or an HTML file: the sale receipt (full or summary,
// with the QR code below or beside the consumer data) and the cancellation
// receipt, each one long page LarguraBobina pixels wide.

#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/nfe/VOZaNFeDANFEClass.h"

#include <QtGui/QFont>

class TVOZaNFeDANFCeFortes : public TVOZaNFeDANFCEClass {
 public:
  // Inside the class: the SAT and boleto receipts have filters of the same names.
  enum TVOZaNFeDANFCeFiltro : int { fiNenhum, fiPDF, fiHTML };

  explicit TVOZaNFeDANFCeFortes(QObject* AOwner = nullptr);

  QFont FonteLinhaItem;  // "Lucida Console", 7
  int TamanhoLogoHeight = 50;
  int TamanhoLogoWidth = 77;
  // Blank space at the end of the receipt, in pixels.
  int EspacoFinal = 0;

  void ImprimirDANFE(TNFe* NFE = nullptr) override;
  void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
  void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
  void ImprimirDANFEResumidoPDF(TNFe* NFE = nullptr) override;
  void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
  void ImprimirEVENTO(TNFe* NFE = nullptr) override;
  void ImprimirEVENTOPDF(TNFe* NFE = nullptr) override;
  // The sale receipt as one HTML file in PathPDF (the job title with the
  // extension ".html"; ArquivoPDF names it): every text where it prints,
  // the QR code and the logo as embedded pictures.
  void ImprimirDANFEHTML(TNFe* NFE = nullptr);

  // The paper width in whole millimetres (LarguraBobina at 96 per inch,
  // halves to the even number).
  int LarguraPapelMM() const;
  // The job title: NomeDocumento, else the key's digits + ("-cancelado") + "-nfe.xml".
  QString TituloTrabalho(bool Cancelamento) const;
  // The QR text of the current document.
  QString TextoQRCode() const;
  // The report of the current document (laid out, not prepared).
  void MontarRelatorio(TRLReport& Relatorio, bool Cancelamento, bool Resumido);

 protected:
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFCeFortes"); }

 private:
  void DefinirNFe(TNFe* NFE);
  void ExecutarRelatorio(bool Cancelamento, bool Resumido, TVOZaNFeDANFCeFiltro Filtro);
  void MontarVenda(TRLReport& r, bool Resumido);
  void MontarCancelamento(TRLReport& r);
  QString EnderecoConsultaChave() const;
  TNFe* fpNFe = nullptr;
};

// Starting from the font's size, one pixel less while the text is wider
// than the width and the size is above the minimum (never below 1).
QFont AjustarFonteAoTexto(const QString& Texto, QFont Fonte, double Largura, int Minimo);
// JustificarTexto with "|" at the largest length whose drawn width stays below the width.
QString JustificarNaLargura(const QString& Texto, double Largura, const QFont& Fonte);
