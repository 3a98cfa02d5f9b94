#pragma once
// The program's error classes for invalid arguments and for a missing object
// or an impossible state.

#include "voza/base/Exception.h"

TARV_DECLARE_EXCEPTION(EParamError, Exception)
TARV_DECLARE_EXCEPTION(EPropertyError, Exception)
