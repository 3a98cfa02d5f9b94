#pragma once
// VOZaDFeC14N: Canonical XML of one element of a parsed document (its
// subtree, less an excluded element such as an enveloped signature), as the
// signer digests it.
//
// Inclusive Canonical XML 1.0, with or without comments, is written by a
// single walk over the element's subtree.  The bytes are the ones libxml2's
// canonicalizer gives for the same node set; a document with anything the
// walk does not write itself (a DTD, entity references, processing
// instructions, xml:* attributes above the element, relative namespace
// names), and every other algorithm, goes to libxml2.

#include <libxml/tree.h>

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VOZaDFeC14N {

// The libxml2 mode (XML_C14N_1_0, XML_C14N_EXCLUSIVE_1_0, XML_C14N_1_1).
struct TModo {
  int Modo = 0;
  bool ComComentarios = false;
};

// The canonicalizations of one document: whether the direct writer can take
// it is found out once.  The document may change between the calls only by
// text put in elements (the digest and signature values).
class TCanonizador {
 public:
  explicit TCanonizador(xmlDocPtr doc);
  // The canonical bytes of raiz and its descendants, less excluido and its
  // descendants (excluido may be null), in place of saida's content.
  // Throws EVOZaDFeException when the document cannot be canonicalized.
  void Canonizar(xmlNodePtr raiz, xmlNodePtr excluido, TModo modo, std::string& saida);

 private:
  xmlDocPtr doc_;
  int simples_ = -1;
};

// One canonicalization of a document, as above.
QByteArray Canonizar(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, TModo modo);

// The two writers on their own, for the tests that hold them side by side.
// The direct walk answers false when it leaves the document to libxml2.
bool CanonizarDireto(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, bool comComentarios, QByteArray& saida);
QByteArray CanonizarLibXml2(xmlDocPtr doc, xmlNodePtr raiz, xmlNodePtr excluido, TModo modo);

// The element as xmlNodeDump(buf, doc, raiz, 0, 0) writes it, in place of
// saida's content.  Answers whether the direct walk wrote it: a document
// with a DTD, entity references, attribute values other than text, namespace
// names with quotes or non-UTF-8 text goes to xmlNodeDump.
bool Serializar(xmlDocPtr doc, xmlNodePtr raiz, std::string& saida);
bool SerializarDireto(xmlDocPtr doc, xmlNodePtr raiz, std::string& saida);
QByteArray SerializarLibXml2(xmlDocPtr doc, xmlNodePtr raiz);

// A document's UTF-8 text read without building a tree: its elements, their
// attributes and where each one stands in the text.  It reads the forms a
// fiscal document is written in (elements and text, attributes without
// prefixes, the default namespace, the five predefined entities) and
// answers null for anything else (a comment, a processing instruction,
// CDATA, a DTD, a character reference, a prefix, a name outside ASCII), as
// it does for a text that is not well formed or that libxml2's limits may
// refuse: such a text is read by libxml2.
//
// Inclusive Canonical XML 1.0 of an element is its start tag written again
// (the default namespace in scope, the attributes in order, canonical
// escapes) followed by its text as it stands, when that text is already in
// canonical form: no carriage return, no empty-element tag, the attributes
// of every element below it with double quotes, one blank before each, in
// name order, a namespace declaration only where it changes the default
// namespace and before the attributes, no blank elsewhere in a tag, and only
// the references the canonical form itself writes (&amp; &lt; &gt; in text,
// &amp; &lt; &quot; in attribute values).
class TTextoXml {
 public:
  static std::unique_ptr<TTextoXml> Ler(QByteArrayView utf8);

  int Elementos() const { return int(elementos_.size()); }
  QByteArrayView Nome(int e) const;
  // The default namespace in scope at the element (empty for none).
  QByteArrayView Namespace(int e) const;
  // Whether the element declares a default namespace of its own.
  bool DeclaraNamespace(int e) const { return elementos_[size_t(e)].nsProprio; }
  int Pai(int e) const { return elementos_[size_t(e)].pai; }
  int PrimeiroFilho(int e) const;  // -1 if none
  int Proximo(int e) const;        // the next sibling, -1 if none
  // Whether e is d or one of d's ancestors.
  bool Contem(int e, int d) const;
  // The attribute's value as read (references replaced); false when the
  // element does not have it.
  bool Atributo(int e, QByteArrayView nome, QByteArray& valor) const;
  // The first element in document order named nome (any name when empty)
  // with the attribute, and with that value when valor is given; -1 if none.
  int PorAtributo(QByteArrayView nome, QByteArrayView atributo, const QByteArray* valor) const;
  // The element's text, from its "<" to the end of its end tag.
  QByteArrayView Texto(int e) const;
  // The element's inclusive Canonical XML 1.0 handed to saida in pieces;
  // false (nothing handed) when its text is not already canonical.
  bool Canonico(int e, const std::function<void(const char*, size_t)>& saida) const;

 private:
  struct Elemento {
    uint32_t inicio = 0, fimTag = 0, fim = 0;  // "<", after the start tag's ">", after the end tag
    uint32_t nome = 0, tamanhoNome = 0;
    uint32_t primeiroAtributo = 0, atributos = 0;
    int32_t pai = -1;
    int32_t ns = -1;  // the attribute that declares the default namespace in scope
    bool nsProprio = false, vazio = false;
  };
  struct Atributo_ {
    uint32_t nome = 0, tamanhoNome = 0, valor = 0, tamanhoValor = 0;
    bool aspasSimples = false;
  };
  friend class TLeitorTextoXml;
  QByteArrayView texto_;
  std::vector<Elemento> elementos_;
  std::vector<Atributo_> atributos_;
  // Where the text is not in canonical form (ascending offsets).
  std::vector<uint32_t> foraDoCanonico_;
};

}  // namespace VOZaDFeC14N
