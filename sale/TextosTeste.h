#pragma once
// Texts print readably in failed expectations (gtest finds this PrintTo
// beside QString).  Defined once here for every test header and test file
// that wants it.  Used by the *_test.cpp files only.

#include <QtCore/QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
