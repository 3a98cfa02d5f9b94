#pragma once
// The totals of a CF-e's items of one CFOP (for a Simples company of one
// CFOP, ICMS rate and PIS and COFINS single-phase flags): the CFI record.

#include "export/UBaseFortes.h"
#include "export/UDocumentosFortes.h"

class TCfiDto : public UBaseFortes::TBaseFortesDto {
 public:
  explicit TCfiDto(bool EhSimples);

  QStringList GetRegistros() const override;
  void Clear() override;

  bool EhSimples = false;
  int CstPis = 0;     // of the item that opened the group (not written)
  int CstCofins = 0;
  Currency Valor;     // the items' net values
  QString Uf;
  Currency Basecalculo;  // the ICMS bases of the items with ICMS
  int Cfop = 0;
  Currency Aliquota;     // of the opening item
  Currency IcmsDebitado;
  Currency Isentas;
  Currency Outras;       // the net values of the items without ICMS
  bool SubstituicaoIcms = false;
  bool SubstituicaoCofins = false;
  bool SubstituicaoPisPasep = false;
  int Csta = 0;
  int Cstb = 0;
  int Codigosituacao = 0;
  int Csosn = 0;
  bool CofinsMonofasico = false;
  bool PisMonofasico = false;
};

using TListCFI = UDocumentosFortes::TGruposCFOP<TCfiDto>;
