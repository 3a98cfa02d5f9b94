/*
 * Exercises the TDFeSSL facade end to end with certificates from a test PKI: loading them,
 * hashing, signing and checking XML, validating against a schema, and posting over HTTPS to a
 * local TLS server. Facade() gives a test a newly configured object, and Mensagem() turns a thrown
 * error into text that can be compared. Signatures are cross-checked with xmlsec, so that an error
 * made alike by the signer and the checker still shows. The receiver tests also compare the two
 * ways of digesting a signed element, from its text and from a parsed tree. State kept inside one
 * facade (certificate, last signed text, schema, authorities, abort) matters: several tests reuse
 * an object on purpose, and the order of their calls is part of the check.
 */
#include "dfe/VOZaDFeSSL.h"
#include "dfe/VOZaDFeC14N.h"
#include "dfe/VOZaDFeUtil.h"
#include "dfe/pcnSignature.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"
#include "testsupport/XmlSec.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <gtest/gtest.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>

#include <future>
#include <thread>

namespace {

using testsupport::TestPki;

// Serves both as the default namespace of test documents and as the prefix of the element name
// handed to xmlsec.
const QString kNFeNS = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Has 44 digits, and digits 7 to 20 are 12345678000195, the CNPJ in the test company's subject.
// Documents carry it after "NFe" in the Id, so the signature's Reference is expected to be "#NFe"
// followed by this value.
const QString kChave = QStringLiteral("35190312345678000195550010000001231123456780");

// Builds a new facade per call, so nothing remembered by one object can leak into another. The
// setters only record the choices: the first test sees the certificate still unloaded after this
// returns. An empty pfx gives a facade with no certificate file, while the password and the
// authorities file stay set.
std::unique_ptr<TDFeSSL> Facade(const QString& pfx = TestPki::Instancia().Empresa.ArquivoPFX) {
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetSSLHttpLib(httpOpenSSL);
  ssl->SetArquivoPFX(pfx);
  ssl->SetSenha(TestPki::Instancia().Senha);
  ssl->SetArquivoCA(TestPki::Instancia().ArquivoCA);
  return ssl;
}

// Returns the message of the Exception thrown by f, or a fixed text when nothing is thrown, so
// that a comparison with an expected message also fails if the call succeeds. Exceptions of other
// types pass through and fail the test.
QString Mensagem(const std::function<void()>& f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message();
  }
  return QStringLiteral("(sem exceção)");
}

using testsupport::XmlSecVerifica;

// Follows one certificate through its states: configured, loaded on demand, replaced by another
// file.
TEST(Certificate, LoadsPfxAndReadsItsData) {
  const TestPki& pki = TestPki::Instancia();
  auto ssl = Facade();
  // Must come before the first Cert... call, because reading a field loads the certificate and
  // this would then be true.
  EXPECT_FALSE(ssl->CertificadoLido());
  EXPECT_EQ(ssl->CertRazaoSocial(), pki.RazaoSocial);  // loads on first read
  EXPECT_TRUE(ssl->CertificadoLido());
  EXPECT_EQ(ssl->CertCNPJ(), pki.CNPJ);
  EXPECT_EQ(ssl->CertCertificadora(), QStringLiteral("AC TARV TESTE"));
  EXPECT_EQ(ssl->CertTipo(), tpcA1);
  EXPECT_GT(ssl->CertDataVenc(), QDateTime::currentDateTimeUtc());
  EXPECT_FALSE(ssl->CertNumeroSerie().isEmpty());
  EXPECT_NE(ssl->CertContextWinApi(), nullptr);
  EXPECT_FALSE(ssl->DadosCertificado().DERBase64.isEmpty());

  // An expired certificate still loads and gives its data. Loading does not judge validity; the
  // caller has to compare CertDataVenc with the clock.
  auto vencido = Facade(pki.Expirado.ArquivoPFX);
  EXPECT_LT(vencido->CertDataVenc(), QDateTime::currentDateTimeUtc());
  EXPECT_EQ(vencido->CertCNPJ(), QStringLiteral("11222333000181"));

  // A public certificate alone (as carried in a signature).
  const QString der = ssl->DadosCertificado().DERBase64;
  auto publico = Facade(QString());
  // Input that holds no certificate is answered with false and not with an exception, unlike
  // CarregarCertificado, which throws.
  EXPECT_FALSE(publico->CarregarCertificadoPublico(QString()));
  EXPECT_FALSE(publico->CarregarCertificadoPublico(QStringLiteral("bm9wZQ==")));
  ASSERT_TRUE(publico->CarregarCertificadoPublico(der));
  EXPECT_EQ(publico->CertCNPJ(), pki.CNPJ);
  // The same certificate was tpcA1 when it came from the PFX. Loaded from its public part alone,
  // its type is reported as unknown.
  EXPECT_EQ(publico->CertTipo(), tpcDesconhecido);

  // Changing the file unloads the certificate.
  ssl->SetArquivoPFX(pki.Expirado.ArquivoPFX);
  EXPECT_FALSE(ssl->CertificadoLido());
}

// The name is what precedes the colon in CN and the document what follows it, wherever CN stands
// in the subject. In the third case the document is dropped because its check digits are wrong,
// and the name is kept. For 123456780001 the weighted sum is 222, remainder 2 modulo 11, so the
// first digit is 9; with it the second sum is 237, remainder 6, so the second is 5. Only 95 is
// right, not 00.
TEST(Certificate, SubjectsGiveCompanyAndDocument) {
  struct Caso {
    const char* Subject;
    const char* Razao;
    // Takes an 11-digit CPF as well as a 14-digit CNPJ, as the second case shows. Empty means that
    // the subject has no valid document.
    const char* CNPJ;
  };
  const Caso casos[] = {
      {"CN=EMPRESA X LTDA:12345678000195, OU=AR, O=ICP-Brasil, C=BR", "EMPRESA X LTDA", "12345678000195"},
      {"CN=JOAO DA SILVA:11144477735, O=ICP-Brasil", "JOAO DA SILVA", "11144477735"},
      {"CN=EMPRESA Y:12345678000100, O=ICP-Brasil", "EMPRESA Y", ""},
      {"OU=Teste, CN=SEM DOCUMENTO, O=X", "SEM DOCUMENTO", ""},
  };
  for (const Caso& c : casos) {
    TDadosCertificado d;
    d.SetSubjectName(QString::fromLatin1(c.Subject));
    EXPECT_EQ(d.RazaoSocial, QString::fromLatin1(c.Razao)) << c.Subject;
    EXPECT_EQ(d.CNPJ, QString::fromLatin1(c.CNPJ)) << c.Subject;
  }
}

TEST(Certificate, ErrorsNeverShowThePassword) {
  const TestPki& pki = TestPki::Instancia();
  auto ssl = Facade();
  // A distinctive text, so that finding it in a message could not be a coincidence.
  const QByteArray errada = "Segredo-Errado-987";
  ssl->SetSenha(errada);
  const QString msg = Mensagem([&] { ssl->CarregarCertificado(); });
  EXPECT_EQ(msg, QStringLiteral("Erro ao ler o certificado: senha do certificado inválida."));
  EXPECT_FALSE(msg.contains(QString::fromLatin1(errada)));
  // Sending is another path on which the certificate may be needed, so its message is searched
  // too, both for the wrong password and for the right one that Facade() had set before.
  const QString envio = Mensagem([&] { ssl->Enviar(QStringLiteral("<a/>"), QStringLiteral("https://127.0.0.1:1/"), QString()); });
  EXPECT_FALSE(envio.contains(QString::fromLatin1(errada)));
  EXPECT_FALSE(envio.contains(QString::fromLatin1(pki.Senha)));

  // The password is kept scrambled; setting the same one again changes nothing.
  ssl->SetSenha(pki.Senha);
  // Reading the password gives back what was set, although it is not stored in that form.
  EXPECT_EQ(ssl->Senha(), pki.Senha);
  ssl->CarregarCertificado();
  // The certificate was loaded just above. A setter that unloaded on any call, and not just on a
  // change, would make the next line fail.
  ssl->SetSenha(pki.Senha);
  EXPECT_TRUE(ssl->CertificadoLido());

  auto semArquivo = Facade(QString());
  EXPECT_EQ(Mensagem([&] { semArquivo->CarregarCertificado(); }),
            QStringLiteral("Certificado digital não informado (ArquivoPFX, DadosPFX ou NumeroSerie)."));
  // The serial number is normalised when set: blanks go and letters become upper case, so " 0a 1b
  // " is kept as "0A1B". With a serial number and no PFX, loading turns to the certificate store,
  // and the error changes from "não informado" to one about the store.
  semArquivo->SetNumeroSerie(QStringLiteral(" 0a 1b "));
  EXPECT_EQ(semArquivo->NumeroSerie(), QStringLiteral("0A1B"));
  EXPECT_TRUE(Mensagem([&] { semArquivo->CarregarCertificado(); }).contains(QStringLiteral("repositório de certificados")));
  semArquivo->SetSSLCryptLib(cryWinCrypt);
  EXPECT_TRUE(Mensagem([&] { semArquivo->SelecionarCertificado(); }).contains(QStringLiteral("não está disponível")));

  QFile pfx(pki.Empresa.ArquivoPFX);
  ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
  // The serial number set earlier and the WinCrypt choice are still in effect. Neither stops the
  // certificate from being read out of the PFX bytes.
  semArquivo->SetDadosPFX(pfx.readAll());
  semArquivo->SetSenha(pki.Senha);
  EXPECT_EQ(semArquivo->CertCNPJ(), pki.CNPJ);  // the WinCrypt choice reads PFX data too
}

