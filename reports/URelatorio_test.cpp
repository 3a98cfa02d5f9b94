/*
 * Checks the report engine from number masks to finished files. The Montar functions put a layout
 * and rows on a TRelatorio, Preparar turns them into pages, and the tests then read texts and
 * figures back from the pages, the PDF or the exported bytes. MontarGrupos prepares its report
 * itself, while the other builders leave that to the caller, who must do it before reading or
 * exporting. PrepararComTotal does it twice where the page total matters. Where a test opens a
 * file in LibreOffice, it skips its remaining steps if soffice is not found.
 */
#include "reports/URelatorio.h"
#include "reports/URelatorioBase.h"

#include "core/uDTL.h"
#include "reports/ExportacoesTeste.h"
#include "reports/PopplerTeste.h"
#include "testsupport/Golden.h"
#include "testsupport/LeitoresExportacao.h"
#include "testsupport/MaquinaDaLoja.h"
#include "devices/UArquivosExportacao.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilNumeros.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <tuple>

// Test failures print string lists through this. It must stay in the global namespace, outside the
// unnamed one below, because GoogleTest finds it by argument-dependent lookup on the list's own
// type.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

// In "0.00#,##" the two zeros after the point are decimals that are always printed and the three #
// are optional ones. So 1234.5 gives two decimals, 1.23456 keeps five and 1.234567 is rounded to
// 1,23457. A comma brings thousands separators even when it stands among the decimals, and the
// output uses the Brazilian separators.
TEST(FormatarMascara, MasksOfTheReports) {
  // The last rows hold the rounding edges. 999.995 carries into a new thousand and gains a
  // separator, 1.000,00, and -0.001 rounds to zero and loses its minus sign.
  struct Caso {
    const char* mascara;
    double valor;
    const char* esperado;
  } casos[] = {
      {"0.00#,##", 1234.5, "1.234,50"},
      {"0.000#,###", 2, "2,000"},
      {"R$#,##0.00", 1234.5, "R$1.234,50"},
      {"0.00#,##", 1.23456, "1,23456"},
      {"0.00#,##", 1.234567, "1,23457"},
      {"0.00#,##", 1234567.891, "1.234.567,891"},
      {"0.00#,##", 0, "0,00"},
      {"0.00#,##", -2.5, "-2,50"},
      {"0.000#,###", 0.1234567, "0,1234567"},
      {"#0.00", 3, "3,00"},
      {"#,##0.00", 999.995, "1.000,00"},
      {"R$#,###0.000", 12.5, "R$12,500"},
      {"R$#,##0.00", -0.001, "R$0,00"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(FormatarMascara(c.valor, QString::fromUtf8(c.mascara)).toStdString(), c.esperado)
        << c.mascara << " " << c.valor;
}

// The company printed in the page headers. Number, state, phone and e-mail are all filled so that
// every separator of the header lines appears, and several tests repeat these values literally, so
// a change here has to be made there too.
TEmpresa EmpresaTeste() {
  TEmpresa e;
  e.RazaoSocial = QStringLiteral("MERCADO BOA VISTA LTDA");
  e.Logradouro = QStringLiteral("Rua das Flores");
  e.Numero = QStringLiteral("120");
  e.Bairro = QStringLiteral("Centro");
  e.Cidade = QStringLiteral("Curitiba");
  e.UF = QStringLiteral("PR");
  e.Tel = QStringLiteral("(41) 3333-4444");
  e.Email = QStringLiteral("contato@boavista.com.br");
  return e;
}

TEST(RelatorioBase, FiveHeaderLinesWithTheirSeparators) {
  TEmpresa e = EmpresaTeste();
  EXPECT_EQ(URelatorioBase::LinhasEmpresa(e),
            QStringList({"MERCADO BOA VISTA LTDA", "Rua das Flores; 120", "Centro", "Curitiba - PR",
                         "(41) 3333-4444 / contato@boavista.com.br"}));
  // Empty parts keep the count of five lines. A missing number takes its "; " along and a missing
  // e-mail its " / ", but the city line keeps " - " even with both sides empty.
  e.Numero.clear();
  e.Email.clear();
  e.Cidade.clear();
  e.UF.clear();
  EXPECT_EQ(URelatorioBase::LinhasEmpresa(e),
            QStringList({"MERCADO BOA VISTA LTDA", "Rua das Flores", "Centro", " - ", "(41) 3333-4444"}));
  // The phone as the company settings keep it, digits only, is printed as a phone.
  e.Tel = QStringLiteral("4133334444");
  // Bare digits get the area code in brackets with no space after it, unlike the already formatted
  // phone above, which was printed as it stood.
  EXPECT_EQ(URelatorioBase::LinhasEmpresa(e).last(), QStringLiteral("(41)3333-4444"));
}

// A report on the base layout with n numbered detail lines.
void MontarLista(TRelatorio& r, int linhas, const QString& pasta) {
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Lista de teste"));
  // The header is filled by a hook that Preparar runs, so a failure in it, such as an unreadable
  // logo, comes out of Preparar and not out of this function. The folder is captured by value,
  // which keeps the hook valid after the caller's string is gone.
  r.AntesDeIniciar = [pasta](TRelatorio& rel) {
    URelatorioBase::PreencherCabecalhoEmpresa(rel, EmpresaTeste(), pasta);
  };
  r.Dados.Colunas = {QStringLiteral("n")};
  for (int i = 1; i <= linhas; ++i) r.Dados.Adicionar({i});
  r.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 30, 5));
}

// Prepares twice, as the print path does, so that each page reads "de N".
int PrepararComTotal(TRelatorio& r) {
  const int n = r.Preparar();
  // The number of pages is known only once a whole run is done, so the first run serves to count
  // and its pages are replaced by those of the second. The report must already have the base
  // layout, since the element is looked up by its name there.
  r.Elemento(URelatorioBase::kNoPaginas)->Texto = URelatorioBase::TextoNoPaginas(n);
  return r.Preparar();
}

TEST(Relatorio, ThreePagesEachReadPageNAndTheTotal) {
  TRelatorio r;
  QTemporaryDir pasta;
  MontarLista(r, 100, pasta.path());
  ASSERT_EQ(PrepararComTotal(r), 3);
  for (int p = 1; p <= 3; ++p) {
    const QStringList t = r.TextosPagina(p);
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1").arg(p))) << p;
    EXPECT_TRUE(t.contains(QStringLiteral("de 3"))) << p;
    // The company memo comes back as one text with line breaks inside, not as five separate texts.
    EXPECT_TRUE(t.contains(QStringLiteral("MERCADO BOA VISTA LTDA\nRua das Flores; 120\nCentro\nCuritiba - PR\n"
                                          "(41) 3333-4444 / contato@boavista.com.br")))
        << p;
  }
  // Every row printed once, in order, over the pages.
  const auto detalhes = r.Linhas(TTipoBanda::btDetalhe);
  // The rows are gathered over all pages, so a row lost or printed twice at a page break would
  // change this count.
  ASSERT_EQ(detalhes.size(), 100u);
  EXPECT_EQ(detalhes.front(), QStringList{"1"});
  EXPECT_EQ(detalhes.back(), QStringList{"100"});
}

TEST(Relatorio, LetterPaperAPagePerRowAndFramedBoxes) {
  TRelatorio r;
  r.Carta = true;
  // With header and title at height zero the first band starts right at the margin, which is what
  // puts the frame at 10, 10 below.
  r.CabecalhoPagina().Altura = 0;
  r.BandaTitulo().Altura = 0;
  r.Dados.Colunas = QStringList{QStringLiteral("n")};
  for (int i = 1; i <= 3; ++i) r.Dados.Adicionar({i});
  TBanda& d = r.Detalhe();
  d.Altura = 20;
  // Three bands of 20 mm would fit on one page, so the three pages come from this setting alone.
  // No empty page may appear before the first row or after the last.
  d.NovaPagina = true;
  d.Campo(QStringLiteral("n"), QRectF(0, 0, 50, 10)).Moldura = true;
  EXPECT_EQ(r.TamanhoPagina(), QSizeF(215.9, 279.4));
  // The paper's 215.9 mm less a margin of 10 mm on each side.
  EXPECT_DOUBLE_EQ(r.LarguraUtil(), 195.9);
  ASSERT_EQ(r.Preparar(), 3);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(r.TextosPagina(p), QStringList{QString::number(p)});
    int molduras = 0;
    // Paginas() is a plain vector counted from 0, while TextosPagina and Desenhar count pages from
    // 1.
    for (const auto& it : r.Paginas()[size_t(p - 1)].Itens)
      if (it.Tipo == TItemPagina::Moldura) {
        ++molduras;
        // Page items are placed in millimetres from the paper's corner: the field's 0, 0 in its
        // band plus the 10 mm margins.
        EXPECT_EQ(it.Area, QRectF(10, 10, 50, 10));
      }
    EXPECT_EQ(molduras, 1) << p;
  }
  // pdfinfo adds the paper's name when the page size matches a known one, so this checks the size
  // written in the file and not just the one the report states.
  const QString info = poppler::Info(r.GerarPDF());
  EXPECT_TRUE(info.contains(QStringLiteral("(letter)"))) << info.toStdString();
}

