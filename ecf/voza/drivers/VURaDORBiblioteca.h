#pragma once
// The entry points of a printer maker's library, loaded from the driver's
// library folder (PathDLL, absolute; never a bare name).  The folder must
// not be writable by the group or by others, and the library itself passes
// the checks of AbrirBibliotecaFornecedor.

#include <QtCore/QString>

// The library's handle; a refusal raises EVURaDORErro with Erro and the reason.
void* AbrirBibliotecaDriver(const QString& Pasta, const char* Biblioteca, const QString& Erro, const char* NomeLog);
// The address of Funcao in the library, or a raise of EVURaDORErro with Erro.
void* FuncaoBibliotecaDriver(void* Handle, const char* Funcao, const QString& Erro);

// Loads one entry point, only while Campo is still empty; the error text is
// "Erro ao carregar a função:" + Funcao + " de: " + Biblioteca.
template <class F>
void CarregaFuncaoDriver(F*& Campo, const QString& Pasta, const char* Biblioteca, const char* Funcao,
                         const char* NomeLog) {
  if (Campo) return;
  const QString erro =
      QStringLiteral("Erro ao carregar a função:") + QLatin1String(Funcao) + QStringLiteral(" de: ") + QLatin1String(Biblioteca);
  Campo = reinterpret_cast<F*>(FuncaoBibliotecaDriver(AbrirBibliotecaDriver(Pasta, Biblioteca, erro, NomeLog), Funcao, erro));
}
