#include "devices/uEtiquetaA4.h"

#include "testsupport/LeitoresExportacao.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A product whose name a spreadsheet would take for a formula is saved in
// the labels' CSV as text: an apostrophe before it, quoted, and read back
// whole; the Excel workbook holds the name itself as a text cell.
TEST(EtiquetaA4Exportada, NamesThatLookLikeFormulasStayText) {
  const QStringList nomes{QStringLiteral("=1+1"), QStringLiteral("+SOMA(A1)"), QStringLiteral("@x"),
                          QStringLiteral("-2"), QStringLiteral("\tx"), QStringLiteral("ARROZ, 5KG")};
  TRelatorioEtiquetaA4 r;
  r.Estilo = eaEtiqueta;
  for (int i = 0; i < nomes.size(); ++i) {
    TItemImpressao item;
    item.nome = nomes[i];
    item.codBarras = QStringLiteral("7891000100103");
    item.idProduto = i + 1;
    item.valVenda = Currency::FromString(QStringLiteral("2,5"));
    r.Registros << item;
  }
  QTemporaryDir pasta;
  const QString csv = pasta.filePath(QStringLiteral("e.csv"));
  r.Exportar(feCSV, csv);
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString texto = testsupport::DeAnsi1252(f.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("\r\n\"'=1+1\",\"R$ 2,50\",7891000100103\r\n"))) << texto.toStdString();
  const auto linhas = testsupport::LerCSV(texto);
  ASSERT_EQ(linhas.size(), size_t(nomes.size() + 1));
  for (int i = 0; i < nomes.size(); ++i) {
    const QString esperado = nomes[i].startsWith(u'A') ? nomes[i] : u'\'' + nomes[i];
    EXPECT_EQ(linhas[size_t(i + 1)].value(0), esperado) << i;
  }

  const QString xlsx = pasta.filePath(QStringLiteral("e.xlsx"));
  r.Exportar(feExcel, xlsx);
  QString erro;
  const auto celulas = testsupport::LerCelulasXLSX(xlsx, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(celulas.size(), size_t(nomes.size() + 1));
  for (int i = 0; i < nomes.size(); ++i) {
    ASSERT_FALSE(celulas[size_t(i + 1)].empty());
    EXPECT_EQ(celulas[size_t(i + 1)][0].Tipo, QStringLiteral("s")) << i;
    EXPECT_FALSE(celulas[size_t(i + 1)][0].Formula) << i;
    EXPECT_EQ(celulas[size_t(i + 1)][0].Valor, nomes[i]) << i;
  }
}

}  // namespace
