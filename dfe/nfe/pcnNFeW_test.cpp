// The NF-e writer: the access key and what it writes back, the frame
// (NFe, infNFe, infNFeSupl, Signature, the nfeProc wrapper) and the
// identification group by version, with its alerts.
#include "dfe/nfe/pcnNFeW.h"

#include "dfe/nfe/testdata/NFeTeste.h"

#include "dfe/pcnAuxiliar.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

namespace {

// Expected both on NFe and on the nfeProc that wraps it.
const QString kNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Tells only whether libxml2 can parse the text, that is, whether it is well formed. Element
// names, order and values are not checked against a schema.
bool Analisavel(const QString& xml) {
  const QByteArray bytes = xml.toUtf8();
  // The length is that of the UTF-8 bytes, not of the QString, since an accented letter takes more
  // than one byte. NONET keeps the parser off the network, and the two other flags silence its
  // messages, so the null result is the only sign of failure.
  xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) return false;
  // The document belongs to the caller of xmlReadMemory and is released here, as only its
  // existence matters.
  xmlFreeDoc(doc);
  return true;
}

// Cuts out the text from the first opening tag to the first closing tag of that name, both
// included, and gives an empty string when either is missing. The opening tag must have no
// attributes, so forDia or infNFe cannot be fetched this way. Of repeated groups only the first is
// returned.
QString Grupo(const QString& xml, const QString& tag) {
  const qsizetype i = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'));
  const QString fecha = QLatin1String("</") + tag + QLatin1Char('>');
  const qsizetype f = xml.indexOf(fecha);
  // For "x" followed by an element a that holds 1, i is 1, f is 5 and the closing tag has 4
  // characters, so mid takes 5 + 4 - 1 = 8 characters from position 1.
  return i < 0 || f < 0 ? QString() : xml.mid(i, f + fecha.size() - i);
}

// Fixes the time zone mode for each test. The expected texts carry offsets such as -03:00, which
// would otherwise depend on the mode left in the shared configuration.
class EscritorNFe : public ::testing::Test {
 protected:
  // The configuration is shared by the whole process, so it is saved before the mode is changed;
  // the other order would save the test's own mode.
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
  }
  // googletest also calls this after a failed ASSERT, so a broken test does not leave its mode
  // behind for the next one.
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // Tests that pass no version work on a 4.00 document.
  static void Preencher(TNFe& n, double versao = 4.0) { PreencherNFeTeste(n, versao); }


 private:
  TTimeZoneConf antes_;
};

// The writer works on the caller's TNFe and does not keep a snapshot: changes made to n after w is
// built show in the next GerarXml, and the key, its check digit and a drawn cNF come back into n.
// The other tests rely on this when they alter n and write again.
TEST_F(EscritorNFe, ChaveDeAcessoVoltaAoModelo) {
  TNFe n;
  Preencher(n);
  TNFeW w(n);
  EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QStringLiteral("NFe") + kChave, n.infNFe.ID);
  // The check digit is the last digit of the key and is also stored on its own in the model.
  EXPECT_EQ(7, n.Ide.cDV);
  EXPECT_EQ(kChave + QStringLiteral("-nfe.xml"), w.ObterNomeArquivo());

  // A cNF of 0 is drawn and written back.
  n.Ide.cNF = 0;
  w.GerarXml();
  EXPECT_NE(0, n.Ide.cNF);
  // The 3 skips the "NFe" prefix. The 35 is what precedes cNF in the key: UF 2, year and month 4,
  // CNPJ 14, model 2, series 3, number 9 and emission type 1. toInt drops leading zeros, so a
  // drawn number of fewer than 8 digits compares well too.
  EXPECT_EQ(n.Ide.cNF, n.infNFe.ID.mid(3 + 35, 8).toInt());
  EXPECT_EQ(n.infNFe.ID.right(1).toInt(), n.Ide.cDV);
  // Ties the parts together: the check digit has to fit the key that contains the newly drawn
  // number.
  EXPECT_TRUE(ChaveAcessoValida(n.infNFe.ID));

  // An avulsa CNPJ takes the emitter's place in the key.
  n.Avulsa.CNPJ = QStringLiteral("11222333000181");
  w.GerarXml();
  // After the prefix come UF and year with month, 2 + 4 = 6 digits, and then the 14 of the CNPJ.
  EXPECT_EQ(QStringLiteral("11222333000181"), n.infNFe.ID.mid(3 + 6, 14));
}

