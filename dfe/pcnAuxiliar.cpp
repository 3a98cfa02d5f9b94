/*
 * Gathers the rules the fiscal documents share: state, country and town codes, access keys, XML
 * text and the UTC offset of a date-time. The key functions first reduce their input to digits,
 * and those whose layout depends on the model ask ExtrairModeloChave, which answers only for a key
 * that ChaveAcessoValida accepts. TimeZoneStrDaUF consults the one settings object of
 * ObterTimeZoneConf, then the state groups and EmHorarioDeVerao, whose end date is derived from
 * Easter through Carnival. Apart from that object, nothing here is remembered between calls.
 */
#include "dfe/pcnAuxiliar.h"

#include "voza/base/VOZaUtil.h"
#include "voza/base/VOZaValidador.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <array>

namespace {

struct TUF {
  const char* Sigla;
  int Codigo;
};
// Neither "EX" nor the codes 90 and 91 are listed; the functions that accept them test for them
// separately.
constexpr TUF kUFs[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
                        {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
                        {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
                        {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};

// Repeated digits and running sequences, compared as numbers: 1234567 stands for the eight-digit
// 01234567.
constexpr int kCodigosProibidos[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                     77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                     56789012, 67890123, 78901234, 89012345, 90123456, 1234567};

// Codes are held as numbers without leading zeros, so 132 is the written code 0132.
constexpr int kPaises[] = {
    132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,
    809,  817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198, 1279,
    1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885,
    1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461,
    2453, 2496, 2518, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
    3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727,
    3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383,
    4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855,
    4880, 4936, 930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312,
    5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076,
    6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955,
    7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544, 7595, 7641, 7676, 7706, 7722, 7765, 7803, 7919,
    7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508,
    8583, 8630, 8664, 8737, 8907, 6653};

// Service-list items as ranges (both ends included).
constexpr std::array<std::pair<int, int>, 42> kItensServico = {{
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
}};

// Towns whose last digit breaks the modulo-10 rule of CodigoMunicipioValido. For 2201919 the rule
// would give 1, not 9.
constexpr int kMunicipiosSemDigito[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                        3152131, 4305871, 5203939, 5203962};

// Digits [inicio, inicio + tamanho) of a digits-only key (1-based) as an integer, 0 when not a number.
int Inteiro(const QString& digitos, int inicio, int tamanho) {
  // A part that lies beyond the end of a short key is empty text, fails to convert and gives 0.
  // The longest part asked for has nine digits, which fits an int.
  bool ok = false;
  const int v = digitos.mid(inicio - 1, tamanho).toInt(&ok);
  return ok ? v : 0;
}

// The modulo-11 check digit of the first 43 digits of an access key.
int DigitoDasPrimeiras43(const QString& Digitos) {
  // The caller must pass at least 43 characters, all digits, since they are indexed without a
  // check. Weights run from 2 to 9 and start again, beginning at the rightmost digit.
  int soma = 0;
  int peso = 2;
  for (int i = 42; i >= 0; --i) {
    soma += (Digitos[i].unicode() - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  // For the key 4118067839359200014655890000000604102819069 the sum is 829, which leaves 4, so the
  // digit is 11 - 4 = 7. Remainders 0 and 1 would give 11 and 10, which are not single digits, and
  // become 0.
  const int r = soma % 11;
  return (r == 0 || r == 1) ? 0 : 11 - r;
}

}  // namespace

// An unknown code gives empty text. 90 and 91 both become "DF", so converting back with UFToCodigo
// gives 53 and not the code that came in.
QString CodigoToUF(int Codigo) {
  if (!CodigoUFValido(Codigo)) return QString();
  if (Codigo == 90 || Codigo == 91) return QStringLiteral("DF");
  for (const auto& uf : kUFs)
    if (uf.Codigo == Codigo) return QString::fromLatin1(uf.Sigla);
  return QString();
}

// 0 has two meanings: an unknown state, or the valid "EX", which has no code. Callers that must
// tell them apart need UFValida. The comparison is exact, so lower case is unknown.
int UFToCodigo(const QString& UF) {
  if (!UFValida(UF)) return 0;
  for (const auto& uf : kUFs)
    if (UF == QLatin1String(uf.Sigla)) return uf.Codigo;
  return 0;  // "EX"
}

bool UFValida(const QString& UF) {
  if (UF == QLatin1String("EX")) return true;
  for (const auto& uf : kUFs)
    if (UF == QLatin1String(uf.Sigla)) return true;
  return false;
}

bool CodigoUFValido(int Codigo) {
  if (Codigo == 90 || Codigo == 91) return true;
  for (const auto& uf : kUFs)
    if (uf.Codigo == Codigo) return true;
  return false;
}

// Writes the wall clock as the value shows it, with no offset and no conversion between zones;
// milliseconds are dropped.
QString FormatarDataHoraXML(const QDateTime& DataHora) {
  const QDate d = DataHora.date();
  const QTime t = DataHora.time();
  return QStringLiteral("%1-%2-%3T%4:%5:%6")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'))
      .arg(t.hour(), 2, 10, QLatin1Char('0'))
      .arg(t.minute(), 2, 10, QLatin1Char('0'))
      .arg(t.second(), 2, 10, QLatin1Char('0'));
}

QString IntToStrComZeros(std::int64_t Valor, int Tamanho) {
  QString s = QString::number(Valor);
  if (s.size() < Tamanho) s = QString(Tamanho - s.size(), QLatin1Char('0')) + s;
  // A number longer than Tamanho loses its leading digits: 12345 at width 4 gives "2345". A
  // negative Tamanho returns the number unpadded and uncut.
  return Tamanho >= 0 ? s.right(Tamanho) : s;
}

QString AjustarNumeroEndereco(bool Ajustar, const QString& Numero) {
  QString s = Numero.trimmed();
  // Pads to three digits, "5" to "005" and "12" to "012". Longer numbers and texts such as "S/N"
  // are only trimmed.
  if (Ajustar && SoNumeros(s)) {
    if (s.size() == 1) s = QStringLiteral("00") + s;
    else if (s.size() == 2) s = QStringLiteral("0") + s;
  }
  return s;
}

// Tells whether PrepararTextoXML may skip its steps, so it must refuse any character that one of
// them could change. A step added there that alters plain ASCII needs a matching test here.
bool TextoXMLSimples(QStringView Texto, bool RetirarEspacos) {
  // Printable ASCII but the five markup characters, by a table.
  static constexpr std::array<bool, 128> kSimplesXML = [] {
    std::array<bool, 128> t{};
    for (int c = 0x20; c <= 0x7E; ++c) t[size_t(c)] = c != '&' && c != '<' && c != '>' && c != '"' && c != '\'';
    return t;
  }();
  const char16_t* t = Texto.utf16();
  const qsizetype n = Texto.size();
  const auto simples = [&](qsizetype i) {
    const char16_t u = t[i];
    // The bound test must stay before the table lookup, which has only 128 entries. A space is
    // refused only when another one stands just before it.
    return u < 128 && kSimplesXML[u] && !(RetirarEspacos && u == ' ' && i > 0 && t[i - 1] == ' ');
  };
  if (n == 0) return true;
  // The first character is tested alone so that the block loop can start at 1 and load from i - 1
  // without leaving the text.
  if (!simples(0)) return false;
  qsizetype i = 1;
#if defined(__SSE2__)
  // Eight characters at a time, each beside the one before it.
  const __m128i inicio = _mm_set1_epi16(0x20);
  const __m128i faixa = _mm_set1_epi16(0x7E - 0x20);
  const __m128i espaco = _mm_set1_epi16(' ');
  // Runs only while eight whole characters remain, so no load passes the end of the text.
  for (; i + 8 <= n; i += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
    // One unsigned test for both bounds: subtracting 0x20 wraps smaller values to very large ones,
    // and the saturating subtraction of 0x5E leaves zero only for 0x20 to 0x7E. A tab becomes
    // 0xFFE9 and stays nonzero; 'A' becomes 0x21 and ends at zero.
    const __m128i dentro =
        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(x, inicio), faixa), _mm_setzero_si128());
    __m128i marcas = _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16('&')), _mm_cmpeq_epi16(x, _mm_set1_epi16('<')));
    marcas = _mm_or_si128(marcas, _mm_cmpeq_epi16(x, _mm_set1_epi16('>')));
    marcas = _mm_or_si128(marcas, _mm_cmpeq_epi16(x, _mm_set1_epi16('"')));
    marcas = _mm_or_si128(marcas, _mm_cmpeq_epi16(x, _mm_set1_epi16('\'')));
    __m128i ruins = _mm_andnot_si128(dentro, _mm_set1_epi16(-1));
    ruins = _mm_or_si128(ruins, marcas);
    if (RetirarEspacos) {
      // The same eight positions shifted back by one, so a pair of spaces split between two blocks
      // is still seen.
      const __m128i antes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i - 1));
      ruins = _mm_or_si128(ruins, _mm_and_si128(_mm_cmpeq_epi16(x, espaco), _mm_cmpeq_epi16(antes, espaco)));
    }
    if (_mm_movemask_epi8(ruins) != 0) return false;
  }
