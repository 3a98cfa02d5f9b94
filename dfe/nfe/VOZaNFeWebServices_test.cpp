// The NF-e authorisation services against a loopback TLS server that plays
// the tax authority (client certificate demanded, answers scripted in
// turn): the service status, the asynchronous batch with its receipt
// polling, the synchronous send, the situation query, the sends left
// without answer and settled by key, the compressed send, the refusals that
// send nothing, and the situation messages.  Every request the server gets
// is checked by xmllint against the published schemas, every nfeProc saved
// against the program's copy that Validar reads.
#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeRecepcao.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/VOZaNFeStatusServico.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/pcnConsSitNFe.h"
#include "dfe/nfe/pcnRetConsSitNFe.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaCompress.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::TlsAnswer;

// Drives the component through whole sends and queries and checks what went over the wire, what
// was written to disk and what state the notes were left in. The helpers at the top compose the
// authority's answers; the ServicosNFe fixture joins the component to the scripted server, with
// waits recorded instead of slept. A test creates and signs its notes first, since the answers
// quote their keys and digests, then queues the answers in the order the component will ask for
// them, and only then sends. Requests and saved files accumulate during a test, so those that loop
// over cases remember where each case began. The last two tests use the message classes alone,
// without server or fixture.
const QString kRecibo = QStringLiteral("411000000000001");

// The protocol of a document as the authority writes it.
QString Protocolo(NotaFiscal& n, int cStat, const QString& xMotivo, const QString& digVal = QString()) {
  // Only a status that CstatProcessado accepts gets an Id, a protocol number and a digest; other
  // answers carry just the key, date and reason. The number comes from the note's own: 604 gives
  // 141180000000604. The note must be signed already, as NumID and DigestValue are read from it.
  // Passing digVal replaces the true digest, which is how a mismatch is staged.
  const bool autorizada = TVOZaNFe::CstatProcessado(cStat);
  const QString nProt = QStringLiteral("141180000%1").arg(n.NFe().Ide.nNF, 6, 10, QLatin1Char('0'));
  return QStringLiteral("<protNFe versao=\"4.00\"><infProt") +
         (autorizada ? QStringLiteral(" Id=\"ID") + nProt + QLatin1Char('"') : QString()) +
         QStringLiteral("><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") + n.NumID() +
         QStringLiteral("</chNFe><dhRecbto>2018-06-10T10:00:05-03:00</dhRecbto>") +
         (autorizada ? QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt><digVal>") +
                           (digVal.isEmpty() ? n.NFe().signature.DigestValue : digVal) + QStringLiteral("</digVal>")
                     : QString()) +
         QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
         QStringLiteral("</xMotivo></infProt></protNFe>");
}

// Goes right after the root tag of the answers, ahead of the receipt number or status.
const QString kCabecalho = QStringLiteral("<tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic>");

// What goes in corpo decides the route the component takes next: infRec with a receipt number
// leads to polling, a protNFe settles the note at once.
TlsAnswer RetEnvi(int cStat, const QString& xMotivo, const QString& corpo = QString()) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + kCabecalho +
      QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
      QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2018-06-10T10:00:04-03:00</dhRecbto>") + corpo +
      QStringLiteral("</retEnviNFe>")));
}

// Hands out kRecibo, the number that RetConsReci repeats and that the later consReciNFe has to ask
// for.
TlsAnswer Recebido() {
  return RetEnvi(103, QStringLiteral("Lote recebido com sucesso"),
                 QStringLiteral("<infRec><nRec>") + kRecibo + QStringLiteral("</nRec><tMed>1</tMed></infRec>"));
}

// Unlike the other answers, this one has the receipt number before the status. With protocolos
// empty it reports on the batch but says nothing about any note.
TlsAnswer RetConsReci(int cStat, const QString& xMotivo, const QString& protocolos = QString()) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + kCabecalho +
      QStringLiteral("<nRec>") + kRecibo + QStringLiteral("</nRec><cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
      QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2018-06-10T10:00:06-03:00</dhRecbto>") + protocolos +
      QStringLiteral("</retConsReciNFe>")));
}

// Status 105 keeps the polling going; queue one for each query that should find the batch
// unfinished.
TlsAnswer EmProcessamento() { return RetConsReci(105, QStringLiteral("Lote em processamento")); }

// The caller supplies resto in document order: the chNFe first, then the protocol and whatever
// cancellation follows it.
TlsAnswer RetConsSit(int cStat, const QString& xMotivo, const QString& resto = QString()) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retConsSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + kCabecalho +
      QStringLiteral("<cStat>%1</cStat><xMotivo>").arg(cStat) + xMotivo +
      QStringLiteral("</xMotivo><cUF>41</cUF><dhRecbto>2018-06-10T11:00:00-03:00</dhRecbto>") + resto +
      QStringLiteral("</retConsSitNFe>")));
}

const QString kAutorizado = QStringLiteral("Autorizado o uso da NF-e");
const QString kDuplicidade = QStringLiteral("Rejeição: Duplicidade de NF-e");

