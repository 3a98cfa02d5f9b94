// The NF-e reader: a written document reads back into an equal model; the
// identification errors; and the reading rules on small hand-written
// documents (items by their own text, ICMS situations, version rules,
// payments, protocol, signature values).
#include "dfe/nfe/pcnNFeR.h"

#include "dfe/nfe/pcnNFeW.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/pcnAuxiliar.h"
#include "voza/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Gives the message of the exception LerXml throws, or an empty string when none comes. The bool
// result is dropped, so an empty string means only that nothing was thrown. The caller's n keeps
// whatever was assigned before the throw, and the bad-date case further down relies on that.
QString Erro(TNFe& n, const QString& xml) {
  TNFeR r(n);
  r.Leitor.Arquivo = xml;
  try {
    r.LerXml();
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
  return QString();
}

// ASSERT_TRUE in a void helper leaves only the helper, so after a failed reading the calling test
// goes on with its own expectations. An exception is not caught here and ends the test with a
// failure.
void Ler(TNFe& n, const QString& xml) {
  TNFeR r(n);
  r.Leitor.Arquivo = xml;
  ASSERT_TRUE(r.LerXml());
}

// A 4.00 infNFe (double quotes) around the body.
QString Doc(const QString& corpo, const QString& versao = QStringLiteral("4.00")) {
  // corpo goes in as it stands, with no escaping, so a caller can pass markup, and a body cut in
  // the middle makes the whole document ill-formed. The Id always holds a full key, which keeps
  // the identification check out of the way of the rule being tested.
  return QStringLiteral("<NFe><infNFe versao=\"") + versao + QStringLiteral("\" Id=\"NFe") + kChave +
         QStringLiteral("\">") + corpo + QStringLiteral("</infNFe></NFe>");
}

// The time zone configuration is shared by the whole process, and dates with an offset are read
// and written in these tests. Each test therefore runs in one fixed detection mode and hands the
// earlier configuration back.
class LeitorNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The copy has to be taken before the mode changes. The other way round TearDown would put
    // tzPCN back and leave it set for the tests that run later.
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

 private:
  TTimeZoneConf antes_;
};

