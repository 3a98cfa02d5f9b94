// The NF-e component: its configuration and INI file (the CSC sealed), the
// status and its notice, the checks of a batch send, schema and endpoint
// resolution, the NFC-e QR-code text (hashes checked with sha1sum) with the
// signed NFC-e checked by xmllint against the public schema, and the FS-DA
// contingency key.
#include "dfe/nfe/VOZaNFe.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "dfe/pcnAuxiliar.h"
#include "shell/UArquivoIni.h"
#include "voza/base/Exception.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The path ends in a separator: file names are appended to it directly, both in the expected
// schema names and in the xmllint command.
QString PastaSchemas() { return PastaSchemasNFeTeste(); }

// The upper-case SHA-1 of the text as the sha1sum program computes it.
QString Sha1sum(const QString& PreImagem) {
  // The hash comes from an outside program, so an error in the component's own hashing cannot
  // repeat itself in the expected value. If the program does not start, the text returned is not
  // 40 characters long, and the length check in the table test stops there.
  QProcess p;
  p.start(QStringLiteral("sha1sum"), {});
  if (!p.waitForStarted()) return QStringLiteral("sha1sum não iniciou");
  p.write(PreImagem.toLatin1());
  // sha1sum reads its standard input to the end, so it prints nothing until this channel is
  // closed; without this the wait below would run into its timeout.
  p.closeWriteChannel();
  p.waitForFinished();
  // The output is the hash, blanks and a file mark; the part before the first blank is the hash,
  // raised to upper case because the QR code carries it that way.
  return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0).toUpper();
}

// ---------------------------------------------------------------------------
// Configuration

TEST(ConfiguracaoNFe, PadroesEEscritoresDosValores) {
  // A component that nobody configured. Other tests lean on these defaults, such as version 4.00
  // in the endpoint test, so a changed default can break tests far from here.
  TVOZaNFe nfe;
  TConfiguracoesNFe& c = nfe.Configuracoes();
  EXPECT_EQ(moNFe, c.Geral().ModeloDF);
  EXPECT_EQ(55, c.Geral().ModeloDFCodigo());
  EXPECT_EQ(ve400, c.Geral().VersaoDF);
  EXPECT_EQ(veqr000, c.Geral().VersaoQRCode);
  EXPECT_TRUE(c.Geral().CamposFatObrigatorios);
  EXPECT_FALSE(c.Geral().AtualizarXMLCancelado);
  EXPECT_EQ(fgtNunca, c.Geral().ForcarGerarTagRejeicao938);
  // An id never written reads back empty, which differs from writing an empty text: the table
  // below shows that this gives 000000.
  EXPECT_TRUE(c.Geral().IdCSC().isEmpty());
  EXPECT_TRUE(c.Geral().CSC().isEmpty());
  EXPECT_EQ(QStringLiteral("NFe"), c.SessaoIni());
  EXPECT_EQ(QStringLiteral("VOZaNFeServicos"), c.WebServices().ResourceName);

  // The model drives both the numeric code and the name of the document, 55 with NFe and 65 with
  // NFCe, so changing this one field changes both.
  c.Geral().ModeloDF = moNFCe;
  EXPECT_EQ(65, c.Geral().ModeloDFCodigo());
  EXPECT_EQ(QStringLiteral("NFCe"), nfe.GetNomeModeloDFe());

  const struct {
    const char* entrada;
    const char* lido;
  } ids[] = {{"1", "000001"}, {"abc", "000000"}, {"123", "000123"}, {"1234567", "123456"}, {"", "000000"}};
  // The id is held as six characters. Short numbers get zeros on the left (123 gives 000123),
  // seven digits keep the first six (1234567 gives 123456), and letters or an empty text give
  // 000000.
  for (const auto& caso : ids) {
    c.Geral().SetIdCSC(QStringLiteral("x"));  // another text first, so the writer runs
    c.Geral().SetIdCSC(QString::fromLatin1(caso.entrada));
    EXPECT_EQ(QString::fromLatin1(caso.lido), c.Geral().IdCSC()) << caso.entrada;
  }
  // Blanks around the code are dropped when it is set. They matter because the code is part of the
  // text that gets hashed, where one extra blank would change the whole hash.
  c.Geral().SetCSC(QStringLiteral("  ABC123  "));
  EXPECT_EQ(QStringLiteral("ABC123"), c.Geral().CSC());
}

TEST(ConfiguracaoNFe, PastasDosDocumentosEventosEInutilizacoes) {
  QTemporaryDir pasta;
  TVOZaNFe nfe;
  TArquivosConfNFe& a = nfe.Configuracoes().Arquivos();
  a.PathNFe = pasta.filePath(QStringLiteral("nfe"));
  a.PathEvento = pasta.filePath(QStringLiteral("ev"));
  a.PathInu = pasta.filePath(QStringLiteral("inu"));
  // With this on, each path gains a folder named after its content: the model for documents,
  // Evento and the event's name for events, Inu for voided number ranges.
  a.AdicionarLiteral = true;
  nfe.Configuracoes().Geral().ModeloDF = moNFCe;
  // Both sides are cleaned before comparing, so a trailing or doubled separator does not decide
  // the result.
  auto limpa = [](const QString& p) { return QDir::cleanPath(p); };
  // Model 0 means the configured model, here NFC-e, while an explicit 55 on the next line
  // overrides the configuration.
  EXPECT_EQ(limpa(pasta.filePath(QStringLiteral("nfe/NFCe"))), limpa(a.GetPathNFe(QDateTime(), QString(), 0)));
  EXPECT_EQ(limpa(pasta.filePath(QStringLiteral("nfe/NFe"))), limpa(a.GetPathNFe(QDateTime(), QString(), 55)));
  EXPECT_EQ(limpa(pasta.filePath(QStringLiteral("ev/Evento/Cancelamento"))),
            limpa(a.GetPathEvento(teCancelamento)));
  // Asking for the event path also creates the folder on disk; a caller may write into it straight
  // away.
  EXPECT_TRUE(QDir(pasta.filePath(QStringLiteral("ev/Evento/Cancelamento"))).exists());
  EXPECT_EQ(limpa(pasta.filePath(QStringLiteral("inu/Inu"))), limpa(a.GetPathInu()));
}

