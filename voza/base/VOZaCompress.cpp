/*
 * Recognises compressed data by its first four bytes and unpacks it, or packs bytes as one gzip
 * member. The functions on byte arrays wrap them in a QBuffer and go through the stream functions.
 * Those read the whole source into memory, build the whole result there and write it in one piece
 * at the end, so an error found earlier leaves the target untouched. Gzip, zlib and raw deflate
 * share one inflater that knows no headers: the header is skipped and the trailer checked around
 * it, while zip goes through libzip. Both unpacking loops count their output against
 * CTamanhoMaximoDescompactado.
 */
#include "voza/base/VOZaCompress.h"

#include "voza/base/VOZaUtil.h"

#include <QtCore/QBuffer>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

namespace {

[[noreturn]] void ErroCompressao(const QString& mensagem) { throw EVOZaCompressException(TextoNativo(mensagem)); }

// The figure is worked out from the constant: 67108864 / 1048576 gives "64 MiB", a phrase the
// tests search for.
QString LimiteExcedido() {
  return QString::fromUtf8("Os dados descompactados excedem o limite de %1 MiB.")
      .arg(CTamanhoMaximoDescompactado / (1024 * 1024));
}

// Rewinds first, so the result does not depend on where the caller left the stream. The stream
// ends up at its end; callers that want it rewound do that themselves.
QByteArray LerTudo(QIODevice& stream) {
  stream.seek(0);
  return stream.readAll();
}

// The casts through quint8 keep bytes above 7F from being sign-extended. The caller guarantees
// that i + 3 is inside the array. Bytes 1F 8B 08 00 give 0x00088B1F.
quint32 LE32(const QByteArray& b, qsizetype i) {
  return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
         quint32(quint8(b[i + 3])) << 24;
}

// Most significant byte first, the order in which zlib stores its Adler-32; the gzip trailer uses
// the opposite one.
quint32 BE32(const QByteArray& b, qsizetype i) {
  return quint32(quint8(b[i])) << 24 | quint32(quint8(b[i + 1])) << 16 | quint32(quint8(b[i + 2])) << 8 |
         quint32(quint8(b[i + 3]));
}

// Appends with geometric growth (a plain append reallocates to the exact size).
void Acrescentar(QByteArray& destino, const char* dados, qsizetype tamanho) {
  // An empty array has capacity 0, and doubling that stays 0, so the maximum falls back on the
  // size needed now.
  if (destino.size() + tamanho > destino.capacity()) destino.reserve(std::max(destino.capacity() * 2, destino.size() + tamanho));
  destino.append(dados, tamanho);
}

QByteArray BytesLE32(quint32 v) {
  QByteArray r(4, '\0');
  for (int i = 0; i < 4; ++i) r[i] = char((v >> (8 * i)) & 0xFF);
  return r;
}

// Inflates the raw deflate data that starts at `inicio`; the inflater stops
// at the end of the deflate data, so a trailer is not read as data.
QByteArray InflarRaw(const QByteArray& dados, qsizetype inicio) {
  z_stream z{};
  // Negative window bits select raw deflate: zlib then neither expects a header nor verifies a
  // trailer, which leaves both to the caller.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
    ErroCompressao(QString::fromUtf8("Não foi possível iniciar a descompactação."));
  // Created after a successful init, so inflateEnd also runs when one of the checks below throws.
  std::unique_ptr<z_stream, int (*)(z_stream*)> guarda(&z, inflateEnd);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData() + inicio));
  z.avail_in = uInt(dados.size() - inicio);
  QByteArray saida;
  char bloco[64 * 1024];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR)
      ErroCompressao(QString::fromUtf8("Erro ao descompactar os dados: %1")
                         .arg(QString::fromLatin1(z.msg ? z.msg : "dados inválidos")));
    const qsizetype produzidos = qsizetype(sizeof bloco - z.avail_out);
    // Tested before appending, so the result never grows past the limit. Exactly 64 MiB passes;
    // one more byte raises.
    if (saida.size() + produzidos > CTamanhoMaximoDescompactado) ErroCompressao(LimiteExcedido());
    Acrescentar(saida, bloco, produzidos);
    // Input used up with room left in the block means the data ended early. A full block proves
    // nothing, since the inflater may still hold output for the next round.
    if (rc == Z_BUF_ERROR || (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0))
      ErroCompressao(QString::fromUtf8("Erro ao descompactar os dados: os dados compactados estão incompletos."));
  }
  return saida;
}

// Where the deflate data of a gzip member begins (RFC 1952 header).
qsizetype InicioDadosGZip(const QByteArray& d) {
  // Does not return: it throws, so the code after each test can rely on the bytes being there.
  auto faltou = [] { ErroCompressao(QString::fromUtf8("Cabeçalho GZip incompleto.")); };
  if (d.size() < 10) faltou();
  const quint8 flags = quint8(d[3]);
  qsizetype p = 10;
  if (flags & 0x04) {  // FEXTRA
    if (d.size() < p + 2) faltou();
    // The field starts with its own length in two bytes, low byte first. A length of 05 00 moves p
    // from 10 to 17.
    p += 2 + (qsizetype(quint8(d[p])) | qsizetype(quint8(d[p + 1])) << 8);
  }
  // The order matters, as the name precedes the comment in the header. Each ends in a zero byte:
  // "deles.xml" moves p from 10 to 20.
  for (quint8 marca : {quint8(0x08), quint8(0x10)}) {  // FNAME, FCOMMENT
    if (flags & marca) {
      const qsizetype zero = d.indexOf('\0', p);
      if (zero < 0) faltou();
      p = zero + 1;
    }
  }
  if (flags & 0x02) p += 2;  // FHCRC
  if (p > d.size()) faltou();
  return p;
}

