// VOZaDFeC14N: Canonical XML of one element's subtree, written directly for
// inclusive Canonical XML 1.0 and left to libxml2 otherwise.
//
// The direct writer follows libxml2's canonicalizer for the node set "the
// element, its attributes, namespaces and descendants, less the excluded
// subtree": the element gets every namespace in scope, a descendant only the
// declarations whose value differs from its parent's (xmlns="" when the
// default namespace goes back to none), namespaces ordered by prefix and
// attributes by namespace name then local name, the text escaped as
// Canonical XML asks.  Whatever it does not handle the same way sends the
// whole document to libxml2.
//
// The plain serialisation follows xmlNodeDump without indentation: an
// element's own declarations in their order, its attributes in theirs, an
// element without children closed by "/>", text with < > & and carriage
// return escaped, attribute values with < > & " tab, line feed and carriage
// return escaped (and, in a document read without an encoding declaration,
// every character above ASCII as a hexadecimal character reference).

#include "dfe/VOZaDFeC14N.h"

#include "dfe/VOZaDFeException.h"

#include <libxml/c14n.h>
#include <libxml/uri.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace VOZaDFeC14N {
namespace {

// ---- libxml2's canonicalizer over a node set given by a visibility test ----

struct Visibilidade {
  xmlNodePtr Raiz;
  xmlNodePtr Excluido;
  // The element asked about last and its answer: the canonicalizer asks
  // about every namespace and attribute of an element in a row.
  xmlNodePtr Ultimo = nullptr;
  int Resposta = 0;
};

int Visivel(void* dados, xmlNodePtr node, xmlNodePtr parent) {
  auto* v = static_cast<Visibilidade*>(dados);
  xmlNodePtr n = (node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
  if (n && n == v->Ultimo) return v->Resposta;
  int r = 0;
  for (xmlNodePtr p = n; p; p = p->parent) {
    if (p == v->Excluido) break;
    if (p == v->Raiz) {
      r = 1;
      break;
    }
  }
  v->Ultimo = n;
  v->Resposta = r;
  return r;
}

// ---- What the direct writer leaves to libxml2 ----

bool Vazio(const xmlChar* s) { return !s || !*s; }

bool EhNsXml(xmlNsPtr ns) {
  return ns && xmlStrEqual(ns->prefix, BAD_CAST "xml") && xmlStrEqual(ns->href, XML_XML_NAMESPACE);
}

// A namespace name libxml2 refuses (relative, or not a URI at all), or one
// it would quote otherwise than between double quotes.
bool NamespaceAceito(xmlNsPtr ns) {
  if (Vazio(ns->href)) return Vazio(ns->prefix);  // only the default namespace may be undeclared
  if (xmlStrchr(ns->href, '"')) return false;
  xmlURIPtr uri = xmlParseURI(reinterpret_cast<const char*>(ns->href));
  const bool ok = uri && !Vazio(BAD_CAST uri->scheme);
  if (uri) xmlFreeURI(uri);
  return ok;
}

bool AtributoSoDeTexto(xmlAttrPtr a) {
  for (xmlNodePtr c = a->children; c; c = c->next)
    if (c->type != XML_TEXT_NODE) return false;
  return true;
}

// The document holds only elements, text, CDATA and comments, every
// namespace name is absolute, every attribute value is plain text.
bool DocumentoSimples(xmlDocPtr doc) {
  if (doc->charset != XML_CHAR_ENCODING_UTF8 || doc->intSubset || doc->extSubset) return false;
  xmlNodePtr n = doc->children;
  while (n) {
    switch (n->type) {
      case XML_ELEMENT_NODE:
        for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
          if (!NamespaceAceito(ns)) return false;
        for (xmlAttrPtr a = n->properties; a; a = a->next)
          if (!AtributoSoDeTexto(a)) return false;
        break;
      case XML_TEXT_NODE:
      case XML_CDATA_SECTION_NODE:
      case XML_COMMENT_NODE:
        break;
      default:
        return false;
    }
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      if (n && n->type == XML_DOCUMENT_NODE) return true;
    }
    if (n) n = n->next;
  }
  return true;
}

// ---- The writer ----

// The bytes go to a standard string: appending a few bytes at a time is
// what the walk does most.
class Escritor {
 public:
  explicit Escritor(std::string& saida) : s_(saida) {}