// Compares the whole ide group, so a field that is missing, added or out of place fails as well as
// a wrong value. 4.00 drops indPag; 2.00 has a plain dEmi, lacks idDest, indFinal and indPres, and
// puts the references right after cMunFG instead of at the end.
TEST_F(EscritorNFe, IdentificacaoPorVersao) {
  // Shared by the three rows, since only the place of the reference changes between versions, not
  // its text.
  const QString ref = QStringLiteral("<NFref><refNFe>") + kChave + QStringLiteral("</refNFe></NFref>");
  const struct {
    double Versao;
    QString Texto;
  } casos[] = {
      {4.0, QStringLiteral("<ide><cUF>41</cUF><cNF>02819069</cNF><natOp>VENDA</natOp><mod>55</mod><serie>890</serie>"
                           "<nNF>604</nNF><dhEmi>2018-06-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                           "<cMunFG>4106902</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>2</tpAmb>"
                           "<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                           "<verProc>Tarv 3.2</verProc>") +
                ref + QStringLiteral("</ide>")},
      {3.1, QStringLiteral("<ide><cUF>41</cUF><cNF>02819069</cNF><natOp>VENDA</natOp><indPag>0</indPag><mod>55</mod>"
                           "<serie>890</serie><nNF>604</nNF><dhEmi>2018-06-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF>"
                           "<idDest>1</idDest><cMunFG>4106902</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV>"
                           "<tpAmb>2</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
                           "<procEmi>0</procEmi><verProc>Tarv 3.2</verProc>") +
                ref + QStringLiteral("</ide>")},
      {2.0, QStringLiteral("<ide><cUF>41</cUF><cNF>02819069</cNF><natOp>VENDA</natOp><indPag>0</indPag><mod>55</mod>"
                           "<serie>890</serie><nNF>604</nNF><dEmi>2018-06-10</dEmi><tpNF>1</tpNF>"
                           "<cMunFG>4106902</cMunFG>") +
                ref +
                QStringLiteral("<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>7</cDV><tpAmb>2</tpAmb><finNFe>1</finNFe>"
                               "<procEmi>0</procEmi><verProc>Tarv 3.2</verProc></ide>")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Versao);
    // A new document per version, because GerarXml writes back into the model and one case could
    // otherwise affect the next.
    TNFe n;
    Preencher(n, c.Versao);
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.Texto, Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("ide")));
  }
}

// One model is written in three setups, so the order of the steps matters: each block starts from
// what the block before it left in n.
TEST_F(EscritorNFe, DatasDeSaidaEContingencia) {
  TNFe n;
  Preencher(n);
  n.Ide.dSaiEnt = QDateTime(QDate(2018, 6, 11), QTime(8, 0, 0));
  // Only the time counts here. 30 December 1899 is day zero of the TDateTime calendar, the date
  // part of a value that is just a time.
  n.Ide.hSaiEnt = QDateTime(QDate(1899, 12, 30), QTime(8, 0, 0));
  n.Ide.xJust = QStringLiteral("Falha de comunicacao com a SEFAZ do estado");
  TNFeW w(n);
  w.GerarXml();
  const QString ide = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("ide"));
  // In 4.00 the date and the time leave as a single dhSaiEnt with offset; further down, 2.00
  // writes them as dSaiEnt and hSaiEnt.
  EXPECT_TRUE(ide.contains(QStringLiteral("<dhSaiEnt>2018-06-11T08:00:00-03:00</dhSaiEnt>")));
  // A justification without a date writes the zero date.
  EXPECT_EQ(25, Grupo(ide, QStringLiteral("dhCont")).size() - 17);
  // The check before this one takes 17 off for the two dhCont tags, 8 + 9 characters, and leaves
  // 25: 19 for date and time and 6 for the offset. The offset is thus checked by its length only,
  // and the text is compared up to the seconds.
  EXPECT_TRUE(ide.contains(QStringLiteral("<dhCont>1899-12-30T00:00:00"))) << ide.toStdString();

  n.Ide.modelo = 65;  // an NFC-e never carries dhSaiEnt
  w.GerarXml();
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("dhSaiEnt")));

  n.infNFe.SetVersao(2.0);
  // The model has to go back to 55 first, as the 65 set above suppresses the exit date.
  n.Ide.modelo = 55;
  w.GerarXml();
  const QString ide2 = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("ide"));
  EXPECT_TRUE(ide2.contains(QStringLiteral("<dSaiEnt>2018-06-11</dSaiEnt><hSaiEnt>08:00:00</hSaiEnt>")));
  // 2.00 writes the same zero date without an offset, so here the closing tag can follow the
  // seconds directly.
  EXPECT_TRUE(ide2.contains(QStringLiteral("<dhCont>1899-12-30T00:00:00</dhCont>")));
}

// Shows that alerts do not stop the writing: the bad value or the surplus group is still in the
// XML, and GerarXml returns false.
TEST_F(EscritorNFe, AlertasDaIdentificacao) {
  TNFe n;
  Preencher(n);
  n.Ide.cUF = 99;
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  // The whole list is compared, so an unexpected second alert fails too. An alert reads as the
  // path of open groups, then id, tag and description, then the message.
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG:<ide> ID:B02/cUF(Código do UF (Unidade da Federação)) - Conteúdo inválido.")),
            w.Gerador.ListaDeAlertas);
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<cUF>99</cUF>")));

  n.Ide.NFref.Clear();
  // Filling the model again also puts back a valid cUF, which is why the first alert does not
  // return. The references were cleared just before, so the count starts at the one that Preencher
  // adds.
  Preencher(n);  // a second reference, of paper notes
  // 4106903 is the code used elsewhere, 4106902, with its last digit changed, so it no longer
  // passes as a municipality.
  n.Ide.cMunFG = 4106903;
  pcnNFe::TRefNF& nf = n.Ide.NFref.New().RefNF;
  nf.cUF = 41;
  // Year 18 and month 13: four digits as required, but no such month.
  nf.AAMM = QStringLiteral("1813");
  nf.CNPJ = QStringLiteral("78393592000146");
  nf.modelo = 2;
  nf.serie = 1;
  nf.nNF = 10;
  // With the reference from Preencher and the paper note this makes 1 + 1 + 500 = 502, two over
  // the limit of 500.
  for (int i = 0; i < 500; ++i) n.Ide.NFref.New().refCTe = kChave;
  // The alerts are expected in the order of writing: the municipality, then the note inside its
  // group, and the count of references last.
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(QStringList({QStringLiteral("TAG:<ide> ID:B12/cMunFG(Código do Município FG) - Conteúdo inválido."),
                         QStringLiteral("TAG:<ide><NFref><refNF> ID:B16/AAMM(Ano e Mês) - Periodo inválido."),
                         QStringLiteral("TAG:<ide> ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de "
                                        "ocorrências maior que o máximo permitido - Máximo 500.")}),
            w.Gerador.ListaDeAlertas);
  EXPECT_EQ(502, w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<NFref>")));  // all written

  n.infNFe.SetVersao(3.1);  // a model-2 paper note only from 4.00
  w.GerarXml();
  // Only looked up in the list, because the alerts of the earlier changes to n are still raised as
  // well.
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(
      QStringLiteral("TAG:<ide><NFref><refNF> ID:B18/mod(Modelo) - Modelo de documento inválido.")));
}