void Gravar(QIODevice& destino, const QByteArray& dados) {
  destino.seek(0);
  if (destino.write(dados) != dados.size())
    ErroCompressao(QString::fromUtf8("Não foi possível gravar os dados descompactados."));
  destino.seek(0);
}

struct FecharZip {
  // Discarding closes the archive without writing anything back, which suits one opened read-only.
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct FecharArquivoZip {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

int DetectarTipoCompressao(QIODevice& Stream) {
  const qint64 posicao = Stream.pos();
  Stream.seek(0);
  const QByteArray inicio = Stream.read(4);
  // Restored before the length test, so the position is kept even when short input raises.
  Stream.seek(posicao);
  if (inicio.size() < 4) ErroCompressao(QString::fromUtf8("Erro de leitura do fluxo de dados: menos de 4 bytes."));
  const quint32 palavra = LE32(inicio, 0);
  // Asks that the wanted bits be set, not that the words be equal, so the bytes after a shorter
  // signature do not matter. 78 DA fails against 78 9C: 0xDA78 & 0x9C78 is 0x9878.
  auto tem = [palavra](quint32 bits) { return (palavra & bits) == bits; };
  if (tem(0x00088B1F)) return tcGZip;
  if (tem(0x9C78)) return tcZLib;
  if (tem(0x04034B50)) return tcZip;
  return tcDesconhecido;
}

bool DescomprimirStream(QIODevice& Origem, QIODevice& Destino) {
  const int tipo = DetectarTipoCompressao(Origem);
  if (tipo == tcZip) return ExtrairPrimeiroArquivoZip(Origem, Destino);

  const QByteArray dados = LerTudo(Origem);
  QByteArray saida;
  bool conferiu = false;
  if (tipo == tcGZip) {
    const qsizetype inicio = InicioDadosGZip(dados);
    // Guarantees that the eight trailer bytes read below do not overlap the header.
    if (dados.size() < inicio + 8)
      ErroCompressao(QString::fromUtf8("Dados GZip incompletos: falta o final do arquivo."));
    saida = InflarRaw(dados, inicio);
    // The trailer is taken from the end of the input, not from where inflation stopped, so the
    // member has to be the last thing in the stream.
    const quint32 crc = LE32(dados, dados.size() - 8);
    const quint32 tamanho = LE32(dados, dados.size() - 4);
    const quint32 crcCalculado = quint32(crc32_z(crc32_z(0, nullptr, 0),
                                                 reinterpret_cast<const Bytef*>(saida.constData()), size_t(saida.size())));
    if (crc != crcCalculado || tamanho != quint32(saida.size()))
      ErroCompressao(QString::fromUtf8("Os dados GZip estão corrompidos: CRC ou tamanho não conferem."));
    conferiu = true;
  } else if (tipo == tcZLib) {
    // Two header bytes, skipped below, plus four of Adler-32.
    if (dados.size() < 2 + 4) ErroCompressao(QString::fromUtf8("Dados ZLib incompletos."));
    saida = InflarRaw(dados, 2);
    const quint32 adler = BE32(dados, dados.size() - 4);
    const quint32 adlerCalculado = quint32(adler32_z(adler32_z(0, nullptr, 0),
                                                     reinterpret_cast<const Bytef*>(saida.constData()), size_t(saida.size())));
    if (adler != adlerCalculado)
      ErroCompressao(QString::fromUtf8("Os dados ZLib estão corrompidos: Adler-32 não confere."));
    conferiu = true;
  } else {
    saida = InflarRaw(dados, 0);  // raw deflate: nothing to check
  }
  Gravar(Destino, saida);
  Origem.seek(0);
  return conferiu;
}

QByteArray DescomprimirStreamParaTexto(QIODevice& Stream) {
  Stream.seek(0);
  QBuffer destino;
  destino.open(QIODevice::ReadWrite);
  DescomprimirStream(Stream, destino);
  return destino.data();
}

QByteArray DescomprimirTexto(const QByteArray& Texto) {
  // QBuffer needs a non-const array. The copy shares its bytes with Texto, so it costs little.
  QByteArray dados = Texto;
  QBuffer origem(&dados);
  origem.open(QIODevice::ReadOnly);
  return DescomprimirStreamParaTexto(origem);
}

bool ExtrairPrimeiroArquivoZip(QIODevice& ZipStream, QIODevice& Destino) {
  const QByteArray dados = LerTudo(ZipStream);
  zip_error_t erro;
  zip_error_init(&erro);
  auto falhar = [&](const QString& oque) {
    // The text belongs to erro, so it is copied before zip_error_fini releases it.
    const QString detalhe = QString::fromLocal8Bit(zip_error_strerror(&erro));
    zip_error_fini(&erro);
    ErroCompressao(QString::fromUtf8("Erro ao ler o arquivo ZIP: %1 (%2)").arg(oque, detalhe));
  };
  // The 0 tells libzip not to free the buffer. It reads straight from dados, which is declared
  // before the archive and so outlives it.
  zip_source_t* fonte = zip_source_buffer_create(dados.constData(), zip_uint64_t(dados.size()), 0, &erro);
  if (!fonte) falhar(QString::fromUtf8("memória insuficiente"));
  std::unique_ptr<zip_t, FecharZip> arquivo(zip_open_from_source(fonte, ZIP_RDONLY, &erro));
  if (!arquivo) {
    // Opening takes over the source only on success; after a failure it is still ours to free.
    zip_source_free(fonte);
    falhar(QString::fromUtf8("o arquivo não é um ZIP válido"));
  }
  zip_error_fini(&erro);
  if (zip_get_num_entries(arquivo.get(), 0) < 1)
    ErroCompressao(QString::fromUtf8("Erro ao ler o arquivo ZIP: o arquivo não tem nenhuma entrada."));
  zip_stat_t info;
  zip_stat_init(&info);
  // Refuses early on the declared size, when there is one. The loop below still counts the bytes
  // actually produced.
  if (zip_stat_index(arquivo.get(), 0, 0, &info) == 0 && (info.valid & ZIP_STAT_SIZE) &&
      info.size > zip_uint64_t(CTamanhoMaximoDescompactado))
    ErroCompressao(LimiteExcedido());
  std::unique_ptr<zip_file_t, FecharArquivoZip> entrada(zip_fopen_index(arquivo.get(), 0, 0));
  if (!entrada)
    ErroCompressao(QString::fromUtf8("Erro ao ler o arquivo ZIP: %1")
                       .arg(QString::fromLocal8Bit(zip_strerror(arquivo.get()))));
  QByteArray saida;
  char bloco[64 * 1024];
  for (;;) {
    // Returns the number of bytes, 0 at the end and a negative value on error, a CRC mismatch
    // included; this is the zip counterpart of the trailer checks.
    const zip_int64_t lidos = zip_fread(entrada.get(), bloco, sizeof bloco);
    if (lidos < 0)
      ErroCompressao(QString::fromUtf8("Erro ao ler o arquivo ZIP: %1")
                         .arg(QString::fromLocal8Bit(zip_file_strerror(entrada.get()))));
    if (lidos == 0) break;
    if (saida.size() + lidos > CTamanhoMaximoDescompactado) ErroCompressao(LimiteExcedido());
    Acrescentar(saida, bloco, qsizetype(lidos));
  }
  Gravar(Destino, saida);
  return true;
}

void ComprimirStream(QIODevice& Origem, QIODevice& Destino) {
  const QByteArray dados = LerTudo(Origem);
  Origem.seek(0);
  z_stream z{};
  // Raw deflate, because the gzip header and trailer are added by hand here.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    ErroCompressao(QString::fromUtf8("Não foi possível iniciar a compactação."));
  std::unique_ptr<z_stream, int (*)(z_stream*)> guarda(&z, deflateEnd);
  // Header: 1F 8B, deflate, no flags, modification time 0, extra flags 0, OS unknown.
  QByteArray saida("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\xFF", 10);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  char bloco[64 * 1024];
  int rc;
  do {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    // All the input is supplied at once, so each call can ask to finish; the loop goes on while
    // the block is too small for the rest.
    rc = deflate(&z, Z_FINISH);
    if (rc == Z_STREAM_ERROR) ErroCompressao(QString::fromUtf8("Erro ao compactar os dados."));
    Acrescentar(saida, bloco, qsizetype(sizeof bloco - z.avail_out));
  } while (rc != Z_STREAM_END);
  // Taken over the original bytes, not the compressed ones, as the unpacker compares it with its
  // own output.
  const quint32 crc =
      quint32(crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(dados.constData()), size_t(dados.size())));
  saida += BytesLE32(crc);
  saida += BytesLE32(quint32(dados.size()));
  Destino.seek(0);
  if (Destino.write(saida) != saida.size())
    ErroCompressao(QString::fromUtf8("Não foi possível gravar os dados compactados."));
  Destino.seek(0);
}

QByteArray ComprimirStreamParaTexto(QIODevice& Stream) {
  Stream.seek(0);
  QBuffer destino;
  destino.open(QIODevice::ReadWrite);
  ComprimirStream(Stream, destino);
  return destino.data();
}

// Empty input still gives a complete member of 20 bytes: 10 of header, 2 of deflate data and 8 of
// trailer.
QByteArray ComprimirTexto(const QByteArray& Texto) {
  QByteArray dados = Texto;
  QBuffer origem(&dados);
  origem.open(QIODevice::ReadOnly);
  return ComprimirStreamParaTexto(origem);
}
