/*
 * Checks and formats Brazilian document numbers: a document is cleaned of ignored characters,
 * brought to its length and compared with check digits worked out again from its other digits.
 * TVOZaValidador::Validar does this by document type and leaves its result in fsMsgErro, where an
 * empty text means valid. CPF, CNPJ and some state registrations first go through quick checks
 * that read the characters directly; whatever these can't settle goes to the validator, and both
 * ways must give the same wording. State registrations are driven by a rule per UF, made of a
 * position format and rows of weights. The Formatar functions only pad and punctuate, without
 * validating.
 */
#include "voza/base/VOZaValidador.h"

#include "voza/base/VOZaUtil.h"

#include <array>
#include <cstdlib>

namespace {

// Accepts only the ASCII digits. QChar::isDigit would also let through digits of other scripts,
// whose codes don't give a value when '0' is subtracted.
bool EhDigitoAscii(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
int ValorDigito(QChar c) { return EhDigitoAscii(c) ? c.unicode() - '0' : 0; }

// An empty text counts as all equal, since the loop has nothing to compare; the callers have
// checked the length before.
bool TodosIguais(const QString& s) {
  for (QChar c : s)
    if (c != s.front()) return false;
  return true;
}

QString NomeTipoDocto(TVOZaValTipoDocto tipo) {
  switch (tipo) {
    case docCPF: return QStringLiteral("CPF");
    case docCNPJ: return QStringLiteral("CNPJ");
    case docUF: return QStringLiteral("UF");
    case docInscEst: return QStringLiteral("Inscrição Estadual");
    case docNumCheque: return QStringLiteral("Número de Cheque");
    case docPIS: return QStringLiteral("PIS");
    case docCEP: return QStringLiteral("CEP");
    case docCartaoCredito: return QStringLiteral("Número de Cartão");
    case docSuframa: return QStringLiteral("SUFRAMA");
    case docGTIN: return QStringLiteral("GTIN");
    case docRenavam: return QStringLiteral("Renavam");
    case docEmail: return QStringLiteral("E-Mail");
    case docCNH: return QStringLiteral("Carteira Nacional de Habilitação");
    case docPrefixoGTIN: return QStringLiteral("Prefixo do Código GTIN");
    case docCAEPF: return QStringLiteral("CAEPF");
    case docPlacaMercosul: return QStringLiteral("Placa");
  }
  // Reached by a value outside the enumeration, so an empty document of unknown type still gets a
  // readable message.
  return QStringLiteral("Documento");
}

const QString& ListaUFs() {
  // The commas at both ends let each UF, the first and the last included, be searched as ",XX,". A
  // new entry must keep that shape.
  static const QString lista = QStringLiteral(",AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO,EX,");
  return lista;
}

// Both ends are part of the range and have eight digits, so comparing them as text gives the same
// order as comparing the numbers.
struct TFaixaCEP {
  const char* de;
  const char* ate;
  const char* uf;
};

// Checked in this order; the first row that holds the code (and matches the
// UF, when one was given) wins.
constexpr TFaixaCEP FaixasCEP[] = {
    {"01000000", "19999999", "SP"}, {"20000000", "28999999", "RJ"}, {"29000000", "29999999", "ES"},
    {"30000000", "39999999", "MG"}, {"40000000", "48999999", "BA"}, {"49000000", "49999999", "SE"},
    {"50000000", "56999999", "PE"}, {"57000000", "57999999", "AL"}, {"58000000", "58999999", "PB"},
    {"59000000", "59999999", "RN"}, {"60000000", "63999999", "CE"}, {"64000000", "64999999", "PI"},
    {"65000000", "65999999", "MA"}, {"66000000", "68899999", "PA"}, {"68900000", "68999999", "AP"},
    {"69000000", "69299999", "AM"}, {"69300000", "69399999", "RR"}, {"69400000", "69899999", "AM"},
    {"69900000", "69999999", "AC"}, {"70000000", "72799999", "DF"}, {"72800000", "72999999", "GO"},
    {"73000000", "73699999", "DF"}, {"73700000", "76799999", "GO"}, {"77000000", "77999999", "TO"},
    {"78000000", "78899999", "MT"}, {"76800000", "76999999", "RO"}, {"79000000", "79999999", "MS"},
    {"80000000", "87999999", "PR"}, {"88000000", "89999999", "SC"}, {"90000000", "99999999", "RS"},
};

// GS1 prefixes in use (country organisations and the special ranges), as the
// union of the GS1 prefix table's ranges.
constexpr std::pair<int, int> PrefixosGTIN[] = {
    {0, 139},   {200, 380}, {383, 383}, {385, 385}, {387, 387}, {389, 389}, {400, 440}, {450, 471},
    {474, 509}, {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590},
    {594, 594}, {599, 601}, {603, 604}, {608, 609}, {611, 611}, {613, 613}, {615, 616}, {618, 629},
    {640, 649}, {690, 709}, {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775},
    {777, 780}, {784, 784}, {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 880},
    {884, 885}, {888, 888}, {890, 890}, {893, 893}, {896, 896}, {899, 919}, {930, 951}, {955, 955},
    {958, 958}, {960, 969}, {977, 984}, {990, 999},
};

// Characters never accepted in an e-mail address (the first is the blank).
const QString& CaracteresInvalidosEmail() {
  // Built once and shared by later calls, because it is consulted for each character of an
  // address.
  static const QString s = QStringLiteral(" àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
  return s;
}

// ---- State registration ---------------------------------------------------

// Weights per position of the number padded on the left with blanks to 14.
constexpr int PesosIE[14][14] = {
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0},   {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0},
    {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 0, 2},   {0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 4, 3, 2, 0},
    {0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0},   {0, 0, 0, 9, 8, 0, 0, 7, 6, 5, 4, 3, 2, 0},
    {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 0},   {8, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0},
    {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0, 0},   {0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 0, 0},
    {0, 3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0}, {0, 0, 1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0, 0},
    {0, 0, 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0},  {7, 6, 5, 4, 3, 8, 7, 6, 5, 4, 3, 2, 0, 0},
};

// How one check digit is worked out. Letras selects the steps in CalcularDigitoIE: A adds the tens
// of the products, B multiplies the sum by ten, C adds a constant, and E subtracts the remainder
// from the modulus. Without E, as in "D", the remainder itself is the digit.
struct TDigitoIE {
  QString Letras;
  int Modulo = 0;
  int Pesos = 0;  // row of PesosIE, from 1; 0: no such digit
};

// The full rule of a state registration: its length, what each position admits, and up to two
// check digits. Valor10 and Valor11 are what a computed 10 or 11 turns into, as neither fits in
// one position.
struct TRegraIE {
  int Tamanho = 0;
  // What each position admits, from the rightmost position (entry 0)
  // leftwards; each entry points into the rule's literal.
  std::array<QLatin1String, 14> Formato{};
  // Many states need just this: modulus 11, complement, first row of weights. RegraDaUF therefore
  // sets only what differs. Y starts with Pesos 0, which means no second digit.
  TDigitoIE X{QStringLiteral("E"), 11, 1};
  TDigitoIE Y;
  int Valor10 = 0;
  int Valor11 = 0;

  // Positions from left to right separated by "|"; "x*n" stands for n times x.
  void DefinirFormato(const char* formato) {
    // Filled from left to right first, because the final place of an entry depends on the total,
    // which is known only at the end.
    std::array<QLatin1String, 14> posicoes{};
    int total = 0;
    const char* p = formato;
    while (*p) {
      const char* fim = p;
      while (*fim && *fim != '|') ++fim;
      const char* asterisco = p;
      while (asterisco < fim && *asterisco != '*') ++asterisco;
      // atoi stops at the next "|", so in "0-9*6|DVX" it reads 6. Without an asterisk the entry
      // counts once.
      const int vezes = asterisco < fim ? std::atoi(asterisco + 1) : 1;
      // The views point into the text passed in, so it must outlive the rule; string literals do.
      // Positions past the fourteenth are dropped to stay inside the array.
      for (int i = 0; i < vezes && total < 14; ++i) posicoes[total++] = QLatin1String(p, asterisco);
      p = *fim ? fim + 1 : fim;
    }
    Tamanho = total;
    Formato = {};
    // Turns the order round, so entry 0 is the rightmost position. For "0|1|0-9*6|DVX" the length
    // is 9, entry 0 is "DVX" and entry 8 is "0".
    for (int i = 0; i < total; ++i) Formato[i] = posicoes[total - 1 - i];
  }
};

// Fills the rule of the UF; BA and MT may pad the number itself.
TRegraIE RegraDaUF(const QString& UF, QString& numero) {
  TRegraIE r;
  // Taken before BA and MT pad the number, so the choices made with n go by the length as it
  // arrived.
  const qsizetype n = numero.length();
  // For states where both digits use the same modulus 11 method and differ only in the weights. X
  // keeps its default letters.
  auto doisDigitos = [&r](int pesosX, const char* letrasY, int moduloY, int pesosY) {
    r.X.Pesos = pesosX;
    r.Y = {QString::fromLatin1(letrasY), moduloY, pesosY};
  };
  if (UF == u"AC") {
    if (n == 9) {
      r.DefinirFormato("0|1|0-9*6|DVX");
    } else {
      r.DefinirFormato("0|1|0-9*9|DVX|DVY");
      doisDigitos(2, "E", 11, 1);
    }
  } else if (UF == u"AL") {
    r.DefinirFormato("2|4|0-9*6|DVX");
    r.X.Letras = QStringLiteral("BD");
  } else if (UF == u"AP") {
    r.DefinirFormato("0|3|0-9*6|DVX");
    r.X.Letras = QStringLiteral("CE");
    // Text comparison works here because the limits have nine digits, like a complete number of
    // this state. In this range C adds 5 + 4 x 1 = 9 to the sum, and below it only 5. From
    // 030190230 on, C no longer applies.
    if (numero >= u"030170010" && numero <= u"030190229")
      r.Valor11 = 1;
    else if (numero >= u"030190230")
      r.X.Letras = QStringLiteral("E");
  } else if (UF == u"AM" || UF == u"ES" || UF == u"SC" || UF == u"SE") {
    r.DefinirFormato("0-9*8|DVX");
  } else if (UF == u"BA") {
    // Must come before the next line, which reads the second character and would go out of range
    // on a one-character number.
    if (numero.length() < 9) numero = CompletarEsquerda(numero, 9, QLatin1Char('0'));
    // The second digit chooses the modulus for both check digits: 0 to 5 and 8 give 10, while 6, 7
    // and 9 give 11.
    const int modulo = QStringLiteral("0123458").contains(numero.at(1)) ? 10 : 11;
    // The second check digit stands before the first. X has weight 0 on both last positions, while
    // Y gives weight 2 to the last one, so Y depends on X and X can be settled first.
    r.DefinirFormato("0-9*7|DVY|DVX");
    r.X = {QStringLiteral("E"), modulo, 2};
    r.Y = {QStringLiteral("E"), modulo, 3};
  } else if (UF == u"CE") {
    r.DefinirFormato("0|0-9*7|DVX");
  } else if (UF == u"DF") {
    r.DefinirFormato("0|7|0-9*9|DVX|DVY");
    doisDigitos(2, "E", 11, 1);
  } else if (UF == u"GO") {
    r.DefinirFormato("1|0,1,5|0-9*6|DVX");
    // Only inside this range does a computed 10 become 1. Elsewhere it becomes 0, the default.
    if (numero >= u"101031050" && numero <= u"101199979") r.Valor10 = 1;
  } else if (UF == u"MA") {
    r.DefinirFormato("1|2|0-9*6|DVX");
  } else if (UF == u"MT") {
    // Only a nine-digit number is extended to eleven. Other lengths stay as they are and are left
    // to the length test.
    if (numero.length() == 9) numero = CompletarEsquerda(numero, 11, QLatin1Char('0'));
    r.DefinirFormato("0-9*10|DVX");
  } else if (UF == u"MS") {
    r.DefinirFormato("2|8|0-9*6|DVX");
  } else if (UF == u"MG") {
    r.DefinirFormato("0-9*11|DVX|DVY");
    // A makes a product add its tens as well: 9 x 2 = 18 adds 18 + 1 = 19, which leaves the same
    // remainder by 10 as 1 + 8.
    r.X = {QStringLiteral("AE"), 10, 10};
    r.Y = {QStringLiteral("E"), 11, 11};
  } else if (UF == u"PA") {
    r.DefinirFormato("1|5|0-9*6|DVX");
  } else if (UF == u"PB") {
    r.DefinirFormato("1|6|0-9*6|DVX");
  } else if (UF == u"PR") {
    r.DefinirFormato("0-9*8|DVX|DVY");
    doisDigitos(9, "E", 11, 8);
  } else if (UF == u"PE") {
    if (n == 14) {
      r.DefinirFormato("1|8|1-9|0-9*10|DVX");
      r.X.Pesos = 7;
      r.Valor11 = 1;
    } else {
      r.DefinirFormato("0-9*7|DVX|DVY");
      doisDigitos(14, "E", 11, 7);
    }
  } else if (UF == u"PI") {
    r.DefinirFormato("1|9|0-9*6|DVX");
  } else if (UF == u"RJ") {
    r.DefinirFormato("1,7,8,9|0-9*6|DVX");
    r.X.Pesos = 8;
  } else if (UF == u"RN") {
    if (n == 9) {
      r.DefinirFormato("2|0|0-9*6|DVX");
    } else {
      r.DefinirFormato("2|0|0-9*7|DVX");
      r.X.Pesos = 11;
    }
    r.X.Letras = QStringLiteral("BD");
  } else if (UF == u"RS") {
    r.DefinirFormato("0-4|0-9*8|DVX");
  } else if (UF == u"RO") {
    // In the nine-digit form, row 4 gives weight 0 to the first three digits, so the check digit
    // covers only the five before it.
    if (n == 9) {
      r.DefinirFormato("1-9|0-9*7|DVX");
      r.X.Pesos = 4;
    } else {
      r.DefinirFormato("0-9*13|DVX");
    }
    // Applies to both lengths: a computed 11 becomes 1, while a computed 10 becomes 0.
    r.Valor11 = 1;
  } else if (UF == u"RR") {
    r.DefinirFormato("2|4|0-9*6|DVX");
    // Modulus 9 without complement: the remainder is the digit. For 24000000 the sum is 2 x 1 + 4
    // x 2 = 10 and the digit is 1.
    r.X = {QStringLiteral("D"), 9, 5};
  } else if (UF == u"SP") {
    // The rural number has 13 characters and the usual one 12, but once aligned on the right both
    // have their eight digits and the first check digit in the same columns. That is why one row
    // of weights serves both; the "P" is skipped when summing.
    if (numero.startsWith(QLatin1Char('P'))) {
      r.DefinirFormato("P|0-9*8|DVX|0-9*3");
      r.X = {QStringLiteral("D"), 11, 12};
    } else {
      r.DefinirFormato("0-9*8|DVX|0-9*2|DVY");
      r.X = {QStringLiteral("D"), 11, 12};
      r.Y = {QStringLiteral("D"), 11, 13};
    }
  } else if (UF == u"TO") {
    if (n == 11) {
      r.DefinirFormato("2|9|0,9|1,2,3,9|0-9*6|DVX");
      // Row 6 has weight 0 for the third and fourth digits, so in the eleven-digit form they are
      // checked by the format and don't count in the sum.
      r.X.Pesos = 6;
    } else {
      r.DefinirFormato("0-9*8|DVX");
    }
  }
  // EX and anything else keep length 0, which no number has.
  return r;
}

// Works out one check digit over the number aligned on the right in 14 positions. With the default
// rule, 12345678 gets the weights 9 to 2, which sum to 156; 156 % 11 is 2, and the complement
// gives 9, so 123456789 is well formed for SC. The row of d must be at least 1, so callers test
// Pesos first.
int CalcularDigitoIE(QStringView numero14, const TDigitoIE& d, const TRegraIE& r) {
  int soma = 0;
  int dezenas = 0;
  const bool letraA = d.Letras.contains(QLatin1Char('A'));
  for (int p = 0; p < 14; ++p) {
    const QChar c = numero14.at(p);
    // Skips the blanks of the alignment and the rural "P". The check digits themselves are in the
    // number too, and the zeros in the rows of weights keep them out where they shouldn't count.
    if (!EhDigitoAscii(c)) continue;
    const int produto = PesosIE[d.Pesos - 1][p] * ValorDigito(c);
    soma += produto;
    if (letraA) dezenas += produto / 10;
  }
  if (letraA)
    soma += dezenas;
  else if (d.Letras.contains(QLatin1Char('B')))
    soma *= 10;
  else if (d.Letras.contains(QLatin1Char('C')))
    soma += 5 + 4 * r.Valor11;
  int digito = d.Modulo > 0 ? soma % d.Modulo : 0;
  // The complement runs from 1 to the modulus, so with 11 it can give 10 or 11. These two cases
  // are turned into a single digit just below.
  if (d.Letras.contains(QLatin1Char('E'))) digito = d.Modulo - digito;
  if (digito == 10)
    digito = r.Valor10;
  else if (digito == 11)
    digito = r.Valor11;
  return digito;
}

// ---- Quick answers for well-formed numbers ---------------------------------
//
// The one-call checks run most often on numbers that are right.  These
// answer "valid" over the characters themselves when the text is made only
// of ASCII digits and the characters the validator ignores by default
// (".", "/", "-"), with the expected count of digits; anything else (and
// every wrong number) goes to the validator, which words the message.

// The digits of the text, when it holds exactly N of them and nothing else
// but ignored characters.
template <std::size_t N>
bool DigitosExatos(QStringView texto, std::array<int, N>& d) {
  // The count is tested before each write, so an extra digit stops the reading instead of passing
  // the end of the array. On a false result d may be only partly filled and must not be used.
  int n = 0;
  for (const QChar c : texto) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      if (std::size_t(n) == N) return false;
      d[std::size_t(n++)] = u - u'0';
    } else if (u != u'.' && u != u'/' && u != u'-') {
      return false;
    }
  }
  return std::size_t(n) == N;
}

