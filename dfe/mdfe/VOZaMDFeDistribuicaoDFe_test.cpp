// The MDF-e distribution against the loopback authority: the request, the
// documents of the answer (gzip in Base64, made here with zlib) named and
// saved under the download folders, the answer codes, names the answer
// could bend, and the free-form send with its envelope and answer.
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "dfe/mdfe/VOZaMDFeDistribuicaoDFe.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QDirIterator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace mdfeteste {
namespace {

using testsupport::TlsAnswer;

// Runs the distribution and free-form requests against a local server with prepared answers. The
// builders nest: a document's text is compressed by GzipBase64, wrapped by DocZip with its NSU and
// schema, and placed in a complete SOAP answer by RetDist. A test queues such answers, makes the
// request, and then checks what the server received, the names listed, the files on disk and the
// log. The fixture's folder settings decide the paths expected throughout.
const QString kNsDist = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/mdfe\"");
const QString kDeclDist = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
// "ID", the event type 110112, the manifest's 44-digit key and the sequence 01. The 52 digits
// after "ID" name the saved file.
const QString kIdEncerramento = QStringLiteral("ID110112") + kChave + QStringLiteral("01");

// The text gzipped by zlib, in Base64.
QString GzipBase64(const QString& texto) {
  const QByteArray in = texto.toUtf8();
  z_stream z{};
  // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
  // own format.
  EXPECT_EQ(Z_OK, deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY));
  // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH is
  // enough and no loop is needed.
  QByteArray out(int(deflateBound(&z, uLong(in.size()))) + 32, '\0');
  // zlib declares its input pointer without const but does not write through it, so the cast
  // leaves the text unchanged.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
  z.avail_in = uInt(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(Z_STREAM_END, deflate(&z, Z_FINISH));
  // Cuts the buffer to the bytes really written; the spare zeros would otherwise be encoded as
  // part of the document.
  out.resize(int(z.total_out));
  deflateEnd(&z);
  return QString::fromLatin1(out.toBase64());
}

QString DocZip(int nsu, const QString& schema, const QString& doc) {
  // The NSU is padded to 15 digits, so 100 is sent as 000000000000100. The log messages checked
  // later show it in that form.
  return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">").arg(nsu, 15, 10, QLatin1Char('0')).arg(schema) +
         GzipBase64(doc) + QStringLiteral("</docZip>");
}

TlsAnswer RetDist(int cStat, const QString& xMotivo, const QString& docs = QString()) {
  // Without documents the loteDistDFeInt element is left out altogether, so the parser also meets
  // an answer that has no list. The last and highest NSU are fixed at 102, whatever documents are
  // passed.
  return TlsAnswer::Soap(RespostaSoapMDFe(
      QStringLiteral("<retDistDFeInt ") + kNsDist +
          QStringLiteral(" versao=\"1.00\"><tpAmb>2</tpAmb><verAplic>RS20190701</verAplic><cStat>%1</cStat><xMotivo>")
              .arg(cStat) +
          xMotivo +
          QStringLiteral("</xMotivo><dhResp>2019-07-02T08:00:00-03:00</dhResp><ultNSU>000000000000102</ultNSU><maxNSU>"
                         "000000000000102</maxNSU>") +
          (docs.isEmpty() ? QString() : QStringLiteral("<loteDistDFeInt>") + docs + QStringLiteral("</loteDistDFeInt>")) +
          QStringLiteral("</retDistDFeInt>"),
      QStringLiteral("mdfeDistDFeInteresseResult")));
}

// A processed manifest of the key and issuer name.
QString ProcMDFe(const QString& chave, const QString& xNome) {
  // The key goes into both the manifest's Id and its protocol, so a malformed one is malformed in
  // both places and no good copy remains to be used instead. The emission of 10 June 2019 leads to
  // folder 201906.
  return QStringLiteral("<mdfeProc ") + kNsDist + QStringLiteral(" versao=\"3.00\"><MDFe><infMDFe Id=\"MDFe") + chave +
         QStringLiteral("\" versao=\"3.00\"><ide><cUF>41</cUF><dhEmi>2019-06-10T14:30:00-03:00</dhEmi></ide><emit>"
                        "<CNPJ>78393592000146</CNPJ><xNome>") +
         xNome +
         QStringLiteral("</xNome></emit></infMDFe></MDFe><protMDFe versao=\"3.00\"><infProt><chMDFe>") + chave +
         QStringLiteral("</chMDFe><nProt>941190000012345</nProt><cStat>100</cStat></infProt></protMDFe></mdfeProc>");
}

