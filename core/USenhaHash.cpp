#include "core/USenhaHash.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

// The hash's inner loop works on SHA-256's block function directly: the
// library's PBKDF2 copies a digest context (with its allocations) twice an
// iteration, which made it four times slower than the hashing itself.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstring>

#include <stdexcept>

namespace {

constexpr const char* kPrefixo = "pbkdf2-sha256";
constexpr int kIteracoes = 120000;
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoHash = 32;

// One 64-byte block through the compression function from the state of
// `de` (a state after whole blocks only), in the scratch state c; the
// digest's words, big-endian, into saida.
void Comprimir(const SHA256_CTX& de, SHA256_CTX& c, const unsigned char* bloco, unsigned char* saida) {
  c = de;
  SHA256_Transform(&c, bloco);
  for (int i = 0; i < 8; ++i) {
    saida[4 * i] = static_cast<unsigned char>(c.h[i] >> 24);
    saida[4 * i + 1] = static_cast<unsigned char>(c.h[i] >> 16);
    saida[4 * i + 2] = static_cast<unsigned char>(c.h[i] >> 8);
    saida[4 * i + 3] = static_cast<unsigned char>(c.h[i]);
  }
}

QByteArray Derivar(const QString& senha, const QByteArray& sal, int iteracoes) {
  return DerivarPbkdf2Sha256(senha.toUtf8(), sal, iteracoes);
}

}  // namespace

QByteArray DerivarPbkdf2Sha256(const QByteArray& senha, const QByteArray& sal, int iteracoes) {
  if (iteracoes < 1) throw std::runtime_error("Falha ao calcular o resumo da senha.");
  constexpr int kBloco = SHA256_CBLOCK;
  // The HMAC key: the password, or its digest when longer than a block.
  std::array<unsigned char, kBloco> chave{};
  if (senha.size() > kBloco)
    SHA256(reinterpret_cast<const unsigned char*>(senha.constData()), size_t(senha.size()), chave.data());
  else if (!senha.isEmpty())
    std::memcpy(chave.data(), senha.constData(), size_t(senha.size()));
  std::array<unsigned char, kBloco> bloco{};
  SHA256_CTX interno;
  SHA256_CTX externo;
  for (int i = 0; i < kBloco; ++i) bloco[size_t(i)] = chave[size_t(i)] ^ 0x36;
  SHA256_Init(&interno);
  SHA256_Update(&interno, bloco.data(), kBloco);
  for (int i = 0; i < kBloco; ++i) bloco[size_t(i)] = chave[size_t(i)] ^ 0x5c;
  SHA256_Init(&externo);
  SHA256_Update(&externo, bloco.data(), kBloco);

  // U1 = HMAC(senha, sal || 00000001)
  std::array<unsigned char, kTamanhoHash> u{};
  SHA256_CTX c = interno;
  static const unsigned char kUm[4] = {0, 0, 0, 1};
  SHA256_Update(&c, sal.constData(), size_t(sal.size()));
  SHA256_Update(&c, kUm, sizeof kUm);
  SHA256_Final(u.data(), &c);
  c = externo;
  SHA256_Update(&c, u.data(), u.size());
  SHA256_Final(u.data(), &c);
  std::array<unsigned char, kTamanhoHash> t = u;

  // Ui = HMAC(senha, Ui-1): a 32-byte message after the key's block, so
  // each digest is one block: the message, the end mark and the length
  // (96 bytes, 768 bits).
  bloco.fill(0);
  bloco[kTamanhoHash] = 0x80;
  bloco[kBloco - 2] = 0x03;
  for (int i = 1; i < iteracoes; ++i) {
    std::memcpy(bloco.data(), u.data(), u.size());
    Comprimir(interno, c, bloco.data(), bloco.data());
    Comprimir(externo, c, bloco.data(), u.data());
    for (size_t k = 0; k < t.size(); ++k) t[k] ^= u[k];
  }
  QByteArray saida(reinterpret_cast<const char*>(t.data()), kTamanhoHash);
  OPENSSL_cleanse(chave.data(), chave.size());
  OPENSSL_cleanse(bloco.data(), bloco.size());
  OPENSSL_cleanse(u.data(), u.size());
  OPENSSL_cleanse(t.data(), t.size());
  OPENSSL_cleanse(&interno, sizeof interno);
  OPENSSL_cleanse(&externo, sizeof externo);
  OPENSSL_cleanse(&c, sizeof c);
  return saida;
}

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
