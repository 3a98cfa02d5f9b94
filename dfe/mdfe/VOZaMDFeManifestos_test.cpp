// The MDF-e document and batch of the component: signing with the QR code,
// the schema checks against the project's copy of the published schemas,
// the files, loading several documents from one text, and the printing
// left to a DAMDFE that is not linked.
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "testsupport/XmlSec.h"
#include "testsupport/Xmllint.h"

#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace mdfeteste {

// The address a QR code must open with, both for the signed fixture manifest and for UF code 41;
// the UF 35 case has an address of its own.
const QString kURLQRCode = QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode");

class ManifestoMDFe : public ComponenteMDFe {};

TEST_F(ManifestoMDFe, AssinarRefazAAssinaturaEGravaOTextoComQRCodeQueOXmlsecVerifica) {
  Manifesto& m = Novo();
  // Values of an older signature in the model are not kept.
  m.MDFe().signature.URI = QStringLiteral("#MDFe0");
  m.MDFe().signature.DigestValue = QStringLiteral("AAAA");
  m.MDFe().signature.SignatureValue = QStringLiteral("BBBB");
  m.Assinar();
  const QString assinado = m.XMLAssinado();
  EXPECT_NE(QStringLiteral("AAAA"), m.MDFe().signature.DigestValue);
  // The reference is rebuilt from the key, so the stale "#MDFe0" set above has to give way to
  // "#MDFe" plus the digits NumID gives.
  EXPECT_EQ(QStringLiteral("#MDFe") + m.NumID(), m.MDFe().signature.URI);
  EXPECT_EQ(assinado, m.XMLOriginal());
  // A manifest of normal emission carries just the key and the environment; the sign parameter
  // appears only in contingency, as the QR code test below shows.
  EXPECT_EQ(kURLQRCode + QStringLiteral("?chMDFe=") + m.NumID() + QStringLiteral("&tpAmb=2"),
            m.MDFe().infMDFeSupl.qrCodMDFe);
  // The address holds "&", so it stands in a CDATA section and can be compared here without
  // escaping.
  EXPECT_TRUE(assinado.contains(QStringLiteral("<infMDFeSupl><qrCodMDFe><![CDATA[") + m.MDFe().infMDFeSupl.qrCodMDFe +
                                QStringLiteral("]]></qrCodMDFe></infMDFeSupl>")));
  // The supplement sits directly before the signature. The reference points at the Id of infMDFe,
  // so the QR code is outside the signed part and the signature still verifies with it present.
  EXPECT_TRUE(assinado.indexOf(QLatin1String("</infMDFeSupl><Signature")) > 0);
  QString saida;
  EXPECT_TRUE(testsupport::XmlSecVerifica(assinado, QStringLiteral("infMDFe"), &saida)) << saida.toStdString();
  EXPECT_EQ(QString(), testsupport::ErrosXmllint(m.TextoSoDoMDFe(), QStringLiteral("mdfe_v3.00.xsd"),
                                                 PastaSchemasPublicosMDFe()));
  EXPECT_TRUE(m.VerificarAssinatura());
  // Saved under the default name, the signed text byte for byte.
  const QString arquivo = m.CalcularNomeArquivoCompleto();
  EXPECT_TRUE(arquivo.endsWith(m.NumID() + QStringLiteral("-mdfe.xml")));
  // Nothing in this test asks for a save, so the file found here was written by Assinar itself.
  EXPECT_EQ(assinado, LerArquivoTeste(arquivo));
  // Validar reports failure by throwing, so the bare call is the check: an exception would fail
  // the test.
  m.Validar();

  // Only processed manifests are saved: signing writes nothing.
  QFile::remove(arquivo);
  mdfe.Configuracoes().Arquivos().SalvarApenasMDFeProcessados = true;
  m.Assinar();
  // The file of the first signing was removed above, so a file found here could come only from the
  // second one.
  EXPECT_FALSE(QFile::exists(arquivo));
}

