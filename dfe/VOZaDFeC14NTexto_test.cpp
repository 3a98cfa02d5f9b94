#include "dfe/VOZaDFeC14N.h"

#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>

#include <memory>
#include <string>

namespace {

struct LiberaDocTexto {
  void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};

// The canonical form libxml2's tree gives for the first element named nome.
QByteArray CanonicoPelaArvore(const QByteArray& texto, const char* nome) {
  std::unique_ptr<xmlDoc, LiberaDocTexto> doc(xmlReadMemory(texto.constData(), int(texto.size()), nullptr, "UTF-8",
                                                            XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) return "(libxml2 recusou)";
  xmlNodePtr n = xmlDocGetRootElement(doc.get());
  while (n) {
    if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome)) break;
    if (n->type == XML_ELEMENT_NODE && n->children) {
      n = n->children;
      continue;
    }
    while (n && !n->next) n = n->parent;
    if (n) n = n->next;
  }
  return VOZaDFeC14N::Canonizar(doc.get(), n, nullptr, {XML_C14N_1_0, false});
}

// The element's canonical form taken from the text, or why not.
QByteArray CanonicoPeloTexto(const QByteArray& texto, const char* nome) {
  const auto t = VOZaDFeC14N::TTextoXml::Ler(texto);
  if (!t) return "(não lido)";
  const int e = t->PorAtributo(QByteArrayView(nome), "Id", nullptr);
  if (e < 0) return "(sem elemento)";
  std::string bytes;
  if (!t->Canonico(e, [&](const char* d, size_t n) { bytes.append(d, n); })) return "(não canônico)";
  return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// Texts already canonical below their signed element: the bytes taken from
// the text are those of the tree, start tag written again included.
TEST(TextoXml, CanonicalFormOfTheTextIsTheTreesOne) {
  const char* const casos[] = {
      // The inherited namespace and the attributes in name order.
      "<NFe xmlns=\"urn:nfe\"><infNFe versao=\"4.00\" Id=\"NFe1\"><a>1 &amp; 2 &lt; 3 &gt; 0 \"'</a>"
      "<b c=\"x &amp; &lt; &quot;y\" d=\"'>'\">\n\t</b><e xmlns=\"urn:outro\">t</e></infNFe></NFe>",
      // A start tag in any form: quotes, blanks, references, line breaks in values, empty.
      "<r>\r\n  <infNFe   z=\"1\"\r\n Id='a\"b&gt;c&apos;' w=\"x\ty\r\nz\"/>\r\n</r>",
      // Text outside ASCII.
      "<r><infNFe Id=\"1\">P\xc3\xa3o \xe2\x80\x93 a\xc3\xa7\xc3\xa3o \xf0\x9d\x84\x9e</infNFe></r>",
      // The default namespace taken back on the element, and below it.
      "<r xmlns=\"urn:a\"><infNFe xmlns=\"\" Id=\"1\"><j>x</j></infNFe></r>",
      "<r xmlns=\"urn:a\"><infNFe Id=\"1\"><j xmlns=\"\">x<k xmlns=\"urn:b\" a=\"1\" b=\"2\"></k></j></infNFe></r>",
      // A signature beside the element, the element not the first with an Id.
      "<NFe xmlns=\"urn:nfe\"><x Id=\"0\"></x><infNFe Id=\"NFe1\"><det nItem=\"1\"><v>1.00</v></det></infNFe>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo/></Signature></NFe>",
  };
  for (const char* c : casos) {
    SCOPED_TRACE(c);
    const QByteArray texto(c);
    const QByteArray esperado = CanonicoPelaArvore(texto, "infNFe");
    ASSERT_FALSE(esperado.startsWith('('));
    EXPECT_EQ(CanonicoPeloTexto(texto, "infNFe"), esperado);
  }
}

// Texts that differ from their canonical form below the signed element:
// taken from the text they would be wrong, so the check goes to the tree.
// Texts the reader does not take at all, well formed or not, go there too.
TEST(TextoXml, WhatIsNotCanonicalOrNotPlainGoesToTheTree) {
  struct Caso {
    const char* Nome;
    const char* Texto;
    const char* Resultado;
  };
  const Caso casos[] = {
      {"attribute order", "<r><infNFe Id=\"1\"><a y=\"1\" x=\"2\">t</a></infNFe></r>", "(não canônico)"},
      {"single quotes", "<r><infNFe Id=\"1\"><a x='1'>t</a></infNFe></r>", "(não canônico)"},
      {"empty-element tag", "<r><infNFe Id=\"1\"><a/></infNFe></r>", "(não canônico)"},
      {"CR LF in text", "<r><infNFe Id=\"1\"><a>1\r\n2</a></infNFe></r>", "(não canônico)"},
      {"blanks in a start tag", "<r><infNFe Id=\"1\"><a  x=\"1\">t</a></infNFe></r>", "(não canônico)"},
      {"blank before >", "<r><infNFe Id=\"1\"><a >t</a></infNFe></r>", "(não canônico)"},
      {"blanks around =", "<r><infNFe Id=\"1\"><a x = \"1\">t</a></infNFe></r>", "(não canônico)"},
      {"blank in an end tag", "<r><infNFe Id=\"1\"><a>t</a ></infNFe></r>", "(não canônico)"},
      {"blank in the element's end tag", "<r><infNFe Id=\"1\"><a>t</a></infNFe ></r>", "(não canônico)"},
      {"namespace declared again", "<r xmlns=\"urn:a\"><infNFe Id=\"1\"><a xmlns=\"urn:a\">t</a></infNFe></r>",
       "(não canônico)"},
      {"namespace after an attribute", "<r><infNFe Id=\"1\"><a x=\"1\" xmlns=\"urn:b\">t</a></infNFe></r>",
       "(não canônico)"},
      {"&quot; in text", "<r><infNFe Id=\"1\"><a>&quot;</a></infNFe></r>", "(não canônico)"},
      {"> in text", "<r><infNFe Id=\"1\"><a>a > b</a></infNFe></r>", "(não canônico)"},
      {"&gt; in a value", "<r><infNFe Id=\"1\"><a x=\"&gt;\">t</a></infNFe></r>", "(não canônico)"},
      {"tab in a value", "<r><infNFe Id=\"1\"><a x=\"\t\">t</a></infNFe></r>", "(não canônico)"},
      {"comment", "<r><infNFe Id=\"1\"><!-- obs --><a>t</a></infNFe></r>", "(não lido)"},
      {"comment outside the root", "<r><infNFe Id=\"1\"><a>t</a></infNFe></r><!-- obs -->", "(não lido)"},
      {"character reference", "<r><infNFe Id=\"1\"><a>&#65;</a></infNFe></r>", "(não lido)"},
      {"CDATA", "<r><infNFe Id=\"1\"><a><![CDATA[x]]></a></infNFe></r>", "(não lido)"},
      {"processing instruction", "<r><infNFe Id=\"1\"><?pi x?></infNFe></r>", "(não lido)"},
      {"DTD", "<!DOCTYPE r [<!ENTITY e \"x\">]><r><infNFe Id=\"1\">&e;</infNFe></r>", "(não lido)"},
      {"prefix", "<r xmlns:p=\"urn:p\"><infNFe Id=\"1\"><p:a>t</p:a></infNFe></r>", "(não lido)"},
      {"xml: attribute", "<r xml:lang=\"pt\"><infNFe Id=\"1\"></infNFe></r>", "(não lido)"},
      {"relative namespace", "<r xmlns=\"nfe\"><infNFe Id=\"1\"></infNFe></r>", "(não lido)"},
      {"namespace not a URI", "<r xmlns=\"http://x/%zz\"><infNFe Id=\"1\"></infNFe></r>", "(não lido)"},
      {"XML declaration", "<?xml version=\"1.0\"?><r><infNFe Id=\"1\"></infNFe></r>", "(não lido)"},
      {"crossed tags", "<r><infNFe Id=\"1\"><a><b></a></b></infNFe></r>", "(não lido)"},
      {"attribute twice", "<r><infNFe Id=\"1\" Id=\"2\"></infNFe></r>", "(não lido)"},
      {"undeclared entity", "<r><infNFe Id=\"1\">&e;</infNFe></r>", "(não lido)"},
      {"]]> in text", "<r><infNFe Id=\"1\">a]]>b</infNFe></r>", "(não lido)"},
      {"< in a value", "<r><infNFe Id=\"1\" x=\"<\"></infNFe></r>", "(não lido)"},
      {"unclosed", "<r><infNFe Id=\"1\">", "(não lido)"},
      {"text after the root", "<r><infNFe Id=\"1\"></infNFe></r>x", "(não lido)"},
      {"control character", "<r><infNFe Id=\"1\">\x01</infNFe></r>", "(não lido)"},
      {"invalid UTF-8", "<r><infNFe Id=\"1\">\xc3\x28</infNFe></r>", "(não lido)"},
      {"U+FFFE", "<r><infNFe Id=\"1\">\xef\xbf\xbe</infNFe></r>", "(não lido)"},
      {"two roots", "<r></r><r></r>", "(não lido)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    EXPECT_EQ(CanonicoPeloTexto(QByteArray(c.Texto), "infNFe"), QByteArray(c.Resultado));
  }
  // A deep nesting is left to libxml2's own limit.
  QByteArray fundo = "<r><infNFe Id=\"1\">";
  for (int i = 0; i < 300; ++i) fundo += "<a>";
  for (int i = 0; i < 300; ++i) fundo += "</a>";
  fundo += "</infNFe></r>";
  EXPECT_EQ(CanonicoPeloTexto(fundo, "infNFe"), QByteArray("(não lido)"));
}

// What the checker asks of the text: elements by name and identifier,
// children and siblings, namespaces in scope, values as read.
TEST(TextoXml, FindsElementsAndValuesAsTheTreeDoes) {
  const QByteArray texto =
      "<nfeProc xmlns=\"urn:nfe\" versao=\"4.00\"><NFe><infNFe Id=\"a&amp;b\"><x Id=\"2\"></x></infNFe>"
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><Reference URI=\"#a&amp;b\"></Reference>"
      "</SignedInfo><SignatureValue>v</SignatureValue></Signature></NFe><protNFe><infProt Id=\"2\"/></protNFe>"
      "</nfeProc>";
  const auto t = VOZaDFeC14N::TTextoXml::Ler(texto);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Elementos(), 10);
  const QByteArray dois = "2";
  EXPECT_EQ(t->Nome(t->PorAtributo(QByteArrayView(), "Id", &dois)), QByteArrayView("x"));
  EXPECT_EQ(t->Nome(t->PorAtributo("infProt", "Id", nullptr)), QByteArrayView("infProt"));
  EXPECT_EQ(t->PorAtributo("infEvento", "Id", nullptr), -1);
  const int inf = t->PorAtributo("infNFe", "Id", nullptr);
  QByteArray id;
  ASSERT_TRUE(t->Atributo(inf, "Id", id));
  EXPECT_EQ(id, QByteArray("a&b"));
  EXPECT_FALSE(t->Atributo(inf, "versao", id));
  const int nfe = t->Pai(inf);
  EXPECT_EQ(t->Nome(nfe), QByteArrayView("NFe"));
  EXPECT_EQ(t->PrimeiroFilho(nfe), inf);
  const int assinatura = t->Proximo(inf);
  EXPECT_EQ(t->Nome(assinatura), QByteArrayView("Signature"));
  EXPECT_EQ(t->Proximo(assinatura), -1);
  EXPECT_TRUE(t->DeclaraNamespace(assinatura));
  EXPECT_FALSE(t->DeclaraNamespace(nfe));
  EXPECT_EQ(t->Namespace(nfe), QByteArrayView("urn:nfe"));
  EXPECT_EQ(t->Namespace(t->PrimeiroFilho(t->PrimeiroFilho(assinatura))),
            QByteArrayView("http://www.w3.org/2000/09/xmldsig#"));
  EXPECT_TRUE(t->Contem(nfe, assinatura));
  EXPECT_FALSE(t->Contem(inf, assinatura));
  EXPECT_TRUE(t->Texto(assinatura).startsWith("<Signature xmlns="));
  EXPECT_TRUE(t->Texto(assinatura).endsWith("</Signature>"));
}

}  // namespace
