#pragma once
// VOZaSATExtratoESCPOS: the CF-e receipt written line by line in the tag
// language of the receipt-printer component and printed on an ESC/POS
// printer: the complete receipt, the summary and the cancellation, and the
// plain text of the complete receipt for the MF-e.

#include "sat/VOZaSATExtratoClass.h"

#include <QtCore/QPointer>

class TVOZaPosPrinter;

enum TAutoSimNao : int { rAuto, rSim, rNao };

class TVOZaSATExtratoESCPOS : public TVOZaSATExtratoClass {
 public:
  explicit TVOZaSATExtratoESCPOS(QObject* AOwner = nullptr);
  ~TVOZaSATExtratoESCPOS() override;

  TVOZaPosPrinter* PosPrinter() const;
  void SetPosPrinter(TVOZaPosPrinter* AValue);
  TAutoSimNao ImprimeChaveEmUmaLinha = rAuto;

  void ImprimirExtrato(TCFe* ACFe = nullptr) override;
  void ImprimirExtratoResumido(TCFe* ACFe = nullptr) override;
  void ImprimirExtratoCancelamento(TCFe* ACFe = nullptr, TCFeCanc* ACFeCanc = nullptr) override;
  // The complete receipt without QR code and without tags; the printer's
  // buffer is emptied afterwards, also on error.
  QString GerarImpressaoFiscalMFe(TCFe* ACFe = nullptr);

 private:
  TVOZaPosPrinter& Printer() const;
  void Add(const QString& Linha);
  bool LogoLateral() const;
  bool QRCodeLateral() const;
  int Condensada() const;
  int Normal() const;
  int Expandida() const;
  QString Justificar(const QString& Texto, int Colunas) const;
  QString TagCodBarras() const;
  // The key in blocks of four, or its bare digits when the blocks do not fit.
  QString ChaveImpressa(const QString& Digitos) const;

  // The sections of the complete receipt, in order.
  void GerarCompleto();
  void GerarCabecalho(bool Cancelamento);
  void GerarItens();
  void GerarTotais(bool Cancelamento);
  void GerarPagamentos();
  void GerarObsFisco();
  void GerarDadosEntrega();
  void GerarObsContribuinte(bool Resumido);
  void GerarRodape(bool Cancelamento);
  void GerarRodapeCancelamento();
  void GerarFechamento();
  void AdicionarCodBarrasChave(const QString& Chave, bool UmaLinha);
  void AdicionarQRCodeLateral(const QString& Conteudo, const QString& TextoLateral, bool AlturaDoTexto);
  void Imprimir();

  QPointer<QObject> fpPosPrinter;
};