// The processed closing of the fixtures' manifest, registered on 2 July.
QString ProcEvento(const QString& id) {
  // Just the Id varies. The manifest key inside stays valid, so when an event is refused the Id is
  // the reason. The event's date in July sets its folder, 201907, apart from the manifest's.
  return QStringLiteral("<procEventoMDFe ") + kNsDist + QStringLiteral(" versao=\"3.00\"><eventoMDFe versao=\"3.00\">"
                                                                        "<infEvento Id=\"") +
         id +
         QStringLiteral("\"><cOrgao>41</cOrgao><tpAmb>2</tpAmb><CNPJ>78393592000146</CNPJ><chMDFe>") + kChave +
         QStringLiteral("</chMDFe><dhEvento>2019-07-02T10:00:00-03:00</dhEvento><tpEvento>110112</tpEvento><nSeqEvento>"
                        "1</nSeqEvento><detEvento versaoEvento=\"3.00\"><evEncMDFe><descEvento>Encerramento"
                        "</descEvento><nProt>941190000012345</nProt><dtEnc>2019-07-02</dtEnc><cUF>35</cUF><cMun>3550308"
                        "</cMun></evEncMDFe></detEvento></infEvento></eventoMDFe><retEventoMDFe versao=\"3.00\">"
                        "<infEvento><cStat>135</cStat></infEvento></retEventoMDFe></procEventoMDFe>");
}

// A summary of an event: a document of another kind.
const QString kResEvento = QStringLiteral("<resEvento ") + kNsDist +
                           QStringLiteral(" versao=\"1.00\"><cOrgao>41</cOrgao><CNPJ>78393592000146</CNPJ><chMDFe>") +
                           kChave +
                           QStringLiteral("</chMDFe><dhEvento>2019-07-02T10:00:00-03:00</dhEvento><tpEvento>110112"
                                          "</tpEvento><nSeqEvento>1</nSeqEvento></resEvento>");

class DistribuicaoMDFe : public ComponenteMDFe {
 protected:
  void SetUp() override {
    ComponenteMDFe::SetUp();
    // Together these settings give download/<CNPJ>/<yyyyMM>/. With EmissaoPathMDFe on the month
    // comes from the documents, so the expected paths do not depend on the day of the run.
    TArquivosConfMDFe& a = mdfe.Configuracoes().Arquivos();
    a.DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("download"));
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    a.EmissaoPathMDFe = true;
    // Documents that are skipped leave no other trace than the log, so its lines are collected for
    // the tests to search.
    mdfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
  }

  // The files under the private folder, relative to it, but the endpoint table.
  QStringList Arquivos() const {
    QStringList r;
    // Just files are listed, so an empty folder left behind would not show. The result is sorted
    // below because the iterator promises no order.
    QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << QDir(pasta.path()).relativeFilePath(it.next());
    r.removeAll(QStringLiteral("servicos.ini"));
    r.sort();
    return r;
  }
  QString Conteudo(const QString& relativo) const { return LerArquivoTeste(pasta.filePath(relativo)); }

  QStringList log;
};

