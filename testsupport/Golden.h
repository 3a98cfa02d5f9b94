#pragma once
// Byte-for-byte comparison of an output against a fixture, with a readable diff.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <gtest/gtest.h>

namespace testsupport {

// The folder of the calling test's fixtures (TARV_TESTDATA, set by CTest).
QString TestDataDir();
QByteArray ReadTestData(const QString& relativePath);

// Compares actual with expected; on a difference names the first differing
// byte offset and shows both sides around it, control bytes escaped.
::testing::AssertionResult BytesEqual(const QByteArray& expected, const QByteArray& actual);
// Compares with the fixture file.  When TARV_UPDATE_GOLDEN=1 writes actual there
// instead and fails all the same, so that every rewrite is looked at.
::testing::AssertionResult MatchesGolden(const QString& relativePath, const QByteArray& actual);

// Shows bytes with control and non-ASCII bytes as \xNN.
std::string Escaped(const QByteArray& bytes);

}  // namespace testsupport

#define EXPECT_BYTES_EQ(expected, actual) EXPECT_TRUE(::testsupport::BytesEqual((expected), (actual)))
#define EXPECT_GOLDEN(path, actual) EXPECT_TRUE(::testsupport::MatchesGolden((path), (actual)))
