// The NF-e events against a loopback TLS server that plays the tax
// authority: the cancellation after the situation query (registered 135,
// 136, 155: the processed event saved, verifying and valid; 573: the
// reason kept, no file; a batch refused as a whole), correction letters of
// one key matched by sequence, the endpoint of EPEC and of the recipient's
// manifestations, the batches refused before anything is sent, each detail
// checked by the schema of its own type, and the situation answer with a
// cancellation event joined to the document (NFeDFe).  Every request goes
// through xmllint with the published schema of its event type.
#include "dfe/nfe/VOZaNFeConsulta.h"
#include "dfe/nfe/VOZaNFeEnvEvento.h"
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "testsupport/XmlSec.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

using pcnEventoNFe::CondicaoUsoPadrao;
using pcnEventoNFe::TDestinatario;
using pcnEventoNFe::TDetEvento;
using pcnEventoNFe::TInfEvento;
using pcnEventoNFe::TInfEventoCollectionItem;
using pcnEventoNFe::TRetInfEvento;
using testsupport::TlsAnswer;

namespace {

// The digits of a key are, in order, state 35, year and month 1905, CNPJ 12345678000195, model 55,
// series 001, number 000001234, emission form 1, code 87654321 and a check digit. NotaK fills its
// document with these same values, so changing a digit here means changing a field there.
// kChave55Outra differs by number 1235, kChave65 by model 65; both have their own check digit.
const QString kChave55 = QStringLiteral("35190512345678000195550010000012341876543214");
const QString kChave55Outra = QStringLiteral("35190512345678000195550010000012351876543211");
const QString kChave65 = QStringLiteral("35190512345678000195650010000012341876543217");
const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kProtNFe = QStringLiteral("135190000000001");
const QString kJustCancelamento = QStringLiteral("Cliente desistiu da compra");

// The endpoints of the event services at version 1.00 (and the situation
// query at 4.00); each path names its section, so a test sees where a batch went.
QStringList EnderecosEventos(const testsupport::TlsServer& s) {
  // The result is ini text, one section per model, state and environment. sv.section keeps what
  // stands before the underscore, so "RecepcaoEvento_1.00" in NFe_SP_H points to
  // "/ws/NFe_SP_H/RecepcaoEvento". The tests compare the end of a request's target with that path,
  // and so prove both the section and the service chosen.
  QStringList linhas;
  for (const char* secao : {"NFe_SP_H", "NFCe_SP_H", "NFe_AN_H", "NFe_SVC-RS_H"}) {
    const QString nome = QString::fromLatin1(secao);
    linhas << QLatin1Char('[') + nome + QLatin1Char(']');
    for (const char* servico : {"RecepcaoEvento_1.00", "EventoEPEC_1.00", "NfeConsultaProtocolo_4.00"}) {
      const QString sv = QString::fromLatin1(servico);
      linhas << sv + QLatin1Char('=') + s.Url(QStringLiteral("/ws/") + nome + QLatin1Char('/') + sv.section(QLatin1Char('_'), 0, 0));
    }
  }
  return linhas;
}

// Builds the answer for one event. Key, type and sequence are what ties it to an event of the
// batch, so a test must give here the values the event has when sent. Without nProt both the Id
// attribute and the nProt element are left out, which is how the tests write a rejected event.
QString RetEvento(const QString& chave, const char* tipo, int seq, int cStat, const QString& xMotivo,
                  const QString& nProt = QString()) {
  // Each arg applies only to the literal just before it, so a text joined later, such as xMotivo,
  // is not searched for "%1". The texts go in unescaped: a reason with "&" would have to be passed
  // already escaped. No namespace is declared because the enclosing answer declares it.
  return QStringLiteral("<retEvento versao=\"1.00\"><infEvento") +
         (nProt.isEmpty() ? QString() : QStringLiteral(" Id=\"ID") + nProt + QLatin1Char('"')) +
         QStringLiteral("><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>%1</cStat>"
                        "<xMotivo>").arg(cStat) +
         xMotivo + QStringLiteral("</xMotivo><chNFe>") + chave + QStringLiteral("</chNFe><tpEvento>") +
         QString::fromLatin1(tipo) + QStringLiteral("</tpEvento><xEvento>Registrado</xEvento><nSeqEvento>%1</nSeqEvento>").arg(seq) +
         QStringLiteral("<dhRegEvento>2019-05-10T10:00:05-03:00</dhRegEvento>") +
         (nProt.isEmpty() ? QString() : QStringLiteral("<nProt>") + nProt + QStringLiteral("</nProt>")) +
         QStringLiteral("</infEvento></retEvento>");
}

// The cStat here is that of the batch, apart from the cStat of each event inside eventos. With no
// events it stands for a batch refused as a whole. The idLote is 1 in each answer, while tests
// also send batches 5 and 6 and still get true.
TlsAnswer RetEnvEvento(int cStat, const QString& xMotivo, const QString& eventos = QString()) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retEnvEvento xmlns=\"") + kNamespaceNFe +
      QStringLiteral("\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
                     "<cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>").arg(cStat) +
      xMotivo + QStringLiteral("</xMotivo>") + eventos + QStringLiteral("</retEnvEvento>")));
}