TEST_F(DistribuicaoMDFe, DocumentosNomeadosNaOrdemEGravadosNasPastasDeDownload) {
  const QString evento = ProcEvento(kIdEncerramento);
  const QString docs = DocZip(100, QStringLiteral("procMDFe_v3.00.xsd"), ProcMDFe(kChave, QStringLiteral("Transportes")));
  // The summary is placed between the two documents that are saved, which shows that skipping it
  // neither stops the loop nor disturbs the order of the names.
  servidor.AddAnswer(RetDist(138, QStringLiteral("Documento localizado"),
                             docs + DocZip(101, QStringLiteral("resEvento_1.00.xsd"), kResEvento) +
                                 DocZip(102, QStringLiteral("procEventoMDFe_v3.00.xsd"), evento)));
  ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("78393592000146"), QStringLiteral("99")));

  const auto pedidos = Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ(QByteArray("/ws/MDFeDistDFeInt"), pedidos[0].target);
  // The whole message is compared: the NSU "99" is padded to 15 digits, and of the possible
  // queries only distNSU is present.
  EXPECT_EQ(QStringLiteral("<distDFeInt ") + kNsDist +
                QStringLiteral(" versao=\"1.00\"><tpAmb>2</tpAmb><CNPJ>78393592000146</CNPJ><distNSU><ultNSU>"
                               "000000000000099</ultNSU></distNSU></distDFeInt>"),
            MensagemDoPedidoMDFe(pedidos[0]));
  EXPECT_TRUE(QString::fromUtf8(pedidos[0].body)
                  .contains(QStringLiteral("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/"
                                           "MDFeDistribuicaoDFe\"><cUF>41</cUF><versaoDados>1.00</versaoDados>")));
  // In SOAP 1.2 the action travels as a parameter of Content-Type; it is the service's namespace
  // followed by the method.
  EXPECT_TRUE(pedidos[0].Header("Content-Type").contains(
      "action=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeDistribuicaoDFe/mdfeDistDFeInteresse\""));

  VOZaMDFeWebServices::TDistribuicaoDFe& d = mdfe.WebServices().DistribuicaoDFe();
  const QString nomeEvento = kIdEncerramento.mid(2) + QStringLiteral("-procEventoMDFe.xml");
  EXPECT_EQ((QStringList{kChave + QStringLiteral("-mdfe.xml"), nomeEvento}), d.ListaArqs());
  EXPECT_EQ(138, d.retDistDFeInt().cStat);
  EXPECT_EQ(QStringLiteral("Documento localizado"), d.Msg);

  // Each in the folder of its issuer and of its own date; the summary of
  // another kind nowhere.
  const QString mdfeArq = QStringLiteral("download/78393592000146/201906/") + kChave + QStringLiteral("-mdfe.xml");
  const QString eventoArq = QStringLiteral("download/78393592000146/201907/") + nomeEvento;
  // An exact list, so a file written for the summary, or a copy in any other folder, would fail
  // here.
  EXPECT_EQ((QStringList{mdfeArq, eventoArq}), Arquivos());
  // The document was compressed without an XML declaration; saving puts one in front and leaves
  // the rest unchanged.
  EXPECT_EQ(kDeclDist + ProcMDFe(kChave, QStringLiteral("Transportes")), Conteudo(mdfeArq));
  EXPECT_EQ(kDeclDist + evento, Conteudo(eventoArq));

  // Without Arquivos.Salvar the names are listed and nothing is written.
  QDir(pasta.filePath(QStringLiteral("download"))).removeRecursively();
  // The download folder was removed first, so a file found below could come only from this second
  // request.
  mdfe.Configuracoes().Arquivos().Salvar = false;
  servidor.AddAnswer(RetDist(138, QStringLiteral("Documento localizado"),
                             docs + DocZip(102, QStringLiteral("procEventoMDFe_v3.00.xsd"), evento)));
  ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("78393592000146"), QStringLiteral("99")));
  // Two and not four: the list starts again with each request. d still refers to the same service
  // object, so it shows the new result.
  EXPECT_EQ(2, d.ListaArqs().size());
  EXPECT_EQ(QStringList(), Arquivos());
}

