#include "export/uDtoCCF.h"

TCcfDto::TCcfDto() { TCcfDto::Clear(); }

void TCcfDto::Clear() {
  fidMovimentacao = 0;
  Coo = CodigoParticipante = SituacaoCoo = 0;
  Servicos = DescontoGlobal = Acrescimo = Currency();
  LstRegPCC.clear();
}

QStringList TCcfDto::GetRegistros() const {
  // Origin, destination, CFOP, codes and tax values of the coupon as a
  // whole (fields 7 to 28) are never informed.
  QStringList linhas{QStringLiteral("CCF") + GetStrInteiro(Coo) + GetStrValor(Servicos, 2) +
                     GetStrValor(DescontoGlobal, 2) + GetStrInteiro(CodigoParticipante) + GetStrInteiro(SituacaoCoo) +
                     GetStrValor(Acrescimo, 2) + GetStrTexto({}, false).repeated(22)};
  for (const auto& p : LstRegPCC) linhas << p->GetRegistros();
  return linhas;
}