TEST(ConfiguracaoNFe, IniIdaEVoltaSemOCSCEmClaro) {
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(QStringLiteral("nfe.ini"));
  const QString csc = QStringLiteral("CSC-SECRETO-0123456789");
  {
    TVOZaNFe nfe;
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // This key seals the CSC in the file. It is not a value of the file itself, so whoever reads
    // the file has to supply it again.
    c.ChaveCryptINI = "chave-guardada-fora-do-arquivo";
    c.Geral().ModeloDF = moNFCe;
    c.Geral().VersaoDF = ve310;
    c.Geral().AtualizarXMLCancelado = true;
    c.Geral().SetIdCSC(QStringLiteral("7"));
    c.Geral().SetCSC(csc);
    c.Geral().VersaoQRCode = veqr200;
    c.Geral().CamposFatObrigatorios = false;
    c.Geral().ForcarGerarTagRejeicao938 = fgtSempre;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().PathEvento = QStringLiteral("/eventos");
    c.Arquivos().PathInu = QStringLiteral("/inutilizacoes");
    TArquivoIni ini(arquivo);
    // GravarIni only fills the INI object; the file appears on disk with Salvar. The block then
    // ends, so everything read later can only come from the file.
    c.GravarIni(ini);
    ini.Salvar();
  }
  // The raw bytes are searched instead of going through the INI reader, since the question is what
  // somebody opening the file would see.
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bruto = f.readAll();
  EXPECT_FALSE(bruto.contains(csc.toLatin1()));
  // The GCM1: prefix marks a sealed value; a value without it is taken as plain text, as the last
  // part of this test shows. The names and forms checked here are the file's format, so changing
  // them affects files already saved.
  EXPECT_TRUE(bruto.contains("CSC=GCM1:"));
  EXPECT_TRUE(bruto.contains("TagNT2018005=3"));
  EXPECT_TRUE(bruto.contains("IdCSC=000007"));

  TVOZaNFe lido;
  TConfiguracoesNFe& c = lido.Configuracoes();
  // The key must be set before LerIni, because the CSC is opened while the file is being read.
  c.ChaveCryptINI = "chave-guardada-fora-do-arquivo";
  c.LerIni(TArquivoIni(arquivo));
  EXPECT_EQ(csc, c.Geral().CSC());
  EXPECT_EQ(QStringLiteral("000007"), c.Geral().IdCSC());
  EXPECT_EQ(moNFCe, c.Geral().ModeloDF);
  EXPECT_EQ(ve310, c.Geral().VersaoDF);
  EXPECT_EQ(veqr200, c.Geral().VersaoQRCode);
  EXPECT_TRUE(c.Geral().AtualizarXMLCancelado);
  EXPECT_FALSE(c.Geral().CamposFatObrigatorios);
  EXPECT_EQ(fgtSempre, c.Geral().ForcarGerarTagRejeicao938);
  EXPECT_TRUE(c.Arquivos().SalvarEvento);
  EXPECT_EQ(QStringLiteral("/eventos"), c.Arquivos().PathEvento);
  EXPECT_EQ(QStringLiteral("/inutilizacoes"), c.Arquivos().PathInu);

  // Without the key the sealed value stays unread, and nothing is written.
  TVOZaNFe semChave;
  // Reading without the key does not fail: the CSC just stays empty.
  semChave.Configuracoes().LerIni(TArquivoIni(arquivo));
  EXPECT_TRUE(semChave.Configuracoes().Geral().CSC().isEmpty());
  // Now a code is present but still no key. GravarIni leaves the entry out altogether, neither
  // writing the code in the clear nor an empty value.
  semChave.Configuracoes().Geral().SetCSC(csc);
  TArquivoIni outro(pasta.filePath(QStringLiteral("sem-chave.ini")));
  semChave.Configuracoes().GravarIni(outro);
  EXPECT_FALSE(outro.ExisteChave(QStringLiteral("NFe"), QStringLiteral("CSC")));

  // A CSC typed into the file without protection is read as it is.
  TArquivoIni manual(pasta.filePath(QStringLiteral("manual.ini")));
  // This INI object is never saved; LerIni works on the values in memory. The blanks around the
  // value check that reading trims as SetCSC does.
  manual.GravarTexto(QStringLiteral("NFe"), QStringLiteral("CSC"), QStringLiteral(" DIGITADO "));
  TVOZaNFe simples;
  simples.Configuracoes().LerIni(manual);
  EXPECT_EQ(QStringLiteral("DIGITADO"), simples.Configuracoes().Geral().CSC());
}

// ---------------------------------------------------------------------------
// Component: status, batch checks

class EnvioTeste : public TVOZaNFeEnvio {
 public:
  // Stands in for the sending service and records what Enviar hands over. It keeps a reference to
  // the component because Envia writes the authority's answers into the component's own documents.
  explicit EnvioTeste(TVOZaNFe& n) : nfe(n) {}
  void LimparEnvio() override { ++limpezas; }
  // Index 0, 2, 4 and so on get 100, which CstatConfirmada accepts, and the others 204, which it
  // does not. Printing can then be checked to pick out only part of the batch. The third argument
  // is ignored.
  bool Envia(const QString& ALote, bool Sincrono, bool) override {
    lote = ALote;
    sincrono = Sincrono;
    // The authority confirms the even documents.
    for (int i = 0; i < nfe.NotasFiscais().Count(); ++i)
      nfe.NotasFiscais()[i].NFe().procNFe.cStat = i % 2 == 0 ? 100 : 204;
    return true;
  }
  TVOZaNFe& nfe;
  // Counts the calls to LimparEnvio, to show that a refused batch is cleaned up as well.
  int limpezas = 0;
  QString lote;
  bool sincrono = false;
};