// Two statuses live in this answer: the outer cStat, given by the caller, is the present
// situation, while the protocol inside stays at 100, the original authorization. The caller passes
// the digest of the signed document as digVal, so the protocol agrees with the document loaded.
// The text in resto follows the protocol, where the events of the document go.
TlsAnswer RetConsSitComProtocolo(int cStat, const QString& xMotivo, const QString& digVal, const QString& resto = QString()) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retConsSitNFe xmlns=\"") + kNamespaceNFe +
      QStringLiteral("\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>")
          .arg(cStat) +
      xMotivo + QStringLiteral("</xMotivo><cUF>35</cUF><dhRecbto>2019-05-10T10:00:00-03:00</dhRecbto><chNFe>") + kChave55 +
      QStringLiteral("</chNFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                     "<chNFe>") +
      kChave55 + QStringLiteral("</chNFe><dhRecbto>2019-05-10T09:00:00-03:00</dhRecbto><nProt>") + kProtNFe +
      QStringLiteral("</nProt><digVal>") + digVal +
      QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>") +
      resto + QStringLiteral("</retConsSitNFe>")));
}

// Each test gets a new server, component and temporary folder, so requests and files do not pass
// from one test to another. The time zone settings are the exception: ObterTimeZoneConf gives an
// object that outlives the fixture, so SetUp copies it first and TearDown puts the copy back.
class EventosNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    autoridade.Preparar(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // The addresses come from the running server of this test, so the text has to be built here
    // and cannot be a constant. LerParamsIni follows once Params is filled.
    c.WebServices().Params = EnderecosEventos(autoridade.Servidor);
    nfe.LerParamsIni();
    c.Arquivos().SetPathSchemas(PastaSchemasPublicos());
    // The three output folders lie inside the temporary folder, which removes itself with its
    // contents when the fixture is destroyed.
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("eventos"));
    c.Arquivos().Salvar = true;
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // The signed document of key kChave55.
  NotaFiscal& NotaK() {
    // The reference returned points into the document list of nfe, so it must not be used after
    // NotasFiscais().Clear().
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    TNFe& d = n.NFe();
    // The fields set from here on replace those of the sample document. State, date, CNPJ, series,
    // number and code all enter the key, and must be in place before the signature.
    d.Ide.indPag = ipNenhum;
    d.Ide.cUF = 35;
    d.Ide.cNF = 87654321;
    d.Ide.serie = 1;
    d.Ide.nNF = 1234;
    d.Ide.dEmi = QDateTime(QDate(2019, 5, 10), QTime(9, 0, 0));
    d.Emit.CNPJCPF = QStringLiteral("12345678000195");
    // Signing comes last because the digest covers the document's content; a field changed
    // afterwards would no longer match it. The digest made here is also the one the tests hand to
    // the situation answer.
    n.Assinar();
    // EXPECT is used because a fatal ASSERT contains a plain return, which does not compile in a
    // function that returns a value.
    EXPECT_EQ(kChave55, n.NumID());
    return n;
  }

  // Adds an event to the batch of nfe and returns it for the test to complete. Repeated calls make
  // a larger batch, so a test that needs a new one clears Evento first. The details are left to
  // the caller, since they depend on the type.
  TInfEvento& Evento(TpcnTpEvento tipo, const QString& chave = kChave55, int seq = 1) {
    TInfEvento& e = nfe.EventoNFe().Evento.New().InfEvento;
    e.tpEvento = tipo;
    e.chNFe = chave;
    e.CNPJ = QStringLiteral("12345678000195");
    e.dhEvento = QDateTime(QDate(2019, 5, 10), QTime(10, 0, 0));
    e.nSeqEvento = seq;
    return e;
  }
  TInfEvento& CCe(int seq, const QString& texto = QStringLiteral("Endereco do destinatario: Rua B, 20")) {
    TInfEvento& e = Evento(teCCe, kChave55, seq);
    e.detEvento.xCorrecao = texto;
    // A null text here still leads to the standard conditions of use in the message:
    // CartasDeCorrecaoPelaSequencia finds CondicaoUsoPadrao() in the request.
    e.detEvento.SetxCondUso(QString());
    return e;
  }

  // Returns a copy of all requests the server has received since the test began. It does not grow
  // with later sends, so a test asks again after each one and finds the new request by its
  // position.
  std::vector<testsupport::TlsRequest> Pedidos() const { return autoridade.Servidor.Requests(); }
  QString PastaCancelamento() {
    return nfe.Configuracoes().Arquivos().GetPathEvento(teCancelamento, QStringLiteral("12345678000195"));
  }

  // Members are destroyed in reverse order: nfe goes before the server it talks to, and the folder
  // goes last, when nothing can write to it any more.
  QTemporaryDir pasta;
  AutoridadeNFeTeste autoridade;
  TVOZaNFe nfe;
  TTimeZoneConf antes_;
};

