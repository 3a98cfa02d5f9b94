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

}  // namespace VOZaCNAB400
