/*
 * Checks the slip layouts from two sides: by generating a PDF or HTML file and reading back its
 * texts, positions and bar codes, and by filling the bands of a form directly and comparing the
 * fields. The fixture supplies a component with three titles and a printer attached to it. Caption
 * tables hold the expected places inside a band, and a small model of the page flow turns them
 * into places on a page. Tests that read a band directly must first select a record and then run
 * its before-print handler; tests that install screens or printer settings must put them back.
 */
#include "boleto/layouts/VOZaBoletoFCFortes.h"

#include "boleto/banks/BradescoCenario.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"
#include "boleto/layouts/LeituraBoletoTeste.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/MensagemErro.h"
#include "voza/base/VOZaUtil.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using BradescoCenario::Dia;
using testsupport::MensagemErro;
using namespace leiturabol;

// Each test gets a new folder, component and printer, so titles and settings may be changed
// freely. The tests rely on three titles, in the order of the list.
class LayoutBoletoPadrao : public ::testing::Test {
 protected:
  // Titles are created before the printer is attached. The file name has no extension here; the
  // HTML and picture tests expect names ending in .html and .jpg.
  void SetUp() override {
    BradescoCenario::PrepararComponente(boleto);
    BradescoCenario::CriarTitulos(boleto);
    fc.SetVOZaBoleto(&boleto);
    fc.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos")));
  }
  // Generates the file again on each call, from the titles and LayOut as they are then, and reads
  // the name afterwards because generating can change it. Set up the titles before calling it.
  QString Pdf() {
    boleto.GerarPDF();
    return fc.NomeArquivo();
  }
  // Members are destroyed in reverse order: the printer goes first, then the component it points
  // to, and the folder with the generated files last.
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
  TVOZaBoletoFCFortes fc;
};

// Caption, x and y in units inside its band, band (1 receipt, 2 compensation form).
struct TRotuloEsperado {
  const char* texto;
  // Measured in units from the band's corner, without the page margin. An x below zero means that
  // the horizontal place is not checked, as for captions aligned to the right or centred.
  double x, y;
  // Only the table of the standard slip uses this, through TopoBanda. The tables of the other
  // layouts put 0 and take the band's place from the flow instead.
  int banda;
};

// The places are written out by hand and not taken from the builders, so moving a caption means
// changing it here too. Spelling differs between the bands, for example "Numero do Documento" on
// the receipt and "Número do Documento" on the form, and the table keeps that.
const std::vector<TRotuloEsperado>& Rotulos() {
  static const std::vector<TRotuloEsperado> r = {
      {"Recibo do Pagador", -1, 15, 1},
      {"Local de Pagamento", 4, 40, 1},
      {"Vencimento", 574, 45, 1},
      {"Beneficiário", 4, 68, 1},
      {"Agência / Código Beneficiário", 574, 69, 1},
      {"Data do Documento", 4, 102, 1},
      {"Numero do Documento", 127, 102, 1},
      {"Especie Doc.", 252, 102, 1},
      {"Aceite", 322, 101, 1},
      {"Data do Processamento", 399, 102, 1},
      {"Nosso Número", 574, 101, 1},
      {"Uso do Banco", 4, 126, 1},
      {"Carteira", 127, 126, 1},
      {"Especie", 188, 126, 1},
      {"Quantidade", 252, 126, 1},
      {"Valor", 399, 130, 1},
      {"( = ) Valor do Documento", 574, 128, 1},
      {"Instruções (Texto de responsabilidade do beneficiário.)", 4, 156, 1},
      {"( - ) Desconto / Abatimento", 573, 157, 1},
      {"( - ) Outras Deducoes", 575, 183, 1},
      {"( + ) Mora / Multa / Juros", 574, 210, 1},
      {"( + ) Outros Acrescimos", 575, 237, 1},
      {"( = ) Valor Cobrado", 575, 263, 1},
      {"Pagador:", 3, 287, 1},
      {"CPF / CNPJ", 573, 287, 1},
      {"Sacador/", 3, 316, 1},
      {"Avalista:", 3, 330, 1},
      {"Código de Baixa", 574, 318, 1},
      {"Recebimento através do cheque número", 1, 346, 1},
      {"Autenticação Mecânica", 664, 346, 1},
      {"Local de Pagamento", 4, 54, 2},
      {"Vencimento", 574, 59, 2},
      {"Beneficiário", 4, 83, 2},
      {"Agência / Código Beneficiário", 574, 85, 2},
      {"Data do Documento", 4, 117, 2},
      {"Número do Documento", 131, 117, 2},
      {"Espécie Doc.", 256, 117, 2},
      {"Aceite", 329, 116, 2},
      {"Data do Processamento", 403, 116, 2},
      {"Nosso Número", 574, 117, 2},
      {"Uso do Banco", 4, 142, 2},
      {"Carteira", 131, 142, 2},
      {"Espécie Moeda", 194, 142, 2},
      {"Quantidade", 256, 142, 2},
      {"Valor", 403, 148, 2},
      {"( = ) Valor do Documento", 574, 144, 2},
      {"Instruções (Texto de responsabilidade do beneficiário.)", 4, 174, 2},
      {"( - ) Desconto / Abatimento", 574, 175, 2},
      {"( - ) Outras Deducoes", 574, 198, 2},
      {"( + ) Mora / Multa / Juros", 574, 221, 2},
      {"( + ) Outros Acrescimos", 574, 248, 2},
      {"( = ) Valor Cobrado", 574, 270, 2},
      {"Pagador", 3, 293, 2},
      {"CPF / CNPJ", 573, 293, 2},
      {"Sacador/", 3, 316, 2},
      {"Avalista:", 3, 330, 2},
      {"Código de Baixa", 573, 319, 2},
      {"Autenticação - Ficha de Compensação", 594, 350, 2},
  };
  return r;
}

// Where a band starts on the page, in units: 5 mm of top margin, the
// receipt (419 units) above the compensation form.
double TopoBanda(int banda) { return UnidadesDeMM(5) + (banda == 2 ? 419 : 0); }

// Looks for each caption on the page of each title, so a band that moved or went missing on a
// later page is noticed as well.
TEST_F(LayoutBoletoPadrao, EveryCaptionAtItsPlaceOnEverySlip) {
  const std::vector<TPaginaLida> paginas = LerPaginas(Pdf());
  ASSERT_EQ(paginas.size(), 3u);
  for (size_t p = 0; p < paginas.size(); ++p) {
    for (const TRotuloEsperado& r : Rotulos()) {
      const double y = TopoBanda(r.banda) + r.y;
      // Most captions occur in both bands, so the height picks the right one. For "Vencimento" on
      // the form, y is 18.9 + 419 + 59 = 496.9 and x is 15.1 + 574 = 589.1. The search allows 3
      // units; the checks that follow narrow this to 1.
      const TTrechoLido* t = paginas[p].Procurar(QString::fromUtf8(r.texto), y, 3, r.x >= 0 ? UnidadesDeMM(4) + r.x : -1);
      ASSERT_NE(t, nullptr) << r.texto << " página " << p + 1;
      if (r.x >= 0) EXPECT_NEAR(t->x, UnidadesDeMM(4) + r.x, 1.0) << r.texto << " página " << p + 1;
      EXPECT_NEAR(t->y, y, 1.0) << r.texto << " página " << p + 1;
    }
    // The bank number box in both bands, the software house nowhere (none set).
    EXPECT_EQ(paginas[p].Contar(QStringLiteral("237-2")), 2) << p;
  }
  // "Recibo do Pagador" ends at the right edge of its box (289 + 465).
  const TTrechoLido* titulo = paginas[0].Procurar(QStringLiteral("Recibo do Pagador"), TopoBanda(1) + 15, 3);
  ASSERT_NE(titulo, nullptr);
  // The caption is aligned to the right, so its end is checked and not its start: 15.1 + 289 + 465
  // = 769.1 units from the page edge.
  EXPECT_NEAR(titulo->xFim, UnidadesDeMM(4) + 289 + 465, 1.5);
}

