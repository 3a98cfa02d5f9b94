// VOZaDFeSSL, the HTTPS transport: a SOAP POST through libcurl that verifies
// the server's certificate and host name and presents the loaded company
// certificate as client certificate.

#include "dfe/VOZaDFeSSL.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

struct TDFeHttpCurl::Configuracao {
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  QString ArquivoCA;
  int TimeOut = 5000;
  qint64 TamanhoMaximoResposta = CTamanhoMaximoRespostaHTTP;
  TSSLType SSLType = LT_all;
  X509* Cert = nullptr;
  EVP_PKEY* Chave = nullptr;
  std::vector<X509*> Cadeia;

  ~Configuracao() {
    X509_free(Cert);
    EVP_PKEY_free(Chave);
    for (X509* c : Cadeia) X509_free(c);
  }
};

namespace {

void IniciarCurl() {
  static const bool iniciado = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)iniciado;
}

int Progresso(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(clientp)->load() ? 1 : 0;
}

// Puts the company certificate, its key and chain into the TLS context.
CURLcode ContextoSSL(CURL*, void* sslctx, void* userptr) {
  auto* cfg = static_cast<TDFeHttpCurl::Configuracao*>(userptr);
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  if (!cfg->Cert || !cfg->Chave) return CURLE_OK;
  if (SSL_CTX_use_certificate(ctx, cfg->Cert) != 1 || SSL_CTX_use_PrivateKey(ctx, cfg->Chave) != 1)
    return CURLE_SSL_CERTPROBLEM;
  for (X509* c : cfg->Cadeia) SSL_CTX_add1_chain_cert(ctx, c);
  return CURLE_OK;
}

// The address as an error shows it: no user information, no query.
QString URLParaExibir(const QString& url) {
  return QUrl(url).adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
}

}  // namespace

TDFeHttpCurl::TDFeHttpCurl(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}
TDFeHttpCurl::~TDFeHttpCurl() = default;

void TDFeHttpCurl::ConfigurarHTTP() {
  abortar_ = false;
  auto cfg = std::make_unique<Configuracao>();
  cfg->ProxyHost = FpDFeSSL.ProxyHost();
  cfg->ProxyPort = FpDFeSSL.ProxyPort();
  cfg->ProxyUser = FpDFeSSL.ProxyUser();
  cfg->ProxyPass = FpDFeSSL.ProxyPass();
  cfg->ArquivoCA = FpDFeSSL.ArquivoCA();
  cfg->TimeOut = FpDFeSSL.TimeOut();
  cfg->TamanhoMaximoResposta = FpDFeSSL.TamanhoMaximoResposta();
  cfg->SSLType = FpDFeSSL.SSLType();
  if (FpDFeSSL.UseCertificateHTTP()) {
    const TDFeSSLCryptClass& crypt = FpDFeSSL.SSLCryptClass();
    if (X509* c = crypt.Certificado()) {
      X509_up_ref(c);
      cfg->Cert = c;
    }
    if (EVP_PKEY* k = crypt.ChavePrivada()) {
      EVP_PKEY_up_ref(k);
      cfg->Chave = k;
    }
    for (X509* c : crypt.CadeiaCertificados()) {
      X509_up_ref(c);
      cfg->Cadeia.push_back(c);
    }
  }
  config_ = std::move(cfg);
}

