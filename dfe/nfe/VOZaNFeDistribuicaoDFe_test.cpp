// The DF-e distribution: the request's choices and NSU widths, the answer's
// documents unpacked and summarised, and the service against the loopback
// authority saving each document under its key (byte for byte, checked by
// the published schemas), events only when asked, and nothing under a
// name the answer could bend.
#include "dfe/nfe/VOZaNFeDistribuicaoDFe.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnProcNFe.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "dfe/pcnDistDFeInt.h"
#include "dfe/pcnRetDistDFeInt.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::TlsAnswer;

// The key is consistent with the note ProcNFe builds: 35 (state), 1905 (year and month),
// 12345678000195 (CNPJ), 55 (model), 001 (series), 000001234 (number), 1 (emission type), 87654321
// (cNF) and the check digit 4. Changing one of those fields there means recomputing this constant,
// check digit included.
const QString K = QStringLiteral("35190512345678000195550010000012341876543214");
// Reused in both the fake answers and the expected requests, so the two sides always agree on the
// namespace text.
const QString kNs = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
// Documents travel inside docZip without a declaration. The reader puts this one in front, so
// expected texts are written as kDecl plus the document.
const QString kDecl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// zlib stream of the text, in base64.
QString Zlib(const QString& texto) { return QString::fromLatin1(qCompress(texto.toUtf8()).mid(4).toBase64()); }

// The arg calls fill only the opening tag, and the compressed text is joined afterwards, so
// nothing in the document is taken for a placeholder.
QString DocZip(const QString& nsu, const QString& schema, const QString& doc) {
  return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">").arg(nsu, schema) + Zlib(doc) + QStringLiteral("</docZip>");
}

// Builds a whole answer page. The arg calls belong to the literal alone and run before docs is
// appended, so a percent sign in a document, as in the damaged page further down, stays as
// written. With empty docs the loteDistDFeInt element is left out altogether, which is the shape
// used for the answers 137 and 656. ultNSU and maxNSU are fixed at 203 and 210, whatever the
// documents say.
QString RetDist(int cStat, const QString& xMotivo, const QString& docs) {
  return QStringLiteral("<retDistDFeInt ") + kNs +
         QStringLiteral(" versao=\"1.01\"><tpAmb>2</tpAmb><verAplic>1.4.0</verAplic><cStat>%1</cStat><xMotivo>%2"
                        "</xMotivo><dhResp>2019-05-12T08:00:00-03:00</dhResp><ultNSU>000000000000203</ultNSU>"
                        "<maxNSU>000000000000210</maxNSU>")
             .arg(cStat)
             .arg(xMotivo) +
         (docs.isEmpty() ? QString() : QStringLiteral("<loteDistDFeInt>") + docs + QStringLiteral("</loteDistDFeInt>")) +
         QStringLiteral("</retDistDFeInt>");
}

// The name carries accents and an escaped ampersand on purpose: the parsed field must come out
// decoded while the stored XML keeps the entity. The order of the elements matters too, because
// the saved copy is checked against resNFe_v1.01.xsd.
const QString kResNFe =
    QStringLiteral("<resNFe ") + kNs + QStringLiteral(" versao=\"1.01\"><chNFe>") + K +
    QStringLiteral("</chNFe><CNPJ>12345678000195</CNPJ><xNome>Distribuidora São José &amp; Filhos</xNome><IE>110042490114"
                   "</IE><dhEmi>2019-05-10T10:00:00-03:00</dhEmi><tpNF>1</tpNF><vNF>150.25</vNF><digVal>"
                   "ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=</digVal><dhRecbto>2019-05-10T10:00:05-03:00</dhRecbto><nProt>"
                   "135190000001234</nProt><cSitNFe>1</cSitNFe></resNFe>");
// Type 110111, the key and sequence 1 are the three parts from which the name of the saved event
// file is made, so the expected names in the tests follow from this text.
const QString kResEvento =
    QStringLiteral("<resEvento ") + kNs + QStringLiteral(" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>12345678000195</CNPJ>"
                                                        "<chNFe>") +
    K +
    QStringLiteral("</chNFe><dhEvento>2019-05-11T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1"
                   "</nSeqEvento><xEvento>Cancelamento</xEvento><dhRecbto>2019-05-11T09:00:02-03:00</dhRecbto><nProt>"
                   "135190000001300</nProt></resEvento>");

