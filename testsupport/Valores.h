#pragma once
// Money and text of the tests' literals, written once for every suite:
// C("1234.56") and M("1234.56") read an amount as the program stores it
// (Currency::FromString), Q("...") is UTF-8 text.  A test file names the
// ones it uses with using-declarations (using testsupport::C;).

#include "voza/base/Currency.h"

#include <QtCore/QString>

namespace testsupport {

inline Currency C(const char* texto) { return Currency::FromString(QString::fromUtf8(texto)); }
inline Currency M(const char* texto) { return Currency::FromString(QString::fromUtf8(texto)); }
inline QString Q(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace testsupport
