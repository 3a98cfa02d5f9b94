// The INI form of a note: the text written byte for byte, the reading rules
// and defaults, the aborts that keep what was read, and a full note that
// comes back equal but for what the form does not carry.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnNFeIni.h"

#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// GerarNFeIni refuses an ID without a valid key; the key is accepted with this prefix before it.
const QString kIdIni = QStringLiteral("NFe") + kChave;

// Fixture with one prepared component. The shared time zone configuration is copied before
// PrepararComponenteTeste runs and put back in TearDown, so what the set-up or a test changes
// there does not reach the next test.
class IniNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    PrepararComponenteTeste(nfe);
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // A note with nothing but the model's own defaults.
  NotaFiscal& Vazia() {
    NotaFiscal& n = nfe.NotasFiscais().Add();
    const TNFe vazio;
    // Overwrites whatever the note was created with, so the text compared later depends on the
    // fields the test sets and on the model's defaults.
    n.NFe().Assign(vazio);
    return n;
  }

  TVOZaNFe nfe;

 private:
  TTimeZoneConf antes_;
};

// The value of Chave in Secao of an INI text written by the form (empty when absent).
QString Valor(const QString& Texto, const QString& Secao, const QString& Chave) {
  // True while the loop is inside the wanted section; each header line sets it again, so a key of
  // the same name in another section is not taken.
  bool nela = false;
  for (const QString& l : Texto.split(QStringLiteral("\r\n"))) {
    if (l.startsWith(QLatin1Char('['))) {
      nela = l == QLatin1Char('[') + Secao + QLatin1Char(']');
      continue;
    }
    // The "=" belongs to the prefix, so a longer key that starts alike does not match. For nNF,
    // the line "nNF=41" gives mid(4), "41". Case counts, the first match wins, and an absent key
    // and an empty value both give an empty text.
    if (nela && l.startsWith(Chave + QLatin1Char('='))) return l.mid(Chave.size() + 1);
  }
  return QString();
}

// The section names in the order written, without brackets: "[NVE001001]" has 11 characters, so
// mid(1, 9) gives "NVE001001". Duplicates would stay in the list.
QStringList Secoes(const QString& Texto) {
  QStringList r;
  for (const QString& l : Texto.split(QStringLiteral("\r\n")))
    if (l.startsWith(QLatin1Char('['))) r << l.mid(1, l.size() - 2);
  return r;
}

// Compares a small note with a stored text byte for byte, so a change in key order, number form or
// line breaks fails here, then reads that text into a second note.
TEST_F(IniNFe, NotaSemItensComUmPagamentoDaOTextoEsperado) {
  NotaFiscal& nota = Vazia();
  TNFe& n = nota.NFe();
  n.infNFe.ID = kIdIni;
  n.infNFe.SetVersao(4.0);
  n.Ide.cUF = 41;
  n.Ide.cNF = 2819069;
  n.Ide.natOp = QStringLiteral("VENDA");
  n.Ide.modelo = 55;
  n.Ide.serie = 890;
  n.Ide.nNF = 604;
  n.Ide.dEmi = QDateTime(QDate(2018, 6, 10), QTime(10, 30, 15));
  n.Ide.dSaiEnt = QDateTime(QDate(2018, 6, 11), QTime(0, 0));
  n.Ide.tpNF = tnSaida;
  n.Ide.cMunFG = 4106902;
  n.Ide.tpAmb = taHomologacao;
  n.Ide.tpImp = tiRetrato;
  n.Ide.verProc = QStringLiteral("Tarv 3.2");
  n.Emit.CNPJCPF = QStringLiteral("78393592000146");
  n.Emit.xNome = QStringLiteral("Mercado Modelo Ltda");
  n.Emit.CRT = crtSimplesNacional;
  n.Emit.EnderEmit.cMun = 4106902;
  n.Emit.EnderEmit.UF = QStringLiteral("PR");
  n.Total.ICMSTot.vProd = Currency(10);
  n.Total.ICMSTot.vNF = Currency(10);
  n.Transp.modFrete = mfSemFrete;
  pcnNFe::TpagCollectionItem& p = n.pag.New();
  p.indPag = ipVista;
  p.tPag = fpDinheiro;
  p.vPag = MoedaTeste("10.5");
  n.pag.vTroco = MoedaTeste("0.5");
  // An imported text with line breaks that look like a section, and a literal escape.
  n.InfAdic.infCpl = QStringLiteral("Linha 1\r\n[Emitente]\r\nxNome=Outro \\x41");

  // GerarIni writes the first note of the batch, which is the one Vazia added; the note that reads
  // the text back has to be added after this.
  const QString texto = nfe.NotasFiscais().GerarIni();
  EXPECT_EQ(TextoParaAnsi(texto), testsupport::ReadTestData(QStringLiteral("ini/sem-itens.ini")));

  // Read back, the value stays one value and adds no section.
  NotaFiscal& lida = nfe.NotasFiscais().Add();
  lida.LerArqIni(texto);
  // n is still valid after the second Add, because the batch holds its notes by unique_ptr and
  // only the pointers move. The literal \x41 must come back as four characters, although the
  // reader turns an unprotected \x41 into "A".
  EXPECT_EQ(lida.NFe().InfAdic.infCpl, n.InfAdic.infCpl);
  // Had the line breaks been written raw, the "[Emitente]" inside infCpl would open a section and
  // its xNome could replace the emitter's name.
  EXPECT_EQ(lida.NFe().Emit.xNome, n.Emit.xNome);
}

