// The NF-e writer's items: the ICMS group of every CST and CSOSN, the other
// item taxes, the product and its specific groups, the alerts of the items,
// and whole documents checked by the published schema and by xmlsec1.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/nfe/pcnNFeIni.h"
#include "dfe/nfe/pcnNFeRTXT.h"

#include "dfe/VOZaDFeSSL.h"
#include "dfe/nfe/testdata/NFeTeste.h"
#include "dfe/pcnAuxiliar.h"
#include "testsupport/Golden.h"
#include "testsupport/MaquinaDaLoja.h"
#include "testsupport/TestPki.h"
#include "testsupport/Valores.h"
#include "testsupport/XmlSec.h"
#include "voza/base/VOZaUtilTexto.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace {

using pcnNFe::TDetCollectionItem;
using pcnNFe::TICMS;
using testsupport::C;

// The text from the first opening of tag to the last closing of it.
QString Trecho(const QString& xml, const QString& tag) {
  // The tag must be closed at once or followed by a blank, so a longer name with the same
  // beginning does not match: asking for ICMS skips <ICMS00>, and asking for det finds <det
  // nItem="1"> but not <detExport>. The form without attributes is tried first.
  qsizetype i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
  if (i < 0) i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '));
  const QString fecha = QLatin1String("</") + tag + QLatin1Char('>');
  // Searching from the end makes repeated groups come back as one piece: two detExport in a row
  // are returned together, from the first opening to the second closing. With several items in the
  // document, the piece likewise runs up to the last item's closing tag.
  const qsizetype f = xml.lastIndexOf(fecha);
  // A missing opening or closing gives an empty string. The tables below count on this: an empty
  // expected text means that the group must not be in the XML at all.
  return i < 0 || f < 0 ? QString() : xml.mid(i, f + fecha.size() - i);
}

// Joins the alerts one per line, for the message shown when a generation that should succeed does
// not.
QString Alertas(const TNFeW& w) { return w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')); }

// Two digits of the current year: DI, RE and drawback numbers carry it.
QString AnoAtual() { return QString::number(QDate::currentDate().year() % 100).rightJustified(2, QLatin1Char('0')); }

// A drawback act of this year with its check digit (modulo 11, weights 2 to 9).
QString Drawback() {
  // The base has eight digits, two for the year and six fixed. With the year 18 it is 18123456,
  // and the sum from the right is 6*2 + 5*3 + 4*4 + 3*5 + 2*6 + 1*7 + 8*8 + 1*9 = 150.
  const QString base = AnoAtual() + QStringLiteral("123456");
  int soma = 0, peso = 2;
  for (qsizetype i = base.size() - 1; i >= 0; --i) {
    soma += (base[i].unicode() - '0') * peso;
    // The weight goes back to 2 after 9. Eight digits use the weights 2 to 9 exactly once, so the
    // return would only matter for a longer base.
    peso = peso == 9 ? 2 : peso + 1;
  }
  // For the sum 150 the remainder is 7 and the digit is 11 - 7 = 4, which gives 181234564.
  // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
  const int resto = soma % 11;
  return base + QString::number(resto < 2 ? 0 : 11 - resto);
}

// Products of each specific kind, shared by the group table and the whole documents.
void GLPComEncerrante(pcnNFe::TProd& p) {
  // Fills only the GLP share of the gas. The group table expects the other two shares to be
  // written as well, as 0.0000, while the petrol row there has none of the three.
  pcnNFe::TComb& c = p.comb;
  c.cProdANP = 210203001;
  c.descANP = QStringLiteral("GLP");
  c.pGLP = C("100");
  c.UFcons = QStringLiteral("PR");
  // The pump nozzle number goes with the meter readings: the petrol row of the table leaves it
  // unset and expects no encerrante. The readings come out with three decimals, 1000.5 as
  // 1000.500.
  c.encerrante.nBico = 3;
  c.encerrante.nTanque = 1;
  c.encerrante.vEncIni = C("1000.5");
  c.encerrante.vEncFin = C("1013");
}

void VeiculoNovo(pcnNFe::TProd& p) {
  // The kind of operation, the condition of the vehicle and the restriction are left at their
  // starting values, which the group table expects as 1, 1 and 0. A chassis of blanks only, in the
  // row after this one, writes no group.
  pcnNFe::TveicProd& v = p.veicProd;
  v.chassi = QStringLiteral("9BWZZZ377VT004251");
  v.cCor = QStringLiteral("0001");
  v.xCor = QStringLiteral("PRATA");
  // Power, weights, colour code and fuel are text, so leading zeros such as those of 0110 and 02
  // reach the XML unchanged.
  v.pot = QStringLiteral("0110");
  v.Cilin = QStringLiteral("1600");
  v.pesoL = QStringLiteral("1050");
  v.pesoB = QStringLiteral("1200");
  v.nSerie = QStringLiteral("123");
  v.tpComb = QStringLiteral("02");
  v.nMotor = QStringLiteral("AB123");
  v.CMT = QStringLiteral("1.5");
  v.dist = QStringLiteral("2450");
  v.anoMod = 2018;
  v.anoFab = 2018;
  v.tpPint = QStringLiteral("S");
  v.tpVeic = 6;
  v.espVeic = 1;
  v.VIN = QStringLiteral("N");
  v.cMod = QStringLiteral("123456");
  v.cCorDENATRAN = QStringLiteral("10");
  v.lota = 5;
}

void Medicamento(pcnNFe::TProd& p) {
  // The batch is filled in two places, here and in rastro. In 4.00 the expected med holds only the
  // ANVISA code and the price, and the batch with its quantity and dates stands in rastro, before
  // med.
  pcnNFe::TmedCollectionItem& m = p.med.New();
  m.cProdANVISA = QStringLiteral("1234567890123");
  m.nLote = QStringLiteral("L1");  // travels in rastro from 4.00
  m.vPMC = C("35.9");
  pcnNFe::TRastroCollectionItem& r = p.rastro.New();
  r.nLote = QStringLiteral("L1");
  r.qLote = C("10");
  // The time of day does not reach the XML: the group table expects 2018-01-02 and 2020-01-02
  // alone.
  r.dFab = QDateTime(QDate(2018, 1, 2), QTime(0, 0));
  r.dVal = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
}

void Arma(pcnNFe::TProd& p) {
  // New adds the entry to the list of the product and returns a reference to it, so whatever is
  // set here is already in the document. The restricted use value is written as 1.
  pcnNFe::TarmaCollectionItem& a = p.arma.New();
  a.tpArma = taUsoRestrito;
  a.nSerie = QStringLiteral("X1");
  a.nCano = QStringLiteral("C1");
  a.descr = QStringLiteral("Pistola .40");
}

void ImportacaoMaritima(pcnNFe::TProd& p) {
  // The declaration number is the current two-digit year plus ten digits, twelve in all. Being
  // computed at run time, it has to be computed in the same way in the expected text, which is why
  // the table calls the same helpers.
  const QString aa = AnoAtual();
  const QString drawback = Drawback();
  pcnNFe::TDICollectionItem& di = p.DI.New();
  // The means of transport and the form of intermediation are not set here. Their starting values
  // come out as 1 and 1, and with that transport the AFRMM value is written even at zero.
  di.nDi = aa + QStringLiteral("1234567890");
  di.dDi = QDateTime(QDate(2018, 6, 1), QTime(0, 0));
  di.xLocDesemb = QStringLiteral("Paranagua");
  di.UFDesemb = QStringLiteral("PR");
  di.dDesemb = QDateTime(QDate(2018, 6, 5), QTime(0, 0));
  di.cExportador = QStringLiteral("EXP-1");
  // The addition belongs to this declaration, not to the product, so it is created in the list
  // held by di and is written inside the DI group.
  pcnNFe::TAdiCollectionItem& a = di.adi.New();
  a.nAdicao = 1;
  a.nSeqAdi = 1;
  a.cFabricante = QStringLiteral("FAB-1");
  a.nDraw = drawback;
}

void Exportacao(pcnNFe::TProd& p) {
  const QString aa = AnoAtual();
  const QString drawback = Drawback();
  // The first entry has only a drawback act and the second only a registration, so the two halves
  // of the group are exercised apart: the first must come out without exportInd and the second
  // without nDraw.
  p.detExport.New().nDraw = drawback;
  pcnNFe::TdetExportCollectionItem& e = p.detExport.New();
  // The registration is also the current year plus ten digits, twelve in all.
  e.nRE = aa + QStringLiteral("1234567001");
  e.chNFe = kChave;
  e.qExport = C("2");
}

// Gives every test here the same time zone setting and a small document that is valid for the
// writer. The helpers are static, so free functions and table lambdas can call them without a
// fixture object. The setting is global to the process, so it is copied before the change and put
// back after each test.
class ItensNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy has to come before the mode is changed, or TearDown would put back tzPCN and the
    // later tests of the process would run with it.
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  // Google Test runs this also after a failed ASSERT in the test body, so an aborted test still
  // gives the global setting back.
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // The shared document without its reference, sold to a taxpayer, with
  // one item of rice taxed by CST 00.
  static TDetCollectionItem& Preencher(TNFe& n, double versao = 4.0) {
    // The shared document is filled first, because the lines below undo parts of it. The item is
    // added to n itself and the returned reference points into n.Det, so a caller can go on
    // changing that item in place.
    PreencherNFeTeste(n, versao);
    n.Ide.NFref.Clear();
    // A final consumer would make the writer leave out the retained substitution of CST 60, so the
    // tables start from a buyer that is not one.
    n.Ide.indFinal = cfNao;
    TDetCollectionItem& d = n.Det.New();
    pcnNFe::TProd& p = d.Prod;
    // The writer takes this number as it is and does not count the items itself, so whoever copies
    // an item must renumber the copy.
    p.nItem = 1;
    p.cProd = QStringLiteral("001");
    p.cEAN = QStringLiteral("SEM GTIN");
    p.xProd = QStringLiteral("Arroz tipo 1");
    p.NCM = QStringLiteral("10063021");
    // Given with its dot on purpose for the tests: the XML must have 5102, digits only.
    p.CFOP = QStringLiteral("5.102");
    p.uCom = QStringLiteral("UN");
    // Two units at 10.5 give the 21 of vProd. The amounts here are set by hand and have to agree
    // among themselves.
    p.qCom = Currency(2);
    p.vUnCom = 10.5;
    p.vProd = Currency(21);
    p.cEANTrib = QStringLiteral("SEM GTIN");
    p.uTrib = QStringLiteral("UN");
    p.qTrib = Currency(2);
    p.vUnTrib = 10.5;
    // The CST is not set: a new item starts at 00, which is why the plain item comes out as
    // ICMS00. This base mode is written as 3, and a case that wants no modBC has to reset it.
    d.Imposto.ICMS.modBC = dbiValorOperacao;
    // With 07, PIS and COFINS are written as PISNT and COFINSNT, which hold nothing but the CST,
    // so neither needs a base or a rate.
    d.Imposto.PIS.CST = pis07;
    d.Imposto.COFINS.CST = cof07;
    return d;
  }
  // That item of rice quantos times, numbered from 1.
  static void Itens(TNFe& n, int quantos) {
    for (int i = 0; i < quantos; ++i) {
      // A fresh document is filled on each pass only to copy its item; n gets nothing but the
      // items. The copy must stand by itself, since modelo is destroyed at the end of the pass.
      TNFe modelo;
      TDetCollectionItem& d = n.Det.New();
      d = Preencher(modelo);
      // Comes after the copy, which brings the number 1 of the model item with it. Numbering
      // starts at 1 whatever n.Det already holds, so the list should be empty on entry.
      d.Prod.nItem = i + 1;
    }
  }
  // A Simples Nacional issuer, one such item for each CSOSN, with ST and credit.
  static void ItensDoSimples(TNFe& n, std::initializer_list<TpcnCSOSNIcms> Membros) {
    // This regime makes the writer go by CSOSN instead of CST, so without it the codes set below
    // would have no effect on the group chosen.
    n.Emit.CRT = crtSimplesNacional;
    Itens(n, int(Membros.size()));
    int i = 0;
    for (const TpcnCSOSNIcms m : Membros) {
      // Items are taken by position from 0, which matches the members only because Itens has just
      // filled an empty list.
      TICMS& c = n.Det[i++].Imposto.ICMS;
      c.CSOSN = m;
      c.modBCST = dbisMargemValorAgregado;
      // The same values go into every item, though some groups, such as that of 102, do not write
      // them. The tax is 18% of 21 = 3.78, and the credit 2.5% of 21 = 0.525, rounded to 0.53.
      c.vBCST = C("21");
      c.pICMSST = C("18");
      c.vICMSST = C("3.78");
      c.pCredSN = C("2.5");
      c.vCredICMSSN = C("0.53");
    }
  }

 private:
  TTimeZoneConf antes_;
};

