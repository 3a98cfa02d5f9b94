// Hostile and unusual documents against the fiscal XML layer: the signing
// facade, the reader and the writer, each with the outcome it must give.
// xmlsec1 is the independent verifier beside the program's own.

#include "dfe/VOZaDFeSSL.h"
#include "dfe/pcnLeitor.h"
#include "sat/SATTeste.h"
#include "sat/pcnCFe.h"
#include "sat/pcnCFeW.h"
#include "testsupport/TestPki.h"
#include "testsupport/XmlSec.h"
#include "voza/base/VOZaUtil.h"

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <functional>

using pcnCFe::TDetCollectionItem;
using sattest::kChave;
using sattest::V;
using testsupport::TestPki;
using testsupport::XmlSecVerifica;

namespace {

// Key carried only by the decoy. A reader that picks up the decoy returns this key and fails the
// comparison with kChave.
const QString kChaveFalsa = QStringLiteral("35150899999999999999599999999990009999999999");

// Each call builds a new signer on the test company's certificate, so no state passes from one
// case to the next.
std::unique_ptr<TDFeSSL> Facade() {
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoPFX(TestPki::Instancia().Empresa.ArquivoPFX);
  ssl->SetSenha(TestPki::Instancia().Senha);
  ssl->SetArquivoCA(TestPki::Instancia().ArquivoCA);
  // The algorithm of the blocks the facade creates itself; CFeRegeradoDoModeloContinuaVerificavel
  // expects "rsa-sha256" in the signed text.
  ssl->SetSSLDgst(dgstSHA256);
  return ssl;
}

// A complete CF-e of two items and two payments, as the SAT returns it.
void Preencher(TCFe& cfe) {
  // Items and payments are appended below, so a model that already held some would otherwise end
  // up with more than two of each.
  cfe.Clear();
  cfe.infCFe.versao = V(0.08);
  cfe.infCFe.versaoDadosEnt = V(0.08);
  cfe.infCFe.versaoSB = 10000;
  // Set here with the "CFe" prefix; after reading, the same field holds the bare key, which is
  // what EsperarValoresReais compares.
  cfe.infCFe.ID = QStringLiteral("CFe") + kChave;
  cfe.ide.cUF = 35;
  cfe.ide.cNF = 436940;
  cfe.ide.modelo = 59;
  cfe.ide.nserieSAT = 123456789;
  cfe.ide.nCFe = 138;
  cfe.ide.SetdEmi(QDate(2015, 8, 20));
  cfe.ide.SethEmi(QTime(14, 30, 15));
  cfe.ide.cDV = 7;
  cfe.ide.CNPJ = QStringLiteral("16716114000172");
  cfe.ide.signAC = QStringLiteral("SGR-SAT");
  cfe.ide.numeroCaixa = 1;
  cfe.Emit.CNPJ = QStringLiteral("11222333000181");
  // The "&" makes every document built from this model depend on the writer's escaping.
  cfe.Emit.xNome = QStringLiteral("Padaria Pao & Cia");
  cfe.Emit.IE = QStringLiteral("111111111111");
  cfe.Emit.EnderEmit = {QStringLiteral("Rua das Flores"), QStringLiteral("123"), QString(), QStringLiteral("Centro"),
                        QStringLiteral("Sao Paulo"), 1310100};
  for (int i = 1; i <= 2; ++i) {
    TDetCollectionItem& d = cfe.Det.New();
    d.nItem = i;
    d.Prod.cProd = QStringLiteral("P%1").arg(i);
    d.Prod.xProd = QStringLiteral("Produto %1").arg(i);
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.uCom = QStringLiteral("UN");
    d.Prod.qCom = V(1);
    d.Prod.vUnCom = 10;
    d.Prod.vProd = V(10);
    d.Prod.vItem = V(10);
    d.Prod.obsFiscoDet.New() = {QStringLiteral("Campo%1").arg(i), QStringLiteral("Obs %1").arg(i)};
    d.Imposto.ICMS.CST = cst40;
  }
  // Two items of 1 x 10 make 20, and the payments below, 15 + 5, add up to the same.
  cfe.Total.vCFe = V(20);
  cfe.Pagto.New() = {mpDinheiro, V(15), 0};
  cfe.Pagto.New() = {mpCartaodeCredito, V(5), 4};
  cfe.InfAdic.infCpl = QStringLiteral("Volte sempre");
}

QString Assinado(TDFeSSL& ssl, const QString& xml) {
  return ssl.Assinar(xml, QStringLiteral("CFe"), QStringLiteral("infCFe"));
}

QString CFeAssinado() {
  TCFe cfe;
  Preencher(cfe);
  // The temporary facade lives until the end of the full expression, so the reference passed to
  // Assinado stays valid during the signing.
  return Assinado(*Facade(), QString::fromUtf8(cfe.GerarXML(false)));
}

// The real values of the CF-e, whatever the decoy said.
void EsperarValoresReais(const QString& xml) {
  TCFe lido;
  lido.SetXMLString(xml.toUtf8());
  EXPECT_EQ(lido.infCFe.ID, kChave);
  EXPECT_EQ(lido.ide.cUF, 35);
  EXPECT_EQ(lido.ide.nCFe, 138);
  EXPECT_EQ(lido.Total.vCFe, V(20));
  // An ASSERT leaves only this helper, not the calling test. It stands before the indexing because
  // a short list would be read past its end.
  ASSERT_EQ(lido.Det.Count(), 2);
  EXPECT_EQ(lido.Det[0].Prod.xProd, QStringLiteral("Produto 1"));
  ASSERT_EQ(lido.Det[0].Prod.obsFiscoDet.Count(), 1);
  EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xTextoDet, QStringLiteral("Obs 1"));
  ASSERT_EQ(lido.Pagto.Count(), 2);
  EXPECT_EQ(lido.Pagto[1].vMP, V(5));
  // Unlike the ID, the reference is kept whole when read, with both "#" and "CFe".
  EXPECT_TRUE(lido.signature.URI == QStringLiteral("#CFe") + kChave);
}