TEST(Facade, ProviderChoicesAndBaseErrors) {
  auto ssl = Facade();
  // A refused choice must leave the former provider in place. The next lines check that the facade
  // still reports OpenSSL and can still compute a digest with it.
  EXPECT_EQ(Mensagem([&] { ssl->SetSSLCryptLib(cryCapicom); }),
            QStringLiteral("O suporte a CAPICOM foi desativado na compilação deste programa."));
  EXPECT_EQ(ssl->SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(ssl->SSLCryptClass().ClassName(), QStringLiteral("TDFeOpenSSL"));
  // With no output format given, the digest comes as upper-case hexadecimal.
  EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA1), QByteArray("A9993E364706816ABA3E25717850C26C9CD0D89D"));
  // Both refused XML libraries leave xsLibXml2 selected, so a caller may catch the exception and
  // go on using the facade.
  EXPECT_THROW(ssl->SetSSLXmlSignLib(xsXmlSec), EVOZaDFeException);
  EXPECT_THROW(ssl->SetSSLXmlSignLib(xsMsXmlCapicom), EVOZaDFeException);
  EXPECT_EQ(ssl->SSLXmlSignLib(), xsLibXml2);
  ssl->SetSSLHttpLib(httpWinHttp);
  EXPECT_EQ(ssl->SSLHttpClass().ClassName(), QStringLiteral("TDFeHttpWinHttp"));

  // No provider is chosen on this facade, so its calls land in the base classes. These throw an
  // error naming the operation and the class and do not return an empty result.
  TDFeSSL base;
  EXPECT_EQ(Mensagem([&] { base.CalcHash(QByteArray("abc"), dgstSHA1); }),
            QStringLiteral("\"CalcHash\" não suportado em: TDFeSSLCryptClass"));
  EXPECT_EQ(Mensagem([&] { base.Enviar(QStringLiteral("<a/>"), QStringLiteral("https://x/"), QString()); }),
            QStringLiteral("Método \"Enviar\" não implementado em: TDFeSSLHttpClass"));
  EXPECT_EQ(Mensagem([&] { base.Assinar(QStringLiteral("<a/>"), QStringLiteral("a"), QStringLiteral("a")); }),
            QStringLiteral("TDFeSSLXmlSignClass.Assinar, não implementado"));
  QString erro;
  // Although no XML provider is chosen, these two calls complain about the schema: its path is
  // checked first, for being empty and then for a missing file. The path stands on a line of its
  // own in the second message, between CR LF pairs.
  EXPECT_EQ(Mensagem([&] { base.Validar(QStringLiteral("<a/>"), QString(), erro); }),
            QStringLiteral("Arquivo de Schema não especificado"));
  EXPECT_EQ(Mensagem([&] { base.Validar(QStringLiteral("<a/>"), QStringLiteral("/nao/ha.xsd"), erro); }),
            QStringLiteral("Arquivo \r\n/nao/ha.xsd\r\nNão encontrado"));
}

