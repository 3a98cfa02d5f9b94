// Number voiding, the taxpayer registry query and the generic envelope
// sender against the loopback authority: the requests the server gets
// (checked by xmllint against the published schemas), the processed
// voiding saved, and the refusals that send nothing.
#include "dfe/nfe/VOZaNFeConsultaCadastro.h"
#include "dfe/nfe/VOZaNFeEnvioWebService.h"
#include "dfe/nfe/VOZaNFeInutilizacao.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "testsupport/XmlSec.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::TlsAnswer;

// Runs number voiding, registry queries and the generic sender against a local TLS server that
// plays the authority, and checks both ends: what the component read from the answer and what the
// server received. The fixture ties a component to that server, sends saved files to a temporary
// folder and restores the shared time zone settings afterwards. An answer is queued with AddAnswer
// before each call that is expected to reach the server; calls that must be refused queue none and
// are followed by a check on the request count. The voiding tests share the identifier and
// justification below.
const QString kId = QStringLiteral("ID35191234567800019555001000000010000000012");
const QString kJust = QStringLiteral("Numeracao pulada por falha do sistema");

// A file that cannot be opened gives an empty text, so a missing file shows up as a failed
// comparison.
QString Ler(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Only status and reason vary. The range stays at 10 to 12 whatever was asked, even for the test
// that voids 20 to 22; that does no harm because TratarResposta copies none of the range fields.
TlsAnswer RetInut(int cStat, const QString& xMotivo) {
  return TlsAnswer::Soap(RespostaSoapNFe(
      QStringLiteral("<retInutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb>"
                     "<verAplic>SP_NFE_PL009_V4</verAplic><cStat>%1</cStat><xMotivo>%2</xMotivo><cUF>35</cUF><ano>19</ano>"
                     "<CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10</nNFIni><nNFFin>12</nNFFin>"
                     "<dhRecbto>2019-05-10T10:00:00-03:00</dhRecbto><nProt>135190000000123</nProt></infInut></retInutNFe>")
          .arg(cStat)
          .arg(xMotivo)));
}

// The endpoints at the schemas' versions of these services.
void VersoesDosSchemas(TVOZaNFe& nfe) {
  // Only the key before the equals sign changes, so each address stays as it was:
  // "NfeConsultaCadastro_4.00=" followed by an address becomes "NfeConsultaCadastro_2.00="
  // followed by the same address.
  QStringList& p = nfe.Configuracoes().WebServices().Params;
  p.replaceInStrings(QStringLiteral("NfeConsultaCadastro_4.00="), QStringLiteral("NfeConsultaCadastro_2.00="));
  p.replaceInStrings(QStringLiteral("NFeDistribuicaoDFe_1.00="), QStringLiteral("NFeDistribuicaoDFe_1.01="));
  // The edit above touches plain text lines; the component has to read them again to work from the
  // new keys.
  nfe.LerParamsIni();
}

// Members are destroyed in reverse order, so nfe goes before the server it talks to and the folder
// it writes to. Keep it declared after both.
class OutrosServicosNFe : public ::testing::Test {
 protected:
  void SetUp() override {
    // The time zone object is shared by the whole process and NotaFiscal::Gerar assigns to it. The
    // copy is taken before anything else so that TearDown restores the state from before this
    // test.
    antes_.Assign(ObterTimeZoneConf());
    autoridade.Preparar(nfe);
    // Comes after Preparar, because replacing keys in a list that does not hold them yet would
    // change nothing.
    VersoesDosSchemas(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    // Two separate folders let a test tell the general copies from those of the voiding folder.
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    c.Arquivos().PathInu = pasta.filePath(QStringLiteral("inu"));
    nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
  }
  void TearDown() override { ObterTimeZoneConf().Assign(antes_); }

  std::vector<testsupport::TlsRequest> Pedidos() const { return autoridade.Servidor.Requests(); }
  // Sorted by name, so whole lists can be compared. A folder that was never created gives an empty
  // list, which is how a test can show that nothing was saved.
  QStringList Arquivos(const QString& sub) const {
    return QDir(pasta.filePath(sub)).entryList(QDir::Files, QDir::Name);
  }

  QTemporaryDir pasta;
  AutoridadeNFeTeste autoridade;
  TVOZaNFe nfe;
  QStringList log;

 private:
  TTimeZoneConf antes_;
};

// ---------------------------------------------------------------------------
// Voiding

TEST_F(OutrosServicosNFe, InutilizacaoHomologadaGravaOProcessado) {
  TConfiguracoesNFe& c = nfe.Configuracoes();
  // The two switches cover different files: Arquivos.Salvar writes the processed document,
  // Geral.Salvar the request and the answer.
  c.Arquivos().Salvar = true;
  c.Geral().Salvar = true;
  // A year of four or two digits has to give the same identifier and the same two-digit year in
  // the message. Both rounds use the same file names, so the folder still holds three files at the
  // end.
  for (int ano : {2019, 19}) {
    autoridade.Servidor.AddAnswer(RetInut(102, QStringLiteral("Inutilização de número homologado")));
    // The CNPJ goes in with punctuation and the justification with outer spaces; the message below
    // must have neither.
    EXPECT_TRUE(nfe.Inutilizar(QStringLiteral("12.345.678/0001-95"), QStringLiteral("  ") + kJust + QStringLiteral(" "),
                               ano, 1, 10, 12));
    TNFeInutilizacao& inu = nfe.WebServices().Inutilizacao();
    EXPECT_EQ(kId, inu.ID);
    EXPECT_EQ(102, inu.cStat);
    EXPECT_EQ(QStringLiteral("135190000000123"), inu.Protocolo);
    EXPECT_EQ(kJust, inu.Justificativa());
    const QString msg = MensagemDoPedido(Pedidos().back());
    EXPECT_TRUE(msg.startsWith(QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                              "<infInut Id=\"") +
                               kId + QStringLiteral("\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF><ano>19</ano>"
                                                    "<CNPJ>12345678000195</CNPJ><mod>55</mod><serie>1</serie><nNFIni>10"
                                                    "</nNFIni><nNFFin>12</nNFFin><xJust>") +
                               kJust + QStringLiteral("</xJust></infInut><Signature")))
        << msg.toStdString();
    EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("inutNFe_v4.00.xsd")));
    QString saida;
    // The schema check looks at structure alone and would accept a wrong digest, so the signature
    // is verified on its own.
    EXPECT_TRUE(testsupport::XmlSecVerifica(msg, QStringLiteral("http://www.portalfiscal.inf.br/nfe:infInut"), &saida))
        << saida.toStdString();
    EXPECT_EQ(QByteArray("/ws/NfeInutilizacao"), Pedidos().back().target);
    // SOAP 1.2 carries the action inside the Content-Type header, hence the closing quote in the
    // expected ending.
    EXPECT_TRUE(Pedidos().back().Header("Content-Type").endsWith("/NFeInutilizacao4/nfeInutilizacaoNF\""));

    // Dropping the letters "ID" leaves state 35, year 19, the 14 digits of the CNPJ, model 55,
    // series 001 and the numbers 000000010 and 000000012: 2+2+14+2+3+9+9 = 41 digits.
    const QString nome = kId.mid(2) + QStringLiteral("-procInutNFe.xml");
    EXPECT_EQ(41, kId.mid(2).size());
    // Both sides are normalised because a doubled or different separator would fail the comparison
    // although the file is the same.
    EXPECT_EQ(QDir::cleanPath(inu.NomeArquivo), QDir::cleanPath(pasta.filePath(QStringLiteral("inu/")) + nome));
    const QString salvo = Ler(inu.NomeArquivo);
    EXPECT_EQ(inu.XML_ProcInutNFe, salvo);
    EXPECT_TRUE(salvo.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
                                                 "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe ")));
    EXPECT_EQ(QString(), ErrosXmllint(salvo, QStringLiteral("procInutNFe_v4.00.xsd")));
  }
  // The signed request in the general folder and in the voiding folder.
  const QString ped = kId.mid(2) + QStringLiteral("-ped-inu.xml");
  EXPECT_TRUE(Arquivos(QStringLiteral("salvos")).contains(ped));
  // The whole list is compared, not just membership, so an extra file in the voiding folder fails
  // the test too.
  EXPECT_EQ((QStringList{kId.mid(2) + QStringLiteral("-inu.xml"), ped, kId.mid(2) + QStringLiteral("-procInutNFe.xml")}),
            Arquivos(QStringLiteral("inu")));
  const QString inu = pasta.filePath(QStringLiteral("inu/")) + kId.mid(2);
  // Checking the saved files against the schemas shows that they hold the bare messages, without
  // the SOAP envelope around them.
  EXPECT_EQ(QString(), ErrosXmllint(Ler(inu + QStringLiteral("-ped-inu.xml")), QStringLiteral("inutNFe_v4.00.xsd")));
  EXPECT_EQ(QString(), ErrosXmllint(Ler(inu + QStringLiteral("-inu.xml")), QStringLiteral("retInutNFe_v4.00.xsd")));
}

