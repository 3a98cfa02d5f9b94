/*
 * Loads certificates with OpenSSL, computes and checks digests and signatures, and hands XML
 * signing and HTTP sending to interchangeable providers. TDFeSSL holds the settings and one
 * provider of each kind; the providers keep a reference back to it, through which TDFeOpenSSL
 * reads the PFX and password. Until a library is chosen, base classes stand in, and most of their
 * operations raise. The certificate is read on first need, and a change of file, data, serial
 * number or password unloads it, so that the next use reads the new one. In thread mode a send
 * runs on its own transport and shares its result through a TDFeSendThread.
 */
#include "dfe/VOZaDFeSSL.h"

#include "dfe/VOZaDFeUtil.h"
#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>
#include <QtCore/QUrl>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <chrono>
#include <thread>

// ---------------------------------------------------------------------------
// Certificate data

void TDadosCertificado::SetSubjectName(const QString& v) {
  // The derived fields depend on this text alone, so an unchanged name needs no new parsing. From
  // "CN=LOJA LTDA:" followed by 14 digits and ",OU=X" come RazaoSocial "LOJA LTDA" and the digits
  // as CNPJ.
  if (v == subjectName_) return;
  subjectName_ = v;
  RazaoSocial.clear();
  CNPJ.clear();
  const qsizetype cn = v.indexOf(QLatin1String("CN="));
  if (cn < 0) return;
  const QString resto = v.mid(cn + 3);
  qsizetype fim = resto.indexOf(QLatin1Char(':'));
  const qsizetype virgula = resto.indexOf(QLatin1Char(','));
  // A colon counts only inside the CN itself: in "CN=LOJA,O=A:B" the comma comes first, so the
  // name ends there and no number is read.
  const bool temDoisPontos = fim >= 0 && (virgula < 0 || fim < virgula);
  // With neither colon nor comma this is -1, and the whole rest becomes the name.
  if (!temDoisPontos) fim = virgula;
  RazaoSocial = fim >= 0 ? resto.left(fim) : resto;
  if (temDoisPontos) {
    const QString digitos = SomenteNumeros(resto.mid(fim + 1, 14));
    // Both validators return an empty text for a good number. A person's 11-digit CPF is accepted
    // too, so the CNPJ field may hold either kind.
    if (ValidarCNPJ(digitos).isEmpty() || ValidarCPF(digitos).isEmpty()) CNPJ = digitos;
  }
}

void TDadosCertificado::SetIssuerName(const QString& v) {
  if (v == issuerName_) return;
  issuerName_ = v;
  Certificadora.clear();
  const qsizetype cn = v.indexOf(QLatin1String("CN="));
  if (cn < 0) return;
  const QString resto = v.mid(cn + 3);
  qsizetype fim = resto.indexOf(QLatin1String("RFB"));
  const qsizetype virgula = resto.indexOf(QLatin1Char(','));
  // An "RFB" beyond the comma belongs to another part of the name and is ignored. "CN=AC EXEMPLO
  // RFB v5,OU=X" gives "AC EXEMPLO".
  if (fim < 0 || (virgula >= 0 && virgula < fim)) fim = virgula;
  Certificadora = (fim >= 0 ? resto.left(fim) : resto).trimmed();
}

void TDadosCertificado::Clear() {
  ThumbPrint.clear();
  Certificadora.clear();
  CNPJ.clear();
  DataVenc = QDateTime();
  DataInicio = QDateTime();
  NumeroSerie.clear();
  RazaoSocial.clear();
  Tipo = tpcDesconhecido;
  DERBase64.clear();
  subjectName_.clear();
  issuerName_.clear();
}

TDadosCertificado& TListaCertificados::New() {
  itens_.push_back(std::make_unique<TDadosCertificado>());
  // The list owns the item through its own pointer, so the reference stays good when more items
  // are added, until the item is removed or the list cleared.
  return *itens_.back();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> Item) { itens_.push_back(std::move(Item)); }

// ---------------------------------------------------------------------------
// OpenSSL helpers

namespace {

// Gives null for a digest that OpenSSL does not offer. Callers go through MdObrigatorio, which
// turns the null into an exception that names the digest. The result belongs to OpenSSL and must
// not be freed.
const EVP_MD* Md(TSSLDgst d) {
  switch (d) {
    case dgstMD2: return EVP_get_digestbyname("MD2");
    case dgstMD4: return EVP_get_digestbyname("MD4");
    case dgstMD5: return EVP_md5();
    case dgstRMD160: return EVP_get_digestbyname("RIPEMD160");
    case dgstSHA: return nullptr;  // SHA-0 is not offered by OpenSSL 3
    case dgstSHA1: return EVP_sha1();
    case dgstSHA256: return EVP_sha256();
    case dgstSHA512: return EVP_sha512();
  }
  return nullptr;
}

QString NomeDigest(TSSLDgst d) {
  // Indexed by the enum value, so the order of the names must follow TSSLDgst.
  static const char* nomes[] = {"MD2", "MD4", "MD5", "RMD160", "SHA", "SHA1", "SHA256", "SHA512"};
  return QString::fromLatin1(nomes[int(d)]);
}

const EVP_MD* MdObrigatorio(TSSLDgst d) {
  const EVP_MD* md = Md(d);
  if (!md) throw EVOZaDFeException(QStringLiteral("Digest \"%1\" não suportado").arg(NomeDigest(d)));
  return md;
}

QString ErroOpenSSL() {
  // Takes the oldest entry of the thread's error queue and drops the rest, so that a later failure
  // does not report a stale cause. Empty when OpenSSL recorded nothing.
  const unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (e == 0) return QString();
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return QString::fromLatin1(buf);
}

QByteArray Digest(const QByteArray& dados, TSSLDgst d) {
  const EVP_MD* md = MdObrigatorio(d);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_Digest(dados.constData(), size_t(dados.size()), out, &n, md, nullptr) != 1)
    throw EVOZaDFeException(QStringLiteral("Erro ao calcular o digest: ") + ErroOpenSSL());
  return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

QByteArray Assinatura(const QByteArray& dados, TSSLDgst d, EVP_PKEY* chave) {
  // A certificate loaded from its public part alone ends up here, because it has no private key.
  if (!chave) throw EVOZaDFeExceptionNoPrivateKey();
  const EVP_MD* md = MdObrigatorio(d);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t n = 0;
  // The first EVP_DigestSign has no output buffer and just reports the largest size of the
  // signature; the second one signs.
  if (EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chave) != 1 ||
      EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(dados.constData()),
                     size_t(dados.size())) != 1)
    throw EVOZaDFeException(QStringLiteral("Erro ao assinar: ") + ErroOpenSSL());
  QByteArray sig(int(n), '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &n,
                     reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size())) != 1)
    throw EVOZaDFeException(QStringLiteral("Erro ao assinar: ") + ErroOpenSSL());
  // The real signature may be shorter than the size first reported, so the buffer is cut to what
  // was written.
  sig.resize(int(n));
  return sig;
}