// Checks the outer frame first, then when the Signature template is written, by option and by how
// much of a signature the model already has.
TEST_F(EscritorNFe, MolduraEAssinatura) {
  TNFe n;
  Preencher(n);
  n.Ide.NFref.Clear();
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml());
  const QString xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_TRUE(xml.startsWith(QStringLiteral("<NFe xmlns=\"") + kNamespace + QStringLiteral("\"><infNFe versao=\"4.00\" Id=\"NFe") +
                             kChave + QStringLiteral("\"><ide>")));
  // The shortest ending: no cobr, no supplement and no Signature, but a pag that 4.00 writes even
  // without payments.
  EXPECT_TRUE(xml.endsWith(QStringLiteral("<transp><modFrete>0</modFrete></transp><pag></pag></infNFe></NFe>")));

  // Preenchidos says how many of the three signature fields are set, in the order DigestValue,
  // SignatureValue, X509Certificate. The rows sit on the borders: "signed" needs all three, so 2
  // writes nothing and 3 does, while "not signed" needs none, so 1 already suppresses the
  // template.
  const struct {
    TpcnTagAssinatura Modo;
    int Preenchidos;
    bool Escreve;
  } casos[] = {{taSempre, 0, true},
               {taNunca, 3, false},
               {taSomenteSeAssinada, 2, false},
               {taSomenteSeAssinada, 3, true},
               {taSomenteParaNaoAssinada, 1, false},
               {taSomenteParaNaoAssinada, 0, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.Modo) << "/" << c.Preenchidos);
    // n is reused by the six cases, so the fields of the case before have to go first.
    n.signature.Clear();
    // The thresholds add up: with 2, the digest and the signature value are set and the
    // certificate stays empty.
    if (c.Preenchidos > 0) n.signature.DigestValue = QStringLiteral("ZGln");
    if (c.Preenchidos > 1) n.signature.SignatureValue = QStringLiteral("c2ln");
    if (c.Preenchidos > 2) n.signature.X509Certificate = QStringLiteral("Y2VydA==");
    w.Opcoes.GerarTagAssinatura = c.Modo;
    EXPECT_TRUE(w.GerarXml());  // the template's own alerts never count
    const QString texto = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(c.Escreve, texto.contains(QStringLiteral("<Signature xmlns=")));
    if (c.Escreve) {
      // The reference has to name the Id of infNFe, "NFe" plus the key, or the signature would
      // point to nothing in the document.
      EXPECT_TRUE(texto.contains(QStringLiteral("<Reference URI=\"#NFe") + kChave + QStringLiteral("\">")));
      // Signature is the last child of NFe, after infNFe has been closed.
      EXPECT_TRUE(texto.endsWith(QStringLiteral("</Signature></NFe>")));
      EXPECT_TRUE(Analisavel(texto));
    }
  }
}

// With protocol data in procNFe the NFe is wrapped in nfeProc and followed by protNFe. The two
// rows differ in more than the version: only the 2.00 row has an xMsg, which brings cMsg and xMsg
// at the end, and its dhRecbto has no offset.
TEST_F(EscritorNFe, DocumentoProcessado) {
  const struct {
    double Versao;
    QString xMsg;
    QString Protocolo;
  } casos[] = {
      {4.0, QString(),
       QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") + kChave +
           QStringLiteral("</chNFe><dhRecbto>2018-06-10T10:05:00-03:00</dhRecbto><nProt>141180000000001</nProt>"
                          "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>A &amp; B &lt;c&gt;</xMotivo>"
                          "</infProt></protNFe>")},
      {2.0, QStringLiteral("Aviso"),
       QStringLiteral("<protNFe versao=\"2.00\"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") + kChave +
           QStringLiteral("</chNFe><dhRecbto>2018-06-10T10:05:00</dhRecbto><nProt>141180000000001</nProt>"
                          "<digVal>abc=</digVal><cStat>100</cStat><xMotivo>A &amp; B &lt;c&gt;</xMotivo>"
                          "<cMsg>0</cMsg><xMsg>Aviso</xMsg></infProt></protNFe>")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Versao);
    TNFe n;
    Preencher(n, c.Versao);
    // A reference into n, so the lines below fill in the document itself.
    TProcNFe& p = n.procNFe;
    p.nProt = QStringLiteral("141180000000001");
    p.tpAmb = taHomologacao;
    p.verAplic = QStringLiteral("PR-v4_3_0");
    p.chNFe = kChave;
    p.dhRecbto = QDateTime(QDate(2018, 6, 10), QTime(10, 5, 0));
    p.digVal = QStringLiteral("abc=");
    p.cStat = 100;
    // Holds an ampersand and both angle brackets, so the expected text proves that the protocol's
    // values are escaped.
    p.xMotivo = QStringLiteral("A & B <c>");
    p.xMsg = c.xMsg;
    TNFeW w(n);
    ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString xml = w.Gerador.ArquivoFormatoXML;
    // The version attribute comes before xmlns on the wrapper, and the inner NFe declares the
    // namespace again.
    EXPECT_TRUE(xml.startsWith(n.infNFe.VersaoStr().prepend(QStringLiteral("<nfeProc ")) + QStringLiteral(" xmlns=\"") +
                               kNamespace + QStringLiteral("\"><NFe xmlns=")));
    // protNFe stands beside NFe inside the wrapper, not within it.
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</NFe>") + c.Protocolo + QStringLiteral("</nfeProc>"))) << xml.toStdString();
    EXPECT_TRUE(Analisavel(xml));
  }
}

