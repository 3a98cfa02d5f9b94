// The MDF-e emitter over the authority's web services, against the
// loopback TLS server with canned MDF-e answers: the send always
// asynchronous (103, then 104 with protocol 100) and the processed manifest
// stored, the closing's checks and its request with the day's date, the
// cancel's checks, and the situation query that answers 217.
#include "documents/EmissorMDFeTeste.h"
#include "documents/uEmissorVOZaMDFe.h"
#include "documents/uEnviosNFe.h"

#include "dfe/mdfe/RespostasMDFeTeste.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "dfe/mdfe/pmdfeEnvEventoMDFe.h"

#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <gtest/gtest.h>

namespace {

using emissormdfeteste::PastasMDFe;
using mdfeteste::TlsAnswer;

// Each test gets its own server, which hands out queued answers in order. The emitter comes from
// GetInstance, which reuses its object, so tests go through WebServices and Novo to set endpoints
// and manifests afresh.
class EmissorVOZaMDFe : public emissormdfeteste::BancoEmissorMDFe {
 protected:
  // The web-service emitter signing with the test company's certificate,
  // its endpoints at the loopback server.
  TEmissorMDFe& WebServices() {
    const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
    // The settings are written before the factory is called, because GetInstance checks folders
    // and certificate on the way.
    PastasMDFe::Config(connection(), "NFe", "TipoCertificado", QStringLiteral("0"));
    PastasMDFe::Config(connection(), "NFe", "CaminhoCertificado", pki.Empresa.ArquivoPFX);
    PastasMDFe::Config(connection(), "NFe", "SenhaCertificado", QString::fromUtf8(pki.Senha));
    pastas.Preparar(connection(), 0);
    PastasMDFe::Config(connection(), "NFe", "pastaSchemas", QStringLiteral(TARV_SOURCE_DIR "/data/Schemas/"));
    TEmissorMDFe& e = TEmissorMDFeFactory::GetEmissorMDFe(connection(), uEmissorMDFe::toEmissao);
    TVOZaMDFe& mdfe = e.GetVOZaMDFe();
    mdfe.Configuracoes().WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    // The server's certificate comes from the test authority, so the client has to be told to
    // accept that authority.
    mdfe.SSL().SetArquivoCA(pki.ArquivoCA);
    // Replaces the service addresses so that requests stay on the loopback server:
    // MDFeStatusServico_3.00, for one, points to /ws/MDFeStatusServico there.
    QStringList linhas{QStringLiteral("[MDFe_PR_H]")};
    for (const char* s : {"MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsultaProtocolo", "MDFeStatusServico", "RecepcaoEvento"})
      linhas << QString::fromLatin1(s) + QStringLiteral("_3.00=") + servidor.Url(QStringLiteral("/ws/") + QLatin1String(s));
    linhas << QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");
    const QString ini = pastas.Raiz() + QStringLiteral("servicos.ini");
    QFile f(ini);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    f.close();
    mdfe.Configuracoes().Arquivos().SetIniServicos(ini);
    // Reads the file just named, so it comes after the file is closed and its path set.
    mdfe.LerParamsIni();
    // Drops the wait before the receipt is queried, so the test does not sleep.
    mdfe.WebServices().Retorno().Aguardar = [](quint32) {};
    return e;
  }
  // The fixtures' manifest issued by the certificate's company.
  static Manifesto& Novo(TEmissorMDFe& e) {
    TManifestos& lote = e.GetVOZaMDFe().Manifestos();
    // The shared component may still hold an earlier manifest, and the emitter works on index 0.
    lote.Clear();
    Manifesto& m = lote.Add();
    mdfeteste::PreencherRodo(m.MDFe());
    // The same number also names the store folder that the first test looks in.
    m.MDFe().Emit.CNPJCPF = mdfeteste::kCNPJCertificado;
    m.MDFe().infRespTec.CNPJ = mdfeteste::kCNPJCertificado;
    return m;
  }

  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};
};

