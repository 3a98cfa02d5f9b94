// The NF-e TXT reader: the frame (header, version, field lookup and value
// conversion), the records of every layout version, the faults of records
// out of order, and the writer's TXT read back into the same document.
#include "dfe/nfe/pcnNFeRTXT.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/Golden.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

// Resolves a fixture's name against the test data directory, so the tests don't depend on the
// directory they are started from; a name that is already absolute passes through unchanged.
QString ArquivoTesteTXT(const QString& nome) { return QDir(testsupport::TestDataDir()).absoluteFilePath(nome); }

// The value of a member as text, so that one table holds every kind.
QString ValorMembro(const QString& v) { return v; }
// Integers carry no decimals, so the literal's type in a table row matters: 4 becomes "4" while a
// double member holding 4.0 becomes "4.0000". An expected value has to be written in the member's
// own kind, which is why the version row says 4.0.
QString ValorMembro(int v) { return QString::number(v); }
// Four fixed decimals hide binary rounding noise: 10.5 compares as "10.5000", and a difference
// that vanishes when rounded to the fourth place isn't seen.
QString ValorMembro(double v) { return QString::number(v, 'f', 4); }
// Money has an overload of its own, and the expected side is wrapped in MoedaTeste so that both
// texts come from this same conversion.
QString ValorMembro(Currency v) { return v.ToString(4); }
// An unset date gets a word of its own, so a failed row shows "nulo" instead of an empty text.
// Milliseconds and the time zone are left out of the comparison.
QString ValorMembro(const QDateTime& v) { return v.isNull() ? QStringLiteral("nulo") : v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
template <class T>
  requires std::is_enum_v<T>
QString ValorMembro(T v) {
  // An enumeration is compared by its numeric value, so a failed row prints two numbers to look up
  // in the enum's declaration. For an enum argument this template is an exact match and wins over
  // the overloads above, which would need a conversion.
  return QString::number(int(v));
}

// One row of a comparison table. The two texts serve only the failure message; the check itself
// runs valor on the document that was read and compares the result with esperado.
struct TCasoMembroTXT {
  // The record the row is about, as a label. Nothing looks it up in the fixture, so a wrong label
  // misleads the reader of a failure without changing the result.
  const char* registro;
  // The member's path as source text, for example "Ide.natOp", produced by the macro from the same
  // expression that valor evaluates, so the two can't drift apart.
  const char* membro;
  // Kept as a function so that the member is reached only inside the try of ConferirMembrosTXT. An
  // exception raised while indexing a collection then fails one row and doesn't stop the building
  // of the table.
  std::function<QString(const TNFe&)> valor;
  QString esperado;
};
// Pastes expr behind "n.", so it has to be a path starting at a member of the document:
// Det[0].Prod.xProd becomes n.Det[0].Prod.xProd. The expected value is converted at once, the
// member only when the row is checked. A comma inside parentheses is fine, as in DiaTXT(2018, 6,
// 10), but one inside bare braces or template brackets would split the macro's arguments.
#define MEMBRO(reg, expr, esperado) \
  TCasoMembroTXT { reg, #expr, [](const TNFe& n) { return ValorMembro(n.expr); }, ValorMembro(esperado) }

// Reads the fixture file into a fresh document; the reader's result must be true.
void LerArquivoTXT(TNFe& n, const QString& nome) {
  // The reader holds a reference to n and dies at the end of this function; what it read stays in
  // the caller's document, which has to outlive it.
  TNFeRTXT r(n);
  // The ASSERT macros need a function returning void and leave only this function. After a failed
  // load the calling test goes on to its table, with the document filled as far as reading got.
  ASSERT_TRUE(r.CarregarArquivo(ArquivoTesteTXT(nome)));
  ASSERT_TRUE(r.LerTxt());
}

// Checks the whole table with EXPECT, so one run reports every member that differs and not just
// the first.
void ConferirMembrosTXT(const TNFe& n, const std::vector<TCasoMembroTXT>& casos) {
  for (const TCasoMembroTXT& c : casos) {
    QString lido;
    // A row that throws is turned into a failed row with the exception's text as the value read,
    // and the rows after it still run. The "erro: " prefix keeps that text apart from an ordinary
    // value.
    try {
      lido = c.valor(n);
    } catch (const std::exception& e) {
      lido = QStringLiteral("erro: ") + QString::fromUtf8(e.what());
    }
    // Both sides go through std::string as UTF-8, so that the test log prints readable text; the
    // record and member follow to tell which row of a long table failed.
    EXPECT_EQ(c.esperado.toStdString(), lido.toStdString()) << c.registro << " -> " << c.membro;
  }
}

// Builds an expected date; without the time arguments it is midnight, which is what a field
// holding only a date reads as. A field holding only a time is expected on 1899-12-30, so 08:30 is
// written DiaTXT(1899, 12, 30, 8, 30).
QDateTime DiaTXT(int a, int m, int d, int h = 0, int min = 0, int s = 0) { return QDateTime(QDate(a, m, d), QTime(h, min, s)); }

// Walks the 4.00 records through one fixture. The indices in the rows are part of the check,
// because they show which records open a new element and which complete the last one: BA13 lands
// in NFref[1], the reference BA10 opened, while BA14 belongs to NFref[2]. The same holds for X33,
// whose two seals are expected one in each volume, so each X33 must attach to the X26 before it.
TEST(NFeRTXT, Versao400TodosOsRegistros) {
  TNFe n;
  // The table below depends on the order of the fixture's lines as well as on their values. Moving
  // a record there can shift an index here or change which of several records writes a shared
  // group last.
  LerArquivoTXT(n, QStringLiteral("nfe-4.00-registros.txt"));
  // Some rows assert that a member stayed at its default: Retirada.cPais is 0 and Retirada.xPais
  // empty, IPI.clEnq is empty, and the second item's CSOSN is csosnVazio. They catch a value
  // written into the wrong member or shifted by one position, which rows with filled values alone
  // could miss.
  ConferirMembrosTXT(n, {
    MEMBRO("A", infNFe.ID, QStringLiteral("NFe35180612345678000195550010000012341000012344")),
    MEMBRO("A", infNFe.Versao(), 4.0),
    MEMBRO("B", Ide.cNF, 1234),
    MEMBRO("B", Ide.natOp, QStringLiteral("VENDA DE MERCADORIA")),
    MEMBRO("B", Ide.modelo, 55),
    MEMBRO("B", Ide.dEmi, DiaTXT(2018, 6, 10, 10)),
    MEMBRO("B", Ide.dSaiEnt, DiaTXT(2018, 6, 11, 8, 30)),
    MEMBRO("B", Ide.idDest, doInterestadual),
    MEMBRO("B", Ide.cDV, 4),
    MEMBRO("B", Ide.tpAmb, taHomologacao),
    MEMBRO("B", Ide.indPres, pcPresencial),
    MEMBRO("B", Ide.verProc, QStringLiteral("Tarv 3.2")),
    MEMBRO("B", Ide.dhCont, DiaTXT(2018, 6, 10, 9)),
    MEMBRO("B", Ide.xJust, QStringLiteral("Contingencia")),
    MEMBRO("BA02", Ide.NFref.Count(), 5),
    MEMBRO("BA02", Ide.NFref[0].refNFe, QStringLiteral("35180612345678000195550010000000011000000011")),
    MEMBRO("BA10", Ide.NFref[1].RefNFP.IE, QStringLiteral("123456789")),
    MEMBRO("BA10", Ide.NFref[1].RefNFP.modelo, QStringLiteral("04")),
    MEMBRO("BA10", Ide.NFref[1].RefNFP.nNF, 77),
    MEMBRO("BA13", Ide.NFref[1].RefNFP.CNPJCPF, QStringLiteral("12345678000195")),
    MEMBRO("BA14", Ide.NFref[2].RefNFP.CNPJCPF, QStringLiteral("12345678909")),
    MEMBRO("BA03", Ide.NFref[3].RefNF.CNPJ, QStringLiteral("11222333000181")),
    MEMBRO("BA03", Ide.NFref[3].RefNF.modelo, 1),
    MEMBRO("BA03", Ide.NFref[3].RefNF.nNF, 88),
    MEMBRO("BA20", Ide.NFref[4].RefECF.modelo, ECFModRef2D),
    MEMBRO("BA20", Ide.NFref[4].RefECF.nCOO, QStringLiteral("000123")),
    MEMBRO("C", Emit.xFant, QStringLiteral("Modelo")),
    MEMBRO("C", Emit.CNAE, QStringLiteral("4711302")),
    MEMBRO("C", Emit.CRT, crtRegimeNormal),
    MEMBRO("C02", Emit.CNPJCPF, QStringLiteral("12345678000195")),  // C02a after it changes nothing
    MEMBRO("C05", Emit.EnderEmit.xMun, QStringLiteral("São Paulo")),
    MEMBRO("C05", Emit.EnderEmit.CEP, 1001000),
    MEMBRO("C05", Emit.EnderEmit.cPais, 1058),
    MEMBRO("C05", Emit.EnderEmit.xPais, QStringLiteral("BRASIL")),
    MEMBRO("C05", Emit.EnderEmit.fone, QStringLiteral("1133334444")),
    MEMBRO("D", Avulsa.xAgente, QStringLiteral("Fiscal")),
    MEMBRO("D", Avulsa.dEmi, DiaTXT(2018, 6, 1)),
    MEMBRO("D", Avulsa.vDAR, MoedaTeste("10.5")),
    MEMBRO("D", Avulsa.dPag, DiaTXT(2018, 6, 2)),
    MEMBRO("E", Dest.indIEDest, inContribuinte),
    MEMBRO("E", Dest.IM, QStringLiteral("5678")),
    MEMBRO("E", Dest.Email, QStringLiteral("cliente@exemplo.com.br")),
    MEMBRO("E03", Dest.CNPJCPF, QStringLiteral("12345678909")),
    MEMBRO("E03a", Dest.idEstrangeiro, QStringLiteral("ABC123")),
    MEMBRO("E05", Dest.EnderDest.xCpl, QStringLiteral("Sala 1")),
    MEMBRO("E05", Dest.EnderDest.fone, QStringLiteral("1144445555")),
    MEMBRO("F", Retirada.cPais, 0),
    MEMBRO("F", Retirada.xPais, QString()),
    MEMBRO("F", Retirada.Email, QStringLiteral("retira@exemplo.com.br")),
    MEMBRO("F", Retirada.IE, QStringLiteral("123")),
    MEMBRO("F02a", Retirada.CNPJCPF, QStringLiteral("12345678909")),
    MEMBRO("F02b", Retirada.xNome, QStringLiteral("Deposito Central")),
    MEMBRO("G", Entrega.cMun, 3304557),
    MEMBRO("G02a", Entrega.CNPJCPF, QStringLiteral("98765432100")),
    MEMBRO("G02b", Entrega.xNome, QStringLiteral("Loja Rio")),
    MEMBRO("GA02", autXML[0].CNPJCPF, QStringLiteral("11222333000181")),
    MEMBRO("GA03", autXML[1].CNPJCPF, QStringLiteral("12345678909")),
    MEMBRO("H", Det.Count(), 2),
    MEMBRO("H", Det[0].Prod.nItem, 1),
    MEMBRO("H", Det[1].Prod.nItem, 2),
    MEMBRO("H", Det[0].infAdProd, QStringLiteral("Primeiro item")),
    MEMBRO("I", Det[0].Prod.xProd, QStringLiteral("Produto & Cia")),
    MEMBRO("I", Det[0].Prod.cBenef, QStringLiteral("SP123456")),
    MEMBRO("I", Det[0].Prod.EXTIPI, QStringLiteral("01")),
    MEMBRO("I", Det[0].Prod.qCom, MoedaTeste("2")),
    MEMBRO("I", Det[0].Prod.vUnCom, 10.5),
    MEMBRO("I", Det[0].Prod.vProd, MoedaTeste("21")),
    MEMBRO("I", Det[0].Prod.vOutro, MoedaTeste("0.1")),
    MEMBRO("I", Det[0].Prod.nFCI, QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE")),
    MEMBRO("I05a", Det[0].Prod.NVE[0].NVE, QStringLiteral("AA0001")),
    MEMBRO("I05c", Det[0].Prod.CEST, QStringLiteral("0302200")),
    MEMBRO("I05c", Det[0].Prod.indEscala, ieNaoRelevante),
    MEMBRO("I18", Det[0].Prod.DI[0].nDi, QStringLiteral("1234567890")),
    MEMBRO("I18", Det[0].Prod.DI[0].dDesemb, DiaTXT(2018, 5, 3)),
    MEMBRO("I18", Det[0].Prod.DI[0].vAFRMM, MoedaTeste("100")),
    MEMBRO("I18", Det[0].Prod.DI[0].cExportador, QStringLiteral("EXP01")),
    MEMBRO("I25", Det[0].Prod.DI[0].adi.Count(), 2),
    MEMBRO("I25", Det[0].Prod.DI[0].adi[1].nSeqAdi, 2),
    MEMBRO("I25", Det[0].Prod.DI[0].adi[1].nDraw, QStringLiteral("20180001")),
    MEMBRO("I50", Det[0].Prod.detExport[0].nDraw, QStringLiteral("20180002")),
    MEMBRO("I52", Det[0].Prod.detExport[0].qExport, MoedaTeste("2")),
    MEMBRO("I80", Det[0].Prod.rastro[0].dVal, DiaTXT(2019, 1, 1)),
    MEMBRO("I80", Det[0].Prod.rastro[0].cAgreg, QStringLiteral("AGR1")),
    MEMBRO("JA", Det[0].Prod.veicProd.nSerie, QStringLiteral("SER001")),
    MEMBRO("JA", Det[0].Prod.veicProd.anoFab, 2017),
    MEMBRO("JA", Det[0].Prod.veicProd.cCorDENATRAN, QStringLiteral("10")),
    MEMBRO("JA", Det[0].Prod.veicProd.tpRest, 0),
    MEMBRO("K", Det[0].Prod.med[0].xMotivoIsencao, QStringLiteral("Isento")),
    MEMBRO("K", Det[0].Prod.med[0].vPMC, MoedaTeste("25.9")),
    MEMBRO("L", Det[0].Prod.arma[0].nSerie, QStringLiteral("00A123")),
    MEMBRO("L", Det[0].Prod.arma[0].nCano, QStringLiteral("000045")),
    MEMBRO("L", Det[0].Prod.arma[0].descr, QStringLiteral("Pistola")),
    MEMBRO("LA", Det[0].Prod.comb.cProdANP, 210203001),
    MEMBRO("LA", Det[0].Prod.comb.pGLP, MoedaTeste("100")),
    MEMBRO("LA", Det[0].Prod.comb.CODIF, QStringLiteral("123")),
    MEMBRO("LA", Det[0].Prod.comb.UFcons, QStringLiteral("SP")),
    MEMBRO("LA07", Det[0].Prod.comb.CIDE.vCIDE, MoedaTeste("1")),
    MEMBRO("LA11", Det[0].Prod.comb.encerrante.nTanque, 2),
    MEMBRO("LA11", Det[0].Prod.comb.encerrante.vEncFin, MoedaTeste("1013")),
    MEMBRO("LB", Det[0].Prod.nRECOPI, QStringLiteral("20180600000000000001")),
    MEMBRO("M", Det[0].Imposto.vTotTrib, MoedaTeste("5.25")),
    // Every ICMS record fills the one group: the last one (N10a) is what stays.
    MEMBRO("N10a", Det[0].Imposto.ICMS.orig, oeEstrangeiraImportacaoDireta),
    MEMBRO("N10a", Det[0].Imposto.ICMS.CST, cstPart90),
    MEMBRO("N10a", Det[0].Imposto.ICMS.pRedBC, MoedaTeste("10")),
    MEMBRO("N10a", Det[0].Imposto.ICMS.vICMSST, MoedaTeste("9")),
    MEMBRO("N10a", Det[0].Imposto.ICMS.pBCOp, MoedaTeste("100")),
    MEMBRO("N10a", Det[0].Imposto.ICMS.UFST, QStringLiteral("SP")),
    MEMBRO("N10a", Det[0].Imposto.ICMS.pFCP, MoedaTeste("0")),
    MEMBRO("N10a", Det[0].Imposto.ICMS.motDesICMS, mdiTaxi),
    MEMBRO("NA", Det[0].Imposto.ICMSUFDest.vBCFCPUFDest, MoedaTeste("21")),
    MEMBRO("NA", Det[0].Imposto.ICMSUFDest.pICMSInterPart, MoedaTeste("100")),
    MEMBRO("NA", Det[0].Imposto.ICMSUFDest.vICMSUFDest, MoedaTeste("1.26")),
    MEMBRO("O", Det[0].Imposto.IPI.qSelo, 10),
    MEMBRO("O", Det[0].Imposto.IPI.cEnq, QStringLiteral("999")),
    MEMBRO("O", Det[0].Imposto.IPI.clEnq, QString()),
    MEMBRO("O08", Det[0].Imposto.IPI.CST, ipi53),
    MEMBRO("O10", Det[0].Imposto.IPI.pIPI, MoedaTeste("10")),
    MEMBRO("O11", Det[0].Imposto.IPI.vUnid, MoedaTeste("1.05")),
    MEMBRO("O11", Det[0].Imposto.IPI.vIPI, MoedaTeste("2.2")),
    MEMBRO("P", Det[0].Imposto.II.vBc, MoedaTeste("21")),
    MEMBRO("P", Det[0].Imposto.II.vIOF, MoedaTeste("0.5")),
    MEMBRO("Q05", Det[0].Imposto.PIS.CST, pis99),
    MEMBRO("Q07", Det[0].Imposto.PIS.pPIS, MoedaTeste("1.6")),
    MEMBRO("Q07", Det[0].Imposto.PIS.vPIS, MoedaTeste("0.34")),
    MEMBRO("Q10", Det[0].Imposto.PIS.vAliqProd, MoedaTeste("0.1")),
    MEMBRO("R", Det[0].Imposto.PISST.vPIS, MoedaTeste("0.1")),
    MEMBRO("R02", Det[0].Imposto.PISST.pPis, MoedaTeste("1")),
    MEMBRO("R04", Det[0].Imposto.PISST.qBCProd, MoedaTeste("1")),
    MEMBRO("S05", Det[0].Imposto.COFINS.vCOFINS, MoedaTeste("1.59")),
    MEMBRO("S07", Det[0].Imposto.COFINS.pCOFINS, MoedaTeste("7.55")),
    MEMBRO("S09", Det[0].Imposto.COFINS.qBCProd, MoedaTeste("2")),
    MEMBRO("T", Det[0].Imposto.COFINSST.vCOFINS, MoedaTeste("0.5")),
    MEMBRO("T02", Det[0].Imposto.COFINSST.pCOFINS, MoedaTeste("5")),
    MEMBRO("T04", Det[0].Imposto.COFINSST.vAliqProd, MoedaTeste("0.5")),
    MEMBRO("U", Det[0].Imposto.ISSQN.vISSQN, MoedaTeste("1.05")),
    MEMBRO("U", Det[0].Imposto.ISSQN.cListServ, QStringLiteral("14.01")),
    MEMBRO("U", Det[0].Imposto.ISSQN.vISSRet, MoedaTeste("0.5")),
    MEMBRO("U", Det[0].Imposto.ISSQN.indISS, iiExigivel),
    MEMBRO("U", Det[0].Imposto.ISSQN.cMun, 3550309),
    MEMBRO("U", Det[0].Imposto.ISSQN.cPais, 1058),
    MEMBRO("U", Det[0].Imposto.ISSQN.nProcesso, QStringLiteral("PROC1")),
    MEMBRO("U", Det[0].Imposto.ISSQN.indIncentivo, iiNao),
    MEMBRO("UA", Det[0].pDevol, MoedaTeste("50")),
    MEMBRO("UA", Det[0].vIPIDevol, MoedaTeste("1.05")),
    MEMBRO("N10b", Det[1].Imposto.ICMS.CST, cstRep60),
    MEMBRO("N10b", Det[1].Imposto.ICMS.orig, oeEstrangeiraAdquiridaBrasil),
    MEMBRO("N10b", Det[1].Imposto.ICMS.vICMSSubstituto, MoedaTeste("1")),
    MEMBRO("N10b", Det[1].Imposto.ICMS.vBCSTDest, MoedaTeste("50")),
    MEMBRO("N10b", Det[1].Imposto.ICMS.CSOSN, csosnVazio),
    MEMBRO("Q04", Det[1].Imposto.PIS.CST, pis07),
    MEMBRO("S04", Det[1].Imposto.COFINS.CST, cof07),
    MEMBRO("W02", Total.ICMSTot.vFCPUFDest, MoedaTeste("0.42")),
    MEMBRO("W02", Total.ICMSTot.vIPIDevol, MoedaTeste("1.05")),
    MEMBRO("W02", Total.ICMSTot.vNF, MoedaTeste("90")),
    MEMBRO("W02", Total.ICMSTot.vTotTrib, MoedaTeste("5.25")),
    MEMBRO("W17", Total.ISSQNtot.dCompet, DiaTXT(2018, 6, 10)),
    MEMBRO("W17", Total.ISSQNtot.vISSRet, MoedaTeste("0.5")),
    MEMBRO("W17", Total.ISSQNtot.cRegTrib, RTISSMEI),
    MEMBRO("W23", Total.retTrib.vBCIRRF, MoedaTeste("100")),
    MEMBRO("W23", Total.retTrib.vRetPrev, MoedaTeste("11")),
    MEMBRO("X", Transp.modFrete, mfContaDestinatario),
    MEMBRO("X03", Transp.Transporta.xEnder, QStringLiteral("Rua T, 1")),
    MEMBRO("X03", Transp.Transporta.UF, QStringLiteral("SP")),
    MEMBRO("X05", Transp.Transporta.CNPJCPF, QStringLiteral("12345678909")),
    MEMBRO("X11", Transp.retTransp.CFOP, QStringLiteral("5352")),
    MEMBRO("X11", Transp.retTransp.cMunFG, 3509502),
    MEMBRO("X18", Transp.veicTransp.RNTC, QStringLiteral("RNTC1")),
    MEMBRO("X22", Transp.Reboque[0].placa, QStringLiteral("DEF5678")),
    MEMBRO("X22", Transp.vagao, QStringLiteral("VAG1")),
    MEMBRO("X26", Transp.Vol.Count(), 2),
    MEMBRO("X26", Transp.Vol[0].pesoB, MoedaTeste("11.25")),
    MEMBRO("X26", Transp.Vol[1].esp, QStringLiteral("SACO")),
    MEMBRO("X33", Transp.Vol[0].Lacres[0].nLacre, QStringLiteral("L-01")),
    MEMBRO("X33", Transp.Vol[1].Lacres[0].nLacre, QStringLiteral("L-02")),
    MEMBRO("Y02", Cobr.Fat.vLiq, MoedaTeste("100")),
    MEMBRO("Y07", Cobr.Dup.Count(), 3),
    MEMBRO("Y07", Cobr.Dup[0].nDup, QStringLiteral("001")),
    MEMBRO("Y07", Cobr.Dup[1].dVenc, DiaTXT(2018, 8, 10)),
    MEMBRO("Y07", Cobr.Dup[2].vDup, MoedaTeste("40")),
    MEMBRO("YA", pag[0].indPag, ipVista),
    MEMBRO("YA", pag[0].tPag, fpCartaoCredito),
    MEMBRO("YA", pag[0].tpIntegra, tiPagIntegrado),
    MEMBRO("YA", pag[0].tBand, bcMasterCard),
    MEMBRO("YA", pag[0].cAut, QStringLiteral("A1B2")),
    MEMBRO("YA09", pag.vTroco, MoedaTeste("5")),
    MEMBRO("Z", InfAdic.infAdFisco, QStringLiteral("Fisco")),
    MEMBRO("Z04", InfAdic.obsCont[0].xCampo, QStringLiteral("Vendedor")),
    MEMBRO("Z07", InfAdic.obsFisco[0].xTexto, QStringLiteral("Texto fisco")),
    MEMBRO("Z10", InfAdic.procRef[0].indProc, ipSEFAZ),
    MEMBRO("ZA", exporta.UFSaidaPais, QStringLiteral("SP")),
    MEMBRO("ZA", exporta.xLocDespacho, QStringLiteral("Santos")),
    MEMBRO("ZB", compra.xCont, QStringLiteral("CONT1")),
    MEMBRO("ZC", cana.ref, QStringLiteral("06/2018")),
    MEMBRO("ZC", cana.qTotAnt, 50.25),
    MEMBRO("ZC", cana.vLiqFor, MoedaTeste("990")),
    MEMBRO("ZC04", cana.fordia[0].dia, 1),
    MEMBRO("ZC04", cana.fordia[0].qtde, MoedaTeste("10.5")),
    MEMBRO("ZC10", cana.deduc[0].vDed, MoedaTeste("10")),
    MEMBRO("ZD01", infRespTec.xContato, QStringLiteral("Fulano")),
    MEMBRO("ZD07", infRespTec.idCSRT, 1),
    MEMBRO("ZD07", infRespTec.hashCSRT, QStringLiteral("aGFzaA==")),
  });
}

// The layouts before 4.00 place the same data in other records and positions. Each block reads
// into a document of its own, since reading clears nothing and leftovers of one version would pass
// for values of the next.
TEST(NFeRTXT, VersoesAnteriores) {
  {
    // Names the version in the failures of this block; the trace ends with the braces, so the
    // blocks can't mislabel one another.
    SCOPED_TRACE("3.10");
    TNFe n;
    LerArquivoTXT(n, QStringLiteral("nfe-3.10.txt"));
    // In 3.10 the payment indicator comes from the identification record: Ide.indPag is ipPrazo
    // while pag[0].indPag stays ipNenhum, whereas the 4.00 fixture fills it in the payment. The
    // two FCP values of N02 are expected to be 0, and the three interstate totals come from the
    // separate records W04c, W04e and W04g.
    ConferirMembrosTXT(n, {
      MEMBRO("B", Ide.indPag, ipPrazo),
      MEMBRO("B", Ide.dEmi, DiaTXT(2018, 6, 10, 10)),
      MEMBRO("N02", Det[0].Imposto.ICMS.vICMS, MoedaTeste("18")),
      MEMBRO("N02", Det[0].Imposto.ICMS.pFCP, MoedaTeste("0")),
      MEMBRO("N02", Det[0].Imposto.ICMS.vFCP, MoedaTeste("0")),
      MEMBRO("W04c", Total.ICMSTot.vFCPUFDest, MoedaTeste("1")),
      MEMBRO("W04e", Total.ICMSTot.vICMSUFDest, MoedaTeste("2")),
      MEMBRO("W04g", Total.ICMSTot.vICMSUFRemet, MoedaTeste("3")),
      MEMBRO("YA", pag[0].indPag, ipNenhum),
      MEMBRO("YA", pag[0].vPag, MoedaTeste("50")),
      MEMBRO("ZC", cana.qTotGer, 150.75),
      MEMBRO("ZC", cana.vTotDed, MoedaTeste("10")),
    });
  }
  {
    SCOPED_TRACE("2.00");
    TNFe n;
    LerArquivoTXT(n, QStringLiteral("nfe-2.00.txt"));
    // Here the issue and exit dates carry no time, and the exit hour is a member of its own,
    // expected on 1899-12-30. B20a opens the third reference and B20d adds the document number to
    // it, while the CPF of B20e is expected in the fourth, so six references result. ISSQN.cMun
    // and ISSQN.cPais stay 0, though the 4.00 fixture fills both.
    ConferirMembrosTXT(n, {
      MEMBRO("B", Ide.dEmi, DiaTXT(2010, 6, 10)),
      MEMBRO("B", Ide.dSaiEnt, DiaTXT(2010, 6, 11)),
      MEMBRO("B", Ide.hSaiEnt, DiaTXT(1899, 12, 30, 8, 30)),
      MEMBRO("B", Ide.procEmi, peAplicativoContribuinte),
      MEMBRO("B", Ide.verProc, QStringLiteral("Tarv")),
      MEMBRO("B13", Ide.NFref.Count(), 6),
      MEMBRO("B13", Ide.NFref[0].refNFe, QStringLiteral("35180612345678000195550010000000011000000011")),
      MEMBRO("B14", Ide.NFref[1].RefNF.AAMM, QStringLiteral("1005")),
      MEMBRO("B14", Ide.NFref[1].RefNF.nNF, 10),
      MEMBRO("B20a", Ide.NFref[2].RefNFP.IE, QStringLiteral("123456789")),
      MEMBRO("B20a", Ide.NFref[2].refCTe, QString()),
      MEMBRO("B20d", Ide.NFref[2].RefNFP.CNPJCPF, QStringLiteral("11222333000181")),
      MEMBRO("B20e", Ide.NFref[3].RefNFP.CNPJCPF, QStringLiteral("12345678909")),
      MEMBRO("B20i", Ide.NFref[4].refCTe, QStringLiteral("35180612345678000195550010000000011000000011")),
      MEMBRO("B20j", Ide.NFref[5].RefECF.modelo, ECFModRef2C),
      MEMBRO("J", Det[0].Prod.veicProd.chassi, QStringLiteral("9BWZZZ377VT004251")),
      MEMBRO("J", Det[0].Prod.veicProd.lota, 5),
      MEMBRO("L01", Det[0].Prod.comb.cProdANP, 320102001),
      MEMBRO("L01", Det[0].Prod.comb.qTemp, MoedaTeste("20")),
      MEMBRO("L01", Det[0].Prod.comb.UFcons, QStringLiteral("SP")),
      MEMBRO("L105", Det[0].Prod.comb.CIDE.vAliqProd, MoedaTeste("0.07")),
      MEMBRO("L109", Det[0].Prod.comb.ICMS.vICMSST, MoedaTeste("0.18")),
      MEMBRO("L114", Det[0].Prod.comb.ICMSInter.vICMSSTDest, MoedaTeste("9")),
      MEMBRO("L117", Det[0].Prod.comb.ICMSCons.vBCICMSSTCons, MoedaTeste("40")),
      MEMBRO("L117", Det[0].Prod.comb.ICMSCons.UFcons, QStringLiteral("RJ")),
      MEMBRO("N10", Det[0].Imposto.ICMS.CST, cst10),
      MEMBRO("N10", Det[0].Imposto.ICMS.pRedBC, MoedaTeste("20")),
      MEMBRO("N10", Det[0].Imposto.ICMS.vBC, MoedaTeste("80")),
      MEMBRO("N10", Det[0].Imposto.ICMS.vICMS, MoedaTeste("14.4")),
      MEMBRO("O10", Det[0].Imposto.IPI.vBC, MoedaTeste("50")),
      MEMBRO("O10", Det[0].Imposto.IPI.vIPI, MoedaTeste("5")),
      MEMBRO("Q07", Det[0].Imposto.PIS.vBC, MoedaTeste("100")),
      MEMBRO("Q07", Det[0].Imposto.PIS.vPIS, MoedaTeste("1.5")),
      MEMBRO("U", Det[0].Imposto.ISSQN.cSitTrib, ISSQNcSitTribNORMAL),
      MEMBRO("U", Det[0].Imposto.ISSQN.cMun, 0),
      MEMBRO("U", Det[0].Imposto.ISSQN.cPais, 0),
      MEMBRO("X03", Transp.Transporta.UF, QStringLiteral("SP")),
      MEMBRO("X03", Transp.Transporta.xMun, QStringLiteral("Campinas")),
      MEMBRO("ZA", exporta.UFembarq, QStringLiteral("SP")),
      MEMBRO("ZA", exporta.xLocEmbarq, QStringLiteral("Santos")),
    });
  }
  {
    SCOPED_TRACE("1.10");
    TNFe n;
    LerArquivoTXT(n, QStringLiteral("nfe-1.10.txt"));
    // The vehicle's measures are texts in the model, so dist keeps its trailing zero as "2.50",
    // while anoMod is a number. Cilin, CMT and the pickup CNPJCPF are expected to be empty, which
    // guards against a neighbouring value being taken for them.
    ConferirMembrosTXT(n, {
      MEMBRO("F", Retirada.CNPJCPF, QString()),
      MEMBRO("F", Retirada.xLgr, QStringLiteral("Rua F")),
      MEMBRO("F", Retirada.xMun, QStringLiteral("São Paulo")),
      MEMBRO("J", Det[0].Prod.veicProd.Cilin, QString()),
      MEMBRO("J", Det[0].Prod.veicProd.CMT, QString()),
      MEMBRO("J", Det[0].Prod.veicProd.pesoL, QStringLiteral("1200")),
      MEMBRO("J", Det[0].Prod.veicProd.dist, QStringLiteral("2.50")),
      MEMBRO("J", Det[0].Prod.veicProd.anoMod, 2005),
      MEMBRO("J", Det[0].Prod.veicProd.cMod, QStringLiteral("123456")),
    });
  }
  {
    // A record that an earlier version fills is put into a 4.00 document, to see what becomes of
    // it when the version's layout gives it no fields.
    SCOPED_TRACE("B13 em 4.00");
    TNFe n;
    TNFeRTXT r(n);
    // The shortest document that is accepted, a header and the A line, plus the one record under
    // test. The "3518" after B13 is a value that must not reach the model.
    r.ConteudoArquivo = {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("B13|3518")};
    ASSERT_TRUE(r.LerTxt());
    // The record still opens its reference, so the count is 1. This is an ASSERT because the next
    // line indexes the element.
    ASSERT_EQ(1, n.Ide.NFref.Count());
    // The opened reference equals a freshly built one: the value in the line was dropped, not
    // stored under some other member.
    EXPECT_TRUE(n.Ide.NFref[0] == pcnNFe::TNFrefCollectionItem());
  }
}

// The frame: which headers and versions are taken, the Id as it stands.
TEST(NFeRTXT, CabecalhoEVersao) {
  // The header may be written with or without the space and may have text before it, but its case
  // matters. The version has to match as text, so "4.0" is refused although it is the same number
  // as "4.00". The last two rows lack the A line or have no lines at all.
  const struct {
    QStringList linhas;
    bool aceito;
    // The Id is the rest of the A line after the version, so a closing "|" stays in it, as the
    // first row shows with "NFe123|". For a refused document it is empty, which proves that the
    // model was not touched.
    QString id;
  } casos[] = {
      {{QStringLiteral("NOTA FISCAL|1|"), QStringLiteral("A|4.00|NFe123|")}, true, QStringLiteral("NFe123|")},
      {{QStringLiteral("NOTAFISCAL|1"), QStringLiteral("A|3.10|NFe9")}, true, QStringLiteral("NFe9")},
      {{QStringLiteral("lote 7 NOTAFISCAL|1"), QStringLiteral("A|2.00|NFe9")}, true, QStringLiteral("NFe9")},
      {{QStringLiteral("nota fiscal|1"), QStringLiteral("A|4.00|NFe9")}, false, QString()},
      {{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.0|NFe9")}, false, QString()},
      {{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|5.00|NFe9")}, false, QString()},
      {{QStringLiteral("NOTA FISCAL|1")}, false, QString()},
      {{}, false, QString()},
  };
  for (const auto& c : casos) {
    // The joined lines identify the case, since the rows have no names; the row without lines
    // leaves an empty trace.
    SCOPED_TRACE(c.linhas.join(QLatin1String(" / ")).toStdString());
    TNFe n;
    TNFeRTXT r(n);
    // The reader rewrites its own list with marks while it reads. It works on a copy, so the
    // table's lines stay as they were written.
    r.ConteudoArquivo = c.linhas;
    EXPECT_EQ(c.aceito, r.LerTxt());
    EXPECT_EQ(c.id, n.infNFe.ID);
    // Only an accepted case is sure to have a second line; indexing [1] in the one-line or empty
    // lists would go out of bounds.
    if (c.aceito) {
      // Characters 2 to 5 of the A line are the version: "A|3.10|NFe9" gives "3.10". The doubles
      // are compared exactly, which holds as long as the reader stores the nearest double to the
      // same decimal text.
      EXPECT_EQ(c.linhas[1].mid(2, 4).toDouble(), n.infNFe.Versao());
    }
  }
}

// A field of the current line converted by each kind; Z04 carries the text.
TEST(NFeRTXT, ConversaoDeCampos) {
  // Marks the rows that have to raise. It works as a marker because no row expects the text "erro"
  // as a converted value.
  const QVariant erro(QStringLiteral("erro"));
  // The rows fix the limits of each kind. Leading blanks go and trailing ones stay; only tcStr is
  // shown with entities, decoded to "<" and ">". Comma and point both serve as decimal mark, but
  // "1.234,5" with a thousands mark raises. An integer reads "-12" as 12, while a decimal "-1"
  // raises.
  const struct {
    QString texto;
    // For the dates, both "-" and "/" separate the parts, and 30 February or hour 25 raises
    // instead of rolling over. The offset is ignored: "23:59:58-03:00" gives 23:59:58, the clock
    // time as written.
    TpcnTipoCampo tipo;
    // The variant's type matters as well as its value, hence qlonglong(12). Though an integer is
    // returned in 64 bits, 4294967296, which is 2 to the power of 32, is refused.
    QVariant esperado;
  } casos[] = {
      {QStringLiteral("  ab  "), tcStr, QStringLiteral("ab  ")},
      {QStringLiteral("a &lt;b&gt; "), tcStr, QStringLiteral("a <b> ")},
      {QStringLiteral("  ab  "), tcEsp, QStringLiteral("ab  ")},
      {QStringLiteral("-12"), tcInt, qlonglong(12)},
      {QStringLiteral("4294967296"), tcInt, erro},
      {QStringLiteral("12,5"), tcDe2, 12.5},
      {QStringLiteral("12.5"), tcDe4, 12.5},
      {QStringLiteral("1.234,5"), tcDe2, erro},
      {QStringLiteral("-1"), tcDe2, erro},
      {QStringLiteral("2018-06-10"), tcDat, DiaTXT(2018, 6, 10)},
      {QStringLiteral("2018/06/10"), tcDat, DiaTXT(2018, 6, 10)},
      {QStringLiteral("2018-02-30"), tcDat, erro},
      {QStringLiteral("2018-06-10T23:59:58-03:00"), tcDatHor, DiaTXT(2018, 6, 10, 23, 59, 58)},
      {QStringLiteral("2018-06-10T25:00:00"), tcDatHor, erro},
      {QStringLiteral("08:30:15"), tcHor, DiaTXT(1899, 12, 30, 8, 30, 15)},
      {QStringLiteral("x"), tcDe6, erro},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString() + " tipo " + std::to_string(int(c.tipo)));
    TNFe n;
    TNFeRTXT r(n);
    // The tested line is the last one, so after LerTxt the reader still stands on it and LerCampo
    // can ask for its field again. Z04 itself takes both fields as text, so LerTxt succeeds even
    // for a text such as "x" that the kind under test refuses. The closing "|t" is the second
    // field and bounds the first, keeping its trailing blanks inside it.
    r.ConteudoArquivo = {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("Z04|") + c.texto + QStringLiteral("|t")};
    ASSERT_TRUE(r.LerTxt());
    if (c.esperado == erro) {
      try {
        // The result is not needed, only the exception. Reaching the next line means that an
        // invalid text was converted, which is recorded as a failure.
        r.LerCampo(c.tipo, QStringLiteral("xCampo"));
        ADD_FAILURE() << "sem erro";
      } catch (const Exception& e) {
        // The message gives the field's name as the caller wrote it, "xCampo", although the layout
        // rows hold their names in upper case. The rows that raise have no blanks around their
        // text, so trimmed() changes nothing in them.
        EXPECT_EQ(QStringLiteral("Erro ao ler o campo xCampo. Conteúdo inválido = ") + c.texto.trimmed(), e.Message());
      }
    } else {
      EXPECT_EQ(c.esperado, r.LerCampo(c.tipo, QStringLiteral("xCampo")));
    }
  }

  // A field the record's row does not name reads as empty or 0, whatever its kind.
  TNFe n;
  TNFeRTXT r(n);
  // The third value is bait: it is a valid date in a position where the Z04 row names no field.
  // Asking for dVenc must not pick it up, because a field is found by its name and not by its
  // kind.
  r.ConteudoArquivo = {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("Z04|a|b|2018-06-10")};
  ASSERT_TRUE(r.LerTxt());
  EXPECT_EQ(QString(), r.LerCampo(tcStr, QStringLiteral("dVenc")).toString());
  EXPECT_EQ(0, r.LerCampo(tcInt, QStringLiteral("dVenc")).toLongLong());
  // A date that is absent comes back as a null QDateTime, so a caller can tell it from 1899-12-30,
  // the day used for plain times.
  EXPECT_TRUE(r.LerCampo(tcDat, QStringLiteral("dVenc")).toDateTime().isNull());
  // The raw lookup differs from LerCampo here: it answers with the marked record id, "§Z04", so
  // testing its result for empty text does not tell whether the field exists.
  EXPECT_EQ(QStringLiteral("\u00a7Z04"), r.RetornarConteudoTag(QStringLiteral("dVenc")));
  // xTexto is the second field of the row, so its value is the text between the second and the
  // third "|".
  EXPECT_EQ(QStringLiteral("b"), r.RetornarConteudoTag(QStringLiteral("xTexto")));
  // Takes the B row from the marked layout: cUF stands after the first "|" and cNF after the
  // second, so the answer is 2. The name has to be given in upper case, as this static function
  // doesn't convert it.
  EXPECT_EQ(2, TNFeRTXT::LocalizarPosicaoTAG(QStringLiteral("CNF"), r.LayoutArquivoTXT[2]));
}

// What the lines do to one model: repeated records, two documents, a second run.
TEST(NFeRTXT, LinhasRepetidasEDocumentosSeguidos) {
  TNFe n;
  TNFeRTXT r(n);
  // Two documents in one list, with an empty line, the fieldless N and the unknown XYZ among them.
  // LerTxt passes over these three and returns true; refusing an unknown id such as XYZ is left to
  // ConferirEstrutura, which this test doesn't call.
  r.ConteudoArquivo = {
      QStringLiteral("NOTA FISCAL|2"),     QStringLiteral("A|4.00|NFe1"),  QStringLiteral("B|35|1|PRIMEIRA"),
      QStringLiteral("B|41|2|SEGUNDA"),    QString(),                      QStringLiteral("N"),
      QStringLiteral("XYZ|1|2"),           QStringLiteral("H|1|a"),        QStringLiteral("Y07|001"),
      QStringLiteral("NOTA FISCAL|1"),     QStringLiteral("A|4.00|NFe2"),  QStringLiteral("B|43|3|TERCEIRA"),
      QStringLiteral("H|1|b"),             QStringLiteral("Y07|002"),
  };
  ASSERT_TRUE(r.LerTxt());
  // The Id comes from the second line of the list alone; the later "A" line with NFe2 does not
  // replace it.
  EXPECT_EQ(QStringLiteral("NFe1"), n.infNFe.ID);
  // Three B records write the same identification, 35, 41 and 43 in turn, and the last one stays
  // even though it stands under the second header.
  EXPECT_EQ(43, n.Ide.cUF);
  EXPECT_EQ(QStringLiteral("TERCEIRA"), n.Ide.natOp);
  ASSERT_EQ(2, n.Det.Count());
  // The item's number is its place in the list and not the one written in the line: "H|1|b" is the
  // second H and becomes item 2.
  EXPECT_EQ(2, n.Det[1].Prod.nItem);
  EXPECT_EQ(QStringLiteral("b"), n.Det[1].infAdProd);
  // Instalments add up across the two documents, because a second header starts no new model.
  ASSERT_EQ(2, n.Cobr.Dup.Count());
  EXPECT_EQ(QStringLiteral("002"), n.Cobr.Dup[1].nDup);
  EXPECT_EQ(QStringLiteral("\u00a7NOTA FISCAL|2|"), r.ConteudoArquivo[0]);

  // The lines stand marked: read again they are refused, the model unchanged.
  EXPECT_FALSE(r.LerTxt());
  // Had the second run read the lines again, the items would have gone from 2 to 4.
  EXPECT_EQ(2, n.Det.Count());
}

// A record before the group it belongs to stops with a message naming it;
// what was read before stays.
TEST(NFeRTXT, RegistroForaDeOrdem) {
  const struct {
    QStringList linhas;
    // The whole text expected, with the record id in upper case, so the line "N10a" is reported as
    // N10A. Empty means that no error is due: BA13 without a reference before it is passed over
    // quietly.
    QString mensagem;
  } casos[] = {
      {{QStringLiteral("I|001")}, QStringLiteral("Linha 4 da NF-e em TXT, registro I: Erro ao ler o registro I: falta antes dele o registro H do item.")},
      {{QStringLiteral("H|1|"), QStringLiteral("I25|1|1")},
       QStringLiteral("Linha 5 da NF-e em TXT, registro I25: Erro ao ler o registro I25: falta antes dele o registro I18 da declaração de importação.")},
      {{QStringLiteral("H|1|"), QStringLiteral("I52|1")},
       QStringLiteral("Linha 5 da NF-e em TXT, registro I52: Erro ao ler o registro I52: falta antes dele o registro I50 do detalhe de exportação.")},
      {{QStringLiteral("X33|L-1")}, QStringLiteral("Linha 4 da NF-e em TXT, registro X33: Erro ao ler o registro X33: falta antes dele o registro X26 do volume.")},
      {{QStringLiteral("N10a|0|90")}, QStringLiteral("Linha 4 da NF-e em TXT, registro N10A: Erro ao ler o registro N10A: falta antes dele o registro H do item.")},
      {{QStringLiteral("BA13|12345678000195")}, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas.join(QLatin1String(" / ")).toStdString());
    TNFe n;
    TNFeRTXT r(n);
    r.ConteudoArquivo = QStringList{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("B|35|1|VENDA")} + c.linhas;
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(r.LerTxt());
      // The document number had no reference to go to, and none was created to hold it.
      EXPECT_EQ(0, n.Ide.NFref.Count());
      // This row has no exception to check, and the try below would count its normal return as a
      // failure.
      continue;
    }
    try {
      // The return value plays no part here, since a record out of order is reported by an
      // exception and not by false.
      r.LerTxt();
      ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
      EXPECT_EQ(c.mensagem, e.Message());
    }
    // The B record before the fault is still in the model. A caller that catches the error
    // therefore holds a partly filled document.
    EXPECT_EQ(QStringLiteral("VENDA"), n.Ide.natOp);
  }
}

// A line break inside a field splits its record: the rest of it is no record
// of the layout, and the note is refused with that line named.
TEST(NFeRTXT, RegistroDivididoPorQuebraDeLinhaERecusado) {
  TNFe n;
  TNFeRTXT r(n);
  r.ConteudoArquivo = {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("B|35|1|VENDA"),
                       QStringLiteral("C|MERCADO DO"), QStringLiteral("BAIRRO LTDA|Mercado|123|"),
                       QStringLiteral("H|1|"), QStringLiteral("I|001")};
  try {
    r.LerTxt();
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& e) {
    // The message quotes the line as it came, without the marks added for reading, so it can be
    // searched for in the file. It also points to the line before, where the break belongs.
    EXPECT_EQ(e.Message(), QStringLiteral("Linha 5 da NF-e em TXT: \"BAIRRO LTDA|Mercado|123|\" não é um registro do "
                                          "leiaute. Um campo com quebra de linha pode ter dividido o registro da linha "
                                          "anterior; a nota não foi lida."));
  }
  EXPECT_EQ(n.Det.Count(), 0);
  // Empty lines and every record the layout names, fields or not, still read.
  TNFe m;
  TNFeRTXT s(m);
  // The counterpart, lines that must not be taken for halves of a record. The lower-case "n10a" is
  // accepted because ids are compared in upper case, and it comes after an H because it needs an
  // item to write to.
  s.ConteudoArquivo = {QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("B|35|1|VENDA"),
                       QString(), QStringLiteral("H|1|"), QStringLiteral("N|"), QStringLiteral("n10a|0|90")};
  EXPECT_TRUE(s.LerTxt());
  // One H gives one item; neither the empty line nor the "N|" adds another.
  EXPECT_EQ(m.Det.Count(), 1);
}

// Loading only replaces the list of lines. None of it is interpreted here, so the texts compared
// are still unmarked and LerTxt is never called.
TEST(NFeRTXT, CarregarArquivo) {
  QTemporaryDir pasta;
  TNFe n;
  TNFeRTXT r(n);
  // A known content, to show that the failed load below leaves the list alone and that the later
  // ones replace it instead of appending to it.
  r.ConteudoArquivo = {QStringLiteral("antes")};
  EXPECT_FALSE(r.CarregarArquivo(pasta.filePath(QStringLiteral("nao-existe.txt"))));
  EXPECT_EQ(QStringList{QStringLiteral("antes")}, r.ConteudoArquivo);

  // Windows-1252 without a byte-order mark, UTF-8 with one.
  for (const QByteArray& bytes : {QByteArray("NOTA FISCAL|1\r\nC05|Rua|1||Centro|1|S\xE3o Paulo\r\n"),
                                  QByteArray("\xEF\xBB\xBFNOTA FISCAL|1\nC05|Rua|1||Centro|1|S\xC3\xA3o Paulo\n")}) {
    // Both passes use the same name. WriteOnly empties the existing file, so nothing of the first
    // encoding remains in the second.
    QFile f(pasta.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Flushes the bytes to disk before the reader opens the file by name.
    f.close();
    ASSERT_TRUE(r.CarregarArquivo(f.fileName()));
    // Both encodings and both kinds of line end, CRLF and LF, give the same two lines. The final
    // line end leaves no empty third line, and neither the byte-order mark nor a "\r" stays in the
    // text.
    EXPECT_EQ((QStringList{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("C05|Rua|1||Centro|1|São Paulo")}),
              r.ConteudoArquivo);
  }
}

// The writer's TXT of the full note, read back: every group the writer
// produces comes back as it was.  The difference is what it never writes
// in these versions: the seals (their row hangs under the volume's id, while
// the writer fills them under their own) and, in 3.10, what its rows lack.
TEST(NFeRTXT, IdaEVoltaPeloEscritor) {
  // Runs the same full note through both layouts. 3.1 is the number behind version "3.10".
  for (double versao : {4.0, 3.1}) {
    SCOPED_TRACE(versao);
    TVOZaNFe nfe;
    // Accents have to survive the writing, or the texts read back could not equal the original's.
    nfe.Configuracoes().Geral().RetirarAcentos = false;
    NotaFiscal& nota = nfe.NotasFiscais().Add();
    // A reference to the document inside the note, so that filling it fills what GerarTXT writes;
    // nfe has to live as long as it is used.
    TNFe& original = nota.NFe();
    PreencherNFeCompleta(original);
    // Set after the note is filled, so that the version of this pass is the one that holds.
    original.infNFe.SetVersao(versao);
    const QString txt = nota.GerarTXT();
    // An empty text would otherwise show up as a confusing failure of the reader; the note's own
    // alerts tell why nothing was written.
    ASSERT_FALSE(txt.isEmpty()) << nota.Alertas().toStdString();

    TNFe lido;
    TNFeRTXT r(lido);
    // The reader demands a header as first line and the "A" line second, so a header line is put
    // in front of the writer's text. An empty piece after the last line break does no harm, as
    // empty lines are passed over.
    r.ConteudoArquivo = (QStringLiteral("NOTA FISCAL|1\r\n") + txt).split(QStringLiteral("\r\n"));
    ASSERT_TRUE(r.LerTxt());

    TNFe esperado;
    // Works on a copy, from which the groups that can't make the round trip are taken out. What
    // remains has to match exactly, so a field newly added to writer and reader is checked without
    // a change here, provided the full note fills it.
    esperado.Assign(original);
    for (int i = 0; i < esperado.Det.Count(); ++i) {
      pcnNFe::TProd& p = esperado.Det[i].Prod;
      // Reset in both versions, to a default-built group, which is what the reader leaves when no
      // record writes it.
      p.comb.ICMSCons = pcnNFe::TICMSCons();                             // a group of 2.00
      if (versao < 4) {
        // What the 3.10 layout has not: the encerrante, the ANP description
        // and the GLP share.
        p.comb.encerrante = pcnNFe::Tencerrante();
        p.comb.descANP.clear();
        p.comb.pGLP = Currency();
      }
    }
    // Only the seals are emptied; the volumes stay and are compared with all their other members.
    for (int i = 0; i < esperado.Transp.Vol.Count(); ++i) esperado.Transp.Vol[i].Lacres.Clear();
    if (versao < 4) {
      // Nor a payment group in an NF-e, nor the technical contact.
      esperado.pag = pcnNFe::TpagCollection();
      esperado.infRespTec = pcnNFe::TinfRespTec();
    }

    // The comparisons yield only true or false, so the groups are checked one by one and the
    // failed expression tells which differs.
    EXPECT_TRUE(esperado.infNFe == lido.infNFe);
    EXPECT_TRUE(esperado.Ide == lido.Ide);
    EXPECT_TRUE(esperado.Emit == lido.Emit);
    EXPECT_TRUE(esperado.Avulsa == lido.Avulsa);
    EXPECT_TRUE(esperado.Dest == lido.Dest);
    EXPECT_TRUE(esperado.Retirada == lido.Retirada);
    EXPECT_TRUE(esperado.Entrega == lido.Entrega);
    EXPECT_TRUE(esperado.autXML == lido.autXML);
    // Stops here when the numbers of items differ, since the loop indexes both lists by the
    // expected count.
    ASSERT_EQ(esperado.Det.Count(), lido.Det.Count());
    for (int i = 0; i < esperado.Det.Count(); ++i) {
      EXPECT_TRUE(esperado.Det[i].Prod == lido.Det[i].Prod) << "item " << i + 1;
      // From the narrow to the wide: ICMS, then all the taxes, then the whole item. The first of
      // these to fail shows how deep the difference lies; items are numbered from 1 in the
      // message.
      EXPECT_TRUE(esperado.Det[i].Imposto.ICMS == lido.Det[i].Imposto.ICMS) << "item " << i + 1;
      EXPECT_TRUE(esperado.Det[i].Imposto == lido.Det[i].Imposto) << "item " << i + 1;
      EXPECT_TRUE(esperado.Det[i] == lido.Det[i]) << "item " << i + 1;
    }
    EXPECT_TRUE(esperado.Total == lido.Total);
    EXPECT_TRUE(esperado.Transp == lido.Transp);
    EXPECT_TRUE(esperado.Cobr == lido.Cobr);
    EXPECT_TRUE(esperado.pag == lido.pag);
    EXPECT_TRUE(esperado.InfAdic == lido.InfAdic);
    EXPECT_TRUE(esperado.exporta == lido.exporta);
    EXPECT_TRUE(esperado.compra == lido.compra);
    EXPECT_TRUE(esperado.cana == lido.cana);
    EXPECT_TRUE(esperado.infRespTec == lido.infRespTec);
    // A difference in a group that has no line of its own above can show only here.
    EXPECT_TRUE(esperado == lido);
  }
}

}  // namespace

#undef MEMBRO

namespace {

// The file's code page is told by its bytes: UTF-8 with multibyte
// sequences (with or without the mark) is UTF-8, anything else
// Windows-1252, and bytes that are neither are refused naming their line.
TEST(NFeRTXT, UTF8SemMarcaELidoComoUTF8) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QByteArray cabecalho = "NOTA FISCAL|1|\r\nA|4.00|NFe123|\r\nB|35|1|";
  struct Caso {
    const char* nome;
    // The bytes as they stand on disk. 0x81 alone is no UTF-8 sequence and has no character in
    // Windows-1252, so it fits neither. In the last case 0xC3 is followed by "o", which can't
    // continue a sequence; Windows-1252 has a character for 0xC3, but the mark has already settled
    // the file as UTF-8, so it is refused. The literal with 0xFA is split before "car" because "c"
    // would be read as another hex digit.
    QByteArray bytes;
    QString natOp;  // empty: refused
    // The complete message, or empty when the file has to be read. It names the first byte that
    // does not fit and not the whole line.
    QString erro;
  } casos[] = {
      {"utf-8 sem marca", cabecalho + QString::fromUtf8("PÃO DE AÇÚCAR|\r\n").toUtf8(), QString::fromUtf8("PÃO DE AÇÚCAR"), {}},
      {"utf-8 com marca", "\xEF\xBB\xBF" + cabecalho + QString::fromUtf8("Pão de Açúcar|\r\n").toUtf8(),
       QString::fromUtf8("Pão de Açúcar"), {}},
      {"windows-1252", cabecalho + QByteArray("P\xE3o de A\xE7\xFA" "car|\r\n"), QString::fromUtf8("Pão de Açúcar"), {}},
      {"so ascii", cabecalho + "VENDA|\r\n", QStringLiteral("VENDA"), {}},
      {"nem um nem outro", cabecalho + QByteArray("VENDA\x81|\r\n"), {},
       QStringLiteral("Linha 3 da NF-e em TXT: o arquivo não está em UTF-8 nem em Windows-1252 (byte 0x81); a nota não foi lida.")},
      {"utf-8 com marca quebrado", "\xEF\xBB\xBF" + cabecalho + QByteArray("P\xC3o|\r\n"), {},
       QStringLiteral("Linha 3 da NF-e em TXT: o arquivo não está em UTF-8 nem em Windows-1252 (byte 0xc3); a nota não foi lida.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const QString arquivo = pasta.filePath(QStringLiteral("nota.txt"));
    {
      // The inner block ends the life of f, which closes and flushes the file before the reader
      // opens it. Truncate matters because the cases share one file name and differ in length.
      QFile f(arquivo);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.bytes);
    }
    TNFe n;
    TNFeRTXT r(n);
    QString erro;
    // The refusal may come from loading or from reading; the test accepts either, as the message
    // is what counts. A plain false from one of them ends the whole test, with the trace naming
    // the case.
    try {
      ASSERT_TRUE(r.CarregarArquivo(arquivo));
      ASSERT_TRUE(r.LerTxt());
    } catch (const Exception& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, c.erro);
    // A refused file has no natOp to compare; its row leaves that member empty.
    if (c.erro.isEmpty()) EXPECT_EQ(n.Ide.natOp, c.natOp);
  }
}

// A note to import is refused, naming the line and the record, when a
// record is of no layout, the identification is missing or an item has no
// product record; a field that is not a number names its line too.
TEST(NFeRTXT, UmaNotaAImportarComRegistroDesconhecidoOuFaltandoERecusada) {
  const QStringList base{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("B|35|1|VENDA")};
  struct Caso {
    const char* nome;
    QStringList linhas;
    // The expected message. The missing B has no line number in it, since there is no line to
    // point to; the other refusals name the line of the record at fault, for a missing product
    // that of its H.
    QString erro;
  } casos[] = {
      {"inteira", base + QStringList{QStringLiteral("H|1|"), QStringLiteral("I|001|")}, {}},
      {"registro desconhecido", base + QStringList{QStringLiteral("H|1|"), QStringLiteral("I|001|"), QStringLiteral("ZZ9|1|")},
       QStringLiteral("Linha 6 da NF-e em TXT: o registro \"ZZ9\" não existe no leiaute da nota; a nota não foi lida.")},
      {"sem B", QStringList{QStringLiteral("NOTA FISCAL|1"), QStringLiteral("A|4.00|NFe1"), QStringLiteral("H|1|"),
                            QStringLiteral("I|001|")},
       QStringLiteral("A NF-e em TXT não tem o registro B da identificação da nota; a nota não foi lida.")},
      {"item sem I", base + QStringList{QStringLiteral("H|1|"), QStringLiteral("H|2|"), QStringLiteral("I|002|")},
       QStringLiteral("Linha 4 da NF-e em TXT: o item (registro H) não tem o registro I do produto; a nota não foi lida.")},
      {"ultimo item sem I", base + QStringList{QStringLiteral("H|1|"), QStringLiteral("I|001|"), QStringLiteral("H|2|")},
       QStringLiteral("Linha 6 da NF-e em TXT: o item (registro H) não tem o registro I do produto; a nota não foi lida.")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    TNFeRTXT r(n);
    r.ConteudoArquivo = c.linhas;
    QString erro;
    try {
      // Reading succeeds in all five cases, the faulty ones included. ConferirEstrutura raises
      // from what this run noted, so it has to come after LerTxt, and an importer that leaves it
      // out would take these notes.
      ASSERT_TRUE(r.LerTxt());
      r.ConferirEstrutura();
    } catch (const Exception& e) {
      erro = e.Message();
    }
    // Compared in the sound case too, where both texts are empty, so an unexpected refusal is
    // shown with its message.
    EXPECT_EQ(erro, c.erro);
  }
}

}  // namespace
