// The landscape A4 DANFE and the simplified DANFE: the fields their
// preparation fills, the prepared pages (texts, positions, the side stub,
// the widened later pages) and the PDF read back with poppler and zbarimg.
#include "dfe/nfe/VOZaNFeDANFeRLPaisagem.h"
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"
#include "dfe/nfe/VOZaNFeDANFeRLSimplificado.h"

#include "dfe/nfe/DANFeRLTeste.h"

#include <functional>

namespace {

class DANFePaisagem : public TDANFeTeste<TfrlDANFeRLPaisagem> {
 protected:
  // The lines (vertical or horizontal) of a page at the x or y given, within a pixel.
  // The vertical lines of a page at x from y down.
  int Verticais(int pagina, double x, double y) const {
    // Page numbers in these helpers start at 1. A line counts as vertical when its left and right
    // edges both lie at x, so a horizontal one is rejected. Each match adds 1 through the bool's
    // conversion to int.
    int n = 0;
    for (const TRLItem& i : paginas[pagina - 1].Itens)
      n += i.Tipo == TRLItem::itLinha && std::abs(i.Area.left() - x) < 0.5 && std::abs(i.Area.right() - x) < 0.5 &&
           std::abs(i.Area.top() - y) < 0.5;
    return n;
  }
  // A band that is not on the page gives a null rectangle, which later tests use to prove its
  // absence.
  QRectF Banda(int pagina, const char* nome) const { return paginas[pagina - 1].Bandas.value(QLatin1String(nome)); }
};

TEST_F(DANFePaisagem, CabecalhoNoPDF) {
  ItemRetrato(nota, QStringLiteral("Cerveja 350ml"));
  // A document made only of spaces must come out as empty text, which the rllTransCNPJ check below
  // confirms.
  nota.Transp.Transporta.CNPJCPF = QStringLiteral("   ");
  nota.Transp.Transporta.xNome = QStringLiteral("Transportes Rápidos");
  TfrlDANFeRLPaisagem& f = Preparar();
  EXPECT_EQ(QStringLiteral("Nº 000.001.234"), f.rllNumNF1);
  EXPECT_EQ(QStringLiteral("SÉRIE 1"), f.rllSERIE1);
  EXPECT_EQ(QStringLiteral("Rua das Flores, 100  - Centro CEP:80010-000 - Curitiba - PR"), f.rlmEndereco.value(0));
  EXPECT_TRUE(f.rllTransCNPJ.isEmpty());
  // The limits that DadosAdicionaisNoQuadroENaContinuacao relies on: 12 lines in the frame, 142
  // characters in each.
  EXPECT_EQ(12, f.fpLimiteLinhas);
  EXPECT_EQ(142, f.fpLimiteCaracteresLinha);
  EXPECT_EQ(204, f.fpLimiteCaracteresContinuacao);

  const QString pdf = SalvarPDF();
  const QString texto = ExecutarRetrato(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("4118 0678 3935 9200 0146 5589 0000 0006 0410 2819 0697"))) << texto.toStdString();
  EXPECT_EQ(2, texto.count(QStringLiteral("Nº 000.001.234")));  // the stub's and the DANFE box's
  EXPECT_TRUE(texto.contains(QStringLiteral("FL. 1/1")));
  EXPECT_TRUE(texto.contains(QStringLiteral("DESTINATÁRIO")));  // a turned title read back
  // pdfinfo pads its columns with spaces; simplified() collapses them so the search text can use
  // single ones.
  const QString info = ExecutarRetrato(QStringLiteral("pdfinfo"), {pdf}).simplified();
  EXPECT_TRUE(info.contains(QStringLiteral("Page size: 842 x 595 pts (A4)"))) << info.toStdString();
  // Comparing whole lists demands exactly one readable barcode, holding exactly the access key.
  EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + kChaveRetrato}, Codigos(pdf));
}