bool VerificarAssinaturaRSA(const QByteArray& dados, const QByteArray& sig, TSSLDgst d, X509* cert) {
  // A missing certificate or public key counts as "not verified" and gives false, but an
  // unsupported digest still raises through MdObrigatorio.
  if (!cert) return false;
  EVP_PKEY* pub = X509_get0_pubkey(cert);
  if (!pub) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  const bool ok = EVP_DigestVerifyInit(ctx.get(), nullptr, MdObrigatorio(d), nullptr, pub) == 1 &&
                  EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()),
                                   size_t(sig.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
                                   size_t(dados.size())) == 1;
  // A failed check leaves entries in the error queue, which ErroOpenSSL would otherwise report for
  // some later, unrelated failure.
  ERR_clear_error();
  return ok;
}

QString NomeX509(const X509_NAME* nome) {
  BIO* bio = BIO_new(BIO_s_mem());
  // Prints short field names, last part first and parted by bare commas, as in
  // "CN=LOJA,OU=X,C=BR". SetSubjectName and SetIssuerName search for exactly this "CN=" and comma
  // form, so the flags and those parsers must change together.
  X509_NAME_print_ex(bio, nome, 0, (XN_FLAG_SEP_COMMA_PLUS | XN_FLAG_DN_REV | XN_FLAG_FN_SN) | ASN1_STRFLGS_UTF8_CONVERT);
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio, &p);
  // The memory belongs to the BIO and has no closing NUL, so it is copied by length before the BIO
  // is freed.
  const QString r = QString::fromUtf8(p, int(n));
  BIO_free(bio);
  return r;
}

QByteArray DER(X509* cert) {
  unsigned char* buf = nullptr;
  // Given a null buffer, i2d_X509 allocates one itself, which has to go back through OPENSSL_free.
  const int n = i2d_X509(cert, &buf);
  if (n <= 0) return QByteArray();
  QByteArray r(reinterpret_cast<const char*>(buf), n);
  OPENSSL_free(buf);
  return r;
}

void CarregarProviderLegado() {
  // Older PFX files use RC2/3DES, offered by OpenSSL 3 only in its legacy provider.
  static const bool carregado = [] {
    OSSL_PROVIDER_load(nullptr, "legacy");
    // Loading a provider by hand turns off OpenSSL's automatic loading of the default one, so it
    // must be named as well or the ordinary algorithms would be gone.
    OSSL_PROVIDER_load(nullptr, "default");
    // The legacy provider may not be installed; that is no failure here, and its error must not
    // linger in the queue.
    ERR_clear_error();
    return true;
  }();
  (void)carregado;
}

// Accepts a hash given as binary, upper/lower hexadecimal or base64.
bool HashConfere(const QByteArray& calculado, const QByteArray& informado) {
  if (calculado == informado) return true;
  // The three forms are tried in turn because the content does not tell them apart: a hexadecimal
  // text is also made of valid base64 characters.
  const QByteArray t = informado.trimmed();
  if (calculado.toHex().compare(t, Qt::CaseInsensitive) == 0) return true;
  return QByteArray::fromBase64(t) == calculado;
}

}  // namespace

// ---------------------------------------------------------------------------
// Provider bases

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}
TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

void TDFeSSLCryptClass::NaoSuportado(const QString& Operacao) const {
  // Does not return, which is why the functions below that end in this call have no return
  // statement of their own.
  throw EVOZaDFeException(QLatin1Char('"') + Operacao + QStringLiteral("\" não suportado em: ") + ClassName());
}

void* TDFeSSLCryptClass::GetCertContextWinApi() { return nullptr; }
QByteArray TDFeSSLCryptClass::GetCertPFXData() { return FpDFeSSL.DadosPFX(); }
void TDFeSSLCryptClass::Clear() {
  dados_.Clear();
  lista_.Clear();
}
QByteArray TDFeSSLCryptClass::CalcHash(const QByteArray&, TSSLDgst, bool) { NaoSuportado(QStringLiteral("CalcHash")); }
bool TDFeSSLCryptClass::ValidarHash(const QByteArray&, TSSLDgst, const QByteArray&, bool) {
  NaoSuportado(QStringLiteral("ValidarHash"));
}
// There is nothing to read without a crypto library, but the flag is still set. A send that asks
// for the certificate can therefore go on, and the Cert readers get empty fields instead of trying
// again on each call.
void TDFeSSLCryptClass::CarregarCertificado() { lido_ = true; }
void TDFeSSLCryptClass::DescarregarCertificado() {
  Clear();
  lido_ = false;
}
QString TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado(QStringLiteral("SelecionarCertificado")); }
void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado(QStringLiteral("LerCertificadosStore")); }
bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&) {
  NaoSuportado(QStringLiteral("CarregarCertificadoPublico"));
}

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}
TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;
void TDFeSSLHttpClass::ConfigurarHTTP() {
  // TDFeSSL holds a transport object even when no HTTP library is chosen, so its calls need no
  // null test and a missing choice shows up as this exception.
  throw EVOZaDFeException(QStringLiteral("Método \"ConfigurarHTTP\" não implementado em: ") + ClassName());
}
QString TDFeSSLHttpClass::Enviar(const QString&, const QString&, const QString&, const QString&) {
  throw EVOZaDFeException(QStringLiteral("Método \"Enviar\" não implementado em: ") + ClassName());
}

