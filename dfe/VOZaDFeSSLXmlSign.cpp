// VOZaDFeSSL, the XML signer: enveloped XML signatures (XML-Signature with
// Canonical XML) over libxml2 and OpenSSL, their verification, and the XSD
// validation.
//
// Documents are parsed with libxml2's own limits on entity expansion and
// nesting depth, no network and no DTD loading, under a size cap of the
// facade; trees are walked without recursion.  Line breaks of the text are
// taken out before the digest, and line breaks that come from character
// references stay character references in the result, so the bytes digested
// are the bytes stored and a signed document always verifies.

#include "dfe/VOZaDFeSSL.h"

#include "dfe/VOZaDFeC14N.h"
#include "dfe/VOZaDFeMemoria.h"
#include "dfe/VOZaDFeUtil.h"
#include "voza/base/VOZaUtil.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlschemas.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <mutex>
#include <vector>

namespace {

const char* const kDSig = "http://www.w3.org/2000/09/xmldsig#";

void IniciarLibXml() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Each document signed is read into a tree of some hundred kB and freed again.
    ReterMemoriaLiberada();
  });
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

// The parser's refusal in Portuguese: the guards against entity expansion
// and deep nesting get a message of their own.
QString ErroLeitura(const xmlError* e) {
  const QString texto = e && e->message ? QString::fromUtf8(e->message).trimmed() : QString();
  if (e && (e->code == XML_ERR_ENTITY_LOOP || texto.contains(QLatin1String("amplification")) ||
            (texto.contains(QLatin1String("entity"), Qt::CaseInsensitive) && texto.contains(QLatin1String("loop")))))
    return QStringLiteral("XML recusado: as entidades declaradas no documento se expandem além do limite "
                          "(documento malformado ou malicioso)");
  if (texto.contains(QLatin1String("Excessive depth")))
    return QStringLiteral("XML recusado: o documento tem mais níveis de elementos aninhados do que o permitido");
  QString erro = QStringLiteral("XML inválido: ") + (texto.isEmpty() ? QStringLiteral("não foi possível ler") : texto);
  if (e) erro += QStringLiteral(" (linha %1)").arg(e->line);
  return erro;
}

// Feeds the UTF-8 text to the push parser in pieces, so that a large
// document stays within the parser's lookup limit, and ends it; false at
// the first error.
bool LerEmPedacos(xmlParserCtxtPtr ctx, const QByteArray& utf8) {
  constexpr int kPedaco = 256 * 1024;
  xmlSwitchEncoding(ctx, XML_CHAR_ENCODING_UTF8);
  const char* p = utf8.constData();
  qsizetype resta = utf8.size();
  while (resta > 0) {
    const int n = int(std::min<qsizetype>(resta, kPedaco));
    if (xmlParseChunk(ctx, p, n, 0) != 0) return false;
    p += n;
    resta -= n;
  }
  return xmlParseChunk(ctx, nullptr, 0, 1) == 0;
}

Doc Ler(const QByteArray& utf8, qint64 tamanhoMaximo, QString& erro) {
  IniciarLibXml();
  if (tamanhoMaximo > 0 && utf8.size() > tamanhoMaximo) {
    erro = QStringLiteral("XML recusado: o documento tem %1 bytes, acima do tamanho máximo de %2 bytes "
                          "(TamanhoMaximoXML)")
               .arg(utf8.size())
               .arg(tamanhoMaximo);
    return Doc();
  }
  // libxml2's default limits (entity expansion, depth, text size); no
  // network, no external entities, no DTD loading.
  xmlParserCtxtPtr ctx = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
  if (!ctx) {
    erro = QStringLiteral("XML inválido: não foi possível ler");
    return Doc();
  }
  // Short texts are kept inside their nodes (one allocation less for each);
  // the signer only replaces whole element contents, which frees such nodes
  // properly.
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
  const bool ok = LerEmPedacos(ctx, utf8);
  xmlDocPtr d = ctx->myDoc;
  ctx->myDoc = nullptr;
  if (!ok || !ctx->wellFormed || !d) {
    const xmlError* e = xmlCtxtGetLastError(ctx);
    erro = ErroLeitura(e);
    if (d) xmlFreeDoc(d);
    d = nullptr;
  }
  xmlFreeParserCtxt(ctx);
  return Doc(d);
}

}  // namespace

bool XMLBemFormado(const QByteArray& Utf8, QString& Erro) {
  IniciarLibXml();
  // No callbacks: nothing is built, only the syntax is checked, with
  // libxml2's default limits and no network.
  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  xmlParserCtxtPtr ctx = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
  if (!ctx) {
    Erro = QStringLiteral("XML inválido: não foi possível ler");
    return false;
  }
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool ok = !Utf8.isEmpty() && LerEmPedacos(ctx, Utf8) && ctx->wellFormed;
  if (!ok) Erro = Utf8.isEmpty() ? QStringLiteral("XML inválido: vazio") : ErroLeitura(xmlCtxtGetLastError(ctx));
  xmlFreeParserCtxt(ctx);
  return ok;
}