template <std::size_t N>
bool DigitosIguais(const std::array<int, N>& d) {
  for (int v : d)
    if (v != d[0]) return false;
  return true;
}

// Modulo 11 over the first n digits, weights from the rightmost one starting
// at 2 and wrapping after pesoMaximo; a remainder of 0 or 1 gives 0.
int DigitoModulo11(const int* d, int n, int pesoMaximo) {
  // For the nine digits 123456789 the weights are 10 down to 2 and the sum is 210; the remainder 1
  // gives 0. With that 0 appended, the sum is 255, the remainder 2 gives 9, and the CPF ends in
  // 09.
  int soma = 0, peso = 2;
  for (int i = n - 1; i >= 0; --i) {
    soma += d[i] * peso;
    if (++peso > pesoMaximo) peso = 2;
  }
  const int r = soma % 11;
  return r <= 1 ? 0 : 11 - r;
}

// How a number made only of its digits and ignored characters fares: the
// validator's answer is then known without building it.
enum class TConferencia { Correto, Iguais, DigitoErrado, OutraForma };

TConferencia ConferirCPF(QStringView texto) {
  std::array<int, 11> d;
  if (!DigitosExatos(texto, d)) return TConferencia::OutraForma;
  // Needed because repeated digits satisfy the arithmetic: nine ones sum to 54, whose remainder 10
  // gives 1 again, and the same happens with the second digit.
  if (DigitosIguais(d)) return TConferencia::Iguais;
  // The second digit is checked over ten digits, including the first check digit as typed. That is
  // sound because the second test runs only when the first digit was right.
  return DigitoModulo11(d.data(), 9, 11) == d[9] && DigitoModulo11(d.data(), 10, 11) == d[10]
             ? TConferencia::Correto
             : TConferencia::DigitoErrado;
}

