#pragma once
// pcnAuxiliar: the small routines the writers and readers of the fiscal
// formats share: UF codes and letters, the date and number texts of the XML,
// the preparation of free text for an element and the decoding of entities,
// the check digit, validation and fields of the 44-digit access key, and the
// validators of the codes the formats carry.  Pure functions, no state.

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <bit>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// UF codes and letters.
QString CodigoToUF(int Codigo);            // "DF" for 90 and 91; empty for an unknown code
int UFToCodigo(const QString& UF);         // 0 for "EX", unknown or lower-case letters
bool UFValida(const QString& UF);          // the 27 UFs in upper case and "EX"
bool CodigoUFValido(int Codigo);           // the 27 UF codes, 90 and 91

// Texts and numbers of the XML.
QString FormatarDataHoraXML(const QDateTime& DataHora);  // YYYY-MM-DDThh:nn:ss
QString IntToStrComZeros(std::int64_t Valor, int Tamanho);  // zeros on the left, last Tamanho characters
QString AjustarNumeroEndereco(bool Ajustar, const QString& Numero);
// The text for an XML element: accents removed (when asked), narrowed to the
// system code page, the five markup characters escaped, runs of blanks
// collapsed (when asked), line breaks replaced (when asked), trimmed.
QString PrepararTextoXML(bool RetirarEspacos, const QString& Texto, bool RetirarAcentos = true,
                         bool SubstituirQuebrasLinha = true, const QString& QuebraDeLinha = QStringLiteral(";"));
// Printable ASCII without markup characters (nor, when RetirarEspacos, two
// blanks in a row): text that PrepararTextoXML only trims.
bool TextoXMLSimples(QStringView Texto, bool RetirarEspacos);
// The five entities, then "&#x..;" hexadecimal byte references, then trimmed.
QString DecodificarEntidadesXML(const QString& Texto);
QVariant IfThenVariant(bool Condicao, const QVariant& Verdadeiro, const QVariant& Falso);
// The tag begins with one of the "|"-separated entries of the list.
bool TagIgnorada(const QString& Tag, const QString& Lista);
// 1-based position of Sub in S at or after Inicio, 0 when none.
int PosAPartir(const QString& Sub, const QString& S, int Inicio);
// The first place of the character C in Texto that Aceita (given the place)
// takes, or -1.  For markup, where "<" comes every few characters: the text
// is read in place eight characters a time, without a search call at each.
template <class F>
qsizetype PrimeiroCaractereAceito(QStringView Texto, char16_t C, F&& Aceita) {
  const char16_t* t = Texto.utf16();
  const qsizetype n = Texto.size();
  qsizetype p = 0;
#if defined(__SSE2__)
  const __m128i c = _mm_set1_epi16(static_cast<short>(C));
  for (; p + 8 <= n; p += 8) {
    const __m128i bloco = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
    // Two bits (one per byte) for each character equal to C.
    unsigned bits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(bloco, c)));
    for (; bits != 0; bits &= bits - 1, bits &= bits - 1) {
      const qsizetype q = p + std::countr_zero(bits) / 2;
      if (Aceita(q)) return q;
    }
  }
#endif
  for (; p < n; ++p)
    if (t[p] == C && Aceita(p)) return p;
  return -1;
}

// The first place p of the pair C1, C2 (Texto[p] and Texto[p + 1]) that
// Aceita takes, or -1: for a name after "<", which few places hold.
template <class F>
qsizetype PrimeiroParAceito(QStringView Texto, char16_t C1, char16_t C2, F&& Aceita) {
  const char16_t* t = Texto.utf16();
  const qsizetype n = Texto.size();
  qsizetype p = 0;
#if defined(__SSE2__)
  const __m128i a = _mm_set1_epi16(static_cast<short>(C1));
  const __m128i b = _mm_set1_epi16(static_cast<short>(C2));
  for (; p + 9 <= n; p += 8) {
    const __m128i primeiros = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
    const __m128i segundos = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + 1));
    unsigned bits = unsigned(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi16(primeiros, a), _mm_cmpeq_epi16(segundos, b))));
    for (; bits != 0; bits &= bits - 1, bits &= bits - 1) {
      const qsizetype q = p + std::countr_zero(bits) / 2;
      if (Aceita(q)) return q;
    }
  }
