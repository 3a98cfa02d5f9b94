/*
 * Exercises packing, detection and unpacking with inputs whose bytes are known or built here. The
 * helpers write little-endian fields, lay out a stored zip and make zlib data, so damage can be
 * placed at exact offsets. Gzip output is compared with literal bytes, taken through round trips
 * and exchanged with the gzip program, which has to be installed. The failure cases alter a
 * checksum, a length or the amount of data and expect EVOZaCompressException.
 */
#include "voza/base/VOZaCompress.h"

#include "voza/base/VOZaUtil.h"
#include "testsupport/Golden.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

QByteArray H(const char* hex) { return QByteArray::fromHex(hex); }

// Low byte first, n bytes wide: LE(20, 2) gives 14 00.
QByteArray LE(quint32 v, int n = 4) {
  QByteArray r;
  for (int i = 0; i < n; ++i) r += char((v >> (8 * i)) & 0xFF);
  return r;
}

quint32 Crc(const QByteArray& b) {
  return quint32(crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size())));
}

// A zip archive of stored (uncompressed) entries, laid out by hand: local
// headers with their data, the central directory, its end record.
QByteArray ZipArmazenado(const QList<QPair<QByteArray, QByteArray>>& entradas, bool estragarCrc = false) {
  QByteArray locais, central;
  for (const auto& [nome, dados] : entradas) {
    // Flipping one bit of the stored CRC leaves the data intact, so the checksum is the sole thing
    // wrong with the archive.
    const quint32 crc = Crc(dados) ^ (estragarCrc ? 1u : 0u);
    // The 26 bytes that the local and central headers have in common, from the version needed to
    // the length of the extra field. Both sizes are equal because the entries are stored.
    const QByteArray comum = LE(20, 2) + LE(0, 2) + LE(0, 2) + LE(0, 2) + LE(0x21, 2) + LE(crc) +
                             LE(quint32(dados.size())) + LE(quint32(dados.size())) + LE(quint32(nome.size()), 2) +
                             LE(0, 2);
    // Has to come before locais grows: its size at this moment is the offset of this entry's local
    // header, 0 for the first one.
    central += H("504b0102") + LE(20, 2) + comum + LE(0, 2) + LE(0, 2) + LE(0, 2) + LE(0) +
               LE(quint32(locais.size())) + nome;
    locais += H("504b0304") + comum + nome;
    locais += dados;
  }
  const quint32 n = quint32(entradas.size());
  QByteArray r;
  // 22 is the length of the end record without a comment.
  r.reserve(locais.size() + central.size() + 22);
  r += locais;
  r += central;
  r += H("504b0506") + LE(0, 2) + LE(0, 2) + LE(n, 2) + LE(n, 2) + LE(quint32(central.size())) +
       LE(quint32(locais.size())) + LE(0, 2);
  return r;
}

// compress uses the default level, whose header is 78 9C, the one DetectarTipoCompressao
// recognises.
QByteArray ZlibDe(const QByteArray& dados) {
  // Starts as an upper bound for the buffer; compress replaces it with the real length, to which
  // the array is then cut.
  uLongf tamanho = compressBound(uLong(dados.size()));
  QByteArray r(int(tamanho), '\0');
  compress(reinterpret_cast<Bytef*>(r.data()), &tamanho, reinterpret_cast<const Bytef*>(dados.constData()),
           uLong(dados.size()));
  r.resize(int(tamanho));
  return r;
}

