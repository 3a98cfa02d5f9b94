#pragma once
// The accounting system's check of an import file, apart from the program's
// writers: every line is a known three-letter identifier followed by its
// fields, each with one "|" in front, so the bars of a line are exactly the
// fields of its kind (a closing separator after the last field is one bar
// too many; a bar that ends a line is its last field left empty); every
// line ends with CR LF, the last one too; the file closes with "TRA|n",
// n being the file's lines counted with the TRA line itself.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

namespace testsupport {

// The fields of a record kind; -1 for an identifier the table lacks.
int CamposFortes(const QString& identificador);

// The problems of the file's bytes, one a line ("linha 3 (PRO): 46 campos, esperados 47"); empty when none.
QStringList ProblemasArquivoFortes(const QByteArray& conteudo);

// Success when the file has no problem; otherwise the problems.
::testing::AssertionResult ArquivoFortesConfere(const QByteArray& conteudo);

}  // namespace testsupport

#define EXPECT_ARQUIVO_FORTES(conteudo) EXPECT_TRUE(::testsupport::ArquivoFortesConfere((conteudo)))