class DANFEImpressasTeste : public TVOZaNFeDANFE {
 public:
  // Holds the ids in the order of printing; a null document is kept as an empty id. The other
  // print methods record nothing, so a document sent to one of them would be missing from this
  // list.
  QStringList Impressas;
  void ImprimirDANFE(TNFe* n) override { Impressas << (n ? n->infNFe.ID : QString()); }
  void ImprimirDANFECancelado(TNFe*) override {}
  void ImprimirDANFEResumido(TNFe*) override {}
  void ImprimirDANFEPDF(TNFe*) override {}
  void ImprimirDANFEResumidoPDF(TNFe*) override {}
};

TEST(ComponenteNFe, OnStatusChangeUmaVezPorMudanca) {
  TVOZaNFe nfe;
  QList<TStatusVOZaNFe> vistos;
  // The handler reads the status back from the component, so the new value must already be set
  // when the notice goes out.
  nfe.OnStatusChange = [&] { vistos << nfe.Status(); };
  EXPECT_EQ(stIdle, nfe.Status());
  // The component is idle already, so this call gives no notice, and neither does the repeated
  // status two lines down. Four calls therefore leave two entries.
  nfe.SetStatus(stIdle);
  nfe.SetStatus(stNFeStatusServico);
  nfe.SetStatus(stNFeStatusServico);
  nfe.SetStatus(stIdle);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ((QList<TStatusVOZaNFe>{stNFeStatusServico, stIdle}), vistos);

  // e-mail: stNFeEmail while it runs, back to stIdle also when it fails
  vistos.clear();
  // With no mail component attached the call throws, and MensagemDaFalha hands back the message.
  // The status has to return to idle on this path too, or the component would look busy from then
  // on.
  EXPECT_EQ(QStringLiteral("Componente VOZaMail não associado"),
            MensagemDaFalha([&] { nfe.EnviarEmail(QStringLiteral("a@b.com.br"), QStringLiteral("NF-e")); }));
  EXPECT_EQ((QList<TStatusVOZaNFe>{stNFeEmail, stIdle}), vistos);
}

TEST(ComponenteNFe, ConjuntosDeStatus) {
  // For these codes confirmed and processed go together, and none of them counts as cancelled.
  for (int c : {100, 110, 150, 301, 302, 303}) {
    EXPECT_TRUE(TVOZaNFe::CstatConfirmada(c)) << c;
    EXPECT_TRUE(TVOZaNFe::CstatProcessado(c)) << c;
    EXPECT_FALSE(TVOZaNFe::CstatCancelada(c)) << c;
  }
  for (int c : {101, 151, 155}) {
    EXPECT_TRUE(TVOZaNFe::CstatCancelada(c)) << c;
    EXPECT_FALSE(TVOZaNFe::CstatConfirmada(c)) << c;
  }
  // Codes in neither set. 204 is the one EnvioTeste gives to the odd documents, which is why those
  // are not printed.
  for (int c : {0, 103, 104, 204, 539}) {
    EXPECT_FALSE(TVOZaNFe::CstatConfirmada(c) || TVOZaNFe::CstatCancelada(c)) << c;
  }
  EXPECT_EQ(QStringLiteral("http://www.portalfiscal.inf.br/nfe"), TVOZaNFe().GetNameSpaceURI());
}

class LoteNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time zone configuration belongs to the whole program, not to the component. It is saved
    // before the component is prepared and put back in TearDown, so that one test's zone does not
    // reach the next.
    antes_.Assign(ObterTimeZoneConf());
    PrepararComponenteTeste(nfe);
    nfe.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  // Adds a filled document that can be signed and validated. Each call needs its own number, so
  // that the documents of a batch are not all the same one. The reference points to the document
  // held in the component's list.
  NotaFiscal& Nova(int numero) {
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().Ide.indPag = ipNenhum;
    n.NFe().Ide.nNF = numero;
    return n;
  }

  TVOZaNFe nfe;
  QStringList log;

 private:
  TTimeZoneConf antes_;
};

TEST_F(LoteNFe, LoteVazioOuAcimaDeCinquentaERecusadoAntesDeAssinar) {
  EnvioTeste envio(nfe);
  nfe.ServicosEnvio = &envio;
  // An empty batch is refused, yet LimparEnvio has run once by then: the cleaning comes before the
  // check.
  EXPECT_EQ(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"), MensagemDaFalha([&] { nfe.Enviar(1); }));
  EXPECT_EQ(1, envio.limpezas);

  // One more than the limit. The documents are left blank, which is enough because the count is
  // checked before any of them is signed; blank XML and an empty batch number below confirm that
  // neither signing nor sending began.
  for (int i = 1; i <= 51; ++i) nfe.NotasFiscais().Add();
  // Here the batch number goes in as text, above as a number; both forms go through the same
  // checks.
  EXPECT_EQ(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51"),
            MensagemDaFalha([&] { nfe.Enviar(QStringLiteral("2")); }));
  for (int i = 0; i < 51; ++i) EXPECT_TRUE(nfe.NotasFiscais()[i].XMLOriginal().isEmpty()) << i;
  EXPECT_TRUE(envio.lote.isEmpty());
  EXPECT_EQ(2, envio.limpezas);
  // The log puts its own prefix before a message that already starts with one, so the word appears
  // twice.
  EXPECT_EQ(QStringLiteral("ERRO: ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade "
                           "atual: 51"),
            log.last());
}

TEST_F(LoteNFe, CinquentaSaoAssinadosValidadosEnviadosEOsConfirmadosImpressos) {
  EnvioTeste envio(nfe);
  nfe.ServicosEnvio = &envio;
  DANFEImpressasTeste danfe;
  nfe.SetDANFE(&danfe);
  // Exactly the limit, which must still pass; together with the 51 of the previous test this pins
  // the boundary between them.
  for (int i = 1; i <= 50; ++i) Nova(i);
  // The second argument asks for printing and the third for synchronous sending. The number
  // reaches the service as text, 77 as "77".
  EXPECT_TRUE(nfe.Enviar(77, true, true));
  EXPECT_EQ(QStringLiteral("77"), envio.lote);
  EXPECT_TRUE(envio.sincrono);
  QStringList confirmadas;
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(nfe.NotasFiscais()[i].XMLOriginal().contains(QStringLiteral("<SignatureValue>"))) << i;
    // The ids are read after the sending. 25 of the 50 documents are expected, and comparing the
    // lists also checks that they are printed in the order of the batch.
    if (i % 2 == 0) confirmadas << nfe.NotasFiscais()[i].NFe().infNFe.ID;
  }
  EXPECT_EQ(confirmadas, danfe.Impressas);

  // not asked to print: nothing printed
  danfe.Impressas.clear();
  EXPECT_TRUE(nfe.Enviar(78, false));
  EXPECT_TRUE(danfe.Impressas.isEmpty());
}

