// Document validator: the check of every kind but the state registration,
// the check-digit calculator and the formatting routines.
#include "voza/base/VOZaValidador.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the validator component, the check-digit calculator beneath such rules, the one-call
// Validar routines and the formatting routines. Most kinds of document are tested as tables of
// Caso rows passed to Verificar, which sets up a new validator for each row and compares result,
// message and, when given, the cleaned text. Separate tests follow one validator through several
// calls, to fix when its message and digit are reset and when it calls its handler or raises. The
// one-call routines are compared with ValidarDocumento over thousands of generated numbers, so
// both paths must give the same message.
std::string U8(const QString& s) { return s.toStdString(); }
using testsupport::Q;

// One check: the expected message is empty for a valid number; "validado",
// when given, is the expected DoctoValidado afterwards.
struct Caso {
  const char* documento;
  const char* mensagem;
  // The defaults below let a row stop after document and message, the usual case.
  bool ajustar = false;
  bool exibe = false;
  // Passed on as Complemento, which the CEP rows use for the UF.
  const char* complemento = "";
  // Null means the cleaned text is not compared; an empty string would demand that it be empty.
  const char* validado = nullptr;
};

// The options and the complement are set before Validar because it reads them while checking. The
// expected result is not stored in the row: it follows from whether the message is empty, so a row
// cannot contradict itself.
void Verificar(TVOZaValTipoDocto tipo, const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    TVOZaValidador v;
    v.SetTipoDocto(tipo);
    v.SetAjustarTamanho(c.ajustar);
    v.SetExibeDigitoCorreto(c.exibe);
    v.SetComplemento(Q(c.complemento));
    v.SetDocumento(Q(c.documento));
    const bool ok = v.Validar();
    // Names the row and its options, since the same document appears several times in a table
    // under different options.
    SCOPED_TRACE(std::string("documento '") + c.documento + "' ajustar " + std::to_string(c.ajustar) + " exibe " +
                 std::to_string(c.exibe) + " complemento '" + c.complemento + "'");
    EXPECT_EQ(ok, *c.mensagem == '\0');
    EXPECT_EQ(U8(v.MsgErro()), c.mensagem);
    if (c.validado) {
      EXPECT_EQ(U8(v.DoctoValidado()), c.validado);
    }
  }
}

}  // namespace

TEST(TVOZaCalcDigito, WeightsFromTheRightWithWrapAndFormulas) {
  // One row is a complete calculator setup with the sum, the remainder and the digit it must give,
  // so a failure shows which of the three steps went wrong.
  struct CasoCalc {
    const char* docto;
    int ini, fim, atual;
    TVOZaCalcDigFormula formula;
    int soma, modulo, digito;
  };
  // Weights are given out from the rightmost digit. An Atual of 0 lies outside the range, so
  // counting starts at Inicial. In the frModulo10 rows a two-digit product counts as the sum of
  // its digits: 261533 gives 6+3+1+1+3+2 = 16, remainder 6, digit 10-6 = 4. frModulo10PIS divides
  // by 11 despite its name: 189 leaves 2, and 11-2 = 9.
  const CasoCalc casos[] = {
      {"12345", 2, 9, 0, frModulo11, 50, 6, 5},          // 5*2 + 4*3 + 3*4 + 2*5 + 1*6
      {"1111111111", 2, 9, 0, frModulo11, 49, 5, 6},     // 2..9, then back to 2, 3
      {"111", 2, 9, 5, frModulo11, 18, 7, 4},            // starts at MultiplicadorAtual inside the range
      {"12345", 9, 2, 5, frModulo11, 115, 5, 6},         // falling weights start at 9 whatever Atual holds
      {"1111111111", 9, 2, 0, frModulo11, 61, 6, 5},     // 9..2, then back to 9, 8
      {"6", 2, 9, 0, frModulo11, 12, 1, 0},              // remainder 1 gives 0
      {"1A1", 2, 9, 0, frModulo11, 6, 6, 5},             // a non-digit counts 0
      {"261533", 1, 2, 2, frModulo10, 16, 6, 4},         // 2,1,2,...; 10 -> 1, 12 -> 3
      {"0019", 1, 2, 2, frModulo10, 10, 0, 0},           // 10 - 0 is above 9
      {"6", 2, 9, 0, frModulo10PIS, 12, 1, 0},           // 11 - 1 is above 9
      {"1203456789", 2, 9, 0, frModulo10PIS, 189, 2, 9},
  };
  for (const auto& c : casos) {
    TVOZaCalcDigito m;
    m.SetDocumento(Q(c.docto));
    m.SetMultiplicadorInicial(c.ini);
    m.SetMultiplicadorFinal(c.fim);
    m.SetMultiplicadorAtual(c.atual);
    m.SetFormulaDigito(c.formula);
    m.Calcular();
    SCOPED_TRACE(std::string(c.docto) + " " + std::to_string(c.ini) + ".." + std::to_string(c.fim));
    EXPECT_EQ(m.SomaDigitos(), c.soma);
    EXPECT_EQ(m.ModuloFinal(), c.modulo);
    EXPECT_EQ(m.DigitoFinal(), c.digito);
  }

  // CalculoPadrao puts weights and formula back to the usual 2..9 with modulus 11 but leaves the
  // document alone, so it can be called after SetDocumento. All settings start at other values
  // here, so each one that reads as standard was really reset.
  TVOZaCalcDigito m;
  m.SetMultiplicadorInicial(5);
  m.SetMultiplicadorFinal(7);
  m.SetMultiplicadorAtual(6);
  m.SetFormulaDigito(frModulo10);
  m.SetDocumento(Q("123"));
  m.CalculoPadrao();
  EXPECT_EQ(m.MultiplicadorInicial(), 2);
  EXPECT_EQ(m.MultiplicadorFinal(), 9);
  EXPECT_EQ(m.MultiplicadorAtual(), 0);
  EXPECT_EQ(m.FormulaDigito(), frModulo11);
  EXPECT_EQ(U8(m.Documento()), "123");

  // The free function must match the table above: sum 50 gives 5 with rising weights, and sum 115
  // gives 6 with falling ones.
  EXPECT_EQ(U8(CalcularDigitoModulo11(Q("12345"), 2, 9)), "5");
  EXPECT_EQ(U8(CalcularDigitoModulo11(Q("12345"), 9, 2)), "6");
}