TEST(Relatorio, TheFiveCompanyLinesAreDrawnWholeInsideTheirArea) {
  TRelatorio r;
  QTemporaryDir pasta;
  MontarLista(r, 3, pasta.path());
  ASSERT_EQ(PrepararComTotal(r), 1);
  // The page at 300 dpi; the memo's area, from the page's top left.
  QImage pagina(2480, 3508, QImage::Format_RGB32);
  // 300 dpi is 11811 dots per metre, and 210 x 297 mm at that resolution are the 2480 x 3508
  // pixels above. It has to be set before the painter opens, because fonts sized in points take
  // their pixel height from the image's resolution.
  pagina.setDotsPerMeterX(11811);
  pagina.setDotsPerMeterY(11811);
  // A new QImage holds undefined pixels, which could count as ink in the scan below.
  pagina.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter pintor(&pagina);
    r.Desenhar(pintor, 1);
  }
  const double px = 300 / 25.4;
  const TElemento* memo = r.CabecalhoPagina().Elemento(URelatorioBase::kEmpresa);
  ASSERT_NE(memo, nullptr);
  // The memo's area is relative to its band. The page header is the first band on the page, so
  // adding the margin gives the place on the paper, which px then turns into pixels.
  const QRect area(int((r.Margem + memo->Area.x()) * px), int((r.Margem + memo->Area.y()) * px),
                   int(memo->Area.width() * px), int(memo->Area.height() * px));
  // The first and last pixel rows with ink, or -1 while none has been found. If the memo drew
  // nothing, both would stay at -1 and the check after the scan would fail.
  int primeira = -1, ultima = -1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(pagina.pixel(x, y)) < 128) {
        if (primeira < 0) primeira = y;
        ultima = y;
        // One dark pixel is enough to mark a row, so the rest of it is not read. Grey levels from
        // 128 up, such as the soft edge of a letter, do not count.
        break;
      }
  // Ink on the area's first or last row is a line cut at its edge.
  ASSERT_GE(primeira, 0);
  EXPECT_GT(primeira, area.top());
  EXPECT_LT(ultima, area.bottom());
}

int ContarImagensPDF(const QByteArray& pdf, QString& saida) {
  // Returns the number of images and leaves the list in saida, so that the caller can match single
  // lines or print it on failure. An empty answer from the tool gives -2, which cannot pass for a
  // file without images.
  saida = poppler::Imagens(pdf);
  return int(saida.split(u'\n', Qt::SkipEmptyParts).size()) - 2;  // two title lines
}

QString TextoPDF(const QByteArray& pdf) { return poppler::Texto(pdf); }

TEST(Relatorio, LogoOnEveryPageAndTextOnlyWithoutIt) {
  QTemporaryDir pasta;
  {
    TRelatorio r;
    MontarLista(r, 100, pasta.path());
    ASSERT_EQ(PrepararComTotal(r), 3);
    QString lista;
    EXPECT_EQ(ContarImagensPDF(r.GerarPDF(), lista), 0) << lista.toStdString();
    const QString texto = TextoPDF(r.GerarPDF());
    EXPECT_TRUE(texto.contains(QStringLiteral("MERCADO BOA VISTA LTDA")));
    // Once per page, so the header text is real, searchable text on all three pages.
    EXPECT_EQ(texto.count(QStringLiteral("Curitiba - PR")), 3);
  }
  ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Imagens")));
  // A size of 90 x 50 is easy to recognise in the image list, where the checks below look for it.
  QImage logo(90, 50, QImage::Format_RGB32);
  logo.fill(Qt::darkBlue);
  ASSERT_TRUE(logo.save(pasta.filePath(QStringLiteral("Imagens/logo.bmp")), "BMP"));
  TRelatorio r;
  MontarLista(r, 100, pasta.path());
  ASSERT_EQ(PrepararComTotal(r), 3);
  QString lista;
  // Three entries for three pages: the picture has to be listed for each page and not just for the
  // first.
  EXPECT_EQ(ContarImagensPDF(r.GerarPDF(), lista), 3) << lista.toStdString();
  // The multiline option lets ^ match at the start of every line of the list. The pattern then
  // reads the page, the image's number, its type, width and height.
  for (int p : {1, 2, 3})
    EXPECT_TRUE(lista.contains(QRegularExpression(QStringLiteral("^\\s+%1\\s+\\d+\\s+image\\s+90\\s+50").arg(p),
                                                  QRegularExpression::MultilineOption)))
        << lista.toStdString();
}

TEST(Relatorio, ABrokenLogoFailsAndLeavesTheHeaderOff) {
  QTemporaryDir pasta;
  ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("Imagens")));
  QFile f(pasta.filePath(QStringLiteral("Imagens/logo.bmp")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file exists but cannot be decoded. That is an error, unlike a missing logo, which in the
  // test above gave a header with text only.
  f.write("not a picture");
  f.close();
  TRelatorio r;
  MontarLista(r, 3, pasta.path());
  EXPECT_THROW(r.Preparar(), Exception);
  // The header band stays switched off after the exception, so the report is left in a changed
  // state.
  EXPECT_FALSE(r.CabecalhoPagina().Habilitada);
}

// Two groups with their sums and a summary: what the exports hold.
void MontarGrupos(TRelatorio& r) {
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Grupos"));
  r.Dados.Colunas = {QStringLiteral("grupo"), QStringLiteral("nome"), QStringLiteral("valor")};
  // The rows of a group stand next to each other. The names hold a comma and double quotes, which
  // CSV, XML and HTML each have to quote or escape in their own way.
  r.Dados.Adicionar({QStringLiteral("BEBIDAS"), QStringLiteral("AGUA 500ML"), 1.5});
  r.Dados.Adicionar({QStringLiteral("BEBIDAS"), QStringLiteral("SUCO, UVA"), 1234.25});
  r.Dados.Adicionar({QStringLiteral("LIMPEZA"), QStringLiteral("SABAO \"PO\""), 0.125});
  TBanda& cab = r.AdicionarGrupo(QStringLiteral("grupo"), 5, 5);
  cab.Texto(QString(), QRectF(0, 0, 15, 5), QStringLiteral("Grupo:"), true);
  cab.Campo(QStringLiteral("grupo"), QRectF(16, 0, 60, 5));
  r.BandaTitulo().Filho(5).Texto(QString(), QRectF(0, 0, 30, 5), QStringLiteral("Nome"), true);
  r.Detalhe().Campo(QStringLiteral("nome"), QRectF(0, 0, 60, 5));
  r.Detalhe().Campo(QStringLiteral("valor"), QRectF(70, 0, 30, 5), QStringLiteral("0.00#,##"), Qt::AlignRight);
  TBanda& rod = r.RodapeGrupo(0);
  rod.Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("Total por Grupo"));
  // The same kind of sum serves the group footer and the summary. In the footer it starts again
  // with each group, 1.5 + 1234.25 = 1235.75 and then 0.125, while the summary's runs over all
  // rows to 1235.875.
  rod.Soma(QStringLiteral("valor"), QRectF(70, 0, 30, 5), QStringLiteral("0.00#,##"));
  TBanda& s = r.Sumario();
  s.Altura = 5;
  s.Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("Total Geral"));
  s.Soma(QStringLiteral("valor"), QRectF(70, 0, 30, 5), QStringLiteral("0.00#,##"));
  // The moment of the run stays off the golden files.
  r.Elemento(QStringLiteral("QRSysData1"))->Visivel = false;
  // The report is prepared here, after the last change to the layout, so callers can read or
  // export it at once. A change made to the layout after this would need another Preparar.
  r.Preparar();
}

TEST(Relatorio, GroupAndReportSums) {
  TRelatorio r;
  MontarGrupos(r);
  const auto rodapes = r.Linhas(TTipoBanda::btRodapeGrupo);
  ASSERT_EQ(rodapes.size(), 2u);
  EXPECT_EQ(rodapes[0], QStringList({"Total por Grupo", "1.235,75"}));
  // 0,125 and not 1.235,875: the first group's sum is not carried over. The third decimal shows
  // because the mask allows up to five.
  EXPECT_EQ(rodapes[1], QStringList({"Total por Grupo", "0,125"}));
  EXPECT_EQ(r.Linhas(TTipoBanda::btSumario).at(0), QStringList({"Total Geral", "1.235,875"}));
}

TEST(Relatorio, ExportsEqualTheirGoldenFiles) {
  TRelatorio r;
  MontarGrupos(r);
  EXPECT_GOLDEN(QStringLiteral("grupos.csv"), r.ExportarCSV());
  EXPECT_GOLDEN(QStringLiteral("grupos.xml"), r.ExportarPlanilhaXML());
  const QString html = QString::fromUtf8(r.ExportarHTML());
  // HTML writes the quotes as entities and the figure with its printed decimals.
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>SABAO &quot;PO&quot;</td><td>0,125</td></tr>"))) << html.toStdString();
  // Titles, groups and sums share a single table, with no new one per group.
  EXPECT_EQ(html.count(QStringLiteral("<table>")), 1);
  const QString texto = QString::fromLatin1(r.ExportarTexto());
  EXPECT_TRUE(texto.contains(QStringLiteral("Total Geral")));
}

// A list of 200 products on the base layout, as the simple reports print it.
void MontarProdutos(TRelatorio& r, const QString& pasta) {
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Produtos"));
  r.AntesDeIniciar = [pasta](TRelatorio& rel) {
    URelatorioBase::PreencherCabecalhoEmpresa(rel, EmpresaTeste(), pasta);
  };
  r.Dados.Colunas = {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("valor")};
  // Accents, braces and a backslash are in every name because RTF must escape all of them. The
  // prices are i x 1.25, so their sum is 1.25 x 20100 = 25125. Codes are padded to three digits,
  // P001 to P200.
  for (int i = 1; i <= 200; ++i)
    r.Dados.Adicionar({QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("Açúcar {cristal} \\ %1").arg(i), i * 1.25});
  TBanda& titulos = r.BandaTitulo().Filho(6);
  // One call places each heading in the title band and its field in the detail band at the same
  // position and width, which keeps them in one column on the page and in the exports.
  URelatorioBase::AdicionarColunas(titulos, r.Detalhe(),
                                   {{QString(), QStringLiteral("Código"), QStringLiteral("codigo"), 0, 25},
                                    {QString(), QStringLiteral("Descrição"), QStringLiteral("nome"), 30, 90},
                                    {QString(), QStringLiteral("Preço"), QStringLiteral("valor"), 130, 30,
                                     QStringLiteral("#,##0.00")}});
  r.Sumario().Altura = 6;
  // Same left edge and width as the price column, so the exports put the sum under "Preço".
  r.Sumario().Soma(QStringLiteral("valor"), QRectF(130, 0, 30, 5), QStringLiteral("#,##0.00"));
}

