// The NFC-e security-code administration against the loopback authority:
// the three requests byte for byte (the code list has no public schema),
// the answer's codes, and that no file, log line or error text ever holds
// a code or the raw answer, whatever the save flags.
#include "dfe/nfe/VOZaNFeAdministrarCSC.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/testdata/ServicosNFeTeste.h"
#include "voza/base/Exception.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::TlsAnswer;

// Drives the CSC service through a real component and a local TLS server that plays back queued
// answers. The fixture turns the save flags on and points the folders into one temporary
// directory, so a file written by mistake would be found there. The two codes below are
// distinctive markers: the tests first check that they reach the caller, then that they appear in
// no file, log line or error text.
const QString kCodigo1 = QStringLiteral("SEGREDO1A2B3C4D5");
const QString kCodigo2 = QStringLiteral("SEGREDO9Z8Y7X6W5");

// Builds an answer with the given status. The indOp is 1 whatever operation was asked, so the
// tests do not depend on it. The status is filled in before dados is appended, so a percent sign
// in dados is not taken for a placeholder.
QString RetAdm(int cStat, const QString& dados) {
  return QStringLiteral("<retAdmCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                        "<indOp>1</indOp><cStat>%1</cStat><xMotivo>CSC consultado</xMotivo>")
             .arg(cStat) +
         dados + QStringLiteral("</retAdmCscNFCe>");
}

QString DoisCodigos() {
  return RetAdm(150, QStringLiteral("<dadosCsc><idCsc>1</idCsc><codigoCsc>") + kCodigo1 +
                         QStringLiteral("</codigoCsc></dadosCsc><dadosCsc><idCsc>2</idCsc><codigoCsc>") + kCodigo2 +
                         QStringLiteral("</codigoCsc></dadosCsc>"));
}

class AdministrarCSC : public ::testing::Test {
 protected:
  // The paths are set as well as the flags: a save outside pasta would escape the file check.
  void SetUp() override {
    autoridade.Preparar(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvos")));
    c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("evento"));
    c.Arquivos().PathInu = pasta.filePath(QStringLiteral("inu"));
    c.Arquivos().Salvar = true;
    c.Arquivos().SalvarEvento = true;
    c.Geral().Salvar = true;
    c.WebServices().Salvar = true;
    // The lambda captures the fixture, so log lines from the whole test gather in one list.
    nfe.OnGerarLog = [this](const QString& l, bool&) { log << l; };
  }
  // Walks the subfolders too, since a saved file would land in salvos, nfe, evento or inu and not
  // in the root.
  QStringList TodosOsArquivos() const {
    QStringList a;
    QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) a << it.next();
    return a;
  }

  // Members are destroyed in reverse order, so nfe goes before the server and the folder its
  // settings point to.
  QTemporaryDir pasta;
  AutoridadeNFeTeste autoridade;
  TVOZaNFe nfe;
  QStringList log;
};

