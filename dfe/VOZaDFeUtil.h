#pragma once
// VOZaDFeUtil: what the document families share above the XML core: the
// 44-digit access key and its random numeric code, the foreign-trade number
// validators of an NF-e item, the XML-signature template and the identifier
// a signature refers to, the IBGE municipality files and the CSRT hash.

#include "dfe/VOZaDFeException.h"
#include "dfe/VOZaDFeSSL.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

QString GerarChaveAcesso(int cUF, const QDateTime& DataEmissao, const QString& CNPJCPF, int Serie, int Numero,
                         int TipoEmissao, int CodigoNumerico, int Modelo = 55);
int GerarCodigoNumerico(int NumeroDocumento);
QString FormatarChaveAcesso(const QString& Chave);           // groups of four digits
QString FormatarNumeroDocumento(const QString& Numero);      // 000.001.234

bool NumeroDIValido(const QString& DI);
bool NumeroDIComDigitoValido(const QString& DI);
bool NumeroREValido(const QString& RE);
bool NumeroDrawbackValido(const QString& Drawback);
bool NumeroRECOPIValido(const QString& RECOPI);
bool NVEValido(const QString& NVE);

bool XmlEstaAssinado(const QString& XML);
// The text with a UTF-8 declaration in front (another declaration is
// replaced); the text stays Unicode.  An empty text stays empty.
QString ComDeclaracaoUTF8(const QString& Texto);
// The documents of a text that holds several, in order: each piece runs
// from where the previous one ended through the first FimDocumento, or
// through the first of FimProcessado (the processed wrapper's end tags, in
// that order of preference) when that one comes before the next
// InicioDocumento, so that a protocol stays with its own document.  The
// text's declaration is dropped; the rest after the last piece is ignored.
QStringList SepararDocumentosXML(const QString& Texto, const QString& InicioDocumento, const QString& FimDocumento,
                                 const QStringList& FimProcessado);
QString GerarTemplateAssinatura(const QString& URI, bool ComX509Data = true, const QString& Atributos = QString(),
                                TSSLDgst Digest = dgstSHA1);
// The Id (IdAttr) value of the first docElement; raises on a missing quote.
QString ExtrairURI(const QString& XML, const QString& docElement, const QString& IdAttr = QString());

// Municipality files "MunIBGE-UF<code>.txt" in Pasta, or in "MunIBGE" beside
// the executable when Pasta is empty.
QString ObterNomeMunicipio(const QString& UF, int CodigoIBGE, const QString& Pasta = QString());
int ObterCodigoMunicipio(const QString& Nome, const QString& UF, const QString& Pasta = QString());

// Base64 of SHA-1(CSRT + access key), 28 characters.
QString CalcularHashCSRT(const QString& CSRT, const QString& ChaveAcesso);