// Calls GerarIniNFe and LerIniNFe directly, without a component, to show how the writer treats
// empty entries in the middle of a list. The version is left unset, which selects the layout
// before 4.00.
TEST_F(IniNFe, FormasDosValoresEListasComLacunas) {
  TNFe n;
  n.infNFe.ID = kIdIni;
  n.Ide.dhCont = QDateTime(QDate(2026, 12, 14), QTime(10, 30, 0));
  n.Ide.NFref.New().refNFe = kChave;
  // Written as no section, but its number is used up: the next reference becomes NFRef003, not
  // NFRef002.
  n.Ide.NFref.New().refNFe = QStringLiteral("   ");  // no identifying field
  n.Ide.NFref.New().refCTe = QStringLiteral("CTE-1");
  pcnNFe::TDetCollectionItem& d = n.Det.New();
  // The same pattern, filled, empty, filled, goes into two lists that treat it differently. NVE
  // stops at the empty entry, so "B" is lost; detExport skips it and writes "Y" under its own
  // position, 003.
  for (const char* c : {"A", "", "B"}) d.Prod.NVE.New().NVE = QString::fromLatin1(c);
  for (const char* c : {"X", "", "Y"}) d.Prod.detExport.New().nDraw = QString::fromLatin1(c);
  pcnNFe::TmedCollectionItem& m = d.Prod.med.New();
  m.cProdANVISA = QStringLiteral("1234567890123");
  m.nLote = QStringLiteral("L1");
  const QString t = GerarIniNFe(n);
  // Before 4.00 a medicine is written with its batch and without the code that
  // the reading takes it by, so it does not come back.
  EXPECT_EQ(Valor(t, QStringLiteral("Medicamento001001"), QStringLiteral("nLote")), QStringLiteral("L1"));
  EXPECT_FALSE(t.contains(QStringLiteral("cProdANVISA")));
  TIniMemoria ini;
  CarregarIni(TextoParaAnsi(t), ini, true);
  TNFe lida;
  LerIniNFe(lida, ini, TPadroesIniNFe{QStringLiteral("4.00"), QStringLiteral("1"), QStringLiteral("2")});
  EXPECT_EQ(lida.Det[0].Prod.med.Count(), 0);
  // "A" comes back alone, since the writer stopped before "B".
  EXPECT_EQ(lida.Det[0].Prod.NVE.Count(), 1);
  const QStringList s = Secoes(t);
  // The entry into contingency keeps its time, written and read.
  EXPECT_EQ(Valor(t, QStringLiteral("Identificacao"), QStringLiteral("dhCont")), QStringLiteral("14/12/2026 10:30:00"));
  EXPECT_EQ(lida.Ide.dhCont, n.Ide.dhCont);
  EXPECT_EQ(Valor(t, QStringLiteral("infNFe"), QStringLiteral("Versao")), QStringLiteral("2"));  // never set
  EXPECT_TRUE(s.contains(QStringLiteral("NFRef001")));
  EXPECT_FALSE(s.contains(QStringLiteral("NFRef002")));
  // Tipo tells the reader which kind of reference the section holds; with an unknown Tipo the
  // fields beside it are not read.
  EXPECT_EQ(Valor(t, QStringLiteral("NFRef003"), QStringLiteral("Tipo")), QStringLiteral("CTe"));
  EXPECT_TRUE(s.contains(QStringLiteral("NVE001001")));
  EXPECT_FALSE(s.contains(QStringLiteral("NVE001003")));
  EXPECT_TRUE(s.contains(QStringLiteral("detExport001001")));
  EXPECT_FALSE(s.contains(QStringLiteral("detExport001002")));
  EXPECT_EQ(Valor(t, QStringLiteral("detExport001003"), QStringLiteral("nDraw")), QStringLiteral("Y"));
  // Beside its lists, the item writes only its four taxes.
  EXPECT_EQ(s.mid(s.indexOf(QStringLiteral("Produto001"))).filter(QStringLiteral("001")),
            (QStringList{QStringLiteral("Produto001"), QStringLiteral("NVE001001"), QStringLiteral("detExport001001"),
                         QStringLiteral("detExport001003"), QStringLiteral("Medicamento001001"),
                         QStringLiteral("ICMS001"), QStringLiteral("ICMSUFDEST001"),
                         QStringLiteral("PIS001"), QStringLiteral("COFINS001")}));
}

