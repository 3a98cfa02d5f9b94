#pragma once
// Plays an outside emitter program (the UniNFe request and answer files, the
// VOZaMonitor command files) on its folders, from a scenario table.  The
// program under test pauses between two looks at its answer folder through
// a replaceable pause; the player is that pause: at each pause it looks at
// the send folder, takes the new requests (records and removes them), and
// writes the answers of the scenes whose moment has come.  So a 150-second
// wait runs in microseconds, in the same order every time, and nothing
// sleeps.
//
//   testsupport::TProgramaEmissor uni(Empresa.Enviar);
//   uni.Cena("-nfe.xml", 9, {{Empresa.Enviadas + "202612/", "{base}-procNFe.xml", conteudo}});
//   EmissorArquivo::TrocarEspera(uni.Espera());
//
// A scene without answers is silence (the program never answers).

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <vector>

namespace testsupport {

class TProgramaEmissor {
 public:
  // A request taken from the send folder.
  struct TPedido {
    QString nome;    // the file's name
    QString base;    // the name without the scene's suffix (key, id, stamp)
    QByteArray bytes;
  };
  // One answer file: its folder, its name ("{base}" stands for the
  // request's base) and its content made from the request.
  struct TSaida {
    QString pasta;
    QString nome;
    std::function<QByteArray(const TPedido&)> conteudo;
  };

  explicit TProgramaEmissor(QString pastaEnvio) : fEnvio(std::move(pastaEnvio)) {}

  // Requests whose name ends with sufixo are answered during the espera-th
  // pause after they were written (1: before the program's second look).
  // A later scene of the same suffix replaces the earlier one.
  void Cena(const QString& sufixo, int espera, std::vector<TSaida> saidas) {
    fCenas[sufixo] = TCena{espera, std::move(saidas)};
  }

  // The pause to install in the program under test.
  std::function<void(int)> Espera() {
    return [this](int ms) {
      ++fEsperas;
      fMs += ms;
      Passo();
    };
  }

  // The requests taken so far, in order.
  const std::vector<TPedido>& Pedidos() const { return fPedidos; }
  // The pauses so far and the time they stood for.
  int Esperas() const { return fEsperas; }
  qint64 Milissegundos() const { return fMs; }
  void ZerarEsperas() {
    fEsperas = 0;
    fMs = 0;
  }

  // The content of a request by the suffix of its name (the last one taken).
  QByteArray Pedido(const QString& sufixo) const {
    for (auto it = fPedidos.rbegin(); it != fPedidos.rend(); ++it)
      if (it->nome.endsWith(sufixo)) return it->bytes;
    return QByteArray();
  }

  // One look at the send folder and the answers due.
  void Passo() {
    const QStringList nomes = QDir(fEnvio).entryList(QDir::Files, QDir::Name);
    for (const QString& nome : nomes) {
      const TCena* cena = nullptr;
      QString sufixo;
      for (const auto& [s, c] : fCenas)
        if (nome.endsWith(s) && s.size() > sufixo.size()) {
          sufixo = s;
          cena = &c;
        }
      if (!cena) continue;
      QFile f(QDir(fEnvio).filePath(nome));
      if (!f.open(QIODevice::ReadOnly)) continue;
      TPedido p{nome, nome.left(nome.size() - sufixo.size()), f.readAll()};
      f.close();
      f.remove();
      fPedidos.push_back(p);
      fPendentes.push_back(TPendente{p, fEsperas + cena->espera - 1, cena->saidas});
    }
    for (auto it = fPendentes.begin(); it != fPendentes.end();) {
      if (it->quando > fEsperas) {
        ++it;
        continue;
      }
      for (const TSaida& s : it->saidas) {
        QDir().mkpath(s.pasta);
        QString nome = s.nome;
        nome.replace(QStringLiteral("{base}"), it->pedido.base);
        // Made before the file is opened: an answer may rewrite the file it reads.
        const QByteArray conteudo = s.conteudo(it->pedido);
        QFile f(QDir(s.pasta).filePath(nome));
        if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
      }
      it = fPendentes.erase(it);
    }
  }

 private:
  struct TCena {
    int espera = 1;
    std::vector<TSaida> saidas;
  };
  struct TPendente {
    TPedido pedido;
    int quando;  // the pause at which the answers are written
    std::vector<TSaida> saidas;
  };
  QString fEnvio;
  std::map<QString, TCena> fCenas;
  std::vector<TPedido> fPedidos;
  std::vector<TPendente> fPendentes;
  int fEsperas = 0;
  qint64 fMs = 0;
};

// A fixed content.
inline std::function<QByteArray(const TProgramaEmissor::TPedido&)> Conteudo(QByteArray bytes) {
  return [bytes = std::move(bytes)](const TProgramaEmissor::TPedido&) { return bytes; };
}
// The request itself (UniNFe's copy in its error folder).
inline std::function<QByteArray(const TProgramaEmissor::TPedido&)> CopiaDoPedido() {
  return [](const TProgramaEmissor::TPedido& p) { return p.bytes; };
}

}  // namespace testsupport
