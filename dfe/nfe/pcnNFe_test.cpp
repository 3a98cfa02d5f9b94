// The NF-e model: defaults of a new document, the owning lists, the deep
// copy (Assign) and the member-by-member equality over the whole tree.
#include "dfe/nfe/pcnNFe.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using pcnNFe::TAdiCollectionItem;
using pcnNFe::TDICollectionItem;
using pcnNFe::TDetCollectionItem;
using pcnNFe::TListaNFe;
using pcnNFe::TpagCollectionItem;
using pcnNFe::TveicProd;

// The argument counts ten-thousandths, so C(12345) is 1.2345 and C(450000) is 45. Whole numbers
// keep the expected amounts free of binary rounding.
Currency C(std::int64_t dezMilesimos) { return Currency::FromRaw(dezMilesimos); }

// A document with two items (each with two DI of three additions, a fuel
// group and taxes), payments with change and a value in every group.
void Preencher(TNFe& n) {
  // Every value here is a constant or comes from a loop counter, so two calls on new documents
  // give equal trees. The deep copy test relies on that when it compares against a second document
  // filled separately.
  n.infNFe.ID = QStringLiteral("NFe35200114200166000187550010000000071123456780");
  n.infNFe.SetVersao(4.0);
  n.Ide.natOp = QStringLiteral("VENDA");
  n.Ide.modelo = 55;
  n.Ide.dEmi = QDateTime(QDate(2020, 1, 15), QTime(10, 30, 0));
  n.Ide.NFref.New().refNFe = QStringLiteral("35200114200166000187550010000000061123456789");
  n.Ide.NFref.New().RefECF.nCOO = QStringLiteral("000123");
  n.Emit.CNPJCPF = QStringLiteral("14200166000187");
  n.Emit.EnderEmit.xMun = QStringLiteral("São Paulo");
  n.Avulsa.vDAR = C(12345);
  n.Dest.xNome = QStringLiteral("Cliente & Filhos");
  n.Dest.EnderDest.UF = QStringLiteral("RJ");
  n.Retirada.xLgr = QStringLiteral("Rua A");
  n.Entrega.cPais = 1058;
  n.autXML.New().CNPJCPF = QStringLiteral("12345678909");
  for (int i = 1; i <= 2; ++i) {
    TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = i;
    d.Prod.cProd = QStringLiteral("P%1").arg(i);
    // Quantity and price grow with i (1.5 for the first item, 3 for the second), so the two items
    // differ in more than their number and code.
    d.Prod.qCom = C(15000 * i);
    d.Prod.vUnCom = 1.23456789 * i;
    d.Prod.NVE.New().NVE = QStringLiteral("AA0001");
    for (int k = 1; k <= 2; ++k) {
      TDICollectionItem& di = d.Prod.DI.New();
      di.nDi = QStringLiteral("DI%1%2").arg(i).arg(k);
      di.dDi = QDateTime(QDate(2020, 1, k), QTime(0, 0));
      for (int a = 1; a <= 3; ++a) {
        TAdiCollectionItem& adi = di.adi.New();
        adi.nAdicao = a;
        // The sequence is 11, 12, 13 under the first DI and 21, 22, 23 under the second, so an
        // addition that landed under the wrong DI would show up in the comparison.
        adi.nSeqAdi = 10 * k + a;
        adi.vDescDI = C(100 * a);
      }
    }
    d.Prod.rastro.New().nLote = QStringLiteral("L1");
    d.Prod.med.New().vPMC = C(990000);
    d.Prod.arma.New().tpArma = taUsoRestrito;
    d.Prod.detExport.New().nRE = QStringLiteral("RE");
    d.Prod.veicProd.chassi = QStringLiteral("9BWZZZ377VT004251");
    d.Prod.comb.pGLP = C(5000);
    d.Prod.comb.pGNn = C(2500);
    d.Prod.comb.pGNi = C(1250);
    d.Prod.comb.vPart = C(77);
    d.Prod.comb.encerrante.nBico = 3;
    d.Imposto.ICMS.CST = cst60;
    d.Imposto.ICMS.vICMSSubstituto = C(4321);
    d.Imposto.COFINS.vBCProd = C(11);
    d.Imposto.ISSQN.indISSRet = iirNao;
    d.pDevol = C(1000000);
  }
  n.Total.ICMSTot.vNF = C(450000);
  n.Total.ISSQNtot.dCompet = QDateTime(QDate(2020, 1, 31), QTime(0, 0));
  n.Total.retTrib.vIRRF = C(1);
  n.Transp.modFrete = mfSemFrete;
  n.Transp.Vol.New().Lacres.New().nLacre = QStringLiteral("LAC-1");
  n.Transp.Reboque.New().placa = QStringLiteral("ABC1234");
  n.Cobr.Fat.nFat = QStringLiteral("001");
  n.Cobr.Dup.New().vDup = C(225000);
  // The payments agree with the total: 50 in cash plus 10 by card, less 15 of change, gives the 45
  // in vNF. The change is a field of the payment list itself, not of an entry.
  TpagCollectionItem& p1 = n.pag.New();
  p1.tPag = fpDinheiro;
  p1.vPag = C(500000);
  TpagCollectionItem& p2 = n.pag.New();
  p2.tPag = fpCartaoCredito;
  p2.tBand = bcElo;
  p2.vPag = C(100000);
  n.pag.vTroco = C(150000);
  n.InfAdic.infCpl = QStringLiteral("Obs");
  n.InfAdic.obsCont.New().xCampo = QStringLiteral("campo");
  n.InfAdic.obsFisco.New().xTexto = QStringLiteral("texto");
  n.InfAdic.procRef.New().indProc = ipOutros;
  n.exporta.UFSaidaPais = QStringLiteral("SP");
  n.compra.xPed = QStringLiteral("PED-9");
  n.cana.qTotMes = 1.234567;
  n.cana.fordia.New().dia = 5;
  n.cana.deduc.New().vDed = C(3);
  n.infNFeSupl.qrCode = QStringLiteral("https://qr");
  n.signature.DigestValue = QStringLiteral("ZGlnZXN0");
  n.procNFe.nProt = QStringLiteral("135200000000001");
  n.procNFe.XML_prot = QStringLiteral("<protNFe/>");
  n.infRespTec.idCSRT = 1;
}