// Round trip: the completely filled model is written by TNFeW, read by TNFeR and compared. The
// groups are compared one at a time before the whole, so a failure names the group that differs.
TEST_F(LeitorNFe, DocumentoEscritoVoltaIgualAoModelo) {
  TNFe n;
  PreencherNFeCompleta(n);
  n.Ide.indPag = ipNenhum;  // 4.00 has none
  TNFeW w(n);
  w.Gerador.Opcoes.RetirarAcentos = false;  // the model's accents come back
  w.GerarXml();
  // GerarXml finishes its text even when it has alerts, so they are checked before the text is
  // read back. Joining them puts every reason into the failure output.
  ASSERT_TRUE(w.Gerador.ListaDeAlertas.isEmpty()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();

  TNFe lido;
  Ler(lido, w.Gerador.ArquivoFormatoXML);
  // GerarXml puts the access key, cDV and cNF into the model while it writes, so the comparison is
  // with the model as it stands after writing, not as it was first filled.
  EXPECT_TRUE(lido.infNFe == n.infNFe);
  EXPECT_TRUE(lido.Ide == n.Ide);
  EXPECT_TRUE(lido.Emit == n.Emit) << lido.Emit.IE.toStdString() << "|" << lido.Emit.EnderEmit.fone.toStdString() << "|"
                                   << lido.Emit.xFant.toStdString() << "|" << lido.Emit.IM.toStdString() << "|"
                                   << lido.Emit.EnderEmit.xCpl.toStdString() << "|" << lido.Emit.CNAE.toStdString() << "|" << int(lido.Emit.CRT)
                                   << lido.Emit.xNome.toStdString() << "|" << lido.Emit.CNPJCPF.toStdString() << "|"
                                   << lido.Emit.EnderEmit.cMun << lido.Emit.EnderEmit.CEP << lido.Emit.EnderEmit.cPais
                                   << lido.Emit.EnderEmit.xPais.toStdString() << lido.Emit.EnderEmit.UF.toStdString()
                                   << lido.Emit.EnderEmit.nro.toStdString() << lido.Emit.EnderEmit.xLgr.toStdString()
                                   << lido.Emit.IEST.toStdString() << "/" << n.Emit.CNAE.toStdString() << n.Emit.xFant.toStdString();
  EXPECT_TRUE(lido.Dest == n.Dest) << lido.Dest.CNPJCPF.toStdString() << "|" << lido.Dest.xNome.toStdString() << "|"
                                   << lido.Dest.Email.toStdString() << "|" << int(lido.Dest.indIEDest) << "|"
                                   << lido.Dest.EnderDest.xMun.toStdString() << "|" << lido.Dest.EnderDest.CEP
                                   << "|" << lido.Dest.EnderDest.fone.toStdString() << "|" << lido.Dest.IE.toStdString();
  // An assertion rather than an expectation, because the loop indexes both lists up to 1.
  ASSERT_EQ(2, lido.Det.Count());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(lido.Det[i].Prod == n.Det[i].Prod) << i;
    // ICMS is compared on its own before the Imposto that contains it, and Imposto before the
    // whole item, so the first failing line shows how deep the difference lies.
    EXPECT_TRUE(lido.Det[i].Imposto.ICMS == n.Det[i].Imposto.ICMS) << i;
    EXPECT_TRUE(lido.Det[i].Imposto == n.Det[i].Imposto) << i;
    EXPECT_TRUE(lido.Det[i] == n.Det[i]) << i;
  }
  EXPECT_TRUE(lido.Total == n.Total);
  EXPECT_TRUE(lido.Transp == n.Transp);
  EXPECT_TRUE(lido.Cobr == n.Cobr);
  EXPECT_TRUE(lido.pag == n.pag);
  EXPECT_TRUE(lido.InfAdic == n.InfAdic);
  EXPECT_TRUE(lido.compra == n.compra);
  EXPECT_TRUE(lido.infRespTec == n.infRespTec);
  EXPECT_TRUE(lido.Avulsa == n.Avulsa && lido.Retirada == n.Retirada && lido.Entrega == n.Entrega);
  EXPECT_TRUE(lido.exporta == n.exporta && lido.cana == n.cana && lido.infNFeSupl == n.infNFeSupl);
  EXPECT_TRUE(lido.autXML == n.autXML);
  EXPECT_TRUE(lido.procNFe == n.procNFe);
  // Catches a difference in any compared member that the group checks above leave out.
  EXPECT_TRUE(lido == n);
}

// Id and versao of infNFe decide whether a document is read at all. Each row gives a document and
// either the message it must raise or the version it must yield.
TEST_F(LeitorNFe, IdentificacaoDoDocumento) {
  struct Caso {
    QString Xml;
    // An empty text means that the reading must succeed. Only then is Versao compared, so the 0 in
    // the error rows is never looked at.
    const char* Erro;
    double Versao;
  };
  // The body is the same in these rows, an empty ide, so only the attributes can make the results
  // differ.
  auto doc = [&](const QString& atributos) {
    return QStringLiteral("<NFe><infNFe ") + atributos + QStringLiteral("><ide/></infNFe></NFe>");
  };
  // An Id holding just the prefix NFe counts as missing. A versao that is no number, or is
  // negative, is reported as not found, while 0 is accepted and becomes 2. A decimal comma works
  // like a point: 4,00 gives 4. Single quotes do as well as double ones.
  const Caso casos[] = {
      {doc(QStringLiteral("versao=\"4.00\" Id=\"NFe\"")), "Não encontrei o atributo: Id", 0},
      {doc(QStringLiteral("versao=\"4.00\"")), "Não encontrei o atributo: Id", 0},
      {doc(QStringLiteral("versao=\"x\" Id=\"NFe1\"")), "Não encontrei o atributo: versao", 0},
      {doc(QStringLiteral("versao=\"-1\" Id=\"NFe1\"")), "Não encontrei o atributo: versao", 0},
      {doc(QStringLiteral("versao=\"4,00\" Id=\"NFe1\"")), "", 4},
      {doc(QStringLiteral("versao=\"0\" Id=\"NFe1\"")), "", 2},
      // the outer version of an nfeProc is passed over
      {QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe versao=\"3.10\" Id=\"NFe1\"></infNFe></NFe></nfeProc>"),
       "", 3.1},
      {doc(QStringLiteral("versao='4.00' Id='NFe1'")), "", 4},
  };
  for (const Caso& c : casos) {
    TNFe n;
    EXPECT_EQ(QString::fromUtf8(c.Erro), Erro(n, c.Xml)) << c.Xml.toStdString();
    // The first character tells an expected success from an expected error. The version is
    // compared as a double with a tolerance, as 3.1 has no exact binary form.
    if (!*c.Erro) EXPECT_DOUBLE_EQ(c.Versao, n.infNFe.Versao()) << c.Xml.toStdString();
  }
}

