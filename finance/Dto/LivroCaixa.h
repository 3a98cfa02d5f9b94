#pragma once
// TLivroCaixaDto: a row of `livro_caixa`, the cash book - one movement of
// money into ("C") or out of ("D") a till or bank account, with the account
// that generated it (its id as text in docGerador, empty for none).

#include "core/uDTO.h"

namespace Dto::LivroCaixa {

class TLivroCaixaDto : public TDto {
 public:
  QString GetTableName() const override;

#define TARV_TEXTO(P, C) \
  TStringField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, QString(), -1};
#define TARV_INTEIRO(P, C) TIntegerField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, 0};
#define TARV_VALOR(P, C) \
  TCurrencyField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, Currency(), 2};
#define TARV_DATAHORA(P, C) \
  TDateTimeField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, CampoUtil::DataHoraZero()};

  TIntegerField IdLivroCaixa{Column(QStringLiteral("IdLivroCaixa")), QStringLiteral("idLivroCaixa"), QString(),
                             TKeyField::AutoInc, 0};
  TARV_DATAHORA(DtLancamento, "dtLancamento")
  TARV_DATAHORA(DtCadastro, "dtCadastro")
  TARV_TEXTO(Tipo, "tipo")
  TARV_VALOR(Valor, "valor")
  TARV_TEXTO(Historico, "historico")
  TARV_TEXTO(CodContasCaixa, "codContasCaixa")
  TARV_INTEIRO(Caixa, "caixa")
  TARV_INTEIRO(IdCaixa, "idCaixa")
  TARV_TEXTO(DocGerador, "docGerador")
  TARV_TEXTO(CodTipoPg, "codTipoPg")
  TARV_VALOR(Leitura, "leitura")

#undef TARV_TEXTO
#undef TARV_INTEIRO
#undef TARV_VALOR
#undef TARV_DATAHORA
};

}  // namespace Dto::LivroCaixa
