// Signing one NF-e of about 39 kB with the facade (the certificate loaded
// once) and checking it as a receiver does, beside, in the same process and
// on the same document:
//  - the raw floor: the SHA-1 of the signed element's canonical bytes and
//    an RSA-2048 signature with the same key, then the SHA-1 again and the
//    check of that signature (the cryptography signing and checking cannot
//    do without);
//  - the same floor with the one reading of the text each side cannot skip;
//  - the xmlsec library signing the document with the same template and
//    key, and checking the result against the test CA.
// And a receiver's check of the same document (a facade that never signed
// it) beside the raw SHA-1 and RSA work of that check on the document as
// received, and, as a second line, beside that cryptography on canonical
// bytes made once.
// Run by hand: build/dfe/dfe_bench
#include "dfe/VOZaDFeSSL.h"
#include "dfe/VOZaDFeUtil.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestPki.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using testsupport::TestPki;

const QString kChave = QStringLiteral("35190312345678000195550010000001231123456780");
const char* const kNs = "http://www.portalfiscal.inf.br/nfe";

QString Item(int i) {
  return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE "
                        "NUMERO %1 COM DESCRICAO LONGA</xProd><NCM>22030000</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                        "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd></prod><imposto><ICMS><ICMS00>"
                        "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.00</pICMS>"
                        "<vICMS>1.80</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>10.00</vBC>"
                        "<pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS></imposto></det>")
      .arg(i);
}

QString Itens() {
  QString s;
  for (int i = 1; i <= 80; ++i) s += Item(i);
  return s;
}

// About 39 kB: the header groups and 80 items, as a large NF-e of a store.
QString DocumentoNFe() {
  return QStringLiteral("<NFe xmlns=\"") + QLatin1String(kNs) + QStringLiteral("\"><infNFe versao=\"4.00\" Id=\"NFe") +
         kChave +
         QStringLiteral("\"><ide><cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod>"
                        "<serie>1</serie><nNF>123</nNF><dhEmi>2019-03-15T10:00:00-03:00</dhEmi></ide>"
                        "<emit><CNPJ>12345678000195</CNPJ><xNome>EMPRESA TESTE LTDA</xNome></emit>") +
         Itens() + QStringLiteral("<total><ICMSTot><vNF>800.00</vNF></ICMSTot></total></infNFe></NFe>");
}

// The element infNFe in Canonical XML: the inherited default namespace
// first, the attributes in name order.
QByteArray InfNFeCanonico() {
  const QString doc = DocumentoNFe();
  const qsizetype a = doc.indexOf(QLatin1String("<ide>"));
  const qsizetype b = doc.indexOf(QLatin1String("</NFe>"));
  return (QStringLiteral("<infNFe xmlns=\"") + QLatin1String(kNs) + QStringLiteral("\" Id=\"NFe") + kChave +
          QStringLiteral("\" versao=\"4.00\">") + doc.mid(a, b - a))
      .toUtf8();
}

std::unique_ptr<TDFeSSL> Facade() {
  const TestPki& pki = TestPki::Instancia();
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoPFX(pki.Empresa.ArquivoPFX);
  ssl->SetSenha(pki.Senha);
  ssl->CarregarCertificado();
  return ssl;
}

// A receiver: a facade that never signed (no certificate of its own), with
// the test CA as its trust anchor.
std::unique_ptr<TDFeSSL> Receptor() {
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoCA(TestPki::Instancia().ArquivoCA);
  return ssl;
}

// The company signs and a receiver checks what arrives: the check never
// sees a tree kept from the signing.
void BM_FacadeAssinarVerificar(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  auto ssl = Facade();
  auto receptor = Receptor();
  const QString xml = DocumentoNFe();
  QString erro;
  for (auto _ : state) {
    const QString assinado = ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    if (!receptor->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) {
      state.SkipWithError(erro.toStdString().c_str());
      break;
    }
  }
  state.counters["kB"] = double(xml.toUtf8().size()) / 1024.0;
}
BENCHMARK(BM_FacadeAssinarVerificar)->Unit(benchmark::kMillisecond);