// 123456789 with weights 2..10 from the right sums to 210, remainder 1, digit 0; with that 0 added
// and weights 2..11 the sum is 255, remainder 2, digit 9. Equal digits need a rule of their own,
// with its own message, because 11111111111 passes this arithmetic: 54 and 65 both leave 10,
// giving 1 and 1.
TEST(TVOZaValidador, CPF) {
  Verificar(docCPF, {
      {"123.456.789-09", "", false, false, "", "12345678909"},
      {"12345678900", "CPF inválido."},
      {"12345678900", "CPF inválido... Dígito calculado: 09", false, true},
      {"11111111111", "CPF inválido !"},
      {"00000000000", "CPF inválido !"},
      {"1234567890", "CPF deve ter 11 dígitos. (Apenas números)"},
      {"1234567890A", "CPF deve ter 11 dígitos. (Apenas números)"},
      {"", "CPF não pode ser vazio."},
      {"191", "CPF deve ter 11 dígitos. (Apenas números)"},
      {"191", "", true, false, "", "00000000191"},
      // A longer number is not cut to a valid one.
      {"123456789091", "CPF deve ter 11 dígitos. (Apenas números)", true, false, "", "123456789091"},
  });
}

// 112223330001 with weights 2..9 from the right sums to 102, remainder 3, digit 8; with the 8
// added the sum is 120, remainder 10, digit 1. The all-zero number satisfies the arithmetic and is
// refused separately, so no computed digit is shown even with exibe on. All ones fail on the
// digits themselves, since the first should be 8.
TEST(TVOZaValidador, CNPJ) {
  Verificar(docCNPJ, {
      {"11.222.333/0001-81", "", false, false, "", "11222333000181"},
      {"11222333000180", "CNPJ inválido."},
      {"11222333000180", "CNPJ inválido... Digito calculado: 81", false, true},
      {"00000000000000", "CNPJ inválido.", false, true},
      {"11111111111111", "CNPJ inválido."},
      {"1122233300018", "CNPJ deve ter 14 dígitos. (Apenas números)"},
      {"123", "CNPJ inválido.", true, false, "", "00000000000123"},
      {"191", "", true, false, "", "00000000000191"},
  });
}

// The punctuation is grouped differently from a CNPJ, but cleaning removes it wherever it stands,
// so only the 14 digits count. Without ajustar a short number stops at the length.
TEST(TVOZaValidador, CAEPF) {
  Verificar(docCAEPF, {
      {"112.223.330/001-81", ""},
      {"11222333000180", "CAEPF inválido."},
      {"11222333000180", "CAEPF inválido... Digito calculado: 81", false, true},
      {"00000000000000", "CAEPF inválido."},
      {"123", "CAEPF deve ter 14 dígitos. (Apenas números)"},
  });
}

// The UF is the document itself here. S and AC,AL must be refused so that a plain substring search
// in a list of states cannot pass for the check.
TEST(TVOZaValidador, UF) {
  Verificar(docUF, {
      {"SP", ""},
      {"sp", ""},  // the number is upper-cased by the cleaning
      {"EX", ""},
      {"XX", "UF inválido: XX"},
      {"S", "UF inválido: S"},
      {"AC,AL", "UF inválido: AC,AL"},  // a piece of the list is no UF
      {"", "UF não pode ser vazio."},
  });
}

