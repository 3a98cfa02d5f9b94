#pragma once
// VOZaUtil, markup: elements of an XML or HTML text read by plain text search
// (no parser), tags found and stripped, HTML entities converted, the XML
// declaration and the UTF-8 encoding of a document detected, added and
// removed; and the two compression routines under their VOZaUtil names.

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>
#include <QtCore/QString>
#include <QtCore/QStringList>

// Tags and elements.

// The next tag at or after Inicio (positions from 1): the last "<" before the
// following ">", to that ">", in lower case.  None: empty tag, position 0.
void ProximaTag(const QString& Texto, int Inicio, QString& Tag, int& Posicao);
// The text without its tags.
QString RemoverTags(const QString& Texto);
// The content of the first element of that name (case ignored), with its tags
// when ComTags; PesquisarPrefixo also finds it under a namespace prefix.
QString LerTagXML(const QString& XML, const QString& NomeTag, bool ComTags = false, bool PesquisarPrefixo = true);
// LerTagXML of each name in turn: the first that is not empty, trimmed.
QString LerTagXMLLista(const QStringList& NomesTags, const QString& XML, bool ComTags = false,
                       bool PesquisarPrefixo = true);
// The text between "<name>" and the next "</name>".
QString ExtrairTagSimples(const QString& XML, const QString& NomeTag, bool IgnorarCaixa = false);
// Decoding: the bytes as UTF-8 or system code page text, each entity (the
// five markup ones, the Portuguese letters, "&apos;") decoded once, so
// "&amp;lt;" gives "&lt;"; a text in which something was decoded is limited
// to the system code page.  Encoding: "&", "<", ">", the double quote and
// "'" as entities; letters are left as they are.
QString ConverterEntidadesHTML(const QByteArray& Texto, bool Decodificar = true, bool EhUTF8 = false);
// "&", "<", ">", the double quote and "'" as entities ("&#39;"), nothing
// else changed: a value for an element's text or a quoted attribute.
QString EscaparXML(const QString& Texto);

// XML declaration and encoding.

// "encoding" followed by "utf-8" within the first 50 characters.
bool XMLEmUTF8(const QString& XML);
// The text of an XML file's bytes, as the XML rule reads them: a byte-order
// mark (UTF-8, UTF-16) names the encoding, else the declaration's
// encoding, else UTF-8.  ISO-8859-1 and Windows-1252 read in the system
// code page; bytes that are not UTF-8 where UTF-8 is meant (an older file
// of the program's own, saved in the code page) read in the code page too.
QString DecodificarArquivoXML(const QByteArray& Bytes);
// A UTF-8 declaration and the UTF-8 bytes (one character each) of an XML that does not declare UTF-8.
QString ConverterXMLParaUTF8(const QString& XML);
// A UTF-8 XML held as bytes decoded to text, its declaration removed.
QString DecodificarXMLUTF8(const QString& XML);
// The first "<?" ... "?>"; empty when absent.
QString ObterDeclaracaoXML(const QString& Texto);
// The text without its first declaration.
QString RemoverDeclaracaoXML(const QString& Texto);
// The declaration in front of an XML that has none.
QString InserirDeclaracaoXML(const QString& XML, const QString& Declaracao);

// Compression under the VOZaUtil names (VOZaCompress's DescomprimirStreamParaTexto and DescomprimirTexto).
QByteArray DescompactarStream(QIODevice& Stream);
QByteArray DescompactarTexto(const QByteArray& Texto);
