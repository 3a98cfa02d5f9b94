#pragma once
// ESat: the error of the SAT data objects and of the SAT implementations.

#include "voza/base/Exception.h"

TARV_DECLARE_EXCEPTION(ESat, Exception)
