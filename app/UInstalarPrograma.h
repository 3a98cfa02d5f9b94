#pragma once
// The program put together: behind every seam a subsystem leaves for another
// (the Definir.../Set.../Registrar... installers), the implementation the
// program has.  main calls it once, before the data module checks the
// database; the road tests call it too, so that they run on what a shop
// runs.  The screens opened by class name need the data module's queries and
// are registered afterwards by RegistrarTelas (app/URegistroTelas.h).
//
// Calling it again installs the same implementations again.

void InstalarPrograma();