// Cancels the same document four times, once per event status, with the same component. Each round
// has to undo what the previous one left, in the document list and on the disk.
TEST_F(EventosNFe, CancelamentoRegistradoOuRejeitado) {
  struct Caso {
    int cStat;
    bool registrado;
  } casos[] = {{135, true}, {136, true}, {155, true}, {573, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cStat);
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = NotaK();
    // The server's list of requests runs on through the rounds, so each counts from where it
    // started: 0, 2, 4 and 6.
    const std::size_t antes = Pedidos().size();
    const QString motivo = c.registrado ? QStringLiteral("Evento registrado e vinculado a NF-e")
                                        : QStringLiteral("Rejeicao: Duplicidade de Evento");
    // The answers are queued in the order the requests will come: first the situation query that
    // Cancelamento makes, then the event batch.
    autoridade.Servidor.AddAnswers(
        {RetConsSitComProtocolo(100, QStringLiteral("Autorizado o uso da NF-e"), n.NFe().signature.DigestValue),
         RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                      RetEvento(kChave55, "110111", 1, c.cStat, motivo,
                                c.registrado ? QStringLiteral("135190000000002") : QString()))});
    // Key, type and sequence are equal in all rounds, and so is the file name. Without this
    // removal the round of 573 would find the file saved by the round of 155 and fail, and a
    // registered round could pass with an old file.
    QFile::remove(PastaCancelamento() + QLatin1Char('/') + QStringLiteral("110111") + kChave55 + QStringLiteral("01-procEventoNFe.xml"));
    // True is expected for 573 as well, because the batch itself was processed (128). Whether the
    // cancellation was accepted can only be read from the cStat of the event, checked below.
    ASSERT_TRUE(nfe.Cancelamento(kJustCancelamento, 1));

    const auto pedidos = Pedidos();
    // ASSERT, since the lines below index the two new requests and would read past the end if one
    // were absent.
    ASSERT_EQ(antes + 2, pedidos.size());
    EXPECT_TRUE(pedidos[antes].target.endsWith("/NFe_SP_H/NfeConsultaProtocolo"));
    EXPECT_TRUE(pedidos[antes + 1].target.endsWith("/NFe_SP_H/RecepcaoEvento"));
    const QString msg = MensagemDoPedido(pedidos[antes + 1]);
    EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("envEventoCancNFe_v1.00.xsd")));
    // The cancellation must quote the protocol of the authorization, which the situation answer
    // has just supplied.
    EXPECT_TRUE(msg.contains(QStringLiteral("<nProt>") + kProtNFe + QStringLiteral("</nProt>")));

    // The count stays at one in the later rounds although the test does not clear the batch:
    // Cancelamento replaces the earlier event instead of adding to it.
    ASSERT_EQ(1, nfe.EventoNFe().Evento.Count());
    TInfEventoCollectionItem& item = nfe.EventoNFe().Evento[0];
    // The Id is "ID", the six digits of the type, the 44 of the key and the sequence in two
    // digits, so sequence 1 ends in "01". The name of the saved file uses the same digits without
    // the "ID".
    EXPECT_EQ(QStringLiteral("ID110111") + kChave55 + QStringLiteral("01"), item.InfEvento.id);
    EXPECT_EQ(c.cStat, item.RetInfEvento.cStat);
    EXPECT_EQ(motivo, item.RetInfEvento.xMotivo);
    const QString arquivo = QDir(PastaCancelamento()).filePath(QStringLiteral("110111") + kChave55 +
                                                                 QStringLiteral("01-procEventoNFe.xml"));
    // A rejected event keeps its status and reason but gets no processed document, neither in
    // memory nor on disk. The remaining checks concern only that document, so the round ends here.
    if (!c.registrado) {
      EXPECT_TRUE(item.RetInfEvento.XML.isEmpty());
      EXPECT_TRUE(item.RetInfEvento.NomeArquivo.isEmpty());
      EXPECT_FALSE(QFileInfo::exists(arquivo));
      continue;
    }
    EXPECT_EQ(QStringLiteral("135190000000002"), item.RetInfEvento.nProt);
    // Both paths are cleaned so that a doubled or trailing separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(arquivo), QDir::cleanPath(item.RetInfEvento.NomeArquivo));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    const QString salvo = LerArquivoXML(arquivo);
    // An empty string means that xmllint found no error. The saved file is checked against the
    // schema of the processed event, which is not the schema used for the request.
    EXPECT_EQ(QString(), ErrosXmllint(salvo, QStringLiteral("procEventoCancNFe_v1.00.xsd")));
    QString saida;
    // infEvento is named because it is the element with the Id that the signature refers to. The
    // check runs on the text read from disk, so a change made while joining event and answer would
    // break the digest and show here.
    EXPECT_TRUE(testsupport::XmlSecVerifica(salvo, kNamespaceNFe + QStringLiteral(":infEvento"), &saida)) << saida.toStdString();

    // Read back, it is the event that was sent, with its registration.
    TEventoNFe lido;
    ASSERT_TRUE(lido.LerXML(arquivo));
    ASSERT_EQ(1, lido.Evento.Count());
    const TInfEvento& e = lido.Evento[0].InfEvento;
    EXPECT_EQ(item.InfEvento.id, e.id);
    EXPECT_EQ(35, e.cOrgao());
    EXPECT_EQ(taHomologacao, e.tpAmb);
    EXPECT_EQ(QStringLiteral("12345678000195"), e.CNPJ);
    EXPECT_EQ(kChave55, e.chNFe);
    // Compared as ISO text to the second, since the XML does not carry milliseconds.
    EXPECT_EQ(item.InfEvento.dhEvento.toString(Qt::ISODate), e.dhEvento.toString(Qt::ISODate));
    EXPECT_EQ(teCancelamento, e.tpEvento);
    EXPECT_EQ(1, e.nSeqEvento);
    EXPECT_EQ(QStringLiteral("1.00"), e.versaoEvento);
    EXPECT_EQ(kProtNFe, e.detEvento.nProt);
    EXPECT_EQ(kJustCancelamento, e.detEvento.xJust);
    EXPECT_EQ(QStringLiteral("Cancelamento"), e.detEvento.descEvento);
    EXPECT_EQ(c.cStat, lido.Evento[0].RetInfEvento.cStat);
    EXPECT_EQ(QStringLiteral("135190000000002"), lido.Evento[0].RetInfEvento.nProt);
    EXPECT_FALSE(lido.Evento[0].signature.SignatureValue.isEmpty());
  }
}