namespace {

// Text as libxml2 writes it: into an element's content, or into an
// attribute's value, where quotes and the blanks that would be normalised
// away on reading again go as references too.
void EscreverEscapado(std::string& s, const xmlChar* t, bool atributo) {
  if (!t) return;
  const char* p = reinterpret_cast<const char*>(t);
  const char* inicio = p;
  for (;; ++p) {
    const char c = *p;
    const char* troca = nullptr;
    switch (c) {
      case '\0':
        s.append(inicio, size_t(p - inicio));
        return;
      case '<': troca = "&lt;"; break;
      case '>': troca = "&gt;"; break;
      case '&': troca = "&amp;"; break;
      case '\r': troca = "&#13;"; break;
      case '"': troca = atributo ? "&quot;" : nullptr; break;
      case '\n': troca = atributo ? "&#10;" : nullptr; break;
      case '\t': troca = atributo ? "&#9;" : nullptr; break;
      default: continue;
    }
    if (!troca) continue;
    s.append(inicio, size_t(p - inicio));
    s.append(troca);
    inicio = p + 1;
  }
}

void EscreverConteudo(std::string& s, const xmlChar* t) { EscreverEscapado(s, t, false); }
void EscreverValorAtributo(std::string& s, const xmlChar* t) { EscreverEscapado(s, t, true); }

void EscreverNome(std::string& s, const xmlNs* ns, const xmlChar* nome) {
  if (ns && ns->prefix) {
    s.append(reinterpret_cast<const char*>(ns->prefix));
    s.push_back(':');
  }
  s.append(reinterpret_cast<const char*>(nome));
}

void EscreverAbertura(std::string& s, xmlNodePtr n, const char* omitido) {
  s.push_back('<');
  EscreverNome(s, n->ns, n->name);
  for (const xmlNs* ns = n->nsDef; ns; ns = ns->next) {
    if (!ns->prefix && omitido && ns->href && xmlStrEqual(ns->href, BAD_CAST omitido)) continue;
    s.append(" xmlns");
    if (ns->prefix) {
      s.push_back(':');
      s.append(reinterpret_cast<const char*>(ns->prefix));
    }
    s.append("=\"");
    EscreverValorAtributo(s, ns->href);
    s.push_back('"');
  }
  for (xmlAttrPtr a = n->properties; a; a = a->next) {
    s.push_back(' ');
    EscreverNome(s, a->ns, a->name);
    s.append("=\"");
    for (xmlNodePtr v = a->children; v; v = v->next) {
      if (v->type == XML_TEXT_NODE) {
        EscreverValorAtributo(s, v->content);
      } else if (v->type == XML_ENTITY_REF_NODE) {
        s.push_back('&');
        s.append(reinterpret_cast<const char*>(v->name));
        s.push_back(';');
      }
    }
    s.push_back('"');
  }
  s.push_back('>');
}

void EscreverFecho(std::string& s, xmlNodePtr n) {
  s.append("</");
  EscreverNome(s, n->ns, n->name);
  s.push_back('>');
}

// The tree of the text and the text written again from it (below), the
// tree kept so that the caller converts the text before it is freed: the
// many small blocks of a tree given back before a large one is asked for
// would all be gone over again by the allocator.
Doc LerParaLeitura(const QByteArray& Utf8, std::string& Saida, QString& Erro, const char* NamespaceOmitido) {
  IniciarLibXml();
  Saida.clear();
  if (Utf8.isEmpty()) {
    Erro = QStringLiteral("XML inválido: vazio");
    return Doc();
  }
  // libxml2's default limits, no network, no DTD, no entity expanded; CDATA
  // becomes the text it holds.  A document within the parser's lookup limit
  // is read from memory in one pass (the push parser's checks at every
  // piece cost a fifth of the parse); a larger one in pieces.
  constexpr int kOpcoes =
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA | XML_PARSE_COMPACT;
  constexpr qsizetype kDeUmaVez = 4 * 1024 * 1024;
  const bool deUmaVez = Utf8.size() <= kDeUmaVez;
  xmlParserCtxtPtr ctx = deUmaVez ? xmlNewParserCtxt() : xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
  if (!ctx) {
    Erro = QStringLiteral("XML inválido: não foi possível ler");
    return Doc();
  }
  bool ok = false;
  Doc d;
  if (deUmaVez) {
    d.reset(xmlCtxtReadMemory(ctx, Utf8.constData(), int(Utf8.size()), nullptr, "UTF-8", kOpcoes));
    ok = d && ctx->wellFormed;
  } else {
    xmlCtxtUseOptions(ctx, kOpcoes);
    ok = LerEmPedacos(ctx, Utf8) && ctx->wellFormed && ctx->myDoc;
    d.reset(ctx->myDoc);
    ctx->myDoc = nullptr;
  }
  if (!ok) Erro = ErroLeitura(xmlCtxtGetLastError(ctx));
  xmlFreeParserCtxt(ctx);
  if (!ok) return Doc();
  // Written again in one walk, the one way libxml2 writes a tree: one blank
  // before each attribute, double quotes, no blank elsewhere in a tag, an
  // empty element as a start and an end tag.  Comments, processing
  // instructions and the document type declaration are left out, so a
  // search of the text never meets a tag inside them.  The walk keeps its
  // own place, no recursion.
  std::string& s = Saida;
  s.reserve(size_t(Utf8.size() + Utf8.size() / 16));
  for (xmlNodePtr n = d->children; n;) {
    bool descer = false;
    switch (n->type) {
      case XML_ELEMENT_NODE:
        EscreverAbertura(s, n, NamespaceOmitido);
        descer = n->children != nullptr;
        if (!descer) EscreverFecho(s, n);
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
        if (n->parent && n->parent->type == XML_ELEMENT_NODE) EscreverConteudo(s, n->content);
        break;
      case XML_ENTITY_REF_NODE:
        s.push_back('&');
        s.append(reinterpret_cast<const char*>(n->name));
        s.push_back(';');
        break;
      default:
        break;
    }
    if (descer) {
      n = n->children;
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      if (!n || n->type != XML_ELEMENT_NODE) {
        n = nullptr;
        break;
      }
      EscreverFecho(s, n);
    }
    if (n) n = n->next;
  }
  return d;
}

}  // namespace

bool XMLParaLeitura(const QByteArray& Utf8, QByteArray& Saida, QString& Erro, const char* NamespaceOmitido) {
  std::string s;
  const Doc d = LerParaLeitura(Utf8, s, Erro, NamespaceOmitido);
  Saida = d ? QByteArray(s.data(), qsizetype(s.size())) : QByteArray();
  return bool(d);
}

bool XMLParaLeitura(const QByteArray& Utf8, QString& Saida, QString& Erro, const char* NamespaceOmitido) {
  std::string s;
  const Doc d = LerParaLeitura(Utf8, s, Erro, NamespaceOmitido);
  Saida = d ? QString::fromUtf8(s.data(), qsizetype(s.size())) : QString();
  return bool(d);
}

namespace {

// Every element from n on (n, its descendants, then its following siblings
// and theirs) in document order, until f returns true.  No recursion.
void Elementos(xmlNodePtr n, const std::function<bool(xmlNodePtr)>& f) {
  if (!n) return;
  xmlNodePtr const topo = n->parent;
  while (n) {
    if (n->type == XML_ELEMENT_NODE) {
      if (f(n)) return;
      if (n->children) {
        n = n->children;
        continue;
      }
    }
    while (n && !n->next) {
      n = n->parent;
      if (n == topo) return;
    }
    if (n) n = n->next;
  }
}

xmlNodePtr Filho(xmlNodePtr pai, const char* local) {
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (NomeDSig(n, local)) return n;
  return nullptr;
}

std::vector<xmlNodePtr> Filhos(xmlNodePtr pai, const char* local) {
  std::vector<xmlNodePtr> r;
  for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
    if (NomeDSig(n, local)) r.push_back(n);
  return r;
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
  const QByteArray valor = id.toUtf8();
  Elementos(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    if (!nome.isEmpty() && !xmlStrEqual(n->name, BAD_CAST nome.constData())) return false;
    // Only the elements that carry the attribute have its value read.
    if (!xmlHasProp(n, BAD_CAST attr.constData())) return false;
    xmlChar* v = xmlGetProp(n, BAD_CAST attr.constData());
    if (!v) return false;
    const bool igual = id.isNull() || xmlStrEqual(v, BAD_CAST valor.constData());
    xmlFree(v);
    if (igual) achado = n;
    return igual;
  });
  return achado;
}

// The node before n in document order (the root element's before it is null).
xmlNodePtr Anterior(xmlNodePtr n, xmlNodePtr raiz) {
  if (n == raiz) return nullptr;
  if (!n->prev) return n->parent;
  n = n->prev;
  while (n->type == XML_ELEMENT_NODE && n->last) n = n->last;
  return n;
}

// The signature one of whose References points to the URI (the last one):
// the first found going back from the end of the document.
xmlNodePtr AssinaturaDe(xmlDocPtr doc, const QString& uri) {
  xmlNodePtr const raiz = xmlDocGetRootElement(doc);
  xmlNodePtr n = raiz;
  while (n && n->type == XML_ELEMENT_NODE && n->last) n = n->last;
  for (; n; n = Anterior(n, raiz))
    if (NomeDSig(n, "Signature"))
      for (xmlNodePtr ref : Filhos(Filho(n, "SignedInfo"), "Reference"))
        if (Atributo(ref, "URI") == uri) return n;
  return nullptr;
}