// Rules of ide and emit in a 2.00 document, then the same fields in a 4.00 one. The values set
// before reading show which members the reader leaves alone.
TEST_F(LeitorNFe, RegrasDoCabecalho) {
  TNFe n;
  n.Dest.xNome = QStringLiteral("fica");
  n.Ide.indFinal = cfConsumidorFinal;  // 2.00 does not read it
  Ler(n, Doc(QStringLiteral("<ide><cNF>0</cNF><nNF>12a3</nNF><dEmi>2018-06-10</dEmi><hSaiEnt>10:20:30</hSaiEnt>"
                            "<tpNF>9</tpNF><NFref><refNF><cUF>41</cUF><mod>01</mod></refNF></NFref>"
                            "<NFref><refECF><mod>2D</mod><nECF>1</nECF><nCOO>2</nCOO></refECF></NFref></ide>"
                            "<emit><CNPJ>1</CNPJ><XNOME>Caixa alta</XNOME><enderEmit><cMun>1</cMun></enderEmit></emit>"),
             QStringLiteral("2.00")));
  // A cNF of 0 in the text comes back as -2, while the 5 in the second document stays 5.
  EXPECT_EQ(-2, n.Ide.cNF);
  // Characters that are not digits are dropped and the rest is joined: 12a3 gives 123.
  EXPECT_EQ(123, n.Ide.nNF);
  // dEmi of 2.00 carries a date alone, so the time becomes midnight.
  EXPECT_EQ(QDateTime(QDate(2018, 6, 10), QTime(0, 0)), n.Ide.dEmi);
  // The tag holds a time without a date, so only the time part is compared.
  EXPECT_EQ(QTime(10, 20, 30), n.Ide.hSaiEnt.time());
  EXPECT_EQ(tnEntrada, n.Ide.tpNF);  // unknown code
  EXPECT_EQ(cfConsumidorFinal, n.Ide.indFinal);
  ASSERT_EQ(2, n.Ide.NFref.Count());
  EXPECT_EQ(1, n.Ide.NFref[0].RefNF.modelo);
  // The first NFref has no refECF and stays at the empty model. The 2D of the second entry must
  // not leak into it, which shows that each reference is read from its own text.
  EXPECT_EQ(ECFModRefVazio, n.Ide.NFref[0].RefECF.modelo);
  EXPECT_EQ(ECFModRef2D, n.Ide.NFref[1].RefECF.modelo);
  // The field tag is found although it is written in capitals. The second document shows the other
  // side: a group written Emit instead of emit is not found, so its xNome stays empty.
  EXPECT_EQ(QStringLiteral("Caixa alta"), n.Emit.xNome);
  // enderEmit has neither cPais nor xPais here, and the reader fills in 1058 and BRASIL.
  EXPECT_EQ(1058, n.Emit.EnderEmit.cPais);
  EXPECT_EQ(QStringLiteral("BRASIL"), n.Emit.EnderEmit.xPais);
  // no dest: only indIEDest changes
  EXPECT_EQ(inNaoContribuinte, n.Dest.indIEDest);
  EXPECT_EQ(QStringLiteral("fica"), n.Dest.xNome);

  TNFe outro;
  Ler(outro, Doc(QStringLiteral("<ide><cNF>5</cNF><dhEmi>2018-06-10T10:00:00-03:00</dhEmi></ide>"
                                "<Emit><xNome>não achado</xNome></Emit>")));
  EXPECT_EQ(5, outro.Ide.cNF);
  // The offset is cut off, not applied: 10:00:00-03:00 is stored as 10:00.
  EXPECT_EQ(QDateTime(QDate(2018, 6, 10), QTime(10, 0)), outro.Ide.dEmi);
  EXPECT_EQ(ipNenhum, outro.Ide.indPag);
  EXPECT_TRUE(outro.Emit.xNome.isEmpty());
}