TEST_F(DANFePaisagem, GeometriaDosQuadros) {
  // Taxes: 152-wide cells with approximate taxes, 190 without.
  TfrlDANFeRLPaisagem& f = Preparar();
  for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(190, f.CelulasImposto[i].Largura) << i;
  EXPECT_EQ(599, f.CelulasImposto[3].Esquerda);
  // A non-zero approximate tax adds a cell to the row, so the others shrink from 190 to make room.
  nota.Total.ICMSTot.vTotTrib = Moeda("5");
  Preparar();
  // Each cell starts at one divider and ends at the next: 334 - 182 = 152, and likewise up to 638,
  // while the last gap is 789 - 638 = 151.
  const std::array<double, 5> divisores{182, 334, 486, 638, 789};
  for (size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(divisores[i - 1], form->CelulasImposto[i].Esquerda) << i;
    if (i < 5) EXPECT_EQ(i == 4 ? 151 : 152, form->CelulasImposto[i].Largura) << i;
  }
  const QRectF imposto = Banda(1, "rlbImposto");
  // Exactly one line is expected at each divider, so an edge drawn by both neighbouring cells
  // would fail the test.
  for (double d : divisores) EXPECT_EQ(1, Verticais(1, imposto.left() + d, imposto.top())) << d;  // row 1's dividers

  // Instalments: 4 → one row under "DUPL"; 16 → 15 in three rows.
  struct Caso {
    // n is how many instalments the note has and impressas how many fit; quadro is the expected
    // frame height and titulo the turned caption beside it.
    int n, impressas;
    double quadro;
    const char* titulo;
  };
  // Rows hold five instalments, and each further row adds 12 to the frame: 27 for one row, 27 + 2
  // * 12 = 51 for three. The sixteenth instalment has no place left. The short caption goes with
  // the low frame.
  for (const Caso& c : {Caso{4, 4, 27, "DUPL"}, Caso{16, 15, 51, "DUPLICATA"}}) {
    // The same note serves both cases, so the instalments of the previous one have to go first.
    nota.Cobr.Dup.Clear();
    for (int i = 0; i < c.n; ++i) {
      auto& d = nota.Cobr.Dup.New();
      d.nDup = NumeroComZeros(i + 1, 3);
      d.vDup = Moeda("7.25");
    }
    Preparar();
    EXPECT_EQ(c.impressas, form->DuplicatasImpressas);
    EXPECT_EQ(c.quadro, form->AlturaQuadroDuplicatas);
    EXPECT_EQ(c.quadro + 1, form->RLNFe.Banda(QStringLiteral("rlbFatura")).Altura);
    EXPECT_EQ(QLatin1String(c.titulo), form->rllFatura);
    // Counting the value on the page shows how many instalments were really drawn, not just what
    // the form reports.
    EXPECT_EQ(c.impressas, Textos(1).count(QStringLiteral("7,25")));
    const TRLItem* titulo = Item(1, QLatin1String(c.titulo));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(90, titulo->Angulo);
  }
  // The 6th instalment starts row 2, 12 below the first; the 11th row 3.
  EXPECT_DOUBLE_EQ(12, Item(1, QStringLiteral("006"))->Area.top() - Item(1, QStringLiteral("001"))->Area.top());
  EXPECT_DOUBLE_EQ(24, Item(1, QStringLiteral("011"))->Area.top() - Item(1, QStringLiteral("001"))->Area.top());
  // These last checks use the pages left by the final case, the one with 16 instalments.
  EXPECT_EQ(nullptr, Item(1, QStringLiteral("016")));
}

