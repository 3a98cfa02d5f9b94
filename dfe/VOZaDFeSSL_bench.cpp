// Signing and checking one NF-e-sized document with the facade, beside the
// openssl command signing the same digest and the xmlsec1 command signing
// the same document.  Run by hand: build-*/dfe/dfe_bench
#include "dfe/VOZaDFeSSL.h"
#include "dfe/VOZaDFeUtil.h"
#include "testsupport/TestPki.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using testsupport::TestPki;

const QString kChave = QStringLiteral("35190312345678000195550010000001231123456780");

// About 60 KB: the header groups and 80 items, as a large NF-e of a store.
QString DocumentoNFe() {
  QString s = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe") +
              kChave +
              QStringLiteral("\"><ide><cUF>35</cUF><cNF>12345678</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod>"
                             "<serie>1</serie><nNF>123</nNF><dhEmi>2019-03-15T10:00:00-03:00</dhEmi></ide>"
                             "<emit><CNPJ>12345678000195</CNPJ><xNome>EMPRESA TESTE LTDA</xNome></emit>");
  for (int i = 1; i <= 80; ++i)
    s += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE "
                        "NUMERO %1 COM DESCRICAO LONGA</xProd><NCM>22030000</NCM><CFOP>5102</CFOP><uCom>UN</uCom>"
                        "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd></prod><imposto><ICMS><ICMS00>"
                        "<orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>18.00</pICMS>"
                        "<vICMS>1.80</vICMS></ICMS00></ICMS><PIS><PISAliq><CST>01</CST><vBC>10.00</vBC>"
                        "<pPIS>1.65</pPIS><vPIS>0.17</vPIS></PISAliq></PIS></imposto></det>")
             .arg(i);
  return s + QStringLiteral("<total><ICMSTot><vNF>800.00</vNF></ICMSTot></total></infNFe></NFe>");
}

std::unique_ptr<TDFeSSL> Facade() {
  const TestPki& pki = TestPki::Instancia();
  auto ssl = std::make_unique<TDFeSSL>();
  ssl->SetSSLCryptLib(cryOpenSSL);
  ssl->SetSSLXmlSignLib(xsLibXml2);
  ssl->SetArquivoPFX(pki.Empresa.ArquivoPFX);
  ssl->SetSenha(pki.Senha);
  ssl->CarregarCertificado();
  return ssl;
}

QTemporaryDir& Pasta() {
  static QTemporaryDir dir;
  return dir;
}

QString Gravar(const QString& nome, const QByteArray& dados) {
  const QString caminho = QDir(Pasta().path()).filePath(nome);
  QFile f(caminho);
  f.open(QIODevice::WriteOnly);
  f.write(dados);
  return caminho;
}

void Executar(benchmark::State& state, const QString& programa, const QStringList& argumentos) {
  for (auto _ : state) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      state.SkipWithError((programa + QStringLiteral(" falhou: ") + QString::fromUtf8(p.readAllStandardError()))
                              .toStdString()
                              .c_str());
      break;
    }
  }
}

void BM_FacadeAssinar(benchmark::State& state) {
  auto ssl = Facade();
  const QString xml = DocumentoNFe();
  for (auto _ : state) benchmark::DoNotOptimize(ssl->Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
  state.SetBytesProcessed(int64_t(state.iterations()) * xml.size());
}
BENCHMARK(BM_FacadeAssinar)->Unit(benchmark::kMillisecond);

void BM_FacadeVerificar(benchmark::State& state) {
  auto ssl = Facade();
  const QString assinado = ssl->Assinar(DocumentoNFe(), QStringLiteral("NFe"), QStringLiteral("infNFe"));
  QString erro;
  for (auto _ : state) {
    if (!ssl->VerificarAssinatura(assinado, erro, QStringLiteral("infNFe"))) {
      state.SkipWithError(erro.toStdString().c_str());
      break;
    }
  }
}
BENCHMARK(BM_FacadeVerificar)->Unit(benchmark::kMillisecond);

// The openssl command signing the same SHA-1 digest with the same key.
void BM_OpenSSLComandoAssinaDigest(benchmark::State& state) {
  const TestPki& pki = TestPki::Instancia();
  const QString digest =
      Gravar(QStringLiteral("digest.bin"), QCryptographicHash::hash(DocumentoNFe().toUtf8(), QCryptographicHash::Sha1));
  Executar(state, QStringLiteral("openssl"),
           {QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-inkey"), pki.Empresa.ArquivoChave,
            QStringLiteral("-pkeyopt"), QStringLiteral("digest:sha1"), QStringLiteral("-in"), digest,
            QStringLiteral("-out"), QDir(Pasta().path()).filePath(QStringLiteral("digest.sig"))});
}
BENCHMARK(BM_OpenSSLComandoAssinaDigest)->Unit(benchmark::kMillisecond);

// The xmlsec1 command signing the same document (with the same template).
void BM_XmlSec1AssinaDocumento(benchmark::State& state) {
  const TestPki& pki = TestPki::Instancia();
  QString xml = DocumentoNFe();
  xml.insert(xml.lastIndexOf(QStringLiteral("</NFe>")), GerarTemplateAssinatura(QStringLiteral("NFe") + kChave));
  const QString modelo = Gravar(QStringLiteral("modelo.xml"), xml.toUtf8());
  Executar(state, QStringLiteral("xmlsec1"),
           {QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pki.Empresa.ArquivoPFX, QStringLiteral("--pwd"),
            QString::fromLatin1(pki.Senha), QStringLiteral("--id-attr:Id"),
            QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--output"),
            QDir(Pasta().path()).filePath(QStringLiteral("assinado.xml")), modelo});
}
BENCHMARK(BM_XmlSec1AssinaDocumento)->Unit(benchmark::kMillisecond);

}  // namespace