// Reads the bars back from the finished PDF and compares them with the code the bank builds for
// the title on that page, which also proves that titles and pages keep the same order.
TEST_F(LayoutBoletoPadrao, BarsAndDigitableLineOfEachTitle) {
  const QString pdf = Pdf();
  const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
  ASSERT_EQ(paginas.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(codigo.size(), 44);
    // Comparing with a list of one code also fails if the page carries a second bar code, not only
    // if the code is wrong.
    EXPECT_EQ(CodigosDaPagina(pdf, i + 1), QStringList{codigo}) << i;
    const QString linha = boleto.Banco().MontarLinhaDigitavel(codigo, t);
    // The line stands in the compensation form at y = 30, x = 270. It is built from the same code
    // as the bars, so both are checked against one source.
    const TTrechoLido* lido = paginas[size_t(i)].Procurar(linha, TopoBanda(2) + 30, 4);
    ASSERT_NE(lido, nullptr) << linha.toStdString();
    EXPECT_NEAR(lido->x, UnidadesDeMM(4) + 270, 1.0);
  }
  // The document's title names bank, agency and account.
  EXPECT_TRUE(testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {pdf})
                  .contains(QStringLiteral("Boleto - Bradesco Ag:1234-5 Conta:0012345-6")));
}

// Fills the bands by hand, without preparing a report. Title 1 gets empty or odd values to reach
// the fallbacks, title 2 gets real ones, and both bands must show the same texts because the form
// copies the receipt.
TEST_F(LayoutBoletoPadrao, ValueFieldsFollowTheirRules) {
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  t.SetVencimento(QDateTime());
  t.DataProcessamento = QDateTime();
  // Blanks only, not an empty string: the currency falls back to "R$" after trimming.
  t.EspecieMod = QStringLiteral("   ");
  t.SetValorDocumento(Currency());
  t.Aceite = atSim;
  TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  // Only the name, document and street are given, which leaves the other address parts empty for
  // the check of the separators below.
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");
  t2.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.SacadoAvalista.Logradouro = QStringLiteral("Rua C");
  t2.EspecieMod = QStringLiteral("US$");
  // Belongs to the bank and not to a title, so the lines appear for both records.
  boleto.Banco().SetOrientacoesBanco({QStringLiteral("Pague no app")});

  TVOZaBoletoFCFortesFr form(&fc);
  // Compares addresses: the standard layout uses the form's own LayoutBoleto. The call also feeds
  // the rows and leaves the selection past the end, which is why each round of the loop selects
  // its record first.
  ASSERT_EQ(form.RelatorioDoLayout(), &form.LayoutBoleto);
  const auto texto = [](TBanda* b, const char* nome) { return b->Elemento(QString::fromLatin1(nome))->Texto; };
  // One form serves both records in turn, so the second round also proves that the texts of the
  // first are replaced and do not linger.
  for (int recNo : {1, 2}) {
    ASSERT_FALSE(form.LayoutBoletoDataRecord(recNo));
    form.RLBand1BeforePrint(*form.RLBand1);
    // Must follow the receipt's handler, from whose band it copies.
    form.RLBand2BeforePrint(*form.RLBand2);
    for (TBanda* b : {form.RLBand1, form.RLBand2}) {
      if (recNo == 1) {
        EXPECT_EQ(texto(b, "txtVencimento"), QString());
        // The processing date was cleared above, so this is the date given by the component's
        // Agora().
        EXPECT_EQ(texto(b, "txtDataProcessamento"), QStringLiteral("01/03/2025"));
        EXPECT_EQ(texto(b, "txtEspecie"), QStringLiteral("R$"));
        // A zero amount prints as nothing on the standard slip; the payment book shows "0,00" for
        // the same value.
        EXPECT_EQ(texto(b, "txtValorDocumento"), QString());
        EXPECT_EQ(texto(b, "txtAceite"), QStringLiteral("S"));
        EXPECT_EQ(texto(b, "txtSacadorAvalista"), QString());
        EXPECT_EQ(texto(b, "txtEnderecoAvalista"), QString());
        EXPECT_EQ(texto(b, "txtNomeCedente"), QStringLiteral("Loja Tarv Ltda - CNPJ: 11.222.333/0001-81"));
        EXPECT_EQ(texto(b, "txtEnderecoSacado"), QStringLiteral("Rua A 10 ap 1 - Centro, Curitiba / PR - 12345-678"));
        EXPECT_EQ(texto(b, "txtDataDocumento"), QStringLiteral("01/03/2025"));
        // List equality covers the order too: the instruction lines must come out in just this
        // sequence, with nothing added.
        EXPECT_EQ(b->Elemento(QStringLiteral("memoInstrucoes"))->Linhas,
                  (QStringList{QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Juros de 1% ao mes"),
                               QStringLiteral("Obrigado"),
                               QString::fromUtf8("Multa de R$ 0,00 após o vencimento.")}));
      } else {
        EXPECT_EQ(texto(b, "txtVencimento"), QStringLiteral("10/04/2025"));
        EXPECT_EQ(texto(b, "txtEspecie"), QStringLiteral("US$"));
        EXPECT_EQ(texto(b, "txtValorDocumento"), QStringLiteral("200,00"));
        EXPECT_EQ(texto(b, "txtAceite"), QStringLiteral("N"));
        // Two blanks after the colon are expected: the prefix already ends in one, and the receipt
        // adds another before the guarantor's document. The beneficiary's line has no such extra
        // blank.
        EXPECT_EQ(texto(b, "txtSacadorAvalista"), QStringLiteral("Fiador - CNPJ:  11.444.777/0001-61"));
        // Empty parts leave their separators in place, so a street alone gives this text.
        EXPECT_EQ(texto(b, "txtEnderecoAvalista"), QStringLiteral("Rua C   - ,  /  - "));
      }
      EXPECT_FALSE(b->Elemento(QStringLiteral("txtUsoBanco"))->Visivel);
    }
  }
  // The bar beside the guidance text shows because the bank was given a line; with no lines the
  // handler hides it.
  EXPECT_TRUE(form.RLBand1->Elemento(QStringLiteral("linOrientacoes"))->Visivel);
  EXPECT_EQ(form.RLBand1->Elemento(QStringLiteral("memoOrientacoes"))->Linhas, QStringList{QStringLiteral("Pague no app")});
  // Three titles: the data ends at the fourth record, not before.
  EXPECT_FALSE(form.LayoutBoletoDataRecord(3));
  // Record numbers start at 1 and the index at 0, so record 3 is index 2.
  EXPECT_EQ(form.Indice(), 2);
  // Record 4 of three titles is the end of the data. The index moves on even so, and no title is
  // selected afterwards.
  EXPECT_TRUE(form.LayoutBoletoDataRecord(4));
  EXPECT_EQ(form.LayoutBoletoDataCount(), 3);
}

// A long payer address is printed whole (in smaller type) before the
// CPF/CNPJ column; the bank number keeps off its two bars and the rule below.
TEST_F(LayoutBoletoPadrao, ALongPayerAddressAndTheBankNumberStayInsideTheirBoxes) {
  // The changes are made before the PDF is generated. This address is far longer than the payer
  // box holds at its normal type size.
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  t.Sacado.Logradouro = QStringLiteral("AVENIDA MARECHAL FLORIANO PEIXOTO");
  t.Sacado.Numero = QStringLiteral("12345");
  t.Sacado.Complemento = QStringLiteral("BLOCO B APARTAMENTO 1204");
  t.Sacado.Bairro = QStringLiteral("JARDIM BOTANICO");
  t.Sacado.Cidade = QStringLiteral("Curitiba");
  t.Sacado.UF = QStringLiteral("PR");
  t.Sacado.CEP = QStringLiteral("80000-000");
  const std::vector<TPaginaLida> paginas = LerPaginas(Pdf());
  ASSERT_FALSE(paginas.empty());
  for (int banda : {1, 2}) {
    SCOPED_TRACE(banda);
    // Searches for the last part of the address: if it is found, nothing was cut off before it.
    // The line starts at y = 301 on the receipt and 305 on the form.
    const TTrechoLido* cep = paginas[0].Procurar(QStringLiteral("Curitiba / PR - 80000-000"),
                                                 TopoBanda(banda) + (banda == 1 ? 301 : 305), 6);
    ASSERT_NE(cep, nullptr) << "the address is cut";
    // 570 is the x of the upright rule before the CPF / CNPJ column, in both bands.
    EXPECT_LT(cep->xFim, UnidadesDeMM(4) + 570);
  }
  const TTrechoLido* numero = paginas[0].Procurar(QStringLiteral("237-2"), TopoBanda(2) + 20, 8);
  ASSERT_NE(numero, nullptr);
  // The bars beside the number stand at 185 and 266. The text must stay two units clear of each,
  // so between 187 and 264.
  EXPECT_GE(numero->x, UnidadesDeMM(4) + 185 + 2);
  EXPECT_LE(numero->xFim, UnidadesDeMM(4) + 266 - 2);
  TVOZaBoletoFCFortesFr form(&fc);
  // This part checks the box itself and not the printed text. It must lie between y = 15, where
  // the left bar begins, and the rule at 53.
  const QRectF caixa = form.RLBand2->Elemento(QStringLiteral("txtNumeroBanco"))->Area;
  EXPECT_LE(caixa.bottom(), Unidades96(53)) << "the number sits on the rule below";
  EXPECT_GE(caixa.top(), Unidades96(15));
}

