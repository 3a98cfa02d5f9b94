/*
 * Calculates digests, makes and checks RSA signatures, and handles the EAD line, a signature in
 * hexadecimal that closes a file. Content in a file, a byte string or a list of lines is brought
 * to a QIODevice, which LerBlocos reads in blocks for Processar, Verificar and VerificarEAD. Keys
 * come from the OnGetChavePrivada and OnGetChavePublica events as PEM or XML text and are held in
 * fsKey. That field is shared by the methods, so one object serves one operation at a time, and
 * signing and checking free the key when they end. Failures are raised through FalharEAD, after
 * the OpenSSL error queue is cleared where needed.
 */
#include "ecf/VOZaEAD.h"

#include "voza/base/VOZaUtilBytes.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// One overload for each OpenSSL type, so TPonteiroEAD can own any of them and release it with the
// matching function, also when an exception passes. A type without an overload here does not
// compile.
struct TLiberaContextoEAD {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
  void operator()(BIO* b) const { BIO_free(b); }
  void operator()(BIGNUM* b) const { BN_free(b); }
  void operator()(PKCS12* p) const { PKCS12_free(p); }
  void operator()(X509* x) const { X509_free(x); }
  void operator()(OSSL_PARAM_BLD* p) const { OSSL_PARAM_BLD_free(p); }
  void operator()(OSSL_PARAM* p) const { OSSL_PARAM_free(p); }
};
template <class T>
using TPonteiroEAD = std::unique_ptr<T, TLiberaContextoEAD>;

// Leaves by exception, so whatever a caller still holds in a raw pointer must be freed before this
// call.
[[noreturn]] void FalharEAD(const QString& Mensagem) { throw ZORUvIVORedazezar(TextoNativo(Mensagem)); }

// Once per process: the default provider and the legacy one (MD4, RIPEMD-160).
void IniciarOpenSSLEAD() {
  static std::once_flag feito;
  std::call_once(feito, [] {
    // Once a provider is loaded by name, OpenSSL no longer loads the default one by itself, so
    // both are named. The handles are not kept and the providers stay loaded. A failed load is not
    // reported here; its entries are just cleared from the error queue.
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
    ERR_clear_error();
  });
}

const char* NomeDigestEAD(TVOZaEADDgst d) {
  // Indexed by the enum's value without a range check: the names must stay in the order of
  // TVOZaEADDgst.
  static const char* const kNomes[] = {"md2", "md4", "md5", "rmd160", "sha", "sha1", "sha256", "sha512"};
  return kNomes[int(d)];
}

const EVP_MD* CarregarDigestEAD(TVOZaEADDgst d) {
  IniciarOpenSSLEAD();
  // The descriptor belongs to OpenSSL and must not be freed. A name it does not know gives null
  // and raises with that name.
  const EVP_MD* md = EVP_get_digestbyname(NomeDigestEAD(d));
  if (!md) FalharEAD(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(NomeDigestEAD(d)));
  return md;
}

QByteArray SaidaEAD(const QByteArray& bytes, TVOZaEADDgstOutput tipo) {
  switch (tipo) {
    case outHexa: return bytes.toHex().toUpper();
    case outBase64: return bytes.toBase64();
    case outBinary: break;
  }
  return bytes;
}

QByteArray TextoDoBIOEAD(BIO* bio) {
  char* dados = nullptr;
  // The pointer leads into the BIO's own memory, so the bytes are copied before the BIO is freed.
  const long n = BIO_get_mem_data(bio, &dados);
  return n > 0 ? QByteArray(dados, qsizetype(n)) : QByteArray();
}

QByteArray LinhasCRLFEAD(const QStringList& linhas) {
  QByteArray texto;
  // The last line gets its break too: "a" and "b" give "a\r\nb\r\n". Signing and checking a list
  // both pass through here, so they see the same bytes.
  for (const QString& l : linhas) texto += TextoParaAnsi(l) + "\r\n";
  return texto;
}

void ChecarNomeArquivoEAD(const QString& nome) {
  if (nome.trimmed().isEmpty()) FalharEAD(QStringLiteral("Nome do arquivo não informado!"));
  if (!QFileInfo::exists(nome)) FalharEAD(QStringLiteral("Arquivo: ") + nome + QStringLiteral(" não encontrado!"));
}

// Returns the caller's own QFile, which lets the call stand as an argument while the file stays
// open until the caller's variable ends. The existence check comes first in every mode, so a
// missing file raises and is not created.
QFile& AbrirArquivoEAD(QFile& f, const QString& nome, QIODevice::OpenMode modo) {
  ChecarNomeArquivoEAD(nome);
  f.setFileName(nome);
  if (!f.open(modo)) FalharEAD(QStringLiteral("Não foi possível abrir o arquivo: ") + nome + QStringLiteral("."));
  return f;
}

// The text between <Tag> and </Tag>, tags without regard to case.
QString ElementoXMLEAD(const QString& texto, const QString& tag) {
  const qsizetype ini = texto.indexOf(QLatin1Char('<') + tag + QLatin1Char('>'), 0, Qt::CaseInsensitive);
  if (ini < 0) return QString();
  // The 2 stands for "<" and ">": "<modulo>" is 6 + 2 = 8 characters long. A missing opening or
  // closing tag gives a null string, which ChaveDeModuloExpoente then refuses as not given.
  const qsizetype de = ini + tag.size() + 2;
  const qsizetype fim = texto.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), de, Qt::CaseInsensitive);
  return fim < 0 ? QString() : texto.mid(de, fim - de);
}

