/*
 * Maps a movement item to its database row by declaring one field object per column, each built in
 * place with its names, caption, key kind and initial value. Code that holds the record as a TDto
 * gets the table from GetTableName, while the columns are described by the fields themselves. The
 * fields run from identification and amounts through taxes and import data to groups for vehicles,
 * medicines and fuels, all in the same flat row. Nothing here calculates or validates: a total or
 * a tax value is simply what the caller stored.
 */
#pragma once
// TItensDto (unit Dto.Item): the record of table "itens", one line of a
// fiscal movement, for the generic business object (Blo.Item); the product's
// name and unit come with it as foreign columns.  Amounts keep 2 decimals.

#include "core/uDTO.h"

namespace Dto::Item {

// The initialisers run in declaration order once the TDto part is built, so moving a field changes
// the order in which Column receives the names. Each field repeats its identifier as text beside
// the column name, and the compiler checks neither string: a rename has to be made in all the
// places by hand.
class TItensDto : public TDto {
 public:
  // Overrides the base's virtual, so code that knows only TDto still gets this table; the text
  // must match the database's table name.
  QString GetTableName() const override;

  // The only AutoInc field, and so the one that identifies the row; the other ids are declared
  // Normal and carry values that the caller supplies.
  TInt64Field IdMovimentacaoItem{Column(QStringLiteral("IdMovimentacaoItem")), QStringLiteral("idMovimentacaoItem"), QString(), TKeyField::AutoInc, 0};
  // Links the item to its movement. It is 64-bit like the key above, while IdItem and IdEstoque
  // use the narrower integer field.
  TInt64Field IdMovimentacao{Column(QStringLiteral("IdMovimentacao")), QStringLiteral("idMovimentacao"), QString(), TKeyField::Normal, 0};
  // One of the five fields with a caption (Item, Id Prod., Produto, UN, Qtde.); the others pass an
  // empty one.
  TIntegerField IdItem{Column(QStringLiteral("IdItem")), QStringLiteral("idItem"), QStringLiteral("Item"), TKeyField::Normal, 0};
  TIntegerField IdEstoque{Column(QStringLiteral("IdEstoque")), QStringLiteral("idEstoque"), QString(), TKeyField::Normal, 0};
  TStringField Tipo{Column(QStringLiteral("Tipo")), QStringLiteral("tipo"), QString(), TKeyField::Normal, QString(), -1};
  TInt64Field IdProduto{Column(QStringLiteral("IdProduto")), QStringLiteral("idProduto"), QStringLiteral("Id Prod."), TKeyField::Normal, 0};
  // ForeignField marks this and Un as values that do not belong to the item's own table; declaring
  // them Normal would treat them as columns of itens. They are also the only text fields with an
  // explicit last argument, 50 and 10, where the others pass -1.
  TStringField Nome{Column(QStringLiteral("Nome")), QStringLiteral("nome"), QStringLiteral("Produto"), TKeyField::ForeignField, QString(), 50};
  TStringField Un{Column(QStringLiteral("Un")), QStringLiteral("un"), QStringLiteral("UN"), TKeyField::ForeignField, QString(), 10};
  // The decimals argument of 2 applies to quantities, weights and percentages as well as to money,
  // since they all share the currency field type.
  TCurrencyField Qtde{Column(QStringLiteral("Qtde")), QStringLiteral("qtde"), QStringLiteral("Qtde."), TKeyField::Normal, Currency(), 2};
  TCurrencyField ValUn{Column(QStringLiteral("ValUn")), QStringLiteral("valUn"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PesoLiquido{Column(QStringLiteral("PesoLiquido")), QStringLiteral("pesoLiquido"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PesoBruto{Column(QStringLiteral("PesoBruto")), QStringLiteral("pesoBruto"), QString(), TKeyField::Normal, Currency(), 2};
  // Text although CFOP codes are numeric: it is a code to be compared and printed, not a number to
  // calculate with.
  TStringField CodCfop{Column(QStringLiteral("CodCfop")), QStringLiteral("codCfop"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField ValAcrecimo{Column(QStringLiteral("ValAcrecimo")), QStringLiteral("valAcrecimo"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField ValDesconto{Column(QStringLiteral("ValDesconto")), QStringLiteral("valDesconto"), QString(), TKeyField::Normal, Currency(), 2};
  // Stored, not derived: changing Qtde, ValUn or ValDesconto leaves this untouched, so whoever
  // edits those must set it again.
  TCurrencyField SubTotal{Column(QStringLiteral("SubTotal")), QStringLiteral("subTotal"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField ValFrete{Column(QStringLiteral("ValFrete")), QStringLiteral("valFrete"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField ValSeguro{Column(QStringLiteral("ValSeguro")), QStringLiteral("valSeguro"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField ValOutrasDespesas{Column(QStringLiteral("ValOutrasDespesas")), QStringLiteral("valOutrasDespesas"), QString(), TKeyField::Normal, Currency(), 2};
  // The initial 0 is also a valid origin code in the NF-e (national goods), so an item never
  // filled in reads the same as a national one.
  TIntegerField Orig{Column(QStringLiteral("Orig")), QStringLiteral("orig"), QString(), TKeyField::Normal, 0};
  // CST codes are text because leading zeros count: "00" held as an integer would become 0 and
  // lose its two-digit form.
  TStringField CstICMS{Column(QStringLiteral("CstICMS")), QStringLiteral("cstICMS"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField PRedICMS{Column(QStringLiteral("PRedICMS")), QStringLiteral("pRedICMS"), QString(), TKeyField::Normal, Currency(), 2};
  // Base, rate and value are three independent fields. With a base of 200.00 and a rate of 18.00
  // the value is 36.00, but the caller has to store that 36.00 in VICMS; the same holds for the
  // IPI, PIS and COFINS groups below.
  TCurrencyField BcICMS{Column(QStringLiteral("BcICMS")), QStringLiteral("bcICMS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PICMS{Column(QStringLiteral("PICMS")), QStringLiteral("pICMS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VICMS{Column(QStringLiteral("VICMS")), QStringLiteral("vICMS"), QString(), TKeyField::Normal, Currency(), 2};
  TStringField CstIPI{Column(QStringLiteral("CstIPI")), QStringLiteral("cstIPI"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField BcIPI{Column(QStringLiteral("BcIPI")), QStringLiteral("bcIPI"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PIPI{Column(QStringLiteral("PIPI")), QStringLiteral("pIPI"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VIPI{Column(QStringLiteral("VIPI")), QStringLiteral("vIPI"), QString(), TKeyField::Normal, Currency(), 2};
  // Import tax has a base, customs expenses, the tax and the IOF, but no rate field, so the rate
  // cannot be read back from the row directly.
  TCurrencyField BcII{Column(QStringLiteral("BcII")), QStringLiteral("bcII"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VDespAdu{Column(QStringLiteral("VDespAdu")), QStringLiteral("vDespAdu"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VII{Column(QStringLiteral("VII")), QStringLiteral("vII"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VIOF{Column(QStringLiteral("VIOF")), QStringLiteral("vIOF"), QString(), TKeyField::Normal, Currency(), 2};
  // The substitution group mirrors the ICMS one with its own reduction, base, rate and value, and
  // adds this percentage; keep the ST fields apart from their namesakes without the suffix.
  TCurrencyField PAgrICMSST{Column(QStringLiteral("PAgrICMSST")), QStringLiteral("pAgrICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PRedICMSST{Column(QStringLiteral("PRedICMSST")), QStringLiteral("pRedICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField BcICMSST{Column(QStringLiteral("BcICMSST")), QStringLiteral("bcICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PICMSST{Column(QStringLiteral("PICMSST")), QStringLiteral("pICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VICMSST{Column(QStringLiteral("VICMSST")), QStringLiteral("vICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  TStringField CstPIS{Column(QStringLiteral("CstPIS")), QStringLiteral("cstPIS"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField BcPIS{Column(QStringLiteral("BcPIS")), QStringLiteral("bcPIS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PPIS{Column(QStringLiteral("PPIS")), QStringLiteral("pPIS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VPIS{Column(QStringLiteral("VPIS")), QStringLiteral("vPIS"), QString(), TKeyField::Normal, Currency(), 2};
  TStringField CstCOFINS{Column(QStringLiteral("CstCOFINS")), QStringLiteral("cstCOFINS"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField BcCOFINS{Column(QStringLiteral("BcCOFINS")), QStringLiteral("bcCOFINS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PCOFINS{Column(QStringLiteral("PCOFINS")), QStringLiteral("pCOFINS"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VCOFINS{Column(QStringLiteral("VCOFINS")), QStringLiteral("vCOFINS"), QString(), TKeyField::Normal, Currency(), 2};
  // Only percentages are kept for the destination state; no base or value field goes with these
  // two.
  TCurrencyField PFCPUFDest{Column(QStringLiteral("PFCPUFDest")), QStringLiteral("pFCPUFDest"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField PICMSUFDest{Column(QStringLiteral("PICMSUFDest")), QStringLiteral("pICMSUFDest"), QString(), TKeyField::Normal, Currency(), 2};
  TIntegerField NAdicao{Column(QStringLiteral("NAdicao")), QStringLiteral("nAdicao"), QString(), TKeyField::Normal, 0};
  TIntegerField NSeqAdic{Column(QStringLiteral("NSeqAdic")), QStringLiteral("nSeqAdic"), QString(), TKeyField::Normal, 0};
  TStringField CFabricante{Column(QStringLiteral("CFabricante")), QStringLiteral("cFabricante"), QString(), TKeyField::Normal, QString(), -1};
  // From here the column names change pattern: the group prefix gets an underscore and the next
  // letter is usually lower case, as in veic_tpOperacao. CombCODIF maps to comb_CODIF with its
  // capital, so copy the name from the table, not from a rule.
  TIntegerField VeicTpOperacao{Column(QStringLiteral("VeicTpOperacao")), QStringLiteral("veic_tpOperacao"), QString(), TKeyField::Normal, 0};
  // A chassis number mixes letters and digits, hence text; the serial and engine numbers below are
  // text too.
  TStringField VeicChassi{Column(QStringLiteral("VeicChassi")), QStringLiteral("veic_chassi"), QString(), TKeyField::Normal, QString(), -1};
  TStringField VeicCodCor{Column(QStringLiteral("VeicCodCor")), QStringLiteral("veic_codCor"), QString(), TKeyField::Normal, QString(), -1};
  TStringField VeicDescCor{Column(QStringLiteral("VeicDescCor")), QStringLiteral("veic_descCor"), QString(), TKeyField::Normal, QString(), -1};
  TStringField VeicNumSerie{Column(QStringLiteral("VeicNumSerie")), QStringLiteral("veic_numSerie"), QString(), TKeyField::Normal, QString(), -1};
  TStringField VeicNumMotor{Column(QStringLiteral("VeicNumMotor")), QStringLiteral("veic_numMotor"), QString(), TKeyField::Normal, QString(), -1};
  TStringField VeicTpPintura{Column(QStringLiteral("VeicTpPintura")), QStringLiteral("veic_tpPintura"), QString(), TKeyField::Normal, QString(), -1};
  TIntegerField VeicPotencia{Column(QStringLiteral("VeicPotencia")), QStringLiteral("veic_potencia"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicCilindrada{Column(QStringLiteral("VeicCilindrada")), QStringLiteral("veic_cilindrada"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicTpCombustivel{Column(QStringLiteral("VeicTpCombustivel")), QStringLiteral("veic_tpCombustivel"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicAnoModelo{Column(QStringLiteral("VeicAnoModelo")), QStringLiteral("veic_anoModelo"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicAnoFabricacao{Column(QStringLiteral("VeicAnoFabricacao")), QStringLiteral("veic_anoFabricacao"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicTpVeiculo{Column(QStringLiteral("VeicTpVeiculo")), QStringLiteral("veic_tpVeiculo"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicEspecieVeiculo{Column(QStringLiteral("VeicEspecieVeiculo")), QStringLiteral("veic_especieVeiculo"), QString(), TKeyField::Normal, 0};
  // A second colour code, numeric and separate from the text VeicCodCor; one cannot stand in for
  // the other.
  TIntegerField VeicCorDENETRAN{Column(QStringLiteral("VeicCorDENETRAN")), QStringLiteral("veic_corDENETRAN"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicLotacao{Column(QStringLiteral("VeicLotacao")), QStringLiteral("veic_lotacao"), QString(), TKeyField::Normal, 0};
  TIntegerField VeicCodMarcaModelo{Column(QStringLiteral("VeicCodMarcaModelo")), QStringLiteral("veic_codMarcaModelo"), QString(), TKeyField::Normal, 0};
  TCurrencyField VeicCmt{Column(QStringLiteral("VeicCmt")), QStringLiteral("veic_cmt"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField VeicDistEntreEixos{Column(QStringLiteral("VeicDistEntreEixos")), QStringLiteral("veic_distEntreEixos"), QString(), TKeyField::Normal, Currency(), 2};
  TStringField MedNLote{Column(QStringLiteral("MedNLote")), QStringLiteral("med_nLote"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField MedQLote{Column(QStringLiteral("MedQLote")), QStringLiteral("med_qLote"), QString(), TKeyField::Normal, Currency(), 2};
  // Dates start at CampoUtil::DiaZero(), so an item that is not a medicine still carries that day
  // here and in MedDVal; code that looks for a missing date has to allow for it.
  TDateField MedDFab{Column(QStringLiteral("MedDFab")), QStringLiteral("med_dFab"), QString(), TKeyField::Normal, CampoUtil::DiaZero()};
  TDateField MedDVal{Column(QStringLiteral("MedDVal")), QStringLiteral("med_dVal"), QString(), TKeyField::Normal, CampoUtil::DiaZero()};
  TCurrencyField MedVPMC{Column(QStringLiteral("MedVPMC")), QStringLiteral("med_vPMC"), QString(), TKeyField::Normal, Currency(), 2};
  TStringField InfAdicionais{Column(QStringLiteral("InfAdicionais")), QStringLiteral("infAdicionais"), QString(), TKeyField::Normal, QString(), -1};
  // The only text field with a non-empty initial value: a new item starts as "N", so code that
  // tests the flag need not treat a fresh record as blank.
  TStringField Cancelado{Column(QStringLiteral("Cancelado")), QStringLiteral("cancelado"), QString(), TKeyField::Normal, QStringLiteral("N"), -1};
  // Held beside Qtde, not subtracted from it here: with Qtde 10.00 and 3.00 returned, the row
  // keeps both figures.
  TCurrencyField QtdeDevolvida{Column(QStringLiteral("QtdeDevolvida")), QStringLiteral("qtdeDevolvida"), QString(), TKeyField::Normal, Currency(), 2};
  TIntegerField IdTanque{Column(QStringLiteral("IdTanque")), QStringLiteral("idTanque"), QString(), TKeyField::Normal, 0};
  TStringField CombCProdANP{Column(QStringLiteral("CombCProdANP")), QStringLiteral("comb_cProdANP"), QString(), TKeyField::Normal, QString(), -1};
  TStringField CombCODIF{Column(QStringLiteral("CombCODIF")), QStringLiteral("comb_CODIF"), QString(), TKeyField::Normal, QString(), -1};
  TCurrencyField CombQTemp{Column(QStringLiteral("CombQTemp")), QStringLiteral("comb_qTemp"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField CombQBCprod{Column(QStringLiteral("CombQBCprod")), QStringLiteral("comb_qBCprod"), QString(), TKeyField::Normal, Currency(), 2};
  // In the NF-e's CIDE group this is an amount per unit, not a percentage: 1000.00 units at 0.10
  // give 100.00 for CombVCIDE, which is stored separately.
  TCurrencyField CombVAliqProd{Column(QStringLiteral("CombVAliqProd")), QStringLiteral("comb_vAliqProd"), QString(), TKeyField::Normal, Currency(), 2};
  TCurrencyField CombVCIDE{Column(QStringLiteral("CombVCIDE")), QStringLiteral("comb_vCIDE"), QString(), TKeyField::Normal, Currency(), 2};
  // Belongs to the item as a whole despite following the fuel group, as its column name without
  // the comb_ prefix shows.
  TStringField CodAliquota{Column(QStringLiteral("CodAliquota")), QStringLiteral("codAliquota"), QString(), TKeyField::Normal, QString(), -1};
};

}  // namespace Dto::Item
