#pragma once
// TItemMovimentacaoDto: one line of a fiscal movement in memory (table itens),
// with its CFOP, tax codes, bases, rates and values, the import, vehicle,
// medicine and fuel data of the NF-e layout; Nome and Un are the product's
// and are not stored with the line.  TListaItemMovimentacao: the owning list
// of a movement's lines in line order.
//
// Amounts, rates, quantities and weights are Currency (10 % is 10.0000).

#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

class TItemMovimentacaoDto {
 public:
  // Cancelado "N", everything else empty or zero.
  void Clear() { *this = TItemMovimentacaoDto(); }
  std::unique_ptr<TItemMovimentacaoDto> Clone() const { return std::make_unique<TItemMovimentacaoDto>(*this); }
  // Qtde × ValUn to two decimals (truncated for fuel, Tipo "C" in any case;
  // ABNT-rounded otherwise), less the discount, plus the surcharge, rounded
  // to two decimals by the ABNT rule.
  Currency GetTotal() const;

  Currency BcCofins;
  Currency BcIcms;
  Currency BcIcmsSt;
  Currency BcIpi;
  Currency BcPis;
  QString Cancelado = QStringLiteral("N");  // "N" counts, "S" cancelled
  QString CodCfop;
  QString CstCofins;
  QString CstIcms;
  QString CstIpi;
  QString CstPis;
  std::int32_t IdEstoque = 0;
  std::int32_t IdItem = 0;  // line number inside the movement
  std::int64_t IdMovimentacao = 0;
  std::int64_t IdProduto = 0;
  QString InfAdicionais;
  QDate MedDFab;
  QDate MedDVal;
  QString MedNLote;
  Currency MedQLote;
  Currency MedVPmc;
  QString Nome;  // the product's name (from produtos)
  std::int32_t Orig = 0;
  Currency PAgrIcmsSt;
  Currency PCofins;
  Currency PesoBruto;
  Currency PesoLiquido;
  Currency PIcms;
  Currency PIcmsSt;
  Currency PIpi;
  Currency PPis;
  Currency PRedicms;
  Currency PRedicmsSt;
  Currency Qtde;
  Currency QtdedeVolvida;
  Currency Subtotal;
  QString Tipo;  // kind of the product's group: "P", "S", "V", "M", "C" fuel, "G", "D"
  QString Un;    // the product's unit (from produtos)
  Currency ValAcrescimo;  // column valAcrecimo
  Currency ValDesconto;
  Currency ValFrete;
  Currency ValOutrasDespesas;
  Currency ValSeguro;
  Currency ValUn;
  Currency VCofins;
  QString VeicChassi;
  std::int32_t VeicTpOperacao = 0;
  std::int32_t VeicAnoFabricacao = 0;
  std::int32_t VeicAnoModelo = 0;
  std::int32_t VeicCilindrada = 0;
  Currency VeicCmt;
  std::int32_t VeicCodMarcaModelo = 0;
  QString VeicCodCor;
  std::int32_t VeicCorDenatran = 0;
  QString VeicDesccor;
  Currency VeicDistEntreEixos;
  std::int32_t VeicEspecieVeiculo = 0;
  std::int32_t VeicLotacao = 0;
  QString VeicNumMotor;
  QString VeicNumSerie;
  std::int32_t VeicPotencia = 0;
  QString VeicTpPintura;
  std::int32_t VeicTpVeiculo = 0;
  std::int32_t VeicTpCombustivel = 0;
  Currency VIcms;
  Currency VIcmsSt;
  Currency VIpi;
  Currency VPis;
  std::int32_t nAdicao = 0;
  std::int32_t nSeqAdic = 0;
  QString cFabricante;
  Currency PFCPUFDest;
  Currency PICMSUFDest;
  Currency bcII;
  Currency vDespAdu;
  Currency vII;
  Currency vIOF;
  QString Comb_CODIF;
  QString Comb_cProdANP;
  QString CodAliquota;
};

class TListaItemMovimentacao : public TListaDto<TItemMovimentacaoDto> {
 public:
  // The first line whose IdItem equals the value (a number or a numeric
  // text); none otherwise.
  TItemMovimentacaoDto* Find(const QVariant& idItem) const {
    return FindPorNumero(idItem, [](const TItemMovimentacaoDto& i) { return i.IdItem; });
  }
  std::unique_ptr<TListaItemMovimentacao> Clone() const { return CloneDe(this); }
};