TConferencia ConferirCNPJ(QStringView texto) {
  // With a highest weight of 9 the twelve digits weigh 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2. For
  // 112223330001 the sum is 102, the remainder 3 and the digit 8; with the 8 included the sum is
  // 120 and the digit 1.
  std::array<int, 14> d;
  if (!DigitosExatos(texto, d)) return TConferencia::OutraForma;
  if (DigitosIguais(d)) return TConferencia::Iguais;
  return DigitoModulo11(d.data(), 12, 9) == d[12] && DigitoModulo11(d.data(), 13, 9) == d[13]
             ? TConferencia::Correto
             : TConferencia::DigitoErrado;
}

bool CPFCorreto(QStringView texto) { return ConferirCPF(texto) == TConferencia::Correto; }
bool CNPJCorreto(QStringView texto) { return ConferirCNPJ(texto) == TConferencia::Correto; }

// States whose rule does not depend on the number (for SP: a number without
// the rural "P"), fixed-length numbers made of digits only.  Their check
// digits are worked out once from the validator's own rule into plain
// weights, one per digit of the number, so that a number is checked in one
// pass over its characters.
struct TDigitoIEFixo {
  bool Usado = false;
  int Posicao = -1;  // the check digit's index among the number's digits; -1: the rule has no place for it
  int Pesos[14] = {};  // by index among the number's digits
  int Modulo = 0;
  bool SomaDezenas = false, VezesDez = false, MaisCinco = false, Complemento = false;
  // The digit of each remainder of the sum by Modulo: what the rule does to
  // the sum and to the remainder, done once.
  int PorResto[11] = {};
};

struct TRegraIEFixa {
  // Two characters without a terminator. It has to be compared character by character or wrapped
  // with an explicit length of 2.
  char16_t UF[2];
  int Tamanho = 0;
  int Valor10 = 0, Valor11 = 0;
  bool SomaDezenas = false;  // a digit adds the tens of its products
  TDigitoIEFixo Digitos[2];
  // The two weights of each digit in one word, the second in the high half:
  // one product gives both (a sum stays below 14 x 9 x 11, far from the half).
  unsigned PesosJuntos[14] = {};
};

// Expects a rule of fixed length. Marca is the name the format gives to this digit, "DVX" or
// "DVY", and is used to find its place.
TDigitoIEFixo DigitoIEFixo(const TRegraIE& r, const TDigitoIE& d, QLatin1String marca) {
  TDigitoIEFixo f;
  f.Usado = d.Pesos > 0;
  if (!f.Usado) return f;
  // The number stands at the right of the 14 positions of the weights.
  const int inicio = 14 - r.Tamanho;
  // Entry i of the format counts from the right, so 13 - i is its column and taking off inicio
  // gives the index in the number. For SP the length is 12 and inicio is 2; "DVX" is entry 3,
  // hence index 8.
  for (int i = 0; i < 14; ++i)
    if (r.Formato[std::size_t(i)] == marca && 13 - i >= inicio) f.Posicao = 13 - i - inicio;
  for (int i = 0; i < r.Tamanho; ++i) f.Pesos[i] = PesosIE[d.Pesos - 1][inicio + i];
  f.Modulo = d.Modulo;
  // The same order of tests as CalcularDigitoIE.
  f.SomaDezenas = d.Letras.contains(QLatin1Char('A'));
  // The flags exclude one another in the order A, B, C, as the else-if chain of the other
  // calculation does. The complement is independent of them.
  f.VezesDez = !f.SomaDezenas && d.Letras.contains(QLatin1Char('B'));
  f.MaisCinco = !f.SomaDezenas && !f.VezesDez && d.Letras.contains(QLatin1Char('C'));
  f.Complemento = d.Letras.contains(QLatin1Char('E'));
  return f;
}

// The check digit of the weighted sums (and the sum of their products' tens).
int DigitoIEDaSoma(const TDigitoIEFixo& x, const TRegraIEFixa& f, int soma, int dezenas) {
  if (x.SomaDezenas) soma += dezenas;
  else if (x.VezesDez) soma *= 10;
  else if (x.MaisCinco) soma += 5 + 4 * f.Valor11;
  // (The usual moduli as constants: a division by a variable costs more
  // than the rest of the check.)
  int digito = x.Modulo == 11 ? soma % 11 : x.Modulo == 10 ? soma % 10 : x.Modulo > 0 ? soma % x.Modulo : 0;
  if (x.Complemento) digito = x.Modulo - digito;
  if (digito == 10) digito = f.Valor10;
  else if (digito == 11) digito = f.Valor11;
  return digito;
}

// Returns the prepared rule, or null when the UF isn't one of the three. The table is built on the
// first call, once even with several threads, and the pointer stays good until the program ends.
const TRegraIEFixa* RegraIEFixa(const QString& UF) {
  static const std::array<TRegraIEFixa, 3> regras = [] {
    std::array<TRegraIEFixa, 3> r{};
    const char16_t* const ufs[] = {u"SP", u"MG", u"PR"};
    for (std::size_t i = 0; i < r.size(); ++i) {
      r[i].UF[0] = ufs[i][0];
      r[i].UF[1] = ufs[i][1];
    }
    for (TRegraIEFixa& f : r) {
      // The content matters only for SP, where a leading "P" would select the rural rule. A text
      // of zeros selects the usual one.
      QString exemplo(12, QLatin1Char('0'));
      const TRegraIE regra = RegraDaUF(QStringView(f.UF, 2).toString(), exemplo);
      f.Tamanho = regra.Tamanho;
      f.Valor10 = regra.Valor10;
      f.Valor11 = regra.Valor11;
      f.Digitos[0] = DigitoIEFixo(regra, regra.X, QLatin1String("DVX"));
      // A second digit counts only after a first one, as in the validator.
      if (f.Digitos[0].Usado) f.Digitos[1] = DigitoIEFixo(regra, regra.Y, QLatin1String("DVY"));
      f.SomaDezenas = f.Digitos[0].SomaDezenas || f.Digitos[1].SomaDezenas;
      // The rule's steps (ten times, plus five, the complement) commute with
      // the remainder: the digit of a sum is the digit of its remainder.
      for (TDigitoIEFixo& x : f.Digitos)
        for (int resto = 0; resto < std::min(x.Modulo, 11); ++resto) x.PorResto[resto] = DigitoIEDaSoma(x, f, resto, 0);
      for (int i = 0; i < 14; ++i)
        f.PesosJuntos[i] = unsigned(f.Digitos[0].Pesos[i]) | unsigned(f.Digitos[1].Pesos[i]) << 16;
    }
    return r;
  }();
  // The size is tested first because the next line reads two characters. The comparison is exact,
  // so a lower case UF gets null and goes on to the validator.
  if (UF.size() != 2) return nullptr;
  const char16_t a = UF.at(0).unicode(), b = UF.at(1).unicode();
  for (const TRegraIEFixa& f : regras)
    if (a == f.UF[0] && b == f.UF[1]) return &f;
  return nullptr;
}

