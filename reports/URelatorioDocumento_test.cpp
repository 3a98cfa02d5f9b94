// The engine's pieces for documents of one record: sub-details, the page-1
// band, stretching memos, new pages before a band, A5 and copies.
#include "reports/URelatorio.h"

#include "reports/PopplerTeste.h"

#include <QtCore/QRegularExpression>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// A bare report: no page header or title, a 5 mm master line per order.
void MontarPedidos(TRelatorio& r, const std::vector<int>& pedidos) {
  r.CabecalhoPagina().Altura = 0;
  r.BandaTitulo().Altura = 0;
  r.Dados.Colunas = {QStringLiteral("pedido")};
  for (int p : pedidos) r.Dados.Adicionar({p});
  r.Detalhe().Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Pedido"));
  r.Detalhe().Campo(QStringLiteral("pedido"), QRectF(20, 0, 20, 5));
}

// Kind and texts of one printed line, cut down from the engine's line record to what Resumo
// compares.
struct Impresso {
  TTipoBanda tipo;
  QStringList textos;
};
// Keeps the order of LinhasImpressas, which the expected strings rely on.
std::vector<Impresso> Impressos(const TRelatorio& r) {
  std::vector<Impresso> v;
  for (const auto& l : r.LinhasImpressas()) v.push_back({l.Tipo, l.Textos});
  return v;
}
// Writes a run as one string, so kind, order and texts are compared at once: a detail line with
// Pedido and 2 becomes "D(Pedido,2)", and lines are joined by one blank. A band kind outside the
// switch shows as "?", which matches no expected string here.
QString Resumo(const TRelatorio& r) {
  QStringList s;
  for (const auto& i : Impressos(r)) {
    const char* nome = "?";
    switch (i.tipo) {
      case TTipoBanda::btDetalhe: nome = "D"; break;
      case TTipoBanda::btSubDetalhe: nome = "S"; break;
      case TTipoBanda::btCabecalhoSubDetalhe: nome = "H"; break;
      case TTipoBanda::btRodapeSubDetalhe: nome = "F"; break;
      case TTipoBanda::btSumario: nome = "T"; break;
      default: break;
    }
    s << QString::fromLatin1(nome) + u'(' + i.textos.join(u',') + u')';
  }
  return s.join(u' ');
}