::testing::AssertionResult ErroDeLimite(const QByteArray& dados) {
  try {
    DescomprimirTexto(dados);
  } catch (const EVOZaCompressException& e) {
    // Looks at the message as well as the type, because corrupt data raises the same exception and
    // would otherwise pass for a limit error.
    if (e.Message().contains(QStringLiteral("limite de 64 MiB"))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << e.what();
  }
  return ::testing::AssertionFailure() << "sem exceção";
}

TEST(ComprimirTexto, CabecalhoEFinalGZip) {
  // Worked out by hand: header 1F 8B 08 00, time 0, extra flags 0, OS FF;
  // the deflate data; CRC-32 and size, little-endian.
  EXPECT_BYTES_EQ(H("1f8b08000000000000ff" "0300" "00000000" "00000000"), ComprimirTexto(QByteArray()));
  // The CRC-32 of "a" is E8B7BE43, stored as 43 BE B7 E8, followed by the size 1.
  EXPECT_BYTES_EQ(H("1f8b08000000000000ff" "4b0400" "43beb7e8" "01000000"), ComprimirTexto("a"));
}

TEST(ComprimirTexto, IdaEVolta) {
  QByteArray todos;
  for (int i = 0; i < 256; ++i) todos += char(i);
  QByteArray grande;
  // The product stays below 2^31, at most 199999 * 7919 = 1583792081. The varied digits make a
  // text far larger than one 64 KiB block, while the 1 MiB of 'z' below fills sixteen output
  // blocks from very little input.
  for (int i = 0; i < 200000; ++i) grande += QByteArray::number(i * 7919 % 1000003) + ',';
  for (const QByteArray& t : {QByteArray(), QByteArray("a"), todos, grande, QByteArray(1 << 20, 'z')})
    EXPECT_BYTES_EQ(t, DescomprimirTexto(ComprimirTexto(t)));
}

TEST(ComprimirTexto, InteroperaComOGzip) {
  QTemporaryDir pasta;
  const QByteArray texto = "<retDistDFeInt>S\xE3o Paulo</retDistDFeInt>\r\n" + QByteArray(5000, 'x');
  const QString nosso = pasta.filePath(QStringLiteral("nosso.xml.gz"));
  {
    // The inner scope closes the file, so its bytes are on disk before gzip opens it.
    QFile f(nosso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ComprimirTexto(texto));
  }
  QProcess teste;
  // With -t gzip verifies the file, CRC and size included, and reports the outcome in its exit
  // code.
  teste.start(QStringLiteral("gzip"), {QStringLiteral("-t"), nosso});
  ASSERT_TRUE(teste.waitForFinished());
  EXPECT_EQ(0, teste.exitCode()) << teste.readAllStandardError().toStdString();

  // One written by gzip carries the file name (FNAME) in its header.
  const QString original = pasta.filePath(QStringLiteral("deles.xml"));
  {
    QFile f(original);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  QProcess gzip;
  gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-9"), original});
  ASSERT_TRUE(gzip.waitForFinished());
  const QByteArray deles = gzip.readAllStandardOutput();
  // Makes sure the name flag really is set; without it the next checks would not cover the
  // skipping of the name.
  ASSERT_EQ(0x08, deles[3] & 0x08);
  EXPECT_BYTES_EQ(texto, DescomprimirTexto(deles));
  EXPECT_BYTES_EQ(texto, DescompactarTexto(deles));
}

TEST(DetectarTipoCompressao, PelosPrimeirosBytes) {
  const struct {
    const char* hex;
    int tipo;
  } casos[] = {
      {"1f8b0800", tcGZip}, {"789c0000", tcZLib}, {"78da0000", tcDesconhecido}, {"504b0304", tcZip},
      {"3c3f786d", tcDesconhecido},
  };
  for (const auto& c : casos) {
    QByteArray dados = H(c.hex) + "resto";
    QBuffer b(&dados);
    b.open(QIODevice::ReadOnly);
    // A position other than 0 shows two things at once: that detection reads from the start and
    // that it puts the position back.
    b.seek(3);
    EXPECT_EQ(c.tipo, DetectarTipoCompressao(b)) << c.hex;
    EXPECT_EQ(3, b.pos());  // position kept
  }
  // Three bytes, one short of what detection needs, although they begin like gzip.
  QByteArray curto = H("1f8b08");
  QBuffer b(&curto);
  b.open(QIODevice::ReadOnly);
  EXPECT_THROW(DetectarTipoCompressao(b), EVOZaCompressException);
}

TEST(DescomprimirStream, ConfereGZipEZLib) {
  const QByteArray texto = "Nota fiscal eletr\xF4nica " + QByteArray(300, '9');
  const QByteArray gz = ComprimirTexto(texto);
  QByteArray dados = gz;
  QBuffer origem(&dados);
  origem.open(QIODevice::ReadOnly);
  QBuffer destino;
  destino.open(QIODevice::ReadWrite);
  EXPECT_TRUE(DescomprimirStream(origem, destino));
  EXPECT_BYTES_EQ(texto, destino.data());
  EXPECT_EQ(0, destino.pos());

  EXPECT_BYTES_EQ(texto, DescomprimirTexto(ZlibDe(texto)));

  // A failed check is an error, not bytes returned as if sound.
  QByteArray crcErrado = gz;
  // The eighth byte from the end is the first of the stored CRC.
  crcErrado[crcErrado.size() - 8] = char(crcErrado[crcErrado.size() - 8] ^ 0x01);
  QByteArray tamanhoErrado = gz;
  // The last byte is the highest of the stored size, so 0x10 there claims 268435456 bytes more
  // than the text has.
  tamanhoErrado[tamanhoErrado.size() - 1] = char(0x10);
  QByteArray adlerErrado = ZlibDe(texto);
  adlerErrado[adlerErrado.size() - 1] = char(adlerErrado[adlerErrado.size() - 1] ^ 0x01);
  // Takes away the 8-byte trailer and another 12 bytes of deflate data. The six-byte literal in
  // the list below stops inside the fixed ten-byte header.
  const QByteArray truncado = gz.left(gz.size() - 20);
  for (const QByteArray& ruim : {crcErrado, tamanhoErrado, adlerErrado, truncado, H("1f8b08000000")})
    EXPECT_THROW(DescomprimirTexto(ruim), EVOZaCompressException) << testsupport::Escaped(ruim.left(12));
}

TEST(DescomprimirStream, DeflatePuroSemConferencia) {
  const QByteArray gz = ComprimirTexto("abc abc abc");
  // Drops the 10 header bytes and, with them counted in the 18, the 8 of the trailer, leaving bare
  // deflate data.
  QByteArray puro = gz.mid(10, gz.size() - 18);
  QBuffer origem(&puro);
  origem.open(QIODevice::ReadOnly);
  QBuffer destino;
  destino.open(QIODevice::ReadWrite);
  EXPECT_FALSE(DescomprimirStream(origem, destino));  // nothing to check
  EXPECT_EQ("abc abc abc", destino.data());

  // 78 DA is not recognised, so the data is taken as raw deflate, which fails.
  EXPECT_THROW(DescomprimirTexto(H("78da4b4c4a0600024d0127")), EVOZaCompressException);
  EXPECT_THROW(DescomprimirTexto("texto qualquer"), EVOZaCompressException);
}

TEST(DescomprimirStream, LimiteDeTamanho) {
  // One byte beyond the limit, deflated without holding the whole text.
  const qint64 tamanho = CTamanhoMaximoDescompactado + 1;
  z_stream z{};
  ASSERT_EQ(Z_OK, deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY));
  const QByteArray zeros(1 << 20, '\0');
  QByteArray dados;
  char bloco[1 << 16];
  uLong crc = crc32(0, nullptr, 0);
  // Runs 64 times with a full 1 MiB and once with the last byte. The condition never ends the
  // loop, as resta stops at 0; the break on Z_STREAM_END does.
  for (qint64 resta = tamanho; resta >= 0;) {
    const qint64 vez = std::min<qint64>(resta, zeros.size());
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), uInt(vez));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
    z.avail_in = uInt(vez);
    // Subtracted before the flag is chosen, so the chunk that brings resta to 0 is the one sent
    // with Z_FINISH.
    resta -= vez;
    const int final = resta == 0 ? Z_FINISH : Z_NO_FLUSH;
    int rc;
    do {
      z.next_out = reinterpret_cast<Bytef*>(bloco);
      z.avail_out = sizeof bloco;
      // A block filled to the end may mean more output is waiting, so deflate is called again
      // until it leaves room.
      rc = deflate(&z, final);
      dados.append(bloco, qsizetype(sizeof bloco - z.avail_out));
    } while (z.avail_out == 0);
    if (rc == Z_STREAM_END) break;
  }
  deflateEnd(&z);
  // CRC and size are the true ones, so the limit is the only reason left for refusing this data.
  const QByteArray gz = H("1f8b08000000000000ff") + dados + LE(quint32(crc)) + LE(quint32(tamanho));
  EXPECT_TRUE(ErroDeLimite(gz));
  // A zip entry that declares a size beyond the limit is refused before it is read.
  QByteArray zip = ZipArmazenado({{"a", "x"}});
  // The uncompressed size sits at offset 22 of the local header and 24 of the central one. The
  // central directory starts at 32: 30 bytes of local header, one of name and one of data.
  for (qsizetype p : {qsizetype(22), qsizetype(32 + 24)}) zip.replace(p, 4, LE(quint32(tamanho)));  // sizes
  EXPECT_TRUE(ErroDeLimite(zip));
}

