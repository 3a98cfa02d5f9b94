#pragma once
// The name of an object's class as the program writes it in messages and
// tables: without namespaces ("TMovimentacaoDto", "EDatabaseError").

#include <QtCore/QString>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

inline QString NomeDaClasse(const std::type_info& tipo) {
  const char* mangled = tipo.name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
  std::free(plain);
  const qsizetype sep = name.lastIndexOf(QStringLiteral("::"));
  return sep >= 0 ? name.mid(sep + 2) : name;
}