// Each test gets its own component, loopback authority and temporary folder, already configured to
// save. A test queues an answer on autoridade.Servidor, calls a distribution method on nfe, and
// then looks at the service object, the recorded request and the files under pasta.
class DistribuicaoDFe : public ::testing::Test {
 protected:
  // The order counts: the time zone settings are copied before anything can alter them, and the
  // service parameters are edited after Preparar has set the component up.
  void SetUp() override {
    // ObterTimeZoneConf gives access to settings shared beyond this fixture, so a copy is kept for
    // TearDown to put back. Without it, one test could change the dates read by the next.
    antes_.Assign(ObterTimeZoneConf());
    autoridade.Preparar(nfe);
    QStringList& p = nfe.Configuracoes().WebServices().Params;
    // The expected requests and the schemas used here are those of layout 1.01, so the parameter
    // line is moved from 1.00 to 1.01. The replacement does nothing if the line has another
    // spelling.
    p.replaceInStrings(QStringLiteral("NFeDistribuicaoDFe_1.00="), QStringLiteral("NFeDistribuicaoDFe_1.01="));
    // The parameters have to be read again after the edit for the new version to take effect.
    nfe.LerParamsIni();
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    // Downloads get a folder apart from PathSalvar, so counting the files under "download" counts
    // distributed documents and nothing else.
    c.Arquivos().DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("download"));
    c.Arquivos().Salvar = true;
    c.Arquivos().SalvarEvento = true;
    // Log lines are collected so that a test can check what was reported about a document that was
    // not written.
    nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // A signed, authorised NF-e of key K as nfeProc.
  QString ProcNFe() {
    // n and d refer to an item owned by the list of notes. They may be used only until the Clear
    // near the end of this method, so everything needed later is copied into proc first.
    NotaFiscal& n = nfe.NotasFiscais().Add();
    TNFe& d = n.NFe();
    PreencherNFeCompleta(d);
    // These fields override the sample note so that its computed key equals K: state 35, cNF
    // 87654321, series 1, number 1234, and May 2019 from the issue date.
    d.Ide.cUF = 35;
    d.Ide.cNF = 87654321;
    d.Ide.serie = 1;
    d.Ide.nNF = 1234;
    d.Ide.dEmi = QDateTime(QDate(2019, 5, 10), QTime(10, 0, 0));
    d.Ide.indPag = ipNenhum;
    n.Assinar();
    // A guard for the whole suite: if the sample note's issuer or the key rule changes, this fails
    // here instead of as a puzzling file name mismatch later.
    EXPECT_EQ(K, n.NumID());
    TProcNFe proc;
    // The declaration must go because the note is embedded inside nfeProc, and XML allows a
    // declaration only at the very start of a document.
    proc.XML_NFe = RemoverDeclaracaoXML(n.XMLAssinado());
    // The protocol is written by hand but takes its digest from the signature just made, so note
    // and protocol belong together. Its cStat of 100 and its nProt are what the reading test
    // expects to find again in the summary of the full note.
    proc.XML_prot = QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                                   "<chNFe>") +
                    K +
                    QStringLiteral("</chNFe><dhRecbto>2019-05-10T10:00:05-03:00</dhRecbto><nProt>135190000001234</nProt>"
                                   "<digVal>") +
                    d.signature.DigestValue +
                    QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
                                   "</protNFe>");
    proc.Versao = QStringLiteral("4.00");
    EXPECT_TRUE(proc.GerarXML());
    // Empties the list so that the service calls start without a loaded note. The result is built
    // from proc, which holds its own texts.
    nfe.NotasFiscais().Clear();
    // Returned without a declaration, as a docZip carries it. Tests compare the outcome with kDecl
    // + proc.
    return RemoverDeclaracaoXML(proc.Gerador.ArquivoFormatoXML);
  }
  // Searches the subfolders as well, since the service may arrange downloads in folders of its
  // own. A folder that does not exist gives an empty list, which is how a test sees that nothing
  // was saved.
  QStringList TodosOsArquivos(const QString& sub) const {
    QStringList a;
    QDirIterator it(pasta.filePath(sub), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) a << it.next();
    // The order in which a directory is walked is not fixed, so the list is sorted to make results
    // and failure messages repeatable.
    a.sort();
    return a;
  }
  // A file that cannot be opened reads as empty. As the tests compare with a non-empty text, a
  // missing file shows up as a failed comparison.
  static QByteArray Bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Members are destroyed in reverse order of declaration, so the component goes before the
  // authority it talks to, and the temporary folder is removed after both.
  QTemporaryDir pasta;
  AutoridadeNFeTeste autoridade;
  TVOZaNFe nfe;
  QStringList log;

 private:
  TTimeZoneConf antes_;
};

