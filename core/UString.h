#pragma once
// The plain text routines the whole program calls: padding and centring for
// fixed-width files and receipt lines, the bracketed-code items of combo boxes
// and menus ("[12] Bebidas"), removal of accents and special characters,
// check digits, amounts in words, URL escapes, dates and times typed against a
// mask, the CST/CSOSN applicability table and the bank kind of a bank number.
//
// Positions are counted from 1 where a routine speaks of them, as in the rest
// of the program.  No routine keeps anything between calls.
//
// Date 0 (no date) is a null QDate; the time 0 is midnight.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtSql/QSqlDatabase>

#include <initializer_list>
#include <vector>

// --- Padding and cutting

// (tamanho - length) copies of the fill text in front; never truncates.
QString PreencherEsquerda(const QString& texto, const QString& preenchimento, int tamanho);
// The same copies behind the text.
QString PreencherDireita(const QString& texto, const QString& preenchimento, int tamanho);
// (largura - length) / 2 copies in front, and behind too with ambosLados; an
// odd free space leaves the result one short of the width.
QString Centralizar(const QString& texto, const QString& preenchimento, int largura, bool ambosLados);
QString Esquerda(const QString& texto, int n);  // the first n characters
QString Direita(const QString& texto, int n);   // the last n characters
// The month's name in capitals ("JANEIRO" … "DEZEMBRO"); empty outside 1..12.
QString NomeMesMaiusculo(int mes);
// The last n folder or file names of a path joined with "\" (0: all of them).
QString FinalDoCaminho(const QString& caminho, int n);

// --- Lists and items

// Appends the pieces between separators to the list (not cleared first) and
// returns the list's count; an empty text appends nothing and returns 0.
int DividirTexto(QChar separador, const QString& texto, QStringList& lista);
QString JuntarTexto(QChar separador, const QStringList& lista);
std::vector<QString> ListaParaArray(const QStringList& lista);
// One bracketed-code item per row of the query: "[code] " alone, "[code]  description"
// or, with descricaoPrimeiro, "description [code] ".  A non-empty primeiroItem
// comes first as "- " + primeiroItem.  The SQL is the program's own text; a
// database error is raised as an Exception with the driver's message.
QStringList ListaCodigoDescricao(QSqlDatabase conexao, const QString& sql, const QString& campoCodigo,
                                 const QString& campoDescricao, const QString& primeiroItem,
                                 bool descricaoPrimeiro);
// The index of the first item whose bracketed code is codigo; padrao when none is.
int IndiceDoCodigo(const QStringList& lista, const QString& codigo, int padrao, bool codigoNoFim);
// The same over the captions of a menu item's children (anything with text(),
// such as the QAction list of a menu).
template <class Itens>
int IndiceDoCodigoMenu(const Itens& filhos, const QString& codigo, int padrao, bool codigoNoFim) {
  QStringList textos;
  for (const auto& item : filhos) textos << item->text();
  return IndiceDoCodigo(textos, codigo, padrao, codigoNoFim);
}
// The text between the first "[" and the first "]"; empty when there is no "]".
QString CodigoEntreColchetes(const QString& texto);
// modo 0: what follows the first "]"; modo 1: what precedes the first "[";
// trimmed; empty for other modes and for texts without "]".
QString DescricaoDoItem(const QString& texto, int modo);

// --- Characters and words

// Only the digits and the characters of the extra texts, in their order; trimmed.
QString ApenasNumeros(const QString& texto, std::initializer_list<QString> permitidos = {});
// Trimmed, without the special characters (and without blanks when asked).
QString RemoverCaracteresEspeciais(const QString& texto, bool removerEspacos);
// RemoverAcentos and TextoParaDataHora have namesakes of the same signature
// in VOZaUtil; this unit's own are reached as UString::RemoverAcentos and
// UString::TextoParaDataHora.
namespace UString {
// Accented letters to their plain counterparts; "&", "º", "ª", "§", "¹", "²",
// "³", "£", "¢" and "¬" to blanks.
QString RemoverAcentos(const QString& texto);
}  // namespace UString
// A MySQL identifier between backquotes (an embedded backquote is doubled).
QString EntreCrases(const QString& nome);
int ContarCaractere(const QString& texto, QChar caractere);
// Random text of the given length: modo 0 digits and letters, 1 letters, 2 digits.
QString GerarTextoAleatorio(int tamanho, int modo);
// The URL escapes of blank, "%", "!", "*", "'", "(", ")", ";", ":", "@", "&",
// "=", "+", "$", ",", "/", "?", "#", "[", "]" and ".".
QString CodificarURL(const QString& texto);
// "Janeiro".."Dezembro"; caixa 1 upper case, 2 lower case; empty for another month.
QString NomeDoMes(int mes, int caixa);

// --- Numbers and amounts

// Modulus-11 check digit, weights 2..pesoMaximo from the right; padrao when
// 11 - (sum mod 11) is 10 or 11.  A non-digit raises EConvertError (core/uSysErrors.h).
QString DigitoModulo11(const QString& digitos, int pesoMaximo, int ignorado, const QString& padrao);
// EAN-13 check digit of the first 12 digits; EConvertError for a non-digit
// or a text shorter than 12 characters.
QString DigitoEAN13(const QString& digitos);
// The amount with the decimals and no punctuation or sign: 1234,5 -> "123450".
QString ValorSemPontuacao(int decimais, Currency valor);
// ValorSemPontuacao of the amount (rounded to money), zero-filled on the left to the width.
QString ValorComZeros(int largura, int decimais, double valor);
// The amount in Portuguese words, up to 999 999 999,99.
QString ValorPorExtenso(bool comMoeda, Currency valor);
// Months between two dates as the month charts count them (-1 for equal dates, 0 when fim < inicio).
int MesesEntreDatas(const QDate& inicio, const QDate& fim);

// --- Dates and times typed against a mask ("dd/mm/yyyy hh:nn:ss")

// Raises Exception with the user's message when the text does not fit.
QDate TextoParaData(const QString& mascara, const QString& texto);
QTime TextoParaHora(const QString& mascara, const QString& texto);
namespace UString {
// TextoParaData plus TextoParaHora over the same mask and text; null when the text is blank.
QDateTime TextoParaDataHora(const QString& mascara, const QString& texto);
}  // namespace UString

// --- Fiscal and banking codes

// Whether the tax input of that index (0..28) applies to the CST or CSOSN code.
bool CampoHabilitadoPorCST(int codigo, int campo, const QString& direcao, bool flag);
// The ordinal of the slip component's bank kind (TVOZaTipoCobranca) for a bank number.
int TipoCobrancaDoBanco(const QString& numeroBanco, int opcaoLayout);
