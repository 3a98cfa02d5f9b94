// The sale proposal and delivery receipt pages: what each band prints for
// the fixture sale, the choices that hide or add lines, A5 and the PDF.
#include "reports/URelatorioVenda.h"

#include "reports/PopplerTeste.h"
#include "reports/VendaDocumentoTeste.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Holds one report together with the choices and state its pages are built from, so that each test
// block starts from a fresh one. The folder given as PastaPrograma is new and empty, so no file of
// the machine, such as a logo, can reach the page.
struct Pagina {
  TRelatorio r;
  RelatorioVenda::TEstado estado;
  QTemporaryDir pasta;
  RelatorioVenda::TOpcoes o;
  Pagina() {
    // A fixed print moment instead of the clock lets the tests compare "Dt. Impre: 11/03/2025
    // 09:15:00" literally.
    o.Impressao = QDateTime(QDate(2025, 3, 11), QTime(9, 15, 0));
    o.PastaPrograma = pasta.path();
  }
  // Montar reads the choices here, so a test has to change o before calling this. The layout stays
  // in r afterwards, and a later r.Preparar() alone runs the same report again. Pages count from
  // 1, and the texts of all of them are joined into one list in page order.
  QStringList Preparar(const vendadoc::VendaTeste& t) {
    RelatorioVenda::Montar(r, t.venda, t.empresa, o, estado);
    r.Preparar();
    QStringList todos;
    for (int p = 1; p <= r.NumeroPaginas(); ++p) todos += r.TextosPagina(p);
    return todos;
  }
  std::vector<QStringList> Itens() const { return r.Linhas(TTipoBanda::btSubDetalhe); }
  // The at(0) throws when no summary band was printed, so a missing summary fails the test instead
  // of reading past the end.
  QStringList Sumario() const { return r.Linhas(TTipoBanda::btSumario).at(0); }
};

TEST(RelatorioVendaPagina, TheProposalOfTheFixtureSale) {
  const vendadoc::VendaTeste t;
  Pagina p;
  const QStringList textos = p.Preparar(t);
  ASSERT_EQ(p.r.NumeroPaginas(), 1);
  for (const char* s : {"Proposta de Venda", "Nº: 000042", "Dt. Venda: 10/03/2025 14:30:00",
                        "Dt. Impre: 11/03/2025 09:15:00", "Situação:", "Finalizado", "MARIA DA SILVA", "MARIA",
                        "CURITIBA, PR", "RUA XV DE NOVEMBRO, 100", "Descrição dos Produtos", "De acordo com a proposta acima:",
                        "JOSE VENDEDOR", "A PRAZO 30/60/90"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(s))) << s;
  EXPECT_EQ(p.r.CabecalhoPagina().Elemento(QStringLiteral("qrmEmpresa"))->Linhas,
            QStringList({"MERCADO SÃO JOÃO LTDA. - 12.345.678/0001-95", "Av. Brasil; 500", "Centro",
                         "Curitiba - PR", "(41) 3333-4444"}));
  // The cancelled line is left out, as the totals leave it out.
  const auto itens = p.Itens();
  ASSERT_EQ(itens.size(), 2u);
  // Each line's last figure is quantity times price less discount: 3 x 150,00 - 0 = 450,00 here,
  // and 1 x 35,50 - 1,50 = 34,00 for the m² item.
  EXPECT_EQ(itens[0], QStringList({"1", "SC", "101 - CIMENTO CP II 50KG", "3,00", "150,000", "0,000", "450,00"}));
  // The summary follows from the two lines: subtotal 450,00 + 35,50 = 485,50, plus freight 20,00
  // less discount 1,50 gives 504,00. The payment agrees with it, as 54,00 down and 3 x 150,00 also
  // make 504,00.
  EXPECT_EQ(itens[1], QStringList({"3", "M2", "103 - PISO CERAMICO 45X45", "1,00", "35,500", "1,500", "34,00"}));
  // Totals worked by hand; the m² item without sizes adds nothing to the note, " " nothing either.
  EXPECT_EQ(p.Sumario().join(u'|'),
            QStringLiteral("Vendedor:|Plano:|Peso Bruto|OBS:|ENTREGAR PELA MANHA|JOSE VENDEDOR|A PRAZO 30/60/90|0,00|"
                           "Peso Líquido|0,00|Subtotal|Frete:|Desconto|Entrada|Parcelamento|Total|"
                           "485,50|CIF 20,00|1,50|54,00|03 X 150,00|504,00"));
  // Without the vehicle setting plate and chassis are hidden.
  for (const char* s : {"Placa:", "Chassi:", "ABC1D23", "9BWZZZ377VT004251"})
    EXPECT_FALSE(textos.contains(QString::fromLatin1(s))) << s;
}