// BN_print writes no leading zeros, so the number of digits may be odd: 65537 gives "10001".
QString HexSemZerosEAD(const BIGNUM* bn) {
  TPonteiroEAD<BIO> bio(BIO_new(BIO_s_mem()));
  BN_print(bio.get(), bn);
  return QString::fromLatin1(TextoDoBIOEAD(bio.get())).trimmed().toUpper();
}

QByteArray BytesDeHexEAD(QString hex) {
  // Two digits make a byte, so "10001" becomes "010001" and then the bytes 01 00 01.
  if (hex.size() % 2) hex.prepend(QLatin1Char('0'));
  return HexParaBytes(hex);
}

// A field of the SSH key format: its length in four bytes, highest first, then the bytes.
// "ssh-rsa" becomes 00 00 00 07 and its seven characters.
QByteArray CampoSSHEAD(const QByteArray& b) { return IntParaBytesBE(b.size(), 4) + b; }

// The bytes as a stream open for reading, handed to the operation.
template <class F>
auto ComBufferEAD(const QByteArray& bytes, F operacao) {
  // The buffer lives just as long as this call, so the operation must not keep a reference to it.
  QBuffer b;
  b.setData(bytes);
  b.open(QIODevice::ReadOnly);
  return operacao(b);
}

// 1024 bits are 128 bytes, each written as two digits, and 3 + 256 = 259. LeEAD uses this length
// to find where the line starts.
constexpr int kTamanhoLinhaEAD = 259;  // "EAD" + 256 hexadecimal digits (1024-bit keys)

}  // namespace

void TVOZaEAD::TLiberaChave::operator()(evp_pkey_st* k) const { EVP_PKEY_free(k); }

TVOZaEAD::TVOZaEAD() { IniciarOpenSSLEAD(); }
TVOZaEAD::~TVOZaEAD() = default;

void TVOZaEAD::SetBufferSize(int AValue) {
  if (AValue == fsBufferSize) return;
  // The floor keeps LerBlocos working: with an empty buffer it would read nothing and the digest
  // would be that of empty content. A value of 100 becomes 1024.
  fsBufferSize = AValue < 1024 ? 1024 : AValue;
}

QString TVOZaEAD::OpenSSL_Version() {
  const QString v = QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)).trimmed();
  // Takes the second word of a text such as "OpenSSL number date". Without a space the whole text
  // is returned, and without a second one everything after the first.
  const qsizetype b1 = v.indexOf(QLatin1Char(' '));
  if (b1 < 0) return v;
  const qsizetype b2 = v.indexOf(QLatin1Char(' '), b1 + 1);
  return v.mid(b1 + 1, b2 < 0 ? -1 : b2 - b1 - 1).trimmed();
}

// ---- Keys ----

// Frees the key held when the operation ends, also on error.
class TVOZaEAD::TLiberaAoSair {
 public:
  // Declared at the top of an operation, before the key is loaded, so it is destroyed after the
  // contexts that were built with the key.
  explicit TLiberaAoSair(TVOZaEAD& e) : fE(e) {}
  ~TLiberaAoSair() { fE.LiberarChave(); }

 private:
  TVOZaEAD& fE;
};

void TVOZaEAD::LerChavePEM(QByteArray Texto, bool Privada) {
  Texto = Texto.trimmed();
  Texto.replace("\r\n", "\n");
  // The old key goes before the new one is read, so a failed read leaves no key rather than the
  // previous one.
  LiberarChave();
  EVP_PKEY* chave = nullptr;
  if (!Texto.isEmpty()) {
    // The BIO reads straight from Texto without copying it, so Texto may be overwritten only after
    // this block has ended.
    TPonteiroEAD<BIO> bio(BIO_new_mem_buf(Texto.constData(), int(Texto.size())));
    if (bio)
      chave = Privada ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr)
                      : PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr);
  }
  // The key text is wiped as soon as OpenSSL holds the key.
  Texto.fill('\0');
  // OpenSSL keeps its errors in a queue per thread; entries left behind would be taken for errors
  // of a later call.
  ERR_clear_error();
  if (!chave) FalharEAD(QStringLiteral("Erro ao ler a Chave"));
  fsKey.reset(chave);
}

void TVOZaEAD::ChaveDeModuloExpoente(const QString& AModulo, const QString& AExpoente) {
  const QByteArray modulo = AModulo.trimmed().toLatin1();
  const QByteArray expoente = AExpoente.trimmed().toLatin1();
  if (modulo.isEmpty()) FalharEAD(QStringLiteral("Erro: Modulo não informada"));
  if (expoente.isEmpty()) FalharEAD(QStringLiteral("Erro: Expoente não informado"));
  LiberarChave();
  // BN_hex2bn allocates the number when the pointer is null.
  BIGNUM* e = nullptr;
  BIGNUM* n = nullptr;
  // BN_hex2bn reads the longest hexadecimal prefix: the whole text must be read.
  if (BN_hex2bn(&e, expoente.constData()) != int(expoente.size())) {
    // The number has no owner yet and FalharEAD throws, so it is freed by hand. "10001G" ends
    // here: 5 digits read out of 6 characters.
    BN_free(e);
    FalharEAD(QStringLiteral("Erro: Expoente inválido"));
  }
  TPonteiroEAD<BIGNUM> be(e);
  if (BN_hex2bn(&n, modulo.constData()) != int(modulo.size())) {
    BN_free(n);
    FalharEAD(QStringLiteral("Erro: Modulo inválido"));
  }
  TPonteiroEAD<BIGNUM> bn(n);
  // The builder keeps just pointers to the numbers until OSSL_PARAM_BLD_to_param copies them, so
  // be and bn must outlive that call.
  TPonteiroEAD<OSSL_PARAM_BLD> bld(OSSL_PARAM_BLD_new());
  TPonteiroEAD<OSSL_PARAM> params;
  if (bld && OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_N, bn.get()) &&
      OSSL_PARAM_BLD_push_BN(bld.get(), OSSL_PKEY_PARAM_RSA_E, be.get()))
    params.reset(OSSL_PARAM_BLD_to_param(bld.get()));
  TPonteiroEAD<EVP_PKEY_CTX> ctx(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  EVP_PKEY* chave = nullptr;
  // The key holds modulus and public exponent alone, which is enough to check signatures and to
  // write the public PEM, but not to sign.
  if (!params || !ctx || EVP_PKEY_fromdata_init(ctx.get()) != 1 ||
      EVP_PKEY_fromdata(ctx.get(), &chave, EVP_PKEY_PUBLIC_KEY, params.get()) != 1 || !chave) {
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao atribuir Chave lida"));
  }
  fsKey.reset(chave);
}

