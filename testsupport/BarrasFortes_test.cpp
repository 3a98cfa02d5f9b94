// The import-file check finds each kind of fault a writer could make.

#include "testsupport/BarrasFortes.h"

namespace {

// TRA carries 3 because it counts itself along with the NOP and GRP lines. The closing | of GRP
// leaves an empty last field, which is accepted.
TEST(BarrasFortes, AcceptsAWellFormedFile) {
  EXPECT_ARQUIVO_FORTES(QByteArray("NOP|1|VENDA|N\r\nGRP|1|GERAL|1|00|\r\nTRA|3\r\n"));
}

TEST(BarrasFortes, FindsEachFault) {
  struct Caso {
    const char* arquivo;
    const char* problema;
  };
  for (const Caso& c : {
           // The identifier is not a field: NOP|1|VENDA has 2, and the trailing | of the next case
           // adds an empty fourth one.
           Caso{"NOP|1|VENDA\r\nTRA|2\r\n", "linha 1 (NOP): 2 campos, esperados 3"},
           Caso{"NOP|1|VENDA|N|\r\nTRA|2\r\n", "linha 1 (NOP): 4 campos, esperados 3"},
           Caso{"NOP|1|VENDA|N\nTRA|2\r\n", "linha 1: LF sem CR"},
           Caso{"NOP|1|VENDA|N\r\nTRA|2", "a última linha não termina em CR LF"},
           Caso{"NOP|1|VENDA|N\r\nTRA|3\r\n", "TRA conta 3 linhas, o arquivo tem 2"},
           Caso{"NOP|1|VENDA|N\r\n", "o arquivo não termina com TRA"},
           Caso{"XYZ|1\r\nTRA|2\r\n", "linha 1: identificador desconhecido \"XYZ\""},
       }) {
    const QStringList p = testsupport::ProblemasArquivoFortes(QByteArray(c.arquivo));
    // One fault may raise further problems, so the expected text only has to be among those found.
    EXPECT_TRUE(p.contains(QString::fromUtf8(c.problema))) << c.arquivo << " -> " << p.join(" / ").toStdString();
  }
}

}  // namespace
