#pragma once
// VOZaDFeException: the exception of the fiscal-document units.

#include "voza/base/Exception.h"

class EVOZaDFeException : public Exception {
 public:
  // The message as given (the texts of these units are already native).
  explicit EVOZaDFeException(QString Msg) : Exception(std::move(Msg)) {}
  static EVOZaDFeException CreateDef(const QString& Msg) { return EVOZaDFeException(Msg); }
};

// Raised by the certificate layer when a private key cannot be used.
class EVOZaDFeExceptionNoPrivateKey : public EVOZaDFeException {
 public:
  EVOZaDFeExceptionNoPrivateKey() : EVOZaDFeException(QStringLiteral("Certificado não permite Exportar Chave Privada.")) {}
  explicit EVOZaDFeExceptionNoPrivateKey(QString Msg) : EVOZaDFeException(std::move(Msg)) {}
};
