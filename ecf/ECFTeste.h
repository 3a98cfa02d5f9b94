#pragma once
// Test helpers of the fiscal printers: a program folder of its own (the
// reports folder inside it), a station settings file naming the test's EAD
// key (copied owner-only into the folder), the check of a file's EAD by
// the openssl program over the bytes before the EAD line, and whether a
// fake library is loaded.

#include "devices/EstacaoTeste.h"
#include "testsupport/FakeLibrary.h"
#include "voza/base/Currency.h"
#include "testsupport/PrivateTemp.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <dlfcn.h>

#include <cstdlib>

namespace ecftest {

inline QString Testdata(const QString& nome) {
  return QDir(QString::fromLocal8Bit(std::getenv("TARV_TESTDATA"))).absoluteFilePath(nome);
}

class TAmbienteECF {
 public:
  explicit TAmbienteECF(const QByteArray& ini = QByteArray())
      : chave_(CopiarChave(pasta_.path())),
        estacao_("[EAD]\nChavePrivada=" + chave_.toUtf8() + "\n" + ini),
        pastaDoTeste_("TARV_PASTA_PROGRAMA", QFile::encodeName(pasta_.path())) {}
  TAmbienteECF(const TAmbienteECF&) = delete;
  TAmbienteECF& operator=(const TAmbienteECF&) = delete;

  QString Pasta() const { return pasta_.path(); }
  QString Relatorios() const { return QDir(pasta_.path()).absoluteFilePath(QStringLiteral("Relatorios")) + "/"; }
  const QString& Chave() const { return chave_; }

 private:
  static QString CopiarChave(const QString& pasta) {
    const QString destino = QDir(pasta).absoluteFilePath(QStringLiteral("chave.pem"));
    QFile::copy(Testdata(QStringLiteral("chave_teste.pem")), destino);
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return destino;
  }
  QTemporaryDir pasta_;
  QString chave_;
  devtest::EstacaoTeste estacao_;
  testsupport::TVariavelDeAmbiente pastaDoTeste_;
};

// Whether the shared library of that path is loaded in the process.
inline bool Carregada(const QString& caminho) {
  void* h = ::dlopen(QFile::encodeName(caminho).constData(), RTLD_NOW | RTLD_NOLOAD);
  if (h) ::dlclose(h);
  return h != nullptr;
}

inline Currency R(double v) { return Currency::FromDoubleHalfEven(v); }

// The answer the fake library gives from now on to the call of that name.
inline void Resposta(const char* nome, const QByteArray& valor) { testsupport::FakeLibrary::SetAnswer(nome, valor); }

inline QByteArray LerArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when the file ends with "EAD" + hexadecimal and openssl verifies it
// (MD5, RSA PKCS #1 v1.5, the test's public key) over every byte before it.
inline bool EADConfere(const QString& caminho, QString* detalhe = nullptr) {
  const QByteArray tudo = LerArquivo(caminho);
  // The line is the file's last 259 bytes: the hexadecimal itself may hold "EAD".
  const qsizetype ead = tudo.size() - 259;
  if (ead < 0 || tudo.mid(ead, 3) != "EAD") {
    if (detalhe) *detalhe = QStringLiteral("sem linha EAD de 259 caracteres");
    return false;
  }
  QTemporaryDir dir;
  const QString dados = dir.filePath(QStringLiteral("dados")), assinatura = dir.filePath(QStringLiteral("sig"));
  QFile d(dados), s(assinatura);
  if (!d.open(QIODevice::WriteOnly) || !s.open(QIODevice::WriteOnly)) return false;
  d.write(tudo.left(ead));
  s.write(QByteArray::fromHex(tudo.mid(ead + 3)));
  d.close();
  s.close();
  QProcess p;
  p.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-verify"),
                                      Testdata(QStringLiteral("chave_teste_publica.pem")), QStringLiteral("-signature"),
                                      assinatura, dados});
  p.waitForFinished(60000);
  const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
  if (detalhe) *detalhe = saida;
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && saida == QLatin1String("Verified OK");
}

}  // namespace ecftest
