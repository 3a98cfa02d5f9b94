// The texts every NF-e layout shares, the link to the NF-e component and the
// messages of the operations a layout does not implement.
#include "dfe/nfe/VOZaNFeDANFEClass.h"

#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/pcnNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A layout that implements nothing, under the A4 component's name.
class TVOZaNFeDANFeRL : public TVOZaNFeDANFEClass {
 public:
  using TVOZaNFeDANFEClass::TVOZaNFeDANFEClass;

 protected:
  // The base class puts this name at the end of its "não implementado em" message, which the test
  // of the unimplemented operation compares in full.
  QString NomeClasse() const override { return QStringLiteral("TVOZaNFeDANFeRL"); }
};

// Appends one item to the note. nItem is read from Count() after New(), so the first item gets
// number 1 while the cases address it as index 0.
void Item(TNFe& n, const QString& xProd, const QString& infAdProd = QString()) {
  auto& d = n.Det.New();
  d.Prod.nItem = n.Det.Count();
  d.Prod.cProd = QStringLiteral("  001  ");
  d.Prod.xProd = xProd;
  d.infAdProd = infAdProd;
}

// One row of the table below: gerar may first set options on the layout and fill the note, then
// returns the text that must equal esperado exactly, blanks and line breaks included. nome is
// shown when the row fails.
struct Caso {
  const char* nome;
  std::function<QString(TVOZaNFeDANFEClass&, TNFe&)> gerar;
  QString esperado;
};