// Nested entities that grow tenfold per level: a0 has 10 characters, a1 100, and a10 would reach
// 10^11. The text itself stays small; only a parser that expands "&a10;" in the versao attribute
// meets the full size.
QString Bomba() {
  QString s = QStringLiteral("<!DOCTYPE CFe [<!ENTITY a0 \"xxxxxxxxxx\">");
  for (int i = 1; i <= 10; ++i) {
    QString ref;
    for (int j = 0; j < 10; ++j) ref += QStringLiteral("&a%1;").arg(i - 1);
    s += QStringLiteral("<!ENTITY a%1 \"%2\">").arg(i).arg(ref);
  }
  return s + QStringLiteral("]><CFe><infCFe Id=\"CFe%1\" versao=\"&a10;\"><ide/></infCFe></CFe>").arg(kChave);
}

// The nesting is niveis + 2 deep, counting CFe and infCFe. The tags are balanced, so depth is the
// only reason to refuse the document.
QString Profundo(int niveis) {
  return QStringLiteral("<CFe><infCFe Id=\"CFe%1\">").arg(kChave) + QStringLiteral("<a>").repeated(niveis) +
         QStringLiteral("</a>").repeated(niveis) + QStringLiteral("</infCFe></CFe>");
}

// A decoy CF-e (other key, other state, other total, one item, one
// payment) to hide in comments, processing instructions or CDATA.
QString Isca() {
  // Repeats the tags that EsperarValoresReais reads, so a plain text search for the first match
  // would land here. It must not contain "--", "?>" or "]]>", which would end the comment,
  // instruction or CDATA section around it too early.
  return QStringLiteral("<infCFe versao=\"0.08\" Id=\"CFe%1\"><ide><cUF>99</cUF><nCFe>999</nCFe></ide>"
                        "<det nItem=\"1\"><prod><xProd>FALSO</xProd><obsFiscoDet xCampoDet=\"X\"><xTextoDet>FALSO"
                        "</xTextoDet></obsFiscoDet></prod></det><total><vCFe>0.01</vCFe></total><pgto><MP><cMP>01"
                        "</cMP><vMP>0.01</vMP></MP></pgto></infCFe><Signature><SignedInfo><Reference URI=\"#X\">"
                        "</Reference></SignedInfo></Signature>")
      .arg(kChaveFalsa);
}

