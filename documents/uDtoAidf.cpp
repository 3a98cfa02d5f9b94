/*
 * Checks a document's number and then its date against a numbering series, stopping at the first
 * limit broken.
 */
#include "documents/uDtoAidf.h"

TReturnBoolean TAidfDto::CanInsertInvoice(std::int32_t numero, const QDate& data) const {
  TReturnBoolean r;
  r.HasError = false;
  auto falha = [&r](const char* texto) {
    r.HasError = true;
    r.Mensage = QString::fromUtf8(texto);
    return r;
  };
  // Both ends are allowed: with a range of 1 to 50, numbers 1 and 50 pass and 51 fails.
  if (numero < NumInicial) return falha("Número menor que o número inicial da AIDF");
  if (numero > NumFinal) return falha("Número maior que o número Final da AIDF");
  if (DtInicio.isValid() && DtInicio > data) return falha("Data menor que a data inicial da validade do AIDF");
  if (DtFim.isValid() && data > DtFim) return falha("Data maior que a data final da validade do AIDF");
  r.Value = true;
  return r;
}
