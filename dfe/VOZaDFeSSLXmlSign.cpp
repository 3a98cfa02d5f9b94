// VOZaDFeSSL, the XML signer: enveloped XML signatures (XML-Signature with
// Canonical XML) over libxml2 and OpenSSL, their verification, and the XSD
// validation.
//
// Line breaks are taken out of the document before the digest is computed,
// so the clean-up of the signed text never touches signed content and a
// signed document always verifies.

#include "dfe/VOZaDFeSSL.h"

#include "dfe/VOZaDFeUtil.h"
#include "voza/base/VOZaUtil.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <mutex>

namespace {

const char* const kDSig = "http://www.w3.org/2000/09/xmldsig#";

void IniciarLibXml() {
  static std::once_flag once;
  std::call_once(once, [] { xmlInitParser(); });
}

struct LiberaDoc {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

QString Texto(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }
bool Nome(xmlNodePtr n, const char* local) {
  return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST local);
}
bool NomeDSig(xmlNodePtr n, const char* local) {
  return Nome(n, local) && n->ns && xmlStrEqual(n->ns->href, BAD_CAST kDSig);
}

Doc Ler(const QByteArray& utf8, QString& erro) {
  IniciarLibXml();
  xmlResetLastError();
  // No network, no external entities, no DTD loading.
  xmlDocPtr d = xmlReadMemory(utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  if (!d) {
    const xmlError* e = xmlGetLastError();
    erro = QStringLiteral("XML inválido: ") +
           (e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("não foi possível ler"));
    if (e) erro += QStringLiteral(" (linha %1)").arg(e->line);
  }
  return Doc(d);
}

void Elementos(xmlNodePtr n, const std::function<bool(xmlNodePtr)>& f) {
  for (; n; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    if (f(n)) return;
    Elementos(n->children, f);
  }
}

xmlNodePtr Filho(xmlNodePtr pai, const char* local) {
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (NomeDSig(n, local)) return n;
  return nullptr;
}

QString Atributo(xmlNodePtr n, const char* nome) {
  xmlChar* v = xmlGetProp(n, BAD_CAST nome);
  const QString r = Texto(v);
  xmlFree(v);
  return r;
}

QString Conteudo(xmlNodePtr n) {
  xmlChar* v = n ? xmlNodeGetContent(n) : nullptr;
  const QString r = Texto(v);
  xmlFree(v);
  return r;
}

// The element whose identifier attribute has the value (the first, in document order).
xmlNodePtr ElementoPorId(xmlDocPtr doc, const QString& nomeElemento, const QString& idAttr, const QString& id) {
  xmlNodePtr achado = nullptr;
  const QByteArray attr = idAttr.toUtf8();
  const QByteArray nome = nomeElemento.toUtf8();
  Elementos(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    if (!nome.isEmpty() && !xmlStrEqual(n->name, BAD_CAST nome.constData())) return false;
    xmlChar* v = xmlGetProp(n, BAD_CAST attr.constData());
    if (!v) return false;
    const bool igual = id.isNull() || Texto(v) == id;
    xmlFree(v);
    if (igual) achado = n;
    return igual;
  });
  return achado;
}

// The signature whose Reference points to the URI (the last one).
xmlNodePtr AssinaturaDe(xmlDocPtr doc, const QString& uri) {
  xmlNodePtr achada = nullptr;
  Elementos(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    if (NomeDSig(n, "Signature")) {
      xmlNodePtr ref = Filho(Filho(n, "SignedInfo"), "Reference");
      if (ref && Atributo(ref, "URI") == uri) achada = n;
    }
    return false;
  });
  return achada;
}

struct Visibilidade {
  xmlNodePtr Raiz;
  xmlNodePtr Excluido;
};

int Visivel(void* dados, xmlNodePtr node, xmlNodePtr parent) {
  const auto* v = static_cast<const Visibilidade*>(dados);
  xmlNodePtr n = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  for (; n; n = n->parent) {
    if (n == v->Excluido) return 0;
    if (n == v->Raiz) return 1;
  }
  return 0;
}