TDFeSSLXmlSignClass::TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}
TDFeSSLXmlSignClass::~TDFeSSLXmlSignClass() = default;
QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&) {
  throw EVOZaDFeException(ClassName() + QStringLiteral(".Assinar, não implementado"));
}
bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString&) {
  throw EVOZaDFeException(QStringLiteral("\"Validar\" não suportado em: ") + ClassName());
}
bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString&, const QString&, const QString&,
                                              const QString&, const QString&, const QString&) {
  throw EVOZaDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

QString TDFeSSLXmlSignClass::InserirModeloAssinatura(const QString& ConteudoXML, const QString& docElement,
                                                     const QString& infElement, const QString& /*SignatureNode*/,
                                                     const QString& IdSignature, const QString& IdAttr) const {
  const QString uri = ExtrairURI(ConteudoXML, infElement, IdAttr);
  const QString modelo = GerarTemplateAssinatura(uri, true, IdSignature, FpDFeSSL.SSLDgst());
  const QString fecha = QStringLiteral("</") + docElement + QLatin1Char('>');
  // The last closing tag is the root's own, so the signature block becomes the last child:
  // "</infNFe></NFe>" turns into "</infNFe>", the block, then "</NFe>".
  const qsizetype p = ConteudoXML.lastIndexOf(fecha);
  if (p < 0) throw EVOZaDFeException(QStringLiteral("Não encontrei final do elemento: ") + fecha);
  return QString(ConteudoXML).insert(p, modelo);
}

// Works on the last signature of the text. It drops line breaks, leaves a single certificate in
// KeyInfo and removes blanks from the base64 part. With a certificate given, that one replaces
// whatever the signer wrote; with none, a chain is cut down to its last entry. Text without a
// SignatureValue loses just its line breaks and a declaration that is not UTF-8.
QString TDFeSSLXmlSignClass::NormalizarXmlAssinado(const QString& XML, const QString& CertificadoBase64) {
  QString s = XML;
  const QString declaracao = ObterDeclaracaoXML(s);
  if (!declaracao.isEmpty() && !XMLEmUTF8(declaracao)) s = RemoverDeclaracaoXML(s);
  s.remove(QLatin1Char('\r'));
  s.remove(QLatin1Char('\n'));
  const qsizetype pSig = s.lastIndexOf(QLatin1String("<SignatureValue>"));
  if (pSig < 0) return s;
  if (!CertificadoBase64.isEmpty()) {
    const QString novo = QStringLiteral("<X509Data><X509Certificate>") + CertificadoBase64 +
                         QStringLiteral("</X509Certificate></X509Data>");
    qsizetype a = s.indexOf(QLatin1String("<X509Data>"), pSig);
    qsizetype b = a >= 0 ? s.indexOf(QLatin1String("</X509Data>"), a) : -1;
    if (a >= 0 && b >= 0) {
      // 11 is the length of "</X509Data>", so the old closing tag is replaced too.
      s.replace(a, b + 11 - a, novo);
    } else {
      a = s.indexOf(QLatin1String("<KeyInfo>"), pSig);
      b = a >= 0 ? s.indexOf(QLatin1String("</KeyInfo>"), a) : -1;
      // With no X509Data present, everything between the KeyInfo tags is replaced; 9 is the length
      // of "<KeyInfo>".
      if (a >= 0 && b >= 0) s.replace(a + 9, b - a - 9, novo);
    }
  } else {
    // Several certificates (the chain): only the last is kept.
    const QString abre = QStringLiteral("<X509Certificate>");
    const QString fecha = QStringLiteral("</X509Certificate>");
    qsizetype primeiro = s.indexOf(abre, pSig);
    qsizetype ultimo = s.lastIndexOf(abre);
    // Removing a certificate shifts the text, so both positions are searched again on each turn.
    // With A, B and C the loop removes A, then B, and stops when the first and the last are the
    // same.
    while (primeiro >= 0 && ultimo > primeiro) {
      const qsizetype f = s.indexOf(fecha, primeiro);
      if (f < 0) break;
      s.remove(primeiro, f + fecha.size() - primeiro);
      ultimo = s.lastIndexOf(abre);
      primeiro = s.indexOf(abre, pSig);
    }
  }
  const qsizetype pKey = s.indexOf(QLatin1String("</KeyInfo>"), pSig);
  // A missing closing tag gives -1 and skips the step.
  if (pKey > pSig) {
    const QStringView meio = QStringView(s).mid(pSig, pKey - pSig);
    if (meio.contains(QLatin1Char(' ')) || meio.contains(QLatin1Char('\t'))) {
      // The view points into s, so its text is copied out before s is changed.
      QString limpo = meio.toString();
      limpo.remove(QLatin1Char(' '));
      limpo.remove(QLatin1Char('\t'));
      s.replace(pSig, pKey - pSig, limpo);
    }
  }
  return s;
}

// Reads the algorithm from the first SignatureMethod and strips the namespace in front. A name
// ending in "xmldsig-more#rsa-sha256" is cut to "rsa-sha256" and gives dgstSHA256. A missing
// algorithm and an unknown one raise different messages.
TSSLDgst TDFeSSLXmlSignClass::DigestDaAssinatura(const QString& XML) {
  const qsizetype p = XML.indexOf(QLatin1String("SignatureMethod"));
  QString algoritmo;
  if (p >= 0) {
    const qsizetype a = XML.indexOf(QLatin1String("Algorithm="), p);
    const qsizetype q1 = a >= 0 ? XML.indexOf(QLatin1Char('"'), a) : -1;
    const qsizetype q2 = q1 >= 0 ? XML.indexOf(QLatin1Char('"'), q1 + 1) : -1;
    if (q2 > q1) algoritmo = XML.mid(q1 + 1, q2 - q1 - 1);
  }
  for (const QLatin1String ns : {QLatin1String("http://www.w3.org/2000/09/xmldsig#"),
                                 QLatin1String("http://www.w3.org/2001/04/xmldsig-more#")}) {
    if (algoritmo.startsWith(ns)) {
      algoritmo = algoritmo.mid(ns.size());
      break;
    }
  }
  if (algoritmo.isEmpty())
    throw EVOZaDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
  if (algoritmo == QLatin1String("rsa-sha1")) return dgstSHA1;
  if (algoritmo == QLatin1String("rsa-sha256")) return dgstSHA256;
  if (algoritmo == QLatin1String("rsa-sha512")) return dgstSHA512;
  throw EVOZaDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(algoritmo));
}