#endif
  // Takes the last characters, fewer than eight, or all after the first where SSE2 is not
  // available.
  for (; i < n; ++i)
    if (!simples(i)) return false;
  return true;
}

QString PrepararTextoXML(bool RetirarEspacos, const QString& Texto, bool RetirarAcentos, bool SubstituirQuebrasLinha,
                         const QString& QuebraDeLinha) {
  // Such text comes out of every step below as it went in: only the
  // trimming is left.
  if (TextoXMLSimples(Texto, RetirarEspacos)) return Texto.trimmed();

  // Accents are removed before the narrowing, while the text is still whole Unicode.
  QString s = Texto;
  if (RetirarAcentos) s = ::RemoverAcentos(s);
  // Narrowed to the system code page, then the markup characters escaped.
  s = ConverterEntidadesHTML(TextoParaAnsi(s), false, false);
  // Repeated because one pass only halves a run: four spaces become two, then one.
  if (RetirarEspacos) {
    while (s.contains(QLatin1String("  "))) s.replace(QLatin1String("  "), QLatin1String(" "));
  }
  // Done after the escaping, so QuebraDeLinha enters the result exactly as given, markup included.
  if (SubstituirQuebrasLinha) s = TrocarQuebrasLinha(s, QuebraDeLinha);
  return s.trimmed();
}

