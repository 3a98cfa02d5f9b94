#pragma once
// uDarumaFrameWork: the run-time binding of the Daruma framework library,
// shared by the Daruma fiscal printer and the Daruma receipt printer.  The
// library is loaded with dlopen from the absolute path held in the station
// setting [DarumaFrameWork] Biblioteca (default: libDarumaFrameWork.so in
// the Daruma folder); a file that the group or others may write is refused.
// Each load takes one more reference and fills the process-wide table of
// the 223 entry points; each release gives back one reference.  Everything
// runs on the user-interface thread.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Loads the library (one more reference) and resolves every entry point.
// Raises "Erro ao carregar a biblioteca Daruma32.dll" (with the reason on the
// next line) when the file is missing, unsafe or not loadable, and
// "Erro ao carregar as funções da biblioteca Daruma32.dll" when it lacks
// iLeituraX_ECF_Daruma (the reference is then given back).
bool CarregarDarumaFrameWork();
// Loads the library file Arquivo of the folder of libraries Pasta (absolute, a
// file and folder no one else may write; see UBibliotecaFornecedor) and
// resolves the entry points, one more reference; a refusal raises ErroCarga
// with the reason on the next line.  Nothing is asked of the library.
void CarregarDarumaFrameWorkNaPasta(const QString& Pasta, const QString& Arquivo, const QString& ErroCarga);
// Gives back the reference of the matching load, then trims memory.  Never raises.
void DescarregarDarumaFrameWork();

// The folder of the framework's files ("DarumaFrameWork.xml" and, by
// default, the library): the program's folder unless set.
void DefinirPastaDarumaFrameWork(const QString& APasta);
QString PastaDarumaFrameWork();
// The library's path as the setting gives it.
QString CaminhoDarumaFrameWork();

// The names of the entry points in the order they are resolved.
const QStringList& NomesDarumaFrameWork();
// The entry point's address; null when the library is not loaded or lacks it.
void* EntradaDarumaFrameWork(const char* ANome);
// Raises "Função <nome> não disponível na biblioteca DarumaFrameWork.".
[[noreturn]] void FuncaoDarumaAusente(const char* ANome);

// Calls an entry point; texts are passed as zero-terminated ANSI bytes
// (QByteArray::constData()).  An absent entry point raises instead of crashing.
template <class R = int, class... A>
R ChamarDaruma(const char* ANome, A... AArgs) {
  void* p = EntradaDarumaFrameWork(ANome);
  if (!p) FuncaoDarumaAusente(ANome);
  return reinterpret_cast<R (*)(A...)>(p)(AArgs...);
}
