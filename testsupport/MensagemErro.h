#pragma once
// The message of the Exception a call raises; empty when it raises none.

#include "voza/base/Exception.h"

#include <QtCore/QString>

#include <functional>

namespace testsupport {

inline QString MensagemErro(const std::function<void()>& Chamada) {
  try {
    Chamada();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QString();
}

}  // namespace testsupport