// 123456 with weights 2..7 from the right sums to 77, which 11 divides exactly, so the digit is 0.
// A letter is refused before any digit is compared.
TEST(TVOZaValidador, NumCheque) {
  Verificar(docNumCheque, {
      {"1234560", ""},
      {"1234567", "Número de Cheque inválido."},
      {"1234567", "Número de Cheque inválido... Dígito correto: 0", false, true},
      {"12A", "Digite apenas os números do Cheque"},
      {"", "Número de Cheque não pode ser vazio."},
  });
}

// The first ten digits are those of the last calculator row: sum 189, remainder 2, digit 9.
TEST(TVOZaValidador, PIS) {
  Verificar(docPIS, {
      {"120.34567.89-9", ""},
      {"12034567890", "PIS inválido."},
      {"12034567890", "PIS inválido... Dígito calculado: 9", false, true},
      {"123", "PIS deve ter 11 dígitos. (Apenas números)"},
  });
}

// With no complement, it is enough that the CEP falls in some state's range; with one, the range
// must belong to that UF. The complement loses its outer spaces but is not upper-cased, so sp is
// refused as a UF. 78950000 and 00999999 belong to no accepted range.
TEST(TVOZaValidador, CEP) {
  Verificar(docCEP, {
      {"01001000", "", false, false, "SP"},
      {"01001-000", ""},
      {"01001000", "CEP inválido para RJ !", false, false, "RJ"},
      {"01001000", "UF inválido: sp", false, false, "sp"},
      {"01001000", "", false, false, " SP "},
      {"78950000", "CEP inválido !"},
      {"00999999", "CEP inválido !"},
      {"76800000", "", false, false, "RO"},  // RO's row comes after MT's
      {"73000000", "", false, false, "DF"},
      {"0100100", "CEP deve ter 8 dígitos. (Apenas números)"},
      {"1001000", "", true, false, "", "01001000"},
      {"0100100A", "CEP deve ter 8 dígitos. (Apenas números)"},
      {"", "CEP não pode ser vazio."},
  });

  // After the check the complement reads back without its spaces, which the table cannot show.
  TVOZaValidador v;
  v.SetTipoDocto(docCEP);
  v.SetDocumento(Q("01001000"));
  v.SetComplemento(Q(" SP "));
  EXPECT_TRUE(v.Validar());
  EXPECT_EQ(U8(v.Complemento()), "SP");
}

// For 411111111111111 the weights 2,1,2,... from the right give 29 once the digits of each product
// are added, so the digit is 1. A 15-digit card tells the directions apart: from the right its
// first digit has weight 1, from the left it would have 2. Spaces are not among the ignored
// characters, so a number typed in groups of four is refused.
TEST(TVOZaValidador, CartaoCredito) {
  Verificar(docCartaoCredito, {
      {"4111111111111111", ""},
      {"378282246310005", ""},  // 15 digits: weighted from the right, as every card scheme does
      {"4111111111111112", "Numero do Cartão Inválido."},
      {"4111111111111112", "Numero do Cartão Inválido... Dígito calculado: 1", false, true},
      {"378282246310006", "Numero do Cartão Inválido."},
      {"4111 1111 1111 1111", "Cartão deve ter apenas Números"},
  });
}

// In 10000000 the only digit that is not zero has weight 9 from the right: remainder 9, digit 11-9
// = 2.
TEST(TVOZaValidador, Suframa) {
  Verificar(docSuframa, {
      {"100000002", ""},
      {"1000000029999", ""},  // digits after the ninth are not checked
      {"100000003", "Número SUFRAMA inválido."},
      {"100000003", "Número SUFRAMA inválido. Dígito calculado: 2", false, true},
      {"10000000", "Código SUFRAMA deve ter no mínimo 9 dígitos. (Apenas números)"},
  });
}