TEST_F(EmissorVOZaMDFe, TheSendIsAsynchronousAndTheAuthorisedManifestIsStored) {
  TEmissorMDFe& e = WebServices();
  // Setting 0 must have led the factory to this emitter; with another one the rest would prove
  // nothing.
  ASSERT_NE(nullptr, dynamic_cast<TEmissorVOZaMDFe*>(&e));
  // The batch number is checked before the manifests are counted, and neither refusal may reach
  // the server.
  EXPECT_EQ(QString::fromUtf8("Informe o número do lote."), e.Enviar(0, false).Mensage);
  e.GetVOZaMDFe().Manifestos().Clear();
  EXPECT_EQ(QString::fromUtf8("Adicione no mínimo um MDF-e"), e.Enviar(1, false).Mensage);
  EXPECT_TRUE(servidor.Requests().empty());

  Manifesto& m = Novo(e);
  // The second answer is built when its request arrives, from the manifest as generated and signed
  // by then. A protocol made here would describe a manifest not yet finished.
  servidor.AddAnswers({mdfeteste::Recebido(), TlsAnswer::From([&m](const testsupport::TlsRequest&) {
                         return mdfeteste::RetConsReci(104, QStringLiteral("Lote processado"),
                                                       mdfeteste::ProtocoloMDFe(m, 100, QStringLiteral("Autorizado o uso do MDF-e")));
                       })});
  const TReturnBoolean r = e.Enviar(1, false);
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_TRUE(r.Value);
  const auto pedidos = servidor.Requests();
  // Two requests show the asynchronous path: the batch first, then the query by receipt.
  ASSERT_EQ(2u, pedidos.size());
  EXPECT_TRUE(pedidos[0].Header("Content-Type").contains("/wsdl/MDFeRecepcao/mdfeRecepcaoLote\""));
  EXPECT_TRUE(mdfeteste::MensagemDoPedidoMDFe(pedidos[1]).startsWith(QStringLiteral("<consReciMDFe")));

  ASSERT_TRUE(e.GravarXML());
  // The folder's 201906 differs from the closing date expected below, 2026-12-17, so it follows
  // the manifest and not the day of the operation.
  const QString loja = Empresa.Enviadas + mdfeteste::kCNPJCertificado + QStringLiteral("/MDFe/201906/") + m.NumID();
  EXPECT_EQ(loja + "-mdfe.xml", e.ArquivoXMLAtual());
  EXPECT_TRUE(PastasMDFe::Ler(loja + "-mdfe.xml").contains("<mdfeProc")) << PastasMDFe::Ler(loja + "-mdfe.xml").left(300).toStdString();

  // The closing: its checks, then the event with the protocol and today's date.
  EXPECT_EQ(QStringLiteral("Informe o UF de encerramento."), e.EncerrarMDFe(10, 3550308).Mensage);
  EXPECT_EQ(QStringLiteral("Informe a Cidade de encerramento."), e.EncerrarMDFe(35, 1099999).Mensage);
  // The reason is exactly 14 characters long, one short of the minimum.
  EXPECT_EQ(QString::fromUtf8("O motivo para cancelamento da MDFe deve ter no mínimo 15 caracteres."),
            e.CancelarMDFe(QStringLiteral("14 caracteres.")).Mensage);
  // Still two requests: the three refusals above sent nothing.
  EXPECT_EQ(2u, servidor.Requests().size());
  servidor.AddAnswer(mdfeteste::RetEvento(135, m.NumID()));
  const TReturnInteger encerrado = e.EncerrarMDFe(35, 3550308);
  EXPECT_FALSE(encerrado.HasError) << encerrado.Mensage.toStdString();
  EXPECT_EQ(135, encerrado.Value);
  ASSERT_EQ(3u, servidor.Requests().size());
  const QString evento = mdfeteste::MensagemDoPedidoMDFe(servidor.Requests()[2]);
  // The test never sets the protocol itself; EncerrarMDFe takes it from the manifest. 35 and
  // 3550308 are the arguments passed above.
  EXPECT_TRUE(evento.contains(QStringLiteral("<evEncMDFe><descEvento>Encerramento</descEvento><nProt>941190000012345"
                                             "</nProt><dtEnc>2026-12-17</dtEnc><cUF>35</cUF><cMun>3550308</cMun>"
                                             "</evEncMDFe>")))
      << evento.left(900).toStdString();
  // Storing works from the answer the closing left in the component, and the file lands beside the
  // manifest's with its own suffix.
  ASSERT_TRUE(e.GravarEvento(teEncerramento));
  EXPECT_EQ(loja + "-eve-ence.xml", e.ArquivoEventoAtual());
  EXPECT_TRUE(QFileInfo(loja + "-eve-ence.xml").size() > 0);
}