// The same id and code are passed for the three operations, yet only the revocation may write
// dadosCsc. Its id 2 is expected with six digits, as 000002.
TEST_F(AdministrarCSC, ConsultaNovoERevogacaoComoOTextoEsperado) {
  const QString ns = QStringLiteral("<admCscNFCe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><tpAmb>2"
                                    "</tpAmb>");
  const struct {
    TpcnIndOperacao op;
    QString esperado;
  } casos[] = {
      {ioConsultaCSC, ns + QStringLiteral("<indOp>1</indOp><raizCNPJ>12345678</raizCNPJ></admCscNFCe>")},
      {ioNovoCSC, ns + QStringLiteral("<indOp>2</indOp><raizCNPJ>12345678</raizCNPJ></admCscNFCe>")},
      {ioRevogaCSC, ns + QStringLiteral("<indOp>3</indOp><raizCNPJ>12345678</raizCNPJ><dadosCsc><idCsc>000002</idCsc>"
                                        "<codigoCsc>") +
                        kCodigo2 + QStringLiteral("</codigoCsc></dadosCsc></admCscNFCe>")},
  };
  for (const auto& c : casos) {
    // An answer is queued before its request is made, so the two stay paired through the loop.
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(DoisCodigos(), QStringLiteral("cscNFCeResult"))));
    EXPECT_TRUE(nfe.AdministrarCSC(QStringLiteral("12345678"), c.op, 2, kCodigo2));
    const testsupport::TlsRequest& r = autoridade.Servidor.Requests().back();
    EXPECT_EQ(c.esperado, MensagemDoPedido(r));
    EXPECT_EQ(QByteArray("/ws/AdministrarCSCNFCe"), r.target);
    EXPECT_TRUE(r.Header("Content-Type").endsWith("/wsdl/CscNFCe/admCscNFCe\""));
  }
  // Three answers of two codes each were read, and the count is still 2: each request starts from
  // a fresh answer object.
  const TRetAdmCSCNFCe& ret = nfe.WebServices().AdministrarCSCNFCe().retAdmCSCNFCe();
  ASSERT_EQ(2, ret.dadosCsc.Count());
  EXPECT_EQ(1, ret.dadosCsc[0].idCsc);
  EXPECT_EQ(kCodigo1, ret.dadosCsc[0].codigoCsc);
  EXPECT_EQ(kCodigo2, ret.dadosCsc[1].codigoCsc);

  // 152 without codes: one empty item, true; 149 and 154: refused.
  autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(RetAdm(152, QString()))));
  EXPECT_TRUE(nfe.AdministrarCSC(QStringLiteral("12345678"), ioConsultaCSC, 0, QString()));
  ASSERT_EQ(1, nfe.WebServices().AdministrarCSCNFCe().retAdmCSCNFCe().dadosCsc.Count());
  EXPECT_EQ(0, nfe.WebServices().AdministrarCSCNFCe().retAdmCSCNFCe().dadosCsc[0].idCsc);
  // The neighbours of the accepted range. Executar is called directly because it reports a refusal
  // as false, where AdministrarCSC raises.
  for (int cStat : {149, 154}) {
    autoridade.Servidor.AddAnswer(TlsAnswer::Soap(RespostaSoapNFe(RetAdm(cStat, QString()))));
    EXPECT_FALSE(nfe.WebServices().AdministrarCSCNFCe().Executar()) << cStat;
  }
}

TEST_F(AdministrarCSC, NenhumCodigoEmArquivoLogOuErro) {
  QStringList erros;
  // In order: a good answer, an empty one, a good body under HTTP 500, and an envelope whose
  // unknown element holds a code. The first is expected to return and the other three to raise.
  const TlsAnswer respostas[] = {
      TlsAnswer::Soap(RespostaSoapNFe(DoisCodigos())),
      TlsAnswer::Soap(QByteArray()),
      TlsAnswer::Soap(RespostaSoapNFe(DoisCodigos()), 500),
      TlsAnswer::Soap(("<soap:Envelope><soap:Body><outro>" + kCodigo1 + "</outro></soap:Body></soap:Envelope>").toUtf8()),
  };
  for (const TlsAnswer& a : respostas) {
    autoridade.Servidor.AddAnswer(a);
    try {
      // A revocation is used because it carries a code in the request, so both directions are
      // covered.
      nfe.AdministrarCSC(QStringLiteral("12345678"), ioRevogaCSC, 1, kCodigo1);
    } catch (const std::exception& e) {
      erros << MensagemDe(e);
    }
  }
  EXPECT_EQ(4u, autoridade.Servidor.Requests().size());
  EXPECT_EQ(3, erros.size());
  EXPECT_TRUE(erros.join(QString()).contains(QStringLiteral("Erro ao obter resposta do webservice.")));
  EXPECT_TRUE(TodosOsArquivos().isEmpty()) << TodosOsArquivos().join(QLatin1Char(' ')).toStdString();
  const QString tudo = log.join(QLatin1Char('\n')) + erros.join(QLatin1Char('\n'));
  // Without this line an empty log would let the search below pass without proving anything.
  EXPECT_FALSE(log.isEmpty());
  // The element and envelope names are searched too, so raw XML is caught even where the code
  // itself was cut out.
  for (const QString& segredo : {kCodigo1, kCodigo2, QStringLiteral("codigoCsc"), QStringLiteral("soap:Envelope")})
    EXPECT_FALSE(tudo.contains(segredo)) << segredo.toStdString() << "\n" << tudo.toStdString();
}

}  // namespace
