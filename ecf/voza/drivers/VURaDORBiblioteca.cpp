#include "ecf/voza/drivers/VURaDORBiblioteca.h"

#include "devices/UBibliotecaFornecedor.h"
#include "ecf/UVURaDOR.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFileInfo>

#include <dlfcn.h>

void* AbrirBibliotecaDriver(const QString& Pasta, const char* Biblioteca, const QString& Erro, const char* NomeLog) {
  if (!Pasta.isEmpty() && QFileInfo(Pasta).permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
    throw EVURaDORErro(TextoNativo(Erro + QStringLiteral("\rA pasta das bibliotecas \"%1\" pode ser alterada por outros "
                                                         "usuários; corrija as permissões da pasta.")
                                              .arg(Pasta)));
  try {
    return AbrirBibliotecaFornecedor(Pasta + QLatin1String(Biblioteca), Erro, NomeLog);
  } catch (const Exception& e) {
    throw EVURaDORErro(e.Message());
  }
}

void* FuncaoBibliotecaDriver(void* Handle, const char* Funcao, const QString& Erro) {
  void* f = ::dlsym(Handle, Funcao);
  if (!f) throw EVURaDORErro(TextoNativo(Erro));
  return f;
}
