#pragma once
// VOZaCompress: recognises zip, gzip and zlib data, unpacks it, and packs
// bytes as gzip.  Streams are seekable devices (a QBuffer) open for reading,
// and the targets for writing.  Inflation stops at 64 MiB; beyond it, and on a
// failed CRC or size check, the unpackers raise EVOZaCompressException.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

#include <cstdint>

TARV_DECLARE_EXCEPTION(EVOZaCompressException, Exception)

// The kinds DetectarTipoCompressao answers.
enum TTipoCompressao : int { tcDesconhecido = 0, tcZLib = 1, tcGZip = 2, tcZip = 3 };

// The most an unpacker writes.
inline constexpr std::int64_t CTamanhoMaximoDescompactado = std::int64_t(64) * 1024 * 1024;

// From the first 4 bytes; the stream's position is kept.  Fewer than 4 bytes raise.
int DetectarTipoCompressao(QIODevice& Stream);
// Zip: the first entry; otherwise gzip, zlib or raw deflate inflated into
// Destino.  True when a gzip or zlib check matched; false for raw deflate
// (nothing to check).  A failed check raises.
bool DescomprimirStream(QIODevice& Origem, QIODevice& Destino);
// The unpacked bytes of the stream (rewound first).
QByteArray DescomprimirStreamParaTexto(QIODevice& Stream);
QByteArray DescomprimirTexto(const QByteArray& Texto);
// The first entry of a zip archive into Destino; raises on an unreadable archive.
bool ExtrairPrimeiroArquivoZip(QIODevice& ZipStream, QIODevice& Destino);
// Packs the whole of Origem as one gzip member into Destino (rewound after).
void ComprimirStream(QIODevice& Origem, QIODevice& Destino);
QByteArray ComprimirStreamParaTexto(QIODevice& Stream);
// The gzip form of the bytes.
QByteArray ComprimirTexto(const QByteArray& Texto);
