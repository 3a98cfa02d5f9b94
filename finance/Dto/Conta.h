#pragma once
// TContaDto: a row of `contas`, one instalment of a receivable ("C") or a
// payable ("D"), with its status ("A" open, "P" paid, "C" cancelled), origin,
// person, due and settlement data, fine, interest, discount, card fee and
// card-transaction data.  The person's name comes from the join with
// `pessoas` and is not stored.  Amounts keep 2 decimals; the history keeps
// its first 50 characters.

#include "core/uDtoColunas.h"

namespace Dto::Conta {

class TContaDto : public TDto {
 public:
  QString GetTableName() const override;

  TInt64Field IdConta{Column(QStringLiteral("IdConta")), QStringLiteral("idConta"), QStringLiteral("ID"),
                      TKeyField::AutoInc, 0};
  TARV_COLUNA_TEXTO(TpOrigem, "tpOrigem")
  TARV_COLUNA_TEXTO(Tipo, "tipo")
  TARV_COLUNA_TEXTO(Status, "status")
  TInt64Field IdOrigem{Column(QStringLiteral("IdOrigem")), QStringLiteral("idOrigem"), QString(), TKeyField::Normal, 0};
  TARV_COLUNA_INTEIRO(IdPessoa, "idPessoa")
  TStringField RazaoSocial{Column(QStringLiteral("RazaoSocial")), QStringLiteral("razaoSocial"), QString(),
                           TKeyField::ForeignField, QString(), -1};
  TIntegerField Parcela{Column(QStringLiteral("Parcela")), QStringLiteral("parcela"), QStringLiteral("Parcela"),
                        TKeyField::Normal, 0};
  TIntegerField QtdeParcelas{Column(QStringLiteral("QtdeParcelas")), QStringLiteral("qtdeParcelas"),
                             QStringLiteral("Q. Parcelas"), TKeyField::Normal, 0};
  TStringField Historico{Column(QStringLiteral("Historico")), QStringLiteral("historico"), QStringLiteral("Historico"),
                         TKeyField::Normal, QString(), 50};
  TARV_COLUNA_TEXTO(CodContasCaixa, "codContasCaixa")
  TARV_COLUNA_INTEIRO(CaixaLancamento, "caixaLancamento")
  TARV_COLUNA_INTEIRO(IdCaixa, "idCaixa")
  TARV_COLUNA_DATAHORA(DtLancamento, "dtLancamento")
  TDateField DtVencimento{Column(QStringLiteral("DtVencimento")), QStringLiteral("dtVencimento"), QString(),
                          TKeyField::Normal, CampoUtil::DiaZero()};
  TCurrencyField Valor{Column(QStringLiteral("Valor")), QStringLiteral("valor"), QStringLiteral("Valor"),
                       TKeyField::Normal, Currency(), 2};
  TARV_COLUNA_VALOR(ValDesconto, "valDesconto")
  TARV_COLUNA_VALOR(ValMulta, "valMulta")
  TARV_COLUNA_VALOR(ValJuros, "valJuros")
  TARV_COLUNA_VALOR(ValTaxa, "valTaxa")
  TARV_COLUNA_INTEIRO(CaixaBaixa, "caixaBaixa")
  TARV_COLUNA_DATAHORA(DtBaixa, "dtBaixa")
  TARV_COLUNA_TEXTO(CodTipoPg, "codTipoPg")
  TARV_COLUNA_VALOR(ValBaixa, "valBaixa")
  TARV_COLUNA_TEXTO(MotivoExtorno, "motivoExtorno")
  TARV_COLUNA_INTEIRO(CaixaExtorno, "caixaExtorno")
  TARV_COLUNA_DATAHORA(DtExtorno, "dtExtorno")
  TARV_COLUNA_INTEIRO(IdCentroCusto, "idCentroCusto")
  TARV_COLUNA_INTEIRO(TipoIntegracao, "tipoIntegracao")
  TARV_COLUNA_TEXTO(NumeroControle, "numeroControle")
  TARV_COLUNA_TEXTO(CNPJRedeAdquirente, "cNPJRedeAdquirente")
  TARV_COLUNA_INTEIRO(CodigoBandeira, "codigoBandeira")
  TARV_COLUNA_TEXTO(NumeroAutorizacaoRede, "numeroAutorizacaoRede")
  TARV_COLUNA_TEXTO(IdFila, "idFila")
  TARV_COLUNA_TEXTO(BinCartao, "binCartao")
  TARV_COLUNA_TEXTO(DonoCartao, "donoCartao")
  TARV_COLUNA_TEXTO(DataExpiracao, "dataExpiracao")
  TARV_COLUNA_TEXTO(InstituicaoFinanceira, "instituicaoFinanceira")
  TARV_COLUNA_TEXTO(UltimosQuatroDigitos, "ultimosQuatroDigitos")

};

}  // namespace Dto::Conta
