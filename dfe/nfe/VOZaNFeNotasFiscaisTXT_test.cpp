// The TXT layout of the document object and of the batch: the text, the
// XML generated alongside it, the files and their default names.
#include "dfe/nfe/VOZaNFeNotasFiscais.h"

#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/Golden.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class TXTDaNota : public ::testing::Test {
 protected:
  void SetUp() override {
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.WebServices().TimeZoneConf.SetModoDeteccao(tzPCN);
    c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("docs")));
    c.Arquivos().PathNFe = pasta.filePath(QStringLiteral("nfe"));
    c.Arquivos().Salvar = false;
    c.Geral().RetirarAcentos = false;
  }

  NotaFiscal& Nova(double versao = 4.0) {
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    n.NFe().infNFe.SetVersao(versao);
    return n;
  }

  FusoPorUFNoTeste fuso_;
  QTemporaryDir pasta;
  TVOZaNFe nfe;
};

TEST_F(TXTDaNota, GerarTXTDaOTextoEOMesmoXML) {
  NotaFiscal& n = Nova();
  const QString xml = n.GerarXML();
  const QString alertas = n.Alertas();
  ASSERT_TRUE(alertas.isEmpty()) << alertas.toStdString();

  const QString txt = n.GerarTXT();
  EXPECT_TRUE(txt.startsWith(QStringLiteral("A|4.00|NFe") + n.NumID() + kCRLF)) << txt.left(200).toStdString();
  EXPECT_TRUE(txt.contains(kCRLF + QStringLiteral("H|1|Botijão retornável") + kCRLF));
  EXPECT_TRUE(txt.endsWith(kCRLF));
  EXPECT_BYTES_EQ(xml.toUtf8(), n.XMLOriginal().toUtf8());
  EXPECT_EQ(alertas, n.Alertas());

  // The plain XML afterwards is the same text again, and leaves no TXT mode behind.
  EXPECT_BYTES_EQ(xml.toUtf8(), n.GerarXML().toUtf8());
  EXPECT_TRUE(n.NFeW().Gerador.ArquivoFormatoTXT.isEmpty());
}

// The TXT made first, with another zone left in the shared setting, dates
// the note with the configured zone, as its XML does.
TEST_F(TXTDaNota, TXTDataComOFusoDaConfiguracao) {
  TTimeZoneConf outro;
  outro.SetModoDeteccao(tzManual);
  outro.SetTimeZoneStr(QStringLiteral("+05:00"));
  ObterTimeZoneConf().Assign(outro);
  NotaFiscal& n = Nova();
  const QString txt = n.GerarTXT();
  EXPECT_TRUE(txt.contains(QStringLiteral("|2018-06-10T10:00:00-03:00|"))) << txt.left(300).toStdString();
  EXPECT_FALSE(txt.contains(QStringLiteral("+05:00")));
  EXPECT_TRUE(n.XMLOriginal().contains(QStringLiteral("<dhEmi>2018-06-10T10:00:00-03:00</dhEmi>")));
}

TEST_F(TXTDaNota, GravarTXTPeloNomeDoXML) {
  NotaFiscal& n = Nova();
  n.GerarXML();
  const QString pastaNFe = nfe.Configuracoes().Arquivos().GetPathNFe(QDateTime(), QString(), 55);

  // Default names: the key followed by "-nfe.txt" in the folder of the XML.
  ASSERT_TRUE(n.GravarTXT());
  EXPECT_EQ(QDir::cleanPath(pastaNFe + QLatin1Char('/') + n.NumID() + QStringLiteral("-nfe.xml")),
            QDir::cleanPath(n.NomeArq));
  const QString arquivo = QFileInfo(n.NomeArq).path() + QLatin1Char('/') + n.NumID() + QStringLiteral("-nfe.txt");
  const QByteArray gravado = Conteudo(arquivo);
  EXPECT_TRUE(gravado.startsWith("A|4.00|NFe")) << testsupport::Escaped(gravado.left(60));
  EXPECT_BYTES_EQ(n.NFeW().Gerador.ArquivoFormatoTXT.toUtf8(), gravado);

  // A name of the caller's keeps its folder; only the extension becomes ".txt".
  const QString outra = pasta.filePath(QStringLiteral("outra"));
  ASSERT_TRUE(n.GravarTXT(QStringLiteral("nota.xml"), outra));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/nota.txt")));
  ASSERT_TRUE(n.GravarTXT(outra + QStringLiteral("/sem-extensao")));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/sem-extensao.txt")));
}

