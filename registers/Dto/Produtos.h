#pragma once
// TProdutosDto: the row of table "produtos" as a record object: one column
// per table column, loaded, listed and saved through the generic business
// object (Blo/Produtos.h adds the product's stock to every read).
//
// Every amount keeps the decimals of its table column (prices and costs 3,
// weights and minimum stock 4, percentages 2), so that a product read and
// saved again, duplicated or registered from a supplier's lines keeps its
// figures.  "nome" is cut to the column's 50 characters.

#include "core/uDTO.h"

namespace Dto::Produtos {

class TProdutosDto : public TDto {
 public:
  QString GetTableName() const override;

#define TARV_TEXTO(P, C) \
  TStringField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, QString(), -1};
#define TARV_INTEIRO(P, C) TIntegerField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, 0};
#define TARV_VALOR(P, C, D) \
  TCurrencyField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, Currency(), D};
#define TARV_DATA(P, C) \
  TDateField P{Column(QStringLiteral(#P)), QStringLiteral(C), QString(), TKeyField::Normal, CampoUtil::DiaZero()};

  TInt64Field IdProduto{Column(QStringLiteral("IdProduto")), QStringLiteral("idProduto"), QStringLiteral("ID"),
                        TKeyField::AutoInc, 0};
  TARV_INTEIRO(IdgrupoProduto, "idgrupoProduto")
  TARV_INTEIRO(IdCnae, "idCnae")
  TARV_TEXTO(CodServico, "codServico")
  TARV_INTEIRO(CodFortes, "codFortes")
  TARV_TEXTO(Status, "status")
  TARV_TEXTO(Ncm, "ncm")
  TARV_TEXTO(Cest, "cest")
  TARV_DATA(DtCadastro, "dtCadastro")
  TARV_DATA(DtAtualizacao, "dtAtualizacao")
  TStringField Nome{Column(QStringLiteral("Nome")), QStringLiteral("nome"), QString(), TKeyField::Normal, QString(), 50};
  TARV_TEXTO(Descricao, "descricao")
  TARV_TEXTO(Referencia, "referencia")
  TARV_TEXTO(Un, "un")
  TARV_TEXTO(CodBarras, "codBarras")
  TARV_TEXTO(Localizacao, "localizacao")
  TARV_VALOR(EstoqueMin, "estoqueMin", 4)
  // the stock of the product, read from produtos_estoque and never written
  TCurrencyField EstoqueTotal{Column(QStringLiteral("EstoqueTotal")), QStringLiteral("estoque"), QString(),
                              TKeyField::ForeignField, Currency(), 3};
  TARV_INTEIRO(IdOperador, "idOperador")
  TARV_TEXTO(TpManufatura, "tpManufatura")
  TARV_TEXTO(IAT, "iAT")
  TARV_VALOR(PesoLiquido, "pesoLiquido", 4)
  TARV_VALOR(PesoBruto, "pesoBruto", 4)
  TARV_TEXTO(CstICMSEnt, "cstICMSEnt")
  TARV_VALOR(PRedICMSEnt, "pRedICMSEnt", 2)
  TARV_VALOR(PICMSEnt, "pICMSEnt", 2)
  TARV_VALOR(PAgrICMSSTEnt, "pAgrICMSSTEnt", 2)
  TARV_VALOR(PRedICMSSTEnt, "pRedICMSSTEnt", 2)
  TARV_VALOR(PICMSSTEnt, "pICMSSTEnt", 2)
  TARV_TEXTO(CstPISEnt, "cstPISEnt")
  TARV_VALOR(PPISEnt, "pPISEnt", 2)
  TARV_TEXTO(CstCOFINSEnt, "cstCOFINSEnt")
  TARV_VALOR(PCOFINSEnt, "pCOFINSEnt", 2)
  TARV_TEXTO(CstIPIEnt, "cstIPIEnt")
  TARV_VALOR(PIPIEnt, "pIPIEnt", 2)
  TARV_TEXTO(CodCfop, "codCfop")
  TARV_VALOR(PSN, "pSN", 2)
  TARV_TEXTO(CstICMS, "cstICMS")
  TARV_VALOR(PRedICMS, "pRedICMS", 2)
  TARV_VALOR(PICMS, "pICMS", 2)
  TARV_VALOR(PAgrICMSST, "pAgrICMSST", 2)
  TARV_VALOR(PRedICMSST, "pRedICMSST", 2)
  TARV_VALOR(PICMSST, "pICMSST", 2)
  TARV_TEXTO(CstIPI, "cstIPI")
  TARV_VALOR(PIPI, "pIPI", 2)
  TARV_TEXTO(ExIPI, "exIPI")
  TARV_TEXTO(CstPIS, "cstPIS")
  TARV_VALOR(PPIS, "pPIS", 2)
  TARV_INTEIRO(IdNatReceitaPIS, "idNatReceitaPIS")
  TARV_TEXTO(NatReceitaPIS, "natReceitaPIS")
  TARV_TEXTO(NatComtribuicaoEstPIS, "natComtribuicaoEstPIS")
  TARV_TEXTO(NatCreditoEstPIS, "natCreditoEstPIS")
  TARV_TEXTO(CstCOFINS, "cstCOFINS")
  TARV_VALOR(PCOFINS, "pCOFINS", 2)
  TARV_INTEIRO(IdNatReceitaCOFINS, "idNatReceitaCOFINS")
  TARV_TEXTO(NatReceitaCOFINS, "natReceitaCOFINS")
  TARV_TEXTO(NatComtribuicaoEstCOFINS, "natComtribuicaoEstCOFINS")
  TARV_TEXTO(NatCreditoEstCOFINS, "natCreditoEstCOFINS")
  TARV_INTEIRO(QtdeDiasVenc, "qtdeDiasVenc")
  TARV_TEXTO(CargaBalanca, "cargaBalanca")
  TARV_VALOR(ValCompra, "valCompra", 3)
  TARV_VALOR(PDescontoComp, "pDescontoComp", 2)
  TARV_VALOR(PImpCompra, "pImpCompra", 2)
  TARV_VALOR(PImpVenda, "pImpVenda", 2)
  TARV_VALOR(PFrete, "pFrete", 2)
  TARV_VALOR(PSeguro, "pSeguro", 2)
  TARV_VALOR(POutrDesp, "pOutrDesp", 2)
  TARV_VALOR(PAgregacao, "pAgregacao", 2)
  TARV_VALOR(ValAquisicao, "valAquisicao", 3)
  TARV_VALOR(PComissao, "pComissao", 2)
  TARV_VALOR(PCusto, "pCusto", 2)
  TARV_VALOR(Custo, "custo", 3)
  TARV_VALOR(PLucro, "pLucro", 3)
  TARV_VALOR(ValVenda, "valVenda", 3)
  TARV_TEXTO(ControleNumSerie, "controleNumSerie")
  TARV_TEXTO(Automatico, "automatico")
  TARV_TEXTO(Comb_CODIF, "comb_CODIF")
  TARV_TEXTO(Comb_cProdANP, "comb_cProdANP")
  TARV_TEXTO(CodAliquota, "codAliquota")

#undef TARV_TEXTO
#undef TARV_INTEIRO
#undef TARV_VALOR
#undef TARV_DATA
};

}  // namespace Dto::Produtos
