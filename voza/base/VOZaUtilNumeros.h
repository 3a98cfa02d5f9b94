#pragma once
// VOZaUtil, numbers, dates and versions: rounding and truncation (with the
// ABNT NBR 5891 rule of the fiscal documents), comparison within a tolerance,
// number texts with Brazilian separators, dates read from and written to
// text, working days and version comparison.
//
// Dates: a null QDateTime is "no date" (the value 0 of the stored formats);
// where a routine prints one it prints 30/12/1899 00:00:00, as the stored
// value 0 reads.  The regional settings are one fixed pt-BR record, never the
// machine's locale; routines that force separators change only a copy.

#include "voza/base/Exception.h"

#include <QtCore/QChar>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>

// A text that is not a number or a date.
TARV_DECLARE_EXCEPTION(EVOZaConversaoException, Exception)

// The regional settings of number and date formats.
struct TFormatoRegional {
  QChar SeparadorDecimal = QLatin1Char(',');
  QChar SeparadorMilhar = QLatin1Char('.');
  QChar SeparadorData = QLatin1Char('/');
  QChar SeparadorHora = QLatin1Char(':');
  QString FormatoDataCurto = QStringLiteral("dd/mm/yyyy");
  QString FormatoDataLongo = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
  QString FormatoHoraCurto = QStringLiteral("hh:nn");
  QString FormatoHoraLongo = QStringLiteral("hh:nn:ss");
  QString TextoAM;
  QString TextoPM;
  QString TextoMoeda = QStringLiteral("R$");
  int FormatoMoeda = 2;          // "R$ 1"
  int FormatoMoedaNegativo = 9;  // "-R$ 1"
  int DecimaisMoeda = 2;
  int JanelaSeculo = 50;  // two-digit years fall within the last 50 years and the next 49
  QChar SeparadorLista = QLatin1Char(';');
};

// The process record (pt-BR, fixed).
const TFormatoRegional& FormatoRegional();
// A copy of the process record.
TFormatoRegional CopiarFormatoRegional();

// The float formatting the routines below stand on: "0" a digit always shown,
// "#" a digit shown when significant, "." the decimal separator, "," before it
// turns on grouping by thousands, quoted texts and other characters copied;
// rounded half away from zero to the decimals the mask shows.
QString FormatarNumeroMascara(double Valor, const QString& Mascara, const TFormatoRegional& Formato);
// The date-time formatting the routines below stand on (d dd m mm yy yyyy
// h hh n nn s ss z zzz, "m" after an hour is minutes, "/" and ":" the
// separators of the record, quoted texts and other characters copied).
QString FormatarDataHoraMascara(const QDateTime& DataHora, const QString& Mascara, const TFormatoRegional& Formato);

// Rounding, truncation and comparison.

// Rounds at 10^Digito (-2 keeps 2 decimals, 2 rounds to hundreds), halves away from zero.
double ArredondarDigito(double Valor, int Digito);
// The integer part after wiping binary noise at the 9th decimal (29.99999999999998 gives 30).
std::int64_t TruncarFixo(double Valor);
// Keeps abs(Digitos) decimals, truncating towards zero.
double TruncarDecimais(double Valor, int Digitos);
// Rounds to abs(Digitos) decimals by ABNT NBR 5891 (2.675 -> 2.68, 2.665 -> 2.66).
double ArredondarABNT(double Valor, int Digitos, double Tolerancia = 0.00001);
// 0 when |A - B| (wiped at 9 decimals) is at most Tolerancia, else -1 or 1.
int CompararValores(double ValorA, double ValorB, double Tolerancia);

// Number texts.

// By the mask with "," decimal and "." thousands, whatever the settings; empty mask ",0.00".
QString FormatarValorBR(double Valor, const QString& Mascara = QString());
// "0" for no decimals, else [","] "0." and that many "0".
QString MascaraDecimais(int Decimais, bool ComMilhar = true);
// FormatarValorBR with the mask of number NumMascara (0..8); any other ",0.00".
QString FormatarMascaraValor(int NumMascara, double Valor);
// General text (15 digits) or by the mask, without thousands separator, with SeparadorDecimal.
QString FloatParaTexto(double Valor, QChar SeparadorDecimal = QLatin1Char('.'), const QString& Mascara = QString());
// The value with implied decimals: (12.5, 2) gives "1250".
QString FloatParaTextoInteiro(double Valor, int Decimais);
// "." and "," both taken as decimal separator; raises EVOZaConversaoException.
double TextoParaFloat(const QString& Texto);
// TextoParaFloat, or the default when empty or not a number; never raises.
double TextoParaFloatDef(const QString& Texto, double Padrao);
// The same of a piece of a text, without a copy when it is plain ASCII.
double TextoParaFloatDef(QStringView Texto, double Padrao);
// The trimmed text as an integer, or the default when it is not one.
int TextoParaInteiroDef(const QString& Texto, int Padrao);

// Date texts.

// By the mask with "/" and ":" separators; empty mask "DD/MM/YYYY hh:nn:ss".
QString FormatarDataHora(const QDateTime& DataHora, const QString& Mascara = QString());
// The date alone; empty mask "DD/MM/YYYY".
QString FormatarData(const QDateTime& DataHora, const QString& Mascara = QString());
QString FormatarData(const QDate& Data, const QString& Mascara = QString());
// A date with an optional time ("-" and "/" both date separators); Formato,
// when given, orders day, month and year ("yyyy-mm-dd").  "" and "0" give
// null; raises EVOZaConversaoException on a text that is not a date.
QDateTime TextoParaDataHora(const QString& Texto, const QString& Formato = QString());
// TextoParaDataHora, or the default when empty or not a date; never raises.
QDateTime TextoParaDataHoraDef(const QString& Texto, const QDateTime& Padrao = QDateTime(),
                               const QString& Formato = QString());
// "yyyymmddhhnnss" by position, missing fields 0; null when not a valid date-time.
QDateTime TextoCompactoParaDataHora(const QString& Texto);
// "yyyymmdd".
QString DataParaTextoCompacto(const QDateTime& DataHora);
// "yyyymmddhhnnss".
QString DataHoraParaTextoCompacto(const QDateTime& DataHora);

// Working days (Monday to Friday; holidays are not considered).

bool EhDiaUtil(const QDateTime& DataHora);
// Working days after Inicio up to and including Fim; 0 for a null Inicio.
int ContarDiasUteis(const QDateTime& Inicio, const QDateTime& Fim);
// Dias working days from DataHora (0: itself or the next working day); time kept.
QDateTime SomarDiasUteis(int Dias, const QDateTime& DataHora);

// Versions.

// Trimmed; empty -> "000000000"; digits padded on the left with "0" to 9.
QString NormalizarParteVersao(const QString& Parte);
// 0 when equal; positive when A is the later version, negative when earlier.
double CompararVersoes(const QString& VersaoA, const QString& VersaoB, QChar Separador = QLatin1Char('.'));
