#include "devices/UArquivosExportacao.h"

#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// A row wider than a worksheet is refused with the reason, and no bytes
// come back to be written.
TEST(PlanilhaExcel, ARowWiderThanASheetIsRefusedWithItsReason) {
  std::vector<QStringList> linhas(1);
  for (int c = 0; c <= 16384; ++c) linhas[0] << QStringLiteral("c%1").arg(c);
  try {
    const QByteArray bytes = GerarPlanilhaXLSX(linhas, QStringLiteral("Larga"));
    FAIL() << "gerou " << bytes.size() << " bytes";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Não foi possível gerar a planilha Excel: o relatório passa das 1.048.576 linhas ou "
                             "16.384 colunas de uma planilha."));
  }
  linhas[0].removeLast();
  EXPECT_FALSE(GerarPlanilhaXLSX(linhas, QStringLiteral("Larga")).isEmpty()) << "16.384 columns fit";
}

}  // namespace
