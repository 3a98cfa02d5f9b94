/*
 * Builds a TNFe in memory whose amounts agree with one another. PreencherNFeCompleta lets
 * PreencherNFeTeste lay the common base, replaces the values that would come back in another form,
 * and adds two items through PreencherItemNormal and PreencherItemSimples. The totals, the bill
 * and the payment are literals and not sums, so a changed item amount has to be carried over to
 * them by hand. The document should be fresh, since items, volumes, instalments and payments are
 * appended.
 */
#pragma once
// A 4.00 document that fills every group the reader takes back: the
// key-example header, two items (one of the normal regime with IPI, an
// import declaration, a medicine batch and fuel; one of the Simples
// Nacional), totals, transport with volumes and seals, billing, a card
// payment with change, additional information, purchase and the technical
// contact.  Values are chosen in their written form (two decimals where the
// layout writes two), so that writing and reading give the same model.
#include "dfe/nfe/testdata/NFeTeste.h"

// Amounts are parsed from text with a decimal point, so that 1.65 does not pass through a binary
// floating-point value.
inline Currency MoedaTeste(const char* v) { return Currency::FromString(QString::fromLatin1(v)); }

// Sets only the fields named here; the rest keep the defaults of a new item. The caller picks
// nItem, which has to follow the item's place in the list.
inline void PreencherItemNormal(pcnNFe::TDetCollectionItem& d, int nItem) {
  using pcnNFe::TProd;
  TProd& p = d.Prod;
  p.nItem = nItem;
  p.cProd = QStringLiteral("7891000100103");
  p.cEAN = QStringLiteral("SEM GTIN");
  p.xProd = QStringLiteral("Gás liquefeito P13 & cia");
  p.NCM = QStringLiteral("27111910");
  p.CEST = QStringLiteral("0600200");
  p.CFOP = QStringLiteral("5656");
  p.uCom = QStringLiteral("UN");
  p.qCom = MoedaTeste("2");
  p.vUnCom = 52.5;
  // 2 units at 52.5 make 105; less the discount of 5 this gives the tax base of 100 used by ICMS,
  // PIS and COFINS below.
  p.vProd = MoedaTeste("105");
  p.cEANTrib = QStringLiteral("SEM GTIN");
  p.uTrib = QStringLiteral("UN");
  p.qTrib = MoedaTeste("2");
  p.vUnTrib = 52.5;
  p.vDesc = MoedaTeste("5");
  p.IndTot = itSomaTotalNFe;
  p.xPed = QStringLiteral("PED-1");
  p.nItemPed = QStringLiteral("1");
  p.comb.cProdANP = 210203001;
  p.comb.descANP = QStringLiteral("GLP");
  p.comb.pGLP = MoedaTeste("100");
  p.comb.UFcons = QStringLiteral("PR");
  p.comb.ICMSCons.UFcons = QStringLiteral("PR");
  p.comb.encerrante.nBico = 3;
  p.comb.encerrante.nTanque = 1;
  p.comb.encerrante.vEncIni = MoedaTeste("1000.5");
  p.comb.encerrante.vEncFin = MoedaTeste("1013");
  d.infAdProd = QStringLiteral("Botijão retornável");
  pcnNFe::TImposto& i = d.Imposto;
  i.vTotTrib = MoedaTeste("20.5");
  i.ICMS.orig = oeNacional;
  i.ICMS.CST = cst00;
  i.ICMS.modBC = dbiValorOperacao;
  i.ICMS.vBC = MoedaTeste("100");
  i.ICMS.pICMS = MoedaTeste("18");
  i.ICMS.vICMS = MoedaTeste("18");
  i.PIS.CST = pis01;
  i.PIS.vBC = MoedaTeste("100");
  i.PIS.pPIS = MoedaTeste("1.65");
  i.PIS.vPIS = MoedaTeste("1.65");
  i.COFINS.CST = cof01;
  i.COFINS.vBC = MoedaTeste("100");
  i.COFINS.pCOFINS = MoedaTeste("7.6");
  i.COFINS.vCOFINS = MoedaTeste("7.6");
}

inline void PreencherItemSimples(pcnNFe::TDetCollectionItem& d, int nItem) {
  pcnNFe::TProd& p = d.Prod;
  p.nItem = nItem;
  p.cProd = QStringLiteral("002");
  p.cEAN = QStringLiteral("SEM GTIN");
  p.xProd = QStringLiteral("Arroz tipo 1 5 kg");
  p.NCM = QStringLiteral("10063021");
  p.CFOP = QStringLiteral("5102");
  p.uCom = QStringLiteral("PCT");
  p.qCom = MoedaTeste("3");
  // Ten decimals of a price that does not divide evenly: 3 times this is 63.9999999999, which is
  // 64 at two decimals, the value in vProd.
  p.vUnCom = 21.3333333333;
  p.vProd = MoedaTeste("64");
  p.cEANTrib = QStringLiteral("SEM GTIN");
  p.uTrib = QStringLiteral("PCT");
  p.qTrib = MoedaTeste("3");
  p.vUnTrib = 21.3333333333;
  p.IndTot = itSomaTotalNFe;
  pcnNFe::TImposto& i = d.Imposto;
  i.ICMS.orig = oeEstrangeiraImportacaoDireta;
  i.ICMS.CST = cst40;
  i.ICMS.modBC = dbiNenhum;  // not written for situation 40: reads as absent
  // Only the situation is set for PIS and COFINS, so this item adds nothing to the tax totals.
  i.PIS.CST = pis99;
  i.COFINS.CST = cof99;
}

