#pragma once
// The notes of the purchase XML import tests: access keys, the supplier's
// exit note of two items and two instalments (filled in memory), that note
// signed into a file, and the rows the tests need (a supplier of the test
// PKI's supplier CNPJ with its city, two products linked to its codes with
// their factors, an entry nature with its CFOP, the NF-e series, a till, a
// cash account and payment types).  Used by the *_test.cpp files only.

#include "documents/UImportarNota.h"
#include "core/UConstantes.h"
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/pcnNFe.h"
#include "dfe/pcnAuxiliar.h"
#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimeZone>

#include <functional>
#include <initializer_list>

namespace importacaoteste {

inline const QString& CnpjFornecedor() { return testsupport::TestPki::Instancia().CNPJFornecedor; }
inline const QString& CnpjEmpresa() { return testsupport::TestPki::Instancia().CNPJ; }

// A valid access key of model 55 for the issuer, series and number.
inline QString ChaveTeste(const QString& cnpj, int nNF, int serie = 1, int cUF = 41) {
  const QString base = QStringLiteral("%1%2%3%4%5%6%7%8")
                           .arg(cUF, 2, 10, QLatin1Char('0'))
                           .arg(QStringLiteral("2607"))
                           .arg(cnpj)
                           .arg(QStringLiteral("55"))
                           .arg(serie, 3, 10, QLatin1Char('0'))
                           .arg(nNF, 9, 10, QLatin1Char('0'))
                           .arg(QStringLiteral("1"))
                           .arg(12345678, 8, 10, QLatin1Char('0'));
  int dv = 0;
  CalcularDigitoChave(dv, base);
  return base + QString::number(dv);
}

// The supplier's exit note 321 (series 1) addressed to the company: item 1
// code "CX12", 2 boxes for 120.00 (ICMS 00 at 18 %, PIS/COFINS 01, IPI 50),
// item 2 code "un-7", 3 pieces for 10.00 with FCP-ST withheld 2.00 on 100.00
// and no rate; instalments of 80.00 and 50.00; exit on 2026-07-11 09:30.
inline void NotaFornecedor(TNFe& n, int nNF = 321) {
  n.infNFe.SetVersao(4.0);
  n.Ide.cUF = 41;
  n.Ide.cNF = 12345678;
  n.Ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
  n.Ide.modelo = 55;
  n.Ide.serie = 1;
  n.Ide.nNF = nNF;
  n.Ide.dEmi = QDateTime(QDate(2026, 7, 10), QTime(15, 0), QTimeZone(-3 * 3600));
  n.Ide.dSaiEnt = QDateTime(QDate(2026, 7, 11), QTime(9, 30), QTimeZone(-3 * 3600));
  n.Ide.tpNF = tnSaida;
  n.Ide.idDest = doInterestadual;
  n.Ide.cMunFG = 4106902;
  n.Ide.tpImp = tiRetrato;
  n.Ide.tpAmb = taHomologacao;
  n.Ide.finNFe = fnNormal;
  n.Ide.indFinal = cfNao;
  n.Ide.indPres = pcNao;
  n.Ide.verProc = QStringLiteral("ERP 1.0");
  n.infNFe.ID = QStringLiteral("NFe") + ChaveTeste(CnpjFornecedor(), nNF);
  n.Emit.CNPJCPF = CnpjFornecedor();
  n.Emit.xNome = QStringLiteral("FORNECEDOR TESTE LTDA");
  n.Emit.IE = QStringLiteral("1234567850");
  n.Emit.CRT = crtRegimeNormal;
  n.Emit.EnderEmit.xLgr = QStringLiteral("RUA DAS INDUSTRIAS");
  n.Emit.EnderEmit.nro = QStringLiteral("100");
  n.Emit.EnderEmit.xBairro = QStringLiteral("CIC");
  n.Emit.EnderEmit.cMun = 4106902;
  n.Emit.EnderEmit.xMun = QStringLiteral("CURITIBA");
  n.Emit.EnderEmit.UF = QStringLiteral("PR");
  n.Emit.EnderEmit.CEP = 1001000;
  n.Emit.EnderEmit.fone = QStringLiteral("4133334444");
  n.Dest.CNPJCPF = CnpjEmpresa();
  n.Dest.xNome = QStringLiteral("EMPRESA TESTE LTDA");
  n.Dest.IE = QStringLiteral("111222333444");
  n.Dest.indIEDest = inContribuinte;
  n.Dest.EnderDest.xLgr = QStringLiteral("AV PAULISTA");
  n.Dest.EnderDest.nro = QStringLiteral("1000");
  n.Dest.EnderDest.xBairro = QStringLiteral("BELA VISTA");
  n.Dest.EnderDest.cMun = 3550308;
  n.Dest.EnderDest.xMun = QStringLiteral("SAO PAULO");
  n.Dest.EnderDest.UF = QStringLiteral("SP");
  n.Dest.EnderDest.CEP = 1310100;

  auto item = [&n](const char* codigo, const char* nome, int qtde, const char* total) -> pcnNFe::TDetCollectionItem& {
    pcnNFe::TDetCollectionItem& d = n.Det.New();
    d.Prod.nItem = n.Det.Count();
    d.Prod.cProd = QString::fromLatin1(codigo);
    d.Prod.cEAN = QStringLiteral("SEM GTIN");
    d.Prod.xProd = QString::fromLatin1(nome);
    d.Prod.NCM = QStringLiteral("22030000");
    d.Prod.CFOP = QStringLiteral("6102");
    d.Prod.uCom = QStringLiteral("CX");
    d.Prod.qCom = Currency(qtde);
    d.Prod.vProd = Currency::FromString(QString::fromLatin1(total));
    d.Prod.vUnCom = d.Prod.vProd.ToDouble() / qtde;
    d.Prod.cEANTrib = QStringLiteral("SEM GTIN");
    d.Prod.uTrib = d.Prod.uCom;
    d.Prod.qTrib = d.Prod.qCom;
    d.Prod.vUnTrib = d.Prod.vUnCom;
    d.Imposto.PIS.CST = pis01;
    d.Imposto.COFINS.CST = cof01;
    d.Imposto.IPI.CST = ipi50;
    return d;
  };
  pcnNFe::TDetCollectionItem& a = item("CX12", "CERVEJA CAIXA 12", 2, "120.00");
  a.Imposto.ICMS.CST = cst00;
  a.Imposto.ICMS.modBC = dbiValorOperacao;
  a.Imposto.ICMS.vBC = Currency(120);
  a.Imposto.ICMS.pICMS = Currency(18);
  a.Imposto.ICMS.vICMS = Currency::FromString(QStringLiteral("21.60"));
  a.infAdProd = QStringLiteral("LOTE 7");
  pcnNFe::TDetCollectionItem& b = item("un-7", "COPO", 3, "10.00");
  b.Imposto.ICMS.CST = cst60;
  b.Imposto.ICMS.vBCFCPSTRet = Currency(100);
  b.Imposto.ICMS.vFCPSTRet = Currency(2);
  n.Total.ICMSTot.vBC = Currency(120);
  n.Total.ICMSTot.vICMS = Currency::FromString(QStringLiteral("21.60"));
  n.Total.ICMSTot.vProd = Currency(130);
  n.Total.ICMSTot.vFCPSTRet = Currency(2);
  n.Total.ICMSTot.vNF = Currency(130);
  n.Transp.modFrete = mfContaDestinatario;
  pcnNFe::TVolCollectionItem& v = n.Transp.Vol.New();
  v.qVol = 5;
  v.esp = QStringLiteral("CAIXA");
  v.pesoL = Currency(30);
  v.pesoB = Currency(32);
  n.Cobr.Fat.nFat = QString::number(nNF);
  n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = Currency(130);
  pcnNFe::TDupCollectionItem& d1 = n.Cobr.Dup.New();
  d1.nDup = QStringLiteral("001");
  d1.dVenc = QDateTime(QDate(2026, 8, 10), QTime(0, 0));
  d1.vDup = Currency(80);
  pcnNFe::TDupCollectionItem& d2 = n.Cobr.Dup.New();
  d2.nDup = QStringLiteral("002");
  d2.dVenc = QDateTime(QDate(2026, 9, 10), QTime(0, 0));
  d2.vDup = Currency(50);
  pcnNFe::TpagCollectionItem& p = n.pag.New();
  p.tPag = fpBoletoBancario;
  p.vPag = Currency(130);
  n.InfAdic.infCpl = QStringLiteral("PEDIDO 55");
}

// A line of the supplier's code, quantity and total, as texts ("1.5", "10.00").
struct TLinhaNota {
  const char* codigo;
  const char* qCom;
  const char* vProd;
};
// The note's lines replaced by these, each made like its second line (the
// codes' links give their products), with the note's totals their sum.
inline void TrocarLinhas(TNFe& n, std::initializer_list<TLinhaNota> linhas) {
  const pcnNFe::TDetCollectionItem modelo = n.Det[1];
  n.Det.Clear();
  Currency total;
  for (const TLinhaNota& l : linhas) {
    pcnNFe::TDetCollectionItem& d = n.Det.New();
    d = modelo;
    d.Prod.nItem = n.Det.Count();
    d.Prod.cProd = QString::fromLatin1(l.codigo);
    d.Prod.qCom = d.Prod.qTrib = Currency::FromString(QString::fromLatin1(l.qCom));
    d.Prod.vProd = Currency::FromString(QString::fromLatin1(l.vProd));
    d.Prod.vUnCom = d.Prod.vUnTrib = d.Prod.vProd.ToDouble() / d.Prod.qCom.ToDouble();
    total = total + d.Prod.vProd;
  }
  n.Total.ICMSTot.vProd = total;
  n.Total.ICMSTot.vNF = total;
}

// The note filled by preencher, signed with the certificate (.pfx of the
// test PKI) and written as <key>.xml into the folder; the file's path.
// With forjar, the text is signed by the certificate without the check that
// it belongs to the note's emitter (a forged note).  The file carries the
// authority's protocol of status cStat for the note's key, as a supplier
// sends it (0: the signed note alone, without protocol); the protocol
// carries the signature's digest unless digVal gives another, and the
// note's key unless chNFe gives another.  A fuso ("-02:00") is the offset
// its moments are written with, instead of its UF's.
inline QString GravarNotaAssinada(const QString& pasta, const QString& pfx, const std::function<void(TNFe&)>& preencher,
                                  bool forjar = false, int cStat = 100, const QString& fuso = {},
                                  const QString& digVal = QString(), const QString& chNFe = QString()) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  TVOZaNFe nfe;
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.Geral().SetSSLLib(libOpenSSL);
  c.Certificados().SetArquivoPFX(pfx);
  c.Certificados().SetSenha(pki.Senha);
  c.WebServices().TimeZoneConf.SetModoDeteccao(fuso.isEmpty() ? tzPCN : tzManual);
  if (!fuso.isEmpty()) c.WebServices().TimeZoneConf.SetTimeZoneStr(fuso);
  c.Arquivos().Salvar = false;
  c.Geral().RetirarAcentos = false;
  NotaFiscal& nota = nfe.NotasFiscais().Add();
  preencher(nota.NFe());
  const QString gerado = nota.GerarXML();
  const QString assinado = forjar ? nfe.SSL().Assinar(gerado, QStringLiteral("NFe"), QStringLiteral("infNFe"))
                                  : (nota.Assinar(), nota.XMLAssinado());
  const QString arquivo = QDir(pasta).filePath(nota.NumID() + QStringLiteral(".xml"));
  QString texto = assinado;
  const int abre = assinado.indexOf(QStringLiteral("<DigestValue>")) + 13;
  const QString digest = assinado.mid(abre, assinado.indexOf(QStringLiteral("</DigestValue>"), abre) - abre);
  if (cStat != 0) {
    if (texto.startsWith(QStringLiteral("<?xml"))) texto = texto.mid(texto.indexOf(QStringLiteral("?>")) + 2);
    const QString motivo = cStat == 100 ? QStringLiteral("Autorizado o uso da NF-e")
                                        : QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatario");
    texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            texto +
            QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4_0</verAplic><chNFe>%1"
                           "</chNFe><dhRecbto>2026-07-10T09:31:00-03:00</dhRecbto><nProt>141260000012345</nProt>"
                           "<digVal>%4</digVal><cStat>%2</cStat><xMotivo>%3</xMotivo></infProt>"
                           "</protNFe></nfeProc>")
                .arg(chNFe.isEmpty() ? nota.NumID() : chNFe)
                .arg(cStat)
                .arg(motivo)
                .arg(digVal.isEmpty() ? digest : digVal);
  }
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return QString();
  f.write(texto.toUtf8());
  return arquivo;
}