// Puts the decoy into a document already signed. Both places lie outside infCFe, the element the
// signature refers to, so its digest still matches and the signature has to verify.
QString ComIsca(const QString& antes, const QString& depois, bool dentroDaRaiz) {
  QString xml = CFeAssinado();
  // Outside the root the decoy goes after the XML declaration, since nothing may come before that.
  // The mark must match the writer's text exactly, because the insertion point is counted from it.
  const QString marca = dentroDaRaiz ? QStringLiteral("<CFe>") : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const qsizetype p = xml.indexOf(marca);
  return xml.insert(p + marca.size(), antes + Isca() + depois);
}

enum class Resultado {
  Recusado,           // Assinar, VerificarAssinatura and Validar refuse it with the message
  ValoresReais,       // the signature verifies and the reader reads the real values
  AssinaEVerifica,    // signed, it verifies under xmlsec1 and the program
  AssinaturaRecusada  // the program (and xmlsec1) refuse the signature with the message
};

// One row of the table. Documento is a function so that each text is built only when its turn
// comes, under the trace that names the case.
struct Caso {
  const char* Nome;
  std::function<QString()> Documento;
  Resultado Esperado;
  // Compared by its beginning for Recusado and as a whole for AssinaturaRecusada; the other
  // outcomes do not use it.
  QString Mensagem = QString();
  QString Elemento = QStringLiteral("infCFe");
};

// Two signed elements under one signature with two references.
QString DuasReferencias(bool alterarSegunda) {
  auto ssl = Facade();
  const QString dsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
  const QString c14n = QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
  auto referencia = [&](const QString& uri) {
    // %2 is the common start of two algorithm names, so the one argument serves both the enveloped
    // transform and sha1. DigestValue is left empty for the signing to fill.
    return QStringLiteral("<Reference URI=\"%1\"><Transforms><Transform Algorithm=\"%2enveloped-signature\" />"
                          "<Transform Algorithm=\"%3\" /></Transforms><DigestMethod Algorithm=\"%2sha1\" />"
                          "<DigestValue></DigestValue></Reference>")
        .arg(uri, dsig, c14n);
  };
  // The arg call binds to this first literal alone; the references added after it have already had
  // their own places filled.
  const QString xml =
      QStringLiteral("<lote><infCFe Id=\"A1\"><v>primeiro</v></infCFe><infCFe Id=\"B2\"><v>segundo</v></infCFe>"
                     "<Signature xmlns=\"%1\"><SignedInfo><CanonicalizationMethod Algorithm=\"%2\" />"
                     "<SignatureMethod Algorithm=\"%1rsa-sha1\" />")
          .arg(dsig, c14n) +
      referencia(QStringLiteral("#A1")) + referencia(QStringLiteral("#B2")) +
      QStringLiteral("</SignedInfo><SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>"
                     "</X509Certificate></X509Data></KeyInfo></Signature></lote>");
  // The block is already in the text, so signing has to fill the digests of both references and
  // not just one.
  QString assinado = ssl->Assinar(xml, QStringLiteral("lote"), QStringLiteral("infCFe"));
  // Changed after the signing and only in B2. The digest of A1 still matches, which is why the
  // expected message names "#B2": a check that stopped at the first reference would accept the
  // document.
  if (alterarSegunda) assinado.replace(QStringLiteral("<v>segundo</v>"), QStringLiteral("<v>SEGUNDO</v>"));
  return assinado;
}