TEST_F(LoteNFe, SemServicoDeEnvioDizNaoDisponivelDepoisDasVerificacoes) {
  // No service at all. The document has to be valid, since the missing service is only reported
  // once the checks are over.
  nfe.ServicosEnvio = nullptr;
  Nova(1);
  const QString m = MensagemDaFalha([&] { nfe.Enviar(1); });
  EXPECT_TRUE(m.contains(QStringLiteral("não disponível"))) << m.toStdString();
  // The XML is there although the call failed, which shows that signing had already taken place.
  EXPECT_FALSE(nfe.NotasFiscais()[0].XMLOriginal().isEmpty());
}

// ---------------------------------------------------------------------------
// Schemas, versions and endpoints

TEST(SchemasNFe, IdentificaSchema) {
  // An NFe group wins over an event in the same text, even when the event comes first. Otherwise
  // the event type decides, with blanks around it ignored. An unknown event type falls back to
  // schEnvCCe, and a text with no known group to schNfe.
  const struct {
    const char* xml;
    TSchemaNFe esperado;
  } casos[] = {
      {"<NFe><infNFe Id=\"x\"></infNFe></NFe>", schNfe},
      {"<procEventoNFe><evento><infEvento><tpEvento>110111</tpEvento></infEvento></evento><NFe><infNFe/></NFe>"
       "</procEventoNFe>",
       schNfe},
      {"<cancNFe><infCanc/></cancNFe>", schcancNFe},
      {"<inutNFe><infInut/></inutNFe>", schInutNFe},
      {"<consStatServ/>", schNfe},
      {"<evento><infEvento><tpEvento> 110111 </tpEvento></infEvento></evento>", schEnvEventoCancNFe},
      {"<evento><infEvento><tpEvento>210200</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>210240</tpEvento></infEvento></evento>", schEnvConfRecebto},
      {"<evento><infEvento><tpEvento>110140</tpEvento></infEvento></evento>", schEnvEPEC},
      {"<evento><infEvento><tpEvento>110110</tpEvento></infEvento></evento>", schEnvCCe},
      {"<evento><infEvento><tpEvento>999999</tpEvento></infEvento></evento>", schEnvCCe},
  };
  for (const auto& c : casos) EXPECT_EQ(c.esperado, TVOZaNFe::IdentificaSchema(QString::fromLatin1(c.xml))) << c.xml;
}

TEST(SchemasNFe, ArquivosDeSchemaDosServicosEEventos) {
  TVOZaNFe nfe;
  nfe.Configuracoes().Arquivos().SetPathSchemas(PastaSchemas());
  const QString aut = nfe.GerarNomeArqSchema(LayNfeAutorizacao, 4.00);
  EXPECT_EQ(PastaSchemas() + QStringLiteral("nfe_v4.00.xsd"), aut);
  // There is no 3.50 schema, so the lower neighbour 3.10 is taken and not the higher 4.00.
  EXPECT_EQ(PastaSchemas() + QStringLiteral("nfe_v3.10.xsd"), nfe.GerarNomeArqSchema(LayNfeAutorizacao, 3.50));
  // the enumerator's name; the file is found whatever its case
  EXPECT_EQ(QStringLiteral("Nfe"), nfe.AjustarNomeSchema(QStringLiteral("NfeAutorizacao")));
  EXPECT_EQ(QStringLiteral("consStatServ"), nfe.AjustarNomeSchema(QStringLiteral("NfeStatusServico")));
  // A name without a schema gives an empty text, not an error, so the caller has to check for it.
  EXPECT_TRUE(nfe.AjustarNomeSchema(QStringLiteral("URL-QRCode")).isEmpty());

  // Version 0 gives no file name, while version 1 is written with two decimals, as v1.00.
  EXPECT_TRUE(nfe.GerarNomeArqSchemaEvento(schcancNFe, 0).isEmpty());
  const QString canc = nfe.GerarNomeArqSchemaEvento(schcancNFe, 1);
  EXPECT_EQ(PastaSchemas() + QStringLiteral("e110111_v1.00.xsd"), canc);
  const QString epec = nfe.GerarNomeArqSchemaEvento(schEnvEPEC, 1);
  EXPECT_EQ(PastaSchemas() + QStringLiteral("e110140NFe_v1.00.xsd"), epec);
  // Comparing names alone would not notice a schema absent from the folder, so the files
  // themselves are looked for.
  EXPECT_TRUE(QFile::exists(canc));
  EXPECT_TRUE(QFile::exists(epec));
}

TEST(SchemasNFe, EhAutorizacao) {
  const struct {
    TpcnVersaoDF v;
    TpcnModeloDF m;
    int uf;
    bool esperado;
  } casos[] = {{ve310, moNFCe, 13, false}, {ve310, moNFCe, 35, true}, {ve310, moNFe, 13, true},
               {ve400, moNFCe, 13, true},  {ve300, moNFe, 35, false}, {ve300, moNFCe, 13, false},
               {ve200, moNFe, 41, false}};
  // State code 13 is refused only for the NFC-e in version 3.10: the same code passes with moNFe
  // or with version 4.00. The rows for ve300 and ve200 are false whatever the model.
  for (const auto& c : casos) EXPECT_EQ(c.esperado, TVOZaNFe::EhAutorizacao(c.v, c.m, c.uf)) << c.v << c.m << c.uf;
}

