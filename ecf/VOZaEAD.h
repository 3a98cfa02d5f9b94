#pragma once
// TVOZaEAD: the signature line ("EAD") of the PAF-ECF text files.  The EAD
// of a file is the RSA signature (PKCS #1 v1.5 over the MD5 digest) of every
// byte before that line, written as upper-case hexadecimal after the letters
// "EAD"; the line ends the file with no line break after it.
//
// The private key (PEM text) is asked of OnGetChavePrivada at every
// signature and freed when the signature ends; there is no built-in key: a
// handler that leaves the text empty makes the signature fail with "Erro ao
// ler a Chave".  Files are read in blocks of BufferSize bytes.
//
// Every failure raises ZORUvIVORedazezar with one of the fixed texts below.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>

TARV_DECLARE_EXCEPTION(ZORUvIVORedazezar, Exception)

class QIODevice;

class TVOZaEAD {
 public:
  using TVOZaEADGetChave = std::function<void(QByteArray& Chave)>;

  TVOZaEAD() = default;

  TVOZaEADGetChave OnGetChavePrivada;

  int BufferSize() const { return fsBufferSize; }
  // A different value is kept, raised to 1024 when smaller.
  void SetBufferSize(int AValue);

  // The EAD (hexadecimal, without "EAD") of the bytes, of a file's bytes.
  QString CalcularEAD(const QByteArray& Dados);
  QString CalcularEADArquivo(const QString& NomeArquivo);

  // Appends the EAD line to the file: with RemoveEADSeExistir an EAD line
  // already at its end goes first; CR LF is appended when the file does not
  // end with LF; the line covers every byte before it.  Returns the line.
  QString AssinarArquivoComEAD(const QString& NomeArquivo, bool RemoveEADSeExistir);

  // The EAD line at the end of the bytes (upper-cased, followed by the line
  // breaks after it); empty when they do not end with one.
  static QByteArray LeEAD(const QByteArray& Final);

 private:
  QString Assinar(QIODevice& Dados, qint64 Tamanho);
  int fsBufferSize = 32768;
};