TEST_F(DANFePaisagem, ColunasDosItens) {
  // The issuer's tax regime selects the column caption: CSOSN here, CST once the regime is changed
  // to normal below.
  nota.Emit.CRT = crtSimplesNacional;
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  nota.Det[0].Prod.cEAN = QStringLiteral("7891234567895");
  // The substitution base and value must show up as 40,00 and 4,40 in the item row.
  nota.Det[0].Imposto.ICMS.vBCST = Moeda("40");
  nota.Det[0].Imposto.ICMS.vICMSST = Moeda("4.4");
  danfe.SetTipoDANFE(tiPaisagem);
  danfe.SetExibeEAN(true);
  Preparar();
  EXPECT_EQ(QStringLiteral("7891234567895"), form->PreencherItem(0).EAN);
  EXPECT_EQ(QStringLiteral("P1"), form->PreencherItem(0).Codigo);
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("EAN")));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("7891234567895")));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("4,40")));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("40,00")));
  // The five-letter caption is set at 4 points, while the shorter CST further down gets 5.
  EXPECT_DOUBLE_EQ(4, Item(1, QStringLiteral("CSOSN"))->Fonte.pointSizeF());
  // The width has to be saved now, because the next Preparar replaces the pages.
  const double comEAN = Item(1, QStringLiteral("Cerveja"))->Area.width();
  danfe.SetExibeEAN(false);
  nota.Emit.CRT = crtRegimeNormal;
  Preparar();
  EXPECT_FALSE(Textos(1).contains(QStringLiteral("EAN")));
  EXPECT_DOUBLE_EQ(5, Item(1, QStringLiteral("CST"))->Fonte.pointSizeF());
  // Dropping the EAN column must hand more than 70 units of width to the description.
  EXPECT_GT(Item(1, QStringLiteral("Cerveja"))->Area.width(), comEAN + 70);
  // Arial 11 high, Courier New 10.
  EXPECT_DOUBLE_EQ(11, Banda(1, "rlbItens").height());
  danfe.Fonte().Nome = nfCourierNew;
  Preparar();
  EXPECT_DOUBLE_EQ(10, Banda(1, "rlbItens").height());
}

