#pragma once
// VOZaNFeDANFeESCPOS: the NFC-e receipt (DANFC-e) written as lines of text
// with formatting tags into the buffer of a linked receipt printer, which
// turns the tags into its dialect's commands and sends them: the sale
// receipt (full or summary), the cancellation and event receipt, the
// receipt of a voided number range and a free text.
//
// Texts that come from a document, an event or an answer of the authority
// are written as text only: a "<" in them is printed as a "<" and never
// opens a tag, and control characters become blanks.  A receipt that fails
// while it is being built takes its entries out of the printer's buffer, so
// the next print never carries half of it.

#include "dfe/nfe/VOZaNFeDANFEClass.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class TVOZaPosPrinter;
class TEventoNFe;
class TinutNFe;
class TRetInutNFe;

class TVOZaNFeDANFeESCPOS : public TVOZaNFeDANFCEClass {
 public:
  explicit TVOZaNFeDANFeESCPOS(QObject* AOwner = nullptr);
  ~TVOZaNFeDANFeESCPOS() override;

  // The linked receipt printer (not owned); cleared when it is destroyed.
  TVOZaPosPrinter* PosPrinter() const;
  void SetPosPrinter(TVOZaPosPrinter* AValue);

  // Cancelada turns it into ImprimirDANFECancelado.
  void ImprimirDANFE(TNFe* NFE = nullptr) override;
  // Without the item section; ImprimeItens is restored also on error.
  void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
  // The first event of the component's event batch, with the note's data.
  void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
  void ImprimirEVENTO(TNFe* NFE = nullptr) override;
  // The component's voiding request and answer, with the issuer of the note
  // when there is one.
  void ImprimirINUTILIZACAO(TNFe* NFE = nullptr) override;
  // The voiding request with the authority's answer that ImprimirINUTILIZACAO
  // prints (not owned); without one, the component's.  With no answer in it
  // the receipt fails with "Objeto de inutilização não atribuído.".
  TinutNFe* InutNFe = nullptr;
  // A free text: the lines as written (they may carry tags), AVias copies.
  void ImprimirRelatorio(const QStringList& ATexto, int AVias = 1, bool ACortaPapel = true, bool ALogo = true);

 protected:
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFeESCPOS"); }

 private:
  TVOZaPosPrinter& Printer() const;
  void AtivarPosPrinter();
  // Runs the building of one receipt; on failure the entries it wrote are
  // taken out of the printer's buffer and the error goes on.
  template <class F>
  void Construir(F&& AConstruir);
  void Add(const QString& ALinha);
  int C() const;
  int E() const;
  int N() const;
  QString J(const QString& ATexto) const;

  void GerarDANFCe(TNFe* NFE, bool Resumido);
  void GerarCabecalho();
  void GerarTitulo();
  void GerarItens();
  void GerarTotais();
  void GerarPagamentos();
  void GerarConsultaChave();
  QString ObterTextoQRCode() const;
  QString MontarConsumidor(bool Lateral) const;
  QString MontarIdentificacao(bool Lateral) const;
  QString MontarMensagemFiscal(QChar Preenchimento) const;
  QString MontarQRCode(const QString& AQRCode, bool Completo) const;
  void GerarObsFisco();
  void GerarObsContribuinte();
  void GerarTributos();
  void GerarRodape();
  void GerarDadosEvento();
  void GerarJustificativa();
  void GerarTituloInutilizacao();
  void GerarDadosInutilizacao(const TRetInutNFe& ret);
  void Imprimir();
  TVOZaNFe& Componente() const;

  QPointer<TVOZaPosPrinter> fPosPrinter;
  TNFe* fpNFe = nullptr;
  TEventoNFe* fpEvento = nullptr;
};