// The check digits against the weighted sums (with their products' tens):
// right, or wrong in the first digit that differs.  Digito(i) is the i-th
// digit of the number.
template <class TDigito>
TConferencia ConferirDigitosIE(const TRegraIEFixa& f, int sx, int sy, int dx, int dy, const TDigito& Digito) {
  // The values for X come first and those for Y second, in the same order as f.Digitos. PorResto
  // is indexed by the remainder, so the sum must already include the tens when the rule adds them.
  const int somas[2] = {sx, sy}, dezenas[2] = {dx, dy};
  for (int i = 0; i < 2; ++i) {
    const TDigitoIEFixo& x = f.Digitos[i];
    if (!x.Usado) break;
    if (x.Posicao < 0) return TConferencia::OutraForma;
    // (The usual moduli as constants: a division by a variable costs more
    // than the rest of the check.)
    const int soma = x.SomaDezenas ? somas[i] + dezenas[i] : somas[i];
    const int resto = x.Modulo == 11 ? soma % 11 : x.Modulo == 10 ? soma % 10 : x.Modulo > 0 ? soma % x.Modulo : 0;
    if (x.PorResto[resto] != Digito(x.Posicao)) return TConferencia::DigitoErrado;
  }
  return TConferencia::Correto;
}

// A number written as its N digits alone, the usual way (a text of that
// length with anything but a digit has too few of them): both sums in one
// product per digit, unless the tens of the products count.
template <int N, bool Dezenas>
TConferencia ConferirIESoDigitos(const char16_t* c, const TRegraIEFixa& f) {
  // Collects whether any character wasn't a digit, without leaving the loop. The sums are then
  // meaningless, so this has to be tested before they are used.
  bool outro = false;
  int sx = 0, sy = 0, dx = 0, dy = 0;
  if constexpr (Dezenas) {
    for (int i = 0; i < N; ++i) {
      // The subtraction is unsigned: a character below '0' wraps to a huge value, so the single
      // test against 9 catches both sides of the range.
      const unsigned v = unsigned(c[i]) - u'0';
      outro |= v > 9;
      const int a = f.Digitos[0].Pesos[i] * int(v), b = f.Digitos[1].Pesos[i] * int(v);
      sx += a;
      sy += b;
      dx += a / 10;
      dy += b / 10;
    }
  } else {
    unsigned juntas = 0;
    for (int i = 0; i < N; ++i) {
      const unsigned v = unsigned(c[i]) - u'0';
      outro |= v > 9;
      juntas += v * f.PesosJuntos[i];
    }
    // Undoes the packing of the two weights: the low 16 bits are the sum for the first check digit
    // and the high ones the sum for the second.
    sx = int(juntas & 0xFFFF);
    sy = int(juntas >> 16);
  }
  if (outro) return TConferencia::OutraForma;
  return ConferirDigitosIE(f, sx, sy, dx, dy, [c](int i) { return int(c[i]) - u'0'; });
}

// Both weighted sums (and their products' tens when the rule adds them)
// taken while the characters are read.
template <bool Dezenas>
TConferencia ConferirIEFixa(QStringView IE, const TRegraIEFixa& f) {
  // The three lengths in the switch are those of PR, SP and MG. A new state with another length
  // still works through the general loop below.
  const int tamanho = f.Tamanho;
  if (IE.size() == tamanho) {
    switch (tamanho) {
      case 10: return ConferirIESoDigitos<10, Dezenas>(IE.utf16(), f);
      case 12: return ConferirIESoDigitos<12, Dezenas>(IE.utf16(), f);
      case 13: return ConferirIESoDigitos<13, Dezenas>(IE.utf16(), f);
      default: break;
    }
  }
  const int* px = f.Digitos[0].Pesos;
  const int* py = f.Digitos[1].Pesos;
  int d[14];
  int n = 0, sx = 0, sy = 0, dx = 0, dy = 0;
  for (const QChar c : IE) {
    const char16_t u = c.unicode();
    const unsigned v = unsigned(u) - u'0';
    if (v <= 9) {
      // Stops before the tables are read past the number's length, since n is the index into the
      // weights and into d.
      if (n == tamanho) return TConferencia::OutraForma;
      const int a = px[n] * int(v), b = py[n] * int(v);
      sx += a;
      sy += b;
      if constexpr (Dezenas) {
        dx += a / 10;
        dy += b / 10;
      }
      // The digits are kept because the check digits are compared after the sums, and their places
      // in the text shift with each separator.
      d[n++] = int(v);
    } else if (u != u'.' && u != u'/' && u != u'-') {
      return TConferencia::OutraForma;
    }
  }
  if (n != tamanho) return TConferencia::OutraForma;
  return ConferirDigitosIE(f, sx, sy, dx, dy, [&d](int i) { return d[i]; });
}

// A number of a state of fixed rule, of its length and made of digits (and
// ignored characters) only, is either right or wrong in a check digit: the
// rule has no other test for it.
TConferencia ConferirIE(const QString& IE, const QString& UF, const TRegraIEFixa*& f) {
  // Also hands the rule to the caller, who needs it for the message. It is null for a UF without a
  // quick check, and the result is then OutraForma.
  f = RegraIEFixa(UF);
  if (!f) return TConferencia::OutraForma;
  return f->SomaDezenas ? ConferirIEFixa<true>(IE, *f) : ConferirIEFixa<false>(IE, *f);
}

// The validator's message for a wrong check digit of those states.
QString MensagemDigitoIE(const TRegraIEFixa& f) {
  // The first letter is enough, as SP, MG and PR are the states in the table. A fourth state needs
  // its own case, or it would be reported as PR. The wording has to match what VerificarIE puts
  // together.
  switch (f.UF[0]) {
    case u'S': return QStringLiteral("Insc.Estadual inválida para SP Dígito verificador inválido.");
    case u'M': return QStringLiteral("Insc.Estadual inválida para MG Dígito verificador inválido.");
    default: return QStringLiteral("Insc.Estadual inválida para PR Dígito verificador inválido.");
  }
}


// Pads on the left with "0" to the length; a longer number is left as it is
// (so that it fails the length test instead of losing its last characters).
QString CompletarZerosSemCortar(const QString& s, int tamanho) {
  // CompletarEsquerda alone would cut: it reduces "12345" in 3 places to "123", and a number that
  // is too long could then pass as valid.
  return s.length() < tamanho ? CompletarEsquerda(s, tamanho, QLatin1Char('0')) : s;
}

}  // namespace

// ---- TVOZaCalcDigito --------------------------------------------------------

void TVOZaCalcDigito::Calcular() {
  fsSomaDigitos = 0;
  fsDigitoFinal = 0;
  fsModuloFinal = 0;
  // fsMultAtu is the starting weight only when it lies between the two limits. CalculoPadrao sets
  // it to 0, outside 2 to 9, which makes the weights start at fsMultIni.
  int peso = (fsMultIni <= fsMultAtu && fsMultAtu <= fsMultFim) ? fsMultAtu : fsMultIni;
  for (qsizetype i = fsDocto.length() - 1; i >= 0; --i) {
    int produto = ValorDigito(fsDocto.at(i)) * peso;
    // In modulus 10 a product of two digits counts as the sum of them: 9 x 2 = 18 adds 1 + 8 = 9.
    if (fsFormulaDigito == frModulo10 && produto > 9) {
      const QString texto = QString::number(produto);
      produto = ValorDigito(texto.at(0)) + ValorDigito(texto.at(1));
    }
    fsSomaDigitos += produto;
    // The weights go up when the first limit is the lower one and down otherwise, returning to
    // fsMultIni past the end. With 2 and 9 they run 2, 3, ... 9, 2 from the right.
    if (fsMultIni <= fsMultFim) {
      if (++peso > fsMultFim) peso = fsMultIni;
    } else {
      if (--peso < fsMultFim) peso = fsMultIni;
    }
  }
  switch (fsFormulaDigito) {
    case frModulo11:
      fsModuloFinal = fsSomaDigitos % 11;
      fsDigitoFinal = fsModuloFinal <= 1 ? 0 : 11 - fsModuloFinal;
      break;
    case frModulo10PIS:
      fsModuloFinal = fsSomaDigitos % 11;
      // Remainders 0 and 1 give 11 and 10, which don't fit in one digit and become 0.
      fsDigitoFinal = 11 - fsModuloFinal;
      if (fsDigitoFinal > 9) fsDigitoFinal = 0;
      break;
    case frModulo10:
      fsModuloFinal = fsSomaDigitos % 10;
      // A sum that is a multiple of ten gives 10 here, which the next line turns into 0.
      fsDigitoFinal = 10 - fsModuloFinal;
      if (fsDigitoFinal > 9) fsDigitoFinal = 0;
      break;
  }
}