TEST_F(DANFePaisagem, CanhotoAoLadoEPaginasSeguintesAlargadas) {
  danfe.AlternaCoresProdutos = true;
  // Sixty items are enough to overflow the first page, which the checks on page 2 depend on.
  for (int i = 0; i < 60; ++i) ItemRetrato(nota, QStringLiteral("produto %1").arg(i + 1), "1.00");
  Preparar();
  ASSERT_GE(paginas.size(), 2);
  // Page 1: the stub strip and the cut line at the left, the bands right of them.
  const QRectF canhoto = Banda(1, "pnlCanhoto"), divisao = Banda(1, "pnlDivisao");
  const QRectF emitente1 = Banda(1, "rlbEmitente"), emitente2 = Banda(2, "rlbEmitente");
  EXPECT_DOUBLE_EQ(57, canhoto.width());
  // The strips must touch without gap or overlap: stub, cut line, then the bands.
  EXPECT_DOUBLE_EQ(canhoto.right(), divisao.left());
  EXPECT_DOUBLE_EQ(divisao.right(), emitente1.left());
  // The stub belongs to page 1 only; later pages use its room for wider bands.
  EXPECT_TRUE(Banda(2, "pnlCanhoto").isNull());
  EXPECT_TRUE(Textos(1).contains(form->rllRecebemosDe));
  EXPECT_FALSE(Textos(2).contains(form->rllRecebemosDe));
  // Page 2: the header 73 wider, the key area 36 further right.
  EXPECT_DOUBLE_EQ(73, emitente2.width() - emitente1.width());
  // Positions are measured from the band's own left edge, since the band itself starts elsewhere
  // on page 2. A missing text gives -1000, which makes the comparison fail instead of
  // dereferencing null; missing on both pages gives 0, which is not 36 either.
  const auto relativo = [&](int pg, const QString& t, const QRectF& banda) {
    const TRLItem* i = Item(pg, t);
    return i ? i->Area.left() - banda.left() : -1000;
  };
  const QString consulta = QStringLiteral("Consulta de autenticidade no portal nacional da NF-e");
  EXPECT_DOUBLE_EQ(36, relativo(2, consulta, emitente2) - relativo(1, consulta, emitente1));
  EXPECT_DOUBLE_EQ(36, relativo(2, form->rllChave, emitente2) - relativo(1, form->rllChave, emitente1));
  // Does the same for the barcode, which has to be found by item type as it is not a text item.
  const auto barras = [&](int pg, const QRectF& banda) {
    for (const TRLItem& i : paginas[pg - 1].Itens)
      if (i.Tipo == TRLItem::itBarras) return i.Area.left() - banda.left();
    return -1000.0;
  };
  EXPECT_DOUBLE_EQ(36, barras(2, emitente2) - barras(1, emitente1));
  EXPECT_TRUE(Textos(2).contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS")));
  EXPECT_DOUBLE_EQ(73, Banda(2, "rlbCabecalhoItens").width() - Banda(1, "rlbCabecalhoItens").width());
  // Highlighted items 2, 4, 6 … on both panels, page 2 included.
  for (int pg = 1; pg <= 2; ++pg) {
    int fundos = 0, linhas = 0;
    for (const TRLItem& i : paginas[pg - 1].Itens) {
      fundos += i.Tipo == TRLItem::itFundo && i.Cor == QColor(0xE5, 0xE5, 0xE5);
      linhas += i.Tipo == TRLItem::itTexto && i.Texto.startsWith(QStringLiteral("produto "));
    }
    // With 20 lines, 10 are highlighted and each has a background on both panels, giving 20. A
    // page with an odd number of lines is off by one, hence the tolerance.
    EXPECT_NEAR(linhas, fundos, 2) << pg;  // two per highlighted line: one in every two lines
  }
  // The index starts at 0, so odd indexes are the second, fourth and sixth items.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i % 2 == 1, form->PreencherItem(i).Fundo);

  // At the foot: both strips at the right edge, the cut line first.
  danfe.PosCanhoto = prRodape;
  Preparar();
  const QRectF c = Banda(1, "pnlCanhoto"), d = Banda(1, "pnlDivisao"), e = Banda(1, "rlbEmitente");
  EXPECT_DOUBLE_EQ(e.right(), d.left());
  EXPECT_DOUBLE_EQ(d.right(), c.left());
  // The stub must end at the right edge of the usable area. The margin is in millimetres and the
  // rest in pixels, so it is converted first, and the tolerance absorbs the rounding.
  EXPECT_NEAR(form->RLNFe.MargemEsquerda * kRLPixelsPorMM + form->RLNFe.LarguraUtil(), c.right(), 0.01);
}

TEST_F(DANFePaisagem, DadosAdicionaisNoQuadroENaContinuacao) {
  // Builds n numbered lines joined by semicolons. Each has 134 characters ("L01 " plus 130), below
  // the limit of 142, so none wraps and the line count stays exactly n.
  const auto linhas = [](int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("L%1 ").arg(i + 1, 2, 10, QLatin1Char('0')) + QString(130, QLatin1Char('x'));
    return l.join(QLatin1Char(';'));
  };
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  // Eleven lines fit within the frame's limit of 12, so no continuation band may appear.
  nota.InfAdic.infCpl = linhas(11);
  Preparar();
  EXPECT_EQ(11, form->rlmDadosAdicionais.size());
  EXPECT_FALSE(form->rlbContinuacaoVisivel);
  // One line over the limit: twelve stay in the frame and L13 alone moves to the continuation.
  nota.InfAdic.infCpl = linhas(13);
  Preparar();
  EXPECT_EQ(12, form->rlmDadosAdicionais.size());
  EXPECT_TRUE(form->rlbContinuacaoVisivel);
  ASSERT_EQ(1, paginas.size());  // right after the items, on page 1
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("L13 ") + QString(130, QLatin1Char('x'))));
  // The continuation has to start exactly where the items band ends.
  EXPECT_DOUBLE_EQ(Banda(1, "rlbItens").bottom(), Banda(1, "rlbContinuacaoInformacoesComplementares").top());
  for (int i = 1; i <= 12; ++i)
    EXPECT_TRUE(Textos(1).contains(QStringLiteral("L%1 ").arg(i, 2, 10, QLatin1Char('0')) + QString(130, QLatin1Char('x')))) << i;
}

