// The portrait A4 DANFE: the fields its preparation fills, the prepared
// pages (texts, positions, page flow) and the PDF read back with poppler
// (pdftotext, pdfinfo) and zbarimg.
#include "core/UFontesImpressao.h"
#include "dfe/nfe/VOZaNFeDANFeRLRetrato.h"

#include "dfe/nfe/DANFeRLTeste.h"

#include <functional>

namespace {

// Binds the shared fixture to the portrait form and gives the suite its name. The tests change
// nota and danfe, call Preparar, then look at form and paginas.
class DANFeRetrato : public TDANFeTeste<TfrlDANFeRLRetrato> {};

TEST_F(DANFeRetrato, ChaveNumeroESerieNoPDF) {
  ItemRetrato(nota, QStringLiteral("Cerveja 350ml"));
  const QString pdf = SalvarPDF();
  const QString texto = ExecutarRetrato(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("4118 0678 3935 9200 0146 5589 0000 0006 0410 2819 0697"))) << texto.toStdString();
  // The number and the series are each expected twice on the single page.
  EXPECT_EQ(2, texto.count(QStringLiteral("Nº 000001234")));
  EXPECT_EQ(2, texto.count(QStringLiteral("SÉRIE 001")));
  EXPECT_TRUE(texto.contains(QStringLiteral("FL. 1/1")));
  EXPECT_TRUE(texto.contains(QStringLiteral("141180000012345 20/06/2018 10:05:07")));
  const QString info = ExecutarRetrato(QStringLiteral("pdfinfo"), {pdf}).simplified();
  EXPECT_TRUE(info.contains(QStringLiteral("Title: DANFE - Nota fiscal nº 000.001.234"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("(A4)")));
  EXPECT_TRUE(info.contains(QStringLiteral("Pages: 1")));
  // Comparing the whole list also proves that a normal note carries one bar code only; the FS-DA
  // test expects two.
  EXPECT_EQ(QStringList{QStringLiteral("CODE-128:") + kChaveRetrato}, Codigos(pdf));
}

// The stub's summary of a note of 19.466,30 to a recipient of 60 characters:
// the whole total fits its box (a smaller font), on the page and in the PDF.
TEST_F(DANFeRetrato, ResumoDoCanhotoCabeInteiro) {
  ItemRetrato(nota, QStringLiteral("Cerveja 350ml"));
  nota.Dest.xNome = QStringLiteral("SUPERMERCADO E DISTRIBUIDORA DE ALIMENTOS IRMAOS OLIVEIRA LT");
  // Guards the premise of the test: a shorter name could fit without a smaller font.
  ASSERT_EQ(nota.Dest.xNome.size(), 60);
  nota.Total.ICMSTot.vNF = Moeda("19466.30");
  danfe.ExibeResumoCanhoto = true;
  // Both stub layouts are tried, since each has a summary box of its own.
  for (const TPosReciboLayout layout : {prlPadrao, prlBarra}) {
    SCOPED_TRACE(int(layout));
    danfe.PosCanhotoLayout = layout;
    Preparar();
    const TRLItem* resumo = Item(1, form->rllResumo);
    ASSERT_TRUE(resumo);
    EXPECT_TRUE(form->rllResumo.endsWith(QStringLiteral("VALOR TOTAL: R$ 19.466,30")));
    // A limit of 100000 keeps the text on one line, so its full width in the font actually used is
    // compared with the box.
    EXPECT_LE(TRLPintor::Medir(form->rllResumo, resumo->Fonte, 100000, false).width(), resumo->Area.width());
  }
  // The loop ends on prlBarra, so the standard stub is put back for the PDF.
  danfe.PosCanhotoLayout = prlPadrao;
  const QString pdf = SalvarPDF();
  const QString texto = ExecutarRetrato(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(texto.contains(QStringLiteral("VALOR TOTAL: R$ 19.466,30"))) << texto.left(600).toStdString();
}

TEST_F(DANFeRetrato, FSDAComOCodigoDeContingenciaLido) {
  nota.Ide.tpEmis = teFSDA;
  nota.Ide.dhCont = QDateTime(QDate(2018, 6, 20), QTime(9, 30, 0));
  nota.Ide.xJust = QStringLiteral("Falha na conexão com a SEFAZ");
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  TfrlDANFeRLRetrato& f = Preparar();
  EXPECT_EQ(QStringLiteral("DADOS DA NF-E"), f.rllDadosVariaveis3_Descricao);
  // The second code has 36 digits, against the 44 of the access key, and the text shown is the
  // same digits grouped.
  ASSERT_EQ(36, f.CodigoBarrasFS.size());
  EXPECT_EQ(FormatarChaveAcesso(f.CodigoBarrasFS), f.rllDadosVariaveis3);
  EXPECT_TRUE(f.rlbAvisoContingenciaVisivel);
  EXPECT_EQ(QStringLiteral("Data / Hora da entrada em contingência: 20/06/2018 09:30:00 Motivo contingência: "
                           "Falha na conexão com a SEFAZ"),
            f.rllContingencia);
  EXPECT_TRUE(Textos(1).contains(f.rllContingencia));
  // The authorised FS-DA note: its protocol is the first line of the box.
  EXPECT_EQ(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 141180000012345 20/06/2018 10:05:07"), f.rlmDadosAdicionais.value(0));
  // The order in which zbarimg reports the codes is not part of the test, so they are sorted
  // before comparing.
  QStringList codigos = Codigos(SalvarPDF());
  codigos.sort();
  EXPECT_EQ((QStringList{QStringLiteral("CODE-128:") + f.CodigoBarrasFS, QStringLiteral("CODE-128:") + kChaveRetrato}),
            codigos);
}

// Walks one note through its possible states and checks together the status text, the protocol,
// the site sentence and the stamp, which do not always change together.
TEST_F(DANFeRetrato, SituacaoDaNota) {
  struct Caso {
    const char* nome;
    std::function<void(TNFe&, TVOZaNFeDANFeRL&)> ajuste;
    QString motivo;  // empty: no status text
    bool protocolo;
    QString valorProtocolo;
    QString carimbo;  // empty: no stamp band
  };
  const QString autorizado = QStringLiteral("141180000012345 20/06/2018 10:05:07");
  // Close cases differ on purpose: status 135 prints "NF-e CANCELADA" without a stamp, while the
  // component's Cancelada flag adds one. Status 302 keeps its protocol, status 539 shows the
  // authority's reason and no protocol.
  const std::vector<Caso> casos{
      {"autorizada", [](TNFe&, TVOZaNFeDANFeRL&) {}, {}, true, autorizado, {}},
      {"protocolo do componente", [](TNFe&, TVOZaNFeDANFeRL& d) { d.Protocolo = QStringLiteral("999 01/01/2018"); }, {}, true,
       QStringLiteral("999 01/01/2018"), {}},
      {"não enviada", [](TNFe& n, TVOZaNFeDANFeRL&) { n.procNFe.cStat = 0; }, QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"),
       false, {}, {}},
      {"135", [](TNFe& n, TVOZaNFeDANFeRL&) { n.procNFe.cStat = 135; }, QStringLiteral("NF-e CANCELADA"), true, autorizado, {}},
      {"cancelada pelo componente", [](TNFe&, TVOZaNFeDANFeRL& d) { d.Cancelada = true; }, QStringLiteral("NF-e CANCELADA"),
       true, autorizado, QStringLiteral("NF-e CANCELADA")},
      {"302", [](TNFe& n, TVOZaNFeDANFeRL&) { n.procNFe.cStat = 302; }, QStringLiteral("NF-e DENEGADA"), true, autorizado,
       QStringLiteral("NF-e DENEGADA")},
      {"539",
       [](TNFe& n, TVOZaNFeDANFeRL&) {
         n.procNFe.cStat = 539;
         n.procNFe.xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e");
       },
       QStringLiteral("Rejeição: Duplicidade de NF-e"), false, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Note and component are shared by all cases, so both are put back first; otherwise the
    // protocol "999 01/01/2018" of the second case would still be printed in the later ones.
    NotaRetrato(nota);
    danfe.Protocolo.clear();
    danfe.Cancelada = false;
    c.ajuste(nota, danfe);
    TfrlDANFeRLRetrato& f = Preparar();
    const QStringList t = Textos(1);
    EXPECT_EQ(!c.motivo.isEmpty(), f.rllXmotivoVisivel && !f.rllXmotivo.isEmpty());
    if (!c.motivo.isEmpty()) EXPECT_TRUE(Item(1, c.motivo) != nullptr);
    EXPECT_EQ(c.protocolo, t.contains(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")));
    if (c.protocolo) EXPECT_TRUE(t.contains(c.valorProtocolo));
    // Depends on the status alone: of these cases, only the unsent note with status 0 lacks the
    // sentence.
    EXPECT_EQ(nota.procNFe.cStat > 0, t.contains(QStringLiteral("ou no site da Sefaz Autorizadora")));
    EXPECT_EQ(!c.carimbo.isEmpty(), f.rlbCanceladaDenegadaVisivel);
    // The stamp prints white on grey, apart from the key box's red text.
    int brancos = 0;
    // The status text can match the stamp word for word, so only items drawn in white are counted.
    for (const TRLItem& i : paginas[0].Itens)
      if (i.Tipo == TRLItem::itTexto && i.Cor == Qt::white && i.Texto == c.carimbo) ++brancos;
    EXPECT_EQ(c.carimbo.isEmpty() ? 0 : 1, brancos);
  }
}

// An EPEC note without a protocol prints the contingency notice; once the protocol 123 is there,
// the notice goes and the protocol takes its place in the box.
TEST_F(DANFeRetrato, EPECEHomologacao) {
  nota.Ide.tpEmis = teDPEC;
  nota.procNFe.nProt.clear();
  nota.Ide.tpAmb = taHomologacao;
  TfrlDANFeRLRetrato& f = Preparar();
  EXPECT_EQ(QStringLiteral("NÚMERO DE REGISTRO DO EPEC"), f.rllDadosVariaveis3_Descricao);
  EXPECT_TRUE(f.rlbAvisoContingenciaVisivel);
  const QStringList t = Textos(1);
  EXPECT_TRUE(t.contains(QStringLiteral("DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil")));
  EXPECT_TRUE(t.contains(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL")));
  EXPECT_FALSE(t.contains(QStringLiteral("ou no site da Sefaz Autorizadora")));
  nota.procNFe.nProt = QStringLiteral("123");
  EXPECT_FALSE(Preparar().rlbAvisoContingenciaVisivel);
  // Read through form, which stands for the latest preparation.
  EXPECT_EQ(QStringLiteral("123 20/06/2018 10:05:07"), form->rllDadosVariaveis3);
}

TEST_F(DANFeRetrato, ImpostosDuplicatasEVolumes) {
  // Row 1 of the taxes: 144-wide cells without approximate taxes, 116 with them.
  TfrlDANFeRLRetrato& f = Preparar();
  // Without approximate taxes the fifth cell shrinks to width 0 and its caption is not printed.
  EXPECT_FALSE(f.TributosVisivel);
  EXPECT_EQ(0, f.CelulasImposto[4].Largura);
  for (size_t i : {1u, 2u, 3u}) EXPECT_EQ(144, f.CelulasImposto[i].Largura) << i;
  EXPECT_FALSE(Textos(1).contains(QStringLiteral("VALOR APROX. DOS TRIBUTOS")));
  nota.Total.ICMSTot.vTotTrib = Moeda("12.34");
  Preparar();
  // With the tax value the five cells share the row: 112 + 3 x 116 + 113 = 573.
  for (size_t i : {0u, 1u, 2u, 3u, 4u}) EXPECT_EQ(i == 0 ? 112 : (i == 4 ? 113 : 116), form->CelulasImposto[i].Largura) << i;
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("12,34")));

  // Instalments: 4 → one row, 5 → two, 61 → 60 in 15 rows.
  struct Caso {
    int n;
    double quadro, banda;
    int impressas;
  };
  // Four instalments fill a row, and each further row adds 13: 5 need 27 + 13 = 40, and 15 rows
  // need 27 + 14 x 13 = 209. The band is 17 taller than its frame throughout. The 61st instalment
  // finds no place, so 60 are printed.
  for (const Caso& c : {Caso{4, 27, 44, 4}, Caso{5, 40, 57, 5}, Caso{61, 209, 226, 60}}) {
    nota.Cobr.Dup.Clear();
    for (int i = 0; i < c.n; ++i) {
      auto& d = nota.Cobr.Dup.New();
      // Numbered from 001, so that the search for 060 and 061 shows exactly where the list stops.
      d.nDup = NumeroComZeros(i + 1, 3);
      d.dVenc = QDateTime(QDate(2018, 7, 1).addMonths(i), QTime(0, 0));
      d.vDup = Moeda("10.50");
    }
    Preparar();
    EXPECT_EQ(c.quadro, form->AlturaQuadroDuplicatas) << c.n;
    EXPECT_EQ(c.banda, form->AlturaBandaDuplicatas) << c.n;
    EXPECT_EQ(c.impressas, form->DuplicatasImpressas) << c.n;
    const QStringList t = Textos(1);
    EXPECT_EQ(c.n == 61 ? 60 : c.n, t.count(QStringLiteral("10,50"))) << c.n;
    EXPECT_EQ(c.n == 61, t.contains(QStringLiteral("060")) && !t.contains(QStringLiteral("061")));
  }
  // The 5th instalment starts row 2, 13 below the first, under the first group.
  const TRLItem* d1 = Item(1, QStringLiteral("001"));
  const TRLItem* d5 = Item(1, QStringLiteral("005"));
  ASSERT_TRUE(d1 && d5);
  EXPECT_DOUBLE_EQ(13, d5->Area.top() - d1->Area.top());
  EXPECT_DOUBLE_EQ(d1->Area.left(), d5->Area.left());

  // Three volumes: rows 14 and 28 below the first, the frame grows.
  for (int k = 0; k < 3; ++k) {
    auto& v = nota.Transp.Vol.New();
    // Each volume gets a name of its own, by which its row can be found on the page, and the same
    // weight, which is then counted three times.
    v.qVol = k + 1;
    v.esp = QStringLiteral("CAIXA%1").arg(k + 1);
    v.pesoB = Moeda("1234.5");
  }
  Preparar();
  ASSERT_EQ(3u, form->Volumes.size());
  EXPECT_EQ(14, form->Volumes[1].Topo - form->Volumes[0].Topo);
  EXPECT_EQ(28, form->Volumes[2].Topo - form->Volumes[0].Topo);
  // Three rows of 30 and 1 for the border, plus 14 for each of the two volumes after the first: 91
  // + 28 = 119.
  EXPECT_EQ(3 * 30 + 1 + 28, form->AlturaQuadroTransporte);
  const TRLItem* c1 = Item(1, QStringLiteral("CAIXA1"));
  const TRLItem* c3 = Item(1, QStringLiteral("CAIXA3"));
  ASSERT_TRUE(c1 && c3);
  EXPECT_DOUBLE_EQ(28, c3->Area.top() - c1->Area.top());
  EXPECT_EQ(3, Textos(1).count(QStringLiteral("1.234,500")));
}

TEST_F(DANFeRetrato, EnderecoFaturaEFormularioContinuo) {
  // A number of "0" means none: it is left out of the address, and the blanks around it remain.
  nota.Emit.EnderEmit.nro = QStringLiteral("0");
  TfrlDANFeRLRetrato& f = Preparar();
  EXPECT_EQ(QStringLiteral("Rua das Flores  - Centro - CEP:80010-000 - Curitiba - PR"), f.rlmEndereco.value(0));
  // 4.00 with an empty invoice number: no invoice band even with ExibeCampoFatura.
  EXPECT_FALSE(f.rlbFaturaRealVisivel);
  EXPECT_FALSE(Textos(1).contains(QStringLiteral("DADOS DA FATURA")));
  // The invoice number is what brings the band in; the values alone are not tested for that here.
  nota.Cobr.Fat.nFat = QStringLiteral("FAT-1");
  nota.Cobr.Fat.vOrig = Moeda("100");
  nota.Cobr.Fat.vLiq = Moeda("90");
  Preparar();
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("DADOS DA FATURA")));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("90,00")));

  // On continuous forms the captions are already on the paper, so fixed texts must be missing
  // while the note's values are still printed.
  danfe.FormularioContinuo = true;
  Preparar();
  const QStringList t = Textos(1);
  for (const char* fixo : {"DANFE", "NOTA FISCAL ELETRÔNICA", "0 - ENTRADA", "IDENTIFICAÇAO DO EMITENTE", "CHAVE DE ACESSO",
                           "DATA DE RECEBIMENTO", "NF-e"})
    EXPECT_FALSE(t.contains(QString::fromUtf8(fixo))) << fixo;
  for (const QString& valor : {QStringLiteral("Nº 000001234"), QStringLiteral("VENDA DE MERCADORIA"), form->rllChave})
    EXPECT_TRUE(t.contains(valor)) << valor.toStdString();
}

TEST_F(DANFeRetrato, FonteCourierECanhotos) {
  danfe.Fonte().Nome = nfCourierNew;
  // A size of 8 set here comes out as 7 points in the check on the operation's text below.
  danfe.Fonte().TamanhoFonteDemaisCampos = 8;
  Preparar();
  const TRLItem* natureza = Item(1, QStringLiteral("VENDA DE MERCADORIA"));
  ASSERT_TRUE(natureza);
  // Courier New, drawn with the metric-compatible family the setup installs.
  EXPECT_EQ(FamiliaImpressa(QStringLiteral("Courier New")), natureza->Fonte.family());
  EXPECT_EQ(QStringLiteral("Liberation Mono"), natureza->Fonte.family());
  EXPECT_DOUBLE_EQ(7, natureza->Fonte.pointSizeF());
  // Back to Times New Roman, so that the positions measured from here on do not depend on
  // Courier's wider letters.
  danfe.Fonte().Nome = nfTimesNewRoman;

  // Stub at the foot: after the additional data, the cut line between them.
  danfe.PosCanhoto = prRodape;
  Preparar();
  const TRLItem* adicionais = Item(1, QStringLiteral("DADOS ADICIONAIS"));
  const TRLItem* recebemos = Item(1, form->rllRecebemosDe);
  ASSERT_TRUE(adicionais && recebemos);
  // The stub must start more than 169 below the heading of the additional data, which keeps it
  // clear of that box.
  EXPECT_GT(recebemos->Area.top(), adicionais->Area.top() + 169);
  // Moving the stub to the foot must leave the DANFE heading near the top of the page.
  EXPECT_LT(Item(1, QStringLiteral("DANFE"))->Area.top(), 100);
  danfe.PosCanhoto = prCabecalho;

  // Bar stub with summary: 85 high, page 1 only, no standard stub.
  danfe.PosCanhotoLayout = prlBarra;
  // 80 items force a second page, needed to show that the bar stub is printed on the first only.
  for (int i = 0; i < 80; ++i) ItemRetrato(nota, QStringLiteral("item %1").arg(i + 1));
  Preparar();
  EXPECT_EQ(85, form->RLNFe.Banda(QStringLiteral("rlbReciboHeaderBarra")).Altura);
  ASSERT_GE(paginas.size(), 2);
  int barras1 = 0, barras2 = 0;
  // The comparison adds 1 for each item that is a bar code and 0 for the rest.
  for (const TRLItem& i : paginas[0].Itens) barras1 += i.Tipo == TRLItem::itBarras;
  for (const TRLItem& i : paginas[1].Itens) barras2 += i.Tipo == TRLItem::itBarras;
  EXPECT_EQ(2, barras1);  // the stub's and the key box's
  EXPECT_EQ(1, barras2);
  EXPECT_EQ(1, Textos(1).count(form->rllRecebemosDe));
  EXPECT_EQ(0, Textos(2).count(form->rllRecebemosDe));
  // Sentence at 1, summary 15 below, the line 20 below the summary; the
  // bar code 3 below the line and 3 right of 454, 40 high.
  const double topo = paginas[0].Bandas.value(QStringLiteral("rlbReciboHeaderBarra")).top();
  const double esquerda = paginas[0].Bandas.value(QStringLiteral("rlbReciboHeaderBarra")).left();
  EXPECT_DOUBLE_EQ(1, Item(1, form->rllRecebemosDe)->Area.top() - topo);
  // The sentence starts at 1, and 15 more give 16. From there 20 lead to the line and 3 to the
  // bars: 16 + 20 + 3 = 39, the value checked below.
  EXPECT_DOUBLE_EQ(16, Item(1, form->rllResumo)->Area.top() - topo);
  const TRLItem* barras = nullptr;
  // Takes the first bar code in drawing order, which is the stub's; the key box comes later on the
  // page.
  for (const TRLItem& i : paginas[0].Itens)
    if (i.Tipo == TRLItem::itBarras && !barras) barras = &i;
  ASSERT_TRUE(barras);
  EXPECT_DOUBLE_EQ(39, barras->Area.top() - topo);
  EXPECT_DOUBLE_EQ(457, barras->Area.left() - esquerda);
  EXPECT_DOUBLE_EQ(40, barras->Area.height());
  // The next band starts right where the 85 of the stub end, with neither gap nor overlap.
  EXPECT_DOUBLE_EQ(topo + 85, paginas[0].Bandas.value(QStringLiteral("rlbDivisaoRecibo")).top());
}

TEST_F(DANFeRetrato, MarcaDaguaCentradaAtrasDasBandas) {
  // Exactly twice the printed size, so scaling to 327 x 234 keeps the proportions and the size can
  // be compared without rounding.
  QImage marca(654, 468, QImage::Format_RGB32);  // scaled to 327 x 234
  marca.fill(Qt::gray);
  const QString arquivo = dir.filePath(QStringLiteral("marca.png"));
  ASSERT_TRUE(marca.save(arquivo));
  danfe.MarcadAgua = arquivo;
  for (int i = 0; i < 80; ++i) ItemRetrato(nota, QStringLiteral("item %1").arg(i + 1));
  Preparar();
  ASSERT_GE(paginas.size(), 2);
  for (int pg = 0; pg < 2; ++pg) {
    const TRLPaginaPreparada& p = paginas[pg];
    // Items are drawn in list order, so the first one lies behind all that follow.
    ASSERT_EQ(TRLItem::itImagem, p.Itens.first().Tipo) << pg;  // behind every band
    const QRectF m = p.Itens.first().Area;
    EXPECT_EQ(QSizeF(327, 234), m.size());
    const QRectF itens = p.Bandas.value(QStringLiteral("rlbItens"));
    EXPECT_DOUBLE_EQ(itens.center().x(), m.center().x()) << pg;
    // On page 1 the mark is centred between the top of the item heading and the top of the
    // additional data, with a tolerance of 1.
    if (pg == 0) {
      const double cabecalho = p.Bandas.value(QStringLiteral("rlbCabecalhoItens")).top();
      const double adicionais = p.Bandas.value(QStringLiteral("rlbDadosAdicionais")).top();
      EXPECT_NEAR((cabecalho + adicionais) / 2, m.center().y(), 1);
    } else {
      // Later pages use a fixed place, 300 below the top margin; the margin is kept in millimetres
      // and is converted to the page's units first.
      EXPECT_DOUBLE_EQ(form->RLNFe.MargemSuperior * kRLPixelsPorMM + 300, m.top());
    }
  }
}

TEST_F(DANFeRetrato, CabecalhoDosItensNuncaSozinhoNoPeDaPagina1) {
  // 60 instalments leave room on page 1 for the heading, not for a first
  // item of some forty lines.
  for (int n = 0; n < 60; ++n) {
    // Sixty is the most the instalment box prints, 15 rows of four, so it takes as much of page 1
    // as it can.
    auto& d = nota.Cobr.Dup.New();
    d.nDup = NumeroComZeros(n + 1, 3);
    d.vDup = Moeda("1");
  }
  // One description of 151 words makes a single row too tall for what is left of page 1.
  ItemRetrato(nota, QStringLiteral("palavra ").repeated(150) + QStringLiteral("fim"));
  Preparar();
  ASSERT_EQ(2, paginas.size());
  // The band is looked up by name, and a null rectangle means that it was not printed on that
  // page.
  EXPECT_TRUE(paginas[0].Bandas.value(QStringLiteral("rlbCabecalhoItens")).isNull()) << "a heading left at page 1's foot";
  const QRectF cabecalho = paginas[1].Bandas.value(QStringLiteral("rlbCabecalhoItens"));
  const QRectF item = paginas[1].Bandas.value(QStringLiteral("rlbItens"));
  // On page 2 the heading must end exactly where the item begins, which shows that the two moved
  // together.
  EXPECT_DOUBLE_EQ(cabecalho.bottom(), item.top());
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("060")));
}

}  // namespace

