#include "voza/base/VOZaUtil.h"

#include <gtest/gtest.h>

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(LerTagXML, ConteudoPorBuscaDeTexto) {
  const struct {
    const char* xml;
    const char* tag;
    bool comTags;
    bool prefixo;
    const char* esperado;
  } casos[] = {
      {"<CEP>01001-000</CEP>", "cep", false, false, "01001-000"},
      {"<CEP>01001-000</CEP>", "cep", true, false, "<CEP>01001-000</CEP>"},
      {"<a><b>1</b><b>2</b></a>", "b", false, false, "1"},
      {"<bb>x</bb><b>y</b>", "b", false, false, "x</bb><b>y"},  // "<B" also finds "<BB"
      {"<r><x a=\"1\">valor</x></r>", "x", false, false, "valor"},
      {"<r><x>1</x></r>", "falta", false, true, ""},
      {"<x>sem fim", "x", false, false, ""},
      {"<x>sem fim", "x", true, true, ""},  // opening without closing: no prefix search
      {"<ns2:cep>1</ns2:cep>", "cep", false, true, "1"},
      {"<ns2:cep>1</ns2:cep>", "cep", true, true, "<ns2:cep>1</ns2:cep>"},
      {"<ns2:cep>1</ns2:cep>", "cep", false, false, ""},
      {"<Endereço>Praça</Endereço>", "endereço", false, false, "Praça"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(U(c.esperado), LerTagXML(U(c.xml), U(c.tag), c.comTags, c.prefixo)) << c.xml << " / " << c.tag;

  EXPECT_EQ("1", LerTagXMLLista({QStringLiteral("x"), QStringLiteral("cep")}, QStringLiteral("<cep> 1 </cep>"), false,
                                false));
  EXPECT_EQ("", LerTagXMLLista({QStringLiteral("x"), QStringLiteral("cep")}, QStringLiteral("<cep>  </cep>")));
}

TEST(ExtrairTagSimples, EntreAberturaEFechamento) {
  EXPECT_EQ("", ExtrairTagSimples(QStringLiteral("<a>1"), QStringLiteral("a")));
  EXPECT_EQ("1", ExtrairTagSimples(QStringLiteral("<a>12"), QStringLiteral("a")));  // to the last character, exclusive
  EXPECT_EQ("12", ExtrairTagSimples(QStringLiteral("<a>12</a>"), QStringLiteral("A"), true));
  EXPECT_EQ("", ExtrairTagSimples(QStringLiteral("<a>12</a>"), QStringLiteral("A"), false));
  EXPECT_EQ("", ExtrairTagSimples(QStringLiteral("<a x='1'>12</a>"), QStringLiteral("a")));
  EXPECT_EQ("x", ExtrairTagSimples(QStringLiteral("<r><a>x</a><a>y</a></r>"), QStringLiteral("a")));
}

TEST(Tags, ProximaTagERemoverTags) {
  QString tag;
  int posicao = -1;
  ProximaTag(QStringLiteral("a <b <C>d"), 1, tag, posicao);
  EXPECT_EQ("<c>", tag);  // the last "<" before the ">"
  EXPECT_EQ(6, posicao);
  ProximaTag(QStringLiteral("<p>x<i>y"), 2, tag, posicao);
  EXPECT_EQ("<i>", tag);
  EXPECT_EQ(5, posicao);
  ProximaTag(QStringLiteral("a <b"), 1, tag, posicao);
  EXPECT_EQ("", tag);
  EXPECT_EQ(0, posicao);

  EXPECT_EQ(U("Olá mundo!"), RemoverTags(U("<p>Olá <b>mundo</b></p>!")));
  EXPECT_EQ("a < b", RemoverTags(QStringLiteral("a < b")));
  EXPECT_EQ("a<>b", RemoverTags(QStringLiteral("a<<x>>b")));  // the search resumes where the tag was
}

TEST(ConverterEntidadesHTML, DecodificaUmaVezECodifica) {
  // Each entity is decoded once: an entity escaped twice keeps one escape.
  EXPECT_EQ("a &lt; b", ConverterEntidadesHTML("a &amp;lt; b", true, false));
  EXPECT_EQ("<\"'>&'", ConverterEntidadesHTML("&lt;&quot;&#39;&gt;&amp;&apos;", true, false));
  EXPECT_EQ(U("água Çé ÜÕ"), ConverterEntidadesHTML("&aacute;gua &Ccedil;&eacute; &Uuml;&Otilde;", true, false));
  EXPECT_EQ(U("São & Cia"), ConverterEntidadesHTML("S\xC3\xA3o &amp; Cia", true, true));
  EXPECT_EQ(U("São & Cia"), ConverterEntidadesHTML("S\xE3o &amp; Cia", true, false));
  EXPECT_EQ("&AMP; &x;", ConverterEntidadesHTML("&AMP; &x;", true, false));  // case-sensitive

  EXPECT_EQ("Tom&#39;s &lt;b&gt; &amp; &quot;x&quot;", ConverterEntidadesHTML("Tom's <b> & \"x\"", false));
  EXPECT_EQ(U("ação"), ConverterEntidadesHTML("a\xE7\xE3o", false));  // letters are not encoded
  const QByteArray original("<a href=\"x\">&amp;</a>");
  EXPECT_EQ(QString::fromLatin1(original),
            ConverterEntidadesHTML(TextoParaAnsi(ConverterEntidadesHTML(original, false)), true));
}

TEST(DeclaracaoXML, DetectarInserirRemover) {
  const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_TRUE(XMLEmUTF8(utf8));
  EXPECT_TRUE(XMLEmUTF8(QStringLiteral("<?xml version='1.0' encoding='utf-8'?><a/>")));
  EXPECT_FALSE(XMLEmUTF8(QString(40, QLatin1Char(' ')) + utf8));  // beyond the first 50 characters
  EXPECT_FALSE(XMLEmUTF8(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")));
  EXPECT_FALSE(XMLEmUTF8(QStringLiteral("<utf-8 encoding/>")));

  const QString decl = QStringLiteral("<?xml version=\"1.0\"?>");
  EXPECT_EQ(decl + "<a/>", InserirDeclaracaoXML(QStringLiteral("<a/>"), decl));
  EXPECT_EQ(decl + "<a/>", InserirDeclaracaoXML(decl + "<a/>", decl));
  EXPECT_EQ("<a/>", InserirDeclaracaoXML(QStringLiteral("<a/>"), QStringLiteral("<xml>")));

  EXPECT_EQ(decl, ObterDeclaracaoXML(QStringLiteral(" ") + decl + "<a/><?p?>"));
  EXPECT_EQ("", ObterDeclaracaoXML(QStringLiteral("<a>?></a><?")));
  EXPECT_EQ(" <a/><?p?>", RemoverDeclaracaoXML(QStringLiteral(" ") + decl + "<a/><?p?>"));
  EXPECT_EQ("<a/>", RemoverDeclaracaoXML(QStringLiteral("<a/>")));
}

TEST(DeclaracaoXML, ConverterEDecodificarUTF8) {
  // The UTF-8 bytes, one character each, behind the UTF-8 declaration.
  const QString convertido = ConverterXMLParaUTF8(U("<a>ação</a>"));
  EXPECT_EQ(QString::fromLatin1("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>a\xC3\xA7\xC3\xA3o</a>"), convertido);
  EXPECT_EQ(convertido, ConverterXMLParaUTF8(convertido));
  EXPECT_EQ(U("<a>ação</a>"), DecodificarXMLUTF8(convertido));
  // An XML read from a file in the system code page carries the UTF-8 bytes the same way.
  EXPECT_EQ(U("<a>€</a>"), DecodificarXMLUTF8(AnsiParaTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2\x82\xAC</a>")));
  EXPECT_EQ(U("<a>ação</a>"), DecodificarXMLUTF8(U("<a>ação</a>")));
  // A declaration already there stays behind the new one.
  const QString latin = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>");
  EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + latin, ConverterXMLParaUTF8(latin));
}

// The bytes of an XML file: a byte-order mark names the encoding, else the
// declaration (either quote, blanks around "="), else UTF-8; bytes that
// are no UTF-8 without a declaration read in the system code page.
TEST(DeclaracaoXML, DecodificarArquivoXML) {
  const struct {
    const char* Nome;
    QByteArray Bytes;
    QString Texto;
  } casos[] = {
      {"UTF-8 sem declaração", "<a>Assa\xC3\xAD</a>", U("<a>Assaí</a>")},
      {"marca de UTF-8", "\xEF\xBB\xBF<a>Assa\xC3\xAD</a>", U("<a>Assaí</a>")},
      {"marca de UTF-16LE", QByteArray("\xFF\xFE<\0a\0>\0\xED\0<\0/\0a\0>\0", 18), U("<a>í</a>")},
      {"Latin-1 declarado", "<?xml version='1.0' encoding = 'ISO-8859-1'?><a>Assa\xED</a>",
       U("<?xml version='1.0' encoding = 'ISO-8859-1'?><a>Assaí</a>")},
      {"Windows-1252 declarado", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80</a>",
       U("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>€</a>")},
      {"UTF-8 declarado", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xA7</a>",
       U("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>ç</a>")},
      {"código de página sem declaração", "<a>a\xE7\xE3o</a>", U("<a>ação</a>")},
      {"vazio", QByteArray(), QString()},
  };
  for (const auto& c : casos) EXPECT_EQ(c.Texto, DecodificarArquivoXML(c.Bytes)) << c.Nome;
}

}  // namespace