  void Bruto(const xmlChar* t) {
    if (t) s_.append(reinterpret_cast<const char*>(t));
  }
  void Bruto(const char* t) { s_.append(t); }

  // Text content: & < > and carriage return.
  void Texto(const xmlChar* t) { Escapar(t, kTexto); }
  // Attribute value: & < " tab, line feed and carriage return.
  void Atributo(const xmlChar* t) { Escapar(t, kAtributo); }
  // Comment: carriage return only.
  void Comentario(const xmlChar* t) { Escapar(t, kComentario); }

  void NomeQualificado(xmlNsPtr ns, const xmlChar* nome) {
    if (ns && !Vazio(ns->prefix)) {
      Bruto(ns->prefix);
      s_.push_back(':');
    }
    Bruto(nome);
  }

  void Namespace(xmlNsPtr ns) {
    if (!Vazio(ns->prefix)) {
      s_.append(" xmlns:");
      Bruto(ns->prefix);
      s_.append("=\"");
    } else {
      s_.append(" xmlns=\"");
    }
    Bruto(ns->href);
    s_.push_back('"');
  }

 private:
  enum Modo { kTexto, kAtributo, kComentario };

  void Escapar(const xmlChar* t, Modo modo) {
    if (!t) return;
    const char* inicio = reinterpret_cast<const char*>(t);
    const char* p = inicio;
    for (;; ++p) {
      const char c = *p;
      const char* troca = nullptr;
      switch (c) {
        case '\0':
          s_.append(inicio, p - inicio);
          return;
        case '&': troca = modo == kComentario ? nullptr : "&amp;"; break;
        case '<': troca = modo == kComentario ? nullptr : "&lt;"; break;
        case '>': troca = modo == kTexto ? "&gt;" : nullptr; break;
        case '"': troca = modo == kAtributo ? "&quot;" : nullptr; break;
        case '\t': troca = modo == kAtributo ? "&#x9;" : nullptr; break;
        case '\n': troca = modo == kAtributo ? "&#xA;" : nullptr; break;
        case '\r': troca = "&#xD;"; break;
        default: break;
      }
      if (troca) {
        s_.append(inicio, p - inicio);
        s_.append(troca);
        inicio = p + 1;
      }
    }
  }

  std::string& s_;
};

// The nearest declaration of the prefix (null: the default namespace) from
// the element up, as in scope at that element.
xmlNsPtr DeclaracaoEmEscopo(xmlNodePtr n, const xmlChar* prefixo) {
  for (; n && n->type == XML_ELEMENT_NODE; n = n->parent)
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
      if (Vazio(ns->prefix) ? Vazio(prefixo) : xmlStrEqual(ns->prefix, prefixo)) return ns;
  return nullptr;
}

const xmlChar* Href(xmlNsPtr ns) { return ns && ns->href ? ns->href : BAD_CAST ""; }

bool MenorNamespace(xmlNsPtr a, xmlNsPtr b) {
  const int r = xmlStrcmp(Vazio(a->prefix) ? nullptr : a->prefix, Vazio(b->prefix) ? nullptr : b->prefix);
  return r != 0 ? r < 0 : xmlStrcmp(a->href, b->href) < 0;
}

// The order of libxml2's canonicalizer: attributes without a namespace (or
// in the default one) first, then by namespace name, then by local name.
int CompararAtributos(xmlAttrPtr a, xmlAttrPtr b) {
  if (a->ns == b->ns) return xmlStrcmp(a->name, b->name);
  if (!a->ns) return -1;
  if (!b->ns) return 1;
  if (!a->ns->prefix) return -1;
  if (!b->ns->prefix) return 1;
  const int r = xmlStrcmp(a->ns->href, b->ns->href);
  return r != 0 ? r : xmlStrcmp(a->name, b->name);
}

// The namespaces the element renders: on the apex every one in scope with
// a value, below it the declarations of its own whose value differs from
// the one in scope at its parent.
void NamespacesDoElemento(xmlNodePtr n, bool apice, std::vector<xmlNsPtr>& lista) {
  lista.clear();
  if (apice) {
    for (xmlNodePtr e = n; e && e->type == XML_ELEMENT_NODE; e = e->parent)
      for (xmlNsPtr ns = e->nsDef; ns; ns = ns->next) {
        if (EhNsXml(ns)) continue;
        if (DeclaracaoEmEscopo(n, ns->prefix) != ns) continue;  // a nearer one of the prefix wins
        if (!Vazio(ns->href)) lista.push_back(ns);
      }
  } else {
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
      if (EhNsXml(ns)) continue;
      const xmlChar* doPai = Href(DeclaracaoEmEscopo(n->parent, ns->prefix));
      if (Vazio(ns->prefix)) {
        if (!xmlStrEqual(Href(ns), doPai)) lista.push_back(ns);
      } else if (!DeclaracaoEmEscopo(n->parent, ns->prefix) || !xmlStrEqual(ns->href, doPai)) {
        lista.push_back(ns);
      }
    }
  }
  std::sort(lista.begin(), lista.end(), MenorNamespace);
}