// Covers padding to three digits and a check digit that does not fit one character.
TEST(CampoNumeroBanco, ThreeDigitsAndTheCheckDigit) {
  EXPECT_EQ(CampoNumeroBanco(1, 9), QStringLiteral("001-9"));
  EXPECT_EQ(CampoNumeroBanco(3, 5), QStringLiteral("003-5"));
  EXPECT_EQ(CampoNumeroBanco(237, 10), QStringLiteral("237-X"));
}

// Both layouts share one report, so their pages must hold equal texts. The texts collected here
// are then searched for in the HTML file.
TEST_F(LayoutBoletoPadrao, FaturaDrawsThePagesOfPadraoAndHtmlHoldsTheSameTexts) {
  const auto paginas = [&](TVOZaBolLayOut layout) {
    fc.LayOut = layout;
    // A new form for each layout, since the constructor reads LayOut when it enables the delivery
    // bands.
    TVOZaBoletoFCFortesFr form(&fc);
    TRelatorio& r = *form.RelatorioDoLayout();
    r.Preparar();
    std::vector<QStringList> textos;
    // Page numbers start at 1 in this call.
    for (int p = 1; p <= r.NumeroPaginas(); ++p) textos.push_back(r.TextosPagina(p));
    return textos;
  };
  const std::vector<QStringList> padrao = paginas(lPadrao);
  ASSERT_EQ(padrao.size(), 3u);
  EXPECT_EQ(paginas(lFatura), padrao);

  // Set after the texts were collected, so the software house is not among the texts searched for
  // below.
  fc.SoftwareHouse = QStringLiteral("Tarv Sistemas");
  // LayOut is still lFatura from the last call of the lambda, so the HTML is that of the invoice
  // layout, compared with the texts of the plain one.
  boleto.GerarHTML();
  EXPECT_TRUE(fc.NomeArquivo().endsWith(QStringLiteral("boletos.html")));
  QFile f(fc.NomeArquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  // Each printed line of a text is a row of its own.
  for (const QStringList& pagina : padrao)
    for (const QString& t : pagina)
      for (const QString& l : t.split(u'\n'))
        if (!l.trimmed().isEmpty()) EXPECT_TRUE(html.contains(l.toHtmlEscaped())) << l.toStdString();
}

// Two outputs that cannot be delivered must end in a message for the user and leave nothing
// behind.
TEST_F(LayoutBoletoPadrao, PictureOutputAndUnbuiltLayoutsSayTheyWroteNothing) {
  const QString jpg = MensagemErro([&] { boleto.GerarJPG(); });
  EXPECT_TRUE(jpg.startsWith(QString::fromUtf8("Não foi possível gerar o arquivo ") + pasta.filePath(QStringLiteral("boletos.jpg"))))
      << jpg.toStdString();
  // The failed picture output must not leave an empty or partial file in the folder.
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("boletos.jpg"))));
  // The output filter has to be back at "none" after the failure too; otherwise a later print
  // would still be taken for a file output.
  EXPECT_EQ(fc.Filtro, fiNenhum);
  // Printing with no screens installed says so.
  fc.MostrarPreview = true;
  // Installing a null screen gives back the one that was there. It is kept and put back at the
  // end, because the setting is shared by the whole test program.
  std::unique_ptr<ITelaBoleto> antes = DefinirTelaBoleto(nullptr);
  EXPECT_EQ(MensagemErro([&] { boleto.Imprimir(); }),
            QString::fromUtf8("Impressão de boletos não disponível nesta estação."));
  DefinirTelaBoleto(std::move(antes));
}

// Every layout draws the bank's picture from the logo folder, or the one the handler gives.
TEST_F(LayoutBoletoPadrao, EveryLayoutDrawsTheBankLogo) {
  // Counts the bank logos on the prepared pages. A picture counts if it is 20 by 10 and its first
  // pixel has the given colour, which tells the logos from bars and other pictures.
  const auto logos = [&](TVOZaBolLayOut layout, QColor cor) {
    fc.LayOut = layout;
    TVOZaBoletoFCFortesFr form(&fc);
    TRelatorio& r = *form.RelatorioDoLayout();
    r.Preparar();
    int n = 0;
    for (const TPaginaRelatorio& p : r.Paginas())
      for (const TItemPagina& i : p.Itens)
        if (i.Tipo == TItemPagina::Imagem && i.Figura.size() == QSize(20, 10) && i.Figura.pixelColor(0, 0) == cor) ++n;
    return n;
  };
  const QString dir = pasta.filePath(QStringLiteral("Logos"));
  ASSERT_TRUE(QDir().mkpath(dir));
  QImage azul(20, 10, QImage::Format_RGB32);
  azul.fill(Qt::blue);
  // The logo file is named after the bank number, 237, inside the folder given to the printer.
  ASSERT_TRUE(azul.save(QDir(dir).filePath(QStringLiteral("237.bmp"))));
  fc.SetDirLogo(dir);
  const int titulos = boleto.ListadeBoletos().Count();
  // Each title needs at least two logos, so six for three titles. The check is a minimum because
  // some layouts draw the logo more often.
  for (TVOZaBolLayOut l : {lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2, lFaturaDetal})
    EXPECT_GE(logos(l, Qt::blue), 2 * titulos) << int(l);
  // The handler wins over the folder; a folder without the file leaves the pictures empty.
  int pedidos = 0;
  // Each call is counted and must ask for bank 237. The green picture has the same size as the
  // file, so only the colour shows which source was used.
  fc.OnObterLogo = [&](QImage& img, int banco) {
    ++pedidos;
    EXPECT_EQ(banco, 237);
    img = QImage(20, 10, QImage::Format_RGB32);
    img.fill(Qt::green);
  };
  EXPECT_GE(logos(lPadrao, Qt::green), 2 * titulos);
  // No blue logo may be left: the handler replaces the file in all places and not only in one
  // band.
  EXPECT_EQ(logos(lPadrao, Qt::blue), 0);
  EXPECT_GT(pedidos, 0);
  // The handler refers to a local counter, and it must be gone before the check without a logo
  // folder, where it would still supply pictures.
  fc.OnObterLogo = nullptr;
  // This folder is never created, so there is no file to load; preparing the report must still
  // succeed, only without logos.
  fc.SetDirLogo(pasta.filePath(QStringLiteral("SemLogos")));
  EXPECT_EQ(logos(lCarne, Qt::blue), 0);
}

// The preview and the printer receive the report as the settings ask.
TEST_F(LayoutBoletoPadrao, PreviewAndDirectPrintGoThroughTheScreens) {
  // Stands in for the real screens and writes down each call with its arguments, so no window or
  // printer is needed.
  struct TTelaAnotada : ITelaBoleto {
    QStringList chamadas;
    void Preview(TRelatorio& r, const QString& pdf) override {
      chamadas << QStringLiteral("preview:") + r.Titulo + QLatin1Char('|') + pdf;
    }
    // Records pages, copies, printer name and the setup flag, which appears as 0 or 1.
    void Imprimir(TRelatorio& r, const TImpressoraMotorBoleto& i, bool setup) override {
      chamadas << QStringLiteral("imprimir:%1:%2:%3:%4").arg(r.NumeroPaginas()).arg(i.Copias).arg(i.Impressora).arg(setup);
    }
  };
  auto tela = std::make_unique<TTelaAnotada>();
  // Ownership moves to the installed setting in the next line, so a plain pointer is kept for
  // reading the notes. It stays valid until the earlier screen is put back at the end.
  TTelaAnotada* anotada = tela.get();
  std::unique_ptr<ITelaBoleto> antes = DefinirTelaBoleto(std::move(tela));
  // The first print runs with the default settings and goes to the preview; the second, with the
  // preview turned off, goes straight to the printer.
  boleto.Imprimir();
  fc.MostrarPreview = false;
  fc.MostrarSetup = false;
  fc.SetNumCopias(2);
  fc.PrinterName = QStringLiteral("Balcao");
  boleto.Imprimir();
  // The order of the calls counts. The report title is empty, hence nothing between "preview:" and
  // the bar; the second call shows 3 pages, 2 copies, the printer and no setup.
  EXPECT_EQ(anotada->chamadas,
            (QStringList{QStringLiteral("preview:|") + pasta.filePath(QStringLiteral("boletos")),
                         QStringLiteral("imprimir:3:2:Balcao:0")}));
  // Must come after the comparison: replacing the screen destroys the one that holds the notes.
  DefinirTelaBoleto(std::move(antes));
  // The printer settings are shared by the program and were changed by this test, so they go back
  // to their defaults for the tests that follow.
  ImpressoraMotorBoleto() = TImpressoraMotorBoleto();
}

