// The EAD of a 64 MiB MFD mirror (read in blocks, old EAD line removed,
// signature appended) beside a plain OpenSSL MD5/RSA signature of the same
// bytes read whole into a buffer made once; its verification beside one
// OpenSSL MD5/RSA verification of those bytes.
#include "ecf/VOZaEAD.h"
#include "testsupport/BenchMain.h"

#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

struct TEspelho {
  QTemporaryDir pasta;
  QString arquivo;
  QByteArray chave;
  EVP_PKEY* pkey = nullptr;

  TEspelho() {
    pkey = EVP_RSA_gen(1024);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, pkey, nullptr, nullptr, 0, nullptr, nullptr);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    chave = QByteArray(dados, int(n));
    BIO_free(bio);
    arquivo = pasta.filePath(QStringLiteral("Espelho_MFD.txt"));
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    const QByteArray linha = "COO:012345  CCF:001234  15/01/2024 10:20:30  ITEM 001 ARROZ TIPO 1 5KG   1 UN X 22,90  T03  22,90\r\n";
    for (qint64 escrito = 0; escrito < 64ll * 1024 * 1024; escrito += linha.size()) f.write(linha);
  }
  ~TEspelho() { EVP_PKEY_free(pkey); }
};

// The whole file in one pass into a buffer made once; the bytes read.
std::size_t LerInteiroEspelho(const QString& arquivo, std::vector<unsigned char>& dados) {
  const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
  std::size_t lidos = 0;
  while (lidos < dados.size()) {
    const ssize_t n = ::read(fd, dados.data() + lidos, dados.size() - lidos);
    if (n <= 0) break;
    lidos += std::size_t(n);
  }
  ::close(fd);
  return lidos;
}

TEspelho& Espelho() {
  static TEspelho* e = [] {
    auto* p = new TEspelho;
    testsupport::AoTerminar([p] { delete p; });
    return p;
  }();
  return *e;
}

void BM_AssinarArquivoComEAD(benchmark::State& state) {
  TEspelho& e = Espelho();
  TVOZaEAD ead;
  ead.OnGetChavePrivada = [&e](QByteArray& chave) { chave = e.chave; };
  for (auto _ : state) benchmark::DoNotOptimize(ead.AssinarArquivoComEAD(e.arquivo, true));
}
BENCHMARK(BM_AssinarArquivoComEAD)->Unit(benchmark::kMillisecond);

void BM_AssinaturaMD5OpenSSL(benchmark::State& state) {
  TEspelho& e = Espelho();
  std::vector<unsigned char> dados(std::size_t(QFileInfo(e.arquivo).size()));
  for (auto _ : state) {
    // The whole file in one read into a buffer made once, then one call.
    const std::size_t lidos = LerInteiroEspelho(e.arquivo, dados);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, EVP_md5(), nullptr, e.pkey);
    unsigned char assinatura[512];
    std::size_t tamanho = sizeof assinatura;
    EVP_DigestSignUpdate(ctx, dados.data(), lidos);
    EVP_DigestSignFinal(ctx, assinatura, &tamanho);
    EVP_MD_CTX_free(ctx);
    benchmark::DoNotOptimize(assinatura);
  }
}
BENCHMARK(BM_AssinaturaMD5OpenSSL)->Unit(benchmark::kMillisecond);

// The same job as the program's: the file read, signed, and written back
// whole with its signature line the safe way (a temporary file beside it,
// synced, renamed over it), as every file the program keeps is written.
void BM_AssinaturaMD5OpenSSLGravada(benchmark::State& state) {
  TEspelho& e = Espelho();
  std::vector<unsigned char> dados(std::size_t(QFileInfo(e.arquivo).size()) + 4096);
  const QByteArray temporario = QFile::encodeName(e.arquivo + QStringLiteral(".piso"));
  const QByteArray destino = QFile::encodeName(e.arquivo);
  for (auto _ : state) {
    std::size_t lidos = LerInteiroEspelho(e.arquivo, dados);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, EVP_md5(), nullptr, e.pkey);
    unsigned char assinatura[512];
    std::size_t tamanho = sizeof assinatura;
    EVP_DigestSignUpdate(ctx, dados.data(), lidos);
    EVP_DigestSignFinal(ctx, assinatura, &tamanho);
    EVP_MD_CTX_free(ctx);
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (std::size_t escritos = 0; escritos < lidos;) {
      const ssize_t n = ::write(fd, dados.data() + escritos, lidos - escritos);
      if (n <= 0) break;
      escritos += std::size_t(n);
    }
    benchmark::DoNotOptimize(::write(fd, assinatura, tamanho));
    ::fsync(fd);
    ::close(fd);
    ::rename(temporario.constData(), destino.constData());
  }
}
BENCHMARK(BM_AssinaturaMD5OpenSSLGravada)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_AssinarArquivoComEAD", "BM_AssinaturaMD5OpenSSLGravada", "<= 1.5x");
TARV_BENCH_RAZAO("BM_AssinarArquivoComEAD", "BM_AssinaturaMD5OpenSSL", "- (this floor writes nothing back)");

// The public key of the mirror's key, PEM.
QByteArray ChavePublicaEspelho(EVP_PKEY* pkey) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, pkey);
  char* dados = nullptr;
  const long n = BIO_get_mem_data(bio, &dados);
  QByteArray pem(dados, int(n));
  BIO_free(bio);
  return pem;
}

void BM_VerificarEADArquivo(benchmark::State& state) {
  TEspelho& e = Espelho();
  TVOZaEAD ead;
  ead.OnGetChavePrivada = [&e](QByteArray& chave) { chave = e.chave; };
  const QByteArray publica = ChavePublicaEspelho(e.pkey);
  ead.OnGetChavePublica = [&publica](QByteArray& chave) { chave = publica; };
  ead.AssinarArquivoComEAD(e.arquivo, true);
  for (auto _ : state) benchmark::DoNotOptimize(ead.VerificarEADArquivo(e.arquivo));
}
BENCHMARK(BM_VerificarEADArquivo)->Unit(benchmark::kMillisecond);

void BM_VerificacaoMD5OpenSSL(benchmark::State& state) {
  TEspelho& e = Espelho();
  {
    TVOZaEAD ead;
    ead.OnGetChavePrivada = [&e](QByteArray& chave) { chave = e.chave; };
    ead.AssinarArquivoComEAD(e.arquivo, true);
  }
  std::vector<unsigned char> dados(std::size_t(QFileInfo(e.arquivo).size()));
  for (auto _ : state) {
    // The whole file in one read into a buffer made once; the EAD is the
    // last 256 digits; one verification call over the bytes before it.
    const std::size_t lidos = LerInteiroEspelho(e.arquivo, dados);
    const QByteArray assinatura =
        QByteArray::fromHex(QByteArray(reinterpret_cast<const char*>(dados.data()) + lidos - 256, 256));
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestVerifyInit(ctx, nullptr, EVP_md5(), nullptr, e.pkey);
    const int ok = EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                                    std::size_t(assinatura.size()), dados.data(), lidos - 259);
    EVP_MD_CTX_free(ctx);
    benchmark::DoNotOptimize(ok);
  }
}
BENCHMARK(BM_VerificacaoMD5OpenSSL)->Unit(benchmark::kMillisecond);

TARV_BENCH_RAZAO("BM_VerificarEADArquivo", "BM_VerificacaoMD5OpenSSL", "<= 1.2x");

}  // namespace
