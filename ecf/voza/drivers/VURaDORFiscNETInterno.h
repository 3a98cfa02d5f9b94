#pragma once
// Small helpers shared by the sources of the FiscNET driver.

#include "voza/base/Exception.h"

#include <QtCore/QString>

#include <exception>

namespace fiscnetint {

// The printer's errors are told apart by a code or an error name inside the message.
inline bool MensagemContem(const std::exception& e, const char* Trecho) {
  return MensagemDe(e).contains(QLatin1String(Trecho));
}

}  // namespace fiscnetint
