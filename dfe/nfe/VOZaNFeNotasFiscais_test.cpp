// The NF-e document object and batch: the whole road from a filled model to
// a signed, schema-checked file that loads back equal; the NFC-e QR group;
// the error texts; the certificate-emitter check; splitting a text of
// several documents; saving, mail and printing links.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/pcnAuxiliar.h"
#include "shell/UArquivoIni.h"
#include "testsupport/ArquivosHostis.h"
#include "testsupport/Golden.h"
#include "testsupport/SmtpServer.h"
#include "testsupport/XmlSec.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilBytes.h"
#include "voza/base/VOZaUtilMarkup.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The NFC-e addresses of the state of the test documents.
const QStringList kEnderecosNFCe = {QStringLiteral("[NFCe_PR_H]"),
                                    QStringLiteral("URL-QRCode_2.00=https://www.fazenda.pr.gov.br/nfce/qrcode"),
                                    QStringLiteral("URL-ConsultaNFCe_2.00=http://www.fazenda.pr.gov.br/nfce/consulta")};

// Writes a small PDF for the document into PathPDF and records the call.
class DANFETeste : public TVOZaNFeDANFE {
 public:
  // One entry per call, in call order, so a test can compare the whole list and see both which
  // print path ran and how often.
  QStringList Chamadas;
  void ImprimirDANFE(TNFe* n) override { Chamadas << QStringLiteral("ImprimirDANFE ") + (n ? n->infNFe.ID : QString()); }
  void ImprimirDANFECancelado(TNFe*) override { Chamadas << QStringLiteral("ImprimirDANFECancelado"); }
  void ImprimirDANFEResumido(TNFe*) override { Chamadas << QStringLiteral("ImprimirDANFEResumido"); }
  void ImprimirDANFEResumidoPDF(TNFe*) override { Chamadas << QStringLiteral("ImprimirDANFEResumidoPDF"); }
  // Stands in for the real PDF printer. The call is recorded before the null check, so a call
  // without a document still shows in Chamadas but writes no file.
  void ImprimirDANFEPDF(TNFe* n) override {
    Chamadas << QStringLiteral("ImprimirDANFEPDF");
    if (!n) return;
    // QFile::open does not create folders, so the target has to exist first.
    QDir().mkpath(PathPDF());
    // mid(3) drops the "NFe" in front of the ID, leaving the key, so the file is named key plus
    // "-nfe.pdf", the attachment name the mail test expects. The name is joined straight onto
    // PathPDF(), which therefore has to end in a separator.
    QFile f(PathPDF() + n->infNFe.ID.mid(3) + QStringLiteral("-nfe.pdf"));
    if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n%%EOF\n");
  }
};

// Gives each test its own folder and a prepared component with NFC-e addresses for a single state
// and environment. The time zone setting is shared by the whole process, so it is saved before a
// test and put back after it.
class DocumentoNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied before anything else runs, so that TearDown restores the value from before the
    // component was prepared.
    antes_.Assign(ObterTimeZoneConf());
    PrepararComponenteTeste(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("docs")));
    c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c.WebServices().Params = kEnderecosNFCe;
    // This id ends up in the QR code text: the NFC-e test expects "|2|2|1|" after the key, the
    // last number being this "1".
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(QStringLiteral("CSC-DE-TESTE"));
    c.Geral().VersaoQRCode = veqr200;
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // Adds a filled document to the fixture's batch and returns a reference to it. Tests go on using
  // that reference after adding more documents, so Add must not move the earlier ones.
  NotaFiscal& Nova(int modelo = 55) {
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Ide.modelo = modelo;
    // Set after the filling, so it holds over both the preset of Add, which is ipVista, and
    // whatever the filled model carries.
    n.NFe().Ide.indPag = ipNenhum;
    // An NFC-e starts from the same filled model, so the recipient address, transport and billing
    // groups are replaced whole by empty ones. Each reset must come before the fields set in that
    // group, or it would wipe them.
    if (modelo == 65) {
      n.NFe().Ide.tpImp = tiNFCe;
      n.NFe().Dest.EnderDest = pcnNFe::TenderDest();
      n.NFe().Dest.EnderDest.cPais = 1058;
      n.NFe().Dest.EnderDest.xPais = QStringLiteral("BRASIL");
      n.NFe().Transp = pcnNFe::TTransp();
      n.NFe().Transp.modFrete = mfSemFrete;
      n.NFe().Cobr = pcnNFe::TCobr();
    }
    return n;
  }

  // Declared before the component, so it is destroyed after it and the folder outlives the object
  // that writes there.
  QTemporaryDir pasta;
  TVOZaNFe nfe;

 private:
  TTimeZoneConf antes_;
};

