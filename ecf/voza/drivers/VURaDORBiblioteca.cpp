/*
 * Opens a driver's vendor library and looks up the address of a function in it, turning a failure
 * of either step into EVURaDORErro, so that callers can catch one exception type.
 */
#include "ecf/voza/drivers/VURaDORBiblioteca.h"

#include "devices/UBibliotecaFornecedor.h"
#include "ecf/UVURaDOR.h"
#include "voza/base/VOZaUtilTexto.h"

#include <dlfcn.h>

void* AbrirBibliotecaDriver(const QString& Pasta, const char* Biblioteca, const QString& Erro, const char* NomeLog) {
  try {
    return AbrirBibliotecaFornecedorNaPasta(Pasta, QLatin1String(Biblioteca), Erro, NomeLog);
  } catch (const Exception& e) {
    throw EVURaDORErro(e.Message());
  }
}

void* FuncaoBibliotecaDriver(void* Handle, const char* Funcao, const QString& Erro) {
  void* f = ::dlsym(Handle, Funcao);
  if (!f) throw EVURaDORErro(TextoNativo(Erro));
  return f;
}