struct Canonizacao {
  int Modo = XML_C14N_1_0;
  int ComComentarios = 0;
};

Canonizacao ModoC14N(const QString& algoritmo) {
  Canonizacao c;
  if (algoritmo == QLatin1String("http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments")) {
    c.ComComentarios = 1;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2001/10/xml-exc-c14n#")) {
    c.Modo = XML_C14N_EXCLUSIVE_1_0;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2001/10/xml-exc-c14n#WithComments")) {
    c.Modo = XML_C14N_EXCLUSIVE_1_0;
    c.ComComentarios = 1;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2006/12/xml-c14n11")) {
    c.Modo = XML_C14N_1_1;
  } else if (!algoritmo.isEmpty() && algoritmo != QLatin1String("http://www.w3.org/TR/2001/REC-xml-c14n-20010315")) {
    throw EVOZaDFeException(QStringLiteral("Algoritmo de canonicalização não suportado: ") + algoritmo);
  }
  return c;
}

QByteArray Canonizar(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, Canonizacao modo) {
  Visibilidade v{raiz, excluido};
  xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
  const int n = xmlC14NExecute(doc, Visivel, &v, modo.Modo, nullptr, modo.ComComentarios, buf);
  QByteArray r;
  if (n >= 0) r = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), int(xmlOutputBufferGetSize(buf)));
  xmlOutputBufferClose(buf);
  if (n < 0) throw EVOZaDFeException(QStringLiteral("Erro ao canonicalizar o XML"));
  return r;
}

TSSLDgst DigestPorAlgoritmo(const QString& algoritmo) {
  static const QString prefixos[] = {QStringLiteral("http://www.w3.org/2000/09/xmldsig#"),
                                     QStringLiteral("http://www.w3.org/2001/04/xmlenc#"),
                                     QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#")};
  QString nome = algoritmo;
  for (const QString& p : prefixos)
    if (nome.startsWith(p)) nome = nome.mid(p.size());
  if (nome == QLatin1String("sha1") || nome == QLatin1String("rsa-sha1")) return dgstSHA1;
  if (nome == QLatin1String("sha256") || nome == QLatin1String("rsa-sha256")) return dgstSHA256;
  if (nome == QLatin1String("sha512") || nome == QLatin1String("rsa-sha512")) return dgstSHA512;
  if (nome.isEmpty()) throw EVOZaDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
  throw EVOZaDFeException(QStringLiteral("Digest Algorithm, \"%1\" não suportado").arg(nome));
}

const EVP_MD* Md(TSSLDgst d) {
  switch (d) {
    case dgstSHA256: return EVP_sha256();
    case dgstSHA512: return EVP_sha512();
    default: return EVP_sha1();
  }
}

QByteArray Resumo(const QByteArray& dados, TSSLDgst d) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(dados.constData(), size_t(dados.size()), out, &n, Md(d), nullptr);
  return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

// The parts of one signature that signing and checking use.
struct PartesAssinatura {
  xmlNodePtr Assinatura = nullptr;
  xmlNodePtr SignedInfo = nullptr;
  xmlNodePtr Referencia = nullptr;
  xmlNodePtr DigestValue = nullptr;
  xmlNodePtr SignatureValue = nullptr;
  Canonizacao C14NSignedInfo;
  Canonizacao C14NReferencia;
  bool Envelopada = false;
  TSSLDgst DigestReferencia = dgstSHA1;
  TSSLDgst DigestAssinatura = dgstSHA1;
};

PartesAssinatura Partes(xmlNodePtr assinatura) {
  PartesAssinatura p;
  p.Assinatura = assinatura;
  p.SignedInfo = Filho(assinatura, "SignedInfo");
  p.Referencia = Filho(p.SignedInfo, "Reference");
  p.DigestValue = Filho(p.Referencia, "DigestValue");
  p.SignatureValue = Filho(assinatura, "SignatureValue");
  if (!p.SignedInfo || !p.Referencia || !p.DigestValue || !p.SignatureValue)
    throw EVOZaDFeException(QStringLiteral("Estrutura da assinatura incompleta (SignedInfo, Reference, DigestValue ou SignatureValue)"));
  p.C14NSignedInfo = ModoC14N(Atributo(Filho(p.SignedInfo, "CanonicalizationMethod"), "Algorithm"));
  p.DigestAssinatura = DigestPorAlgoritmo(Atributo(Filho(p.SignedInfo, "SignatureMethod"), "Algorithm"));
  p.DigestReferencia = DigestPorAlgoritmo(Atributo(Filho(p.Referencia, "DigestMethod"), "Algorithm"));
  for (xmlNodePtr t = Filho(p.Referencia, "Transforms") ? Filho(p.Referencia, "Transforms")->children : nullptr; t;
       t = t->next) {
    if (!NomeDSig(t, "Transform")) continue;
    const QString alg = Atributo(t, "Algorithm");
    if (alg == QLatin1String("http://www.w3.org/2000/09/xmldsig#enveloped-signature"))
      p.Envelopada = true;
    else
      p.C14NReferencia = ModoC14N(alg);
  }
  return p;
}

void DefinirTexto(xmlNodePtr n, const QByteArray& texto) {
  xmlNodeSetContent(n, nullptr);
  xmlNodeAddContentLen(n, BAD_CAST texto.constData(), int(texto.size()));
}

QString Serializar(xmlDocPtr doc) {
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, doc, xmlDocGetRootElement(doc), 0, 0);
  const QString r = QString::fromUtf8(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  return r;
}

QString AtributoId(const QString& IdAttr) { return IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr; }

}  // namespace