// An unfilled signature block (empty DigestValue and SignatureValue) whose
// only Reference names the identifier with or without "#" (or, as older
// writers put it, by its digits alone): a template written by a document
// writer.
xmlNodePtr ModeloSemPreencher(xmlDocPtr doc, const QString& id) {
  xmlNodePtr achado = nullptr;
  Elementos(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
    if (!NomeDSig(n, "Signature")) return false;
    const std::vector<xmlNodePtr> refs = Filhos(Filho(n, "SignedInfo"), "Reference");
    if (refs.size() != 1) return false;
    QString uri = Atributo(refs[0], "URI");
    if (uri.startsWith(QLatin1Char('#'))) uri.remove(0, 1);
    const QString digitos = SomenteNumeros(id);
    if ((uri == id || (!digitos.isEmpty() && uri == digitos)) && Conteudo(Filho(refs[0], "DigestValue")).trimmed().isEmpty() &&
        Conteudo(Filho(n, "SignatureValue")).trimmed().isEmpty())
      achado = n;
    return false;
  });
  return achado;
}

using Canonizacao = VOZaDFeC14N::TModo;

Canonizacao ModoC14N(const QString& algoritmo) {
  Canonizacao c{XML_C14N_1_0, false};
  if (algoritmo == QLatin1String("http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments")) {
    c.ComComentarios = true;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2001/10/xml-exc-c14n#")) {
    c.Modo = XML_C14N_EXCLUSIVE_1_0;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2001/10/xml-exc-c14n#WithComments")) {
    c.Modo = XML_C14N_EXCLUSIVE_1_0;
    c.ComComentarios = true;
  } else if (algoritmo == QLatin1String("http://www.w3.org/2006/12/xml-c14n11")) {
    c.Modo = XML_C14N_1_1;
  } else if (!algoritmo.isEmpty() && algoritmo != QLatin1String("http://www.w3.org/TR/2001/REC-xml-c14n-20010315")) {
    throw EVOZaDFeException(QStringLiteral("Algoritmo de canonicalização não suportado: ") + algoritmo);
  }
  return c;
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

const EVP_MD* MdAssinatura(TSSLDgst d) {
  switch (d) {
    case dgstSHA256: return EVP_sha256();
    case dgstSHA512: return EVP_sha512();
    default: return EVP_sha1();
  }
}

QByteArray Resumo(const std::string& dados, TSSLDgst d) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_Digest(dados.data(), dados.size(), out, &n, MdAssinatura(d), nullptr);
  return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

// The canonical bytes of the call: one buffer per thread, kept between
// calls, as the document's bytes are large and made again on every call.
std::string& BufferCanonico() {
  thread_local std::string buffer;
  return buffer;
}

// One Reference of a signature.
struct ReferenciaAssinatura {
  xmlNodePtr No = nullptr;
  xmlNodePtr DigestValue = nullptr;
  QString URI;
  Canonizacao C14N;
  bool Envelopada = false;
  TSSLDgst Digest = dgstSHA1;
};

// The parts of one signature that signing and checking use.
struct PartesAssinatura {
  xmlNodePtr Assinatura = nullptr;
  xmlNodePtr SignedInfo = nullptr;
  xmlNodePtr SignatureValue = nullptr;
  std::vector<ReferenciaAssinatura> Referencias;
  Canonizacao C14NSignedInfo;
  TSSLDgst DigestAssinatura = dgstSHA1;
};

PartesAssinatura Partes(xmlNodePtr assinatura) {
  PartesAssinatura p;
  p.Assinatura = assinatura;
  p.SignedInfo = Filho(assinatura, "SignedInfo");
  p.SignatureValue = Filho(assinatura, "SignatureValue");
  for (xmlNodePtr no : Filhos(p.SignedInfo, "Reference")) {
    ReferenciaAssinatura r;
    r.No = no;
    r.URI = Atributo(no, "URI");
    r.DigestValue = Filho(no, "DigestValue");
    if (!r.DigestValue) break;
    r.Digest = DigestPorAlgoritmo(Atributo(Filho(no, "DigestMethod"), "Algorithm"));
    for (xmlNodePtr t : Filhos(Filho(no, "Transforms"), "Transform")) {
      const QString alg = Atributo(t, "Algorithm");
      if (alg == QLatin1String("http://www.w3.org/2000/09/xmldsig#enveloped-signature"))
        r.Envelopada = true;
      else
        r.C14N = ModoC14N(alg);
    }
    p.Referencias.push_back(r);
  }
  if (!p.SignedInfo || p.Referencias.empty() || !p.Referencias.back().DigestValue || !p.SignatureValue)
    throw EVOZaDFeException(QStringLiteral("Estrutura da assinatura incompleta (SignedInfo, Reference, DigestValue ou SignatureValue)"));
  p.C14NSignedInfo = ModoC14N(Atributo(Filho(p.SignedInfo, "CanonicalizationMethod"), "Algorithm"));
  p.DigestAssinatura = DigestPorAlgoritmo(Atributo(Filho(p.SignedInfo, "SignatureMethod"), "Algorithm"));
  return p;
}

QString AtributoId(const QString& IdAttr) { return IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr; }

// The element a Reference points to: the whole document for an empty URI,
// the element with that identifier for "#id"; other forms (outside
// resources, XPointer) are refused.
xmlNodePtr AlvoDaReferencia(xmlDocPtr doc, const ReferenciaAssinatura& r, const QString& IdAttr) {
  if (r.URI.isEmpty()) return xmlDocGetRootElement(doc);
  if (!r.URI.startsWith(QLatin1Char('#')) || r.URI.startsWith(QLatin1String("#xpointer(")))
    throw EVOZaDFeException(QStringLiteral("Referência da assinatura não suportada: ") + r.URI);
  xmlNodePtr alvo = ElementoPorId(doc, QString(), AtributoId(IdAttr), r.URI.mid(1));
  if (!alvo)
    throw EVOZaDFeException(QStringLiteral("Elemento referenciado pela assinatura não encontrado: ") + r.URI);
  return alvo;
}

QByteArray DigestDaReferencia(xmlDocPtr doc, VOZaDFeC14N::TCanonizador& c14n, const PartesAssinatura& p,
                              const ReferenciaAssinatura& r, const QString& IdAttr, xmlNodePtr* alvoAchado = nullptr) {
  xmlNodePtr alvo = AlvoDaReferencia(doc, r, IdAttr);
  if (alvoAchado) *alvoAchado = alvo;
  std::string& bytes = BufferCanonico();
  c14n.Canonizar(alvo, r.Envelopada ? p.Assinatura : nullptr, r.C14N, bytes);
  return Resumo(bytes, r.Digest);
}

// A signature element of the document's text (in the signature namespace,
// declared on it or above it).
bool DSigNoTexto(const VOZaDFeC14N::TTextoXml& t, int e, const char* local) {
  return t.Nome(e) == QByteArrayView(local) && t.Namespace(e) == QByteArrayView(kDSig);
}

// A receiver's check read from the text as it arrived, without a tree of
// the whole document: the signed elements digested from their own text
// where it is already in canonical form, and the signature element alone
// read by libxml2 for the rest of the check.  It finds what reading the
// whole document finds: the first element named infElement that carries
// the identifier attribute, the last signature one of whose References
// names it, each Reference's element by its identifier.
struct TLidoDoTexto {
  Doc Assinatura;
  std::vector<QByteArray> Resumos;
};

// False, with nothing found out, when the text or one of its references
// is anything else (a comment, a reference to the whole document, a
// transform other than inclusive Canonical XML 1.0, a signature inside the
// element it envelops, a signed element not in canonical form...): the
// whole document is then read and checked as always, and says what is
// wrong with it.
bool LerPeloTexto(const QByteArray& utf8, const QString& infElement, const QString& IdAttr, qint64 maximo,
                  TLidoDoTexto& lido) {
  if (infElement.isEmpty() || (maximo > 0 && utf8.size() > maximo)) return false;
  const std::unique_ptr<VOZaDFeC14N::TTextoXml> texto = VOZaDFeC14N::TTextoXml::Ler(utf8);
  if (!texto) return false;
  const QByteArray atributo = AtributoId(IdAttr).toUtf8();
  const int alvo = texto->PorAtributo(infElement.toUtf8(), atributo, nullptr);
  QByteArray id;
  if (alvo < 0 || !texto->Atributo(alvo, atributo, id)) return false;
  const QByteArray uri = '#' + id;
  int assinatura = -1;
  QByteArray valor;
  for (int e = texto->Elementos() - 1; e >= 0 && assinatura < 0; --e) {
    if (!DSigNoTexto(*texto, e, "Signature")) continue;
    int signedInfo = texto->PrimeiroFilho(e);
    while (signedInfo >= 0 && !DSigNoTexto(*texto, signedInfo, "SignedInfo")) signedInfo = texto->Proximo(signedInfo);
    for (int r = signedInfo >= 0 ? texto->PrimeiroFilho(signedInfo) : -1; r >= 0 && assinatura < 0; r = texto->Proximo(r))
      if (DSigNoTexto(*texto, r, "Reference") && texto->Atributo(r, "URI", valor) && valor == uri) assinatura = e;
  }
  // Read alone, the signature element keeps its namespace when it declares it.
  if (assinatura < 0 || !texto->DeclaraNamespace(assinatura)) return false;
  const QByteArrayView textoAssinatura = texto->Texto(assinatura);
  QString erro;
  Doc doc = Ler(QByteArray::fromRawData(textoAssinatura.data(), textoAssinatura.size()), maximo, erro);
  if (!doc) return false;
  PartesAssinatura p;
  try {
    p = Partes(xmlDocGetRootElement(doc.get()));
  } catch (const EVOZaDFeException&) {
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  for (const ReferenciaAssinatura& r : p.Referencias) {
    if (r.C14N.Modo != XML_C14N_1_0 || !r.URI.startsWith(QLatin1Char('#')) ||
        r.URI.startsWith(QLatin1String("#xpointer(")))
      return false;
    const QByteArray valorId = r.URI.mid(1).toUtf8();
    const int elemento = texto->PorAtributo(QByteArrayView(), atributo, &valorId);
    if (elemento < 0 || (r.Envelopada && texto->Contem(elemento, assinatura))) return false;
    if (EVP_DigestInit_ex(ctx.get(), MdAssinatura(r.Digest), nullptr) != 1) return false;
    bool ok = true;
    if (!texto->Canonico(elemento, [&](const char* dados, size_t n) {
          ok = ok && EVP_DigestUpdate(ctx.get(), dados, n) == 1;
        }))
      return false;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), out, &n) != 1) return false;
    lido.Resumos.emplace_back(reinterpret_cast<const char*>(out), int(n));
  }
  lido.Assinatura = std::move(doc);
  return true;
}

