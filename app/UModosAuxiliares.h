#pragma once
// Modes of the executable that open no window, for installation scripts:
//
//   tarvpdv --criar-empresa NOME --host H --porta P --banco B --usuario U [--pasta DIR]
//       Writes the company file "<product code> NOME.cfg" in DIR (the
//       program's folder by default) with that server connection, the
//       password read from the first line of standard input (never from the
//       command line, which other users can see), enciphered with the
//       program's own cipher; the file becomes the remembered choice of
//       "empresa.ini".  Prints the file's full path.
//   tarvpdv --testar-conexao [--pasta DIR]
//       Reads the company file the company choice would preselect and tries
//       its server with its login.
//   tarvpdv --codigo-suporte
//       Prints today's support code (the one the station settings ask for)
//       on the terminal, for the system user who owns the installation (the
//       owner of the program file) only; the windows never show it.
//
// Exit status: 0 done (server reachable), 1 failed (server not reachable,
// file not written; the reason on the error output), 2 wrong arguments,
// 3 no company file, 4 not the owner of the installation.

#include <QtCore/QStringList>

// True when the arguments ask for one of these modes.
bool EhModoAuxiliar(int argc, char** argv);
// Runs it (a QCoreApplication must exist); the exit status.
int ExecutarModoAuxiliar(const QStringList& argumentos);