TEST_F(TXTDaNota, LoteGravaUmArquivoComCabecalho) {
  // An empty batch writes nothing; the default folder is made when missing.
  EXPECT_FALSE(nfe.NotasFiscais().GravarTXT());
  const QString padrao = pasta.filePath(QStringLiteral("docs/NFe.TXT"));
  EXPECT_FALSE(QFile::exists(padrao));

  Nova();
  NotaFiscal& segunda = Nova(3.1);
  segunda.NFe().Ide.nNF = 605;
  ASSERT_TRUE(nfe.NotasFiscais().GravarTXT());
  const QByteArray gravado = Conteudo(padrao);
  EXPECT_TRUE(gravado.startsWith("NOTA FISCAL|2\r\nA|4.00|NFe")) << testsupport::Escaped(gravado.left(60));
  const QString esperado = QStringLiteral("NOTA FISCAL|2") + kCRLF + nfe.NotasFiscais()[0].GerarTXT() + kCRLF +
                           nfe.NotasFiscais()[1].GerarTXT() + kCRLF;
  EXPECT_BYTES_EQ(TextoParaAnsi(esperado), gravado);
  // Neither layout version adds a header of its own.
  EXPECT_EQ(1, esperado.count(QStringLiteral("NOTA FISCAL|")));
  EXPECT_TRUE(esperado.contains(QStringLiteral("\r\nA|3.10|NFe")));

  // A target of the caller's.
  const QString alvo = pasta.filePath(QStringLiteral("lote.txt"));
  ASSERT_TRUE(nfe.NotasFiscais().GravarTXT(alvo));
  EXPECT_EQ(gravado, Conteudo(alvo));
}


// A text holding the separator would shift its record's fields: the TXT
// pass alerts naming the field and gives no TXT, no file is written, and
// the XML is the same text as without it.
TEST_F(TXTDaNota, SeparadorNoCampoRecusaOTXT) {
  const struct {
    const char* campo;
    std::function<void(TNFe&)> preencher;
  } casos[] = {
      {"xProd", [](TNFe& n) { n.Det[0].Prod.xProd = QStringLiteral("CAIXA|12"); }},
      {"infCpl", [](TNFe& n) { n.InfAdic.infCpl = QStringLiteral("Entrega \u00a8 combinar"); }},
      // A line break would split the record in two.
      {"infAdProd", [](TNFe& n) { n.Det[0].infAdProd = QStringLiteral("LOTE 12\r\nVALIDADE 2027"); }},
      {"infCpl", [](TNFe& n) { n.InfAdic.infCpl = QStringLiteral("Entrega\ncombinar"); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = Nova();
    c.preencher(n.NFe());
    const QString xml = n.GerarXML();
    ASSERT_TRUE(n.Alertas().isEmpty()) << n.Alertas().toStdString();

    EXPECT_TRUE(n.GerarTXT().isEmpty());
    EXPECT_TRUE(n.Alertas().contains(QLatin1String(c.campo) + QStringLiteral("(")) &&
                n.Alertas().contains(QStringLiteral("que o arquivo TXT não admite")))
        << n.Alertas().toStdString();
    EXPECT_BYTES_EQ(xml.toUtf8(), n.XMLOriginal().toUtf8());

    const QString arquivo = pasta.filePath(QStringLiteral("recusada.txt"));
    EXPECT_FALSE(n.GravarTXT(arquivo));
    EXPECT_FALSE(QFile::exists(arquivo));
    const QString lote = pasta.filePath(QStringLiteral("lote.txt"));
    Nova();  // a sound note beside it does not make the batch file half-written
    EXPECT_FALSE(nfe.NotasFiscais().GravarTXT(lote));
    EXPECT_FALSE(QFile::exists(lote));
  }
}

}  // namespace
