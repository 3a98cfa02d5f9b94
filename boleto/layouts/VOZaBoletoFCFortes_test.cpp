#include "boleto/layouts/VOZaBoletoFCFortes.h"

#include "boleto/banks/BradescoCenario.h"
#include "boleto/layouts/VOZaBoletoFCFortesFr.h"
#include "boleto/layouts/LeituraBoletoTeste.h"
#include "testsupport/LeituraPdf.h"
#include "testsupport/MensagemErro.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using BradescoCenario::Dia;
using testsupport::MensagemErro;
using namespace leiturabol;

class LayoutBoletoPadrao : public ::testing::Test {
 protected:
  void SetUp() override {
    BradescoCenario::PrepararComponente(boleto);
    BradescoCenario::CriarTitulos(boleto);
    fc.SetVOZaBoleto(&boleto);
    fc.SetNomeArquivo(pasta.filePath(QStringLiteral("boletos")));
  }
  QString Pdf() {
    boleto.GerarPDF();
    return fc.NomeArquivo();
  }
  QTemporaryDir pasta;
  TVOZaBoleto boleto;
  TVOZaBoletoFCFortes fc;
};

// Caption, x and y in units inside its band, band (1 receipt, 2 compensation form).
struct TRotuloEsperado {
  const char* texto;
  double x, y;
  int banda;
};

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
      {"Instruçðes (Texto de responsabilidade do beneficiário.)", 4, 156, 1},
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
      {"Instruçðes (Texto de responsabilidade do beneficiário.)", 4, 174, 2},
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