TEST_F(ItensNFe, ProdutoEItem) {
  TNFe n;
  TDetCollectionItem& d = Preencher(n);
  d.infAdProd = QStringLiteral("Safra 2018");
  // The writer keeps working on n rather than on a copy: the items added further down, after this
  // line, are expected in the second generation by the same w.
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  // The whole item is compared, so this fixes the order of the elements, the number of decimals
  // (four in quantities, ten in unit prices, two in amounts), the CFOP without its dot and the
  // zero values that CST 00 still writes.
  EXPECT_EQ(QStringLiteral("<det nItem=\"1\"><prod><cProd>001</cProd><cEAN>SEM GTIN</cEAN><xProd>Arroz tipo 1</xProd>"
                           "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>2.0000</qCom>"
                           "<vUnCom>10.5000000000</vUnCom><vProd>21.00</vProd><cEANTrib>SEM GTIN</cEANTrib>"
                           "<uTrib>UN</uTrib><qTrib>2.0000</qTrib><vUnTrib>10.5000000000</vUnTrib><indTot>1</indTot>"
                           "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
                           "<vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS></ICMS00></ICMS><PIS><PISNT>"
                           "<CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto>"
                           "<infAdProd>Safra 2018</infAdProd></det>"),
            Trecho(w.Gerador.ArquivoFormatoXML, QStringLiteral("det")));

  // nItem is the model's number, in list order.
  for (int numero : {3, 2}) {
    TDetCollectionItem& outro = n.Det.New();
    // The assignment copies the number 1 too, so the number is set only afterwards. The numbers go
    // in as 3 and then 2, out of order, so a writer that sorted or renumbered the items would be
    // caught.
    outro = n.Det[0];
    outro.Prod.nItem = numero;
  }
  ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
  const QString xml = w.Gerador.ArquivoFormatoXML;
  const qsizetype um = xml.indexOf(QStringLiteral("<det nItem=\"1\">"));
  const qsizetype tres = xml.indexOf(QStringLiteral("<det nItem=\"3\">"));
  const qsizetype dois = xml.indexOf(QStringLiteral("<det nItem=\"2\">"));
  // The chain also proves that all three items are there: a missing one would have the position
  // -1, which cannot be greater than um when um is at least 0.
  EXPECT_TRUE(um >= 0 && um < tres && tres < dois);
}

TEST_F(ItensNFe, ProdutoPorVersaoECampos) {
  struct Caso {
    const char* Nome;
    double Versao;
    // Runs after Preencher, so a case can override anything of the document or of its item. The
    // document is passed as well because the model, 55 or 65, changes how a product is written.
    std::function<void(TNFe&, pcnNFe::TProd&)> Preparar;
    QString Trecho;  // from <cProd> to the first element after vUnTrib
  };
  // The beginning shared by most of the fragments. As it ends right after NCM, whatever a case
  // adds to it must follow NCM directly, with nothing in between.
  const QString antesNCM = QStringLiteral("<cProd>001</cProd><cEAN>SEM GTIN</cEAN><xProd>Arroz tipo 1</xProd>"
                                          "<NCM>10063021</NCM>");
  const Caso casos[] = {
      {"CEST, escala e benefício em 4.00", 4.0,
       [](TNFe&, pcnNFe::TProd& p) {
         // The dots are dropped, so 17.034.00 is written as 1703400. The scale indicator and the
         // maker's CNPJ come right after CEST in the expected text, and NVE before it.
         p.CEST = QStringLiteral("17.034.00");
         p.indEscala = ieNaoRelevante;
         p.CNPJFab = QStringLiteral("11222333000181");
         p.cBenef = QStringLiteral("PR800001");
         p.NVE.New().NVE = QStringLiteral("AA0001");
       },
       antesNCM + QStringLiteral("<NVE>AA0001</NVE><CEST>1703400</CEST><indEscala>N</indEscala>"
                                 "<CNPJFab>11222333000181</CNPJFab><cBenef>PR800001</cBenef><CFOP>")},
      {"sem CEST em 4.00: benefício ainda", 4.0,
       [](TNFe&, pcnNFe::TProd& p) {
         // The scale and the maker are filled but the CEST is not, and both must disappear: the
         // expected text goes from NCM straight to the benefit code.
         p.indEscala = ieRelevante;
         p.CNPJFab = QStringLiteral("11222333000181");
         p.cBenef = QStringLiteral("PR800001");
       },
       antesNCM + QStringLiteral("<cBenef>PR800001</cBenef><CFOP>")},
      {"3.10: CEST só com dígitos, sem escala nem benefício", 3.1,
       [](TNFe&, pcnNFe::TProd& p) {
         p.CEST = QStringLiteral("1703400");
         // Both fields are filled to show that in 3.10 they are left out, although this product
         // has a CEST.
         p.indEscala = ieRelevante;
         p.cBenef = QStringLiteral("PR800001");
       },
       antesNCM + QStringLiteral("<CEST>1703400</CEST><CFOP>")},
      {"NFC-e em homologação: só o item 1 muda a descrição", 4.0,
       [](TNFe& n, pcnNFe::TProd&) { n.Ide.modelo = 65; },
       QStringLiteral("<cProd>001</cProd><cEAN>SEM GTIN</cEAN><xProd>NOTA FISCAL EMITIDA EM AMBIENTE DE "
                      "HOMOLOGACAO - SEM VALOR FISCAL</xProd><NCM>10063021</NCM><CFOP>")},
      {"NFC-e, item 2", 4.0,
       [](TNFe& n, pcnNFe::TProd& p) {
         n.Ide.modelo = 65;
         // Only the item number differs from the case before, and it is enough to keep the real
         // description: the fixed homologation text goes on item 1 alone.
         p.nItem = 2;
       },
       antesNCM + QStringLiteral("<CFOP>")},
      {"dez casas no preço e valores opcionais", 4.0,
       [](TNFe&, pcnNFe::TProd& p) {
         // Ten decimals are all kept, in the double that holds the price and in the text written
         // from it.
         p.vUnCom = 1.2345678901;
         p.vUnTrib = 1.2345678901;
         p.vFrete = C("1.5");
         p.vDesc = C("0.25");
         p.xPed = QStringLiteral("PED-9");
         // Only the digits are kept, so "it 12" is written as 12. The optional values left at
         // zero, such as insurance, have no element in the expected text.
         p.nItemPed = QStringLiteral("it 12");
       },
       QStringLiteral("<vUnTrib>1.2345678901</vUnTrib><vFrete>1.50</vFrete><vDesc>0.25</vDesc><indTot>1</indTot>"
                      "<xPed>PED-9</xPed><nItemPed>12</nItemPed></prod>")},
  };
  // Each case starts from a new document, so nothing set by one row reaches the next. The writer
  // is created after Preparar has finished changing the model.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    TDetCollectionItem& d = Preencher(n, c.Versao);
    c.Preparar(n, d.Prod);
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString xml = w.Gerador.ArquivoFormatoXML;
    // The fragment must appear as one unbroken piece, so an extra element in the middle of it
    // fails the case too. On failure the first 700 characters of the product are shown.
    EXPECT_TRUE(xml.contains(c.Trecho)) << xml.mid(xml.indexOf(QStringLiteral("<prod>")), 700).toStdString();
  }
}

