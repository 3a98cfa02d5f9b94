#pragma once
// The printed finance documents the account and cash-book screens hand
// their data to: the account receipt, the payment book of bank slips, the
// single bank-slip issue, the promissory note and the cash-movement report.
// They are drawn by the finance documents subsystem, which installs its
// implementation once at start-up; while none is installed the screens keep
// their print buttons disabled and print nothing after a settlement.

#include "core/UConstantes.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "voza/base/Currency.h"

#include <memory>

class QWidget;

struct TParteNota {
  QString Nome, CpfCnpj, Estado, Cidade, Bairro, Logradouro, Numero;
};
struct TNotaPromissoria {
  TParteNota Emitente, Credor;
  QString Numero;
  QDate Emissao, Vencimento;
  Currency Valor;
};
struct TMovimentacaoCaixa {
  QStringList SQLBase;          // the statement of the report's rows
  QVariantMap Parametros;       // the values of its ":name" parameters
  QString Credito, Debito, SaldoAnterior, Total;  // the list's balance texts
  QString Caixa;                // "<till item> Forma: <payment type item>"
  QString Filtro;               // "Movimento do Caixa no Dia: <start> AND <end>"
};

enum class TDocumentoFinanceiro { dfRecibo, dfCarneBloqueto, dfUnicoBoleto, dfCarneBoleto, dfNotaPromissoria,
                                  dfMovimentacaoCaixa };

class IDocumentosFinanceiros {
 public:
  virtual ~IDocumentosFinanceiros() = default;
  // Whether this document is drawn; the screens keep the command of one
  // that is not disabled or hidden.
  virtual bool Disponivel(TDocumentoFinanceiro) const { return true; }
  // The account receipt: shown modally (the operator picks the printer
  // type) or, with Direto, printed at once on the station's dot-matrix
  // printer settings (after a settlement).
  virtual void ReciboConta(QWidget* pai, const QString& idConta, bool Direto) = 0;
  // The payment book of the accounts (toSem: IdOrigem is an idConta list).
  virtual void CarneBloqueto(QWidget* pai, TTipoOrigem tipoOrigem, const QString& idOrigem) = 0;
  // The bank-slip issue of the accounts (comma-separated idConta list).
  virtual void UnicoBoleto(QWidget* pai, const QString& ids) = 0;
  // The bank-slip book "Carnê de Boleto" of a document's accounts (tipoOrigem
  // "MOV": the movements of the sale idOrigem), shown modally.
  virtual void CarneBoleto(QWidget* pai, const QString& tipoOrigem, const QString& idOrigem) = 0;
  virtual void NotaPromissoria(QWidget* pai, const TNotaPromissoria& nota) = 0;
  virtual void MovimentacaoCaixa(QWidget* pai, const TMovimentacaoCaixa& movimento) = 0;
};

// Installs the documents (null: none) and returns the ones replaced.
std::unique_ptr<IDocumentosFinanceiros> SetDocumentosFinanceiros(std::unique_ptr<IDocumentosFinanceiros> documentos);
// The installed documents; null while none is.
IDocumentosFinanceiros* DocumentosFinanceiros();
// The installed documents when they draw that one; null otherwise.
IDocumentosFinanceiros* DocumentoFinanceiro(TDocumentoFinanceiro documento);