// Fixture with a fresh component, server and temporary folder for each test. The handlers
// installed in SetUp write to esperas and log, which the tests read back to check waits and
// messages.
class ServicosNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time zone settings are shared by the whole process. They are copied before Preparar runs
    // and put back in TearDown, so that no change made during a test reaches the next one.
    antes_.Assign(ObterTimeZoneConf());
    autoridade.Preparar(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // Requests and answers are looked for in "salvos". Both folders lie inside pasta, so
    // QTemporaryDir removes them with everything in them.
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c.Arquivos().Salvar = true;
    c.Arquivos().SalvarApenasNFeProcessadas = true;
    c.Geral().Salvar = true;
    // The CSC and its id go into the QR code of an NFC-e, so the model 65 notes need them; model
    // 55 has no such code.
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(QStringLiteral("CSC-DE-TESTE"));
    c.Geral().VersaoQRCode = veqr200;
    // Records the requested milliseconds and returns at once, which lets a test check the polling
    // intervals exactly without lasting that long.
    nfe.WebServices().Retorno().Aguardar = [this](quint32 ms) { esperas << ms; };
    // Leaves the bool untouched, so an error still reaches the caller as an exception. A handler
    // that sets it to true makes Enviar return false instead.
    nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // A signed document (its key and digest known before the send).
  NotaFiscal& Nova(int numero, int modelo = 55) {
    // Tests hold the returned reference while adding more notes to the batch, as with n1 and n2
    // below, but take a new one after a Clear.
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    TNFe& d = n.NFe();
    // Layout 4.00 no longer has the payment indicator in the ide group, so the value that the
    // sample data may bring is switched off.
    d.Ide.indPag = ipNenhum;
    d.Ide.nNF = numero;
    d.Ide.modelo = modelo;
    // A consumer note differs from the full sample: the recipient's address, the transport and the
    // billing groups are reset to empty, then only the country and "no freight" are filled in
    // again.
    if (modelo == 65) {
      d.Ide.tpImp = tiNFCe;
      d.Dest.EnderDest = pcnNFe::TenderDest();
      d.Dest.EnderDest.cPais = 1058;
      d.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
      d.Transp = pcnNFe::TTransp();
      d.Transp.modFrete = mfSemFrete;
      d.Cobr = pcnNFe::TCobr();
    }
    // Has to be the last step: a field changed after this would no longer match the digest.
    n.Assinar();
    return n;
  }

  std::vector<testsupport::TlsRequest> Pedidos() const { return autoridade.Servidor.Requests(); }
  // The root element of each message the server got, in order.
  QStringList Mensagens() const {
    QStringList m;
    // Takes the text up to the first space and drops the "<": "<enviNFe xmlns=..." becomes
    // "enviNFe". This relies on the root having an attribute.
    for (const auto& r : Pedidos()) m << MensagemDoPedido(r).section(QLatin1Char(' '), 0, 0).mid(1);
    return m;
  }
  QStringList Salvos() const {
    return QDir(pasta.filePath(QStringLiteral("salvos"))).entryList(QDir::Files, QDir::Name);
  }
  static QString Ler(const QString& arquivo) {
    QFile f(arquivo);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The NFe element of a signed text or of a message.
  static QString SoANFe(const QString& texto) {
    // The search is case sensitive, so "<nfeProc" and "<enviNFe" do not match and the same cut
    // works on a signed note, a batch message or a processed note. The 6 is the length of
    // "</NFe>"; without either mark the result is empty.
    const qsizetype i = texto.indexOf(QLatin1String("<NFe"));
    const qsizetype f = texto.indexOf(QLatin1String("</NFe>"), i);
    return i < 0 || f < 0 ? QString() : texto.mid(i, f + 6 - i);
  }
  // Every message validates against its public schema.
  void ConferirPedidosNoSchema() const {
    // A compressed send is turned back into text first, from base64 and then by decompression,
    // since its root element cannot be read before that. The root names the schema: enviNFe is
    // checked by enviNFe_v4.00.xsd. The version is fixed, so this suits 4.00 requests and the 3.10
    // test does not call it.
    for (const auto& r : Pedidos()) {
      QString msg = MensagemDoPedido(r);
      if (r.body.contains("nfeDadosMsgZip"))
        msg = QString::fromUtf8(DescomprimirTexto(QByteArray::fromBase64(msg.toLatin1())));
      const QString raiz = msg.section(QLatin1Char(' '), 0, 0).mid(1);
      EXPECT_EQ(QString(), ErrosXmllint(msg, raiz + QStringLiteral("_v4.00.xsd"))) << raiz.toStdString();
    }
  }
  // The saved nfeProc of the document under its default name, checked by
  // the schema of the program's folder (the one Validar reads); empty when
  // there is no such file.
  QString NFeProcSalva(NotaFiscal& n) {
    const QString arquivo = n.CalcularNomeArquivoCompleto();
    if (!QFile::exists(arquivo)) return QString();
    const QString xml = Ler(arquivo);
    EXPECT_EQ(QString(), ErrosXmllint(xml, QStringLiteral("procNFe_v4.00.xsd"), PastaSchemasNFeTeste()));
    return xml;
  }

  // Members are destroyed in reverse order, so the component goes before the server it talks to,
  // and both go before the folder.
  QTemporaryDir pasta;
  AutoridadeNFeTeste autoridade;
  TVOZaNFe nfe;
  QList<quint32> esperas;
  QStringList log;

 private:
  TTimeZoneConf antes_;
};

// ---------------------------------------------------------------------------
// Service status

TEST_F(ServicosNFe, StatusDoServicoComTempoMedioNaEsperaDaConsulta) {
  TNFeStatusServico& st = nfe.WebServices().StatusServico();
  QList<TStatusVOZaNFe> estados;
  // Collects the status at each change, to show after the loop that both the accepted and the
  // refused query went back to idle.
  nfe.OnStatusChange = [&] { estados << nfe.Status(); };
  const struct {
    int cStat;
    const char* xMotivo;
    const char* xObs;
    bool resultado;
  } casos[] = {{107, "Serviço em Operação", "", true},
               {108, "Serviço Paralisado Momentaneamente (curto prazo)", "Manutenção programada", false}};
  // The server keeps all requests of the test, so the expected total grows by one with each case.
  int pedido = 0;
  for (const auto& c : casos) {
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retConsStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + kCabecalho +
        QStringLiteral("<cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF><dhRecbto>2018-06-10T10:00:00-03:00"
                       "</dhRecbto><tMed>3</tMed><xObs>%3</xObs></retConsStatServ>")
            .arg(c.cStat)
            .arg(QString::fromUtf8(c.xMotivo), QString::fromUtf8(c.xObs)))));
    EXPECT_EQ(c.resultado, st.Executar()) << c.cStat;
    EXPECT_EQ(c.cStat, st.cStat);
    // The two texts are joined by a line break even when xObs is empty: for 107 the message ends
    // in CRLF.
    EXPECT_EQ(QString::fromUtf8(c.xMotivo) + kCRLF + QString::fromUtf8(c.xObs), st.Msg);
    EXPECT_EQ(QString::fromUtf8(c.xObs), st.xObs);
    EXPECT_EQ(3, st.TMed);
    EXPECT_EQ(stIdle, nfe.Status());
    const auto pedidos = Pedidos();
    ASSERT_EQ(std::size_t(++pedido), pedidos.size());
    const testsupport::TlsRequest& r = pedidos.back();
    EXPECT_EQ(QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                             "</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>"),
              MensagemDoPedido(r));
    // Layout 4.00 sends no SOAP header; the 3.10 layout, tested further down, does.
    EXPECT_FALSE(r.body.contains(":Header>")) << r.body.toStdString();
    EXPECT_EQ(QByteArray("/ws/NfeStatusServico"), r.target);
    // In SOAP 1.2 the action travels as a quoted parameter of Content-Type, which is why the
    // expected ending includes the quote.
    EXPECT_TRUE(r.Header("Content-Type").endsWith("/NFeStatusServico4/nfeStatusServicoNF\""));
  }
  EXPECT_EQ((QList<TStatusVOZaNFe>{stNFeStatusServico, stIdle, stNFeStatusServico, stIdle}), estados);
  ConferirPedidosNoSchema();
  // "<stamp>-ped-sta.xml" and "<stamp>-sta.xml" (two requests in one second share a stamp; a request
  // and its answer may fall on either side of a second, so the counts of names need not match).
  int ped = 0, sta = 0;
  for (const QString& s : Salvos()) {
    // The stamp holds no hyphen, so the part before the first one is the whole stamp, 14
    // characters long.
    EXPECT_EQ(14, s.section(QLatin1Char('-'), 0, 0).size()) << s.toStdString();
    if (s.endsWith(QLatin1String("-ped-sta.xml"))) ++ped;
    // A request's name also ends in "-sta.xml", so "-ped-" has to be ruled out or requests would
    // be counted as answers.
    if (s.endsWith(QLatin1String("-sta.xml")) && !s.contains(QLatin1String("-ped-"))) ++sta;
  }
  EXPECT_GE(ped, 1);
  EXPECT_GE(sta, 1);

  // With the adjustment on, the average time sets the first wait of the next polling.
  TWebServicesConf& ws = nfe.Configuracoes().WebServices();
  EXPECT_EQ(0u, ws.AguardarConsultaRet);
  ws.AjustaAguardaConsultaRet = true;
  // tMed is in seconds and the wait in milliseconds, so 3 becomes 3000.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(QStringLiteral(
      "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><tMed>3</tMed>"
      "</retConsStatServ>"))));
  EXPECT_TRUE(st.Executar());
  EXPECT_EQ(3000u, ws.AguardarConsultaRet);
  // The answer is final at the first query, so the single recorded wait can only be the one made
  // before it. The 104 brings no protocol, and the result of Executar is left unchecked because
  // only the wait matters here.
  autoridade.Servidor.AddAnswer(RetConsReci(104, QStringLiteral("Lote processado")));
  nfe.WebServices().Retorno().Recibo = kRecibo;
  nfe.WebServices().Retorno().Executar();
  EXPECT_EQ(QList<quint32>{3000}, esperas);
}

