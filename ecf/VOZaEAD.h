#pragma once
// TVOZaEAD: the signature line ("EAD") of the PAF-ECF text files, digests and
// RSA signatures of files, texts and streams, and the key tools a software
// house needs around the EAD.
//
// The EAD of a file is the RSA signature (PKCS #1 v1.5 over the MD5 digest)
// of every byte before that line, written as upper-case hexadecimal after the
// letters "EAD"; the line ends the file with no line break after it.
//
// Keys: the private key (PEM, or the eECFc XML form without private part) is
// asked of OnGetChavePrivada, the public key (PEM SubjectPublicKeyInfo or the
// eECFc XML form "<modulo>…</modulo><expoente_publico>…</expoente_publico>")
// of OnGetChavePublica, at every operation; the key is freed when the
// operation ends (the key tools leave theirs loaded until the next one).
// There is no built-in key: the fiscal printer interface hands the key of the
// station's setting [EAD] ChavePrivada, and an empty text fails with "Erro ao
// ler a Chave".  Streams are read in blocks of BufferSize bytes.
//
// Every failure raises ZORUvIVORedazezar with one of the fixed texts below.

#include "voza/base/Exception.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

TARV_DECLARE_EXCEPTION(ZORUvIVORedazezar, Exception)

class QIODevice;
struct evp_pkey_st;
struct evp_md_st;

enum TVOZaEADDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
// outHexa: two upper-case digits a byte; outBase64: standard alphabet with
// "=" padding, no line breaks; outBinary: the raw bytes.
enum TVOZaEADDgstOutput { outHexa, outBase64, outBinary };

class TVOZaEAD {
 public:
  using TVOZaEADGetChave = std::function<void(QByteArray& Chave)>;
  using TVOZaEADOnProgress = std::function<void(int64_t PosByte, int64_t TotalSize)>;

  TVOZaEAD();
  ~TVOZaEAD();
  TVOZaEAD(const TVOZaEAD&) = delete;
  TVOZaEAD& operator=(const TVOZaEAD&) = delete;

  TVOZaEADGetChave OnGetChavePrivada;
  TVOZaEADGetChave OnGetChavePublica;
  TVOZaEADOnProgress OnProgress;

  int BufferSize() const { return fsBufferSize; }
  // A different value is kept, raised to 1024 when smaller.
  void SetBufferSize(int AValue);
  // The version number of the OpenSSL library ("3.0.19").
  static QString OpenSSL_Version();

  // ---- Digests ----
  QString MD5FromFile(const QString& APathArquivo);
  QString MD5FromString(const QString& AString);
  QByteArray CalcularHashArquivo(const QString& NomeArquivo, TVOZaEADDgst Digest = dgstMD5,
                                 TVOZaEADDgstOutput OutputType = outHexa);
  QByteArray CalcularHash(const QByteArray& AString, TVOZaEADDgst Digest = dgstMD5,
                          TVOZaEADDgstOutput OutputType = outHexa);
  // The lines with CR LF after every one.
  QByteArray CalcularHash(const QStringList& AStringList, TVOZaEADDgst Digest = dgstMD5,
                          TVOZaEADDgstOutput OutputType = outHexa);
  // From position 0 to the end of the stream.
  QByteArray CalcularHash(QIODevice& AStream, TVOZaEADDgst Digest = dgstMD5,
                          TVOZaEADDgstOutput OutputType = outHexa);

  // ---- Signatures with the private key (PKCS #1 v1.5) ----
  QByteArray CalcularAssinaturaArquivo(const QString& NomeArquivo, TVOZaEADDgst Digest = dgstMD5,
                                       TVOZaEADDgstOutput OutputType = outHexa);
  QByteArray CalcularAssinatura(const QByteArray& AString, TVOZaEADDgst Digest = dgstMD5,
                                TVOZaEADDgstOutput OutputType = outHexa);
  QByteArray CalcularAssinatura(const QStringList& AStringList, TVOZaEADDgst Digest = dgstMD5,
                                TVOZaEADDgstOutput OutputType = outHexa);
  QByteArray CalcularAssinatura(QIODevice& AStream, TVOZaEADDgst Digest = dgstMD5,
                                TVOZaEADDgstOutput OutputType = outHexa);
  // True when the raw signature verifies with the public key.
  bool VerificarAssinatura(const QByteArray& AString, const QByteArray& Assinatura, TVOZaEADDgst Digest = dgstMD5);
  bool VerificarAssinatura(const QStringList& AStringList, const QByteArray& Assinatura,
                           TVOZaEADDgst Digest = dgstMD5);
  bool VerificarAssinatura(QIODevice& AStream, const QByteArray& Assinatura, TVOZaEADDgst Digest = dgstMD5);

