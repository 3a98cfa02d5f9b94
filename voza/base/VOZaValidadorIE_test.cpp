// State registration (Inscrição Estadual): the rules of the 27 UFs, the order
// of the checks and their messages, and the IE masks.
#include "voza/base/VOZaValidador.h"

#include "testsupport/Valores.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the state-registration side of TVOZaValidador from the outside: the validating cases go
// through Checar, which sets up a validator, runs Validar and copies out the outcome. Each outcome
// is compared with literal text, so the wording, spacing and punctuation of the messages are part
// of what the tests fix. They cover the check digits of each UF, which refusal wins when a number
// has several faults, the ISENTO shortcut, and the padded text and computed digit left behind. The
// mask tests at the end call FormatarIE and MascaraIE directly and need no validator.
std::string TextoStd(const QString& s) { return s.toStdString(); }
using testsupport::Q;

// Plain copies of what the validator reports, because the validator inside Checar is gone once the
// function returns.
struct ResultadoIE {
  bool ok;
  std::string mensagem;
  std::string validado;
  std::string digito;
};

// A new validator for each call keeps a message or digit of an earlier case from leaking into the
// next. Validar runs in its own statement before the getters are read, since they report its
// result.
ResultadoIE Checar(const char* ie, const char* uf, bool ajustar = false, bool exibe = false) {
  TVOZaValidador v;
  v.SetTipoDocto(docInscEst);
  v.SetAjustarTamanho(ajustar);
  v.SetExibeDigitoCorreto(exibe);
  v.SetComplemento(Q(uf));
  v.SetDocumento(Q(ie));
  const bool ok = v.Validar();
  return {ok, TextoStd(v.MsgErro()), TextoStd(v.DoctoValidado()), TextoStd(v.DigitoCalculado())};
}

}  // namespace

// Per UF: valid numbers (every format the UF has), and the same number with a
// wrong check digit, which every UF refuses with the same message.
TEST(VerificarIE, EveryUFAcceptsItsNumbersAndRefusesAWrongDigit) {
  struct CasoUF {
    const char* uf;
    const char* valido;
    const char* digitoErrado;
  };
  // SP 123456785120 traced: digits 1-8 with weights 1,3,4,5,6,7,8,10 sum to 247, and 247 % 11 = 5
  // is the ninth digit; digits 1-11 with weights 3,2,10,9,8,7,6,5,4,3,2 sum to 264, and 264 % 11 =
  // 0 is the twelfth. In a rule with two check digits the wrong number may spoil the first one, as
  // the SP and MG rows do.
  const CasoUF casos[] = {
      {"AC", "012345679", "012345670"},
      {"AC", "0112345678940", "0112345678941"},
      {"AL", "241234565", "241234566"},
      {"AP", "030123459", "030123458"},
      {"AP", "030000020", "030000021"},  // below the middle range: C adds 5, 11 becomes 0
      {"AP", "030170071", "030170070"},  // middle range: C adds 9, 11 becomes 1
      {"AP", "030190231", "030190232"},  // from 030190230 on: plain E
      {"AM", "123456789", "123456780"},
      {"BA", "123456748", "123456749"},  // second character 2: modulus 10
      {"BA", "163456793", "163456794"},  // second character 6: modulus 11
      {"BA", "12345663", "12345664"},    // 8 characters, padded to 9
      {"CE", "012345679", "012345678"},
      {"DF", "0712345678980", "0712345678981"},
      {"ES", "123456789", "123456788"},
      {"GO", "101234562", "101234563"},
      {"GO", "101031051", "101031050"},  // 10 becomes 1 inside 101031050..101199979
      {"GO", "101000090", "101000091"},
      {"MA", "121234568", "121234569"},
      {"MT", "123456789", "123456788"},  // 9 characters, padded to 11
      {"MT", "00123456789", "00123456787"},
      {"MS", "281234566", "281234567"},
      {"MG", "1234567890179", "1234567890189"},
      {"PA", "151234566", "151234567"},
      {"PB", "161234569", "161234568"},
      {"PR", "1234567850", "1234567860"},
      {"PE", "123456797", "123456787"},
      {"PE", "18123456789011", "18123456789012"},
      {"PI", "191234567", "191234568"},
      {"RJ", "12345674", "12345675"},
      {"RN", "201234564", "201234565"},
      {"RN", "2012345670", "2012345671"},
      {"RS", "1234567897", "1234567898"},
      {"RO", "123456781", "123456782"},
      {"RO", "12345678901231", "12345678901232"},
      {"RR", "241234568", "241234569"},
      {"SC", "123456789", "123456788"},
      {"SP", "123456785120", "123456784120"},
      {"SP", "P123456785123", "P123456784123"},
      {"SP", "p-12345678.5/123", "p-12345678.4/123"},
      {"SE", "123456789", "123456787"},
      {"TO", "29011234569", "29011234568"},
      {"TO", "123456789", "123456788"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + " " + c.valido);
    const ResultadoIE bom = Checar(c.valido, c.uf);
    EXPECT_TRUE(bom.ok);
    EXPECT_EQ(bom.mensagem, "");
    // The two numbers differ in one check digit only, so a refusal here can come from nothing but
    // the digit rule.
    const ResultadoIE ruim = Checar(c.digitoErrado, c.uf);
    EXPECT_FALSE(ruim.ok) << c.digitoErrado;
    EXPECT_EQ(ruim.mensagem, std::string("Insc.Estadual inválida para ") + c.uf + " Dígito verificador inválido.")
        << c.digitoErrado;
  }
}