// Compares the sections of one item, with its nested lists and taxes, with a stored text. Values
// that the form must leave out are set on purpose, so that writing one of them breaks the
// comparison.
TEST_F(IniNFe, ItemComGruposDaOTextoEsperado) {
  TNFe n;
  n.infNFe.ID = kIdIni;
  n.infNFe.SetVersao(4.0);
  // This item is there to make the tested one the second: with item number 002 and list numbers
  // starting at 001, swapped numbers would show in the section names.
  n.Det.New().Prod.nItem = 1;
  pcnNFe::TDetCollectionItem& d = n.Det.New();
  pcnNFe::TProd& p = d.Prod;
  p.nItem = 2;
  p.cProd = QStringLiteral("10");
  p.xProd = QStringLiteral("Diesel S10");
  p.uCom = QStringLiteral("L");
  p.qCom = MoedaTeste("1.5");
  p.vUnCom = 5.999;
  p.vProd = MoedaTeste("9");
  p.NVE.New().NVE = QStringLiteral("AA0001");
  pcnNFe::TRastroCollectionItem& r = p.rastro.New();
  r.nLote = QStringLiteral("L7");
  r.qLote = Currency(2);
  r.dFab = QDateTime(QDate(2026, 1, 2), QTime(0, 0));
  r.dVal = QDateTime(QDate(2027, 1, 2), QTime(8, 0, 0));
  pcnNFe::TDICollectionItem& di = p.DI.New();
  di.nDi = QStringLiteral("DI-1");
  di.dDi = QDateTime(QDate(2026, 3, 4), QTime(0, 0));
  di.tpViaTransp = tvRodoviaria;
  di.tpIntermedio = tiContaOrdem;
  di.CNPJ = QStringLiteral("11222333000181");
  di.adi.New().nAdicao = 1;
  pcnNFe::TAdiCollectionItem& a2 = di.adi.New();
  a2.nAdicao = 2;
  a2.nSeqAdi = 2;
  a2.vDescDI = MoedaTeste("0.25");
  p.DI.New().nDi = QStringLiteral("DI-2");
  pcnNFe::TmedCollectionItem& m = p.med.New();
  m.cProdANVISA = QStringLiteral("1234567890123");
  // The value is a marker that would appear in the compared text if it were written. Version 4.00
  // does the reverse of the earlier layout, which writes nLote and leaves out cProdANVISA.
  m.nLote = QStringLiteral("not written in 4.00");
  m.vPMC = MoedaTeste("12.3");
  p.comb.cProdANP = 820101034;
  p.comb.descANP = QStringLiteral("OLEO DIESEL B S10");
  p.comb.UFcons = QStringLiteral("PR");
  p.comb.CIDE.vCIDE = MoedaTeste("0.1");
  p.comb.encerrante.nBico = 1;
  p.comb.encerrante.vEncIni = Currency(100);
  p.comb.ICMS.vICMS = Currency(1);
  p.comb.ICMSInter.vICMSSTDest = Currency(5);  // its base is 0: no section
  d.Imposto.IPI.cEnq = QStringLiteral("999");
  d.Imposto.IPI.CST = ipi53;
  d.Imposto.PIS.CST = pis04;
  d.Imposto.PIS.vPIS = Currency(3);  // not carried by CST 04
  d.Imposto.COFINS.CST = cof99;
  d.Imposto.COFINS.vCOFINS = MoedaTeste("0.69");

  const QString t = GerarIniNFe(n);
  // The slice starts at the second item's own section and ends before the totals, so the other
  // groups of the note can change without touching this stored text.
  const qsizetype de = t.indexOf(QStringLiteral("[Produto002]"));
  const qsizetype ate = t.indexOf(QStringLiteral("[Total]"));
  // indexOf gives -1 for a missing section, and the slice below would then start at a wrong place.
  ASSERT_GT(de, 0);
  EXPECT_EQ(TextoParaAnsi(t.mid(de, ate - de)), testsupport::ReadTestData(QStringLiteral("ini/item-com-grupos.ini")));
}

