#pragma once
// What the CNAB 400 layouts of several banks write alike.

#include "boleto/engine/VOZaCNAB.h"

namespace VOZaCNAB400 {

// The trailer of "9", blanks and the record's sequence number.
const VOZaCNAB::TRegistro& TrailerSequencia();

}  // namespace VOZaCNAB400
