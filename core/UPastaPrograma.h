#pragma once
// The program's folder: where the program keeps its company files, logs,
// backups and pictures.  PastaDoPrograma() lives with the components' own
// folder routines, so that what a component writes by default goes to the
// same folder as the program's files.

#include "voza/base/VOZaUtilBytes.h"
