#pragma once
// The totals of a fiscal day's items of one CFOP (for a Simples company of
// one CFOP, ICMS rate and PIS and COFINS single-phase flags): the ICF record.

#include "export/UBaseFortes.h"
#include "export/UDocumentosFortes.h"

class TIcfDto : public UBaseFortes::TBaseFortesDto {
 public:
  TIcfDto();

  // The ICF line; the ICMS base is written 0 when the group's value is 0.
  QStringList GetRegistros() const override;
  void Clear() override;

  // The company is a Simples Nacional one.
  void SetEhSimples(bool valor) { bEhSimples = valor; }

  int CstPis = 0;  // of the item that opened the group (not written)
  int CstCofins = 0;
  Currency Valor;
  QString Uf;
  int Cfop = 0;
  Currency BaseCalculo;
  Currency Aliquota;
  Currency IcmsDebitado;
  Currency Isentas;
  Currency Outras;
  bool SubstituicaoIcms = false;
  bool SubstituicaoCofins = false;
  bool SubstituicaoPisPasep = false;
  QString CstA;
  QString CstB;
  int CodSitTribCsosn = 0;
  QString Csosn;
  bool CofinsMonofasico = false;
  bool PisMonofasico = false;
  QString UfOrigem;        // never informed
  int MunicipioOrigem = 0;  // never informed

 private:
  bool bEhSimples = false;
};

using TLstIcfDto = UDocumentosFortes::TGruposCFOP<TIcfDto>;
