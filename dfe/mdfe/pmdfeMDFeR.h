#pragma once
// pmdfeMDFeR: TMDFeR reads the XML text of an MDF-e ("MDFe", or the
// processed "mdfeProc" with its protMDFe) back into a freshly created TMDFe.
// It validates nothing beyond the identification of the document: absent
// groups leave the model alone, absent elements give empty values, unknown
// codes the first value of their table.  Documents older than 3.00 are read
// without the groups that layout lacked, their toll vouchers and traction
// vehicle ("veicPrincipal") where that layout kept them.  The road seals
// (lacRodo) are not read.
//
// Raises "Não encontrei o atributo: Id" and "Não encontrei o atributo:
// versao" when the document cannot be identified, and the conversion error
// of a cMDF or nNF that is not a number or of an impossible date.

#include "dfe/mdfe/pmdfeMDFe.h"
#include "dfe/pcnLeitor.h"

class TMDFeR {
 public:
  explicit TMDFeR(TMDFe& AOwner) : MDFe(AOwner) {}

  TLeitor Leitor;
  TMDFe& MDFe;

  // Reads Leitor.Arquivo into MDFe; true when it completes.
  bool LerXml();

 private:
  void LerIde();
  void LerEmit();
  void LerInfModal();
  void LerRodo();
  void LerVeiculo(int Nivel, pmdfeMDFe::Tprop& Prop, QString& UF);
  void LerInfDoc();
  void LerUnidades(pmdfeMDFe::TinfUnidTranspCTeCollection& Unidades);
  void LerPeri(pmdfeMDFe::TPeriCTeCollection& Peri);
  void LerSeg();
  void LerDemais();
};