// ---------------------------------------------------------------------------
// OpenSSL crypto provider

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) {}
TDFeOpenSSL::~TDFeOpenSSL() { Liberar(); }

// The provider owns the certificate, the key and each certificate of the chain. The free functions
// accept null and the pointers are reset, so calling this twice in a row does no harm.
void TDFeOpenSSL::Liberar() {
  X509_free(cert_);
  cert_ = nullptr;
  EVP_PKEY_free(chave_);
  chave_ = nullptr;
  for (X509* c : cadeia_) X509_free(c);
  cadeia_.clear();
}

void* TDFeOpenSSL::GetCertContextWinApi() {
  if (!lido_) CarregarCertificado();
  // Despite the name, this is the provider's own OpenSSL X509 pointer. The caller must not free
  // it, and it dangles once the certificate is unloaded.
  return cert_;
}

namespace {

QDateTime DataX509(const ASN1_TIME* t) {
  struct tm tm {};
  // A missing or malformed date gives an invalid QDateTime and does not raise.
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return QDateTime();
  // The tm structure counts years from 1900 and months from 0, so 125 and 0 stand for January
  // 2025. Certificate times are UTC.
  return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                   Qt::UTC);
}

}  // namespace

void LerDadosX509(X509* Certificado, TDadosCertificado& Dados) {
  // Cleared before the null test, so that a missing certificate leaves empty data and not those of
  // the previous one.
  Dados.Clear();
  if (!Certificado) return;
  const ASN1_INTEGER* serial = X509_get0_serialNumber(Certificado);
  BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr);
  char* hex = BN_bn2hex(bn);
  // Upper case matches the form in which TDFeSSL::SetNumeroSerie stores a serial number.
  Dados.NumeroSerie = QString::fromLatin1(hex).toUpper();
  OPENSSL_free(hex);
  BN_free(bn);
  Dados.SetSubjectName(NomeX509(X509_get_subject_name(Certificado)));
  Dados.SetIssuerName(NomeX509(X509_get_issuer_name(Certificado)));
  Dados.DataInicio = DataX509(X509_get0_notBefore(Certificado));
  Dados.DataVenc = DataX509(X509_get0_notAfter(Certificado));
  const QByteArray der = DER(Certificado);
  Dados.DERBase64 = QString::fromLatin1(der.toBase64());
  // The thumbprint is the SHA-1 of the whole DER encoding, whatever digest the certificate itself
  // was signed with.
  Dados.ThumbPrint = QString::fromLatin1(Digest(der, dgstSHA1).toHex().toUpper());
}

void TDFeOpenSSL::LerDadosCertificado() {
  LerDadosX509(cert_, dados_);
  // Set after LerDadosX509, which resets the type when it clears the data. A1 needs the key as
  // well, so a public certificate stays tpcDesconhecido.
  dados_.Tipo = cert_ && chave_ ? tpcA1 : tpcDesconhecido;
}

// Sources are taken in a fixed order: the PFX file, then the PFX data. A serial number alone
// raises, because this provider has no certificate store to search.
void TDFeOpenSSL::CarregarCertificado() {
  CarregarProviderLegado();
  QByteArray pfx;
  if (!FpDFeSSL.ArquivoPFX().isEmpty()) {
    QFile f(FpDFeSSL.ArquivoPFX());
    if (!f.exists())
      throw EVOZaDFeException(QStringLiteral("Arquivo do certificado não encontrado: ") + FpDFeSSL.ArquivoPFX());
    if (!f.open(QIODevice::ReadOnly))
      throw EVOZaDFeException(QStringLiteral("Não foi possível ler o arquivo do certificado: ") +
                              FpDFeSSL.ArquivoPFX());
    pfx = f.readAll();
  } else if (!FpDFeSSL.DadosPFX().isEmpty()) {
    pfx = FpDFeSSL.DadosPFX();
  } else if (!FpDFeSSL.NumeroSerie().isEmpty()) {
    throw EVOZaDFeException(QStringLiteral(
        "O repositório de certificados do Windows não está disponível nesta plataforma: informe o arquivo PFX "
        "do certificado (ArquivoPFX)."));
  } else {
    throw EVOZaDFeException(QStringLiteral("Certificado digital não informado (ArquivoPFX, DadosPFX ou NumeroSerie)."));
  }

  // The old certificate is dropped once the new bytes are in hand, so a missing or unreadable file
  // leaves the loaded one in use. Errors after this point leave none loaded.
  DescarregarCertificado();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(pfx.constData());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(pfx.size()));
  if (!p12) {
    ERR_clear_error();
    throw EVOZaDFeException(QStringLiteral("Erro ao ler o certificado: o conteúdo não é um arquivo PFX (PKCS#12) válido."));
  }
  QByteArray senha = FpDFeSSL.Senha();
  // The length -1 below tells OpenSSL to look for a closing NUL. It is part of the array here, so
  // the wipe covers it too.
  senha.append('\0');
  // Checked apart from the parsing so that a wrong password gets its own message and is not mixed
  // up with damaged content.
  if (PKCS12_verify_mac(p12, senha.constData(), -1) != 1) {
    OPENSSL_cleanse(senha.data(), size_t(senha.size()));
    PKCS12_free(p12);
    ERR_clear_error();
    throw EVOZaDFeException(QStringLiteral("Erro ao ler o certificado: senha do certificado inválida."));
  }
  STACK_OF(X509)* ca = nullptr;
  const int ok = PKCS12_parse(p12, senha.constData(), &chave_, &cert_, &ca);
  OPENSSL_cleanse(senha.data(), size_t(senha.size()));
  PKCS12_free(p12);
  if (ok != 1 || !cert_) {
    // The error text is taken first, before the clean-up calls can disturb the queue.
    const QString erro = ErroOpenSSL();
    Liberar();
    // Here the certificates are still owned by the stack, so they are freed along with it.
    sk_X509_pop_free(ca, X509_free);
    throw EVOZaDFeException(QStringLiteral("Erro ao ler o certificado: ") + erro);
  }
  for (int i = 0; ca && i < sk_X509_num(ca); ++i) cadeia_.push_back(sk_X509_value(ca, i));
  // Frees the stack alone: its certificates now belong to cadeia_ and are released by Liberar.
  sk_X509_free(ca);
  if (!chave_) {
    Liberar();
    throw EVOZaDFeExceptionNoPrivateKey();
  }
  LerDadosCertificado();
  // Set last, so a load that failed part way is tried again at the next use.
  lido_ = true;
}

