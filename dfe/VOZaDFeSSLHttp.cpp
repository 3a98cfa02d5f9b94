// VOZaDFeSSL, the HTTPS transport: a SOAP POST through libcurl that verifies
// the server's certificate and host name and presents the loaded company
// certificate as client certificate.  The server is trusted when its chain
// ends at an authority of the system's bundle, at the ICP-Brasil root the
// program carries, or at one of the file the shop names (ArquivoCA).

#include "dfe/VOZaDFeSSL.h"

#include "core/UGetSerial.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

struct TDFeHttpCurl::Configuracao {
  QString ProxyHost, ProxyPort, ProxyUser, ProxyPass;
  QString ArquivoCA, ArquivoCAServidor;
  int TimeOut = 5000;
  qint64 TamanhoMaximoResposta = CTamanhoMaximoRespostaHTTP;
  TSSLType SSLType = LT_all;
  X509* Cert = nullptr;
  EVP_PKEY* Chave = nullptr;
  std::vector<X509*> Cadeia;
  // Authorities trusted beside the system's bundle.
  std::vector<X509*> Confiaveis;
  // Filled by the verification: the issuer of the server's own
  // certificate, and when the chain is refused the issuer of the
  // certificate refused and OpenSSL's reason (for the log).
  QString EmissorServidor, EmissorRecusado, MotivoRecusa;

  ~Configuracao() {
    X509_free(Cert);
    EVP_PKEY_free(Chave);
    for (X509* c : Cadeia) X509_free(c);
    for (X509* c : Confiaveis) X509_free(c);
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

// The settings of the transfer running on this thread, for the
// verification callback (a transfer runs whole on the thread that calls it).
thread_local TDFeHttpCurl::Configuracao* tConfiguracaoEmCurso = nullptr;

// The readable name of a certificate's subject or issuer: its common name,
// else the whole name on one line.
QString NomeCertificado(const X509_NAME* nome) {
  if (!nome) return QString();
  const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
  if (i >= 0) {
    const ASN1_STRING* dado = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char* utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, dado);
    if (n >= 0) {
      const QString cn = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
      OPENSSL_free(utf8);
      if (!cn.trimmed().isEmpty()) return cn.trimmed();
    }
  }
  char linha[512] = {0};
  X509_NAME_oneline(nome, linha, sizeof(linha));
  return QString::fromUtf8(linha);
}

// Verification is OpenSSL's, never relaxed; this only notes who issued the
// server's certificate and the first certificate it refused.
int VerificarServidor(int ok, X509_STORE_CTX* store) {
  TDFeHttpCurl::Configuracao* cfg = tConfiguracaoEmCurso;
  if (cfg && X509_STORE_CTX_get_error_depth(store) == 0 && cfg->EmissorServidor.isEmpty())
    if (X509* c = X509_STORE_CTX_get_current_cert(store)) cfg->EmissorServidor = NomeCertificado(X509_get_issuer_name(c));
  if (!ok && cfg && cfg->EmissorRecusado.isEmpty()) {
    if (X509* c = X509_STORE_CTX_get_current_cert(store)) cfg->EmissorRecusado = NomeCertificado(X509_get_issuer_name(c));
    cfg->MotivoRecusa = QString::fromUtf8(X509_verify_cert_error_string(X509_STORE_CTX_get_error(store)));
  }
  return ok;
}

// Puts the trusted authorities, the company certificate, its key and chain
// into the TLS context.
CURLcode ContextoSSL(CURL*, void* sslctx, void* userptr) {
  auto* cfg = static_cast<TDFeHttpCurl::Configuracao*>(userptr);
  auto* ctx = static_cast<SSL_CTX*>(sslctx);
  if (X509_STORE* loja = SSL_CTX_get_cert_store(ctx))
    for (X509* c : cfg->Confiaveis) X509_STORE_add_cert(loja, c);  // one already there is no error
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, VerificarServidor);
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

// The certificates of a PEM text (one or many) or of one DER certificate.
std::vector<X509*> LerCertificados(const QByteArray& dados) {
  std::vector<X509*> lidos;
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(dados.constData(), int(dados.size())), BIO_free);
  while (X509* c = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)) lidos.push_back(c);
  if (lidos.empty()) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    if (X509* c = d2i_X509(nullptr, &p, long(dados.size()))) lidos.push_back(c);
  }
  return lidos;
}