QString DecodificarEntidadesXML(const QString& Texto) {
  QString s = Texto;
  s.replace(QLatin1String("&amp;"), QLatin1String("&"));
  s.replace(QLatin1String("&lt;"), QLatin1String("<"));
  s.replace(QLatin1String("&gt;"), QLatin1String(">"));
  s.replace(QLatin1String("&quot;"), QLatin1String("\""));
  s.replace(QLatin1String("&#39;"), QLatin1String("'"));
  qsizetype p;
  while ((p = s.indexOf(QLatin1String("&#x"))) >= 0) {
    // A reference without ";" is taken to run to the end of the text.
    qsizetype fim = s.indexOf(QLatin1Char(';'), p + 3);
    const QString digitos = fim >= 0 ? s.mid(p + 3, fim - p - 3) : s.mid(p + 3);
    const QString referencia = fim >= 0 ? s.mid(p, fim - p + 1) : s.mid(p);
    QByteArray bytes;
    // Digits that are not valid hexadecimal stay in the text, without the marks around them.
    QString troca = TentarHexParaBytes(digitos, bytes) ? AnsiParaTexto(bytes) : digitos;
    s.replace(referencia, troca);
  }
  // Decimal references read as the hexadecimal ones do: a value of one
  // byte in the code page, a greater one as its Unicode character.
  if (s.contains(QLatin1String("&#"))) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
      if (s[i] == QLatin1Char('&') && i + 2 < s.size() && s[i + 1] == QLatin1Char('#') && s[i + 2].isDigit()) {
        qsizetype f = i + 2;
        // Accumulation stops once the value exceeds the last Unicode character, so a long run of
        // digits cannot overflow it.
        char32_t valor = 0;
        while (f < s.size() && s[f].isDigit() && valor <= 0x10FFFF) valor = valor * 10 + char32_t(s[f++].digitValue());
        // Zero, surrogates, values above 0x10FFFF and references without ";" fail this test and
        // are copied as they stand.
        if (f < s.size() && s[f] == QLatin1Char(';') && valor > 0 && valor <= 0x10FFFF &&
            (valor < 0xD800 || valor > 0xDFFF)) {
          if (valor < 256)
            r += AnsiParaTexto(QByteArray(1, char(valor)));
          else
            r += QString::fromUcs4(&valor, 1);
          // f is at the ";", and the loop's own increment steps past it.
          i = f;
          continue;
        }
      }
      r += s[i];
    }
    s = r;
  }
  return s.trimmed();
}

