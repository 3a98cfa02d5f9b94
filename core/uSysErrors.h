#pragma once
// The run-time library's own error kinds that the data-object framework
// raises: the silent abort that the top level drops without a message, the
// operation that a class refuses or leaves unimplemented, and the failed
// conversions of a value.

#include "voza/base/Exception.h"

// Dropped by the application's top level without a message.
TARV_DECLARE_EXCEPTION(EAbort, Exception)
// The class refuses the operation or the argument.
TARV_DECLARE_EXCEPTION(ENotImplemented, Exception)
// An operation that the class leaves abstract.
TARV_DECLARE_EXCEPTION(EAbstractError, Exception)
// A value that cannot be taken as the type asked for.
TARV_DECLARE_EXCEPTION(EInvalidCast, Exception)
// A value of the right kind that does not hold a valid value.
TARV_DECLARE_EXCEPTION(EConvertError, Exception)
// A list position outside the list.
TARV_DECLARE_EXCEPTION(EArgumentOutOfRangeException, Exception)

// An update or delete that found no row: another station changed the key or
// deleted the row since it was read.
inline QString MensagemRegistroAlterado() {
  return QStringLiteral("O registro foi alterado ou excluído por outro usuário.");
}
