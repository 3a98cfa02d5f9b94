#include "core/Dto/Movimentacao.h"

#include <gtest/gtest.h>

namespace {

using Dto::Movimentacao::TMovimentacaoDto;

// The column table of "movimentacao": property, column, class, key kind,
// caption, width; what the schema and the business object rely on.
const char* const kColunas[] = {
    "IdMovimentacao idMovimentacao Int64 AutoInc ID",
    "IdVenda idVenda Int64",
    "IdSolicitacao idSolicitacao Int64",
    "UuId uuId String",
    "NumFabricacao numFabricacao String",
    "StMov stMov String Normal Situação 3",
    "TpNota tpNota String",
    "ModoMov modoMov String",
    "DtMovimentacao dtMovimentacao Date Normal Dt._Movim.",
    "HrMovimentacao hrMovimentacao Time",
    "TpEmissao tpEmissao String",
    "DtEmissao dtEmissao Date",
    "HrEmissao hrEmissao Time",
    "NumNF numNF Integer",
    "Iest iest String",
    "IdPessoa idPessoa Integer",
    "CpfCnpj cpfCnpj String",
    "RgIe rgIe String",
    "NomePessoa nomePessoa String",
    "Codcidade codcidade String",
    "CodPais codPais String",
    "Uf uf String",
    "Cidade cidade String",
    "Bairro bairro String",
    "Logradouro logradouro String",
    "Numero numero String",
    "Complemento complemento String",
    "Cep cep String",
    "Telefone telefone String",
    "Emial emial String",
    "TotalBruto totalBruto Currency",
    "ValAcrecimo valAcrecimo Currency",
    "ValDesconto valDesconto Currency",
    "ValOutrasDespesas valOutrasDespesas Currency",
    "ValFrete valFrete Currency",
    "ValSeguro valSeguro Currency",
    "BcICMS bcICMS Currency",
    "ValICMS valICMS Currency",
    "SomaICMSST somaICMSST String",
    "BcICMSST bcICMSST Currency",
    "ValICMSST valICMSST Currency",
    "ValPIS valPIS Currency",
    "ValCOFINS valCOFINS Currency",
    "ValIPI valIPI Currency",
    "ValII valII Currency",
    "TotalLiquido totalLiquido Currency",
    "IdNatOp idNatOp Integer",
    "IdAidf idAidf Integer",
    "Especie especie String",
    "Serie serie String",
    "Aidf aidf String",
    "DocProprio docProprio String",
    "ChaveNFe chaveNFe String",
    "MotivoCancelamento motivoCancelamento String",
    "IdTransportador idTransportador Integer",
    "ModFrete modFrete Integer",
    "QtdeVolumes qtdeVolumes Integer",
    "EspecieVolumes especieVolumes String",
    "MarcaVolumes marcaVolumes String",
    "NumeracaoVolumes numeracaoVolumes String",
    "PesoL pesoL Currency",
    "PesoB pesoB Currency",
    "InfAdFisco infAdFisco String",
    "InfCpl infCpl String",
    "EnderecoTransp enderecoTransp String",
    "CidadeTransp cidadeTransp String",
    "UfTransp ufTransp String",
    "FinNFe finNFe Integer",
    "PlacaVeicTransp placaVeicTransp String",
    "UfVeicTrans ufVeicTrans String",
    "RNTC rNTC String",
    "IdOperador idOperador Integer",
    "NomeOperador NomeOperador String ForeignField Responsável 30",
    "NumCCe numCCe Integer",
    "TextoCCe textoCCe String",
    "NDI nDI String",
    "DDI dDI Date",
    "XLocDesemb xLocDesemb String",
    "UFDesemb uFDesemb String",
    "DDesemb dDesemb Date",
    "TpViaTransp tpViaTransp String",
    "VAFRMM vAFRMM Currency",
    "TpIntermedio tpIntermedio String",
    "IdEcf idEcf Int64",
    "CCF CCF Integer",
};

QString TipoDe(TFieldType t) {
  switch (t) {
    case TFieldType::String:
      return QStringLiteral("String");
    case TFieldType::Integer:
      return QStringLiteral("Integer");
    case TFieldType::Int64:
      return QStringLiteral("Int64");
    case TFieldType::Currency:
      return QStringLiteral("Currency");
    case TFieldType::Date:
      return QStringLiteral("Date");
    case TFieldType::Time:
      return QStringLiteral("Time");
    default:
      return QStringLiteral("?");
  }
}

QString ChaveDe(TKeyField k) {
  switch (k) {
    case TKeyField::AutoInc:
      return QStringLiteral("AutoInc");
    case TKeyField::ForeignField:
      return QStringLiteral("ForeignField");
    case TKeyField::Normal:
      return QStringLiteral("Normal");
    default:
      return QStringLiteral("?");
  }
}

TEST(TMovimentacaoDto, ColumnsInOrderWithTheirKindsCaptionsAndWidths) {
  TMovimentacaoDto mov;
  EXPECT_EQ(mov.GetTableName(), QStringLiteral("movimentacao"));
  ASSERT_EQ(mov.Columns().size(), std::size(kColunas));
  for (std::size_t i = 0; i < std::size(kColunas); ++i) {
    const QStringList e = QString::fromUtf8(kColunas[i]).split(QLatin1Char(' '));
    const TDto::TColumn& c = mov.Columns()[i];
    const TBaseField& f = *c.Field;
    SCOPED_TRACE(kColunas[i]);
    EXPECT_EQ(c.PropertyName, e[0]);
    EXPECT_EQ(f.FieldName(), e[1]);
    EXPECT_EQ(TipoDe(f.FieldType()), e[2]);
    EXPECT_EQ(ChaveDe(f.KeyField()), e.value(3, QStringLiteral("Normal")));
    EXPECT_EQ(f.DisplayField(), e.value(4).replace(QLatin1Char('_'), QLatin1Char(' ')));
    if (f.FieldType() == TFieldType::String) {
      EXPECT_EQ(f.MaxSize(), e.value(5, QStringLiteral("-1")).toInt());
    }
    if (f.FieldType() == TFieldType::Currency) {
      EXPECT_EQ(f.QtdeDecimals(), 2);
    }
    EXPECT_EQ(f.IsNull(), f.KeyField() != TKeyField::AutoInc);
  }
}

TEST(TMovimentacaoDto, NewRecordDefaultsCutsAndRounding) {
  TMovimentacaoDto mov;
  EXPECT_EQ(mov.State(), TState::New);
  EXPECT_EQ(mov.StMov.Value(), QStringLiteral("M"));  // held while still null
  EXPECT_TRUE(mov.StMov.IsNull());
  EXPECT_EQ(mov.IdMovimentacao.Value(), 0);
  EXPECT_FALSE(mov.IdMovimentacao.IsNull());
  EXPECT_EQ(mov.DtMovimentacao.GetValueToSQL(), QStringLiteral("'1899-12-30'"));

  mov.StMov.SetValue(QStringLiteral("CANC"));
  EXPECT_EQ(mov.StMov.Value(), QStringLiteral("CAN"));
  mov.ValDesconto.SetValue(Currency::FromString(QStringLiteral("10,005")));
  EXPECT_EQ(mov.ValDesconto.GetValueToSQL(), QStringLiteral("10"));
  mov.ValDesconto.SetValue(Currency::FromString(QStringLiteral("10,015")));
  EXPECT_EQ(mov.ValDesconto.GetValueToSQL(), QStringLiteral("10.02"));
  EXPECT_EQ(mov.State(), TState::Insert);
}

}  // namespace
