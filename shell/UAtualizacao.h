#pragma once
// TAtualizador: asks the update service whether a newer package exists,
// downloads and checks it, locks the database against the other stations
// (table block) and hands over to the outside updater program, which
// replaces the program while this one ends.
//
// Downloaded code is never run unchecked: every address must be HTTPS
// (with the server's certificate verified), and besides its MD5 the package
// must carry a valid detached signature ("<package address>.sig", the raw
// signature of the package bytes: Ed25519, or SHA-256 with RSA or ECDSA)
// made with the key whose public half is the station setting
// ("Atualizacao", "ChavePublica"), base64 of the DER public key.  Without a
// key the update is refused.  The package is staged in a new folder of this
// user alone, read once, and the bytes checked are the bytes unpacked.  The
// database credentials reach the updater program through an inherited pipe
// it reads as "/dev/fd/N": never on its command line, never in a file.

#include "voza/base/Exception.h"

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class QTemporaryDir;

enum TTipoAtualizador { Manual = 0, Automatica = 1 };

enum TSituacaoAtualizacao {
  saSemAtualizacao = 0,
  saAtualizacaoPendente = 1,
  saAtualizando = 2,
  saAtualizacaoConcluida = 3
};

struct TRetornoAtualizacao {
  TSituacaoAtualizacao Situacao = saSemAtualizacao;
  QString Mensagem;
};

class TAtualizador {
 public:
  TAtualizador();  // computes the package file
  ~TAtualizador();

  QSqlDatabase Conector() const { return fConector; }
  void SetConector(QSqlDatabase conector) { fConector = conector; }
  int VersaoBD() const { return fVersaoBD; }
  void SetVersaoBD(int versao) { fVersaoBD = versao; }

  // The update check; see the class comment.  Errors after the start
  // release the lock and raise "TAtualizador.Execute: \r" + the cause.
  void Execute(TTipoAtualizador Tipo, TRetornoAtualizacao& Retorno);

  // May this station use the database?  False only when block holds another
  // machine's identifier (a failed query allows).
  bool ChecaPermissaoConexao();
  // Removes this station's lock; another station's lock stays.
  void LiberaConexoes();

  // The package file: TEMP + "/Atualizador" + product code + "/Atualizador" +
  // product code + ".zlib" after creation; once a download starts, the same
  // name in a new folder TEMP + "/Atualizador" + product code + "-" + six
  // random characters, mode 0700.  The folder goes away when the package is
  // refused or anything fails, and stays for the updater that runs from it.
  const QString& ArquivoDestino() const { return fArquivoDestino; }

  // The program folder as the updater's command line carries it: every
  // blank as "|", every ":" as "^", every "\" as "~".
  static QString PastaParaLinhaDeComando(QString pasta);

  // Seams of the run.  Whether the computer is on the Internet (default:
  // the system's network information; true when it cannot tell); what ends
  // the program after the hand-over (default: the application quits).
  std::function<bool()> TemInternet;
  std::function<void()> Terminar;
  // Tests only: plain http to the loopback address is accepted.
  bool PermitirHttpLocal = false;

 private:
  void Travar();
  QString Postar(const QString& url, const QString& campo, const QString& valor) const;
  void VerificarEndereco(const QString& url) const;
  static QString ArquivoPadrao();
  void PrepararPasta();
  void DescartarPasta();
  void IniciarAtualizador();

  QString fArquivoDestino;
  std::unique_ptr<QTemporaryDir> fPasta;
  QString fMD5;
  QSqlDatabase fConector;
  int fVersaoBD = 0;
};
