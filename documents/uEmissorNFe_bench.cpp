// The NF-e emitter sending a 50-item NFC-e (Enviar) and storing the
// authorised file (GravarXML), beside the least work for the same job in the
// same run: the NF-e component's Enviar of the same signed note and answer,
// then one safe store of the same bytes into the same folder (a temporary
// file, written, synced to disk and renamed over the target, the least a
// store that survives a power cut does).  A second floor leaves the sync out
// (temporary file and rename only), to show what the sync costs.  The
// authority answers at once through the component's OnTransmit (no network).
// Run by hand, interleaved so that the disk's drift falls on all alike:
//   build/documents/documents_emissor_bench --benchmark_enable_random_interleaving=true
//     --benchmark_repetitions=15 --benchmark_min_time=0.5
#include "documents/EmissorNFeTeste.h"

#include "dfe/nfe/VOZaNFeNotasFiscais.h"
#include "dfe/nfe/testdata/NFeCompletaTeste.h"
#include "testsupport/BenchBanco.h"
#include "testsupport/BenchMain.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtSql/QSqlQuery>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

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
    // The authority authorises the note of the iteration at once.
    emissor->GetVOZaNFe().OnTransmit = [this](const QString&, const QString&, const QString&, const QString&,
                                              QString& r, int& http, int& interno) {
      r = resposta;
      http = 200;
      interno = 0;
    };
  }
  // A new note of the next number (a new key), signed, and the authority's
  // answer of its authorisation: the emitter never sends a key twice, so
  // every iteration sends a document of its own.
  void NovaNota() {
    TVOZaNFe& nfe = emissor->GetVOZaNFe();
    nfe.NotasFiscais().Clear();
    NotaFiscal& n = emissornfeteste::NFCeAssinada(nfe, kItensEmissor, ++numero);
    resposta = QString::fromUtf8(RespostaSoapNFe(
        QStringLiteral("<retEnviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") +
        emissornfeteste::Cabecalho() +
        QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>"
                       "2026-12-17T10:00:04-03:00</dhRecbto>") +
        emissornfeteste::ProtocoloNFe(n.NumID(), 100, QStringLiteral("Autorizado o uso da NF-e"),
                                      n.NFe().signature.DigestValue) +
        QStringLiteral("</retEnviNFe>")));
  }

  QSqlDatabase banco;
  std::unique_ptr<emissornfeteste::Autoridade> autoridade;
  TEmissorNFe* emissor = nullptr;
  QString resposta;
  int numero = 0;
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
    n.NovaNota();
    state.ResumeTiming();
    const TReturnBoolean r = n.emissor->Enviar(1, false, true);
    if (r.HasError) {
      state.SkipWithError(r.Mensage.toStdString().c_str());
      break;
    }
    if (!n.emissor->GravarXML()) {
      state.SkipWithError("não gravou");
      break;
    }
  }
}
BENCHMARK(BM_EmissorEnviarEGravarNFCe50Itens)->Unit(benchmark::kMillisecond);

// The least safe store of the bytes: a temporary file beside the target,
// every write checked, synced when asked, renamed over the target.
bool GuardarComSeguranca(const QByteArray& alvo, const QByteArray& temporario, const QByteArray& dados,
                         bool sincronizar) {
  const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  qsizetype escritos = 0;
  while (escritos < dados.size()) {
    const ssize_t n = ::write(fd, dados.constData() + escritos, size_t(dados.size() - escritos));
    if (n <= 0) break;
    escritos += n;
  }
  bool ok = escritos == dados.size() && (!sincronizar || ::fdatasync(fd) == 0);
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(temporario.constData(), alvo.constData()) == 0;
}

// The floor: the component's own send of the same note and answer, then one
// safe store of the authorised note's bytes where the emitter stores it.
void Piso(benchmark::State& state, bool sincronizar) {
  TNFCeCinquentaItens& n = NFCe();
  TVOZaNFe& nfe = n.emissor->GetVOZaNFe();
  // Where the emitter stores the note (worked out once, as a prepared statement).
  n.NovaNota();
  if (!n.emissor->GravarXML()) {
    state.SkipWithError("não gravou");
    return;
  }
  const QByteArray alvo = QFile::encodeName(n.emissor->ArquivoXMLAtual());
  const QByteArray temporario = alvo + ".tmp";
  for (auto _ : state) {
    state.PauseTiming();
    n.NovaNota();
    state.ResumeTiming();
    if (!nfe.Enviar(1, false, true, false) || !nfe.NotasFiscais().Items(0).Confirmada()) {
      state.SkipWithError("nota não autorizada");
      break;
    }
    if (!GuardarComSeguranca(alvo, temporario, nfe.NotasFiscais().Items(0).XMLOriginal().toUtf8(), sincronizar)) {
      state.SkipWithError("não gravou");
      break;
    }
  }
}

void BM_PisoEnviarEGuardarNFCe50Itens(benchmark::State& state) { Piso(state, true); }
BENCHMARK(BM_PisoEnviarEGuardarNFCe50Itens)->Unit(benchmark::kMillisecond);

void BM_PisoEnviarEGuardarSemSyncNFCe50Itens(benchmark::State& state) { Piso(state, false); }
BENCHMARK(BM_PisoEnviarEGuardarSemSyncNFCe50Itens)->Unit(benchmark::kMillisecond);

}  // namespace
