#pragma once
// A TVOZaNFe that signs with the company certificate of the test PKI,
// checks against the project's schemas, finds zones by the state table
// and saves nothing: what the tests of the component and its documents share.
#include "dfe/nfe/VOZaNFe.h"
#include "testsupport/Golden.h"
#include "testsupport/TestPki.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>

// The project's schema folder, with its trailing separator.
inline QString PastaSchemasNFeTeste() {
  return QDir::cleanPath(QDir(testsupport::TestDataDir()).absoluteFilePath(QStringLiteral("../../../data/Schemas"))) +
         QLatin1Char('/');
}

inline void PrepararComponenteTeste(TVOZaNFe& nfe) {
  const testsupport::TestPki& pki = testsupport::TestPki::Instancia();
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.Geral().SetSSLLib(libOpenSSL);
  c.Certificados().SetArquivoPFX(pki.Empresa.ArquivoPFX);
  c.Certificados().SetSenha(pki.Senha);
  c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
  c.Arquivos().SetPathSchemas(PastaSchemasNFeTeste());
  c.Arquivos().Salvar = false;
  c.Geral().RetirarAcentos = false;
  nfe.SSL().SetArquivoCA(pki.ArquivoCA);
}

// The message of the exception a call raises; empty when it raises none.
template <class F>
QString MensagemDaFalha(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return MensagemDe(e);
  }
  return QString();
}