TEST_F(ManifestoMDFe, ValidarRecusaOCampoForaDoSchemaENomeiaOArquivoQueFalta) {
  Manifesto& m = Novo();
  // A two-letter plate breaks the road schema only, so the failure has to be reported for the
  // modal and not for the document's own data.
  m.MDFe().rodo.veicTracao.placa = QStringLiteral("AB");
  m.Assinar();
  QString falha = FalhaDe([&] { m.Validar(); });
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação do Modal do Manifesto: 1234\r\n"))) << falha.toStdString();
  EXPECT_TRUE(falha.contains(QLatin1String("placa"))) << falha.toStdString();
  // While ExibirErroSchema has not been switched off, the exception carries the complete text; the
  // second manifest below shows the other half of that switch.
  EXPECT_EQ(falha, m.ErroValidacaoCompleto());

  Manifesto& n = mdfe.Manifestos().Add();
  PreencherRodo(n.MDFe());
  n.MDFe().Emit.CNPJCPF = kCNPJCertificado;
  // A one-letter name breaks the document schema while the road data stays as the fixture filled
  // it, which leads to the other error heading.
  n.MDFe().Emit.xNome = QStringLiteral("X");
  n.Assinar();
  // With the switch off the exception is limited to ErroValidacao, and the detail that names the
  // field is kept in ErroValidacaoCompleto.
  mdfe.Configuracoes().Geral().ExibirErroSchema = false;
  falha = FalhaDe([&] { n.Validar(); });
  EXPECT_EQ(n.ErroValidacao(), falha);
  EXPECT_TRUE(falha.startsWith(QStringLiteral("Falha na validação dos dados do Manifesto: 1234\r\n"))) << falha.toStdString();
  EXPECT_TRUE(n.ErroValidacaoCompleto().contains(QLatin1String("xNome"))) << n.ErroValidacaoCompleto().toStdString();

  // A folder without the road schema: its file is named.
  QTemporaryDir privada;
  // Copies the project's schemas except the road one, so that the absent file is the one thing
  // that differs from a working folder.
  for (const QString& f : QDir(PastaSchemasProjeto()).entryList({QStringLiteral("*.xsd")}, QDir::Files))
    if (f != QLatin1String("mdfeModalRodoviario_v3.00.xsd"))
      QFile::copy(PastaSchemasProjeto() + f, privada.filePath(f));
  mdfe.Configuracoes().Arquivos().SetPathSchemas(privada.path());
  mdfe.Configuracoes().Geral().ExibirErroSchema = true;
  Manifesto& o = mdfe.Manifestos()[0];
  // A well-formed plate again, so the bad value of the first part cannot be what fails now.
  o.MDFe().rodo.veicTracao.placa = QStringLiteral("ABC1D23");
  o.Assinar();
  falha = FalhaDe([&] { o.Validar(); });
  EXPECT_TRUE(falha.contains(QLatin1String("mdfeModalRodoviario_v3.00.xsd"))) << falha.toStdString();
}