TEST(Relatorio, TwoHundredRowsSavedAsExcelRtfAndMetafiles) {
  TRelatorio r;
  QTemporaryDir pasta;
  MontarProdutos(r, pasta.path());
  const int paginas = PrepararComTotal(r);
  // More than three pages make sure that page breaks and repeated headers are part of what the
  // exports have to deal with.
  ASSERT_GT(paginas, 3);

  // The workbook: the column titles, the 200 rows with the report's texts
  // and prices as numbers in the report's format, the sum in the price column.
  const QString xlsx = pasta.filePath(QStringLiteral("produtos.xlsx"));
  GravarArquivoInteiro(xlsx, r.ExportarExcel());
  QString erro;
  const std::vector<QStringList> celulas = testsupport::LerPlanilhaXLSX(xlsx, &erro);
  ASSERT_EQ(erro, QString());
  // The company's five lines and the title come first, once.
  const size_t k = 6;
  // After those six come the column titles, 200 products and the sum, 202 rows in all. Headers
  // repeated on later pages would make it more.
  ASSERT_EQ(celulas.size(), k + 202);
  EXPECT_EQ(celulas[0], QStringList{URelatorioBase::LinhasEmpresa(EmpresaTeste()).front()});
  EXPECT_EQ(celulas[5].value(0), QStringLiteral("Produtos"));
  EXPECT_EQ(celulas[k], (QStringList{"Código", "Descrição", "Preço"}));
  const auto tipadas = testsupport::LerCelulasXLSX(xlsx, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(tipadas.size(), k + 202);
  // Starting at 1 makes k + i the row of product i, right after the column titles at k.
  for (size_t i = 1; i <= 200; ++i) {
    ASSERT_EQ(celulas[k + i].mid(0, 2), (QStringList{QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')),
                                                    QStringLiteral("Açúcar {cristal} \\ %1").arg(i)}))
        << i;
    const auto& l = tipadas[k + i];
    ASSERT_EQ(l.size(), 3u) << i;
    EXPECT_EQ(l[0].Tipo, QStringLiteral("s")) << i;
    // The price must be a number with a format and not a text such as "1,25", or a spreadsheet
    // could not add it up.
    EXPECT_EQ(l[2].Tipo, QStringLiteral("n")) << i;
    EXPECT_DOUBLE_EQ(l[2].Valor.toDouble(), double(i) * 1.25) << i;
    EXPECT_EQ(l[2].Formato, QStringLiteral("#,##0.00")) << i;
  }
  // The sum under the prices' heading.
  ASSERT_EQ(tipadas[k + 201].size(), 3u);
  EXPECT_EQ(tipadas[k + 201][2].Tipo, QStringLiteral("n"));
  EXPECT_DOUBLE_EQ(tipadas[k + 201][2].Valor.toDouble(), 25125.0);

  // Every text of every page, in order, in the RTF and in the page's metafile
  // (a text of several lines is one line per record and per row there).
  QStringList todos;
  const QByteArray rtf = r.ExportarRTF();
  const QStringList textosRtf = testsupport::TextosRTF(rtf, &erro);
  ASSERT_EQ(erro, QString());
  const std::vector<QByteArray> wmf = r.ExportarWMF();
  ASSERT_EQ(int(wmf.size()), paginas);
  for (int p = 1; p <= paginas; ++p) {
    // The texts the page printed, cut into single lines with the empty ones dropped, since the RTF
    // and the metafile hold one entry per line.
    QStringList linhas;
    for (const QString& t : r.TextosPagina(p))
      for (const QString& l : t.split(u'\n'))
        if (!l.isEmpty()) linhas << l;
    todos << linhas;
    const testsupport::TMetafileLido lido = testsupport::LerWMF(wmf[size_t(p - 1)]);
    EXPECT_EQ(lido.Erro, QString()) << p;
    // 1440 units per inch is the twip, so A4 becomes 210 / 25.4 x 1440 = 11906 by 297 / 25.4 x
    // 1440 = 16838.
    EXPECT_EQ(lido.UnidadesPolegada, 1440);
    EXPECT_EQ(lido.Largura, 11906);
    EXPECT_EQ(lido.Altura, 16838);
    EXPECT_EQ(lido.Textos, linhas) << p;
  }
  EXPECT_EQ(textosRtf, todos);
  // ç and ú are written as \'e7 and \'fa, their codes in the 1252 code page. The escape takes
  // exactly two hex digits, so in \'facar the reader takes fa and goes on with "car".
  EXPECT_TRUE(rtf.contains("A\\'e7\\'facar \\{cristal\\} \\\\ 1\\cell"));
  // The break stands between pages, so there is one fewer than there are pages.
  EXPECT_EQ(rtf.count("\\page"), paginas - 1);

  // Saved one file per page.
  GravarPaginasWMF(pasta.filePath(QStringLiteral("produtos.wmf")), wmf);
  // The first page takes the plain name and later pages add their number, so the last file ends in
  // the page count.
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("produtos.wmf"))));
  EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("produtos_%1.wmf").arg(paginas))));
}


using exportacoesteste::CelulasDoExcel;

// A report whose title and summary bands print texts on several lines, as
// the movement report does: the title, the date and the filter; a summary of
// column headings over the entries and exits, each line a label and figures.
void MontarResumo(TRelatorio& r) {
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Movimentação do Estoque"));
  r.Elemento(URelatorioBase::kFiltro)->Texto = QStringLiteral("Período de: 01/12/2026 a 31/12/2026");
  r.Dados.Colunas = {QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("qtde"), QStringLiteral("valor"),
                     QStringLiteral("data")};
  // The codes look like numbers but have leading zeros that a numeric cell would lose. The dates
  // are passed as QDate and not as text, so that the exports can type them, and one of them is a
  // leap day.
  r.Dados.Adicionar({QStringLiteral("00123"), QStringLiteral("ARROZ 5KG"), 2.5, 1434.5, QDate(2026, 2, 28)});
  r.Dados.Adicionar({QStringLiteral("00456"), QStringLiteral("FEIJÃO 1KG"), 10, 330.0, QDate(2024, 2, 29)});
  r.Dados.Adicionar({QStringLiteral("00789"), QStringLiteral("ÓLEO 900ML"), 1, 0.1, QDate(2026, 12, 31)});
  TBanda& d = r.Detalhe();
  d.Campo(QStringLiteral("codigo"), QRectF(0, 0, 20, 5));
  d.Campo(QStringLiteral("nome"), QRectF(21, 0, 60, 5));
  d.Campo(QStringLiteral("qtde"), QRectF(82, 0, 20, 5), QStringLiteral("#,###0.000"), Qt::AlignRight);
  d.Campo(QStringLiteral("valor"), QRectF(103, 0, 30, 5), QStringLiteral("#,##0.00"), Qt::AlignRight);
  d.Campo(QStringLiteral("data"), QRectF(134, 0, 25, 5));
  TBanda& s = r.Sumario();
  // Room for four printed lines at 0, 6, 11 and 16 mm, each 5 mm high: the sum, the headings, the
  // entries and the exits. The exports must split the band into rows by these heights.
  s.Altura = 21;
  // 1434.5 + 330 + 0.1 = 1764.6. The box spans 103 to 133 mm, sharing 15 mm with the second
  // heading's 90 to 118 and nothing with the first's 60 to 88.
  s.Soma(QStringLiteral("valor"), QRectF(103, 0, 30, 5), QStringLiteral("#,##0.00"));
  s.Texto(QString(), QRectF(20, 11, 35, 5), QStringLiteral("ENTRADA"), true);
  s.Texto(QString(), QRectF(20, 16, 35, 5), QStringLiteral("SAÍDA"), true);
  const char* titulos[] = {"TOTAL BRUTO", "BC ICMS"};
  const double valores[2][2] = {{1434.5, 100}, {330, 145}};
  for (int c = 0; c < 2; ++c) {
    s.Texto(QString(), QRectF(60 + 30.0 * c, 6, 28, 5), QString::fromLatin1(titulos[c]), true).Alinhamento =
        Qt::AlignRight | Qt::AlignVCenter;
    // l is the printed line, 0 for ENTRADA at 11 mm and 1 for SAÍDA at 16 mm, and c is the
    // heading, so each figure lands beside its label and below its title.
    for (int l = 0; l < 2; ++l) {
      TElemento& e = s.Texto(QString(), QRectF(60 + 30.0 * c, 11 + 5.0 * l, 28, 5), QString());
      e.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
      // Sets the number and its mask rather than a finished text. The page prints 1.434,50, and
      // the workbook check later expects a numeric cell holding 1434.5.
      e.DefinirNumero(valores[l][c], QStringLiteral("#,##0.00"));
    }
  }
}