TEST_F(DistribuicaoMDFe, CodigosDaRespostaEPedidoPorNSU) {
  // The answers are given in the order they are queued: 137 to the first request and 656 to the
  // second.
  servidor.AddAnswers({RetDist(137, QStringLiteral("Nenhum documento localizado")),
                       RetDist(656, QStringLiteral("Consumo Indevido"))});
  // Finding nothing is a success with an empty list, so a caller cannot take true to mean that
  // documents arrived.
  EXPECT_TRUE(mdfe.DistribuicaoDFePorNSU(QStringLiteral("78393592000146"), QStringLiteral("7")));
  EXPECT_TRUE(mdfe.WebServices().DistribuicaoDFe().ListaArqs().isEmpty());
  EXPECT_TRUE(MensagemDoPedidoMDFe(Pedidos().at(0)).contains(QStringLiteral("<consNSU><NSU>000000000000007</NSU></consNSU>")));
  // Any other code, here 656, is raised as an error that carries the authority's reason. The
  // component must be idle again afterwards, even though the call failed.
  EXPECT_TRUE(FalhaDe([&] { mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("78393592000146"), QStringLiteral("0")); })
                  .contains(QStringLiteral("Consumo Indevido")));
  EXPECT_EQ(stMDFeIdle, mdfe.Status());

  // The query by key is refused before anything is posted, which the unchanged count of two
  // requests confirms.
  EXPECT_EQ(QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."),
            FalhaDe([&] { mdfe.DistribuicaoDFePorChaveMDFe(QStringLiteral("78393592000146"), kChave); }));
  EXPECT_EQ(2u, Pedidos().size());
}

TEST_F(DistribuicaoMDFe, NomesQueARespostaPoderiaDesviarNaoSaemDaPasta) {
  // Adds a folder named after the issuer, so the name from the answer becomes part of the path as
  // well.
  mdfe.Configuracoes().Arquivos().DownloadDFe.SepararPorNome = true;
  // One digit short of a full key: digits alone are not enough, the length has to be 44.
  const QString chave43 = kChave.left(43);
  // Each document bends a different value: the length of the key, the characters of the event's
  // Id, and the issuer's name. The first two get no file name and are skipped; the third has a
  // valid key, so it is saved, with "../x" reduced to the folder "x".
  servidor.AddAnswer(RetDist(
      138, QStringLiteral("Documento localizado"),
      DocZip(100, QStringLiteral("procMDFe_v3.00.xsd"), ProcMDFe(chave43, QStringLiteral("Outro"))) +
          DocZip(101, QStringLiteral("procEventoMDFe_v3.00.xsd"), ProcEvento(QStringLiteral("ID../../x"))) +
          DocZip(102, QStringLiteral("procMDFe_v3.00.xsd"), ProcMDFe(kChave, QStringLiteral("../x")))));
  ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("78393592000146"), QStringLiteral("99")));
  EXPECT_EQ(QStringList{kChave + QStringLiteral("-mdfe.xml")}, mdfe.WebServices().DistribuicaoDFe().ListaArqs());
  // The separators and dots of the name leave it before it names a folder.
  EXPECT_EQ(QStringList{QStringLiteral("download/x/78393592000146/201906/") + kChave + QStringLiteral("-mdfe.xml")},
            Arquivos());
  const QString registro = log.join(QLatin1Char('\n'));
  // A skipped document has no file name to report, so the log identifies it by its NSU.
  EXPECT_TRUE(registro.contains(QStringLiteral("NSU 000000000000100"))) << registro.toStdString();
  EXPECT_TRUE(registro.contains(QStringLiteral("NSU 000000000000101"))) << registro.toStdString();
}

TEST_F(DistribuicaoMDFe, DocumentoQueNaoPodeSerGravadoNaoImpedeOsOutros) {
  // A file stands where the manifest's folder would be made.
  ASSERT_TRUE(QDir().mkpath(pasta.filePath(QStringLiteral("download/78393592000146"))));
  // An ordinary file called 201906 blocks the manifest's month folder, while the event goes to
  // 201907 and is unaffected.
  QFile bloqueio(pasta.filePath(QStringLiteral("download/78393592000146/201906")));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  servidor.AddAnswer(RetDist(
      138, QStringLiteral("Documento localizado"),
      DocZip(100, QStringLiteral("procMDFe_v3.00.xsd"), ProcMDFe(kChave, QStringLiteral("Transportes"))) +
          DocZip(101, QStringLiteral("procEventoMDFe_v3.00.xsd"), ProcEvento(kIdEncerramento))));
  // Still true: the answer was received and read, and a failed write does not turn the request
  // into a failure.
  ASSERT_TRUE(mdfe.DistribuicaoDFePorUltNSU(QStringLiteral("78393592000146"), QStringLiteral("99")));
  // Both names are listed although one file is missing, so ListaArqs says what was received, not
  // what is on disk.
  EXPECT_EQ(2, mdfe.WebServices().DistribuicaoDFe().ListaArqs().size());
  EXPECT_EQ((QStringList{QStringLiteral("download/78393592000146/201906"),
                         QStringLiteral("download/78393592000146/201907/") + kIdEncerramento.mid(2) +
                             QStringLiteral("-procEventoMDFe.xml")}),
            Arquivos());
  const QString registro = log.join(QLatin1Char('\n'));
  // Here the name was valid, so the message gives it next to the NSU, unlike the message for a
  // document without a name.
  EXPECT_TRUE(registro.contains(QStringLiteral("NSU 000000000000100 (") + kChave + QStringLiteral("-mdfe.xml) não foi gravado")))
      << registro.toStdString();
}