QString ComQuebras(const QString& quebra) {
  TCFe cfe;
  Preencher(cfe);
  QString xml = QString::fromUtf8(cfe.GerarXML(false));
  // The reference goes into the finished XML because, set in infCpl, its "&" would be escaped and
  // stay plain text. The search text has to follow the value given in Preencher.
  xml.replace(QStringLiteral("<infCpl>Volte sempre</infCpl>"),
              QStringLiteral("<infCpl>Volte") + quebra + QStringLiteral("sempre</infCpl>"));
  return xml;
}

}  // namespace

TEST(DocumentosHostis, CadaUmComSeuResultado) {
  // Only the beginning of the message; the refusal text may go on after it.
  const QString recusaEntidades = QStringLiteral("XML recusado: as entidades declaradas no documento se expandem");
  const QString recusaProfundo = QStringLiteral("XML recusado: o documento tem mais níveis de elementos aninhados");
  // The two refused documents come first, then the decoys, the line breaks written as references,
  // and the double signature intact and altered.
  const Caso casos[] = {
      {"entity bomb in an attribute", Bomba, Resultado::Recusado, recusaEntidades},
      {"100,000 nested elements", [] { return Profundo(100000); }, Resultado::Recusado, recusaProfundo},
      {"decoy in a comment inside the root", [] { return ComIsca(QStringLiteral("<!--"), QStringLiteral("-->"), true); },
       Resultado::ValoresReais},
      {"decoy in a comment before the root",
       [] { return ComIsca(QStringLiteral("<!--"), QStringLiteral("-->"), false); }, Resultado::ValoresReais},
      {"decoy in a processing instruction",
       [] { return ComIsca(QStringLiteral("<?isca "), QStringLiteral("?>"), true); }, Resultado::ValoresReais},
      {"decoy in a CDATA section",
       [] { return ComIsca(QStringLiteral("<![CDATA["), QStringLiteral("]]>"), true); }, Resultado::ValoresReais},
      {"line feed by decimal reference", [] { return ComQuebras(QStringLiteral("&#10;")); }, Resultado::AssinaEVerifica},
      {"line feed by hexadecimal reference", [] { return ComQuebras(QStringLiteral("&#xA;")); },
       Resultado::AssinaEVerifica},
      {"CR LF by references", [] { return ComQuebras(QStringLiteral("&#13;&#10;")); }, Resultado::AssinaEVerifica},
      {"two references, both intact", [] { return DuasReferencias(false); }, Resultado::AssinaEVerifica},
      {"two references, the second altered", [] { return DuasReferencias(true); }, Resultado::AssinaturaRecusada,
       QStringLiteral("DigestValue não confere: o conteúdo assinado foi alterado (referência #B2)")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto ssl = Facade();
    const QString xml = c.Documento();
    QString erro;
    switch (c.Esperado) {
      case Resultado::Recusado: {
        try {
          Assinado(*ssl, xml);
          // Reached only when Assinar did not throw.
          ADD_FAILURE() << "Assinar aceitou o documento";
        } catch (const Exception& e) {
          EXPECT_TRUE(e.Message().startsWith(c.Mensagem)) << e.Message().toStdString();
        }
        // Assinar refuses by exception, while Validar and VerificarAssinatura return false and
        // fill the text. All three must give the same reason.
        QString erroValidar;
        EXPECT_FALSE(ssl->Validar(xml, TestPki::Instancia().ArquivoCA, erroValidar));
        EXPECT_TRUE(erroValidar.startsWith(c.Mensagem)) << erroValidar.toStdString();
        EXPECT_FALSE(ssl->VerificarAssinatura(xml, erro, c.Elemento));
        EXPECT_TRUE(erro.startsWith(c.Mensagem)) << erro.toStdString();
        break;
      }
      case Resultado::ValoresReais:
        EXPECT_TRUE(ssl->VerificarAssinatura(xml, erro, c.Elemento)) << erro.toStdString();
        // The independent verifier shows that the decoy left the signature intact, so a wrong
        // value below can only come from the reader.
        EXPECT_TRUE(XmlSecVerifica(xml, c.Elemento));
        EsperarValoresReais(xml);
        break;
      case Resultado::AssinaEVerifica: {
        // DuasReferencias arrives signed and must not be signed again; the texts of ComQuebras
        // arrive unsigned.
        const QString assinado = xml.contains(QLatin1String("<SignatureValue>")) ? xml : Assinado(*ssl, xml);
        EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, c.Elemento)) << erro.toStdString();
        QString log;
        EXPECT_TRUE(XmlSecVerifica(assinado, c.Elemento, &log)) << log.toStdString();
        // A line break given by reference must not turn into a raw one in the signed text.
        EXPECT_FALSE(assinado.contains(QLatin1Char('\n')));
        // Only the CF-e cases have this field; the document with two references has no model to
        // read. The check covers the start of the value, leaving open how the break itself is
        // read.
        if (assinado.contains(QLatin1String("<infCpl>"))) {
          TCFe lido;
          lido.SetXMLString(assinado.toUtf8());
          EXPECT_TRUE(lido.InfAdic.infCpl.startsWith(QStringLiteral("Volte"))) << lido.InfAdic.infCpl.toStdString();
        }
        break;
      }
      case Resultado::AssinaturaRecusada:
        EXPECT_FALSE(ssl->VerificarAssinatura(xml, erro, c.Elemento));
        EXPECT_EQ(erro, c.Mensagem);
        EXPECT_FALSE(XmlSecVerifica(xml, c.Elemento));
        break;
    }
  }
}

