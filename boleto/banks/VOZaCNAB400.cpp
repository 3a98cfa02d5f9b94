#include "boleto/banks/VOZaCNAB400.h"

namespace VOZaCNAB400 {

const VOZaCNAB::TRegistro& TrailerSequencia() {
  using namespace VOZaCNAB;
  static const TRegistro r(QStringLiteral("trailer 400"), 400,
      {Literal(1, 1, QStringLiteral("9")), Brancos(2, 394), NI(395, 400, [](const TContexto& c) { return c.Sequencia; })});
  return r;
}

}  // namespace VOZaCNAB400