namespace {

// Changes settings one after another on the same note. PreencherItem gives the cell texts
// directly, and the prepared pages show that they reach the paper.
TEST_F(DANFeRetrato, ColunasECelulasDosItens) {
  nota.Emit.CRT = crtSimplesNacional;
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  // A reference into the note, so changes made through p later in the test reach the next
  // preparation or PreencherItem call.
  auto& p = nota.Det[0].Prod;
  p.vDesc = Moeda("10.00");
  nota.Det[0].Imposto.ICMS.CSOSN = csosn102;
  nota.Det[0].infAdProd = QStringLiteral(" a;b ");
  danfe.ExibeInforAdicProduto = infSeparadamente;
  // The last two columns change their meaning: the total column shows the discount of 10,00 and
  // the discount column the net value, 100,00 - 10,00 = 90,00.
  danfe.ImprimeTotalLiquido = true;
  TfrlDANFeRLRetrato& f = Preparar();
  EXPECT_EQ(QStringLiteral("CSOSN"), f.lblCST);
  EXPECT_EQ(QStringLiteral("DESCONTO"), f.lblValorTotal);
  EXPECT_EQ(QStringLiteral("LÍQUIDO"), f.lblPercValorDesc1);
  const TfrlDANFeRLRetrato::TLinhaItem l = f.PreencherItem(0);
  EXPECT_EQ(QStringLiteral("0102"), l.CST);
  EXPECT_EQ(QStringLiteral("10,00"), l.ValorTotal);
  EXPECT_EQ(QStringLiteral("90,00"), l.ValorDesconto);
  EXPECT_TRUE(l.InfAdVisivel);
  // The outer blanks are trimmed and the semicolon becomes a line break. The cell holds it as a
  // carriage return and line feed, the printed item as a line feed alone.
  EXPECT_EQ(QStringLiteral("a\r\nb"), l.InfAd);
  const QStringList t = Textos(1);
  EXPECT_TRUE(t.contains(QStringLiteral("a\nb")));
  EXPECT_TRUE(t.contains(QStringLiteral("LÍQUIDO")));
  // The total column sits left of the discount column, so the heading reads VALOR DESCONTO | VALOR LÍQUIDO.
  EXPECT_LT(Item(1, QStringLiteral("10,00"))->Area.left(), Item(1, QStringLiteral("90,00"))->Area.left());

  nota.Det[0].infAdProd.clear();
  EXPECT_FALSE(f.PreencherItem(0).InfAdVisivel);

  // The percentage takes precedence over the net total: the preparation switches
  // ImprimeTotalLiquido off, as checked below.
  danfe.ImprimeDescPorPercentual = true;
  Preparar();
  EXPECT_EQ(QStringLiteral("PERC.(%)"), form->lblPercValorDesc);
  EXPECT_EQ(QStringLiteral("DESCONTO"), form->lblPercValorDesc1);
  EXPECT_FALSE(danfe.ImprimeTotalLiquido);
  EXPECT_EQ(QStringLiteral("10,00"), form->PreencherItem(0).ValorDesconto);  // 10 % of 100,00
  danfe.ImprimeDescPorPercentual = false;

  // Commercial and taxable units that differ: two lines in unit, quantity and value.
  danfe.ImprimeValor = iuComercialETributavel;
  p.uCom = QStringLiteral("CX");
  // Twelve taxable units at 100 / 12 each make up the 100.00 of one commercial unit, so both lines
  // of the cell describe the same value.
  p.qTrib = Moeda("12");
  p.vUnTrib = 100.0 / 12;
  Preparar();
  const TfrlDANFeRLRetrato::TLinhaItem u = form->PreencherItem(0);
  // Splitting at the line break gives one part per printed line.
  EXPECT_EQ(2, u.Unidade.split(QStringLiteral("\r\n")).size()) << u.Unidade.toStdString();
  EXPECT_EQ(2, u.Quantidade.split(QStringLiteral("\r\n")).size());
  EXPECT_EQ(2, u.ValorUnitario.split(QStringLiteral("\r\n")).size());
  // Once both units are the same the second line disappears. PreencherItem reads the note afresh,
  // so no new preparation is needed.
  p.uCom = QStringLiteral("UN");
  EXPECT_EQ(QStringLiteral("UN"), form->PreencherItem(0).Unidade);

  // Alternating colours: the 2nd, 4th, 6th items on grey.
  danfe.AlternaCoresProdutos = true;
  for (int i = 1; i < 6; ++i) ItemRetrato(nota, QStringLiteral("item %1").arg(i + 1));
  Preparar();
  // Indexes start at zero, so the odd ones are the 2nd, 4th and 6th item.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(i % 2 == 1, form->PreencherItem(i).Fundo) << i;
  int fundos = 0;
  // Counts only backgrounds in this exact grey, so the fill of other boxes does not disturb the
  // result.
  for (const TRLItem& i : paginas[0].Itens)
    fundos += i.Tipo == TRLItem::itFundo && i.Cor == QColor(0xE5, 0xE5, 0xE5);
  EXPECT_EQ(3, fundos);

  // A wide code column: one-line long heading, narrower description.
  danfe.LarguraCodProd = 120;
  Preparar();
  EXPECT_TRUE(form->CodProdUmaLinha);
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO")));
  // The divider stands 2 to the right of the configured width: 120 + 2.
  EXPECT_EQ(122, form->DivisorCodigo);
  // The code column's heading keeps off its dividers (more than one unit
  // clear on each side) at the default width, drawn smaller on two lines.
  danfe.LarguraCodProd = 54;
  Preparar();
  // Stays null if the heading is worded or broken differently, which the check after the loop
  // reports. It points into paginas, so it must be looked up again after each preparation.
  const TRLItem* titulo = nullptr;
  for (const TRLItem& i : paginas[0].Itens)
    if (i.Tipo == TRLItem::itTexto && i.Texto == QStringLiteral("CÓDIGO DO PROD. /")) titulo = &i;
  ASSERT_NE(titulo, nullptr);
  EXPECT_LT(TRLPintor::LarguraTexto(titulo->Texto, titulo->Fonte), form->DivisorCodigo - 2.5);
  // Its second line is the same caption, in the same size.
  const TRLItem* resto = nullptr;
  for (const TRLItem& i : paginas[0].Itens)
    if (i.Tipo == TRLItem::itTexto && i.Texto == QStringLiteral("SERV.")) resto = &i;
  ASSERT_NE(resto, nullptr);
  EXPECT_EQ(resto->Fonte.pointSizeF(), titulo->Fonte.pointSizeF());
  EXPECT_GT(resto->Area.top(), titulo->Area.top());
}

TEST_F(DANFeRetrato, DadosAdicionaisEContinuacao) {
  // 81 characters a line: each "L..." text below fills one line.
  const auto linhas = [](int n) {
    QStringList l;
    // Four characters of label and 70 of filling make 74: one such text fits in a line of 81, two
    // do not. The two-digit label tells which lines were printed where.
    for (int i = 0; i < n; ++i) l << QStringLiteral("L%1 ").arg(i + 1, 2, 10, QLatin1Char('0')) + QString(70, QLatin1Char('x'));
    return l.join(QLatin1Char(';'));
  };
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  nota.InfAdic.infCpl = linhas(10);
  TfrlDANFeRLRetrato& f = Preparar();
  // Ten lines are the most the box on page 1 holds; the same text with one more line starts the
  // continuation below.
  EXPECT_EQ(10, f.rlmDadosAdicionais.size());
  EXPECT_FALSE(f.rlbContinuacaoVisivel);
  EXPECT_EQ(1, paginas.size());
  // The semicolon only marks a break in the source text and must not be printed.
  for (const QString& l : f.rlmDadosAdicionais) EXPECT_FALSE(l.contains(QLatin1Char(';'))) << l.toStdString();

  // The eleventh line no longer fits, so ten stay in the box and L11 moves to the continuation
  // band.
  nota.InfAdic.infCpl = linhas(11);
  Preparar();
  EXPECT_EQ(10, form->rlmDadosAdicionais.size());
  EXPECT_TRUE(form->rlbContinuacaoVisivel);
  ASSERT_EQ(2, paginas.size());  // page 1 has room, yet the continuation starts on page 2
  EXPECT_TRUE(Textos(2).contains(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES")));
  EXPECT_TRUE(Textos(2).contains(QStringLiteral("L11 ") + QString(70, QLatin1Char('x'))));
  EXPECT_FALSE(Textos(2).contains(QStringLiteral("DADOS ADICIONAIS")));

  // SUFRAMA first; 40 contributor observations lose nothing.
  nota.Dest.ISUF = QStringLiteral("123456789");
  // The observations alone are tested from here on, and the SUFRAMA line has to come before them.
  nota.InfAdic.infCpl.clear();
  for (int i = 0; i < 40; ++i) {
    auto& o = nota.InfAdic.obsCont.New();
    o.xCampo = QStringLiteral("campo%1").arg(i + 1);
    o.xTexto = QStringLiteral("texto número %1 da observação do contribuinte").arg(i + 1);
  }
  Preparar();
  EXPECT_EQ(QStringLiteral("INSCRIÇÃO SUFRAMA: 123456789"), form->rlmDadosAdicionais.value(0));
  QString impresso;
  // Joins the texts of all pages, since the continuation may spread over more than one.
  for (int pg = 1; pg <= int(paginas.size()); ++pg) impresso += Textos(pg).join(QString());
  for (int i = 0; i < 40; ++i) {
    // arg replaces both places marked %1, so the field and its text carry the same number.
    const QString o = QStringLiteral("campo%1: texto número %1 da observação do contribuinte").arg(i + 1);
    // Joined without a separator, so an observation broken over two lines is still found whole.
    const QString todas = (form->rlmDadosAdicionais + form->rlmContinuacaoDadosAdicionais).join(QString());
    EXPECT_TRUE(todas.contains(o)) << i;
  }
  const QString continuacao = form->rlmContinuacaoDadosAdicionais.join(QString());
  for (const QString& l : form->rlmContinuacaoDadosAdicionais) {
    // The continuation allows lines of 129 characters, against 81 in the box on page 1.
    EXPECT_LE(l.size(), 129);
    EXPECT_TRUE(impresso.contains(l)) << l.toStdString();
  }
  EXPECT_TRUE(continuacao.contains(QStringLiteral("campo40")));
}

TEST_F(DANFeRetrato, BlocoISSQN) {
  struct Caso {
    bool exibe;
    const char* vServ;
    const char* im;
    bool visivel;
  };
  // The block is printed if the setting asks for it or if the note has both a service value and a
  // municipal registration. The value 50 alone does not bring it in; together with 4455 it does.
  for (const Caso& c : {Caso{false, "0", "", false}, Caso{true, "0", "", true}, Caso{false, "50", "", false},
                        Caso{false, "50", "4455", true}}) {
    danfe.ExibeDadosISSQN = c.exibe;
    nota.Total.ISSQNtot.vServ = Moeda(c.vServ);
    nota.Emit.IM = QLatin1String(c.im);
    Preparar();
    EXPECT_EQ(c.visivel, form->rlbISSQNVisivel) << c.exibe << c.vServ << c.im;
    EXPECT_EQ(c.visivel, Textos(1).contains(QStringLiteral("CÁLCULO DO ISSQN")));
  }
  // The last case leaves the block visible, so its values can be looked for in the pages still
  // prepared.
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("4455")));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("50,00")));
}