QString TDFeSSLXmlSignLibXml2::Assinar(const QString& ConteudoXML, const QString& docElement,
                                       const QString& infElement, const QString& SignatureNode,
                                       const QString& SelectionNamespaces, const QString& IdSignature,
                                       const QString& IdAttr) {
  (void)SelectionNamespaces;
  QString xml = RemoverDeclaracaoXML(ConteudoXML);
  // Line breaks go before the digest: the signed text is the text that stays.
  xml.remove(QLatin1Char('\r'));
  xml.remove(QLatin1Char('\n'));

  const QString id = ExtrairURI(xml, infElement, IdAttr);
  const QString uri = id.isEmpty() ? QString() : QLatin1Char('#') + id;

  QString erro;
  Doc doc = Ler(xml.toUtf8(), erro);
  if (!doc) throw EVOZaDFeException(erro);
  if (!AssinaturaDe(doc.get(), uri)) {
    xml = InserirModeloAssinatura(xml, docElement, infElement, SignatureNode, IdSignature, IdAttr);
    doc = Ler(xml.toUtf8(), erro);
    if (!doc) throw EVOZaDFeException(erro);
  }
  xmlNodePtr assinatura = AssinaturaDe(doc.get(), uri);
  if (!assinatura) throw EVOZaDFeException(QStringLiteral("Modelo da assinatura não encontrado no XML"));
  xmlNodePtr alvo = id.isEmpty() ? xmlDocGetRootElement(doc.get())
                                 : ElementoPorId(doc.get(), infElement, AtributoId(IdAttr), id);
  if (!alvo) throw EVOZaDFeException(QStringLiteral("Elemento a assinar não encontrado: ") + infElement);

  TDFeSSLCryptClass& crypt = FpDFeSSL.SSLCryptClass();
  if (!crypt.CertificadoLido() || !crypt.ChavePrivada()) FpDFeSSL.CarregarCertificado();
  EVP_PKEY* chave = crypt.ChavePrivada();
  X509* cert = crypt.Certificado();
  if (!chave || !cert) throw EVOZaDFeExceptionNoPrivateKey();

  PartesAssinatura p = Partes(assinatura);
  const QByteArray referencia = Canonizar(doc.get(), alvo, p.Envelopada ? assinatura : nullptr, p.C14NReferencia);
  DefinirTexto(p.DigestValue, Resumo(referencia, p.DigestReferencia).toBase64());

  const QByteArray signedInfo = Canonizar(doc.get(), p.SignedInfo, nullptr, p.C14NSignedInfo);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t n = 0;
  QByteArray sig;
  if (EVP_DigestSignInit(ctx.get(), nullptr, Md(p.DigestAssinatura), nullptr, chave) == 1 &&
      EVP_DigestSign(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(signedInfo.constData()),
                     size_t(signedInfo.size())) == 1) {
    sig.resize(qsizetype(n));
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size())) != 1)
      sig.clear();
    sig.resize(qsizetype(n));
  }
  ERR_clear_error();
  if (sig.isEmpty()) throw EVOZaDFeException(QStringLiteral("Erro ao assinar o XML com a chave do certificado"));
  DefinirTexto(p.SignatureValue, sig.toBase64());

  // KeyInfo holds the signer's certificate alone.
  xmlNodePtr keyInfo = Filho(assinatura, "KeyInfo");
  if (!keyInfo) keyInfo = xmlNewChild(assinatura, assinatura->ns, BAD_CAST "KeyInfo", nullptr);
  xmlNodePtr x509Data = Filho(keyInfo, "X509Data");
  if (!x509Data) x509Data = xmlNewChild(keyInfo, assinatura->ns, BAD_CAST "X509Data", nullptr);
  for (xmlNodePtr c = x509Data->children; c;) {
    xmlNodePtr prox = c->next;
    xmlUnlinkNode(c);
    xmlFreeNode(c);
    c = prox;
  }
  unsigned char* der = nullptr;
  const int tam = i2d_X509(cert, &der);
  const QByteArray derB64 = QByteArray(reinterpret_cast<const char*>(der), tam).toBase64();
  OPENSSL_free(der);
  xmlNewTextChild(x509Data, assinatura->ns, BAD_CAST "X509Certificate", BAD_CAST derB64.constData());

  QString resultado = Serializar(doc.get());
  resultado = NormalizarXmlAssinado(resultado);
  const QString declaracao = ObterDeclaracaoXML(ConteudoXML);
  if (!declaracao.isEmpty() && XMLEmUTF8(declaracao)) resultado = declaracao + resultado;
  return resultado;
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro,
                                                const QString& infElement, const QString& SignatureNode,
                                                const QString& SelectionNamespaces, const QString& IdSignature,
                                                const QString& IdAttr) {
  (void)SignatureNode;
  (void)SelectionNamespaces;
  (void)IdSignature;
  MsgErro.clear();
  QString erro;
  Doc doc = Ler(RemoverDeclaracaoXML(ConteudoXML).toUtf8(), erro);
  if (!doc) {
    MsgErro = erro;
    return false;
  }
  try {
    xmlNodePtr assinatura = nullptr;
    xmlNodePtr alvo = nullptr;
    if (!infElement.isEmpty()) {
      alvo = ElementoPorId(doc.get(), infElement, AtributoId(IdAttr), QString());
      if (!alvo) {
        MsgErro = QStringLiteral("Elemento assinado não encontrado: ") + infElement;
        return false;
      }
      assinatura = AssinaturaDe(doc.get(), QLatin1Char('#') + Atributo(alvo, AtributoId(IdAttr).toUtf8().constData()));
    } else {
      Elementos(xmlDocGetRootElement(doc.get()), [&](xmlNodePtr n) {
        if (NomeDSig(n, "Signature")) assinatura = n;
        return assinatura != nullptr;
      });
    }
    if (!assinatura) {
      MsgErro = QStringLiteral("Assinatura não encontrada no XML");
      return false;
    }
    PartesAssinatura p = Partes(assinatura);
    if (!alvo) {
      const QString uri = Atributo(p.Referencia, "URI");
      alvo = uri.isEmpty() ? xmlDocGetRootElement(doc.get())
                           : ElementoPorId(doc.get(), QString(), AtributoId(IdAttr), uri.mid(1));
      if (!alvo) {
        MsgErro = QStringLiteral("Elemento referenciado pela assinatura não encontrado: ") + uri;
        return false;
      }
    }
    const QByteArray referencia = Canonizar(doc.get(), alvo, p.Envelopada ? assinatura : nullptr, p.C14NReferencia);
    if (Resumo(referencia, p.DigestReferencia) != QByteArray::fromBase64(Conteudo(p.DigestValue).toLatin1())) {
      MsgErro = QStringLiteral("DigestValue não confere: o conteúdo assinado foi alterado");
      return false;
    }
    const QByteArray der =
        QByteArray::fromBase64(Conteudo(Filho(Filho(Filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate"))
                                   .remove(QLatin1Char(' '))
                                   .toLatin1());
    const unsigned char* pd = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<X509, decltype(&X509_free)> cert(d2i_X509(nullptr, &pd, long(der.size())), X509_free);
    if (!cert) {
      ERR_clear_error();
      MsgErro = QStringLiteral("Certificado do assinante não encontrado na assinatura");
      return false;
    }
    const QByteArray signedInfo = Canonizar(doc.get(), p.SignedInfo, nullptr, p.C14NSignedInfo);
    const QByteArray sig = QByteArray::fromBase64(Conteudo(p.SignatureValue).toLatin1());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    const bool ok =
        EVP_DigestVerifyInit(ctx.get(), nullptr, Md(p.DigestAssinatura), nullptr, X509_get0_pubkey(cert.get())) == 1 &&
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()), size_t(sig.size()),
                         reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size())) == 1;
    ERR_clear_error();
    if (!ok) {
      MsgErro = QStringLiteral("SignatureValue inválido: a assinatura não confere com o certificado");
      return false;
    }
    return true;
  } catch (const EVOZaDFeException& e) {
    MsgErro = e.Message();
    return false;
  }
}

