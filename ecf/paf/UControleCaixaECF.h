#pragma once
// TControleCaixaECF: the till control of a station that may have a fiscal
// printer.  While the station setting [ECF] impressora is 0 or more, the
// till's receipts (opening, expense, closing report) are printed as
// management reports on the fiscal printer, supplies and withdrawals are the
// printer's own non-fiscal operations, and the till's clock is the printer's;
// otherwise every replaced operation is the base class's.  The bookkeeping
// (shifts, cash book, limits) is the base class's throughout.
//
// Without the run's printer (the start sequence frees it when the last Z
// reduction is not recorded) the clock is the computer's and every receipt
// on the printer raises "ECF não configurada no sistema.".
//
// Receipts are 48 columns; the last line is the site of the setting
// ("InfoGeral", "SiteRodape") centred.  Every value reaches SQL bound.
// Database and printer errors reach the caller.

#include "sale/till/UControleCaixa.h"

#include <QtCore/QStringList>

class TControleCaixaECF : public TControleCaixa {
 public:
  // The process's till, created as this class when there is none (or when
  // the one there is of the base class); ImprimirNoECF follows the setting at
  // every call.  Raises "TControleCaixa.GetInstance: " + the cause.
  static TControleCaixaECF* GetInstance(QSqlDatabase conetor = QSqlDatabase());
  static void DeleteInstance();
  // Whether the receipts go to the fiscal printer.
  static bool ImprimirNoECF();

  QDateTime GetDataHora() override;
  void ImprimirAberturaCaixa(int Caixa) override;
  void ImprimirFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem) override;
  void ImprimirDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data, Currency Valor, int Operador,
                       const QString& Login, const QString& DescricaoPG) override;
  void ImprimirSuprimentoSangria(TSuprimentoSangria Tipo, const QDateTime& Data, Currency Valor, int CaixaOrigem,
                                 int CaixaDestino, int Operador, const QString& Login,
                                 const QString& DescricaoPG) override;

  // The texts as they are printed (for the receipts above).
  QStringList TextoAberturaCaixa(int Caixa);
  QStringList TextoDespesa(const QString& Descricao, int CaixaOrigem, const QDateTime& Data, Currency Valor,
                           int Operador, const QString& Login, const QString& DescricaoPG);
  QStringList TextoFechamentoCaixa(int Caixa, TSistemaOrigem SistemaOrigem);

 private:
  explicit TControleCaixaECF(QSqlDatabase conexao) : TControleCaixa(std::move(conexao)) {}
};
