#pragma once
// TFormaPgtoDto: one payment line of a sale - a payment type plus what was
// paid with it (kind, value, instalments, due date, card-transaction data).
// TListaFormaPgto owns its lines.
//
// The launch, payment and due dates refuse a day more than 120 months before
// today (the due date only on an instalment line); Clone copies without the
// checks.

#include "sale/records/uDtoTipoPg.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>

#include <functional>
#include <memory>

enum class TTipoFormaPgto { tfpSem, tfpEntrada, tfpCredito, tfpParcela };

// Replaces the source of today's date of the date checks (null: the system date).
void DefinirRelogioFormaPgto(std::function<QDate()> hoje);

class TFormaPgtoDto : public TTipoPg {
 public:
  TFormaPgtoDto() = default;

  // The payment type cleared, no value, dates or card data, kind tfpSem,
  // RatearComissao true, PosIntegrado false.
  void Clear();
  // A new line with every field copied (old dates included); the caller owns it.
  std::unique_ptr<TFormaPgtoDto> Clone() const;

  QDateTime Lancamento() const { return fLancamento; }
  QDate Pagamento() const { return fPagamento; }
  QDate Vencimento() const { return fVencimento; }
  // EParamError "A data de lançamento é muito antiga." (pagamento,
  // vencimento) for a date before the limit; nothing is stored then.
  void SetLancamento(const QDateTime& valor);
  void SetPagamento(const QDate& valor);
  void SetVencimento(const QDate& valor);

  Currency Comissao;  // the part of the sale's commission this line carries
  TTipoFormaPgto Tipo = TTipoFormaPgto::tfpSem;
  Currency Valor;
  bool TEF = false;
  std::int32_t QtdeParcelas = 0;
  bool TrasacaoEfetuada = false;
  QString NumeroAutorizacaoRede;
  QString CNPJRedeAdquirente;
  QString NumeroControle;
  std::int32_t TipoIntegracao = 0;  // 1 TEF, 2 stand-alone card machine
  std::int32_t CodigoBandeira = 0;
  QString BinCartao;
  QString IdPagamento;
  QString InstituicaoFinanceira;
  QString DonoCartao;
  QString DataExpiracao;
  QString UltimosQuatroDigitos;
  QString ChaveTEF;  // the key of the TEF request that paid the line
  bool RatearComissao = true;
  bool PosIntegrado = false;

 private:
  bool fCloneMode = false;
  QDateTime fLancamento;
  QDate fPagamento;
  QDate fVencimento;
};

class TListaFormaPgto : public TListaDto<TFormaPgtoDto> {
 public:
  // The first line whose code equals the text exactly; none otherwise.
  TFormaPgtoDto* Find(const QString& CodTipoPg) const;
  // True when the position is a line of the list.
  bool FindIndex(int Index) const { return Index >= 0 && Index < Count(); }
};