// The one-line texts of a page wider than their cells (turned titles and
// memos aside).
QStringList Cortados(const TRLPaginaPreparada& APagina) {
  // Collects the offending texts instead of counting them, so a failed comparison names what was
  // cut. Half a unit of excess is tolerated.
  QStringList r;
  for (const TRLItem& i : APagina.Itens)
    if (i.Tipo == TRLItem::itTexto && i.Angulo == 0 && !(i.Flags & Qt::TextWordWrap) && !i.Texto.contains(QLatin1Char('\n')) &&
        TRLPintor::LarguraTexto(i.Texto, i.Fonte) > i.Area.width() + 0.5)
      r << i.Texto;
  return r;
}

// Page 1 of a layout as it is prepared for the PDF file (left-aligned
// values 10 narrower).
template <class TFormulario>
TRLPaginaPreparada PrimeiraPaginaDoPDF(TNFe& ANota, TVOZaNFeDANFeRL& ADANFe) {
  // Uses a form of its own, apart from the fixture's, which allows any layout class. The page is
  // returned by value and so outlives the form.
  TFormulario f;
  f.fpNFe = &ANota;
  f.fpDANFe = &ADANFe;
  f.fpAuxDiferencaPDF = 10;
  return f.RLNFe.Preparar().value(0);
}

double TamanhoDe(const TRLPaginaPreparada& APagina, const QString& ATexto) {
  for (const TRLItem& i : APagina.Itens)
    if (i.Tipo == TRLItem::itTexto && i.Texto == ATexto) return i.Fonte.pointSizeF();
  // Zero means the text was not found, since a drawn text has a positive size.
  return 0;
}

// No caption or value is cut at its cell's edge: a long one is drawn
// smaller, in the landscape and in the portrait that share the routines.
TEST_F(DANFePaisagem, NenhumTextoDeUmaLinhaCortado) {
  nota.Transp.modFrete = mfContaDestinatario;  // "1 - DESTINATARIO", wider than its cell at the value font
  nota.Transp.Transporta.xNome = QStringLiteral("Transportes Rápidos Ltda");
  // A fifteen-digit registration gives the test another long value to fit.
  nota.Emit.IEST = QStringLiteral("123456789012345");
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  danfe.SetTipoDANFE(tiPaisagem);
  danfe.SetExibeEAN(true);
  const TRLPaginaPreparada paisagem = PrimeiraPaginaDoPDF<TfrlDANFeRLPaisagem>(nota, danfe);
  EXPECT_EQ(QStringList(), Cortados(paisagem));
  // Reference sizes: a short caption and the recipient's name, against which the texts that had to
  // shrink are compared.
  const double rotulo = TamanhoDe(paisagem, QStringLiteral("NCM / SH")), valor = TamanhoDe(paisagem, nota.Dest.xNome);
  // The check against zero is needed because a missing text would also pass the "smaller than"
  // test that follows.
  EXPECT_GT(TamanhoDe(paisagem, QStringLiteral("CÓDIGO DO PROD. /")), 0);
  EXPECT_LT(TamanhoDe(paisagem, QStringLiteral("CÓDIGO DO PROD. /")), rotulo);
  EXPECT_GT(TamanhoDe(paisagem, QStringLiteral("1 - DESTINATARIO")), 0);
  EXPECT_LT(TamanhoDe(paisagem, QStringLiteral("1 - DESTINATARIO")), valor);

  // The same note is laid out again in portrait, with the long freight text and registration still
  // in place.
  danfe.SetTipoDANFE(tiRetrato);
  const TRLPaginaPreparada retrato = PrimeiraPaginaDoPDF<TfrlDANFeRLRetrato>(nota, danfe);
  EXPECT_EQ(QStringList(), Cortados(retrato));
  // One caption over both rate columns.
  EXPECT_EQ(1, std::count_if(retrato.Itens.begin(), retrato.Itens.end(),
                             [](const TRLItem& i) { return i.Texto == u"ALÍQUOTAS"; }));
}