// Suppliers' programs break and pad their start tags: a line break, a tab,
// CR LF or two blanks between the name and its attributes, single quotes, an
// item's tag over two lines.  Each file is read whole: every item with its
// product and taxes; a text that is not XML is refused with the reason.
TEST_F(LeitorNFe, EveryItemOfAPeersFileIsReadWhateverTheBlanksInItsTags) {
  struct Caso {
    const char* nome;
    const char* det;  // the start tag of an item, %1 its number
    const char* entre;  // between the elements
  };
  const Caso casos[] = {
      {"one blank", "<det nItem=\"%1\">", ""},
      {"line break", "<det\nnItem=\"%1\">", "\n"},
      {"tab", "<det\tnItem=\"%1\">", "\t"},
      {"CR LF", "<det\r\nnItem=\"%1\"\r\n>", "\r\n"},
      {"two blanks", "<det  nItem=\"%1\"  >", "  "},
      {"single quotes and a blank before the equals sign", "<det nItem = '%1'>", "\n  "},
  };
  for (const Caso& k : casos) {
    // Adds the name of the row to every failure in this pass, since the assertions are the same
    // for all rows.
    SCOPED_TRACE(k.nome);
    const QString e = QString::fromLatin1(k.entre);
    QString itens;
    // Each item gets its own number in the start tag and in cProd, so a reader that mixes up items
    // or stops early shows in the values as well as in the count.
    for (int i = 1; i <= 3; ++i)
      itens += QString::fromLatin1(k.det).arg(i) + e + QStringLiteral("<prod>") + e +
               QStringLiteral("<cProd>P%1</cProd>").arg(i) + e + QStringLiteral("<CFOP>5102</CFOP>") + e +
               QStringLiteral("</prod>") + e + QStringLiteral("<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST>"
                                                              "</ICMS00></ICMS></imposto>") +
               e + QStringLiteral("</det>") + e;
    TNFe n;
    // The separator also goes between infNFe and its attributes, so that start tag is broken over
    // lines too. The blank at the start of each attribute literal keeps the tag well-formed in the
    // row whose separator is empty.
    const QString xml = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + e +
                        QStringLiteral("<infNFe") + e + QStringLiteral(" versao=\"4.00\"") + e +
                        QStringLiteral(" Id=\"NFe") + kChave + QStringLiteral("\">") + e +
                        QStringLiteral("<ide><tpNF>1</tpNF></ide>") + e + itens + QStringLiteral("<total/>") + e +
                        QStringLiteral("</infNFe></NFe>");
    // Erro is used in place of Ler so that a refusal prints the reader's message.
    ASSERT_EQ(QString(), Erro(n, xml));
    ASSERT_EQ(3, n.Det.Count());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(i + 1, n.Det[i].Prod.nItem);
      EXPECT_EQ(QStringLiteral("P%1").arg(i + 1), n.Det[i].Prod.cProd);
      EXPECT_EQ(QStringLiteral("5102"), n.Det[i].Prod.CFOP);
      EXPECT_EQ(cst00, n.Det[i].Imposto.ICMS.CST);
    }
  }
  // Cut short: refused with the parser's reason, nothing read in part.
  TNFe n;
  // Doc closes infNFe while prod and det are still open, so the end tags do not match and the
  // parser rejects the text.
  const QString cortado = Doc(QStringLiteral("<ide><tpNF>1</tpNF></ide><det nItem=\"1\"><prod><cProd>A</cProd>"));
  EXPECT_TRUE(Erro(n, cortado).startsWith(QStringLiteral("XML inválido"))) << Erro(n, cortado).toStdString();
}

