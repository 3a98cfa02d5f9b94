// A processed batch answer of 50 protocols applied to a 50-document batch by
// the receipt query (answer read, each protocol written into its document,
// each nfeProc built and its signature checked), beside libxml2 parsing the
// same answer into a tree, in one run.  The answer comes through
// OnTransmit, so no network is involved.  Run by hand:
// build/dfe/nfe/dfe_nfe_bench --benchmark_filter='Protocolos|Libxml2Resposta'
#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/VOZaNFeRetRecepcao.h"
#include "dfe/nfe/VOZaNFeWebServices.h"
#include "dfe/nfe/testdata/ComponenteNFeTeste.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Times how long the receipt query takes to apply a processed batch, with a bare libxml2 parse as
// the yardstick. Lote() builds one TLoteProcessado on first use: it signs the notes, keeps their
// signed text and composes the answer from their keys and digests. Both benchmarks work from that
// one object, the first through the component's OnTransmit hook, the second on the UTF-8 bytes of
// resposta. Applying a protocol changes the notes, so Restaurar has to run before each timed pass.
constexpr int kNotas = 50;
const QString kRecibo = QStringLiteral("411000000000001");

// The OnTransmit lambda stored in nfe holds this, so the object must stay at one address; Lote()
// keeps it on the heap and hands out a reference.
struct TLoteProcessado {
  TLoteProcessado() {
    testsupport::Aplicacao<QCoreApplication>();
    PrepararComponenteTeste(nfe);
    TConfiguracoesNFe& c = nfe.Configuracoes();
    c.Geral().Salvar = false;
    c.WebServices().Params = {QStringLiteral("[NFe_PR_H]"),
                              QStringLiteral("NFeRetAutorizacao_4.00=https://localhost/ws/NFeRetAutorizacao4")};
    QString protocolos;
    for (int i = 1; i <= kNotas; ++i) {
      NotaFiscal& n = nfe.NotasFiscais().Add();
      PreencherNFeCompleta(n.NFe());
      n.NFe().Ide.indPag = ipNenhum;
      n.NFe().Ide.nNF = i;
      n.Assinar();
      assinados << n.XMLAssinado();
      // Padding to six digits gives 15 in all: i = 7 yields 141180000000007.
      const QString nProt = QStringLiteral("141180000%1").arg(i, 6, 10, QLatin1Char('0'));
      // Key and digest are read after Assinar because the protocol has to carry those of the
      // signed text; a digest that differs makes the query fail.
      protocolos += QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID") + nProt +
                    QStringLiteral("\"><tpAmb>2</tpAmb><verAplic>PR-v4_3_0</verAplic><chNFe>") + n.NumID() +
                    QStringLiteral("</chNFe><dhRecbto>2018-06-10T10:00:05-03:00</dhRecbto><nProt>") + nProt +
                    QStringLiteral("</nProt><digVal>") + n.NFe().signature.DigestValue +
                    QStringLiteral("</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                                   "</infProt></protNFe>");
    }
    corpo = QStringLiteral("<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>2"
                           "</tpAmb><verAplic>PR-v4_3_0</verAplic><nRec>") +
            kRecibo +
            QStringLiteral("</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>"
                           "2018-06-10T10:00:06-03:00</dhRecbto>") +
            protocolos + QStringLiteral("</retConsReciNFe>");
    resposta = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/"
                              "2003/05/soap-envelope\"><soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/"
                              "nfe/wsdl/NFeRetAutorizacao4\">") +
               corpo + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
    nfe.OnTransmit = [this](const QString&, const QString&, const QString&, const QString&, QString& r, int& http,
                            int& interno) {
      r = resposta;
      http = 200;
      interno = 0;
    };
    // The polling wait does nothing here, so no sleep enters the measured time.
    nfe.WebServices().Retorno().Aguardar = [](quint32) {};
  }
  // Puts back the signed text without protocol, so that a pass never starts from notes that the
  // previous one already completed.
  void Restaurar() {
    for (int i = 0; i < kNotas; ++i) nfe.NotasFiscais()[i].SetXMLOriginal(assinados[i]);
  }
  TVOZaNFe nfe;
  QStringList assinados;
  QString corpo;
  QString resposta;
};

TLoteProcessado& Lote() {
  static TLoteProcessado* lote = [] {
    auto* l = new TLoteProcessado;
    testsupport::AoTerminar([l] { delete l; });
    return l;
  }();
  return *lote;
}

void BM_AplicarCinquentaProtocolos(benchmark::State& state) {
  TLoteProcessado& l = Lote();
  TNFeRetRecepcao& ret = l.nfe.WebServices().Retorno();
  for (auto _ : state) {
    state.PauseTiming();
    l.Restaurar();
    state.ResumeTiming();
    ret.Recibo = kRecibo;
    if (!ret.Executar()) {
      // SkipWithError does not leave the loop by itself, hence the break.
      state.SkipWithError("lote não confirmado");
      break;
    }
    benchmark::DoNotOptimize(l.nfe.NotasFiscais()[kNotas - 1].XMLOriginal().size());
  }
  // Looks at the notes as the last pass left them, which catches a protocol not written although
  // Executar returned true.
  for (int i = 0; i < kNotas; ++i)
    if (l.nfe.NotasFiscais()[i].cStat() != 100) state.SkipWithError("protocolo não aplicado");
  state.counters["notas"] = kNotas;
}
BENCHMARK(BM_AplicarCinquentaProtocolos)->Unit(benchmark::kMillisecond);

// The floor: libxml2 parsing the same answer into a tree, finding its
// protocols and freeing it.
void BM_Libxml2RespostaCinquentaProtocolos(benchmark::State& state) {
  // Converted once, outside the loop, so the change from UTF-16 to UTF-8 is not charged to
  // libxml2.
  const QByteArray bytes = Lote().resposta.toUtf8();
  for (auto _ : state) {
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), "retConsReciNFe.xml", nullptr, XML_PARSE_NONET);
    if (doc == nullptr) {
      state.SkipWithError("libxml2 recusou o texto");
      break;
    }
    int protocolos = 0;
    // The four loops go down one level each: Body, nfeResultMsg, retConsReciNFe and its children,
    // where the protNFe elements are. A change in the envelope's depth would make the count zero.
    for (xmlNodePtr corpo = xmlDocGetRootElement(doc)->children; corpo; corpo = corpo->next)
      for (xmlNodePtr res = corpo->children; res; res = res->next)
        for (xmlNodePtr ret = res->children; ret; ret = ret->next)
          for (xmlNodePtr p = ret->children; p; p = p->next)
            if (p->type == XML_ELEMENT_NODE && xmlStrEqual(p->name, BAD_CAST "protNFe")) ++protocolos;
    // Freed before the count is checked, so the error exit does not leak the tree.
    xmlFreeDoc(doc);
    if (protocolos != kNotas) {
      state.SkipWithError("protocolos não encontrados");
      break;
    }
  }
}
BENCHMARK(BM_Libxml2RespostaCinquentaProtocolos)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_AplicarCinquentaProtocolos", "BM_Libxml2RespostaCinquentaProtocolos", "-");

}  // namespace
