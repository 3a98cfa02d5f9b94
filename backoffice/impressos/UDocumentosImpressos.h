#pragma once
// The printed finance documents the account screens hand their data to:
// the account receipt and the promissory note on their dialogs, the payment
// book without a bank, the bank-slip issues with their remittance and the
// cash-movement report.

#include "finance/forms/UDocumentosFinanceiros.h"

#include <QtSql/QSqlDatabase>

#include <functional>

class TDocumentosImpressos : public IDocumentosFinanceiros {
 public:
  // The receipt and the cash movement read on the connection of the list screen it
  // is called from (the screen or one of its parents); padrao gives the
  // shared connection when no list screen is among them.
  explicit TDocumentosImpressos(std::function<QSqlDatabase()> padrao) : fConexao(std::move(padrao)) {}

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