TEST_F(EventosNFe, LoteRecusadoLevantaOMotivoENadaMuda) {
  // The contingency decides the endpoint here: the key still belongs to state 35, but the batch
  // must reach the NFe_SVC-RS_H section.
  nfe.Configuracoes().Geral().FormaEmissao = teSVCRS;
  Evento(teCancelamento).detEvento.nProt = kProtNFe;
  nfe.EventoNFe().Evento[0].InfEvento.detEvento.xJust = kJustCancelamento;
  autoridade.Servidor.AddAnswer(RetEnvEvento(489, QStringLiteral("Rejeicao: CNPJ informado invalido")));
  // A refused batch ends in an exception with the authority's reason as its whole message, unlike
  // a rejected event, which leaves EnviarEvento returning true.
  EXPECT_EQ(QStringLiteral("Rejeicao: CNPJ informado invalido"), MensagemDaFalha([&] { nfe.EnviarEvento(1); }));
  ASSERT_EQ(1u, Pedidos().size());
  EXPECT_TRUE(Pedidos()[0].target.endsWith("/NFe_SVC-RS_H/RecepcaoEvento"));
  const TRetInfEvento& r = nfe.EventoNFe().Evento[0].RetInfEvento;
  // The event keeps its initial values: the 489 belongs to the batch and must not be copied to its
  // events.
  EXPECT_EQ(0, r.cStat);
  EXPECT_TRUE(r.nProt.isEmpty());
  // The folder itself may or may not exist after the refusal; the test only requires that it hold
  // no processed event.
  EXPECT_FALSE(QDir(PastaCancelamento()).exists() &&
               !QDir(PastaCancelamento()).entryList({QStringLiteral("*-procEventoNFe.xml")}).isEmpty());
}