void AbrirElemento(Escritor& e, xmlNodePtr n, bool apice, std::vector<xmlNsPtr>& nss, std::vector<xmlAttrPtr>& attrs) {
  e.Bruto("<");
  e.NomeQualificado(n->ns, n->name);
  NamespacesDoElemento(n, apice, nss);
  for (xmlNsPtr ns : nss) e.Namespace(ns);
  attrs.clear();
  for (xmlAttrPtr a = n->properties; a; a = a->next) attrs.push_back(a);
  std::sort(attrs.begin(), attrs.end(), [](xmlAttrPtr a, xmlAttrPtr b) { return CompararAtributos(a, b) < 0; });
  for (xmlAttrPtr a : attrs) {
    e.Bruto(" ");
    e.NomeQualificado(a->ns, a->name);
    e.Bruto("=\"");
    for (xmlNodePtr c = a->children; c; c = c->next) e.Atributo(c->content);
    e.Bruto("\"");
  }
  e.Bruto(">");
}

void FecharElemento(Escritor& e, xmlNodePtr n) {
  e.Bruto("</");
  e.NomeQualificado(n->ns, n->name);
  e.Bruto(">");
}

}  // namespace

namespace {

// The nodes of raiz's subtree in document order: visitar(n, desce) says
// whether the walk goes on (desce: into n's children), fechar(n) follows an
// element whose children were visited.
template <class Visitar, class Fechar>
bool Percorrer(xmlNodePtr raiz, Visitar visitar, Fechar fechar) {
  xmlNodePtr n = raiz;
  while (n) {
    bool desce = false;
    if (!visitar(n, desce)) return false;
    if (desce) {
      n = n->children;
      continue;
    }
    if (n == raiz) break;
    while (!n->next) {
      n = n->parent;
      fechar(n);
      if (n == raiz) return true;
    }
    n = n->next;
  }
  return true;
}

// The walk itself; the document was found simple by the caller.
bool Escrever(xmlNodePtr raiz, xmlNodePtr excluido, bool comComentarios, std::string& bytes) {
  bytes.clear();
  for (xmlNodePtr p = raiz; p; p = p->parent)
    if (p == excluido) return false;
  // The xml:* attributes above the element would be inherited by it.
  for (xmlNodePtr p = raiz->parent; p && p->type == XML_ELEMENT_NODE; p = p->parent)
    for (xmlAttrPtr a = p->properties; a; a = a->next)
      if (a->ns && xmlStrEqual(a->ns->href, XML_XML_NAMESPACE)) return false;

  Escritor e(bytes);
  std::vector<xmlNsPtr> nss;
  std::vector<xmlAttrPtr> attrs;
  return Percorrer(
      raiz,
      [&](xmlNodePtr n, bool& desce) {
        if (n == excluido) return true;
        switch (n->type) {
          case XML_ELEMENT_NODE:
            AbrirElemento(e, n, n == raiz, nss, attrs);
            if (n->children)
              desce = true;
            else
              FecharElemento(e, n);
            break;
          case XML_TEXT_NODE:
          case XML_CDATA_SECTION_NODE:
            e.Texto(n->content);
            break;
          case XML_COMMENT_NODE:
            if (comComentarios) {
              e.Bruto("<!--");
              e.Comentario(n->content);
              e.Bruto("-->");
            }
            break;
          default:
            return false;
        }
        return true;
      },
      [&](xmlNodePtr n) { FecharElemento(e, n); });
}

bool Aceito(xmlDocPtr doc, xmlNodePtr raiz) {
  return doc && raiz && raiz->type == XML_ELEMENT_NODE && raiz->doc == doc;
}

}  // namespace

TCanonizador::TCanonizador(xmlDocPtr doc) : doc_(doc) {}