TEST(Facade, DigestsHmacAndSignedHashes) {
  auto ssl = Facade();
  // The same SHA-1 digest of "abc" that the provider test expects in hexadecimal, here in Base64.
  EXPECT_EQ(ssl->CalcHash(QByteArray("abc"), dgstSHA1, outBase64), QByteArray("qZk+NkcGgWq6PiVxeFDCbJzQ2J0="));
  // A list is digested as lines, with CR LF after each one including the last, and in a
  // single-byte encoding: "ç" counts as the one byte E7 and not as the two bytes of UTF-8.
  // Changing either would change the digests of existing lists.
  EXPECT_EQ(ssl->CalcHash(QStringList{QStringLiteral("a"), QStringLiteral("ç")}, dgstMD5, outBinary),
            QCryptographicHash::hash(QByteArray("a\r\n\xE7\r\n"), QCryptographicHash::Md5));
  QBuffer vazio;
  vazio.open(QIODevice::ReadOnly);
  // An open stream without data and a null stream are different errors. An empty stream is refused
  // and not given the digest of zero bytes.
  EXPECT_EQ(Mensagem([&] { ssl->CalcHash(&vazio, dgstSHA1); }), QStringLiteral("Stream vazio"));
  // The cast selects the stream overload, since CalcHash also takes bytes and a list of strings.
  EXPECT_EQ(Mensagem([&] { ssl->CalcHash(static_cast<QIODevice*>(nullptr), dgstSHA1); }), QStringLiteral("Stream inválido"));
  // An empty expected hash raises an error and does not just answer false, so a missing value is
  // not mistaken for a mismatch.
  EXPECT_EQ(Mensagem([&] { ssl->ValidarHash(QByteArray("abc"), dgstSHA1, QByteArray()); }), QStringLiteral("Hash vazio"));

  // RFC 4231 case 2 and RFC 2202 case 6 (a key longer than the block is digested first).
  EXPECT_EQ(ssl->CalcHMAC("what do ya want for nothing?", "Jefe", dgstSHA256).toHex(),
            QByteArray("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
  // The key has 131 bytes and the SHA-1 block 64, so this takes the long-key path; "Jefe" above,
  // with 4 bytes, takes the short one.
  EXPECT_EQ(ssl->CalcHMAC("Test Using Larger Than Block-Size Key - Hash Key First", QByteArray(131, char(0xAA)), dgstSHA1)
                .toHex(),
            QByteArray("90d0dace1c1bdc957339307803160335bde6df2b"));

  const QByteArray dados = "conteúdo do arquivo";
  // The last argument asks for a signature of the digest made with the certificate's key, and
  // ValidarHash needs the same flag to check it. Without the flag, as in the last two checks,
  // plain hexadecimal digests are compared.
  const QByteArray assinado = ssl->CalcHash(dados, dgstSHA256, outBase64, true);
  EXPECT_TRUE(ssl->ValidarHash(dados, dgstSHA256, assinado, true));
  EXPECT_FALSE(ssl->ValidarHash(dados + "x", dgstSHA256, assinado, true));
  EXPECT_TRUE(ssl->ValidarHash(dados, dgstSHA1, ssl->CalcHash(dados, dgstSHA1, outHexa)));
  EXPECT_FALSE(ssl->ValidarHash(dados, dgstSHA1, ssl->CalcHash(QByteArray("outro"), dgstSHA1, outHexa)));
}

TEST(Facade, CompanyOfTheDocumentAndTheCertificate) {
  // The comparison uses the first eight digits, the registration stem. 12.345.678/0002-76 and the
  // certificate's 12345678000195 share 12345678 and pass, punctuation ignored; 11222333000181 has
  // another stem and is refused.
  auto ssl = Facade();
  EXPECT_NO_THROW(ssl->ValidarCNPJCertificado(QStringLiteral("12.345.678/0002-76")));  // another branch
  EXPECT_NO_THROW(ssl->ValidarCNPJCertificado(QStringLiteral("111.444.777-35")));     // a CPF is not checked
  EXPECT_EQ(Mensagem([&] { ssl->ValidarCNPJCertificado(QStringLiteral("11222333000181")); }),
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
  // Here the stem does match, but the check digits should be 95 and not 00. The document number is
  // therefore reported as invalid before any question of whose it is.
  EXPECT_TRUE(Mensagem([&] { ssl->ValidarCNPJCertificado(QStringLiteral("12345678000100")); })
                  .startsWith(QStringLiteral("Erro CNPJ Documento: ")));
}

// ---------------------------------------------------------------------------
// Signing

QString Nfe(const QString& atributosRaiz, bool indentado, const QString& declaracao = QString()) {
  // Builds a small note, on one line or indented with CR LF. The line breaks let the tests see
  // that signing removes them, and "Pão &amp; Cia" brings in both a non-ASCII letter and an
  // entity. atributosRaiz is joined straight onto "<NFe", so it has to start with a blank;
  // declaracao goes before the root with nothing between.
  const QString q = indentado ? QStringLiteral("\r\n") : QString();
  const QString i1 = indentado ? QStringLiteral("   ") : QString();
  const QString i2 = indentado ? QStringLiteral("      ") : QString();
  return declaracao + QStringLiteral("<NFe") + atributosRaiz + QStringLiteral(">") + q + i1 +
         QStringLiteral("<infNFe versao=\"4.00\" Id=\"NFe") + kChave + QStringLiteral("\">") + q + i2 +
         QStringLiteral("<ide><cUF>35</cUF><natOp>VENDA</natOp></ide>") + q + i2 +
         QStringLiteral("<emit><xNome>Pão &amp; Cia</xNome></emit>") + q + i1 + QStringLiteral("</infNFe>") + q +
         QStringLiteral("</NFe>");
}

TEST(Signing, SignedDocumentsVerifyWithXmlSec) {
  // Each case is signed once, checked by xmlsec and by the facade, and then checked again after
  // two separate changes.
  struct Caso {
    const char* Nome;
    QString XML;
    TSSLDgst Digest;
    // The element name in the form xmlsec expects when told which element's Id is an identifier:
    // the bare name without a namespace, or the namespace, a colon and the name when the document
    // declares one.
    QString ElementoXmlSec;
  };
  // The leading blank separates the attribute from "<NFe" in Nfe().
  const QString ns = QStringLiteral(" xmlns=\"") + kNFeNS + QLatin1Char('"');
  const Caso casos[] = {
      {"one line, SHA-1", Nfe(QString(), false), dgstSHA1, QStringLiteral("infNFe")},
      {"indented, SHA-1", Nfe(QString(), true), dgstSHA1, QStringLiteral("infNFe")},
      {"default namespace, indented, SHA-256", Nfe(ns, true), dgstSHA256, kNFeNS + QStringLiteral(":infNFe")},
      {"UTF-8 declaration, SHA-256", Nfe(ns, false, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")),
       dgstSHA256, kNFeNS + QStringLiteral(":infNFe")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    // A new facade per case keeps the digest choice and the last signed text of one case out of
    // the next.
    auto ssl = Facade();
    ssl->SetSSLDgst(c.Digest);
    const QString assinado = ssl->Assinar(c.XML, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    // Holds for the indented inputs and also for the Base64 values inside the signature, which are
    // written without wrapping.
    EXPECT_FALSE(assinado.contains(QLatin1Char('\n')) || assinado.contains(QLatin1Char('\r')));
    EXPECT_EQ(assinado.count(QStringLiteral("<Signature ")), 1);
    EXPECT_TRUE(assinado.contains(QStringLiteral("<emit><xNome>Pão &amp; Cia</xNome></emit>")));
    EXPECT_TRUE(assinado.contains(QStringLiteral("<Reference URI=\"#NFe") + kChave + QStringLiteral("\">")));
    // A UTF-8 declaration is kept, and the root follows it directly with no line break between
    // them.
    if (c.XML.startsWith(QStringLiteral("<?xml"))) {
      EXPECT_TRUE(assinado.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe")));
    }
    QString log;
    EXPECT_TRUE(XmlSecVerifica(assinado, c.ElementoXmlSec, &log)) << log.toStdString() << assinado.toStdString();
    QString erro;
    EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());

    // One byte changed in the signed content: both checks fail.
    QString alterado = assinado;
    // The replacement has the same length, so only the digest can tell the difference. The
    // signature value is still right for the unchanged SignedInfo, which is why the message
    // expected is about DigestValue.
    alterado.replace(QStringLiteral("<natOp>VENDA"), QStringLiteral("<natOp>VENDE"));
    EXPECT_FALSE(XmlSecVerifica(alterado, c.ElementoXmlSec));
    EXPECT_FALSE(ssl->VerificarAssinatura(alterado, erro, QStringLiteral("infNFe")));
    EXPECT_EQ(erro, QStringLiteral("DigestValue não confere: o conteúdo assinado foi alterado"));
    // And one byte of the signature itself.
    QString assinaturaAlterada = assinado;
    // The tag "<SignatureValue>" has 16 characters, so adding 20 reaches the fifth character of
    // the Base64 value. Writing "A", or "B" if it was already "A", guarantees a real change that
    // is still valid Base64.
    const qsizetype p = assinaturaAlterada.indexOf(QStringLiteral("<SignatureValue>")) + 20;
    assinaturaAlterada[p] = assinaturaAlterada[p] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(XmlSecVerifica(assinaturaAlterada, c.ElementoXmlSec));
    EXPECT_FALSE(ssl->VerificarAssinatura(assinaturaAlterada, erro));
  }
}

// The text just signed is checked on the tree it was written from: the
// answers are those of a facade that reads the text, also where the text
// reads back otherwise (a KeyInfo that gives the default namespace to
// another name, so the certificate element written into it is not found).
TEST(Signing, CheckOfTheTextJustSignedAnswersAsReadingIt) {
  // This note gets an ordinary signature. The second one below already carries a prepared template
  // whose KeyInfo has been swapped.
  QString xml = Nfe(QString(), false);
  QString modelo = GerarTemplateAssinatura(QStringLiteral("NFe") + kChave);
  const QString outroNs = QStringLiteral("<ds:KeyInfo xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                                         "xmlns=\"urn:outro\"></ds:KeyInfo>");
  // The length runs from the start of "<KeyInfo>" to the end of "</KeyInfo>", whose 10 characters
  // are added to its position.
  modelo.replace(modelo.indexOf(QStringLiteral("<KeyInfo>")),
                 modelo.indexOf(QStringLiteral("</KeyInfo>")) + 10 - modelo.indexOf(QStringLiteral("<KeyInfo>")), outroNs);
  QString comKeyInfoOutroNs = xml;
  // The template goes in as the last child of NFe, next to infNFe, so it is not part of the
  // content that is digested.
  comKeyInfoOutroNs.insert(xml.lastIndexOf(QStringLiteral("</NFe>")), modelo);
  struct Caso {
    const char* Nome;
    QString XML;
    // The answer expected from a facade that only reads the text. False does not mean that signing
    // fails: Assinar returns a text in both cases.
    bool Confere;
  } casos[] = {{"plain", xml, true}, {"KeyInfo with another default namespace", comKeyInfoOutroNs, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    auto ssl = Facade();
    const QString assinado = ssl->Assinar(c.XML, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    QString erroLido;
    // A new facade has no memory of the signing, so its answer and message set the standard for
    // those of the signing facade.
    const bool lido = Facade()->VerificarAssinatura(assinado, erroLido, QStringLiteral("infNFe"));
    EXPECT_EQ(lido, c.Confere) << erroLido.toStdString();
    // The second pass shows that the first check does not use up or alter what the facade relies
    // on: answer and message stay the same.
    for (int vez = 0; vez < 2; ++vez) {
      QString erro;
      EXPECT_EQ(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe")), lido);
      EXPECT_EQ(erro, erroLido);
    }
    // The signer's data must be filled in on this path as well, and not just when a text is read.
    if (c.Confere) EXPECT_FALSE(ssl->DadosAssinante().CNPJ.isEmpty());
  }
}

TEST(Signing, FillsTheWritersTemplateAndKeepsDeclarations) {
  // The document writer's own signature block is put into the note before signing. Afterwards
  // there is still a single Signature, so the block was filled in and no second one was added
  // beside it.
  TSignature bloco;
  bloco.URI = QStringLiteral("#NFe") + kChave;
  bloco.GerarXML();
  QString xml = Nfe(QString(), false);
  xml.insert(xml.lastIndexOf(QStringLiteral("</NFe>")), bloco.Gerador.ArquivoFormatoXML);
  auto ssl = Facade();
  const QString assinado = ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_EQ(assinado.count(QStringLiteral("<Signature ")), 1);
  EXPECT_TRUE(XmlSecVerifica(assinado, QStringLiteral("infNFe")));

  // A declaration other than UTF-8 is not carried over (the result is UTF-8 text).
  const QString latin = ssl->Assinar(Nfe(QString(), false, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")),
                                     QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_TRUE(latin.startsWith(QStringLiteral("<NFe>")));

  // A handler that signs by itself replaces the signer.
  ssl->AntesDeAssinar = [](QString& conteudo, const QString&, const QString&, const QString&, const QString&,
                           const QString&) { conteudo = QStringLiteral("<assinado/>"); };
  EXPECT_EQ(ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")), QStringLiteral("<assinado/>"));

  // The document has no nfeProc element. The missing closing tag is reported by an exception, and
  // no signature is placed anywhere else.
  EXPECT_EQ(Mensagem([&] {
              Facade()->Assinar(QStringLiteral("<NFe><infNFe Id=\"X\"/></NFe>"), QStringLiteral("nfeProc"),
                                QStringLiteral("infNFe"));
            }),
            QStringLiteral("Não encontrei final do elemento: </nfeProc>"));
}

// Checks one signature against different grounds for trust: an authorities file, none at all, the
// company's own certificate, and a file that cannot be read. A signature can be sound and its
// signer still refused.
TEST(Signing, TrustInTheSigner) {
  const TestPki& pki = TestPki::Instancia();
  const QString proprio = Facade()->Assinar(Nfe(QString(), false), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  QString erro;

  // Under the configured anchor (ArquivoCA) the company's document verifies
  // and the result names its signer.
  auto ancora = Facade();
  EXPECT_TRUE(ancora->VerificarAssinatura(proprio, erro, QStringLiteral("infNFe"))) << erro.toStdString();
  // A caller that must know who signed reads DadosAssinante after the check, since a true answer
  // alone does not say whose signature it was.
  EXPECT_EQ(ancora->DadosAssinante().RazaoSocial, pki.RazaoSocial);
  EXPECT_EQ(ancora->DadosAssinante().CNPJ, pki.CNPJ);
  EXPECT_LT(ancora->DadosAssinante().DataInicio, QDateTime::currentDateTimeUtc());
  EXPECT_GT(ancora->DadosAssinante().DataVenc, QDateTime::currentDateTimeUtc());

  // Altered and signed again with a stranger's self-signed key.
  QString falsificado = proprio;
  // The text still contains the first signature when it is signed again. The result verifies for
  // the stranger's key, as the check without an anchor shows, so the refusal here comes from the
  // chain and not from the digest.
  falsificado.replace(QStringLiteral("<natOp>VENDA"), QStringLiteral("<natOp>DOACAO"));
  falsificado = Facade(pki.AutoAssinado.ArquivoPFX)->Assinar(falsificado, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_FALSE(ancora->VerificarAssinatura(falsificado, erro, QStringLiteral("infNFe")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Certificado do assinante não é confiável"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(QStringLiteral("localhost"))) << erro.toStdString();
  EXPECT_FALSE(XmlSecVerifica(falsificado, QStringLiteral("infNFe")));
  // Without an anchor the signature is valid for the key it carries, and
  // the result says whose it is.
  auto semAncora = Facade();
  semAncora->SetArquivoCA(QString());
  EXPECT_TRUE(semAncora->VerificarAssinatura(falsificado, erro, QStringLiteral("infNFe"))) << erro.toStdString();
  EXPECT_TRUE(semAncora->DadosAssinante().SubjectName().contains(QStringLiteral("CN=localhost")));
  // The subject's CN is just "localhost", with no document after a colon, so there is no CNPJ to
  // report.
  EXPECT_TRUE(semAncora->DadosAssinante().CNPJ.isEmpty());

  // A certificate of the same authority that has expired: the chain holds
  // (a stored document stays verifiable) and the validity is reported.
  const QString antigo =
      Facade(pki.Expirado.ArquivoPFX)->Assinar(Nfe(QString(), false), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  EXPECT_TRUE(ancora->VerificarAssinatura(antigo, erro, QStringLiteral("infNFe"))) << erro.toStdString();
  // The caller has to look at DataVenc if validity matters: the true answer above does not include
  // it.
  EXPECT_LT(ancora->DadosAssinante().DataVenc, QDateTime::currentDateTimeUtc());

  // For its own documents the company's certificate is the anchor.
  auto empresa = Facade();
  empresa->SetAceitarSomenteCertificadoEmpresa(true);
  EXPECT_TRUE(empresa->VerificarAssinatura(proprio, erro, QStringLiteral("infNFe"))) << erro.toStdString();
  // This document was signed with another certificate of the same authority. With the company's
  // certificate as the anchor, sharing an authority is not enough.
  EXPECT_FALSE(empresa->VerificarAssinatura(antigo, erro, QStringLiteral("infNFe")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A assinatura não é do certificado digital da empresa"))) << erro.toStdString();
  // The signer's data is filled in even when the answer is false, so a refusal can name the
  // signer.
  EXPECT_EQ(empresa->DadosAssinante().CNPJ, QStringLiteral("11222333000181"));

  // An anchor that cannot be read refuses rather than accepts.
  auto ilegivel = Facade();
  ilegivel->SetArquivoCA(QStringLiteral("/nao/existe.pem"));
  EXPECT_FALSE(ilegivel->VerificarAssinatura(proprio, erro, QStringLiteral("infNFe")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler as autoridades"))) << erro.toStdString();
}

// A copy of the company's own note (the authority authorised it) is the
// company's when the certificate that signed it names the company: the
// station's own, or any of the CNPJ's company (the same registration stem)
// or of the CPF, whatever chain KeyInfo carries and with no authority
// installed; ArquivoCA, never set by the program, plays no part.  A
// certificate of another emitter, one naming none, and a self-signed one
// are refused by name, the signature itself being sound.
TEST(Signing, ACompanysOwnDocumentIsSignedByTheCompany) {
  // Signs the same note with many certificates and asks whether each may sign for a given emitter.
  // Here the decision rests on the document number in the signer's subject, not on a chain to a
  // configured authority.
  const TestPki& pki = TestPki::Instancia();
  const QString nota = Nfe(QString(), false);
  const QByteArray daEmpresa = "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:12345678000195";
  // Shares the stem 12345678 with the head office and differs in the branch number, 0002 against
  // 0001. The cases take the address of these certificates, so the references must stay valid
  // until the loop is over.
  const auto& filial =
      pki.Certificado(QStringLiteral("filial"), "/C=BR/O=ICP-Brasil/OU=Certificado PJ A1/CN=EMPRESA TESTE LTDA:12345678000276");
  // Has the very subject of the company's certificate but is signed by itself. A check that
  // compared names and numbers alone would accept it.
  const auto& imitacao = pki.Certificado(QStringLiteral("imitacao"), daEmpresa, true);
  const auto& renovado = pki.Certificado(QStringLiteral("renovado"), daEmpresa);
  // The last argument is the depth of the chain. With 2 the root issues the signer; with 3 there
  // is an intermediate between them.
  const auto& doisNiveis = pki.DeOutraRaiz(QStringLiteral("raiz-v2"), daEmpresa, 2);
  const auto& tresNiveis = pki.DeOutraRaiz(QStringLiteral("raiz-v5"), daEmpresa, 3);
  const auto& pessoa =
      pki.Certificado(QStringLiteral("pessoa"), "/C=BR/O=ICP-Brasil/OU=Certificado PF A1/CN=FULANO DE TAL:11144477735");
  // One row pairs a signer with a station and an emitter. The station's certificate varies to show
  // that it does not decide the result.
  struct Caso {
    const char* nome;
    const testsupport::TestPkiCertificado* assinante;
    // Counts from the signer's issuer upwards. For the three-level chain 0 adds nothing, 1 adds
    // the intermediate and 2 adds the root as well.
    int autoridades;       // how many of its authorities KeyInfo carries
    QString pfxDaEstacao;  // the station's own certificate (none: empty)
    QString emitente;
    // Compared as a prefix of the message, so a row may leave out the end, as the one for a signer
    // without a CNPJ does.
    QString erro;          // empty: taken
  };
  const QString recusaEmpresa = QStringLiteral("a assinatura não é de um certificado digital da empresa emitente (CNPJ ");
  // An emitter passes by its stem or by its CPF. 12345678000276 accepts the signer 12345678000195,
  // both starting with 12345678. 00011144477735 is the CPF 11144477735 filled with three zeros to
  // the 14 digits that an access key reserves, and matches that person's certificate.
  // 33000167000101 shares no stem with the company and is refused.
  const std::vector<Caso> casos = {
      {"o certificado da estação", &pki.Empresa, 0, pki.Empresa.ArquivoPFX, pki.CNPJ, {}},
      {"o da empresa, sem certificado na estação", &pki.Empresa, 0, {}, pki.CNPJ, {}},
      {"o renovado, com o anterior na estação", &renovado, 0, pki.Empresa.ArquivoPFX, pki.CNPJ, {}},
      {"o da matriz numa nota da filial", &pki.Empresa, 0, {}, QStringLiteral("12345678000276"), {}},
      {"o da filial, com outro certificado na estação", &filial, 0, pki.Expirado.ArquivoPFX, pki.CNPJ, {}},
      {"de outra raiz, em dois níveis", &doisNiveis, 0, {}, pki.CNPJ, {}},
      {"de outra raiz, em dois níveis, com a raiz", &doisNiveis, 1, pki.Empresa.ArquivoPFX, pki.CNPJ, {}},
      {"de três níveis, sem a intermediária", &tresNiveis, 0, pki.Empresa.ArquivoPFX, pki.CNPJ, {}},
      {"de três níveis, com a intermediária", &tresNiveis, 1, {}, pki.CNPJ, {}},
      {"de três níveis, com a cadeia inteira", &tresNiveis, 2, {}, pki.CNPJ, {}},
      {"de um CPF numa nota desse CPF", &pessoa, 0, {}, QStringLiteral("11144477735"), {}},
      {"de um CPF numa chave desse CPF", &pessoa, 0, {}, QStringLiteral("00011144477735"), {}},
      {"autoassinado com o nome e o CNPJ da empresa", &imitacao, 0, pki.Empresa.ArquivoPFX, pki.CNPJ,
       QStringLiteral("o certificado que assinou é autoassinado e não foi emitido por uma autoridade certificadora "
                      "ICP-Brasil: assinado por EMPRESA TESTE LTDA, 12345678000195")},
      {"de outra empresa da mesma autoridade", &pki.Fornecedor, 0, pki.Empresa.ArquivoPFX, pki.CNPJ,
       recusaEmpresa + QStringLiteral("12345678000195): assinado por FORNECEDOR TESTE LTDA, 33000167000101")},
      {"autoassinado sem CNPJ", &pki.AutoAssinado, 0, {}, pki.CNPJ, recusaEmpresa + QStringLiteral("12345678000195): assinado por ")},
      {"da empresa numa nota de outra", &pki.Empresa, 0, {}, pki.CNPJFornecedor,
       recusaEmpresa + QStringLiteral("33000167000101): assinado por EMPRESA TESTE LTDA, 12345678000195")},
      {"de um CPF numa nota da empresa", &pessoa, 0, {}, pki.CNPJ,
       recusaEmpresa + QStringLiteral("12345678000195): assinado por FULANO DE TAL, 11144477735")},
      {"de outro CPF", &pessoa, 0, {}, QStringLiteral("52998224725"),
       recusaEmpresa + QStringLiteral("52998224725): assinado por FULANO DE TAL, 11144477735")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto estacao = Facade(c.pfxDaEstacao);
    // Clears the authorities that Facade() set, so no row can pass because of the test authority.
    estacao->SetArquivoCA(QString());
    // The authorities are added to KeyInfo after signing. This does not break the signature,
    // because its Reference covers infNFe and not KeyInfo.
    const QString xml = testsupport::ComAutoridadesNoKeyInfo(
        Facade(c.assinante->ArquivoPFX)->Assinar(nota, QStringLiteral("NFe"), QStringLiteral("infNFe")),
        c.assinante->Autoridades.mid(0, c.autoridades));
    QString erro;
    // Starts as true so that the call must write it: an accepted row fails if the flag is left
    // untouched.
    bool recusado = true;
    const bool ok = estacao->VerificarAssinaturaDaEmpresa(xml, c.emitente, erro, QStringLiteral("infNFe"), &recusado);
    EXPECT_EQ(ok, c.erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(recusado, !c.erro.isEmpty());
    EXPECT_TRUE(erro.startsWith(c.erro)) << erro.toStdString();
    // Needed because any text starts with an empty prefix: the check above could not notice a
    // message left behind on success.
    if (c.erro.isEmpty()) EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The same signature checked for no one in particular stands: only
    // the signer was refused.
    EXPECT_TRUE(estacao->VerificarAssinatura(xml, erro, QStringLiteral("infNFe"))) << erro.toStdString();
    QString saida;
    EXPECT_TRUE(XmlSecVerifica(xml, QStringLiteral("infNFe"), &saida, c.assinante)) << saida.toStdString();
  }

  // A refusal for the content is no refusal of the signer; no emitter named
  // checks nothing.
  const auto assinado = [&](const QString& pfx) {
    return Facade(pfx)->Assinar(nota, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  };
  QString alterado = assinado(pki.Empresa.ArquivoPFX);
  alterado.replace(QStringLiteral("<natOp>VENDA"), QStringLiteral("<natOp>DOACAO"));
  auto estacao = Facade();
  QString erro;
  // Again starts as true. The altered content makes the answer false, but the flag has to come
  // back false, so callers can tell a damaged document from one signed by somebody else.
  bool recusado = true;
  EXPECT_FALSE(estacao->VerificarAssinaturaDaEmpresa(alterado, pki.CNPJ, erro, QStringLiteral("infNFe"), &recusado));
  EXPECT_FALSE(recusado);
  EXPECT_TRUE(erro.startsWith(QStringLiteral("DigestValue não confere"))) << erro.toStdString();
  // Without an emitter the answer is false even though the signature is good. The flag argument is
  // left out here, so it is optional.
  EXPECT_FALSE(estacao->VerificarAssinaturaDaEmpresa(assinado(pki.Empresa.ArquivoPFX), QString(), erro,
                                                     QStringLiteral("infNFe")));
  // Afterwards the facade checks as it did before.
  EXPECT_TRUE(estacao->EmitenteExigido().isEmpty());
  // The supplier's certificate would be refused if the emitter required above were still in force.
  // Its acceptance shows that the requirement lasts for one call.
  EXPECT_TRUE(estacao->VerificarAssinatura(assinado(pki.Fornecedor.ArquivoPFX), erro, QStringLiteral("infNFe")))
      << erro.toStdString();
}

// The root the program installs for the companies' certificates is the
// project's copy of the published ICP-Brasil root.
TEST(Signing, TheCarriedRootIsTheProjectsCopyOfICPBrasils) {
  QFile copia(QStringLiteral(TARV_SOURCE_DIR "/data/referencia/icp-brasil/ICP-Brasilv10.crt"));
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  // Compares byte for byte, so the embedded root and the file in the source tree have to be
  // updated together.
  EXPECT_EQ(TDFeSSL::RaizICPBrasil(), copia.readAll());
}

// A receiver reads the text it gets: a signed element already in canonical
// form is digested from its text, anything else from the tree of the whole
// document.  Both ways give the same answer, the same message, for the
// document as signed and for every tampering with it; a comment after the
// root sends a text to the tree without changing what it means.
TEST(Signing, ReceiverAnswersAlikeFromTheTextAndFromTheTree) {
  const TestPki& pki = TestPki::Instancia();
  // Written with no blanks between elements, attributes in order and no empty element, so the
  // signed part is already in canonical form and takes the text route.
  const QString xml = QStringLiteral("<NFe xmlns=\"") + kNFeNS + QStringLiteral("\"><infNFe versao=\"4.00\" Id=\"NFe") +
                      kChave +
                      QStringLiteral("\"><ide><cUF>35</cUF><natOp>VENDA</natOp></ide><emit x=\"1\" y=\"2\">"
                                     "<xNome>Pão &amp; Cia</xNome></emit></infNFe></NFe>");
  const QString assinado = Facade()->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  const QString estranho =
      Facade(pki.AutoAssinado.ArquivoPFX)->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  // As signed, the text below infNFe is its canonical form: it is digested from the text.
  const QByteArray utf8 = assinado.toUtf8();
  const auto lido = VOZaDFeC14N::TTextoXml::Ler(utf8);
  ASSERT_TRUE(lido);
  // The callback throws the bytes away, since only the answer matters here. Without this check the
  // cases below could all go through the tree and the comparison would prove nothing.
  EXPECT_TRUE(lido->Canonico(lido->PorAtributo("infNFe", "Id", nullptr), [](const char*, size_t) {}));
  // Replaces every occurrence, and fails when there is none. A change in how signatures are
  // written would otherwise leave a case testing the unaltered document.
  const auto trocar = [](QString t, const QString& de, const QString& para) {
    EXPECT_TRUE(t.contains(de)) << de.toStdString();
    return t.replace(de, para);
  };
  const qsizetype sv = assinado.indexOf(QStringLiteral("<SignatureValue>")) + 20;
  QString assinaturaAlterada = assinado;
  assinaturaAlterada[sv] = assinaturaAlterada[sv] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  struct Caso {
    const char* Nome;
    QString XML;
    // Matched as the start of the message, because some messages go on with details such as the
    // signer or the parser's position.
    const char* Mensagem;  // empty: accepted
  };
  // Each row damages a different stage, and the message shows which one noticed. "xmldsig#sha1"
  // occurs in the digest method and not in the signature method, which has "xmldsig#rsa-sha1", so
  // that row changes the digest algorithm alone.
  const Caso casos[] = {
      {"as signed", assinado, ""},
      {"content changed", trocar(assinado, QStringLiteral("Cia<"), QStringLiteral("Cib<")),
       "DigestValue não confere: o conteúdo assinado foi alterado"},
      {"signature changed", assinaturaAlterada, "SignatureValue inválido: a assinatura não confere com o certificado"},
      {"digest changed", trocar(assinado, QStringLiteral("<DigestValue>"), QStringLiteral("<DigestValue>AAAA")),
       "DigestValue não confere: o conteúdo assinado foi alterado"},
      {"another element referenced", trocar(assinado, QStringLiteral("URI=\"#NFe"), QStringLiteral("URI=\"#NFX")),
       "Assinatura não encontrada no XML"},
      {"unknown digest", trocar(assinado, QStringLiteral("xmldsig#sha1"), QStringLiteral("xmldsig#md5")),
       "Digest Algorithm, \"md5\" não suportado"},
      {"no certificate", trocar(assinado, QStringLiteral("<X509Certificate>"), QStringLiteral("<X509Outro>"))
                             .replace(QStringLiteral("</X509Certificate>"), QStringLiteral("</X509Outro>")),
       "Certificado do assinante não encontrado na assinatura"},
      {"stranger's key", estranho, "Certificado do assinante não é confiável"},
      {"no signed element", trocar(assinado, QStringLiteral("<infNFe versao"), QStringLiteral("<infNFX versao"))
                                .replace(QStringLiteral("</infNFe>"), QStringLiteral("</infNFX>")),
       "Elemento assinado não encontrado: infNFe"},
      {"malformed", trocar(assinado, QStringLiteral("</ide>"), QStringLiteral("</idx>")), "XML inválido: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    QString erroTexto, erroArvore;
    // Both checks use a new facade, so neither can answer from something the other remembered.
    const bool peloTexto = Facade()->VerificarAssinatura(c.XML, erroTexto, QStringLiteral("infNFe"));
    const bool pelaArvore =
        Facade()->VerificarAssinatura(c.XML + QStringLiteral("<!-- -->"), erroArvore, QStringLiteral("infNFe"));
    EXPECT_EQ(peloTexto, *c.Mensagem == '\0') << erroTexto.toStdString();
    if (*c.Mensagem)
      EXPECT_TRUE(erroTexto.startsWith(QString::fromUtf8(c.Mensagem))) << erroTexto.toStdString();
    else
      EXPECT_TRUE(erroTexto.isEmpty()) << erroTexto.toStdString();
    EXPECT_EQ(pelaArvore, peloTexto);
    // The parser's line and column are those of the text without the comment.
    EXPECT_EQ(erroArvore, erroTexto);
  }
}

// Every one-byte change of a signed document (a byte taken out, one put in,
// one replaced by a character that matters to XML): whatever text the
// reader takes is well formed, an element it takes as canonical has the
// tree's canonical bytes, and the receiver answers that text as it answers
// it read into a tree.
TEST(Signing, ReceiverAnswersAlikeUnderEveryOneByteChange) {
  const QString assinado = Facade()->Assinar(Nfe(QStringLiteral(" xmlns=\"") + kNFeNS + QLatin1Char('"'), false),
                                             QStringLiteral("NFe"), QStringLiteral("infNFe"));
  const QByteArray base = assinado.toUtf8();
  // One facade checks all the variants in turn, so anything it remembers from one text must not
  // colour its answer for the next.
  auto receptor = Facade();
  const char trocas[] = {' ', '"', '\'', '<', '>', '&', '/', '\r', '=', 'x'};
  // Count how often the loop reaches its inner checks. Without the minimums at the end, a reader
  // that rejected everything would pass this test without comparing a thing.
  int lidos = 0, canonicos = 0, aceitos = 0;
  for (qsizetype i = 0; i < base.size(); ++i) {
    std::vector<QByteArray> variantes;
    // Each variant starts from a fresh copy of base, so it differs from the signed text by one
    // change. A position gives 12 variants, or 11 when its byte is already one of the
    // replacements. A change inside "ã" splits a two-byte character, so invalid UTF-8 is tried
    // too.
    variantes.push_back(QByteArray(base).remove(i, 1));
    variantes.push_back(QByteArray(base).insert(i, ' '));
    for (const char c : trocas)
      if (base[i] != c) variantes.push_back(QByteArray(base).replace(i, 1, &c, 1));
    for (const QByteArray& v : variantes) {
      const auto texto = VOZaDFeC14N::TTextoXml::Ler(v);
      if (!texto) continue;  // read into a tree either way
      ++lidos;
      QString erro;
      // Guards the text route: if the reader took something that is not well-formed XML, the
      // receiver could accept a document that the tree route rejects.
      ASSERT_TRUE(XMLBemFormado(v, erro)) << v.toStdString();
      // A negative index means that the element was not found, for instance when the change fell
      // on its name.
      const int inf = texto->PorAtributo("infNFe", "Id", nullptr);
      std::string bytes;
      // The canonical form arrives in pieces and is gathered in order. The bytes are used only if
      // Canonico answers true.
      if (inf >= 0 && texto->Canonico(inf, [&](const char* d, size_t n) { bytes.append(d, n); })) {
        ++canonicos;
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
            xmlReadMemory(v.constData(), int(v.size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR),
            xmlFreeDoc);
        xmlNodePtr n = xmlDocGetRootElement(doc.get());
        // Walks the tree in document order without recursion: down to the first child if there is
        // one, otherwise up until a node has a next sibling. Climbing past the root element
        // reaches the document node, which has neither sibling nor parent, so n becomes null and
        // the loop ends.
        while (n && !(n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "infNFe"))) {
          if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
          }
          while (n && !n->next) n = n->parent;
          if (n) n = n->next;
        }
        ASSERT_TRUE(n) << v.toStdString();
        // The canonical bytes made from the tree are the reference. One differing byte would give
        // another digest, and the two routes would disagree on the same document.
        EXPECT_EQ(QByteArray(bytes.data(), qsizetype(bytes.size())),
                  VOZaDFeC14N::Canonizar(doc.get(), n, nullptr, {XML_C14N_1_0, false}))
            << v.toStdString();
      }
      const QString recebido = QString::fromUtf8(v);
      QString erroTexto, erroArvore;
      const bool peloTexto = receptor->VerificarAssinatura(recebido, erroTexto, QStringLiteral("infNFe"));
      const bool pelaArvore =
          receptor->VerificarAssinatura(recebido + QStringLiteral("<!-- -->"), erroArvore, QStringLiteral("infNFe"));
      // Adds one for an accepted variant, as the bool converts to 0 or 1.
      aceitos += peloTexto;
      EXPECT_EQ(peloTexto, pelaArvore) << v.toStdString();
      EXPECT_EQ(erroTexto, erroArvore) << v.toStdString();
    }
  }
  // The changes the reader takes are many, and some are still canonical
  // and still signed (a blank in the start tag of infNFe, for one).
  EXPECT_GT(lidos, 1000);
  EXPECT_GT(canonicos, 100);
  EXPECT_GT(aceitos, 10);
}

// Texts not canonical as written, whose canonical form is the one signed:
// the receiver finds them not canonical, checks them on the tree and accepts
// them, and still refuses them with a changed content or signature.
TEST(Signing, ReceiverChecksTextsNotCanonicalAsWrittenOnTheTree) {
  // The empty xCpl and the line break inside infCpl are there because their canonical spelling
  // differs from the one the signer writes.
  const QString xml = QStringLiteral("<NFe xmlns=\"") + kNFeNS + QStringLiteral("\"><infNFe versao=\"4.00\" Id=\"NFe") +
                      kChave +
                      QStringLiteral("\"><ide><cUF>35</cUF><natOp>VENDA</natOp></ide><emit x=\"1\" y=\"2\">"
                                     "<xNome>Pão &amp; Cia</xNome><xCpl></xCpl><infCpl>a&#10;b</infCpl></emit>"
                                     "</infNFe></NFe>");
  const QString assinado = Facade()->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  // As written by the signer: "<xCpl/>" and the line break as a reference.
  ASSERT_TRUE(assinado.contains(QStringLiteral("<xCpl/><infCpl>a&#10;b</infCpl>")));
  struct Caso {
    const char* Nome;
    // De is replaced by Para in the signed text. An empty De leaves the text as signed.
    QString De, Para;
    bool Canonico;  // the text is its own canonical form below infNFe
  };
  // The rewritten forms mean the same to XML and so keep the digest. Canonical form writes
  // "<xCpl></xCpl>" and a real line feed, so the text as signed is not canonical and the second
  // row is. A parser reads CR LF as one line feed, the same character as "&#10;", and "&#86;" is
  // the letter V.
  const Caso casos[] = {
      {"as signed", QString(), QString(), false},
      {"canonical", QStringLiteral("<xCpl/><infCpl>a&#10;b"), QStringLiteral("<xCpl></xCpl><infCpl>a\nb"), true},
      {"attribute order", QStringLiteral("<emit x=\"1\" y=\"2\">"), QStringLiteral("<emit y=\"2\" x=\"1\">"), false},
      {"single quotes", QStringLiteral("<emit x=\"1\""), QStringLiteral("<emit x='1'"), false},
      {"CR LF", QStringLiteral("a&#10;b"), QStringLiteral("a\r\nb"), false},
      {"comment", QStringLiteral("<ide>"), QStringLiteral("<ide><!-- obs -->"), false},
      {"character reference", QStringLiteral(">VENDA"), QStringLiteral(">&#86;ENDA"), false},
      {"namespace declared again", QStringLiteral("<ide>"), QStringLiteral("<ide xmlns=\"") + kNFeNS + QStringLiteral("\">"),
       false},
      {"blanks in tags", QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF >35</cUF\r\n>"), false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nome);
    QString texto = assinado;
    if (!c.De.isEmpty()) {
      ASSERT_TRUE(texto.contains(c.De));
      texto.replace(c.De, c.Para);
    }
    const QByteArray utf8 = texto.toUtf8();
    const auto lido = VOZaDFeC14N::TTextoXml::Ler(utf8);
    // A text that the reader does not take at all also counts as not canonical, and the test on
    // lido keeps a null result from being used.
    const bool canonico =
        lido && lido->Canonico(lido->PorAtributo("infNFe", "Id", nullptr), [](const char*, size_t) {});
    EXPECT_EQ(canonico, c.Canonico);
    QString erro;
    EXPECT_TRUE(Facade()->VerificarAssinatura(texto, erro, QStringLiteral("infNFe"))) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    // Both changes are made to the rewritten text, so the route through the tree has to detect a
    // wrong digest and a wrong signature as well as accept the good one.
    QString alterado = texto;
    alterado.replace(QStringLiteral("Cia<"), QStringLiteral("Cib<"));
    EXPECT_FALSE(Facade()->VerificarAssinatura(alterado, erro, QStringLiteral("infNFe")));
    EXPECT_EQ(erro, QStringLiteral("DigestValue não confere: o conteúdo assinado foi alterado"));
    const qsizetype p = texto.indexOf(QStringLiteral("<SignatureValue>")) + 20;
    alterado = texto;
    alterado[p] = alterado[p] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_FALSE(Facade()->VerificarAssinatura(alterado, erro, QStringLiteral("infNFe")));
    EXPECT_EQ(erro, QStringLiteral("SignatureValue inválido: a assinatura não confere com o certificado"));
  }
}

// A signer once found under the authorities is not taken for trusted when
// the authorities change.
TEST(Signing, TrustFollowsTheAuthoritiesFile) {
  // The authorities file is a copy in a temporary folder, so its content can be swapped while the
  // path known to the facade stays the same.
  const TestPki& pki = TestPki::Instancia();
  QTemporaryDir pasta;
  const QString ca = pasta.filePath(QStringLiteral("ca.pem"));
  ASSERT_TRUE(QFile::copy(pki.ArquivoCA, ca));
  const QString assinado = Facade()->Assinar(Nfe(QString(), false), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  auto receptor = Facade();
  receptor->SetArquivoCA(ca);
  QString erro;
  // The second round gives the facade the chance to answer from a trust decision it has already
  // made.
  for (int vez = 0; vez < 2; ++vez)
    EXPECT_TRUE(receptor->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) << erro.toStdString();
  // QFile::copy does not overwrite an existing file, so the old one has to go first. No setter is
  // called afterwards: the facade must notice the change in the file by itself.
  QFile::remove(ca);
  ASSERT_TRUE(QFile::copy(pki.AutoAssinado.ArquivoCert, ca));
  EXPECT_FALSE(receptor->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Certificado do assinante não é confiável"))) << erro.toStdString();
}

TEST(Signing, LargeDocumentsSignUnderTheSizeCap) {
  // About 29 MB: 50,000 items.
  QString xml = QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe") + kChave + QStringLiteral("\"><ide><cUF>35</cUF></ide>");
  const QString item = QStringLiteral(
      "<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE NUMERO %1 COM UMA "
      "DESCRICAO LONGA PARA OCUPAR ESPACO</xProd><NCM>22030000</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
      "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig>"
      "<CST>00</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS><PIS>"
      "<PISAliq><CST>01</CST><vBC>10.00</vBC><pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS><COFINS><COFINSAliq>"
      "<CST>01</CST><vBC>10.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.76</vCOFINS></COFINSAliq></COFINS></imposto>"
      "</det>");
  // arg() replaces every "%1" in the item with the number, so the attribute, the product code and
  // the description all change together.
  for (int i = 1; i <= 50000; ++i) xml += item.arg(i);
  xml += QStringLiteral("</infNFe></NFe>");
  // Makes sure that the document is really large. Its text is plain ASCII, so characters and UTF-8
  // bytes are the same number.
  ASSERT_GT(xml.size(), 29'000'000);
  auto ssl = Facade();
  const QString assinado = ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
  QString erro;
  EXPECT_TRUE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) << erro.toStdString();

  // The cap drops to 1,048,576 bytes only after the document was signed and checked under the
  // default. Both operations must then refuse it, Assinar by an exception and VerificarAssinatura
  // by false with a message, even though this facade accepted the same text a moment ago.
  ssl->SetTamanhoMaximoXML(1024 * 1024);
  EXPECT_TRUE(Mensagem([&] { ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")); })
                  .startsWith(QStringLiteral("XML recusado: o documento tem ")));
  EXPECT_FALSE(ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe")));
  EXPECT_TRUE(erro.contains(QStringLiteral("TamanhoMaximoXML"))) << erro.toStdString();
}

TEST(Signing, SchemaValidation) {
  QTemporaryDir dir;
  const QString xsd = QDir(dir.path()).filePath(QStringLiteral("ide.xsd"));
  QFile f(xsd);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
          "<xs:element name=\"ide\"><xs:complexType><xs:sequence>"
          "<xs:element name=\"cUF\"><xs:simpleType><xs:restriction base=\"xs:string\">"
          "<xs:pattern value=\"[0-9]{2}\"/></xs:restriction></xs:simpleType></xs:element>"
          "</xs:sequence></xs:complexType></xs:element></xs:schema>");
  f.close();
  auto ssl = Facade();
  QString erro;
  // The three results differ: valid, well formed but against the schema with the element named,
  // and not well formed. In the last case the message is about the XML and not about the schema.
  EXPECT_TRUE(ssl->Validar(QStringLiteral("<ide><cUF>35</cUF></ide>"), xsd, erro)) << erro.toStdString();
  EXPECT_FALSE(ssl->Validar(QStringLiteral("<ide><cUF>3X</cUF></ide>"), xsd, erro));
  EXPECT_TRUE(erro.contains(QStringLiteral("cUF"))) << erro.toStdString();
  EXPECT_FALSE(ssl->Validar(QStringLiteral("<ide><cUF>35</ide>"), xsd, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("XML inválido"))) << erro.toStdString();

  // A parsed schema is kept, but a change to its folder's schema files is
  // seen at once: here the included type changes under the same main file.
  const QString tipos = QDir(dir.path()).filePath(QStringLiteral("tipos.xsd"));
  // The file is closed when g goes out of scope, so the new content is on disk before the next
  // validation. An ASSERT here leaves the lambda only, not the test, and needs it to return void.
  auto gravar = [](const QString& arquivo, const QByteArray& texto) {
    QFile g(arquivo);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
    g.write(texto);
  };
  const QByteArray principal =
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:include schemaLocation=\"tipos.xsd\"/>"
      "<xs:element name=\"ide\"><xs:complexType><xs:sequence><xs:element name=\"cUF\" type=\"TUf\"/>"
      "</xs:sequence></xs:complexType></xs:element></xs:schema>";
  // Builds the included schema around a pattern, so the type TUf can change while the main file
  // stays as it is.
  auto tipo = [](const char* padrao) {
    return QByteArray("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:simpleType name=\"TUf\">"
                      "<xs:restriction base=\"xs:string\"><xs:pattern value=\"") +
           padrao + "\"/></xs:restriction></xs:simpleType></xs:schema>";
  };
  // Overwrites the schema that this facade has just used, so the main file changes as well under
  // the same path.
  gravar(xsd, principal);
  gravar(tipos, tipo("[0-9]{2}"));
  EXPECT_TRUE(ssl->Validar(QStringLiteral("<ide><cUF>35</cUF></ide>"), xsd, erro)) << erro.toStdString();
  EXPECT_TRUE(ssl->Validar(QStringLiteral("<ide><cUF>41</cUF></ide>"), xsd, erro)) << erro.toStdString();
  // Now 35 must fail and SP must pass, the reverse of the digits-only type. The new pattern is six
  // characters longer than the old one, so the file also differs in size and not just in its time
  // of writing.
  gravar(tipos, tipo("[A-Z]{2}[A-Z]?"));
  EXPECT_FALSE(ssl->Validar(QStringLiteral("<ide><cUF>35</cUF></ide>"), xsd, erro));
  EXPECT_TRUE(ssl->Validar(QStringLiteral("<ide><cUF>SP</cUF></ide>"), xsd, erro)) << erro.toStdString();
  // An included file that disappears is no longer taken from memory.
  ASSERT_TRUE(QFile::remove(tipos));
  EXPECT_FALSE(ssl->Validar(QStringLiteral("<ide><cUF>SP</cUF></ide>"), xsd, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao carregar o schema"))) << erro.toStdString();
}

// ---------------------------------------------------------------------------
// HTTPS

std::unique_ptr<testsupport::TlsServer> Servidor(const testsupport::TestPkiCertificado& cert) {
  // The server gets the test authority as well, because it asks for client certificates and has to
  // check them. A test below sees it refuse a client that presents none.
  return std::make_unique<testsupport::TlsServer>(cert.ArquivoCert, cert.ArquivoChave, TestPki::Instancia().ArquivoCA);
}

TEST(Https, PostsWithTheClientCertificate) {
  auto servidor = Servidor(TestPki::Instancia().Servidor);
  servidor->SetAnswer(200, "<retorno>ok</retorno>");
  auto ssl = Facade();
  // The "ç" shows how the body is encoded: the server must receive the bytes of its UTF-8 form.
  const QString xml = QStringLiteral("<soap12:Envelope>ç</soap12:Envelope>");
  EXPECT_EQ(ssl->Enviar(xml, servidor->Url(QStringLiteral("/ws/NFeAutorizacao4.asmx")), QStringLiteral("urn:acao")),
            QStringLiteral("<retorno>ok</retorno>"));
  EXPECT_EQ(ssl->HTTPResultCode(), 200);
  const auto pedidos = servidor->Requests();
  // An ASSERT, because the lines below index the first request.
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].method, QByteArray("POST"));
  EXPECT_EQ(pedidos[0].target, QByteArray("/ws/NFeAutorizacao4.asmx"));
  EXPECT_EQ(pedidos[0].body, xml.toUtf8());
  // SOAP 1.2 carries the action as a parameter of Content-Type, so there must be no separate
  // SOAPAction header.
  EXPECT_EQ(pedidos[0].Header("Content-Type"), QByteArray("application/soap+xml; charset=utf-8; action=\"urn:acao\""));
  EXPECT_TRUE(pedidos[0].Header("SOAPAction").isEmpty());
  EXPECT_TRUE(pedidos[0].clientSubject.contains(QStringLiteral("EMPRESA TESTE LTDA:12345678000195")));
}

TEST(Https, RefusesServersThatDoNotVerify) {
  const TestPki& pki = TestPki::Instancia();
  struct Caso {
    const char* Nome;
    const testsupport::TestPkiCertificado* Cert;
    QString Url;
  };
  // The servers live in the test's scope, so they are still listening during the loop and can be
  // asked afterwards what they received.
  auto autoAssinado = Servidor(pki.AutoAssinado);
  auto outroHost = Servidor(pki.OutroHost);
  auto certo = Servidor(pki.Servidor);
  const Caso casos[] = {
      {"self-signed server", &pki.AutoAssinado, autoAssinado->Url()},
      {"certificate of another host", &pki.OutroHost, outroHost->Url()},
      {"address not in the certificate",  &pki.Servidor,
       QStringLiteral("https://127.0.0.2:%1/").arg(certo->Port())},
  };
  for (const Caso& c : casos) {
    auto ssl = Facade();
    const QString msg = Mensagem([&] { ssl->Enviar(QStringLiteral("<a/>"), c.Url, QString()); });
    // (A loopback server may not listen on 127.0.0.2 at all.)
    EXPECT_TRUE(msg.startsWith(QStringLiteral("Não foi possível confirmar a identidade do servidor ") +
                               QUrl(c.Url).host() + QStringLiteral(" (emitido por ")) ||
                (c.Cert == &pki.Servidor && msg.startsWith(QStringLiteral("Erro ao enviar para "))))
        << c.Nome << ": " << msg.toStdString();
    // The cause must also be available as a non-zero code, and not just in the message.
    EXPECT_NE(ssl->InternalErrorCode(), 0) << c.Nome;
  }
  // No request arrived at any server, so the identity is checked before the XML leaves the client.
  EXPECT_TRUE(autoAssinado->Requests().empty());
  EXPECT_TRUE(outroHost->Requests().empty());
  EXPECT_TRUE(certo->Requests().empty());

  // Without the client certificate the server refuses the connection.
  auto ssl = Facade();
  // The server is the good one here and the refusal comes from its side. Just the exception type
  // is checked, because no particular wording is expected for it.
  ssl->SetUseCertificateHTTP(false);
  EXPECT_THROW(ssl->Enviar(QStringLiteral("<a/>"), certo->Url(), QString()), EVOZaDFeException);
  EXPECT_TRUE(certo->Requests().empty());
}

// The client trusts the system's bundle, the ICP-Brasil root the program
// carries (its published SHA-256 fingerprint) and a file the shop names;
// a server chained to a root of none of them is refused, naming its issuer.
TEST(Https, TrustsTheIcpBrasilRootAndTheFileTheShopNames) {
  const QByteArray icpBrasil =
      QByteArray::fromHex("6E0BFF069A26994C15DE2C4888CC54AF84882E5495B7FBF66BE9CCFFEC7489F6");
  bool achada = false;
  // An empty file name leaves the system's authorities and the embedded root. The root is looked
  // for by the digest of its DER bytes, so a different certificate with the same name would not
  // count.
  for (const QByteArray& der : TDFeHttpCurl::AutoridadesConfiaveis(QString()))
    achada = achada || QCryptographicHash::hash(der, QCryptographicHash::Sha256) == icpBrasil;
  EXPECT_TRUE(achada);

  const TestPki& pki = TestPki::Instancia();
  auto servidor = Servidor(pki.Servidor);
  auto semArquivo = Facade();
  // Without the test authority the server's issuer is unknown to the client. The full message is
  // compared because it tells the user what to do and promises that nothing was sent.
  semArquivo->SetArquivoCA(QString());
  EXPECT_EQ(QStringLiteral("Não foi possível confirmar a identidade do servidor localhost (emitido por AC TARV TESTE "
                           "RFB v5). Confira a data e a hora deste computador; se o servidor usa uma autoridade "
                           "certificadora que o programa não conhece, informe o arquivo dela (.crt ou .pem) nas "
                           "configurações da NF-e, em \"Arquivo da autoridade certificadora\". Nada foi enviado."),
            Mensagem([&] { semArquivo->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()); }));
  EXPECT_TRUE(servidor->Requests().empty());

  auto comArquivo = Facade();
  comArquivo->SetArquivoCA(pki.ArquivoCA);
  EXPECT_EQ(comArquivo->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()), QStringLiteral("<ok/>"));
  // The count is 1 and not 2, so the refused attempt before it left no request on the same server.
  EXPECT_EQ(1u, servidor->Requests().size());

  // A named file that is not there is said, before anything is sent.
  auto ausente = Facade();
  ausente->SetArquivoCA(QStringLiteral("/nao/existe/ca.pem"));
  EXPECT_TRUE(Mensagem([&] { ausente->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()); })
                  .startsWith(QStringLiteral("O arquivo da autoridade certificadora \"/nao/existe/ca.pem\"")));
  EXPECT_EQ(1u, servidor->Requests().size());
}

TEST(Https, ThreadedSendKeepsItsDeadline) {
  auto servidor = Servidor(TestPki::Instancia().Servidor);
  auto ssl = Facade();
  ssl->SetTimeOutPorThread(true);
  ssl->SetTimeOut(5000);
  // Establishes first that a send through the thread works, with its answer and result code
  // reaching the caller.
  EXPECT_EQ(ssl->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()), QStringLiteral("<ok/>"));
  EXPECT_EQ(ssl->HTTPResultCode(), 200);

  // The answer now takes 2500 ms and the limit is 1500 ms, so the wait has to end first. The 500
  // ms send that follows meets the same delay.
  servidor->SetDelayMs(2500);
  ssl->SetTimeOut(1500);
  EXPECT_EQ(Mensagem([&] { ssl->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()); }),
            QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
  ssl->SetTimeOut(500);
  EXPECT_THROW(ssl->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()), EVOZaDFeException);
  // An empty XML is refused for its parameters and not reported as a timeout, even though the
  // server is still slow.
  EXPECT_EQ(Mensagem([&] { ssl->Enviar(QString(), servidor->Url(), QString()); }),
            QStringLiteral("TDFeSendThread, parâmetros inválidos"));
}

// A facade given up ends the send it waits on, whether it waits directly or
// on its send thread, while the server still holds the request; and it sends
// nothing more.
TEST(Https, AFacadeGivenUpEndsItsSendAndSendsNoMore) {
  for (const bool porThread : {false, true}) {
    SCOPED_TRACE(porThread ? "on its thread" : "directly");
    auto servidor = Servidor(TestPki::Instancia().Servidor);
    // recebido tells the test that the request has arrived, and soltar lets the server answer.
    // Together they fix the order of events without relying on pauses.
    std::promise<void> recebido;
    std::promise<void> soltar;
    // A shared_future can be copied, which the server's callback needs in order to hold it by
    // value.
    std::shared_future<void> solto = soltar.get_future().share();
    servidor->AddAnswer(testsupport::TlsAnswer::From([&recebido, solto](const testsupport::TlsRequest&) {
      recebido.set_value();
      solto.wait();
      return testsupport::TlsAnswer::Soap("<tarde/>");
    }));
    auto ssl = Facade();
    ssl->SetTimeOutPorThread(porThread);
    // Ten minutes, so the time limit cannot be what ends the send.
    ssl->SetTimeOut(600000);
    QString mensagem;
    // The message is written by this thread and read only after the join, so no lock is needed.
    std::thread envio([&] { mensagem = Mensagem([&] { ssl->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()); }); });
    // Aborting earlier could stop the send before it started, and the test would no longer cover a
    // request in progress.
    recebido.get_future().wait();
    ssl->Abortar();
    // Joined before the server lets the request go: only the abort can end it.
    envio.join();
    // Releases the server's callback, which would otherwise wait without end. It comes after the
    // join, so the late answer cannot have ended the send.
    soltar.set_value();
    EXPECT_TRUE(mensagem.contains(porThread ? QStringLiteral("Envio cancelado") : QStringLiteral("envio interrompido")))
        << mensagem.toStdString();
    // The abort is permanent for this facade: a later send fails at once, in both modes with the
    // same message, and the server's count of requests stays at 1.
    EXPECT_EQ(Mensagem([&] { ssl->Enviar(QStringLiteral("<b/>"), servidor->Url(), QString()); }),
              QStringLiteral("Envio cancelado: o programa desistiu desta comunicação com o servidor."));
    EXPECT_TRUE(servidor->EsperarContatos(1));
    EXPECT_EQ(servidor->Requests().size(), 1u);
  }
}

TEST(Https, SendsOfOneFacadeDoNotOverlap) {
  auto servidor = Servidor(TestPki::Instancia().Servidor);
  // Holds each request for 300 ms, long enough for the second send to overlap the first if nothing
  // kept them apart.
  servidor->SetDelayMs(300);
  auto ssl = Facade();
  // Loads the certificate before the second thread starts, so the test is about the sends and not
  // about two threads loading at once.
  ssl->CarregarCertificado();
  std::thread outro([&] { ssl->Enviar(QStringLiteral("<a/>"), servidor->Url(), QString()); });
  ssl->Enviar(QStringLiteral("<b/>"), servidor->Url(), QString());
  // Joined before the counts are read, so both sends have finished by then.
  outro.join();
  EXPECT_EQ(servidor->Requests().size(), 2u);
  // Both requests arrived, and at no time were two in progress. It does not matter which thread
  // went first.
  EXPECT_EQ(servidor->MaxConcurrent(), 1);
}

}  // namespace