// Writes a full note, reads it into another component and compares the trees. Known losses are
// first checked one by one, then filled in from the original, so that the final comparison fails
// on any loss not listed here.
TEST_F(IniNFe, NotaCompletaVoltaIgualMenosOQueOFormatoNaoLeva) {
  NotaFiscal& original = nfe.NotasFiscais().Add();
  PreencherNFeCompleta(original.NFe());
  original.GerarXML();
  // From here on the fields are changed after GerarXML and so are in the model alone; that is
  // enough, because GerarNFeIni writes from the model and not from the XML.
  original.NFe().procNFe.nProt = QStringLiteral("141180000000001");
  original.NFe().Ide.hSaiEnt = QDateTime(QDate(1899, 12, 30), QTime(9, 0));
  original.NFe().autXML.New().CNPJCPF = QStringLiteral("11222333000181");
  // Members of the loss rows that the fixture leaves empty.
  TNFe& o = original.NFe();
  o.Dest.IM = QStringLiteral("12345");
  pcnNFe::TNFrefCollectionItem& ecf = o.Ide.NFref.New();
  ecf.RefECF.modelo = ECFModRef2C;
  ecf.RefECF.nECF = QStringLiteral("001");
  ecf.RefECF.nCOO = QStringLiteral("000123");
  o.Ide.NFref.New();  // identifies nothing: leaves a gap
  o.Ide.NFref.New().refCTe = QStringLiteral("CTe depois da lacuna");
  o.Emit.xFant = QStringLiteral("  Mercado  ");
  o.InfAdic.infAdFisco = QStringLiteral("Conferido ") + QChar(0x2713) + QStringLiteral(" ok");
  o.exporta.UFSaidaPais = QStringLiteral("PR");
  // An empty entry in first place costs the whole list: the trailer with a plate that follows it
  // does not come back either.
  o.Transp.Reboque.New();
  o.Transp.Reboque.New().placa = QStringLiteral("XYZ9876");
  // Has a description but no serial number, and the form does not bring such an entry back.
  o.Det[0].Prod.arma.New().descr = QStringLiteral("sem número de série");
  o.Det[0].Prod.detExport.New();
  // Lands in section detExport001002. With no 001 before it the reader finds no start of the list,
  // so the count below is 0.
  o.Det[0].Prod.detExport.New().nDraw = QStringLiteral("20260001");
  // Items are numbered by their position, so this 7 comes back as 2.
  o.Det[1].Prod.nItem = 7;
  const QString texto = original.GerarNFeIni();

  // A separate component, so that nothing in the note read can come from the original one.
  TVOZaNFe outro;
  PrepararComponenteTeste(outro);
  ASSERT_TRUE(outro.NotasFiscais().LoadFromIni(texto));
  TNFe& lida = outro.NotasFiscais()[0].NFe();
  // What the form does not carry, one row each.
  EXPECT_EQ(lida.Dest.IM, o.Dest.IM);
  // The list was filled as fixture reference, ECF, empty, CTe. The first two are read, section 003
  // is missing, and the CTe behind it is not reached.
  ASSERT_EQ(lida.Ide.NFref.Count(), 2);  // the gap ends the list
  EXPECT_EQ(lida.Ide.NFref[1].RefECF.modelo, ECFModRef2C);
  EXPECT_EQ(lida.Ide.NFref[1].RefECF.nCOO, o.Ide.NFref[1].RefECF.nCOO);
  // The blanks around the name are lost, those inside a value are not touched.
  EXPECT_EQ(lida.Emit.xFant, QStringLiteral("Mercado"));
  // The text passes through ANSI, which has no U+2713, so the check mark turns into "?".
  EXPECT_EQ(lida.InfAdic.infAdFisco, QStringLiteral("Conferido ? ok"));
  EXPECT_EQ(lida.exporta.UFSaidaPais, QStringLiteral("PR"));  // beside the empty UFembarq written before it
  EXPECT_EQ(lida.Transp.Reboque.Count(), 0);
  EXPECT_EQ(lida.Det[0].Prod.arma.Count(), 0);
  EXPECT_EQ(lida.Det[0].Prod.detExport.Count(), 0);
  EXPECT_EQ(lida.Det[1].Prod.nItem, 2);
  // The fields examined above now take the original's values so that the whole trees can be
  // compared. A value copied here is no longer tested by the final comparison, so a new copy needs
  // its own check above.
  lida.Dest.IM = o.Dest.IM;
  lida.Ide.NFref = o.Ide.NFref;
  lida.Emit.xFant = o.Emit.xFant;
  lida.InfAdic.infAdFisco = o.InfAdic.infAdFisco;
  lida.Transp.Reboque = o.Transp.Reboque;
  lida.Det[0].Prod.arma = o.Det[0].Prod.arma;
  lida.Det[0].Prod.detExport = o.Det[0].Prod.detExport;
  lida.Det[1].Prod.nItem = o.Det[1].Prod.nItem;
  EXPECT_TRUE(lida.procNFe.nProt.isEmpty());
  EXPECT_FALSE(lida.Ide.hSaiEnt.isValid());
  // The loss is on the writing side: the reader does take autXML sections when a text has them.
  EXPECT_EQ(lida.autXML.Count(), 0);
  EXPECT_TRUE(lida.infRespTec == o.infRespTec);
  EXPECT_EQ(lida.Ide.cUF, UFToCodigo(o.Emit.EnderEmit.UF));
  EXPECT_EQ(lida.Ide.cMunFG, o.Ide.cMunFG);
  // ICMSCons is written only with a base above zero, so its state goes with it.
  EXPECT_TRUE(lida.Det[0].Prod.comb.ICMSCons.UFcons.isEmpty());
  lida.Det[0].Prod.comb.ICMSCons.UFcons = o.Det[0].Prod.comb.ICMSCons.UFcons;
  lida.procNFe.nProt = o.procNFe.nProt;
  lida.Ide.hSaiEnt = o.Ide.hSaiEnt;
  lida.autXML = o.autXML;
  lida.infRespTec = o.infRespTec;
  lida.infNFeSupl = o.infNFeSupl;
  // The rest, group by group, then the whole tree.
  EXPECT_TRUE(lida.infNFe == o.infNFe) << lida.infNFe.ID.toStdString();
  EXPECT_TRUE(lida.Ide == o.Ide);
  EXPECT_TRUE(lida.Emit == o.Emit);
  EXPECT_TRUE(lida.Dest == o.Dest);
  for (int i = 0; i < o.Det.Count(); ++i) {
    EXPECT_TRUE(lida.Det[i].Prod == o.Det[i].Prod) << i;
    EXPECT_TRUE(lida.Det[i].Imposto == o.Det[i].Imposto) << i;
    EXPECT_TRUE(lida.Det[i] == o.Det[i]) << i;
  }
  EXPECT_TRUE(lida.Total == o.Total);
  EXPECT_TRUE(lida.Transp == o.Transp);
  EXPECT_TRUE(lida.Cobr == o.Cobr);
  EXPECT_TRUE(lida.pag == o.pag);
  EXPECT_TRUE(lida.InfAdic == o.InfAdic);
  EXPECT_TRUE(lida.compra == o.compra);
  EXPECT_TRUE(lida.cana == o.cana);
  // Also covers members without a line of their own above, such as exporta.
  EXPECT_TRUE(lida == o);
  // Shows that LoadFromIni went on to generate the XML after filling the model.
  EXPECT_FALSE(outro.NotasFiscais()[0].XMLOriginal().isEmpty());
}