// Pins the values a caller gets without setting anything, including those of a new item and a new
// payment. Code that leaves a field alone depends on them, so a changed default changes the
// documents it produces.
TEST(ModeloNFe, ValoresDeUmDocumentoNovo) {
  TNFe n;
  TDetCollectionItem& d = n.Det.New();
  TpagCollectionItem& p = n.pag.New();
  EXPECT_DOUBLE_EQ(2.0, n.infNFe.Versao());
  EXPECT_EQ(QStringLiteral("versao=\"2.00\""), n.infNFe.VersaoStr());
  EXPECT_EQ(crtRegimeNormal, n.Emit.CRT);
  EXPECT_EQ(1058, n.Emit.EnderEmit.cPais);
  EXPECT_EQ(QStringLiteral("BRASIL"), n.Emit.EnderEmit.xPais);
  EXPECT_EQ(1058, n.Dest.EnderDest.cPais);
  EXPECT_EQ(QStringLiteral("BRASIL"), n.Dest.EnderDest.xPais);
  // The pickup and delivery places start with no country, unlike the issuer and recipient
  // addresses, which start at 1058 and BRASIL. Giving all four the same default would break this.
  EXPECT_EQ(0, n.Retirada.cPais);
  EXPECT_EQ(QString(), n.Retirada.xPais);
  EXPECT_EQ(0, n.Entrega.cPais);
  EXPECT_EQ(QString(), n.Entrega.xPais);
  EXPECT_EQ(ipVista, n.Ide.indPag);
  EXPECT_FALSE(n.Ide.dEmi.isValid());  // not set, distinct from any moment
  EXPECT_EQ(ieNenhum, d.Prod.indEscala);
  EXPECT_EQ(itSomaTotalNFe, d.Prod.IndTot);
  EXPECT_EQ(toVendaConcessionaria, d.Prod.veicProd.tpOP);
  EXPECT_EQ(0, d.Prod.DI.Count());
  EXPECT_EQ(cst00, d.Imposto.ICMS.CST);
  EXPECT_EQ(csosnVazio, d.Imposto.ICMS.CSOSN);
  EXPECT_EQ(oeNacional, d.Imposto.ICMS.orig);
  EXPECT_EQ(iirSim, d.Imposto.ISSQN.indISSRet);
  EXPECT_EQ(iiSim, d.Imposto.ISSQN.indIncentivo);
  // A payment entry starts at ipNenhum, while Ide.indPag above starts at ipVista: the two fields
  // have separate defaults.
  EXPECT_EQ(ipNenhum, p.indPag);
  EXPECT_EQ(fpDinheiro, p.tPag);
  EXPECT_EQ(Currency(), n.pag.vTroco);
  EXPECT_EQ(mfContaEmitente, n.Transp.modFrete);
  EXPECT_EQ(taProducao, n.procNFe.tpAmb);
}