// Rows with two faults show which one is reported. 12A456789 names the UF when given sc and the
// characters when given SC, so the UF is checked before the characters.
TEST(VerificarIE, RefusalsAndTheirOrder) {
  struct CasoErro {
    const char* ie;
    const char* uf;
    bool ajustar;
    const char* mensagem;
  };
  // Padding moves the refusal on: 1234567 for SC fails on length, but with ajustar it becomes
  // 001234567 and fails on the check digit instead. EX passes as a UF, yet its expected length is
  // 0. AC accepts 9 or 13 characters, and a number of 10 is told 13.
  const CasoErro casos[] = {
      {"1234567", "SC", false,
       "Insc.Estadual inválida para SC Tamanho inválido: Esperado 9 caracteres, mas foram digitados somente 7 caracteres."},
      {"1234567", "SC", true, "Insc.Estadual inválida para SC Dígito verificador inválido."},
      // A longer number is not cut down to the rule's length.
      {"1234567890", "SC", true,
       "Insc.Estadual inválida para SC Tamanho inválido: Esperado 9 caracteres, mas foram digitados somente 10 caracteres."},
      {"123", "EX", false,
       "Insc.Estadual inválida para EX Tamanho inválido: Esperado 0 caracteres, mas foram digitados somente 3 caracteres."},
      {"1234567890", "AC", false,
       "Insc.Estadual inválida para AC Tamanho inválido: Esperado 13 caracteres, mas foram digitados somente 10 caracteres."},
      {"22345674", "RJ", false, "Insc.Estadual inválida para RJ Dígito 1 deveria ser 1,7,8,9 "},
      {"112345679", "AC", false, "Insc.Estadual inválida para AC Dígito 1 deveria ser 0 "},
      {"023456789", "AC", false, "Insc.Estadual inválida para AC Dígito 2 deveria ser 1 "},
      {"121234567", "GO", false, "Insc.Estadual inválida para GO Dígito 2 deveria ser 0,1,5 "},
      {"5234567897", "RS", false, "Insc.Estadual inválida para RS Dígito 1 deveria ser 0-4 "},
      {"18023456789011", "PE", false, "Insc.Estadual inválida para PE Dígito 3 deveria ser 1-9 "},
      {"P123456785123", "MG", false, "Insc.Estadual inválida para MG Dígito 1 deveria ser 0-9 "},
      {"12A456789", "SC", false, "Caracteres inválidos na Inscrição Estadual"},
      {"A23456789", "SC", false, "Caracteres inválidos na Inscrição Estadual"},
      {"1", "SC", false, "Caracteres inválidos na Inscrição Estadual"},
      {"123456789", "sc", false, "UF inválido: sc"},
      {"12A456789", "sc", false, "UF inválido: sc"},
      {"123456789", "", false, "Informe a UF no campo Complemento"},
      {"", "SC", false, "Inscrição Estadual não pode ser vazio."},
  };
  for (const auto& c : casos) {
    const ResultadoIE r = Checar(c.ie, c.uf, c.ajustar);
    EXPECT_FALSE(r.ok) << c.uf << " " << c.ie;
    EXPECT_EQ(r.mensagem, c.mensagem) << c.uf << " " << c.ie;
  }
}

TEST(VerificarIE, IsentoNeedsNothingElse) {
  // An empty UF and an unknown one refuse an ordinary number, so ISENTO has to be recognised
  // before the UF is looked at. Case and outer spaces do not matter.
  for (const char* uf : {"SP", "", "xx"}) {
    for (const char* ie : {"ISENTO", "isento", " Isento "}) {
      const ResultadoIE r = Checar(ie, uf);
      EXPECT_TRUE(r.ok) << ie << " " << uf;
      EXPECT_EQ(r.mensagem, "");
    }
  }
}