// ---- Delivery receipts and top receipt ----

// Where each band of each title starts: the bands flow down the page and a
// band that does not fit starts the next one (5 mm margins, A4).
struct TBandaNaPagina {
  // An index into the pages read back; the bar code reader counts from 1, so callers add one.
  int pagina;  // from 0
  double topo;
};
// Models the page flow apart from the report code. With heights 203, 419 and 472 the limit is
// 1103.6 units. Title 1 starts at 18.9 and 221.9; its form would end at 640.9 + 472 = 1112.9 and
// so opens page 1 at 18.9. The next delivery receipt follows on that page at 490.9. The result
// lists all bands of one title, then those of the next.
std::vector<TBandaNaPagina> Fluxo(const std::vector<double>& alturas, int titulos, double topoMM = 5,
                                  double inferiorMM = 5) {
  std::vector<TBandaNaPagina> r;
  const double topo = UnidadesDeMM(topoMM), limite = UnidadesDeMM(297 - inferiorMM);
  int pagina = 0;
  double y = topo;
  for (int t = 0; t < titulos; ++t)
    for (double h : alturas) {
      // A band moves as a whole and is never split here. One that ends just at the limit still
      // fits, and one taller than a page is placed at the top regardless.
      if (y + h > limite) {
        ++pagina;
        y = topo;
      }
      r.push_back({pagina, y});
      y += h;
    }
  return r;
}

// Checks one kind of band for all titles. porTitulo is the number of bands per title and
// indiceBanda the place of the wanted one: with 3 and 1 it visits entries 1, 4 and 7. A failed
// ASSERT leaves only this helper, and the calling test goes on.
void ConferirRotulos(const std::vector<TPaginaLida>& paginas, const std::vector<TRotuloEsperado>& rotulos,
                     const std::vector<TBandaNaPagina>& bandas, size_t porTitulo, size_t indiceBanda,
                     double margemMM = 4) {
  for (size_t i = indiceBanda; i < bandas.size(); i += porTitulo) {
    const TBandaNaPagina& b = bandas[i];
    // Guards the indexing below: fewer pages than the flow predicts is reported and not read past
    // the end.
    ASSERT_LT(size_t(b.pagina), paginas.size());
    for (const TRotuloEsperado& r : rotulos) {
      const double y = b.topo + r.y;
      // The margin is added to x, because the tables count from the band's left edge. The payment
      // book passes 5 mm in place of the usual 4.
      const TTrechoLido* t = paginas[size_t(b.pagina)].Procurar(QString::fromUtf8(r.texto), y, 3,
                                                                 r.x >= 0 ? UnidadesDeMM(margemMM) + r.x : -1);
      ASSERT_NE(t, nullptr) << r.texto << " banda " << i;
      if (r.x >= 0) EXPECT_NEAR(t->x, UnidadesDeMM(margemMM) + r.x, 1.0) << r.texto << " banda " << i;
      EXPECT_NEAR(t->y, y, 1.0) << r.texto << " banda " << i;
    }
  }
}

// A selection of the captions of the first delivery receipt, mostly one or more from each of its
// boxes. The heading has x = -1, so only its height is checked.
const std::vector<TRotuloEsperado> kEntrega1 = {
    {"Comprovante de Entrega", -1, 21, 0},
    {"Motivo de nao entrega. (Para uso da empresa entregadora)", 496, 46, 0},
    {"[   ] Mudou-se", 466, 64, 0},
    {"[   ] Falecido", 560, 112, 0},
    {"[   ] Outros (anotar no verso)", 655, 112, 0},
    {"Beneficiário", 4, 46, 0},
    {"Agencia / Codigo Beneficiário", 289, 46, 0},
    {"Pagador", 4, 73, 0},
    {"Nosso Número", 289, 73, 0},
    {"Vencimento", 4, 100, 0},
    {"Número do Documento", 80, 100, 0},
    {"Espécie", 231, 100, 0},
    {"Valor do Documento", 289, 100, 0},
    {"Recebemos o Titulo", 4, 130, 0},
    {"com as características acima", 4, 143, 0},
    {"Assinatura", 553, 130, 0},
    {"Local de Pagamento", 4, 158, 0},
    {"Data do Processamento", 641, 158, 0},
};
// The second delivery receipt puts its values in a column at x = 574 and its reasons further left
// than the first, so the two tables tell the variants apart.
const std::vector<TRotuloEsperado> kEntrega2 = {
    {"Comprovante de Entrega", -1, 3, 0},
    {"Motivo de nao entrega. (Para uso da empresa entregadora)", 341, 46, 0},
    {"[   ] Não procurado", 358, 111, 0},
    {"[   ] Não existe nº. indicado", 450, 72, 0},
    {"Beneficiário", 4, 46, 0},
    {"Vencimento", 574, 46, 0},
    {"Nosso Número", 574, 65, 0},
    {"Pagador", 4, 83, 0},
    {"Valor do Documento", 574, 90, 0},
    {"( - ) Desconto / Abatimento", 574, 110, 0},
    {"( + ) Mora / Multa / Juros", 574, 129, 0},
    {"( + ) Outros Acrescimos", 574, 148, 0},
    {"( = ) Valor Cobrado", 574, 167, 0},
    {"Data do Documento", 3, 130, 0},
    {"Número do Documento", 80, 130, 0},
    {"Espécie", 172, 130, 0},
    {"Agencia / Codigo Beneficiário", 218, 130, 0},
    {"Assinatura", 406, 130, 0},
    {"com as características acima", 4, 171, 0},
    {"Data do Processamento", 457, 158, 0},
};
// Covers both parts of the single band: the receipt at the top, and from y = 213 on the
// compensation form. Captions such as "Vencimento" therefore occur twice at different heights.
const std::vector<TRotuloEsperado> kReciboTopo = {
    {"Recibo do pagador", -1, 5, 0},
    {"Motivo de não entrega. (Para uso da empresa entregadora)", 496, 43, 0},
    {"[   ] Endereço insuficiente", 649, 66, 0},
    {"Beneficiário", 4, 45, 0},
    {"Agencia / Codigo Beneficiário", 344, 45, 0},
    {"Pagador", 4, 72, 0},
    {"Nosso Número", 344, 72, 0},
    {"Vencimento", 4, 99, 0},
    {"Para uso do banco", 82, 99, 0},
    {"Número do Documento", 201, 99, 0},
    {"Espécie", 290, 99, 0},
    {"Valor do Documento", 344, 99, 0},
    {"Recebemos o Título / Ausente", 4, 129, 0},
    {"com as caracteristícas acima", 6, 142, 0},
    {"Local de Pagamento", 4, 213, 0},
    {"Vencimento", 552, 218, 0},
    {"Beneficiário", 4, 244, 0},
    {"Agência / Código Beneficiário", 552, 244, 0},
    {"Data do Documento", 4, 276, 0},
    {"Espécie Doc.", 256, 276, 0},
    {"Data do Processamento", 403, 276, 0},
    {"Nosso Número", 552, 276, 0},
    {"Carteira", 131, 302, 0},
    {"Espécie", 194, 302, 0},
    {"( = ) Valor do Documento", 552, 302, 0},
    {"Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)", 4, 333, 0},
    {"( + ) Juros / Multa", 552, 358, 0},
    {"( = ) Valor Cobrado", 552, 384, 0},
    {"Pagador", 51, 409, 0},
    {"CPF / CNPJ", 552, 409, 0},
    {"Código de Baixa", 551, 435, 0},
    {"Pagador/Avalista:", 6, 446, 0},
    {"Autenticação Mecânica - Ficha de Compensação", 572, 466, 0},
};