void TVOZaEAD::LerChaveXML(const QByteArray& Texto) {
  const QString t = QString::fromLatin1(Texto);
  ChaveDeModuloExpoente(ElementoXMLEAD(t, QStringLiteral("modulo")), ElementoXMLEAD(t, QStringLiteral("expoente_publico")));
}

void TVOZaEAD::LerChavePrivada() {
  IniciarOpenSSLEAD();
  QByteArray texto;
  if (OnGetChavePrivada) OnGetChavePrivada(texto);
  // Text with the lower-case tag <modulo> is read as XML, anything else as PEM. Without a handler
  // the text stays empty and LerChavePEM raises.
  if (texto.contains("<modulo>"))
    LerChaveXML(texto);
  else
    LerChavePEM(texto, true);
  texto.fill('\0');
}

void TVOZaEAD::LerChavePublica() {
  IniciarOpenSSLEAD();
  QByteArray texto;
  if (OnGetChavePublica) OnGetChavePublica(texto);
  // Unlike the private key, an empty text is refused here with the name of the event, before any
  // parsing.
  if (texto.isEmpty())
    FalharEAD(QStringLiteral("Chave RSA Publica não especificada no evento: \"OnGetChavePublica\""));
  if (texto.contains("<modulo>"))
    LerChaveXML(texto);
  else
    LerChavePEM(texto, false);
}

QByteArray TVOZaEAD::PEMPublica() {
  TPonteiroEAD<BIO> bio(BIO_new(BIO_s_mem()));
  // Needs a key already in fsKey. Without one, or when writing fails, the result is empty and
  // nothing is raised.
  if (!fsKey || PEM_write_bio_PUBKEY(bio.get(), fsKey.get()) != 1) return QByteArray();
  return TextoDoBIOEAD(bio.get());
}

// ---- Digests and signatures ----

void TVOZaEAD::LerBlocos(QIODevice& AStream, int64_t Tamanho,
                         const std::function<void(const char*, std::size_t)>& Bloco) {
  // The content is taken from its start, wherever the caller left the position. A device that
  // cannot seek is refused.
  if (!AStream.seek(0)) FalharEAD(QStringLiteral("Erro ao ler o conteúdo a processar."));
  std::vector<char> buffer(static_cast<std::size_t>(fsBufferSize));
  if (OnProgress) OnProgress(0, Tamanho);
  int64_t lidos = 0;
  while (lidos < Tamanho) {
    // The limit is Tamanho, not the end of the stream: VerificarEAD uses it to leave the EAD line
    // out. With a buffer of 1024 and 1500 bytes to read, the blocks are 1024 and 476.
    const qint64 n = AStream.read(buffer.data(), std::min<int64_t>(int64_t(buffer.size()), Tamanho - lidos));
    if (n < 0) FalharEAD(QStringLiteral("Erro ao ler o conteúdo a processar."));
    // A stream that ends before Tamanho ends the loop without an error.
    if (n == 0) break;
    Bloco(buffer.data(), std::size_t(n));
    lidos += n;
    if (OnProgress) OnProgress(lidos, Tamanho);
  }
}

// Common path of all digest and signature methods: load the digest, load the private key if
// signing, feed the blocks, finish, and convert the raw bytes to the output form asked for.
QByteArray TVOZaEAD::Processar(QIODevice& AStream, TVOZaEADDgst Digest, TVOZaEADDgstOutput OutputType,
                               bool Assinar) {
  TLiberaAoSair libera(*this);
  const EVP_MD* md = CarregarDigestEAD(Digest);
  if (Assinar) LerChavePrivada();
  TPonteiroEAD<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  // For an RSA key, signing through this interface uses PKCS #1 v1.5 padding with the digest's
  // identifier in the block, the form that VerificarEAD tries first.
  const bool iniciou = Assinar ? EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, fsKey.get()) == 1
                               : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
  if (!ctx || !iniciou) {
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(NomeDigestEAD(Digest)));
  }
  bool ok = true;
  LerBlocos(AStream, AStream.size(), [&](const char* d, std::size_t n) {
    // After the first failure the remaining blocks are still read but no longer fed; the error is
    // raised once, below.
    ok = ok && (Assinar ? EVP_DigestSignUpdate(ctx.get(), d, n) : EVP_DigestUpdate(ctx.get(), d, n)) == 1;
  });
  QByteArray resultado;
  if (Assinar) {
    std::size_t tamanho = 0;
    // With a null buffer this call only tells the largest size; the second one signs and sets the
    // real size, to which the result is cut. A 1024-bit key gives 128 bytes.
    if (ok && EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) == 1) {
      resultado.resize(qsizetype(tamanho));
      ok = EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(resultado.data()), &tamanho) == 1;
      resultado.truncate(qsizetype(tamanho));
    } else {
      ok = false;
    }
  } else {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    ok = ok && EVP_DigestFinal_ex(ctx.get(), d, &n) == 1;
    resultado = QByteArray(reinterpret_cast<const char*>(d), int(n));
  }
  if (!ok) {
    ERR_clear_error();
    FalharEAD(Assinar ? QStringLiteral("Erro ao calcular a assinatura.") : QStringLiteral("Erro ao calcular o resumo."));
  }
  return SaidaEAD(resultado, OutputType);
}