// Codes and description words wider than their columns: whole, in the
// landscape with and without the GTIN column.
TEST_F(DANFePaisagem, CodigosEPalavrasMaisLargosQueAColunaInteiros) {
  ItensDeCodigosLongos(nota, 60);
  danfe.SetTipoDANFE(tiPaisagem);
  // The GTIN column takes width from the others, so the long codes are tried both without and with
  // it.
  for (const bool ean : {false, true}) {
    SCOPED_TRACE(ean);
    danfe.SetExibeEAN(ean);
    const QString pdf = PrepararComoPDF();
    // The sixty items must run over at least two pages, so the content check covers later pages as
    // well.
    ASSERT_GE(paginas.size(), 2);
    ConferirCodigosEDescricoes(pdf);
  }
}

// ---- simplified ----

class DANFeSimplificado : public TDANFeTeste<TfrlDANFeRLSimplificado> {};

TEST_F(DANFeSimplificado, TextosDaImpressao) {
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  nota.Det[0].infAdProd = QStringLiteral("lote 7");
  // A street number of "0" is left out of the issuer's address, but the space and comma around it
  // remain, as the expected text below shows.
  nota.Emit.EnderEmit.nro = QStringLiteral("0");
  nota.Dest.EnderDest.xLgr = QStringLiteral("Av. Brasil");
  nota.Dest.EnderDest.xMun = QStringLiteral("Londrina");
  nota.Dest.EnderDest.UF = QStringLiteral("PR");
  nota.Total.ICMSTot.vNF = Moeda("123.40");
  nota.Total.ICMSTot.vTotTrib = Moeda("12.34");
  TfrlDANFeRLSimplificado& f = Preparar();
  EXPECT_EQ(QStringLiteral("NF-e: 000.001.234"), f.RLNFe.Titulo);
  EXPECT_EQ(QStringLiteral("Número: 000.001.234 - Série: 001"), f.lblNumero);
  EXPECT_EQ(QStringLiteral("Emissão: 20/06/2018 10:00:00"), f.RLlEmissao);
  EXPECT_EQ(QStringLiteral("Protocolo de Autorização"), f.RLlDescricao);
  EXPECT_EQ(QStringLiteral("141180000012345 20/06/2018 10:05:07"), f.RLlProtocolo);
  EXPECT_EQ(QStringLiteral("EMISSÃO NORMAL"), f.RLlTipoEmissao);
  EXPECT_FALSE(f.RLlMsgTipoEmissaoVisivel);
  EXPECT_EQ(QStringLiteral("Rua das Flores , Centro, Curitiba/ PR"), f.RLmEmitente.value(1));
  EXPECT_EQ(QStringLiteral("Av. Brasil, , Londrina/ PR"), f.RLmDestinatario.value(1));  // an empty number: ", " alone
  EXPECT_EQ(QStringLiteral("Cerveja\r\n\r\nInfAd: lote 7"), f.PreencherItem(0).Descricao);
  EXPECT_EQ(QStringLiteral("001"), f.PreencherItem(0).Item);
  EXPECT_EQ((QStringList{QStringLiteral("Qtde Total de Itens"), QStringLiteral("Valor Total")}), f.rlmPagDesc);
  EXPECT_EQ((QStringList{QStringLiteral("1"), QStringLiteral("123,40")}), f.rlmPagValor);
  // The percentage is the tax over the note's total: 12.34 / 123.40 = 10,00%.
  EXPECT_EQ(QStringLiteral("Valor aprox. dos tributos: 12,34(10,00%)(Fonte: IBPT)"), f.rllTributos);
  EXPECT_TRUE(Textos(1).contains(f.rllTributos));
  // With a total of zero there is nothing to divide by, and the percentage must read 0,00%.
  nota.Total.ICMSTot.vNF = Moeda("0");
  EXPECT_EQ(QStringLiteral("Valor aprox. dos tributos: 12,34(0,00%)(Fonte: IBPT)"), Preparar().rllTributos);

  // The logo across the band, the issuer memo off.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::black);
  // The component takes the logo as a path, so the image has to be written to disk first.
  const QString arquivo = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_TRUE(logo.save(arquivo));
  danfe.Logo = arquivo;
  danfe.ExpandeLogoMarca = true;
  Preparar();
  // The expanded logo takes over the place of the issuer's text, which must therefore disappear
  // from the page.
  EXPECT_EQ(QRectF(2, 13, 284, 108), form->AreaLogo);
  EXPECT_FALSE(form->RLmEmitenteVisivel);
  EXPECT_FALSE(Textos(1).contains(QStringLiteral("Mercado Tarv Ltda")));
}

