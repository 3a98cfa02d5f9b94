#pragma once
// The loading of a maker's library (a fiscal or receipt printer's) named by
// a station setting: the path must be absolute and the file a regular one
// that no other user can change or swap, so that no other user can put code
// into the program (BibliotecaSegura).

#include <QtCore/QString>

// dlopen of the file (RTLD_NOW | RTLD_LOCAL); the handle.  A refusal raises
// Exception with erroCarga, a carriage return and the reason in Portuguese;
// the loader's own text goes to the log under nomeLog.
void* AbrirBibliotecaFornecedor(const QString& caminho, const QString& erroCarga, const char* nomeLog);
// The same for the file Arquivo in the folder of libraries Pasta (ending in a
// slash; an empty folder leaves the path relative, which is refused).  A
// missing file in a folder others can change is refused naming the folder.
void* AbrirBibliotecaFornecedorNaPasta(const QString& pasta, const QString& arquivo, const QString& erroCarga,
                                       const char* nomeLog);