void TDFeOpenSSL::DescarregarCertificado() {
  Liberar();
  TDFeSSLCryptClass::DescarregarCertificado();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const QString& DadosX509Base64) {
  // Unloading comes first, so text that does not decode leaves no certificate at all, not the
  // previous one.
  DescarregarCertificado();
  const QByteArray der = QByteArray::fromBase64(DadosX509Base64.trimmed().toLatin1());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  cert_ = d2i_X509(nullptr, &p, long(der.size()));
  if (!cert_) {
    ERR_clear_error();
    return false;
  }
  LerDadosCertificado();
  // Marking it as read keeps later calls from loading the PFX over it. Signatures can then be
  // checked, while signing raises for lack of a private key.
  lido_ = true;
  return true;
}

QByteArray TDFeOpenSSL::CalcHash(const QByteArray& Dados, TSSLDgst Digest_, bool Assina) {
  // A plain digest needs no certificate, so none is loaded for it.
  if (!Assina) return Digest(Dados, Digest_);
  if (!lido_) CarregarCertificado();
  return Assinatura(Dados, Digest_, chave_);
}

bool TDFeOpenSSL::ValidarHash(const QByteArray& Dados, TSSLDgst Digest_, const QByteArray& Hash, bool Assinado) {
  if (!Assinado) return HashConfere(Digest(Dados, Digest_), Hash);
  if (!lido_) CarregarCertificado();
  // The signature may come as raw bytes, base64 or hexadecimal. Each form is decoded and checked
  // against the public key until one verifies, and a wrong signature costs all three attempts.
  QByteArray sig = Hash;
  if (VerificarAssinaturaRSA(Dados, sig, Digest_, cert_)) return true;
  sig = QByteArray::fromBase64(Hash.trimmed());
  if (VerificarAssinaturaRSA(Dados, sig, Digest_, cert_)) return true;
  sig = QByteArray::fromHex(Hash.trimmed());
  return VerificarAssinaturaRSA(Dados, sig, Digest_, cert_);
}

QString TDFeWinCrypt::SelecionarCertificado() {
  // Raises instead of giving an empty serial number, which TDFeSSL::SelecionarCertificado would
  // take as nothing chosen and pass on silently.
  throw EVOZaDFeException(
      QStringLiteral("O repositório de certificados do Windows não está disponível nesta plataforma: não há "
                     "certificados para selecionar. Informe o arquivo PFX do certificado."));
}

void TDFeWinCrypt::LerCertificadosStore() {
  throw EVOZaDFeException(
      QStringLiteral("O repositório de certificados do Windows não está disponível nesta plataforma: informe o "
                     "arquivo PFX do certificado."));
}

// ---------------------------------------------------------------------------
// The facade

TDFeSSL::TDFeSSL() { Clear(); }

TDFeSSL::~TDFeSSL() {
  if (crypt_) crypt_->DescarregarCertificado();
}

void TDFeSSL::Clear() {
  // The constructor calls this while crypt_ is still null, hence the test.
  if (crypt_) crypt_->DescarregarCertificado();
  arquivoPFX_.clear();
  dadosPFX_.clear();
  numeroSerie_.clear();
  senha_.clear();
  chaveSenha_.clear();
  proxyHost_.clear();
  proxyPort_.clear();
  proxyUser_.clear();
  proxyPass_.clear();
  nameSpaceURI_.clear();
  arquivoCA_.clear();
  aceitarSomenteCertificadoEmpresa_ = false;
  tamanhoMaximoXML_ = kTamanhoMaximoXMLPadrao;
  tamanhoMaximoResposta_ = CTamanhoMaximoRespostaHTTP;
  // The library codes must match the provider objects created below, because the setters return
  // early when the code is unchanged. Clear does not touch abortado_, so an aborted object still
  // refuses to send afterwards.
  sslCryptLib_ = cryNone;
  sslHttpLib_ = httpNone;
  sslXmlSignLib_ = xsNone;
  sslType_ = LT_all;
  sslDgst_ = dgstSHA1;
  storeLocation_ = slCurrentUser;
  storeName_ = QStringLiteral("My");
  timeOut_ = 5000;
  timeOutPorThread_ = false;
  useCertificateHTTP_ = true;
  crypt_ = std::make_unique<TDFeSSLCryptClass>(*this);
  http_ = std::make_unique<TDFeSSLHttpClass>(*this);
  xmlSign_ = std::make_unique<TDFeSSLXmlSignClass>(*this);
}

// The new provider is built before the old one is unloaded, so a choice that raises leaves the
// current provider and its code in place. The PFX and the password live in TDFeSSL, so the new
// provider can load the certificate again when it is needed.
void TDFeSSL::SetSSLCryptLib(TSSLCryptLib v) {
  if (v == sslCryptLib_) return;
  std::unique_ptr<TDFeSSLCryptClass> novo;
  switch (v) {
    case cryOpenSSL: novo = std::make_unique<TDFeOpenSSL>(*this); break;
    case cryWinCrypt: novo = std::make_unique<TDFeWinCrypt>(*this); break;
    case cryCapicom:
      throw EVOZaDFeException(QStringLiteral("O suporte a CAPICOM foi desativado na compilação deste programa."));
    default: novo = std::make_unique<TDFeSSLCryptClass>(*this); break;
  }
  if (crypt_) crypt_->DescarregarCertificado();
  crypt_ = std::move(novo);
  sslCryptLib_ = v;
}