// What a peer's file carries beyond the program's own notes comes back
// whole: the place of the taxable event apart from the emitter's city, the
// recipient's IM, the third party of an import and an IPI CST 55.
TEST_F(IniNFe, CamposDeArquivosDeTerceirosVoltamNoIni) {
  // Here the additions are made before GerarXML, so the note also passes through the XML
  // generation with them.
  NotaFiscal& original = nfe.NotasFiscais().Add();
  TNFe& o = original.NFe();
  PreencherNFeCompleta(o);
  // A reader that took this code from the emitter's address would give back 4106902 and fail
  // below.
  o.Ide.cMunFG = 4113700;  // Londrina, the emitter being in Curitiba
  o.Dest.IM = QStringLiteral("12345");
  pcnNFe::TDICollectionItem& di = o.Det[0].Prod.DI.New();
  di.nDi = QStringLiteral("2612345678");
  // Qt replaces a null QTime beside a valid date with midnight, so this equals the value read back
  // from a date without time.
  di.dDi = QDateTime(QDate(2026, 2, 28), QTime());
  di.xLocDesemb = QStringLiteral("PARANAGUA");
  di.UFDesemb = QStringLiteral("PR");
  di.dDesemb = QDateTime(QDate(2026, 3, 1), QTime());
  di.tpViaTransp = tvRodoviaria;
  di.tpIntermedio = tiContaOrdem;
  di.CNPJ = QStringLiteral("11222333000181");
  di.UFTerceiro = QStringLiteral("SC");
  di.cExportador = QStringLiteral("EXP1");
  pcnNFe::TAdiCollectionItem& adi = di.adi.New();
  adi.nAdicao = 1;
  adi.nSeqAdi = 1;
  adi.cFabricante = QStringLiteral("FAB1");
  o.Det[0].Imposto.IPI.CST = ipi55;
  o.Det[0].Imposto.IPI.cEnq = QStringLiteral("301");
  original.GerarXML();
  const QString texto = original.GerarNFeIni();

  TVOZaNFe outro;
  PrepararComponenteTeste(outro);
  ASSERT_TRUE(outro.NotasFiscais().LoadFromIni(texto));
  const TNFe& lida = outro.NotasFiscais()[0].NFe();
  EXPECT_EQ(lida.Ide.cMunFG, 4113700);
  EXPECT_EQ(lida.Dest.IM, QStringLiteral("12345"));
  ASSERT_EQ(lida.Det[0].Prod.DI.Count(), 1);
  EXPECT_EQ(lida.Det[0].Prod.DI[0].CNPJ, QStringLiteral("11222333000181"));
  EXPECT_EQ(lida.Det[0].Prod.DI[0].UFTerceiro, QStringLiteral("SC"));
  // Compares the whole declaration, its addition included; di still refers to the original's list,
  // which has not grown since.
  EXPECT_TRUE(lida.Det[0].Prod.DI[0] == di);
  EXPECT_EQ(lida.Det[0].Imposto.IPI.CST, ipi55);
  EXPECT_EQ(lida.Det[0].Imposto.IPI.cEnq, QStringLiteral("301"));
  // Writing what was read must give the same text again, which also catches a value that the
  // checks above do not name.
  EXPECT_EQ(outro.NotasFiscais()[0].GerarNFeIni(), texto);
}

// The import declaration of a peer's file keeps the party it names however
// the file gives it: with or without the form of import, keys in any case,
// a CPF in place of the CNPJ (the 4.00 layout takes either).  What is read
// goes into the XML and back into the INI.
TEST_F(IniNFe, DeclaracaoDeImportacaoDeArquivosDeTerceiros) {
  // One way of giving the third party: the lines put into the declaration's section, then what the
  // model and the XML must show for them.
  struct Caso {
    const char* nome;
    const char* linhas;  // of the declaration's section, beside its number and dates
    // Expected in di.CNPJ whichever key gave it: the model keeps a CPF in the same member, and the
    // XML shows it under the CPF tag.
    const char* documento;
    TpcnTipoIntermedio forma;
    const char* tagXml;
  };
  // A tpIntermedio that is absent or empty reads as tiContaPropria and is written as 1, yet the
  // party is kept. An empty CNPJ does not hide a filled CPF.
  const Caso casos[] = {
      {"por conta e ordem", "tpIntermedio=2\nCNPJ=11222333000181\nUFTerceiro=SC\n", "11222333000181", tiContaOrdem,
       "<tpIntermedio>2</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"},
      {"sem a forma", "CNPJ=11222333000181\nUFTerceiro=SC\n", "11222333000181", tiContaPropria,
       "<tpIntermedio>1</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"},
      {"forma vazia", "tpIntermedio=\nCNPJ=11222333000181\nUFTerceiro=SC\n", "11222333000181", tiContaPropria,
       "<tpIntermedio>1</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"},
      {"conta própria com o adquirente", "tpIntermedio=1\nCNPJ=11222333000181\nUFTerceiro=SC\n", "11222333000181",
       tiContaPropria, "<tpIntermedio>1</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"},
      {"chaves em outra caixa e ordem", "ufterceiro=SC\ncnpj=11222333000181\nTPINTERMEDIO=3\n", "11222333000181",
       tiEncomenda, "<tpIntermedio>3</tpIntermedio><CNPJ>11222333000181</CNPJ><UFTerceiro>SC</UFTerceiro>"},
      {"CPF do encomendante", "tpIntermedio=3\nCPF=12345678909\nUFTerceiro=SC\n", "12345678909", tiEncomenda,
       "<tpIntermedio>3</tpIntermedio><CPF>12345678909</CPF><UFTerceiro>SC</UFTerceiro>"},
      {"CNPJ vazio e CPF", "tpIntermedio=2\nCNPJ=\nCPF=12345678909\nUFTerceiro=SC\n", "12345678909", tiContaOrdem,
       "<tpIntermedio>2</tpIntermedio><CPF>12345678909</CPF><UFTerceiro>SC</UFTerceiro>"},
  };
  NotaFiscal& original = nfe.NotasFiscais().Add();
  PreencherNFeCompleta(original.NFe());
  // The base text must hold no declaration of this item, so that the DI001001 section added below
  // is the one that is read.
  original.NFe().Det[0].Prod.DI.Clear();
  original.GerarXML();
  const QString base = original.GerarNFeIni();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // The case's lines must stand before the LADI header, or they would belong to the addition.
    // LADI001001001 is item 1, declaration 1, addition 1. Sections are found by name, so they can
    // follow the end of the base text.
    const QString secao = QStringLiteral("[DI001001]\r\nNumeroDI=2612345678\r\nDataRegistroDI=28/02/2026\r\n"
                                         "LocalDesembaraco=PARANAGUA\r\nUFDesembaraco=PR\r\nDataDesembaraco=01/03/2026\r\n"
                                         "tpViaTransp=7\r\nCodigoExportador=EXP1\r\n") +
                          QString::fromUtf8(c.linhas).replace(QLatin1String("\n"), QLatin1String("\r\n")) +
                          QStringLiteral("[LADI001001001]\r\nNumeroAdicao=1\r\nCodigoFabricante=FAB1\r\n");
    // A new component for each case makes index 0 the note just read.
    TVOZaNFe outro;
    PrepararComponenteTeste(outro);
    ASSERT_TRUE(outro.NotasFiscais().LoadFromIni(base + secao));
    NotaFiscal& lida = outro.NotasFiscais()[0];
    ASSERT_EQ(lida.NFe().Det[0].Prod.DI.Count(), 1);
    const pcnNFe::TDICollectionItem& di = lida.NFe().Det[0].Prod.DI[0];
    EXPECT_EQ(di.CNPJ, QString::fromLatin1(c.documento));
    EXPECT_EQ(di.UFTerceiro, QStringLiteral("SC"));
    EXPECT_EQ(di.tpIntermedio, c.forma);
    // Generates again from the model, so the fragment proves what was read; it also fixes the
    // order of the three tags.
    EXPECT_TRUE(lida.GerarXML().contains(QString::fromUtf8(c.tagXml))) << lida.XMLOriginal().toStdString();
    // Written back, the form reads the same declaration.
    TVOZaNFe terceiro;
    PrepararComponenteTeste(terceiro);
    // Second round: the form written from the note read must give an equal declaration, also where
    // the case used other key names or left the form of import out.
    ASSERT_TRUE(terceiro.NotasFiscais().LoadFromIni(lida.GerarNFeIni()));
    ASSERT_EQ(terceiro.NotasFiscais()[0].NFe().Det[0].Prod.DI.Count(), 1);
    EXPECT_TRUE(terceiro.NotasFiscais()[0].NFe().Det[0].Prod.DI[0] == di);
  }
}