// Runs both delivery variants through a whole PDF. The three bands of a title no longer fit one
// page, so their places come from the flow and not from the page number.
TEST_F(LayoutBoletoPadrao, DeliveryReceiptsAboveTheStandardSlip) {
  for (TVOZaBolLayOut layout : {lPadraoEntrega, lPadraoEntrega2}) {
    fc.LayOut = layout;
    const QString pdf = Pdf();
    const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
    const std::vector<TBandaNaPagina> bandas = Fluxo({203, 419, 472}, 3);
    // Index 0 of each group of three is the delivery receipt; the same groups are used for the
    // payer's receipt (1) and the form (2) below.
    ConferirRotulos(paginas, layout == lPadraoEntrega ? kEntrega1 : kEntrega2, bandas, 3, 0);
    // The standard slip follows, its captions where the flow puts them.
    std::vector<TRotuloEsperado> recibo, ficha;
    // Splits the standard table by band, since each part now has a starting height of its own.
    for (const TRotuloEsperado& r : Rotulos()) (r.banda == 1 ? recibo : ficha).push_back(r);
    ConferirRotulos(paginas, recibo, bandas, 3, 1);
    ConferirRotulos(paginas, ficha, bandas, 3, 2);
    // One receipt a title, of the chosen kind only (both carry the title).
    int comprovantes = 0, digitaveis = 0;
    for (const TPaginaLida& p : paginas) comprovantes += p.Contar(QStringLiteral("Comprovante"));
    // Three in total, one per title. A disabled variant that still printed would raise the count,
    // and one that only took up space would shift the captions checked above.
    EXPECT_EQ(comprovantes, 3) << layout;
    for (int i = 0; i < 3; ++i) {
      const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
      const QString codigo = boleto.Banco().MontarCodigoBarras(t);
      const QString linha = boleto.Banco().MontarLinhaDigitavel(codigo, t);
      const TBandaNaPagina& ficha2 = bandas[size_t(i) * 3 + 2];
      // By the flow, the three forms stand on page indexes 1, 2 and 4. No two share a page, so
      // exactly one code is expected on each.
      EXPECT_EQ(CodigosDaPagina(pdf, ficha2.pagina + 1), QStringList{codigo}) << layout << " " << i;
      if (layout == lPadraoEntrega2) {
        const TBandaNaPagina& b = bandas[size_t(i) * 3];
        // Only the second variant repeats the digitable line on the delivery receipt, at y = 23;
        // the sum must reach three, one for each title.
        digitaveis += paginas[size_t(b.pagina)].Procurar(linha, b.topo + 23, 3) != nullptr;
      }
    }
    if (layout == lPadraoEntrega2) EXPECT_EQ(digitaveis, 3);
  }
}

// Checks the values on the delivery receipts, and that the layout enables one of the two bands and
// not the other.
TEST_F(LayoutBoletoPadrao, DeliveryReceiptFields) {
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  // The delivery receipts are expected to print "R$" in spite of this, unlike the standard slip,
  // which shows the title's own currency.
  t.EspecieMod = QStringLiteral("US$");
  fc.LayOut = lPadraoEntrega2;
  TVOZaBoletoFCFortesFr form(&fc);
  EXPECT_FALSE(form.RLBand4->Habilitada);
  EXPECT_TRUE(form.rlbndComprovanteEntrega2->Habilitada);
  // Selects the first title, which the handlers called below read.
  form.LayoutBoletoDataRecord(1);
  struct TCasoDoc {
    TVOZaPessoa pessoa;
    const char* doc;
    const char* prefixo;
  };
  // In both cases the kind of person contradicts the document: the prefix must follow the number,
  // 11 digits giving CPF and 14 giving CNPJ, and not the Pessoa field.
  for (const TCasoDoc& c : {TCasoDoc{pJuridica, "12345678909", "CPF: "}, TCasoDoc{pFisica, "11444777000161", "CNPJ: "}}) {
    t.Sacado.Pessoa = c.pessoa;
    t.Sacado.CNPJCPF = QString::fromLatin1(c.doc);
    form.rlbndComprovanteEntrega2BeforePrint(*form.rlbndComprovanteEntrega2);
    EXPECT_EQ(form.rlbndComprovanteEntrega2->Elemento(QStringLiteral("memoSacado"))->Linhas.value(0),
              QStringLiteral("joão da silva - ") + QString::fromLatin1(c.prefixo) + QString::fromLatin1(c.doc));
    EXPECT_EQ(form.rlbndComprovanteEntrega2->Elemento(QStringLiteral("txtEspecie"))->Texto, QStringLiteral("R$"));
  }
  // This band is disabled in the current layout, yet its handler can be called directly; being
  // enabled decides only about printing.
  form.RLBand4BeforePrint(*form.RLBand4);
  EXPECT_EQ(form.RLBand4->Elemento(QStringLiteral("txtEspecie"))->Texto, QStringLiteral("R$"));
  EXPECT_EQ(form.RLBand4->Elemento(QStringLiteral("txtValorDocumento"))->Texto, QStringLiteral("150,00"));

  fc.LayOut = lPadraoEntrega;
  // A second form is needed, because the first one enabled its bands for the layout set when it
  // was built.
  TVOZaBoletoFCFortesFr outro(&fc);
  EXPECT_TRUE(outro.RLBand4->Habilitada);
  EXPECT_FALSE(outro.rlbndComprovanteEntrega2->Habilitada);
}

// Checks the top receipt from the PDF first, then two field rules that depend on the bank and on
// the length of the address.
TEST_F(LayoutBoletoPadrao, TopReceiptLayout) {
  fc.LayOut = lReciboTopo;
  const QString pdf = Pdf();
  const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
  // A band of 521 units fits twice: it starts at 18.9 and 539.9 and ends at 1060.9, below the
  // limit of 1103.6. The third title opens page 2.
  const std::vector<TBandaNaPagina> bandas = Fluxo({521}, 3);
  ASSERT_EQ(paginas.size(), 2u);
  ConferirRotulos(paginas, kReciboTopo, bandas, 1, 0);
  for (int i = 0; i < 3; ++i) {
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    const QString linha = boleto.Banco().MontarLinhaDigitavel(codigo, t);
    const TBandaNaPagina& b = bandas[size_t(i)];
    // The digitable line is printed twice in this layout, at y = 20 on the receipt and at y = 188
    // above the form.
    EXPECT_NE(paginas[size_t(b.pagina)].Procurar(linha, b.topo + 20, 3), nullptr) << i;
    EXPECT_NE(paginas[size_t(b.pagina)].Procurar(linha, b.topo + 188, 3), nullptr) << i;
  }
  // Two slips on the first page: zbarimg reads both, in order.
  const QStringList primeira = CodigosDaPagina(pdf, 1);
  EXPECT_EQ(primeira.size(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(primeira.contains(boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[i]))) << i;
  EXPECT_EQ(CodigosDaPagina(pdf, 2), QStringList{boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[2])});

  // For bank 1 the modality is added as a number, so "019" loses its zero; a blank modality adds
  // nothing, and for another bank it is ignored.
  EXPECT_EQ(CampoCarteiraReciboTopo(1, QStringLiteral("17"), QStringLiteral("019")), QStringLiteral("17/19"));
  EXPECT_EQ(CampoCarteiraReciboTopo(1, QStringLiteral("17"), QStringLiteral("  ")), QStringLiteral("17"));
  EXPECT_EQ(CampoCarteiraReciboTopo(237, QStringLiteral("09"), QStringLiteral("019")), QStringLiteral("09"));

  // The beneficiary address: 73 characters at 9 points, 74 at 8.
  TVOZaBoletoFCFortesFr form(&fc);
  // The top receipt shares its record selection with the payment book. Without this call no title
  // would be selected for the handler.
  form.BoletoCarneDataRecord(1);
  for (int n : {73, 74}) {
    boleto.Cedente().Logradouro = QString(n - 6, QLatin1Char('x'));  // six blanks join the seven parts
    form.RLBand5BeforePrint(*form.RLBand5);
    const TElemento* e = form.RLBand5->Elemento(QStringLiteral("txtEnderecoCedente"));
    EXPECT_EQ(e->Texto.size(), n);
    EXPECT_EQ(e->Fonte.pointSize(), n == 73 ? 9 : 8);
  }
}

// ---- Payment book ----