// The server answers with a time one hour ahead. When HostSVRS is found in the service URL the
// hour is taken off and the difference from now is 0; when it is not, the time stays as received,
// 3600 seconds ahead.
TEST_F(ServicosNFe, HoraDaSVRSUmaHoraAdiantadaForaDoHorarioDeVerao) {
  TNFeStatusServico& st = nfe.WebServices().StatusServico();
  const QDateTime agora = QDateTime::currentDateTime();
  // Converted to a fixed offset so that the ISO text includes it; Qt writes a local time without
  // one, and the answer would then be ambiguous.
  const QString adiantada = agora.addSecs(3600).toOffsetFromUtc(agora.offsetFromUtc()).toString(Qt::ISODate);
  const struct {
    const char* host;
    qint64 diferenca;  // seconds from now
  } casos[] = {{"localhost", 0}, {"svrs.rs.gov.br", 3600}};  // the server's URL holds "localhost"
  for (const auto& c : casos) {
    st.HostSVRS = QString::fromLatin1(c.host);
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
        QStringLiteral("<retConsStatServ versao=\"4.00\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
                       "<cUF>35</cUF><dhRecbto>") +
        adiantada + QStringLiteral("</dhRecbto></retConsStatServ>"))));
    EXPECT_TRUE(st.Executar()) << c.host;
    // The two minutes of tolerance cover the running time since agora was taken and the seconds
    // lost in the text, yet are far below the hour being tested.
    EXPECT_NEAR(double(c.diferenca), double(agora.secsTo(st.dhRecbto)), 120.0) << c.host;
  }
}

// Runs a 3.10 query and then a 4.00 one on the same service object, since the header of the first
// must not leak into the second.
TEST_F(ServicosNFe, LeiauteAnteriorA400LevaCabecalhoSoap) {
  nfe.Configuracoes().Geral().VersaoDF = ve310;
  // The older service also wraps its answer in a differently named result element, which the
  // reader has to accept.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retConsStatServ versao=\"3.10\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"
                     "</retConsStatServ>"),
      QStringLiteral("nfeStatusServicoNF2Result"))));
  EXPECT_TRUE(nfe.WebServices().StatusServico().Executar());
  ASSERT_EQ(1u, Pedidos().size());
  EXPECT_TRUE(Pedidos()[0].body.contains(
      "<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2\"><cUF>35</cUF>"
      "<versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>"))
      << Pedidos()[0].body.toStdString();
  EXPECT_TRUE(MensagemDoPedido(Pedidos()[0]).contains(QLatin1String("versao=\"3.10\"")));
  // the header element is the component's again for the next request
  nfe.Configuracoes().Geral().VersaoDF = ve400;
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(QStringLiteral(
      "<retConsStatServ versao=\"4.00\"><cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo></retConsStatServ>"))));
  EXPECT_TRUE(nfe.WebServices().StatusServico().Executar());
  EXPECT_FALSE(Pedidos()[1].body.contains(":Header>"));
  // The 4.00 request went out without a header, yet the field keeps its name instead of being left
  // empty.
  EXPECT_EQ(QStringLiteral("nfeCabecMsg"), nfe.WebServices().StatusServico().HeaderElement);
}

// ---------------------------------------------------------------------------
// Asynchronous batch and receipt polling

