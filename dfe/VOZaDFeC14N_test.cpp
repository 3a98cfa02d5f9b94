/*
 * Checks that the direct writers for canonical XML and for plain serialisation give the same bytes
 * as libxml2, and that documents they decline go to libxml2 instead. A test parses a text into an
 * owning Doc, picks the top node with Elemento and compares the direct result with libxml2's, in
 * some cases also with bytes worked out by hand. The direct call is asserted on its own because
 * the combined call would hide which of the two routes answered. Node pointers belong to the Doc
 * they came from, so the Doc has to stay alive while they are used.
 */
#include "dfe/VOZaDFeC14N.h"

#include "dfe/VOZaDFeException.h"

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

namespace {

// unique_ptr calls this only for a non-null pointer, so the Doc of a failed parse needs no special
// case. Freeing the document frees its whole tree.
struct LiberaDoc {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, LiberaDoc>;

// Gives an empty Doc when the text is not well formed. XML_PARSE_NOENT and XML_PARSE_NOCDATA are
// left out, so entity references and CDATA sections stay as nodes of their own, which the cases
// below depend on.
Doc Ler(const QByteArray& texto) {
  return Doc(xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

// The first element of that local name, in document order.
xmlNodePtr Elemento(xmlDocPtr doc, const char* nome) {
  xmlNodePtr n = xmlDocGetRootElement(doc);
  // Walks depth first without recursion: down to the first child, otherwise up until some node has
  // a next sibling. Climbing past the root reaches the document node, which has neither sibling
  // nor parent, and that ends the loop.
  while (n) {
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) return n;
    // Children are followed for elements only: in libxml2 an entity reference's children pointer
    // leads to the entity's declaration, outside the tree being walked.
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && !n->next) n = n->parent;
    if (n) n = n->next;
  }
  return nullptr;
}

// The algorithm and whether comments are kept; both constants use inclusive Canonical XML 1.0.
constexpr VOZaDFeC14N::TModo kSemComentarios{XML_C14N_1_0, false};
constexpr VOZaDFeC14N::TModo kComComentarios{XML_C14N_1_0, true};

// Canonical forms worked out by hand; the direct writer gives them, and so
// does libxml2's canonicalizer for the same node set.
TEST(VOZaDFeC14N, SubarvoreComoCanonicalXmlInclusivo) {
  // A null excluido leaves nothing out. In the first case x:e takes on urn:a and p from its
  // parent, the repeated p and urn:a below it disappear, and xmlns="" stays on f because it undoes
  // urn:a. Attributes without a namespace come first, then those with one by namespace name: a, b,
  // p:z (urn:p), x:y (urn:x).
  struct Caso {
    const char* nome;
    const char* xml;
    const char* apice;
    const char* excluido;
    VOZaDFeC14N::TModo modo;
    const char* esperado;
  } casos[] = {
      {"namespaces herdados, repetidos, desfeitos; atributos ordenados",
       R"(<r xmlns="urn:a" xmlns:p="urn:p"><x:e xmlns:x="urn:x" b="2" a="1" x:y="4" p:z="3">)"
       R"(<p:c xmlns:p="urn:p"><d xmlns="urn:a"><f xmlns=""><g/></f></d></p:c><h xmlns="urn:h"/></x:e></r>)",
       "e", nullptr, kSemComentarios,
       R"(<x:e xmlns="urn:a" xmlns:p="urn:p" xmlns:x="urn:x" a="1" b="2" p:z="3" x:y="4">)"
       R"(<p:c><d><f xmlns=""><g></g></f></d></p:c><h xmlns="urn:h"></h></x:e>)"},
      {"escapes, CDATA, comentário fora, assinatura envelopada fora",
       "<doc a=\"x&quot;y&#9;z&#10;w&#13;&lt;&amp;&gt;\">t&amp;&lt;&gt;&#13;\"'<e/><![CDATA[c<&>]]><!--k-->"
       "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><v>s</v></Signature>fim</doc>",
       "doc", "Signature", kSemComentarios,
       "<doc a=\"x&quot;y&#x9;z&#xA;w&#xD;&lt;&amp;>\">t&amp;&lt;&gt;&#xD;\"'<e></e>c&lt;&amp;&gt;fim</doc>"},
      {"comentários mantidos",
       "<doc><!--k\n--><e>\xC3\x87</e></doc>", "doc", nullptr, kComComentarios,
       "<doc><!--k\n--><e>\xC3\x87</e></doc>"},
      {"o elemento sem filhos",
       R"(<NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe1" versao="4.00"/></NFe>)", "infNFe",
       nullptr, kSemComentarios,
       R"(<infNFe xmlns="http://www.portalfiscal.inf.br/nfe" Id="NFe1" versao="4.00"></infNFe>)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Doc doc = Ler(c.xml);
    ASSERT_TRUE(doc);
    xmlNodePtr apice = Elemento(doc.get(), c.apice);
    xmlNodePtr excluido = c.excluido ? Elemento(doc.get(), c.excluido) : nullptr;
    QByteArray direto;
    // The return value says whether the direct writer took the document. Without this assertion a
    // refusal would show only as a difference in bytes.
    ASSERT_TRUE(VOZaDFeC14N::CanonizarDireto(doc.get(), apice, excluido, c.modo.ComComentarios, direto));
    EXPECT_EQ(direto, QByteArray(c.esperado));
    EXPECT_EQ(VOZaDFeC14N::CanonizarLibXml2(doc.get(), apice, excluido, c.modo), QByteArray(c.esperado));
    EXPECT_EQ(VOZaDFeC14N::Canonizar(doc.get(), apice, excluido, c.modo), QByteArray(c.esperado));
  }
}

// A large document (an NF-e with accents and its signature template) gives
// the same bytes both ways, for the signed element and for SignedInfo.
TEST(VOZaDFeC14N, DocumentoGrandeIgualAoLibXml2) {
  // versao comes before Id here on purpose: the canonical form puts Id first, so the start tag
  // cannot simply be copied.
  QByteArray xml = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe3519\">";
  // The literal is split before CAR because a hexadecimal escape would otherwise swallow the
  // letters C and A.
  for (int i = 1; i <= 200; ++i)
    xml += "<det nItem=\"" + QByteArray::number(i) + "\"><prod><xProd>A\xC3\x87\xC3\x9A" "CAR &amp; CAF\xC3\x89 " +
           QByteArray::number(i) + "</xProd><vProd>10.00</vProd></prod></det>";
  xml += "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
         "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /><Reference URI=\"#NFe3519\"><DigestValue>"
         "</DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue></Signature></NFe>";
  Doc doc = Ler(xml);
  ASSERT_TRUE(doc);
  // The three tops differ in what the exclusion does: infNFe has the signature beside it, so
  // nothing changes; NFe contains it, so it must be left out; SignedInfo is itself within it.
  for (const char* apice : {"infNFe", "SignedInfo", "NFe"}) {
    SCOPED_TRACE(apice);
    xmlNodePtr n = Elemento(doc.get(), apice);
    // SignedInfo lies inside the signature: nothing is left out of it.
    xmlNodePtr assinatura = std::string(apice) == "SignedInfo" ? nullptr : Elemento(doc.get(), "Signature");
    QByteArray direto;
    ASSERT_TRUE(VOZaDFeC14N::CanonizarDireto(doc.get(), n, assinatura, false, direto));
    EXPECT_EQ(direto, VOZaDFeC14N::CanonizarLibXml2(doc.get(), n, assinatura, kSemComentarios));
  }
}

// What the direct writer does not take goes to libxml2, whose answer (bytes
// or refusal) stands.
TEST(VOZaDFeC14N, CasosDeixadosAoLibXml2) {
  struct Caso {
    const char* nome;
    const char* xml;
    const char* apice;
    VOZaDFeC14N::TModo modo;
  } casos[] = {
      {"DTD e referência a entidade", "<!DOCTYPE doc [<!ENTITY e \"v\">]><doc><x>&e;</x></doc>", "x", kSemComentarios},
      {"instrução de processamento", "<doc><?pi dados?><x/></doc>", "doc", kSemComentarios},
      {"xml:lang acima do elemento", R"(<r xml:lang="pt"><e a="1"/></r>)", "e", kSemComentarios},
      {"c14n exclusivo", R"(<r xmlns:p="urn:p"><e/></r>)", "e", {XML_C14N_EXCLUSIVE_1_0, false}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Doc doc = Ler(c.xml);
    ASSERT_TRUE(doc);
    xmlNodePtr apice = Elemento(doc.get(), c.apice);
    QByteArray direto;
    // CanonizarDireto receives no algorithm, only the comment flag, so the exclusive case cannot
    // be asked of it and is checked through Canonizar alone.
    if (c.modo.Modo == XML_C14N_1_0) EXPECT_FALSE(VOZaDFeC14N::CanonizarDireto(doc.get(), apice, nullptr, false, direto));
    QByteArray doLibXml2;
    // libxml2 may give bytes or refuse. The case does not fix which; it requires Canonizar to do
    // the same.
    try {
      doLibXml2 = VOZaDFeC14N::CanonizarLibXml2(doc.get(), apice, nullptr, c.modo);
    } catch (const EVOZaDFeException&) {
      EXPECT_THROW(VOZaDFeC14N::Canonizar(doc.get(), apice, nullptr, c.modo), EVOZaDFeException);
      continue;
    }
    EXPECT_EQ(VOZaDFeC14N::Canonizar(doc.get(), apice, nullptr, c.modo), doLibXml2);
  }
  // A relative namespace name: refused, as libxml2 refuses it.
  Doc doc = Ler(R"(<r xmlns="relativo/ns"><e/></r>)");
  // The text still parses, since the parser only warns about a relative namespace name. The
  // refusal therefore comes from the canonicalisation.
  ASSERT_TRUE(doc);
  QByteArray direto;
  EXPECT_FALSE(VOZaDFeC14N::CanonizarDireto(doc.get(), Elemento(doc.get(), "e"), nullptr, false, direto));
  EXPECT_THROW(VOZaDFeC14N::Canonizar(doc.get(), Elemento(doc.get(), "e"), nullptr, kSemComentarios),
               EVOZaDFeException);
}

}  // namespace

namespace {

// Reads as the signer does: fed to the push parser, texts kept in their nodes.
Doc LerEmPedacos(const QByteArray& texto) {
  xmlParserCtxtPtr ctx = xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr);
  // The options have to be set before the first chunk, because they govern how the nodes are
  // built. XML_PARSE_COMPACT is what lets short texts live inside their nodes.
  xmlCtxtUseOptions(ctx, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT);
  // The whole text goes in as one chunk; the final 1 tells the parser that nothing follows.
  xmlParseChunk(ctx, texto.constData(), int(texto.size()), 1);
  // xmlFreeParserCtxt does not free the document, so a tree that is not well formed is freed here
  // and a good one passes to the Doc.
  xmlDocPtr d = ctx->wellFormed ? ctx->myDoc : nullptr;
  if (!d && ctx->myDoc) xmlFreeDoc(ctx->myDoc);
  xmlFreeParserCtxt(ctx);
  return Doc(d);
}

// The plain serialisation of a varied document, with and without an encoding
// declaration, read both ways: the direct writer gives xmlNodeDump's bytes.
TEST(VOZaDFeC14N, SerializacaoIgualAoXmlNodeDump) {
  const QByteArray corpo =
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\">"
      "<infNFe versao=\"4.00\" Id=\"NFe35\" obs=\"a&amp;b &lt;c&gt; &quot;d&quot; 'e' &#9;&#10;&#13; \xC3\x87\xC3\xA3 "
      "&#x1F600;\">"
      "<ide><natOp>VENDA &amp; ENTREGA &lt;&gt; \"'\t &#13;&#10; A\xC3\x87\xC3\x9A" "CAR</natOp><vazio/><vazio2></vazio2>"
      "<x:ext xmlns:x=\"urn:x\" x:a=\"1\" b=\"2\" xml:lang=\"pt\"><x:f/></x:ext>"
      "<outro xmlns=\"\"><g/></outro></ide>"
      "<!-- coment\xC3\xA1rio & <nada> -->"
      "<obsCont><![CDATA[texto <b>cru</b> & \xC3\xA9]]><![CDATA[]]></obsCont>"
      "<?instrucao dados?><?vazia?>"
      "<ds:Signature><ds:SignedInfo/></ds:Signature>"
      "</infNFe></NFe>";
  // Two texts times two readers make four combinations, each compared at the root and again at the
  // inner ext element. Ler names UTF-8 to the parser, LerEmPedacos names no encoding.
  for (const QByteArray& xml : {corpo, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + corpo}) {
    for (int modo = 0; modo < 2; ++modo) {
      SCOPED_TRACE(std::string(xml.startsWith("<?xml") ? "com declaração, " : "sem declaração, ") +
                   (modo ? "lido em pedaços" : "lido de uma vez"));
      Doc doc = modo ? LerEmPedacos(xml) : Ler(xml);
      ASSERT_TRUE(doc);
      std::string direto;
      ASSERT_TRUE(VOZaDFeC14N::SerializarDireto(doc.get(), xmlDocGetRootElement(doc.get()), direto));
      const QByteArray esperado = VOZaDFeC14N::SerializarLibXml2(doc.get(), xmlDocGetRootElement(doc.get()));
      EXPECT_EQ(QByteArray::fromStdString(direto), esperado);
      // The element inside, with namespaces declared above it.
      xmlNodePtr ext = Elemento(doc.get(), "ext");
      // direto still holds the root's bytes, so the comparison also requires the writer to replace
      // its output rather than append to it.
      ASSERT_TRUE(VOZaDFeC14N::SerializarDireto(doc.get(), ext, direto));
      EXPECT_EQ(QByteArray::fromStdString(direto), VOZaDFeC14N::SerializarLibXml2(doc.get(), ext));
    }
  }
  // Without a declaration the attribute's characters above ASCII become
  // references (worked out by hand), the text keeps them.
  Doc doc = LerEmPedacos("<a b=\"\xC3\x87&#x1F600;\">\xC3\x87</a>");
  std::string direto;
  ASSERT_TRUE(VOZaDFeC14N::SerializarDireto(doc.get(), xmlDocGetRootElement(doc.get()), direto));
  // The bytes C3 87 are the character U+00C7, hence the reference &#xC7; in the attribute.
  EXPECT_EQ(direto, "<a b=\"&#xC7;&#x1F600;\">\xC3\x87</a>");
}

// A DTD with entity references goes to xmlNodeDump, whose bytes stand.
TEST(VOZaDFeC14N, SerializacaoDeixadaAoLibXml2) {
  Doc doc = Ler("<!DOCTYPE a [<!ENTITY e \"v\">]><a>&e;<b/></a>");
  ASSERT_TRUE(doc);
  xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
  std::string bytes;
  EXPECT_FALSE(VOZaDFeC14N::SerializarDireto(doc.get(), raiz, bytes));
  // The false of Serializar tells that libxml2 wrote the bytes, not that it failed: the output is
  // filled all the same, with the entity still a reference.
  EXPECT_FALSE(VOZaDFeC14N::Serializar(doc.get(), raiz, bytes));
  EXPECT_EQ(bytes, "<a>&e;<b/></a>");
}

}  // namespace
