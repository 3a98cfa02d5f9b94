#pragma once
// Test helper: a station settings file of its own in a temporary folder,
// loaded by TConfigIni for the life of the object.

#include "core/UConstantes.h"
#include "shell/UConfig.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace devtest {

class EstacaoTeste {
 public:
  explicit EstacaoTeste(const QByteArray& AConteudo) {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa = dir_.filePath(QStringLiteral("TARV Teste.cfg"));
    QFile f(ArquivoEmpresa);
    if (f.open(QIODevice::WriteOnly)) f.write(AConteudo);
  }
  ~EstacaoTeste() {
    TConfigIni::DeleteInstance();
    ArquivoEmpresa.clear();
  }
  EstacaoTeste(const EstacaoTeste&) = delete;
  EstacaoTeste& operator=(const EstacaoTeste&) = delete;
  QString Pasta() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace devtest