// Case-insensitive tag search keeps the positions of the text: values whose
// upper case is longer or shorter do not move the fields after them.
TEST(DocumentosHostis, LetrasQueMudamDeTamanhoNaCaixaAlta) {
  // "Straße" has 6 letters and its upper case "STRASSE" 7; ten "ß" become 20. Positions found in
  // an upper-case copy would then fall 10 characters too far for the cUF that follows.
  const QString valores[] = {QStringLiteral("Straße"), QStringLiteral("ﬁno"), QStringLiteral("İstanbul"),
                             QStringLiteral("Pão de Açúcar"), QStringLiteral("ßßßßßßßßßß")};
  for (const QString& v : valores) {
    SCOPED_TRACE(v.toStdString());
    TLeitor l;
    l.Arquivo = QStringLiteral("<det><prod><xProd>") + v +
                QStringLiteral("</xProd><cUF>35</cUF><CFOP>5102</CFOP><uCom>UN</uCom></prod></det>");
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("prod")).isEmpty());
    EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("xProd")).toString(), v);
    EXPECT_EQ(l.rCampo(tcInt, QStringLiteral("cUF")).toLongLong(), 35);
    // Asked for as "cfop" and, below, "UCOM", while the text has "CFOP" and "uCom": tag names
    // match in any case.
    EXPECT_EQ(l.rCampo(tcEsp, QStringLiteral("cfop")).toString(), QStringLiteral("5102"));
    EXPECT_EQ(l.rCampo(tcStr, QStringLiteral("UCOM")).toString(), QStringLiteral("UN"));
  }
}