TEST(NFeDANFEClass, TextosDosConstrutores) {
  const Caso casos[] = {
      {"desconto em percentual: 5 de 10 x 5 é 10%",
       [](TVOZaNFeDANFEClass& d, TNFe&) {
         // With the option on, the discount comes back as a share of the gross value: 5 / (10 x 5)
         // = 0.10, so the text is "10". The next row leaves the option alone and gets the 5 back.
         d.ImprimeDescPorPercentual = true;
         return QString::number(d.ManterVDesc(Currency(5), 10, 5));
       },
       QStringLiteral("10")},
      {"sem percentual o desconto volta como veio",
       [](TVOZaNFeDANFEClass& d, TNFe&) { return QString::number(d.ManterVDesc(Currency(5), 10, 5)); },
       QStringLiteral("5")},
      {"GTIN \"SEM GTIN\" dá o código do produto",
       [](TVOZaNFeDANFEClass& d, TNFe&) {
         // A barcode field that holds the words "SEM GTIN" counts as no barcode even with the
         // option on. The fallback is the product code, trimmed from " 001 " to "001".
         d.ImprimeCodigoEan = true;
         return d.ManterCodigo(QStringLiteral("SEM GTIN"), QStringLiteral(" 001 "));
       },
       QStringLiteral("001")},
      {"GTIN preenchido com ImprimeCodigoEan",
       [](TVOZaNFeDANFEClass& d, TNFe&) {
         d.ImprimeCodigoEan = true;
         return d.ManterCodigo(QStringLiteral(" 7891234567895 "), QStringLiteral("001"));
       },
       QStringLiteral("7891234567895")},
      {"CPF de 11 dígitos",
       [](TVOZaNFeDANFEClass& d, TNFe&) { return d.TrataDocumento(QStringLiteral("12345678909")); },
       QStringLiteral(" CPF: 123.456.789-09")},
      {"CNPJ de 14 dígitos",
       [](TVOZaNFeDANFEClass& d, TNFe&) { return d.TrataDocumento(QStringLiteral("11222333000181")); },
       QStringLiteral(" CNPJ: 11.222.333/0001-81")},
      {"documento vazio", [](TVOZaNFeDANFEClass& d, TNFe&) { return d.TrataDocumento(QString()); }, QString()},
      {"medicamento de nota 4.00: só C.P. ANVISA, nunca o lote",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // The layout version selects the wording. nLote is filled here and still must not appear,
         // while the 3.10 row below prints it.
         n.infNFe.SetVersao(4.0);
         Item(n, QStringLiteral("DIPIRONA"));
         auto& m = n.Det[0].Prod.med.New();
         m.cProdANVISA = QStringLiteral("1234567890123");
         m.nLote = QStringLiteral("L9");
         // FromRaw takes ten-thousandths, so 125000 is 12.50.
         m.vPMC = Currency::FromRaw(125000);
         // Line breaks between details are on by default, as the CR LF row further down shows.
         // Turning them off gives " - " as the separator, also after the last part.
         d.QuebraLinhaEmDetalhamentos = false;
         return d.ManterMedicamentos(n, 0);
       },
       QStringLiteral(" - C.P. ANVISA 1234567890123 - PMC: R$12,50 - ")},
      {"medicamento de nota 3.10: lote, quantidade e datas",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         n.infNFe.SetVersao(3.10);
         Item(n, QStringLiteral("DIPIRONA"));
         auto& m = n.Det[0].Prod.med.New();
         m.nLote = QStringLiteral("L9");
         // A whole quantity is still printed with three decimals, "2,000".
         m.qLote = Currency(2);
         m.dFab = QDateTime(QDate(2026, 1, 5), QTime(0, 0));
         m.dVal = QDateTime(QDate(2027, 1, 5), QTime(0, 0));
         d.QuebraLinhaEmDetalhamentos = false;
         return d.ManterMedicamentos(n, 0);
       },
       QStringLiteral(" - LOTE: L9 - QTD: 2,000 - FAB: 05/01/2026 - VAL: 05/01/2027 - ")},
      {"combustível com qBCProd 0: nenhuma linha de CIDE",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         Item(n, QStringLiteral("GASOLINA"));
         auto& c = n.Det[0].Prod.comb;
         c.cProdANP = 320102001;
         c.UFcons = QStringLiteral("SP");
         // The rate and the value of the CIDE are filled but qBCProd stays at zero, and the
         // expected text has no CIDE part at all.
         c.CIDE.vAliqProd = Currency(1);
         c.CIDE.vCIDE = Currency(3);
         d.QuebraLinhaEmDetalhamentos = false;
         return d.ManterCombustivel(n, 0);
       },
       QStringLiteral(" - CÓD. PRODUTO ANP: 320102001 - UF DE CONSUMO: SP - ")},
      {"combustível com base da CIDE e encerrante",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         Item(n, QStringLiteral("GASOLINA"));
         auto& c = n.Det[0].Prod.comb;
         c.cProdANP = 320102001;
         c.CIDE.qBCProd = Currency(10);
         // 1000 ten-thousandths are 0.1, printed with four decimals as "0,1000".
         c.CIDE.vAliqProd = Currency::FromRaw(1000);
         c.CIDE.vCIDE = Currency(1);
         c.encerrante.nBico = 2;
         c.encerrante.nTanque = 1;
         c.encerrante.vEncIni = Currency(100);
         c.encerrante.vEncFin = Currency(140);
         d.QuebraLinhaEmDetalhamentos = false;
         // Selects the fuel details to print. The ANP code is filled but not selected, so it is
         // missing from the expected text, while the encerrante block appears without being listed
         // here.
         d.DetCombustiveis = {dc_qBCProd, dc_vAliqProd, dc_vCIDE};
         return d.ManterCombustivel(n, 0);
       },
       QStringLiteral(" - BASE DE CÁLCULO CIDE: 10,0000 - ALÍQUOTA CIDE: 0,1000 - VALOR CIDE: 1,00 - ENCERRANTE - "
                      "BICO: 2 - TANQUE: 1 - NO INÍCIO: 100,000 - NO FINAL: 140,000 - ")},
      {"QuebraLinhaEmDetalhamentos desligado: \" - \" entre as partes de infAdProd",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // The ";" inside infAdProd starts a new part, and the blanks around the whole text must
         // not reach the result.
         Item(n, QStringLiteral("ARROZ 5KG"), QStringLiteral(" TIPO 1;SAFRA 2026 "));
         d.QuebraLinhaEmDetalhamentos = false;
         return d.ManterXProd(n, 0);
       },
       QStringLiteral("ARROZ 5KG - TIPO 1 - SAFRA 2026")},
      {"QuebraLinhaEmDetalhamentos ligado: CR LF",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         Item(n, QStringLiteral("ARROZ 5KG"), QStringLiteral("TIPO 1;SAFRA 2026"));
         // QuebraLinhaEmDetalhamentos is left at its default here, so the same two parts are
         // joined with CR LF instead of " - ".
         return d.ManterXProd(n, 0);
       },
       QStringLiteral("ARROZ 5KG\r\nTIPO 1\r\nSAFRA 2026")},
      {"item fora da nota", [](TVOZaNFeDANFEClass& d, TNFe& n) { return d.ManterXProd(n, 3); }, QString()},
      {"veículo sem chassi não dá texto",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // Colour and model year alone give no text: the chassis decides whether the vehicle block
         // exists.
         Item(n, QStringLiteral("MOTO"));
         n.Det[0].Prod.veicProd.xCor = QStringLiteral("AZUL");
         n.Det[0].Prod.veicProd.anoMod = 2026;
         return d.ManterVeiculos(n, 0);
       },
       QString()},
      {"três processos separados por \";\" e \"; \" no fim",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         for (const char* p : {"1", "2", "3"}) n.InfAdic.procRef.New().nProc = QString::fromLatin1(p);
         // Just the middle process gets another origin; the first and third keep the default,
         // which prints as SEFAZ.
         n.InfAdic.procRef[1].indProc = ipJusticaFederal;
         return d.ManterProcreferenciado(n);
       },
       QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: 1 - ORIGEM: SEFAZ;PROCESSO OU ATO CONCESSÓRIO Nº: 2 - ORIGEM: "
                      "JUSTIÇA FEDERAL;PROCESSO OU ATO CONCESSÓRIO Nº: 3 - ORIGEM: SEFAZ; ")},
      {"duas NF-e referenciadas: o rótulo uma vez",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // Each 44-digit key is printed in groups of four inside its own parentheses. The label
         // comes once, before the first key, and ", " joins the two.
         n.Ide.NFref.New().refNFe = QStringLiteral("35260111222333000181550010000012341000012340");
         n.Ide.NFref.New().refNFe = QStringLiteral("35260111222333000181550010000012351000012351");
         d.QuebraLinhaEmDetalhamentos = false;
         return d.ManterDocreferenciados(n);
       },
       QStringLiteral("NFe Ref.:(3526 0111 2223 3300 0181 5500 1000 0012 3410 0001 2340), (3526 0111 2223 3300 0181 "
                      "5500 1000 0012 3510 0001 2351) - ")},
      {"DPEC sem dhCont e sem xJust: um branco em cada",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // Neither dhCont nor xJust is set. Both labels are printed all the same, each followed by
         // its own blank and one more in place of the value.
         n.Ide.tpEmis = teDPEC;
         return d.ManterContingencia(n);
       },
       QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL;"
                      "DATA/HORA INÍCIO:  ;MOTIVO CONTINGÊNCIA:  ;")},
      {"observações do contribuinte",
       [](TVOZaNFeDANFEClass& d, TNFe& n) {
         // Each entry becomes "xCampo: xTexto". A plain ";" separates the entries and "; " closes
         // the list, as with the processes above.
         auto& a = n.InfAdic.obsCont.New();
         a.xCampo = QStringLiteral("Pedido");
         a.xTexto = QStringLiteral("77");
         auto& b = n.InfAdic.obsCont.New();
         b.xCampo = QStringLiteral("Vendedor");
         b.xTexto = QStringLiteral("Ana");
         return d.ManterInfContr(n);
       },
       QStringLiteral("Pedido: 77;Vendedor: Ana; ")},
  };
  // Every row gets a new layout and a new note, so an option or item set by one row cannot change
  // the result of another.
  for (const Caso& c : casos) {
    TVOZaNFeDANFEClass d;
    TNFe n;
    EXPECT_EQ(c.gerar(d, n), c.esperado) << c.nome;
  }
}