// The lines a multi-line band prints, as every export must hold them.
const std::vector<QStringList> kLinhasResumo = {
    {"00123", "ARROZ 5KG", "2,500", "1.434,50", "28/02/2026"},
    {"00456", "FEIJÃO 1KG", "10,000", "330,00", "29/02/2024"},
    {"00789", "ÓLEO 900ML", "1,000", "0,10", "31/12/2026"},
    {"", "", "1.764,60"},
    {"", "TOTAL BRUTO", "BC ICMS"},
    {"ENTRADA", "1.434,50", "100,00"},
    {"SAÍDA", "330,00", "145,00"},
};

// The title band's rows, once at the top: the title beside the moment of
// the run, the filter line (the page number and count stay on the page).
void EsperarTituloResumo(const std::vector<QStringList>& linhas) {
  // A failed ASSERT leaves just this function, and the calling test goes on. ASSERT also requires
  // the function to return void.
  ASSERT_GE(linhas.size(), 2u);
  ASSERT_EQ(linhas[0].size(), 2);
  EXPECT_EQ(linhas[0][0], QStringLiteral("Movimentação do Estoque"));
  // The moment comes from the clock, so only its shape can be checked.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$")).match(linhas[0][1]).hasMatch())
      << linhas[0][1].toStdString();
  EXPECT_EQ(linhas[1], QStringList{QStringLiteral("Período de: 01/12/2026 a 31/12/2026")});
}

std::vector<QStringList> SemTitulo(std::vector<QStringList> linhas) {
  // Drops the title and the filter row, so that the rest can be compared with a fixed list. The
  // bound keeps the erase valid when an export returned fewer than two rows. The list is a copy,
  // and the caller's stays as it was.
  linhas.erase(linhas.begin(), linhas.begin() + std::min<size_t>(2, linhas.size()));
  return linhas;
}

TEST(RelatorioExportado, EachRowIsOnePrintedLineWithItsFiguresUnderTheirLabels) {
  TRelatorio r;
  MontarResumo(r);
  PrepararComTotal(r);
  EsperarTituloResumo(r.LinhasExportadas());
  EXPECT_EQ(SemTitulo(r.LinhasExportadas()), kLinhasResumo);
  // The summary's sum (103..133 mm) stands in the column it overlaps most,
  // that of the second heading (90..118 mm).
  const auto csv = testsupport::LerCSV(testsupport::DeAnsi1252(r.ExportarCSV()));
  // The CSV is read in the 1252 code page, so the comparison also covers the accents in FEIJÃO and
  // SAÍDA.
  EsperarTituloResumo(csv);
  EXPECT_EQ(SemTitulo(csv), kLinhasResumo);

  QString erro;
  auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  // Checked before any indexing: the loop below reads row l of the workbook for each expected row.
  ASSERT_EQ(celulas.size(), kLinhasResumo.size() + 2);
  // The title and the moment of the run: a text and a date-time.
  ASSERT_EQ(celulas[0].size(), 2u);
  EXPECT_EQ(celulas[0][0].Tipo, QStringLiteral("s"));
  EXPECT_EQ(celulas[0][1].Tipo, QStringLiteral("n"));
  EXPECT_EQ(celulas[0][1].Formato, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
  // Without the two title rows, row l here is row l of kLinhasResumo.
  celulas.erase(celulas.begin(), celulas.begin() + 2);
  // Read back cell by cell: the texts as printed, the figures as numbers.
  for (size_t l = 0; l < kLinhasResumo.size(); ++l)
    for (int c = 0; c < kLinhasResumo[l].size(); ++c) {
      const QString& t = kLinhasResumo[l][c];
      // A row in the workbook may end before the expected one does. A missing cell is then read as
      // an empty one, which passes only where an empty text is expected.
      const testsupport::TCelulaXLSX lida = size_t(c) < celulas[l].size() ? celulas[l][size_t(c)] : testsupport::TCelulaXLSX{};
      if (t.isEmpty()) {
        EXPECT_EQ(lida.Valor, QString()) << l << " " << c;
      } else if ((l < 3 && c == 0) || t[0].isLetter()) {
        // Texts are what begins with a letter, and also the codes in the first column of the three
        // product rows, which are all digits and still have to stay text.
        EXPECT_EQ(lida.Tipo, QStringLiteral("s")) << l << " " << c;
        EXPECT_EQ(lida.Valor, t) << l << " " << c;
      } else {
        // Everything else is numeric, the dates too, since a spreadsheet keeps a date as a number
        // of days.
        EXPECT_EQ(lida.Tipo, QStringLiteral("n")) << l << " " << c;
      }
    }
  // Row 5 is ENTRADA and row 6 SAÍDA. Reading the numbers themselves would show a value that
  // landed in the neighbouring column.
  EXPECT_DOUBLE_EQ(celulas[5][1].Valor.toDouble(), 1434.5);
  EXPECT_DOUBLE_EQ(celulas[6][2].Valor.toDouble(), 145);

  // HTML: one table row per printed line.
  const QString html = QString::fromUtf8(r.ExportarHTML());
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><td></td><td>TOTAL BRUTO</td><td>BC ICMS</td></tr>\n"
                                           "<tr><td>ENTRADA</td><td>1.434,50</td><td>100,00</td></tr>\n")))
      << html.toStdString();
  // TXT: the same lines, one under the other.
  const QStringList texto = testsupport::DeAnsi1252(r.ExportarTexto()).split(QStringLiteral("\r\n"));
  // Finds the first line holding a label and folds its padding to single spaces, so the check does
  // not depend on column widths. If the label is absent, the empty result fails the comparison.
  const auto linhaCom = [&texto](const QString& a) {
    for (const QString& l : texto)
      if (l.contains(a)) return l.simplified();
    return QString();
  };
  EXPECT_EQ(linhaCom(QStringLiteral("ENTRADA")), QStringLiteral("ENTRADA 1.434,50 100,00"));
  EXPECT_EQ(linhaCom(QStringLiteral("SAÍDA")), QStringLiteral("SAÍDA 330,00 145,00"));
  EXPECT_EQ(linhaCom(QStringLiteral("TOTAL BRUTO")), QStringLiteral("TOTAL BRUTO BC ICMS"));
}

TEST(RelatorioExportado, SpreadsheetFiguresAndDatesAreTypedAndSumToTheTotal) {
  TRelatorio r;
  MontarResumo(r);
  PrepararComTotal(r);
  QString erro;
  auto c = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  // Two title rows, three products and the sum: the rows indexed below.
  ASSERT_GE(c.size(), 6u);
  c.erase(c.begin(), c.begin() + 2);  // the title band's rows
  double soma = 0;
  for (size_t l = 0; l < 3; ++l) {
    ASSERT_EQ(c[l].size(), 5u) << l;
    EXPECT_EQ(c[l][0].Tipo, QStringLiteral("s")) << "a product code stays text";
    EXPECT_TRUE(c[l][0].Valor.startsWith(u'0'));
    EXPECT_EQ(c[l][2].Tipo, QStringLiteral("n"));
    // The field's own mask is "#,###0.000", so the workbook does not take the mask as it is but
    // writes the matching format in the usual spreadsheet grouping.
    EXPECT_EQ(c[l][2].Formato, QStringLiteral("#,##0.000"));
    EXPECT_EQ(c[l][3].Tipo, QStringLiteral("n"));
    EXPECT_EQ(c[l][3].Formato, QStringLiteral("#,##0.00"));
    EXPECT_EQ(c[l][4].Tipo, QStringLiteral("n"));
    EXPECT_EQ(c[l][4].Formato, QStringLiteral("dd/mm/yyyy"));
    soma += c[l][3].Valor.toDouble();
  }
  // Date serials: 28/02/2026, 29/02/2024 and 31/12/2026 counted from 30/12/1899.
  EXPECT_EQ(c[0][4].Valor.toDouble(), QDate(1899, 12, 30).daysTo(QDate(2026, 2, 28)));
  // The serial for 29/02/2024 is 45351, 28/02/2026 is 730 days later at 46081, and 31/12/2026 is
  // 46387. Counting from 30/12/1899 gives the numbers spreadsheets use.
  EXPECT_EQ(c[1][4].Valor.toDouble(), QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)));
  EXPECT_EQ(c[2][4].Valor.toDouble(), QDate(1899, 12, 30).daysTo(QDate(2026, 12, 31)));
  ASSERT_EQ(c[3].size(), 3u);
  EXPECT_EQ(c[3][2].Tipo, QStringLiteral("n"));
  // A small tolerance is needed because 0.1 has no exact binary form, so the added cells may
  // differ from the total in the last digits.
  EXPECT_NEAR(soma, c[3][2].Valor.toDouble(), 1e-9);
  EXPECT_NEAR(c[3][2].Valor.toDouble(), 1764.6, 1e-9);

  // The XML spreadsheet holds the same types.
  const QString xml = QString::fromUtf8(r.ExportarPlanilhaXML());
  // In this format the value is written without the mask: a point for the decimals, no thousands
  // separator, and the date in ISO form. The display format is kept apart, in a style.
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"String\">00123</Data>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">1434.5</Data>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"Number\">0.1</Data>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<Data ss:Type=\"DateTime\">2024-02-29T00:00:00.000</Data>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<NumberFormat ss:Format=\"dd/mm/yyyy\"/>")));
}