TEST(SchemasNFe, ServicoNaContingenciaSVCANEVersaoDoEstado) {
  TVOZaNFe nfe;
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.Arquivos().SetPathSchemas(PastaSchemas());
  c.WebServices().SetUF(QStringLiteral("PR"));
  c.WebServices().Ambiente = taHomologacao;
  // A flat list read like an INI file. A section is chosen by model, state or contingency name,
  // and environment, with H for taHomologacao. WSDL and SoapAction do not hold the values
  // themselves: they name another section, where the same service key is looked up again.
  c.WebServices().Params = {
      QStringLiteral("[NFe_PR_H]"),
      QStringLiteral("NfeStatusServico_3.10=https://pr.exemplo/status310"),
      QStringLiteral("[NFe_SVC-AN_H]"),
      QStringLiteral("NfeStatusServico_4.00=https://svc-an.exemplo/status400"),
      QStringLiteral("WSDL=WSDL_SVC"),
      QStringLiteral("SoapAction=ACAO_SVC"),
      QStringLiteral("[WSDL_SVC]"),
      QStringLiteral("NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"),
      QStringLiteral("[ACAO_SVC]"),
      QStringLiteral("NfeStatusServico_4.00=nfeStatusServicoNF"),
  };
  double versao = 0;
  QString url, servico, acao;
  // The component asks for its default 4.00, but the PR section only has a 3.10 entry. That
  // address is used, and versao comes back as 3.1 to match it.
  nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, servico, acao);
  EXPECT_EQ(QStringLiteral("https://pr.exemplo/status310"), url);
  EXPECT_DOUBLE_EQ(3.1, versao);

  // The emission type moves the lookup from the state's section to the SVC-AN one. versao still
  // holds 3.1 from the first call and comes back as 4.0, so the old value does not limit the
  // search.
  c.Geral().FormaEmissao = teSVCAN;
  nfe.LerServicoDeParams(LayNfeStatusServico, versao, url, servico, acao);
  EXPECT_EQ(QStringLiteral("https://svc-an.exemplo/status400"), url);
  EXPECT_EQ(QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4"), servico);
  EXPECT_EQ(QStringLiteral("nfeStatusServicoNF"), acao);
  EXPECT_DOUBLE_EQ(4.0, versao);
  // the version is read for the configured state, not the contingency's
  EXPECT_EQ(QStringLiteral("3.10"), nfe.LerVersaoDeParams(LayNfeStatusServico));
}

// ---------------------------------------------------------------------------
// NFC-e QR code

const QString kChavePR = QStringLiteral("41180678393592000146650010000000011123456789");
// Equal to kChavePR except for the emission type, the 35th digit, 9 in place of 1, and the check
// digit. That digit has weight 2, so the sum grows by 16 and its remainder modulo 11 goes from 2
// to 7; the check digit goes from 11 - 2 = 9 to 11 - 7 = 4.
const QString kChavePROffLine = QStringLiteral("41180678393592000146650010000000019123456784");
// Only the state code and the check digit differ from kChavePR. The key has to agree with the cUF
// passed beside it.
const QString kChaveSP = QStringLiteral("35180678393592000146650010000000011123456781");
const QString kChaveRJ = QStringLiteral("33180678393592000146650010000000011123456787");
const QString kDigest = QStringLiteral("t+FJU4pF7aW1J5kvMHj10gXN3fA=");
// "2018-06-27T10:15:30-03:00" and the digest text, two hex digits a character.
const QString kEmissaoHex = QStringLiteral("323031382D30362D32375431303A31353A33302D30333A3030");
// The Base64 text itself is turned into hex, not the bytes it encodes: t gives 74 and + gives 2B,
// so 28 characters become 56 digits.
const QString kDigestHex = QStringLiteral("742B464A55347046376157314A356B764D486A313067584E3366413D");
const QString kCSCNFCe = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");

