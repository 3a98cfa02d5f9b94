#pragma once
// The screens of every subsystem, registered with the MDI registry by class
// name at start-up; the menus and side buttons of the main form open them by
// that name, and an entry whose class is not registered stays disabled.  The
// seams the screens reach are installed before, by InstalarPrograma
// (app/UInstalarPrograma.h).

// Registers the screens on the global registry (MDIGlobal) for the data
// module's connection.
void RegistrarTelas();
