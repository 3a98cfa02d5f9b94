#pragma once
// TConsultaEnviosNFe: the start-up check of the NF-e and NFC-e posted
// without an answer in an earlier run (TEmissorVOZaNFe::ResolverEnvios) on a
// thread of its own, so that the window answers while the authority is
// asked.  The thread has its own database connection (the station's
// settings cloned under a name of its own, opened and closed on the thread)
// and its own emitter for each model, made on the caller's thread before it
// starts from the shared one the factory configures; it reads nothing the
// program changes meanwhile.  It only asks and stores: a key is settled
// only while it is still pending, so that a sale of the same number (or
// another station) that settles it first wins.  The check stops at the first
// query the authority does not answer, and at its time limit (one time-out
// of the web services plus a short margin, looked at between queries); what
// is left stays pending, with one line.  Destroying the object tells the
// thread to stop, abandons the request under way and waits for its end.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QThread>
#include <QtSql/QSqlDatabase>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "documents/uEnviosNFe.h"

class TEmissorVOZaNFe;

class TConsultaEnviosNFe : public QThread {
 public:
  // Called on the check's thread.
  using TSaida = std::function<void(const QString&)>;
  // The margin beyond one time-out that the whole check may take.
  static constexpr std::chrono::milliseconds kMargem{5000};

  // Reads the company's keys sent without an answer and, when there are
  // any, makes the emitters and starts the check (null when nothing is
  // pending).  Linha gets the lines for the status and the log, Log the
  // texts for the log alone.  Limite replaces the time limit.  Runs on the
  // thread of the connection; raises when the keys cannot be read.
  static std::unique_ptr<TConsultaEnviosNFe> Iniciar(QSqlDatabase Conector, const QString& CNPJ, TSaida Linha,
                                                     TSaida Log,
                                                     std::optional<std::chrono::milliseconds> Limite = std::nullopt);
  ~TConsultaEnviosNFe() override;

  // Tells the check to stop and abandons the request under way; does not
  // wait (the destructor does).
  void Parar();

 protected:
  void run() override;

 private:
  TConsultaEnviosNFe() = default;

  QString fNomeConexao;
  QList<TEnvioNFe> fPendentes;
  // Each model's emitter (55 or 65), or the failure that kept it from being made.
  std::map<int, std::unique_ptr<TEmissorVOZaNFe>> fEmissores;
  std::map<int, QString> fFalhas;
  std::map<int, bool> fOutroEmissor;
  TSaida fLinha, fLog;
  std::chrono::milliseconds fLimite{0};
  std::atomic<bool> fParar{false};
};