TEST_F(OutrosServicosNFe, Inutilizacao563EFalsaMasGravaOProcessado) {
  // Geral.Salvar is not turned on here, so the processed document is the one file expected in the
  // voiding folder.
  nfe.Configuracoes().Arquivos().Salvar = true;
  autoridade.Servidor.AddAnswer(RetInut(563, QStringLiteral("Rejeição: Já existe pedido de inutilização com a mesma faixa")));
  TNFeInutilizacao& inu = nfe.WebServices().Inutilizacao();
  // The fields are filled by hand and Executar is called directly, because its false result is
  // what is being tested; Inutilizar would raise the reason instead.
  inu.CNPJ = QStringLiteral("12345678000195");
  inu.Modelo = 55;
  inu.Serie = 1;
  inu.Ano = 19;
  inu.NumeroInicial = 10;
  inu.NumeroFinal = 12;
  inu.SetJustificativa(kJust);
  EXPECT_FALSE(inu.Executar());
  EXPECT_EQ(QStringLiteral("Rejeição: Já existe pedido de inutilização com a mesma faixa"), inu.Msg);
  EXPECT_FALSE(inu.XML_ProcInutNFe.isEmpty());
  EXPECT_EQ(inu.XML_ProcInutNFe, Ler(inu.NomeArquivo));

  // Any other status: nothing processed; the component raises the reason.
  autoridade.Servidor.AddAnswer(RetInut(241, QStringLiteral("Rejeição: Um número da faixa já foi utilizado")));
  EXPECT_EQ(QStringLiteral("Rejeição: Um número da faixa já foi utilizado"),
            MensagemDaFalha([&] { nfe.Inutilizar(QStringLiteral("12345678000195"), kJust, 19, 1, 20, 22); }));
  // The reference still names the service object that Inutilizar used, so this shows that the
  // document of the 563 answer did not survive the next request.
  EXPECT_TRUE(inu.XML_ProcInutNFe.isEmpty());
  // The file left by the 563 answer is still the only one; 241 added none.
  EXPECT_EQ(1, Arquivos(QStringLiteral("inu")).size());
}