// Two links are chained: items hang on the order's pedido, pieces on the item's number. The pieces
// p1 and p2 print right after item 31, yet the footer of order 3 still counts 3 items.
TEST(RelatorioDocumento, SubDetailsPerMasterWithTheirHeadersFootersAndSums) {
  struct Caso {
    bool seVazio;
    const char* esperado;
  } casos[] = {
      // Order 1 has no item, 2 one item, 3 three items; item 31 has two pieces.
      {false,
       "D(Pedido,2) H(Itens) S(21,5,00) F(1,5,00) "
       "D(Pedido,3) H(Itens) S(31,1,50) S(p1) S(p2) S(32,2,25) S(33,10,00) F(3,13,75) T(Pedidos,3)"},
      {true,
       "D(Pedido,1) H(Itens) S(,) F(0,0,00) D(Pedido,2) H(Itens) S(21,5,00) F(1,5,00) "
       "D(Pedido,3) H(Itens) S(31,1,50) S(p1) S(p2) S(32,2,25) S(33,10,00) F(3,13,75) T(Pedidos,3)"},
  };
  // Each case builds its own report, so no band or row carries over from the case before.
  for (const Caso& c : casos) {
    TRelatorio r;
    MontarPedidos(r, {1, 2, 3});
    // The report's own count ignores the child rows.
    TBanda& sum = r.Sumario();
    sum.Altura = 5;
    sum.Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Pedidos"));
    sum.Adicionar(TTipoElemento::teContagem, QRectF(20, 0, 20, 5));
    // Both sides of the link are called pedido: a child row prints under the order whose pedido
    // has the same value.
    TSubDetalhe& itens = r.Detalhe().AdicionarSubDetalhe(5, QStringLiteral("pedido"), QStringLiteral("pedido"));
    itens.ImprimirSeVazio = c.seVazio;
    itens.Dados.Colunas = {QStringLiteral("pedido"), QStringLiteral("item"), QStringLiteral("valor")};
    // The rows come in as orders 3, 2, 3, 3, so the expected text holds only if rows are picked by
    // the link and not by position. Within order 3 they keep their order 31, 32, 33.
    itens.Dados.Adicionar({3, 31, 1.5});
    itens.Dados.Adicionar({2, 21, 5.0});
    itens.Dados.Adicionar({3, 32, 2.25});
    itens.Dados.Adicionar({3, 33, 10.0});
    itens.Campo(QStringLiteral("item"), QRectF(0, 0, 20, 5));
    itens.Campo(QStringLiteral("valor"), QRectF(20, 0, 20, 5), QStringLiteral("0.00"));
    itens.Cabecalho.Altura = 5;
    itens.Cabecalho.Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Itens"));
    itens.Rodape.Altura = 5;
    itens.Rodape.Adicionar(TTipoElemento::teContagem, QRectF(0, 0, 20, 5));
    // For order 3 this is 1.5 + 2.25 + 10 = 13.75, printed as "13,75": the mask is written with a
    // point, the output has a comma.
    itens.Rodape.Soma(QStringLiteral("valor"), QRectF(20, 0, 20, 5), QStringLiteral("0.00"));
    // A child of a child: the pieces of item 31, not printed when empty.
    TSubDetalhe& pecas = itens.AdicionarSubDetalhe(5, QStringLiteral("item"), QStringLiteral("item"));
    pecas.Dados.Colunas = {QStringLiteral("item"), QStringLiteral("peca")};
    pecas.Dados.Adicionar({31, QStringLiteral("p1")});
    pecas.Dados.Adicionar({31, QStringLiteral("p2")});
    pecas.Campo(QStringLiteral("peca"), QRectF(0, 0, 20, 5));
    r.Preparar();
    QString esperado = QString::fromLatin1(c.esperado);
    // With ImprimirSeVazio off, order 1 loses its item header, row and footer but keeps its own
    // detail line, which the table above leaves out.
    if (!c.seVazio) esperado.prepend(QStringLiteral("D(Pedido,1) "));
    EXPECT_EQ(Resumo(r).toStdString(), esperado.toStdString()) << c.seVazio;
  }
}

// Valor answers from the row of the band about to print: the order's row in the detail's handler,
// the child's row in the sub-detail's handler. The sequence 7, A, B also pins that the master's
// handler runs first.
TEST(RelatorioDocumento, TheSubDetailWithoutALinkTakesEveryRowAndReadsItsOwnFields) {
  TRelatorio r;
  MontarPedidos(r, {7});
  TSubDetalhe& s = r.Detalhe().AdicionarSubDetalhe(5);
  s.Dados.Colunas = {QStringLiteral("nome")};
  s.Dados.Adicionar({QStringLiteral("A")});
  s.Dados.Adicionar({QStringLiteral("B")});
  s.Campo(QStringLiteral("nome"), QRectF(0, 0, 20, 5));
  QStringList lidos;
  s.AntesDeImprimir = [&](TBanda&) { lidos << r.Valor(QStringLiteral("nome")).toString(); };
  r.Detalhe().AntesDeImprimir = [&](TBanda&) { lidos << r.Valor(QStringLiteral("pedido")).toString(); };
  r.Preparar();
  EXPECT_EQ(lidos, QStringList({"7", "A", "B"}));
  EXPECT_EQ(Resumo(r), QStringLiteral("D(Pedido,7) S(A) S(B)"));
}