// Two letters of one key: each takes the answer of its own sequence,
// whatever the order of the answers.
TEST_F(EventosNFe, CartasDeCorrecaoPelaSequencia) {
  // This switch is separate from Arquivos().Salvar, which SetUp turns on. This is the test that
  // looks for the request and answer files of the batch.
  nfe.Configuracoes().Geral().Salvar = true;
  CCe(1, QStringLiteral("Endereco do destinatario: Rua B & C, 20"));
  CCe(2, QStringLiteral("Complemento: fundos, sala 3"));
  // The answers come in reverse, sequence 2 rejected and sequence 1 registered. Pairing by
  // position would give the first letter 573 and the second 135, the opposite of what is checked
  // below.
  autoridade.Servidor.AddAnswer(RetEnvEvento(
      128, QStringLiteral("Lote de Evento Processado"),
      RetEvento(kChave55, "110110", 2, 573, QStringLiteral("Rejeicao: Duplicidade de Evento")) +
          RetEvento(kChave55, "110110", 1, 135, QStringLiteral("Evento registrado e vinculado a NF-e"),
                    QStringLiteral("135190000000003"))));
  ASSERT_TRUE(nfe.EnviarEvento(1));
  const auto pedidos = Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  const QString msg = MensagemDoPedido(pedidos[0]);
  EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("envCCe_v1.00.xsd")));
  EXPECT_TRUE(msg.contains(QStringLiteral("<xCondUso>") + CondicaoUsoPadrao() + QStringLiteral("</xCondUso>")));
  const TInfEventoCollectionItem& um = nfe.EventoNFe().Evento[0];
  const TInfEventoCollectionItem& dois = nfe.EventoNFe().Evento[1];
  EXPECT_TRUE(dois.InfEvento.id.endsWith(QStringLiteral("02")));
  EXPECT_EQ(135, um.RetInfEvento.cStat);
  EXPECT_EQ(QStringLiteral("135190000000003"), um.RetInfEvento.nProt);
  EXPECT_FALSE(um.RetInfEvento.XML.isEmpty());
  EXPECT_EQ(573, dois.RetInfEvento.cStat);
  EXPECT_EQ(QStringLiteral("Rejeicao: Duplicidade de Evento"), dois.RetInfEvento.xMotivo);
  EXPECT_TRUE(dois.RetInfEvento.XML.isEmpty());
  // The file is found through NomeArquivo, so this also proves that the name kept in the event is
  // the one really written.
  const QString salvo = LerArquivoXML(um.RetInfEvento.NomeArquivo);
  EXPECT_EQ(QString(), ErrosXmllint(salvo, QStringLiteral("procCCeNFe_v1.00.xsd")));
  // The text kept is the one saved: "&" stays escaped, the document still parses.
  EXPECT_TRUE(salvo.endsWith(um.RetInfEvento.XML)) << um.RetInfEvento.XML.toStdString();
  EXPECT_TRUE(um.RetInfEvento.XML.contains(QStringLiteral("Rua B &amp; C, 20")));
  // Index 1 is right for the first letter: EventoRetorno keeps the order of the answers, in which
  // sequence 1 came second. The processed XML is therefore stored on both sides, in the event sent
  // and in the answer.
  EXPECT_EQ(um.RetInfEvento.XML, nfe.WebServices().EnvEvento().EventoRetorno().retEvento[1].RetInfEvento.XML);
  // The request and the answer of the batch, by its number, in the event folder.
  const QDir eventos(nfe.Configuracoes().Arquivos().GetPathEvento(teCCe, QStringLiteral("12345678000195")));
  EXPECT_TRUE(eventos.exists(QStringLiteral("1-ped-eve.xml"))) << eventos.path().toStdString();
  EXPECT_TRUE(eventos.exists(QStringLiteral("1-eve.xml")));
}

// With the document loaded, an event without author, key or protocol takes
// them from it (no situation query); the correction-letter holder goes as
// letters whatever type its events carry.
TEST_F(EventosNFe, EventoCompletadoPelaNotaECartaDoHolder) {
  // The loaded document is the source for what the event lacks. Its protocol is set by hand
  // because no authority has answered for it.
  NotaFiscal& n = NotaK();
  n.NFe().procNFe.nProt = kProtNFe;
  // Key, CNPJ and protocol are left empty and the sequence is 0. EnviarEvento fills them in the
  // event itself, as the checks through e show, and sequence 0 becomes 1, so the answer must name
  // sequence 1 to be matched.
  TInfEvento& e = Evento(teCancelamento, QString(), 0);
  e.CNPJ.clear();
  e.detEvento.xJust = kJustCancelamento;
  autoridade.Servidor.AddAnswer(RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                                             RetEvento(kChave55, "110111", 1, 135, QStringLiteral("Evento registrado"),
                                                       QStringLiteral("135190000000010"))));
  ASSERT_TRUE(nfe.EnviarEvento(5));
  ASSERT_EQ(1u, Pedidos().size());
  EXPECT_EQ(kChave55, e.chNFe);
  EXPECT_EQ(QStringLiteral("12345678000195"), e.CNPJ);
  EXPECT_EQ(kProtNFe, e.detEvento.nProt);
  EXPECT_EQ(1, e.nSeqEvento);
  EXPECT_EQ(taHomologacao, e.tpAmb);
  EXPECT_EQ(5, nfe.EventoNFe().idLote);
  EXPECT_EQ(135, nfe.EventoNFe().Evento[0].RetInfEvento.cStat);

  // This letter belongs to another holder, not to the batch of nfe. Its type is wrong on purpose
  // and its CNPJ is left out: the first must become teCCe, the second must come from the loaded
  // document.
  TInfEvento& carta = nfe.CartaCorrecao().CCe().Evento.New().InfEvento;
  carta.tpEvento = teCancelamento;
  carta.chNFe = kChave55;
  carta.nSeqEvento = 3;
  // The date is copied before the send, because EnviarCartaCorrecao replaces the contents of
  // EventoNFe and e refers to an event in there.
  carta.dhEvento = e.dhEvento;
  carta.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario: Rua B, 20");
  carta.detEvento.SetxCondUso(QString());
  autoridade.Servidor.AddAnswer(RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                                             RetEvento(kChave55, "110110", 3, 135, QStringLiteral("Evento registrado"),
                                                       QStringLiteral("135190000000011"))));
  ASSERT_TRUE(nfe.EnviarCartaCorrecao(6));
  ASSERT_EQ(2u, Pedidos().size());
  const QString msg = MensagemDoPedido(Pedidos()[1]);
  EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("envCCe_v1.00.xsd")));
  // The batch held the cancellation until now; a count of one shows that the letter took its place
  // and was not added after it.
  ASSERT_EQ(1, nfe.EventoNFe().Evento.Count());
  EXPECT_EQ(teCCe, nfe.EventoNFe().Evento[0].InfEvento.tpEvento);
  EXPECT_EQ(QStringLiteral("12345678000195"), nfe.EventoNFe().Evento[0].InfEvento.CNPJ);
  EXPECT_EQ(QStringLiteral("135190000000011"), nfe.EventoNFe().Evento[0].RetInfEvento.nProt);
}