TEST_F(ItensNFe, GrupoICMSPorCSTeCSOSN) {
  struct Caso {
    const char* Nome;
    std::function<void(TICMS&)> Preparar;
    QString Texto;  // inside <ICMS>
    // The defaults below describe the common row, layout 4.00 under the normal regime without the
    // forced tag, so a row names these values only when it departs from them.
    double Versao = 4.0;
    TpcnCRT CRT = crtRegimeNormal;
    TForcarGeracaoTag Forcar = fgtNunca;
  };
  // The tax of the operation itself: base, rate and amount. The amounts are not calculated by the
  // writer, so each row gives a set that already agrees, such as 100, 18 and 18.
  auto propria = [](TICMS& c, const char* vBC, const char* p, const char* v) {
    c.vBC = C(vBC);
    c.pICMS = C(p);
    c.vICMS = C(v);
  };
  // The substitution tax. The margin percentage is left out because some rows do not set it and
  // expect no pMVAST. The base mode used here is written as 4.
  auto st = [](TICMS& c, const char* vBCST, const char* p, const char* v) {
    c.modBCST = dbisMargemValorAgregado;
    c.vBCST = C(vBCST);
    c.pICMSST = C(p);
    c.vICMSST = C(v);
  };
  // Tax retained earlier in the chain: 18% of 50 = 9.
  auto retido = [](TICMS& c) {
    c.vBCSTRet = C("50");
    c.pST = C("18");
    c.vICMSSTRet = C("9");
  };
  // Stops inside the CST element, so each row goes on with its two digits and the closing tag, as
  // in 10</CST>.
  const QString cab = QStringLiteral("<orig>0</orig><CST>");
  const Caso casos[] = {
      {"00 com FCP",
       [&](TICMS& c) {
         // The FCP is 2% of the base 100 = 2, and both of its fields come after vICMS.
         propria(c, "100", "18", "18");
         c.pFCP = C("2");
         c.vFCP = C("2");
       },
       QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
                      "<vICMS>18.00</vICMS><pFCP>2.0000</pFCP><vFCP>2.00</vFCP></ICMS00>")},
      {"00 em 3.00: duas casas, sem FCP",
       [&](TICMS& c) {
         // In 3.00 the rate has two decimals, 18.00 against the 18.0000 of the later layouts. The
         // FCP value is filled only to show that this layout leaves it out.
         propria(c, "100", "18", "18");
         c.vFCP = C("2");
       },
       QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
                      "<vICMS>18.00</vICMS></ICMS00>"),
       3.0},
      {"10",
       [&](TICMS& c) {
         // The margin of 40% takes the base from 100 to 140. 18% of 140 is 25.20, and less the
         // 18.00 of the operation itself it leaves 7.20 of substitution tax.
         c.CST = cst10;
         propria(c, "100", "18", "18");
         st(c, "140", "18", "7.2");
         c.pMVAST = C("40");
       },
       QStringLiteral("<ICMS10>") + cab +
           QStringLiteral("10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>"
                          "<modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST>"
                          "<vICMSST>7.20</vICMSST></ICMS10>")},
      {"20 com desoneração",
       [&](TICMS& c) {
         // The reduction of 10% brings the base from 100 to 90, and 18% of that is 16.20. The 1.80
         // not charged is the relieved amount, written together with its reason.
         c.CST = cst20;
         c.pRedBC = C("10");
         propria(c, "90", "18", "16.2");
         c.vICMSDeson = C("1.8");
         c.motDesICMS = mdiOutros;
       },
       QStringLiteral("<ICMS20>") + cab +
           QStringLiteral("20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>90.00</vBC><pICMS>18.0000</pICMS>"
                          "<vICMS>16.20</vICMS><vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS></ICMS20>")},
      {"30 com FCP-ST",
       [&](TICMS& c) {
         // There is no tax of the operation itself here, so nothing is deducted: 18% of 140 =
         // 25.20 in full. The FCP on the substitution base is 2% of 140 = 2.80.
         c.CST = cst30;
         st(c, "140", "18", "25.2");
         c.vBCFCPST = C("140");
         c.pFCPST = C("2");
         c.vFCPST = C("2.8");
       },
       QStringLiteral("<ICMS30>") + cab +
           QStringLiteral("30</CST><modBCST>4</modBCST><vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST>"
                          "<vICMSST>25.20</vICMSST><vBCFCPST>140.00</vBCFCPST><pFCPST>2.0000</pFCPST>"
                          "<vFCPST>2.80</vFCPST></ICMS30>")},
      {"40 desonerado",
       [](TICMS& c) {
         // 40 and 41 share the ICMS40 element and differ in the CST inside it. The relief is
         // written only when it has a value: the 41 row has none and ends after the CST.
         c.CST = cst40;
         c.vICMSDeson = C("5");
         c.motDesICMS = mdiSuframa;
       },
       QStringLiteral("<ICMS40>") + cab +
           QStringLiteral("40</CST><vICMSDeson>5.00</vICMSDeson><motDesICMS>7</motDesICMS></ICMS40>")},
      {"41", [](TICMS& c) { c.CST = cst41; }, QStringLiteral("<ICMS40>") + cab + QStringLiteral("41</CST></ICMS40>")},
      {"40 em 2.00: vICMS e motivo de uma casa",
       [](TICMS& c) {
         // In 2.00 the amount goes in vICMS, not in vICMSDeson. The reason is not set by this row,
         // so its starting value is what comes out as 1.
         c.CST = cst40;
         c.vICMS = C("5");
       },
       QStringLiteral("<ICMS40>") + cab + QStringLiteral("40</CST><vICMS>5.00</vICMS><motDesICMS>1</motDesICMS></ICMS40>"),
       2.0},
      {"51 diferido",
       [&](TICMS& c) {
         // The whole tax is deferred: 18% of 100 = 18.00 is the tax of the operation, 100% of it
         // goes to vICMSDif, and the 0.00 left in vICMS is still written.
         c.CST = cst51;
         propria(c, "100", "18", "0");
         c.vICMSOp = C("18");
         c.pDif = C("100");
         c.vICMSDif = C("18");
       },
       QStringLiteral("<ICMS51>") + cab +
           QStringLiteral("51</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMSOp>18.00</vICMSOp>"
                          "<pDif>100.0000</pDif><vICMSDif>18.00</vICMSDif><vICMS>0.00</vICMS></ICMS51>")},
      {"51 sem alíquotas nem base modal",
       [](TICMS& c) {
         c.CST = cst51;
         // The base mode has to be reset because Preencher sets one. Without it and with no
         // values, CST 51 writes nothing but the origin and the CST, unlike CST 00, which writes
         // its zeros.
         c.modBC = dbiNenhum;
       },
       QStringLiteral("<ICMS51>") + cab + QStringLiteral("51</CST></ICMS51>")},
      {"60 retido",
       [&](TICMS& c) {
         c.CST = cst60;
         retido(c);
       },
       QStringLiteral("<ICMS60>") + cab +
           QStringLiteral("60</CST><vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST><vICMSSTRet>9.00</vICMSSTRet></ICMS60>")},
      {"60 com a rejeição 938 forçada",
       [&](TICMS& c) {
         // The same values as the row before. Only the option changes, and it adds vICMSSubstituto
         // at zero between pST and vICMSSTRet.
         c.CST = cst60;
         retido(c);
       },
       QStringLiteral("<ICMS60>") + cab +
           QStringLiteral("60</CST><vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto>"
                          "<vICMSSTRet>9.00</vICMSSTRet></ICMS60>"),
       4.0, crtRegimeNormal, fgtSempre},
      {"70",
       [&](TICMS& c) {
         // Base reduced to 90, tax 16.20. The substitution base is 90 plus 40% = 126, and 18% of
         // 126 less 16.20 gives 6.48. The margin is not set, so there is no pMVAST in the text.
         c.CST = cst70;
         c.pRedBC = C("10");
         propria(c, "90", "18", "16.2");
         st(c, "126", "18", "6.48");
       },
       QStringLiteral("<ICMS70>") + cab +
           QStringLiteral("70</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>90.00</vBC><pICMS>18.0000</pICMS>"
                          "<vICMS>16.20</vICMS><modBCST>4</modBCST><vBCST>126.00</vBCST><pICMSST>18.0000</pICMSST>"
                          "<vICMSST>6.48</vICMSST></ICMS70>")},
      {"90: MVA sempre com duas casas",
       [&](TICMS& c) {
         // Here the margin has two decimals, 30.00, while CST 10 writes it with four. 18% of 130
         // less 12 is 11.40. In the row after this one nothing is filled, and even the base mode
         // set by Preencher is left out.
         c.CST = cst90;
         propria(c, "100", "12", "12");
         st(c, "130", "18", "11.4");
         c.pMVAST = C("30");
       },
       QStringLiteral("<ICMS90>") + cab +
           QStringLiteral("90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.0000</pICMS><vICMS>12.00</vICMS>"
                          "<modBCST>4</modBCST><pMVAST>30.00</pMVAST><vBCST>130.00</vBCST><pICMSST>18.0000</pICMSST>"
                          "<vICMSST>11.40</vICMSST></ICMS90>")},
      {"90 zerado", [](TICMS& c) { c.CST = cst90; }, QStringLiteral("<ICMS90>") + cab + QStringLiteral("90</CST></ICMS90>")},
      {"Part 10",
       [&](TICMS& c) {
         // The value of the enumeration decides the element as well as the CST: cst10 gives ICMS10
         // and cstPart10 gives ICMSPart, both with 10 inside. The share of the own operation and
         // the UF close the group.
         c.CST = cstPart10;
         propria(c, "100", "12", "12");
         st(c, "130", "18", "11.4");
         c.pBCOp = C("100");
         c.UFST = QStringLiteral("SP");
       },
       QStringLiteral("<ICMSPart>") + cab +
           QStringLiteral("10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>12.0000</pICMS><vICMS>12.00</vICMS>"
                          "<modBCST>4</modBCST><vBCST>130.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>11.40</vICMSST>"
                          "<pBCOp>100.0000</pBCOp><UFST>SP</UFST></ICMSPart>")},
      {"ST de repasse (41)",
       [](TICMS& c) {
         // Also written with the CST 41, but in the ICMSST element, while the plain cst41 above
         // goes into ICMS40. The two extra values are those of the destination: 18% of 60 = 10.80.
         c.CST = cstRep41;
         c.vBCSTRet = C("50");
         c.vICMSSTRet = C("9");
         c.vBCSTDest = C("60");
         c.vICMSSTDest = C("10.8");
       },
       QStringLiteral("<ICMSST>") + cab +
           QStringLiteral("41</CST><vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet><vBCSTDest>60.00</vBCSTDest>"
                          "<vICMSSTDest>10.80</vICMSSTDest></ICMSST>")},
      {"repasse 60 em 3.10 é ICMS60",
       [](TICMS& c) {
         // In 3.10 this value falls back to the ICMS60 element, which then holds the destination
         // fields as well.
         c.CST = cstRep60;
         c.vBCSTRet = C("50");
         c.vICMSSTRet = C("9");
         c.vBCSTDest = C("60");
         c.vICMSSTDest = C("10.8");
       },
       QStringLiteral("<ICMS60>") + cab +
           QStringLiteral("60</CST><vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet><vBCSTDest>60.00</vBCSTDest>"
                          "<vICMSSTDest>10.80</vICMSSTDest></ICMS60>"),
       3.1},
      {"SN 101",
       [](TICMS& c) {
         // Only the rate and the value of the credit are written. In the rows after this one, 102
         // and 400 share the ICMSSN102 element and differ in the CSOSN inside it.
         c.CSOSN = csosn101;
         c.pCredSN = C("2.5");
         c.vCredICMSSN = C("0.53");
       },
       QStringLiteral("<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.5000</pCredSN>"
                      "<vCredICMSSN>0.53</vCredICMSSN></ICMSSN101>"),
       4.0, crtSimplesNacional},
      {"SN 102", [](TICMS& c) { c.CSOSN = csosn102; },
       QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>"), 4.0, crtSimplesNacional},
      {"SN 400", [](TICMS& c) { c.CSOSN = csosn400; },
       QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>"), 4.0, crtSimplesNacional},
      {"SN 201",
       [&](TICMS& c) {
         // Substitution and credit together, the credit after the substitution. The 202 row below
         // has the same substitution without margin or credit.
         c.CSOSN = csosn201;
         st(c, "140", "18", "7.2");
         c.pMVAST = C("40");
         c.pCredSN = C("2.5");
         c.vCredICMSSN = C("0.53");
       },
       QStringLiteral("<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.0000</pMVAST>"
                      "<vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><pCredSN>2.5000</pCredSN>"
                      "<vCredICMSSN>0.53</vCredICMSSN></ICMSSN201>"),
       4.0, crtSimplesNacional},
      {"SN 202",
       [&](TICMS& c) {
         c.CSOSN = csosn202;
         st(c, "140", "18", "7.2");
       },
       QStringLiteral("<ICMSSN202><orig>0</orig><CSOSN>202</CSOSN><modBCST>4</modBCST><vBCST>140.00</vBCST>"
                      "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST></ICMSSN202>"),
       4.0, crtSimplesNacional},
      {"SN 500",
       [&](TICMS& c) {
         // The counterpart of CST 60: the same three retained values, in the same order, under the
         // Simples Nacional element.
         c.CSOSN = csosn500;
         retido(c);
       },
       QStringLiteral("<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST>"
                      "<vICMSSTRet>9.00</vICMSSTRet></ICMSSN500>"),
       4.0, crtSimplesNacional},
      {"SN 900",
       [&](TICMS& c) {
         // The widest group: here it carries the tax of the operation and the credit, and leaves
         // out the substitution, which was not filled.
         c.CSOSN = csosn900;
         propria(c, "100", "12", "12");
         c.pCredSN = C("2.5");
         c.vCredICMSSN = C("0.53");
       },
       QStringLiteral("<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC>"
                      "<pICMS>12.0000</pICMS><vICMS>12.00</vICMS><pCredSN>2.5000</pCredSN>"
                      "<vCredICMSSN>0.53</vCredICMSSN></ICMSSN900>"),
       4.0, crtSimplesNacional},
      {"excesso de receita escreve o regime normal", [](TICMS& c) { c.CSOSN = csosn102; },
       QStringLiteral("<ICMS00>") + cab +
           QStringLiteral("00</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS><vICMS>0.00</vICMS></ICMS00>"),
       4.0, crtSimplesExcessoReceita},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    TDetCollectionItem& d = Preencher(n, c.Versao);
    // The regime chooses between CST and CSOSN. The last row shows it: it sets csosn102 but uses
    // crtSimplesExcessoReceita, and expects ICMS00 from the CST that the item still has.
    n.Emit.CRT = c.CRT;
    c.Preparar(d.Imposto.ICMS);
    TNFeW w(n);
    // Set before GerarXml, since the option has to be in place when the group is written.
    w.Opcoes.ForcarGerarTagRejeicao938 = c.Forcar;
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    // Compared whole, so an element too many fails as well as one missing. Trecho matches <ICMS>
    // exactly and therefore returns the outer group, not the one inside it.
    EXPECT_EQ(QStringLiteral("<ICMS>") + c.Texto + QStringLiteral("</ICMS>"),
              Trecho(w.Gerador.ArquivoFormatoXML, QStringLiteral("ICMS")));
  }

  // Retained substitution is left out for a final consumer and for an NFC-e.
  for (int consumidor = 0; consumidor < 2; ++consumidor) {
    // The same values as the "60 retido" row. The first pass makes the document an NFC-e and the
    // second a sale to a final consumer, each condition alone, and each must reduce the group to
    // origin and CST.
    TNFe n;
    TDetCollectionItem& d = Preencher(n);
    d.Imposto.ICMS.CST = cst60;
    retido(d.Imposto.ICMS);
    if (consumidor) n.Ide.indFinal = cfConsumidorFinal;
    else n.Ide.modelo = 65;
    TNFeW w(n);
    w.GerarXml();
    EXPECT_EQ(QStringLiteral("<ICMS><ICMS60><orig>0</orig><CST>60</CST></ICMS60></ICMS>"),
              Trecho(w.Gerador.ArquivoFormatoXML, QStringLiteral("ICMS")));
  }
}