const std::vector<TRotuloEsperado> kCarne = {
    {"Parcela", 0, 43, 0},
    {"Vencimento", 66, 43, 0},
    {"Agência / Código Beneficiário", 0, 71, 0},
    {"Espécie", 0, 95, 0},
    {"Quantidade", 58, 95, 0},
    {"( = ) Valor do Documento", 0, 121, 0},
    {"( - ) Desconto / Abatimento", 0, 146, 0},
    {"( + ) Mora / Multa", 0, 159, 0},
    {"( = ) Valor Cobrado", 0, 171, 0},
    {"Número Documento", 0, 182, 0},
    {"Nosso Número", 0, 202, 0},
    {"Recibo do Pagador", 1, 349, 0},
    {"Autenticar no Verso", 71, 349, 0},
    {"Local de Pagamento", 154, 43, 0},
    {"Vencimento", 572, 43, 0},
    {"Beneficiário", 154, 71, 0},
    {"Agência / Código Beneficiario", 572, 71, 0},
    {"Data do Documento", 152, 96, 0},
    {"Número do Documento", 247, 96, 0},
    {"Espécie Doc.", 347, 96, 0},
    {"Aceite", 418, 96, 0},
    {"Data do Processamento", 479, 96, 0},
    {"Nosso Número", 572, 96, 0},
    {"Uso do Banco", 152, 121, 0},
    {"Carteira", 247, 121, 0},
    {"Espécie", 298, 121, 0},
    {"Quantidade", 348, 121, 0},
    {"Valor", 479, 121, 0},
    {"( = ) Valor do Documento", 572, 121, 0},
    {"Instruções (Texto de responsabilidade do beneficiário.)", 152, 146, 0},
    {"( - ) Desconto / Abatimento", 572, 146, 0},
    {"( + ) Mora / Multa", 572, 173, 0},
    {"( = ) Valor Cobrado", 572, 200, 0},
    {"Pagador", 152, 228, 0},
    {"CPF / CNPJ do Sacado", 571, 227, 0},
    {"Código de Baixa", 571, 253, 0},
    {"Sacador/Avalista:", 150, 266, 0},
    {"Autenticação Mecânica", 643, 284, 0},
    {"Ficha de Compensação", 644, 310, 0},
};

// The book prints a stub and a slip side by side in one band, two to a page. Instalments are set
// before the PDF is generated.
TEST_F(LayoutBoletoPadrao, PaymentBookStubAndSlip) {
  fc.LayOut = lCarne;
  for (int i = 0; i < 3; ++i) {
    boleto.ListadeBoletos()[i]->SetTotalParcelas(3);
    boleto.ListadeBoletos()[i]->SetParcela(i + 1);
  }
  const QString pdf = Pdf();
  const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
  // The book's own margins apply: 2 mm above and none below. The bands start at 7.6 and 383.6; a
  // third would end at 759.6 + 376 = 1135.6, beyond the 1122.5 units of the page, and so goes to
  // page 2.
  const std::vector<TBandaNaPagina> bandas = Fluxo({376}, 3, 2, 0);
  ASSERT_EQ(paginas.size(), 2u);
  ConferirRotulos(paginas, kCarne, bandas, 1, 0, 5);
  for (int i = 0; i < 3; ++i) {
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    const TBandaNaPagina& b = bandas[size_t(i)];
    const TTrechoLido* linha = paginas[size_t(b.pagina)].Procurar(boleto.Banco().MontarLinhaDigitavel(codigo, t), b.topo + 19, 3);
    ASSERT_NE(linha, nullptr) << i;
    EXPECT_NEAR(linha->x, UnidadesDeMM(5) + 326, 1.0);
    // The instalment is aligned to the right next to the total, so its right end at x = 25 is
    // checked below and not its start.
    const TTrechoLido* parcela = paginas[size_t(b.pagina)].Procurar(NumeroComZeros(i + 1, 3) + QStringLiteral(" /"), b.topo + 52, 3);
    ASSERT_NE(parcela, nullptr) << i;
    EXPECT_NEAR(parcela->xFim, UnidadesDeMM(5) + 25, 1.5);
  }
  QStringList primeira = CodigosDaPagina(pdf, 1);
  // Both lists are sorted, so the test does not depend on the order in which the reader reports
  // the two codes.
  primeira.sort();
  QStringList esperados{boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[0]),
                        boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[1])};
  esperados.sort();
  EXPECT_EQ(primeira, esperados);
  EXPECT_EQ(CodigosDaPagina(pdf, 2), QStringList{boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[2])});
}

// Checks the fields of one band first, then a whole book of twelve instalments.
TEST_F(LayoutBoletoPadrao, PaymentBookFields) {
  fc.LayOut = lCarne;
  EXPECT_EQ(CampoParcela(12), QStringLiteral("012 /"));
  // A fourth digit does not fit the box, so only the first three remain.
  EXPECT_EQ(CampoParcela(1234), QStringLiteral("123 /"));
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  t.SetTotalParcelas(12);
  t.SetParcela(12);
  // Three values that this layout treats in its own way: the currency is not taken over, the
  // bank's use text is not printed, and a zero amount appears as "0,00".
  t.EspecieMod = QStringLiteral("US$");
  t.UsoBanco = QStringLiteral("XYZ");
  t.SetValorDocumento(Currency());
  TVOZaBoletoFCFortesFr form(&fc);
  ASSERT_EQ(form.RelatorioDoLayout(), &form.BoletoCarne);
  form.BoletoCarneDataRecord(1);
  form.RLBand3BeforePrint(*form.RLBand3);
  const auto texto = [&](const char* nome) { return form.RLBand3->Elemento(QString::fromLatin1(nome))->Texto; };
  EXPECT_EQ(texto("txtParcela"), QStringLiteral("012 /"));
  EXPECT_EQ(texto("txtTotalParcelas"), QStringLiteral("012"));
  EXPECT_EQ(texto("txtEspecieCanhoto"), QStringLiteral("R$"));
  EXPECT_EQ(texto("txtEspecie"), QStringLiteral("R$"));
  EXPECT_EQ(texto("txtValorCanhoto"), QStringLiteral("0,00"));
  EXPECT_EQ(texto("txtValorDocumento"), QStringLiteral("0,00"));
  EXPECT_EQ(texto("txtSacadorAvalista"), QString());
  EXPECT_EQ(texto("txtCpfCnpjCanhoto"), QStringLiteral("CPF/CNPJ: 123.456.789-09"));
  // Goes through all elements and not one named field, so the text is found wherever it might have
  // been written.
  for (const auto& e : form.RLBand3->Elementos) EXPECT_NE(e->Texto, QStringLiteral("XYZ"));

  // Twelve instalments: twelve stubs and slips, in order.
  TVOZaBoleto livro;
  BradescoCenario::PrepararComponente(livro);
  // Declared after the component it points to, so it is destroyed before it.
  TVOZaBoletoFCFortes carne;
  carne.LayOut = lCarne;
  carne.SetVOZaBoleto(&livro);
  for (int n = 1; n <= 12; ++n) {
    TVOZaTitulo& p = *livro.CriarTituloNaLista();
    p.SetCarteira(QStringLiteral("9"));
    // Gives the numbers 501 to 512, a different one for each instalment.
    p.SetNossoNumero(QString::number(500 + n));
    p.NumeroDocumento = QStringLiteral("C%1").arg(n);
    // Adds whole months to 10 January, so instalment 1 falls due on 10 February and the day stays
    // the same.
    p.SetVencimento(Dia(2025, 1, 10).addMonths(n));
    p.SetValorDocumento(Currency(100));
    p.SetTotalParcelas(12);
    p.SetParcela(n);
  }
  TVOZaBoletoFCFortesFr livroForm(&carne);
  TRelatorio& r = *livroForm.RelatorioDoLayout();
  r.Preparar();
  // Collects the texts that end in " /" from page to page; the instalment box is recognised by
  // this ending.
  QStringList parcelas;
  for (int pg = 1; pg <= r.NumeroPaginas(); ++pg)
    for (const QString& tx : r.TextosPagina(pg))
      if (tx.endsWith(QStringLiteral(" /"))) parcelas << tx;
  QStringList esperadas;
  for (int n = 1; n <= 12; ++n) esperadas << NumeroComZeros(n, 3) + QStringLiteral(" /");
  // Equal lists mean that none of the twelve is missing, doubled or out of order.
  EXPECT_EQ(parcelas, esperadas);
  // Two bands to a page, so 12 / 2 = 6 pages.
  EXPECT_EQ(r.NumeroPaginas(), 6);
}

// ---- Detailed invoice ----