// Resets the limits, the starting weight and the formula. Checks that need another formula must
// set it after this call, or it would return to modulus 11.
void TVOZaCalcDigito::CalculoPadrao() {
  fsMultIni = 2;
  fsMultFim = 9;
  fsMultAtu = 0;
  fsFormulaDigito = frModulo11;
}

// ---- TVOZaValidador ---------------------------------------------------------

TVOZaValidador::TVOZaValidador(QObject* AOwner) : TVOZaComponent(AOwner), fsModulo(std::make_unique<TVOZaCalcDigito>()) {}

TVOZaValidador::~TVOZaValidador() = default;

void TVOZaValidador::SetDocumento(const QString& v) {
  // Setting the same document again keeps the message and the digit of the last validation.
  if (v == fsDocumento) return;
  fsDocumento = v;
  // Stays as the message until Validar runs, so a document that was set but not checked can't be
  // taken for a valid one.
  fsMsgErro = QStringLiteral("Função Validar não foi chamada");
  fsDigitoCalculado.clear();
  fsDocto = LimparDocumento();
}

QString TVOZaValidador::MsgErro() const { return TextoNativo(fsMsgErro); }

// The removal of ignored characters is skipped for e-mail, where the dot and the hyphen belong to
// the address. For the rest the text goes to upper case, so a rural "p" or a typed "isento" is
// recognised.
QString TVOZaValidador::LimparDocumento() const {
  if (fsTipoDocto == docEmail) return fsDocumento.trimmed();
  QString limpo;
  limpo.reserve(fsDocumento.length());
  for (QChar c : fsDocumento)
    if (!fsIgnorarChar.contains(c)) limpo += c.toUpper();
  return limpo.trimmed();
}

// Restores leading zeros lost when a number was stored as an integer, if the option is on: the CPF
// 191 becomes 00000000191.
void TVOZaValidador::AjustarAoTamanho(int tamanho) {
  if (fsAjustarTamanho) fsDocto = CompletarZerosSemCortar(fsDocto, tamanho);
}

bool TVOZaValidador::Validar() {
  fsMsgErro.clear();
  // Starts again from fsDocumento, since an earlier run may have padded fsDocto and the type or
  // ignored characters may have changed meanwhile.
  fsDocto = LimparDocumento();
  fsDigitoCalculado.clear();

  if (fsDocto.isEmpty()) {
    // With empty documents allowed this is success at once: no check runs and no event fires.
    if (fsPermiteVazio) return true;
    fsMsgErro = NomeTipoDocto(fsTipoDocto) + QStringLiteral(" não pode ser vazio.");
  }

  // Skips the checks when the document was empty. Several of them read the first or last character
  // and count on a text that isn't empty.
  if (fsMsgErro.isEmpty()) {
    switch (fsTipoDocto) {
      case docCPF: VerificarCPF(); break;
      case docCNPJ: VerificarCNPJ(false); break;
      case docUF: VerificarUF(fsDocto); break;
      case docInscEst: VerificarIE(); break;
      case docNumCheque: VerificarNumCheque(); break;
      case docPIS: VerificarPIS(); break;
      case docCEP: VerificarCEP(); break;
      case docCartaoCredito: VerificarCartaoCredito(); break;
      case docSuframa: VerificarSuframa(); break;
      case docGTIN: VerificarGTIN(); break;
      case docRenavam: VerificarRenavam(); break;
      case docEmail: VerificarEmail(); break;
      case docCNH: VerificarCNH(); break;
      case docPrefixoGTIN: VerificarPrefixoGTIN(); break;
      case docCAEPF: VerificarCNPJ(true); break;
      case docPlacaMercosul: VerificarPlacaMercosul(); break;
      default:
        throw EVOZaValidadorException(TextoNativo(QStringLiteral("Tipo de documento informado inválido!")));
    }
  }

  // The checks report only through fsMsgErro. One that ends without writing to it has accepted the
  // document.
  if (fsMsgErro.isEmpty()) return true;
  const QString mensagem = MsgErro();
  // The event comes before the exception, so the handler is told even when the failure is then
  // thrown.
  if (fsOnMsgErro) fsOnMsgErro(mensagem);
  if (fsRaiseExcept) throw EVOZaValidadorException(mensagem);
  return false;
}

QString TVOZaValidador::Formatar() {
  // Works from the document as set and without validating it, so a wrong number is formatted too.
  // Types without a format of their own come back just cleaned.
  const QString numero = LimparDocumento();
  switch (fsTipoDocto) {
    case docCPF: return FormatarCPF(numero);
    case docCNPJ: return FormatarCNPJ(numero);
    case docInscEst: return FormatarIE(numero, fsComplemento);
    case docNumCheque: return FormatarCheque(numero);
    case docPIS: return FormatarPIS(numero);
    case docCEP: return FormatarCEP(numero);
    case docSuframa: return FormatarSuframa(numero);
    case docCAEPF: return FormatarCAEPF(numero);
    case docPlacaMercosul: return FormatarPlaca(numero);
    default: return numero;
  }
}

// Leaves fsMsgErro untouched on success; callers that go on afterwards test whether it is still
// empty. The search is case-sensitive, and an empty UF is refused because ",," isn't in the list.
void TVOZaValidador::VerificarUF(const QString& UF) {
  // An item of the list, never a piece of it such as "AC,AL".
  if (UF.contains(QLatin1Char(',')) || !ListaUFs().contains(QLatin1Char(',') + UF + QLatin1Char(',')))
    fsMsgErro = QStringLiteral("UF inválido: ") + UF;
}

