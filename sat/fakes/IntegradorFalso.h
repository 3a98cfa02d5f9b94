#pragma once
// A test thread that plays the MF-e fiscal integrator on a folder pair:
// every request file that appears in the input folder is taken (read and
// deleted), kept with its name, and answered in the output folder with the
// text the test's function gives for it (written as .tmp, then renamed).
// An empty answer leaves the request unanswered.

#include "testsupport/EsperaPasta.h"
#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace testsupport {

class TIntegradorFalso {
 public:
  struct TPedido {
    QString Arquivo;
    QByteArray Conteudo;
    int Sessao = 0;
  };
  // Given the request and its session number, the answer file's bytes.
  using TResponder = std::function<QByteArray(const TPedido&)>;

  TIntegradorFalso() {
    QDir(fPasta.path()).mkpath(QStringLiteral("in"));
    QDir(fPasta.path()).mkpath(QStringLiteral("out"));
    fThread = std::thread([this] { Rodar(); });
  }
  ~TIntegradorFalso() {
    fParar = true;
    fThread.join();
  }
  TIntegradorFalso(const TIntegradorFalso&) = delete;
  TIntegradorFalso& operator=(const TIntegradorFalso&) = delete;

  QString PastaInput() const { return fPasta.filePath(QStringLiteral("in")) + QLatin1Char('/'); }
  QString PastaOutput() const { return fPasta.filePath(QStringLiteral("out")) + QLatin1Char('/'); }

  void Responder(TResponder f) {
    std::lock_guard<std::mutex> g(fMutex);
    fResponder = std::move(f);
  }
  std::vector<TPedido> Pedidos() const {
    std::lock_guard<std::mutex> g(fMutex);
    return fPedidos;
  }

  // The usual answer envelope of a session with a code and the body after it.
  static QByteArray Envelope(int Sessao, const QByteArray& Codigo, const QByteArray& Valor,
                             const QByteArray& Corpo = QByteArray()) {
    return "<Integrador><Identificador><Valor>" + QByteArray::number(Sessao) +
           "</Valor></Identificador><IntegradorResposta><Codigo>" + Codigo + "</Codigo><Valor>" + Valor +
           "</Valor></IntegradorResposta>" + Corpo + "</Integrador>";
  }

 private:
  void Rodar() {
    static const QRegularExpression sessao(QStringLiteral("<Identificador><Valor>(\\d+)</Valor>"));
    testsupport::TEsperaPasta espera(PastaInput());
    while (!fParar) {
      const QString in = PastaInput();
      for (const QString& n : QDir(in).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(in + n);
        if (!f.open(QIODevice::ReadOnly)) continue;
        TPedido p;
        p.Arquivo = n;
        p.Conteudo = f.readAll();
        f.close();
        QFile::remove(in + n);
        const auto m = sessao.match(QString::fromLatin1(p.Conteudo));
        p.Sessao = m.hasMatch() ? m.captured(1).toInt() : 0;
        QByteArray resposta;
        {
          std::lock_guard<std::mutex> g(fMutex);
          fPedidos.push_back(p);
          if (fResponder) resposta = fResponder(p);
        }
        if (resposta.isEmpty()) continue;
        const QString base = PastaOutput() + QStringLiteral("resp-") + QString::number(++fSeq);
        QFile r(base + QStringLiteral(".tmp"));
        if (r.open(QIODevice::WriteOnly)) {
          r.write(resposta);
          r.close();
          QFile::rename(base + QStringLiteral(".tmp"), base + QStringLiteral(".xml"));
        }
      }
      espera.Esperar(50);
    }
  }

  QTemporaryDir fPasta;
  mutable std::mutex fMutex;
  TResponder fResponder;
  std::vector<TPedido> fPedidos;
  std::atomic<bool> fParar{false};
  int fSeq = 0;
  std::thread fThread;
};

}  // namespace testsupport