TEST_F(DANFeRetrato, NotaDeTresPaginas) {
  // Registration and service value together bring in the ISSQN block, which takes room from the
  // items on page 1.
  nota.Emit.IM = QStringLiteral("4455");
  nota.Total.ISSQNtot.vServ = Moeda("10");
  for (int i = 0; i < 110; ++i) ItemRetrato(nota, QStringLiteral("produto %1").arg(i + 1), "1.00");
  Preparar();
  ASSERT_EQ(3, paginas.size());
  // The page number and the total may be separate items, such as "FL. 1" and "/3", so the pieces
  // are joined before comparing.
  const auto fl = [&](int pg) {
    QString r;
    for (const QString& t : Textos(pg))
      if (t.startsWith(QStringLiteral("FL. ")) || t.startsWith(QLatin1Char('/'))) r += t;
    return r;
  };
  EXPECT_EQ(QStringLiteral("FL. 1/3"), fl(1));
  EXPECT_EQ(QStringLiteral("FL. 2/3"), fl(2));
  EXPECT_EQ(QStringLiteral("FL. 3/3"), fl(3));
  EXPECT_TRUE(Textos(1).contains(QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")));
  int itens = 0;
  for (int pg = 1; pg <= 3; ++pg) {
    const QStringList t = Textos(pg);
    // Comparing with pg == 1 checks both directions: the box is on the first page and missing from
    // the others.
    EXPECT_EQ(pg == 1, t.contains(QStringLiteral("CÁLCULO DO ISSQN"))) << pg;
    EXPECT_EQ(pg == 1, t.contains(QStringLiteral("DADOS ADICIONAIS"))) << pg;
    EXPECT_EQ(pg == 1, t.contains(QStringLiteral("DESTINATÁRIO / REMETENTE"))) << pg;
    EXPECT_EQ(pg > 1, t.contains(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"))) << pg;
    // Unlike the bar stub, the standard one has its sentence on each of the three pages.
    EXPECT_TRUE(t.contains(form->rllRecebemosDe)) << pg;
    for (const QString& s : t) itens += s.startsWith(QStringLiteral("produto "));
  }
  // The rows found over the three pages must add up to the 110 entered, so none was lost at a page
  // break.
  EXPECT_EQ(110, itens);
  // Nothing runs into the additional data at the foot of page 1.
  const double topoAdicionais = Item(1, QStringLiteral("DADOS ADICIONAIS"))->Area.top();
  const double topoISSQN = Item(1, QStringLiteral("CÁLCULO DO ISSQN"))->Area.top();
  // Each item must end above whichever of the two boxes starts higher.
  for (const TRLItem& i : paginas[0].Itens)
    if (i.Tipo == TRLItem::itTexto && i.Texto.startsWith(QStringLiteral("produto ")))
      EXPECT_LT(i.Area.bottom(), std::min(topoAdicionais, topoISSQN)) << i.Texto.toStdString();
}

// A product code wider than its column (14 digits; the 60 characters cProd
// takes) and a description word wider than its column are broken by
// characters: every character on the page, each row as tall as its lines,
// no item dropped or over another, the pages broken as before.
TEST_F(DANFeRetrato, CodigosEPalavrasMaisLargosQueAColunaInteiros) {
  ItensDeCodigosLongos(nota, 60);
  const QString pdf = PrepararComoPDF();
  // The checks need a page break among the items, so fewer than two pages ends the test.
  ASSERT_GE(paginas.size(), 2);
  ConferirCodigosEDescricoes(pdf);
  // Page 1's items end above its footers; a 14-digit code takes two lines.
  const double rodape = Item(1, QStringLiteral("DADOS ADICIONAIS"))->Area.top();
  // Compares each text on page 1 with the codes of all 60 items and looks at where the matches
  // end.
  for (int i = 0; i < nota.Det.Count(); ++i)
    for (const TRLItem& c : paginas[0].Itens)
      if (c.Tipo == TRLItem::itTexto && c.Texto == nota.Det[i].Prod.cProd) EXPECT_LT(c.Area.bottom(), rodape);
  const TRLItem* curto = Item(1, QStringLiteral("00078910000001"));
  ASSERT_NE(curto, nullptr);
  // Breaks the code as the column's width demands; one break means two lines.
  EXPECT_EQ(2, TRLPintor::PartirPalavrasLongas(curto->Texto, curto->Fonte, curto->Area.width()).count(QLatin1Char('\n')) + 1);
}

TEST_F(DANFeRetrato, ComponenteImprimeOPDFDoLayoutRegistrado) {
  // Registers the real form, so the component itself picks the layout and creates the file. The
  // entry is shared by the whole program and is taken back before the checks.
  TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, &TfrlDANFeRLRetrato::Criar);
  ItemRetrato(nota, QStringLiteral("Cerveja"));
  danfe.ImprimirDANFEPDF(&nota);
  TVOZaNFeDANFeRL::RegistrarLayout(tiRetrato, nullptr);
  // No slash is added here, so PathPDF() is expected to end with one.
  EXPECT_EQ(danfe.PathPDF() + kChaveRetrato + QStringLiteral("-nfe.pdf"), danfe.ArquivoPDF());
  EXPECT_TRUE(QFile::exists(danfe.ArquivoPDF()));
}

}  // namespace