void TVOZaValidador::VerificarCPF() {
  AjustarAoTamanho(11);
  if (fsDocto.length() != 11 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("CPF deve ter 11 dígitos. (Apenas números)");
    return;
  }
  // The check digits can't catch these: 11111111111 agrees with its own calculation.
  if (TodosIguais(fsDocto)) {
    fsMsgErro = QStringLiteral("CPF inválido !");
    return;
  }
  // The calculator is shared by the checks of this object and keeps its settings, so each check
  // sets its own weights and formula before use.
  TVOZaCalcDigito& m = *fsModulo;
  m.SetMultiplicadorInicial(2);
  m.SetMultiplicadorFinal(11);
  m.SetFormulaDigito(frModulo11);
  m.SetDocumento(fsDocto.left(9));
  m.Calcular();
  const QString digito1 = QString::number(m.DigitoFinal());
  // The second digit covers the first one as calculated, not as typed, so that the full correct
  // pair can be shown in the message.
  m.SetDocumento(fsDocto.left(9) + digito1);
  m.Calcular();
  fsDigitoCalculado = digito1 + QString::number(m.DigitoFinal());
  if (fsDigitoCalculado != fsDocto.mid(9, 2)) {
    fsMsgErro = QStringLiteral("CPF inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarCNPJ(bool caepf) {
  // CAEPF goes through the same length and digit checks as CNPJ here; only the name in the
  // messages changes.
  const QString nome = caepf ? QStringLiteral("CAEPF") : QStringLiteral("CNPJ");
  AjustarAoTamanho(14);
  if (fsDocto.length() != 14 || !SoNumeros(fsDocto)) {
    fsMsgErro = nome + QStringLiteral(" deve ter 14 dígitos. (Apenas números)");
    return;
  }
  // Among repeated digits only the zeros agree with their check digits. Fourteen ones, for
  // instance, sum to 58 for the first digit, which gives 8 and not 1, so they fail further down.
  if (fsDocto == u"00000000000000") {
    fsMsgErro = nome + QStringLiteral(" inválido.");
    return;
  }
  TVOZaCalcDigito& m = *fsModulo;
  // Weights 2 to 9 from the right, starting over at 2, which matches the quick check in
  // ConferirCNPJ.
  m.CalculoPadrao();
  m.SetDocumento(fsDocto.left(12));
  m.Calcular();
  const QString digito1 = QString::number(m.DigitoFinal());
  m.SetDocumento(fsDocto.left(12) + digito1);
  m.Calcular();
  fsDigitoCalculado = digito1 + QString::number(m.DigitoFinal());
  if (fsDigitoCalculado != fsDocto.mid(12, 2)) {
    fsMsgErro = nome + QStringLiteral(" inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Digito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarNumCheque() {
  if (!SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("Digite apenas os números do Cheque");
    return;
  }
  TVOZaCalcDigito& m = *fsModulo;
  m.CalculoPadrao();
  // The last digit is the check digit and the ones before it are summed, whatever the length. For
  // 0000019 the 1 weighs 2, the remainder 2 gives 9 and the number is accepted.
  m.SetDocumento(fsDocto.left(fsDocto.length() - 1));
  m.Calcular();
  fsDigitoCalculado = QString::number(m.DigitoFinal());
  if (fsDigitoCalculado != fsDocto.right(1)) {
    fsMsgErro = QStringLiteral("Número de Cheque inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Dígito correto: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarPIS() {
  AjustarAoTamanho(11);
  if (fsDocto.length() != 11 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("PIS deve ter 11 dígitos. (Apenas números)");
    return;
  }
  TVOZaCalcDigito& m = *fsModulo;
  m.CalculoPadrao();
  // Has to follow CalculoPadrao, which would otherwise put the formula back to modulus 11.
  m.SetFormulaDigito(frModulo10PIS);
  m.SetDocumento(fsDocto.left(10));
  m.Calcular();
  fsDigitoCalculado = QString::number(m.DigitoFinal());
  if (fsDigitoCalculado != fsDocto.mid(10, 1)) {
    fsMsgErro = QStringLiteral("PIS inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarCEP() {
  fsDocto = fsDocto.trimmed();
  AjustarAoTamanho(8);
  if (fsDocto.length() != 8 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("CEP deve ter 8 dígitos. (Apenas números)");
    return;
  }
  // The trimmed UF is stored back, since it is compared with the table and shown in the message.
  // When empty, a range of any state will do.
  fsComplemento = fsComplemento.trimmed();
  if (!fsComplemento.isEmpty()) {
    VerificarUF(fsComplemento);
    if (!fsMsgErro.isEmpty()) return;
  }
  for (const TFaixaCEP& faixa : FaixasCEP) {
    // Text comparison is enough here because the code was just checked to have eight digits, like
    // the limits. 01310100 falls in the first row; with "RJ" as complement no row fits and the
    // code is refused for that state.
    if (fsDocto >= QLatin1String(faixa.de) && fsDocto <= QLatin1String(faixa.ate) &&
        (fsComplemento.isEmpty() || fsComplemento == QLatin1String(faixa.uf)))
      return;
  }
  fsMsgErro = fsComplemento.isEmpty() ? QStringLiteral("CEP inválido !")
                                      : QStringLiteral("CEP inválido para ") + fsComplemento + QStringLiteral(" !");
}

void TVOZaValidador::VerificarCartaoCredito() {
  if (!SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("Cartão deve ter apenas Números");
    return;
  }
  // Luhn: the digit next to the check digit weighs 2, then 1, 2, ...
  int soma = 0;
  // For 7992739871 the doubled digits give 2, 7, 6, 4 and 9 and the others 7, 9, 7, 9 and 7. The
  // total is 67, so the check digit is 3.
  int peso = 2;
  for (qsizetype i = fsDocto.length() - 2; i >= 0; --i) {
    const int produto = ValorDigito(fsDocto.at(i)) * peso;
    // Adds the two digits of the product, so 8 x 2 = 16 counts as 7. With one-digit products the
    // first term is 0.
    soma += produto / 10 + produto % 10;
    peso = peso == 2 ? 1 : 2;
  }
  // The outer remainder turns the 10 of a sum that is a multiple of ten into 0.
  fsDigitoCalculado = QString::number((10 - soma % 10) % 10);
  if (fsDigitoCalculado != fsDocto.right(1)) {
    fsMsgErro = QStringLiteral("Numero do Cartão Inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarSuframa() {
  if (fsDocto.length() < 9 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)");
    return;
  }
  TVOZaCalcDigito& m = *fsModulo;
  m.CalculoPadrao();
  m.SetFormulaDigito(frModulo11);
  // Eight digits are summed and the ninth is the check digit. Digits after the ninth are allowed
  // by the length test and take no part in the check.
  m.SetDocumento(fsDocto.left(8));
  m.Calcular();
  fsDigitoCalculado = QString::number(m.DigitoFinal());
  if (fsDigitoCalculado != fsDocto.mid(8, 1)) {
    fsMsgErro = QStringLiteral("Número SUFRAMA inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(" Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarGTIN() {
  if (!SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.");
    return;
  }
  const qsizetype n = fsDocto.length();
  if (n != 8 && n != 12 && n != 13 && n != 14) {
    fsMsgErro = QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
    return;
  }
  // The four lengths share one calculation, because CalcularDigitoGTIN pads on the left and the
  // weights are the same counted from the right.
  fsDigitoCalculado = CalcularDigitoGTIN(fsDocto.left(n - 1));
  if (fsDigitoCalculado != fsDocto.right(1)) {
    fsMsgErro = QStringLiteral("Código GTIN inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(" Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarPrefixoGTIN() {
  // The prefix is looked at only when the code itself is right, so the first error found is the
  // one that is reported.
  VerificarGTIN();
  if (!fsMsgErro.isEmpty()) return;
  const QString gtin14 = CompletarEsquerda(fsDocto, 14, QLatin1Char('0'));
  // Padded to 14 places, the prefix of a 13-digit code starts at the second position:
  // 1234567890128 gives 123. An 8-digit code has six zeros before it, and its first three digits
  // are taken instead.
  const QString texto = gtin14.left(6) != u"000000" ? gtin14.mid(1, 3) : gtin14.mid(6, 3);
  const int prefixo = texto.toInt();
  // Refused before the table is searched, because the first range there starts at 0 and would
  // accept it.
  if (prefixo == 0) {
    fsMsgErro = QStringLiteral("Prefixo do código GTIN inválido!");
    return;
  }
  for (const auto& [menor, maior] : PrefixosGTIN)
    if (prefixo >= menor && prefixo <= maior) return;
  fsMsgErro = QStringLiteral("Prefixo \"%1\" do GTIN \"%2\" informado inválido").arg(prefixo).arg(fsDocumento);
}

void TVOZaValidador::VerificarRenavam() {
  AjustarAoTamanho(11);
  if (fsDocto.length() != 11 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("RENAVAM deve ter 11 dígitos. (Apenas números)");
    return;
  }
  static const QString pesos = QStringLiteral("3298765432");
  int soma = 0;
  for (int i = 0; i < 10; ++i) soma += ValorDigito(fsDocto.at(i)) * ValorDigito(pesos.at(i));
  // For 1234567890 the weighted sum is 231, a multiple of 11, so the digit is 0. A remainder of 10
  // also becomes 0.
  int digito = (soma * 10) % 11;
  if (digito == 10) digito = 0;
  fsDigitoCalculado = QString::number(digito);
  if (fsDigitoCalculado != fsDocto.mid(10, 1)) {
    fsMsgErro = QStringLiteral("RENAVAM inválido.");
    if (fsExibeDigitoCorreto) fsMsgErro += QStringLiteral(".. Dígito calculado: ") + fsDigitoCalculado;
  }
}

void TVOZaValidador::VerificarEmail() {
  const QString& email = fsDocumento;  // untrimmed on purpose: a blank is refused
  if (email.length() < 8) {
    fsMsgErro = QStringLiteral("e-mail não pode conter menos do que 8 caracteres!");
    return;
  }
  // Set ahead, so that each early return below means refused. It is cleared only at the end, when
  // every test has passed.
  fsMsgErro = QStringLiteral("e-mail inválido!");
  const QChar arroba = QLatin1Char('@');
  const QChar ponto = QLatin1Char('.');
  if (email.count(arroba) != 1) return;
  if (!email.contains(ponto) || email.contains(QLatin1String(".."))) return;
  for (QChar extremo : {email.front(), email.back()})
    if (extremo == ponto || extremo == arroba) return;
  // The "@" is neither the first nor the last character by now, so reading its neighbours on the
  // next line stays inside the text.
  const qsizetype posArroba = email.indexOf(arroba);
  if (email.at(posArroba + 1) == ponto || email.at(posArroba - 1) == ponto) return;
  // Asks for a dot after the "@"; one in the part before it isn't enough.
  if (email.indexOf(ponto, posArroba + 1) < 0) return;
  for (QChar c : email)
    if (CaracteresInvalidosEmail().contains(c)) return;
  fsMsgErro.clear();
}

void TVOZaValidador::VerificarCNH() {
  // No zeros are added for this type, so a number that lost its leading zeros is refused even with
  // fsAjustarTamanho on.
  if (fsDocto.length() != 11 || !SoNumeros(fsDocto)) {
    fsMsgErro = QStringLiteral("C.N.H. deve ter 11 dígitos. (Apenas números)");
    return;
  }
  if (TodosIguais(fsDocto)) {
    fsMsgErro = QStringLiteral("C.N.H. não deve conter números repetidos !");
    return;
  }
  int s1 = 0;
  int s2 = 0;
  for (int i = 0; i < 9; ++i) {
    const int d = ValorDigito(fsDocto.at(i));
    // One pass gives both sums, with weights 9 to 1 and 1 to 9. For 123456789 they are 165 and
    // 285, with remainders 0 and 10, so both digits are 0.
    s1 += d * (9 - i);
    s2 += d * (i + 1);
  }
  const int r1 = s1 % 11;
  const int digito1 = r1 > 9 ? 0 : r1;
  // When the first remainder is 10 its digit becomes 0, and the second one is corrected by -2.
  // That may go below zero, so 11 is added back before the digit is taken.
  const int correcao = r1 == 10 ? -2 : 0;
  int x = s2 % 11 + correcao;
  if (x < 0) x += 11;
  const int digito2 = x > 9 ? 0 : x;
  if (QString::number(digito1) + QString::number(digito2) != fsDocto.mid(9, 2))
    fsMsgErro = QStringLiteral("C.N.H. Inválida !!");
}

void TVOZaValidador::VerificarPlacaMercosul() {
  // Only length and kind of character are checked: the order of letters and digits isn't looked
  // at.
  if (fsDocto.length() != 7 || !SoAlfanumericos(fsDocto))
    fsMsgErro = QStringLiteral("Placa deve ter 7 dígitos. (Somente letras e números)");
}

void TVOZaValidador::VerificarIE() {
  if (fsDocto.trimmed().toUpper() == u"ISENTO") return;
  if (fsComplemento.isEmpty()) {
    fsMsgErro = QStringLiteral("Informe a UF no campo Complemento");
    return;
  }
  VerificarUF(fsComplemento);
  if (!fsMsgErro.isEmpty()) return;
  // The "P" is let through for any state here and refused later by the formats that don't have it.
  // A single character fails as well, since SoNumeros is false for an empty rest.
  if (!SoNumeros(fsDocto.mid(1)) || !(EhDigitoAscii(fsDocto.front()) || fsDocto.front() == QLatin1Char('P'))) {
    fsMsgErro = QStringLiteral("Caracteres inválidos na Inscrição Estadual");
    return;
  }

  const QString& UF = fsComplemento;
  QString numero = fsDocto;
  // May pad numero for BA and MT, so it has to run before the length is tested. The rule also
  // depends on the number, as lengths and first characters choose between formats.
  const TRegraIE regra = RegraDaUF(UF, numero);
  if (fsAjustarTamanho) numero = CompletarZerosSemCortar(numero, regra.Tamanho);

  QString erro;
  // A UF without a rule, such as EX, has length 0 and always ends here.
  if (regra.Tamanho < 1 || numero.length() != regra.Tamanho) {
    erro = QStringLiteral("Tamanho inválido: Esperado %1 caracteres, mas foram digitados somente %2 caracteres.")
               .arg(regra.Tamanho)
               .arg(numero.length());
  }

  // The weights are laid out for 14 columns aligned on the right, so shorter numbers get blanks in
  // front, which the sums skip.
  const QString numero14 = numero.rightJustified(14, QLatin1Char(' '));
  int digitoX = -1;
  int digitoY = -1;
  if (erro.isEmpty()) {
    // Goes through the number from left to right while i counts from the right, as Formato does.
    // The two typed check digits are picked up on the way.
    for (int i = 13; i >= 0; --i) {
      const QChar c = numero14.at(13 - i);
      const QLatin1String admite = regra.Formato[i];
      bool ok;
      // Positions to the left of the number have no entry and must hold the blank of the
      // alignment.
      if (admite.isEmpty()) {
        ok = c == QLatin1Char(' ');
      } else if (admite == QLatin1String("DVX") || admite == QLatin1String("DVY") || admite == QLatin1String("0-9")) {
        // These names are tested before the general forms below, since "0-9" would also match the
        // test for a range.
        ok = EhDigitoAscii(c);
        if (ok && admite == QLatin1String("DVX")) digitoX = ValorDigito(c);
        if (ok && admite == QLatin1String("DVY")) digitoY = ValorDigito(c);
      } else if (admite.contains(QLatin1Char(','))) {
        // A list such as "0,1,5" admits the characters written in it. A comma can't slip through,
        // as the number was already limited to digits and "P".
        ok = admite.contains(c);
      } else if (admite.contains(QLatin1Char('-'))) {
        // In a range such as "1-9" the limits are the first and third characters.
        ok = admite.at(0) <= c && c <= admite.at(2);
      } else {
        ok = admite.size() == 1 && admite.front() == c;
      }
      if (!ok) {
        // Tamanho - i is the position counted from 1 at the left: with length 9 the leftmost entry
        // is 8, which is reported as 1.
        erro = QStringLiteral("Dígito %1 deveria ser %2 ").arg(regra.Tamanho - i).arg(admite);
        break;
      }
    }
  }

  if (erro.isEmpty()) {
    const std::pair<const TDigitoIE*, int> digitos[] = {{&regra.X, digitoX}, {&regra.Y, digitoY}};
    for (const auto& [d, digitado] : digitos) {
      // The first entry without weights ends the search, so a second digit counts only after a
      // first one.
      if (d->Pesos <= 0) break;
      const int calculado = CalcularDigitoIE(numero14, *d, regra);
      fsDigitoCalculado = QString::number(calculado);
      if (calculado != digitado) {
        erro = QStringLiteral("Dígito verificador inválido.");
        if (fsExibeDigitoCorreto) erro += QStringLiteral(".. Calculado: ") + fsDigitoCalculado;
        break;
      }
    }
  }

  // The document is left as it was checked, with any zeros added, even when it is refused.
  fsDocto = numero;
  if (!erro.isEmpty()) fsMsgErro = QStringLiteral("Insc.Estadual inválida para ") + UF + QLatin1Char(' ') + erro;
}

// ---- Plain routines ---------------------------------------------------------

QString ValidarDocumento(TVOZaValTipoDocto TipoDocto, const QString& Documento, const QString& Complemento) {
  // A new validator for each call, so no settings carry over from one document to the next.
  // Exceptions are turned off because the answer goes back as text, empty when valid. A type
  // outside the enumeration still throws for a document that isn't empty.
  TVOZaValidador validador;
  validador.SetRaiseExcept(false);
  validador.SetPermiteVazio(false);
  validador.SetTipoDocto(TipoDocto);
  validador.SetDocumento(Documento);
  validador.SetComplemento(Complemento);
  return validador.Validar() ? QString() : validador.MsgErro();
}

// A number written in the usual way is answered here, with the validator's
// own words; anything else goes to the validator.
QString ValidarCPF(const QString& Documento) {
  switch (ConferirCPF(Documento)) {
    case TConferencia::Correto: return QString();
    case TConferencia::Iguais: return QStringLiteral("CPF inválido !");
    case TConferencia::DigitoErrado: return QStringLiteral("CPF inválido.");
    case TConferencia::OutraForma: break;
  }
  return ValidarDocumento(docCPF, Documento);
}
QString ValidarCNPJ(const QString& Documento) {
  switch (ConferirCNPJ(Documento)) {
    case TConferencia::Correto: return QString();
    case TConferencia::DigitoErrado: return QStringLiteral("CNPJ inválido.");
    default: break;  // equal digits are judged by the validator's own tests
  }
  return ValidarDocumento(docCNPJ, Documento);
}
bool CPFTemDigitosCorretos(QStringView Documento) { return CPFCorreto(Documento); }
bool CNPJTemDigitosCorretos(QStringView Documento) { return CNPJCorreto(Documento); }
QString ValidarGTIN(const QString& Documento) { return ValidarDocumento(docGTIN, Documento); }
QString ValidarPrefixoGTIN(const QString& Documento) { return ValidarDocumento(docPrefixoGTIN, Documento); }
// The quick path covers SP, MG and PR. The rule is dereferenced only for a wrong digit, a result
// that can't come up without one.
QString ValidarIE(const QString& IE, const QString& UF) {
  const TRegraIEFixa* regra = nullptr;
  switch (ConferirIE(IE, UF, regra)) {
    case TConferencia::Correto: return QString();
    case TConferencia::DigitoErrado: return MensagemDigitoIE(*regra);
    default: break;
  }
  return ValidarDocumento(docInscEst, IE, UF);
}

QString ValidarCNPJouCPF(const QString& Documento) {
  // Only digits are counted, so punctuation doesn't matter. A CNPJ that has lost so many zeros
  // that 11 digits or fewer remain is judged as a CPF.
  return SomenteNumeros(Documento).length() > 11 ? ValidarCNPJ(Documento) : ValidarCPF(Documento);
}

QString FormatarCPF(const QString& CPF) {
  // Digits are padded with zeros, and those beyond the eleventh are cut off: "191" becomes
  // 000.000.001-91.
  const QString d = CompletarEsquerda(SomenteNumeros(CPF), 11, QLatin1Char('0'));
  return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString FormatarCNPJ(const QString& CNPJ) {
  const QString d = CompletarEsquerda(SomenteNumeros(CNPJ), 14, QLatin1Char('0'));
  return d.mid(0, 2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

QString FormatarCAEPF(const QString& CAEPF) {
  const QString d = CompletarEsquerda(SomenteNumeros(CAEPF), 14, QLatin1Char('0'));
  return d.mid(0, 3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'/' + d.mid(9, 3) + u'-' + d.mid(12, 2);
}

QString FormatarCNPJouCPF(const QString& Documento) {
  const QString d = SomenteNumeros(Documento);
  // Without digits the result stays empty; padding would otherwise turn it into a number made of
  // zeros.
  if (d.isEmpty()) return d;
  return d.length() == 14 ? FormatarCNPJ(d) : FormatarCPF(d);
}

QString FormatarCheque(const QString& NumCheque) {
  // Six digits and the check digit, so "123" gives 000012-3.
  const QString d = CompletarEsquerda(NumCheque.trimmed(), 7, QLatin1Char('0'));
  return d.left(6) + u'-' + d.mid(6, 1);
}

QString FormatarPIS(const QString& PIS) {
  const QString d = CompletarEsquerda(PIS.trimmed(), 11, QLatin1Char('0'));
  return d.mid(0, 2) + u'.' + d.mid(2, 5) + u'.' + d.mid(7, 3) + u'.' + d.mid(10, 1);
}

QString FormatarCEP(const QString& CEP) {
  QString d = SomenteNumeros(CEP);
  // Up to five digits are taken as the first part of the code and completed on the right: "1310"
  // becomes 01310-000. Six or seven are taken as a full code that lost its zeros: "1310100"
  // becomes 01310-100.
  if (d.length() < 5) d = CompletarEsquerda(d, 5, QLatin1Char('0'));
  d = d.length() == 5 ? CompletarDireita(d, 8, QLatin1Char('0')) : CompletarEsquerda(d, 8, QLatin1Char('0'));
  return d.left(5) + u'-' + d.mid(5, 3);
}

QString FormatarCEP(int CEP) { return FormatarCEP(QString::number(CEP)); }

QString FormatarSuframa(const QString& Suframa) { return Suframa; }

QString FormatarPlaca(const QString& Placa) {
  const QString p = Placa.trimmed().toUpper();
  return p.mid(0, 3) + u'-' + p.mid(3, 4);
}

QString FormatarFone(const QString& Fone, const QString& DDDPadrao) {
  QString numero = SomenteNumeros(Fone);
  // Remembered before the zeros are removed, because it later tells numbers of the 0800 kind from
  // those with an area code.
  const bool comecaComZero = numero.startsWith(QLatin1Char('0'));
  numero = RemoverZerosEsquerda(numero);
  if (numero.isEmpty() || numero == u"0") return QString();

  qsizetype n = numero.length();
  // Nine digits or fewer have no area code, so the default one goes in front. The count grows by
  // 2, which relies on DDDPadrao having at least two characters.
  if (n <= 9 && !DDDPadrao.isEmpty()) {
    numero = DDDPadrao.left(2) + numero;
    n += 2;
  }
  // With 13 or more, the first two digits are the country code. A zero typed before the area code
  // is then in the middle and is removed: 55011987654321 becomes 5511987654321.
  if (n >= 13) {
    numero = numero.left(2) + RemoverZerosEsquerda(numero.mid(2));
    n = numero.length();
  }

  // For 08001234567 the leading zero was removed and ten digits remain. Its mask has eleven
  // places, and AplicarMascara fills the free one with "0", giving 0800-123-4567.
  QString mascara;
  if (n <= 8)
    mascara = QStringLiteral("****-****");
  else if (n == 9)
    mascara = QStringLiteral("*****-****");
  else if (n == 10)
    mascara = comecaComZero && numero.mid(1, 2) == u"00" ? QStringLiteral("****-***-****") : QStringLiteral("(**)****-****");
  else if (n == 11)
    mascara = QStringLiteral("(**)*****-****");
  else if (n == 12)
    mascara = QStringLiteral("+**(**)****-****");
  else
    mascara = QStringLiteral("+**(**)*****-****");
  return AplicarMascara(numero, mascara);
}

QString AplicarMascara(const QString& Texto, const QString& Mascara) {
  const QString texto = Texto.trimmed();
  // Goes from the right, so the last characters line up whatever the length. "12" in "***-*" gives
  // 001-2, with zeros in the places left over; when the text is longer than the mask has places,
  // its first characters are left out.
  qsizetype proximo = texto.length() - 1;
  QString resultado(Mascara.length(), QLatin1Char(' '));
  for (qsizetype i = Mascara.length() - 1; i >= 0; --i) {
    if (Mascara.at(i) == QLatin1Char('*'))
      resultado[i] = proximo >= 0 ? texto.at(proximo--) : QLatin1Char('0');
    else
      resultado[i] = Mascara.at(i);
  }
  return resultado;
}

QString MascaraIE(const QString& IE, const QString& UF) {
  // The mask goes by the registration's own characters, whatever separators
  // it was typed with.
  const QString numero = SomenteAlfanumericos(IE);
  const qsizetype n = numero.length();
  const QString uf = UF.toUpper();
  auto mascara = [](const char* m) { return QString::fromLatin1(m); };
  if (uf == u"AC") return mascara("**.***.***/***-**");
  if (uf == u"AL" || uf == u"AP" || uf == u"ES" || uf == u"MA" || uf == u"PI") return mascara("*********");
  if (uf == u"AM" || uf == u"GO" || uf == u"MS" || uf == u"SE") return mascara("**.***.***-*");
  if (uf == u"BA") return mascara("*******-**");
  if (uf == u"CE" || uf == u"PB" || uf == u"RR") return mascara("********-*");
  if (uf == u"DF") return mascara("***********-**");
  if (uf == u"MT") return mascara("**********-*");
  if (uf == u"MG") return mascara("***.***.***/****");
  if (uf == u"PA") return mascara("**-******-*");
  if (uf == u"PR") return mascara("***.*****-**");
  // Some states have two formats and the count of characters chooses between them, so n has to be
  // taken after the separators are removed.
  if (uf == u"PE") return n < 10 ? mascara("*******-**") : mascara("**.*.***.*******-*");
  if (uf == u"RJ") return mascara("**.***.**-*");
  if (uf == u"RN") return n < 10 ? mascara("**.***.***-*") : mascara("**.*.***.***-*");
  if (uf == u"RS") return mascara("***/*******");
  if (uf == u"RO") return n < 14 ? mascara("***.*****-*") : mascara("*************-*");
  if (uf == u"SC") return mascara("***.***.***");
  if (uf == u"SP")
    return n >= 2 && numero.startsWith(QLatin1Char('P'), Qt::CaseInsensitive) ? mascara("*-********.*/***")
                                                                               : mascara("***.***.***.***");
  if (uf == u"TO") return n == 11 ? mascara("**.**.******-*") : mascara("**.***.***-*");
  // For a UF without a mask there is one place per character, so the registration comes back
  // without separators and unpadded.
  return QString(n, QLatin1Char('*'));
}

QString FormatarIE(const QString& IE, const QString& UF) {
  // The word for an exempt taxpayer is returned as typed, before the mask could spread its
  // letters.
  if (IE.trimmed().toUpper() == u"ISENTO") return IE;
  return AplicarMascara(SomenteAlfanumericos(IE), MascaraIE(IE, UF));
}

QString CalcularDigitoModulo11(const QString& Documento, int MultiplicadorInicial, int MultiplicadorFinal) {
  // Uses a calculator of its own, so a validator's settings aren't disturbed. An initial weight
  // above the final one makes the weights run downwards.
  TVOZaCalcDigito modulo;
  modulo.SetDocumento(Documento);
  modulo.SetMultiplicadorInicial(MultiplicadorInicial);
  modulo.SetMultiplicadorFinal(MultiplicadorFinal);
  modulo.SetFormulaDigito(frModulo11);
  modulo.Calcular();
  return QString::number(modulo.DigitoFinal());
}

QString CalcularDigitoGTIN(const QString& Documento) {
  // Padding to 13 makes the digit next to the check digit weigh 3 for each length of code. For
  // 123456789012 the sum is 92 and the digit is 8.
  const QString d = CompletarEsquerda(Documento, 13, QLatin1Char('0'));
  int soma = 0;
  for (int i = 0; i < 13; ++i) soma += ValorDigito(d.at(i)) * ((i + 1) % 2 == 1 ? 3 : 1);
  return QString::number((10 - soma % 10) % 10);
}