// ---------------------------------------------------------------------------
// Request

TEST(DistDFeInt, EscolhasELarguraDoNSU) {
  // Builds one request from scratch per case, so no field carries over from the case before. All
  // three ways of asking are passed in at once, which leaves the choice between them to GerarXML.
  auto gerar = [](const QString& ultNSU, const QString& nsu, const QString& chave, const QString& cnpj, int uf) {
    TDistDFeInt d(QStringLiteral("1.01"), kNs, QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                  QStringLiteral("chNFe"), true);
    d.tpAmb = taHomologacao;
    d.cUFAutor = uf;
    d.CNPJCPF = cnpj;
    d.ultNSU = ultNSU;
    d.NSU = nsu;
    d.Chave = chave;
    d.GerarXML();
    return d.Gerador.ArquivoFormatoXML;
  };
  const QString ini = QStringLiteral("<nfeDadosMsg><distDFeInt ") + kNs + QStringLiteral(" versao=\"1.01\"><tpAmb>2</tpAmb>");
  const QString fim = QStringLiteral("</distDFeInt></nfeDadosMsg>");
  const QString cnpj = QStringLiteral("<CNPJ>12345678000195</CNPJ>");
  // The cases fix the precedence. With NSU 123, a key and ultNSU 5 all given, NSU wins and consNSU
  // is written. Without an NSU the key wins over ultNSU 5. With neither, distNSU is used, and an
  // empty ultNSU becomes fifteen zeros. State 0 drops cUFAutor. A document of 11 digits,
  // punctuation removed, goes out as CPF instead of CNPJ. An NSU that is not a number, "12a",
  // counts as zero and not as 12.
  const struct {
    QString ultNSU, nsu, chave, documento;
    int uf;
    QString esperado;
  } casos[] = {
      {QStringLiteral("5"), QStringLiteral("123"), K, QStringLiteral("12345678000195"), 35,
       ini + QStringLiteral("<cUFAutor>35</cUFAutor>") + cnpj + QStringLiteral("<consNSU><NSU>000000000000123</NSU></consNSU>") + fim},
      {QStringLiteral("5"), QString(), K, QStringLiteral("12345678000195"), 0,
       ini + cnpj + QStringLiteral("<consChNFe><chNFe>") + K + QStringLiteral("</chNFe></consChNFe>") + fim},
      {QString(), QString(), QString(), QStringLiteral("12345678000195"), 35,
       ini + QStringLiteral("<cUFAutor>35</cUFAutor>") + cnpj + QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>") + fim},
      // Beyond the 32-bit range the NSU keeps its value.
      {QStringLiteral("2147483648"), QString(), QString(), QStringLiteral("123.456.789-09"), 35,
       ini + QStringLiteral("<cUFAutor>35</cUFAutor><CPF>12345678909</CPF><distNSU><ultNSU>000002147483648</ultNSU></distNSU>") + fim},
      {QStringLiteral("12a"), QString(), QString(), QStringLiteral("12345678000195"), 35,
       ini + QStringLiteral("<cUFAutor>35</cUFAutor>") + cnpj + QStringLiteral("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>") + fim},
  };
  for (const auto& c : casos) {
    const QString xml = gerar(c.ultNSU, c.nsu, c.chave, c.documento, c.uf);
    EXPECT_EQ(c.esperado, xml);
    // The schema describes distDFeInt only, so the wrapper is cut off: 13 characters for the
    // opening nfeDadosMsg tag and 14 for the closing one. A different wrapper name in gerar needs
    // different numbers here.
    const QString semWrapper = xml.mid(13, xml.size() - 13 - 14);
    // ErrosXmllint returns the errors found, so an empty string means that the request is valid.
    EXPECT_EQ(QString(), ErrosXmllint(semWrapper, QStringLiteral("distDFeInt_v1.01.xsd")));
  }
  // The input has 16 digits, one more than the field holds, and the result is still exactly 15
  // wide. An overlong value must never widen the element.
  EXPECT_EQ(QStringLiteral("999999999999999"), TDistDFeInt::FormatarNSU(QStringLiteral("1999999999999999")));

  // The empty wrapper name and the final false are the opposite of what gerar passes, so this
  // request starts directly at distDFeInt.
  TDistDFeInt chave(QStringLiteral("1.01"), kNs, QString(), QStringLiteral("consChNFe"), QStringLiteral("chNFe"), false);
  chave.CNPJCPF = QStringLiteral("12345678000195");
  // The first 43 digits of K call for the check digit 4: the weighted sum is 788, which leaves 7
  // modulo 11, and 11 - 7 = 4. Ending in 0 gives a key of the right length whose only defect is
  // its check digit.
  chave.Chave = K.left(43) + QLatin1Char('0');
  // A bad key is reported by the return value and the alert list, not by an exception, and the XML
  // is produced all the same. A caller has to look at the result before sending the text.
  EXPECT_FALSE(chave.GerarXML());
  EXPECT_TRUE(chave.Gerador.ListaDeAlertas.join(QString()).contains(QStringLiteral("Chave do DFe inválida")));
  EXPECT_TRUE(chave.Gerador.ArquivoFormatoXML.startsWith(QStringLiteral("<distDFeInt ")));
}

// ---------------------------------------------------------------------------
// Answer

TEST_F(DistribuicaoDFe, LeituraDosDocumentos) {
  const QString proc = ProcNFe();
  TRetDistDFeInt r(QStringLiteral("NFe"));
  // The reader is fed directly, with no service involved. The event's schema is written here
  // without the "v" before its version, while the service test has it, so both spellings must lead
  // to the same type.
  r.Leitor.Arquivo = RetDist(138, QStringLiteral("Documento localizado"),
                             DocZip(QStringLiteral("000000000000201"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe) +
                                 DocZip(QStringLiteral("000000000000202"), QStringLiteral("resEvento_1.01.xsd"), kResEvento) +
                                 DocZip(QStringLiteral("000000000000203"), QStringLiteral("procNFe_v4.00.xsd"), proc));
  // Assertions that stop the test are used here and for the count, because the lines below index
  // the collection.
  ASSERT_TRUE(r.LerXml());
  EXPECT_EQ(138, r.cStat);
  EXPECT_EQ(QStringLiteral("000000000000210"), r.maxNSU);
  ASSERT_EQ(3, r.docZip().Count());
  const TdocZipCollectionItem& res = r.docZip()[0];
  EXPECT_EQ(schresNFe, res.schema);
  // The stored XML is the unpacked text with the declaration in front and the entity still
  // escaped, while xNome below holds the decoded name.
  EXPECT_EQ(kDecl + kResNFe, res.XML);
  EXPECT_EQ(K, res.resDFe.chDFe);
  EXPECT_EQ(QStringLiteral("Distribuidora São José & Filhos"), res.resDFe.xNome);
  // FromRaw takes the amount in ten-thousandths: 150.25 * 10000 = 1502500. Comparing raw values
  // avoids any rounding.
  EXPECT_EQ(Currency::FromRaw(1502500), res.resDFe.vNF);
  EXPECT_EQ(tnSaida, res.resDFe.tpNF);
  const TdocZipCollectionItem& ev = r.docZip()[1];
  EXPECT_EQ(schresEvento, ev.schema);
  EXPECT_EQ(teCancelamento, ev.resEvento.tpEvento);
  EXPECT_EQ(1, ev.resEvento.nSeqEvento);
  // An event summary fills resEvento and leaves resDFe empty. Code that needs the key of a
  // document must therefore pick the structure by its schema.
  EXPECT_TRUE(ev.resDFe.chDFe.isEmpty());
  const TdocZipCollectionItem& nf = r.docZip()[2];
  EXPECT_EQ(schprocNFe, nf.schema);
  // A full note also fills resDFe, from the note and its protocol, so callers can treat it like a
  // summary when they need the key, the status or the protocol number.
  EXPECT_EQ(K, nf.resDFe.chDFe);
  EXPECT_EQ(snAutorizado, nf.resDFe.cSitDFe);
  EXPECT_EQ(QStringLiteral("135190000001234"), nf.resDFe.nProt);
  EXPECT_EQ(kDecl + proc, nf.XML);

  // An unknown schema stops the reading; what came before stays.
  TRetDistDFeInt ruim(QStringLiteral("NFe"));
  // The type is looked up by the part of the schema name before the underscore with "sch" in
  // front: resMDF_v1.00.xsd becomes schresMDF, which is the name quoted in the error.
  ruim.Leitor.Arquivo = RetDist(138, QStringLiteral("Documento localizado"),
                                DocZip(QStringLiteral("1"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe) +
                                    DocZip(QStringLiteral("2"), QStringLiteral("resMDF_v1.00.xsd"), kResNFe));
  // Starts empty, so if LerXml does not throw, the comparison with the message fails.
  QString erro;
  try {
    ruim.LerXml();
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_EQ(QStringLiteral("\"schresMDF\" não é um valor TSchemaDFe válido."), erro);
  EXPECT_EQ(1, ruim.docZip().Count());

  TRetDistDFeInt vazio(QStringLiteral("NFe"));
  // An answer with a foreign root is a plain false and not an exception, unlike the unknown schema
  // above.
  vazio.Leitor.Arquivo = QStringLiteral("<outro/>");
  EXPECT_FALSE(vazio.LerXml());
}

// ---------------------------------------------------------------------------
// Service

TEST_F(DistribuicaoDFe, PaginaSalvaCadaDocumentoPelaChave) {
  const QString proc = ProcNFe();
  const QString pagina = RetDist(
      138, QStringLiteral("Documento localizado"),
      DocZip(QStringLiteral("000000000000201"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe) +
          DocZip(QStringLiteral("000000000000202"), QStringLiteral("resEvento_v1.01.xsd"), kResEvento) +
          DocZip(QStringLiteral("000000000000203"), QStringLiteral("procNFe_v4.00.xsd"), proc));
  // Checks the fake page itself first, so a later failure points at the service and not at a
  // malformed answer.
  EXPECT_EQ(QString(), ErrosXmllint(pagina, QStringLiteral("retDistDFeInt_v1.01.xsd")));
  const QString nomeEvento = QStringLiteral("110111") + K + QStringLiteral("01-resEventoNFe.xml");
  // 52 characters: 6 for the event type, 44 for the key and 2 for the sequence, so sequence 1 is
  // written as 01.
  EXPECT_EQ(52, nomeEvento.section(QLatin1Char('-'), 0, 0).size());
  // The same page is served twice, with event saving on and then off. Only the files on disk may
  // differ between the passes.
  for (bool salvarEvento : {true, false}) {
    // Removes the files of the previous pass. Otherwise the event saved in the first pass would
    // still be found in the second.
    QDir(pasta.filePath(QStringLiteral("download"))).removeRecursively();
    nfe.Configuracoes().Arquivos().SalvarEvento = salvarEvento;
    // The answer must be queued before the call, because the request is made and answered within
    // it.
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(pagina, QStringLiteral("nfeDistDFeInteresseResult"))));
    // The CNPJ is given with punctuation and the NSU without padding. The request checked below
    // must hold 14 bare digits and 000000000000200.
    EXPECT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12.345.678/0001-95"), QStringLiteral("200")));
    TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe();
    // The list names the event in both passes, also when SalvarEvento is off. ListaArqs therefore
    // tells which documents have a name, not which files exist.
    EXPECT_EQ((QStringList{K + QStringLiteral("-resNFe.xml"), nomeEvento, K + QStringLiteral("-nfe.xml")}),
              dist.ListaArqs());
    EXPECT_EQ(3, dist.retDistDFeInt().docZip().Count());
    const testsupport::TlsRequest& r = autoridade.Servidor.Requests().back();
    EXPECT_EQ(QByteArray("/ws/NFeDistribuicaoDFe"), r.target);  // the national section, whatever the state
    // The action travels as a parameter of Content-Type, and its closing quote is part of the
    // expected ending.
    EXPECT_TRUE(r.Header("Content-Type").endsWith("/NFeDistribuicaoDFe/nfeDistDFeInteresse\""));
    const QString corpo = QString::fromUtf8(r.body);
    const QString esperado = QStringLiteral("<distDFeInt ") + kNs +
                             QStringLiteral(" versao=\"1.01\"><tpAmb>2</tpAmb><cUFAutor>35</cUFAutor><CNPJ>12345678000195"
                                            "</CNPJ><distNSU><ultNSU>000000000000200</ultNSU></distNSU></distDFeInt>");
    // The body is compared as one run of text, from the operation element to its end, so an extra
    // attribute or a repeated namespace on nfeDadosMsg would fail here.
    EXPECT_TRUE(corpo.contains(QStringLiteral("<nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                              "NFeDistribuicaoDFe\"><nfeDadosMsg>") +
                               esperado + QStringLiteral("</nfeDadosMsg></nfeDistDFeInteresse>")))
        << corpo.toStdString();
    EXPECT_EQ(QString(), ErrosXmllint(esperado, QStringLiteral("distDFeInt_v1.01.xsd")));

    const QStringList docs = TodosOsArquivos(QStringLiteral("download"));
    ASSERT_EQ(salvarEvento ? 3 : 2, docs.size()) << docs.join(QLatin1Char(' ')).toStdString();
    // The slash in front makes the whole file name match and not just its ending. An empty result
    // means that the file was not found.
    auto achar = [&](const QString& nome) {
      for (const QString& d : docs)
        if (d.endsWith(QLatin1Char('/') + nome)) return d;
      return QString();
    };
    const QString resNFe = achar(K + QStringLiteral("-resNFe.xml"));
    const QString nfeXml = achar(K + QStringLiteral("-nfe.xml"));
    // Compared as bytes, so a change of encoding, line ends or escaping in the saved file is
    // caught, even where the parsed content would be equal.
    EXPECT_EQ((kDecl + kResNFe).toUtf8(), Bytes(resNFe));
    EXPECT_EQ((kDecl + proc).toUtf8(), Bytes(nfeXml));
    EXPECT_EQ(QString(), ErrosXmllint(QString::fromUtf8(Bytes(resNFe)), QStringLiteral("resNFe_v1.01.xsd")));
    // The note was signed and wrapped by ProcNFe, then compressed, sent, unpacked and saved, and
    // it must still satisfy the schema of the full document.
    EXPECT_EQ(QString(), ErrosXmllint(QString::fromUtf8(Bytes(nfeXml)), QStringLiteral("procNFe_v4.00.xsd")));
    const QString evento = achar(nomeEvento);
    if (salvarEvento) {
      EXPECT_EQ((kDecl + kResEvento).toUtf8(), Bytes(evento));
      EXPECT_EQ(QString(), ErrosXmllint(QString::fromUtf8(Bytes(evento)), QStringLiteral("resEvento_v1.01.xsd")));
    } else {
      EXPECT_TRUE(evento.isEmpty());
    }
  }

  // 137: true, nothing listed.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(RetDist(137, QStringLiteral("Nenhum documento localizado"), QString()))));
  EXPECT_TRUE(nfe.DistribuicaoDFePorNSU(35, QStringLiteral("12345678000195"), QStringLiteral("2147483648")));
  // The same service object listed three names in the call before, so this also shows that the
  // list starts afresh with each call.
  EXPECT_TRUE(nfe.WebServices().DistribuicaoDFe().ListaArqs().isEmpty());
  EXPECT_TRUE(autoridade.Servidor.Requests().back().body.contains("<consNSU><NSU>000002147483648</NSU></consNSU>"));

  // Any other status raises with the reason.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(RetDist(656, QStringLiteral("Rejeição: Consumo Indevido"), QString()))));
  QString erro;
  try {
    // The message must be the authority's xMotivo alone, without a prefix. An untouched erro would
    // mean that the call did not throw.
    nfe.DistribuicaoDFePorChaveNFe(35, QStringLiteral("12345678000195"), K);
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_EQ(QStringLiteral("Rejeição: Consumo Indevido"), erro);
}

TEST_F(DistribuicaoDFe, EventoProcessadoComSalvarDesligadoELigado) {
  // The event and its answer are both inside this text, with different protocol numbers:
  // 135190000001234 belongs to the note and 135190000001300 to the event. The checks on
  // RetinfEvento.nProt rely on that difference. No Signature is included, so the text is compared
  // but not checked by schema.
  const QString proc =
      QStringLiteral("<procEventoNFe ") + kNs +
      QStringLiteral(" versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111") + K +
      QStringLiteral("01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>") + K +
      QStringLiteral("</chNFe><dhEvento>2019-05-11T09:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1"
                     "</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento"
                     "</descEvento><nProt>135190000001234</nProt><xJust>Pedido digitado em duplicidade</xJust></detEvento>"
                     "</infEvento></evento><retEvento versao=\"1.00\"><infEvento Id=\"ID135190000001300\"><tpAmb>2</tpAmb>"
                     "<verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a "
                     "NF-e</xMotivo><chNFe>") +
      K +
      QStringLiteral("</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2019-05-11T09:00:02-03:00"
                     "</dhRegEvento><nProt>135190000001300</nProt></infEvento></retEvento></procEventoNFe>");
  const QString nome = QStringLiteral("110111") + K + QStringLiteral("01-procEventoNFe.xml");
  const QByteArray pagina = RespostaSoapNFe(RetDist(
      138, QStringLiteral("Documento localizado"),
      DocZip(QStringLiteral("000000000000204"), QStringLiteral("procEventoNFe_v1.00.xsd"), proc)));
  // The pass with saving off has to come first: the folder is not emptied between passes, so a
  // file from the other pass would break the check for an empty folder.
  for (bool salvar : {false, true}) {
    nfe.Configuracoes().Arquivos().Salvar = salvar;
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(pagina));
    EXPECT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12345678000195"), QStringLiteral("203")));
    TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe();
    // The name is listed in both passes, while the file appears only when Salvar is on.
    EXPECT_EQ(QStringList{nome}, dist.ListaArqs());
    const TprocEvento& ev = dist.retDistDFeInt().docZip()[0].procEvento;
    // The parsed fields are checked in both passes, since reading the event must not depend on
    // saving it.
    EXPECT_EQ(QStringLiteral("ID110111") + K + QStringLiteral("01"), ev.Id);
    EXPECT_EQ(teCancelamento, ev.tpEvento);
    EXPECT_EQ(QStringLiteral("Pedido digitado em duplicidade"), ev.detEvento.xJust);
    EXPECT_EQ(135, ev.RetinfEvento.cStat);
    EXPECT_EQ(QStringLiteral("135190000001300"), ev.RetinfEvento.nProt);
    const QStringList arquivos = TodosOsArquivos(QStringLiteral("download"));
    if (!salvar) {
      EXPECT_TRUE(arquivos.isEmpty());
      continue;
    }
    ASSERT_EQ(1, arquivos.size());
    EXPECT_TRUE(arquivos[0].endsWith(QLatin1Char('/') + nome));
    EXPECT_EQ((kDecl + proc).toUtf8(), Bytes(arquivos[0]));
  }
}

TEST_F(DistribuicaoDFe, SemChaveDe44DigitosNaoGravaEEsquemaDesconhecido) {
  // A summary whose key is not 44 digits (here a path) gets no file, and a log line.
  QString torto = kResNFe;
  // The pattern includes the opening tag, so exactly the key element is replaced. The document
  // still unpacks and parses; only its key is unusable as a file name.
  torto.replace(QStringLiteral("<chNFe>") + K, QStringLiteral("<chNFe>../../../fora"));
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      RetDist(138, QStringLiteral("Documento localizado"),
              DocZip(QStringLiteral("000000000000201"), QStringLiteral("resNFe_v1.01.xsd"), torto) +
                  DocZip(QStringLiteral("000000000000202"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe)))));
  // An empty last NSU is accepted and asks from the beginning. The call also stays true although
  // one of its documents is skipped.
  EXPECT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12345678000195"), QString()));
  // The skipped document is missing from the list as well as from the disk, and the good one after
  // it is still handled.
  EXPECT_EQ(QStringList{K + QStringLiteral("-resNFe.xml")}, nfe.WebServices().DistribuicaoDFe().ListaArqs());
  // Walks the whole temporary folder and not just "download", so a file written in another place
  // below it would be counted too.
  QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
  QStringList todos;
  while (it.hasNext()) todos << it.next();
  ASSERT_EQ(1, todos.size()) << todos.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("Documento do NSU 000000000000201 sem chave de acesso "
                                                                  "válida: não foi gravado.")));

  // An unknown schema: the reader's message; the documents before it stay.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      RetDist(138, QStringLiteral("Documento localizado"),
              DocZip(QStringLiteral("1"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe) +
                  DocZip(QStringLiteral("2"), QStringLiteral("resXYZ_v1.00.xsd"), kResNFe)))));
  QString erro;
  try {
    // Here the reader's exception passes through the service, which puts its own general text in
    // front. The test therefore checks the beginning and the end of the message separately.
    nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12345678000195"), QString());
  } catch (const std::exception& e) {
    erro = MensagemDe(e);
  }
  EXPECT_TRUE(erro.startsWith(QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.")))
      << erro.toStdString();
  EXPECT_TRUE(erro.endsWith(QStringLiteral("\"schresXYZ\" não é um valor TSchemaDFe válido."))) << erro.toStdString();
  EXPECT_EQ(1, nfe.WebServices().DistribuicaoDFe().retDistDFeInt().docZip().Count());
}

// One damaged document of a page costs only itself: the good summary before
// it and the good note after it are kept, and the damaged ones are named by
// their NSU in Portuguese; the service is not called down.
TEST_F(DistribuicaoDFe, UmDocumentoDanificadoNaoDerrubaAPagina) {
  const QString proc = ProcNFe();
  // Two kinds of damage between two good documents: 211 is not base64 at all, while 212 is valid
  // base64 whose data cannot be decompressed. Each kind has its own wording in the message.
  const QString pagina = RetDist(
      138, QStringLiteral("Documento localizado"),
      DocZip(QStringLiteral("000000000000201"), QStringLiteral("resNFe_v1.01.xsd"), kResNFe) +
          QStringLiteral("<docZip NSU=\"000000000000211\" schema=\"resNFe_v1.01.xsd\">%%%nao-e-base64%%%</docZip>") +
          QStringLiteral("<docZip NSU=\"000000000000212\" schema=\"resNFe_v1.01.xsd\">") +
          QString::fromLatin1(QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03lixo-compactado").toBase64()) +
          QStringLiteral("</docZip>") +
          DocZip(QStringLiteral("000000000000203"), QStringLiteral("procNFe_v4.00.xsd"), proc));
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(pagina, QStringLiteral("nfeDistDFeInteresseResult"))));
  // True in spite of the damaged documents, so a caller learns about them from Msg and not from
  // the result.
  EXPECT_TRUE(nfe.DistribuicaoDFePorUltNSU(35, QStringLiteral("12345678000195"), QString()));
  TDistribuicaoDFe& dist = nfe.WebServices().DistribuicaoDFe();
  EXPECT_EQ((QStringList{K + QStringLiteral("-resNFe.xml"), K + QStringLiteral("-nfe.xml")}), dist.ListaArqs());
  EXPECT_EQ(2, TodosOsArquivos(QStringLiteral("download")).size());
  // Msg gathers a notice for both damaged documents, so the second does not replace the first.
  const QString msg = dist.Msg;
  EXPECT_TRUE(msg.contains(QStringLiteral("Documento do NSU 000000000000211 danificado (o conteúdo não é base64 válido)")))
      << msg.toStdString();
  EXPECT_TRUE(msg.contains(QStringLiteral("Documento do NSU 000000000000212 danificado (os dados compactados estão danificados)")))
      << msg.toStdString();
  EXPECT_FALSE(msg.contains(QStringLiteral("Inativo"))) << msg.toStdString();
}

}  // namespace
