#include "core/USenhaHash.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace {

constexpr const char* kPrefixo = "pbkdf2-sha256";
constexpr int kIteracoes = 120000;
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoHash = 32;

QByteArray Derivar(const QString& senha, const QByteArray& sal, int iteracoes) {
  const QByteArray texto = senha.toUtf8();
  QByteArray saida(kTamanhoHash, '\0');
  if (PKCS5_PBKDF2_HMAC(texto.constData(), int(texto.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                        int(sal.size()), iteracoes, EVP_sha256(), kTamanhoHash,
                        reinterpret_cast<unsigned char*>(saida.data())) != 1)
    throw std::runtime_error("Falha ao calcular o resumo da senha.");
  return saida;
}

}  // namespace

QString GerarHashSenha(const QString& senha) {
  QByteArray sal(kTamanhoSal, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal) != 1)
    throw std::runtime_error("Falha ao gerar o sal da senha.");
  return QStringLiteral("%1$%2$%3$%4")
      .arg(QLatin1String(kPrefixo))
      .arg(kIteracoes)
      .arg(QString::fromLatin1(sal.toBase64()))
      .arg(QString::fromLatin1(Derivar(senha, sal, kIteracoes).toBase64()));
}

bool EhHashSenha(const QString& armazenado) {
  const QStringList partes = armazenado.split('$');
  if (partes.size() != 4 || partes[0] != QLatin1String(kPrefixo)) return false;
  bool ok = false;
  const int iteracoes = partes[1].toInt(&ok);
  return ok && iteracoes >= 1000 && iteracoes <= 10000000 && !partes[2].isEmpty() && !partes[3].isEmpty();
}

bool ConferirHashSenha(const QString& senha, const QString& armazenado) {
  if (!EhHashSenha(armazenado)) return false;
  const QStringList partes = armazenado.split('$');
  const QByteArray sal = QByteArray::fromBase64(partes[2].toLatin1());
  const QByteArray esperado = QByteArray::fromBase64(partes[3].toLatin1());
  if (sal.isEmpty() || esperado.size() != kTamanhoHash) return false;
  const QByteArray obtido = Derivar(senha, sal, partes[1].toInt());
  return CRYPTO_memcmp(obtido.constData(), esperado.constData(), kTamanhoHash) == 0;
}