  // ---- The EAD line ----
  // The EAD (hexadecimal, without "EAD") of the whole content.
  QString CalcularEAD(const QByteArray& AString);
  QString CalcularEAD(const QStringList& AStringList);
  QString CalcularEAD(QIODevice& AStream);
  QString CalcularEADArquivo(const QString& NomeArquivo);

  // Appends the EAD line to the file: with RemoveEADSeExistir an EAD line
  // already at its end goes first; CR LF is appended when the file does not
  // end with LF; the line covers every byte before it.  Returns the line.
  QString AssinarArquivoComEAD(const QString& NomeArquivo, bool RemoveEADSeExistir);

  // The EAD line at the end (upper-cased, followed by the line breaks after
  // it); empty when the content does not end with one.
  QByteArray LeEADArquivo(const QString& NomeArquivo);
  QByteArray LeEAD(QIODevice& AStream);
  // Cuts that line and the line breaks after it off the end (a file or a
  // QBuffer); returns what was cut, empty when nothing changed.
  QByteArray RemoveEADArquivo(const QString& NomeArquivo);
  QByteArray RemoveEAD(QIODevice& AStream);

  // True when the EAD line at the end verifies with the public key; raises
  // otherwise.  The list overload takes its last line out as the EAD.
  bool VerificarEADArquivo(const QString& NomeArquivo);
  bool VerificarEAD(const QByteArray& AString);
  bool VerificarEAD(QStringList& AStringList);
  // With an EAD text, checks it against the whole stream; with an empty one,
  // the EAD line at the stream's end against the bytes before it.
  bool VerificarEAD(QIODevice& AStream, const QString& EAD = QString());

  // ---- Key tools ----
  // A new 1024-bit pair: PEM PKCS #1 private key, PEM public key; it stays loaded.
  void GerarChaves(QByteArray& AChavePublica, QByteArray& AChavePrivada);
  void LerChavesArquivoPFX(const QString& AArquivoPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                           QByteArray& AChavePrivada);
  void LerChavesPFX(const QByteArray& ADadosPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                    QByteArray& AChavePrivada);
  void LerChavesPFX(QIODevice& AStreamPFX, const QByteArray& Senha, QByteArray& AChavePublica,
                    QByteArray& AChavePrivada);
  // The PEM public key of the private key; empty when OpenSSL does not write it.
  QByteArray CalcularChavePublica();
  // Of the public key, upper-case hexadecimal without leading zeros.
  void CalcularModuloeExpoente(QString& Modulo, QString& Expoente);
  // "ssh-rsa " + Base64 of the RFC 4253 blob of the public key.
  QByteArray ConverteChavePublicaParaOpenSSH();
  // The PEM public key of an OpenSSH line ("ssh-rsa BLOB comment", or the bare blob); it stays loaded.
  QByteArray ConverterChavePublicaDeOpenSSH(const QByteArray& AChavePublicaOpenSSH);
  // The eECFc XML text of the public key, lines ended by CR LF.
  QString GerarXMLeECFc(const QString& NomeSwHouse);
  // That text and one more CR LF in Diretorio/NomeSwHouse.xml (the folder must exist).
  bool GerarXMLeECFc(const QString& NomeSwHouse, const QString& Diretorio);
  // The PEM public key of an eECFc XML file; it stays loaded.
  QByteArray ConverteXMLeECFcParaOpenSSL(const QString& ArquivoXML);

 private:
  class TLiberaAoSair;
  struct TLiberaChave {
    void operator()(evp_pkey_st* k) const;
  };
  void LerChavePrivada();
  void LerChavePublica();
  void LerChavePEM(QByteArray Texto, bool Privada);
  void LerChaveXML(const QByteArray& Texto);
  void ChaveDeModuloExpoente(const QString& Modulo, const QString& Expoente);
  void LiberarChave() { fsKey.reset(); }
  QByteArray PEMPublica();
  // Reads Tamanho bytes of the stream from 0 in blocks, with OnProgress.
  void LerBlocos(QIODevice& AStream, int64_t Tamanho, const std::function<void(const char*, std::size_t)>& Bloco);
  QByteArray Processar(QIODevice& AStream, TVOZaEADDgst Digest, TVOZaEADDgstOutput OutputType, bool Assinar);
  bool Verificar(QIODevice& AStream, const QByteArray& Assinatura, TVOZaEADDgst Digest);

  std::unique_ptr<evp_pkey_st, TLiberaChave> fsKey;
  int fsBufferSize = 32768;
};
