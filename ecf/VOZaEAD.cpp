#include "ecf/VOZaEAD.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <vector>

namespace {

struct TLiberaChave {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct TLiberaContexto {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using TChave = std::unique_ptr<EVP_PKEY, TLiberaChave>;

// The PEM private key of the text: trimmed, CR LF turned into LF.
TChave LerChavePrivada(QByteArray texto) {
  texto = texto.trimmed();
  texto.replace("\r\n", "\n");
  EVP_PKEY* chave = nullptr;
  if (!texto.isEmpty()) {
    BIO* bio = BIO_new_mem_buf(texto.constData(), int(texto.size()));
    if (bio) {
      chave = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
      BIO_free(bio);
    }
  }
  // The key text is wiped as soon as OpenSSL holds the key.
  texto.fill('\0');
  if (!chave) throw ZORUvIVORedazezar(QStringLiteral("Erro ao ler a Chave"));
  return TChave(chave);
}

QFile& AbrirArquivo(QFile& f, const QString& nome, QIODevice::OpenMode modo) {
  if (nome.trimmed().isEmpty()) throw ZORUvIVORedazezar(QStringLiteral("Nome do arquivo não informado!"));
  if (!QFileInfo::exists(nome))
    throw ZORUvIVORedazezar(QStringLiteral("Arquivo: ") + nome + QStringLiteral(" não encontrado!"));
  f.setFileName(nome);
  if (!f.open(modo))
    throw ZORUvIVORedazezar(QStringLiteral("Não foi possível abrir o arquivo: ") + nome + QStringLiteral("."));
  return f;
}

constexpr int kTamanhoLinhaEAD = 259;  // "EAD" + 256 hexadecimal digits (1024-bit keys)

}  // namespace

void TVOZaEAD::SetBufferSize(int AValue) {
  if (AValue == fsBufferSize) return;
  fsBufferSize = AValue < 1024 ? 1024 : AValue;
}

QString TVOZaEAD::Assinar(QIODevice& Dados, qint64 Tamanho) {
  QByteArray texto;
  if (OnGetChavePrivada) OnGetChavePrivada(texto);
  TChave chave = LerChavePrivada(texto);
  texto.fill('\0');

  const EVP_MD* md = EVP_get_digestbyname("md5");
  if (!md) throw ZORUvIVORedazezar(QStringLiteral("Erro ao carregar Digest: md5"));
  std::unique_ptr<EVP_MD_CTX, TLiberaContexto> ctx(EVP_MD_CTX_new());
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chave.get()) != 1)
    throw ZORUvIVORedazezar(QStringLiteral("Erro ao atribuir Chave lida"));

  if (!Dados.seek(0)) throw ZORUvIVORedazezar(QStringLiteral("Erro ao ler o arquivo a assinar."));
  std::vector<char> bloco(static_cast<std::size_t>(fsBufferSize));
  qint64 lidos = 0;
  while (lidos < Tamanho) {
    const qint64 n = Dados.read(bloco.data(), std::min<qint64>(qint64(bloco.size()), Tamanho - lidos));
    if (n < 0) throw ZORUvIVORedazezar(QStringLiteral("Erro ao ler o arquivo a assinar."));
    if (n == 0) break;
    if (EVP_DigestSignUpdate(ctx.get(), bloco.data(), std::size_t(n)) != 1)
      throw ZORUvIVORedazezar(QStringLiteral("Erro ao calcular a assinatura."));
    lidos += n;
  }
  std::size_t tamanho = 0;
  if (EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) != 1)
    throw ZORUvIVORedazezar(QStringLiteral("Erro ao calcular a assinatura."));
  QByteArray assinatura(qsizetype(tamanho), '\0');
  if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(assinatura.data()), &tamanho) != 1)
    throw ZORUvIVORedazezar(QStringLiteral("Erro ao calcular a assinatura."));
  assinatura.truncate(qsizetype(tamanho));
  return QString::fromLatin1(assinatura.toHex().toUpper());
}

QString TVOZaEAD::CalcularEAD(const QByteArray& Dados) {
  QByteArray copia(Dados);
  QBuffer leitor(&copia);
  leitor.open(QIODevice::ReadOnly);
  return Assinar(leitor, copia.size());
}

QString TVOZaEAD::CalcularEADArquivo(const QString& NomeArquivo) {
  QFile f;
  AbrirArquivo(f, NomeArquivo, QIODevice::ReadOnly);
  return Assinar(f, f.size());
}

QByteArray TVOZaEAD::LeEAD(const QByteArray& Final) {
  qsizetype fim = Final.size();
  while (fim > 0 && (Final[fim - 1] == '\n' || Final[fim - 1] == '\r')) --fim;
  const QByteArray quebras = Final.mid(fim);
  const qsizetype inicio = std::max<qsizetype>(0, fim - kTamanhoLinhaEAD);
  const QByteArray linha = Final.mid(inicio, fim - inicio).trimmed().toUpper();
  if (!linha.startsWith("EAD")) return QByteArray();
  return linha + quebras;
}

QString TVOZaEAD::AssinarArquivoComEAD(const QString& NomeArquivo, bool RemoveEADSeExistir) {
  QFile f;
  AbrirArquivo(f, NomeArquivo, QIODevice::ReadWrite);
  if (RemoveEADSeExistir) {
    const qint64 n = std::min<qint64>(f.size(), kTamanhoLinhaEAD + 64);
    f.seek(f.size() - n);
    const QByteArray ead = LeEAD(f.read(n));
    if (!ead.isEmpty() && !f.resize(f.size() - ead.size()))
      throw ZORUvIVORedazezar(QStringLiteral("Erro ao remover o EAD do arquivo: ") + NomeArquivo + QStringLiteral("."));
  }
  bool terminaComLF = false;
  if (f.size() > 0) {
    f.seek(f.size() - 1);
    terminaComLF = f.read(1) == "\n";
  }
  if (!terminaComLF) {
    f.seek(f.size());
    if (f.write("\r\n", 2) != 2 || !f.flush()) throw ZORUvIVORedazezar(QStringLiteral("Erro ao gravar LineBreak"));
  }
  const QString linha = QStringLiteral("EAD") + Assinar(f, f.size());
  f.seek(f.size());
  const QByteArray bytes = linha.toLatin1();
  if (f.write(bytes) != bytes.size() || !f.flush())
    throw ZORUvIVORedazezar(QStringLiteral("Erro ao gravar o EAD no arquivo: ") + NomeArquivo + QStringLiteral("."));
  return linha;
}