QVariant IfThenVariant(bool Condicao, const QVariant& Verdadeiro, const QVariant& Falso) {
  return Condicao ? Verdadeiro : Falso;
}

// An entry matches as a prefix: with the list "|ab|cd" the tag "abc" is ignored, while "xab" is
// not.
bool TagIgnorada(const QString& Tag, const QString& Lista) {
  // "|" + Tag holds "|" + an entry exactly when the entry begins Tag (a tag
  // has no "|"); the text before the list's first "|" is no entry.
  const QStringView lista(Lista);
  qsizetype inicio = lista.indexOf(QLatin1Char('|'));
  if (inicio < 0) return false;
  while (++inicio < lista.size()) {
    qsizetype fim = inicio;
    while (fim < lista.size() && lista[fim] != QLatin1Char('|')) ++fim;
    const qsizetype n = fim - inicio;
    // The length test keeps the comparison inside Tag, and the test for zero stops an empty entry,
    // as in "||", from matching every tag.
    if (n > 0 && n <= Tag.size() && std::equal(lista.begin() + inicio, lista.begin() + fim, Tag.cbegin()))
      return true;
    // Leaves the index on the separator; the increment in the loop condition moves it to the next
    // entry.
    inicio = fim;
  }
  return false;
}

// Positions count from 1 and 0 means not found: "b" in "abcb" from 3 gives 4.
int PosAPartir(const QString& Sub, const QString& S, int Inicio) {
  if (Sub.isEmpty() || Inicio < 1) return 0;
  const qsizetype p = S.indexOf(Sub, Inicio - 1);
  return p < 0 ? 0 : int(p) + 1;
}

// The result is true only for exactly 43 digits. With 44 or more, Digito is still computed from
// the first 43 but the answer is false; with fewer it is 0.
bool CalcularDigitoChave(int& Digito, const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  Digito = 0;
  if (d.size() < 43) return false;
  Digito = DigitoDasPrimeiras43(d);
  return d.size() == 43;
}

bool ChaveAcessoValida(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  if (d.size() != 44) return false;
  // Digits only from here on: the parts are read in place.
  const auto numero = [&d](int inicio, int tamanho) {
    int v = 0;
    for (int i = inicio; i < inicio + tamanho; ++i) v = v * 10 + (d[i].unicode() - '0');
    return v;
  };
  if (DigitoDasPrimeiras43(d) != d[43].unicode() - '0') return false;
  if (!CodigoUFValido(numero(0, 2))) return false;
  const int mes = numero(4, 2);  // the year and month follow the state
  if (mes < 1 || mes > 12) return false;
  const int serie = numero(22, 3);
  const QStringView v(d);
  // Series 920 to 969 belong to issuers identified by CPF, whose 11 digits fill the end of the
  // 14-digit field, hence the start at 9 instead of 6. The full validation runs only when the
  // direct digit test says no.
  if (serie >= 920 && serie <= 969) return CPFTemDigitosCorretos(v.mid(9, 11)) || CPFValido(d.mid(9, 11));
  return CNPJTemDigitosCorretos(v.mid(6, 14)) || CNPJValido(d.mid(6, 14));
}