// Four items numbered 5, 007, 9 and 10, each lacking or holding different groups. The point is
// that each item is read from its own text and that nothing passes from one to the next.
TEST_F(LeitorNFe, CadaItemLidoDoSeuTexto) {
  const QString itens = QStringLiteral(
      "<det nItem=\"5\"><prod><cProd>A</cProd><CFOP>5102</CFOP></prod><imposto><ICMS><ICMSST><orig>0</orig>"
      "<CST>60</CST></ICMSST></ICMS><IPI><cEnq>999</cEnq></IPI></imposto><infAdProd>linha 1\r\nlinha 2</infAdProd>"
      "</det>"
      "<det nItem=\"007\"><prod><cProd>B</cProd></prod><imposto><ICMS><ICMSPart><CST>10</CST></ICMSPart></ICMS>"
      "</imposto><infAdProd>não lido</infAdProd></det>"
      "<det nItem=\"9\"><infAdProd>sem prod</infAdProd></det>"
      "<det nItem=\"10\"><prod><cProd>D</cProd><DI><nDI>1</nDI></DI><DI><nDI>2</nDI><adi><nAdicao>1</nAdicao></adi>"
      "<adi><nAdicao>2</nAdicao></adi><adi><nAdicao>3</nAdicao></adi></DI><comb><UFCons>SP</UFCons></comb></prod>"
      "<imposto><ICMS><ICMSSN102><orig>1</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS></imposto></det>");
  TNFe n;
  // tpNF 1 makes this an exit document, which the IPI expectation of the first item depends on.
  // The total group has to be there as well: the same items without it are not read, as shown
  // below.
  Ler(n, Doc(QStringLiteral("<ide><tpNF>1</tpNF></ide>") + itens + QStringLiteral("<total/>")));
  ASSERT_EQ(4, n.Det.Count());
  const auto& a = n.Det[0];
  // nItem is the position in the list, not the attribute: 5 becomes 1, 007 becomes 2 and 9 becomes
  // 3.
  EXPECT_EQ(1, a.Prod.nItem);
  EXPECT_EQ(QStringLiteral("A"), a.Prod.cProd);
  // The group decides along with the code: CST 60 inside ICMSST gives cstRep60, and CST 10 inside
  // ICMSPart of the next item gives cstPart10.
  EXPECT_EQ(cstRep60, a.Imposto.ICMS.CST);
  EXPECT_EQ(ipi03, a.Imposto.IPI.CST);  // exit document, neither IPITrib nor IPINT
  // The line break is removed and no blank takes its place, so the two lines run together.
  EXPECT_EQ(QStringLiteral("linha 1linha 2"), a.infAdProd);
  // leading zeros still find the item's own text
  const auto& b = n.Det[1];
  EXPECT_EQ(2, b.Prod.nItem);
  // Despite its wording this text is read, even though the item's number has leading zeros.
  EXPECT_EQ(QStringLiteral("não lido"), b.infAdProd);
  EXPECT_EQ(QStringLiteral("B"), b.Prod.cProd);
  EXPECT_EQ(cstPart10, b.Imposto.ICMS.CST);
  // an item without prod or imposto does not take the previous item's values
  const auto& c = n.Det[2];
  EXPECT_EQ(3, c.Prod.nItem);
  EXPECT_EQ(QStringLiteral("sem prod"), c.infAdProd);
  EXPECT_TRUE(c.Prod.cProd.isEmpty());
  EXPECT_TRUE(c.Prod.CFOP.isEmpty());
  // With no imposto at all the taxes keep their defaults. The IPI stays at ipi00 although this is
  // an exit document; the first item, which has an IPI group, gets ipi03.
  EXPECT_EQ(cst00, c.Imposto.ICMS.CST);
  EXPECT_EQ(ipi00, c.Imposto.IPI.CST);
  const auto& d = n.Det[3];
  ASSERT_EQ(2, d.Prod.DI.Count());
  // The first DI has no adi and the second has three. A search running past the end of its own DI
  // would give the first one some of them.
  EXPECT_EQ(0, d.Prod.DI[0].adi.Count());
  EXPECT_EQ(3, d.Prod.DI[1].adi.Count());
  // Neither DI names a transport, and the value then is tvMaritima.
  EXPECT_EQ(tvMaritima, d.Prod.DI[0].tpViaTransp);
  // The one UFCons tag fills two members, in comb and in its ICMSCons.
  EXPECT_EQ(QStringLiteral("SP"), d.Prod.comb.UFcons);
  EXPECT_EQ(QStringLiteral("SP"), d.Prod.comb.ICMSCons.UFcons);
  // A CSOSN group sets CSOSN and leaves CST at its default, so CST alone does not tell which of
  // the two regimes the item uses.
  EXPECT_EQ(csosn102, d.Imposto.ICMS.CSOSN);
  EXPECT_EQ(cst00, d.Imposto.ICMS.CST);
  EXPECT_EQ(oeEstrangeiraImportacaoDireta, d.Imposto.ICMS.orig);

  TNFe semTotal;
  // Without total the item list stays empty, yet LerXml still returns true and throws nothing.
  Ler(semTotal, Doc(itens));
  EXPECT_EQ(0, semTotal.Det.Count());
  TNFe numeroRuim;
  // An nItem that is not a number ends the reading with an exception; only the presence of a
  // message is checked.
  EXPECT_FALSE(Erro(numeroRuim, Doc(QStringLiteral("<det nItem=\"x\"></det><total/>"))).isEmpty());
}

