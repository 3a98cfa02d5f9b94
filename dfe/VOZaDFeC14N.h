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

#include <string>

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

}  // namespace VOZaDFeC14N