TEST(VerificarIE, DigitoCalculadoAndDoctoValidado) {
  // The wrong first digit of a two-digit rule hides the second.
  ResultadoIE r = Checar("123456784120", "SP", false, true);
  // With exibe on, the final point gives way to the computed digit. The ninth digit should be 5
  // (247 % 11) and 4 was typed, so the check stops there.
  EXPECT_EQ(r.mensagem, "Insc.Estadual inválida para SP Dígito verificador inválido... Calculado: 5");
  EXPECT_EQ(r.digito, "5");

  // The first digit passes; the second is wrong.
  r = Checar("123456785121", "SP", false, true);
  // The ninth digit is right this time, so the twelfth is computed: 264 % 11 = 0 against the typed
  // 1.
  EXPECT_EQ(r.mensagem, "Insc.Estadual inválida para SP Dígito verificador inválido... Calculado: 0");
  EXPECT_EQ(r.digito, "0");

  // The computed digit is available without exibe, which only changes the message.
  r = Checar("123456785120", "SP");
  EXPECT_EQ(r.digito, "0");  // the last digit computed

  // BA and MT pad their short format by themselves, with ajustar off; SC below does it only when
  // ajustar is on.
  r = Checar("12345663", "BA");
  EXPECT_EQ(r.validado, "012345663");
  r = Checar("123456789", "MT");
  EXPECT_EQ(r.validado, "00123456789");
  r = Checar("1234567", "SC", true);
  EXPECT_EQ(r.validado, "001234567");
  // Cleaning drops the separators and upper-cases the P, and the validated text keeps that form.
  r = Checar("p-12345678.5/123", "SP");
  EXPECT_EQ(r.validado, "P123456785123");
}

TEST(FormatarIE, MasksByTheRegistrationsOwnCharacters) {
  struct CasoFmt {
    const char* ie;
    const char* uf;
    const char* esperado;
  };
  // The UF may be lower case here (am), although Validar refuses sc. Text keeps its own case, so p
  // stays p. An unknown UF gives no mask, only the text without its separators: 12.345 becomes
  // 12345. ISENTO comes back exactly as typed, outer spaces included.
  const CasoFmt casos[] = {
      {"isento", "SP", "isento"},
      {" Isento ", "MG", " Isento "},
      {"123456785120", "SP", "123.456.785.120"},
      {"P123456785123", "SP", "P-12345678.5/123"},
      {"1234567890179", "MG", "123.456.789/0179"},
      {"0112345678940", "AC", "01.123.456/789-40"},
      {"241234565", "AL", "241234565"},
      {"123456789", "am", "12.345.678-9"},
      {"123456748", "BA", "1234567-48"},
      {"012345679", "CE", "01234567-9"},
      {"0712345678980", "DF", "07123456789-80"},
      {"00123456789", "MT", "0012345678-9"},
      {"151234566", "PA", "15-123456-6"},
      {"1234567850", "PR", "123.45678-50"},
      {"12345674", "RJ", "12.345.67-4"},
      {"1234567897", "RS", "123/4567897"},
      {"123456789", "SC", "123.456.789"},
      {"12345", "SC", "000.012.345"},  // shorter than the mask: leading zeros
      // Typed with separators: the mask still goes by the digits.
      {"1234567-97", "PE", "1234567-97"},
      {"18.1.234.5678901-1", "PE", "18.1.234.5678901-1"},
      {"201.234.564", "RN", "20.123.456-4"},
      {"20.1.234.567-0", "RN", "20.1.234.567-0"},
      {"123.45678-1", "RO", "123.45678-1"},
      {"1234567890123-1", "RO", "1234567890123-1"},
      {"29.01.123456-9", "TO", "29.01.123456-9"},
      {"12.345.678-9", "TO", "12.345.678-9"},
      {"p-12345678.5/123", "SP", "p-12345678.5/123"},
      {"12.345", "XX", "12345"},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoStd(FormatarIE(Q(c.ie), Q(c.uf))), c.esperado) << c.uf << " " << c.ie;

  // The mask is chosen by the ten digits, not by the fourteen characters typed, and it has one
  // asterisk for each digit.
  EXPECT_EQ(TextoStd(MascaraIE(Q("20.1.234.567-0"), Q("rn"))), "**.*.***.***-*");
  EXPECT_EQ(TextoStd(MascaraIE(Q("1234567-89"), Q("PE"))), "*******-**");
}