// The groups after the items, over three layout versions. The entries set beforehand tell groups
// that are left alone when their tag is absent from those that are emptied.
TEST_F(LeitorNFe, GruposDeFechamento) {
  TNFe n;
  n.Transp.Vol.New();
  n.procNFe.nProt = QStringLiteral("fica");
  n.signature.DigestValue = QStringLiteral("antigo");
  Ler(n, Doc(QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag>"
                            "<detPag><tPag>03</tPag><vPag>5.50</vPag><card><tBand>02</tBand></card></detPag>"
                            "<detPag><tPag>04</tPag></detPag><vTroco>1.50</vTroco></pag>"
                            "<infAdic><obsCont xCampo='Campo'><xTexto>T</xTexto></obsCont></infAdic>"
                            "<cana><forDia dia=\"1\"><qtde>1.5</qtde></forDia><forDia dia=\"2\"><qtde>2</qtde></forDia>"
                            "</cana><infNFeSupl><qrCode><![CDATA[https://x?p=1|2]]></qrCode></infNFeSupl>")));
  ASSERT_EQ(3, n.pag.Count());
  // vTroco stands in pag beside the detPag entries, so it belongs to the list and not to one
  // payment.
  EXPECT_EQ(Currency::FromString(QStringLiteral("1.5")), n.pag.vTroco);
  EXPECT_EQ(bcMasterCard, n.pag[1].tBand);
  EXPECT_EQ(QStringLiteral("Campo"), n.InfAdic.obsCont[0].xCampo);
  ASSERT_EQ(2, n.cana.fordia.Count());
  // The entries are told apart by their dia attribute: the second one holds day 2.
  EXPECT_EQ(2, n.cana.fordia[1].dia);
  // The CDATA markers are gone and the bar and question mark come through unchanged.
  EXPECT_EQ(QStringLiteral("https://x?p=1|2"), n.infNFeSupl.qrCode);
  EXPECT_EQ(1, n.Transp.Vol.Count());  // no transp
  // This document has no protNFe, and the protocol set before reading stays. The signature behaves
  // the other way: it is emptied although the document has none.
  EXPECT_EQ(QStringLiteral("fica"), n.procNFe.nProt);
  EXPECT_TRUE(n.signature.DigestValue.isEmpty());

  TNFe v310;
  Ler(v310, Doc(QStringLiteral("<pag><tPag>01</tPag></pag><pag><tPag>02</tPag></pag><transp><modFrete>9</modFrete>"
                               "</transp>"),
                QStringLiteral("3.10")));
  // In 3.10 every payment is a pag of its own without detPag, so two pag groups give two entries.
  ASSERT_EQ(2, v310.pag.Count());
  EXPECT_EQ(ipNenhum, v310.pag[1].indPag);
  EXPECT_EQ(fpCheque, v310.pag[1].tPag);

  TNFe v200;
  v200.pag.New();
  Ler(v200, Doc(QStringLiteral("<pag><tPag>01</tPag></pag>"), QStringLiteral("2.00")));
  // The list held one entry before the reading and the document has one pag. The result is one
  // entry, not two.
  EXPECT_EQ(1, v200.pag.Count());
  EXPECT_EQ(fpDinheiro, v200.pag[0].tPag);

  TNFe ruim;
  // A retTransp with vServ alone ends the reading with an exception.
  EXPECT_FALSE(Erro(ruim, Doc(QStringLiteral("<transp><retTransp><vServ>1</vServ></retTransp></transp>"))).isEmpty());
  // a bad date ends the reading; what was read before stays
  TNFe data;
  // Month 13 cannot be a date. nFat and nDup come earlier in the text and are already in the model
  // when the exception is thrown.
  const QString erro = Erro(data, Doc(QStringLiteral("<cobr><fat><nFat>fatura</nFat></fat><dup><nDup>1</nDup>"
                                                       "<dVenc>2018-13-01</dVenc></dup></cobr>")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Tag <dVenc> com data ou hora inválida: 2018-13-01")))
      << erro.toStdString();
  EXPECT_EQ(QStringLiteral("fatura"), data.Cobr.Fat.nFat);
  // The instalment being read is already in the list with its number, so after an exception the
  // model can hold a half-filled entry.
  ASSERT_EQ(1, data.Cobr.Dup.Count());
  EXPECT_EQ(QStringLiteral("1"), data.Cobr.Dup[0].nDup);
}

// The protocol lies outside NFe, beside it in nfeProc. The infNFe is empty here, so every value
// checked comes from infProt.
TEST_F(LeitorNFe, Protocolo) {
  TNFe n;
  Ler(n, QStringLiteral("<nfeProc versao=\"4.00\">") + Doc(QString()) +
             QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID1\"><tpAmb>2</tpAmb><chNFe>") + kChave +
             QStringLiteral("</chNFe><dhRecbto>2018-06-10T10:05:00-03:00</dhRecbto><nProt>141180000000001</nProt>"
                            "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                            "</nfeProc>"));
  EXPECT_EQ(100, n.procNFe.cStat);
  EXPECT_EQ(taHomologacao, n.procNFe.tpAmb);
  EXPECT_EQ(QStringLiteral("141180000000001"), n.procNFe.nProt);
  EXPECT_EQ(kChave, n.procNFe.chNFe);
  // As with dhEmi, the offset is dropped and the clock time kept.
  EXPECT_EQ(QDateTime(QDate(2018, 6, 10), QTime(10, 5)), n.procNFe.dhRecbto);
}

// What the parser drops or turns into text never reaches the searches by
// tag: a tag inside a comment, an instruction or the document type's
// subset is not read, escaped text and attribute values come back as the
// file says them, and only the NF-e's own default namespace is left out.
TEST_F(LeitorNFe, TextoRelidoComoOParserOLe) {
  struct Caso {
    const char* nome;
    const char* antes;  // before <NFe>
    const char* corpo;  // inside infNFe
    const char* natOp;
    const char* xCampo;
  };
  // The false natOp stands before the real one, so a search over the raw text would return FALSO.
  // In the CDATA row the value itself contains a closing natOp tag, and a search that took it for
  // markup would cut the value short.
  const Caso casos[] = {
      {"comentario", "", "<ide><!-- <natOp>FALSO</natOp> --><natOp>VENDA</natOp></ide>", "VENDA", ""},
      {"instrucao", "<?x <natOp>FALSO</natOp>?>", "<ide><?y <natOp>FALSO</natOp>?><natOp>VENDA</natOp></ide>",
       "VENDA", ""},
      {"tipo do documento", "<!DOCTYPE NFe [<!ENTITY e \"<natOp>FALSO</natOp>\"> <!-- <natOp>X</natOp> -->]>",
       "<ide><natOp>VENDA</natOp></ide>", "VENDA", ""},
      {"CDATA", "", "<ide><natOp><![CDATA[A < B & </natOp>]]></natOp></ide>", "A < B & </natOp>", ""},
      {"escapes", "", "<ide><natOp>A &amp; B &lt;C&gt; &#233;</natOp></ide>"
                      "<infAdic><obsCont xCampo=\"x &quot;y&quot; &amp; z&#10;\"><xTexto>T</xTexto></obsCont></infAdic>",
       "A & B <C> \u00e9", "x \"y\" & z"},
      {"aspas simples", "", "<ide><natOp>VENDA</natOp></ide><infAdic><obsCont xCampo='d\"q'><xTexto>T</xTexto>"
                            "</obsCont></infAdic>", "VENDA", "d\"q"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe n;
    const QString xml = QString::fromUtf8(c.antes) + QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                        QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe") + kChave + QStringLiteral("\">") +
                        QString::fromUtf8(c.corpo) + QStringLiteral("</infNFe></NFe>");
    ASSERT_EQ(QString(), Erro(n, xml));
    EXPECT_EQ(QString::fromUtf8(c.natOp), n.Ide.natOp);
    if (*c.xCampo) {
      ASSERT_EQ(1, n.InfAdic.obsCont.Count());
      // Both sides are trimmed, so the line break at the end of the escaped xCampo is not part of
      // the comparison.
      EXPECT_EQ(QString::fromUtf8(c.xCampo).trimmed(), n.InfAdic.obsCont[0].xCampo.trimmed());
    }
  }
}

}  // namespace