TEST_F(EmissorVOZaMDFe, A217IsNoErrorAndTheDigestCheckIsRestored) {
  TEmissorMDFe& e = WebServices();
  Manifesto& m = Novo(e);
  // No send happens here, so the XML and its key have to be generated before the query.
  m.GerarXML();
  const QString fixture =
      QString::fromUtf8(PastasMDFe::Ler(QStringLiteral(TARV_SOURCE_DIR "/dfe/mdfe/testdata/retConsSitMDFe-217.xml")));
  ASSERT_FALSE(fixture.isEmpty());
  // The declaration is removed because XML allows one only at the very start of a document, and
  // this text goes inside a SOAP envelope.
  servidor.AddAnswer(TlsAnswer::Soap(
      mdfeteste::RespostaSoapMDFe(RemoverDeclaracaoXML(fixture), QStringLiteral("mdfeConsultaMDFResult"))));
  const TReturnBoolean r = e.VerificarMDFe();
  EXPECT_FALSE(r.HasError) << r.Mensage.toStdString();
  EXPECT_FALSE(r.Value);
  // The check is switched off only during the query, so it must be on again here.
  EXPECT_TRUE(e.GetVOZaMDFe().Configuracoes().Geral().ValidarDigest);
}

// A closing whose answer was lost, or a cancel answered as a duplicate
// (631), is taken as the manifest's situation holds it: its protocol, its
// processed event in the store and the reason registered; a duplicate the
// situation does not bear out stays a refusal with its code.
TEST_F(EmissorVOZaMDFe, ALostOrDuplicateEventIsTakenAsTheSituationHoldsIt) {
  const QString fixture = RemoverDeclaracaoXML(
      QString::fromUtf8(PastasMDFe::Ler(QStringLiteral(TARV_SOURCE_DIR "/dfe/mdfe/testdata/retConsSitMDFe-100.xml"))));
  ASSERT_FALSE(fixture.isEmpty());
  const QString chaveFixture = QStringLiteral("41190678393592000146580010000012341102938497");
  const QString motivo = QStringLiteral("Carga devolvida ao remetente pelo cliente");
  // The situation as the authority holds it: the closing, or a cancel of
  // that reason in its place, or neither.
  enum Tem { Encerramento, Cancelamento, Nada };
  const auto situacao = [&](const QString& chave, Tem tem) {
    QString x = fixture;
    // The fixture's key gives way to the manifest's, since EventoNaSefaz passes over events of
    // another key.
    x.replace(chaveFixture, chave);
    if (tem == Cancelamento) {
      // Turns the fixture's closing into a cancel by changing both the event code and its detail.
      // The dot does not match line breaks, so the detail must stand on one line in the fixture.
      x.replace(QStringLiteral("<tpEvento>110112</tpEvento>"), QStringLiteral("<tpEvento>110111</tpEvento>"));
      x.replace(QRegularExpression(QStringLiteral("<evEncMDFe>.*?</evEncMDFe>")),
                QStringLiteral("<evCancMDFe><descEvento>Cancelamento</descEvento><nProt>941190000012345</nProt><xJust>") +
                    motivo + QStringLiteral("</xJust></evCancMDFe>"));
    }
    // The greedy match runs from the first opening tag to the last closing one, leaving no event
    // behind.
    if (tem == Nada) x.replace(QRegularExpression(QStringLiteral("<procEventoMDFe.*</procEventoMDFe>")), QString());
    return TlsAnswer::Soap(mdfeteste::RespostaSoapMDFe(x, QStringLiteral("mdfeConsultaMDFResult")));
  };
  // What the server does with the event and what the situation then holds; registrado is the
  // expected outcome.
  struct Caso {
    const char* nome;
    bool cancelamento;
    bool perdida;  // else answered 631
    Tem tem;
    bool registrado;
  };
  // In the first case the closed connection gives no status and the query finds 135. In the
  // second, 631 leads to the query, which finds the cancel. In the third the query finds no event,
  // so 631 stands.
  for (const Caso& k : {Caso{"closing, answer lost", false, true, Encerramento, true},
                        Caso{"cancel, 631", true, false, Cancelamento, true},
                        Caso{"closing, 631 not borne out", false, false, Nada, false}}) {
    SCOPED_TRACE(k.nome);
    // Two of the cases are closings with the same code and sequence, so a record left from one
    // could be met by another.
    QSqlQuery(connection()).exec(QStringLiteral("DELETE FROM nfe_eventos"));
    connection().commit();
    // An unused answer from an earlier case would be handed out first and shift the order.
    servidor.ClearAnswers();
    TEmissorMDFe& e = WebServices();
    Manifesto& m = Novo(e);
    // Set by hand because nothing is sent here to obtain it. It differs from the event's own
    // protocol, 941190000099001, so the checks below can tell them apart.
    m.MDFe().procMDFe.nProt = QStringLiteral("941190000012345");
    m.GerarXML();
    const QString chave = m.NumID();
    // Order matters: the first answer meets the event, the second the situation query that follows
    // it.
    servidor.AddAnswer(k.perdida ? TlsAnswer::Closed() : mdfeteste::RetEvento(631, chave));
    servidor.AddAnswer(situacao(chave, k.tem));
    // The typed reason differs on purpose from the one in the situation, so the later check shows
    // which of them was kept.
    const TReturnInteger r = k.cancelamento ? e.CancelarMDFe(QStringLiteral("Outro motivo digitado depois"))
                                            : e.EncerrarMDFe(35, 3550308);
    EXPECT_EQ(k.registrado, !r.HasError) << r.Mensage.toStdString();
    const int codigo = k.cancelamento ? kEventoCancelamento : 110112;
    const TEventoNFeRegistrado registro = TEventosNFe(connection()).Evento(chave, codigo, 1);
    if (!k.registrado) {
      // The refusal keeps the authority's code and the record is marked N, against A for an event
      // taken as registered.
      EXPECT_EQ(631, r.Value);
      EXPECT_EQ(QChar(u'N'), registro.Situacao);
      continue;
    }
    EXPECT_EQ(135, r.Value);
    EXPECT_EQ(QChar(u'A'), registro.Situacao);
    EXPECT_EQ(QStringLiteral("941190000099001"), registro.Protocolo);
    if (k.cancelamento) EXPECT_EQ(motivo, e.TextoEventoRegistrado());
    ASSERT_TRUE(e.GravarEvento(k.cancelamento ? teCancelamento : teEncerramento));
    const QString arquivo = QString::fromUtf8(PastasMDFe::Ler(e.ArquivoEventoAtual()));
    // The event request brought back no protocol in these cases, so finding it in the file shows
    // that the stored event came from the situation.
    EXPECT_TRUE(arquivo.contains(QStringLiteral("<nProt>941190000099001</nProt>"))) << arquivo.toStdString();
    EXPECT_TRUE(arquivo.contains(k.cancelamento ? QStringLiteral("<xJust>") + motivo : QStringLiteral("<cMun>3550308")))
        << arquivo.toStdString();
  }
}

}  // namespace
