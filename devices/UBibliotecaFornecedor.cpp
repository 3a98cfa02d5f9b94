/*
 * Has a maker's library checked by BibliotecaSegura before dlopen can run any of its code, and
 * turns a refusal or a failed load into an Exception of the same form.
 */
#include "devices/UBibliotecaFornecedor.h"

#include "voza/base/Exception.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QFile>
#include <QtCore/QtDebug>

#include <dlfcn.h>

void* AbrirBibliotecaFornecedor(const QString& caminho, const QString& erroCarga, const char* nomeLog) {
  auto falha = [&](const QString& motivo) {
    return Exception(TextoNativo(erroCarga) + QLatin1Char('\r') + motivo);
  };
  QString motivo;
  if (!BibliotecaSegura(caminho, &motivo)) throw falha(motivo);
  const QByteArray nome = QFile::encodeName(caminho);
  // RTLD_NOW resolves the functions here, so an incomplete library fails now instead of at a later
  // call; RTLD_LOCAL keeps its symbols from libraries loaded afterwards.
  void* h = ::dlopen(nome.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* erro = ::dlerror();
    qWarning().noquote() << nomeLog << (erro ? erro : "dlopen");
    throw falha(QStringLiteral("Não foi possível carregar o arquivo \"%1\".").arg(caminho));
  }
  return h;
}

void* AbrirBibliotecaFornecedorNaPasta(const QString& pasta, const QString& arquivo, const QString& erroCarga,
                                       const char* nomeLog) {
  return AbrirBibliotecaFornecedor(pasta + arquivo, erroCarga, nomeLog);
}