TEST_F(ManifestoMDFe, QRCodeEmContingenciaAssinadoPelaChaveDoCertificado) {
  const QString chave = kChave;
  EXPECT_EQ(QStringLiteral("https://qr.exemplo.sp.gov.br/mdfe?origem=1chMDFe=") + chave + QStringLiteral("&tpAmb=2"),
            mdfe.GetURLQRCode(35, taHomologacao, teNormal, chave, 3));
  // Contingency adds a sign parameter behind the environment, and production gives tpAmb=1 instead
  // of 2.
  const QString url = mdfe.GetURLQRCode(41, taProducao, teContingencia, chave, 3);
  const QString prefixo = kURLQRCode + QStringLiteral("?chMDFe=") + chave + QStringLiteral("&tpAmb=1&sign=");
  ASSERT_TRUE(url.startsWith(prefixo)) << url.toStdString();
  // What follows the prefix is the signature in Base64; it is decoded because openssl reads the
  // raw bytes from a file.
  const QByteArray assinatura = QByteArray::fromBase64(url.mid(prefixo.size()).toLatin1());

  QTemporaryDir d;
  // The QFile closes when the lambda returns, so the bytes are on disk before openssl opens the
  // file.
  auto gravar = [&d](const QString& nome, const QByteArray& bytes) {
    QFile f(d.filePath(nome));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  // The signed data is the access key alone, without the address and without a line end; one extra
  // byte here would make the verification fail.
  gravar(QStringLiteral("dados"), chave.toLatin1());
  gravar(QStringLiteral("sig"), assinatura);
  QProcess p;
  // Takes the public key out of the company certificate, so a match proves that the private key of
  // that same certificate signed.
  p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"),
                                      testsupport::TestPki::Instancia().Empresa.ArquivoCert, QStringLiteral("-pubkey"),
                                      QStringLiteral("-noout")});
  ASSERT_TRUE(p.waitForFinished());
  gravar(QStringLiteral("pub.pem"), p.readAllStandardOutput());
  // The same QProcess can be started again because the first run has finished. The exit code of
  // openssl is 0 only when the signature matches.
  p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha1"), QStringLiteral("-verify"),
                                      d.filePath(QStringLiteral("pub.pem")), QStringLiteral("-signature"),
                                      d.filePath(QStringLiteral("sig")), d.filePath(QStringLiteral("dados"))});
  ASSERT_TRUE(p.waitForFinished());
  EXPECT_EQ(0, p.exitCode()) << p.readAllStandardError().toStdString();
}

TEST_F(ManifestoMDFe, UmTextoComVariosManifestosCarregaUmItemPorDocumento) {
  const QString simples = Fixture(QStringLiteral("mdfe-rodo-300.xml"));
  const QString processado = Fixture(QStringLiteral("mdfeProc-rodo-300.xml"));
  const struct {
    const char* caso;
    QString texto;
    // The number of documents in the text; 0 also means that LoadFromString must return false.
    int itens;
  } casos[] = {
      {"dois simples", simples + simples, 2},
      {"um simples e um processado", simples + QLatin1Char('\n') + RemoverDeclaracaoXML(processado), 2},
      {"um processado", processado, 1},
      {"nenhum", QStringLiteral("<nada/>"), 0},
  };
  // The batch is emptied for each case, so the count belongs to one text alone. In the mixed case
  // the second XML declaration is taken out before the texts are joined.
  for (const auto& c : casos) {
    mdfe.Manifestos().Clear();
    EXPECT_EQ(c.itens > 0, mdfe.Manifestos().LoadFromString(c.texto)) << c.caso;
    ASSERT_EQ(c.itens, mdfe.Manifestos().Count()) << c.caso;
    // Both documents of a text have the same key here, so this also shows that equal keys are not
    // merged into one item.
    for (int i = 0; i < c.itens; ++i) EXPECT_EQ(kChave, mdfe.Manifestos()[i].NumID()) << c.caso;
  }
  // The processed text is kept whole.
  mdfe.Manifestos().Clear();
  mdfe.Manifestos().LoadFromString(processado);
  Manifesto& m = mdfe.Manifestos()[0];
  EXPECT_TRUE(m.XMLOriginal().contains(QLatin1String("</mdfeProc>")));
  EXPECT_TRUE(m.Confirmado());
}

TEST_F(ManifestoMDFe, SemDAMDFEAImpressaoDizQueOComponenteNaoEstaAssociado) {
  Manifesto& m = Novo();
  // One message serves all four ways of printing: the single manifest, its PDF, the batch and the
  // event.
  const QString esperado = QStringLiteral("Componente DAMDFE não associado.");
  EXPECT_EQ(esperado, FalhaDe([&] { m.Imprimir(); }));
  EXPECT_EQ(esperado, FalhaDe([&] { m.ImprimirPDF(); }));
  EXPECT_EQ(esperado, FalhaDe([&] { mdfe.Manifestos().Imprimir(); }));
  EXPECT_EQ(esperado, FalhaDe([&] { mdfe.ImprimirEvento(); }));
}

}  // namespace mdfeteste