namespace {

void ColetarErroSchema(void* dados, const xmlError* e) {
  auto* lista = static_cast<QStringList*>(dados);
  if (e && e->message)
    lista->append(QStringLiteral("%1 (linha %2)").arg(QString::fromUtf8(e->message).trimmed()).arg(e->line));
}

void ColetarErroSchemaCompat(void* dados, xmlErrorPtr e) { ColetarErroSchema(dados, e); }

}  // namespace

bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
  MsgErro.clear();
  QString erro;
  Doc doc = Ler(RemoverDeclaracaoXML(ConteudoXML).toUtf8(), erro);
  if (!doc) {
    MsgErro = erro;
    return false;
  }
  QStringList erros;
  const QByteArray caminho = ArqSchema.toLocal8Bit();
  xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.constData());
  xmlSchemaSetParserStructuredErrors(pctx, ColetarErroSchemaCompat, &erros);
  xmlSchemaPtr schema = xmlSchemaParse(pctx);
  xmlSchemaFreeParserCtxt(pctx);
  if (!schema) {
    MsgErro = QStringLiteral("Erro ao carregar o schema ") + ArqSchema +
              (erros.isEmpty() ? QString() : QStringLiteral(": ") + erros.join(QStringLiteral("; ")));
    return false;
  }
  xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema);
  xmlSchemaSetValidStructuredErrors(vctx, ColetarErroSchemaCompat, &erros);
  const int r = xmlSchemaValidateDoc(vctx, doc.get());
  xmlSchemaFreeValidCtxt(vctx);
  xmlSchemaFree(schema);
  if (r != 0) {
    MsgErro = erros.isEmpty() ? QStringLiteral("XML não confere com o schema") : erros.join(QStringLiteral("\r\n"));
    return false;
  }
  return true;
}