TEST_F(OutrosServicosNFe, InutilizacaoRecusadaSemEnvio) {
  // Each row breaks one rule and keeps the rest valid, so the message tells which check refused
  // it. The last two rows use a justification of 26 characters, well above the 15 needed, to get
  // past that check and reach the model and the CNPJ.
  const struct {
    const char* cnpj;
    const char* justificativa;
    int modelo;
    const char* mensagem;
  } casos[] = {
      {"12.345.678/0001-95", "  curta demais  ", 55,
       "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no minimo 15 caracteres"},
      {"12.345.678/0001-95", "   ", 55, "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
      {"12.345.678/0001-95", "Numeracao pulada por falha", 59, "Modelo Inválido: 59"},
      {"123", "Numeracao pulada por falha", 55, "CNPJ: 123, inválido."},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(QString::fromUtf8(c.mensagem), MensagemDaFalha([&] {
                nfe.WebServices().Inutiliza(QString::fromUtf8(c.cnpj), QString::fromUtf8(c.justificativa), 19,
                                            c.modelo, 1, 10, 12);
              }));
  }
  // Checked once after the loop: none of the four cases may have reached the server.
  EXPECT_TRUE(Pedidos().empty());
}

// A range from 12 down to 10 is neither swapped nor refused before sending; the answer is left to
// the authority.
TEST_F(OutrosServicosNFe, FaixaInvertidaVaiAssimMesmo) {
  autoridade.Servidor.AddAnswer(RetInut(102, QStringLiteral("Inutilização de número homologado")));
  nfe.WebServices().Inutiliza(QStringLiteral("123.456.789-09"), kJust, 19, 55, 1, 12, 10);  // an 11-digit CPF is checked as a CPF
  // An assertion that stops the test, since the next line indexes the first request and would read
  // past an empty list.
  ASSERT_EQ(1u, Pedidos().size());
  EXPECT_TRUE(MensagemDoPedido(Pedidos()[0]).contains(QStringLiteral("<nNFIni>12</nNFIni><nNFFin>10</nNFFin>")));
}

// ---------------------------------------------------------------------------
// Registry

TEST_F(OutrosServicosNFe, ConsultaCadastroEnviaOUltimoIdentificador) {
  TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
  // The CNPJ below has 13 digits and the CPF 10, as when a leading zero is lost. The checks
  // further down expect them padded, so 2345678000195 is read as 02345678000195.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(QStringLiteral(
      "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><verAplic>SP_CAD</verAplic>"
      "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>SP</UF><IE>110042490114</IE>"
      "<dhCons>2019-05-10T10:00:00-03:00</dhCons><cUF>35</cUF><infCad><IE>110042490114</IE><CNPJ>2345678000195</CNPJ>"
      "<UF>SP</UF><cSit>1</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>Loja &amp; Cia</xNome>"
      "<CNAE>4711302</CNAE><dIniAtiv>2001-02-03</dIniAtiv><ender><xLgr>Rua A</xLgr><nro>10</nro><cMun>3550308</cMun>"
      "<xMun>São Paulo</xMun><CEP>1001000</CEP></ender></infCad><infCad><IE>110042490115</IE><CPF>1234567890</CPF>"
      "<UF>SP</UF><cSit>0</cSit></infCad></infCons></retConsCad>"))));
  cad.SetCNPJ(QStringLiteral("12.345.678/0001-95"));
  cad.SetIE(QStringLiteral("110042490114"));
  // Setting the IE has dropped the CNPJ given just before: a query carries a single identifier,
  // the last one set.
  EXPECT_TRUE(cad.CNPJ().isEmpty());
  EXPECT_TRUE(cad.Executar());
  EXPECT_EQ(QStringLiteral("SP"), cad.UF);  // empty: the configured state
  const QString msg = MensagemDoPedido(Pedidos().back());
  EXPECT_EQ(QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD"
                           "</xServ><UF>SP</UF><IE>110042490114</IE></infCons></ConsCad>"),
            msg);
  EXPECT_EQ(QString(), ErrosXmllint(msg, QStringLiteral("consCad_v2.00.xsd")));
  EXPECT_TRUE(Pedidos().back().Header("Content-Type").endsWith("/CadConsultaCadastro4/consultaCadastro\""));
  // Stops the test if the count is wrong, because the items are indexed right after.
  ASSERT_EQ(2, cad.RetConsCad().InfCad.Count());
  const TInfCadCollectionItem& i = cad.RetConsCad().InfCad[0];
  EXPECT_EQ(QStringLiteral("02345678000195"), i.CNPJ);
  // The entity in the answer must come out as a plain ampersand.
  EXPECT_EQ(QStringLiteral("Loja & Cia"), i.xNome);
  EXPECT_EQ(QStringLiteral("São Paulo"), i.xMun);
  EXPECT_EQ(3550308, i.cMun);
  EXPECT_EQ(4711302, i.CNAE);
  EXPECT_EQ(QDate(2001, 2, 3), i.dIniAtiv.date());
  EXPECT_EQ(QStringLiteral("01234567890"), cad.RetConsCad().InfCad[1].CPF);

  // IE then CPF: the CPF goes, as CPF; 112 without registrations gives one empty item.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(QStringLiteral(
      "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><verAplic>SP_CAD</verAplic>"
      "<cStat>112</cStat><xMotivo>Consulta cadastro com mais de uma ocorrência</xMotivo><UF>SP</UF>"
      "<dhCons>2019-05-10T10:00:00-03:00</dhCons><cUF>35</cUF></infCons></retConsCad>"))));
  cad.SetCPF(QStringLiteral("123.456.789-09"));
  EXPECT_TRUE(cad.Executar());
  // The CPF directly after the state shows that the IE of the first query is gone from this
  // message.
  EXPECT_TRUE(MensagemDoPedido(Pedidos().back()).contains(QStringLiteral("<UF>SP</UF><CPF>12345678909</CPF></infCons>")));
  EXPECT_EQ(QString(), ErrosXmllint(MensagemDoPedido(Pedidos().back()), QStringLiteral("consCad_v2.00.xsd")));
  EXPECT_EQ(1, cad.RetConsCad().InfCad.Count());
  EXPECT_TRUE(cad.RetConsCad().InfCad[0].IE.isEmpty());
}