TEST(ModeloNFe, TextoDaVersaoComPontoEmQualquerRegiao) {
  // A default-constructed QLocale takes the current default, so this keeps the setting to restore
  // at the end. The default is shared by the whole process and would otherwise reach later tests.
  // The checks use EXPECT, which does not leave the test on failure, so the restore is still
  // reached.
  const QLocale antes;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // decimal comma
  TNFe n;
  n.infNFe.SetVersao(3.1);
  // The text has two decimals and a point: 3.1 becomes 3.10 even where the locale would write
  // 3,10.
  EXPECT_EQ(QStringLiteral("versao=\"3.10\""), n.infNFe.VersaoStr());
  n.infNFe.SetVersao(4);
  EXPECT_EQ(QStringLiteral("versao=\"4.00\""), n.infNFe.VersaoStr());
  EXPECT_DOUBLE_EQ(4.0, n.infNFe.Versao());
  // A negative version is not stored; the model falls back to 2.0, the value of a new document, in
  // both the number and the text.
  n.infNFe.SetVersao(-1);
  EXPECT_DOUBLE_EQ(2.0, n.infNFe.Versao());
  EXPECT_EQ(QStringLiteral("versao=\"2.00\""), n.infNFe.VersaoStr());
  QLocale::setDefault(antes);
}

TEST(ModeloNFe, DescricaoDoCombustivel) {
  // A one-digit code finds the same entry as its padded form, so 2 gives the text of 02. A code
  // without an entry comes back exactly as given: 0 stays 0 rather than 00, and 19, ABC and the
  // empty text are unchanged.
  const std::pair<const char*, const char*> casos[] = {
      {"02", "02 - GASOLINA"}, {"2", "02 - GASOLINA"}, {"1", "01 - ALCOOL"}, {"18", "18 - GASOLINA/ELETRICO"},
      {"19", "19"},            {"ABC", "ABC"},         {"", ""},            {"0", "0"}};
  TveicProd v;
  for (const auto& [codigo, texto] : casos) {
    v.tpComb = QLatin1String(codigo);
    EXPECT_EQ(QLatin1String(texto), v.CombDescricao()) << codigo;
  }
}

// Counts the entries alive, to see the list free what it removes.
struct TContado {
  // One counter serves all instances, so the test can check it after the lists are gone. It has to
  // be back at zero at the end of the test.
  static inline int Vivos = 0;
  int Valor = 0;
  TContado() { ++Vivos; }
  // Copies must count too, because the destructor counts down for every object; without this a
  // copied list would drive the counter below zero. Declaring it also suppresses the implicit move
  // constructor, so a move would be counted here as well. Assignment creates no object and stays
  // defaulted.
  TContado(const TContado& o) : Valor(o.Valor) { ++Vivos; }
  TContado& operator=(const TContado&) = default;
  ~TContado() { --Vivos; }
  bool operator==(const TContado& o) const { return Valor == o.Valor; }
};

