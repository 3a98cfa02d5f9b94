#pragma once
// The printed finance documents the account screens hand their data to:
// the account receipt and the promissory note on their dialogs, the payment
// book without a bank and the cash-movement report.  The bank-slip issues
// are not drawn: their commands stay disabled or hidden.

#include "finance/forms/UDocumentosFinanceiros.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class TDocumentosImpressos : public IDocumentosFinanceiros {
 public:
  // The receipt and the cash movement read on the connection of the list screen it
  // is called from (the screen or one of its parents); padrao gives the
  // shared connection when no list screen is among them.
  explicit TDocumentosImpressos(std::function<QSqlDatabase()> padrao) : fConexao(std::move(padrao)) {}

  // The bank-slip issues are not drawn here.
  bool Disponivel(TDocumentoFinanceiro documento) const override {
    return documento != TDocumentoFinanceiro::dfUnicoBoleto && documento != TDocumentoFinanceiro::dfCarneBoleto;
  }
  void ReciboConta(QWidget* pai, const QString& idConta, bool Direto) override;
  void CarneBloqueto(QWidget* pai, TTipoOrigem tipoOrigem, const QString& idOrigem) override;
  void UnicoBoleto(QWidget* pai, const QString& ids) override;
  void CarneBoleto(QWidget* pai, const QString& tipoOrigem, const QString& idOrigem) override;
  void NotaPromissoria(QWidget* pai, const TNotaPromissoria& nota) override;
  void MovimentacaoCaixa(QWidget* pai, const TMovimentacaoCaixa& movimento) override;

 private:
  QSqlDatabase Conexao(QWidget* pai) const;
  std::function<QSqlDatabase()> fConexao;
};