TEST_F(ServicosNFe, LoteAssincronoDeDuasNFeConsultadoAteProcessado) {
  // One note is authorised and the other rejected in the same batch, to show that each gets its
  // own result by key.
  NotaFiscal& n1 = Nova(604);
  NotaFiscal& n2 = Nova(605);
  nfe.Configuracoes().WebServices().SetIntervaloTentativas(500);
  // The script in order: receipt, two "still processing" and the final answer, so one send and
  // three queries are expected.
  autoridade.Servidor.AddAnswers({Recebido(), EmProcessamento(), EmProcessamento(),
                                  RetConsReci(104, QStringLiteral("Lote processado"),
                                              Protocolo(n1, 100, kAutorizado) + Protocolo(n2, 204, kDuplicidade))});

  // The third argument picks the mode: false writes indSinc 0 and polls the receipt, true writes
  // indSinc 1. The result is true although one note was rejected.
  EXPECT_TRUE(nfe.Enviar(1, false, false));

  EXPECT_EQ((QStringList{QStringLiteral("enviNFe"), QStringLiteral("consReciNFe"), QStringLiteral("consReciNFe"),
                         QStringLiteral("consReciNFe")}),
            Mensagens());
  const QString envio = MensagemDoPedido(Pedidos()[0]);
  EXPECT_TRUE(envio.startsWith(QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                              "versao=\"4.00\"><idLote>1</idLote><indSinc>0</indSinc><NFe")));
  EXPECT_TRUE(MensagemDoPedido(Pedidos()[1]).contains(QStringLiteral("<nRec>") + kRecibo + QStringLiteral("</nRec>")));
  ConferirPedidosNoSchema();
  EXPECT_EQ((QList<quint32>{1000, 1000}), esperas);  // 500 is raised to a second

  // The authorised note now holds the nfeProc, signed text and protocol together, and the file on
  // disk has the same content.
  EXPECT_EQ(100, n1.cStat());
  EXPECT_TRUE(n1.XMLOriginal().contains(QLatin1String("<nfeProc")));
  EXPECT_EQ(QStringLiteral("141180000000604"), n1.NFe().procNFe.nProt);
  const QString salvo = NFeProcSalva(n1);
  EXPECT_EQ(n1.XMLOriginal(), salvo);
  EXPECT_EQ(n1.XMLOriginal(), n1.XMLAssinado());  // still counted as signed
  EXPECT_TRUE(n1.VerificarAssinatura());
  // Through the receipt, a rejection is written into the note, status and reason. In a synchronous
  // send the note's status stays 0.
  EXPECT_EQ(204, n2.cStat());
  EXPECT_EQ(kDuplicidade, n2.Msg());
  EXPECT_FALSE(n2.XMLOriginal().contains(QLatin1String("<nfeProc")));
  EXPECT_TRUE(NFeProcSalva(n2).isEmpty());
  TNFeRetRecepcao& ret = nfe.WebServices().Retorno();
  // Only the rejected note is listed, as number, status and reason: "605->204-" followed by the
  // text.
  EXPECT_EQ(QStringLiteral("Nota(s) não confirmadas:\r\n605->204-") + kDuplicidade + kCRLF, ret.Msg);
  EXPECT_EQ(n1.NumID(), ret.ChaveNFe);
  EXPECT_EQ(QStringLiteral("141180000000604"), ret.Protocolo);

  const QStringList salvos = Salvos();
  // The batch files are named after the batch number 1, the query files after the receipt.
  for (const QString& nome : {QStringLiteral("1-env-lot.xml"), QStringLiteral("1-rec.xml"),
                              kRecibo + QStringLiteral("-ped-rec.xml"), kRecibo + QStringLiteral("-pro-rec.xml")})
    EXPECT_TRUE(salvos.contains(nome)) << nome.toStdString() << " em " << salvos.join(' ').toStdString();
  EXPECT_EQ(stIdle, nfe.Status());
}

// Running out of attempts says nothing about the notes' fate, so the error is "no answer", the
// note keeps its signed text and gets no status. With two Tentativas there are three queries and a
// wait between each, hence two waits of 1000 ms.
TEST_F(ServicosNFe, LoteSempreEmProcessamentoFalhaSemRespostaENaoComoRecusa) {
  NotaFiscal& n = Nova(604);
  const QString assinado = n.XMLAssinado();
  nfe.Configuracoes().WebServices().SetTentativas(2);
  autoridade.Servidor.AddAnswers({Recebido(), EmProcessamento(), EmProcessamento(), EmProcessamento()});
  // Catches this one class, so that any other exception, such as one for a rejection, fails the
  // test.
  try {
    nfe.Enviar(1, false, false);
    ADD_FAILURE() << "sem exceção";
  } catch (const EVOZaNFeSemResposta& e) {
    EXPECT_TRUE(MensagemDe(e).contains(QStringLiteral("Lote em processamento"))) << MensagemDe(e).toStdString();
  }
  EXPECT_EQ(4u, Pedidos().size());  // the send, then Tentativas + 1 queries
  EXPECT_EQ((QList<quint32>{1000, 1000}), esperas);
  // This mark is what makes the next send ask for the note by key before posting it.
  EXPECT_TRUE(n.EnvioSemResposta);
  EXPECT_EQ(assinado, n.XMLAssinado());
  EXPECT_EQ(0, n.cStat());
  EXPECT_EQ(stIdle, nfe.Status());
}

// ---------------------------------------------------------------------------
// Synchronous send

TEST_F(ServicosNFe, NFCeSincronaAutorizadaDeUmaVezPorSituacaoOuPorRecibo) {
  // Three ways for a synchronous send to end authorised: the protocol in the answer itself, a
  // duplicate settled by a situation query, and a receipt that still has to be polled. The final
  // state of the note must be the same in all of them.
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  const struct {
    const char* caso;
    // A function rather than ready answers, because the key and digest they quote exist only after
    // Nova has signed the note.
    std::function<std::vector<TlsAnswer>(NotaFiscal&)> roteiro;
    QStringList mensagens;
  } casos[] = {
      {"104/100 na resposta",
       [](NotaFiscal& n) {
         return std::vector<TlsAnswer>{RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado))};
       },
       {QStringLiteral("enviNFe")}},
      {"104/204 e a situação 100",
       [](NotaFiscal& n) {
         // Status 204 says the authority already has this number. The component then asks by key,
         // and the 100 found there is applied as if it had come with the send.
         return std::vector<TlsAnswer>{
             RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 204, kDuplicidade)),
             RetConsSit(100, kAutorizado, QStringLiteral("<chNFe>") + n.NumID() + QStringLiteral("</chNFe>") +
                                              Protocolo(n, 100, kAutorizado))};
       },
       {QStringLiteral("enviNFe"), QStringLiteral("consSitNFe")}},
      {"103 com recibo e o recibo 104",
       [](NotaFiscal& n) {
         // The authority may answer a synchronous request with just a receipt; the component then
         // polls it as in the asynchronous mode.
         return std::vector<TlsAnswer>{
             RetEnvi(103, QStringLiteral("Lote recebido com sucesso"),
                     QStringLiteral("<infRec><nRec>") + kRecibo + QStringLiteral("</nRec><tMed>1</tMed></infRec>")),
             RetConsReci(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado))};
       },
       {QStringLiteral("enviNFe"), QStringLiteral("consReciNFe")}},
  };
  int numero = 700;
  for (const auto& c : casos) {
    nfe.NotasFiscais().Clear();
    // Requests of earlier cases stay in the server's list, so this marks where the case begins.
    const std::size_t antes = Pedidos().size();
    NotaFiscal& n = Nova(++numero, 65);
    for (const TlsAnswer& a : c.roteiro(n)) autoridade.Servidor.AddAnswer(a);

    EXPECT_TRUE(nfe.Enviar(1, false, true)) << c.caso;

    QStringList mensagens = Mensagens();
    mensagens = mensagens.mid(qsizetype(antes));
    EXPECT_EQ(c.mensagens, mensagens) << c.caso;
    EXPECT_TRUE(MensagemDoPedido(Pedidos()[antes]).contains(QLatin1String("<indSinc>1</indSinc>"))) << c.caso;
    EXPECT_EQ(100, n.cStat()) << c.caso;
    EXPECT_FALSE(n.EnvioSemResposta) << c.caso;
    EXPECT_EQ(n.XMLOriginal(), NFeProcSalva(n)) << c.caso;
    // An answer left in the queue would be given to the next case, so each must use up its whole
    // script.
    EXPECT_EQ(0, autoridade.Servidor.PendingAnswers()) << c.caso;
  }
  ConferirPedidosNoSchema();
  EXPECT_TRUE(Salvos().contains(kRecibo + QStringLiteral("-pro-rec.xml")));
  EXPECT_TRUE(Salvos().contains(QStringLiteral("1-env-lot.xml")));
}