const std::vector<TRotuloEsperado> kCabecalhoFatura = {
    {"Data do Documento", 6, 54, 0},   {"Competência", 142, 54, 0}, {"Valor do Documento", 292, 52, 0},
    {"Vencimento", 451, 54, 0},        {"Número do Documento", 581, 54, 0}, {"Pagador", 6, 85, 0},
    {"Código de Baixa", 582, 92, 0},
};
// The detail has one fixed caption; its lines come from the title and are checked in the tests.
const std::vector<TRotuloEsperado> kDetalheFatura = {{"Detalhamento do Boleto:", 7, 5, 0}};
// Captions of the receipt at the foot of the invoice, a band 203 units high.
const std::vector<TRotuloEsperado> kReciboFatura = {
    {"Recibo do Pagador", -1, 19, 0},  {"Local de Pagamento", 4, 47, 0}, {"Vencimento", 552, 46, 0},
    {"Beneficiário", 4, 69, 0},        {"Nosso Número", 552, 68, 0},    {"Valor do Documento", 552, 92, 0},
    {"Pagador", 4, 100, 0},            {"( - ) Desconto / Abatimento", 552, 112, 0},
    {"( + ) Mora / Multa / Juros", 552, 131, 0}, {"( = ) Valor Cobrado", 552, 158, 0},
    {"Data do Documento", 3, 131, 0},  {"Número do Documento", 101, 131, 0}, {"Espécie Doc.", 235, 131, 0},
    {"Carteira", 306, 131, 0},         {"Agencia / Codigo Beneficiário", 387, 131, 0},
    {"Autenticação Mecânica", 92, 159, 0},
};
// Captions of the compensation form in the invoice layout. Its places and some wording differ from
// the standard slip, for example "Código Cedente", so that table cannot be reused.
const std::vector<TRotuloEsperado> kFichaFatura = {
    {"Local de Pagamento", 4, 39, 0},  {"Vencimento", 552, 48, 0}, {"Beneficiário", 4, 73, 0},
    {"Agência / Código Cedente", 552, 76, 0}, {"Data do Documento", 4, 102, 0}, {"Número do Documento", 131, 102, 0},
    {"Espécie Doc.", 256, 102, 0},     {"Aceite", 329, 102, 0}, {"Data do Processamento", 403, 102, 0},
    {"Nosso Número", 552, 103, 0},     {"Uso do Banco", 4, 130, 0}, {"Carteira", 131, 130, 0},
    {"Espécie", 194, 130, 0},          {"Quantidade", 256, 130, 0}, {"Valor", 403, 130, 0},
    {"( = ) Valor do Documento", 552, 129, 0},
    {"Instruções - Texto de responsabilidade do cedente.", 4, 160, 0},
    {"( - ) Desconto / Abatimento", 552, 156, 0}, {"( + ) Mora / Multa", 552, 180, 0},
    {"( + ) Outros Acrescimos", 552, 208, 0}, {"( = ) Valor Cobrado", 552, 233, 0}, {"Pagador", 50, 257, 0},
    {"CPF / CNPJ", 552, 257, 0},       {"Código de Baixa", 552, 282, 0}, {"Sacador/Avalista:", 4, 294, 0},
    {"Autenticação - Ficha de Compensação", 594, 314, 0},
};
// The back page. Captions with x = -1 are checked by height only.
const std::vector<TRotuloEsperado> kVersoFatura = {
    {"Remetente", -1, 740, 0}, {"Para uso dos Correios", -1, 895, 0}, {"Mudou-se", 61, 929, 0},
    {"Recusado", 61, 1013, 0}, {"Inf. escrita pelo porteiro / síndico", 269, 992, 0},
    {"Reintegrado ao Serviço Postal em:", -1, 925, 0}, {"Responsável / Visto", -1, 986, 0},
};

// One title in the middle has no back page, so the test shows that a back page is decided for each
// title and that switching it off does not stay in force for the next.
TEST_F(LayoutBoletoPadrao, DetailedInvoiceWithBackPages) {
  fc.LayOut = lFaturaDetal;
  const bool versos[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    t.Verso = versos[i];
    // The file does not exist: a missing company logo must not keep the invoice from being
    // generated.
    t.ArquivoLogoEmp = pasta.filePath(QStringLiteral("nao_existe.bmp"));
    t.Competencia = QStringLiteral("03/2025");
  }
  boleto.ListadeBoletos()[0]->Detalhamento = {QStringLiteral("Mensalidade março"), QStringLiteral("Taxa")};
  const QString pdf = Pdf();
  const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
  ASSERT_EQ(paginas.size(), 5u);  // invoice, back, invoice, invoice, back
  const double topo = UnidadesDeMM(5), limite = UnidadesDeMM(292);
  // Page indexes of the three invoices; the back pages are 1 and 4.
  const int faturas[] = {0, 2, 3};
  for (int i = 0; i < 3; ++i) {
    // Head and detail hang from the top, while receipt and form are tied to the bottom margin: the
    // form takes the last 384 units and the receipt the 587 - 384 = 203 above it. Fluxo does not
    // model this, so the places are given directly.
    const std::vector<TBandaNaPagina> bandas = {{faturas[i], topo},
                                                {faturas[i], topo + 129},
                                                {faturas[i], limite - 587},
                                                {faturas[i], limite - 384}};
    ConferirRotulos(paginas, kCabecalhoFatura, bandas, 4, 0);
    ConferirRotulos(paginas, kDetalheFatura, bandas, 4, 1);
    ConferirRotulos(paginas, kReciboFatura, bandas, 4, 2);
    ConferirRotulos(paginas, kFichaFatura, bandas, 4, 3);
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    // The back page is not searched; the code has to be on the invoice page itself.
    EXPECT_EQ(CodigosDaPagina(pdf, faturas[i] + 1), QStringList{codigo}) << i;
    EXPECT_NE(paginas[size_t(faturas[i])].Procurar(boleto.Banco().MontarLinhaDigitavel(codigo, t), limite - 384 + 16, 3),
              nullptr);
  }
  // Each back page is passed as a flow of one band that starts at the top margin.
  for (int verso : {1, 4}) ConferirRotulos(paginas, kVersoFatura, {{verso, topo}}, 1, 0);
  // The first detail line stands 16 units below the start of the detail band, which is 129 below
  // the margin.
  EXPECT_NE(paginas[0].Procurar(QStringLiteral("Mensalidade março"), topo + 129 + 16, 3), nullptr);
  EXPECT_EQ(paginas[1].Contar(QStringLiteral("Detalhamento")), 0);
}

// A detail taller than a whole page runs over the pages that follow; receipt and
// compensation form come at the foot after its last line.
TEST_F(LayoutBoletoPadrao, DetailedInvoiceDetailLongerThanAPage) {
  fc.LayOut = lFaturaDetal;
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  QStringList itens;
  // Numbered items make a lost, repeated or misplaced line visible in the comparison.
  for (int n = 0; n < 200; ++n) itens << QStringLiteral("Item %1").arg(n);
  t.Detalhamento = itens;
  t.Verso = false;
  TVOZaBoletoFCFortesFr form(&fc);
  TRelatorio& r = *form.RelatorioDoLayout();
  r.Preparar();
  // The lowest point a text may reach. A negative bottom margin means that the general margin
  // applies.
  const double fundo = r.TamanhoPagina().height() - (r.MargemInferior < 0 ? r.Margem : r.MargemInferior);
  QStringList impressos;
  std::vector<int> paginasDetalhe;
  for (int pg = 0; pg < r.NumeroPaginas(); ++pg)
    for (const TItemPagina& i : r.Paginas()[size_t(pg)].Itens)
      if (i.Tipo == TItemPagina::Texto && i.Valor.startsWith(QStringLiteral("Item "))) {
        // A printed text may hold many items separated by line breaks, so it is split back into
        // single ones.
        impressos << i.Valor.split(QLatin1Char('\n'));
        // Stored counting from 1, to match the page numbers of the printed rows compared below.
        paginasDetalhe.push_back(pg + 1);
        EXPECT_LE(i.Area.bottom(), fundo + 1e-6) << pg + 1;
      }
  // All 200 items, in order and once each, across the page breaks.
  EXPECT_EQ(impressos, itens);
  ASSERT_GE(paginasDetalhe.size(), 2u);
  EXPECT_EQ(paginasDetalhe[0], 1);
  EXPECT_GT(paginasDetalhe.back(), 1);
  int paginaRecibo = 0, paginaCaption = 0;
  for (const TLinhaImpressa& l : r.LinhasImpressas()) {
    // Only the first hit is kept, which is that of title 1; the later titles print the same
    // caption on their own pages.
    if (l.Textos.contains(QStringLiteral("Autenticação Mecânica")) && !paginaRecibo) paginaRecibo = l.Pagina;
    // Once the receipt has been found the search stops, so captions of the following titles are
    // left out. The highest page before that is the last one with the caption of title 1.
    if (l.Textos.contains(QStringLiteral("Detalhamento do Boleto:")) && !paginaRecibo)
      paginaCaption = std::max(paginaCaption, l.Pagina);
  }
  EXPECT_GE(paginaRecibo, paginasDetalhe.back());
  // The receipt is on the page of the last item, or on the next if there is no room left below it.
  EXPECT_LE(paginaRecibo, paginasDetalhe.back() + 1);
  EXPECT_EQ(paginaCaption, paginasDetalhe.back());
  // The following titles print as with a short detail.
  const auto recibos = [&] {
    int n = 0;
    for (const TLinhaImpressa& l : r.LinhasImpressas()) n += l.Textos.count(QStringLiteral("Autenticação Mecânica"));
    return n;
  };
  // Counted before the detail is shortened, because preparing again replaces the printed rows.
  const int comLongo = recibos();
  t.Detalhamento = QStringList{QStringLiteral("Item")};
  // The rows hold only record numbers, so the shortened detail is picked up without feeding the
  // report again.
  r.Preparar();
  EXPECT_EQ(comLongo, recibos());
  EXPECT_GT(comLongo, 0);
}