TEST_F(DANFeSimplificado, ProtocoloEMensagemDaSituacao) {
  // ajuste changes a freshly filled note or the component; the four texts are what the form must
  // then show. An empty mensagem means that the message must be hidden.
  struct Caso {
    const char* nome;
    std::function<void(TNFe&, TVOZaNFeDANFeRL&)> ajuste;
    QString descricao, protocolo, mensagem, tipo;
  };
  const QString design = QStringLiteral("Protocolo de Autorização:");
  const QString autorizado = QStringLiteral("141180000012345 20/06/2018 10:05:07");
  const QString normal = QStringLiteral("EMISSÃO NORMAL");
  const QString contingencia = QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos");
  const std::vector<Caso> casos{
      {"155", [](TNFe& n, TVOZaNFeDANFeRL&) { n.procNFe.cStat = 155; },
       QStringLiteral("Protocolo de Homologação de Cancelamento"), autorizado, QStringLiteral("NF-e CANCELADA"), normal},
      {"110", [](TNFe& n, TVOZaNFeDANFeRL&) { n.procNFe.cStat = 110; }, QStringLiteral("Protocolo de Denegação de Uso"),
       autorizado, QStringLiteral("NF-e DENEGADA"), normal},
      {"101 em homologação",
       [](TNFe& n, TVOZaNFeDANFeRL&) {
         // The status takes precedence over the environment: a cancelled note in homologation
         // shows the cancellation, not the "no fiscal value" text.
         n.procNFe.cStat = 101;
         n.Ide.tpAmb = taHomologacao;
       },
       QStringLiteral("Protocolo de Homologação de Cancelamento"), autorizado, QStringLiteral("NF-e CANCELADA"), normal},
      {"homologação autorizada", [](TNFe& n, TVOZaNFeDANFeRL&) { n.Ide.tpAmb = taHomologacao; },
       QStringLiteral("Protocolo de Autorização"), autorizado, QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL"), normal},
      {"protocolo do componente sem nProt",
       [](TNFe& n, TVOZaNFeDANFeRL& d) {
         // With no protocol in the note, the one set on the component is shown, under the caption
         // that ends in a colon.
         n.procNFe.cStat = 0;
         n.procNFe.nProt.clear();
         n.procNFe.dhRecbto = QDateTime();
         d.Protocolo = QStringLiteral("PROT-999");
       },
       design, QStringLiteral("PROT-999"), {}, normal},
      {"FS-DA rejeitada",
       [](TNFe& n, TVOZaNFeDANFeRL&) {
         // The contingency text wins over the rejection reason here. The next case has the same
         // status 539 with normal emission and shows the reason instead.
         n.Ide.tpEmis = teFSDA;
         n.procNFe.cStat = 539;
         n.procNFe.xMotivo = QStringLiteral("Rejeição");
       },
       design, autorizado, contingencia, QStringLiteral("CONTINGENCIA FS-DA")},
      {"539", [](TNFe& n, TVOZaNFeDANFeRL&) {
         n.procNFe.cStat = 539;
         n.procNFe.xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e");
       },
       design, autorizado, QStringLiteral("Rejeição: Duplicidade de NF-e"), normal},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each case starts from a refilled note, so changes made by the previous one do not leak. The
    // protocol belongs to the component, not the note, and has to be cleared separately.
    NotaRetrato(nota);
    nota.Ide.tpAmb = taProducao;
    nota.Ide.tpEmis = teNormal;
    danfe.Protocolo.clear();
    c.ajuste(nota, danfe);
    TfrlDANFeRLSimplificado& f = Preparar();
    EXPECT_EQ(c.descricao, f.RLlDescricao);
    // Blanks around the protocol do not count, only its text.
    EXPECT_EQ(c.protocolo, f.RLlProtocolo.trimmed());
    EXPECT_EQ(!c.mensagem.isEmpty(), f.RLlMsgTipoEmissaoVisivel);
    EXPECT_EQ(c.mensagem, f.RLlMsgTipoEmissao);
    EXPECT_EQ(c.tipo, f.RLlTipoEmissao);
    if (!c.mensagem.isEmpty()) EXPECT_TRUE(Textos(1).contains(c.mensagem));
  }
}

TEST_F(DANFeSimplificado, QuarentaItensNumaTiraDe90mm) {
  for (int i = 0; i < 40; ++i) ItemRetrato(nota, QStringLiteral("produto %1").arg(i + 1), "2.50");
  Preparar();
  // The strip grows with its content, so forty items must still make a single page, with title and
  // key printed once.
  ASSERT_EQ(1, paginas.size());
  EXPECT_EQ(1, Textos(1).count(QStringLiteral("DANFE Simplificado da NF-e")));
  EXPECT_EQ(1, Textos(1).count(form->RLlChave));
  // Unit price and item total are both 2,50, so forty items give at least eighty matches.
  EXPECT_EQ(40, Textos(1).count(QStringLiteral("2,50")) / 2);  // unit and item values
  const QString pdf = SalvarPDF();
  const QString info = ExecutarRetrato(QStringLiteral("pdfinfo"), {pdf}).simplified();
  const QRegularExpression tamanho(QStringLiteral("Page size: ([0-9.]+) x ([0-9.]+) pts"));
  const QRegularExpressionMatch m = tamanho.match(info);
  // The captures below are meaningful only after a match, so the test stops here if pdfinfo's
  // output has another form.
  ASSERT_TRUE(m.hasMatch()) << info.toStdString();
  // A point is 1/72 inch and an inch is 25.4 mm, so a 90 mm strip is about 255.1 points wide.
  EXPECT_NEAR(90, m.captured(1).toDouble() / 72 * 25.4, 0.1);
  EXPECT_GT(m.captured(2).toDouble() / 72 * 25.4, 180);  // taller than the design sheet: as tall as its content
  EXPECT_TRUE(info.contains(QStringLiteral("Pages: 1")));
  EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + kChaveRetrato}, Codigos(pdf));
}