TEST_F(OutrosServicosNFe, ConsultaCadastroDeMatoGrossoComEnvelopeProprio) {
  QStringList& p = nfe.Configuracoes().WebServices().Params;
  // Gives this state an address of its own on the local server; LerParamsIni has to follow, as
  // after any edit of these lines.
  p << QStringLiteral("[NFe_MT_H]")
    << QStringLiteral("NfeConsultaCadastro_4.00=") + autoridade.Servidor.Url(QStringLiteral("/ws/mt"));
  nfe.LerParamsIni();
  const QString resposta = QStringLiteral(
      "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons><verAplic>MT</verAplic>"
      "<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>MT</UF><cUF>51</cUF><infCad><IE>"
      "131234567</IE><UF>MT</UF><cSit>1</cSit></infCad></infCons></retConsCad>");
  TNFeConsultaCadastro& cad = nfe.WebServices().ConsultaCadastro();
  // Lower case still finds the section added above, and the message repeats the state as typed.
  cad.UF = QStringLiteral("mt");
  cad.SetIE(QStringLiteral("131234567"));
  // This answer is wrapped in a different result element from the default one, and it has to be
  // unwrapped just the same.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(resposta, QStringLiteral("consultaCadastro4Result"))));
  EXPECT_TRUE(cad.Executar());
  const QString corpo = QString::fromUtf8(Pedidos().back().body);
  // Here an outer consultaCadastro element carries the namespace and nfeDadosMsg has none. In the
  // default envelope nfeDadosMsg carries it itself, which is what the last check of this test
  // looks for.
  EXPECT_TRUE(corpo.contains(QStringLiteral("<consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                            "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad xmlns=\"http://www.portalfiscal.inf.br/"
                                            "nfe\" versao=\"2.00\"><infCons><xServ>CONS-CAD</xServ><UF>mt</UF>")))
      << corpo.toStdString();
  EXPECT_EQ(QStringLiteral("131234567"), cad.RetConsCad().InfCad[0].IE);
  // The next state has the default envelope again.
  cad.UF = QStringLiteral("SP");
  // The same service object is used again, so an envelope choice left over from the previous state
  // would show up here.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(resposta)));
  EXPECT_TRUE(cad.Executar());
  EXPECT_TRUE(Pedidos().back().body.contains("<nfeDadosMsg xmlns=")) << Pedidos().back().body.toStdString();
}

