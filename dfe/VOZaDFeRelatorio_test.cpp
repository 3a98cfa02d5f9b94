// The report layer: bands laid out into pages (headers and footers on every
// page, page numbers restarting in a chain, one long roll page), plain
// texts, PDF files written whole, and the settings glue of the printed
// documents.
#include "dfe/VOZaDFeRelatorio.h"
#include "dfe/VOZaDFeReportFortes.h"

#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontInfo>

#include <gtest/gtest.h>

namespace {

QString Executar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  p.start(programa, argumentos);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Textos(const TRLPaginaPreparada& p) {
  QStringList r;
  for (const TRLItem& i : p.Itens)
    if (i.Tipo == TRLItem::itTexto) r << i.Texto;
  return r;
}

// A report of N detail records, each 100 pixels tall, with a page header and
// a footer that prints "página X de Y".
void Montar(TRLReport& r, int registros, const QString& nome) {
  r.Titulo = nome;
  r.PapelMM = QSizeF(100, 100);  // about 378 pixels: three records a page
  r.AdicionarBanda(QStringLiteral("cab"), btCabecalhoPagina,
                   [nome](TRLPintor& p, int) { p.Rotulo(nome, TRLPintor::Fonte(QStringLiteral("Arial"), 9)); });
  TRLBand& d = r.AdicionarBanda(QStringLiteral("det"), btDetalhe, [](TRLPintor& p, int i) {
    p.Rotulo(QStringLiteral("item %1").arg(i + 1), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
  });
  d.Altura = 100;
  d.Registros = [registros] { return registros; };
  r.AdicionarBanda(QStringLiteral("rod"), btRodapePagina, [](TRLPintor& p, int) {
    p.Rotulo(QStringLiteral("página %1 de %2").arg(p.Pagina).arg(p.TotalPaginas),
             TRLPintor::Fonte(QStringLiteral("Arial"), 9));
  });
}

class SaidaTeste : public TRLSaida {
 public:
  void Imprimir(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override {
    Trabalhos << r.Titulo;
    Paginas = p;
  }
  void Visualizar(const TRLReport& r, const QList<TRLPaginaPreparada>& p) override {
    Trabalhos << QStringLiteral("previa ") + r.Titulo;
    Paginas = p;
  }
  QStringList Impressoras() const override { return {QStringLiteral("Bematech MP-4200"), QStringLiteral("PDF")}; }
  QStringList Trabalhos;
  QList<TRLPaginaPreparada> Paginas;
};

}  // namespace

TEST(RelatorioTeste, PaginasComCabecalhoERodapeENumeracaoQueRecomecaNaCadeia) {
  TRLReport a, b;
  Montar(a, 7, QStringLiteral("A"));
  Montar(b, 2, QStringLiteral("B"));
  b.ReiniciarNumeracao = true;
  a.ProximoRelatorio = &b;
  const QList<TRLPaginaPreparada> paginas = a.Preparar();
  ASSERT_EQ(4, paginas.size());  // A: 3 + 3 + 1 records; B: 2
  QList<int> numeros;
  for (const auto& p : paginas) numeros << p.Numero;
  EXPECT_EQ((QList<int>{1, 2, 3, 1}), numeros);
  EXPECT_TRUE(Textos(paginas[0]).contains(QStringLiteral("página 1 de 3")));
  EXPECT_TRUE(Textos(paginas[2]).contains(QStringLiteral("página 3 de 3")));
  EXPECT_TRUE(Textos(paginas[2]).contains(QStringLiteral("item 7")));
  EXPECT_TRUE(Textos(paginas[3]).contains(QStringLiteral("B")));
  EXPECT_TRUE(Textos(paginas[3]).contains(QStringLiteral("página 1 de 1")));
  // Every record printed once, in order.
  QStringList itens;
  for (int i = 0; i < 3; ++i)
    for (const QString& t : Textos(paginas[i]))
      if (t.startsWith(QStringLiteral("item"))) itens << t;
  EXPECT_EQ(7, itens.size());
  EXPECT_EQ(QStringLiteral("item 1"), itens.first());
}

TEST(RelatorioTeste, CabecalhoDeColunaRepeteRodapeDaPrimeiraPaginaEBandaForaDaPrimeira) {
  TRLReport r;
  r.PapelMM = QSizeF(100, 100);  // about 378 pixels
  const auto fixa = [&r](const QString& nome, TRLTipoBanda tipo, double altura) -> TRLBand& {
    TRLBand& b = r.AdicionarBanda(nome, tipo, [nome](TRLPintor& p, int registro) {
      p.Rotulo(nome + (p.Pagina ? QStringLiteral(" p%1").arg(p.Pagina) : QString()) + QStringLiteral(" r%1").arg(registro),
               TRLPintor::Fonte(QStringLiteral("Arial"), 9));
    });
    b.Altura = altura;
    return b;
  };
  fixa(QStringLiteral("titulo"), btTitulo, 100);
  fixa(QStringLiteral("colunas"), btCabecalhoColuna, 20).RepetirNasPaginas = true;
  TRLBand& d = fixa(QStringLiteral("item"), btDetalhe, 50);
  d.Registros = [] { return 8; };
  fixa(QStringLiteral("resumo"), btSumario, 20).ForaDaPrimeiraPagina = true;
  fixa(QStringLiteral("rodape1"), btRodapePagina, 150).SomentePrimeiraPagina = true;
  const QList<TRLPaginaPreparada> p = r.Preparar();
  // Page 1: 378 - 150 of footer leaves title, heading and two items; page 2
  // has no footer: the repeated heading, the other six items and the summary.
  ASSERT_EQ(2, p.size());
  EXPECT_EQ((QStringList{"titulo r0", "colunas p1 r0", "item r0", "item r1", "rodape1 p1 r0"}), Textos(p[0]));
  EXPECT_EQ((QStringList{"colunas p2 r0", "item r2", "item r3", "item r4", "item r5", "item r6", "item r7", "resumo r0"}),
            Textos(p[1]));
}

TEST(RelatorioTeste, RodapeDaUltimaPaginaSoNelaEComEspacoProprio) {
  // Pages of about 378 pixels: a footer of 20 on every page and one of 100
  // on the last page only, under items of 50.
  const auto montar = [](TRLReport& r, int itens) {
    r.PapelMM = QSizeF(100, 100);
    const auto fixa = [&r](const QString& nome, TRLTipoBanda tipo, double altura) -> TRLBand& {
      TRLBand& b = r.AdicionarBanda(nome, tipo, [nome](TRLPintor& p, int registro) {
        p.Rotulo(nome + QStringLiteral(" r%1").arg(registro), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
      });
      b.Altura = altura;
      return b;
    };
    fixa(QStringLiteral("item"), btDetalhe, 50).Registros = [itens] { return itens; };
    fixa(QStringLiteral("obs"), btRodapePagina, 100).SomenteUltimaPagina = true;
    fixa(QStringLiteral("rodape"), btRodapePagina, 20);
  };
  const struct {
    int itens;
    QList<int> porPagina;  // items on each page
  } casos[] = {
      {3, {3}},        // room for the last footer on page 1
      {5, {5}},        // 250 + 100 + 20 = 370 still fits
      {7, {7, 0}},     // 350 + 20 fits page 1; the last footer goes on to a page of its own
      {9, {7, 2}},     // page 1 full without reserving the last footer
  };
  for (const auto& c : casos) {
    TRLReport r;
    montar(r, c.itens);
    const QList<TRLPaginaPreparada> p = r.Preparar();
    ASSERT_EQ(c.porPagina.size(), p.size()) << c.itens;
    for (int pg = 0; pg < p.size(); ++pg) {
      const QStringList t = Textos(p[pg]);
      EXPECT_EQ(c.porPagina[pg], t.filter(QStringLiteral("item")).size()) << c.itens << " p" << pg;
      EXPECT_EQ(pg == p.size() - 1, t.contains(QStringLiteral("obs r0"))) << c.itens << " p" << pg;
      EXPECT_TRUE(t.contains(QStringLiteral("rodape r0"))) << c.itens << " p" << pg;
      // The last page's footer stands right above the common one, at the page's foot.
      if (pg == p.size() - 1) {
        EXPECT_DOUBLE_EQ(p[pg].Bandas.value(QStringLiteral("obs")).bottom(), p[pg].Bandas.value(QStringLiteral("rodape")).top());
        EXPECT_NEAR(100 * kRLPixelsPorMM, p[pg].Bandas.value(QStringLiteral("rodape")).bottom(), 0.01);
      }
    }
  }
}

TEST(RelatorioTeste, CabecalhoNuncaFicaSozinhoNoPeFaixaLateralEFundo) {
  TRLReport r;
  r.PapelMM = QSizeF(100, 100);  // about 378 pixels each way
  const QFont f = TRLPintor::Fonte(QStringLiteral("Arial"), 9);
  const auto banda = [&](const QString& nome, TRLTipoBanda tipo, double altura) -> TRLBand& {
    TRLBand& b = r.AdicionarBanda(nome, tipo, [nome, f](TRLPintor& p, int registro) {
      p.Rotulo(QStringLiteral("%1 r%2 w%3").arg(nome).arg(registro).arg(int(p.Largura())), f);
    });
    b.Altura = altura;
    return b;
  };
  banda(QStringLiteral("titulo"), btTitulo, 320);
  banda(QStringLiteral("aviso"), btCabecalhoColuna, 10);  // printed once
  banda(QStringLiteral("colunas"), btCabecalhoColuna, 20).RepetirNasPaginas = true;
  banda(QStringLiteral("item"), btDetalhe, 50).Registros = [] { return 2; };
  // A strip 30 wide at the left of page 1 with a turned text.
  TRLBand& faixa = r.AdicionarBanda(QStringLiteral("faixa"), btLateral, [f](TRLPintor& p, int) {
    p.TextoGirado(QRectF(2, 0, 12, p.AlturaLateral), QStringLiteral("CANHOTO"), f);
  });
  faixa.LarguraLateral = 30;
  faixa.SomentePrimeiraPagina = true;
  r.Fundo = [](const TRLPaginaPreparada& p) {
    TRLItem i;
    i.Tipo = TRLItem::itFundo;
    i.Area = p.Bandas.value(QStringLiteral("item"));
    return QList<TRLItem>{i};
  };
  const QList<TRLPaginaPreparada> p = r.Preparar();
  // 320 + 10 + 20 leave no room for an item of 50: both headings go to page 2.
  ASSERT_EQ(2, p.size());
  EXPECT_EQ((QStringList{"titulo r0 w347", "CANHOTO"}), Textos(p[0]));
  EXPECT_EQ((QStringList{"aviso r0 w377", "colunas r0 w377", "item r0 w377", "item r1 w377"}), Textos(p[1]));
  const TRLItem& girado = p[0].Itens.last();
  EXPECT_EQ(90, girado.Angulo);
  EXPECT_DOUBLE_EQ(2, girado.Area.left());
  EXPECT_DOUBLE_EQ(378, std::round(girado.Area.height()));
  EXPECT_DOUBLE_EQ(30, p[0].Itens[1].Area.left());  // the title beside the strip (after the empty background)
  // The background comes first, where the page's first item line lies.
  EXPECT_EQ(TRLItem::itFundo, p[1].Itens.first().Tipo);
  EXPECT_EQ(p[1].Bandas.value(QStringLiteral("item")), p[1].Itens.first().Area);
  EXPECT_DOUBLE_EQ(30, p[1].Bandas.value(QStringLiteral("item")).top());
}

// A band sees only its own elements, whatever the page held before it; the
// background and page headers that vary from page to page stand in front.
TEST(RelatorioTeste, BandaLeSoSeusElementosEFrenteDaPaginaVaria) {
  TRLReport r;
  r.PapelMM = QSizeF(100, 100);  // about 378 pixels: three records of 100 a page
  const QFont f = TRLPintor::Fonte(QStringLiteral("Arial"), 9);
  TRLBand& cab = r.AdicionarBanda(QStringLiteral("cab"), btCabecalhoPagina, [f](TRLPintor& p, int) {
    p.Rotulo(QStringLiteral("cab %1").arg(p.Pagina), f);
    if (p.Pagina > 1)
      for (const char* t : {"x", "y"}) p.Texto(QRectF(200, 0, 50, 10), QString::fromLatin1(t), f);
  });
  cab.Altura = 20;
  QList<qsizetype> vistos;
  TRLBand& d = r.AdicionarBanda(QStringLiteral("det"), btDetalhe, [&vistos, f](TRLPintor& p, int i) {
    p.Rotulo(QStringLiteral("item %1").arg(i + 1), f);
    if (i % 2) return;
    vistos << p.Itens().size();
    p.Itens().prepend(TRLItem{.Area = QRectF(0, 0, p.Largura(), p.Y), .Cor = QColor(Qt::lightGray), .Tipo = TRLItem::itFundo});
  });
  d.Altura = 100;
  d.Registros = [] { return 5; };
  r.Fundo = [](const TRLPaginaPreparada& p) {
    QList<TRLItem> r;
    for (int k = 0; p.Numero == 2 && k < 2; ++k) {
      TRLItem i;
      i.Tipo = TRLItem::itImagem;
      i.Area = p.Bandas.value(QStringLiteral("det")).translated(k, 0);
      r << i;
    }
    return r;
  };
  const QList<TRLPaginaPreparada> p = r.Preparar();
  ASSERT_EQ(2, p.size());
  EXPECT_EQ((QList<qsizetype>{1, 1, 1}), vistos);
  const auto tipos = [](const TRLPaginaPreparada& pg) {
    QList<int> t;
    for (const TRLItem& i : pg.Itens) t << i.Tipo;
    return t;
  };
  using T = TRLItem;
  EXPECT_EQ((QList<int>{T::itTexto, T::itFundo, T::itTexto, T::itTexto, T::itFundo, T::itTexto}), tipos(p[0]));
  EXPECT_EQ((QStringList{"cab 1", "item 1", "item 2", "item 3"}), Textos(p[0]));
  EXPECT_EQ((QList<int>{T::itImagem, T::itImagem, T::itTexto, T::itTexto, T::itTexto, T::itTexto, T::itFundo, T::itTexto}),
            tipos(p[1]));
  EXPECT_EQ((QStringList{"cab 2", "x", "y", "item 4", "item 5"}), Textos(p[1]));
  // Every record at its place on its page, its background with it.
  EXPECT_DOUBLE_EQ(220, p[0].Itens[4].Area.top());
  EXPECT_DOUBLE_EQ(220, p[0].Itens[5].Area.top());
  EXPECT_DOUBLE_EQ(0, p[0].Itens[4].Area.left());
  EXPECT_DOUBLE_EQ(120, p[1].Itens[7].Area.top());
  EXPECT_EQ(QRectF(1, 20, p[1].Bandas.value(QStringLiteral("det")).width(), 100), p[1].Itens[1].Area);
}

TEST(RelatorioTeste, BandaForaDaPrimeiraPaginaComecaAPagina2) {
  TRLReport r;
  r.PapelMM = QSizeF(100, 100);
  r.AdicionarBanda(QStringLiteral("titulo"), btTitulo, [](TRLPintor& p, int) {
    p.Rotulo(QStringLiteral("titulo"), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
  });
  r.AdicionarBanda(QStringLiteral("resumo"), btSumario, [](TRLPintor& p, int) {
    p.Rotulo(QStringLiteral("resumo"), TRLPintor::Fonte(QStringLiteral("Arial"), 9));
  }).ForaDaPrimeiraPagina = true;
  const QList<TRLPaginaPreparada> p = r.Preparar();
  ASSERT_EQ(2, p.size());
  EXPECT_EQ(QStringList{"titulo"}, Textos(p[0]));
  EXPECT_EQ(QStringList{"resumo"}, Textos(p[1]));
}

TEST(RelatorioTeste, AlturaIlimitadaEhUmaPaginaLongaComBandaSuprimida) {
  TRLReport r;
  Montar(r, 9, QStringLiteral("Rolo"));
  r.AlturaIlimitada = true;
  r.MargemSuperior = r.MargemInferior = 5;
  r.Banda(QStringLiteral("det")).AntesImprimir = [](int i) { return i != 4; };
  const QList<TRLPaginaPreparada> paginas = r.Preparar();
  ASSERT_EQ(1, paginas.size());
  EXPECT_FALSE(Textos(paginas[0]).contains(QStringLiteral("item 5")));
  EXPECT_TRUE(Textos(paginas[0]).contains(QStringLiteral("item 9")));
  // Eight records of 100 pixels, the header and footer lines and 10 mm of margins.
  EXPECT_GT(paginas[0].PapelMM.height(), 10 + 800 / kRLPixelsPorMM);
  EXPECT_LT(paginas[0].PapelMM.height(), 10 + 900 / kRLPixelsPorMM);
}

TEST(RelatorioTeste, MemoCresceComOTextoEMarcacaoNuncaEhInterpretada) {
  TRLPintor p(100);
  const QFont f = TRLPintor::Fonte(QStringLiteral("Arial"), 9);
  const double uma = p.Memo(QStringLiteral("x"), f);
  const double varias = p.Memo(QString(60, QLatin1Char('a')).replace(QStringLiteral("aaaa"), QStringLiteral("aaa ")), f);
  EXPECT_GT(varias, 3 * uma);
  EXPECT_DOUBLE_EQ(uma + varias, p.Altura());
  // Flags that would turn a document's text into something else are dropped.
  p.Texto(QRectF(0, 0, 10, 10), QStringLiteral("&Sair"), f, Qt::TextShowMnemonic | Qt::TextExpandTabs | Qt::AlignLeft);
  EXPECT_EQ(int(Qt::AlignLeft), p.Itens().last().Flags);

  QTemporaryDir dir;
  TRLReport r;
  r.PapelMM = QSizeF(80, 100);
  r.AdicionarBanda(QStringLiteral("t"), btTitulo, [f](TRLPintor& q, int) {
    q.Memo(QStringLiteral("<b>negrito</b> &Sair </corte> <qrcode>x</qrcode>"), f);
  });
  TRLPDFFilter pdf;
  pdf.FileName = dir.filePath(QStringLiteral("t.pdf"));
  pdf.FilterPages(r.Preparar());
  const QString texto = Executar(QStringLiteral("pdftotext"), {pdf.FileName, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("<b>negrito</b>"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("&Sair")));
  EXPECT_TRUE(texto.contains(QStringLiteral("</corte>")));
}

// The word wrap breaks only between words: a word wider than the memo (a
// product code) is broken by characters into pieces that each fit, measured
// and drawn alike, so that no character is cut at the memo's edge.
TEST(RelatorioTeste, PalavraMaisLargaQueOMemoPartidaPorCaracteres) {
  const QFont f = TRLPintor::Fonte(QStringLiteral("Arial"), 11);
  const double w = 52;
  const QString codigo = QStringLiteral("ABCDEFGHIJ-KLMNOPQRSTUVWXYZ/0123456789ABCDEFGHIJKLMNOPQRSTUVWXY");
  struct Caso {
    QString texto;
    bool partido;
  };
  for (const Caso& c : {Caso{QStringLiteral("0007891"), false}, Caso{QStringLiteral("um dois tres quatro cinco"), false},
                        Caso{QStringLiteral("linha\noutra"), false}, Caso{QStringLiteral("00078910000001"), true},
                        Caso{codigo, true}, Caso{QStringLiteral("Parafuso ") + codigo + QStringLiteral(" inox"), true},
                        Caso{QStringLiteral("Ação\n") + QString(30, QChar(0x00C7)), true},
                        Caso{QStringLiteral("A\u0301") + QString(20, QLatin1Char('e')) + QStringLiteral("\u0301x"), true}}) {
    SCOPED_TRACE(c.texto.toStdString());
    const QString r = TRLPintor::PartirPalavrasLongas(c.texto, f, w);
    EXPECT_EQ(c.partido, r != c.texto) << r.toStdString();
    // Only line breaks are added, each between whole characters.
    EXPECT_EQ(QString(c.texto).remove(QLatin1Char('\n')), QString(r).remove(QLatin1Char('\n')));
    EXPECT_FALSE(r.contains(QStringLiteral("\n\u0301")));
    for (const QString& palavra : r.split(QRegularExpression(QStringLiteral("[ \n]")), Qt::SkipEmptyParts))
      EXPECT_LE(TRLPintor::LarguraTexto(palavra, f), w) << palavra.toStdString();
    EXPECT_EQ(TRLPintor::Medir(r, f, w).height(), TRLPintor::Medir(c.texto, f, w).height());
  }
  EXPECT_GT(TRLPintor::Medir(codigo, f, w).height(), 4 * TRLPintor::Medir(QStringLiteral("A"), f, w).height());

  // In the PDF: every character of the code, in its order, inside the memo's width.
  QTemporaryDir dir;
  TRLReport r;
  r.PapelMM = QSizeF(80, 100);
  r.AdicionarBanda(QStringLiteral("t"), btTitulo, [&](TRLPintor& q, int) {
    q.Memo(codigo, f, Qt::AlignLeft, 0, w);
    q.Memo(QStringLiteral("fim"), f);
  });
  const QList<TRLPaginaPreparada> paginas = r.Preparar();
  ASSERT_EQ(codigo, Textos(paginas[0]).value(0));  // the element keeps the text whole
  TRLPDFFilter pdf;
  pdf.FileName = dir.filePath(QStringLiteral("t.pdf"));
  pdf.FilterPages(paginas);
  const QRectF area = paginas[0].Itens[0].Area;
  const QString lido = Executar(QStringLiteral("pdftotext"),
                                {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-x"), QString::number(int(area.left())),
                                 QStringLiteral("-y"), QString::number(int(area.top())), QStringLiteral("-W"),
                                 QString::number(int(w) + 1), QStringLiteral("-H"), QString::number(int(area.height()) + 1),
                                 pdf.FileName, QStringLiteral("-")});
  EXPECT_EQ(codigo, QString(lido).remove(QRegularExpression(QStringLiteral("\\s")))) << lido.toStdString();
}

// A page asks by name for the families the setup script installs, so that
// its texts take the same room on every machine.
TEST(RelatorioTeste, AsFamiliasDasPaginasSaoAsQueOSetupInstala) {
  struct Caso {
    const char* pedida;
    const char* impressa;
  };
  for (const Caso c : {Caso{"Arial", "Liberation Sans"}, Caso{"Tahoma", "Liberation Sans"},
                       Caso{"Courier New", "Liberation Mono"}, Caso{"Lucida Console", "Liberation Mono"},
                       Caso{"Times New Roman", "Liberation Serif"}, Caso{"Liberation Sans", "Liberation Sans"}}) {
    SCOPED_TRACE(c.pedida);
    const QFont f = TRLPintor::Fonte(QString::fromLatin1(c.pedida), 12);
    EXPECT_EQ(f.family(), QString::fromLatin1(c.impressa));
    EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.impressa)) << "scripts/setup-deps.sh instala fonts-liberation2";
  }
  // A font made elsewhere is measured and drawn in the family asked for.
  TRLPintor p(100);
  p.Memo(QStringLiteral("x"), QFont(QStringLiteral("Courier New"), 9));
  EXPECT_EQ(p.Itens().last().Fonte.family(), QStringLiteral("Liberation Mono"));
}

TEST(RelatorioTeste, PDFGravadoInteiroOuNadaEPaginasDeTamanhosDiferentes) {
  QTemporaryDir dir;
  TRLReport a, b;
  Montar(a, 1, QStringLiteral("A"));
  Montar(b, 1, QStringLiteral("B"));
  b.PapelMM = QSizeF(80, 120);
  a.ProximoRelatorio = &b;
  TRLPDFFilter pdf;
  pdf.FileName = dir.filePath(QStringLiteral("r.pdf"));
  pdf.Titulo = QStringLiteral("Relatório de teste");
  pdf.FilterPages(a.Preparar());
  const QString info = Executar(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                            QStringLiteral("2"), pdf.FileName});
  EXPECT_TRUE(info.contains(QStringLiteral("Relatório de teste"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2")));
  EXPECT_TRUE(info.contains(QStringLiteral("Page    1 size:  283 x 283 pts"))) << info.toStdString();  // 100 mm
  EXPECT_TRUE(info.contains(QStringLiteral("Page    2 size:  227 x 340 pts")));                         // 80 x 120 mm

  const QByteArray antes = [&] {
    QFile f(pdf.FileName);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  DefinirLimiteGravacaoTeste(100);
  EXPECT_THROW(pdf.FilterPages(a.Preparar()), Exception);
  DefinirLimiteGravacaoTeste(-1);
  QFile f(pdf.FileName);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(antes, f.readAll());
  EXPECT_EQ(1, QDir(dir.path()).entryList(QDir::Files).size());  // no temporary file left
}

TEST(RelatorioTeste, SemSaidaRegistradaImprimirDizQueNaoHaImpressao) {
  TRLReport::RegistrarSaida(nullptr);
  TRLReport r;
  Montar(r, 1, QStringLiteral("A"));
  EXPECT_EQ(QStringLiteral("Impressão de relatórios não disponível nesta estação."),
            testsupport::MensagemErro([&] { r.Imprimir(); }));
}

TEST(ReportFortesTeste, AjustarReportMargemEFiltro) {
  SaidaTeste saida;
  TRLReport::RegistrarSaida(&saida);
  TVOZaDFeReport cfg;
  TRLReport r;
  cfg.Impressora = QStringLiteral("bematech mp-4200");
  cfg.SetNumCopias(3);
  cfg.MostraPreview = false;
  cfg.MostraSetup = true;
  cfg.MostraStatus = false;
  r.Duplex = true;
  TDFeReportFortes::AjustarReport(r, cfg);
  EXPECT_EQ(QStringLiteral("Bematech MP-4200"), r.Impressora);
  EXPECT_EQ(3, r.Copias);
  EXPECT_TRUE(r.MostrarDialogo);
  EXPECT_FALSE(r.MostrarProgresso);
  EXPECT_FALSE(r.Duplex);
  // An unknown printer and zero copies leave what the report had.
  cfg.Impressora = QStringLiteral("Outra");
  cfg.SetNumCopias(0);
  TDFeReportFortes::AjustarReport(r, cfg);
  EXPECT_EQ(QStringLiteral("Bematech MP-4200"), r.Impressora);
  EXPECT_EQ(3, r.Copias);
  TRLReport::RegistrarSaida(nullptr);

  TDFeReportFortes::AjustarMargem(r, cfg);
  EXPECT_DOUBLE_EQ(8, r.MargemSuperior);
  EXPECT_DOUBLE_EQ(5.1, r.MargemDireita);

  QTemporaryDir dir;
  TRLPDFFilter f;
  EXPECT_EQ(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"),
            testsupport::MensagemErro([&] { TDFeReportFortes::AjustarFiltroPDF(f, cfg, QStringLiteral("  ")); }));
  TDFeReportFortes::AjustarFiltroPDF(f, cfg, QStringLiteral(" nota.pdf "));
  EXPECT_EQ(PastaAplicacao() + QStringLiteral("nota.pdf"), f.FileName);
  const QString funda = dir.filePath(QStringLiteral("a/b/c/nota.pdf"));
  TDFeReportFortes::AjustarFiltroPDF(f, cfg, funda);
  EXPECT_EQ(funda, f.FileName);
  EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("a/b/c"))).exists());
  // A file where the folder should be.
  QFile arquivo(dir.filePath(QStringLiteral("x")));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  EXPECT_EQ(QStringLiteral("Erro ao gerar PDF. Diretório: ") + dir.filePath(QStringLiteral("x/y")) +
                QStringLiteral(" não pode ser criado"),
            testsupport::MensagemErro(
                [&] { TDFeReportFortes::AjustarFiltroPDF(f, cfg, dir.filePath(QStringLiteral("x/y/n.pdf"))); }));
}

TEST(ReportFortesTeste, CarregarLogoDeArquivoDeDadosOuNada) {
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bmp;
  QBuffer buf(&bmp);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  QTemporaryDir dir;
  const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
  img.save(arquivo);

  QImage logo(1, 1, QImage::Format_RGB32);
  EXPECT_FALSE(TDFeReportFortes::CarregarLogo(logo, QStringLiteral("  ")));
  EXPECT_TRUE(logo.isNull());
  EXPECT_TRUE(TDFeReportFortes::CarregarLogo(logo, arquivo));
  EXPECT_EQ(QSize(4, 3), logo.size());
  EXPECT_TRUE(TDFeReportFortes::CarregarLogo(logo, QString::fromLatin1(bmp)));
  EXPECT_EQ(QSize(4, 3), logo.size());
  EXPECT_FALSE(TDFeReportFortes::CarregarLogo(logo, QStringLiteral("não é imagem")));
  EXPECT_TRUE(logo.isNull());
}
