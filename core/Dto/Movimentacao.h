#pragma once
// TMovimentacaoDto: the record of table "movimentacao", the fiscal movement:
// one row per fiscal or stock document (NF-e, NFC-e, CF-e, coupon,
// adjustment, transfer and the other kinds of UConstantes) with its party,
// totals, taxes, transport and import data.  The columns store the codes;
// what they mean for each document is told where the documents are built.

#include "core/uDTO.h"

namespace Dto::Movimentacao {

// The movement code of the other folders talks about the columns in these
// terms; the record itself stores codes.  TModoMov and TTipoNota have
// namesakes with prefixed members in UConstantes: different types, always
// named with their unit.
enum class TFinNFe { Sem, Normal, Complementar, Ajuste, Devolucao };
enum class TModoMov { Sem, Entrada, Saida };
enum class TSituacaoMov { Montando, Aprovada, Emitida, Cancelada, Rasurada };
enum class TTipoNota { Sem, Ajuste, Avaria, CF, CMP, CNF, NF1, NFe, NFVC, SUC, Trans, VB, Producao, NFCe, CFe };

class TMovimentacaoDto : public TDto {
 public:
  QString GetTableName() const override;

  // Unless said otherwise: key kind Normal, no caption (not shown in grids),
  // default empty text, 0 or day zero, texts without width, amounts with 2
  // decimals.
  TInt64Field IdMovimentacao{Column(QStringLiteral("IdMovimentacao")), QStringLiteral("idMovimentacao"),
                             QStringLiteral("ID"), TKeyField::AutoInc, 0};
  // sale the movement comes from
  TInt64Field IdVenda{Column(QStringLiteral("IdVenda")), QStringLiteral("idVenda"), QString(), TKeyField::Normal, 0};
  // request the movement comes from
  TInt64Field IdSolicitacao{Column(QStringLiteral("IdSolicitacao")), QStringLiteral("idSolicitacao"), QString(),
                            TKeyField::Normal, 0};
  // unique identifier of the movement
  TStringField UuId{
      Column(QStringLiteral("UuId")), QStringLiteral("uuId"), QString(), TKeyField::Normal, QString(), -1};
  // manufacturing number of the fiscal printer
  TStringField NumFabricacao{Column(QStringLiteral("NumFabricacao")),
                             QStringLiteral("numFabricacao"),
                             QString(),
                             TKeyField::Normal,
                             QString(),
                             -1};
  // situation code (see UConstantes)
  TStringField StMov{Column(QStringLiteral("StMov")),
                     QStringLiteral("stMov"),
                     QStringLiteral("Situação"),
                     TKeyField::Normal,
                     QStringLiteral("M"),
                     3};
  // document kind code (see UConstantes)
  TStringField TpNota{
      Column(QStringLiteral("TpNota")), QStringLiteral("tpNota"), QString(), TKeyField::Normal, QString(), -1};
  // direction code (see UConstantes)
  TStringField ModoMov{
      Column(QStringLiteral("ModoMov")), QStringLiteral("modoMov"), QString(), TKeyField::Normal, QString(), -1};
  // movement date
  TDateField DtMovimentacao{Column(QStringLiteral("DtMovimentacao")), QStringLiteral("dtMovimentacao"),
                            QStringLiteral("Dt. Movim."), TKeyField::Normal, CampoUtil::DiaZero()};
  // movement time
  TTimeField HrMovimentacao{Column(QStringLiteral("HrMovimentacao")), QStringLiteral("hrMovimentacao"), QString(),
                            TKeyField::Normal, CampoUtil::HoraZero()};
  // emission type
  TStringField TpEmissao{
      Column(QStringLiteral("TpEmissao")), QStringLiteral("tpEmissao"), QString(), TKeyField::Normal, QString(), -1};
  // emission date
  TDateField DtEmissao{Column(QStringLiteral("DtEmissao")), QStringLiteral("dtEmissao"), QString(), TKeyField::Normal,
                       CampoUtil::DiaZero()};
  // emission time
  TTimeField HrEmissao{Column(QStringLiteral("HrEmissao")), QStringLiteral("hrEmissao"), QString(), TKeyField::Normal,
                       CampoUtil::HoraZero()};
  // document number
  TIntegerField NumNF{Column(QStringLiteral("NumNF")), QStringLiteral("numNF"), QString(), TKeyField::Normal, 0};
  // state registration of the tax substitute
  TStringField Iest{
      Column(QStringLiteral("Iest")), QStringLiteral("iest"), QString(), TKeyField::Normal, QString(), -1};
  // customer or supplier
  TIntegerField IdPessoa{Column(QStringLiteral("IdPessoa")), QStringLiteral("idPessoa"), QString(), TKeyField::Normal,
                         0};
  // party's CPF or CNPJ
  TStringField CpfCnpj{
      Column(QStringLiteral("CpfCnpj")), QStringLiteral("cpfCnpj"), QString(), TKeyField::Normal, QString(), -1};
  // party's RG or state registration
  TStringField RgIe{
      Column(QStringLiteral("RgIe")), QStringLiteral("rgIe"), QString(), TKeyField::Normal, QString(), -1};
  // party's name
  TStringField NomePessoa{
      Column(QStringLiteral("NomePessoa")), QStringLiteral("nomePessoa"), QString(), TKeyField::Normal, QString(), -1};
  // party's city code
  TStringField Codcidade{
      Column(QStringLiteral("Codcidade")), QStringLiteral("codcidade"), QString(), TKeyField::Normal, QString(), -1};
  // party's country code
  TStringField CodPais{
      Column(QStringLiteral("CodPais")), QStringLiteral("codPais"), QString(), TKeyField::Normal, QString(), -1};
  // party's state
  TStringField Uf{Column(QStringLiteral("Uf")), QStringLiteral("uf"), QString(), TKeyField::Normal, QString(), -1};
  // party's city
  TStringField Cidade{
      Column(QStringLiteral("Cidade")), QStringLiteral("cidade"), QString(), TKeyField::Normal, QString(), -1};
  // district
  TStringField Bairro{
      Column(QStringLiteral("Bairro")), QStringLiteral("bairro"), QString(), TKeyField::Normal, QString(), -1};
  // street
  TStringField Logradouro{
      Column(QStringLiteral("Logradouro")), QStringLiteral("logradouro"), QString(), TKeyField::Normal, QString(), -1};
  // house number
  TStringField Numero{
      Column(QStringLiteral("Numero")), QStringLiteral("numero"), QString(), TKeyField::Normal, QString(), -1};
  // address complement
  TStringField Complemento{Column(QStringLiteral("Complemento")),
                           QStringLiteral("complemento"),
                           QString(),
                           TKeyField::Normal,
                           QString(),
                           -1};
  // postal code
  TStringField Cep{Column(QStringLiteral("Cep")), QStringLiteral("cep"), QString(), TKeyField::Normal, QString(), -1};
  // telephone
  TStringField Telefone{
      Column(QStringLiteral("Telefone")), QStringLiteral("telefone"), QString(), TKeyField::Normal, QString(), -1};
  // e-mail address (property and column spelled so)
  TStringField Emial{
      Column(QStringLiteral("Emial")), QStringLiteral("emial"), QString(), TKeyField::Normal, QString(), -1};
  // gross total
  TCurrencyField TotalBruto{
      Column(QStringLiteral("TotalBruto")), QStringLiteral("totalBruto"), QString(), TKeyField::Normal, Currency(), 2};
  // surcharge
  TCurrencyField ValAcrecimo{Column(QStringLiteral("ValAcrecimo")),
                             QStringLiteral("valAcrecimo"),
                             QString(),
                             TKeyField::Normal,
                             Currency(),
                             2};
  // discount
  TCurrencyField ValDesconto{Column(QStringLiteral("ValDesconto")),
                             QStringLiteral("valDesconto"),
                             QString(),
                             TKeyField::Normal,
                             Currency(),
                             2};
  // other expenses
  TCurrencyField ValOutrasDespesas{Column(QStringLiteral("ValOutrasDespesas")),
                                   QStringLiteral("valOutrasDespesas"),
                                   QString(),
                                   TKeyField::Normal,
                                   Currency(),
                                   2};
  // freight
  TCurrencyField ValFrete{
      Column(QStringLiteral("ValFrete")), QStringLiteral("valFrete"), QString(), TKeyField::Normal, Currency(), 2};
  // insurance
  TCurrencyField ValSeguro{
      Column(QStringLiteral("ValSeguro")), QStringLiteral("valSeguro"), QString(), TKeyField::Normal, Currency(), 2};
  // ICMS base
  TCurrencyField BcICMS{
      Column(QStringLiteral("BcICMS")), QStringLiteral("bcICMS"), QString(), TKeyField::Normal, Currency(), 2};
  // ICMS value
  TCurrencyField ValICMS{
      Column(QStringLiteral("ValICMS")), QStringLiteral("valICMS"), QString(), TKeyField::Normal, Currency(), 2};
  // whether ICMS ST is added (text flag)
  TStringField SomaICMSST{
      Column(QStringLiteral("SomaICMSST")), QStringLiteral("somaICMSST"), QString(), TKeyField::Normal, QString(), -1};
  // ICMS ST base
  TCurrencyField BcICMSST{
      Column(QStringLiteral("BcICMSST")), QStringLiteral("bcICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  // ICMS ST value
  TCurrencyField ValICMSST{
      Column(QStringLiteral("ValICMSST")), QStringLiteral("valICMSST"), QString(), TKeyField::Normal, Currency(), 2};
  // PIS value
  TCurrencyField ValPIS{
      Column(QStringLiteral("ValPIS")), QStringLiteral("valPIS"), QString(), TKeyField::Normal, Currency(), 2};
  // COFINS value
  TCurrencyField ValCOFINS{
      Column(QStringLiteral("ValCOFINS")), QStringLiteral("valCOFINS"), QString(), TKeyField::Normal, Currency(), 2};
  // IPI value
  TCurrencyField ValIPI{
      Column(QStringLiteral("ValIPI")), QStringLiteral("valIPI"), QString(), TKeyField::Normal, Currency(), 2};
  // import tax value
  TCurrencyField ValII{
      Column(QStringLiteral("ValII")), QStringLiteral("valII"), QString(), TKeyField::Normal, Currency(), 2};
  // net total
  TCurrencyField TotalLiquido{Column(QStringLiteral("TotalLiquido")),
                              QStringLiteral("totalLiquido"),
                              QString(),
                              TKeyField::Normal,
                              Currency(),
                              2};
  // nature of operation
  TIntegerField IdNatOp{Column(QStringLiteral("IdNatOp")), QStringLiteral("idNatOp"), QString(), TKeyField::Normal, 0};
  // AIDF (printing authorisation) row
  TIntegerField IdAidf{Column(QStringLiteral("IdAidf")), QStringLiteral("idAidf"), QString(), TKeyField::Normal, 0};
  // document species
  TStringField Especie{
      Column(QStringLiteral("Especie")), QStringLiteral("especie"), QString(), TKeyField::Normal, QString(), -1};
  // series
  TStringField Serie{
      Column(QStringLiteral("Serie")), QStringLiteral("serie"), QString(), TKeyField::Normal, QString(), -1};
  // AIDF number
  TStringField Aidf{
      Column(QStringLiteral("Aidf")), QStringLiteral("aidf"), QString(), TKeyField::Normal, QString(), -1};
  // own document or third party's (text flag)
  TStringField DocProprio{
      Column(QStringLiteral("DocProprio")), QStringLiteral("docProprio"), QString(), TKeyField::Normal, QString(), -1};
  // 44-digit access key
  TStringField ChaveNFe{
      Column(QStringLiteral("ChaveNFe")), QStringLiteral("chaveNFe"), QString(), TKeyField::Normal, QString(), -1};
  // cancellation reason
  TStringField MotivoCancelamento{Column(QStringLiteral("MotivoCancelamento")),
                                  QStringLiteral("motivoCancelamento"),
                                  QString(),
                                  TKeyField::Normal,
                                  QString(),
                                  -1};
  // carrier
  TIntegerField IdTransportador{Column(QStringLiteral("IdTransportador")), QStringLiteral("idTransportador"), QString(),
                                TKeyField::Normal, 0};
  // freight mode
  TIntegerField ModFrete{Column(QStringLiteral("ModFrete")), QStringLiteral("modFrete"), QString(), TKeyField::Normal,
                         0};
  // number of packages
  TIntegerField QtdeVolumes{Column(QStringLiteral("QtdeVolumes")), QStringLiteral("qtdeVolumes"), QString(),
                            TKeyField::Normal, 0};
  // kind of packages
  TStringField EspecieVolumes{Column(QStringLiteral("EspecieVolumes")),
                              QStringLiteral("especieVolumes"),
                              QString(),
                              TKeyField::Normal,
                              QString(),
                              -1};
  // brand of packages
  TStringField MarcaVolumes{Column(QStringLiteral("MarcaVolumes")),
                            QStringLiteral("marcaVolumes"),
                            QString(),
                            TKeyField::Normal,
                            QString(),
                            -1};
  // numbering of packages
  TStringField NumeracaoVolumes{Column(QStringLiteral("NumeracaoVolumes")),
                                QStringLiteral("numeracaoVolumes"),
                                QString(),
                                TKeyField::Normal,
                                QString(),
                                -1};
  // net weight (2 decimals)
  TCurrencyField PesoL{
      Column(QStringLiteral("PesoL")), QStringLiteral("pesoL"), QString(), TKeyField::Normal, Currency(), 2};
  // gross weight (2 decimals)
  TCurrencyField PesoB{
      Column(QStringLiteral("PesoB")), QStringLiteral("pesoB"), QString(), TKeyField::Normal, Currency(), 2};
  // additional information for the tax authority
  TStringField InfAdFisco{
      Column(QStringLiteral("InfAdFisco")), QStringLiteral("infAdFisco"), QString(), TKeyField::Normal, QString(), -1};
  // complementary information
  TStringField InfCpl{
      Column(QStringLiteral("InfCpl")), QStringLiteral("infCpl"), QString(), TKeyField::Normal, QString(), -1};
  // carrier's address
  TStringField EnderecoTransp{Column(QStringLiteral("EnderecoTransp")),
                              QStringLiteral("enderecoTransp"),
                              QString(),
                              TKeyField::Normal,
                              QString(),
                              -1};
  // carrier's city
  TStringField CidadeTransp{Column(QStringLiteral("CidadeTransp")),
                            QStringLiteral("cidadeTransp"),
                            QString(),
                            TKeyField::Normal,
                            QString(),
                            -1};
  // carrier's state
  TStringField UfTransp{
      Column(QStringLiteral("UfTransp")), QStringLiteral("ufTransp"), QString(), TKeyField::Normal, QString(), -1};
  // purpose of the NF-e
  TIntegerField FinNFe{Column(QStringLiteral("FinNFe")), QStringLiteral("finNFe"), QString(), TKeyField::Normal, 0};
  // vehicle plate
  TStringField PlacaVeicTransp{Column(QStringLiteral("PlacaVeicTransp")),
                               QStringLiteral("placaVeicTransp"),
                               QString(),
                               TKeyField::Normal,
                               QString(),
                               -1};
  // vehicle's state
  TStringField UfVeicTrans{Column(QStringLiteral("UfVeicTrans")),
                           QStringLiteral("ufVeicTrans"),
                           QString(),
                           TKeyField::Normal,
                           QString(),
                           -1};
  // carrier's RNTC registration
  TStringField RNTC{
      Column(QStringLiteral("RNTC")), QStringLiteral("rNTC"), QString(), TKeyField::Normal, QString(), -1};
  // operator who made the movement
  TIntegerField IdOperador{Column(QStringLiteral("IdOperador")), QStringLiteral("idOperador"), QString(),
                           TKeyField::Normal, 0};
  // read with the row, never written
  TStringField NomeOperador{Column(QStringLiteral("NomeOperador")),
                            QStringLiteral("NomeOperador"),
                            QStringLiteral("Responsável"),
                            TKeyField::ForeignField,
                            QString(),
                            30};
  // number of the correction letter
  TIntegerField NumCCe{Column(QStringLiteral("NumCCe")), QStringLiteral("numCCe"), QString(), TKeyField::Normal, 0};
  // text of the correction letter
  TStringField TextoCCe{
      Column(QStringLiteral("TextoCCe")), QStringLiteral("textoCCe"), QString(), TKeyField::Normal, QString(), -1};
  // import declaration number
  TStringField NDI{Column(QStringLiteral("NDI")), QStringLiteral("nDI"), QString(), TKeyField::Normal, QString(), -1};
  // import declaration date
  TDateField DDI{Column(QStringLiteral("DDI")), QStringLiteral("dDI"), QString(), TKeyField::Normal,
                 CampoUtil::DiaZero()};
  // customs clearance place
  TStringField XLocDesemb{
      Column(QStringLiteral("XLocDesemb")), QStringLiteral("xLocDesemb"), QString(), TKeyField::Normal, QString(), -1};
  // customs clearance state
  TStringField UFDesemb{
      Column(QStringLiteral("UFDesemb")), QStringLiteral("uFDesemb"), QString(), TKeyField::Normal, QString(), -1};
  // customs clearance date
  TDateField DDesemb{Column(QStringLiteral("DDesemb")), QStringLiteral("dDesemb"), QString(), TKeyField::Normal,
                     CampoUtil::DiaZero()};
  // international transport route
  TStringField TpViaTransp{Column(QStringLiteral("TpViaTransp")),
                           QStringLiteral("tpViaTransp"),
                           QString(),
                           TKeyField::Normal,
                           QString(),
                           -1};
  // AFRMM value
  TCurrencyField VAFRMM{
      Column(QStringLiteral("VAFRMM")), QStringLiteral("vAFRMM"), QString(), TKeyField::Normal, Currency(), 2};
  // import intermediation form
  TStringField TpIntermedio{Column(QStringLiteral("TpIntermedio")),
                            QStringLiteral("tpIntermedio"),
                            QString(),
                            TKeyField::Normal,
                            QString(),
                            -1};
  // fiscal printer
  TInt64Field IdEcf{Column(QStringLiteral("IdEcf")), QStringLiteral("idEcf"), QString(), TKeyField::Normal, 0};
  // fiscal coupon counter
  TIntegerField CCF{Column(QStringLiteral("CCF")), QStringLiteral("CCF"), QString(), TKeyField::Normal, 0};
};

}  // namespace Dto::Movimentacao