// ---------------------------------------------------------------------------
// Sends left without answer

TEST_F(ServicosNFe, EnvioSemRespostaGuardaANotaEOProximoEnvioPerguntaPelaChave) {
  // Limits how long the silent case holds up the test.
  nfe.Configuracoes().WebServices().SetTimeOut(1500);
  // In these cases the client cannot know whether the authority kept the batch. situacao is what
  // the authority says afterwards: 100 if it had authorised the note, 217 if it does not know the
  // key.
  const struct {
    const char* caso;
    TlsAnswer falha;
    int situacao;
  } casos[] = {
      {"silêncio além do TimeOut", TlsAnswer::Silent(), 100},
      {"conexão fechada depois do pedido", TlsAnswer::Closed(), 217},
      {"resposta vazia", TlsAnswer::Soap(QByteArray()), 100},
  };
  int numero = 800;
  for (const auto& c : casos) {
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(++numero);
    const QString chave = n.NumID();
    const QString assinado = n.XMLAssinado();
    autoridade.Servidor.AddAnswer(c.falha);
    std::size_t antes = Pedidos().size();

    QString msg;
    try {
      nfe.Enviar(1, false, true);
      ADD_FAILURE() << c.caso << ": sem exceção";
    } catch (const EVOZaNFeSemResposta& e) {
      msg = MensagemDe(e);
    }
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Sem resposta da SEFAZ"))) << c.caso << ": " << msg.toStdString();
    // The other two cases receive no reply at all, so this cause can be expected only from the
    // empty one.
    if (c.falha.kind == TlsAnswer::Reply)
      EXPECT_TRUE(msg.contains(QStringLiteral("Erro ao obter resposta do webservice."))) << msg.toStdString();
    // The note is marked but otherwise unchanged. A new key or signature would make it another
    // document, and the query by key would no longer find the one that was sent.
    EXPECT_TRUE(n.EnvioSemResposta) << c.caso;
    EXPECT_EQ(chave, n.NumID()) << c.caso;
    EXPECT_EQ(assinado, n.XMLAssinado()) << c.caso;
    EXPECT_EQ(0, n.cStat()) << c.caso;
    EXPECT_EQ(stIdle, nfe.Status()) << c.caso;
    // Kept to compare with the second post, in the case that has one.
    const QString primeiroEnvio = SoANFe(MensagemDoPedido(Pedidos()[antes]));
    ASSERT_FALSE(primeiroEnvio.isEmpty()) << c.caso;

    // The next send asks by key first.
    antes = Pedidos().size();
    const QString sit = QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>");
    if (c.situacao == 100) {
      autoridade.Servidor.AddAnswer(RetConsSit(100, kAutorizado, sit + Protocolo(n, 100, kAutorizado)));
    } else {
      // After 217 the note may be posted again, so this case queues two answers, one for the query
      // and one for the send.
      autoridade.Servidor.AddAnswers(
          {RetConsSit(217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"), sit),
           RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado))});
    }
    EXPECT_TRUE(nfe.Enviar(1, false, true)) << c.caso;
    const QStringList mensagens = Mensagens().mid(qsizetype(antes));
    if (c.situacao == 100) {
      // The authority already holds the note, so its protocol comes from the query and nothing is
      // posted.
      EXPECT_EQ(QStringList{QStringLiteral("consSitNFe")}, mensagens) << c.caso;  // no second enviNFe
    } else {
      ASSERT_EQ((QStringList{QStringLiteral("consSitNFe"), QStringLiteral("enviNFe")}), mensagens) << c.caso;
      // the same signed bytes again
      EXPECT_EQ(primeiroEnvio, SoANFe(MensagemDoPedido(Pedidos()[antes + 1]))) << c.caso;
    }
    EXPECT_TRUE(MensagemDoPedido(Pedidos()[antes]).contains(sit)) << c.caso;
    EXPECT_EQ(100, n.cStat()) << c.caso;
    EXPECT_FALSE(n.EnvioSemResposta) << c.caso;
    EXPECT_EQ(chave, n.NumID()) << c.caso;
    // The nfeProc wraps the NFe exactly as it was signed; only the protocol is added around it.
    EXPECT_EQ(SoANFe(assinado), SoANFe(n.XMLOriginal())) << c.caso;
    EXPECT_EQ(n.XMLOriginal(), NFeProcSalva(n)) << c.caso;
  }
  ConferirPedidosNoSchema();
}