// A file of authorities is a few certificates; a bundle of every authority
// of a system is under a megabyte.
constexpr qint64 kTamanhoMaximoArquivoCA = 4 * 1024 * 1024;

}  // namespace

QByteArray TDFeSSL::RaizICPBrasil() {
  QFile raiz(QStringLiteral(":/dfe/servicos/ICP-Brasilv10.crt"));
  return raiz.open(QIODevice::ReadOnly) ? raiz.readAll() : QByteArray();
}

std::vector<QByteArray> TDFeHttpCurl::AutoridadesConfiaveis(const QString& ArquivoCA,
                                                            const QString& ArquivoCAServidor) {
  std::vector<QByteArray> der;
  auto juntar = [&der](const std::vector<X509*>& certificados) {
    for (X509* c : certificados) {
      unsigned char* p = nullptr;
      const int n = i2d_X509(c, &p);
      if (n > 0) der.emplace_back(reinterpret_cast<const char*>(p), n);
      OPENSSL_free(p);
      X509_free(c);
    }
  };
  juntar(LerCertificados(TDFeSSL::RaizICPBrasil()));
  for (const QString& nome : {ArquivoCA, ArquivoCAServidor}) {
    if (nome.isEmpty() || QFileInfo(nome).isDir()) continue;
    const QFileInfo info(nome);
    QFile arquivo(nome);
    if (!info.isFile() || info.size() > kTamanhoMaximoArquivoCA || !arquivo.open(QIODevice::ReadOnly))
      throw EVOZaDFeException(QStringLiteral("O arquivo da autoridade certificadora \"%1\" não pôde ser lido. Confira o "
                                             "arquivo informado nas configurações da NF-e.")
                                  .arg(nome));
    const std::vector<X509*> lidos = LerCertificados(arquivo.read(kTamanhoMaximoArquivoCA));
    if (lidos.empty())
      throw EVOZaDFeException(QStringLiteral("O arquivo \"%1\" não contém certificado de autoridade certificadora "
                                             "(PEM ou DER). Confira o arquivo informado nas configurações da NF-e.")
                                  .arg(nome));
    juntar(lidos);
  }
  return der;
}

TDFeHttpCurl::TDFeHttpCurl(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}
TDFeHttpCurl::~TDFeHttpCurl() = default;