// Empty for a key that fails validation, so the functions below that compare with "59" read an
// invalid key by the common layout.
QString ExtrairModeloChave(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  return ChaveAcessoValida(d) ? d.mid(20, 2) : QString();
}

int ExtrairUFChave(const QString& Chave) { return Inteiro(SomenteNumeros(Chave), 1, 2); }

// Gives the 14-digit field as it stands, without validation; when the issuer has a CPF, the three
// digits before it are included.
QString ExtrairCNPJChave(const QString& Chave) { return SomenteNumeros(Chave).mid(6, 14); }

int ExtrairSerieChave(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  // Model 59 has nine digits here, where the other models have a three-digit series.
  return ExtrairModeloChave(d) == QLatin1String("59") ? Inteiro(d, 23, 9) : Inteiro(d, 23, 3);
}

int ExtrairCodigoChave(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  // The code of model 59 is shorter and starts later: six digits from 38, against eight from 36.
  return ExtrairModeloChave(d) == QLatin1String("59") ? Inteiro(d, 38, 6) : Inteiro(d, 36, 8);
}

int ExtrairTipoEmissaoChave(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  return ExtrairModeloChave(d) == QLatin1String("59") ? 0 : Inteiro(d, 35, 1);
}

// Takes the last digit whatever the key's length and does not verify it; -1 means there were no
// digits.
int ExtrairDigitoChave(const QString& Chave) {
  const QString d = SomenteNumeros(Chave);
  return d.isEmpty() ? -1 : d.back().unicode() - '0';
}

bool CodigoNumericoValido(int Codigo, int NumeroDocumento) {
  // A code equal to the document number is refused: 604 is not accepted for document 604.
  if (Codigo == NumeroDocumento) return false;
  return std::find(std::begin(kCodigosProibidos), std::end(kCodigosProibidos), Codigo) ==
         std::end(kCodigosProibidos);
}

bool AnoMesValido(const QString& AnoMes) {
  if (AnoMes.size() != 4 || !SoNumeros(AnoMes)) return false;
  // The month is the last two digits, so "1806" is June and "1813" is refused.
  const int mes = AnoMes.mid(2, 2).toInt();
  return mes >= 1 && mes <= 12;
}

// Three answers: 1 for a listed country, 0 for an unlisted code whose check digit fits, -1
// otherwise. 1236 gives 0, since 4 + 6 + 6 = 16 leaves 5 and 11 - 5 = 6; 1234 gives -1.
int CodigoPaisValido(int Codigo) {
  const QString c = IntToStrComZeros(Codigo, 4);
  // The table is asked before the check digit because some listed codes do not satisfy it: for
  // 1504 and 1508 the rule gives 3.
  if (std::find(std::begin(kPaises), std::end(kPaises), c.toInt()) != std::end(kPaises)) return 1;
  if (!SoNumeros(c)) return -1;
  const int soma = (c[0].unicode() - '0') * 4 + (c[1].unicode() - '0') * 3 + (c[2].unicode() - '0') * 2;
  const int r = soma % 11;
  const int quarto = c[3].unicode() - '0';
  if (r == 0 || r == 1) return quarto == 0 ? 0 : -1;
  return quarto == 11 - r ? 0 : -1;
}

bool ItemListaServicoValido(int Item) {
  return std::any_of(kItensServico.begin(), kItensServico.end(),
                     [Item](const auto& faixa) { return Item >= faixa.first && Item <= faixa.second; });
}