// Answers that cannot be trusted after the post: the note is left for a
// query by key with its cause, and the next send asks by key instead of
// posting the note again (the stand-in counts the posts of each key).
TEST_F(ServicosNFe, RespostaRuimDepoisDoEnvioNuncaLevaASegundoEnvio) {
  // The key of another document than n's (one digit changed).
  auto outraChave = [](NotaFiscal& n) {
    // Index 30 falls in the note number of the 44-digit key. A 9 becomes 8 and any other digit
    // becomes 9, so the result always differs: note 853 turns into 9853. The length stays the
    // same, and the check digit is not recomputed.
    QString outra = n.NumID();
    outra[30] = outra[30] == QLatin1Char('9') ? QLatin1Char('8') : QLatin1Char('9');
    return outra;
  };
  auto protocoloDeOutra = [&](NotaFiscal& n) {
    // Only the key is swapped; the digest and the rest still belong to n, so the key alone can
    // cause the refusal.
    return Protocolo(n, 100, kAutorizado).replace(n.NumID(), outraChave(n));
  };
  const struct {
    const char* caso;
    std::function<TlsAnswer(NotaFiscal&)> resposta;
    const char* causa;  // a piece of the message the user sees
    bool retornaFalso;  // Enviar answers false (the log handler takes the error)
  } casos[] = {
      {"uma marca de fechamento quebrada",
       [](NotaFiscal& n) {
         TlsAnswer a = RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado));
         // Loses just the ">" of one end tag, in the middle of an answer that otherwise says 100.
         a.body.replace("</nProt>", "</nProt");
         return a;
       },
       "malformada", false},
      {"cortada",
       [](NotaFiscal& n) {
         TlsAnswer a = RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado));
         // Cut after the protocol's content but before its end tag: status 100 can already be
         // read, yet it must not be used.
         a.body.truncate(a.body.indexOf("</protNFe>"));
         return a;
       },
       "malformada", false},
      {"protocolo de outra chave",
       [&](NotaFiscal& n) { return RetEnvi(104, QStringLiteral("Lote processado"), protocoloDeOutra(n)); },
       "não pertence a este lote", true},
      // A valid answer past the cap (lowered below for the test: the
      // transfer stops at the cap, and the loopback need not carry 64 MiB).
      {"100 MB",
       [](NotaFiscal& n) {
         TlsAnswer a = RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado));
         // White space between two elements keeps the XML well formed, so size is the only reason
         // to refuse it.
         a.body.insert(a.body.indexOf("<soap:Body>"), QByteArray(100 * 1024 * 1024, ' '));
         return a;
       },
       "excede o limite de 1 MiB", false},
      {"HTTP 500 depois do envio",
       [](NotaFiscal&) {
         return TlsAnswer::Soap("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\""
                                "http://www.w3.org/2003/05/soap-envelope\"><soap:Body><soap:Fault><soap:Reason>"
                                "<soap:Text>erro interno</soap:Text></soap:Reason></soap:Fault></soap:Body>"
                                "</soap:Envelope>",
                                500);
       },
       "Sem resposta da SEFAZ", false},
  };
  // The same cap as the HTTP layer, after decoding.
  EXPECT_EQ(CTamanhoMaximoRespostaHTTP, nfe.SSL().TamanhoMaximoResposta());
  // Comes after the check of the default, which it overrides. The "1 MiB" expected in the table is
  // this value.
  nfe.SSL().SetTamanhoMaximoResposta(1024 * 1024);
  int numero = 850;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(++numero);
    const QString chave = n.NumID();
    // Counts the posts that contain this note's key, leaving out queries and the other cases.
    auto envios = [&] {
      int k = 0;
      for (const auto& r : Pedidos()) {
        const QString m = MensagemDoPedido(r);
        if (m.startsWith(QLatin1String("<enviNFe")) && m.contains(chave)) ++k;
      }
      return k;
    };
    autoridade.Servidor.AddAnswer(c.resposta(n));
    QStringList erros;
    // Marks the error as handled only in the case that expects a false return; in the others the
    // exception has to come through.
    nfe.OnGerarLog = [&](const QString& l, bool& tratado) {
      log << l;
      if (c.retornaFalso && l.startsWith(QLatin1String("ERRO: "))) {
        erros << l;
        tratado = true;
      }
    };
    QString msg;
    try {
      // The message is gathered from either route: from the log when Enviar returns false, from
      // the exception when it throws.
      EXPECT_FALSE(nfe.Enviar(1, false, true));
      msg = erros.join(QLatin1Char('\n'));
    } catch (const std::exception& e) {
      msg = MensagemDe(e);
    }
    // The handler above refers to c and erros, which end with this pass, so the fixture's plain
    // one is put back.
    nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.causa))) << msg.toStdString();
    // Whatever the cause, the text must tell the user that the note will be looked up.
    EXPECT_TRUE(msg.contains(QLatin1String("consultada"))) << msg.toStdString();
    if (c.retornaFalso) EXPECT_TRUE(msg.contains(outraChave(n))) << msg.toStdString();
    EXPECT_TRUE(n.EnvioSemResposta);
    EXPECT_FALSE(n.Confirmada());
    EXPECT_EQ(1, envios());

    const QString sit = QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>");
    // Queues an answer for the situation query and none for a post.
    autoridade.Servidor.AddAnswer(RetConsSit(100, kAutorizado, sit + Protocolo(n, 100, kAutorizado)));
    EXPECT_TRUE(nfe.Enviar(1, false, true));
    EXPECT_EQ(100, n.cStat());
    EXPECT_FALSE(n.EnvioSemResposta);
    EXPECT_EQ(1, envios()) << "never a second post for the key";
    EXPECT_EQ(0, autoridade.Servidor.PendingAnswers());
  }

  // The receipt of an asynchronous batch answers with another key's protocol.
  nfe.NotasFiscais().Clear();
  NotaFiscal& n = Nova(++numero);
  // Key checking applies to the receipt's answer as well. With the plain log handler back in
  // place, the error comes out as an exception.
  autoridade.Servidor.AddAnswers({Recebido(), RetConsReci(104, QStringLiteral("Lote processado"), protocoloDeOutra(n))});
  const QString msg = MensagemDaFalha([&] { nfe.Enviar(1, false, false); });
  EXPECT_TRUE(msg.contains(outraChave(n))) << msg.toStdString();
  EXPECT_TRUE(n.EnvioSemResposta);
  EXPECT_EQ(0, n.cStat());
  EXPECT_EQ(0, autoridade.Servidor.PendingAnswers());
}

// A query that gives neither 100 nor 217 leaves the first send unsettled. The component therefore
// does not post, passes on the authority's reason and keeps the mark, so a later send will ask
// again.
TEST_F(ServicosNFe, SituacaoDeNotaSemRespostaQueNaoE217NemAutorizadaParaOEnvio) {
  NotaFiscal& n = Nova(900);
  // Set by hand to start from an unanswered send without staging one.
  n.EnvioSemResposta = true;
  autoridade.Servidor.AddAnswer(RetConsSit(
      226, QStringLiteral("Rejeição: Código da UF do Emitente diverge da UF autorizadora"),
      QStringLiteral("<chNFe>") + n.NumID() + QStringLiteral("</chNFe>")));
  EXPECT_EQ(QStringLiteral("Rejeição: Código da UF do Emitente diverge da UF autorizadora"),
            MensagemDaFalha([&] { nfe.Enviar(1, false, true); }));
  EXPECT_EQ(QStringList{QStringLiteral("consSitNFe")}, Mensagens());
  EXPECT_TRUE(n.EnvioSemResposta);
}

// ---------------------------------------------------------------------------
// Compressed send, integrator, refusals

TEST_F(ServicosNFe, EnvioCompactadoEComIntegradorVaiPorHttps) {
  // An integrator is set to show that it does not divert the send: the request still reaches the
  // TLS server.
  TVOZaIntegrador integrador;
  nfe.SetIntegrador(&integrador);
  NotaFiscal& n = Nova(950);
  autoridade.Servidor.AddAnswer(RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 100, kAutorizado)));

  // The fourth argument asks for compression. The batch then travels as base64 of the compressed
  // text in nfeDadosMsgZip, under an action of its own, and must unpack to the same signed note.
  EXPECT_TRUE(nfe.Enviar(1, false, true, true));

  ASSERT_EQ(1u, Pedidos().size());
  const testsupport::TlsRequest& r = Pedidos()[0];
  EXPECT_TRUE(r.body.contains("<nfeDadosMsgZip xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\">"));
  EXPECT_TRUE(r.Header("Content-Type").endsWith("/NFeAutorizacao4/nfeAutorizacaoLoteZIP\""))
      << r.Header("Content-Type").toStdString();
  const QString enviNFe = QString::fromUtf8(DescomprimirTexto(QByteArray::fromBase64(MensagemDoPedido(r).toLatin1())));
  EXPECT_EQ(SoANFe(n.XMLAssinado()), SoANFe(enviNFe));
  ConferirPedidosNoSchema();
  EXPECT_EQ(100, n.cStat());
  EXPECT_EQ(&integrador, nfe.Integrador());
}