// The order matters: the base is laid first because it sets several of the fields replaced here,
// among them the emitter's number, registration and telephone.
inline void PreencherNFeCompleta(TNFe& n) {
  PreencherNFeTeste(n);
  n.Emit.CNPJCPF = QStringLiteral("12345678000195");
  n.Emit.CRT = crtRegimeNormal;
  // The base sets a CNAE that is dropped on writing; left in place, it would be missing from the
  // model read back.
  n.Emit.CNAE.clear();
  n.Emit.IE = QStringLiteral("9012345663");
  // Digits only, unlike the punctuated telephone of the base document.
  n.Emit.EnderEmit.fone = QStringLiteral("4133334444");
  n.Emit.EnderEmit.nro = QStringLiteral("005");  // the writer pads a numeric nro to three digits
  n.Dest.xNome = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  n.Ide.tpEmis = teNormal;
  n.Ide.finNFe = fnNormal;
  // Interstate, because the base puts the emitter in PR and the receiver in SP.
  n.Ide.idDest = doInterestadual;
  n.Dest.Email = QStringLiteral("cliente@exemplo.com.br");
  PreencherItemNormal(n.Det.New(), 1);
  PreencherItemSimples(n.Det.New(), 2);
  // Sums of the two items: vProd is 105 + 64 = 169, and vNF is 169 - 5 = 164. Base and taxes come
  // from the first item alone.
  pcnNFe::TICMSTot& t = n.Total.ICMSTot;
  t.vBC = MoedaTeste("100");
  t.vICMS = MoedaTeste("18");
  t.vProd = MoedaTeste("169");
  t.vDesc = MoedaTeste("5");
  t.vPIS = MoedaTeste("1.65");
  t.vCOFINS = MoedaTeste("7.6");
  t.vNF = MoedaTeste("164");
  t.vTotTrib = MoedaTeste("20.5");
  n.Transp.modFrete = mfContaDestinatario;
  n.Transp.Transporta.CNPJCPF = QStringLiteral("11222333000181");
  n.Transp.Transporta.xNome = QStringLiteral("Transportes Rápidos Ltda");
  n.Transp.Transporta.UF = QStringLiteral("PR");
  n.Transp.veicTransp.placa = QStringLiteral("ABC1234");
  n.Transp.veicTransp.UF = QStringLiteral("PR");
  pcnNFe::TVolCollectionItem& v = n.Transp.Vol.New();
  v.qVol = 2;
  v.esp = QStringLiteral("CAIXA");
  v.pesoL = MoedaTeste("10.5");
  v.pesoB = MoedaTeste("11.25");
  v.Lacres.New().nLacre = QStringLiteral("L-01");
  v.Lacres.New().nLacre = QStringLiteral("L-02");
  n.Cobr.Fat.nFat = QStringLiteral("604");
  n.Cobr.Fat.vOrig = MoedaTeste("164");
  n.Cobr.Fat.vLiq = MoedaTeste("164");
  pcnNFe::TDupCollectionItem& d1 = n.Cobr.Dup.New();
  d1.nDup = QStringLiteral("001");
  // The due date is a plain day, so its time is midnight.
  d1.dVenc = QDateTime(QDate(2018, 7, 10), QTime(0, 0));
  d1.vDup = MoedaTeste("164");
  // The card pays 200 for a document of 164, which leaves 36 of change; vPag and vTroco have to
  // move together.
  n.pag.vTroco = MoedaTeste("36");
  pcnNFe::TpagCollectionItem& p = n.pag.New();
  p.indPag = ipVista;
  p.tPag = fpCartaoCredito;
  p.vPag = MoedaTeste("200");
  p.tpIntegra = tiPagIntegrado;
  p.CNPJ = QStringLiteral("11222333000181");
  p.tBand = bcMasterCard;
  p.cAut = QStringLiteral("A1B2");
  n.InfAdic.infCpl = QStringLiteral("Pedido 77; entrega às 14h");
  pcnNFe::TobsContCollectionItem& o = n.InfAdic.obsCont.New();
  o.xCampo = QStringLiteral("Vendedor");
  o.xTexto = QStringLiteral("Maria");
  n.compra.xPed = QStringLiteral("PC-9");
  n.infRespTec.CNPJ = QStringLiteral("11222333000181");
  n.infRespTec.xContato = QStringLiteral("Fulano de Tal");
  n.infRespTec.email = QStringLiteral("fulano@tarv.com.br");
  n.infRespTec.fone = QStringLiteral("4133334444");
}
