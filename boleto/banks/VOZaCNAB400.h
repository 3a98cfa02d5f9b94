#pragma once
// What the return and remittance files of several banks do alike.

#include "boleto/engine/VOZaCNAB.h"

namespace VOZaCNAB400 {

// The trailer of "9", blanks and the record's sequence number.
const VOZaCNAB::TRegistro& TrailerSequencia();
// Appends that trailer, numbered after the lines already in the list.
void AdicionarTrailerSequencia(TVOZaBancoClass& Banco, QStringList& ARemessa);
// A return whose bank number (the text, read as a number) is not Numero is
// refused: the file's name followed by "não é um arquivo de retorno do "
// and the bank's name.
void ConferirBancoRetorno(const TVOZaBancoClass& Banco, const QString& NoArquivo, int Numero);

// The header of a return that names the beneficiary by agency (27-30), its
// digit, account (32-39), its digit and the beneficiary code given
// (CodigoDe, Largura positions), with the file's date (95-100) and number
// (101-107): the component takes the date and number; the beneficiary takes
// the rest when the component reads it from the return (also the code as
// its convênio with CodigoComoConvenio), else agency and account must be
// its own.
void LerCabecalhoConta(TVOZaBancoClass& Banco, const VOZaCNAB::TLinhaRetorno& Header, int CodigoDe, int Largura,
                       bool CodigoComoConvenio);
}  // namespace VOZaCNAB400