// The supplement of an NFC-e holds two texts that are treated differently: the QR code goes into a
// CDATA section as it is, the address is escaped.
TEST_F(EscritorNFe, InformacaoSuplementarDaNFCe) {
  TNFe n;
  Preencher(n);
  n.Ide.modelo = 65;
  const QString qr = QStringLiteral("http://www.fazenda.pr.gov.br/nfce/qrcode?p=") + kChave +
                     QStringLiteral("|2|2|1|3A5F2B6C1D9E8F7A6B5C4D3E2F1A0B9C8D7E6F5A");
  n.infNFeSupl.qrCode = qr;
  // The ampersand in this address is there to show the escaping, which the CDATA of qrCode does
  // not apply.
  n.infNFeSupl.urlChave = QStringLiteral("http://www.fazenda.pr.gov.br/nfce?a=1&b=2");
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // infNFeSupl follows the closed infNFe, so it lies outside the element that the key's Id marks.
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.endsWith(
      QStringLiteral("</infNFe><infNFeSupl><qrCode><![CDATA[") + qr +
      QStringLiteral("]]></qrCode><urlChave>http://www.fazenda.pr.gov.br/nfce?a=1&amp;b=2</urlChave></infNFeSupl></NFe>")));
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));

  // A "]]>" in the text is reported and cannot end the section early.
  n.infNFeSupl.qrCode = qr + QStringLiteral("]]><x/>");
  // The text now contains the end mark of a CDATA section, so the writer raises an alert and
  // returns false.
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG:<infNFeSupl> ID:ZX02/qrCode(Texto com o QR-Code impresso no DANFE NFC-e.) - Conteúdo inválido.")),
            w.Gerador.ListaDeAlertas);
  // The field falls back to escaped text. The last end mark in the expected string is the
  // section's own, which is escaped along with the content.
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("]]&gt;&lt;x/&gt;]]&gt;</qrCode>")));
  // Had the section ended early, the rest of the text would have become a real element x in the
  // document.
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<x/>")));
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));

  n.infNFeSupl.qrCode = qr;
  // The valid QR code is put back before this, so the missing urlChave is due to the version and
  // the result can be true.
  n.infNFe.SetVersao(3.1);  // urlChave only from 4.00
  EXPECT_TRUE(w.GerarXml());
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("urlChave")));
}

// Emitter and receiver, with one model changed step by step: a buyer with CPF, a foreign one, one
// exempt from IE, and at last no buyer at all. A step that is moved or removed changes the
// starting point of those after it.
TEST_F(EscritorNFe, Partes) {
  TNFe n;
  Preencher(n);
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(QStringLiteral("<emit><CNPJ>78393592000146</CNPJ><xNome>Mercado Modelo Ltda</xNome><enderEmit>"
                           "<xLgr>Rua XV de Novembro</xLgr><nro>005</nro><xBairro>Centro</xBairro><cMun>4106902</cMun>"
                           "<xMun>Curitiba</xMun><UF>PR</UF><CEP>80020310</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
                           "<fone>4133334444</fone></enderEmit><IE>9012345678</IE><CRT>3</CRT></emit>"),
            Grupo(xml, QStringLiteral("emit")));
  // In the test environment the receiver's name is replaced by the fixed notice. The street number
  // "S/N" is no number and goes out unchanged.
  EXPECT_EQ(QStringLiteral("<dest><CPF>12345678909</CPF><xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR "
                           "FISCAL</xNome><enderDest><xLgr>Av. Brasil</xLgr><nro>S/N</nro><xBairro>Centro</xBairro>"
                           "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais>"
                           "<xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest></dest>"),
            Grupo(xml, QStringLiteral("dest")));

  // A foreign receiver: idEstrangeiro and the address abroad.
  n.Dest.CNPJCPF.clear();
  n.Dest.idEstrangeiro = QStringLiteral("AB123456");
  n.Dest.EnderDest.cPais = 1600;
  n.Dest.EnderDest.xPais = QStringLiteral("CHINA");
  // In production the model's own name, Consumidor, appears. The notice of the first run was thus
  // put into the XML only and did not overwrite the model.
  n.Ide.tpAmb = taProducao;
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString dest = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("dest"));
  EXPECT_TRUE(dest.startsWith(QStringLiteral("<dest><idEstrangeiro>AB123456</idEstrangeiro><xNome>Consumidor</xNome>")));
  // The model still holds the Brazilian address of the first part. The foreign country code alone
  // makes the writer put 9999999, EXTERIOR and EX in its place.
  EXPECT_TRUE(dest.contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));
  EXPECT_TRUE(dest.contains(QStringLiteral("<cPais>1600</cPais><xPais>CHINA</xPais>")));
  {
    // No country given: a municipality of its UF is in Brazil, never EXTERIOR;
    // one whose code is not of its UF is still taken as abroad.
    TNFe semPais;
    Preencher(semPais);
    semPais.Dest.EnderDest.cPais = 0;
    semPais.Dest.EnderDest.xPais.clear();
    // 3509502 begins with 35, the code of SP, which is the UF that Preencher gives the receiver.
    semPais.Dest.EnderDest.cMun = 3509502;
    semPais.Dest.EnderDest.xMun = QStringLiteral("Campinas");
    TNFeW ws(semPais);
    ASSERT_TRUE(ws.GerarXml()) << ws.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Grupo(ws.Gerador.ArquivoFormatoXML, QStringLiteral("enderDest"))
                    .contains(QStringLiteral("<cMun>3509502</cMun><xMun>Campinas</xMun><UF>SP</UF>")))
        << ws.Gerador.ArquivoFormatoXML.toStdString();
    // With PR, whose code is 41, the 35 at the start of the municipality no longer fits, and with
    // no country given the address counts as foreign.
    semPais.Dest.EnderDest.UF = QStringLiteral("PR");
    TNFeW wo(semPais);
    wo.GerarXml();
    EXPECT_TRUE(Grupo(wo.Gerador.ArquivoFormatoXML, QStringLiteral("enderDest"))
                    .contains(QStringLiteral("<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF>")));
  }

  // The IE of the receiver by indicator and version.
  n.Dest.idEstrangeiro.clear();
  n.Dest.EnderDest.cPais = 1058;
  n.Dest.CNPJCPF = QStringLiteral("12345678909");
  n.Dest.indIEDest = inIsento;
  n.Dest.IE = QStringLiteral("1234567890");
  w.GerarXml();
  // The IE is still filled in; the exempt indicator alone keeps it out.
  EXPECT_FALSE(Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("dest")).contains(QStringLiteral("<IE>")));
  n.infNFe.SetVersao(2.0);
  n.Dest.IE.clear();
  w.GerarXml();
  // 2.00 has no indIEDest, and an empty IE is written as an empty element instead of being left
  // out.
  EXPECT_TRUE(Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("dest")).endsWith(QStringLiteral("</enderDest><IE/></dest>")));
  // The writer changes the model here as well: the indicator set to inIsento above has become
  // inContribuinte.
  EXPECT_EQ(inContribuinte, n.Dest.indIEDest);

  // An NFC-e without buyer carries no dest.
  n.infNFe.SetVersao(4.0);
  // With the CNPJ/CPF emptied and idEstrangeiro cleared earlier nothing identifies the buyer, and
  // dest is left out although its name and address are still in the model.
  n.Ide.modelo = 65;
  n.Dest.CNPJCPF.clear();
  EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<dest>")));
}