TEST(RelatorioExportado, HostileTextsStayTextInCsvAndExcel) {
  // Each name begins with a character that can make a spreadsheet read a cell as a formula, or
  // with a tab or carriage return ahead of one. They have to come through every export as plain
  // text.
  const QStringList nomes{QStringLiteral("=1+1"), QStringLiteral("+SOMA(A1)"), QStringLiteral("@x"),
                          QStringLiteral("-2"), QStringLiteral("\tx"), QStringLiteral("\r=1"),
                          QStringLiteral("=HYPERLINK(\"http://x\",\"y\")")};
  TRelatorio r;
  // With header and title off, the first exported line is the first name, which the startsWith
  // check on the CSV relies on.
  r.CabecalhoPagina().Habilitada = false;
  r.BandaTitulo().Habilitada = false;
  r.Dados.Colunas = {QStringLiteral("nome"), QStringLiteral("valor")};
  // The same negative figure goes beside every name, to show that a real number beginning with a
  // minus sign is treated differently from a text that does.
  for (const QString& n : nomes) r.Dados.Adicionar({n, -2.5});
  r.Detalhe().Campo(QStringLiteral("nome"), QRectF(0, 0, 60, 5));
  r.Detalhe().Campo(QStringLiteral("valor"), QRectF(70, 0, 30, 5), QStringLiteral("#,##0.00"));
  r.Preparar();
  // CSV: an apostrophe before the text, quoted; a negative figure as printed.
  const QString csv = testsupport::DeAnsi1252(r.ExportarCSV());
  // The text gets the apostrophe, but -2,50 does not, because it comes from a number. An
  // apostrophe there would turn the figure into text.
  EXPECT_TRUE(csv.startsWith(QStringLiteral("\"'=1+1\",\"-2,50\"\r\n"))) << csv.toStdString();
  const auto linhas = testsupport::LerCSV(csv);
  ASSERT_EQ(linhas.size(), size_t(nomes.size()));
  // Reading the CSV back gives the whole name after the apostrophe, the carriage return and the
  // quotes inside it included.
  for (int i = 0; i < nomes.size(); ++i) EXPECT_EQ(linhas[size_t(i)].value(0), u'\'' + nomes[i]) << i;

  QString erro;
  const auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(celulas.size(), size_t(nomes.size()));
  for (int i = 0; i < nomes.size(); ++i) {
    ASSERT_EQ(celulas[size_t(i)].size(), 2u);
    EXPECT_EQ(celulas[size_t(i)][0].Tipo, QStringLiteral("s")) << i;
    // In the workbook the cell's type already says it is text, so the name is stored unchanged,
    // with no apostrophe, and must not be marked as a formula.
    EXPECT_FALSE(celulas[size_t(i)][0].Formula) << i;
    EXPECT_EQ(celulas[size_t(i)][0].Valor, nomes[i]) << i;
    EXPECT_EQ(celulas[size_t(i)][1].Valor.toDouble(), -2.5) << i;
  }

  // Opened by LibreOffice, every name is a text cell (with the apostrophe
  // that kept it from being a formula), none a formula; a line break inside
  // a cell comes back as LF.
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) não instalado: a leitura da planilha pelo LibreOffice não foi conferida";
  QTemporaryDir pasta;
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("nomes.csv")), r.ExportarCSV());
  ASSERT_EQ(testsupport::ConverterComLibreOffice({pasta.filePath(QStringLiteral("nomes.csv"))}, QStringLiteral("xlsx"),
                                                 pasta.filePath(QStringLiteral("lo"))),
            QString());
  const auto lidas = testsupport::LerCelulasXLSX(pasta.filePath(QStringLiteral("lo/nomes.xlsx")), &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(lidas.size(), size_t(nomes.size()));
  for (int i = 0; i < nomes.size(); ++i) {
    // Stops before the first cell is read if the converted sheet has an empty row.
    ASSERT_FALSE(lidas[size_t(i)].empty()) << i;
    EXPECT_EQ(lidas[size_t(i)][0].Tipo, QStringLiteral("s")) << i;
    EXPECT_FALSE(lidas[size_t(i)][0].Formula) << i;
    // The name is copied first, as replace changes the string it is called on and the list is
    // const.
    EXPECT_EQ(lidas[size_t(i)][0].Valor, u'\'' + QString(nomes[i]).replace(u'\r', u'\n')) << i;
  }
}

TEST(RelatorioExportado, ACellOverTheSpreadsheetLimitIsCutAndSaysSo) {
  TRelatorio r;
  r.CabecalhoPagina().Habilitada = false;
  r.BandaTitulo().Habilitada = false;
  r.Dados.Colunas = {QStringLiteral("obs")};
  // 40,003 characters in all. The three letters at the end show whether the end was dropped, and
  // the notice must give the full length from before the cut.
  r.Dados.Adicionar({QString(40000, u'x') + QStringLiteral("FIM")});
  // Exactly at the limit, the longest text that must stay untouched, with no notice.
  r.Dados.Adicionar({QString(kMaximoCaracteresCelula, u'y')});
  r.Detalhe().Campo(QStringLiteral("obs"), QRectF(0, 0, 60, 5));
  r.Preparar();
  QString erro;
  const auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(celulas.size(), 2u);
  const QString cortado = celulas[0][0].Valor;
  // The notice counts towards the limit: enough of the text is removed for the remainder and the
  // notice together to fill the cell exactly.
  EXPECT_EQ(cortado.size(), kMaximoCaracteresCelula);
  EXPECT_TRUE(cortado.endsWith(QStringLiteral(" [texto cortado: tinha 40.003 caracteres]"))) << cortado.right(60).toStdString();
  EXPECT_TRUE(cortado.startsWith(QStringLiteral("xxxx")));
  EXPECT_EQ(celulas[1][0].Valor, QString(kMaximoCaracteresCelula, u'y')) << "a text at the limit is whole";
  const QString xml = QString::fromUtf8(r.ExportarPlanilhaXML());
  EXPECT_TRUE(xml.contains(QStringLiteral(" [texto cortado: tinha 40.003 caracteres]</Data>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("FIM")));
}

TEST(RelatorioExportado, RtfCellsAreAtLeastAsWideAsTheirTexts) {
  TRelatorio r;
  MontarResumo(r);
  PrepararComTotal(r);
  const QByteArray rtf = r.ExportarRTF();
  // Each row's cells as the RTF reader of LibreOffice lays them out: every
  // text on one line of the page (the title, once one letter per line).
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) não instalado: o RTF não foi aberto pelo LibreOffice";
  QTemporaryDir pasta;
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("resumo.rtf")), rtf);
  ASSERT_EQ(testsupport::ConverterComLibreOffice({pasta.filePath(QStringLiteral("resumo.rtf"))}, QStringLiteral("pdf"),
                                                 pasta.filePath(QStringLiteral("lo"))),
            QString());
  // The -layout option keeps texts printed side by side on one output line, so a row of the table
  // can be compared as one line. A cell too narrow for its text would wrap and break that line up.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pasta.filePath(QStringLiteral("lo/resumo.pdf")),
                                       QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  // Same search as in the text export: the first line with the label, spaces folded, or an empty
  // string when it is not there.
  const auto linhaCom = [&linhas](const QString& t) {
    for (const QString& l : linhas)
      if (l.contains(t)) return l.simplified();
    return QString();
  };
  EXPECT_NE(linhaCom(QStringLiteral("Movimentação do Estoque")), QString()) << linhas.join(u'\n').toStdString();
  EXPECT_NE(linhaCom(QStringLiteral("Período de: 01/12/2026 a 31/12/2026")), QString());
  EXPECT_EQ(linhaCom(QStringLiteral("ENTRADA")), QStringLiteral("ENTRADA 1.434,50 100,00"));
  EXPECT_EQ(linhaCom(QStringLiteral("SAÍDA")), QStringLiteral("SAÍDA 330,00 145,00"));
  EXPECT_EQ(linhaCom(QStringLiteral("TOTAL BRUTO")), QStringLiteral("TOTAL BRUTO BC ICMS"));
  EXPECT_EQ(linhaCom(QStringLiteral("FEIJÃO")), QStringLiteral("00456 FEIJÃO 1KG 10,000 330,00 29/02/2024"));
}

// A stock movement as a shop saves it from the preview, on no clock of its
// own: amounts with thousands and negatives, quantities, a percentage,
// dates (2018-11-04 began at 01:00 in São Paulo) and moments with their time.
void MontarMovimento(TRelatorio& r) {
  // The title band prints the moment of the run. With it and the header off, two runs at different
  // times can give identical files, which the comparison between the two machines needs.
  r.CabecalhoPagina().Habilitada = false;
  r.BandaTitulo().Habilitada = false;
  r.Dados.Colunas = {QStringLiteral("nome"), QStringLiteral("qtde"), QStringLiteral("valor"), QStringLiteral("margem"),
                     QStringLiteral("data"), QStringLiteral("momento")};
  // The rows mix the awkward cases: a date whose midnight does not exist in São Paulo, a negative
  // amount with thousands, a leap day, and times with seconds that have to survive being stored as
  // fractions of a day.
  r.Dados.Adicionar({QStringLiteral("ARROZ 5KG"), 2.5, 1234.5, 12.75, QDate(2018, 11, 4),
                     QDateTime(QDate(2026, 12, 31), QTime(22, 30, 15))});
  r.Dados.Adicionar({QStringLiteral("FEIJÃO 1KG"), 0.125, -98765.43, -3.5, QDate(2024, 2, 29),
                     QDateTime(QDate(2018, 11, 4), QTime(1, 0, 1))});
  r.Dados.Adicionar({QStringLiteral("ÓLEO 900ML"), 1000, 0.1, 100, QDate(2017, 10, 15),
                     QDateTime(QDate(2026, 2, 28), QTime(0, 0, 59))});
  TBanda& d = r.Detalhe();
  d.Campo(QStringLiteral("nome"), QRectF(0, 0, 40, 5));
  d.Campo(QStringLiteral("qtde"), QRectF(41, 0, 20, 5), QStringLiteral("#,##0.000"), Qt::AlignRight);
  d.Campo(QStringLiteral("valor"), QRectF(62, 0, 28, 5), QStringLiteral("#,##0.00"), Qt::AlignRight);
  // The value is already a percentage: 12.75 is printed as 12,75% and is not multiplied by 100.
  d.Campo(QStringLiteral("margem"), QRectF(91, 0, 18, 5), QStringLiteral("0.00%"), Qt::AlignRight);
  d.Campo(QStringLiteral("data"), QRectF(110, 0, 22, 5));
  d.Campo(QStringLiteral("momento"), QRectF(133, 0, 40, 5));
  r.Sumario().Altura = 6;
  // 1234.5 - 98765.43 + 0.1 = -97530.83, a negative total with a thousands separator.
  r.Sumario().Soma(QStringLiteral("valor"), QRectF(62, 0, 28, 5), QStringLiteral("#,##0.00"));
}