TEST(RelatorioDocumento, AStretchingMemoCrossesThePageBetweenLines) {
  TRelatorio r;
  r.A5 = true;  // 148 x 210 mm
  r.CabecalhoPagina().Altura = 12;
  r.CabecalhoPagina().Texto(QString(), QRectF(0, 0, 60, 6), QStringLiteral("CABECALHO"));
  r.BandaTitulo().Altura = 0;
  r.Dados.Colunas = {QStringLiteral("x")};
  r.Dados.Adicionar({1});
  r.Detalhe().Altura = 10;
  QStringList linhas;
  // The three-digit padding keeps every line from being part of another. Without it "Linha 1"
  // would also be found inside "Linha 10", and the counts of 1 at the end would fail.
  for (int i = 1; i <= 120; ++i) linhas << QStringLiteral("Linha %1").arg(i, 3, 10, QLatin1Char('0'));
  TElemento& memo = r.Detalhe().Memo(QStringLiteral("obs"), QRectF(0, 4, 100, 5), linhas);
  // Set before the line height is measured below, because AlturaLinhaMemo works from this font.
  memo.Fonte.setPointSizeF(8);
  r.Sumario().Altura = 5;
  r.Sumario().Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("FIM"));
  const int paginas = r.Preparar();
  const double lh = AlturaLinhaMemo(memo.Fonte);
  // Page 1: 10 mm margin, 12 mm header, memo from 4 mm into the band; the foot at 200 mm.
  const int naPrimeira = int((200 - 22 - 4) / lh + 1e-9);
  // On later pages the memo goes on directly below the header, so the 4 mm offset is not taken off
  // again. The 1e-9 keeps an exact quotient from being cut down to the number below it.
  const int porPagina = int((200 - 22) / lh + 1e-9);
  // Stops the test when the memo fits on page 1; linhas[naPrimeira] further down needs a line that
  // went over.
  ASSERT_LT(naPrimeira, 120);
  // The lines left over are divided rounding up. With 45 lines on page 1 and 50 on the others, 75
  // remain, (75 + 49) / 50 gives 2, and the total is 3 pages.
  EXPECT_EQ(paginas, 1 + (120 - naPrimeira + porPagina - 1) / porPagina);
  ASSERT_GE(paginas, 2);
  QStringList vistas;
  // TextosPagina counts pages from 1, while Paginas is indexed from 0, hence the p - 1 below.
  for (int p = 1; p <= paginas; ++p) {
    QStringList t = r.TextosPagina(p);
    EXPECT_EQ(t.front(), QStringLiteral("CABECALHO")) << p;
    // With the header and the closing text taken out, only memo lines remain, and their sequence
    // can be compared with the input.
    t.removeAll(QStringLiteral("CABECALHO"));
    t.removeAll(QStringLiteral("FIM"));
    if (p == 1) {
      EXPECT_EQ(t.size(), naPrimeira);
    }
    vistas += t;
    // No line reaches below the foot of the page.
    for (const auto& it : r.Paginas()[size_t(p - 1)].Itens) EXPECT_LE(it.Area.bottom(), 200 + 1e-6);
  }
  EXPECT_EQ(vistas, linhas);  // none lost, none doubled
  EXPECT_TRUE(r.TextosPagina(paginas).contains(QStringLiteral("FIM")));
  // pdftotext reads the lines back off the pages.
  const QString texto = poppler::Texto(r.GerarPDF());
  // The two middle entries are the last line of page 1 and the first of page 2, where a wrong
  // split would lose or repeat a line.
  for (const QString& l : {QStringLiteral("Linha 001"), linhas[naPrimeira - 1], linhas[naPrimeira], QStringLiteral("Linha 120")})
    EXPECT_EQ(texto.count(l), 1) << l.toStdString();
}

TEST(RelatorioDocumento, NewPageBeforeABandAndAGroupHeader) {
  TRelatorio r;
  r.CabecalhoPagina().Altura = 0;
  r.BandaTitulo().Altura = 0;
  r.Dados.Colunas = {QStringLiteral("g"), QStringLiteral("n")};
  for (const auto& [g, n] : std::vector<std::pair<const char*, int>>{{"A", 1}, {"A", 2}, {"B", 3}})
    r.Dados.Adicionar({QString::fromLatin1(g), n});
  TBanda& cab = r.AdicionarGrupo(QStringLiteral("g"), 5, 0);
  cab.NovaPaginaAntes = true;
  cab.Campo(QStringLiteral("g"), QRectF(0, 0, 20, 5));
  r.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 20, 5));
  r.Sumario().Altura = 5;
  r.Sumario().NovaPaginaAntes = true;
  r.Sumario().Texto(QString(), QRectF(0, 0, 20, 5), QStringLiteral("Resumo"));
  // Group A opens page 1, the change to B starts page 2, and the summary starts page 3.
  ASSERT_EQ(r.Preparar(), 3);
  // The first header does not leave page 1 empty.
  EXPECT_EQ(r.TextosPagina(1), QStringList({"A", "1", "2"}));
  EXPECT_EQ(r.TextosPagina(2), QStringList({"B", "3"}));
  EXPECT_EQ(r.TextosPagina(3), QStringList({"Resumo"}));
}