// ---------------------------------------------------------------------------
// Generic sender

TEST_F(OutrosServicosNFe, EnvioGenericoTomaAVersaoDaMensagem) {
  nfe.Configuracoes().Geral().VersaoDF = ve310;  // a SOAP header, with versaoDados
  TNFeEnvioWebService& env = nfe.WebServices().EnvioWebService();
  const QString acao = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF");
  env.XMLEnvio = QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                                "</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>");
  env.URLEnvio = autoridade.Servidor.Url(QStringLiteral("/ws/qualquer"));
  env.SoapActionEnvio = acao;
  const QString corpo = QStringLiteral("<nfeResultMsg xmlns=\"x\"><retConsStatServ versao=\"4.00\"><cStat>107</cStat>"
                                       "</retConsStatServ></nfeResultMsg>");
  // The body tags differ from each other in case and from the envelope in prefix. The body must
  // still be found, and its content returned character for character.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(
      ("<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:soap=\"s\"><SOAP:BODY>" + corpo +
       "</soap:body></env:Envelope>")
          .toUtf8()));
  EXPECT_TRUE(env.Executar());
  EXPECT_EQ(corpo, env.RetWS);
  // 4.00 comes from the message, although 3.10 is configured. The header checked below must repeat
  // it as well.
  EXPECT_EQ(QStringLiteral("4.00"), env.Versao());
  const testsupport::TlsRequest& r = Pedidos().back();
  EXPECT_EQ(QByteArray("/ws/qualquer"), r.target);
  const QString corpoPedido = QString::fromUtf8(r.body);
  // The namespace is the action without its last segment, and the same one has to appear on the
  // data element.
  EXPECT_TRUE(corpoPedido.contains(QStringLiteral("<nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                                  "NFeStatusServico4\"><cUF>35</cUF><versaoDados>4.00</versaoDados>")))
      << corpoPedido.toStdString();
  EXPECT_TRUE(corpoPedido.contains(
      QStringLiteral("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">") + env.XMLEnvio));
  EXPECT_TRUE(r.Header("Content-Type").contains(acao.toUtf8()));
  EXPECT_EQ(stEnvioWebService, env.Status());
  EXPECT_TRUE(Arquivos(QStringLiteral("salvos")).isEmpty());

  // With 4.00 configured: no header.
  nfe.Configuracoes().Geral().VersaoDF = ve400;
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(QStringLiteral("<retConsStatServ/>"))));
  EXPECT_TRUE(env.Executar());
  // The search text leaves out the prefix, so a header under any prefix would be noticed.
  EXPECT_FALSE(Pedidos().back().body.contains(":Header>"));

  // No soap:Body in the answer.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap("<html>erro</html>"));
  EXPECT_TRUE(MensagemDaFalha([&] { env.Executar(); }).contains(QStringLiteral("Erro ao obter resposta do webservice.")));

  // Only https, and an action is needed.
  const auto antes = Pedidos().size();
  env.URLEnvio = QStringLiteral("http://localhost:1/ws");
  EXPECT_FALSE(MensagemDaFalha([&] { env.Executar(); }).isEmpty());
  // A valid address is put back first, so that the missing action is the only reason left for the
  // refusal.
  env.URLEnvio = autoridade.Servidor.Url(QStringLiteral("/ws/qualquer"));
  env.SoapActionEnvio.clear();
  EXPECT_EQ(QStringLiteral("Servico não definido para: TNFeEnvioWebService"), MensagemDaFalha([&] { env.Executar(); }));
  EXPECT_EQ(antes, Pedidos().size());
  // Without a slash there is no segment to remove, and the action is returned whole.
  EXPECT_EQ(QStringLiteral("urn:acao"), TNFeEnvioWebService::NamespaceDaAcao(QStringLiteral("urn:acao")));
}

}  // namespace