class QRCodeNFCe : public ::testing::Test {
 protected:
  void SetUp() override {
    antes_.Assign(ObterTimeZoneConf());
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // The version 1 text carries the issue time with its UTC offset, and the expected values hold
    // -03:00. This mode decides that offset.
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    c.Geral().SetIdCSC(QStringLiteral("1"));
    c.Geral().SetCSC(kCSCNFCe);
    // Each state covers another case: PR has a different address per version, its key without a
    // suffix serving as version 0; SP has addresses that already contain a query; RJ has only
    // version 1.
    c.WebServices().Params = {
        QStringLiteral("[NFCe_PR_H]"),
        QStringLiteral("URL-QRCode=https://qr.pr.exemplo/v0"),
        QStringLiteral("URL-QRCode_1.00=https://qr.pr.exemplo/v1"),
        QStringLiteral("URL-QRCode_2.00=https://qr.pr.exemplo/v2"),
        QStringLiteral("[NFCe_SP_H]"),
        QStringLiteral("URL-QRCode_1.00=https://qr.sp.exemplo/Consulta.aspx?modo=1"),
        QStringLiteral("URL-QRCode_2.00=https://qr.sp.exemplo/v2?p="),
        QStringLiteral("[NFCe_RJ_H]"),
        QStringLiteral("URL-QRCode_1.00=https://qr.rj.exemplo/v1"),
    };
    nfe.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  QString QR(int cUF, const QString& chave, const QString& dest, double versao) {
    // The test environment gives tpAmb 2 and selects the sections ending in H. No emission type is
    // passed, so the key is what tells an off-line document apart.
    return nfe.GetURLQRCode(cUF, taHomologacao, chave, dest, QDateTime(QDate(2018, 6, 27), QTime(10, 15, 30)),
                            MoedaTeste("10.5"), MoedaTeste("1.89"), kDigest, versao);
  }

  TVOZaNFe nfe;
  QStringList log;

 private:
  TTimeZoneConf antes_;
};

TEST_F(QRCodeNFCe, TabelaDeTextosComHashDoSha1sum) {
  // Most states expect the hex in lower case, but the RJ row keeps it in upper case. The case
  // matters, since the hash is taken over the text as written.
  const QString lower = kEmissaoHex.toLower(), dLower = kDigestHex.toLower();
  const QString v1PR = QStringLiteral("chNFe=") + kChavePR + QStringLiteral("&nVersao=100&tpAmb=2&dhEmi=") + lower +
                       QStringLiteral("&vNF=10.50&vICMS=1.89&digVal=") + dLower + QStringLiteral("&cIdToken=000001");
  // Version 2 joins key, version, environment and id with bars, the id without its zeros (000001
  // becomes 1); off line, the day 27, the total 10.50 and the digest come before the id. Version 1
  // names its fields, keeps all six digits of the id and adds cDest only when there is a buyer.
  // The base gets ?p=, ? or & only as far as it lacks them.
  const struct {
    const char* caso;
    TpcnVersaoQrCode configurada;
    int cUF;
    QString chave, dest;
    double versao;
    QString base, parametros;  // the text of the QR code is base + parametros + separator + hash
    QString separador;
  } casos[] = {
      {"v2 normal: quatro barras, token sem zeros", veqr200, 41, kChavePR, QString(), 4.00,
       QStringLiteral("https://qr.pr.exemplo/v2?p="), kChavePR + QStringLiteral("|2|2|1"), QStringLiteral("|")},
      {"v2 com a base já em ?p=", veqr200, 35, kChaveSP, QStringLiteral("12345678909"), 4.00,
       QStringLiteral("https://qr.sp.exemplo/v2?p="), kChaveSP + QStringLiteral("|2|2|1"), QStringLiteral("|")},
      {"v2 fora de linha: dia, vNF e digest", veqr200, 41, kChavePROffLine, QString(), 4.00,
       QStringLiteral("https://qr.pr.exemplo/v2?p="),
       kChavePROffLine + QStringLiteral("|2|2|27|10.50|") + dLower + QStringLiteral("|1"), QStringLiteral("|")},
      {"v1 SP com comprador, hex minúsculo, & depois de ?", veqr100, 35, kChaveSP, QStringLiteral(" 12345678909 "),
       4.00, QStringLiteral("https://qr.sp.exemplo/Consulta.aspx?modo=1&"),
       QStringLiteral("chNFe=") + kChaveSP + QStringLiteral("&nVersao=100&tpAmb=2&cDest=12345678909&dhEmi=") + lower +
           QStringLiteral("&vNF=10.50&vICMS=1.89&digVal=") + dLower + QStringLiteral("&cIdToken=000001"),
       QStringLiteral("&cHashQRCode=")},
      {"v1 RJ sem comprador, hex maiúsculo", veqr100, 33, kChaveRJ, QString(), 4.00,
       QStringLiteral("https://qr.rj.exemplo/v1?"),
       QStringLiteral("chNFe=") + kChaveRJ + QStringLiteral("&nVersao=100&tpAmb=2&dhEmi=") + kEmissaoHex +
           QStringLiteral("&vNF=10.50&vICMS=1.89&digVal=") + kDigestHex + QStringLiteral("&cIdToken=000001"),
       QStringLiteral("&cHashQRCode=")},
      {"3.10 com veqr200 fica v1 (versão 0 do endereço)", veqr200, 41, kChavePR, QString(), 3.10,
       QStringLiteral("https://qr.pr.exemplo/v0?"), v1PR, QStringLiteral("&cHashQRCode=")},
      {"4.00 com veqr000 fica v1, nVersao=100", veqr000, 41, kChavePR, QString(), 4.00,
       QStringLiteral("https://qr.pr.exemplo/v1?"), v1PR, QStringLiteral("&cHashQRCode=")},
  };
  for (const auto& c : casos) {
    // The configured version is not the final one: with layout 3.10 the text falls back to version
    // 1, and veqr000 under 4.00 is raised to it.
    nfe.Configuracoes().Geral().VersaoQRCode = c.configurada;
    // The code follows the parameters directly, with no separator, and enters only the hash. The
    // address is not hashed.
    const QString hash = Sha1sum(c.parametros + kCSCNFCe);
    // Catches a missing sha1sum here, before it could look like a wrong QR code.
    ASSERT_EQ(40, hash.size());
    EXPECT_EQ(c.base + c.parametros + c.separador + hash, QR(c.cUF, c.chave, c.dest, c.versao)) << c.caso;
  }
  // a v2 text has exactly four bars before its hash
  nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
  EXPECT_EQ(4, QR(41, kChavePR, QString(), 4.00).count(QLatin1Char('|')));
  // neither the code nor the text it is hashed with went to the log
  for (const QString& l : log) EXPECT_FALSE(l.contains(kCSCNFCe)) << l.toStdString();
}

TEST_F(QRCodeNFCe, EnderecoDeConsultaEVersaoDoQRCode) {
  nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
  // The published address, whatever the endpoint table or the version says.
  EXPECT_EQ(QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta"), nfe.GetURLConsultaNFCe(41, taHomologacao, 4.00));
  EXPECT_EQ(QStringLiteral("http://www.fazenda.pr.gov.br/nfce/consulta"), nfe.GetURLConsultaNFCe(41, taHomologacao, 3.10));
  // The rule behind the last two rows of the table above: a layout before 4.00 always takes
  // veqr000, and 4.00 takes at least veqr100.
  EXPECT_EQ(veqr000, TVOZaNFe::AjustarVersaoQRCode(veqr200, ve310));
  EXPECT_EQ(veqr100, TVOZaNFe::AjustarVersaoQRCode(veqr000, ve400));
  EXPECT_EQ(veqr100, TVOZaNFe::AjustarVersaoQRCode(veqr100, ve400));
  EXPECT_EQ(veqr200, TVOZaNFe::AjustarVersaoQRCode(veqr200, ve400));
}

TEST_F(QRCodeNFCe, SemCSCOuIdCSCRecusaSemMostrarOCodigo) {
  nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
  // The fixture's component has both the code and the id, so each half of the test needs a new
  // one. This one has the id but no code.
  TVOZaNFe outro;
  // With the addresses in place, the refusal can only be due to the missing code.
  outro.Configuracoes().WebServices().Params = nfe.Configuracoes().WebServices().Params;
  outro.Configuracoes().Geral().SetIdCSC(QStringLiteral("1"));
  const QString semCSC = MensagemDaFalha([&] {
    outro.GetURLQRCode(41, taHomologacao, kChavePR, QString(), QDateTime::currentDateTime(), 1, 0, kDigest, 4.00);
  });
  EXPECT_TRUE(semCSC.startsWith(QStringLiteral("O QR-Code da NFC-e não pode ser gerado: informe o CSC")))
      << semCSC.toStdString();

  TVOZaNFe semId;
  // The opposite case: a code but no id. No addresses are given either, and the message is still
  // the same.
  semId.Configuracoes().Geral().SetCSC(kCSCNFCe);
  QStringList linhas;
  semId.OnGerarLog = [&](const QString& l, bool&) { linhas << l; };
  const QString m = MensagemDaFalha([&] {
    semId.GetURLQRCode(41, taHomologacao, kChavePR, QString(), QDateTime::currentDateTime(), 1, 0, kDigest, 4.00);
  });
  EXPECT_EQ(semCSC, m);
  // The size is asserted first because the next line reads the first entry, which would be out of
  // range in an empty list. A code is set here, so its absence from log and message means
  // something.
  ASSERT_EQ(1, linhas.size());
  EXPECT_FALSE(linhas[0].contains(kCSCNFCe));
  EXPECT_FALSE(m.contains(kCSCNFCe));
}

// The NFC-e signed on the document's road, its QR group from here, against
// the public schema read by xmllint (no network).
TEST_F(LoteNFe, NFCeAssinadaPassaNoSchemaPublicoComXmllint) {
  // Removed with its files when the test ends, also when an assertion leaves it early.
  QTemporaryDir pasta;
  TConfiguracoesNFe& c = nfe.Configuracoes();
  c.Geral().ModeloDF = moNFCe;
  c.Geral().SetIdCSC(QStringLiteral("000002"));
  c.Geral().SetCSC(kCSCNFCe);
  c.WebServices().Params = {QStringLiteral("[NFCe_PR_H]"),
                            QStringLiteral("URL-QRCode_1.00=http://www.fazenda.pr.gov.br/nfce/qrcode"),
                            QStringLiteral("URL-QRCode_2.00=http://www.fazenda.pr.gov.br/nfce/qrcode"),
                            QStringLiteral("URL-ConsultaNFCe_1.00=http://www.fazenda.pr.gov.br/nfce/consulta"),
                            QStringLiteral("URL-ConsultaNFCe_2.00=http://www.fazenda.pr.gov.br/nfce/consulta")};
  const struct {
    const char* caso;
    TpcnVersaoQrCode qr;
    TpcnTipoEmissao tpEmis;
    // A piece of the QR text that shows which layout was written, which the schema would not tell.
    // In |2|2|2| the values are version, environment and the id 000002 without zeros; off line the
    // day follows the second value, so the mark stops there. The bare & of version 1 can only pass
    // xmllint inside a CDATA section.
    const char* marca;
  } casos[] = {{"v2", veqr200, teNormal, "|2|2|2|"},
               {"v2 fora de linha", veqr200, teOffLine, "|2|2|"},
               {"v1", veqr100, teNormal, "&nVersao=100&tpAmb=2&cDest="}};
  int numero = 0;
  for (const auto& caso : casos) {
    c.Geral().VersaoQRCode = caso.qr;
    // The list is emptied so that each case holds one document; the number keeps rising and also
    // names the XML file.
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova(++numero);
    TNFe& d = n.NFe();
    d.Ide.modelo = 65;
    d.Ide.tpImp = tiNFCe;
    d.Ide.tpEmis = caso.tpEmis;
    if (caso.tpEmis == teOffLine) {
      // Off-line issue is a contingency, so the document also has to state when it began and why.
      d.Ide.dhCont = d.Ide.dEmi;
      d.Ide.xJust = QStringLiteral("Sem comunicação com a SEFAZ no momento da venda");
    }
    // The filled document is a full NF-e. Address, transport and billing are set back to empty
    // groups and only what a counter sale needs is filled in again.
    d.Dest.EnderDest = pcnNFe::TenderDest();
    d.Dest.EnderDest.cPais = 1058;
    d.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    d.Transp = pcnNFe::TTransp();
    d.Transp.modFrete = mfSemFrete;
    d.Cobr = pcnNFe::TCobr();
    // Signing also builds the XML with its QR group, so every change to the document has to be
    // made before this call.
    n.Assinar();
    const QString xml = n.XMLAssinado();
    EXPECT_TRUE(xml.contains(QString::fromLatin1(caso.marca))) << caso.caso;
    const QString arquivo = pasta.filePath(QString::number(numero) + QStringLiteral(".xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
    // Closing writes out what is still buffered; xmllint opens the same file from another process.
    f.close();
    QProcess p;
    // xmllint reports schema errors on its error channel; merging the two lets the failure message
    // below show them.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--noout"), QStringLiteral("--schema"),
                                        PastaSchemas() + QStringLiteral("nfe_v4.00.xsd"), arquivo});
    ASSERT_TRUE(p.waitForStarted());
    // No time limit: a slow schema load must not be taken for a failed validation.
    p.waitForFinished(-1);
    EXPECT_EQ(0, p.exitCode()) << caso.caso << ": " << p.readAll().toStdString();
  }
}

// ---------------------------------------------------------------------------
// FS-DA contingency key

TEST(ChaveContingencia, CamposDaChave) {
  // The key has 36 digits: state 2, emission type 1, buyer 14, total in cents 14, ICMS 1, ST 1,
  // day 2, check digit 1. Row two reads 35, 2, 12345678000195, 00000000016400, 1, 1, 27, 0: its
  // weighted sum is 375, remainder 1, so the digit is 0. With 41 as the state the sum is 367,
  // remainder 4, and the digit is 7.
  const struct {
    const char* caso;
    const char* ufDest;
    TpcnTipoNFe tpNF;
    TpcnTipoEmissao tpEmis;
    const char* dest;
    const char* vNF;
    const char* vICMS;
    const char* vST;
    int dia;
    const char* chave;
  } casos[] = {
      {"comprador no exterior", "EX", tnSaida, teFSDA, "12345678000195", "1.50", "0", "0", 7,
       "995000000000000000000000000015022076"},
      {"saída: município do comprador", "SP", tnSaida, teContingencia, "12345678000195", "164", "18", "5", 27,
       "352123456780001950000000001640011270"},
      {"entrada: município do emitente", "SP", tnEntrada, teContingencia, "12345678000195", "164", "18", "5", 27,
       "412123456780001950000000001640011277"},
      {"teOffLine escreve 0, CPF com zeros", "SP", tnSaida, teOffLine, "12345678909", "164", "18", "5", 27,
       "350000123456789090000000001640011271"},
      {"teNormal escreve 0", "SP", tnSaida, teNormal, "12345678909", "164", "18", "5", 27,
       "350000123456789090000000001640011271"},
      {"teSVCAN escreve 6", "SP", tnSaida, teSVCAN, "12345678000195", "164", "18", "5", 27,
       "356123456780001950000000001640011272"},
  };
  for (const auto& c : casos) {
    TNFe n;
    n.Dest.EnderDest.UF = QString::fromLatin1(c.ufDest);
    // The state is the first two digits of the municipality code: 3550308 gives 35 and 4106902
    // gives 41. The buyer's is used on the way out and the issuer's on the way in; a buyer abroad
    // gives 99.
    n.Dest.EnderDest.cMun = 3550308;
    n.Emit.EnderEmit.cMun = 4106902;
    n.Ide.tpNF = c.tpNF;
    // The digit written is 5 for teFSDA, 2 for teContingencia and 6 for teSVCAN; teNormal and
    // teOffLine both write 0.
    n.Ide.tpEmis = c.tpEmis;
    // A CPF is filled up to 14 digits with zeros on the left. For a buyer abroad the field is all
    // zeros, even though a number is set here.
    n.Dest.CNPJCPF = QString::fromLatin1(c.dest);
    n.Total.ICMSTot.vNF = MoedaTeste(c.vNF);
    // Only whether the two tax amounts are above zero goes into the key: 1 for yes, 2 for no. The
    // amounts 18 and 5 give 11, and two zeros give 22.
    n.Total.ICMSTot.vICMS = MoedaTeste(c.vICMS);
    n.Total.ICMSTot.vST = MoedaTeste(c.vST);
    n.Ide.dEmi = QDateTime(QDate(2018, 6, c.dia), QTime(9, 0));
    EXPECT_EQ(QString::fromLatin1(c.chave), TVOZaNFe::GerarChaveContingencia(n)) << c.caso;
  }
}

TEST(ChaveContingencia, DigitoVerificador) {
  // With 34 zeros in front only the last digit adds to the sum, with weight 2, so each remainder
  // can be worked out by hand: 1 gives 2, and 11 - 2 = 9.
  const QString zeros34(34, QLatin1Char('0'));
  const struct {
    QString chave;
    int digito;
    bool ok;
  } casos[] = {
      {zeros34 + QLatin1Char('0'), 0, true},   // remainder 0
      {zeros34 + QLatin1Char('6'), 0, true},   // 6 x 2 = 12: remainder 1
      {zeros34 + QLatin1Char('1'), 9, true},   // remainder 2
      {zeros34 + QStringLiteral("11"), 9, false},  // 36 digits: the first 35 count, not a key
      {QStringLiteral("12.345"), 0, false},    // too few digits
  };
  for (const auto& c : casos) {
    // Starts at a value no digit can have, which shows that the method writes the digit even when
    // it returns false.
    int d = -1;
    EXPECT_EQ(c.ok, TVOZaNFe::CalcularDigitoContingencia(d, c.chave)) << c.chave.toStdString();
    EXPECT_EQ(c.digito, d) << c.chave.toStdString();
  }
}

TEST(ChaveContingencia, ValorEmCentavosMeioParaOPar) {
  TNFe n;
  // A foreign buyer needs no municipality or document number, so the total and the day are all
  // that has to be set.
  n.Dest.EnderDest.UF = QStringLiteral("EX");
  n.Ide.dEmi = QDateTime(QDate(2018, 6, 7), QTime(9, 0));
  // The raw value has four decimals, so this is exactly 122.5 cents. Rounding halves up would give
  // 123 here, and cutting off would give 123 for the value below; only rounding to the even cent
  // gives both expected results.
  n.Total.ICMSTot.vNF = Currency::FromRaw(12250);  // 1.2250 -> 122 cents
  // The total starts after 2 + 1 + 14 = 17 digits and takes 14.
  EXPECT_EQ(QStringLiteral("00000000000122"), TVOZaNFe::GerarChaveContingencia(n).mid(17, 14));
  n.Total.ICMSTot.vNF = Currency::FromRaw(12350);  // 1.2350 -> 124 cents
  EXPECT_EQ(QStringLiteral("00000000000124"), TVOZaNFe::GerarChaveContingencia(n).mid(17, 14));
}

}  // namespace