// The result is 32 upper-case hexadecimal digits, for the 16 bytes of an MD5.
QString TVOZaEAD::MD5FromFile(const QString& APathArquivo) {
  return QString::fromLatin1(CalcularHashArquivo(APathArquivo, dgstMD5, outHexa));
}
QString TVOZaEAD::MD5FromString(const QString& AString) {
  // The digest covers the text's ANSI bytes, so the same text hashed as UTF-8 differs as soon as
  // it has accents.
  return QString::fromLatin1(CalcularHash(TextoParaAnsi(AString), dgstMD5, outHexa));
}

QByteArray TVOZaEAD::CalcularHashArquivo(const QString& NomeArquivo, TVOZaEADDgst Digest,
                                         TVOZaEADDgstOutput OutputType) {
  QFile f;
  return Processar(AbrirArquivoEAD(f, NomeArquivo, QIODevice::ReadOnly), Digest, OutputType, false);
}
QByteArray TVOZaEAD::CalcularHash(const QByteArray& AString, TVOZaEADDgst Digest, TVOZaEADDgstOutput OutputType) {
  return ComBufferEAD(AString, [&](QIODevice& b) { return Processar(b, Digest, OutputType, false); });
}
QByteArray TVOZaEAD::CalcularHash(const QStringList& AStringList, TVOZaEADDgst Digest,
                                  TVOZaEADDgstOutput OutputType) {
  return CalcularHash(LinhasCRLFEAD(AStringList), Digest, OutputType);
}
// Reads the stream from position 0 to its size and leaves the position where reading stopped.
QByteArray TVOZaEAD::CalcularHash(QIODevice& AStream, TVOZaEADDgst Digest, TVOZaEADDgstOutput OutputType) {
  return Processar(AStream, Digest, OutputType, false);
}

QByteArray TVOZaEAD::CalcularAssinaturaArquivo(const QString& NomeArquivo, TVOZaEADDgst Digest,
                                               TVOZaEADDgstOutput OutputType) {
  QFile f;
  return Processar(AbrirArquivoEAD(f, NomeArquivo, QIODevice::ReadOnly), Digest, OutputType, true);
}
QByteArray TVOZaEAD::CalcularAssinatura(const QByteArray& AString, TVOZaEADDgst Digest,
                                        TVOZaEADDgstOutput OutputType) {
  return ComBufferEAD(AString, [&](QIODevice& b) { return Processar(b, Digest, OutputType, true); });
}
QByteArray TVOZaEAD::CalcularAssinatura(const QStringList& AStringList, TVOZaEADDgst Digest,
                                        TVOZaEADDgstOutput OutputType) {
  return CalcularAssinatura(LinhasCRLFEAD(AStringList), Digest, OutputType);
}
QByteArray TVOZaEAD::CalcularAssinatura(QIODevice& AStream, TVOZaEADDgst Digest, TVOZaEADDgstOutput OutputType) {
  return Processar(AStream, Digest, OutputType, true);
}

// Assinatura holds the raw signature bytes, so hexadecimal or Base64 text must be decoded first. A
// signature that does not match gives false, while a missing key, an unknown digest or a read
// error raises.
bool TVOZaEAD::Verificar(QIODevice& AStream, const QByteArray& Assinatura, TVOZaEADDgst Digest) {
  TLiberaAoSair libera(*this);
  const EVP_MD* md = CarregarDigestEAD(Digest);
  LerChavePublica();
  TPonteiroEAD<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, fsKey.get()) != 1) {
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao carregar Digest: ") + QLatin1String(NomeDigestEAD(Digest)));
  }
  bool ok = true;
  LerBlocos(AStream, AStream.size(),
            [&](const char* d, std::size_t n) { ok = ok && EVP_DigestVerifyUpdate(ctx.get(), d, n) == 1; });
  // The call gives 1 for a match, 0 for a mismatch and may be negative on an error, so it is
  // compared with 1 and not used as a truth value.
  ok = ok && EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(Assinatura.constData()),
                                   std::size_t(Assinatura.size())) == 1;
  ERR_clear_error();
  return ok;
}

bool TVOZaEAD::VerificarAssinatura(const QByteArray& AString, const QByteArray& Assinatura, TVOZaEADDgst Digest) {
  return ComBufferEAD(AString, [&](QIODevice& b) { return Verificar(b, Assinatura, Digest); });
}
bool TVOZaEAD::VerificarAssinatura(const QStringList& AStringList, const QByteArray& Assinatura,
                                   TVOZaEADDgst Digest) {
  return VerificarAssinatura(LinhasCRLFEAD(AStringList), Assinatura, Digest);
}
bool TVOZaEAD::VerificarAssinatura(QIODevice& AStream, const QByteArray& Assinatura, TVOZaEADDgst Digest) {
  return Verificar(AStream, Assinatura, Digest);
}