// The canonical SignedInfo, the text that is signed.
QByteArray SignedInfoCanonico(VOZaDFeC14N::TCanonizador& c14n, const PartesAssinatura& p) {
  std::string& bytes = BufferCanonico();
  c14n.Canonizar(p.SignedInfo, nullptr, p.C14NSignedInfo, bytes);
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

void DefinirTexto(xmlNodePtr n, const QByteArray& texto) {
  xmlNodeSetContent(n, nullptr);
  xmlNodeAddContentLen(n, BAD_CAST texto.constData(), int(texto.size()));
}

// The document as text.  The text given to the parser had no raw line
// breaks, so a line break in the tree came from a character reference in
// a text node: it is written back as one, and the stored text holds the
// very content that was digested.  Answers whether the direct writer wrote
// it (see VOZaDFeC14N::Serializar).
bool Serializar(xmlDocPtr doc, qsizetype tamanhoPrevisto, QString& texto, qint64& tamanhoUtf8) {
  // One buffer per thread, sized for the whole text at once.
  thread_local std::string bytes;
  bytes.reserve(size_t(tamanhoPrevisto + tamanhoPrevisto / 8 + 4096));
  const bool direto = VOZaDFeC14N::Serializar(doc, xmlDocGetRootElement(doc), bytes);
  if (std::memchr(bytes.data(), '\n', bytes.size()) || std::memchr(bytes.data(), '\r', bytes.size())) {
    std::string trocado;
    trocado.reserve(bytes.size() + 256);
    for (const char c : bytes) {
      if (c == '\r')
        trocado.append("&#13;");
      else if (c == '\n')
        trocado.append("&#10;");
      else
        trocado.push_back(c);
    }
    bytes.swap(trocado);
  }
  texto = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  tamanhoUtf8 = qint64(bytes.size());
  return direto;
}

// Whether reading the written text again puts the element in the same
// namespace: its prefix names, where it stands, the namespace it has.
bool NamespaceRelido(xmlDocPtr doc, xmlNodePtr n) {
  return !n->ns || xmlSearchNs(doc, n, n->ns->prefix) == n->ns;
}

}  // namespace

QString TDFeSSLXmlSignClass::DigestDoElemento(const QString& XML, const QString& infElement) {
  QString erro;
  Doc doc = Ler(XML.toUtf8(), TDFeSSL::kTamanhoMaximoXMLPadrao, erro);
  if (!doc) return QString();
  xmlNodePtr alvo = nullptr;
  const QByteArray nome = infElement.toUtf8();
  Elementos(xmlDocGetRootElement(doc.get()), [&](xmlNodePtr n) {
    if (!xmlStrEqual(n->name, BAD_CAST nome.constData())) return false;
    alvo = n;
    return true;
  });
  if (!alvo) return QString();
  // The element's signature, where it has one inside, is left out (the
  // enveloped transform); the documents' own sits beside it.
  xmlNodePtr assinatura = nullptr;
  Elementos(alvo, [&](xmlNodePtr n) {
    if (!xmlStrEqual(n->name, BAD_CAST "Signature") || !n->ns || !xmlStrEqual(n->ns->href, BAD_CAST kDSig)) return false;
    assinatura = n;
    return true;
  });
  std::string& bytes = BufferCanonico();
  try {
    VOZaDFeC14N::TCanonizador(doc.get()).Canonizar(alvo, assinatura, Canonizacao{XML_C14N_1_0, false}, bytes);
  } catch (const std::exception&) {
    return QString();
  }
  return QString::fromLatin1(Resumo(bytes, dgstSHA1).toBase64());
}