TEST_F(DANFeSimplificado, CodigosEPalavrasMaisLargosQueAColunaInteiros) {
  ItensDeCodigosLongos(nota, 60);
  const QString pdf = PrepararComoPDF();
  // Unlike the landscape layout, the same sixty items stay on one page here, as the strip
  // lengthens.
  ASSERT_EQ(1, paginas.size());
  ConferirCodigosEDescricoes(pdf);
}

TEST_F(DANFeSimplificado, ComponenteImprimeOsLayoutsRegistrados) {
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  for (const auto& [tipo, fabrica] : {std::pair{tiPaisagem, TfrlDANFeRL::TFabrica(&TfrlDANFeRLPaisagem::Criar)},
                                      std::pair{tiSimplificado, TfrlDANFeRL::TFabrica(&TfrlDANFeRLSimplificado::Criar)}}) {
    danfe.SetTipoDANFE(tipo);
    // A null factory unregisters the layout, and printing with that type must then throw.
    TVOZaNFeDANFeRL::RegistrarLayout(tipo, nullptr);
    EXPECT_ANY_THROW(danfe.ImprimirDANFEPDF(&nota));
    TVOZaNFeDANFeRL::RegistrarLayout(tipo, fabrica);
    // Both layouts write to the same file name, so the old file is removed first; otherwise the
    // final check could pass on what the previous round left behind.
    QFile::remove(dir.filePath(kChaveRetrato + QStringLiteral("-nfe.pdf")));
    danfe.ImprimirDANFEPDF(&nota);
    // The registry is shared by all components, so the entry is taken out again to keep it from
    // affecting other tests.
    TVOZaNFeDANFeRL::RegistrarLayout(tipo, nullptr);
    EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF())) << tipo;
  }
}

}  // namespace