// The rows of the import tests: the supplier as a person of Curitiba, its
// products and links ("CX12": product 1 by 12, "un-7": product 2 by 1),
// nature 1 "COMPRA" (entry) with CFOPs 1102 and 2102, the NFE series, till 1, cash
// account "2.01" (operator 1 works on the till), payment types, stock places 1 (entries) and 3 (exits).
inline QStringList ComandosImportacao() {
  QStringList c{QStringLiteral("SET FOREIGN_KEY_CHECKS = 0")};
  for (const char* t : {"notas_referenciadas", "itens", "movimentacao", "fornecedor_produtos", "produtos_estoque", "produtos",
                        "pessoas", "nat_op", "contas", "livro_caixa", "caixas", "contas_caixa", "cidades", "aidfs",
                        "tipo_pg", "estoque", "grupo_produtos", "operador_caixa"})
    c << QStringLiteral("TRUNCATE TABLE ") + QLatin1String(t);
  // The logged-in operator (1) works on till 1.
  c << QStringLiteral("INSERT INTO operador_caixa (idOperador, idCaixa) VALUES (1, 1)")
    << QStringLiteral("SET FOREIGN_KEY_CHECKS = 1")
    // No month's books written yet.
    << QStringLiteral("DELETE FROM configuracoes WHERE grupo IN ('INFOGERAL', 'IMPORTACAONFE', 'LIVROSESCRITOS')")
    << QStringLiteral("INSERT INTO estoque (idEstoque, status, descricao) VALUES (1, 'A', 'GERAL'), (3, 'A', 'EXPEDICAO')")
    << QStringLiteral("INSERT INTO grupo_produtos (idgrupoProduto, idCategoria, descricao, tipo, SubTipo) VALUES "
                      "(1, 1, 'GERAL', 'P', '00')")
    << QStringLiteral("INSERT INTO tipo_pg (codTipoPg, descricao, tPag) VALUES ('DN', 'DINHEIRO', 1), ('CC', 'CARTAO', 3)")
    << QStringLiteral("INSERT INTO cidades (codCidade, uf, cidade) VALUES ('4106902', 'PR', 'CURITIBA')")
    << QStringLiteral("INSERT INTO pessoas (idPessoa, tpFornecedor, tipo, razaoSocial, cpfCnpj, rgIe, codCidade, bairro, "
                      "logradouro, numero, cep, tel) VALUES (20, 'S', 'J', 'FORNECEDOR TESTE LTDA', '%1', '1234567850', "
                      "'4106902', 'CIC', 'RUA DAS INDUSTRIAS', '100', '01001000', '4133334444')")
           .arg(CnpjFornecedor())
    << QStringLiteral("INSERT INTO produtos (idProduto, idgrupoProduto, nome, valVenda, tpManufatura, status, un, cstICMSEnt, "
                      "cstPISEnt, cstCOFINSEnt, cstIPIEnt) VALUES (1, 1, 'CERVEJA LATA', 10, 'T', 'A', 'LT', '60', '70', '70', "
                      "'03'), (2, 1, 'COPO', 10, 'T', 'A', 'PC', '00', '50', '50', '00')")
    << QStringLiteral("INSERT INTO fornecedor_produtos (idPessoa, idProduto, codFornecedor, fatorConversao) VALUES "
                      "(20, 1, 'CX12', 12), (20, 2, 'un-7', 1)")
    << QStringLiteral("INSERT INTO nat_op (idNatOp, descricao, tipo, alteraProduto) VALUES (1, 'COMPRA', 'E', 'S')")
    << QStringLiteral("REPLACE INTO cfops (codCfop, idNatOp, descricao, estoque) VALUES ('1102', 1, 'COMPRA', 0), "
                      "('2102', 1, 'COMPRA FORA DO ESTADO', 0), ('5102', NULL, 'VENDA', 0)")
    << QStringLiteral("INSERT INTO aidfs (especie, serie, aidf) VALUES ('NFE', '1', 'NFE')")
    << QStringLiteral("INSERT INTO caixas (idCaixa, tipo, descricao) VALUES (1, 'C', 'CAIXA LOJA')")
    << QStringLiteral("INSERT INTO contas_caixa (codContasCaixa, descricao, tipo, tipoLancamento, tpTransferencia) VALUES "
                      "('2.01', 'FORNECEDORES', 'L', 'D', 0)")
    << QStringLiteral("INSERT INTO configuracoes (grupo, chave, valor) VALUES ('INFOGERAL', 'ESTOQUEPADRAOENT', '1'), "
                      "('INFOGERAL', 'ESTOQUEPADRAOSAIDA', '3')");
  return c;
}

}  // namespace importacaoteste