struct TDFeSSLXmlSignLibXml2::TArvoreAssinada {
  QString Texto;  // as Assinar wrote it, without the XML declaration
  qint64 TamanhoUtf8 = 0;
  Doc Arvore;
  // Its canonicalizations (what was found out about the tree while signing).
  VOZaDFeC14N::TCanonizador C14N{nullptr};
  // The digests of its references and its canonical SignedInfo, as signed:
  // kept only when filling the signature changed nothing that a reference
  // covers, so a fresh reading would compute the same.
  std::vector<QByteArray> Resumos;
  QByteArray SignedInfo;
};

namespace {

struct LiberaX509 {
  void operator()(X509* c) const { X509_free(c); }
};
using X509Ptr = std::unique_ptr<X509, LiberaX509>;

X509Ptr DecodificarX509(const QString& base64) {
  const QByteArray der = QByteArray::fromBase64(QString(base64).remove(QRegularExpression(QStringLiteral("\\s"))).toLatin1());
  const unsigned char* pd = reinterpret_cast<const unsigned char*>(der.constData());
  X509* c = d2i_X509(nullptr, &pd, long(der.size()));
  if (!c) ERR_clear_error();
  return X509Ptr(c);
}

// The certificate of a KeyInfo: the last one decoded is kept (per thread)
// with its text, as the documents a station checks mostly carry its own
// company's certificate; decoding one and its key costs more than checking
// the signature.
struct TUltimoX509 {
  QString Texto;
  X509Ptr Certificado;
  // Its data, read the first time it signs.
  bool DadosLidos = false;
  TDadosCertificado Dados;
};

TUltimoX509& UltimoX509() {
  thread_local TUltimoX509 ultimo;
  return ultimo;
}

X509Ptr LerX509(const QString& base64) {
  TUltimoX509& ultimo = UltimoX509();
  if (!ultimo.Certificado || ultimo.Texto != base64) {
    X509Ptr c = DecodificarX509(base64);
    if (!c) return c;
    ultimo.Texto = base64;
    ultimo.Certificado = std::move(c);
    ultimo.DadosLidos = false;
  }
  X509_up_ref(ultimo.Certificado.get());
  return X509Ptr(ultimo.Certificado.get());
}

// The data of a certificate, those of the one kept above read once.
void DadosDoX509(X509* c, TDadosCertificado& dados) {
  TUltimoX509& ultimo = UltimoX509();
  if (c != ultimo.Certificado.get()) {
    LerDadosX509(c, dados);
    return;
  }
  if (!ultimo.DadosLidos) {
    LerDadosX509(c, ultimo.Dados);
    ultimo.DadosLidos = true;
  }
  dados = ultimo.Dados;
}

QString DescricaoAssinante(const TDadosCertificado& d) {
  const QString nome = d.RazaoSocial.isEmpty() ? d.SubjectName() : d.RazaoSocial;
  return d.CNPJ.isEmpty() ? nome : nome + QStringLiteral(", ") + d.CNPJ;
}

}  // namespace

// The signer checked against the configured trust anchor: the company's own
// certificate, or the authorities of ArquivoCA (the other certificates of
// KeyInfo may complete the chain).  Without an anchor the signature is
// valid for the certificate it carries, which DadosAssinante names.  The
// validity period is reported, not enforced: a stored document stays
// verifiable after its certificate expires.
struct TDFeSSLXmlSignLibXml2::TAutoridades {
  QString Caminho;
  qint64 Tamanho = -1;
  QDateTime Alterado;
  std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> Loja{nullptr, X509_STORE_free};
  // The signers already found to descend from these authorities (by their
  // certificate alone, no other certificate of KeyInfo needed): the same
  // question has the same answer while the authorities stay as read.
  std::mutex TravaConfiaveis;
  std::vector<X509Ptr> Confiaveis;
  static constexpr size_t kConfiaveisGuardados = 16;

  bool JaConfiavel(X509* c) {
    std::lock_guard<std::mutex> trava(TravaConfiaveis);
    for (const X509Ptr& x : Confiaveis)
      if (X509_cmp(x.get(), c) == 0) return true;
    return false;
  }
  void GuardarConfiavel(X509* c) {
    std::lock_guard<std::mutex> trava(TravaConfiaveis);
    if (Confiaveis.size() >= kConfiaveisGuardados) Confiaveis.erase(Confiaveis.begin());
    X509_up_ref(c);
    Confiaveis.emplace_back(c);
  }
};

std::shared_ptr<TDFeSSLXmlSignLibXml2::TAutoridades> TDFeSSLXmlSignLibXml2::Autoridades(const QString& ArquivoCA) {
  const QFileInfo info(ArquivoCA);
  const qint64 tamanho = info.isDir() ? 0 : info.size();
  const QDateTime alterado = info.lastModified();
  std::lock_guard<std::mutex> trava(fTravaAutoridades);
  if (fAutoridades && fAutoridades->Caminho == ArquivoCA && fAutoridades->Tamanho == tamanho &&
      fAutoridades->Alterado == alterado)
    return fAutoridades;
  auto a = std::make_shared<TAutoridades>();
  a->Caminho = ArquivoCA;
  a->Tamanho = tamanho;
  a->Alterado = alterado;
  a->Loja.reset(X509_STORE_new());
  const QByteArray caminho = QFile::encodeName(ArquivoCA);
  const bool carregou = info.isDir() ? X509_STORE_load_path(a->Loja.get(), caminho.constData()) == 1
                                     : X509_STORE_load_file(a->Loja.get(), caminho.constData()) == 1;
  ERR_clear_error();
  if (!carregou) return nullptr;
  fAutoridades = a;
  return a;
}

namespace {

// The certificate descends from an authority of the store (the others of
// KeyInfo may complete the chain).
bool DescendeDe(X509_STORE* loja, X509* Certificado, const std::vector<X509*>& Outros) {
  if (!loja) return false;
  auto liberaPilha = [](STACK_OF(X509) * p) { sk_X509_free(p); };
  std::unique_ptr<STACK_OF(X509), decltype(liberaPilha)> intermediarios(sk_X509_new_null(), liberaPilha);
  for (X509* c : Outros) sk_X509_push(intermediarios.get(), c);
  std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
  bool confiavel = X509_STORE_CTX_init(ctx.get(), loja, Certificado, intermediarios.get()) == 1;
  if (confiavel) {
    X509_STORE_CTX_set_flags(ctx.get(), X509_V_FLAG_NO_CHECK_TIME | X509_V_FLAG_PARTIAL_CHAIN);
    confiavel = X509_verify_cert(ctx.get()) == 1;
  }
  ERR_clear_error();
  return confiavel;
}

QString SoDigitos(const QString& texto) {
  QString d;
  for (const QChar c : texto)
    if (c.isDigit()) d += c;
  return d;
}

// A signer's CNPJ (or CPF) is of the emitter's company: the same
// registration stem (the head office signs for its branches, as the
// authority accepts), or the same CPF.
bool DaMesmaEmpresa(const QString& doAssinante, const QString& emitente) {
  if (doAssinante.size() == 14) return emitente.size() == 14 && doAssinante.left(8) == emitente.left(8);
  if (doAssinante.size() == 11)
    return emitente == doAssinante || (emitente.size() == 14 && emitente == QStringLiteral("000") + doAssinante);
  return false;
}

}  // namespace