// With nothing but tPag filled, the two blanks after the description remain, so callers get
// "Dinheiro" plus two characters.
TEST(NFeDANFEClass, PagamentoEmDinheiroTemDoisBrancos) {
  TVOZaNFeDANFCEClass d;
  pcnNFe::TpagCollectionItem p;
  p.tPag = fpDinheiro;
  EXPECT_EQ(d.ManterDescricaoPagamentos(p), QStringLiteral("Dinheiro  "));
}

// SetVOZaNFe accepts a QObject pointer, so the type is checked at run time. After the refusal the
// link must still be null, not half set.
TEST(NFeDANFEClass, SoAceitaOComponenteNFe) {
  TVOZaNFeDANFEClass d;
  QObject outro;
  try {
    d.SetVOZaNFe(&outro);
    FAIL() << "aceitou outro componente";
  } catch (const EVOZaNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("VOZaDANFE.NFE deve ser do tipo TVOZaNFe"));
  }
  EXPECT_EQ(d.VOZaNFe(), nullptr);
}

// Linking fills both ends, and linking to a second component must also clear the end held by the
// first.
TEST(NFeDANFEClass, LigacaoNosDoisSentidos) {
  TVOZaNFeDANFEClass d;
  {
    // Both components live in this inner block while the layout outlives them, which lets the last
    // check run after their destruction.
    auto nfe = std::make_unique<TVOZaNFe>();
    auto nfe2 = std::make_unique<TVOZaNFe>();
    d.SetVOZaNFe(nfe.get());
    EXPECT_EQ(nfe->DANFE(), &d);
    d.SetVOZaNFe(nfe2.get());
    EXPECT_EQ(nfe->DANFE(), nullptr);
    EXPECT_EQ(nfe2->DANFE(), &d);
    EXPECT_EQ(d.VOZaNFe(), nfe2.get());
  }
  // A destroyed component leaves no dangling link.
  EXPECT_EQ(d.VOZaNFe(), nullptr);
}