// A batch of a correction letter and a cancellation: each detail by its own schema.
TEST_F(EventosNFe, CadaDetalhePeloSchemaDoSeuTipo) {
  // Both events have the same key and sequence 1, so only the type tells their answers apart:
  // 110110 must give the letter protocol ...004 and 110111 the cancellation ...005.
  CCe(1);
  TInfEvento& c = Evento(teCancelamento);
  c.detEvento.nProt = kProtNFe;
  c.detEvento.xJust = kJustCancelamento;
  autoridade.Servidor.AddAnswer(RetEnvEvento(
      128, QStringLiteral("Lote de Evento Processado"),
      RetEvento(kChave55, "110110", 1, 135, QStringLiteral("Evento registrado"), QStringLiteral("135190000000004")) +
          RetEvento(kChave55, "110111", 1, 135, QStringLiteral("Evento registrado"), QStringLiteral("135190000000005"))));
  ASSERT_TRUE(nfe.EnviarEvento(1));
  EXPECT_EQ(QStringLiteral("135190000000004"), nfe.EventoNFe().Evento[0].RetInfEvento.nProt);
  EXPECT_EQ(QStringLiteral("135190000000005"), nfe.EventoNFe().Evento[1].RetInfEvento.nProt);

  // A bad letter is refused by the letter's schema even when a cancellation comes last.
  nfe.EventoNFe().Evento.Clear();
  CCe(1, QStringLiteral("Texto curto 14"));
  TInfEvento& c2 = Evento(teCancelamento);
  c2.detEvento.nProt = kProtNFe;
  c2.detEvento.xJust = kJustCancelamento;
  const QString falha = MensagemDaFalha([&] { nfe.EnviarEvento(2); });
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação dos dados do Evento: "))) << falha.toStdString();
  EXPECT_TRUE(falha.contains(QStringLiteral("xCorrecao"))) << falha.toStdString();
  // Still the one request of the first batch: one bad event holds back the whole batch, including
  // the valid cancellation.
  EXPECT_EQ(1u, Pedidos().size());
}

// Runs four batches in one test, switching the configured model on the way. The request count goes
// 1, 2, 2, 3, the third batch being refused before it is sent.
TEST_F(EventosNFe, EnderecoDoEPECEDaManifestacao) {
  // NF-e EPEC: the national environment, with the recipient and vST.
  TInfEvento& e = Evento(teEPECNFe);
  TDetEvento& d = e.detEvento;
  d.cOrgaoAutor = 35;
  d.verAplic = QStringLiteral("Tarv 1.0");
  d.dhEmi = e.dhEvento;
  d.tpNF = tnSaida;
  d.IE = QStringLiteral("110042490114");
  d.dest.UF = QStringLiteral("PR");
  // CNPJCPF holds either document; with 11 digits it must be written as CPF, as the fragment
  // checked below shows.
  d.dest.CNPJCPF = QStringLiteral("12345678909");
  d.vNF = Currency(150);
  d.vICMS = Currency(18);
  d.vST = Currency(2);
  autoridade.Servidor.AddAnswer(RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                                             RetEvento(kChave55, "110140", 1, 136, QStringLiteral("Evento registrado"),
                                                       QStringLiteral("135190000000006"))));
  ASSERT_TRUE(nfe.EnviarEvento(1));
  auto pedidos = Pedidos();
  ASSERT_EQ(1u, pedidos.size());
  // Although the event is an EPEC, the service is RecepcaoEvento of the national section, not the
  // EventoEPEC address that the same section also offers.
  EXPECT_TRUE(pedidos[0].target.endsWith("/NFe_AN_H/RecepcaoEvento")) << pedidos[0].target.toStdString();
  QString msg = MensagemDoPedido(pedidos[0]);
  EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("envEPEC_v1.00.xsd")));
  EXPECT_TRUE(msg.contains(QStringLiteral("<dest><UF>PR</UF><CPF>12345678909</CPF><vNF>150.00</vNF>"
                                          "<vICMS>18.00</vICMS><vST>2.00</vST></dest>")));

  // NFC-e EPEC of São Paulo: its own EPEC service of the state.
  const TDetEvento detalhe = d;
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  // Clear removes the event that e and d refer to. From here on only the copy in detalhe may be
  // used.
  nfe.EventoNFe().Evento.Clear();
  // The key has to be of model 65 and the configuration set to moNFCe; together they describe an
  // NFC-e of São Paulo.
  TInfEvento& n = Evento(teEPECNFe, kChave65);
  n.detEvento = detalhe;
  autoridade.Servidor.AddAnswer(RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                                             RetEvento(kChave65, "110140", 1, 136, QStringLiteral("Evento registrado"),
                                                       QStringLiteral("135190000000007"))));
  ASSERT_TRUE(nfe.EnviarEvento(2));
  pedidos = Pedidos();
  ASSERT_EQ(2u, pedidos.size());
  EXPECT_TRUE(pedidos[1].target.endsWith("/NFCe_SP_H/EventoEPEC")) << pedidos[1].target.toStdString();

  // Without a buyer the NFC-e EPEC schema refuses it: nothing is sent.
  nfe.EventoNFe().Evento.Clear();
  Evento(teEPECNFe, kChave65).detEvento = detalhe;
  // Assigning a new TDestinatario empties all fields of the buyer at once, while the rest of the
  // detail stays valid, so the missing buyer is what the schema refuses.
  nfe.EventoNFe().Evento[0].InfEvento.detEvento.dest = TDestinatario();
  const QString falha = MensagemDaFalha([&] { nfe.EnviarEvento(3); });
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação dos dados do Evento: "))) << falha.toStdString();
  EXPECT_EQ(2u, Pedidos().size());

  // A recipient's manifestation goes to the national environment.
  nfe.Configuracoes().Geral().ModeloDF = moNFe;
  nfe.EventoNFe().Evento.Clear();
  // The event needs no detail beyond its type, and the key starts with 35 like the others, so the
  // national endpoint can only come from the type.
  Evento(teManifDestConfirmacao, kChave55Outra);
  autoridade.Servidor.AddAnswer(RetEnvEvento(128, QStringLiteral("Lote de Evento Processado"),
                                             RetEvento(kChave55Outra, "210200", 1, 135, QStringLiteral("Evento registrado"),
                                                       QStringLiteral("891190000000008"))));
  ASSERT_TRUE(nfe.EnviarEvento(4));
  pedidos = Pedidos();
  ASSERT_EQ(3u, pedidos.size());
  EXPECT_TRUE(pedidos[2].target.endsWith("/NFe_AN_H/RecepcaoEvento")) << pedidos[2].target.toStdString();
  EXPECT_EQ(QString(), ErrosXmllint(MensagemDoPedido(pedidos[2]), QStringLiteral("envConfRecebto_v1.00.xsd")));
}