bool TDFeSSL::VerificarAssinaturaDaEmpresa(const QString& ConteudoXML, const QString& CNPJEmitente, QString& MsgErro,
                                           const QString& infElement, bool* AssinanteRecusado) {
  if (AssinanteRecusado) *AssinanteRecusado = false;
  const QString emitente = SoDigitos(CNPJEmitente);
  if (emitente.isEmpty()) {
    MsgErro = QStringLiteral("O documento não informa o CNPJ do emitente: a assinatura não pode ser conferida.");
    return false;
  }
  xmlSign_->AssinanteRecusado = false;
  const QString antes = std::exchange(emitenteExigido_, emitente);
  bool ok = false;
  try {
    ok = VerificarAssinatura(ConteudoXML, MsgErro, infElement);
  } catch (...) {
    emitenteExigido_ = antes;
    throw;
  }
  emitenteExigido_ = antes;
  if (AssinanteRecusado) *AssinanteRecusado = !ok && xmlSign_->AssinanteRecusado;
  return ok;
}

// A document of the company reaches this check once the authority has
// authorised it, and the authority accepts only a certificate of the
// emitter issued under ICP-Brasil: the signer is the company when its
// certificate names the emitter, whatever chain KeyInfo carries (an
// outside program sends the signer's certificate alone, and the companies'
// certificates descend from several ICP-Brasil roots).  A self-signed
// certificate is nobody's but its maker's: no authority issued it.
bool TDFeSSLXmlSignLibXml2::ConfiarNaEmpresa(X509* Certificado, const std::vector<X509*>& Outros,
                                             QString& MsgErro) {
  (void)Outros;
  const QString assinante = DescricaoAssinante(DadosAssinante);
  // The certificate this station signs with, when it has one.
  if (!FpDFeSSL.ArquivoPFX().isEmpty() || !FpDFeSSL.DadosPFX().isEmpty() || !FpDFeSSL.NumeroSerie().isEmpty() ||
      FpDFeSSL.CertificadoLido()) {
    try {
      FpDFeSSL.CarregarCertificadoSeNecessario();
      X509* proprio = FpDFeSSL.SSLCryptClass().Certificado();
      if (proprio && X509_cmp(proprio, Certificado) == 0) return true;
    } catch (const std::exception&) {
      // A station certificate that cannot be loaded decides nothing: the
      // signer is judged by what its certificate names.
    }
  }
  const QString emitente = FpDFeSSL.EmitenteExigido();
  if (!DaMesmaEmpresa(DadosAssinante.CNPJ, emitente)) {
    AssinanteRecusado = true;
    MsgErro = QStringLiteral("a assinatura não é de um certificado digital da empresa emitente (CNPJ %1): assinado "
                             "por %2")
                  .arg(emitente, assinante);
    return false;
  }
  const bool autoAssinado = X509_self_signed(Certificado, 1) == 1;
  ERR_clear_error();
  if (autoAssinado) {
    AssinanteRecusado = true;
    MsgErro = QStringLiteral("o certificado que assinou é autoassinado e não foi emitido por uma autoridade "
                             "certificadora ICP-Brasil: assinado por %1")
                  .arg(assinante);
    return false;
  }
  return true;
}