TEST(RelatorioVendaPagina, ChoicesThatAddOrHideLines) {
  {  // No state: the city alone; vehicle data on; an observation line; an m² item with sizes.
    vendadoc::VendaTeste t;
    t.cliente.SetUf(QString());
    t.cliente.SetNumero(QString());
    TItemVendaDto* piso = t.venda.Itens.Find(3);
    // With its three sizes filled the item adds its own text to the note, quantity first, then
    // height and width: "2 X 1,5 X 0,8". That text shares a line with the sale's observation,
    // while ObsAdicional gets a line of its own.
    piso->QtdeM2 = Currency(2);
    piso->AlturaM2 = Currency::FromString(QStringLiteral("1,5"));
    piso->LarguraM2 = Currency::FromString(QStringLiteral("0,8"));
    Pagina p;
    p.o.DadosVeiculo = true;
    p.o.ObsAdicional = QStringLiteral("Garantia de 90 dias");
    const QStringList textos = p.Preparar(t);
    EXPECT_TRUE(textos.contains(QStringLiteral("CURITIBA")));
    EXPECT_TRUE(textos.contains(QStringLiteral("RUA XV DE NOVEMBRO")));
    for (const char* s : {"Placa:", "Chassi:", "ABC1D23", "9BWZZZ377VT004251"})
      EXPECT_TRUE(textos.contains(QString::fromLatin1(s))) << s;
    EXPECT_EQ(p.r.Elemento(QStringLiteral("qrmObservacoes"))->Linhas,
              QStringList({" 103 - PISO CERAMICO 45X45 - 2 X 1,5 X 0,8ENTREGAR PELA MANHA", "Garantia de 90 dias"}));
  }
  {  // A sale without items: the item band once, empty, and zero totals.
    vendadoc::VendaTeste t;
    t.venda.Itens.Clear();
    // The fixture's freight of 20,00 belongs to the sale and not to an item, so clearing the items
    // alone would not bring the total to zero. The payment is left as it was, which is why 54,00
    // and 03 X 150,00 are still printed.
    t.venda.Frete = Currency();
    Pagina p;
    p.Preparar(t);
    ASSERT_EQ(p.Itens().size(), 1u);
    EXPECT_EQ(p.Itens()[0], QStringList({"", "", "", "", "", "", ""}));
    const QStringList s = p.Sumario();
    EXPECT_EQ(s.mid(s.size() - 6).join(u'|'), QStringLiteral("0,00|CIF 0,00|0,00|54,00|03 X 150,00|0,00"));
    // The shading is never reset: a second run starts with the other shade.
    EXPECT_EQ(p.r.Detalhe().SubDetalhes[0]->Cor, QColor(Qt::white));
    // One item band is printed per run, so the colour changes once per run: white after the first,
    // grey after this one.
    p.r.Preparar();
    EXPECT_EQ(p.r.Detalhe().SubDetalhes[0]->Cor, QColor(0xEE, 0xEE, 0xEE));
  }
}

TEST(RelatorioVendaPagina, TheDeliveryReceipt) {
  const vendadoc::VendaTeste t;
  Pagina p;
  p.o.Tipo = TTipoRelatorio::trComprovanteEntrega;
  const QStringList textos = p.Preparar(t);
  for (const char* s : {"Comprovante de Entrega", "Entrada:", "54,00", "Parcelas:", "03 X 150,00",
                        "Declaro ter recebido os itens acima em perfeito estado e conforme foi solicitado.",
                        "MARIA DA SILVA"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(s))) << s;
  EXPECT_FALSE(textos.contains(QStringLiteral("Proposta de Venda")));
  EXPECT_FALSE(textos.contains(QStringLiteral("De acordo com a proposta acima:")));
  EXPECT_FALSE(textos.contains(QStringLiteral("JOSE VENDEDOR")));
  // The down payment and the instalments checked above are printed outside the summary band, which
  // holds just the observation on a receipt.
  EXPECT_EQ(p.Sumario(), QStringList({"OBS:", "ENTREGAR PELA MANHA"}));
  EXPECT_EQ(p.Itens().size(), 2u);
}

TEST(RelatorioVendaPagina, A5LandscapeInThePdfWithItsTexts) {
  const vendadoc::VendaTeste t;
  Pagina p;
  p.o.A5 = true;
  p.o.Copias = 2;
  p.Preparar(t);
  const QByteArray pdf = p.r.GerarPDF();
  const QString info = poppler::Info(pdf);
  // A5 on its side is 210 x 148 mm, which is 595.3 x 419.5 points at 72 per inch. The pattern
  // therefore takes 419 or 420 and optional decimals.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts"))))
      << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
  const QString texto = poppler::Texto(pdf);
  // One page per copy, so each text has to be found exactly twice in the whole file.
  for (const char* s : {"Nº: 000042", "Dt. Venda: 10/03/2025 14:30:00", "Finalizado", "504,00", "CIMENTO CP II 50KG"})
    EXPECT_EQ(texto.count(QString::fromUtf8(s)), 2) << s;
  EXPECT_FALSE(texto.contains(QStringLiteral("AREIA")));
}

}  // namespace