TEST_F(ItensNFe, OutrosTributosDoItem) {
  struct Caso {
    const char* Nome;
    std::function<void(TNFe&, TDetCollectionItem&)> Preparar;
    // The element cut out of the XML for comparison. Most rows name one tax; the service row takes
    // the whole imposto, because it also has to show that there is no ICMS.
    const char* Grupo;
    QString Texto;  // empty: the group is not written
  };
  // In the II rows the CFOP decides: 3102 writes the group with all its zeros, and the 5.102 of
  // the basic item writes none. For PISST, a value without base or rate is not enough to write the
  // group.
  const Caso casos[] = {
      {"IPI por alíquota",
       [](TNFe&, TDetCollectionItem& d) {
         // The framing code is not set here, yet the text has 999. In the row after this one, a
         // code that was set, 101, is written and is enough to bring out the group with its zeros.
         d.Imposto.IPI.CST = ipi50;
         d.Imposto.IPI.vBC = C("100");
         d.Imposto.IPI.pIPI = C("10");
         d.Imposto.IPI.vIPI = C("10");
       },
       "IPI",
       QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI>"
                      "<vIPI>10.00</vIPI></IPITrib></IPI>")},
      {"IPI 00 só com enquadramento",
       [](TNFe&, TDetCollectionItem& d) { d.Imposto.IPI.cEnq = QStringLiteral("101"); }, "IPI",
       QStringLiteral("<IPI><cEnq>101</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI>"
                      "<vIPI>0.00</vIPI></IPITrib></IPI>")},
      {"IPI 00 zerado", [](TNFe&, TDetCollectionItem&) {}, "IPI", QString()},
      {"IPI não tributado",
       [](TNFe&, TDetCollectionItem& d) { d.Imposto.IPI.CST = ipi53; }, "IPI",
       QStringLiteral("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>")},
      {"NFC-e sem IPI",
       [](TNFe& n, TDetCollectionItem& d) {
         // The IPI is filled with a taxed CST and a value, so the only thing that can keep it out
         // is the model of the document.
         n.Ide.modelo = 65;
         d.Imposto.IPI.CST = ipi50;
         d.Imposto.IPI.vIPI = C("10");
       },
       "IPI", QString()},
      {"II de importação sem valores",
       [](TNFe&, TDetCollectionItem& d) { d.Prod.CFOP = QStringLiteral("3102"); }, "II",
       QStringLiteral("<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>")},
      {"sem II fora da importação", [](TNFe&, TDetCollectionItem&) {}, "II", QString()},
      {"PIS por alíquota",
       [](TNFe&, TDetCollectionItem& d) {
         d.Imposto.PIS.CST = pis01;
         d.Imposto.PIS.vBC = C("100");
         d.Imposto.PIS.pPIS = C("1.65");
         d.Imposto.PIS.vPIS = C("1.65");
       },
       "PIS",
       QStringLiteral("<PIS><PISAliq><CST>01</CST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISAliq></PIS>")},
      {"PIS por quantidade",
       [](TNFe&, TDetCollectionItem& d) {
         // The tax by quantity: 10 units at 0.5 = 5. The CST leads to PISQtde, with quantity and
         // value per unit in place of base and rate.
         d.Imposto.PIS.CST = pis03;
         d.Imposto.PIS.qBCProd = C("10");
         d.Imposto.PIS.vAliqProd = C("0.5");
         d.Imposto.PIS.vPIS = C("5");
       },
       "PIS",
       QStringLiteral("<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd>"
                      "<vPIS>5.00</vPIS></PISQtde></PIS>")},
      {"PIS outras zerado", [](TNFe&, TDetCollectionItem& d) { d.Imposto.PIS.CST = pis99; }, "PIS",
       QStringLiteral("<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>")},
      {"NFC-e com PIS 01 zerado",
       [](TNFe& n, TDetCollectionItem& d) {
         // In an NFC-e a PIS 01 with nothing to collect is left out. The row after this one keeps
         // the group for CST 07, so the model alone does not remove it.
         n.Ide.modelo = 65;
         d.Imposto.PIS.CST = pis01;
       },
       "PIS", QString()},
      {"NFC-e com PIS 07", [](TNFe& n, TDetCollectionItem&) { n.Ide.modelo = 65; }, "PIS",
       QStringLiteral("<PIS><PISNT><CST>07</CST></PISNT></PIS>")},
      {"COFINS por alíquota",
       [](TNFe&, TDetCollectionItem& d) {
         d.Imposto.COFINS.CST = cof01;
         d.Imposto.COFINS.vBC = C("100");
         d.Imposto.COFINS.pCOFINS = C("7.6");
         d.Imposto.COFINS.vCOFINS = C("7.6");
       },
       "COFINS",
       QStringLiteral("<COFINS><COFINSAliq><CST>01</CST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS>"
                      "<vCOFINS>7.60</vCOFINS></COFINSAliq></COFINS>")},
      {"PISST só com o valor", [](TNFe&, TDetCollectionItem& d) { d.Imposto.PISST.vPIS = C("1"); }, "PISST", QString()},
      {"COFINSST por alíquota",
       [](TNFe&, TDetCollectionItem& d) {
         d.Imposto.COFINSST.vBC = C("100");
         d.Imposto.COFINSST.pCOFINS = C("7.6");
         d.Imposto.COFINSST.vCOFINS = C("7.6");
       },
       "COFINSST",
       QStringLiteral("<COFINSST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS></COFINSST>")},
      {"serviço: ISSQN e nada de ICMS",
       [](TNFe&, TDetCollectionItem& d) {
         // A filled ISSQN takes the place of the ICMS, although the item still has its CST 00, and
         // comes before PIS and COFINS. The dot of the service code is kept in 4.00, and indISS,
         // not set here, comes out as 1.
         pcnNFe::TISSQN& s = d.Imposto.ISSQN;
         s.vBC = C("100");
         s.vAliq = C("5");
         s.vISSQN = C("5");
         s.cMunFG = 4106902;
         s.cListServ = QStringLiteral("14.01");
         s.indIncentivo = iiNao;
       },
       "imposto",
       QStringLiteral("<imposto><ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN>"
                      "<cMunFG>4106902</cMunFG><cListServ>14.01</cListServ><indISS>1</indISS>"
                      "<indIncentivo>2</indIncentivo></ISSQN><PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT>"
                      "<CST>07</CST></COFINSNT></COFINS></imposto>")},
      {"partilha do ICMS para o consumidor de outra UF",
       [](TNFe&, TDetCollectionItem& d) {
         // The difference between the rates is 18 - 12 = 6%, which on 100 gives 6, all of it for
         // the destination state since its part is 100%. The issuer's share is still written as
         // 0.00, and the interstate rate has only two decimals.
         pcnNFe::TICMSUFDest& u = d.Imposto.ICMSUFDest;
         u.vBCUFDest = C("100");
         u.vBCFCPUFDest = C("100");
         u.pFCPUFDest = C("2");
         u.pICMSUFDest = C("18");
         u.pICMSInter = C("12");
         u.pICMSInterPart = C("100");
         u.vFCPUFDest = C("2");
         u.vICMSUFDest = C("6");
       },
       "ICMSUFDest",
       QStringLiteral("<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest>"
                      "<pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter>"
                      "<pICMSInterPart>100.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest>"
                      "<vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>")},
      {"devolução",
       [](TNFe&, TDetCollectionItem& d) {
         // The returned IPI goes inside impostoDevol, in an IPI element of its own, so it is
         // checked through the outer group.
         d.pDevol = C("50");
         d.vIPIDevol = C("5");
       },
       "impostoDevol",
       QStringLiteral("<impostoDevol><pDevol>50.00</pDevol><IPI><vIPIDevol>5.00</vIPIDevol></IPI></impostoDevol>")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    TDetCollectionItem& d = Preencher(n);
    c.Preparar(n, d);
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    // For the rows without text both sides are empty strings, which passes only when the group is
    // nowhere in the document.
    EXPECT_EQ(c.Texto, Trecho(w.Gerador.ArquivoFormatoXML, QLatin1String(c.Grupo)));
  }

  // The IPI default code stays in the model.
  TNFe n;
  Preencher(n).Imposto.IPI.CST = ipi53;
  TNFeW w(n);
  w.GerarXml();
  EXPECT_EQ(QStringLiteral("999"), n.Det[0].Imposto.IPI.cEnq);
}