bool CodigoMunicipioValido(int Codigo) {
  if (Codigo == 9999999) return true;
  for (int c : kMunicipiosSemDigito) {
    // For these towns only the listed number is accepted: 2201911 is refused although its last
    // digit satisfies the general rule.
    if (c / 10 == Codigo / 10 && Codigo >= 1000000 && Codigo <= 9999999) return c == Codigo;
  }
  const QString s = QString::number(Codigo);
  if (s.size() != 7) return false;
  if (!CodigoUFValido(s.left(2).toInt())) return false;
  if (s.mid(2, 4) == QLatin1String("0000")) return false;
  static constexpr int pesos[] = {1, 2, 1, 2, 1, 2, 0};
  int soma = 0;
  for (int i = 0; i < 7; ++i) {
    const int p = (s[i].unicode() - '0') * pesos[i];
    // Adds the digits of each product, so 12 counts as 3. For 4106902 the sum is 4 + 2 + 0 + 3 + 9
    // + 0 = 18, and 10 - 8 gives the final 2. The last digit has weight 0 and does not enter.
    soma += p / 10 + p % 10;
  }
  const int dv = soma % 10 == 0 ? 0 : 10 - soma % 10;
  return dv == s[6].unicode() - '0';
}

bool InscricaoSuframaValida(const QString& Inscricao) {
  const QString d = SomenteNumeros(Inscricao);
  if (d.size() < 9) return false;
  int soma = 0;
  for (int i = 0; i < 9; ++i) soma += (d[i].unicode() - '0') * (9 - i);
  int dv = 11 - soma % 11;
  if (dv > 9) dv = 0;
  return dv == d[8].unicode() - '0';
}

// Model 2 is accepted only from layout 4.00 on; at 3.10 only model 1 passes.
bool ModeloNFRefValido(int Modelo, double VersaoLayout) { return Modelo == 1 || (Modelo == 2 && VersaoLayout >= 4); }

bool TextoEhNumerico(const QString& Texto) { return SoNumeros(Texto); }

// The validators answer with an error text, so an empty one means valid; the same holds for the
// wrappers below.
bool CNPJValido(const QString& CNPJ) { return ValidarCNPJ(CNPJ).isEmpty(); }
bool CPFValido(const QString& CPF) { return ValidarCPF(CPF).isEmpty(); }
bool GTINValido(const QString& GTIN) { return ValidarGTIN(GTIN).isEmpty(); }
bool PrefixoGTINValido(const QString& GTIN) { return ValidarPrefixoGTIN(GTIN).isEmpty(); }
bool CNPJouCPFValido(const QString& Documento) { return ValidarCNPJouCPF(Documento).isEmpty(); }
bool InscricaoEstadualValida(const QString& IE, const QString& UF) { return ValidarIE(IE, UF).isEmpty(); }

// ---- Time zone of the fiscal documents ----

namespace {
// Each state stands between dots, which NoGrupo puts around its argument too, so only a whole
// entry matches. AC is in neither offset group and is handled in TimeZoneStrDaUF.
const QString kGrupoMenos4 = QStringLiteral(".AM.RR.RO.MT.MS.");
const QString kGrupoMenos3 =
    QStringLiteral(".AP.PA.MA.PI.TO.GO.CE.RN.PB.PE.AL.SE.BA.MG.ES.RJ.SP.PR.SC.RS.DF.");
const QString kComHorarioVerao = QStringLiteral(".MT.MS.GO.MG.ES.RJ.SP.PR.SC.RS.DF.");
// The end of Brazil's last daylight-time period.
const QDate kFimUltimoHorarioVerao(2019, 2, 17);

bool NoGrupo(const QString& UF, const QString& Grupo) {
  return !UF.isEmpty() && Grupo.contains(QLatin1Char('.') + UF + QLatin1Char('.'));
}
}  // namespace