// Covers the delivery place and the parties authorised to fetch the XML. The pickup place is never
// filled in, so no retirada may appear.
TEST_F(EscritorNFe, LocaisEAutorizados) {
  TNFe n;
  Preencher(n);
  n.Entrega.CNPJCPF = QStringLiteral("11222333000181");
  n.Entrega.xLgr = QStringLiteral("Rua B");
  // A numeric street number is padded to three digits: 12 is expected as 012.
  n.Entrega.nro = QStringLiteral("12");
  n.Entrega.xBairro = QStringLiteral("Batel");
  n.Entrega.cMun = 4106902;
  n.Entrega.xMun = QStringLiteral("Curitiba");
  n.Entrega.UF = QStringLiteral("PR");
  // The word has to survive as it is, although other IEs are reduced to their digits.
  n.Entrega.IE = QStringLiteral("ISENTO");
  // One more than the limit of 10. The alert has an empty path, since no group is open when the
  // count is checked.
  for (int i = 0; i < 11; ++i) n.autXML.New().CNPJCPF = QStringLiteral("11222333000181");
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG: ID:G50/autXML() - Número de ocorrências maior que o máximo permitido - Máximo 10.")),
            w.Gerador.ListaDeAlertas);
  const QString xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(QStringLiteral("<entrega><CNPJ>11222333000181</CNPJ><xLgr>Rua B</xLgr><nro>012</nro><xBairro>Batel</xBairro>"
                           "<cMun>4106902</cMun><xMun>Curitiba</xMun><UF>PR</UF><IE>ISENTO</IE></entrega>"),
            Grupo(xml, QStringLiteral("entrega")));
  // The limit only raises an alert; the eleventh entry is written like the others.
  EXPECT_EQ(11, xml.count(QStringLiteral("<autXML><CNPJ>11222333000181</CNPJ></autXML>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<retirada>")));
}