TEST(ExtrairPrimeiroArquivoZip, PrimeiraEntrada) {
  // Two entries, to show that the second one does not reach the output.
  const QByteArray zip = ZipArmazenado({{"nfe.xml", "<NFe>1</NFe>"}, {"outro.xml", "<NFe>2</NFe>"}});
  EXPECT_EQ("<NFe>1</NFe>", DescomprimirTexto(zip));

  QByteArray dados = zip;
  QBuffer origem(&dados);
  origem.open(QIODevice::ReadOnly);
  QBuffer destino;
  destino.open(QIODevice::ReadWrite);
  EXPECT_TRUE(ExtrairPrimeiroArquivoZip(origem, destino));
  EXPECT_EQ("<NFe>1</NFe>", destino.data());

  // In turn: a wrong CRC; an archive cut at 40 bytes, one byte into the central directory, since
  // the local part takes 30 + 5 + 4 = 39; and a zip signature with no directory behind it.
  for (const QByteArray& ruim : {ZipArmazenado({{"a.xml", "<a/>"}}, true), ZipArmazenado({{"a.xml", "<a/>"}}).left(40),
                                 QByteArray("PK\x03\x04 sem diret\xF3rio")})
    EXPECT_THROW(DescomprimirTexto(ruim), EVOZaCompressException) << testsupport::Escaped(ruim.left(12));
}

}  // namespace
