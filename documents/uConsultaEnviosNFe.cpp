/*
 * Asks about the pending notes on a worker thread, in two stages. Iniciar reads the keys, prepares
 * at most one emitter for each model and fills all the members before it calls start. From then on
 * run lends its own connection to those emitters and passes ResolverEnvios a set of callbacks for
 * the emitter, the stop, the time limit and the texts. The maps keep their entries until the
 * destructor has waited for the thread, which is why both threads may walk them without a lock.
 */
#include "documents/uConsultaEnviosNFe.h"

#include "documents/uEmissorVOZaNFe.h"

#include "core/UFuncoesBanco.h"
#include "dfe/nfe/VOZaNFe.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaUtilTexto.h"

#include <QtCore/QDeadlineTimer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

namespace {

int Modelo(uEmissorNFe::TTipoVendaXML tipo) { return tipo == uEmissorNFe::toNFCe ? 65 : 55; }

const QString kNaoConsultadas = QStringLiteral("As notas enviadas sem resposta não foram consultadas na SEFAZ: ");

}  // namespace

std::unique_ptr<TConsultaEnviosNFe> TConsultaEnviosNFe::Iniciar(QSqlDatabase Conector, const QString& CNPJ,
                                                                TSaida Linha, TSaida Log,
                                                                std::optional<std::chrono::milliseconds> Limite) {
  QList<TEnvioNFe> pendentes = TEnviosNFe(Conector).SemResposta(SomenteNumeros(CNPJ));
  if (pendentes.isEmpty()) return nullptr;
  std::unique_ptr<TConsultaEnviosNFe> c(new TConsultaEnviosNFe());
  // Only the name is kept: Qt lets a connection be used only on the thread that created it, so run
  // clones it by this name.
  c->fNomeConexao = Conector.connectionName();
  c->fLinha = std::move(Linha);
  c->fLog = std::move(Log);
  // The emitters are made here, on the connection's thread: the factory
  // configures the shared one from the settings, the company record and
  // the certificate, and each copy takes its configuration now.
  int tempo = 0;
  for (const TEnvioNFe& envio : pendentes) {
    const int modelo = envio.Modelo == 65 ? 65 : 55;
    // The three maps together record every outcome, so each model is tried once: ten pending notes
    // of model 55 call the factory a single time, even when that call failed.
    if (c->fEmissores.count(modelo) || c->fFalhas.count(modelo) || c->fOutroEmissor.count(modelo)) continue;
    const uEmissorNFe::TTipoVendaXML tipo = modelo == 65 ? uEmissorNFe::toNFCe : uEmissorNFe::toNFe;
    try {
      // The pointer form of the cast gives null when the factory answers another kind of emitter.
      // The model is then noted in fOutroEmissor, and the Emissor callback answers null for it.
      auto* compartilhado =
          dynamic_cast<TEmissorVOZaNFe*>(&TEmissorNFeFactory::GetEmissorNFe(tipo, Conector, uEmissorNFe::toEmissao));
      if (!compartilhado) {
        c->fOutroEmissor[modelo] = true;
        continue;
      }
      std::unique_ptr<TEmissorVOZaNFe> proprio = TEmissorVOZaNFe::CopiaParaConsulta(*compartilhado, tipo, Conector);
      tempo = std::max(tempo, proprio->GetVOZaNFe().Configuracoes().WebServices().TimeOut());
      c->fEmissores[modelo] = std::move(proprio);
    } catch (const std::exception& e) {
      c->fFalhas[modelo] = MensagemDe(e);
    }
  }
  c->fPendentes = std::move(pendentes);
  // The longest time-out counts: 30000 ms and 20000 ms give a limit of 35000 ms. With no emitter
  // made, tempo is 0 and the margin alone remains.
  c->fLimite = Limite ? *Limite : std::chrono::milliseconds(tempo) + kMargem;
  c->start();
  return c;
}

TConsultaEnviosNFe::~TConsultaEnviosNFe() {
  Parar();
  // The thread uses this object's members until run returns, and destroying a QThread that is
  // still running aborts the program.
  wait();
  // The emitters go here, on the thread that made them.
  fEmissores.clear();
}

void TConsultaEnviosNFe::Parar() {
  fParar = true;
  requestInterruption();
  for (auto& [modelo, emissor] : fEmissores) emissor->AbortarEnvio();
}

void TConsultaEnviosNFe::run() {
  static std::atomic<int> contador{0};
  // The counter gives each check a different connection name, because Qt replaces an existing
  // connection when another is added under the same name.
  const QString nome = QStringLiteral("tarv_consulta_envios_%1").arg(++contador);
  const QDeadlineTimer prazo(fLimite.count());
  auto linha = [this](const QString& l) {
    // After Parar no more lines go out, while the log below still receives its texts.
    if (fLinha && !fParar) fLinha(l);
  };
  auto log = [this](const QString& t) {
    if (fLog) fLog(t);
  };
  {
    // The enclosing block destroys db, the query and the script before removeDatabase, which must
    // not run while a copy of the connection is in use.
    QSqlDatabase db = QSqlDatabase::cloneDatabase(fNomeConexao, nome);
    QString falha;
    if (!db.open()) {
      falha = db.lastError().text();
    } else {
      QSqlQuery q(db);
      try {
        DefinirFusoDaSessao(db);
      } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
      }
      // READ COMMITTED lets each query see what other connections have committed so far, such as a
      // key settled meanwhile. With autocommit off, whatever was not committed is undone by the
      // rollback further down.
      if (falha.isEmpty() && (!q.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED")) ||
                              !q.exec(QStringLiteral("SET SESSION autocommit = 0"))))
        falha = q.lastError().text();
    }
    if (!falha.isEmpty()) {
      linha(kNaoConsultadas + QStringLiteral("não foi possível abrir uma conexão com o banco de dados."));
      log(QStringLiteral("TConsultaEnviosNFe: ") + falha);
    } else {
      for (auto& [modelo, emissor] : fEmissores) emissor->UsarConexao(db);
      TEmissorVOZaNFe::TRoteiroConsulta roteiro;
      roteiro.Emissor = [this](uEmissorNFe::TTipoVendaXML tipo) -> TEmissorVOZaNFe* {
        const int modelo = Modelo(tipo);
        // A failure kept from Iniciar is raised again here, at the moment a note of that model
        // needs its emitter.
        if (const auto f = fFalhas.find(modelo); f != fFalhas.end()) throw Exception(f->second);
        const auto e = fEmissores.find(modelo);
        return e == fEmissores.end() ? nullptr : e->second.get();
      };
      roteiro.Parar = [this] { return fParar.load() || isInterruptionRequested(); };
      roteiro.Esgotado = [&prazo] { return prazo.hasExpired(); };
      roteiro.Linha = linha;
      roteiro.Log = [log](const QString& t) { log(QStringLiteral("TEmissorNFe: ") + t); };
      try {
        TEmissorVOZaNFe::ResolverEnvios(db, fPendentes, roteiro);
      } catch (const std::exception& e) {
        linha(QStringLiteral("A consulta das notas enviadas sem resposta foi interrompida por um erro; as que não "
                             "foram consultadas continuam pendentes."));
        log(QStringLiteral("TConsultaEnviosNFe: ") + MensagemDe(e));
      }
      // The emitters outlive this thread's connection, so they give up their copies before it is
      // closed and removed.
      for (auto& [modelo, emissor] : fEmissores) emissor->UsarConexao(QSqlDatabase());
      db.rollback();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(nome);
}