// The cases run on one fixture and no answer is queued. Each rebuilds the batch to fail at a
// different check, and the last line confirms for all of them that the server received nothing.
TEST_F(EventosNFe, RecusadosSemEnviar) {
  EXPECT_EQ(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"), MensagemDaFalha([&] { nfe.EnviarEvento(1); }));

  // Sequences 1 to 21 make 21 valid letters, one more than the limit of 20, so the size of the
  // batch is the only reason for refusal.
  for (int i = 0; i < 21; ++i) CCe(i + 1);
  EXPECT_EQ(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21"),
            MensagemDaFalha([&] { nfe.EnviarEvento(1); }));

  NotaK();
  nfe.EventoNFe().Evento.Clear();
  // The key gets a dot after its tenth digit, and the message expected shows it without the dot:
  // the key is reduced to digits before it is searched for. With a document loaded, an event for a
  // key that is not in the list is refused.
  Evento(teCancelamento, kChave55Outra.left(10) + QLatin1Char('.') + kChave55Outra.mid(10));
  EXPECT_EQ(QStringLiteral("Não existe NFe com a chave [") + kChave55Outra + QStringLiteral("] carregada"),
            MensagemDaFalha([&] { nfe.EnviarEvento(1); }));
  // The remaining cases run with no document loaded, where the search by key does not apply; the
  // other tests send events that way too.
  nfe.NotasFiscais().Clear();

  nfe.EventoNFe().Evento.Clear();
  // This type has no detail schema, the case in which SchemaDoEvento answers schErro. The batch is
  // refused instead of being sent unchecked.
  Evento(teRegistroCTe);
  EXPECT_EQ(QStringLiteral("Falha na validação da Mensagem do Evento: Schema do Evento não foi definido"),
            MensagemDaFalha([&] { nfe.EnviarEvento(1); }));

  nfe.EventoNFe().Evento.Clear();
  CCe(1, QStringLiteral("Texto curto 14"));
  // The layout asks for at least 15 characters in xCorrecao. The size is asserted so that an edit
  // of the text cannot quietly move it off the limit.
  ASSERT_EQ(14, nfe.EventoNFe().Evento[0].InfEvento.detEvento.xCorrecao.size());
  const QString falha = MensagemDaFalha([&] { nfe.EnviarEvento(1); });
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação dos dados do Evento: "))) << falha.toStdString();
  // The schema's own message must follow the fixed prefix, otherwise the user would not learn
  // which field is wrong.
  EXPECT_GT(falha.size(), QStringLiteral("Falha na validação dos dados do Evento: ").size());

  EXPECT_TRUE(Pedidos().empty());
}

// A situation answer with a cancellation event: its protocol, and the
// document joined with its events saved as "<key>-NFeDFe.xml".
TEST_F(EventosNFe, SituacaoComEventoDeCancelamento) {
  NotaFiscal& n = NotaK();
  // Kept in a variable because the same text is used twice: inside the answer, and at the end as
  // the exact content expected in the saved file. Any reformatting of the event by the program
  // would make that comparison fail.
  const QString evento =
      QStringLiteral("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111") + kChave55 +
      QStringLiteral("01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>12345678000195</CNPJ><chNFe>") + kChave55 +
      QStringLiteral("</chNFe><dhEvento>2019-05-10T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                     "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                     "<descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt><xJust>") + kJustCancelamento +
      QStringLiteral("</xJust></detEvento></infEvento></evento>") +
      RetEvento(kChave55, "110111", 1, 135, QStringLiteral("Evento registrado e vinculado a NF-e"),
                QStringLiteral("135190000000009")) +
      QStringLiteral("</procEventoNFe>");
  autoridade.Servidor.AddAnswer(RetConsSitComProtocolo(101, QStringLiteral("Cancelamento de NF-e homologado"),
                                                       n.NFe().signature.DigestValue, evento));
  ASSERT_TRUE(nfe.Consultar());
  TNFeConsulta& c = nfe.WebServices().Consulta();
  EXPECT_EQ(101, c.cStat);
  // The protocol and the time are those of the cancellation's registration, ...009 at 10:00:05,
  // and not those of the authorization, kProtNFe at 09:00:00, nor the 10:00:00 of the answer
  // itself.
  EXPECT_EQ(QStringLiteral("135190000000009"), c.Protocolo);
  EXPECT_EQ(QDateTime(QDate(2019, 5, 10), QTime(10, 0, 5)), c.DhRecbto);
  ASSERT_EQ(1, c.procEventoNFe().Count());
  const TRetEventoNFe& r = c.procEventoNFe().Items(0).RetEventoNFe;
  EXPECT_EQ(teCancelamento, r.InfEvento.tpEvento);
  EXPECT_EQ(kJustCancelamento, r.InfEvento.detEvento.xJust);
  ASSERT_EQ(1, r.retEvento.Count());
  EXPECT_EQ(135, r.retEvento[0].RetInfEvento.cStat);

  const TNFe& d = n.NFe();
  // The folder is asked for with the current date, not the 2019 date of the document, matching
  // where the query saves the file.
  const QString arquivo = QDir(nfe.Configuracoes().Arquivos().GetPathNFe(QDateTime::currentDateTime(),
                                                                         d.Emit.CNPJCPF, d.Ide.modelo))
                              .filePath(kChave55 + QStringLiteral("-NFeDFe.xml"));
  ASSERT_TRUE(QFileInfo::exists(arquivo)) << arquivo.toStdString();
  EXPECT_FALSE(c.RetNFeDFe.isEmpty());
  const QString salvo = LerArquivoXML(arquivo);
  EXPECT_TRUE(salvo.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\"><NFe ")))
      << salvo.left(200).toStdString();
  // The event appears whole, with its own procEventoNFe of version 1.00, inside an outer
  // procEventoNFe that carries version 4.00.
  EXPECT_TRUE(salvo.endsWith(QStringLiteral("</procNFe><procEventoNFe versao=\"4.00\">") + evento +
                             QStringLiteral("</procEventoNFe></NFeDFe>")))
      << salvo.right(300).toStdString();
}