// What the writer produces is well-formed XML 1.0 whatever the values hold.
TEST(DocumentosHostis, CaracteresDeControleNaoChegamAoXML) {
  TCFe cfe;
  Preencher(cfe);
  // The space after \x08 ends the escape. A hexadecimal escape takes every hex digit that follows,
  // so "\x08com" would be read as \x08c and "om".
  cfe.Det[0].Prod.xProd = QStringLiteral("Produto\x08 com\x01 controle");
  cfe.Det[0].Prod.obsFiscoDet[0].xCampoDet = QStringLiteral("Campo\x08\x1F");
  cfe.InfAdic.infCpl = QStringLiteral("Linha\x0B um");
  cfe.Emit.xNome = QStringLiteral("Padaria\x08");
  const QByteArray xml = cfe.GerarXML(false);
  // Tab, line feed and carriage return are the only characters below 0x20 that XML 1.0 allows; the
  // loop starts at 0 to cover NUL too.
  for (char c = 0; c < 0x20; ++c)
    if (c != '\t' && c != '\n' && c != '\r') {
      EXPECT_FALSE(xml.contains(c)) << int(c);
    }
  // Without the recover option libxml2 returns null for text that is not well formed. xmlFreeDoc
  // accepts that null, so the test can go on after a failure.
  xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
  EXPECT_NE(doc, nullptr);
  xmlFreeDoc(doc);
  TCFe lido;
  lido.SetXMLString(xml);
  // The control characters are dropped, with nothing put in their place.
  EXPECT_EQ(lido.Det[0].Prod.obsFiscoDet[0].xCampoDet, QStringLiteral("Campo"));
}

// Read back and written again, a signed CF-e keeps a block that verifies:
// the Id keeps "CFe", the reference its "#", the block its algorithms.
TEST(DocumentosHostis, CFeRegeradoDoModeloContinuaVerificavel) {
  auto ssl = Facade();
  const QString assinado = CFeAssinado();
  ASSERT_TRUE(assinado.contains(QLatin1String("rsa-sha256")));
  TCFe lido;
  lido.SetXMLString(assinado.toUtf8());
  // Reading strips "CFe" from the Id, so the writer has to put it back. Any difference it made
  // inside infCFe would change the digest and break the old signature, which is not computed again
  // here.
  const QString regerado = QString::fromUtf8(lido.GerarXML(false));
  EXPECT_TRUE(regerado.contains(QStringLiteral("Id=\"CFe") + kChave + QLatin1Char('"')));
  EXPECT_TRUE(regerado.contains(QStringLiteral("<Reference URI=\"#CFe") + kChave + QLatin1Char('"')));
  EXPECT_TRUE(regerado.contains(QStringLiteral("xmldsig-more#rsa-sha256")));
  QString erro;
  EXPECT_TRUE(ssl->VerificarAssinatura(regerado, erro, QStringLiteral("infCFe"))) << erro.toStdString();
  EXPECT_TRUE(XmlSecVerifica(regerado, QStringLiteral("infCFe")));

  // The writer's empty block (and one whose reference lost its "#") is
  // filled, not joined by a second block.
  TCFe cfe;
  Preencher(cfe);
  TCFeW escritor(cfe);
  // Makes the writer add a signature block to a model that was never signed.
  escritor.Opcoes.GerarTagAssinatura = taSempre;
  escritor.GerarXml(false);
  const QString modelo = escritor.Gerador.ArquivoFormatoXML;
  ASSERT_TRUE(modelo.contains(QStringLiteral("<Reference URI=\"#CFe") + kChave + QStringLiteral("\">")));
  QString semCerquilha = modelo;
  // Same block with the "#" taken out of the reference, leaving "CFe" and the key.
  semCerquilha.replace(QStringLiteral("URI=\"#CFe") + kChave, QStringLiteral("URI=\"") + kChave);
  for (const QString& m : {modelo, semCerquilha}) {
    const QString preenchido = Assinado(*ssl, m);
    // The blank after the name keeps SignatureValue and SignatureMethod out of the count.
    EXPECT_EQ(preenchido.count(QStringLiteral("<Signature ")), 1);
    EXPECT_TRUE(ssl->VerificarAssinatura(preenchido, erro, QStringLiteral("infCFe"))) << erro.toStdString();
    EXPECT_TRUE(XmlSecVerifica(preenchido, QStringLiteral("infCFe")));
  }
}
