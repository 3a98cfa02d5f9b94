#pragma once
// The MDF-e component talking to a loopback TLS server that plays the tax
// authority (the company certificate of the test PKI demanded), its
// endpoints named in an IniServicos file, the project's schema folder, the
// files of the component in a private folder, and the receipt waits
// recorded instead of slept.  What the component and service tests share.
#include "dfe/mdfe/MDFeTeste.h"
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/VOZaMDFeManifestos.h"
#include "dfe/mdfe/VOZaMDFeWebServices.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace mdfeteste {

// The project's schema folder, with its trailing separator.
inline QString PastaSchemasProjeto() {
  return QDir::cleanPath(QDir(testsupport::TestDataDir()).absoluteFilePath(QStringLiteral("../../../data/Schemas"))) +
         QLatin1Char('/');
}

// The published MDF-e schemas, requests and answers included.
inline QString PastaSchemasPublicosMDFe() { return testsupport::TestDataDir() + QStringLiteral("/xsd-mdfe/"); }

// The issuer of the test certificate.
inline const QString kCNPJCertificado = QStringLiteral("12345678000195");

inline QByteArray RespostaSoapMDFe(const QString& Corpo, const QString& Resultado) {
  return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
          "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><" +
          Resultado + " xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/servico\">" + Corpo + "</" + Resultado +
          "></soap:Body></soap:Envelope>")
      .toUtf8();
}

// The message inside the request's mdfeDadosMsg.
inline QString MensagemDoPedidoMDFe(const testsupport::TlsRequest& r) {
  const QString corpo = QString::fromUtf8(r.body);
  const qsizetype i = corpo.indexOf(QStringLiteral("<mdfeDadosMsg "));
  if (i < 0) return QString();
  const qsizetype ini = corpo.indexOf(QLatin1Char('>'), i) + 1;
  return corpo.mid(ini, corpo.indexOf(QStringLiteral("</mdfeDadosMsg>"), ini) - ini);
}

inline QString LerArquivoTeste(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

template <class F>
QString FalhaDe(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
  return QString();
}

// A component that signs with the company certificate of the test PKI,
// knows the test CA, works for PR in homologation and saves nothing.
inline void PrepararComponenteMDFeTeste(TVOZaMDFe& mdfe, const QString& PastaSchemas) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  TConfiguracoesMDFe& c = mdfe.Configuracoes();
  c.Geral().SetSSLLib(libOpenSSL);
  c.Certificados().SetArquivoPFX(pki.Empresa.ArquivoPFX);
  c.Certificados().SetSenha(pki.Senha);
  c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
  c.WebServices().SetUF(QStringLiteral("PR"));
  c.WebServices().Ambiente = taHomologacao;
  c.Arquivos().SetPathSchemas(PastaSchemas);
  c.Arquivos().Salvar = false;
  c.Geral().Salvar = false;
  c.Geral().RetirarAcentos = false;
  c.WebServices().Salvar = false;
  mdfe.SSL().SetArquivoCA(pki.ArquivoCA);
}

// A component of PR in homologation that talks to no one and saves nothing.
class ComponenteMDFeLocal : public FusoDosTestes {
 protected:
  void SetUp() override {
    FusoDosTestes::SetUp();
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.WebServices().SetUF(QStringLiteral("PR"));
    c.WebServices().Ambiente = taHomologacao;
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    c.Arquivos().Salvar = false;
    c.Geral().RetirarAcentos = false;
  }

  TVOZaMDFe mdfe;
};

class ComponenteMDFe : public FusoDosTestes {
 protected:
  void SetUp() override {
    FusoDosTestes::SetUp();
    PrepararComponenteMDFeTeste(mdfe, PastaSchemasProjeto());
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    c.Arquivos().PathMDFe = pasta.filePath(QStringLiteral("mdfe"));
    c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("evento"));
    c.Arquivos().Salvar = true;
    EscreverServicos();
    mdfe.WebServices().Retorno().Aguardar = [this](quint32 ms) { esperas << ms; };
  }

  // Every service of the road's state at the server, in the IniServicos file.
  void EscreverServicos() {
    QStringList linhas{QStringLiteral("[MDFe_PR_H]")};
    for (const char* s : {"MDFeRecepcao", "MDFeRecepcaoSinc", "MDFeRetRecepcao", "MDFeConsultaProtocolo",
                          "MDFeStatusServico", "RecepcaoEvento", "MDFeConsNaoEnc"})
      linhas << QString::fromLatin1(s) + QStringLiteral("_3.00=") + servidor.Url(QStringLiteral("/ws/") + QLatin1String(s));
    linhas << QStringLiteral("MDFeDistDFeInt_1.00=") + servidor.Url(QStringLiteral("/ws/MDFeDistDFeInt"));
    linhas << QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode")
           << QStringLiteral("URL-ConsultaMDFe=https://dfe-portal.svrs.rs.gov.br/MDFE/Consulta")
           << QStringLiteral("[MDFe_PR_P]") << QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode")
           << QStringLiteral("[MDFe_SP_H]") << QStringLiteral("Usar=MDFe_PR_H")
           << QStringLiteral("URL-QRCode=https://qr.exemplo.sp.gov.br/mdfe?origem=1");
    const QString arquivo = pasta.filePath(QStringLiteral("servicos.ini"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(linhas.join(QLatin1Char('\n')).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    mdfe.Configuracoes().Arquivos().SetIniServicos(arquivo);
    mdfe.LerParamsIni();
  }

  // A road manifest of the certificate's issuer, not yet signed.
  Manifesto& Novo() {
    Manifesto& m = mdfe.Manifestos().Add();
    PreencherRodo(m.MDFe());
    m.MDFe().Emit.CNPJCPF = kCNPJCertificado;
    m.MDFe().infRespTec.CNPJ = kCNPJCertificado;
    return m;
  }

  std::vector<testsupport::TlsRequest> Pedidos() const { return servidor.Requests(); }

  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};
  QTemporaryDir pasta;
  TVOZaMDFe mdfe;
  QList<quint32> esperas;
};

}  // namespace mdfeteste
