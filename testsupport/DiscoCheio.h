#pragma once
// While a DiscoCheio lives, every file the program writes whole takes at
// most the given bytes and then fails as a full disk does.

#include "voza/base/VOZaUtilBytes.h"

namespace testsupport {

class DiscoCheio {
 public:
  explicit DiscoCheio(qint64 bytes = 0) { DefinirLimiteGravacaoTeste(bytes); }
  ~DiscoCheio() { DefinirLimiteGravacaoTeste(-1); }
  DiscoCheio(const DiscoCheio&) = delete;
  DiscoCheio& operator=(const DiscoCheio&) = delete;
};

}  // namespace testsupport