TEST_F(ItensNFe, GruposDeProdutosEspecificos) {
  struct Caso {
    const char* Nome;
    std::function<void(pcnNFe::TProd&)> Preparar;
    const char* Grupo;
    QString Texto;
    double Versao = 4.0;
  };
  // Taken once for the expected texts. The helpers that fill the products compute the same values
  // again, so both sides carry the year in which the test runs.
  const QString aa = AnoAtual();
  const QString drawback = Drawback();
  const Caso casos[] = {
      {"GLP com encerrante",
       GLPComEncerrante,
       "comb",
       QStringLiteral("<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP><pGLP>100.00</pGLP>"
                      "<pGNn>0.0000</pGNn><pGNi>0.0000</pGNi><UFCons>PR</UFCons><encerrante><nBico>3</nBico>"
                      "<nTanque>1</nTanque><vEncIni>1000.500</vEncIni><vEncFin>1013.000</vEncFin></encerrante></comb>")},
      {"gasolina com CIDE, sem bico",
       [](pcnNFe::TProd& p) {
         // No nozzle number is set, so the meter readings are left out, while the CIDE is written:
         // 40 litres at 0.1 = 4. In the row after this one a UF without a product code writes no
         // comb at all.
         pcnNFe::TComb& c = p.comb;
         c.cProdANP = 320102001;
         c.descANP = QStringLiteral("GASOLINA C COMUM");
         c.UFcons = QStringLiteral("PR");
         c.qTemp = C("40");
         c.CIDE.qBCProd = C("40");
         c.CIDE.vAliqProd = C("0.1");
         c.CIDE.vCIDE = C("4");
       },
       "comb",
       QStringLiteral("<comb><cProdANP>320102001</cProdANP><descANP>GASOLINA C COMUM</descANP><qTemp>40.0000</qTemp>"
                      "<UFCons>PR</UFCons><CIDE><qBCProd>40.0000</qBCProd><vAliqProd>0.1000</vAliqProd>"
                      "<vCIDE>4.00</vCIDE></CIDE></comb>")},
      {"combustível sem código ANP", [](pcnNFe::TProd& p) { p.comb.UFcons = QStringLiteral("PR"); }, "comb", QString()},
      {"combustível de 1.10 com ICMS: a forma antiga",
       [](pcnNFe::TProd& p) {
         // The old layout has the ICMS inside the fuel group. The substitution values of ICMSComb
         // are not filled and still appear as 0.00.
         p.comb.cProdANP = 320102001;
         p.comb.ICMS.vBCICMS = C("100");
         p.comb.ICMS.vICMS = C("25");
       },
       "comb",
       QStringLiteral("<comb><cProdANP>320102001</cProdANP><ICMSComb><vBCICMS>100.00</vBCICMS><vICMS>25.00</vICMS>"
                      "<vBCICMSST>0.00</vBCICMSST><vICMSST>0.00</vICMSST></ICMSComb></comb>"),
       1.1},
      {"veículo novo",
       VeiculoNovo,
       "veicProd",
       QStringLiteral("<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>0001</cCor><xCor>PRATA</xCor>"
                      "<pot>0110</pot><cilin>1600</cilin><pesoL>1050</pesoL><pesoB>1200</pesoB><nSerie>123</nSerie>"
                      "<tpComb>02</tpComb><nMotor>AB123</nMotor><CMT>1.5</CMT><dist>2450</dist><anoMod>2018</anoMod>"
                      "<anoFab>2018</anoFab><tpPint>S</tpPint><tpVeic>6</tpVeic><espVeic>1</espVeic><VIN>N</VIN>"
                      "<condVeic>1</condVeic><cMod>123456</cMod><cCorDENATRAN>10</cCorDENATRAN><lota>5</lota>"
                      "<tpRest>0</tpRest></veicProd>")},
      {"chassi em branco", [](pcnNFe::TProd& p) { p.veicProd.chassi = QStringLiteral("   "); }, "veicProd", QString()},
      {"medicamento de 4.00 com o lote em rastro",
       Medicamento,
       "prod",
       QStringLiteral("<indTot>1</indTot><rastro><nLote>L1</nLote><qLote>10.000</qLote><dFab>2018-01-02</dFab>"
                      "<dVal>2020-01-02</dVal></rastro><med><cProdANVISA>1234567890123</cProdANVISA>"
                      "<vPMC>35.90</vPMC></med></prod>")},
      {"medicamento de 3.10, sem rastro",
       [](pcnNFe::TProd& p) {
         // In 3.10 the batch, its quantity and its dates belong to the medicine itself. The rastro
         // entry added at the end is there to show that this layout ignores it.
         pcnNFe::TmedCollectionItem& m = p.med.New();
         m.nLote = QStringLiteral("L1");
         m.qLote = C("10");
         m.dFab = QDateTime(QDate(2018, 1, 2), QTime(0, 0));
         m.dVal = QDateTime(QDate(2020, 1, 2), QTime(0, 0));
         m.vPMC = C("35.9");
         p.rastro.New().nLote = QStringLiteral("L1");
       },
       "prod",
       QStringLiteral("<indTot>1</indTot><med><nLote>L1</nLote><qLote>10.000</qLote><dFab>2018-01-02</dFab>"
                      "<dVal>2020-01-02</dVal><vPMC>35.90</vPMC></med></prod>"),
       3.1},
      {"arma",
       Arma,
       "arma",
       QStringLiteral("<arma><tpArma>1</tpArma><nSerie>X1</nSerie><nCano>C1</nCano><descr>Pistola .40</descr></arma>")},
      {"importação marítima: AFRMM mesmo zerado",
       ImportacaoMaritima,
       "DI",
       QStringLiteral("<DI><nDI>") + aa +
           QStringLiteral("1234567890</nDI><dDI>2018-06-01</dDI><xLocDesemb>Paranagua</xLocDesemb>"
                          "<UFDesemb>PR</UFDesemb><dDesemb>2018-06-05</dDesemb><tpViaTransp>1</tpViaTransp>"
                          "<vAFRMM>0.00</vAFRMM><tpIntermedio>1</tpIntermedio><cExportador>EXP-1</cExportador>"
                          "<adi><nAdicao>1</nAdicao><nSeqAdic>1</nSeqAdic><cFabricante>FAB-1</cFabricante><nDraw>") +
           drawback + QStringLiteral("</nDraw></adi></DI>")},
      {"importação aérea sem AFRMM",
       [aa](pcnNFe::TProd& p) {
         // By air there is no vAFRMM. The import on behalf of another company is written as 2, and
         // brings the CNPJ and the UF of that company between tpIntermedio and the exporter.
         pcnNFe::TDICollectionItem& di = p.DI.New();
         di.nDi = aa + QStringLiteral("1234567890");
         di.dDi = QDateTime(QDate(2018, 6, 1), QTime(0, 0));
         di.xLocDesemb = QStringLiteral("Curitiba");
         di.UFDesemb = QStringLiteral("PR");
         di.dDesemb = QDateTime(QDate(2018, 6, 5), QTime(0, 0));
         di.tpViaTransp = tvAerea;
         di.tpIntermedio = tiContaOrdem;
         di.CNPJ = QStringLiteral("11222333000181");
         di.UFTerceiro = QStringLiteral("SC");
         di.cExportador = QStringLiteral("EXP-1");
       },
       "DI",
       QStringLiteral("<DI><nDI>") + aa +
           QStringLiteral("1234567890</nDI><dDI>2018-06-01</dDI><xLocDesemb>Curitiba</xLocDesemb>"
                          "<UFDesemb>PR</UFDesemb><dDesemb>2018-06-05</dDesemb><tpViaTransp>4</tpViaTransp>"
                          "<tpIntermedio>2</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"
                          "<cExportador>EXP-1</cExportador></DI>")},
      {"exportação: só drawback, e com registro",
       Exportacao,
       "detExport",
       QStringLiteral("<detExport><nDraw>") + drawback +
           QStringLiteral("</nDraw></detExport><detExport><exportInd><nRE>") + aa +
           QStringLiteral("1234567001</nRE><chNFe>") + kChave +
           QStringLiteral("</chNFe><qExport>2.0000</qExport></exportInd></detExport>")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    TDetCollectionItem& d = Preencher(n, c.Versao);
    c.Preparar(d.Prod);
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString trecho = Trecho(w.Gerador.ArquivoFormatoXML, QLatin1String(c.Grupo));
    // The prod element also has all the common fields, which other tests check, so for the
    // medicines only its end is compared, from indTot onwards. This shows both the order of rastro
    // and med and that nothing follows them.
    if (QLatin1String(c.Grupo) == QLatin1String("prod"))
      EXPECT_TRUE(trecho.endsWith(c.Texto)) << trecho.toStdString();
    else
      EXPECT_EQ(c.Texto, trecho);
  }
}

TEST_F(ItensNFe, AlertasDosItens) {
  struct Caso {
    const char* Nome;
    std::function<void(TNFe&, TDetCollectionItem&)> Preparar;
    // Compared as a whole list, so the number and the order of the alerts count, and any alert
    // beyond these fails the case.
    QStringList Esperados;
    double Versao = 4.0;
  };
  // The path of the open elements at the moment of the alert, which begins every message raised
  // inside an item. The alert about the number of items is raised outside it and has no such path.
  const QString det = QStringLiteral("TAG:<det nItem=\"1\">");
  const Caso casos[] = {
      {"991 itens",
       [](TNFe& n, TDetCollectionItem& d) {
         // Together with the item of Preencher this makes 991, one more than the 990 allowed.
         for (int i = 2; i <= 991; ++i) {
           TDetCollectionItem& novo = n.Det.New();
           // Reads d after the list has grown, so it counts on a reference to an item staying
           // valid when New adds others.
           novo = d;
           novo.Prod.nItem = i;
         }
       },
       {QStringLiteral("TAG: ID:H02/nItem(Numero do item) - Número de ocorrências maior que o máximo permitido - "
                       "Máximo 990.")}},
      {"IPI nas duas formas",
       [](TNFe&, TDetCollectionItem& d) {
         d.Imposto.IPI.CST = ipi50;
         // The value that a run leaves in the model by default. Setting it beforehand keeps the
         // comparison of the items before and after the run equal.
         d.Imposto.IPI.cEnq = QStringLiteral("999");
         d.Imposto.IPI.pIPI = C("10");
         d.Imposto.IPI.qUnid = C("5");
         d.Imposto.IPI.vUnid = C("2");
       },
       {det + QStringLiteral("<imposto><IPI> ID:O07/IPITrib(IPI Tributável) - As TAG <vBC> e <pIPI> não podem ser "
                             "informadas em conjunto com as TAG <qUnid> e <vUnid>.")}},
      {"PISST e COFINSST nas duas formas",
       [](TNFe&, TDetCollectionItem& d) {
         // One field of each form is enough to raise the conflict: rate with quantity in PISST,
         // base with value per unit in COFINSST. Neither pair is complete.
         d.Imposto.PISST.pPis = C("1");
         d.Imposto.PISST.qBCProd = C("1");
         d.Imposto.COFINSST.vBC = C("1");
         d.Imposto.COFINSST.vAliqProd = C("1");
       },
       {det + QStringLiteral("<imposto> ID:R01/PISST(Grupo PIS outras operações) - As TAG <vBC> e <pPIS> não podem "
                             "ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>."),
        det + QStringLiteral("<imposto> ID:T01/COFINSST(Grupo de COFINS Substituição Tributária) - As TAG <vBC> e "
                             "<pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>.")}},
      {"ANVISA de seis caracteres e dois medicamentos",
       [](TNFe&, TDetCollectionItem& d) {
         // Both codes have six characters, but only the first gives an alert: the word ISENTO is
         // accepted. The second entry also goes over the limit of one medicine per item, which is
         // the other alert.
         d.Prod.med.New().cProdANVISA = QStringLiteral("123456");
         d.Prod.med.New().cProdANVISA = QStringLiteral("ISENTO");
       },
       {det + QStringLiteral("<prod><med> ID:K01a/cProdANVISA(Código de Produto da ANVISA) - Valor inválido.."),
        det + QStringLiteral("<prod> ID:K01/med(Numero do item) - Número de ocorrências maior que o máximo "
                             "permitido - Máximo 1.")}},
      {"GTIN, NVE e RECOPI inválidos",
       [](TNFe&, TDetCollectionItem& d) {
         // The alerts follow the order of writing, not the order in which the fields are set here,
         // so NVE comes before cEANTrib. The text about the GTIN is the one ValidarGTIN itself
         // returns, with a full stop added.
         d.Prod.cEANTrib = QStringLiteral("7891234567890");
         d.Prod.NVE.New().NVE = QStringLiteral("A00001");
         d.Prod.nRECOPI = QStringLiteral("12345678901234567890");
       },
       {det + QStringLiteral("<prod> ID:I05a/NVE(Nomenclatura de Valor Aduaneiro e Estatística) - Conteúdo inválido."),
        det + QStringLiteral("<prod> ID:I12/cEANTrib(Código de Barra do Item Tributação) - ") +
            ValidarGTIN(QStringLiteral("7891234567890")) + QLatin1Char('.'),
        det + QStringLiteral("<prod> ID:L109/nRECOPI(Número do RECOPI) - Conteúdo inválido.")}},
      {"DI, UF de desembaraço, RE e chave de exportação",
       [](TNFe&, TDetCollectionItem& d) {
         pcnNFe::TDICollectionItem& di = d.Prod.DI.New();
         di.nDi = QStringLiteral("0012345678");
         di.dDi = QDateTime(QDate(2018, 6, 1), QTime(0, 0));
         di.xLocDesemb = QStringLiteral("Porto");
         di.UFDesemb = QStringLiteral("XX");
         // Released on the date of the declaration itself, which is accepted: neither date is
         // among the expected alerts.
         di.dDesemb = di.dDi;
         di.tpViaTransp = tvAerea;
         di.cExportador = QStringLiteral("E");
         pcnNFe::TdetExportCollectionItem& e = d.Prod.detExport.New();
         e.nRE = QStringLiteral("000000000000");
         // Keeps the first 43 digits and puts 0 in the place of the check digit, so the case needs
         // kChave to end in another digit.
         e.chNFe = kChave.left(43) + QLatin1Char('0');
       },
       {det + QStringLiteral("<prod><DI> ID:I19/nDI(Numero do Documento de Importação DI/DSI/DA) - Conteúdo inválido."),
        det + QStringLiteral("<prod><DI> ID:I22/UFDesemb(Sigla da UF onde ocorreu o Desembaraço Aduaneiro) - "
                             "Conteúdo inválido."),
        det + QStringLiteral("<prod><detExport><exportInd> ID:I53/nRE(Número do Registro de Exportação) - Conteúdo "
                             "inválido."),
        det + QStringLiteral("<prod><detExport><exportInd> ID:I54/chNFe(Chave de acesso das NF-e referenciadas) - "
                             "Conteúdo inválido.")}},
      {"UF de consumo inválida",
       [](TNFe&, TDetCollectionItem& d) {
         d.Prod.comb.cProdANP = 320102001;
         d.Prod.comb.descANP = QStringLiteral("GASOLINA");
         d.Prod.comb.UFcons = QStringLiteral("ZZ");
       },
       {det + QStringLiteral("<prod><comb> ID:L120/UFcons(Sigla da UF de consumo) - Conteúdo inválido.")}},
      {"ISSQN sem município",
       [](TNFe&, TDetCollectionItem& d) {
         // The municipality is not set, and that is the only alert: the service code 14.01, with
         // its dot, is accepted in 4.00.
         d.Imposto.ISSQN.vBC = C("10");
         d.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
       },
       {det + QStringLiteral("<imposto><ISSQN> ID:U05/cMunFG(Código do Município FG) - Conteúdo inválido.")}},
      {"2.00: motivo de desoneração de duas casas",
       [](TNFe&, TDetCollectionItem& d) {
         d.Imposto.ICMS.CST = cst40;
         d.Imposto.ICMS.vICMS = C("5");
         // This reason is written as 10, with two digits, and in 2.00 the field takes one. The
         // alert shows in brackets the text that did not fit.
         d.Imposto.ICMS.motDesICMS = mdiDeficienteCondutor;
       },
       {det + QStringLiteral("<imposto><ICMS><ICMS40> ID:N28/motDesICMS(Motivo da desoneração do ICMS) - Tamanho "
                             "maior que o máximo permitido [10].")},
       2.0},
      {"2.00: item da lista de serviços com cinco caracteres",
       [](TNFe&, TDetCollectionItem& d) {
         // The same five characters that 4.00 accepts are too long for the field in 2.00, so the
         // limit depends on the layout.
         d.Imposto.ISSQN.cSitTrib = ISSQNcSitTribNORMAL;
         d.Imposto.ISSQN.vBC = C("10");
         d.Imposto.ISSQN.cMunFG = 4106902;
         d.Imposto.ISSQN.cListServ = QStringLiteral("14.01");
       },
       {det + QStringLiteral("<imposto><ISSQN> ID:U06/cListServ(Lista Prestação de Serviços) - Tamanho maior que o "
                             "máximo permitido [14.01].")},
       2.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    TDetCollectionItem& d = Preencher(n, c.Versao);
    c.Preparar(n, d);
    // The copy is taken after Preparar and before the writer exists, so any difference found later
    // comes from the generation itself.
    TNFe antes;
    antes.Assign(n);
    TNFeW w(n);
    // Any alert makes the result false, but the text is still produced, which the counting of the
    // items below depends on.
    EXPECT_FALSE(w.GerarXml());
    EXPECT_EQ(c.Esperados, w.Gerador.ListaDeAlertas);
    // Every item is still written and the model keeps what it held.
    EXPECT_EQ(n.Det.Count(), w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<det nItem=")));
    EXPECT_TRUE(antes.Det == n.Det);
  }
}

TEST_F(ItensNFe, DocumentosInteirosIguaisAosArquivosDeReferencia) {
  // One technical contact shared by both documents, which copy it into their own infRespTec.
  pcnNFe::TinfRespTec resp;
  resp.CNPJ = QStringLiteral("11222333000181");
  resp.xContato = QStringLiteral("Fulano de Tal");
  resp.email = QStringLiteral("fulano@tarv.com.br");
  resp.fone = QStringLiteral("4133334444");

  // An NFC-e without buyer, in homologation, with its QR code.
  {
    TNFe n;
    TDetCollectionItem& d = Preencher(n);
    n.Ide.modelo = 65;
    n.Ide.tpImp = tiNFCe;
    n.Ide.indFinal = cfConsumidorFinal;
    // Assigning a new object clears every field of the buyer at once, so nothing of the buyer from
    // the shared document is left behind.
    n.Dest = pcnNFe::TDest();
    // 18% of 21 = 3.78. The totals below repeat these figures by hand, since nothing in the test
    // adds up the items.
    d.Imposto.ICMS.vBC = C("21");
    d.Imposto.ICMS.pICMS = C("18");
    d.Imposto.ICMS.vICMS = C("3.78");
    pcnNFe::TICMSTot& t = n.Total.ICMSTot;
    t.vBC = C("21");
    t.vICMS = C("3.78");
    t.vProd = C("21");
    t.vNF = C("21");
    n.Transp.modFrete = mfSemFrete;
    n.pag.New().vPag = C("21");
    n.infRespTec = resp;
    n.infNFeSupl.qrCode = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/qrcode?p=41180678393592000146658900000006041028190690"
                                         "|2|2|1|3A5F2B6C1D9E8F7A6B5C4D3E2F1A0B9C8D7E6F5A");
    n.infNFeSupl.urlChave = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta");
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    // The reference file is compared as UTF-8 bytes, so any change in the writer's output, down to
    // one decimal, shows up here and calls for a conscious update of the file.
    EXPECT_GOLDEN(QStringLiteral("nfce-homologacao.xml"), w.Gerador.ArquivoFormatoXML.toUtf8());
  }

  // An NF-e to another UF: rice, and beer with tax substitution and IPI.
  {
    TNFe n;
    Preencher(n);
    // Preencher has removed the references of the shared document, so this one is the only
    // reference in the file.
    n.Ide.NFref.New().refNFe = kChave;
    n.Ide.idDest = doInterestadual;
    n.Det[0].Imposto.ICMS.vBC = C("21");
    n.Det[0].Imposto.ICMS.pICMS = C("18");
    n.Det[0].Imposto.ICMS.vICMS = C("3.78");
    // This item starts empty, not as a copy of the rice, so every field it needs is set below, the
    // number included.
    TDetCollectionItem& d = n.Det.New();
    pcnNFe::TProd& p = d.Prod;
    p.nItem = 2;
    p.cProd = QStringLiteral("002");
    p.cEAN = QStringLiteral("7891000315507");
    p.xProd = QStringLiteral("Cerveja lata 350ml");
    p.NCM = QStringLiteral("22030000");
    p.CEST = QStringLiteral("03.021.00");
    p.CFOP = QStringLiteral("5405");
    p.uCom = QStringLiteral("CX");
    p.qCom = C("1");
    p.vUnCom = 48;
    p.vProd = C("48");
    p.cEANTrib = QStringLiteral("7891000315507");
    p.uTrib = QStringLiteral("UN");
    // One box at 48 is twelve cans at 4, so the commercial and the taxable units differ while both
    // give the 48 of vProd.
    p.qTrib = C("12");
    p.vUnTrib = 4;
    d.infAdProd = QStringLiteral("Caixa com 12");
    pcnNFe::TImposto& imp = d.Imposto;
    imp.vTotTrib = C("15.6");
    imp.ICMS.CST = cst10;
    imp.ICMS.modBC = dbiValorOperacao;
    imp.ICMS.vBC = C("48");
    imp.ICMS.pICMS = C("18");
    imp.ICMS.vICMS = C("8.64");
    imp.ICMS.modBCST = dbisMargemValorAgregado;
    imp.ICMS.pMVAST = C("40");
    // 48 plus the margin of 40% = 67.20. 18% of that is 12.096, and less the 8.64 of the operation
    // itself leaves 3.456, rounded to 3.46.
    imp.ICMS.vBCST = C("67.2");
    imp.ICMS.pICMSST = C("18");
    imp.ICMS.vICMSST = C("3.46");
    imp.IPI.CST = ipi50;
    imp.IPI.vBC = C("48");
    imp.IPI.pIPI = C("6");
    imp.IPI.vIPI = C("2.88");
    imp.PIS.CST = pis01;
    imp.PIS.vBC = C("48");
    imp.PIS.pPIS = C("1.65");
    // 1.65% of 48 is 0.792, written as 0.79. The COFINS below is 7.6% of 48 = 3.648, written as
    // 3.65.
    imp.PIS.vPIS = C("0.79");
    imp.COFINS.CST = cof01;
    imp.COFINS.vBC = C("48");
    imp.COFINS.pCOFINS = C("7.6");
    imp.COFINS.vCOFINS = C("3.65");
    n.Ide.indFinal = cfNao;
    pcnNFe::TICMSTot& t = n.Total.ICMSTot;
    // The sums of the two items: 21 + 48 = 69 of base and 3.78 + 8.64 = 12.42 of tax. The total of
    // the note is 69 + 3.46 + 2.88 = 75.34, since the substitution tax and the IPI are added to
    // the price and the ICMS is not.
    t.vBC = C("69");
    t.vICMS = C("12.42");
    t.vBCST = C("67.2");
    t.vST = C("3.46");
    t.vIPI = C("2.88");
    t.vPIS = C("0.79");
    t.vCOFINS = C("3.65");
    t.vProd = C("69");
    t.vNF = C("75.34");
    n.pag.New().vPag = C("75.34");
    n.infRespTec = resp;
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    EXPECT_GOLDEN(QStringLiteral("nfe-duas-mercadorias.xml"), w.Gerador.ArquivoFormatoXML.toUtf8());
  }
}

// ---- Whole documents against the published schema ----

QString PastaSchemasDoPrograma() {
  // The schemas are the program's own, found three levels above the test data, so moving either
  // folder breaks the validation tests.
  return QDir(testsupport::TestDataDir()).absoluteFilePath(QStringLiteral("../../../data/Schemas"));
}

std::unique_ptr<TDFeSSL> Certificado() {
  // The caller owns the object and can use it for several documents. Key, password and authority
  // file all come from the test PKI, and its company is the issuer that DocumentoCompleto puts in
  // the notes.
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoPFX(testsupport::TestPki::Instancia().Empresa.ArquivoPFX);
  ssl->SetSenha(testsupport::TestPki::Instancia().Senha);
  ssl->SetArquivoCA(testsupport::TestPki::Instancia().ArquivoCA);
  return ssl;
}

bool ValidaNoSchema(TDFeSSL& ssl, const QString& xml, const char* schema, std::string* erro) {
  QString msg;
  // The message is copied out on success as well as on failure, so erro must point to a string and
  // loses whatever an earlier call left in it.
  const bool ok = ssl.Validar(xml, QDir(PastaSchemasDoPrograma()).filePath(QLatin1String(schema)), msg);
  *erro = msg.toStdString();
  return ok;
}

// The company of the test certificate sells one item of every family.
void DocumentoCompleto(TNFe& n, int modelo) {
  // No item is added here. Each case brings its own through Itens or ItensDoSimples, which count
  // on finding the list empty.
  PreencherNFeTeste(n);
  n.Ide.NFref.Clear();
  n.Ide.modelo = modelo;
  n.Ide.tpAmb = taHomologacao;
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");
  n.Emit.CRT = crtRegimeNormal;
  n.infRespTec.CNPJ = QStringLiteral("11222333000181");
  n.infRespTec.xContato = QStringLiteral("Fulano de Tal");
  n.infRespTec.email = QStringLiteral("fulano@tarv.com.br");
  n.infRespTec.fone = QStringLiteral("4133334444");
  // One payment of 100, enough for the schema. A case that wants other payments clears the list
  // first.
  n.pag.New().vPag = Currency(100);
  if (modelo == 65) {
    n.Ide.tpImp = tiNFCe;
    n.Ide.indFinal = cfConsumidorFinal;
    // The buyer of the shared document is replaced by a person with nothing but a CPF. The case
    // without a buyer clears the object once more.
    n.Dest = pcnNFe::TDest();
    n.Dest.CNPJCPF = QStringLiteral("12345678909");
    n.Dest.indIEDest = inNaoContribuinte;
  }
}

QString Entre(const QString& xml, const QString& tag) {
  const QString abre = QLatin1Char('<') + tag + QLatin1Char('>');
  const qsizetype i = xml.indexOf(abre);
  // Takes the first closing after the opening, and the result comes without the tags, unlike that
  // of Trecho. A tag written with attributes is not found and gives an empty string.
  const qsizetype f = xml.indexOf(QLatin1String("</") + tag + QLatin1Char('>'), i);
  return i < 0 || f < 0 ? QString() : xml.mid(i + abre.size(), f - i - abre.size());
}

TEST_F(ItensNFe, DocumentosAssinadosPassamNoSchemaENoXmlSec) {
  struct Caso {
    const char* Nome;
    int Modelo;
    double Versao;
    std::function<void(TNFe&)> Preparar;
  };
  // Itens is a static member, so its plain pointer can be captured by value in the lambdas of the
  // table.
  const auto itens = &ItensNFe::Itens;
  auto normal = [itens](TNFe& n) {
    // The loops below use the fixed count 11, which has to follow the size of this list. All the
    // items get the same values, and each group writes those that belong to it.
    const TpcnCSTIcms membros[] = {cst00, cst10, cst20, cst30, cst40, cst51, cst60, cst70, cst90, cstPart10, cstRep41};
    itens(n, 11);
    for (int i = 0; i < 11; ++i) {
      TICMS& c = n.Det[i].Imposto.ICMS;
      c.CST = membros[i];
      c.modBCST = dbisMargemValorAgregado;
      c.vBC = C("21");
      c.pICMS = C("18");
      c.vICMS = C("3.78");
      c.vBCST = C("21");
      c.pICMSST = C("18");
      // The shared ICMS between states also needs the UF and the share of the own operation, which
      // the other groups do not have.
      if (membros[i] == cstPart10) {
        c.UFST = QStringLiteral("SP");
        c.pBCOp = C("100");
      }
    }
  };
  const Caso casos[] = {
      {"NF-e, regime normal", 55, 4.0, normal},
      {"NF-e de 3.10, regime normal (cujo schema recusa \"SEM GTIN\")", 55, 3.1,
       [normal](TNFe& n) {
         normal(n);
         for (int i = 0; i < n.Det.Count(); ++i) {
           n.Det[i].Prod.cEAN.clear();
           n.Det[i].Prod.cEANTrib.clear();
         }
       }},
      {"NF-e do Simples Nacional", 55, 4.0,
       [](TNFe& n) { ItensDoSimples(n, {csosn101, csosn102, csosn201, csosn202, csosn500, csosn900}); }},
      {"NF-e de produtos específicos, importação, exportação e cana", 55, 4.0,
       [itens](TNFe& n) {
         // One item for each special product, so each group is validated inside a product that has
         // no other specific group.
         itens(n, 6);
         GLPComEncerrante(n.Det[0].Prod);
         VeiculoNovo(n.Det[1].Prod);
         ImportacaoMaritima(n.Det[2].Prod);
         // Ordered by a person: the schema takes a CPF.
         n.Det[2].Prod.DI[0].tpIntermedio = tiEncomenda;
         // An eleven-digit CPF goes through the field named CNPJ, so the writer has to choose the
         // element by the number it finds there.
         n.Det[2].Prod.DI[0].CNPJ = QStringLiteral("12345678909");
         n.Det[2].Prod.DI[0].UFTerceiro = QStringLiteral("SC");
         // The import CFOP brings out the II group, whose values follow: 10% of 21 = 2.1.
         n.Det[2].Prod.CFOP = QStringLiteral("3102");
         n.Det[2].Imposto.II.vBc = C("21");
         n.Det[2].Imposto.II.vII = C("2.1");
         Exportacao(n.Det[3].Prod);
         Medicamento(n.Det[4].Prod);
         Arma(n.Det[5].Prod);
         n.exporta.UFSaidaPais = QStringLiteral("PR");
         n.exporta.xLocExporta = QStringLiteral("Paranagua");
         n.cana.safra = QStringLiteral("2017/2018");
         n.cana.ref = QStringLiteral("06/2018");
         pcnNFe::TForDiaCollectionItem& f = n.cana.fordia.New();
         f.dia = 1;
         f.qtde = C("1.5");
         n.cana.qTotMes = 1.5;
         n.cana.qTotGer = 1.5;
         n.cana.vFor = C("100");
         n.cana.vLiqFor = C("100");
       }},
      {"NFC-e com comprador", 65, 4.0, [itens](TNFe& n) { itens(n, 2); }},
      {"NFC-e sem comprador", 65, 4.0,
       [itens](TNFe& n) {
         itens(n, 1);
         n.Dest = pcnNFe::TDest();
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    DocumentoCompleto(n, c.Modelo);
    // The version is set after the document has been filled and before Preparar, so a case is
    // prepared already in its own layout.
    n.infNFe.SetVersao(c.Versao);
    c.Preparar(n);
    if (c.Modelo == 65) {
      // Only the NFC-e has this supplement. The key in the address is the shared kChave, and the
      // rest of the text is fixed.
      n.infNFeSupl.qrCode = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/qrcode?p=") + kChave +
                            QStringLiteral("|2|2|1|3A5F2B6C1D9E8F7A6B5C4D3E2F1A0B9C8D7E6F5A");
      n.infNFeSupl.urlChave = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta");
    }
    TNFeW w(n);
    // Stops the whole test, not only this case, since there would be no document to sign or
    // validate.
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    auto ssl = Certificado();
    // Signs infNFe inside NFe. The signed text is a new string, and the model knows nothing of the
    // signature until it is filled further down.
    const QString assinado = ssl->Assinar(w.Gerador.ArquivoFormatoXML, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    const char* schema = c.Versao < 4.0 ? "nfe_v3.10.xsd" : "nfe_v4.00.xsd";
    std::string erro;
    EXPECT_TRUE(ValidaNoSchema(*ssl, assinado, schema, &erro)) << erro;
    QString semNCM = assinado;
    // Every item made by Itens has this NCM, so the element disappears from all of them. The
    // change spoils the signature too, but a schema looks only at the structure, so the refusal
    // comes from the missing element.
    semNCM.replace(QStringLiteral("<NCM>10063021</NCM>"), QString());
    EXPECT_FALSE(ValidaNoSchema(*ssl, semNCM, schema, &erro));  // the schema is really applied
    // The namespace and the name of the signed element, which xmlsec1 needs to know where the Id
    // cited by the signature is.
    const QString elemento = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe");
    QString log;
    EXPECT_TRUE(testsupport::XmlSecVerifica(assinado, elemento, &log)) << log.toStdString();

    // Authorised: the writer itself wraps the signed document in nfeProc.
    n.signature.DigestValue = Entre(assinado, QStringLiteral("DigestValue"));
    n.signature.SignatureValue = Entre(assinado, QStringLiteral("SignatureValue"));
    n.signature.X509Certificate = Entre(assinado, QStringLiteral("X509Certificate"));
    TProcNFe& p = n.procNFe;
    p.tpAmb = taHomologacao;
    p.verAplic = QStringLiteral("PR-v4_3_0");
    // The ID has letters before the key, and the protocol wants only its digits.
    p.chNFe = SomenteNumeros(n.infNFe.ID);
    p.dhRecbto = QDateTime(QDate(2018, 6, 10), QTime(10, 5, 0));
    p.nProt = QStringLiteral("141180000000001");
    // The protocol repeats the digest of the signed document, so it is copied from there and not
    // calculated again.
    p.digVal = n.signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    // The same writer, on the model that now has a signature and a protocol. That is what turns
    // the output from a single NFe into an nfeProc.
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString proc = w.Gerador.ArquivoFormatoXML;
    EXPECT_TRUE(ValidaNoSchema(*ssl, proc, c.Versao < 4.0 ? "procNFe_v3.10.xsd" : "procNFe_v4.00.xsd", &erro)) << erro;
    // Proves that the second generation kept the signed content: one byte of difference in the
    // canonical infNFe would change its digest and xmlsec1 would refuse the signature.
    EXPECT_TRUE(testsupport::XmlSecVerifica(proc, elemento, &log)) << log.toStdString();
  }
}

// The TXT the writer gives of a document, read back by the TXT reader, and
// its INI form, read back, give the same XML again, valid against the
// schema: payments and change, the references of a return, ICMS by every
// CST and CSOSN of a shop, the
// interstate ICMS of the destination state, export, and a CEST on the
// second item only (which stays off the first).
TEST_F(ItensNFe, IdaEVoltaPeloTXTDeCadaGrupo) {
  const auto itens = [](TNFe& n, int quantos) {
    Itens(n, quantos);
    n.Det[1].Prod.CEST = QStringLiteral("1700700");
  };
  const auto pagamentos = [](TNFe& n) {
    // Removes the payment of 100 that DocumentoCompleto added. The four new ones, 50 + 30.5 + 15 +
    // 4.5, make up the same 100.
    n.pag.Clear();
    const TpcnFormaPagamento formas[] = {fpDinheiro, fpCartaoCredito, fpBoletoBancario, fpValeAlimentacao};
    const char* valores[] = {"50", "30.5", "15", "4.5"};
    for (int i = 0; i < 4; ++i) {
      pcnNFe::TpagCollectionItem& p = n.pag.New();
      // The third form, the bank slip, is the only one paid later. The two lists above are read by
      // the same index and must keep the same order.
      p.indPag = i == 2 ? ipPrazo : ipVista;
      p.tPag = formas[i];
      p.vPag = C(valores[i]);
      // The acquirer, the brand and the authorisation go only with the card, so the round trip
      // covers payments both with and without them.
      if (formas[i] == fpCartaoCredito) {
        p.tpIntegra = tiPagIntegrado;
        p.CNPJ = QStringLiteral("11222333000181");
        p.tBand = bcMasterCard;
        p.cAut = QStringLiteral("A1B2");
      }
    }
    n.pag.vTroco = C("0.5");
  };
  const auto normal = [itens, pagamentos](TNFe& n) {
    const TpcnCSTIcms membros[] = {cst00, cst10, cst20, cst40, cst60, cst90};
    itens(n, 6);
    for (int i = 0; i < 6; ++i) {
      TICMS& c = n.Det[i].Imposto.ICMS;
      c.CST = membros[i];
      c.modBCST = dbisMargemValorAgregado;
      c.vBC = C("21");
      // Only CST 20 has a reduction. The others get a zero, so the round trip also covers items in
      // which this field is empty.
      c.pRedBC = membros[i] == cst20 ? C("10") : Currency();
      c.pICMS = C("18");
      c.vICMS = C("3.78");
      c.vBCST = C("21");
      c.pICMSST = C("18");
      c.vICMSST = C("0.5");
    }
    // Sold to a consumer of another state: the destination state's share.
    n.Ide.idDest = doInterestadual;
    n.Ide.indFinal = cfConsumidorFinal;
    n.Dest.indIEDest = inNaoContribuinte;
    n.Dest.IE.clear();
    pcnNFe::TICMSUFDest& u = n.Det[0].Imposto.ICMSUFDest;
    // On the base 21, the FCP is 2% = 0.42 and the difference between the rates, 18 - 12 = 6%,
    // gives 1.26, all for the destination state.
    u.vBCUFDest = C("21");
    u.vBCFCPUFDest = C("21");
    u.pFCPUFDest = C("2");
    u.pICMSUFDest = C("18");
    u.pICMSInter = C("12");
    u.pICMSInterPart = C("100");
    u.vFCPUFDest = C("0.42");
    u.vICMSUFDest = C("1.26");
    // Equal to the values of the first item, the only one that has this group.
    n.Total.ICMSTot.vFCPUFDest = C("0.42");
    n.Total.ICMSTot.vICMSUFDest = C("1.26");
    n.exporta.UFSaidaPais = QStringLiteral("PR");
    n.exporta.xLocExporta = QStringLiteral("Paranagua");
    n.exporta.xLocDespacho = QStringLiteral("Curitiba");
    pagamentos(n);
  };
  const auto devolucao = [itens](TNFe& n) {
    itens(n, 2);
    n.Ide.finNFe = fnDevolucao;
    // Four references follow, each a new entry with a different part filled: the key of an NF-e, a
    // producer's note, an old paper note and a fiscal printer coupon.
    n.Ide.NFref.Clear();
    n.Ide.NFref.New().refNFe = kChave;
    pcnNFe::TRefNFP& p = n.Ide.NFref.New().RefNFP;
    p.cUF = 41;
    p.AAMM = QStringLiteral("1805");
    p.CNPJCPF = QStringLiteral("12345678909");
    p.IE = QStringLiteral("ISENTO");
    // Text here and a number in the paper note below, so the two readers must each give back their
    // own form, with the leading zero kept in this one.
    p.modelo = QStringLiteral("04");
    p.serie = 1;
    p.nNF = 77;
    pcnNFe::TRefNF& f = n.Ide.NFref.New().RefNF;
    f.cUF = 41;
    f.AAMM = QStringLiteral("1804");
    f.CNPJ = QStringLiteral("11222333000181");
    f.modelo = 1;
    f.serie = 2;
    f.nNF = 1500;
    pcnNFe::TRefECF& e = n.Ide.NFref.New().RefECF;
    e.modelo = ECFModRef2D;
    // The leading zeros are part of the text and must survive the TXT and the INI.
    e.nECF = QStringLiteral("001");
    e.nCOO = QStringLiteral("000123");
  };
  const auto simples = [pagamentos](TNFe& n) {
    ItensDoSimples(n, {csosn101, csosn102, csosn500, csosn900});
    // ItensDoSimples uses the basic Itens, not the lambda of this test, so the CEST of the second
    // item is set by hand.
    n.Det[1].Prod.CEST = QStringLiteral("1700700");
    pagamentos(n);
  };
  const struct {
    const char* Nome;
    double Versao;
    std::function<void(TNFe&)> Preparar;
  } casos[] = {
      {"regime normal, DIFAL, exportação e quatro pagamentos", 4.0, normal},
      {"devolução com documentos referenciados", 4.0, devolucao},
      {"Simples Nacional", 4.0, simples},
      {"regime normal de 3.10", 3.1,
       [normal](TNFe& n) {
         normal(n);
         for (int i = 0; i < n.Det.Count(); ++i) {
           // Both codes are emptied because the 3.10 schema does not take "SEM GTIN".
           n.Det[i].Prod.cEAN.clear();
           n.Det[i].Prod.cEANTrib.clear();
         }
         while (n.pag.Count() > 1) n.pag.Delete(n.pag.Count() - 1);
         // The loop above removed the payments from the end until only the first was left. The
         // change is zeroed with them, so this document has neither a list of payments nor change.
         n.pag.vTroco = Currency();
       }},
  };
  auto ssl = Certificado();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    TNFe n;
    DocumentoCompleto(n, 55);
    n.infNFe.SetVersao(c.Versao);
    c.Preparar(n);
    TNFeW w(n);
    // The TXT is made in the same run as the XML, so both come from the same state of the model.
    // The option has to be set before GerarXml.
    w.Opcoes.GerarTXTSimultaneamente = true;
    ASSERT_TRUE(w.GerarXml()) << Alertas(w).toStdString();
    const QString xml = w.Gerador.ArquivoFormatoXML;
    const QString txt = w.Gerador.ArquivoFormatoTXT;
    if (c.Versao >= 4) {
      // Takes the lines whose record name is exactly I. Lines of longer names, which have other
      // characters before the first bar, do not pass the expression.
      const QStringList linhasI = txt.split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^I\\|")));
      // Has to stop the test on failure, because the lines below read the positions 0 and 1.
      ASSERT_EQ(linhasI.size(), n.Det.Count());
      // The field after NCM is the CEST: empty in the first item and 1700700 in the second. A
      // value carried over from one item to another would show here.
      EXPECT_TRUE(linhasI[0].startsWith(QStringLiteral("I|001|SEM GTIN|Arroz tipo 1|10063021||"))) << linhasI[0].toStdString();
      EXPECT_TRUE(linhasI[1].startsWith(QStringLiteral("I|001|SEM GTIN|Arroz tipo 1|10063021|1700700|")));
      EXPECT_EQ(txt.count(QStringLiteral("|1700700|")), 1);
    }

    TNFe lido;
    TNFeRTXT r(lido);
    // The reader is given a file that begins with the count of the notes, a line that the writer's
    // text does not have, so it is put in front before the text is cut into lines.
    r.ConteudoArquivo = (QStringLiteral("NOTA FISCAL|1\r\n") + txt).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(r.LerTxt());
    TNFeW outro(lido);
    // The result is not checked: the comparison that follows demands the same XML, which says more
    // than the absence of alerts.
    outro.GerarXml();
    // Any field lost or changed by the TXT shows as a difference between the two texts. They are
    // compared as std::string so that a failure prints them readable, with the TXT beside them.
    EXPECT_EQ(xml.toStdString(), outro.Gerador.ArquivoFormatoXML.toStdString()) << txt.toStdString();

    // The INI form gives the same XML again.
    {
      TIniMemoria ini;
      // Goes through the ANSI form of the text, so accents also make the round trip in that
      // encoding.
      CarregarIni(TextoParaAnsi(GerarIniNFe(n)), ini, true);
      TNFe doIni;
      // The three texts are the defaults for an INI that does not give these values. In the 3.10
      // row the XML can only be equal if the version came from the INI and not from the 4.00 given
      // here.
      LerIniNFe(doIni, ini, TPadroesIniNFe{QStringLiteral("4.00"), QStringLiteral("1"), QStringLiteral("2")});
      TNFeW w3(doIni);
      w3.GerarXml();
      EXPECT_EQ(xml.toStdString(), w3.Gerador.ArquivoFormatoXML.toStdString());
    }

    // What is signed and validated is the document read back from the TXT, not the original, so
    // the reader's model is shown to be good for a real signed note.
    const QString assinado =
        ssl->Assinar(outro.Gerador.ArquivoFormatoXML, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    std::string erro;
    EXPECT_TRUE(ValidaNoSchema(*ssl, assinado, c.Versao < 4.0 ? "nfe_v3.10.xsd" : "nfe_v4.00.xsd", &erro)) << erro;
  }
}

// The whole NF-e and NFC-e documents and the processed NF-e, written on a
// shop's machine (pt_BR.UTF-8, São Paulo) and on a plain one (C, UTC): both
// runs write the bytes of the reference files.
TEST(MaquinaDaLoja, DocumentosIguaisAosArquivosDeReferenciaNasDuasMaquinas) {
  // The text is a Google Test filter, with the two test names joined by a colon. Whoever renames
  // one of those tests has to change its name here too.
  TARV_EXPECT_PASSAM_NAS_DUAS_MAQUINAS(
      QStringLiteral("ItensNFe.DocumentosInteirosIguaisAosArquivosDeReferencia:"
                     "ProcNFe.JuntaTextosDadosIgualAoArquivoDeReferencia"));
}

}  // namespace