std::unique_ptr<TDFeSSLHttpClass> TDFeSSL::CriarTransporte(TSSLHttpLib Lib) {
  switch (Lib) {
    case httpWinINet:
    // Both Windows choices share one transport class.
    case httpWinHttp: return std::make_unique<TDFeHttpWinHttp>(*this);
    case httpOpenSSL: return std::make_unique<TDFeHttpOpenSSL>(*this);
    case httpIndy: return std::make_unique<TDFeHttpIndy>(*this);
    default: return std::make_unique<TDFeSSLHttpClass>(*this);
  }
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib v) {
  if (v == sslHttpLib_) return;
  // Replaces the transport that direct sends use; a send thread gets its own from the same
  // factory.
  http_ = CriarTransporte(v);
  sslHttpLib_ = v;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib v) {
  if (v == sslXmlSignLib_) return;
  std::unique_ptr<TDFeSSLXmlSignClass> novo;
  switch (v) {
    case xsMsXml: novo = std::make_unique<TDFeSSLXmlSignMsXml>(*this); break;
    case xsLibXml2: novo = std::make_unique<TDFeSSLXmlSignLibXml2>(*this); break;
    case xsXmlSec:
      throw EVOZaDFeException(QStringLiteral("O suporte a XmlSec não está disponível nesta versão do programa."));
    case xsMsXmlCapicom:
      throw EVOZaDFeException(QStringLiteral("O suporte a MsXmlCapicom não está disponível nesta versão do programa."));
    default: novo = std::make_unique<TDFeSSLXmlSignClass>(*this); break;
  }
  // Reached when the switch did not raise, so the signer and its code change together.
  xmlSign_ = std::move(novo);
  sslXmlSignLib_ = v;
}

void TDFeSSL::SetArquivoPFX(const QString& v) {
  if (v == arquivoPFX_) return;
  arquivoPFX_ = v;
  // Data kept from an earlier certificate would otherwise come back into use if the file name were
  // emptied later.
  dadosPFX_.clear();
  DescarregarCertificado();
}

// ArquivoPFX is left as it is and has precedence in TDFeOpenSSL, so the data take effect when no
// file is named.
void TDFeSSL::SetDadosPFX(const QByteArray& v) {
  if (v == dadosPFX_) return;
  dadosPFX_ = v;
  DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const QString& v) {
  // Brings typed numbers to the stored form: "0a 1b" becomes "0A1B".
  const QString n = QString(v).remove(QLatin1Char(' ')).toUpper().trimmed();
  if (n == numeroSerie_) return;
  numeroSerie_ = n;
  dadosPFX_.clear();
  DescarregarCertificado();
}

// Applying the same coding again gives the password back, so senha_ and chaveSenha_ must change
// together.
QByteArray TDFeSSL::Senha() const { return CodificarXOR(senha_, chaveSenha_); }

void TDFeSSL::SetSenha(const QByteArray& v) {
  // The same password is recognised by coding it with the current key, which avoids unloading the
  // certificate for nothing.
  if (!chaveSenha_.isEmpty() && CodificarXOR(v, chaveSenha_) == senha_) return;
  // A new key from the time of day each time the password changes.
  chaveSenha_ = QTime::currentTime().toString(QStringLiteral("HHmmsszzz")).toLatin1();
  senha_ = CodificarXOR(v, chaveSenha_);
  DescarregarCertificado();
}

// Behind all the Cert readers below, so merely asking for a name or a date may read the PFX and
// raise its errors. A certificate already read, including one loaded from its public part, is not
// loaded again.
void TDFeSSL::CarregarSeNecessarioParaLeitura() {
  if (crypt_->DadosCertificado().NumeroSerie.isEmpty() && !crypt_->CertificadoLido()) CarregarCertificado();
}

QString TDFeSSL::CertNumeroSerie() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().NumeroSerie;
}
QString TDFeSSL::CertSubjectName() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().SubjectName();
}
QString TDFeSSL::CertIssuerName() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().IssuerName();
}
QString TDFeSSL::CertRazaoSocial() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().RazaoSocial;
}
QString TDFeSSL::CertCNPJ() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().CNPJ;
}
QString TDFeSSL::CertCertificadora() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().Certificadora;
}
QDateTime TDFeSSL::CertDataVenc() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().DataVenc;
}
TSSLTipoCertificado TDFeSSL::CertTipo() {
  CarregarSeNecessarioParaLeitura();
  return crypt_->DadosCertificado().Tipo;
}
void* TDFeSSL::CertContextWinApi() {
  CarregarSeNecessarioParaLeitura();
  // The pointer stays with the crypto provider and is valid until the next unload.
  return crypt_->GetCertContextWinApi();
}

// Asks the provider to load even when a certificate is present, unlike
// CarregarCertificadoSeNecessario, which does so when none was read.
void TDFeSSL::CarregarCertificado() { crypt_->CarregarCertificado(); }
void TDFeSSL::DescarregarCertificado() {
  if (crypt_) crypt_->DescarregarCertificado();
}
void TDFeSSL::CarregarCertificadoSeNecessario() {
  if (!crypt_->CertificadoLido()) CarregarCertificado();
}
QString TDFeSSL::SelecionarCertificado() {
  const QString serie = crypt_->SelecionarCertificado();
  if (!serie.isEmpty()) {
    // Storing the serial number unloads the old certificate when the number changed. The explicit
    // load that follows covers the case of the same number chosen again.
    SetNumeroSerie(serie);
    CarregarCertificado();
  }
  return serie;
}
void TDFeSSL::LerCertificadosStore() { crypt_->LerCertificadosStore(); }
bool TDFeSSL::CarregarCertificadoPublico(const QString& DadosX509Base64) {
  DescarregarCertificado();
  // Blank text gives false without reaching the provider, but the previous certificate is already
  // unloaded by then.
  if (DadosX509Base64.trimmed().isEmpty()) return false;
  return crypt_->CarregarCertificadoPublico(DadosX509Base64);
}

QString TDFeSSL::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                         const QString& SignatureNode, const QString& SelectionNamespaces,
                         const QString& IdSignature, const QString& IdAttr) {
  // Noted before signing, because the signer may return the text without its declaration or with
  // another one. It is put back below if it was UTF-8.
  const QString declaracao = XMLEmUTF8(ConteudoXML) ? ObterDeclaracaoXML(ConteudoXML) : QString();
  if (AntesDeAssinar) {
    QString copia = ConteudoXML;
    AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
    // A handler that changes its copy takes over the signing: its text is returned as it is, and
    // neither the signer nor the declaration step runs.
    if (copia != ConteudoXML) return copia;
  }
  QString resultado =
      xmlSign_->Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature, IdAttr);
  if (!declaracao.isEmpty()) {
    const QString atual = ObterDeclaracaoXML(resultado);
    if (atual.isEmpty())
      resultado = declaracao + resultado;
    else if (atual != declaracao)
      resultado = declaracao + RemoverDeclaracaoXML(resultado);
  }
  return resultado;
}