#endif
  for (; p + 1 < n; ++p)
    if (t[p] == C1 && t[p + 1] == C2 && Aceita(p)) return p;
  return -1;
}

// Access key: 1-2 cUF, 3-6 YYMM, 7-20 CNPJ (10-20 a CPF for the series 920
// to 969), 21-22 model, 23-25 series, 26-34 number, 35 emission type, 36-43
// numeric code, 44 check digit; for model 59 (CF-e) 23-31 the SAT serial and
// 38-43 the numeric code.
bool CalcularDigitoChave(int& Digito, const QString& Chave);  // true only for exactly 43 digits
bool ChaveAcessoValida(const QString& Chave);
QString ExtrairModeloChave(const QString& Chave);  // empty for an invalid key
int ExtrairUFChave(const QString& Chave);
QString ExtrairCNPJChave(const QString& Chave);
int ExtrairSerieChave(const QString& Chave);
int ExtrairCodigoChave(const QString& Chave);
int ExtrairTipoEmissaoChave(const QString& Chave);
int ExtrairDigitoChave(const QString& Chave);      // -1 for a key without digits
bool CodigoNumericoValido(int Codigo, int NumeroDocumento);

// Code validators.
bool AnoMesValido(const QString& AnoMes);
int CodigoPaisValido(int Codigo);  // 1 listed, 0 unlisted with a right check digit, -1 otherwise
bool ItemListaServicoValido(int Item);
bool CodigoMunicipioValido(int Codigo);
bool InscricaoSuframaValida(const QString& Inscricao);
bool ModeloNFRefValido(int Modelo, double VersaoLayout);
bool TextoEhNumerico(const QString& Texto);
bool CNPJValido(const QString& CNPJ);
bool CPFValido(const QString& CPF);
bool GTINValido(const QString& GTIN);
bool PrefixoGTINValido(const QString& GTIN);
bool CNPJouCPFValido(const QString& Documento);
bool InscricaoEstadualValida(const QString& IE, const QString& UF);

// ---- Time zone of the fiscal documents ----

enum TTimeZoneModoDeteccao : int { tzSistema, tzPCN, tzManual };

// How the offset of the documents' date-times is found: the machine's zone,
// the table of the UFs with Brazil's daylight-time rules, or a fixed text
// ("-03:00") the user chose.
class TTimeZoneConf {
 public:
  TTimeZoneModoDeteccao ModoDeteccao() const { return fModoDeteccao; }
  void SetModoDeteccao(TTimeZoneModoDeteccao AValue);
  const QString& TimeZoneStr() const { return fTimeZoneStr; }
  // Only in tzManual; raises Exception with the rule broken, value unchanged.
  void SetTimeZoneStr(const QString& AValue);
  // Copies both fields as they are.
  void Assign(const TTimeZoneConf& Source);

 private:
  TTimeZoneModoDeteccao fModoDeteccao = tzSistema;
  QString fTimeZoneStr;
};

// The instance the XML writers read (tzSistema until a component assigns its own).
TTimeZoneConf& ObterTimeZoneConf();
// The zone text for a UF and a date by the global instance's mode.
QString TimeZoneStrDaUF(const QString& UF, const QDateTime& DataHora);
// The machine's current offset ("-03:00", "+05:30").
QString TimeZoneStrSistema();
// Whether the date is in a daylight-time period that the UF observed.  Brazil
// ended daylight time in 2019: nothing after 2019-02-17 is daylight time.
// The wall clock of DataHora is read as it shows (its date and time), so the
// answer for a moment is the same in every zone of the machine, also on a
// day without a local midnight.
bool EmHorarioDeVerao(const QString& UF, const QDateTime& DataHora);
// The days of the calendar below are dates without a time: a period starts
// at the first moment of its start day, whether the day began at 00:00 or,
// as when daylight time started, at 01:00.
QDate InicioHorarioVerao(int Ano);
QDate FimHorarioVerao(int Ano);
QDate PrimeiroDomingo(int Ano, int Mes);
QDate TerceiroDomingo(int Ano, int Mes);
QDate DataCarnaval(int Ano);
// Easter Sunday by the Gauss rule (1900 to 2099), with its two exceptions.
QDate DataPascoa(int Ano);