TEST_F(LayoutBoletoPadrao, EveryCaptionAtItsPlaceOnEverySlip) {
  const std::vector<TPaginaLida> paginas = LerPaginas(Pdf());
  ASSERT_EQ(paginas.size(), 3u);
  for (size_t p = 0; p < paginas.size(); ++p) {
    for (const TRotuloEsperado& r : Rotulos()) {
      const double y = TopoBanda(r.banda) + r.y;
      const TTrechoLido* t = paginas[p].Procurar(QString::fromUtf8(r.texto), y, 3);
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
  EXPECT_NEAR(titulo->xFim, UnidadesDeMM(4) + 289 + 465, 1.5);
}

TEST_F(LayoutBoletoPadrao, BarsAndDigitableLineOfEachTitle) {
  const QString pdf = Pdf();
  const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
  ASSERT_EQ(paginas.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TVOZaTitulo& t = *boleto.ListadeBoletos()[i];
    const QString codigo = boleto.Banco().MontarCodigoBarras(t);
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(CodigosDaPagina(pdf, i + 1), QStringList{codigo}) << i;
    const QString linha = boleto.Banco().MontarLinhaDigitavel(codigo, t);
    const TTrechoLido* lido = paginas[size_t(i)].Procurar(linha, TopoBanda(2) + 30, 4);
    ASSERT_NE(lido, nullptr) << linha.toStdString();
    EXPECT_NEAR(lido->x, UnidadesDeMM(4) + 270, 1.0);
  }
  // The document's title names bank, agency and account.
  EXPECT_TRUE(testsupport::SaidaDoPrograma(QStringLiteral("pdfinfo"), {pdf})
                  .contains(QStringLiteral("Boleto - Bradesco Ag:1234-5 Conta:0012345-6")));
}

TEST_F(LayoutBoletoPadrao, ValueFieldsFollowTheirRules) {
  TVOZaTitulo& t = *boleto.ListadeBoletos()[0];
  t.SetVencimento(QDateTime());
  t.DataProcessamento = QDateTime();
  t.EspecieMod = QStringLiteral("   ");
  t.SetValorDocumento(Currency());
  t.Aceite = atSim;
  TVOZaTitulo& t2 = *boleto.ListadeBoletos()[1];
  t2.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Fiador");
  t2.Sacado.SacadoAvalista.Pessoa = pJuridica;
  t2.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.444.777/0001-61");
  t2.Sacado.SacadoAvalista.Logradouro = QStringLiteral("Rua C");
  t2.EspecieMod = QStringLiteral("US$");
  boleto.Banco().SetOrientacoesBanco({QStringLiteral("Pague no app")});

  TVOZaBoletoFCFortesFr form(&fc);
  ASSERT_EQ(form.RelatorioDoLayout(), &form.LayoutBoleto);
  const auto texto = [](TBanda* b, const char* nome) { return b->Elemento(QString::fromLatin1(nome))->Texto; };
  for (int recNo : {1, 2}) {
    ASSERT_FALSE(form.LayoutBoletoDataRecord(recNo));
    form.RLBand1BeforePrint(*form.RLBand1);
    form.RLBand2BeforePrint(*form.RLBand2);
    for (TBanda* b : {form.RLBand1, form.RLBand2}) {
      if (recNo == 1) {
        EXPECT_EQ(texto(b, "txtVencimento"), QString());
        EXPECT_EQ(texto(b, "txtDataProcessamento"), QStringLiteral("01/03/2025"));
        EXPECT_EQ(texto(b, "txtEspecie"), QStringLiteral("R$"));
        EXPECT_EQ(texto(b, "txtValorDocumento"), QString());
        EXPECT_EQ(texto(b, "txtAceite"), QStringLiteral("S"));
        EXPECT_EQ(texto(b, "txtSacadorAvalista"), QString());
        EXPECT_EQ(texto(b, "txtEnderecoAvalista"), QString());
        EXPECT_EQ(texto(b, "txtNomeCedente"), QStringLiteral("Loja Tarv Ltda - CNPJ: 11.222.333/0001-81"));
        EXPECT_EQ(texto(b, "txtEnderecoSacado"), QStringLiteral("Rua A 10 ap 1 - Centro, Curitiba / PR - 12345-678"));
        EXPECT_EQ(texto(b, "txtDataDocumento"), QStringLiteral("01/03/2025"));
        EXPECT_EQ(b->Elemento(QStringLiteral("memoInstrucoes"))->Linhas,
                  (QStringList{QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Juros de 1% ao mes"),
                               QStringLiteral("Obrigado"),
                               QString::fromUtf8("Multa de R$ 0,00 após o vencimento.")}));
      } else {
        EXPECT_EQ(texto(b, "txtVencimento"), QStringLiteral("10/04/2025"));
        EXPECT_EQ(texto(b, "txtEspecie"), QStringLiteral("US$"));
        EXPECT_EQ(texto(b, "txtValorDocumento"), QStringLiteral("200,00"));
        EXPECT_EQ(texto(b, "txtAceite"), QStringLiteral("N"));
        EXPECT_EQ(texto(b, "txtSacadorAvalista"), QStringLiteral("Fiador - CNPJ:  11.444.777/0001-61"));
        EXPECT_EQ(texto(b, "txtEnderecoAvalista"), QStringLiteral("Rua C   - ,  /  - "));
      }
      EXPECT_FALSE(b->Elemento(QStringLiteral("txtUsoBanco"))->Visivel);
    }
  }
  EXPECT_TRUE(form.RLBand1->Elemento(QStringLiteral("linOrientacoes"))->Visivel);
  EXPECT_EQ(form.RLBand1->Elemento(QStringLiteral("memoOrientacoes"))->Linhas, QStringList{QStringLiteral("Pague no app")});
  // Three titles: the data ends at the fourth record, not before.
  EXPECT_FALSE(form.LayoutBoletoDataRecord(3));
  EXPECT_EQ(form.Indice(), 2);
  EXPECT_TRUE(form.LayoutBoletoDataRecord(4));
  EXPECT_EQ(form.LayoutBoletoDataCount(), 3);
}

TEST(CampoNumeroBanco, ThreeDigitsAndTheCheckDigit) {
  EXPECT_EQ(CampoNumeroBanco(1, 9), QStringLiteral("001-9"));
  EXPECT_EQ(CampoNumeroBanco(3, 5), QStringLiteral("003-5"));
  EXPECT_EQ(CampoNumeroBanco(237, 10), QStringLiteral("237-X"));
}

TEST_F(LayoutBoletoPadrao, FaturaDrawsThePagesOfPadraoAndHtmlHoldsTheSameTexts) {
  const auto paginas = [&](TVOZaBolLayOut layout) {
    fc.LayOut = layout;
    TVOZaBoletoFCFortesFr form(&fc);
    TRelatorio& r = *form.RelatorioDoLayout();
    r.Preparar();
    std::vector<QStringList> textos;
    for (int p = 1; p <= r.NumeroPaginas(); ++p) textos.push_back(r.TextosPagina(p));
    return textos;
  };
  const std::vector<QStringList> padrao = paginas(lPadrao);
  ASSERT_EQ(padrao.size(), 3u);
  EXPECT_EQ(paginas(lFatura), padrao);

  fc.SoftwareHouse = QStringLiteral("Tarv Sistemas");
  boleto.GerarHTML();
  EXPECT_TRUE(fc.NomeArquivo().endsWith(QStringLiteral("boletos.html")));
  QFile f(fc.NomeArquivo());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(f.readAll());
  for (const QStringList& pagina : padrao)
    for (const QString& t : pagina)
      if (!t.isEmpty()) EXPECT_TRUE(html.contains(t.toHtmlEscaped())) << t.toStdString();
}

TEST_F(LayoutBoletoPadrao, PictureOutputAndUnbuiltLayoutsSayTheyWroteNothing) {
  const QString jpg = MensagemErro([&] { boleto.GerarJPG(); });
  EXPECT_TRUE(jpg.startsWith(QString::fromUtf8("Não foi possível gerar o arquivo ") + pasta.filePath(QStringLiteral("boletos.jpg"))))
      << jpg.toStdString();
  EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("boletos.jpg"))));
  EXPECT_EQ(fc.Filtro, fiNenhum);
  // Printing with no screens installed says so.
  fc.MostrarPreview = true;
  std::unique_ptr<ITelaBoleto> antes = DefinirTelaBoleto(nullptr);
  EXPECT_EQ(MensagemErro([&] { boleto.Imprimir(); }),
            QString::fromUtf8("Impressão de boletos não disponível nesta estação."));
  DefinirTelaBoleto(std::move(antes));
}