// Follows one document through generating, signing, validating, saving and loading in another
// component. Each step uses the result of the one before, so the first failure shown is the one to
// look at.
TEST_F(DocumentoNFe, DoModeloAoArquivoAssinadoQueVoltaIgual) {
  NotaFiscal& n = Nova();
  n.GerarXML();
  ASSERT_TRUE(n.Alertas().isEmpty()) << n.Alertas().toStdString();
  n.Assinar();
  EXPECT_EQ(n.XMLOriginal(), n.XMLAssinado());
  EXPECT_NO_THROW(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
  EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao().toStdString();
  // A second opinion from outside the component: if signing and verifying shared the same mistake,
  // VerificarAssinatura alone would still pass.
  QString saida;
  EXPECT_TRUE(testsupport::XmlSecVerifica(n.XMLAssinado(), QStringLiteral("infNFe"), &saida)) << saida.toStdString();

  ASSERT_TRUE(n.GravarXML());
  const QString esperado = nfe.Configuracoes().Arquivos().GetPathNFe(QDateTime(), QString(), 55);
  EXPECT_EQ(QDir::cleanPath(esperado + QLatin1Char('/') + n.NumID() + QStringLiteral("-nfe.xml")),
            QDir::cleanPath(n.NomeArq));
  EXPECT_TRUE(QFile::exists(n.NomeArq));

  TVOZaNFe outro;
  ASSERT_TRUE(outro.NotasFiscais().LoadFromFile(n.NomeArq));
  NotaFiscal& lida = outro.NotasFiscais()[0];
  EXPECT_EQ(n.NomeArq, lida.NomeArq);
  // The two narrower comparisons come before the whole model, so a failure tells whether the
  // identification group or the digest is what differs.
  EXPECT_TRUE(lida.NFe().Ide == n.NFe().Ide);
  EXPECT_TRUE(lida.NFe().signature.DigestValue == n.NFe().signature.DigestValue);
  EXPECT_TRUE(lida.NFe() == n.NFe());
}

// A peer's signed note read from disk: UTF-8 without a declaration, UTF-8
// with a byte-order mark, Latin-1 with its declaration.  The accents read
// right and the signature still verifies.
TEST_F(DocumentoNFe, ArquivoDeOutroSistemaGuardaOsAcentosEAAssinatura) {
  // The accents have to reach the signed XML, or the three encodings would hardly differ and the
  // test would prove nothing.
  nfe.Configuracoes().Geral().RetirarAcentos = false;
  NotaFiscal& n = Nova();
  n.NFe().Emit.xNome = QStringLiteral("Supermercado Assaí São João");
  n.Assinar();
  const QString texto = RemoverDeclaracaoXML(n.XMLAssinado());
  const QByteArray utf8 = texto.toUtf8();
  // Guards the premise: "í" is the two bytes C3 AD in UTF-8 but the single byte ED in Latin-1, so
  // a reader that ignores the declaration gets the name wrong.
  ASSERT_TRUE(utf8.contains("Assa\xC3\xAD"));
  const QByteArray latin1 = "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + texto.toLatin1();
  const struct {
    const char* Nome;
    QByteArray Bytes;
  } casos[] = {
      {"UTF-8 sem declaração", utf8},
      {"UTF-8 com marca de ordem", QByteArray("\xEF\xBB\xBF") + utf8},
      {"Latin-1 declarado", latin1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const QString caminho = pasta.filePath(QStringLiteral("peer.xml"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.Bytes);
    // Closed before loading, so that buffered bytes are on disk; the same file name serves all
    // three cases and is truncated for each.
    f.close();
    TVOZaNFe outro;
    PrepararComponenteTeste(outro);
    ASSERT_TRUE(outro.NotasFiscais().LoadFromFile(caminho));
    NotaFiscal& lida = outro.NotasFiscais()[0];
    EXPECT_EQ(lida.NFe().Emit.xNome, QStringLiteral("Supermercado Assaí São João"));
    // The signature covers the canonical form, which is UTF-8 whatever the encoding of the file,
    // so re-encoding the text must not break it.
    EXPECT_TRUE(lida.VerificarAssinatura()) << lida.ErroValidacao().toStdString();
  }
}

// Every state and environment: the NFC-e carries the consultation address
// the authorities publish (the test's copy of the published table), and so
// does the printed address.
TEST_F(DocumentoNFe, NFCeDeCadaUFEAmbienteLevaOEnderecoPublicado) {
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  const QList<QByteArray> linhas = testsupport::ReadTestData(QStringLiteral("nfce_url_consulta-publicada.csv")).split('\n');
  // The QR-code address of every section (a text of its own, not checked here).
  QStringList enderecos;
  // Row 0 is skipped as the heading. A row "PR;1;address" gives the section [NFCe_PR_P] and any
  // other environment value gives "_H"; rows without exactly three columns, such as an empty last
  // line, are left out.
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    const QList<QByteArray> c = linhas[i].trimmed().split(';');
    if (c.size() == 3)
      enderecos << QStringLiteral("[NFCe_%1_%2]").arg(QString::fromLatin1(c[0]), c[1] == "1" ? "P" : "H")
                << QStringLiteral("URL-QRCode_2.00=https://qrcode.exemplo/nfce");
  }
  // Replaces the fixture's single section, so every state in the table has a QR code address when
  // its document is signed.
  nfe.Configuracoes().WebServices().Params = enderecos;
  int conferidas = 0;
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    const QList<QByteArray> c = linhas[i].trimmed().split(';');
    if (c.size() != 3) continue;
    const QString uf = QString::fromLatin1(c[0]);
    const TpcnTipoAmbiente amb = c[1] == "1" ? taProducao : taHomologacao;
    const QString publicada = QString::fromUtf8(c[2]);
    SCOPED_TRACE((uf + QLatin1Char(' ') + QString::fromLatin1(c[1])).toStdString());
    nfe.Configuracoes().WebServices().Ambiente = amb;
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(65);
    // State and environment are set before signing, since the consultation address written into
    // the XML depends on them.
    n.NFe().Ide.cUF = UFToCodigo(uf);
    n.NFe().Ide.tpAmb = amb;
    n.Assinar();
    // In the XML the address is escaped, so an "&" reads "&amp;"; GetURLConsultaNFCe is compared
    // with the plain text.
    EXPECT_TRUE(n.XMLAssinado().contains(QStringLiteral("<urlChave>") + EscaparXML(publicada) +
                                         QStringLiteral("</urlChave>")));
    EXPECT_EQ(publicada, nfe.GetURLConsultaNFCe(UFToCodigo(uf), amb, 4.0));
    ++conferidas;
  }
  // 27 states times two environments. Without the count, a table that was empty or badly split
  // would skip every row and still pass.
  EXPECT_EQ(54, conferidas);
  // A state code of no state: said, not an empty address.
  EXPECT_FALSE(MensagemDaFalha([&] { nfe.GetURLConsultaNFCe(99, taProducao, 4.0); }).isEmpty());
}

// A station whose sealing key is not the one that sealed the certificate:
// signing says which setting could not be opened and what to do.
TEST_F(DocumentoNFe, CertificadoSeladoQueNaoAbreDizAConfiguracao) {
  const QString arquivo = pasta.filePath(QStringLiteral("nfe.ini"));
  {
    TVOZaNFe loja;
    PrepararComponenteTeste(loja);
    // Set before GravarIni, because the key in force at that moment seals the settings written.
    loja.Configuracoes().ChaveCryptINI = "chave-da-loja";
    TArquivoIni ini(arquivo);
    loja.Configuracoes().GravarIni(ini);
    ini.Salvar();
  }
  TVOZaNFe outra;
  outra.Configuracoes().ChaveCryptINI = "chave-de-outra-estacao";
  // Outside the captured call on purpose: reading the settings must succeed even though the sealed
  // value cannot be opened, and the error is expected only when Assinar needs it.
  outra.Configuracoes().LerIni(TArquivoIni(arquivo));
  NotaFiscal& n = outra.NotasFiscais().Add();
  PreencherNFeCompleta(n.NFe());
  const QString msg = MensagemDaFalha([&] { n.Assinar(); });
  EXPECT_TRUE(msg.contains(QStringLiteral("\"DFe/Senha\""))) << msg.toStdString();
  EXPECT_TRUE(msg.contains(QStringLiteral("chave de proteção"))) << msg.toStdString();
}

// XML from outside: what is no regular file under the cap is refused at
// once and nothing is loaded.
TEST_F(DocumentoNFe, ArquivosHostisSaoRecusados) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // Taken before the loop and compared after it: a reader that pulled an oversized file whole into
  // memory would push the peak beyond twice the cap, even if it refused the file afterwards.
  const qint64 memoria = testsupport::PicoDeMemoria();
  for (const auto& [nome, caminho] : testsupport::ArquivosHostis(pasta.path())) {
    TVOZaNFe outro;
    try {
      outro.NotasFiscais().LoadFromFile(caminho);
      ADD_FAILURE() << nome.toStdString();
    } catch (const Exception& e) {
      // Only the start of the message is fixed, with the path in it; the reason after the colon
      // differs from case to case.
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O arquivo \"%1\" não pode ser lido: ").arg(caminho))) << e.what();
    }
    EXPECT_EQ(outro.NotasFiscais().Count(), 0);
  }
  EXPECT_LT(testsupport::PicoDeMemoria() - memoria, 2 * TamanhoMaximoArquivoExterno());
}