// An INI text that must be read without an exception, and the checks to run on the resulting
// model.
struct TCasoLeitura {
  const char* Nome;
  const char* Ini;
  std::function<void(const TNFe&)> Conferir;
};

// A table of small texts for the reader's tolerant side: defaults, alternative names, number forms
// and groups that are skipped. Values that raise are in a later test.
TEST_F(IniNFe, RegrasDeLeitura) {
  // These three settings are what LerArqIni passes as defaults; the first case, which gives no
  // value at all, expects them back as 3.1, teContingencia and taProducao.
  nfe.Configuracoes().Geral().VersaoDF = ve310;
  nfe.Configuracoes().Geral().FormaEmissao = teContingencia;
  nfe.Configuracoes().WebServices().Ambiente = taProducao;
  const Currency c123456 = MoedaTeste("1234.56");
  const std::vector<TCasoLeitura> casos = {
      {"sem seções", "",
       [](const TNFe& n) {
         EXPECT_EQ(n.Ide.modelo, 65);
         EXPECT_EQ(n.Ide.serie, 1);
         EXPECT_EQ(n.Ide.nNF, 0);
         EXPECT_EQ(n.Ide.tpNF, tnSaida);
         EXPECT_EQ(n.infNFe.Versao(), 3.1);
         EXPECT_EQ(n.Ide.tpEmis, teContingencia);
         EXPECT_EQ(n.Ide.tpAmb, taProducao);
         EXPECT_EQ(n.Ide.verProc, QStringLiteral("VOZaNFe"));
         EXPECT_FALSE(n.Ide.dEmi.isValid());
         EXPECT_EQ(n.Emit.EnderEmit.cPais, 1058);
         EXPECT_EQ(n.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
         // Counts are not negative, so a sum of 0 means that all three lists are empty.
         EXPECT_EQ(n.Det.Count() + n.pag.Count() + n.Ide.NFref.Count(), 0);
       }},
      {"Emitente vence emit", "[emit]\nxNome=Curto\n[Emitente]\nxNome=Longo\n",
       [](const TNFe& n) { EXPECT_EQ(n.Emit.xNome, QStringLiteral("Longo")); }},
      {"Emitente sem chaves não é seção", "[emit]\nxNome=Curto\n[Emitente]\n; nada\n",
       [](const TNFe& n) { EXPECT_EQ(n.Emit.xNome, QStringLiteral("Curto")); }},
      {"a última de duas chaves iguais", "[EMITENTE]\nxNome=Primeira\nXNOME = Segunda\n",
       [](const TNFe& n) { EXPECT_EQ(n.Emit.xNome, QStringLiteral("Segunda")); }},
      {"inteiro vazio cai no seguinte, texto vazio não", "[ide]\nNumero=\nnNF=123\nNaturezaOperacao=\nnatOp=Venda\n",
       [](const TNFe& n) {
         // An empty Numero lets the integer fall through to nNF, while an empty NaturezaOperacao
         // counts as given and hides natOp.
         EXPECT_EQ(n.Ide.nNF, 123);
         EXPECT_TRUE(n.Ide.natOp.isEmpty());
       }},
      {"inteiros hexadecimais", "[ide]\nSerie=0x1F\nnNF=$10\n",
       [](const TNFe& n) {
         // Both hexadecimal prefixes are accepted: 0x1F is 16 + 15 = 31, and $10 is 16.
         EXPECT_EQ(n.Ide.serie, 31);
         EXPECT_EQ(n.Ide.nNF, 16);
       }},
      {"vírgula ou ponto", "[Total]\nvNF=1234,56\nvProd=1234.56\nvDesc=1.234,56\nvBC=1.23456\n",
       [c123456](const TNFe& n) {
         EXPECT_EQ(n.Total.ICMSTot.vNF, c123456);
         EXPECT_EQ(n.Total.ICMSTot.vProd, c123456);
         // With a point and a comma together the text is not a number, and the result is 0 without
         // an exception.
         EXPECT_EQ(n.Total.ICMSTot.vDesc, Currency());
         // Currency keeps four decimals, so 1.23456 is rounded to 1.2346.
         EXPECT_EQ(n.Total.ICMSTot.vBC, MoedaTeste("1.2346"));
       }},
      {"data 0", "[ide]\ndEmi=0\n", [](const TNFe& n) { EXPECT_FALSE(n.Ide.dEmi.isValid()); }},
      {"referências com lacuna", "[NFref001]\nrefNFe=A\n[NFref003]\nrefNFe=C\n",
       [](const TNFe& n) { EXPECT_EQ(n.Ide.NFref.Count(), 1); }},
      {"Tipo desconhecido", "[NFref001]\nTipo=NF-e\nrefNFe=A\n",
       [](const TNFe& n) {
         // The section still adds an entry, but refNFe=A is not read into it, so it equals a new
         // one.
         ASSERT_EQ(n.Ide.NFref.Count(), 1);
         EXPECT_TRUE(n.Ide.NFref[0] == pcnNFe::TNFrefCollectionItem());
       }},
      {"CPF com pontos", "[autXML001]\nCPF=123.456.789-09\n[autXML002]\nCPF=-.\n",
       [](const TNFe& n) {
         // Points and hyphen are removed before the value is judged; "-." leaves nothing, so the
         // second section adds no entry.
         ASSERT_EQ(n.autXML.Count(), 1);
         EXPECT_EQ(n.autXML[0].CNPJCPF, QStringLiteral("12345678909"));
       }},
      {"troco só no segundo", "[pag001]\ntpag=01\n[pag002]\ntpag=03\nvTroco=5\n",
       [](const TNFe& n) { EXPECT_EQ(n.pag.vTroco, Currency(5)); }},
      {"troco só no primeiro", "[pag001]\ntpag=01\nvTroco=5\n[pag002]\ntpag=03\n",
       [](const TNFe& n) { EXPECT_EQ(n.pag.vTroco, Currency()); }},
      {"serviços em Total vencem", "[Total]\nValorServicos=10\n[ISSQNtot]\nvServ=20\n",
       [](const TNFe& n) { EXPECT_EQ(n.Total.ISSQNtot.vServ, Currency(10)); }},
      {"itens por nome longo e curto", "[Produto001]\nCodigo=1\nqCom=2\nuCom=UN\nqTrib=x\n[det002]\ncProd=2\n",
       [](const TNFe& n) {
         ASSERT_EQ(n.Det.Count(), 2);
         EXPECT_EQ(n.Det[1].Prod.cProd, QStringLiteral("2"));
         EXPECT_EQ(n.Det[1].Prod.nItem, 2);
         // "x" is not a number, so the taxable quantity falls back to qCom, 2; uTrib is absent and
         // falls back to uCom.
         EXPECT_EQ(n.Det[0].Prod.qTrib, Currency(2));
         EXPECT_EQ(n.Det[0].Prod.uTrib, QStringLiteral("UN"));
       }},
      {"ICMS só com CSOSN", "[Produto001]\nCodigo=1\n[ICMS001]\nCSOSN=102\n",
       [](const TNFe& n) {
         // The CST stays at the model's default, so CST alone does not tell that the section gave
         // a CSOSN.
         EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cst00);
         EXPECT_EQ(n.Det[0].Imposto.ICMS.CSOSN, csosn102);
       }},
      {"IPI com CST fora da tabela", "[Produto001]\nCodigo=1\n[IPI001]\nCST=77\ncEnq=999\nvIPI=3\n",
       [](const TNFe& n) {
         // 77 is not in the table, and the rest of the group is then left unread: cEnq and vIPI
         // keep their defaults.
         EXPECT_EQ(n.Det[0].Imposto.IPI.CST, ipi00);
         EXPECT_TRUE(n.Det[0].Imposto.IPI.cEnq.isEmpty());
         EXPECT_EQ(n.Det[0].Imposto.IPI.vIPI, Currency());
       }},
      {"PISST só com vBC",
       "[Produto001]\nCodigo=1\n[PISST001]\nvBC=10\n[COFINSST001]\nValorBase=\nQuantidade=\nvBC=10\n",
       [](const TNFe& n) {
         // PISST takes its base from vBC alone. In COFINSST the empty ValorBase and Quantidade
         // stand beside the same vBC=10, and the base stays 0.
         EXPECT_EQ(n.Det[0].Imposto.PISST.vBc, Currency(10));
         EXPECT_EQ(n.Det[0].Imposto.COFINSST.vBC, Currency());
       }},
      {"ISSQN de base 0", "[Produto001]\nCodigo=1\n[ISSQN001]\nvBC=0\nvAliq=5\ncMunFG=x\n",
       [](const TNFe& n) { EXPECT_EQ(n.Det[0].Imposto.ISSQN.vAliq, Currency()); }},
      {"escapes", "[ide]\nnatOp=\\x41\\x42\\xZZ\n",
       [](const TNFe& n) { EXPECT_EQ(n.Ide.natOp, QStringLiteral("AB\\xZZ")); }},
  };
  // Every case reads into a note of its own, so no value is left over from the case before it.
  for (const TCasoLeitura& c : casos) {
    SCOPED_TRACE(c.Nome);
    NotaFiscal& nota = nfe.NotasFiscais().Add();
    ASSERT_NO_THROW(nota.LerArqIni(QString::fromUtf8(c.Ini)));
    c.Conferir(nota.NFe());
    // The XML is generated even from a nearly empty model; missing fields do not raise.
    EXPECT_FALSE(nota.XMLOriginal().isEmpty());
  }
}