// Run in a child on the machine's settings: the movement saved in every
// format of the preview.
TEST(RelatorioExportado, DISABLED_SalvarNaMaquinaDoFilho) {
  // The DISABLED_ prefix keeps this test out of a normal run. The test of the two machines starts
  // it by its full name, and the files go to the folder set for that child.
  const QDir pasta(testsupport::PastaSaidaDoFilho());
  ASSERT_FALSE(pasta.path().isEmpty());
  TRelatorio r;
  MontarMovimento(r);
  r.Preparar();
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.xlsx")), r.ExportarExcel());
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.csv")), r.ExportarCSV());
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.xml")), r.ExportarPlanilhaXML());
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.html")), r.ExportarHTML());
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.rtf")), r.ExportarRTF());
  GravarArquivoInteiro(pasta.filePath(QStringLiteral("movimento.txt")), r.ExportarTexto());
  // The three rows fit on one page, so this writes one file and the folder ends up with seven, the
  // number the parent test expects.
  GravarPaginasWMF(pasta.filePath(QStringLiteral("movimento.wmf")), r.ExportarWMF());
}

// The rows of a sheet or of a printed report, one text per row, cells
// between " | ", for a failure that reads.
std::string Juntar(const std::vector<QStringList>& linhas) {
  QStringList r;
  for (const QStringList& l : linhas) r << l.join(QStringLiteral(" | "));
  return r.join(u'\n').toStdString();
}

// Each cell of a workbook read as a spreadsheet shows it: a text as it is,
// a figure through its number format with the Brazilian separators, a date
// serial (days from 30/12/1899, the time as the fraction) as a date.  The
// formats are those of `formatos` (the program's own sheet), so that a copy
// LibreOffice saved again is read with the formats the shop's file has.
std::vector<QStringList> ComoAPlanilhaMostra(const std::vector<std::vector<testsupport::TCelulaXLSX>>& celulas,
                                             const std::vector<std::vector<testsupport::TCelulaXLSX>>& formatos) {
  // The result has the shape of LinhasExportadas, empty cells at the end of a row dropped, so that
  // a workbook and a printed report can be compared row by row.
  std::vector<QStringList> linhas;
  for (size_t l = 0; l < celulas.size(); ++l) {
    QStringList linha;
    for (size_t c = 0; c < celulas[l].size(); ++c) {
      const testsupport::TCelulaXLSX& k = celulas[l][c];
      // The format is taken from the cell at the same row and column of formatos. A cell beyond
      // the end of that sheet falls back on its own format.
      const QString formato = l < formatos.size() && c < formatos[l].size() ? formatos[l][c].Formato : k.Formato;
      // Texts and empty cells need no formatting and are taken as they are.
      if (k.Tipo != QLatin1String("n") || k.Valor.isEmpty()) {
        linha << k.Valor;
        continue;
      }
      bool ok = false;
      const double v = k.Valor.toDouble(&ok);
      if (!ok) {
        // A numeric cell whose content does not parse becomes a readable message in the list, so
        // the comparison fails and shows where.
        linha << QStringLiteral("(não é número: %1)").arg(k.Valor);
      } else if (formato.startsWith(QLatin1String("dd/mm/yyyy"))) {
        // The whole part of the serial is the day and the rest is the time, so a serial ending in
        // .5 is noon.
        const double dias = std::floor(v);
        // The fraction is rounded to whole seconds because it is rarely exact: 01:00:01 is stored
        // as 3601/86400 and must come back as 3601 seconds. UTC has no clock changes, so
        // 04/11/2018 at midnight stays as it is, though São Paulo had no such moment.
        const QDateTime m(QDate(1899, 12, 30).addDays(qint64(dias)),
                          QTime(0, 0).addSecs(int(std::llround((v - dias) * 86400))), Qt::UTC);
        // "dd/mm/yyyy" has ten characters, so a longer format also shows the time. Qt writes the
        // month as MM and the minutes as mm, so the spreadsheet's format cannot be passed on
        // directly.
        linha << m.toString(formato.size() > 10 ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : QStringLiteral("dd/MM/yyyy"));
      } else {
        linha << FormatarNumeroMascara(v, formato, FormatoRegional());
      }
    }
    while (!linha.isEmpty() && linha.back().isEmpty()) linha.removeLast();
    linhas.push_back(linha);
  }
  return linhas;
}

TEST(RelatorioExportado, SavedOnAShopsMachineItReadsAsPrintedAndAsOnAPlainOne) {
  const testsupport::TDuasMaquinas g = testsupport::RodarNasDuasMaquinas(QStringLiteral("RelatorioExportado.DISABLED_SalvarNaMaquinaDoFilho"));
  // The helper gives a reason when the two runs cannot be made here. That skips the test, while an
  // error during the runs fails it.
  if (!g.Pular.isEmpty()) GTEST_SKIP() << g.Pular.toStdString();
  ASSERT_EQ(g.Erro, QString());
  // Byte for byte the same files under pt_BR.UTF-8 and São Paulo as under C and UTC.
  EXPECT_EQ(QDir(g.Loja()).entryList(QDir::Files).size(), 7);
  EXPECT_EQ(testsupport::ArquivosDiferentes(g.Loja(), g.C()), QStringList());

  // The shop's workbook holds every figure and date as the report printed it.
  TRelatorio r;
  // The reference is built again in this process and read from the printed rows, not from the
  // files, so the workbook is compared with what the page shows.
  MontarMovimento(r);
  r.Preparar();
  const std::vector<QStringList> impressas = r.LinhasExportadas();
  // Three products and the row of the sum.
  ASSERT_EQ(impressas.size(), 4u);
  EXPECT_EQ(impressas[0].join(u'|'), QStringLiteral("ARROZ 5KG|2,500|1.234,50|12,75%|04/11/2018|31/12/2026 22:30:15"));
  const QString xlsx = QDir(g.Loja()).filePath(QStringLiteral("movimento.xlsx"));
  QString erro;
  const auto celulas = testsupport::LerCelulasXLSX(xlsx, &erro);
  ASSERT_EQ(erro, QString());
  // Every column after the name is numeric, the two with dates and moments included. Using at()
  // makes a row that is too short throw instead of reading past its end.
  for (size_t l = 0; l < 3; ++l)
    for (size_t c = 1; c < 6; ++c) EXPECT_EQ(celulas[l].at(c).Tipo, QStringLiteral("n")) << l << " " << c;
  EXPECT_EQ(Juntar(ComoAPlanilhaMostra(celulas, celulas)), Juntar(impressas));

  // And so does the copy LibreOffice made of it, as an accountant opens it.
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
    GTEST_SKIP() << "soffice (LibreOffice) não instalado: a leitura da planilha pelo LibreOffice não foi conferida";
  const QString lo = g.Pasta->filePath(QStringLiteral("lo"));
  ASSERT_EQ(testsupport::ConverterComLibreOffice({xlsx}, QStringLiteral("xlsx"), lo), QString());
  const auto lidas = testsupport::LerCelulasXLSX(QDir(lo).filePath(QStringLiteral("movimento.xlsx")), &erro);
  ASSERT_EQ(erro, QString());
  EXPECT_EQ(Juntar(ComoAPlanilhaMostra(lidas, celulas)), Juntar(impressas));
}

}  // namespace

