#pragma once
// TContaDto: a row of `contas`, one instalment of a receivable ("C") or a
// payable ("D"), with its status ("A" open, "P" paid, "C" cancelled), origin,
// person, due and settlement data, fine, interest, discount, card fee and
// card-transaction data.  The person's name comes from the join with
// `pessoas` and is not stored.  Amounts keep 2 decimals; the history keeps
// its first 50 characters.

#include "core/uDTO.h"

namespace Dto::Conta {

class TContaDto : public TDto {
 public:
  QString GetTableName() const override;

#define TARV_TEXTO(P, C) \
  TStringField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, QString(), -1};
#define TARV_INTEIRO(P, C) TIntegerField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, 0};
#define TARV_VALOR(P, C) \
  TCurrencyField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, Currency(), 2};
#define TARV_DATAHORA(P, C) \
  TDateTimeField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, CampoUtil::DataHoraZero()};

  TInt64Field IdConta{Column(QStringLiteral("IdConta")), QStringLiteral("idConta"), QStringLiteral("ID"),
                      TKeyField::AutoInc, 0};
  TARV_TEXTO(TpOrigem, "tpOrigem")
  TARV_TEXTO(Tipo, "tipo")
  TARV_TEXTO(Status, "status")
  TInt64Field IdOrigem{Column(QStringLiteral("IdOrigem")), QStringLiteral("idOrigem"), QString(), TKeyField::Normal, 0};
  TARV_INTEIRO(IdPessoa, "idPessoa")
  TStringField RazaoSocial{Column(QStringLiteral("RazaoSocial")), QStringLiteral("razaoSocial"), QString(),
                           TKeyField::ForeignField, QString(), -1};
  TIntegerField Parcela{Column(QStringLiteral("Parcela")), QStringLiteral("parcela"), QStringLiteral("Parcela"),
                        TKeyField::Normal, 0};
  TIntegerField QtdeParcelas{Column(QStringLiteral("QtdeParcelas")), QStringLiteral("qtdeParcelas"),
                             QStringLiteral("Q. Parcelas"), TKeyField::Normal, 0};
  TStringField Historico{Column(QStringLiteral("Historico")), QStringLiteral("historico"), QStringLiteral("Historico"),
                         TKeyField::Normal, QString(), 50};
  TARV_TEXTO(CodContasCaixa, "codContasCaixa")
  TARV_INTEIRO(CaixaLancamento, "caixaLancamento")
  TARV_INTEIRO(IdCaixa, "idCaixa")
  TARV_DATAHORA(DtLancamento, "dtLancamento")
  TDateField DtVencimento{Column(QStringLiteral("DtVencimento")), QStringLiteral("dtVencimento"), QString(),
                          TKeyField::Normal, CampoUtil::DiaZero()};
  TCurrencyField Valor{Column(QStringLiteral("Valor")), QStringLiteral("valor"), QStringLiteral("Valor"),
                       TKeyField::Normal, Currency(), 2};
  TARV_VALOR(ValDesconto, "valDesconto")
  TARV_VALOR(ValMulta, "valMulta")
  TARV_VALOR(ValJuros, "valJuros")
  TARV_VALOR(ValTaxa, "valTaxa")
  TARV_INTEIRO(CaixaBaixa, "caixaBaixa")
  TARV_DATAHORA(DtBaixa, "dtBaixa")
  TARV_TEXTO(CodTipoPg, "codTipoPg")
  TARV_VALOR(ValBaixa, "valBaixa")
  TARV_TEXTO(MotivoExtorno, "motivoExtorno")
  TARV_INTEIRO(CaixaExtorno, "caixaExtorno")
  TARV_DATAHORA(DtExtorno, "dtExtorno")
  TARV_INTEIRO(IdCentroCusto, "idCentroCusto")
  TARV_INTEIRO(TipoIntegracao, "tipoIntegracao")
  TARV_TEXTO(NumeroControle, "numeroControle")
  TARV_TEXTO(CNPJRedeAdquirente, "cNPJRedeAdquirente")
  TARV_INTEIRO(CodigoBandeira, "codigoBandeira")
  TARV_TEXTO(NumeroAutorizacaoRede, "numeroAutorizacaoRede")
  TARV_TEXTO(IdFila, "idFila")
  TARV_TEXTO(BinCartao, "binCartao")
  TARV_TEXTO(DonoCartao, "donoCartao")
  TARV_TEXTO(DataExpiracao, "dataExpiracao")
  TARV_TEXTO(InstituicaoFinanceira, "instituicaoFinanceira")
  TARV_TEXTO(UltimosQuatroDigitos, "ultimosQuatroDigitos")

#undef TARV_TEXTO
#undef TARV_INTEIRO
#undef TARV_VALOR
#undef TARV_DATAHORA
};

}  // namespace Dto::Conta