void TCanonizador::Canonizar(xmlNodePtr raiz, xmlNodePtr excluido, TModo modo, std::string& saida) {
  if (modo.Modo == XML_C14N_1_0 && Aceito(doc_, raiz)) {
    if (simples_ < 0) simples_ = DocumentoSimples(doc_) ? 1 : 0;
    if (simples_ == 1 && Escrever(raiz, excluido, modo.ComComentarios, saida)) return;
  }
  const QByteArray r = CanonizarLibXml2(doc_, raiz, excluido, modo);
  saida.assign(r.constData(), size_t(r.size()));
}

bool CanonizarDireto(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, bool comComentarios, QByteArray& saida) {
  saida.clear();
  std::string bytes;
  if (!Aceito(doc, raiz) || !DocumentoSimples(doc) || !Escrever(raiz, excluido, comComentarios, bytes)) return false;
  saida = QByteArray(bytes.data(), qsizetype(bytes.size()));
  return true;
}

QByteArray CanonizarLibXml2(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, TModo modo) {
  Visibilidade v{raiz, excluido, nullptr, 0};
  xmlOutputBufferPtr buf = xmlAllocOutputBuffer(nullptr);
  const int n = xmlC14NExecute(doc, Visivel, &v, modo.Modo, nullptr, modo.ComComentarios ? 1 : 0, buf);
  QByteArray r;
  if (n >= 0) r = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buf)), int(xmlOutputBufferGetSize(buf)));
  xmlOutputBufferClose(buf);
  if (n < 0) throw EVOZaDFeException(QStringLiteral("Erro ao canonicalizar o XML"));
  return r;
}

// ---- The plain serialisation ----

namespace {

// The escapes of text and of attribute values; 0: the byte is written as it is.
struct TabelaEscapes {
  const char* Texto[256] = {};
  const char* Atributo[256] = {};
  TabelaEscapes() {
    Texto[uint8_t('<')] = Atributo[uint8_t('<')] = "&lt;";
    Texto[uint8_t('>')] = Atributo[uint8_t('>')] = "&gt;";
    Texto[uint8_t('&')] = Atributo[uint8_t('&')] = "&amp;";
    Texto[uint8_t('\r')] = Atributo[uint8_t('\r')] = "&#13;";
    Atributo[uint8_t('"')] = "&quot;";
    Atributo[uint8_t('\n')] = "&#10;";
    Atributo[uint8_t('\t')] = "&#9;";
  }
};

const TabelaEscapes& Escapes() {
  static const TabelaEscapes t;
  return t;
}

class Serializador {
 public:
  Serializador(std::string& saida, bool atributosAscii) : s_(saida), ascii_(atributosAscii) {}

  void Bruto(const xmlChar* t) {
    if (t) s_.append(reinterpret_cast<const char*>(t));
  }
  void Bruto(const char* t) { s_.append(t); }

  void NomeQualificado(xmlNsPtr ns, const xmlChar* nome) {
    if (ns && ns->prefix) {
      Bruto(ns->prefix);
      s_.push_back(':');
    }
    Bruto(nome);
  }

  void Texto(const xmlChar* t) { Escapar(t, Escapes().Texto, false); }
  void Atributo(const xmlChar* t) { Escapar(t, Escapes().Atributo, ascii_); }

 private:
  void Escapar(const xmlChar* t, const char* const* tabela, bool referenciasAcimaAscii) {
    if (!t) return;
    const xmlChar* inicio = t;
    const xmlChar* p = t;
    for (; *p; ++p) {
      const char* troca = tabela[*p];
      if (!troca && !(referenciasAcimaAscii && *p >= 0x80)) continue;
      s_.append(reinterpret_cast<const char*>(inicio), size_t(p - inicio));
      if (troca) {
        s_.append(troca);
      } else {
        // One UTF-8 sequence (the tree holds valid UTF-8) as &#xHEX;.
        int n = *p >= 0xF0 ? 4 : *p >= 0xE0 ? 3 : 2;
        unsigned v = *p & (n == 4 ? 0x07u : n == 3 ? 0x0Fu : 0x1Fu);
        for (int i = 1; i < n && (p[1] & 0xC0) == 0x80; ++i) v = (v << 6) | (*++p & 0x3Fu);
        char ref[16];
        std::snprintf(ref, sizeof ref, "&#x%X;", v);
        s_.append(ref);
      }
      inicio = p + 1;
    }
    s_.append(reinterpret_cast<const char*>(inicio), size_t(p - inicio));
  }