// ---- EAD ----

QString TVOZaEAD::CalcularEAD(const QByteArray& AString) {
  // Gives the signature digits without the "EAD" mark, which AssinarArquivoComEAD puts in front.
  return QString::fromLatin1(CalcularAssinatura(AString, dgstMD5, outHexa));
}
QString TVOZaEAD::CalcularEAD(const QStringList& AStringList) {
  return QString::fromLatin1(CalcularAssinatura(AStringList, dgstMD5, outHexa));
}
QString TVOZaEAD::CalcularEAD(QIODevice& AStream) {
  return QString::fromLatin1(CalcularAssinatura(AStream, dgstMD5, outHexa));
}
QString TVOZaEAD::CalcularEADArquivo(const QString& NomeArquivo) {
  return QString::fromLatin1(CalcularAssinaturaArquivo(NomeArquivo, dgstMD5, outHexa));
}

// Finds the EAD line at the end and returns it in upper case with the line breaks that follow it,
// or nothing. The breaks are kept so that the result's size is the number of bytes to cut off. For
// 1000 bytes ending in "\r\n", fim is 998, reading starts at 739 and the result has 261 bytes.
QByteArray TVOZaEAD::LeEAD(QIODevice& AStream) {
  qint64 fim = AStream.size();
  QByteArray quebras;
  char c = 0;
  while (fim > 0 && AStream.seek(fim - 1) && AStream.getChar(&c) && (c == '\n' || c == '\r')) {
    // Read backwards, so each break is put in front to keep the order.
    quebras.prepend(c);
    --fim;
  }
  // A short content is read from its start, never before it.
  const qint64 inicio = std::max<qint64>(0, fim - kTamanhoLinhaEAD);
  if (!AStream.seek(inicio)) return QByteArray();
  const QByteArray linha = AStream.read(fim - inicio).trimmed().toUpper();
  // The mark must stand right at the start of the 259 bytes read, so a line of another length
  // after other content is not recognised.
  if (!linha.startsWith("EAD")) return QByteArray();
  return linha + quebras;
}

QByteArray TVOZaEAD::LeEADArquivo(const QString& NomeArquivo) {
  QFile f;
  return LeEAD(AbrirArquivoEAD(f, NomeArquivo, QIODevice::ReadOnly));
}

// Cuts the line and the breaks after it; the break before it stays, so the content still ends a
// line. The device must be a file or a QBuffer, since a plain QIODevice cannot be shortened, and
// any other kind raises once an EAD is found.
QByteArray TVOZaEAD::RemoveEAD(QIODevice& AStream) {
  const QByteArray ead = LeEAD(AStream);
  if (ead.isEmpty()) return ead;
  const qint64 novo = AStream.size() - ead.size();
  bool ok = false;
  if (auto* f = qobject_cast<QFileDevice*>(&AStream)) {
    ok = f->resize(novo);
  } else if (auto* b = qobject_cast<QBuffer*>(&AStream)) {
    b->buffer().truncate(qsizetype(novo));
    // Truncating the array does not move the buffer's position, which could otherwise lie past the
    // new end.
    ok = b->seek(std::min<qint64>(b->pos(), novo));
  }
  if (!ok) FalharEAD(QStringLiteral("Erro ao remover o EAD do conteúdo."));
  return ead;
}