// The groups that close infNFe: infAdic, exporta and compra. Collections are emptied between the
// steps, as a leftover entry would raise its alert again and fail the exact comparisons.
TEST_F(EscritorNFe, GruposDeFechamento) {
  TNFe n;
  Preencher(n);
  n.InfAdic.procRef.New().nProc = QStringLiteral("123");
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // Only nProc was set; indProc is mandatory in the group and comes out with its initial value, 0.
  EXPECT_EQ(QStringLiteral("<infAdic><procRef><nProc>123</nProc><indProc>0</indProc></procRef></infAdic>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("infAdic")));

  // xCampo: escaped; obsCont keeps its blanks, obsFisco trims them.
  n.InfAdic.procRef.Clear();
  n.InfAdic.obsCont.New().xCampo = QStringLiteral(" A&B\"> ");
  n.InfAdic.obsCont[0].xTexto = QStringLiteral("t1");
  n.InfAdic.obsFisco.New().xCampo = QStringLiteral(" A&B ");
  n.InfAdic.obsFisco[0].xTexto = QStringLiteral("t2");
  pcnNFe::TobsContCollectionItem& longo = n.InfAdic.obsCont.New();
  // 21 characters, one case that goes over the maximum. The value is reported but written whole,
  // not cut.
  longo.xCampo = QStringLiteral("123456789012345678901");
  longo.xTexto = QStringLiteral("t3");
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG:<infAdic> ID:ZO5/xCampo(Identificação do Campo) - Tamanho maior que o máximo permitido.")),
            w.Gerador.ListaDeAlertas);
  // The two obsCont entries come first and obsFisco last, whatever the order in which the test
  // added them. Quotes are escaped too, since xCampo is an attribute.
  EXPECT_EQ(QStringLiteral("<infAdic><obsCont xCampo=\" A&amp;B&quot;&gt; \"><xTexto>t1</xTexto></obsCont>"
                           "<obsCont xCampo=\"123456789012345678901\"><xTexto>t3</xTexto></obsCont>"
                           "<obsFisco xCampo=\"A&amp;B\"><xTexto>t2</xTexto></obsFisco></infAdic>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("infAdic")));
  EXPECT_TRUE(Analisavel(w.Gerador.ArquivoFormatoXML));
  // Two entries are already there, so this makes 12 against a limit of 10.
  for (int i = 0; i < 10; ++i) n.InfAdic.obsCont.New().xCampo = QStringLiteral("c");
  w.GerarXml();
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(
      QStringLiteral("TAG:<infAdic> ID:Z04/obsCont(Observações de interesse do contribuite) - Número de ocorrências "
                     "maior que o máximo permitido - Máximo 10.")));
  // Emptied so that the next run has no alerts, which the ASSERT_TRUE below requires.
  n.InfAdic.obsCont.Clear();
  n.InfAdic.obsFisco.Clear();

  // exporta of 3.10 on is decided by UFSaidaPais and xLocExporta only.
  n.exporta.UFembarq = QStringLiteral("PR");
  n.exporta.xLocEmbarq = QStringLiteral("Paranagua");
  n.compra.xPed = QStringLiteral("PED-1");
  ASSERT_TRUE(w.GerarXml());
  // The two embarkation fields are filled in, but they are not the ones that decide in this
  // version.
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<exporta>")));
  EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.endsWith(QStringLiteral("<compra><xPed>PED-1</xPed></compra></infNFe></NFe>")));
  // Not a UF: the group is now written with it, and the only alert is the one for this field.
  n.exporta.UFSaidaPais = QStringLiteral("XX");
  n.exporta.xLocExporta = QStringLiteral("Porto");
  w.GerarXml();
  EXPECT_EQ(QStringLiteral("<exporta><UFSaidaPais>XX</UFSaidaPais><xLocExporta>Porto</xLocExporta></exporta>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("exporta")));
  EXPECT_EQ(QStringList(QStringLiteral("TAG:<exporta> ID:ZA02/UFSaidaPais(Sigla da UF onde ocorrerá o embarque dos "
                                       "produtos) - Conteúdo inválido.")),
            w.Gerador.ListaDeAlertas);
}

// The sugar cane group, with ten decimals on quantities and two on amounts, and its limit of 31
// daily deliveries.
TEST_F(EscritorNFe, CanaDeAcucar) {
  TNFe n;
  Preencher(n);
  n.cana.safra = QStringLiteral("2017/2018");
  n.cana.ref = QStringLiteral("06/2018");
  // A full month, exactly at the limit, so the first run has to pass without alerts.
  for (int d = 1; d <= 31; ++d) {
    pcnNFe::TForDiaCollectionItem& f = n.cana.fordia.New();
    f.dia = d;
    // The raw value counts ten-thousandths: 15000 is 1.5, which is written as 1.5000000000.
    f.qtde = Currency::FromRaw(15000);
  }
  // The figures add up: 31 days of 1.5 make 46.5, and with the earlier 0.1234567891 the total is
  // 46.6234567891. The ten decimals also show that these totals are not held as Currency, which
  // keeps four.
  n.cana.qTotMes = 46.5;
  n.cana.qTotAnt = 0.1234567891;
  n.cana.qTotGer = 46.6234567891;
  pcnNFe::TDeducCollectionItem& ded = n.cana.deduc.New();
  ded.xDed = QStringLiteral("Taxa");
  ded.vDed = Currency(10);
  n.cana.vFor = Currency(1000);
  n.cana.vTotDed = Currency(10);
  n.cana.vLiqFor = Currency(990);
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString cana = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("cana"));
  EXPECT_TRUE(cana.startsWith(QStringLiteral("<cana><safra>2017/2018</safra><ref>06/2018</ref><forDia dia=\"1\">"
                                             "<qtde>1.5000000000</qtde></forDia>")));
  EXPECT_TRUE(cana.endsWith(QStringLiteral("<qTotMes>46.5000000000</qTotMes><qTotAnt>0.1234567891</qTotAnt>"
                                           "<qTotGer>46.6234567891</qTotGer><deduc><xDed>Taxa</xDed><vDed>10.00</vDed>"
                                           "</deduc><vFor>1000.00</vFor><vTotDed>10.00</vTotDed><vLiqFor>990.00</vLiqFor>"
                                           "</cana>")));
  // The 32nd entry passes the limit; the message is searched for in the list, so other alerts
  // would not matter.
  n.cana.fordia.New().dia = 32;
  EXPECT_FALSE(w.GerarXml());
  EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(
      QStringLiteral("TAG:<cana> ID:ZC04/forDia(Grupo de Fornecimento diário de cana) - Número de ocorrências maior "
                     "que o máximo permitido - Máximo 31.")));
  // The blank in the searched text is needed because forDia carries its day as an attribute.
  EXPECT_EQ(32, w.Gerador.ArquivoFormatoXML.count(QStringLiteral("<forDia ")));
}

// The CSRT may only leave the writer as a hash. The test looks for the plain text both in the XML
// and in the alerts, then checks when the fields and the group disappear.
TEST_F(EscritorNFe, ResponsavelTecnicoSoComOHashDoCSRT) {
  // The expected hash below is a fixed text made with this value, so changing one means changing
  // the other.
  const QString csrt = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
  TNFe n;
  Preencher(n);
  n.infRespTec.CNPJ = QStringLiteral("11222333000181");
  n.infRespTec.xContato = QStringLiteral("Fulano de Tal");
  n.infRespTec.email = QStringLiteral("fulano@tarv.com.br");
  n.infRespTec.fone = QStringLiteral("4133334444");
  TNFeW w(n);
  // Id and CSRT are set on the writer and not in the document. The id is padded to two digits: 1
  // is written as 01.
  w.IdCSRT = 1;
  w.CSRT = csrt;
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QStringLiteral("<infRespTec><CNPJ>11222333000181</CNPJ><xContato>Fulano de Tal</xContato>"
                           "<email>fulano@tarv.com.br</email><fone>4133334444</fone><idCSRT>01</idCSRT>"
                           "<hashCSRT>aWv6LeEM4X6u4+qBI2OYZ8grigw=</hashCSRT></infRespTec>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("infRespTec")));
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(csrt));

  n.infRespTec.xContato.clear();  // an alert never carries the secret either
  EXPECT_FALSE(w.GerarXml());
  EXPECT_FALSE(w.Gerador.ListaDeAlertas.join(QString()).contains(csrt));

  n.infRespTec.xContato = QStringLiteral("Fulano de Tal");
  // Without an id neither idCSRT nor hashCSRT is written, though the CSRT itself is still set.
  // Searching for "CSRT" covers both tags.
  w.IdCSRT = 0;
  w.GerarXml();
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("CSRT")));
  n.infNFe.SetVersao(3.1);
  // The id is set again so that only the version can explain the missing group.
  w.IdCSRT = 1;
  w.GerarXml();
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("infRespTec")));
}