  std::string& s_;
  bool ascii_;
};

bool ContemAlgum(const xmlChar* t, const char* caracteres) {
  for (; t && *t; ++t)
    if (std::strchr(caracteres, *t)) return true;
  return false;
}

// The opening tag; false for what the walk leaves to xmlNodeDump.
bool AbrirSerializado(Serializador& e, xmlNodePtr n) {
  e.Bruto("<");
  e.NomeQualificado(n->ns, n->name);
  for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
    if (!ns->href || ContemAlgum(ns->href, "\"&<") || xmlStrEqual(ns->prefix, BAD_CAST "xml")) return false;
    if (ns->prefix) {
      e.Bruto(" xmlns:");
      e.Bruto(ns->prefix);
      e.Bruto("=\"");
    } else {
      e.Bruto(" xmlns=\"");
    }
    e.Bruto(ns->href);
    e.Bruto("\"");
  }
  for (xmlAttrPtr a = n->properties; a; a = a->next) {
    if (a->type != XML_ATTRIBUTE_NODE) return false;
    e.Bruto(" ");
    e.NomeQualificado(a->ns, a->name);
    e.Bruto("=\"");
    for (xmlNodePtr c = a->children; c; c = c->next) {
      if (c->type != XML_TEXT_NODE) return false;
      e.Atributo(c->content);
    }
    e.Bruto("\"");
  }
  e.Bruto(n->children ? ">" : "/>");
  return true;
}

void FecharSerializado(Serializador& e, xmlNodePtr n) {
  e.Bruto("</");
  e.NomeQualificado(n->ns, n->name);
  e.Bruto(">");
}

}  // namespace

bool SerializarDireto(xmlDocPtr doc, xmlNodePtr raiz, std::string& saida) {
  saida.clear();
  if (!Aceito(doc, raiz) || doc->intSubset || doc->extSubset) return false;
  // Read without an encoding declaration, the document's attribute values
  // are written in ASCII; with a UTF-8 one, as they are.
  const bool ascii = !doc->encoding;
  if (!ascii && xmlStrcasecmp(doc->encoding, BAD_CAST "UTF-8") != 0) return false;
  Serializador e(saida, ascii);
  return Percorrer(
      raiz,
      [&](xmlNodePtr n, bool& desce) {
        switch (n->type) {
          case XML_ELEMENT_NODE:
            if (!AbrirSerializado(e, n)) return false;
            desce = n->children != nullptr;
            break;
          case XML_TEXT_NODE:
            // A text marked to be written unescaped is not made by the parser.
            if (xmlStrEqual(n->name, BAD_CAST "textnoenc")) return false;
            e.Texto(n->content);
            break;
          case XML_CDATA_SECTION_NODE:
            if (xmlStrstr(n->content, BAD_CAST "]]>")) return false;
            e.Bruto("<![CDATA[");
            e.Bruto(n->content);
            e.Bruto("]]>");
            break;
          case XML_COMMENT_NODE:
            if (!n->content) return false;
            e.Bruto("<!--");
            e.Bruto(n->content);
            e.Bruto("-->");
            break;
          case XML_PI_NODE:
            e.Bruto("<?");
            e.Bruto(n->name);
            if (n->content) {
              e.Bruto(" ");
              e.Bruto(n->content);
            }
            e.Bruto("?>");
            break;
          default:
            return false;
        }
        return true;
      },
      [&](xmlNodePtr n) { FecharSerializado(e, n); });
}

QByteArray SerializarLibXml2(xmlDocPtr doc, xmlNodePtr raiz) {
  xmlBufferPtr buf = xmlBufferCreate();
  xmlNodeDump(buf, doc, raiz, 0, 0);
  const QByteArray r(reinterpret_cast<const char*>(xmlBufferContent(buf)), xmlBufferLength(buf));
  xmlBufferFree(buf);
  return r;
}

bool Serializar(xmlDocPtr doc, xmlNodePtr raiz, std::string& saida) {
  if (SerializarDireto(doc, raiz, saida)) return true;
  const QByteArray r = SerializarLibXml2(doc, raiz);
  saida.assign(r.constData(), size_t(r.size()));
  return false;
}

QByteArray Canonizar(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, TModo modo) {
  std::string bytes;
  TCanonizador(doc).Canonizar(raiz, excluido, modo, bytes);
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

}  // namespace VOZaDFeC14N