namespace {

// The file's bytes in a buffer open for reading and writing: the EAD routines
// change the copy, and the file is written whole once the copy is complete,
// so a failure never leaves it cut or half-signed.
void CarregarArquivoEAD(QBuffer& b, const QString& nome) {
  QFile f;
  b.setData(AbrirArquivoEAD(f, nome, QIODevice::ReadOnly).readAll());
  // readAll returns what it got and tells nothing of a failure, so the error state is asked; a
  // partly read file would later be written back cut.
  if (f.error() != QFileDevice::NoError)
    FalharEAD(QStringLiteral("Não foi possível ler o arquivo: ") + nome + QStringLiteral("."));
  b.open(QIODevice::ReadWrite);
}

void GravarArquivoEAD(const QString& nome, const QByteArray& conteudo, const QString& erro) {
  // Raises errors of the write again as the class's own exception, with the operation's message in
  // front.
  try {
    GravarArquivoInteiro(nome, conteudo);
  } catch (const std::exception& e) {
    FalharEAD(erro + QStringLiteral(" ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace

QByteArray TVOZaEAD::RemoveEADArquivo(const QString& NomeArquivo) {
  QBuffer b;
  CarregarArquivoEAD(b, NomeArquivo);
  const QByteArray ead = RemoveEAD(b);
  // Without an EAD line the file is not written at all.
  if (!ead.isEmpty()) GravarArquivoEAD(NomeArquivo, b.data(), QStringLiteral("Erro ao remover o EAD do conteúdo."));
  return ead;
}

QString TVOZaEAD::AssinarArquivoComEAD(const QString& NomeArquivo, bool RemoveEADSeExistir) {
  QBuffer b;
  CarregarArquivoEAD(b, NomeArquivo);
  // If the old line is kept, it becomes part of the content that the new EAD signs.
  if (RemoveEADSeExistir) RemoveEAD(b);
  // The EAD needs a line of its own, and the added break is signed with the rest, because
  // VerificarEAD covers everything before the mark. Empty content gets a break too.
  if (!b.data().endsWith('\n')) b.buffer().append("\r\n", 2);
  const QString linha = QStringLiteral("EAD") + CalcularEAD(b.data());
  // No line break is added after the EAD line.
  b.buffer().append(linha.toLatin1());
  GravarArquivoEAD(NomeArquivo, b.data(),
                   QStringLiteral("Erro ao gravar o EAD no arquivo: ") + NomeArquivo + QStringLiteral("."));
  return linha;
}

// Returns true or raises; a wrong signature does not give false. A given AEAD is checked against
// the whole stream. If it is blank, the line at the end is used and its bytes are left out of the
// digest.
bool TVOZaEAD::VerificarEAD(QIODevice& AStream, const QString& AEAD) {
  TLiberaAoSair libera(*this);
  QString ead = AEAD.trimmed();
  int64_t tamanho = AStream.size();
  if (ead.isEmpty()) {
    const QByteArray linha = LeEAD(AStream);
    tamanho -= linha.size();
    ead = QString::fromLatin1(linha).trimmed();
  }
  // The mark is optional in a given EAD, so the bare result of CalcularEAD is accepted.
  if (ead.left(3).toUpper() == QLatin1String("EAD")) ead.remove(0, 3);
  if (ead.isEmpty()) FalharEAD(QStringLiteral("Registro EAD não informado ou não existe no final do Arquivo"));
  // 256 digits are 128 bytes, the signature size of a 1024-bit key; signatures of longer keys are
  // refused here.
  if (ead.size() / 2 != 128) FalharEAD(QStringLiteral("EAD deve conter 256 caracteres"));
  QByteArray assinatura;
  if (!TentarHexParaBytes(ead.left(256), assinatura) || assinatura.size() != 128)
    FalharEAD(QStringLiteral("EAD deve conter 256 caracteres"));

  const EVP_MD* md = CarregarDigestEAD(dgstMD5);
  LerChavePublica();
  // One pass over the bytes: their MD5, then the signature checked over it.
  TPonteiroEAD<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1)
    FalharEAD(QStringLiteral("Erro ao carregar Digest: md5"));
  LerBlocos(AStream, tamanho, [&](const char* d, std::size_t n) { EVP_DigestUpdate(ctx.get(), d, n); });
  unsigned char resumo[EVP_MAX_MD_SIZE];
  unsigned int tamResumo = 0;
  if (EVP_DigestFinal_ex(ctx.get(), resumo, &tamResumo) != 1 || tamResumo != 16)
    FalharEAD(QStringLiteral("Erro ao calcular MD5 do arquivo sem EAD"));
  const auto* sig = reinterpret_cast<const unsigned char*>(assinatura.constData());

  TPonteiroEAD<EVP_PKEY_CTX> pctx(EVP_PKEY_CTX_new(fsKey.get(), nullptr));
  // First the standard form, as CalcularEAD makes it: padding plus the identifier of MD5.
  // EVP_PKEY_verify takes the finished digest, not the content, so the stream is not read again.
  bool aceito = pctx && EVP_PKEY_verify_init(pctx.get()) == 1 &&
                EVP_PKEY_CTX_set_rsa_padding(pctx.get(), RSA_PKCS1_PADDING) == 1 &&
                EVP_PKEY_CTX_set_signature_md(pctx.get(), md) == 1 &&
                EVP_PKEY_verify(pctx.get(), sig, 128, resumo, tamResumo) == 1;
  ERR_clear_error();
  if (!aceito) {
    // Signatures over the bare MD5: the raw RSA block must be a whole type-1
    // block, 00 01 FF…FF 00, ending in the 16 digest bytes.
    TPonteiroEAD<EVP_PKEY_CTX> rctx(EVP_PKEY_CTX_new(fsKey.get(), nullptr));
    // Larger than the 128 bytes expected, so the block of a longer key fits and is then refused by
    // its size.
    unsigned char bloco[512];
    std::size_t tamBloco = sizeof bloco;
    if (!rctx || EVP_PKEY_verify_recover_init(rctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(rctx.get(), RSA_NO_PADDING) != 1 ||
        EVP_PKEY_verify_recover(rctx.get(), bloco, &tamBloco, sig, 128) != 1 || tamBloco != 128) {
      ERR_clear_error();
      FalharEAD(QStringLiteral("Erro ao descriptografar EAD"));
    }
    // 128 - 16 - 1 = 111: bytes 0 and 1 are the start mark, 2 to 110 the FF filling, 111 the zero
    // and 112 to 127 the digest. Comparing the last 16 bytes alone would accept a block with any
    // filling.
    const std::size_t separador = tamBloco - 16 - 1;
    aceito = bloco[0] == 0x00 && bloco[1] == 0x01 && bloco[separador] == 0x00 &&
             std::all_of(bloco + 2, bloco + separador, [](unsigned char b) { return b == 0xFF; }) &&
             std::equal(resumo, resumo + 16, bloco + separador + 1);
  }
  if (!aceito)
    FalharEAD(QStringLiteral(
        "Não foi possível verificar a assinatura do arquivo:\r\n\r\nVerifique se a chave informada é mesmo a chave "
        "correta antes de continuar.\r\n\r\nVerifique também se o arquivo foi assinado com a DLL de algum fabricante "
        "de impressoras fiscais, os fabricantes de impressoras fiscais criptografam o MD5 do arquivo antes de efetuar "
        "a criptografia para a assinatura EAD o que torna possível a verificação da assinatura somente utilizando o "
        "aplicativo eECFc, somente este aplicativo possui as rotinas de descriptografia para cada fabricante."));
  return true;
}

bool TVOZaEAD::VerificarEADArquivo(const QString& NomeArquivo) {
  QFile f;
  // The empty text makes VerificarEAD look for the line at the end of the file.
  return VerificarEAD(AbrirArquivoEAD(f, NomeArquivo, QIODevice::ReadOnly), QString());
}

bool TVOZaEAD::VerificarEAD(const QByteArray& AString) {
  return ComBufferEAD(AString, [&](QIODevice& b) { return VerificarEAD(b, QString()); });
}

// Takes the last entry out of the caller's list and uses it as the EAD; the list stays shorter
// afterwards, also on error. If that entry is blank, the EAD is looked for at the end of the
// remaining lines.
bool TVOZaEAD::VerificarEAD(QStringList& AStringList) {
  if (AStringList.isEmpty()) FalharEAD(QStringLiteral("Conteudo Informado é vazio"));
  const QString ead = AStringList.takeLast();
  return ComBufferEAD(LinhasCRLFEAD(AStringList), [&](QIODevice& b) { return VerificarEAD(b, ead); });
}

// ---- Key tools ----

void TVOZaEAD::GerarChaves(QByteArray& AChavePublica, QByteArray& AChavePrivada) {
  IniciarOpenSSLEAD();
  AChavePublica.clear();
  AChavePrivada.clear();
  LiberarChave();
  // The size fits the EAD format: a 1024-bit key gives the 256 digits that LeEAD and VerificarEAD
  // expect.
  EVP_PKEY* chave = EVP_RSA_gen(1024);
  if (!chave) {
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao gerar par de Chaves RSA"));
  }
  fsKey.reset(chave);
  TPonteiroEAD<BIO> bio(BIO_new(BIO_s_mem()));
  // The PKCS #1 form ("BEGIN RSA PRIVATE KEY"), without cipher.
  if (PEM_write_bio_PrivateKey_traditional(bio.get(), fsKey.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
    FalharEAD(QStringLiteral("Erro ao gerar par de Chaves RSA"));
  AChavePrivada = TextoDoBIOEAD(bio.get());
  // Reading the text back proves that it can be parsed, and the public key is then taken from
  // exactly the key handed out.
  LerChavePEM(AChavePrivada, true);
  AChavePublica = PEMPublica();
}

void TVOZaEAD::LerChavesPFX(QIODevice& AStreamPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                            QByteArray& AChavePrivada) {
  IniciarOpenSSLEAD();
  AChavePublica.clear();
  AChavePrivada.clear();
  AStreamPFX.seek(0);
  const QByteArray dados = AStreamPFX.readAll();
  LiberarChave();
  // The BIO reads from dados without a copy, so dados must live as long as the BIO.
  TPonteiroEAD<BIO> entrada(BIO_new_mem_buf(dados.constData(), int(dados.size())));
  TPonteiroEAD<PKCS12> p12(entrada ? d2i_PKCS12_bio(entrada.get(), nullptr) : nullptr);
  if (!p12) {
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao ler PFX"));
  }
  EVP_PKEY* chave = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* ca = nullptr;
  QByteArray senha(Senha);
  // Allocates key, certificate and chain. Only the key is wanted, so the other two are freed at
  // once, before any error can be raised.
  const int r = PKCS12_parse(p12.get(), senha.constData(), &chave, &cert, &ca);
  senha.fill('\0');
  X509_free(cert);
  sk_X509_pop_free(ca, X509_free);
  ERR_clear_error();
  // A PFX that opens but holds no private key is refused as well.
  if (r <= 0 || !chave) {
    EVP_PKEY_free(chave);
    FalharEAD(QStringLiteral("Erro ao interpretar PFX"));
  }
  fsKey.reset(chave);
  TPonteiroEAD<BIO> bio(BIO_new(BIO_s_mem()));
  // A key that cannot be written in this form leaves AChavePrivada empty without raising.
  if (PEM_write_bio_PrivateKey_traditional(bio.get(), fsKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1)
    AChavePrivada = TextoDoBIOEAD(bio.get());
  AChavePublica = PEMPublica();
}

void TVOZaEAD::LerChavesPFX(const QByteArray& ADadosPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                            QByteArray& AChavePrivada) {
  ComBufferEAD(ADadosPFX, [&](QIODevice& b) {
    LerChavesPFX(b, Senha, AChavePublica, AChavePrivada);
    return true;
  });
}

void TVOZaEAD::LerChavesArquivoPFX(const QString& AArquivoPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                                   QByteArray& AChavePrivada) {
  QFile f;
  LerChavesPFX(AbrirArquivoEAD(f, AArquivoPFX, QIODevice::ReadOnly), Senha, AChavePublica, AChavePrivada);
}

// A private RSA key in PEM form also holds the modulus and public exponent, so the public key can
// be written from it without asking OnGetChavePublica.
QByteArray TVOZaEAD::CalcularChavePublica() {
  TLiberaAoSair libera(*this);
  LerChavePrivada();
  return PEMPublica();
}

void TVOZaEAD::CalcularModuloeExpoente(QString& Modulo, QString& Expoente) {
  TLiberaAoSair libera(*this);
  LerChavePublica();
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  // Only RSA keys have these two numbers. Each successful call allocates one, and the second may
  // fail after the first, so both are freed on error; BN_free accepts null.
  if (EVP_PKEY_get_base_id(fsKey.get()) != EVP_PKEY_RSA ||
      EVP_PKEY_get_bn_param(fsKey.get(), OSSL_PKEY_PARAM_RSA_N, &n) != 1 ||
      EVP_PKEY_get_bn_param(fsKey.get(), OSSL_PKEY_PARAM_RSA_E, &e) != 1) {
    BN_free(n);
    BN_free(e);
    ERR_clear_error();
    FalharEAD(QStringLiteral("Erro ao ler chave Publica RSA"));
  }
  TPonteiroEAD<BIGNUM> bn(n), be(e);
  Modulo = HexSemZerosEAD(bn.get());
  Expoente = HexSemZerosEAD(be.get());
}

// The fields go in the order name, exponent, modulus. SSH reads numbers as signed, so a zero byte
// goes before the modulus to keep its high bit from making it negative. With a 1024-bit key and
// exponent 65537 the blob has 11 + 7 + 133 = 151 bytes.
QByteArray TVOZaEAD::ConverteChavePublicaParaOpenSSH() {
  QString modulo, expoente;
  CalcularModuloeExpoente(modulo, expoente);
  const QByteArray blob =
      CampoSSHEAD("ssh-rsa") + CampoSSHEAD(BytesDeHexEAD(expoente)) + CampoSSHEAD(QByteArray(1, '\0') + BytesDeHexEAD(modulo));
  return "ssh-rsa " + blob.toBase64();
}

QByteArray TVOZaEAD::ConverterChavePublicaDeOpenSSH(const QByteArray& AChavePublicaOpenSSH) {
  IniciarOpenSSLEAD();
  QByteArray b64 = AChavePublicaOpenSSH;
  // The key data is the second word, between the type and an optional remark. A text without
  // spaces is taken as the data itself.
  const qsizetype b1 = b64.indexOf(' ');
  if (b1 >= 0) {
    const qsizetype b2 = b64.indexOf(' ', b1 + 1);
    b64 = b64.mid(b1 + 1, b2 < 0 ? -1 : b2 - b1 - 1);
  }
  const QByteArray blob = QByteArray::fromBase64(b64.trimmed());
  QByteArray campos[3];
  qsizetype pos = 0;
  for (QByteArray& campo : campos) {
    // A field cut short stops the loop and leaves it and the following ones empty, so the name
    // check or ChaveDeModuloExpoente raises.
    if (pos + 4 > blob.size()) break;
    const int64_t n = BytesBEParaInt(blob.mid(pos, 4));
    pos += 4;
    if (n < 0 || pos + n > blob.size()) break;
    campo = blob.mid(pos, qsizetype(n));
    pos += qsizetype(n);
  }
  if (campos[0] != "ssh-rsa") FalharEAD(QStringLiteral("Conteudo de chave Publica de OpenSSH inválido"));
  // SSH stores the exponent before the modulus, hence index 2 first. The zero byte in front of the
  // modulus does not change its value.
  ChaveDeModuloExpoente(BytesParaHex(campos[2]), BytesParaHex(campos[1]));
  return PEMPublica();
}

// Writes the modulo and expoente_publico tags that LerChaveXML looks for, so a public key written
// here can be read back.
QString TVOZaEAD::GerarXMLeECFc(const QString& NomeSwHouse) {
  QString modulo, expoente;
  CalcularModuloeExpoente(modulo, expoente);
  const QString q = QStringLiteral("\r\n");
  return QStringLiteral("<?xml version=\"1.0\"?>") + q + q + QStringLiteral("<empresa_desenvolvedora>") + q +
         QStringLiteral("  <nome>") + NomeSwHouse + QStringLiteral("</nome>") + q + QStringLiteral("  <chave>") + q +
         QStringLiteral("    <modulo>") + modulo + QStringLiteral("</modulo>") + q +
         QStringLiteral("    <expoente_publico>") + expoente + QStringLiteral("</expoente_publico>") + q +
         QStringLiteral("  </chave>") + q + QStringLiteral("</empresa_desenvolvedora>") + q;
}

bool TVOZaEAD::GerarXMLeECFc(const QString& NomeSwHouse, const QString& Diretorio) {
  // The name becomes a file name inside the folder: it may not leave it.
  if (NomeSwHouse.trimmed().isEmpty() || NomeSwHouse.contains(QLatin1Char('/')) ||
      NomeSwHouse.contains(QLatin1Char('\\')) || NomeSwHouse == QLatin1String("..") || NomeSwHouse == QLatin1String("."))
    FalharEAD(QStringLiteral("Nome da Software House inválido para o nome do arquivo: ") + NomeSwHouse);
  // Written in ANSI, with one more line break after the one that already ends the XML. A failed
  // write raises, so true is the only result.
  const QByteArray texto = TextoParaAnsi(GerarXMLeECFc(NomeSwHouse)) + "\r\n";
  GravarArquivoInteiro(PastaComBarra(Diretorio) + NomeSwHouse + QStringLiteral(".xml"), texto);
  return true;
}

QByteArray TVOZaEAD::ConverteXMLeECFcParaOpenSSL(const QString& ArquivoXML) {
  IniciarOpenSSLEAD();
  if (!QFileInfo::exists(ArquivoXML))
    FalharEAD(QStringLiteral("Arquivo: ") + ArquivoXML + QStringLiteral(" não encontrado!"));
  // The key read stays in fsKey after the PEM text is returned.
  LerChaveXML(LerArquivoExterno(ArquivoXML));
  return PEMPublica();
}