bool TDFeSSLXmlSignLibXml2::ConfiarNoAssinante(X509* Certificado, const std::vector<X509*>& Outros,
                                               QString& MsgErro) {
  if (!FpDFeSSL.EmitenteExigido().isEmpty()) return ConfiarNaEmpresa(Certificado, Outros, MsgErro);
  const QString assinante = DescricaoAssinante(DadosAssinante);
  if (FpDFeSSL.AceitarSomenteCertificadoEmpresa()) {
    FpDFeSSL.CarregarCertificadoSeNecessario();
    X509* proprio = FpDFeSSL.SSLCryptClass().Certificado();
    if (!proprio || X509_cmp(proprio, Certificado) != 0) {
      MsgErro = QStringLiteral("A assinatura não é do certificado digital da empresa (assinado por: %1)").arg(assinante);
      return false;
    }
    return true;
  }
  const QString ca = FpDFeSSL.ArquivoCA();
  if (ca.isEmpty()) return true;
  const std::shared_ptr<TAutoridades> autoridades = Autoridades(ca);
  X509_STORE* store = autoridades ? autoridades->Loja.get() : nullptr;
  if (!store) {
    MsgErro = QStringLiteral("Não foi possível ler as autoridades certificadoras confiáveis (ArquivoCA): ") + ca;
    return false;
  }
  if (Outros.empty() && autoridades->JaConfiavel(Certificado)) return true;
  const bool confiavel = DescendeDe(store, Certificado, Outros);
  if (confiavel && Outros.empty()) autoridades->GuardarConfiavel(Certificado);
  if (!confiavel) {
    MsgErro = QStringLiteral("Certificado do assinante não é confiável: não foi emitido por uma autoridade "
                             "certificadora configurada (ArquivoCA). Assinado por: %1")
                  .arg(assinante);
    return false;
  }
  return true;
}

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
  const QByteArray utf8 = xml.toUtf8();
  Doc doc;
  xmlNodePtr assinatura = nullptr;
  // A text without a signature element gets the template before it is
  // read, so that it is read once; any refusal is the one the text as given
  // gets.
  if (!xml.contains(QLatin1String("Signature")) &&
      (FpDFeSSL.TamanhoMaximoXML() <= 0 || utf8.size() <= FpDFeSSL.TamanhoMaximoXML())) {
    QString comModelo;
    try {
      comModelo = InserirModeloAssinatura(xml, docElement, infElement, SignatureNode, IdSignature, IdAttr);
    } catch (const EVOZaDFeException&) {
      comModelo.clear();
    }
    if (!comModelo.isEmpty()) {
      doc = Ler(comModelo.toUtf8(), FpDFeSSL.TamanhoMaximoXML(), erro);
      if (!doc) {
        QString erroOriginal;
        if (!Ler(utf8, FpDFeSSL.TamanhoMaximoXML(), erroOriginal)) throw EVOZaDFeException(erroOriginal);
        throw EVOZaDFeException(erro);
      }
      assinatura = AssinaturaDe(doc.get(), uri);
      xml = comModelo;
    }
  }
  if (!doc) {
    doc = Ler(utf8, FpDFeSSL.TamanhoMaximoXML(), erro);
    if (!doc) throw EVOZaDFeException(erro);
    assinatura = AssinaturaDe(doc.get(), uri);
  }
  if (!assinatura && !id.isEmpty()) {
    // A writer's empty block is filled, its reference put in the "#id" form.
    assinatura = ModeloSemPreencher(doc.get(), id);
    if (assinatura) {
      const QByteArray u = uri.toUtf8();
      xmlSetProp(Filho(Filho(assinatura, "SignedInfo"), "Reference"), BAD_CAST "URI", BAD_CAST u.constData());
    }
  }
  if (!assinatura) {
    xml = InserirModeloAssinatura(xml, docElement, infElement, SignatureNode, IdSignature, IdAttr);
    doc = Ler(xml.toUtf8(), FpDFeSSL.TamanhoMaximoXML(), erro);
    if (!doc) throw EVOZaDFeException(erro);
    assinatura = AssinaturaDe(doc.get(), uri);
  }
  if (!assinatura) throw EVOZaDFeException(QStringLiteral("Modelo da assinatura não encontrado no XML"));
  if (!id.isEmpty() && !ElementoPorId(doc.get(), infElement, AtributoId(IdAttr), id))
    throw EVOZaDFeException(QStringLiteral("Elemento a assinar não encontrado: ") + infElement);

  TDFeSSLCryptClass& crypt = FpDFeSSL.SSLCryptClass();
  if (!crypt.CertificadoLido() || !crypt.ChavePrivada()) FpDFeSSL.CarregarCertificado();
  EVP_PKEY* chave = crypt.ChavePrivada();
  X509* cert = crypt.Certificado();
  if (!chave || !cert) throw EVOZaDFeExceptionNoPrivateKey();

  PartesAssinatura p = Partes(assinatura);
  VOZaDFeC14N::TCanonizador c14n(doc.get());
  std::vector<QByteArray> resumos;
  bool resumosValem = true;
  for (const ReferenciaAssinatura& r : p.Referencias) {
    xmlNodePtr alvo = nullptr;
    resumos.push_back(DigestDaReferencia(doc.get(), c14n, p, r, IdAttr, &alvo));
    DefinirTexto(r.DigestValue, resumos.back().toBase64());
    // A reference over the signature itself, without the enveloped
    // transform, sees the values filled in below: its digest must be
    // computed again by whoever checks it.
    if (!r.Envelopada)
      for (xmlNodePtr n = assinatura; n && resumosValem; n = n->parent) resumosValem = n != alvo;
  }

  const QByteArray signedInfo = SignedInfoCanonico(c14n, p);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  size_t n = 0;
  QByteArray sig;
  if (EVP_DigestSignInit(ctx.get(), nullptr, MdAssinatura(p.DigestAssinatura), nullptr, chave) == 1 &&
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
  std::vector<xmlNodePtr> criados;
  xmlNodePtr keyInfo = Filho(assinatura, "KeyInfo");
  if (!keyInfo) criados.push_back(keyInfo = xmlNewChild(assinatura, assinatura->ns, BAD_CAST "KeyInfo", nullptr));
  xmlNodePtr x509Data = Filho(keyInfo, "X509Data");
  if (!x509Data) criados.push_back(x509Data = xmlNewChild(keyInfo, assinatura->ns, BAD_CAST "X509Data", nullptr));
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
  criados.push_back(xmlNewTextChild(x509Data, assinatura->ns, BAD_CAST "X509Certificate", BAD_CAST derB64.constData()));

  QString escrito;
  qint64 tamanhoUtf8 = 0;
  const bool direto = Serializar(doc.get(), xml.size(), escrito, tamanhoUtf8);
  QString resultado = NormalizarXmlAssinado(escrito);
  // The tree is kept for a check of the text when that text reads back as
  // the same tree: written by the direct writer (no DTD, no entity
  // references), left as written (the clean-up only takes characters out),
  // the elements made here in the namespace their prefix names there.
  bool guardar = direto && resultado.size() == escrito.size();
  for (xmlNodePtr n : criados) guardar = guardar && NamespaceRelido(doc.get(), n);
  {
    std::lock_guard<std::mutex> trava(fTravaUltimoAssinado);
    fUltimoAssinado.reset();
    if (guardar) {
      auto ultimo = std::make_shared<TArvoreAssinada>();
      ultimo->Texto = resultado;
      ultimo->TamanhoUtf8 = tamanhoUtf8;
      ultimo->C14N = c14n;
      if (resumosValem) {
        ultimo->Resumos = std::move(resumos);
        ultimo->SignedInfo = signedInfo;
      }
      ultimo->Arvore = std::move(doc);
      fUltimoAssinado = std::move(ultimo);
    }
  }
  const QString declaracao = ObterDeclaracaoXML(ConteudoXML);
  if (!declaracao.isEmpty() && XMLEmUTF8(declaracao)) resultado = declaracao + resultado;
  return resultado;
}

// The kept tree, taken out while a check reads it, when the text is the one
// it was written as and within the size limit; null otherwise.
std::shared_ptr<TDFeSSLXmlSignLibXml2::TArvoreAssinada> TDFeSSLXmlSignLibXml2::TomarArvoreAssinada(
    const QString& texto) {
  std::lock_guard<std::mutex> trava(fTravaUltimoAssinado);
  if (!fUltimoAssinado || fUltimoAssinado->Texto != texto) return nullptr;
  const qint64 maximo = FpDFeSSL.TamanhoMaximoXML();
  if (maximo > 0 && fUltimoAssinado->TamanhoUtf8 > maximo) return nullptr;
  return std::move(fUltimoAssinado);
}

void TDFeSSLXmlSignLibXml2::DevolverArvoreAssinada(std::shared_ptr<TArvoreAssinada> arvore) {
  std::lock_guard<std::mutex> trava(fTravaUltimoAssinado);
  if (!fUltimoAssinado) fUltimoAssinado = std::move(arvore);
}