bool TDFeSSL::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
  MsgErro.clear();
  // A missing schema is a set-up error and raises; false with MsgErro is left for the provider's
  // own verdict on the XML.
  if (ArqSchema.isEmpty()) throw EVOZaDFeException(QStringLiteral("Arquivo de Schema não especificado"));
  if (!QFile::exists(ArqSchema))
    throw EVOZaDFeException(QStringLiteral("Arquivo \r\n") + ArqSchema + QStringLiteral("\r\nNão encontrado"));
  return xmlSign_->Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSL::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro, const QString& infElement,
                                  const QString& SignatureNode, const QString& SelectionNamespaces,
                                  const QString& IdSignature, const QString& IdAttr) {
  MsgErro.clear();
  // Signer data of an earlier check must not be left standing if this one fails.
  xmlSign_->DadosAssinante.Clear();
  return xmlSign_->VerificarAssinatura(ConteudoXML, MsgErro, infElement, SignatureNode, SelectionNamespaces,
                                       IdSignature, IdAttr);
}

namespace {

const QString& EnvioCancelado() {
  static const QString texto = QStringLiteral("Envio cancelado: o programa desistiu desta comunicação com o servidor.");
  return texto;
}

}  // namespace

void TDFeSSL::Abortar() {
  // The flag goes up before the transport is stopped, so that a send starting meanwhile is
  // refused. The mutex is not taken here: a running send holds it, and waiting for it would defeat
  // the abort.
  abortado_ = true;
  http_->Abortar();
}

QString TDFeSSL::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                        const QString& AMimeType) {
  if (abortado_) throw EVOZaDFeException(EnvioCancelado());
  // Loaded in the caller's thread before either path is taken, so certificate errors reach the
  // caller directly.
  if (useCertificateHTTP_) CarregarCertificadoSeNecessario();
  const QString mime = AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
  porThread_ = timeOutPorThread_;
  if (timeOutPorThread_) return EnviarPorThread(ConteudoXML, AURL, ASoapAction, mime);
  // Direct sends and send threads lock the same mutex, so one send of this object runs at a time.
  std::lock_guard<std::mutex> trava(*trava_);
  return http_->Enviar(ConteudoXML, AURL, ASoapAction, mime);
}

namespace {

// What the send thread and its caller share; it lives as long as either.
struct TDFeSendThread {
  std::shared_ptr<std::mutex> Trava;
  std::unique_ptr<TDFeSSLHttpClass> Transporte;
  QString ConteudoXML, URL, SoapAction, MimeType;
  std::mutex Protecao;
  QString Response;
  QString ExceptMessage;
  std::atomic<bool> HttpDone{false};
  std::atomic<bool> Terminado{false};

  bool Done() {
    // The two texts are written by the send thread, so they are read under the same lock.
    std::lock_guard<std::mutex> l(Protecao);
    return Terminado || !Response.isEmpty() || !ExceptMessage.isEmpty();
  }

  static void Executar(const std::shared_ptr<TDFeSendThread>& t) {
    // An exception that left the thread function would end the whole program, so its text is
    // stored for EnviarPorThread to raise in the caller's thread.
    try {
      std::lock_guard<std::mutex> trava(*t->Trava);
      // Protecao is taken after the answer has arrived, so the waiting caller can go on polling
      // Done during the transfer.
      const QString r = t->Transporte->Enviar(t->ConteudoXML, t->URL, t->SoapAction, t->MimeType);
      std::lock_guard<std::mutex> l(t->Protecao);
      t->Response = r;
      t->HttpDone = true;
    } catch (const Exception& e) {
      std::lock_guard<std::mutex> l(t->Protecao);
      t->ExceptMessage = e.Message();
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> l(t->Protecao);
      t->ExceptMessage = QString::fromUtf8(e.what());
    }
    // Set last: it tells the caller that the thread has finished with the transport and its codes
    // may be read.
    t->Terminado = true;
  }
};

}  // namespace