// The preview and the printer receive the report as the settings ask.
TEST_F(LayoutBoletoPadrao, PreviewAndDirectPrintGoThroughTheScreens) {
  struct TTelaAnotada : ITelaBoleto {
    QStringList chamadas;
    void Preview(TRelatorio& r, const QString& pdf) override {
      chamadas << QStringLiteral("preview:") + r.Titulo + QLatin1Char('|') + pdf;
    }
    void Imprimir(TRelatorio& r, const TImpressoraMotorBoleto& i, bool setup) override {
      chamadas << QStringLiteral("imprimir:%1:%2:%3:%4").arg(r.NumeroPaginas()).arg(i.Copias).arg(i.Impressora).arg(setup);
    }
  };
  auto tela = std::make_unique<TTelaAnotada>();
  TTelaAnotada* anotada = tela.get();
  std::unique_ptr<ITelaBoleto> antes = DefinirTelaBoleto(std::move(tela));
  boleto.Imprimir();
  fc.MostrarPreview = false;
  fc.MostrarSetup = false;
  fc.SetNumCopias(2);
  fc.PrinterName = QStringLiteral("Balcao");
  boleto.Imprimir();
  EXPECT_EQ(anotada->chamadas,
            (QStringList{QStringLiteral("preview:|") + pasta.filePath(QStringLiteral("boletos")),
                         QStringLiteral("imprimir:3:2:Balcao:0")}));
  DefinirTelaBoleto(std::move(antes));
  ImpressoraMotorBoleto() = TImpressoraMotorBoleto();
}

}  // namespace