QString TDFeHttpCurl::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                             const QString& AMimeType) {
  IniciarCurl();
  // A send thread takes the settings beforehand; a direct send takes them now.
  if (!config_) ConfigurarHTTP();
  std::unique_ptr<Configuracao> cfg = std::move(config_);
  resultCode_ = 0;
  internalError_ = 0;

  long versao = CURL_SSLVERSION_DEFAULT;
  switch (cfg->SSLType) {
    case LT_all: versao = CURL_SSLVERSION_DEFAULT; break;
    case LT_TLSv1: versao = CURL_SSLVERSION_TLSv1_0; break;
    case LT_TLSv1_1: versao = CURL_SSLVERSION_TLSv1_1; break;
    case LT_TLSv1_2: versao = CURL_SSLVERSION_TLSv1_2; break;
    default:
      throw EVOZaDFeException(QStringLiteral("Versão de SSL/TLS não suportada para o envio: use TLS 1.0 ou superior."));
  }

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw EVOZaDFeException(QStringLiteral("Não foi possível iniciar o cliente HTTPS."));
  CURL* c = curl.get();
  const QByteArray url = AURL.toUtf8();
  const QByteArray corpo = ConteudoXML.toUtf8();
  QByteArray resposta;
  char erro[CURL_ERROR_SIZE] = {0};

  // SOAP 1.2: the action travels as the "action" parameter of the content
  // type (none when empty); nothing of it may end the header line.
  QByteArray tipo = AMimeType.toUtf8();
  if (!ASoapAction.isEmpty()) {
    const QByteArray acao = ASoapAction.toUtf8();
    if (acao.contains('\r') || acao.contains('\n') || acao.contains('"'))
      throw EVOZaDFeException(QStringLiteral("Ação SOAP inválida: contém aspas ou quebra de linha."));
    tipo += "; action=\"" + acao + '"';
  }
  if (tipo.contains('\r') || tipo.contains('\n'))
    throw EVOZaDFeException(QStringLiteral("Tipo de conteúdo inválido: contém quebra de linha."));
  curl_slist* cabecalhos = nullptr;
  cabecalhos = curl_slist_append(cabecalhos, ("Content-Type: " + tipo).constData());
  cabecalhos = curl_slist_append(cabecalhos, "Expect:");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(cabecalhos, curl_slist_free_all);

  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, corpo.constData());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(corpo.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos);
  // The same cap as every other answer the program takes from a server.
  TCorpoLimitado limitado{&resposta, cfg->TamanhoMaximoResposta};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TCorpoLimitado::Gravar);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &limitado);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progresso);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &abortar_);
  if (cfg->TimeOut > 0) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(cfg->TimeOut));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(cfg->TimeOut));
  }
  // The server is always verified: its certificate chain and its host name.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_SSLVERSION, versao);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  const QByteArray ca = cfg->ArquivoCA.toLocal8Bit();
  if (!cfg->ArquivoCA.isEmpty()) {
    if (QFileInfo(cfg->ArquivoCA).isDir())
      curl_easy_setopt(c, CURLOPT_CAPATH, ca.constData());
    else
      curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
  }
  curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, ContextoSSL);
  curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, cfg.get());
  const QByteArray proxy = (cfg->ProxyHost + (cfg->ProxyPort.isEmpty() ? QString() : QLatin1Char(':') + cfg->ProxyPort)).toUtf8();
  const QByteArray proxyUser = cfg->ProxyUser.toUtf8();
  const QByteArray proxyPass = cfg->ProxyPass.toUtf8();
  if (!cfg->ProxyHost.isEmpty()) {
    curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
    if (!cfg->ProxyUser.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    }
  }

  const CURLcode rc = curl_easy_perform(c);
  long codigo = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
  resultCode_ = int(codigo);
  internalError_ = int(rc);
  if (limitado.excedeu)
    throw EVOZaDFeException(QStringLiteral("A resposta de %1 excede o limite de %2; a transferência foi interrompida.")
                                .arg(URLParaExibir(AURL), DescricaoTamanho(cfg->TamanhoMaximoResposta)));
  if (rc != CURLE_OK) {
    QString detalhe = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
    if (rc == CURLE_ABORTED_BY_CALLBACK) detalhe = QStringLiteral("envio interrompido");
    throw EVOZaDFeException(QStringLiteral("Erro ao enviar para %1: %2 (código %3)")
                                .arg(URLParaExibir(AURL), detalhe)
                                .arg(int(rc)));
  }
  return QString::fromUtf8(resposta);
}
