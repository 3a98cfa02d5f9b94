#pragma once
// UBemaFI32: the run-time binding of the Bematech fiscal printer library
// (BemaFI32).  The library is loaded with dlopen from the absolute path held
// in the station setting [BemaFI32] Biblioteca (default: libBemaFI32.so in
// the program's folder), or, for the driver of the fiscal printer
// component, from its library folder; a file that the group or others may
// write is refused.  Loading fills the process-wide table of the library's 278 entry
// points; unloading frees the library and empties the table, so that a call
// made afterwards raises instead of jumping into unloaded code.  Everything
// runs on the user-interface thread.
//
// Entry points take zero-terminated Windows-1252 texts and 32-bit integers
// and answer a 32-bit integer, 1 meaning success.

#include "voza/base/Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Loads the library and resolves every entry point.  Raises "Erro ao
// carregar a biblioteca BemaFI32.dll" (with the reason on the next line)
// when the file is missing, unsafe or not loadable, and "Erro ao carregar as
// funções da biblioteca BemaFI32.dll" when it lacks
// Bematech_FI_AlteraSimboloMoeda (the library is then unloaded).
bool CarregarBemaFI32();
// Loads the library from the absolute path Caminho, refusing it when the file
// or its folder may be written by the group or others, and fills the table
// without demanding any entry point.  A refusal raises ErroCarga, a carriage
// return and the reason.
void CarregarBemaFI32De(const QString& Caminho, const QString& ErroCarga);
// The file loaded (empty when none).
QString BemaFI32Carregada();
// Frees the library and empties the table.  Never raises.
void DescarregarBemaFI32();

// The library's path as the setting gives it.
QString CaminhoBemaFI32();
// The names of the entry points in the order they are resolved.
const QStringList& NomesBemaFI32();
// The entry point's address; null when the library is not loaded or lacks it.
void* EntradaBemaFI32(const char* ANome);
// Raises "Função <nome> não disponível na biblioteca BemaFI32.".
[[noreturn]] void FuncaoBemaFI32Ausente(const char* ANome);

// Calls an entry point; an absent one raises instead of crashing.
template <class... A>
int ChamarBemaFI32(const char* ANome, A... AArgs) {
  void* p = EntradaBemaFI32(ANome);
  if (!p) FuncaoBemaFI32Ausente(ANome);
  return reinterpret_cast<int (*)(A...)>(p)(AArgs...);
}