// Keeps the rule that only the manual mode holds an offset text: leaving it clears the text, and
// entering it without one takes the system's current offset.
void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao AValue) {
  if (AValue == fModoDeteccao) return;
  fModoDeteccao = AValue;
  if (AValue != tzManual)
    fTimeZoneStr.clear();
  else if (fTimeZoneStr.isEmpty())
    fTimeZoneStr = TimeZoneStrSistema();
}

void TTimeZoneConf::SetTimeZoneStr(const QString& AValue) {
  if (AValue == fTimeZoneStr) return;
  // Outside the manual mode the value is discarded, so SetModoDeteccao(tzManual) has to be called
  // first.
  if (fModoDeteccao != tzManual) {
    fTimeZoneStr.clear();
    return;
  }
  if (AValue.trimmed().isEmpty()) {
    fTimeZoneStr = TimeZoneStrSistema();
    return;
  }
  // The length is settled first because the checks below index fixed positions.
  if (AValue.size() != 6) throw Exception(QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00"));
  const QChar sinal = AValue.at(0);
  if (sinal != QLatin1Char('+') && sinal != QLatin1Char('-'))
    throw Exception(QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00"));
  if (AValue.at(3) != QLatin1Char(':')) throw Exception(QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00"));
  bool ok = false;
  int hora = AValue.mid(1, 2).toInt(&ok);
  // toInt also accepts a sign or a space, as in "+3", so both characters must be digits. 99 makes
  // the range test below fail with its message.
  if (!ok || !EhDigito(AValue.at(1)) || !EhDigito(AValue.at(2))) hora = 99;
  if (sinal == QLatin1Char('-')) hora = -hora;
  if (hora < -11 || hora > 14) throw Exception(QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00"));
  int minuto = AValue.mid(4, 2).toInt(&ok);
  if (!ok || !EhDigito(AValue.at(4)) || !EhDigito(AValue.at(5))) minuto = 99;
  if (minuto < 0 || minuto > 59) throw Exception(QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00"));
  // Reached only after every check, so a rejected value leaves the former offset in place.
  fTimeZoneStr = AValue;
}

// Copies both fields directly: through the setters, the result would depend on the mode in force
// and on the order of the calls.
void TTimeZoneConf::Assign(const TTimeZoneConf& Source) {
  fModoDeteccao = Source.fModoDeteccao;
  fTimeZoneStr = Source.fTimeZoneStr;
}

// Every caller gets the same object, so a change through the reference affects all later offsets.
// Code that needs a temporary setting has to save and restore it.
TTimeZoneConf& ObterTimeZoneConf() {
  static TTimeZoneConf conf;
  return conf;
}

QString TimeZoneStrSistema() {
  ::tzset();
  // The offset in force now, not the one at a document's date.
  const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60;
  // The sign is taken apart first so that hours and minutes divide as positive numbers: -210 gives
  // "-03:30".
  const int a = std::abs(minutos);
  return QString(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QString::number(a / 60).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
         QString::number(a % 60).rightJustified(2, QLatin1Char('0'));
}

// State and date count only when the mode is neither system nor manual; those two return their
// offset at once.
QString TimeZoneStrDaUF(const QString& UF, const QDateTime& DataHora) {
  const TTimeZoneConf& conf = ObterTimeZoneConf();
  if (conf.ModoDeteccao() == tzSistema) return TimeZoneStrSistema();
  if (conf.ModoDeteccao() == tzManual) return conf.TimeZoneStr();
  QString uf = UF;
  if (uf.isEmpty() || uf == QLatin1String("90") || uf == QLatin1String("91")) uf = QStringLiteral("DF");
  const bool verao = EmHorarioDeVerao(uf, DataHora);
  if (NoGrupo(uf, kGrupoMenos4)) return verao ? QStringLiteral("-03:00") : QStringLiteral("-04:00");
  if (NoGrupo(uf, kGrupoMenos3)) return verao ? QStringLiteral("-02:00") : QStringLiteral("-03:00");
  if (uf == QLatin1String("AC")) return QStringLiteral("-05:00");
  // Covers states in no group, such as "EX", with Brasília's standard offset.
  return QStringLiteral("-03:00");
}

// The period's bounds are calendar days, compared with the wall clock the
// date-time shows (its date and time as read, in its own zone).  No bound is
// turned into an instant of the machine's zone: on a day that began at 01:00
// there (no local midnight, as in São Paulo when daylight time started) the
// day is still the bound, and the same wall-clock moment gets the same answer
// on every machine.
bool EmHorarioDeVerao(const QString& UF, const QDateTime& DataHora) {
  // date() and time() keep the wall clock even of a local time the machine's
  // zone skipped (a QDateTime Qt holds as invalid).
  const QDate dia = DataHora.date();
  const QTime hora = DataHora.time();
  if (!dia.isValid() || !hora.isValid() || !NoGrupo(UF, kComHorarioVerao)) return false;
  const QTime meiaNoite(0, 0);
  const auto ateOFim = [&](const QDate& fim) { return dia < fim || (dia == fim && hora == meiaNoite); };
  // Ends the search early for dates after the last period. 2019-02-17 at 00:00 still passes, one
  // second later does not.
  if (!ateOFim(kFimUltimoHorarioVerao)) return false;
  const int ano = dia.year();
  // January to September are measured against the period that began the year before. 10 January
  // 2018 is compared with 15 October 2017 to 18 February 2018 and is inside; a June date falls
  // after the end.
  const bool doAnoAnterior = dia.month() <= 9;
  const QDate inicio = InicioHorarioVerao(doAnoAnterior ? ano - 1 : ano);
  const QDate fim = FimHorarioVerao(doAnoAnterior ? ano : ano + 1);
  // The start day counts from its first moment; the end day only at 00:00 exactly.
  return inicio <= dia && ateOFim(fim);
}

QDate PrimeiroDomingo(int Ano, int Mes) {
  QDate d(Ano, Mes, 1);
  while (d.dayOfWeek() != Qt::Sunday) d = d.addDays(1);
  return d;
}

// The first Sunday is at most the 7th, so adding 14 days stays within the month.
QDate TerceiroDomingo(int Ano, int Mes) { return PrimeiroDomingo(Ano, Mes).addDays(14); }

// From 2018 the start moves to the first Sunday of November, 4 November in that year.
QDate InicioHorarioVerao(int Ano) { return Ano < 2018 ? TerceiroDomingo(Ano, 10) : PrimeiroDomingo(Ano, 11); }

QDate FimHorarioVerao(int Ano) {
  QDate fim = TerceiroDomingo(Ano, 2);
  // Puts the end off by a week when it falls on Carnival Sunday, two days before the Tuesday of
  // DataCarnaval. In 2015 both are 15 February, so the end becomes the 22nd.
  if (fim == DataCarnaval(Ano).addDays(-2)) fim = fim.addDays(7);
  return fim;
}

QDate DataCarnaval(int Ano) { return DataPascoa(Ano).addDays(-47); }

// Gauss's method with the constants 24 and 5, which hold for 1900 to 2099. For 2018, a is 10 and b
// is 0, giving 1 April; for 2016, a is 2 and b is 3, giving 27 March.
QDate DataPascoa(int Ano) {
  const int a = (19 * (Ano % 19) + 24) % 30;
  const int b = (2 * (Ano % 4) + 4 * (Ano % 7) + 6 * a + 5) % 7;
  QDate d = a + b > 9 ? QDate(Ano, 4, a + b - 9) : QDate(Ano, 3, a + b + 22);
  // The rule's exceptions: April 26 becomes April 19; April 25 becomes
  // April 18 when a is 28 and the year's golden number is above 11.
  if (d == QDate(Ano, 4, 26)) d = QDate(Ano, 4, 19);
  else if (d == QDate(Ano, 4, 25) && a == 28 && (Ano % 19) > 10) d = QDate(Ano, 4, 18);
  return d;
}