TEST(ModeloNFe, ListaDonaDasEntradas) {
  {
    // Both lists live in this inner block, so their destructors have run when the counter is
    // checked after it. The counter goes 2, then 2 after the replacement, 4 after the copy, 3
    // after Delete, 2 after Clear (the entries of copia) and 0 at the end of the block.
    TListaNFe<TContado> lista;
    TContado& a = lista.New();
    a.Valor = 1;
    TContado& b = lista.Add();
    b.Valor = 2;
    EXPECT_EQ(2, lista.Count());
    EXPECT_EQ(&b, &lista.GetItem(1));
    EXPECT_EQ(2, TContado::Vivos);

    auto novo = std::make_unique<TContado>();
    novo->Valor = 9;
    // The list takes over the new entry and destroys the one it held at that index. Three entries
    // are alive just before the call and two after it.
    lista.SetItem(0, std::move(novo));
    EXPECT_EQ(2, TContado::Vivos);  // the replaced entry was freed
    EXPECT_EQ(9, lista[0].Valor);

    TListaNFe<TContado> copia;
    // The target already holds an entry, so the assignment has to free it as well as copy: 2 in
    // lista plus 1 old, less that 1, plus 2 copies gives 4.
    copia.New();
    copia = lista;
    EXPECT_EQ(4, TContado::Vivos);
    EXPECT_TRUE(copia == lista);
    // Equal values at different addresses: the copy owns entries of its own.
    EXPECT_NE(&copia[0], &lista[0]);

    // Valid indexes run from 0 to Count() - 1, so with two entries both 2 and -1 are refused by
    // exception.
    EXPECT_THROW(lista.GetItem(2), EVOZaDFeException);
    EXPECT_THROW(lista.GetItem(-1), EVOZaDFeException);
    EXPECT_THROW(lista.SetItem(5, std::make_unique<TContado>()), EVOZaDFeException);
    // The entry offered to the refused SetItem was freed and the lists kept theirs, so the count
    // is still 4.
    EXPECT_EQ(4, TContado::Vivos);
    lista.Delete(0);
    EXPECT_EQ(3, TContado::Vivos);
    lista.Clear();
    EXPECT_EQ(0, lista.Count());
  }
  EXPECT_EQ(0, TContado::Vivos);
}

TEST(ModeloNFe, CopiaProfundaSobreDocumentoMaior) {
  // The source is on the heap so that it can be destroyed before the last comparison.
  auto fonte = std::make_unique<TNFe>();
  Preencher(*fonte);
  TNFe referencia;
  Preencher(referencia);

  TNFe copia;
  // The target starts with more items than the source, five against two, and with a payment of its
  // own. Assign must therefore drop old entries, not just overwrite or append.
  for (int i = 0; i < 5; ++i) copia.Det.New().Prod.cProd = QStringLiteral("velho");
  copia.pag.New();
  copia.Assign(*fonte);

  // ASSERT stops the test here if the count is wrong, because the lines below index into the list.
  ASSERT_EQ(2, copia.Det.Count());
  EXPECT_TRUE(copia == *fonte);
  ASSERT_EQ(2, copia.Det[1].Prod.DI.Count());
  EXPECT_EQ(3, copia.Det[1].Prod.DI[1].adi.Count());
  EXPECT_NE(&copia.Det[0], &fonte->Det[0]);
  EXPECT_NE(&copia.Det[1].Prod.DI[1].adi[2], &fonte->Det[1].Prod.DI[1].adi[2]);
  EXPECT_EQ(C(150000), copia.pag.vTroco);

  // A change deep in the copy is seen by the equality and leaves the source alone.
  copia.Det[1].Prod.DI[1].adi[2].vDescDI = C(1);
  EXPECT_FALSE(copia == *fonte);
  // Puts back the value that Preencher gave the third addition (100 times 3). The edits to the
  // payment are undone in the same way further down, since the copy must equal the reference
  // document again at the end.
  copia.Det[1].Prod.DI[1].adi[2].vDescDI = C(300);
  copia.pag[1].vPag = C(1);
  copia.pag[1].tBand = bcVisa;
  EXPECT_EQ(C(100000), fonte->pag[1].vPag);
  EXPECT_EQ(bcElo, fonte->pag[1].tBand);
  copia.pag[1].vPag = C(100000);
  copia.pag[1].tBand = bcElo;

  // With the source gone, the copy is compared with a document that was never connected to it, so
  // every value it needs must be its own.
  fonte.reset();
  EXPECT_TRUE(copia == referencia);
}