// With g set, its change from A to B also closes the inner group although p stays X, so the sums
// are 1, 2 and 3. With no field, the inner group closes only when p changes: X sums 1 + 2 = 3, Y
// sums 3.
TEST(RelatorioDocumento, AGroupWithoutAFieldNeverBreaksTheInnerOne) {
  TRelatorio r;
  r.CabecalhoPagina().Altura = 0;
  r.BandaTitulo().Altura = 0;
  r.Dados.Colunas = {QStringLiteral("g"), QStringLiteral("p"), QStringLiteral("v")};
  for (const auto& [g, p, v] : std::vector<std::tuple<const char*, const char*, int>>{
           {"A", "X", 1}, {"B", "X", 2}, {"B", "Y", 3}})
    r.Dados.Adicionar({QString::fromLatin1(g), QString::fromLatin1(p), v});
  TBanda& externo = r.AdicionarGrupo(QStringLiteral("g"), 0, 0);
  r.AdicionarGrupo(QStringLiteral("p"), 0, 5);
  // Groups are numbered from 0, outermost first, so 1 is the group on p.
  r.RodapeGrupo(1).Soma(QStringLiteral("v"), QRectF(0, 0, 20, 5), QStringLiteral("0"));
  r.Detalhe().Campo(QStringLiteral("v"), QRectF(0, 0, 20, 5));
  r.Preparar();
  EXPECT_EQ(r.TextosPagina(1), QStringList({"1", "1", "2", "2", "3", "3"}));
  // The same report is prepared a second time, so sums and pages must start again from nothing.
  externo.CampoGrupo.clear();
  r.Preparar();
  EXPECT_EQ(r.TextosPagina(1), QStringList({"1", "2", "3", "3", "3"}));
}

TEST(RelatorioDocumento, ThePageOneBandPrintsOnlyOnPageOne) {
  TRelatorio r;
  r.CabecalhoPagina().Altura = 10;
  r.CabecalhoPagina().Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("CAB"));
  r.BandaTitulo().Altura = 0;
  r.BandaPrimeiraPagina().Altura = 30;
  r.BandaPrimeiraPagina().Texto(QString(), QRectF(0, 0, 40, 5), QStringLiteral("SO NA PRIMEIRA"));
  r.Dados.Colunas = {QStringLiteral("n")};
  for (int i = 1; i <= 120; ++i) r.Dados.Adicionar({i});
  r.Detalhe().Campo(QStringLiteral("n"), QRectF(0, 0, 20, 5));
  // Page 1: 297 - 20 - 10 - 30 = 237 mm, 47 rows; the next pages 267 mm, 53 rows.
  ASSERT_EQ(r.Preparar(), 3);
  EXPECT_EQ(r.TextosPagina(1).mid(0, 3), QStringList({"CAB", "SO NA PRIMEIRA", "1"}));
  // The header and the page-1 band give one text each, then one text per row: 237 / 5 leaves room
  // for 47 whole rows.
  EXPECT_EQ(r.TextosPagina(1).size(), 2 + 47);
  for (int p : {2, 3}) {
    EXPECT_FALSE(r.TextosPagina(p).contains(QStringLiteral("SO NA PRIMEIRA"))) << p;
    EXPECT_EQ(r.TextosPagina(p).front(), QStringLiteral("CAB")) << p;
  }
  // Index 0 is the header. Page 2 holds rows 48 to 100, which is 53 rows, so page 3 starts at 101.
  EXPECT_EQ(r.TextosPagina(2).at(1), QStringLiteral("48"));
  EXPECT_EQ(r.TextosPagina(3).at(1), QStringLiteral("101"));
}

TEST(RelatorioDocumento, A5LandscapeAndTwoCopiesInThePdf) {
  TRelatorio r;
  r.A5 = true;
  r.Paisagem = true;
  r.Copias = 2;
  MontarPedidos(r, {1});
  EXPECT_EQ(r.TamanhoPagina(), QSizeF(210, 148));
  // Copies do not count as prepared pages: Preparar answers 1, and only the PDF holds 2.
  ASSERT_EQ(r.Preparar(), 1);
  const QByteArray pdf = r.GerarPDF();
  const QString info = poppler::Info(pdf);
  // 210 x 148 mm is 595.3 x 419.5 points.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts \\(A5\\)"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  EXPECT_EQ(poppler::Texto(pdf).count(QStringLiteral("Pedido")), 2);
}

}  // namespace