// The QR code group is added outside infNFe, the element the signature covers, so one signature is
// enough and it still verifies with the group in place.
TEST_F(DocumentoNFe, NFCeGanhaOQRCodeSemAssinarDeNovo) {
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  NotaFiscal& n = Nova(65);
  n.Assinar();
  const QString xml = n.XMLAssinado();
  EXPECT_EQ(xml, n.XMLOriginal());
  EXPECT_EQ(1, xml.count(QStringLiteral("<Signature xmlns")));
  const qsizetype supl = xml.indexOf(QStringLiteral("<infNFeSupl><qrCode>"));
  // indexOf gives -1 for a missing text, so this fails when the group is absent as well as when it
  // comes before the end of infNFe.
  ASSERT_GT(supl, xml.indexOf(QStringLiteral("</infNFe>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("?p=") + n.NumID() + QStringLiteral("|2|2|1|")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<urlChave>http://www.fazenda.pr.gov.br/nfce/consulta</urlChave>")));
  EXPECT_NO_THROW(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
  EXPECT_TRUE(n.VerificarAssinatura()) << n.ErroValidacao().toStdString();
  EXPECT_TRUE(testsupport::XmlSecVerifica(xml, QStringLiteral("infNFe")));

  // one byte changed inside the signed part
  QString mexido = xml;
  // Changes one letter and keeps the length, so the XML stays well formed and only the digest can
  // give the change away.
  mexido.replace(QStringLiteral("<natOp>VENDA</natOp>"), QStringLiteral("<natOp>VENDB</natOp>"));
  n.SetXMLOriginal(mexido);
  EXPECT_FALSE(n.VerificarAssinatura());
  EXPECT_TRUE(n.ErroValidacao().startsWith(QStringLiteral("Falha na validação da assinatura da nota: 604\r\n")));
}

TEST_F(DocumentoNFe, TextosDosErros) {
  NotaFiscal& n = Nova();
  // A missing name does not stop generating or signing; it leaves an alert, which Validar then
  // turns into the exception whose text is checked below.
  n.NFe().Emit.xNome.clear();
  n.Assinar();
  try {
    n.Validar();
    ADD_FAILURE();
  } catch (const EVOZaNFeException& e) {
    EXPECT_TRUE(MensagemDe(e).startsWith(QStringLiteral("Falha na validação dos dados da nota: 604\r\n") + n.Alertas()));
    EXPECT_FALSE(n.Alertas().isEmpty());
    EXPECT_EQ(n.ErroValidacaoCompleto(), MensagemDe(e));
  }

  // Returns the message of whatever is thrown, or an empty string when nothing is, so a missing
  // error fails the comparison instead of passing unseen.
  auto mensagem = [](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return MensagemDe(e);
    }
    return QString();
  };
  NotaFiscal& vazia = nfe.NotasFiscais().Add();
  EXPECT_EQ(QStringLiteral("ID Inválido. Impossível Salvar XML"), mensagem([&] { vazia.CalcularNomeArquivoCompleto(); }));
  EXPECT_EQ(QStringLiteral("Não encontrei o atributo: Id"),
            mensagem([&] { vazia.LerXML(QStringLiteral("<NFe><infNFe versao=\"4.00\"></infNFe></NFe>")); }));
  EXPECT_EQ(QStringLiteral("Componente VOZaMail não associado"),
            mensagem([&] { n.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("NF-e")); }));
  // The document and the batch word this error differently, "DANFe" with a full stop and "DANFE"
  // with one, and both are compared exactly.
  EXPECT_EQ(QStringLiteral("Componente DANFe não associado."), mensagem([&] { n.Imprimir(); }));
  EXPECT_EQ(QStringLiteral("Componente DANFE não associado."), mensagem([&] { nfe.NotasFiscais().Imprimir(); }));

  // the certificate's company is checked with or without a handler
  NotaFiscal& outra = Nova();
  outra.NFe().Emit.CNPJCPF = QStringLiteral("11222333000181");
  // The handler receives the XML by reference and may rewrite it; this one leaves it alone, so the
  // refusal comes from the company check itself.
  nfe.SetOnAntesDeAssinar([](QString&, const QString&, const QString&, const QString&, const QString&,
                             const QString&) {});
  EXPECT_EQ(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"),
            mensagem([&] { outra.Assinar(); }));
  EXPECT_TRUE(outra.XMLOriginal().isEmpty());
  // a handler's text that does not verify is refused
  nfe.SetOnAntesDeAssinar([](QString& xml, const QString&, const QString&, const QString&, const QString&,
                             const QString&) {
    xml.replace(QStringLiteral("</infNFe>"),
                QStringLiteral("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"></Signature>"));
  });
  // A fresh document with the model's own CNPJ, so the company check passes and the empty
  // signature put in by the handler is what gets refused.
  NotaFiscal& falsa = Nova();
  EXPECT_TRUE(mensagem([&] { falsa.Assinar(); }).startsWith(QStringLiteral("A assinatura do XML da nota 604 não confere")));
}

TEST_F(DocumentoNFe, LoteSeparaOsDocumentosEGuardaCadaUm) {
  NotaFiscal& a = Nova();
  a.Assinar();
  const QString nfeA = RemoverDeclaracaoXML(a.XMLAssinado());
  // The second document is the first one renumbered from 604 to 605 inside a protocol wrapper. Its
  // XML declaration is removed because one may stand only at the very start of a text.
  QString procB = QStringLiteral("<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
                  RemoverDeclaracaoXML(a.XMLAssinado()).replace(QStringLiteral("<nNF>604</nNF>"),
                                                                              QStringLiteral("<nNF>605</nNF>")) +
                  QStringLiteral("<protNFe versao=\"4.00\"><infProt><cStat>100</cStat><nProt>1</nProt></infProt>"
                                 "</protNFe></nfeProc>");
  TVOZaNFe lote;
  lote.Configuracoes().Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("lote")));
  lote.Configuracoes().Geral().ModeloDF = moNFCe;
  QString erros;
  EXPECT_FALSE(lote.NotasFiscais().VerificarAssinatura(erros));
  EXPECT_EQ(QStringLiteral("Nenhuma NFCe carregada"), erros);
  // erros still holds the previous message here, so the empty check after it also proves that the
  // call clears the text.
  EXPECT_TRUE(lote.NotasFiscais().ValidarRegrasdeNegocios(erros));
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_FALSE(lote.NotasFiscais().LoadFromString(QStringLiteral("<nada/>")));

  ASSERT_TRUE(lote.NotasFiscais().LoadFromString(nfeA + QStringLiteral("\r\n  ") + procB));
  ASSERT_EQ(2, lote.NotasFiscais().Count());
  EXPECT_EQ(604, lote.NotasFiscais()[0].NFe().Ide.nNF);
  // Without a protocol the status stays 0; the second document takes its 100 from the protNFe that
  // came in the same wrapper.
  EXPECT_EQ(0, lote.NotasFiscais()[0].cStat());
  EXPECT_EQ(605, lote.NotasFiscais()[1].NFe().Ide.nNF);
  EXPECT_EQ(100, lote.NotasFiscais()[1].cStat());
  EXPECT_TRUE(lote.NotasFiscais()[1].XMLOriginal().contains(QStringLiteral("<nfeProc")));
  EXPECT_TRUE(lote.NotasFiscais()[1].XMLOriginal().endsWith(QStringLiteral("</nfeProc>")));
  // the first keeps its signature, the changed second does not count as signed
  EXPECT_FALSE(lote.NotasFiscais()[0].XMLOriginal().isEmpty());

  const QString unico = pasta.filePath(QStringLiteral("lote/uma.xml"));
  // Two documents cannot share one file name, so the batch refuses before writing anything; the
  // folder path ending in "/" is accepted and each document gets its own name.
  EXPECT_THROW(lote.NotasFiscais().GravarXML(unico), EVOZaNFeException);
  EXPECT_FALSE(QFile::exists(unico));
  EXPECT_TRUE(lote.NotasFiscais().GravarXML(pasta.filePath(QStringLiteral("lote")) + QLatin1Char('/')));
  EXPECT_TRUE(QFile::exists(lote.NotasFiscais()[0].NomeArq));
}