// First the zero totals of each version, as whole groups, then the optional groups with a single
// amount in each.
TEST_F(EscritorNFe, TotaisPorVersao) {
  // Cut after vIPI, because 4.00 puts vIPIDevol between this part and the one that starts at vPIS.
  const QString comum = QStringLiteral("<vProd>0.00</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
                                       "<vII>0.00</vII><vIPI>0.00</vIPI>");
  const QString fim = QStringLiteral("<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
                                     "<vNF>0.00</vNF></ICMSTot></total>");
  // 4.00 adds vFCP, vFCPST, vFCPSTRet and vIPIDevol to 3.10, and 3.10 adds vICMSDeson to 2.00. The
  // optional vTotTrib is absent from all three rows because it is zero.
  const struct {
    double Versao;
    QString Texto;
  } casos[] = {
      {4.0, QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                           "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST>"
                           "<vFCPSTRet>0.00</vFCPSTRet>") + comum + QStringLiteral("<vIPIDevol>0.00</vIPIDevol>") + fim},
      {3.1, QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                           "<vBCST>0.00</vBCST><vST>0.00</vST>") + comum + fim},
      {2.0, QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>") +
                comum + fim},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Versao);
    TNFe n;
    Preencher(n, c.Versao);
    TNFeW w(n);
    EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(c.Texto, Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("total")));
  }

  TNFe n;
  Preencher(n);
  // Raw 1234567 is 123.4567 and is rounded to 123.46 when written.
  n.Total.ICMSTot.vNF = Currency::FromRaw(1234567);
  n.Total.ICMSTot.vTotTrib = Currency::FromRaw(15000);
  // One positive amount per group is enough to open ISSQNtot here and retTrib on the next line.
  n.Total.ISSQNtot.vServ = Currency(100);
  n.Total.retTrib.vIRRF = Currency(2);
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());  // dCompet is mandatory from 3.10
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG:<total><ISSQNtot> ID:W22a/dCompet(Data da Prestação do Serviço) - Nenhum valor informado.")),
            w.Gerador.ListaDeAlertas);
  const QString total = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("total"));
  // vTotTrib, at 1.50, closes ICMSTot. In the other two groups the amounts left at zero are
  // missing, not written as 0.00.
  EXPECT_TRUE(total.contains(QStringLiteral("<vNF>123.46</vNF><vTotTrib>1.50</vTotTrib></ICMSTot><ISSQNtot>"
                                            "<vServ>100.00</vServ><dCompet/><cRegTrib>1</cRegTrib></ISSQNtot><retTrib><vIRRF>2.00</vIRRF>"
                                            "</retTrib></total>")))
      << total.toStdString();
}