void TDFeHttpCurl::ConfigurarHTTP() {
  // A facade given up stays given up: its abort, made while this is read,
  // is never undone here.
  abortar_ = false;
  if (FpDFeSSL.Abortado()) abortar_ = true;
  auto cfg = std::make_unique<Configuracao>();
  cfg->ProxyHost = FpDFeSSL.ProxyHost();
  cfg->ProxyPort = FpDFeSSL.ProxyPort();
  cfg->ProxyUser = FpDFeSSL.ProxyUser();
  cfg->ProxyPass = FpDFeSSL.ProxyPass();
  cfg->ArquivoCA = FpDFeSSL.ArquivoCA();
  cfg->ArquivoCAServidor = FpDFeSSL.ArquivoCAServidor();
  cfg->TimeOut = FpDFeSSL.TimeOut();
  cfg->TamanhoMaximoResposta = FpDFeSSL.TamanhoMaximoResposta();
  cfg->SSLType = FpDFeSSL.SSLType();
  for (const QByteArray& der : AutoridadesConfiaveis(cfg->ArquivoCA, cfg->ArquivoCAServidor)) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    if (X509* c = d2i_X509(nullptr, &p, long(der.size()))) cfg->Confiaveis.push_back(c);
  }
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
  // The system's bundle stays; a folder of authorities is added to it, a
  // file's certificates go into the context with the ICP-Brasil root.
  const QString pasta = QFileInfo(cfg->ArquivoCAServidor).isDir() ? cfg->ArquivoCAServidor : cfg->ArquivoCA;
  const QByteArray ca = QFile::encodeName(pasta);
  if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) curl_easy_setopt(c, CURLOPT_CAPATH, ca.constData());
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

  tConfiguracaoEmCurso = cfg.get();
  const CURLcode rc = curl_easy_perform(c);
  tConfiguracaoEmCurso = nullptr;
  long codigo = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
  resultCode_ = int(codigo);
  internalError_ = int(rc);
  // A server that took the connection and never finished the TLS hello
  // (a time-out, a line cut during the handshake) received nothing of the
  // request: that is a failed TLS session, not a lost answer.
  curl_off_t sessao = 0;
  if (rc != CURLE_OK && rc != CURLE_PEER_FAILED_VERIFICATION && !limitado.excedeu &&
      curl_easy_getinfo(c, CURLINFO_APPCONNECT_TIME_T, &sessao) == CURLE_OK && sessao == 0 && codigo == 0 &&
      rc != CURLE_ABORTED_BY_CALLBACK) {
    GravarLogErro(QStringLiteral("HTTPS: sem sessão TLS com %1: %2 (código %3)")
                      .arg(URLParaExibir(AURL), QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc)))
                      .arg(int(rc)));
    internalError_ = int(CURLE_SSL_CONNECT_ERROR);
  }
  if (limitado.excedeu)
    throw EVOZaDFeException(QStringLiteral("A resposta de %1 excede o limite de %2; a transferência foi interrompida.")
                                .arg(URLParaExibir(AURL), DescricaoTamanho(cfg->TamanhoMaximoResposta)));
  if (rc == CURLE_PEER_FAILED_VERIFICATION) {
    const QString host = QUrl(AURL).host();
    QString emissor = cfg->EmissorRecusado.isEmpty() ? cfg->EmissorServidor : cfg->EmissorRecusado;
    if (emissor.isEmpty()) emissor = QStringLiteral("emissor desconhecido");
    GravarLogErro(QStringLiteral("HTTPS: servidor %1 recusado (emitido por %2): %3 / %4")
                      .arg(host, emissor, cfg->MotivoRecusa, QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc))));
    throw EVOZaDFeException(
        QStringLiteral("Não foi possível confirmar a identidade do servidor %1 (emitido por %2). Confira a data e a hora "
                       "deste computador; se o servidor usa uma autoridade certificadora que o programa não conhece, "
                       "informe o arquivo dela (.crt ou .pem) nas configurações da NF-e, em \"Arquivo da autoridade "
                       "certificadora\". Nada foi enviado.")
            .arg(host, emissor));
  }
  if (rc != CURLE_OK) {
    QString detalhe = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
    if (rc == CURLE_ABORTED_BY_CALLBACK) detalhe = QStringLiteral("envio interrompido");
    // No connection to the server, or no TLS session with it: the request never left.
    const bool nadaEnviado = rc == CURLE_COULDNT_RESOLVE_PROXY || rc == CURLE_COULDNT_RESOLVE_HOST ||
                             rc == CURLE_COULDNT_CONNECT || rc == CURLE_SSL_CONNECT_ERROR ||
                             rc == CURLE_SSL_CERTPROBLEM || internalError_ == int(CURLE_SSL_CONNECT_ERROR);
    throw EVOZaDFeException(QStringLiteral("Erro ao enviar para %1: %2 (código %3)%4")
                                .arg(URLParaExibir(AURL), detalhe)
                                .arg(int(rc))
                                .arg(nadaEnviado ? QStringLiteral(". Não houve conexão com o servidor: nada foi enviado.")
                                                 : QString()));
  }
  return QString::fromUtf8(resposta);
}
