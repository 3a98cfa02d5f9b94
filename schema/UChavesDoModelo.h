#pragma once
// The foreign keys of the program's model that keep a row from being
// deleted (no cascade, no setting to NULL): what the delete check counts
// besides its own list, so that a key added to the model is never missed.

#include "core/UReferencias.h"

#include <vector>

std::vector<TChaveDoModelo> ChavesQueImpedemApagar();
