#pragma once
// The NF-e component talking to a loopback TLS server that plays the tax
// authority: the server demands the company certificate of the test PKI,
// every endpoint of the states used here (SP, PR, the national
// environment AN and the SVC contingencies) points at it, and the answers a
// test scripts (TlsServer::AddAnswer) come back in turn.  What the web-service
// tests of the component share: the server, the endpoints, the SOAP answer
// envelope, the message body of a request and the public-schema check.
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "testsupport/Xmllint.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <memory>

// The published NF-e 4.00 schemas, requests included: the copy in
// testdata/xsd-nfe (TARV_XSD_NFE names another folder).  The program's own
// folder (data/Schemas, the one Validar reads) holds byte-equal copies of the
// document schemas only: a request schema there would also set the version of
// its service.
inline QString PastaSchemasPublicos() {
  QString pasta = qEnvironmentVariable("TARV_XSD_NFE");
  if (pasta.isEmpty()) pasta = qEnvironmentVariable("TARV_TESTDATA") + QStringLiteral("/xsd-nfe");
  return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

// Every service of the sections below at the server (path: the service name).
inline QStringList EnderecosNFeTeste(const testsupport::TlsServer& s) {
  static const char* const kSecoes[] = {"NFe_SP_H", "NFCe_SP_H", "NFe_PR_H", "NFCe_PR_H", "NFe_AN_H",
                                        "NFe_SVC-AN_H", "NFe_SVC-RS_H", "NFe_SP_P", "NFe_PR_P", "NFCe_PR_P"};
  static const char* const kServicos[] = {
      "NfeStatusServico_4.00", "NfeAutorizacao_4.00", "NFeRetAutorizacao_4.00", "NfeConsultaProtocolo_4.00",
      "RecepcaoEvento_4.00", "EventoEPEC_4.00", "NfeInutilizacao_4.00", "NfeConsultaCadastro_4.00",
      "AdministrarCSCNFCe_1.00", "NFeDistribuicaoDFe_1.00", "NfeStatusServico_3.10", "NfeAutorizacao_3.10",
      "NFeRetAutorizacao_3.10", "NfeConsultaProtocolo_3.10"};
  QStringList linhas;
  for (const char* secao : kSecoes) {
    linhas << QLatin1Char('[') + QString::fromLatin1(secao) + QLatin1Char(']');
    for (const char* servico : kServicos) {
      const QString nome = QString::fromLatin1(servico);
      linhas << nome + QLatin1Char('=') + s.Url(QStringLiteral("/ws/") + nome.section(QLatin1Char('_'), 0, 0));
    }
    // The NFC-e's QR-code and consultation addresses (texts of the document, not services).
    for (const char* v : {"1.00", "2.00"}) {
      linhas << QStringLiteral("URL-QRCode_") + QString::fromLatin1(v) + QStringLiteral("=http://www.fazenda.pr.gov.br/nfce/qrcode");
      linhas << QStringLiteral("URL-ConsultaNFCe_") + QString::fromLatin1(v) +
                    QStringLiteral("=http://www.fazenda.pr.gov.br/nfce/consulta");
    }
  }
  return linhas;
}

// The authority's SOAP 1.2 answer: Corpo inside the result element.
inline QByteArray RespostaSoapNFe(const QString& Corpo, const QString& Resultado = QStringLiteral("nfeResultMsg")) {
  return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
          Resultado + " xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/servico\">" + Corpo + "</" + Resultado +
          "></soap:Body></soap:Envelope>")
      .toUtf8();
}

// The message inside the request's body element (nfeDadosMsg or nfeDadosMsgZip).
inline QString MensagemDoPedido(const testsupport::TlsRequest& r) {
  const QString corpo = QString::fromUtf8(r.body);
  for (const QString elemento : {QStringLiteral("nfeDadosMsg"), QStringLiteral("nfeDadosMsgZip")}) {
    const qsizetype i = corpo.indexOf(QLatin1Char('<') + elemento + QLatin1Char(' '));
    if (i < 0) continue;
    const qsizetype ini = corpo.indexOf(QLatin1Char('>'), i) + 1;
    const qsizetype fim = corpo.indexOf(QStringLiteral("</") + elemento + QLatin1Char('>'), ini);
    return corpo.mid(ini, fim - ini);
  }
  return QString();
}

// xmllint --nonet --schema over the text with the published schema (by
// default the folder of the published NF-e schemas).
inline QString ErrosXmllint(const QString& Xml, const QString& Schema, const QString& Pasta = PastaSchemasPublicos()) {
  return testsupport::ErrosXmllint(Xml, Schema, Pasta);
}

// A loopback authority and a component that signs with the test PKI and
// knows the server's authority, with every endpoint at the server.
struct AutoridadeNFeTeste {
  testsupport::TlsServer Servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};

  void Preparar(TVOZaNFe& nfe) const {
    PrepararComponenteTeste(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.WebServices().Params = EnderecosNFeTeste(Servidor);
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().Ambiente = taHomologacao;
    c.Geral().Salvar = false;
    c.WebServices().Salvar = false;
    nfe.LerParamsIni();
  }
};