// The first two blocks are refused before any request, the next two after an answer, and the last
// check is a key refused without a request. In none of these may the note be marked as unanswered,
// or its next send would begin with a needless query.
TEST_F(ServicosNFe, RecusasNaoEnviamNadaENaoMarcamANota) {
  const QString kAmbiente = QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                                           "(Configuracoes.WebServices.Ambiente)");
  {  // a homologation document on a production component
    NotaFiscal& n = Nova(960);
    // The sample note is for homologation, so changing the component alone creates the conflict.
    // It is changed back before the next block.
    nfe.Configuracoes().WebServices().Ambiente = taProducao;
    EXPECT_EQ(kAmbiente, MensagemDaFalha([&] { nfe.Enviar(1, false, true); }));
    nfe.Configuracoes().WebServices().Ambiente = taHomologacao;
    EXPECT_FALSE(n.EnvioSemResposta);
  }
  {  // over 512,000 characters
    nfe.NotasFiscais().Clear();
    // Built step by step instead of with Nova, which signs before returning; the extra items have
    // to go in before the signature.
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Ide.indPag = ipNenhum;
    AcrescentarItensTeste(n.NFe(), 900);
    // Renumbers the whole list as 1, 2, 3 and so on, so that the item numbers have neither gaps
    // nor repeats.
    for (int i = 0; i < n.NFe().Det.Count(); ++i) n.NFe().Det[i].Prod.nItem = i + 1;
    const QString m = MensagemDaFalha([&] { nfe.Enviar(1, false, false); });
    // The size in the middle depends on the generated text, so only the start and the end of the
    // message are compared.
    EXPECT_TRUE(m.startsWith(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ")))
        << m.left(300).toStdString();
    EXPECT_TRUE(m.endsWith(QStringLiteral(" Kbytes")));
    EXPECT_FALSE(n.EnvioSemResposta);
  }
  EXPECT_TRUE(Pedidos().empty());

  {  // the authority's digest is not the document's
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(961);
    // Key and status are right and only the digest is foreign, so this reaches the digest check
    // and nothing earlier stops it.
    autoridade.Servidor.AddAnswer(RetEnvi(104, QStringLiteral("Lote processado"),
                                          Protocolo(n, 100, kAutorizado, QStringLiteral("Zm9yYXN0ZWlybw=="))));
    EXPECT_EQ(QStringLiteral("DigestValue do documento ") + n.NumID() + QStringLiteral(" não confere."),
              MensagemDaFalha([&] { nfe.Enviar(1, false, true); }));
    // The protocol is not applied despite its 100. Unlike an answer for another key, this one does
    // not mark the note.
    EXPECT_EQ(0, n.cStat());
    EXPECT_FALSE(n.XMLOriginal().contains(QLatin1String("<nfeProc")));
    EXPECT_FALSE(n.EnvioSemResposta);
  }
  {  // a synchronous rejection: the authority's reason, the document untouched and not marked
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(962);
    const QString assinado = n.XMLAssinado();
    const QString motivo = QStringLiteral("Rejeição: Falha no Schema XML da NFe");
    autoridade.Servidor.AddAnswer(RetEnvi(104, QStringLiteral("Lote processado"), Protocolo(n, 225, motivo)));
    // The exception text is the authority's reason alone, with nothing added.
    EXPECT_EQ(motivo, MensagemDaFalha([&] { nfe.Enviar(1, false, true); }));
    EXPECT_EQ(0, n.cStat());
    EXPECT_EQ(assinado, n.XMLOriginal());
    EXPECT_FALSE(n.EnvioSemResposta);
  }
  // Four digits cannot be a key, so the query is refused before it is sent.
  EXPECT_EQ(QStringLiteral("Chave \"1234\" inválida."), MensagemDaFalha([&] { nfe.Consultar(QStringLiteral("1234")); }));
  // The two requests are those of the digest and rejection blocks.
  EXPECT_EQ(2u, Pedidos().size());
}

// ---------------------------------------------------------------------------
// Situation query

TEST_F(ServicosNFe, SituacaoAplicadaANotaCarregada) {
  // The service's result and the note's may differ. For 101 the service reports the cancellation
  // and its protocol number, while the note keeps status 100, since the protocol stored in it is
  // still the authorisation.
  const struct {
    const char* caso;
    int cStat;
    bool cancelamento;  // with infCanc
    bool resultado;
    int cStatNota;
    const char* protocolo;
  } casos[] = {
      {"100", 100, false, true, 100, "141180000000970"},
      {"101 com infCanc", 101, true, true, 100, "141180000099999"},
      {"217", 217, false, false, 0, ""},
  };
  // The first case uses note 970, which is why the table expects protocol 141180000000970;
  // changing the start means changing the table.
  int numero = 969;
  for (const auto& c : casos) {
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(++numero);
    QString resto = QStringLiteral("<chNFe>") + n.NumID() + QStringLiteral("</chNFe>");
    // A key the authority does not know has no protocol to return.
    if (c.cStat != 217) resto += Protocolo(n, 100, kAutorizado);
    if (c.cancelamento)
      resto += QStringLiteral("<retCancNFe versao=\"2.00\"><infCanc><tpAmb>2</tpAmb><verAplic>PR</verAplic>"
                              "<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>41</cUF>"
                              "<chNFe>") +
               n.NumID() +
               QStringLiteral("</chNFe><dhRecbto>2018-06-11T09:00:00-03:00</dhRecbto><nProt>141180000099999</nProt>"
                              "</infCanc></retCancNFe>");
    autoridade.Servidor.AddAnswer(RetConsSit(c.cStat, QStringLiteral("Situação %1").arg(c.cStat), resto));
    TNFeConsulta& sit = nfe.WebServices().Consulta();
    sit.SetNFeChave(n.NumID());
    EXPECT_EQ(c.resultado, sit.Executar()) << c.caso;
    EXPECT_EQ(c.cStat, sit.cStat) << c.caso;
    EXPECT_EQ(QString::fromLatin1(c.protocolo), sit.Protocolo) << c.caso;
    EXPECT_EQ(c.cStatNota, n.cStat()) << c.caso;
    // A cancelled note also gets its nfeProc, built from the authorisation protocol in the answer.
    EXPECT_EQ(c.cStat != 217, n.XMLOriginal().contains(QLatin1String("<nfeProc"))) << c.caso;
    if (c.cStat != 217) EXPECT_EQ(n.XMLOriginal(), NFeProcSalva(n)) << c.caso;
    if (c.cStat == 217) EXPECT_TRUE(NFeProcSalva(n).isEmpty());
    // Situation files are named after the key, even for 217, when no nfeProc is saved.
    EXPECT_TRUE(Salvos().contains(n.NumID() + QStringLiteral("-ped-sit.xml"))) << c.caso;
    EXPECT_TRUE(Salvos().contains(n.NumID() + QStringLiteral("-sit.xml"))) << c.caso;
  }
  ConferirPedidosNoSchema();

  // Consultar with a key empties the loaded batch first.
  ASSERT_EQ(1, nfe.NotasFiscais().Count());
  // Copied, because Consultar removes the note from which it is read.
  const QString chave = nfe.NotasFiscais()[0].NumID();
  autoridade.Servidor.AddAnswer(RetConsSit(217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")));
  // Returns true even for 217: here the result tells that the query was made, and the authority's
  // verdict is in cStat. Executar on the service returned false for the same status.
  EXPECT_TRUE(nfe.Consultar(chave));
  EXPECT_EQ(0, nfe.NotasFiscais().Count());
  EXPECT_EQ(217, nfe.WebServices().Consulta().cStat);
  nfe.NotasFiscais().Clear();
  // With neither a key nor a loaded note there is nothing to ask about, and that is an error, not
  // an empty result.
  EXPECT_EQ(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"),
            MensagemDaFalha([&] { nfe.Consultar(); }));
}

// ---------------------------------------------------------------------------
// Situation messages

TEST(MensagensSituacaoNFe, RespostasAutorizadaCanceladaENaoEncontrada) {
  // Compared further down with XMLprotNFe character by character, so the reader has to keep the
  // original text and not write the element anew.
  const QString prot = QStringLiteral(
      "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>"
      "35180612345678000195550010000000011000000011</chNFe><dhRecbto>2018-06-10T10:00:05-03:00</dhRecbto>"
      "<nProt>135180000000001</nProt><digVal>ZGlnZXN0</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
      "</xMotivo></infProt></protNFe>");
  const QString canc = QStringLiteral(
      "<retCancNFe versao=\"2.00\"><infCanc><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>101</cStat><xMotivo>"
      "Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF><chNFe>35180612345678000195550010000000011000000011"
      "</chNFe><dhRecbto>2018-06-11T09:00:00-03:00</dhRecbto><nProt>135180000000002</nProt></infCanc></retCancNFe>");
  const QString evento = QStringLiteral("<procEventoNFe versao=\"1.00\"><evento/><retEvento/></procEventoNFe>");
  // A cancellation may come as infCanc or as events, and both forms have to be read. The 217 row
  // holds a protocol and a cancellation on purpose: with that status the reader must ignore them.
  const struct {
    const char* caso;
    int cStat;
    QString resto;
    const char* nProt;
    const char* digVal;
    int cStatCanc;
    int eventos;
  } casos[] = {
      {"100", 100, prot, "135180000000001", "ZGlnZXN0", 0, 0},
      {"101 com infCanc", 101, prot + canc, "135180000000001", "ZGlnZXN0", 101, 0},
      {"101 por evento", 101, prot + evento + evento, "135180000000001", "ZGlnZXN0", 0, 2},
      {"217 não lê o protocolo", 217, prot + canc, "", "", 0, 0},
  };
  for (const auto& c : casos) {
    // A new object for each case, so values from the previous answer cannot hide a field that was
    // not read.
    TRetConsSitNFe r;
    r.Leitor.Arquivo = QStringLiteral("<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                      "<cStat>%1</cStat><xMotivo>x</xMotivo><cUF>35</cUF>")
                           .arg(c.cStat) +
                       c.resto + QStringLiteral("</retConsSitNFe>");
    EXPECT_TRUE(r.LerXml()) << c.caso;
    EXPECT_EQ(c.cStat, r.cStat) << c.caso;
    EXPECT_EQ(QStringLiteral("4.00"), r.versao) << c.caso;
    EXPECT_EQ(QString::fromLatin1(c.nProt), r.protNFe.nProt) << c.caso;
    EXPECT_EQ(QString::fromLatin1(c.digVal), r.protNFe.digVal) << c.caso;
    EXPECT_EQ(c.cStat == 217 ? QString() : prot, r.XMLprotNFe) << c.caso;
    EXPECT_EQ(c.cStatCanc, r.retCancNFe.cStat) << c.caso;
    if (c.cStatCanc) EXPECT_EQ(QStringLiteral("135180000000002"), r.retCancNFe.nProt);
    ASSERT_EQ(c.eventos, r.procEventoNFe.Count()) << c.caso;
    // Each event keeps its own full text, from the procEventoNFe start tag to its end tag.
    for (int i = 0; i < c.eventos; ++i) EXPECT_EQ(evento, r.procEventoNFe[i].RetEventoNFe.XML);
  }
  TRetConsSitNFe vazio;
  // Readable XML with another root is not a situation answer, so reading it fails even though it
  // has a cStat.
  vazio.Leitor.Arquivo = QStringLiteral("<retConsStatServ><cStat>107</cStat></retConsStatServ>");
  EXPECT_FALSE(vazio.LerXml());
}

// Checks the query message alone: complete text, schema and file name, then the effect of a key
// one digit short. The tpAmb of 2 appears without being set here.
TEST(MensagensSituacaoNFe, PedidoSempreConsultarEChaveCurtaAlerta) {
  TConsSitNFe c;
  c.Versao = QStringLiteral("4.00");
  c.chNFe = QStringLiteral("35180612345678000195550010000000011000000011");
  EXPECT_TRUE(c.GerarXML());
  EXPECT_EQ(QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2</tpAmb>"
                           "<xServ>CONSULTAR</xServ><chNFe>35180612345678000195550010000000011000000011</chNFe>"
                           "</consSitNFe>"),
            c.Gerador.ArquivoFormatoXML);
  EXPECT_EQ(QString(), ErrosXmllint(c.Gerador.ArquivoFormatoXML, QStringLiteral("consSitNFe_v4.00.xsd")));
  EXPECT_EQ(QStringLiteral("35180612345678000195550010000000011000000011-ped-sit.xml"), c.ObterNomeArquivo());
  c.chNFe.chop(1);
  // With 43 digits GerarXML returns false but still writes the message with the short key, so
  // callers must look at the result and not at whether there is text.
  EXPECT_FALSE(c.GerarXML());
  EXPECT_TRUE(c.Gerador.ArquivoFormatoXML.contains(QLatin1String("<chNFe>3518061234567800019555001000000001100000001</chNFe>")));
}

}  // namespace