// Fills each part of transp a little, so that the expected text shows both which fields are forced
// by an open group and which are left out.
TEST_F(EscritorNFe, Transporte) {
  TNFe n;
  Preencher(n);
  pcnNFe::TTransp& t = n.Transp;
  t.modFrete = mfContaDestinatario;
  t.Transporta.xNome = QStringLiteral("Transportes Rapidos");
  // Given with dots, as is the CFOP on the next line; both are expected with digits only.
  t.Transporta.IE = QStringLiteral("12.345.678");
  t.retTransp.CFOP = QStringLiteral("5.353");
  t.retTransp.cMunFG = 4106902;
  t.veicTransp.placa = QStringLiteral("ABC1D23");
  t.veicTransp.UF = QStringLiteral("PR");
  // One trailer over the limit of 5: one alert is expected, and all six groups in the XML.
  for (int i = 0; i < 6; ++i) {
    pcnNFe::TreboqueCollectionItem& r = t.Reboque.New();
    r.placa = QStringLiteral("XYZ9876");
    r.UF = QStringLiteral("SC");
  }
  pcnNFe::TVolCollectionItem& vol = t.Vol.New();
  vol.qVol = 2;
  // 1.5 kg, written with three decimals as 1.500. pesoB stays at zero and is left out.
  vol.pesoL = Currency::FromRaw(15000);
  vol.Lacres.New().nLacre = QStringLiteral("L-1");
  TNFeW w(n);
  EXPECT_FALSE(w.GerarXml());
  EXPECT_EQ(QStringList(QStringLiteral(
                "TAG:<transp> ID:X22/reboque(Reboque) - Número de ocorrências maior que o máximo permitido - Máximo 5.")),
            w.Gerador.ListaDeAlertas);
  const QString transp = Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("transp"));
  const QString reboque = QStringLiteral("<reboque><placa>XYZ9876</placa><UF>SC</UF></reboque>");
  // The four withheld amounts appear as 0.00 because the CFOP and the municipality opened
  // retTransp. No RNTC was given, so neither the vehicle nor a trailer has that field.
  EXPECT_EQ(QStringLiteral("<transp><modFrete>1</modFrete><transporta><xNome>Transportes Rapidos</xNome>"
                           "<IE>12345678</IE></transporta><retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet>"
                           "<pICMSRet>0.00</pICMSRet><vICMSRet>0.00</vICMSRet><CFOP>5353</CFOP><cMunFG>4106902</cMunFG>"
                           "</retTransp><veicTransp><placa>ABC1D23</placa><UF>PR</UF></veicTransp>") +
                reboque.repeated(6) +
                QStringLiteral("<vol><qVol>2</qVol><pesoL>1.500</pesoL><lacres><nLacre>L-1</nLacre></lacres></vol>"
                               "</transp>"),
            transp);
}

// The same charges and payments are written in three setups: 4.00, then an NFC-e of 3.10, then an
// NF-e of 3.10. The model keeps its data throughout, so what disappears is due to version, option
// or model.
TEST_F(EscritorNFe, CobrancaEPagamento) {
  TNFe n;
  Preencher(n);
  n.Cobr.Fat.nFat = QStringLiteral("001");
  // tPag and indPag are left at their initial values: the first is written as 01, the second gives
  // no field.
  pcnNFe::TpagCollectionItem& dinheiro = n.pag.New();
  dinheiro.vPag = Currency(50);
  pcnNFe::TpagCollectionItem& cartao = n.pag.New();
  cartao.tPag = fpCartaoCredito;
  cartao.vPag = Currency(10);
  // tpIntegra and the CNPJ would each be enough to open the card group; here both are set.
  cartao.tpIntegra = tiPagNaoIntegrado;
  cartao.CNPJ = QStringLiteral("11222333000181");
  cartao.tBand = bcElo;
  cartao.indPag = ipVista;
  n.pag.vTroco = Currency(5);
  TNFeW w(n);
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  // Only the number was given. The zero amounts come from CamposFatObrigatorios, which is on
  // unless a test turns it off, together with version 4.00.
  EXPECT_EQ(QStringLiteral("<cobr><fat><nFat>001</nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq></fat></cobr>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("cobr")));
  EXPECT_EQ(QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>50.00</vPag></detPag><detPag><indPag>0</indPag>"
                           "<tPag>03</tPag><vPag>10.00</vPag><card><tpIntegra>2</tpIntegra><CNPJ>11222333000181</CNPJ>"
                           "<tBand>06</tBand></card></detPag><vTroco>5.00</vTroco></pag>"),
            Grupo(w.Gerador.ArquivoFormatoXML, QStringLiteral("pag")));

  // The fields are forced only when the option and 4.00 coincide; in this step neither holds, so
  // fat shrinks to its number.
  w.Opcoes.CamposFatObrigatorios = false;
  // Neither a number nor a due date, which passes without an alert before 4.00.
  n.Cobr.Dup.New().vDup = Currency(60);
  n.infNFe.SetVersao(3.1);
  // Payments in 3.10 are expected for an NFC-e only, so the model has to change along with the
  // version.
  n.Ide.modelo = 65;
  ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
  const QString xml = w.Gerador.ArquivoFormatoXML;
  EXPECT_EQ(QStringLiteral("<cobr><fat><nFat>001</nFat></fat><dup><vDup>60.00</vDup></dup></cobr>"),
            Grupo(xml, QStringLiteral("cobr")));
  // Two pag groups side by side, with no detPag and no indPag in them.
  EXPECT_TRUE(xml.contains(QStringLiteral("</cobr><pag><tPag>01</tPag><vPag>50.00</vPag></pag><pag><tPag>03</tPag>")));
  // The change of 5 is still in the collection, but the older layout has no field for it.
  EXPECT_FALSE(xml.contains(QStringLiteral("vTroco")));

  n.Ide.modelo = 55;  // no pag in a 3.10 NF-e
  w.GerarXml();
  // The payments are still in n. GerarPag has no test of the document model, so the choice is made
  // before its loop is reached.
  EXPECT_FALSE(w.Gerador.ArquivoFormatoXML.contains(QStringLiteral("<pag>")));
}

}  // namespace