namespace {

// The values-per-payment-type summary: seven explanations in one memo of
// small type, each beside its total, under the six headings of a landscape
// page.
const double kTotaisTipoPg[] = {100, 50, 270, 320, 500, 180, 165};

void MontarExplicacoes(TRelatorio& r) {
  // The third column ends at 275 mm, which needs the width of a landscape page.
  r.Paisagem = true;
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Valores por Tipo de Pagamento"));
  r.Dados.Colunas = {QStringLiteral("tipo"), QStringLiteral("avista")};
  r.Dados.Adicionar({QStringLiteral("DINHEIRO"), 100.0});
  TBanda& titulos = r.BandaTitulo().Filho(5);
  // The third column repeats the field of the second, because what matters is its heading at 232
  // mm: the totals of the summary are printed under it.
  URelatorioBase::AdicionarColunas(titulos, r.Detalhe(),
                                   {{QString(), QStringLiteral("Tipo Pg."), QStringLiteral("tipo"), 0, 60},
                                    {QString(), QStringLiteral("Vendas à Vista"), QStringLiteral("avista"), 62, 40,
                                     QStringLiteral("R$ #,##0.00")},
                                    {QString(), QStringLiteral("Val. Em Aberto"), QStringLiteral("avista"), 232, 43,
                                     QStringLiteral("R$ #,##0.00")}});
  TBanda& s = r.Sumario();
  // The height is zero at first, as it depends on the font set below. It has to be filled in
  // before the report is prepared.
  TElemento& memo = s.Adicionar(TTipoElemento::teMemo, QRectF(2, 1, 200, 0));
  for (int i = 0; i < 7; ++i) memo.Linhas << QStringLiteral("Val. %1: explicação do total %1;").arg(i + 1);
  memo.Fonte.setPointSize(8);
  // Measured after the font size is set to 8. The whole summary is built on this height, so
  // measuring earlier would give the spacing of another size.
  const double linha = AlturaLinhaMemo(memo.Fonte);
  memo.Area.setHeight(linha * 7);
  s.Altura = linha * 7 + 2;
  for (int i = 0; i < 7; ++i) {
    // Total i starts at 1 + i x linha, the top of the memo's line i. The exports can pair them
    // only because the boxes follow the memo's own line spacing.
    TElemento& t = s.Texto(QString(), QRectF(232, 1 + i * linha, 43, linha),
                           QStringLiteral("R$ %1,00").arg(int(kTotaisTipoPg[i])));
    t.Fonte.setPointSize(8);
    t.Alinhamento = Qt::AlignRight | Qt::AlignVCenter;
  }
}

TEST(RelatorioExportado, EachLineOfAMemoKeepsTheTotalPrintedBesideIt) {
  TRelatorio r;
  MontarExplicacoes(r);
  PrepararComTotal(r);
  const std::vector<QStringList> linhas = r.LinhasExportadas();
  ASSERT_GE(linhas.size(), 7u);
  // The last seven rows are the summary's. Before them stand the single DINHEIRO row and, nine
  // from the end, the column titles.
  const std::vector<QStringList> resumo(linhas.end() - 7, linhas.end());
  const std::vector<QStringList> titulos(linhas.end() - 9, linhas.end() - 8);
  ASSERT_EQ(titulos[0], (QStringList{"Tipo Pg.", "Vendas à Vista", "Val. Em Aberto"}));
  // The empty middle cell matters: without it the total would move under "Vendas à Vista" instead
  // of staying below the heading it is printed under.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(resumo[size_t(i)], (QStringList{QStringLiteral("Val. %1: explicação do total %1;").arg(i + 1), QString(),
                                              QStringLiteral("R$ %1,00").arg(int(kTotaisTipoPg[i]))}))
        << i;
  // The same rows in CSV, HTML and text; the totals typed in the workbook.
  const auto csv = testsupport::LerCSV(testsupport::DeAnsi1252(r.ExportarCSV()));
  ASSERT_EQ(csv.size(), linhas.size());
  EXPECT_EQ(csv.back(), (QStringList{"Val. 7: explicação do total 7;", "", "R$ 165,00"}));
  const QString html = QString::fromUtf8(r.ExportarHTML());
  EXPECT_TRUE(html.contains(QStringLiteral("<tr><td>Val. 1: explicação do total 1;</td><td></td><td>R$ 100,00</td></tr>")))
      << html.toStdString();
  const QStringList texto = testsupport::DeAnsi1252(r.ExportarTexto()).split(QStringLiteral("\r\n"));
  // The text export pads with spaces, so the pattern allows any number before the explanation and
  // between it and the total, but both must stand on one line with nothing after them.
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(texto.contains(QRegularExpression(
        QStringLiteral("^ *Val\\. %1: explicação do total %1; +R\\$ %2,00$").arg(i + 1).arg(int(kTotaisTipoPg[i])))))
        << i;
  QString erro;
  const auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  ASSERT_EQ(celulas.size(), linhas.size());
  for (int i = 0; i < 7; ++i) {
    const auto& l = celulas[celulas.size() - 7 + size_t(i)];
    ASSERT_EQ(l.size(), 3u) << i;
    // These totals were given to the report as finished texts such as "R$ 100,00". The workbook
    // still has to hold them as numbers, with the currency sign moved into the cell's format.
    EXPECT_EQ(l[2].Tipo, QStringLiteral("n")) << i;
    EXPECT_DOUBLE_EQ(l[2].Valor.toDouble(), kTotaisTipoPg[i]) << i;
    EXPECT_EQ(l[2].Formato, QStringLiteral("\"R$ \"#,##0.00")) << i;
  }
}

// A composition list: each product with its components under their own
// headings and a footer of their count and sums; the summary's count.
void MontarComposicao(TRelatorio& r) {
  URelatorioBase::MontarLayoutBase(r, QStringLiteral("Composição"));
  r.Elemento(URelatorioBase::kFiltro)->Texto = QStringLiteral("Grupo de Produtos: Todos - Produto: Todos");
  r.Dados.Colunas = {QStringLiteral("idProduto"), QStringLiteral("Produto"), QStringLiteral("valAquisicao")};
  r.Dados.Adicionar({1, QStringLiteral("CESTA BÁSICA"), 40.0});
  r.Dados.Adicionar({2, QStringLiteral("KIT LIMPEZA"), 25.5});
  const QString mascara = QStringLiteral("#,##0.000");
  TBanda& titulos = r.BandaTitulo().Filho(5);
  URelatorioBase::AdicionarColunas(titulos, r.Detalhe(),
                                   {{QString(), QStringLiteral("Produto"), QStringLiteral("Produto"), 0, 130},
                                    {QString(), QStringLiteral("Val. Aquisição"), QStringLiteral("valAquisicao"), 131,
                                     29, mascara}});
  // The two column names link the lists: under each product are printed the rows whose idComposto
  // equals its idProduto.
  TSubDetalhe& sub = r.Detalhe().AdicionarSubDetalhe(4.5, QStringLiteral("idProduto"), QStringLiteral("idComposto"));
  sub.Dados.Colunas = {QStringLiteral("idComposto"), QStringLiteral("Produto"), QStringLiteral("qtde"),
                       QStringLiteral("valAquisicao"), QStringLiteral("subTotal")};
  // Two components for product 1 and one for product 2, so the sums cover both a group of several
  // rows and a group of one.
  sub.Dados.Adicionar({1, QStringLiteral("ARROZ 5KG"), 2.5, 4.0, 10.0});
  sub.Dados.Adicionar({1, QStringLiteral("FEIJÃO 1KG"), 1.0, 6.0, 6.0});
  sub.Dados.Adicionar({2, QStringLiteral("SABÃO"), 3.0, 1.5, 4.5});
  sub.Cabecalho.Altura = 5;
  URelatorioBase::AdicionarColunas(sub.Cabecalho, sub,
                                   {{QString(), QStringLiteral("Componente"), QStringLiteral("Produto"), 5, 100},
                                    {QString(), QStringLiteral("Quantidade"), QStringLiteral("qtde"), 106, 24, mascara},
                                    {QString(), QStringLiteral("Val. Aquisição"), QStringLiteral("valAquisicao"), 131,
                                     29, mascara},
                                    {QString(), QStringLiteral("Sub. Total"), QStringLiteral("subTotal"), 161, 29,
                                     mascara}});
  sub.Rodape.Altura = 9;
  sub.Rodape.Texto(QString(), QRectF(5, 0, 12, 5), QStringLiteral("Qtde"), true);
  // The label at 5 mm and the count at 18 mm both lie within the "Componente" column, 5 to 105 mm,
  // so the exports join them into one cell, "Qtde 2".
  sub.Rodape.Adicionar(TTipoElemento::teContagem, QRectF(18, 0, 20, 5));
  // Both sums use the left edge and width of their columns. Nothing is placed below "Val.
  // Aquisição", which has to come out as an empty cell so that the subtotal stays in the fourth
  // column.
  sub.Rodape.Soma(QStringLiteral("qtde"), QRectF(106, 0, 24, 5), mascara);
  sub.Rodape.Soma(QStringLiteral("subTotal"), QRectF(161, 0, 29, 5), mascara);
  r.Sumario().Altura = 6;
  r.Sumario().Texto(QString(), QRectF(0, 0, 12, 6), QStringLiteral("Qtde"), true);
  // In the summary the count is of products, 2, not of the three components.
  r.Sumario().Adicionar(TTipoElemento::teContagem, QRectF(13, 0, 20, 6));
}

TEST(RelatorioExportado, FooterFiguresStandUnderTheHeadingsOfTheirColumns) {
  TRelatorio r;
  MontarComposicao(r);
  PrepararComTotal(r);
  const std::vector<QStringList> linhas = SemTitulo(r.LinhasExportadas());
  const std::vector<QStringList> esperadas = {
      {"Produto", "Val. Aquisição"},
      {"CESTA BÁSICA", "40,000"},
      {"Componente", "Quantidade", "Val. Aquisição", "Sub. Total"},
      {"ARROZ 5KG", "2,500", "4,000", "10,000"},
      {"FEIJÃO 1KG", "1,000", "6,000", "6,000"},
      {"Qtde 2", "3,500", "", "16,000"},
      {"KIT LIMPEZA", "25,500"},
      {"Componente", "Quantidade", "Val. Aquisição", "Sub. Total"},
      {"SABÃO", "3,000", "1,500", "4,500"},
      {"Qtde 1", "3,000", "", "4,500"},
      {"Qtde 2"},
  };
  // The components' headings come again for each product, and each footer starts from zero: 2.5 +
  // 1 = 3.5 and 10 + 6 = 16 for the first, 3 and 4.5 for the second.
  EXPECT_EQ(linhas, esperadas);
  // Read back: each footer's sums are numbers and equal the SUM of the
  // column above them.
  QString erro;
  auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  celulas.erase(celulas.begin(), celulas.begin() + 2);
  ASSERT_EQ(celulas.size(), esperadas.size());
  // Each tuple is a footer's row and the first and last row it adds up, counted without the title
  // rows: row 5 adds 3 and 4, row 9 adds row 8 alone. Columns 1 and 3 are the quantity and the
  // subtotal.
  for (const auto& [rodape, de, ate] : {std::tuple{5, 3, 4}, std::tuple{9, 8, 8}})
    for (size_t c : {1u, 3u}) {
      double soma = 0;
      for (int l = de; l <= ate; ++l) {
        ASSERT_EQ(celulas[size_t(l)][c].Tipo, QStringLiteral("n")) << l << " " << c;
        soma += celulas[size_t(l)][c].Valor.toDouble();
      }
      ASSERT_EQ(celulas[size_t(rodape)][c].Tipo, QStringLiteral("n")) << rodape << " " << c;
      EXPECT_NEAR(celulas[size_t(rodape)][c].Valor.toDouble(), soma, 1e-9) << rodape << " " << c;
    }
}