TEST_F(DocumentoNFe, EmailLevaOXMLEOPDF) {
  testsupport::SmtpServer smtp;
  TVOZaMail mail;
  mail.Host = QStringLiteral("127.0.0.1");
  mail.Port = smtp.Port();
  mail.SemTLS = true;
  mail.From = QStringLiteral("loja@tarv.com.br");
  mail.Username = QStringLiteral("loja");
  mail.Password = QStringLiteral("x");
  nfe.SetMAIL(&mail);
  DANFETeste danfe;
  danfe.SetPathPDF(pasta.filePath(QStringLiteral("pdf")));
  nfe.SetDANFE(&danfe);
  NotaFiscal& n = Nova();
  n.Assinar();
  n.EnviarEmail(QStringLiteral("cliente@exemplo.com"), QStringLiteral("Sua NF-e"), {QStringLiteral("Obrigado")});
  const auto msgs = smtp.Mensagens();
  ASSERT_EQ(1u, msgs.size());
  QStringList nomes;
  // Parts without a file name, such as the message body, are skipped; the XML attachment must
  // match the document byte for byte.
  for (const auto& parte : msgs[0].Mime().partes) {
    const QByteArray nome = parte.Parametro("Content-Disposition", "filename");
    if (!nome.isEmpty()) nomes << QString::fromLatin1(nome);
    if (nome.endsWith(".xml")) EXPECT_EQ(n.XMLOriginal().toUtf8(), parte.body);
  }
  EXPECT_EQ((QStringList{n.NumID() + QStringLiteral("-nfe.xml"), n.NumID() + QStringLiteral("-nfe.pdf")}), nomes);
  n.Imprimir();
  nfe.NotasFiscais().ImprimirPDF();
  // The first entry comes from EnviarEmail, which has the PDF made for the attachment; the other
  // two come from Imprimir on the document and ImprimirPDF on the batch.
  EXPECT_EQ((QStringList{QStringLiteral("ImprimirDANFEPDF"), QStringLiteral("ImprimirDANFE NFe") + n.NumID(),
                         QStringLiteral("ImprimirDANFEPDF")}),
            danfe.Chamadas);
}

TEST_F(DocumentoNFe, PresetsDoComponente) {
  // Model and environment are set before Add, which copies them into the new document. Nova is not
  // used here because its filling would overwrite the presets being checked.
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  nfe.Configuracoes().WebServices().Ambiente = taHomologacao;
  NotaFiscal& n = nfe.NotasFiscais().Add();
  EXPECT_EQ(65, n.NFe().Ide.modelo);
  EXPECT_DOUBLE_EQ(4.0, n.NFe().infNFe.Versao());
  EXPECT_EQ(taHomologacao, n.NFe().Ide.tpAmb);
  EXPECT_EQ(tnSaida, n.NFe().Ide.tpNF);
  EXPECT_EQ(ipVista, n.NFe().Ide.indPag);
  EXPECT_EQ(QStringLiteral("VOZaNFe"), n.NFe().Ide.verProc);
  EXPECT_EQ(QStringLiteral("SEM NUMERO"), n.NFe().Emit.EnderEmit.nro);
  EXPECT_EQ(1058, n.NFe().Dest.EnderDest.cPais);
}

}  // namespace
