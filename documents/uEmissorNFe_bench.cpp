// The NF-e emitter sending a 50-item NFC-e (Enviar) and storing the
// authorised file (GravarXML), beside the NF-e component's Enviar alone on
// the same signed note and the same answer, in one run.  The authority
// answers at once through the component's OnTransmit (no network).  Run by
// hand: build/documents/documents_emissor_bench
#include "documents/EmissorNFeTeste.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtSql/QSqlQuery>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItensEmissor = 50;

struct TNFCeCinquentaItens {
  TNFCeCinquentaItens() {
    testsupport::Aplicacao<QCoreApplication>();
    banco = testsupport::BancoDeBench(QStringLiteral("bench_emissor"), QStringLiteral("bench_emissor"),
                                      [](QSqlDatabase& db) {
                                        QSqlQuery(testsupport::AdminDeBench())
                                            .exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1`")
                                                      .arg(db.databaseName()));
                                        if (!db.open()) throw std::runtime_error("open");
                                        QSqlQuery q(db);
                                        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS configuracoes (grupo "
                                                              "VARCHAR(60) NOT NULL, chave VARCHAR(60) NOT NULL, "
                                                              "valor TEXT, PRIMARY KEY (grupo, chave))"));
                                      });
    autoridade = std::make_unique<emissornfeteste::Autoridade>();
    autoridade->Preparar(banco);
    emissor = &autoridade->Emissor(banco, uEmissorNFe::toNFCe);
    TVOZaNFe& nfe = emissor->GetVOZaNFe();
    NotaFiscal& n = nfe.NotasFiscais().Add();
    PreencherNFeCompleta(n.NFe());
    TNFe& d = n.NFe();
    d.Ide.indPag = ipNenhum;
    d.Ide.nNF = 1;
    d.Ide.modelo = 65;
    d.Ide.tpImp = tiNFCe;
    d.Ide.idDest = doInterna;
    d.Dest = pcnNFe::TDest();
    d.Transp = pcnNFe::TTransp();
    d.Transp.modFrete = mfSemFrete;
    d.Cobr = pcnNFe::TCobr();
    while (d.Det.Count() > 0) d.Det.Delete(0);
    for (int i = 1; i <= kItensEmissor; ++i) PreencherItemSimples(d.Det.New(), i);
    n.Assinar();
    assinado = n.XMLAssinado();
    const QString chave = n.NumID();
    const QString resposta = QString::fromUtf8(RespostaSoapNFe(
        QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
        emissornfeteste::Cabecalho() +
        QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>"
                       "2026-12-17T10:00:04-03:00</dhRecbto>") +
        emissornfeteste::ProtocoloNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"),
                                      n.NFe().signature.DigestValue) +
        QStringLiteral("</retEnviNFe>")));
    nfe.OnTransmit = [resposta](const QString&, const QString&, const QString&, const QString&, QString& r,
                                int& http, int& interno) {
      r = resposta;
      http = 200;
      interno = 0;
    };
  }
  // The note as signed, before its protocol.
  void Restaurar() { emissor->GetVOZaNFe().NotasFiscais().Items(0).SetXMLOriginal(assinado); }

  QSqlDatabase banco;
  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
  TEmissorNFe* emissor = nullptr;
  QString assinado;
};

TNFCeCinquentaItens& NFCe() {
  static TNFCeCinquentaItens* n = [] {
    auto* l = new TNFCeCinquentaItens;
    testsupport::AoTerminar([l] { delete l; });
    return l;
  }();
  return *n;
}

void BM_EmissorEnviarEGravarNFCe50Itens(benchmark::State& state) {
  TNFCeCinquentaItens& n = NFCe();
  for (auto _ : state) {
    state.PauseTiming();
    n.Restaurar();
    state.ResumeTiming();
    const TReturnBoolean r = n.emissor->Enviar(1, false, true);
    if (r.HasError) state.SkipWithError(r.Mensage.toStdString().c_str());
    if (!n.emissor->GravarXML()) state.SkipWithError("não gravou");
  }
}
BENCHMARK(BM_EmissorEnviarEGravarNFCe50Itens)->Unit(benchmark::kMillisecond);

// The floor: the component's own send of the same note and answer.
void BM_ComponenteEnviarNFCe50Itens(benchmark::State& state) {
  TNFCeCinquentaItens& n = NFCe();
  TVOZaNFe& nfe = n.emissor->GetVOZaNFe();
  for (auto _ : state) {
    state.PauseTiming();
    n.Restaurar();
    state.ResumeTiming();
    if (!nfe.Enviar(1, false, true, false) || !nfe.NotasFiscais().Items(0).Confirmada())
      state.SkipWithError("nota não autorizada");
  }
}
BENCHMARK(BM_ComponenteEnviarNFCe50Itens)->Unit(benchmark::kMillisecond);

}  // namespace