// 789123456789 with weights 3,1,3,... from the right sums to 135, and 5 more reach the next ten.
// Weighting from the right lets the same rule serve all four lengths.
TEST(TVOZaValidador, GTIN) {
  Verificar(docGTIN, {
      {"7891234567895", ""},
      {"12345670", ""},
      {"036000291452", ""},
      {"17891234567892", ""},
      {"7891234567890", "Código GTIN inválido."},
      {"7891234567890", "Código GTIN inválido. Dígito calculado: 5", false, true},
      {"789123456789X", "Código GTIN inválido, o código GTIN deve conter somente números."},
      {"1234567", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
      {"789123456", "Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres."},
  });
}

// The check digit comes first: 7891234567890 has a good prefix but gets the GTIN message. In a
// GTIN-14 the prefix starts after the first digit, so 1472... gives 472; a GTIN-12 counts as if it
// had a leading 0, so 036... gives 003. The refusal quotes the text as typed, punctuation
// included.
TEST(TVOZaValidador, PrefixoGTIN) {
  Verificar(docPrefixoGTIN, {
      {"7891234567895", ""},   // 789, GS1 Brasil
      {"12345670", ""},        // GTIN-8: prefix 123
      {"036000291452", ""},    // GTIN-12: prefix 003
      {"9780000000002", ""},   // Bookland
      {"14721234567895", "Prefixo \"472\" do GTIN \"14721234567895\" informado inválido"},
      {"1400.0000.0000-7", "Prefixo \"140\" do GTIN \"1400.0000.0000-7\" informado inválido"},
      {"00000000", "Prefixo do código GTIN inválido!"},
      {"7891234567890", "Código GTIN inválido."},
  });
}

// 0063957289 with weights 2..9 from the right, starting again at 2, sums to 256, remainder 3,
// digit 8. The leading zeros add nothing to the sum but count for the length, so the nine-digit
// form needs ajustar.
TEST(TVOZaValidador, Renavam) {
  Verificar(docRenavam, {
      {"00639572898", ""},
      {"00639572890", "RENAVAM inválido."},
      {"00639572890", "RENAVAM inválido... Dígito calculado: 8", false, true},
      {"639572898", "RENAVAM deve ter 11 dígitos. (Apenas números)"},
      {"639572898", "", true, false, "", "00639572898"},
  });
}

// Only blanks count as empty, yet an outer space around an otherwise good address is refused
// rather than trimmed. A point is required after the @; the one in nome.x does not serve. Accents
// and the plus sign are refused too.
TEST(TVOZaValidador, Email) {
  Verificar(docEmail, {
      {"abc@d.e", "e-mail não pode conter menos do que 8 caracteres!"},
      {"nome@dominio.com", ""},
      {"nome.sobrenome@dominio.com.br", ""},
      {"nome.@dominio.com", "e-mail inválido!"},
      {"nome@.dominio.com", "e-mail inválido!"},
      {"nome@dominio..com", "e-mail inválido!"},
      {"nome@dom@inio.com", "e-mail inválido!"},
      {"nome.x@dominiocom", "e-mail inválido!"},
      {"nomedominio.com", "e-mail inválido!"},
      {".nome@dominio.com", "e-mail inválido!"},
      {"nome@dominio.com.", "e-mail inválido!"},
      {" nome@dominio.com", "e-mail inválido!"},
      {"nome@dominio.com ", "e-mail inválido!"},
      {"no me@dominio.com", "e-mail inválido!"},
      {"joão@dominio.com", "e-mail inválido!"},
      {"nome+x@dominio.com", "e-mail inválido!"},
      {"   ", "E-Mail não pode ser vazio."},
  });
}

// The first digit uses weights 9 down to 1, the second 1 up to 9. For 00000005005 the first sum is
// 10, remainder 10, so the digit is 0 and 2 is taken from the second: 40 % 11 = 7, less 2 is 5.
// For 00000009309 the sums are 21 and 99: remainder 10 again, then 0 - 2 + 11 = 9.
TEST(TVOZaValidador, CNH) {
  Verificar(docCNH, {
      {"12345678900", ""},
      {"00000005005", ""},  // first remainder 10: digit 0 and the second corrected by -2
      {"00000009309", ""},  // ... and a corrected second remainder below 0 wraps: 0 - 2 + 11
      {"12345678901", "C.N.H. Inválida !!"},
      {"00000005003", "C.N.H. Inválida !!"},
      {"11111111111", "C.N.H. não deve conter números repetidos !"},
      {"1234567890", "C.N.H. deve ter 11 dígitos. (Apenas números)"},
  });
}

// The hyphen is an ignored character but the space is not, so ABC 1D23 still has eight characters.
// Ç is refused although the length is right: only unaccented letters pass.
TEST(TVOZaValidador, PlacaMercosul) {
  Verificar(docPlacaMercosul, {
      {"ABC1D23", ""},
      {"abc-1d23", "", false, false, "", "ABC1D23"},
      {"ABC1D2", "Placa deve ter 7 dígitos. (Somente letras e números)"},
      {"ABC 1D23", "Placa deve ter 7 dígitos. (Somente letras e números)"},
      {"ABÇ1D23", "Placa deve ter 7 dígitos. (Somente letras e números)"},
  });
}

TEST(TVOZaValidador, DocumentoSetterAndValidarLifecycle) {
  TVOZaValidador v;
  EXPECT_EQ(U8(v.IgnorarChar()), "./-");
  EXPECT_EQ(v.TipoDocto(), docCPF);
  EXPECT_FALSE(v.RaiseExcept() || v.PermiteVazio() || v.AjustarTamanho() || v.ExibeDigitoCorreto());

  v.SetDocumento(Q(" 123.456.789-09 "));
  // Setting the document already cleans it, but the message stays at this placeholder until
  // Validar runs, so an empty message cannot be mistaken for a passed check.
  EXPECT_EQ(U8(v.MsgErro()), "Função Validar não foi chamada");
  EXPECT_EQ(U8(v.DoctoValidado()), "12345678909");
  EXPECT_TRUE(v.Validar());
  EXPECT_EQ(U8(v.MsgErro()), "");
  EXPECT_EQ(U8(v.DigitoCalculado()), "09");

  // Had the setter reset the state, the placeholder would be back and the digit gone.
  v.SetDocumento(Q(" 123.456.789-09 "));  // the same value changes nothing
  EXPECT_EQ(U8(v.MsgErro()), "");
  EXPECT_EQ(U8(v.DigitoCalculado()), "09");

  // A different value discards the old digit at once, before the next Validar.
  v.SetDocumento(Q("12345678900"));
  EXPECT_EQ(U8(v.DigitoCalculado()), "");
  EXPECT_FALSE(v.Validar());
  EXPECT_EQ(U8(v.MsgErro()), "CPF inválido.");

  // An empty document is refused by default; PermiteVazio makes it valid and leaves no message.
  v.SetDocumento(QString());
  v.SetPermiteVazio(true);
  EXPECT_TRUE(v.Validar());
  EXPECT_EQ(U8(v.MsgErro()), "");
}

TEST(TVOZaValidador, FailureReachesOnMsgErroThenRaisesOnlyWhenAsked) {
  TVOZaValidador v;
  std::vector<std::string> recebidas;
  // The handler stores each message, so the vector's size counts the calls.
  v.SetOnMsgErro([&recebidas](const QString& Mensagem) { recebidas.push_back(U8(Mensagem)); });
  v.SetTipoDocto(docCNPJ);
  v.SetDocumento(Q("11222333000180"));
  EXPECT_FALSE(v.Validar());
  ASSERT_EQ(recebidas.size(), 1u);
  EXPECT_EQ(recebidas[0], "CNPJ inválido.");

  // The same failing document is checked again, now with raising on.
  v.SetRaiseExcept(true);
  try {
    v.Validar();
    FAIL() << "Validar should raise";
  } catch (const EVOZaValidadorException& e) {
    EXPECT_EQ(U8(e.Message()), "CNPJ inválido.");
  }
  // The second message arrived although Validar raised, so the handler is called before the
  // exception leaves.
  EXPECT_EQ(recebidas.size(), 2u);

  // Success neither calls the handler nor raises, even with RaiseExcept still on.
  v.SetDocumento(Q("11222333000181"));
  EXPECT_TRUE(v.Validar());
  EXPECT_EQ(recebidas.size(), 2u);
}

TEST(TVOZaValidador, UnknownKindAlwaysRaises) {
  TVOZaValidador v;
  // A value outside the enumeration. RaiseExcept is left off, so the exception below does not
  // depend on it.
  v.SetTipoDocto(static_cast<TVOZaValTipoDocto>(99));
  v.SetDocumento(Q("123"));
  try {
    v.Validar();
    FAIL() << "Validar should raise";
  } catch (const EVOZaValidadorException& e) {
    EXPECT_EQ(U8(e.Message()), "Tipo de documento informado inválido!");
  }
  // An empty document is refused before the kind is looked at, so here the unknown kind gives an
  // ordinary failure with a general name in the message.
  v.SetDocumento(QString());
  EXPECT_FALSE(v.Validar());
  EXPECT_EQ(U8(v.MsgErro()), "Documento não pode ser vazio.");
}

TEST(TVOZaValidador, FormatarByKindWithoutValidating) {
  struct CasoFmt {
    TVOZaValTipoDocto tipo;
    const char* documento;
    const char* complemento;
    const char* esperado;
  };
  // Formatting starts from the cleaned text, so P and ABC come out upper-cased and the hyphen
  // typed in the GTIN is gone. Kinds with no mask return the cleaned text. The state registration
  // needs the UF in complemento to find its mask.
  const CasoFmt casos[] = {
      {docCPF, "12345678909", "", "123.456.789-09"},
      {docCNPJ, "11222333000181", "", "11.222.333/0001-81"},
      {docCAEPF, "11222333000181", "", "112.223.330/001-81"},
      {docInscEst, "p-12345678.5/123", "SP", "P-12345678.5/123"},
      {docNumCheque, "1234560", "", "123456-0"},
      {docPIS, "12034567899", "", "12.03456.789.9"},
      {docCEP, "01001000", "", "01001-000"},
      {docSuframa, "100000002", "", "100000002"},
      {docPlacaMercosul, "abc1d23", "", "ABC-1D23"},
      {docGTIN, "789-1234567895", "", "7891234567895"},
      {docCNH, "12345678900", "", "12345678900"},
  };
  for (const auto& c : casos) {
    TVOZaValidador v;
    v.SetTipoDocto(c.tipo);
    v.SetDocumento(Q(c.documento));
    v.SetComplemento(Q(c.complemento));
    EXPECT_EQ(U8(v.Formatar()), c.esperado) << c.documento;
    // The placeholder is still there, which shows that Formatar did not run a check on the way.
    EXPECT_EQ(U8(v.MsgErro()), "Função Validar não foi chamada") << c.documento;
  }
}

TEST(ValidarDocumento, PlainRoutinesReturnTheMessageAndNeverRaise) {
  EXPECT_EQ(U8(ValidarCPF(Q("123.456.789-09"))), "");
  EXPECT_EQ(U8(ValidarCPF(Q(""))), "CPF não pode ser vazio.");
  EXPECT_EQ(U8(ValidarCNPJ(Q("11222333000180"))), "CNPJ inválido.");
  EXPECT_EQ(U8(ValidarGTIN(Q("7891234567895"))), "");
  EXPECT_EQ(U8(ValidarPrefixoGTIN(Q("14721234567895"))), "Prefixo \"472\" do GTIN \"14721234567895\" informado inválido");
  EXPECT_EQ(U8(ValidarIE(Q("123456785120"), Q("SP"))), "");
  EXPECT_EQ(U8(ValidarIE(Q("123456785120"), Q(""))), "Informe a UF no campo Complemento");
  // An unknown kind would raise with a number to check; the empty document is answered first, as
  // in the component.
  EXPECT_EQ(U8(ValidarDocumento(static_cast<TVOZaValTipoDocto>(99), QString())), "Documento não pode ser vazio.");

  // More than 11 digits is a CNPJ, whatever punctuation it carries.
  EXPECT_EQ(U8(ValidarCNPJouCPF(Q("123456789012"))), "CNPJ deve ter 14 dígitos. (Apenas números)");
  // The choice goes by the number of digits, so 12 or 13 digits get the CNPJ length message and 10
  // get the CPF one.
  EXPECT_EQ(U8(ValidarCNPJouCPF(Q("1234567890123"))), "CNPJ deve ter 14 dígitos. (Apenas números)");
  EXPECT_EQ(U8(ValidarCNPJouCPF(Q("11.222.333/0001-81"))), "");
  EXPECT_EQ(U8(ValidarCNPJouCPF(Q("123.456.789-09"))), "");
  EXPECT_EQ(U8(ValidarCNPJouCPF(Q("1234567890"))), "CPF deve ter 11 dígitos. (Apenas números)");
}

// The one-call checks answer right numbers without the component; every
// answer (right, wrong, odd characters, padding) must be the component's own.
TEST(ValidarDocumento, QuickAnswersAgreeWithTheValidator) {
  struct Caso {
    TVOZaValTipoDocto tipo;
    const char* documento;
    const char* uf;
  };
  // Odd inputs are here on purpose: a leading space, commas, Arabic-Indic digits, an SP number
  // starting with P, ISENTO and a lower-case UF. A shortcut that reads characters too simply would
  // part from the component on rows like these.
  const Caso casos[] = {
      {docCPF, "123.456.789-09", ""},      {docCPF, "12345678909", ""},        {docCPF, "123.456.789-08", ""},
      {docCPF, "111.111.111-11", ""},      {docCPF, "00000000191", ""},        {docCPF, " 12345678909", ""},
      {docCPF, "1234567890", ""},          {docCPF, "123456789090", ""},       {docCPF, "123,456,789-09", ""},
      {docCPF, "١٢٣٤٥٦٧٨٩٠٩", ""},         {docCNPJ, "11.222.333/0001-81", ""}, {docCNPJ, "11222333000180", ""},
      {docCNPJ, "00000000000000", ""},     {docCNPJ, "11111111111111", ""},    {docCNPJ, "1122233300018", ""},
      {docCNPJ, "11.222.333/0001-811", ""}, {docInscEst, "123456785120", "SP"}, {docInscEst, "123.456.785.120", "SP"},
      {docInscEst, "123456785121", "SP"},  {docInscEst, "P011004243002", "SP"}, {docInscEst, "12345678512", "SP"},
      {docInscEst, "1234567890179", "MG"}, {docInscEst, "0623079040081", "MG"}, {docInscEst, "1234567890178", "MG"},
      {docInscEst, "1234567850", "PR"},    {docInscEst, "1234567851", "PR"},    {docInscEst, "123456785", "PR"},
      {docInscEst, "ISENTO", "SP"},        {docInscEst, "123456785120", "sp"},  {docInscEst, "123456785120", "RJ"},
  };
  for (const Caso& c : casos) {
    // Decoded as UTF-8 so that the Arabic-Indic digits reach the routines intact.
    const QString documento = QString::fromUtf8(c.documento), uf = QString::fromUtf8(c.uf);
    QString rapida;
    switch (c.tipo) {
      case docCPF: rapida = ValidarCPF(documento); break;
      case docCNPJ: rapida = ValidarCNPJ(documento); break;
      // The rows that are neither CPF nor CNPJ are all state registrations.
      default: rapida = ValidarIE(documento, uf); break;
    }
    EXPECT_EQ(U8(rapida), U8(ValidarDocumento(c.tipo, documento, uf))) << c.documento << " " << c.uf;
  }
  // The loop proves agreement only, and both paths could share a mistake; these lines fix the
  // answers themselves.
  EXPECT_EQ(U8(ValidarIE(Q("1234567850"), Q("PR"))), "");
  EXPECT_EQ(U8(ValidarIE(Q("1234567890179"), Q("MG"))), "");
  EXPECT_EQ(U8(ValidarCPF(Q("123.456.789-08"))), "CPF inválido.");
}

// The quick state-registration answer over many numbers of each state it
// serves: the two check digits tried at all their hundred values, the number
// written plain, with punctuation, one digit longer and one shorter, and of
// its length with a point or a letter in place of a digit.
TEST(ValidarDocumento, QuickStateRegistrationAgreesWithTheValidatorOverManyNumbers) {
  struct Estado {
    const char* uf;
    int tamanho;
    int digitoX, digitoY;  // positions (from 0) of the check digits
  };
  const Estado estados[] = {{"SP", 12, 8, 11}, {"MG", 13, 11, 12}, {"PR", 10, 8, 9}};
  // A fixed seed makes each run produce the same numbers, so a failure can be repeated.
  std::uint32_t semente = 12345;
  // The unsigned product wraps at 32 bits, which is well defined. The upper half is used because
  // the low bits of such a generator repeat in short cycles.
  auto proximo = [&semente] { return (semente = semente * 1103515245u + 12345u) >> 16; };
  for (const Estado& e : estados) {
    const QString uf = QString::fromLatin1(e.uf);
    int validos = 0;
    for (int base = 0; base < 40; ++base) {
      QString numero;
      for (int i = 0; i < e.tamanho; ++i) numero += QChar(char16_t(u'0' + proximo() % 10));
      // The two check positions are overwritten with 00 to 99, so the random digits first put
      // there do not matter.
      for (int xy = 0; xy < 100; ++xy) {
        numero[e.digitoX] = QChar(char16_t(u'0' + xy / 10));
        numero[e.digitoY] = QChar(char16_t(u'0' + xy % 10));
        // The first two forms carry the same digits. The other four have a digit too many, a digit
        // too few, a point in place of a digit and a letter at the end, so none may be accepted.
        const QString variantes[] = {numero,
                                     numero.left(3) + QLatin1Char('.') + numero.mid(3, 3) + QLatin1Char('/') +
                                         numero.mid(6) + QLatin1Char('-'),
                                     numero + QLatin1Char('0'), numero.mid(1),
                                     QString(numero).replace(2, 1, QLatin1Char('.')),
                                     QString(numero).replace(e.tamanho - 1, 1, QLatin1Char('A'))};
        for (const QString& n : variantes) {
          const QString rapida = ValidarIE(n, uf);
          // ASSERT stops at the first disagreement; each state makes 40 x 100 x 6 = 24,000
          // comparisons.
          ASSERT_EQ(U8(rapida), U8(ValidarDocumento(docInscEst, n, uf))) << e.uf << " " << U8(n);
          // Agreement alone would also hold if both sides refused everything, so the accepted
          // numbers are counted and checked after the loops.
          if (rapida.isEmpty()) ++validos;
        }
      }
    }
    // Each base has one right pair of digits, accepted plain and punctuated.
    EXPECT_EQ(validos, 2 * 40) << e.uf;
  }
}

// The quick CPF and CNPJ answers, wrong numbers included, over every pair of
// check digits of a few numbers (and the numbers of equal digits), plain and
// punctuated: the component's own message each time.
TEST(ValidarDocumento, QuickCPFAndCNPJAgreeWithTheValidatorOverManyNumbers) {
  struct Tipo {
    TVOZaValTipoDocto tipo;
    int tamanho;
    QString (*rapida)(const QString&);
  };
  // Pointers to the one-call routines let both kinds share the loops below.
  const Tipo tipos[] = {{docCPF, 11, &ValidarCPF}, {docCNPJ, 14, &ValidarCNPJ}};
  std::uint32_t semente = 777;
  auto proximo = [&semente] { return (semente = semente * 1103515245u + 12345u) >> 16; };
  for (const Tipo& t : tipos) {
    int validos = 0;
    // Bases 0 to 9 are that digit repeated over the full length; 10 to 19 are random.
    for (int base = 0; base < 20; ++base) {
      QString numero;
      for (int i = 0; i < t.tamanho; ++i)
        numero += QChar(char16_t(u'0' + (base < 10 ? base : int(proximo() % 10))));
      for (int xy = 0; xy < 100; ++xy) {
        // A repeated-digit number keeps its own last two digits, or it would no longer be the
        // special case under test.
        if (base >= 10) {
          numero[t.tamanho - 2] = QChar(char16_t(u'0' + xy / 10));
          numero[t.tamanho - 1] = QChar(char16_t(u'0' + xy % 10));
        }
        const QString variantes[] = {numero, numero.left(3) + QLatin1Char('.') + numero.mid(3, 3) + QLatin1Char('/') +
                                                  numero.mid(6) + QLatin1Char('-')};
        for (const QString& n : variantes) {
          const QString rapida = t.rapida(n);
          ASSERT_EQ(U8(rapida), U8(ValidarDocumento(t.tipo, n))) << U8(n);
          // Only the random bases are counted, so the total checked below does not depend on how
          // repeated digits are judged.
          if (rapida.isEmpty() && base >= 10) ++validos;
        }
      }
    }
    // Each random number has one right pair of digits, plain and punctuated.
    EXPECT_EQ(validos, 2 * 10) << t.tamanho;
  }
}

TEST(FormatarDocumentos, Masks) {
  struct CasoFmt {
    QString (*rotina)(const QString&);
    const char* entrada;
    const char* esperado;
  };
  // FormatarCEP also takes an integer, so the type of this pointer selects the text version.
  QString (*const cep)(const QString&) = FormatarCEP;
  // An empty text becomes a mask of zeros for a CPF but stays empty in FormatarCNPJouCPF. That
  // routine gives 13 digits the CPF mask and keeps the first eleven. A CEP of up to five digits is
  // taken as the front part, so 123 becomes 00123-000; seven digits get a leading zero, and nine
  // lose the last.
  const CasoFmt casos[] = {
      {FormatarCPF, "", "000.000.000-00"},
      {FormatarCPF, "123.456.789-09", "123.456.789-09"},
      {FormatarCPF, "191", "000.000.001-91"},
      {FormatarCNPJ, "11222333000181", "11.222.333/0001-81"},
      {FormatarCAEPF, "11222333000181", "112.223.330/001-81"},
      {FormatarCNPJouCPF, "", ""},
      {FormatarCNPJouCPF, "11.222.333/0001-81", "11.222.333/0001-81"},
      {FormatarCNPJouCPF, "12345678909", "123.456.789-09"},
      {FormatarCNPJouCPF, "1234567890123", "123.456.789-01"},
      {FormatarCheque, " 123456 ", "012345-6"},
      {FormatarPIS, "12034567899", "12.03456.789.9"},
      {cep, "12345", "12345-000"},
      {cep, "1234567", "01234-567"},
      {cep, "123", "00123-000"},
      {cep, "01001-000", "01001-000"},
      {cep, "123456789", "12345-678"},
      {FormatarSuframa, " 1000-0002 ", " 1000-0002 "},
      {FormatarPlaca, " abc1d23 ", "ABC-1D23"},
  };
  for (const auto& c : casos) EXPECT_EQ(U8(c.rotina(Q(c.entrada))), c.esperado) << c.entrada;
  // As an integer the CEP has lost its leading zero, which the padding to eight digits restores.
  EXPECT_EQ(U8(FormatarCEP(1001000)), "01001-000");
}

TEST(FormatarDocumentos, FoneAndAplicarMascara) {
  struct CasoFone {
    const char* fone;
    const char* ddd;
    const char* esperado;
  };
  // The ddd argument is used only when the number has none: (11) 3333-4444 keeps 11 although 21 is
  // given. 3333444 with 11 makes nine digits and so is laid out as a nine-digit number,
  // 11333-3444. Zeros alone leave nothing once the leading ones are dropped, and the result is
  // empty.
  const CasoFone casos[] = {
      {"1133334444", "", "(11)3333-4444"},
      {"33334444", "11", "(11)3333-4444"},
      {"(11) 3333-4444", "21", "(11)3333-4444"},
      {"08001234567", "", "0800-123-4567"},
      {"5511999998888", "", "+55(11)99999-8888"},
      {"55011999998888", "", "+55(11)99999-8888"},  // leading zeros after the country code dropped
      {"551133334444", "", "+55(11)3333-4444"},
      {"11999998888", "", "(11)99999-8888"},
      {"999998888", "", "99999-8888"},
      {"3333444", "11", "11333-3444"},
      {"33334444", "", "3333-4444"},
      {"", "11", ""},
      {"000", "11", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(U8(FormatarFone(Q(c.fone), Q(c.ddd))), c.esperado) << c.fone;

  // Outer spaces are trimmed and the mask is filled from the right: 123 becomes 0123 over four
  // places, while 12345 loses its first digit and keeps 2345.
  EXPECT_EQ(U8(AplicarMascara(Q(" 123 "), Q("**-**"))), "01-23");
  EXPECT_EQ(U8(AplicarMascara(Q("12345"), Q("**-**"))), "23-45");
  EXPECT_EQ(U8(AplicarMascara(Q(""), Q("(**)"))), "(00)");
}

TEST(CalcularDigitoGTIN, PadsTo13AndWeights3OnTheRight) {
  // 1234567 sums to 60, already a full ten, so its digit is 0. The 13 digits 1789123456789 add 1 x
  // 3 to the 135 of the first row: 138, digit 2. Empty data counts as zeros and gives 0.
  const std::pair<const char*, const char*> casos[] = {
      {"789123456789", "5"}, {"1234567", "0"}, {"1789123456789", "2"}, {"03600029145", "2"}, {"", "0"},
  };
  for (const auto& [dados, digito] : casos) EXPECT_EQ(U8(CalcularDigitoGTIN(Q(dados))), digito) << dados;
}
