// The sending road of a road manifest of 500 NF-e (Enviar: the XML written,
// signed, written again with the QR code, both schemas checked, the
// synchronous send to a loopback authority that answers at once, the
// protocol applied and the processed document built) beside its floor, the
// same manifest text signed and posted once to the same authority, and, for
// scale, the text signed alone; in one run.
// Run by hand: build/dfe/mdfe/dfe_mdfe_envio_bench
#include "dfe/mdfe/ComponenteMDFeTeste.h"
#include "dfe/VOZaDFeUtil.h"
#include "testsupport/BenchMain.h"
#include "testsupport/TestPki.h"
#include "testsupport/TlsServer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kNotasEnvio = 500;

QString PastaSchemasEnvio() {
  return QDir::cleanPath(QStringLiteral(TARV_SOURCE_DIR) + QStringLiteral("/data/Schemas")) + QLatin1Char('/');
}

// The authority's synchronous authorisation of the key.
QByteArray RespostaEnvioBench(const QString& Chave) {
  return ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-"
          "envelope\"><soap:Body><mdfeRecepcaoResult xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc\">"
          "<retMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2</tpAmb><cUF>41</cUF>"
          "<verAplic>RS20190610</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo><protMDFe "
          "versao=\"3.00\"><infProt Id=\"MDFe941190000012345\"><tpAmb>2</tpAmb><verAplic>RS20190610</verAplic><chMDFe>" +
          Chave +
          "</chMDFe><dhRecbto>2019-06-10T14:35:12-03:00</dhRecbto><nProt>941190000012345</nProt><digVal>AAAA</digVal>"
          "<cStat>100</cStat><xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe></retMDFe>"
          "</mdfeRecepcaoResult></soap:Body></soap:Envelope>")
      .toUtf8();
}

struct TEnvioMDFe {
  TEnvioMDFe() {
    testsupport::Aplicacao<QCoreApplication>();
    ObterTimeZoneConf().SetModoDeteccao(tzPCN);
    mdfeteste::PrepararComponenteMDFeTeste(mdfe, PastaSchemasEnvio());
    TConfiguracoesMDFe& c = mdfe.Configuracoes();
    c.Geral().ValidarDigest = false;
    c.WebServices().Params = {QStringLiteral("[MDFe_PR_H]"),
                              QStringLiteral("MDFeRecepcaoSinc_3.00=") + servidor.Url(QStringLiteral("/ws/sinc")),
                              QStringLiteral("URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode")};
    mdfe.LerParamsIni();

    Manifesto& m = mdfe.Manifestos().Add();
    mdfeteste::PreencherRodo(m.MDFe());
    m.MDFe().Emit.CNPJCPF = mdfeteste::kCNPJCertificado;
    auto& descarga = m.MDFe().infDoc.infMunDescarga[0].infNFe;
    descarga.Clear();
    for (int i = 1; i <= kNotasEnvio; ++i)
      descarga.New().chNFe = GerarChaveAcesso(41, QDateTime(QDate(2019, 6, 1), QTime(8, 0)),
                                              QStringLiteral("11222333000181"), 1, i, 1, 1000 + i, 55);
    m.MDFe().tot.qNFe = kNotasEnvio;
    m.GerarXML();
    texto = m.XMLOriginal();
    servidor.SetAnswer(200, RespostaEnvioBench(m.NumID()));
  }
  // The manifest back to its state before the send.
  void Restaurar() {
    Manifesto& m = mdfe.Manifestos()[0];
    m.MDFe().procMDFe.nProt.clear();
    m.MDFe().procMDFe.cStat = 0;
    m.MDFe().infMDFeSupl.qrCodMDFe.clear();
  }
  testsupport::TlsServer servidor{testsupport::TestPki::Instancia().Servidor.ArquivoCert,
                                  testsupport::TestPki::Instancia().Servidor.ArquivoChave,
                                  testsupport::TestPki::Instancia().ArquivoCA};
  TVOZaMDFe mdfe;
  QString texto;
};

TEnvioMDFe& Envio() {
  static TEnvioMDFe* e = [] {
    auto* novo = new TEnvioMDFe;
    testsupport::AoTerminar([novo] { delete novo; });
    return novo;
  }();
  return *e;
}

void BM_EnviarMDFe500NFe(benchmark::State& state) {
  TEnvioMDFe& e = Envio();
  for (auto _ : state) {
    e.Restaurar();
    const bool ok = e.mdfe.Enviar(1, false, true);
    if (!ok) {
      state.SkipWithError("envio recusado");
      break;
    }
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_EnviarMDFe500NFe)->Unit(benchmark::kMillisecond);

void BM_AssinarMDFe500NFe(benchmark::State& state) {
  TEnvioMDFe& e = Envio();
  for (auto _ : state) {
    QString assinado = e.mdfe.SSL().Assinar(e.texto, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    benchmark::DoNotOptimize(assinado);
  }
}
BENCHMARK(BM_AssinarMDFe500NFe)->Unit(benchmark::kMillisecond);

// The least a send can do: the same text signed, then posted once over the
// same HTTPS connection setup (client certificate, the same authority
// answering at once) by the facade, without schemas, QR code or protocol.
void BM_AssinarEPostarMDFe500NFe(benchmark::State& state) {
  TEnvioMDFe& e = Envio();
  const QString url = e.servidor.Url(QStringLiteral("/ws/sinc"));
  for (auto _ : state) {
    const QString assinado = e.mdfe.SSL().Assinar(e.texto, QStringLiteral("MDFe"), QStringLiteral("infMDFe"));
    const QString resposta = e.mdfe.SSL().Enviar(assinado, url, QString());
    if (resposta.isEmpty()) {
      state.SkipWithError("sem resposta");
      break;
    }
    benchmark::DoNotOptimize(resposta);
  }
}
BENCHMARK(BM_AssinarEPostarMDFe500NFe)->Unit(benchmark::kMillisecond);

}  // namespace
