#pragma once
// The document the writer tests share: the access-key example (PR, June
// 2018, CNPJ 78393592000146, series 890, number 604, cNF 02819069) with an
// emitter, a receiver and one referenced key, in homologation.
#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnAuxiliar.h"

// The zone of the documents by the UF table (PR: -03:00) while the object
// lives; the former setting afterwards.
class FusoPorUFNoTeste {
 public:
  FusoPorUFNoTeste() {
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  ~FusoPorUFNoTeste() { ObterTimeZoneConf().Assign(antes_); }
  FusoPorUFNoTeste(const FusoPorUFNoTeste&) = delete;
  FusoPorUFNoTeste& operator=(const FusoPorUFNoTeste&) = delete;

 private:
  TTimeZoneConf antes_;
};

const QString kChave = QStringLiteral("41180678393592000146558900000006041028190697");

inline void PreencherNFeTeste(TNFe& n, double versao = 4.0) {
  n.infNFe.SetVersao(versao);
  n.Emit.CNPJCPF = QStringLiteral("78393592000146");
  n.Ide.cUF = 41;
  n.Ide.cNF = 2819069;
  n.Ide.natOp = QStringLiteral("VENDA");
  n.Ide.modelo = 55;
  n.Ide.serie = 890;
  n.Ide.nNF = 604;
  n.Ide.dEmi = QDateTime(QDate(2018, 6, 10), QTime(10, 0, 0));
  n.Ide.tpNF = tnSaida;
  n.Ide.cMunFG = 4106902;
  n.Ide.tpImp = tiRetrato;
  n.Ide.tpAmb = taHomologacao;
  n.Ide.indFinal = cfConsumidorFinal;
  n.Ide.indPres = pcPresencial;
  n.Ide.verProc = QStringLiteral("Tarv 3.2");
  n.Ide.NFref.New().refNFe = kChave;
  n.Emit.xNome = QStringLiteral("Mercado Modelo Ltda");
  n.Emit.EnderEmit.xLgr = QStringLiteral("Rua XV de Novembro");
  n.Emit.EnderEmit.nro = QStringLiteral("5");
  n.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
  n.Emit.EnderEmit.cMun = 4106902;
  n.Emit.EnderEmit.xMun = QStringLiteral("Curitiba");
  n.Emit.EnderEmit.UF = QStringLiteral("PR");
  n.Emit.EnderEmit.CEP = 80020310;
  n.Emit.EnderEmit.fone = QStringLiteral("(41) 3333-4444");
  n.Emit.IE = QStringLiteral("90.123.456-78");
  n.Emit.CNAE = QStringLiteral("4711302");  // dropped: no IM
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.xNome = QStringLiteral("Consumidor");
  n.Dest.EnderDest.xLgr = QStringLiteral("Av. Brasil");
  n.Dest.EnderDest.nro = QStringLiteral("S/N");
  n.Dest.EnderDest.xBairro = QStringLiteral("Centro");
  n.Dest.EnderDest.cMun = 3550308;
  n.Dest.EnderDest.xMun = QStringLiteral("São Paulo");
  n.Dest.EnderDest.UF = QStringLiteral("SP");
  n.Dest.EnderDest.CEP = 1001000;
  n.Dest.indIEDest = inNaoContribuinte;
}

// Adds Itens items of one beer at 2 × 4,99 with ICMS 18 % (PIS/COFINS 07), numbered
// from 1, and one payment: the bulk documents of the benchmarks.
inline void AcrescentarItensTeste(TNFe& n, int Itens) {
  for (int i = 1; i <= Itens; ++i) {
    pcnNFe::TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = i;
    d.Prod.cProd = QString::number(i);
    d.Prod.cEAN = QStringLiteral("SEM GTIN");
    d.Prod.xProd = QStringLiteral("Produto de teste número %1").arg(i);
    d.Prod.NCM = QStringLiteral("22030000");
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = Currency(2);
    d.Prod.vUnCom = 4.99;
    d.Prod.vProd = Currency::FromRaw(99800);
    d.Prod.cEANTrib = QStringLiteral("SEM GTIN");
    d.Prod.uTrib = QStringLiteral("UN");
    d.Prod.qTrib = Currency(2);
    d.Prod.vUnTrib = 4.99;
    pcnNFe::TICMS& c = d.Imposto.ICMS;
    c.CST = cst00;
    c.modBC = dbiValorOperacao;
    c.vBC = d.Prod.vProd;
    c.pICMS = Currency(18);
    c.vICMS = Currency::FromRaw(17964);
    d.Imposto.PIS.CST = pis07;
    d.Imposto.COFINS.CST = cof07;
  }
  n.pag.New().vPag = Currency(500);
}
