#pragma once
// TImpostosDto: a row of table "impostos", the default taxes that screens
// copy into a product or a document item: one row per CFOP, and up to two
// per NCM ("E" entries, "S" exits).  Rates have 2 decimals, like the columns.

#include "core/uDTO.h"

namespace Dto::Impostos {

class TImpostosDto : public TDto {
 public:
  QString GetTableName() const override;

#define TARV_TEXTO(P, C) \
  TStringField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, QString(), -1};
#define TARV_INTEIRO(P, C) TIntegerField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, 0};
#define TARV_VALOR(P, C) \
  TCurrencyField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, Currency(), 2};

  TIntegerField IdImposto{Column(QStringLiteral("IdImposto")), QStringLiteral("idImposto"), QStringLiteral("ID"),
                          TKeyField::AutoInc, 0};
  TARV_TEXTO(CodCfop, "codCfop")
  TARV_TEXTO(CodNcm, "codNcm")
  TARV_TEXTO(Operacao, "operacao")
  TARV_TEXTO(CstICMS, "cstICMS")
  TARV_VALOR(PRedICMS, "pRedICMS")
  TARV_VALOR(PICMS, "pICMS")
  TARV_VALOR(PAgrICMSST, "pAgrICMSST")
  TARV_VALOR(PRedICMSST, "pRedICMSST")
  TARV_VALOR(PICMSST, "pICMSST")
  TARV_TEXTO(CstPIS, "cstPIS")
  TARV_VALOR(PPIS, "pPIS")
  TARV_INTEIRO(IdNatReceitaPIS, "idNatReceitaPIS")
  TARV_TEXTO(NatReceitaPIS, "natReceitaPIS")
  TARV_TEXTO(NatComtribuicaoEstPIS, "natComtribuicaoEstPIS")
  TARV_TEXTO(NatCreditoEstPIS, "natCreditoEstPIS")
  TARV_TEXTO(CstCOFINS, "cstCOFINS")
  TARV_VALOR(PCOFINS, "pCOFINS")
  TARV_INTEIRO(IdNatReceitaCOFINS, "idNatReceitaCOFINS")
  TARV_TEXTO(NatReceitaCOFINS, "natReceitaCOFINS")
  TARV_TEXTO(NatComtribuicaoEstCOFINS, "natComtribuicaoEstCOFINS")
  TARV_TEXTO(NatCreditoEstCOFINS, "natCreditoEstCOFINS")
  TARV_TEXTO(CstIPI, "cstIPI")
  TARV_VALOR(PIPI, "pIPI")

#undef TARV_TEXTO
#undef TARV_INTEIRO
#undef TARV_VALOR
};

}  // namespace Dto::Impostos