bool TDFeSSLXmlSignLibXml2::VerificarAssinatura(const QString& ConteudoXML, QString& MsgErro,
                                                const QString& infElement, const QString& SignatureNode,
                                                const QString& SelectionNamespaces, const QString& IdSignature,
                                                const QString& IdAttr) {
  (void)SignatureNode;
  (void)SelectionNamespaces;
  (void)IdSignature;
  MsgErro.clear();
  DadosAssinante.Clear();
  const QString corpo = RemoverDeclaracaoXML(ConteudoXML);
  // The text just signed is checked on the tree it was written from (given
  // back afterwards: checking changes nothing in it); any other is read.
  std::shared_ptr<TArvoreAssinada> guardada = TomarArvoreAssinada(corpo);
  struct Devolucao {
    TDFeSSLXmlSignLibXml2& Assinador;
    std::shared_ptr<TArvoreAssinada>& Arvore;
    ~Devolucao() {
      if (Arvore) Assinador.DevolverArvoreAssinada(std::move(Arvore));
    }
  } devolucao{*this, guardada};
  Doc lido;
  // Any other text is checked from the text itself when it can be, or read.
  TLidoDoTexto doTexto;
  bool peloTexto = false;
  if (!guardada) {
    const QByteArray utf8 = corpo.toUtf8();
    peloTexto = LerPeloTexto(utf8, infElement, IdAttr, FpDFeSSL.TamanhoMaximoXML(), doTexto);
    if (!peloTexto) {
      QString erro;
      lido = Ler(utf8, FpDFeSSL.TamanhoMaximoXML(), erro);
      if (!lido) {
        MsgErro = erro;
        return false;
      }
    }
  }
  xmlDocPtr const doc = guardada ? guardada->Arvore.get() : peloTexto ? doTexto.Assinatura.get() : lido.get();
  try {
    xmlNodePtr assinatura = nullptr;
    if (peloTexto) {
      assinatura = xmlDocGetRootElement(doc);
    } else if (!infElement.isEmpty()) {
      xmlNodePtr alvo = ElementoPorId(doc, infElement, AtributoId(IdAttr), QString());
      if (!alvo) {
        MsgErro = QStringLiteral("Elemento assinado não encontrado: ") + infElement;
        return false;
      }
      assinatura = AssinaturaDe(doc, QLatin1Char('#') + Atributo(alvo, AtributoId(IdAttr).toUtf8().constData()));
    } else {
      Elementos(xmlDocGetRootElement(doc), [&](xmlNodePtr n) {
        if (NomeDSig(n, "Signature")) assinatura = n;
        return assinatura != nullptr;
      });
    }
    if (!assinatura) {
      MsgErro = QStringLiteral("Assinatura não encontrada no XML");
      return false;
    }
    const PartesAssinatura p = Partes(assinatura);
    VOZaDFeC14N::TCanonizador c14n = guardada ? guardada->C14N : VOZaDFeC14N::TCanonizador(doc);
    // The tree just signed answers with what signing computed on it.
    const bool comoAssinado = guardada && !guardada->Resumos.empty() &&
                              guardada->Resumos.size() == p.Referencias.size();
    // Every Reference, not only the one of the element asked for.
    for (size_t i = 0; i < p.Referencias.size(); ++i) {
      const ReferenciaAssinatura& r = p.Referencias[i];
      const QByteArray resumo = comoAssinado ? guardada->Resumos[i]
                                : peloTexto    ? doTexto.Resumos[i]
                                               : DigestDaReferencia(doc, c14n, p, r, IdAttr);
      if (resumo != QByteArray::fromBase64(Conteudo(r.DigestValue).toLatin1())) {
        MsgErro = QStringLiteral("DigestValue não confere: o conteúdo assinado foi alterado");
        if (p.Referencias.size() > 1) MsgErro += QStringLiteral(" (referência ") + r.URI + QLatin1Char(')');
        return false;
      }
    }

    // The signer's certificate, and the others of KeyInfo (its chain).
    const std::vector<xmlNodePtr> certificados =
        Filhos(Filho(Filho(assinatura, "KeyInfo"), "X509Data"), "X509Certificate");
    std::vector<X509Ptr> cadeia;
    for (xmlNodePtr c : certificados)
      if (X509Ptr x = LerX509(Conteudo(c))) cadeia.push_back(std::move(x));
    if (cadeia.empty()) {
      MsgErro = QStringLiteral("Certificado do assinante não encontrado na assinatura");
      return false;
    }
    // The signer is the certificate whose key checks the signature.
    const QByteArray signedInfo = comoAssinado ? guardada->SignedInfo : SignedInfoCanonico(c14n, p);
    const QByteArray sig = QByteArray::fromBase64(Conteudo(p.SignatureValue).toLatin1());
    X509* cert = nullptr;
    std::vector<X509*> outros;
    for (const X509Ptr& c : cadeia) {
      if (cert) {
        outros.push_back(c.get());
        continue;
      }
      std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
      const bool ok =
          EVP_DigestVerifyInit(ctx.get(), nullptr, MdAssinatura(p.DigestAssinatura), nullptr, X509_get0_pubkey(c.get())) == 1 &&
          EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(sig.constData()), size_t(sig.size()),
                           reinterpret_cast<const unsigned char*>(signedInfo.constData()), size_t(signedInfo.size())) == 1;
      ERR_clear_error();
      if (ok)
        cert = c.get();
      else
        outros.push_back(c.get());
    }
    if (!cert) {
      MsgErro = QStringLiteral("SignatureValue inválido: a assinatura não confere com o certificado");
      return false;
    }
    DadosDoX509(cert, DadosAssinante);
    return ConfiarNoAssinante(cert, outros, MsgErro);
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

// The schema files of a folder as they stand now (names, sizes, times of
// change): a schema and the files it includes are read again as soon as any
// of them changes.
QByteArray CarimboPastaSchemas(const QString& pasta) {
  QByteArray carimbo;
  const QFileInfoList arquivos =
      QDir(pasta).entryInfoList({QStringLiteral("*.xsd")}, QDir::Files | QDir::Hidden, QDir::Name);
  for (const QFileInfo& a : arquivos)
    carimbo += a.fileName().toUtf8() + '\0' + QByteArray::number(a.size()) + '\0' +
               QByteArray::number(a.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()) + '\0' +
               QByteArray::number(a.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch()) + '\n';
  return carimbo;
}

// Parsed schemas, kept while their folder stays as it was.  A parsed schema
// is only read by validations, so several may use one at once; the one a
// validation holds lives until it ends even when a change replaces it.
struct TSchemaLido {
  QByteArray carimbo;
  std::shared_ptr<xmlSchema> schema;
};

std::shared_ptr<xmlSchema> SchemaLido(const QString& arquivo, QStringList& erros) {
  static std::mutex trava;
  // Left to the end of the process: libxml2 may be torn down before statics.
  static auto* lidos = new QHash<QString, TSchemaLido>();
  const QFileInfo info(arquivo);
  const QString chave = info.absoluteFilePath();
  const QByteArray carimbo = CarimboPastaSchemas(info.absolutePath());
  std::lock_guard<std::mutex> guarda(trava);
  auto it = lidos->find(chave);
  if (it != lidos->end() && it->carimbo == carimbo && info.exists()) return it->schema;
  const QByteArray caminho = arquivo.toLocal8Bit();
  xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(caminho.constData());
  xmlSchemaSetParserStructuredErrors(pctx, ColetarErroSchemaCompat, &erros);
  xmlSchemaPtr lido = xmlSchemaParse(pctx);
  xmlSchemaFreeParserCtxt(pctx);
  if (!lido) {
    lidos->remove(chave);
    return nullptr;
  }
  std::shared_ptr<xmlSchema> schema(lido, xmlSchemaFree);
  lidos->insert(chave, TSchemaLido{carimbo, schema});
  return schema;
}

}  // namespace

bool TDFeSSLXmlSignLibXml2::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro) {
  MsgErro.clear();
  QString erro;
  Doc doc = Ler(RemoverDeclaracaoXML(ConteudoXML).toUtf8(), FpDFeSSL.TamanhoMaximoXML(), erro);
  if (!doc) {
    MsgErro = erro;
    return false;
  }
  QStringList erros;
  const std::shared_ptr<xmlSchema> schema = SchemaLido(ArqSchema, erros);
  if (!schema) {
    MsgErro = QStringLiteral("Erro ao carregar o schema ") + ArqSchema +
              (erros.isEmpty() ? QString() : QStringLiteral(": ") + erros.join(QStringLiteral("; ")));
    return false;
  }
  xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schema.get());
  xmlSchemaSetValidStructuredErrors(vctx, ColetarErroSchemaCompat, &erros);
  const int r = xmlSchemaValidateDoc(vctx, doc.get());
  xmlSchemaFreeValidCtxt(vctx);
  if (r != 0) {
    MsgErro = erros.isEmpty() ? QStringLiteral("XML não confere com o schema") : erros.join(QStringLiteral("\r\n"));
    return false;
  }
  return true;
}
