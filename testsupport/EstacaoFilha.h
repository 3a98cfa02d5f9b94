#pragma once
// A till of its own process, as in a shop: this program run again with the
// arguments given and the database and the till's number in two environment
// variables.  The till says "ESTACAO PRONTA" on its output when it is ready,
// waits for a line on its input (the start, given to all tills together)
// and ends by itself; a till still running when this object goes is killed.
// Used by the tests and benchmarks of several tills at once.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <algorithm>
#include <string>

namespace testsupport {

inline const QByteArray& MarcaEstacaoPronta() {
  static const QByteArray m = QByteArrayLiteral("ESTACAO PRONTA");
  return m;
}

class TEstacaoFilha {
 public:
  TEstacaoFilha(const QStringList& argumentos, const char* variavelBanco, const QString& banco,
                const char* variavelEstacao, int estacao) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variavelBanco), banco);
    env.insert(QString::fromLatin1(variavelEstacao), QString::number(estacao));
    fP.setProcessEnvironment(env);
    fP.setProcessChannelMode(QProcess::MergedChannels);
    fP.start(QCoreApplication::applicationFilePath(), argumentos);
    fIniciou = fP.waitForStarted();
  }
  ~TEstacaoFilha() {
    if (fP.state() != QProcess::NotRunning) {
      fP.kill();
      fP.waitForFinished();
    }
  }
  TEstacaoFilha(const TEstacaoFilha&) = delete;
  TEstacaoFilha& operator=(const TEstacaoFilha&) = delete;

  // False when the program could not be started (the reason in Erro).
  bool Iniciou() const { return fIniciou; }
  QString Erro() const { return fP.errorString(); }
  // Waits until the till has said it is ready (false when it ended first).
  bool Pronta(QDeadlineTimer prazo) { return Disse(MarcaEstacaoPronta(), prazo); }
  // Waits until the till's output holds the text (false when it ended first).
  bool Disse(const QByteArray& texto, QDeadlineTimer prazo) {
    fSaida += fP.readAll();
    while (!fSaida.contains(texto) && fP.state() == QProcess::Running && !prazo.hasExpired()) {
      fP.waitForReadyRead(int(std::min<qint64>(prazo.remainingTime(), 1000)));
      fSaida += fP.readAll();
    }
    return fSaida.contains(texto);
  }
  void Largar() {
    fP.write("VAI\n");
    fP.waitForBytesWritten();
    fP.closeWriteChannel();
  }
  // True when the till ended by itself with success.
  bool Terminou(QDeadlineTimer prazo) {
    while (fP.state() != QProcess::NotRunning && !prazo.hasExpired()) {
      fP.waitForFinished(int(std::min<qint64>(prazo.remainingTime(), 1000)));
      fSaida += fP.readAll();
    }
    fSaida += fP.readAll();
    return fP.state() == QProcess::NotRunning && fP.exitStatus() == QProcess::NormalExit && fP.exitCode() == 0;
  }
  const QByteArray& Saida() const { return fSaida; }

 private:
  QProcess fP;
  QByteArray fSaida;
  bool fIniciou = false;
};

}  // namespace testsupport