void BM_FacadeAssinar(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  auto ssl = Facade();
  const QString xml = DocumentoNFe();
  for (auto _ : state) benchmark::DoNotOptimize(ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
  state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_FacadeAssinar)->Unit(benchmark::kMillisecond);

void BM_FacadeVerificar(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  auto ssl = Facade();
  const QString assinado = ssl->Assinar(DocumentoNFe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  QString erro;
  for (auto _ : state) {
    if (!ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) {
      state.SkipWithError(erro.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_FacadeVerificar)->Unit(benchmark::kMillisecond);

// The receiver's check alone, on the document as it arrives.
void BM_ReceptorVerificar(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  const QString assinado = Facade()->Assinar(DocumentoNFe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  auto receptor = Receptor();
  QString erro;
  for (auto _ : state) {
    // A text of its own each time, as documents arrive from outside.
    const QString recebido(assinado.constData(), assinado.size());
    if (!receptor->VerificarAssinatura(recebido, erro, QStringLiteral("infNFe"))) {
      state.SkipWithError(erro.toStdString().c_str());
      break;
    }
  }
  state.counters["kB"] = double(assinado.toUtf8().size()) / 1024.0;
}
BENCHMARK(BM_ReceptorVerificar)->Unit(benchmark::kMillisecond);

struct LiberaChave {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

EVP_PKEY* ChaveDaEmpresa() {
  static std::unique_ptr<EVP_PKEY, LiberaChave> chave = [] {
    QFile f(TestPki::Instancia().Empresa.ArquivoChave);
    f.open(QIODevice::ReadOnly);
    const QByteArray pem = f.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* k = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return std::unique_ptr<EVP_PKEY, LiberaChave>(k);
  }();
  return chave.get();
}

// The SignedInfo that the digest goes into (its size, with the digest's base64).
QByteArray SignedInfo(const unsigned char* digest) {
  const QString modelo = GerarTemplateAssinatura(QStringLiteral("NFe") + kChave);
  const qsizetype a = modelo.indexOf(QLatin1String("<SignedInfo>"));
  const qsizetype b = modelo.indexOf(QLatin1String("</SignedInfo>")) + 13;
  QByteArray s = modelo.mid(a, b - a).toUtf8();
  s.replace("<DigestValue></DigestValue>",
            "<DigestValue>" + QByteArray(reinterpret_cast<const char*>(digest), 20).toBase64() + "</DigestValue>");
  return s;
}

// The cryptography of the floors, once: the signer's SHA-1, SignedInfo and
// RSA signature, then a receiver's SHA-1 and check of that signature.
// Ler(0) runs before the signer's part and Ler(1) before the receiver's;
// the error, or null.
// The signer's part alone: the SignedInfo with the digest of the canonical
// bytes, signed into sig; the signature's size.
size_t AssinarPiso(const QByteArray& canonico, EVP_PKEY* chave, QByteArray& si, unsigned char (&sig)[512]) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(canonico.constData()), size_t(canonico.size()), digest);
  si = SignedInfo(digest);
  size_t n = sizeof sig;
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestSignInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
  EVP_DigestSign(ctx, sig, &n, reinterpret_cast<const unsigned char*>(si.constData()), size_t(si.size()));
  EVP_MD_CTX_free(ctx);
  return n;
}

template <class Ler>
const char* Sha1Rsa(const QByteArray& canonico, EVP_PKEY* chave, Ler ler) {
  if (!ler(0)) return "libxml2 recusou o documento";
  QByteArray si;
  unsigned char sig[512];
  const size_t n = AssinarPiso(canonico, chave, si, sig);
  if (!ler(1)) return "libxml2 recusou o documento assinado";
  unsigned char digest2[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(canonico.constData()), size_t(canonico.size()), digest2);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
  const int ok =
      EVP_DigestVerify(ctx, sig, n, reinterpret_cast<const unsigned char*>(si.constData()), size_t(si.size()));
  EVP_MD_CTX_free(ctx);
  return ok == 1 ? nullptr : "assinatura RSA não confere";
}

// The raw floor omits the reading that neither side can skip: the signer
// canonicalizes a text it must read, and a receiver must refuse a malformed
// or hostile one before digesting it.  The second floor adds that reading,
// the least a parser does: each side has the text in UTF-8 and libxml2 goes
// over it once building nothing (the limits of a default parse), then the
// same SHA-1 and RSA work as the raw floor.
bool PassarParser(const QByteArray& bytes) {
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  xmlParserCtxtPtr ctx = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool ok = xmlParseChunk(ctx, bytes.constData(), int(bytes.size()), 1) == 0 && ctx->wellFormed;
  xmlFreeParserCtxt(ctx);
  return ok;
}

void Piso(benchmark::State& state, bool ler) {
  QString textos[2];
  if (ler) {
    testsupport::Aplicacao<QCoreApplication>();
    textos[0] = DocumentoNFe();
    textos[1] = Facade()->Assinar(textos[0], QStringLiteral("NFe"), QStringLiteral("infNFe"));
  }
  const QByteArray canonico = InfNFeCanonico();
  EVP_PKEY* chave = ChaveDaEmpresa();
  if (!chave) {
    state.SkipWithError("chave da empresa não lida");
    return;
  }
  for (auto _ : state) {
    if (const char* erro =
            Sha1Rsa(canonico, chave, [&](int lado) { return !ler || PassarParser(textos[lado].toUtf8()); })) {
      state.SkipWithError(erro);
      break;
    }
  }
  state.counters["kB"] = double(canonico.size()) / 1024.0;
}

void BM_PisoSha1Rsa(benchmark::State& state) { Piso(state, false); }
BENCHMARK(BM_PisoSha1Rsa)->Unit(benchmark::kMillisecond);

void BM_PisoLerSha1Rsa(benchmark::State& state) { Piso(state, true); }
BENCHMARK(BM_PisoLerSha1Rsa)->Unit(benchmark::kMillisecond);

// The floor of a receiver's check: the SHA-1 of the signed element's
// canonical bytes and the check of an RSA-2048 signature over its SignedInfo.
void BM_PisoSha1RsaVerificar(benchmark::State& state) {
  const QByteArray canonico = InfNFeCanonico();
  EVP_PKEY* chave = ChaveDaEmpresa();
  if (!chave) {
    state.SkipWithError("chave da empresa não lida");
    return;
  }
  QByteArray si;
  unsigned char sig[512];
  const size_t n = AssinarPiso(canonico, chave, si, sig);
  for (auto _ : state) {
    unsigned char conferido[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(canonico.constData()), size_t(canonico.size()), conferido);
    const QByteArray info = SignedInfo(conferido);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, chave);
    const int ok =
        EVP_DigestVerify(ctx, sig, n, reinterpret_cast<const unsigned char*>(info.constData()), size_t(info.size()));
    EVP_MD_CTX_free(ctx);
    if (ok != 1) {
      state.SkipWithError("assinatura RSA não confere");
      break;
    }
  }
}
BENCHMARK(BM_PisoSha1RsaVerificar)->Unit(benchmark::kMillisecond);

// The floor of a receiver's check on the document as it arrives, the raw
// SHA-1 and RSA work of that very check with nothing else: the text in
// UTF-8 as received (a receiver gets bytes; the program's own interface
// takes them as a string and converts them, which it counts), the signed
// element found by one plain search for "<infNFe" and "</infNFe>"; its
// SHA-1 over its bytes as they stand, preceded by its start tag as
// Canonical XML writes it (the inherited namespace and the attributes in
// name order, a few dozen bytes), compared with the decoded DigestValue;
// the SHA-1 of SignedInfo in canonical form (its namespace added and its
// empty-element tags opened, a few hundred bytes) and the RSA check of the
// decoded SignatureValue with the certificate's key.  The certificate is
// the one of the document: like the program, which keeps the certificate
// it read last (per thread) with its text, the floor keeps the key of the
// certificate it parsed and compares the document's certificate text with
// that one's each time, so neither parses it again for the same signer.
// What the program does besides (reading the text well enough to refuse a
// malformed or hostile one, finding the elements as a reader must, the
// chain of the signer up to the trusted authority) is not in this floor.
struct PisoReceptor {
  QByteArray Certificado;  // base64, as in the document
  EVP_PKEY* Chave = nullptr;
  EVP_MD_CTX* Sha = EVP_MD_CTX_new();
  ~PisoReceptor() {
    EVP_PKEY_free(Chave);
    EVP_MD_CTX_free(Sha);
  }
};

QByteArrayView Entre(QByteArrayView texto, QByteArrayView inicio, QByteArrayView fim, qsizetype& depois) {
  const qsizetype a = texto.indexOf(inicio);
  if (a < 0) return {};
  const qsizetype b = texto.indexOf(fim, a + inicio.size());
  if (b < 0) return {};
  depois = b + fim.size();
  return texto.sliced(a + inicio.size(), b - a - inicio.size());
}

QByteArray Base64(QByteArrayView b64) {
  return QByteArray::fromBase64(QByteArray::fromRawData(b64.data(), b64.size()));
}

// The canonical SignedInfo from its text: each "<X .../>" written
// "<X ...></X>", the namespace on its start tag.
void SignedInfoCanonicoPiso(QByteArrayView corpo, std::string& s) {
  s.assign("<SignedInfo xmlns=\"http://www.w3.org/2000/09/xmldsig#\">");
  qsizetype i = 0;
  while (i < corpo.size()) {
    const qsizetype fecha = corpo.indexOf("/>", i);
    if (fecha < 0) break;
    const qsizetype abre = corpo.lastIndexOf('<', fecha);
    qsizetype fimNome = abre + 1;
    while (corpo[fimNome] != ' ' && corpo[fimNome] != '/') ++fimNome;
    s.append(corpo.data() + i, size_t(fecha - i));
    s.append("></");
    s.append(corpo.data() + abre + 1, size_t(fimNome - abre - 1));
    s.push_back('>');
    i = fecha + 2;
  }
  s.append(corpo.data() + i, size_t(corpo.size() - i));
  s.append("</SignedInfo>");
}

const char* VerificarPisoReceptor(QByteArrayView doc, PisoReceptor& piso) {
  // The signed element: its start tag in canonical form, then its bytes.
  const qsizetype a = doc.indexOf("<infNFe");
  const qsizetype fimTag = doc.indexOf('>', a) + 1;
  const qsizetype b = doc.indexOf("</infNFe>", fimTag) + 9;
  const QByteArrayView tag = doc.sliced(a, fimTag - a);
  qsizetype x = 0;
  const QByteArrayView id = Entre(tag, " Id=\"", "\"", x);
  const QByteArrayView versao = Entre(tag, " versao=\"", "\"", x);
  std::string inicio = "<infNFe xmlns=\"";
  inicio.append(kNs).append("\" Id=\"").append(id.data(), size_t(id.size()));
  inicio.append("\" versao=\"").append(versao.data(), size_t(versao.size())).append("\">");
  EVP_DigestInit_ex(piso.Sha, EVP_sha1(), nullptr);
  EVP_DigestUpdate(piso.Sha, inicio.data(), inicio.size());
  EVP_DigestUpdate(piso.Sha, doc.data() + fimTag, size_t(b - fimTag));
  unsigned char digest[SHA_DIGEST_LENGTH];
  EVP_DigestFinal_ex(piso.Sha, digest, nullptr);

  const QByteArrayView resto = doc.sliced(b);
  qsizetype fimSignedInfo = 0;
  const QByteArrayView corpoSignedInfo = Entre(resto, "<SignedInfo>", "</SignedInfo>", fimSignedInfo);
  qsizetype y = 0;
  if (Base64(Entre(corpoSignedInfo, "<DigestValue>", "</DigestValue>", y)) !=
      QByteArrayView(reinterpret_cast<const char*>(digest), SHA_DIGEST_LENGTH))
    return "DigestValue não confere";
  const QByteArrayView depois = resto.sliced(fimSignedInfo);
  const QByteArray assinatura = Base64(Entre(depois, "<SignatureValue>", "</SignatureValue>", y));
  const QByteArrayView certificado = Entre(depois, "<X509Certificate>", "</X509Certificate>", y);
  if (!piso.Chave || piso.Certificado != certificado) {
    const QByteArray der = Base64(certificado);
    const unsigned char* pd = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &pd, long(der.size()));
    if (!x509) return "certificado ilegível";
    EVP_PKEY_free(piso.Chave);
    piso.Chave = X509_get_pubkey(x509);
    X509_free(x509);
    piso.Certificado = certificado.toByteArray();
  }
  thread_local std::string signedInfo;
  SignedInfoCanonicoPiso(corpoSignedInfo, signedInfo);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestVerifyInit(ctx, nullptr, EVP_sha1(), nullptr, piso.Chave);
  const int ok = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                  size_t(assinatura.size()), reinterpret_cast<const unsigned char*>(signedInfo.data()),
                                  signedInfo.size());
  EVP_MD_CTX_free(ctx);
  return ok == 1 ? nullptr : "assinatura RSA não confere";
}

void BM_PisoReceptorSha1Rsa(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  const QByteArray assinado =
      Facade()->Assinar(DocumentoNFe(), QStringLiteral("NFe"), QStringLiteral("infNFe")).toUtf8();
  PisoReceptor piso;
  for (auto _ : state) {
    // Bytes of their own each time, as documents arrive from outside.
    const QByteArray recebido(assinado.constData(), assinado.size());
    if (const char* erro = VerificarPisoReceptor(recebido, piso)) {
      state.SkipWithError(erro);
      break;
    }
  }
  state.counters["kB"] = double(assinado.size()) / 1024.0;
}
BENCHMARK(BM_PisoReceptorSha1Rsa)->Unit(benchmark::kMillisecond);

// The xmlsec library, initialised once for the run.
struct XmlSec {
  xmlSecKeyPtr Chave = nullptr;
  xmlSecKeysMngrPtr Confianca = nullptr;
  bool Ok = false;
  XmlSec() {
    const TestPki& pki = TestPki::Instancia();
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) return;
    const QByteArray chave = QFile::encodeName(pki.Empresa.ArquivoChave);
    const QByteArray cert = QFile::encodeName(pki.Empresa.ArquivoCert);
    const QByteArray ca = QFile::encodeName(pki.ArquivoCA);
    Chave = xmlSecCryptoAppKeyLoad(chave.constData(), xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
    if (!Chave || xmlSecCryptoAppKeyCertLoad(Chave, cert.constData(), xmlSecKeyDataFormatPem) < 0) return;
    Confianca = xmlSecKeysMngrCreate();
    if (!Confianca || xmlSecCryptoAppDefaultKeysMngrInit(Confianca) < 0 ||
        xmlSecCryptoAppKeysMngrCertLoad(Confianca, ca.constData(), xmlSecKeyDataFormatPem, xmlSecKeyDataTypeTrusted) <
            0)
      return;
    Ok = true;
  }
  static XmlSec& Instancia() {
    static XmlSec x;
    return x;
  }
};

xmlDocPtr LerComIds(const QByteArray& texto) {
  xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
  if (!doc) return nullptr;
  static const xmlChar* ids[] = {BAD_CAST "Id", nullptr};
  xmlSecAddIDs(doc, xmlDocGetRootElement(doc), ids);
  return doc;
}

void BM_XmlSecBibliotecaAssinarVerificar(benchmark::State& state) {
  testsupport::Aplicacao<QCoreApplication>();
  XmlSec& xs = XmlSec::Instancia();
  if (!xs.Ok) {
    state.SkipWithError("xmlsec não iniciou");
    return;
  }
  QString xml = DocumentoNFe();
  xml.insert(xml.lastIndexOf(QStringLiteral("</NFe>")), GerarTemplateAssinatura(QStringLiteral("NFe") + kChave));
  const QByteArray modelo = xml.toUtf8();
  for (auto _ : state) {
    xmlDocPtr doc = LerComIds(modelo);
    xmlNodePtr no = doc ? xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    ctx->signKey = xmlSecKeyDuplicate(xs.Chave);
    const bool assinou = no && xmlSecDSigCtxSign(ctx, no) >= 0;
    xmlSecDSigCtxDestroy(ctx);
    xmlChar* saida = nullptr;
    int tamanho = 0;
    if (assinou) xmlDocDumpMemory(doc, &saida, &tamanho);
    xmlFreeDoc(doc);
    if (!assinou) {
      state.SkipWithError("xmlsec não assinou");
      break;
    }
    const QByteArray assinado(reinterpret_cast<const char*>(saida), tamanho);
    xmlFree(saida);

    doc = LerComIds(assinado);
    no = doc ? xmlSecFindNode(xmlDocGetRootElement(doc), xmlSecNodeSignature, xmlSecDSigNs) : nullptr;
    ctx = xmlSecDSigCtxCreate(xs.Confianca);
    const bool confere = no && xmlSecDSigCtxVerify(ctx, no) >= 0 && ctx->status == xmlSecDSigStatusSucceeded;
    xmlSecDSigCtxDestroy(ctx);
    xmlFreeDoc(doc);
    if (!confere) {
      state.SkipWithError("xmlsec não conferiu a assinatura");
      break;
    }
  }
}
BENCHMARK(BM_XmlSecBibliotecaAssinarVerificar)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_FacadeAssinarVerificar", "BM_PisoSha1Rsa", "<= 3x");
TARV_BENCH_RAZAO("BM_FacadeAssinarVerificar", "BM_PisoLerSha1Rsa", "<= 3x (reading included)");
TARV_BENCH_RAZAO("BM_ReceptorVerificar", "BM_PisoReceptorSha1Rsa", "<= 3x");
// Older second lines: the floor of a receiver's cryptography alone, on
// canonical bytes made once (no digest of the document as received).
TARV_BENCH_RAZAO("BM_ReceptorVerificar", "BM_PisoSha1RsaVerificar", "- (second line: the document is not digested)");
TARV_BENCH_RAZAO("BM_FacadeAssinarVerificar", "BM_XmlSecBibliotecaAssinarVerificar", "< 1x");

}  // namespace
