/*
 * Builds the FPC line of one payment; kind 1 leaves the brand field empty, while kind 3 writes the
 * brand as two digits.
 */
#include "export/uDtoFPC.h"

#include "export/UDocumentosFortes.h"

TFpcDto::TFpcDto() { TFpcDto::Clear(); }

void TFpcDto::Clear() {
  FormaPagamento = 0;
  Valor = Currency();
  Bandeira = 0;
}

QStringList TFpcDto::GetRegistros() const {
  namespace doc = UDocumentosFortes;
  return {QStringLiteral("FPC") + GetStrTexto(doc::DoisDigitos(FormaPagamento)) + GetStrValor(Valor, 2) +
          GetStrTexto(doc::DoisDigitos(Bandeira), doc::UmDe(FormaPagamento, {3, 4, 10, 11}))};
}