// With the program's endpoint table and the event schemas, a batch asked
// from layout 4.00 goes to the current service and is written at the
// version of the event layout (1.00), the one its schemas have.
TEST(EventosNFeEnderecos, TabelaDoProgramaNaVersaoDosEventos) {
  // A plain TEST without the fixture: no addresses are put in Params, so the lookup falls on the
  // program's own table. No request is sent, only the address is read.
  TVOZaNFe nfe;
  nfe.Configuracoes().Arquivos().SetPathSchemas(PastaSchemasPublicos());
  struct Caso {
    const char* modelo;
    const char* uf;
    TpcnTipoAmbiente ambiente;
    const char* servico;
    const char* final;
  } casos[] = {
      {"NFe", "SP", taProducao, "RecepcaoEvento", "nferecepcaoevento4.asmx"},
      {"NFe", "AN", taProducao, "RecepcaoEvento", "NFeRecepcaoEvento4.asmx"},
      {"NFe", "AN", taHomologacao, "EventoEPEC", "/RecepcaoEvento/RecepcaoEvento.asmx"},  // as published
      {"NFe", "PR", taProducao, "RecepcaoEvento", "4"},
  };
  for (const Caso& c : casos) {
    // versao goes in as the layout asked for and comes out as the one found, so it is reset to 4
    // in each round; otherwise the 1.00 of the previous case would be the question.
    double versao = 4;
    QString url;
    // The qualified name calls the function of the base class TVOZaDFe directly, even where
    // TVOZaNFe has one of the same name.
    nfe.TVOZaDFe::LerServicoDeParams(QString::fromLatin1(c.modelo), QString::fromLatin1(c.uf), c.ambiente,
                                     QString::fromLatin1(c.servico), versao, url);
    EXPECT_DOUBLE_EQ(1.0, versao) << c.uf << c.servico;
    EXPECT_TRUE(url.contains(QString::fromLatin1(c.final))) << c.uf << " " << url.toStdString();
  }
}

}  // namespace
