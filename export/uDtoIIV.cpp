/*
 * Holds one inventory item and writes it as one IIV line of 15 fields, the last two informed only
 * for a Simples company.
 */
#include "export/uDtoIIV.h"

TIivDto::TIivDto(bool empresaEhSimples) {
  // Clear leaves the regime flag alone, so a cleared item still writes for the same regime.
  TIivDto::Clear();
  EmpresaEhSimples = empresaEhSimples;
}

void TIivDto::Clear() {
  Estabelecimento.clear();
  Data = QDate();
  Produto = 0;
  Quantidade = ValorUnitario = BaseCalculoIcms = AliquotaIcms = ValorIcms = ValorImpostoRenda = Currency();
  Unidade.clear();
  Motivo.clear();
  Csta.clear();
  Cstb.clear();
  CodSitTribCSOSN = -1;
  CSOSN = -1;
}

QStringList TIivDto::GetRegistros() const {
  // An empty reason blanks fields 7 to 9, but the ICMS base, rate and value after them are still
  // written.
  const bool comMotivo = !Motivo.isEmpty();
  return {QStringLiteral("IIV") + GetStrTexto(Estabelecimento) + GetStrData(Data, QStringLiteral("yyyymmdd")) +
          GetStrInteiro(Produto) + GetStrValor(Quantidade, 2) + GetStrTexto(Unidade) + GetStrValor(ValorUnitario, 2) +
          GetStrTexto(Motivo) + GetStrTexto(Csta, comMotivo) + GetStrTexto(Cstb, comMotivo) +
          GetStrValor(BaseCalculoIcms, 2) + GetStrValor(AliquotaIcms, 2) + GetStrValor(ValorIcms, 2) +
          GetStrValor(ValorImpostoRenda, 2) + GetStrInteiro(CodSitTribCSOSN, EmpresaEhSimples) +
          GetStrInteiro(CSOSN, EmpresaEhSimples)};
}