// Each top-level member: a change in it makes two documents differ, and
// Assign carries it.
TEST(ModeloNFe, CadaGrupoEntraNaCopiaENaComparacao) {
  // Each function must move its member away from the default, or the first check in the loop
  // fails. The table is written by hand: a new top-level member is covered only once it has a row
  // here. The 0.00001 in cana also shows that the comparison does not round to four decimals.
  const std::pair<const char*, std::function<void(TNFe&)>> grupos[] = {
      {"infNFe", [](TNFe& n) { n.infNFe.SetVersao(3.1); }},
      {"Ide", [](TNFe& n) { n.Ide.xJust = QStringLiteral("x"); }},
      {"Emit", [](TNFe& n) { n.Emit.EnderEmit.fone = QStringLiteral("1"); }},
      {"Avulsa", [](TNFe& n) { n.Avulsa.dPag = QDateTime(QDate(2020, 2, 2), QTime(0, 0)); }},
      {"Dest", [](TNFe& n) { n.Dest.Email = QStringLiteral("a@b"); }},
      {"Retirada", [](TNFe& n) { n.Retirada.IE = QStringLiteral("1"); }},
      {"Entrega", [](TNFe& n) { n.Entrega.Email = QStringLiteral("c@d"); }},
      {"autXML", [](TNFe& n) { n.autXML.New(); }},
      {"Det", [](TNFe& n) { n.Det.New().Imposto.ICMSUFDest.vICMSUFRemet = C(1); }},
      {"Total", [](TNFe& n) { n.Total.ISSQNtot.cRegTrib = RTISSNenhum; }},
      {"Transp", [](TNFe& n) { n.Transp.balsa = QStringLiteral("b"); }},
      {"Cobr", [](TNFe& n) { n.Cobr.Fat.vLiq = C(1); }},
      {"pag", [](TNFe& n) { n.pag.vTroco = C(1); }},
      {"InfAdic", [](TNFe& n) { n.InfAdic.infAdFisco = QStringLiteral("f"); }},
      {"exporta", [](TNFe& n) { n.exporta.xLocDespacho = QStringLiteral("d"); }},
      {"compra", [](TNFe& n) { n.compra.xCont = QStringLiteral("c"); }},
      {"cana", [](TNFe& n) { n.cana.qTotGer = 0.00001; }},
      {"infNFeSupl", [](TNFe& n) { n.infNFeSupl.urlChave = QStringLiteral("u"); }},
      {"signature", [](TNFe& n) { n.signature.X509Certificate = QStringLiteral("cert"); }},
      {"procNFe", [](TNFe& n) { n.procNFe.PathRetConsSitNFe = QStringLiteral("sit.xml"); }},
      {"infRespTec", [](TNFe& n) { n.infRespTec.hashCSRT = QStringLiteral("h"); }},
  };
  for (const auto& [nome, mudar] : grupos) {
    // Adds the group name to any failure message, since all the rows share the same checks.
    SCOPED_TRACE(nome);
    TNFe a, b;
    mudar(a);
    EXPECT_FALSE(a == b);
    b.Assign(a);
    EXPECT_TRUE(a == b);
  }
}

TEST(ModeloNFe, CopiaDoProtocoloSemOGerador) {
  TProcNFe a;
  // Only the source's Gerador gets an XML text and an alert. The two objects must still compare
  // equal after Assign, and the target must keep its own empty output, because Gerador is working
  // state and not part of the protocol data.
  a.Gerador.ArquivoFormatoXML = QStringLiteral("<x/>");
  a.Gerador.ListaDeAlertas << QStringLiteral("alerta");
  a.nProt = QStringLiteral("1");
  a.dhRecbto = QDateTime(QDate(2020, 1, 1), QTime(1, 2, 3));
  a.XML_NFe = QStringLiteral("<NFe/>");
  TProcNFe b;
  b.Assign(a);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(QString(), b.Gerador.ArquivoFormatoXML);
  EXPECT_TRUE(b.Gerador.ListaDeAlertas.isEmpty());
}

}  // namespace