QString TDFeSSL::EnviarPorThread(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                 const QString& AMimeType) {
  using Relogio = std::chrono::steady_clock;
  // The division leaves whole seconds: 5000 gives 5 s. The clock starts before the thread does, so
  // time spent waiting for another send to release the mutex counts as well.
  const auto prazo = Relogio::now() + std::chrono::seconds(timeOut_ / 1000);
  if (ConteudoXML.isEmpty() || AURL.isEmpty())
    throw EVOZaDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
  auto t = std::make_shared<TDFeSendThread>();
  t->Trava = trava_;
  t->Transporte = CriarTransporte(sslHttpLib_);
  // The thread's transport takes the settings now, so it needs nothing of
  // this object once abandoned.
  if (dynamic_cast<TDFeHttpCurl*>(t->Transporte.get())) t->Transporte->ConfigurarHTTP();
  t->ConteudoXML = ConteudoXML;
  t->URL = AURL;
  t->SoapAction = ASoapAction;
  t->MimeType = AMimeType;
  // Detached because the caller may give up first. The thread holds its own shared pointer, which
  // keeps the shared data alive until it ends.
  std::thread(TDFeSendThread::Executar, t).detach();

  do {
    // The state is polled every 50 ms, so an answer, an abort or the deadline is noticed at most
    // about that much late.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (!t->Done() && Relogio::now() < prazo && !abortado_);

  // An answer is stored just before the thread ends: let it end.
  for (int i = 0; i < 40 && t->Done() && !t->Terminado; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  QString resposta, mensagem;
  {
    std::lock_guard<std::mutex> l(t->Protecao);
    resposta = t->Response;
    mensagem = t->ExceptMessage;
  }
  httpResultCodeThread_ = 0;
  internalErrorCodeThread_ = 0;
  // Result codes are read from the transport once the thread is finished with it; otherwise they
  // stay at zero.
  if (t->Terminado) {
    httpResultCodeThread_ = t->Transporte->GetHTTPResultCode();
    internalErrorCodeThread_ = t->Transporte->GetInternalErrorCode();
  } else if (!t->HttpDone) {
    // Asks the abandoned transfer to stop, so that the thread can end and release the mutex for
    // the next send.
    t->Transporte->Abortar();
  }
  // The order decides what the caller sees: an error from the thread first, then an abort, then
  // the timeout. An answer that did arrive is returned even if an abort came at the same moment.
  if (!mensagem.isEmpty()) throw EVOZaDFeException(QStringLiteral("Erro na thread de envio: ") + mensagem);
  if (resposta.isEmpty() && abortado_) throw EVOZaDFeException(EnvioCancelado());
  if (resposta.isEmpty()) throw EVOZaDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
  return resposta;
}

// ---------------------------------------------------------------------------
// Digests

namespace {

QByteArray Saida(const QByteArray& hash, TSSLHashOutput modo) {
  switch (modo) {
    case outHexa: return hash.toHex().toUpper();
    case outBase64: return hash.toBase64().trimmed();
    default: return hash;
  }
}

QByteArray TextoDaLista(const QStringList& lista) {
  QString texto;
  // The last line gets its line break too, so the list "a", "b" is hashed as "a", CR LF, "b", CR
  // LF. Joining the lines without the final break gives another hash.
  for (const QString& l : lista) texto += l + QLatin1String("\r\n");
  return TextoParaAnsi(texto);
}

QByteArray LerStream(QIODevice* s) {
  if (!s) throw EVOZaDFeException(QStringLiteral("Stream inválido"));
  // A seekable stream is read from its start whatever its position, while a sequential one gives
  // what is left in it.
  if (!s->isSequential()) s->seek(0);
  const QByteArray dados = s->readAll();
  if (dados.isEmpty()) throw EVOZaDFeException(QStringLiteral("Stream vazio"));
  return dados;
}

}  // namespace

QByteArray TDFeSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest_, TSSLHashOutput ModoSaida, bool Assina) {
  return Saida(crypt_->CalcHash(LerStream(AStream), Digest_, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHashArquivo(const QString& NomeArquivo, TSSLDgst Digest_, TSSLHashOutput ModoSaida,
                                    bool Assina) {
  QFile f(NomeArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EVOZaDFeException(QStringLiteral("Não foi possível abrir o arquivo \"%1\"").arg(NomeArquivo));
  return CalcHash(&f, Digest_, ModoSaida, Assina);
}

QByteArray TDFeSSL::CalcHash(const QByteArray& BinaryString, TSSLDgst Digest_, TSSLHashOutput ModoSaida, bool Assina) {
  // Empty input is refused as in LerStream, so the overloads agree and no digest of nothing is
  // handed out.
  if (BinaryString.isEmpty()) throw EVOZaDFeException(QStringLiteral("Stream vazio"));
  return Saida(crypt_->CalcHash(BinaryString, Digest_, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHash(const QStringList& AStringList, TSSLDgst Digest_, TSSLHashOutput ModoSaida, bool Assina) {
  // A list holding one empty line is not empty input, since its line break is hashed.
  return CalcHash(TextoDaLista(AStringList), Digest_, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest_, const QByteArray& Hash, bool Assinado) {
  const QByteArray dados = LerStream(AStream);
  // Checked before the provider is asked, so a blank hash raises instead of counting as a
  // mismatch.
  if (Hash.trimmed().isEmpty()) throw EVOZaDFeException(QStringLiteral("Hash vazio"));
  return crypt_->ValidarHash(dados, Digest_, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QByteArray& SourceString, TSSLDgst Digest_, const QByteArray& Hash, bool Assinado) {
  if (SourceString.isEmpty()) throw EVOZaDFeException(QStringLiteral("Stream vazio"));
  if (Hash.trimmed().isEmpty()) throw EVOZaDFeException(QStringLiteral("Hash vazio"));
  return crypt_->ValidarHash(SourceString, Digest_, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QStringList& AStringList, TSSLDgst Digest_, const QByteArray& Hash, bool Assinado) {
  return ValidarHash(TextoDaLista(AStringList), Digest_, Hash, Assinado);
}

QByteArray TDFeSSL::CalcHMAC(const QByteArray& BinaryString, const QByteArray& AKey, TSSLDgst Digest_) {
  constexpr int kBloco = 64;
  QByteArray chave = AKey;
  // A key longer than the pads is replaced by its digest, which keeps the loop below inside them:
  // the longest digest, SHA-512, is exactly 64 bytes.
  if (chave.size() > kBloco) chave = crypt_->CalcHash(chave, Digest_, false);
  QByteArray ipad(kBloco, char(0x36)), opad(kBloco, char(0x5C));
  // Bytes beyond the end of a short key keep the pad value, as if the key were filled up with
  // zeros. For the key "k" (0x6B) the first bytes become 0x5D and 0x37.
  for (int i = 0; i < chave.size(); ++i) {
    ipad[i] = char(ipad[i] ^ chave[i]);
    opad[i] = char(opad[i] ^ chave[i]);
  }
  // The inner digest goes into the outer one as raw bytes, and the result is raw too; coding it as
  // text is left to the caller.
  const QByteArray interno = crypt_->CalcHash(ipad + BinaryString, Digest_, false);
  return crypt_->CalcHash(opad + interno, Digest_, false);
}

void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento) {
  const QString documento = SomenteNumeros(CNPJDocumento);
  // A document issued under an 11-digit CPF has no CNPJ to compare and passes. This comes before
  // CertCNPJ, which may have to load the certificate.
  if (documento.size() != 14) return;
  const QString certificado = SomenteNumeros(CertCNPJ());
  // A certificate without a CNPJ, or with a CPF, is not compared either.
  if (certificado.size() != 14) return;
  const QString erro = ValidarCNPJ(documento);
  if (!erro.isEmpty()) throw EVOZaDFeException(QStringLiteral("Erro CNPJ Documento: ") + erro);
  // The first 8 digits name the company and the next 4 the branch, so a certificate of the head
  // office is accepted for a document of any branch that shares those 8.
  if (documento.left(8) != certificado.left(8))
    throw EVOZaDFeException(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}