TEST(RelatorioExportado, TheTitleBandOpensEveryExportOnce) {
  TRelatorio r;
  QTemporaryDir pasta;
  MontarProdutos(r, pasta.path());
  r.Elemento(URelatorioBase::kFiltro)->Texto = QStringLiteral("Período de: 01/02/2024 a 29/02/2024");
  // The test needs several pages, since a band repeated on each page could not show up twice in a
  // report of one page.
  ASSERT_GT(PrepararComTotal(r), 3);
  const QStringList cabecalho = URelatorioBase::LinhasEmpresa(EmpresaTeste());
  const std::vector<QStringList> linhas = r.LinhasExportadas();
  // The checks below read rows 0 to 8: five company lines, the title, the filter, the column
  // titles and the first product.
  ASSERT_GT(linhas.size(), 8u);
  // The company's five lines, the title beside the moment of the run, the
  // filter, the column titles: once, though every page prints them.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(linhas[size_t(i)], QStringList{cabecalho[i]}) << i;
  EXPECT_EQ(linhas[5].value(0), QStringLiteral("Produtos"));
  EXPECT_EQ(linhas[6], QStringList{QStringLiteral("Período de: 01/02/2024 a 29/02/2024")});
  EXPECT_EQ(linhas[7], (QStringList{"Código", "Descrição", "Preço"}));
  EXPECT_EQ(linhas[8].value(0), QStringLiteral("P001"));
  const auto vezes = [](const QString& t, const QString& s) { return t.count(s); };
  const QString csv = testsupport::DeAnsi1252(r.ExportarCSV());
  const QString texto = testsupport::DeAnsi1252(r.ExportarTexto());
  const QString html = QString::fromUtf8(r.ExportarHTML());
  const QString xml = QString::fromUtf8(r.ExportarPlanilhaXML());
  // The four text formats are decoded first, so that one set of checks serves them all. A count of
  // 1 fails both when the line is missing and when it comes again with each page.
  for (const QString* t : {&csv, &texto, &html, &xml}) {
    EXPECT_EQ(vezes(*t, QStringLiteral("Período de: 01/02/2024 a 29/02/2024")), 1);
    EXPECT_EQ(vezes(*t, cabecalho[0]), 1);
    EXPECT_EQ(vezes(*t, QStringLiteral("Descrição")), 1);
    EXPECT_FALSE(t->contains(QStringLiteral("Página"))) << "the page number stays on the page";
    // Finding the filter once is not enough, it also has to stand ahead of the first product.
    EXPECT_LT(t->indexOf(QStringLiteral("Período de:")), t->indexOf(QStringLiteral("P001")));
  }
  QString erro;
  const auto celulas = CelulasDoExcel(r, &erro);
  ASSERT_EQ(erro, QString());
  // The workbook is not part of the loop above because it has to be read cell by cell. It must
  // have as many rows as the other exports.
  ASSERT_EQ(celulas.size(), linhas.size());
  EXPECT_EQ(celulas[5][0].Valor, QStringLiteral("Produtos"));
  EXPECT_EQ(celulas[6][0].Valor, QStringLiteral("Período de: 01/02/2024 a 29/02/2024"));
  // The RTF keeps every page as printed, the page number too.
  EXPECT_EQ(r.ExportarRTF().count("Produtos\\cell"), r.NumeroPaginas());
}

// A label beside a text the page wraps in a taller box, and beside a memo
// of one line in a tall band: each pair one row, as printed.
TEST(RelatorioExportado, ALabelSharesItsRowWithTheWrappedTextOrOneLineMemoBesideIt) {
  TRelatorio r;
  r.CabecalhoPagina().Habilitada = false;
  r.BandaTitulo().Habilitada = false;
  r.Dados.Colunas = {QStringLiteral("x")};
  r.Dados.Adicionar({1});
  TBanda& d = r.Detalhe();
  d.Altura = 35;
  d.Texto(QString(), QRectF(0, 0, 30, 6), QStringLiteral("ENDEREÇO:"));
  // Too long for a box of 60 mm, so the page breaks it over lines. The exports must still give it
  // back as one text.
  const QString endereco = QStringLiteral("AVENIDA MARECHAL FLORIANO PEIXOTO, 12345, BLOCO B, JARDIM BOTÂNICO, CURITIBA-PR");
  // The box is 10 mm high and its label 6 mm, but both start at 0, and so they have to come out as
  // one row.
  d.Texto(QString(), QRectF(33, 0, 60, 10), endereco).QuebrarLinhas = true;
  d.Texto(QString(), QRectF(0, 16, 12, 4.5), QStringLiteral("OBS:"), true).Fonte.setPointSize(9);
  // The memo starts 0.3 mm below its label and is 14 mm high against 4.5. Rows therefore cannot be
  // matched by equal tops or equal heights.
  d.Memo(QStringLiteral("obs"), QRectF(12, 16.3, 150, 14), {QStringLiteral("ENTREGAR PELA MANHÃ")}).Fonte.setPointSize(9);
  r.Preparar();
  const std::vector<QStringList> esperadas = {{"ENDEREÇO:", endereco}, {"OBS:", "ENTREGAR PELA MANHÃ"}};
  EXPECT_EQ(r.LinhasExportadas(), esperadas);
  EXPECT_EQ(testsupport::LerCSV(testsupport::DeAnsi1252(r.ExportarCSV())), esperadas);
  // Blank lines are dropped, so the count of two covers only the lines that hold text.
  const QStringList texto = testsupport::DeAnsi1252(r.ExportarTexto()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(texto.size(), 2);
  EXPECT_EQ(texto[1].simplified(), QStringLiteral("OBS: ENTREGAR PELA MANHÃ"));
}

// A promissory-note-like band: a number and a value in small boxes and a
// sentence of 12 points that the page wraps inside its 184 mm box.
const QString kFrase = QStringLiteral(
    "A(os) Trinta e Um dia(s) de Dezembro de Dois Mil e Vinte e Seis pagar por esta única via de NOTA PROMISSÓRIA a "
    "MERCADO SÃO JOÃO COMÉRCIO DE ALIMENTOS LTDA, CPF/CNPJ: 12345678000195 OU A SUA ORDEM A QUANTIA DE:");

TEST(RelatorioExportado, NoRtfRowIsWiderThanItsPageAndWrappedTextsStayWhole) {
  for (const bool a5 : {false, true}) {
    SCOPED_TRACE(a5 ? "A5" : "A4");
    TRelatorio r;
    r.A5 = a5;
    r.Paisagem = a5;
    r.CabecalhoPagina().Habilitada = false;
    r.BandaTitulo().Habilitada = false;
    r.Dados.Colunas = {QStringLiteral("x")};
    r.Dados.Adicionar({1});
    // Taken after the paper and its orientation are set, as it depends on them. It comes to 190 mm
    // both times, because A5 on its side is as wide as upright A4.
    const double w = r.LarguraUtil();
    TBanda& d = r.Detalhe();
    d.Altura = 40;
    d.Texto(QString(), QRectF(3, 2, 80, 8), QStringLiteral("NOTA PROMISSÓRIA"), true).Fonte.setPointSize(14);
    d.Texto(QString(), QRectF(85, 2, 8, 8), QStringLiteral("N:")).Fonte.setPointSize(14);
    d.Texto(QString(), QRectF(93, 2, 40, 8), QStringLiteral("00000001/3")).Fonte.setPointSize(14);
    d.Texto(QString(), QRectF(w - 58, 2, 55, 8), QStringLiteral("1.234.567,89")).Fonte.setPointSize(14);
    // The box leaves 3 mm free on each side. At 12 points the sentence is far longer than that, so
    // a cell made as wide as its text would run off the page.
    TElemento& frase = d.Texto(QString(), QRectF(3, 12, w - 6, 18), kFrase);
    frase.Fonte.setPointSize(12);
    frase.QuebrarLinhas = true;
    r.Preparar();
    const QByteArray rtf = r.ExportarRTF();
    const testsupport::TPaginaRTF pagina = testsupport::PaginaRTF(rtf);
    ASSERT_GT(pagina.Util(), 0);
    // Without any borders the loop below would check nothing and pass.
    ASSERT_FALSE(pagina.BordasLinhas.empty());
    // Each border is measured from the left edge of the text area, so none may lie beyond the
    // width the page leaves for text.
    for (int borda : pagina.BordasLinhas) EXPECT_LE(borda, pagina.Util());

    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
      GTEST_SKIP() << "soffice (LibreOffice) não instalado: o RTF não foi aberto pelo LibreOffice";
    QString erro;
    // Folding all white space joins the wrapped lines again, so the whole sentence can be searched
    // for however LibreOffice broke it.
    const QString texto = testsupport::TextoPeloLibreOffice(rtf, QStringLiteral("nota.rtf"), false, &erro).simplified();
    ASSERT_EQ(erro, QString());
    for (const QString& t : {QStringLiteral("NOTA PROMISSÓRIA"), QStringLiteral("00000001/3"),
                             QStringLiteral("1.234.567,89"), kFrase})
      EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
  }
}

}  // namespace