// ---------------------------------------------------------------------------
// Free-form send

TEST_F(DistribuicaoMDFe, EnvioLivrePostaOXMLComoVeioEDevolveOCorpo) {
  // The version stands in the XML itself; the test sets it nowhere else, yet expects 3.00 in
  // Versao() and in the SOAP header.
  const QString xml = QStringLiteral("<consStatServMDFe ") + kNsDist +
                      QStringLiteral(" versao=\"3.00\"><tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServMDFe>");
  const QString acao = QStringLiteral("http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico");
  const QString corpo = QStringLiteral("<mdfeStatusServicoMDFResult xmlns=\"x\"><retConsStatServMDFe versao=\"3.00\">"
                                       "<cStat>107</cStat></retConsStatServMDFe></mdfeStatusServicoMDFResult>");
  // The body comes inside an envelope with its own declaration and prefix, so the comparison with
  // RetWS shows that just the content of soap:Body is given back.
  servidor.AddAnswer(TlsAnswer::Soap(("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://"
                                      "www.w3.org/2003/05/soap-envelope\"><soap:Body>" +
                                      corpo + "</soap:Body></soap:Envelope>")
                                         .toUtf8()));
  QList<TStatusVOZaMDFe> estados;
  // Records each change of status; the expected pair shows that the component returns to idle
  // after the send.
  mdfe.OnStatusChange = [&] { estados << mdfe.Status(); };
  TMDFeEnvioWebService& e = mdfe.WebServices().EnvioWebService();
  e.XMLEnvio = xml;
  e.URLEnvio = servidor.Url(QStringLiteral("/ws/livre"));
  e.SoapActionEnvio = acao;
  ASSERT_TRUE(e.Executar());
  EXPECT_EQ(QStringLiteral("3.00"), e.Versao());
  EXPECT_EQ(corpo, e.RetWS);
  EXPECT_EQ((QList<TStatusVOZaMDFe>{stMDFeEnvioWebService, stMDFeIdle}), estados);
  ASSERT_EQ(1u, Pedidos().size());
  EXPECT_EQ(QByteArray("/ws/livre"), Pedidos()[0].target);
  // Compared as a whole, so any change to the caller's XML on its way into mdfeDadosMsg would
  // show. The action given by the caller also appears as the namespace of both the header and the
  // data element.
  EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
                           "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://"
                           "www.w3.org/2003/05/soap-envelope\"><soap12:Header><mdfeCabecMsg xmlns=\"") +
                acao +
                QStringLiteral("\"><cUF>41</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header>"
                               "<soap12:Body><mdfeDadosMsg xmlns=\"") +
                acao + QStringLiteral("\">") + xml + QStringLiteral("</mdfeDadosMsg></soap12:Body></soap12:Envelope>"),
            QString::fromUtf8(Pedidos()[0].body));
  EXPECT_TRUE(Pedidos()[0].Header("Content-Type").contains("action=\"" + acao.toUtf8() + "\""));
  // Nothing of it is saved.
  EXPECT_EQ(QStringList(), Arquivos());

  // The action also serves as the service name, so without it the request is refused. The count of
  // requests stays at one, which shows that this happens before anything is posted.
  e.SoapActionEnvio.clear();
  EXPECT_TRUE(FalhaDe([&] { e.Executar(); }).contains(QStringLiteral("Servico não definido para: TMDFeEnvioWebService")));
  EXPECT_EQ(1u, Pedidos().size());
}

}  // namespace
}  // namespace mdfeteste