TEST(NFeDANFEClass, OperacaoNaoImplementadaDizONomeDaClasse) {
  TVOZaNFeDANFeRL d;
  try {
    d.ImprimirDANFEResumido(nullptr);
    FAIL() << "não levantou";
  } catch (const EVOZaNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirDANFEResumido não implementado em: TVOZaNFeDANFeRL"));
  }
  // The cancelled receipt clears the mark again when printing fails.
  EXPECT_THROW(d.ImprimirDANFECancelado(nullptr), EVOZaNFeException);
  // A mark left set would matter to the next print: the ESC/POS layout, for one, sends
  // ImprimirDANFE down the cancelled path while it is true.
  EXPECT_FALSE(d.Cancelada);
}

TEST(NFeDANFEClass, PercentualPersonalizadoSoComPtPersonalizado) {
  TVOZaNFeDANFEClass d;
  // The kind of percentage is not ptPersonalizado yet, so the 12 is ignored and the property still
  // reads 0.
  d.SetTributosPercentualPersonalizado(12);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  d.SetTributosPercentual(ptPersonalizado);
  d.SetTributosPercentualPersonalizado(12);
  // The custom percentage replaces the calculation: 1 of 10 would be 10 and 1 of 100 would be 1,
  // yet the result is 12.
  EXPECT_EQ(d.ManterVTribPerc(1, 10, 100), 12);
  // Changing to another kind also resets the stored custom percentage, so the 12 cannot come back
  // later.
  d.SetTributosPercentual(ptValorNF);
  EXPECT_EQ(d.TributosPercentualPersonalizado(), 0);
  // With ptValorNF the third argument is the base: 5 of 100 is 5, whereas 5 of 10 would be 50.
  EXPECT_EQ(d.ManterVTribPerc(5, 10, 100), 5);
}

}  // namespace