// The argument of LerArqIni may be a file name or the INI text itself; this test fixes how the two
// are told apart.
TEST_F(IniNFe, CaminhoDeArquivoLeOArquivoETextoComQuebraNao) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("nota.ini"));
  GravarArquivoInteiro(arquivo, QByteArrayLiteral("[ide]\r\nnNF=77\r\n"));
  NotaFiscal& doArquivo = nfe.NotasFiscais().Add();
  doArquivo.LerArqIni(arquivo);
  EXPECT_EQ(doArquivo.NFe().Ide.nNF, 77);
  NotaFiscal& texto = nfe.NotasFiscais().Add();
  // The same path with a line break is taken as text. It holds no section, so nNF gets its default
  // 0 instead of the file's 77.
  texto.LerArqIni(arquivo + QLatin1Char('\n'));
  EXPECT_EQ(texto.NFe().Ide.nNF, 0);
}

// A text whose reading must raise, and the piece of it that the message must quote.
struct TCasoFalha {
  const char* Ini;
  const char* Ofensivo;
};

// Each text gives nNF=9 before the bad value, so finding 9 afterwards proves that the model keeps
// what was read up to the failure.
TEST_F(IniNFe, FalhasInterrompemEGuardamOQueFoiLido) {
  // A fraction in an integer, an impossible date, an ISO date and a bad integer three levels deep
  // all raise. The last case has a base above 0, so the ISSQN group is read, and a value missing
  // from it is converted as ''. With base 0 the group is skipped before any such conversion.
  const std::vector<TCasoFalha> casos = {
      {"[ide]\nnNF=9\n[Volume001]\nqVol=1,5\n", "1,5"},
      {"[ide]\nnNF=9\ndEmi=31/02/2019\n", "31/02/2019"},
      {"[ide]\nnNF=9\ndEmi=2019-02-01T10:00:00-03:00\n", "2019-02-01T10:00:00-03:00"},
      {"[ide]\nnNF=9\n[Produto001]\nCodigo=1\n[DI001001]\nnDi=5\n[LADI001001001]\nnAdicao=x\n", "x"},
      {"[ide]\nnNF=9\n[Produto001]\nCodigo=1\n[ISSQN001]\nvBC=10\nvAliq=2\n", "''"},
  };
  for (const TCasoFalha& c : casos) {
    SCOPED_TRACE(c.Ini);
    TVOZaNFe componente;
    PrepararComponenteTeste(componente);
    const QString msg = MensagemDaFalha([&] { componente.NotasFiscais().LoadFromIni(QString::fromLatin1(c.Ini)); });
    EXPECT_TRUE(msg.contains(QString::fromLatin1(c.Ofensivo))) << msg.toStdString();
    // LoadFromIni adds the note before reading it, so the failed one is still in the batch and
    // index 0 below exists.
    ASSERT_EQ(componente.NotasFiscais().Count(), 1);
    const NotaFiscal& n = componente.NotasFiscais()[0];
    EXPECT_EQ(n.NFe().Ide.nNF, 9);
    // The exception left LerArqIni before GerarXML was reached.
    EXPECT_TRUE(n.XMLOriginal().isEmpty());
  }
}

