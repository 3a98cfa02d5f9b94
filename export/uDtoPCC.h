#pragma once
// One item of a fiscal-printer coupon: the PCC record.

#include "export/UBaseFortes.h"

#include <cstdint>

class TPccDto : public UBaseFortes::TBaseFortesDto {
 public:
  TPccDto();
  // Cancelado: the item was cancelled, or its coupon was.
  explicit TPccDto(bool Cancelado);

  // The PCC line.  A Simples item writes "0" and its CSOSN in the last two
  // fields, a normal-regime one leaves them empty.  Raises EConvertError
  // when the ICMS code (CST A followed by CST B) is not a number.
  QStringList GetRegistros() const override;
  void Clear() override;

  // The company is under the normal regime.
  void EhEmpNormal(bool valor) { bEmpNormal = valor; }
  bool Cancelado() const { return fCancelado; }
  // A cancelled item's discount is always 0.
  void SetValorDesconto(Currency valor) { fValorDesconto = fCancelado ? Currency() : valor; }
  Currency ValorDesconto() const { return fValorDesconto; }
  // Gross - discount + surcharge; for a cancelled item its surcharge.  The
  // ICMS, COFINS and PIS bases are this value too.
  Currency ValorTotal() const;

  std::int64_t Produto = 0;
  Currency Quantidade;
  QString UnidadeMedida;
  Currency ValorBruto;
  int Cfop = 0;
  int TributacaoIcms = 0;  // 0 taxed, 1 substitution or Simples, 2 exempt, 3 not taxed
  Currency Aliquota;
  QString Csta;            // the ICMS code's origin digit
  QString Cstb;            // its two last digits
  int CstPis = 0;
  int CstCofins = 0;
  int NaturezaReceitaCofins = 0;
  int NaturezaReceitaPis = 0;
  int TipoCalculoCofins = 1;
  Currency AliquotaCofinsPer, AliquotaCofinsVal, ValorCofins;
  int TipoCalculoPis = 1;
  Currency AliquotaPisPer, AliquotaPisVal, ValorPis;
  Currency Acrescimo;
  QString Csosn;           // the ICMS code as stored

 private:
  bool fCancelado = false;
  bool bEmpNormal = false;
  Currency fValorDesconto;
};

// The taxation of an ICMS code (its whole text, origin digit included, read
// as a number, 0 when it is not one): 40 gives 2, 41 gives 3, 60 and every
// code above 100 give 1, every other code 0.
int CodigoTributacaoIcms(const QString& cst);
