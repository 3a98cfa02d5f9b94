#pragma once
// What Safra's CNAB 400 files are alike in, whether the slips are Safra's
// own or paid through Bradesco: the header, the species codes, the payer
// kinds and the remittance number of three digits in every record.

#include "boleto/engine/VOZaCNAB.h"

namespace VOZaSafra400 {

const VOZaCNAB::TRegistro& Header400();
// DM 01, NP 02, NS 03, RC 05, DS 09 (trimmed, any case); any other as given.
QString Especie(const QString& EspecieDoc);
// 01 person, 02 company, 03 other.
QString Pessoa(TVOZaPessoa Pessoa);
// The remittance number in three digits (a longer one keeps its first three).
QString Remessa3(const VOZaCNAB::TContexto& Contexto);

// Positions 219-400 of a detail: the payer, the guarantor, "422", the
// remittance number and the sequence; Cep gives positions 327-334.
std::vector<VOZaCNAB::TCampo> Sacado400(VOZaCNAB::TFonteTexto Cep);
// Titles and their total in cents, the remittance number and the sequence.
const VOZaCNAB::TRegistro& Trailer400();

}  // namespace VOZaSafra400