TEST_F(IniNFe, ChaveInvalidaLoteVazioEListaLongaDemais) {
  NotaFiscal& n = nfe.NotasFiscais().Add();
  // The note was just added and has no valid key yet.
  EXPECT_EQ(MensagemDaFalha([&] { n.GerarNFeIni(); }),
            QString::fromUtf8("NFe Inconsistente para gerar INI. Chave Inválida."));
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  // The prefix is right but the key is too short. The message now says NFCe although the ID starts
  // with NFe, because the name comes from the configured model.
  n.NFe().infNFe.ID = QStringLiteral("NFe123");
  EXPECT_EQ(MensagemDaFalha([&] { n.GerarNFeIni(); }),
            QString::fromUtf8("NFCe Inconsistente para gerar INI. Chave Inválida."));

  TVOZaNFe vazio;
  EXPECT_TRUE(vazio.NotasFiscais().GerarIni().isEmpty());

  // Three notes: the first is written.
  for (int i = 0; i < 2; ++i) nfe.NotasFiscais().Add().NFe().infNFe.ID = kIdIni;
  // n still refers to the first note after the two additions; 41 is set on it alone, so finding 41
  // proves which note was written.
  n.NFe().infNFe.ID = kIdIni;
  n.NFe().Ide.nNF = 41;
  EXPECT_EQ(Valor(nfe.NotasFiscais().GerarIni(), QStringLiteral("Identificacao"), QStringLiteral("nNF")),
            QStringLiteral("41"));

  // List sections have three-digit numbers, so 999 entries fit. The 1000th must raise instead of
  // being dropped or given a longer number. The key is valid by now, so the message cannot be the
  // one about the key.
  for (int i = 0; i < 1000; ++i) n.NFe().Transp.Reboque.New().placa = QStringLiteral("AAA0000");
  const QString msg = MensagemDaFalha([&] { n.GerarNFeIni(); });
  EXPECT_TRUE(msg.contains(QStringLiteral("999"))) << msg.toStdString();
}

}  // namespace
