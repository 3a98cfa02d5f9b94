/*
 * Builds throwaway certificate hierarchies at run time, so tests have real X.509 files without any
 * stored in the tree. Instancia creates the common CA and a fixed set of leaf certificates on
 * first use; Certificado and DeOutraRaiz add more on demand and remember them by name. Both paths
 * go through Emitir to build and sign, then GravarPem and GravarPfx to write a certificate, its
 * key and a PFX into one temporary folder. The constructor releases its OpenSSL handles when done,
 * so Certificado reads the CA back from the PEM files there.
 */
#include "testsupport/TestPki.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <memory>
#include <stdexcept>

namespace testsupport {
namespace {

// The caller owns the returned key and must release it with EVP_PKEY_free; failure throws, so
// callers need no null check.
EVP_PKEY* NovaChave() {
  EVP_PKEY* k = EVP_RSA_gen(2048);
  if (!k) throw std::runtime_error("TestPki: RSA key generation failed");
  return k;
}

// A null emissor means a self-signed certificate, which then stands as its own issuer in the
// extension context. X509_add_ext stores a copy, so the extension made here is still freed here.
void Extensao(X509* cert, X509* emissor, int nid, const char* valor) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, emissor ? emissor : cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
  if (!ext) throw std::runtime_error("TestPki: bad extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

// A certificate for the key, valid from `inicio` to `fim` days from now.
X509* Emitir(EVP_PKEY* chave, const char* subject, long serial, long inicio, long fim, X509* emissor,
             EVP_PKEY* chaveEmissor, bool ca, const char* san) {
  X509* c = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, the version that allows the
  // extensions added below.
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), serial);
  // The offsets reach OpenSSL as seconds, with the day argument left at 0: callers multiply by
  // 86400, so -30 * 86400L = -2592000 puts the start thirty days before now.
  X509_time_adj_ex(X509_getm_notBefore(c), 0, inicio, nullptr);
  X509_time_adj_ex(X509_getm_notAfter(c), 0, fim, nullptr);
  X509_set_pubkey(c, chave);
  X509_NAME* nome = X509_NAME_new();
  // subject as "/C=BR/O=.../CN=..."
  QString s = QString::fromUtf8(subject);
  // "/C=BR/O=Tarv Teste/CN=localhost" gives three entries, C, O and CN, appended in that order.
  // The slash is the separator, so a value cannot contain one; later equals signs stay in the
  // value, since only the first one splits.
  for (const QString& parte : s.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype eq = parte.indexOf(QLatin1Char('='));
    const QByteArray campo = parte.left(eq).toUtf8();
    const QByteArray valor = parte.mid(eq + 1).toUtf8();
    X509_NAME_add_entry_by_txt(nome, campo.constData(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(valor.constData()), -1, -1, 0);
  }
  // Both setters copy the name, which is why it can be freed right after them.
  X509_set_subject_name(c, nome);
  X509_set_issuer_name(c, emissor ? X509_get_subject_name(emissor) : nome);
  X509_NAME_free(nome);
  // Chain verification needs CA:TRUE and keyCertSign on an issuer. The leaves get both serverAuth
  // and clientAuth, so the same kind of certificate can serve either end of a TLS connection.
  if (ca) {
    Extensao(c, emissor, NID_basic_constraints, "critical,CA:TRUE");
    Extensao(c, emissor, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    Extensao(c, emissor, NID_basic_constraints, "CA:FALSE");
    Extensao(c, emissor, NID_key_usage, "critical,digitalSignature,keyEncipherment,nonRepudiation");
    Extensao(c, emissor, NID_ext_key_usage, "serverAuth,clientAuth,emailProtection");
  }
  // "hash" derives the identifier from the certificate's public key, so X509_set_pubkey has to
  // come before this.
  Extensao(c, emissor, NID_subject_key_identifier, "hash");
  if (san) Extensao(c, emissor, NID_subject_alt_name, san);
  // Signing comes last because the signature covers the names, dates and extensions set above.
  // Without an issuer key the certificate is signed with its own.
  if (X509_sign(c, chaveEmissor ? chaveEmissor : chave, EVP_sha256()) <= 0)
    throw std::runtime_error("TestPki: signing failed");
  return c;
}

// Either pointer may be null and is then skipped. The key is written unencrypted, so reading it
// back needs no password.
void GravarPem(const QString& caminho, X509* cert, EVP_PKEY* chave) {
  FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "wb");
  if (!f) throw std::runtime_error("TestPki: cannot write");
  if (cert) PEM_write_X509(f, cert);
  if (chave) PEM_write_PrivateKey(f, chave, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
}

void GravarPfx(const QString& caminho, X509* cert, EVP_PKEY* chave, X509* ca, const QByteArray& senha,
               X509* raiz = nullptr) {
  // The stack only borrows the certificates: sk_X509_free releases the stack alone, and the
  // callers still own ca and raiz. With both null the PFX carries just the leaf and its key.
  STACK_OF(X509)* cadeia = sk_X509_new_null();
  if (ca) sk_X509_push(cadeia, ca);
  if (raiz) sk_X509_push(cadeia, raiz);
  PKCS12* p12 = PKCS12_create(senha.constData(), "Tarv teste", chave, cert, cadeia, 0, 0, 0, 0, 0);
  sk_X509_free(cadeia);
  if (!p12) throw std::runtime_error("TestPki: PKCS12_create failed");
  FILE* f = std::fopen(QFile::encodeName(caminho).constData(), "wb");
  i2d_PKCS12_fp(f, p12);
  std::fclose(f);
  PKCS12_free(p12);
}

// With a null pointer i2d_X509 allocates the buffer itself, hence the OPENSSL_free. The result is
// bare base64, without PEM header lines.
QByteArray DerBase64(X509* c) {
  unsigned char* der = nullptr;
  const int tam = i2d_X509(c, &der);
  const QByteArray b64 = QByteArray(reinterpret_cast<const char*>(der), tam).toBase64();
  OPENSSL_free(der);
  return b64;
}

}  // namespace

const TestPki& TestPki::Instancia() {
  // Construction runs once even with concurrent first calls; if it throws, the next call tries
  // again.
  static const TestPki pki;
  return pki;
}

TestPki::TestPki() {
  // Static, so the folder outlives the constructor and is removed with its files only when the
  // process ends.
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarv-pki-XXXXXX"));
  Pasta = dir.path();
  Senha = "Senh@-Teste 123";
  RazaoSocial = QStringLiteral("EMPRESA TESTE LTDA");
  CNPJ = QStringLiteral("12345678000195");
  CNPJFornecedor = QStringLiteral("33000167000101");

  EVP_PKEY* chaveCA = NovaChave();
  X509* ca = Emitir(chaveCA, "/C=BR/O=ICP-Brasil/OU=Teste/CN=AC TARV TESTE RFB v5", 1, -30 * 86400L, 3650 * 86400L,
                    nullptr, nullptr, true, nullptr);
  ArquivoCA = QDir(Pasta).filePath(QStringLiteral("ca.pem"));
  GravarPem(ArquivoCA, ca, nullptr);
  // The CA's key goes to disk as well because Certificado needs it to sign later.
  ArquivoChaveCA = QDir(Pasta).filePath(QStringLiteral("ca-chave.pem"));
  GravarPem(ArquivoChaveCA, nullptr, chaveCA);

  // A self-signed certificate gets neither issuer nor issuer key, and its PFX carries no CA. The
  // lambda uses ca and chaveCA by reference, so they are freed only after its last call.
  auto emitir = [&](TestPkiCertificado& destino, const QString& nome, const QByteArray& subject, long serial,
                    long inicio, long fim, const char* san, bool autoAssinado) {
    EVP_PKEY* chave = NovaChave();
    X509* cert = autoAssinado ? Emitir(chave, subject.constData(), serial, inicio, fim, nullptr, nullptr, false, san)
                              : Emitir(chave, subject.constData(), serial, inicio, fim, ca, chaveCA, false, san);
    destino.Subject = QString::fromUtf8(subject);
    destino.AutoAssinado = autoAssinado;
    destino.ArquivoCert = QDir(Pasta).filePath(nome + QStringLiteral(".pem"));
    destino.ArquivoChave = QDir(Pasta).filePath(nome + QStringLiteral("-chave.pem"));
    destino.ArquivoPFX = QDir(Pasta).filePath(nome + QStringLiteral(".pfx"));
    GravarPem(destino.ArquivoCert, cert, nullptr);
    GravarPem(destino.ArquivoChave, nullptr, chave);
    GravarPfx(destino.ArquivoPFX, cert, chave, autoAssinado ? nullptr : ca, Senha);
    X509_free(cert);
    EVP_PKEY_free(chave);
  };
  emitir(Empresa, QStringLiteral("empresa"),
         "/C=BR/O=ICP-Brasil/ST=SP/L=SAO PAULO/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:12345678000195", 2,
         -86400L, 365 * 86400L, nullptr, false);
  // Valid from 400 days ago until yesterday: signed by the same CA as Empresa, so its dates are
  // what sets it apart.
  emitir(Expirado, QStringLiteral("expirado"),
         "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA VENCIDA LTDA:11222333000181", 3, -400 * 86400L,
         -86400L, nullptr, false);
  emitir(Fornecedor, QStringLiteral("fornecedor"),
         "/C=BR/O=ICP-Brasil/ST=PR/L=CURITIBA/OU=Certificado PJ A1/CN=FORNECEDOR TESTE LTDA:33000167000101", 7,
         -86400L, 365 * 86400L, nullptr, false);
  emitir(Servidor, QStringLiteral("servidor"), "/C=BR/O=Tarv Teste/CN=localhost", 4, -86400L, 365 * 86400L,
         "DNS:localhost,IP:127.0.0.1", false);
  // Comes from the trusted CA but names another host, so a client connecting to localhost fails on
  // the name check, not on the chain.
  emitir(OutroHost, QStringLiteral("outro-host"), "/C=BR/O=Tarv Teste/CN=outro.exemplo", 5, -86400L, 365 * 86400L,
         "DNS:outro.exemplo", false);
  // The reverse case: the names match Servidor's, but no CA vouches for it.
  emitir(AutoAssinado, QStringLiteral("auto-assinado"), "/C=BR/O=Tarv Teste/CN=localhost", 6, -86400L,
         365 * 86400L, "DNS:localhost,IP:127.0.0.1", true);
  X509_free(ca);
  EVP_PKEY_free(chaveCA);
}

// The cache looks at nome alone: a second call with the same name returns the first certificate,
// whatever subject or autoAssinado it passes. The name is also the file stem in the shared folder,
// so it must differ from the constructor's, such as "empresa".
const TestPkiCertificado& TestPki::Certificado(const QString& nome, const QByteArray& subject,
                                               bool autoAssinado) const {
  static std::mutex trava;
  static std::map<QString, TestPkiCertificado> feitos;
  // Incremented before use, so the first serial is 101, clear of the 1 to 7 used by the
  // constructor; the lock covers it too.
  static long serial = 100;
  std::lock_guard<std::mutex> guarda(trava);
  auto it = feitos.find(nome);
  if (it != feitos.end()) return it->second;
  std::unique_ptr<X509, decltype(&X509_free)> ca(nullptr, X509_free);
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chaveCA(nullptr, EVP_PKEY_free);
  if (FILE* f = std::fopen(QFile::encodeName(ArquivoCA).constData(), "rb")) {
    ca.reset(PEM_read_X509(f, nullptr, nullptr, nullptr));
    std::fclose(f);
  }
  if (FILE* f = std::fopen(QFile::encodeName(ArquivoChaveCA).constData(), "rb")) {
    chaveCA.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
    std::fclose(f);
  }
  if (!ca || !chaveCA) throw std::runtime_error("TestPki: the CA cannot be read");
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(NovaChave(), EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(
      Emitir(chave.get(), subject.constData(), ++serial, -86400L, 365 * 86400L, autoAssinado ? nullptr : ca.get(),
             autoAssinado ? nullptr : chaveCA.get(), false, nullptr),
      X509_free);
  TestPkiCertificado c;
  c.Subject = QString::fromUtf8(subject);
  c.AutoAssinado = autoAssinado;
  c.ArquivoCert = QDir(Pasta).filePath(nome + QStringLiteral(".pem"));
  c.ArquivoChave = QDir(Pasta).filePath(nome + QStringLiteral("-chave.pem"));
  c.ArquivoPFX = QDir(Pasta).filePath(nome + QStringLiteral(".pfx"));
  GravarPem(c.ArquivoCert, cert.get(), nullptr);
  GravarPem(c.ArquivoChave, nullptr, chave.get());
  GravarPfx(c.ArquivoPFX, cert.get(), chave.get(), autoAssinado ? nullptr : ca.get(), Senha);
  // Map nodes do not move on later insertions, so references already handed out stay valid.
  return feitos.emplace(nome, c).first->second;
}

// For "11222333000181" the name is "empresa-11222333000181" and the CN is "EMPRESA 11222333000181
// LTDA:11222333000181"; repeated calls reuse that certificate.
const TestPkiCertificado& TestPki::DaEmpresa(const QString& cnpj) const {
  if (cnpj == CNPJ) return Empresa;
  return Certificado(QStringLiteral("empresa-") + cnpj,
                     "/C=BR/O=ICP-Brasil/ST=PR/L=CURITIBA/OU=Certificado PJ A1/CN=EMPRESA " + cnpj.toLatin1() +
                         " LTDA:" + cnpj.toLatin1());
}

// Issues a leaf under a root of its own, so a verifier that trusts only ArquivoCA rejects it until
// Autoridades are added. With niveis of 3 or more one intermediate sits between root and leaf;
// below that the root signs the leaf directly.
const TestPkiCertificado& TestPki::DeOutraRaiz(const QString& nome, const QByteArray& subject, int niveis) const {
  static std::mutex trava;
  static std::map<QString, TestPkiCertificado> feitos;
  std::lock_guard<std::mutex> guarda(trava);
  auto it = feitos.find(nome);
  if (it != feitos.end()) return it->second;
  using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
  using Chave = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
  const QByteArray nomeRaiz = "/C=BR/O=ICP-Brasil/OU=Teste/CN=AC RAIZ " + nome.toUtf8().toUpper();
  Chave chaveRaiz(NovaChave(), EVP_PKEY_free);
  Cert raiz(Emitir(chaveRaiz.get(), nomeRaiz.constData(), 1, -30 * 86400L, 3650 * 86400L, nullptr, nullptr, true, nullptr),
            X509_free);
  Chave chaveIntermediaria(nullptr, EVP_PKEY_free);
  Cert intermediaria(nullptr, X509_free);
  if (niveis >= 3) {
    const QByteArray nomeIntermediaria = "/C=BR/O=ICP-Brasil/OU=Teste/CN=AC " + nome.toUtf8().toUpper() + " RFB";
    chaveIntermediaria.reset(NovaChave());
    intermediaria.reset(Emitir(chaveIntermediaria.get(), nomeIntermediaria.constData(), 2, -30 * 86400L,
                               3000 * 86400L, raiz.get(), chaveRaiz.get(), true, nullptr));
  }
  X509* emissor = intermediaria ? intermediaria.get() : raiz.get();
  EVP_PKEY* chaveEmissor = intermediaria ? chaveIntermediaria.get() : chaveRaiz.get();
  Chave chave(NovaChave(), EVP_PKEY_free);
  Cert cert(Emitir(chave.get(), subject.constData(), 3, -86400L, 365 * 86400L, emissor, chaveEmissor, false, nullptr),
            X509_free);
  TestPkiCertificado c;
  c.Subject = QString::fromUtf8(subject);
  c.ArquivoCert = QDir(Pasta).filePath(nome + QStringLiteral(".pem"));
  c.ArquivoChave = QDir(Pasta).filePath(nome + QStringLiteral("-chave.pem"));
  c.ArquivoPFX = QDir(Pasta).filePath(nome + QStringLiteral(".pfx"));
  // Nearest issuer first: with three levels "-ac0.pem" is the intermediate and "-ac1.pem" the
  // root; with two, the null intermediate is skipped and "-ac0.pem" is the root.
  for (X509* a : {intermediaria.get(), raiz.get()}) {
    if (!a) continue;
    c.Autoridades << DerBase64(a);
    c.ArquivosAutoridades << QDir(Pasta).filePath(nome + QStringLiteral("-ac%1.pem").arg(c.ArquivosAutoridades.size()));
    GravarPem(c.ArquivosAutoridades.last(), a, nullptr);
  }
  GravarPem(c.ArquivoCert, cert.get(), nullptr);
  GravarPem(c.ArquivoChave, nullptr, chave.get());
  // With two levels emissor already is the root, so null is passed last to keep it from entering
  // the PFX twice.
  GravarPfx(c.ArquivoPFX, cert.get(), chave.get(), emissor, Senha, intermediaria ? raiz.get() : nullptr);
  return feitos.emplace(nome, c).first->second;
}

}  // namespace testsupport