// Checks the page order with a long detail and then the fields band by band, including how the
// first band's handler controls the back page.
TEST_F(LayoutBoletoPadrao, DetailedInvoiceFields) {
  fc.LayOut = lFaturaDetal;
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  // A long detail moves receipt and compensation form to the foot of the next page.
  for (int n = 0; n < 60; ++n) t.Detalhamento << QStringLiteral("Item %1").arg(n);
  // A kind of person that is neither natural nor legal; the receipt is still expected to print
  // "CPF:" for the document, as checked below.
  t.Sacado.Pessoa = pOutras;
  QImage logo(20, 10, QImage::Format_RGB32);
  logo.fill(Qt::red);
  const QString arquivoLogo = pasta.filePath(QStringLiteral("logo.bmp"));
  ASSERT_TRUE(logo.save(arquivoLogo));
  t.ArquivoLogoEmp = arquivoLogo;
  t.Verso = true;
  {
    // This form lives only in the inner block; the field checks below use a new one whose bands
    // have not been filled yet.
    TVOZaBoletoFCFortesFr form(&fc);
    TRelatorio& r = *form.RelatorioDoLayout();
    r.Preparar();
    // Title 1: head and detail on page 1, receipt and form at the foot of page 2, back page 3.
    int paginaRecibo = 0, paginaVerso = 0;
    const std::vector<TLinhaImpressa>& linhas = r.LinhasImpressas();
    for (const TLinhaImpressa& l : linhas) {
      if (l.Textos.contains(QStringLiteral("Autenticação Mecânica")) && !paginaRecibo) paginaRecibo = l.Pagina;
      if (l.Textos.contains(QStringLiteral("Remetente")) && !paginaVerso) paginaVerso = l.Pagina;
    }
    // Sixty items leave no room for receipt and form on page 1, so they go to page 2 and the back
    // page follows as page 3.
    EXPECT_EQ(paginaRecibo, 2);
    EXPECT_EQ(paginaVerso, 3);
  }
  TVOZaBoletoFCFortesFr form(&fc);
  form.LayoutFaturaDetalDataRecord(1);
  // Filling the head band also sets the logos of the back page and enables or disables it, so the
  // checks on rlVerso below follow from calls to this handler.
  form.RLBandReciboPagDetalBeforePrint(*form.RLBandReciboPagDetal);
  EXPECT_EQ(form.RLBandReciboPagDetal->Elemento(QStringLiteral("imgLogoEmpresa"))->Imagem.size(), QSize(20, 10));
  EXPECT_FALSE(form.rlVerso->Elemento(QStringLiteral("imgLogoVerso2"))->Imagem.isNull());
  t.ArquivoLogoEmp = pasta.filePath(QStringLiteral("sem_logo.bmp"));
  // Runs again on the same bands after the logo file went missing: the pictures loaded before must
  // be cleared on both pages, while the back page itself stays enabled.
  form.RLBandReciboPagDetalBeforePrint(*form.RLBandReciboPagDetal);
  EXPECT_TRUE(form.rlVerso->Habilitada);
  EXPECT_TRUE(form.RLBandReciboPagDetal->Elemento(QStringLiteral("imgLogoEmpresa"))->Imagem.isNull());
  EXPECT_TRUE(form.rlVerso->Elemento(QStringLiteral("imgLogoVerso1"))->Imagem.isNull());
  EXPECT_TRUE(form.rlVerso->Elemento(QStringLiteral("imgLogoVerso2"))->Imagem.isNull());
  t.Verso = false;
  // Now only the title's setting has changed, and the same handler must turn the back page off.
  form.RLBandReciboPagDetalBeforePrint(*form.RLBandReciboPagDetal);
  EXPECT_FALSE(form.rlVerso->Habilitada);

  // An empty detail must give an empty memo, with no leftover lines.
  t.Detalhamento.clear();
  form.RLBandDetalhamentoBeforePrint(*form.RLBandDetalhamento);
  EXPECT_TRUE(form.RLBandDetalhamento->Elemento(QStringLiteral("memoDetalhamento"))->Linhas.isEmpty());

  form.RLBand6BeforePrint(*form.RLBand6);
  form.RLBand8BeforePrint(*form.RLBand8);
  // In this layout the document follows the name after two blanks, with a CPF prefix.
  EXPECT_EQ(form.RLBand6->Elemento(QStringLiteral("txtNomeSacado"))->Texto,
            QStringLiteral("joão da silva  CPF: 123.456.789-09"));
  EXPECT_EQ(form.RLBand6->Elemento(QStringLiteral("txtCarteira"))->Texto, QStringLiteral("09"));
  EXPECT_EQ(form.RLBand8->Elemento(QStringLiteral("txtCarteira"))->Texto, QStringLiteral("09"));
  // The head shows the amount with its currency. The band was last filled by the handler call
  // above, for the same title.
  EXPECT_EQ(form.RLBandReciboPagDetal->Elemento(QStringLiteral("txtValorDocumento"))->Texto, QStringLiteral("R$ 150,00"));
  // The receipt's beneficiary address: 73 characters at 9 points, 74 at 8
  // (the joining blanks and "CEP: " take 15 with the other parts empty).
  for (int n : {73, 74}) {
    boleto.Cedente().Logradouro = QString(n - 15, QLatin1Char('x'));
    form.RLBand6BeforePrint(*form.RLBand6);
    const TElemento* e = form.RLBand6->Elemento(QStringLiteral("txtEnderecoCedente"));
    EXPECT_EQ(e->Texto.size(), n);
    EXPECT_EQ(e->Fonte.pointSize(), n == 73 ? 9 : 8);
  }
}

// Every layout once as HTML: its texts there, data escaped, never mark-up.
TEST_F(LayoutBoletoPadrao, EachLayoutAsHtmlEscapesItsData) {
  // Holds mark-up, an ampersand and a line break, to see how each of them arrives in the file.
  boleto.ListadeBoletos()[0]->Sacado.NomeSacado = QStringLiteral("<b>Ana & Cia</b>\nLinha");
  for (TVOZaBolLayOut layout : {lPadrao, lPadraoEntrega, lPadraoEntrega2, lReciboTopo, lCarne, lFaturaDetal}) {
    fc.LayOut = layout;
    // A file of its own for each layout, so no check can read what an earlier round wrote.
    fc.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos%1").arg(int(layout))));
    boleto.GerarHTML();
    QFile f(fc.NomeArquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << layout;
    const QString html = QString::fromUtf8(f.readAll());
    // The characters arrive escaped and the line break has become a blank.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Ana &amp; Cia&lt;/b&gt; Linha"))) << layout;
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Ana"))) << layout;
    EXPECT_TRUE(html.contains(QStringLiteral("Vencimento"))) << layout;
    // Built from the second title, so the file must hold more than the first slip.
    EXPECT_TRUE(html.contains(boleto.Banco().MontarLinhaDigitavel(
        boleto.Banco().MontarCodigoBarras(*boleto.ListadeBoletos()[1]), *boleto.ListadeBoletos()[1]))) << layout;
  }
}

}  // namespace
